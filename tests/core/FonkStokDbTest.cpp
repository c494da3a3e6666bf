// TfonkStok on a database (local engine and MariaDB): the calculated fields
// of line datasets, the settings it reads, a new line's defaults, document
// totals, and the stock lookup and price fill.
#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "core/ui/StokBulSec.h"
#include "core/Globals.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"

#include "support/CoreFixture.h"
#include "support/UiTestSupport.h"

#include <QFile>
#include <QSqlQuery>

using vn::db::Dataset;
using vn::db::DataType;
using vn::test::dialogs;

namespace {

// The card was found and put on the line.
bool bulundu(const TDegerSonuc<TfonkStok::TStokBul>& r)
{
    // Two things must hold: the call itself succeeded, and its value says Bulundu. A database
    // error and a card that was not found both end as false here.
    return r && r.deger == TfonkStok::TStokBul::Bulundu;
}

// The calculated fields that satirKumesi adds to every line dataset. HSBNetTutar is mandatory for
// the calculation, as the test that leaves it out shows.
const char* const kHsbAlanlari[] = {
    "HSBAraToplam", "HSBIskontoTutar", "HSBIskontoHaric", "HSBOTVTutar", "HSBOTVDahilTopFiyat", "HSBOIVTutar",
    "HSBKdvTutar",  "HSBTevkifatTutar", "HSBKdvDahilFiyat", "HSBNetTutar",
};
// The deduction amounts, added only when a test asks for them. The calculation has to work for
// datasets without them as well.
const char* const kKesintiAlanlari[] = {"HSBKesinti1Tutar", "HSBKesinti2Tutar", "HSBKesinti3Tutar",
                                        "HSBKesinti4Tutar", "HSBKesinti5Tutar", "hsbKesintiTOPLAMTutar",
                                        "HSBsmm_stopaj_tutar"};

class FonkStokDbTest : public vn::test::CoreDbTest {
protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // One table holds document lines and payments. FaturaID ties a line to its document, while
        // a payment has FaturaID 0 and names the document in OdemeYapilanHareketID.
        createTable("Kx_1_1_CariHareket",
                    "CariHareketID:id, FaturaID:int, OdemeYapilanHareketID:int, CariID:int, StokID:int, "
                    "IslemKodu:int, HareketTurKodu:int, OdemeKodu:int, KasaBankaID:int, Silindi:bool, KdvDahil:bool, "
                    "BFiyat:float, Miktar:float, KDVOran:float, IskOran1:float, IskOran2:float, IskOran3:float, "
                    "IskOran4:float, IskOran5:float, OTVOran:float, OIVOran:float, TevkifatPayOran:float, "
                    "TevkifatPaydaOran:float, KesintiOran1:float, KesintiOran2:float, KesintiOran3:float, "
                    "KesintiOran4:float, KesintiOran5:float, smm_stopaj_oran:float, Tutar:float, NetTutar:float, "
                    "TutarKDVHaric:float, TutarKDVDahil:float, KDVTutar:float, IskontoTutar:float, OTVTutar:float, "
                    "OIVTutar:float, TevkifatTutar:float, KesintiTutar1:float, KesintiTutar2:float, "
                    "KesintiTutar3:float, KesintiTutar4:float, KesintiTutar5:float, smm_stopaj_tutar:float, "
                    "Borc:float, Alacak:float, GirenStokMik:float, CikanStokMik:float, GirenStokTutar:float, "
                    "CikanStokTutar:float, StokKoduTXT:text, StokAdi:text, Barkod:text, StokBirim:text, "
                    "stok_ekalan1:text, stok_ekalan2:text, stok_ekalan3:text, stok_ekalan4:text, stok_ekalan5:text");
    }
    void TearDown() override
    {
        // The picker is a global function, and one test installs a lambda that refers to its own
        // local variables. It has to be cleared before another test could call it.
        Servis::fnkStokBulSec = nullptr;
        CoreDbTest::TearDown();
    }

    // Writes to the live settings, which the calculation reads for every row. A test whose amounts
    // depend on rounding has to set this before it opens the dataset.
    void yuvarlama(bool acik) { ProgramAyari().cbFTRKesinYuvarla = acik; }

    // Inserts a row; the map names the columns.
    void ekle(const QString& tablo, const QVariantMap& satir)
    {
        // Names, placeholders and values are collected in one pass over the map, so the n-th value
        // belongs to the n-th column whatever order the map has. Only the values are bound: table
        // and column names go into the SQL text as they are.
        QStringList adlar, yerler;
        QVariantList degerler;
        for (auto it = satir.cbegin(); it != satir.cend(); ++it) {
            adlar << it.key();
            yerler << QStringLiteral("?");
            degerler << it.value();
        }
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(tablo, adlar.join(u','), yerler.join(u',')),
                              degerler))
            << db().lastError().toStdString();
    }
    // Takes the map by value because it fills in what the caller left out. Rates not given become
    // 0 instead of NULL, and a rate the caller did give is kept.
    void satirEkle(QVariantMap satir)
    {
        // The withholding denominator TevkifatPaydaOran is among the zero defaults, so an ordinary
        // test line already has a zero divisor that the calculation must cope with.
        for (const char* alan : {"IskOran1", "IskOran2", "IskOran3", "IskOran4", "IskOran5", "OTVOran", "OIVOran",
                                 "TevkifatPayOran", "TevkifatPaydaOran", "KesintiOran1", "KesintiOran2",
                                 "KesintiOran3", "KesintiOran4", "KesintiOran5", "smm_stopaj_oran", "KDVOran"})
            if (!satir.contains(QLatin1String(alan)))
                satir.insert(QLatin1String(alan), 0.0);
        if (!satir.contains(QStringLiteral("KdvDahil")))
            satir.insert(QStringLiteral("KdvDahil"), false);
        ekle(QStringLiteral("Kx_1_1_CariHareket"), satir);
    }

    // A line dataset with the HSB calculated fields, computed by `hesap`.
    void satirKumesi(Dataset& ds, const QString& sql, bool kesintiAlanlari,
                     std::function<void(Dataset&)> hesap = [](Dataset& d) { fonkStok->fnkStokHarCALC(d); })
    {
        ds.setConnection(&db());
        ds.setName(QStringLiteral("ADOStokHareket"));
        ds.setSql(sql);
        // The calculated fields are declared before the dataset is opened, so that they exist when
        // onCalcFields runs for the first row.
        for (const char* a : kHsbAlanlari)
            ds.addCalculatedField(QLatin1String(a), DataType::Float);
        if (kesintiAlanlari)
            for (const char* a : kKesintiAlanlari)
                ds.addCalculatedField(QLatin1String(a), DataType::Float);
        ds.onCalcFields = std::move(hesap);
    }
    // Reads a given row by its number, without stepping through the dataset. The field must exist,
    // because the result of findField is used directly.
    static QVariant deger(Dataset& ds, int satir, const char* alan)
    {
        return ds.valueAt(satir, ds.findField(QLatin1String(alan))->index());
    }

private:
};

// ---------------------------------------------------------------- calculated fields

