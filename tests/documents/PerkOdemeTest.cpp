// The till's payment and change on both engines: a receipt paid through the
// calculator and the payment window as a table (sale, return, paid already,
// a default box that is gone, no box at all), the overpayment question, the
// calculator's tick for the run, its sums and its refusal of text that is
// not a number, " DÜZELT " and "   SİL   ", and the pictures of both windows.
#include "documents/FrmParaUstu.h"
#include "documents/FrmPerkOdeme.h"
#include "documents/ParaUstuKurali.h"

#include "core/AktifOturum.h"
#include "core/Globals.h"
#include "core/ui/FormGetir.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/ModalRunner.h"

#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using vn::ui::ModalRunner;

// Receipts and their payments are rows of this one table. fis() writes a receipt with
// HareketTurKodu 2, odeme() a payment with 0, and the payment names its receipt in
// OdemeYapilanHareketID.
const QString kPoHareket = QStringLiteral("Kx_1_1_CariHareket");

// Formats with the default locale at the moment of the call. Inside the fixture that is Turkish,
// so 42.5 gives "42,50"; in the plain TEST below it is whatever locale the machine has.
QString poTutar(double x)
{
    return QLocale().toString(x, 'f', 2);
}

// No fixture and no database here, so the Turkish locale is not set. The separators are asked from
// the current locale, which lets the same rows hold on a machine that writes 257.50 and on one
// that writes 257,50.
TEST(ParaUstuKuraliTest, TheChangeOfTwoTypedAmounts)
{
    const QLocale l;
    const QString ondalik = l.decimalPoint();
    const QString grup = l.groupSeparator();
    // An empty ustu means that the texts must be refused, which is not the same as a change of 0.
    struct Durum {
        QString verilen, odenecek;
        std::optional<double> ustu;
    };
    // Given minus due: 300 less 257,50 is 42.5, and 1.000 less 250 is 750 with the group separator
    // read as such. Too little money is no refusal: 100 against 120 gives -20. Blanks around a
    // number are accepted, while a second decimal separator, a letter, an empty text or a lone
    // minus on either side gives no value.
    const Durum durumlar[] = {
        {QStringLiteral("200"), QStringLiteral("150"), 50},
        {QStringLiteral("300"), QStringLiteral("257") + ondalik + QStringLiteral("50"), 42.5},
        {QStringLiteral("1") + grup + QStringLiteral("000"), QStringLiteral("250"), 750},
        {QStringLiteral("100"), QStringLiteral("120"), -20},
        {QStringLiteral(" 200 "), QStringLiteral("150"), 50},
        {QStringLiteral("1") + ondalik + QStringLiteral("2") + ondalik + QStringLiteral("3"), QStringLiteral("1"), {}},
        {QStringLiteral("12a"), QStringLiteral("1"), {}},
        {QString(), QStringLiteral("1"), {}},
        {QStringLiteral("-"), QStringLiteral("1"), {}},
        {QStringLiteral("200"), QStringLiteral("abc"), {}},
        {QStringLiteral("99999999999999"), QStringLiteral("1"), {}},  // beyond any amount
        {QStringLiteral("inf"), QStringLiteral("1"), {}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE((d.verilen + u'|' + d.odenecek).toStdString());
        const std::optional<double> u = ParaUstuHesapla(d.verilen, d.odenecek);
        // Has to be an ASSERT: the next block dereferences d.ustu as soon as u has a value, so
        // both must agree on that first. A mismatch ends the test and the rows after it do not
        // run.
        ASSERT_EQ(u.has_value(), d.ustu.has_value());
        if (u) {
            EXPECT_DOUBLE_EQ(*u, *d.ustu);
        }
    }
    // Both amounts go in as text and come out unchanged: the "300" is not reformatted to two
    // decimals.
    EXPECT_EQ(ParaUstuMesaji(QStringLiteral("300"), poTutar(42.5)),
              QStringLiteral("300 TL aldığınız paranın Para üstü \r ") + poTutar(42.5) + QStringLiteral("-TL dir"));
}

// Each test builds its own box, cashier and receipt with the helpers below, then scripts the modal
// windows before calling the form, because the call comes back after the window has closed.
class PerkOdemeTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp just returns from that function, so it has
        // to be asked for here before db() is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // As the program runs: amounts typed and shown the Turkish way.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        // The new user's id is read with lastInsertId() two lines further down, so no other insert
        // through db() may come in between.
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        EXPECT_TRUE(AktifOturum->fnkBulAktifSirketDonem(1, 1));
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(db().lastInsertId().toInt()));
    }
    // Google Test calls this even when SetUp returned early; restoring the locale is then a
    // harmless repeat. The forms are removed before the base class takes down the database they
    // work on.
    void TearDown() override
    {
        QLocale::setDefault(m_yerel);
        FormlariKaldir();
        vn::test::verifyDialogsUsed();
        SchemaDbTest::TearDown();
    }
    // tur 1 is a cash box and 2 a bank in these tests. The id returned is what a cashier's card
    // and a payment refer to.
    int yer(int tur, const char* ad)
    {
        return ekleSatir(QStringLiteral("Kx_1_1_KasaBankaTanim"),
                         {{QStringLiteral("KasaBankaTuru"), tur}, {QStringLiteral("KasaBankaAdi"), QString::fromUtf8(ad)}});
    }
    // The card carries the default box by id alone, so it keeps pointing there after a test flags
    // that box as deleted.
    int kasiyer(int kasaBankaID)
    {
        return ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("KASA ÇAĞRI")},
                                                            {QStringLiteral("PerakendeCari"), true},
                                                            {QStringLiteral("DefaultKasaBankaID"), kasaBankaID}});
    }
    // islemKodu 0 makes a sale and anything else a return. The IslemTuru text matters too: the
    // payment window repeats it, with the EvrakNo, in the description of the payment it prepares.
    int fis(int cari, int islemKodu, double tutar)
    {
        return ekleSatir(kPoHareket, {{QStringLiteral("CariID"), cari},
                                      {QStringLiteral("HareketTurKodu"), 2},
                                      {QStringLiteral("IslemKodu"), islemKodu},
                                      {QStringLiteral("IslemTuru"), islemKodu == 0 ? QStringLiteral("PERAKENDE SATIŞ")
                                                                                    : QStringLiteral("P.Satış-İade")},
                                      {QStringLiteral("EvrakNo"), QStringLiteral("000001")},
                                      {QStringLiteral("Tutar"), tutar}});
    }
    // Stores a payment straight in the table, past the window, always as money coming in
    // (IslemKodu 1, Alacak). It is used for what was paid before the window opens.
    int odeme(int fisID, int cari, double tutar, int kasa)
    {
        return ekleSatir(kPoHareket, {{QStringLiteral("CariID"), cari},
                                      {QStringLiteral("HareketTurKodu"), 0},
                                      {QStringLiteral("IslemKodu"), 1},
                                      {QStringLiteral("OdemeKodu"), 1},
                                      {QStringLiteral("KasaBankaID"), kasa},
                                      {QStringLiteral("Alacak"), tutar},
                                      {QStringLiteral("Tutar"), tutar},
                                      {QStringLiteral("OdemeYapilanHareketID"), fisID}});
    }
    // The newest payment of the receipt, keyed by column name, taken by the highest CariHareketID.
    // Without a payment the map is empty and each value read from it would be 0 or an empty text,
    // so callers first make sure that a row was written.
    QVariantMap sonOdeme(int fisID)
    {
        QVariantMap m;
        QSqlQuery q = db().query(QStringLiteral("Select * From ") + kPoHareket +
                                     QStringLiteral(" Where OdemeYapilanHareketID=? Order By CariHareketID Desc"),
                                 {fisID});
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                m.insert(q.record().fieldName(i), q.value(i));
        return m;
    }
    // Silindi is not filtered, so a payment that was merely flagged as deleted would still be
    // counted.
    int odemeSayisi(int fisID)
    {
        return db().scalar(QStringLiteral("Select Count(*) From ") + kPoHareket +
                               QStringLiteral(" Where OdemeYapilanHareketID=?"),
                           {fisID})
            .toInt();
    }
    // Takes the default locale while the fixture is being constructed, which is before SetUp
    // changes it.
    const QLocale m_yerel;
    // The calculator as it pops up: what it showed, then closed by Enter.
    void hesapMakinesi(QString* odenecek, const QString& verilen = QString(), QString* ustu = nullptr)
    {
        // The script runs later, when the window opens, hence the capture by value. The pointers
        // are copied but not the strings behind them, so odenecek and ustu must outlive the call
        // that opens the window.
        ModalRunner::script(QStringLiteral("TFrmParaUstu"), [=](vn::ui::Form& f) {
            auto& p = static_cast<TFrmParaUstu&>(f);
            *odenecek = p.edtOdenecekTutar->text();
            // The money given starts out equal to the amount due, so the change starts at 0.
            EXPECT_EQ(p.EdtParaVerilen->text(), p.edtOdenecekTutar->text());
            EXPECT_EQ(p.EdtParaUstu->text(), poTutar(0));
            if (!verilen.isEmpty()) {
                // The prefilled amount has to go first, or the typed digits would be added to it.
                // Key clicks are used instead of setText so that the change comes from typing
                // alone; no button is pressed here.
                p.EdtParaVerilen->clear();
                QTest::keyClicks(p.EdtParaVerilen, verilen);
            }
            // Read before Enter, while the window is still open.
            if (ustu)
                *ustu = p.EdtParaUstu->text();
            QTest::keyClick(p.EdtParaVerilen, Qt::Key_Return);
            EXPECT_FALSE(p.isVisible());
            return int(vn::ui::mrOk);
        });
    }
};

