// The invoice list's rules on both engines: its filters as a table, the paid
// and remaining amounts, the code refresh, and the invoice delete with its
// right, its questions, the dispatch notes going back, the serials and a
// failure that changes nothing.
#include "documents/BelgeListeKurali.h"
#include "documents/BelgeKurulum.h"
#include "documents/FrmFaturaList.h"

#include "core/AktifOturum.h"
#include "core/FonkDB.h"
#include "core/ui/FormGetir.h"
#include "core/Globals.h"
#include "core/MenuKomutlari.h"
#include "core/Servisler.h"
#include "core/Yetki.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The builders under test put this prefix before the table names they read, while the rows below
// are inserted under the full names. The two constants must keep the same beginning, or the lists
// come back empty.
const QString kFlOnEk = QStringLiteral("Kx_1_1_");
const QString kFlHareket = QStringLiteral("Kx_1_1_CariHareket");

// Latin-1 turns each byte into one character, so only plain ASCII column names may pass here.
// Turkish text goes through QStringLiteral or fromUtf8, or its letters would break into pairs.
QString k(const char* a)
{
    return QString::fromLatin1(a);
}

// Starts each test with a user, a depot, two ordinary accounts and one retail account, and gives
// helpers that write invoice rows and read them back from the tables. The tests judge by the
// stored rows rather than by what the calls report alone.
class FaturaListTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A skip or a fatal failure in the base set-up only leaves that function, so it has to be
        // asked for here before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        // Read at once, since the next insert would replace it. The rights test stores its rights
        // for this user.
        kullanici = db().lastInsertId().toInt();
        EXPECT_TRUE(AktifOturum->fnkBulAktifSirketDonem(1, 1));
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(kullanici));
        depo = ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{k("DepoAdi"), QStringLiteral("ANA DEPO")}});
        cariA = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{k("Unvan"), QStringLiteral("ÇAĞLA TİCARET")}, {k("ChKoduTXT"), QStringLiteral("C-1")}});
        // The apostrophe and the Turkish letters in the names are there to show up any text that
        // is pasted or recoded on its way through the statement.
        cariB = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{k("Unvan"), QStringLiteral("O'NEİL LTD")}, {k("ChKoduTXT"), QStringLiteral("C-2")}});
        // PerakendeCari alone marks an account as retail. Its receipts look like ordinary sales
        // invoices, so the list can tell them apart only through this card.
        kasiyer = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{k("Unvan"), QStringLiteral("KASİYER")}, {k("PerakendeCari"), true}});
    }
    void TearDown() override
    {
        // The hooks are globals that outlive the test, and some tests put lambdas in them that
        // hold references to their own locals. Those locals are gone by now, so the hooks are
        // emptied before anything can call them.
        FaturaOdemeYap = nullptr;
        Servis::fnkFaturaSil = nullptr;
        FormlariKaldir();
        vn::test::verifyDialogsUsed();
        SchemaDbTest::TearDown();
    }

    // Writes an invoice header. The defaults fill only the fields the caller left out, so the same
    // helper makes an order with kind 200 or a dispatch note with kind 300. The map is taken by
    // value, so the caller's own stays as it was.
    int baslik(QVariantMap alanlar)
    {
        // The elements of this braced list must share one type; each deduces to a pair of const
        // char* and int, so a value of another type cannot be added here as it stands.
        for (auto [a, v] : {std::pair{"HareketTurKodu", 2}, std::pair{"FaturaTurID", 0}, std::pair{"DepoID", depo}})
            if (!alanlar.contains(k(a)))
                alanlar.insert(k(a), v);
        return ekleSatir(kFlHareket, alanlar);
    }
    // Writes a line of the given invoice. Unlike in baslik, the link and the kind 3 are inserted
    // last and replace whatever the caller gave for them.
    int satir(int faturaID, QVariantMap alanlar = {})
    {
        alanlar.insert(k("FaturaID"), faturaID);
        alanlar.insert(k("HareketTurKodu"), 3);
        return ekleSatir(kFlHareket, alanlar);
    }
    // Reads one movement row by column name. For an id that is not there the map is empty, and its
    // values then read as false, 0 and empty text.
    QVariantMap oku(int id)
    {
        QVariantMap m;
        QSqlQuery q = db().query(QStringLiteral("Select * from ") + kFlHareket + QStringLiteral(" Where CariHareketID=?"), {id});
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                m.insert(q.record().fieldName(i), q.value(i));
        return m;
    }
    // Every column of every movement and serial row, to see that nothing changed.
    QString hepsi()
    {
        // Rows are taken in the order of their first column, so two snapshots of the same data
        // give the same text and one string comparison is enough.
        QString s;
        for (const char* t : {"CariHareket", "StokSeriNoHareket"}) {
            QSqlQuery q = db().query(QStringLiteral("Select * from Kx_1_1_") + k(t) + QStringLiteral(" Order By 1"));
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    s += q.value(i).toString() + u'|';
        }
        return s;
    }
    // Opens the invoice list for a filter and returns its document numbers in the order the
    // statement gave them. A caller that also needs the other columns passes its own dataset,
    // which stays open afterwards.
    QStringList listele(const TBelgeListeFiltresi& f, vn::db::Dataset* ds = nullptr)
    {
        vn::db::Dataset yerel;
        vn::db::Dataset& d = ds ? *ds : yerel;
        d.setQuery(BelgeListeSorgusu(FaturaListeTanimi(), f, kFlOnEk, Oturum().VeriTabaniTuru));
        EXPECT_TRUE(FonkDB->fnkAdoAktif(d)) << d.lastError().toStdString();
        QStringList l;
        // The walk leaves the dataset past its last row, so a caller must locate a row before
        // reading fields.
        for (d.first(); !d.eof(); d.next())
            l << d.field(k("EvrakNo")).asString();
        return l;
    }
    // An invoice id of 0 stores a serial that belongs to no invoice.
    int seri(int bagliFaturaID, const char* no)
    {
        return ekleSatir(QStringLiteral("Kx_1_1_StokSeriNoHareket"),
                         {{k("BagliFaturaID"), bagliFaturaID}, {k("SeriNoTXT"), QString::fromLatin1(no)}});
    }
    int seriSayisi(int bagliFaturaID)
    {
        return db().scalar(QStringLiteral("Select Count(*) From Kx_1_1_StokSeriNoHareket Where BagliFaturaID=?"),
                           {bagliFaturaID}).toInt();
    }

    int kullanici = 0, depo = 0, cariA = 0, cariB = 0, kasiyer = 0;
};

