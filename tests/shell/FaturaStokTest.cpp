// An invoice's lines with the stock subsystem behind them, on both engines:
// the stock-limit check reads the line's warehouse, which the line has from
// its header when it is posted; a serial number has one state whichever way
// it was written (the line's column or the serial window's button), and a
// return gives its serials back; an invoice with a live return is not
// deleted until the link is cut.
#include "core/AktifOturum.h"
#include "core/Baglam.h"
#include "core/FonkStok.h"
#include "core/Globals.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "core/ui/FormGetir.h"
#include "documents/FaturaBelge.h"
#include "documents/FaturaKurali.h"
#include "documents/IadeFaturaKurali.h"
#include "platform/ui/ModalRunner.h"
#include "stock/CtrlStokLimitUyar.h"
#include "stock/SeriNoKurali.h"
#include "stock/StokKurulum.h"

#include "support/CoreSchemaFixture.h"

#include <QLabel>

using vn::ui::ModalRunner;

namespace {

const QString kFsHareket = QStringLiteral("Kx_1_1_CariHareket");

class FaturaStokTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        const int kullanici = db().lastInsertId().toInt();
        EXPECT_TRUE(AktifOturum->fnkBulAktifSirketDonem(1, 1));
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(kullanici));
        depoA = ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("ANA DEPO")}});
        depoB = ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("ŞUBE DEPO")}});
        cari = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("ÇAĞLA")}});
        b = AktifBaglam();
    }
    void TearDown() override
    {
        ModalRunner::removeScript(QStringLiteral("TCtrlStokLimitUyar"));
        Servis::CTRLStokKontrol = nullptr;
        Servis::fnkStokBulSec = nullptr;
        Servis::fnkSeriNoGirAc = nullptr;
        FormlariKaldir();
        SchemaDbTest::TearDown();
    }
    int stok(const QString& ad, QVariantMap alanlar = {})
    {
        alanlar.insert(QStringLiteral("StokAdi"), ad);
        return ekleSatir(QStringLiteral("Kx_1_1_StokKart"), alanlar);
    }
    // A new invoice of the direction, written with the account.
    void ac(TFaturaBelge& f, int islem, int depo = 0)
    {
        ASSERT_EQ(f.Ac(b, 0, 0, islem, FIYYeniFatura).deger, TFaturaBelge::TAcilis::Acik);
        if (depo)
            f.AdoFatura.field(QStringLiteral("DepoID")).setValue(depo);
        ASSERT_TRUE(f.CariAta(cari));
    }
    // Types a line of one unit of the card at the price and posts it.
    TSonuc satir(TFaturaBelge& f, int stokID, double fiyat, const QString& seri = QString())
    {
        vn::db::Dataset& s = f.ADOStokHareket;
        if (s.state() != vn::db::DatasetState::Insert)
            if (TSonuc e = f.SatirEkle(); !e)
                return e;
        s.field(QStringLiteral("StokID")).setValue(stokID);
        s.field(QStringLiteral("StokAdi")).setValue(QStringLiteral("Kalem"));
        s.field(QStringLiteral("Miktar")).setValue(1);
        s.field(QStringLiteral("BFiyat")).setValue(fiyat);
        s.field(QStringLiteral("KDVOran")).setValue(0);
        if (!seri.isEmpty())
            s.field(QStringLiteral("SeriNoTXT")).setValue(seri);
        return f.SatirKaydet();
    }
    int id(TFaturaBelge& f) { return f.AdoFatura.field(QStringLiteral("CariHareketID")).asInteger(); }

    int depoA = 0, depoB = 0, cari = 0;
    TBaglam b;
};

// The warning is due when the card is below 0 in all and in the line's
// warehouse; a line posted into a warehouse that still holds goods warns of
// nothing, whatever other warehouses hold.
TEST_P(FaturaStokTest, StockLimitCheckReadsTheWarehouseTheLineHasFromItsHeader)
{
    StokKur();
    ProgramAyari().cbStkDusukStokUyarma = false;  // warnings on
    QStringList uyarilar;
    ModalRunner::script(QStringLiteral("TCtrlStokLimitUyar"), [&uyarilar](vn::ui::Form& f) {
        auto& u = static_cast<TCtrlStokLimitUyar&>(f);
        uyarilar << u.LblDepoAdi->text() + u'|' + u.LblDepoKalan->text();
        return vn::ui::mrOk;
    });
    const int vida = stok(QStringLiteral("VİDA"), {{QStringLiteral("UyarEksiStok"), true}, {QStringLiteral("SatisFiyat1"), 10}});
    // 4 in A, -5 in B: the sale of one from A leaves -2 in all, 3 in A.
    ekleSatir(kFsHareket, {{QStringLiteral("StokID"), vida}, {QStringLiteral("HareketTurKodu"), 3},
                           {QStringLiteral("IslemKodu"), 1}, {QStringLiteral("GirenStokMik"), 4},
                           {QStringLiteral("DepoID"), depoA}});
    ekleSatir(kFsHareket, {{QStringLiteral("StokID"), vida}, {QStringLiteral("HareketTurKodu"), 3},
                           {QStringLiteral("IslemKodu"), 0}, {QStringLiteral("CikanStokMik"), 5},
                           {QStringLiteral("DepoID"), depoB}});
    const struct {
        const char* durum;
        int depo;
        const char* uyari;
    } durumlar[] = {
        {"-2 in total but 3 in the warehouse: no warning", depoA, ""},
        {"-3 in total and -6 in the warehouse", depoB, "ŞUBE DEPO|-6,00"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.durum);
        uyarilar.clear();
        TFaturaBelge f;
        // As the invoice window runs it after each posted line.
        f.SatirKaydedildi = [](vn::db::Dataset& ds) { Servis::CTRLStokKontrol(ds, QStringLiteral("STOKHAREKET"), nullptr); };
        ac(f, 0, d.depo);
        ASSERT_TRUE(satir(f, vida, 10));
        EXPECT_EQ(f.ADOStokHareket.field(QStringLiteral("DepoID")).asInteger(), d.depo);
        EXPECT_EQ(uyarilar.join(u';'), QString::fromUtf8(d.uyari));
        EXPECT_TRUE(f.Kapat());
    }
}

