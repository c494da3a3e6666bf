// A dispatch note worked on through its document on both engines, from its
// context alone: the posted line's side and stock by direction with the
// direction's number series, the header's sums only at the write-back, the
// invoiced note's lines keeping the invoice's date and number, the outgoing
// number check, the read-only right, a write-back that fails half way, and
// the deletion of a note (an invoiced one leaving its invoice's totals right).
#include "core/Baglam.h"
#include "documents/IrsaliyeBelge.h"

#include "core/CariSQL.h"
#include "core/Numaralama.h"
#include "platform/db/Connection.h"

#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

namespace {

// Headers, lines and invoices share this one table and are told apart by HareketTurKodu: 300 is a
// note's header, 3 a line, 2 an invoice's header. Every query and trigger below leans on these
// codes.
const QString kIrsHareket = QStringLiteral("Kx_1_1_CariHareket");

// SetUp stores the ids of the user, warehouses, account and stock card; the cases build their rows
// from them. Checks read the table directly through deger(), stokMevcut() and cariBakiye(), so
// they see what was stored and not what a document holds in memory.
class IrsaliyeBelgeTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, and a skip does the same.
        // Without this check the inserts below would run on a database that may not be ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        // Read straight after the insert, before another one can replace the last id. The
        // read-only case ties its UserYetki row to this user.
        kullanici = db().lastInsertId().toInt();
        depo = ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("ANA DEPO")}});
        depo2 = ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("YAN DEPO")}});
        // PerakendeCari is false on purpose: the outgoing number check finds a number on this
        // account and passes over the same kind of note on a retail one.
        cari = ekleSatir(QStringLiteral("Kx_1_1_ChKart"),
                         {{QStringLiteral("Unvan"), QStringLiteral("ÇAĞLA TİCARET")},
                          {QStringLiteral("Adres1"), QStringLiteral("Gül Sk. 3")},
                          {QStringLiteral("VergiNo"), QStringLiteral("987")},
                          {QStringLiteral("VergiDairesi"), QStringLiteral("KADIKÖY")},
                          {QStringLiteral("PerakendeCari"), false}});
        stok = ekleSatir(QStringLiteral("Kx_1_1_StokKart"), {{QStringLiteral("StokAdi"), QStringLiteral("Vida")},
                                                             {QStringLiteral("StokBirim"), QStringLiteral("Adet")}});
        oturumuKaldir();
        // Comes last because it needs the user's id. Each opening, number request and deletion in
        // the cases is given this context.
        b0 = baglam(kullanici);
    }
    // googletest calls TearDown after a skipped or failed SetUp too, so the dialog count is
    // checked on those paths as well. The base is torn down last.
    void TearDown() override
    {
        // Nothing was shown: every outcome came back in a result.
        EXPECT_EQ(vn::test::dialogs().count(), 0) << vn::test::dialogs().texts().join(u'|').toStdString();
        SchemaDbTest::TearDown();
    }
    // The column name is joined into the statement, so pass only a literal column name; the id is
    // bound. Each call queries again, so a value read before and after a step can differ.
    QVariant deger(int id, const char* alan)
    {
        return db().scalar(QStringLiteral("Select ") + QString::fromLatin1(alan) + QStringLiteral(" From ") +
                               kIrsHareket + QStringLiteral(" Where CariHareketID=?"),
                           {id});
    }
    // Stock is the incoming minus the outgoing quantity over live rows of codes 1, 3 and 9. A
    // note's header (300) is not among them, so only its lines move stock: an outgoing line of 2
    // adds 0 - 2 = -2. With no rows COALESCE gives 0.
    double stokMevcut()
    {
        return db().scalar(QStringLiteral("Select COALESCE(Sum(GirenStokMik-CikanStokMik), 0) From ") + kIrsHareket +
                               QStringLiteral(" Where Silindi=False and HareketTurKodu in (1,3,9) and StokID=?"),
                           {stok})
            .toDouble();
    }
    // Debit minus credit of the account, over the rows that the core's own balance condition lets
    // in. Using that condition instead of a copy keeps these checks in step with the program's
    // idea of a balance.
    double cariBakiye()
    {
        return db().scalar(QStringLiteral("Select COALESCE(Sum(Borc-Alacak), 0) From ") + kIrsHareket +
                               QStringLiteral(" Where CariID=? and ") + ekSQLCariBakiyeHareketleri(),
                           {cari})
            .toDouble();
    }
    // A new note with its account, one line of 2 x 10 at 18 % not included posted.
    int irsaliyeYaz(TIrsaliyeBelge& b, int islem)
    {
        // Id 0 opens a new note. The checks here are EXPECT because ASSERT cannot be used in a
        // function that returns a value; a failure therefore runs on, and callers test the
        // returned id before using it.
        EXPECT_EQ(b.Ac(b0, 0, islem, IrsIYYeniEkle).deger, TBelge::TAcilis::Acik);
        EXPECT_TRUE(b.CariAta(cari));
        vn::db::Dataset& s = b.ADOStokHareket;
        // Once the account is assigned the line dataset is already being edited, so the fields are
        // filled without a call to SatirEkle().
        EXPECT_TRUE(s.isEditing());
        s.field(QStringLiteral("StokID")).setValue(stok);
        s.field(QStringLiteral("StokAdi")).setValue(QStringLiteral("Vida"));
        s.field(QStringLiteral("StokBirim")).setValue(QStringLiteral("Adet"));
        s.field(QStringLiteral("Miktar")).setValue(2.0);
        s.field(QStringLiteral("BFiyat")).setValue(10.0);
        s.field(QStringLiteral("KDVOran")).setValue(18.0);
        // With tax not included it is added on top: 2 x 10 = 20, 18 % of it is 3.6, and the line
        // comes to 23.6. The later checks rest on these three numbers.
        s.field(QStringLiteral("KdvDahil")).setValue(false);
        EXPECT_TRUE(b.SatirKaydet());
        return b.BaslikID();
    }
    int kullanici = 0, depo = 0, depo2 = 0, cari = 0, stok = 0;
    TBaglam b0;
};