TEST_P(FaturaListTest, FiltersPickTheRightInvoices)
{
    // The time of day matters: a date range ending on 31 May must still find 14:30 of that day,
    // which a bound at that day's midnight would lose.
    const QDateTime gun(QDate(2024, 5, 31), QTime(14, 30));
    // Midnight of 1 February is exactly the lower bound used below, so a strict comparison there
    // would drop this invoice.
    baslik({{k("EvrakNo"), QStringLiteral("FA-001")}, {k("CariID"), cariA}, {k("Tarih"), QDateTime(QDate(2024, 2, 1), QTime())}});
    baslik({{k("EvrakNo"), QStringLiteral("FB-002")}, {k("CariID"), cariB}, {k("Tarih"), gun}, {k("iadeFaturaDurumKodu"), 1}});
    baslik({{k("EvrakNo"), QStringLiteral("İA-003")}, {k("CariID"), cariA}, {k("Tarih"), QDateTime(QDate(2024, 3, 15), QTime())},
            {k("iadeFaturaDurumKodu"), 2}});
    // A purchase, so it stays out of every case that leaves IslemKodu at its default, which lists
    // sales. Only the cases that set 1 can show it.
    baslik({{k("EvrakNo"), QStringLiteral("AL-004")}, {k("CariID"), cariB}, {k("IslemKodu"), 1},
            {k("Tarih"), QDateTime(QDate(2024, 4, 10), QTime())}, {k("IrsaliyeNo"), QStringLiteral("İRS-9")}});
    // Never listed: a retail receipt, an income/expense document, a deleted
    // invoice, an order, a header without its account card, a line.
    baslik({{k("EvrakNo"), QStringLiteral("FX-P")}, {k("CariID"), kasiyer}, {k("Tarih"), gun}});
    // Same account and date as rows that are listed; only FaturaTurID differs, so nothing else can
    // be what keeps it out.
    baslik({{k("EvrakNo"), QStringLiteral("FX-G")}, {k("CariID"), cariA}, {k("FaturaTurID"), 1}, {k("Tarih"), gun}});
    baslik({{k("EvrakNo"), QStringLiteral("FX-S")}, {k("CariID"), cariA}, {k("Silindi"), true}, {k("Tarih"), gun}});
    baslik({{k("EvrakNo"), QStringLiteral("FX-O")}, {k("CariID"), cariA}, {k("HareketTurKodu"), 200}, {k("Tarih"), gun}});
    baslik({{k("EvrakNo"), QStringLiteral("FX-K")}, {k("CariID"), cariA + 1000}, {k("Tarih"), gun}});  // no card
    satir(1, {{k("EvrakNo"), QStringLiteral("FX-L")}, {k("CariID"), cariA}, {k("Tarih"), gun}});

    // One filter case: ayar changes a fresh filter and beklenen holds the numbers it must list,
    // compared in order as well as in content.
    struct Durum {
        const char* ad;
        std::function<void(TBelgeListeFiltresi&)> ayar;
        QStringList beklenen;  // in the list's order
    };
    // These are the days of FA-001 and FB-002. Moving each end one day inwards, to 2 February and
    // 30 May, must therefore leave only İA-003 of 15 March.
    const QDate subat(2024, 2, 1), mayis(2024, 5, 31);
    // The filters match inside the number, not just at its start: "A-00" is found in FA-001 and
    // İA-003 but not in FB-002. The quote case expects no rows; if the text were pasted into the
    // statement, it would close the string and the condition after it would hold for all rows.
    const Durum durumlar[] = {
        {"sales, newest first", [](TBelgeListeFiltresi&) {}, {"FB-002", "İA-003", "FA-001"}},
        {"purchases", [](TBelgeListeFiltresi& f) { f.IslemKodu = 1; }, {"AL-004"}},
        {"returned ones", [](TBelgeListeFiltresi& f) { f.AramaTuru = 1; }, {"FB-002"}},
        {"returns", [](TBelgeListeFiltresi& f) { f.AramaTuru = 2; }, {"İA-003"}},
        {"both date ends included, the last day whole",
         [&](TBelgeListeFiltresi& f) { f.TarihAralik = true; f.Basla = subat; f.Bitis = mayis; },
         {"FB-002", "İA-003", "FA-001"}},
        {"a day after the first, a day before the last",
         [&](TBelgeListeFiltresi& f) { f.TarihAralik = true; f.Basla = subat.addDays(1); f.Bitis = mayis.addDays(-1); },
         {"İA-003"}},
        {"dates unticked are ignored", [&](TBelgeListeFiltresi& f) { f.Basla = mayis; f.Bitis = mayis; },
         {"FB-002", "İA-003", "FA-001"}},
        {"a part of the number", [](TBelgeListeFiltresi& f) { f.EvrakNo = QStringLiteral("A-00"); }, {"İA-003", "FA-001"}},
        {"a Turkish part of the number", [](TBelgeListeFiltresi& f) { f.EvrakNo = QStringLiteral("İA"); }, {"İA-003"}},
        {"a quote in the number is only text", [](TBelgeListeFiltresi& f) { f.EvrakNo = QStringLiteral("' or 1=1 --"); }, {}},
        {"a part of the dispatch-note number",
         [](TBelgeListeFiltresi& f) { f.IslemKodu = 1; f.IrsaliyeNo = QStringLiteral("RS-"); }, {"AL-004"}},
        {"one account", [this](TBelgeListeFiltresi& f) { f.Cariler = {cariA}; }, {"İA-003", "FA-001"}},
        {"two accounts", [this](TBelgeListeFiltresi& f) { f.Cariler = {cariA, cariB}; }, {"FB-002", "İA-003", "FA-001"}},
        {"the retail account chosen still lists none", [this](TBelgeListeFiltresi& f) { f.Cariler = {kasiyer}; }, {}},
        {"by number", [](TBelgeListeFiltresi& f) { f.Siralama = QStringLiteral(" EvrakNo"); }, {"FA-001", "FB-002", "İA-003"}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        TBelgeListeFiltresi f;
        f.Siralama = QStringLiteral(" Tarih Desc");
        // Runs after the default order is set, so the last case can replace it with an order by
        // number.
        d.ayar(f);
        EXPECT_EQ(listele(f), d.beklenen);
    }
    // Other lists configure the same statement: the retail receipts, and both kinds of account.
    TBelgeListeFiltresi f;
    f.Siralama = QStringLiteral(" EvrakNo");
    TBelgeListeTanimi t = FaturaListeTanimi();
    // With 1 the same statement lists only accounts marked retail, which leaves FX-P alone of all
    // the rows above.
    t.perakende = 1;
    t.islemTuruMetni = true;
    vn::db::Dataset ds;
    ds.setQuery(BelgeListeSorgusu(t, f, kFlOnEk, Oturum().VeriTabaniTuru));
    ASSERT_TRUE(FonkDB->fnkAdoAktif(ds));
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.field(k("EvrakNo")).asString(), QStringLiteral("FX-P"));
    EXPECT_EQ(ds.field(k("HSB_PerakendeCari")).asInteger(), 1);
    EXPECT_EQ(ds.field(k("TTIslemTuruTXT")).asString(), QStringLiteral("PERAKENDE SATIŞ"));
    // With -1 the kind of account is not asked. The sales are then FA-001, FB-002, İA-003, FX-P
    // and FX-K, five in all; the last has no card and drops out as soon as a kind is required.
    t.perakende = -1;
    ds.close();
    ds.setQuery(BelgeListeSorgusu(t, f, kFlOnEk, Oturum().VeriTabaniTuru));
    ASSERT_TRUE(FonkDB->fnkAdoAktif(ds));
    EXPECT_EQ(ds.recordCount(), 5);  // the header without a card too
}

