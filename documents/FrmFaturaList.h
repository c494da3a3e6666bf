#pragma once

// The invoice list "Tüm Faturalar Listesi": trade invoice headers of
// non-retail accounts with the paid and remaining amounts, filtered by
// direction and returns over the document list base; opens, creates,
// deletes and prints them and refreshes their copied account codes. One
// instance, FrmFaturaList, made on first use and shown maximised, modeless:
//
//   FormGetir(FrmFaturaList)->showModeless();
//
// fnkFaturaSil uses nothing of the window: other windows delete an invoice
// through it (Servis::fnkFaturaSil) without the list being made.

#include "core/Servis.h"
#include "documents/BelgeListeTabani.h"

class QMenu;
class QPushButton;
namespace vn::ui {
class DbRadioGroup;
}

// The invoice payment window's entry method (FnFatOdemeYap: the payment
// window on an invoice, modal). Filled at start-up by the subsystem once the
// payment window is there; the list's delete offers it for paid invoices.
extern TServis<double(int iFaturaID)> FaturaOdemeYap;

class TFrmFaturaList : public TBelgeListeTabani {
    Q_OBJECT
public:
    explicit TFrmFaturaList(QWidget* parent = nullptr);

    // Deletes one invoice after the right check ("Fatura silme yetkiniz
    // yok"), the payment question for a paid one and "Fatura Kaydını Silmek
    // İstiyor musunuz?", in one transaction. False when refused, declined or
    // failed (the failure is shown, nothing changed).
    static bool fnkFaturaSil(int xFaturaID);
    // A paid document's delete first asks "Fatura içerisinde ÖDEME kaydı
    // Mevcut..." and on Yes opens its payments; nothing for an unpaid one.
    static void OdemeleriSor(int xFaturaID);

    vn::ui::DbRadioGroup* RDIslemTuru = nullptr;  // "İŞLEM TÜRÜ"
    vn::ui::DbRadioGroup* rdAramaTuru = nullptr;  // "ARAMA TÜRÜ"
    QPushButton* BTNEkle = nullptr;               // "YENİ FATURA"
    QPushButton* BTNDuzelt = nullptr;             // " FATURA DÜZELT "
    QPushButton* BTNFaturaSil = nullptr;          // "  FATURA SİL  "
    QPushButton* BTNYazdir = nullptr;             // "    YAZDIR    "
    QPushButton* ToolButton1 = nullptr;           // "   KAPAT   "
    QPushButton* btnFaturaGuncelle = nullptr;     // "Kayıtları Güncelle"
    QMenu* PopYazdir = nullptr;

    void BTNEkleClick();
    void BTNDuzeltClick();
    void BTNFaturaSilClick();
    void btnFaturaGuncelleClick();
    void mFaturaListesi1Click();
    void mFaturaListesi2Click();
    void mAyrintiliFaturaDokumuClick();

protected:
    void FiltreDoldur(TBelgeListeFiltresi& f) const override;
};

extern TFrmFaturaList* FrmFaturaList;