// Runs the same steps for an outgoing and an incoming note. The order matters: post the line, look
// at the stored header, save the header alone, then write back and look again.
TEST_P(IrsaliyeBelgeTest, LineMovesStockAtOnceAndHeaderTakesItsSumsAtTheWriteBack)
{
    const struct {
        int islem;
        const char* seri;
        const char* baslikTuru;
        const char* satirTuru;
        const char* aciklama;
        // The column that takes the amount; karsi is the opposite one and must stay 0. An outgoing
        // note fills Borc and CikanStokMik, an incoming one Alacak and GirenStokMik.
        const char* taraf;
        const char* karsi;
        const char* stokMik;
        double stokFarki;
    } durumlar[] = {
        {0, "GidenIrsaliyeNo", "GİDEN İRSALİYE", "GİDEN İRS. (borç)", "GİDEN İRS.- Vida 2-Adet", "Borc", "Alacak",
         "CikanStokMik", -2},
        {1, "GelenIrsaliyeNo", "GELEN İRSALİYE", "GELEN İRS. (alacak)", "GELEN İRS.- Vida 2-Adet", "Alacak", "Borc",
         "GirenStokMik", 2},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.baslikTuru);
        // Asked for before the note exists. The header must later carry this very number, so
        // asking with false has to leave the series where it stands.
        const QString no = TNumaralama::KodVer(b0, QString::fromLatin1(d.seri), false).deger;
        // Measured anew in each round, because the first round's note stays in the table and its 2
        // units would otherwise show up in the second round's figure.
        const double stokOnce = stokMevcut(), bakiyeOnce = cariBakiye();
        TIrsaliyeBelge b;
        const int id = irsaliyeYaz(b, d.islem);
        ASSERT_GT(id, 0);
        // Relies on the dataset still standing on the posted line after SatirKaydet().
        const int satir = b.ADOStokHareket.field(QStringLiteral("CariHareketID")).asInteger();
        // Header: written at the account with the next number of its direction's series.
        EXPECT_EQ(deger(id, "HareketTurKodu").toInt(), 300);
        EXPECT_EQ(deger(id, "HareketTurAdi").toString(), QStringLiteral("İRSALİYE"));
        EXPECT_EQ(deger(id, "EvrakNo").toString(), no);
        EXPECT_EQ(deger(id, "IslemTuru").toString(), QString::fromUtf8(d.baslikTuru));
        EXPECT_EQ(deger(id, "Aciklama").toString(), no + QStringLiteral(" nolu ") + QString::fromUtf8(d.baslikTuru));
        EXPECT_EQ(deger(id, "OdemeSekli").toString(), QStringLiteral("AÇIK HESAP"));
        EXPECT_FALSE(deger(id, "Faturalandi").toBool());
        // Line: tied by IrsBaslikID, not yet in an invoice.
        EXPECT_EQ(deger(satir, "IrsBaslikID").toInt(), id);
        EXPECT_EQ(deger(satir, "FaturaID").toInt(), 0);
        EXPECT_EQ(deger(satir, "HareketTurKodu").toInt(), 3);
        EXPECT_EQ(deger(satir, "HareketTurAdi").toString(), QStringLiteral("İRSALİYE-HAREKET"));
        EXPECT_DOUBLE_EQ(deger(satir, d.taraf).toDouble(), 23.6);
        EXPECT_DOUBLE_EQ(deger(satir, d.karsi).toDouble(), 0);
        EXPECT_DOUBLE_EQ(deger(satir, d.stokMik).toDouble(), 2);
        EXPECT_DOUBLE_EQ(deger(satir, "TutarKDVHaric").toDouble(), 20);
        EXPECT_EQ(deger(satir, "IslemTuru").toString(), QString::fromUtf8(d.satirTuru));
        EXPECT_EQ(deger(satir, "Aciklama").toString(), QString::fromUtf8(d.aciklama));
        EXPECT_EQ(deger(satir, "OdemeSekli").toString(), QStringLiteral("AÇIK HESAP"));
        // Stock moved at once; the account balance never does.
        EXPECT_DOUBLE_EQ(stokMevcut() - stokOnce, d.stokFarki);
        EXPECT_DOUBLE_EQ(cariBakiye(), bakiyeOnce);
        // The sums are shown, but the header keeps its stored ones until the write-back.
        EXPECT_DOUBLE_EQ(b.Toplam().deger(u"TT_NetTutar"), 23.6);
        // The line is already stored with 23.6 while the header still has 0, so until
        // KalemGuncelle() runs the stored header must not be taken as the note's total.
        EXPECT_DOUBLE_EQ(deger(id, "Tutar").toDouble(), 0);
        EXPECT_DOUBLE_EQ(deger(id, d.taraf).toDouble(), 0);
        // A changed warehouse and tax office reach the lines at the write-back.
        b.AdoFatura.edit();
        b.AdoFatura.field(QStringLiteral("DepoID")).setValue(depo2);
        b.AdoFatura.field(QStringLiteral("FaturaVergiDairesi")).setValue(QStringLiteral("ÜSKÜDAR"));
        ASSERT_TRUE(b.BaslikKaydet());
        // Saving the header stores its own fields only; the sums are still missing afterwards.
        EXPECT_DOUBLE_EQ(deger(id, "Tutar").toDouble(), 0);
        // One call works in both directions: the header receives the sums of its lines (23.6 = 20
        // + 3.6), and the lines receive the header's warehouse, tax office and number.
        ASSERT_TRUE(b.KalemGuncelle());
        EXPECT_DOUBLE_EQ(deger(id, "Tutar").toDouble(), 23.6);
        EXPECT_DOUBLE_EQ(deger(id, "NetTutar").toDouble(), 23.6);
        EXPECT_DOUBLE_EQ(deger(id, d.taraf).toDouble(), 23.6);
        EXPECT_DOUBLE_EQ(deger(id, d.karsi).toDouble(), 0);
        EXPECT_DOUBLE_EQ(deger(id, "TutarKDVHaric").toDouble(), 20);
        EXPECT_DOUBLE_EQ(deger(id, "KDVTutar").toDouble(), 3.6);
        // The amount in words is stored as a single space, not as an empty text.
        EXPECT_EQ(deger(id, "TutarYaziIle").toString(), QStringLiteral(" "));
        EXPECT_EQ(deger(satir, "DepoID").toInt(), depo2);
        EXPECT_EQ(deger(satir, "FaturaVergiDairesi").toString(), QStringLiteral("ÜSKÜDAR"));
        EXPECT_EQ(deger(satir, "IrsaliyeNo").toString(), no);
        EXPECT_EQ(deger(satir, "EvrakNo").toString(), no);
        // The header now has 23.6 on its side and the balance still stands, so the balance
        // condition must leave out both the note's header and its line that is not yet invoiced.
        EXPECT_DOUBLE_EQ(cariBakiye(), bakiyeOnce);
        // The prints read the stored sums by the note's lines.
        ASSERT_TRUE(b.RaporVerileriAc());
        EXPECT_DOUBLE_EQ(b.HSBFaturaTutar.field(QStringLiteral("TT_NetTutar")).asFloat(), 23.6);
        // One line with one tax rate gives one row in the tax list, holding the 3.6.
        ASSERT_EQ(b.AdoKDVListe.recordCount(), 1);
        EXPECT_DOUBLE_EQ(b.AdoKDVListe.field(QStringLiteral("KDVTutar")).asFloat(), 3.6);
        EXPECT_TRUE(b.Kapat());
    }
}

