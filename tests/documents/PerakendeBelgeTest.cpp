// The till's receipt on both engines: the day's number (also with eight tills
// drawing at once), the cashier's edit right, scans raising or adding lines,
// a return, the header's totals, a receipt left without lines, and turning a
// receipt into an invoice of an account.
#include "core/Baglam.h"
#include "core/FonkStok.h"
#include "documents/PerakendeBelge.h"
#include "documents/PerakendeKurali.h"

#include "platform/db/Connection.h"

#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QSet>

#include <mutex>
#include <thread>

namespace {

// Receipt headers, their lines and payments are all rows of this table. The tests tell them apart
// by HareketTurKodu: 2 is a header, 3 a line, 1 a payment.
const QString kHareket = QStringLiteral("Kx_1_1_CariHareket");

// Holds one depot, one cashier, one ordinary account and two items. Most tests open receipts on
// the shared context b0 and then read the table directly, so they check what was stored and not
// only what the document shows.
class PerakendeBelgeTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        depo = ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("MAĞAZA")}});
        // Right 2 lets this cashier edit the receipts of others too, as the rule's table below
        // spells out.
        kasiyer = kasiyerEkle(QStringLiteral("KASA 1"), 2);
        cari = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("ÇAĞLA TİCARET")},
                                                          {QStringLiteral("Adres1"), QStringLiteral("Gül Sk. 3")},
                                                          {QStringLiteral("Sehir1"), QStringLiteral("İZMİR")}});
        stokA = stokEkle(QStringLiteral("8690001"), QStringLiteral("Ayran"), 59);
        // An item sold by weight. The first 7 characters of its label are the item's barcode, and
        // the divisor 1000 turns the label's grams into kilograms. Its price of 80 includes VAT.
        terazi = ekleSatir(QStringLiteral("Kx_1_1_StokKart"), {{QStringLiteral("Barkod"), QStringLiteral("2700001")},
                                                               {QStringLiteral("StokAdi"), QStringLiteral("Peynir")},
                                                               {QStringLiteral("StokBirim"), QStringLiteral("Kg")},
                                                               {QStringLiteral("BarkodTurID"), 1},
                                                               {QStringLiteral("BarkodUzunluk"), 7},
                                                               {QStringLiteral("BarkodMiktarBolen"), 1000.0},
                                                               {QStringLiteral("SatisFiyatPerakende"), 80.0},
                                                               {QStringLiteral("KDVDahilSatisFiyat"), true},
                                                               {QStringLiteral("KDVOran"), 10.0}});
        b0 = baglam();
    }
    // PerakendeCari is what makes the account a cashier. A receipt on a card without it doesn't
    // count for the day's numbers.
    int kasiyerEkle(const QString& unvan, int yetki)
    {
        return ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{QStringLiteral("Unvan"), unvan},
                                                          {QStringLiteral("PerakendeCari"), true},
                                                          {QStringLiteral("PerkDuzeltYetkiID"), yetki}});
    }
    // An item sold by the piece, with a plain barcode and a retail price that already includes 20
    // % VAT.
    int stokEkle(const QString& barkod, const QString& ad, double fiyat)
    {
        return ekleSatir(QStringLiteral("Kx_1_1_StokKart"), {{QStringLiteral("Barkod"), barkod},
                                                             {QStringLiteral("StokAdi"), ad},
                                                             {QStringLiteral("StokBirim"), QStringLiteral("Adet")},
                                                             {QStringLiteral("SatisFiyatPerakende"), fiyat},
                                                             {QStringLiteral("KDVDahilSatisFiyat"), true},
                                                             {QStringLiteral("KdvDahilAlisFiyat"), true},
                                                             {QStringLiteral("KDVOran"), 20.0}});
    }
    // A stored receipt header of the cashier card.
    int fisEkle(const QString& no, int islem, const QDate& gun, int hesap = 0)
    {
        // An account of 0 stands for the fixture's cashier. The number is stored as given, without
        // drawing one, so a test can build any state of the day.
        return ekleSatir(kHareket, {{QStringLiteral("HareketTurKodu"), 2},
                                    {QStringLiteral("IslemKodu"), islem},
                                    {QStringLiteral("CariID"), hesap ? hesap : kasiyer},
                                    {QStringLiteral("EvrakNo"), no},
                                    {QStringLiteral("Tarih"), QDateTime(gun, QTime(0, 0))}});
    }
    // Reads one column of one stored row. The column name is pasted into the statement, since a
    // name can't be bound as a parameter, while the id is bound.
    QVariant deger(int id, const char* alan)
    {
        return db().scalar(QStringLiteral("Select ") + QString::fromLatin1(alan) + QStringLiteral(" From ") + kHareket +
                               QStringLiteral(" Where CariHareketID=?"),
                           {id});
    }
    // The condition goes into the statement as it stands. It adds no filter for deleted rows, so a
    // count of 0 means the row is really gone.
    int say(const QString& kosul)
    {
        return db().scalar(QStringLiteral("Select Count(*) From ") + kHareket + QStringLiteral(" Where ") + kosul).toInt();
    }
    // A new receipt of the direction, written with its cashier.
    void yeniFis(TPerakendeBelge& b, int islem = 0)
    {
        // Opening with id 0 prepares an empty document; YeniFis then writes the header with its
        // number. A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(b.Ac(b0, 0, islem, PsIYYeniEkle).deger, TBelge::TAcilis::Acik);
        ASSERT_TRUE(b.YeniFis(kasiyer, QStringLiteral("KASA 1")));
    }
    // The barcode box: the scan, the card lookup of the till, the post.
    TSonuc okut(TPerakendeBelge& b, const QString& metin)
    {
        // BarkodOkut decides which text to look up and calls back with it. The lookup fills the
        // line in ADOStokHareket at the "PSATIS" price and tells whether a card was found.
        TSonuc s = b.BarkodOkut(metin, [&](const QString& t) {
            return fonkStok->fnkStokBulHrk(QStringLiteral("Barkod"), t, QStringLiteral("PSATIS"), b.ADOStokHareket)
                       .deger == TfonkStok::TStokBul::Bulundu;
        });
        // The line is posted only after a good scan. A failed one is handed back with its own
        // message.
        return s ? b.SatirKaydet() : s;
    }
    // The stored live lines of the receipt: barcode -> quantity.
    QMap<QString, double> satirlar(int fis)
    {
        QMap<QString, double> m;
        QSqlQuery q = db().query(QStringLiteral("Select Barkod, Miktar From ") + kHareket +
                                     QStringLiteral(" Where Silindi=False and FaturaID=?"),
                                 {fis});
        // Quantities of one barcode are added up, so two lines of 1.25 look like one of 2.5. A
        // test that cares about the number of lines has to count them with say().
        while (q.next())
            m[q.value(0).toString()] += q.value(1).toDouble();
        return m;
    }
    int depo = 0, kasiyer = 0, cari = 0, stokA = 0, terazi = 0;
    TBaglam b0;
};

