// Cashier cards on both engines: the retail panel's first cashier (a main
// account only, once), the cards window's main-account gate, a new card's
// values, its login name and generated password (hash only, shown once),
// the way of payment falling back to the open account, the cashier list's
// totals and choice, no password in any of their datasets, and pictures.
#include "CariKartSecFixture.h"

#include "accounts/CariKurulum.h"
#include "accounts/FrmPerkKasiyerCari.h"
#include "accounts/FrmPerkKasiyerSec.h"
#include "accounts/KasiyerKartKurali.h"
#include "common/KurulumAyar.h"
#include "common/SifreHash.h"
#include "core/Baglam.h"
#include "core/MenuKomutlari.h"
#include "core/Servisler.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/ModalRunner.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>

namespace {

using vn::ui::ModalRunner;

// Some tests call the rules directly with a context, others go through the windows and the menu
// commands, which work on the running session. That is why there are two ways to make the user a
// main account, anaHesap and anaBaglam.
class KasiyerKartTest : public CariKartSecTest {
protected:
    void SetUp() override
    {
        CariKartSecTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function. Without
        // this test the code would go on to CariKur with no database ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        CariKur();
    }
    void TearDown() override
    {
        // Scripts and menu commands are kept outside the fixture object and would reach into the
        // next test. The script also refers to local variables of the test that set it, which are
        // gone by now. gtest calls TearDown after a skipped SetUp too, so these removals may find
        // nothing to remove.
        ModalRunner::removeScript(QStringLiteral("TFrmPerkKasiyerCari"));
        for (const char* k : {"mPerkKasiyer", "mPerkKasiyerListesi", "MNUBtnPerakendeSatis"})
            MenuKomutlari::Kaldir(QLatin1String(k));
        // The base goes last, in the reverse order of SetUp, so the database is still there while
        // the commands are taken away.
        CariKartSecTest::TearDown();
    }
    void anaHesap(bool ana)
    {
        // An ASSERT in a helper leaves the helper only, not the test that called it.
        ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kullanici SET AnaHesap=? WHERE KullaniciID=?"),
                              {ana ? 1 : 0, kullanici}));
        // The session has already read its user, so the changed row alone would not reach it. The
        // user is looked up again to bring the flag in.
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(kullanici));
    }
    TBaglam anaBaglam(bool ana)
    {
        // Sets the flag on the local context alone; neither the user's row nor the session
        // changes. Use it for rules that take a context, and anaHesap for windows and menu
        // commands.
        TBaglam b = baglam(kullanici);
        b.anaHesap = ana;
        return b;
    }
    int kasiyer(const QString& unvan, QVariantMap alanlar = {})
    {
        // The map is a copy, so the caller's is left as it was. Inserting last means that these
        // two values win over whatever the caller gave for the same fields, and the card is a
        // cashier's in any case.
        alanlar.insert(QStringLiteral("PerakendeCari"), true);
        alanlar.insert(QStringLiteral("CariHesapTurID"), 1);
        return kart(unvan, alanlar);
    }
    int kasiyerSayisi()
    {
        // Deleted cards stay in the table with Silindi set, so they have to be left out here by
        // hand.
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_ChKart WHERE PerakendeCari=1 AND Silindi=0")).toInt();
    }
    QVariantMap kartSatiri(int cari)
    {
        // Field names become the keys. No such card gives an empty map, whose values then read as
        // 0 or an empty text, so a check for 0 alone would not notice a missing card.
        QVariantMap m;
        QSqlQuery q = db().query(QStringLiteral("SELECT * FROM Kx_1_1_ChKart WHERE CariID=?"), {cari});
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                m.insert(q.record().fieldName(i), q.value(i));
        return m;
    }
    // The text anywhere in the card table, or (local engine) in the bytes of
    // the database file and its log.
    bool veritabanindaVar(const QString& metin)
    {
        // Looks through each column and not just the password's, so a clear password stored under
        // another field is found too.
        QSqlQuery q = db().query(QStringLiteral("SELECT * FROM Kx_1_1_ChKart"));
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                if (q.value(i).toString().contains(metin))
                    return true;
        // The file is searched as raw bytes because text can remain in it after it has left the
        // table. Recent writes may sit only in the -wal file, the write-ahead log of SQLite, so
        // that is read as well.
        if (isLocal())
            for (const QString& yol : {params().path, params().path + QStringLiteral("-wal")}) {
                QFile f(yol);
                // A log file that does not exist cannot be opened and is simply passed over. The
                // text is compared as UTF-8.
                if (f.open(QIODevice::ReadOnly) && f.readAll().contains(metin.toUtf8()))
                    return true;
            }
        return false;
    }
    TFrmPerkKasiyerCari* kartlar()
    {
        // The window may close itself while it is being shown, when the user is not a main
        // account. The pointer is returned either way, so the caller has to check isVisible.
        auto* f = FormGetir(FrmPerkKasiyerCari);
        f->showModeless();
        vn::test::processEvents(20);
        return f;
    }
    static QAbstractButton* secenek(vn::ui::DbRadioGroup* g, const QString& metin)
    {
        // Finds a button by its exact caption. It returns null when there is none, so check the
        // result before clicking.
        for (QAbstractButton* b : g->findChildren<QAbstractButton*>())
            if (b->text() == metin)
                return b;
        return nullptr;
    }
};

