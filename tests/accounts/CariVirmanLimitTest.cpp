// The transfer between two accounts and the balance-limit rule on both
// engines: the kind and checks of a transfer, its two rows and numbers
// stored together or not at all, the limits each side passes, and who may
// change the limits.
#include "CariKartSecFixture.h"

#include "accounts/CariLimitKurali.h"
#include "accounts/CariVirmanKurali.h"
#include "accounts/CtrlCariLimitUyar.h"
#include "core/Yetki.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSqlQuery>

namespace {

// Every test starts with two new cards, kaynak as the source and hedef as the target. virman()
// runs the same check, describe and store steps for the transfer tests, while hareketSayisi() and
// numara() let them compare rows and numbers before and after a call.
class CariVirmanLimitTest : public CariKartSecTest {
protected:
    void SetUp() override
    {
        CariKartSecTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it has to be asked
        // for here, before the cards are inserted into a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        kaynak = kart(QStringLiteral("ÇAĞLAR İNŞAAT"));
        hedef = kart(QStringLiteral("O'NEIL \"DIŞ\" TİC."));
    }
    QVariant deger(const QString& sql, const QVariantList& p = {})
    {
        QSqlQuery q = db().query(sql, p);
        return q.next() ? q.value(0) : QVariant();
    }
    // A failed read is recorded but doesn't stop the test. A missing card is no failure: bulundu
    // is just false, which virman() relies on when it reads a target with ID 0.
    TCariBakiyeKarti oku(int id)
    {
        const TDegerSonuc<TCariBakiyeKarti> k = CariBakiyeKartiOku(baglam(), id);
        EXPECT_TRUE(k) << k.mesaj.toStdString();
        return k.deger;
    }
    int hareketSayisi() { return deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket")).toInt(); }
    int numara()
    {
        return deger(QStringLiteral("SELECT COALESCE(MAX(Sayi),0) FROM Kx_1_1_Kodlar WHERE KodAdi='CariVirmanEvrakNo'"))
            .toInt();
    }
    // Checks and stores a transfer as the window does; the refusal or empty.
    QString virman(int kaynakID, int hedefID, double tutar, TCariVirmanSonucu* sonuc = nullptr)
    {
        const TCariBakiyeKarti k = oku(kaynakID);
        const TCariBakiyeKarti h = oku(hedefID);
        // The source's balance alone picks the kind: above 0 its debit is moved, otherwise its
        // credit. The check, both descriptions and the store all get this one value.
        const TVirmanTuru vt = VirmanTuruBul(k.TBorcBakiyesi);
        // A target ID of 0 is passed on as a null pointer, which the check takes as no target
        // chosen. A refusal returns here, before anything is stored, and leaves *sonuc as the
        // caller had it.
        if (QString m = CariVirmanKontrol(k, hedefID ? &h : nullptr, tutar, vt); !m.isEmpty())
            return m;
        TCariVirman v;
        v.KaynakID = kaynakID;
        v.HedefID = hedefID;
        v.Tutar = tutar;
        v.Tarih = QDate(2026, 3, 14);
        v.KaynakAciklama = CariVirmanAciklamasi(h.Unvan, true, vt);
        v.HedefAciklama = CariVirmanAciklamasi(k.Unvan, false, vt);
        const TCariVirmanSonucu s = CariVirmanKaydet(baglam(), v, vt);
        if (sonuc)
            *sonuc = s;
        return s ? QString() : QStringLiteral("HATA: ") + s.mesaj + u'\n' + s.sql;
    }
    int kaynak = 0;
    int hedef = 0;
};

// The texts also fix the order of the checks. With a debit of 500, no target and an amount of 600,
// two rules are broken and the missing target is the one reported.
TEST_P(CariVirmanLimitTest, TransferKindAndRefusalsInOrder)
{
    struct Durum {
        const char* ad;
        double borc, alacak;  // the source's movements
        bool hedefVar, ayniCari;
        double tutar;
        const char* mesaj;  // empty: stored
    } durumlar[] = {
        {"debit 500, 600 over it", 500, 0, true, false, 600,
         "Kaynak Cari Hesabın BORCU Virman Edilecek tutarı karşılamıyor"},
        {"balance 0: credit transfer, nothing to move", 0, 0, true, false, 10,
         "Kaynak Cari Hesabın ALACAĞI Virman Edilecek tutarı karşılamıyor"},
        {"credit 300, 300.01 over it", 0, 300, true, false, 300.01,
         "Kaynak Cari Hesabın ALACAĞI Virman Edilecek tutarı karşılamıyor"},
        {"no target before the amount", 500, 0, false, false, 600, "Hedeflenen Cari Hesap Kartı seçilmemiş."},
        {"the source itself", 500, 0, true, true, 100, "Aynı Kişi/Fİrma adına virman yapamazsınız."},
        {"zero amount", 500, 0, true, false, 0, "Tutar Sıfırdan büyük olmalı"},
        {"negative amount", 500, 0, true, false, -5, "Tutar Sıfırdan büyük olmalı"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const int k = kart(QString::fromUtf8(d.ad));
        if (d.borc || d.alacak)
            hareket(k, d.borc, d.alacak);
        const int once = hareketSayisi();
        const int h = !d.hedefVar ? 0 : d.ayniCari ? k : hedef;
        EXPECT_EQ(virman(k, h, d.tutar).toStdString(), std::string(d.mesaj));
        EXPECT_EQ(hareketSayisi(), once);
    }
    // The checks refuse before a number is drawn, so after all the refusals the counter still
    // stands at 0.
    EXPECT_EQ(numara(), 0);

    EXPECT_EQ(VirmanTuruBul(500), TVirmanTuru::BorcAktarimi);
    EXPECT_EQ(VirmanTuruBul(0), TVirmanTuru::AlacakAktarimi);
    EXPECT_EQ(CariVirmanAciklamasi(QStringLiteral("ABC"), true, TVirmanTuru::BorcAktarimi),
              QStringLiteral("ABC-CARİYE BORÇ AKTARIMI -VİRMAN"));
    EXPECT_EQ(CariVirmanAciklamasi(QStringLiteral("ABC"), false, TVirmanTuru::AlacakAktarimi),
              QStringLiteral("ABC-CARİDEN ALACAK AKTARIMI -VİRMAN"));
}

// A debit of 500 with 200 moved gives the source a credit row of 200 and the target a debit row of
// 200, so the balances become 500 - 200 = 300 and 200. A credit of 400 with 150 moved runs the
// other way: -400 + 150 = -250 for the source and -150 for the target.
TEST_P(CariVirmanLimitTest, TransferStoresTwoOpposedRowsWithTheirOwnNumbers)
{
    struct Durum {
        const char* ad;
        double borc, alacak, tutar;
        double kaynakBorc, kaynakAlacak;  // the source's new row
        double kaynakSonra, hedefSonra;   // TTBakiye after
    } durumlar[] = {
        {"debit transfer credits the source", 500, 0, 200, 0, 200, 300, 200},
        {"all of a debit", 500, 0, 500, 0, 500, 0, 500},
        {"credit transfer debits the source", 0, 400, 150, 150, 0, -250, -150},
    };
    // Runs on across the cases because the counter isn't reset between them: each transfer takes
    // two numbers, so it reads 2, 4 and 6.
    int numaralar = 0;
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // New cards in each round, though the names repeat. With the first round's target the
        // second would end at 200 + 500 = 700 instead of 500.
        const int k = kart(QStringLiteral("KAYNAK"));
        const int h = kart(QStringLiteral("HEDEF"));
        hareket(k, d.borc, d.alacak);
        TCariVirmanSonucu s;
        ASSERT_EQ(virman(k, h, d.tutar, &s).toStdString(), "");
        numaralar += 2;
        EXPECT_EQ(numara(), numaralar);
        EXPECT_FALSE(s.deger.KaynakEvrakNo.isEmpty());
        EXPECT_NE(s.deger.KaynakEvrakNo, s.deger.HedefEvrakNo);
        QSqlQuery q = db().query(
            QStringLiteral("SELECT CariID, Borc, Alacak, Tutar, IslemKodu, HareketTurKodu, HareketTurAdi, OdemeSekli, "
                           "OdemeKodu, KasaBankaID, Aciklama, EvrakNo, Tarih, Silindi FROM Kx_1_1_CariHareket "
                           "WHERE CariHareketID IN (?, ?) ORDER BY CariHareketID"),
            {s.deger.KaynakHareketID, s.deger.HedefHareketID});
        // The target's row is the source's with debit and credit swapped. The kind is worked out
        // from the balance before the transfer, since moving all of a debit leaves 0, which would
        // read as a credit transfer.
        struct Beklenen {
            int cari;
            double borc, alacak;
            QString aciklama, evrakNo;
        } beklenen[] = {
            {k, d.kaynakBorc, d.kaynakAlacak,
             CariVirmanAciklamasi(QStringLiteral("HEDEF"), true, VirmanTuruBul(d.borc - d.alacak)), s.deger.KaynakEvrakNo},
            {h, d.kaynakAlacak, d.kaynakBorc,
             CariVirmanAciklamasi(QStringLiteral("KAYNAK"), false, VirmanTuruBul(d.borc - d.alacak)), s.deger.HedefEvrakNo},
        };
        for (const Beklenen& b : beklenen) {
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toInt(), b.cari);
            EXPECT_DOUBLE_EQ(q.value(1).toDouble(), b.borc);
            EXPECT_DOUBLE_EQ(q.value(2).toDouble(), b.alacak);
            EXPECT_DOUBLE_EQ(q.value(3).toDouble(), d.tutar);
            EXPECT_EQ(q.value(4).toInt(), b.borc > 0 ? 0 : 1);
            EXPECT_EQ(q.value(5).toInt(), 0);
            EXPECT_EQ(q.value(6).toString(), QStringLiteral("CARİ HESAP"));
            EXPECT_EQ(q.value(7).toString(), QStringLiteral("AÇIK HESAP"));
            EXPECT_EQ(q.value(8).toInt(), 0);
            EXPECT_EQ(q.value(9).toInt(), 0);
            EXPECT_EQ(q.value(10).toString(), b.aciklama);
            EXPECT_EQ(q.value(11).toString(), b.evrakNo);
            EXPECT_EQ(q.value(12).toDateTime().date(), QDate(2026, 3, 14));
            EXPECT_FALSE(q.value(13).toBool());
        }
        EXPECT_DOUBLE_EQ(oku(k).TTBakiye, d.kaynakSonra);
        EXPECT_DOUBLE_EQ(oku(h).TTBakiye, d.hedefSonra);
    }
}

// A trigger refuses the target's row only, so the source's row is already written when the store
// fails and has to be rolled back together with the numbers.
TEST_P(CariVirmanLimitTest, FailedSecondRowLeavesNoRowAndNoNumber)
{
    hareket(kaynak, 500, 0);
    // A transfer that works comes first, so the counter already has a value to fall back to and
    // the source's balance is 500 - 100 = 400, the figure expected again after the failure.
    ASSERT_EQ(virman(kaynak, hedef, 100).toStdString(), "");
    const int once = hareketSayisi();
    const int numaraOnce = numara();
    const QString tetik = QStringLiteral("trVirmanHata");
    // The engines write a refusing trigger differently, SQLite with WHEN and RAISE, the server
    // with IF and SIGNAL. The card's ID is pasted in because a trigger body can't take bound
    // parameters.
    const bool ok =
        isLocal()
            ? db().exec(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON Kx_1_1_CariHareket WHEN NEW.CariID=%2 "
                                       "BEGIN SELECT RAISE(ABORT, 'hedef yazilamadi'); END")
                            .arg(tetik)
                            .arg(hedef))
            : db().exec(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON Kx_1_1_CariHareket FOR EACH ROW BEGIN IF "
                                       "NEW.CariID=%2 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='hedef yazilamadi'; "
                                       "END IF; END")
                            .arg(tetik)
                            .arg(hedef));
    ASSERT_TRUE(ok) << db().lastError().toStdString();
    TCariVirmanSonucu s;
    const QString m = virman(kaynak, hedef, 100, &s);
    db().exec(QStringLiteral("DROP TRIGGER ") + tetik);
    EXPECT_TRUE(m.contains(QStringLiteral("hedef yazilamadi"))) << m.toStdString();
    EXPECT_FALSE(s.tamam());
    EXPECT_EQ(s.tur, TSonuc::VeriHatasi);
    EXPECT_EQ(s.deger.KaynakHareketID, 0);
    EXPECT_EQ(hareketSayisi(), once);
    EXPECT_EQ(numara(), numaraOnce);
    EXPECT_DOUBLE_EQ(oku(kaynak).TTBakiye, 400);

    // The next transfer works and takes the next two numbers.
    ASSERT_EQ(virman(kaynak, hedef, 100).toStdString(), "");
    EXPECT_EQ(numara(), numaraOnce + 2);
}

