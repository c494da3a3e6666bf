#pragma once

// The stock card window "Stok Kart". Its balance columns are the statements
// of stock/StokBakiyeSQL.h; the members here give them for the active kind
// and prefix, and those that the callers take as finished text are
// rewritten already.

#include "platform/ui/Form.h"

#include <QString>

class TFrmStokKart : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmStokKart(QWidget* parent = nullptr);

    // The 20 balance columns (HSB_KDVTutarSatis ... TTLimitDurumTXT), then
    // the card's StokID; rewritten for the active kind.
    QString fnkSQLStokBakiye() const;
    // The same; on MySQL only the quantity and amount columns with the
    // status, then StokID.
    QString fnkSQLStokBakiyeMINI() const;
    // TTSiparisGirenMik, TTSiparisCikanMik (open order lines), then StokID;
    // rewritten for the active kind.
    QString fnkSQLSiparisBakiye() const;
    // The remaining quantity of the outer card over its live rows of kinds
    // below 100, in parentheses followed by a blank; base dialect.
    QString ekSQLStokKalan() const;
};

extern TFrmStokKart* FrmStokKart;
