// The settings window on both engines: readers follow a change at once, the
// company's mail row with its scrambled password, and the code list.
#include "core/ui/FrmAyarlar.h"

#include "common/MetinSifreleme.h"
#include "core/AktifOturum.h"
#include "core/ui/CoreKurulum.h"
#include "core/ui/Fonk.h"
#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "core/ui/FormGetir.h"
#include "core/Globals.h"
#include "core/MailAyari.h"
#include "core/MenuKomutlari.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "platform/db/Dataset.h"
#include "platform/sys/CodePage1254.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/PageControl.h"
#include "support/CoreFixture.h"
#include "support/UiTestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using vn::db::Dataset;
using vn::ui::ModalRunner;

// The company's title, with the letters that need care.
const QString kSirketUnvani = QStringLiteral("ÖRNEK TİCARET ŞİRKETİ");

// Messages logged while alive.
class GunlukYakala {
public:
    // Installing the handler affects the whole process, not just this object. The previous handler
    // is kept so that the destructor can put it back, so captures have to end in the reverse order
    // of their start.
    GunlukYakala() { m_onceki = qInstallMessageHandler(&GunlukYakala::yaz); }
    ~GunlukYakala() { qInstallMessageHandler(m_onceki); }
    // Qt's handler is a plain function pointer and gets no object, so the lines live in a function
    // static. They outlast the capture and add up across captures: clear the list before a new
    // one, and read it after the scope has ended if convenient.
    static QStringList& satirlar()
    {
        static QStringList l;
        return l;
    }

private:
    // Lines are collected and not passed on to m_onceki, so nothing logged during a capture
    // reaches the usual output.
    static void yaz(QtMsgType, const QMessageLogContext&, const QString& m) { satirlar() << m; }
    QtMessageHandler m_onceki;
};

// Types into a data-aware edit as the user does, replacing its text.
void alanaYaz(vn::ui::DbEdit* e, const QString& metin)
{
    // Without the selection the typed text would join what the edit already shows, such as the
    // port 587 offered for a new row.
    e->selectAll();
    vn::test::typeText(e, metin);
}

