#pragma once

// "Perakende Satış Listesi": the till's receipts over the document list
// base, with the search panel "ARAMA", opened in the till, paid in the
// invoice payment window and deleted under the logged-in cashier's rights
// (read with the rows), exported and printed. No grid layout file. One
// instance, FrmPerkSatisList, made on first use and shown modally:
//
//   FormGetir(FrmPerkSatisList)->showModal();

#include "documents/BelgeListeTabani.h"

class QGroupBox;
class QMenu;
class QPushButton;
namespace vn::ui {
class DbRadioGroup;
}

class TFrmPerkSatisList : public TBelgeListeTabani {
    Q_OBJECT
public:
    explicit TFrmPerkSatisList(QWidget* parent = nullptr);

    vn::ui::DbRadioGroup* RDIslemTuru = nullptr;  // "İŞLEM TÜRÜ"
    QGroupBox* PNLHareketAyar = nullptr;          // "ARAMA"
    QPushButton* BTNEkle = nullptr;               // "YENİ SATIŞ"
    QPushButton* BTNDuzelt = nullptr;             // " SATIŞ DÜZELT "
    QPushButton* BTNAramaHareket = nullptr;       // "    ARAMA    "
    QPushButton* ToolButton2 = nullptr;           // "   ÖDEME   "
    QPushButton* BTNFaturaSil = nullptr;          // "  SATIŞ SİL  "
    QPushButton* ToolButton3 = nullptr;           // "DIŞA AKTAR"
    QPushButton* BTNYazdir = nullptr;             // "    YAZDIR    "
    QPushButton* ToolButton1 = nullptr;           // "   KAPAT   "
    QMenu* PopYazdir = nullptr;

    void BTNEkleClick();
    void BTNDuzeltClick();
    void BTNAramaHareketClick();
    void ToolButton2Click();
    void BTNFaturaSilClick();
    void ToolButton3Click();
    void mSatisListesi1Click();
    void mSatisListesi2Click();

protected:
    void FiltreDoldur(TBelgeListeFiltresi& f) const override;
    vn::db::Query ListeSorgusu(const QString& onEk, int tur) const override;
    void FormShow() override;

private:
    // The current row's column as read with the list.
    QVariant satirDegeri(const char* alan) const;
};

extern TFrmPerkSatisList* FrmPerkSatisList;
