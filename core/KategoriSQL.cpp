/*
 * Builds the SQL text for the category columns of card lists and the condition that limits a list
 * to one category's subtree. On SQL Server KategoriSeviyeSQL reads from KategoriTreeTXT, a name
 * that exists only when the text of KategoriAgaciSQL stands in front of the same statement, so the
 * two go together and need the same kind. The subtree side reads the parent links, walks them in
 * memory and turns the ids into an IN list.
 */
#include "core/KategoriSQL.h"

#include "common/DBAyar.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "platform/db/Connection.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

QString KategoriSeviyeSQL(const QString& iTabloKodu, int tur, const QString& p)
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
        // Without the tree both columns carry the category's own name, so a reader of
        // TTKategoriTreeTXT finds the column on every kind of database.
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

QString KategoriAgaciSQL(int tur)
{
    if (tur != VT_MSSQL)
        return QStringLiteral(" ");
    // Rows with AnaKatID=0 start the tree, and each level appends the child's name to its parent's
    // text. The cast to varchar(225) is repeated because SQL Server wants the same type in both
    // halves of a recursive query; a longer path is cut there. The leading semicolon ends whatever
    // statement comes before WITH.
    return QStringLiteral(
        " ;WITH KategoriTreeTXT (katID, anaKatID, level, KategoriAdi) as (    SELECT KatID, AnaKatID,CAST(Kategoriadi "
        "AS varchar(225)) as  level ,Kategoriadi    FROM Kategoriler         Where AnaKatID=0    UNION ALL   SELECT "
        "c2.KatID, c2.AnaKatID, (CAST(KategoriTreeTXT.level + c2.Kategoriadi  AS varchar(225))   ) as level "
        ",c2.Kategoriadi   FROM Kategoriler c2      INNER JOIN KategoriTreeTXT ON KategoriTreeTXT.katID = "
        "c2.AnaKatID ) ");
}

QList<int> KategoriAltAgacIDleri(int KatID, const QList<QPair<int, int>>& katAnaKat)
{
    // Children by parent, without top-level rows and rows that are their own parent. For KatID 1
    // and the rows (2,1), (3,1), (4,2) this holds 1:[2,3] and 2:[4], and the ids grow from 1 to
    // 1,2,3 and then to 1,2,3,4.
    QHash<int, QList<int>> altlar;
    for (const auto& [kat, ana] : katAnaKat)
        if (ana != 0 && kat != ana)
            altlar[ana].append(kat);
    QList<int> ids{KatID};
    QSet<int> gorulen{KatID};
    // Breadth first; a category met again (a loop in AnaKatID) is not walked twice.
    for (qsizetype i = 0; i < ids.size(); ++i)
        for (int alt : altlar.value(ids.at(i)))
            if (!gorulen.contains(alt)) {
                gorulen.insert(alt);
                ids.append(alt);
            }
    return ids;
}

QString KategoriAltAgacKosulu(const QList<int>& ids)
{
    // Needs at least one id, since an empty IN () is not valid SQL; KategoriAltAgacIDleri meets
    // this by putting KatID first.
    QStringList l;
    l.reserve(ids.size());
    for (int id : ids)
        l << QString::number(id);
    return QStringLiteral(" and KategoriID IN (") + l.join(u',') + QStringLiteral(") ");
}

TDegerSonuc<QString> KategoriAltAgacKosulu(const TBaglam& b, int KatID)
{
    QList<QPair<int, int>> satirlar;
    TSonuc sonuc;
    if (b.baglanti) {
        const QString sql =
            TFonkDB::MSSQLSorgu(QStringLiteral("Select KatID, AnaKatID from Kategoriler Where AnaKatID<>0"), b.tur);
        QSqlQuery q = b.baglanti->query(sql);
        if (q.lastError().isValid())
            sonuc = TSonuc::Veri(b.baglanti->lastError(), sql);
        while (q.next())
            satirlar.append({q.value(0).toInt(), q.value(1).toInt()});
    }
    // Without the tree the category itself still filters.
    return {sonuc, KategoriAltAgacKosulu(KategoriAltAgacIDleri(KatID, satirlar))};
}
