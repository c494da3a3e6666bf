// Collecting and paying papers and the lists of papers by payment state,
// on both engines: a paper through a bank and back into portfolio, the
// copy of an endorsed paper (a cheque's refused, a note's paid and kept
// through its note's saves), the lists' filters, and the windows' wiring.
#include "KasaBankaFixture.h"

#include "cashbank/CekSenetListeKurali.h"
#include "cashbank/CekSenetOdemeKurali.h"
#include "cashbank/KasaBanka.h"
#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "platform/db/Connection.h"

#include <QSqlQuery>

#include <algorithm>
#include <functional>

namespace cek_senet_tahsil {
namespace {

const QDate kGun(2024, 5, 15);
const TEvrakTuru kTurler[] = {ETCek, ETSenet};

std::string tx(const QString& s) { return s.toStdString(); }

class CekSenetTahsilTest : public KasaBankaTest {
protected:
    void SetUp() override
    {
        KasaBankaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        musteri = kart(QStringLiteral("ÇAĞLAR GIDA"));
        tedarikci = kart(QStringLiteral("ŞİMŞEK TOPTAN"));
        diger = kart(QStringLiteral("ÖZGÜR İNŞAAT"));
        acik = yer(QStringLiteral("AÇIK HESAP"), 0);
        merkez = kasa(QStringLiteral("MERKEZ KASA"));
        ziraat = banka(QStringLiteral("ZİRAAT ÖDEME"));
    }

    QString onEk() const { return Oturum().TabloOnEki; }
    int vt() const { return Oturum().VeriTabaniTuru; }

