// The production windows through their handlers, on both engines: the
// recipe editor typed by its buttons with the stock picker played, its
// refusals and its read-only mode; the recipe list's delete; the order
// window's production with its questions answered yes and no, the
// warehouse question, Ctrl+F6; the order list's delete; the row list's
// filters; the planning; the menu commands. Then the nine prints to PDF
// (text checked with pdftotext), a screenshot of each of the seven windows
// and their eight grid layout files.
#include "UretimFixture.h"

#include "core/MenuKomutlari.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/ModalRunner.h"
#include "stock/FrmStokSecListe.h"
#include "stock/FrmUretEkleDuzelt.h"
#include "stock/FrmUretimHarListesi.h"
#include "stock/FrmUretimIslemleri.h"
#include "stock/FrmUretimPlanlama.h"
#include "stock/FrmUrunRecete.h"
#include "stock/FrmUrunReceteList.h"
#include "stock/FrmUrunReceteSec.h"
#include "stock/StokKurulum.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using uretim_test::kUP;
using vn::ui::ModalRunner;

// The commands that TearDown takes out of the menu again. A command tested here but missing from
// this list would stay registered for the next test.
const char* const kUretimKomutlari[] = {"mUretimReceteler", "mUretimIslemler", "mUretimGirisCikisListe",
                                        "mUretimPlanlama"};
// The windows for which this file registers scripts. A script stays in force until replaced or
// removed, so a newly scripted window has to be added here or its steps would play in a later
// test.
const char* const kUretimPencereleri[] = {"TFrmUrunRecete", "TFrmUrunReceteSec", "TFrmStokSecListe",
                                          "TFrmUretEkleDuzelt", "TFrmUretimIslemleri", "TFrmUretimHarListesi",
                                          "TFrmUretimPlanlama", "PreviewWindow"};

// Base for the production tests. Modal windows are driven by scripts registered before the call
// that opens them, and they may nest: a window's script can set the script for a picker and then
// press the button that opens it. Results are checked against the datasets, the dialogs shown, the
// database rows or the text of a PDF.
class FrmUretimTest : public uretim_test::UretimFixture<StokTest> {
protected:
    void SetUp() override
    {
        UretimFixture::SetUp();
        // A skip or fatal failure in the base SetUp just returns from that method, so it has to be
        // asked for here before going on with a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The expected texts use a decimal comma, such as 126,25. The default locale holds for the
        // whole process, so TearDown sets it back to C.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        ProgramAyari().CBKodBolumuBossaKodVer = true;
    }
    void TearDown() override
    {
        // Scripts and commands are removed before the base class tears down, so nothing registered
        // by this test can run later.
        for (const char* ad : kUretimPencereleri)
            ModalRunner::removeScript(QLatin1String(ad));
        for (const char* k : kUretimKomutlari)
            MenuKomutlari::Kaldir(QLatin1String(k));
        QLocale::setDefault(QLocale::c());
        UretimFixture::TearDown();
    }

    // The stock picker plays choosing the card (0: closed without a choice).
    void stokSecilecek(int stokID)
    {
        // The script stays registered, so later openings choose the same card until this is called
        // again with another one.
        ModalRunner::script(QStringLiteral("TFrmStokSecListe"), [stokID](vn::ui::Form& f) {
            auto& s = static_cast<TFrmStokSecListe&>(f);
            // Zero short-circuits the test, so no row is looked for; a card that is not on the
            // loaded page also ends as a cancel. The int casts give both returns one type, which
            // the lambda needs to deduce its result.
            if (stokID == 0 || !s.AdoStokSec->locate(QStringLiteral("StokID"), stokID))
                return int(vn::ui::mrCancel);
            s.BTNSecimiUygulaClick();
            return int(vn::ui::mrOk);
        });
    }
    // The recipe picker plays choosing the recipe.
    void receteSecilecek(int receteID)
    {
        ModalRunner::script(QStringLiteral("TFrmUrunReceteSec"), [receteID](vn::ui::Form& f) {
            auto& s = static_cast<TFrmUrunReceteSec&>(f);
            // Unlike the stock picker's script, a missing recipe fails the test here instead of
            // cancelling.
            EXPECT_TRUE(s.AdoReceteSec->locate(QStringLiteral("ReceteID"), receteID));
            s.BTNSecimiUygulaClick();
            return int(vn::ui::mrOk);
        });
    }
    // A modal window's script that plays without a result of its own.
    static void betik(const QString& ad, std::function<void(vn::ui::Form&)> oyna)
    {
        // The steps are copied into the script because it runs later. What they capture by
        // reference must live until the window has closed, so the tests declare those variables
        // outside and before.
        ModalRunner::script(ad, [oyna](vn::ui::Form& f) {
            oyna(f);
            return int(vn::ui::mrCancel);
        });
    }
    // Opens a window with showModal and plays the steps on it with its own type. The cast is
    // unchecked, so F has to be the class that ad names.
    template <class F, class P>
    int modal(const char* ad, P* pencere, std::function<void(F&)> oyna)
    {
        ModalRunner::script(QLatin1String(ad), [oyna](vn::ui::Form& f) {
            oyna(static_cast<F&>(f));
            return int(vn::ui::mrCancel);
        });
        return pencere->showModal();
    }
    QVariant alan(const QString& tablo, const char* kolon, const char* anahtar, int id)
    {
        // Table and column names go into the text, as they cannot be bound; the ID is bound. The
        // four-argument form of arg fills the places in one pass, so a name is not searched for
        // further places.
        return db().scalar(QStringLiteral("Select %1 From %2%3 Where %4=?")
                               .arg(QLatin1String(kolon), kUP, tablo, QLatin1String(anahtar)),
                           {id});
    }
    // The print of a window's template through the preview's PDF export;
    // the text of the PDF.
    QString pdf(const char* sablon, const std::function<void()>& yazdir)
    {
        // The template name just gives the file its name and marks failures, for example
        // Uretim-Listesi1.fr3 becomes Uretim-Listesi1.pdf. Which template prints is decided by
        // yazdir, so the two have to be kept in step by hand.
        const QString yol = tempPath(QString::fromLatin1(sablon).replace(QStringLiteral(".fr3"), QStringLiteral(".pdf")));
        // Registered before yazdir runs, because the preview opens modally inside that call and is
        // exported from there.
        ModalRunner::script(QStringLiteral("PreviewWindow"), [yol](vn::ui::Form& w) {
            EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(w).exportTo(QStringLiteral("pdf"), yol));
            return int(vn::ui::mrClose);
        });
        yazdir();
        const QString metin = vn::report::test::pdfText(yol);
        // Holds for each print made through this method, so the tests need to check just their own
        // texts.
        EXPECT_FALSE(metin.contains(QStringLiteral("#HATA!"))) << sablon;
        if (isLocal()) {
            const QString ad = QFileInfo(yol).fileName();
            // QFile::copy does not overwrite, so the copy from an earlier run has to go first.
            QFile::remove(vn::test::screenshotPath(ad));
            QFile::copy(yol, vn::test::screenshotPath(ad));
        }
        return metin;
    }
    // An order of the bread recipe, produced through the rule.
    int uretilmis(int recete, double miktar)
    {
        // Goes through the document class without a window: open as new, assign the recipe,
        // produce, close. The ID is read after closing, so it has to survive that.
        TUretimBelge b;
        EXPECT_EQ(b.Ac(AktifBaglam(), 0, UYFEkle).deger, TUretimBelge::TAcilis::Acik);
        // miktar is the quantity to produce, not the recipe's own 10. For 25 the factor is 2.5:
        // 12.5 flour at 10 and 0.25 salt at 5, a cost of 126.25.
        TReceteKaydi r;
        r.ReceteID = recete;
        r.ReceteAdi = QStringLiteral("EKMEK REÇETESİ");
        r.StokID = ekmek;
        r.StokAdi = QStringLiteral("EKMEK");
        r.StokBirim = QStringLiteral("ADET");
        r.Miktar = miktar;
        EXPECT_TRUE(b.ReceteAta(r).tamam());
        EXPECT_TRUE(b.UretimYap(QDateTime::currentDateTime()).tamam());
        EXPECT_TRUE(b.Kapat().tamam());
        return b.BaslikID();
    }
};