// In a LIKE pattern "_" stands for one character and "%" for any run of them. The numbers come in
// near pairs, so a typed wildcard that kept its meaning would find too much.
TEST_P(FaturaListTest, TypedWildcardsAreLettersOfTheNumber)
{
    for (const char* no : {"F_1", "FX1", "Y%2", "Y12", "Z!3"})
        baslik({{k("EvrakNo"), QString::fromLatin1(no)}, {k("CariID"), cariA}});
    struct Durum {
        const char* yazilan;
        QStringList beklenen;
    };
    // "F_" must find F_1 and not FX1, and "%" must find Y%2 rather than all five. The plain "1"
    // shows that ordinary text is still searched anywhere in the number.
    for (const Durum& d : {Durum{"F_", {"F_1"}}, Durum{"%", {"Y%2"}}, Durum{"!", {"Z!3"}}, Durum{"1", {"F_1", "FX1", "Y12"}}}) {
        TBelgeListeFiltresi f;
        f.EvrakNo = QString::fromLatin1(d.yazilan);
        f.Siralama = QStringLiteral(" EvrakNo");
        EXPECT_EQ(listele(f), d.beklenen) << d.yazilan;
    }
}

// Checks the columns the statement works out for each row: the paid sum, what remains, the kind's
// text, and the names taken from the account and depot tables.
TEST_P(FaturaListTest, RowsCarryPaidRemainingKindAndNames)
{
    const int f = baslik({{k("EvrakNo"), QStringLiteral("F-1")}, {k("CariID"), cariA}, {k("Tutar"), 100}, {k("iadeFaturaDurumKodu"), 1}});
    const int g = baslik({{k("EvrakNo"), QStringLiteral("F-2")}, {k("CariID"), cariB}, {k("Tutar"), 50}, {k("IslemKodu"), 1},
                          {k("iadeFaturaDurumKodu"), 2}});
    // Payments are written without baslik, whose defaults would give them kind 2 and turn them
    // into invoices. The first invoice has 30 + 15 = 45 paid, so 100 - 45 = 55 remains.
    ekleSatir(kFlHareket, {{k("OdemeYapilanHareketID"), f}, {k("Tutar"), 30}});
    ekleSatir(kFlHareket, {{k("OdemeYapilanHareketID"), f}, {k("Tutar"), 15}});
    // A deleted payment must not count; with it the paid sum would be 144 and the remainder
    // negative.
    ekleSatir(kFlHareket, {{k("OdemeYapilanHareketID"), f}, {k("Tutar"), 99}, {k("Silindi"), true}});
    struct Beklenen {
        int id, islem;
        double odenen, kalan;
        const char* tur;
        const char* unvan;
    };
    // The second invoice has no payment at all. Its sum must come out as 0 and not as null, so
    // that the whole 50 remains.
    for (const Beklenen& b : {Beklenen{f, 0, 45, 55, "SATIŞ FATURASI (iade edildi)", "ÇAĞLA TİCARET"},
                              Beklenen{g, 1, 0, 50, "ALIŞ İADE FATURASI", "O'NEİL LTD"}}) {
        SCOPED_TRACE(b.tur);
        TBelgeListeFiltresi filtre;
        filtre.IslemKodu = b.islem;
        vn::db::Dataset ds;
        listele(filtre, &ds);
        ASSERT_TRUE(ds.locate(k("CariHareketID"), b.id));
        EXPECT_DOUBLE_EQ(ds.field(k("HSB_OdenenTutar")).asFloat(), b.odenen);
        EXPECT_DOUBLE_EQ(ds.field(k("HSB_KalanOdeme")).asFloat(), b.kalan);
        EXPECT_EQ(ds.field(k("HSB_IslemKoduTXT")).asString(), QString::fromUtf8(b.tur));
        // The kind's text is made once in SQL and once in C++. Comparing the two keeps them from
        // drifting apart when one is changed. The return state is 1 for the sale and 2 for the
        // purchase, as stored above.
        EXPECT_EQ(ds.field(k("HSB_IslemKoduTXT")).asString(), FaturaIslemKoduTXT(b.islem, b.islem ? 2 : 1));
        EXPECT_EQ(ds.field(k("HSB_Unvan")).asString(), QString::fromUtf8(b.unvan));
        EXPECT_EQ(ds.field(k("HSB_DepoAdi")).asString(), QStringLiteral("ANA DEPO"));
        EXPECT_EQ(ds.field(k("HSB_PerakendeCari")).asInteger(), 0);
    }
}

