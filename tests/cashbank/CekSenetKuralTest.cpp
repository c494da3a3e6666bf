// The rules of a cheque or note row: the direction and payment-way rules,
// the save checks, the values a paper is stored with, and on both engines
// its life cycle with the endorsement copy, the delete, and the rollback
// of a paper whose copy cannot be written.
#include "KasaBankaFixture.h"

#include "cashbank/CekSenet.h"
#include "cashbank/KasaBanka.h"
#include "core/CariSQL.h"
#include "core/FaturaOdenen.h"
#include "core/FonkDB.h"
#include "platform/db/Connection.h"

#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Takes a cheque or note row, a TEvrakSatiri, through the steps that change, check, fill and store
// it, with the EvrakTanimi of its kind supplying the texts and rules that differ. The first tests
// call those steps on rows in memory, from tables of cases. The database fixture chains them in
// kaydet, in the order check, prepare, store, and judges the result by account balances, the
// bank's balance and the number of endorsement copies. The last fixture adds invoices and payments
// to the same accounts and follows a paper from being offered, through its link to an invoice, to
// the paid amount.
const QDate kGun(2024, 5, 6);
const TEvrakTuru kTurler[] = {ETCek, ETSenet};

std::string tx(const QString& s) { return s.toStdString(); }

// ---------------------------------------------------------------- rules without a database

TEST(CekSenetKurali, DirectionChangeDropsAnEndorsementOfAGivenPaperAndFillsAnEmptyText)
{
    struct Durum {
        TEvrakTuru tur;
        int odeme;
        const char* aciklama;
        int yeniYon;
        int odemeSonra;
        const char* aciklamaSonra;
    };
    // The cases start as a received paper, so the first one is a real change: an endorsed cheque
    // turned into a given one falls back to EOPortfoy and gets the text "Verilen Çek ". The second
    // sets the direction it already has, which keeps the endorsement but still fills the empty
    // text. The trailing blank belongs to the filled text.
    const Durum durumlar[] = {
        {ETCek, EOCiro, "", EYVerilen, EOPortfoy, "Verilen Çek "},
        {ETCek, EOCiro, "", EYAlinan, EOCiro, "Alınan Çek "},
        {ETCek, EOBanka, "ödeme", EYVerilen, EOBanka, "ödeme"},
        {ETSenet, EOCiro, "", EYVerilen, EOPortfoy, "Borç Senedi "},
        {ETSenet, EOKasa, "", EYAlinan, EOKasa, "Alacak Senedi "},
        {ETSenet, EOCiro, "taksit 3", EYVerilen, EOPortfoy, "taksit 3"},
    };
    for (const Durum& d : durumlar) {
        TEvrakSatiri e = YeniEvrak(7, kGun, EYAlinan, d.odeme);
        e.Aciklama = QString::fromUtf8(d.aciklama);
        EvrakYonDegistir(EvrakTanimi(d.tur), e, d.yeniYon);
        EXPECT_EQ(e.IslemKodu, d.yeniYon);
        EXPECT_EQ(e.OdemeKodu, d.odemeSonra) << d.tur << " " << d.aciklama;
        EXPECT_EQ(e.Aciklama, QString::fromUtf8(d.aciklamaSonra));
    }
}

TEST(CekSenetKurali, PaymentWayFallsBackToPortfolioWithoutPlacesOrForAGivenPaper)
{
    struct Durum {
        TEvrakTuru tur;
        int yon;
        int odeme;
        int yerSayisi;
        int odemeSonra;
        const char* mesaj;
    };
    // Both fallbacks end in EOPortfoy, but only the refused endorsement returns a message. A
    // caller that looks at the message alone would not notice that a choice of cash box or bank
    // with 0 places was changed, so it has to read OdemeKodu afterwards.
    const Durum durumlar[] = {
        {ETCek, EYAlinan, EOKasa, 0, EOPortfoy, ""},  // no cash box: silently
        {ETCek, EYAlinan, EOBanka, 0, EOPortfoy, ""},
        {ETCek, EYVerilen, EOBanka, 2, EOBanka, ""},
        {ETCek, EYAlinan, EOCiro, 0, EOCiro, ""},  // an endorsement needs no place
        {ETCek, EYVerilen, EOCiro, 3, EOPortfoy, "Sadece Alınan çekleri Ciro Edebilirsiniz."},
        {ETSenet, EYVerilen, EOCiro, 3, EOPortfoy, "Sadece Alacak Senetleri Ciro Edebilirsiniz."},
        {ETSenet, EYAlinan, EOKasa, 1, EOKasa, ""},
        {ETSenet, EYAlinan, EOPortfoy, 0, EOPortfoy, ""},
    };
    for (const Durum& d : durumlar) {
        TEvrakSatiri e = YeniEvrak(7, kGun, d.yon);
        EXPECT_EQ(EvrakOdemeSekliSec(EvrakTanimi(d.tur), e, d.odeme, d.yerSayisi), QString::fromUtf8(d.mesaj))
            << d.tur << " " << d.yon << " " << d.odeme;
        EXPECT_EQ(e.OdemeKodu, d.odemeSonra) << d.tur << " " << d.yon << " " << d.odeme;
    }
}

