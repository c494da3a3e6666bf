// Instalment notes, the cheque and note workspaces' lists and balances and
// the monthly note due report: the series plan as tables of cases, and on
// both engines the series stored in one transaction with its numbers and
// id, the workspace's filters and balance buckets, and the monthly sums
// against hand-computed ones.
#include "KasaBankaFixture.h"

#include "cashbank/CekSenetIslemKurali.h"
#include "cashbank/SenetAylikRaporKurali.h"
#include "cashbank/SenetTaksitKurali.h"
#include "core/Baglam.h"
#include "core/CariKartArama.h"
#include "core/FonkDB.h"
#include "core/Numaralama.h"
#include "core/ProgramAyarlari.h"
#include "platform/db/Connection.h"

#include <map>

namespace senet_taksit {
namespace {

using vn::db::Dataset;

// GoogleTest messages are written to a standard stream, which QString has no operator for, so
// texts are converted first.
std::string tx(const QString& s) { return s.toStdString(); }

// This is a complete input that passes every check, so a test can change one field and know what
// caused the result. Its EvrakNo differs from its SeriKodu, which selects numbering from the typed
// number. The count is text, as it would be typed, so that bad input can be tried.
TTaksitGirdisi girdi(double tutar, const char* sayi, const QDate& ilk = QDate(2024, 1, 31))
{
    TTaksitGirdisi g;
    g.CariID = 7;
    g.Tarih = QDate(2024, 1, 10);
    g.IlkVade = ilk;
    g.EvrakNo = QStringLiteral("000500");
    g.SeriKodu = QStringLiteral("000001");
    g.Aciklama = QStringLiteral("Borç Senedi");
    g.Tutar = tutar;
    g.TaksitSayisi = QString::fromUtf8(sayi);
    return g;
}

// ---------------------------------------------------------------- the plan, without a database

TEST(SenetTaksitKurali, AmountsAndDueDatesOfTheNotes)
{
    struct Durum {
        const char* ad;
        double tutar;
        const char* sayi;
        bool faiz;
        const char* oran;
        bool gunOlarak;
        const char* gun;
        QDate ilk;
        QList<double> tutarlar;
        QList<QDate> vadeler;
    };
    // Interest is added to the whole amount once and then shared out: 1200 plus 2 % is 1224, and
    // 1224 / 12 is 102. The parentheses matter, since braces would make a list of the two values
    // 12 and 102.
    const QList<double> onikiKere102(12, 102.0);
    QList<QDate> aylik12;
    for (int k = 0; k < 12; ++k)
        aylik12 << QDate(2024, 3, 15).addMonths(k);
    // Three notes of 1000 give 333.33 twice, and the last takes 1000 - 666.66 = 333.34, so the sum
    // stays exact. At 2,5 % an amount of 100 becomes 102.50, or 51.25 a note. Monthly dates count
    // from the first one: 31 January gives 29 February and then 31 March, where counting from 29
    // February would give 29 March. In days, 31 January plus 30 is 1 March.
    const Durum durumlar[] = {
        {"1000 / 3: cents, the remainder on the last", 1000, "3", false, "1", false, "30", QDate(2024, 3, 15),
         {333.33, 333.33, 333.34}, {QDate(2024, 3, 15), QDate(2024, 4, 15), QDate(2024, 5, 15)}},
        {"1200 / 12 at 2 %", 1200, "12", true, "2", false, "30", QDate(2024, 3, 15), onikiKere102, aylik12},
        {"the rate with a comma", 100, "2", true, "2,5", false, "30", QDate(2024, 3, 15), {51.25, 51.25},
         {QDate(2024, 3, 15), QDate(2024, 4, 15)}},
        {"the rate unused without interest", 100, "2", false, "abc", false, "30", QDate(2024, 3, 15), {50, 50},
         {QDate(2024, 3, 15), QDate(2024, 4, 15)}},
        {"31 January monthly: month ends", 400, "4", false, "1", false, "30", QDate(2024, 1, 31),
         {100, 100, 100, 100}, {QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 31), QDate(2024, 4, 30)}},
        {"15 days x 3", 300, "3", false, "1", true, "15", QDate(2024, 1, 31), {100, 100, 100},
         {QDate(2024, 1, 31), QDate(2024, 2, 15), QDate(2024, 3, 1)}},
        {"one note", 99.99, "1", false, "1", false, "30", QDate(2024, 3, 15), {99.99}, {QDate(2024, 3, 15)}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        TTaksitGirdisi g = girdi(d.tutar, d.sayi, d.ilk);
        g.FaizEkle = d.faiz;
        g.FaizOrani = QString::fromUtf8(d.oran);
        g.GunOlarak = d.gunOlarak;
        g.Gun = QString::fromUtf8(d.gun);
        const TDegerSonuc<TTaksitPlani> p = TaksitPlaniHazirla(g);
        ASSERT_TRUE(p) << tx(p.mesaj);
        // The sizes must agree before the loop, because it uses one index for the notes, the
        // amounts and the dates.
        ASSERT_EQ(p.deger.senetler.size(), d.tutarlar.size());
        for (int k = 0; k < d.tutarlar.size(); ++k) {
            // This comparison allows only a few units in the last binary place, so a remainder
            // such as 1000 - 666.66 has to come out as the cent value 333.34.
            EXPECT_DOUBLE_EQ(p.deger.senetler[k].Tutar, d.tutarlar[k]) << k;
            EXPECT_EQ(p.deger.senetler[k].VadeTarihi, d.vadeler[k]) << k;
        }
    }
}

TEST(SenetTaksitKurali, NumberingDescriptionAndMonthlyAmount)
{
    TTaksitGirdisi g = girdi(300, "3", QDate(2024, 3, 15));
    TDegerSonuc<TTaksitPlani> p = TaksitPlaniHazirla(g);
    ASSERT_TRUE(p);
    // The typed 000500 is not the proposed 000001, so the plan numbers the notes itself.
    EXPECT_EQ(p.deger.numaralama, TNYazilan);
    QStringList nolar, aciklamalar;
    for (const TTaksitSenedi& s : p.deger.senetler) {
        nolar << s.EvrakNo;
        aciklamalar << s.Aciklama;
    }
    // The typed number is taken as already used: the first note gets the one after it, and the
    // leading zeros are kept.
    EXPECT_EQ(nolar, (QStringList{"000501", "000502", "000503"}));
    // The month added to each description is that of the note's own due date, 15 March, 15 April
    // and 15 May, not the month in which the series is recorded.
    EXPECT_EQ(aciklamalar, (QStringList{"Borç Senedi MART", "Borç Senedi NİSAN", "Borç Senedi MAYIS"}));

    // Leaving the proposed number as it is means that the counter numbers the series. The plan
    // works without a database, so it leaves EvrakNo empty and the numbers are given when the
    // series is stored.
    g.EvrakNo = g.SeriKodu;
    p = TaksitPlaniHazirla(g);
    ASSERT_TRUE(p);
    EXPECT_EQ(p.deger.numaralama, TNSeri);
    EXPECT_TRUE(p.deger.senetler.first().EvrakNo.isEmpty());

    struct Aylik {
        double tutar;
        const char* sayi;
        double beklenen;
    };
    // A count of 0, a text or a fraction gives 0 here instead of an error or a division by zero;
    // 1000 over 4 gives 250. The refusal with a message belongs to TaksitPlaniHazirla.
    for (const Aylik& a : {Aylik{1000, "4", 250}, Aylik{1000, "0", 0}, Aylik{1000, "abc", 0}, Aylik{1000, "2,5", 0},
                           Aylik{0, "3", 0}})
        EXPECT_DOUBLE_EQ(TaksitAylikTutar(a.tutar, QString::fromUtf8(a.sayi)), a.beklenen) << a.sayi;
}

TEST(SenetTaksitKurali, EveryInputIsCheckedBeforeAnythingIsWritten)
{
    struct Durum {
        const char* ad;
        // Each case spoils a valid input through this function, so the table shows just the field
        // that is wrong.
        std::function<void(TTaksitGirdisi&)> boz;
        const char* mesaj;
    };
    // An amount of 0.004 is less than half a cent and counts as none. The number of days must be
    // whole, so 12,5 is refused although the interest rate accepts a comma; it is tried with
    // GunOlarak set, as the rate is tried with FaizEkle set.
    const Durum durumlar[] = {
        {"account query not open", [](TTaksitGirdisi& g) { g.cariAcik = false; }, "Firma/Cari Hesap Kartı Hatası"},
        {"no account", [](TTaksitGirdisi& g) { g.CariID = 0; }, "Firma/Cari Hesap Kartı Yok veya Seçilmemiş"},
        {"empty number", [](TTaksitGirdisi& g) { g.EvrakNo.clear(); }, "Senet Evrak Numarası Yok."},
        {"a number with letters", [](TTaksitGirdisi& g) { g.EvrakNo = QStringLiteral("A-12"); },
         "Senet Evrak Numarası yalnız rakamlardan oluşmalıdır."},
        {"no amount", [](TTaksitGirdisi& g) { g.Tutar = 0.004; }, "Taksitlendirilecek Tutar girilmemiş."},
        {"count 0", [](TTaksitGirdisi& g) { g.TaksitSayisi = QStringLiteral("0"); },
         "Taksit Sayısı 1 ile 360 arasında bir tam sayı olmalıdır."},
        {"count abc", [](TTaksitGirdisi& g) { g.TaksitSayisi = QStringLiteral("abc"); },
         "Taksit Sayısı 1 ile 360 arasında bir tam sayı olmalıdır."},
        {"count -2", [](TTaksitGirdisi& g) { g.TaksitSayisi = QStringLiteral("-2"); },
         "Taksit Sayısı 1 ile 360 arasında bir tam sayı olmalıdır."},
        {"12,5 days",
         [](TTaksitGirdisi& g) {
             g.GunOlarak = true;
             g.Gun = QStringLiteral("12,5");
         },
         "Vade gün sayısı 1 ile 3650 arasında bir tam sayı olmalıdır."},
        {"warning days", [](TTaksitGirdisi& g) { g.GunOnceUyar = QStringLiteral("x"); },
         "\"Gün önceden uyar\" 0 ile 3650 arasında bir tam sayı olmalıdır."},
        {"rate", [](TTaksitGirdisi& g) {
             g.FaizEkle = true;
             g.FaizOrani = QStringLiteral("iki");
         },
         "Faiz Oranı 0 ile 1000 arasında bir sayı olmalıdır."},
        {"the last failing check decides",
         [](TTaksitGirdisi& g) {
             // Two fields are wrong here and the message is the one about the count, so a later
             // check replaces the message of an earlier one. Reordering the checks would change
             // what the user reads.
             g.CariID = 0;
             g.TaksitSayisi = QStringLiteral("0");
         },
         "Taksit Sayısı 1 ile 360 arasında bir tam sayı olmalıdır."},
    };
    for (const Durum& d : durumlar) {
        // The input is built anew for every case, so one case's damage does not carry over to the
        // next.
        TTaksitGirdisi g = girdi(1000, "3");
        d.boz(g);
        const TDegerSonuc<TTaksitPlani> p = TaksitPlaniHazirla(g);
        EXPECT_FALSE(p) << d.ad;
        EXPECT_EQ(p.mesaj, QString::fromUtf8(d.mesaj)) << d.ad;
    }
}

TEST(CekSenetIslemKurali, BalanceStateAtTheCentAndSeriesTexts)
{
    struct Durum {
        double bakiye;
        double borc, alacak;
        const char* durum;
    };
    // 400.10 + 746.95 - 1147.05 leaves a tiny binary remainder and 0.004 is under half a cent, so
    // both count as zero. One cent already decides: -0.01 is ALACAKLI, with 0.01 on the credit
    // side without its sign.
    for (const Durum& d : {Durum{400.10 + 746.95 - 1147.05, 0, 0, "---"}, Durum{0.004, 0, 0, "---"},
                           Durum{12.5, 12.5, 0, "BORÇLU"}, Durum{-0.01, 0, 0.01, "ALACAKLI"}}) {
        const TEvrakBakiyeDurumu b = EvrakBakiyeDurumu(d.bakiye);
        EXPECT_DOUBLE_EQ(b.BorcBakiye, d.borc) << d.bakiye;
        EXPECT_DOUBLE_EQ(b.AlacakBakiye, d.alacak) << d.bakiye;
        EXPECT_EQ(b.Durum, QString::fromUtf8(d.durum)) << d.bakiye;
    }
    struct Metin {
        TEvrakTuru tur;
        int id;
        const char* metin;
    };
    // Only a positive id marks a series; 0 and negative ids both mean a single paper. The word for
    // a series depends on the kind, SERİ-ÇEK for cheques and TAKSİT-SENEDİ for notes.
    for (const Metin& m : {Metin{ETCek, 0, "TEK-ÇEK"}, Metin{ETCek, 5, "SERİ-ÇEK"}, Metin{ETSenet, -3, "TEK-SENET"},
                           Metin{ETSenet, 0, "TEK-SENET"}, Metin{ETSenet, 2, "TAKSİT-SENEDİ"}})
        EXPECT_EQ(EvrakIslemTaksitDurum(EvrakIslemTanimi(m.tur), m.id), QString::fromUtf8(m.metin)) << m.id;
}

// ---------------------------------------------------------------- on both engines

class SenetTaksitTest : public KasaBankaTest {
protected:
    void SetUp() override
    {
        KasaBankaTest::SetUp();
        // A skip or fatal failure in the base SetUp does not end this function by itself, so the
        // accounts are created only after this check.
        if (IsSkipped() || HasFatalFailure())
            return;
        cari = kart(QStringLiteral("ÇAĞLAR GIDA"));
        diger = kart(QStringLiteral("ŞİMŞEK TOPTAN"));
    }

