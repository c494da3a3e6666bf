// The older product's accounts and movements, read through the in-memory
// source (and mdbtools for files it cannot read), on both engines: the
// mapping, the one or two rows of a movement, the balances, a second import
// asked first, and nothing written when anything fails.
#include "CariKartSecFixture.h"

#include "accounts/AktarKavrunNuvesta.h"
#include "accounts/KavrunAktarim.h"
#include "core/TutarKurali.h"
#include "database/PelmiraKaynak.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace {

// No such file exists on disk: the in-memory source keeps its rows under this path and table name,
// so it serves here only as a key. A read with any other path finds nothing.
const QString kDosya = QStringLiteral("/yok/kavrun.mdb");

TEST(KavrunKurallari, OneOrTwoRowsPerMovement)
{
    // Each case gives a movement's debit and credit, then the rows expected from them. 100/40
    // splits into a debit row of 100 and a credit row of 40, while 0/0 still yields one BORC row,
    // so an empty movement is not lost. With 0.001/10 the kind and Tutar follow the credit, yet
    // Borc keeps its 0.001. With -5/0 the Borc stays -5 but Tutar is 0.
    const struct {
        double borc, alacak;
        QList<std::tuple<double, double, double, int, const char*>> satirlar;  // Borc, Alacak, Tutar, IslemKodu, IslemTuru
    } durumlar[] = {
        {100, 40, {{100, 0, 100, 0, "BORC"}, {0, 40, 40, 1, "ALACAK"}}},
        {0, 0, {{0, 0, 0, 0, "BORC"}}},
        {25, 0, {{25, 0, 25, 0, "BORC"}}},
        {0, 10, {{0, 10, 10, 1, "ALACAK"}}},
        {0.001, 10, {{0.001, 10, 10, 1, "ALACAK"}}},  // below the cent is no debit
        {-5, 0, {{-5, 0, 0, 0, "BORC"}}},
    };
    for (const auto& d : durumlar) {
        const QList<TKavrunSatir> r = TKavrunAktarim::Satirlar(d.borc, d.alacak);
        // Fatal on purpose: the loop below indexes the expected list by the position in the
        // result, so the two sizes have to agree first.
        ASSERT_EQ(r.size(), d.satirlar.size()) << d.borc << "/" << d.alacak;
        for (int i = 0; i < r.size(); ++i) {
            const auto& [borc, alacak, tutar, islem, tur] = d.satirlar.at(i);
            EXPECT_DOUBLE_EQ(r[i].Borc, borc);
            EXPECT_DOUBLE_EQ(r[i].Alacak, alacak);
            EXPECT_DOUBLE_EQ(r[i].Tutar, tutar);
            EXPECT_EQ(r[i].IslemKodu, islem);
            EXPECT_EQ(r[i].IslemTuru, QLatin1String(tur));
        }
    }
}

