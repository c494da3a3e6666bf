// The sibling import on both engines through a source held in memory: every
// step with its mappings and row events, the links of the copied rows, the
// staff and account types, the check, and what happens when a row is
// refused or the import fails halfway.
#include "common/SifreHash.h"
#include "core/AktifOturum.h"
#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "database/GirisKurali.h"
#include "database/PelmiraAktarim.h"
#include "common/SchemaBuild.h"
#include "PelmiraOrnek.h"
#include "support/SchemaReference.h"
#include "support/CoreSchemaFixture.h"

#include <QSqlQuery>

namespace {

using vn::database::test::pelmiraDonemi;

// Fixture for the import tests. SetUp fills kaynak with the sample period and joins the two
// message callbacks to the lists; a test then runs aktar() or single steps on aktarim and reads
// the target tables through deger() and its typed forms. A test has to set onEk from the new
// company before it uses a "$" in a query.
class PelmiraAktarimTest : public vn::test::SchemaDbTest {
protected:
    // The base class runs first because it provides the database that the insert below needs.
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, not this one, so
        // it has to be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The password is stored as the result of SifreHashle and passed as a bound value, so the
        // account looks like one the program itself could have written.
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, Sifre, AnaHesap) VALUES ('admin', ?, 1)"),
                              {SifreHashle(QStringLiteral("Yonetici.1"))}));
        // Read straight after the insert, before another insert on this connection can change it;
        // baglam(admin) needs this id in every import.
        admin = db().lastInsertId().toInt();
        pelmiraDonemi(kaynak);
        // Lines are appended in the order the import reports them, so a test can check the first
        // line as well as the presence of a line.
        aktarim.Bilgi = [this](const QString& s) { bilgiler << s; };
        aktarim.Hata = [this](const QString& s) { hatalar << s; };
    }

    // The new company's tables by the schema build of the engine; then the
    // test's own additions (a trigger that refuses rows).
    TPelmiraAktarim::TTabloKurucu kurucu(std::function<void(const QString&)> sonra = {})
    {
        // sonra is captured by value because the returned function is called after kurucu() has
        // returned and its parameter is gone.
        return [this, sonra](const QString& onEk) {
            vn::database::SchemaBuild b(vn::database::test::shippedCatalog(), db());
            // The result is kept first, so that whatever sonra does, the import still receives the
            // outcome of the table build.
            const bool tamam = b.TabloOlustur(onEk, false);
            // A default std::function is empty and tests as false; calling it would throw
            // std::bad_function_call.
            if (sonra)
                sonra(onEk);
            return tamam;
        };
    }
    // Runs the whole import with a fixed folder and company title. Calling it twice in one test
    // makes two companies with the same title, so they are told apart by the ids in the result.
    TPelmiraSonucu aktar(const TPelmiraAktarim::TTabloKurucu& k)
    {
        return aktarim.Aktar(baglam(admin), QStringLiteral("/pelmira/Veri/Firma1/2021"), QStringLiteral("Aktarılan Şirket"), k);
    }

    // Every "$" in the text becomes the company prefix, for example "$ChKart" becomes onEk
    // followed by "ChKart". Bound values are not touched. Shared tables such as SirketKarti are
    // written without "$" and can be read while onEk is still empty.
    QVariant deger(const QString& sql, const QVariantList& p = {})
    {
        QString s = sql;
        s.replace(QStringLiteral("$"), onEk);
        return db().scalar(s, p);
    }
    // QVariant turns NULL into 0 here, so an expected 0 does not tell a stored 0 from a NULL.
    // Where that matters the tests ask for IS NULL as well.
    int sayi(const QString& sql, const QVariantList& p = {}) { return deger(sql, p).toInt(); }
    double tutar(const QString& sql, const QVariantList& p = {}) { return deger(sql, p).toDouble(); }
    QString metin(const QString& sql, const QVariantList& p = {}) { return deger(sql, p).toString(); }
    // The driver may hand a date back as a QDateTime or as text. Both are brought to yyyy-MM-dd;
    // text such as "2021-04-01 00:00:00" is cut after ten characters.
    QString gun(const QString& sql, const QVariantList& p = {})
    {
        const QVariant v = deger(sql, p);
        return v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd"))
                                                   : v.toString().left(10);
    }
    // Target id of an ordinary account by its sibling id. The type condition is needed because
    // staff are kept in ChKart too, with sibling ids of their own that may repeat an account's.
    int cari(int temp) { return sayi(QStringLiteral("SELECT CariID FROM $ChKart WHERE TempID=? AND CariHesapTurID=0"), {temp}); }

    TBellekKaynagi kaynak;
    // Built with a pointer to kaynak, which is declared above it so that it is constructed earlier
    // and destroyed later than the import object.
    TPelmiraAktarim aktarim{&kaynak};
    QStringList bilgiler;
    QStringList hatalar;
    // Prefix of the company under test; a test with two imports sets it again for each one.
    QString onEk;
    int admin = 0;
};