    double bakiye(int cari)
    {
        QSqlQuery q = db().query(TFonkDB::MSSQLSorgu(QStringLiteral("Select ") + ekSQLCariBakiye(onEk(), vt()) +
                                                         QStringLiteral(" From ") + onEk() +
                                                         QStringLiteral("ChKart Where CariID=?"),
                                                     vt()),
                                 {cari});
        EXPECT_TRUE(q.next()) << db().lastError().toStdString();
        return q.value(QStringLiteral("TTBakiye")).toDouble();
    }
    double yerde(int tur, int id)
    {
        vn::db::Dataset b;
        EXPECT_TRUE(fnkHesaplaKasaBakiye(baglam(), b, tur, id, false, {}, {}));
        return b.field(QStringLiteral("KalanTutar")).asFloat();
    }
    int satirSayisi() { return deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket")).toInt(); }
    QVariant kolon(int id, const char* ad)
    {
        return deger(QStringLiteral("SELECT %1 FROM Kx_1_1_CariHareket WHERE CariHareketID=?").arg(QLatin1String(ad)),
                     {id});
    }

    // The payment window's steps of a save: the checks, the values, the store.
    TSonuc ode(const TEvrakTanimi& t, TEvrakSatiri& e, int yol, int yerID, const QString& yerAdi, const QDate& tarih)
    {
        EvrakOdemeSekliSec(t, e, yol, 1);
        e.OdemeTarihi = tarih;
        const QString m = EvrakKaydetKontrol(t, e);
        if (!m.isEmpty())
            return TSonuc::Reddet(m);
        TEvrakSatiri s = e;
        EvrakOdemeHazirla(t, s, yerID, yerAdi, kGun);
        const TDegerSonuc<TEvrakKaydi> k = EvrakKaydet(baglam(), t, s);
        if (!k)
            return k;
        e = s;
        return TSonuc::Basarili(k.deger.kopya == TKopyaIslemi::Silindi ? QString::fromUtf8(t.kopyaSilindi) : QString());
    }
    TEvrakSatiri oku(const TEvrakOdemeTanimi& o, int id, TEvrakOdemeAcilis beklenen = TEvrakOdemeAcilis::Goster)
    {
        TEvrakSatiri e;
        const TDegerSonuc<TEvrakOdemeAcilis> a = EvrakOdemeOku(baglam(), o, id, e);
        EXPECT_TRUE(a) << tx(a.mesaj);
        EXPECT_EQ(a.deger, beklenen) << id;
        return e;
    }

    int musteri = 0, tedarikci = 0, diger = 0, acik = 0, merkez = 0, ziraat = 0;
};

TEST_P(CekSenetTahsilTest, PaperIsCollectedOnItsOwnRowAndAPaidNoteCopyKeepsItsPayment)
{
    for (const TEvrakTuru tur : kTurler) {
        SCOPED_TRACE(tur == ETCek ? "cheque" : "note");
        const bool senet = tur == ETSenet;
        const TEvrakTanimi& t = EvrakTanimi(tur);
        const TEvrakOdemeTanimi& o = EvrakOdemeTanimi(tur);
        ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM Kx_1_1_CariHareket")));
        TEvrakSatiri a = YeniEvrak(musteri, kGun, EYAlinan, EOPortfoy, 1000.10);
        EvrakKaydetHazirla(t, a, acik, QStringLiteral("AÇIK HESAP"), kGun);
        ASSERT_TRUE(EvrakKaydet(baglam(), t, a));
        TEvrakSatiri b = YeniEvrak(musteri, kGun, EYAlinan, EOCiro, 250.25);
        EvrakCiroCariSec(b, tedarikci, kGun);
        EvrakKaydetHazirla(t, b, 0, QString(), kGun);
        ASSERT_TRUE(EvrakKaydet(baglam(), t, b));
        const auto kopya = [&] {
            return deger(QStringLiteral("SELECT CariHareketID FROM Kx_1_1_CariHareket WHERE CiroAnaHareketID=?"),
                         {b.CariHareketID})
                .toInt();
        };
        TEvrakSatiri k;

        struct Adim {
            const char* ad;
            bool sadeceSenet;
            std::function<TSonuc()> islem;
            QString mesaj;
            int satirlar;  // rows of the ledger
            double musteriB, tedarikciB, banka, kasa;
        };
        const Adim adimlar[] = {
            {"collected by bank with a date", false,
             [&] {
                 a = oku(o, a.CariHareketID);
                 const TSonuc s = ode(t, a, EOBanka, ziraat, QStringLiteral("ZİRAAT ÖDEME"), QDate(2024, 5, 20));
                 EXPECT_EQ(kolon(a.CariHareketID, "OdemeKodu").toInt(), EOBanka);
                 EXPECT_EQ(kolon(a.CariHareketID, "KasaBankaID").toInt(), ziraat);
                 EXPECT_EQ(kolon(a.CariHareketID, "KasaBankaAdi").toString(), QStringLiteral("ZİRAAT ÖDEME"));
                 EXPECT_EQ(EvrakTarihi(kolon(a.CariHareketID, "OdemeTarihi")), QDate(2024, 5, 20));
                 return s;
             },
             {}, 3, -1250.35, 250.25, 1000.10, 0},
            {"back into portfolio", false,
             [&] {
                 a = oku(o, a.CariHareketID);
                 const TSonuc s = ode(t, a, EOPortfoy, acik, QStringLiteral("AÇIK HESAP"), QDate(2024, 5, 20));
                 EXPECT_EQ(kolon(a.CariHareketID, "OdemeKodu").toInt(), EOPortfoy);
                 EXPECT_EQ(kolon(a.CariHareketID, "KasaBankaID").toInt(), acik);
                 EXPECT_TRUE(kolon(a.CariHareketID, "OdemeTarihi").isNull());
                 return s;
             },
             {}, 3, -1250.35, 250.25, 0, 0},
            {"bank with the date cleared", false,
             [&] {
                 a = oku(o, a.CariHareketID);
                 return ode(t, a, EOBanka, ziraat, QStringLiteral("ZİRAAT ÖDEME"), QDate());
             },
             QStringLiteral("Ödeme Tarihi Seçilmemiş. Lüften Bir ödeme tarihi seçin."), 3, -1250.35, 250.25, 0, 0},
            {"the copy opened, the endorsed paper opened", false,
             [&] {
                 k = oku(o, kopya(), senet ? TEvrakOdemeAcilis::Goster : TEvrakOdemeAcilis::KopyaReddi);
                 EXPECT_EQ(oku(o, b.CariHareketID).OdemeKodu, EOCiro);
                 oku(o, 0, TEvrakOdemeAcilis::Yok);
                 // A paper of the other kind is none of this window's.
                 oku(EvrakOdemeTanimi(senet ? ETCek : ETSenet), a.CariHareketID, TEvrakOdemeAcilis::Yok);
                 return TSonuc::Basarili();
             },
             {}, 3, -1250.35, 250.25, 0, 0},
            {"note copy paid in cash", true,
             [&] {
                 const TSonuc s = ode(t, k, EOKasa, merkez, QStringLiteral("MERKEZ KASA"), QDate(2024, 5, 21));
                 EXPECT_EQ(kolon(k.CariHareketID, "CiroAnaHareketID").toInt(), b.CariHareketID);
                 EXPECT_EQ(kolon(k.CariHareketID, "CiroCariID").toInt(), musteri);
                 EXPECT_EQ(kolon(k.CariHareketID, "IslemTuru").toString(), QString::fromUtf8(t.kopyaIslemTuru));
                 return s;
             },
             {}, 3, -1250.35, 250.25, 0, -250.25},
            {"the paid copy survives its note's save", true,
             [&] {
                 b = oku(o, b.CariHareketID);
                 b.Aciklama = QStringLiteral("vade uzatıldı");
                 const TSonuc s = ode(t, b, EOCiro, 0, QString(), QDate());
                 EXPECT_EQ(kolon(k.CariHareketID, "OdemeKodu").toInt(), EOKasa);
                 EXPECT_EQ(kolon(k.CariHareketID, "KasaBankaID").toInt(), merkez);
                 EXPECT_EQ(EvrakTarihi(kolon(k.CariHareketID, "OdemeTarihi")), QDate(2024, 5, 21));
                 EXPECT_EQ(kolon(k.CariHareketID, "Aciklama").toString(), QStringLiteral("vade uzatıldı"));
                 return s;
             },
             {}, 3, -1250.35, 250.25, 0, -250.25},
            {"the note stays endorsed while its copy is paid", true,
             [&] {
                 TEvrakSatiri c = oku(o, b.CariHareketID);
                 const TSonuc s = ode(t, c, EOKasa, merkez, QStringLiteral("MERKEZ KASA"), QDate(2024, 5, 22));
                 EXPECT_EQ(kolon(b.CariHareketID, "OdemeKodu").toInt(), EOCiro);
                 EXPECT_EQ(kolon(b.CariHareketID, "CiroCariID").toInt(), tedarikci);
                 return s;
             },
             QStringLiteral("Ciro edilen senedin kopyası ödenmiş. Önce kopyayı portföye alın."), 3, -1250.35, 250.25,
             0, -250.25},
            {"note copy back into portfolio", true,
             [&] {
                 k = oku(o, k.CariHareketID);
                 return ode(t, k, EOPortfoy, acik, QStringLiteral("AÇIK HESAP"), QDate());
             },
             {}, 3, -1250.35, 250.25, 0, 0},
            {"endorsed paper to cash: the copy goes", false,
             [&] {
                 b = oku(o, b.CariHareketID);
                 const TSonuc s = ode(t, b, EOKasa, merkez, QStringLiteral("MERKEZ KASA"), QDate(2024, 5, 23));
                 EXPECT_EQ(kolon(b.CariHareketID, "CiroCariID").toInt(), 0);
                 EXPECT_TRUE(kolon(b.CariHareketID, "CiroTarihi").isNull());
                 return s;
             },
             QString::fromUtf8(t.kopyaSilindi), 2, -1250.35, 0, 0, 250.25},
        };
        for (const Adim& d : adimlar) {
            if (d.sadeceSenet && !senet)
                continue;
            SCOPED_TRACE(d.ad);
            const TSonuc s = d.islem();
            EXPECT_EQ(s.mesaj, d.mesaj);
            EXPECT_EQ(bool(s), d.mesaj.isEmpty() || d.mesaj == QString::fromUtf8(t.kopyaSilindi));
            EXPECT_EQ(satirSayisi(), d.satirlar);
            EXPECT_NEAR(bakiye(musteri), d.musteriB, 0.005);
            EXPECT_NEAR(bakiye(tedarikci), d.tedarikciB, 0.005);
            EXPECT_NEAR(yerde(KBTBanka, ziraat), d.banka, 0.005);
            EXPECT_NEAR(yerde(KBTKasa, merkez), d.kasa, 0.005);
        }
    }
}

VN_DB_TEST_SUITE(CekSenetTahsilTest);

}  // namespace
}  // namespace cek_senet_tahsil
