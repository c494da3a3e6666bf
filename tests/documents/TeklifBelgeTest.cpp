// A quote worked on through its document on both engines: the new header
// and line with their quote state, the first write-back, "Siparişe Aktar"
// on three lines (no row copied, every row at 2 with today's approval date),
// a failure half way that leaves the quote at 1, and a read-only quote that
// writes nothing.
#include "core/Baglam.h"
#include "documents/TeklifBelge.h"
#include "documents/TeklifKurali.h"

#include "core/Numaralama.h"
#include "platform/db/Connection.h"

#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

namespace {

// Quote headers and their lines are rows of this one table. A line points to its header through
// FaturaID, and the header is found by its own CariHareketID.
const QString kTkHareket = QStringLiteral("Kx_1_1_CariHareket");

// Each test starts with one user, one warehouse and one account. The checks read the table itself
// through deger and say, so they see what was written and not what the open document holds in
// memory.
class TeklifBelgeTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A skip or a fatal failure in the base set-up ends only that function, so it has to be
        // looked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        // Read straight after the insert, before another statement on this connection can change
        // the last id.
        kullanici = db().lastInsertId().toInt();
        ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("ANA DEPO")}});
        cari = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("ÇAĞLA TİCARET")}});
        oturumuKaldir();
        b0 = baglam(kullanici);
    }
    void TearDown() override
    {
        // No dialog may have come up, not even in the tests where the transfer is refused: the
        // refusal has to come back in the result. The texts are joined with "|" so a failure shows
        // what was asked.
        EXPECT_EQ(vn::test::dialogs().count(), 0) << vn::test::dialogs().texts().join(u'|').toStdString();
        SchemaDbTest::TearDown();
    }
    // The column name is pasted into the statement, as a name cannot be bound; only the id is a
    // parameter.
    QVariant deger(int id, const char* alan)
    {
        return db().scalar(QStringLiteral("Select ") + QLatin1String(alan) + QStringLiteral(" From ") + kTkHareket +
                               QStringLiteral(" Where CariHareketID=?"),
                           {id});
    }
    // The condition is pasted in as it stands, and p needs one value for each "?" in it, in order.
    // "1=1" counts the whole table.
    int say(const QString& kosul, const QVariantList& p = {})
    {
        return db().scalar(QStringLiteral("Select Count(*) From ") + kTkHareket + QStringLiteral(" Where ") + kosul, p)
            .toInt();
    }
    // A new quote of direction 0 with its account and the lines (name, quantity, price).
    int teklifYaz(TTeklifBelge& b, const QList<std::tuple<const char*, double, double>>& satirlar)
    {
        // The checks here are EXPECT and not ASSERT, because ASSERT needs a function that returns
        // void. A failure is therefore recorded, and the work goes on to the return.
        EXPECT_EQ(b.Ac(b0, 0, 0, 0, SIYYeniEkle).deger, TBelge::TAcilis::Acik);
        EXPECT_TRUE(b.CariAta(cari));
        for (const auto& [ad, miktar, fiyat] : satirlar) {
            vn::db::Dataset& s = b.ADOStokHareket;
            // Setting the account can leave a new line open already, as the first test shows. That
            // line is filled first; adding another would upset the row counts the tests rely on.
            if (!s.isEditing()) {
                EXPECT_TRUE(b.SatirEkle());
            }
            s.field(QStringLiteral("StokAdi")).setValue(QString::fromUtf8(ad));
            s.field(QStringLiteral("Miktar")).setValue(miktar);
            s.field(QStringLiteral("BFiyat")).setValue(fiyat);
            // The rate and the flag replace the new line's defaults (no rate, VAT included), so
            // the price is taken before VAT: 2 x 50 gives 100, and 118 with 18 %.
            s.field(QStringLiteral("KDVOran")).setValue(18.0);
            s.field(QStringLiteral("KdvDahil")).setValue(false);
            EXPECT_TRUE(b.SatirKaydet());
        }
        return b.BaslikID();
    }
    int kullanici = 0, cari = 0;
    TBaglam b0;
};

