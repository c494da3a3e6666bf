// The movement window's rules on both engines: typed rows through the
// posting rules, the movement list's filters, the statement totals around
// a date range with notes and cheques, and the two running balances.
#include "CariKartSecFixture.h"

#include "accounts/CariHareketKurali.h"
#include "core/FonkDB.h"
#include "platform/db/Dataset.h"

#include <QSqlQuery>
#include <QSqlRecord>

using vn::db::Dataset;

namespace {

// Keeps one live account, cari, on which satir() writes movements straight into the table, past
// the entry rules. liste() opens them as the movement window's dataset, while kayit() reads a
// stored row by its id.
class CariHareketKuraliTest : public CariKartSecTest {
protected:
    void SetUp() override
    {
        CariKartSecTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        cari = kart(QStringLiteral("ÇAĞLAR İNŞAAT"));
    }
    // A movement with its columns.
    int satir(QVariantMap alanlar)
    {
        // A row goes to the common account unless the test names another, as the rows for foreign
        // or missing cards do.
        if (!alanlar.contains(QStringLiteral("CariID")))
            alanlar.insert(QStringLiteral("CariID"), cari);
        return ekle(QStringLiteral("Kx_1_1_CariHareket"), alanlar);
    }
    // Builds the moment as text with zero padding, so that both engines get the same form:
    // tarih(2026, 3, 31, 15) gives 2026-03-31 15:00:00. Without an hour it is midnight, the first
    // moment of the day.
    static QVariant tarih(int y, int m, int d, int h = 0) { return QStringLiteral("%1-%2-%3 %4:00:00").arg(y).arg(m, 2, 10, QChar('0')).arg(d, 2, 10, QChar('0')).arg(h, 2, 10, QChar('0')); }
    // The movement list opened on the account.
    std::unique_ptr<Dataset> liste(const TCariHareketListeSecenekleri& s)
    {
        auto ds = std::make_unique<Dataset>(&db());
        // The fields must be added before the query is set, because AdoAlanListesi builds the
        // select list from them. A column missing here cannot be read or posted through this
        // dataset by its field.
        for (const char* ad : {"CariHareketID", "CariID", "Tarih", "Aciklama", "Borc", "Alacak", "IslemKodu",
                               "IslemTuru", "OdemeKodu", "OdemeSekli", "EvrakNo", "HareketTurKodu", "HareketTurAdi",
                               "Tutar", "Silindi", "KasaBankaID", "Bakiye", "BakiyeBorc", "BakiyeAlacak"})
            ds->addDataField(QLatin1String(ad));
        // Declared with its type, unlike the stored columns above.
        ds->addDataField(QStringLiteral("HSB_OdenenTutar"), vn::db::DataType::Float);
        ds->setQuery(CariHareketListeSQL(s, AdoAlanListesi(*ds), baglam().tur, baglam().onEk));
        ds->setBaseTable(QStringLiteral("Kx_1_1_CariHareket"));
        EXPECT_TRUE(FonkDB->fnkAdoAktif(*ds)) << ds->lastError().toStdString();
        return ds;
    }
    TCariHareketListeSecenekleri secenek() const
    {
        TCariHareketListeSecenekleri s;
        s.CariID = cari;
        return s;
    }
    // The dataset is a temporary that lives until the end of this statement; the texts are copied
    // out before it closes.
    QStringList aciklamalar(const TCariHareketListeSecenekleri& s) { return sutun(*liste(s), QStringLiteral("Aciklama")); }
    QVariantMap kayit(int id)
    {
        QSqlQuery q = db().query(QStringLiteral("SELECT * FROM Kx_1_1_CariHareket WHERE CariHareketID=?"), {id});
        QVariantMap m;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                m.insert(q.record().fieldName(i), q.value(i));
        return m;
    }
    int hareketSayisi()
    {
        QSqlQuery q = db().query(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket"));
        // A failed count gives -1, so it cannot pass for an empty table.
        return q.next() ? q.value(0).toInt() : -1;
    }
    int cari = 0;
};

TEST_P(CariHareketKuraliTest, TypedRowsFollowThePostingRules)
{
    struct Durum {
        const char* ad;
        double borc, alacak;
        int odemeKodu;
        const char* evrakNo;
        bool kaydedilir;
        // tutar is expected on its own because it does not simply repeat the typed amount: -25 is
        // stored in Borc as typed, but Tutar becomes 0.
        double beklenenBorc, beklenenAlacak, tutar;
        int islemKodu;
        const char* islemTuru;
        const char* odemeSekli;
    };
    // The side follows the filled amount: 40 in Alacak gives IslemKodu 1 and ALACAK, while a row
    // with two zeros falls to code 0 and BORC. Two filled amounts are refused. Payment code 3 is
    // accepted, but its text is the open account's.
    const Durum durumlar[] = {
        {"borç", 100, 0, 0, "", true, 100, 0, 100, 0, "BORC", "AÇIK HESAP"},
        {"alacak", 0, 40, 1, "", true, 0, 40, 40, 1, "ALACAK", "PEŞİN KASA"},
        {"ikisi", 100, 50, 0, "", false, 100, 50, 0, 0, "", ""},
        {"sıfır", 0, 0, 2, "E-7", true, 0, 0, 0, 0, "BORC", "BANKA"},
        {"eksi", -25, 0, 0, "", true, -25, 0, 0, 0, "BORC", "AÇIK HESAP"},
        {"ciro kodu", 10, 0, 3, "", true, 10, 0, 10, 0, "BORC", "AÇIK HESAP"},
    };
    auto ds = liste(secenek());
    ds->onNewRecord = [this](Dataset& d) { CariHareketYeniSatir(d, cari); };
    // Lives outside the event so that the reason for a refusal can still be checked after post()
    // has returned.
    TSonuc sonuc;
    ds->beforePost = [&](Dataset& d) {
        sonuc = CariHareketKayitKurali(baglam(), d);
        // The exception is what stops the post: post() then returns false and the row stays in
        // edit with the typed values. Returning from the event normally would let the refused row
        // be stored.
        if (!sonuc)
            throw vn::db::Abort();
    };
    QStringList numaralar;
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const int once = hareketSayisi();
        ASSERT_TRUE(ds->append());
        EXPECT_EQ(ds->field(QStringLiteral("HareketTurAdi")).asString(), QStringLiteral("CARİ HESAP"));
        ds->field(QStringLiteral("Aciklama")).setValue(QString::fromUtf8(d.ad));
        ds->field(QStringLiteral("Borc")).setValue(d.borc);
        ds->field(QStringLiteral("Alacak")).setValue(d.alacak);
        ds->field(QStringLiteral("OdemeKodu")).setValue(d.odemeKodu);
        // An untyped document number is left as the new row has it, so that the rule has to supply
        // one.
        if (*d.evrakNo)
            ds->field(QStringLiteral("EvrakNo")).setValue(QString::fromUtf8(d.evrakNo));
        EXPECT_EQ(ds->post(), d.kaydedilir);
        if (!d.kaydedilir) {
            // Refused: nothing stored, the row still holds what was typed.
            EXPECT_EQ(sonuc.tur, TSonuc::Uyari);
            EXPECT_EQ(sonuc.baslik, QStringLiteral("DİKKAT"));
            EXPECT_EQ(sonuc.mesaj, CariHareketIkiTutarMesaji());
            EXPECT_TRUE(ds->isEditing());
            EXPECT_EQ(ds->field(QStringLiteral("Borc")).asFloat(), d.beklenenBorc);
            EXPECT_EQ(ds->field(QStringLiteral("Alacak")).asFloat(), d.beklenenAlacak);
            EXPECT_EQ(hareketSayisi(), once);
            // Ends the edit that the refusal left open, before the next append().
            ds->cancel();
            continue;
        }
        const QVariantMap k = kayit(ds->field(QStringLiteral("CariHareketID")).asInteger());
        EXPECT_EQ(k.value(QStringLiteral("Borc")).toDouble(), d.beklenenBorc);
        EXPECT_EQ(k.value(QStringLiteral("Alacak")).toDouble(), d.beklenenAlacak);
        EXPECT_EQ(k.value(QStringLiteral("Tutar")).toDouble(), d.tutar);
        EXPECT_EQ(k.value(QStringLiteral("IslemKodu")).toInt(), d.islemKodu);
        EXPECT_EQ(k.value(QStringLiteral("IslemTuru")).toString(), QString::fromUtf8(d.islemTuru));
        EXPECT_EQ(k.value(QStringLiteral("OdemeSekli")).toString(), QString::fromUtf8(d.odemeSekli));
        EXPECT_EQ(k.value(QStringLiteral("CariID")).toInt(), cari);
        EXPECT_EQ(k.value(QStringLiteral("HareketTurKodu")).toInt(), 0);
        const QString evrak = k.value(QStringLiteral("EvrakNo")).toString();
        if (*d.evrakNo)
            EXPECT_EQ(evrak, QString::fromUtf8(d.evrakNo));
        else {
            // The number must have been supplied by the rule and must differ from those of the
            // earlier rows.
            EXPECT_FALSE(evrak.isEmpty());
            EXPECT_FALSE(numaralar.contains(evrak)) << evrak.toStdString();
            numaralar << evrak;
        }
    }
}

TEST_P(CariHareketKuraliTest, ListFiltersKindPaymentDatesAndBoundDescription)
{
    // The invoice's header (kind 2) and its line (kind 3) share a date, so just the kind decides
    // which of the two is listed.
    satir({{"Aciklama", "fatura başlığı"}, {"HareketTurKodu", 2}, {"Tarih", tarih(2026, 3, 5)}});
    satir({{"Aciklama", "fatura kalemi"}, {"HareketTurKodu", 3}, {"Tarih", tarih(2026, 3, 5)}});
    // Dated 15:00 on the last day of the March case: an end bound of midnight would lose it. It is
    // also the one row with a due date.
    satir({{"Aciklama", "kasa"}, {"OdemeKodu", 1}, {"Tarih", tarih(2026, 3, 31, 15)}, {"VadeTarihi", tarih(2026, 5, 1)}});
    // Midnight of 1 April is the first moment outside the March range. The quotes in the text
    // serve the description search.
    satir({{"Aciklama", "banka 'x' %"}, {"OdemeKodu", 2}, {"Tarih", tarih(2026, 4, 1)}});
    satir({{"Aciklama", "silinmiş"}, {"Silindi", true}, {"Tarih", tarih(2026, 3, 6)}});
    // Kind 150 appears in none of the expected lists, though the row is live and on the same
    // account.
    satir({{"Aciklama", "personel"}, {"HareketTurKodu", 150}, {"Tarih", tarih(2026, 3, 6)}});
    satir({{"Aciklama", "başka cari"}, {"CariID", cari + 1000}});

    struct Durum {
        const char* ad;
        // Changes one thing on the plain options. With nothing changed the cash and bank rows are
        // both listed, so the preset OdemeKodu must mean no filter and not open account.
        std::function<void(TCariHareketListeSecenekleri&)> ayar;
        QStringList beklenen;
    };
    // The expected texts stand in the order of Tarih, since the lists are compared without
    // sorting. FaturaSatirlari swaps the header for the line and does not add to it, so an invoice
    // is not listed twice. The header row was written without an OdemeKodu and still counts as
    // code 0.
    const Durum durumlar[] = {
        {"başlıklar", [](auto&) {}, {"fatura başlığı", "kasa", "banka 'x' %"}},
        {"kalemler", [](auto& s) { s.FaturaSatirlari = true; }, {"fatura kalemi", "kasa", "banka 'x' %"}},
        {"kasa", [](auto& s) { s.OdemeKodu = 1; }, {"kasa"}},
        {"açık hesap", [](auto& s) { s.OdemeKodu = 0; }, {"fatura başlığı"}},
        {"mart, son gün 15:00 dahil",
         [](auto& s) {
             s.KayitTarihi = true;
             s.KayitBasla = QDate(2026, 3, 1);
             s.KayitBitis = QDate(2026, 3, 31);
         },
         {"fatura başlığı", "kasa"}},
        {"vade",
         [](auto& s) {
             s.VadeTarihi = true;
             // The same day at both ends is a valid range of one whole day.
             s.VadeBasla = QDate(2026, 5, 1);
             s.VadeBitis = QDate(2026, 5, 1);
         },
         {"kasa"}},
        {"açıklama bağlı", [](auto& s) { s.AciklamaAra = QStringLiteral("'x'"); }, {"banka 'x' %"}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        TCariHareketListeSecenekleri s = secenek();
        d.ayar(s);
        EXPECT_EQ(aciklamalar(s), d.beklenen);
    }
}

TEST_P(CariHareketKuraliTest, StatementTotalsAroundTheRangeWithNotesAndCheques)
{
    satir({{"Borc", 100}, {"Tarih", tarih(2026, 2, 20)}});                       // before
    satir({{"Alacak", 30}, {"Tarih", tarih(2026, 3, 10)}});                      // within
    satir({{"Borc", 7}, {"Tarih", tarih(2026, 3, 31)}});                         // end day 00:00
    satir({{"Borc", 5}, {"Tarih", tarih(2026, 3, 31, 15)}});                     // end day 15:00
    satir({{"Alacak", 1000}, {"Tarih", tarih(2026, 4, 2)}});                     // after
    // The amount 999 is far from the others, so that a row counted by mistake would stand out in
    // the sums.
    satir({{"Borc", 999}, {"HareketTurKodu", 3}, {"Tarih", tarih(2026, 3, 10)}}); // invoice line: not counted
    satir({{"Borc", 999}, {"Silindi", true}, {"Tarih", tarih(2026, 3, 10)}});
    // Notes: one in portfolio, one paid in cash, one endorsed (3); a cheque given.
    satir({{"Borc", 50}, {"HareketTurKodu", 4}, {"OdemeKodu", 0}, {"Tarih", tarih(2026, 1, 1)}});
    satir({{"Borc", 20}, {"HareketTurKodu", 4}, {"OdemeKodu", 1}, {"Tarih", tarih(2026, 1, 1)}});
    satir({{"Alacak", 8}, {"HareketTurKodu", 4}, {"OdemeKodu", 3}, {"Tarih", tarih(2026, 1, 1)}});
    satir({{"Alacak", 60}, {"HareketTurKodu", 5}, {"OdemeKodu", 0}, {"Tarih", tarih(2026, 1, 1)}});

    Dataset ds(&db());
    // The fields are set up once; the two openings below change just the query.
    CariBakiyeAlanlari(ds);
    auto ac = [&](bool aralik) {
        TCariBakiyeSecenekleri s{cari, aralik, QDate(2026, 3, 1), QDate(2026, 3, 31)};
        ds.setQuery(CariBakiyeSQL(s, baglam().tur, baglam().onEk));
        // ASSERT leaves this lambda, not the test, so the checks after a failed opening still run.
        ASSERT_TRUE(FonkDB->fnkAdoAktif(ds)) << ds.lastError().toStdString();
    };
    auto f = [&ds](const char* ad) { return ds.field(QLatin1String(ad)).asFloat(); };
    ac(true);
    // Everything counted: 100-30+7+5-1000 +50+20-8-60 = -916.
    EXPECT_DOUBLE_EQ(f("TopBakiye"), -916);
    // The balance of -916 is split by its sign: the credit side holds 916 without the minus and
    // the debit side 0.
    EXPECT_DOUBLE_EQ(f("HSBAlacakBakiye"), 916);
    EXPECT_DOUBLE_EQ(f("HSBBorcBakiye"), 0);
    EXPECT_EQ(ds.field(QStringLiteral("HSBBakiyeDurum")).asString(), QStringLiteral("ALACAKLI"));
    // Before 1 March: 100 + notes and cheque (50+20-8-60) = 102.
    EXPECT_DOUBLE_EQ(f("HSB_OncekiBakiye"), 102);
    EXPECT_DOUBLE_EQ(f("HsbOncekiBorcBakiye"), 102);
    // After the end day only the April row; up to the end day everything else:
    // before + within = bitis, and bitis + sonraki = the total.
    EXPECT_DOUBLE_EQ(f("HSB_SonrakiBakiye"), -1000);
    // 102 from before the range, less 30, plus the 7 at midnight and the 5 at 15:00 of the end
    // day, is 84. The April row of -1000 then leads to the total of -916.
    EXPECT_DOUBLE_EQ(f("HSB_BitisTarihBakiye"), 84);
    EXPECT_DOUBLE_EQ(f("HSB_BitisTarihBakiye") + f("HSB_SonrakiBakiye"), f("TopBakiye"));
    // Notes: total 70 debit / 8 credit, paid 20 / 8 (the endorsed one counts as paid).
    EXPECT_DOUBLE_EQ(f("TTSenetBorc"), 70);
    EXPECT_DOUBLE_EQ(f("TTSenetOdenenBorc"), 20);
    // Unpaid is the total less the paid part: 70 - 20 = 50 on the debit side, and 8 - 8 = 0 for
    // the endorsed note on the credit side.
    EXPECT_DOUBLE_EQ(f("HSB_SenetBorcOdenmedi"), 50);
    EXPECT_DOUBLE_EQ(f("TTSenetOdenenAlacak"), 8);
    EXPECT_DOUBLE_EQ(f("HSB_SenetAlacakOdenmedi"), 0);
    EXPECT_DOUBLE_EQ(f("TTCekAlacak"), 60);
    // The cheque has payment code 0, so its full 60 is still open.
    EXPECT_DOUBLE_EQ(f("hsb_CekAlacakOdenmedi"), 60);
    EXPECT_DOUBLE_EQ(f("hsb_CekBorcOdenmedi"), 0);

    // Without a range the total stays the same. The previous balance is null, for there is no
    // start date, yet the two sides worked out from it read 0 and not null.
    ac(false);
    EXPECT_DOUBLE_EQ(f("TopBakiye"), -916);
    EXPECT_TRUE(ds.field(QStringLiteral("HSB_OncekiBakiye")).isNull());
    EXPECT_DOUBLE_EQ(f("HsbOncekiBorcBakiye"), 0);
    EXPECT_DOUBLE_EQ(f("HSBOncekiAlacakBakiye"), 0);
}

TEST_P(CariHareketKuraliTest, StaffTotalsAreCreditMinusDebitOfTheSalaryKind)
{
    // One day before the range opens on 2 March, so this 100 is the whole previous balance.
    satir({{"Alacak", 100}, {"HareketTurKodu", 50}, {"Tarih", tarih(2026, 3, 1)}});
    satir({{"Borc", 30}, {"HareketTurKodu", 50}, {"Tarih", tarih(2026, 3, 31, 15)}});
    satir({{"Borc", 500}, {"Tarih", tarih(2026, 3, 2)}});  // a plain movement: not salary
    Dataset ds(&db());
    // The staff flag is given here and again in the query's options; the fields and the statement
    // have to be set up for the same side.
    CariBakiyeAlanlari(ds, true);
    ds.setQuery(CariBakiyeSQL({cari, true, QDate(2026, 3, 2), QDate(2026, 3, 31), true}, baglam().tur, baglam().onEk));
    ASSERT_TRUE(FonkDB->fnkAdoAktif(ds)) << ds.lastError().toStdString();
    // Credit minus debit: 100 - 30 = 70. With the sign of an ordinary account it would be -70, and
    // with the plain movement of 500 counted it would be -430.
    EXPECT_DOUBLE_EQ(ds.field(QStringLiteral("TopBakiye")).asFloat(), 70);
    EXPECT_DOUBLE_EQ(ds.field(QStringLiteral("HSB_OncekiBakiye")).asFloat(), 100);
    EXPECT_DOUBLE_EQ(ds.field(QStringLiteral("HSB_BitisTarihBakiye")).asFloat(), 70);
    EXPECT_EQ(ds.field(QStringLiteral("HSBBakiyeDurum")).asString(), QStringLiteral("MAAŞ ALACAKLI"));
    // Paid over what was accrued: an overpayment, never "owed".
    satir({{"Borc", 100}, {"HareketTurKodu", 50}, {"Tarih", tarih(2026, 3, 31, 16)}});
    FonkDB->AdoReLoad(ds);
    EXPECT_DOUBLE_EQ(ds.field(QStringLiteral("HSBAlacakBakiye")).asFloat(), 30);
    EXPECT_DOUBLE_EQ(ds.field(QStringLiteral("HSBBorcBakiye")).asFloat(), 0);
    EXPECT_EQ(ds.field(QStringLiteral("HSBBakiyeDurum")).asString(), QStringLiteral("FAZLA ÖDEME"));
}

TEST_P(CariHareketKuraliTest, StaffListAndWrittenBalanceFromTheMembersSide)
{
    // Lies before the range: its 300 is not listed and comes in as the previous balance passed to
    // CariBakiyeYaz.
    satir({{"Aciklama", "şubat maaşı"}, {"Alacak", 300}, {"HareketTurKodu", 50}, {"Tarih", tarih(2026, 2, 10)}});
    const int maas = satir({{"Aciklama", "mart maaşı"}, {"Alacak", 1000}, {"IslemKodu", 1}, {"HareketTurKodu", 50},
                            {"Tarih", tarih(2026, 3, 5)}});
    // This row and the next share a date. The list shows the later id first, but the balance is
    // written in order of id, so the advance comes before the payment.
    const int avans = satir({{"Aciklama", "avans"}, {"Borc", 400}, {"HareketTurKodu", 50}, {"Tarih", tarih(2026, 3, 20)}});
    const int odeme = satir({{"Aciklama", "ödeme"}, {"Borc", 600}, {"HareketTurKodu", 50}, {"Tarih", tarih(2026, 3, 20)}});
    const int fazla = satir({{"Aciklama", "fazla"}, {"Borc", 500}, {"HareketTurKodu", 50}, {"Tarih", tarih(2026, 3, 31, 9)}});
    // A plain movement with a balance of 9 already stored, a mark that shows whether the writing
    // touched it.
    const int cari0 = satir({{"Aciklama", "cari borç"}, {"Borc", 70}, {"Tarih", tarih(2026, 3, 10)}, {"Bakiye", 9}});
    // Deleted but inside the range: if counted, it would raise the row count to 5 and shift the
    // later balances by 50.
    satir({{"Aciklama", "silinmiş"}, {"Alacak", 50}, {"HareketTurKodu", 50}, {"Silindi", true}, {"Tarih", tarih(2026, 3, 6)}});

    TCariHareketListeSecenekleri s = secenek();
    s.Personel = true;
    s.KayitTarihi = true;
    s.KayitBasla = QDate(2026, 3, 1);
    s.KayitBitis = QDate(2026, 3, 31);
    // Salary rows of the range; a tie in date lists the newer row first.
    EXPECT_EQ(aciklamalar(s), (QStringList{"mart maaşı", "ödeme", "avans", "fazla"}));
    // Adds the plain movement to the salary rows, in its place by date.
    s.TumHareketler = true;
    EXPECT_EQ(aciklamalar(s), (QStringList{"mart maaşı", "cari borç", "ödeme", "avans", "fazla"}));

    // Written from the previous 300 in ledger order: owed is the credit part,
    // an overpayment the debit part; the plain row is left alone.
    s.TumHareketler = false;
    // Returns the number of rows covered. From 300 the run goes +1000 = 1300, -400 = 900, -600 =
    // 300 and -500 = -200.
    EXPECT_EQ(CariBakiyeYaz(baglam(), s, 300).deger, 4);
    struct Beklenen {
        int id;
        double bakiye, borc, alacak;
    };
    for (const Beklenen& e : {Beklenen{maas, 1300, 0, 1300}, Beklenen{avans, 900, 0, 900}, Beklenen{odeme, 300, 0, 300},
                              Beklenen{fazla, -200, 200, 0}, Beklenen{cari0, 9, 0, 0}}) {
        const QVariantMap k = kayit(e.id);
        EXPECT_DOUBLE_EQ(k.value(QStringLiteral("Bakiye")).toDouble(), e.bakiye) << e.id;
        EXPECT_DOUBLE_EQ(k.value(QStringLiteral("BakiyeBorc")).toDouble(), e.borc) << e.id;
        EXPECT_DOUBLE_EQ(k.value(QStringLiteral("BakiyeAlacak")).toDouble(), e.alacak) << e.id;
    }
}

TEST_P(CariHareketKuraliTest, WrittenBalanceInLedgerOrderFromThePreviousBalance)
{
    // Inserted out of date order; the balance follows Tarih, then the id.
    const int c = satir({{"Alacak", 80}, {"Tarih", tarih(2026, 3, 20)}, {"Bakiye", 5}, {"Aciklama", "c"}});
    const int a = satir({{"Borc", 10}, {"Tarih", tarih(2026, 3, 2)}, {"Aciklama", "a"}});
    const int b = satir({{"Alacak", 40}, {"Tarih", tarih(2026, 3, 2)}, {"Aciklama", "b"}});
    // Before the range: it neither feeds the sum nor is written, so its 77 must survive.
    const int eski = satir({{"Alacak", 30}, {"Tarih", tarih(2026, 2, 1)}, {"Bakiye", 77}});
    TCariHareketListeSecenekleri s = secenek();
    s.KayitTarihi = true;
    s.KayitBasla = QDate(2026, 3, 1);
    s.KayitBitis = QDate(2026, 3, 31);
    // From -30, a adds 10 for -20, b takes 40 for -60, and c takes 80 for -140. The first two
    // share a date and are ordered by id; c was inserted first but comes last by date.
    EXPECT_EQ(CariBakiyeYaz(baglam(), s, -30).deger, 3);
    struct Beklenen {
        int id;
        double bakiye, borc, alacak;
    };
    for (const Beklenen& e : {Beklenen{a, -20, 0, 20}, Beklenen{b, -60, 0, 60}, Beklenen{c, -140, 0, 140},
                              Beklenen{eski, 77, 0, 0}}) {
        const QVariantMap k = kayit(e.id);
        EXPECT_DOUBLE_EQ(k.value(QStringLiteral("Bakiye")).toDouble(), e.bakiye) << e.id;
        EXPECT_DOUBLE_EQ(k.value(QStringLiteral("BakiyeBorc")).toDouble(), e.borc) << e.id;
        EXPECT_DOUBLE_EQ(k.value(QStringLiteral("BakiyeAlacak")).toDouble(), e.alacak) << e.id;
    }
    // Only the three balance columns changed.
    const QVariantMap k = kayit(c);
    EXPECT_DOUBLE_EQ(k.value(QStringLiteral("Alacak")).toDouble(), 80);
    EXPECT_EQ(k.value(QStringLiteral("Aciklama")).toString(), QStringLiteral("c"));
}

TEST_P(CariHareketKuraliTest, WrittenBalanceAgainMendsEveryRowThatDiffers)
{
    const int a = satir({{"Borc", 100}, {"Tarih", tarih(2026, 3, 1)}, {"Aciklama", "a"}});
    const int b = satir({{"Alacak", 40}, {"Tarih", tarih(2026, 3, 2)}, {"Aciklama", "b"}});
    const int c = satir({{"Alacak", 80}, {"Tarih", tarih(2026, 3, 3)}, {"Aciklama", "c"}});
    const int d = satir({{"Borc", 10}, {"Tarih", tarih(2026, 3, 4)}, {"Aciklama", "d"}});
    // No date range, so the four rows are covered from a previous balance of 0.
    const TCariHareketListeSecenekleri s = secenek();
    auto yaz = [&] { return CariBakiyeYaz(baglam(), s, 0).deger; };
    // The first run leaves 100, 60, -20 and -10; the changes below are measured against these.
    ASSERT_EQ(yaz(), 4);
    // Stored balances spoilt one column at a time, and an amount changed in the middle.
    db().exec(QStringLiteral("UPDATE Kx_1_1_CariHareket SET BakiyeBorc=99 WHERE CariHareketID=?"), {a});
    // In SQL a plain comparison with NULL is neither true nor false, so an update that writes just
    // the differing rows must treat NULL on its own or it would pass this row by.
    db().exec(QStringLiteral("UPDATE Kx_1_1_CariHareket SET Bakiye=NULL WHERE CariHareketID=?"), {b});
    // Alacak goes from 80 to 90, so this row moves to 60 - 90 = -30 and the untouched row d after
    // it to -20. Mending the spoilt rows alone would not be enough.
    db().exec(QStringLiteral("UPDATE Kx_1_1_CariHareket SET BakiyeAlacak=NULL, Alacak=90 WHERE CariHareketID=?"), {c});
    // The count is of the rows covered, not of those changed; callers cannot tell from it whether
    // something was mended.
    EXPECT_EQ(yaz(), 4);
    EXPECT_EQ(yaz(), 4);  // nothing left to change: the same count
    struct Beklenen {
        int id;
        double bakiye, borc, alacak;
    };
    for (const Beklenen& e : {Beklenen{a, 100, 100, 0}, Beklenen{b, 60, 60, 0}, Beklenen{c, -30, 0, 30},
                              Beklenen{d, -20, 0, 20}}) {
        const QVariantMap k = kayit(e.id);
        EXPECT_DOUBLE_EQ(k.value(QStringLiteral("Bakiye")).toDouble(), e.bakiye) << e.id;
        EXPECT_DOUBLE_EQ(k.value(QStringLiteral("BakiyeBorc")).toDouble(), e.borc) << e.id;
        EXPECT_DOUBLE_EQ(k.value(QStringLiteral("BakiyeAlacak")).toDouble(), e.alacak) << e.id;
        EXPECT_FALSE(k.value(QStringLiteral("Bakiye")).isNull()) << e.id;
        EXPECT_FALSE(k.value(QStringLiteral("BakiyeAlacak")).isNull()) << e.id;
    }
}

TEST_P(CariHareketKuraliTest, DocumentNumberFindsTheFirstMovement)
{
    // Written first but dated a day later than its twin: the first movement is the one with the
    // lowest id, not the earliest date.
    const int ilk = satir({{"EvrakNo", "CH000007"}, {"Tarih", tarih(2026, 3, 2)}});
    satir({{"EvrakNo", "CH000007"}, {"Tarih", tarih(2026, 3, 1)}});
    const int tirnakli = satir({{"EvrakNo", "A'1"}, {"Tarih", tarih(2026, 3, 1)}});
    // No match, and an empty number too, give 0. The quote in A'1 is part of the number, and the
    // last text would find a row if its quotes ended the SQL literal.
    const std::pair<const char*, int> durumlar[] = {
        {"", 0}, {"CH000008", 0}, {"CH000007", ilk}, {"A'1", tirnakli}, {"x' OR '1'='1", 0}};
    for (const auto& [no, beklenen] : durumlar)
        EXPECT_EQ(CariHareketEvrakNoBul(baglam(), QString::fromUtf8(no)).deger, beklenen) << no;
}

VN_DB_TEST_SUITE(CariHareketKuraliTest);

// The names beside each row and the kind text, which hangs on the
// account's retail flag: a cash/bank or stock name only where the row has
// the card, the retail kinds only on a retail account, none without a card.
TEST_P(CariHareketKuraliTest, ListShowsTheNamesAndTheRetailKindOfTheAccount)
{
    const int kasa = ekle(QStringLiteral("Kx_1_1_KasaBankaTanim"),
                          {{QStringLiteral("KasaBankaAdi"), QStringLiteral("ZİRAAT")}, {QStringLiteral("KasaBankaTuru"), 2}});
    const int stok = ekle(QStringLiteral("Kx_1_1_StokKart"), {{QStringLiteral("StokAdi"), QStringLiteral("VİDA")}});
    const int perakende = kart(QStringLiteral("KASİYER"), {{QStringLiteral("PerakendeCari"), true}});
    // An id that no card has, well above the last one made here, for a movement whose account is
    // missing.
    const int kartsiz = perakende + 1000;
    satir({{"Aciklama", "banka"}, {"OdemeKodu", 2}, {"KasaBankaID", kasa}, {"Tarih", tarih(2026, 3, 1)}});
    satir({{"Aciklama", "mal"}, {"HareketTurKodu", 1}, {"StokID", stok}, {"Tarih", tarih(2026, 3, 2)}});
    satir({{"Aciklama", "fatura"}, {"HareketTurKodu", 2}, {"Tarih", tarih(2026, 3, 3)}});
    // Kind 2 as on the row above, but IslemKodu 1 on a retail account, which makes the text
    // P.SATIŞ İADE.
    satir({{"CariID", perakende}, {"Aciklama", "fatura"}, {"HareketTurKodu", 2}, {"IslemKodu", 1}});
    satir({{"CariID", kartsiz}, {"Aciklama", "fatura"}, {"HareketTurKodu", 2}});

    struct Durum {
        int cari;
        QStringList turler, kasaBanka, stoklar;
    };
    // The text for a kind that cannot be worked out differs between the two engines.
    const QString yok = isLocal() ? QStringLiteral("-") : QStringLiteral("--------");
    // The three lists run side by side: position 0 of the first account is the bank movement, with
    // BANKA-ÇIKIŞ, ZİRAAT and no stock name. A missing name comes out as empty text, and the row
    // is still listed.
    const Durum durumlar[] = {
        {cari, {"BANKA-ÇIKIŞ", "MAL-SATIŞ", "SATIŞ-FATURASI"}, {"ZİRAAT", "", ""}, {"", "VİDA", ""}},
        {perakende, {"P.SATIŞ İADE"}, {""}, {""}},
        {kartsiz, {yok}, {""}, {""}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.cari);
        TCariHareketListeSecenekleri s;
        s.CariID = d.cari;
        Dataset ds(&db());
        for (const char* ad : {"CariHareketID", "Aciklama"})
            ds.addDataField(QLatin1String(ad));
        // These columns are computed by the statement, so they are declared with a type; they have
        // to be in place before AdoAlanListesi reads the fields.
        for (const char* ad : {"TTIslemTuruTXT", "HSB_KasaBankaAdi", "HSB_StokAdi"})
            ds.addDataField(QLatin1String(ad), vn::db::DataType::String);
        ds.setQuery(CariHareketListeSQL(s, AdoAlanListesi(ds), baglam().tur, baglam().onEk));
        ASSERT_TRUE(FonkDB->fnkAdoAktif(ds)) << ds.lastError().toStdString();
        EXPECT_EQ(sutun(ds, QStringLiteral("TTIslemTuruTXT")), d.turler);
        EXPECT_EQ(sutun(ds, QStringLiteral("HSB_KasaBankaAdi")), d.kasaBanka);
        EXPECT_EQ(sutun(ds, QStringLiteral("HSB_StokAdi")), d.stoklar);
    }
}

TEST(CariHareketYuruyenBakiye, FollowsTheGivenOrder)
{
    // Pairs of debit and credit, in the order given: 100, then 100 - 40 = 60, then 60 - 80 = -20.
    // A negative balance goes to the credit column without its sign. No database takes part.
    const auto r = YuruyenBakiye({{100, 0}, {0, 40}, {0, 80}});
    // Stops before the loop would index past a shorter result.
    ASSERT_EQ(r.size(), 3u);
    const double beklenen[3][3] = {{100, 100, 0}, {60, 60, 0}, {-20, 0, 20}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(r[i].Bakiye, beklenen[i][0]) << i;
        EXPECT_DOUBLE_EQ(r[i].Borc, beklenen[i][1]) << i;
        EXPECT_DOUBLE_EQ(r[i].Alacak, beklenen[i][2]) << i;
    }
    // The second argument is the balance to start from: -30 + 10 = -20, shown as 20 in credit.
    const auto s = YuruyenBakiye({{10, 0}}, -30);
    EXPECT_DOUBLE_EQ(s[0].Bakiye, -20);
    EXPECT_DOUBLE_EQ(s[0].Alacak, 20);
}

}  // namespace

namespace {

// SQL Server cannot run here: its texts are checked per kind, beside the two engines' runs.
TEST(CariHareketSQL, TextsPerKind)
{
    TCariHareketListeSecenekleri s;
    s.CariID = 7;
    s.KayitTarihi = true;
    s.KayitBasla = QDate(2026, 3, 1);
    s.KayitBitis = QDate(2026, 3, 31);
    s.OdemeKodu = 2;
    struct Durum {
        int tur;
        // A piece of SQL peculiar to the kind, which proves that the right form of the update was
        // built.
        const char* yazma;   // how the written balance joins its running sums
    };
    const Durum durumlar[] = {
        {0, "FROM (SELECT"},
        {1, "UPDATE H SET"},
        {2, "Kx_CariHareket JOIN (SELECT"},
    };
    // The range's ends, the account and the payment way are bound on every
    // kind; the end of the range is the end day's last second.
    const QDateTime bitis(QDate(2026, 3, 31), QTime(23, 59, 59));
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.tur);
        const vn::db::Query liste = CariHareketListeSQL(s, QStringLiteral("CariHareketID"), d.tur, QStringLiteral("Kx_"));
        EXPECT_TRUE(liste.sql.contains(QStringLiteral("Tarih Between :KayitBasla And :KayitBitis"))) << liste.sql.toStdString();
        // The start is bound as midnight of the first day.
        EXPECT_EQ(liste.param(QStringLiteral("KayitBasla")).toDateTime(), QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
        EXPECT_EQ(liste.param(QStringLiteral("KayitBitis")).toDateTime(), bitis);
        EXPECT_EQ(liste.param(QStringLiteral("OdemeKodu")).toInt(), 2);
        EXPECT_EQ(liste.param(QStringLiteral("CariID")).toInt(), 7);
        // The year would appear in the text if a date were written into it instead of being bound.
        EXPECT_FALSE(liste.sql.contains(QStringLiteral("2026"))) << liste.sql.toStdString();
        EXPECT_TRUE(liste.sql.endsWith(QStringLiteral(" Order by Tarih,CariHareketID ASC")));
        const vn::db::Query toplam =
            CariBakiyeSQL({7, true, s.KayitBasla, s.KayitBitis, false}, d.tur, QStringLiteral("Kx_"));
        // Up to the end and after the end share one bound value and leave no gap or overlap, so
        // the two sums add up to the total.
        EXPECT_TRUE(toplam.sql.contains(QStringLiteral("Tarih<=:BakiyeBitis"))) << toplam.sql.toStdString();
        EXPECT_TRUE(toplam.sql.contains(QStringLiteral("Tarih>:BakiyeBitis")));
        EXPECT_TRUE(toplam.sql.contains(QStringLiteral("Tarih<:BakiyeBasla")));
        EXPECT_EQ(toplam.param(QStringLiteral("BakiyeBitis")).toDateTime(), bitis);
        EXPECT_EQ(toplam.param(QStringLiteral("CariID")).toInt(), 7);
        // The account number 7 written into the condition would show up as the text looked for
        // here.
        EXPECT_FALSE(toplam.sql.contains(QStringLiteral("2026")) || toplam.sql.contains(QStringLiteral("=7 ")))
            << toplam.sql.toStdString();
        const QString yaz = CariBakiyeYazSQL(s, d.tur, QStringLiteral("Kx_"));
        EXPECT_TRUE(yaz.contains(QLatin1String(d.yazma))) << yaz.toStdString();
        // The id after the date makes the order unique, so rows of the same date get separate
        // running sums and the result is the same on a second run.
        EXPECT_TRUE(yaz.contains(QStringLiteral("ORDER BY Tarih, CariHareketID ROWS UNBOUNDED PRECEDING")));
        TCariListeSecenekleri l;
        l.EnFazla = 0;  // out of range: at least one card
        l.Arama.AraBul = QStringLiteral("x' OR 1=1 --");
        const vn::db::Query kartlar = CariListeSQL(l, QStringLiteral("CariID"), d.tur, QStringLiteral("Kx_"));
        // The limit of 0 is raised to 1, so the statement asks for one card and not for none.
        EXPECT_TRUE(kartlar.sql.startsWith(QStringLiteral("Select Top 1 CariID From Kx_ChKart")));
        EXPECT_FALSE(kartlar.sql.contains(QStringLiteral("OR 1=1")));
        // The typed text goes whole into the parameter, between the two percent signs of a
        // contains search; its quote needs no change there.
        EXPECT_EQ(kartlar.param(QStringLiteral("AraUnvan")).toString(), QStringLiteral("%x' OR 1=1 --%"));
    }
}

}  // namespace