TEST(CekSenetKurali, SaveChecksShowOnlyTheLastFailingMessage)
{
    const QString hesap = QStringLiteral("Firma/Cari Hesap yok. Lütfen işlem yapmak istediğniz firmayı (Cari Hesabı) Seçin.");
    const QString tarih = QStringLiteral("Ödeme Tarihi Seçilmemiş. Lüften Bir ödeme tarihi seçin.");
    const QString tutar = QStringLiteral("Senet Tutarı 0 (Sıfır)dan büyük olmalıdır.");
    const QString ciro = QStringLiteral("CİRO edilcek Cari Firma seçilmemiş veya Ciro Tarihi boş");
    const QString cekSahibi =
        QStringLiteral("CİRO edilecek Firma Çekin Sahibi Olamaz. Lütfen Ciro edilecek Cari Firmayı değiştirin");
    const QString senetSahibi =
        QStringLiteral("CİRO edilecek Firma Evrak Sahibi Olamaz. Lütfen Ciro edilecek Cari Firmayı değiştirin");
    // The last two fields are the messages expected for the same row checked as a cheque and as a
    // note; an empty one means the row may be saved. They differ only where the endorsee is the
    // paper's own account.
    struct Durum {
        const char* ad;
        int cari;
        double tutar;
        int odeme;
        bool odemeTarihi;
        int ciroCari;
        bool ciroTarihi;
        QString cek, senet;
    };
    // NaN compares false with every number, so a check written as "amount <= 0" would let it pass.
    // The row below expects it to be refused with the zero-amount message.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Several rows break more than one check, which fixes the order. With no account, no payment
    // date and amount 0, the amount message is the one shown, so it comes after the other two.
    // With amount 0 and the paper's own account as endorsee, the endorsee message wins, so it
    // comes later still.
    const Durum durumlar[] = {
        {"valid in portfolio", 7, 100, EOPortfoy, false, 0, false, {}, {}},
        {"valid in the bank", 7, 100, EOBanka, true, 0, false, {}, {}},
        {"valid endorsement", 7, 100, EOCiro, false, 9, true, {}, {}},
        {"no account, zero, bank without date", 0, 0, EOBanka, false, 0, false, tutar, tutar},
        {"negative amount", 7, -5, EOPortfoy, false, 0, false, tutar, tutar},
        {"not a number", 7, nan, EOPortfoy, false, 0, false, tutar, tutar},
        {"no account only", 0, 100, EOPortfoy, false, 0, false, hesap, hesap},
        {"cash box without date", 7, 100, EOKasa, false, 0, false, tarih, tarih},
        {"no endorsee", 7, 100, EOCiro, false, 0, true, ciro, ciro},
        {"no endorsement date", 7, 100, EOCiro, false, 9, false, ciro, ciro},
        {"endorsed to its own account", 7, 100, EOCiro, false, 7, true, cekSahibi, senetSahibi},
        {"own account after a zero amount", 7, 0, EOCiro, false, 7, true, cekSahibi, senetSahibi},
    };
    for (const Durum& d : durumlar) {
        TEvrakSatiri e = YeniEvrak(d.cari, kGun, EYAlinan, d.odeme, d.tutar);
        // A default QDate is invalid and stands for a date left empty, here and for the
        // endorsement date below.
        e.OdemeTarihi = d.odemeTarihi ? kGun : QDate();
        e.CiroCariID = d.ciroCari;
        e.CiroTarihi = d.ciroTarihi ? kGun : QDate();
        EXPECT_EQ(EvrakKaydetKontrol(EvrakTanimi(ETCek), e), d.cek) << d.ad;
        EXPECT_EQ(EvrakKaydetKontrol(EvrakTanimi(ETSenet), e), d.senet) << d.ad;
    }
}

TEST(CekSenetKurali, StoringSetsCaptionsSidesPlaceAndClearsAStaleEndorsement)
{
    struct Durum {
        TEvrakTuru tur;
        int yon;
        int odeme;
        bool odemeTarihi;
        const char* islemTuru;
        double borc, alacak;
        const char* odemeSekli;
        int kasaBankaID;
        const char* kasaBankaAdi;
        QDate odemeTarihiSonra;
        bool ciroKalir;
    };
    const QDate bugun(2024, 6, 1);
    // Traced for 250: a received paper goes to Alacak and a given one to Borc, with the other side
    // set to 0. Portfolio clears the payment date, a cash box without a date gets bugun, and a
    // bank keeps the date it had. An endorsement takes place 0 with the name "CİRO", although
    // place 4 is passed in.
    const Durum durumlar[] = {
        {ETCek, EYAlinan, EOPortfoy, true, "Alınan Çekler (ALACAK)", 0, 250, "PORTFÖY", 4, "AÇIK HESAP", {}, false},
        {ETCek, EYVerilen, EOKasa, false, "Verilen Çekler (BORÇ)", 250, 0, "KASA - PEŞİN", 4, "AÇIK HESAP", bugun, false},
        {ETCek, EYAlinan, EOBanka, true, "Alınan Çekler (ALACAK)", 0, 250, "BANKA", 4, "AÇIK HESAP", kGun, false},
        {ETCek, EYAlinan, EOCiro, true, "Alınan Çekler (ALACAK)", 0, 250, "CİRO ET", 0, "CİRO", {}, true},
        {ETSenet, EYVerilen, EOPortfoy, false, "Borç Senetleri (BORÇ)", 250, 0, "PORTFÖY", 4, "AÇIK HESAP", {}, false},
        {ETSenet, EYAlinan, EOCiro, false, "Alacak Senetleri (ALACAK)", 0, 250, "CİRO ET", 0, "CİRO", {}, true},
    };
    for (const Durum& d : durumlar) {
        TEvrakSatiri e = YeniEvrak(7, kGun, d.yon, d.odeme, 250);
        e.OdemeTarihi = d.odemeTarihi ? kGun : QDate();
        e.Borc = e.Alacak = 999;  // stale sides of an earlier direction
        // Each case starts with an endorsee and an endorsement date filled in. They may survive
        // only when the payment way is EOCiro; otherwise the paper would keep naming an account it
        // is no longer endorsed to.
        e.CiroCariID = 9;
        e.CiroTarihi = kGun;
        e.CiroAnaHareketID = 3;
        EvrakKaydetHazirla(EvrakTanimi(d.tur), e, 4, QStringLiteral("AÇIK HESAP"), bugun);
        const std::string ad = std::to_string(d.tur) + " " + std::to_string(d.odeme);
        EXPECT_EQ(e.IslemTuru, QString::fromUtf8(d.islemTuru)) << ad;
        EXPECT_EQ(e.Borc, d.borc) << ad;
        EXPECT_EQ(e.Alacak, d.alacak) << ad;
        EXPECT_EQ(e.OdemeSekli, QString::fromUtf8(d.odemeSekli)) << ad;
        EXPECT_EQ(e.KasaBankaID, d.kasaBankaID) << ad;
        EXPECT_EQ(e.KasaBankaAdi, QString::fromUtf8(d.kasaBankaAdi)) << ad;
        EXPECT_EQ(e.OdemeTarihi, d.odemeTarihiSonra) << ad;
        EXPECT_EQ(e.CiroCariID, d.ciroKalir ? 9 : 0) << ad;
        EXPECT_EQ(e.CiroTarihi, d.ciroKalir ? kGun : QDate()) << ad;
    }
}