TEST_P(FonkStokDbTest, InvoiceLinesGetTheirAmountsInCalculatedFields)
{
    // With rounding on, the amounts are cut to two decimals step by step, and the expected values
    // below depend on that.
    yuvarlama(true);
    // The worked line (G 200, discounts 20 and 9, VAT 30.78), the same with
    // VAT included, a deduction line and a line with a zero price.
    satirEkle({{"FaturaID", 10}, {"BFiyat", 100}, {"Miktar", 2}, {"KDVOran", 18}, {"IskOran1", 10}, {"IskOran2", 5}});
    // The gross 200 holds 18% VAT: 200 / 1.18 = 169.49. Discounts of 16.95 and 7.63 leave 144.91,
    // its VAT is 26.08, and the net is 170.99.
    satirEkle({{"FaturaID", 10}, {"BFiyat", 100}, {"Miktar", 2}, {"KDVOran", 18}, {"IskOran1", 10},
               {"IskOran2", 5}, {"KdvDahil", true}});
    // The deductions are 1%, 2% and 0.5% of 1000, that is 10, 20 and 5, and the 20% stopaj adds
    // 200, together 235. With VAT of 180 the net is 1000 + 180 - 235 = 945.
    satirEkle({{"FaturaID", 10}, {"BFiyat", 1000}, {"Miktar", 1}, {"KDVOran", 18}, {"KesintiOran1", 1},
               {"KesintiOran2", 2}, {"KesintiOran5", 0.5}, {"smm_stopaj_oran", 20}});
    // With a zero price some results are written as 0 and others are left empty, even the discount
    // amount although a rate of 10 is given. The table below records which field does which.
    satirEkle({{"FaturaID", 10}, {"BFiyat", 0}, {"Miktar", 4}, {"KDVOran", 18}, {"IskOran1", 10}});
    Dataset ds;
    satirKumesi(ds, "Select * from Kx_1_1_CariHareket Where FaturaID=10 Order by CariHareketID", true);
    ASSERT_TRUE(ds.open()) << ds.lastError().toStdString();
    ASSERT_EQ(ds.recordCount(), 4);

    struct Beklenen {
        int satir;
        const char* alan;
        QVariant deger;  // invalid: empty
    };
    const Beklenen beklenenler[] = {
        {0, "HSBAraToplam", 200.0},      {0, "HSBIskontoTutar", 29.0},  {0, "HSBIskontoHaric", 171.0},
        {0, "HSBKdvTutar", 30.78},       {0, "HSBKdvDahilFiyat", 201.78}, {0, "HSBNetTutar", 201.78},
        {0, "HSBTevkifatTutar", {}},     {0, "HSBKesinti1Tutar", 0.0},  {0, "hsbKesintiTOPLAMTutar", 0.0},
        {1, "HSBAraToplam", 169.49},     {1, "HSBKdvTutar", 26.08},     {1, "HSBNetTutar", 170.99},
        {2, "HSBKesinti1Tutar", 10.0},   {2, "HSBKesinti2Tutar", 20.0}, {2, "HSBKesinti5Tutar", 5.0},
        {2, "HSBsmm_stopaj_tutar", 200.0}, {2, "hsbKesintiTOPLAMTutar", 235.0}, {2, "HSBNetTutar", 945.0},
        {3, "HSBAraToplam", 0.0},        {3, "HSBNetTutar", 0.0},       {3, "HSBKesinti3Tutar", 0.0},
        {3, "HSBIskontoTutar", {}},      {3, "HSBOIVTutar", {}},        {3, "hsbKesintiTOPLAMTutar", {}},
    };
    for (const Beklenen& b : beklenenler) {
        const QVariant v = deger(ds, b.satir, b.alan);
        // An empty field converts to 0.0, so a field that must be empty is tested with isNull and
        // not by its number.
        if (!b.deger.isValid())
            EXPECT_TRUE(v.isNull()) << b.satir << " " << b.alan << " = " << v.toString().toStdString();
        else
            EXPECT_NEAR(v.toDouble(), b.deger.toDouble(), 1e-9) << b.satir << " " << b.alan;
    }
}

// A line dataset without the deduction columns still gets its VAT and net;
// deduction amount fields without their rates are cleared to 0.
TEST_P(FonkStokDbTest, DatasetWithoutDeductionFieldsStillGetsVatAndNet)
{
    yuvarlama(true);
    // The row does carry deduction rates of 50 and 20, but the query below does not select them.
    // They must have no influence, so the net stays at 171 + 30.78 = 201.78.
    satirEkle({{"FaturaID", 10}, {"BFiyat", 100}, {"Miktar", 2}, {"KDVOran", 18}, {"IskOran1", 10},
               {"IskOran2", 5}, {"KesintiOran1", 50}, {"smm_stopaj_oran", 20}});
    Dataset ds;
    satirKumesi(ds,
                "Select CariHareketID, BFiyat, Miktar, KdvDahil, KDVOran, IskOran1, IskOran2, IskOran3, IskOran4, "
                "IskOran5, OTVOran, OIVOran, TevkifatPayOran, TevkifatPaydaOran from Kx_1_1_CariHareket",
                false);
    // Only this one deduction amount is present, without its rate and without the other deduction
    // fields, to show that each is looked for separately.
    ds.addCalculatedField(QStringLiteral("HSBKesinti1Tutar"), DataType::Float);
    ASSERT_TRUE(ds.open()) << ds.lastError().toStdString();
    EXPECT_NEAR(ds.field("HSBKdvTutar").asFloat(), 30.78, 1e-9);
    EXPECT_NEAR(ds.field("HSBNetTutar").asFloat(), 201.78, 1e-9);
    EXPECT_FALSE(ds.field("HSBKesinti1Tutar").isNull());
    EXPECT_EQ(ds.field("HSBKesinti1Tutar").asFloat(), 0.0);
}

// The field positions are remembered per dataset; a reopen with other
// columns must be noticed.
TEST_P(FonkStokDbTest, SameDatasetReopenedWithOtherColumns)
{
    // With all columns the net is 100 + 10 (OIV at 10%) - 50 (deduction at 50%) = 60. Without the
    // deduction rate it is 110.
    satirEkle({{"FaturaID", 10}, {"BFiyat", 100}, {"Miktar", 1}, {"KesintiOran1", 50}, {"OIVOran", 10}});
    const QString tum = QStringLiteral("Select * from Kx_1_1_CariHareket");
    // Besides dropping the deduction rates, this list puts the columns in another order, so
    // positions remembered from the full query would point at the wrong values.
    const QString az = QStringLiteral(
        "Select CariHareketID, Miktar, BFiyat, KdvDahil, KDVOran, IskOran1, IskOran2, IskOran3, IskOran4, IskOran5, "
        "OTVOran, OIVOran, TevkifatPayOran, TevkifatPaydaOran from Kx_1_1_CariHareket");
    Dataset ds;
    satirKumesi(ds, tum, true);
    // The third step returns to the first query. The deduction must come back, which shows that a
    // column once found missing is not remembered as missing for good.
    const std::pair<QString, double> adimlar[] = {{tum, 60.0}, {az, 110.0}, {tum, 60.0}};
    for (const auto& [sql, net] : adimlar) {
        ds.setSql(sql);
        ASSERT_TRUE(ds.open()) << ds.lastError().toStdString();
        EXPECT_NEAR(ds.field("HSBNetTutar").asFloat(), net, 1e-9) << sql.toStdString();
    }
}

