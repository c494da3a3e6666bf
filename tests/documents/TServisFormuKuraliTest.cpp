// The service form's rules on both engines: the new form and its first save
// with the labour line, a new account taking the lines along, the invoiced
// state from live invoice rows, the closing write-back, the save checks, the
// serial-number fill, the rights, the deletion and the list's filters.
#include "documents/TServisFormuKurali.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "platform/db/Connection.h"

#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <functional>

namespace {

const QString kTsForm = QStringLiteral("Kx_1_1_TServisFormu");
// Invoices and service lines share this table and are told apart by HareketTurKodu: 2 is an
// invoice header, 3 an invoice line that points to its header through FaturaID, and 211 a service
// line that points to its form through TServisFormID. A count without the code would mix them.
const QString kTsHareket = QStringLiteral("Kx_1_1_CariHareket");

// Decodes the literal as UTF-8, for the Turkish text in names and expected messages.
QString ts(const char* a)
{
    return QString::fromUtf8(a);
}

// Sets up a user, a depot and two accounts, then drives the service form's rules without any
// window: a header dataset is opened, filled by the rules and saved, and the outcome is read back
// from the tables. The rule calls get the context b0 and report through their results. Most tests
// start from formYaz(), and satirSay() and formDeger() look at the stored rows, not at the dataset
// in hand.
class TServisFormuKuraliTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        // Read straight after the insert, because the rows added below would replace the value of
        // lastInsertId.
        kullanici = db().lastInsertId().toInt();
        // The single depot at this point; its name is expected on the labour line that the first
        // save writes.
        ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{ts("DepoAdi"), ts("ANA DEPO")}});
        cariA = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{ts("Unvan"), ts("ÇAĞLA TİCARET")}, {ts("Adres1"), ts("Gül Sk. 3")},
                                                             {ts("Tel1"), ts("0212")}, {ts("MailAdresi"), ts("a@b.c")}});
        cariB = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{ts("Unvan"), ts("ŞÜKRÜ ÖZ")}});
        oturumuKaldir();
        b0 = baglam(kullanici);
    }
    // The rules must return their messages and never raise a dialog, so one dialog anywhere in a
    // test fails it here, with its text.
    void TearDown() override
    {
        EXPECT_EQ(vn::test::dialogs().count(), 0) << vn::test::dialogs().texts().join(u'|').toStdString();
        SchemaDbTest::TearDown();
    }
    // Opens the header of one form, closing the dataset first so that it can be used again. The id
    // 0 finds no form and gives an empty dataset with its fields, ready for append(). A failing
    // assertion leaves only this helper; the caller carries on.
    void baslikAc(vn::db::Dataset& d, int id)
    {
        d.close();
        d.setQuery(TServisFormuSorgusu(b0.onEk, id));
        ASSERT_TRUE(TFonkDB::Ac(b0, d)) << d.lastError().toStdString();
    }
    // A saved form of the account with a new header through the rules.
    int formYaz(int cari, const std::optional<TServisIscilikKarti>& kart = kIscilik)
    {
        vn::db::Dataset d;
        baslikAc(d, 0);
        EXPECT_TRUE(d.append());
        // The defaults go in before the account and the save comes last. The new id is then read
        // from the same dataset, which the save has filled in.
        TServisFormuYeni(d, QDate(2026, 5, 4));
        EXPECT_TRUE(TServisCariYaz(b0, d, cari));
        const TSonuc s = TServisFormuKaydet(b0, d, kart);
        EXPECT_TRUE(s) << s.mesaj.toStdString() << s.sql.toStdString();
        return d.field(ts("ServisID")).asInteger();
    }
    // Counts the live service lines of a form. The account is bound twice: with the default -1 the
    // second half of the condition is true for each row and the account does not matter; with an
    // id only that account's lines count.
    int satirSay(int servisID, int cari = -1)
    {
        return db()
            .scalar(QStringLiteral("Select Count(*) From ") + kTsHareket +
                        QStringLiteral(" Where HareketTurKodu=211 and Silindi=0 and TServisFormID=? and (CariID=? or ?=-1)"),
                    {servisID, cari, cari})
            .toInt();
    }
    // Reads one stored column of the form. The column name is joined into the statement, so it
    // must come from the code, while the id is bound.
    QVariant formDeger(int id, const char* alan)
    {
        return db().scalar(QStringLiteral("Select ") + ts(alan) + QStringLiteral(" From ") + kTsForm + QStringLiteral(" Where ServisID=?"),
                           {id});
    }
    // Gives the user of b0 the read-only right for the service section. It works on later calls
    // with the same context, as the rights are looked up in the table; deleting the row lifts it
    // again.
    void saltOkunurYap()
    {
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO UserYetki (AyarKodu, DegerTXT, UserID, YetkiBaslik) "
                                             "VALUES ('ScrYetkiTeknikServis', 'SALTOKUNUR', ?, 'ScrYetkiTeknikServis')"),
                              {kullanici}));
    }
    // A price of 236 with 18 percent VAT included, that is 200 plus 36. The item id 0 lets the
    // other tests save a labour line without an item card.
    static inline const std::optional<TServisIscilikKarti> kIscilik =
        TServisIscilikKarti{0, QStringLiteral("İŞÇİLİK"), 236, true, 18};
    int kullanici = 0, cariA = 0, cariB = 0;
    TBaglam b0;
};

