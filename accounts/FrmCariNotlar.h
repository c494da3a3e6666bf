#pragma once

// "Cari Hatırlatmaları": the dated notes of one account card, listed,
// added, edited and deleted (the one kind of account data removed for good).
//
//   FormGetir(FrmCariNotlar)->fnkCariNotlarFormAC(CNFListele, CariID, 0);
//
// A card that does not exist shows nothing. Closing the window drops a note
// being typed; "KAYDET" of the edit panel stores it and closes.

#include "platform/ui/Form.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
class DbDateEdit;
class DbMemo;
}  // namespace vn::ui

enum TCNFIslemTuru : int { CNFListele = 0, CNFDuzeltme = 1, CNFYeniEkle = 2, CNFSil = 3 };

class TFrmCariNotlar : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmCariNotlar(QWidget* parent = nullptr);

    vn::db::Dataset* AdoCariBul = nullptr;
    vn::db::Dataset* adoCariNotlar = nullptr;

    QLabel* LblUnvan = nullptr;  // "Cari Hesap Ünvanı"
    QTabWidget* PCNotlar = nullptr;
    QWidget* TabOncekiNotlar = nullptr;  // "Önceki Notlar"
    vn::ui::DataGrid* cxNotlar = nullptr;
    QPushButton* BTNNotEkle = nullptr;   // "Not Ekle"
    QPushButton* BTNDuzelt = nullptr;    // "Düzelt"
    QPushButton* BTNKaydet = nullptr;    // " Kaydet"
    QPushButton* BTNNotSil = nullptr;    // "Not Sil"
    QPushButton* BTNKapat = nullptr;     // "Kapat"

    QGroupBox* PnlNotEkleDuzelt = nullptr;  // "Not Ekle Düzelt"
    vn::ui::DbDateEdit* EdtTarih = nullptr;
    vn::ui::DbMemo* EdtAciklama = nullptr;
    QPushButton* BTNPnlKaydet = nullptr;  // "KAYDET"
    QPushButton* BTNPnlKapat = nullptr;   // "KAPAT"

    // Loads the card and its notes; shows the window (modal) for CNFListele
    // and CNFYeniEkle when the card exists. Always 0.
    int fnkCariNotlarFormAC(TCNFIslemTuru CNFIslemTuru, int iCariID, int iCariNotID);

    void BTNNotEkleClick();
    void BTNDuzeltClick();
    void BTNKaydetClick();
    void BTNNotSilClick();
    void BTNPnlKaydetClick();
    void BTNPnlKapatClick();

    static QString LayoutDosyasi() { return QStringLiteral("cxCariNotlarForm1.ini"); }

protected:
    void FormShow() override;
    void FormClose() override;

private:
    bool yeniNot();
    int kartID() const;
};

extern TFrmCariNotlar* FrmCariNotlar;
