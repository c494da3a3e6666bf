/*
 * Builds the SQL text and bound values for the report windows, and works out the derived figures
 * of a VAT month. Each statement function joins the table prefix, the database kind and the chosen
 * filters into one string, binds a value for each marker it writes, and returns the Query
 * unopened. The helpers at the top cover the difference between Access's IIF and the CASE
 * expression of the other kinds. The VAT report has two stages: KDVSQL delivers two sums per
 * month, and the callback that KDVAlanlariTanimla installs on a dataset passes them row by row to
 * KDVAyiHesapla.
 */
#include "accounts/RaporSQL.h"

#include "common/DBAyar.h"
#include "core/CariSQL.h"
#include "core/MetinYardimci.h"
#include "core/TutarKurali.h"
#include "platform/db/Dataset.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

using vn::db::Query;

namespace {

// "and (<p>CariHareket.Tarih Between :Basla And :Bitis) ", the end day
// whole; an empty end leaves the range open on that side.
QString rprTarihAraligi(const QDate& basla, const QDate& bitis, const QString& p, Query& q)
{
    // The column is qualified with the full table name, so this clause fits only a statement that
    // selects from that table without an alias.
    const QString tarih = p + QStringLiteral("CariHareket.Tarih ");
    // Each end is bound under the same test that decides whether its marker is written below. Keep
    // the two in step, or the text and the bound values name different parameters.
    if (basla.isValid())
        q.bind(QStringLiteral("Basla"), QDateTime(basla, QTime(0, 0)));
    // An end day of 31 March is bound as 31 March 23:59:59, so a row stamped 15:20 that day is
    // included. Midnight would cut off the whole last day.
    if (bitis.isValid())
        q.bind(QStringLiteral("Bitis"), QDateTime(bitis, QTime(23, 59, 59)));
    QString kosul;
    if (basla.isValid() && bitis.isValid())
        kosul = tarih + QStringLiteral("Between :Basla And :Bitis");
    else if (basla.isValid())
        kosul = tarih + QStringLiteral(">= :Basla");
    else if (bitis.isValid())
        kosul = tarih + QStringLiteral("<= :Bitis");
    else
        return {};
    // The clause starts with "and", so the caller must already have written a condition. With
    // neither end set the empty text leaves the statement valid.
    return QStringLiteral(" and (") + kosul + QStringLiteral(") ");
}

// sum of ifade over the rows meeting kosul: NULL when none does.
QString rprKosulluToplam(const QString& kosul, const QString& ifade, int tur)
{
    // A row that fails the condition yields NULL, which Sum skips. That is why a figure without
    // rows comes out NULL and can be told from a real zero.
    if (tur == VT_ACCESS)
        return QStringLiteral("Sum(IIF(") + kosul + QStringLiteral(", ") + ifade + QStringLiteral(", NULL))");
    return QStringLiteral("Sum(CASE WHEN ") + kosul + QStringLiteral(" THEN ") + ifade + QStringLiteral(" END)");
}

// The same, 0 over no row.
QString rprSifirliToplam(const QString& kosul, const QString& ifade, int tur)
{
    // The other rows add 0 here, so a month with only incoming tax has an outgoing sum of 0, and a
    // subtraction of the two sums does not turn NULL.
    if (tur == VT_ACCESS)
        return QStringLiteral("Sum(IIF(") + kosul + QStringLiteral(", ") + ifade + QStringLiteral(", 0.0))");
    return QStringLiteral("Sum(CASE WHEN ") + kosul + QStringLiteral(" THEN ") + ifade + QStringLiteral(" ELSE 0 END)");
}

QString rprYil(const QString& tarih, int tur)
{
    // The returned text goes into both the select list and the group by of KDVSQL. The two must
    // remain the same expression for the grouping to be accepted.
    switch (tur) {
    case VT_MSSQL:
        return QStringLiteral("DATEPART(\"yyyy\",") + tarih + u')';
    case VT_MYSQL:
        return QStringLiteral("YEAR(") + tarih + u')';
    default:
        return QStringLiteral("Year(") + tarih + u')';
    }
}

QString rprAy(const QString& tarih, int tur)
{
    switch (tur) {
    case VT_MSSQL:
        return QStringLiteral("DATEPART(\"m\",") + tarih + u')';
    case VT_MYSQL:
        return QStringLiteral("MONTH(") + tarih + u')';
    default:
        return QStringLiteral("Month(") + tarih + u')';
    }
}

// One column of the business status statement. The strings are pasted into the SQL unquoted, so
// they must be valid in each database dialect; ad becomes the column alias.
struct IsletmeFiguru {
    const char* ad;
    const char* ifade;  // summed
    const char* kosul;  // the figure's rows besides the period
};

// The period's rows without invoice headers count in every figure but the
// invoice ones, which read the headers only.
constexpr IsletmeFiguru kIsletmeFigurleri[] = {
    {"ChTopBorc", "Borc", "HareketTurKodu<>2"},
    {"ChTopAlacak", "Alacak", "HareketTurKodu<>2"},
    {"ChKalanBakiye", "Borc-Alacak", "HareketTurKodu<>2"},
    {"StokSatisTutar", "Borc", "HareketTurKodu<>2 and StokID>0"},
    {"StokAlisTutar", "Alacak", "HareketTurKodu<>2 and StokID>0"},
    {"StokSatisAlisFark", "Borc-Alacak", "HareketTurKodu<>2 and StokID>0"},
    {"AcikHesapBorc", "Borc", "HareketTurKodu<>2 and OdemeKodu=0"},
    {"AcikHesapAlacak", "Alacak", "HareketTurKodu<>2 and OdemeKodu=0"},
    {"AcikHesapBakiye", "Borc-Alacak", "HareketTurKodu<>2 and OdemeKodu=0"},
    {"PesinKasaCikan", "Borc", "HareketTurKodu<>2 and OdemeKodu=1"},
    {"PesinKasaGiren", "Alacak", "HareketTurKodu<>2 and OdemeKodu=1"},
    {"PesinKasaBakiye", "Alacak-Borc", "HareketTurKodu<>2 and OdemeKodu=1"},
    {"BankaOdemeCikan", "Borc", "HareketTurKodu<>2 and OdemeKodu=2"},
    {"BankaOdemeGiren", "Alacak", "HareketTurKodu<>2 and OdemeKodu=2"},
    {"BankaOdemeBakiye", "Alacak-Borc", "HareketTurKodu<>2 and OdemeKodu=2"},
    {"FaturaSatisTutar", "Borc", "HareketTurKodu=2"},
    {"FaturaAlisTutar", "Alacak", "HareketTurKodu=2"},
    {"FaturaSatisAlisFark", "Borc-Alacak", "HareketTurKodu=2"},
    {"CekVerilenTutar", "Borc", "HareketTurKodu=5 and OdemeKodu=0"},
    {"CekAlinanTutar", "Alacak", "HareketTurKodu=5 and OdemeKodu=0"},
    {"CekBakiye", "Borc-Alacak", "HareketTurKodu=5 and OdemeKodu=0"},
    {"SenetBorcTutar", "Borc", "HareketTurKodu=4 and OdemeKodu=0"},
    {"SenetAlacakTutar", "Alacak", "HareketTurKodu=4 and OdemeKodu=0"},
    {"SenetBakiye", "Borc-Alacak", "HareketTurKodu=4 and OdemeKodu=0"},
};

}  // namespace

