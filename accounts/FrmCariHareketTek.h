#pragma once

// "Cari Hereket Listesi": the statement of one account. The movements
// window's grid, posting rules, totals and written running balance
// (TFrmCariHareket), without the account list: the account comes from the
// entry method, the quick search in the header or "Cari Değiştir". Its own
// layout, settings section, print menu and list (no paid amounts, the
// grid's filter as bound SQL).
//
//   FormGetir(FrmCariHareketTek)->fnkCariHareketTekForm(CariID, 0, CHTekDuzelt);
//
// Called while it shows (its quick search, "Cari Değiştir"), the entry
// method switches the account in place; otherwise it shows the window
// modally. An id without a card shows nothing.

#include "accounts/FrmCariHareket.h"

class QComboBox;
class QPushButton;

enum TCariHareretTekForm : int { CHTekSaltO = 0, CHTekDuzelt = 1 };

class TFrmCariHareketTek : public TFrmCariHareket {
    Q_OBJECT
public:
    explicit TFrmCariHareketTek(QWidget* parent = nullptr);

    // The quick search: the searched column, the text with its suggestions, "Git".
    QComboBox* EdtxAraCariKriter = nullptr;
    QComboBox* EdtxCariAramaTXT = nullptr;
    QPushButton* BTNxCariBul = nullptr;
    QPushButton* btnCariDegistir = nullptr;  // "Cari Değiştir"

    // The print menu: caption, template, running balance written first.
    struct TTekBaski {
        const char* menu;
        const char* sablon;
        bool bakiyeli;
    };
    static const TTekBaski TekBaskilar[4];
    // The searched columns of EdtxAraCariKriter, in its order.
    static const char* const AramaKolonlari[5];

    // Always 0; iCariHareketID and the mode carry no behaviour.
    int fnkCariHareketTekForm(int iCariID, int iCariHareketID = 0, TCariHareretTekForm iCariHareretTekForm = CHTekDuzelt);

    void EdtxCariAramaTXTChange();
    void BTNxCariBulClick();
    void btnCariDegistirClick();
    void TekYazdir(int baski);
    void TekYetkiler();

    static QString TekLayoutDosyasi() { return QStringLiteral("cxCariHareketTekList.ini"); }

protected:
    // The account chosen by the quick search or the picker.
    virtual void hesapGir(int CariID) { fnkCariHareketTekForm(CariID, 0, CHTekDuzelt); }
    void FormShow() override;
    void FormClose() override;

private:
    bool m_araBekliyor = false;
};

extern TFrmCariHareketTek* FrmCariHareketTek;