// One full import, checked table by table. The expected counts and amounts depend on the rows of
// pelmiraDonemi, so a row added there can change several checks here.
TEST_P(PelmiraAktarimTest, CopiesEveryStepAndLinksTheRows)
{
    const TPelmiraSonucu s = aktar(kurucu());
    ASSERT_TRUE(s.tamam()) << s.mesaj.toStdString() << "\n" << hatalar.join(u'\n').toStdString();
    // The prefix is worked out from the returned ids and then compared with the import's own, so
    // the later queries do not rest on OnEk() alone.
    onEk = vn::database::SchemaBuild::tabloOnEki(s.SirketID, s.DonemID);
    EXPECT_EQ(aktarim.OnEk(), onEk);
    // The program's own prefix is not switched.
    EXPECT_EQ(Oturum().TabloOnEki, QStringLiteral("Kx_1_1_"));
    EXPECT_EQ(metin(QStringLiteral("SELECT SirketUnvan FROM SirketKarti WHERE SirketID=? AND Silindi=0"), {s.SirketID}),
              QStringLiteral("Aktarılan Şirket"));
    // The period code is 2020 although the source folder ends in 2021, so the folder name is not
    // simply taken over.
    EXPECT_EQ(metin(QStringLiteral("SELECT DonemKodu FROM CalismaYili WHERE DonemID=? AND BagliSirketID=? AND Silindi=0"),
                    {s.DonemID, s.SirketID}),
              QStringLiteral("2020"));
    EXPECT_EQ(bilgiler.value(0), QStringLiteral("Aktarma Şirketi Oluşturuldu"));
    EXPECT_TRUE(bilgiler.contains(QStringLiteral("ÇAĞLAR GIDA Cari Aktarıldı-> #")));
    EXPECT_EQ(aktarim.ReddedilenSatir(), 0);

    // Accounts.
    const int c10 = cari(10), c11 = cari(11), c12 = cari(12);
    // A missing card would give 0, the same value an unlinked movement carries, and the link
    // checks below could then pass for the wrong reason.
    ASSERT_GT(c10, 0);
    EXPECT_EQ(metin(QStringLiteral("SELECT Adres1 FROM $ChKart WHERE CariID=?"), {c10}), QStringLiteral("Atatürk Cd. No:5"));
    EXPECT_EQ(metin(QStringLiteral("SELECT Adres2 FROM $ChKart WHERE CariID=?"), {c10}), QStringLiteral("Atatürk Cd. No:5"));
    EXPECT_EQ(metin(QStringLiteral("SELECT Sehir2 FROM $ChKart WHERE CariID=?"), {c10}), QStringLiteral("İzmir"));
    EXPECT_EQ(metin(QStringLiteral("SELECT Tel3 FROM $ChKart WHERE CariID=?"), {c10}), QStringLiteral("0532"));
    EXPECT_EQ(sayi(QStringLiteral("SELECT SikKullanilan FROM $ChKart WHERE CariID=?"), {c10}), 1);

    // Account movements: the row event, the filter, 1985 and the uncopied account.
    const QString h = QStringLiteral("SELECT %1 FROM $CariHareket WHERE Aciklama=?");
    // CariHareket holds movements of every kind, so the conditions single out the plain account
    // movements. TempCariID still holds the sibling's account id after CariID has been filled.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM $CariHareket WHERE HareketTurKodu=0 AND OdemeKodu=0 AND FaturaID=0 "
                                  "AND TempCariID>0 AND TempKasaID=0 AND TempBankaID=0")),
              3);
    EXPECT_EQ(tutar(h.arg(QStringLiteral("Tutar")), {QStringLiteral("Açılış")}), 500);
    // CariID must be the new target id, not the sibling's 10, which stays in TempCariID.
    EXPECT_EQ(sayi(h.arg(QStringLiteral("CariID")), {QStringLiteral("Açılış")}), c10);
    EXPECT_EQ(metin(h.arg(QStringLiteral("ChUnvan")), {QStringLiteral("Açılış")}), QStringLiteral("ÇAĞLAR GIDA"));
    EXPECT_EQ(metin(h.arg(QStringLiteral("HareketTurAdi")), {QStringLiteral("Açılış")}), QStringLiteral("CARİ HESAP"));
    EXPECT_EQ(metin(h.arg(QStringLiteral("OdemeSekli")), {QStringLiteral("Açılış")}), QStringLiteral("AÇIK HESAP"));
    EXPECT_EQ(gun(h.arg(QStringLiteral("VadeTarihi")), {QStringLiteral("Açılış")}), QStringLiteral("2021-04-01"));
    EXPECT_EQ(sayi(h.arg(QStringLiteral("OdemeKodu")), {QStringLiteral("Tahsilat")}), 0);
    EXPECT_EQ(sayi(h.arg(QStringLiteral("KasaBankaID")), {QStringLiteral("Tahsilat")}), 0);
    EXPECT_EQ(sayi(h.arg(QStringLiteral("IslemKodu")), {QStringLiteral("Tahsilat")}), 1);
    // The source date of 01.06.1985 is stored as 2011-01-01, and the log keeps the original day so
    // that the change can be traced.
    EXPECT_EQ(gun(h.arg(QStringLiteral("Tarih")), {QStringLiteral("Tahsilat")}), QStringLiteral("2011-01-01"));
    EXPECT_TRUE(hatalar.contains(QStringLiteral("01.06.1985Kaynak Tarihi düzeltildi"))) << hatalar.join(u'\n').toStdString();
    // Asked separately because the next line reads NULL as 0 too. Together the two lines show that
    // a movement of an uncopied account is kept with a real 0 as its link.
    EXPECT_EQ(sayi(h.arg(QStringLiteral("CariID IS NULL")), {QStringLiteral("Kopyalanmamış cari")}), 0);
    EXPECT_EQ(sayi(h.arg(QStringLiteral("CariID")), {QStringLiteral("Kopyalanmamış cari")}), 0);
    // These two source rows must not arrive at all, unlike the row above, which arrives unlinked.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM $CariHareket WHERE Aciklama IN ('Kasa modülünden', 'Carisiz')")), 0);

    // Stock movements: the direction turned, 10 % and 10 %, a zero price.
    const QString st = QStringLiteral("SELECT %1 FROM $CariHareket WHERE HareketTurKodu=1 AND TempCariID=?");
    // IslemKodu 0 is the outgoing side: the quantity is in CikanStokMik and the amount in Borc.
    // The movement of account 11 below is the opposite case, with code 1 and GirenStokMik.
    EXPECT_EQ(sayi(st.arg(QStringLiteral("IslemKodu")), {10}), 0);
    EXPECT_EQ(tutar(st.arg(QStringLiteral("CikanStokMik")), {10}), 2);
    // A null and an empty QString compare equal, so this accepts both NULL and an empty text.
    EXPECT_EQ(metin(st.arg(QStringLiteral("IslemTuru")), {10}), QString());
    // The second discount applies to what the first one leaves: 100 becomes 90, then 81, so the
    // discount is 19 and not 20. With 18 % tax, 81 gives 81 + 14.58 = 95.58, the amount expected
    // below.
    EXPECT_NEAR(tutar(st.arg(QStringLiteral("IskontoTutar")), {10}), 19, 1e-9);
    EXPECT_NEAR(tutar(st.arg(QStringLiteral("Tutar")), {10}), 95.58, 1e-9);
    EXPECT_NEAR(tutar(st.arg(QStringLiteral("Borc")), {10}), 95.58, 1e-9);
    // The target numbers its cards itself, so the expected id is looked up through TempID instead
    // of being written as 7.
    EXPECT_EQ(sayi(st.arg(QStringLiteral("StokID")), {10}),
              sayi(QStringLiteral("SELECT StokID FROM $StokKart WHERE TempID=7")));
    EXPECT_EQ(sayi(st.arg(QStringLiteral("DepoID")), {10}),
              sayi(QStringLiteral("SELECT DepoID FROM $DepoTanim WHERE TempID=3")));
    EXPECT_EQ(metin(st.arg(QStringLiteral("StokAdi")), {10}), QStringLiteral("Çay 1 kg"));
    EXPECT_EQ(metin(st.arg(QStringLiteral("Barkod")), {10}), QStringLiteral("8690001"));
    EXPECT_EQ(sayi(st.arg(QStringLiteral("IslemKodu")), {11}), 1);
    EXPECT_EQ(tutar(st.arg(QStringLiteral("GirenStokMik")), {11}), 4);
    // A price of zero must leave every amount at 0 while the quantity of 4 above is still kept.
    // The column name is printed on failure because the loop shares one check.
    for (const char* c : {"Tutar", "Alacak", "TutarKDVHaric", "KDVTutar", "GirenStokTutar"})
        EXPECT_EQ(tutar(st.arg(QLatin1String(c)), {11}), 0) << c;
    EXPECT_EQ(metin(st.arg(QStringLiteral("IslemTuru")), {11}), QStringLiteral("MAL ALIŞ (A)"));
    // The card carries 8 while the movement of this same card was taxed at 18 %, so the movement's
    // rate is not read from the card.
    EXPECT_EQ(sayi(QStringLiteral("SELECT KDVOran FROM $StokKart WHERE TempID=7")), 8);
    EXPECT_EQ(tutar(QStringLiteral("SELECT AlisIskOran1 FROM $StokKart WHERE TempID=7")), 2);

    // The invoice: 118 with 18 % included, totals on the header.
    const int f = sayi(QStringLiteral("SELECT CariHareketID FROM $CariHareket WHERE HareketTurKodu=2 AND EvrakNo='F-1'"));
    // f is the key for all the invoice checks that follow; with 0 they would look for lines that
    // belong to no header.
    ASSERT_GT(f, 0);
    EXPECT_EQ(metin(QStringLiteral("SELECT Aciklama FROM $CariHareket WHERE CariHareketID=?"), {f}),
              QStringLiteral("F-1nolu satış faturası"));
    // Header and lines share one table: the header has HareketTurKodu 2, its lines have 3, and
    // FaturaID of a line holds the header's CariHareketID.
    const QString fs = QStringLiteral("SELECT %1 FROM $CariHareket WHERE HareketTurKodu=3 AND FaturaID=?");
    // The tax is taken out of the gross price: 118 / 1.18 = 100, and the remaining 18 is the tax.
    EXPECT_NEAR(tutar(fs.arg(QStringLiteral("TutarKDVHaric")), {f}), 100, 1e-9);
    EXPECT_NEAR(tutar(fs.arg(QStringLiteral("KDVTutar")), {f}), 18, 1e-9);
    EXPECT_NEAR(tutar(fs.arg(QStringLiteral("Tutar")), {f}), 118, 1e-9);
    EXPECT_EQ(sayi(fs.arg(QStringLiteral("CariID")), {f}), c10);
    const QString fb = QStringLiteral("SELECT %1 FROM $CariHareket WHERE CariHareketID=?");
    // Only the first element names std::pair; it fixes the type of the list and the others convert
    // to it. On this sales invoice the total is in Borc and Alacak stays 0.
    for (const auto& [c, v] : {std::pair{"Tutar", 118.0}, {"NetTutar", 118.0}, {"Borc", 118.0}, {"Alacak", 0.0},
                               {"TutarKDVHaric", 100.0}, {"KDVTutar", 18.0}, {"TutarKDVDahil", 118.0}})
        EXPECT_NEAR(tutar(fb.arg(QLatin1String(c)), {f}), v, 1e-9) << c;
    // The field holds a single blank, so a NULL or an empty text would fail here.
    EXPECT_EQ(metin(fb.arg(QStringLiteral("TutarYaziIle")), {f}), QStringLiteral(" "));
    EXPECT_EQ(sayi(fb.arg(QStringLiteral("CariID")), {f}), c10);

    // Cheques and notes; cash in the sibling's number order, and the bank.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM $CariHareket WHERE HareketTurKodu=5")), 1);
    // The two blanks at the end belong to the stored text, and trimming it would break this
    // comparison.
    EXPECT_EQ(metin(QStringLiteral("SELECT CS_BankaBilgisi FROM $CariHareket WHERE HareketTurKodu=5")),
              QStringLiteral("Ziraat Konak  "));
    EXPECT_EQ(metin(QStringLiteral("SELECT HareketTurAdi FROM $CariHareket WHERE HareketTurKodu=5")), QStringLiteral("ÇEK-İŞLEMİ"));
    EXPECT_EQ(sayi(QStringLiteral("SELECT CariID FROM $CariHareket WHERE HareketTurKodu=4")), c11);
    // Cash desks and banks share KasaBankaTanim. KasaBankaTuru, 1 for cash and 2 for a bank, has
    // to be part of the search because their sibling ids come from separate series and may meet.
    const int kasa = sayi(QStringLiteral("SELECT KasaBankaID FROM $KasaBankaTanim WHERE KasaBankaTuru=1 AND TempID=5"));
    const int bankaID = sayi(QStringLiteral("SELECT KasaBankaID FROM $KasaBankaTanim WHERE KasaBankaTuru=2 AND TempID=4"));
    EXPECT_EQ(metin(QStringLiteral("SELECT KasaBankaAdi FROM $KasaBankaTanim WHERE KasaBankaID=?"), {bankaID}),
              QStringLiteral("Ziraat Konak"));
    // This goes to the connection directly, not through deger(), so the prefix is put in with %1.
    // Sorting by CariHareketID shows the order in which the rows were written.
    QSqlQuery q = db().query(QStringLiteral("SELECT Aciklama, KasaBankaID, Borc, Alacak, CariID FROM %1CariHareket "
                                            "WHERE OdemeKodu=1 ORDER BY CariHareketID").arg(onEk));
    QStringList kasaSatirlari;
    // Each row becomes one text. "birinci 1 0 60 1" means: the expected cash desk, Borc 0, Alacak
    // 60, account 11. The two 1s are results of comparisons, since the real ids are not known
    // beforehand.
    while (q.next())
        kasaSatirlari << QStringLiteral("%1 %2 %3 %4 %5").arg(q.value(0).toString()).arg(q.value(1).toInt() == kasa)
                             .arg(q.value(2).toDouble()).arg(q.value(3).toDouble()).arg(q.value(4).toInt() == c11);
    EXPECT_EQ(kasaSatirlari, (QStringList{QStringLiteral("birinci 1 0 60 1"), QStringLiteral("ikinci 1 40 0 1")}));
    EXPECT_EQ(sayi(QStringLiteral("SELECT KasaBankaID FROM $CariHareket WHERE OdemeKodu=2")), bankaID);
    EXPECT_EQ(metin(QStringLiteral("SELECT OdemeSekli FROM $CariHareket WHERE OdemeKodu=2")), QStringLiteral("BANKA"));

    // Income and expense: the existing account and its one service card,
    // their links kept through the remap; a new name, a new account.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM $ChKart WHERE Unvan='Kira-Ali'")), 1);
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM $StokKart WHERE StokAdi='Kira-Ali'")), 1);
    // BagliCariID must hold the target id of account 12. A sibling id left there would miss this
    // search and give 0.
    const int hizmet = sayi(QStringLiteral("SELECT StokID FROM $StokKart WHERE StokAdi='Kira-Ali' AND StokTurKodu=1 AND BagliCariID=?"), {c12});
    EXPECT_GT(hizmet, 0);
    // Two documents on the account that already existed, each with 1500 in Alacak; the two counts
    // of 1 above show that neither made another account or card.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM $CariHareket WHERE HareketTurKodu=2 AND FaturaTurID=1 AND CariID=? "
                                  "AND Alacak=1500 AND Tutar=1500 AND Aciklama='Gider faturası '"), {c12}),
              2);
    // Each of the two documents has its line. The line keeps the name 'Kira', while the card it
    // points to is called 'Kira-Ali'.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM $CariHareket WHERE HareketTurKodu=3 AND Aciklama='Gelir Gider işlemi' "
                                  "AND CariID=? AND StokID=? AND StokAdi='Kira' AND Tutar=1500"), {c12, hizmet}),
              2);
    // No copied account had this title, so one was made from the two names joined by a hyphen.
    const int elektrik = sayi(QStringLiteral("SELECT CariID FROM $ChKart WHERE Unvan='Elektrik-TEDAŞ'"));
    EXPECT_GT(elektrik, 0);
    // One document gives two rows, the header with kind 2 and its line with kind 3.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM $CariHareket WHERE CariID=? AND HareketTurKodu IN (2, 3)"), {elektrik}), 2);
    EXPECT_EQ(metin(QStringLiteral("SELECT EvrakNo FROM $CariHareket WHERE CariID=? AND HareketTurKodu=2"), {elektrik}),
              QStringLiteral("33"));

    // Staff with their opening balances.
    const int omer = sayi(QStringLiteral("SELECT CariID FROM $ChKart WHERE CariHesapTurID=1 AND TempID=1"));
    const int nur = sayi(QStringLiteral("SELECT CariID FROM $ChKart WHERE CariHesapTurID=1 AND TempID=2"));
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM $ChKart WHERE CariHesapTurID=1")), 2);
    EXPECT_EQ(tutar(QStringLiteral("SELECT Prs_Maas FROM $ChKart WHERE CariID=?"), {omer}), 17002);
    EXPECT_EQ(gun(QStringLiteral("SELECT Prs_IseBaslamaTarihi FROM $ChKart WHERE CariID=?"), {omer}), QStringLiteral("2019-02-01"));
    // Opening balances of staff are movements of kind 50 on the person's own ChKart row.
    const QString p = QStringLiteral("SELECT %1 FROM $CariHareket WHERE HareketTurKodu=50 AND CariID=?");
    EXPECT_EQ(sayi(p.arg(QStringLiteral("IslemKodu")), {omer}), 1);
    EXPECT_EQ(tutar(p.arg(QStringLiteral("Alacak")), {omer}), 500);
    EXPECT_EQ(tutar(p.arg(QStringLiteral("Tutar")), {omer}), 500);
    EXPECT_EQ(metin(p.arg(QStringLiteral("Aciklama")), {omer}), QStringLiteral("Personel Maaş / Ödeme  Devri"));
    // A balance of zero is still written as a movement. The amount alone could not show that, so
    // the count on the next line does.
    EXPECT_EQ(tutar(p.arg(QStringLiteral("Tutar")), {nur}), 0);
    EXPECT_EQ(sayi(p.arg(QStringLiteral("COUNT(*)")), {nur}), 1);

    // Account types: this import's category row.
    const int kat = sayi(QStringLiteral("SELECT KatID FROM Kategoriler WHERE KatTurID=2 AND TempID=1 AND KategoriAdi=?"),
                         {QStringLiteral("Müşteri (M) ")});
    // Without this guard, a missing category would give 0 and the comparison with the account's
    // KategoriID could pass with 0 on both sides.
    EXPECT_GT(kat, 0);
    EXPECT_EQ(sayi(QStringLiteral("SELECT KategoriID FROM $ChKart WHERE CariID=?"), {c10}), kat);
    // Account 11 stays at 0, so the import does not hand out a category by default.
    EXPECT_EQ(sayi(QStringLiteral("SELECT KategoriID FROM $ChKart WHERE CariID=?"), {c11}), 0);

    // No NULL link anywhere.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM $CariHareket WHERE CariID IS NULL OR StokID IS NULL OR DepoID IS NULL "
                                  "OR KasaBankaID IS NULL")),
              0);
}

