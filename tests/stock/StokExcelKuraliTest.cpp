// The stock cards from sheets as rules, on both engines: the update of the
// stock list's Excel tab (key matching, mapped fields, numbers, quotes, one
// transaction, the right) and the import of "Excel den Stok AL" (VE and
// VEYA, opening rows against the opening account, empty cells, the delete
// of imported cards without movements).
#include "StokFixture.h"

#include "core/ExcelSayfa.h"
#include "core/TutarKurali.h"
#include "stock/StokDevirKurali.h"
#include "stock/StokExcelAktarimKurali.h"
#include "stock/StokExcelGuncelleKurali.h"

#include <QSqlQuery>

namespace {

using vn::sys::Cell;

// Builds a text cell. A number typed this way, such as m("12,5"), reaches the rules as text and
// has to be parsed, while Cell::number hands over a ready double; the sheets below mix both on
// purpose.
Cell m(const char* t)
{
    return Cell::string(QString::fromUtf8(t));
}

class StokExcelKuraliTest : public StokKuralTest {
protected:
    // The column name goes into the SQL as text because a column cannot be bound as a parameter,
    // so `alan` must be a literal column name. The id is bound. Values come straight from the
    // table, so a test sees what was written and not what the rule reported.
    QVariant kartDegeri(int id, const char* alan)
    {
        return deger(QStringLiteral("Select %1 From Kx_1_1_StokKart Where StokID=?").arg(QLatin1String(alan)), {id});
    }
    int sayi(const QString& sql) { return deger(sql).toInt(); }
    // Makes the database refuse a card of this name (written by `olay`).
    bool reddet(bool evet, const QString& olay = QStringLiteral("UPDATE"))
    {
        // One fixed name serves both events, so the drop needs no `olay`. A second reddet(true)
        // before reddet(false) would fail, because the trigger already exists.
        const QString ad = QStringLiteral("trStokExcelRed");
        if (!evet)
            return db().exec(QStringLiteral("DROP TRIGGER ") + ad);
        // Each engine has its own trigger syntax, but both triggers fire only when the new name is
        // BOZUK, so the other rows of the same run are still written. RAISE(ABORT) undoes just the
        // failing statement and leaves the transaction open; undoing earlier rows is therefore up
        // to the rule under test.
        return db().exec(isLocal() ? QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON Kx_1_1_StokKart WHEN "
                                                    "NEW.StokAdi='BOZUK' BEGIN SELECT RAISE(ABORT, 'kart yazilamadi'); END")
                                         .arg(ad, olay)
                                   : QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON Kx_1_1_StokKart FOR EACH ROW BEGIN "
                                                    "IF NEW.StokAdi='BOZUK' THEN SIGNAL SQLSTATE '45000' SET "
                                                    "MESSAGE_TEXT='kart yazilamadi'; END IF; END")
                                         .arg(ad, olay));
    }
    // Writes the right directly as a row for the current user. From then on the rules refuse this
    // user, so the tests call it after their other checks.
    void salt()
    {
        ekle(QStringLiteral("UserYetki"), {{QStringLiteral("UserID"), kullanici},
                                          {QStringLiteral("AyarKodu"), QStringLiteral("ScrYetkiStoklar")},
                                          {QStringLiteral("DegerTXT"), QStringLiteral("SALTOKUNUR")}});
    }
};

// ---------------------------------------------------------------- update

