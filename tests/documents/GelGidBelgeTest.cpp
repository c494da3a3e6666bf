// An income or expense document worked on through its document on both
// engines, from its context alone: the header written at the account with
// the invoices' number series and no tax data, the line's side by direction
// with the header's discount, the write-back with its blank amount in words,
// the subtotal and discount-amount entries, the read-only right, and a
// write-back that fails half way.
#include "core/Baglam.h"
#include "documents/BelgeSatirKurali.h"
#include "documents/GelGidBelge.h"

#include "core/Numaralama.h"
#include "platform/db/Connection.h"

#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QDate>
#include <QDateTime>

namespace {

// Headers and lines share this one table: a header has HareketTurKodu 2, a line has 3 and names
// its header in FaturaID. Look-ups by CariHareketID and row counts below therefore cover both
// kinds.
const QString kGgHareket = QStringLiteral("Kx_1_1_CariHareket");

class GelGidBelgeTest : public vn::test::SchemaDbTest {
protected:
    // The user, two depots and one account are inserted before the context is built, because
    // baglam takes the new user's id and the documents read the rest from the tables.
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A skip or a fatal assertion in the base leaves only the base's SetUp, so control comes
        // back here. Without this check the inserts would run against a database that may not be
        // open.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        // Taken before the next inserts, because lastInsertId reports the latest one and would
        // otherwise give a depot's or the account's id.
        kullanici = db().lastInsertId().toInt();
        depo = ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("ANA DEPO")}});
        // A second depot gives the DepoID check its meaning: with one depot in the table any
        // choice would be the expected one.
        ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("İKİNCİ DEPO")}});
        // The tax number and office are filled on purpose. The header must take over the name and
        // address but leave its tax fields empty, and that would prove nothing if the card had no
        // tax data.
        cari = ekleSatir(QStringLiteral("Kx_1_1_ChKart"),
                         {{QStringLiteral("Unvan"), QStringLiteral("ÇAĞLA DANIŞMANLIK")},
                          {QStringLiteral("Adres1"), QStringLiteral("Gül Sk. 3")},
                          {QStringLiteral("Sehir1"), QStringLiteral("İZMİR")},
                          {QStringLiteral("Ilce1"), QStringLiteral("KONAK")},
                          {QStringLiteral("VergiNo"), QStringLiteral("987")},
                          {QStringLiteral("VergiDairesi"), QStringLiteral("KADIKÖY")}});
        oturumuKaldir();
        // The Ac and KodVer calls in this fixture's tests get this context as an argument.
        b0 = baglam(kullanici);
    }
    // Runs after each test of the fixture, so a dialog opened anywhere in a test fails it. The
    // dialogs' texts are joined into the message to show which one it was.
    void TearDown() override
    {
        // Nothing was shown: every outcome came back in a result.
        EXPECT_EQ(vn::test::dialogs().count(), 0) << vn::test::dialogs().texts().join(u'|').toStdString();
        SchemaDbTest::TearDown();
    }
    // Reads the stored row by SQL, so it shows what has reached the table and not what a dataset
    // still holds in edit. The column name is put into the statement as text and must be a plain
    // column name; the id is bound.
    QVariant deger(int id, const char* alan)
    {
        return db().scalar(QStringLiteral("Select ") + QString::fromLatin1(alan) + QStringLiteral(" From ") +
                               kGgHareket + QStringLiteral(" Where CariHareketID=?"),
                           {id});
    }
    // Counts without a filter, so rows flagged Silindi are included. An unchanged count therefore
    // means that no row was added, not that no row was altered.
    int satirSayisi() { return db().scalar(QStringLiteral("Select Count(*) From ") + kGgHareket).toInt(); }
    // The current line: a card's name and unit, quantity, price, VAT rate and flag.
    static void satirYaz(vn::db::Dataset& s, double miktar, double fiyat, double kdv, bool dahil)
    {
        // Fills the line in edit and does not save it; the caller posts it with SatirKaydet or
        // works on it as it stands. The discount rates are not touched, so a rate set for an
        // earlier case is still there after the next call.
        s.field(QStringLiteral("StokAdi")).setValue(QStringLiteral("Danışmanlık"));
        s.field(QStringLiteral("StokBirim")).setValue(QStringLiteral("Saat"));
        s.field(QStringLiteral("Miktar")).setValue(miktar);
        s.field(QStringLiteral("BFiyat")).setValue(fiyat);
        s.field(QStringLiteral("KDVOran")).setValue(kdv);
        s.field(QStringLiteral("KdvDahil")).setValue(dahil);
    }
    int kullanici = 0, depo = 0, cari = 0;
    TBaglam b0;
};

