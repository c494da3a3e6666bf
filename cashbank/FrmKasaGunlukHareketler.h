#pragma once

// The movements of all cash boxes ("KASA HARAKET ANALİZLERİ",
// TFrmKasaGunlukHareketler) or all bank accounts ("BANKA HARAKET
// ANALİZLERİ", TFrmBankaGunlukHareketler) for a period, by default today,
// narrowed by chosen accounts, chosen places and a direction; it only reads,
// prints and exports. The bank's differences are KasaDefterTanimi
// (cashbank/KasaDefterKurali.h).
//
//   FormGetir(FrmKasaGunlukHareketler)->showModeless();
//
// The chosen accounts and places stay between showings.

#include "cashbank/KasaDefterKurali.h"
#include "core/Servisler.h"
#include "platform/ui/Form.h"

#include <QList>

class QComboBox;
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

class TFrmKasaGunlukHareketler : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmKasaGunlukHareketler(QWidget* parent = nullptr);
    ~TFrmKasaGunlukHareketler() override;

    const TKasaDefterTanimi& Tanim() const { return m_t; }

    vn::db::Dataset* AdoKasaHareket = nullptr;
    vn::db::Dataset* HSBKasaBakiye = nullptr;

    QTabWidget* PageControl1 = nullptr;        // "LİSTELEME SEÇENEKLERİ  " and the list
    QGroupBox* CBTarihAraligi = nullptr;       // "Tarih Aralığı"
    QDateEdit* EdtBaslaT = nullptr;            // "Başlangıç T."
    QDateEdit* EdtBitisT = nullptr;            // "Bitiş T."
    QComboBox* RGIslemTuru = nullptr;          // "İŞLEM TÜRÜ"
    QListWidget* LstCariler = nullptr;         // "CARİ HESAP KARTI SEÇİN  "
    QPushButton* BTNCariEkle = nullptr;
    QPushButton* BTNCariTemizle = nullptr;
    QListWidget* LstKasalar = nullptr;         // "KASA SEÇİN"
    QPushButton* BTNKasaEkle = nullptr;
    QPushButton* BTNKasaTemizle = nullptr;
    QPushButton* BTNListele = nullptr;
    QPushButton* BTNSecenekKapat = nullptr;    // "KAPAT" of the options tab
    QPushButton* BTNYazdir = nullptr;          // "    YAZDIR    "
    QPushButton* BTNDisaAktar = nullptr;
    QPushButton* BTNKapat = nullptr;           // "   KAPAT   "
    QMenu* PMYazdir = nullptr;
    vn::ui::DataGrid* cxHareket = nullptr;

    // The chosen accounts (Caption CariID, SubItems[0] Unvan) and places
    // (Caption KasaBankaID, SubItems[0] KasaBankaAdi).
    QList<TListeOgesi> lstSelectList;
    QList<TListeOgesi> lstKasaList;

    void BTNListeleClick();
    void BakiyeHesapla();
    void BTNCariEkleClick();
    void BTNCariTemizleClick();
    void BTNKasaEkleClick();
    void BTNKasaTemizleClick();
    void BTNDisaAktarClick();
    void Yazdir(int baski);

protected:
    TFrmKasaGunlukHareketler(TKasaBankaTurID tur, QWidget* parent);
    void FormShow() override;
    void FormClose() override;

private:
    void listeleriGoster();

    const TKasaDefterTanimi& m_t;
};

class TFrmBankaGunlukHareketler : public TFrmKasaGunlukHareketler {
    Q_OBJECT
public:
    explicit TFrmBankaGunlukHareketler(QWidget* parent = nullptr) : TFrmKasaGunlukHareketler(KBTBanka, parent) {}
};

extern TFrmKasaGunlukHareketler* FrmKasaGunlukHareketler;
extern TFrmBankaGunlukHareketler* FrmBankaGunlukHareketler;