TEST(CekSenetKurali, EndorseeChoiceKeepsADateAlreadySet)
{
    TEvrakSatiri e = YeniEvrak(7, kGun, EYAlinan, EOCiro);
    EvrakCiroCariSec(e, 9, QDate(2024, 6, 1));
    EXPECT_EQ(e.CiroTarihi, QDate(2024, 6, 1));
    // The date passed in is a default for an empty field. The first choice fills it with 1 June;
    // the second changes the account to 11 but must not move the date to 1 July.
    EvrakCiroCariSec(e, 11, QDate(2024, 7, 1));
    EXPECT_EQ(e.CiroCariID, 11);
    EXPECT_EQ(e.CiroTarihi, QDate(2024, 6, 1));
}

// ---------------------------------------------------------------- on both engines

class CekSenetKuralTest : public KasaBankaTest {
protected:
    void SetUp() override
    {
        KasaBankaTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function only, so this
        // one would carry on. Without the check the cards would be inserted into a database that
        // was not set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        musteri = kart(QStringLiteral("ÇAĞLAR GIDA"));
        tedarikci = kart(QStringLiteral("ŞİMŞEK TOPTAN"));
        ziraat = banka(QStringLiteral("ZİRAAT ÖDEME"));
    }

    QString onEk() const { return Oturum().TabloOnEki; }
    int vt() const { return Oturum().VeriTabaniTuru; }