// Both rounds start from a line that already has F-9 and 5 March. The write-back replaces them
// with the note's IR-1 and 1 March when the note is not invoiced, and leaves them alone when it
// is.
TEST_P(IrsaliyeBelgeTest, InvoicedNoteKeepsTheInvoicesDateAndNumberOnItsLines)
{
    const QDateTime faturaTarihi(QDate(2026, 3, 5), QTime(0, 0));
    const QDateTime irsTarihi(QDate(2026, 3, 1), QTime(0, 0));
    const struct {
        const char* durum;
        bool faturalandi;
        const char* satirNo;
        QDateTime satirTarihi;
    } durumlar[] = {
        {"not invoiced", false, "IR-1", irsTarihi},
        {"invoiced", true, "F-9", faturaTarihi},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.durum);
        // The header is inserted without a Tutar, and 77 is just a number to be carried over: this
        // case makes no invoice with that id.
        const int id = ekleSatir(kIrsHareket, {{QStringLiteral("HareketTurKodu"), 300},
                                               {QStringLiteral("IslemKodu"), 0},
                                               {QStringLiteral("CariID"), cari},
                                               {QStringLiteral("EvrakNo"), QStringLiteral("IR-1")},
                                               {QStringLiteral("Tarih"), irsTarihi},
                                               {QStringLiteral("Faturalandi"), d.faturalandi},
                                               {QStringLiteral("BagliFaturaID"), d.faturalandi ? 77 : 0}});
        // The line gets no BagliFaturaID here, so the 77 found on it later can only have come from
        // the header.
        const int satir = ekleSatir(kIrsHareket, {{QStringLiteral("HareketTurKodu"), 3},
                                                  {QStringLiteral("IrsBaslikID"), id},
                                                  {QStringLiteral("EvrakNo"), QStringLiteral("F-9")},
                                                  {QStringLiteral("Tarih"), faturaTarihi},
                                                  {QStringLiteral("Tutar"), 10}});
        TIrsaliyeBelge b;
        ASSERT_EQ(b.Ac(b0, id, 0, IrsIYDuzelt).deger, TBelge::TAcilis::Acik);
        EXPECT_EQ(b.Faturalandi(), d.faturalandi);
        ASSERT_TRUE(b.KalemGuncelle());
        EXPECT_EQ(deger(satir, "EvrakNo").toString(), QString::fromLatin1(d.satirNo));
        EXPECT_EQ(deger(satir, "Tarih").toDateTime(), d.satirTarihi);
        // The note's own number and date go into separate columns of the line in both rounds, so
        // an invoiced line keeps track of both papers.
        EXPECT_EQ(deger(satir, "IrsaliyeNo").toString(), QStringLiteral("IR-1"));
        EXPECT_EQ(deger(satir, "IrsaliyeTarihi").toDateTime(), irsTarihi);
        EXPECT_EQ(deger(satir, "BagliFaturaID").toInt(), d.faturalandi ? 77 : 0);
        // The line's 10 is summed into the header whether or not the note is invoiced.
        EXPECT_DOUBLE_EQ(deger(id, "Tutar").toDouble(), 10);
        EXPECT_TRUE(b.Kapat());
    }
}

