#pragma once

// "Depo Stok Transferi": goods moved from a source warehouse to a target
// warehouse. The user collects lines (by barcode or with the stock picker,
// a quantity and a unit price each) in a staging list that belongs to this
// opening of the window; " TRANSFER İŞLEMİ BAŞLAT " asks line by line and
// writes an out row and an in row for each line confirmed. The rules are in
// stock/DepoTransferKurali.h. Opened modally from the menu:
//
//   FormGetir(FrmDepoStokTransfer)->DepoTransferAc();

#include "platform/ui/Form.h"
#include "stock/DepoTransferKurali.h"

#include <QString>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

class TFrmDepoStokTransfer : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmDepoStokTransfer(QWidget* parent = nullptr);

    // The opening: the right, then a fresh staging list of its own, today's
    // date and the warehouses; shown modally.
    void DepoTransferAc();

    vn::db::Dataset* AdoKaynakDepo = nullptr;   // the live warehouses; the current row is the source
    vn::db::Dataset* AdoHedefDepo = nullptr;    // the same; the current row is the target
    vn::db::Dataset* AdoTransferList = nullptr; // the staging lines (DepoTransList)

    QComboBox* CmbKaynakDepo = nullptr;         // "Kaynak Depo :"
    QComboBox* CmbHedefDepo = nullptr;          // "Hedef Depo :"
    QDateEdit* EdtTarih = nullptr;              // "Tarih :"
    QLineEdit* EdtTransferFisNo = nullptr;      // "Transfer Fiş No :"
    QLineEdit* EdtBarkod = nullptr;             // "Barkod Girin :"
    QPushButton* BTNYeniStokSec = nullptr;      // "Yeni Stok Seç "
    vn::ui::DataGrid* cxTransferList = nullptr;
    QLabel* LblDepoAdi = nullptr;               // the quantities panel: the source
    QLabel* LblStokAdi = nullptr;               // and the line's stock
    QLabel* LblGiren = nullptr;                 // "Giren :"
    QLabel* LblCikan = nullptr;                 // "Çıkan :"
    QLabel* LblKalan = nullptr;                 // "Kalan :"
    QPushButton* BTNTemizle = nullptr;          // " Temizle "
    QPushButton* BTNTransferBaslat = nullptr;   // " TRANSFER İŞLEMİ BAŞLAT "
    QPushButton* BTNYazdir = nullptr;           // " Yazdır "
    QPushButton* BTNKapat = nullptr;            // "  Kapat  "

    // The token of this opening's staging lines.
    const QString& OturumKodu() const { return m_oturum; }

    // Enter in "Barkod Girin :".
    void EdtBarkodKeyPress();
    void BTNYeniStokSecClick();
    // The ellipsis of the unit-price cell.
    void BFiyatSecClick();
    // The "Sil" cell of the current line.
    void SilClick();
    void BTNTemizleClick();
    // "Miktar Hesapla": the quantities of the current line in the source.
    void MiktarHesapla();
    void BTNTransferBaslatClick();
    void BTNYazdirClick();
    void BTNKapatClick();

    static QString LayoutDosyasi() { return QStringLiteral("cxDepoStokTransfer1.ini"); }

protected:
    void FormShow() override;
    void FormClose() override;

private:
    TDepoTransferBaslik baslik() const;
    // The staging list opened again, on the line given when it is there.
    void listeAc(int transferID = 0);
    // Pending edits of the current line stored; false when refused.
    bool satiriKaydet();
    void depolariAc();

    QString m_oturum;
};

extern TFrmDepoStokTransfer* FrmDepoStokTransfer;
