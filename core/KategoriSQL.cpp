#include "core/KategoriSQL.h"

#include "common/DBAyar.h"

QString TKategoriSQL::KatLevelSQL(const QString& iTabloKodu, int tur, const QString& p)
{
    const auto agac = [&](const QString& tablo) {
        return QStringLiteral(" (SELECT Level  FROM KategoriTreeTXT Where KategoriTreeTXT.KatID=") + p + tablo
               + QStringLiteral(".KategoriID) as TTKategoriTreeTXT, ");
    };
    const auto ad = [&](const QString& tablo, const QString& kolon) {
        return QStringLiteral("  ( SELECT KategoriAdi  FROM Kategoriler Where Kategoriler.KatID= ") + p + tablo
               + QStringLiteral(".KategoriID)  as ") + kolon + QStringLiteral(", ");
    };
    if (iTabloKodu == QLatin1String("CariKart")) {
        const QString tablo = QStringLiteral("ChKart");
        if (tur == VT_MSSQL)
            return agac(tablo) + QStringLiteral(" ( SELECT KategoriAdi  FROM Kategoriler Where Kategoriler.KatID= ")
                   + p + QStringLiteral("ChKart.KategoriID) as TTKategoriAdiTXT, ");
        return ad(tablo, QStringLiteral("TTKategoriTreeTXT")) + ad(tablo, QStringLiteral("TTKategoriAdiTXT")).mid(1);
    }
    if (iTabloKodu == QLatin1String("StokKart")) {
        const QString tablo = QStringLiteral("StokKart");
        if (tur == VT_MSSQL)
            return agac(tablo);
        if (tur == VT_MYSQL)
            return QStringLiteral(" (SELECT KategoriAdi FROM Kategoriler Where Kategoriler.KatID= ") + p
                   + QStringLiteral("StokKart.KategoriID) as TTKategoriTreeTXT,");
        return ad(tablo, QStringLiteral("TTKategoriTreeTXT"));
    }
    return {};
}

QString TKategoriSQL::KatTreeSQL(int tur)
{
    if (tur != VT_MSSQL)
        return QStringLiteral(" ");
    return QStringLiteral(
        " ;WITH KategoriTreeTXT (katID, anaKatID, level, KategoriAdi) as (    SELECT KatID, AnaKatID,CAST(Kategoriadi "
        "AS varchar(225)) as  level ,Kategoriadi    FROM Kategoriler         Where AnaKatID=0    UNION ALL   SELECT "
        "c2.KatID, c2.AnaKatID, (CAST(KategoriTreeTXT.level + c2.Kategoriadi  AS varchar(225))   ) as level "
        ",c2.Kategoriadi   FROM Kategoriler c2      INNER JOIN KategoriTreeTXT ON KategoriTreeTXT.katID = "
        "c2.AnaKatID ) ");
}