TEST_P(TServisFormuKuraliTest, NewFormAndItsFirstSaveWithTheLabourLine)
{
    vn::db::Dataset d;
    baslikAc(d, 0);
    ASSERT_TRUE(d.append());
    const QDate bugun(2026, 5, 4);
    TServisFormuYeni(d, bugun);
    EXPECT_EQ(d.field(ts("Tarih")).asDateTime().date(), bugun);
    // The proposed delivery is three days on, here 7 May. It is only a proposal: the save further
    // down must not store it while the form is undelivered.
    EXPECT_EQ(d.field(ts("TeslimTarihi")).asDateTime().date(), bugun.addDays(3));
    EXPECT_EQ(d.field(ts("TanimAriza")).asString(), ts("Arıza hakkında bilgi girin."));
    EXPECT_EQ(d.field(ts("TanimCozum")).asString(), ts("Çözümle ilgili bilgi girilmedi."));
    ASSERT_TRUE(TServisCariYaz(b0, d, cariA));
    EXPECT_EQ(d.field(ts("Unvan")).asString(), ts("ÇAĞLA TİCARET"));
    EXPECT_EQ(d.field(ts("MailAdresi")).asString(), ts("a@b.c"));

    // The first labour card of the period: a live service card of kind 1.
    ekleSatir(QStringLiteral("Kx_1_1_StokKart"), {{ts("StokAdi"), ts("SİLİNMİŞ")}, {ts("StokTurKodu"), 1},
                                                  {ts("HizmetTurID"), 1}, {ts("Silindi"), true}});
    // This card comes after a deleted one of the same kind, so taking the first card without
    // looking at Silindi would pick the wrong id.
    const int kartID = ekleSatir(QStringLiteral("Kx_1_1_StokKart"),
                                 {{ts("StokAdi"), ts("İŞÇİLİK")}, {ts("StokTurKodu"), 1}, {ts("HizmetTurID"), 1},
                                  {ts("SatisFiyat1"), 236}, {ts("KDVDahilSatisFiyat"), true}, {ts("KDVOran"), 18}});
    const auto kart = TServisIscilikKartiOku(b0);
    // Two things are checked: that the read succeeded, and that it found a card. A period without
    // a labour card is no error but an empty value.
    ASSERT_TRUE(kart && kart.deger);
    EXPECT_EQ(kart.deger->StokID, kartID);

    ASSERT_TRUE(TServisFormuKaydet(b0, d, kart.deger));
    const int id = d.field(ts("ServisID")).asInteger();
    ASSERT_GT(id, 0);
    // Not delivered: the default delivery date is not stored.
    EXPECT_TRUE(formDeger(id, "TeslimTarihi").isNull());
    ASSERT_EQ(satirSay(id, cariA), 1);
    vn::db::Dataset s;
    s.setQuery(TServisSatirSorgusu(b0.onEk, b0.tur, cariA, id));
    ASSERT_TRUE(TFonkDB::Ac(b0, s));
    EXPECT_EQ(s.field(ts("StokID")).asInteger(), kartID);
    EXPECT_EQ(s.field(ts("HareketTurAdi")).asString(), ts("TSERVISHAR"));
    EXPECT_EQ(s.field(ts("HSB_DepoAdi")).asString(), ts("ANA DEPO"));
    // With VAT included the line total stays at 236 and the tax is taken out of it: 236 / 1.18 =
    // 200, leaving 36. The whole total is also the debit, and one unit leaves the stock.
    EXPECT_NEAR(s.field(ts("Tutar")).asFloat(), 236, 0.005);
    EXPECT_NEAR(s.field(ts("Borc")).asFloat(), 236, 0.005);
    EXPECT_NEAR(s.field(ts("KDVTutar")).asFloat(), 36, 0.005);
    EXPECT_NEAR(s.field(ts("CikanStokMik")).asFloat(), 1, 1e-9);
    EXPECT_EQ(s.field(ts("OdemeSekli")).asString(), ts("AÇIK HESAP"));
    EXPECT_EQ(s.field(ts("IslemTuru")).asString(), ts("MAL SATIŞ (B)"));

    // Later saves add none while a line lives; all lines deleted, it comes again.
    ASSERT_TRUE(TServisFormuKaydet(b0, d, kart.deger));
    EXPECT_EQ(satirSay(id), 1);
    ASSERT_TRUE(db().exec(QStringLiteral("Update ") + kTsHareket + QStringLiteral(" Set Silindi=1 Where TServisFormID=?"), {id}));
    // Deleting the lines directly in the table leaves the dataset unaware of it, so the save must
    // count the live lines in the database each time.
    ASSERT_TRUE(TServisFormuKaydet(b0, d, kart.deger));
    EXPECT_EQ(satirSay(id), 1);
    // Without a labour card no line ever comes.
    EXPECT_EQ(satirSay(formYaz(cariB, std::nullopt)), 0);
}

