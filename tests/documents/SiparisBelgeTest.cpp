// An order worked on through its document on both engines, from its context
// alone: the posted line's side by direction, the header written at the
// account with the shared number series, the invoicing state and the sums
// written back on closing, the read-only right, and a write-back that fails
// half way.
#include "core/Baglam.h"
#include "documents/SiparisBelge.h"

#include "core/Numaralama.h"
#include "platform/db/Connection.h"

#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

namespace {

// One table holds both kinds of row: an order's header has HareketTurKodu 200, its lines have 201
// and point to the header's CariHareketID through FaturaID. Reads and counts on it therefore see
// headers and lines together.
const QString kSiparisHareket = QStringLiteral("Kx_1_1_CariHareket");

// Each test gets a user, a depot and an account as real rows and works through b0. The tests drive
// TSiparisBelge and then read the table by plain SQL, so they check what was stored and not what
// the document still holds in memory.
class SiparisBelgeTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it has to be
        // asked for here before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        // The id must be read before the next insert replaces it. It goes into the context and
        // later into the UserYetki row that limits this user.
        kullanici = db().lastInsertId().toInt();
        depo = ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("ANA DEPO")}});
        // The tax number and office are filled in so that their absence on a header means
        // something: CariAta copies the number, while opening with the account leaves both empty.
        cari = ekleSatir(QStringLiteral("Kx_1_1_ChKart"),
                         {{QStringLiteral("Unvan"), QStringLiteral("ÇAĞLA TİCARET")},
                          {QStringLiteral("Adres1"), QStringLiteral("Gül Sk. 3")},
                          {QStringLiteral("VergiNo"), QStringLiteral("987")},
                          {QStringLiteral("VergiDairesi"), QStringLiteral("KADIKÖY")}});
        // The session goes before the context is made, so b0 is all the document gets to work
        // with.
        oturumuKaldir();
        b0 = baglam(kullanici);
    }
    void TearDown() override
    {
        // Nothing was shown: every outcome came back in a result.
        EXPECT_EQ(vn::test::dialogs().count(), 0) << vn::test::dialogs().texts().join(u'|').toStdString();
        // The dialog check above is an EXPECT and not an ASSERT, so the base still cleans up when
        // it fails.
        SchemaDbTest::TearDown();
    }
    // Reads one column of one row straight from the table. The column name is joined into the text
    // because a name cannot be bound as a parameter; the id is bound.
    QVariant deger(int id, const char* alan)
    {
        return db().scalar(QStringLiteral("Select ") + QString::fromLatin1(alan) + QStringLiteral(" From ") +
                               kSiparisHareket + QStringLiteral(" Where CariHareketID=?"),
                           {id});
    }
    // Counts every row, headers and lines, including those marked Silindi. A condition is appended
    // after "1=1", so it has to begin with its own " and ".
    int satirSayisi(const QString& kosul = QString())
    {
        return db().scalar(QStringLiteral("Select Count(*) From ") + kSiparisHareket + QStringLiteral(" Where 1=1") +
                           kosul)
            .toInt();
    }
    // A new order with its account, one line of 2 x 10 at 18 % not included posted.
    int siparisYaz(TSiparisBelge& b, int islem)
    {
        // The zeros stand for no existing order and no account yet. EXPECT is used throughout this
        // helper because ASSERT needs a function that returns void.
        EXPECT_EQ(b.Ac(b0, 0, 0, islem, SIYYeniEkle).deger, TBelge::TAcilis::Acik);
        EXPECT_TRUE(b.CariAta(cari));
        vn::db::Dataset& s = b.ADOStokHareket;
        // After the account is set a line is already open for entry, so SatirEkle is not called
        // before the fields are filled.
        EXPECT_TRUE(s.isEditing());
        s.field(QStringLiteral("StokAdi")).setValue(QStringLiteral("Vida"));
        s.field(QStringLiteral("StokBirim")).setValue(QStringLiteral("Adet"));
        s.field(QStringLiteral("Miktar")).setValue(2.0);
        s.field(QStringLiteral("BFiyat")).setValue(10.0);
        s.field(QStringLiteral("KDVOran")).setValue(18.0);
        // With VAT not included the line comes to 2 x 10 = 20, plus 18 % = 3.6, so 23.6 in all.
        // The tests below expect these three figures.
        s.field(QStringLiteral("KdvDahil")).setValue(false);
        // A typed note that the posting is expected to replace; the first test checks that the
        // stored text starts with the generated one.
        s.field(QStringLiteral("Aciklama")).setValue(QStringLiteral("kendi notum"));
        EXPECT_TRUE(b.SatirKaydet());
        // Returns the header's id. The posted line stays current in ADOStokHareket, and callers
        // read its own id from there.
        return b.BaslikID();
    }
    int kullanici = 0, depo = 0, cari = 0;
    TBaglam b0;
};