TEST_P(TeklifBelgeTest, NewQuoteAndItsFirstWriteBack)
{
    // The number is asked for with false before the document opens, and the header is then
    // expected to carry the same one, so this call must not use it up.
    const QString no = TNumaralama::KodVer(b0, QStringLiteral("SiparisNo"), false).deger;
    TTeklifBelge b;
    ASSERT_EQ(b.Ac(b0, 0, 0, 0, SIYYeniEkle).deger, TBelge::TAcilis::Acik);
    EXPECT_EQ(b.TeklifDurumu(), 1);
    ASSERT_TRUE(b.CariAta(cari));
    // Setting the account is enough to give the header a row and an id; no line has been saved
    // yet.
    const int id = b.BaslikID();
    ASSERT_GT(id, 0);
    EXPECT_EQ(deger(id, "HareketTurKodu").toInt(), 200);
    EXPECT_EQ(deger(id, "TeklifDurumu").toInt(), 1);
    EXPECT_EQ(deger(id, "IslemKodu").toInt(), 0);
    EXPECT_EQ(deger(id, "IslemTuru").toString(), QStringLiteral("ALINAN SİPARİŞ"));
    EXPECT_EQ(deger(id, "EvrakNo").toString(), no);

    // The new line's own defaults: VAT included, no rate until a card or the user gives one.
    vn::db::Dataset& s = b.ADOStokHareket;
    // The account also opened the first line, so its defaults can be read without a call to
    // SatirEkle.
    ASSERT_TRUE(s.isEditing());
    EXPECT_TRUE(s.field(QStringLiteral("KdvDahil")).asBoolean());
    EXPECT_TRUE(s.field(QStringLiteral("KDVOran")).isNull());
    EXPECT_TRUE(s.field(QStringLiteral("IskOran1")).isNull());
    EXPECT_EQ(s.field(QStringLiteral("TeklifDurumu")).asInteger(), 1);
    EXPECT_EQ(s.field(QStringLiteral("HareketTurKodu")).asInteger(), 201);
    EXPECT_DOUBLE_EQ(s.field(QStringLiteral("Miktar")).asFloat(), 1);
    EXPECT_TRUE(s.field(QStringLiteral("Faturalanacak")).asBoolean());
    s.field(QStringLiteral("StokAdi")).setValue(QStringLiteral("Vida"));
    s.field(QStringLiteral("BFiyat")).setValue(118.0);
    ASSERT_TRUE(b.SatirKaydet());
    const int satir = s.field(QStringLiteral("CariHareketID")).asInteger();
    // An empty rate reads as 0: 118 with no VAT.
    EXPECT_NEAR(deger(satir, "Tutar").toDouble(), 118, 0.005);

    ASSERT_TRUE(b.KalemGuncelle());
    EXPECT_EQ(deger(satir, "TeklifDurumu").toInt(), 1);
    // A quote still at state 1 holds day zero of the OLE date count, not NULL. The transfer puts a
    // real day there.
    EXPECT_EQ(deger(satir, "TeklifOnayTarihi").toDate(), QDate(1899, 12, 30));
    EXPECT_TRUE(b.Kapat());
}

TEST_P(TeklifBelgeTest, TurnedIntoAnOrderWithoutCopyingARow)
{
    TTeklifBelge b;
    const int id = teklifYaz(b, {{"X", 2, 50}, {"Y", 1, 100}, {"Z", 3, 10}});
    ASSERT_GT(id, 0);
    // The whole table is counted, so a copy would show up even if it were not tied to this quote.
    const int once = say(QStringLiteral("1=1"));
    const QDate bugun = QDate::currentDate();
    ASSERT_TRUE(b.SipariseAktar(bugun));
    EXPECT_EQ(say(QStringLiteral("1=1")), once);
    EXPECT_EQ(b.TeklifDurumu(), 2);
    EXPECT_EQ(b.BaslikID(), id);
    // Four rows: the header, matched by its own id, and its three lines, matched by FaturaID. That
    // is why the id is passed twice.
    EXPECT_EQ(say(QStringLiteral("(CariHareketID=? or FaturaID=?) and TeklifDurumu=2"), {id, id}), 4);
    EXPECT_EQ(say(QStringLiteral("FaturaID=? and HareketTurKodu=201"), {id}), 3);
    EXPECT_EQ(deger(id, "TeklifOnayTarihi").toDate(), bugun);
    // The day is bound as a time stamp at midnight, so the equality also shows that the lines hold
    // no time of day.
    EXPECT_EQ(say(QStringLiteral("FaturaID=? and TeklifOnayTarihi=?"), {id, QDateTime(bugun, QTime(0, 0))}), 3);
    // The sums were written back on the way: 2 x 50 + 100 + 3 x 10 at 18 %.
    EXPECT_NEAR(deger(id, "Tutar").toDouble(), 230 * 1.18, 0.005);
    // A second turn finds no open quote.
    EXPECT_FALSE(TeklifSipariseAktar(b0, TFaturaGeriYazim::Oku(b.AdoFatura, b.Toplam()), bugun));
    EXPECT_TRUE(b.Kapat());
    // Closing the document must not write the old state back over the lines.
    EXPECT_EQ(say(QStringLiteral("FaturaID=? and TeklifDurumu=2"), {id}), 3);
}

