// The settings window and the live settings without a database: every
// setting's default, storage and reload, the close box, "İptal", the unit
// list, and saving that fails.
#include "core/ui/FrmAyarlar.h"

#include "core/Globals.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/StokBirimKutusu.h"
#include "platform/sys/IniFile.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/PageControl.h"
#include "support/DbFixture.h"
#include "support/PaylasilanDurum.h"
#include "support/UiTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <optional>

namespace {

using vn::ui::ModalRunner;

// Every setting of FAnaAyarlar.ini as the settings window's design gives it:
// section, key, default and a changed value, both in their stored form
// (Booleans "1"/"0", item indexes as numbers).
struct AyarTablosuSatiri {
    const char* bolum;
    // Serves twice: it is the key in the ini file and also the object name by which findChild
    // finds the control.
    const char* anahtar;
    const char* varsayilan;
    const char* degisik;
};
// The changed value has to differ from the default and be one its control accepts, or a lost
// setting would go unnoticed. For a combo box that means a valid index: 11 is accepted for
// cbTarihFarkAy, while 12 is refused in a later test. A new setting needs a row here, since the
// first test compares this table with ProgramAyarSatirlari().
const AyarTablosuSatiri kAyarTablosu[] = {
    {"GenelAyarlar", "cbGuncellemeDenetle", "1", "0"},
    {"GenelAyarlar", "CBYedekleOtomatik", "1", "0"},
    {"GenelAyarlar", "CBMSNDestekGoster", "1", "0"},
    {"GenelAyarlar", "CBAltBilgileriAyriGoster", "0", "1"},
    {"GenelAyarlar", "CBKodVermedeUyariVer", "1", "0"},
    {"GenelAyarlar", "CBKodVerirkenOneSifirKoy", "1", "0"},
    {"GenelAyarlar", "CBKodBolumuBossaKodVer", "1", "0"},
    {"GenelAyarlar", "cbWebHaberGoster", "1", "0"},
    {"GenelAyarlar", "cbHomeKasaDurumuGoster", "1", "0"},
    {"GenelAyarlar", "CBHomeStokBulGoster", "0", "1"},
    {"GenelAyarlar", "CBHomeCariBulGoster", "0", "1"},
    {"GenelAyarlar", "CBHomeStokBulFiyatGoster", "0", "3"},
    {"GenelAyarlar", "EdtYuzdeFormat", "%##", "%#,##0.0"},
    {"GenelAyarlar", "EdtKurusBirim", "-Krş", "-Kuruş"},
    {"GenelAyarlar", "EdtTLBirim", "-TL", "-Türk Lirası"},
    {"GenelAyarlar", "EdtSayiFormatMiktar", "###,###,##0.00", "#,##0.000"},
    {"GenelAyarlar", "EdtSayiFormatTutar", "###,###,##0.00", "#,##0.0000"},
    {"GenelAyarlar", "EdtKDVOran", "18", "8"},
    {"GenelAyarlar", "CBKayitTarihAralik", "0", "1"},
    {"GenelAyarlar", "cbTarihFarkAy", "2", "11"},
    {"StokModulu", "cbStkDusukStokUyarma", "1", "0"},
    {"StokModulu", "CBStkFiyatDegislikUyarma", "1", "0"},
    {"StokModulu", "cbSTKAlisKDVDahil", "1", "0"},
    {"StokModulu", "cbSTKSatisKDVDahil", "1", "0"},
    {"StokModulu", "cbSTKPerkSatisKDVDahil", "1", "0"},
    {"StokModulu", "edtStok_EkAlan1", "Ek Bilgi 1 :", "Renk"},
    {"StokModulu", "edtStok_EkAlan2", "Ek Bilgi 2", "Beden"},
    {"StokModulu", "edtStok_EkAlan3", "Ek Bilgi 3", "Üretici"},
    {"StokModulu", "edtStok_EkAlan4", "Ek Bilgi 4", "Menşei"},
    {"StokModulu", "edtStok_EkAlan5", "Ek Bilgi 5", "Raf Ömrü"},
    {"KasaBankaModulu", "RDIslemTuruKasaDefault", "1", "0"},
    {"KasaBankaModulu", "RDIslemTuruBankaDefault", "1", "0"},
    {"PerakendeModul", "cbPrk_SatistaIskontoKullan", "1", "0"},
    {"FaturaModul", "cbFTRKesinYuvarla", "0", "1"},
    {"FaturaModul", "cbFTRdefaultKDVDahil", "1", "0"},
    {"FaturaModul", "edtFTDefaultKDVoran", "18", "20"},
    {"FaturaModul", "EkBilgiLBL1", "Ek Bilgi 1:", "Sipariş No:"},
    {"FaturaModul", "EkBilgiLBL2", "Ek Bilgi 2:", "Teslim Yeri:"},
    {"FaturaModul", "EkBilgiLBL3", "Ek Bilgi 3:", "Araç Plakası:"},
    {"FaturaModul", "EkBilgiLBL4", "Ek Bilgi 4:", "Şoför:"},
    {"FaturaModul", "EkBilgiLBL5", "Ek Bilgi 5:", "Depo:"},
    {"FaturaModul", "EkBilgiLBL6", "Ek Bilgi 6:", "Proje:"},
    {"FaturaModul", "EkBilgiLBL7", "Ek Bilgi 7:", "Şube:"},
    {"FaturaModul", "EkBilgiLBL8", "Ek Bilgi 8:", "Bölge:"},
    {"FaturaModul", "EkBilgiLBL9", "Ek Bilgi 9:", "Kampanya:"},
    {"FaturaModul", "EkBilgiLBL10", "Ek Bilgi 10:", "Not:"},
    {"FaturaModul", "EkBilgiLBL1OK", "1", "0"},
    {"FaturaModul", "EkBilgiLBL2OK", "1", "0"},
    {"FaturaModul", "EkBilgiLBL3OK", "1", "0"},
    {"FaturaModul", "EkBilgiLBL4OK", "1", "0"},
    {"FaturaModul", "EkBilgiLBL5OK", "1", "0"},
    {"FaturaModul", "EkBilgiLBL6OK", "0", "1"},
    {"FaturaModul", "EkBilgiLBL7OK", "0", "1"},
    {"FaturaModul", "EkBilgiLBL8OK", "0", "1"},
    {"FaturaModul", "EkBilgiLBL9OK", "0", "1"},
    {"FaturaModul", "EkBilgiLBL10OK", "0", "1"},
    {"FaturaModul", "edtKesinti1_LBL", "1. Kesinti", "Stopaj"},
    {"FaturaModul", "edtKesinti2_LBL", "2. Kesinti", "Fon"},
    {"FaturaModul", "edtKesinti3_LBL", "3. Kesinti", "Borsa Payı"},
    {"FaturaModul", "edtKesinti4_LBL", "4. Kesinti", "Bağ-Kur"},
    {"FaturaModul", "edtKesinti5_LBL", "5. Kesinti", "Diğer"},
};

const QStringList kVarsayilanBirimler{QStringLiteral("Adet"), QStringLiteral("Koli"), QStringLiteral("Kg"),
                                      QStringLiteral("Metre")};

// A control's value in the stored form.
QString kontrolDegeri(TFrmAyarlar& f, const char* ad)
{
    // An unknown name gives a null pointer. qobject_cast passes null through, so the function
    // falls to its last line, whose text equals no value in the table and makes the comparison
    // fail.
    QWidget* w = f.findChild<QWidget*>(QLatin1String(ad));
    if (auto* k = qobject_cast<QCheckBox*>(w))
        return k->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* c = qobject_cast<QComboBox*>(w))
        return QString::number(c->currentIndex());
    if (auto* r = qobject_cast<vn::ui::DbRadioGroup*>(w))
        return QString::number(r->itemIndex());
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    return QStringLiteral("<no control>");
}

