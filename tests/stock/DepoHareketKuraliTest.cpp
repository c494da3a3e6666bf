// The warehouse movement lists and the inventory of a warehouse without
// their windows, on both engines: which rows each list shows under its
// filters, the date defaults, the delete of a transfer (both halves, the
// stock back in both warehouses), and the inventory against sums worked out
// by hand.
#include "DepoFixture.h"

#include "stock/DepoHareketKurali.h"
#include "stock/DepoKurali.h"
#include "stock/DepoStokMiktarKurali.h"
#include "stock/DepoTransferKurali.h"

#include <QSet>

namespace {

using depo_test::kDP;

// The rules are called directly, with the fixture's user as their context, and the outcome is read
// from the tables by separate SQL.
class DepoHareketKuraliTest : public depo_test::DepoFixture<StokKuralTest> {
protected:
    TBaglam b() { return baglam(kullanici); }

    // A confirmed transfer of the card; the ids of its out and in row.
    std::pair<int, int> transfer(int stok, int kaynak, int hedef, double miktar)
    {
        // The session ties the steps together: the line is added under it, read back under it and
        // confirmed under it.
        const QString oturum = YeniTransferOturumu();
        TDepoTransferKarti k;
        k.StokID = stok;
        k.StokAdi = QStringLiteral("K%1").arg(stok);
        const TDegerSonuc<int> id = DepoTransferKartEkle(b(), oturum, {kaynak, hedef, QStringLiteral("01")}, k);
        // The quantity is written straight into the waiting line. This must come before the lines
        // are read, or the transfer would run with the quantity the line had when it was added.
        EXPECT_TRUE(db().exec(QStringLiteral("Update %1DepoTransferList Set Miktar=? Where TransferID=?").arg(kDP),
                              {miktar, id.deger}));
        TDepoTransferi t;
        t.satirlar = DepoTransferSatirlari(b(), oturum).deger;
        t.kaynakDepoID = kaynak;
        t.hedefDepoID = hedef;
        t.tarih = QDate::currentDate();
        t.fisNo = QStringLiteral("01");
        t.oturum = oturum;
        // Whatever the rule asks is answered with yes, so no window is needed.
        t.sor = [](const QString&) { return true; };
        const TDegerSonuc<int> s = t.Calistir(b());
        EXPECT_EQ(s.deger, 1) << s.mesaj.toStdString();
        // The highest id of each direction belongs to the transfer just made, even if earlier ones
        // exist. The ids must therefore be read before another TRANSFER row is inserted.
        const auto id1 = [&](int islem) {
            return db()
                .scalar(QStringLiteral("Select Max(CariHareketID) From %1CariHareket Where HareketTurAdi='TRANSFER' "
                                       "and IslemKodu=?")
                            .arg(kDP),
                        {islem})
                .toInt();
        };
        return {id1(0), id1(1)};
    }
    // The ids a list shows under the filter.
    QSet<int> liste(const TDepoHareketTanimi& t, const TDepoHareketFiltresi& f)
    {
        vn::db::Dataset ds(&db());
        // The calculated fields are set up before the query is opened, as in the test that reads
        // the names.
        DepoHareketHesapKur(ds, t);
        ds.setQuery(DepoHareketSQL(t, f, kDP, int(kind())));
        const TSonuc s = TFonkDB::Ac(b(), ds);
        EXPECT_TRUE(s.tamam()) << s.mesaj.toStdString();
        QSet<int> l;
        for (const QString& id : sutun(ds, QStringLiteral("CariHareketID")))
            l.insert(id.toInt());
        return l;
    }
    static TDepoHareketFiltresi tumu(int depo = 0)
    {
        // Only the warehouse and the date range are set, the other filters keeping their defaults.
        // Warehouse 0 is used with the list of all warehouses.
        TDepoHareketFiltresi f;
        f.DepoID = depo;
        f.TarihAralik = false;
        return f;
    }
    bool silindi(int id)
    {
        return db().scalar(QStringLiteral("Select Silindi From %1CariHareket Where CariHareketID=?").arg(kDP), {id}).toBool();
    }
};

// ---------------------------------------------------------------- the lists

TEST_P(DepoHareketKuraliTest, WhichRowsEachListShows)
{
    alis(vida, merkez, 10, 40);
    const auto [cikis, giris] = transfer(vida, merkez, sube, 3);
    // The purchase was the first row written, so it has the lowest id.
    const int alisSatiri = db().scalar(QStringLiteral("Select Min(CariHareketID) From %1CariHareket").arg(kDP)).toInt();
    // Kind 3 is a document line: it disappears when FaturaHareketleri is off.
    const int fatura = satir(vida, merkez, 0, 2, 20, 3);
    // Kind 9 is production. The list of one warehouse leaves it out even with open filters; the
    // list of all shows it until UretimHareketleri is off.
    const int uretim = satir(vida, merkez, 1, 4, 0, 9);
    // Kind 201 is an order and appears in neither list.
    const int siparis = satir(vida, merkez, 1, 5, 0, 201);
    // A stock row with an account and the kind name of a transfer: no transfer.
    const int cariliTransfer =
        satir(vida, merkez, 0, 1, 0, 1, {{QStringLiteral("CariID"), 7}, {QStringLiteral("HareketTurAdi"), QStringLiteral("TRANSFER")}});
    const int silinmis = satir(vida, merkez, 1, 1, 0, 1, {{QStringLiteral("Silindi"), true}});
    // A row without a card, StokID 0: expected in the list of all warehouses, not in that of one.
    const int kartsiz = satir(0, merkez, 1, 1, 0, 1);
    // Three months back is outside the default range, whatever today's date is.
    const int eskiAy = satir(vida, merkez, 1, 1, 0, 1, {{QStringLiteral("Tarih"), QDateTime(QDate::currentDate().addMonths(-3), QTime(0, 0))}});

    const TDepoHareketTanimi tek = DepoHareketTanimi();
    const TDepoHareketTanimi hepsi = DepoHareketListeTanimi();
    // t is a reference, so tek and hepsi have to outlive the table.
    struct Durum {
        const char* ad;
        const TDepoHareketTanimi& t;
        std::function<void(TDepoHareketFiltresi&)> ayar;
        int depo;
        QSet<int> beklenen;
    };
    // The row with an account and the kind name TRANSFER is missing both from "only transfers" and
    // from "transfers left out"; it shows only when transfers are not filtered.
    const QList<Durum> durumlar = {
        {"one warehouse, everything", tek, [](auto&) {}, merkez, {alisSatiri, cikis, fatura, cariliTransfer, eskiAy}},
        {"without document lines", tek, [](auto& f) { f.FaturaHareketleri = false; }, merkez,
         {alisSatiri, cikis, cariliTransfer, eskiAy}},
        {"only transfers: the source its out row", tek, [](auto& f) { f.TransferTuru = DTSadeceTransfer; }, merkez, {cikis}},
        {"only transfers: the target its in row", tek, [](auto& f) { f.TransferTuru = DTSadeceTransfer; }, sube, {giris}},
        {"transfers left out", tek, [](auto& f) { f.TransferTuru = DTTransferHaric; }, merkez, {alisSatiri, fatura, eskiAy}},
        {"outgoing only", tek, [](auto& f) { f.IslemTuru = DICikis; }, merkez, {cikis, fatura, cariliTransfer}},
        {"incoming only", tek, [](auto& f) { f.IslemTuru = DIGiris; }, merkez, {alisSatiri, eskiAy}},
        {"this month", tek, [](auto& f) { f = DepoHareketVarsayilan(DepoHareketTanimi(), QDate::currentDate()); },
         merkez, {alisSatiri, cikis, fatura, cariliTransfer}},
        {"every warehouse, everything", hepsi, [](auto&) {}, 0,
         {alisSatiri, cikis, giris, fatura, uretim, cariliTransfer, kartsiz, eskiAy}},
        {"every warehouse without production", hepsi, [](auto& f) { f.UretimHareketleri = false; }, 0,
         {alisSatiri, cikis, giris, fatura, cariliTransfer, kartsiz, eskiAy}},
        {"every warehouse, kind 1 only", hepsi,
         [](auto& f) {
             // With production and document lines both off, kinds 9 and 3 go and only kind 1
             // remains.
             f.UretimHareketleri = false;
             f.FaturaHareketleri = false;
         },
         0, {alisSatiri, cikis, giris, cariliTransfer, kartsiz, eskiAy}},
        {"every warehouse, only transfers", hepsi, [](auto& f) { f.TransferTuru = DTSadeceTransfer; }, 0, {cikis, giris}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        TDepoHareketFiltresi f = tumu();
        d.ayar(f);
        // Set after ayar, because the "this month" case replaces the whole filter and would wipe
        // the warehouse.
        f.DepoID = d.depo;
        EXPECT_EQ(liste(d.t, f), d.beklenen);
    }
    // The sets above already rule these two out; here they are named, so a failure says which row
    // slipped in.
    EXPECT_FALSE(liste(hepsi, tumu()).contains(siparis));
    EXPECT_FALSE(liste(hepsi, tumu()).contains(silinmis));
}

TEST_P(DepoHareketKuraliTest, TotalsAndNamesOfTheListedRows)
{
    alis(vida, merkez, 10, 40);
    transfer(vida, merkez, sube, 3);  // at the price 0
    satir(somun, merkez, 0, 2, 30, 3);
    const TDepoHareketTanimi t = DepoHareketTanimi();
    vn::db::Dataset top(&db());
    top.setQuery(DepoHareketToplamSQL(t, tumu(merkez), kDP, int(kind())));
    ASSERT_TRUE(TFonkDB::Ac(b(), top).tamam());
    // The centre only: 10 in, 3 + 2 = 5 out, 5 left. The in row of the transfer lies in the branch
    // and does not count. The amounts are 40 in and 0 + 30 out, which leaves 10.
    EXPECT_DOUBLE_EQ(top.value(QStringLiteral("GirStokMik")).toDouble(), 10);
    EXPECT_DOUBLE_EQ(top.value(QStringLiteral("CikStokMik")).toDouble(), 5);
    EXPECT_DOUBLE_EQ(top.value(QStringLiteral("KalanStokMik")).toDouble(), 5);
    EXPECT_DOUBLE_EQ(top.value(QStringLiteral("GirStokTutar")).toDouble(), 40);
    EXPECT_DOUBLE_EQ(top.value(QStringLiteral("CikStokTutar")).toDouble(), 30);
    EXPECT_DOUBLE_EQ(top.value(QStringLiteral("KalanStokTutar")).toDouble(), 10);

    vn::db::Dataset ds(&db());
    DepoHareketHesapKur(ds, DepoHareketListeTanimi());
    TDepoHareketFiltresi f = tumu();
    f.TransferTuru = DTSadeceTransfer;
    ds.setQuery(DepoHareketSQL(DepoHareketListeTanimi(), f, kDP, int(kind())));
    ASSERT_TRUE(TFonkDB::Ac(b(), ds).tamam());
    QStringList depolar = sutun(ds, QStringLiteral("HSB_DepoAdi"));
    // Sorted here, so the test does not depend on which half of the transfer comes first.
    depolar.sort();
    EXPECT_EQ(depolar, (QStringList{QStringLiteral("MERKEZ DEPO"), QStringLiteral("ŞUBE DEPOSU")}));
    EXPECT_EQ(sutun(ds, QStringLiteral("HSB_StokAdi")), (QStringList{QStringLiteral("VİDA M6"), QStringLiteral("VİDA M6")}));
    // Only the presence of the field is checked; the transfer rows are written without an account
    // by this test.
    EXPECT_TRUE(ds.findField(QStringLiteral("HSB_ChUnvan")));
}

TEST_P(DepoHareketKuraliTest, DateDefaults)
{
    // The window takes the whole month of the given day. The list also takes the month before up
    // to the 15th, and from the 16th the current month alone: 10 January 2025 starts on 1 December
    // 2024. The end is the month's last day, 29 February in 2024.
    struct Durum {
        QDate bugun;
        bool liste;
        QDate basla, bitis;
    } durumlar[] = {
        {QDate(2024, 3, 10), false, QDate(2024, 3, 1), QDate(2024, 3, 31)},
        {QDate(2024, 3, 20), false, QDate(2024, 3, 1), QDate(2024, 3, 31)},
        {QDate(2024, 3, 10), true, QDate(2024, 2, 1), QDate(2024, 3, 31)},
        {QDate(2024, 3, 15), true, QDate(2024, 2, 1), QDate(2024, 3, 31)},
        {QDate(2024, 3, 16), true, QDate(2024, 3, 1), QDate(2024, 3, 31)},
        {QDate(2024, 3, 20), true, QDate(2024, 3, 1), QDate(2024, 3, 31)},
        {QDate(2025, 1, 10), true, QDate(2024, 12, 1), QDate(2025, 1, 31)},
        {QDate(2024, 2, 29), true, QDate(2024, 2, 1), QDate(2024, 2, 29)},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.bugun.toString(Qt::ISODate).toStdString() + (d.liste ? " list" : " window"));
        // The day is handed in and not read from the clock, so the limits at the 15th and at the
        // turn of the year can be tested on any date.
        const TDepoHareketFiltresi f =
            DepoHareketVarsayilan(d.liste ? DepoHareketListeTanimi() : DepoHareketTanimi(), d.bugun);
        EXPECT_TRUE(f.TarihAralik);
        EXPECT_EQ(f.Basla, d.basla);
        EXPECT_EQ(f.Bitis, d.bitis);
    }
}

// ---------------------------------------------------------------- "TRANSFER SİL"

TEST_P(DepoHareketKuraliTest, DeletingEitherHalfFlagsBothAndPutsTheStockBack)
{
    for (int yarim : {0, 1}) {
        SCOPED_TRACE(yarim ? "the in row" : "the out row");
        // Both passes share one database. Without this the second would start with the rows of the
        // first, and the sums below would be off.
        ASSERT_TRUE(db().exec(QStringLiteral("Delete From %1CariHareket").arg(kDP)));
        alis(vida, merkez, 10);
        const auto [cikis, giris] = transfer(vida, merkez, sube, 3);
        EXPECT_DOUBLE_EQ(kalan(vida, merkez), 7);
        EXPECT_DOUBLE_EQ(kalan(vida, sube), 3);
        const int secilen = yarim ? giris : cikis;
        // The value says whether a twin was found that goes with the row; the delete then flags
        // two rows and not one.
        const TDegerSonuc<bool> ikiz = DepoTransferSilinebilir(b(), secilen);
        ASSERT_TRUE(ikiz.tamam()) << ikiz.mesaj.toStdString();
        EXPECT_TRUE(ikiz.deger);
        const TDegerSonuc<int> s = DepoTransferSil(b(), secilen, QDateTime(QDate(2024, 5, 6), QTime(10, 11, 12)));
        EXPECT_EQ(s.deger, 2);
        EXPECT_EQ(s.mesaj, QStringLiteral("Kayıt başarıyla silindi"));
        // The rows stay in the table with Silindi set, which is why they can still be read by id.
        EXPECT_TRUE(silindi(cikis));
        EXPECT_TRUE(silindi(giris));
        // kalan skips flagged rows: without the out row the centre is back from 7 to 10, and
        // without the in row the branch falls from 3 to 0.
        EXPECT_DOUBLE_EQ(kalan(vida, merkez), 10);
        EXPECT_DOUBLE_EQ(kalan(vida, sube), 0);
        // The in row is the twin in the first pass and the chosen row in the second, so the given
        // deletion date is proved for both roles.
        EXPECT_EQ(db().scalar(QStringLiteral("Select SilmeTarih From %1CariHareket Where CariHareketID=?").arg(kDP), {giris})
                      .toDate(),
                  QDate(2024, 5, 6));
        // Again: nothing left to flag, no success told.
        const TDegerSonuc<int> tekrar = DepoTransferSil(b(), secilen, QDateTime::currentDateTime());
        EXPECT_EQ(tekrar.deger, 0);
        EXPECT_TRUE(tekrar.mesaj.isEmpty());
    }
}

TEST_P(DepoHareketKuraliTest, DeleteRefusalsAndARowWithoutATwin)
{
    alis(vida, merkez, 10);
    const int alisSatiri = db().scalar(QStringLiteral("Select Max(CariHareketID) From %1CariHareket").arg(kDP)).toInt();
    // Older data: two transfer rows that do not name each other.
    const int eskiCikis = satir(vida, merkez, 0, 2, 0, 1, {{QStringLiteral("HareketTurAdi"), QStringLiteral("TRANSFER")}});
    // The quantity and the card match the out row above, yet without a link the two do not count
    // as a pair.
    const int eskiGiris = satir(vida, sube, 1, 2, 0, 1, {{QStringLiteral("HareketTurAdi"), QStringLiteral("TRANSFER")}});
    // A stray link: the row it names does not name it back.
    const int yanlis = satir(vida, merkez, 0, 1, 0, 1,
                             {{QStringLiteral("HareketTurAdi"), QStringLiteral("TRANSFER")},
                              {QStringLiteral("TransferKarsiHareketID"), alisSatiri}});

    const TDegerSonuc<bool> olmaz = DepoTransferSilinebilir(b(), alisSatiri);
    EXPECT_EQ(olmaz.tur, TSonuc::Red);
    EXPECT_EQ(olmaz.mesaj, QStringLiteral("Yanlızca Transfer Hereketleri silinebilir."));
    // The delete refuses by itself too, without the caller having asked DepoTransferSilinebilir
    // first.
    EXPECT_EQ(DepoTransferSil(b(), alisSatiri, QDateTime::currentDateTime()).tur, TSonuc::Red);
    EXPECT_FALSE(silindi(alisSatiri));

    // No link at all and a link that is not returned end alike: no twin, a question that warns of
    // the other record, and one row flagged.
    for (int id : {eskiCikis, yanlis}) {
        const TDegerSonuc<bool> tek = DepoTransferSilinebilir(b(), id);
        ASSERT_TRUE(tek.tamam());
        EXPECT_FALSE(tek.deger);
        EXPECT_TRUE(DepoTransferSilSorusu(tek.deger).contains(QStringLiteral("Açılan diğer kayıt silinmeyecektir")));
        EXPECT_EQ(DepoTransferSil(b(), id, QDateTime::currentDateTime()).deger, 1);
    }
    EXPECT_FALSE(silindi(eskiGiris));
    // The purchase named by the stray link must not be deleted along with the row that names it.
    EXPECT_FALSE(silindi(alisSatiri));

    // Given only now, since the deletes above need the full right. The row tried next is a live
    // transfer row, so the refusal comes from the right and not from the kind.
    yetkiSaltOkunur("ScrYetkiDepoTransfer");
    // Both results are cut down to their common TSonuc, so that one loop can check the kind and
    // the message of each.
    for (const TSonuc& s : {TSonuc(DepoTransferSilinebilir(b(), eskiGiris)),
                            TSonuc(DepoTransferSil(b(), eskiGiris, QDateTime::currentDateTime()))}) {
        EXPECT_EQ(s.tur, TSonuc::Red);
        EXPECT_EQ(s.mesaj, QStringLiteral("Depo transfer yetkiniz bulunmuyor."));
    }
    EXPECT_FALSE(silindi(eskiGiris));
}

TEST_P(DepoHareketKuraliTest, AFailedDeleteFlagsNeitherHalf)
{
    alis(vida, merkez, 10);
    const auto [cikis, giris] = transfer(vida, merkez, sube, 3);
    // The trigger refuses only the flagging of the in row; other updates pass. The delete starts
    // from the out row, so its twin is what fails.
    tetik("sil_red", "UPDATE", "CariHareket", QStringLiteral("NEW.CariHareketID=%1 AND NEW.Silindi<>0").arg(giris));
    const TDegerSonuc<int> s = DepoTransferSil(b(), cikis, QDateTime::currentDateTime());
    EXPECT_FALSE(s.tamam());
    EXPECT_FALSE(s.mesaj.isEmpty());
    // The out row itself was free to be flagged. That it is not shows that both halves are written
    // together or not at all.
    EXPECT_FALSE(silindi(cikis));
    EXPECT_FALSE(silindi(giris));
}

// ---------------------------------------------------------------- the inventory

TEST_P(DepoHareketKuraliTest, InventoryAgainstSumsWorkedOutByHand)
{
    alis(vida, merkez, 10, 100);
    satir(vida, merkez, 0, 4, 48, 3);        // a sale's line
    satir(vida, merkez, 1, 2, 0, 9);         // produced
    satir(vida, merkez, 1, 50, 500, 201);    // an order: not counted
    satir(vida, merkez, 1, 50, 500, 1, {{QStringLiteral("Silindi"), true}});
    alis(somun, merkez, 5, 25);
    satir(somun, merkez, 0, 5, 30, 1);       // balances to zero: keeps its row
    // This card has stock in the branch alone, so it must be missing from the centre's inventory
    // until the branch is deleted.
    const int kablo = kart(QStringLiteral("KABLO"), QStringLiteral("M"), QStringLiteral("KB-1"), QStringLiteral("777"));
    alis(kablo, sube, 8, 16);                // elsewhere only
    // Gives name, unit, barcode and code joined as the key, so one lookup checks all four, and the
    // six sums as the value.
    const auto envanter = [&](int depo) {
        vn::db::Dataset ds(&db());
        ds.setQuery(DepoStokMiktarSQL(int(kind()), kDP, depo));
        const TSonuc s = TFonkDB::Ac(b(), ds);
        EXPECT_TRUE(s.tamam()) << s.mesaj.toStdString();
        QMap<QString, QList<double>> m;
        // The failed opening is already reported above; the empty map keeps the loop off a closed
        // dataset.
        if (!ds.isOpen())
            return m;
        for (ds.first(); !ds.eof(); ds.next()) {
            QList<double> l;
            // The expected lists below follow this order: in, out and left, first as quantities
            // and then as amounts.
            for (const char* a : {"TopGiren", "TopCikan", "TopKalan", "TopGirenTutar", "TopCikanTutar", "TopKalanStokTutar"})
                l << ds.value(QLatin1String(a)).toDouble();
            m.insert(ds.value(QStringLiteral("HSBStokAdi")).toString() + u'|' + ds.value(QStringLiteral("HSBStokBirim")).toString() +
                         u'|' + ds.value(QStringLiteral("HSBBarkod")).toString() + u'|' +
                         ds.value(QStringLiteral("HSBStokKoduTXT")).toString(),
                     l);
        }
        return m;
    };
    QMap<QString, QList<double>> merkezde = envanter(merkez);
    EXPECT_EQ(merkezde.size(), 2);
    // In 10 + 2 = 12, out 4, left 8; amounts 100 + 0 in, 48 out, 52 left. The order and the
    // deleted row, 50 each, would show at once if they were counted.
    EXPECT_EQ(merkezde.value(QStringLiteral("VİDA M6|ADET|8690001000016|VD-6")), (QList<double>{12, 4, 8, 100, 48, 52}));
    // A quantity of zero does not drop the card, and the amount may go negative: 25 - 30 = -5.
    EXPECT_EQ(merkezde.value(QStringLiteral("SOMUN M6|KUTU|8690001000023|SM-6")), (QList<double>{5, 5, 0, 25, 30, -5}));
    EXPECT_EQ(envanter(sube).keys(), (QStringList{QStringLiteral("KABLO|M|777|KB-1")}));
    EXPECT_TRUE(envanter(eski).isEmpty());

    // The branch deleted by the warehouse window: its rows add into the centre's.
    const TDegerSonuc<int> sil = DepoSil(b(), sube, merkez);
    ASSERT_TRUE(sil.tamam()) << sil.mesaj.toStdString();
    merkezde = envanter(merkez);
    EXPECT_EQ(merkezde.size(), 3);
    // The cable's 8 and 16 arrive in the centre unchanged, and the branch is empty afterwards: the
    // rows were moved and not copied.
    EXPECT_EQ(merkezde.value(QStringLiteral("KABLO|M|777|KB-1")), (QList<double>{8, 0, 8, 16, 0, 16}));
    EXPECT_TRUE(envanter(sube).isEmpty());
}

VN_DB_TEST_SUITE(DepoHareketKuraliTest);

}  // namespace