TEST_P(StokExcelKuraliTest, UpdateByBarcodeFromARealSheet)
{
    // SatisFiyat1 is set here but never mapped below, so it shows whether the update touches
    // fields it was not given.
    const int cay = stok(QStringLiteral("ÇAY ESKİ"), {{QStringLiteral("Barkod"), QStringLiteral("8690000000011")},
                                                      {QStringLiteral("AlisFiyat1"), 1},
                                                      {QStringLiteral("SatisFiyat1"), 2},
                                                      {QStringLiteral("KDVOran"), 8}});
    const int s1 = stok(QStringLiteral("ŞEKER A"), {{QStringLiteral("Barkod"), QStringLiteral("8690000000028")},
                                                    {QStringLiteral("AlisFiyat1"), 3}});
    // Same barcode as the card before it. The key then finds two cards, and the rule must not pick
    // one of them.
    const int s2 = stok(QStringLiteral("ŞEKER B"), {{QStringLiteral("Barkod"), QStringLiteral("8690000000028")},
                                                    {QStringLiteral("AlisFiyat1"), 4}});
    TExcelKitap kitap;
    ASSERT_TRUE(kitap.Ac(QStringLiteral(VN_TEST_DATA_DIR "/sheets/ikinci.xlsx")));
    TStokExcelGuncelleIstek i;
    i.sayfa = kitap.Sayfa();
    // The header is not among the rows handed over: with one card matched and one barcode
    // ambiguous, the progress below runs 1, 2 and no more.
    i.satirlar = TExcelSayfa::Suz(*i.sayfa, -1, {}, false);
    // Columns count from 0, so 2 is the third column of the sheet.
    i.anahtarSutunu = 2;  // Barkod
    i.eslesme = seBarkod;
    // `sutunlar` has a slot for each updatable card field, found by the field's name, and the slot
    // holds the sheet column to read. A slot left alone means that the field stays as it is on the
    // card.
    i.sutunlar[StokGuncelleAlanNo("StokAdi")] = 1;
    i.sutunlar[StokGuncelleAlanNo("AlisFiyat1")] = 3;
    i.sutunlar[StokGuncelleAlanNo("KDVOran")] = 5;
    QList<int> ilerleme;
    const TStokExcelGuncelleSonuc r = StokExcelGuncelle(baglam(kullanici), i, [&](int n) { ilerleme << n; });
    ASSERT_TRUE(r) << r.mesaj.toStdString();
    // The ambiguous barcode gives one line, under the name of the first card found, and no update.
    // The run as a whole still succeeds.
    EXPECT_EQ(r.bilgi, (QStringList{QStringLiteral("Çay 1 kg - Güncellendi"),
                                    QStringLiteral("ŞEKER A - eşleştirmede birden fazla")}));
    // Progress is reported for the skipped row too, so a progress bar reaches its end even when
    // rows find no single card.
    EXPECT_EQ(ilerleme, (QList<int>{1, 2}));
    EXPECT_EQ(kartDegeri(cay, "StokAdi").toString(), QStringLiteral("Çay 1 kg"));
    EXPECT_DOUBLE_EQ(kartDegeri(cay, "AlisFiyat1").toDouble(), 95.5);
    EXPECT_DOUBLE_EQ(kartDegeri(cay, "KDVOran").toDouble(), 20);
    EXPECT_DOUBLE_EQ(kartDegeri(cay, "SatisFiyat1").toDouble(), 2);  // not mapped: kept
    // Neither of the two cards may change, not even the one named in the message.
    EXPECT_EQ(kartDegeri(s1, "StokAdi").toString(), QStringLiteral("ŞEKER A"));
    EXPECT_DOUBLE_EQ(kartDegeri(s1, "AlisFiyat1").toDouble(), 3);
    EXPECT_DOUBLE_EQ(kartDegeri(s2, "AlisFiyat1").toDouble(), 4);
}