TEST_P(FonkStokDbTest, MissingMandatoryFieldIsAnErrorForTheWindow)
{
    satirEkle({{"FaturaID", 10}, {"BFiyat", 100}, {"Miktar", 2}, {"KDVOran", 18}});
    struct Durum {
        const char* sql;
        bool netAlani;
        const char* eksik;
    };
    // The first case lacks a source column of the query, the second a calculated field that the
    // result should go into. Both must be reported by name.
    const Durum durumlar[] = {
        {"Select CariHareketID, BFiyat, Miktar, KdvDahil, IskOran1, IskOran2, IskOran3, IskOran4, IskOran5, "
         "OTVOran, OIVOran, TevkifatPayOran, TevkifatPaydaOran from Kx_1_1_CariHareket",
         true, "KDVOran"},
        {"Select * from Kx_1_1_CariHareket", false, "HSBNetTutar"},
    };
    for (const Durum& d : durumlar) {
        Dataset ds;
        // onCalcFields is left unset on purpose. The dataset can then open without an error, and
        // the calculation is called by hand below, where its exception can be caught.
        ds.setConnection(&db());
        ds.setSql(QLatin1String(d.sql));
        for (const char* a : kHsbAlanlari)
            if (d.netAlani || QLatin1String(a) != QLatin1String("HSBNetTutar"))
                ds.addCalculatedField(QLatin1String(a), DataType::Float);
        ASSERT_TRUE(ds.open()) << ds.lastError().toStdString();
        // The calculation writes into fields of the current row, so the row is put into edit state
        // before the direct call.
        ASSERT_TRUE(ds.edit());
        try {
            fonkStok->fnkStokHarCALC(ds);
            ADD_FAILURE() << "no error for a missing " << d.eksik;
        } catch (const TStokHesapHatasi& e) {
            // The text of the exception has to name the missing field, since that is what tells
            // the user which column to look for.
            EXPECT_TRUE(QString::fromStdString(e.what()).contains(QLatin1String(d.eksik))) << e.what();
        }
    }
}

TEST_P(FonkStokDbTest, RoundingFollowsTheLiveSettingOnEveryRow)
{
    satirEkle({{"FaturaID", 10}, {"BFiyat", 33.333}, {"Miktar", 3}});
    Dataset ds;
    satirKumesi(ds, "Select * from Kx_1_1_CariHareket", true);
    // Puts the settings back to their defaults before the first step. That step, marked -1,
    // changes nothing and so shows that rounding is off by default.
    ProgramAyari() = TProgramAyarlari();
    // 3 x 33.333 = 99.999, which rounds to 100.00. Switching on, off and on again shows that no
    // earlier state of the setting is kept.
    const std::pair<int, double> adimlar[] = {{-1, 99.999}, {1, 100.0}, {0, 99.999}, {1, 100.0}};
    for (const auto& [acik, ara] : adimlar) {
        if (acik >= 0)
            yuvarlama(acik == 1);
        // The first step opens the dataset and the later ones only query again, so the same
        // dataset has to pick up the changed setting.
        ASSERT_TRUE(ds.isOpen() ? ds.requery() : ds.open()) << ds.lastError().toStdString();
        EXPECT_NEAR(ds.field("HSBAraToplam").asFloat(), ara, 1e-9) << "setting " << acik;
    }
}

// The invoice's posting copies the shared routine's results into the stored
// columns, the stock window's posting copies those of its full form. Without
// rounding and deductions the texts make them agree on every amount they both
// store (TutarKDVHaric differs on purpose: after discounts on the invoice,
// before them in the stock window); the rows read back must be identical.
TEST_P(FonkStokDbTest, InvoiceAndStockWindowStoreTheSameAmounts)
{
    yuvarlama(false);
    // The inputs include the awkward ones: a withholding share over a denominator of 0, a price of
    // 0, and a negative quantity with VAT included.
    const QList<QVariantMap> girdiler{
        {{"BFiyat", 59}, {"Miktar", 2}, {"KDVOran", 18}, {"KdvDahil", true}},
        {{"BFiyat", 100}, {"Miktar", 2}, {"KDVOran", 18}, {"IskOran1", 10}, {"IskOran2", 5}},
        {{"BFiyat", 12.34}, {"Miktar", 7.5}, {"KDVOran", 20}, {"KdvDahil", true}, {"IskOran1", 3.3},
         {"IskOran3", 7}, {"OTVOran", 25}, {"OIVOran", 7.5}, {"TevkifatPayOran", 7}, {"TevkifatPaydaOran", 10}},
        {{"BFiyat", 33.333}, {"Miktar", 3}, {"KDVOran", 8}, {"TevkifatPayOran", 5}, {"TevkifatPaydaOran", 0}},
        {{"BFiyat", 0}, {"Miktar", 9}, {"KDVOran", 18}},
        {{"BFiyat", 0.1}, {"Miktar", -3}, {"KDVOran", 1}, {"KdvDahil", true}, {"IskOran5", 50}},
    };
    // Each input is stored twice, differing only in FaturaID: 10 for the invoice and 20 for the
    // stock window. Both series are inserted in the same order, so ordering by CariHareketID pairs
    // them again.
    for (QVariantMap g : girdiler) {
        g.insert("FaturaID", 10);
        satirEkle(g);
        g.insert("FaturaID", 20);
        satirEkle(g);
    }
    // Plays the part of a window's posting: each row is put in edit state, the calculated amounts
    // are copied to the stored columns, and the row is posted. An ASSERT in here leaves only the
    // lambda, not the test.
    const auto isle = [](Dataset& ds, bool fatura) {
        for (ds.first(); !ds.eof(); ds.next()) {
            ASSERT_TRUE(ds.edit());
            const auto hsb = [&ds](const char* a) { return ds.field(QLatin1String(a)).asFloat(); };
            const double net = hsb("HSBNetTutar");
            ds.field("Tutar").setValue(net);
            ds.field("NetTutar").setValue(net);
            // For the second input the invoice stores 201.78 - 30.78 = 171, the amount after
            // discounts, while the stock window stores the 200 before them.
            ds.field("TutarKDVHaric")
                .setValue(fatura ? hsb("HSBKdvDahilFiyat") - hsb("HSBKdvTutar") : hsb("HSBAraToplam"));
            ds.field("TutarKDVDahil").setValue(hsb("HSBKdvDahilFiyat"));
            ds.field("KDVTutar").setValue(hsb("HSBKdvTutar"));
            ds.field("IskontoTutar").setValue(hsb("HSBIskontoTutar"));
            ds.field("OIVTutar").setValue(hsb("HSBOIVTutar"));
            ds.field("OTVTutar").setValue(hsb("HSBOTVTutar"));
            ds.field("TevkifatTutar").setValue(hsb("HSBTevkifatTutar"));
            ASSERT_TRUE(ds.post()) << ds.lastError().toStdString();
        }
    };
    Dataset fatura, stok;
    satirKumesi(fatura, "Select * from Kx_1_1_CariHareket Where FaturaID=10 Order by CariHareketID", true);
    // This dataset has no deduction fields and is computed by StokSatirHesapla in its full form,
    // not by the default routine the invoice dataset uses.
    satirKumesi(stok, "Select * from Kx_1_1_CariHareket Where FaturaID=20 Order by CariHareketID", false,
                [](Dataset& d) { fonkStok->StokSatirHesapla(d, TStokSatirSecenek::TamBicim()); });
    ASSERT_TRUE(fatura.open()) << fatura.lastError().toStdString();
    ASSERT_TRUE(stok.open()) << stok.lastError().toStdString();
    isle(fatura, true);
    isle(stok, false);

    // TutarKDVHaric is left out because the two sides store different amounts there. The column
    // loop below counts to 8, so it has to change together with this list.
    const QString kolonlar =
        QStringLiteral("Tutar, NetTutar, TutarKDVDahil, KDVTutar, IskontoTutar, OIVTutar, OTVTutar, TevkifatTutar");
    // The two results are walked side by side, which works only because both have the same order.
    QSqlQuery a = db().query("Select " + kolonlar + " from Kx_1_1_CariHareket Where FaturaID=10 Order by CariHareketID");
    QSqlQuery b = db().query("Select " + kolonlar + " from Kx_1_1_CariHareket Where FaturaID=20 Order by CariHareketID");
    int n = 0;
    while (a.next()) {
        ASSERT_TRUE(b.next());
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(a.value(i).toDouble(), b.value(i).toDouble())
                << "line " << n << " column " << kolonlar.split(", ")[i].toStdString();
        ++n;
    }
    // Makes sure the loop compared every input: with an empty result it would have passed without
    // checking anything. The next line does the same for extra rows on the other side.
    EXPECT_EQ(n, girdiler.size());
    EXPECT_FALSE(b.next());
    // The worked stock-window line: 2 x 59 with 18% included is 100 + 18.
    QSqlQuery c = db().query("Select Tutar, KDVTutar from Kx_1_1_CariHareket Where FaturaID=20 Order by CariHareketID");
    ASSERT_TRUE(c.next());
    EXPECT_NEAR(c.value(0).toDouble(), 118, 1e-9);
    EXPECT_NEAR(c.value(1).toDouble(), 18, 1e-9);
}