Query TRaporSQL::AlisSatisSQL(const TAlisSatisSecenekleri& s, int islemKodu, int tur, const QString& p)
{
    Query q;
    const QString ch = p + QStringLiteral("CariHareket");
    // The account, store and stock names come from subselects tied to the row, so a movement with
    // no matching card is still listed, with a NULL name. Whatever columns FnkSQLIslemTuruTT adds
    // stand directly before the star, so its text has to bring its own trailing comma.
    QString sql = QStringLiteral("Select (select Unvan from ") + p + QStringLiteral("ChKart where ") + p +
                  QStringLiteral("ChKart.CariID =") + ch + QStringLiteral(".CariID) as HSB_ChUnvan, (select DepoAdi from ") +
                  p + QStringLiteral("DepoTanim where ") + p + QStringLiteral("DepoTanim.DepoID =") + ch +
                  QStringLiteral(".DepoID) as HSB_DepoAdi, (select StokAdi from ") + p + QStringLiteral("StokKart where ") +
                  p + QStringLiteral("StokKart.StokID =") + ch + QStringLiteral(".StokID) as HSB_StokAdi, ") +
                  FnkSQLIslemTuruTT(p, tur) + QStringLiteral(" * From ") + ch + QStringLiteral(" Where Silindi=False ");
    // Invoice headers by default, their lines instead when asked.
    const QString fatura = s.FaturaHareketleri ? QStringLiteral("(HareketTurKodu<>2)") : QStringLiteral("(HareketTurKodu<>3)");
    // The stock kind needs a stock item and a movement kind below 100. The account kind needs an
    // account and sets no upper limit on the movement kind.
    if (s.Tur == ASStok)
        sql += QStringLiteral(" and (") + fatura + QStringLiteral(" and HareketTurKodu<100 ) and (StokID>0) ");
    else
        sql += QStringLiteral(" and ") + fatura + QStringLiteral(" and (CariID>0) ");
    if (s.TarihAraligi)
        sql += rprTarihAraligi(s.TarihBasla, s.TarihBitis, p, q);
    if (s.Tur == ASStok) {
        // A transfer is recognised by three marks together: movement kind 1, no account, and the
        // kind name TRANSFER. For "all records" neither branch runs and the rows stay unfiltered.
        if (s.TransferTuru == DTSadeceTransfer) {
            sql += QStringLiteral(" AND (HareketTurKodu=1 and CariID=0 and HareketTurAdi=:Transfer) ");
            q.bind(QStringLiteral("Transfer"), QStringLiteral("TRANSFER"));
        } else if (s.TransferTuru == DTTransferHaric) {
            // A row without a kind name (an opening row) is no transfer.
            sql += QStringLiteral(" AND (COALESCE(HareketTurAdi, \"\")<>:Transfer) ");
            // Bound inside each branch because the statement for all records has no :Transfer
            // marker.
            q.bind(QStringLiteral("Transfer"), QStringLiteral("TRANSFER"));
        }
    }
    // The order clause ends the text, so a new condition has to be added above this line.
    // IslemKodu is what separates the two grids: 0 for the left one, 1 for the right.
    sql += QStringLiteral(" AND IslemKodu=:IslemKodu Order by HareketTurKodu ASC");
    q.bind(QStringLiteral("IslemKodu"), islemKodu);
    q.sql = sql;
    return q;
}