TEST_P(TServisFormuKuraliTest, ANewAccountTakesTheLinesAlongAndDeliveryStays)
{
    const int id = formYaz(cariA);
    ASSERT_EQ(satirSay(id, cariA), 1);
    vn::db::Dataset d;
    baslikAc(d, id);
    // Only the header in the dataset has the new account so far; the stored line still belongs to
    // cariA until the save.
    ASSERT_TRUE(TServisCariYaz(b0, d, cariB));
    d.field(ts("TeslimEdildi")).setValue(true);
    d.field(ts("TeslimTarihi")).setValue(QDateTime(QDate(2026, 5, 9), QTime(0, 0)));
    ASSERT_TRUE(TServisFormuKaydet(b0, d, kIscilik));
    EXPECT_EQ(satirSay(id, cariA), 0);
    // Exactly one line shows that it was moved. Had the save looked for lines of the new account
    // before moving them, it would have found none and added a second labour line.
    EXPECT_EQ(satirSay(id, cariB), 1);
    // The counterpart of the first save: with TeslimEdildi set, the date is kept.
    EXPECT_EQ(formDeger(id, "TeslimTarihi").toDateTime().date(), QDate(2026, 5, 9));
}

// A form is invoiced while its invoice has live rows; a deleted invoice
// leaves it to be invoiced again and its next save drops the link.
TEST_P(TServisFormuKuraliTest, InvoicedStateCountsLiveInvoiceRowsOnly)
{
    const int id = formYaz(cariA);
    const int fatura = ekleSatir(kTsHareket, {{ts("HareketTurKodu"), 2}, {ts("CariID"), cariA}});
    const int satir = ekleSatir(kTsHareket, {{ts("HareketTurKodu"), 3}, {ts("FaturaID"), fatura}, {ts("CariID"), cariA}});
    // The link is written directly to the table, so that the test depends on the invoice rows
    // alone and not on the invoicing rule.
    ASSERT_TRUE(db().exec(QStringLiteral("Update ") + kTsForm + QStringLiteral(" Set BagliFaturaID=? Where ServisID=?"), {fatura, id}));
    vn::db::Dataset d;
    baslikAc(d, id);
    // This field is worked out by the header query, not stored, so the header has to be opened
    // again after the invoice rows change.
    EXPECT_EQ(d.field(ts("TTFaturalandi")).asInteger(), 1);
    ASSERT_TRUE(TServisFormuKaydet(b0, d, kIscilik));
    EXPECT_EQ(formDeger(id, "BagliFaturaID").toInt(), fatura);

    ASSERT_TRUE(db().exec(QStringLiteral("Update ") + kTsHareket + QStringLiteral(" Set Silindi=1 Where CariHareketID IN (?, ?)"),
                          {fatura, satir}));
    baslikAc(d, id);
    EXPECT_EQ(d.field(ts("TTFaturalandi")).asInteger(), 0);
    ASSERT_TRUE(TServisFormuKaydet(b0, d, kIscilik));
    // toInt() gives 0 for a null as well, so either way of clearing the link passes.
    EXPECT_EQ(formDeger(id, "BagliFaturaID").toInt(), 0);
}

