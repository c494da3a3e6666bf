/*
 * Sums the payments on a ledger row and builds the select that shows such a row with its paid and
 * open amounts. The short form of the sum takes its connection, prefix and database kind from the
 * session and hands them to the full form, which runs the query. The select is only returned as
 * text, for the caller to run.
 */
#include "core/FaturaOdenen.h"

#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "core/ProgramAyarlari.h"
#include "platform/db/Connection.h"

#include <QSqlQuery>

double FnFaturaOdenenTutar(vn::db::Connection& c, const QString& onEk, int tur, int iFaturaID, bool* tamam)
{
    if (iFaturaID <= 0) {
        // Id 0 would sum every row that pays nothing.
        if (tamam)
            *tamam = true;
        return 0.0;
    }
    // A row with a null amount counts as nothing; no row gives 0.
    const QString sql = TFonkDB::MSSQLSorgu(
        QStringLiteral("Select Sum(Tutar) as TopTutar From ") + onEk +
            QStringLiteral("CariHareket Where Silindi=False and OdemeYapilanHareketID=:OdemeYapilanHareketID"),
        tur);
    QSqlQuery q = c.query(sql, QVariantMap{{QStringLiteral("OdemeYapilanHareketID"), iFaturaID}});
    const bool ok = q.isActive();
    if (tamam)
        *tamam = ok;
    return ok && q.next() ? q.value(0).toDouble() : 0.0;
}

double FnFaturaOdenenTutar(int iFaturaID, bool* tamam)
{
    vn::db::Connection* c = AnaBaglanti();
    if (!c) {
        if (tamam)
            *tamam = false;
        return 0.0;
    }
    return FnFaturaOdenenTutar(*c, Oturum().TabloOnEki, Oturum().VeriTabaniTuru, iFaturaID, tamam);
}

QString FaturaOdemeBelgeSQL(const QString& onEk, int tur)
{
    const QString h = onEk + QStringLiteral("CariHareket");
    // TBL1 names the inner ledger, so the full table name still means the outer row, which must
    // stay unaliased. The CASE turns the NULL of an unpaid document into 0; otherwise the open
    // amount would be NULL as well. With Tutar 100 and payments of 30 and 20, 50 is paid and 50
    // open.
    const QString odenen = QStringLiteral("(Select CASE WHEN Sum(Tutar) IS NOT NULL THEN  Sum(Tutar) ELSE 0 END From ") +
                           h + QStringLiteral(" TBL1 Where Silindi=False and TBL1.OdemeYapilanHareketID=") + h +
                           QStringLiteral(".CariHareketID )");
    // Being a sub-select, a missing card gives NULL and does not lose the document row.
    const auto kartAlani = [&](const char* alan, const char* ad) {
        return QStringLiteral("(select ") + QLatin1String(alan) + QStringLiteral(" from ") + onEk +
               QStringLiteral("ChKart where ") + onEk + QStringLiteral("ChKart.CariID =") + h +
               QStringLiteral(".CariID) as ") + QLatin1String(ad) + QStringLiteral(", ");
    };
    return QStringLiteral("Select ") + kartAlani("DefaultOdemeKodu", "TTCariOdemeKodu") +
           kartAlani("DefaultKasaBankaID", "TTCariKasaBankaID") + kartAlani("Unvan", "HSB_Unvan") + odenen +
           QStringLiteral(" as HSB_OdenenTutar, Tutar-") + odenen + QStringLiteral(" as HSB_KalanOdeme, (select DepoAdi from ") +
           onEk + QStringLiteral("DepoTanim where ") + onEk + QStringLiteral("DepoTanim.DepoID =") + h +
           QStringLiteral(".DepoID) as HSB_DepoAdi, ") + FnkSQLIslemTuruTT(onEk, tur) + QStringLiteral(" * From ") + h +
           QStringLiteral(" Where Silindi=False and CariHareketID=:FaturaID");
}
