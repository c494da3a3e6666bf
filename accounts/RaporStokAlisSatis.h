#pragma once

// "STOK GİRİŞ ÇIKIŞLARI" and its twin "CARİ BORÇ ALACAK": the outgoing
// ("SATIŞLAR") and incoming ("ALIŞLAR") movement rows of a record-date range
// side by side, stock-bearing or account-bearing rows, with three prints
// each. The two windows are this one class with their differences as data
// (TAlisSatisTanimi): the statement's kind, captions, the filters shown, the
// visible columns, the report names and templates, the grid layouts.
//
//   MenuKomutlari::KaydetPencere("mRaporStokGirisCikis", [] { return FormGetir(RaporStokAlisSatis); });
//
// Every show sets the range from the first day of the month holding
// today - 15 to the end of this month and lists; the grids stay read only.

#include "accounts/RaporSQL.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
class DbDateEdit;
class DbRadioGroup;
}  // namespace vn::ui

struct TAlisSatisTanimi {
    TAlisSatisTuru tur;
    const char* ad;          // objectName
    const char* baslik;      // window caption
    const char* ustBaslik;   // title over the grids
    const char* veriCikis;   // report dataset of the outgoing rows
    const char* veriGiris;   // of the incoming rows
    const char* sablonlar[3];
    const char* layoutCikis;
    const char* layoutGiris;
};

class TRaporAlisSatis : public vn::ui::Form {
    Q_OBJECT
public:
    vn::db::Dataset* AdoSatislar = nullptr;  // IslemKodu 0
    vn::db::Dataset* AdoAlislar = nullptr;   // IslemKodu 1
    vn::ui::DataGrid* cxSatislar = nullptr;  // "SATIŞLAR"
    vn::ui::DataGrid* cxAlislar = nullptr;   // "ALIŞLAR"

    QGroupBox* CBTarihAraligi = nullptr;  // "Kayıt Tarih Aralığı"
    vn::ui::DbDateEdit* EdtTarihBasla = nullptr;
    vn::ui::DbDateEdit* EdtTarihBitis = nullptr;
    vn::ui::DbRadioGroup* RGTransferTuru = nullptr;  // "Depo Transfer Türü" (stock only)
    QCheckBox* CBIslemGrupla = nullptr;              // "İşlem Türlerini Gruplandır"
    QCheckBox* CBFaturaHareketleri = nullptr;        // "Fatura Hareketlerini Göster" (hidden for stock)
    QPushButton* BTNListele = nullptr;               // "   KAYITLARI LİSTELE   "
    QPushButton* BTNYazdir = nullptr;                // "  YAZDIR  "
    QMenu* PMYazdir = nullptr;
    QPushButton* BTNKapat = nullptr;                 // "   KAPAT   "

    TAlisSatisSecenekleri Secenekler() const;
    void BTNListeleClick();
    // "Stok Alış Satış Listesi -1" ... "-3".
    void Yazdir(int baski);
    const TAlisSatisTanimi& Tanim() const { return m_tanim; }

protected:
    TRaporAlisSatis(const TAlisSatisTanimi& tanim, QWidget* parent);
    void FormShow() override;
    void FormClose() override;

private:
    const TAlisSatisTanimi& m_tanim;
};

class TRaporStokAlisSatis : public TRaporAlisSatis {
    Q_OBJECT
public:
    explicit TRaporStokAlisSatis(QWidget* parent = nullptr);
    static const TAlisSatisTanimi Tanimi;
};

class TRaporCariBorcAlacak : public TRaporAlisSatis {
    Q_OBJECT
public:
    explicit TRaporCariBorcAlacak(QWidget* parent = nullptr);
    static const TAlisSatisTanimi Tanimi;
};

extern TRaporStokAlisSatis* RaporStokAlisSatis;
extern TRaporCariBorcAlacak* RaporCariBorcAlacak;
