#pragma once

// "Stok Seri No Listesi": the serial rows with their direction, account,
// card and warranty state, searched by text, date and direction; the first
// search after the window opens brings the copied columns of document rows
// up to date first ("Durumu Yeniden Hesapla"). The jump to a row's invoice
// and three prints. Its rules are stock/SeriNoListeKurali.h.

#include "platform/ui/Form.h"

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}
struct TSeriNoListeFiltresi;

class TFrmSeriNoList : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmSeriNoList(QWidget* parent = nullptr);

    vn::db::Dataset* AdoSeriNo = nullptr;   // "SeriNoList"
    vn::ui::DataGrid* cxSeriNo = nullptr;
    QLineEdit* EdtAraBul = nullptr;
    QGroupBox* CBTarihAralik = nullptr;     // "Kayıt Tarih Aralığı"
    QDateEdit* EdtBaslaTarih = nullptr;
    QDateEdit* EdtBitisTarih = nullptr;
    QRadioButton* RBIslemTuru[3] = {};      // "Tüm Kayıtlar", "SATIŞLAR", "ALIŞLAR"
    QPushButton* BTNSeriNoBul = nullptr;    // "SERİ NO BUL"
    QPushButton* BTNDurumHesapla = nullptr; // "Durumu Yeniden Hesapla"
    QPushButton* BTNFaturayaGit = nullptr;  // "Faturaya Git"
    QPushButton* BTNYazdir = nullptr;       // "    YAZDIR    "
    QMenu* PMYazdir = nullptr;
    QPushButton* BTNKapat = nullptr;        // "   KAPAT   "

    TSeriNoListeFiltresi Filtre() const;
    void BTNSeriNoBulClick();
    void BTNDurumHesaplaClick();
    void BTNFaturayaGitClick();
    void Yazdir(int baski);
    void BTNKapatClick();

    static const char* const Baskilar[3];

protected:
    void FormShow() override;
    void FormClose() override;
};

extern TFrmSeriNoList* FrmSeriNoList;