// Matches by card id and checks three things at once: text is stored exactly as typed, an
// unreadable number costs one field and not the row, and ids of service cards, deleted cards or no
// card at all change nothing.
TEST_P(StokExcelKuraliTest, UpdateByIdKeepsQuotesReadsTurkishNumbersAndSparesOtherCards)
{
    const int kart = stok(QStringLiteral("KALEM"), {{QStringLiteral("SatisFiyat1"), 1}});
    const int ikinci = stok(QStringLiteral("SİLGİ"), {{QStringLiteral("SatisFiyat1"), 7}});
    // A card with StokTurKodu 1. Its id is in the sheet and valid, yet the update has to pass it
    // by.
    const int hizmet = stok(QStringLiteral("İŞÇİLİK"), {{QStringLiteral("StokTurKodu"), 1}});
    // A card already marked as deleted; a matching id must not bring it back into the update.
    const int silik = stok(QStringLiteral("ESKİ"), {{QStringLiteral("Silindi"), true}});
    vn::sys::Sheet s;
    // The quotes in the name would break SQL built by joining strings. "12,5" is a price with a
    // decimal comma, "'12.5" is a code that must stay text, "abc" stands in a number column, and
    // "xyz" is no id at all.
    s.rows = {
        {m("ID"), m("Ad"), m("Fiyat"), m("Kod")},
        {Cell::number(kart), m("O'Neil \"Özel\""), m("12,5"), m("'12.5")},
        {Cell::number(hizmet), m("HİZMET YENİ"), m("1"), Cell()},
        {Cell::string(QString::number(silik)), m("SİLİK YENİ"), m("1"), Cell()},
        {Cell::number(ikinci), m("SİLGİ 2"), m("abc"), m("S2")},
        {m("xyz"), m("YOK"), m("1"), Cell()},
        {Cell::number(99999), m("YOK"), m("1"), Cell()},
    };
    TStokExcelGuncelleIstek i;
    i.sayfa = &s;
    i.satirlar = TExcelSayfa::Suz(s, -1, {}, false);
    i.anahtarSutunu = 0;
    i.eslesme = seStokID;
    i.sutunlar[StokGuncelleAlanNo("StokAdi")] = 1;
    i.sutunlar[StokGuncelleAlanNo("SatisFiyat1")] = 2;
    i.sutunlar[StokGuncelleAlanNo("StokKoduTXT")] = 3;
    const TStokExcelGuncelleSonuc r = StokExcelGuncelle(baglam(kullanici), i);
    ASSERT_TRUE(r) << r.mesaj.toStdString();
    // KALEM and SİLGİ. The row with "abc" counts as updated because its name and code were still
    // written.
    EXPECT_EQ(r.guncellenen, 2);
    // Two updates and one warning about the number. The service card, the deleted card, "xyz" and
    // 99999 leave no line at all.
    ASSERT_EQ(r.bilgi.size(), 3) << r.bilgi.join(u'|').toStdString();
    EXPECT_EQ(r.bilgi.at(0), QStringLiteral("O'Neil \"Özel\" - Güncellendi"));
    // The row with "abc" has index 4 in `rows`, and the message says 5: it counts from 1 and
    // includes the header, as the user sees it in the sheet. The column is named by its heading.
    EXPECT_TRUE(r.bilgi.at(1).startsWith(QStringLiteral("Satır 5, \"Fiyat\" sütunu: \"abc\" sayı değil; Satış 1 değiştirilmedi.")))
        << r.bilgi.at(1).toStdString();
    EXPECT_EQ(r.bilgi.at(2), QStringLiteral("SİLGİ 2 - Güncellendi"));
    EXPECT_EQ(kartDegeri(kart, "StokAdi").toString(), QStringLiteral("O'Neil \"Özel\""));
    EXPECT_DOUBLE_EQ(kartDegeri(kart, "SatisFiyat1").toDouble(), 12.5);
    // The leading quote mark and the point survive, since this field is text and gets no number
    // parsing.
    EXPECT_EQ(kartDegeri(kart, "StokKoduTXT").toString(), QStringLiteral("'12.5"));
    // An unreadable price keeps the old 7. Writing 0 instead would wipe out a price because of a
    // typing error.
    EXPECT_DOUBLE_EQ(kartDegeri(ikinci, "SatisFiyat1").toDouble(), 7);
    EXPECT_EQ(kartDegeri(ikinci, "StokAdi").toString(), QStringLiteral("SİLGİ 2"));
    EXPECT_EQ(kartDegeri(hizmet, "StokAdi").toString(), QStringLiteral("İŞÇİLİK"));
    EXPECT_EQ(kartDegeri(silik, "StokAdi").toString(), QStringLiteral("ESKİ"));
}

