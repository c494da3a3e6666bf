#pragma once

// The movements of one cash box ("KASA HAREKETLERİ", TFrmKasaHareket) or one
// bank account ("BANKA HAREKETLERİ", TFrmBANKAHareket), incoming and
// outgoing in one read-only list with the place's balance; changes go
// through the entry window and "SİL". The bank's differences are
// KasaDefterTanimi (cashbank/KasaDefterKurali.h).
//
//   FormGetir(FrmKasaHareket)->showModeless();

#include "cashbank/KasaDefterKurali.h"
#include "platform/ui/Form.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

class TFrmKasaHareket : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmKasaHareket(QWidget* parent = nullptr);
    ~TFrmKasaHareket() override;

    const TKasaDefterTanimi& Tanim() const { return m_t; }

    vn::db::Dataset* AdoKasaList = nullptr;
    vn::db::Dataset* AdoKasaHareket = nullptr;
    vn::db::Dataset* HSBKasaBakiye = nullptr;

    vn::ui::DataGrid* cxKasaList = nullptr;    // "KASA LİSTESİ"
    vn::ui::DataGrid* cxHareket = nullptr;
    QComboBox* RGIslemTuru = nullptr;          // "İŞLEM TÜRÜ": all, out (0), in (1)
    QGroupBox* CBTarihAraligi = nullptr;       // "Tarih Aralığı"
    QDateEdit* EdtBaslaT = nullptr;            // "Başlangıç T."
    QDateEdit* EdtBitisT = nullptr;            // "Bitiş T."
    QLabel* LblBakiyeGiren = nullptr;
    QLabel* LblBakiyeCikan = nullptr;
    QLabel* LblBakiyeDurum = nullptr;

    QPushButton* BTNListele = nullptr;
    QPushButton* BTNYeniEkle = nullptr;  // "   YENİ EKLE  " (F3)
    QPushButton* BTNDuzelt = nullptr;    // " DÜZELT" (F4)
    QPushButton* BTNSil = nullptr;       // "SİL" (F8)
    QPushButton* BTNYazdir = nullptr;
    QPushButton* BTNKapat = nullptr;
    QMenu* PMYazdir = nullptr;

    void BTNListeleClick();
    void BakiyeHesapla();
    void BTNYeniEkleClick();
    void BTNDuzeltClick();
    void BTNSilClick();
    void Yazdir(int baski);

    int AktifKasaID() const;

protected:
    TFrmKasaHareket(TKasaBankaTurID tur, QWidget* parent);
    void FormShow() override;
    void FormClose() override;

private:
    void yerindeYenile();

    const TKasaDefterTanimi& m_t;
    bool m_yerAciliyor = false;
};

class TFrmBANKAHareket : public TFrmKasaHareket {
    Q_OBJECT
public:
    explicit TFrmBANKAHareket(QWidget* parent = nullptr) : TFrmKasaHareket(KBTBanka, parent) {}
};

extern TFrmKasaHareket* FrmKasaHareket;
extern TFrmBANKAHareket* FrmBANKAHareket;

// The grid columns of a movement list (shared with the daily lists): the
// select list of the row's own columns.
void KasaHareketListeAlanlari(vn::db::Dataset& ds);
