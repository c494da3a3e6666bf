// The card saves as rules on a context, on both engines, with the session of
// the running program removed and no dialog: the account card with its
// special price row and web password in one transaction, the staff card with
// its cashier login, password and event, and the Excel import of cards with
// its questions answered through the hooks.
#include "CariKartSecFixture.h"

#include "accounts/CariKartKurali.h"
#include "accounts/ExcelCariAktarim.h"
#include "accounts/PersKartKurali.h"
#include "common/SifreHash.h"
#include "core/FonkDB.h"
#include "platform/db/Dataset.h"

#include <QObject>

#include <memory>

namespace {

using vn::db::Dataset;

// Adds to the shared fixture a way to open datasets on a given context and to read the tables
// directly. The tests let a save work through the dataset, then check the outcome with separate
// SQL, so a value that only changed in memory does not pass as stored.
class KartKaydiTest : public CariKartSecTest {
protected:
    // A dataset opened on the context, as a window's is.
    std::unique_ptr<Dataset> ac(const TBaglam& b, const vn::db::Query& q, const QString& tablo)
    {
        // The caller owns the dataset, so it ends with the variable or loop pass that holds it and
        // an unfinished edit is not carried into the next case.
        auto ds = std::make_unique<Dataset>();
        ds->setQuery(q);
        ds->setBaseTable(tablo);
        const TSonuc s = TFonkDB::Ac(b, *ds);
        // gtest's ASSERT macros return without a value and so cannot be used in a function that
        // returns one. A failed open is therefore only recorded, and the dataset is still handed
        // back.
        EXPECT_TRUE(s) << s.mesaj.toStdString();
        return ds;
    }
    static vn::db::Query kartSorgusu(int CariID)
    {
        // The tests pass 0 for a new card: no row is expected to match, but the result still has
        // the table's columns, which append needs. A real id gives the one card to edit.
        vn::db::Query q;
        q.sql = QStringLiteral("Select * From Kx_1_1_ChKart Where CariID=:CariID");
        q.bind(QStringLiteral("CariID"), CariID);
        return q;
    }
    // Reads a single value straight from the database, past the datasets under test. The
    // parameters fill the question marks in order.
    QVariant deger(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p); }
    // A table name cannot be a bound parameter, so it is joined to the text. Pass fixed names
    // only.
    int sayi(const QString& tablo) { return deger(QStringLiteral("SELECT COUNT(*) FROM ") + tablo).toInt(); }
    // Makes the database refuse every new row of the table.
    bool yazmayiReddet(const QString& tablo, bool reddet)
    {
        // One fixed trigger name means one refused table at a time. Call with true, then with
        // false, before refusing another table, or the second CREATE fails on the name.
        const QString ad = QStringLiteral("trKartKaydiRed");
        if (!reddet)
            return db().exec(QStringLiteral("DROP TRIGGER ") + ad);
        // The two engines raise an error from a trigger in different ways: RAISE(ABORT) on the
        // local one, SIGNAL with SQLSTATE 45000 on the other. Both carry the same text, so a test
        // can look for it in the save's message without knowing the engine.
        return db().exec(isLocal() ? QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 BEGIN SELECT RAISE(ABORT, "
                                                    "'satir yazilamadi'); END")
                                         .arg(ad, tablo)
                                   : QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW BEGIN SIGNAL "
                                                    "SQLSTATE '45000' SET MESSAGE_TEXT='satir yazilamadi'; END")
                                         .arg(ad, tablo));
    }
};

