// The service card rules on both engines, on a context with the session of
// the program removed and no dialog scripted: a new card of each window
// saved unchanged, the retail price copy, the automatic codes, the
// supplier, the lists of the two windows and the two pickers (kind,
// direction, account, row count, quote in the text, the stock picker
// without service cards), the balances of "BAKİYE HESAPLA" and of the list,
// and the labour card the "Teknik Servis" button makes once, for a user who
// may write.
#include "StokFixture.h"

#include "core/FonkDB.h"
#include "core/KategoriKurali.h"
#include "core/ProgramAyarlari.h"
#include "platform/db/Connection.h"
#include "stock/HizmetKartiKurali.h"
#include "stock/StokKartKurali.h"
#include "stock/StokBakiyeSQL.h"
#include "stock/StokSecArama.h"

#include <QSet>
#include <QSqlRecord>

#include <memory>

namespace {

// Goes in front of StokKart and Kodlar in the SQL below, and is handed to HizmetListeSQL so that
// the lists read the same tables the tests write to. UserYetki and Kategoriler are used without
// it.
const QString kHK = QStringLiteral("Kx_1_1_");

// Every helper goes through the fixture's context and connection, so a test can write with the
// rules under test and then read the table directly. The database kind comes from kind(), which is
// why the SQL builders receive it as an argument.
class HizmetKartiKuraliTest : public StokKuralTest {
protected:
    // A list as its window opens it.
    std::unique_ptr<vn::db::Dataset> liste(THizmetListesi l, const TStokAramaSecenekleri& s = {},
                                           const vn::db::Query& kategori = {})
    {
        // The base table is named apart from the query because the list also carries calculated
        // columns, such as HSB_SatisKari, next to those of the card. A failed open is reported
        // with its SQL by EXPECT, not ASSERT: ASSERT returns without a value and cannot be used in
        // a helper that returns something. The caller gets the dataset even then.
        auto ds = std::make_unique<vn::db::Dataset>();
        ds->setQuery(HizmetListeSQL(l, s, int(kind()), kHK, kategori));
        ds->setBaseTable(kHK + QStringLiteral("StokKart"));
        const TSonuc r = TFonkDB::Ac(baglam(), *ds);
        EXPECT_TRUE(r.tamam()) << r.mesaj.toStdString() << "\n" << r.sql.toStdString();
        return ds;
    }
    QStringList adlar(THizmetListesi l, const TStokAramaSecenekleri& s = {}, const vn::db::Query& kategori = {})
    {
        // Opens a fresh list on each call, so cards added since the last call are seen. The names
        // come back in row order, which lets the tests check sorting as well as content.
        auto ds = liste(l, s, kategori);
        return sutun(*ds, QStringLiteral("StokAdi"));
    }
    int hizmet(const QString& ad, QVariantMap alanlar = {})
    {
        // Written last, so it replaces any StokTurKodu the caller passed: a card made here is
        // always a service card. Cards made with stok() directly stay stock cards.
        alanlar.insert(QStringLiteral("StokTurKodu"), 1);
        return stok(ad, alanlar);
    }
    QVariantMap kartSatiri(int StokID)
    {
        // Reads the stored row and not the dataset, so a value that was only set in memory does
        // not pass for a saved one. An unknown id gives an empty map whose values read as 0 or
        // empty text; a test expecting zeros must therefore make sure of the id first.
        QSqlQuery q = db().query(QStringLiteral("Select * From ") + kHK + QStringLiteral("StokKart Where StokID=?"), {StokID});
        QVariantMap m;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                m.insert(q.record().fieldName(i), q.value(i));
        return m;
    }
    void yetkiVer(const QString& anahtar, const QString& deger)
    {
        // The right belongs to the fixture's user and stays until its row is deleted, as the
        // "Teknik Servis" test does halfway through.
        ekle(QStringLiteral("UserYetki"), {{QStringLiteral("UserID"), kullanici},
                                           {QStringLiteral("AyarKodu"), anahtar},
                                           {QStringLiteral("DegerTXT"), deger}});
    }
};

// ---------------------------------------------------------------- cards

TEST_P(HizmetKartiKuraliTest, NewCardOfEachWindowSavedUnchanged)
{
    // The two windows share the defaults and the save. They differ in the list they open and in
    // HizmetTurID, which is 1 for a labour card.
    const struct {
        const char* pencere;
        THizmetListesi liste;
        int hizmetTurID;
    } durumlar[] = {{"Hizmet Kartları", THizmetListesi::Kartlar, 0},
                    {"Servis Hizmet Kartları", THizmetListesi::ServisKartlari, 1}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.pencere);
        auto ds = liste(d.liste);
        ASSERT_TRUE(ds->append());
        // Must run between append() and the save: it fills the row just appended, and the flag
        // decides whether the card becomes a labour card.
        YeniHizmetKartDegerleri(*ds, d.hizmetTurID == 1);
        const TSonuc s = HizmetKartKaydet(*ds);
        // Compares the kind of result and not just tamam(), because a successful save has to come
        // back with a message for the user.
        EXPECT_EQ(s.tur, TSonuc::Bilgi);
        EXPECT_EQ(s.mesaj, QStringLiteral("Hizmet Kartı Kaydedildi."));
        // The key is read from the dataset after the save, so this also checks that the new StokID
        // has found its way back into the row. It has to be positive before the card is looked up
        // by it.
        const int id = ds->field(QStringLiteral("StokID")).asInteger();
        ASSERT_GT(id, 0);
        const QVariantMap r = kartSatiri(id);
        EXPECT_EQ(r.value(QStringLiteral("StokAdi")).toString(), QStringLiteral("HİZMET ADI"));
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("KDVOran")).toDouble(), 18.0);
        EXPECT_EQ(r.value(QStringLiteral("KdvDahilAlisFiyat")).toInt(), 1);
        EXPECT_EQ(r.value(QStringLiteral("KDVDahilSatisFiyat")).toInt(), 1);
        EXPECT_EQ(r.value(QStringLiteral("KDVDahilPerkSatisFiyat")).toInt(), 0);
        EXPECT_EQ(r.value(QStringLiteral("StokTurKodu")).toInt(), 1);
        EXPECT_EQ(r.value(QStringLiteral("HizmetTurID")).toInt(), d.hizmetTurID);
        // Left to the table: income, no category, no supplier, not deleted.
        for (const char* alan : {"IslemKodu", "KategoriID", "BagliCariID", "Silindi", "UyarMaxMinMikAktif"})
            EXPECT_EQ(r.value(QLatin1String(alan)).toInt(), 0) << alan;
        // Both limits hold 10000 while UyarMaxMinMikAktif above is 0, so the equal maximum and
        // minimum come with the warning switched off.
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("UyarMaxStokMik")).toDouble(), 10000.0);
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("UyarMinStokMik")).toDouble(), 10000.0);
        // Saving a card that is not being edited stores it again, unchanged.
        EXPECT_TRUE(HizmetKartKaydet(*ds).tamam());
    }
    // An empty list has no card to save.
    auto bos = liste(THizmetListesi::Kartlar, [] {
        // The lambda is called on the spot to build the options. Its text matches no card, which
        // leaves the dataset open but without a row, and the save has to answer Red.
        TStokAramaSecenekleri s;
        s.AraBul = QStringLiteral("YOK BÖYLE");
        return s;
    }());
    EXPECT_EQ(HizmetKartKaydet(*bos).tur, TSonuc::Red);
}

