#pragma once

// The lists of cheques and notes by payment state: "ÇEK TAHSİLAT / ÖDEME
// İŞLEMLERİ" and "SENET TAHSİLAT / ÖDEME İŞLEMLERİ" (papers awaiting
// collection or payment, handed to the payment window or the entry window)
// and the read-only reports "ÇEK Raporları" and "Senet Raporları". One
// window, four configurations (EvrakListeTanimi, cashbank/CekSenetListeKurali.h).
//
//   FormGetir(FrmCekTahsilOdemeList)->showModal();
//
// Filters, chosen accounts and the order text survive between openings;
// every opening resets the two date ranges.

#include "cashbank/CekSenetListeKurali.h"
#include "core/Servisler.h"
#include "platform/ui/Form.h"

#include <QList>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

class TFrmEvrakTahsilOdemeList : public vn::ui::Form {
    Q_OBJECT
public:
    ~TFrmEvrakTahsilOdemeList() override;

    const TEvrakListeTanimi& Tanim() const { return m_t; }
    // The filters as the widgets hold them.
    TEvrakListeSecenekleri Secenekler() const;
    const QString& Siralama() const { return m_siralama; }

    vn::db::Dataset* AdoSenetList = nullptr;

    QTabWidget* PageControl1 = nullptr;
    QGroupBox* RGOdemeSekli = nullptr;      // "ÖDEME ŞEKLİ"
    QButtonGroup* OdemeSekilleri = nullptr;
    QGroupBox* RGIslemTuru = nullptr;       // "İŞLEM TÜRÜ"
    QButtonGroup* IslemTurleri = nullptr;
    QCheckBox* CBCiroGoster = nullptr;      // the cheque list only
    QCheckBox* CBSadeceTaksitli = nullptr;  // the note lists only
    QGroupBox* CBKayitTarih = nullptr;      // "Kayıt Tarih Aralığı"
    QDateEdit* EdtKayitBasla = nullptr;
    QDateEdit* EdtKayitBitis = nullptr;
    QGroupBox* CBVadeTarih = nullptr;       // "Vade Tarih Aralığı"
    QDateEdit* EdtVadeBasla = nullptr;
    QDateEdit* EdtVadeBitis = nullptr;
    QListWidget* LstCariler = nullptr;      // "LİSTELENECEK CARİLER"
    QPushButton* BTNCariEkle = nullptr;
    QPushButton* BTNCariTemizle = nullptr;
    QPushButton* BTNListele = nullptr;      // " KAYITLARI  LİSTELE   "
    QPushButton* BTNOdeTahsil = nullptr;    // " ÖDE / TAHSİL ET " (null in the reports)
    QPushButton* BTNDuzelt = nullptr;       // " ÇEK DÜZELT " / " SENET DÜZELT " (null in the reports)
    QPushButton* BTNDisaAktar = nullptr;
    QPushButton* BTNYazdir = nullptr;
    QMenu* PMYazdir = nullptr;              // the reports' four prints
    QPushButton* BTNKapat = nullptr;
    vn::ui::DataGrid* cxSenetList = nullptr;

    // The chosen accounts (Caption CariID, SubItems[0] Unvan).
    QList<TListeOgesi> lstSelectList;

    void BTNListeleClick();
    void BTNOdeTahsilClick();
    void BTNDuzeltClick();
    void BTNCariEkleClick();
    void BTNCariTemizleClick();
    void BTNDisaAktarClick();
    void Yazdir(int baski);

protected:
    TFrmEvrakTahsilOdemeList(TEvrakListeTuru liste, QWidget* parent);
    void FormShow() override;
    void FormClose() override;

private:
    void yetkiUygula();
    bool yetkiSaltOkunur() const;
    void carileriGoster();

    const TEvrakListeTanimi& m_t;
    QString m_siralama = QStringLiteral("Tarih");
};

class TFrmCekTahsilOdemeList : public TFrmEvrakTahsilOdemeList {
    Q_OBJECT
public:
    explicit TFrmCekTahsilOdemeList(QWidget* parent = nullptr) : TFrmEvrakTahsilOdemeList(ELCekTahsilOdeme, parent) {}
};
class TFrmSenetTahsilOdemeList : public TFrmEvrakTahsilOdemeList {
    Q_OBJECT
public:
    explicit TFrmSenetTahsilOdemeList(QWidget* parent = nullptr) : TFrmEvrakTahsilOdemeList(ELSenetTahsilOdeme, parent)
    {
    }
};
class TFrmCEkRapor : public TFrmEvrakTahsilOdemeList {
    Q_OBJECT
public:
    explicit TFrmCEkRapor(QWidget* parent = nullptr) : TFrmEvrakTahsilOdemeList(ELCekRapor, parent) {}
};
class TFrmSenetRapor : public TFrmEvrakTahsilOdemeList {
    Q_OBJECT
public:
    explicit TFrmSenetRapor(QWidget* parent = nullptr) : TFrmEvrakTahsilOdemeList(ELSenetRapor, parent) {}
};

extern TFrmCekTahsilOdemeList* FrmCekTahsilOdemeList;
extern TFrmSenetTahsilOdemeList* FrmSenetTahsilOdemeList;
extern TFrmCEkRapor* FrmCEkRapor;
extern TFrmSenetRapor* FrmSenetRapor;
