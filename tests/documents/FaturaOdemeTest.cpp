// Paying an invoice on both engines: the prepared payment, what is stored for
// a sale and a purchase, by cash or bank, the box's balance and the paid sum
// after each case, a payment refused without a box, papers unlinked by
// " KALDIR " and after a delete only when the paper was deleted, and the
// overpayment question.
#include "documents/FaturaOdeme.h"

#include "core/AktifOturum.h"
#include "core/FaturaOdenen.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"

#include "support/CoreSchemaFixture.h"

namespace {

const QString kOdmHareket = QStringLiteral("Kx_1_1_CariHareket");

// Sets up a user and an active period and gives helpers for boxes, accounts, invoices and
// payments. Results are read back from the movement table, so the payment object's own figures can
// be held against what was stored.
class FaturaOdemeTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // Leaving the base set-up early does not leave this one, so a skip or a fatal failure is
        // checked before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        EXPECT_TRUE(AktifOturum->fnkBulAktifSirketDonem(1, 1));
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(db().lastInsertId().toInt()));
    }
    // Kind 1 is a cash box and kind 2 a bank, as the tests below use them.
    int yer(int tur, const char* ad)
    {
        return ekleSatir(QStringLiteral("Kx_1_1_KasaBankaTanim"),
                         {{QStringLiteral("KasaBankaTuru"), tur}, {QStringLiteral("KasaBankaAdi"), QString::fromUtf8(ad)}});
    }
    // Zeros mean that the account names no preferred way or place of payment, and the payment
    // object has to choose.
    int cariKart(int odemeKodu = 0, int kasaBankaID = 0)
    {
        return ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("ÇİÇEK GIDA")},
                                                            {QStringLiteral("DefaultOdemeKodu"), odemeKodu},
                                                            {QStringLiteral("DefaultKasaBankaID"), kasaBankaID}});
    }
    // Writes only a header, which is all that paying needs. The text in IslemTuru follows
    // islemKodu, with 0 for a sale, because the payment's description is built from it.
    int fatura(int cari, int islemKodu, double tutar, const char* no = "F-1")
    {
        return ekleSatir(kOdmHareket, {{QStringLiteral("CariID"), cari},
                                       {QStringLiteral("HareketTurKodu"), 2},
                                       {QStringLiteral("IslemKodu"), islemKodu},
                                       {QStringLiteral("IslemTuru"), islemKodu == 0 ? QStringLiteral("SATIŞ FATURASI")
                                                                                     : QStringLiteral("ALIŞ FATURASI")},
                                       {QStringLiteral("EvrakNo"), QString::fromUtf8(no)},
                                       {QStringLiteral("Tutar"), tutar}});
    }
    // A live row of the given kind paying the invoice.
    int odeyen(int faturaID, int cari, int tur, double tutar, int odemeKodu = 1, int kasa = 0)
    {
        // The amount goes into Alacak with IslemKodu 1, the form of money coming in for a sale.
        // Cheques and notes are written with payment code 0 and no box, so they stay out of the
        // box balances.
        return ekleSatir(kOdmHareket, {{QStringLiteral("CariID"), cari},
                                       {QStringLiteral("HareketTurKodu"), tur},
                                       {QStringLiteral("IslemKodu"), 1},
                                       {QStringLiteral("OdemeKodu"), odemeKodu},
                                       {QStringLiteral("KasaBankaID"), kasa},
                                       {QStringLiteral("Alacak"), tutar},
                                       {QStringLiteral("Tutar"), tutar},
                                       {QStringLiteral("OdemeYapilanHareketID"), faturaID}});
    }
    // The balance of a box or bank as the cash and bank book counts it.
    double kasaBakiye(int kasa, int odemeKodu)
    {
        // Over no rows the sums are null, which reads as 0 here. Money in stands in Alacak and
        // money out in Borc, so paying a purchase from an empty box gives a negative balance.
        return db().scalar(QStringLiteral("Select Sum(Alacak)-Sum(Borc) From ") + kOdmHareket +
                               QStringLiteral(" Where Silindi=0 and HareketTurKodu<100 and OdemeKodu=? and KasaBankaID=?"),
                           {odemeKodu, kasa})
            .toDouble();
    }
    // Opens the document on the test's context; whether it opened.
    bool ac(TFaturaOdeme& o, int faturaID)
    {
        // Two answers come back: the result itself tells whether something went wrong, and deger
        // whether the document was opened. A missing invoice is no error, so it passes the check
        // and returns false.
        const TDegerSonuc<bool> s = o.Ac(baglam(), faturaID);
        EXPECT_TRUE(s) << s.mesaj.toStdString();
        return s.deger;
    }
    // Posts the payment being entered; whether it was stored.
    bool kaydet(TFaturaOdeme& o)
    {
        // Expects a save without any message, so the tests of a refused payment call Kaydet
        // directly.
        const TDegerSonuc<bool> s = o.Kaydet();
        EXPECT_TRUE(s) << s.mesaj.toStdString();
        return s.deger;
    }
    // The column name is joined into the statement and has to be a literal from the test; only the
    // id is bound.
    QVariant deger(int id, const char* alan)
    {
        return db().scalar(QStringLiteral("Select ") + QLatin1String(alan) + QStringLiteral(" From ") + kOdmHareket +
                               QStringLiteral(" Where CariHareketID=?"),
                           {id});
    }
};

