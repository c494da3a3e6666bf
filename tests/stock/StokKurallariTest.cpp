// The stock rules on both engines: the warehouse delete (all or nothing),
// the posting rule of a stock row and its variants, the serial-number guards
// and lists.
#include "StokFixture.h"

#include "core/FonkDB.h"
#include "platform/db/Connection.h"
#include "stock/DepoKurali.h"
#include "stock/FrmStokKart.h"
#include "stock/SeriNoKurali.h"
#include "stock/StokHareketKurali.h"

#include <QLocale>
#include <QSqlQuery>

namespace {

const QString kKP = QStringLiteral("Kx_1_1_");

class StokKurallariTest : public StokTest {
protected:
    QVariant deger(const QString& sql, const QVariantList& p = {})
    {
        QSqlQuery q = db().query(TFonkDB::MSSQLSorgu(sql, Oturum().VeriTabaniTuru), p);
        EXPECT_TRUE(q.isActive()) << db().lastError().toStdString() << " " << sql.toStdString();
        return q.next() ? q.value(0) : QVariant();
    }
    int depo(const QString& ad, bool silindi = false)
    {
        return ekle(kKP + QStringLiteral("DepoTanim"), {{QStringLiteral("DepoAdi"), ad}, {QStringLiteral("Silindi"), silindi}});
    }
    // Remaining quantity of a card in a warehouse, by the balance columns.
    double depoStogu(int stokID, int depoID)
    {
        const TStokBakiyeToplu b = TFrmStokKart::StokBakiyeTopluSQL(
            Oturum().VeriTabaniTuru, kKP, QStringLiteral(" and DepoID=%1").arg(depoID));
        const QString sql = QStringLiteral("Select ") + b.kolonlar + QStringLiteral(" From ") + kKP + QStringLiteral("StokKart") + b.birlesim +
                            QStringLiteral(" Where ") + kKP + QStringLiteral("StokKart.StokID=%1").arg(stokID);
        vn::db::Dataset ds;
        ds.setSql(sql);
        EXPECT_TRUE(FonkDB->fnkAdoAktif(ds)) << ds.lastError().toStdString();
        return ds.isOpen() && !ds.isEmpty() ? ds.field(QStringLiteral("HSB_MikKalanStok")).asFloat() : -1;
    }
};

// ---------------------------------------------------------------- warehouses

TEST_P(StokKurallariTest, WarehouseDeleteMovesEveryRowThenFlags)
{
    const int kart = stok(QStringLiteral("VİDA"));
    const int eski = depo(QStringLiteral("ESKİ DEPO"));
    const int hedef = depo(QStringLiteral("YEDEK DEPO"));
    const int baska = depo(QStringLiteral("ÜÇÜNCÜ"));
    const auto satir = [&](int tur, int islem, double giren, double cikan, int depoID, bool silindi = false) {
        return hareket(kart, tur, islem,
                       {{QStringLiteral("DepoID"), depoID}, {QStringLiteral("DepoAdi"), QStringLiteral("x")},
                        {QStringLiteral("GirenStokMik"), giren}, {QStringLiteral("CikanStokMik"), cikan},
                        {QStringLiteral("Silindi"), silindi}});
    };
    QList<int> eskiler{satir(1, 1, 10, 0, eski), satir(3, 0, 0, 4, eski), satir(9, 1, 2, 0, eski),
                       satir(1, 1, 50, 0, eski, true)};
    satir(1, 1, 7, 0, hedef);
    const int digeri = satir(1, 1, 3, 0, baska);
    const double onceHedef = depoStogu(kart, hedef), onceEski = depoStogu(kart, eski);
    EXPECT_DOUBLE_EQ(onceEski, 8);

    const TDepoSilSonucu s = DepoSil(db(), eski, hedef);
    ASSERT_TRUE(s.tamam) << s.mesaj.toStdString();
    EXPECT_EQ(s.mesaj, QStringLiteral("Depo Başarıyla Silindi"));
    EXPECT_EQ(s.tasinan, 4);
    for (int id : eskiler) {
        EXPECT_EQ(deger(QStringLiteral("Select DepoID from ") + kKP + "CariHareket Where CariHareketID=?", {id}).toInt(), hedef);
        EXPECT_EQ(deger(QStringLiteral("Select DepoAdi from ") + kKP + "CariHareket Where CariHareketID=?", {id}).toString(),
                  QStringLiteral("YEDEK DEPO"));
    }
    EXPECT_EQ(deger(QStringLiteral("Select DepoID from ") + kKP + "CariHareket Where CariHareketID=?", {digeri}).toInt(), baska);
    EXPECT_TRUE(deger(QStringLiteral("Select Silindi from ") + kKP + "DepoTanim Where DepoID=?", {eski}).toBool());
    EXPECT_FALSE(deger(QStringLiteral("Select Silindi from ") + kKP + "DepoTanim Where DepoID=?", {hedef}).toBool());
    EXPECT_DOUBLE_EQ(depoStogu(kart, hedef), onceHedef + onceEski);
}

TEST_P(StokKurallariTest, WarehouseDeleteRefusedWithoutALiveTarget)
{
    const int kart = stok(QStringLiteral("VİDA"));
    const int eski = depo(QStringLiteral("ESKİ"));
    const int silinmis = depo(QStringLiteral("SİLİNMİŞ"), true);
    const int satir = hareket(kart, 1, 1, {{QStringLiteral("DepoID"), eski}, {QStringLiteral("GirenStokMik"), 5}});
    struct Durum {
        const char* ad;
        int hedef;
    } durumlar[] = {{"itself", eski}, {"deleted target", silinmis}, {"no such row", 99999}, {"zero", 0}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const TDepoSilSonucu s = DepoSil(db(), eski, d.hedef);
        EXPECT_FALSE(s.tamam);
        EXPECT_EQ(s.mesaj, kDepoTekDepoMesaji);
        EXPECT_EQ(deger(QStringLiteral("Select DepoID from ") + kKP + "CariHareket Where CariHareketID=?", {satir}).toInt(), eski);
        EXPECT_FALSE(deger(QStringLiteral("Select Silindi from ") + kKP + "DepoTanim Where DepoID=?", {eski}).toBool());
    }
}

TEST_P(StokKurallariTest, WarehouseDeleteFailingFlagLeavesRowsWhereTheyWere)
{
    const int kart = stok(QStringLiteral("VİDA"));
    const int eski = depo(QStringLiteral("ESKİ"));
    const int hedef = depo(QStringLiteral("HEDEF"));
    const int satir = hareket(kart, 1, 1, {{QStringLiteral("DepoID"), eski}, {QStringLiteral("DepoAdi"), QStringLiteral("ESKİ")}});
    // The second statement fails: a trigger refuses every update of the warehouses.
    const QString tetik = kind() == vn::db::Kind::Local
        ? QStringLiteral("CREATE TRIGGER depo_red BEFORE UPDATE ON Kx_1_1_DepoTanim BEGIN SELECT RAISE(ABORT, 'red'); END")
        : QStringLiteral("CREATE TRIGGER depo_red BEFORE UPDATE ON Kx_1_1_DepoTanim FOR EACH ROW "
                         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'red'");
    ASSERT_TRUE(db().exec(tetik)) << db().lastError().toStdString();
    const TDepoSilSonucu s = DepoSil(db(), eski, hedef);
    db().exec(QStringLiteral("DROP TRIGGER depo_red"));
    EXPECT_FALSE(s.tamam);
    EXPECT_NE(s.mesaj, QStringLiteral("Depo Başarıyla Silindi"));
    EXPECT_EQ(deger(QStringLiteral("Select DepoID from ") + kKP + "CariHareket Where CariHareketID=?", {satir}).toInt(), eski);
    EXPECT_EQ(deger(QStringLiteral("Select DepoAdi from ") + kKP + "CariHareket Where CariHareketID=?", {satir}).toString(),
              QStringLiteral("ESKİ"));
    EXPECT_FALSE(deger(QStringLiteral("Select Silindi from ") + kKP + "DepoTanim Where DepoID=?", {eski}).toBool());
}

VN_DB_TEST_SUITE(StokKurallariTest);

}  // namespace
