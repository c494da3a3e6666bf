/*
 * Builds the SQL text and bound values for the production order list, the production rows with
 * their totals and a recipe's plan, and carries out an order's delete. The list and plan builders
 * hand back a Query for the caller to run, so the names they bind must match the placeholders they
 * write. Table names are made from the prefix passed in. The delete runs its own statements, after
 * checking the right and the connection, inside one transaction. The plan's remaining functions
 * work on plain numbers and texts: one guards the divisor the plan statement needs, the others
 * word a row's result.
 */
#include "stock/UretimListeKurali.h"

#include "common/DBAyar.h"
#include "core/Baglam.h"
#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "core/TutarKurali.h"
#include "core/Yetki.h"
#include "platform/db/Connection.h"
#include "stock/ReceteKurali.h"
#include "stock/UretimBelge.h"

#include <QSqlQuery>

#include <cmath>

using vn::db::Query;

namespace {

// A typed "%" or "_" is a character of the number, not a wildcard.
QString ulkLikeMetni(QString metin)
{
    // The escape character is doubled first, since the later steps add more of them. "5%!" becomes
    // "5%!!", then "5!%!!", and goes out as "%5!%!!%". Doubling last would turn "!%" into "!!%", a
    // literal "!" followed by a live wildcard.
    metin.replace(u'!', QStringLiteral("!!"));
    metin.replace(u'%', QStringLiteral("!%"));
    metin.replace(u'_', QStringLiteral("!_"));
    return u'%' + metin + u'%';
}

// The date range's condition, both days whole, the dates bound.
QString ulkTarihAraligi(Query& q, const QString& kolon, const QDate& bas, const QDate& bit)
{
    // The two names are fixed, so a statement has room for one such range. 1 to 3 March is bound
    // as 1 March 00:00:00 to 3 March 23:59:59, and Between takes both ends in.
    q.bind(QStringLiteral("Basla"), QDateTime(bas, QTime(0, 0)));
    q.bind(QStringLiteral("Bitis"), QDateTime(bit, QTime(23, 59, 59)));
    return QStringLiteral(" and (") + kolon + QStringLiteral(" Between :Basla And :Bitis) ");
}

// Looks the name up in a subselect, not a join, so a row whose key finds no match stays in the
// list with a null name. The key column must have the same name in both tables. The text ends with
// a comma, so another column has to follow it.
QString ulkAdSorgusu(const QString& p, const char* tablo, const char* anahtar, const char* ad, const QString& dis,
                     const char* takma)
{
    const QString t = p + QLatin1String(tablo);
    return QStringLiteral("(Select ") + QLatin1String(ad) + QStringLiteral(" From ") + t + QStringLiteral(" Where ") + t +
           u'.' + QLatin1String(anahtar) + u'=' + dis + u'.' + QLatin1String(anahtar) + QStringLiteral(") as ") +
           QLatin1String(takma) + QStringLiteral(", ");
}

}  // namespace

// ---------------------------------------------------------------- orders

