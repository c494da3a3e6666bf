// The account windows with the real invoice window behind the documents'
// service: DÜZELT on an invoice's header or line opens that invoice for
// editing (read only under the invoice right), the add menu opens a new one,
// and the list shows what the window stored once it closed. Both engines.
#include "accounts/CariKartSecFixture.h"

#include "accounts/CariKurulum.h"
#include "accounts/FrmCariEkleDuzelt.h"
#include "accounts/FrmCariHareket.h"
#include "accounts/FrmCariHareketTek.h"
#include "accounts/FrmCariKartSec.h"
#include "core/ui/FormGetir.h"
#include "core/MenuKomutlari.h"
#include "core/Servisler.h"
#include "core/Yetki.h"
#include "documents/BelgeKurulum.h"
#include "documents/FrmFaturaGiris.h"
#include "documents/FrmFaturaList.h"
#include "platform/db/Dataset.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>

using vn::ui::ModalRunner;

namespace {

class HesapFaturaAcTest : public CariKartSecTest {
protected:
    void SetUp() override
    {
        CariKartSecTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CariKur();
        BelgeKur();
        cari = kart(QStringLiteral("DOĞAN GIDA"));
        const QString bugun = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        auto satir = [&](QVariantMap m) {
            m.insert(QStringLiteral("CariID"), cari);
            m.insert(QStringLiteral("Tarih"), bugun);
            m.insert(QStringLiteral("IslemKodu"), 1);
            return ekle(QStringLiteral("Kx_1_1_CariHareket"), m);
        };
        fatura = satir({{QStringLiteral("HareketTurKodu"), 2}, {QStringLiteral("EvrakNo"), QStringLiteral("AF-1")},
                        {QStringLiteral("Aciklama"), QStringLiteral("alış faturası")}});
        satirID = satir({{QStringLiteral("HareketTurKodu"), 3}, {QStringLiteral("FaturaID"), fatura},
                         {QStringLiteral("Aciklama"), QStringLiteral("un")}});
    }
    void TearDown() override
    {
        ModalRunner::removeScript(QStringLiteral("TFrmFaturaGiris"));
        Servis::faturaEkleDuzelt = nullptr;
        Servis::fnkFaturaSil = nullptr;
        FaturaOdemeYap = nullptr;
        Servis::FrmCariKartSecGoster = nullptr;
        TFrmCariHareket::CariHareketGirForm = nullptr;
        TFrmCariHareket::CariVirmanForm = nullptr;
        TFrmCariKartSec::CariProfilGoster = nullptr;
        TFrmCariEkleDuzelt::CariHareketEkle = nullptr;
        TFrmCariEkleDuzelt::CariHareketTek = nullptr;
        for (const char* k : {"MCariArama", "MCariKartlar", "MCariEkle", "MCariHareket", "MCariTopluHareket",
                              "mCariBorcAlacakEKLE", "mAyarGeriDonusumkutusu", "mPersonelKartlari", "MPersonelListesi",
                              "mPersonelAylikMaastahakkuku", "MCAriExcelAl", "mFaturalar", "mFaturaSatisEkle",
                              "mFaturaAlisEkle"})
            MenuKomutlari::Kaldir(QLatin1String(k));
        CariKartSecTest::TearDown();
    }
    void faturaYetkisi(const char* d)
    {
        EXPECT_TRUE(YetkiDeposu->fnkUserYetkiIslem(QStringLiteral("ScrYetkiFaturalar"), QLatin1String(d),
                                       QStringLiteral("ScrYetkiFaturalar"), kullanici, 0, UYIKaydet, false));
    }
    // What the invoice window showed when it opened.
    struct Gorulen {
        int id = -1, cari = -1, islem = -1;
        bool saltOkunur = false;
    };
    // Plays the invoice window: notes what it shows and, unless read only,
    // types a new description and keeps it on closing.
    Gorulen* oyna(const QString& yeniAciklama)
    {
        gorulen = Gorulen{};
        ModalRunner::script(QStringLiteral("TFrmFaturaGiris"), [this, yeniAciklama](vn::ui::Form& w) {
            vn::db::Dataset& f = static_cast<TFrmFaturaGiris&>(w).Belge.AdoFatura;
            gorulen = {f.field(QStringLiteral("CariHareketID")).asInteger(), f.field(QStringLiteral("CariID")).asInteger(),
                       f.field(QStringLiteral("IslemKodu")).asInteger(),
                       static_cast<TFrmFaturaGiris&>(w).Belge.SaltOkunur()};
            if (!gorulen.saltOkunur && !yeniAciklama.isEmpty()) {
                if (!f.isEditing())
                    f.edit();
                f.field(QStringLiteral("Aciklama")).setValue(yeniAciklama);
                vn::test::dialogs().answerYes(QStringLiteral("Kayıt Yapılmamış"));
            }
            return static_cast<int>(vn::ui::mrCancel);
        });
        return &gorulen;
    }
    QString aciklama(int id)
    {
        return db().scalar(QStringLiteral("SELECT Aciklama FROM Kx_1_1_CariHareket WHERE CariHareketID=?"), {id}).toString();
    }
    int cari = 0, fatura = 0, satirID = 0;
    Gorulen gorulen;
};

TEST_P(HesapFaturaAcTest, EditOpensTheRowsInvoiceReadOnlyUnderTheRightAndTheListFollows)
{
    auto* f = static_cast<TFrmCariHareket*>(MenuKomutlari::Calistir(QStringLiteral("MCariHareket")));
    ASSERT_TRUE(f);
    f->showModeless();
    f->CBFiltreKayitTarih->setChecked(false);
    struct Durum {
        const char* ad;
        bool satirlar;   // "Fatura Hareketlerini Göster": the line is the row
        const char* yetki;
        const char* yazilan;  // the description typed in the invoice window
    };
    const Durum durumlar[] = {
        {"header", false, "ACIK", "düzeltildi 1"},
        {"line", true, "ACIK", "düzeltildi 2"},
        {"header, read only", false, "SALTOKUNUR", "yazılamaz"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        faturaYetkisi(d.yetki);
        f->CBFaturaHareketleri->setChecked(d.satirlar);
        f->BTNListeleClick();
        const int satir = d.satirlar ? satirID : fatura;
        ASSERT_TRUE(f->AdoHareketCH->locate(QStringLiteral("CariHareketID"), satir));
        const QString once = aciklama(fatura);
        const Gorulen* g = oyna(QString::fromUtf8(d.yazilan));
        f->BTNDuzeltClick();
        EXPECT_EQ(g->id, fatura);
        EXPECT_EQ(g->cari, cari);
        EXPECT_EQ(g->saltOkunur, QByteArray(d.yetki) == "SALTOKUNUR");
        // Stored by the window, or nothing when read only; the list was read again on the same row.
        EXPECT_EQ(aciklama(fatura), g->saltOkunur ? once : QString::fromUtf8(d.yazilan));
        EXPECT_EQ(f->AdoHareketCH->field(QStringLiteral("CariHareketID")).asInteger(), satir);
        if (!d.satirlar) {
            EXPECT_EQ(f->AdoHareketCH->field(QStringLiteral("Aciklama")).asString(), aciklama(fatura));
        }
    }
    f->close();
}

TEST_P(HesapFaturaAcTest, AddMenuOpensANewInvoiceForTheAccountUnlessTheRightRefuses)
{
    auto* f = static_cast<TFrmCariHareket*>(MenuKomutlari::Calistir(QStringLiteral("MCariHareket")));
    ASSERT_TRUE(f);
    f->showModeless();
    TFrmCariHareketTek* t = FormGetir(FrmCariHareketTek);
    t->showModeless();
    t->fnkCariHareketTekForm(cari, 0, CHTekDuzelt);
    const auto faturalar = [this] {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket WHERE HareketTurKodu=2 AND Silindi=0")).toInt();
    };
    auto& dlg = vn::test::dialogs();

    // Read only for invoices: refused before the window shows.
    faturaYetkisi("SALTOKUNUR");
    const Gorulen* g = oyna(QString());
    f->EkleClick(5);
    EXPECT_TRUE(dlg.shown(QStringLiteral("Yeni Fatura Ekleme yetkiniz yok!")));
    EXPECT_EQ(g->id, -1);

    // The movements window's purchase invoice names the account, and its
    // header is in the list after the window closed.
    faturaYetkisi("ACIK");
    const int satirlar = f->AdoHareketCH->recordCount();
    g = oyna(QString());
    f->EkleClick(5);
    EXPECT_EQ(g->cari, cari);
    EXPECT_EQ(g->islem, 1);
    EXPECT_EQ(faturalar(), 2);
    EXPECT_EQ(f->AdoHareketCH->recordCount(), satirlar + 1);
    // The statement's sales invoice leaves the account to the window; never
    // given one, it is not stored.
    g = oyna(QString());
    t->EkleClick(4);
    EXPECT_EQ(g->cari, 0);
    EXPECT_EQ(g->islem, 0);
    EXPECT_EQ(faturalar(), 2);
    t->close();
    f->close();
}

VN_DB_TEST_SUITE(HesapFaturaAcTest);

}  // namespace