// ---------------------------------------------------------------- recipes

TEST_P(FrmUretimTest, ARecipeTypedByItsButtonsIsStoredWithItsCost)
{
    TFrmUrunRecete* f = FormGetir(FrmUrunRecete);
    int donen = -1;
    // These steps play during the call of FnkUrunReceteIslem further down. The form pointer is
    // taken before, so the script can use the typed members directly.
    betik(QStringLiteral("TFrmUrunRecete"), [&](vn::ui::Form&) {
        EXPECT_TRUE(f->PnlBaslik->isEnabled());
        EXPECT_EQ(f->AdoRecete->value(QStringLiteral("ReceteAdi")).toString(), QStringLiteral("YENİ REÇETE"));
        // No product yet: no line, no save.
        f->BTNStokEkleClick();
        EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Reçete için bir stok belirleyin."));
        f->BTNReceteKaydetClick();
        EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Reçete oluşturulacak Stok Seçilmemiş."));
        stokSecilecek(ekmek);
        f->BTNStokSecClick();
        // Choosing the product already stores the header, since the recipe has an ID before save
        // is pressed.
        EXPECT_GT(f->ReceteID(), 0);
        EXPECT_EQ(f->AdoRecete->value(QStringLiteral("StokAdi")).toString(), QStringLiteral("EKMEK"));
        // Saved, but nothing consumed yet: the window stays.
        f->BTNReceteKaydetClick();
        EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Reçete için harcanan hiçbir stok belirlenmedi."));
        EXPECT_TRUE(f->isVisible());
        // 10 bread from 5 kg flour and 0.1 kg salt.
        f->AdoRecete->edit();
        f->AdoRecete->field(QStringLiteral("Miktar")).setValue(10);
        // The picker's script is replaced before each add, as the button opens the picker and
        // takes what it chooses.
        stokSecilecek(un);
        f->BTNStokEkleClick();
        f->AdoReceteHareket->edit();
        f->AdoReceteHareket->field(QStringLiteral("Miktar")).setValue(5);
        f->BTNHareketKaydetClick();
        EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Reçete kaydedildi."));
        stokSecilecek(tuz);
        f->BTNStokEkleClick();
        f->AdoReceteHareket->edit();
        // No save follows this value directly, yet 0.1 is expected in the database at the end.
        // Adding the next line or the F5 save therefore has to post the open edit.
        f->AdoReceteHareket->field(QStringLiteral("Miktar")).setValue(0.1);
        // A third line, taken back with F8.
        stokSecilecek(ekmek);
        f->BTNStokEkleClick();
        EXPECT_EQ(f->AdoReceteHareket->recordCount(), 3);
        // The answer has to be in place before the key, because the question is asked while the
        // key is handled.
        vn::test::dialogs().answerYes(QStringLiteral("Kaydı silmek istiyormusunuz?"));
        vn::test::clickKey(f->cxUretRecete->view(), Qt::Key_F8);
        EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Kayıt silindi"));
        EXPECT_EQ(f->AdoReceteHareket->recordCount(), 2);
        vn::test::clickKey(f->EdtReceteAdi, Qt::Key_F5);
    });
    // An ID of 0 asks for a new recipe. The result is the stored recipe's ID, or 0 when it is
    // given up.
    donen = f->FnkUrunReceteIslem(0, UODYeniEkle);
    ASSERT_GT(donen, 0);
    EXPECT_FALSE(f->isVisible());
    // Unit cost (5 × 10 + 0.1 × 5) / 10, the lines' net total.
    EXPECT_NEAR(alan(QStringLiteral("UrunRecete"), "BFiyat", "ReceteID", donen).toDouble(), 5.05, 1e-9);
    // Unit cost times the recipe's quantity: 5.05 × 10 = 50.5.
    EXPECT_NEAR(alan(QStringLiteral("UrunRecete"), "NetTutar", "ReceteID", donen).toDouble(), 50.5, 1e-9);
    // No step typed a code, so it must have been given during the work on the recipe.
    EXPECT_FALSE(alan(QStringLiteral("UrunRecete"), "ReceteKoduTXT", "ReceteID", donen).toString().isEmpty());
    // Lines are rows of the same table that point to their header through AnaReceteID. The query
    // does not filter on Silindi, so the line taken back with F8 must really be gone. The call
    // needs this-> because the new variable hides the method of the same name.
    const auto satirlar = this->satirlar(
        QStringLiteral("Select StokID, Miktar, BFiyat, NetTutar From %1UrunRecete Where AnaReceteID=? Order By ReceteID").arg(kUP),
        {donen});
    ASSERT_EQ(satirlar.size(), 2);
    EXPECT_EQ(satirlar[0].value(QStringLiteral("StokID")).toInt(), un);
    EXPECT_NEAR(satirlar[0].value(QStringLiteral("BFiyat")).toDouble(), 10, 1e-9);  // the card's purchase price
    EXPECT_NEAR(satirlar[1].value(QStringLiteral("Miktar")).toDouble(), 0.1, 1e-9);

    // A new recipe closed unsaved returns 0 and leaves nothing.
    const int once = satirSayisi(QStringLiteral("UrunRecete"));
    betik(QStringLiteral("TFrmUrunRecete"), [&](vn::ui::Form&) { f->BTNKapatClick(); });
    EXPECT_EQ(f->FnkUrunReceteIslem(0, UODYeniEkle), 0);
    EXPECT_EQ(satirSayisi(QStringLiteral("UrunRecete")), once);
}