// Takes each case through the same steps: open, prepare, perhaps type another amount, save, and
// then compare the row, the paid sum, the balance and the list.
TEST_P(FaturaOdemeTest, PaymentsStoredWithTheBoxBalanceAndThePaidSum)
{
    struct Durum {
        const char* ad;
        int islemKodu;        // of the invoice
        double once;          // already paid in cash
        bool bankaVarsayilan;  // the account pays by bank by default
        double girilen;       // typed amount, 0: the prepared one
        // expected
        double hazir;         // the prepared amount
        int odemeKodu;
        int yeniIslemKodu;
        const char* islemTuru;
        double borc, alacak;
        double odenenSonra;
        double kasaSonra;     // balance of the place paid into
        int listede;          // rows of the earlier cash payments after saving
    };
    // First case: 177 - 100 leaves 77 prepared, and the box ends at 100 + 77 = 177 with two
    // payments listed. The purchase books its 177 in Borc, so the box ends at -177. The bank case
    // types 50 over the prepared 177, and its payment is missing from the cash list.
    const Durum durumlar[] = {
        {"sale 177, 100 paid, the rest in cash", 0, 100, false, 0, 77, 1, 1, "NAKİT-GİRİŞ", 0, 77, 177, 177, 2},
        {"purchase 177 paid at once", 1, 0, false, 0, 177, 1, 0, "NAKİT-ÇIKIŞ", 177, 0, 177, -177, 1},
        {"bank by the account's default, not in the cash list", 0, 0, true, 50, 177, 2, 1, "NAKİT-GİRİŞ", 0, 50, 50,
         50, 0},
        {"overpaid 200 on 177", 0, 0, false, 200, 177, 1, 1, "NAKİT-GİRİŞ", 0, 200, 200, 200, 1},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The cases share one database. Rows of an earlier round would spoil the balance, and a
        // second box could change which one is chosen.
        ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM ") + kOdmHareket));
        ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM Kx_1_1_KasaBankaTanim")));
        ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM Kx_1_1_ChKart")));
        const int kasa = yer(1, "MERKEZ KASA");
        // A bank that comes first and is not the account's default. Taking simply the first bank
        // would store the payment in the wrong place.
        yer(2, "ZİRAAT");
        const int banka = yer(2, "İŞ BANKASI");
        const int cari = d.bankaVarsayilan ? cariKart(2, banka) : cariKart();
        const int f = fatura(cari, d.islemKodu, 177);
        if (d.once > 0)
            odeyen(f, cari, 0, d.once, 1, kasa);

        TFaturaOdeme o;
        ASSERT_TRUE(ac(o, f));
        EXPECT_DOUBLE_EQ(o.Odenen(), d.once);
        ASSERT_TRUE(o.AcikTutarVar());
        // A fixed day, so that the stored payment date can be told from today's.
        ASSERT_TRUE(o.YeniOdeme(QDate(2026, 5, 4)));
        vn::db::Dataset& p = o.AdoKasaHarEKLE;
        EXPECT_DOUBLE_EQ(p.field(QStringLiteral("Tutar")).asFloat(), d.hazir);
        EXPECT_EQ(p.field(QStringLiteral("KasaBankaID")).asInteger(), d.bankaVarsayilan ? banka : kasa);
        EXPECT_EQ(p.field(QStringLiteral("Aciklama")).asString(),
                  QStringLiteral("ÖDEME- F-1 nolu ") +
                      (d.islemKodu == 0 ? QStringLiteral("SATIŞ FATURASI") : QStringLiteral("ALIŞ FATURASI")));
        // Only Tutar is typed. Borc and Alacak have to follow it when the payment is saved, as the
        // expected 50 and 200 show.
        if (d.girilen > 0)
            p.field(QStringLiteral("Tutar")).setValue(d.girilen);
        ASSERT_TRUE(kaydet(o));
        // Kaydet does not hand back an id, so the newest row is taken as the payment just stored.
        const int id = db().scalar(QStringLiteral("Select Max(CariHareketID) From ") + kOdmHareket).toInt();
        EXPECT_EQ(deger(id, "OdemeYapilanHareketID").toInt(), f);
        EXPECT_EQ(deger(id, "CariID").toInt(), cari);
        EXPECT_EQ(deger(id, "OdemeKodu").toInt(), d.odemeKodu);
        EXPECT_EQ(deger(id, "IslemKodu").toInt(), d.yeniIslemKodu);
        EXPECT_EQ(deger(id, "IslemTuru").toString(), QString::fromUtf8(d.islemTuru));
        EXPECT_DOUBLE_EQ(deger(id, "Borc").toDouble(), d.borc);
        EXPECT_DOUBLE_EQ(deger(id, "Alacak").toDouble(), d.alacak);
        EXPECT_EQ(deger(id, "HareketTurKodu").toInt(), 0);
        EXPECT_EQ(deger(id, "Silindi").toInt(), 0);
        EXPECT_EQ(deger(id, "OdemeSekli").toString(), QStringLiteral("PEŞİN KASA"));
        // No number was typed, so the save has to take one by itself.
        EXPECT_FALSE(deger(id, "EvrakNo").toString().isEmpty());
        EXPECT_EQ(deger(id, "OdemeTarihi").toDate(), QDate(2026, 5, 4));
        EXPECT_DOUBLE_EQ(FnFaturaOdenenTutar(f), d.odenenSonra);
        // The object's own sum must agree with the one read by FnFaturaOdenenTutar, which means it
        // was refreshed after the save.
        EXPECT_DOUBLE_EQ(o.Odenen(), d.odenenSonra);
        EXPECT_DOUBLE_EQ(kasaBakiye(d.bankaVarsayilan ? banka : kasa, d.odemeKodu), d.kasaSonra);
        // The dataset that held the new payment serves as the list of earlier cash payments again
        // once it is saved.
        EXPECT_EQ(o.AdoKasaHarEKLE.recordCount(), d.listede);
        // The question comes only when more than the 177 was paid, so of these cases only the last
        // one gives a text.
        EXPECT_EQ(o.FazlaOdemeSorusu().isEmpty(), d.odenenSonra <= 177);
    }
}