// Runs against a real database of each engine, with the source side held in memory. The tests
// count cards and movement rows to tell a full import from one that left nothing behind.
class KavrunAktarimTest : public CariKartSecTest {
protected:
    // Three accounts; Sn 7 has no movements; movements out of Sn order.
    static std::unique_ptr<TBellekKaynagi> kaynak()
    {
        // Built anew on each call, so a fault planted in one source with hataVer cannot reach
        // another test or a second import.
        auto k = std::make_unique<TBellekKaynagi>();
        // The three phone numbers differ so that a swapped column shows: 111 (EVTEL) is expected
        // in Tel1, 222 (CEPTEL) in Tel2 and 333 (ISTEL) in Tel3, which is not the order they are
        // given in here.
        const auto hesap = [&](int sn, const QString& kod, const QString& unvan) {
            k->satirEkle(kDosya, QStringLiteral("ChKart"),
                         TKaynakSatir{{QStringLiteral("Sn"), sn}, {QStringLiteral("CHKODU"), kod},
                                      {QStringLiteral("CHADI"), QStringLiteral("Yetkili ") + kod},
                                      {QStringLiteral("Unvan"), unvan},
                                      {QStringLiteral("CHADRES"), QStringLiteral("Adres 1")},
                                      {QStringLiteral("CHADRES1"), QStringLiteral("Adres 2")},
                                      {QStringLiteral("ILI"), QStringLiteral("İZMİR")},
                                      {QStringLiteral("ILCE"), QStringLiteral("Buca")},
                                      {QStringLiteral("EVTEL"), QStringLiteral("111")},
                                      {QStringLiteral("ISTEL"), QStringLiteral("333")},
                                      {QStringLiteral("CEPTEL"), QStringLiteral("222")},
                                      {QStringLiteral("MailAdres"), QStringLiteral("a@b.c")},
                                      {QStringLiteral("WebAdres"), QStringLiteral("www.b.c")}});
        };
        // The apostrophe would end a string literal if the import pasted names into its SQL, and
        // the Turkish letters have to survive the round trip.
        hesap(3, QStringLiteral("K1"), QStringLiteral("O'NEİL GIDA"));
        hesap(5, QStringLiteral("K2"), QStringLiteral("ŞAHİN LTD"));
        // A null code and no movements: the account still has to arrive, and it counts towards the
        // three.
        hesap(7, QString(), QStringLiteral("BOŞ HESAP"));
        // The movement's CariID refers to the account's Sn in the source, not to the CariID of the
        // imported card. The date is text with a time part, as the import has to parse it.
        const auto hareket = [&](int sn, int cari, const QString& ack, double borc, double alacak) {
            k->satirEkle(kDosya, QStringLiteral("Hareket"),
                         TKaynakSatir{{QStringLiteral("Sn"), sn}, {QStringLiteral("CariID"), cari},
                                      {QStringLiteral("TARIH"), QStringLiteral("2021-03-14 00:00:00")},
                                      {QStringLiteral("ACIKLAMA"), ack}, {QStringLiteral("BORC"), borc},
                                      {QStringLiteral("ALACAK"), alacak}});
        };
        // Sn 12 is added before Sn 10, so rows stored in the order of adding would fail the test.
        // It is also the only movement with both sides, which is why four movements become five
        // rows.
        hareket(12, 3, QStringLiteral("ikinci"), 100, 40);
        hareket(10, 3, QStringLiteral("birinci"), 0, 0);
        hareket(11, 5, QStringLiteral("satış"), 250.5, 0);
        hareket(13, 5, QStringLiteral("tahsilat"), 0, 50.25);
        return k;
    }
    int sayi(const QString& sql) { return db().scalar(sql).toInt(); }
    int kartlar() { return sayi(QStringLiteral("Select Count(*) From Kx_1_1_ChKart")); }
    int satirlar() { return sayi(QStringLiteral("Select Count(*) From Kx_1_1_CariHareket")); }
    // True installs a trigger that refuses the row described as "satış", false removes it; the
    // result tells whether the statement itself worked.
    bool reddet(bool evet)
    {
        const QString ad = QStringLiteral("trKavrunRed");
        if (!evet)
            return db().exec(QStringLiteral("DROP TRIGGER ") + ad);
        // The refused row belongs to K2, and the import's log puts K1 with its movements first, so
        // there is already work to undo. In SQLite, RAISE(ABORT) takes back only the failing
        // statement and leaves the transaction open; the earlier rows go only if the import rolls
        // back.
        return db().exec(
            isLocal() ? QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON Kx_1_1_CariHareket WHEN NEW.Aciklama='satış' "
                                       "BEGIN SELECT RAISE(ABORT, 'satir yazilamadi'); END")
                            .arg(ad)
                      : QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON Kx_1_1_CariHareket FOR EACH ROW BEGIN IF "
                                       "NEW.Aciklama='satış' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='satir "
                                       "yazilamadi'; END IF; END")
                            .arg(ad));
    }
};