// The files below a folder (or the file itself) whose bytes hold one of the needles.
QStringList baytAra(const QString& yol, const QList<QByteArray>& igneler)
{
    QStringList bulunan;
    QStringList dosyalar;
    // A path that does not exist matches neither branch and gives an empty list, so callers may
    // pass a journal's name without checking that the file is there.
    if (QFileInfo(yol).isDir()) {
        QDirIterator it(yol, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            dosyalar << it.next();
    } else if (QFileInfo::exists(yol)) {
        dosyalar << yol;
    }
    for (const QString& d : dosyalar) {
        QFile f(d);
        // A file that cannot be opened is passed over silently. An empty result therefore means
        // "not found in what could be read", and a caller that needs more has to prove that the
        // search reached the data.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray b = f.readAll();
        // A file is added once per matching needle, so it can appear twice in the result. The
        // callers compare with an empty list or ask isEmpty(), where that makes no difference.
        for (const QByteArray& i : igneler)
            if (b.contains(i))
                bulunan << d;
    }
    return bulunan;
}

// Gives each test an empty code list and mail table, one company and default settings, on the
// engine the suite's parameter picks. Tests open the window with menudenAc, which goes through the
// menu command, and then look at the database and at the readers of the settings to see what the
// window did.
class FrmAyarlarDbTest : public vn::test::CoreDbTest {
protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or fatal failure inside the base's SetUp returns from that function alone, so it
        // has to be asked for here before db() is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The settings go to the test's own folder, which is also the folder searched later for
        // the clear password. ProgramAyari() is global and would otherwise carry one test's
        // changes into the next.
        Klasor().IniDizini = tempPath(QStringLiteral("ini"));
        Klasor().AnaAyarIniYolu = Klasor().IniDizini + QStringLiteral("/FAnaAyarlar.ini");
        ProgramAyari() = TProgramAyarlari();

        createTable(QStringLiteral("Kx_1_1_Kodlar"),
                    QStringLiteral("KodID:id, KodAdi:text, KodAciklama:text, Metin:text, Sayi:int, ArtisSayi:int, "
                                   "KodHanesiUzunluk:int"));
        // SQLite and MySQL spell the self-numbering key differently; the rest of the statement is
        // common to both.
        const QString kimlik = isLocal() ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                                         : QStringLiteral("INT AUTO_INCREMENT PRIMARY KEY");
        // Written out in SQL because the column widths matter: strSifre holds 100 characters,
        // exactly what a 75-character password scrambles to.
        execAll({QStringLiteral("CREATE TABLE Kx_1_1_MailAyar (MailAyarID %1, SMTPPort INTEGER DEFAULT 0, "
                                "MailAdresi VARCHAR(100), strMail VARCHAR(100), strSifre VARCHAR(100), "
                                "SMTPHost VARCHAR(100), Unvan VARCHAR(225))")
                     .arg(kimlik)});
        createTable(QStringLiteral("SirketKarti"), QStringLiteral("SirketID:id, SirketUnvan:text"));
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO SirketKarti (SirketID, SirketUnvan) VALUES (1, ?)"),
                              {kSirketUnvani}));  // company 1 by its own id: a server may step ids
        db().invalidateMetadata();
        // The mail page offers this company's title as the sender name of a new row, so the
        // dataset has to be open before the window is used.
        AktifOturum->ADOAktifSirket->setSql(QStringLiteral("Select * From SirketKarti Where SirketID=1"));
        ASSERT_TRUE(FonkDB->fnkAdoAktif(*AktifOturum->ADOAktifSirket));

        // The hook captures this test object, so TearDown clears it; left in place it would point
        // to a destroyed fixture.
        Servis::BTNAyarlarUygula = [this] { ++m_uygulandi; };
        CoreKur();
    }
    void TearDown() override
    {
        // The window goes before the base's TearDown because its datasets work on the test's
        // connection. The null pointer keeps the next test from deleting it again.
        delete FrmAyarlar;
        FrmAyarlar = nullptr;
        ModalRunner::removeScript(QStringLiteral("TFrmAyarlar"));
        MenuKomutlari::Kaldir(QStringLiteral("mAyarProgramAyarlari"));
        Servis::BTNAyarlarUygula = nullptr;
        vn::test::verifyDialogsUsed();
        CoreDbTest::TearDown();
    }

    // Opens the window from the menu; `kullanici` plays the user.
    void menudenAc(std::function<void(TFrmAyarlar&)> kullanici)
    {
        // The script stands in for the user while the window is modal. It is registered until
        // TearDown, longer than this call lasts, so `kullanici` is captured by value. What that
        // function itself captures by reference has to live until the window has closed, which
        // holds for locals of the test body.
        ModalRunner::script(QStringLiteral("TFrmAyarlar"), [kullanici](vn::ui::Form& f) {
            kullanici(static_cast<TFrmAyarlar&>(f));
            return static_cast<int>(vn::ui::mrCancel);
        });
        MenuKomutlari::Calistir(QStringLiteral("mAyarProgramAyarlari"));
    }

    int sayi(const QString& sql) { return db().scalar(sql).toInt(); }
    // Has no WHERE clause and so relies on the table holding a single row, the rule the mail tests
    // check.
    QString saklananSifre() { return db().scalar(QStringLiteral("SELECT strSifre FROM Kx_1_1_MailAyar")).toString(); }

    // Counts the calls of Servis::BTNAyarlarUygula. The menu command makes one after the window
    // ends, whichever way it was closed.
    int m_uygulandi = 0;
};

}  // namespace