TEST_P(TServisFormuKuraliTest, ClosingWritesTheTotalAndTheHeaderIntoTheLines)
{
    const int id = formYaz(cariA);
    // Together with the labour line of 236 this makes the expected total of 295. The lines added
    // next carry 1000 and 7, amounts that would show clearly if one were counted.
    ekleSatir(kTsHareket, {{ts("HareketTurKodu"), 211}, {ts("TServisFormID"), id}, {ts("CariID"), cariA}, {ts("Tutar"), 59}});
    // Neither a deleted line nor one of another account counts.
    ekleSatir(kTsHareket, {{ts("HareketTurKodu"), 211}, {ts("TServisFormID"), id}, {ts("CariID"), cariA}, {ts("Tutar"), 1000},
                         {ts("Silindi"), true}});
    ekleSatir(kTsHareket, {{ts("HareketTurKodu"), 211}, {ts("TServisFormID"), id}, {ts("CariID"), cariB}, {ts("Tutar"), 7}});
    // The number and date are changed in the header after the lines were written, so the lines can
    // have got the number only through the closing call.
    ASSERT_TRUE(db().exec(QStringLiteral("Update ") + kTsForm + QStringLiteral(" Set EvrakNo='TS-7', Tarih=? Where ServisID=?"),
                          {QDateTime(QDate(2026, 6, 1), QTime(0, 0)), id}));
    ASSERT_TRUE(TServisFormuKapat(b0, id));
    EXPECT_NEAR(formDeger(id, "NetTutar").toDouble(), 295, 0.005);
    // The count does not look at Silindi: the labour line, the 59 and the deleted 1000 make three.
    // The header's values thus reach deleted lines too, although their amounts stay out of the
    // total.
    EXPECT_EQ(db().scalar(QStringLiteral("Select Count(*) From ") + kTsHareket +
                              QStringLiteral(" Where TServisFormID=? and CariID=? and EvrakNo='TS-7'"),
                          {id, cariA})
                  .toInt(),
              3);
    // A form without an account is left as it is.
    const int bos = ekleSatir(kTsForm, {{ts("NetTutar"), 5}});
    // Closing such a form succeeds and changes nothing; the NetTutar of 5 is not replaced by a
    // total of 0.
    ASSERT_TRUE(TServisFormuKapat(b0, bos));
    EXPECT_NEAR(formDeger(bos, "NetTutar").toDouble(), 5, 1e-9);
}

TEST_P(TServisFormuKuraliTest, SaveChecks)
{
    struct Durum {
        int cari, satir;
        bool teslim, tarihBos;
        TServisKaydetDurumu beklenen;
    };
    // The check needs no database. An empty delivery date matters only when the form is marked as
    // delivered: the same account and line count pass with the date empty while teslim is false,
    // and fail once it is true.
    const Durum durumlar[] = {
        {0, 2, false, false, TServisKaydetDurumu::CariYok},
        {5, 0, false, false, TServisKaydetDurumu::SatirYok},
        {5, 1, true, true, TServisKaydetDurumu::TeslimTarihiYok},
        {5, 1, false, true, TServisKaydetDurumu::Tamam},
        {5, 1, true, false, TServisKaydetDurumu::Tamam},
    };
    for (const Durum& c : durumlar)
        EXPECT_EQ(TServisKaydetDenetle(c.cari, c.satir, c.teslim, c.tarihBos), c.beklenen);
    EXPECT_EQ(TServisKaydetMesaji(TServisKaydetDurumu::TeslimTarihiYok), ts("Teslim edilme tarihi girilmemiş.."));
}

