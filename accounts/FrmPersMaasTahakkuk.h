#pragma once

// "Maaş Tahakkuku": what is still to accrue for one member in a month, added
// as one accrual row ("MAAŞI EKLE") or skipped ("KAPAT"). The accrual list's
// bulk run shows it once per listed member.

#include "platform/ui/Form.h"

#include <QDate>

class QLabel;
class QLineEdit;
class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DbAmountEdit;
}

class TFrmPersMaasTahakkuk : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmPersMaasTahakkuk(QWidget* parent = nullptr);

    vn::db::Dataset* AdoCariKart = nullptr;
    QLabel* LblUnvan = nullptr;
    QLabel* LblAdres = nullptr;
    QLabel* LblTelefon = nullptr;
    QLabel* LblMaas = nullptr;              // "Aylık Maaşı :"
    QLabel* LblOncekiTahakkuk = nullptr;    // "Önceden Eklenen Maaş :"
    QLabel* LblIseBaslama = nullptr;        // "İşe Başlama T :"
    QLabel* LblMaasGunu = nullptr;          // "Maaş Günü (Her Ayın) :"
    vn::ui::DbAmountEdit* edtEkleMaasTutar = nullptr;  // "Eklenecek Maaş :"
    QLineEdit* EdtAciklama = nullptr;       // the pay period, shown only
    QLabel* LBLBilgi = nullptr;
    QPushButton* BTNMaasEkle = nullptr;     // "MAAŞI EKLE"
    QPushButton* BTNKapat = nullptr;

    // Fills the dialog for the member and month ("01".."12"); showForm also
    // builds the period text and shows it modally. Always 0.
    double fnkMaasTahakkukSorgu(int iPersonelID, const QString& iAy, bool showForm,
                                const QDate& bugun = QDate::currentDate());
    void BTNAciklamaOlusturClick();
    // Adds the amount as an accrual dated in the month and closes; false
    // when refused (the dialog stays open).
    bool BTNMaasEkleClick();

private:
    int m_ay = 0;
    QDate m_bugun;
};

extern TFrmPersMaasTahakkuk* FrmPersMaasTahakkuk;