// Each row starts from emptied tables, opens the window through fnkPerkOdemeYap() and compares the
// stored payment. The window's own checks sit in the script, the database checks after the call.
TEST_P(PerkOdemeTest, AReceiptPaidThroughTheCalculatorAndTheWindow)
{
    struct Durum {
        const char* ad;
        int islemKodu;
        double once;             // paid before
        bool varsayilanYok;      // the cashier's default box was deleted
        bool kasaYok;            // no live cash box at all
        // expected
        bool hesap;              // the calculator popped up
        // hazir and yazildi differ in the last row: without a live cash box a payment is still
        // prepared, but F5 refuses to store it.
        bool hazir;              // a payment prepared
        bool yazildi;            // F5 stored one
        // The payment's code is the reverse of the receipt's: a sale (0) brings money in with 1
        // and Alacak, a return (1) pays out with 0 and Borc.
        int yeniIslemKodu;
        const char* islemTuru;
        double borc, alacak;
        const char* kasaAdi;     // where it went
    };
    // For the part payment, 40 of 100 is paid before, so the calculator and the prepared payment
    // must both show 60, and the two payments add up to 100 at the end.
    const Durum durumlar[] = {
        {"a sale of 100 into the default cash box", 0, 0, false, false, true, true, true, 1, "NAKİT-GİRİŞ", 0, 100,
         "ÇEKMECE 2"},
        {"a return pays out", 1, 0, false, false, true, true, true, 0, "NAKİT-ÇIKIŞ", 100, 0, "ÇEKMECE 2"},
        {"the rest of a part payment", 0, 40, false, false, true, true, true, 1, "NAKİT-GİRİŞ", 0, 60, "ÇEKMECE 2"},
        {"the default box gone: the list's last one", 0, 0, true, false, true, true, true, 1, "NAKİT-GİRİŞ", 0, 100,
         "ÇEKMECE 3"},
        {"paid already: nothing prepared, no calculator", 0, 100, false, false, false, false, false, 0, "", 0, 0, ""},
        {"no cash box: refused, nothing written", 0, 0, false, true, true, true, false, 0, "", 0, 0, ""},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // A calculator script left from the row before would hide a calculator that pops up where
        // none is expected.
        ModalRunner::clearScripts();
        for (const char* t : {"CariHareket", "KasaBankaTanim", "ChKart"})
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM Kx_1_1_") + QLatin1String(t)));
        // The order of the four counts. The default is neither the first nor the last cash box, so
        // finding "ÇEKMECE 2" shows that the card was followed. "ÇEKMECE 3" comes last for the row
        // whose default is gone.
        yer(1, "ÇEKMECE 1");
        const int varsayilan = yer(1, "ÇEKMECE 2");
        yer(2, "ZİRAAT");
        yer(1, "ÇEKMECE 3");
        if (d.varsayilanYok) {
            ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_KasaBankaTanim SET Silindi=1 WHERE KasaBankaID=?"),
                                  {varsayilan}));
        }
        // The bank stays live, so the refusal also shows that it is not taken in place of a cash
        // box.
        if (d.kasaYok) {
            ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_KasaBankaTanim SET Silindi=1 WHERE KasaBankaTuru=1")));
        }
        const int cari = kasiyer(varsayilan);
        const int f = fis(cari, d.islemKodu, 100);
        if (d.once > 0)
            odeme(f, cari, d.once, varsayilan);
        // Counted after the earlier payment went in, so the comparison below sees just what the
        // window added: for the part payment, 1 before and 2 after.
        const int onceki = odemeSayisi(f);
        QString odenecek;
        // Without this call odenecek stays empty, and that is what the check after the window
        // compares with.
        if (d.hesap)
            hesapMakinesi(&odenecek);
        // Captures by reference: the script runs inside fnkPerkOdemeYap() below, while this row's
        // variables still exist.
        ModalRunner::script(QStringLiteral("TFrmPerkOdeme"), [&](vn::ui::Form& fw) {
            auto& w = static_cast<TFrmPerkOdeme&>(fw);
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Perakende Ödeme İşlemi"));
            EXPECT_EQ(w.PageControl1->count(), 1) << "no cheque tab";
            EXPECT_EQ(w.LblOdenenTutar->text(), poTutar(d.once));
            EXPECT_EQ(w.PNLOdemeEkle->isVisible(), d.hazir);
            if (!d.hazir) {
                QTest::keyClick(&w, Qt::Key_F5);  // nothing to save
                QTest::keyClick(&w, Qt::Key_Escape);
                return int(vn::ui::mrCancel);
            }
            vn::db::Dataset& o = w.Odeme.AdoKasaHarEKLE;
            EXPECT_DOUBLE_EQ(o.field(QStringLiteral("Tutar")).asFloat(), 100 - d.once);
            EXPECT_EQ(o.field(QStringLiteral("Aciklama")).asString(),
                      QStringLiteral("ÖDEME- 000001 nolu ") +
                          (d.islemKodu == 0 ? QStringLiteral("PERAKENDE SATIŞ") : QStringLiteral("P.Satış-İade")));
            QTest::keyClick(&w, Qt::Key_F5);
            // The payment covers exactly what was due, so saving closes the window without a
            // question.
            EXPECT_EQ(w.isVisible(), !d.yazildi) << "saving closes the window";
            if (!d.yazildi) {
                EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Kasa/Banka seçilmedi")));
                QTest::keyClick(&w, Qt::Key_Escape);  // the panel
                QTest::keyClick(&w, Qt::Key_Escape);  // the window
            }
            return int(vn::ui::mrCancel);
        });
        // The result is 0 in all rows, stored payment or not, so it cannot tell a caller whether
        // something was paid.
        EXPECT_EQ(FormGetir(FrmPerkOdeme)->fnkPerkOdemeYap(f), 0.0);
        EXPECT_EQ(odenecek, d.hesap ? poTutar(100 - d.once) : QString());
        EXPECT_EQ(odemeSayisi(f), onceki + (d.yazildi ? 1 : 0));
        // In these rows the window stored nothing, so there is no new payment to look at.
        if (!d.yazildi)
            continue;
        const QVariantMap p = sonOdeme(f);
        EXPECT_EQ(p.value(QStringLiteral("IslemKodu")).toInt(), d.yeniIslemKodu);
        EXPECT_EQ(p.value(QStringLiteral("IslemTuru")).toString(), QString::fromUtf8(d.islemTuru));
        EXPECT_DOUBLE_EQ(p.value(QStringLiteral("Borc")).toDouble(), d.borc);
        EXPECT_DOUBLE_EQ(p.value(QStringLiteral("Alacak")).toDouble(), d.alacak);
        EXPECT_EQ(p.value(QStringLiteral("OdemeKodu")).toInt(), 1);
        EXPECT_EQ(p.value(QStringLiteral("KasaBankaAdi")).toString(), QString::fromUtf8(d.kasaAdi));
        EXPECT_EQ(p.value(QStringLiteral("CariID")).toInt(), cari);
        EXPECT_EQ(p.value(QStringLiteral("HareketTurKodu")).toInt(), 0);
        EXPECT_EQ(p.value(QStringLiteral("Silindi")).toInt(), 0);
        EXPECT_EQ(p.value(QStringLiteral("OdemeSekli")).toString(), QStringLiteral("PEŞİN KASA"));
        EXPECT_FALSE(p.value(QStringLiteral("EvrakNo")).toString().isEmpty()) << "the next CariHareketEvrakNo";
        // Holds for the return as well, whose 100 stands in Borc and not in Alacak. For the part
        // payment it is 40 + 60.
        EXPECT_DOUBLE_EQ(TFrmPerkOdeme::fnkPerkOdenenTutar(f), 100);
    }
}