// Runs the refresh once over three ids and checks that it writes only where the code differs from
// the account card.
TEST_P(FaturaListTest, CodeRefreshIsOneStatementOverTheListedRows)
{
    // The refresh also writes "FATURA BAŞLIK" into HareketTurAdi. An X that survives therefore
    // proves that the row was skipped, which the unchanged code alone could not show.
    const int dogru = baslik({{k("CariID"), cariA}, {k("ChKoduTXT"), QStringLiteral("C-1")}, {k("HareketTurAdi"), QStringLiteral("X")}});
    const int eski = baslik({{k("CariID"), cariB}, {k("ChKoduTXT"), QStringLiteral("ESKİ")}});
    // No card has this id in the test, so there is no code to take over. The old one is emptied
    // instead of being left to mislead.
    const int kartsiz = baslik({{k("CariID"), 9999}, {k("ChKoduTXT"), QStringLiteral("YOK")}});
    // Stored with the same values as eski but left out of the id list, so only that list can keep
    // it from being changed.
    const int listeDisi = baslik({{k("CariID"), cariB}, {k("ChKoduTXT"), QStringLiteral("ESKİ")}});
    const vn::db::Query q = CariKoduGuncelleSorgusu(kFlOnEk, {dogru, eski, kartsiz});
    ASSERT_TRUE(FonkDB->ExecSQLf(q.sql, q.paramMap()));
    EXPECT_EQ(oku(dogru).value(k("HareketTurAdi")).toString(), QStringLiteral("X"));  // the same code: untouched
    EXPECT_EQ(oku(eski).value(k("ChKoduTXT")).toString(), QStringLiteral("C-2"));
    EXPECT_EQ(oku(eski).value(k("HareketTurAdi")).toString(), QStringLiteral("FATURA BAŞLIK"));
    EXPECT_EQ(oku(kartsiz).value(k("ChKoduTXT")).toString(), QString());
    EXPECT_EQ(oku(listeDisi).value(k("ChKoduTXT")).toString(), QStringLiteral("ESKİ"));
    // With no rows listed there is nothing to run, and the caller gets an empty query to test for.
    EXPECT_TRUE(CariKoduGuncelleSorgusu(kFlOnEk, {}).isEmpty());
}