// MaxBakiye bounds the debit balance and MinBakiye the credit balance, both held as positive
// amounts with 0 for no limit. The net balance is what counts: 3000 debit and 2500 credit leave
// 500, within 1000, while 100 and 700 leave a credit of 600, over 500.
TEST_P(CariVirmanLimitTest, LimitsWarnOnEachSideOnItsOwn)
{
    using A = TCariLimitAsimi;
    struct Durum {
        const char* ad;
        bool aktif;
        double max, min, borc, alacak;
        std::vector<A> beklenen;
    } durumlar[] = {
        {"debit limit alone", true, 1000, 0, 5000, 0, {A::Borc}},
        {"credit limit alone", true, 0, 500, 0, 600, {A::Alacak}},
        {"equal is not over", true, 1000, 500, 1000, 0, {}},
        {"a cent over", true, 1000, 500, 1000.01, 0, {A::Borc}},
        {"credit within, debit limit unused", true, 1000, 500, 0, 400, {}},
        {"debit over the credit limit only", true, 0, 500, 900, 0, {}},
        {"inactive", false, 1000, 500, 5000, 0, {}},
        {"no limits", true, 0, 0, 5000, 0, {}},
        {"balance of both sides nets out", true, 1000, 500, 3000, 2500, {}},
        {"net credit over", true, 1000, 500, 100, 700, {A::Alacak}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const int k = kart(QString::fromUtf8(d.ad), {{QStringLiteral("LimitUyariAktif"), d.aktif},
                                                     {QStringLiteral("MaxBakiye"), d.max},
                                                     {QStringLiteral("MinBakiye"), d.min},
                                                     {QStringLiteral("LimitUyariTXT"), QStringLiteral("Dikkat")}});
        if (d.borc)
            hareket(k, d.borc, 0);
        if (d.alacak)
            hareket(k, 0, d.alacak);
        // If this row counted, the case that sits exactly at its limit of 1000 would come to
        // 100999 and warn.
        hareket(k, 99999, 0, 3);    // an invoice header: not in the balance
        const TCariBakiyeKarti kart = oku(k);
        ASSERT_TRUE(kart.bulundu);
        EXPECT_EQ(kart.LimitUyariTXT, QStringLiteral("Dikkat"));
        EXPECT_EQ(CariLimitAsimlari(kart), d.beklenen);
    }
    EXPECT_FALSE(oku(987654).bulundu);
    EXPECT_EQ(CariLimitBasligi(A::Borc), QStringLiteral("BORÇ BAKİYESİ LİMİTİ AŞIMI"));
    EXPECT_EQ(CariLimitBasligi(A::Alacak), QStringLiteral("ALACAK BAKİYESİ LİMİTİ AŞIMI"));
}

TEST_P(CariVirmanLimitTest, OnlyAPermittedUserStoresChangedLimits)
{
    struct Durum {
        const char* yetki;
        bool saklanir;
    } durumlar[] = {{"SALTOKUNUR", false}, {"", true}, {"TAMYETKI", true}};
    double max = 100;
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.yetki);
        // A different limit in each round, 200, 300 and 400, so a value left by an earlier round
        // can't pass for the one just stored.
        max += 100;
        const TSonuc r = CariLimitKaydet(baglam(), kaynak, true, max, 50, QString::fromUtf8(d.yetki));
        EXPECT_EQ(r.tamam(), d.saklanir) << r.mesaj.toStdString();
        const QString hata = r.mesaj;
        if (!d.saklanir) {
            EXPECT_EQ(hata, QStringLiteral("Cari kartları değiştirme yetkiniz yok."));
        }
        const TCariBakiyeKarti k = oku(kaynak);
        EXPECT_EQ(k.MaxBakiye, d.saklanir ? max : 0);
        EXPECT_EQ(k.LimitUyariAktif, d.saklanir);
        EXPECT_EQ(hata.isEmpty(), d.saklanir);
        // Back to no limits, so the next round again starts from a card that only a successful
        // store can bring to the expected values.
        if (d.saklanir)
            db().exec(QStringLiteral("UPDATE Kx_1_1_ChKart SET MaxBakiye=0, MinBakiye=0, LimitUyariAktif=? WHERE CariID=?"),
                      {false, kaynak});
    }
}