TEST_P(FonkStokDbTest, NewLineDefaults)
{
    struct Durum {
        bool ayarYaz;
        double kdv;
        bool dahil;
    };
    // The first round relies on the built-in settings, 18% with VAT included. The second writes
    // other values first, so the order of the rounds matters.
    for (const Durum& d : {Durum{false, 18, true}, Durum{true, 20, false}}) {
        if (d.ayarYaz) {
            // The setting holds the rate as text, and the new line must receive it as the number
            // 20.
            ProgramAyari().edtFTDefaultKDVoran = QStringLiteral("20");
            ProgramAyari().cbFTRdefaultKDVDahil = false;
        }
        Dataset ds;
        ds.setConnection(&db());
        // No line has FaturaID -1, so the dataset opens empty and the line under test is the
        // appended one.
        ds.setSql("Select * from Kx_1_1_CariHareket Where FaturaID=-1");
        ds.onNewRecord = [](Dataset& x) { fonkStok->fnkStokHarOnNew(x); };
        ASSERT_TRUE(ds.open()) << ds.lastError().toStdString();
        ASSERT_TRUE(ds.append());
        EXPECT_EQ(ds.field("Miktar").asFloat(), 1.0);
        EXPECT_EQ(ds.field("KDVOran").asFloat(), d.kdv);
        EXPECT_EQ(ds.field("KdvDahil").asBoolean(), d.dahil);
        for (const char* a : {"CariID", "StokID", "IslemKodu", "BFiyat", "IskOran1", "IskOran5", "Tutar",
                              "TevkifatPaydaOran", "CikanStokTutar"}) {
            // The null check comes first because an empty field would also read as 0.0. The
            // defaults must be real zeros, not missing values.
            EXPECT_FALSE(ds.field(QLatin1String(a)).isNull()) << a;
            EXPECT_EQ(ds.field(QLatin1String(a)).asFloat(), 0.0) << a;
        }
        EXPECT_FALSE(ds.field("Silindi").asBoolean());
        // The line is dropped without being posted, so the second round starts with an empty table
        // as well.
        ds.cancel();
    }
    // A dataset with few of the columns takes the defaults it has.
    Dataset az;
    az.setConnection(&db());
    // Only two of the columns with defaults are selected here. The others must be passed over
    // without an error.
    az.setSql("Select CariHareketID, Miktar, BFiyat from Kx_1_1_CariHareket");
    az.onNewRecord = [](Dataset& x) { fonkStok->fnkStokHarOnNew(x); };
    ASSERT_TRUE(az.open());
    ASSERT_TRUE(az.append());
    EXPECT_EQ(az.field("Miktar").asFloat(), 1.0);
}

TEST_P(FonkStokDbTest, DocumentTotals)
{
    // Lines of document 7 (one deleted), a line of another document, a
    // payment of document 7 and a deleted payment.
    satirEkle({{"FaturaID", 7}, {"Tutar", 118}, {"TutarKDVHaric", 100}, {"KDVTutar", 18}, {"TutarKDVDahil", 118},
               {"IskontoTutar", 5}, {"TevkifatTutar", 2}, {"KesintiTutar1", 1}, {"KesintiTutar5", 0.5},
               {"smm_stopaj_tutar", 3}, {"OTVTutar", 4}, {"OIVTutar", 6}});
    satirEkle({{"FaturaID", 7}, {"Tutar", 59}, {"TutarKDVHaric", 50}, {"KDVTutar", 9}, {"TutarKDVDahil", 59},
               {"KesintiTutar1", 2}});
    satirEkle({{"FaturaID", 7}, {"Tutar", 1000}, {"TutarKDVHaric", 1000}, {"Silindi", true}});
    satirEkle({{"FaturaID", 8}, {"Tutar", 500}});
    satirEkle({{"FaturaID", 0}, {"OdemeYapilanHareketID", 7}, {"Tutar", 50}});
    satirEkle({{"FaturaID", 0}, {"OdemeYapilanHareketID", 7}, {"Tutar", 70}, {"Silindi", true}});

    // The header needs only CariHareketID. Its current row, 7, tells fnkHSBFtBakiye which document
    // to add up.
    createTable("Kx_1_1_Fatura", "CariHareketID:int");
    ASSERT_TRUE(db().exec("INSERT INTO Kx_1_1_Fatura (CariHareketID) VALUES (7)"));
    Dataset baslik, hsb;
    baslik.setConnection(&db());
    baslik.setSql("Select * from Kx_1_1_Fatura");
    ASSERT_TRUE(baslik.open());
    ASSERT_TRUE(fonkStok->fnkHSBFtBakiye(hsb, baslik)) << hsb.lastError().toStdString();
    // The deleted line of 1000 and the other document's 500 stay out, so the net base is 100 + 50
    // = 150. The deductions are 1 + 2 + 0.5 + 3 = 6.5, giving 156.5 with them. VAT is 18 + 9 = 27,
    // or 29 with the 2 withheld. Only the payment that is not deleted counts as paid: 50.
    const std::pair<const char*, double> beklenen[] = {
        {"TT_TutarKDVHaric", 150},     {"TT_TutarKDVHaricKesintiDahil", 156.5}, {"TT_KDVTutar", 27},
        {"TT_KDVTutar_TevkDahil", 29}, {"TT_TutarKDVDahil", 177},              {"TT_IskontoTutar", 5},
        {"TT_OTVTutar", 4},            {"TT_OIVTutar", 6},                     {"TT_TevkifatTutar", 2},
        {"TT_KesintiTutar1", 3},       {"TT_KesintiTutar2", 0},                {"TT_KesintiTutar5", 0.5},
        {"TT_smm_stopaj_tutar", 3},    {"TT_KesintiTOPLAMTutar", 6.5},         {"TT_NetTutar", 177},
        {"TT_OdenenTutar", 50},
    };
    ASSERT_EQ(hsb.recordCount(), 1);
    for (const auto& [alan, d] : beklenen) {
        ASSERT_NE(hsb.findField(QLatin1String(alan)), nullptr) << alan;
        EXPECT_NEAR(hsb.field(QLatin1String(alan)).asFloat(), d, 1e-9) << alan;
    }
}