    // The account's balance by the balance rule of every account list.
    double bakiye(int cari)
    {
        // The sign follows debit minus credit: a received paper of 300 brings its account to -300,
        // and the endorsement copy, a debit on the endorsee, raises that account by the paper's
        // amount.
        QSqlQuery q = db().query(TFonkDB::MSSQLSorgu(QStringLiteral("Select ") + ekSQLCariBakiye(onEk(), vt()) +
                                                         QStringLiteral(" From ") + onEk() +
                                                         QStringLiteral("ChKart Where CariID=?"),
                                                     vt()),
                                 {cari});
        EXPECT_TRUE(q.next()) << db().lastError().toStdString();
        return q.value(QStringLiteral("TTBakiye")).toDouble();
    }
    double bankada()
    {
        vn::db::Dataset b;
        EXPECT_TRUE(fnkHesaplaKasaBakiye(baglam(), b, KBTBanka, ziraat, false, {}, {}));
        return b.field(QStringLiteral("KalanTutar")).asFloat();
    }
    // Neither count filters on Silindi. A copy that was merely flagged as deleted, with its link
    // kept, would still be counted here, so an expected 0 means more than a hidden row.
    int kopyaSayisi() { return deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket WHERE CiroAnaHareketID>0")).toInt(); }
    int satirSayisi() { return deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket")).toInt(); }

    // The window's steps of a store: the checks, the values, the store.
    QString kaydet(const TEvrakTanimi& t, TEvrakSatiri& e, TEvrakKaydi* sonuc = nullptr)
    {
        // A refused row goes back to the caller with its message before anything in it is prepared
        // or stored, so the database stays as it was.
        const QString m = EvrakKaydetKontrol(t, e);
        if (!m.isEmpty())
            return m;
        // Only a bank payment names a place here; the other ways pass 0 and an empty name. kGun is
        // the payment date used when one is required and missing.
        EvrakKaydetHazirla(t, e, e.OdemeKodu == EOBanka ? ziraat : 0,
                           e.OdemeKodu == EOBanka ? QStringLiteral("ZİRAAT ÖDEME") : QString(), kGun);
        const TDegerSonuc<TEvrakKaydi> s = EvrakKaydet(baglam(), t, e);
        // A store that fails is recorded as a test failure and is not returned to the caller.
        // Tests that expect the store to fail therefore have to call EvrakKaydet directly instead
        // of this helper.
        EXPECT_TRUE(s) << tx(s.mesaj);
        if (sonuc)
            *sonuc = s.deger;
        // An empty result stands for a plain success. The one text returned after a successful
        // store is the notice that the paper's copy was removed.
        return s.deger.kopya == TKopyaIslemi::Silindi ? QString::fromUtf8(t.kopyaSilindi) : QString();
    }

    // The copy row of a paper against the paper as stored.
    void kopyaDogru(const TEvrakTanimi& t, int evrakID)
    {
        // Joins the copy to its paper through CiroAnaHareketID. Columns 0 to 19 come from the copy
        // and 20 to 26 from the paper, and the checks below go by position, so a column added in
        // the middle shifts all that follow.
        QSqlQuery k = db().query(
            QStringLiteral("SELECT k.CariID, k.CiroCariID, k.Tarih, k.VadeTarihi, k.Tutar, k.Borc, k.Alacak, k.IslemKodu, "
                           "k.IslemTuru, k.OdemeKodu, k.OdemeSekli, k.KasaBankaID, k.OdemeTarihi, k.CS_KimeAitKodu, "
                           "k.HareketTurKodu, k.HareketTurAdi, k.Aciklama, k.CS_KefilAdi, k.TaksitTakipID, k.EvrakNo, "
                           "e.CiroCariID, e.CariID, e.CiroTarihi, e.VadeTarihi, e.Tutar, e.Aciklama, e.CS_KefilAdi "
                           "FROM Kx_1_1_CariHareket k JOIN Kx_1_1_CariHareket e ON e.CariHareketID=k.CiroAnaHareketID "
                           "WHERE k.CiroAnaHareketID=?"),
            {evrakID});
        // A failed ASSERT leaves this helper only; the calling test goes on with its next line.
        ASSERT_TRUE(k.next()) << db().lastError().toStdString();
        EXPECT_EQ(k.value(0).toInt(), k.value(20).toInt());  // on the endorsee
        EXPECT_EQ(k.value(1).toInt(), k.value(21).toInt());  // naming the paper's account
        EXPECT_EQ(EvrakTarihi(k.value(2)), EvrakTarihi(k.value(22)));
        EXPECT_EQ(EvrakTarihi(k.value(3)), EvrakTarihi(k.value(23)));
        EXPECT_EQ(k.value(4).toDouble(), k.value(24).toDouble());
        // The copy's debit is compared with the paper's Tutar, not with its Borc: a received paper
        // has its amount on the credit side, and the copy turns that into a debit on the endorsee.
        EXPECT_EQ(k.value(5).toDouble(), k.value(24).toDouble());
        EXPECT_EQ(k.value(6).toDouble(), 0);
        EXPECT_EQ(k.value(7).toInt(), EYVerilen);
        EXPECT_EQ(k.value(8).toString(), QString::fromUtf8(t.kopyaIslemTuru));
        EXPECT_EQ(k.value(9).toInt(), EOPortfoy);
        // The copy carries this spelling, not the "PORTFÖY" that EvrakKaydetHazirla writes on a
        // paper.
        EXPECT_EQ(k.value(10).toString(), QStringLiteral("Portfoy"));
        EXPECT_EQ(k.value(11).toInt(), 0);
        EXPECT_TRUE(k.value(12).isNull());
        // This code marks the row as a copy. The trigger in the rollback test picks out copies by
        // the same value.
        EXPECT_EQ(k.value(13).toInt(), 1);
        EXPECT_EQ(k.value(14).toInt(), int(t.tur));
        EXPECT_EQ(k.value(15).toString(), t.tur == ETCek ? QStringLiteral("ÇEK-İŞLEMİ") : QStringLiteral("SENET-İŞLEMİ"));
        EXPECT_EQ(k.value(16).toString(), k.value(25).toString());
        EXPECT_EQ(k.value(17).toString(), k.value(26).toString());
        // The copy takes over neither the instalment series nor the paper's number, even when the
        // paper has them.
        EXPECT_EQ(k.value(18).toInt(), 0);
        EXPECT_TRUE(k.value(19).toString().isEmpty());
        EXPECT_FALSE(k.next()) << "one copy only";
    }

    int musteri = 0, tedarikci = 0, ziraat = 0;
};

TEST_P(CekSenetKuralTest, PaperLifeCycleMovesBalancesAndKeepsOneCopy)
{
    for (const TEvrakTuru tur : kTurler) {
        SCOPED_TRACE(tur == ETCek ? "cheque" : "note");
        const TEvrakTanimi& t = EvrakTanimi(tur);
        // Both kinds run in one test on the same database. Without emptying the table, the note's
        // pass would start from the balances and copies the cheque's pass left behind.
        ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM Kx_1_1_CariHareket")));
        // The three papers live outside the steps, which capture them by reference: the id and
        // values that one step stores are what a later step works on. The steps cannot be
        // reordered or run alone.
        TEvrakSatiri a, b, c;
        // One step, the message it must return, and the state after it. The balances and the copy
        // count are running totals, not the change made by the step.
        struct Adim {
            const char* ad;
            std::function<QString()> islem;
            QString mesaj;
            double musteriBakiye, tedarikciBakiye, banka;
            int kopyalar;
        };
        const Adim adimlar[] = {
            {"received into portfolio",
             [&] {
                 a = YeniEvrak(musteri, kGun, EYAlinan, EOPortfoy, 300);
                 a.EvrakNo = QStringLiteral("A-1");
                 return kaydet(t, a);
             },
             {}, -300, 0, 0, 0},
            {"endorsed on its first save",
             [&] {
                 b = YeniEvrak(musteri, kGun, EYAlinan, EOPortfoy, 1000);
                 // The quotes, the semicolon and the dashes would break a statement put together
                 // from raw text. They have to arrive as data in the paper and again in its copy.
                 b.Aciklama = QStringLiteral("O'NEIL \"vadeli\"; --");
                 b.CS_KefilAdi = QStringLiteral("İhsan Öztürk");
                 b.VadeTarihi = QDate(2024, 8, 31);
                 EXPECT_TRUE(EvrakOdemeSekliSec(t, b, EOCiro, 0).isEmpty());
                 EvrakCiroCariSec(b, tedarikci, QDate(2024, 5, 8));
                 TEvrakKaydi s;
                 const QString m = kaydet(t, b, &s);
                 EXPECT_EQ(s.kopya, TKopyaIslemi::Eklendi);
                 EXPECT_GT(b.CariHareketID, 0);
                 kopyaDogru(t, b.CariHareketID);
                 return m;
             },
             {}, -1300, 1000, 0, 1},
            {"saved again with a new amount",
             [&] {
                 // The customer now owes the sum of both papers with the opposite sign, 300 + 1200
                 // = 1500, and the endorsee moves from 1000 to 1200. The existing copy must be
                 // updated; inserting a second one would give 2 copies and a balance of 2200.
                 b.Tutar = 1200;
                 b.CS_KefilAdi = QStringLiteral("Gülşen Çelik");
                 TEvrakKaydi s;
                 const QString m = kaydet(t, b, &s);
                 EXPECT_EQ(s.kopya, TKopyaIslemi::Guncellendi);
                 kopyaDogru(t, b.CariHareketID);
                 return m;
             },
             {}, -1500, 1200, 0, 1},
            {"collected into the bank",
             [&] {
                 // Leaving the endorsement removes the copy, so the endorsee drops from 1200 to 0
                 // while the bank gains the same 1200. The customer's balance stays at -1500,
                 // since the paper itself is still received.
                 EXPECT_TRUE(EvrakOdemeSekliSec(t, b, EOBanka, 1).isEmpty());
                 b.OdemeTarihi = QDate(2024, 5, 20);
                 return kaydet(t, b);
             },
             QString::fromUtf8(t.kopyaSilindi), -1500, 0, 1200, 0},
            {"a given paper cannot be endorsed",
             [&] {
                 // This paper is never stored; only the returned message is checked, and the
                 // numbers repeat those of the step before.
                 c = YeniEvrak(tedarikci, kGun, EYVerilen, EOPortfoy, 50);
                 return EvrakOdemeSekliSec(t, c, EOCiro, 0);
             },
             QString::fromUtf8(t.sadeceAlinanCiro), -1500, 0, 1200, 0},
            {"endorsed to its own account",
             [&] {
                 EvrakOdemeSekliSec(t, a, EOCiro, 0);
                 EvrakCiroCariSec(a, musteri, kGun);
                 const QString m = kaydet(t, a);
                 // The refusal came before the store, so the saved row is still in portfolio. The
                 // row in memory is set back to match it for the next step.
                 a.OdemeKodu = EOPortfoy;
                 return m;
             },
             QString::fromUtf8(t.ciroSahibiOlamaz), -1500, 0, 1200, 0},
            {"an endorsed paper and its copy are not deleted",
             [&] {
                 EvrakOdemeSekliSec(t, a, EOCiro, 0);
                 // The endorsement date was already set in the refused step, so replacing the
                 // account is enough to make the row valid.
                 a.CiroCariID = tedarikci;
                 EXPECT_TRUE(kaydet(t, a).isEmpty());
                 const int kopya = deger(QStringLiteral("SELECT CariHareketID FROM Kx_1_1_CariHareket WHERE CiroAnaHareketID=?"),
                                         {a.CariHareketID})
                                       .toInt();
                 // The copy's own id is refused with an empty message, unlike the endorsed paper
                 // below, which is refused with TSonuc::Red and the text that explains why.
                 const TSonuc yok = EvrakSil(baglam(), t, kopya, QDateTime(kGun, QTime(9, 30)));
                 EXPECT_FALSE(yok);
                 EXPECT_TRUE(yok.mesaj.isEmpty()) << tx(yok.mesaj);
                 const TSonuc cirolu = EvrakSil(baglam(), t, a.CariHareketID, QDateTime(kGun, QTime(9, 30)));
                 EXPECT_FALSE(cirolu);
                 EXPECT_EQ(cirolu.tur, TSonuc::Red);
                 EXPECT_EQ(cirolu.mesaj, QString::fromUtf8(t.ciroluSilinemez));
                 return QString();
             },
             {}, -1500, 300, 1200, 1},
            {"the collected paper deleted",
             [&] {
                 // Not a paper of the other kind.
                 const TSonuc baskaTur = EvrakSil(baglam(), EvrakTanimi(tur == ETCek ? ETSenet : ETCek),
                                                  b.CariHareketID, QDateTime(kGun, QTime(9, 30)));
                 // An id that belongs to the other kind is refused like the copy's id above, with
                 // no message, and the paper is still there for the delete that follows.
                 EXPECT_FALSE(baskaTur);
                 EXPECT_TRUE(baskaTur.mesaj.isEmpty()) << tx(baskaTur.mesaj);
                 const TSonuc silindi = EvrakSil(baglam(), t, b.CariHareketID, QDateTime(kGun, QTime(9, 30)));
                 EXPECT_TRUE(silindi);
                 EXPECT_EQ(silindi.mesaj, QStringLiteral("Kayıt başarıyla silindi"));
                 // The deleted row can still be read and carries the time handed to EvrakSil. It
                 // no longer counts, though: the customer goes from -1500 to -300 and the bank
                 // from 1200 to 0.
                 EXPECT_EQ(deger(QStringLiteral("SELECT SilmeSaat FROM Kx_1_1_CariHareket WHERE CariHareketID=?"),
                                 {b.CariHareketID})
                               .toString(),
                           QStringLiteral("09:30:00"));
                 return QString();
             },
             {}, -300, 300, 0, 1},
        };
        for (const Adim& d : adimlar) {
            SCOPED_TRACE(d.ad);
            // The step runs inside this check, so the balances below are read after its changes.
            EXPECT_EQ(d.islem(), d.mesaj);
            EXPECT_NEAR(bakiye(musteri), d.musteriBakiye, 1e-6);
            EXPECT_NEAR(bakiye(tedarikci), d.tedarikciBakiye, 1e-6);
            EXPECT_NEAR(bankada(), d.banka, 1e-6);
            EXPECT_EQ(kopyaSayisi(), d.kopyalar);
        }
        // The number given in the first step must survive the later store that endorsed the paper.
        EXPECT_EQ(deger(QStringLiteral("SELECT EvrakNo FROM Kx_1_1_CariHareket WHERE CariHareketID=?"), {a.CariHareketID})
                      .toString(),
                  QStringLiteral("A-1"));
    }
}

TEST_P(CekSenetKuralTest, StoredPaperReadsBackAsWritten)
{
    const TEvrakTanimi& t = EvrakTanimi(ETCek);
    TEvrakSatiri e = YeniEvrak(musteri, kGun, EYAlinan, EOCiro, 1234.56);
    e.VadeTarihi = QDate(2025, 1, 31);
    e.EvrakNo = QStringLiteral("ÇK-0042");
    e.Aciklama = QStringLiteral("O'NEIL \"şubat\"");
    e.CS_KesideYeri = QStringLiteral("İZMİR");
    e.CS_BankaBilgisi = QStringLiteral("Ziraat Bankası / Konak");
    e.CS_KefilAdi = QStringLiteral("Ümit Ağaoğlu");
    e.CS_KefilAdresi = QStringLiteral("Gül Sk. 3");
    e.VadeUyariVer = false;
    e.GunOnceUyar = 4;
    EvrakCiroCariSec(e, tedarikci, QDate(2024, 5, 9));
    ASSERT_TRUE(kaydet(t, e).isEmpty());
    TEvrakSatiri okunan;
    // Starts at -1, a value the read should not give, so that the 0 expected below shows that
    // EvrakOku really wrote it.
    int taksit = -1;
    const TDegerSonuc<bool> okundu = EvrakOku(baglam(), e.CariHareketID, okunan, &taksit);
    ASSERT_TRUE(okundu) << tx(okundu.mesaj);
    // Two answers are kept apart: the result itself says whether the read worked, and its deger
    // whether a row was found. The unknown id at the end gives true for the first and false for
    // the second.
    ASSERT_TRUE(okundu.deger);
    EXPECT_EQ(taksit, 0);
    // Puts the fields of a row into one list so that a single comparison covers them. A field
    // added to TEvrakSatiri is not covered until it is added here. The payment date is compared by
    // validity alone, as an endorsed paper has none.
    const auto alanlar = [](const TEvrakSatiri& r) {
        return QVariantList{r.CariHareketID, r.CariID, r.Tarih, r.VadeTarihi, r.EvrakNo, r.Aciklama, r.IslemKodu,
                            r.IslemTuru, r.Tutar, r.Borc, r.Alacak, r.OdemeKodu, r.OdemeSekli, r.KasaBankaID,
                            r.KasaBankaAdi, r.OdemeTarihi.isValid(), r.CS_KesideYeri, r.CS_BankaBilgisi, r.CS_KefilAdi,
                            r.CS_KefilAdresi, r.CS_KimeAitKodu, r.VadeUyariVer, r.GunOnceUyar, r.CiroCariID,
                            r.CiroTarihi, r.CiroAnaHareketID};
    };
    EXPECT_EQ(alanlar(okunan), alanlar(e));
    const TDegerSonuc<bool> yok = EvrakOku(baglam(), e.CariHareketID + 100, okunan);
    EXPECT_TRUE(yok);
    EXPECT_FALSE(yok.deger);
}

TEST_P(CekSenetKuralTest, InstalmentNoteKeepsItsSeriesItsCopyHasNone)
{
    const TEvrakTanimi& t = EvrakTanimi(ETSenet);
    TEvrakSatiri e = YeniEvrak(musteri, kGun, EYAlinan, EOPortfoy, 400);
    ASSERT_TRUE(kaydet(t, e).isEmpty());
    // The series and the payment link are written straight to the table after the first save, so
    // the row in memory was not told of them. A second save that wrote default values into these
    // columns would cut the note off from its series and its invoice.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_CariHareket SET TaksitTakipID=7, OdemeYapilanHareketID=5 "
                                         "WHERE CariHareketID=?"),
                          {e.CariHareketID}));
    EvrakOdemeSekliSec(t, e, EOCiro, 0);
    EvrakCiroCariSec(e, tedarikci, kGun);
    ASSERT_TRUE(kaydet(t, e).isEmpty());
    EXPECT_EQ(deger(QStringLiteral("SELECT TaksitTakipID FROM Kx_1_1_CariHareket WHERE CariHareketID=?"), {e.CariHareketID})
                  .toInt(),
              7);
    EXPECT_EQ(deger(QStringLiteral("SELECT OdemeYapilanHareketID FROM Kx_1_1_CariHareket WHERE CariHareketID=?"),
                    {e.CariHareketID})
                  .toInt(),
              5);
    kopyaDogru(t, e.CariHareketID);
}