TEST_P(SiparisBelgeTest, LinePostsTheSideOfItsDirection)
{
    // borc names the column that must hold the amount and alacak the one that must stay zero, not
    // the columns of those names: for direction 1 the two are swapped. The stock goes out (Cikan)
    // for a received order and comes in (Giren) for a given one.
    const struct {
        int islem;
        const char* baslikTuru;
        const char* satirTuru;
        const char* aciklama;
        const char* borc;
        const char* alacak;
        const char* stokMik;
        const char* stokTutar;
    } durumlar[] = {
        {0, "ALINAN SİPARİŞ", "Alınan Sip.(borç)", "Alınan Sip.- Vida ", "Borc", "Alacak", "CikanStokMik",
         "CikanStokTutar"},
        {1, "VERİLEN SİPARİŞ", "Verilen Sip. (alacak)", "Verilen Sip.- Vida ", "Alacak", "Borc", "GirenStokMik",
         "GirenStokTutar"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.baslikTuru);
        // Asked for before the order exists, and the order must then get the same number. With
        // false the call therefore only looks at the series and uses nothing up.
        const QString no = TNumaralama::KodVer(b0, QStringLiteral("SiparisNo"), false).deger;
        TSiparisBelge b;
        const int id = siparisYaz(b, d.islem);
        ASSERT_GT(id, 0);
        // Taken while the line is still current, since the checks after Kapat need its id.
        const int satir = b.ADOStokHareket.field(QStringLiteral("CariHareketID")).asInteger();
        // Header: written at the account with the next number of the one series.
        EXPECT_EQ(deger(id, "HareketTurKodu").toInt(), 200);
        EXPECT_EQ(deger(id, "HareketTurAdi").toString(), QStringLiteral("SİPARİŞ"));
        EXPECT_EQ(deger(id, "EvrakNo").toString(), no);
        EXPECT_EQ(deger(id, "IslemTuru").toString(), QString::fromUtf8(d.baslikTuru));
        EXPECT_EQ(deger(id, "Aciklama").toString(), no + QStringLiteral(" nolu ") + QString::fromUtf8(d.baslikTuru));
        // The test never sets a depot on the order; the one from SetUp has to be filled in by the
        // document.
        EXPECT_EQ(deger(id, "DepoID").toInt(), depo);
        EXPECT_EQ(deger(id, "FaturaVergiNo").toString(), QStringLiteral("987"));
        EXPECT_EQ(b.AdoFatura.field(QStringLiteral("HSBIslemTuru")).asString(), QString::fromUtf8(d.baslikTuru));
        // Line: the full arithmetic and the direction's side; the description is the generated one.
        EXPECT_EQ(deger(satir, "HareketTurKodu").toInt(), 201);
        EXPECT_EQ(deger(satir, "HareketTurAdi").toString(), QStringLiteral("SİPARİŞ-HAREKET"));
        EXPECT_DOUBLE_EQ(deger(satir, "Tutar").toDouble(), 23.6);
        EXPECT_DOUBLE_EQ(deger(satir, d.borc).toDouble(), 23.6);
        EXPECT_DOUBLE_EQ(deger(satir, d.alacak).toDouble(), 0);
        EXPECT_DOUBLE_EQ(deger(satir, d.stokMik).toDouble(), 2);
        // The stock amount carries the VAT as well, 23.6, while TutarKDVHaric keeps the bare 20.
        EXPECT_DOUBLE_EQ(deger(satir, d.stokTutar).toDouble(), 23.6);
        EXPECT_DOUBLE_EQ(deger(satir, "TutarKDVHaric").toDouble(), 20);
        EXPECT_EQ(deger(satir, "IslemTuru").toString(), QString::fromUtf8(d.satirTuru));
        // Only the beginning is compared, so whatever follows the stock name is left open.
        EXPECT_TRUE(deger(satir, "Aciklama").toString().startsWith(QString::fromUtf8(d.aciklama)));
        EXPECT_TRUE(deger(satir, "Faturalanacak").toBool());
        EXPECT_FALSE(deger(satir, "Faturalandi").toBool());
        // The header's totals follow the posted line in its transaction.
        EXPECT_DOUBLE_EQ(deger(id, d.borc).toDouble(), 23.6);
        // The document's own total must agree with the header row just read from the table.
        EXPECT_DOUBLE_EQ(b.Toplam().deger(u"TT_NetTutar"), 23.6);
        // A changed header reaches the line at the write-back of closing.
        b.AdoFatura.edit();
        // The change is left unposted on purpose: Kapat has to save the header first and then
        // carry the number to the lines.
        b.AdoFatura.field(QStringLiteral("EvrakNo")).setValue(QStringLiteral("S-77"));
        EXPECT_TRUE(b.Kapat());
        EXPECT_EQ(deger(satir, "EvrakNo").toString(), QStringLiteral("S-77"));
        EXPECT_EQ(deger(satir, "ChUnvan").toString(), QStringLiteral("ÇAĞLA TİCARET"));
        EXPECT_DOUBLE_EQ(deger(id, "TutarKDVHaric").toDouble(), 20);
        EXPECT_DOUBLE_EQ(deger(id, "KDVTutar").toDouble(), 3.6);
        // One line, none invoiced, gives state 0. The codes are worked out in
        // WriteBackGivesTheInvoicingState.
        EXPECT_EQ(deger(id, "FtLanmaDurumKodu").toInt(), 0);
    }
}