TEST_P(FrmUretimTest, AReadOnlyUserGetsTheRecipeReadOnlyAndNoNewOne)
{
    const int recete = ekmekRecetesi();
    yetkiSaltOkunur("ScrYetkiUretimRecete");
    TFrmUrunRecete* f = FormGetir(FrmUrunRecete);
    // No script is set for the recipe window at this point: the refusal has to come before the
    // window opens.
    EXPECT_EQ(f->FnkUrunReceteIslem(0, UODYeniEkle), 0);
    EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Yeni reçete ekleme yetkiniz bulunmuyor."));
    // Expectations inside a script that is not played would pass unnoticed, so the flag proves
    // that the window was opened.
    bool acildi = false;
    betik(QStringLiteral("TFrmUrunRecete"), [&](vn::ui::Form&) {
        acildi = true;
        EXPECT_FALSE(f->PnlBaslik->isEnabled());
        EXPECT_FALSE(f->PnlSatirArac->isEnabled());
        EXPECT_FALSE(f->BTNReceteKaydet->isEnabled());
        EXPECT_EQ(f->cxUretRecete->mode(), vn::ui::GridEditMode::ReadOnly);
        EXPECT_EQ(f->AdoReceteHareket->recordCount(), 2);
        vn::test::clickKey(f->EdtReceteAdi, Qt::Key_F5);  // nothing to save
        f->BTNKapatClick();
    });
    // Opening an existing recipe gives its ID back even when nothing could be changed, while an
    // unknown ID gives 0.
    EXPECT_EQ(f->FnkUrunReceteIslem(recete, UODDuzeltme), recete);
    EXPECT_TRUE(acildi);
    EXPECT_EQ(f->FnkUrunReceteIslem(recete + 1000, UODDuzeltme), 0);

    // The list: the delete answers with the right's refusal and flags nothing.
    TFrmUrunReceteList* l = FormGetir(FrmUrunReceteList);
    l->showModeless();
    EXPECT_FALSE(l->BTNYeniRecete->isEnabled());
    EXPECT_FALSE(l->BTNReceteSil->isEnabled());
    // Calling the handler directly gets past the disabled button, so this checks that the handler
    // tests the right itself.
    l->BTNReceteSilClick();
    EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Reçete silme yetkiniz bulunmuyor."));
    EXPECT_FALSE(alan(QStringLiteral("UrunRecete"), "Silindi", "ReceteID", recete).toBool());
    l->BTNKapatClick();
}

