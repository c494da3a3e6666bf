// The box and bank card windows and the place picker through their
// windows, on both engines: the right, the search, new rows with their
// code, the delete and its undo, the print, the picker's choice.
#include "KasaBankaFixture.h"

#include "cashbank/FrmKasaBankaSec.h"
#include "cashbank/FrmKasaBankaTanim.h"
#include "cashbank/KasaBankaKurulum.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/MenuKomutlari.h"
#include "core/ProgramAyarlari.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

using vn::ui::ModalRunner;

namespace {

// The two card windows, made through the menu as the program makes them.
struct Pencere {
    const char* ad;
    const char* komut;
    // Matches the KasaBankaTuru column: 1 for boxes, 2 for banks. The search test relies on these
    // two values when it gets the other kind as 3 - tur.
    int tur;
    const char* olusturma;  // the window's line in the creation trace
    const char* yetki;
};
// A test runs both rows in one body on one database, so the places added for the boxes are still
// there when the banks are tried.
const Pencere kPencereler[] = {
    {"boxes", "mKasalar", 1, "Kasa Form Create", "ScrYetkiKasalar"},
    {"banks", "mBankalar", 2, "TFrmBankalar Form Create", "ScrYetkiBankalar"},
};

class FrmKasaBankaTanimTest : public KasaBankaTest {
protected:
    void SetUp() override
    {
        KasaBankaTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before the set-up goes on.
        if (IsSkipped() || HasFatalFailure())
            return;
        KasaBankaKur();
        ProgramAyari().CBKodBolumuBossaKodVer = true;
    }
    void TearDown() override
    {
        // The scripts capture locals of the test by reference. One left registered would refer to
        // a stack frame that is gone, so both are removed before the base is torn down.
        for (const char* ad : {"TFrmKasaBankaSec", "PreviewWindow"})
            ModalRunner::removeScript(QLatin1String(ad));
        KasaBankaTest::TearDown();
    }