// One receipt of 100 goes through an overpayment, its deletion and two halves. The later steps
// need the rows left by the earlier ones.
TEST_P(PerkOdemeTest, OverpaymentAsksOnClosingAndTheNumbersFollowEachOther)
{
    const int kasa = yer(1, "ÇEKMECE");
    const int cari = kasiyer(kasa);
    const int f = fis(cari, 0, 100);
    QString odenecek;
    hesapMakinesi(&odenecek);
    auto& dlg = vn::test::dialogs();
    ModalRunner::script(QStringLiteral("TFrmPerkOdeme"), [&](vn::ui::Form& fw) {
        auto& w = static_cast<TFrmPerkOdeme&>(fw);
        w.EdtTutar->setValue(120.0);
        // Answers are given before the key or click, since the question comes up while that call
        // is still running.
        dlg.answerNo(QStringLiteral("Fazladan Ödeme"));
        QTest::keyClick(&w, Qt::Key_F5);
        EXPECT_TRUE(w.isVisible()) << "No keeps the window";
        // The 120 is already stored when the question is asked: No keeps the window open but does
        // not take the payment back.
        EXPECT_EQ(w.LblOdenenTutar->text(), poTutar(120));
        // " DÜZELT " on the payment; "   SİL   " removes the row.
        w.BTNDuzelt->click();
        EXPECT_TRUE(w.PNLOdemeEkle->isVisible());
        // With the panel open, Escape closes the panel and leaves the window.
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.PNLOdemeEkle->isVisible());
        dlg.answerYes(QStringLiteral("Fatura Ödeme işlemini silmek istiyor Musunuz?"));
        w.BTNSil->click();
        EXPECT_TRUE(dlg.shown(QStringLiteral("Ödeme Başarıyla silindi.")));
        EXPECT_EQ(w.LblOdenenTutar->text(), poTutar(0));
        w.BTNDuzelt->click();
        EXPECT_TRUE(dlg.shown(QStringLiteral("Boş kayıt düzeltilemez")));
        // A payment of 50 closes the window, not overpaid.
        w.BTNOdemeEkle->click();
        w.EdtTutar->setValue(50.0);
        w.BTNKaydet->click();
        EXPECT_FALSE(w.isVisible());
        return int(vn::ui::mrCancel);
    });
    FormGetir(FrmPerkOdeme)->fnkPerkOdemeYap(f);
    EXPECT_EQ(odenecek, poTutar(100));
    // Reopened: the rest, 50, with the next number.
    hesapMakinesi(&odenecek);
    ModalRunner::script(QStringLiteral("TFrmPerkOdeme"), [&](vn::ui::Form& fw) {
        auto& w = static_cast<TFrmPerkOdeme&>(fw);
        // 100 less the 50 just paid. The deleted 120 no longer counts.
        EXPECT_DOUBLE_EQ(w.EdtTutar->valueOr(), 50);
        w.BTNKaydet->click();
        return int(vn::ui::mrCancel);
    });
    FormGetir(FrmPerkOdeme)->fnkPerkOdemeYap(f);
    EXPECT_EQ(odenecek, poTutar(50));
    EXPECT_EQ(db().scalar(QStringLiteral("Select Count(*) From ") + kPoHareket +
                              QStringLiteral(" Where OdemeYapilanHareketID=?"),
                          {f})
                  .toInt(),
              2) << "the deleted one is gone, not flagged";
    // Sorted by id, so the numbers come in the order in which the payments were stored.
    const QStringList nolar = [&] {
        QStringList l;
        QSqlQuery q = db().query(QStringLiteral("Select EvrakNo From ") + kPoHareket +
                                     QStringLiteral(" Where OdemeYapilanHareketID=? Order By CariHareketID"),
                                 {f});
        while (q.next())
            l << q.value(0).toString();
        return l;
    }();
    // Must stop the test on a mismatch, because the next line indexes both entries.
    ASSERT_EQ(nolar.size(), 2);
    EXPECT_NE(nolar[0], nolar[1]);
    EXPECT_DOUBLE_EQ(TFrmPerkOdeme::fnkPerkOdenenTutar(f), 100);
}