TEST_P(KavrunAktarimTest, AccountsAndMovementsWithTheirBalances)
{
    auto k = kaynak();
    TKavrunAktarim a(baglam(), *k);
    const TDegerSonuc<TKavrunVeri> v = a.Oku(kDosya, QStringLiteral("1234"));
    ASSERT_TRUE(v) << v.mesaj.toStdString();
    EXPECT_EQ(v.deger.mevcut, 0);
    const TKavrunSonuc r = a.Aktar(v.deger);
    ASSERT_TRUE(r) << r.mesaj.toStdString();
    EXPECT_EQ(r.mesaj, QStringLiteral("Kayıtlar Aktarıldı."));
    EXPECT_EQ(r.hesap, 3);
    EXPECT_EQ(r.hareket, 4);
    // Sn 10, 11 and 13 give one row each and Sn 12 gives two: 3 + 2 = 5.
    EXPECT_EQ(r.satir, 5);
    EXPECT_EQ(r.bilgi.first(), QStringLiteral("O'NEİL GIDA = Cari Hesap Aktarıldı! "));
    // The log lists a card and then its movements, lowest Sn first: "birinci" is Sn 10 although it
    // was added after Sn 12.
    EXPECT_EQ(r.bilgi.at(1), QStringLiteral("#Hareket# birinci # Borc   :0 # Alacak :0"));
    EXPECT_TRUE(r.bilgi.contains(QStringLiteral("BOŞ HESAP = Cari Hesap Aktarıldı! ")));

    // The mapping of one card.
    QSqlQuery q = db().query(QStringLiteral(
        "Select Unvan, Adres1, Adres2, Sehir1, Ilce1, Tel1, Tel2, Tel3, ChKoduTXT, Yetkili, MailAdresi, WebAdresi, CariID "
        "From Kx_1_1_ChKart Where ChKoduTXT='K1'"));
    ASSERT_TRUE(q.next());
    const QStringList beklenen{QStringLiteral("O'NEİL GIDA"), QStringLiteral("Adres 1"), QStringLiteral("Adres 2"),
                               QStringLiteral("İZMİR"),       QStringLiteral("Buca"),    QStringLiteral("111"),
                               QStringLiteral("222"),         QStringLiteral("333"),     QStringLiteral("K1"),
                               QStringLiteral("Yetkili K1"),  QStringLiteral("a@b.c"),   QStringLiteral("www.b.c")};
    // Covers columns 0 to 11; column 12, CariID, has no expected value and is read below.
    for (int i = 0; i < beklenen.size(); ++i)
        EXPECT_EQ(q.value(i).toString(), beklenen.at(i)) << i;
    // The card's own id has to be read back, since the source knew this account as Sn 3.
    const int k1 = q.value(12).toInt();

    // The rows of K1 in the source's order: 0/0 first, then 100/40 as two rows.
    q = db().query(QStringLiteral("Select Aciklama, Borc, Alacak, Tutar, IslemKodu, IslemTuru, HareketTurKodu, Silindi, "
                                  "OdemeKodu, OdemeSekli, Tarih From Kx_1_1_CariHareket Where CariID=? Order By "
                                  "CariHareketID"),
                   {k1});
    const struct {
        const char* ack;
        double borc, alacak, tutar;
        int islem;
        const char* tur;
    } satirlar[] = {{"birinci", 0, 0, 0, 0, "BORC"}, {"ikinci", 100, 0, 100, 0, "BORC"}, {"ikinci", 0, 40, 40, 1, "ALACAK"}};
    for (const auto& s : satirlar) {
        ASSERT_TRUE(q.next()) << s.ack;
        EXPECT_EQ(q.value(0).toString(), QString::fromUtf8(s.ack));
        EXPECT_DOUBLE_EQ(q.value(1).toDouble(), s.borc);
        EXPECT_DOUBLE_EQ(q.value(2).toDouble(), s.alacak);
        EXPECT_DOUBLE_EQ(q.value(3).toDouble(), s.tutar);
        EXPECT_EQ(q.value(4).toInt(), s.islem);
        EXPECT_EQ(q.value(5).toString(), QLatin1String(s.tur));
        EXPECT_EQ(q.value(6).toInt(), 0);
        EXPECT_FALSE(q.value(7).toBool());
        EXPECT_EQ(q.value(8).toInt(), 0);
        EXPECT_EQ(q.value(9).toString(), QStringLiteral("Açık Hesap"));
        EXPECT_EQ(q.value(10).toDateTime().date(), QDate(2021, 3, 14));
    }
    // A fourth row here would mean a movement split wrongly or one of K2's booked on K1.
    EXPECT_FALSE(q.next());

    // Balances are the source's debits minus its credits.
    q = db().query(QStringLiteral("Select K.ChKoduTXT, Sum(H.Borc-H.Alacak) From Kx_1_1_ChKart K, Kx_1_1_CariHareket H "
                                  "Where H.CariID=K.CariID Group By K.ChKoduTXT Order By K.ChKoduTXT"));
    ASSERT_TRUE(q.next());
    // K1: 0 + 100 - 40 = 60. The difference is judged by its sign at the cent, so a residue of the
    // doubles does not matter.
    EXPECT_EQ(KurusIsaret(q.value(1).toDouble() - 60), 0);
    ASSERT_TRUE(q.next());
    // K2: 250.5 - 50.25 = 200.25.
    EXPECT_EQ(KurusIsaret(q.value(1).toDouble() - 200.25), 0);
    // The join drops the account without movements, so two groups are all there is.
    EXPECT_FALSE(q.next());
}