    // The result of the menu command is cast without a check, so p.komut must be a command that
    // creates a TFrmKasaBankaTanim. The window is shown modeless so that the test keeps control
    // and can call its handlers.
    TFrmKasaBankaTanim* ac(const Pencere& p)
    {
        auto* f = static_cast<TFrmKasaBankaTanim*>(MenuKomutlari::Calistir(QLatin1String(p.komut)));
        f->showModeless();
        return f;
    }
    // Moves the cursor of the window's list to the place and returns false when the list, as now
    // loaded, does not hold it. The delete test uses both answers.
    bool sec(TFrmKasaBankaTanim& f, int id)
    {
        return f.AdoKasaList->locate(QStringLiteral("KasaBankaID"), id);
    }
    // Reads one column from the table itself, past the window's dataset, so it sees what was
    // really stored. The column name is put into the SQL text because a name cannot be bound; pass
    // literals only.
    QVariant alan(int id, const char* ad)
    {
        return deger(QStringLiteral("SELECT %1 FROM Kx_1_1_KasaBankaTanim WHERE KasaBankaID=?").arg(QLatin1String(ad)),
                     {id});
    }
};

TEST_P(FrmKasaBankaTanimTest, ReadOnlyRightRefusesTheWindow)
{
    for (const Pencere& p : kPencereler) {
        SCOPED_TRACE(p.ad);
        // The right has to be set before ac(), because the window is expected to refuse while it
        // is being opened.
        yetki(QLatin1String(p.yetki), QStringLiteral("SALTOKUNUR"));
        TFrmKasaBankaTanim* f = ac(p);
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
        // The refusal comes before the list is read, yet the creation trace below shows that the
        // form object itself was made.
        EXPECT_FALSE(f->AdoKasaList->isOpen());
        EXPECT_TRUE(ProgramBilgi().mmInfo.contains(QLatin1String(p.olusturma)));
    }
}

TEST_P(FrmKasaBankaTanimTest, SearchFindsEveryPlaceOfTheNameAndOfTheKindOnly)
{
    for (const Pencere& p : kPencereler) {
        SCOPED_TRACE(p.ad);
        // The kind's label is part of the name, so the second pass does not find the rows that the
        // first one left behind.
        const QString ad = QStringLiteral("ORTAK AD ") + QLatin1String(p.ad);
        const int a = yer(ad, p.tur);
        const int b = yer(ad, p.tur);
        // 3 - 1 gives 2 and 3 - 2 gives 1. The row has the very same name, so only the kind can
        // keep it out of the result.
        yer(ad, 3 - p.tur);  // the other kind
        // Its name begins with the searched text, so the Silindi flag is what hides it until
        // deleted places are asked for.
        yer(ad + QStringLiteral(" ESKİ"), p.tur, {{QStringLiteral("Silindi"), true}});
        TFrmKasaBankaTanim* f = ac(p);
        f->EdtKasaAra->setText(ad);
        f->BTNKasaAraClick();
        // The lists are compared in order: both places of the same name must come, the one added
        // first in front.
        EXPECT_EQ(sutun(*f->AdoKasaList, QStringLiteral("KasaBankaID")), (QStringList{QString::number(a), QString::number(b)}));
        f->CBSilinenleriGoster->click();  // searches again
        // Three are the two live places and the flagged one; a fourth would mean that the other
        // kind got in.
        EXPECT_EQ(f->AdoKasaList->recordCount(), 3);
        f->CBSilinenleriGoster->click();
        f->BTNKapatClick();
    }
}

TEST_P(FrmKasaBankaTanimTest, NewPlaceTakesItsKindAndNextCodeWhenSaved)
{
    for (const Pencere& p : kPencereler) {
        SCOPED_TRACE(p.ad);
        TFrmKasaBankaTanim* f = ac(p);
        f->BTNYeniKasaClick();
        // The expected texts come from the window's own Tanim(), so the same lines serve boxes and
        // banks.
        EXPECT_EQ(vn::test::dialogs().last().text, QString::fromUtf8(f->Tanim().yeniMesaj));
        EXPECT_EQ(f->EdtKasaBankaAdi->text(), QString::fromUtf8(f->Tanim().yeniAd));
        f->BTNOtoKodVerClick();
        const QString kod = f->EdtKasaKoduTXT->text();
        EXPECT_FALSE(kod.isEmpty());
        f->BTNOtoKodVerClick();  // a code is kept
        EXPECT_EQ(f->EdtKasaKoduTXT->text(), kod);
        f->BTNKaydetClick();
        EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Başarıyla kaydedildi!"));
        // The saved row is taken to be the one with the highest id, as the test adds no other
        // place while the window is open.
        const int id = deger(QStringLiteral("SELECT MAX(KasaBankaID) FROM Kx_1_1_KasaBankaTanim")).toInt();
        // The kind is typed nowhere in the test; the window has to put it into the new row by
        // itself.
        EXPECT_EQ(alan(id, "KasaBankaTuru").toInt(), p.tur);
        EXPECT_EQ(alan(id, "KasaKoduTXT").toString(), kod);
        EXPECT_EQ(alan(id, "KasaBankaAdi").toString(), QString::fromUtf8(f->Tanim().yeniAd));
        f->BTNKapatClick();
    }
}

TEST_P(FrmKasaBankaTanimTest, DeleteFlagsAndTheSameButtonRestores)
{
    for (const Pencere& p : kPencereler) {
        SCOPED_TRACE(p.ad);
        // Some checks below are that a message did not appear, so each pass starts with an empty
        // dialog record.
        vn::test::dialogs().reset();
        const TKasaBankaTanimi& t = KasaBankaTanimi(TKasaBankaTurID(p.tur));
        const int hareketli = yer(QStringLiteral("HAREKETLİ"), p.tur);
        // One movement of 100 is enough to make the window ask silHareketliSoru instead of
        // silSoru.
        hareket(p.tur, hareketli, 0, 100, QDate(2024, 1, 2));
        const int bos = yer(QStringLiteral("HAREKETSİZ"), p.tur);
        TFrmKasaBankaTanim* f = ac(p);

        // Movements: flagged on Yes, without a date.
        ASSERT_TRUE(sec(*f, hareketli));
        // The answer is registered before the click because the question is asked, and must be
        // answered, inside the handler.
        vn::test::dialogs().answerYes(QString::fromUtf8(t.silHareketliSoru));
        f->BTNKasaSilClick();
        EXPECT_TRUE(alan(hareketli, "Silindi").toBool());
        EXPECT_TRUE(alan(hareketli, "SilmeTarih").isNull());
        EXPECT_FALSE(vn::test::dialogs().shown(QStringLiteral("Kayıt başarıyla silindi")));
        // The window has refreshed its list by itself: the flagged row can no longer be located,
        // without a new search.
        EXPECT_FALSE(sec(*f, hareketli));
        // Shown with the deleted ones, the same button restores it.
        f->CBSilinenleriGoster->click();
        ASSERT_TRUE(sec(*f, hareketli));
        f->BTNKasaSilClick();
        EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Silme işlemini GERİ ALDINIZ"));
        EXPECT_FALSE(alan(hareketli, "Silindi").toBool());
        f->CBSilinenleriGoster->click();

        // No movement: No keeps it, Yes flags it with the day.
        ASSERT_TRUE(sec(*f, bos));
        vn::test::dialogs().answerNo(QString::fromUtf8(t.silSoru));
        f->BTNKasaSilClick();
        EXPECT_FALSE(alan(bos, "Silindi").toBool());
        // After the No the place must still be listed; locating it again also puts the cursor on
        // it for the second try.
        ASSERT_TRUE(sec(*f, bos));
        vn::test::dialogs().answerYes(QString::fromUtf8(t.silSoru));
        f->BTNKasaSilClick();
        EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Kayıt başarıyla silindi"));
        EXPECT_TRUE(alan(bos, "Silindi").toBool());
        // Unlike the place with movements above, this one gets both the day and the time of its
        // deletion.
        EXPECT_EQ(alan(bos, "SilmeTarih").toDateTime().date(), QDate::currentDate());
        EXPECT_FALSE(alan(bos, "SilmeSaat").toString().isEmpty());

        // Flagged meanwhile elsewhere: nothing is flagged here, so no success is told.
        const int baska = yer(QStringLiteral("BAŞKA YERDE SİLİNEN"), p.tur);
        // The place was added after the window had loaded its list, so a new search is needed
        // before it can be located.
        f->BTNKasaAraClick();
        ASSERT_TRUE(sec(*f, baska));
        // The flag is set directly in the table while the window's dataset still shows the row as
        // live, as if another user had deleted it.
        ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_KasaBankaTanim SET Silindi=1 WHERE KasaBankaID=?"), {baska}));
        // The success message of the previous delete is still in the record and would make the
        // check below fail.
        vn::test::dialogs().reset();
        vn::test::dialogs().answerYes(QString::fromUtf8(t.silSoru));
        f->BTNKasaSilClick();
        EXPECT_FALSE(vn::test::dialogs().shown(QStringLiteral("Kayıt başarıyla silindi")));
        // An empty date shows that the window's own update left the row alone, since a delete
        // through silSoru writes the day.
        EXPECT_TRUE(alan(baska, "SilmeTarih").isNull());
        f->BTNKapatClick();
    }
}

TEST_P(FrmKasaBankaTanimTest, PrintsTheListWithItsSums)
{
    FrmYazdirDizayn->btnFr3Copy();
    for (const Pencere& p : kPencereler) {
        SCOPED_TRACE(p.ad);
        const int a = yer(QStringLiteral("ÇARŞI ŞUBESİ"), p.tur, {{QStringLiteral("KasaKoduTXT"), QStringLiteral("K-001")}});
        // 250 goes out and 1000 comes in, so the printed line must end with 1000 - 250 = 750.
        hareket(p.tur, a, 250, 1000, QDate(2024, 1, 2));
        yer(QStringLiteral("İĞDIR"), p.tur);
        yer(QStringLiteral("ŞİŞLİ"), p.tur);
        TFrmKasaBankaTanim* f = ac(p);
        // The search keeps ÇARŞI ŞUBESİ and ŞİŞLİ and drops İĞDIR; the grid filter below then
        // hides ŞİŞLİ as well.
        f->EdtKasaAra->setText(QStringLiteral("Ş"));
        f->BTNKasaAraClick();
        // The grid's filter: the box list prints what it shows, the bank list everything.
        vn::ui::GridFilter gf;
        gf.setValues(QStringLiteral("KasaBankaAdi"), {QStringLiteral("ÇARŞI ŞUBESİ")});
        f->cxKasaList->setFilter(gf);
        const QString pdf = tempPath(QString::fromUtf8(f->Tanim().sablon).replace(QStringLiteral(".fr3"), QStringLiteral(".pdf")));
        // The preview is modal, so the script must be registered before the print click. It runs
        // inside that click, writes the PDF and closes the preview; only then does the click
        // return.
        ModalRunner::script(QStringLiteral("PreviewWindow"), [&](vn::ui::Form& w) {
            EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(w).exportTo(QStringLiteral("pdf"), pdf));
            return static_cast<int>(vn::ui::mrClose);
        });
        f->BTNYazdirClick();
        const QString metin = vn::report::test::pdfText(pdf);
        const QStringList satirlar = vn::report::test::normLines(metin);
        EXPECT_TRUE(metin.contains(p.tur == 1 ? QStringLiteral("KASA LİSTESİ") : QStringLiteral("BANKA LİSTESİ")))
            << metin.toStdString();
        // The columns are the row number, code, name, incoming sum, outgoing sum and balance.
        EXPECT_TRUE(satirlar.contains(QStringLiteral("1 K-001 ÇARŞI ŞUBESİ 1.000,00 250,00 750,00"))) << metin.toStdString();
        EXPECT_FALSE(metin.contains(QStringLiteral("İĞDIR")));
        // ŞİŞLİ passes the search but not the grid filter, so it is printed for the banks (2) and
        // left out for the boxes (1).
        EXPECT_EQ(metin.contains(QStringLiteral("ŞİŞLİ")), p.tur == 2) << metin.toStdString();
        EXPECT_EQ(f->AdoKasaList->recordCount(), 2);  // the dataset's filter is gone again
        if (isLocal()) {
            const QString ad = QFileInfo(pdf).fileName();
            // QFile::copy does not overwrite an existing file, so the picture of an earlier run
            // has to go first.
            QFile::remove(vn::test::screenshotPath(ad));
            QFile::copy(pdf, vn::test::screenshotPath(ad));
        }
        f->BTNKapatClick();
    }
}