TEST_P(CekSenetKuralTest, CopyThatCannotBeWrittenLeavesNeitherRow)
{
    for (const TEvrakTuru tur : kTurler) {
        SCOPED_TRACE(tur == ETCek ? "cheque" : "note");
        const TEvrakTanimi& t = EvrakTanimi(tur);
        // Stored before the trigger exists, so that two cases can be tried: a new paper whose
        // insert must be undone, and an existing one whose update must be undone.
        TEvrakSatiri eski = YeniEvrak(musteri, kGun, EYAlinan, EOPortfoy, 80);
        ASSERT_TRUE(kaydet(t, eski).isEmpty());
        const int once = satirSayisi();

        // Every copy (CS_KimeAitKodu 1) fails to be written from now on.
        const bool ok = isLocal()
                            ? db().exec(QStringLiteral(
                                  "CREATE TRIGGER trKopyaHata BEFORE INSERT ON Kx_1_1_CariHareket WHEN NEW.CS_KimeAitKodu=1 "
                                  "BEGIN SELECT RAISE(ABORT, 'kopya yazilamadi'); END"))
                            : db().exec(QStringLiteral(
                                  "CREATE TRIGGER trKopyaHata BEFORE INSERT ON Kx_1_1_CariHareket FOR EACH ROW "
                                  "BEGIN IF NEW.CS_KimeAitKodu=1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='kopya yazilamadi'; "
                                  "END IF; END"));
        // Both triggers stop the insert with the same text, so the message check below holds on
        // either engine. Papers themselves pass, as their CS_KimeAitKodu is not 1.
        ASSERT_TRUE(ok) << db().lastError().toStdString();

        TEvrakSatiri yeni = YeniEvrak(musteri, kGun, EYAlinan, EOCiro, 500);
        EvrakCiroCariSec(yeni, tedarikci, kGun);
        // The steps are called one by one because kaydet expects its store to succeed.
        EvrakKaydetHazirla(t, yeni, 0, QString(), kGun);
        TDegerSonuc<TEvrakKaydi> s = EvrakKaydet(baglam(), t, yeni);
        EXPECT_FALSE(s);
        EXPECT_EQ(s.tur, TSonuc::VeriHatasi);
        EXPECT_TRUE(s.mesaj.contains(QStringLiteral("kopya yazilamadi"))) << tx(s.mesaj);
        // The copy needs the paper's id, so the paper is written first and then rolled back. An id
        // left in the row would point to a record that does not exist.
        EXPECT_EQ(yeni.CariHareketID, 0);

        EvrakOdemeSekliSec(t, eski, EOCiro, 0);
        EvrakCiroCariSec(eski, tedarikci, kGun);
        EvrakKaydetHazirla(t, eski, 0, QString(), kGun);
        s = EvrakKaydet(baglam(), t, eski);
        EXPECT_FALSE(s);
        // The paper was being changed from portfolio to endorsed when its copy failed. Reading
        // EOPortfoy from the table shows that the update was undone together with the copy.
        EXPECT_EQ(deger(QStringLiteral("SELECT OdemeKodu FROM Kx_1_1_CariHareket WHERE CariHareketID=?"),
                        {eski.CariHareketID})
                      .toInt(),
                  EOPortfoy);
        EXPECT_EQ(satirSayisi(), once);
        EXPECT_NEAR(bakiye(tedarikci), 0, 1e-6);
        // The second kind creates a trigger of the same name, which would fail if this one were
        // still there.
        ASSERT_TRUE(db().exec(QStringLiteral("DROP TRIGGER trKopyaHata")));
    }
}

