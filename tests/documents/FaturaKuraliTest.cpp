// The invoice's rules on both engines: the header's posting, the sales number
// check, the line's posting, "Ara Toplam", the VAT and discount lists, the
// write-back with its rollback, the deletion of a line and the release of
// dispatch notes.
#include "documents/FaturaKurali.h"

#include "core/AktifOturum.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "core/Globals.h"
#include "core/Numaralama.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include "support/CoreSchemaFixture.h"

#include <QLocale>

#include <cmath>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Table prefix for the query builders that take a bare prefix instead of a context, as the VAT
// list and the write-back do. It must agree with the prefix in kHareket and in the table names
// spelled out in the cases below, or the builders would read other tables than the rows were put
// in.
const QString kFtrOnEk = QStringLiteral("Kx_1_1_");
// Invoice headers, invoice lines and dispatch notes share this one table and are told apart by
// HareketTurKodu: 2 for a header, 3 for a line, 300 for a dispatch note. A line points to its
// header through FaturaID, which holds the header's CariHareketID.
const QString kHareket = QStringLiteral("Kx_1_1_CariHareket");

// Turkish number forms for the cases that read or write quantities.
class TurkceYerel {
public:
    // The member is initialised before the body runs, so eski holds the default that was in force
    // before the switch to Turkish.
    TurkceYerel() : eski(QLocale()) { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    // The default locale belongs to the whole process. Putting it back here also covers a case
    // that leaves early on a failed ASSERT, so the next case does not inherit Turkish number
    // forms.
    ~TurkceYerel() { QLocale::setDefault(eski); }

private:
    QLocale eski;
};

// Adds to the schema fixture an active company, period and user, an ordinary account and a cashier
// account. The helpers below insert rows directly, without the posting rules, so a case decides
// exactly what is stored before the rule under test runs.
class FaturaKuraliTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function. Without
        // this test the inserts below would still run against a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        EXPECT_TRUE(AktifOturum->fnkBulAktifSirketDonem(1, 1));
        // The user's id is taken from the last insert on the connection, so no other row may be
        // inserted between the INSERT above and this line. That is also why the accounts are added
        // afterwards.
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(db().lastInsertId().toInt()));
        cari = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("ÇAĞLA TİCARET")}});
        // PerakendeCari is what sets this account apart from cari. The sales number check passes
        // over receipts booked on such an account.
        kasiyer = ekleSatir(QStringLiteral("Kx_1_1_ChKart"),
                       {{QStringLiteral("Unvan"), QStringLiteral("KASİYER")}, {QStringLiteral("PerakendeCari"), true}});
    }

    // Inserts an invoice line as given and returns its id. The link and the kind overwrite
    // whatever the caller passed. No amounts are worked out: a line given Miktar and BFiyat alone
    // has no computed Tutar until FaturaSatirIsle is run on it.
    int satir(int faturaID, QVariantMap alanlar)
    {
        alanlar.insert(QStringLiteral("FaturaID"), faturaID);
        alanlar.insert(QStringLiteral("HareketTurKodu"), 3);
        return ekleSatir(kHareket, alanlar);
    }
    int baslik(QVariantMap alanlar)
    {
        // The caller's kind wins and 2 is only the fallback, so the same helper also makes
        // dispatch notes when it is given 300. FaturaTurID falls back to 0 in the same way.
        alanlar.insert(QStringLiteral("HareketTurKodu"), alanlar.value(QStringLiteral("HareketTurKodu"), 2));
        alanlar.insert(QStringLiteral("FaturaTurID"), alanlar.value(QStringLiteral("FaturaTurID"), 0));
        return ekleSatir(kHareket, alanlar);
    }
    // Reads a row straight from the table, past any dataset, with deleted rows included because
    // Silindi is not filtered. A missing row gives an empty map whose values read as 0, false or
    // an empty text, so an expectation of 0 alone does not prove that the row exists.
    QVariantMap oku(int id)
    {
        QVariantMap m;
        QSqlQuery q = db().query(QStringLiteral("Select * from ") + kHareket + QStringLiteral(" Where CariHareketID=?"),
                                 {id});
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                m.insert(q.record().fieldName(i), q.value(i));
        return m;
    }
    // Opens a dataset on one row (0: none, ready for a new one).
    void ac(vn::db::Dataset& ds, int id)
    {
        // With id 0 no row matches, yet the open dataset still knows the columns, which is what
        // append() needs. A failed ASSERT here only leaves this helper; the calling case goes on.
        ds.setSql(QStringLiteral("Select * from ") + kHareket + QStringLiteral(" Where CariHareketID=%1").arg(id));
        ASSERT_TRUE(FonkDB->fnkAdoAktif(ds)) << ds.lastError().toStdString();
    }
    // Gathers what the write-back needs: the header as stored now, plus totals read afresh from
    // its lines. EXPECT is used because the ASSERT macros can't stand in a function that returns a
    // value. The amount in words is set to a fixed text so that a case can recognise it in the
    // header.
    TFaturaGeriYazim geriYazim(int faturaID)
    {
        vn::db::Dataset b;
        ac(b, faturaID);
        const TDegerSonuc<TFaturaToplami> t = FaturaToplamiOku(baglam(), faturaID);
        EXPECT_TRUE(t);
        TFaturaGeriYazim v = TFaturaGeriYazim::Oku(b, t.deger);
        v.TutarYaziIle = QStringLiteral("yazıyla");
        return v;
    }
    // Database kind of the active session, which selects the form of the write-back statements.
    int tur() const { return Oturum().VeriTabaniTuru; }

    int cari = 0, kasiyer = 0;
};

