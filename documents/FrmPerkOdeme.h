#pragma once

// "Perakende Ödeme İşlemi": a till receipt paid into the cashier card's cash
// box or bank, with the change calculator first. It is the document payment
// window (TFrmFaturaOdeme over TFaturaOdeme: the payment row, the place
// list, the number, posting, deleting, the overpayment question) with the
// receipt's payments of every kind listed, no cheque and note tab, and
// "Para Üstü Hesapla" in the entry panel. One instance, made on first use:
//
//   FormGetir(FrmPerkOdeme)->fnkPerkOdemeYap(fisID);   // modal; always 0

#include "documents/FrmFaturaOdeme.h"

class TFrmPerkOdeme : public TFrmFaturaOdeme {
    Q_OBJECT
public:
    explicit TFrmPerkOdeme(QWidget* parent = nullptr);

    // The calculator with the open amount, then the window; returns at once
    // when the receipt is missing or deleted.
    double fnkPerkOdemeYap(int iFaturaID);
    // The paid amount of a receipt: its live payment rows.
    static double fnkPerkOdenenTutar(int iFaturaID);

    QPushButton* BTNParaUstuHesapla = nullptr;  // "Para Üstü Hesapla"

    void BTNParaUstuHesaplaClick();
};

extern TFrmPerkOdeme* FrmPerkOdeme;