TEST_P(HizmetKartiKuraliTest, RetailPriceTakesTheSalePriceOnlyWhenZero)
{
    // The copy needs a sale price and a retail price that is zero at two decimals. 0.004 rounds to
    // 0.00 and gives way to 250, while 300 is kept. With both at 0 there is nothing to copy, and
    // the card must not enter edit mode for nothing.
    const struct {
        double satis, perakende;
        bool yazildi;
        double sonra;
    } durumlar[] = {
        {250, 0, true, 250},
        {250, 300, false, 300},
        {250, 0.004, true, 250},  // shows as 0,00
        {0, 0, false, 0},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.perakende);
        const int id = hizmet(QStringLiteral("FİYATLI HİZMET"),
                              {{QStringLiteral("SatisFiyat1"), d.satis}, {QStringLiteral("SatisFiyatPerakende"), d.perakende}});
        auto ds = liste(THizmetListesi::Kartlar);
        ASSERT_TRUE(ds->locate(QStringLiteral("StokID"), id));
        // The return value and the edit state have to agree: a copied price is only set in the
        // row, and storing it is left to the caller, as the next lines do.
        EXPECT_EQ(PerakendeFiyatiAktar(*ds), d.yazildi);
        EXPECT_EQ(ds->isEditing(), d.yazildi);
        if (ds->isEditing()) {
            ASSERT_TRUE(HizmetKartKaydet(*ds).tamam());
        }
        // The tolerance is far below 0.004, so a retail price left at its old value could not pass
        // for the expected one.
        EXPECT_NEAR(kartSatiri(id).value(QStringLiteral("SatisFiyatPerakende")).toDouble(), d.sonra, 1e-9);
        // A deleted card drops out of the lists, so the next case opens its list without the cards
        // of the earlier ones.
        db().exec(QStringLiteral("Update ") + kHK + QStringLiteral("StokKart Set Silindi=1 Where StokID=?"), {id});
    }
}