// The update is all or nothing: one refused card takes back the rows written before it. The same
// request is then used to check missing input and the user's right.
TEST_P(StokExcelKuraliTest, UpdateIsOneTransactionChecksItsInputAndTheRight)
{
    const int a = stok(QStringLiteral("A"));
    const int b = stok(QStringLiteral("B"));
    vn::sys::Sheet s;
    // The good row stands before the refused one. In the other order A would never have been
    // written, and its old name would prove nothing about the rollback.
    s.rows = {{m("ID"), m("Ad")}, {Cell::number(a), m("A YENİ")}, {Cell::number(b), m("BOZUK")}};
    TStokExcelGuncelleIstek i;
    i.sayfa = &s;
    // Indexes into `rows`; 0 is the header and is left out by hand here.
    i.satirlar = {1, 2};
    i.anahtarSutunu = 0;
    i.sutunlar[StokGuncelleAlanNo("StokAdi")] = 1;

    ASSERT_TRUE(reddet(true)) << db().lastError().toStdString();
    const TStokExcelGuncelleSonuc r = StokExcelGuncelle(baglam(kullanici), i);
    // Dropped before the checks, so that the trigger cannot be the reason for the refusals tested
    // further down.
    ASSERT_TRUE(reddet(false));
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.mesaj.startsWith(QStringLiteral("Satır 3 güncellenemedi"))) << r.mesaj.toStdString();
    EXPECT_TRUE(r.mesaj.endsWith(QStringLiteral("Hiçbir stok kartı değiştirilmedi.")));
    // A was updated first and then rolled back together with the failed row.
    EXPECT_EQ(kartDegeri(a, "StokAdi").toString(), QStringLiteral("A"));

    // Each case starts from the valid request and spoils one thing, so the message can only come
    // from that one check.
    const struct {
        const char* ad;
        bool sayfa;
        int anahtar;
        const char* mesaj;
    } durumlar[] = {
        {"no sheet", false, 0, "Excel dosyası seçili değil"},
        {"no key", true, -1, "Eşleştirme alanı seçilmemiş."},
    };
    for (const auto& d : durumlar) {
        TStokExcelGuncelleIstek j = i;
        j.sayfa = d.sayfa ? &s : nullptr;
        j.anahtarSutunu = d.anahtar;
        const TStokExcelGuncelleSonuc k = StokExcelGuncelle(baglam(kullanici), j);
        EXPECT_FALSE(k) << d.ad;
        EXPECT_TRUE(k.mesaj.startsWith(QString::fromUtf8(d.mesaj))) << d.ad;
    }
    // The trigger is gone and the request is complete, so nothing but the right can stop this run.
    // Without the refusal A would become "A YENİ".
    salt();
    const TStokExcelGuncelleSonuc y = StokExcelGuncelle(baglam(kullanici), i);
    EXPECT_FALSE(y);
    EXPECT_EQ(y.mesaj, QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
    EXPECT_EQ(kartDegeri(a, "StokAdi").toString(), QStringLiteral("A"));
}

// ---------------------------------------------------------------- import