// ---------------------------------------------------------------- lookups

class FonkStokBulTest : public FonkStokDbTest {
protected:
    void SetUp() override
    {
        FonkStokDbTest::SetUp();
        // The tables and cards below need the connection and tables of both base classes, so
        // nothing is created after a skip or a failure there.
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable("Kx_1_1_StokKart",
                    "StokID:id, StokKoduTXT:text, StokAdi:text, Barkod:text, StokBirim:text, EkAlan1:text, "
                    "EkAlan2:text, EkAlan3:text, EkAlan4:text, EkAlan5:text, BarkodTurID:int, BarkodUzunluk:int, "
                    "BarkodMiktarBolen:float, KDVOran:float, KdvDahilAlisFiyat:bool, KDVDahilSatisFiyat:bool, "
                    "AlisFiyat1:float, SatisFiyat1:float, SatisFiyatPerakende:float, AlisIskOran1:float, "
                    "AlisIskOran2:float, AlisIskOran3:float, AlisIskOran4:float, AlisIskOran5:float, "
                    "SatisIskOran1:float, SatisIskOran2:float, SatisIskOran3:float, SatisIskOran4:float, "
                    "SatisIskOran5:float, Silindi:bool");
        // Prices and discounts of an account for one card. Each group has its own switch column,
        // so a row can carry a price that is not to be used.
        createTable("Kx_1_1_OzelFiyatIskonto",
                    "CIskID:id, CariID:int, StokID:int, CariOzelFiyatKullan:bool, Alis1:float, Satis1:float, "
                    "CariOzelIskontoKullan:bool, CIskontoAlis1:float, CIskontoAlis2:float, CIskontoAlis3:float, "
                    "CIskontoAlis4:float, CIskontoAlis5:float, CIskontoSatis1:float, CIskontoSatis2:float, "
                    "CIskontoSatis3:float, CIskontoSatis4:float, CIskontoSatis5:float");
        createTable("Kx_1_1_ChKart",
                    "CariID:id, Unvan:text, GenelIskontoKullan:bool, GenelIskontoAlis1:float, "
                    "GenelIskontoSatis1:float");
        // 1: an ordinary card; 2: a scale card (item part 2740071).
        kart({{"StokKoduTXT", "STK001"}, {"StokAdi", "VİDA M6"}, {"Barkod", "8690000000011"}, {"StokBirim", "Adet"},
              {"EkAlan1", "Galvaniz"}, {"EkAlan5", "Raf 3"}, {"KDVOran", 20}, {"KDVDahilSatisFiyat", true},
              {"SatisFiyat1", 100}, {"AlisFiyat1", 60}, {"SatisIskOran2", 5}, {"AlisIskOran1", 3}});
        // A scale barcode is the 7-digit item part, then the weight, then a check digit.
        // BarkodUzunluk gives the length of the item part, and the weight is divided by
        // BarkodMiktarBolen.
        kart({{"StokKoduTXT", "TRZ01"}, {"StokAdi", "MUZ"}, {"Barkod", "2740071"}, {"StokBirim", "Kg"},
              {"BarkodTurID", 1}, {"BarkodUzunluk", 7}, {"BarkodMiktarBolen", 1000}, {"KDVOran", 1},
              {"SatisFiyat1", 40}, {"SatisFiyatPerakende", 45}});
        ekle("Kx_1_1_ChKart", {{"CariID", 1}, {"Unvan", "PERAKENDE"}, {"GenelIskontoKullan", false}});  // 1
        ekle("Kx_1_1_ChKart", {{"CariID", 2}, {"Unvan", "ÖZEL FİYATLI"}, {"GenelIskontoKullan", false}});  // 2
        // The only account with a general discount. Its rates, 10 on sales and 2 on purchases,
        // differ from those of the cards, so a test can see where a rate came from.
        ekle("Kx_1_1_ChKart", {{"CariID", 3}, {"Unvan", "GENEL İSKONTOLU"}, {"GenelIskontoKullan", true},
                               {"GenelIskontoSatis1", 10}, {"GenelIskontoAlis1", 2}});  // 3
        // The price switch is on and the discount switch off: account 2 gets 80 or 55 for card 1,
        // but keeps the discounts of the card.
        ekle("Kx_1_1_OzelFiyatIskonto", {{"CariID", 2}, {"StokID", 1}, {"CariOzelFiyatKullan", true}, {"Satis1", 80},
                                         {"Alis1", 55}, {"CariOzelIskontoKullan", false}});
        // The one line dataset that all lookups of this class fill. It is opened on an empty
        // table, and its lines are appended but not posted.
        m_satir.setConnection(&db());
        m_satir.setName(QStringLiteral("ADOStokHareket"));
        m_satir.setSql("Select * from Kx_1_1_CariHareket");
        ASSERT_TRUE(m_satir.open()) << m_satir.lastError().toStdString();
    }

    // Cards are numbered 1, 2, 3 ... in the order made (the cases name
    // them), not by the server, which may step the ids it gives.
    void kart(QVariantMap k)
    {
        // SetUp makes cards 1 and 2, so the first card a test adds is number 3. An id given by the
        // caller is used as it is and does not move the count.
        if (!k.contains(QLatin1String("StokID")))
            k.insert(QStringLiteral("StokID"), ++m_sonKart);
        for (const char* a : {"BarkodTurID", "BarkodUzunluk"})
            if (!k.contains(QLatin1String(a)))
                k.insert(QLatin1String(a), 0);
        // Missing prices and rates are stored as 0, so tests of "no price" or "no rate" work with
        // zeros. Columns not listed here, such as KDVOran, stay NULL unless the card names them.
        for (const char* a : {"BarkodMiktarBolen", "SatisFiyatPerakende", "SatisIskOran1", "SatisIskOran2",
                              "SatisIskOran3", "SatisIskOran4", "SatisIskOran5", "AlisIskOran1", "AlisIskOran2",
                              "AlisIskOran3", "AlisIskOran4", "AlisIskOran5", "AlisFiyat1", "SatisFiyat1"})
            if (!k.contains(QLatin1String(a)))
                k.insert(QLatin1String(a), 0.0);
        ekle("Kx_1_1_StokKart", k);
    }

    // A new line of an account and direction, as the windows start one.
    Dataset& yeniSatir(int cariID, int islemKodu)
    {
        // Drops the unposted line of the call before. Every call returns the same dataset, so a
        // reference kept from earlier shows the new line too.
        m_satir.cancel();
        m_satir.onNewRecord = [](Dataset& x) { fonkStok->fnkStokHarOnNew(x); };
        EXPECT_TRUE(m_satir.append());
        // Account and direction are set after append, because the new-line defaults run inside
        // append and would reset both to 0.
        m_satir.field("CariID").setValue(cariID);
        m_satir.field("IslemKodu").setValue(islemKodu);
        return m_satir;
    }
    // This and the next shorthand read the current line of m_satir, which is also the line any
    // reference from yeniSatir stands for.
    double f(const char* alan) { return m_satir.field(QLatin1String(alan)).asFloat(); }
    QString s(const char* alan) { return m_satir.field(QLatin1String(alan)).asString(); }

