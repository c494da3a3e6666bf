#pragma once

// "Depo Sil": deletes a warehouse after moving its movements to a chosen
// live warehouse (stock/DepoKurali.h does both in one transaction), showing
// the move's progress meanwhile.
//
//   FormGetir(frmDepoSil)->fnkDepoSil(DepoID);   // always 0

#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
namespace vn::db {
class Dataset;
}

class TfrmDepoSil : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TfrmDepoSil(QWidget* parent = nullptr);

    int fnkDepoSil(int DepoID);

    vn::db::Dataset* AdoDepo = nullptr;       // the warehouse being deleted
    vn::db::Dataset* AdoHedefDepo = nullptr;  // live targets
    QLabel* LblDepoAdi = nullptr;
    QLabel* LblAciklama = nullptr;
    QComboBox* CmbHedefDepo = nullptr;        // "Hedef Depo :"
    QPushButton* BTNDepoSil = nullptr;        // "DEPO SİL"
    QPushButton* BTNKapat = nullptr;          // "KAPAT"
    // While the movements are moved (seconds for a large warehouse): what is
    // going on and how far it is.
    QLabel* LblDurum = nullptr;
    QProgressBar* PrgAktarim = nullptr;

    void BTNDepoSilClick();
    void BTNKapatClick();

protected:
    void FormClose() override;
};

extern TfrmDepoSil* frmDepoSil;
