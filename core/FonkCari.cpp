/*
 * Finds one live account card by a single column and either opens it in the caller's dataset or
 * copies its id and title into a movement row. Both lookups get their statement from
 * CariBulSorgusu, using the session's database kind and table prefix, and take an empty statement
 * as a search that must not run. Otherwise ac loads the statement into a dataset and hands it to
 * FonkDB, which rewrites it for the engine and opens it.
 */
#include "core/FonkCari.h"

#include "core/FonkDB.h"
#include "core/Globals.h"

#include <QRegularExpression>

using vn::db::Dataset;
using vn::db::DataType;

namespace {
TfonkCari gFonkCari;

bool cariAlanAdi(const QString& ad)
{
    // A column name cannot be a bound parameter, so it is checked before it is joined into the SQL
    // text. "Cari ID" fails on its space.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    return re.match(ad).hasMatch();
}
}  // namespace

TfonkCari* fonkCari = &gFonkCari;

TfonkCari::Sorgu TfonkCari::CariBulSorgusu(int tur, const QString& onEk, const QString& alan, DataType alanTuru,
                                           const QString& aranan)
{
    if (!cariAlanAdi(alan))
        return {};
    QVariant deger = aranan;
    // An integer column gets a number as its parameter: " 42 " binds 42, while "12a" or an empty
    // text gives an empty query.
    if (alanTuru == DataType::Integer) {
        bool ok = false;
        const qlonglong n = aranan.trimmed().toLongLong(&ok);
        if (!ok)
            return {};
        deger = n;
    }
    const QString kosul = QStringLiteral(" from ") + onEk + QStringLiteral("ChKart Where ") + alan +
                          QStringLiteral("=:Aranan and Silindi<>True Order by CariID");
    // The dialect drops "Top 1" on MySQL and leaves the limit to the caller.
    const QString sql = tur == VT_MYSQL ? QStringLiteral("Select *") + kosul + QStringLiteral(" LIMIT 1")
                                        : QStringLiteral("Select Top 1 *") + kosul;
    return {sql, {{QStringLiteral("Aranan"), deger}}};
}

TSonuc TfonkCari::ac(Dataset& ado, const Sorgu& s)
{
    // The caller's dataset may still hold an earlier search, so its rows and bound values are
    // dropped before the new ones go in.
    ado.close();
    ado.setSql(s.sql);
    ado.clearParams();
    for (const auto& [ad, deger] : s.params)
        ado.setParam(ad, deger);
    if (!FonkDB)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), s.sql);
    return FonkDB->fnkAdoAktif(ado);
}

TDegerSonuc<bool> TfonkCari::fnkCariBulADO(Dataset& AdoCariBul, const QString& iFieldName, DataType iFieldType,
                                           const QString& ArananKelime)
{
    const Sorgu s =
        CariBulSorgusu(Oturum().VeriTabaniTuru, Oturum().TabloOnEki, iFieldName, iFieldType, ArananKelime);
    if (s.sql.isEmpty())
        return false;
    TSonuc acildi = ac(AdoCariBul, s);
    if (!acildi)
        return acildi;
    return !AdoCariBul.isEmpty();
}

TDegerSonuc<int> TfonkCari::fnkCariBulHrk(const QString& iFieldName, const QString& ArananKelime, Dataset& iAdoHareket,
                             DataType iFieldType)
{
    const Sorgu s =
        CariBulSorgusu(Oturum().VeriTabaniTuru, Oturum().TabloOnEki, iFieldName, iFieldType, ArananKelime);
    if (s.sql.isEmpty() || !iAdoHareket.isOpen() || !iAdoHareket.findField(QStringLiteral("CariID")))
        return 0;
    Dataset kart;
    kart.setName(QStringLiteral("AdoCariBulHrk"));
    kart.setReadOnly(true);
    TSonuc acildi = ac(kart, s);
    if (!acildi)
        return acildi;
    int cariID = 0;
    QString unvan;
    if (!kart.isEmpty()) {
        cariID = kart.field(QStringLiteral("CariID")).asInteger();
        unvan = kart.field(QStringLiteral("Unvan")).asString();
    }
    // The row enters edit only after the card query has succeeded, so a failed lookup leaves it
    // untouched. When no card matches, the 0 and empty title below replace any earlier link.
    if (!iAdoHareket.isEditing() && !iAdoHareket.edit())
        return 0;
    iAdoHareket.field(QStringLiteral("CariID")).setValue(cariID);
    if (iAdoHareket.findField(QStringLiteral("ChUnvan")))
        iAdoHareket.field(QStringLiteral("ChUnvan")).setValue(unvan);
    // Read back from the field, so the caller gets what the row really holds.
    return iAdoHareket.field(QStringLiteral("CariID")).asInteger();
}