// Runs four cases through one body. Each opens its own card and price datasets, fills them as a
// window would, calls CariKartKaydet once and compares the tables with what they held before the
// call.
TEST_P(KartKaydiTest, AccountCardWithItsPriceRowAndPasswordInOneTransaction)
{
    const int mevcut = kart(QStringLiteral("MEVCUT KART"));
    // The starting data is made while the session is still there. From here on the save has only
    // the context to tell it the user, the connection and the table prefix.
    oturumuKaldir();
    const TBaglam b = baglam(kullanici);
    struct Durum {
        const char* ad;
        bool yeniKart;         // appended; otherwise the existing card edited
        bool fiyatSatiri;      // a special price row typed without the card's id
        const char* sifre;     // the typed web password
        bool fiyatReddedilir;  // the database refuses the price row
    };
    // The order matters a little: the second case stores the only price row for StokID 7, and the
    // fourth tries the same StokID but is refused. That is why the later lookup by StokID alone
    // finds one row.
    const Durum durumlar[] = {
        {"EDITED CARD", false, false, "", false},
        {"NEW CARD WITH A PRICE ROW", true, true, "", false},
        {"EDITED CARD WITH A PASSWORD", false, false, "Web-Sifre-1", false},
        {"NEW CARD WHOSE PRICE ROW IS REFUSED", true, true, "Web-Sifre-2", true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Counted anew in each pass, because the second case leaves one more card and one more
        // price row behind. The refused case must be compared with its own start, not with the
        // start of the test.
        const int kartlar = sayi(QStringLiteral("Kx_1_1_ChKart"));
        const int fiyatlar = sayi(QStringLiteral("Kx_1_1_OzelFiyatIskonto"));
        auto k = ac(b, kartSorgusu(d.yeniKart ? 0 : mevcut), CariKartTablosu(b.onEk));
        ASSERT_TRUE(d.yeniKart ? k->append() : k->edit());
        k->field(QStringLiteral("Unvan")).setValue(QString::fromUtf8(d.ad));
        auto f = ac(b, TCariKartSQL::OzelFiyatSQL(0, b.onEk), QStringLiteral("Kx_1_1_OzelFiyatIskonto"));
        if (d.fiyatSatiri) {
            ASSERT_TRUE(f->append());
            // A price row typed on a new card cannot know the card's id yet, so it carries 0. The
            // save has to put the new id in its place, which is checked below by reading CariID
            // back.
            f->field(QStringLiteral("CariID")).setValue(0);
            f->field(QStringLiteral("StokID")).setValue(7);
            f->field(QStringLiteral("Alis1")).setValue(12.5);
        }
        // Only the price table refuses, so the card's own insert has nothing against it. An
        // unchanged card count afterwards therefore shows that the card was undone together with
        // the row.
        if (d.fiyatReddedilir) {
            ASSERT_TRUE(yazmayiReddet(QStringLiteral("Kx_1_1_OzelFiyatIskonto"), true)) << db().lastError().toStdString();
        }
        // The price dataset is passed only when a row was typed; otherwise the save gets a null
        // pointer and has to manage with the card alone.
        const TSonuc s = CariKartKaydet(b, *k, d.fiyatSatiri ? f.get() : nullptr, QString::fromUtf8(d.sifre));
        // The trigger is dropped before the result is looked at, so that a failed check below
        // cannot leave the table refusing rows.
        if (d.fiyatReddedilir) {
            ASSERT_TRUE(yazmayiReddet(QStringLiteral("Kx_1_1_OzelFiyatIskonto"), false));
        }
        if (d.fiyatReddedilir) {
            // Nothing stored: the card went back with the row.
            EXPECT_FALSE(s.tamam());
            EXPECT_EQ(s.tur, TSonuc::Hata);
            EXPECT_EQ(s.baslik, QStringLiteral("KAYDET"));
            // The text comes from the trigger, so finding it here shows that the database's own
            // reason reaches the caller.
            EXPECT_TRUE(s.mesaj.contains(QStringLiteral("satir yazilamadi"))) << s.mesaj.toStdString();
            EXPECT_EQ(sayi(QStringLiteral("Kx_1_1_ChKart")), kartlar);
            EXPECT_EQ(sayi(QStringLiteral("Kx_1_1_OzelFiyatIskonto")), fiyatlar);
            continue;
        }
        ASSERT_TRUE(s.tamam()) << s.mesaj.toStdString();
        EXPECT_TRUE(s.mesaj.isEmpty());
        // Read from the dataset after the save: for a new card it must by now hold the id that the
        // database gave, since the lookups below depend on it.
        const int id = k->field(QStringLiteral("CariID")).asInteger();
        // One comparison serves both cases. An edited card must keep its id (true equals true),
        // and a new one must get a different id (false equals false).
        EXPECT_EQ(id == mevcut, !d.yeniKart);
        EXPECT_EQ(deger(QStringLiteral("SELECT Unvan FROM Kx_1_1_ChKart WHERE CariID=?"), {id}).toString(),
                  QString::fromUtf8(d.ad));
        if (d.fiyatSatiri) {
            EXPECT_EQ(deger(QStringLiteral("SELECT CariID FROM Kx_1_1_OzelFiyatIskonto WHERE StokID=7")).toInt(), id);
        }
        const QString saklanan = deger(QStringLiteral("SELECT Sifre FROM Kx_1_1_ChKart WHERE CariID=?"), {id}).toString();
        // The first character is the terminating zero when no password was typed, so the checks
        // run only for a typed one. It must verify against the stored value and yet differ from
        // it, which rules out storing it as typed.
        if (*d.sifre) {
            EXPECT_TRUE(SifreDogrula(saklanan, QString::fromUtf8(d.sifre)));
            EXPECT_NE(saklanan, QString::fromUtf8(d.sifre));
        }
    }
    // Without a connection nothing is done and nothing is told.
    auto k = ac(b, kartSorgusu(mevcut), CariKartTablosu(b.onEk));
    ASSERT_TRUE(k->edit());
    // The dataset was opened on a working context and is being edited, so the empty context given
    // to the save is the only reason left for it to stop.
    const TSonuc s = CariKartKaydet(TBaglam{}, *k, nullptr, QString());
    EXPECT_FALSE(s.tamam());
    EXPECT_TRUE(s.mesaj.isEmpty());
    EXPECT_EQ(vn::test::dialogs().count(), 0);
}

// Each case saves through PersKartKaydet and then checks the stored card, the password and the
// event by the id in the result. The end of the test covers two saves that must store nothing.
TEST_P(KartKaydiTest, StaffCardWithCashierLoginPasswordAndEvent)
{
    // The only cash register this test makes. The new cashier is expected to get it as
    // DefaultKasaBankaID although the test does not set that field.
    const int kasa = ekle(QStringLiteral("Kx_1_1_KasaBankaTanim"),
                          {{QStringLiteral("KasaBankaAdi"), QStringLiteral("MERKEZ KASA")}, {QStringLiteral("KasaBankaTuru"), 1}});
    const int ahmet = kart(QStringLiteral("AHMET"), {{QStringLiteral("CariHesapTurID"), 1}, {QStringLiteral("Prs_Maas"), 1000}});
    oturumuKaldir();
    const TBaglam b = baglam(kullanici);
    struct Durum {
        const char* ad;
        bool yeni;
        bool kasiyer;
        const char* sifre;  // typed
        const char* olay;   // the event written, when any
    };
    const Durum durumlar[] = {
        {"new staff card with its event", true, false, "", "PERS_EKLE"},
        {"new cashier: a login and a generated password", true, true, "", ""},
        {"edited card, typed password", false, false, "Kasa-Sifre-9", "PERS_DUZELT"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        auto k = ac(b, kartSorgusu(d.yeni ? 0 : ahmet), CariKartTablosu(b.onEk));
        // The defaults are written into the current row, so append has to come first. An edited
        // card must not go through this step, or its own values would be replaced by those of a
        // new one.
        if (d.yeni) {
            ASSERT_TRUE(k->append());
            PersYeniKartDegerleri(*k);
        } else {
            ASSERT_TRUE(k->edit());
        }
        // This flag is what makes the staff card a cashier's. No password is typed in that case,
        // so the save has to generate one and hand it back in UretilenSifre.
        if (d.kasiyer)
            k->field(QStringLiteral("PerakendeCari")).setValue(true);
        const TPersKayitSonucu s = PersKartKaydet(b, *k, QString::fromUtf8(d.sifre), QString::fromUtf8(d.olay));
        ASSERT_TRUE(s.tamam()) << s.mesaj.toStdString();
        // The event has a result of its own beside that of the card, so both are checked: a stored
        // card alone does not show that its event was written.
        EXPECT_TRUE(s.Log.tamam()) << s.Log.mesaj.toStdString();
        ASSERT_GT(s.CariID, 0);
        EXPECT_EQ(s.CariID == ahmet, !d.yeni);
        EXPECT_EQ(deger(QStringLiteral("SELECT CariHesapTurID FROM Kx_1_1_ChKart WHERE CariID=?"), {s.CariID}).toInt(), 1);
        // Checked for the edited card too, although the call that made it above names no start
        // date.
        EXPECT_EQ(deger(QStringLiteral("SELECT Prs_IseBaslamaTarihi FROM Kx_1_1_ChKart WHERE CariID=?"), {s.CariID})
                      .toDateTime()
                      .isValid(),
                  true);
        const QString saklanan = deger(QStringLiteral("SELECT Sifre FROM Kx_1_1_ChKart WHERE CariID=?"), {s.CariID}).toString();
        if (d.kasiyer) {
            // Shown once by the window, stored only as its hash.
            ASSERT_FALSE(s.UretilenSifre.isEmpty());
            EXPECT_TRUE(SifreDogrula(saklanan, s.UretilenSifre));
            EXPECT_NE(saklanan, s.UretilenSifre);
            // The login name of a new card starts with 0 and a dash, not with the id the card ends
            // up with.
            EXPECT_TRUE(deger(QStringLiteral("SELECT KullaniciAdi FROM Kx_1_1_ChKart WHERE CariID=?"), {s.CariID})
                            .toString()
                            .startsWith(QStringLiteral("0-")));
            EXPECT_EQ(deger(QStringLiteral("SELECT DefaultOdemeKodu FROM Kx_1_1_ChKart WHERE CariID=?"), {s.CariID}).toInt(), 1);
            EXPECT_EQ(deger(QStringLiteral("SELECT DefaultKasaBankaID FROM Kx_1_1_ChKart WHERE CariID=?"), {s.CariID}).toInt(),
                      kasa);
        } else {
            // A staff card that is not a cashier's gets no generated password, even when none was
            // typed for it.
            EXPECT_TRUE(s.UretilenSifre.isEmpty());
        }
        if (*d.sifre) {
            EXPECT_TRUE(SifreDogrula(saklanan, QString::fromUtf8(d.sifre)));
        }
        // The event is the context's user's.
        EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_userLog_sirket WHERE olayKodu=? AND TabloKayitID=? "
                                       "AND userID=?"),
                        {QString::fromUtf8(d.olay), s.CariID, kullanici})
                      .toInt(),
                  *d.olay ? 1 : 0);
    }

    // Nothing being edited: nothing to save, nothing told.
    auto k = ac(b, kartSorgusu(ahmet), CariKartTablosu(b.onEk));
    // The dataset is open but neither append nor edit was called, which is a quiet refusal and not
    // an error.
    TPersKayitSonucu s = PersKartKaydet(b, *k, QString(), QString());
    EXPECT_FALSE(s.tamam());
    EXPECT_TRUE(s.mesaj.isEmpty());
    // A value that could not be read stops the post: the error is told and nothing is stored.
    ASSERT_TRUE(k->edit());
    k->field(QStringLiteral("Unvan")).setValue(QStringLiteral("DEĞİŞMEMELİ"));
    QObject kutu;
    // The object stands for the input box whose text could not be read. The title set just before
    // is valid, so only this error can hold the post back.
    k->setInputError(&kutu, QStringLiteral("Maaş tutar olarak okunamadı."));
    s = PersKartKaydet(b, *k, QStringLiteral("Hic-Yazilmayan"), QStringLiteral("PERS_DUZELT"));
    EXPECT_EQ(s.tur, TSonuc::Hata);
    EXPECT_EQ(s.baslik, QStringLiteral("KAYDET"));
    EXPECT_EQ(s.mesaj, QStringLiteral("Maaş tutar olarak okunamadı."));
    EXPECT_EQ(deger(QStringLiteral("SELECT Unvan FROM Kx_1_1_ChKart WHERE CariID=?"), {ahmet}).toString(),
              QStringLiteral("AHMET"));
    // The password goes in as an argument and not as a field of the row, so it needs its own check
    // that the stopped save did not write it.
    EXPECT_FALSE(SifreDogrula(deger(QStringLiteral("SELECT Sifre FROM Kx_1_1_ChKart WHERE CariID=?"), {ahmet}).toString(),
                              QStringLiteral("Hic-Yazilmayan")));
    // The error is withdrawn under the same object, then the edit is dropped. kutu is declared
    // after the dataset and so destroyed before it, which is why this is done while both still
    // exist.
    k->setInputError(&kutu, QString());
    k->cancel();
    EXPECT_EQ(vn::test::dialogs().count(), 0);
}

