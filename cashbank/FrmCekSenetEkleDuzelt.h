#pragma once

// The cheque entry window ("ÇEK EKLE / DÜZELT") and the promissory note
// entry window ("Senet Ekle Düzelt"): one window that adds, edits, collects,
// endorses and deletes one paper row of an account. The note window is the
// cheque window with the differences of EvrakTanimi(ETSenet).
//
//   FormGetir(FrmCekEkleDuzelt)->FnkCekIslemForm(0, cariID, CEDYeniEkle);
//   FormGetir(FrmSenetEkleDuzelt)->fnkSenetIslemEx(0, cariID, 1, 0, 250.0, SEDYeniEkle);
//
// Both return when the window closed, always false; callers reload their lists.

#include "cashbank/CekSenet.h"
#include "platform/ui/Form.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;
namespace vn::ui {
class DbAmountEdit;
}

class TFrmEvrakEkleDuzelt : public vn::ui::Form {
    Q_OBJECT
public:
    ~TFrmEvrakEkleDuzelt() override;

    const TEvrakTanimi& Tanim() const { return m_t; }
    // The row as the window holds it (the widgets are read into it on save).
    const TEvrakSatiri& Satir() const { return m_e; }

    // ---- header
    QLabel* LblUnvan = nullptr;
    QLabel* ImgCariResim = nullptr;  // the account's picture (ResimYolu), hidden without one
    QPushButton* BTNCariDegistir = nullptr;  // "Cari Değiştir"
    // ---- the paper
    QWidget* PnlEvrak = nullptr;  // the editing area (the note's page)
    QLineEdit* EdtEvrakNo = nullptr;
    QPushButton* BTNOtoKodVer = nullptr;  // "Oto.Kod Ver"
    QDateEdit* EdtTarih = nullptr;
    QDateEdit* EdtVadeTarihi = nullptr;
    QLineEdit* EdtAciklama = nullptr;
    vn::ui::DbAmountEdit* EdtTutar = nullptr;  // the settings' amount format
    QGroupBox* RDIslemKodu = nullptr;  // "İŞLEM TÜRÜ"
    QButtonGroup* IslemKodlari = nullptr;
    QGroupBox* RDOdemeKodu = nullptr;  // "ÖDEME ŞEKLİ"
    QButtonGroup* OdemeKodlari = nullptr;
    QGroupBox* PnlKasaBanka = nullptr;  // "ÖDEME YERİ SEÇİN"
    QComboBox* LCBKasaBanka = nullptr;
    QDateEdit* EdtOdemeTarihi = nullptr;
    QGroupBox* PnlCiro = nullptr;  // "Ciro Edilecek Cariyi Seçin"
    QLineEdit* EdtCiroUnvan = nullptr;
    QPushButton* BTNCiroCariSec = nullptr;
    QDateEdit* EdtCiroTarihi = nullptr;
    QLineEdit* EdtKesideYeri = nullptr;
    QLineEdit* EdtBankaBilgisi = nullptr;
    QLineEdit* EdtKefilAdi = nullptr;
    QLineEdit* EdtKefilAdresi = nullptr;
    QCheckBox* CBVadeUyariVer = nullptr;
    QSpinBox* EdtGunOnceUyar = nullptr;
    QPushButton* BTNKaydet = nullptr;  // "KAYDET"
    QPushButton* BTNKapat = nullptr;   // "KAPAT"
    // ---- delete
    QGroupBox* PnlSil = nullptr;
    QPushButton* BTNSil = nullptr;
    QPushButton* BTNSilKapat = nullptr;

    void RDIslemKoduClick(int IslemKodu);
    void RDOdemeKoduClick(int OdemeKodu);
    void BTNCiroCariSecClick();
    void BTNCariDegistirClick();
    void BTNOtoKodVerClick();
    void BTNKaydetClick();
    void BTNKapatClick();
    void BTNSilClick();

protected:
    TFrmEvrakEkleDuzelt(TEvrakTuru tur, QWidget* parent);
    // mod: 0 read only, 1 edit, 2 new, 3 delete; the presets are used for a new row when given.
    bool EvrakIslem(int iCariHareketID, int iCariID, int mod, bool onAyar, int defaultIslemKodu, int defaultOdemeKodu,
                    double defaultTutar);
    void FormShow() override;

private:
    void satiriGoster();
    void satiriOku();
    void yerleriDoldur();
    void kartGoster();
    QString unvan(int CariID, QString* ResimYolu = nullptr) const;
    int secilenCari(const QString& mesaj);

    const TEvrakTanimi& m_t;
    TEvrakSatiri m_e;
    bool m_dolduruluyor = false;
};

class TFrmCekEkleDuzelt : public TFrmEvrakEkleDuzelt {
    Q_OBJECT
public:
    explicit TFrmCekEkleDuzelt(QWidget* parent = nullptr) : TFrmEvrakEkleDuzelt(ETCek, parent) {}
    bool FnkCekIslemForm(int iCariHareketID, int iCariID, TCekEkleDuzelForm CekEkleDuzeltIslem)
    {
        return EvrakIslem(iCariHareketID, iCariID, CekEkleDuzeltIslem, false, 0, 0, 0);
    }
    bool fnkCekIslemFormEx(int iCariHareketID, int iCariID, int defaultIslemKodu, int defaultOdemeKodu,
                           double defaultTutar, TCekEkleDuzelForm CekEkleDuzeltIslem)
    {
        return EvrakIslem(iCariHareketID, iCariID, CekEkleDuzeltIslem, true, defaultIslemKodu, defaultOdemeKodu,
                          defaultTutar);
    }
};

class TFrmSenetEkleDuzelt : public TFrmEvrakEkleDuzelt {
    Q_OBJECT
public:
    explicit TFrmSenetEkleDuzelt(QWidget* parent = nullptr) : TFrmEvrakEkleDuzelt(ETSenet, parent) {}
    bool FnkSenetIslem(int iCariHareketID, int iCariID, TSenetEkleDuzelForm SenetEkleDuzeltIslem)
    {
        return EvrakIslem(iCariHareketID, iCariID, SenetEkleDuzeltIslem, false, 0, 0, 0);
    }
    bool fnkSenetIslemEx(int iCariHareketID, int iCariID, int defaultIslemKodu, int defaultOdemeKodu,
                         double defaultTutar, TSenetEkleDuzelForm SenetEkleDuzeltIslem)
    {
        return EvrakIslem(iCariHareketID, iCariID, SenetEkleDuzeltIslem, true, defaultIslemKodu, defaultOdemeKodu,
                          defaultTutar);
    }
};

extern TFrmCekEkleDuzelt* FrmCekEkleDuzelt;
extern TFrmSenetEkleDuzelt* FrmSenetEkleDuzelt;