VN_DB_TEST_SUITE(CekSenetKuralTest);

// ---------------------------------------------------------------- paying an invoice with papers

class CekSenetFaturaTest : public CekSenetKuralTest {
protected:
    void SetUp() override
    {
        CekSenetKuralTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Inserts movement rows directly, past the rules and the store, so that states such as
        // deleted or linked to another invoice can be set at will. The map is taken by value, and
        // the fixed columns are put over anything of the same name in it.
        const auto satir = [this](int cari, int turKodu, int yon, double tutar, QVariantMap ek = {}) {
            ek.insert(QStringLiteral("CariID"), cari);
            ek.insert(QStringLiteral("HareketTurKodu"), turKodu);
            ek.insert(QStringLiteral("IslemKodu"), yon);
            ek.insert(QStringLiteral("Tutar"), tutar);
            ek.insert(QStringLiteral("Tarih"), kGun);
            ek.insert(QStringLiteral("VadeTarihi"), QDate(2024, 9, 15));
            return ekle(QStringLiteral("Kx_1_1_CariHareket"), ek);
        };
        satis = satir(musteri, 100, 0, 1000);
        alis = satir(musteri, 101, 1, 700);
        const int baskaFatura = satir(tedarikci, 100, 0, 50);
        alinanCek = satir(musteri, 5, 1, 400, {{QStringLiteral("OdemeKodu"), 2}, {QStringLiteral("KasaBankaID"), ziraat}});
        alinanSenet = satir(musteri, 4, 1, 250, {{QStringLiteral("TaksitTakipID"), 3}, {QStringLiteral("OdemeKodu"), 3}});
        verilenCek = satir(musteri, 5, 0, 90);
        // The next three rows each miss the list for a single reason, and all three are received
        // papers like the two that belong there. Dropping one condition from the query brings
        // exactly one of them in.
        satir(tedarikci, 5, 1, 60);                                                                // another account
        satir(musteri, 5, 1, 70, {{QStringLiteral("OdemeYapilanHareketID"), baskaFatura}});       // pays another
        satir(musteri, 4, 1, 80, {{QStringLiteral("Silindi"), true}});                             // deleted
        // With the 300 here the sales invoice of 1000 has 700 open. The deleted payment of 999
        // after it must not be added.
        satir(musteri, 0, 1, 300, {{QStringLiteral("OdemeYapilanHareketID"), satis}});           // a cash payment
        satir(musteri, 0, 1, 999, {{QStringLiteral("OdemeYapilanHareketID"), satis}, {QStringLiteral("Silindi"), true}});
    }

