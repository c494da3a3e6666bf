#pragma once

// The dialogs that make an order ("SİPARİŞ FATURALANDIR") or a dispatch note
// ("İRSALİYEYİ FATURALANDIR") a new invoice: one design, two
// configurations. They show the source, take the invoice's date, number and
// description (and, for an order, which lines), run the conversion rule
// (documents/FaturalandirKurali.h) and open the new invoice in the invoice
// window. One instance each, made on first use:
//
//   FormGetir(FrmFaturalandir)->FnkFaturalandirFormAc(siparisID, FFTSiparisFtrlandir);
//   FormGetir(FrmIrsFaturalandir)->FnkirsFaturalandirFormAc(irsaliyeID, FFTSiparisFtrlandir);

#include "documents/FaturalandirKurali.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Form.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace vn::ui {
class DbRadioGroup;
}

class TFrmFaturalandir : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmFaturalandir(QWidget* parent = nullptr);

    // Prepares the dialog on the source header iFaturaID and shows it
    // modally; nothing for a kind other than FFTSiparisFtrlandir. Always false.
    bool FnkFaturalandirFormAc(int iFaturaID, TFtrLandirFormTuru FtrLandirFormTuru);

    vn::db::Dataset AdoFaturaKAYNAK;  // the source header
    QGroupBox* PNLBaslik = nullptr;   // the title panel
    QLabel* LblCariHesap = nullptr;   // "Cari Hesap :"
    QLabel* LblTarih = nullptr;       // "Tarih  :"
    QLabel* LblEvrakNo = nullptr;     // "Evrak No :"
    QLabel* LblTutar = nullptr;       // "Tutar" (dispatch note)
    QDateEdit* EdtTarih = nullptr;
    QLineEdit* EdtEvrakNo = nullptr;
    QPushButton* BTNEvrakNo = nullptr;  // the next number of the series, stored
    QLineEdit* EdtAciklama = nullptr;
    vn::ui::DbRadioGroup* RDFaturalandirmaSekli = nullptr;  // "Faturalandırma Şekli" (order)
    QPushButton* BTNKaydet = nullptr;  // "ŞİMDİ FATURALANDIR"
    QPushButton* BTNKapat = nullptr;   // "KAPAT"

    void BTNEvrakNoClick();
    void BTNKaydetClick();
    // The invoice the last conversion made, 0 when none.
    int YeniFaturaID = 0;

protected:
    TFrmFaturalandir(TFaturalandirKaynak kaynak, QWidget* parent);
    void FormShow() override;

private:
    int islemKodu();
    TFaturalandirKaynak m_kaynak;
    QString m_onerilen;  // the number proposed without storing it
};

class TFrmIrsFaturalandir : public TFrmFaturalandir {
    Q_OBJECT
public:
    explicit TFrmIrsFaturalandir(QWidget* parent = nullptr);
    bool FnkirsFaturalandirFormAc(int iFaturaID, TFtrLandirFormTuru FtrLandirFormTuru)
    {
        return FnkFaturalandirFormAc(iFaturaID, FtrLandirFormTuru);
    }
};

extern TFrmFaturalandir* FrmFaturalandir;
extern TFrmIrsFaturalandir* FrmIrsFaturalandir;