Query UretimListeSQL(const TUretimListeFiltresi& f, const QString& p, int tur)
{
    const QString ch = p + QStringLiteral("CariHareket");
    const QString id = ch + QStringLiteral(".CariHareketID");
    // A sum over no rows is null, and COALESCE makes it 0, so that a subtraction using it still
    // gives a number. The inner rows come from the same table as the outer ones: the alias marks
    // the inner row and the full table name the outer, and the condition has to keep to that.
    const auto toplam = [&](const char* ifade, const char* takma, const QString& kosul) {
        return QStringLiteral("COALESCE((Select ") + QLatin1String(ifade) + QStringLiteral(" From ") + ch + u' ' +
               QLatin1String(takma) + QStringLiteral(" Where ") + QLatin1String(takma) + QStringLiteral(".Silindi=False and ") +
               kosul + QStringLiteral("), 0)");
    };
    // Payments are the live rows pointing at the order through OdemeYapilanHareketID. The
    // expression is written out twice below, as standard SQL does not let a column use another's
    // alias in the same list. With Tutar 500 and payments of 200 and 100, paid is 300 and
    // remaining 200.
    const QString odenen = toplam("Sum(O1.Tutar)", "O1", QStringLiteral("O1.OdemeYapilanHareketID=") + id);
    Query q;
    // The name lookups bring their own trailing comma, the sums do not, so the text after a sum
    // has to add it.
    q.sql = QStringLiteral("Select ") + ulkAdSorgusu(p, "DepoTanim", "DepoID", "DepoAdi", ch, "HSB_DepoAdi") +
            toplam("Sum(U1.NetTutar)", "U1", QStringLiteral("U1.FaturaID=") + id + QStringLiteral(" and U1.IslemKodu=1")) +
            QStringLiteral(" as TTUretimMaliyetGirenT, ") +
            toplam("Sum(U0.NetTutar)", "U0", QStringLiteral("U0.FaturaID=") + id + QStringLiteral(" and U0.IslemKodu=0")) +
            QStringLiteral(" as TTUretimMaliyetCikanT, ") + FnkSQLIslemTuruTT(p, tur) + u' ' +
            ulkAdSorgusu(p, "ChKart", "CariID", "Unvan", ch, "HSB_Unvan") + odenen + QStringLiteral(" as HSB_OdenenTutar, ") +
            ch + QStringLiteral(".Tutar-") + odenen + QStringLiteral(" as HSB_KalanOdeme, ") +
            toplam("Count(*)", "R1", QStringLiteral("R1.FaturaID=") + id) + QStringLiteral(" as RcCount, ") +
            toplam("Count(*)", "R2", QStringLiteral("R2.FaturaID=") + id + QStringLiteral(" and R2.Faturalandi=True")) +
            QStringLiteral(" as RcFaturalandi, ") + ch + QStringLiteral(".* From ") + ch + QStringLiteral(" Where ") + ch +
            QStringLiteral(".Silindi<>True and ") + ch + QStringLiteral(".HareketTurKodu=250 and ") + ch +
            QStringLiteral(".IslemKodu=0 ");
    // Basla and Bitis are read only when the range is switched on, so they may stay unset
    // otherwise.
    if (f.TarihAralik)
        q.sql += ulkTarihAraligi(q, ch + QStringLiteral(".Tarih"), f.Basla, f.Bitis);
    if (!f.UretimNo.isEmpty()) {
        // The ESCAPE character here must be the one ulkLikeMetni puts in front of "%" and "_";
        // change both together.
        q.sql += QStringLiteral(" and ") + ch + QStringLiteral(".EvrakNo Like :UretimNo ESCAPE \"!\" ");
        q.bind(QStringLiteral("UretimNo"), ulkLikeMetni(f.UretimNo));
    }
    // An order of blanks counts as empty. The id after the date gives orders of the same moment a
    // fixed sequence. A given order is placed after Order By as it stands, so it must be a column
    // list valid for this statement.
    q.sql += QStringLiteral(" Order By ") +
             (f.Siralama.trimmed().isEmpty() ? ch + QStringLiteral(".Tarih, ") + id : f.Siralama);
    return q;
}

// UretimSil asks this again itself, so a window that asked before its question does not stand in
// for the check.
TSonuc UretimSilmeYetkisi(const TBaglam& b)
{
    if (KullaniciYetkisi(b, QStringLiteral("ScrYetkiUretimIslem")).deger == QLatin1String("SALTOKUNUR"))
        return TSonuc::Reddet(QStringLiteral("Üretim işlemi silme yetkiniz bulunmuyor"));
    return TSonuc::Basarili();
}

TSonuc UretimSil(const TBaglam& b, int uretimID, const QDateTime& simdi)
{
    if (TSonuc y = UretimSilmeYetkisi(b); !y)
        return y;
    // b.db() is used from here on, so a missing connection has to be turned away before the
    // transaction is opened.
    if (!b.baglanti)
        return TSonuc::Hatali(QStringLiteral("Veritabanı bağlantısı yok."));
    // Both updates stand or fall with the commit below; a return before it leaves without
    // committing.
    vn::db::Transaction t(b.db());
    // Every row of the order, those flagged by an earlier run too.
    Query satirlar{QStringLiteral("Update ") + b.onEk +
                       QStringLiteral("CariHareket Set Silindi=True, SilmeTarih=:SilmeTarih, SilmeSaat=:SilmeSaat "
                                      "Where FaturaID<>0 and FaturaID=:FaturaID"),
                   {}};
    // The FaturaID<>0 in the text keeps an uretimID of 0 from flagging all rows that carry 0
    // there. The time is stored twice, within SilmeTarih and as text in SilmeSaat.
    satirlar.bind(QStringLiteral("SilmeTarih"), simdi)
        .bind(QStringLiteral("SilmeSaat"), simdi.time().toString(QStringLiteral("HH:mm:ss")))
        .bind(QStringLiteral("FaturaID"), uretimID);
    if (TSonuc s = TFonkDB::Calistir(b, satirlar.sql, satirlar.paramMap()); !s)
        return s;
    // The header gets the same simdi as the rows, so the whole order is given one moment of
    // deletion.
    const Query baslik = TUretimSQL::BaslikSilindiSQL(b.onEk, uretimID, simdi);
    if (TSonuc s = TFonkDB::Calistir(b, baslik.sql, baslik.paramMap()); !s)
        return s;
    // Success is reported only past this point; a commit that fails returns the database's own
    // error.
    if (!t.commit())
        return TSonuc::Veri(b.db().lastError(), QStringLiteral("COMMIT"));
    return TSonuc::Basarili(QStringLiteral("Kayıt başarıyla silindi"));
}