TEST(PerakendeKuraliTest, NextNumberAfterTheDaysHighest)
{
    // The width is a minimum, not a limit: "999999" goes on to seven digits. Text that isn't
    // purely a number, be it "A-12" or "12 " with its trailing space, starts again at 1.
    const struct {
        const char* enBuyuk;
        int hane;
        const char* sonraki;
    } durumlar[] = {
        {"", 6, "000001"},       {"000041", 6, "000042"}, {"41", 6, "000042"}, {"A-12", 6, "000001"},
        {"12 ", 6, "000001"},    {"999999", 6, "1000000"}, {"7", 3, "008"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.enBuyuk);
        EXPECT_EQ(PerkSonrakiFisNo(QString::fromUtf8(d.enBuyuk), d.hane), QString::fromUtf8(d.sonraki));
    }
}

TEST(PerakendeKuraliTest, EditRightOnOwnAndOtherReceipts)
{
    using D = TPerkDuzeltme;
    // The acting cashier is 7 in every row, so a receipt of 7 is an own one and 8 is another's.
    // Right 0 refuses even the own receipt, 1 allows only the own, 2 allows both, and the unknown
    // value 3 gets a result of its own.
    const struct {
        int yetki;
        int fisCari;
        D durum;
    } durumlar[] = {{0, 7, D::YetkiYok}, {0, 8, D::YetkiYok}, {1, 7, D::Duzelt}, {1, 8, D::BaskaKasiyer},
                    {2, 7, D::Duzelt},   {2, 8, D::Duzelt},   {3, 7, D::Gosterme}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(testing::Message() << d.yetki << " " << d.fisCari);
        EXPECT_EQ(PerkDuzeltmeDurumu(d.yetki, d.fisCari, 7), d.durum);
    }
    EXPECT_EQ(PerkDuzeltmeMesaji(D::YetkiYok), kPerkYetkiYok);
    EXPECT_EQ(PerkDuzeltmeMesaji(D::BaskaKasiyer), kPerkBaskaKasiyer);
    // An allowed edit has no message, so the text is empty.
    EXPECT_TRUE(PerkDuzeltmeMesaji(D::Duzelt).isEmpty());
}