// For each direction the expected number is asked first, then a document is opened and given its
// account, and the header row is read back by SQL column by column. A second part does the same
// with a number typed by hand.
TEST_P(GelGidBelgeTest, HeaderIsWrittenAtTheAccountWithTheInvoicesSeries)
{
    // The stored expense text ends in a blank and the shown one does not, hence two columns. The
    // stored form, blank included, also closes the header's description, which is built as number,
    // " nolu " and this text.
    const struct {
        int islem;
        const char* seri;
        const char* islemTuru;  // as stored
        const char* baslik;     // as the title shows it
    } durumlar[] = {
        {0, "SatisFaturaNo", "Verilen Hizmet (Gelir)", "Verilen Hizmet (Gelir)"},
        {1, "AlisFaturaNo", "Alınan Hizmet (Gider) ", "Alınan Hizmet (Gider)"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.seri);
        // Called with false, the number is looked at and not used up: the document opened below
        // must receive this same number, as the EvrakNo check shows.
        const QString no = TNumaralama::KodVer(b0, QString::fromLatin1(d.seri), false).deger;
        TGelGidBelge b;
        ASSERT_EQ(b.Ac(b0, 0, 0, d.islem, BMYeni).deger, TBelge::TAcilis::Acik);
        // Opening alone writes nothing. The header row comes into being with CariAta, and from
        // then on BaslikID can be used in queries.
        EXPECT_FALSE(b.Yazildi());
        ASSERT_TRUE(b.CariAta(cari));
        const int id = b.BaslikID();
        ASSERT_GT(id, 0);
        EXPECT_EQ(deger(id, "EvrakNo").toString(), no);
        EXPECT_EQ(deger(id, "IslemTuru").toString(), QString::fromUtf8(d.islemTuru));
        EXPECT_EQ(deger(id, "Aciklama").toString(), no + QStringLiteral(" nolu ") + QString::fromUtf8(d.islemTuru));
        EXPECT_EQ(b.AdoFatura.field(QStringLiteral("HSBIslemTuru")).asString(), QString::fromUtf8(d.baslik));
        // Kind 2 together with FaturaTurID 1 marks an income or expense header; a trade invoice is
        // also kind 2 but has FaturaTurID 0. The lines of this document carry kind 3 and
        // FaturaTurID 2, so the two columns have to be read together.
        EXPECT_EQ(deger(id, "HareketTurKodu").toInt(), 2);
        EXPECT_EQ(deger(id, "HareketTurAdi").toString(), QStringLiteral("FATURA"));
        EXPECT_EQ(deger(id, "FaturaTurID").toInt(), 1);
        EXPECT_EQ(deger(id, "IslemKodu").toInt(), d.islem);
        EXPECT_EQ(deger(id, "OdemeKodu").toInt(), 0);
        EXPECT_EQ(deger(id, "OdemeSekli").toString(), QStringLiteral("AÇIK HESAP"));
        EXPECT_EQ(deger(id, "DepoID").toInt(), depo);
        // Just the day is compared, since the time of writing is not known here.
        EXPECT_EQ(deger(id, "Tarih").toDateTime().date(), QDate::currentDate());
        EXPECT_EQ(deger(id, "ChUnvan").toString(), QStringLiteral("ÇAĞLA DANIŞMANLIK"));
        EXPECT_EQ(deger(id, "FaturaAdresi").toString(), QStringLiteral("Gül Sk. 3"));
        EXPECT_EQ(deger(id, "FaturaIli").toString(), QStringLiteral("İZMİR"));
        EXPECT_EQ(deger(id, "FaturaIlce").toString(), QStringLiteral("KONAK"));
        // Name and address only: no tax data.
        EXPECT_TRUE(deger(id, "FaturaVergiNo").toString().isEmpty());
        EXPECT_TRUE(deger(id, "FaturaVergiDairesi").toString().isEmpty());
        // The lines open with one empty line of the document's kind.
        ASSERT_TRUE(b.ADOStokHareket.isOpen());
        EXPECT_EQ(b.ADOStokHareket.field(QStringLiteral("FaturaTurID")).asInteger(), 2);
        EXPECT_TRUE(b.Kapat());
    }
    {
        // A typed number stays and draws no number; closing before the account leaves no row.
        const int once = satirSayisi();
        // The next number of the series is noted before the typed documents are opened. If one of
        // them drew a number, the same question at the end would get a different answer.
        const QString sonraki = TNumaralama::KodVer(b0, QStringLiteral("SatisFaturaNo"), false).deger;
        TGelGidBelge b;
        ASSERT_EQ(b.Ac(b0, 0, 0, 0, BMYeni).deger, TBelge::TAcilis::Acik);
        b.AdoFatura.field(QStringLiteral("EvrakNo")).setValue(QStringLiteral("EL-7"));
        EXPECT_TRUE(b.Kapat());
        EXPECT_EQ(satirSayisi(), once);
        // The same object opens another document after Kapat. The number is typed again because
        // the first document was closed without an account and left nothing to go on with.
        ASSERT_EQ(b.Ac(b0, 0, 0, 0, BMYeni).deger, TBelge::TAcilis::Acik);
        b.AdoFatura.field(QStringLiteral("EvrakNo")).setValue(QStringLiteral("EL-7"));
        ASSERT_TRUE(b.CariAta(cari));
        EXPECT_EQ(deger(b.BaslikID(), "EvrakNo").toString(), QStringLiteral("EL-7"));
        EXPECT_EQ(TNumaralama::KodVer(b0, QStringLiteral("SatisFaturaNo"), false).deger, sonraki);
        EXPECT_TRUE(b.Kapat());
    }
}