    Dataset m_satir;
    int m_sonKart = 0;
};

TEST_P(FonkStokBulTest, FindsByCodeBarcodeNameAndIdAndFillsTheLine)
{
    struct Durum {
        const char* alan;
        const char* metin;
        DataType tur;
        int stokID;
        double miktar;
        double fiyat;
    };
    // All four ways of searching must lead to card 1. In the last two texts the item part 2740071
    // is followed by five weight digits and a check digit: 01234 / 1000 = 1.234, and the final 5
    // is not part of the weight.
    const Durum durumlar[] = {
        {"StokKoduTXT", "STK001", DataType::String, 1, 1, 100},
        {"Barkod", "8690000000011", DataType::String, 1, 1, 100},
        {"StokAdi", "VİDA M6", DataType::String, 1, 1, 100},
        {"StokID", "1", DataType::Integer, 1, 1, 100},
        // Scale barcode: weight 00875 / 1000.
        {"Barkod", "2740071008756", DataType::String, 2, 0.875, 40},
        {"Barkod", "2740071012345", DataType::String, 2, 1.234, 40},
    };
    for (const Durum& d : durumlar) {
        Dataset& satir = yeniSatir(1, 0);
        ASSERT_TRUE(bulundu(fonkStok->fnkStokBulHrk(QLatin1String(d.alan), QString::fromUtf8(d.metin),
                                            QStringLiteral("STOKHAREKET"), satir, d.tur)))
            << d.alan << " " << d.metin;
        EXPECT_EQ(satir.field("StokID").asInteger(), d.stokID) << d.metin;
        EXPECT_NEAR(f("Miktar"), d.miktar, 1e-12) << d.metin;
        EXPECT_EQ(f("BFiyat"), d.fiyat) << d.metin;
        // The lookup only fills the line. It stays in edit state, and posting is left to the
        // caller.
        EXPECT_TRUE(satir.isEditing());
    }
    // The whole card on the line.
    Dataset& satir = yeniSatir(1, 0);
    ASSERT_TRUE(bulundu(fonkStok->fnkStokBulHrk("StokKoduTXT", "STK001", "STOKHAREKET", satir)));
    EXPECT_EQ(s("StokKoduTXT"), "STK001");
    EXPECT_EQ(s("StokAdi"), "VİDA M6");
    EXPECT_EQ(s("Barkod"), "8690000000011");
    EXPECT_EQ(s("StokBirim"), "Adet");
    EXPECT_EQ(s("stok_ekalan1"), "Galvaniz");
    // The card's EkAlan columns arrive under other names: EkAlan5 goes to stok_ekalan5.
    EXPECT_EQ(s("stok_ekalan5"), "Raf 3");
    EXPECT_EQ(f("KDVOran"), 20);
    EXPECT_TRUE(satir.field("KdvDahil").asBoolean());
    EXPECT_EQ(f("IskOran1"), 0);
    EXPECT_EQ(f("IskOran2"), 5);
    // A card that is found directly must not open any dialog.
    EXPECT_TRUE(dialogs().calls().isEmpty());
}

TEST_P(FonkStokBulTest, ScaleDivisorZeroKeepsTheNumber)
{
    // With a divisor of 0 there is no division: the weight digits 00875 become the quantity 875.
    ASSERT_TRUE(db().exec("UPDATE Kx_1_1_StokKart SET BarkodMiktarBolen=0 WHERE StokID=2"));
    Dataset& satir = yeniSatir(1, 0);
    ASSERT_TRUE(bulundu(fonkStok->fnkStokBulHrk("Barkod", "2740071008756", "STOKHAREKET", satir)));
    EXPECT_EQ(f("Miktar"), 875);
    // A tail that is no number gives quantity 0.
    yeniSatir(1, 0);
    // The item part is intact, so the card is still found. The weight part 0A875 is no number,
    // which sets the quantity to 0 and not to the new line's default of 1.
    ASSERT_TRUE(bulundu(fonkStok->fnkStokBulHrk("Barkod", "27400710A8756", "STOKHAREKET", m_satir)));
    EXPECT_EQ(m_satir.field("StokID").asInteger(), 2);
    EXPECT_EQ(f("Miktar"), 0);
}

// A card whose barcode is the whole scanned text wins over a scale card whose
// item part is a prefix of it, even when the scale card comes first.
TEST_P(FonkStokBulTest, ExactBarcodeWinsOverScalePrefix)
{
    // This becomes card 3, behind scale card 2, whose item part 2740071 also fits the text. Taking
    // the first match would pick the wrong card.
    kart({{"StokKoduTXT", "TAM"}, {"StokAdi", "TAM BARKOD"}, {"Barkod", "2740071008756"}, {"SatisFiyat1", 7}});
    Dataset& satir = yeniSatir(1, 0);
    ASSERT_TRUE(bulundu(fonkStok->fnkStokBulHrk("Barkod", "2740071008756", "STOKHAREKET", satir)));
    EXPECT_EQ(satir.field("StokID").asInteger(), 3);
    // An exact match carries no weight, so the default quantity 1 of a new line stays.
    EXPECT_EQ(f("Miktar"), 1);
    EXPECT_EQ(f("BFiyat"), 7);

    Dataset ado;
    // The search that opens the caller's own query has to prefer the exact barcode in the same
    // way.
    ASSERT_TRUE(fonkStok->fnkStokBulAdo(ado, "Barkod", DataType::String, "2740071008756").deger);
    EXPECT_EQ(ado.field("StokID").asInteger(), 3);
}

TEST_P(FonkStokBulTest, PriceAndDiscountsOfTheAccount)
{
    // Card 3: sale discounts 0 and 5, so a general discount keeps rate 1.
    kart({{"StokKoduTXT", "STK003"}, {"StokAdi", "SOMUN"}, {"SatisFiyat1", 100}, {"SatisIskOran2", 5},
          {"AlisFiyat1", 70}, {"KDVOran", 10}});
    struct Durum {
        const char* ad;
        int cari;
        int islem;
        const char* kod;
        double fiyat;
        bool kdvDahil;
        double isk1, isk2;
    };
    // Direction 0 takes the sale side and 1 the purchase side. A special price of the account wins
    // over the card's price. The general discount fills rate 1 only if the card has 0 there: 10
    // goes on STK003, while STK001 keeps its 3 in place of the account's 2. For direction 2 only
    // the VAT rate comes from the card, and the unit price lookup supplies 60.
    const Durum durumlar[] = {
        {"ozel fiyat karttan once", 2, 0, "STK001", 80, true, 0, 5},
        {"ozel satir baska kart icin", 2, 0, "STK003", 100, false, 0, 5},
        {"genel iskonto, kart oran 1 sifir", 3, 0, "STK003", 100, false, 10, 5},
        {"genel iskonto yerine kart oran 1", 3, 1, "STK001", 60, false, 3, 0},
        {"alis, ozel fiyat", 2, 1, "STK001", 55, false, 3, 0},
        {"yon 2: yalniz KDV orani, fiyat birim fiyattan", 1, 2, "STK001", 60, true, 0, 0},
    };
    for (const Durum& d : durumlar) {
        Dataset& satir = yeniSatir(d.cari, d.islem);
        ASSERT_TRUE(bulundu(fonkStok->fnkStokBulHrk("StokKoduTXT", d.kod, "STOKHAREKET", satir))) << d.ad;
        EXPECT_EQ(f("BFiyat"), d.fiyat) << d.ad;
        EXPECT_EQ(satir.field("KdvDahil").asBoolean(), d.kdvDahil) << d.ad;
        EXPECT_EQ(f("IskOran1"), d.isk1) << d.ad;
        EXPECT_EQ(f("IskOran2"), d.isk2) << d.ad;
    }
}

