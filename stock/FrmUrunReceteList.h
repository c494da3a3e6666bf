#pragma once

// "Üretim Reçete Listesi": the live recipes, the lines of the current one,
// new, edit and delete (the delete only flags the recipe: production made
// with it stays), and two prints. Opened modeless from the menu, with a
// taskbar button of its own.

#include "platform/ui/Form.h"

class QEvent;
class QMenu;
class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
class DbAmountEdit;
class DbEdit;
}

class TFrmUrunReceteList : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmUrunReceteList(QWidget* parent = nullptr);

    vn::db::Dataset* AdoReceteListe = nullptr;         // the headers
    vn::db::Dataset* AdoReceteListeHareket = nullptr;  // the current one's lines

    vn::ui::DataGrid* cxUretReceteList = nullptr;
    vn::ui::DataGrid* cxUretReceteListHareket = nullptr;
    vn::ui::DbEdit* EdtReceteKodu = nullptr;   // "Reçete Kodu :"
    vn::ui::DbEdit* EdtReceteAdi = nullptr;    // "Reçete Adı :"
    vn::ui::DbEdit* EdtStokAdi = nullptr;      // "Stok Adı :"
    vn::ui::DbAmountEdit* EdtMiktar = nullptr; // "Miktar :"
    vn::ui::DbEdit* EdtBirim = nullptr;
    QPushButton* BTNListele = nullptr;         // "LİSTELE"
    QPushButton* BTNYeniRecete = nullptr;      // "YENİ REÇETE"
    QPushButton* BTNReceteDuzelt = nullptr;    // " REÇETE DÜZELT "
    QPushButton* BTNReceteSil = nullptr;       // "  REÇETE SİL  "
    QPushButton* BTNYazdir = nullptr;          // "    YAZDIR    "
    QMenu* PMYazdir = nullptr;
    QPushButton* BTNKapat = nullptr;           // "   KAPAT   "
    QPushButton* BTNYardim = nullptr;          // "Online Yardım"

    void BTNListeleClick();
    void SatirlariAc();
    void BTNYeniReceteClick();
    void BTNReceteDuzeltClick();
    void BTNReceteSilClick();
    // "Üretim Reçete Listesi -1" and "Üretim Reçetesi Yazdır -2".
    void Yazdir(int baski);
    void BTNKapatClick();

    static QString LayoutDosyasi() { return QStringLiteral("cxUretReceteList1.ini"); }
    static QString HareketLayoutDosyasi() { return QStringLiteral("cxUretReceteList1Hareket.ini"); }

protected:
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void yetkiUygula();
    int aktifID() const;
};

extern TFrmUrunReceteList* FrmUrunReceteList;