// Steps run one by one by another import object (the window's named
// procedures): the movements are written unlinked, and the link statements
// give every kind its ids; the first card of a sibling id wins; no match is 0.
TEST_P(PelmiraAktarimTest, LinkStatementsLinkRowsOfStepsRunAlone)
{
    // Turns a TSonuc into a gtest result, so that a failing ASSERT_TRUE prints the step's own
    // message instead of just "false".
    const auto tamam = [](const TSonuc& s) {
        return s.tamam() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << s.mesaj.toStdString();
    };
    const QString klasor = QStringLiteral("/pelmira/Veri/Firma1/2021");
    // The order matters: the source is opened, then the company and its tables are made, and only
    // then can the card steps write.
    ASSERT_TRUE(tamam(aktarim.KaynakAc(klasor)));
    ASSERT_TRUE(tamam(aktarim.SirketYeni(baglam(admin), QStringLiteral("Adım Adım"), kurucu())));
    onEk = aktarim.OnEk();
    // The steps are called through member pointers; the inner brackets are needed because a call
    // binds tighter than the .* operator.
    for (auto adim : {&TPelmiraAktarim::CariKartAktar, &TPelmiraAktarim::StokKartAktar, &TPelmiraAktarim::DepoAktar,
                      &TPelmiraAktarim::KasaBankaKartAktar})
        ASSERT_TRUE(tamam((aktarim.*adim)()));
    // A later card with the same sibling id.
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO %1ChKart (TempID, Unvan) VALUES (10, 'İKİNCİ')").arg(onEk)));

    // This object did not copy the cards and so knows none of the new ids. That is what forces the
    // links to come from the statements and not from memory.
    TPelmiraAktarim ikinci(&kaynak);
    ASSERT_TRUE(tamam(ikinci.KaynakAc(klasor)));
    // Points the second object at the company the first one made, in place of a SirketYeni call of
    // its own.
    ikinci.HedefAyarla(baglam(admin), aktarim.SirketID(), aktarim.DonemID());
    for (auto adim : {&TPelmiraAktarim::CariHareketAktar, &TPelmiraAktarim::StokHareketAktar,
                      &TPelmiraAktarim::KasaHareketAktar, &TPelmiraAktarim::BankaHareketAktar})
        ASSERT_TRUE(tamam((ikinci.*adim)()));
    const QString bagli = QStringLiteral("SELECT COUNT(*) FROM $CariHareket WHERE CariID<>0 OR StokID<>0 OR DepoID<>0 OR KasaBankaID<>0");
    // Movements are there but every link is still 0, which makes the counts after TempIDGuncelle
    // meaningful.
    EXPECT_EQ(sayi(bagli), 0);
    ASSERT_TRUE(tamam(ikinci.TempIDGuncelle()));

    const int c10 = cari(10), c11 = cari(11);
    // All four rows carry the title of the first card, although the card 'İKİNCİ' has the same
    // sibling id 10.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM $CariHareket WHERE CariID=? AND ChUnvan='ÇAĞLAR GIDA'"), {c10}), 4);
    // One stock movement and the two cash rows. Invoices and cheques are missing from the count
    // because their steps were not run here.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM $CariHareket WHERE CariID=?"), {c11}), 3);
    EXPECT_EQ(sayi(QStringLiteral("SELECT CariID FROM $CariHareket WHERE Aciklama='Kopyalanmamış cari'")), 0);
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM $CariHareket WHERE CariID IS NULL OR ChUnvan='İKİNCİ'")), 0);
    const int stok = sayi(QStringLiteral("SELECT StokID FROM $StokKart WHERE TempID=7"));
    const int depo = sayi(QStringLiteral("SELECT DepoID FROM $DepoTanim WHERE TempID=3"));
    // Linking also writes the card's name, code and barcode into the movement, not just the ids;
    // both stock rows must have them.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM $CariHareket WHERE HareketTurKodu=1 AND StokID=? AND DepoID=? AND "
                                  "StokAdi='Çay 1 kg' AND StokKoduTXT='S-7' AND Barkod='8690001'"),
                   {stok, depo}),
              2);
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM $CariHareket WHERE OdemeKodu=1 AND KasaBankaID=?"),
                   {sayi(QStringLiteral("SELECT KasaBankaID FROM $KasaBankaTanim WHERE KasaBankaTuru=1"))}),
              2);
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM $CariHareket WHERE OdemeKodu=2 AND KasaBankaID=?"),
                   {sayi(QStringLiteral("SELECT KasaBankaID FROM $KasaBankaTanim WHERE KasaBankaTuru=2"))}),
              1);
    // Once linked, a row is left alone by the statements.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE %1CariHareket SET ChUnvan='elle' WHERE CariID=?").arg(onEk), {c11}));
    ASSERT_TRUE(tamam(ikinci.TempIDGuncelle()));
    // The three rows of account 11 counted above. A second run that linked them again would put
    // the card's title back and lower this number.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM $CariHareket WHERE ChUnvan='elle'")), 3);
}