TEST_P(PerkOdemeTest, TheCalculatorsTickSilencesItForTheRun)
{
    if (!isLocal())
        GTEST_SKIP() << "no database: once is enough";
    // The window is held in p because its fields are also read after calls that do not show it.
    TFrmParaUstu* p = FormGetir(FrmParaUstu);
    QString ustu, odenecek;
    hesapMakinesi(&odenecek, QStringLiteral("200"), &ustu);
    // The call gives back the amount due, 150, and not the change of 50, which is found in the
    // window's field.
    EXPECT_DOUBLE_EQ(p->fnkParaUstuHSB(0, 150), 150);
    EXPECT_EQ(ustu, poTutar(50));
    // Not a number: no change rather than a wrong one.
    hesapMakinesi(&odenecek, QStringLiteral("1") + QLocale().decimalPoint() + QStringLiteral("2") +
                                 QLocale().decimalPoint() + QStringLiteral("3"),
                  &ustu);
    p->fnkParaUstuHSB(0, 150);
    EXPECT_EQ(ustu, QString());
    // Nothing due: not shown (no script).
    ModalRunner::removeScript(QStringLiteral("TFrmParaUstu"));
    EXPECT_DOUBLE_EQ(p->fnkParaUstuHSB(0, 0), 0);
    p->CBParaUstuHesaplamaKapat->setChecked(true);
    EXPECT_DOUBLE_EQ(p->fnkParaUstuHSB(0, 150), 150);
    // The refused text had left this field empty, so the calls that show no window still put it
    // back to 0.
    EXPECT_EQ(p->EdtParaUstu->text(), poTutar(0));
    // Taken off again so that the tick does not outlast the test.
    p->CBParaUstuHesaplamaKapat->setChecked(false);
}

