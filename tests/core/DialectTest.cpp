// The dialect layer's pure parts: the rewrite table per kind, date literals,
// number literals, the balance fragment's text and GuvenlikSuz.
#include "core/FonkDB.h"
#include "core/Globals.h"

#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

struct Yeniden {
    const char* girdi;
    const char* beklenen;
};

void tabloyuDene(int tur, std::initializer_list<Yeniden> durumlar)
{
    for (const Yeniden& d : durumlar) {
        const QString girdi = QString::fromUtf8(d.girdi);
        const QString sonuc = TFonkDB::MSSQLSorgu(girdi, tur);
        EXPECT_EQ(sonuc, QString::fromUtf8(d.beklenen)) << "kind " << tur << ": " << d.girdi;
        // Rewriting an already rewritten text changes nothing more.
        EXPECT_EQ(TFonkDB::MSSQLSorgu(sonuc, tur), sonuc) << "kind " << tur << " twice: " << d.girdi;
    }
}

}  // namespace

TEST(DialectRewrite, SqlServer)
{
    tabloyuDene(VT_MSSQL, {
        {"Select Top 1 * From T Where Silindi=True and Ad=\"ABC\"",
         "Select Top 1 * From T Where Silindi=1 and Ad='ABC'"},
        {"Where Silindi<>True and Aktif=False", "Where Silindi<>1 and Aktif=0"},
        {"DateAdd(\"d\",1,Tarih)", "DateAdd(day,1,Tarih)"},
        {"DATEPART(\"m\",Tarih)=3 and DATEPART(\"yyyy\",Tarih)=2021",
         "DATEPART(month,Tarih)=3 and DATEPART(year,Tarih)=2021"},
        // Only these spellings: other intervals just lose their double quotes.
        {"DateAdd(\"m\",1,Tarih)", "DateAdd('m',1,Tarih)"},
        {"DATEPART(\"d\",Tarih)", "DATEPART('d',Tarih)"},
        // Case-sensitive: "TRUE" and "true" stay.
        {"A=TRUE or B=true", "A=TRUE or B=true"},
        {"CASE WHEN A>0 THEN A ELSE 0 END", "CASE WHEN A>0 THEN A ELSE 0 END"},
        {"GETDATE()", "GETDATE()"},
        // Plain text: identifiers and literals that hold the words change too.
        {"Select IsTrueX From T Where Ad=\"False Start\"", "Select Is1X From T Where Ad='0 Start'"},
        {"", ""},
    });
}

TEST(DialectRewrite, MySql)
{
    tabloyuDene(VT_MYSQL, {
        // "Top n" stays for the engine's LIMIT step (Connection::nativeSql).
        {"Select Top 1 * From T Where Silindi=True and Ad=\"ABC\"",
         "Select Top 1 * From T Where Silindi=1 and Ad='ABC'"},
        {"Select top 1 Ad From T", "Select top 1 Ad From T"},
        {"Select Top 10 * From T", "Select Top 10 * From T"},
        {"Where Silindi<>True and Aktif=False", "Where Silindi<>1 and Aktif=0"},
        // Date functions stay: the MySQL schema build creates DateAdd and DATEPART.
        {"DateAdd(\"d\",1,Tarih)", "DateAdd('d',1,Tarih)"},
        {"DATEPART(\"m\",Tarih)", "DATEPART('m',Tarih)"},
        {"GETDATE()", "GETDATE()"},
        {"CASE WHEN A>0 THEN A ELSE 0 END", "CASE WHEN A>0 THEN A ELSE 0 END"},
        {"Ad=\"O'Brien\"", "Ad='O'Brien'"},  // why user text is bound, never written in
        {"Select IsTrueX From T", "Select Is1X From T"},
    });
}

TEST(DialectRewrite, Access)
{
    tabloyuDene(VT_ACCESS, {
        {"Select Top 1 * From T Where Silindi=True and Ad=\"ABC\"",
         "Select Top 1 * From T Where Silindi=True and Ad=\"ABC\""},
        {"DateAdd(\"d\",1,Tarih)", "DateAdd(\"d\",1,Tarih)"},
        {"Select GETDATE() as Simdi", "Select NOW() as Simdi"},
        {"Select CASE WHEN Borc>0 THEN Borc ELSE 0 END as B",
         "Select IIF (Borc>0 , Borc , 0.0) as B"},
        {"Select CASE WHEN Borc>0 THEN Borc ELSE 10 END as B",
         "Select IIF (Borc>0 , Borc , 10.0) as B"},
        // Another value before END is not closed by the rewrite.
        {"Select CASE WHEN Borc>0 THEN Borc ELSE Alacak END as B",
         "Select IIF (Borc>0 , Borc , Alacak END as B"},
        {"Where A='or' and B='OR' and C='Or'", "Where A= and B= and C='Or'"},
        {"Select * From T", "Select * From T"},
        {"", ""},
    });
}