TEST_P(HizmetKartiKuraliTest, AutomaticCodeOnlyIntoAnEmptyFieldWhenTheSettingSaysSo)
{
    // Sayi is the last number given out. The next code is Metin followed by Sayi + ArtisSayi,
    // padded with zeros to KodHanesiUzunluk digits: 7 + 1 in four digits gives HZM0008. The
    // barcode series below goes from 41 to 42 in three digits and gives 869042.
    ekle(kHK + QStringLiteral("Kodlar"), {{QStringLiteral("KodAdi"), QStringLiteral("StokKoduTXT")},
                                          {QStringLiteral("Metin"), QStringLiteral("HZM")},
                                          {QStringLiteral("Sayi"), 7},
                                          {QStringLiteral("ArtisSayi"), 1},
                                          {QStringLiteral("KodHanesiUzunluk"), 4}});
    ekle(kHK + QStringLiteral("Kodlar"), {{QStringLiteral("KodAdi"), QStringLiteral("Barkod")},
                                          {QStringLiteral("Metin"), QStringLiteral("869")},
                                          {QStringLiteral("Sayi"), 41},
                                          {QStringLiteral("ArtisSayi"), 1},
                                          {QStringLiteral("KodHanesiUzunluk"), 3}});
    // The order of the cases matters, because they draw on the same two series. The stock code
    // counter stays at 7 when nothing is given, then goes to 8 and 9; moving or adding a case
    // shifts the codes expected after it.
    const struct {
        const char* durum;
        bool ayar;  // "Kod bölümü boşsa otomatik kodu aktar."
        const char* alan;
        const char* once;
        bool yazildi;
        const char* sonra;
        int sayac;  // the series' counter afterwards
    } durumlar[] = {
        {"setting on, code present", true, "StokKoduTXT", "ELLE-1", false, "ELLE-1", 7},
        {"setting on, code empty", true, "StokKoduTXT", "", true, "HZM0008", 8},
        {"setting off, code present", false, "StokKoduTXT", "ELLE-2", true, "HZM0009", 9},
        {"setting on, blank barcode", true, "Barkod", "  ", true, "869042", 42},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.durum);
        const int id = hizmet(QStringLiteral("KODLU"), {{QLatin1String(d.alan), QLatin1String(d.once)}});
        auto ds = liste(THizmetListesi::Kartlar);
        ASSERT_TRUE(ds->locate(QStringLiteral("StokID"), id));
        // With the setting on, a code already present is kept; with it off, the code is replaced,
        // as ELLE-2 is by HZM0009. A barcode of blanks counts as empty.
        TProgramAyarlari a;
        a.CBKodBolumuBossaKodVer = d.ayar;
        TBaglam b = baglam();
        // The context holds a pointer to the settings, so they have to live until HizmetKodVer has
        // returned. Only this copy of the context is changed.
        b.ayar = &a;
        const TDegerSonuc<bool> s = HizmetKodVer(b, *ds, QLatin1String(d.alan));
        ASSERT_TRUE(s.tamam()) << s.mesaj.toStdString();
        EXPECT_EQ(s.deger, d.yazildi);
        EXPECT_EQ(ds->isEditing(), d.yazildi);
        EXPECT_EQ(ds->field(QLatin1String(d.alan)).asString(), QLatin1String(d.sonra));
        // The counter is read from the table while the card is still unsaved: a number is used up
        // when it is handed out, not when the card is stored.
        EXPECT_EQ(deger(QStringLiteral("Select Sayi From ") + kHK + QStringLiteral("Kodlar Where KodAdi=?"),
                        {QLatin1String(d.alan)})
                      .toInt(),
                  d.sayac);
        // Drops the code from the row without saving it. The series does not go back, and the
        // third case relies on that: it gets 0009 although 0008 was never stored on a card.
        ds->cancel();
        db().exec(QStringLiteral("Update ") + kHK + QStringLiteral("StokKart Set Silindi=1 Where StokID=?"), {id});
    }
}