TEST(PerakendeKuraliTest, ScanRaisesTheLineOfItsBarcode)
{
    // The third line has no barcode. The last case scans an empty text and must not land on it.
    const QStringList satirlar{QStringLiteral("86901"), QStringLiteral("ABC"), QString()};
    const struct {
        const char* metin;
        bool kartTam;
        int satir;
    } durumlar[] = {
        {"abc", false, 1},    // ignoring case
        {"86901", true, 0},   // equal wins whatever the cards
        {"869", false, 0},    // only a longer barcode's line, and no card of its own
        {"869", true, -1},    // a card has exactly "869": a line of its own
        {"8690", true, -1},   // likewise for any prefix a card has
        {"77", false, -1},
        {"", false, -1},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.metin);
        EXPECT_EQ(PerkSatirBul(satirlar, QString::fromUtf8(d.metin), d.kartTam), d.satir);
    }
}

TEST(PerakendeKuraliTest, FavouriteTileEscapesTheName)
{
    // The tile's text is markup, so a name holding tags or "&" must be escaped or it would change
    // the tile's look instead of being shown.
    const QString m = PerkFavoriMetni(QStringLiteral("<b>Çay & Şeker</b>"), 1234.5);
    EXPECT_TRUE(m.contains(QStringLiteral("&lt;b&gt;Çay &amp; Şeker&lt;/b&gt;"))) << m.toStdString();
    EXPECT_FALSE(m.contains(QStringLiteral("<b>Çay")));
}

TEST_P(PerakendeBelgeTest, NumberIsTheDaysNextPerDirection)
{
    const QDate gun(2026, 3, 9);
    oturumuKaldir();
    const TBaglam b = baglam();
    EXPECT_EQ(fnkPerkFisNoTXT(b, 0, gun).deger, QStringLiteral("000001"));
    // Fills the day with 000001 to 000041, so 000042 is the number to expect.
    for (int i = 1; i <= 41; ++i)
        fisEkle(QString::number(i).rightJustified(6, u'0'), 0, gun);
    // Not counted: another day, a deleted receipt, an account that is no cashier.
    fisEkle(QStringLiteral("000500"), 0, gun.addDays(1));
    // The three rows that don't count have numbers of their own above 41. A wrong result of
    // 000501, 000401 or 000301 therefore tells which of them was counted by mistake.
    const int silinen = fisEkle(QStringLiteral("000400"), 0, gun);
    ASSERT_TRUE(db().exec(QStringLiteral("Update ") + kHareket + QStringLiteral(" Set Silindi=True Where CariHareketID=?"),
                          {silinen}));
    fisEkle(QStringLiteral("000300"), 0, gun, cari);
    const struct {
        int islem;
        const char* no;
    } durumlar[] = {{0, "000042"}, {1, "000001"}};
    // The returns of that day are still empty, so they start at 000001 although the sales are at
    // 42.
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.islem);
        const TDegerSonuc<QString> no = fnkPerkFisNoTXT(b, d.islem, gun);
        ASSERT_TRUE(no) << no.mesaj.toStdString();
        EXPECT_EQ(no.deger, QString::fromUtf8(d.no));
    }
    // A highest that is no number starts the day again.
    fisEkle(QStringLiteral("X-1"), 1, gun);
    EXPECT_EQ(fnkPerkFisNoTXT(b, 1, gun).deger, QStringLiteral("000001"));
}