// One document per direction goes through four stages that build on each other: a first line, a
// second line under a header discount, the write-back on closing, and a reopening in which both
// lines are deleted. The amounts of a stage are the basis of the next.
TEST_P(GelGidBelgeTest, LinePostsTheSideOfItsDirectionAndTheWriteBackTotals)
{
    // Income posts to Borc and to the outgoing stock columns, expense to Alacak and the incoming
    // ones; karsi is the side that must stay 0. The prefix in onEk ends in a blank because the
    // card's name follows it directly.
    const struct {
        int islem;
        const char* taraf;
        const char* karsi;
        const char* stokMik;
        const char* stokTutar;
        const char* islemTuru;
        const char* onEk;
    } durumlar[] = {
        {0, "Borc", "Alacak", "CikanStokMik", "CikanStokTutar", "GELİR Fat. (borç)", "GELİR Fat.- "},
        {1, "Alacak", "Borc", "GirenStokMik", "GirenStokTutar", "GİDER Fat. (alacak)", "GİDER Fat.- "},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.islemTuru);
        TGelGidBelge b;
        ASSERT_EQ(b.Ac(b0, 0, 0, d.islem, BMYeni).deger, TBelge::TAcilis::Acik);
        ASSERT_TRUE(b.CariAta(cari));
        const int id = b.BaslikID();
        vn::db::Dataset& s = b.ADOStokHareket;
        // The first empty line is already in edit once the account is set, so it can be filled
        // without SatirEkle. The second line needs that call.
        ASSERT_TRUE(s.isEditing());
        // 2 x 50 with 18 % included: net 100; a typed description is replaced.
        satirYaz(s, 2, 50, 18, true);
        // Saving builds the description anew from the prefix, the card's name, the quantity and
        // the unit: "GELİR Fat.- " and "Danışmanlık 2-Saat" for income. Whatever was typed is
        // lost.
        s.field(QStringLiteral("Aciklama")).setValue(QStringLiteral("kendi notum"));
        ASSERT_TRUE(b.SatirKaydet());
        const int satir = s.field(QStringLiteral("CariHareketID")).asInteger();
        EXPECT_NEAR(deger(satir, "Tutar").toDouble(), 100, 1e-9);
        EXPECT_NEAR(deger(satir, d.taraf).toDouble(), 100, 1e-9);
        // The unused side is compared exactly because 0 is written there and not calculated; the
        // calculated amounts get a tolerance.
        EXPECT_EQ(deger(satir, d.karsi).toDouble(), 0);
        EXPECT_EQ(deger(satir, d.stokMik).toDouble(), 2);
        EXPECT_NEAR(deger(satir, d.stokTutar).toDouble(), 100, 1e-9);
        // The price includes VAT, so Tutar stays 2 x 50 = 100 while the amount without VAT is 100
        // / 1.18, about 84.75.
        EXPECT_NEAR(deger(satir, "TutarKDVHaric").toDouble(), 100 / 1.18, 1e-9);
        EXPECT_EQ(deger(satir, "IslemTuru").toString(), QString::fromUtf8(d.islemTuru));
        EXPECT_EQ(deger(satir, "Aciklama").toString(), QString::fromUtf8(d.onEk) + QStringLiteral("Danışmanlık 2-Saat"));
        EXPECT_EQ(deger(satir, "HareketTurKodu").toInt(), 3);
        EXPECT_EQ(deger(satir, "FaturaTurID").toInt(), 2);
        EXPECT_EQ(deger(satir, "FaturaID").toInt(), id);
        EXPECT_EQ(deger(satir, "OdemeSekli").toString(), QStringLiteral("AÇIK HESAP"));

        // A second line of 100 without VAT, with the header's general discount of 10
        // over its own 10: 90 of 100 left, the header takes 9 more.
        b.AdoFatura.edit();
        b.AdoFatura.field(QStringLiteral("IskGenelOran1")).setValue(10.0);
        // The header's rate is saved before the second line is filled, so that the line's
        // calculation can find it. The first line was posted earlier and is not calculated again:
        // it still counts with its full 100 in the totals below.
        ASSERT_TRUE(b.BaslikKaydet());
        ASSERT_TRUE(b.SatirEkle());
        satirYaz(s, 1, 100, 0, false);
        s.field(QStringLiteral("IskOran1")).setValue(10.0);
        // The discount is already calculated while the line is in edit: 10 from the line's own
        // rate and 9 from the header's 10 % of the remaining 90. Saving then stores the same 19 in
        // IskontoTutar and leaves 100 - 19 = 81 in Tutar.
        EXPECT_NEAR(s.field(QStringLiteral("HSBIskontoTutar")).asFloat(), 19, 1e-9);
        ASSERT_TRUE(b.SatirKaydet());
        const int ikinci = s.field(QStringLiteral("CariHareketID")).asInteger();
        EXPECT_NEAR(deger(ikinci, "IskontoTutar").toDouble(), 19, 1e-9);
        EXPECT_NEAR(deger(ikinci, "Tutar").toDouble(), 81, 1e-9);

        // The write-back of closing: the header's date reaches the lines, its totals are the lines'.
        b.AdoFatura.edit();
        // The header is left in edit with the new number. Kapat has to post it first and then
        // carry it to the lines, which is why both lines are checked for GG-5.
        b.AdoFatura.field(QStringLiteral("EvrakNo")).setValue(QStringLiteral("GG-5"));
        EXPECT_TRUE(b.Kapat());
        // The sum of the two lines: 100 + 81 = 181, on the side of the document's direction.
        EXPECT_NEAR(deger(id, d.taraf).toDouble(), 181, 1e-9);
        EXPECT_EQ(deger(id, d.karsi).toDouble(), 0);
        EXPECT_NEAR(deger(id, "Tutar").toDouble(), 181, 1e-9);
        EXPECT_NEAR(deger(id, "NetTutar").toDouble(), 181, 1e-9);
        // This total takes the first line at 100 / 1.18 and the second at 100, its amount before
        // the discounts, so it comes to about 184.75 and lies above the 181 of Tutar.
        EXPECT_NEAR(deger(id, "TutarKDVHaric").toDouble(), 100 / 1.18 + 100, 1e-9);
        EXPECT_EQ(deger(id, "TutarYaziIle").toString(), QStringLiteral(" "));
        // The depot and the account's name were never entered on the lines; like the number, they
        // come from the header.
        for (int sid : {satir, ikinci}) {
            EXPECT_EQ(deger(sid, "EvrakNo").toString(), QStringLiteral("GG-5"));
            EXPECT_EQ(deger(sid, "DepoID").toInt(), depo);
            EXPECT_EQ(deger(sid, "ChUnvan").toString(), QStringLiteral("ÇAĞLA DANIŞMANLIK"));
        }

        // Every line deleted: the header's totals are 0.
        ASSERT_EQ(b.Ac(b0, id, 0, d.islem, BMDuzelt).deger, TBelge::TAcilis::Acik);
        // Deleting sets the Silindi flag and keeps the row, as the last check of this test shows.
        // Sums over the lines must therefore leave flagged rows out.
        EXPECT_TRUE(b.SatirSil(satir, QDateTime::currentDateTime()));
        EXPECT_TRUE(b.SatirSil(ikinci, QDateTime::currentDateTime()));
        EXPECT_TRUE(b.Kapat());
        // With no live line left the totals have to be written as 0; the 181 of the first closing
        // must not stay behind.
        EXPECT_EQ(deger(id, d.taraf).toDouble(), 0);
        EXPECT_EQ(deger(id, "Tutar").toDouble(), 0);
        EXPECT_EQ(deger(id, "TutarKDVHaric").toDouble(), 0);
        EXPECT_TRUE(deger(satir, "Silindi").toBool());
    }
}