TEST_P(FrmUretimTest, TheRecipeListShowsTheLinesOfTheCurrentRecipeAndDeletesByFlagging)
{
    const int ekmekR = ekmekRecetesi();
    // AĞAÇ KEK sorts first and has one line against the bread's two, so the line count tells which
    // recipe the lower list follows.
    const int kek = recete(QStringLiteral("AĞAÇ KEK"), {ekmek, 1, 1, 0}, {{un, 0, 1, 10}});
    TFrmUrunReceteList* l = FormGetir(FrmUrunReceteList);
    l->showModeless();
    EXPECT_EQ(sutun(*l->AdoReceteListe, QStringLiteral("ReceteAdi")),
              (QStringList{QStringLiteral("AĞAÇ KEK"), QStringLiteral("EKMEK REÇETESİ")}));
    EXPECT_TRUE(l->BTNReceteSil->isEnabled());
    EXPECT_EQ(l->AdoReceteListeHareket->recordCount(), 1);
    // Moving the current row of the upper list is enough; the lower list has to reload without a
    // button.
    l->AdoReceteListe->locate(QStringLiteral("ReceteID"), ekmekR);
    EXPECT_EQ(sutun(*l->AdoReceteListeHareket, QStringLiteral("HSB_StokAdi")),
              (QStringList{QStringLiteral("UN"), QStringLiteral("TUZ")}));
    EXPECT_EQ(l->AdoReceteListeHareket->field(QStringLiteral("HSBIslemTuru")).asString(), QStringLiteral("ÜRETİM ÇIKIŞI"));
    // The first line is the flour: 5 × 10 = 50.
    EXPECT_NEAR(l->AdoReceteListeHareket->field(QStringLiteral("HSBNetTutar")).asFloat(), 50, 1e-9);

    // No keeps it; Yes flags it and tells it in a balloon.
    vn::test::dialogs().answerNo(QStringLiteral("Üretim Reçetesini Silmek İstiyor musunuz?"));
    l->BTNReceteSilClick();
    EXPECT_FALSE(alan(QStringLiteral("UrunRecete"), "Silindi", "ReceteID", ekmekR).toBool());
    // Placed again, so that the second delete hits the bread recipe whichever row is current after
    // the refusal.
    l->AdoReceteListe->locate(QStringLiteral("ReceteID"), ekmekR);
    vn::test::dialogs().answerYes(QStringLiteral("Üretim Reçetesini Silmek İstiyor musunuz?"));
    l->BTNReceteSilClick();
    EXPECT_EQ(vn::test::dialogs().last().kind, vn::ui::DialogKind::Balloon);
    EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Kayıt Başarıyla Silindi."));
    EXPECT_EQ(vn::test::dialogs().last().title, QStringLiteral("Kayıt Sil"));
    // The row is still in the table with Silindi set, while the list no longer shows it.
    EXPECT_TRUE(alan(QStringLiteral("UrunRecete"), "Silindi", "ReceteID", ekmekR).toBool());
    EXPECT_EQ(sutun(*l->AdoReceteListe, QStringLiteral("ReceteID")), QStringList{QString::number(kek)});
    l->BTNKapatClick();
}

// ---------------------------------------------------------------- the order

TEST_P(FrmUretimTest, AnOrderIsProducedAskedAgainAndMovedToAnotherWarehouse)
{
    const int recete = ekmekRecetesi();
    TFrmUretEkleDuzelt* f = FormGetir(FrmUretEkleDuzelt);
    int id = 0;
    betik(QStringLiteral("TFrmUretEkleDuzelt"), [&](vn::ui::Form&) {
        // Shown and active, because the Ctrl+F6 steps depend on which field has the focus.
        vn::test::showActive(f);
        EXPECT_EQ(f->CmbDepo->currentText(), QStringLiteral("MERKEZ DEPO"));
        EXPECT_EQ(f->AdoUretim->value(QStringLiteral("Aciklama")).toString(), QStringLiteral("ÜRETİM AÇIKLAMASI GİRİN"));
        f->BTNUretimYapClick();
        EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Üretim yapmak için bir ürün reçetesi seçin."));
        f->BTNReceteAcClick();
        EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Önce üretim reçetesi seçin."));
        // Ctrl+F6 in the recipe field: the picker.
        receteSecilecek(recete);
        f->EdtReceteAdi->setFocus();
        vn::test::clickKey(f->EdtReceteAdi, Qt::Key_F6, Qt::ControlModifier);
        EXPECT_EQ(f->AdoUretim->value(QStringLiteral("ReceteIDUretim")).toInt(), recete);
        // The quantity is taken over from the recipe, which makes 10, and is raised to 25 further
        // down.
        EXPECT_DOUBLE_EQ(f->AdoUretim->value(QStringLiteral("Miktar")).toDouble(), 10);
        EXPECT_EQ(f->EdtUrunAdi->text(), QStringLiteral("EKMEK"));
        // Ctrl+F6 in the number field: a number, and the picker stays shut.
        ModalRunner::removeScript(QStringLiteral("TFrmUrunReceteSec"));
        f->EdtEvrakNo->setFocus();
        vn::test::clickKey(f->EdtEvrakNo, Qt::Key_F6, Qt::ControlModifier);
        const QString no = f->AdoUretim->value(QStringLiteral("EvrakNo")).toString();
        EXPECT_FALSE(no.isEmpty());
        f->AdoUretim->field(QStringLiteral("Miktar")).setValue(25);

        // No to the first question: nothing.
        vn::test::dialogs().answerNo(QStringLiteral("Üretim yapmak istiyor musunuz."));
        f->BTNUretimYapClick();
        EXPECT_EQ(satirSayisi(), 0);
        vn::test::dialogs().answerYes(QStringLiteral("Üretim yapmak istiyor musunuz."));
        f->BTNUretimYapClick();
        EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Kayıt yapıldı."));
        // Kept for the checks after closing, as the window's own call returns an empty value even
        // though an order was stored.
        id = f->Belge.BaslikID();
        // One row for the bread coming in and one each for the flour and salt going out.
        EXPECT_EQ(f->AdoUretHareket->recordCount(), 3);
        // 12.5 × 10 + 0.25 × 5 = 126.25, shown with a comma because of the locale set in SetUp.
        EXPECT_TRUE(f->LblToplam->text().contains(QStringLiteral("126,25"))) << f->LblToplam->text().toStdString();
        EXPECT_EQ(f->AdoUretim->value(QStringLiteral("EvrakNo")).toString(), no);

        // Again: asked whether to redo; No changes nothing.
        vn::test::dialogs().answerYes(QStringLiteral("Üretim yapmak istiyor musunuz."));
        vn::test::dialogs().answerNo(QStringLiteral("Bu üretim önceden gerçekleşmiş görünüyor."));
        const int sayi = satirSayisi();
        f->BTNUretimYapClick();
        EXPECT_EQ(satirSayisi(), sayi);
        // Both questions need a Yes: the first is asked for each production, the second because
        // this order already has rows.
        vn::test::dialogs().answerYes(QStringLiteral("Üretim yapmak istiyor musunuz."));
        vn::test::dialogs().answerYes(QStringLiteral("Bu üretim önceden gerçekleşmiş görünüyor."));
        f->BTNUretimYapClick();
        EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Kayıt başarıyla silindi")));
        EXPECT_EQ(canliSatir(id), 3);
        // Redoing keeps the three old rows in the table as deleted and adds three new ones, so the
        // count goes from 3 to 6 while 3 are live.
        EXPECT_EQ(satirSayisi(), sayi + 3);

        // Another warehouse: No keeps the first, Yes moves every row.
        const int ikinci = f->CmbDepo->findText(QStringLiteral("FIRIN DEPOSU"));
        vn::test::dialogs().answerNo(QStringLiteral("Üretim stoğu değiştirilmiş."));
        f->CmbDepo->setCurrentIndex(ikinci);
        // setCurrentIndex does not emit Qt's signal for a choice made by the user, so the handler
        // is called by hand.
        f->CmbDepoSecildi(ikinci);
        // The refusal also has to put the box back, otherwise it would show a warehouse the rows
        // are not in. That is why the index is set again before the Yes.
        EXPECT_EQ(f->CmbDepo->currentText(), QStringLiteral("MERKEZ DEPO"));
        EXPECT_NEAR(eldeki(ekmek, depo1), 25, 1e-9);
        vn::test::dialogs().answerYes(QStringLiteral("Üretim stoğu değiştirilmiş."));
        f->CmbDepo->setCurrentIndex(ikinci);
        f->CmbDepoSecildi(ikinci);
        EXPECT_NEAR(eldeki(ekmek, depo2), 25, 1e-9);
        EXPECT_EQ(f->AdoUretHareket->field(QStringLiteral("HSB_DepoAdi")).asString(), QStringLiteral("FIRIN DEPOSU"));
        f->BTNKapatClick();
    });
    EXPECT_TRUE(f->fnkUretimYapForm(0, UYFEkle).isEmpty());
    ASSERT_GT(id, 0);
    // No flour was ever received, so the stock goes below zero. It is -12.5 and not -25, which
    // shows that the redone production is counted once.
    EXPECT_NEAR(eldeki(un), -12.5, 1e-9);

    // Read only: the order shows, nothing can be changed.
    betik(QStringLiteral("TFrmUretEkleDuzelt"), [&](vn::ui::Form&) {
        EXPECT_FALSE(f->PnlBaslik->isEnabled());
        EXPECT_FALSE(f->BTNUretimYap->isEnabled());
        EXPECT_EQ(f->AdoUretHareket->recordCount(), 3);
        // The button is disabled, so the handler is called directly; the live row count after
        // closing shows that it changed nothing.
        f->BTNUretimYapClick();
        f->BTNKapatClick();
    });
    f->fnkUretimYapForm(id, UYFSaltOkunur);
    EXPECT_EQ(canliSatir(id), 3);
    // The next call may edit again.
    betik(QStringLiteral("TFrmUretEkleDuzelt"), [&](vn::ui::Form&) {
        EXPECT_TRUE(f->PnlBaslik->isEnabled());
        f->BTNKapatClick();
    });
    f->fnkUretimYapForm(id, UYFDuzelt);
    // A read-only user cannot start one.
    yetkiSaltOkunur("ScrYetkiUretimIslem");
    EXPECT_TRUE(f->fnkUretimYapForm(0, UYFEkle).isEmpty());
    EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Yeni üretim yapma yetkiniz bulunmuyor"));
}