TEST_P(PerakendeBelgeTest, NewReceiptIsWrittenAtOnceWithCashierAndNumber)
{
    const int baska = kasiyerEkle(QStringLiteral("KASA 2"), 2);
    // Stored under another cashier and today's date, the day a new receipt is drawn for, so the
    // next number has to be 000008.
    fisEkle(QStringLiteral("000007"), 0, QDate::currentDate(), baska);
    TPerakendeBelge b;
    yeniFis(b);
    const int id = b.BaslikID();
    // The header is a stored row before any item is scanned, so it has an id already.
    ASSERT_GT(id, 0);
    EXPECT_EQ(deger(id, "EvrakNo").toString(), QStringLiteral("000008")) << "shared by all cashiers";
    EXPECT_EQ(deger(id, "CariID").toInt(), kasiyer);
    EXPECT_EQ(deger(id, "ChUnvan").toString(), QStringLiteral("KASA 1"));
    EXPECT_EQ(deger(id, "HareketTurAdi").toString(), QStringLiteral("P.SATIŞ"));
    EXPECT_EQ(deger(id, "IslemTuru").toString(), QStringLiteral("PERAKENDE SATIŞ"));
    EXPECT_EQ(deger(id, "Aciklama").toString(), QStringLiteral("000008 nolu PERAKENDE SATIŞ"));
    EXPECT_EQ(deger(id, "OdemeSekli").toString(), QStringLiteral("AÇIK HESAP"));
    EXPECT_EQ(deger(id, "DepoID").toInt(), depo);
    EXPECT_FALSE(deger(id, "Silindi").toBool());
    EXPECT_TRUE(deger(id, "FaturaAdresi").toString().isEmpty()) << "an address comes only with an account";
    // A return has its own sequence and names.
    TPerakendeBelge iade;
    // The sale above took 000008 today, yet the return gets 000001.
    yeniFis(iade, 1);
    EXPECT_EQ(deger(iade.BaslikID(), "EvrakNo").toString(), QStringLiteral("000001"));
    EXPECT_EQ(deger(iade.BaslikID(), "IslemTuru").toString(), QStringLiteral("P.Satış-İade"));
    // The document's display column has a longer text than the stored IslemTuru, so the two are
    // checked separately.
    EXPECT_EQ(iade.AdoFatura.field(QStringLiteral("HSBIslemTuru")).asString(), QStringLiteral("Perakende Satış İade"));
    // "Oto.Kod Ver" after a date change draws that day's next.
    fisEkle(QStringLiteral("000019"), 0, QDate(2026, 1, 2));
    b.AdoFatura.edit();
    b.AdoFatura.field(QStringLiteral("Tarih")).setValue(QDateTime(QDate(2026, 1, 2), QTime(0, 0)));
    // That day's highest is 000019, so the draw gives 000020. It is read from the dataset, since
    // the changed header hasn't been posted.
    ASSERT_TRUE(b.OtoNoVer(false));
    EXPECT_EQ(b.AdoFatura.field(QStringLiteral("EvrakNo")).asString(), QStringLiteral("000020"));
    EXPECT_FALSE(b.OtoNoVer(true)) << "the setting keeps a number typed";
}