// Both entry functions work directly on the line in edit. They change its quantity, price or rates
// in memory, so the results are read from the dataset and not from the table.
TEST_P(GelGidBelgeTest, SubtotalAndDiscountAmountEntries)
{
    TGelGidBelge b;
    ASSERT_EQ(b.Ac(b0, 0, 0, 0, BMYeni).deger, TBelge::TAcilis::Acik);
    ASSERT_TRUE(b.CariAta(cari));
    vn::db::Dataset& s = b.ADOStokHareket;
    // The entries are texts as a user would type them, so the numbers are formatted by the default
    // locale.
    const QLocale yerel;
    // The typed subtotal is without VAT while the line's price includes 18 %, so 118 is first
    // raised to 139.24. With a price of 10 that gives a quantity of 13.924; with a quantity of 2
    // it gives a price of 69.62. The value that was already there is kept.
    const struct {
        const char* durum;
        double miktar, fiyat;
        QString cevap;
        bool degisti;
        double yeniMiktar, yeniFiyat;
    } araToplam[] = {
        {"no quantity: from the price", 0, 10, yerel.toString(118.0), true, 118 * 1.18 / 10, 10},
        {"no price: from the quantity", 2, 0, yerel.toString(118.0), true, 2, 118 * 1.18 / 2},
        {"not a number", 0, 10, QStringLiteral("1.2.3"), false, 0, 10},
        {"a lone minus", 0, 10, QStringLiteral("-"), false, 0, 10},
        {"empty", 0, 10, QString(), false, 0, 10},
    };
    for (const auto& d : araToplam) {
        SCOPED_TRACE(d.durum);
        // The line is filled again for each case, because an accepted entry has changed it: the
        // first case leaves a quantity of 13.924.
        satirYaz(s, d.miktar, d.fiyat, 18, true);
        // The return value tells whether the line was changed. For an empty or unreadable text it
        // is false, and quantity and price must be as they were.
        EXPECT_EQ(BelgeAraToplamGir(s, d.cevap), d.degisti);
        EXPECT_NEAR(s.field(QStringLiteral("Miktar")).asFloat(), d.yeniMiktar, 1e-9);
        EXPECT_NEAR(s.field(QStringLiteral("BFiyat")).asFloat(), d.yeniFiyat, 1e-9);
    }

    // The discount amount: one first rate over the subtotal, the others cleared.
    satirYaz(s, 2, 100, 0, false);
    // A second rate is set beforehand so that its clearing can be seen.
    s.field(QStringLiteral("IskOran2")).setValue(3.0);
    const auto girildi = BelgeIskontoTutariGir(s, yerel.toString(10.0));
    // The result has two levels: as a condition it says that the entry was not refused, and deger
    // says whether the line was changed. Here 10 of the subtotal 2 x 100 = 200 gives a first rate
    // of 5 %.
    ASSERT_TRUE(girildi);
    EXPECT_TRUE(girildi.deger);
    EXPECT_NEAR(s.field(QStringLiteral("IskOran1")).asFloat(), 5, 1e-9);
    for (int i = 2; i <= 5; ++i)
        EXPECT_EQ(s.field(QStringLiteral("IskOran%1").arg(i)).asFloat(), 0) << i;
    EXPECT_FALSE(BelgeIskontoTutariGir(s, QStringLiteral("1.2.3")).deger);
    // Nothing to take a discount from.
    satirYaz(s, 2, 0, 0, false);
    // The rate of 5 from the entry above is still in the line, since satirYaz leaves the rates
    // alone. It is put back to 0 so that the last check shows what the refused entry did.
    s.field(QStringLiteral("IskOran1")).setValue(0.0);
    const auto red = BelgeIskontoTutariGir(s, yerel.toString(10.0));
    EXPECT_FALSE(red);
    EXPECT_EQ(red.mesaj, QStringLiteral("Iskonto uygulanacak bir tutar yok"));
    EXPECT_EQ(s.field(QStringLiteral("IskOran1")).asFloat(), 0);
    EXPECT_TRUE(b.Kapat(false));
}