TEST_P(KasiyerKartTest, TheFirstCashierIsMadeOnceAndByAMainAccountOnly)
{
    const QString sifre = KurulumAyar::ortak().ilkKasiyerSifresi();
    // With an empty password the later checks on the stored hash would say nothing about the
    // configured one.
    ASSERT_FALSE(sifre.isEmpty());
    kart(QStringLiteral("PERSONEL"), {{QStringLiteral("CariHesapTurID"), 1}});
    // A staff card that is not a cashier's and a deleted cashier exist from the start. If either
    // counted as a cashier, the main account's call below would report Var instead of making one.
    const int silinmis = kasiyer(QStringLiteral("SİLİNMİŞ KASİYER"), {{QStringLiteral("Silindi"), true}});
    ASSERT_GT(silinmis, 0);

    TIlkKasiyerSonucu s = IlkKasiyerOlustur(anaBaglam(false), sifre);
    // The result is true although nothing was made: being refused for want of a main account is
    // not an error here. Durum is what tells the outcomes apart, so a caller must look at it.
    EXPECT_TRUE(s);
    EXPECT_EQ(s.Durum, TIlkKasiyerSonucu::Yetkisiz);
    EXPECT_EQ(kasiyerSayisi(), 0);

    // The day is passed in, so the stored start date can be compared with a fixed one and does not
    // depend on when the test runs.
    s = IlkKasiyerOlustur(anaBaglam(true), sifre, {2026, 4, 2});
    ASSERT_TRUE(s) << s.mesaj.toStdString();
    EXPECT_EQ(s.Durum, TIlkKasiyerSonucu::Olusturuldu);
    // The password was supplied by the caller, so there is no generated one to hand back.
    EXPECT_TRUE(s.UretilenSifre.isEmpty());
    const QVariantMap r = kartSatiri(s.CariID);
    EXPECT_EQ(r.value(QStringLiteral("Unvan")).toString(), QStringLiteral("PERAKENDE KASİYER ADİ"));
    EXPECT_EQ(r.value(QStringLiteral("KullaniciAdi")).toString(), QStringLiteral("demo"));
    EXPECT_EQ(r.value(QStringLiteral("CariHesapTurID")).toInt(), 1);
    EXPECT_EQ(r.value(QStringLiteral("DefaultOdemeKodu")).toInt(), 1);
    EXPECT_EQ(r.value(QStringLiteral("PerkDuzeltYetkiID")).toInt(), 2);
    EXPECT_EQ(r.value(QStringLiteral("PerkSilmeYetkiID")).toInt(), 2);
    EXPECT_TRUE(r.value(QStringLiteral("PerakendeCari")).toBool());
    EXPECT_EQ(r.value(QStringLiteral("Prs_IseBaslamaTarihi")).toDate(), QDate(2026, 4, 2));
    // Two separate checks: the stored text has the form of a hash, and the supplied password fits
    // it.
    EXPECT_TRUE(SifreHashMi(r.value(QStringLiteral("Sifre")).toString()));
    EXPECT_TRUE(SifreDogrula(r.value(QStringLiteral("Sifre")).toString(), sifre));

    // The same call again must find the cashier made above and leave the count at 1.
    s = IlkKasiyerOlustur(anaBaglam(true), sifre);
    EXPECT_EQ(s.Durum, TIlkKasiyerSonucu::Var);
    EXPECT_EQ(kasiyerSayisi(), 1);
}