    QList<int> liste(int faturaIslemKodu)
    {
        // The list is asked for by paper direction, not by invoice direction: CekSenetFaturaYonu
        // turns the sales invoice's 0 into 1, the code of received papers.
        QSqlQuery q = db().query(TFonkDB::MSSQLSorgu(CekSenetListeSQL(onEk(), vt()), vt()),
                                 QVariantMap{{QStringLiteral("IslemKodu"), CekSenetFaturaYonu(faturaIslemKodu)},
                                             {QStringLiteral("CariID"), musteri}});
        EXPECT_TRUE(q.isActive()) << db().lastError().toStdString();
        QList<int> l;
        while (q.next())
            l << q.value(QStringLiteral("CariHareketID")).toInt();
        // Sorted by id, so the expected lists in the tests have to name the papers in the order
        // they were inserted.
        std::sort(l.begin(), l.end());
        return l;
    }
    // HSB_OdenenTutar and HSB_KalanOdeme of the invoice row; nothing for none.
    std::optional<std::pair<double, double>> fatura(int id)
    {
        QSqlQuery q = db().query(TFonkDB::MSSQLSorgu(CekSenetFaturaSQL(onEk(), vt()), vt()), QVariantMap{{QStringLiteral("FaturaID"), id}});
        EXPECT_TRUE(q.isActive()) << db().lastError().toStdString();
        if (!q.next())
            return std::nullopt;
        EXPECT_EQ(q.value(QStringLiteral("HSB_Unvan")).toString(), QStringLiteral("ÇAĞLAR GIDA"));
        return std::make_pair(q.value(QStringLiteral("HSB_OdenenTutar")).toDouble(),
                              q.value(QStringLiteral("HSB_KalanOdeme")).toDouble());
    }
    double odenen(int id)
    {
        // The sum alone cannot tell a failed query from an invoice with nothing paid, as both
        // could read 0; the flag tells them apart.
        bool tamam = false;
        const double d = FnFaturaOdenenTutar(db(), onEk(), vt(), id, &tamam);
        EXPECT_TRUE(tamam);
        return d;
    }