// ---------------------------------------------------------------- lists

TEST_P(FrmUretimTest, TheOrderListOpensDeletesAndTheRowListFilters)
{
    const int recete = ekmekRecetesi();
    // Two orders from one recipe with different quantities, costing 126.25 and 50.50, so each
    // figure below belongs to one order.
    const int a = uretilmis(recete, 25);
    const int b = uretilmis(recete, 10);
    TFrmUretimIslemleri* l = FormGetir(FrmUretimIslemleri);
    modal<TFrmUretimIslemleri>("TFrmUretimIslemleri", l, [&](TFrmUretimIslemleri& w) {
        // The default period starts on the first of the month. The orders are made with the
        // current time, so they fall inside it.
        EXPECT_EQ(w.EdtBaslaTarih->date(), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
        EXPECT_EQ(w.AdoUretimList->recordCount(), 2);
        EXPECT_TRUE(w.BTNUretimSil->isEnabled());
        w.AdoUretimList->locate(QStringLiteral("CariHareketID"), a);
        EXPECT_NEAR(w.AdoUretimList->field(QStringLiteral("TTUretimMaliyetCikanT")).asFloat(), 126.25, 1e-9);
        // The number typed: its part, literally.
        w.EdtUretimNo->setText(w.AdoUretimList->field(QStringLiteral("EvrakNo")).asString());
        w.BTNListeleClick();
        EXPECT_EQ(w.AdoUretimList->recordCount(), 1);
        // Taken as a wildcard, the percent sign would list both orders; taken literally, it finds
        // none.
        w.EdtUretimNo->setText(QStringLiteral("%"));
        w.BTNListeleClick();
        EXPECT_EQ(w.AdoUretimList->recordCount(), 0);
        EXPECT_FALSE(w.BTNUretimSil->isEnabled());
        w.BTNUretimSilClick();
        EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Silinecek Kayda Rastlanmadı"));
        // The filter has to be cleared before the delete, or the order would not be in the list to
        // be located.
        w.EdtUretimNo->clear();
        w.BTNListeleClick();
        // The order deleted: its rows and header flagged, the stock back.
        w.AdoUretimList->locate(QStringLiteral("CariHareketID"), a);
        vn::test::dialogs().answerYes(QStringLiteral("Kaydı Silmek İstiyor musunuz?"));
        w.BTNUretimSilClick();
        EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Kayıt başarıyla silindi"));
        EXPECT_EQ(sutun(*w.AdoUretimList, QStringLiteral("CariHareketID")), QStringList{QString::number(b)});
        // Opened read only from the list.
        betik(QStringLiteral("TFrmUretEkleDuzelt"), [&](vn::ui::Form&) {
            EXPECT_TRUE(FrmUretEkleDuzelt->Belge.SaltOkunur());
            EXPECT_EQ(FrmUretEkleDuzelt->Belge.BaslikID(), b);
            FrmUretEkleDuzelt->BTNKapatClick();
        });
        w.BTNUretimeBakClick();
        w.BTNKapatClick();
    });
    EXPECT_EQ(canliSatir(a), 0);
    // The 25 from the deleted order are taken out of stock again, and the 10 from the other stay.
    EXPECT_NEAR(eldeki(ekmek), 10, 1e-9);

    TFrmUretimHarListesi* h = FormGetir(FrmUretimHarListesi);
    modal<TFrmUretimHarListesi>("TFrmUretimHarListesi", h, [&](TFrmUretimHarListesi& w) {
        EXPECT_TRUE(w.CBTarihAralik->isChecked());
        // The deleted order's rows are left out, so these are the three rows of order b.
        EXPECT_EQ(w.AdoUretimHar->recordCount(), 3);
        // The label ends with the amount after its own words, so just the end is compared: 5 × 10
        // + 0.1 × 5 = 50.50.
        EXPECT_TRUE(w.LblUretilen->text().endsWith(QStringLiteral("50,50"))) << w.LblUretilen->text().toStdString();
        // With the consumed rows alone, the bread's row drops out. The produced total falls to
        // zero and the consumed total stays at 50.50.
        w.RBHarcanan->setChecked(true);
        w.BTNListeleClick();
        EXPECT_EQ(w.AdoUretimHar->recordCount(), 2);
        EXPECT_TRUE(w.LblUretilen->text().endsWith(QStringLiteral("0,00"))) << w.LblUretilen->text().toStdString();
        EXPECT_TRUE(w.LblHarcanan->text().endsWith(QStringLiteral("50,50"))) << w.LblHarcanan->text().toStdString();
        // The list form of the line arithmetic: 5 kg flour at 10.
        w.AdoUretimHar->locate(QStringLiteral("StokID"), un);
        EXPECT_NEAR(w.AdoUretimHar->field(QStringLiteral("HSBNetTutar")).asFloat(), 50, 1e-9);
        betik(QStringLiteral("TFrmUretEkleDuzelt"), [&](vn::ui::Form&) {
            EXPECT_TRUE(FrmUretEkleDuzelt->Belge.SaltOkunur());
            EXPECT_EQ(FrmUretEkleDuzelt->Belge.BaslikID(), b);
            FrmUretEkleDuzelt->BTNKapatClick();
        });
        w.BTNUretimeGitClick();
        w.BTNKapatClick();
    });
}

TEST_P(FrmUretimTest, ThePlanOfARecipeWithItsResultWords)
{
    const int recete = ekmekRecetesi();
    // The stock is set against a plan of 20, twice the recipe: 10 flour are needed and 7 are
    // there, 0.2 salt are needed and 1 is there.
    hareket(un, 1, 1, {{QStringLiteral("GirenStokMik"), 7}});
    hareket(tuz, 1, 1, {{QStringLiteral("GirenStokMik"), 1}});
    TFrmUretimPlanlama* p = FormGetir(FrmUretimPlanlama);
    modal<TFrmUretimPlanlama>("TFrmUretimPlanlama", p, [&](TFrmUretimPlanlama& w) {
        w.BTNSorgulaClick();
        EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Önce Bir ürün reçetesi seçin."));
        receteSecilecek(recete);
        w.BTNReceteSecClick();
        EXPECT_EQ(w.EdtReceteAdi->text(), QStringLiteral("EKMEK REÇETESİ"));
        EXPECT_EQ(w.EdtPlanlananMiktar->text(), QStringLiteral("10"));
        // A quantity that is not a number must not start the query, so the plan's dataset stays
        // closed.
        w.EdtPlanlananMiktar->setText(QStringLiteral("yirmi"));
        w.BTNSorgulaClick();
        EXPECT_FALSE(w.AdoPlan->isOpen());
        w.EdtPlanlananMiktar->setText(QStringLiteral("20"));
        w.BTNSorgulaClick();
        ASSERT_EQ(w.AdoPlan->recordCount(), 3);
        // One word per row: flour short, salt enough, and dashes for the bread, which is made and
        // not consumed.
        EXPECT_EQ(sutun(*w.AdoPlan, QStringLiteral("HSBMiktarSonucu")),
                  (QStringList{QStringLiteral("EKSİK STOK"), QStringLiteral("Yeteri Stok"), QStringLiteral("--")}));
        w.AdoPlan->first();
        // 10 needed less 7 in stock leaves 3 to buy.
        EXPECT_NEAR(w.AdoPlan->field(QStringLiteral("HSBEksikStokMiktar")).asFloat(), 3, 1e-9);
        EXPECT_EQ(w.AdoPlan->field(QStringLiteral("HSBUzunAciklama")).asString(),
                  QStringLiteral("UN ürününden 20-KG üretmek için yeteri kadar stoğunuz yok. En az 3-KG daha satın "
                                 "almanız gerekiyor."));
        w.BTNKapatClick();
    });
}

TEST_P(FrmUretimTest, TheMenuOpensTheFourWindows)
{
    // The commands are registered by this setup. TearDown removes them, so they cannot be taken
    // over from another test.
    StokKur();
    const struct {
        const char* komut;
        const char* sinif;
    } komutlar[] = {{"mUretimReceteler", "TFrmUrunReceteList"}, {"mUretimIslemler", "TFrmUretimIslemleri"},
                    {"mUretimGirisCikisListe", "TFrmUretimHarListesi"}, {"mUretimPlanlama", "TFrmUretimPlanlama"}};
    for (const auto& k : komutlar) {
        EXPECT_EQ(MenuKomutlari::AciciTuru(QLatin1String(k.komut)), MenuKomutlari::TAcici::Pencere) << k.komut;
        vn::ui::Form* f = MenuKomutlari::Calistir(QLatin1String(k.komut));
        // Fatal, because the next line uses the pointer. The class name comes from the meta
        // object, so it is that of the form really opened and not of the base type.
        ASSERT_TRUE(f) << k.komut;
        EXPECT_EQ(QString::fromLatin1(f->metaObject()->className()), QLatin1String(k.sinif));
    }
}

// ---------------------------------------------------------------- prints and pictures

TEST_P(FrmUretimTest, TheNinePrintsRenderTheirData)
{
    FrmYazdirDizayn->btnFr3Copy();
    const int recete = ekmekRecetesi();
    const int id = uretilmis(recete, 25);
    // The number is read from the database, so the print is compared with what was stored.
    const QString no = alan(QStringLiteral("CariHareket"), "EvrakNo", "CariHareketID", id).toString();

    TFrmUrunReceteList* rl = FormGetir(FrmUrunReceteList);
    rl->showModeless();
    // The list window prints by index: 0 gives the recipe list and 1 the recipe with its lines.
    const QString r1 = pdf("UretimReceteListesi1.fr3", [&] { rl->Yazdir(0); });
    EXPECT_TRUE(r1.contains(QStringLiteral("ÜRETİM REÇETE LİSTESİ")));
    EXPECT_TRUE(r1.contains(QStringLiteral("EKMEK REÇETESİ"))) << r1.toStdString();
    EXPECT_TRUE(r1.contains(QStringLiteral("50,50"))) << r1.toStdString();
    const QString r2 = pdf("UretimReceteListesiHareket1.fr3", [&] { rl->Yazdir(1); });
    EXPECT_TRUE(r2.contains(QStringLiteral("ÜRETİM REÇETESİ")));
    EXPECT_TRUE(r2.contains(QStringLiteral("ÜRETİM ÇIKIŞI"))) << r2.toStdString();
    EXPECT_TRUE(r2.contains(QStringLiteral("5,05"))) << r2.toStdString();
    rl->BTNKapatClick();

    TFrmUretEkleDuzelt* u = FormGetir(FrmUretEkleDuzelt);
    QString u1;
    betik(QStringLiteral("TFrmUretEkleDuzelt"), [&](vn::ui::Form&) {
        // The print is made while the order window is open, so the preview's script plays inside
        // this one. The text is kept outside for the checks after closing.
        u1 = pdf("Uret-UretimRapor1.fr3", [&] { u->BTNYazdirClick(); });
        u->BTNKapatClick();
    });
    u->fnkUretimYapForm(id, UYFDuzelt);
    EXPECT_TRUE(u1.contains(no)) << u1.toStdString();
    EXPECT_TRUE(u1.contains(QStringLiteral("MERKEZ DEPO")));
    // The flour for 25 bread: 5 × 2.5 = 12.5.
    EXPECT_TRUE(u1.contains(QStringLiteral("12,50"))) << u1.toStdString();
    EXPECT_TRUE(u1.contains(QStringLiteral("126,25"))) << u1.toStdString();  // the order's totals

    TFrmUretimIslemleri* l = FormGetir(FrmUretimIslemleri);
    QStringList liste;
    modal<TFrmUretimIslemleri>("TFrmUretimIslemleri", l, [&](TFrmUretimIslemleri& w) {
        liste << pdf("Uretim-Listesi1.fr3", [&] { w.Yazdir(0); }) << pdf("Uretim-Listesi2.fr3", [&] { w.Yazdir(1); })
              << pdf("Uretim-Listesi-TekRapor1.fr3", [&] { w.Yazdir(2); });
        w.BTNKapatClick();
    });
    // Fatal, because the third text is read by index below.
    ASSERT_EQ(liste.size(), 3);
    // The first two prints carry the start of the period, which the window sets by default to the
    // first of the month.
    const QString ilk = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1).toString(QStringLiteral("dd.MM.yyyy"));
    // Just the two list layouts share these texts; the third print reports a single order and is
    // checked by its salt line, 0.1 × 2.5 = 0.25.
    for (const QString& m : liste.mid(0, 2)) {
        EXPECT_TRUE(m.contains(QStringLiteral("ÜRETİM LİSTESİ")));
        EXPECT_TRUE(m.contains(ilk)) << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("EKMEK REÇETESİ")));
        EXPECT_TRUE(m.contains(QStringLiteral("126,25")));
    }
    EXPECT_TRUE(liste[2].contains(QStringLiteral("ÜRETİM RAPORU")));
    EXPECT_TRUE(liste[2].contains(QStringLiteral("TUZ"))) << liste[2].toStdString();
    EXPECT_TRUE(liste[2].contains(QStringLiteral("0,25"))) << liste[2].toStdString();

    TFrmUretimHarListesi* h = FormGetir(FrmUretimHarListesi);
    QStringList har;
    modal<TFrmUretimHarListesi>("TFrmUretimHarListesi", h, [&](TFrmUretimHarListesi& w) {
        har << pdf("UretimHar-Listele1.fr3", [&] { w.Yazdir(0); }) << pdf("UretimHar-Listele2.fr3", [&] { w.Yazdir(1); });
        w.BTNKapatClick();
    });
    ASSERT_EQ(har.size(), 2);
    for (const QString& m : har) {
        EXPECT_TRUE(m.contains(QStringLiteral("ÜRETİM GİRİŞ ÇIKIŞ LİSTESİ")));
        EXPECT_TRUE(m.contains(QStringLiteral("ÜRETİM-GİRİŞİ"))) << m.toStdString();
        // The flour's amount in the order of 25: 12.5 × 10.
        EXPECT_TRUE(m.contains(QStringLiteral("125,00")));
    }

    // After the order took 12.5 flour, receiving 20 leaves 7.5. The plan for 20 bread needs 10, so
    // the shortage word has to appear.
    hareket(un, 1, 1, {{QStringLiteral("GirenStokMik"), 20}});
    TFrmUretimPlanlama* p = FormGetir(FrmUretimPlanlama);
    QString plan;
    modal<TFrmUretimPlanlama>("TFrmUretimPlanlama", p, [&](TFrmUretimPlanlama& w) {
        // Loads the recipe directly, without the picker.
        w.ReceteYukle(recete);
        w.EdtPlanlananMiktar->setText(QStringLiteral("20"));
        // The plan is not queried first, so the print itself has to fetch the rows for the
        // quantity just typed.
        plan = pdf("Uretim-PlanlamaDokum1.fr3", [&] { w.BTNYazdirClick(); });
        w.BTNKapatClick();
    });
    EXPECT_TRUE(plan.contains(QStringLiteral("ÜRETİM PLANLAMASI")));
    EXPECT_TRUE(plan.contains(QStringLiteral("EKSİK STOK"))) << plan.toStdString();
    EXPECT_TRUE(plan.contains(QStringLiteral("Ürün harcanmıyor.")));
    EXPECT_TRUE(plan.contains(QStringLiteral("20")));
}