// Each of G-1 to G-5 differs from a match in one respect at most, so a wrong hit points to the
// condition that was lost.
TEST_P(IrsaliyeBelgeTest, OutgoingNumberCheck)
{
    const int perakende = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("KASA")},
                                                                      {QStringLiteral("PerakendeCari"), true}});
    const auto baslik = [&](int kod, int islem, int cariID, const char* no, bool silindi) {
        return ekleSatir(kIrsHareket, {{QStringLiteral("HareketTurKodu"), kod},
                                       {QStringLiteral("IslemKodu"), islem},
                                       {QStringLiteral("CariID"), cariID},
                                       {QStringLiteral("EvrakNo"), QString::fromLatin1(no)},
                                       {QStringLiteral("Silindi"), silindi}});
    };
    // Only this id is kept, as it is the only one the check may return. The other rows are there
    // to be passed over.
    const int giden = baslik(300, 0, cari, "G-1", false);
    baslik(300, 1, cari, "G-2", false);
    baslik(300, 0, cari, "G-3", true);
    baslik(300, 0, perakende, "G-4", false);
    baslik(2, 0, cari, "G-5", false);
    const struct {
        const char* no;
        int islem;
        // The id of the note being checked, 0 for none. Without leaving it out, a saved note would
        // find its own number: G-1 with this id gives 0.
        int kendisi;
        bool bulunur;
    } durumlar[] = {
        {"G-1", 0, 0, true},         // another live outgoing note
        {"G-1", 1, 0, false},        // an incoming note is never checked
        {"G-1", 0, giden, false},    // the note itself
        {"G-2", 0, 0, false},        // only an incoming note has it
        {"G-3", 0, 0, false},        // deleted
        {"G-4", 0, 0, false},        // a retail account's
        {"G-5", 0, 0, false},        // an invoice's number
        {"x' or '1'='1", 0, 0, false},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.no);
        // The last case has quotes in the number and must be compared as plain text. If it became
        // part of the condition, it could match G-1's row.
        const TDegerSonuc<int> r = IrsaliyeEvrakNoBul(b0, QString::fromLatin1(d.no), d.kendisi, d.islem);
        // A failed query must be kept apart from "not found", since 0 is also the value for a free
        // number.
        ASSERT_TRUE(r) << r.mesaj.toStdString();
        EXPECT_EQ(r.deger, d.bulunur ? giden : 0);
    }
}