TEST_P(KasiyerKartTest, TheMarketButtonMakesAFirstCashierAndShowsTheCards)
{
    auto& dlg = vn::test::dialogs();
    int gosterilen = 0;
    // The script takes the place of the user while the window is shown modally. It counts the
    // showings, compares the window's list with the table and closes with mrCancel, without which
    // the modal call would wait for someone.
    ModalRunner::script(QStringLiteral("TFrmPerkKasiyerCari"), [&](vn::ui::Form& w) {
        ++gosterilen;
        auto& f = static_cast<TFrmPerkKasiyerCari&>(w);
        EXPECT_EQ(sutun(*f.AdoCariKart, QStringLiteral("Unvan")).size(), kasiyerSayisi());
        return int(vn::ui::mrCancel);
    });
    // Another user: no card; the cards window sends him out.
    MenuKomutlari::Calistir(QStringLiteral("MNUBtnPerakendeSatis"));
    EXPECT_EQ(kasiyerSayisi(), 0);
    EXPECT_EQ(gosterilen, 1);
    // The script is reached once even for this user; what he gets is an empty list and the refusal
    // message. The messages are then cleared so that the next step is compared with its own alone.
    EXPECT_EQ(dlg.texts(), QStringList{kKasiyerYetkisizMesaji});
    dlg.reset();
    // A main account: one card, the message and the window.
    anaHesap(true);
    MenuKomutlari::Calistir(QStringLiteral("MNUBtnPerakendeSatis"));
    EXPECT_EQ(kasiyerSayisi(), 1);
    EXPECT_EQ(gosterilen, 2);
    EXPECT_EQ(dlg.texts(), QStringList{kIlkKasiyerMesaji});
    dlg.reset();
    // The menu's two commands give the two windows.
    EXPECT_EQ(MenuKomutlari::Calistir(QStringLiteral("mPerkKasiyer")), FrmPerkKasiyerCari);
    EXPECT_EQ(MenuKomutlari::Calistir(QStringLiteral("mPerkKasiyerListesi")), FormGetir(FrmPerkKasiyerSec));
    // Once there is a cashier the button only opens the panel.
    MenuKomutlari::Calistir(QStringLiteral("MNUBtnPerakendeSatis"));
    EXPECT_EQ(kasiyerSayisi(), 1);
    // Still 2, so the cards window did not come up a third time, and no message was shown.
    EXPECT_EQ(gosterilen, 2);
    EXPECT_EQ(dlg.count(), 0);
}