TEST_P(FaturaOdemeTest, FullyPaidWithoutPreparedPaymentAndOverpaymentQuestion)
{
    const int kasa = yer(1, "MERKEZ KASA");
    const int cari = cariKart();
    const int f = fatura(cari, 0, 177);
    odeyen(f, cari, 0, 177, 1, kasa);
    TFaturaOdeme o;
    ASSERT_TRUE(ac(o, f));
    EXPECT_FALSE(o.AcikTutarVar());
    // Paid exactly in full is not overpaid; the limit itself raises no question.
    EXPECT_EQ(o.FazlaOdemeSorusu(), QString());
    // Written past the open object, which learns of it only through the reload on the next line.
    // The sum is then 177 + 23 = 200.
    odeyen(f, cari, 0, 23, 1, kasa);
    EXPECT_TRUE(o.OncekiOdemeListele());
    // The whole text is compared, including its double space, the carriage returns and the amounts
    // without decimals.
    EXPECT_EQ(o.FazlaOdemeSorusu(),
              QStringLiteral("İşlem  İçin Fazladan Ödeme Yapılmış\rPencereyi Kapatmak için [EVET]i Düzeltme işlemi "
                             "için [HAYIR]ı tıklayın\rToplam Ödeme...:200\rİşlem Bedeli..:177"));
    // Deleting a payment lowers the paid sum and the box's balance.
    ASSERT_TRUE(o.AdoKasaHarEKLE.locate(QStringLiteral("Tutar"), 23.0));
    // Deletes the row the dataset stands on, which is why the 23 is located first. What remains is
    // 200 - 23 = 177.
    EXPECT_TRUE(o.OdemeSil().deger);
    EXPECT_DOUBLE_EQ(o.Odenen(), 177);
    EXPECT_DOUBLE_EQ(kasaBakiye(kasa, 1), 177);
}

TEST_P(FaturaOdemeTest, MissingOrDeletedDocumentDoesNotOpen)
{
    const int cari = cariKart();
    const int f = fatura(cari, 0, 177);
    // Needs no condition, as the invoice is the only movement row at this point.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE ") + kOdmHareket + QStringLiteral(" SET Silindi=1")));
    TFaturaOdeme o;
    EXPECT_FALSE(ac(o, f));
    EXPECT_FALSE(ac(o, f + 100));
    EXPECT_FALSE(ac(o, 0));
}