TEST_P(FrmUretimTest, ScreenshotsAndTheLayoutFiles)
{
    if (!isLocal())
        GTEST_SKIP() << "one picture is enough";
    const int ekmekR = ekmekRecetesi();
    // A second recipe and, below, a second order give the lists more than one row in the pictures.
    recete(QStringLiteral("ÇAVDARLI EKMEK"), {ekmek, 1, 5, 0}, {{un, 0, 3, 10}, {tuz, 0, 0.05, 5}});
    const int id = uretilmis(ekmekR, 25);
    uretilmis(ekmekR, 40);
    hareket(un, 1, 1, {{QStringLiteral("GirenStokMik"), 7}});
    // Pending events are processed after the window is shown, so that layout and painting are done
    // before the grab.
    const auto resim = [](QWidget* w, const char* ad) {
        vn::test::showActive(w);
        vn::test::processEvents(50);
        EXPECT_TRUE(w->grab().save(vn::test::screenshotPath(QLatin1String(ad))));
    };
    TFrmUrunRecete* e = FormGetir(FrmUrunRecete);
    betik(QStringLiteral("TFrmUrunRecete"), [&](vn::ui::Form& w) {
        resim(&w, "uretim-recete.png");
        e->BTNKapatClick();
    });
    e->FnkUrunReceteIslem(ekmekR, UODDuzeltme);
    TFrmUrunReceteSec* s = FormGetir(FrmUrunReceteSec);
    // The script ends with a cancel, so the picture is taken without choosing a recipe.
    modal<TFrmUrunReceteSec>("TFrmUrunReceteSec", s, [&](TFrmUrunReceteSec& w) { resim(&w, "uretim-recete-sec.png"); });
    TFrmUrunReceteList* rl = FormGetir(FrmUrunReceteList);
    // This window is opened modeless and needs no script: the code goes on with the window open,
    // takes the picture and closes it.
    rl->showModeless();
    rl->AdoReceteListe->locate(QStringLiteral("ReceteID"), ekmekR);
    resim(rl, "uretim-recete-listesi.png");
    rl->BTNKapatClick();
    TFrmUretEkleDuzelt* u = FormGetir(FrmUretEkleDuzelt);
    betik(QStringLiteral("TFrmUretEkleDuzelt"), [&](vn::ui::Form& w) {
        resim(&w, "uretim-yap.png");
        u->BTNKapatClick();
    });
    u->fnkUretimYapForm(id, UYFDuzelt);
    modal<TFrmUretimIslemleri>("TFrmUretimIslemleri", FormGetir(FrmUretimIslemleri),
                               [&](TFrmUretimIslemleri& w) { resim(&w, "uretim-islemleri.png"); });
    modal<TFrmUretimHarListesi>("TFrmUretimHarListesi", FormGetir(FrmUretimHarListesi),
                                [&](TFrmUretimHarListesi& w) { resim(&w, "uretim-giris-cikis.png"); });
    modal<TFrmUretimPlanlama>("TFrmUretimPlanlama", FormGetir(FrmUretimPlanlama), [&](TFrmUretimPlanlama& w) {
        // The plan is filled first, because the window opens without rows.
        w.ReceteYukle(ekmekR);
        w.EdtPlanlananMiktar->setText(QStringLiteral("20"));
        w.BTNSorgulaClick();
        resim(&w, "uretim-planlama.png");
    });
    // Every grid keeps its layout under its own name.
    for (const char* ini : {"cxUretRecete1.ini", "cxUretReceteSecim1.ini", "cxUretReceteList1.ini",
                            "cxUretReceteList1Hareket.ini", "cxUretimYapEkleDuzelt1.ini", "cxUretimListesi1.ini",
                            "cxUretimHarListesi1.ini", "cxUretimPlanlama1.ini"})
        EXPECT_TRUE(QFile::exists(Klasor().IniDizini + u'/' + QLatin1String(ini))) << ini;
}

// Runs each test above once per engine; without it the TEST_P bodies would not be run.
VN_DB_TEST_SUITE(FrmUretimTest);

}  // namespace