    // This counts every row of the table whatever its state, so a result of 0 means that nothing
    // at all was left behind.
    int satirSayisi() { return deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket")).toInt(); }
    // Passing false asks for the next code without using it up: asking twice gives the same code,
    // and only storing a series moves the counter on.
    QString siradaki(const char* seri)
    {
        const TNumaralama::KodSonucu k = TNumaralama::KodVer(baglam(), QLatin1String(seri), false);
        EXPECT_TRUE(k) << tx(k.mesaj);
        return k.deger;
    }
    // Given and received notes have separate counters, so yon chooses the one to ask. EvrakNo is
    // made equal to SeriKodu, which leaves the numbering to the counter; a test that wants a typed
    // number changes EvrakNo afterwards.
    TTaksitGirdisi seriGirdisi(double tutar, const char* sayi, int yon = EYVerilen)
    {
        TTaksitGirdisi g = girdi(tutar, sayi, QDate(2024, 3, 15));
        g.CariID = cari;
        g.IslemKodu = yon;
        g.SeriKodu = siradaki(yon == EYAlinan ? "AlacakSenetEvrakNo" : "BorcSenetEvrakNo");
        g.EvrakNo = g.SeriKodu;
        return g;
    }
    // Opens the query on the test's connection.
    void ac(Dataset& ds, const vn::db::Query& q)
    {
        // The tests use one dataset for several queries, so the earlier result is closed before a
        // new query is set.
        ds.close();
        ds.setConnection(&db());
        ds.setQuery(q);
        const TSonuc s = TFonkDB::Ac(baglam(), ds);
        // ASSERT leaves only this helper, not the test that called it. After a failed opening the
        // test goes on, and its own checks may fail as well.
        ASSERT_TRUE(s) << tx(s.mesaj) << "\n" << tx(s.sql);
        // All rows are fetched at once, so that recordCount covers the whole result when the tests
        // loop over it.
        ds.fetchAll();
    }
    // The underscore is needed because "not" is an operator word in C++. The caller may choose
    // another account or paper kind through ek, while the remaining fields set here replace what
    // ek holds.
    int not_(int yon, int odeme, double tutar, const QDateTime& tarih, const QDate& vade, QVariantMap ek = {})
    {
        ek.insert(QStringLiteral("CariID"), ek.value(QStringLiteral("CariID"), cari));
        ek.insert(QStringLiteral("HareketTurKodu"), ek.value(QStringLiteral("HareketTurKodu"), int(ETSenet)));
        ek.insert(QStringLiteral("IslemKodu"), yon);
        ek.insert(QStringLiteral("OdemeKodu"), odeme);
        ek.insert(QStringLiteral("Tutar"), tutar);
        // The amount stands twice in a row: in Tutar, and on the credit side for a received note
        // or the debit side for a given one.
        ek.insert(yon == EYAlinan ? QStringLiteral("Alacak") : QStringLiteral("Borc"), tutar);
        ek.insert(QStringLiteral("Tarih"), tarih);
        ek.insert(QStringLiteral("VadeTarihi"), vade);
        return ekle(QStringLiteral("Kx_1_1_CariHareket"), ek);
    }

    int cari = 0, diger = 0;
};

TEST_P(SenetTaksitTest, SeriesNumberingAndTheStoredRows)
{
    // The proposal is read before the series is stored, so that the stored numbers and the counter
    // can both be measured from it.
    const QString ilk = siradaki("BorcSenetEvrakNo");
    TTaksitGirdisi g = seriGirdisi(1000, "3");
    const TDegerSonuc<TTaksitKaydi> k = TaksitKaydet(baglam(), g);
    ASSERT_TRUE(k) << tx(k.mesaj) << tx(k.sql);
    EXPECT_EQ(k.mesaj, QStringLiteral("Taksitli Senetler Başarıyla Eklendi."));
    // The size is asserted because first() and last() below must not be called on an empty list.
    ASSERT_EQ(k.deger.CariHareketIDler.size(), 3);
    // The counter advanced once per note: the next proposal is the fourth code.
    const qint64 n = ilk.toLongLong();
    EXPECT_EQ(k.deger.EvrakNolar.first().toLongLong(), n);
    EXPECT_EQ(k.deger.EvrakNolar.last().toLongLong(), n + 2);
    EXPECT_EQ(siradaki("BorcSenetEvrakNo").toLongLong(), n + 3);
    EXPECT_GT(k.deger.TaksitTakipID, 1);

    const int id = k.deger.CariHareketIDler.first();
    // A column name cannot be bound as a parameter, so it is put into the statement's text, while
    // the id is bound. Only names written in this test should be passed in.
    const auto kolon = [&](const char* ad) {
        return deger(QStringLiteral("SELECT %1 FROM Kx_1_1_CariHareket WHERE CariHareketID=?").arg(QLatin1String(ad)),
                     {id});
    };
    EXPECT_EQ(kolon("CariID").toInt(), cari);
    EXPECT_EQ(kolon("HareketTurKodu").toInt(), 4);
    EXPECT_EQ(kolon("HareketTurAdi").toString(), QStringLiteral("SENET-İŞLEMİ"));
    EXPECT_EQ(kolon("IslemTuru").toString(), QStringLiteral("Borç Senetleri (BORÇ)"));
    EXPECT_EQ(kolon("OdemeKodu").toInt(), 0);
    EXPECT_EQ(kolon("OdemeSekli").toString(), QStringLiteral("AÇIK HESAP"));
    EXPECT_EQ(kolon("Aciklama").toString(), QStringLiteral("Borç Senedi MART"));
    // The first of three notes over 1000 carries 333.33. A given series is a debit, so Alacak
    // stays 0.
    EXPECT_NEAR(kolon("Borc").toDouble(), 333.33, 1e-9);
    EXPECT_NEAR(kolon("Alacak").toDouble(), 0, 1e-9);
    // The three stored notes, 333.33 + 333.33 + 333.34, must add up to the full 1000 under the one
    // TaksitTakipID that joins them.
    EXPECT_EQ(deger(QStringLiteral("SELECT SUM(Tutar) FROM Kx_1_1_CariHareket WHERE TaksitTakipID=?"),
                    {k.deger.TaksitTakipID})
                  .toDouble(),
              1000.0);
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket WHERE TaksitTakipID=?"),
                    {k.deger.TaksitTakipID})
                  .toInt(),
              3);