// A password whose hash could not be made (out of memory) is never stored
// as an empty one: the save is refused and nothing of the card is stored.
TEST_P(KartKaydiTest, AStaffCardWhoseHashFailedIsNotStored)
{
    // The card starts with a known password, so the test can show that the old one still works
    // after a refused change.
    const int ahmet = kart(QStringLiteral("AHMET"), {{QStringLiteral("CariHesapTurID"), 1},
                                                     {QStringLiteral("Prs_Maas"), 1000},
                                                     {QStringLiteral("Sifre"), SifreHashle(QStringLiteral("Eski-Sifre"))}});
    oturumuKaldir();
    const TBaglam b = baglam(kullanici);
    // Passed as the last argument of PersKartKaydet in place of the usual hashing. It returns a
    // null string for whatever it is given, as a hash that could not be made would.
    const auto bozukHash = [](const QString&) { return QString(); };
    const int kartlar = sayi(QStringLiteral("Kx_1_1_ChKart"));
    const QString bosSifre = QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_ChKart WHERE Sifre='' OR Sifre IS NULL");
    // Cards without a password may exist from the start, so the later check compares with this
    // number and not with zero.
    const int bos = deger(bosSifre).toInt();
    const struct {
        const char* ad;
        bool yeni;
        bool kasiyer;       // a new cashier gets a generated password
        const char* sifre;  // typed
    } durumlar[] = {
        {"new cashier, generated password", true, true, ""},
        {"new card, typed password", true, false, "Kasa-Sifre-1"},
        {"edited card, typed password", false, false, "Kasa-Sifre-2"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        auto k = ac(b, kartSorgusu(d.yeni ? 0 : ahmet), CariKartTablosu(b.onEk));
        if (d.yeni) {
            ASSERT_TRUE(k->append());
            PersYeniKartDegerleri(*k);
        } else {
            ASSERT_TRUE(k->edit());
            // A changed title makes a partial save visible: if only the password were held back,
            // the new title would still be found in the table.
            k->field(QStringLiteral("Unvan")).setValue(QStringLiteral("DEĞİŞMEMELİ"));
        }
        if (d.kasiyer)
            k->field(QStringLiteral("PerakendeCari")).setValue(true);
        // An event code is given in each case, so the empty log at the end shows that the event
        // was held back too and not just left unasked.
        const TPersKayitSonucu s =
            PersKartKaydet(b, *k, QString::fromUtf8(d.sifre), QStringLiteral("PERS_EKLE"), bozukHash);
        EXPECT_EQ(s.tur, TSonuc::Hata);
        EXPECT_EQ(s.mesaj, QStringLiteral("Şifre saklanamadı; kart kaydedilmedi."));
        // No id is reported even for the edited card, whose id was known beforehand. A generated
        // password is not handed out either, since nobody could log in with it.
        EXPECT_EQ(s.CariID, 0);
        EXPECT_TRUE(s.UretilenSifre.isEmpty());
        EXPECT_EQ(sayi(QStringLiteral("Kx_1_1_ChKart")), kartlar);
        EXPECT_EQ(deger(QStringLiteral("SELECT Unvan FROM Kx_1_1_ChKart WHERE CariID=?"), {ahmet}).toString(),
                  QStringLiteral("AHMET"));
        EXPECT_TRUE(SifreDogrula(deger(QStringLiteral("SELECT Sifre FROM Kx_1_1_ChKart WHERE CariID=?"), {ahmet}).toString(),
                                 QStringLiteral("Eski-Sifre")));
        EXPECT_EQ(deger(bosSifre).toInt(), bos);
    }
    EXPECT_EQ(sayi(QStringLiteral("Kx_1_1_userLog_sirket")), 0);
}

TEST_P(KartKaydiTest, ExcelImportAsksItsQuestionsThroughTheHooks)
{
    const int akin = kart(QStringLiteral("AKIN GIDA"));
    oturumuKaldir();
    using vn::sys::Cell;
    vn::sys::Sheet sayfa;
    // The first row holds the headings. The four below cover a card that exists, a new one, a row
    // without a name and a new one that will be declined.
    sayfa.rows = {{Cell::string(QStringLiteral("Ünvan")), Cell::string(QStringLiteral("Kod")), Cell::string(QStringLiteral("Borç"))},
                  {Cell::string(QStringLiteral("AKIN GIDA")), Cell::string(QStringLiteral("K1")), Cell::number(100)},
                  {Cell::string(QStringLiteral("BEYAZ LTD")), Cell::string(QStringLiteral("K2")), Cell()},
                  {Cell(), Cell::string(QStringLiteral("K3")), Cell()},
                  {Cell::string(QStringLiteral("CEYLAN")), Cell::string(QStringLiteral("K4")), Cell::number(5)}};
    // Columns are counted from 0: name, code, debt. The debt has a member of its own because it
    // ends up in the movement table and not in a field of the card.
    TExcelEslesme eslesme;
    eslesme.ayarla("Unvan", 0);
    eslesme.ayarla("ChKoduTXT", 1);
    eslesme.borcSutunu = 2;
    // The first two options switch on the two questions, whether to transfer a row and whether to
    // update an existing card. Without them the hooks below would have nothing to answer.
    TExcelAktarimSecenek secenek;
    secenek.CbAktarOnay = true;
    secenek.CBVarsaSor = true;
    secenek.CBAyniKayitCariKodu = false;

    // The check is tried with no sheet, with no columns matched and with a proper match. Only the
    // last is an ASSERT, because the transfer below builds on it.
    EXPECT_EQ(TExcelCariAktarim::AktarimKontrol(nullptr, eslesme).mesaj, QStringLiteral("Excel Tablosu Açılamadı."));
    EXPECT_FALSE(TExcelCariAktarim::AktarimKontrol(&sayfa, TExcelEslesme()).tamam());
    ASSERT_TRUE(TExcelCariAktarim::AktarimKontrol(&sayfa, eslesme).tamam());

    TExcelCariAktarim a(baglam(kullanici));
    // The hooks note each name they are asked about, so the test can check which questions came
    // and in what order, besides what the answers led to.
    QStringList aktarma, guncelleme;
    // The row is asked about first; an existing card then whether to update it.
    a.AktarmaOnayi = [&](const QString& ad) {
        aktarma << ad;
        return ad != QStringLiteral("CEYLAN");
    };
    a.GuncellemeOnayi = [&](const QString& ad) {
        guncelleme << ad;
        return true;
    };
    const TExcelAktarimSonuc r = a.TumunuAktar(&sayfa, TExcelSayfa::Suz(sayfa, -1, {}, false), eslesme, secenek);
    ASSERT_TRUE(r.tamam()) << r.mesaj.toStdString();
    // The row without a name is passed over before any question. Only the card that already exists
    // leads to the second question.
    EXPECT_EQ(aktarma, (QStringList{QStringLiteral("AKIN GIDA"), QStringLiteral("BEYAZ LTD"), QStringLiteral("CEYLAN")}));
    EXPECT_EQ(guncelleme, QStringList{QStringLiteral("AKIN GIDA")});
    // The counters add up to the four data rows: 1 updated, 1 opened, 2 skipped and 0 failed. The
    // heading row is not among them.
    EXPECT_EQ(r.guncellenen, 1);
    EXPECT_EQ(r.acilan, 1);
    EXPECT_EQ(r.atlanan, 2);  // the row without a name, the one declined
    EXPECT_EQ(r.hatali, 0);
    EXPECT_EQ(deger(QStringLiteral("SELECT ChKoduTXT FROM Kx_1_1_ChKart WHERE CariID=?"), {akin}).toString(),
              QStringLiteral("K1"));
    // The 100 in the debt column became a movement of the existing card. The declined row's 5 has
    // no card to belong to.
    EXPECT_EQ(deger(QStringLiteral("SELECT SUM(Borc) FROM Kx_1_1_CariHareket WHERE CariID=?"), {akin}).toDouble(), 100);
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_ChKart WHERE Unvan='CEYLAN'")).toInt(), 0);

    // Without a connection the transfer is refused as the window tells it.
    const TExcelAktarimSonuc bos = TExcelCariAktarim(TBaglam{}).TumunuAktar(&sayfa, {1}, eslesme, secenek);
    EXPECT_EQ(bos.tur, TSonuc::Red);
    EXPECT_EQ(bos.mesaj, QStringLiteral("Veritabanı bağlantısı yok."));
    EXPECT_EQ(vn::test::dialogs().count(), 0);
}

// Tests written with TEST_P run only once their fixture is instantiated with parameters, so this
// stays after the last of them.
VN_DB_TEST_SUITE(KartKaydiTest);

}  // namespace
