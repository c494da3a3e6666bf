#pragma once

// "Alınan / Verilen Siparişi Olan Firmalar": the accounts that have order
// lines not yet invoiced (left) and the open lines of the account under the
// cursor (right); opens a line's order and prints both lists. The same
// window configured for quotes is TfrmTeklifOlanCariler ("Teklif
// Alınan/Verilen Cariler"). One instance of each, made on first use; the
// menu shows them modally.

#include "platform/db/Dataset.h"
#include "platform/ui/Form.h"

class QDateEdit;
class QGroupBox;
class QMenu;
class QPushButton;
namespace vn::ui {
class DataGrid;
class DbRadioGroup;
}

class TfrmSiparisOlanCariler : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TfrmSiparisOlanCariler(QWidget* parent = nullptr);

    vn::db::Dataset AdoSipCariList;   // the accounts: CariID, HSB_Unvan
    vn::db::Dataset ADOStokHareket;   // the open lines of the current account
    vn::db::Dataset AdoCariBul;       // the current account's card
    vn::ui::DataGrid* DBGCxIrsCariList = nullptr;
    vn::ui::DataGrid* DBGCxStokHareket = nullptr;
    QGroupBox* CBFaturaTarihAralik = nullptr;
    QDateEdit* EDTBaslaTarih = nullptr;
    QDateEdit* EdtBitisTarih = nullptr;
    vn::ui::DbRadioGroup* RDIslemTuru = nullptr;
    QPushButton* BTNListele = nullptr;     // "Listele"
    QPushButton* BTNGoster = nullptr;      // " SİPARİŞİ GÖSTER " / " TEKLİF GÖSTER "
    QPushButton* BTNYazdir = nullptr;      // "   YAZDIR   "
    QPushButton* ToolButton1 = nullptr;    // "   KAPAT   "
    QMenu* PopYazdir = nullptr;

    // The hidden buttons' steps.
    void BTNAcSPliCariler();
    void BTNAcSiparisListe();
    void BTNCariBul();
    void BTNAyarUygula();
    void BTNGosterClick();
    // 0: the accounts, 1: the accounts with their cards and lines.
    void YazdirClick(int n);
    int AktifCariID() const;

public:
    struct TAyar {
        bool teklif;
        const char* ad, *baslik, *cariPanel, *satirPanel, *tarih, *goster, *ini;
        QStringList turler;
        QStringList yazdirmalar, sablonlar;
        const char* veriCari, *veriSatir, *veriKart;
    };

protected:
    TfrmSiparisOlanCariler(const TAyar& ayar, QWidget* parent);
    void FormShow() override;
    void FormClose() override;

private:
    const TAyar m_ayar;
};

class TfrmTeklifOlanCariler : public TfrmSiparisOlanCariler {
    Q_OBJECT
public:
    explicit TfrmTeklifOlanCariler(QWidget* parent = nullptr);
};

extern TfrmSiparisOlanCariler* frmSiparisOlanCariler;
extern TfrmTeklifOlanCariler* frmTeklifOlanCariler;