// A document opened read only (by the right or by the mode) writes nothing,
// on closing as on printing; a new one is refused to a read-only user.
TEST_P(GelGidBelgeTest, ReadOnlyWritesNothing)
{
    const int id = ekleSatir(kGgHareket, {{QStringLiteral("HareketTurKodu"), 2},
                                          {QStringLiteral("FaturaTurID"), 1},
                                          {QStringLiteral("CariID"), cari},
                                          {QStringLiteral("Tutar"), 999},
                                          {QStringLiteral("EvrakNo"), QStringLiteral("A1")}});
    const int satir = ekleSatir(kGgHareket, {{QStringLiteral("HareketTurKodu"), 3},
                                             {QStringLiteral("FaturaTurID"), 2},
                                             {QStringLiteral("FaturaID"), id},
                                             {QStringLiteral("Tutar"), 10}});
    {
        TGelGidBelge b;
        ASSERT_EQ(b.Ac(b0, id, 0, 0, BMSaltOkunur).deger, TBelge::TAcilis::Acik);
        // Asking a read-only document for the write-back is no error: it reports success and
        // changes nothing, so callers need not test the mode first.
        EXPECT_TRUE(b.KalemGuncelle());
        EXPECT_TRUE(b.Kapat());
        EXPECT_EQ(deger(id, "Tutar").toDouble(), 999);
        EXPECT_TRUE(deger(satir, "EvrakNo").toString().isEmpty());
        // An id without a row has an outcome of its own, Bulunamadi, apart from the Reddedildi a
        // missing right gives.
        EXPECT_EQ(b.Ac(b0, id + 50, 0, 0, BMDuzelt).deger, TBelge::TAcilis::Bulunamadi);
    }
    // The right is inserted after the first part, so that part shows the effect of the mode alone.
    // The context is older than this row, which means the right is read when a document is opened.
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO UserYetki (AyarKodu, DegerTXT, UserID, YetkiBaslik) VALUES "
                                         "('ScrYetkiGelirGiderIslem', 'SALTOKUNUR', ?, 'ScrYetkiGelirGiderIslem')"),
                          {kullanici}));
    TGelGidBelge b;
    const auto red = b.Ac(b0, 0, 0, 1, BMYeni);
    EXPECT_EQ(red.deger, TBelge::TAcilis::Reddedildi);
    EXPECT_EQ(red.mesaj, QStringLiteral("Yeni Gelir Gider Fatura Ekleme yetkiniz yok!"));
    // The right turns an opening for change into a read-only one instead of refusing it; a refusal
    // is given just for a new document.
    ASSERT_EQ(b.Ac(b0, id, 0, 0, BMDuzelt).deger, TBelge::TAcilis::Acik);
    EXPECT_TRUE(b.SaltOkunur());
    EXPECT_FALSE(b.SatirEkle());
    // Printing: the report's sums open; nothing is written.
    EXPECT_TRUE(b.RaporVerileriAc());
    // The report's sum is calculated from the lines, 10, and not taken from the header's stored
    // 999.
    EXPECT_NEAR(b.HSBFaturaTutar.field(QStringLiteral("TT_NetTutar")).asFloat(), 10, 1e-9);
    EXPECT_TRUE(b.KalemGuncelle());
    EXPECT_TRUE(b.Kapat());
    EXPECT_EQ(deger(id, "Tutar").toDouble(), 999);
    // Still the two planted rows: neither the refused new document nor the refused SatirEkle left
    // one.
    EXPECT_EQ(satirSayisi(), 2);
}