TEST_P(KasiyerKartTest, TheCardsWindowListsCashiersForAMainAccountOnly)
{
    auto& dlg = vn::test::dialogs();
    // Six cards, of which only two belong in the list: the old cashier, the deleted one, the staff
    // card and the company must stay out. BERK is made before ALİ, so the order checked below is
    // not that of creation.
    kasiyer(QStringLiteral("BERK KASİYER"));
    kasiyer(QStringLiteral("ALİ KASİYER"), {{QStringLiteral("SikKullanilan"), true}});
    kasiyer(QStringLiteral("ESKİ KASİYER"), {{QStringLiteral("EskiCari"), true}});
    kasiyer(QStringLiteral("SİLİNMİŞ KASİYER"), {{QStringLiteral("Silindi"), true}});
    kart(QStringLiteral("PERSONEL"), {{QStringLiteral("CariHesapTurID"), 1}});
    kart(QStringLiteral("FİRMA"));

    // The session's user is not a main account yet, so the window has to tell him so and be closed
    // again by the time kartlar returns.
    auto* f = kartlar();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(dlg.texts(), QStringList{kKasiyerYetkisizMesaji});
    dlg.reset();

    anaHesap(true);
    // The window is fetched anew after the user's rights have changed, and the pointer from the
    // refused showing is not used again.
    f = kartlar();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(dlg.count(), 0);
    EXPECT_EQ(f->Sayfalar->currentWidget(), f->TabKasiyer);
    // Frequently used first, then as read.
    EXPECT_EQ(sutun(*f->AdoCariKart, QStringLiteral("Unvan")), QStringList({"ALİ KASİYER", "BERK KASİYER"}));
    // The search text is bound, never part of the statement.
    f->EdtAraBul->setText(QStringLiteral("ber'k"));
    f->BTNKisiBulClick();
    EXPECT_TRUE(sutun(*f->AdoCariKart, QStringLiteral("Unvan")).isEmpty());
    f->EdtAraBul->setText(QStringLiteral("BERK"));
    f->BTNKisiBulClick();
    EXPECT_EQ(sutun(*f->AdoCariKart, QStringLiteral("Unvan")), QStringList{"BERK KASİYER"});
    f->close();
}

