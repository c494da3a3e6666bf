// Returns on both engines: building a return from an invoice, declaring an
// invoice the return of another, cutting links, the state refresh and the
// invoice picker's list.
#include "documents/IadeFaturaKurali.h"

#include "core/AktifOturum.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"

#include "support/CoreSchemaFixture.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString kIfOnEk = QStringLiteral("Kx_1_1_");
const QString kIfHareket = QStringLiteral("Kx_1_1_CariHareket");

// Meant for column names, which are plain ASCII. Turkish values have to go through QStringLiteral
// or fromUtf8, since Latin-1 would break them.
QString ifk(const char* a)
{
    return QString::fromLatin1(a);
}

// The invoices are planted as rows, the functions under test are run on the fixture's context, and
// the outcome is read back by SQL through oku and bag. The counts of satirSayisi show whether
// anything was added.
class IadeFaturaKuraliTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        EXPECT_TRUE(AktifOturum->fnkBulAktifSirketDonem(1, 1));
        // The id is that of the latest insert, so nothing that inserts a row may be put between
        // the user's INSERT and this line.
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(db().lastInsertId().toInt()));
        cari = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{ifk("Unvan"), QStringLiteral("ÇAĞLA TİCARET")}});
        // A retail account. The picker must not offer an invoice made out to it.
        kasiyer = ekleSatir(QStringLiteral("Kx_1_1_ChKart"),
                            {{ifk("Unvan"), QStringLiteral("KASİYER")}, {ifk("PerakendeCari"), true}});
    }

    // A live trade invoice header of the direction.
    int fatura(int islem, const QString& no, QVariantMap alanlar = {})
    {
        // These inserts overwrite what the caller passed for the kind, direction and number.
        // FaturaTurID and the account are just defaults, 0 and cari, and a caller's own values
        // win.
        alanlar.insert(ifk("HareketTurKodu"), 2);
        alanlar.insert(ifk("FaturaTurID"), alanlar.value(ifk("FaturaTurID"), 0));
        alanlar.insert(ifk("IslemKodu"), islem);
        alanlar.insert(ifk("EvrakNo"), no);
        if (!alanlar.contains(ifk("CariID")))
            alanlar.insert(ifk("CariID"), cari);
        return ekleSatir(kIfHareket, alanlar);
    }
    int satir(int faturaID, QVariantMap alanlar)
    {
        // The invoice's id and kind 3 overwrite the caller's values; everything else, the
        // direction included, must be given by the caller when it matters.
        alanlar.insert(ifk("FaturaID"), faturaID);
        alanlar.insert(ifk("HareketTurKodu"), 3);
        return ekleSatir(kIfHareket, alanlar);
    }
    // Gives the whole row by column name. For an id without a row the map is empty, and its values
    // then read as 0 and empty text, which looks the same as an invoice without a link.
    QVariantMap oku(int id)
    {
        QVariantMap m;
        QSqlQuery q = db().query(QStringLiteral("Select * from ") + kIfHareket + QStringLiteral(" Where CariHareketID=?"),
                                 {id});
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                m.insert(q.record().fieldName(i), q.value(i));
        return m;
    }
    // The link columns of a row: state, linked id, linked number.
    std::tuple<int, int, QString> bag(int id)
    {
        // State 0 means no link, 1 an invoice that has been returned and 2 an invoice that is
        // itself a return. The linked id and number name the other end of the link.
        const QVariantMap m = oku(id);
        return {m.value(ifk("iadeFaturaDurumKodu")).toInt(), m.value(ifk("iadeBagliFaturaID")).toInt(),
                m.value(ifk("iadeBagliFatura_No")).toString()};
    }
    int satirSayisi() { return db().scalar(QStringLiteral("Select Count(*) From ") + kIfHareket).toInt(); }
    // The query's text is passed through MSSQLSorgu for the engine in use before it runs with its
    // parameters. Ids come back in the query's order, and the column is found by name because the
    // queries select different lists.
    QList<int> idler(const vn::db::Query& q)
    {
        QList<int> l;
        QSqlQuery s = db().query(TFonkDB::MSSQLSorgu(q.sql, tur()), q.paramMap());
        EXPECT_TRUE(s.isActive()) << db().lastError().toStdString();
        while (s.next())
            l << s.value(s.record().indexOf(ifk("CariHareketID"))).toInt();
        return l;
    }
    // The date and the description are fixed here; the copy test looks for both in the new return.
    TIadeGirdi girdi(int kaynak, const QString& no)
    {
        return {kaynak, QDateTime(QDate(2024, 3, 9), QTime(0, 0)), no, QStringLiteral("İade açıklaması")};
    }
    // A trigger that fails every insert or update of a row of the kind.
    void bozukTetik(const char* olay, int hareketTurKodu)
    {
        // The kind decides which statement of an operation fails: 3 hits the lines, 2 the headers.
        // The trigger has one fixed name, so a test must drop it before creating another or going
        // on to writes that should succeed.
        const QString kosul = QStringLiteral("NEW.HareketTurKodu = ") + QString::number(hareketTurKodu);
        const QString sql =
            QStringLiteral("CREATE TRIGGER ifk_bozuk BEFORE ") + QLatin1String(olay) + QStringLiteral(" ON ") +
            kIfHareket +
            (isLocal() ? QStringLiteral(" WHEN ") + kosul + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'bozuk'); END")
                       : QStringLiteral(" FOR EACH ROW IF ") + kosul +
                             QStringLiteral(" THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'bozuk'; END IF"));
        ASSERT_TRUE(db().exec(sql)) << db().lastError().toStdString();
    }
    int tur() const { return Oturum().VeriTabaniTuru; }
    // Builds a return on the test's context; its id, 0 when none was built.
    int olustur(int kaynak, const QString& no)
    {
        // The helper returns a value, so it cannot use a fatal assertion. On failure it reports
        // the message and gives 0, and callers that go on with the id check that it is above 0.
        const TDegerSonuc<int> s = IadeFaturaOlustur(baglam(), girdi(kaynak, no));
        EXPECT_TRUE(s) << s.mesaj.toStdString();
        return s.deger;
    }

    int cari = 0, kasiyer = 0;
};