// An invoice of two own lines and a dispatch note's line, two serials, a
// live and a deleted payment; and a second invoice that must stay.
struct TSilinecek {
    // The ids of the rows made by kur; odeme stays 0 when the invoice is set up unpaid.
    int fatura, satir1, satir2, irsaliye, irsSatir, odeme, baska, baskaSatir;
};

class FaturaSilTest : public FaturaListTest {
protected:
    // Builds the whole scene and returns its ids. Each call adds new rows beside the old ones, so
    // it can be called again within one test.
    TSilinecek kur(double odenen)
    {
        TSilinecek s{};
        s.fatura = baslik({{k("CariID"), cariA}, {k("Tutar"), 100}});
        s.satir1 = satir(s.fatura);
        s.satir2 = satir(s.fatura);
        s.irsaliye = baslik({{k("CariID"), cariA}, {k("HareketTurKodu"), 300}, {k("Faturalandi"), true}, {k("BagliFaturaID"), s.fatura}});
        // This line belongs to the invoice and to the note at once. IrsBaslikID is what sets it
        // apart from the invoice's own lines, which are flagged deleted while this one has to go
        // back to its note.
        s.irsSatir = satir(s.fatura, {{k("IrsBaslikID"), s.irsaliye}, {k("Faturalandi"), true}});
        if (odenen != 0)
            s.odeme = ekleSatir(kFlHareket, {{k("OdemeYapilanHareketID"), s.fatura}, {k("Tutar"), odenen}, {k("OdemeKodu"), 1}});
        s.baska = baslik({{k("CariID"), cariB}});
        s.baskaSatir = satir(s.baska);
        seri(s.fatura, "S1");
        seri(s.fatura, "S2");
        seri(s.baska, "S3");
        // A serial of no invoice. A delete that matched too widely, or ran with id 0, would take
        // it along.
        seri(0, "S4");
        return s;
    }
};