TEST_P(TServisFormuKuraliTest, SoldSerialFillsDeviceAndAccountButNotTheMail)
{
    vn::db::Dataset d;
    baslikAc(d, 0);
    ASSERT_TRUE(d.append());
    TServisFormuYeni(d, QDate(2026, 5, 4));
    // A mail address entered beforehand, different from the one in the account's row, to show that
    // the fill leaves it alone.
    d.field(ts("MailAdresi")).setValue(ts("eski@posta"));
    vn::db::Dataset stok, cari, bos;
    // The inputs are datasets held in memory, so the fill is tried on chosen rows without storing
    // a sale first.
    ASSERT_TRUE(stok.openRows({ts("StokAdi"), ts("StokKoduTXT")}, {{ts("KOMBİ X"), ts("KMB-1")}}));
    ASSERT_TRUE(cari.openRows({ts("CariID"), ts("Unvan"), ts("Adres1"), ts("Sehir1"), ts("Ilce1"), ts("Tel1"), ts("MailAdresi")},
                              {{cariB, ts("ŞÜKRÜ ÖZ"), ts("Çiçek Sk."), ts("İzmir"), ts("Bornova"), ts("0232"), ts("x@y")}}));
    ASSERT_TRUE(bos.openRows({ts("CariID")}, {}));
    // The result tells whether an account was found. Without one the device is filled in all the
    // same and the account stays 0.
    EXPECT_FALSE(TServisSeriNoYaz(d, stok, bos));
    EXPECT_EQ(d.field(ts("ServisParcaAdi")).asString(), ts("KOMBİ X"));
    EXPECT_EQ(d.field(ts("CariID")).asInteger(), 0);
    EXPECT_TRUE(TServisSeriNoYaz(d, stok, cari));
    EXPECT_EQ(d.field(ts("ServisParcaUrunNo")).asString(), ts("KMB-1"));
    EXPECT_EQ(d.field(ts("CariID")).asInteger(), cariB);
    // The address is put together from street, city and district, in that order and with single
    // spaces.
    EXPECT_EQ(d.field(ts("Adres")).asString(), ts("Çiçek Sk. İzmir Bornova"));
    EXPECT_EQ(d.field(ts("Tel1")).asString(), ts("0232"));
    EXPECT_EQ(d.field(ts("MailAdresi")).asString(), ts("eski@posta"));
}

TEST_P(TServisFormuKuraliTest, RightsAndDeletion)
{
    const int id = formYaz(cariA);
    // With no row in UserYetki the requested mode comes back unchanged.
    EXPECT_EQ(TServisModu(b0, TSFYeniEkle).deger, TSFYeniEkle);
    saltOkunurYap();
    const auto yeni = TServisModu(b0, TSFYeniEkle);
    EXPECT_FALSE(yeni);
    EXPECT_EQ(yeni.mesaj, ts("Servis Formu Ekleme yetkiniz yok!"));
    // The same right acts differently by mode: a new form is refused with a message, while editing
    // succeeds but is lowered to read-only.
    EXPECT_EQ(TServisModu(b0, TSFDuzeltme).deger, TSFSaltOkunur);
    const TSonuc red = TServisFormuSil(b0, id, QDateTime::currentDateTime());
    EXPECT_EQ(red.mesaj, ts("Bu Bölüme girmeye yetkiniz Yok!"));
    EXPECT_EQ(formDeger(id, "Silindi").toInt(), 0);

    ASSERT_TRUE(db().exec(QStringLiteral("Delete From UserYetki")));
    ASSERT_TRUE(TServisFormuSil(b0, id, QDateTime(QDate(2026, 7, 1), QTime(10, 0))));
    EXPECT_EQ(formDeger(id, "Silindi").toInt(), 1);
    // The deletion marks the form's service lines as well, so none is left live without its form.
    // The second attempt below finds no live form and says so.
    EXPECT_EQ(satirSay(id), 0);
    EXPECT_EQ(TServisFormuSil(b0, id, QDateTime::currentDateTime()).mesaj, ts("Silinecek Kayda Rastlanmadı"));
}

