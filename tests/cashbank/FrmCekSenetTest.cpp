// The cheque and note entry windows on both engines: the rights, the save
// refusals and the number question, an endorsement copy opened, the
// endorsement made and undone through the window, the delete panel, and
// pictures of both windows in each payment way.
#include "KasaBankaFixture.h"

#include "cashbank/FrmCekSenetEkleDuzelt.h"
#include "cashbank/FrmCekSenetSecFatura.h"
#include "core/FaturaOdenen.h"
#include "platform/ui/DataGrid.h"
#include "cashbank/KasaBankaKurulum.h"
#include "core/MenuKomutlari.h"
#include "core/Numaralama.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/ModalRunner.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

using vn::ui::ModalRunner;

namespace {

// The order counts: ac() takes index 0 for cheques and index 1 for notes. TearDown walks the whole
// array, so a window scripted by these tests belongs in it.
const char* const kEvrakPencereleri[] = {"TFrmCekEkleDuzelt", "TFrmSenetEkleDuzelt", "TfrmCekSenetSecFatura"};

// Sets up two accounts and the places a payment can go to, but no papers; each test makes its own,
// directly in the table or through the window. The helpers open an entry window and let a script
// act as the user.
class FrmCekSenetTest : public KasaBankaTest {
protected:
    void SetUp() override
    {
        KasaBankaTest::SetUp();
        // The base class may have skipped or failed, and its return does not end this function.
        if (IsSkipped() || HasFatalFailure())
            return;
        KasaBankaKur();
        musteri = kart(QStringLiteral("ÇAĞLAR GIDA"));
        tedarikci = kart(QStringLiteral("ŞİMŞEK TOPTAN"));
        yer(QStringLiteral("AÇIK HESAP"), 0);
        kasa(QStringLiteral("MERKEZ KASA"));
        ziraat = banka(QStringLiteral("ZİRAAT ÖDEME"));
    }
    void TearDown() override
    {
        // The picker hook is global and refers to this fixture, so it is cleared before the
        // fixture goes.
        Servis::FrmCariKartSecGoster = nullptr;
        for (const char* ad : kEvrakPencereleri)
            ModalRunner::removeScript(QLatin1String(ad));
        secim.reset();
        KasaBankaTest::TearDown();
    }

    // Builds a picker that returns the given card. A CariID of 0 plays a picker closed without a
    // choice.
    std::function<TCariKartSecimi()> secici(int CariID)
    {
        return [this, CariID] {
            // The selection carries a bare pointer to this dataset, so the fixture owns it and
            // keeps it alive until the next pick or TearDown.
            secim = std::make_unique<vn::db::Dataset>(&db());
            secim->setSql(QStringLiteral("SELECT CariID, Unvan FROM Kx_1_1_ChKart WHERE CariID=:id"));
            secim->setParam(QStringLiteral("id"), CariID);
            secim->open();
            return TCariKartSecimi{CariID != 0, secim.get(), {}};
        };
    }

    // Opens the entry of the kind; the script plays the user. True when the window showed.
    bool ac(TEvrakTuru tur, int id, int cari, int mod, std::function<void(TFrmEvrakEkleDuzelt&)> oyna = {},
            bool onAyar = false, double tutar = 0)
    {
        // Only the script sets this, so it stays false when the entry is refused before its window
        // appears.
        bool gosterildi = false;
        ModalRunner::script(QLatin1String(kEvrakPencereleri[tur == ETCek ? 0 : 1]), [&](vn::ui::Form& f) {
            gosterildi = true;
            if (oyna)
                oyna(static_cast<TFrmEvrakEkleDuzelt&>(f));
            // The opening calls below are expected to answer false even after a save inside oyna.
            // The tests therefore look at the table to see what was stored.
            return static_cast<int>(vn::ui::mrCancel);
        });
        // With onAyar the Ex call is used, which also takes a direction and an amount. A test
        // passing 750 finds it in the amount box, with the paper set as received.
        if (tur == ETCek) {
            auto* f = FormGetir(FrmCekEkleDuzelt);
            EXPECT_FALSE(onAyar ? f->fnkCekIslemFormEx(id, cari, 1, 0, tutar, TCekEkleDuzelForm(mod))
                                : f->FnkCekIslemForm(id, cari, TCekEkleDuzelForm(mod)));
        } else {
            auto* f = FormGetir(FrmSenetEkleDuzelt);
            EXPECT_FALSE(onAyar ? f->fnkSenetIslemEx(id, cari, 1, 0, tutar, TSenetEkleDuzelForm(mod))
                                : f->FnkSenetIslem(id, cari, TSenetEkleDuzelForm(mod)));
        }
        return gosterildi;
    }
    // A click is used and not a bare check, so the window reacts as it does for a user. The button
    // ids are the payment codes.
    static void odeme(TFrmEvrakEkleDuzelt& f, int kod) { f.OdemeKodlari->button(kod)->click(); }
    static void yon(TFrmEvrakEkleDuzelt& f, int kod) { f.IslemKodlari->button(kod)->click(); }

