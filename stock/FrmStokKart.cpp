#include "stock/FrmStokKart.h"

#include "core/FonkDB.h"
#include "core/Globals.h"
#include "stock/StokBakiyeSQL.h"

TFrmStokKart* FrmStokKart = nullptr;

TFrmStokKart::TFrmStokKart(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmStokKart"));
    setWindowTitle(QStringLiteral("Stok Kart"));
}

QString TFrmStokKart::fnkSQLStokBakiye() const
{
    const int tur = Oturum().VeriTabaniTuru;
    const QString& p = Oturum().TabloOnEki;
    return TFonkDB::MSSQLSorgu(TStokBakiyeSQL::StokBakiyeSQL(tur, p) + TStokBakiyeSQL::KartIDSutunu(p), tur);
}

QString TFrmStokKart::fnkSQLStokBakiyeMINI() const
{
    const int tur = Oturum().VeriTabaniTuru;
    const QString& p = Oturum().TabloOnEki;
    return TFonkDB::MSSQLSorgu(TStokBakiyeSQL::StokBakiyeMiniSQL(tur, p) + TStokBakiyeSQL::KartIDSutunu(p), tur);
}

QString TFrmStokKart::fnkSQLSiparisBakiye() const
{
    const int tur = Oturum().VeriTabaniTuru;
    const QString& p = Oturum().TabloOnEki;
    return TFonkDB::MSSQLSorgu(TStokBakiyeSQL::SiparisBakiyeSQL(tur, p) + TStokBakiyeSQL::KartIDSutunu(p), tur);
}

QString TFrmStokKart::ekSQLStokKalan() const
{
    return TStokBakiyeSQL::StokKalanSQL(Oturum().VeriTabaniTuru, Oturum().TabloOnEki);
}