TEST_P(TServisFormuKuraliTest, ListFilters)
{
    const QDate mayis(2026, 5, 10);
    // Writes a form directly into the table with just the fields that the list filters on, at
    // 14:00 so that the day's time part is in play.
    const auto form = [&](const char* no, int cari, const QDate& gun, bool teslim = false, int fatura = 0, int periyod = 0,
                          int pers = 0) {
        return ekleSatir(kTsForm, {{ts("EvrakNo"), ts(no)}, {ts("CariID"), cari}, {ts("Tarih"), QDateTime(gun, QTime(14, 0))},
                                 {ts("TeslimEdildi"), teslim}, {ts("BagliFaturaID"), fatura}, {ts("BagliPeriyodID"), periyod},
                                 {ts("PersonelID"), pers}});
    };
    const int canli = ekleSatir(kTsHareket, {{ts("HareketTurKodu"), 2}, {ts("FaturaID"), 0}});
    ekleSatir(kTsHareket, {{ts("HareketTurKodu"), 3}, {ts("FaturaID"), canli}});
    // The sole row that points to this one through FaturaID is deleted. T4, which is linked to it,
    // therefore counts as not invoiced, while T3, linked to canli with its live line, counts as
    // invoiced.
    const int silinen = ekleSatir(kTsHareket, {{ts("HareketTurKodu"), 3}, {ts("FaturaID"), 0}});
    ekleSatir(kTsHareket, {{ts("HareketTurKodu"), 3}, {ts("FaturaID"), silinen}, {ts("Silindi"), true}});
    form("T1", cariA, mayis);
    form("T2", cariB, mayis.addDays(1), true);
    form("T3", cariA, mayis.addDays(2), false, canli);
    form("T4", cariA, mayis.addDays(3), false, silinen);
    form("T5", cariB, mayis.addDays(4), false, 0, 9, cariA);
    // One day before the range starts, so T6 appears only when the date range is switched off.
    form("T6", cariA, QDate(2026, 4, 30));
    const int silindi = form("T7", cariA, mayis);
    ASSERT_TRUE(db().exec(QStringLiteral("Update ") + kTsForm + QStringLiteral(" Set Silindi=1 Where ServisID=?"), {silindi}));

    struct Durum {
        const char* ad;
        std::function<void(TServisListeFiltresi&)> ayar;
        QStringList beklenen;
    };
    // By default T2 drops out as delivered, T3 as invoiced, T6 by date and T7 as deleted, which
    // leaves T5, T4 and T1, newest first. Ids within one list are alternatives, but the lists
    // narrow each other: both accounts together match all three forms, and the staff member then
    // leaves T5. No case brings T7 back.
    const Durum durumlar[] = {
        {"the month's undelivered and uninvoiced", [](TServisListeFiltresi&) {}, {"T5", "T4", "T1"}},
        {"delivered too", [](TServisListeFiltresi& f) { f.TeslimEdilenler = true; }, {"T5", "T4", "T2", "T1"}},
        {"invoiced too", [](TServisListeFiltresi& f) { f.Faturalanmislar = true; }, {"T5", "T4", "T3", "T1"}},
        {"every date", [](TServisListeFiltresi& f) { f.TarihAralik = false; }, {"T5", "T4", "T1", "T6"}},
        {"periodic only", [](TServisListeFiltresi& f) { f.SadecePeriyodik = true; }, {"T5"}},
        {"two accounts and a staff member",
         [&](TServisListeFiltresi& f) { f.Cariler = {cariA, cariB}; f.Personeller = {cariA}; }, {"T5"}},
        {"one account", [&](TServisListeFiltresi& f) { f.Cariler = {cariA}; }, {"T4", "T1"}},
    };
    vn::db::Dataset d;
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.ad);
        // Each case gets a fresh filter, so nothing carries over; only the month is set
        // beforehand.
        TServisListeFiltresi f;
        f.Basla = QDate(2026, 5, 1);
        f.Bitis = QDate(2026, 5, 31);
        c.ayar(f);
        d.close();
        d.setQuery(TServisListeSorgusu(f, b0.onEk, b0.tur));
        ASSERT_TRUE(TFonkDB::Ac(b0, d)) << d.lastError().toStdString();
        QStringList l;
        for (d.first(); !d.eof(); d.next())
            l << d.field(ts("EvrakNo")).asString();
        EXPECT_EQ(l, c.beklenen);
    }
    TServisListeFiltresi f;
    f.Faturalanmislar = true;
    f.TarihAralik = false;
    f.Siralama = QStringLiteral("EvrakNo");
    d.close();
    d.setQuery(TServisListeSorgusu(f, b0.onEk, b0.tur));
    ASSERT_TRUE(TFonkDB::Ac(b0, d));
    QStringList metin;
    for (d.first(); !d.eof(); d.next())
        metin << d.field(ts("ttFaturalandiTXT")).asString();
    // Ordered by number the rows are T1, T3, T4, T5 and T6. T3 alone has a live invoice; T4 reads
    // as not invoiced despite its stored link.
    EXPECT_EQ(metin, (QStringList{"HAYIR", "EVET", "HAYIR", "HAYIR", "HAYIR"}));
}