TEST(DialectRewrite, ActiveKindDecides)
{
    TFonkDB f;
    const QString sql = QStringLiteral("Select Top 1 * From T Where Silindi=False and Ad=\"x\"");
    for (int tur : {VT_ACCESS, VT_MSSQL, VT_MYSQL}) {
        Oturum().VeriTabaniTuru = tur;
        EXPECT_EQ(f.MSSQLSorgu(sql), TFonkDB::MSSQLSorgu(sql, tur));
        // SQLtoMsSQL rewrites a dataset's text in place without opening it.
        vn::db::Dataset ado;
        ado.setSql(sql);
        f.SQLtoMsSQL(ado);
        EXPECT_EQ(ado.sql(), TFonkDB::MSSQLSorgu(sql, tur));
        EXPECT_FALSE(ado.isOpen());
    }
    Oturum().VeriTabaniTuru = VT_ACCESS;
}

TEST(DialectLiterals, DatesPerKind)
{
    const QDate gun(2021, 3, 14);
    const QDateTime an(gun, QTime(9, 5, 7));
    const QDateTime aksam(gun, QTime(23, 59, 0));
    struct Durum {
        int tur;
        const char* tarih;
        const char* tarihSaat;
        const char* aksamSaat;
    };
    const Durum durumlar[] = {
        {VT_ACCESS, "#2021-03-14#", "#2021-03-14 09:05:07#", "#2021-03-14 23:59:00#"},
        {VT_MSSQL, "'2021-03-14'", "'2021-03-14 09:05:07'", "'2021-03-14 23:59:00'"},
        {VT_MYSQL, "'2021-03-14'", "'2021-03-14 09:05:07'", "'2021-03-14 23:59:00'"},
    };
    // A Turkish default locale must not change the separators.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    TFonkDB f;
    for (const Durum& d : durumlar) {
        Oturum().VeriTabaniTuru = d.tur;
        EXPECT_EQ(f.MsSQLTarih(gun), QString::fromLatin1(d.tarih));
        EXPECT_EQ(f.MsSQLTarih(an), QString::fromLatin1(d.tarih));  // the time part is dropped
        EXPECT_EQ(f.MsSQLTarihSaat(an), QString::fromLatin1(d.tarihSaat));
        EXPECT_EQ(f.MsSQLTarihSaat(aksam), QString::fromLatin1(d.aksamSaat));
    }
    Oturum().VeriTabaniTuru = VT_ACCESS;
    QLocale::setDefault(QLocale::c());
}