// The write-back runs a statement for the lines and then one for the header in one transaction.
// The second is made to fail, and values that differ before and after show whether the first was
// undone.
TEST_P(GelGidBelgeTest, AFailedWriteBackChangesNothing)
{
    TGelGidBelge b;
    ASSERT_EQ(b.Ac(b0, 0, 0, 0, BMYeni).deger, TBelge::TAcilis::Acik);
    ASSERT_TRUE(b.CariAta(cari));
    const int id = b.BaslikID();
    satirYaz(b.ADOStokHareket, 1, 40, 0, false);
    ASSERT_TRUE(b.SatirKaydet());
    const int satir = b.ADOStokHareket.field(QStringLiteral("CariHareketID")).asInteger();
    const QString no = deger(satir, "EvrakNo").toString();
    b.AdoFatura.edit();
    b.AdoFatura.field(QStringLiteral("EvrakNo")).setValue(QStringLiteral("GG-99"));
    // The header's new number is posted before the trigger exists, because this update would be
    // refused by it too. The line keeps its old number until the write-back.
    ASSERT_TRUE(b.BaslikKaydet());
    // The 7 is written past the document. It differs from the 40 a successful write-back would
    // store, so finding 7 afterwards proves that the header was not touched.
    ASSERT_TRUE(db().exec(QStringLiteral("Update ") + kGgHareket + QStringLiteral(" Set Tutar=7 Where CariHareketID=?"),
                          {id}));
    // The header's statement (the second) is refused.
    const QString tetik = isLocal()
        ? QStringLiteral("CREATE TRIGGER gg_bozuk BEFORE UPDATE ON ") + kGgHareket +
              QStringLiteral(" WHEN NEW.HareketTurKodu = 2 BEGIN SELECT RAISE(ABORT, 'bozuk'); END")
        : QStringLiteral("CREATE TRIGGER gg_bozuk BEFORE UPDATE ON ") + kGgHareket +
              QStringLiteral(" FOR EACH ROW IF NEW.HareketTurKodu = 2 THEN SIGNAL SQLSTATE '45000' "
                             "SET MESSAGE_TEXT = 'bozuk'; END IF");
    // The trigger refuses updates of kind 2 rows and lets those of kind 3 through, so the
    // statement for the lines really runs before the failure. SQLite and MySQL need different
    // texts for this, RAISE and SIGNAL.
    ASSERT_TRUE(db().exec(tetik)) << db().lastError().toStdString();
    const TSonuc s = b.KalemGuncelle();
    EXPECT_FALSE(s);
    EXPECT_TRUE(s.mesaj.contains(QStringLiteral("bozuk"))) << s.mesaj.toStdString();
    // The lines' statement ran first and went back with it.
    EXPECT_EQ(deger(satir, "EvrakNo").toString(), no);
    EXPECT_EQ(deger(id, "Tutar").toDouble(), 7);
    // Has to be dropped before Kapat, which writes back once more. This time both statements go
    // through: the line gets GG-99 and the header 40, so a failed write-back can be repeated on
    // the same open document.
    ASSERT_TRUE(db().exec(QStringLiteral("DROP TRIGGER gg_bozuk")));
    EXPECT_TRUE(b.Kapat());
    EXPECT_EQ(deger(satir, "EvrakNo").toString(), QStringLiteral("GG-99"));
    EXPECT_EQ(deger(id, "Tutar").toDouble(), 40);
}

}  // namespace

// The TEST_P bodies above run just for the parameters the suite is instantiated with, so a new
// fixture needs a line like this of its own.
VN_DB_TEST_SUITE(GelGidBelgeTest);