    // Counts every row, including those marked Silindi. The number therefore falls only when a row
    // is really removed.
    int evrakSayisi() { return deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket")).toInt(); }

    int musteri = 0, tedarikci = 0, ziraat = 0;
    std::unique_ptr<vn::db::Dataset> secim;
};

// Closes one right at a time and tries both kinds in four modes, to show that each right refuses
// its own window and leaves the other alone.
TEST_P(FrmCekSenetTest, ReadOnlyRightRefusesItsOwnWindowInEveryMode)
{
    auto& dlg = vn::test::dialogs();
    // The paper is written directly to the table so that the edit and delete modes have an
    // existing id to open.
    const int cek = hareket(0, 0, 0, 100, QDate(2024, 5, 6),
                            {{QStringLiteral("HareketTurKodu"), 5}, {QStringLiteral("CariID"), musteri},
                             {QStringLiteral("IslemKodu"), 1}, {QStringLiteral("Tutar"), 100}});
    const int senet = hareket(0, 0, 0, 100, QDate(2024, 5, 6),
                              {{QStringLiteral("HareketTurKodu"), 4}, {QStringLiteral("CariID"), musteri},
                               {QStringLiteral("IslemKodu"), 1}, {QStringLiteral("Tutar"), 100}});
    struct Durum {
        const char* kapali;  // the right set read-only
        TEvrakTuru tur;
        bool acilir;
    };
    const Durum durumlar[] = {
        {"ScrYetkiCekler", ETCek, false},
        {"ScrYetkiCekler", ETSenet, true},
        {"ScrYetkiSenetler", ETSenet, false},
        {"ScrYetkiSenetler", ETCek, true},
    };
    for (const Durum& d : durumlar) {
        yetki(QLatin1String(d.kapali), QStringLiteral("SALTOKUNUR"));
        for (const int mod : {CEDSaltOkunur, CEDDuzeltme, CEDYeniEkle, CEDSilKayit}) {
            SCOPED_TRACE(std::string(d.kapali) + " " + std::to_string(d.tur) + " " + std::to_string(mod));
            // A new entry must come without an id and the other modes with one. A wrong pairing
            // would keep the window away for a reason other than the right.
            const int id = mod == CEDYeniEkle ? 0 : d.tur == ETCek ? cek : senet;
            // Remembered so that a refusal left over from an earlier round is not taken for one of
            // this round.
            const qsizetype once = dlg.calls().size();
            const bool gosterildi = ac(d.tur, id, musteri, mod);
            const bool reddedildi = dlg.calls().size() > once &&
                                    dlg.last().text == QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!");
            EXPECT_EQ(reddedildi, !d.acilir);
            // Even with the right open, the read-only mode shows no window; edit, new and delete
            // do.
            EXPECT_EQ(gosterildi, d.acilir && mod != CEDSaltOkunur);
        }
        // The next row may need this right open, so it is given back here.
        yetki(QLatin1String(d.kapali), QStringLiteral("ACIK"));
    }
}

// Takes one note through its whole life in the window: endorsed on entry, reached again through
// its copy, moved to the bank, which removes the copy, and at last deleted.
TEST_P(FrmCekSenetTest, ModesShowOnlyWhatTheyMeanAndACopyLeadsToItsPaper)
{
    auto& dlg = vn::test::dialogs();
    // New with an id, edit without one: nothing shown.
    EXPECT_FALSE(ac(ETCek, 5, musteri, CEDYeniEkle));
    // The mode and the id contradict each other here, as in the call above, and no window appears.
    EXPECT_FALSE(ac(ETCek, 0, musteri, CEDDuzeltme));

    // An endorsed paper and its copy, made through the window.
    const int once = evrakSayisi();
    // Set before the window opens, because the endorsement button inside the script calls this
    // hook.
    Servis::FrmCariKartSecGoster = secici(tedarikci);
    // An ASSERT, since everything that follows works on the note and the copy made here.
    ASSERT_TRUE(ac(ETSenet, 0, musteri, SEDYeniEkle, [&](TFrmEvrakEkleDuzelt& f) {
        EXPECT_EQ(f.Satir().IslemKodu, EYAlinan);  // the preset
        EXPECT_DOUBLE_EQ(f.EdtTutar->valueOr(), 750);
        f.EdtEvrakNo->setText(QStringLiteral("S-7"));
        odeme(f, EOCiro);
        EXPECT_TRUE(f.PnlCiro->isVisibleTo(&f));
        f.BTNCiroCariSec->click();
        EXPECT_EQ(f.EdtCiroUnvan->text(), QStringLiteral("ŞİMŞEK TOPTAN"));
        f.BTNKaydet->click();
    }, true, 750));
    EXPECT_TRUE(dlg.shown(QStringLiteral("Ciro Edilecek Cariyi Seçin")));  // the balloon
    // One save stores two rows: the note on the customer's account and its copy on the account it
    // was endorsed to.
    ASSERT_EQ(evrakSayisi(), once + 2);
    const int evrak = deger(QStringLiteral("SELECT CariHareketID FROM Kx_1_1_CariHareket WHERE EvrakNo='S-7'")).toInt();
    // The copy is found through its link to the parent note, not through a number of its own.
    const int kopya = deger(QStringLiteral("SELECT CariHareketID FROM Kx_1_1_CariHareket WHERE CiroAnaHareketID=?"), {evrak})
                          .toInt();
    ASSERT_GT(kopya, 0);

    // The copy opened: No shows nothing, Yes the paper on its own account.
    dlg.answerNo(QStringLiteral("CİRO EDİLMİŞ EVRAK DÜZELTİLEMEZ"));
    // Each queued answer serves one opening. After a No, nothing is shown for the copy.
    EXPECT_FALSE(ac(ETSenet, kopya, tedarikci, SEDDuzeltme));
    dlg.answerYes(QStringLiteral("CİRO EDİLMİŞ EVRAK DÜZELTİLEMEZ"));
    // Called with the copy's id and the supplier's account, yet the window holds the original note
    // on the customer's account. The delete mode asked for is kept, so the delete panel is
    // visible.
    EXPECT_TRUE(ac(ETSenet, kopya, tedarikci, SEDSilKayit, [&](TFrmEvrakEkleDuzelt& f) {
        EXPECT_EQ(f.Satir().CariHareketID, evrak);
        EXPECT_EQ(f.Satir().CariID, musteri);
        EXPECT_EQ(f.LblUnvan->text(), QStringLiteral("ÇAĞLAR GIDA"));
        EXPECT_TRUE(f.PnlSil->isVisibleTo(&f));
        f.BTNSil->click();  // endorsed: refused
    }));
    EXPECT_EQ(dlg.last().text,
              QStringLiteral("CİRO Edilmiş Evrağı silemezsiniz. Önce Ödeme Şeklini CİRO seçeneğini düzeltin."));
    // The refused delete has touched neither the note nor its copy.
    EXPECT_EQ(evrakSayisi(), once + 2);

    // To the bank: the copy goes, with its message after the store; then the delete.
    EXPECT_TRUE(ac(ETSenet, evrak, musteri, SEDDuzeltme, [&](TFrmEvrakEkleDuzelt& f) {
        odeme(f, EOBanka);
        // The bank from SetUp is already chosen, so the script selects no place and ziraat is
        // still what gets stored.
        EXPECT_EQ(f.LCBKasaBanka->currentText(), QStringLiteral("ZİRAAT ÖDEME"));
        f.BTNKaydet->click();  // an endorsed paper has no payment date yet
        EXPECT_EQ(dlg.last().text, QStringLiteral("Ödeme Tarihi Seçilmemiş. Lüften Bir ödeme tarihi seçin."));
        f.EdtOdemeTarihi->setDate(QDate(2024, 6, 3));
        f.BTNKaydet->click();
    }));
    // This is the last dialog, so the message about the removed link comes after the save has gone
    // through.
    EXPECT_EQ(dlg.last().text, QStringLiteral("Ciro Edilmiş Evrağın bağlantısı Silindi."));
    // The copy's row is really gone, as this count would still include a row that was only marked
    // deleted.
    EXPECT_EQ(evrakSayisi(), once + 1);
    EXPECT_EQ(deger(QStringLiteral("SELECT KasaBankaID FROM Kx_1_1_CariHareket WHERE CariHareketID=?"), {evrak}).toInt(),
              ziraat);
    // The question comes up while the delete button's handler runs, so the answer has to be
    // waiting.
    dlg.answerYes(QStringLiteral("Hareket Kaydını Silmek İstiyor musunuz?"));
    EXPECT_TRUE(ac(ETSenet, evrak, musteri, SEDSilKayit, [&](TFrmEvrakEkleDuzelt& f) { f.BTNSil->click(); }));
    EXPECT_EQ(dlg.last().text, QStringLiteral("Kayıt başarıyla silindi"));
    // In contrast to the copy, the note itself stays in the table and is only marked, which is why
    // it can still be read here.
    EXPECT_TRUE(deger(QStringLiteral("SELECT Silindi FROM Kx_1_1_CariHareket WHERE CariHareketID=?"), {evrak}).toBool());
}

// First sends amounts that must be refused through one open window, then saves without a number
// and with one, watching the number counter each time.
TEST_P(FrmCekSenetTest, RefusedSaveStoresNothingAndNoToTheNumberLeavesTheCounter)
{
    auto& dlg = vn::test::dialogs();
    const int once = evrakSayisi();
    // A new cheque opened without presets draws its number from the series for given papers, as
    // the last part of this test shows.
    const QString seri = EvrakNoSerisi(EvrakTanimi(ETCek), EYVerilen);
    // With false the next number is only looked at and not used up, so it can be read again later
    // for comparison.
    const QString sonraki = TNumaralama::OtoKodVer(seri, false).deger;
    EXPECT_TRUE(ac(ETCek, 0, musteri, CEDYeniEkle, [&](TFrmEvrakEkleDuzelt& f) {
        odeme(f, EOBanka);
        f.EdtTutar->setValue(0);
        f.BTNKaydet->click();
        EXPECT_EQ(dlg.last().text, QStringLiteral("Senet Tutarı 0 (Sıfır)dan büyük olmalıdır."));
        // Zero and a negative amount meet the same refusal. The window stays open after each one,
        // so a single script can try them all.
        f.EdtTutar->setValue(-5);
        f.BTNKaydet->click();
        EXPECT_EQ(dlg.last().text, QStringLiteral("Senet Tutarı 0 (Sıfır)dan büyük olmalıdır."));
        // About ten times the limit of 10.000.000.000.000 named in the message.
        f.EdtTutar->setValue(99999999999999.0);
        f.BTNKaydet->click();
        EXPECT_EQ(dlg.last().text, QStringLiteral("Senet Tutarı çok büyük; en çok 10.000.000.000.000 olabilir."));
        // Text that is no amount: not the value the box kept.
        f.EdtTutar->setValue(75);
        // Everything is selected so that the typed text replaces the 75. The save must judge the
        // text now in the box and not fall back to that earlier value.
        f.EdtTutar->selectAll();
        vn::test::typeText(f.EdtTutar, QStringLiteral("1.2.3"));
        f.BTNKaydet->click();
        EXPECT_EQ(dlg.last().text, QStringLiteral("\"1.2.3\" geçerli bir sayı değil (örnek: 1.234,56)."));
    }));
    // None of the four refused saves has left a row behind.
    EXPECT_EQ(evrakSayisi(), once);

    dlg.answerNo(QStringLiteral("Senet Evrak Numarası yok. Şimdi Eklensin mi?"));
    EXPECT_TRUE(ac(ETCek, 0, musteri, CEDYeniEkle, [&](TFrmEvrakEkleDuzelt& f) {
        // The amount doubles as the key: the row is later found by Tutar, since it gets no number.
        f.EdtTutar->setValue(120);
        f.BTNKaydet->click();
    }));
    ASSERT_EQ(evrakSayisi(), once + 1);
    EXPECT_TRUE(deger(QStringLiteral("SELECT EvrakNo FROM Kx_1_1_CariHareket WHERE Tutar=120")).toString().isEmpty());
    // Answering No stores the paper with an empty number and leaves the next number as it was.
    EXPECT_EQ(TNumaralama::OtoKodVer(seri, false).deger, sonraki);

    dlg.answerYes(QStringLiteral("Senet Evrak Numarası yok. Şimdi Eklensin mi?"));
    EXPECT_TRUE(ac(ETCek, 0, musteri, CEDYeniEkle, [&](TFrmEvrakEkleDuzelt& f) {
        f.EdtTutar->setValue(130);
        f.BTNKaydet->click();
    }));
    // Answering Yes uses exactly the number seen before, and the counter then moves on.
    EXPECT_EQ(deger(QStringLiteral("SELECT EvrakNo FROM Kx_1_1_CariHareket WHERE Tutar=130")).toString(), sonraki);
    EXPECT_NE(TNumaralama::OtoKodVer(seri, false).deger, sonraki);
}

// A given paper falls back from endorsement to portfolio. Once it is turned into a received one,
// every payment way is open and gets its picture. Nothing is saved here.
TEST_P(FrmCekSenetTest, GivenPaperCannotBeEndorsedAndPicturesOfEachWay)
{
    auto& dlg = vn::test::dialogs();
    for (const TEvrakTuru tur : {ETCek, ETSenet}) {
        const TEvrakTanimi& t = EvrakTanimi(tur);
        EXPECT_TRUE(ac(tur, 0, musteri, CEDYeniEkle, [&](TFrmEvrakEkleDuzelt& f) {
            // The direction is set first, because the refusal depends on it: the endorsement is
            // tried on a given paper.
            yon(f, EYVerilen);
            odeme(f, EOCiro);
            EXPECT_EQ(dlg.last().text, QString::fromUtf8(t.sadeceAlinanCiro));
            EXPECT_EQ(f.OdemeKodlari->checkedId(), EOPortfoy);
            yon(f, EYAlinan);
            EXPECT_EQ(f.EdtAciklama->text(), QString::fromUtf8(t.yonAciklama[0]));  // filled once, kept
            f.EdtTutar->setValue(1250.5);
            f.EdtKefilAdi->setText(QStringLiteral("Ömer Çağlayan"));
            // Endorsement is allowed in this round because the paper is received by now. The
            // payment code ends up in the picture's name, so the four do not overwrite each other.
            for (const int kod : {EOPortfoy, EOKasa, EOBanka, EOCiro}) {
                odeme(f, kod);
                f.resize(720, 680);
                const QString ad = QStringLiteral("%1-%2.png")
                                       .arg(tur == ETCek ? QStringLiteral("cek-giris") : QStringLiteral("senet-giris"))
                                       .arg(kod);
                EXPECT_TRUE(f.grab().save(vn::test::screenshotPath(ad)));
            }
        }));
    }
    // The entry windows above are opened through their functions, so the menu commands are checked
    // separately.
    EXPECT_TRUE(MenuKomutlari::Kayitli(QStringLiteral("mCekEkle")));
    EXPECT_TRUE(MenuKomutlari::Kayitli(QStringLiteral("mSenetEkle")));
}

// Starts from an invoice of 900 with 250 paid, adds a cheque for the open 650 from within the
// picker and applies it. An older note stays in the list unused.
TEST_P(FrmCekSenetTest, PickerRefusesEitherRightAndAppliesANewChequeForTheOpenAmount)
{
    auto& dlg = vn::test::dialogs();
    const int fatura = hareket(0, 0, 900, 0, QDate(2024, 5, 6),
                               {{QStringLiteral("HareketTurKodu"), 100}, {QStringLiteral("CariID"), musteri},
                                {QStringLiteral("IslemKodu"), 0}, {QStringLiteral("Tutar"), 900},
                                {QStringLiteral("EvrakNo"), QStringLiteral("FT-2024/17")}});
    // A payment is tied to its invoice by OdemeYapilanHareketID. It leaves 900 - 250 = 650 open.
    hareket(1, 0, 0, 250, QDate(2024, 5, 6),
            {{QStringLiteral("HareketTurKodu"), 0}, {QStringLiteral("CariID"), musteri},
             {QStringLiteral("OdemeYapilanHareketID"), fatura}, {QStringLiteral("Tutar"), 250}});
    // An unlinked note of the same account, so the picker has one candidate from the start. Its
    // instalment and due date feed the derived columns checked below.
    const int eski = hareket(0, 0, 0, 100, QDate(2024, 5, 6),
                             {{QStringLiteral("HareketTurKodu"), 4}, {QStringLiteral("CariID"), musteri},
                              {QStringLiteral("IslemKodu"), 1}, {QStringLiteral("Tutar"), 100},
                              {QStringLiteral("TaksitTakipID"), 2}, {QStringLiteral("VadeTarihi"), QDate(2024, 7, 1)}});
    // Opens the picker for the invoice and tells whether it showed. The call is expected to return
    // 0 even after a choice has been applied, so the result is read from the tables.
    const auto sec = [&](std::function<void(TfrmCekSenetSecFatura&)> oyna) {
        bool gosterildi = false;
        ModalRunner::script(QStringLiteral("TfrmCekSenetSecFatura"), [&](vn::ui::Form& f) {
            gosterildi = true;
            if (oyna)
                oyna(static_cast<TfrmCekSenetSecFatura&>(f));
            return static_cast<int>(vn::ui::mrCancel);
        });
        EXPECT_EQ(FormGetir(frmCekSenetSecFatura)->fnkCekSenetSecim(musteri, 0, fatura), 0);
        return gosterildi;
    };
    // The picker deals with both kinds of paper, so losing either right is enough to refuse it.
    for (const char* anahtar : {"ScrYetkiCekler", "ScrYetkiSenetler"}) {
        yetki(QLatin1String(anahtar), QStringLiteral("SALTOKUNUR"));
        EXPECT_FALSE(sec({})) << anahtar;
        EXPECT_EQ(dlg.last().text, QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
        yetki(QLatin1String(anahtar), QStringLiteral("ACIK"));
    }
    // Without an invoice id there is nothing to link to, and the call ends with a message.
    EXPECT_EQ(FormGetir(frmCekSenetSecFatura)->fnkCekSenetSecim(musteri, 0, 0), 0);
    EXPECT_EQ(dlg.last().text, QStringLiteral("İlişkilendirilecek Bir fatura bulunamadı!"));

    int yeni = 0;
    EXPECT_TRUE(sec([&](TfrmCekSenetSecFatura& f) {
        EXPECT_EQ(f.LblOdenenTutar->text(), QStringLiteral("250,00"));
        // Only the old note is listed; the 250 already tied to the invoice is not offered again.
        EXPECT_EQ(f.AdoCekSenetList->rowCount(), 1);
        EXPECT_EQ(f.AdoCekSenetList->field(QStringLiteral("HSBTaksitDurum")).asString(), QStringLiteral("TAKSİT-SENEDİ"));
        // The month name comes from the due date, 1 July.
        EXPECT_EQ(f.AdoCekSenetList->field(QStringLiteral("HSBTaksitAyTXT")).asString(), QStringLiteral("TEMMUZ"));
        // "ÇEK EKLE": a received cheque for the open amount, stored as it comes.
        dlg.answerNo(QStringLiteral("Senet Evrak Numarası yok"));
        // The entry window opens on top of the picker while the picker's own script is still
        // running, so its script is registered from inside that one.
        ModalRunner::script(QStringLiteral("TFrmCekEkleDuzelt"), [&](vn::ui::Form& g) {
            auto& e = static_cast<TFrmEvrakEkleDuzelt&>(g);
            EXPECT_EQ(e.Satir().IslemKodu, EYAlinan);
            // The proposed amount is what remains of the invoice, 900 - 250.
            EXPECT_DOUBLE_EQ(e.EdtTutar->valueOr(), 650);
            e.BTNKaydet->click();
            return static_cast<int>(vn::ui::mrOk);
        });
        f.BTNCekEkle->click();
        // The cheque was stored a moment ago, so the highest id is its own.
        yeni = deger(QStringLiteral("SELECT MAX(CariHareketID) FROM Kx_1_1_CariHareket")).toInt();
        EXPECT_EQ(f.AdoCekSenetList->rowCount(), 2);  // listed, not linked
        EXPECT_DOUBLE_EQ(FnFaturaOdenenTutar(fatura), 250);
        f.resize(1000, 420);
        EXPECT_TRUE(f.grab().save(vn::test::screenshotPath(QStringLiteral("cek-senet-sec-fatura.png"))));
        // Apply works on the current row. A failed ASSERT leaves only this lambda, not the test
        // around it.
        ASSERT_TRUE(f.AdoCekSenetList->locate(QStringLiteral("CariHareketID"), yeni));
        f.BTNSecimiUygula->click();
    }));
    // The cheque now counts as payment: 250 + 650 = 900, so the invoice is fully covered.
    EXPECT_DOUBLE_EQ(FnFaturaOdenenTutar(fatura), 900);
    // The note that was listed but not chosen stays without a link.
    EXPECT_EQ(deger(QStringLiteral("SELECT OdemeYapilanHareketID FROM Kx_1_1_CariHareket WHERE CariHareketID=?"), {eski})
                  .toInt(),
              0);
}

// Opens the entry windows and the picker through the Servis functions, and checks the account
// picture and the amount format on the way.
TEST_P(FrmCekSenetTest, SlotsOpenTheEntriesAndThePickerWithPictureAndAmountFormat)
{
    // The folder and the picture in it disappear with this variable, so it has to live until the
    // windows have been shown.
    QTemporaryDir dizin;
    const QString resim = dizin.filePath(QStringLiteral("cari.png"));
    QImage kare(32, 32, QImage::Format_RGB32);
    kare.fill(Qt::darkCyan);
    ASSERT_TRUE(kare.save(resim));
    // Only the customer gets a picture path. The supplier's window must hide the image.
    db().exec(QStringLiteral("UPDATE Kx_1_1_ChKart SET ResimYolu=? WHERE CariID=?"), {resim, musteri});
    // The settings object is shared by the whole program, so the old format is kept here and put
    // back after the loop.
    const QString eskiBicim = ProgramAyari().EdtSayiFormatTutar;
    ProgramAyari().EdtSayiFormatTutar = QStringLiteral("###,###,##0.00 TL");

    struct Durum {
        const char* pencere;
        int cari;
        bool resimVar;
    };
    const Durum durumlar[] = {{"TFrmCekEkleDuzelt", musteri, true}, {"TFrmSenetEkleDuzelt", tedarikci, false}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.pencere);
        bool gosterildi = false;
        ModalRunner::script(QLatin1String(d.pencere), [&](vn::ui::Form& g) {
            auto& f = static_cast<TFrmEvrakEkleDuzelt&>(g);
            gosterildi = true;
            EXPECT_EQ(f.ImgCariResim->isVisibleTo(&f), d.resimVar);
            f.EdtTutar->setValue(1250.5);
            // The window picks up the format set just before: 1250.5 becomes "1.250,50" with the
            // suffix TL.
            EXPECT_EQ(f.EdtTutar->text(), QStringLiteral("1.250,50 TL"));
            if (isLocal() && d.resimVar) {
                f.resize(720, 680);
                EXPECT_TRUE(f.grab().save(vn::test::screenshotPath(QStringLiteral("cek-giris-resim.png"))));
            }
            return static_cast<int>(vn::ui::mrCancel);
        });
        // The account selects the function: the customer's round opens a cheque and the supplier's
        // a note, matching the window names in the table.
        if (d.cari == musteri)
            EXPECT_FALSE(Servis::FnkCekIslemForm(0, d.cari, CEDYeniEkle));
        else
            EXPECT_FALSE(Servis::FnkSenetIslem(0, d.cari, SEDYeniEkle));
        EXPECT_TRUE(gosterildi);
    }
    ProgramAyari().EdtSayiFormatTutar = eskiBicim;

    const int fatura = hareket(0, 0, 300, 0, QDate(2024, 5, 6),
                               {{QStringLiteral("HareketTurKodu"), 100}, {QStringLiteral("CariID"), musteri},
                                {QStringLiteral("IslemKodu"), 0}, {QStringLiteral("Tutar"), 300}});
    // This local flag hides the fixture's secici() for the rest of the test.
    bool secici = false;
    ModalRunner::script(QStringLiteral("TfrmCekSenetSecFatura"), [&](vn::ui::Form&) {
        secici = true;
        return static_cast<int>(vn::ui::mrCancel);
    });
    // A cancelled picker answers 0, so the flag is needed to prove that it was shown at all.
    EXPECT_EQ(Servis::fnkCekSenetSecim(musteri, 0, fatura), 0);
    EXPECT_TRUE(secici);
}

VN_DB_TEST_SUITE(FrmCekSenetTest);

}  // namespace
