#pragma once

// "Para Üstü Hesapla": the change calculator the retail payment window pops
// up with the amount due. Its tick "Tekrar Başlatana Kadar Para Üstü
// Hesaplama" keeps it from popping up again until the program restarts (the
// one instance lives as long as the program). Made on first use:
//
//   FormGetir(FrmParaUstu)->fnkParaUstuHSB(0, kalan);   // modal; the amount due as it closed

#include "platform/ui/Form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class TFrmParaUstu : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmParaUstu(QWidget* parent = nullptr);

    // The amount into the given and the due boxes (change 0), shown modally
    // when it is above 0, not ticked off and not already showing; returns
    // the due box's amount when it closes (0 when it is not a number).
    double fnkParaUstuHSB(int iFormGoster, double iOdenecekTutar);

    QLineEdit* EdtParaVerilen = nullptr;     // "Verilen Parayı Girin :"
    QLineEdit* edtOdenecekTutar = nullptr;   // "Ödenecek Tutar :"
    QLineEdit* EdtParaUstu = nullptr;        // "Para Üstü :"
    QCheckBox* CBParaUstuHesaplamaKapat = nullptr;
    QPushButton* BTNParaUstuHesapla = nullptr;  // "Para Üstü Hesapla (F5)"
    QPushButton* BTNKapat = nullptr;            // "Kapat"

    void BTNParaUstuHesaplaClick();
    void BTNKapatClick();

protected:
    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

extern TFrmParaUstu* FrmParaUstu;