// Each case makes a header the way an entry is made: append, defaults, typed fields, the rule,
// then post. The row is read back from the table, so what was stored is checked and not what the
// dataset still holds.
TEST_P(FaturaKuraliTest, HeaderPostingNumbersAndDescribes)
{
    struct Durum {
        const char* ad;
        int islem;
        const char* yazilanNo;  // "" : left empty
        const char* seri;
        const char* islemTuru;
    };
    const Durum durumlar[] = {
        {"sale, number drawn", 0, "", "SatisFaturaNo", "SATIŞ FATURASI"},
        {"purchase, number drawn", 1, "", "AlisFaturaNo", "ALIŞ FATURASI"},
        {"typed number kept, counter untouched", 0, "F-ÖZEL/7", "SatisFaturaNo", "SATIŞ FATURASI"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const QString seri = QString::fromLatin1(d.seri);
        // With false the next number is only looked at and the series does not move, so it can be
        // asked for before and after the header is made. It must be read before FaturaBaslikIsle,
        // which may draw that very number.
        const QString sonraki = TNumaralama::KodVer(baglam(), seri, false).deger;
        vn::db::Dataset ds;
        ac(ds, 0);
        ds.append();
        // The defaults come first, so the fields set afterwards stand. Warehouse 4 and the date
        // given here are not touched again and must reach the stored row.
        FaturaBaslikYeni(ds, 4, QDate(2024, 5, 6));
        ds.field(QStringLiteral("IslemKodu")).setValue(d.islem);
        ds.field(QStringLiteral("CariID")).setValue(cari);
        ds.field(QStringLiteral("EvrakNo")).setValue(QString::fromUtf8(d.yazilanNo));
        ASSERT_TRUE(FaturaBaslikIsle(baglam(), ds));
        ASSERT_TRUE(ds.post()) << ds.lastError().toStdString();
        const QVariantMap m = oku(ds.field(QStringLiteral("CariHareketID")).asInteger());
        // The first character tells the cases apart: an empty text means the number looked at
        // earlier must have been drawn, while F-ÖZEL/7 must come back as typed. The description is
        // then built from that same number.
        const QString no = *d.yazilanNo ? QString::fromUtf8(d.yazilanNo) : sonraki;
        EXPECT_EQ(m.value(QStringLiteral("EvrakNo")).toString(), no);
        EXPECT_EQ(m.value(QStringLiteral("Aciklama")).toString(), no + QStringLiteral(" nolu ") + QString::fromUtf8(d.islemTuru));
        EXPECT_EQ(m.value(QStringLiteral("IslemTuru")).toString(), QString::fromUtf8(d.islemTuru));
        EXPECT_EQ(m.value(QStringLiteral("HareketTurKodu")).toInt(), 2);
        EXPECT_EQ(m.value(QStringLiteral("HareketTurAdi")).toString(), QStringLiteral("FATURA"));
        EXPECT_EQ(m.value(QStringLiteral("OdemeSekli")).toString(), QStringLiteral("AÇIK HESAP"));
        EXPECT_EQ(m.value(QStringLiteral("DepoID")).toInt(), 4);
        EXPECT_EQ(m.value(QStringLiteral("Tarih")).toDate(), QDate(2024, 5, 6));
        // A typed number leaves the series where it was; a drawn one moves it on.
        EXPECT_EQ(TNumaralama::KodVer(baglam(), seri, false).deger == sonraki, *d.yazilanNo != 0);
    }
}

// kendisi is a live sales invoice that carries the number, and its id is handed to the check so
// that it does not find itself. Each case puts at most one more row beside it.
TEST_P(FaturaKuraliTest, SalesNumberCheckFindsOnlyOtherLiveSalesInvoices)
{
    const QString no = QStringLiteral("S-001");
    const int kendisi = baslik({{QStringLiteral("EvrakNo"), no}, {QStringLiteral("CariID"), cari}});
    struct Durum {
        const char* ad;
        // These values are laid over a live sales invoice with the same number, so a case names
        // only what makes its row different. The -1 under CariID is a placeholder: the loop puts
        // the cashier account there whatever the value.
        QVariantMap satir;  // another row with the number; empty: none
        int islemKodu;      // of the checked invoice
        const char* no;
        bool bulunur;
    };
    const auto k = [](const char* a) { return QString::fromLatin1(a); };
    const Durum durumlar[] = {
        {"the invoice itself only", {}, 0, "S-001", false},
        {"deleted invoice", {{k("Silindi"), true}}, 0, "S-001", false},
        {"purchase invoice", {{k("IslemKodu"), 1}}, 0, "S-001", false},
        {"income/expense document", {{k("FaturaTurID"), 1}}, 0, "S-001", false},
        {"receipt of a cashier account", {{k("CariID"), -1}}, 0, "S-001", false},
        {"dispatch note", {{k("HareketTurKodu"), 300}}, 0, "S-001", false},
        {"another sales invoice", {{k("IslemKodu"), 0}}, 0, "S-001", true},
        {"another sales invoice, purchase never checked", {{k("IslemKodu"), 0}}, 1, "S-001", false},
        {"empty number", {{k("IslemKodu"), 0}, {k("EvrakNo"), QString()}}, 0, "", false},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        int diger = 0;
        if (!d.satir.isEmpty()) {
            // Starting from a row that would be found, a case changes one property and shows that
            // this property alone keeps the row out. Kind 2 and FaturaTurID 0 are filled in by
            // baslik().
            QVariantMap m{{k("EvrakNo"), no}, {k("CariID"), cari}, {k("IslemKodu"), 0}};
            for (auto it = d.satir.begin(); it != d.satir.end(); ++it)
                m.insert(it.key(), it.key() == k("CariID") ? QVariant(kasiyer) : it.value());
            diger = baslik(m);
        }
        const TDegerSonuc<int> bulunan = FaturaEvrakNoBul(baglam(), QString::fromLatin1(d.no), kendisi, d.islemKodu);
        ASSERT_TRUE(bulunan) << bulunan.mesaj.toStdString();
        // The result is the id of the other invoice, and 0 means the number is free. In the last
        // case a live sales invoice with an empty number does exist, and the answer must still be
        // 0.
        EXPECT_EQ(bulunan.deger, d.bulunur ? diger : 0);
        if (diger) {
            // The row is really removed, not flagged, so that the next case is judged by its own
            // row and kendisi alone.
            ASSERT_TRUE(db().exec(QStringLiteral("Delete From ") + kHareket + QStringLiteral(" Where CariHareketID=?"),
                                  {diger}));
        }
    }
    // The number is bound: a quote in it is a plain character.
    EXPECT_EQ(FaturaEvrakNoBul(baglam(), QStringLiteral("x' or '1'='1"), 0, 0).deger, 0);
    // A check that could not run is told, not taken for a free number.
    TBaglam yok = baglam();
    // The prefix is changed on a copy of the context. It leads to tables that don't exist, so the
    // query fails, and the result must carry both the error kind and the statement that failed.
    yok.onEk = QStringLiteral("Kx_9_9_");
    const TDegerSonuc<int> bozuk = FaturaEvrakNoBul(yok, no, 0, 0);
    EXPECT_FALSE(bozuk);
    EXPECT_EQ(bozuk.tur, TSonuc::VeriHatasi);
    EXPECT_TRUE(bozuk.sql.contains(QStringLiteral("Kx_9_9_CariHareket")));
}

// A sale debits the account and takes goods out of stock; a purchase credits it and brings them
// in. The amount is the same on the account side and on the stock side: 2,5 units at 10 with 18%
// VAT on top give 25 + 4,5 = 29,5, in Borc and in CikanStokTutar.
TEST_P(FaturaKuraliTest, LinePostingByDirection)
{
    // Must stay alive for the whole case: the automatic description writes the quantity in the
    // default locale, and "Vida 2,5-Adet" needs the decimal comma.
    TurkceYerel yerel;
    struct Durum {
        const char* ad;
        int islem;
        double miktar, fiyat, kdv;
        bool oto;
        double borc, alacak, giren, cikan, girenTutar, cikanTutar;
        const char* islemTuru;
        const char* aciklama;
    };
    const Durum durumlar[] = {
        {"sale 2 x 50", 0, 2, 50, 0, false, 100, 0, 0, 2, 0, 100, "SATIŞ Fat. (borç)", "yazılan"},
        {"purchase 2 x 50", 1, 2, 50, 0, false, 0, 100, 2, 0, 100, 0, "ALIŞ Fat. (alacak)", "yazılan"},
        {"sale 2,5 units, automatic description", 0, 2.5, 10, 18, true, 29.5, 0, 0, 2.5, 0, 29.5,
         "SATIŞ Fat. (borç)", "SATIŞ Fat.- Vida 2,5-Adet"},
        {"purchase, automatic description", 1, 3, 10, 0, true, 0, 30, 3, 0, 30, 0, "ALIŞ Fat. (alacak)",
         "ALIŞ Fat.- Vida 3-Adet"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The two rates are on the header only to show that a new line takes them over.
        // autoAciklama decides whether the typed description of the line is kept or replaced.
        const int fatura = baslik({{QStringLiteral("IslemKodu"), d.islem}, {QStringLiteral("CariID"), cari},
                                   {QStringLiteral("autoAciklama"), d.oto},
                                   {QStringLiteral("Tarih"), QDateTime(QDate(2024, 5, 6), QTime(0, 0))},
                                   {QStringLiteral("TevkifatPayOran"), 5}, {QStringLiteral("KesintiOran2"), 3}});
        vn::db::Dataset b, s;
        ac(b, fatura);
        ac(s, 0);
        s.append();
        fonkStok->fnkStokHarOnNew(s);
        FaturaSatirYeni(s, b);
        // The header's rates are copied when the line is made.
        EXPECT_EQ(s.field(QStringLiteral("TevkifatPayOran")).asFloat(), 5);
        EXPECT_EQ(s.field(QStringLiteral("KesintiOran2")).asFloat(), 3);
        // The expected amounts come from quantity, price and VAT alone. The copied rates are
        // cleared before the rule runs so that they can't enter the result.
        s.field(QStringLiteral("TevkifatPayOran")).setValue(0);
        s.field(QStringLiteral("KesintiOran2")).setValue(0);
        const auto yaz = [&](const char* a, const QVariant& v) { s.field(QString::fromLatin1(a)).setValue(v); };
        yaz("StokAdi", QStringLiteral("Vida"));
        yaz("StokBirim", QStringLiteral("Adet"));
        yaz("Miktar", d.miktar);
        yaz("BFiyat", d.fiyat);
        yaz("KDVOran", d.kdv);
        yaz("KdvDahil", false);
        yaz("Aciklama", QStringLiteral("yazılan"));
        // Runs after the fields are filled and before the post, because it works out the amounts,
        // the direction and the texts from those fields and puts them into the same record.
        FaturaSatirIsle(s, b, false);
        ASSERT_TRUE(s.post()) << s.lastError().toStdString();
        const QVariantMap m = oku(s.field(QStringLiteral("CariHareketID")).asInteger());
        // One of borc and alacak is 0 in each case, so their sum is the line's total whichever way
        // it was posted. The same figure is expected in Tutar and NetTutar.
        const struct {
            const char* alan;
            double deger;
        } sayilar[] = {{"Borc", d.borc},           {"Alacak", d.alacak},        {"GirenStokMik", d.giren},
                       {"CikanStokMik", d.cikan},  {"GirenStokTutar", d.girenTutar}, {"CikanStokTutar", d.cikanTutar},
                       {"Tutar", d.borc + d.alacak}, {"NetTutar", d.borc + d.alacak}};
        for (const auto& x : sayilar)
            EXPECT_NEAR(m.value(QString::fromLatin1(x.alan)).toDouble(), x.deger, 1e-9) << x.alan;
        EXPECT_EQ(m.value(QStringLiteral("IslemTuru")).toString(), QString::fromUtf8(d.islemTuru));
        EXPECT_EQ(m.value(QStringLiteral("Aciklama")).toString(), QString::fromUtf8(d.aciklama));
        EXPECT_EQ(m.value(QStringLiteral("FaturaID")).toInt(), fatura);
        EXPECT_EQ(m.value(QStringLiteral("CariID")).toInt(), cari);
        EXPECT_EQ(m.value(QStringLiteral("HareketTurKodu")).toInt(), 3);
        EXPECT_EQ(m.value(QStringLiteral("HareketTurAdi")).toString(), QStringLiteral("FATURA-HAREKET"));
        EXPECT_EQ(m.value(QStringLiteral("Tarih")).toDate(), QDate(2024, 5, 6));
    }
}

// Which posts can change the sums and the VAT and discount lists: the window
// reopens them only after those.
TEST_P(FaturaKuraliTest, OnlyAmountOrRateChangesMoveTheSums)
{
    const int fatura = baslik({{QStringLiteral("IslemKodu"), 0}, {QStringLiteral("CariID"), cari}});
    // Inserted without amounts. The block below runs the rule and posts once, so that the stored
    // line already agrees with its own quantity, price and rate. Otherwise the first recalculation
    // would itself count as a change, and the cases expecting false would fail.
    const int id = satir(fatura, {{QStringLiteral("StokAdi"), QStringLiteral("Vida")}, {QStringLiteral("Miktar"), 2},
                                  {QStringLiteral("BFiyat"), 50}, {QStringLiteral("KDVOran"), 18}});
    vn::db::Dataset b;
    ac(b, fatura);
    {
        // A line posted once through the rule holds its amounts; a new one always counts.
        vn::db::Dataset s;
        ac(s, id);
        FaturaSatirIsle(s, b, false);
        ASSERT_TRUE(s.post());
        ac(s, 0);
        s.append();
        // Holds right after append, before a single field is set: a new line changes the sums by
        // being there.
        EXPECT_TRUE(FaturaSatirTutarDegisti(s));
    }
    const struct {
        const char* alan;
        QVariant deger;
        bool degisti;
    } durumlar[] = {
        {"Aciklama", QStringLiteral("yalnız açıklama"), false},
        {"SeriNoTXT", QStringLiteral("SN-1"), false},
        {"Miktar", 2, false},  // the same value typed again
        {"Miktar", 3, true},   // through the amounts
        {"BFiyat", 40, true},
        {"KDVOran", 8, true},
        {"IskOran2", 5, true},  // the discount list's groups
        {"KesintiOran1", 2, true},
    };
    // Each case opens the stored line again and cancels at the end, so the changes never add up:
    // "Miktar 2" is compared with the stored 2 and not with a value from an earlier case.
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.alan);
        vn::db::Dataset s;
        ac(s, id);
        s.edit();
        s.field(QLatin1String(d.alan)).setValue(d.deger);
        // The rule has to run before the question is asked, since a new quantity or price shows up
        // through the amounts it recalculates. A description or serial number text leaves those as
        // they were.
        FaturaSatirIsle(s, b, false);
        EXPECT_EQ(FaturaSatirTutarDegisti(s), d.degisti);
        s.cancel();
    }
}

