#pragma once

// The cheque and note picker ("ÇEK / SENET SEÇİN") of the invoice payment
// window: lists the papers of the invoice's account that pay nothing yet
// and links the chosen one to the invoice; "ÇEK EKLE" / "SENET EKLE" start
// a new paper for the open amount.
//
//   FormGetir(frmCekSenetSecFatura)->fnkCekSenetSecim(fatura.CariID, fatura.IslemKodu, fatura.CariHareketID);

#include "platform/ui/Form.h"

class QLabel;
class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

class TfrmCekSenetSecFatura : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TfrmCekSenetSecFatura(QWidget* parent = nullptr);
    ~TfrmCekSenetSecFatura() override;

    // Always 0; the caller lists its payments again.
    int fnkCekSenetSecim(int CariID, int IslemKodu, int FaturaID);

    vn::db::Dataset* AdoFatura = nullptr;
    vn::db::Dataset* AdoCekSenetList = nullptr;
    vn::ui::DataGrid* Grid = nullptr;
    QLabel* LblFaturaNo = nullptr;
    QLabel* LblUnvan = nullptr;
    QLabel* LblFaturaBedeli = nullptr;
    QLabel* LblOdenenTutar = nullptr;
    QPushButton* BTNSecimiUygula = nullptr;
    QPushButton* BTNCekEkle = nullptr;
    QPushButton* BTNSenetEkle = nullptr;
    QPushButton* BTNKapat = nullptr;

    void BTNSecimiUygulaClick();
    void BTNCekEkleClick();
    void BTNSenetEkleClick();

private:
    void listele();
    void odenenGoster();
    int yon() const;
    double kalan() const;

    int m_faturaID = 0;
};

extern TfrmCekSenetSecFatura* frmCekSenetSecFatura;