TEST_P(SiparisBelgeTest, HeaderIsWrittenOnlyWithAnAccount)
{
    {
        // Closing before the account leaves no row; a typed number is kept unwritten.
        TSiparisBelge b;
        ASSERT_EQ(b.Ac(b0, 0, 0, 0, SIYYeniEkle).deger, TBelge::TAcilis::Acik);
        b.AdoFatura.field(QStringLiteral("EvrakNo")).setValue(QStringLiteral("EL-1"));
        EXPECT_FALSE(b.Yazildi());
        // Closing an order that was never written counts as success, not as an error.
        EXPECT_TRUE(b.Kapat());
        EXPECT_EQ(satirSayisi(), 0);
    }
    {
        // From an account window: written at once, without the tax office and number.
        TSiparisBelge b;
        ASSERT_EQ(b.Ac(b0, 0, cari, 1, SIYYeniEkle).deger, TBelge::TAcilis::Acik);
        ASSERT_TRUE(b.Yazildi());
        const int id = b.BaslikID();
        EXPECT_EQ(deger(id, "ChUnvan").toString(), QStringLiteral("ÇAĞLA TİCARET"));
        EXPECT_EQ(deger(id, "FaturaAdresi").toString(), QStringLiteral("Gül Sk. 3"));
        EXPECT_TRUE(deger(id, "FaturaVergiNo").toString().isEmpty());
        EXPECT_TRUE(deger(id, "FaturaVergiDairesi").toString().isEmpty());
        EXPECT_EQ(deger(id, "IslemTuru").toString(), QStringLiteral("VERİLEN SİPARİŞ"));
        EXPECT_TRUE(b.Kapat());
        // The one row is the second block's header. It stays without any line, and the first block
        // has added nothing.
        EXPECT_EQ(satirSayisi(), 1);
    }
}

