#pragma once

// "Üretim İşlemleri": the production orders of a date range, with what each
// produced and consumed; new, view, edit (the order window) and delete; the
// list prints and the report of one order. Opened modally from the menu.

#include "platform/db/Query.h"
#include "platform/ui/Form.h"

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

class TFrmUretimIslemleri : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmUretimIslemleri(QWidget* parent = nullptr);

    vn::db::Dataset* AdoUretimList = nullptr;         // the orders (Uretim_UretimList)
    vn::db::Dataset* AdoUretimListHareket = nullptr;  // one order's rows (Uretim_UretimListHareket)

    QWidget* PnlArama = nullptr;                // "ARAMA"
    QGroupBox* CBTarihAralik = nullptr;         // "Üretim Tarih Aralığı"
    QDateEdit* EdtBaslaTarih = nullptr;         // "Başlangıç T."
    QDateEdit* EdtBitisTarih = nullptr;         // "Bitiş T."
    QLineEdit* EdtUretimNo = nullptr;           // "Üretim No :"
    QPushButton* BTNListele = nullptr;          // "LİSTELE"
    vn::ui::DataGrid* cxUretimListesi = nullptr;
    QPushButton* BTNYeniUretim = nullptr;       // " YENİ ÜRETİM YAP"
    QPushButton* BTNUretimeBak = nullptr;       // "ÜRETİME BAK"
    QPushButton* BTNUretimDuzelt = nullptr;     // " ÜRETİM DÜZELT "
    QPushButton* BTNArama = nullptr;            // "    ARAMA    "
    QPushButton* BTNUretimSil = nullptr;        // " ÜRETİM SİL  "
    QPushButton* BTNYazdir = nullptr;           // "    YAZDIR    "
    QMenu* PMYazdir = nullptr;
    QPushButton* BTNKapat = nullptr;            // "   KAPAT   "
    QPushButton* BTNYardim = nullptr;           // "Online Yardım"

    void BTNListeleClick();
    void BTNYeniUretimClick();
    void BTNUretimeBakClick();
    void BTNUretimDuzeltClick();
    void BTNAramaClick();
    void BTNUretimSilClick();
    // "Üretim Listesi -1", "Üretim Listesi -2", "Üretim Raporu Yazdır".
    void Yazdir(int baski);
    void BTNKapatClick();
    int AktifID() const;

    static QString LayoutDosyasi() { return QStringLiteral("cxUretimListesi1.ini"); }

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void ac(int id, int mod);
    vn::db::Query m_sonSorgu;
};

extern TFrmUretimIslemleri* FrmUretimIslemleri;
