// An invoice worked on through its entry method on both engines: when the
// header is written, what closing writes, the read-only right, the number
// check before the post, the sums and the write-back with the amount in words.
// The document works from its context alone: the running program's session
// and services are gone before it is driven, and it shows nothing (its
// results tell).
#include "core/Baglam.h"
#include "documents/FaturaBelge.h"

#include "core/FonkDB.h"
#include "core/Numaralama.h"
#include "core/SayiYazi.h"
#include "platform/db/Connection.h"

#include "support/CoreSchemaFixture.h"

#include "support/UiTestSupport.h"

#include <cmath>

namespace {

// Headers and lines share this table: HareketTurKodu 2 marks a header, 3 a line, and a line points
// to its header through FaturaID. Counts and sums have to filter accordingly.
const QString kBelgeHareket = QStringLiteral("Kx_1_1_CariHareket");

// Gives every test one user, one warehouse and one account, then drives TFaturaBelge through a
// context alone. The helpers read stored rows straight from the database, so the tests compare
// what was written with what the document shows.
class FaturaBelgeTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        // The id is read before the next insert replaces it. The context is built for this user,
        // which is how the rights row added in the read-only test takes effect.
        kullanici = db().lastInsertId().toInt();
        depo = ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("ANA DEPO")}});
        // The tests expect the title, address, tax number and deduction rate on the header. The 2
        // % deduction also lowers every net total: a line of 100 without VAT counts as 98.
        cari = ekleSatir(QStringLiteral("Kx_1_1_ChKart"),
                         {{QStringLiteral("Unvan"), QStringLiteral("ÇAĞLA TİCARET")},
                          {QStringLiteral("Adres1"), QStringLiteral("Gül Sk. 3")},
                          {QStringLiteral("VergiNo"), QStringLiteral("987")},
                          {QStringLiteral("KesintiOran1"), 2}});
        // All rows above are in place before the session goes; from here on the context on the
        // next line is what the document gets.
        oturumuKaldir();
        b0 = baglam(kullanici);
    }
    void TearDown() override
    {
        // Nothing was shown: every outcome came back in a result.
        EXPECT_EQ(vn::test::dialogs().count(), 0) << vn::test::dialogs().texts().join(u'|').toStdString();
        SchemaDbTest::TearDown();
    }
    // The next number of a series, without taking it.
    QString sonrakiNo(const char* seri) { return TNumaralama::KodVer(b0, QString::fromLatin1(seri), false).deger; }
    // Counts deleted headers too, as Silindi is not tested. The cast is needed because db() is not
    // const, although the query changes nothing.
    int basliklar() const
    {
        return const_cast<FaturaBelgeTest*>(this)
            ->db()
            .scalar(QStringLiteral("Select Count(*) From ") + kBelgeHareket + QStringLiteral(" Where HareketTurKodu=2"))
            .toInt();
    }
    // Reads the stored value, not the document's dataset, so a field that was set but never posted
    // does not show up. The column name goes into the SQL text as it is; only the id is bound.
    QVariant baslikDeger(int id, const char* alan)
    {
        return db().scalar(QStringLiteral("Select ") + QString::fromLatin1(alan) + QStringLiteral(" From ") +
                               kBelgeHareket + QStringLiteral(" Where CariHareketID=?"),
                           {id});
    }
    // Fills the line being edited but does not post it. VAT is set as not included, so it comes on
    // top: 1 x 100 at 18 % makes 118.
    void satirYaz(TFaturaBelge& b, double miktar, double fiyat, double kdv)
    {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(b.ADOStokHareket.isEditing());
        b.ADOStokHareket.field(QStringLiteral("StokAdi")).setValue(QStringLiteral("Vida"));
        b.ADOStokHareket.field(QStringLiteral("Miktar")).setValue(miktar);
        b.ADOStokHareket.field(QStringLiteral("BFiyat")).setValue(fiyat);
        b.ADOStokHareket.field(QStringLiteral("KDVOran")).setValue(kdv);
        b.ADOStokHareket.field(QStringLiteral("KdvDahil")).setValue(false);
    }
    int kullanici = 0, depo = 0, cari = 0;
    TBaglam b0;
};

