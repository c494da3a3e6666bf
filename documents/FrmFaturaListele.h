#pragma once

// The invoice report list "Tüm Faturalar Listesi": a read-only list of every
// invoice header of non-retail accounts (sales, purchases or both, income
// and expense invoices included), printed and exported; over the document
// list base. One instance, FrmFaturaListele, made on first use.

#include "documents/BelgeListeTabani.h"

class QPushButton;
namespace vn::ui {
class DbRadioGroup;
}

class TFrmFaturaListele : public TBelgeListeTabani {
    Q_OBJECT
public:
    explicit TFrmFaturaListele(QWidget* parent = nullptr);

    // "SATIŞ FATURASI", "ALIŞ FATURASI", "TÜM FATURALAR" (no direction).
    vn::ui::DbRadioGroup* RDIslemTuru = nullptr;
    QPushButton* BTNYazdir = nullptr;    // "    YAZDIR    "
    QPushButton* BTNDisaAktar = nullptr; // "DIŞA AKTAR"
    QPushButton* ToolButton1 = nullptr;  // "   KAPAT   "

    void BTNYazdirClick();
    void BTNDisaAktarClick();

protected:
    void FiltreDoldur(TBelgeListeFiltresi& f) const override;
    QStringList TutarAlanlari() const override;
};

extern TFrmFaturaListele* FrmFaturaListele;
