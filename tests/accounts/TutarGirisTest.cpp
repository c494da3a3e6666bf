// The amount guard on every way an amount enters the accounts ledger, on
// both engines: typed into the transfer, the debit/credit entry and the
// salary entry windows, typed into the movement grid, and read from an
// Excel sheet as text or as a number. What is refused is told and stores
// nothing; what is an amount is stored as it is.
#include "CariKartSecFixture.h"

#include "accounts/CariHareketKurali.h"
#include "accounts/CariKurulum.h"
#include "accounts/ExcelCariAktarim.h"
#include "accounts/FrmCariHareketEkleDuzelt.h"
#include "accounts/FrmCariVirman.h"
#include "accounts/FrmPersMaasGiris.h"
#include "accounts/PersMaasKurali.h"
#include "core/FonkDB.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/ModalRunner.h"
#include "support/CariSecimSenaryosu.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSqlQuery>

#include <limits>
#include <optional>

namespace {

using vn::ui::ModalRunner;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Durum {
    const char* yazilan;           // typed, or a text cell
    std::optional<double> sayi;    // a number cell
    const char* red;               // a typed amount's refusal (part of it); null: stored
    const char* virmanRed;         // the transfer's refusal where it differs
    double tutar;                  // what a typed amount stores
};

const Durum kDurumlar[] = {
    {"1e308", 1e308, "geçerli bir sayı değil", nullptr, 0},
    {"NaN", kNaN, "geçerli bir sayı değil", nullptr, 0},
    {"inf", kInf, "geçerli bir sayı değil", nullptr, 0},
    {"-5", -5.0, "Tutar eksi olamaz.", "Tutar Sıfırdan büyük olmalı", 0},
    {"1.2.3", std::nullopt, "geçerli bir sayı değil", nullptr, 0},
    {"1e400", std::nullopt, "geçerli bir sayı değil", nullptr, 0},
    {"99999999999999", 99999999999999.0, "Tutar çok büyük; en çok 10.000.000.000.000 olabilir.", nullptr, 0},
    {"0,005", 0.005, nullptr, nullptr, 0.005},
    {"1.234,56", 1234.56, nullptr, nullptr, 1234.56},
};

class TutarGirisTest : public CariKartSecTest {
protected:
    void SetUp() override
    {
        CariKartSecTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CariKur();
        kaynak = kart(QStringLiteral("ÇAĞLAR İNŞAAT"));
        hedef = kart(QStringLiteral("BAŞAK GIDA"));
        hareket(kaynak, 5000, 0);
        personel = kart(QStringLiteral("AYŞE YILMAZ"), {{QStringLiteral("CariHesapTurID"), 1},
                                                        {QStringLiteral("Prs_Maas"), 1000}});
    }
    void TearDown() override
    {
        for (const char* ad : {"TfrmCariVirman", "TFrmCariHareketEkleDuzelt", "TFrmPersMaasEkle"})
            ModalRunner::removeScript(QLatin1String(ad));
        CariKartSecTest::TearDown();
    }
    int satirlar() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket")).toInt(); }
    double sonTutar()
    {
        QSqlQuery q = db().query(QStringLiteral("SELECT Tutar FROM Kx_1_1_CariHareket ORDER BY CariHareketID DESC"));
        return q.next() ? q.value(0).toDouble() : -1;
    }
    // Pastes the text over what the box held, as a user does: the keys
    // would drop the letters of "NaN" and "inf".
    static void yaz(vn::ui::DbAmountEdit* e, const QString& metin)
    {
        e->setFocus();
        QGuiApplication::clipboard()->setText(metin);
        e->selectAll();
        e->paste();
        EXPECT_EQ(e->text(), metin);
    }
    // What the last message said, and that it was said during the step.
    static QString mesaj(qsizetype once)
    {
        auto& dlg = vn::test::dialogs();
        return dlg.count() > once ? dlg.last().text : QString();
    }
    // Checks one typed amount: refused with the message and nothing stored,
    // or stored as the amount.
    void denetle(const Durum& d, const char* red, const QString& soylenen, int once)
    {
        if (red) {
            EXPECT_TRUE(soylenen.contains(QString::fromUtf8(red))) << soylenen.toStdString();
            EXPECT_EQ(satirlar(), once);
        } else {
            EXPECT_GT(satirlar(), once);
            EXPECT_DOUBLE_EQ(sonTutar(), d.tutar);
        }
    }
    int kaynak = 0, hedef = 0, personel = 0;
};

TEST_P(TutarGirisTest, TypedAmounts)
{
    auto& dlg = vn::test::dialogs();
    for (const Durum& d : kDurumlar) {
        SCOPED_TRACE(d.yazilan);
        const QString metin = QString::fromUtf8(d.yazilan);

        // The transfer between two accounts.
        int once = satirlar();
        QString soylenen;
        ModalRunner::script(QStringLiteral("TfrmCariVirman"), [&](vn::ui::Form& w) {
            auto& v = static_cast<TfrmCariVirman&>(w);
            vn::test::cariSeciciSec(hedef);
            v.BTNCariSecClick();
            yaz(v.EdtTutar, metin);
            if (!d.red)
                dlg.answerYes(QStringLiteral("Transfer etmek istiyor musunuz?"));
            const qsizetype n = dlg.count();
            v.BTNKaydetClick();
            soylenen = mesaj(n);
            return static_cast<int>(vn::ui::mrCancel);
        });
        FormGetir(frmCariVirman)->fnkCariVirmanForm(kaynak, 0);
        denetle(d, d.virmanRed ? d.virmanRed : d.red, soylenen, once);
        if (!d.red) {
            EXPECT_EQ(satirlar(), once + 2);
        }

        // The debit/credit entry.
        once = satirlar();
        ModalRunner::script(QStringLiteral("TFrmCariHareketEkleDuzelt"), [&](vn::ui::Form& w) {
            auto& e = static_cast<TFrmCariHareketEkleDuzelt&>(w);
            yaz(e.EdtTutar, metin);
            const qsizetype n = dlg.count();
            e.BTNKaydetClick();
            soylenen = mesaj(n);
            if (e.AdoHareketCH->isEditing())
                e.AdoHareketCH->cancel();
            return static_cast<int>(vn::ui::mrCancel);
        });
        FormGetir(FrmCariHareketEkleDuzelt)->CariHareketGirForm(0, kaynak, CHGYeniEkle);
        denetle(d, d.red, soylenen, once);

        // A salary accrual.
        once = satirlar();
        ModalRunner::script(QStringLiteral("TFrmPersMaasEkle"), [&](vn::ui::Form& w) {
            auto& e = static_cast<TFrmPersMaasGiris&>(w);
            yaz(e.EdtTutar, metin);
            const qsizetype n = dlg.count();
            e.BTNKaydetClick();
            soylenen = mesaj(n);
            if (e.AdoHareketCH->isEditing())
                e.AdoHareketCH->cancel();
            return static_cast<int>(vn::ui::mrCancel);
        });
        FormGetir(FrmPersMaasEkle)->fnkPersMaasEkleForm(0, personel, 3, 1000, PMEFYeniEkle);
        denetle(d, d.red, soylenen, once);
    }
}

// The numbers the grid and the files bring: a negative amount stays in its
// column there, as it always did; a number that is no amount never reaches
// the ledger.
TEST_P(TutarGirisTest, AmountsOfTheGridAndOfASheet)
{
    const TBaglam b = baglam();
    vn::db::Dataset ds(&db());
    ds.setQuery({QStringLiteral("SELECT * FROM Kx_1_1_CariHareket WHERE CariHareketID=0"), {}});
    ds.setBaseTable(QStringLiteral("Kx_1_1_CariHareket"));
    ASSERT_TRUE(FonkDB->fnkAdoAktif(ds)) << ds.lastError().toStdString();

    vn::sys::Sheet sayfa;
    sayfa.rows.push_back({vn::sys::Cell::string(QStringLiteral("Ad")), vn::sys::Cell::string(QStringLiteral("Borç"))});
    QMap<QString, double> beklenen;
    int n = 0;
    for (const Durum& d : kDurumlar) {
        SCOPED_TRACE(d.yazilan);
        const bool eksi = d.sayi && *d.sayi < 0;
        const bool tutar = !d.red || eksi;  // what a file or the grid may store
        // The grid: the amount as the cell holds it.
        if (d.sayi) {
            ASSERT_TRUE(ds.append());
            CariHareketYeniSatir(ds, kaynak);
            ds.field(QStringLiteral("Borc")).setValue(*d.sayi);
            const TSonuc s = CariHareketKayitKurali(b, ds);
            EXPECT_EQ(bool(s), tutar) << s.mesaj.toStdString();
            if (s) {
                EXPECT_DOUBLE_EQ(ds.field(QStringLiteral("Borc")).asFloat(), *d.sayi);
            }
            ds.cancel();
        }
        // The sheet: the text as a text cell, the number as a number cell.
        const QString ad = QStringLiteral("SATIR %1").arg(++n);
        sayfa.rows.push_back({vn::sys::Cell::string(ad), vn::sys::Cell::string(QString::fromUtf8(d.yazilan))});
        beklenen[ad] = tutar ? (eksi ? *d.sayi : d.tutar) : 0;
        if (d.sayi) {
            const QString sayiAdi = QStringLiteral("SAYI %1").arg(n);
            sayfa.rows.push_back({vn::sys::Cell::string(sayiAdi), vn::sys::Cell::number(*d.sayi)});
            beklenen[sayiAdi] = tutar ? *d.sayi : 0;
        }
    }
    TExcelEslesme e;
    e.ayarla("Unvan", 0);
    e.borcSutunu = 1;
    TExcelAktarimSecenek secenek;
    QStringList bilgi;
    TExcelCariAktarim aktarim(b);
    aktarim.Bilgi = [&bilgi](const QString& s) { bilgi << s; };
    QList<int> satirNo;
    for (int r = 1; r < sayfa.rowCount(); ++r)
        satirNo << r;
    const TExcelAktarimSonuc s = aktarim.TumunuAktar(&sayfa, satirNo, e, secenek);
    ASSERT_TRUE(s) << s.mesaj.toStdString();
    EXPECT_EQ(s.acilan, sayfa.rowCount() - 1);
    // Each card its one opening row, the refused ones with 0 and a line saying why.
    QSqlQuery q = db().query(QStringLiteral("SELECT K.Unvan, H.Borc FROM Kx_1_1_ChKart K INNER JOIN Kx_1_1_CariHareket H "
                                            "ON H.CariID=K.CariID WHERE K.ExceldenGeldi=1"));
    QMap<QString, double> yazilan;
    while (q.next())
        yazilan[q.value(0).toString()] = q.value(1).toDouble();
    ASSERT_EQ(yazilan.keys(), beklenen.keys());
    for (auto it = beklenen.cbegin(); it != beklenen.cend(); ++it)
        EXPECT_DOUBLE_EQ(yazilan.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_TRUE(bilgi.join(u'\n').contains(
        QStringLiteral("\"99999999999999\" tutar olarak okunamadı; borç bakiyesi 0 yazıldı. Tutar çok büyük; en çok "
                       "10.000.000.000.000 olabilir.")))
        << bilgi.join(u'\n').toStdString();
}

VN_DB_TEST_SUITE(TutarGirisTest);

}  // namespace