QDate TRaporSQL::AlisSatisBaslangic(const QDate& bugun)
{
    // On 10 March 2024 fifteen days back is 24 February, so the list starts on 1 February. On 20
    // March it is 5 March, so it starts on 1 March. Up to the 15th the previous month is therefore
    // included whole.
    const QDate once = bugun.addDays(-15);
    return QDate(once.year(), once.month(), 1);
}

QDate TRaporSQL::AlisSatisBitis(const QDate& bugun)
{
    // The day count comes from the date's own month, so February 2024 ends on the 29th.
    return QDate(bugun.year(), bugun.month(), bugun.daysInMonth());
}

Query TRaporSQL::FaturaListeSQL(const TFaturaListeSecenekleri& s, int tur, const QString& p)
{
    Query q;
    const QString ch = p + QStringLiteral("CariHareket");
    // A template for one column of the invoice's account card. QString::arg fills the lowest
    // numbered marker present, so the lone %2 takes the single argument, and each call returns a
    // new string and leaves the template reusable.
    const QString kart = QStringLiteral("(select %2 from ") + p + QStringLiteral("ChKart where ") + p +
                         QStringLiteral("ChKart.CariID =") + ch + QStringLiteral(".CariID)");
    // Sum over no payments is NULL, and Tutar minus NULL would be NULL too. With 0 in its place an
    // unpaid invoice of 500 shows 500 remaining.
    const QString toplam = tur == VT_ACCESS ? QStringLiteral("IIF(Sum(Tutar) IS NOT NULL, Sum(Tutar), 0.0)")
                                           : QStringLiteral("CASE WHEN Sum(Tutar) IS NOT NULL THEN Sum(Tutar) ELSE 0 END");
    // Payments and invoices lie in the same table. The alias TBL1 marks the inner rows, so the
    // full table name in the last comparison still means the outer invoice; without the alias the
    // row would be compared with itself.
    const QString odenen = QStringLiteral("(Select ") + toplam +
                           QStringLiteral(" From ") + ch + QStringLiteral(" TBL1 Where Silindi=False and TBL1.OdemeYapilanHareketID=") +
                           ch + QStringLiteral(".CariHareketID )");
    // The retail test repeats the subselect because a where clause cannot use a select alias. An
    // invoice whose account card is not found gives NULL there and so is not listed.
    QString sql = QStringLiteral("Select ") + kart.arg(QStringLiteral("Unvan")) + QStringLiteral(" as HSB_Unvan, ") +
                  kart.arg(QStringLiteral("PerakendeCari")) + QStringLiteral(" as HSB_PerakendeCari, ") + odenen +
                  QStringLiteral(" as HSB_OdenenTutar, Tutar-") + odenen + QStringLiteral(" as HSB_KalanOdeme, (select DepoAdi from ") +
                  p + QStringLiteral("DepoTanim where ") + p + QStringLiteral("DepoTanim.DepoID =") + ch +
                  QStringLiteral(".DepoID) as HSB_DepoAdi, ") + FnkSQLIslemTuruTT(p, tur) + QStringLiteral(" * From ") + ch +
                  QStringLiteral(" Where Silindi<>True AND HareketTurKodu=2 and ") + kart.arg(QStringLiteral("PerakendeCari")) +
                  QStringLiteral("=False ");
    // The enum values 0 and 1 are bound directly as IslemKodu, so they must keep these numbers.
    // FLTumu adds no condition and both directions are listed.
    if (s.Tur == FLSatis || s.Tur == FLAlis) {
        sql += QStringLiteral("and IslemKodu=:IslemKodu ");
        q.bind(QStringLiteral("IslemKodu"), s.Tur);
    }
    if (s.TarihAraligi)
        sql += rprTarihAraligi(s.TarihBasla, s.TarihBitis, p, q);
    if (!s.FaturaNo.isEmpty()) {
        // The text from LikeKacisi has to follow the marker directly, inside the parenthesis,
        // since it belongs to the LIKE expression.
        sql += QStringLiteral(" and (EvrakNo LIKE :FaturaNo") + TMetinYardimci::LikeKacisi() + QStringLiteral(") ");
        q.bind(QStringLiteral("FaturaNo"), TMetinYardimci::LikeIceren(s.FaturaNo));
    }
    if (!s.Cariler.isEmpty()) {
        QStringList l;
        for (int i = 0; i < s.Cariler.size(); ++i) {
            // Each account gets a parameter name of its own: three accounts give :Cari0, :Cari1
            // and :Cari2.
            const QString ad = QStringLiteral("Cari%1").arg(i);
            l << QStringLiteral(" CariID=:") + ad + u' ';
            q.bind(ad, s.Cariler.at(i));
        }
        // The parentheses hold the "or" terms together. Without them the second account would
        // match on its own, whatever the date, kind or deleted flag of the row.
        sql += QStringLiteral(" and (") + l.join(QStringLiteral(" or ")) + QStringLiteral(")");
    }
    q.sql = sql;
    return q;
}

