// The transfer between warehouses without its window, on both engines, on a
// context with the program's session removed: the run as a table of cases
// (remainder, quantities, answers, the warehouses), the two rows it writes
// with their link, a run stopped part-way and started again, the staging
// lines of two openings, the barcode, a failure between the out and the in
// row, two workstations taking the last units, the quantities panel.
#include "DepoFixture.h"

#include "core/FonkStok.h"
#include "platform/db/Connection.h"
#include "stock/DepoTransferKurali.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <atomic>

namespace {

using depo_test::kDP;

// Adds short helpers over the fixture's database and cards: one puts lines in the staging table,
// one runs them as a transfer, one reads back whether a line is used up. The tests then compare
// the movement rows and the remainders with numbers worked out by hand.
class DepoTransferKuraliTest : public depo_test::DepoFixture<StokKuralTest> {
protected:
    // A context is built afresh on each call for the fixture's user, so a test can copy one and
    // swap its connection without touching the others.
    TBaglam b() { return baglam(kullanici); }

    // A staging line of the opening for the card, with its quantity.
    int satirEkle(const QString& oturum, int stok, double miktar, double fiyat = 0, int kaynak = 0, int hedef = 0)
    {
        // Name and unit are read from the card's own row, so the staging line carries what the
        // database holds and a test passes only the card's id.
        TDepoTransferKarti k;
        k.StokID = stok;
        k.StokAdi = db().scalar(QStringLiteral("Select StokAdi From %1StokKart Where StokID=?").arg(kDP), {stok}).toString();
        k.StokBirim = db().scalar(QStringLiteral("Select StokBirim From %1StokKart Where StokID=?").arg(kDP), {stok}).toString();
        k.BFiyat = fiyat;
        // A warehouse id of 0 means the default: out of merkez, into sube. These ids belong to the
        // staging line only; the run takes its own pair from calistir.
        const TDegerSonuc<int> id = DepoTransferKartEkle(b(), oturum, {kaynak ? kaynak : merkez, hedef ? hedef : sube, QStringLiteral("01")}, k);
        EXPECT_TRUE(id.tamam()) << id.mesaj.toStdString();
        // The card passed above carries no quantity, so it is set directly on the row. This also
        // lets a test stage quantities the rules refuse, such as 0.5 or more than the remainder.
        EXPECT_TRUE(db().exec(QStringLiteral("Update %1DepoTransferList Set Miktar=? Where TransferID=?").arg(kDP),
                              {miktar, id.deger}));
        return id.deger;
    }
    // The run of the opening's lines, answering from the list (yes when it runs out).
    TDegerSonuc<int> calistir(const QString& oturum, int kaynak, int hedef, QList<bool> cevaplar = {},
                              QStringList* sorular = nullptr)
    {
        // The lines are read from the table at the moment of the call, so lines an earlier run has
        // used up are not handed over again. A test that needs stale lines has to fill a
        // TDepoTransferi itself.
        TDepoTransferi t;
        t.satirlar = DepoTransferSatirlari(b(), oturum).deger;
        t.kaynakDepoID = kaynak;
        t.hedefDepoID = hedef;
        t.tarih = QDate(2024, 3, 15);
        t.fisNo = QStringLiteral("TR-7");
        t.oturum = oturum;
        // The answers are captured by reference and consumed from the front, one per question. The
        // list is this method's own by-value parameter and outlives the run, so the reference
        // stays valid while questions are asked.
        t.sor = [&cevaplar, sorular](const QString& soru) {
            if (sorular)
                *sorular << soru;
            return cevaplar.isEmpty() ? true : cevaplar.takeFirst();
        };
        return t.Calistir(b());
    }
    // Pasif is the mark of a staging line that has been moved: it is set together with the line's
    // two movement rows and stays false for a line that was refused, failed or never reached.
    bool pasif(int transferID)
    {
        return db().scalar(QStringLiteral("Select Pasif From %1DepoTransferList Where TransferID=?").arg(kDP), {transferID}).toBool();
    }
};

// ---------------------------------------------------------------- the run

TEST_P(DepoTransferKuraliTest, RunAsATableOfCases)
{
    // Picks the pair of warehouses for a case: two different ones, the same one twice, or a
    // deleted one as target or as source.
    enum Depolar { Farkli, Ayni, SilinmisHedef, SilinmisKaynak };
    struct Durum {
        const char* ad;
        double stok;                 // VİDA in MERKEZ before
        QList<double> miktarlar;     // VİDA lines
        QList<bool> cevaplar;
        Depolar depolar;
        TSonuc::Tur tur;
        QString mesaj;
        // Lines actually moved, which is also the run's returned value. It can be above zero in a
        // refused run, because lines moved before the refusal stay moved.
        int yazilan;
        // Questions the run is expected to ask. A line that fails a check is refused before its
        // question, so this can be lower than the number of lines.
        int soru;
        double kaynakSonra, hedefSonra;
    };
    // In the first case 5 are in stock and two lines ask for 3 each: the first is confirmed and
    // moved, leaving 2, and the second is refused without a question because 3 is more than 2. The
    // lower limit is one unit and not whole units: 0.5 is refused while 1.5 passes and leaves 3.5.
    const QList<Durum> durumlar = {
        {"two lines exceeding the remainder together", 5, {3, 3}, {}, Farkli, TSonuc::Red, kDepoTransferFazla, 1, 1, 2, 3},
        {"exactly the remainder", 5, {5}, {}, Farkli, TSonuc::Bilgi, kDepoTransferBasarili, 1, 1, 0, 5},
        {"a fraction above the remainder", 5, {5.25}, {}, Farkli, TSonuc::Red, kDepoTransferFazla, 0, 0, 5, 0},
        {"half a unit", 5, {0.5}, {}, Farkli, TSonuc::Red, kDepoTransferBirdenAz, 0, 0, 5, 0},
        {"one and a half", 5, {1.5}, {}, Farkli, TSonuc::Bilgi, kDepoTransferBasarili, 1, 1, 3.5, 1.5},
        {"no skips that line only", 10, {2, 3}, {false, true}, Farkli, TSonuc::Bilgi, kDepoTransferBasarili, 1, 2, 7, 3},
        {"every line declined", 10, {2, 3}, {false, false}, Farkli, TSonuc::Bilgi, kDepoTransferYok, 0, 2, 10, 0},
        {"the same warehouse", 10, {2}, {}, Ayni, TSonuc::Red, kDepoTransferAyniDepo, 0, 0, 10, 0},
        {"a deleted target", 10, {2}, {}, SilinmisHedef, TSonuc::Red, kDepoTransferDepoYok, 0, 0, 10, 0},
        {"a deleted source", 10, {2}, {}, SilinmisKaynak, TSonuc::Red, kDepoTransferDepoYok, 0, 0, 10, 0},
        {"no line", 10, {}, {}, Farkli, TSonuc::Red, kDepoTransferStokYok, 0, 0, 10, 0},
    };
    // Every case starts with no movements at all, so the remainders and the row count below belong
    // to that case alone. Staging lines of earlier cases may stay, since each case works under a
    // new opening.
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        ASSERT_TRUE(db().exec(QStringLiteral("Delete From %1CariHareket").arg(kDP)));
        // The last argument is the total amount, so quantity times 4 gives a unit price of 4, the
        // same price the staging lines carry.
        alis(vida, merkez, d.stok, d.stok * 4);
        const QString oturum = YeniTransferOturumu();
        for (double m : d.miktarlar)
            satirEkle(oturum, vida, m, 4);
        // eski is the deleted warehouse; it takes the place of the source or of the target,
        // depending on the case.
        const int kaynak = d.depolar == SilinmisKaynak ? eski : merkez;
        const int hedef = d.depolar == Ayni ? merkez : d.depolar == SilinmisHedef ? eski : sube;
        QStringList sorular;
        const TDegerSonuc<int> s = calistir(oturum, kaynak, hedef, d.cevaplar, &sorular);
        EXPECT_EQ(s.tur, d.tur);
        EXPECT_EQ(s.mesaj, d.mesaj);
        // The count is checked for refused runs too, because the caller relies on it to know how
        // much was moved before the stop.
        EXPECT_EQ(s.deger, d.yazilan);
        EXPECT_EQ(sorular.size(), d.soru);
        EXPECT_DOUBLE_EQ(kalan(vida, merkez), d.kaynakSonra);
        EXPECT_DOUBLE_EQ(kalan(vida, sube), d.hedefSonra);
        // Each moved line leaves one out row and one in row, hence twice the count. An odd number
        // here would mean half a transfer.
        EXPECT_EQ(transferSatiri(), 2 * d.yazilan);
    }
}