// The VAT list has one row per rate and the discount list one per discount group. Of the five
// lines below only the first two may appear, in both lists.
TEST_P(FaturaKuraliTest, ListsLeaveOutVatZeroAndFirstDiscountZero)
{
    const int f = baslik({{QStringLiteral("CariID"), cari}});
    const auto k = [](const char* a) { return QString::fromLatin1(a); };
    satir(f, {{k("KDVOran"), 18}, {k("KDVTutar"), 18}, {k("TevkifatTutar"), 2}, {k("IskOran1"), 10},
              {k("IskontoTutar"), 5}});
    satir(f, {{k("KDVOran"), 18}, {k("KDVTutar"), 9}, {k("IskOran1"), 10}, {k("IskontoTutar"), 1}});
    // Left out of the VAT list by its rate of 0 and out of the discount list by its first rate of
    // 0, although its second rate is 10 and it carries a discount of 4.
    satir(f, {{k("KDVOran"), 0}, {k("IskOran1"), 0}, {k("IskOran2"), 10}, {k("IskontoTutar"), 4}});
    // This deleted line and the next one, which hangs on another invoice id, would each bring in a
    // second VAT row for rate 8 if the query let them through; the count of 1 below catches that.
    satir(f, {{k("KDVOran"), 8}, {k("KDVTutar"), 100}, {k("Silindi"), true}});
    satir(f + 1000, {{k("KDVOran"), 8}, {k("KDVTutar"), 100}});
    vn::db::Dataset kdv, isk;
    kdv.setQuery(KdvListeSorgusu(kFtrOnEk, f));
    isk.setQuery(IskontoListeSorgusu(kFtrOnEk, f));
    ASSERT_TRUE(FonkDB->fnkAdoAktif(kdv));
    ASSERT_TRUE(FonkDB->fnkAdoAktif(isk));
    ASSERT_EQ(kdv.recordCount(), 1);
    EXPECT_EQ(kdv.field(QStringLiteral("KDVOran")).asFloat(), 18);
    // 18 + 9 from the two lines at 18%. The column after it adds the withheld 2 of the first line:
    // 27 + 2 = 29.
    EXPECT_EQ(kdv.field(QStringLiteral("KDVTutar")).asFloat(), 27);
    EXPECT_EQ(kdv.field(QStringLiteral("KDVTutar_TevkDahil")).asFloat(), 29);
    ASSERT_EQ(isk.recordCount(), 1);
    // Both lines fall into the group with a first rate of 10: 5 + 1 = 6. The 4 of the third line
    // is missing here because its first rate is 0.
    EXPECT_EQ(isk.field(QStringLiteral("IskontoTutar1")).asFloat(), 6);
}

