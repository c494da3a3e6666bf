/*
 * Builds the SQL around the serial rows of StokSeriNoHareket and runs part of it. The TSeriNoSQL
 * builders only compose text, with the table prefix spliced in and the values bound; they touch no
 * database. The free functions take the context, pick a builder and run its statement through
 * snCalistir, which translates it for the engine, or hand it to TFonkDB::Calistir. A failure
 * travels back in the result, so a caller tests that before it reads the value.
 */
#include "stock/SeriNoKurali.h"

#include "core/Baglam.h"
#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "platform/db/Connection.h"

#include <QSqlQuery>

using vn::db::Query;

namespace {

// Runs the statement on the context into s, or tells the failed statement.
TSonuc snCalistir(const TBaglam& b, const Query& q, QSqlQuery& s)
{
    // The connection is tested before b.db() is used; here the failure carries the untranslated
    // text.
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), q.sql);
    const QString sql = TFonkDB::MSSQLSorgu(q.sql, b.tur);
    s = b.db().query(sql, q.paramMap());
    // A Select that finds no rows is still active, so only a statement that did not execute ends
    // here.
    if (!s.isActive())
        return TSonuc::Veri(b.db().lastError(), sql);
    return TSonuc::Basarili();
}

// First column of every row, or the failed statement.
TDegerSonuc<QStringList> snSutun(const TBaglam& b, const Query& q)
{
    QSqlQuery s;
    if (TSonuc r = snCalistir(b, q, s); !r)
        return r;
    QStringList l;
    while (s.next())
        l << s.value(0).toString();
    return l;
}

}  // namespace

// MySQL takes the row limit at the end, the others Top at the front, so the shared middle is built
// once and wrapped. The text "A1" is bound as %A1%; an empty text becomes %% and matches every
// non-empty sold serial. The sort makes the rows kept those with the lowest ids.
Query TSeriNoSQL::SatilanListeSQL(int tur, const QString& onEk, const QString& aranan)
{
    const QString kosul = QStringLiteral(" SeriNoTXT from ") + onEk +
                          QStringLiteral("StokSeriNoHareket Where SeriNoID>0 and IslemKodu=0 and SeriNoTXT is not "
                                         "null and SeriNoTXT<>'' and SeriNoTXT like :Ara Order by SeriNoID");
    Query q{tur == VT_MYSQL ? QStringLiteral("Select") + kosul + QStringLiteral(" LIMIT 15")
                            : QStringLiteral("Select Top 15") + kosul,
            {}};
    return q.bind(QStringLiteral("Ara"), QStringLiteral("%") + aranan + QStringLiteral("%"));
}

// SeriNoSatisKimlik reads the columns by position and takes just the first row, so both the column
// order and the sort must stay. The inner join drops sales whose movement row does not exist.
Query TSeriNoSQL::SatisHareketiSQL(const QString& onEk, const QString& seriNo)
{
    Query q{QStringLiteral("Select H.CariID, H.StokID from ") + onEk + QStringLiteral("StokSeriNoHareket S inner join ") +
                onEk +
                QStringLiteral("CariHareket H on H.CariHareketID=S.CariHareketID Where S.SeriNoTXT=:SeriNo and "
                               "S.IslemKodu=0 and S.SeriNoID>0 Order by S.SeriNoID"),
            {}};
    return q.bind(QStringLiteral("SeriNo"), seriNo);
}

Query TSeriNoSQL::SatirSeriNolariSQL(const QString& onEk, int cariHareketID)
{
    Query q{QStringLiteral("Select * from ") + onEk +
                QStringLiteral("StokSeriNoHareket Where CariHareketID=:CariHareketID Order by SeriNoID"),
            {}};
    return q.bind(QStringLiteral("CariHareketID"), cariHareketID);
}

Query TSeriNoSQL::SilinmisHareketSQL(const QString& onEk)
{
    // The CariHareketID>0 test is what spares direct entries: SeriNoDirektYeni gives them 0.
    return {QStringLiteral("Delete from ") + onEk + QStringLiteral("StokSeriNoHareket Where CariHareketID>0 and "
                                                                   "CariHareketID in (Select CariHareketID from ") +
                onEk + QStringLiteral("CariHareket Where Silindi=True)"),
            {}};
}

Query TSeriNoSQL::HareketSQL(int tur, const QString& onEk, int cariHareketID)
{
    const QString ch = onEk + QStringLiteral("CariHareket");
    // The kind fragment is placed right before " * From" and no comma is added here, so it has to
    // end with its own.
    Query q{QStringLiteral("Select (Select DepoAdi From ") + onEk + QStringLiteral("DepoTanim Where DepoID=") + ch +
                QStringLiteral(".DepoID) as HSB_DepoAdi, (Select StokAdi From ") + onEk +
                QStringLiteral("StokKart Where StokID=") + ch + QStringLiteral(".StokID) as HSB_StokAdi, ") +
                FnkSQLIslemTuruTT(onEk, tur) + QStringLiteral(" * From ") + ch +
                QStringLiteral("  Where CariHareketID=:CariHareketID"),
            {}};
    return q.bind(QStringLiteral("CariHareketID"), cariHareketID);
}

Query TSeriNoSQL::KartSQL(const QString& onEk, bool stokKarti, int id)
{
    Query q{stokKarti ? QStringLiteral("Select Top 1 * from ") + onEk + QStringLiteral("StokKart Where StokID=:ID")
                      : QStringLiteral("Select Top 1 * from ") + onEk + QStringLiteral("ChKart Where CariID=:ID"),
            {}};
    return q.bind(QStringLiteral("ID"), id);
}

TDegerSonuc<QStringList> StoktakiSeriNolar(const TBaglam& b, int stokID)
{
    return snSutun(b, StoktakiSeriNoSorgusu(b.tur, b.onEk, stokID));
}

TDegerSonuc<QStringList> SatilanSeriNolar(const TBaglam& b, const QString& aranan)
{
    return snSutun(b, TSeriNoSQL::SatilanListeSQL(b.tur, b.onEk, aranan));
}

TSonuc SeriNoEklenebilir(const TBaglam& b, const TSeriNoSatir& satir, int mevcut, const QString& seriNo)
{
    // With Miktar 3 a line holding 2 serials takes one more and a line holding 3 is refused,
    // before any query is run.
    if (mevcut >= satir.Miktar)
        return TSonuc::Reddet(kSeriNoFazlaMesaji);
    // The line's own column holds the same serial as the row being added: it
    // is one movement, not a second one.
    return SeriNoHareketUygun(b, seriNo, satir.StokID, satir.IslemKodu, satir.CariHareketID, 0);
}

TDegerSonuc<int> SeriNoSatisKimlik(const TBaglam& b, const QString& seriNo, bool stokKimlik)
{
    QSqlQuery s;
    if (TSonuc r = snCalistir(b, TSeriNoSQL::SatisHareketiSQL(b.onEk, seriNo), s); !r)
        return r;
    // Column 1 is StokID and column 0 CariID. No row is not a failure: the caller gets 0.
    return s.next() ? s.value(stokKimlik ? 1 : 0).toInt() : 0;
}

TSonuc SilinmisHareketSeriNolariniSil(const TBaglam& b)
{
    const Query q = TSeriNoSQL::SilinmisHareketSQL(b.onEk);
    return TFonkDB::Calistir(b, q.sql, q.paramMap());
}