// Checks two kinds of reader, the code generator and the invoice line calculation, before and
// after the settings change. Neither is told of the change: both have to look at the live settings
// when they are called.
TEST_P(FrmAyarlarDbTest, ReadersFollowTheWindowAtOnce)
{
    // The last number used is 41, the step 1 and the width 6, so the next code is FT000042, or
    // FT42 without leading zeros. Passing false to OtoKodVer leaves the counter alone, which is
    // why all three calls in this test give 42.
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kx_1_1_Kodlar (KodAdi, KodAciklama, Metin, Sayi, ArtisSayi, "
                                         "KodHanesiUzunluk) VALUES ('SatisFaturaNo', 'Satış Faturası', 'FT', 41, 1, 6)")));
    createTable(QStringLiteral("Kx_1_1_CariHareket"),
                QStringLiteral("CariHareketID:id, FaturaID:int, KdvDahil:bool, BFiyat:float, Miktar:float, "
                               "KDVOran:float, IskOran1:float, IskOran2:float, IskOran3:float, IskOran4:float, "
                               "IskOran5:float, OTVOran:float, OIVOran:float, TevkifatPayOran:float, "
                               "TevkifatPaydaOran:float"));
    // 33.333 times 3 is 99.999, a total that shows at once whether rounding is on: it becomes
    // 100.0.
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kx_1_1_CariHareket (FaturaID, BFiyat, Miktar) VALUES (1, 33.333, 3)")));
    Dataset satirlar(&db());
    satirlar.setSql(QStringLiteral("Select * from Kx_1_1_CariHareket"));
    for (const char* a : {"HSBAraToplam", "HSBIskontoTutar", "HSBIskontoHaric", "HSBOTVTutar", "HSBOTVDahilTopFiyat",
                          "HSBOIVTutar", "HSBKdvTutar", "HSBTevkifatTutar", "HSBKdvDahilFiyat", "HSBNetTutar"})
        satirlar.addCalculatedField(QLatin1String(a), vn::db::DataType::Float);
    satirlar.onCalcFields = [](Dataset& d) { fonkStok->fnkStokHarCALC(d); };
    satirlar.onNewRecord = [](Dataset& d) { fonkStok->fnkStokHarOnNew(d); };
    ASSERT_TRUE(satirlar.open()) << satirlar.lastError().toStdString();
    EXPECT_EQ(Fonk->OtoKodVer(QStringLiteral("SatisFaturaNo"), false), QStringLiteral("FT000042"));
    EXPECT_NEAR(satirlar.field("HSBAraToplam").asFloat(), 99.999, 1e-9);

    // Clicks toggle from the defaults: leading zeros go off, exact rounding goes on, and "VAT
    // included" goes off. The VAT rate changes from 18 to 8.
    menudenAc([](TFrmAyarlar& f) {
        f.CBKodVerirkenOneSifirKoy->click();
        f.cbFTRKesinYuvarla->click();
        f.cbFTRdefaultKDVDahil->click();
        f.edtFTDefaultKDVoran->setText(QStringLiteral("8"));
        f.BTNUygulaClick();
    });
    EXPECT_EQ(m_uygulandi, 1) << "the menu applies the settings after the window";

    EXPECT_EQ(Fonk->OtoKodVer(QStringLiteral("SatisFaturaNo"), false), QStringLiteral("FT42"));
    // The calculated fields keep their old values until the rows are read again, so the new
    // rounding shows after a requery.
    ASSERT_TRUE(satirlar.requery());
    EXPECT_NEAR(satirlar.field("HSBAraToplam").asFloat(), 100.0, 1e-9);
    // Appending runs onNewRecord, where fnkStokHarOnNew fills in the default rate and the VAT
    // flag. The row is cancelled afterwards, so it never reaches the table.
    ASSERT_TRUE(satirlar.append());
    EXPECT_EQ(satirlar.field("KDVOran").asFloat(), 8.0);
    EXPECT_FALSE(satirlar.field("KdvDahil").asBoolean());
    satirlar.cancel();

    // The close box: in force for the run as well, the menu applies it too.
    menudenAc([](TFrmAyarlar& f) {
        // A second click turns the leading zeros back on. BTNUygulaClick is not called this time,
        // yet the next code must be FT000042 again.
        f.CBKodVerirkenOneSifirKoy->click();
        f.close();
    });
    EXPECT_EQ(m_uygulandi, 2);
    EXPECT_EQ(Fonk->OtoKodVer(QStringLiteral("SatisFaturaNo"), false), QStringLiteral("FT000042"));
}