// Data goes both ways: number, date, warehouse and account details from the header to its live
// lines, and the sums of those lines into the header. It is run for a sale and a purchase, which
// differ in the side the total is posted to.
TEST_P(FaturaKuraliTest, WriteBackCarriesHeaderIntoLiveLinesAndTotalsIntoHeader)
{
    const auto k = [](const char* a) { return QString::fromLatin1(a); };
    for (int islem : {0, 1}) {
        SCOPED_TRACE(islem);
        const QDateTime yeniTarih(QDate(2024, 6, 1), QTime(0, 0));
        // The header is stored without amounts, so the totals found later can only come from the
        // lines. The apostrophe in the name must reach the lines unchanged.
        const int f = baslik({{k("CariID"), cari}, {k("IslemKodu"), islem}, {k("EvrakNo"), QStringLiteral("YENİ-1")},
                              {k("Tarih"), yeniTarih}, {k("DepoID"), 3}, {k("ChUnvan"), QStringLiteral("O'NEİL")},
                              {k("FaturaVergiNo"), QStringLiteral("123")},
                              {k("FaturaVergiDairesi"), QStringLiteral("KADIKÖY")}});
        const QDateTime eski(QDate(2024, 1, 1), QTime(0, 0));
        const int a = satir(f, {{k("Tutar"), 118}, {k("TutarKDVHaric"), 100}, {k("KDVTutar"), 18},
                                {k("TutarKDVDahil"), 118}, {k("EvrakNo"), QStringLiteral("ESKİ")}, {k("Tarih"), eski}});
        const int b = satir(f, {{k("Tutar"), 59}, {k("TutarKDVHaric"), 50}, {k("KDVTutar"), 9},
                                {k("TutarKDVDahil"), 59}, {k("IskontoTutar"), 2.5}});
        // Its amount of 1000 would be plain to see in the totals, and its old number and date show
        // whether the write-back touched a deleted line.
        const int silinen = satir(f, {{k("Tutar"), 1000}, {k("Silindi"), true}, {k("EvrakNo"), QStringLiteral("ESKİ")},
                                      {k("Tarih"), eski}});
        for (int kez = 0; kez < 2; ++kez) {  // twice changes nothing
            // geriYazim() reads header and lines again on each pass. The totals replace the stored
            // ones and are not added to them, so the second pass gives 177 again and not 354.
            const TSonuc yazildi = FaturaGeriYaz(baglam(), geriYazim(f));
            ASSERT_TRUE(yazildi) << yazildi.mesaj.toStdString();
            const QVariantMap h = oku(f);
            // 118 + 59 = 177 from the two live lines. In the same way the net amounts give 100 +
            // 50 = 150 and the VAT 18 + 9 = 27.
            EXPECT_EQ(h.value(k("Tutar")).toDouble(), 177);
            EXPECT_EQ(h.value(k("NetTutar")).toDouble(), 177);
            EXPECT_EQ(h.value(k("Borc")).toDouble(), islem == 0 ? 177 : 0);
            EXPECT_EQ(h.value(k("Alacak")).toDouble(), islem == 0 ? 0 : 177);
            EXPECT_EQ(h.value(k("TutarKDVHaric")).toDouble(), 150);
            EXPECT_EQ(h.value(k("KDVTutar")).toDouble(), 27);
            EXPECT_EQ(h.value(k("IskontoTutar")).toDouble(), 2.5);
            EXPECT_EQ(h.value(k("TutarYaziIle")).toString(), QStringLiteral("yazıyla"));
            for (int id : {a, b}) {
                const QVariantMap l = oku(id);
                EXPECT_EQ(l.value(k("EvrakNo")).toString(), QStringLiteral("YENİ-1"));
                EXPECT_EQ(l.value(k("Tarih")).toDate(), yeniTarih.date());
                EXPECT_EQ(l.value(k("ChUnvan")).toString(), QStringLiteral("O'NEİL"));
                EXPECT_EQ(l.value(k("FaturaVergiNo")).toString(), QStringLiteral("123"));
                EXPECT_EQ(l.value(k("FaturaVergiDairesi")).toString(), QStringLiteral("KADIKÖY"));
                EXPECT_EQ(l.value(k("DepoID")).toInt(), 3);
                // The header has kind 2, but that must not be copied along: a line that lost its 3
                // would no longer be counted as an invoice line.
                EXPECT_EQ(l.value(k("HareketTurKodu")).toInt(), 3);
            }
            const QVariantMap s = oku(silinen);
            EXPECT_EQ(s.value(k("EvrakNo")).toString(), QStringLiteral("ESKİ"));
            EXPECT_EQ(s.value(k("Tarih")).toDate(), eski.date());
        }
    }
    // Without an account or an id there is nothing to write.
    TFaturaGeriYazim v;
    v.CariHareketID = 5;
    // An id without an account gives no statements at all, and neither does an account without an
    // id below, so the caller gets an empty list and not an update that matches the wrong rows.
    EXPECT_TRUE(FaturaGeriYazimSorgulari(kFtrOnEk, tur(), v).isEmpty());
    v.CariHareketID = 0;
    v.CariID = cari;
    EXPECT_TRUE(FaturaGeriYazimSorgulari(kFtrOnEk, tur(), v).isEmpty());
}