// Runs once from a sale and once from a purchase. A source with two live lines and a deleted one
// is copied, then the new header, the links at both ends, the copied lines and the untouched
// source lines are compared.
TEST_P(IadeFaturaKuraliTest, BuildCopiesInvoiceInOppositeDirection)
{
    struct Durum {
        int islem;             // the source's direction
        const char* islemTuru; // the return header's kind text
        const char* satirTuru; // and its lines'
    };
    for (const Durum& d : {Durum{0, "ALIŞ FATURASI", "ALIŞ Fat. (alacak)"}, Durum{1, "SATIŞ FATURASI", "SATIŞ Fat. (borç)"}}) {
        SCOPED_TRACE(d.islem);
        const bool satis = d.islem == 0;
        const int kaynak = fatura(d.islem, QStringLiteral("KAYNAK-%1").arg(d.islem),
                                  {{ifk("FaturaAdresi"), QStringLiteral("Şişli / İstanbul")},
                                   {ifk("Tutar"), 177.0},
                                   {ifk("Borc"), satis ? 177.0 : 0.0},
                                   {ifk("Alacak"), satis ? 0.0 : 177.0},
                                   {ifk("KDVTutar"), 27.0},
                                   {ifk("TutarYaziIle"), QStringLiteral("yüz yetmiş yedi")}});
        // Fills each pair of side columns as a posted line of the source's direction would have
        // them, one side with the value and the other 0. A side that is not swapped in the copy is
        // then seen at once.
        const auto yon = [&](double miktar, double tutar) {
            return QVariantMap{{ifk("IslemKodu"), d.islem},
                               {ifk("Miktar"), miktar},
                               {ifk("KDVOran"), 18.0},
                               {ifk("Tutar"), tutar},
                               {ifk("Borc"), satis ? tutar : 0.0},
                               {ifk("Alacak"), satis ? 0.0 : tutar},
                               {ifk("GirenStokMik"), satis ? 0.0 : miktar},
                               {ifk("CikanStokMik"), satis ? miktar : 0.0},
                               {ifk("GirenStokTutar"), satis ? 0.0 : tutar},
                               {ifk("CikanStokTutar"), satis ? tutar : 0.0},
                               {ifk("EvrakNo"), QStringLiteral("KAYNAK")}};
        };
        // The two live lines add up to the header's 177, 118 + 59, and differ in quantity, so a
        // mix-up of lines would show. The third is flagged deleted and must not be copied.
        QVariantMap a = yon(2, 118), b = yon(0.5, 59), silinen = yon(9, 9);
        a.insert(ifk("StokAdi"), QStringLiteral("ÇİVİ"));
        b.insert(ifk("StokAdi"), QStringLiteral("ŞAYAK"));
        b.insert(ifk("IrsBaslikID"), 77);  // came with a dispatch note
        b.insert(ifk("Faturalandi"), true);
        silinen.insert(ifk("Silindi"), true);
        const int sa = satir(kaynak, a);
        const int sb = satir(kaynak, b);
        satir(kaynak, silinen);

        const int yeni = olustur(kaynak, QStringLiteral("İADE-%1").arg(d.islem));
        ASSERT_GT(yeni, 0);
        const QVariantMap h = oku(yeni);
        // The direction is turned by 1 - islem: 0 becomes 1 and 1 becomes 0. Borc and Alacak
        // change places with it, while the VAT amount is copied as it is.
        EXPECT_EQ(h.value(ifk("IslemKodu")).toInt(), 1 - d.islem);
        EXPECT_EQ(h.value(ifk("HareketTurKodu")).toInt(), 2);
        EXPECT_EQ(h.value(ifk("IslemTuru")).toString(), QString::fromUtf8(d.islemTuru));
        EXPECT_EQ(h.value(ifk("CariID")).toInt(), cari);
        EXPECT_EQ(h.value(ifk("FaturaAdresi")).toString(), QStringLiteral("Şişli / İstanbul"));
        EXPECT_EQ(h.value(ifk("EvrakNo")).toString(), QStringLiteral("İADE-%1").arg(d.islem));
        EXPECT_EQ(h.value(ifk("Aciklama")).toString(), QStringLiteral("İade açıklaması"));
        EXPECT_EQ(h.value(ifk("Tarih")).toDate(), QDate(2024, 3, 9));
        EXPECT_EQ(h.value(ifk("Borc")).toDouble(), satis ? 0.0 : 177.0);
        EXPECT_EQ(h.value(ifk("Alacak")).toDouble(), satis ? 177.0 : 0.0);
        EXPECT_EQ(h.value(ifk("KDVTutar")).toDouble(), 27.0);
        // The link is kept at both ends: the return has state 2 with the source's id and number,
        // the source has state 1 with the return's. Code that changes one end has to change the
        // other too.
        EXPECT_EQ(bag(yeni), std::make_tuple(2, kaynak, QStringLiteral("KAYNAK-%1").arg(d.islem)));
        EXPECT_EQ(bag(kaynak), std::make_tuple(1, yeni, QStringLiteral("İADE-%1").arg(d.islem)));

        // Read in id order, so the comparison below expects the copies in the order of the
        // source's lines. Flagged rows are not filtered out, so a copied deleted line would be
        // counted.
        QSqlQuery q = db().query(QStringLiteral("Select * From ") + kIfHareket +
                                     QStringLiteral(" Where FaturaID=? Order By CariHareketID"),
                                 {yeni});
        QList<QVariantMap> satirlar;
        while (q.next()) {
            QVariantMap m;
            for (int i = 0; i < q.record().count(); ++i)
                m.insert(q.record().fieldName(i), q.value(i));
            satirlar << m;
        }
        ASSERT_EQ(satirlar.size(), 2);  // the deleted line stays behind
        const double miktar[] = {2, 0.5}, tutar[] = {118, 59};
        for (int i = 0; i < 2; ++i) {
            const QVariantMap& m = satirlar[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(m.value(ifk("StokAdi")).toString(), i == 0 ? QStringLiteral("ÇİVİ") : QStringLiteral("ŞAYAK"));
            EXPECT_EQ(m.value(ifk("IslemKodu")).toInt(), 1 - d.islem);
            EXPECT_EQ(m.value(ifk("IslemTuru")).toString(), QString::fromUtf8(d.satirTuru));
            EXPECT_EQ(m.value(ifk("Miktar")).toDouble(), miktar[i]);
            EXPECT_EQ(m.value(ifk("KDVOran")).toDouble(), 18.0);
            // For the first line of a sale, 118 moves from Borc to Alacak and the quantity 2 from
            // the outgoing to the incoming stock column.
            EXPECT_EQ(m.value(ifk("Borc")).toDouble(), satis ? 0.0 : tutar[i]);
            EXPECT_EQ(m.value(ifk("Alacak")).toDouble(), satis ? tutar[i] : 0.0);
            EXPECT_EQ(m.value(ifk("GirenStokMik")).toDouble(), satis ? miktar[i] : 0.0);
            EXPECT_EQ(m.value(ifk("CikanStokMik")).toDouble(), satis ? 0.0 : miktar[i]);
            EXPECT_EQ(m.value(ifk("GirenStokTutar")).toDouble(), satis ? tutar[i] : 0.0);
            EXPECT_EQ(m.value(ifk("EvrakNo")).toString(), QStringLiteral("İADE-%1").arg(d.islem));
            EXPECT_EQ(m.value(ifk("Tarih")).toDate(), QDate(2024, 3, 9));
            // The copy does not take over the dispatch note's id or the invoiced flag, although
            // the second source line has 77 and true. The checks after the loop show that the
            // source line itself keeps its 77.
            EXPECT_EQ(m.value(ifk("IrsBaslikID")).toInt(), 0);
            EXPECT_FALSE(m.value(ifk("Faturalandi")).toBool());
        }
        // The source's lines are left as they were.
        EXPECT_EQ(oku(sa).value(ifk("FaturaID")).toInt(), kaynak);
        EXPECT_EQ(oku(sb).value(ifk("IrsBaslikID")).toInt(), 77);
        EXPECT_EQ(oku(sb).value(ifk("EvrakNo")).toString(), QStringLiteral("KAYNAK"));
    }
}

// An invoice has room for one linked id but may have several returns. The case shows what the
// source points at after a second return and how the first can still be found.
TEST_P(IadeFaturaKuraliTest, SecondReturnBecomesNewestAndBothAreListed)
{
    const int kaynak = fatura(0, QStringLiteral("S-1"));
    satir(kaynak, {{ifk("Miktar"), 1.0}});
    const int r1 = olustur(kaynak, QStringLiteral("R-1"));
    const int r2 = olustur(kaynak, QString());
    ASSERT_GT(r1, 0);
    ASSERT_GT(r2, 0);
    // The second return replaces the first in the source's link, with its empty number. The first
    // return keeps its own link to the source, which is all that still ties it to the invoice.
    EXPECT_EQ(bag(kaynak), std::make_tuple(1, r2, QString()));
    EXPECT_EQ(bag(r1), std::make_tuple(2, kaynak, QStringLiteral("S-1")));
    EXPECT_EQ(oku(r2).value(ifk("EvrakNo")).toString(), QString());  // numbered on its first post in the window
    // The list for an invoice holds the rows whose linked id is that invoice. For the source these
    // are both returns; for r2 it is the source, which points at it; for r1 it is empty, because
    // nothing points at it any more.
    EXPECT_EQ(idler(IadeListeSorgusu(kIfOnEk, kaynak)), (QList<int>{r1, r2}));
    EXPECT_EQ(idler(IadeListeSorgusu(kIfOnEk, r2)), QList<int>{kaynak});
    EXPECT_EQ(idler(IadeListeSorgusu(kIfOnEk, r1)), QList<int>{});
}

TEST_P(IadeFaturaKuraliTest, BuildRefusalsAndFailureWriteNothing)
{
    // An invoice whose single line is deleted has nothing to copy, and it must be refused before a
    // header is written.
    const int bos = fatura(0, QStringLiteral("BOŞ"));
    satir(bos, {{ifk("Silindi"), true}});
    const int silinmis = fatura(0, QStringLiteral("SİLİNMİŞ"), {{ifk("Silindi"), true}});
    satir(silinmis, {{ifk("Miktar"), 1.0}});
    // The return of a purchase is a sale, so its number is compared with those of the sales. That
    // is why S-9 is refused for this source.
    const int alis = fatura(1, QStringLiteral("A-1"));
    satir(alis, {{ifk("Miktar"), 1.0}});
    fatura(0, QStringLiteral("S-9"));  // a live sales number
    fatura(1, QStringLiteral("A-9"));
    struct Durum {
        const char* ad;
        int kaynak;
        const char* no;
        const char* mesaj;
    };
    const Durum durumlar[] = {
        {"only deleted lines", bos, "X", "Aktarılacak Hareket Bulunamadı"},
        {"deleted invoice", silinmis, "X", "İade edilecek fatura bulunamadı!"},
        {"no invoice", 0, "X", "İade edilecek fatura bulunamadı!"},
        {"sales return on a sales number", alis, "S-9", "S-9 nolu Fatura Zaten Mevcut"},
    };
    const int once = satirSayisi();
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const TDegerSonuc<int> s = IadeFaturaOlustur(baglam(), girdi(d.kaynak, QString::fromUtf8(d.no)));
        EXPECT_FALSE(s);
        // Red stands for a refusal by a rule; a failing statement gives VeriHatasi with the
        // database's message, as further down.
        EXPECT_EQ(s.tur, TSonuc::Red);
        EXPECT_EQ(s.mesaj, QString::fromUtf8(d.mesaj));
        EXPECT_EQ(s.deger, 0);
    }
    EXPECT_EQ(satirSayisi(), once);
    // A purchase number is no clash: a sale returned on "A-9" is built.
    const int satis = fatura(0, QStringLiteral("S-2"));
    satir(satis, {{ifk("Miktar"), 1.0}});
    EXPECT_GT(olustur(satis, QStringLiteral("A-9")), 0);

    // The lines' copy fails: neither the return's header nor the source's link stay.
    const int kalan = satirSayisi();
    // Just the insertion of lines fails, so the return's header can already be written when the
    // copy breaks off. The unchanged count and the source without a link show that it was all
    // taken back.
    bozukTetik("INSERT", 3);
    const TDegerSonuc<int> bozuk = IadeFaturaOlustur(baglam(), girdi(alis, QStringLiteral("R")));
    EXPECT_FALSE(bozuk);
    EXPECT_EQ(bozuk.tur, TSonuc::VeriHatasi);
    EXPECT_TRUE(bozuk.mesaj.contains(QStringLiteral("bozuk"))) << bozuk.mesaj.toStdString();
    EXPECT_EQ(bozuk.deger, 0);
    EXPECT_EQ(satirSayisi(), kalan);
    EXPECT_EQ(bag(alis), std::make_tuple(0, 0, QString()));
    ASSERT_TRUE(db().exec(QStringLiteral("DROP TRIGGER ifk_bozuk")));
}