TEST_P(FrmKasaBankaTanimTest, PickerListsLivePlacesAndSearchesTheWholeName)
{
    const int merkez = kasa(QStringLiteral("KASA BİR"));
    kasa(QStringLiteral("KASA İKİ"));
    kasa(QStringLiteral("KASA ESKİ"), {{QStringLiteral("Silindi"), true}});
    const int ziraat = banka(QStringLiteral("ZİRAAT BANKASI"));
    banka(QStringLiteral("HALK BANKASI"));
    struct Durum {
        const char* ad;
        TKasaBankaTurID tur;
        const char* yazilan;
        bool uygula;
        QStringList gorulen;  // among the test's places
        int secilen;          // 0: no choice
    };
    // The second case also presses the apply button on an empty list, which must not count as a
    // choice.
    const Durum durumlar[] = {
        {"boxes, closed", KBTKasa, "", false, {"KASA BİR", "KASA İKİ"}, 0},
        {"part of a name", KBTBanka, "ZİRAAT", true, {}, 0},
        {"the whole name", KBTBanka, "ZİRAAT BANKASI", true, {"ZİRAAT BANKASI"}, ziraat},
        {"first box chosen", KBTKasa, "", true, {"KASA BİR", "KASA İKİ"}, merkez},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QStringList gorulen;
        ModalRunner::script(QStringLiteral("TFrmKasaBankaSec"), [&](vn::ui::Form& w) {
            auto& f = static_cast<TFrmKasaBankaSec&>(w);
            // Every opening must start without a text and without a choice, also the one that
            // follows the case where a name was typed and applied.
            EXPECT_TRUE(f.EdtAra->text().isEmpty());
            EXPECT_FALSE(f.CBSecimOK);
            if (*d.yazilan)
                f.EdtAra->setText(QString::fromUtf8(d.yazilan));
            gorulen = sutun(*f.AdoKasaBankaList, QStringLiteral("KasaBankaAdi"));
            f.AdoKasaBankaList->last();  // moving in the list chooses nothing
            f.AdoKasaBankaList->locate(QStringLiteral("KasaBankaID"), d.secilen);
            if (d.uygula)
                f.BTNSecimiUygulaClick();
            // Cancel is returned even after the apply button, so the choice has to be read from
            // CBSecimOK and not from the modal result.
            return static_cast<int>(vn::ui::mrCancel);
        });
        TFrmKasaBankaSec* f = FormGetir(FrmKasaBankaSec);
        EXPECT_EQ(f->fnkAcKasaBankaListForm(d.tur), 0);
        // This test did not add these two places; they are taken out so that only its own rows are
        // compared.
        gorulen.removeAll(QStringLiteral("MERKEZ KASA"));
        gorulen.removeAll(QStringLiteral("XXX BANKASI"));
        EXPECT_EQ(gorulen, d.gorulen);
        EXPECT_EQ(f->CBSecimOK, d.secilen != 0);
        if (d.secilen) {
            // After the picker has closed its dataset must still stand on the chosen row, because
            // the id is read from there.
            EXPECT_EQ(f->AdoKasaBankaList->field(QStringLiteral("KasaBankaID")).asInteger(), d.secilen);
        }
    }
}