// ---------------------------------------------------------------- rows

namespace {

// Shared by the list and its totals, so that the sums cover exactly the rows listed. It binds the
// dates on q while returning text, so q must be the query the text is added to. UHTumu adds no
// condition on IslemKodu.
QString ulkHarKosulu(Query& q, const TUretimHarFiltresi& f, const QString& ch)
{
    QString k = QStringLiteral(" Where ") + ch + QStringLiteral(".Silindi<>True and ") + ch +
                QStringLiteral(".HareketTurKodu=9 ");
    if (f.Tur == UHHarcanan)
        k += QStringLiteral(" and ") + ch + QStringLiteral(".IslemKodu=0 ");
    else if (f.Tur == UHUretilen)
        k += QStringLiteral(" and ") + ch + QStringLiteral(".IslemKodu=1 ");
    if (f.TarihAralik)
        k += ulkTarihAraligi(q, ch + QStringLiteral(".Tarih"), f.Basla, f.Bitis);
    return k;
}

}  // namespace

Query UretimHarListeSQL(const TUretimHarFiltresi& f, const QString& p, int tur)
{
    const QString ch = p + QStringLiteral("CariHareket");
    Query q;
    // FnkSQLIslemTuruTT's text is followed directly by the table's columns, so it has to bring its
    // own comma. No Order By is set here.
    q.sql = QStringLiteral("Select ") + ulkAdSorgusu(p, "ChKart", "CariID", "Unvan", ch, "HSB_ChUnvan") +
            ulkAdSorgusu(p, "DepoTanim", "DepoID", "DepoAdi", ch, "HSB_DepoAdi") +
            ulkAdSorgusu(p, "StokKart", "StokID", "StokAdi", ch, "HSB_StokAdi") + FnkSQLIslemTuruTT(p, tur) + u' ' + ch +
            QStringLiteral(".* From ") + ch;
    q.sql += ulkHarKosulu(q, f, ch);
    return q;
}

// Without a Group By this gives one row, whose sums are null, not 0, when no row matches. The
// engine's number is left unnamed because the text does not depend on it.
Query UretimHarToplamSQL(const TUretimHarFiltresi& f, const QString& p, int)
{
    const QString ch = p + QStringLiteral("CariHareket");
    Query q;
    q.sql = QStringLiteral("Select Sum(GirenStokMik) as GirStokMik, Sum(CikanStokMik) as CikStokMik, "
                           "Sum(GirenStokMik-CikanStokMik) as KalanStokMik, Sum(GirenStokTutar) as GirStokTutar, "
                           "Sum(CikanStokTutar) as CikStokTutar, Sum(GirenStokTutar-CikanStokTutar) as KalanStokTutar "
                           "From ") +
            ch;
    q.sql += ulkHarKosulu(q, f, ch);
    return q;
}

// ---------------------------------------------------------------- planning