TEST_P(FonkStokBulTest, PriceAlreadyOnTheLineIsKept)
{
    Dataset& satir = yeniSatir(3, 0);
    satir.field("BFiyat").setValue(12.5);
    // A new line starts with VAT included, and card 1 has it for sales too. Setting it to false
    // here makes any overwriting visible.
    satir.field("KdvDahil").setValue(false);
    satir.field("IskOran1").setValue(1.0);
    satir.field("KDVOran").setValue(8.0);
    // Since the line already has a price, its discounts and its VAT flag are kept with it. The
    // account's 10% and the card's rate 2 are not applied, and only the VAT rate is renewed, from
    // 8 to 20.
    EXPECT_TRUE(fonkStok->FnkAktarBFiyatIskonto(3, 1, satir));
    EXPECT_EQ(f("BFiyat"), 12.5);
    EXPECT_FALSE(satir.field("KdvDahil").asBoolean());
    EXPECT_EQ(f("IskOran1"), 1.0);
    EXPECT_EQ(f("IskOran2"), 0.0);
    EXPECT_EQ(f("KDVOran"), 20.0);  // the card's rate
}

// The opening-stock line's fill: no general discount, the first rate always
// written (a rate already on the line is replaced by the card's 0), a price
// already on the line kept, a card without VAT leaving the line's rate.
TEST_P(FonkStokBulTest, OpeningStockFill)
{
    kart({{"StokKoduTXT", "STK004"}, {"StokAdi", "PUL"}, {"AlisFiyat1", 7}, {"AlisIskOran2", 4}, {"KDVOran", 0}});
    // The counterpart of account 2's row: the price switch is off, so Alis1 of 1 must not appear,
    // while the discounts 6 and 9 must.
    ekle("Kx_1_1_OzelFiyatIskonto", {{"CariID", 3}, {"StokID", 1}, {"CariOzelFiyatKullan", false}, {"Alis1", 1},
                                     {"CariOzelIskontoKullan", true}, {"CIskontoAlis1", 6}, {"CIskontoAlis5", 9}});
    struct Durum {
        const char* ad;
        int cari, stok, islem;
        double oncekiFiyat;
        double fiyat, kdv, isk1, isk2, isk5;
        bool kdvDahil;
    };
    // In the first case the line's rate of 1 is replaced by the card's 0, although account 3 has a
    // general purchase discount of 2, and the VAT stays 18 because the card's is 0. In the fourth
    // case 12.5 is kept together with the line's rate of 1, and only the VAT becomes 20.
    const Durum durumlar[] = {
        {"general discount not used, first rate 0 written", 3, 3, 1, 0, 7, 18, 0, 4, 0, false},
        {"special discounts with the card's price", 3, 1, 1, 0, 60, 20, 6, 0, 9, false},
        {"special price of account 2", 2, 1, 0, 0, 80, 20, 0, 5, 0, true},
        {"a price on the line is kept", 3, 1, 1, 12.5, 12.5, 20, 1, 0, 0, false},
        {"other direction: VAT rate only", 3, 1, 2, 0, 0, 20, 1, 0, 0, false},
    };
    for (const Durum& d : durumlar) {
        Dataset& satir = yeniSatir(d.cari, d.islem);
        // The line gets known values first, so that each expected result shows whether it was
        // replaced or left alone.
        satir.field("KDVOran").setValue(18.0);
        satir.field("KdvDahil").setValue(false);
        satir.field("BFiyat").setValue(d.oncekiFiyat);
        satir.field("IskOran1").setValue(1.0);
        EXPECT_TRUE(TfonkStok::DevirFiyatIskontoAktar(d.cari, d.stok, satir));
        EXPECT_EQ(f("BFiyat"), d.fiyat) << d.ad;
        EXPECT_EQ(f("KDVOran"), d.kdv) << d.ad;
        EXPECT_EQ(f("IskOran1"), d.isk1) << d.ad;
        EXPECT_EQ(f("IskOran2"), d.isk2) << d.ad;
        EXPECT_EQ(f("IskOran5"), d.isk5) << d.ad;
        EXPECT_EQ(satir.field("KdvDahil").asBoolean(), d.kdvDahil) << d.ad;
    }
}

// The till takes the retail price and the card's VAT; the card's discounts
// only when the setting asks for them. A new line starts with VAT 18,
// included: the cards' own values must replace them either way.
TEST_P(FonkStokBulTest, RetailTillPrices)
{
    struct Durum {
        bool iskontoAyari;
        const char* kod;
        double fiyat;
        double isk2;
        double kdv;
        bool kdvDahil;
    };
    const Durum durumlar[] = {
        {true, "TRZ01", 45, 0, 1, false},    // the retail price
        {true, "STK001", 100, 5, 20, true},  // no retail price: the sale price, with the card's discounts
        {false, "STK001", 100, 0, 20, true}, // the setting off: no discounts copied
        {false, "TRZ01", 45, 0, 1, false},   // nor the card's VAT lost
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(testing::Message() << d.kod << " " << d.iskontoAyari);
        ProgramAyari().cbPrk_SatistaIskontoKullan = d.iskontoAyari;
        Dataset& satir = yeniSatir(2, 0);  // an account with a special price: the till ignores it
        // Confirms the starting values. The VAT checks below would prove nothing if the line
        // already began with the card's rate.
        ASSERT_EQ(f("KDVOran"), 18);
        ASSERT_TRUE(satir.field("KdvDahil").asBoolean());
        // The module text PSATIS is what selects the till's rules, while the other lookups in this
        // class pass STOKHAREKET.
        ASSERT_TRUE(bulundu(fonkStok->fnkStokBulHrk("StokKoduTXT", d.kod, "PSATIS", satir)));
        EXPECT_EQ(f("BFiyat"), d.fiyat);
        EXPECT_EQ(f("IskOran2"), d.isk2);
        EXPECT_EQ(f("KDVOran"), d.kdv);
        EXPECT_EQ(satir.field("KdvDahil").asBoolean(), d.kdvDahil);
    }
}