// The header is written as soon as the account is known: inside Ac when an account is passed,
// otherwise inside CariAta. Both ways must end with the same stored header and one open line.
TEST_P(FaturaBelgeTest, HeaderIsWrittenWhenTheAccountIsChosen)
{
    struct Durum {
        const char* ad;
        int islem;
        bool hemenCari;      // opened from an account window
        const char* yazilan;  // number typed before the account
        const char* seri;
    };
    const Durum durumlar[] = {
        {"sale from the menu", 0, false, "", "SatisFaturaNo"},
        {"purchase from an account window", 1, true, "", "AlisFaturaNo"},
        {"typed number kept", 0, false, "EL-5", "SatisFaturaNo"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The cases share one database and leave their headers behind, so each counts from where
        // the last one ended.
        const int once = basliklar();
        // Looked up before the header is written, since writing it takes the number and moves the
        // series on.
        const QString sonraki = sonrakiNo(d.seri);
        TFaturaBelge b;
        ASSERT_EQ(b.Ac(b0, 0, d.hemenCari ? cari : 0, d.islem, FIYYeniFatura).deger, TFaturaBelge::TAcilis::Acik);
        if (!d.hemenCari) {
            // With no account yet there is neither a stored header nor an open line dataset, as
            // lines need the header's id.
            EXPECT_FALSE(b.Yazildi());
            EXPECT_EQ(basliklar(), once);
            EXPECT_FALSE(b.ADOStokHareket.isOpen());
            // Must come before CariAta, which posts the header with whatever number it holds. An
            // empty text here makes the post take the next number of the series.
            b.AdoFatura.field(QStringLiteral("EvrakNo")).setValue(QString::fromLatin1(d.yazilan));
            ASSERT_TRUE(b.CariAta(cari));
        }
        ASSERT_TRUE(b.Yazildi());
        EXPECT_EQ(basliklar(), once + 1);
        const int id = b.AdoFatura.field(QStringLiteral("CariHareketID")).asInteger();
        const QString no = *d.yazilan ? QString::fromLatin1(d.yazilan) : sonraki;
        EXPECT_EQ(baslikDeger(id, "EvrakNo").toString(), no);
        EXPECT_EQ(baslikDeger(id, "IslemKodu").toInt(), d.islem);
        EXPECT_EQ(baslikDeger(id, "ChUnvan").toString(), QStringLiteral("ÇAĞLA TİCARET"));
        EXPECT_EQ(baslikDeger(id, "FaturaAdresi").toString(), QStringLiteral("Gül Sk. 3"));
        EXPECT_EQ(baslikDeger(id, "FaturaVergiNo").toString(), QStringLiteral("987"));
        EXPECT_EQ(baslikDeger(id, "KesintiOran1").toDouble(), 2);
        // The test never chooses a warehouse; the header gets the only one defined.
        EXPECT_EQ(baslikDeger(id, "DepoID").toInt(), depo);
        EXPECT_EQ(baslikDeger(id, "Tarih").toDate(), QDate::currentDate());
        // Shown, never written: the warehouse and account names of the header query.
        EXPECT_EQ(b.AdoFatura.field(QStringLiteral("HSB_Unvan")).asString(), QStringLiteral("ÇAĞLA TİCARET"));
        // The lines open with one empty line.
        EXPECT_TRUE(b.ADOStokHareket.isOpen());
        // The waiting line already carries the header's id before anything is typed into it.
        EXPECT_EQ(b.ADOStokHareket.field(QStringLiteral("FaturaID")).asInteger(), id);
        // Closing with the untouched empty line still pending succeeds and adds no second header.
        EXPECT_TRUE(b.Kapat());
        EXPECT_EQ(basliklar(), once + 1);
    }
}

// Until an account is set, a new invoice lives only in memory, so closing it drops even typed
// text.
TEST_P(FaturaBelgeTest, ClosingBeforeTheAccountLeavesNoRow)
{
    TFaturaBelge b;
    ASSERT_EQ(b.Ac(b0, 0, 0, 0, FIYYeniFatura).deger, TFaturaBelge::TAcilis::Acik);
    // A typed field makes sure that closing has something unsaved to drop.
    b.AdoFatura.field(QStringLiteral("Aciklama")).setValue(QStringLiteral("yarım"));
    EXPECT_TRUE(b.Kapat());
    // Counts the whole table, so a stray line would be noticed as well as a header.
    EXPECT_EQ(db().scalar(QStringLiteral("Select Count(*) From ") + kBelgeHareket).toInt(), 0);
    // A missing account for a new invoice leaves it unwritten too.
    ASSERT_EQ(b.Ac(b0, 0, cari + 100, 0, FIYYeniFatura).deger, TFaturaBelge::TAcilis::Acik);
    // The same object is opened again after Kapat. An unknown account does not refuse the opening;
    // the invoice stays new and unwritten.
    EXPECT_FALSE(b.Yazildi());
    EXPECT_TRUE(b.Kapat());
    EXPECT_EQ(db().scalar(QStringLiteral("Select Count(*) From ") + kBelgeHareket).toInt(), 0);
}

// Two lines of 100 and 50 at 18 % are posted, then the sums are checked in memory and in the
// stored header. The deduction is taken from the amount without VAT: 177 less 2 % of 150 is 174,
// whereas 2 % of 177 would give 173.46.
TEST_P(FaturaBelgeTest, LinesSumsAndWriteBackOnClosing)
{
    TFaturaBelge b;
    ASSERT_EQ(b.Ac(b0, 0, cari, 0, FIYYeniFatura).deger, TFaturaBelge::TAcilis::Acik);
    const int id = b.AdoFatura.field(QStringLiteral("CariHareketID")).asInteger();
    // No SatirEkle is needed for the first line, because opening with an account already left an
    // empty one in insert.
    satirYaz(b, 1, 100, 18);
    ASSERT_TRUE(b.SatirKaydet());
    ASSERT_TRUE(b.SatirEkle());
    satirYaz(b, 1, 50, 18);
    ASSERT_TRUE(b.SatirEkle());  // posts the pending line first
    // Drops the empty third line that SatirEkle has just opened, so exactly two lines remain.
    b.ADOStokHareket.cancel();
    EXPECT_TRUE(b.BakiyeHesapla());
    // 118 + 59 less the account's 2 % deduction, copied through the header onto each line.
    EXPECT_DOUBLE_EQ(b.Toplam().NetTutar, 174);
    // Both lines have the same rate, so the list holds one entry, 18 + 9 = 27.
    ASSERT_EQ(b.Toplam().KdvListesi.size(), 1);
    EXPECT_DOUBLE_EQ(b.Toplam().KdvListesi[0].KDVTutar, 27);
    // Each post wrote the totals with its line; closing writes the same again.
    EXPECT_DOUBLE_EQ(baslikDeger(id, "Tutar").toDouble(), 174);
    EXPECT_TRUE(b.Kapat());
    EXPECT_DOUBLE_EQ(baslikDeger(id, "Tutar").toDouble(), 174);
    // A sale puts its net total on the debit side.
    EXPECT_DOUBLE_EQ(baslikDeger(id, "Borc").toDouble(), 174);
    EXPECT_DOUBLE_EQ(baslikDeger(id, "TutarKDVHaric").toDouble(), 150);
    EXPECT_EQ(baslikDeger(id, "TutarYaziIle").toString(),
              SayiyiYaziyaCevir(QStringLiteral("-TL"), QStringLiteral("-Krş"), 0, 174));
    // The lines take the number and warehouse from the header. The count of 2 also shows that the
    // header does not carry its own id in FaturaID.
    EXPECT_EQ(db().scalar(QStringLiteral("Select Count(*) From ") + kBelgeHareket +
                              QStringLiteral(" Where FaturaID=? and EvrakNo=? and DepoID=?"),
                          {id, baslikDeger(id, "EvrakNo"), depo})
                  .toInt(),
              2);
}

// Covers two separate sources of read-only: the way the invoice is opened, and the user's right.
// Neither may let closing rewrite the header.
TEST_P(FaturaBelgeTest, ReadOnlyRightAndReadOnlyOpeningWriteNothing)
{
    // The stored total 999 deliberately disagrees with the single line of 10 added next, so any
    // recalculation that got written would show at once.
    const int id = ekleSatir(kBelgeHareket, {{QStringLiteral("HareketTurKodu"), 2}, {QStringLiteral("FaturaTurID"), 0},
                                             {QStringLiteral("CariID"), cari}, {QStringLiteral("Tutar"), 999},
                                             {QStringLiteral("EvrakNo"), QStringLiteral("A1")}});
    ekleSatir(kBelgeHareket, {{QStringLiteral("HareketTurKodu"), 3}, {QStringLiteral("FaturaID"), id},
                              {QStringLiteral("Tutar"), 10}});
    {
        TFaturaBelge b;
        ASSERT_EQ(b.Ac(b0, id, 0, 0, FIYSaltOkunur).deger, TFaturaBelge::TAcilis::Acik);
        EXPECT_TRUE(b.Kapat());
        EXPECT_EQ(baslikDeger(id, "Tutar").toDouble(), 999);
        // An unknown invoice id is reported as not found, unlike an unknown account for a new
        // invoice, which still opens.
        EXPECT_EQ(b.Ac(b0, id + 50, 0, 0, FIYDuzelt).deger, TFaturaBelge::TAcilis::Bulunamadi);
    }
    // Added only now, so the openings above ran without it. The context was built earlier, yet the
    // right counts from the next Ac on.
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO UserYetki (AyarKodu, DegerTXT, UserID, YetkiBaslik) "
                                         "VALUES ('ScrYetkiFaturalar', 'SALTOKUNUR', ?, 'ScrYetkiFaturalar')"),
                          {kullanici}));
    TFaturaBelge b;
    // A read-only right refuses a new invoice outright and gives the reason in mesaj.
    const auto red = b.Ac(b0, 0, cari, 0, FIYYeniFatura);
    EXPECT_EQ(red.deger, TFaturaBelge::TAcilis::Reddedildi);
    EXPECT_EQ(red.mesaj, QStringLiteral("Yeni Fatura Ekleme yetkiniz yok!"));
    // An existing invoice still opens under this right although editing was asked for; it is only
    // marked read-only, and adding a line then fails.
    ASSERT_EQ(b.Ac(b0, id, 0, 0, FIYDuzelt).deger, TFaturaBelge::TAcilis::Acik);
    EXPECT_TRUE(b.SaltOkunur());
    EXPECT_FALSE(b.SatirEkle());
    EXPECT_TRUE(b.Kapat());
    EXPECT_EQ(baslikDeger(id, "Tutar").toDouble(), 999);
}