TEST(DialectLiterals, SQLSayiIgnoresTheTurkishLocale)
{
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    struct Durum {
        double sayi;
        const char* metin;
    };
    const Durum durumlar[] = {
        {0.5, "0.5"},
        {1234.5, "1234.5"},
        {-0.25, "-0.25"},
        {0, "0"},
        {100, "100"},
        {1234567.891, "1234567.891"},
        {0.1 + 0.2, "0.3"},            // 15 significant digits
        {1.0 / 3.0, "0.333333333333333"},
        {18.0, "18"},
        {999999999999999.0, "999999999999999"},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(SQLSayi(d.sayi), QString::fromLatin1(d.metin)) << d.metin;
    // Large and tiny numbers come out in exponent form, which SQL reads.
    EXPECT_FALSE(SQLSayi(1e20).contains(u','));
    EXPECT_EQ(SQLSayi(1e20).toDouble(), 1e20);
    EXPECT_EQ(SQLSayi(1e-7).toDouble(), 1e-7);
    QLocale::setDefault(QLocale::c());
}

TEST(DialectBalance, FragmentPerKind)
{
    const QString w = QStringLiteral(
        "WHERE Kx_3_7_CariHareket.CariID=Kx_3_7_ChKart.CariID and Silindi<>True and HareketTurKodu<>3 and "
        "(HareketTurKodu < 100) ");
    // The balance to the cent, so that a settled account left with -1e-13 is 0.
    EXPECT_EQ(TFonkDB::SQLBakiyeKalanSorgu(QStringLiteral("Kx_3_7_"), VT_ACCESS),
              QStringLiteral(" (select IIF( sum(Borc-Alacak) IS NOT NULL , (IIF(sum(Borc-Alacak)<0, -1, "
                             "1)*Int(Abs(sum(Borc-Alacak))*100+0.5)/100.0) , 0 ) from Kx_3_7_CariHareket ") +
                  w + QStringLiteral(") "));
    const QString msSql = QStringLiteral(
        " (select CASE WHEN sum(Borc-Alacak) IS NOT NULL THEN (CASE WHEN sum(Borc-Alacak)<0 THEN -1 ELSE 1 "
        "END*FLOOR(ABS(sum(Borc-Alacak))*100+0.5)/100) ELSE 0 END  from Kx_3_7_CariHareket ") + w + QStringLiteral(") ");
    EXPECT_EQ(TFonkDB::SQLBakiyeKalanSorgu(QStringLiteral("Kx_3_7_"), VT_MSSQL), msSql);
    // MySQL: never empty, so callers' conditions stay valid SQL.
    EXPECT_EQ(TFonkDB::SQLBakiyeKalanSorgu(QStringLiteral("Kx_3_7_"), VT_MYSQL), msSql);
    // The Access fragment survives the Access rewrite unchanged.
    const QString acc = TFonkDB::SQLBakiyeKalanSorgu(QStringLiteral("Kx_3_7_"), VT_ACCESS);
    EXPECT_EQ(TFonkDB::MSSQLSorgu(acc, VT_ACCESS), acc);
}

TEST(DialectMisc, GuvenlikSuzRemovesQuotes)
{
    struct Durum {
        const char* metin;
        const char* ek;
        const char* beklenen;
    };
    const Durum durumlar[] = {
        {"O'Brien \"x\"", "", "OBrien x"},
        {"'' or ''='", "", " or ="},
        {"İĞÜŞÖÇ ığüşöç", "", "İĞÜŞÖÇ ığüşöç"},
        {"a;b--c", ";-", "abc"},
        {"", "", ""},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(TFonkDB::GuvenlikSuz(QString::fromUtf8(d.metin), QString::fromUtf8(d.ek)),
                  QString::fromUtf8(d.beklenen))
            << d.metin;
}

// The rewrite is plain text replacement: the guard finds where it would
// change a name, a number or a literal instead of translating the dialect.
TEST(DialectRewrite, HazardsAreFoundWhereARuleFiresInsideANameOrLiteral)
{
    const struct {
        int tur;
        const char* metin;
        const char* tehlike;  // part of the first finding, nullptr: none
    } durumlar[] = {
        {VT_MSSQL, "Select IsTrueX From T", "inside an identifier"},
        {VT_MYSQL, "Where FalseStart=1", "inside an identifier"},
        {VT_MSSQL, "Where Ad=\"False Start\"", "inside a literal"},
        {VT_MSSQL, "Where Ad='say \"hi\"'", "a double quote inside a literal"},
        {VT_ACCESS, "Where Kod='or' and A=1", "removes a literal"},
        {VT_ACCESS, "CASE WHEN A>0 THEN 1 ELSE 10 END", "inside an identifier or a number"},
        {VT_ACCESS, "Where Not=' ELSE '", "inside a literal"},
        // What the rules are for.
        {VT_MSSQL, "Select Top 1 * From T Where Silindi=True and Ad=\"ABC\" and Aktif=False", nullptr},
        {VT_MSSQL, "DateAdd(\"d\",1,Tarih) and DATEPART(\"yyyy\",Tarih)=2021", nullptr},
        {VT_MYSQL, "Where (Silindi=True) and Ad=\"O'Neil\"", nullptr},
        {VT_ACCESS, "CASE WHEN A>0 THEN A ELSE 0 END, GETDATE()", nullptr},
        {VT_ACCESS, "Where Ad=\"True\"", nullptr},  // no rule of the local engine touches it
        {VT_ACCESS, "", nullptr},
    };
    for (const auto& d : durumlar) {
        const QStringList t = TFonkDB::KuralTehlikeleri(QString::fromUtf8(d.metin), d.tur);
        if (d.tehlike) {
            ASSERT_FALSE(t.isEmpty()) << d.tur << ": " << d.metin;
            EXPECT_TRUE(t.first().contains(QLatin1String(d.tehlike))) << t.first().toStdString();
        } else {
            EXPECT_TRUE(t.isEmpty()) << d.tur << ": " << d.metin << "\n" << t.join(u'\n').toStdString();
        }
    }
}
