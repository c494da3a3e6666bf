#pragma once

// The serial numbers of one document line ("Stok İçin Seri Numarası Girin"),
// and the serial combos and lookups other windows call. Every new serial
// row, from the button or typed into the grid, passes the same guards
// (stock/SeriNoKurali.h): the line's quantity, a purchase not bought twice, a
// sale only of a bought and unsold serial.
//
//   FormGetir(frmSeriNoEkleFatura)->fnkSeriNoGirAc(*AdoFaturaHareket);

#include "platform/ui/Form.h"

#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

class TfrmSeriNoEkleFatura : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TfrmSeriNoEkleFatura(QWidget* parent = nullptr);

    void fnkSeriNoGirAc(vn::db::Dataset& iAdoHareket);
    int fnkComboBoxSeriNoStok(QComboBox* iComboBox, vn::db::Dataset& iAdoHareket);
    int fnkComboBoxSeriNoList(QComboBox* iComboBox);
    void fnkSeriNoCariKartBul(const QString& iSeriNo, vn::db::Dataset& iAdoCariBul);
    void fnkSeriNoStokKartBul(const QString& iSeriNo, vn::db::Dataset& iAdoStokBul);

    vn::db::Dataset* AdoHareket = nullptr;  // the line
    vn::db::Dataset* AdoSeriNo = nullptr;   // its serial rows
    QLabel* LblStokAdi = nullptr;
    QLabel* LblMiktar = nullptr;
    vn::ui::DataGrid* GrdSeriNo = nullptr;  // "Seri No Girin" and the button column "[ SİL ]"
    QComboBox* CmbSeriNo = nullptr;         // "Seri No Girin"
    QPushButton* BTNSeriNoEkle = nullptr;   // "SERİ NO EKLE"
    QPushButton* BTNKaydet = nullptr;       // "KAYDET (F5)"
    QPushButton* BTNIptal = nullptr;        // "İPTAL (Esc)"

    void BTNSeriNoEkleClick();
    void BTNSilClick();  // the grid's "[ SİL ]" on the current row
    void BTNKaydetClick();
    void BTNIptalClick();
    // The drop-downs: style and items by the line's direction.
    void SeriNoListesiHazirla(QComboBox* combo);

protected:
    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void girisStili(bool yalnizListe);
    void yeniSatirDenetle();
    void satirKaydetDenetle();
    bool m_ekleniyor = false;
};

extern TfrmSeriNoEkleFatura* frmSeriNoEkleFatura;