TEST_P(FrmKasaBankaTanimTest, Screenshots)
{
    if (!isLocal())
        GTEST_SKIP() << "one picture is enough";
    for (const Pencere& p : kPencereler) {
        const int a = yer(p.tur == 1 ? QStringLiteral("MERKEZ ŞUBE KASASI") : QStringLiteral("İŞ BANKASI ÇARŞI"), p.tur,
                          {{QStringLiteral("KasaKoduTXT"), QStringLiteral("001")},
                           {QStringLiteral("BankaAdi"), QStringLiteral("TÜRKİYE İŞ BANKASI")},
                           {QStringLiteral("BankaSube"), QStringLiteral("Çarşı")},
                           {QStringLiteral("IBANNo"), QStringLiteral("TR12 0006 4000 0011 2345 6789 01")},
                           {QStringLiteral("Adres1"), QStringLiteral("Atatürk Cad. No: 5 Üsküdar")}});
        hareket(p.tur, a, 1250.5, 20000, QDate(2024, 1, 2));
        yer(QStringLiteral("YEDEK ĞÜŞİÖÇ"), p.tur);
        TFrmKasaBankaTanim* f = ac(p);
        vn::test::showActive(f);
        sec(*f, a);
        // Gives the window time to paint before it is grabbed.
        vn::test::processEvents(50);
        EXPECT_TRUE(f->grab().save(vn::test::screenshotPath(p.tur == 1 ? QStringLiteral("kasalar.png")
                                                                        : QStringLiteral("bankalar.png"))));
        f->BTNKapatClick();
    }
    kasa(QStringLiteral("KASA İKİ"));
    ModalRunner::script(QStringLiteral("TFrmKasaBankaSec"), [&](vn::ui::Form& w) {
        vn::test::showActive(&w);
        vn::test::processEvents(50);
        EXPECT_TRUE(w.grab().save(vn::test::screenshotPath(QStringLiteral("kasa-banka-sec.png"))));
        return static_cast<int>(vn::ui::mrCancel);
    });
    // The picker is modal: this call returns once the script above has taken the picture and
    // cancelled.
    FormGetir(FrmKasaBankaSec)->fnkAcKasaBankaListForm(KBTKasa);
}

// TEST_P only defines the tests; they run for the parameters that an instantiation supplies.
VN_DB_TEST_SUITE(FrmKasaBankaTanimTest);

}  // namespace