TEST_P(PerakendeBelgeTest, EightTillsDrawingAtOnceNeverShareANumber)
{
    // 8 tills with 100 receipts each make 800 draws for one day and one direction, all competing
    // for the same next number.
    constexpr int kTill = 8, kFis = 100;
    std::mutex kilit;
    QStringList hatalar;
    std::vector<std::thread> tiller;
    for (int i = 0; i < kTill; ++i)
        tiller.emplace_back([&] {
            // A connection belongs to the thread that opened it: one till, one workstation.
            std::unique_ptr<vn::db::Connection> baglanti;
            {
                // The fixture's helper is shared by all threads, so the connections are opened one
                // at a time. Only the opening is locked; the receipts below run side by side.
                std::lock_guard<std::mutex> l(kilit);
                baglanti = openAnother();
            }
            // Each till works on its own copy of the context. Setting the connection in b0 itself
            // would change it for the other threads. The unique_ptr above keeps the connection
            // alive for as long as the receipts use it.
            TBaglam b = b0;
            b.baglanti = baglanti.get();
            for (int n = 0; n < kFis; ++n) {
                TPerakendeBelge fis;
                const TDegerSonuc<TBelge::TAcilis> a = fis.Ac(b, 0, 0, PsIYYeniEkle);
                // A failed opening is turned into the same result type, so one check below catches
                // an error of either step.
                TSonuc s = a ? fis.YeniFis(kasiyer, QStringLiteral("KASA 1")) : TSonuc(a);
                if (!s) {
                    std::lock_guard<std::mutex> l(kilit);
                    hatalar << s.mesaj;
                }
            }
        });
    // The threads write to the list of errors and use the lock, both locals of this test, so all
    // must have ended before the list is read.
    for (std::thread& t : tiller)
        t.join();
    EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(u'\n').toStdString();
    // The fixture stores no header of its own, so each row of type 2 comes from one of the tills.
    QSqlQuery q = db().query(QStringLiteral("Select EvrakNo From ") + kHareket + QStringLiteral(" Where HareketTurKodu=2"));
    QSet<QString> nolar;
    int n = 0;
    while (q.next()) {
        nolar.insert(q.value(0).toString());
        ++n;
    }
    EXPECT_EQ(n, kTill * kFis);
    // The set drops duplicates. If two tills had drawn one number, it would be smaller than the
    // count of rows.
    EXPECT_EQ(nolar.size(), kTill * kFis);
    // Numbers drawn without a gap on an empty day reach 000800 with the last of the 800 receipts.
    EXPECT_TRUE(nolar.contains(QStringLiteral("000800")));
}

TEST_P(PerakendeBelgeTest, CashierEditRightIsReadFromTheCard)
{
    const int sifir = kasiyerEkle(QStringLiteral("KASA 0"), 0);
    const int bir = kasiyerEkle(QStringLiteral("KASA B"), 1);
    oturumuKaldir();
    const TBaglam b = baglam();
    const int kendi = fisEkle(QStringLiteral("000001"), 0, QDate::currentDate(), bir);
    const int baskasi = fisEkle(QStringLiteral("000002"), 0, QDate::currentDate(), kasiyer);
    const struct {
        int kasiyer;
        int fis;
        TPerkDuzeltme durum;
    } durumlar[] = {
        {sifir, baskasi, TPerkDuzeltme::YetkiYok}, {bir, kendi, TPerkDuzeltme::Duzelt},
        {bir, baskasi, TPerkDuzeltme::BaskaKasiyer}, {kasiyer, kendi, TPerkDuzeltme::Duzelt},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(testing::Message() << d.kasiyer << " " << d.fis);
        // The right comes from the acting cashier's card, the owner from the stored receipt; the
        // rule tested above then decides on the two.
        const TDegerSonuc<int> y = PerkKasiyerYetkisi(b, d.kasiyer);
        ASSERT_TRUE(y);
        EXPECT_EQ(PerkDuzeltmeDurumu(y.deger, deger(d.fis, "CariID").toInt(), d.kasiyer), d.durum);
    }
}

