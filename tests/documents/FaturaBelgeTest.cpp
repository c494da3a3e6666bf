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

namespace {

const QString kBelgeHareket = QStringLiteral("Kx_1_1_CariHareket");

class FaturaBelgeTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        kullanici = db().lastInsertId().toInt();
        depo = ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("ANA DEPO")}});
        cari = ekleSatir(QStringLiteral("Kx_1_1_ChKart"),
                         {{QStringLiteral("Unvan"), QStringLiteral("ÇAĞLA TİCARET")},
                          {QStringLiteral("Adres1"), QStringLiteral("Gül Sk. 3")},
                          {QStringLiteral("VergiNo"), QStringLiteral("987")},
                          {QStringLiteral("KesintiOran1"), 2}});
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
    int basliklar() const
    {
        return const_cast<FaturaBelgeTest*>(this)
            ->db()
            .scalar(QStringLiteral("Select Count(*) From ") + kBelgeHareket + QStringLiteral(" Where HareketTurKodu=2"))
            .toInt();
    }
    QVariant baslikDeger(int id, const char* alan)
    {
        return db().scalar(QStringLiteral("Select ") + QString::fromLatin1(alan) + QStringLiteral(" From ") +
                               kBelgeHareket + QStringLiteral(" Where CariHareketID=?"),
                           {id});
    }
    void satirYaz(TFaturaBelge& b, double miktar, double fiyat, double kdv)
    {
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
        const int once = basliklar();
        const QString sonraki = sonrakiNo(d.seri);
        TFaturaBelge b;
        ASSERT_EQ(b.Ac(b0, 0, d.hemenCari ? cari : 0, d.islem, FIYYeniFatura).deger, TFaturaBelge::TAcilis::Acik);
        if (!d.hemenCari) {
            EXPECT_FALSE(b.Yazildi());
            EXPECT_EQ(basliklar(), once);
            EXPECT_FALSE(b.ADOStokHareket.isOpen());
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
        EXPECT_EQ(baslikDeger(id, "DepoID").toInt(), depo);
        EXPECT_EQ(baslikDeger(id, "Tarih").toDate(), QDate::currentDate());
        // Shown, never written: the warehouse and account names of the header query.
        EXPECT_EQ(b.AdoFatura.field(QStringLiteral("HSB_Unvan")).asString(), QStringLiteral("ÇAĞLA TİCARET"));
        // The lines open with one empty line.
        EXPECT_TRUE(b.ADOStokHareket.isOpen());
        EXPECT_EQ(b.ADOStokHareket.field(QStringLiteral("FaturaID")).asInteger(), id);
        EXPECT_TRUE(b.Kapat());
        EXPECT_EQ(basliklar(), once + 1);
    }
}

TEST_P(FaturaBelgeTest, ClosingBeforeTheAccountLeavesNoRow)
{
    TFaturaBelge b;
    ASSERT_EQ(b.Ac(b0, 0, 0, 0, FIYYeniFatura).deger, TFaturaBelge::TAcilis::Acik);
    b.AdoFatura.field(QStringLiteral("Aciklama")).setValue(QStringLiteral("yarım"));
    EXPECT_TRUE(b.Kapat());
    EXPECT_EQ(db().scalar(QStringLiteral("Select Count(*) From ") + kBelgeHareket).toInt(), 0);
    // A missing account for a new invoice leaves it unwritten too.
    ASSERT_EQ(b.Ac(b0, 0, cari + 100, 0, FIYYeniFatura).deger, TFaturaBelge::TAcilis::Acik);
    EXPECT_FALSE(b.Yazildi());
    EXPECT_TRUE(b.Kapat());
    EXPECT_EQ(db().scalar(QStringLiteral("Select Count(*) From ") + kBelgeHareket).toInt(), 0);
}

