#pragma once

// The income and expense document list ("Hizmet / Masraf (Gelir Gider)
// Fatura Listesi"): the headers of one direction's documents of non-retail
// accounts over the document list base, its common filters in the search
// panel "ARAMA" (hidden at first); opens, creates, deletes and prints them.
// One instance, FrmGelGidFaturaList, made on first use; the menu shows it
// modally.

#include "documents/BelgeListeTabani.h"

class QGroupBox;
class QMenu;
class QPushButton;
namespace vn::ui {
class DbRadioGroup;
}

class TFrmGelGidFaturaList : public TBelgeListeTabani {
    Q_OBJECT
public:
    explicit TFrmGelGidFaturaList(QWidget* parent = nullptr);

    vn::ui::DbRadioGroup* RDIslemTuru = nullptr;  // "İŞLEM TÜRÜ"
    QGroupBox* PNLHareketAyar = nullptr;          // "ARAMA"
    QPushButton* BTNEkle = nullptr;               // "YENİ FATURA"
    QPushButton* BTNDuzelt = nullptr;             // " FATURA DÜZELT "
    QPushButton* BTNAramaHareket = nullptr;       // "    ARAMA    "
    QPushButton* BTNFaturaSil = nullptr;          // "  FATURA SİL  "
    QPushButton* BTNYazdir = nullptr;             // "    YAZDIR    "
    QPushButton* ToolButton1 = nullptr;           // "   KAPAT   "
    QMenu* PopYazdir = nullptr;

    void BTNEkleClick();
    void BTNDuzeltClick();
    void BTNAramaHareketClick();
    // The right, the payment question for a paid one, "Fatura Kaydını Silmek
    // İstiyor musunuz?", then lines and header in one transaction.
    void BTNFaturaSilClick();
    void mGelirGiderListesiClick();

protected:
    void FiltreDoldur(TBelgeListeFiltresi& f) const override;
    void AcilisTarihleri(const QDate& bugun) override;
    // The base's amounts but TutarKDVDahil, which keeps its own format.
    QStringList TutarAlanlari() const override;
};

extern TFrmGelGidFaturaList* FrmGelGidFaturaList;
