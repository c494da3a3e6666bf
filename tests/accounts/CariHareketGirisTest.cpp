// The debit/credit entry rules on both engines: a new row's defaults, the
// checks at saving in their order, and the posting rules as stored.
#include "CariKartSecFixture.h"

#include "accounts/CariHareketGirisKurali.h"
#include "core/FonkDB.h"
#include "platform/db/Dataset.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <limits>

using vn::db::Dataset;

namespace {

// Drives the entry dialog's dataset without the dialog: hareket0() supplies the row set, the test
// hooks the rules to its events, and kayit() reads back through a separate query what the database
// holds.
class CariHareketGirisTest : public CariKartSecTest {
protected:
    QVariantMap kayit(int id)
    {
        QSqlQuery q = db().query(QStringLiteral("SELECT * FROM Kx_1_1_CariHareket WHERE CariHareketID=?"), {id});
        QVariantMap m;
        // Without a row the map stays empty, and its values then read as 0 or as empty text.
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                m.insert(q.record().fieldName(i), q.value(i));
        return m;
    }
    int hareketSayisi()
    {
        QSqlQuery q = db().query(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket"));
        // A failed count gives -1, which cannot be taken for a real number of rows.
        return q.next() ? q.value(0).toInt() : -1;
    }
    // The entry dialog's movement query: one empty row set, the name computed.
    std::unique_ptr<Dataset> hareket0()
    {
        auto ds = std::make_unique<Dataset>(&db());
        // The condition on id 0 is there to open the set without rows but with its columns ready
        // for append().
        ds->setSql(TFonkDB::MSSQLSorgu(QStringLiteral("Select (Select Unvan From Kx_1_1_ChKart Where "
                                                      "CariID=Kx_1_1_CariHareket.CariID) as HSB_Unvan, * From "
                                                      "Kx_1_1_CariHareket Where CariHareketID=0"),
                                       Oturum().VeriTabaniTuru));
        // The select also computes HSB_Unvan, so the table that takes the posted row is named on
        // its own.
        ds->setBaseTable(QStringLiteral("Kx_1_1_CariHareket"));
        EXPECT_TRUE(FonkDB->fnkAdoAktif(*ds)) << ds->lastError().toStdString();
        return ds;
    }
};

TEST_P(CariHareketGirisTest, LabelsFollowThePaymentWay)
{
    const char* beklenen[][2] = {{"BORC", "ALACAK"},
                                 {"BORC GİRİŞİ", "ALACAK GİRİŞİ"},
                                 {"NAKİT ÖDENDİ", "NAKİT TAHSİL EDİLDİ"},
                                 {"BANKAYA ÖDENDİ", "BANKADAN TAHSİL EDİLDİ"}};
    // The payment way starts at -1, hence the index shifted by one: odeme 2 with islem 1 reads
    // beklenen[3][1], BANKADAN TAHSİL EDİLDİ.
    for (int odeme = -1; odeme <= 2; ++odeme)
        for (int islem : {0, 1})
            EXPECT_EQ(CariGirisIslemEtiketi(odeme, islem), QString::fromUtf8(beklenen[odeme + 1][islem]));
}

TEST_P(CariHareketGirisTest, SavingChecksThenStoresThePostedRow)
{
    const int cari = kart(QStringLiteral("ÇAĞLAR İNŞAAT"));
    const int silinmis = kart(QStringLiteral("SİLİNMİŞ"), {{QStringLiteral("Silindi"), true}});
    const int eski = kart(QStringLiteral("ESKİ"), {{QStringLiteral("EskiCari"), true}});
    // One card serves the cash and the bank rows alike; the test hands its id and name to the rule
    // and expects just these on the stored row.
    const int kasa = ekle(QStringLiteral("Kx_1_1_KasaBankaTanim"), {{QStringLiteral("KasaBankaAdi"), QStringLiteral("MERKEZ KASA")},
                                                                    {QStringLiteral("KasaBankaTuru"), 1}});
    const QDate bugun = QDate::currentDate();
    // Fixed days, so that a chosen payment date can be told from the default of today.
    const QDate odemeGunu(2026, 2, 10), vade(2026, 6, 1);
    struct Durum {
        const char* ad;
        int cari;  // -1 the live card, -2 deleted, -3 old, 0 none
        int odeme, islem;
        double tutar;
        bool odemeTarihiSil;
        bool vadeVar;
        const char* evrakNo;
        // Yok lets the row through. The case with neither payment date nor account expects
        // OdemeTarihi, which fixes that the date is checked before the account.
        TCariGirisRed::Tur red;
        double borc, alacak;
        const char* islemTuru;
        const char* odemeSekli;
    } durumlar[] = {
        {"debit on open account", -1, 0, 0, 150, false, false, "", TCariGirisRed::Yok, 150, 0, "BORC GİRİŞİ",
         "ÖDEME YOK"},
        {"credit on open account", -1, 0, 1, 80, false, false, "E-1", TCariGirisRed::Yok, 0, 80, "ALACAK GİRİŞİ",
         "ÖDEME YOK"},
        {"cash paid, due date", -1, 1, 0, 40, false, true, "", TCariGirisRed::Yok, 40, 0, "NAKİT ÖDENDİ",
         "KASA İŞLEMİ"},
        {"bank collected", -1, 2, 1, 60, false, false, "", TCariGirisRed::Yok, 0, 60, "BANKADAN TAHSİL EDİLDİ",
         "BANKA İŞLEMİ"},
        {"cash without payment date, no account", 0, 1, 0, 40, true, false, "", TCariGirisRed::OdemeTarihi, 0, 0, "", ""},
        {"no account", 0, 0, 0, 40, false, false, "", TCariGirisRed::CariYok, 0, 0, "", ""},
        {"deleted account", -2, 0, 0, 40, false, false, "", TCariGirisRed::CariSilinmis, 0, 0, "", ""},
        {"old account", -3, 0, 0, 40, false, false, "", TCariGirisRed::EskiCari, 0, 0, "", ""},
        // Last the amount: none, or one beyond any, is refused; so is a negative one.
        {"amount beyond any", -1, 0, 0, 1e308, false, false, "", TCariGirisRed::Tutar, 0, 0, "", ""},
        {"negative amount", -1, 0, 0, -5, false, false, "", TCariGirisRed::Tutar, 0, 0, "", ""},
        {"not a number", -1, 0, 0, std::numeric_limits<double>::quiet_NaN(), false, false, "", TCariGirisRed::Tutar, 0,
         0, "", ""},
    };
    auto ds = hareket0();
    int hedef = 0;
    // The account is captured by reference and read when append() raises the event, so hedef has
    // to be set before append().
    ds->onNewRecord = [&](Dataset& d) { CariGirisYeniSatir(d, hedef, QString()); };
    int kasaID = 0;
    QString kasaAdi;
    // Runs inside post(), after the fields are filled. kasaID and kasaAdi are captured by
    // reference and must hold this row's values by then.
    ds->beforePost = [&](Dataset& d) { CariGirisKayitKurali(baglam(), d, kasaID, kasaAdi); };
    QStringList numaralar;
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        hedef = d.cari == -1 ? cari : d.cari == -2 ? silinmis : d.cari == -3 ? eski : 0;
        ASSERT_TRUE(ds->append());
        // The defaults are checked before the lines below overwrite them.
        EXPECT_EQ(ds->field(QStringLiteral("OdemeTarihi")).asDateTime().date(), bugun);
        EXPECT_TRUE(ds->field(QStringLiteral("VadeUyariVer")).asBoolean());
        ds->field(QStringLiteral("OdemeKodu")).setValue(d.odeme);
        ds->field(QStringLiteral("IslemKodu")).setValue(d.islem);
        ds->field(QStringLiteral("Tutar")).setValue(d.tutar);
        ds->field(QStringLiteral("EvrakNo")).setValue(QString::fromUtf8(d.evrakNo));
        // An empty QVariant clears the default of today; that is how the case without a payment
        // date comes about.
        ds->field(QStringLiteral("OdemeTarihi")).setValue(d.odemeTarihiSil ? QVariant() : QVariant(QDateTime(odemeGunu, QTime(0, 0))));
        if (d.vadeVar)
            ds->field(QStringLiteral("VadeTarihi")).setValue(QDateTime(vade, QTime(0, 0)));
        kasaID = d.odeme ? kasa : 0;
        kasaAdi = d.odeme ? QStringLiteral("MERKEZ KASA") : QString();
        const int once = hareketSayisi();
        // The check takes plain values, not the dataset, and its answer decides whether cancel()
        // or post() follows.
        const TCariGirisRed r = CariGirisKontrol(d.odeme, ds->field(QStringLiteral("OdemeTarihi")).asDateTime().date(),
                                                 hedef, hedef == silinmis, hedef == eski, d.tutar);
        EXPECT_EQ(r.tur, d.red) << r.mesaj.toStdString();
        if (r.tur != TCariGirisRed::Yok) {
            EXPECT_FALSE(r.mesaj.isEmpty());
            // The refused row is still being edited; cancelling drops it so that the next append()
            // starts afresh.
            ds->cancel();
            EXPECT_EQ(hareketSayisi(), once);
            continue;
        }
        // Stops the test on failure, since the checks below read the row by the id it got from
        // being stored.
        ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
        const QVariantMap k = kayit(ds->field(QStringLiteral("CariHareketID")).asInteger());
        EXPECT_EQ(k.value(QStringLiteral("CariID")).toInt(), cari);
        EXPECT_EQ(k.value(QStringLiteral("Tarih")).toDateTime().date(), bugun);
        EXPECT_EQ(k.value(QStringLiteral("HareketTurKodu")).toInt(), 0);
        EXPECT_EQ(k.value(QStringLiteral("HareketTurAdi")).toString(), QStringLiteral("CARİ HESAP"));
        // The one typed amount lands on the side that IslemKodu names: 150 with code 0 becomes
        // Borc 150 and Alacak 0, 80 with code 1 becomes Borc 0 and Alacak 80.
        EXPECT_DOUBLE_EQ(k.value(QStringLiteral("Borc")).toDouble(), d.borc);
        EXPECT_DOUBLE_EQ(k.value(QStringLiteral("Alacak")).toDouble(), d.alacak);
        EXPECT_EQ(k.value(QStringLiteral("IslemTuru")).toString(), QString::fromUtf8(d.islemTuru));
        EXPECT_EQ(k.value(QStringLiteral("OdemeSekli")).toString(), QString::fromUtf8(d.odemeSekli));
        // On open account both the id and the name are empty; a null column reads the same here.
        EXPECT_EQ(k.value(QStringLiteral("KasaBankaID")).toInt(), kasaID);
        EXPECT_EQ(k.value(QStringLiteral("KasaBankaAdi")).toString(), kasaAdi);
        // Open account: no payment date; cash or bank: the chosen one.
        if (d.odeme == 0)
            EXPECT_TRUE(k.value(QStringLiteral("OdemeTarihi")).isNull());
        else
            EXPECT_EQ(k.value(QStringLiteral("OdemeTarihi")).toDateTime().date(), odemeGunu);
        EXPECT_EQ(k.value(QStringLiteral("VadeUyariVer")).toBool(), true);
        // GunOnceUyar becomes 3 with a due date. Without one, 0 and null both pass, since both
        // read as 0.
        EXPECT_EQ(k.value(QStringLiteral("GunOnceUyar")).toInt(), d.vadeVar ? 3 : 0);
        const QString evrak = k.value(QStringLiteral("EvrakNo")).toString();
        // A typed number such as E-1 is kept. An empty one is filled in on the way to the table,
        // and the three accepted rows that leave it empty must get three different numbers.
        if (*d.evrakNo) {
            EXPECT_EQ(evrak, QString::fromUtf8(d.evrakNo));
        } else {
            EXPECT_FALSE(evrak.isEmpty());
            EXPECT_FALSE(numaralar.contains(evrak));
            numaralar << evrak;
        }
    }
}

VN_DB_TEST_SUITE(CariHareketGirisTest);

}  // namespace