    // Typed 000500: 000501..., the counter unchanged; a received series credits.
    TTaksitGirdisi y = seriGirdisi(90, "3", EYAlinan);
    const QString alacakOnce = y.SeriKodu;
    // The number now differs from the proposal, so the series counts on from 000500 and the
    // received notes' counter keeps its value, which the check against alacakOnce confirms.
    y.EvrakNo = QStringLiteral("000500");
    const TDegerSonuc<TTaksitKaydi> t = TaksitKaydet(baglam(), y);
    ASSERT_TRUE(t) << tx(t.mesaj);
    EXPECT_EQ(t.deger.EvrakNolar, (QStringList{"000501", "000502", "000503"}));
    EXPECT_EQ(siradaki("AlacakSenetEvrakNo"), alacakOnce);
    EXPECT_EQ(deger(QStringLiteral("SELECT SUM(Alacak) FROM Kx_1_1_CariHareket WHERE TaksitTakipID=?"),
                    {t.deger.TaksitTakipID})
                  .toDouble(),
              90.0);
    // A new press, a new id.
    EXPECT_NE(t.deger.TaksitTakipID, k.deger.TaksitTakipID);
}

TEST_P(SenetTaksitTest, RefusalOrFailureWritesNothingAndTakesNoNumber)
{
    const QString ilk = siradaki("BorcSenetEvrakNo");
    // These inputs are refused while the plan is made, before a transaction has anything to undo.
    // The failure in the middle of a series is forced separately below.
    for (const char* sayi : {"0", "abc"}) {
        TTaksitGirdisi g = seriGirdisi(1000, sayi);
        EXPECT_FALSE(TaksitKaydet(baglam(), g)) << sayi;
    }
    TTaksitGirdisi gun = seriGirdisi(1000, "3");
    gun.GunOlarak = true;
    gun.Gun = QStringLiteral("12,5");
    EXPECT_FALSE(TaksitKaydet(baglam(), gun));
    EXPECT_EQ(satirSayisi(), 0);

    // The third note cannot be written: none stays, no number is taken.
    const qint64 n = ilk.toLongLong();
    // The notes would get n, n+1 and n+2, and the trigger stops the insert whose number ends in
    // n+2. Two notes are written by then, so an empty table afterwards needs a rollback. The
    // pattern's leading % allows for the zeros before the number. Each engine has its own way to
    // raise an error in a trigger, hence the two statements.
    ASSERT_TRUE(isLocal() ? db().exec(QStringLiteral("CREATE TRIGGER trUcuncu BEFORE INSERT ON Kx_1_1_CariHareket "
                                                     "WHEN NEW.EvrakNo LIKE '%") +
                                      QString::number(n + 2) +
                                      QStringLiteral("' BEGIN SELECT RAISE(ABORT, 'yazilamadi'); END"))
                          : db().exec(QStringLiteral("CREATE TRIGGER trUcuncu BEFORE INSERT ON Kx_1_1_CariHareket FOR "
                                                     "EACH ROW BEGIN IF NEW.EvrakNo LIKE '%") +
                                      QString::number(n + 2) +
                                      QStringLiteral("' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='yazilamadi'; "
                                                     "END IF; END")))
        << db().lastError().toStdString();
    TTaksitGirdisi g = seriGirdisi(1000, "3");
    const TDegerSonuc<TTaksitKaydi> k = TaksitKaydet(baglam(), g);
    EXPECT_FALSE(k);
    EXPECT_EQ(k.tur, TSonuc::VeriHatasi);
    EXPECT_EQ(satirSayisi(), 0);
    // The counter must roll back with the rows. If it moved on separately, a failed series would
    // leave a gap in the numbers.
    EXPECT_EQ(siradaki("BorcSenetEvrakNo"), ilk);
    // The trigger belongs to the table, not to the failed transaction, so it remains until dropped
    // and would stop later inserts with the same ending.
    db().exec(QStringLiteral("DROP TRIGGER trUcuncu"));
}

TEST_P(SenetTaksitTest, AnIdAlreadyInTheLedgerIsDrawnAgain)
{
    // The id 777 is taken by a note of another account, so the search for a free id has to look at
    // the whole ledger and not only at the series' own account.
    not_(EYVerilen, 0, 50, QDateTime(QDate(2024, 1, 5), QTime(9, 0)), QDate(2024, 2, 5),
         {{QStringLiteral("TaksitTakipID"), 777}, {QStringLiteral("CariID"), diger}});
    // The draws are used in order: 1 is not accepted as a series id, 777 is already in the ledger
    // and 778 is free. There is no fourth value, so the storing must succeed by the third draw.
    QList<int> cekilis{1, 777, 778};
    TTaksitGirdisi g = seriGirdisi(100, "2");
    const TDegerSonuc<TTaksitKaydi> k = TaksitKaydet(baglam(), g, [&] { return cekilis.takeFirst(); });
    ASSERT_TRUE(k) << tx(k.mesaj);
    EXPECT_EQ(k.deger.TaksitTakipID, 778);
    // The built-in generator is random, so it is sampled 200 times for the one rule that can be
    // checked here, an id above 1.
    for (int i = 0; i < 200; ++i) {
        const int id = TaksitIDUret();
        ASSERT_GT(id, 1);
    }
}

TEST_P(SenetTaksitTest, WorkspaceListsFiltersAndBalanceBuckets)
{
    const TEvrakIslemTanimi& t = EvrakIslemTanimi(ETSenet);
    const QDate ay(2024, 5, 1);
    // In portfolio on the end day at 15:00, in portfolio before, collected through a bank, another account's.
    const int sonGun = not_(EYVerilen, EOPortfoy, 100, QDateTime(QDate(2024, 5, 31), QTime(15, 0)), QDate(2024, 7, 1));
    // The amounts all differ, so a listed amount identifies its row. This received note lies
    // before May and forms the whole earlier balance, -30.
    not_(EYAlinan, EOPortfoy, 30, QDateTime(QDate(2024, 4, 20), QTime(10, 0)), QDate(2024, 6, 1));
    not_(EYVerilen, EOBanka, 40, QDateTime(QDate(2024, 5, 10), QTime(10, 0)), QDate(2024, 6, 1),
         {{QStringLiteral("TaksitTakipID"), 0}});
    // Recorded on 2 June, this note is outside the May list and counts in the later balance.
    not_(EYVerilen, EOPortfoy, 55, QDateTime(QDate(2024, 6, 2), QTime(10, 0)), QDate(2024, 8, 1));
    not_(EYVerilen, EOPortfoy, 999, QDateTime(QDate(2024, 5, 5), QTime(10, 0)), QDate(2024, 6, 1),
         {{QStringLiteral("CariID"), diger}});
    // A cheque of the same account must not appear in the note workspace. If it did, its 7 would
    // show in the lists and in the sums.
    not_(EYVerilen, EOPortfoy, 7, QDateTime(QDate(2024, 5, 6), QTime(10, 0)), QDate(2024, 6, 1),
         {{QStringLiteral("HareketTurKodu"), int(ETCek)}});

    TEvrakIslemSecenekleri s = EvrakIslemVarsayilan(ay);
    Dataset ds;
    TProgramAyarlari ayar;
    ayar.EdtTLBirim = QStringLiteral("LİRA");
    ayar.EdtKurusBirim = QStringLiteral("KURUŞ");
    // The fields are defined before the first opening, as the computed ones such as
    // HSBYaziIleTutar have no column in the table.
    EvrakIslemAlanlari(ds, t, &ayar);
    struct Liste {
        const char* ad;
        int cari;
        int odeme;
        bool kayit;
        QStringList tutarlar;
    };
    // The rows are expected in order of their record date: 30 (20 April), 40 (10 May), 100 (31
    // May), 55 (2 June), although 100 was stored first. EIOdemeHicbiri sets no limit on the
    // payment kind, so the bank note is listed beside those in portfolio.
    const Liste listeler[] = {
        {"no account: nothing", 0, EIOdemeHicbiri, true, {}},
        {"HİÇBİRİ in May", -1, EIOdemeHicbiri, true, {"40", "100"}},
        {"bank only", -1, EOBanka, true, {"40"}},
        {"every date", -1, EIOdemeHicbiri, false, {"30", "40", "100", "55"}},
    };
    for (const Liste& l : listeler) {
        // A negative number in the table stands for the test's own account, while 0 is passed on
        // unchanged and must list nothing.
        s.CariID = l.cari < 0 ? cari : l.cari;
        s.OdemeSekli = l.odeme;
        s.KayitTarihOK = l.kayit;
        ac(ds, EvrakIslemSQL(t, s, baglam().onEk, baglam().tur));
        QStringList tutarlar;
        for (int r = 0; r < ds.recordCount(); ++r)
            tutarlar << QString::number(ds.valueAt(r, ds.field(QStringLiteral("Tutar")).index()).toDouble());
        EXPECT_EQ(tutarlar, l.tutarlar) << l.ad;
    }
    // The computed fields: a single note, the words in the units set now.
    s.CariID = cari;
    // With the bank filter only the note of 40 is left, so first() below is certain to stand on
    // it.
    s.OdemeSekli = EOBanka;
    s.KayitTarihOK = true;
    ac(ds, EvrakIslemSQL(t, s, baglam().onEk, baglam().tur));
    ds.first();
    // This note was stored with TaksitTakipID 0, which marks it as a single note.
    EXPECT_EQ(ds.field(QStringLiteral("HSBTaksitDurum")).asString(), QStringLiteral("TEK-SENET"));
    EXPECT_EQ(ds.field(QStringLiteral("HSBYaziIleTutar")).asString(), QStringLiteral("KIRK LİRA"));
    // The month comes from the due date, 1 June; the record date lies in May.
    EXPECT_EQ(ds.field(QStringLiteral("HSBTaksitAyTXT")).asString(), QStringLiteral("HAZİRAN"));
    EXPECT_EQ(ds.field(QStringLiteral("HSB_Unvan")).asString(), QStringLiteral("ÇAĞLAR GIDA"));

    // The balance: the account's notes in portfolio whatever the filters;
    // the end day's paper up to the end, not after it.
    Dataset b;
    EvrakIslemBakiyeAlanlari(b);
    ac(b, EvrakIslemBakiyeSQL(t, s, baglam().onEk, baglam().tur));
    b.first();
    // 100 + 55 = 155. The filter is still set to the bank, yet the collected 40 is left out and
    // the portfolio notes are counted, so the balance does not follow the payment filter.
    EXPECT_NEAR(b.field(QStringLiteral("TopBorc")).asFloat(), 155, 1e-9);
    EXPECT_NEAR(b.field(QStringLiteral("TopAlacak")).asFloat(), 30, 1e-9);
    EXPECT_NEAR(b.field(QStringLiteral("TopBakiye")).asFloat(), 125, 1e-9);
    // Before 1 May there is only the received 30, giving -30. Up to the end of 31 May, 100 is
    // added and gives 70, and the June note gives 55 after that. The last two make up the total,
    // 70 + 55 = 125.
    EXPECT_NEAR(b.field(QStringLiteral("HSB_OncekiBakiye")).asFloat(), -30, 1e-9);
    EXPECT_NEAR(b.field(QStringLiteral("HSB_BitisTarihBakiye")).asFloat(), 70, 1e-9);
    EXPECT_NEAR(b.field(QStringLiteral("HSB_SonrakiBakiye")).asFloat(), 55, 1e-9);
    EXPECT_NEAR(b.field(QStringLiteral("HSBBorcBakiye")).asFloat(), 125, 1e-9);
    EXPECT_EQ(b.field(QStringLiteral("HSBBakiyeDurum")).asString(), QStringLiteral("BORÇLU"));
    s.KayitTarihOK = false;
    ac(b, EvrakIslemBakiyeSQL(t, s, baglam().onEk, baglam().tur));
    b.first();
    // Without a date range there is no end day to measure to, so this field is null and not 0,
    // while the total of 125 stays.
    EXPECT_TRUE(b.field(QStringLiteral("HSB_BitisTarihBakiye")).isNull());
    EXPECT_NEAR(b.field(QStringLiteral("TopBakiye")).asFloat(), 125, 1e-9);
    Q_UNUSED(sonGun);
}

TEST_P(SenetTaksitTest, WorkspaceAccountBandsCompareAtTheCent)
{
    // Paid 400,10 + 746,95 of 1.147,05: about -1e-13, which is zero.
    const int odendi = kart(QStringLiteral("ÖDENMİŞ"));
    for (auto [borc, alacak] : {std::pair{1147.05, 0.0}, std::pair{0.0, 400.10}, std::pair{0.0, 746.95}})
        hareket(0, 0, borc, alacak, QDate(2024, 5, 2), {{QStringLiteral("CariID"), odendi}});
    hareket(0, 0, 10, 0, QDate(2024, 5, 2), {{QStringLiteral("CariID"), cari}});
    Dataset ds;
    // The field definitions come first because AdoAlanListesi below builds the search's column
    // list from them.
    TCariKartArama::AlanlariTanimla(ds, 0);
    struct Bant {
        TBakiyeDurumu d;
        QStringList unvanlar;
    };
    // ŞİMŞEK TOPTAN has no movements and still counts as a zero balance, so accounts without rows
    // must not drop out. ÖDENMİŞ tests the cent: comparing its raw remainder would move it to
    // BDSifirDegil and BDAlacakKalani.
    for (const Bant& bant : {Bant{BDSifir, {"ÖDENMİŞ", "ŞİMŞEK TOPTAN"}}, Bant{BDSifirDegil, {"ÇAĞLAR GIDA"}},
                             Bant{BDBorcKalani, {"ÇAĞLAR GIDA"}}, Bant{BDAlacakKalani, {}}}) {
        TEvrakCariArama a;
        a.BakiyeDurumu = bant.d;
        const TDegerSonuc<vn::db::Query> q =
            TCariKartArama::AramaSQL(baglam(), EvrakCariAramaSecenekleri(a), AdoAlanListesi(ds));
        ASSERT_TRUE(q);
        ac(ds, q.deger);
        QStringList u = sutun(ds, QStringLiteral("Unvan"));
        u.sort();
        QStringList beklenen = bant.unvanlar;
        beklenen.sort();
        EXPECT_EQ(u, beklenen) << int(bant.d);
    }
}

TEST_P(SenetTaksitTest, MonthlyReportAgainstHandSums)
{
    // All notes share one record date in January, so an amount under another month can only have
    // come from its due date.
    const QDateTime kayit(QDate(2024, 1, 10), QTime(9, 0));
    const int mart = not_(EYAlinan, EOPortfoy, 500, kayit, QDate(2024, 3, 15));
    Dataset ds;
    // The report is opened anew at each call and returned by value, so an earlier result stays
    // usable after the next call. The column names depend on yon and are asked for each time.
    const auto rapor = [&](int yon, const TSenetAylikSecenekleri& s) {
        ac(ds, SenetAylikRaporSQL(yon, s, baglam().onEk, baglam().tur));
        // CariID|Yil -> month sums, total, remainder
        std::map<QString, QList<double>> satirlar;
        const QStringList kolonlar = SenetAylikAylar(yon) << SenetAylikToplam(yon) << SenetAylikKalan(yon);
        for (int r = 0; r < ds.recordCount(); ++r) {
            QList<double> v;
            for (const QString& a : kolonlar)
                v << ds.valueAt(r, ds.field(a).index()).toDouble();
            // The key is the account's title and the year, such as ÇAĞLAR GIDA|2024. Two rows with
            // the same key would become one entry, so r.size() counts different keys and not rows.
            satirlar[ds.valueAt(r, ds.field(QStringLiteral("HSB_Unvan")).index()).toString() + u'|' +
                     QString::number(ds.valueAt(r, ds.field(QStringLiteral("Yil")).index()).toInt())] = v;
        }
        return satirlar;
    };
    // The result has 14 values in the order in which rapor reads them: twelve months, the total
    // and the remainder. Months are given from 1, so {3, 500} goes to index 2.
    const auto aylar = [](std::initializer_list<std::pair<int, double>> l, double toplam, double kalan) {
        QList<double> v(12, 0.0);
        for (auto [ay, t] : l)
            v[ay - 1] = t;
        return v << toplam << kalan;
    };
    TSenetAylikSecenekleri s;
    // With the options untouched, only unpaid notes are shown and each year has its own row, as
    // the later parts of the test change these settings.
    auto r = rapor(EYAlinan, s);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[QStringLiteral("ÇAĞLAR GIDA|2024")], aylar({{3, 500}}, 500, 500));
    EXPECT_TRUE(rapor(EYVerilen, s).empty());