// Two imports of sibling periods whose type 1 has different names: each
// account gets its own import's category, not the first row with the id.
TEST_P(PelmiraAktarimTest, AccountTypesOfTwoImportsStayApart)
{
    const TPelmiraSonucu a = aktar(kurucu());
    ASSERT_TRUE(a.tamam()) << a.mesaj.toStdString();
    TBellekKaynagi ikinci;
    pelmiraDonemi(ikinci, QStringLiteral("Tedarikçi"));
    // The same import object is used again with another source, so anything it remembered from the
    // first run would show up in the second company.
    aktarim.KaynakAyarla(&ikinci);
    const TPelmiraSonucu b = aktar(kurucu());
    ASSERT_TRUE(b.tamam()) << b.mesaj.toStdString();
    ASSERT_NE(a.SirketID, b.SirketID);
    for (const auto& [s, ad] : {std::pair{a, QStringLiteral("Müşteri (M) ")}, {b, QStringLiteral("Tedarikçi (M) ")}}) {
        onEk = vn::database::SchemaBuild::tabloOnEki(s.SirketID, s.DonemID);
        // Kategoriler has no company prefix and holds a row with TempID 1 from each import. The
        // join therefore goes through KategoriID, which shows the row the account really points
        // to.
        EXPECT_EQ(metin(QStringLiteral("SELECT k.KategoriAdi FROM $ChKart c JOIN Kategoriler k ON k.KatID=c.KategoriID "
                                       "WHERE c.TempID=10 AND c.CariHesapTurID=0")),
                  ad);
        EXPECT_EQ(metin(QStringLiteral("SELECT KategoriAdi FROM $ChKart WHERE TempID=10 AND CariHesapTurID=0")), ad);
    }
    // Both imports added their own row to the shared table; had the second one reused the first
    // row, this would be 1.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kategoriler WHERE TempID=1 AND KatTurID=2")), 2);
}