TEST_P(FonkStokBulTest, NotFoundAsksAndOffersThePicker)
{
    // No: the line stays as it was.
    Dataset& satir = yeniSatir(1, 0);
    dialogs().answerNo(QStringLiteral("Stok bulunamadı. Listeden Seçmek İster misiniz?"));
    EXPECT_FALSE(StokBulVeyaSec("Barkod", "0000", "STOKHAREKET", satir));
    EXPECT_EQ(satir.field("StokID").asInteger(), 0);
    EXPECT_EQ(dialogs().last().title, QString());

    // Yes with no picker installed: the missing registration is a fault that shows.
    dialogs().answerYes();
    // No picker is installed in SetUp, so answering yes reaches an empty service. The exception
    // must leave the line without a card.
    EXPECT_THROW(StokBulVeyaSec("Barkod", "0000", "STOKHAREKET", satir), TServisYok);
    EXPECT_EQ(satir.field("StokID").asInteger(), 0);

    // Yes, and the picker gives card 1.
    Dataset secici;
    secici.setConnection(&db());
    // The picker's dataset has no price columns. The price of 100 expected below must therefore be
    // fetched for the chosen card and cannot be copied from this row.
    secici.setSql("Select StokID, StokKoduTXT, StokAdi, StokBirim, Barkod, KDVOran, EkAlan1 from Kx_1_1_StokKart "
                  "Where StokID=1");
    ASSERT_TRUE(secici.open());
    QString arananGelen, alanGelen;
    // The lambda keeps references to local variables of this test, so it is valid only until the
    // test ends. It returns a pointer to a dataset that the test goes on owning.
    Servis::fnkStokBulSec = [&](const QString& t, const QString& a) {
        arananGelen = t;
        alanGelen = a;
        return &secici;
    };
    dialogs().answerYes();
    EXPECT_TRUE(StokBulVeyaSec("StokAdi", "vida", "STOKHAREKET", satir));
    EXPECT_EQ(arananGelen, "vida");
    EXPECT_EQ(alanGelen, "StokAdi");
    EXPECT_EQ(satir.field("StokID").asInteger(), 1);
    EXPECT_EQ(s("StokAdi"), "VİDA M6");
    EXPECT_EQ(s("stok_ekalan1"), "Galvaniz");
    EXPECT_EQ(f("KDVOran"), 20);
    EXPECT_EQ(f("BFiyat"), 100);

    // The picker closed without a choice.
    Servis::fnkStokBulSec = [](const QString&, const QString&) { return static_cast<Dataset*>(nullptr); };
    Dataset& bos = yeniSatir(1, 0);
    dialogs().answerYes();
    EXPECT_FALSE(StokBulVeyaSec("Barkod", "0000", "STOKHAREKET", bos));
    EXPECT_EQ(bos.field("StokID").asInteger(), 0);
}

// Typed text is a bound value: quotes, wildcards and SQL in it find nothing
// and change nothing.
TEST_P(FonkStokBulTest, TypedTextIsBoundNotSpliced)
{
    // If such a text were joined into the SQL, it could match every card or run a second
    // statement. "VİDA%" would find card 1 if the name were compared as a pattern.
    const char* const metinler[] = {"x' OR '1'='1", "\" OR \"\"=\"", "%", "*", "1; DELETE FROM Kx_1_1_StokKart",
                                    "VİDA%"};
    for (const char* m : metinler) {
        Dataset& satir = yeniSatir(1, 0);
        dialogs().answerNo();
        EXPECT_FALSE(StokBulVeyaSec("StokAdi", QString::fromUtf8(m), "STOKHAREKET", satir)) << m;
        EXPECT_EQ(satir.field("StokID").asInteger(), 0) << m;
    }
    // Both cards from SetUp are still there, so the DELETE in one of the texts was never run.
    EXPECT_EQ(db().scalar("Select Count(*) from Kx_1_1_StokKart").toInt(), 2);
    // A field name that is no identifier asks nothing and runs nothing.
    Dataset& satir = yeniSatir(1, 0);
    // The field name cannot be bound, so it has to be checked before it enters the SQL. An empty
    // search text is turned away just as early.
    EXPECT_FALSE(StokBulVeyaSec("StokAdi=StokAdi OR 1", "x", "STOKHAREKET", satir));
    EXPECT_FALSE(StokBulVeyaSec("StokAdi", "", "STOKHAREKET", satir));
    // One question for each of the texts above and none for the last two calls, which therefore
    // ended before the point where the user is asked.
    EXPECT_TRUE(dialogs().calls().size() == qsizetype(std::size(metinler)));
}

TEST_P(FonkStokBulTest, UnitPriceByModule)
{
    struct Durum {
        int islem;
        int stok;
        const char* modul;
        double beklenen;
    };
    // Direction 0 gives the sale price and 1 the purchase price. PSATIS takes the retail price, 45
    // for card 2, and falls back to the sale price where that is 0, as for card 1. The module
    // SIPARIS, stock id 0 and an unknown id all give 0.
    const Durum durumlar[] = {
        {0, 1, "STOKHAREKET", 100}, {1, 1, "", 60},       {0, 2, "PSATIS", 45},
        {0, 1, "PSATIS", 100},      {0, 1, "SIPARIS", 0}, {0, 0, "STOKHAREKET", 0},
        {0, 999, "STOKHAREKET", 0},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(FonkDB->BirimFiyatBul(d.islem, d.stok, QLatin1String(d.modul), 5).deger, d.beklenen)
            << d.islem << " " << d.stok << " " << d.modul;
}

TEST_P(FonkStokBulTest, StokBulAdoOpensTheCallersQuery)
{
    // A scale card with a short item part: the line lookup takes it (length
    // above 2), the serial-number search does not (length above 5).
    kart({{"StokKoduTXT", "KISA"}, {"StokAdi", "KISA TERAZI"}, {"Barkod", "2799"}, {"BarkodTurID", 1},
          {"BarkodUzunluk", 4}, {"BarkodMiktarBolen", 1}});
    Dataset ado;
    ado.setName("AdoStokBul");
    // An empty text or an empty field name is refused before any query is made, which is why the
    // dataset must still be closed afterwards.
    EXPECT_FALSE(fonkStok->fnkStokBulAdo(ado, "Barkod", DataType::String, "").deger);
    EXPECT_FALSE(fonkStok->fnkStokBulAdo(ado, "", DataType::String, "2799").deger);
    EXPECT_FALSE(ado.isOpen());
    ASSERT_TRUE(fonkStok->fnkStokBulAdo(ado, "StokKoduTXT", DataType::String, "STK001").deger);
    EXPECT_EQ(ado.field("StokAdi").asString(), "VİDA M6");
    // The item part of card 2 has 7 digits, long enough for this search, so the scale barcode is
    // matched by its beginning.
    ASSERT_TRUE(fonkStok->fnkStokBulAdo(ado, "Barkod", DataType::String, "2740071000019").deger);
    EXPECT_EQ(ado.field("StokID").asInteger(), 2);
    // The same kind of barcode with the 4-digit item part 2799 stays below this search's limit, so
    // nothing is found, although the line lookup below accepts it.
    EXPECT_FALSE(fonkStok->fnkStokBulAdo(ado, "Barkod", DataType::String, "279900059").deger);

    Dataset& satir = yeniSatir(1, 0);
    ASSERT_TRUE(bulundu(fonkStok->fnkStokBulHrk("Barkod", "279900059", "STOKHAREKET", satir)));
    EXPECT_EQ(satir.field("StokID").asInteger(), 3);
    EXPECT_EQ(f("Miktar"), 5);  // "0005" without the check digit
}

VN_DB_TEST_SUITE(FonkStokDbTest);
// The derived class is a suite of its own to the test framework and has to be instantiated
// separately. The tests of its base class are not run again for it.
VN_DB_TEST_SUITE(FonkStokBulTest);

}  // namespace