// Two existing invoices are linked without creating or copying anything. The refusals come first,
// while no invoice is linked yet, so each of them can be checked against the empty link.
TEST_P(IadeFaturaKuraliTest, DeclareReturnLinksBothOrRefuses)
{
    const int s1 = fatura(0, QStringLiteral("S-1"));
    const int s2 = fatura(0, QStringLiteral("S-2"));
    const int a1 = fatura(1, QStringLiteral("A-1"));
    const int silinmis = fatura(1, QStringLiteral("A-X"), {{ifk("Silindi"), true}});
    // This id exists in the same table but belongs to a line. Looking for the id alone would
    // accept it, so the kind has to be checked as well.
    const int satirID = satir(a1, {{ifk("Miktar"), 3.0}});
    struct Durum {
        const char* ad;
        int iade, ana;
        const char* mesaj;  // its start
    };
    const Durum reddedilen[] = {
        {"same invoice", s1, s1, "Aynı faturayı ilişkilendiremezsiniz!"},
        {"sale as return of a sale", s1, s2, "Alış Faturası > Alış faturası"},
        {"deleted invoice chosen", s1, silinmis, "İlişkilendirilecek fatura bulunamadı!"},
        {"a line is not an invoice", s1, satirID, "İlişkilendirilecek fatura bulunamadı!"},
    };
    for (const Durum& d : reddedilen) {
        SCOPED_TRACE(d.ad);
        // The first id becomes the return and the second the invoice it returns; swapped, the
        // states 2 and 1 would end up at the wrong ends.
        const TSonuc s = IadeFaturasiYap(baglam(), d.iade, d.ana);
        EXPECT_FALSE(s);
        EXPECT_EQ(s.tur, TSonuc::Red);
        EXPECT_TRUE(s.mesaj.startsWith(QString::fromUtf8(d.mesaj))) << s.mesaj.toStdString();
        for (int id : {s1, s2, silinmis})
            EXPECT_EQ(bag(id), std::make_tuple(0, 0, QString()));
    }

    const TSonuc yapildi = IadeFaturasiYap(baglam(), s1, a1);
    EXPECT_TRUE(yapildi);
    EXPECT_EQ(yapildi.mesaj, QStringLiteral("İşlem Başarıyla Tamamlandı. Bu fatura artık bir iade faturasıdır.!"));
    EXPECT_EQ(bag(s1), std::make_tuple(2, a1, QStringLiteral("A-1")));
    EXPECT_EQ(bag(a1), std::make_tuple(1, s1, QStringLiteral("S-1")));
    EXPECT_EQ(oku(satirID).value(ifk("FaturaID")).toInt(), a1);  // the lines are not touched

    // The second update fails: the first is rolled back.
    bozukTetik("UPDATE", 2);
    const TSonuc bozuk = IadeFaturasiYap(baglam(), s2, a1);
    EXPECT_FALSE(bozuk);
    EXPECT_EQ(bozuk.tur, TSonuc::VeriHatasi);
    EXPECT_TRUE(bozuk.mesaj.contains(QStringLiteral("bozuk"))) << bozuk.mesaj.toStdString();
    EXPECT_EQ(bag(s2), std::make_tuple(0, 0, QString()));
    // The purchase still points at the first sale. Had the failed call left a trace, it would
    // point at the second one by now.
    EXPECT_EQ(bag(a1), std::make_tuple(1, s1, QStringLiteral("S-1")));
    ASSERT_TRUE(db().exec(QStringLiteral("DROP TRIGGER ifk_bozuk")));
}