// Closing and the write-back of a read-only note write nothing.
TEST_P(IrsaliyeBelgeTest, ReadOnlyRightAndReadOnlyOpeningWriteNothing)
{
    // 999 deliberately disagrees with the line's 10: a write-back would turn it into 10, so an
    // unchanged 999 shows that none took place. The line's empty IrsaliyeNo is the second sign.
    const int id = ekleSatir(kIrsHareket, {{QStringLiteral("HareketTurKodu"), 300},
                                           {QStringLiteral("CariID"), cari},
                                           {QStringLiteral("Tutar"), 999},
                                           {QStringLiteral("EvrakNo"), QStringLiteral("A1")}});
    const int satir = ekleSatir(kIrsHareket, {{QStringLiteral("HareketTurKodu"), 3},
                                              {QStringLiteral("IrsBaslikID"), id},
                                              {QStringLiteral("Tutar"), 10}});
    {
        TIrsaliyeBelge b;
        ASSERT_EQ(b.Ac(b0, id, 0, IrsIYSaltOkunur).deger, TBelge::TAcilis::Acik);
        EXPECT_EQ(b.ADOStokHareket.recordCount(), 1);
        // On a read-only note the write-back reports success although it writes nothing, so
        // callers cannot read success as "stored".
        EXPECT_TRUE(b.KalemGuncelle());
        EXPECT_TRUE(b.Kapat());
        EXPECT_EQ(deger(id, "Tutar").toDouble(), 999);
        EXPECT_TRUE(deger(satir, "IrsaliyeNo").toString().isEmpty());
    }
    // Added only after the first block, which thus tests the read-only mode without the right. The
    // context was built in SetUp, yet the openings below already follow this row.
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO UserYetki (AyarKodu, DegerTXT, UserID, YetkiBaslik) "
                                         "VALUES ('ScrYetkiIrsaliyeler', 'SALTOKUNUR', ?, 'ScrYetkiIrsaliyeler')"),
                          {kullanici}));
    TIrsaliyeBelge b;
    // The right refuses a new note outright, with a message in the result, while an existing one
    // still opens.
    const auto red = b.Ac(b0, 0, 0, IrsIYYeniEkle);
    EXPECT_EQ(red.deger, TBelge::TAcilis::Reddedildi);
    EXPECT_EQ(red.mesaj, QStringLiteral("Yeni Fatura Ekleme yetkiniz yok!"));
    // The same object opens a note after a refused opening. Editing is asked for, but the mode
    // falls to read-only, so check Mod() and not the mode that was passed in.
    ASSERT_EQ(b.Ac(b0, id, 0, IrsIYDuzelt).deger, TBelge::TAcilis::Acik);
    EXPECT_EQ(b.Mod(), IrsIYSaltOkunur);
    EXPECT_FALSE(b.SatirEkle());
    EXPECT_TRUE(b.Kapat());
    EXPECT_EQ(deger(id, "Tutar").toDouble(), 999);
    EXPECT_TRUE(deger(satir, "IrsaliyeNo").toString().isEmpty());
}