class StokExcelAktarimTest : public StokExcelKuraliTest {
protected:
    // A skip or fatal failure in the base SetUp returns from that function only. Without the test
    // below, the insert would run with no database behind it.
    void SetUp() override
    {
        StokExcelKuraliTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        depo = ekle(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("ŞUBE")}});
    }
    // Name, code, barcode, unit, quantity, amount, VAT, purchase price.
    static vn::sys::Sheet sayfa(const QList<QList<Cell>>& satirlar)
    {
        vn::sys::Sheet s;
        s.rows.push_back({m("Ad"), m("Kod"), m("Barkod"), m("Birim"), m("Miktar"), m("Tutar"), m("KDV"), m("Alis")});
        for (const QList<Cell>& r : satirlar)
            s.rows.emplace_back(r.begin(), r.end());
        return s;
    }
    TStokExcelEslesme eslesme()
    {
        // The numbers are the positions in sayfa(). Quantity and amount are set apart from the
        // card fields because they feed the opening row and not the card, which is why 4 and 5 are
        // missing from the list above them.
        TStokExcelEslesme e;
        e.ayarla("StokAdi", 0);
        e.ayarla("StokKoduTXT", 1);
        e.ayarla("Barkod", 2);
        e.ayarla("StokBirim", 3);
        e.ayarla("KDVOran", 6);
        e.ayarla("AlisFiyat1", 7);
        e.miktarSutunu = 4;
        e.tutarSutunu = 5;
        return e;
    }
    // Runs a whole import over the rows of `s`. `bilgi` collects the messages if given, and `e`
    // replaces the standard mapping.
    TStokExcelAktarimSonuc aktar(const vn::sys::Sheet& s, const TStokExcelSecenek& o, QStringList* bilgi = nullptr,
                                 const TStokExcelEslesme* e = nullptr)
    {
        TStokExcelAktarim a(baglam(kullanici));
        // Set before the run, since messages are handed out while rows are processed. The pointer
        // is captured by value and may be null, in which case the messages are dropped.
        a.Bilgi = [bilgi](const QString& t) {
            if (bilgi)
                *bilgi << t;
        };
        return a.TumunuAktar(&s, TExcelSayfa::Suz(s, -1, {}, false), e ? *e : eslesme(), o);
    }
    int depo = 0;
};

// With VE every filled term must match, with VEYA one is enough. A match updates the card, no
// match opens a new one, so the two counters show which way the rule decided.
TEST_P(StokExcelAktarimTest, AllOrAnyOfNameCodeAndBarcodeMatch)
{
    // The card in the database is KALEM / K1 / B1. With K2 and B1, VE finds nothing because the
    // code differs, while VEYA is satisfied by name or barcode. Empty cells drop out of the
    // comparison instead of demanding an empty code on the card.
    const struct {
        const char* ad;
        bool ve;
        const char* kod;
        const char* barkod;
        bool gunceller;
    } durumlar[] = {
        {"VE, all equal", true, "K1", "B1", true},
        {"VE, code differs", true, "K2", "B1", false},
        {"VE, empty code and barcode: the name alone", true, "", "", true},
        {"VEYA, code differs", false, "K2", "B1", true},
        {"VEYA, only the name", false, "K9", "B9", true},
    };
    for (const auto& d : durumlar) {
        // The case before may have opened a second KALEM. Left in place, it would match as well
        // and falsify the counters.
        db().exec(QStringLiteral("Delete From Kx_1_1_StokKart"));
        const int kart = stok(QStringLiteral("KALEM"), {{QStringLiteral("StokKoduTXT"), QStringLiteral("K1")},
                                                        {QStringLiteral("Barkod"), QStringLiteral("B1")}});
        TStokExcelSecenek o;
        o.ve = d.ve;
        o.CBVarsaSor = false;
        const vn::sys::Sheet s = sayfa({{m("KALEM"), m(d.kod), m(d.barkod), Cell(), Cell(), Cell(), Cell(), Cell()}});
        const TStokExcelAktarimSonuc r = aktar(s, o);
        EXPECT_EQ(r.guncellenen, d.gunceller ? 1 : 0) << d.ad;
        EXPECT_EQ(r.acilan, d.gunceller ? 0 : 1) << d.ad;
        // The flag ends up on the existing card only if that card was really the one updated.
        EXPECT_EQ(kartDegeri(kart, "ExceldenGeldi").toBool(), d.gunceller) << d.ad;
    }
    // Without the name term and nothing else given, nothing matches.
    TStokExcelSecenek o;
    // A KALEM card still exists from the last case. With its name not compared and code and
    // barcode empty, no term is left; that must mean "no match" and not "matches every card".
    o.CBAyniStokAdi = false;
    const vn::sys::Sheet s = sayfa({{m("KALEM"), Cell(), Cell(), Cell(), Cell(), Cell(), Cell(), Cell()}});
    EXPECT_EQ(aktar(s, o).acilan, 1);
}