// A typed number that another sales invoice already has does not stop the post: it is cleared, the
// series gives the next one, and the caller is told.
TEST_P(FaturaBelgeTest, DuplicateSalesNumberIsClearedBeforeThePost)
{
    ekleSatir(kBelgeHareket, {{QStringLiteral("HareketTurKodu"), 2}, {QStringLiteral("FaturaTurID"), 0},
                              {QStringLiteral("IslemKodu"), 0}, {QStringLiteral("CariID"), cari},
                              {QStringLiteral("EvrakNo"), QStringLiteral("S-9")}});
    const QString sonraki = sonrakiNo("SatisFaturaNo");
    TFaturaBelge b;
    ASSERT_EQ(b.Ac(b0, 0, 0, 0, FIYYeniFatura).deger, TFaturaBelge::TAcilis::Acik);
    b.AdoFatura.field(QStringLiteral("EvrakNo")).setValue(QStringLiteral("S-9"));
    const TSonuc atandi = b.CariAta(cari);
    // The call succeeds and still carries a message, so callers can't treat a filled mesaj as
    // failure.
    ASSERT_TRUE(atandi);
    EXPECT_EQ(atandi.mesaj, QStringLiteral("S-9 nolu Fatura Zaten Mevcut"));
    EXPECT_EQ(b.AdoFatura.field(QStringLiteral("EvrakNo")).asString(), sonraki);
    EXPECT_TRUE(b.Kapat());
}