// The trigger lets the lines' update through and stops the header's, so the write-back breaks off
// between its two statements.
TEST_P(IrsaliyeBelgeTest, AFailedWriteBackChangesNothing)
{
    TIrsaliyeBelge b;
    const int id = irsaliyeYaz(b, 0);
    ASSERT_GT(id, 0);
    const int satir = b.ADOStokHareket.field(QStringLiteral("CariHareketID")).asInteger();
    // The header's statement (the second) is refused.
    const QString tetik = isLocal()
        ? QStringLiteral("CREATE TRIGGER irs_bozuk BEFORE UPDATE ON ") + kIrsHareket +
              QStringLiteral(" WHEN NEW.HareketTurKodu = 300 BEGIN SELECT RAISE(ABORT, 'bozuk'); END")
        : QStringLiteral("CREATE TRIGGER irs_bozuk BEFORE UPDATE ON ") + kIrsHareket +
              QStringLiteral(" FOR EACH ROW IF NEW.HareketTurKodu = 300 THEN SIGNAL SQLSTATE '45000' "
                             "SET MESSAGE_TEXT = 'bozuk'; END IF");
    // SQLite refuses with RAISE and the server engine with SIGNAL. Both carry the text "bozuk",
    // which the result's message is checked for below.
    ASSERT_TRUE(db().exec(tetik)) << db().lastError().toStdString();
    const TSonuc s = b.KalemGuncelle();
    EXPECT_FALSE(s);
    EXPECT_TRUE(s.mesaj.contains(QStringLiteral("bozuk"))) << s.mesaj.toStdString();
    // The lines' statement ran first and went back with it.
    EXPECT_TRUE(deger(satir, "IrsaliyeNo").toString().isEmpty());
    EXPECT_DOUBLE_EQ(deger(id, "Tutar").toDouble(), 0);
    // Must go before Kapat(), because closing writes back once more and would be refused as well.
    // The lines below show that this second attempt stores everything: the number on the line and
    // 23.6 on the header.
    ASSERT_TRUE(db().exec(QStringLiteral("DROP TRIGGER irs_bozuk")));
    EXPECT_TRUE(b.Kapat());
    EXPECT_EQ(deger(satir, "IrsaliyeNo").toString(), deger(id, "EvrakNo").toString());
    EXPECT_DOUBLE_EQ(deger(id, "Tutar").toDouble(), 23.6);
}

