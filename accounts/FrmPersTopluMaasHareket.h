#pragma once

// "PERSONEL MAAŞ HAREKETLERİ": the salary movements of all staff (kind 50:
// accruals, payments and advances) in one read-only list, filtered by
// direction, record dates and description, printed and exported. Built on
// the movements-of-many-accounts list; opened by the menu
// (mPersonelMaasOdemeList).

#include "accounts/FrmCariTopluHareket.h"

class TFrmPersTopluMaasHareket : public TFrmCariTopluHareket {
    Q_OBJECT
public:
    explicit TFrmPersTopluMaasHareket(QWidget* parent = nullptr);

    static const TBaski PersBaskilar[3];

    TCariTopluHareketSecenekleri Secenekler() const override;
    QString LayoutDosyasi() const override { return QStringLiteral("cxPersTopluMaasHareket.ini"); }
    TBaski Baski(int baski) const override { return PersBaskilar[baski]; }
    QString RaporVeriAdi() const override { return QStringLiteral("PersHarToplu_Hareketler"); }

protected:
    void ayarTarihleri() override;
};

extern TFrmPersTopluMaasHareket* FrmPersTopluMaasHareket;