    // Collected: 0 under MART, total 500, remainder 0; gone with only the unpaid.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_CariHareket SET OdemeKodu=2 WHERE CariHareketID=?"), {mart}));
    EXPECT_TRUE(rapor(EYAlinan, s).empty());
    s.SadeceOdemesiOlanlar = false;
    r = rapor(EYAlinan, s);
    // A collected note leaves its month at 0 but stays in the total, so the row reads 500 in total
    // with a remainder of 0.
    EXPECT_EQ(r[QStringLiteral("ÇAĞLAR GIDA|2024")], aylar({}, 500, 0));
    // The note is made unpaid again, because the sums below count its 500 under March.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_CariHareket SET OdemeKodu=0 WHERE CariHareketID=?"), {mart}));

    // March 2024 and March 2025 without "Yıllara Ayır": one row of year 0.
    not_(EYAlinan, EOPortfoy, 250, kayit, QDate(2025, 3, 1));
    not_(EYAlinan, EOPortfoy, 70, kayit, QDate(2024, 5, 20));
    not_(EYVerilen, EOPortfoy, 40, kayit, QDate(2024, 5, 20), {{QStringLiteral("CariID"), diger}});
    s.SadeceOdemesiOlanlar = true;
    s.YillaraAyir = false;
    r = rapor(EYAlinan, s);
    ASSERT_EQ(r.size(), 1u);
    // Both Marches fall together, 500 + 250 = 750, and with the 70 of May the total is 820. The
    // given note of the other account belongs to the other direction and is not included.
    EXPECT_EQ(r[QStringLiteral("ÇAĞLAR GIDA|0")], aylar({{3, 750}, {5, 70}}, 820, 820));

    // A one-month due range still sums the whole year of the chosen accounts.
    s.YillaraAyir = true;
    // The due range chooses which accounts and years appear and does not cut the sums: the 70 due
    // in May still counts, while the 250 of March 2025 gives no row.
    s.VadeTarihOK = true;
    s.VadeBasla = QDate(2024, 3, 1);
    s.VadeBitis = QDate(2024, 3, 31);
    r = rapor(EYAlinan, s);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[QStringLiteral("ÇAĞLAR GIDA|2024")], aylar({{3, 500}, {5, 70}}, 570, 570));
    // The given-notes page: only the account with unpaid given notes; the ids bound.
    s.VadeTarihOK = false;
    r = rapor(EYVerilen, s);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[QStringLiteral("ŞİMŞEK TOPTAN|2024")], aylar({{5, 40}}, 40, 40));
    // The chosen account has only received notes, so the page of given notes is empty even though
    // the other account has one.
    s.Cariler = {cari};
    EXPECT_TRUE(rapor(EYVerilen, s).empty());
}

// The suite is set up inside the namespaces, where the class name can be found. Without it the
// TEST_P cases would have no engine to run on.
VN_DB_TEST_SUITE(SenetTaksitTest);

}  // namespace
}  // namespace senet_taksit
