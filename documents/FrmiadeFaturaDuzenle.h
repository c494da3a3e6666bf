#pragma once

// The return builder ("İade Faturası Oluştur"): shows an invoice and builds
// its return with the date, number and description typed here. One
// instance, made on first use:
//
//   int iadeID = FormGetir(frmiadeFaturaDuzenle)->fnkIadeFaturaDuzenle(faturaID);
//
// The rule is IadeFaturaOlustur (documents/IadeFaturaKurali.h); the caller
// opens the built return.

#include "platform/db/Dataset.h"
#include "platform/ui/Form.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmiadeFaturaDuzenle : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TfrmiadeFaturaDuzenle(QWidget* parent = nullptr);

    // Modal on a live invoice (nothing shown for another id); the id of the
    // built return, 0 when none was built.
    int fnkIadeFaturaDuzenle(int iFaturaID);

    vn::db::Dataset AdoFatura;  // the invoice being returned
    QLabel* LblCariHesap = nullptr;  // "Cari Hesap :"
    QLabel* LblFaturaNo = nullptr;   // "Fatura No :"
    QLabel* LblTarih = nullptr;      // "Tarih :"
    QLabel* LblTutar = nullptr;      // "Tutar"
    QDateEdit* EdtTarih = nullptr;
    QLineEdit* EdtFaturaNo = nullptr;
    QPushButton* BTNOtoKod = nullptr;  // the next number of the invoice's series
    QLineEdit* EdtAciklama = nullptr;
    QPushButton* BTNIadeOlustur = nullptr;  // "ŞİMDİ İADE OLUŞTUR"
    QPushButton* BTNKapat = nullptr;        // "KAPAT"

    void BTNOtoKodClick();
    void BTNIadeOlusturClick();

protected:
    void FormShow() override;

private:
    int m_yeniID = 0;
};

extern TfrmiadeFaturaDuzenle* frmiadeFaturaDuzenle;