// The write-back updates the lines first and the header second. With the header's update made to
// fail, both must end up as they were before the call.
TEST_P(FaturaKuraliTest, WriteBackFailureInSecondStatementChangesNothing)
{
    const auto k = [](const char* a) { return QString::fromLatin1(a); };
    // The stored 5 differs from the 118 the line adds up to, so a header that was updated after
    // all would show it.
    const int f = baslik({{k("CariID"), cari}, {k("EvrakNo"), QStringLiteral("YENİ")}, {k("Tutar"), 5}});
    const int a = satir(f, {{k("Tutar"), 118}, {k("EvrakNo"), QStringLiteral("ESKİ")}});
    // The header's update fails; the lines' update ran before it.
    const QString tetik = isLocal()
        ? QStringLiteral("CREATE TRIGGER ftr_bozuk BEFORE UPDATE ON ") + kHareket +
              QStringLiteral(" WHEN NEW.HareketTurKodu = 2 BEGIN SELECT RAISE(ABORT, 'bozuk'); END")
        : QStringLiteral("CREATE TRIGGER ftr_bozuk BEFORE UPDATE ON ") + kHareket +
              QStringLiteral(" FOR EACH ROW IF NEW.HareketTurKodu = 2 THEN SIGNAL SQLSTATE '45000' "
                             "SET MESSAGE_TEXT = 'bozuk'; END IF");
    ASSERT_TRUE(db().exec(tetik)) << db().lastError().toStdString();
    const TSonuc s = FaturaGeriYaz(baglam(), geriYazim(f));
    EXPECT_FALSE(s);
    EXPECT_EQ(s.tur, TSonuc::VeriHatasi);
    EXPECT_TRUE(s.mesaj.contains(QStringLiteral("bozuk"))) << s.mesaj.toStdString();
    EXPECT_TRUE(s.sql.contains(QStringLiteral("Update"), Qt::CaseInsensitive)) << s.sql.toStdString();
    EXPECT_EQ(oku(f).value(k("Tutar")).toDouble(), 5);
    // The error raised by the trigger undoes only the statement that failed. The lines had already
    // been given the new number, so the old one can be back only if both updates share a
    // transaction that was rolled back.
    EXPECT_EQ(oku(a).value(k("EvrakNo")).toString(), QStringLiteral("ESKİ"));
    // As long as the trigger exists, no header in this table can be updated.
    ASSERT_TRUE(db().exec(QStringLiteral("DROP TRIGGER ftr_bozuk")));
}

