#pragma once

// The quote list "Teklif Listesi": the order list configured for quotes,
// with the quote state filter RDTeklifDurumu ("Henüz tamamlanmamış
// teklifler" at start). One instance, FrmTeklifList, made on first use.

#include "documents/FrmSiparisList.h"

class TFrmTeklifList : public TFrmSiparisList {
    Q_OBJECT
public:
    explicit TFrmTeklifList(QWidget* parent = nullptr);

    // "Filtre Yok (Tümü)", "Henüz tamamlanmamış teklifler", "Tamamlanmış Teklifler".
    vn::ui::DbRadioGroup* RDTeklifDurumu = nullptr;

    void BTNEkleClick() override;
    void BTNDuzeltClick() override;

protected:
    void FiltreDoldur(TBelgeListeFiltresi& f) const override;
    void silmeUyarisi() override;
};

extern TFrmTeklifList* FrmTeklifList;