// A number that cannot be taken stops the header's post and is told, not
// lost: nothing is written and the invoice stays new.
TEST_P(FaturaBelgeTest, ANumberThatCannotBeTakenIsToldAndNothingIsWritten)
{
    // Makes the database refuse the row for this series in the numbering table, so taking a number
    // fails while the invoice table itself still accepts rows.
    refuseInserts(QStringLiteral("Kx_1_1_Kodlar"), QStringLiteral("KodAdi"), QStringLiteral("'SatisFaturaNo'"));
    TFaturaBelge b;
    ASSERT_EQ(b.Ac(b0, 0, 0, 0, FIYYeniFatura).deger, TFaturaBelge::TAcilis::Acik);
    const TSonuc s = b.CariAta(cari);
    EXPECT_FALSE(s);
    // The failure is classed as a data error, and the text of the database's refusal reaches the
    // caller inside mesaj.
    EXPECT_EQ(s.tur, TSonuc::VeriHatasi);
    EXPECT_TRUE(s.mesaj.contains(QStringLiteral("satir reddedildi"))) << s.mesaj.toStdString();
    EXPECT_FALSE(b.Yazildi());
    // The failed post leaves nothing behind that would block closing.
    EXPECT_TRUE(b.Kapat());
    EXPECT_EQ(basliklar(), 0);
}

