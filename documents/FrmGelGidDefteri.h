#pragma once

// The income and expense book ("Gelir Gider Defteri"): the lines of the
// income documents (left) and of the expense documents (right) of a date
// range side by side, the totals of every date, three prints. Reads only.
// One instance, frmGelGidDefteri, made on first use; the menu shows it
// maximised, modeless. Every showing lists the current month again.

#include "platform/ui/Form.h"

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

class TfrmGelGidDefteri : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TfrmGelGidDefteri(QWidget* parent = nullptr);

    vn::db::Dataset* adoGelir = nullptr;       // income lines, GGDef_Gelir
    vn::db::Dataset* AdoGider = nullptr;       // expense lines, GGDef_Gider
    vn::db::Dataset* HSBKasaBakiye = nullptr;  // GelirTutar, GiderTutar, KalanTutar; ggDef_Bakiye

    QPushButton* BTNFiltrele = nullptr;        // "LİSTELE"
    QPushButton* BTNYazdir = nullptr;          // "YAZDIR"
    QPushButton* Kapat = nullptr;              // "   KAPAT   "
    QMenu* PopYazdir = nullptr;
    QGroupBox* CBFiltreKayitTarih = nullptr;   // "Tarih Aralığı"
    QDateEdit* EDTBaslaTarih = nullptr;        // "Başla T."
    QDateEdit* EdtBitisTarih = nullptr;        // "Bitiş T."
    QLabel* LblGelirTutar = nullptr;           // beside "T.GELİR :"
    QLabel* LblGiderTutar = nullptr;           // beside "T.GİDER :"
    QWidget* PnlGelir = nullptr;               // the two halves
    QWidget* PnlGider = nullptr;
    vn::ui::DataGrid* DBGCxKasaGiren = nullptr;
    vn::ui::DataGrid* DBGCxKasaCikan = nullptr;

    // The hidden buttons' steps.
    void btnAcGelirler();
    void btnAcGiderler();
    void BTNHsbKasaBakiye();
    void BTNAyarlariUygula();
    // "LİSTELE": both grids and the totals.
    void BTNFiltreleClick();
    // "Gelir / Gider Defteri 1" … "3" (0 … 2).
    void Yazdir(int baski);

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void satirlariAc(vn::db::Dataset& ds, int islemKodu);
};

extern TfrmGelGidDefteri* frmGelGidDefteri;
