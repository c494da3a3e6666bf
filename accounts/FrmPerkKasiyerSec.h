#pragma once

// "Kasiyer Listesi": the cashier cards with their sales (TTBorc), payments
// (TTAlacak) and what is left, read only; the account picker's protocol:
// after showing, CBCariSecimOK tells whether a card was chosen and
// ADOCariSec holds it. F3 and F4 open the account card dialog.
//
//   MenuKomutlari::KaydetPencere("mPerkKasiyerListesi", [] { return FormGetir(FrmPerkKasiyerSec); });

#include "platform/ui/Form.h"

#include <QString>

class QLineEdit;
class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

class TFrmPerkKasiyerSec : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmPerkKasiyerSec(QWidget* parent = nullptr);

    bool CBCariSecimOK = false;
    vn::db::Dataset* ADOCariSec = nullptr;
    QLineEdit* EdtAraBul = nullptr;        // "Kasiyer Ara"
    QPushButton* BTNKisiBul = nullptr;     // "Kişi Bul"
    vn::ui::DataGrid* cxKasiyerSec = nullptr;
    QPushButton* BTNSecimiUygula = nullptr;  // " SEÇİMİ UYGULA "
    QPushButton* BTNKapat = nullptr;         // "   KAPAT   "

    // The list order after "SikKullanilan DESC"; empty: none.
    QString SiralamaTXT = QStringLiteral(" Unvan");

    // Declares the fields of ADOCariSec on a dataset (no password).
    static void ADOCariSecAlanlari(vn::db::Dataset& ds);
    void BTNKisiBulClick();
    void BTNSecimiUygulaClick();
    void BTNKapatClick();
    // F3 a new account card, F4 the current card in the account card dialog.
    void CariProfil(bool yeni);

    static QString LayoutDosyasi() { return QStringLiteral("cxPerkKasiyerSec1.ini"); }

protected:
    void FormShow() override;
    void FormClose() override;

private:
    int aktifCariID() const;
};

extern TFrmPerkKasiyerSec* FrmPerkKasiyerSec;