TEST_P(FrmAyarlarDbTest, MailPageMakesOneRowAndKeepsThePasswordScrambled)
{
    // The Ş and ü have different bytes in UTF-8, Windows-1254 and UTF-16, so the password is
    // searched for below in all three forms.
    const QString sifre = QStringLiteral("Gizli-Şifre_9ü");
    const QString satirSay = QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_MailAyar");
    ASSERT_EQ(sayi(satirSay), 0);
    GunlukYakala::satirlar().clear();
    {
        // The capture covers the whole life of the modal window and ends with this scope, before
        // the results are checked.
        GunlukYakala gunluk;
        menudenAc([&](TFrmAyarlar& f) {
            // An ASSERT inside a lambda leaves the lambda, not the test: the checks after
            // menudenAc still run and would fail as well. The values expected below are offered on
            // the page while the table is still empty.
            ASSERT_TRUE(f.dxNavBar1->activate(QStringLiteral("Mail Gönderme Ayarları")));
            EXPECT_EQ(f.EdtUnvan->text(), kSirketUnvani);
            EXPECT_EQ(f.EdtSMTPPort->text(), QStringLiteral("587"));
            EXPECT_FALSE(f.EdtSMTPHost->text().isEmpty());
            EXPECT_FALSE(f.EdtstrMail->text().isEmpty());
            EXPECT_TRUE(f.EdtstrSifre->text().isEmpty());
            EXPECT_EQ(f.EdtstrSifre->echoMode(), QLineEdit::Password);
            // Scrambling turns 3 characters into 4, so 75 become 100 and just fill the column.
            EXPECT_EQ(f.EdtstrSifre->maxLength(), 75);
            f.EdtstrSifre->setText(sifre);
            alanaYaz(f.EdtSMTPHost, QStringLiteral("smtp.velkora.com.tr"));
            f.cxButton1Click();
        });
    }
    EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Mail Ayarlarınız Kaydedildi."));
    ASSERT_EQ(sayi(satirSay), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Unvan FROM Kx_1_1_MailAyar")).toString(), kSirketUnvani);
    EXPECT_EQ(sayi(QStringLiteral("SELECT SMTPPort FROM Kx_1_1_MailAyar")), 587);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SMTPHost FROM Kx_1_1_MailAyar")).toString(),
              QStringLiteral("smtp.velkora.com.tr"));
    // Compared in both directions: the same text and key must scramble to the same result, and
    // unscrambling must give the password back with its Turkish letters.
    EXPECT_EQ(saklananSifre(), MetinSifrele(sifre, ProgramBilgi().SifrelemeAnahtari));
    EXPECT_EQ(MetinCoz(saklananSifre(), ProgramBilgi().SifrelemeAnahtari), sifre);
    for (const QString& satir : GunlukYakala::satirlar())
        EXPECT_FALSE(satir.contains(sifre)) << "logged: " << satir.toStdString();

    // No clear password in any file: the data file and its journal, the ini folder.
    const QList<QByteArray> igneler{sifre.toUtf8(), vn::sys::CodePage1254::fromUnicode(sifre),
                                    QByteArray(reinterpret_cast<const char*>(sifre.utf16()), sifre.size() * 2)};
    EXPECT_EQ(baytAra(Klasor().IniDizini, igneler), QStringList());
    if (isLocal()) {
        // The empty suffix stands for the data file itself. The other two are SQLite's side files,
        // where a row may sit before it reaches the data file.
        for (const QString& ek : {QString(), QStringLiteral("-wal"), QStringLiteral("-journal")})
            EXPECT_EQ(baytAra(params().path + ek, igneler), QStringList());
    } else {
        // The server's files, when this user can read them (a private test server).
        const QString klasor = db().scalar(QStringLiteral("SELECT @@datadir")).toString();
        if (QFileInfo(klasor).isReadable()) {
            EXPECT_EQ(baytAra(klasor, igneler), QStringList());
            // The counter-check for the line above: the scrambled password has to turn up, or
            // finding no clear one would prove nothing, since baytAra skips files it cannot open.
            EXPECT_FALSE(baytAra(klasor, {saklananSifre().toLatin1()}).isEmpty())
                << "the search sees the row's files";
        }
    }

    // Shown again: the same row, the password masked and unchanged.
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kx_1_1_Kodlar (KodAdi, KodAciklama, Metin, Sayi, ArtisSayi, "
                                         "KodHanesiUzunluk) VALUES ('SatisFaturaNo', 'Satış Faturası', 'FT', 41, 1, 6)")));
    // A new window has to fill the password edit from the stored row; the old one could simply
    // still hold the typed text.
    delete FrmAyarlar;
    FrmAyarlar = nullptr;
    menudenAc([&](TFrmAyarlar& f) {
        EXPECT_EQ(f.EdtstrSifre->echoMode(), QLineEdit::Password);
        EXPECT_EQ(f.EdtstrSifre->text(), sifre);
        EXPECT_EQ(f.EdtSMTPHost->text(), QStringLiteral("smtp.velkora.com.tr"));
        // The pictures of the pages are taken on the server engine alone; this return leaves the
        // lambda, and the row count below is still checked.
        if (!isLocal())
            return;
        const std::pair<const char*, const char*> sayfalar[] = {
            {"Genel Ayarlar", "genel"},        {"Kod Tanımları", "kodlar"},      {"Mail Gönderme Ayarları", "mail"},
            {"Stok Modülü", "stok"},           {"Kasa Banka Modülü", "kasabanka"}, {"Fatura Modülü", "fatura"},
            {"Perakende Satış", "perakende"}};
        int n = 0;
        for (const auto& [baslik, dosya] : sayfalar) {
            f.dxNavBar1->activate(QString::fromUtf8(baslik));
            EXPECT_TRUE(f.grab().save(
                vn::test::screenshotPath(QStringLiteral("ayarlar-%1-%2.png").arg(++n).arg(QLatin1String(dosya)))));
        }
    });
    EXPECT_EQ(sayi(satirSay), 1) << "a second opening makes no second row";
}