// Changes a control as the user would.
void kontrolDegistir(TFrmAyarlar& f, const char* ad, const QString& deger)
{
    QWidget* w = f.findChild<QWidget*>(QLatin1String(ad));
    if (auto* k = qobject_cast<QCheckBox*>(w)) {
        // click() toggles, so it is called only when the state differs from the wanted one. Unlike
        // setChecked it also emits clicked(), as a user's click does.
        if (k->isChecked() != (deger == QLatin1String("1")))
            k->click();
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        c->setCurrentIndex(deger.toInt());
    } else if (auto* r = qobject_cast<vn::ui::DbRadioGroup*>(w)) {
        r->setItemIndex(deger.toInt());
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(deger);
    } else {
        // This failure does not stop the test, so a loop over the table reports every missing
        // control in one run.
        ADD_FAILURE() << "no control " << ad;
    }
}

QByteArray dosyaBaytlari(const QString& yol)
{
    QFile f(yol);
    // A missing or unreadable file looks the same as an empty one here. A test that compares
    // contents before and after should first make sure there are some.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the window with no database connection and with its ini folder below the test's home. After
// SetUp a window exists that has loaded its settings. Tests drive it with goster and imitate a
// program restart by resetting ProgramAyari() and calling yeniPencere.
class FrmAyarlarTest : public vn::test::HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        m_durum.emplace();
        // The paths have to be set before yeniPencere() at the end of SetUp, which already reads
        // the settings file through them.
        Klasor().IniDizini = home() + QStringLiteral("/ini");
        Klasor().AnaAyarIniYolu = Klasor().IniDizini + QStringLiteral("/FAnaAyarlar.ini");
        Oturum().TabloOnEki.clear();
        SetAnaBaglanti(nullptr);
        ProgramAyari() = TProgramAyarlari();
        yeniPencere();
    }
    void TearDown() override
    {
        // A test that stops halfway may leave a file read-only, so write permission is given back
        // here. Where the file was never made the call merely returns false, which is ignored.
        QFile::setPermissions(Klasor().AnaAyarIniYolu, QFile::ReadOwner | QFile::WriteOwner);
        QFile::setPermissions(TProgramAyarlari::BirimListesiDosyasi(), QFile::ReadOwner | QFile::WriteOwner);
        delete FrmAyarlar;
        FrmAyarlar = nullptr;
        ModalRunner::removeScript(QStringLiteral("TFrmAyarlar"));
        m_durum.reset();
        vn::test::verifyDialogsUsed();
    }

    // The window as a restart makes it: created, then the start-up's load.
    TFrmAyarlar& yeniPencere()
    {
        // Deleting a null pointer does nothing, so this serves the first window as well as later
        // ones. The load button fills both the controls and ProgramAyari() from the files. To see
        // what was really stored, reset ProgramAyari() before calling this.
        delete FrmAyarlar;
        FrmAyarlar = vn::ui::Form::create<TFrmAyarlar>();
        FrmAyarlar->btnAyarYukleClick();
        return *FrmAyarlar;
    }

    // Shows the window modally; `kullanici` plays the user and ends it.
    int goster(std::function<void(TFrmAyarlar&)> kullanici)
    {
        // The mrCancel returned here counts only if the window has not ended by itself: after a
        // successful BTNUygulaClick showModal gives mrOk, which is how tests tell a save from a
        // refusal.
        ModalRunner::script(QStringLiteral("TFrmAyarlar"), [kullanici](vn::ui::Form& f) {
            kullanici(static_cast<TFrmAyarlar&>(f));
            return static_cast<int>(vn::ui::mrCancel);
        });
        return FrmAyarlar->showModal();
    }

    void degerleriBekle(bool degisik)
    {
        // Compares every row of the table with its control and names the key on a mismatch; EXPECT
        // lets the loop go on to the remaining keys.
        for (const AyarTablosuSatiri& s : kAyarTablosu)
            EXPECT_EQ(kontrolDegeri(*FrmAyarlar, s.anahtar), QString::fromUtf8(degisik ? s.degisik : s.varsayilan))
                << s.anahtar;
    }

    // Optional so that its life runs from SetUp to TearDown, not from the fixture's constructor to
    // its destructor. TearDown resets it after the window has been deleted.
    std::optional<vn::test::PaylasilanDurum> m_durum;
};

}  // namespace