TEST_P(KavrunAktarimTest, NothingIsWrittenWhenTheSourceOrTheDatabaseFails)
{
    auto k = kaynak();
    TKavrunAktarim a(baglam(), *k);
    // Missing or unnamed source.
    for (const QString& yol : {QString(), QStringLiteral("/yok/baska.mdb")}) {
        const TDegerSonuc<TKavrunVeri> v = a.Oku(yol, {});
        EXPECT_FALSE(v);
        EXPECT_EQ(v.mesaj, TKavrunAktarim::kKaynakYok);
    }
    // A movement table that breaks off.
    k->hataVer(kDosya, QStringLiteral("Hareket"), QStringLiteral("Hareket tablosu okunamadı."));
    // The accounts are still readable, but a read that lacks its movements must fail as a whole
    // and pass on the source's own message.
    const TDegerSonuc<TKavrunVeri> kesik = a.Oku(kDosya, {});
    EXPECT_FALSE(kesik);
    EXPECT_EQ(kesik.mesaj, QStringLiteral("Hareket tablosu okunamadı."));

    // The database refuses a row half way: nothing of the import stays.
    auto k2 = kaynak();
    // A fresh source, because the first one still carries the planted fault. This read has to
    // succeed, so that the failure can come only from the writing.
    TKavrunAktarim a2(baglam(), *k2);
    const TDegerSonuc<TKavrunVeri> v = a2.Oku(kDosya, {});
    ASSERT_TRUE(v);
    ASSERT_TRUE(reddet(true)) << db().lastError().toStdString();
    const TKavrunSonuc r = a2.Aktar(v.deger);
    ASSERT_TRUE(reddet(false));
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.mesaj.endsWith(QStringLiteral("Hiçbir kayıt aktarılmadı."))) << r.mesaj.toStdString();
    // Log lines gathered before the refusal must go too, or they would report accounts that were
    // rolled back.
    EXPECT_TRUE(r.bilgi.isEmpty());
    EXPECT_EQ(kartlar(), 0);
    EXPECT_EQ(satirlar(), 0);
}