Query TRaporSQL::KDVSQL(int kapsam, int tur, const QString& p)
{
    QString kosul;
    // Each scope leaves out the invoice headers (kind 2), so the tax on a header is not added to
    // that on its lines. A value outside the enum falls into the widest scope.
    switch (kapsam) {
    case KDVFatura:
        kosul = QStringLiteral(" Silindi<>True and HareketTurKodu=3 and (HareketTurKodu < 100) ");
        break;
    case KDVStok:
        kosul = QStringLiteral(" Silindi<>True and HareketTurKodu=1 and (HareketTurKodu < 100) ");
        break;
    default:
        kosul = QStringLiteral(" Silindi<>True and HareketTurKodu<>2 and (HareketTurKodu < 100) ");
        break;
    }
    // The rows summed per moment and direction first, in the order of the
    // date index (no sort of the ledger), then the moments per month; the
    // months once, each beside its previous calendar month, which for
    // January is December of the year before.
    const QString gunler = QStringLiteral("select Tarih as KDVTarih, IslemKodu as KDVIslem, Sum(KDVTutar) as GunTop from ") +
                           p + QStringLiteral("CariHareket where") + kosul + QStringLiteral("group by Tarih, IslemKodu");
    // G is the alias given to the inner select below; the two spellings have to agree.
    const QString tarih = QStringLiteral("G.KDVTarih");
    const QString yil = rprYil(tarih, tur), ay = rprAy(tarih, tur);
    const QString aylar = QStringLiteral("select ") + yil + QStringLiteral(" as KDVYili, ") + ay +
                          QStringLiteral(" as KDVAyi, Sum(G.GunTop) as TopKDVTutar, ") +
                          rprSifirliToplam(QStringLiteral("G.KDVIslem=0"), QStringLiteral("G.GunTop"), tur) +
                          QStringLiteral(" as HesaplananKDV, ") +
                          rprSifirliToplam(QStringLiteral("G.KDVIslem=1"), QStringLiteral("G.GunTop"), tur) +
                          QStringLiteral(" as IndirilecekKDV from (") +
                          gunler + QStringLiteral(") G group by ") + yil + QStringLiteral(", ") + ay;
    // A month without a row for the month before finds no B and carries 0. Otherwise, with 300
    // input and 200 output in that earlier month, the column shows 100, and a negative value means
    // that tax was due.
    const QString onceki = tur == VT_ACCESS
                               ? QStringLiteral("IIF(B.KDVYili IS NULL, 0.0, B.IndirilecekKDV-B.HesaplananKDV)")
                               : QStringLiteral("CASE WHEN B.KDVYili IS NULL THEN 0.0 ELSE B.IndirilecekKDV-B.HesaplananKDV END");
    Query q;
    // Year times 12 plus month numbers the months without a gap: January 2024 looks for
    // 2024*12+1-1 = 24288, which is December 2023 (2023*12+12). The left join keeps the months
    // that have no predecessor.
    q.sql = QStringLiteral("WITH KDVAYLARI AS (") + aylar +
            QStringLiteral(") Select A.KDVAyi, A.KDVYili, A.TopKDVTutar, A.HesaplananKDV, A.IndirilecekKDV, ") + onceki +
            QStringLiteral(" as OncekiAyKDVMahsub From KDVAYLARI A LEFT JOIN KDVAYLARI B ON "
                           "B.KDVYili*12+B.KDVAyi=A.KDVYili*12+A.KDVAyi-1 Order by A.KDVYili DESC, A.KDVAyi DESC");
    return q;
}