// After every posted, changed or deleted line the header carries what its
// stored lines add up to (the account's balance counts the header), and the
// sums and lists shown are those of the stored lines, on both directions.
TEST_P(FaturaBelgeTest, HeaderTotalsFollowEveryLineChange)
{
    enum class Is { Ekle, Degistir, Sil };
    // The steps build on each other: each works on the lines left by the ones before, so their
    // order and line indexes belong together. An empty alan means that no field is changed beyond
    // the defaults.
    const struct {
        const char* durum;
        Is is;
        int satir;  // Degistir, Sil: the line's index in the list
        const char* alan;
        QVariant deger;
        int satirSayisi;
    } adimlar[] = {
        {"add 2 x 50 at 18 %", Is::Ekle, 0, "", {}, 1},
        {"add 1 x 80 at 8 %", Is::Ekle, 0, "KDVOran", 8.0, 2},
        {"add 3 x 19.99 at 18 % less 10 %", Is::Ekle, 0, "IskOran1", 10.0, 3},
        {"price of the first line", Is::Degistir, 0, "BFiyat", 61.35, 3},
        {"quantity of the third line", Is::Degistir, 2, "Miktar", 7.0, 3},
        {"description only", Is::Degistir, 1, "Aciklama", QStringLiteral("not"), 3},
        {"delete the second line", Is::Sil, 1, "", {}, 2},
        {"delete the first line", Is::Sil, 0, "", {}, 1},
    };
    // Adds up a column over the stored lines, leaving out those marked deleted. This is the
    // independent figure the header is held against.
    const auto topla = [&](int fatura, const char* alan) {
        return db().scalar(QStringLiteral("Select Sum(") + QLatin1String(alan) + QStringLiteral(") From ") +
                               kBelgeHareket + QStringLiteral(" Where Silindi=0 and HareketTurKodu=3 and FaturaID=?"),
                           {fatura})
            .toDouble();
    };
    // Sums made in the database and in memory may differ in the last digits of a double, so
    // amounts are compared as whole hundredths.
    const auto kurus = [](double x) { return std::llround(x * 100); };
    for (int islem : {0, 1}) {
        SCOPED_TRACE(islem);
        TFaturaBelge b;
        ASSERT_EQ(b.Ac(b0, 0, cari, islem, FIYYeniFatura).deger, TFaturaBelge::TAcilis::Acik);
        const int id = b.AdoFatura.field(QStringLiteral("CariHareketID")).asInteger();
        vn::db::Dataset& satir = b.ADOStokHareket;
        // Counts the added lines and picks their quantity and price below. The arrays have three
        // entries for the three add steps; another add step needs another entry in both.
        int sira = 0;
        for (const auto& a : adimlar) {
            SCOPED_TRACE(a.durum);
            if (a.is == Is::Ekle) {
                // Opening the invoice left an empty line in insert, so only later add steps have
                // to ask for one.
                if (satir.state() != vn::db::DatasetState::Insert) {
                    ASSERT_TRUE(b.SatirEkle());
                }
                const double miktar[] = {2, 1, 3}, fiyat[] = {50, 80, 19.99};
                satirYaz(b, miktar[sira], fiyat[sira], 18);
                ++sira;
                // Overrides one field after the defaults: the second line gets 8 % VAT instead of
                // 18, the third a 10 % discount.
                if (*a.alan)
                    satir.field(QLatin1String(a.alan)).setValue(a.deger);
                ASSERT_TRUE(b.SatirKaydet());
            } else if (a.is == Is::Degistir) {
                // Any unposted line is dropped first, so the record number below refers to stored
                // lines only.
                satir.cancel();
                // The table counts lines from 0, record numbers start at 1.
                satir.setRecNo(a.satir + 1);
                ASSERT_TRUE(satir.edit());
                satir.field(QLatin1String(a.alan)).setValue(a.deger);
                ASSERT_TRUE(b.SatirKaydet());
            } else {
                satir.cancel();
                satir.setRecNo(a.satir + 1);
                // The line is deleted by its id, read from the record just moved to.
                ASSERT_TRUE(b.SatirSil(satir.field(QStringLiteral("CariHareketID")).asInteger(),
                                       QDateTime::currentDateTime()));
            }
            EXPECT_EQ(db().scalar(QStringLiteral("Select Count(*) From ") + kBelgeHareket +
                                      QStringLiteral(" Where Silindi=0 and FaturaID=?"),
                                  {id})
                          .toInt(),
                      a.satirSayisi);
            // After the first two steps this is 116 + 84.8 = 200.8: 100 plus 18 VAT less 2, and 80
            // plus 6.4 VAT less 1.6.
            const double net = topla(id, "Tutar");
            EXPECT_EQ(kurus(baslikDeger(id, "Tutar").toDouble()), kurus(net));
            EXPECT_EQ(kurus(baslikDeger(id, "NetTutar").toDouble()), kurus(net));
            // The direction decides the side: a sale goes to Borc, a purchase to Alacak, and the
            // opposite side must be exactly 0.
            EXPECT_EQ(kurus(baslikDeger(id, islem == 0 ? "Borc" : "Alacak").toDouble()), kurus(net));
            EXPECT_EQ(baslikDeger(id, islem == 0 ? "Alacak" : "Borc").toDouble(), 0);
            for (const char* alan : {"TutarKDVHaric", "TutarKDVDahil", "KDVTutar", "IskontoTutar"})
                EXPECT_EQ(kurus(baslikDeger(id, alan).toDouble()), kurus(topla(id, alan))) << alan;
            EXPECT_EQ(baslikDeger(id, "TutarYaziIle").toString(),
                      SayiyiYaziyaCevir(QStringLiteral("-TL"), QStringLiteral("-Krş"), 0, net));
            // What the window shows: the stored lines' sums and lists.
            EXPECT_EQ(kurus(b.Toplam().NetTutar), kurus(net));
            EXPECT_EQ(kurus(b.Toplam().KDVTutar), kurus(topla(id, "KDVTutar")));
            // The stored lines are grouped by VAT rate through a separate query and compared with
            // the list in memory. Deleting the 8 % line must remove its entry, which the size
            // check catches.
            vn::db::Dataset kdv(&db());
            kdv.setQuery(KdvListeSorgusu(QStringLiteral("Kx_1_1_"), id));
            ASSERT_TRUE(TFonkDB::Ac(b0, kdv));
            ASSERT_EQ(b.Toplam().KdvListesi.size(), kdv.recordCount());
            for (const TFaturaToplami::Kdv& k : b.Toplam().KdvListesi) {
                // Looked up by rate, so the two lists need not have the same order.
                ASSERT_TRUE(kdv.locate(QStringLiteral("KDVOran"), k.KDVOran));
                EXPECT_EQ(kurus(k.KDVTutar), kurus(kdv.field(QStringLiteral("KDVTutar")).asFloat()));
            }
        }
        // Closing writes what is there already.
        const double once = baslikDeger(id, "Tutar").toDouble();
        EXPECT_TRUE(b.Kapat());
        // Compared exactly, without rounding to hundredths: closing must not shift the total even
        // slightly.
        EXPECT_EQ(baslikDeger(id, "Tutar").toDouble(), once);
    }
}