TEST_P(FrmAyarlarDbTest, MailRowRefusesWhatItCannotKeep)
{
    struct Durum {
        QString sifre;
        int port;
        const char* mesaj;  // nullptr: stored
    };
    // The limit counts characters, not UTF-8 bytes: the last two letters take two bytes each
    // there, 77 in all, and the password must still be accepted.
    const QString uzun = QString(73, u'a') + QStringLiteral("şİ");  // 75 characters, scrambled to 100
    // The order matters. The first case stores a row with port 587, and each later one must leave
    // that row as it was. They are one character too many (76), a character Windows-1254 lacks,
    // and a port below and above 1 to 65535.
    const Durum durumlar[] = {
        {uzun, 587, nullptr},
        {uzun + u'x', 587, "en fazla 75 karakter"},
        {QStringLiteral("şifre✓"), 587, "Şifrede kullanılamayan karakter var: ✓"},
        {QStringLiteral("sifre"), 0, "SMTP Port No 1 ile 65535 arasında olmalı."},
        {QStringLiteral("sifre"), 70000, "SMTP Port No 1 ile 65535 arasında olmalı."},
    };
    menudenAc([&](TFrmAyarlar& f) {
        for (const Durum& d : durumlar) {
            SCOPED_TRACE(d.sifre.toStdString());
            vn::test::dialogs().reset();
            const QString onceki = saklananSifre();
            // Past the edit's length limit, as a paste into an unlimited edit would come.
            f.EdtstrSifre->setMaxLength(32767);
            f.EdtstrSifre->setText(d.sifre);
            alanaYaz(f.EdtSMTPPort, QString::number(d.port));
            f.cxButton1Click();
            if (!d.mesaj) {
                EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Mail Ayarlarınız Kaydedildi."));
                EXPECT_EQ(saklananSifre().size(), 100);
                EXPECT_EQ(MetinCoz(saklananSifre(), ProgramBilgi().SifrelemeAnahtari), d.sifre);
            } else {
                EXPECT_TRUE(vn::test::dialogs().last().text.contains(QString::fromUtf8(d.mesaj)))
                    << vn::test::dialogs().last().text.toStdString();
                // In the port cases the password itself would be acceptable, so this also shows
                // that a refused port stops the whole save.
                EXPECT_EQ(saklananSifre(), onceki);
            }
        }
        // The last case leaves 70000 in the open edit. Cancelling drops it before the window ends,
        // and the table must still hold 587.
        f.AdoMailAyar->cancel();
    });
    EXPECT_EQ(sayi(QStringLiteral("SELECT SMTPPort FROM Kx_1_1_MailAyar")), 587);
}