QString TRaporSQL::KDVTutarMetni(double tutar)
{
    // A default-constructed QLocale follows the application's default locale, so the decimal sign
    // depends on what the program has set there.
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    QString m = l.toString(KurusaYuvarla(tutar), 'f', 2);
    const QChar ayirac = l.decimalPoint().at(0);
    // Zeros are dropped only when a decimal sign is present, so 800 cannot shrink to 8. "800,00"
    // first becomes "800," and then loses the sign; "800,50" stops at "800,5".
    if (m.contains(ayirac)) {
        while (m.endsWith(u'0'))
            m.chop(1);
        if (m.endsWith(ayirac))
            m.chop(1);
    }
    return m;
}

TKDVAyi TRaporSQL::KDVAyiHesapla(int ay, int yil, double hesaplanan, double indirilecek)
{
    TKDVAyi k;
    k.HSBKDVAyi = TMetinYardimci::AylarTXTAyGir(ay);
    k.HSBAciklama = k.HSBKDVAyi + QStringLiteral(" AYI ") + QString::number(yil) + QStringLiteral(" YILI KDV TUTARLARI");
    // At the cent: sums of doubles that differ by a residue are equal.
    const double fark = KurusaYuvarla(hesaplanan - indirilecek);
    // The sign decides which single field is filled. Output 1000 and input 200 give 800 payable;
    // output 200 and input 600 give 400 carried over, stored as a positive amount. Equal sums
    // leave both at 0 and the status empty.
    if (fark > 0) {
        k.HSBOdenecekKDV = fark;
        k.HSBDurum = KDVTutarMetni(fark) + QStringLiteral(" TL ÖDENECEK KDVniz Var (360)");
    } else if (fark < 0) {
        k.HSBMahsubEdilenKDV = -fark;
        k.HSBDurum = KDVTutarMetni(-fark) + QStringLiteral(" TL Devreden KDV (190)");
    }
    return k;
}