// Opening rows are written for newly opened cards with a quantity, all against one account that
// the run makes itself. Each sheet row stands for one case, and the counters and table rows are
// checked against them.
TEST_P(StokExcelAktarimTest, OpeningRowsAgainstTheOpeningAccountMadeOnce)
{
    const int eski = stok(QStringLiteral("VAR OLAN"), {{QStringLiteral("AlisFiyat1"), 5},
                                                        {QStringLiteral("StokBirim"), QStringLiteral("Kg")}});
    TStokExcelSecenek o;
    o.DevirAktar = true;
    o.CBVarsaSor = false;
    o.DepoID = depo;
    o.DepoAdi = QStringLiteral("ŞUBE");
    o.DevirTarihi = QDate(2026, 1, 2);
    // In order: a plain row with no VAT given, an amount of 0, a quantity of 0, an empty name, a
    // VAT rate of its own with the amount as text, and a card that already exists.
    const vn::sys::Sheet s = sayfa({
        {m("O'NEİL ÇİVİ"), m("K1"), m("B1"), m("Kutu"), Cell::number(10), Cell::number(118), Cell(), Cell()},
        {m("SIFIR TUTAR"), Cell(), Cell(), Cell(), m("4"), m("0"), Cell(), Cell()},
        {m("SIFIR MİKTAR"), Cell(), Cell(), Cell(), Cell::number(0), Cell::number(50), Cell(), Cell()},
        {Cell(), m("BOŞ"), Cell(), Cell(), Cell::number(3), Cell::number(3), Cell(), Cell()},
        {m("KDV SEKİZ"), Cell(), Cell(), Cell(), Cell::number(2), m("21,6"), Cell::number(8), Cell()},
        {m("VAR OLAN"), Cell(), Cell(), Cell(), Cell::number(9), Cell::number(9), Cell(), Cell()},
    });
    QStringList bilgi;
    const TStokExcelAktarimSonuc r = aktar(s, o, &bilgi);
    ASSERT_TRUE(r) << r.mesaj.toStdString();
    // Six rows: four cards opened, one updated, one skipped for its empty name. The card with
    // quantity 0 is opened too, but gets no opening row, and neither does the updated one, which
    // leaves three.
    EXPECT_EQ(r.acilan, 4);
    EXPECT_EQ(r.guncellenen, 1);
    EXPECT_EQ(r.devir, 3);
    EXPECT_EQ(r.atlanan, 1);
    // The empty name leaves no line; the zero quantity tells why.
    EXPECT_FALSE(bilgi.join(u'|').contains(QStringLiteral("BOŞ")));
    EXPECT_TRUE(bilgi.contains(QStringLiteral("Satır 4: devir kaydı yapılmadı, miktar 0."))) << bilgi.join(u'|').toStdString();
    // Counts list entries equal to this exact text, leading blank included.
    EXPECT_EQ(bilgi.count(QStringLiteral(" Devir Kaydı Yapıldı.")), 3);
    EXPECT_TRUE(bilgi.contains(QStringLiteral("O'NEİL ÇİVİ adlı stok kartı açıldı.")));
    EXPECT_TRUE(bilgi.contains(QStringLiteral("VAR OLAN Adlı stok kartı güncellendi.")));
    // Three opening rows share one account; making it per row would give three.
    EXPECT_EQ(sayi(QStringLiteral("Select Count(*) From Kx_1_1_ChKart Where DevirCariHesabi=True and Unvan='DEVİR CARİ HESAP'")), 1);
    // Fetched after the count above, so this call cannot influence the number of accounts.
    const int cari = DevirCariHesabi(baglam(), false).deger;

    // Sorted by the movement id, which gives the order of writing and lets the result be walked
    // side by side with the expected rows.
    QSqlQuery q = db().query(TFonkDB::MSSQLSorgu(
        QStringLiteral("Select K.StokAdi, H.Miktar, H.BFiyat, H.Tutar, H.KDVTutar, H.Alacak, H.Borc, H.CariID, H.DepoID, "
                       "H.KDVOran, H.GirenStokMik, H.HareketTurKodu, H.IslemKodu, H.Aciklama, H.Tarih, H.KdvDahil, "
                       "H.StokKoduTXT From Kx_1_1_CariHareket H, Kx_1_1_StokKart K Where K.StokID=H.StokID Order By "
                       "H.CariHareketID"),
        int(kind())));
    // The amount includes VAT, so the tax is taken out of it: 118 at 18 percent holds 18, and 21.6
    // at 8 percent is 20 plus 1.6. The unit price is amount by quantity, 118 / 10 = 11.8 and 21.6
    // / 2 = 10.8. Rows with an empty VAT cell get 18.
    const struct {
        const char* ad;
        double miktar, bfiyat, tutar, kdv, kdvOran;
    } satirlar[] = {
        {"O'NEİL ÇİVİ", 10, 11.8, 118, 18, 18},
        {"SIFIR TUTAR", 4, 0, 0, 0, 18},
        {"KDV SEKİZ", 2, 10.8, 21.6, 1.6, 8},
    };
    for (const auto& d : satirlar) {
        ASSERT_TRUE(q.next()) << d.ad;
        EXPECT_EQ(q.value(0).toString(), QString::fromUtf8(d.ad));
        EXPECT_DOUBLE_EQ(q.value(1).toDouble(), d.miktar) << d.ad;
        EXPECT_EQ(KurusKarsilastir(q.value(2).toDouble(), d.bfiyat), 0) << d.ad;
        EXPECT_EQ(KurusKarsilastir(q.value(3).toDouble(), d.tutar), 0) << d.ad;
        EXPECT_EQ(KurusKarsilastir(q.value(4).toDouble(), d.kdv), 0) << d.ad;
        // The whole amount stands in Alacak and Borc stays 0: the opening account is credited for
        // the goods that come in.
        EXPECT_EQ(KurusKarsilastir(q.value(5).toDouble(), d.tutar), 0) << d.ad;
        EXPECT_DOUBLE_EQ(q.value(6).toDouble(), 0);
        EXPECT_EQ(q.value(7).toInt(), cari);
        EXPECT_EQ(q.value(8).toInt(), depo);
        EXPECT_DOUBLE_EQ(q.value(9).toDouble(), d.kdvOran) << d.ad;
        EXPECT_DOUBLE_EQ(q.value(10).toDouble(), d.miktar);
        EXPECT_EQ(q.value(11).toInt(), 1);
        EXPECT_EQ(q.value(12).toInt(), 1);
        EXPECT_TRUE(q.value(13).toString().startsWith(QStringLiteral("ALIŞ- ") + QString::fromUtf8(d.ad)));
        EXPECT_EQ(q.value(14).toDateTime().date(), QDate(2026, 1, 2));
        // Must agree with the tax figures above, which are right only if the amount already
        // contains the VAT.
        EXPECT_TRUE(q.value(15).toBool());
    }
    EXPECT_FALSE(q.next());  // the updated card has none
    EXPECT_DOUBLE_EQ(kartDegeri(eski, "AlisFiyat1").toDouble(), 5);  // an empty cell leaves the field
    EXPECT_EQ(kartDegeri(eski, "StokBirim").toString(), QStringLiteral("Kg"));
    EXPECT_TRUE(kartDegeri(eski, "ExceldenGeldi").toBool());
}