TEST_P(HizmetKartiKuraliTest, SupplierChosenAndCleared)
{
    const int id = hizmet(QStringLiteral("NAKLİYE"));
    auto ds = liste(THizmetListesi::Kartlar);
    ASSERT_TRUE(ds->locate(QStringLiteral("StokID"), id));
    // Unlike the price copy and the automatic code, this call stores the card itself: the dataset
    // is out of edit mode afterwards and the table already has the values. The name is taken from
    // the argument and kept on the card beside the id.
    ASSERT_TRUE(HizmetFirmaBagla(*ds, 7, QStringLiteral("ÖZ NAKLİYAT")).tamam());
    EXPECT_FALSE(ds->isEditing());
    EXPECT_EQ(kartSatiri(id).value(QStringLiteral("BagliCariID")).toInt(), 7);
    EXPECT_EQ(kartSatiri(id).value(QStringLiteral("BagliCariUnvan")).toString(), QStringLiteral("ÖZ NAKLİYAT"));
    // An id of 0 means no supplier, and it has to clear the stored name as well, or the card would
    // go on showing a firm it is no longer tied to.
    ASSERT_TRUE(HizmetFirmaBagla(*ds, 0, QString()).tamam());
    EXPECT_EQ(kartSatiri(id).value(QStringLiteral("BagliCariID")).toInt(), 0);
    EXPECT_TRUE(kartSatiri(id).value(QStringLiteral("BagliCariUnvan")).toString().isEmpty());
}

// ---------------------------------------------------------------- lists

TEST(HizmetAramaSayilariTest, WholeNumbersOrTheDefault)
{
    // Both readers accept whole numbers only, with blanks around them allowed. A row count must
    // also be above zero, so "0" and "-3" fall back to 200, while for a quantity they are valid
    // values. Decimals, exponents, trailing text and 99999999999, which does not fit a 32-bit int,
    // give the default or no value.
    const struct {
        const char* metin;
        int kayit;                 // with the default 200
        std::optional<int> miktar;
    } durumlar[] = {
        {"50", 50, 50},         {" 7 ", 7, 7},           {"0", 200, 0},          {"-3", 200, -3},
        {"", 200, std::nullopt}, {"12,5", 200, std::nullopt}, {"1e3", 200, std::nullopt},
        {"5; drop table x", 200, std::nullopt}, {"99999999999", 200, std::nullopt},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(KayitSayisiOku(QLatin1String(d.metin), 200), d.kayit) << d.metin;
        EXPECT_EQ(MiktarOku(QLatin1String(d.metin)), d.miktar) << d.metin;
    }
}