Query UretimPlanSQL(int receteID, double planlanan, double receteMiktari, const QString& p, int tur)
{
    const QString ch = p + QStringLiteral("CariHareket");
    // The subselect is tied to the recipe row R. A row with StokID 0 matches nothing, so its null
    // sum becomes 0 below.
    const auto stok = [&](const char* ifade) {
        const QString s = QStringLiteral("(Select Sum(") + QLatin1String(ifade) + QStringLiteral(") From ") + ch +
                          QStringLiteral(" H Where R.StokID>0 and H.StokID=R.StokID and H.HareketTurKodu In (1, 3, 9) "
                                         "and H.Silindi=False)");
        // Nothing of the stock: 0, as IIF on the local engine and CASE on the servers.
        if (tur == VT_ACCESS)
            return QStringLiteral("IIF(") + s + QStringLiteral(" IS NULL, 0.0, ") + s + u')';
        return QStringLiteral("(CASE WHEN ") + s + QStringLiteral(" IS NULL THEN 0 ELSE ") + s + QStringLiteral(" END)");
    };
    // Needed quantity by proportion: planning 30 of a recipe for 10 with a line of 2.5 gives 30 /
    // 10 * 2.5 = 7.5.
    const QString ihtiyac = QStringLiteral(":Planlanan / :ReceteMiktar * R.Miktar");
    Query q;
    // The header is found by its own ReceteID and the lines by their AnaReceteID. The header's
    // AnaReceteID of 0 is also what gives it the planned quantity as XMiktar.
    q.sql = QStringLiteral("Select R.ReceteID, R.AnaReceteID, R.IslemKodu, R.StokID, R.StokAdi, R.StokKoduTXT, R.Barkod, "
                           "R.StokBirim, R.Miktar, ") +
            stok("GirenStokMik") + QStringLiteral(" as HSB_MikGirenStok, ") + stok("CikanStokMik") +
            QStringLiteral(" as HSB_MikCikanStok, ") + stok("GirenStokMik-CikanStokMik") +
            QStringLiteral(" as HSB_MikKalanStok, ") +
            (tur == VT_ACCESS ? QStringLiteral("IIF(R.AnaReceteID=0, :Planlanan, ") + ihtiyac + u')'
                              : QStringLiteral("(CASE WHEN R.AnaReceteID=0 THEN :Planlanan ELSE ") + ihtiyac +
                                    QStringLiteral(" END)")) +
            QStringLiteral(" as XMiktar From ") + p +
            QStringLiteral("UrunRecete R Where R.AnaReceteID=:ReceteID or R.ReceteID=:ReceteID Order By R.IslemKodu, "
                           "R.ReceteID");
    q.bind(QStringLiteral("Planlanan"), planlanan);
    q.bind(QStringLiteral("ReceteMiktar"), receteMiktari);
    q.bind(QStringLiteral("ReceteID"), receteID);
    return q;
}

// The recipe's quantity is checked before the typed text, as UretimPlanSQL divides by it.
TDegerSonuc<double> PlanMiktari(const QString& yazilan, double receteMiktari)
{
    if (receteMiktari == 0)
        return TSonuc::Reddet(kReceteSifirMiktar);
    return TutarDenetle(yazilan, {QStringLiteral("Planlanan Miktar")});
}

namespace {

// The number as the workstation writes it: no group separator, as many
// decimals as it has, a binary fraction's tail (10 - 7.1 = 2.9000000000000004)
// cut at 15 significant digits.
QString ulkSayiMetni(double x, const QLocale& yerel)
{
    // Number options are set on a copy, as the caller's locale is const.
    QLocale l = yerel;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    // The shortest form prints whatever digits the double needs to be read back, so the tail must
    // be gone before formatting. The round trip through text uses the C locale, whatever yerel is.
    const double kisa = QString::number(x, 'g', 15).toDouble();
    return l.toString(kisa, 'f', QLocale::FloatingPointShortest);
}

}  // namespace

// Needing 10 with 7.1 on hand reports 2.9 missing; needing exactly what is there counts as enough.
// A negative stock adds to the shortage: needing 5 at -2 gives 7.
TPlanSonucu UretimPlanSonucu(int IslemKodu, double XMiktar, double kalan, const QString& StokAdi,
                             const QString& StokBirim, const QString& planlananMetni, const QLocale& yerel)
{
    TPlanSonucu s;
    if (IslemKodu != 0) {
        s.HSBMiktarSonucu = QStringLiteral("--");
        s.HSBUzunAciklama = QStringLiteral("Ürün harcanmıyor.");
        return s;
    }
    // The planned amount is used as the text given, while the missing amount is formatted here
    // with yerel.
    const QString bas = StokAdi + QStringLiteral(" ürününden ") + planlananMetni + u'-' + StokBirim;
    if (XMiktar > kalan) {
        s.HSBEksikStokMiktar = XMiktar - kalan;
        s.HSBMiktarSonucu = QStringLiteral("EKSİK STOK");
        s.HSBUzunAciklama = bas + QStringLiteral(" üretmek için yeteri kadar stoğunuz yok. En az ") +
                            ulkSayiMetni(s.HSBEksikStokMiktar, yerel) + u'-' + StokBirim +
                            QStringLiteral(" daha satın almanız gerekiyor.");
        return s;
    }
    s.HSBMiktarSonucu = QStringLiteral("Yeteri Stok");
    s.HSBUzunAciklama = bas + QStringLiteral(" üretmek için elinizde varolan stoklar yeterli.");
    return s;
}

QString PlanIslemKoduTXT(int IslemKodu)
{
    return IslemKodu == 0 ? QStringLiteral("Harcanan Stok") : QStringLiteral("Üretilen Stok");
}

// The same split as PlanIslemKoduTXT, seen from the stock: a consumed row is an exit, any other an
// entry.
QString PlanIslemTuru(int IslemKodu)
{
    return IslemKodu != 0 ? QStringLiteral("Üretim Girişi") : QStringLiteral("Üretim Çıkışı");
}