// Refuses a payment that has no place and then saves the same one after a correction, to show that
// the refusal loses nothing.
TEST_P(FaturaOdemeTest, PaymentWithoutABoxOrBankIsRefused)
{
    // Cash boxes exist, banks do not: choosing the bank way leaves no place.
    yer(1, "MERKEZ KASA");
    const int cari = cariKart();
    const int f = fatura(cari, 0, 177);
    const int once = db().scalar(QStringLiteral("Select Count(*) From ") + kOdmHareket).toInt();
    TFaturaOdeme o;
    ASSERT_TRUE(ac(o, f));
    ASSERT_TRUE(o.YeniOdeme(QDate::currentDate()));
    EXPECT_TRUE(o.OdemeSekliSec(FOBanka));
    // Changing the way of payment succeeds even without a bank. The place becomes 0 rather than
    // staying on the cash box, and the save has to catch that.
    EXPECT_EQ(o.AdoKasaHarEKLE.field(QStringLiteral("KasaBankaID")).asInteger(), 0);
    const TDegerSonuc<bool> red = o.Kaydet();
    EXPECT_FALSE(red.deger);
    // Told as a warning, unlike a database failure, because the user can put it right.
    EXPECT_EQ(red.tur, TSonuc::Uyari);
    EXPECT_EQ(red.baslik, QStringLiteral("ÖDEME EKLE"));
    EXPECT_TRUE(red.mesaj.contains(QStringLiteral("Kasa/Banka seçilmedi")));
    // The payment must still be open for editing, or the way back to cash below would have nothing
    // to save.
    EXPECT_TRUE(o.AdoKasaHarEKLE.isEditing());
    EXPECT_EQ(db().scalar(QStringLiteral("Select Count(*) From ") + kOdmHareket).toInt(), once);
    EXPECT_DOUBLE_EQ(FnFaturaOdenenTutar(f), 0);
    // Back to cash: stored.
    EXPECT_TRUE(o.OdemeSekliSec(FOKasa));
    EXPECT_TRUE(kaydet(o));
    // The prepared amount came through the refusal and both changes of the payment's way.
    EXPECT_DOUBLE_EQ(FnFaturaOdenenTutar(f), 177);
}

// Cheques and notes count as paid beside the cash: 27 + 100 + 50 = 177. Each step then cuts one
// link and follows the sum down.
TEST_P(FaturaOdemeTest, PapersCountAndAreUnlinkedOnlyAsTold)
{
    const int kasa = yer(1, "MERKEZ KASA");
    const int cari = cariKart();
    const int f = fatura(cari, 0, 177);
    odeyen(f, cari, 0, 27, 1, kasa);
    const int cek = odeyen(f, cari, 5, 100, 0);
    const int senet = odeyen(f, cari, 4, 50, 0);
    TFaturaOdeme o;
    ASSERT_TRUE(ac(o, f));
    EXPECT_DOUBLE_EQ(o.Odenen(), 177);
    // Papers and cash payments are held in separate lists, though both come from the same table
    // and count in one sum.
    EXPECT_EQ(o.adoCekSenetList.recordCount(), 2);
    EXPECT_EQ(o.AdoKasaHarEKLE.recordCount(), 1);

    // " KALDIR ": the cheque stays, no longer pays the invoice.
    ASSERT_TRUE(o.adoCekSenetList.locate(QStringLiteral("CariHareketID"), cek));
    EXPECT_TRUE(o.CekSenetKaldir().deger);
    EXPECT_EQ(deger(cek, "Silindi").toInt(), 0);
    EXPECT_EQ(deger(cek, "OdemeYapilanHareketID").toInt(), 0);
    // Only the cheque's 100 leaves the sum, 177 - 100 = 77, while the cheque itself stays live.
    EXPECT_DOUBLE_EQ(o.Odenen(), 77);
    EXPECT_EQ(o.adoCekSenetList.recordCount(), 1);

    // " SİL " whose delete window was closed without deleting: the link stays.
    EXPECT_FALSE(o.CekSenetSilindiyseKaldir(senet).deger);
    // The paper is looked up by its id and its link is cut only when the row is flagged deleted,
    // so closing the window without deleting changes nothing.
    EXPECT_EQ(deger(senet, "OdemeYapilanHareketID").toInt(), f);
    EXPECT_EQ(o.adoCekSenetList.recordCount(), 1);
    // Deleted in its window: the link is cut.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE ") + kOdmHareket + QStringLiteral(" SET Silindi=1 WHERE CariHareketID=?"),
                          {senet}));
    EXPECT_TRUE(o.CekSenetSilindiyseKaldir(senet).deger);
    EXPECT_EQ(deger(senet, "OdemeYapilanHareketID").toInt(), 0);
    // After the note's 50 only the cash payment is left, 77 - 50 = 27.
    EXPECT_DOUBLE_EQ(o.Odenen(), 27);
    EXPECT_EQ(o.adoCekSenetList.recordCount(), 0);
}