TEST_P(SiparisBelgeTest, WriteBackGivesTheInvoicingState)
{
    // beklenen follows from the counts of undeleted lines: 0 when none is invoiced, 2 when some
    // are, 1 when both counts are equal. With every line deleted it is 0 of 0, which counts as
    // equal and gives 1.
    const struct {
        const char* durum;
        int satirlar;
        int faturalanan;
        bool hepsiSilindi;
        int beklenen;
    } durumlar[] = {
        {"none invoiced", 3, 0, false, 0},
        {"two of three invoiced", 3, 2, false, 2},
        {"all invoiced", 3, 3, false, 1},
        {"every line deleted", 2, 1, true, 1},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.durum);
        const int id = ekleSatir(kSiparisHareket, {{QStringLiteral("HareketTurKodu"), 200},
                                                   {QStringLiteral("IslemKodu"), 0},
                                                   {QStringLiteral("CariID"), cari},
                                                   {QStringLiteral("EvrakNo"), QStringLiteral("S-1")}});
        for (int i = 0; i < d.satirlar; ++i)
            ekleSatir(kSiparisHareket, {{QStringLiteral("HareketTurKodu"), 201},
                                        {QStringLiteral("FaturaID"), id},
                                        {QStringLiteral("Tutar"), 10},
                                        {QStringLiteral("Faturalandi"), i < d.faturalanan},
                                        {QStringLiteral("Silindi"), d.hepsiSilindi}});
        TSiparisBelge b;
        ASSERT_EQ(b.Ac(b0, id, 0, 0, SIYDuzelt).deger, TBelge::TAcilis::Acik);
        const auto n = b.AcCtrlTablo();
        ASSERT_TRUE(n);
        // Deleted lines drop out of both counts, so the last case gives 0 and 0 although it has
        // two rows.
        EXPECT_EQ(n.deger.RcCount, d.hepsiSilindi ? 0 : d.satirlar);
        EXPECT_EQ(n.deger.RcFaturalandi, d.hepsiSilindi ? 0 : d.faturalanan);
        // Nothing was edited, yet closing must still work out the state and the sums.
        EXPECT_TRUE(b.Kapat());
        EXPECT_EQ(deger(id, "FtLanmaDurumKodu").toInt(), d.beklenen);
        // Three lines of 10 give 30; deleted lines add nothing, so the sum falls to 0.
        EXPECT_DOUBLE_EQ(deger(id, "Tutar").toDouble(), d.hepsiSilindi ? 0 : 10.0 * d.satirlar);
    }
}

// Closing and printing run the write-back; an order opened read only
// (by the right or by the mode) writes nothing, on closing as on printing.
TEST_P(SiparisBelgeTest, ReadOnlyRightAndReadOnlyOpeningWriteNothing)
{
    // 999 does not match the single line of 10, and the line has no EvrakNo. Any write-back would
    // show at once, as 10 on the header or as A1 on the line.
    const int id = ekleSatir(kSiparisHareket, {{QStringLiteral("HareketTurKodu"), 200},
                                               {QStringLiteral("CariID"), cari},
                                               {QStringLiteral("Tutar"), 999},
                                               {QStringLiteral("EvrakNo"), QStringLiteral("A1")}});
    const int satir = ekleSatir(kSiparisHareket, {{QStringLiteral("HareketTurKodu"), 201},
                                                  {QStringLiteral("FaturaID"), id},
                                                  {QStringLiteral("Tutar"), 10}});
    {
        TSiparisBelge b;
        ASSERT_EQ(b.Ac(b0, id, 0, 0, SIYSaltOkunur).deger, TBelge::TAcilis::Acik);
        // In read-only mode the write-back reports success without writing, so closing and
        // printing can go on.
        EXPECT_TRUE(b.KalemGuncelle());
        EXPECT_TRUE(b.Kapat());
        EXPECT_EQ(deger(id, "Tutar").toDouble(), 999);
        EXPECT_TRUE(deger(satir, "EvrakNo").toString().isEmpty());
        // Only two rows exist, so id + 50 names none of them. The same object can be opened again
        // after Kapat.
        EXPECT_EQ(b.Ac(b0, id + 50, 0, 0, SIYDuzelt).deger, TBelge::TAcilis::Bulunamadi);
    }
    // b0 was made before this row exists, so the right has to be looked up when the document is
    // opened and not when the context is built.
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO UserYetki (AyarKodu, DegerTXT, UserID, YetkiBaslik) "
                                         "VALUES ('ScrYetkiSiparisler', 'SALTOKUNUR', ?, 'ScrYetkiSiparisler')"),
                          {kullanici}));
    TSiparisBelge b;
    // The right refuses a new order outright and explains it in the message, while an existing
    // order still opens below.
    const auto red = b.Ac(b0, 0, cari, 0, SIYYeniEkle);
    EXPECT_EQ(red.deger, TBelge::TAcilis::Reddedildi);
    EXPECT_EQ(red.mesaj, QStringLiteral("Yeni Sipariş Ekleme yetkiniz yok!"));
    ASSERT_EQ(b.Ac(b0, id, 0, 0, SIYDuzelt).deger, TBelge::TAcilis::Acik);
    // Asked for SIYDuzelt, the document lowers itself to read only. Callers must go by Mod() and
    // not by the mode they passed.
    EXPECT_EQ(b.Mod(), SIYSaltOkunur);
    EXPECT_FALSE(b.SatirEkle());
    EXPECT_TRUE(b.Kapat());
    EXPECT_EQ(deger(id, "Tutar").toDouble(), 999);
    EXPECT_EQ(satirSayisi(), 2);
}