// Deleting a note flags it and its lines; an invoiced note's lines leave the
// invoice, whose header and the account balance drop by their amount.
TEST_P(IrsaliyeBelgeTest, DeletingANote)
{
    for (const bool faturalandi : {false, true}) {
        SCOPED_TRACE(faturalandi ? "invoiced" : "not invoiced");
        // An invoice of 100 (its own line) + 23.6 (the note's line).
        const int fatura = ekleSatir(kIrsHareket, {{QStringLiteral("HareketTurKodu"), 2},
                                                   {QStringLiteral("IslemKodu"), 0},
                                                   {QStringLiteral("CariID"), cari},
                                                   {QStringLiteral("EvrakNo"), QStringLiteral("F-1")},
                                                   {QStringLiteral("Tutar"), 123.6},
                                                   {QStringLiteral("Borc"), 123.6}});
        ekleSatir(kIrsHareket, {{QStringLiteral("HareketTurKodu"), 3},
                                {QStringLiteral("FaturaID"), fatura},
                                {QStringLiteral("Tutar"), 100},
                                {QStringLiteral("TutarKDVHaric"), 100},
                                {QStringLiteral("Borc"), 100}});
        const int irs = ekleSatir(kIrsHareket, {{QStringLiteral("HareketTurKodu"), 300},
                                                {QStringLiteral("CariID"), cari},
                                                {QStringLiteral("Tutar"), 23.6},
                                                {QStringLiteral("Faturalandi"), faturalandi},
                                                {QStringLiteral("BagliFaturaID"), faturalandi ? fatura : 0}});
        const int satir = ekleSatir(kIrsHareket, {{QStringLiteral("HareketTurKodu"), 3},
                                                  {QStringLiteral("IrsBaslikID"), irs},
                                                  {QStringLiteral("FaturaID"), faturalandi ? fatura : 0},
                                                  {QStringLiteral("Faturalandi"), faturalandi},
                                                  {QStringLiteral("StokID"), stok},
                                                  {QStringLiteral("CikanStokMik"), 2},
                                                  {QStringLiteral("Tutar"), 23.6},
                                                  {QStringLiteral("TutarKDVHaric"), 20},
                                                  {QStringLiteral("Borc"), 23.6}});
        // Taken after the rows are in, so the differences below come from the deletion alone.
        const double bakiye = cariBakiye(), stokOnce = stokMevcut();
        ASSERT_TRUE(IrsaliyeSil(b0, irs));
        EXPECT_TRUE(deger(irs, "Silindi").toBool());
        EXPECT_TRUE(deger(satir, "Silindi").toBool());
        // The rows are only flagged as deleted; the deletion date is left empty.
        EXPECT_TRUE(deger(irs, "SilmeTarih").isNull());
        // The outgoing line had taken 2 from stock. Once flagged it drops out of the sum, and the
        // stock rises by 2 in both rounds.
        EXPECT_DOUBLE_EQ(stokMevcut() - stokOnce, 2);
        // What the invoice must lose: 123.6 - 23.6 = 100, its own line's amount, or nothing when
        // the note was never invoiced.
        const double dusen = faturalandi ? 23.6 : 0;
        EXPECT_NEAR(deger(fatura, "Tutar").toDouble(), 123.6 - dusen, 0.005);
        EXPECT_NEAR(deger(fatura, "Borc").toDouble(), 123.6 - dusen, 0.005);
        // The balance follows the invoice, so it drops by 23.6 only in the invoiced round. The
        // margin of 0.005 allows for binary rounding in amounts like 123.6 - 23.6.
        EXPECT_NEAR(cariBakiye(), bakiye - dusen, 0.005);
        // Released for the next case.
        ASSERT_TRUE(db().exec(QStringLiteral("Update ") + kIrsHareket + QStringLiteral(" Set Silindi=? Where CariHareketID=?"),
                              {true, fatura}));
    }
}