TEST_P(DepoTransferKuraliTest, TheQuestionNamesBothWarehousesTheQuantityAndTheStock)
{
    // The single answer is no: the text is complete when the question is asked, so nothing has to
    // be moved to check it.
    alis(vida, merkez, 10);
    const QString oturum = YeniTransferOturumu();
    satirEkle(oturum, vida, 2.5);
    QStringList sorular;
    (void)calistir(oturum, merkez, sube, {false}, &sorular);
    ASSERT_EQ(sorular.size(), 1);
    // The quantity goes through the same formatting function the message is expected to use, so
    // the test does not fix a number format of its own. The blank after the question mark is part
    // of the compared text.
    EXPECT_EQ(sorular[0], QStringLiteral("MERKEZ DEPO adlı depodan ŞUBE DEPOSU adlı depoya\n") + StokMiktarMetni(2.5) +
                              QStringLiteral(" miktarında VİDA M6 Stok aktarılacaktır.\nAktarma İŞLEMİ GERÇEKLEŞTİRİLSİN Mİ? "));
}

TEST_P(DepoTransferKuraliTest, TheRowsAsTheTransferWritesThemLinkedBothWays)
{
    alis(vida, merkez, 10, 40);
    const QString oturum = YeniTransferOturumu();
    const int satirID = satirEkle(oturum, vida, 2, 12.5);
    const TDegerSonuc<int> s = calistir(oturum, merkez, sube);
    ASSERT_EQ(s.deger, 1) << s.mesaj.toStdString();
    EXPECT_TRUE(pasif(satirID));
    // The out row has IslemKodu 0 and the in row 1, so this order puts the out row first whichever
    // of them got the lower id.
    QSqlQuery q = db().query(QStringLiteral("Select * From %1CariHareket Where HareketTurAdi='TRANSFER' Order By IslemKodu").arg(kDP));
    QList<QSqlRecord> r;
    // The records are copied out of the query so that both rows can be compared with each other
    // after the cursor has moved on.
    while (q.next())
        r << q.record();
    ASSERT_EQ(r.size(), 2);
    const QSqlRecord& cikis = r[0];
    const QSqlRecord& giris = r[1];
    // Columns both rows share.
    for (const QSqlRecord& x : r) {
        EXPECT_EQ(x.value(QStringLiteral("HareketTurKodu")).toInt(), 1);
        EXPECT_EQ(x.value(QStringLiteral("EvrakNo")).toString(), QStringLiteral("TR-7"));
        EXPECT_EQ(x.value(QStringLiteral("Tarih")).toDateTime().date(), QDate(2024, 3, 15));
        EXPECT_EQ(x.value(QStringLiteral("StokID")).toInt(), vida);
        EXPECT_EQ(x.value(QStringLiteral("StokAdi")).toString(), QStringLiteral("VİDA M6"));
        EXPECT_EQ(x.value(QStringLiteral("StokBirim")).toString(), QStringLiteral("ADET"));
        EXPECT_DOUBLE_EQ(x.value(QStringLiteral("Miktar")).toDouble(), 2);
        EXPECT_DOUBLE_EQ(x.value(QStringLiteral("BFiyat")).toDouble(), 12.5);
        // Quantity times unit price: 2 x 12.5 = 25. The same 25 returns below as debit on the out
        // row and as credit on the in row.
        EXPECT_DOUBLE_EQ(x.value(QStringLiteral("Tutar")).toDouble(), 25);
        EXPECT_DOUBLE_EQ(x.value(QStringLiteral("NetTutar")).toDouble(), 25);
        // A transfer belongs to no customer and no cash or bank account, so these ids are 0 on
        // both rows.
        EXPECT_EQ(x.value(QStringLiteral("CariID")).toInt(), 0);
        EXPECT_EQ(x.value(QStringLiteral("OdemeKodu")).toInt(), 0);
        EXPECT_EQ(x.value(QStringLiteral("OdemeSekli")).toString(), QStringLiteral("AÇIK HESAP"));
        EXPECT_EQ(x.value(QStringLiteral("KasaBankaID")).toInt(), 0);
        EXPECT_TRUE(x.value(QStringLiteral("KdvDahil")).toBool());
        EXPECT_DOUBLE_EQ(x.value(QStringLiteral("KDVOran")).toDouble(), 0);
        EXPECT_DOUBLE_EQ(x.value(QStringLiteral("IskOran1")).toDouble(), 0);
        EXPECT_FALSE(x.value(QStringLiteral("Silindi")).toBool());
        // Not written: the card's code and barcode, the warehouse's name.
        EXPECT_TRUE(x.value(QStringLiteral("StokKoduTXT")).toString().isEmpty());
        EXPECT_TRUE(x.value(QStringLiteral("Barkod")).toString().isEmpty());
    }
    // The out row stands in the source warehouse and names the target in its description; the in
    // row does the reverse. Each fills only its own side of the quantity columns, which is what
    // lowers one remainder and raises the other by the same 2.
    EXPECT_EQ(cikis.value(QStringLiteral("DepoID")).toInt(), merkez);
    EXPECT_EQ(cikis.value(QStringLiteral("IslemKodu")).toInt(), 0);
    EXPECT_EQ(cikis.value(QStringLiteral("IslemTuru")).toString(), QStringLiteral("MAL SATIŞ (B)"));
    EXPECT_DOUBLE_EQ(cikis.value(QStringLiteral("Borc")).toDouble(), 25);
    EXPECT_DOUBLE_EQ(cikis.value(QStringLiteral("Alacak")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(cikis.value(QStringLiteral("CikanStokMik")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(cikis.value(QStringLiteral("GirenStokMik")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(cikis.value(QStringLiteral("CikanStokTutar")).toDouble(), 25);
    EXPECT_EQ(cikis.value(QStringLiteral("Aciklama")).toString(), QStringLiteral("ŞUBE DEPOSU İsimli Depoya Gönderildi"));
    EXPECT_EQ(giris.value(QStringLiteral("DepoID")).toInt(), sube);
    EXPECT_EQ(giris.value(QStringLiteral("IslemKodu")).toInt(), 1);
    EXPECT_EQ(giris.value(QStringLiteral("IslemTuru")).toString(), QStringLiteral("MAL ALIŞ (A)"));
    EXPECT_DOUBLE_EQ(giris.value(QStringLiteral("Borc")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(giris.value(QStringLiteral("Alacak")).toDouble(), 25);
    EXPECT_DOUBLE_EQ(giris.value(QStringLiteral("GirenStokMik")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(giris.value(QStringLiteral("CikanStokMik")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(giris.value(QStringLiteral("GirenStokTutar")).toDouble(), 25);
    EXPECT_EQ(giris.value(QStringLiteral("Aciklama")).toString(), QStringLiteral("MERKEZ DEPO İsimli Depodan Geldi. "));
    // Each half names the other.
    EXPECT_EQ(cikis.value(QStringLiteral("TransferKarsiHareketID")).toInt(), giris.value(QStringLiteral("CariHareketID")).toInt());
    // Both directions are checked because the two ids are stored separately: the first row written
    // cannot know the id of the second until that one exists.
    EXPECT_EQ(giris.value(QStringLiteral("TransferKarsiHareketID")).toInt(), cikis.value(QStringLiteral("CariHareketID")).toInt());
}

TEST_P(DepoTransferKuraliTest, AStoppedRunStartedAgainMovesNothingTwice)
{
    // With 4 VİDA in stock, the first line takes 3 and leaves 1, the second moves 2 SOMUN, and the
    // third asks for 5 and stops the run. The fourth could be moved but is never reached.
    alis(vida, merkez, 4);
    alis(somun, merkez, 10);
    const QString oturum = YeniTransferOturumu();
    const int ilk = satirEkle(oturum, vida, 3);
    const int ikinci = satirEkle(oturum, somun, 2);
    const int fazla = satirEkle(oturum, vida, 5);
    const int son = satirEkle(oturum, somun, 1);
    // A snapshot of all four lines from before the first run, as a screen that has not been
    // refreshed would still hold them. The name hides the deleted warehouse's id used in the table
    // of cases.
    const QList<TDepoTransferSatiri> eski = DepoTransferSatirlari(b(), oturum).deger;
    TDegerSonuc<int> s = calistir(oturum, merkez, sube);
    EXPECT_EQ(s.mesaj, kDepoTransferFazla);
    EXPECT_EQ(s.deger, 2);
    EXPECT_TRUE(pasif(ilk));
    EXPECT_TRUE(pasif(ikinci));
    EXPECT_FALSE(pasif(fazla));
    EXPECT_FALSE(pasif(son));
    // The lines still waiting: the moved ones are gone from the list.
    EXPECT_EQ(DepoTransferSatirlari(b(), oturum).deger.size(), 2);

    // Started again with the lines as they were read before: the moved
    // ones are neither asked for nor written; the refused one stops again.
    TDepoTransferi t;
    // Feeding the stale snapshot shows that the run checks each line's state in the database and
    // does not trust the list it is given.
    t.satirlar = eski;
    t.kaynakDepoID = merkez;
    t.hedefDepoID = sube;
    t.tarih = QDate(2024, 3, 15);
    t.oturum = oturum;
    int soru = 0;
    t.sor = [&soru](const QString&) {
        ++soru;
        return true;
    };
    s = t.Calistir(b());
    EXPECT_EQ(s.mesaj, kDepoTransferFazla);
    EXPECT_EQ(s.deger, 0);
    // The two moved lines are skipped silently and the third is refused before its question, so
    // nobody is asked anything.
    EXPECT_EQ(soru, 0);
    // Still the two pairs of the first run; the second run added no row.
    EXPECT_EQ(transferSatiri(), 4);

    // Corrected to what is left: the rest moves, once.
    ASSERT_TRUE(db().exec(QStringLiteral("Update %1DepoTransferList Set Miktar=1 Where TransferID=?").arg(kDP), {fazla}));
    s = calistir(oturum, merkez, sube);
    EXPECT_EQ(s.mesaj, kDepoTransferBasarili);
    // Now both remaining lines go through: 1 VİDA, which empties the source, and 1 SOMUN. Over all
    // runs 3 + 1 = 4 VİDA and 2 + 1 = 3 SOMUN have moved, four lines in eight rows.
    EXPECT_EQ(s.deger, 2);
    EXPECT_DOUBLE_EQ(kalan(vida, merkez), 0);
    EXPECT_DOUBLE_EQ(kalan(vida, sube), 4);
    EXPECT_DOUBLE_EQ(kalan(somun, merkez), 7);
    EXPECT_DOUBLE_EQ(kalan(somun, sube), 3);
    EXPECT_EQ(transferSatiri(), 8);
}

TEST_P(DepoTransferKuraliTest, AFailureBetweenTheOutAndTheInRowLeavesNeither)
{
    alis(vida, merkez, 10);
    alis(somun, merkez, 10);
    const QString oturum = YeniTransferOturumu();
    // A line that succeeds comes first on purpose, to show that each line is a unit of its own:
    // the later failure does not undo it.
    const int ilk = satirEkle(oturum, somun, 1);
    const int ikinci = satirEkle(oturum, vida, 2);
    // The in row of VİDA is refused.
    tetik("transfer_red", "INSERT", "CariHareket",
          QStringLiteral("NEW.IslemKodu=1 AND NEW.HareketTurAdi='TRANSFER' AND NEW.StokID=%1").arg(vida));
    // For VİDA the out row is accepted and the in row is then rejected by the trigger, so the out
    // row has to be rolled back with it; otherwise 2 units would leave the source and arrive
    // nowhere.
    const TDegerSonuc<int> s = calistir(oturum, merkez, sube);
    EXPECT_EQ(s.tur, TSonuc::Hata);
    EXPECT_FALSE(s.mesaj.isEmpty());
    // An error result still carries the number of lines moved before it, here the SOMUN line.
    EXPECT_EQ(s.deger, 1);
    EXPECT_TRUE(pasif(ilk));
    EXPECT_FALSE(pasif(ikinci));
    // These two rows are the SOMUN pair; the count by stock below confirms that none is for VİDA.
    EXPECT_EQ(transferSatiri(), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("Select Count(*) From %1CariHareket Where StokID=? and HareketTurAdi='TRANSFER'").arg(kDP),
                          {vida})
                  .toInt(),
              0);
    EXPECT_DOUBLE_EQ(kalan(vida, merkez), 10);
    EXPECT_DOUBLE_EQ(kalan(vida, sube), 0);
}

TEST_P(DepoTransferKuraliTest, TheLastUnitsAreTakenOnce)
{
    // Another workstation takes the units while the question is on screen:
    // the confirmed line is checked again and refused.
    alis(vida, merkez, 3);
    const QString biz = YeniTransferOturumu();
    const QString digeri = YeniTransferOturumu();
    satirEkle(biz, vida, 3);
    satirEkle(digeri, vida, 2);
    TDepoTransferi t;
    t.satirlar = DepoTransferSatirlari(b(), biz).deger;
    t.kaynakDepoID = merkez;
    t.hedefDepoID = sube;
    t.tarih = QDate::currentDate();
    t.oturum = biz;
    TDegerSonuc<int> oteki;
    // The other opening's complete run takes place inside our question, after our line passed its
    // first check with 3 in stock. It takes 2, so the check repeated after the answer finds 1 and
    // refuses our 3.
    t.sor = [&](const QString&) {
        oteki = calistir(digeri, merkez, sube);
        return true;
    };
    const TDegerSonuc<int> s = t.Calistir(b());
    EXPECT_EQ(oteki.deger, 1);
    EXPECT_EQ(s.mesaj, kDepoTransferFazla);
    // The user said yes and still nothing is moved: an answer does not reserve the units.
    EXPECT_EQ(s.deger, 0);
    EXPECT_DOUBLE_EQ(kalan(vida, merkez), 1);
    EXPECT_DOUBLE_EQ(kalan(vida, sube), 2);
}

TEST_P(DepoTransferKuraliTest, TwoWorkstationsAtOnceNeverTakeMoreThanThereIs)
{
    // Two connections of their own, each in its thread, transferring the
    // last 3 units at the same moment, a few rounds.
    const int turlar = 4;
    int toplam = 0;
    for (int tur = 0; tur < turlar; ++tur) {
        alis(vida, merkez, 3);
        const QString oturumlar[2] = {YeniTransferOturumu(), YeniTransferOturumu()};
        for (const QString& o : oturumlar)
            satirEkle(o, vida, 3);
        // Counts the threads that have reached their question; it is a new counter each round and
        // has to be atomic because both threads change it.
        std::atomic<int> hazir{0};
        int yazilan[2] = {0, 0};
        QString hatalar[2];
        // The body of one workstation. Each thread writes only to its own index of yazilan and
        // hatalar, and the main thread reads them after both waits, so these arrays need no lock.
        auto is = [&](int i) {
            QString hata;
            vn::db::ConnectionParams p = params();
            // The connection is opened inside the thread because a Qt SQL connection may be used
            // only from the thread that created it. It also gives each side its own transaction,
            // without which there would be no race to test.
            auto c = vn::db::Connection::open(p, &hata);
            if (!c) {
                hatalar[i] = hata;
                return;
            }
            TBaglam bb = b();
            // The context is a copy of the fixture's with only the connection exchanged. It
            // borrows the pointer, so c has to stay alive until the run is over.
            bb.baglanti = c.get();
            TDepoTransferi t;
            t.satirlar = DepoTransferSatirlari(bb, oturumlar[i]).deger;
            t.kaynakDepoID = merkez;
            t.hedefDepoID = sube;
            t.tarih = QDate::currentDate();
            t.oturum = oturumlar[i];
            t.sor = [&](const QString&) {
                // Both confirm at the same moment.
                ++hazir;
                // Neither thread can write before both have asked, so both pass the first check
                // with all 3 units still there. What decides the winner is the check made after
                // the answer. The barrier works because each opening has exactly one line and so
                // one question.
                while (hazir.load() < 2)
                    QThread::yieldCurrentThread();
                return true;
            };
            const TDegerSonuc<int> s = t.Calistir(bb);
            yazilan[i] = s.deger;
            // Losing the race is an expected outcome and shows as the refusal for too large a
            // quantity. Any other unsuccessful result, such as a database error while waiting for
            // the other side, is kept as a failure.
            if (s.tur != TSonuc::Bilgi && s.mesaj != kDepoTransferFazla)
                hatalar[i] = s.mesaj;
        };
        QThread* a = QThread::create(is, 0);
        QThread* bt = QThread::create(is, 1);
        a->start();
        bt->start();
        ASSERT_TRUE(a->wait(60000));
        ASSERT_TRUE(bt->wait(60000));
        delete a;
        delete bt;
        EXPECT_TRUE(hatalar[0].isEmpty()) << hatalar[0].toStdString();
        EXPECT_TRUE(hatalar[1].isEmpty()) << hatalar[1].toStdString();
        // Exactly one side wins: a sum of 2 would mean the same units were moved twice, and 0 that
        // both sides gave up although the stock was there.
        EXPECT_EQ(yazilan[0] + yazilan[1], 1) << "round " << tur;
        toplam += yazilan[0] + yazilan[1];
        EXPECT_DOUBLE_EQ(kalan(vida, merkez), 0) << "round " << tur;
    }
    // Each win brought 3 units into the target, so after four rounds with one winner each this is
    // 12.
    EXPECT_DOUBLE_EQ(kalan(vida, sube), 3.0 * toplam);
}

// ---------------------------------------------------------------- the staging lines

TEST_P(DepoTransferKuraliTest, TwoOpeningsKeepTheirOwnLines)
{
    const QString a = YeniTransferOturumu(), bb = YeniTransferOturumu();
    ASSERT_NE(a, bb);
    const TDepoTransferBaslik baslik{merkez, sube, QStringLiteral("01")};
    // The same barcode is scanned in both openings. Each must get a line of its own, which the
    // differing ids below confirm.
    const TDegerSonuc<TBarkodEklendi> aVida = DepoTransferBarkod(b(), a, QStringLiteral("8690001000016"), baslik);
    const TDegerSonuc<TBarkodEklendi> bVida = DepoTransferBarkod(b(), bb, QStringLiteral("8690001000016"), baslik);
    const TDegerSonuc<TBarkodEklendi> bSomun = DepoTransferBarkod(b(), bb, QStringLiteral("8690001000023"), baslik);
    EXPECT_EQ(aVida.deger.sonuc, TBarkodSonucu::Eklendi);
    EXPECT_EQ(bVida.deger.sonuc, TBarkodSonucu::Eklendi);
    EXPECT_NE(aVida.deger.TransferID, bVida.deger.TransferID);
    // A scan counts on the opening's own line only.
    EXPECT_EQ(DepoTransferBarkod(b(), a, QStringLiteral("8690001000016"), baslik).deger.sonuc, TBarkodSonucu::Artirildi);
    // Another opening's line is neither deleted nor emptied.
    EXPECT_TRUE(DepoTransferSatirSil(b(), a, bSomun.deger.TransferID).tamam());
    // Reads the quantities in the order of the list, so one comparison covers the number of lines
    // as well as their values.
    const auto miktarlar = [&](const QString& o) {
        QList<double> l;
        for (const TDepoTransferSatiri& s : DepoTransferSatirlari(b(), o).deger)
            l << s.Miktar;
        return l;
    };
    // The first scan began the line with 1 and the second raised it to 2. The delete call above,
    // made with the other opening's line id, reported success but removed nothing on either side.
    EXPECT_EQ(miktarlar(a), (QList<double>{2}));
    EXPECT_EQ(miktarlar(bb), (QList<double>{1, 1}));
    EXPECT_TRUE(DepoTransferBosalt(b(), a).tamam());
    EXPECT_TRUE(miktarlar(a).isEmpty());
    EXPECT_EQ(miktarlar(bb), (QList<double>{1, 1}));
    // The same line id as before, now with the opening that owns it, does delete the line.
    EXPECT_TRUE(DepoTransferSatirSil(b(), bb, bSomun.deger.TransferID).tamam());
    EXPECT_EQ(miktarlar(bb), (QList<double>{1}));
}

TEST_P(DepoTransferKuraliTest, BarcodeAddsOneToALineItBeginsOrANewLineOrNothing)
{
    // VİDA's average purchase price with VAT: (20 + 60) / (2 + 3) = 16.
    alis(vida, merkez, 2, 20);
    alis(vida, sube, 3, 60);
    // A barcode with letters, on a card that is never purchased; it serves both the search without
    // regard to case and the price of 0.
    const int harfli = kart(QStringLiteral("KABLO"), QStringLiteral("M"), QStringLiteral("KB-1"), QStringLiteral("ABC-123"));
    const int silinen = kart(QStringLiteral("ESKİ KART"), QStringLiteral("ADET"), QStringLiteral("EK-1"), QStringLiteral("999"));
    ASSERT_TRUE(db().exec(QStringLiteral("Update %1StokKart Set Silindi=1 Where StokID=?").arg(kDP), {silinen}));
    const QString o = YeniTransferOturumu();
    const TDepoTransferBaslik baslik{merkez, sube, QStringLiteral("FİŞ-9")};
    // The cases depend on their order: all scan into one opening, and satirSayisi is the number of
    // lines after that scan. The shortened barcodes find a line only because an earlier case has
    // put it there.
    struct Durum {
        const char* ad;
        const char* barkod;
        TBarkodSonucu sonuc;
        int satirSayisi;
    } durumlar[] = {
        {"a card's barcode", "8690001000016", TBarkodSonucu::Eklendi, 1},
        {"the beginning of a line's barcode", "869000100", TBarkodSonucu::Artirildi, 1},
        {"a barcode with letters", "ABC-123", TBarkodSonucu::Eklendi, 2},
        {"the beginning in another case", "abc", TBarkodSonucu::Artirildi, 2},
        {"no card", "1234567", TBarkodSonucu::Bulunamadi, 2},
        {"a deleted card", "999", TBarkodSonucu::Bulunamadi, 2},
        {"a wildcard is a character", "%", TBarkodSonucu::Bulunamadi, 2},
    };
    // A scan that finds no card still counts as a completed call, so tamam() is required in every
    // case and the outcome is read from sonuc. If the percent sign worked as a pattern it would
    // match an existing line and raise it.
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const TDegerSonuc<TBarkodEklendi> s = DepoTransferBarkod(b(), o, QString::fromUtf8(d.barkod), baslik);
        ASSERT_TRUE(s.tamam()) << s.mesaj.toStdString();
        EXPECT_EQ(s.deger.sonuc, d.sonuc);
        EXPECT_EQ(DepoTransferSatirlari(b(), o).deger.size(), d.satirSayisi);
    }
    QSqlQuery q = db().query(QStringLiteral("Select StokID, Miktar, BFiyat, KaynakDepoID, HedefDepoID, TransferFisNo, StokKoduTXT, "
                                            "Barkod, StokBirim From %1DepoTransferList Where OturumKodu=? Order By TransferID")
                                 .arg(kDP),
                             {o});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), vida);
    // One from the full barcode and one from its beginning, which raised this line instead of
    // starting another.
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 2);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 16);
    EXPECT_EQ(q.value(3).toInt(), merkez);
    EXPECT_EQ(q.value(4).toInt(), sube);
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("FİŞ-9"));
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("VD-6"));
    // The line keeps the card's full barcode, whatever part of it was scanned later.
    EXPECT_EQ(q.value(7).toString(), QStringLiteral("8690001000016"));
    EXPECT_EQ(q.value(8).toString(), QStringLiteral("ADET"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), harfli);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 0);  // no purchase yet
}

// ---------------------------------------------------------------- quantities and the right

TEST_P(DepoTransferKuraliTest, QuantitiesOfAStockInAWarehouse)
{
    alis(vida, merkez, 10);
    // The third argument is the direction, 0 for out and 1 for in, the fourth the quantity and the
    // last the kind of movement.
    satir(vida, merkez, 0, 3, 0, 3);                 // a sale's line
    satir(vida, merkez, 1, 4, 0, 9);                 // produced
    satir(vida, merkez, 1, 7, 0, 50);                // another kind below 100
    satir(vida, merkez, 1, 100, 0, 201);             // an order line: not stock
    satir(vida, merkez, 1, 100, 0, 1, {{QStringLiteral("Silindi"), true}});
    // The rows that must not count carry 100 each, so one that slipped in would stand out at once
    // against the expected totals.
    alis(vida, sube, 100);
    alis(somun, merkez, 100);
    const TDegerSonuc<TDepoMiktar> m = DepoStokMiktari(b(), merkez, vida);
    ASSERT_TRUE(m.tamam()) << m.mesaj.toStdString();
    // 10 purchased + 4 produced + 7 of the other kind = 21 in; with 3 out, 18 remain. The order
    // line and the deleted row are left out, as are the other warehouse and the other card.
    EXPECT_DOUBLE_EQ(m.deger.TopGiren, 21);
    EXPECT_DOUBLE_EQ(m.deger.TopCikan, 3);
    EXPECT_DOUBLE_EQ(m.deger.TopKalan, 18);
    const TDegerSonuc<TDepoMiktar> bos = DepoStokMiktari(b(), sube, somun);
    EXPECT_DOUBLE_EQ(bos.deger.TopKalan, 0);
    // With no card chosen (id 0) the quantities are zero.
    EXPECT_DOUBLE_EQ(DepoStokMiktari(b(), merkez, 0).deger.TopGiren, 0);
}

TEST_P(DepoTransferKuraliTest, AReadOnlyRightRefusesTheWindow)
{
    // The same user is let in first, so the refusal below can only come from the right changed in
    // between. It takes effect on the next call because the right is looked up each time.
    EXPECT_TRUE(DepoTransferYetkisi(b()).tamam());
    yetkiSaltOkunur("ScrYetkiDepoTransfer");
    const TSonuc s = DepoTransferYetkisi(b());
    EXPECT_EQ(s.tur, TSonuc::Red);
    EXPECT_EQ(s.mesaj, QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
}

VN_DB_TEST_SUITE(DepoTransferKuraliTest);

}  // namespace
