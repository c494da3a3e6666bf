#pragma once

// The recipe picker "Üretim Reçetesi Seçin": the live recipes; the caller
// shows it modally and reads the chosen recipe from AdoReceteSec when
// CBSecimOK is set:
//
//   TFrmUrunReceteSec* s = FormGetir(FrmUrunReceteSec);
//   s->showModal();
//   if (s->CBSecimOK) id = s->AdoReceteSec->field("ReceteID").asInteger();
//
// New and edited recipes open in the recipe editor.

#include "platform/ui/Form.h"

class QPushButton;
struct TReceteKaydi;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

class TFrmUrunReceteSec : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmUrunReceteSec(QWidget* parent = nullptr);

    vn::db::Dataset* AdoReceteSec = nullptr;
    bool CBSecimOK = false;  // a recipe was chosen

    vn::ui::DataGrid* cxReceteSec = nullptr;
    QPushButton* BTNSecimiUygula = nullptr;  // "  SEÇİMİ UYGULA  "
    QPushButton* BTNYenile = nullptr;        // "LİSTEYİ YENİLE"
    QPushButton* BTNYeniRecete = nullptr;    // "YENİ REÇETE EKLE"
    QPushButton* BTNReceteDuzelt = nullptr;  // "REÇETE DÜZELT"
    QPushButton* BTNKapat = nullptr;         // "    KAPAT    "

    void Listele();
    void BTNSecimiUygulaClick();
    void BTNYeniReceteClick();
    void BTNReceteDuzeltClick();
    void BTNKapatClick();
    // The chosen recipe's columns, for the windows that take it.
    TReceteKaydi Secilen() const;

    static QString LayoutDosyasi() { return QStringLiteral("cxUretReceteSecim1.ini"); }

protected:
    void FormShow() override;
    void FormClose() override;
};

extern TFrmUrunReceteSec* FrmUrunReceteSec;