TEST_P(FaturaKuraliTest, LineDeleteAndDispatchNoteRelease)
{
    const auto k = [](const char* a) { return QString::fromLatin1(a); };
    // 130 is deliberately not the sum of the lines below, which is 30. After the deletion the
    // header must show 20, so the total has to be summed again; taking 10 off the stored figure
    // would leave 120.
    const int f = baslik({{k("CariID"), cari}, {k("Tutar"), 130}, {k("Borc"), 130}});
    const int a = satir(f, {{k("Tutar"), 10}});
    const int b = satir(f, {{k("Tutar"), 20}});
    ekleSatir(QStringLiteral("Kx_1_1_StokSeriNoHareket"), {{k("CariHareketID"), a}, {k("SeriNoTXT"), QStringLiteral("S1")}});
    ekleSatir(QStringLiteral("Kx_1_1_StokSeriNoHareket"), {{k("CariHareketID"), b}, {k("SeriNoTXT"), QStringLiteral("S2")}});
    // Hour, minute and second are single digits, which shows that the stored deletion time is
    // padded to 09:05:07.
    const QDateTime simdi(QDate(2024, 7, 8), QTime(9, 5, 7));
    ASSERT_TRUE(FaturaSatirSil(baglam(), a, simdi));
    const QVariantMap m = oku(a);
    EXPECT_TRUE(m.value(k("Silindi")).toBool());
    EXPECT_EQ(m.value(k("SilmeTarih")).toDate(), simdi.date());
    EXPECT_EQ(m.value(k("SilmeSaat")).toString(), QStringLiteral("09:05:07"));
    EXPECT_FALSE(oku(b).value(k("Silindi")).toBool());
    // The line itself stays in the table with its deletion mark, while its serial number row is
    // really removed. The one left must belong to the other line.
    EXPECT_EQ(db().scalar(QStringLiteral("Select Count(*) From Kx_1_1_StokSeriNoHareket")).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("Select SeriNoTXT From Kx_1_1_StokSeriNoHareket")).toString(),
              QStringLiteral("S2"));
    // The header's totals leave the deleted line out in the same step.
    EXPECT_EQ(oku(f).value(k("Tutar")).toDouble(), 20);
    EXPECT_EQ(oku(f).value(k("Borc")).toDouble(), 20);

    // Two notes on the invoice: both are released and their lines leave it.
    const int irs1 = baslik({{k("HareketTurKodu"), 300}, {k("Faturalandi"), true}, {k("BagliFaturaID"), f}});
    const int irs2 = baslik({{k("HareketTurKodu"), 300}, {k("Faturalandi"), true}, {k("BagliFaturaID"), f}});
    // Tied to another invoice id, so releasing the notes of this invoice must leave it invoiced.
    const int baskaIrs = baslik({{k("HareketTurKodu"), 300}, {k("Faturalandi"), true}, {k("BagliFaturaID"), f + 99}});
    // IrsBaslikID names the dispatch note the line came from. That is what separates it from a
    // typed line such as b, which has none and stays on the invoice.
    const int l1 = satir(f, {{k("IrsBaslikID"), irs1}, {k("Faturalandi"), true}, {k("BagliFaturaID"), f},
                             {k("Tutar"), 40}});
    const int l2 = satir(f, {{k("IrsBaslikID"), irs2}, {k("Faturalandi"), true}, {k("BagliFaturaID"), f},
                             {k("Tutar"), 60}});
    // The two lines were inserted directly, which leaves the header's total behind. It is set by
    // hand to the sum of the live lines, 20 + 40 + 60 = 120, so that the drop to 20 is the work of
    // the release.
    ASSERT_TRUE(db().exec(QStringLiteral("Update ") + kHareket + QStringLiteral(" Set Tutar=120 Where CariHareketID=?"),
                          {f}));
    ASSERT_TRUE(FaturaIrsaliyeCikar(baglam(), f));
    // The notes' lines left with their amounts: the typed line is what is left.
    EXPECT_EQ(oku(f).value(k("Tutar")).toDouble(), 20);
    // The notes and their lines alike lose the mark and the link, so they are no longer tied to
    // this invoice.
    for (int id : {irs1, irs2, l1, l2}) {
        EXPECT_FALSE(oku(id).value(k("Faturalandi")).toBool()) << id;
        EXPECT_EQ(oku(id).value(k("BagliFaturaID")).toInt(), 0) << id;
    }
    EXPECT_EQ(oku(l1).value(k("FaturaID")).toInt(), 0);
    EXPECT_EQ(oku(l2).value(k("FaturaID")).toInt(), 0);
    EXPECT_EQ(oku(b).value(k("FaturaID")).toInt(), f);  // a typed line stays
    EXPECT_TRUE(oku(baskaIrs).value(k("Faturalandi")).toBool());
}