// Of the two ids in a call, the second loses its link. The first is then set by what is left: the
// newest remaining return, or nothing.
TEST_P(IadeFaturaKuraliTest, CuttingLinksKeepsNewestRemainingReturn)
{
    const int ana = fatura(0, QStringLiteral("S-1"));
    satir(ana, {{ifk("Miktar"), 1.0}});
    const int r1 = olustur(ana, QStringLiteral("R-1"));
    const int r2 = olustur(ana, QStringLiteral("R-2"));
    ASSERT_GT(r1, 0);
    ASSERT_GT(r2, 0);
    // Counted before the cuts, because cutting a link changes columns and must not delete the
    // return.
    const int satirSayisiOnce = satirSayisi();

    // The newest return cut from the returned invoice's list: it points at the other.
    ASSERT_TRUE(IadeBaglantiKopar(baglam(), ana, r2));
    EXPECT_EQ(bag(r2), std::make_tuple(0, 0, QString()));
    // The invoice pointed at R-2, its newest return. With that one cut off it falls back to R-1
    // and stays in state 1.
    EXPECT_EQ(bag(ana), std::make_tuple(1, r1, QStringLiteral("R-1")));
    EXPECT_EQ(bag(r1), std::make_tuple(2, ana, QStringLiteral("S-1")));
    // The last one cut from the return itself: both back to 0.
    ASSERT_TRUE(IadeBaglantiKopar(baglam(), ana, r1));
    for (int id : {ana, r1, r2})
        EXPECT_EQ(bag(id), std::make_tuple(0, 0, QString()));
    EXPECT_EQ(satirSayisi(), satirSayisiOnce);  // nothing deleted
    EXPECT_FALSE(oku(r1).value(ifk("Silindi")).toBool());
    EXPECT_EQ(IadePanelNo(std::get<0>(bag(ana))), 0);

    // A link whose other end is itself a return leaves that end alone.
    const int a = fatura(1, QStringLiteral("A-1"));
    const int b = fatura(0, QStringLiteral("S-2"));
    // Makes the sale the return, state 2, and the purchase the returned invoice, state 1; the cut
    // then names the return first.
    ASSERT_TRUE(IadeFaturasiYap(baglam(), b, a));
    ASSERT_TRUE(IadeBaglantiKopar(baglam(), b, a));
    EXPECT_EQ(bag(a), std::make_tuple(0, 0, QString()));
    // The sale keeps state 2 and its link although the purchase has been cleared: an invoice that
    // is itself a return is not recalculated from returns of its own.
    EXPECT_EQ(bag(b), std::make_tuple(2, a, QStringLiteral("A-1")));
}