TEST_P(TeklifBelgeTest, AFailureHalfWayLeavesTheQuoteOpen)
{
    TTeklifBelge b;
    const int id = teklifYaz(b, {{"X", 2, 50}, {"Y", 1, 100}});
    ASSERT_TRUE(b.KalemGuncelle());
    // The lines' statement with state 2 is refused, after the header's went through.
    const QString tetik = isLocal()
        ? QStringLiteral("CREATE TRIGGER tk_bozuk BEFORE UPDATE ON ") + kTkHareket +
              QStringLiteral(" WHEN NEW.HareketTurKodu = 201 AND NEW.TeklifDurumu = 2 BEGIN SELECT RAISE(ABORT, "
                             "'bozuk'); END")
        : QStringLiteral("CREATE TRIGGER tk_bozuk BEFORE UPDATE ON ") + kTkHareket +
              QStringLiteral(" FOR EACH ROW IF NEW.HareketTurKodu = 201 AND NEW.TeklifDurumu = 2 THEN SIGNAL SQLSTATE "
                             "'45000' SET MESSAGE_TEXT = 'bozuk'; END IF");
    // The trigger looks for state 2 on rows of kind 201, so ordinary write-backs at state 1 pass.
    // Each engine has its own way to raise the error. In both, the error undoes only the statement
    // that failed; the header's change goes away only if the transfer rolls its transaction back.
    ASSERT_TRUE(db().exec(tetik)) << db().lastError().toStdString();
    const TSonuc s = b.SipariseAktar(QDate::currentDate());
    EXPECT_FALSE(s);
    // The trigger's own text has to reach the caller, which shows that the refusal came from the
    // database and not from an earlier check.
    EXPECT_TRUE(s.mesaj.contains(QStringLiteral("bozuk"))) << s.mesaj.toStdString();
    EXPECT_EQ(deger(id, "TeklifDurumu").toInt(), 1);
    // The open document must fall back to 1 as well, or it would disagree with its row and the
    // second try below would start from the wrong state.
    EXPECT_EQ(b.TeklifDurumu(), 1);
    EXPECT_EQ(say(QStringLiteral("FaturaID=? and TeklifDurumu=1"), {id}), 2);
    ASSERT_TRUE(db().exec(QStringLiteral("DROP TRIGGER tk_bozuk")));
    // Tried again, it goes through.
    EXPECT_TRUE(b.SipariseAktar(QDate::currentDate()));
    EXPECT_EQ(say(QStringLiteral("(CariHareketID=? or FaturaID=?) and TeklifDurumu=2"), {id, id}), 3);
    EXPECT_TRUE(b.Kapat());
}

TEST_P(TeklifBelgeTest, ReadOnlyQuoteWritesNothing)
{
    int id = 0;
    {
        // The block ends the writing document before the same quote is opened read-only.
        TTeklifBelge b;
        id = teklifYaz(b, {{"X", 2, 50}});
        ASSERT_TRUE(b.Kapat());
    }
    // The total is set to a wrong value on purpose: a write-back would turn the 1 into 118 (2 x 50
    // and 18 %), so any write would show.
    ASSERT_TRUE(db().exec(QStringLiteral("Update ") + kTkHareket +
                          QStringLiteral(" Set Tutar=1, TeklifDurumu=1 Where CariHareketID=? or FaturaID=?"), {id, id}));
    // The line gets state 0 while its header stays at 1, so a write-back of the header's state to
    // its lines would show too.
    ASSERT_TRUE(db().exec(QStringLiteral("Update ") + kTkHareket + QStringLiteral(" Set TeklifDurumu=0 Where FaturaID=?"),
                          {id}));
    TTeklifBelge b;
    ASSERT_EQ(b.Ac(b0, id, 0, 0, SIYSaltOkunur).deger, TBelge::TAcilis::Acik);
    EXPECT_FALSE(b.SipariseAktar(QDate::currentDate()));
    // On a read-only quote the write-back reports success though nothing is written, while the
    // transfer above is refused.
    EXPECT_TRUE(b.KalemGuncelle());
    EXPECT_TRUE(b.Kapat());
    EXPECT_DOUBLE_EQ(deger(id, "Tutar").toDouble(), 1);
    EXPECT_EQ(say(QStringLiteral("FaturaID=? and TeklifDurumu=0"), {id}), 1);
}

}  // namespace

VN_DB_TEST_SUITE(TeklifBelgeTest);