// Unlike the update, the import treats each row as a unit of its own: a refused row loses its card
// and its opening row together, and the rows around it stay.
TEST_P(StokExcelAktarimTest, ARefusedRowWritesNeitherItsCardNorItsOpeningRow)
{
    TStokExcelSecenek o;
    o.DevirAktar = true;
    o.DepoID = depo;
    // BOZUK stands in the middle, so the test covers both the row already written and the one
    // still to come.
    const vn::sys::Sheet s = sayfa({
        {m("İLK"), Cell(), Cell(), Cell(), Cell::number(1), Cell::number(10), Cell(), Cell()},
        {m("BOZUK"), Cell(), Cell(), Cell(), Cell::number(2), Cell::number(20), Cell(), Cell()},
        {m("SON"), Cell(), Cell(), Cell(), Cell::number(3), Cell::number(30), Cell(), Cell()},
    });
    // The import opens new cards, so the refusal has to sit on INSERT.
    ASSERT_TRUE(reddet(true, QStringLiteral("INSERT"))) << db().lastError().toStdString();
    QStringList bilgi;
    const TStokExcelAktarimSonuc r = aktar(s, o, &bilgi);
    ASSERT_TRUE(reddet(false));
    EXPECT_EQ(r.acilan, 2);
    EXPECT_EQ(r.devir, 2);
    EXPECT_EQ(r.hatali, 1);
    EXPECT_TRUE(bilgi.filter(QStringLiteral("BOZUK aktarılamadı")).size() == 1) << bilgi.join(u'|').toStdString();
    // İLK and SON. A third movement here would be an opening row whose card was never written.
    EXPECT_EQ(sayi(QStringLiteral("Select Count(*) From Kx_1_1_StokKart")), 2);
    EXPECT_EQ(sayi(QStringLiteral("Select Count(*) From Kx_1_1_CariHareket")), 2);
    // The failure in between neither removes the account nor makes SON open a second one.
    EXPECT_EQ(sayi(QStringLiteral("Select Count(*) From Kx_1_1_ChKart Where DevirCariHesabi=True")), 1);
}