TEST_P(PerakendeBelgeTest, ScansRaiseOrAddLines)
{
    // This barcode is the start of "86901" and of "8690001", so a scan of it could wrongly raise
    // one of their lines.
    const int kisa = stokEkle(QStringLiteral("869"), QStringLiteral("Kısa"), 5);
    stokEkle(QStringLiteral("86901"), QStringLiteral("Uzun"), 7);
    TPerakendeBelge b;
    yeniFis(b);
    const int fis = b.BaslikID();
    // Three scans of one item end as a single line with quantity 3.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(okut(b, QStringLiteral("8690001")));
    EXPECT_EQ(satirlar(fis), (QMap<QString, double>{{QStringLiteral("8690001"), 3}}));
    // A scale label: the card's item part, the weight in grams, a check digit.
    ASSERT_TRUE(okut(b, QStringLiteral("2700001012505")));
    // Label 2700001 01250 5 is item 2700001 with 1250 g, and 1250 / 1000 = 1.25 kg. The same label
    // again means a second package, so it makes a second line.
    ASSERT_TRUE(okut(b, QStringLiteral("2700001012505")));
    EXPECT_EQ(say(QStringLiteral("FaturaID=") + QString::number(fis) + QStringLiteral(" and StokID=") +
                  QString::number(terazi)),
              2)
        << "a label never raises a line";
    // "869" beside a line "86901": the card "869" has exactly that barcode.
    ASSERT_TRUE(okut(b, QStringLiteral("86901")));
    // The line "86901" has to be there already, or the choice between raising a longer barcode's
    // line and adding an own one wouldn't arise.
    ASSERT_TRUE(okut(b, QStringLiteral("869")));
    const QMap<QString, double> m = satirlar(fis);
    // Two label lines of 1.25 kg, added up by satirlar().
    EXPECT_DOUBLE_EQ(m.value(QStringLiteral("2700001")), 2.5);
    EXPECT_DOUBLE_EQ(m.value(QStringLiteral("86901")), 1);
    EXPECT_DOUBLE_EQ(m.value(QStringLiteral("869")), 1);
    EXPECT_EQ(say(QStringLiteral("StokID=") + QString::number(kisa)), 1);
    // Sale lines: debit of the cashier, stock out, the till's retail price VAT included.
    const int a = db().scalar(QStringLiteral("Select CariHareketID From ") + kHareket + QStringLiteral(" Where StokID=?"),
                              {stokA})
                      .toInt();
    // 3 x 59 = 177, with no VAT added on top because the price includes it.
    EXPECT_DOUBLE_EQ(deger(a, "Borc").toDouble(), 177);
    EXPECT_DOUBLE_EQ(deger(a, "CikanStokMik").toDouble(), 3);
    EXPECT_EQ(deger(a, "IslemTuru").toString(), QStringLiteral("SATIŞ Fat. (borç)"));
    // Until the receipt is transferred to an account, its lines stand on the cashier's card.
    EXPECT_EQ(deger(a, "CariID").toInt(), kasiyer);
    EXPECT_EQ(deger(a, "HareketTurKodu").toInt(), 3);
    EXPECT_EQ(deger(a, "EvrakNo").toString(), deger(fis, "EvrakNo").toString());
    // 177 + 2 x 1,25 x 80 + 7 + 5 at the post, and the header written back.
    EXPECT_DOUBLE_EQ(b.Toplam().deger(u"TT_NetTutar"), 389);
    EXPECT_DOUBLE_EQ(deger(fis, "Borc").toDouble(), 389);
    // The header's Borc is right after each post. The net total, VAT and amount in words are
    // checked only after this call.
    ASSERT_TRUE(b.KalemGuncelle());
    // Whatever the column's name suggests, it holds the same 389 as the total of prices with VAT.
    EXPECT_DOUBLE_EQ(deger(fis, "TutarKDVHaric").toDouble(), 389) << "the receipt's net total";
    EXPECT_NEAR(deger(fis, "KDVTutar").toDouble(), b.Toplam().KDVTutar, 0.005);
    EXPECT_EQ(deger(fis, "TutarYaziIle").toString(), QStringLiteral(" "));
}