    int satis = 0, alis = 0, alinanCek = 0, alinanSenet = 0, verilenCek = 0;
};

TEST_P(CekSenetFaturaTest, ListsTheAccountsUnlinkedPapersOfTheInvoicesDirection)
{
    EXPECT_EQ(liste(0), (QList<int>{alinanCek, alinanSenet}));  // sales: received papers in any state
    EXPECT_EQ(liste(1), (QList<int>{verilenCek}));              // purchase: given papers
    QSqlQuery q = db().query(TFonkDB::MSSQLSorgu(CekSenetListeSQL(onEk(), vt()), vt()),
                             QVariantMap{{QStringLiteral("IslemKodu"), 1}, {QStringLiteral("CariID"), musteri}});
    // The note has no bank, and its row must still come with an empty place name. A join that
    // required a bank would lose it.
    QStringList yerler;
    while (q.next())
        yerler << q.value(QStringLiteral("HSB_KasaBankaAdi")).toString() + u'/' + q.value(QStringLiteral("HSB_Unvan")).toString();
    yerler.sort();
    EXPECT_EQ(yerler, (QStringList{QStringLiteral("/ÇAĞLAR GIDA"), QStringLiteral("ZİRAAT ÖDEME/ÇAĞLAR GIDA")}));
    EXPECT_EQ(HSBTaksitDurum(0), QStringLiteral("TEK-SENET"));
    EXPECT_EQ(HSBTaksitDurum(3), QStringLiteral("TAKSİT-SENEDİ"));
}

TEST_P(CekSenetFaturaTest, NewPaperForTheOpenAmountIsListedUntilAppliedThenCounts)
{
    EXPECT_EQ(fatura(satis), std::make_optional(std::make_pair(300.0, 700.0)));
    EXPECT_EQ(fatura(0), std::nullopt);
    EXPECT_DOUBLE_EQ(odenen(satis), 300);
    EXPECT_DOUBLE_EQ(odenen(0), 0);  // not the sum of every row that pays nothing
    EXPECT_DOUBLE_EQ(odenen(alis), 0);

    // "ÇEK EKLE": a received cheque in portfolio for the open amount.
    const TEvrakTanimi& t = EvrakTanimi(ETCek);
    // The open amount is 1000 - 300 = 700, and the direction comes from the invoice, as in the
    // list.
    TEvrakSatiri e = YeniEvrak(musteri, kGun, CekSenetFaturaYonu(0), EOPortfoy, 1000 - odenen(satis));
    ASSERT_TRUE(kaydet(t, e).isEmpty());
    EXPECT_EQ(liste(0), (QList<int>{alinanCek, alinanSenet, e.CariHareketID}));
    // Storing the paper pays nothing yet: it joins the list, and the invoice stays at 300 until
    // the two are linked.
    EXPECT_DOUBLE_EQ(odenen(satis), 300);

    // Linking makes the 700 count, so the paid sum is 300 + 700 = 1000 and nothing stays open. The
    // paper also leaves the list, since a linked one is no longer offered.
    EXPECT_TRUE(CekSenetFaturayaBagla(baglam(), e.CariHareketID, satis));
    EXPECT_DOUBLE_EQ(odenen(satis), 1000);
    EXPECT_EQ(fatura(satis), std::make_optional(std::make_pair(1000.0, 0.0)));
    EXPECT_EQ(liste(0), (QList<int>{alinanCek, alinanSenet}));

    // Taken meanwhile by another invoice, or nothing chosen: nothing written.
    const struct {
        int evrak;
        const char* mesaj;  // its start
    } redler[] = {{e.CariHareketID, "Seçilen çek/senet bu arada başka bir belgeye bağlanmış veya silinmiş."},
                  {0, "Listeden bir çek/senet seçilmedi."}};
    for (const auto& r : redler) {
        // Both refusals aim at the purchase invoice. The sums after the loop show that the cheque
        // still pays the sales invoice and that the purchase invoice received nothing.
        const TSonuc s = CekSenetFaturayaBagla(baglam(), r.evrak, alis);
        EXPECT_FALSE(s);
        EXPECT_EQ(s.tur, TSonuc::Red);
        EXPECT_TRUE(s.mesaj.startsWith(QString::fromUtf8(r.mesaj))) << tx(s.mesaj);
    }
    EXPECT_DOUBLE_EQ(odenen(satis), 1000);
    EXPECT_DOUBLE_EQ(odenen(alis), 0);

    // Overpaid: the preset amount is negative and the save refuses it.
    ASSERT_TRUE(CekSenetFaturayaBagla(baglam(), alinanCek, satis));
    // Linking the cheque of 400 brings the paid sum to 1400, so the preset is 1000 - 1400 = -400.
    // YeniEvrak keeps the negative amount as it is; the refusal comes from the save check, and the
    // row count stays the same.
    TEvrakSatiri fazla = YeniEvrak(musteri, kGun, EYAlinan, EOPortfoy, 1000 - odenen(satis));
    EXPECT_DOUBLE_EQ(fazla.Tutar, -400);
    const int once = satirSayisi();
    EXPECT_EQ(kaydet(EvrakTanimi(ETSenet), fazla), QStringLiteral("Senet Tutarı 0 (Sıfır)dan büyük olmalıdır."));
    EXPECT_EQ(satirSayisi(), once);
}

VN_DB_TEST_SUITE(CekSenetFaturaTest);

}  // namespace