TEST_P(KasiyerKartTest, ANewCardGetsItsLoginAndAPasswordShownOnce)
{
    auto& dlg = vn::test::dialogs();
    anaHesap(true);
    // The register has to exist before the window opens a new card: the save later gives the
    // cashier this one as the default.
    const int kasa = ekle(QStringLiteral("Kx_1_1_KasaBankaTanim"),
                          {{QStringLiteral("KasaBankaAdi"), QStringLiteral("MERKEZ KASA")},
                           {QStringLiteral("KasaBankaTuru"), 1}});
    auto* f = kartlar();
    f->BTNYeniKasiyerClick();
    ASSERT_TRUE(f->AdoCariKart->isEditing());
    // Reads the row being edited, before anything is stored, so these checks are about what the
    // window filled in and not what the save adds.
    const auto alan = [f](const char* ad) { return f->AdoCariKart->field(QLatin1String(ad)).value(); };
    EXPECT_EQ(alan("Unvan").toString(), QStringLiteral("Yeni Kasiyer Adı"));
    EXPECT_EQ(alan("PerkDuzeltYetkiID").toInt(), 2);
    EXPECT_EQ(alan("PerkSilmeYetkiID").toInt(), 2);
    EXPECT_EQ(alan("DefaultOdemeKodu").toInt(), 1);
    EXPECT_EQ(alan("Prs_IseBaslamaTarihi").toDate(), QDate::currentDate());
    // isVisibleTo asks whether the panel would show if its form did, so the answer depends on the
    // panel alone.
    EXPECT_TRUE(f->PNLKasaBanka->isVisibleTo(f));
    EXPECT_EQ(f->PNLKasaBanka->title(), QStringLiteral("KASA - PEŞİN"));

    // "BANKA" without a bank goes back to "AÇIK HESAP"; the save makes it cash.
    ASSERT_NE(secenek(f->RGOdemeKodu, QStringLiteral("BANKA")), nullptr);
    // The only register made here is a cash one, so the choice has nothing to point to and the
    // code falls to 0. After the save the table holds 1 again, with the cash register as the
    // default.
    secenek(f->RGOdemeKodu, QStringLiteral("BANKA"))->click();
    EXPECT_EQ(alan("DefaultOdemeKodu").toInt(), 0);
    EXPECT_FALSE(f->PNLKasaBanka->isVisibleTo(f));

    f->AdoCariKart->field(QStringLiteral("Unvan")).setValue(QStringLiteral("ZEYNEP KASİYER"));
    f->BTNKaydetClick();
    // Exactly two messages: first the one with the password, then the confirmation. The count is
    // an ASSERT because the password is read out of the first message.
    ASSERT_EQ(dlg.count(), 2) << dlg.texts().join(u'|').toStdString();
    EXPECT_EQ(dlg.texts().last(), QStringLiteral("Kasiyer Kaydedildi."));
    // The message is the one place where the generated password can be read, since only its hash
    // is stored. The captured digits are then tried against that hash.
    static const QRegularExpression gosterilen(QStringLiteral("giriş şifresi: (\\d+)"));
    const QRegularExpressionMatch m = gosterilen.match(dlg.texts().first());
    ASSERT_TRUE(m.hasMatch()) << dlg.texts().first().toStdString();
    const QString sifre = m.captured(1);
    EXPECT_TRUE(sifre.startsWith(u'0'));
    const int id = f->AdoCariKart->field(QStringLiteral("CariID")).asInteger();
    QVariantMap r = kartSatiri(id);
    EXPECT_TRUE(r.value(QStringLiteral("KullaniciAdi")).toString().startsWith(QStringLiteral("0-")));
    EXPECT_EQ(r.value(QStringLiteral("DefaultOdemeKodu")).toInt(), 1);
    EXPECT_EQ(r.value(QStringLiteral("DefaultKasaBankaID")).toInt(), kasa);
    EXPECT_EQ(r.value(QStringLiteral("CariHesapTurID")).toInt(), 1);
    const QString hash = r.value(QStringLiteral("Sifre")).toString();
    EXPECT_TRUE(SifreHashMi(hash));
    EXPECT_TRUE(SifreDogrula(hash, sifre));
    // Not even the raw bytes of the local database file may hold the shown password.
    EXPECT_FALSE(veritabanindaVar(sifre));
    dlg.reset();

    // The login name cleared once the card is written: its own id; the
    // stored password is kept and not shown again.
    ASSERT_TRUE(f->AdoCariKart->locate(QStringLiteral("CariID"), id));
    ASSERT_TRUE(f->AdoCariKart->edit());
    f->AdoCariKart->field(QStringLiteral("KullaniciAdi")).setValue(QString());
    f->BTNKaydetClick();
    // Only the confirmation is expected; a second message here would mean that a password had been
    // generated again.
    EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Kasiyer Kaydedildi.")});
    r = kartSatiri(id);
    // The card has an id by now, so the login name starts with it: for id 12 it would begin with
    // 12 and a dash. At the first save it began with 0.
    EXPECT_TRUE(r.value(QStringLiteral("KullaniciAdi")).toString().startsWith(QString::number(id) + u'-'));
    EXPECT_EQ(r.value(QStringLiteral("Sifre")).toString(), hash);
    dlg.reset();

    // A typed password replaces the hash; the box is empty afterwards.
    f->EdtSifre->setText(QStringLiteral("Yeni.Kasa-7"));
    f->BTNKaydetClick();
    EXPECT_TRUE(f->EdtSifre->text().isEmpty());
    EXPECT_TRUE(SifreDogrula(kartSatiri(id).value(QStringLiteral("Sifre")).toString(), QStringLiteral("Yeni.Kasa-7")));
    EXPECT_FALSE(veritabanindaVar(QStringLiteral("Yeni.Kasa-7")));
    dlg.reset();

    // Closing with an edit asks "KAYDET"; No drops it.
    ASSERT_TRUE(f->AdoCariKart->edit());
    f->AdoCariKart->field(QStringLiteral("Unvan")).setValue(QStringLiteral("DEĞİŞMEYECEK"));
    // The answer has to be waiting before the window is closed, because the question comes up
    // during close. The title is then read from the table, where the dropped edit must not have
    // arrived.
    dlg.answerNo(QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz?"));
    f->close();
    EXPECT_EQ(kartSatiri(id).value(QStringLiteral("Unvan")).toString(), QStringLiteral("ZEYNEP KASİYER"));
}

TEST_P(KasiyerKartTest, TheCashierListShowsSalesAndPaymentsAndHandsTheChoice)
{
    const int zeynep = kasiyer(QStringLiteral("ZEYNEP KASİYER"), {{QStringLiteral("Tel1"), QStringLiteral("0532")}});
    const int ali = kasiyer(QStringLiteral("ALİ KASİYER"));
    kart(QStringLiteral("FİRMA"));
    // The arguments after the card are debt, credit and a kind of movement. The 999 is entered
    // with kind 3 and must not show up in the totals, which are 300 and 200.
    hareket(zeynep, 300, 0, 2);   // a receipt
    hareket(zeynep, 0, 200, 0);   // its payment
    hareket(zeynep, 999, 0, 3);   // a line: never counted
    hareket(ali, 0, 50, 0);
    // The window is fetched before the script is set, because the script works on its dataset
    // directly and not on the form it is handed.
    auto* f = FormGetir(FrmPerkKasiyerSec);
    ModalRunner::script(QStringLiteral("TFrmPerkKasiyerSec"), [&](vn::ui::Form&) {
        EXPECT_EQ(sutun(*f->ADOCariSec, QStringLiteral("Unvan")), QStringList({"ALİ KASİYER", "ZEYNEP KASİYER"}));
        EXPECT_TRUE(f->ADOCariSec->locate(QStringLiteral("CariID"), zeynep));
        // Reads the current row, so each value belongs to the card last found with locate.
        const auto deger = [f](const char* ad) { return f->ADOCariSec->field(QLatin1String(ad)).value(); };
        EXPECT_DOUBLE_EQ(deger("TTBorc").toDouble(), 300);
        EXPECT_DOUBLE_EQ(deger("TTAlacak").toDouble(), 200);
        // The balance is debt less credit, 300 - 200 = 100, hence BORÇLU. The other cashier has
        // only a payment of 50, which puts the balance on the other side.
        EXPECT_DOUBLE_EQ(deger("TBorcBakiyesi").toDouble(), 100);
        EXPECT_EQ(deger("TBakiyeDurumTXT").toString(), QStringLiteral("BORÇLU"));
        EXPECT_TRUE(f->ADOCariSec->locate(QStringLiteral("CariID"), ali));
        EXPECT_EQ(deger("TBakiyeDurumTXT").toString(), QStringLiteral("ALACAKLI"));
        // The choice is whichever row is current, so the list goes back to the first cashier
        // before the button is pressed.
        EXPECT_TRUE(f->ADOCariSec->locate(QStringLiteral("CariID"), zeynep));
        f->BTNSecimiUygulaClick();
        return int(vn::ui::mrOk);
    });
    f->showModal();
    // TearDown removes only the cards window's script. This one refers to local variables of the
    // test and must be taken away before they end.
    ModalRunner::removeScript(QStringLiteral("TFrmPerkKasiyerSec"));
    EXPECT_TRUE(f->CBCariSecimOK);
    // After the choice the dataset holds the chosen card alone, so a caller can read its fields
    // without searching.
    ASSERT_EQ(f->ADOCariSec->recordCount(), 1);
    EXPECT_EQ(f->ADOCariSec->field(QStringLiteral("CariID")).asInteger(), zeynep);
    EXPECT_EQ(f->ADOCariSec->field(QStringLiteral("Tel1")).asString(), QStringLiteral("0532"));
}

TEST_P(KasiyerKartTest, NoPasswordInTheCashierDatasets)
{
    anaHesap(true);
    // The hash is made here so that its exact text is known and can be searched for in the
    // windows' data.
    const QString hash = SifreHashle(QStringLiteral("Kasa.Gizli-1"));
    kasiyer(QStringLiteral("AYŞE KASİYER"), {{QStringLiteral("Sifre"), hash}, {QStringLiteral("KullaniciAdi"), QStringLiteral("ayse")}});
    auto* k = kartlar();
    auto* s = FormGetir(FrmPerkKasiyerSec);
    s->showModeless();
    // Matches three ways of asking for each column of the card table. Any of them would bring the
    // password column along without naming it.
    static const QRegularExpression hepsi(QStringLiteral("(\\*\\s+from\\s+\\S*chkart\\b|chkart\\.\\*|select\\s+\\*)"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (vn::db::Dataset* ds : {k->AdoCariKart, s->ADOCariSec}) {
        SCOPED_TRACE(ds->name().toStdString());
        ASSERT_TRUE(ds->isOpen());
        // With one row expected, row 0 is the card that has the hash, and the loop over the
        // columns below looks at the right one.
        EXPECT_EQ(ds->recordCount(), 1);
        EXPECT_EQ(ds->findField(QStringLiteral("Sifre")), nullptr);
        EXPECT_FALSE(hepsi.match(ds->sql()).hasMatch()) << ds->sql().toStdString();
        // A missing Sifre field is not enough, since the hash could come under another column
        // name. The values of the row are therefore compared one by one.
        for (int c = 0; c < ds->fieldCount(); ++c)
            EXPECT_NE(ds->valueAt(0, c).toString(), hash);
    }
    s->close();
    k->close();
}

TEST_P(KasiyerKartTest, Screenshots)
{
    // The skip comes before any data is made. The pictures are of the windows, which the choice of
    // engine is not meant to change.
    if (!isLocal())
        GTEST_SKIP() << "one picture is enough";
    anaHesap(true);
    ekle(QStringLiteral("Kx_1_1_KasaBankaTanim"),
         {{QStringLiteral("KasaBankaAdi"), QStringLiteral("PERAKENDE KASA")}, {QStringLiteral("KasaBankaTuru"), 1}});
    const int zeynep = kasiyer(QStringLiteral("ZEYNEP ÇELİK"),
                               {{QStringLiteral("KullaniciAdi"), QStringLiteral("zeynep")},
                                {QStringLiteral("DefaultOdemeKodu"), 1},
                                {QStringLiteral("PerkDuzeltYetkiID"), 1},
                                {QStringLiteral("PerkSilmeYetkiID"), 0},
                                {QStringLiteral("Adres1"), QStringLiteral("Atatürk Cad. No:5")},
                                {QStringLiteral("Sehir1"), QStringLiteral("İZMİR")},
                                {QStringLiteral("Ilce1"), QStringLiteral("KARŞIYAKA")},
                                {QStringLiteral("Tel1"), QStringLiteral("0232 555 12 34")}});
    kasiyer(QStringLiteral("ŞÜKRÜ GÜNEŞ"), {{QStringLiteral("KullaniciAdi"), QStringLiteral("sukru")}});
    // These two movements give the list something to show: 1250.5 against 1000, a balance of
    // 250.5.
    hareket(zeynep, 1250.5, 0, 2);
    hareket(zeynep, 0, 1000, 0);
    // The events are handled before the grab, so that pending layout and painting are done by
    // then. A picture that cannot be written counts as a failure.
    const auto resim = [](QWidget* f, const char* ad) {
        vn::test::showActive(f);
        vn::test::processEvents(50);
        EXPECT_TRUE(f->grab().save(vn::test::screenshotPath(QLatin1String(ad))));
    };
    auto* k = kartlar();
    ASSERT_TRUE(k->AdoCariKart->locate(QStringLiteral("CariID"), zeynep));
    // Called once the wanted card is the current row, so that the first picture shows this card's
    // details.
    k->KartaGecildi();
    resim(k, "kasiyer-kartlari-1.png");
    // The second picture is of the contact page, for which the address, town and phone were given
    // above.
    k->Sayfalar->setCurrentWidget(k->TabIletisim);
    resim(k, "kasiyer-kartlari-2.png");
    k->close();
    auto* s = FormGetir(FrmPerkKasiyerSec);
    s->showModeless();
    resim(s, "kasiyer-listesi.png");
    s->close();
}

// Instantiates the fixture for its tests, which as TEST_P bodies would not run without it. It has
// to name the same class as they do.
VN_DB_TEST_SUITE(KasiyerKartTest);

}  // namespace