TEST_P(IrsaliyeBelgeTest, AFailedDeletionChangesNothing)
{
    // The note's line is the invoice's only one and makes up all of its 23.6, so a deletion that
    // went through would change this total.
    const int fatura = ekleSatir(kIrsHareket, {{QStringLiteral("HareketTurKodu"), 2},
                                               {QStringLiteral("CariID"), cari},
                                               {QStringLiteral("Tutar"), 23.6},
                                               {QStringLiteral("Borc"), 23.6}});
    const int irs = ekleSatir(kIrsHareket, {{QStringLiteral("HareketTurKodu"), 300},
                                            {QStringLiteral("CariID"), cari},
                                            {QStringLiteral("Faturalandi"), true},
                                            {QStringLiteral("BagliFaturaID"), fatura}});
    const int satir = ekleSatir(kIrsHareket, {{QStringLiteral("HareketTurKodu"), 3},
                                              {QStringLiteral("IrsBaslikID"), irs},
                                              {QStringLiteral("FaturaID"), fatura},
                                              {QStringLiteral("Tutar"), 23.6},
                                              {QStringLiteral("Borc"), 23.6}});
    // The invoice's totals (the last step) are refused.
    const QString tetik = isLocal()
        ? QStringLiteral("CREATE TRIGGER irs_bozuk BEFORE UPDATE ON ") + kIrsHareket +
              QStringLiteral(" WHEN NEW.HareketTurKodu = 2 BEGIN SELECT RAISE(ABORT, 'bozuk'); END")
        : QStringLiteral("CREATE TRIGGER irs_bozuk BEFORE UPDATE ON ") + kIrsHareket +
              QStringLiteral(" FOR EACH ROW IF NEW.HareketTurKodu = 2 THEN SIGNAL SQLSTATE '45000' "
                             "SET MESSAGE_TEXT = 'bozuk'; END IF");
    // Only updates of code 2 rows are refused, so flagging the note (300) and its line (3) is not
    // what fails.
    ASSERT_TRUE(db().exec(tetik)) << db().lastError().toStdString();
    const TSonuc s = IrsaliyeSil(b0, irs);
    EXPECT_FALSE(s);
    EXPECT_TRUE(s.mesaj.contains(QStringLiteral("bozuk"))) << s.mesaj.toStdString();
    // Both flags must be back to false: a deleted line under an unchanged invoice would leave the
    // invoice's total without its lines.
    EXPECT_FALSE(deger(irs, "Silindi").toBool());
    EXPECT_FALSE(deger(satir, "Silindi").toBool());
    EXPECT_DOUBLE_EQ(deger(fatura, "Borc").toDouble(), 23.6);
    ASSERT_TRUE(db().exec(QStringLiteral("DROP TRIGGER irs_bozuk")));
}

}  // namespace

// TEST_P only defines the cases; they run once the suite is instantiated with its parameters, here
// the two engines that isLocal() tells apart.
VN_DB_TEST_SUITE(IrsaliyeBelgeTest);
