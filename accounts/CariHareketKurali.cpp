/*
 * Holds the rules for account movements (debit/credit rows) and builds the SQL that lists them,
 * totals them and stores their running balance, along with the account lists around them. Most
 * functions build query text with bound values and leave running it to the caller; CariHareketSil,
 * CariBakiyeYaz and CariHareketEvrakNoBul go to the database themselves. CariHareketKosulu is the
 * shared row filter: the list, the balance update and its row count all start from it, so they
 * cover the same rows for the same options. Ordinary accounts are balanced as Borc-Alacak and
 * staff as Alacak-Borc, and that sign must agree in every function that sums.
 */
#include "accounts/CariHareketKurali.h"

#include "common/DBAyar.h"
#include "core/Baglam.h"
#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "core/MetinYardimci.h"
#include "core/Numaralama.h"
#include "core/TutarKurali.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QSqlQuery>

#include <algorithm>
#include <tuple>
#include <utility>
#include <QTime>

using vn::db::Dataset;

namespace {

// Start of a day as a timestamp: the lower end of a Between range, and the limit below which a row
// counts as before the range.
QDateTime hareketGunBasi(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

// The end of a range is the end day's last second, so the whole day counts.
QDateTime hareketGunSonu(const QDate& d)
{
    return QDateTime(d, QTime(23, 59, 59));
}

// " and (kolon Between :adBasla And :adBitis) " with the two ends bound on q.
QString hareketAraligi(const QString& kolon, const QString& ad, const QDate& basla, const QDate& bitis,
                       vn::db::Query& q)
{
    // The prefix in ad keeps the parameter names apart, so two ranges can stand in one statement:
    // "Kayit" gives :KayitBasla and :KayitBitis, "Vade" gives :VadeBasla and :VadeBitis.
    q.bind(ad + QStringLiteral("Basla"), hareketGunBasi(basla));
    q.bind(ad + QStringLiteral("Bitis"), hareketGunSonu(bitis));
    return QStringLiteral("and (") + kolon + QStringLiteral(" Between :") + ad + QStringLiteral("Basla And :") + ad +
           QStringLiteral("Bitis) ");
}

// These names must match the aliases CariBakiyeSQL puts together from "TT", the paper and the
// column, as in "TT" + "Senet" + "OdenenBorc". A change on one side alone leaves a field without
// its column.
constexpr const char* kSenetCekAlanlari[] = {"TTSenetBorc", "TTSenetAlacak", "TTSenetOdenenBorc",
                                             "TTSenetOdenenAlacak", "TTCekBorc",    "TTCekAlacak",
                                             "TTCekOdenenBorc",     "TTCekOdenenAlacak"};


}  // namespace

QString CariHareketIkiTutarMesaji()
{
    return QStringLiteral("Bir satıra hem BORÇ hem ALACAK girilemez.\nTutarlardan birini silin ya da sıfırlayın.");
}

// An unknown code gives an empty text, which CariHareketKayitKurali takes as the sign to leave the
// row's OdemeSekli as it is.
QString CariOdemeSekli(int OdemeKodu)
{
    switch (OdemeKodu) {
    case 0:
        return QStringLiteral("AÇIK HESAP");
    case 1:
        return QStringLiteral("PEŞİN KASA");
    case 2:
        return QStringLiteral("BANKA");
    default:
        return {};
    }
}

// The row is marked, not removed: it stays in the table with Silindi set, and the lists and sums
// here leave it out by testing that flag.
TSonuc CariHareketSil(const TBaglam& b, int CariHareketID)
{
    // The clock is read once, so that SilmeTarih and Silmesaat belong to the same moment even when
    // the call runs across midnight. The date is stored with an empty time and the time of day
    // separately as text.
    const QDateTime simdi = QDateTime::currentDateTime();
    return TFonkDB::Calistir(b,
                             QStringLiteral("UPDATE  ") + b.onEk +
                                 QStringLiteral("CariHareket  SET Silindi=True,SilmeTarih=:SilmeTarih, "
                                                "Silmesaat=:Silmesaat Where CariHareketID=:CariHareketID"),
                             QVariantMap{{QStringLiteral("SilmeTarih"), QDateTime(simdi.date(), QTime())},
                                         {QStringLiteral("Silmesaat"), simdi.time().toString(QStringLiteral("HH:mm:ss"))},
                                         {QStringLiteral("CariHareketID"), CariHareketID}});
}

// Fills the defaults into the dataset's current row and does not post it. Both amounts start at 0
// and the payment code at 0, so OdemeSekli starts as "AÇIK HESAP" to agree with the code.
void CariHareketYeniSatir(Dataset& ds, int CariID, const TCariHareketDuzen& duzen)
{
    auto yaz = [&ds](const char* ad, const QVariant& v) { ds.field(QLatin1String(ad)).setValue(v); };
    yaz("CariID", CariID);
    yaz("Tarih", QDateTime(QDate::currentDate(), QTime()));
    yaz("Borc", 0.0);
    yaz("Alacak", 0.0);
    yaz("OdemeKodu", 0);
    yaz("KasaBankaID", 0);
    yaz("HareketTurKodu", duzen.HareketTurKodu);
    yaz("HareketTurAdi", TMetinYardimci::HareketTuruIDtoTXT(duzen.HareketTurKodu));
    yaz("OdemeSekli", CariOdemeSekli(0));
    yaz("Silindi", false);
}

// All checks come before the first setValue, so a refused row keeps exactly what was typed. After
// them the derived fields (IslemKodu, IslemTuru, Tutar, HareketTurAdi, OdemeSekli) are rebuilt
// from the amounts and codes, whatever they held before.
TSonuc CariHareketKayitKurali(const TBaglam& b, Dataset& ds)
{
    auto alan = [&ds](const char* ad) -> vn::db::Field& { return ds.field(QLatin1String(ad)); };
    const double borc = alan("Borc").asFloat();
    const double alacak = alan("Alacak").asFloat();
    // A number beyond any amount would break every balance it is summed in;
    // a negative one stays in its column, as the grid always kept it.
    for (const auto& [tutar, ad] : {std::pair{borc, "Borç"}, std::pair{alacak, "Alacak"}})
        if (const TDegerSonuc<double> d = TutarDenetle(tutar, {QString::fromUtf8(ad), true}); !d)
            return TSonuc::Uyar(d.mesaj, QStringLiteral("DİKKAT"));
    // Storing one amount and dropping the other would lose what was typed.
    if (borc > 0 && alacak > 0)
        return TSonuc::Uyar(CariHareketIkiTutarMesaji(), QStringLiteral("DİKKAT"));
    // The debit side is the starting point and a credit amount overrides it below. With Borc 0 and
    // Alacak 250 the row ends as IslemKodu 1, IslemTuru "ALACAK", Tutar 250; with both at 0 it
    // stays 0, "BORC", 0.
    alan("IslemKodu").setValue(0);
    alan("IslemTuru").setValue(QStringLiteral("BORC"));
    alan("Tutar").setValue(0.0);
    alan("HareketTurAdi").setValue(TMetinYardimci::HareketTuruIDtoTXT(alan("HareketTurKodu").asInteger()));
    if (borc > 0) {
        alan("Alacak").setValue(0.0);
        alan("Tutar").setValue(borc);
    }
    // At most one of the two branches runs, because two positive amounts were refused above; the
    // order of the branches therefore does not matter.
    if (alacak > 0) {
        alan("Borc").setValue(0.0);
        alan("IslemKodu").setValue(1);
        alan("IslemTuru").setValue(QStringLiteral("ALACAK"));
        alan("Tutar").setValue(alacak);
    }
    // Codes 0 to 2 rewrite the text so that it follows the code; for another code the text already
    // in the row is kept.
    const QString sekli = CariOdemeSekli(alan("OdemeKodu").asInteger());
    if (!sekli.isEmpty())
        alan("OdemeSekli").setValue(sekli);
    // Only a row without a number gets one, so saving an existing row again keeps its EvrakNo. A
    // refused row has returned before this point and asks for no number.
    if (alan("EvrakNo").asString().isEmpty())
        alan("EvrakNo").setValue(TNumaralama::KodVer(b, QStringLiteral("CariHareketEvrakNo"), true).deger);
    return TSonuc::Basarili();
}

// Returns the condition alone, without "Where", with its values bound by name. Callers put their
// own statement around q.sql and must carry the parameters over, or the names in the text have no
// values.
vn::db::Query CariHareketKosulu(const TCariHareketListeSecenekleri& s)
{
    vn::db::Query q;
    q.sql = QStringLiteral("Silindi<>True ");
    // TumHareketler matters for staff only: it drops the test for kind 50, and as the kind tests
    // further down are for other accounts, the staff list then has no kind filter at all.
    if (s.Personel && !s.TumHareketler)
        q.sql += QStringLiteral("and (HareketTurKodu+0=50 )");  // an expression: see below
    // Bound, so that the rows come in the server's binary form: no number
    // or date is parsed from text.
    q.sql += QStringLiteral(" and CariID=:CariID ");
    q.bind(QStringLiteral("CariID"), s.CariID);
    // An empty search text adds no condition.
    if (!s.AciklamaAra.isEmpty()) {
        q.sql += QStringLiteral(" and Aciklama LIKE :AciklamaAra") + TMetinYardimci::LikeKacisi();
        q.bind(QStringLiteral("AciklamaAra"), TMetinYardimci::LikeIceren(s.AciklamaAra));
    }
    if (s.KayitTarihi)
        q.sql += hareketAraligi(QStringLiteral("Tarih"), QStringLiteral("Kayit"), s.KayitBasla, s.KayitBitis, q);
    if (s.VadeTarihi)
        q.sql += hareketAraligi(QStringLiteral("VadeTarihi"), QStringLiteral("Vade"), s.VadeBasla, s.VadeBitis, q);
    // The kinds are tested as expressions: the (CariID, Tarih) index then
    // reads the account's rows in ledger order, where the (CariID, kind ...)
    // index would fetch them scattered and leave them to be sorted.
    if (!s.Personel) {
        // Kinds 2 and 3 are alternatives: one of them is left out in either case, so that the list
        // does not carry both. FaturaSatirlari on leaves out kind 2 and shows 3; off does the
        // reverse. CariBakiyeSQL leaves out kind 3 as well, whatever this option says.
        q.sql += s.FaturaSatirlari ? QStringLiteral("and (HareketTurKodu+0<>2)") : QStringLiteral("and (HareketTurKodu+0<>3)");
        q.sql += QStringLiteral("and (HareketTurKodu+0 < 100)");
    }
    // A code outside 0 to 2, such as -1, means no filter on the payment way.
    if (s.OdemeKodu >= 0 && s.OdemeKodu <= 2) {
        q.sql += QStringLiteral("and (OdemeKodu=:OdemeKodu) ");
        q.bind(QStringLiteral("OdemeKodu"), s.OdemeKodu);
    }
    if (!s.EkKosul.isEmpty()) {
        // The extra condition is appended as it stands, so its text has to begin with its own
        // "and", and its parameter names should differ from those bound above.
        q.sql += s.EkKosul.sql;
        for (const auto& [ad, deger] : s.EkKosul.params)
            q.bind(ad, deger);
    }
    return q;
}

vn::db::Query CariHareketListeSQL(const TCariHareketListeSecenekleri& s, const QString& alanListesi, int tur,
                                  const QString& p)
{
    const QString ch = p + QStringLiteral("CariHareket");
    // At this point q.sql is just the condition. It is placed after "Where" further down and then
    // replaced by the whole statement, while the values bound on q stay valid for it.
    vn::db::Query q = CariHareketKosulu(s);
    // The staff grid shows no stock name.
    const THareketAdlari adlar = ekSQLHareketAdlari(p, HAKasaBanka | (s.Personel ? 0 : HAStok), tur);
    // One account: its retail flag is read once, not looked up for every row.
    const QString perakende = QStringLiteral("(select PerakendeCari from ") + p +
                              QStringLiteral("ChKart where CariID=:PerakendeCariID)");
    // The same account id as :CariID, under a name of its own for the sub-select that reads the
    // retail flag.
    q.bind(QStringLiteral("PerakendeCariID"), s.CariID);
    QString sql = QStringLiteral("Select ") + adlar.kolonlar;
    if (s.Personel)
        sql += QStringLiteral("'' as HSB_StokAdi ,");
    // Without the paid amounts a constant 0 takes the column's place, so the result has
    // HSB_OdenenTutar either way.
    if (!s.OdenenTutar)
        sql += QStringLiteral("0 as HSB_OdenenTutar, ");
    else
        // Only a document's header is ever paid (the payment rows point at
        // it): the other rows skip the look-up, a third of an account's list.
        sql += QStringLiteral("CASE WHEN HareketTurKodu IN (2,200,300) THEN (Select CASE WHEN Sum(Tutar) IS NOT NULL THEN  Sum(Tutar) ELSE 0 END From ") + ch +
               QStringLiteral(" TBL1 Where Silindi=False and TBL1.OdemeYapilanHareketID=") + ch +
               QStringLiteral(".CariHareketID ) ELSE 0 END as HSB_OdenenTutar, ");
    sql += FnkSQLIslemTuruTT(p, tur, perakende);
    sql += alanListesi + QStringLiteral(" From ") + ch + adlar.birlesim + u' ';
    sql += QStringLiteral("Where ") + q.sql;
    // The id as last key gives rows with equal sort values a fixed order: ascending for accounts,
    // descending for staff. Without Siralama there is no ordering at all, not even by id.
    if (!s.Siralama.isEmpty())
        sql += QStringLiteral(" Order by ") + s.Siralama +
               (s.Personel ? QStringLiteral(",CariHareketID desc") : QStringLiteral(",CariHareketID ASC"));
    q.sql = sql;
    return q;
}

// Builds a statement with aggregates and no grouping, so it gives one row even for an account
// without movements, with empty sums. The column names are those CariBakiyeAlanlari declares; the
// two must be changed together.
vn::db::Query CariBakiyeSQL(const TCariBakiyeSecenekleri& s, int tur, const QString& p)
{
    vn::db::Query q;
    q.bind(QStringLiteral("CariID"), s.CariID);
    const QString ch = p + QStringLiteral("CariHareket");
    const QString id = QStringLiteral(":CariID");
    // The sign decides what a positive balance means. With Borc 100 and Alacak 30 an ordinary
    // account stands at 70, it owes; the same figures for staff give -70, paid too much.
    const QString fark = s.Personel ? QStringLiteral("Alacak-Borc") : QStringLiteral("Borc-Alacak");
    const QString K = s.Personel
                          ? QStringLiteral(" Silindi<>True and HareketTurKodu =50 and CariID=") + id + u' '
                          // Kinds as expressions: the local engine then reads the
                          // statement index, which holds every column summed.
                          : QStringLiteral(" Silindi<>True and HareketTurKodu+0 < 100 and HareketTurKodu+0<>3 and CariID=") +
                                id + u' ';
    // The balances before, after and up to the end of the range in the same
    // pass as the totals (the statement index holds every column read): each
    // counts only its own rows and is empty (NULL) when there are none.
    auto secim = [tur](const QString& kosul, const QString& evet, const QString& hayir) {
        // The local engine gets IIF, the other servers CASE WHEN; the conditional sums below go
        // through this helper so that the difference stays in one place.
        return tur == VT_ACCESS ? QStringLiteral("IIF(") + kosul + QStringLiteral(", ") + evet + QStringLiteral(", ") +
                                      hayir + u')'
                                : QStringLiteral("CASE WHEN ") + kosul + QStringLiteral(" THEN ") + evet +
                                      QStringLiteral(" ELSE ") + hayir + QStringLiteral(" END");
    };
    // Rows outside the condition give NULL, which Sum skips. A 0 there would turn "no such rows"
    // into a balance of 0 instead of an empty one.
    auto kosulluToplam = [&](const QString& kosul, const QString& deger) {
        return QStringLiteral("Sum(") + secim(kosul, deger, QStringLiteral("NULL")) + u')';
    };
    QString sql = QStringLiteral("Select Sum(Borc) as TopBorc,Sum(Alacak) as TopAlacak,Sum(") + fark +
                  QStringLiteral(") as TopBakiye,");
    if (!s.Personel) {
        // Papers are few: each sum reads its own handful of rows by index.
        // The local engine reads the paid ones through the index of every
        // paper of the company instead, so there they are summed in the pass.
        const QString sifir = tur == VT_ACCESS ? QStringLiteral("0.0") : QStringLiteral("0");
        // Kind 4 is summed as Senet and kind 5 as Cek, four columns each: debit, credit, and the
        // paid part of both. Paid means OdemeKodu<>0.
        for (const auto& [kod, ad] : {std::pair{4, "Senet"}, std::pair{5, "Cek"}}) {
            const QString N = QStringLiteral(" Where Silindi<>True and HareketTurKodu=") + QString::number(kod) +
                              QStringLiteral(" and ") + ch + QStringLiteral(".CariID=") + id + u' ';
            const QString ad_ = QLatin1String(ad);
            for (const auto& [alan, odenen, son] :
                 {std::tuple{"Borc", false, "Borc"}, std::tuple{"Alacak", false, "Alacak"},
                  std::tuple{"Borc", true, "OdenenBorc"}, std::tuple{"Alacak", true, "OdenenAlacak"}}) {
                const QString deger = QLatin1String(alan);
                // This sum runs over the outer rows, which hold every kind the main condition lets
                // through, so the kind has to be tested inside it. The sub-select in the other
                // branch has that test in its own Where.
                if (odenen && tur == VT_ACCESS) {
                    const QString t = kosulluToplam(QStringLiteral("HareketTurKodu=") + QString::number(kod) +
                                                        QStringLiteral(" and OdemeKodu<>0"),
                                                    deger);
                    sql += u' ' + secim(t + QStringLiteral(" IS NOT NULL "), t, sifir);
                } else {
                    // A sum over no rows is NULL; the selection around it turns that into 0, so an
                    // account without papers shows 0 in these columns.
                    const QString t = QStringLiteral("sum(") + deger + u')';
                    sql += QStringLiteral(" (select ") + secim(t + QStringLiteral(" IS NOT NULL "), t, sifir) +
                           QStringLiteral(" from ") + ch + N +
                           (odenen ? QStringLiteral(" and OdemeKodu<>0 ") : QString()) + QStringLiteral(" )");
                }
                sql += QStringLiteral(" as TT") + ad_ + QLatin1String(son) + QStringLiteral(", ");
            }
        }
    }
    // For a range of 1 to 31 March, a row of 10 February counts in HSB_OncekiBakiye and in
    // HSB_BitisTarihBakiye, one of 31 March 15:00 only in the latter, and one of 1 April only in
    // HSB_SonrakiBakiye.
    if (s.TarihAraligi) {
        // Before the start day, after the end day, and up to the end of the
        // end day: a row on the end day belongs to the range, never to "after".
        q.bind(QStringLiteral("BakiyeBasla"), hareketGunBasi(s.Basla));
        q.bind(QStringLiteral("BakiyeBitis"), hareketGunSonu(s.Bitis));
        sql += kosulluToplam(QStringLiteral("Tarih<:BakiyeBasla"), fark) + QStringLiteral(" as HSB_OncekiBakiye,");
        sql += kosulluToplam(QStringLiteral("Tarih>:BakiyeBitis"), fark) + QStringLiteral(" as HSB_SonrakiBakiye, ");
        sql += kosulluToplam(QStringLiteral("Tarih<=:BakiyeBitis"), fark) + QStringLiteral(" as HSB_BitisTarihBakiye");
    } else {
        // Without a range the three columns must still exist, since CariBakiyeAlanlari declares
        // their fields regardless. With no row of id -100 each sum is NULL, so they come back
        // empty.
        const QString bos = QStringLiteral("(Select Sum(") + fark + QStringLiteral(") as OBakiye From ") + ch +
                            QStringLiteral(" Where CariHareketID=-100) as ");
        sql += bos + QStringLiteral("HSB_OncekiBakiye,");
        sql += bos + QStringLiteral("HSB_SonrakiBakiye, ");
        sql += bos + QStringLiteral("HSB_BitisTarihBakiye");
    }
    // The alias on the outer table lets the paper sub-selects name the plain table and mean their
    // own copy of it, not the outer rows.
    sql += QStringLiteral(" From ") + ch + (s.Personel ? QStringLiteral(" ") : QStringLiteral(" ALSHareket "));
    sql += QStringLiteral("Where ") + K;
    q.sql = sql;
    return q;
}

// Declares the fields for the row of CariBakiyeSQL and hangs the calculation on the dataset.
// Personel must be the same as in the options the statement was built with, because the staff
// statement has no paper columns.
void CariBakiyeAlanlari(Dataset& ds, bool Personel)
{
    using vn::db::DataType;
    for (const char* ad : {"TopBorc", "TopAlacak", "TopBakiye"})
        ds.addDataField(QLatin1String(ad), DataType::Float);
    if (!Personel)
        for (const char* ad : kSenetCekAlanlari)
            ds.addDataField(QLatin1String(ad), DataType::Float);
    for (const char* ad : {"HSB_OncekiBakiye", "HSB_SonrakiBakiye", "HSB_BitisTarihBakiye"})
        ds.addDataField(QLatin1String(ad), DataType::Float);
    // These come from no column; onCalcFields below fills them from the data fields.
    for (const char* ad : {"HSBBorcBakiye", "HSBAlacakBakiye", "HsbOncekiBorcBakiye", "HSBOncekiAlacakBakiye",
                           "HSB_SenetBorcOdenmedi", "HSB_SenetAlacakOdenmedi", "hsb_CekBorcOdenmedi",
                           "hsb_CekAlacakOdenmedi"})
        ds.addCalculatedField(QLatin1String(ad), DataType::Float);
    ds.addCalculatedField(QStringLiteral("HSBBakiyeDurum"), DataType::String, 20);
    // Personel is captured by value because the handler runs long after this function has
    // returned; the dataset is taken from the handler's own argument.
    ds.onCalcFields = [Personel](Dataset& d) {
        auto oku = [&d](const char* ad) { return d.field(QLatin1String(ad)).asFloat(); };
        auto yaz = [&d](const char* ad, double v) { d.field(QLatin1String(ad)).setValue(v); };
        // The balances to the cent: a settled account left with -1e-13 is "---".
        const double top = KurusaYuvarla(oku("TopBakiye"));
        // One signed balance is split into two columns without a sign: 70 gives debit 70 and
        // credit 0, -70 gives 0 and 70.
        yaz("HSBBorcBakiye", top > 0 ? top : 0.0);
        yaz("HSBAlacakBakiye", top < 0 ? -top : 0.0);
        // Staff balances are the member's side: positive is salary still owed.
        const QString arti = Personel ? QStringLiteral("MAAŞ ALACAKLI") : QStringLiteral("BORÇLU");
        const QString eksi = Personel ? QStringLiteral("FAZLA ÖDEME") : QStringLiteral("ALACAKLI");
        d.field(QStringLiteral("HSBBakiyeDurum")).setValue(top > 0 ? arti : top < 0 ? eksi : QStringLiteral("---"));
        const double once = KurusaYuvarla(oku("HSB_OncekiBakiye"));
        yaz("HsbOncekiBorcBakiye", once > 0 ? once : 0.0);
        yaz("HSBOncekiAlacakBakiye", once < 0 ? -once : 0.0);
        // Staff datasets have no TT fields, so the handler must leave before it reads them.
        if (Personel)
            return;
        // Still open is the total less the paid part: TTSenetBorc 500 with TTSenetOdenenBorc 200
        // leaves 300.
        yaz("HSB_SenetBorcOdenmedi", oku("TTSenetBorc") - oku("TTSenetOdenenBorc"));
        yaz("HSB_SenetAlacakOdenmedi", oku("TTSenetAlacak") - oku("TTSenetOdenenAlacak"));
        yaz("hsb_CekBorcOdenmedi", oku("TTCekBorc") - oku("TTCekOdenenBorc"));
        yaz("hsb_CekAlacakOdenmedi", oku("TTCekAlacak") - oku("TTCekOdenenAlacak"));
    };
}

// Gives one entry for each input pair, in the same order, so the caller must pass the pairs in
// ledger order. From 0, the pairs (100, 0) and (0, 150) give {100, 100, 0} and then {-50, 0, 50}.
// CariBakiyeYazSQL does the same sum on the server.
std::vector<TYuruyenBakiye> YuruyenBakiye(const std::vector<std::pair<double, double>>& tutarlar, double baslangic)
{
    std::vector<TYuruyenBakiye> sonuc;
    sonuc.reserve(tutarlar.size());
    double S = baslangic;
    for (const auto& [borc, alacak] : tutarlar) {
        S += borc - alacak;
        // Which side the balance is on, to the cent; the sum itself runs on.
        const int isaret = KurusIsaret(S);
        sonuc.push_back(isaret > 0 ? TYuruyenBakiye{S, S, 0}
                                   : TYuruyenBakiye{S, 0, isaret < 0 ? -S : 0.0});
    }
    return sonuc;
}

// The text holds :Baslangic and the filter's parameters, but only text is returned; CariBakiyeYaz
// binds them and must use the same options. The order is fixed to Tarih and id, so s.Siralama has
// no effect on what is stored.
QString CariBakiyeYazSQL(const TCariHareketListeSecenekleri& s, int tur, const QString& onEk)
{
    const QString ch = onEk + QStringLiteral("CariHareket");
    // One statement: the running sum in ledger order from a window sum, joined
    // back by the row's id (the ids are unique, so no two rows share a sum).
    const QString fark = s.Personel ? QStringLiteral("SUM(Alacak-Borc)") : QStringLiteral("SUM(Borc-Alacak)");
    const QString yuruyen = QStringLiteral("(SELECT CariHareketID AS BakiyeID, :Baslangic + ") + fark +
                            QStringLiteral(" OVER (ORDER BY Tarih, CariHareketID ROWS UNBOUNDED PRECEDING) AS S FROM ") +
                            ch + QStringLiteral(" WHERE ") + CariHareketKosulu(s).sql + QStringLiteral(") ");
    const bool yerel = tur == VT_ACCESS;
    // The side of the running sum to the cent, as YuruyenBakiye gives it.
    const QString k = ekSQLKurus(QStringLiteral("Y.S"), tur);
    // The sign is tested on the rounded sum while the unrounded Y.S is written. For staff the two
    // expressions are swapped below: a sum of 300 then goes to BakiyeAlacak and leaves BakiyeBorc
    // 0.
    QString borc = yerel ? QStringLiteral("IIF(%1>0, Y.S, 0)").arg(k)
                         : QStringLiteral("CASE WHEN %1>0 THEN Y.S ELSE 0 END").arg(k);
    QString alacak = yerel ? QStringLiteral("IIF(%1<0, 0-Y.S, 0)").arg(k)
                           : QStringLiteral("CASE WHEN %1<0 THEN 0-Y.S ELSE 0 END").arg(k);
    // A staff sum above zero is owed to the member: its credit part.
    if (s.Personel)
        std::swap(borc, alacak);
    // Rows that already hold their balance are not written again: writing
    // the rows is the cost, and a second run rewrites only what changed.
    auto degisti = [&](const QString& t) {
        // The IS NULL tests are needed because a comparison with NULL is not true: without them a
        // row whose balance was never written would be skipped. The OR terms share one pair of
        // brackets so that they combine correctly with the join condition in front.
        QString k;
        for (const auto& [kolon, deger] : {std::pair{QStringLiteral("Bakiye"), QStringLiteral("Y.S")},
                                           std::pair{QStringLiteral("BakiyeBorc"), borc},
                                           std::pair{QStringLiteral("BakiyeAlacak"), alacak}})
            k += (k.isEmpty() ? QStringLiteral(" (") : QStringLiteral(" OR ")) + t + kolon + QStringLiteral(" IS NULL OR ") +
                 t + kolon + QStringLiteral("<>") + deger;
        return k + u')';
    };
    // The three forms differ only in how an UPDATE is joined to a sub-query: JOIN before SET for
    // MySQL, an alias with FROM and JOIN for SQL Server, and UPDATE ... FROM with the join in
    // Where for the rest.
    if (tur == VT_MYSQL)
        return QStringLiteral("UPDATE ") + ch + QStringLiteral(" JOIN ") + yuruyen + QStringLiteral("Y ON ") + ch +
               QStringLiteral(".CariHareketID=Y.BakiyeID SET ") + ch + QStringLiteral(".Bakiye=Y.S, ") + ch +
               QStringLiteral(".BakiyeBorc=") + borc + u',' + ch + QStringLiteral(".BakiyeAlacak=") + alacak +
               QStringLiteral(" WHERE") + degisti(ch + u'.');
    if (tur == VT_MSSQL)
        return QStringLiteral("UPDATE H SET Bakiye=Y.S, BakiyeBorc=") + borc + QStringLiteral(", BakiyeAlacak=") +
               alacak + QStringLiteral(" FROM ") + ch + QStringLiteral(" H JOIN ") + yuruyen +
               QStringLiteral("Y ON H.CariHareketID=Y.BakiyeID WHERE") + degisti(QStringLiteral("H."));
    return QStringLiteral("UPDATE ") + ch + QStringLiteral(" SET Bakiye=Y.S, BakiyeBorc=") + borc +
           QStringLiteral(", BakiyeAlacak=") + alacak + QStringLiteral(" FROM ") + yuruyen +
           QStringLiteral("AS Y WHERE ") + ch + QStringLiteral(".CariHareketID=Y.BakiyeID AND") + degisti(ch + u'.');
}

// Stores the running balances and returns how many rows the filter covers, including those that
// already held the right balance. On failure the value is -1 with the error, so 0 means that no
// row matched.
TDegerSonuc<int> CariBakiyeYaz(const TBaglam& b, const TCariHareketListeSecenekleri& s, double baslangic)
{
    const TSonuc hata = TSonuc::Hatali(QStringLiteral("Bakiyeler hesaplanamadı; kayıtlar değişmedi."), QStringLiteral("HATA"));
    if (!b.baglanti)
        return {hata, -1};
    vn::db::Connection& c = b.db();
    const vn::db::Query kosul = CariHareketKosulu(s);
    vn::db::Query say;
    say.sql = TFonkDB::MSSQLSorgu(QStringLiteral("Select Count(*) From ") + b.onEk + QStringLiteral("CariHareket Where ") +
                                      kosul.sql,
                                  b.tur);
    say.params = kosul.params;
    vn::db::Query yaz;
    yaz.sql = TFonkDB::MSSQLSorgu(CariBakiyeYazSQL(s, b.tur, b.onEk), b.tur);
    yaz.bind(QStringLiteral("Baslangic"), baslangic);
    // The update contains the same filter text as the count, so it needs the same values beside
    // the starting balance.
    for (const auto& [ad, deger] : kosul.params)
        yaz.bind(ad, deger);
    // Count and update share one transaction. A failure before the commit returns with nothing
    // committed, which the message "kayıtlar değişmedi" relies on.
    vn::db::Transaction islem(c);
    if (!islem.ok())
        return {hata, -1};
    QSqlQuery q = c.query(say);
    if (!q.next()) {
        qWarning("Bakiye sayılamadı: %s", qPrintable(c.lastError()));
        return {hata, -1};
    }
    const int sayi = q.value(0).toInt();
    // The count's result is released before the update runs on the same connection.
    q.finish();
    if (!c.exec(yaz) || !islem.commit()) {
        qWarning("Bakiye yazılamadı: %s\n%s", qPrintable(c.lastError()), qPrintable(yaz.sql));
        return {hata, -1};
    }
    return sayi;
}

// Returns the id of the movement with this document number, or 0 for an empty number, no
// connection or no match. A failed query also gives 0 but carries the error, so the caller has to
// look at the result's state and not just the value. Silindi is not tested, so a deleted row is
// found too.
TDegerSonuc<int> CariHareketEvrakNoBul(const TBaglam& b, const QString& EvrakNo)
{
    if (EvrakNo.isEmpty() || !b.baglanti)
        return 0;
    const QString sql = TFonkDB::MSSQLSorgu(QStringLiteral("Select CariHareketID,EvrakNo From ") + b.onEk +
                                                QStringLiteral("CariHareket Where EvrakNo=? Order by CariHareketID"),
                                            b.tur);
    QSqlQuery q = b.baglanti->query(sql, {EvrakNo});
    if (!q.isActive())
        return {TSonuc::Veri(b.baglanti->lastError(), sql), 0};
    // When several rows share the number, the ordering makes this the lowest id.
    return q.next() ? q.value(0).toInt() : 0;
}

QString CariHareketTablosu(const QString& onEk)
{
    return onEk + QStringLiteral("CariHareket");
}

// Reads one account card with its balance columns in front of the caller's fields. For staff
// birlesim stays empty, as the balances come as sub-selects in the column list and no join is
// needed.
vn::db::Query CariHareketKartSQL(int CariID, const QString& alanListesi, bool Personel, int tur, const QString& onEk)
{
    vn::db::Query q;
    // One grouped pass over the card's own movements: the six columns as
    // sub-selects of their own read them six times. A member's few salary
    // rows: the sub-selects of the staff balance.
    TCariBakiyeToplu bakiye;
    if (Personel) {
        bakiye.kolonlar = ekSQLPersonelBakiye(onEk, tur);
    } else {
        bakiye = ekSQLCariBakiyeToplu(onEk, tur, QStringLiteral(" and CariID=:BakiyeCariID"));
        // The filter inside the grouped pass has its own parameter for the same id; it is bound
        // only here, since the staff statement does not contain that name.
        q.bind(QStringLiteral("BakiyeCariID"), CariID);
    }
    q.sql = QStringLiteral("Select ") + bakiye.kolonlar + u',' + alanListesi + QStringLiteral(" From ") + onEk +
            QStringLiteral("ChKart") + bakiye.birlesim + QStringLiteral(" WHERE CariID =:CariID");
    q.bind(QStringLiteral("CariID"), CariID);
    return q;
}

vn::db::Query CariKasaBankaListeSQL(int KasaBankaTuru, const QString& onEk)
{
    vn::db::Query q;
    q.sql = QStringLiteral("Select KasaBankaID, KasaBankaAdi, KasaBankaTuru From ") + onEk +
            QStringLiteral("KasaBankaTanim Where KasaBankaTuru=:KasaBankaTuru");
    q.bind(QStringLiteral("KasaBankaTuru"), KasaBankaTuru);
    return q;
}

vn::db::Query FaturaSatiriSQL(int CariHareketID, const QString& onEk)
{
    vn::db::Query q;
    q.sql = QStringLiteral("Select FaturaID From ") + onEk + QStringLiteral("CariHareket Where CariHareketID=:CariHareketID");
    q.bind(QStringLiteral("CariHareketID"), CariHareketID);
    return q;
}

// Lists ordinary accounts: retail cards and those with another CariHesapTurID are left out in
// every case. The options only add conditions with "and", so each one narrows the list further.
vn::db::Query CariListeSQL(const TCariListeSecenekleri& s, const QString& alanListesi, int tur, const QString& onEk)
{
    const TCariAramaSecenekleri& a = s.Arama;
    vn::db::Query q;
    // The limit is written into the text as a number, so it is forced into 1 to 99999 first: 0
    // becomes 1 and 200000 becomes 99999.
    const int enFazla = std::clamp(s.EnFazla, 1, 99999);
    q.sql = QStringLiteral("Select Top ") + QString::number(enFazla) + u' ' + alanListesi + QStringLiteral(" From ") +
            onEk + QStringLiteral("ChKart") +
            QStringLiteral(" Where CariID>0 and PerakendeCari<>True and CariHesapTurID=0 ");
    q.sql += s.SadeceSilinmis ? QStringLiteral(" and (Silindi=True)") : QStringLiteral(" and (Silindi<>True)");
    if (!a.AraBul.isEmpty()) {
        const std::pair<bool, const char*> kolonlar[] = {{a.AraYetkili, "Yetkili"}, {a.AraUnvan, "Unvan"},
                                                         {a.AraSehir, "Sehir1"},    {a.AraIlce, "Ilce1"},
                                                         {a.AraCariKodu, "CHKoduTXT"}, {a.AraAdres, "Adres1"}};
        // Every ticked column must contain the text, as the conditions are joined with "and": with
        // Unvan and Sehir1 ticked, a match in the name alone is not enough. With no column ticked
        // the text filters nothing. Each column has its own parameter, such as :AraUnvan.
        for (const auto& [secili, kolon] : kolonlar) {
            if (!secili)
                continue;
            const QString ad = QStringLiteral("Ara") + QLatin1String(kolon);
            q.sql += QStringLiteral(" and ") + QLatin1String(kolon) + QStringLiteral(" LIKE :") + ad +
                     TMetinYardimci::LikeKacisi();
            q.bind(ad, TMetinYardimci::LikeIceren(a.AraBul));
        }
    }
    if (a.SikKullanilan)
        q.sql += QStringLiteral("and (SikKullanilan=True)");
    if (!a.EskiCarileriGoster)
        q.sql += QStringLiteral("and (EskiCari<>True)");
    if (a.BakiyeDurumu != BDYok)
        q.sql += QStringLiteral(" and ") + TFonkDB::SQLBakiyeKalanSorgu(onEk, tur) +
                 TCariKartArama::BakiyeKarsilastirma(a.BakiyeDurumu);
    if (!a.EkKosul.isEmpty()) {
        q.sql += a.EkKosul.sql;
        for (const auto& [ad, deger] : a.EkKosul.params)
            q.bind(ad, deger);
    }
    // Frequently used accounts come first, and the chosen order applies within the two groups.
    // Siralama is trimmed before the test because a blank one would leave a comma with nothing
    // after it.
    q.sql += QStringLiteral(" Order BY SikKullanilan DESC");
    if (!a.Siralama.trimmed().isEmpty())
        q.sql += u',' + a.Siralama.trimmed();
    return q;
}

// Lists the accounts that belong to a main account (AnaCariID not 0) with their balances. No
// values come from the caller's input, so plain text without parameters is enough.
QString AltCariListeSQL(const QString& alanListesi, int tur, const QString& onEk)
{
    // The same condition is used twice: as the filter of the grouped balance pass and as the Where
    // of the list. The pass then sums just the listed accounts; a change here reaches both.
    const QString kosul =
        QStringLiteral(" Where AnaCariID<>0 and Silindi<>True and PerakendeCari<>True and CariHesapTurID=0  ");
    const TCariBakiyeToplu b = ekSQLCariBakiyeToplu(
        onEk, tur, QStringLiteral(" and CariID IN (select CariID from ") + onEk + QStringLiteral("ChKart") + kosul + u')');
    return QStringLiteral("Select ") + b.kolonlar + u',' + alanListesi + QStringLiteral(" From ") + onEk +
           QStringLiteral("ChKart") + b.birlesim + kosul;
}
