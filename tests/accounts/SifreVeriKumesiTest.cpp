// No dataset of an accounts window holds a card's password hash (Sifre): the
// windows that read cards are opened on cards that have one, and every
// dataset they opened is scanned for the column, a select of every card
// column, and the hash itself.
#include "CariKartSecFixture.h"

#include "accounts/CariKurulum.h"
#include "accounts/FrmCariALExcel.h"
#include "accounts/FrmCariHareketEkleDuzelt.h"
#include "accounts/FrmGeriDonusumKutusu.h"
#include "accounts/FrmPersMaasGiris.h"
#include "accounts/FrmPersMaasTahakkuk.h"
#include "common/SifreHash.h"
#include "platform/ui/ModalRunner.h"

#include <QRegularExpression>

namespace {

using vn::ui::ModalRunner;

class SifreVeriKumesiTest : public CariKartSecTest {
protected:
    void SetUp() override
    {
        CariKartSecTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CariKur();
        hash = SifreHashle(QStringLiteral("Kasiyer.123"));
        ASSERT_FALSE(hash.isEmpty());
        const QVariantMap ortak{{QStringLiteral("Sifre"), hash}, {QStringLiteral("ExceldenGeldi"), true},
                                {QStringLiteral("KullaniciAdi"), QStringLiteral("kasa1")}};
        cari = kart(QStringLiteral("ÇAĞLAR İNŞAAT"), ortak);
        QVariantMap s = ortak;
        s.insert(QStringLiteral("Silindi"), true);
        kart(QStringLiteral("SİLİNMİŞ FİRMA"), s);
        QVariantMap p = ortak;
        p.insert(QStringLiteral("CariHesapTurID"), 1);
        p.insert(QStringLiteral("PerakendeCari"), true);
        p.insert(QStringLiteral("Prs_Maas"), 1000);
        personel = kart(QStringLiteral("AYŞE KASİYER"), p);
    }
    void TearDown() override
    {
        for (const char* ad : {"TFrmCariHareketEkleDuzelt", "TFrmPersMaasEkle", "TFrmPersOdemeAvans"})
            ModalRunner::removeScript(QLatin1String(ad));
        CariKartSecTest::TearDown();
    }

    // Every open dataset of the window: no Sifre field, no "* From ...ChKart"
    // or "ChKart.*" in its statement, the hash in none of its values.
    void tara(QObject& pencere, const char* ad)
    {
        static const QRegularExpression hepsi(QStringLiteral("(\\*\\s+from\\s+\\S*chkart\\b|chkart\\.\\*)"),
                                              QRegularExpression::CaseInsensitiveOption);
        int acik = 0;
        for (vn::db::Dataset* ds : pencere.findChildren<vn::db::Dataset*>()) {
            if (!ds->isOpen())
                continue;
            ++acik;
            SCOPED_TRACE(std::string(ad) + " " + ds->name().toStdString());
            EXPECT_EQ(ds->findField(QStringLiteral("Sifre")), nullptr);
            EXPECT_FALSE(hepsi.match(ds->sql()).hasMatch()) << ds->sql().toStdString();
            for (int r = 0; r < ds->rowCount(); ++r)
                for (int f = 0; f < ds->fieldCount(); ++f)
                    EXPECT_NE(ds->valueAt(r, f).toString(), hash) << ds->field(f).name().toStdString();
        }
        EXPECT_GT(acik, 0) << ad;
    }

    QString hash;
    int cari = 0, personel = 0;
};

TEST_P(SifreVeriKumesiTest, WindowsThatReadCardsLeaveThePasswordInTheTable)
{
    // The debit/credit entry, on the account.
    ModalRunner::script(QStringLiteral("TFrmCariHareketEkleDuzelt"), [this](vn::ui::Form& w) {
        auto& e = static_cast<TFrmCariHareketEkleDuzelt&>(w);
        tara(e, "debit/credit entry");
        e.AdoHareketCH->cancel();
        return static_cast<int>(vn::ui::mrCancel);
    });
    FormGetir(FrmCariHareketEkleDuzelt)->CariHareketGirForm(0, cari, CHGYeniEkle);

    // The salary accrual and the payment, on the cashier.
    for (const char* ad : {"TFrmPersMaasEkle", "TFrmPersOdemeAvans"})
        ModalRunner::script(QLatin1String(ad), [this, ad](vn::ui::Form& w) {
            auto& e = static_cast<TFrmPersMaasGiris&>(w);
            tara(e, ad);
            e.AdoHareketCH->cancel();
            return static_cast<int>(vn::ui::mrCancel);
        });
    FormGetir(FrmPersMaasEkle)->fnkPersMaasEkleForm(0, personel, 3, 1000, PMEFYeniEkle);
    FormGetir(FrmPersOdemeAvans)->fnkPersMaasOdeForm(0, personel, 400, POFYeniEkle);

    // The monthly accrual dialog, without showing it.
    FormGetir(FrmPersMaasTahakkuk)->fnkMaasTahakkukSorgu(personel, QStringLiteral("03"), false);
    tara(*FrmPersMaasTahakkuk, "monthly accrual");

    // The cards that came from Excel, deleted ones included.
    FormGetir(FrmCariALExcel)->BTNCariKartlariAcClick();
    EXPECT_EQ(FrmCariALExcel->AdoCariListe->recordCount(), 3);
    tara(*FrmCariALExcel, "Excel import");

    // The deleted cards of the recycle bin.
    FormGetir(FrmGeriDonusumKutusu)->CariListele();
    EXPECT_EQ(sutun(*FrmGeriDonusumKutusu->ADOCariKart, QStringLiteral("Unvan")), QStringList{QStringLiteral("SİLİNMİŞ FİRMA")});
    tara(*FrmGeriDonusumKutusu, "recycle bin");
}

VN_DB_TEST_SUITE(SifreVeriKumesiTest);

}  // namespace