TEST_P(IadeFaturaKuraliTest, StateRefreshDropsReturnedStateWithoutReturns)
{
    // State 1 with a linked id that belongs to no invoice here. What counts is whether some return
    // points at this invoice, and none does, so the state drops to 0.
    const int yalniz = fatura(0, QStringLiteral("S-1"), {{ifk("iadeFaturaDurumKodu"), 1}, {ifk("iadeBagliFaturaID"), 999}});
    const int ana = fatura(0, QStringLiteral("S-2"), {{ifk("iadeFaturaDurumKodu"), 1}});
    const int iade = fatura(1, QStringLiteral("A-2"), {{ifk("iadeFaturaDurumKodu"), 2}, {ifk("iadeBagliFaturaID"), ana}});
    // Inserted without its link, because the invoice it belongs to gets its id just below; the
    // update after that fills it in.
    const int silinenIade = fatura(1, QStringLiteral("A-3"), {{ifk("iadeFaturaDurumKodu"), 2}, {ifk("Silindi"), true}});
    const int anaSilinenIade = fatura(0, QStringLiteral("S-3"), {{ifk("iadeFaturaDurumKodu"), 1}});
    ASSERT_TRUE(db().exec(QStringLiteral("Update ") + kIfHareket +
                              QStringLiteral(" Set iadeBagliFaturaID=? Where CariHareketID=?"),
                          {anaSilinenIade, silinenIade}));
    struct Durum {
        const char* ad;
        int id;
        bool degisir;
        int durum;
    };
    const Durum durumlar[] = {
        {"state 1 without any return", yalniz, true, 0},
        {"state 1 with a return", ana, false, 1},
        {"a deleted return still holds the link", anaSilinenIade, false, 1},
        {"a return is left alone", iade, false, 2},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The result itself says that the refresh ran without an error, and deger whether it had
        // to change the row. An unchanged state is therefore a success with false.
        const TDegerSonuc<bool> degisti = IadeDurumYenile(baglam(), d.id);
        EXPECT_TRUE(degisti) << degisti.mesaj.toStdString();
        EXPECT_EQ(degisti.deger, d.degisir);
        EXPECT_EQ(std::get<0>(bag(d.id)), d.durum);
        EXPECT_EQ(IadePanelNo(d.durum), d.durum);
    }
}