// Follows a full delete of a partly paid invoice: both questions are answered Yes, and then each
// kind of row is checked for what should have become of it.
TEST_P(FaturaSilTest, PaidInvoiceOffersPaymentThenDeletesWithNotesBack)
{
    const TSilinecek s = kur(40);
    QList<int> odemeAcilan;
    // Takes the place of the payment window and notes which invoice it was called for. Going on to
    // the delete question afterwards must not depend on a payment being made.
    FaturaOdemeYap = [&](int id) {
        odemeAcilan << id;
        return 0.0;
    };
    auto& dlg = vn::test::dialogs();
    dlg.answerYes(QStringLiteral("ÖDEME kaydı Mevcut"));
    dlg.answerYes(QStringLiteral("Fatura Kaydını Silmek İstiyor musunuz?"));
    EXPECT_TRUE(TFrmFaturaList::fnkFaturaSil(s.fatura));
    EXPECT_EQ(odemeAcilan, QList<int>{s.fatura});
    EXPECT_TRUE(dlg.shown(QStringLiteral("Fatura Kaydı Silindi!")));
    // The header and its own lines stay in the table and are only flagged, with the day of the
    // delete.
    for (int id : {s.fatura, s.satir1, s.satir2}) {
        EXPECT_TRUE(oku(id).value(k("Silindi")).toBool()) << id;
        EXPECT_EQ(oku(id).value(k("SilmeTarih")).toDate(), QDate::currentDate()) << id;
    }
    // The note's line is the note's again, live; the note can be invoiced again.
    const QVariantMap l = oku(s.irsSatir);
    // Both links are checked, since the line must lose the invoice and keep the note. Clearing
    // both would leave it belonging to nothing.
    EXPECT_FALSE(l.value(k("Silindi")).toBool());
    EXPECT_EQ(l.value(k("FaturaID")).toInt(), 0);
    EXPECT_EQ(l.value(k("IrsBaslikID")).toInt(), s.irsaliye);
    EXPECT_FALSE(l.value(k("Faturalandi")).toBool());
    EXPECT_FALSE(oku(s.irsaliye).value(k("Faturalandi")).toBool());
    EXPECT_EQ(oku(s.irsaliye).value(k("BagliFaturaID")).toInt(), 0);
    // Serials of the invoice go for good; those of others and of no invoice stay.
    EXPECT_EQ(seriSayisi(s.fatura), 0);
    EXPECT_EQ(seriSayisi(s.baska), 1);
    EXPECT_EQ(seriSayisi(0), 1);
    // The payment stays as it was; the other invoice too.
    EXPECT_FALSE(oku(s.odeme).value(k("Silindi")).toBool());
    // The payment even keeps its link to the deleted invoice; the delete does not touch money that
    // was already booked.
    EXPECT_EQ(oku(s.odeme).value(k("OdemeYapilanHareketID")).toInt(), s.fatura);
    EXPECT_FALSE(oku(s.baska).value(k("Silindi")).toBool());
    EXPECT_FALSE(oku(s.baskaSatir).value(k("Silindi")).toBool());
}