TEST_P(FaturaBelgeTest, LinesSumsAndWriteBackOnClosing)
{
    TFaturaBelge b;
    ASSERT_EQ(b.Ac(b0, 0, cari, 0, FIYYeniFatura).deger, TFaturaBelge::TAcilis::Acik);
    const int id = b.AdoFatura.field(QStringLiteral("CariHareketID")).asInteger();
    satirYaz(b, 1, 100, 18);
    ASSERT_TRUE(b.SatirKaydet());
    ASSERT_TRUE(b.SatirEkle());
    satirYaz(b, 1, 50, 18);
    ASSERT_TRUE(b.SatirEkle());  // posts the pending line first
    b.ADOStokHareket.cancel();
    EXPECT_TRUE(b.BakiyeHesapla());
    // 118 + 59 less the account's 2 % deduction, copied through the header onto each line.
    EXPECT_DOUBLE_EQ(b.HSBFaturaTutar.field(QStringLiteral("TT_NetTutar")).asFloat(), 174);
    ASSERT_EQ(b.AdoKDVListe.recordCount(), 1);
    EXPECT_DOUBLE_EQ(b.AdoKDVListe.field(QStringLiteral("KDVTutar")).asFloat(), 27);
    // Not written before closing.
    EXPECT_EQ(baslikDeger(id, "Tutar").toDouble(), 0);
    EXPECT_TRUE(b.Kapat());
    EXPECT_DOUBLE_EQ(baslikDeger(id, "Tutar").toDouble(), 174);
    EXPECT_DOUBLE_EQ(baslikDeger(id, "Borc").toDouble(), 174);
    EXPECT_DOUBLE_EQ(baslikDeger(id, "TutarKDVHaric").toDouble(), 150);
    EXPECT_EQ(baslikDeger(id, "TutarYaziIle").toString(),
              SayiyiYaziyaCevir(QStringLiteral("-TL"), QStringLiteral("-Krş"), 0, 174));
    EXPECT_EQ(db().scalar(QStringLiteral("Select Count(*) From ") + kBelgeHareket +
                              QStringLiteral(" Where FaturaID=? and EvrakNo=? and DepoID=?"),
                          {id, baslikDeger(id, "EvrakNo"), depo})
                  .toInt(),
              2);
}

TEST_P(FaturaBelgeTest, ReadOnlyRightAndReadOnlyOpeningWriteNothing)
{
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
        EXPECT_EQ(b.Ac(b0, id + 50, 0, 0, FIYDuzelt).deger, TFaturaBelge::TAcilis::Bulunamadi);
    }
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO UserYetki (AyarKodu, DegerTXT, UserID, YetkiBaslik) "
                                         "VALUES ('ScrYetkiFaturalar', 'SALTOKUNUR', ?, 'ScrYetkiFaturalar')"),
                          {kullanici}));
    TFaturaBelge b;
    const auto red = b.Ac(b0, 0, cari, 0, FIYYeniFatura);
    EXPECT_EQ(red.deger, TFaturaBelge::TAcilis::Reddedildi);
    EXPECT_EQ(red.mesaj, QStringLiteral("Yeni Fatura Ekleme yetkiniz yok!"));
    ASSERT_EQ(b.Ac(b0, id, 0, 0, FIYDuzelt).deger, TFaturaBelge::TAcilis::Acik);
    EXPECT_TRUE(b.SaltOkunur());
    EXPECT_FALSE(b.SatirEkle());
    EXPECT_TRUE(b.Kapat());
    EXPECT_EQ(baslikDeger(id, "Tutar").toDouble(), 999);
}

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
    ASSERT_TRUE(atandi);
    EXPECT_EQ(atandi.mesaj, QStringLiteral("S-9 nolu Fatura Zaten Mevcut"));
    EXPECT_EQ(b.AdoFatura.field(QStringLiteral("EvrakNo")).asString(), sonraki);
    EXPECT_TRUE(b.Kapat());
}