// The two sales at the top may be offered. Each further one breaks a single condition: already
// returned, itself a return, deleted, on the retail account or of the other FaturaTurID.
TEST_P(IadeFaturaKuraliTest, PickerOffersUnlinkedLiveInvoicesOfDirection)
{
    const int s1 = fatura(0, QStringLiteral("FT-100"));
    const int s2 = fatura(0, QStringLiteral("FT-200"));
    fatura(0, QStringLiteral("FT-101"), {{ifk("iadeFaturaDurumKodu"), 1}});
    fatura(0, QStringLiteral("FT-102"), {{ifk("iadeFaturaDurumKodu"), 2}});
    fatura(0, QStringLiteral("FT-103"), {{ifk("Silindi"), true}});
    fatura(0, QStringLiteral("FT-104"), {{ifk("CariID"), kasiyer}});
    fatura(0, QStringLiteral("FT-105"), {{ifk("FaturaTurID"), 1}});
    // The same number in the other direction: it must come up for purchases and stay out when the
    // number is searched among sales.
    const int a1 = fatura(1, QStringLiteral("FT-100"));
    ekleSatir(kIfHareket, {{ifk("HareketTurKodu"), 3}, {ifk("EvrakNo"), QStringLiteral("FT-100")}, {ifk("CariID"), cari}});
    struct Durum {
        int islem;
        const char* no;
        QList<int> beklenen;
    };
    // The text is looked for inside the number, so "T-1" finds FT-100 but not FT-200. A percent
    // sign is taken as a plain character: no number contains one, so the list is empty, while as a
    // wildcard it would bring both sales.
    const Durum durumlar[] = {
        {0, "", {s2, s1}},
        {1, "", {a1}},
        {0, "T-1", {s1}},
        {0, "%", {}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(std::string(d.no) + " / " + std::to_string(d.islem));
        QList<int> l = idler(IadeSecimSorgusu(kIfOnEk, tur(), d.islem, QString::fromUtf8(d.no)));
        // Sorted by falling id, since the picker's own order is not checked here; the expected ids
        // have to be written in that order too.
        std::sort(l.begin(), l.end(), std::greater<>());
        EXPECT_EQ(l, d.beklenen);
    }
}

}  // namespace

VN_DB_TEST_SUITE(IadeFaturaKuraliTest);