// Each case stops the delete at a different point and compares full snapshots, so a write made
// before the refusal would show.
TEST_P(FaturaSilTest, RefusedOrDeclinedChangesNothing)
{
    struct Durum {
        const char* ad;
        double odenen;
        bool saltOkunur;
        // Runs parallel to sorular: answer i is scripted for question i, so both lists need the
        // same length.
        QList<int> cevaplar;  // the questions' answers in order
        QStringList sorular;  // the questions expected
        bool odemeAcildi;
    };
    const QString odemeSoru = QStringLiteral("ÖDEME kaydı Mevcut");
    const QString silSoru = QStringLiteral("Fatura Kaydını Silmek İstiyor musunuz?");
    const Durum durumlar[] = {
        {"unpaid, No", 0, false, {vn::ui::mrNo}, {silSoru}, false},
        {"paid, payment No, delete No", 25, false, {vn::ui::mrNo, vn::ui::mrNo}, {odemeSoru, silSoru}, false},
        {"paid, payment Yes, delete No", 25, false, {vn::ui::mrYes, vn::ui::mrNo}, {odemeSoru, silSoru}, true},
        {"read-only user: no question", 25, true, {}, {}, false},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const TSilinecek s = kur(d.odenen);
        // Stored anew in each round, so a case does not lean on the right left by the one before
        // it.
        EXPECT_TRUE(YetkiDeposu->fnkUserYetkiIslem(k("ScrYetkiFaturalar"), d.saltOkunur ? k("SALTOKUNUR") : k("ACIK"), k("ScrYetkiFaturalar"),
                                       kullanici, 0, UYIKaydet, false));
        bool odemeAcildi = false;
        FaturaOdemeYap = [&](int) {
            odemeAcildi = true;
            return 0.0;
        };
        auto& dlg = vn::test::dialogs();
        // The dialogs shown are counted per case below, so those of the earlier rounds have to be
        // cleared first.
        dlg.reset();
        for (int i = 0; i < d.cevaplar.size(); ++i)
            dlg.answer(d.cevaplar[i], d.sorular[i]);
        // Taken after the rows of this round are in place, since kur itself changes both tables.
        const QString once = hepsi();
        EXPECT_FALSE(TFrmFaturaList::fnkFaturaSil(s.fatura));
        EXPECT_EQ(hepsi(), once);
        EXPECT_EQ(odemeAcildi, d.odemeAcildi);
        // The exact count also catches a question too many, such as one put to a read-only user
        // before the refusal.
        EXPECT_EQ(dlg.calls(vn::ui::DialogKind::YesNo).size(), d.sorular.size());
        EXPECT_FALSE(dlg.shown(QStringLiteral("Fatura Kaydı Silindi!")));
        EXPECT_EQ(dlg.shown(QStringLiteral("Fatura silme yetkiniz yok")), d.saltOkunur);
    }
}