// The four cards cover the conditions: A is imported and has no movement, B has a live one, C has
// just a deleted one, and D was not imported.
TEST_P(StokExcelAktarimTest, DeleteOfImportedCardsSparesThoseWithMovements)
{
    const int a = stok(QStringLiteral("A"), {{QStringLiteral("ExceldenGeldi"), true}});
    const int b = stok(QStringLiteral("B"), {{QStringLiteral("ExceldenGeldi"), true}});
    const int c = stok(QStringLiteral("C"), {{QStringLiteral("ExceldenGeldi"), true}});
    const int d = stok(QStringLiteral("D"));
    hareket(b, 1, 1, {{QStringLiteral("GirenStokMik"), 1}});
    hareket(c, 1, 1, {{QStringLiteral("Silindi"), true}});
    // The time is passed in and not read from the clock, which makes SilmeSaat below predictable.
    const TDegerSonuc<int> r = ExceldenGelenleriSil(baglam(kullanici), QDateTime(QDate(2026, 1, 2), QTime(10, 0)));
    ASSERT_TRUE(r) << r.mesaj.toStdString();
    // A and C. A movement marked as deleted does not hold a card back.
    EXPECT_EQ(r.deger, 2);
    EXPECT_TRUE(kartDegeri(a, "Silindi").toBool());
    EXPECT_FALSE(kartDegeri(b, "Silindi").toBool());
    EXPECT_TRUE(kartDegeri(c, "Silindi").toBool());
    EXPECT_FALSE(kartDegeri(d, "Silindi").toBool());
    EXPECT_EQ(kartDegeri(a, "SilmeSaat").toString(), QStringLiteral("10:00:00"));

    salt();
    const TDegerSonuc<int> y = ExceldenGelenleriSil(baglam(kullanici), QDateTime::currentDateTime());
    EXPECT_FALSE(y);
    TStokExcelSecenek o;
    const vn::sys::Sheet s = sayfa({{m("YENİ"), Cell(), Cell(), Cell(), Cell(), Cell(), Cell(), Cell()}});
    EXPECT_EQ(aktar(s, o).mesaj, QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
}

}  // namespace

// Parameterized tests run only for suites that are instantiated, and a derived fixture does not
// take this over from its base; each of the two needs its own line.
VN_DB_TEST_SUITE(StokExcelKuraliTest);
VN_DB_TEST_SUITE(StokExcelAktarimTest);