// An invoice written in one go: the header with the totals of its lines, the
// lines through their posting rule with the header's copies; when its last
// line is refused nothing of it stays, the number drawn included.
TEST_P(FaturaKuraliTest, AnInvoiceWrittenInOneGoIsWholeOrNothing)
{
    const auto k = [](const char* a) { return QString::fromLatin1(a); };
    TFaturaVerisi v;
    // No EvrakNo is given, so the number must be drawn while writing. DepoID, ChUnvan, the account
    // and KesintiOran1 are looked for on the lines further down.
    v.Baslik = {{k("IslemKodu"), 0}, {k("CariID"), cari}, {k("DepoID"), 3}, {k("ChUnvan"), QStringLiteral("ÇAĞLA")},
                {k("Tarih"), QDateTime(QDate(2024, 3, 4), QTime(0, 0))}, {k("KesintiOran1"), 2.0}};
    for (int i = 0; i < 20; ++i)
        v.Satirlar << QVariantMap{{k("StokAdi"), QStringLiteral("Kalem %1").arg(i)}, {k("Miktar"), 1 + i % 3},
                                  {k("BFiyat"), 10.35 + i}, {k("KDVOran"), i % 2 ? 18.0 : 8.0},
                                  {k("IskOran1"), i % 4 ? 0.0 : 5.0}};
    // Row count and next number are noted before the failing attempt, so that both can be compared
    // with the state after it.
    const int satirSayisi = db().scalar(QStringLiteral("Select Count(*) From ") + kHareket).toInt();
    const QString sonraki = TNumaralama::KodVer(baglam(), QStringLiteral("SatisFaturaNo"), false).deger;

    // The last line is refused: the header and the lines before it go too.
    refuseInserts(kHareket, QStringLiteral("StokAdi"), QStringLiteral("'Kalem 19'"));
    const TDegerSonuc<int> red = FaturaTekSeferdeYaz(baglam(), v);
    EXPECT_FALSE(red);
    EXPECT_TRUE(red.mesaj.contains(QStringLiteral("satir reddedildi"))) << red.mesaj.toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("Select Count(*) From ") + kHareket).toInt(), satirSayisi);
    EXPECT_EQ(TNumaralama::KodVer(baglam(), QStringLiteral("SatisFaturaNo"), false).deger, sonraki);
    // No transaction may be left open on the connection after the refusal; later writes would
    // otherwise end up inside it.
    EXPECT_EQ(db().transactionDepth(), 0);

    // Only the refused name changes. The refusal is still in force, and the same header and the
    // other 19 lines go through unaltered.
    v.Satirlar.last().insert(k("StokAdi"), QStringLiteral("Son kalem"));
    const TDegerSonuc<int> id = FaturaTekSeferdeYaz(baglam(), v);
    ASSERT_TRUE(id) << id.mesaj.toStdString() << id.sql.toStdString();
    const QVariantMap h = oku(id.deger);
    // The number the failed attempt had drawn is given out again, so the series has no gap.
    EXPECT_EQ(h.value(k("EvrakNo")).toString(), sonraki);
    EXPECT_EQ(h.value(k("Aciklama")).toString(), sonraki + QStringLiteral(" nolu SATIŞ FATURASI"));
    EXPECT_EQ(h.value(k("HareketTurKodu")).toInt(), 2);
    EXPECT_FALSE(h.value(k("Silindi")).toBool());
    const auto topla = [&](const char* alan) {
        return db().scalar(QStringLiteral("Select Sum(") + QLatin1String(alan) + QStringLiteral(") From ") + kHareket +
                               QStringLiteral(" Where Silindi=0 and FaturaID=?"),
                           {id.deger})
            .toDouble();
    };
    // Amounts are compared as whole hundredths, so 29,35 becomes 2935. The sum of twenty doubles
    // may differ from the stored total in its last digits without being a different amount.
    const auto kurus = [](double x) { return std::llround(x * 100); };
    EXPECT_GT(topla("Tutar"), 0);
    EXPECT_EQ(kurus(h.value(k("Tutar")).toDouble()), kurus(topla("Tutar")));
    EXPECT_EQ(kurus(h.value(k("Borc")).toDouble()), kurus(topla("Tutar")));
    EXPECT_EQ(kurus(h.value(k("KDVTutar")).toDouble()), kurus(topla("KDVTutar")));
    EXPECT_EQ(kurus(h.value(k("IskontoTutar")).toDouble()), kurus(topla("IskontoTutar")));
    // The copies, the direction and the posting text are all conditions of one count. A line that
    // misses any one of them drops out, and the result falls below 20.
    EXPECT_EQ(db().scalar(QStringLiteral("Select Count(*) From ") + kHareket +
                              QStringLiteral(" Where Silindi=0 and HareketTurKodu=3 and FaturaID=? and EvrakNo=? and "
                                             "DepoID=3 and CariID=? and ChUnvan=? and IslemTuru=? and "
                                             "CikanStokMik>0 and KesintiOran1=2"),
                          {id.deger, sonraki, cari, QStringLiteral("ÇAĞLA"), QStringLiteral("SATIŞ Fat. (borç)")})
                  .toInt(),
              20);
    // A sales number in use is refused before anything is written.
    v.Baslik.insert(k("EvrakNo"), sonraki);
    // The header now carries the number the stored invoice has just received. The message must
    // name that number and matches the text word for word.
    const TDegerSonuc<int> ayni = FaturaTekSeferdeYaz(baglam(), v);
    EXPECT_FALSE(ayni);
    EXPECT_EQ(ayni.mesaj, sonraki + QStringLiteral(" nolu Fatura Zaten Mevcut"));
}

