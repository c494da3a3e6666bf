#pragma once

// The dispatch-note list "GELEN GİDEN İRSALİYELER": outgoing or incoming
// note headers with the linked invoice's number and the sum of their lines,
// over the document list base, without a layout file; opens, creates and
// deletes notes, goes to a note's invoice and prints the list. Invoiced
// notes are written in maroon. One instance, FrmIrsaliyeList, made on first
// use; the menu shows it modally.

#include "documents/BelgeListeTabani.h"

class QCheckBox;
class QMenu;
class QPushButton;
namespace vn::ui {
class DbRadioGroup;
}

class TFrmIrsaliyeList : public TBelgeListeTabani {
    Q_OBJECT
public:
    explicit TFrmIrsaliyeList(QWidget* parent = nullptr);

    vn::ui::DbRadioGroup* RDIslemTuru = nullptr;   // "GİDEN İRSALİYE", "GELEN İRSALİYE"
    QCheckBox* CBFaturalanmisGizle = nullptr;      // "Faturalandırılmış İrsaliyeleri Gizle"
    QPushButton* BTNEkle = nullptr;                // "YENİ İRSALİYE"
    QPushButton* BTNDuzelt = nullptr;              // " İRSALİYE DÜZELT "
    QPushButton* BTNSil = nullptr;                 // " İRSALİYE SİL  "
    QPushButton* BTNFaturayaGit = nullptr;         // "Faturaya  Git "
    QPushButton* BTNYazdir = nullptr;              // "    YAZDIR    "
    QPushButton* ToolButton1 = nullptr;            // "   KAPAT   "
    QMenu* PopYazdir = nullptr;

    void BTNEkleClick();
    void BTNDuzeltClick();
    void BTNSilClick();
    void BTNFaturayaGitClick();
    void mIrsaliyeListesi1Click();
    void mIrsaliyeListesi2Click();

protected:
    void FiltreDoldur(TBelgeListeFiltresi& f) const override;
    QStringList TutarAlanlari() const override;

private:
    void yeniden();
};

extern TFrmIrsaliyeList* FrmIrsaliyeList;