TEST_P(PerakendeBelgeTest, ReturnScanCreditsTheCashierAndMovesStockIn)
{
    TPerakendeBelge b;
    yeniFis(b, 1);
    ASSERT_TRUE(okut(b, QStringLiteral("8690001")));
    // The dataset still stands on the line just posted, so its id can be taken from there.
    const int a = b.ADOStokHareket.field(QStringLiteral("CariHareketID")).asInteger();
    // A return mirrors a sale: the 59 goes to Alacak instead of Borc, and the piece to
    // GirenStokMik instead of CikanStokMik.
    EXPECT_DOUBLE_EQ(deger(a, "Alacak").toDouble(), 59);
    EXPECT_DOUBLE_EQ(deger(a, "Borc").toDouble(), 0);
    EXPECT_DOUBLE_EQ(deger(a, "GirenStokMik").toDouble(), 1);
    EXPECT_DOUBLE_EQ(deger(a, "CikanStokMik").toDouble(), 0);
    EXPECT_EQ(deger(a, "IslemTuru").toString(), QStringLiteral("ALIŞ Fat. (alacak)"));
    EXPECT_TRUE(deger(a, "Aciklama").toString().startsWith(QStringLiteral("ALIŞ Fat.- Ayran 1-Adet")));
    // The header's total changes sides along with its line.
    EXPECT_DOUBLE_EQ(deger(b.BaslikID(), "Alacak").toDouble(), 59);
}

TEST_P(PerakendeBelgeTest, ReceiptWithoutLinesIsRemovedOnClosing)
{
    {
        TPerakendeBelge b;
        yeniFis(b);
        const int id = b.BaslikID();
        ASSERT_TRUE(b.FisKapat());
        // say() counts deleted rows too, so 0 means the row was removed and not merely marked.
        EXPECT_EQ(say(QStringLiteral("CariHareketID=") + QString::number(id)), 0);
    }
    {
        // Its lines deleted, the receipt stays with its totals.
        TPerakendeBelge b;
        yeniFis(b);
        const int id = b.BaslikID();
        ASSERT_TRUE(okut(b, QStringLiteral("8690001")));
        ASSERT_TRUE(b.SatirSil(b.ADOStokHareket.field(QStringLiteral("CariHareketID")).asInteger(),
                               QDateTime::currentDateTime()));
        ASSERT_TRUE(b.FisKapat());
        // What matters is whether a line was ever posted. This receipt had one, so it is kept
        // although nothing is left to sell on it.
        EXPECT_EQ(say(QStringLiteral("CariHareketID=") + QString::number(id)), 1);
        EXPECT_DOUBLE_EQ(deger(id, "Tutar").toDouble(), 0);
    }
    // An id of 0 means no receipt, which counts as success.
    EXPECT_TRUE(PerkBosFisSil(b0, 0)) << "nothing to do";
}