VN_DB_TEST_SUITE(FaturaKuraliTest);

// ------------------------------------------------------------ without a database

TEST(FaturaKurali, SqlServerWriteBackCallsTheCatalogProcedures)
{
    TFaturaGeriYazim v;
    v.CariHareketID = 7;
    v.CariID = 3;
    v.IslemKodu = 1;
    v.NetTutar = 177;
    // The quotes and the semicolon may turn up only in the bound value. Were the number written
    // into the statement, the comparison of its text below would fail.
    v.EvrakNo = QStringLiteral("x'; drop table y--");
    const QList<vn::db::Query> q = FaturaGeriYazimSorgulari(kFtrOnEk, VT_MSSQL, v);
    ASSERT_EQ(q.size(), 2);
    EXPECT_EQ(q[0].sql, QStringLiteral(
                            "EXEC Nvs_Kx_1_1_SP_FtHareketGuncelle @FaturaID=:FaturaID, @Tarih=:Tarih, "
                            "@EvrakNo=:EvrakNo, @CariID=:CariID, @HareketTurKodu=:HareketTurKodu, @DepoID=:DepoID, "
                            "@ChUnvan=:ChUnvan, @FaturaAdresi=:FaturaAdresi, @FaturaIli=:FaturaIli, "
                            "@FaturaIlce=:FaturaIlce, @FaturaVergiNo=:FaturaVergiNo, "
                            "@FaturaVergiDairesi=:FaturaVergiDairesi"));
    EXPECT_EQ(q[0].param(QStringLiteral("EvrakNo")).toString(), v.EvrakNo);
    EXPECT_EQ(q[1].sql, QStringLiteral(
                            "EXEC Nvs_Kx_1_1_SP_FtBaslikGuncelle @CariHareketID=:CariHareketID, @DepoID=:DepoID, "
                            "@Tutar=:Tutar, @Borc=:Borc, @Alacak=:Alacak, @TutarKDVHaric=:TutarKDVHaric, "
                            "@TutarKDVDahil=:TutarKDVDahil, @IskontoTutar=:IskontoTutar, @KDVTutar=:KDVTutar, "
                            "@TutarYaziIle=:TutarYaziIle"));
    // A purchase is credited.
    EXPECT_EQ(q[1].param(QStringLiteral("Alacak")).toDouble(), 177);
    EXPECT_EQ(q[1].param(QStringLiteral("Borc")).toDouble(), 0);
}

// A typed subtotal fills in whichever of price and quantity is still 0. With both set, 2 x 30
// stays as it is although the subtotal says 100; with both 0 there is nothing to work from and
// both stay 0.
TEST(FaturaKurali, SubtotalGivesPriceOrQuantity)
{
    struct Durum {
        const char* ad;
        double ara;
        bool dahil;
        double kdv, miktar, fiyat, beklenenMiktar, beklenenFiyat;
    };
    // In the first case the VAT is put on the subtotal before dividing: 118 x 1,18 = 139,24, over
    // 2 units gives 69,62. In the second the rate of 18 has no effect because VAT is not included:
    // 100 / 25 = 4 units.
    const Durum durumlar[] = {
        {"VAT included, price from quantity", 118, true, 18, 2, 0, 2, 118 * 1.18 / 2},
        {"no VAT, quantity from price", 100, false, 18, 0, 25, 4, 25},
        {"both set: nothing changes", 100, false, 0, 2, 30, 2, 30},
        {"both zero: nothing to divide by", 100, false, 0, 0, 0, 0, 0},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const TAraToplamSonuc s = AraToplamUygula(d.ara, d.dahil, d.kdv, d.miktar, d.fiyat);
        EXPECT_DOUBLE_EQ(s.Miktar, d.beklenenMiktar);
        EXPECT_DOUBLE_EQ(s.BFiyat, d.beklenenFiyat);
    }
}

// Blanks around a number are accepted, while a lone sign, an empty text and misplaced dots are
// not. 1e400 looks like a number but is beyond the range of a double, so it is refused too.
TEST(FaturaKurali, TypedAmountsAcceptOnlyNumbersOfTheLocale)
{
    // "12,5" is read as 12.5 only while the comma is the decimal sign of the default locale.
    TurkceYerel yerel;
    const struct {
        const char* metin;
        bool sayi;
        double deger;
    } durumlar[] = {{"118", true, 118}, {"12,5", true, 12.5}, {" 7 ", true, 7}, {"1.2.3", false, 0},
                    {"-", false, 0},    {"", false, 0},       {"abc", false, 0}, {"1e400", false, 0}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.metin);
        double x = -1;
        EXPECT_EQ(FaturaSayiOku(QString::fromLatin1(d.metin), &x), d.sayi);
        // The value is compared only for accepted texts; what x holds after a refusal is left
        // open.
        if (d.sayi) {
            EXPECT_DOUBLE_EQ(x, d.deger);
        }
    }
}

}  // namespace