TEST_P(KavrunAktarimTest, FilesThatAreNoJetDatabaseAreToldInTurkish)
{
    TMdbAraclari mdb;
    TKavrunAktarim a(baglam(), mdb);
    const struct {
        const char* ad;
        // The last content needs its explicit length of 24 (4 + 15 + 5 bytes): it starts with a
        // zero byte, so without the length it would be an empty array, the same case as bos.mdb.
        QByteArray icerik;
    } dosyalar[] = {
        {"bos.mdb", QByteArray()},
        {"metin.mdb", QByteArray("bu bir Access dosyası değil\n")},
        // The first page of a Jet 4 file, cut short.
        {"kesik.mdb", QByteArray("\x00\x01\x00\x00Standard Jet DB\x00\x01\x00\x00\x00", 24)},
    };
    for (const auto& d : dosyalar) {
        const QString yol = tempPath(QString::fromLatin1(d.ad));
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(d.icerik);
        // Closed before the read, so that the bytes are on disk when the file is opened again.
        f.close();
        const TDegerSonuc<TKavrunVeri> v = a.Oku(yol, QStringLiteral("1234"));
        EXPECT_FALSE(v) << d.ad;
        EXPECT_FALSE(v.mesaj.isEmpty()) << d.ad;
        // The file exists, so the answer has to differ from the one for a missing source.
        EXPECT_NE(v.mesaj, TKavrunAktarim::kKaynakYok) << d.ad;
        // Turkish, and the password never shows.
        EXPECT_TRUE(v.mesaj.contains(QStringLiteral("okunamadı")) || v.mesaj.contains(QStringLiteral("bulunamadı")))
            << v.mesaj.toStdString();
        // Meaningful only because this same password was handed to Oku above.
        EXPECT_FALSE(v.mesaj.contains(QStringLiteral("1234"))) << v.mesaj.toStdString();
    }
    EXPECT_EQ(kartlar(), 0);
}

TEST_P(KavrunAktarimTest, WindowAsksBeforeASecondImportAndNoChangesNothing)
{
    auto& dlg = vn::test::dialogs();
    TFAktarKavrunNuvesta* f = FormGetir(FAktarKavrunNuvesta);
    f->KaynakDegistir(kaynak());
    // Stands in for the file chooser, so the click below fills the path without a dialog.
    f->dosyaSec = [] { return kDosya; };
    f->BTNKaynakDBSecClick();
    EXPECT_EQ(f->EdtKaynakDB->text(), kDosya);

    f->BTNAktarmayiBaslatClick();
    EXPECT_TRUE(dlg.shown(QStringLiteral("Kayıtlar Aktarıldı.")));
    EXPECT_EQ(kartlar(), 3);
    EXPECT_EQ(satirlar(), 5);
    EXPECT_TRUE(f->MMBilgi->toPlainText().startsWith(QStringLiteral("Aktarım Bilgisi\nO'NEİL GIDA = Cari Hesap Aktarıldı! ")));
    // The button has to be usable again after a run, as the second import below starts from it.
    EXPECT_TRUE(f->BTNAktarmayiBaslat->isEnabled());
    if (isLocal()) {
        f->show();
        vn::test::processEvents(50);
        EXPECT_TRUE(f->grab().save(vn::test::screenshotPath(QStringLiteral("kavrun-aktarma.png"))));
        f->hide();
    }

    // The answer is set before the click, since the question comes up during it. The 3 in the text
    // shows that the account without a code is recognised as present too.
    dlg.answerNo(QStringLiteral("3 tanesi bu şirkette zaten var"));
    f->BTNAktarmayiBaslatClick();
    EXPECT_EQ(kartlar(), 3);
    // Had the import gone on despite the No, its movements would have been added to these five
    // rows.
    EXPECT_EQ(satirlar(), 5);

    // A missing file is told before anything else.
    f->EdtKaynakDB->clear();
    // The accounts are still present, so a question about them would come up here if the path were
    // not checked first.
    f->BTNAktarmayiBaslatClick();
    EXPECT_TRUE(dlg.shown(TKavrunAktarim::kKaynakYok));
    EXPECT_EQ(kartlar(), 3);
}

}  // namespace

// Supplies the engines to the TEST_P cases; without it they would have no parameter to run with.
// The plain TEST on the row rule needs no database and does not depend on it.
VN_DB_TEST_SUITE(KavrunAktarimTest);
