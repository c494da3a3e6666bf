#pragma once

// "Genel İşletme Raporu 2": the debit and credit sums of a period by area
// (accounts, stock, open account, cash boxes, banks, cheques and notes in
// portfolio) in labelled fields, and a print with every cash box's and
// bank's all-time balance. The period is two dates or a month of the
// current year. A sum over no rows shows empty, not 0.
//
//   MenuKomutlari::KaydetPencere("mRaporGENEL1", [] { return FormGetir(FrmRaporIsletmeDurum); });

#include "platform/ui/Form.h"

#include <QMap>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DbDateEdit;
}

class TFrmRaporIsletmeDurum : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmRaporIsletmeDurum(QWidget* parent = nullptr);

    vn::db::Dataset* AdoGenel = nullptr;  // the summary row (GNLCariBakiye)
    vn::db::Dataset* AdoKasa = nullptr;   // GNLKasaBakiye
    vn::db::Dataset* AdoBanka = nullptr;  // GNLBankaBakiye

    QRadioButton* RBIkiTarih = nullptr;   // "İki Tarih Arası"
    vn::ui::DbDateEdit* EdtBaslangic = nullptr;
    vn::ui::DbDateEdit* EdtBitis = nullptr;
    QRadioButton* RBAyOlarak = nullptr;   // "Ay Olarak Seç"
    QComboBox* CmbAy = nullptr;           // "OCAK" ... "ARALIK"
    QPushButton* BTNRaporOlustur = nullptr;  // "RAPOR OLUŞTUR"
    QPushButton* BTNYazdir = nullptr;        // "YAZDIR"
    QPushButton* BTNKapat = nullptr;         // "KAPAT"
    // The figure's field by its name (ChTopBorc, PesinKasaGiren, ...).
    QMap<QString, QLineEdit*> Alanlar;

    void BTNRaporOlusturClick();
    void BTNYazdirClick();
    void DonemSecimiDegisti();
    void AySecildi();

protected:
    void FormShow() override;

private:
    void alanlariDoldur();
};

extern TFrmRaporIsletmeDurum* FrmRaporIsletmeDurum;