void TRaporSQL::KDVAlanlariTanimla(vn::db::Dataset& ds)
{
    using vn::db::DataType;
    // The data fields must carry the names that KDVSQL gives its columns, as they are matched by
    // name.
    ds.addDataField(QStringLiteral("KDVAyi"), DataType::Integer);
    ds.addDataField(QStringLiteral("KDVYili"), DataType::Integer);
    for (const char* a : {"TopKDVTutar", "HesaplananKDV", "IndirilecekKDV", "OncekiAyKDVMahsub"})
        ds.addDataField(QLatin1String(a), DataType::Float);
    // From here on the fields have no column in the statement; the callback below gives them their
    // values.
    ds.addCalculatedField(QStringLiteral("HSBKDVAyi"), DataType::String, 20);
    ds.addCalculatedField(QStringLiteral("HSBAciklama"), DataType::String, 100);
    for (const char* a : {"HSBOdenecekKDV", "HSBMahsubEdilenKDV", "HSBTopDevredenKDV"})
        ds.addCalculatedField(QLatin1String(a), DataType::Float);
    ds.addCalculatedField(QStringLiteral("HSBDurum"), DataType::String, 100);
    // The callback captures nothing and works on the dataset it is handed, so it does not depend
    // on how long ds stays in scope.
    ds.onCalcFields = [](vn::db::Dataset& d) {
        const TKDVAyi k = KDVAyiHesapla(d.field(QStringLiteral("KDVAyi")).asInteger(),
                                        d.field(QStringLiteral("KDVYili")).asInteger(),
                                        d.field(QStringLiteral("HesaplananKDV")).asFloat(),
                                        d.field(QStringLiteral("IndirilecekKDV")).asFloat());
        d.field(QStringLiteral("HSBKDVAyi")).setValue(k.HSBKDVAyi);
        d.field(QStringLiteral("HSBAciklama")).setValue(k.HSBAciklama);
        d.field(QStringLiteral("HSBOdenecekKDV")).setValue(k.HSBOdenecekKDV);
        d.field(QStringLiteral("HSBMahsubEdilenKDV")).setValue(k.HSBMahsubEdilenKDV);
        d.field(QStringLiteral("HSBTopDevredenKDV")).setValue(k.HSBTopDevredenKDV);
        d.field(QStringLiteral("HSBDurum")).setValue(k.HSBDurum);
    };
    ds.setReadOnly(true);
}

QStringList TRaporSQL::IsletmeDurumAlanlari()
{
    QStringList l;
    // Names and statement columns come from the same table in the same order, so a figure added
    // there appears in both.
    for (const IsletmeFiguru& f : kIsletmeFigurleri)
        l << QLatin1String(f.ad);
    return l;
}

Query TRaporSQL::IsletmeDurumSQL(const QDate& basla, const QDate& bitis, int tur, const QString& p)
{
    // One pass over the period's rows below 100: each figure a sum of its
    // own rows, NULL when the period has none of them.
    Query q;
    QStringList kolonlar;
    // The first entry, for example, becomes Sum(CASE WHEN HareketTurKodu<>2 THEN Borc END) as
    // ChTopBorc outside Access.
    for (const IsletmeFiguru& f : kIsletmeFigurleri)
        kolonlar << rprKosulluToplam(QLatin1String(f.kosul), QLatin1String(f.ifade), tur) + QStringLiteral(" as ") +
                        QLatin1String(f.ad);
    // There is no group by, so the result is one row even for a period without movements.
    q.sql = QStringLiteral("Select ") + kolonlar.join(QStringLiteral(",\n")) + QStringLiteral("\nFrom ") + p +
            QStringLiteral("CariHareket\nWhere Tarih Between :Basla and :Bitis and HareketTurKodu < 100 and Silindi<>True ");
    // Both markers are fixed in the text, unlike in the optional range of the lists, so the caller
    // has to pass two valid dates.
    q.bind(QStringLiteral("Basla"), QDateTime(basla, QTime(0, 0)));
    q.bind(QStringLiteral("Bitis"), QDateTime(bitis, QTime(23, 59, 59)));
    return q;
}

Query TRaporSQL::KasaBankaBakiyeSQL(int odemeKodu, int /*tur*/, const QString& p)
{
    // Every date; the rows a box's balance sums everywhere else (below 100).
    Query q;
    // In this statement Alacak counts as money in and Borc as money out: 500 in and 200 out leave
    // 300. A box whose definition is deleted still gets its row, but with a NULL name.
    q.sql = QStringLiteral("Select Sum(Alacak) as TTGiren,Sum(Borc) as TTCikan,Sum(Alacak-Borc) as TTKalanTutar,"
                           "(Select KasaBankaAdi From ") +
            p + QStringLiteral("KasaBankaTanim Where Silindi=False and ") + p + QStringLiteral("KasaBankaTanim.KasaBankaID=") +
            p + QStringLiteral("CariHareket.KasaBankaID) as TTKasaBankaAdi From ") + p +
            QStringLiteral("CariHareket Where OdemeKodu=:OdemeKodu and KasaBankaID>0 and Silindi=False and HareketTurKodu<100 "
                           "Group BY KasaBankaID");
    q.bind(QStringLiteral("OdemeKodu"), odemeKodu);
    return q;
}