TEST_P(HizmetKartiKuraliTest, EachListItsCards)
{
    // The names start with different letters so that sorting by name gives one fixed order. Each
    // card differs in the fields a case below filters on, so a new card here has to be added to
    // every expected list it matches.
    const int kategori = ekle(QStringLiteral("Kategoriler"), {{QStringLiteral("KategoriAdi"), QStringLiteral("BAKIM")},
                                                              {QStringLiteral("KatTurID"), 1}});
    stok(QStringLiteral("A STOK KARTI"));
    const int iscilik = hizmet(QStringLiteral("B İŞÇİLİK"), {{QStringLiteral("HizmetTurID"), 1},
                                                             {QStringLiteral("KategoriID"), kategori},
                                                             {QStringLiteral("StokKoduTXT"), QStringLiteral("SRV-1")}});
    hizmet(QStringLiteral("C DANIŞMANLIK"), {{QStringLiteral("StokKoduTXT"), QStringLiteral("GLR-1")}});
    hizmet(QStringLiteral("D KİRA GİDERİ"), {{QStringLiteral("IslemKodu"), 1}, {QStringLiteral("BagliCariID"), 7}});
    hizmet(QStringLiteral("E ELEKTRİK GİDERİ"), {{QStringLiteral("IslemKodu"), 1}, {QStringLiteral("BagliCariID"), 9}});
    hizmet(QStringLiteral("F KARGO GİDERİ"), {{QStringLiteral("IslemKodu"), 1}});
    hizmet(QStringLiteral("G ESKİ SERVİS"), {{QStringLiteral("HizmetTurID"), 1}, {QStringLiteral("EskiStok"), true}});
    hizmet(QStringLiteral("H SİLİNMİŞ SERVİS"), {{QStringLiteral("HizmetTurID"), 1}, {QStringLiteral("Silindi"), true}});
    hizmet(QStringLiteral("O'NEIL BAKIM %"), {{QStringLiteral("SikKullanilan"), true}});
    // An outgoing row with nothing received leaves a balance of 0 - 3 = -3. It makes this the one
    // card below zero; the cards without rows stand at 0.
    hareket(iscilik, 3, 0, {{QStringLiteral("CikanStokMik"), 3}});

    // Sets the sort order first and then lets the case change the options, so each case states
    // only what it is about. The pickers are sorted again in the loop before they are compared.
    const auto secenek = [](std::function<void(TStokAramaSecenekleri&)> f) {
        TStokAramaSecenekleri s;
        s.Siralama = QStringLiteral(" StokAdi ASC");
        f(s);
        return s;
    };
    const auto hic = [](TStokAramaSecenekleri&) {};
    const struct {
        const char* durum;
        THizmetListesi liste;
        TStokAramaSecenekleri s;
        QStringList beklenen;
    } durumlar[] = {
        {"cards window: every live service card", THizmetListesi::Kartlar, secenek(hic),
         {"B İŞÇİLİK", "C DANIŞMANLIK", "D KİRA GİDERİ", "E ELEKTRİK GİDERİ", "F KARGO GİDERİ", "O'NEIL BAKIM %"}},
        {"labour form: labour cards only", THizmetListesi::ServisKartlari, secenek(hic), {"B İŞÇİLİK"}},
        {"labour form with old cards", THizmetListesi::ServisKartlari,
         secenek([](auto& s) { s.EskiStoklariGoster = true; }), {"B İŞÇİLİK", "G ESKİ SERVİS"}},
        {"a quote and a percent sign in the text", THizmetListesi::Kartlar,
         secenek([](auto& s) { s.AraBul = QStringLiteral("O'NEIL BAKIM %"); }), {"O'NEIL BAKIM %"}},
        {"a percent sign is no wildcard", THizmetListesi::Kartlar,
         secenek([](auto& s) { s.AraBul = QStringLiteral("O'NEIL %"); }), {}},
        {"frequent cards", THizmetListesi::Kartlar, secenek([](auto& s) { s.SikKullanilan = true; }),
         {"O'NEIL BAKIM %"}},
        {"name and code ticked: both must match", THizmetListesi::Kartlar,
         secenek([](auto& s) {
             // "1" is in the code SRV-1 but not in the name B İŞÇİLİK, and the same goes for
             // GLR-1. Joining the ticked fields with OR would return both cards; the empty result
             // shows they are joined with AND.
             s.AraBul = QStringLiteral("1");
             s.AramaAlanlari = {QStringLiteral("StokAdi"), QStringLiteral("StokKoduTXT")};
         }),
         {}},
        {"code ticked alone", THizmetListesi::Kartlar,
         secenek([](auto& s) {
             s.AraBul = QStringLiteral("SRV");
             s.AramaAlanlari = {QStringLiteral("StokKoduTXT")};
         }),
         {"B İŞÇİLİK"}},
        {"row count", THizmetListesi::Kartlar, secenek([](auto& s) { s.SayfaBoyu = 2; }),
         {"B İŞÇİLİK", "C DANIŞMANLIK"}},
        {"quantity below 0", THizmetListesi::Kartlar,
         secenek([](auto& s) {
             // The comparison sign and the number go with the active flag. 0 is a real limit here:
             // -3 < 0 keeps the labour card, and cards standing at exactly 0 stay out.
             s.MiktarAraAktif = true;
             s.MiktarKarsilastirma = QStringLiteral("<");
             s.Miktar = 0;
         }),
         {"B İŞÇİLİK"}},
        {"income picker", THizmetListesi::Secim, secenek([](auto& s) { s.IslemKodu = 0; }),
         {"B İŞÇİLİK", "C DANIŞMANLIK", "O'NEIL BAKIM %"}},
        {"expense picker", THizmetListesi::Secim, secenek([](auto& s) { s.IslemKodu = 1; }),
         {"D KİRA GİDERİ", "E ELEKTRİK GİDERİ", "F KARGO GİDERİ"}},
        {"expense picker of account 7", THizmetListesi::Secim,
         secenek([](auto& s) {
             // Cards tied to the account are listed together with those tied to nobody: D has
             // supplier 7 and F has none, while E belongs to 9 and drops out.
             s.IslemKodu = 1;
             s.BagliCariID = 7;
         }),
         {"D KİRA GİDERİ", "F KARGO GİDERİ"}},
        {"labour picker: live labour cards, old ones too", THizmetListesi::ServisSecim,
         secenek([](auto& s) { s.AraBul = QStringLiteral("yok sayılır"); }), {"B İŞÇİLİK", "G ESKİ SERVİS"}},
    };
    for (const auto& d : durumlar) {
        QStringList l = adlar(d.liste, d.s);
        if (d.liste == THizmetListesi::Secim || d.liste == THizmetListesi::ServisSecim)
            l.sort();  // no order of their own
        // Joined into one text, so that number, order and spelling are checked at once and a
        // failure prints both lists in full.
        EXPECT_EQ(l.join(u'|'), d.beklenen.join(u'|')) << d.durum;
    }

    // The category's subtree, values bound.
    const TDegerSonuc<vn::db::Query> alt = KategoriAltKosulu(baglam(), kategori);
    ASSERT_TRUE(alt.tamam());
    // The condition travels apart from the options, as a query with its own values, while
    // KategoriAraAktif and KatID say that the category filter is on. One card carries this
    // category.
    EXPECT_EQ(adlar(THizmetListesi::Kartlar, secenek([&](auto& s) {
                  s.KategoriAraAktif = true;
                  s.KatID = kategori;
              }),
                    alt.deger),
              QStringList{QStringLiteral("B İŞÇİLİK")});
    // The grid's filter of the labour form, bound.
    vn::db::Query filtre{QStringLiteral(" AND (StokKoduTXT LIKE :gf1) "), {}};
    // The text starts with AND because it is added to conditions already there, and the value is
    // bound under the name used in the text. The old card G passes the labour and old-card filters
    // but has no code, so SRV% leaves only B.
    filtre.bind(QStringLiteral("gf1"), QStringLiteral("SRV%"));
    EXPECT_EQ(adlar(THizmetListesi::ServisKartlari, secenek([&](auto& s) {
                  s.EskiStoklariGoster = true;
                  s.EkKosul = filtre;
              })),
              QStringList{QStringLiteral("B İŞÇİLİK")});

    // The picker's kind text and the stock picker without service cards.
    auto secim = liste(THizmetListesi::Secim, secenek([](auto& s) { s.IslemKodu = 1; }));
    const QStringList turler = sutun(*secim, QStringLiteral("IslemTuruTXT"));
    // Compared as sets because the three expense cards repeat the same text. A row with another
    // kind would add a second element, and an empty list would give none.
    EXPECT_EQ(QSet<QString>(turler.begin(), turler.end()), QSet<QString>{QStringLiteral("Masraf (Gider)")});
    vn::db::Dataset stoklar;
    // Default options, so nothing but the picker's own conditions keeps the service cards out; the
    // one card made without hizmet() is left.
    stoklar.setQuery(TStokSecArama::AramaSQL(TStokAramaSecenekleri{}, int(kind()), kHK, QString()));
    ASSERT_TRUE(TFonkDB::Ac(baglam(), stoklar).tamam());
    EXPECT_EQ(sutun(stoklar, QStringLiteral("StokAdi")), QStringList{QStringLiteral("A STOK KARTI")});
}

