// Salary rules: the pay period, the accrual date and amount, the accrual
// list's conditions, the bulk accrual row and the entry windows' posting
// rules, on both engines.
#include "CariKartSecFixture.h"

#include "accounts/FrmPersListesi.h"
#include "accounts/FrmPersMaasGiris.h"
#include "accounts/FrmPersMaasTahakkuk.h"
#include "accounts/FrmPersMaastahakkukList.h"
#include "accounts/PersKartArama.h"
#include "accounts/PersMaasKurali.h"
#include "core/FonkDB.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/Yetki.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/ModalRunner.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"

#include <QCheckBox>
#include <QImage>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The fixture helpers write through this prefix, while the raw SQL further down spells out the
// same Kx_1_1_ table names, so a changed prefix has to be changed in both places.
const QString kMaasOnEk = QStringLiteral("Kx_1_1_");

// Formats a date the way the period text prints it, so one expected string can serve both the date
// checks and the text check. An invalid date gives an empty string, which then fails against the
// expected text instead of crashing.
QString gun(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// Pay day, hire date and today -> the period.
TEST(PersMaasDonemi, PeriodOfPayDay)
{
    // One case: ne names it in a failure, bugun and ise are today and the hire date, in the order
    // the functions take them, and ilk and son are the expected ends of the period.
    struct Durum {
        const char* ne;
        QDate bugun, ise;
        int maasGunu;
        const char* ilk;
        const char* son;
    };
    // The period ends on the first pay day that is today or later: with pay day 15, 20 May gives
    // 15.05 to 15.06, while 15 May itself still closes 15.04 to 15.05. Each end is clamped to its
    // own month, so pay day 31 in April gives 31.03 to 30.04. A hire date later than the start
    // replaces it, and a future one moves the end too: hired 20.01.2027 with pay day 5 ends on
    // 05.02.2027.
    const Durum durumlar[] = {
        {"hired this month, pay day later", {2026, 5, 10}, {2026, 5, 3}, 15, "03.05.2026", "15.05.2026"},
        {"pay day before today", {2026, 5, 20}, {2025, 1, 3}, 15, "15.05.2026", "15.06.2026"},
        {"pay day today", {2026, 5, 15}, {2025, 1, 3}, 15, "15.04.2026", "15.05.2026"},
        {"pay day 31 in a 30-day month", {2026, 4, 10}, {2025, 1, 3}, 31, "31.03.2026", "30.04.2026"},
        {"pay day 31 in February", {2026, 2, 10}, {2025, 1, 3}, 31, "31.01.2026", "28.02.2026"},
        {"pay day 31 in a leap February", {2028, 2, 10}, {2025, 1, 3}, 31, "31.01.2028", "29.02.2028"},
        {"December wraps into January", {2026, 12, 20}, {2025, 1, 3}, 10, "10.12.2026", "10.01.2027"},
        {"hire in an earlier year, in the future of today", {2026, 5, 10}, {2027, 1, 20}, 5, "20.01.2027",
         "05.02.2027"},
        {"hire in an earlier year, day after pay day", {2025, 12, 20}, {2024, 12, 25}, 5, "05.12.2025",
         "05.01.2026"},
        {"hire day is the pay day", {2026, 3, 1}, {2026, 3, 10}, 10, "10.03.2026", "10.03.2026"},
    };
    for (const Durum& d : durumlar) {
        EXPECT_EQ(gun(PersMaasGunuILK(d.bugun, d.ise, d.maasGunu)), QLatin1String(d.ilk)) << d.ne;
        EXPECT_EQ(gun(PersMaasGunuSON(d.bugun, d.ise, d.maasGunu)), QLatin1String(d.son)) << d.ne;
        // The text is built from the same two ends, so a change to either date rule or to the
        // fixed wording shows up here as well.
        EXPECT_EQ(PersMaasDonemAciklamasi(d.bugun, d.ise, d.maasGunu),
                  QLatin1String(d.ilk) + QStringLiteral(" ile ") + QLatin1String(d.son) +
                      QStringLiteral(" Dönemleri arası maaş tahakkuku"))
            << d.ne;
    }
    // No hire date or no pay day: no period.
    for (const auto& [ise, maasGunu] : {std::pair{QDate(), 15}, std::pair{QDate(2025, 1, 3), 0},
                                        std::pair{QDate(2025, 1, 3), 32}}) {
        // The three cases are an invalid hire date and the pay days 0 and 32, just outside the
        // accepted range of 1 to 31. The end must then be an invalid date rather than a clamped
        // one, and the text falls back to the fixed notice.
        EXPECT_FALSE(PersMaasGunuSON({2026, 5, 10}, ise, maasGunu).isValid());
        EXPECT_EQ(PersMaasDonemAciklamasi({2026, 5, 10}, ise, maasGunu), kPersDonemYokMetni);
    }
}

TEST(PersMaasDonemi, AccrualDateAndAmount)
{
    // One case: the chosen month, today, and the date the accrual must get.
    struct Durum {
        int ay;
        QDate bugun, tarih;
    };
    // The accrual takes today's day number in the chosen month, clamped to that month's length:
    // month 2 chosen on 31 May gives 28 February, or 29 February in 2024. A month later than
    // today's belongs to the previous year, and the current month gives today itself.
    const Durum durumlar[] = {
        {3, {2026, 5, 15}, {2026, 3, 15}},
        {2, {2026, 5, 31}, {2026, 2, 28}},
        {2, {2024, 5, 31}, {2024, 2, 29}},
        {4, {2026, 5, 31}, {2026, 4, 30}},
        {12, {2027, 1, 10}, {2026, 12, 10}},  // December chosen in January: last year's
        {5, {2026, 5, 31}, {2026, 5, 31}},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(PersTahakkukTarihi(d.ay, d.bugun), d.tarih) << d.ay << ' ' << gun(d.bugun).toStdString();
    EXPECT_EQ(PersTahakkukAciklamasi(3), QStringLiteral("MART ayı Maaş Tahakkuku"));

    // Salary, amount already accrued, expected remainder. An over-accrued month stops at zero:
    // 1000 less 1200 gives 0, not -200, so no negative amount is proposed.
    const std::tuple<double, double, double> kalanlar[] = {{1000, 300, 700}, {1000, 1200, 0}, {1000, 1000, 0},
                                                           {1000, 0, 1000}};
    for (const auto& [maas, eklenen, kalan] : kalanlar)
        EXPECT_DOUBLE_EQ(PersKalanTahakkuk(maas, eklenen), kalan) << maas << ' ' << eklenen;
}

// Shared ground for the database tests. The helpers put cards, movements and cash places straight
// into the tables, so a test can set up states such as deleted or incomplete rows, and the windows
// are then driven by scripts that run while they are shown modally.
class PersMaasTest : public CariKartSecTest {
protected:
    // Creates a staff card and returns its id, which the movements use as CariID. The default hire
    // date lies before the months of 2026 that the tests ask about, so a test passes another date
    // just when hiring matters. An empty date is handed on as a null value, not as empty text.
    int personel(const QString& unvan, double maas, const QDate& ise = {2025, 1, 10})
    {
        return kart(unvan, {{QStringLiteral("CariHesapTurID"), 1},
                            {QStringLiteral("Prs_Maas"), maas},
                            {QStringLiteral("Prs_IseBaslamaTarihi"),
                             ise.isValid() ? QVariant(ise.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant()}});
    }
    // Inserts a movement directly, bypassing the posting rules, so the caller must put the amount
    // on the right side itself: alacak with islemKodu 1 for an accrual, borc with 0 for a payment.
    // Tutar is left out, and the last test depends on that. The time lets a test place a row on
    // the very edge of a month.
    void maas(int cari, const QDate& gun, double borc, double alacak, int islemKodu, bool silindi = false,
              const QTime& saat = QTime(9, 0))
    {
        ekle(kMaasOnEk + QStringLiteral("CariHareket"),
             {{QStringLiteral("CariID"), cari}, {QStringLiteral("Borc"), borc}, {QStringLiteral("Alacak"), alacak},
              {QStringLiteral("IslemKodu"), islemKodu}, {QStringLiteral("HareketTurKodu"), 50},
              {QStringLiteral("Silindi"), silindi},
              {QStringLiteral("Tarih"), QDateTime(gun, saat).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
    }
    // Scripts are registered by window name outside the test object, and many capture locals of
    // the test by reference. They are removed here so that none can run in a later test with
    // references to variables that are gone. A window newly scripted in this suite should be added
    // to the list.
    void TearDown() override
    {
        for (const char* ad : {"TFrmPersMaasEkle", "TFrmPersOdemeAvans", "TFrmPersMaasEkleDuzelt", "TFrmPersMaasTahakkuk", "PreviewWindow"})
            vn::ui::ModalRunner::removeScript(QLatin1String(ad));
        CariKartSecTest::TearDown();
    }
    // Adds a live place for money and returns its id. In these tests tur 0 is the open-account row
    // and 1 a cash box.
    int kasaBanka(const QString& ad, int tur)
    {
        return ekle(kMaasOnEk + QStringLiteral("KasaBankaTanim"),
                    {{QStringLiteral("KasaBankaAdi"), ad}, {QStringLiteral("KasaBankaTuru"), tur},
                     {QStringLiteral("Silindi"), false}});
    }
    // Returns the movement with the highest id as a map from column name to value. With no
    // movement the map is empty, and looking up a column then gives an invalid QVariant that reads
    // as 0 or empty text.
    QVariantMap sonHareket()
    {
        QSqlQuery q = db().query(QStringLiteral("SELECT * FROM Kx_1_1_CariHareket ORDER BY CariHareketID DESC"));
        QVariantMap m;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                m.insert(q.record().fieldName(i), q.value(i));
        return m;
    }
    // Counts the rows of the table without looking at Silindi, so deleted movements are included.
    // Tests compare it before and after an action.
    int hareketSayisi() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket")).toInt(); }
    // Plays a salary window: oyna acts on it while it is shown.
    void oyna(const char* pencere, std::function<void(TFrmPersMaasGiris&)> oyna)
    {
        // The callable is captured by copy because the script runs later, when the window opens,
        // so it must be registered before the call that shows the window. The cast holds just for
        // windows derived from TFrmPersMaasGiris. The modal result is read after the action, so
        // whatever save or cancel left there ends the window.
        vn::ui::ModalRunner::script(QLatin1String(pencere), [oyna](vn::ui::Form& f) {
            oyna(static_cast<TFrmPersMaasGiris&>(f));
            return f.modalResult();
        });
    }
    // The accrual list of the month (ticked: only those still short), as ids.
    QList<int> liste(int ay, bool sadeceGereken, const QDate& bugun)
    {
        // Runs the SQL the accrual list searches with, but without the window. The same bugun goes
        // into the month range and into the search, which keeps the result independent of the
        // clock.
        TPersAramaSecenekleri s;
        s.Ay = ay;
        s.TahakkukKosulu = PersTahakkukKosulu(sadeceGereken, PersAyAraligi(ay, bugun), baglam().tur);
        vn::db::Dataset ds;
        ds.setQuery(TPersKartArama::AramaSQL(s, TPersPencere::TahakkukListe, QStringLiteral("CariID,Unvan"),
                                             Oturum().VeriTabaniTuru, kMaasOnEk, {}, bugun));
        EXPECT_TRUE(FonkDB->fnkAdoAktif(ds)) << ds.lastError().toStdString();
        QList<int> l;
        for (const QString& id : sutun(ds, QStringLiteral("CariID")))
            l << id.toInt();
        // Sorted by id so that the comparisons do not depend on the order in which the query
        // returns the names.
        std::sort(l.begin(), l.end());
        return l;
    }
};

// Only live accruals dated in the month count, up to its last day at any hour.
TEST_P(PersMaasTest, AccruedSumOfTheMonth)
{
    // Every row has a different amount, so a wrong sum tells which one slipped in. March must give
    // 100 + 200 = 300: the first row sits at midnight on the 1st and the second at 23:30 on the
    // 31st, which a range ending at midnight of the last day would lose.
    const int ali = personel(QStringLiteral("ALİ"), 1000);
    maas(ali, {2026, 3, 1}, 0, 100, 1, false, QTime(0, 0));
    maas(ali, {2026, 3, 31}, 0, 200, 1, false, QTime(23, 30));
    maas(ali, {2026, 3, 10}, 500, 0, 0);          // a payment
    maas(ali, {2026, 3, 11}, 0, 400, 1, true);    // deleted
    // Midnight on 1 April is the first moment outside March, so the upper bound must exclude it.
    maas(ali, {2026, 4, 1}, 0, 800, 1, false, QTime(0, 0));   // next month
    maas(ali, {2026, 2, 28}, 0, 700, 1, false, QTime(23, 59));  // last month
    const QDate bugun(2026, 5, 15);
    EXPECT_DOUBLE_EQ(PersAyTahakkukToplami(baglam(), ali, PersAyAraligi(3, bugun)).deger, 300);
    // A month without rows must sum to 0, not fail on the null that SUM gives over no rows.
    EXPECT_DOUBLE_EQ(PersAyTahakkukToplami(baglam(), ali, PersAyAraligi(1, bugun)).deger, 0);
    EXPECT_DOUBLE_EQ(PersKalanTahakkuk(1000, PersAyTahakkukToplami(baglam(), ali, PersAyAraligi(3, bugun)).deger), 700);
}

// Short members hired before the month's end; the tick lifts the first.
TEST_P(PersMaasTest, AccrualListConditions)
{
    const QDate bugun(2026, 5, 15);
    const int kisa = personel(QStringLiteral("KISA"), 1000);
    maas(kisa, {2026, 3, 5}, 0, 300, 1);
    const int tamam = personel(QStringLiteral("TAMAM"), 1000);
    maas(tamam, {2026, 3, 5}, 0, 1200, 1);
    const int yeni = personel(QStringLiteral("YENİ"), 1000, {2026, 4, 2});     // hired after March
    const int sonGun = personel(QStringLiteral("SON GÜN"), 1000, {2026, 3, 30});
    personel(QStringLiteral("TARİHSİZ"), 1000, {});                              // no hire date
    // Its one accrual is in February 2024, so it counts as short in the months of 2026 and serves
    // the leap year check at the end.
    const int subat = personel(QStringLiteral("ŞUBAT"), 500, {2024, 1, 1});
    maas(subat, {2024, 2, 29}, 0, 500, 1, false, QTime(18, 0));

    // March with the tick: kisa has 300 of 1000, sonGun was hired on the 30th and has nothing yet,
    // and subat's accrual belongs to 2024. Tamam is over its salary, yeni starts in April, and the
    // card without a hire date stays out.
    EXPECT_EQ(liste(3, true, bugun), (QList<int>{kisa, sonGun, subat}));
    // Lifting the tick brings back tamam but neither yeni nor the card without a hire date,
    // because the hire condition applies in both modes.
    EXPECT_EQ(liste(3, false, bugun), (QList<int>{kisa, tamam, sonGun, subat}));
    // In April yeni qualifies through its hire date of 2 April, and tamam is short again because
    // its 1200 was accrued in March.
    EXPECT_EQ(liste(4, true, bugun), (QList<int>{kisa, tamam, yeni, sonGun, subat}));
    // February of a leap year runs to the 29th.
    EXPECT_FALSE(liste(2, true, {2024, 5, 1}).contains(subat));
    // A year later the month is February 2025, where the 500 from 2024 does not count, so the same
    // member is due again.
    EXPECT_TRUE(liste(2, true, {2025, 5, 1}).contains(subat));
}

// The bulk accrual row, its refusals, and that an accrued member leaves the list.
TEST_P(PersMaasTest, BulkAccrualRow)
{
    // The 31st is chosen so that the accrual date has to be clamped to 28 February; an unclamped
    // day would run into March and leave February short.
    const QDate bugun(2026, 5, 31);
    const int ali = personel(QStringLiteral("ALİ"), 1000);
    maas(ali, {2026, 2, 3}, 0, 300, 1);
    const QDate tarih = PersTahakkukTarihi(2, bugun);
    ASSERT_EQ(tarih, QDate(2026, 2, 28));

    // One refused call: the member, the amount to accrue and the salary on the card.
    struct Red {
        int cari;
        double tutar, prsMaas;
    };
    // Amount and salary must both be above zero and a member must be given. Each case breaks one
    // of these rules, and all of them get the same message and the id 0.
    for (const Red& r : {Red{ali, 0, 1000}, Red{ali, -50, 1000}, Red{ali, 700, 0}, Red{ali, 700, -1}, Red{0, 700, 1000}}) {
        const TDegerSonuc<int> s = PersMaasTahakkukEkle(baglam(), r.cari, r.tutar, r.prsMaas, tarih);
        EXPECT_EQ(s.tur, TSonuc::Red);
        EXPECT_EQ(s.mesaj, kPersTahakkukTutarMesaji) << r.tutar << ' ' << r.prsMaas;
        EXPECT_EQ(s.deger, 0);
    }
    // The one row is the accrual inserted above, so none of the refusals stored anything.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket")).toInt(), 1);

    EXPECT_EQ(liste(2, true, bugun), QList<int>{ali});
    // 1000 less the 300 already accrued on 3 February leaves 700, the amount a full month still
    // needs.
    const double kalan = PersKalanTahakkuk(1000, PersAyTahakkukToplami(baglam(), ali, PersAyAraligi(2, bugun)).deger);
    ASSERT_DOUBLE_EQ(kalan, 700);
    // On success the result carries the id of the new row and no message. The row is read back by
    // that id, so the checks cover what was stored and not what was passed in.
    const TDegerSonuc<int> s = PersMaasTahakkukEkle(baglam(), ali, kalan, 1000, tarih);
    EXPECT_TRUE(s.tamam()) << s.mesaj.toStdString();
    EXPECT_TRUE(s.mesaj.isEmpty());
    ASSERT_GT(s.deger, 0);

    QSqlQuery q = db().query(
        QStringLiteral("SELECT CariID, Tarih, Borc, Alacak, Tutar, IslemKodu, IslemTuru, OdemeKodu, OdemeSekli, "
                       "KasaBankaID, HareketTurKodu, HareketTurAdi, Aciklama, EvrakNo, Silindi FROM "
                       "Kx_1_1_CariHareket WHERE CariHareketID=?"),
        {s.deger});
    ASSERT_TRUE(q.next());
    const QSqlRecord r = q.record();
    auto v = [&r](const char* ad) { return r.value(QLatin1String(ad)); };
    EXPECT_EQ(v("CariID").toInt(), ali);
    EXPECT_EQ(v("Tarih").toDateTime().date(), QDate(2026, 2, 28));
    EXPECT_DOUBLE_EQ(v("Borc").toDouble(), 0);
    EXPECT_DOUBLE_EQ(v("Alacak").toDouble(), 700);
    EXPECT_DOUBLE_EQ(v("Tutar").toDouble(), 700);
    EXPECT_EQ(v("IslemKodu").toInt(), 1);
    // The bulk row carries the plain caption ALACAK, while the entry window stores MAAŞ / PRİM (A)
    // for the same kind of accrual. Both have IslemKodu 1, so code that looks for accruals should
    // go by the code and not by the caption.
    EXPECT_EQ(v("IslemTuru").toString(), QStringLiteral("ALACAK"));
    EXPECT_EQ(v("OdemeKodu").toInt(), 0);
    EXPECT_EQ(v("OdemeSekli").toString(), QStringLiteral("AÇIK HESAP"));
    // The bulk row names no place and keeps 0 here, unlike the window, which stores the id of the
    // open-account row.
    EXPECT_EQ(v("KasaBankaID").toInt(), 0);
    EXPECT_EQ(v("HareketTurKodu").toInt(), 50);
    EXPECT_EQ(v("HareketTurAdi").toString(), QStringLiteral("PERSONEL"));
    EXPECT_EQ(v("Aciklama").toString(), QStringLiteral("MAAŞ TAHAKKUKU"));
    EXPECT_FALSE(v("EvrakNo").toString().isEmpty());
    EXPECT_FALSE(v("Silindi").toBool());

    // Dated in February, the month is now full: no longer listed, nothing proposed.
    EXPECT_TRUE(liste(2, true, bugun).isEmpty());
    EXPECT_DOUBLE_EQ(PersKalanTahakkuk(1000, PersAyTahakkukToplami(baglam(), ali, PersAyAraligi(2, bugun)).deger), 0);
    // The accrual was made with today in May but is dated in February, so May is still open and
    // lists the member.
    EXPECT_EQ(liste(5, true, bugun), QList<int>{ali});
}

// The entry windows' row: kind and way captions, the amount on its side, no
// cash date on open account, a number; KAYDET's checks, the date one first.
TEST_P(PersMaasTest, EntryRowPostingRules)
{
    const int ali = personel(QStringLiteral("ALİ"), 1000);
    // One typed row and what must come of it: with a message the row is refused, otherwise the two
    // sides and the two captions are compared with the stored ones.
    struct Durum {
        const char* ne;
        int cari, islemKodu, odemeKodu;
        bool odemeTarihi;
        const char* mesaj;  // empty: posted
        double borc, alacak;
        const char* islemTuru;
        const char* odemeSekli;
    };
    // The last case breaks both rules at once and expects the date message, which fixes the order
    // of the checks. A missing payment date matters just when money changes hands: with OdemeKodu
    // 0 the row is accepted without one.
    const Durum durumlar[] = {
        {"accrual", ali, 1, 0, true, "", 0, 500, "MAAŞ / PRİM (A)", "AÇIK HESAP"},
        {"cash payment", ali, 0, 1, true, "", 500, 0, "MAAŞ ÖDEME", "KASA - PEŞİN"},
        {"bank payment", ali, 0, 2, true, "", 500, 0, "MAAŞ ÖDEME", "BANKA"},
        {"cash payment without a date", ali, 0, 1, false, "Ödeme Tarihi Seçilmemiş. Lüften Bir ödeme tarihi seçin.",
         0, 0, "", ""},
        {"open account without a date", ali, 0, 0, false, "", 500, 0, "MAAŞ ÖDEME", "AÇIK HESAP"},
        {"no member", 0, 1, 0, true,
         "Firma/Cari Hesap yok. Lütfen işlem yapmak istediğniz firmayı (Cari Hesabı) Seçin.", 0, 0, "", ""},
        {"no member, cash without a date", 0, 0, 1, false,
         "Ödeme Tarihi Seçilmemiş. Lüften Bir ödeme tarihi seçin.", 0, 0, "", ""},
    };
    // The condition on id 0 opens the dataset with its columns but without rows, so each case
    // appends to an empty set as a new entry does.
    vn::db::Dataset ds(&db());
    ds.setQuery(vn::db::Query{QStringLiteral("SELECT * FROM Kx_1_1_CariHareket WHERE CariHareketID=0"), {}});
    ds.setBaseTable(QStringLiteral("Kx_1_1_CariHareket"));
    ASSERT_TRUE(FonkDB->fnkAdoAktif(ds)) << ds.lastError().toStdString();
    // The rule runs inside post(), just before the row is written. It fills the captions, the
    // sides and the number, so the loop supplies just what a user would choose.
    ds.beforePost = [this](vn::db::Dataset& d) { PersMaasKayitKurali(baglam(), d); };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ne);
        ASSERT_TRUE(ds.append());
        auto yaz = [&ds](const char* ad, const QVariant& v) { ds.field(QLatin1String(ad)).setValue(v); };
        yaz("CariID", d.cari);
        yaz("Tarih", QDateTime({2026, 5, 10}, QTime(0, 0)));
        yaz("HareketTurKodu", 50);
        yaz("IslemKodu", d.islemKodu);
        yaz("OdemeKodu", d.odemeKodu);
        // The amount is given in Tutar with both sides at 0, and the rule has to move it:
        // IslemKodu 1 puts 500 into Alacak, 0 puts it into Borc.
        yaz("Tutar", 500.0);
        yaz("Borc", 0.0);
        yaz("Alacak", 0.0);
        yaz("OdemeTarihi", d.odemeTarihi ? QVariant(QDateTime({2026, 5, 12}, QTime(0, 0))) : QVariant());
        // The check reads the row and returns a text; an empty text means the row may be posted.
        // It is called here by the test itself, ahead of post().
        EXPECT_EQ(PersMaasKayitKontrol(ds), QString::fromUtf8(d.mesaj));
        if (*d.mesaj) {
            // The refused row is still being edited, so it is dropped before the next case appends
            // its own.
            ds.cancel();
            continue;
        }
        ASSERT_TRUE(ds.post()) << ds.lastError().toStdString();
        // After the post the field holds the new row's id, and the row is read back from the table
        // so that the values are those stored, not those in the dataset.
        QSqlQuery q = db().query(QStringLiteral("SELECT Borc, Alacak, IslemTuru, OdemeSekli, OdemeTarihi, EvrakNo "
                                                "FROM Kx_1_1_CariHareket WHERE CariHareketID=?"),
                                 {ds.field(QStringLiteral("CariHareketID")).asInteger()});
        ASSERT_TRUE(q.next());
        EXPECT_DOUBLE_EQ(q.value(0).toDouble(), d.borc);
        EXPECT_DOUBLE_EQ(q.value(1).toDouble(), d.alacak);
        EXPECT_EQ(q.value(2).toString(), QString::fromUtf8(d.islemTuru));
        EXPECT_EQ(q.value(3).toString(), QString::fromUtf8(d.odemeSekli));
        // The date must be null exactly when the row is on open account. The accrual case was
        // given 12 May, so this also shows that the rule clears a date it does not need.
        EXPECT_EQ(q.value(4).isNull(), d.odemeKodu == 0);
        EXPECT_FALSE(q.value(5).toString().isEmpty());
    }
}

// An accrual from the window: the stored values, dated in its month
// (today's day clamped), the event; the open-account row as the place.
TEST_P(PersMaasTest, AccrualWindowStoresTheRow)
{
    const int ali = personel(QStringLiteral("ALİ"), 1000);
    const int acik = kasaBanka(QStringLiteral("AÇIK HESAP"), 0);
    // A cash box is present too, so the test shows that an accrual goes to the open account even
    // when there is a box to choose.
    kasaBanka(QStringLiteral("MERKEZ KASA"), 1);
    struct Durum {
        int ay;
        QDate bugun, tarih;
        const char* aciklama;
    };
    // The stored date follows the rule for accrual dates: month 2 on 31 May 2026 gives 28
    // February, and month 12 in January 2027 gives December 2026. The text names the month without
    // the year.
    const Durum durumlar[] = {
        {3, {2026, 5, 15}, {2026, 3, 15}, "MART ayı Maaş Tahakkuku"},
        {2, {2026, 5, 31}, {2026, 2, 28}, "ŞUBAT ayı Maaş Tahakkuku"},
        {12, {2027, 1, 10}, {2026, 12, 10}, "ARALIK ayı Maaş Tahakkuku"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.aciklama);
        // An accrual moves no cash, so the choice of payment way is hidden. isVisibleTo asks about
        // the control relative to its window, regardless of whether the window itself is on
        // screen.
        oyna("TFrmPersMaasEkle", [](TFrmPersMaasGiris& f) {
            EXPECT_FALSE(f.RDOdemeSekli->isVisibleTo(&f));
            EXPECT_TRUE(f.BTNKaydetClick());
        });
        // Today is passed in to keep the expected dates fixed. A saved accrual returns the
        // member's id; a refused call returns 0.
        EXPECT_EQ(FormGetir(FrmPersMaasEkle)->fnkPersMaasEkleForm(0, ali, d.ay, 700, PMEFYeniEkle, d.bugun), ali);
        const QVariantMap r = sonHareket();
        auto v = [&r](const char* ad) { return r.value(QLatin1String(ad)); };
        EXPECT_EQ(v("Tarih").toDateTime().date(), d.tarih);
        EXPECT_EQ(v("Aciklama").toString(), QString::fromUtf8(d.aciklama));
        EXPECT_EQ(v("IslemKodu").toInt(), 1);
        EXPECT_DOUBLE_EQ(v("Alacak").toDouble(), 700);
        EXPECT_DOUBLE_EQ(v("Tutar").toDouble(), 700);
        EXPECT_DOUBLE_EQ(v("Borc").toDouble(), 0);
        EXPECT_EQ(v("OdemeKodu").toInt(), 0);
        EXPECT_EQ(v("OdemeSekli").toString(), QStringLiteral("AÇIK HESAP"));
        EXPECT_EQ(v("KasaBankaID").toInt(), acik);
        EXPECT_TRUE(v("OdemeTarihi").isNull());
        EXPECT_EQ(v("HareketTurKodu").toInt(), 50);
        EXPECT_EQ(v("HareketTurAdi").toString(), QStringLiteral("PERSONEL"));
        EXPECT_EQ(v("IslemTuru").toString(), QStringLiteral("MAAŞ / PRİM (A)"));
    }
    // Three saves must leave three events, one for each case of the loop.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_userLog_sirket WHERE olayKodu=? AND "
                                         "TabloAdi=?"),
                          {QStringLiteral("PERSONEL_MAAS_EKLE"), QStringLiteral("cariHareket")})
                  .toInt(),
              3);
}

// A payment takes the first cash box; with none it falls back to the open
// account; a cleared payment date stops the save.
TEST_P(PersMaasTest, PaymentWindow)
{
    auto& dlg = vn::test::dialogs();
    const int ali = personel(QStringLiteral("ALİ"), 1000);
    const int acik = kasaBanka(QStringLiteral("AÇIK HESAP"), 0);

    // No cash box: the open account.
    oyna("TFrmPersOdemeAvans", [](TFrmPersMaasGiris& f) {
        // Checked before saving, so the fallback to the open account is already made when the
        // window opens, not at the time of posting.
        EXPECT_EQ(f.AdoHareketCH->field(QStringLiteral("OdemeKodu")).asInteger(), 0);
        EXPECT_TRUE(f.BTNKaydetClick());
    });
    EXPECT_EQ(FormGetir(FrmPersOdemeAvans)->fnkPersMaasOdeForm(0, ali, 400, POFYeniEkle), ali);
    QVariantMap r = sonHareket();
    EXPECT_EQ(r.value(QStringLiteral("OdemeSekli")).toString(), QStringLiteral("AÇIK HESAP"));
    EXPECT_EQ(r.value(QStringLiteral("KasaBankaID")).toInt(), acik);
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Borc")).toDouble(), 400);

    // The box is added between two otherwise similar payments, so the change of OdemeKodu from 0
    // to 1 comes from its presence.
    const int kasa = kasaBanka(QStringLiteral("MERKEZ KASA"), 1);
    oyna("TFrmPersOdemeAvans", [](TFrmPersMaasGiris& f) { EXPECT_TRUE(f.BTNKaydetClick()); });
    EXPECT_EQ(FormGetir(FrmPersOdemeAvans)->fnkPersMaasOdeForm(0, ali, 600, POFYeniEkle), ali);
    r = sonHareket();
    EXPECT_EQ(r.value(QStringLiteral("IslemKodu")).toInt(), 0);
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Borc")).toDouble(), 600);
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Alacak")).toDouble(), 0);
    EXPECT_EQ(r.value(QStringLiteral("OdemeKodu")).toInt(), 1);
    EXPECT_EQ(r.value(QStringLiteral("OdemeSekli")).toString(), QStringLiteral("KASA - PEŞİN"));
    EXPECT_EQ(r.value(QStringLiteral("KasaBankaID")).toInt(), kasa);
    EXPECT_EQ(r.value(QStringLiteral("KasaBankaAdi")).toString(), QStringLiteral("MERKEZ KASA"));
    // No date is passed to this window, so the payment date is compared with the system clock.
    EXPECT_EQ(r.value(QStringLiteral("OdemeTarihi")).toDateTime().date(), QDate::currentDate());
    EXPECT_EQ(r.value(QStringLiteral("IslemTuru")).toString(), QStringLiteral("MAAŞ ÖDEME"));

    const int once = hareketSayisi();
    oyna("TFrmPersOdemeAvans", [&dlg](TFrmPersMaasGiris& f) {
        // Clearing the field leaves a cash payment without its date, which the save must refuse
        // while the window stays open with the typed row.
        f.AdoHareketCH->field(QStringLiteral("OdemeTarihi")).clear();
        EXPECT_FALSE(f.BTNKaydetClick());
        EXPECT_EQ(dlg.last().text, QStringLiteral("Ödeme Tarihi Seçilmemiş. Lüften Bir ödeme tarihi seçin."));
        // The answer is queued before cancelling, because leaving with a typed row brings up the
        // question whether to save it.
        dlg.answerNo();
        f.BTNIptalClick();
    });
    FormGetir(FrmPersOdemeAvans)->fnkPersMaasOdeForm(0, ali, 600, POFYeniEkle);
    EXPECT_EQ(hareketSayisi(), once);
}

// Closing with X while a row is typed asks whether to save it: No drops it,
// Yes stores it, and a refused save keeps the window open.
TEST_P(PersMaasTest, CloseQuestionPictureAndDeletePanel)
{
    auto& dlg = vn::test::dialogs();
    const int ali = personel(QStringLiteral("ALİ"), 1000);
    kasaBanka(QStringLiteral("AÇIK HESAP"), 0);
    // A small picture is written to a temporary file and its path stored on the card, since the
    // window shows its picture control for a member who has one.
    QImage resim(8, 8, QImage::Format_RGB32);
    resim.fill(Qt::darkGreen);
    const QString yol = tempPath(QStringLiteral("ali.png"));
    ASSERT_TRUE(resim.save(yol));
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_ChKart SET ResimYolu=? WHERE CariID=?"), {yol, ali}));

    kasaBanka(QStringLiteral("MERKEZ KASA"), 1);
    // On the accrual and the payment window: a payment without its date is refused.
    struct Durum {
        const char* ad;
        bool odeme;
        bool evet;
        int eklenen;
        bool acikKalir;
    };
    const Durum durumlar[] = {
        {"hayır: bırakılır", false, false, 0, false},
        {"evet: kaydedilir", false, true, 1, false},
        {"evet ama ödeme tarihi yok: açık kalır", true, true, 0, true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const int once = hareketSayisi();
        bool acikKaldi = false;
        // Capturing by reference works here because the window is opened, played and closed by the
        // call below, within the same turn of the loop.
        oyna(d.odeme ? "TFrmPersOdemeAvans" : "TFrmPersMaasEkle", [&](TFrmPersMaasGiris& f) {
            EXPECT_TRUE(f.IMGResim->isVisibleTo(&f));  // the member's picture
            if (d.odeme)
                f.AdoHareketCH->field(QStringLiteral("OdemeTarihi")).clear();
            // The answer has to be waiting before close() is called, since the question is asked
            // inside it.
            if (d.evet)
                dlg.answerYes(QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz?"));
            else
                dlg.answerNo(QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz?"));
            f.close();
            // Still visible after close() means the save was refused and the window ignored the
            // request. It then needs a second close answered with No, or the modal call would not
            // come back.
            acikKaldi = f.isVisible();
            if (acikKaldi) {
                EXPECT_EQ(dlg.last().text, QStringLiteral("Ödeme Tarihi Seçilmemiş. Lüften Bir ödeme tarihi seçin."));
                dlg.answerNo();
                f.close();
            }
        });
        if (d.odeme)
            FormGetir(FrmPersOdemeAvans)->fnkPersMaasOdeForm(0, ali, 300, POFYeniEkle);
        else
            FormGetir(FrmPersMaasEkle)->fnkPersMaasEkleForm(0, ali, 3, 700, PMEFYeniEkle);
        EXPECT_EQ(acikKaldi, d.acikKalir);
        // Just the accrual answered with Yes adds a row; dropping it and the refused payment leave
        // the count as it was.
        EXPECT_EQ(hareketSayisi(), once + d.eklenen);
    }

    // Opened for deleting: the warning panel over a row nobody can change.
    const int satir = db().scalar(QStringLiteral("SELECT MAX(CariHareketID) FROM Kx_1_1_CariHareket")).toInt();
    // Deleting and read-only viewing both cover the row with the overlay, but the warning panel
    // belongs to deleting alone. Editing has neither.
    for (const auto& [tur, panel] : {std::pair{PMOSilKayit, true}, std::pair{PMOSaltOkunur, false}, std::pair{PMODuzelt, false}}) {
        // The copies tur = tur and panel = panel are needed because C++17 does not let a lambda
        // capture structured bindings by reference.
        oyna("TFrmPersMaasEkleDuzelt", [&, tur = tur, panel = panel](TFrmPersMaasGiris& f) {
            EXPECT_EQ(f.PNLSilmeUyarisi->isVisibleTo(&f), panel) << tur;
            EXPECT_EQ(f.readOnlyOverlay(), tur != PMODuzelt) << tur;
            // Only the row opened for editing asks on closing.
            if (tur == PMODuzelt)
                dlg.answerNo(QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz?"));
        });
        FormGetir(FrmPersMaasEkleDuzelt)->fnkPersMaasOdemeForm(satir, ali, tur);
        // The window object is kept and used again, so the panel must be hidden once the window is
        // left; otherwise the next read-only or edit call would still show the deletion warning.
        EXPECT_FALSE(FrmPersMaasEkleDuzelt->PNLSilmeUyarisi->isVisibleTo(FrmPersMaasEkleDuzelt));
    }
}

// No member, or a read-only right: a message, nothing shown or stored.
TEST_P(PersMaasTest, RefusedWithoutMemberOrRight)
{
    auto& dlg = vn::test::dialogs();
    const int ali = personel(QStringLiteral("ALİ"), 1000);
    const QString secin = QStringLiteral("Lütfen listeden işlem yapmak istediğiniz Kişi (Personel Kartı)nı seçin");
    // The member is checked before anything is shown, and the 0 returned tells the caller that
    // nothing was saved.
    EXPECT_EQ(FormGetir(FrmPersMaasEkle)->fnkPersMaasEkleForm(0, 0, 3, 700, PMEFYeniEkle), 0);
    EXPECT_EQ(dlg.last().text, secin);
    EXPECT_EQ(FormGetir(FrmPersOdemeAvans)->fnkPersMaasOdeForm(0, 0, 700, POFYeniEkle), 0);
    EXPECT_EQ(dlg.last().text, secin);
    // Modes other than new show nothing.
    EXPECT_EQ(FormGetir(FrmPersMaasEkle)->fnkPersMaasEkleForm(0, ali, 3, 700, PMEFDuzelt), 0);

    // Gives the current user read-only access to staff movements. It is done after the member
    // checks because from here on each of the three windows refuses.
    EXPECT_TRUE(YetkiDeposu->fnkUserYetkiIslem(QStringLiteral("ScrYetkiPersonelHareket"), QStringLiteral("SALTOKUNUR"),
                                   QStringLiteral("Acıklama"), kullanici, 0, UYIKaydet, false));
    const int once = dlg.texts().size();
    EXPECT_EQ(FormGetir(FrmPersMaasEkle)->fnkPersMaasEkleForm(0, ali, 3, 700, PMEFYeniEkle), 0);
    EXPECT_EQ(FormGetir(FrmPersOdemeAvans)->fnkPersMaasOdeForm(0, ali, 700, POFYeniEkle), 0);
    EXPECT_FALSE(FormGetir(FrmPersMaasEkleDuzelt)->fnkPersMaasOdemeForm(0, ali, PMODuzelt));
    // Looks just at the messages since the right was set: exactly three, one for each window. The
    // third call also passes row 0, so the right is what gets reported there.
    EXPECT_EQ(dlg.texts().mid(once), QStringList(3, QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!")));
    EXPECT_EQ(hareketSayisi(), 0);
}

// The staff list's "MAAŞ EKLE" proposes the chosen month's remainder and
// dates the row in that month.
TEST_P(PersMaasTest, StaffListAccruesTheChosenMonth)
{
    const int ali = personel(QStringLiteral("ALİ"), 1000);
    // Last month is used so that the chosen month differs from the current one and a date taken
    // from today would be noticed. In January the subtraction would give month 0, so January
    // itself is used.
    const int ay = QDate::currentDate().month() == 1 ? 1 : QDate::currentDate().month() - 1;
    maas(ali, PersAyAraligi(ay).IlkGun, 0, 300, 1);
    auto* f = FormGetir(frmPersListesi);
    f->showModeless();
    vn::test::processEvents(10);
    // The list of months counts from 0, so month 3 is index 2. The search has to run again
    // afterwards for the rows to be those of the chosen month.
    f->CBAySecim->setCurrentIndex(ay - 1);
    f->btnCariBulClick();
    // The command works on the current row, so the member is made current first.
    ASSERT_TRUE(f->ADOCariKart->locate(QStringLiteral("CariID"), ali));
    double onerilen = 0;
    oyna("TFrmPersMaasEkle", [&onerilen](TFrmPersMaasGiris& g) {
        // The proposed amount is read before saving: 1000 less the 300 accrued on the first of the
        // month gives 700.
        onerilen = g.AdoHareketCH->field(QStringLiteral("Tutar")).asFloat();
        EXPECT_TRUE(g.BTNKaydetClick());
    });
    f->BTNMaasEkleClick();
    EXPECT_DOUBLE_EQ(onerilen, 700);
    EXPECT_EQ(sonHareket().value(QStringLiteral("Tarih")).toDateTime().date(), PersTahakkukTarihi(ay));
    // After the save the list still stands on the same member, and the remainder shown for the
    // month has gone down to 0.
    EXPECT_EQ(f->aktifCariID(), ali);
    EXPECT_DOUBLE_EQ(f->ADOCariKart->field(QStringLiteral("ttBuAyKalanTaahhut")).asFloat(), 0);
    f->close();
}

// The accrual dialog: what is left of the month, the notice when nothing
// is, a refused zero, the period text.
TEST_P(PersMaasTest, AccrualDialog)
{
    auto& dlg = vn::test::dialogs();
    const QDate bugun(2026, 5, 20);
    const int kisa = personel(QStringLiteral("KISA"), 1000, {2025, 12, 3});
    // Pay day 31 makes the period text below depend on clamping at its start, in April.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_ChKart SET Prs_MaasGunu=31 WHERE CariID=?"), {kisa}));
    maas(kisa, {2026, 4, 2}, 0, 300, 1);
    maas(kisa, {2026, 4, 3}, 200, 0, 0);  // a payment does not count
    const int tamam = personel(QStringLiteral("TAMAM"), 1000);
    maas(tamam, {2026, 4, 2}, 0, 1200, 1);
    auto* f = FormGetir(FrmPersMaasTahakkuk);

    // With false as the third argument the fields can be read straight after the call, without a
    // script for a shown window. The month comes as text, here with a leading zero.
    f->fnkMaasTahakkukSorgu(kisa, QStringLiteral("04"), false, bugun);
    // The fallback of -1 separates an empty box from a proposed zero. April has 300 accrued, and
    // the payment of 200 changes nothing, so 700 remains.
    EXPECT_DOUBLE_EQ(f->edtEkleMaasTutar->valueOr(-1), 700);
    EXPECT_EQ(f->LblOncekiTahakkuk->text(), QStringLiteral("300,00"));
    EXPECT_TRUE(f->LBLBilgi->text().isEmpty());

    f->fnkMaasTahakkukSorgu(tamam, QStringLiteral("04"), false, bugun);
    // 1200 accrued against a salary of 1000 gives 0, not -200, and the notice explains why nothing
    // is proposed.
    EXPECT_DOUBLE_EQ(f->edtEkleMaasTutar->valueOr(-1), 0);
    EXPECT_EQ(f->LBLBilgi->text(), kPersTahakkukTamamMesaji);
    const int once = hareketSayisi();
    EXPECT_FALSE(f->BTNMaasEkleClick());
    EXPECT_EQ(dlg.last().text, kPersTahakkukTutarMesaji);
    EXPECT_EQ(hareketSayisi(), once);

    vn::ui::ModalRunner::script(QStringLiteral("TFrmPersMaasTahakkuk"), [](vn::ui::Form& w) {
        auto& t = static_cast<TFrmPersMaasTahakkuk&>(w);
        // The period follows today and the pay day, not the chosen month: on 20 May the 31st is
        // still ahead, so it runs from 30.04, the clamped April end, to 31.05, although the
        // accrual is for April.
        EXPECT_EQ(t.EdtAciklama->text(), QStringLiteral("30.04.2026 ile 31.05.2026 Dönemleri arası maaş tahakkuku"));
        EXPECT_TRUE(t.BTNMaasEkleClick());
        return t.modalResult();
    });
    f->fnkMaasTahakkukSorgu(kisa, QStringLiteral("04"), true, bugun);
    EXPECT_EQ(dlg.last().text, QStringLiteral("Personel Maaşı Eklendi."));
    const QVariantMap r = sonHareket();
    // The stored date does follow the chosen month: today's day 20 placed in April.
    EXPECT_EQ(r.value(QStringLiteral("Tarih")).toDateTime().date(), QDate(2026, 4, 20));
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Alacak")).toDouble(), 700);
    // Asked again, April holds 300 + 700 = 1000, so a second accrual is not proposed.
    f->fnkMaasTahakkukSorgu(kisa, QStringLiteral("04"), false, bugun);
    EXPECT_DOUBLE_EQ(f->edtEkleMaasTutar->valueOr(-1), 0);
}

// The bulk run offers each listed member once (accrue, skip, accrue) and
// searches again: only the skipped one is left. Read-only staff rights
// disable both accrual commands.
TEST_P(PersMaasTest, BulkRunOverTheList)
{
    auto& dlg = vn::test::dialogs();
    const int a = personel(QStringLiteral("A KİŞİ"), 1000);
    const int b = personel(QStringLiteral("B KİŞİ"), 800);
    const int c = personel(QStringLiteral("C KİŞİ"), 600);
    auto* f = FormGetir(frmPersMaastahakkukList);
    f->showModeless();
    vn::test::processEvents(10);
    QList<int> listelenen;
    for (const QString& id : sutun(*f->ADOCariKart, QStringLiteral("CariID")))
        listelenen << id.toInt();
    std::sort(listelenen.begin(), listelenen.end());
    // The list is already filled when it opens, without a press on the search button, and all
    // three members are due because none has an accrual.
    ASSERT_EQ(listelenen, (QList<int>{a, b, c}));

    QList<int> sunulan;
    // The one script plays each showing of the dialog during the run and notes whom it was
    // offered, so a member offered twice or missed would show in sunulan.
    vn::ui::ModalRunner::script(QStringLiteral("TFrmPersMaasTahakkuk"), [&](vn::ui::Form& w) {
        auto& t = static_cast<TFrmPersMaasTahakkuk&>(w);
        const int id = t.AdoCariKart->field(QStringLiteral("CariID")).asInteger();
        sunulan << id;
        if (id == b) {
            // Closing with the button skips this member without ending the run; the next one must
            // still be offered.
            t.BTNKapat->click();
        } else {
            EXPECT_TRUE(t.BTNMaasEkleClick());
        }
        return t.modalResult();
    });
    f->BTNTahakkukSorguClick();
    std::sort(sunulan.begin(), sunulan.end());
    EXPECT_EQ(sunulan, (QList<int>{a, b, c}));
    // Read without a further search by the test, so the run itself must have refreshed the list.
    EXPECT_EQ(sutun(*f->ADOCariKart, QStringLiteral("CariID")), QStringList{QString::number(b)});
    EXPECT_DOUBLE_EQ(PersAyTahakkukToplami(baglam(), a, PersAyAraligi(QDate::currentDate().month())).deger, 1000);
    EXPECT_DOUBLE_EQ(PersAyTahakkukToplami(baglam(), c, PersAyAraligi(QDate::currentDate().month())).deger, 600);

    // Nothing listed: the bulk run says so.
    f->CBMaasTahakkukGereken->setChecked(true);
    // A search text that matches no card empties the list, so the bulk run has no one to offer.
    f->EdtAraBul->setText(QStringLiteral("YOK BÖYLE BİRİ"));
    f->btnCariBulClick();
    f->BTNTahakkukSorguClick();
    EXPECT_EQ(dlg.last().text, QStringLiteral("Kayıt Bulunamadı."));
    f->close();

    EXPECT_TRUE(YetkiDeposu->fnkUserYetkiIslem(QStringLiteral("ScrYetkiPersonelHareket"), QStringLiteral("SALTOKUNUR"),
                                   QStringLiteral("Acıklama"), kullanici, 0, UYIKaydet, false));
    // The window is shown again after the right has changed, and the buttons must then follow the
    // new right. Printing stays available because it changes nothing.
    f->showModeless();
    vn::test::processEvents(10);
    EXPECT_FALSE(f->BTNMaasTahakkukEkle->isEnabled());
    EXPECT_FALSE(f->BTNTahakkukSorgu->isEnabled());
    EXPECT_TRUE(f->BTNTahakkukYazdir->isEnabled());
    f->close();
}

// The two accrual list prints, and pictures of the salary windows.
TEST_P(PersMaasTest, PrintsAndScreenshots)
{
    if (!isLocal())
        GTEST_SKIP() << "the print does not depend on the engine";
    FrmYazdirDizayn->btnFr3Copy();
    const int ali = personel(QStringLiteral("ALİ ŞAHİN"), 1000);
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_ChKart SET Prs_MaasGunu=15, Tel1='0232 111 22 33' WHERE CariID=?"), {ali}));
    maas(ali, PersAyAraligi(QDate::currentDate().month()).IlkGun, 0, 250, 1);
    personel(QStringLiteral("ÇİĞDEM ÖZTÜRK"), 800);
    kasaBanka(QStringLiteral("AÇIK HESAP"), 0);
    kasaBanka(QStringLiteral("MERKEZ KASA"), 1);
    auto* liste = FormGetir(frmPersMaastahakkukList);
    liste->showModeless();
    vn::test::processEvents(10);
    const QList<QAction*> baskilar = liste->PMTahakkukYazdir->actions();
    ASSERT_EQ(baskilar.size(), 2);
    for (int i = 0; i < baskilar.size(); ++i) {
        const QString ad = QStringLiteral("Pers-MaasTaahhutListesi%1.pdf").arg(i + 1);
        const QString pdf = tempPath(ad);
        // The preview is modal, so the export has to happen in its script, after which it is
        // closed for trigger() to return.
        vn::ui::ModalRunner::script(QStringLiteral("PreviewWindow"), [&](vn::ui::Form& f) {
            EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(f).exportTo(QStringLiteral("pdf"), pdf));
            return static_cast<int>(vn::ui::mrClose);
        });
        baskilar[i]->trigger();
        const QString metin = vn::report::test::pdfText(pdf);
        // The first member has 1000 less 250 = 750 left and the second the whole 800, which makes
        // the total 1.550,00 in Turkish number format. Both names carry Turkish letters, so lost
        // characters would be noticed too.
        for (const QString& beklenen : {QStringLiteral("ALİ ŞAHİN"), QStringLiteral("ÇİĞDEM ÖZTÜRK"),
                                        QStringLiteral("750,00"), QStringLiteral("1.550,00")})
            EXPECT_TRUE(metin.contains(beklenen)) << ad.toStdString() << ' ' << beklenen.toStdString() << '\n'
                                                  << metin.toStdString();
        // QFile::copy does not overwrite an existing file, so the picture folder's older copy is
        // removed first.
        QFile::remove(vn::test::screenshotPath(ad));
        QFile::copy(pdf, vn::test::screenshotPath(ad));
    }

    // Brings the window to the front and lets pending events run before grabbing it, so that the
    // picture shows a painted window.
    const auto resim = [](QWidget* f, const char* ad) {
        vn::test::showActive(f);
        vn::test::processEvents(50);
        EXPECT_TRUE(f->grab().save(vn::test::screenshotPath(QLatin1String(ad))));
    };
    liste->CBAySecim->setCurrentIndex(QDate::currentDate().month() - 1);
    liste->btnCariBulClick();
    resim(liste, "pers-maas-tahakkuk-listesi.png");
    liste->close();
    // Cancels the typed row before the window ends, so taking a picture stores no movement.
    const auto kapat = [](vn::ui::Form& f) {
        auto& g = static_cast<TFrmPersMaasGiris&>(f);
        g.AdoHareketCH->cancel();
        return static_cast<int>(vn::ui::mrCancel);
    };
    vn::ui::ModalRunner::script(QStringLiteral("TFrmPersMaasEkle"), [&](vn::ui::Form& f) {
        resim(&f, "pers-maas-ekle.png");
        return kapat(f);
    });
    FormGetir(FrmPersMaasEkle)->fnkPersMaasEkleForm(0, ali, 3, 750, PMEFYeniEkle);
    vn::ui::ModalRunner::script(QStringLiteral("TFrmPersOdemeAvans"), [&](vn::ui::Form& f) {
        resim(&f, "pers-odeme-avans.png");
        return kapat(f);
    });
    FormGetir(FrmPersOdemeAvans)->fnkPersMaasOdeForm(0, ali, 250, POFYeniEkle);
    // The windows before this were cancelled, so the highest id is the accrual of 250 inserted at
    // the start, which belongs to ali.
    const int satir = db().scalar(QStringLiteral("SELECT MAX(CariHareketID) FROM Kx_1_1_CariHareket")).toInt();
    vn::ui::ModalRunner::script(QStringLiteral("TFrmPersMaasEkleDuzelt"), [&](vn::ui::Form& f) {
        resim(&f, "pers-maas-ekle-duzelt.png");
        return kapat(f);
    });
    FormGetir(FrmPersMaasEkleDuzelt)->fnkPersMaasOdemeForm(satir, ali, PMODuzelt);
    vn::ui::ModalRunner::script(QStringLiteral("TFrmPersMaasTahakkuk"), [&](vn::ui::Form& f) {
        resim(&f, "pers-maas-tahakkuk.png");
        return static_cast<int>(vn::ui::mrCancel);
    });
    FormGetir(FrmPersMaasTahakkuk)->fnkMaasTahakkukSorgu(ali, QStringLiteral("%1").arg(QDate::currentDate().month()), true);
}

// "MAAŞ TAHAKKUK EKLE" proposes the month's remainder; once accrued the
// member leaves the list and the next row is current.
TEST_P(PersMaasTest, AccrualListSingleAccrual)
{
    const int a = personel(QStringLiteral("A KİŞİ"), 1000);
    const int b = personel(QStringLiteral("B KİŞİ"), 800);
    // 250 of 1000 is accrued in the current month, the one the list opens on, so a is still due
    // and 750 must be proposed.
    maas(a, PersAyAraligi(QDate::currentDate().month()).IlkGun, 0, 250, 1);
    auto* f = FormGetir(frmPersMaastahakkukList);
    f->showModeless();
    vn::test::processEvents(10);
    ASSERT_TRUE(f->ADOCariKart->locate(QStringLiteral("CariID"), a));
    double onerilen = 0;
    oyna("TFrmPersMaasEkle", [&onerilen](TFrmPersMaasGiris& g) {
        onerilen = g.AdoHareketCH->field(QStringLiteral("Tutar")).asFloat();
        EXPECT_TRUE(g.BTNKaydetClick());
    });
    f->BTNMaasTahakkukEkle->click();
    EXPECT_DOUBLE_EQ(onerilen, 750);
    EXPECT_EQ(sutun(*f->ADOCariKart, QStringLiteral("CariID")), QStringList{QString::number(b)});
    // With a gone after the refresh, the current row has to be b; a command pressed next works on
    // that member.
    EXPECT_EQ(f->aktifCariID(), b);
    f->close();
}

// Editing a row stored without its amount keeps its credit.
TEST_P(PersMaasTest, EditKeepsTheAmountOfARowWithoutTutar)
{
    const int ali = personel(QStringLiteral("ALİ"), 1000);
    maas(ali, {2026, 3, 5}, 0, 250, 1);
    const int satir = db().scalar(QStringLiteral("SELECT MAX(CariHareketID) FROM Kx_1_1_CariHareket")).toInt();
    oyna("TFrmPersMaasEkleDuzelt", [](TFrmPersMaasGiris& f) {
        // The row was inserted without Tutar, so the window has to take the 250 from the credit
        // side when it opens. Posting works the sides out from Tutar, and an empty one would turn
        // the stored credit into 0 on a plain save.
        EXPECT_DOUBLE_EQ(f.AdoHareketCH->field(QStringLiteral("Tutar")).asFloat(), 250);
        EXPECT_TRUE(f.BTNKaydetClick());
    });
    EXPECT_FALSE(FormGetir(FrmPersMaasEkleDuzelt)->fnkPersMaasOdemeForm(satir, ali, PMODuzelt));
    const QVariantMap r = sonHareket();
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Alacak")).toDouble(), 250);
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Borc")).toDouble(), 0);
    EXPECT_EQ(r.value(QStringLiteral("IslemTuru")).toString(), QStringLiteral("MAAŞ / PRİM (A)"));
}

}  // namespace

// Parameterised tests do not run until their suite is instantiated, which this does for the
// database engines. The PersMaasDonemi tests are plain ones that need no database and run without
// it.
VN_DB_TEST_SUITE(PersMaasTest);