// A line the database refuses leaves the header's totals as they were (the
// totals written before the line are rolled back with it) and the line as typed.
TEST_P(FaturaBelgeTest, ARefusedLineLeavesTheTotalsAsTheyWere)
{
    TFaturaBelge b;
    ASSERT_EQ(b.Ac(b0, 0, cari, 0, FIYYeniFatura).deger, TFaturaBelge::TAcilis::Acik);
    const int id = b.AdoFatura.field(QStringLiteral("CariHareketID")).asInteger();
    satirYaz(b, 1, 100, 0);
    ASSERT_TRUE(b.SatirKaydet());
    // Set up only after the first line is stored, and limited to one item name, so other lines
    // still go in.
    refuseInserts(kBelgeHareket, QStringLiteral("StokAdi"), QStringLiteral("'BOZUK'"));
    ASSERT_TRUE(b.SatirEkle());
    satirYaz(b, 1, 40, 0);
    // satirYaz has just put "Vida" in this field; replacing it with the blocked name is what makes
    // the post fail.
    b.ADOStokHareket.field(QStringLiteral("StokAdi")).setValue(QStringLiteral("BOZUK"));
    const TSonuc s = b.SatirKaydet();
    EXPECT_FALSE(s);
    EXPECT_TRUE(s.mesaj.contains(QStringLiteral("satir reddedildi"))) << s.mesaj.toStdString();
    // The line stays in insert with its values, so the user can correct it instead of typing it
    // again.
    EXPECT_EQ(b.ADOStokHareket.state(), vn::db::DatasetState::Insert);
    // A transaction left open here would keep later writes from being committed on their own.
    EXPECT_EQ(db().transactionDepth(), 0);
    // 100 less the account's 2 % deduction.
    EXPECT_DOUBLE_EQ(baslikDeger(id, "Tutar").toDouble(), 98);
    // The total in memory must fall back too, not just the stored one; otherwise the window would
    // show the refused 40.
    EXPECT_DOUBLE_EQ(b.Toplam().NetTutar, 98);
    // Put right, the same line goes in with its totals.
    b.ADOStokHareket.field(QStringLiteral("StokAdi")).setValue(QStringLiteral("Vida"));
    // Posts the corrected line without another SatirEkle. It adds 40 less 2 %, which is 39.2, and
    // brings the header to 137.2.
    ASSERT_TRUE(b.SatirKaydet());
    EXPECT_DOUBLE_EQ(baslikDeger(id, "Tutar").toDouble(), 98 + 39.2);
    EXPECT_TRUE(b.Kapat());
}

// Without this instantiation none of the TEST_P bodies above would run.
VN_DB_TEST_SUITE(FaturaBelgeTest);

}  // namespace