TEST_P(HizmetKartiKuraliTest, PickerListsTenByDefaultInStokIDOrder)
{
    // Created from 12 down to 1, so the order of the ids is the reverse of the order of the names.
    // A picker sorted by name would start with GİDER 01, but the first id belongs to GİDER 12.
    QList<int> idler;
    for (int i = 12; i >= 1; --i)
        idler << hizmet(QStringLiteral("GİDER %1").arg(i, 2, 10, QLatin1Char('0')), {{QStringLiteral("IslemKodu"), 1}});
    TStokAramaSecenekleri s;
    s.IslemKodu = 1;
    // An empty count field falls back to the picker's default. Twelve cards against ten expected
    // rows show that the limit is applied, and the ids show which ten are kept.
    s.SayfaBoyu = KayitSayisiOku(QString(), kHizmetSecListeSayisi);
    auto ds = liste(THizmetListesi::Secim, s);
    QStringList beklenen;
    for (int i = 0; i < 10; ++i)
        beklenen << QString::number(idler[i]);
    EXPECT_EQ(sutun(*ds, QStringLiteral("StokID")), beklenen);
}

// ---------------------------------------------------------------- balances

TEST_P(HizmetKartiKuraliTest, BalancesOfACardAndOfACardWithoutRows)
{
    const int kart = hizmet(QStringLiteral("MONTAJ"));
    const int bos = hizmet(QStringLiteral("BOŞ HİZMET"));
    // In 2 x 59 with 18 % included, out 1 x 88,50; a deleted row and an invoice header do not count.
    hareket(kart, 3, 1, {{QStringLiteral("GirenStokMik"), 2}, {QStringLiteral("GirenStokTutar"), 118},
                         {QStringLiteral("KDVTutar"), 18}, {QStringLiteral("IskontoTutar"), 4}});
    hareket(kart, 3, 0, {{QStringLiteral("CikanStokMik"), 1}, {QStringLiteral("CikanStokTutar"), 88.5},
                         {QStringLiteral("KDVTutar"), 13.5}});
    // The deleted row and the header row carry large amounts on purpose: counting either of them
    // would push the totals far outside the tolerance.
    hareket(kart, 3, 1, {{QStringLiteral("GirenStokMik"), 40}, {QStringLiteral("GirenStokTutar"), 4000},
                         {QStringLiteral("KDVTutar"), 600}, {QStringLiteral("Silindi"), true}});
    hareket(kart, 2, 0, {{QStringLiteral("CikanStokMik"), 9}, {QStringLiteral("CikanStokTutar"), 900},
                         {QStringLiteral("KDVTutar"), 150}});
    // Net amounts are 118 - 18 = 100 in and 88.5 - 13.5 = 75 out. Per unit that is 100 / 2 = 50
    // and 118 / 2 = 59 in, 75 and 88.5 out. The one unit left is worth 50 at purchase and 75 at
    // sale price, and the profit is 75 - 1 x 50 = 25. The discount of 4 is reported on its own and
    // not taken off the amounts.
    const QVariantMap beklenen{
        {QStringLiteral("HSB_GirStokMik"), 2},
        {QStringLiteral("HSB_CikStokMik"), 1},
        {QStringLiteral("HSB_KalanStokMik"), 1},
        {QStringLiteral("HSB_GirStokTutar"), 118},
        {QStringLiteral("HSB_CikStokTutar"), 88.5},
        {QStringLiteral("HSB_KalanStokTutar"), 29.5},
        {QStringLiteral("HSB_KDVTutarAlis"), 18},
        {QStringLiteral("HSB_KDVTutarSatis"), 13.5},
        {QStringLiteral("HSB_IskAlisTutar"), 4},
        {QStringLiteral("HSB_IskSatisTutar"), 0},
        {QStringLiteral("HSB_KDVSizGirenStokTutar"), 100},
        {QStringLiteral("HSB_KDVSizCikanStokTutar"), 75},
        {QStringLiteral("HSB_OrtBirimFiyatGirenKDVHaric"), 50},
        {QStringLiteral("HSB_OrtBirimFiyatGirenKDVDahil"), 59},
        {QStringLiteral("HSB_OrtBirimFiyatCikanKDVHaric"), 75},
        {QStringLiteral("HSB_OrtBirimFiyatCikanKDVDahil"), 88.5},
        {QStringLiteral("HSB_KalanStokSatisTutari"), 75},
        {QStringLiteral("HSB_KalanStokAlisTutari"), 50},
        {QStringLiteral("HSB_SatisKari"), 25},
    };
    vn::db::Dataset ds;
    // The same dataset serves both cards, so the second run also shows that nothing of the first
    // result remains.
    for (const auto& [id, sifir] : {std::pair{kart, false}, std::pair{bos, true}}) {
        const TSonuc s = StokBakiyeHesapla(baglam(), ds, id);
        ASSERT_TRUE(s.tamam()) << s.mesaj.toStdString();
        ASSERT_EQ(ds.rowCount(), 1);
        // With the number of columns equal to the published list and each name looked up below, a
        // missing column and an extra one are both noticed.
        EXPECT_EQ(ds.fieldCount(), TStokBakiyeSQL::BakiyeHesaplaKolonlari().size());
        for (const QString& ad : TStokBakiyeSQL::BakiyeHesaplaKolonlari()) {
            // A card without rows has to give 0 in every column, including the averages, where the
            // quantity to divide by is 0. Null is tested separately, so that it cannot pass as a
            // zero.
            ASSERT_FALSE(ds.field(ad).isNull()) << ad.toStdString() << (sifir ? " (no rows)" : "");
            // A column absent from the expected map reads as 0 here, so one added to the
            // calculation needs its value entered above. The tolerance is half a hundredth.
            EXPECT_NEAR(ds.field(ad).asFloat(), sifir ? 0.0 : beklenen.value(ad).toDouble(), 0.005)
                << ad.toStdString() << (sifir ? " (no rows)" : "");
        }
    }
    // The list's columns of the same card (its stock rows; the header is no stock row either).
    auto l = liste(THizmetListesi::Kartlar);
    ASSERT_TRUE(l->locate(QStringLiteral("StokID"), kart));
    // The list has its own names for some figures, such as HSB_MikKalanStok for what the
    // calculation calls HSB_KalanStokMik, but the amounts have to agree with those above.
    const QVariantMap listede{{QStringLiteral("HSB_MikKalanStok"), 1},
                              {QStringLiteral("HSB_KDVSizGirenStokTutar"), 100},
                              {QStringLiteral("HSB_KDVSizCikanStokTutar"), 75},
                              {QStringLiteral("HSB_SatisKari"), 25},
                              {QStringLiteral("HSB_KalanStokAlisTutari"), 50}};
    for (auto it = listede.cbegin(); it != listede.cend(); ++it)
        EXPECT_NEAR(l->field(it.key()).asFloat(), it.value().toDouble(), 0.005) << it.key().toStdString();
    // The card without movements must still be in the list, with an amount of 0.
    ASSERT_TRUE(l->locate(QStringLiteral("StokID"), bos));
    EXPECT_NEAR(l->field(QStringLiteral("HSB_TutarGirenStok")).asFloat(), 0.0, 0.005);
}