TEST_P(FaturaOdemeTest, EditKeepsThePaymentsKindAndPlace)
{
    // A first box that the payment does not use; falling back to it while editing would move the
    // money unnoticed.
    yer(1, "MERKEZ KASA");
    const int kasa2 = yer(1, "ŞUBE KASA");
    const int cari = cariKart();
    const int f = fatura(cari, 0, 177);
    const int odeme = odeyen(f, cari, 0, 77, 1, kasa2);
    TFaturaOdeme o;
    ASSERT_TRUE(ac(o, f));
    EXPECT_DOUBLE_EQ(o.AdoKasaHarEKLE.field(QStringLiteral("Tutar")).asFloat(), 77);
    ASSERT_TRUE(o.OdemeDuzelt().deger);
    // The list of boxes must stand on the payment's own box when editing begins, since the choice
    // shown there is what could be saved.
    EXPECT_EQ(o.adoKasaList.field(QStringLiteral("KasaBankaID")).asInteger(), kasa2);
    o.AdoKasaHarEKLE.field(QStringLiteral("Tutar")).setValue(70.0);
    ASSERT_TRUE(kaydet(o));
    // Lowering Tutar from 77 to 70 must carry over to Alacak, or the box balance would keep the
    // old amount.
    EXPECT_DOUBLE_EQ(deger(odeme, "Alacak").toDouble(), 70);
    EXPECT_EQ(deger(odeme, "KasaBankaID").toInt(), kasa2);
    EXPECT_EQ(deger(odeme, "OdemeKodu").toInt(), 1);
    EXPECT_DOUBLE_EQ(kasaBakiye(kasa2, 1), 70);
}

// A payment number that cannot be taken is told and stores nothing: neither
// the "Oto.Kod Ver" button nor the post of an empty number writes a payment
// without one.
TEST_P(FaturaOdemeTest, APaymentNumberThatCannotBeTakenIsToldAndStoresNothing)
{
    const int kasa = yer(1, "MERKEZ KASA");
    const int cari = cariKart();
    const int f = fatura(cari, 0, 177);
    // Makes the database refuse the row of the payment number counter, so that no number can be
    // taken. The value is given with its own SQL quotes.
    refuseInserts(QStringLiteral("Kx_1_1_Kodlar"), QStringLiteral("KodAdi"), QStringLiteral("'CariHareketEvrakNo'"));
    const int once = db().scalar(QStringLiteral("Select Count(*) From ") + kOdmHareket).toInt();
    TFaturaOdeme o;
    ASSERT_TRUE(ac(o, f));
    // Preparing a payment still works, since the number is not taken until the button or the save
    // asks for it.
    ASSERT_TRUE(o.YeniOdeme(QDate::currentDate()));
    EXPECT_EQ(o.AdoKasaHarEKLE.field(QStringLiteral("KasaBankaID")).asInteger(), kasa);
    // Both ways run on the same payment. The second can be tried only because the first failure
    // leaves it in editing with an empty number.
    for (int adim = 0; adim < 2; ++adim) {
        SCOPED_TRACE(adim == 0 ? "Oto.Kod Ver" : "post");
        // Both results are brought to the common type, so one set of checks serves the button and
        // the save.
        const TSonuc s = adim == 0 ? TSonuc(o.EvrakNoVer()) : TSonuc(o.Kaydet());
        EXPECT_FALSE(s);
        // A data error here, not the warning given when no box is chosen, and the database's own
        // text must reach the user in the message.
        EXPECT_EQ(s.tur, TSonuc::VeriHatasi);
        EXPECT_TRUE(s.mesaj.contains(QStringLiteral("satir reddedildi"))) << s.mesaj.toStdString();
        EXPECT_TRUE(o.AdoKasaHarEKLE.field(QStringLiteral("EvrakNo")).asString().isEmpty());
        EXPECT_TRUE(o.AdoKasaHarEKLE.isEditing());
        EXPECT_EQ(db().scalar(QStringLiteral("Select Count(*) From ") + kOdmHareket).toInt(), once);
    }
}

VN_DB_TEST_SUITE(FaturaOdemeTest);

}  // namespace