// The limit of 500 and a credit of 600 make the warning due. The read-only round has to come
// first: once the permitted one has stored 1000, the 600 lies within the limit and the window
// wouldn't open again.
TEST_P(CariVirmanLimitTest, WarningWindowStoresLimitsOnlyForPermittedUsers)
{
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_ChKart SET LimitUyariAktif=?, MaxBakiye=0, MinBakiye=500 "
                                         "WHERE CariID=?"),
                          {true, kaynak}));
    hareket(kaynak, 0, 600);
    struct Durum {
        const char* yetki;
        bool duzenlenir;
    } durumlar[] = {{"SALTOKUNUR", false}, {"TAMYETKI", true}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.yetki);
        EXPECT_TRUE(YetkiDeposu->fnkUserYetkiIslem(QStringLiteral("ScrYetkiCari"), QString::fromUtf8(d.yetki),
                                       QStringLiteral("ScrYetkiCari"), kullanici, 0, UYIKaydet, false));
        int gosterildi = 0;
        // The script runs in place of the user while the window is up. Its count shows that the
        // window really opened, since the checks inside would otherwise be skipped unnoticed.
        vn::ui::ModalRunner::script(QStringLiteral("TCtrlCariLimitUyar"), [&](vn::ui::Form& w) {
            auto& u = static_cast<TCtrlCariLimitUyar&>(w);
            ++gosterildi;
            EXPECT_EQ(u.windowTitle(), QStringLiteral("ALACAK BAKİYESİ LİMİTİ AŞIMI"));
            EXPECT_EQ(u.LblBakiyeDurum->text(), QStringLiteral("ALACAKLI"));
            EXPECT_EQ(u.LblAlacakBakiye->text(), QStringLiteral("600,00"));
            EXPECT_EQ(u.EdtMinBakiye->isReadOnly(), !d.duzenlenir);
            if (isLocal() && d.duzenlenir) {
                vn::test::showActive(&u);
                EXPECT_TRUE(u.grab().save(vn::test::screenshotPath(QStringLiteral("cari-limit-uyari.png"))));
            }
            u.EdtMinBakiye->setValue(1000);  // a script can still set a read-only box
            u.BTNKapatClick();
            return vn::ui::mrOk;
        });
        FormGetir(CtrlCariLimitUyar)->CTRLCariLimit(kaynak);
        vn::ui::ModalRunner::removeScript(QStringLiteral("TCtrlCariLimitUyar"));
        EXPECT_EQ(gosterildi, 1);
        // The script has put 1000 into the box in both rounds, so the 500 kept in the read-only
        // round shows that closing the window doesn't store the box's value without the right.
        EXPECT_EQ(oku(kaynak).MinBakiye, d.duzenlenir ? 1000 : 500);
    }
    // Now within the stored limit: no window (no script would fail the test).
    FormGetir(CtrlCariLimitUyar)->CTRLCariLimit(kaynak);
}

VN_DB_TEST_SUITE(CariVirmanLimitTest);

}  // namespace