TEST_P(PerakendeBelgeTest, TransferMovesHeaderLinesAndPaymentsTogether)
{
    TPerakendeBelge b;
    yeniFis(b);
    const int fis = b.BaslikID();
    ASSERT_TRUE(okut(b, QStringLiteral("8690001")));
    ASSERT_TRUE(b.KalemGuncelle());
    // A payment of the full 59. It is tied to the receipt by OdemeYapilanHareketID, unlike the
    // lines, which use FaturaID, so the transfer has to find it by another column.
    const int odeme = ekleSatir(kHareket, {{QStringLiteral("HareketTurKodu"), 1},
                                           {QStringLiteral("CariID"), kasiyer},
                                           {QStringLiteral("OdemeYapilanHareketID"), fis},
                                           {QStringLiteral("Alacak"), 59.0},
                                           {QStringLiteral("Tutar"), 59.0}});
    const int satir = b.ADOStokHareket.field(QStringLiteral("CariHareketID")).asInteger();
    // A refused statement (the payments', the last) leaves everything on the cashier.
    const QString tetik = isLocal()
        ? QStringLiteral("CREATE TRIGGER prk_bozuk BEFORE UPDATE ON ") + kHareket +
              QStringLiteral(" WHEN NEW.HareketTurKodu = 1 BEGIN SELECT RAISE(ABORT, 'bozuk'); END")
        : QStringLiteral("CREATE TRIGGER prk_bozuk BEFORE UPDATE ON ") + kHareket +
              QStringLiteral(" FOR EACH ROW IF NEW.HareketTurKodu = 1 THEN SIGNAL SQLSTATE '45000' "
                             "SET MESSAGE_TEXT = 'bozuk'; END IF");
    // The trigger refuses any update of a payment row. The engines differ in how a trigger raises
    // an error, hence the two texts above; both carry the word looked for in the message.
    ASSERT_TRUE(db().exec(tetik)) << db().lastError().toStdString();
    const TSonuc hata = PerkCariyeAktar(b0, fis, cari);
    EXPECT_FALSE(hata);
    EXPECT_TRUE(hata.mesaj.contains(QStringLiteral("bozuk"))) << hata.mesaj.toStdString();
    // Header, line and payment must all still be on the cashier. A transfer without one
    // transaction around it would have moved the first two by the time the payment was refused.
    for (int id : {fis, satir, odeme})
        EXPECT_EQ(deger(id, "CariID").toInt(), kasiyer) << id;
    // Left in place, the trigger would stop the second transfer as well.
    ASSERT_TRUE(db().exec(QStringLiteral("DROP TRIGGER prk_bozuk")));

    oturumuKaldir();
    ASSERT_TRUE(PerkCariyeAktar(baglam(), fis, cari));
    for (int id : {fis, satir, odeme})
        EXPECT_EQ(deger(id, "CariID").toInt(), cari) << id;
    // The header takes over the account's title and address, and the line its city, so a new owner
    // id alone isn't enough.
    EXPECT_EQ(deger(fis, "ChUnvan").toString(), QStringLiteral("ÇAĞLA TİCARET"));
    EXPECT_EQ(deger(fis, "FaturaAdresi").toString(), QStringLiteral("Gül Sk. 3"));
    EXPECT_EQ(deger(satir, "FaturaIli").toString(), QStringLiteral("İZMİR"));
    // The account owes what was sold less what was paid; the cashier card is even.
    const auto bakiye = [&](int hesap) {
        // Headers are left out because they repeat the sum of their lines; counted in, the account
        // would show 59 + 59 - 59 = 59 instead of 0.
        return db().scalar(QStringLiteral("Select Sum(Borc)-Sum(Alacak) From ") + kHareket +
                               QStringLiteral(" Where Silindi=False and HareketTurKodu<>2 and CariID=?"),
                           {hesap})
            .toDouble();
    };
    EXPECT_NEAR(bakiye(cari), 0, 0.005);
    EXPECT_NEAR(bakiye(kasiyer), 0, 0.005);
    // It leaves the day's receipt numbers.
    EXPECT_EQ(fnkPerkFisNoTXT(baglam(), 0, QDate::currentDate()).deger, QStringLiteral("000001"));
}

// Only the database fixture is listed. The PerakendeKuraliTest cases are plain TESTs of rules that
// need no database, so they run once and not per engine.
VN_DB_TEST_SUITE(PerakendeBelgeTest);

}  // namespace