// Follows all settings through their whole life: default without a file, default with an empty
// file, change, storage, and reload into a new window. The table drives every stage, so the match
// with the program's own list is checked first.
TEST_F(FrmAyarlarTest, EverySettingHasItsDefaultAndComesBackAfterUygula)
{
    // The table covers the window's settings, each once, in its section.
    ASSERT_EQ(std::size(kAyarTablosu), ProgramAyarSatirlari().size());
    for (const TAyarSatiri& s : ProgramAyarSatirlari()) {
        // The sizes are equal and each program key must be found here, so neither list can have a
        // setting the other lacks as long as the keys are unique. The keys are C strings and are
        // compared by content, not by pointer.
        const auto it = std::find_if(std::begin(kAyarTablosu), std::end(kAyarTablosu),
                                     [&](const AyarTablosuSatiri& a) { return qstrcmp(a.anahtar, s.Anahtar) == 0; });
        // Has to be an ASSERT: the next line reads through the iterator, which is not allowed at
        // the end of the table.
        ASSERT_NE(it, std::end(kAyarTablosu)) << s.Anahtar;
        EXPECT_STREQ(it->bolum, s.Bolum) << s.Anahtar;
    }

    // No file, then an empty one: the design values, whatever the controls held.
    for (const bool bosDosya : {false, true}) {
        SCOPED_TRACE(bosDosya ? "empty file" : "no file");
        // The controls are moved off their defaults first. Otherwise a load that did nothing would
        // pass, as a new window shows the defaults anyway.
        for (const AyarTablosuSatiri& s : kAyarTablosu)
            kontrolDegistir(*FrmAyarlar, s.anahtar, QString::fromUtf8(s.degisik));
        if (bosDosya) {
            // QFile does not create folders, and nothing has been saved yet that would have made
            // this one. Opening for writing is enough to leave a file of zero bytes.
            QDir().mkpath(Klasor().IniDizini);
            QFile f(Klasor().AnaAyarIniYolu);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        FrmAyarlar->btnAyarYukleClick();
        degerleriBekle(false);
        EXPECT_EQ(ProgramAyari(), TProgramAyarlari());
        EXPECT_EQ(FrmAyarlar->LSTStokBirimListesi->toPlainText().split(u'\n'), kVarsayilanBirimler);
    }
    EXPECT_DOUBLE_EQ(TProgramAyarlari::KDVOrani(ProgramAyari().edtFTDefaultKDVoran), 18.0);
    // The stored number is an item index counted from 0, so 2 means the third item.
    EXPECT_EQ(ProgramAyari().cbTarihFarkAy, 2) << "the item \"3\"";

    // Other sections of the file (the home panels' places) stay as they are.
    {
        // The inner scope closes the file, so its text is on disk before the window saves. This
        // section belongs to no setting in the table, and the save has to carry it over.
        QFile f(Klasor().AnaAyarIniYolu);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[FrmAnaForm]\nPNLCariBul_Left=12\n");
    }
    // Every control changed, then "Uygula".
    const int sonuc = goster([](TFrmAyarlar& f) {
        for (const AyarTablosuSatiri& s : kAyarTablosu)
            kontrolDegistir(f, s.anahtar, QString::fromUtf8(s.degisik));
        f.BTNUygulaClick();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(sonuc, vn::ui::mrOk);
    // Saving successfully is silent. If a message does appear, its text goes into the failure
    // output.
    EXPECT_EQ(vn::test::dialogs().count(), 0) << vn::test::dialogs().texts().join(u'|').toStdString();

    // Stored unscrambled, one key per control under its page's section.
    const vn::sys::IniFile ini(Klasor().AnaAyarIniYolu);
    // Reads the file directly, not through TProgramAyarlari, so a fault made alike in saving and
    // loading cannot hide. "<missing>" tells an absent key from one with an empty value.
    for (const AyarTablosuSatiri& s : kAyarTablosu) {
        const QString bolum = QLatin1String(s.bolum), anahtar = QLatin1String(s.anahtar);
        EXPECT_EQ(ini.readString(bolum, anahtar, QStringLiteral("<missing>")), QString::fromUtf8(s.degisik))
            << s.bolum << "/" << s.anahtar;
    }
    // EdtKDVOran is shown on the stock page but belongs to GenelAyarlar; a save that took the
    // section from the page would put it here.
    EXPECT_FALSE(ini.keyExists(QStringLiteral("StokModulu"), QStringLiteral("EdtKDVOran")));
    EXPECT_EQ(ini.readString(QStringLiteral("FrmAnaForm"), QStringLiteral("PNLCariBul_Left")), QStringLiteral("12"));

    // A restart: a new window and the live settings of a fresh run.
    ProgramAyari() = TProgramAyarlari();
    // ProgramAyari() was reset just before, so the changed values can come from nowhere but the
    // files.
    yeniPencere();
    degerleriBekle(true);
    EXPECT_EQ(ProgramAyari().edtFTDefaultKDVoran, QStringLiteral("20"));
    EXPECT_EQ(ProgramAyari().cbTarihFarkAy, 11);
}

TEST_F(FrmAyarlarTest, CashAndBankDirectionsKeepTheirOwnKeys)
{
    // The two values differ in each round and are swapped in the second. If both groups shared a
    // key, or had theirs crossed, at least one of them would come back wrong.
    for (const auto& [kasa, banka] : {std::pair{1, 0}, std::pair{0, 1}}) {
        goster([&](TFrmAyarlar& f) {
            f.RDIslemTuruKasaDefault->setItemIndex(kasa);
            f.RDIslemTuruBankaDefault->setItemIndex(banka);
            f.BTNUygulaClick();
        });
        ProgramAyari() = TProgramAyarlari();
        TFrmAyarlar& f = yeniPencere();
        EXPECT_EQ(f.RDIslemTuruKasaDefault->itemIndex(), kasa);
        EXPECT_EQ(f.RDIslemTuruBankaDefault->itemIndex(), banka);
        EXPECT_EQ(ProgramAyari().RDIslemTuruKasaDefault, kasa);
        EXPECT_EQ(ProgramAyari().RDIslemTuruBankaDefault, banka);
    }
    // Index 1 carries a different text in each group, which shows that the groups were not swapped
    // on the page.
    EXPECT_EQ(FrmAyarlar->RDIslemTuruBankaDefault->itemText(1), QStringLiteral("Bankadan Tahsilat Seçilsin"));
    EXPECT_EQ(FrmAyarlar->RDIslemTuruKasaDefault->itemText(1), QStringLiteral("Nakit Girişi seçilsin"));
}

// Separates three states of a setting: what the control shows, what ProgramAyari() holds for the
// run, and what the file holds. The close box leaves the first two changed and the file untouched,
// while BTNIptalClick brings the first two back to the file.
TEST_F(FrmAyarlarTest, CloseBoxKeepsAChangeForTheRunAndIptalRestoresTheStoredValue)
{
    // The close box: in force at once, never stored.
    goster([](TFrmAyarlar& f) {
        f.cbFTRKesinYuvarla->click();
        f.close();
    });
    EXPECT_TRUE(ProgramAyari().cbFTRKesinYuvarla);
    EXPECT_FALSE(QFile::exists(Klasor().AnaAyarIniYolu));
    // Yukle() returns a fresh copy read from disk and leaves ProgramAyari() as it is, so the live
    // value and the stored one can be compared side by side.
    EXPECT_FALSE(TProgramAyarlari::Yukle().cbFTRKesinYuvarla) << "what the next start reads";
    goster([](TFrmAyarlar& f) { EXPECT_TRUE(f.cbFTRKesinYuvarla->isChecked()) << "shown again as in force"; });

    // "İptal": the stored value again, in the settings and in the control.
    goster([](TFrmAyarlar& f) {
        f.CBHomeStokBulGoster->click();
        f.BTNUygulaClick();
    });
    // An ASSERT because the next step depends on it: without a stored "on" there would be nothing
    // for BTNIptalClick to restore.
    ASSERT_TRUE(TProgramAyarlari::Yukle().CBHomeStokBulGoster);
    goster([](TFrmAyarlar& f) {
        // Goes from on to off. The live setting follows before any button is pressed, so
        // cancelling has to undo a change already in force.
        f.CBHomeStokBulGoster->click();
        EXPECT_FALSE(ProgramAyari().CBHomeStokBulGoster);
        f.BTNIptalClick();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(ProgramAyari().CBHomeStokBulGoster);
    EXPECT_TRUE(FrmAyarlar->CBHomeStokBulGoster->isChecked());
    // The click from the first window was never stored by itself. It stayed in the live settings,
    // the later BTNUygulaClick wrote them all, and so reading the file again gives true.
    EXPECT_TRUE(ProgramAyari().cbFTRKesinYuvarla) << "stored with the whole settings by the Uygula between";
}

TEST_F(FrmAyarlarTest, StoredValuesThatAreNoChoiceKeepTheDefault)
{
    QDir().mkpath(Klasor().IniDizini);
    QFile f(Klasor().AnaAyarIniYolu);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Each line is a value its setting cannot take: 12 is one past the last index, -1 and 2 are
    // outside their lists, "belki" is no Boolean, "x" no index and "yok" no rate. The empty
    // EdtTLBirim is the exception, since a text may be empty.
    f.write("[GenelAyarlar]\ncbTarihFarkAy=12\nCBHomeStokBulFiyatGoster=-1\ncbWebHaberGoster=belki\n"
            "EdtTLBirim=\n[KasaBankaModulu]\nRDIslemTuruKasaDefault=2\nRDIslemTuruBankaDefault=x\n"
            "[FaturaModul]\nedtFTDefaultKDVoran=yok\n");
    // Closing writes out the buffered text; Yukle() opens the file on its own and might otherwise
    // find it empty.
    f.close();
    const TProgramAyarlari a = TProgramAyarlari::Yukle();
    EXPECT_EQ(a.cbTarihFarkAy, 2);
    EXPECT_EQ(a.CBHomeStokBulFiyatGoster, 0);
    EXPECT_TRUE(a.cbWebHaberGoster);
    EXPECT_EQ(a.EdtTLBirim, QString()) << "an empty text is a value";
    EXPECT_EQ(a.RDIslemTuruKasaDefault, 1);
    EXPECT_EQ(a.RDIslemTuruBankaDefault, 1);
    EXPECT_DOUBLE_EQ(TProgramAyarlari::KDVOrani(a.edtFTDefaultKDVoran), 18.0);
    // The rate is kept as text and turned into a number on use, with the decimal comma of Turkish
    // input accepted.
    EXPECT_DOUBLE_EQ(TProgramAyarlari::KDVOrani(QStringLiteral("8,5")), 8.5);
}

// Follows the unit list from its defaults through its own file and into combo boxes of both kinds.
// Blank lines stay in the file but are left out when a combo is filled.
TEST_F(FrmAyarlarTest, TheUnitListHasItsOwnFileAndFillsTheUnitCombos)
{
    EXPECT_FALSE(QFile::exists(TProgramAyarlari::BirimListesiDosyasi()));
    QComboBox combo;
    combo.setEditable(true);
    // Filling replaces the items, so text already in an editable combo has to be kept and put
    // back.
    combo.setEditText(QStringLiteral("Koli"));
    StokBirimListesiDoldur(&combo);
    QStringList ogeler;
    for (int i = 0; i < combo.count(); ++i)
        ogeler << combo.itemText(i);
    EXPECT_EQ(ogeler, kVarsayilanBirimler);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Koli"));

    goster([](TFrmAyarlar& f) {
        f.LSTStokBirimListesi->setPlainText(QStringLiteral("Adet\n\nKoli\nDüzine\nGram"));
        f.BTNUygulaClick();
    });
    // Compared as bytes to pin down the format: UTF-8, the blank line kept, and a line end after
    // the last unit although the edit had none.
    EXPECT_EQ(dosyaBaytlari(TProgramAyarlari::BirimListesiDosyasi()), QByteArray("Adet\n\nKoli\nDüzine\nGram\n"));
    EXPECT_FALSE(vn::sys::IniFile(Klasor().AnaAyarIniYolu).keyExists(QStringLiteral("StokModulu"),
                                                                       QStringLiteral("LSTStokBirimListesi")));
    ProgramAyari() = TProgramAyarlari::Yukle();
    QComboBox secim;  // not editable: the current text stays chosen when it is a unit
    // "Gram" starts at index 0 and ends at index 3, so the choice has to be found again by its
    // text; keeping the index would select "Adet".
    secim.addItem(QStringLiteral("Gram"));
    StokBirimListesiDoldur(&secim);
    ogeler.clear();
    for (int i = 0; i < secim.count(); ++i)
        ogeler << secim.itemText(i);
    // The extra parentheses are needed: the preprocessor would take the commas inside the braces
    // as separating macro arguments.
    EXPECT_EQ(ogeler, (QStringList{QStringLiteral("Adet"), QStringLiteral("Koli"), QStringLiteral("Düzine"),
                                   QStringLiteral("Gram")}))
        << "blank lines are left out";
    EXPECT_EQ(secim.currentText(), QStringLiteral("Gram"));
}

// Either file read-only: a message, both files as they were, the window open.
TEST_F(FrmAyarlarTest, ASaveThatCannotWriteStoresNothingAndKeepsTheWindowOpen)
{
    // A first save creates both files. Without it there would be nothing to make read-only and no
    // earlier contents to compare with.
    goster([](TFrmAyarlar& f) { f.BTNUygulaClick(); });
    const QString ini = Klasor().AnaAyarIniYolu;
    const QString birim = TProgramAyarlari::BirimListesiDosyasi();
    // Taking the files in turn matters: whichever is written first, one round has the other one
    // refuse, and a save that had already written the first would show as a changed file.
    for (const QString& saltOkunur : {ini, birim}) {
        SCOPED_TRACE(saltOkunur.toStdString());
        vn::test::dialogs().reset();
        const QByteArray eskiIni = dosyaBaytlari(ini), eskiBirim = dosyaBaytlari(birim);
        ASSERT_FALSE(eskiIni.isEmpty());
        ASSERT_TRUE(QFile::setPermissions(saltOkunur, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        // Changes something destined for each file, so that a partial save could not go unseen
        // because the contents happened to be equal.
        const int sonuc = goster([](TFrmAyarlar& f) {
            f.cbFTRKesinYuvarla->click();
            f.LSTStokBirimListesi->appendPlainText(QStringLiteral("Paket"));
            f.BTNUygulaClick();
            EXPECT_TRUE(f.isVisible()) << "Uygula leaves the window open";
        });
        // Uygula did not end the window, so the script's own mrCancel is the result.
        EXPECT_NE(sonuc, vn::ui::mrOk);
        EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Ayarlar kaydedilemedi.")));
        EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("salt okunur")));
        EXPECT_EQ(dosyaBaytlari(ini), eskiIni);
        EXPECT_EQ(dosyaBaytlari(birim), eskiBirim);
        EXPECT_TRUE(ProgramAyari().cbFTRKesinYuvarla) << "the change stays in force for the run";
        ASSERT_TRUE(QFile::setPermissions(saltOkunur, QFile::ReadOwner | QFile::WriteOwner));
        // Loads the stored values again before the next round. Otherwise the setting would still
        // be on, the next click would turn it off, and the check for true would fail.
        FrmAyarlar->btnAyarYukleClick();
    }
}

TEST_F(FrmAyarlarTest, SideBarShowsEachPageWithHiddenTabs)
{
    struct Oge {
        const char* baslik;
        // A pointer to member, because the table is built before the window is at hand;
        // `f.*o.sayfa` picks the page from the window the lambda receives.
        QWidget* TFrmAyarlar::*sayfa;
    };
    const Oge ogeler[] = {
        {"Genel Ayarlar", &TFrmAyarlar::TBGenelAyar},          {"Kod Tanımları", &TFrmAyarlar::TBKodTanim},
        {"Mail Gönderme Ayarları", &TFrmAyarlar::TBMailAyarlari}, {"Stok Modülü", &TFrmAyarlar::TBStokAyar},
        {"Kasa Banka Modülü", &TFrmAyarlar::TBKasaBanka},         {"Fatura Modülü", &TFrmAyarlar::TBFaturaModul},
        {"Perakende Satış", &TFrmAyarlar::tbPerakende},
    };
    goster([&](TFrmAyarlar& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Velkora Ayarlar"));
        EXPECT_FALSE(f.PagesAyarlar->tabsVisible());
        EXPECT_EQ(f.PagesAyarlar->page(f.PagesAyarlar->currentIndex()), f.TBGenelAyar);
        // The last entry leaves the window on the "Perakende Satış" page. The second showing after
        // this block therefore proves that opening goes back to the general page and does not
        // merely stay there.
        for (const Oge& o : ogeler) {
            ASSERT_TRUE(f.dxNavBar1->activate(QString::fromUtf8(o.baslik))) << o.baslik;
            EXPECT_EQ(f.PagesAyarlar->page(f.PagesAyarlar->currentIndex()), f.*o.sayfa) << o.baslik;
        }
        // Where the edit is shown and where it is stored differ: it sits on the stock page, while
        // its key is in the GenelAyarlar section.
        EXPECT_TRUE(f.TBStokAyar->isAncestorOf(f.EdtKDVOran)) << "shown on the stock page";
    });
    // Shown again: the general page first.
    goster([](TFrmAyarlar& f) { EXPECT_EQ(f.PagesAyarlar->page(f.PagesAyarlar->currentIndex()), f.TBGenelAyar); });
}