// Invoicing: one header and a copy of each live line, the form linked, the
// header's total from the lines; the service lines stay; a refusal or a
// failure half way writes nothing.
TEST_P(TServisFormuKuraliTest, InvoicingCopiesTheLinesInOneTransaction)
{
    // Saved without a labour card, so the three lines below are the form's only ones and the total
    // can be worked out by hand.
    const int id = formYaz(cariA, std::nullopt);
    // A second depot, so that the invoice header's depot is seen to come from the lines and not
    // from the first depot in the table.
    const int depo2 = ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{ts("DepoAdi"), ts("ŞUBE")}});
    struct Satir {
        double miktar, fiyat, kdv, isk;
    };
    // The prices are without VAT. The first line is 200 x 1.18 = 236; the second 2 x 25 = 50, less
    // 10 percent 45, times 1.08 = 48.6; the third 30 without tax. The net total is 314.6.
    for (const Satir& r : {Satir{1, 200, 18, 0}, Satir{2, 25, 8, 10}, Satir{3, 10, 0, 0}}) {
        vn::db::Dataset d;
        d.setQuery(TServisSatirSorgusu(b0.onEk, b0.tur, cariA, id));
        ASSERT_TRUE(TFonkDB::Ac(b0, d));
        ASSERT_TRUE(d.append());
        for (const auto& [ad, v] : std::initializer_list<std::pair<const char*, QVariant>>{
                 {"StokAdi", ts("PARÇA")}, {"Miktar", r.miktar}, {"BFiyat", r.fiyat}, {"KDVOran", r.kdv},
                 {"IskOran1", r.isk}, {"KdvDahil", false}, {"DepoID", depo2}, {"Silindi", false}})
            d.field(ts(ad)).setValue(v);
        // Both rule calls come after the quantity, price and rates and before post(), so that what
        // they derive from these values is stored with the row.
        TServisSatirYeni(d, cariA, id, depo2, ts("ŞUBE"));
        TServisSatirIsle(d, cariA, id, false);
        ASSERT_TRUE(d.post()) << d.lastError().toStdString();
    }
    ASSERT_TRUE(TServisFormuKapat(b0, id));
    // The total written by the closing is kept, because the invoice header must arrive at the same
    // amount from its own lines.
    const double net = formDeger(id, "NetTutar").toDouble();
    EXPECT_NEAR(net, 236 + 48.6 + 30, 0.005);

    const auto toplam = [&](const char* kosul) {
        return db().scalar(QStringLiteral("Select Count(*) From ") + kTsHareket + QStringLiteral(" Where ") + ts(kosul)).toInt();
    };
    // A failure after the copies: nothing is written.
    const QString tetik =
        isLocal() ? QStringLiteral("CREATE TRIGGER ts_bozuk BEFORE UPDATE ON ") + kTsHareket +
                        QStringLiteral(" WHEN NEW.HareketTurKodu = 2 AND NEW.Tutar > 0 BEGIN SELECT RAISE(ABORT, 'bozuk'); END")
                  : QStringLiteral("CREATE TRIGGER ts_bozuk BEFORE UPDATE ON ") + kTsHareket +
                        QStringLiteral(" FOR EACH ROW IF NEW.HareketTurKodu = 2 AND NEW.Tutar > 0 THEN "
                                       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'bozuk'; END IF");
    ASSERT_TRUE(db().exec(tetik)) << db().lastError().toStdString();
    const QString oneri = TServisFaturaNoOner(b0).deger;
    TServisFaturaGirdi g{id, QDateTime(QDate(2026, 6, 15), QTime(0, 0)), oneri, oneri, TServisFaturaAciklamasi(oneri)};
    EXPECT_FALSE(TServisFaturalandir(b0, g));
    // The count includes deleted rows, so it shows that the rows were rolled back and not merely
    // marked.
    EXPECT_EQ(toplam("HareketTurKodu IN (2, 3)"), 0);
    EXPECT_EQ(formDeger(id, "BagliFaturaID").toInt(), 0);
    // The same suggestion as before means that the failed attempt used up no invoice number.
    EXPECT_EQ(TServisFaturaNoOner(b0).deger, oneri);
    ASSERT_TRUE(db().exec(QStringLiteral("DROP TRIGGER ts_bozuk")));

    const TDegerSonuc<int> f = TServisFaturalandir(b0, g);
    ASSERT_TRUE(f) << f.mesaj.toStdString() << f.sql.toStdString();
    EXPECT_EQ(formDeger(id, "BagliFaturaID").toInt(), f.deger);
    const auto h = [&](const char* alan) {
        return db().scalar(QStringLiteral("Select ") + ts(alan) + QStringLiteral(" From ") + kTsHareket +
                               QStringLiteral(" Where CariHareketID=?"),
                           {f.deger});
    };
    EXPECT_EQ(h("HareketTurKodu").toInt(), 2);
    // The link is kept on both sides: the form holds the invoice's id and the invoice header the
    // form's.
    EXPECT_EQ(h("BagliTServisID").toInt(), id);
    EXPECT_EQ(h("EvrakNo").toString(), oneri);
    EXPECT_EQ(h("DepoID").toInt(), depo2);
    EXPECT_EQ(h("ChUnvan").toString(), ts("ÇAĞLA TİCARET"));
    EXPECT_NEAR(h("Tutar").toDouble(), net, 0.005);
    EXPECT_EQ(h("Aciklama").toString(), oneri + ts(" nolu Servis formu faturalandı "));
    vn::db::Dataset kopya;
    kopya.setSql(QStringLiteral("Select * From ") + kTsHareket + QStringLiteral(" Where FaturaID=") + QString::number(f.deger) +
                 QStringLiteral(" Order By CariHareketID"));
    ASSERT_TRUE(TFonkDB::Ac(b0, kopya));
    vn::db::Dataset kaynak;
    kaynak.setQuery(TServisSatirSorgusu(b0.onEk, b0.tur, cariA, id));
    ASSERT_TRUE(TFonkDB::Ac(b0, kaynak));
    // The loop below walks both sets in step and stops at the end of the copies, so equal counts
    // must be certain first.
    ASSERT_EQ(kopya.recordCount(), 3);
    ASSERT_EQ(kaynak.recordCount(), 3);
    for (kopya.first(), kaynak.first(); !kopya.eof(); kopya.next(), kaynak.next()) {
        EXPECT_EQ(kopya.field(ts("HareketTurKodu")).asInteger(), 3);
        EXPECT_EQ(kopya.field(ts("TServisFormID")).asInteger(), id);
        // The copies take the date and description of the invoice, while quantities, prices and
        // amounts are those of the service line.
        EXPECT_EQ(kopya.field(ts("Tarih")).asDateTime().date(), QDate(2026, 6, 15));
        EXPECT_EQ(kopya.field(ts("Aciklama")).asString(), g.Aciklama);
        for (const char* alan : {"Miktar", "BFiyat", "KDVOran", "IskOran1", "Tutar", "KDVTutar", "CikanStokMik"})
            EXPECT_NEAR(kopya.field(ts(alan)).asFloat(), kaynak.field(ts(alan)).asFloat(), 0.005) << alan;
    }
    EXPECT_EQ(toplam("HareketTurKodu=211 and Silindi=0"), 3);

    // Invoiced: refused again; the invoice deleted, it may be invoiced anew.
    EXPECT_FALSE(TServisFaturalandir(b0, g));
    // Header and lines are both deleted here, as the form counts as invoiced while live rows of
    // its invoice remain.
    ASSERT_TRUE(db().exec(QStringLiteral("Update ") + kTsHareket + QStringLiteral(" Set Silindi=1 Where CariHareketID=? or FaturaID=?"),
                          {f.deger, f.deger}));
    // A new suggestion is fetched because the first number was used by the invoice just deleted;
    // both number fields get the same value, as in the first attempt.
    g.EvrakNo = g.OnerilenNo = TServisFaturaNoOner(b0).deger;
    EXPECT_TRUE(TServisFaturalandir(b0, g));
    // Without lines, and for a read-only user, nothing is written.
    const int bos = formYaz(cariB, std::nullopt);
    EXPECT_EQ(TServisFaturalandir(b0, {bos, g.Tarih, QString(), QString(), QString()}).mesaj, ts("Aktarılacak Hareket Bulunamadı"));
    saltOkunurYap();
    // This form is invoiced again by now, yet the message is the one about rights, so the right is
    // checked before the state of the form.
    EXPECT_EQ(TServisFaturalandir(b0, {id, g.Tarih, QString(), QString(), QString()}).mesaj, ts("Bu Bölüme girmeye yetkiniz Yok!"));
}

}  // namespace

// Instantiates the parameterised tests of this fixture; without it their bodies would not run.
VN_DB_TEST_SUITE(TServisFormuKuraliTest);