// ---------------------------------------------------------------- the "Teknik Servis" button

TEST_P(HizmetKartiKuraliTest, TechnicalServiceMakesOneLabourCardForAWriter)
{
    // Counts the live labour cards in the table, because the returned value alone cannot tell
    // "nothing to do" from "not allowed": both are 0.
    const auto servisKartlari = [this] {
        return deger(QStringLiteral("Select Count(*) From ") + kHK +
                     QStringLiteral("StokKart Where StokTurKodu=1 and HizmetTurID=1 and Silindi=False"))
            .toInt();
    };
    // A plain service card and a deleted labour card are no labour card.
    hizmet(QStringLiteral("DANIŞMANLIK"));
    hizmet(QStringLiteral("ESKİ İŞÇİLİK"), {{QStringLiteral("HizmetTurID"), 1}, {QStringLiteral("Silindi"), true}});

    // A read-only user writes nothing.
    yetkiVer(kTeknikServisYetkisi, QStringLiteral("SALTOKUNUR"));
    // A missing right is not an error: the call succeeds and returns 0, so opening the window goes
    // on without a card being made.
    TDegerSonuc<int> s = ServisHizmetKartiHazirla(baglam(kullanici));
    ASSERT_TRUE(s.tamam()) << s.mesaj.toStdString();
    EXPECT_EQ(s.deger, 0);
    EXPECT_EQ(servisKartlari(), 0);
    // Nor does a context without a user.
    s = ServisHizmetKartiHazirla(baglam(0));
    EXPECT_EQ(s.deger, 0);
    EXPECT_EQ(servisKartlari(), 0);

    // With the row gone the user has no entry for this right at all, and that counts as permission
    // to write.
    db().exec(QStringLiteral("Delete From UserYetki Where UserID=?"), {kullanici});
    // The return value is the StokID of the card just made. Neither the plain service card nor the
    // deleted labour card above may stop it from being created.
    s = ServisHizmetKartiHazirla(baglam(kullanici));
    ASSERT_TRUE(s.tamam()) << s.mesaj.toStdString();
    ASSERT_GT(s.deger, 0);
    const QVariantMap r = kartSatiri(s.deger);
    EXPECT_EQ(r.value(QStringLiteral("StokAdi")).toString(), QStringLiteral("SERVİS HİZMETİ"));
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("KDVOran")).toDouble(), 18.0);
    EXPECT_EQ(r.value(QStringLiteral("StokTurKodu")).toInt(), 1);
    EXPECT_EQ(r.value(QStringLiteral("HizmetTurID")).toInt(), 1);
    EXPECT_EQ(r.value(QStringLiteral("KDVDahilSatisFiyat")).toInt(), 1);
    // A second run finds it.
    s = ServisHizmetKartiHazirla(baglam(kullanici));
    ASSERT_TRUE(s.tamam());
    // 0 now means that a labour card already exists. The count of 1 confirms that the button can
    // be used repeatedly without adding cards.
    EXPECT_EQ(s.deger, 0);
    EXPECT_EQ(servisKartlari(), 1);
}

// GoogleTest runs a TEST_P only for a suite that has been instantiated, so the cases above depend
// on this line; the plain TEST for the number fields does not.
VN_DB_TEST_SUITE(HizmetKartiKuraliTest);

}  // namespace