// A number that cannot be taken stops the header's post and is told, not
// lost: nothing is written and the invoice stays new.
TEST_P(FaturaBelgeTest, ANumberThatCannotBeTakenIsToldAndNothingIsWritten)
{
    refuseInserts(QStringLiteral("Kx_1_1_Kodlar"), QStringLiteral("KodAdi"), QStringLiteral("'SatisFaturaNo'"));
    TFaturaBelge b;
    ASSERT_EQ(b.Ac(b0, 0, 0, 0, FIYYeniFatura).deger, TFaturaBelge::TAcilis::Acik);
    const TSonuc s = b.CariAta(cari);
    EXPECT_FALSE(s);
    EXPECT_EQ(s.tur, TSonuc::VeriHatasi);
    EXPECT_TRUE(s.mesaj.contains(QStringLiteral("satir reddedildi"))) << s.mesaj.toStdString();
    EXPECT_FALSE(b.Yazildi());
    EXPECT_TRUE(b.Kapat());
    EXPECT_EQ(basliklar(), 0);
}

// The sums and the VAT and discount lists are read again only when a post
// can have changed them, the lists only while they are shown.
TEST_P(FaturaBelgeTest, SumsAndListsAreReadOnlyWhenAPostCanChangeThem)
{
    int toplam = 0, liste = 0;
    const auto onceki = TFonkDB::MetinDenetimi;
    TFonkDB::MetinDenetimi = [&](const QString& metin) {
        if (onceki)
            onceki(metin);
        toplam += metin.contains(QStringLiteral("TT_NetTutar"));
        liste += metin.contains(QStringLiteral("Group BY"), Qt::CaseInsensitive);
    };
    const auto say = [&](const std::function<void()>& is) {
        toplam = liste = 0;
        is();
        return std::pair{toplam, liste};
    };
    TFaturaBelge b;
    // A header written just now: nothing to add up yet.
    EXPECT_EQ(say([&] { ASSERT_EQ(b.Ac(b0, 0, cari, 0, FIYYeniFatura).deger, TFaturaBelge::TAcilis::Acik); }), std::pair(0, 0));
    const struct {
        const char* durum;
        bool listeler;
        const char* alan;  // empty: a new line
        QVariant deger;
        std::pair<int, int> okunan;  // sums, lists
    } durumlar[] = {
        {"new line, lists hidden", false, "", {}, {1, 0}},
        {"new line, lists shown", true, "", {}, {1, 2}},
        {"description only", true, "Aciklama", QStringLiteral("not"), {0, 0}},
        {"price, lists hidden", false, "BFiyat", 80, {1, 0}},
        {"VAT rate, lists shown", true, "KDVOran", 8, {1, 2}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.durum);
        b.ListelerGorunur = d.listeler;
        if (*d.alan == 0) {
            if (b.ADOStokHareket.state() != vn::db::DatasetState::Insert) {
                ASSERT_TRUE(b.SatirEkle());
            }
            satirYaz(b, 1, 100, 18);
        } else {
            b.ADOStokHareket.edit();
            b.ADOStokHareket.field(QLatin1String(d.alan)).setValue(d.deger);
        }
        EXPECT_EQ(say([&] { ASSERT_TRUE(b.SatirKaydet()); }), d.okunan);
    }
    // Two lines less the account's 2 % deduction: 100 at 18 %, and 80 at 8 %.
    const double net = (100 + 18 - 2) + (80 + 6.4 - 1.6);
    EXPECT_NEAR(b.HSBFaturaTutar.field(QStringLiteral("TT_NetTutar")).asFloat(), net, 1e-9);
    // Closing writes the sums read after the last post back without reading them again.
    const int id = b.AdoFatura.field(QStringLiteral("CariHareketID")).asInteger();
    EXPECT_EQ(say([&] { EXPECT_TRUE(b.Kapat()); }), std::pair(0, 0));
    EXPECT_NEAR(baslikDeger(id, "Borc").toDouble(), net, 1e-9);
    TFonkDB::MetinDenetimi = onceki;
}

VN_DB_TEST_SUITE(FaturaBelgeTest);

}  // namespace