TEST_P(SiparisBelgeTest, AFailedWriteBackChangesNothing)
{
    TSiparisBelge b;
    const int id = siparisYaz(b, 0);
    ASSERT_GT(id, 0);
    const int satir = b.ADOStokHareket.field(QStringLiteral("CariHareketID")).asInteger();
    const QString no = deger(satir, "EvrakNo").toString();
    b.AdoFatura.edit();
    b.AdoFatura.field(QStringLiteral("EvrakNo")).setValue(QStringLiteral("S-99"));
    // Posted before the trigger exists, because this save also updates the row of kind 200. Only
    // the later write-back may fail.
    ASSERT_TRUE(b.BaslikKaydet());
    // The header's statement (the second) is refused.
    const QString tetik = isLocal()
        ? QStringLiteral("CREATE TRIGGER sp_bozuk BEFORE UPDATE ON ") + kSiparisHareket +
              QStringLiteral(" WHEN NEW.HareketTurKodu = 200 BEGIN SELECT RAISE(ABORT, 'bozuk'); END")
        : QStringLiteral("CREATE TRIGGER sp_bozuk BEFORE UPDATE ON ") + kSiparisHareket +
              QStringLiteral(" FOR EACH ROW IF NEW.HareketTurKodu = 200 THEN SIGNAL SQLSTATE '45000' "
                             "SET MESSAGE_TEXT = 'bozuk'; END IF");
    // The trigger stops updates of kind 200 only, so the lines' statement passes and the failure
    // falls between the two. Each engine needs its own syntax: RAISE for the local one, SIGNAL for
    // the server.
    ASSERT_TRUE(db().exec(tetik)) << db().lastError().toStdString();
    const TSonuc s = b.KalemGuncelle();
    EXPECT_FALSE(s);
    // The database's own text must come through in the result, as no dialog may show it.
    EXPECT_TRUE(s.mesaj.contains(QStringLiteral("bozuk"))) << s.mesaj.toStdString();
    // The lines' statement ran first and went back with it.
    EXPECT_EQ(deger(satir, "EvrakNo").toString(), no);
    // Has to go before Kapat, which runs the same write-back and would be refused again.
    ASSERT_TRUE(db().exec(QStringLiteral("DROP TRIGGER sp_bozuk")));
    EXPECT_TRUE(b.Kapat());
    // The second attempt brings the line up to date, so the failure left the document usable.
    EXPECT_EQ(deger(satir, "EvrakNo").toString(), QStringLiteral("S-99"));
}

}  // namespace

// The TEST_P bodies above run only once the suite is instantiated, which this does for the
// engines.
VN_DB_TEST_SUITE(SiparisBelgeTest);