// A refused row is skipped and logged; lines of a refused header too; the
// rest of the import goes on and is kept.
TEST_P(PelmiraAktarimTest, RefusedRowsAreSkippedAndLogged)
{
    TBellekKaynagi k;
    pelmiraDonemi(k);
    // A second invoice whose header the target refuses, with one line.
    k.satirEkle(QStringLiteral("Fatura.Data"), QStringLiteral("Faturalar"),
                {{QStringLiteral("FaturaKodu"), 21}, {QStringLiteral("CHKodu"), 10}, {QStringLiteral("FaturaNO"), QStringLiteral("RED")},
                 {QStringLiteral("Tarih"), vn::database::test::pelmiraGun(2021, 8, 2)}});
    // The line belongs to invoice 21 through FaturaKodu. Nothing refuses the line itself; it is
    // dropped because its header has no target row.
    k.satirEkle(QStringLiteral("Fatura.Data"), QStringLiteral("FaturaHareket"),
                {{QStringLiteral("FatHarKodu"), 2}, {QStringLiteral("FaturaKodu"), 21}, {QStringLiteral("Miktar"), 1},
                 {QStringLiteral("BFiyat"), 10}, {QStringLiteral("Tarih"), vn::database::test::pelmiraGun(2021, 8, 2)}});
    k.satirEkle(QStringLiteral("CariHesap.Data"), QStringLiteral("ChKart"),
                {{QStringLiteral("ChKodu"), 13}, {QStringLiteral("Unvan"), QStringLiteral("REDDEDİLEN")}});
    aktarim.KaynakAyarla(&k);
    // The refusals are set up inside the table builder because the prefix and the tables do not
    // exist earlier, and the copying has not started yet.
    const TPelmiraSonucu s = aktar(kurucu([this](const QString& p) {
        refuseInserts(p + QStringLiteral("ChKart"), QStringLiteral("Unvan"), QStringLiteral("'REDDEDİLEN'"));
        refuseInserts(p + QStringLiteral("CariHareket"), QStringLiteral("EvrakNo"), QStringLiteral("'RED'"));
    }));
    ASSERT_TRUE(s.tamam()) << s.mesaj.toStdString();
    onEk = aktarim.OnEk();
    // The three are account 13, the header of invoice 21 and that invoice's line.
    EXPECT_EQ(aktarim.ReddedilenSatir(), 3);
    // Just two lines, since the invoice line was never sent to the database and is logged with its
    // own text, checked below.
    ASSERT_EQ(hatalar.filter(QStringLiteral("satir reddedildi")).size(), 2) << hatalar.join(u'\n').toStdString();
    EXPECT_TRUE(hatalar.filter(QStringLiteral("Cari Kart-> 13#")).size() == 1);
    EXPECT_TRUE(hatalar.filter(QStringLiteral("#Hata-Fatura Başlık-> 21#")).size() == 1);
    EXPECT_TRUE(hatalar.contains(QStringLiteral("#Hata-Fatura Hareket-> 2#Fatura başlığı aktarılamadığı için satır aktarılmadı.")))
        << hatalar.join(u'\n').toStdString();
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM $ChKart WHERE TempID=13")), 0);
    // A line written without its header would sit here with FaturaID 0.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM $CariHareket WHERE FaturaID=0 AND HareketTurKodu=3")), 0);
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM $CariHareket WHERE HareketTurKodu=2 AND EvrakNo='F-1'")), 1);
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM $ChKart WHERE CariHesapTurID=1")), 2);
}

