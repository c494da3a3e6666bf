#pragma once

// The order list "Sipariş Listesi": received or given order headers (quotes
// turned into orders among them) with their invoicing state, over the
// document list base; opens, creates, deletes and prints orders. One
// instance, FrmSiparisList, made on first use and shown modeless. The quote
// list (FrmTeklifList.h) is this window configured for quotes.

#include "documents/BelgeListeTabani.h"

class QMenu;
class QPushButton;
class QWidget;
namespace vn::ui {
class DbRadioGroup;
}

class TFrmSiparisList : public TBelgeListeTabani {
    Q_OBJECT
public:
    explicit TFrmSiparisList(QWidget* parent = nullptr);

    vn::ui::DbRadioGroup* RDIslemTuru = nullptr;  // "ALINAN SİPARİŞLER", "VERİLEN SİPARİŞLER"
    QPushButton* BTNEkle = nullptr;               // " YENİ SİPARİŞ EKLE "
    QPushButton* BTNDuzelt = nullptr;             // " SİPARİŞ DÜZELT "
    QPushButton* BTNSil = nullptr;                // " SİPARİŞ SİL  "
    QPushButton* BTNYazdir = nullptr;             // "    YAZDIR    "
    QPushButton* BTNArama = nullptr;              // "    ARAMA    ": shows or hides PNLArama
    QPushButton* ToolButton1 = nullptr;           // "   KAPAT   "
    QWidget* PNLArama = nullptr;                  // "ARAMA": number, accounts, "LİSTELE"
    QMenu* PopYazdir = nullptr;

    virtual void BTNEkleClick();
    virtual void BTNDuzeltClick();
    void BTNSilClick();
    void YazdirClick(int n);

public:
    // The quote list's configuration.
    struct TAyar {
        bool teklif;
        const char* ad;          // object name
        const char* baslik;      // caption
        const char* ini;         // grid layout file
        const char* yetki;       // the delete's right
        const char* yetkiYok;    // told without it
        QStringList turler;      // RDIslemTuru
        QStringList komutlar;    // new, edit, delete
        QStringList yazdirmalar; // print items
        QStringList sablonlar;   // their templates
        const char* raporVeri;   // the report dataset
    };

protected:
    TFrmSiparisList(const TAyar& ayar, QWidget* parent);
    void FiltreDoldur(TBelgeListeFiltresi& f) const override;
    QStringList TutarAlanlari() const override;
    // The row's quote state was 2: warned first (quote list).
    virtual void silmeUyarisi() {}
    void yeniden();
    const TAyar m_ayar;
};

extern TFrmSiparisList* FrmSiparisList;
