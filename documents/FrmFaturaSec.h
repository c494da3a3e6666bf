#pragma once

// The invoice multi-picker "Fatura Seç": the invoice list's filter bar over
// trade invoices of non-retail accounts with a tick per row. fnkFormAc lists
// with the current filters and shows it modally; "SEÇİMİ UYGULA" copies the
// ticked rows, in the grid's order, into memSelectList and closes. The
// caller reads memSelectList afterwards (empty when the user closed the
// picker without applying). One instance, made on first use:
//
//   TfrmFaturaSec* f = FormGetir(frmFaturaSec);
//   f->fnkFormAc();
//   for (const TFaturaSecimi& s : f->memSelectList) ...

#include "documents/BelgeListeTabani.h"

#include <QList>
#include <QString>

namespace vn::ui {
class DbRadioGroup;
}

// One chosen invoice.
struct TFaturaSecimi {
    int CariHareketID = 0;
    QString faturaNo;
    QString Unvan;
};

// What the picker lists: the invoice list's headers with the kind text and
// the name copied onto the invoice.
TBelgeListeTanimi FaturaSecTanimi();

class TfrmFaturaSec : public TBelgeListeTabani {
    Q_OBJECT
public:
    explicit TfrmFaturaSec(QWidget* parent = nullptr);

    vn::ui::DbRadioGroup* RDIslemTuru = nullptr;  // "İŞLEM TÜRÜ": 0 sales, 1 purchases
    vn::ui::DbRadioGroup* rdAramaTuru = nullptr;  // "ARAMA TÜRÜ"
    QPushButton* cxButton1 = nullptr;             // "SEÇİMİ UYGULA"
    QList<TFaturaSecimi> memSelectList;

    // Lists with the current filters and shows the picker modally.
    int fnkFormAc();
    void cxButton1Click();

protected:
    void FiltreDoldur(TBelgeListeFiltresi& f) const override;
    void FormShow() override;
};

extern TfrmFaturaSec* frmFaturaSec;