// A source table that cannot be read ends the import: every row is rolled
// back, the company and period stay deleted, the session stays as it was.
TEST_P(PelmiraAktarimTest, FailureInTheStockStepLeavesNoCompanyBehind)
{
    // Both counts are taken before the import, because the tables are shared and may already hold
    // rows.
    const int canli = sayi(QStringLiteral("SELECT COUNT(*) FROM SirketKarti WHERE Silindi=0"));
    const int kategoriler = sayi(QStringLiteral("SELECT COUNT(*) FROM Kategoriler"));
    // Makes the read of StokHareket fail, so the import breaks off after it has already made the
    // company and its tables.
    kaynak.hataVer(QStringLiteral("Stok.Data"), QStringLiteral("StokHareket"), QStringLiteral("Stok.Data okunamadı: bozuk sayfa"));
    const TPelmiraSonucu s = aktar(kurucu());
    EXPECT_FALSE(s.tamam());
    // The source's own message comes first, then a carriage return and what was done with the
    // half-made company.
    EXPECT_TRUE(s.mesaj.startsWith(QStringLiteral("Stok.Data okunamadı: bozuk sayfa\r"))) << s.mesaj.toStdString();
    EXPECT_TRUE(s.mesaj.contains(QStringLiteral("silindi olarak işaretlendi")));
    // The ids are returned for a failed import too; the checks below need them to find the marked
    // rows.
    ASSERT_GT(s.SirketID, 0);
    onEk = vn::database::SchemaBuild::tabloOnEki(s.SirketID, s.DonemID);
    EXPECT_EQ(sayi(QStringLiteral("SELECT Silindi FROM SirketKarti WHERE SirketID=?"), {s.SirketID}), 1);
    EXPECT_EQ(sayi(QStringLiteral("SELECT Silindi FROM CalismaYili WHERE DonemID=?"), {s.DonemID}), 1);
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM SirketKarti WHERE Silindi=0")), canli);
    // The tables themselves stay, but rows written before the failure must be gone from each of
    // them.
    for (const char* t : {"ChKart", "StokKart", "DepoTanim", "KasaBankaTanim", "CariHareket"})
        EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM $") + QLatin1String(t)), 0) << t;
    // This table has no prefix, so rows left in it would be seen by the other companies.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM Kategoriler")), kategoriler);
    EXPECT_EQ(Oturum().TabloOnEki, QStringLiteral("Kx_1_1_"));
    // A transaction left open would take in whatever the connection does next.
    EXPECT_EQ(db().transactionDepth(), 0);
}