// One state of a serial number: bought through a purchase line's column,
// sold through the serial window's button, refused for a second sale through
// a sales line's column; the sale given back makes it sellable again.
TEST_P(FaturaStokTest, ASerialHasOneStateWhicheverWayItWasWritten)
{
    const int tel = stok(QStringLiteral("TELEFON"));
    const QString satilmis = QStringLiteral("Bu seri numaralı ürün satış zaten yapılmış.");
    const QString alinmamis = QStringLiteral(
        "Alışı yapılan böyle bir seri no yok. Alış işlemi yapılmayan ürün seri numarası çıkışı yapılamaz.");

    // Not bought yet: a sale by the column is refused.
    TFaturaBelge erken;
    ac(erken, 0);
    EXPECT_EQ(satir(erken, tel, 900, QStringLiteral("SN-1")).mesaj, alinmamis);
    EXPECT_TRUE(erken.Kapat(false));

    TFaturaBelge alis;
    ac(alis, 1);
    ASSERT_TRUE(satir(alis, tel, 700, QStringLiteral("SN-1")));
    EXPECT_TRUE(alis.Kapat());
    EXPECT_EQ(StoktakiSeriNolar(b, tel).deger, QStringList{QStringLiteral("SN-1")});

    // Sold on a line through the serial window's button (its guard, then its row).
    TFaturaBelge satis;
    ac(satis, 0);
    ASSERT_TRUE(satir(satis, tel, 900));
    TSeriNoSatir s;
    s.StokID = tel;
    s.IslemKodu = 0;
    s.Miktar = 1;
    s.CariID = cari;
    s.FaturaID = id(satis);
    s.CariHareketID = satis.ADOStokHareket.field(QStringLiteral("CariHareketID")).asInteger();
    const TSonuc eklenebilir = SeriNoEklenebilir(b, s, 0, QStringLiteral("SN-1"));
    ASSERT_TRUE(eklenebilir) << eklenebilir.mesaj.toStdString();
    ekleSatir(QStringLiteral("Kx_1_1_StokSeriNoHareket"),
              {{QStringLiteral("SeriNoTXT"), QStringLiteral("SN-1")}, {QStringLiteral("StokID"), tel},
               {QStringLiteral("CariHareketID"), s.CariHareketID}, {QStringLiteral("IslemKodu"), 0},
               {QStringLiteral("BagliFaturaID"), s.FaturaID}, {QStringLiteral("CariID"), cari}});
    EXPECT_TRUE(satis.Kapat());
    EXPECT_TRUE(StoktakiSeriNolar(b, tel).deger.isEmpty());
    EXPECT_EQ(SeriNoEklenebilir(b, s, 1, QStringLiteral("SN-1")).mesaj, kSeriNoFazlaMesaji);

    // A second sale by a line's column is refused, the line left as typed.
    TFaturaBelge ikinci;
    ac(ikinci, 0);
    const TSonuc red = satir(ikinci, tel, 950, QStringLiteral("SN-1"));
    EXPECT_EQ(red.mesaj, satilmis);
    EXPECT_EQ(ikinci.ADOStokHareket.state(), vn::db::DatasetState::Insert);
    EXPECT_EQ(db().scalar(QStringLiteral("Select Count(*) From ") + kFsHareket +
                              QStringLiteral(" Where Silindi=0 and HareketTurKodu=3 and FaturaID=?"),
                          {id(ikinci)})
                  .toInt(),
              0);

    // The sale given back: the number is in stock again and the line goes in.
    TIadeGirdi iade;
    iade.KaynakID = id(satis);
    iade.Tarih = QDateTime(QDate::currentDate(), QTime(0, 0));
    iade.EvrakNo = QStringLiteral("İADE-1");
    const TDegerSonuc<int> iadeID = IadeFaturaOlustur(b, iade);
    ASSERT_TRUE(iadeID) << iadeID.mesaj.toStdString();
    EXPECT_EQ(StoktakiSeriNolar(b, tel).deger, QStringList{QStringLiteral("SN-1")});
    ASSERT_TRUE(ikinci.SatirKaydet());
    EXPECT_TRUE(ikinci.Kapat());
    EXPECT_TRUE(StoktakiSeriNolar(b, tel).deger.isEmpty());

    // The returned invoice stays while its return points at it; cut, it goes.
    const TSonuc sil = FaturaSil(b, id(satis), QDateTime::currentDateTime());
    EXPECT_FALSE(sil);
    EXPECT_EQ(sil.mesaj, kIadeliFaturaSilinemez);
    EXPECT_EQ(db().scalar(QStringLiteral("Select Silindi From ") + kFsHareket + QStringLiteral(" Where CariHareketID=?"),
                          {id(satis)})
                  .toInt(),
              0);
    ASSERT_TRUE(IadeBaglantiKopar(b, id(satis), iadeID.deger));
    EXPECT_TRUE(FaturaSil(b, id(satis), QDateTime::currentDateTime()));
}

VN_DB_TEST_SUITE(FaturaStokTest);

}  // namespace