// Of 257.50, 57.50 is paid, which leaves 200 due. With 300 given, the calculator's picture shows a
// change of 100.
TEST_P(PerkOdemeTest, Screenshots)
{
    if (!isLocal())
        GTEST_SKIP() << "one picture is enough";
    const int kasa = yer(1, "ÇEKMECE İKİ");
    const int cari = kasiyer(kasa);
    const int f = fis(cari, 0, 257.5);
    odeme(f, cari, 57.5, kasa);
    ModalRunner::script(QStringLiteral("TFrmParaUstu"), [](vn::ui::Form& fw) {
        auto& p = static_cast<TFrmParaUstu&>(fw);
        p.EdtParaVerilen->setText(QStringLiteral("300"));
        // setText is followed by the handler itself, so the change is worked out before it is
        // checked and pictured.
        p.BTNParaUstuHesaplaClick();
        EXPECT_EQ(p.EdtParaUstu->text(), poTutar(100));
        vn::test::processEvents(50);
        EXPECT_TRUE(p.grab().save(vn::test::screenshotPath(QStringLiteral("perakende_para_ustu.png"))));
        return int(vn::ui::mrOk);
    });
    ModalRunner::script(QStringLiteral("TFrmPerkOdeme"), [](vn::ui::Form& fw) {
        auto& w = static_cast<TFrmPerkOdeme&>(fw);
        w.resize(900, 600);
        vn::test::processEvents(50);
        EXPECT_TRUE(w.grab().save(vn::test::screenshotPath(QStringLiteral("perakende_odeme.png"))));
        // One Escape for the panel with the prepared payment, one for the window.
        QTest::keyClick(&w, Qt::Key_Escape);
        QTest::keyClick(&w, Qt::Key_Escape);
        return int(vn::ui::mrCancel);
    });
    FormGetir(FrmPerkOdeme)->fnkPerkOdemeYap(f);
}

}  // namespace

// The TEST_P bodies run once they are instantiated here for the engines; the plain TEST at the top
// does not need it.
VN_DB_TEST_SUITE(PerkOdemeTest);