// Until the import's last statement the new company and its period are
// marked deleted, as another workstation sees them (so an import killed at
// any point leaves nothing the login offers); with the import they go live.
TEST_P(PelmiraAktarimTest, CompanyGoesLiveOnlyWithItsRows)
{
    // A second connection is needed because the importing one would see its own uncommitted
    // changes.
    auto baska = openAnother();
    ASSERT_TRUE(baska);
    TBaglam b = baglam(admin);
    // The same user context, but its queries run on the second connection, so the login list is
    // read as another workstation would read it.
    b.baglanti = baska.get();
    // The company's and the period's Silindi, and whether the login lists the company.
    const auto gorunen = [&](int sirket, int donem) {
        vn::db::Dataset ado(baska.get());
        EXPECT_TRUE(SirketleriAc(b, ado));
        bool listede = false;
        for (int r = 0; r < ado.rowCount(); ++r)
            listede = listede || ado.valueAt(r, ado.fieldNames().indexOf(QStringLiteral("SirketID"))).toInt() == sirket;
        // Gives, for example, "1|1|yok": company marked deleted, period marked deleted, not
        // offered at login.
        return QStringLiteral("%1|%2|%3")
            .arg(baska->scalar(QStringLiteral("SELECT Silindi FROM SirketKarti WHERE SirketID=?"), {sirket}).toInt())
            .arg(baska->scalar(QStringLiteral("SELECT Silindi FROM CalismaYili WHERE DonemID=?"), {donem}).toInt())
            .arg(listede ? QStringLiteral("listede") : QStringLiteral("yok"));
    };
    QStringList anlar;
    // Replaces the callback that filled bilgiler. The size must be 1, so the reading comes after
    // the one from the table builder and is taken once: adding it makes the size 2 and later stock
    // lines are passed over.
    aktarim.Bilgi = [&](const QString& satir) {
        // Within the copy: the first line of the stock step.
        if (anlar.size() == 1 && satir.contains(QStringLiteral("#Stok Aktarıldı")))
            anlar << QStringLiteral("kopya ") + gorunen(aktarim.SirketID(), aktarim.DonemID());
    };
    // First reading: the builder is called when the company and period rows exist but nothing has
    // been copied.
    const TPelmiraSonucu s = aktar(kurucu([&](const QString&) {
        anlar << QStringLiteral("tablolar ") + gorunen(aktarim.SirketID(), aktarim.DonemID());
    }));
    ASSERT_TRUE(s.tamam()) << s.mesaj.toStdString();
    anlar << QStringLiteral("son ") + gorunen(s.SirketID, s.DonemID);
    EXPECT_EQ(anlar, (QStringList{QStringLiteral("tablolar 1|1|yok"), QStringLiteral("kopya 1|1|yok"),
                                  QStringLiteral("son 0|0|listede")}));
}