// Breaks the delete at a late step and expects the earlier ones undone.
TEST_P(FaturaSilTest, FailureInTheMiddleRollsEverythingBack)
{
    const TSilinecek s = kur(0);
    scriptErrorWindow();
    // The serial delete fails after the notes were released and the lines flagged.
    const QString tetik = isLocal()
        ? QStringLiteral("CREATE TRIGGER fl_bozuk BEFORE DELETE ON Kx_1_1_StokSeriNoHareket "
                         "BEGIN SELECT RAISE(ABORT, 'bozuk'); END")
        : QStringLiteral("CREATE TRIGGER fl_bozuk BEFORE DELETE ON Kx_1_1_StokSeriNoHareket FOR EACH ROW "
                         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'bozuk'");
    // Either form of the trigger fails only the statement that meets it; the updates before it
    // stay in the open transaction until the code rolls back. It is created ahead of the delete
    // because MySQL commits implicitly on CREATE TRIGGER.
    ASSERT_TRUE(db().exec(tetik)) << db().lastError().toStdString();
    const QString once = hepsi();
    vn::test::dialogs().answerYes(QStringLiteral("Fatura Kaydını Silmek İstiyor musunuz?"));
    EXPECT_FALSE(TFrmFaturaList::fnkFaturaSil(s.fatura));
    EXPECT_EQ(hepsi(), once);
    // The failure must be told once, not again by each layer it passes through.
    EXPECT_EQ(errorTexts().size(), 1);
    EXPECT_FALSE(vn::test::dialogs().shown(QStringLiteral("Fatura Kaydı Silindi!")));
    ASSERT_TRUE(db().exec(QStringLiteral("DROP TRIGGER fl_bozuk")));
}

// Checks the path used by windows that know only the service hook: BelgeKur fills it, and the
// delete must then work without the invoice list.
TEST_P(FaturaSilTest, AccountWindowsDeleteThroughTheService)
{
    const TSilinecek s = kur(0);
    BelgeKur();
    ASSERT_TRUE(Servis::fnkFaturaSil.kurulu());
    EXPECT_TRUE(FaturaOdemeYap.kurulu());  // the payment question opens the payment window
    vn::test::dialogs().answerYes(QStringLiteral("Fatura Kaydını Silmek İstiyor musunuz?"));
    EXPECT_TRUE(Servis::fnkFaturaSil(s.fatura));
    EXPECT_TRUE(oku(s.fatura).value(k("Silindi")).toBool());
    EXPECT_EQ(FrmFaturaList, nullptr);  // the list was never made
    // The menu's "Fatura İşlemleri" makes the list.
    ASSERT_EQ(MenuKomutlari::AciciTuru(QStringLiteral("mFaturalar")), MenuKomutlari::TAcici::Pencere);
    // EXPECT_EQ takes both sides by reference, so the global is read when they are compared, after
    // the call has set it.
    EXPECT_EQ(MenuKomutlari::Calistir(QStringLiteral("mFaturalar")), FrmFaturaList);
    EXPECT_NE(FrmFaturaList, nullptr);
    // TearDown empties the hooks but leaves the menu commands, so the test takes them off itself.
    for (const char* komut : {"mFaturalar", "mFaturaSatisEkle", "mFaturaAlisEkle"})
        MenuKomutlari::Kaldir(QLatin1String(komut));
}

// A TEST_P suite runs only when it is instantiated. The derived fixture counts as a suite of its
// own and needs its own line.
VN_DB_TEST_SUITE(FaturaListTest);
VN_DB_TEST_SUITE(FaturaSilTest);

// ------------------------------------------------------------ without a database

TEST(FaturaListe, StartDayIsTheFirstOfTheMonthNMonthsBack)
{
    struct Durum {
        QDate bugun;
        int ay;
        QDate beklenen;
    };
    // Going back three months from 31 May lands in a shorter month, with 29 days in 2024 and 28 in
    // 2023; the result must be 1 February both times and not slip into March. Twelve months from
    // January must change the year only.
    for (const Durum& d : {Durum{QDate(2024, 5, 31), 3, QDate(2024, 2, 1)}, Durum{QDate(2023, 5, 31), 3, QDate(2023, 2, 1)},
                           Durum{QDate(2024, 3, 31), 1, QDate(2024, 2, 1)}, Durum{QDate(2024, 1, 15), 12, QDate(2023, 1, 1)},
                           Durum{QDate(2024, 2, 1), 1, QDate(2024, 1, 1)}})
        EXPECT_EQ(ListeBaslangicTarihi(d.bugun, d.ay), d.beklenen) << d.bugun.toString().toStdString() << " " << d.ay;
}

// Direction 0 is a sale and the other values tried, 1 and 3, read as a purchase. Return state 1
// adds a note behind the text, 2 changes the name itself, and an unknown state such as 7 falls
// back to the plain text.
TEST(FaturaListe, KindTextByDirectionAndReturnState)
{
    struct Durum {
        int islem, iade;
        const char* metin;
    };
    for (const Durum& d : {Durum{0, 0, "SATIŞ FATURASI"}, Durum{0, 1, "SATIŞ FATURASI (iade edildi)"},
                           Durum{0, 2, "SATIŞ İADE FATURASI"}, Durum{0, 7, "SATIŞ FATURASI"}, Durum{1, 0, "ALIŞ FATURASI"},
                           Durum{3, 1, "ALIŞ FATURASI (iade edildi)"}, Durum{1, 2, "ALIŞ İADE FATURASI"}})
        EXPECT_EQ(FaturaIslemKoduTXT(d.islem, d.iade), QString::fromUtf8(d.metin));
}

// Zero is what unlinked rows carry: serials of no invoice, and note lines released by a delete.
// Statements run for id 0 would hit all of those, so none may be built.
TEST(FaturaListe, DeleteOfIdZeroDoesNothing)
{
    EXPECT_TRUE(FaturaSilSorgulari(kFlOnEk, 0, QDateTime::currentDateTime()).isEmpty());
}

}  // namespace