TEST_P(FrmAyarlarDbTest, CodeListIsEditedAndDeletedOnlyAfterAsking)
{
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kx_1_1_Kodlar (KodAdi, KodAciklama, Metin, Sayi, ArtisSayi, "
                                         "KodHanesiUzunluk) VALUES ('SatisFaturaNo', 'Satış Faturası', 'FT', 41, 1, 6)")));
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kx_1_1_Kodlar (KodAdi, KodAciklama, Metin, Sayi, ArtisSayi, "
                                         "KodHanesiUzunluk) VALUES ('AlisFaturaNo', 'Alış Faturası', 'AF', 7, 1, 4)")));
    const QString say = QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_Kodlar");
    menudenAc([&](TFrmAyarlar& f) {
        Dataset& k = *f.AdoKodlar;
        ASSERT_TRUE(k.isOpen());
        ASSERT_EQ(k.recordCount(), 2);
        // btnKodSilClick deletes the dataset's current row, so this picks the victim.
        // SatisFaturaNo has to survive for the checks at the end.
        ASSERT_TRUE(k.locate(QStringLiteral("KodAdi"), QStringLiteral("AlisFaturaNo")));

        vn::test::dialogs().answerNo(QStringLiteral("Kaydı silmek istiyor musunuz?"));
        f.btnKodSilClick();
        EXPECT_EQ(sayi(say), 2);
        vn::test::dialogs().answerYes(QStringLiteral("Kaydı silmek istiyor musunuz?"));
        f.btnKodSilClick();
        EXPECT_EQ(sayi(say), 1);
        EXPECT_EQ(k.recordCount(), 1);

        // A digit count no code could hold is refused.
        ASSERT_TRUE(k.edit());
        // The number fits an int, so it is the range check at post that refuses it. The failed
        // post leaves the edit open, hence the cancel before the next edit.
        k.field(QStringLiteral("KodHanesiUzunluk")).setValue(2000000000);
        EXPECT_FALSE(k.post());
        EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Hane Uzunluğu 0 ile 30 arasında olmalı.")));
        k.cancel();
        // An edit still open when the window closes is stored.
        ASSERT_TRUE(k.edit());
        // There is no post() here on purpose: closing with BTNUygulaClick has to store the pending
        // edit itself.
        k.field(QStringLiteral("Metin")).setValue(QStringLiteral("FTR"));
        f.BTNUygulaClick();
    });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Metin FROM Kx_1_1_Kodlar")).toString(), QStringLiteral("FTR"));
    // New prefix, old counter: 41 plus 1 at width 6. The width also shows that the refused
    // 2000000000 left no trace.
    EXPECT_EQ(Fonk->OtoKodVer(QStringLiteral("SatisFaturaNo"), false), QStringLiteral("FTR000042"));
}

// TEST_P bodies do not run until their suite is instantiated with parameters; this line does that
// for the engines.
VN_DB_TEST_SUITE(FrmAyarlarDbTest);