// The check on both sides: the grouped query against the account balance
// columns, then equal and unequal totals.
TEST_P(PelmiraAktarimTest, CheckComparesTheBalancesOfBothSides)
{
    TBellekKaynagi k;
    vn::database::test::pelmiraDenetimDonemi(k);
    aktarim.KaynakAyarla(&k);
    const TPelmiraSonucu s = aktar(kurucu());
    ASSERT_TRUE(s.tamam()) << s.mesaj.toStdString();
    onEk = aktarim.OnEk();
    QList<TDenetimSatiri> satirlar;
    const TSonuc denetim = aktarim.Denetle(&satirlar);
    ASSERT_TRUE(denetim.tamam()) << denetim.mesaj.toStdString();
    // Stops here on a wrong count, because the at() calls below need three rows.
    ASSERT_EQ(satirlar.size(), 3);
    for (const TDenetimSatiri& d : satirlar) {
        // An account missing in the target is told apart from one whose totals differ.
        EXPECT_TRUE(d.HedefVar) << d.ChKodu;
        EXPECT_TRUE(d.Esit()) << d.ChKodu << ": " << d.Mesaj().toStdString();
    }
    EXPECT_EQ(satirlar.at(0).Unvan, QStringLiteral("ÇAĞLAR GIDA"));
    EXPECT_DOUBLE_EQ(satirlar.at(0).HedefBorc, 500);
    EXPECT_DOUBLE_EQ(satirlar.at(0).HedefAlacak, 200);

    // Rows the balance leaves out (a line, a deleted row, a document of
    // kind 200) change nothing; a changed amount shows.
    const int c10 = cari(10);
    // Each row carries 1000, so counting any one of them would move account 10 clearly away from
    // its 500 and 200.
    for (const QString& ek : {QStringLiteral("(CariID, HareketTurKodu, Borc, Alacak, Silindi) VALUES (%1, 3, 1000, 0, 0)"),
                              QStringLiteral("(CariID, HareketTurKodu, Borc, Alacak, Silindi) VALUES (%1, 0, 1000, 0, 1)"),
                              QStringLiteral("(CariID, HareketTurKodu, Borc, Alacak, Silindi) VALUES (%1, 200, 0, 1000, 0)")})
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO %1CariHareket ").arg(onEk) + ek.arg(c10))) << db().lastError().toStdString();
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE %1CariHareket SET Borc=60 WHERE CariID=?").arg(onEk), {cari(12)}));
    // The same list is passed again and must be refilled, not added to: otherwise at(2) would
    // still be the old, equal row.
    ASSERT_TRUE(aktarim.Denetle(&satirlar).tamam());
    EXPECT_TRUE(satirlar.at(0).Esit()) << satirlar.at(0).Mesaj().toStdString();
    EXPECT_TRUE(satirlar.at(1).Esit());
    EXPECT_FALSE(satirlar.at(2).Esit());
    // The target's amount comes first, 60 against 50 in the source. Both parts are written even
    // though the second one agrees at 0,00.
    EXPECT_EQ(satirlar.at(2).Mesaj(), QStringLiteral("60,00 <> 50,00 > Borç Uyuşmazlığı\r0,00 <> 0,00 > Alacak Uyuşmazlığı"));

    // The grouped query gives, per account, the sums of the balance columns.
    QSqlQuery g = db().query(FonkDB->MSSQLSorgu(PelmiraSQL::Denetim(onEk)));
    // Sorted by CariID so that it can be read in step with the grouped query. The rows added above
    // are still there, so both must leave out the same kinds.
    QSqlQuery b = db().query(FonkDB->MSSQLSorgu(QStringLiteral("Select CariID, ") +
                                                ekSQLCariBakiye(onEk, Oturum().VeriTabaniTuru) + QStringLiteral(" From ") +
                                                onEk +
                                                QStringLiteral("ChKart Where Silindi=False and CariHesapTurID=0 Order By CariID")));
    int hesaplar = 0;
    while (g.next()) {
        ASSERT_TRUE(b.next());
        // Comparing the ids first shows at once if the two queries have fallen out of step, before
        // the sums of different accounts are compared.
        EXPECT_EQ(g.value(QStringLiteral("CariID")).toInt(), b.value(QStringLiteral("CariID")).toInt());
        for (const QString& kolon : {QStringLiteral("TTBorc"), QStringLiteral("TTAlacak")})
            EXPECT_NEAR(g.value(kolon).toDouble(), b.value(kolon).toDouble(), 1e-9)
                << g.value(0).toInt() << " " << kolon.toStdString();
        ++hesaplar;
    }
    // The balance query must end together with the grouped one; a row left here would be an
    // account the grouped query lost.
    EXPECT_FALSE(b.next());
    // With an empty grouped query the loop would check nothing, so the number of compared accounts
    // is checked too.
    EXPECT_EQ(hesaplar, 3);
}

// TEST_P only registers patterns; without an instantiated suite none of the tests above would run.
VN_DB_TEST_SUITE(PelmiraAktarimTest);

}  // namespace
