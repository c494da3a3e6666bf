// The download window over the download thread, and the update window that
// starts only a program whose signature checks.
#include "database/FDownLoad.h"
#include "database/FrmUpdateForm.h"
#include "database/GuncellemeImzasi.h"

#include "common/KurulumAyar.h"
#include "core/ui/FormGetir.h"
#include "core/Globals.h"
#include "platform/sys/Downloader.h"
#include "platform/ui/ModalRunner.h"
#include "support/DbFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/PaylasilanDurum.h"
#include "support/UiTestSupport.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>

#include <sodium.h>

namespace {

using vn::test::LoopbackHttpServer;
using vn::ui::ModalRunner;

// bekleyenPencere stops waiting on this exact text, so if the window's wording changes without it,
// a failed download makes the wait run to its time limit.
const QString kHata = QStringLiteral("İndirme Hatası. Tekrar Deneyin.");

// The same seed gives the same bytes on each run, so a failure can be repeated. The loop fills the
// whole uninitialized buffer with values from 0 to 255.
QByteArray rastgele(int n, quint32 tohum)
{
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator g(tohum);
    for (char& c : b)
        c = char(g.bounded(256));
    return b;
}

// A file that can't be opened reads as empty. The callers compare with non-empty data, so a
// missing file fails the comparison.
QByteArray dosyaIcerigi(const QString& yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DownLoadTest : public vn::test::HomeTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the next lines build ProgramDizini from home().
        HomeTest::SetUp();
        Klasor().ProgramDizini = home() + u'/';
        fDownLoad = vn::ui::Form::create<TfDownLoad>();
    }
    void TearDown() override
    {
        // Both windows live in global pointers, so they are deleted and nulled here to keep one
        // test's window out of the next. Deleting null is harmless in tests that never open the
        // update window.
        delete fDownLoad;
        fDownLoad = nullptr;
        delete frmUpdateForm;
        frmUpdateForm = nullptr;
        // The starter is static and holds a lambda with references to a test's locals; left set,
        // it would outlive them.
        TfrmUpdateForm::Baslatici = nullptr;
        ModalRunner::clearScripts();
        qunsetenv("VNUVESTA_HOME");
        KurulumAyar::yenidenYukle();
        vn::test::verifyDialogsUsed();
    }
    vn::test::ScriptedDialogs& dialogs() { return vn::test::dialogs(); }
    // The download window plays itself: waits for the end (the window
    // closes) or the failure text (it stays), then notes what it showed.
    void bekleyenPencere(std::function<void(TfDownLoad&)> ortada = {})
    {
        // The script runs after this function has returned, so ortada is captured by value.
        ModalRunner::script(QStringLiteral("TfDownLoad"), [this, ortada](vn::ui::Form& w) {
            auto& d = static_cast<TfDownLoad&>(w);
            // Calling an empty std::function throws, and the default argument is empty.
            if (ortada)
                ortada(d);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !d.isVisible() || d.lblDurum->text() == kHata; }, 30000));
            // Visibility and text are noted before the script returns, while the window is still
            // as the download left it. The two lists grow together, one entry for each window
            // played.
            acikKaldi << d.isVisible();
            durumlar << d.lblDurum->text();
            return static_cast<int>(vn::ui::mrCancel);
        });
    }
    QString hedef(const QString& ad) const { return home() + u'/' + ad; }

    vn::test::PaylasilanDurum m_durum;
    // The test framework builds a new fixture for each test, so resources and recorded requests
    // don't carry over.
    LoopbackHttpServer sunucu;
    QList<bool> acikKaldi;
    QStringList durumlar;
};

TEST_F(DownLoadTest, WholeFileThenACutOneResumedByteForByte)
{
    const QByteArray veri = rastgele(300000, 7);
    sunucu.setResource(QStringLiteral("/f.bin"), {veri, "application/octet-stream", "\"v1\"", {}, true});
    // This one script serves the three downloads of the test, which is why the results are read
    // with last().
    bekleyenPencere();
    // Nothing in this test makes the folder a, so the download also has to cope with a target
    // folder the test did not prepare.
    EXPECT_EQ(fDownLoad->myDownFile(sunucu.url(QStringLiteral("/f.bin")).toString(), hedef(QStringLiteral("a/f.bin")),
                                    true, QStringLiteral("Deneme İndir")),
              0);
    EXPECT_EQ(fDownLoad->windowTitle(), QStringLiteral("Deneme İndir"));
    EXPECT_TRUE(fDownLoad->IndirmeBasarili);
    EXPECT_EQ(durumlar.last(), QStringLiteral("İndirme Tamamlandı."));
    EXPECT_FALSE(acikKaldi.last());
    EXPECT_EQ(dosyaIcerigi(hedef(QStringLiteral("a/f.bin"))), veri);
    EXPECT_EQ(fDownLoad->mmBilgi->toPlainText().section(u'\n', 0, 0), QStringLiteral("totalbytes_ :300000"));
    EXPECT_TRUE(fDownLoad->mmBilgi->toPlainText().contains(QStringLiteral("workcount :300000")));

    // The line drops after 100000 bytes: the window stays with the failure,
    // the partial file stays, and the next attempt asks for the rest.
    const QString b = hedef(QStringLiteral("b.bin"));
    sunucu.cutNextResponseAfter(QStringLiteral("/f.bin"), 100000);
    fDownLoad->myDownFile(sunucu.url(QStringLiteral("/f.bin")).toString(), b, true, QStringLiteral("İndir"));
    EXPECT_FALSE(fDownLoad->IndirmeBasarili);
    EXPECT_EQ(durumlar.last(), kHata);
    EXPECT_TRUE(acikKaldi.last());
    EXPECT_EQ(QFileInfo(b).size(), 100000);
    // Forgets the two earlier requests, so the count of 1 below belongs to the resumed download
    // alone.
    sunucu.clearRequests();
    fDownLoad->myDownFile(sunucu.url(QStringLiteral("/f.bin")).toString(), b, true, QStringLiteral("İndir"));
    EXPECT_TRUE(fDownLoad->IndirmeBasarili);
    ASSERT_EQ(sunucu.requests().size(), 1);
    // Range offsets start at zero: the 100000 bytes on disk are 0 to 99999, so the rest begins at
    // 100000 and is 200000 bytes long.
    EXPECT_EQ(sunucu.requests()[0].headers.value("range"), QByteArray("bytes=100000-"));
    EXPECT_EQ(dosyaIcerigi(b), veri);
}

TEST_F(DownLoadTest, MissingFileLeavesTheWindowOpenWithTheFailure)
{
    bekleyenPencere();
    fDownLoad->myDownFile(sunucu.url(QStringLiteral("/yok.bin")).toString(), hedef(QStringLiteral("yok.bin")), true,
                          QStringLiteral("İndir"));
    EXPECT_FALSE(fDownLoad->IndirmeBasarili);
    // Stops the test here if the script did not run exactly once, since the next lines index entry
    // 0.
    ASSERT_EQ(acikKaldi.size(), 1);
    EXPECT_TRUE(acikKaldi[0]);
    EXPECT_EQ(durumlar[0], kHata);
    EXPECT_TRUE(fDownLoad->mmBilgi->toPlainText().contains(QStringLiteral("404")));
}

TEST_F(DownLoadTest, CancelMidwayClosesAfterTheThreadEnded)
{
    const QByteArray veri = rastgele(400000, 3);
    sunucu.setResource(QStringLiteral("/buyuk.bin"), {veri, "application/octet-stream", "\"v2\"", {}, true});
    // Slows the body down so that the script can still catch the download between 40000 and 400000
    // bytes.
    sunucu.setChunking(4096, 15);
    bool kapandi = false;
    bool iplikBitti = false;
    // This test needs its own script because it has to act in mid-download. Capturing locals by
    // reference works since the script is played inside myDownFile, before they go out of scope.
    ModalRunner::script(QStringLiteral("TfDownLoad"), [&](vn::ui::Form& w) {
        auto& d = static_cast<TfDownLoad&>(w);
        EXPECT_TRUE(QTest::qWaitFor([&] { return d.DownProgress->value() > 40000; }, 30000));
        d.grab().save(vn::test::screenshotPath(QStringLiteral("indirme-suruyor.png")));
        // click() runs the connected handler before it returns. The two reads after it therefore
        // show that cancelling waited for the thread and did not merely ask it to stop;
        // IndyInAThread must still point to a live object at that moment.
        d.BTNIptal->click();
        kapandi = !d.isVisible();
        iplikBitti = !d.IndyInAThread->isRunning();
        return static_cast<int>(vn::ui::mrCancel);
    });
    const QString yol = hedef(QStringLiteral("buyuk.bin"));
    fDownLoad->myDownFile(sunucu.url(QStringLiteral("/buyuk.bin")).toString(), yol, true, QStringLiteral("İndir"));
    EXPECT_TRUE(kapandi);
    EXPECT_TRUE(iplikBitti);
    EXPECT_FALSE(fDownLoad->IndirmeBasarili);
    const qint64 boy = QFileInfo(yol).size();
    // The lower bound follows from the click being made only after the progress passed 40000.
    EXPECT_GT(boy, 40000);
    EXPECT_LT(boy, veri.size());
    // What was saved must be an exact prefix of the source; otherwise a later resume from the
    // file's size would join mismatched parts.
    EXPECT_EQ(dosyaIcerigi(yol), veri.left(int(boy)));
}

// ---------------------------------------------------------------- update window

struct AnahtarCifti {
    // Raw key bytes; the test turns them into base64 or hex before writing them to the settings
    // file.
    QByteArray acik;
    QByteArray gizli;
};

// sodium_init returns 0 the first time, 1 when already initialized and -1 on failure, hence the
// check for at least 0. The buffers get their full size beforehand because libsodium writes into
// them without knowing their length.
AnahtarCifti anahtarUret()
{
    EXPECT_GE(sodium_init(), 0);
    AnahtarCifti a{QByteArray(crypto_sign_PUBLICKEYBYTES, 0), QByteArray(crypto_sign_SECRETKEYBYTES, 0)};
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(a.acik.data()), reinterpret_cast<unsigned char*>(a.gizli.data()));
    return a;
}

// Makes a detached signature over the whole content, kept apart from the data as the .sig file
// needs. Its length is fixed at crypto_sign_BYTES, so the length output is passed as null.
QByteArray imzala(const QByteArray& veri, const AnahtarCifti& a)
{
    QByteArray imza(crypto_sign_BYTES, 0);
    crypto_sign_detached(reinterpret_cast<unsigned char*>(imza.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(veri.constData()),
                         static_cast<unsigned long long>(veri.size()),
                         reinterpret_cast<const unsigned char*>(a.gizli.constData()));
    return imza;
}

TEST_F(DownLoadTest, UpdaterStartsOnlyWithAGoodSignature)
{
    const AnahtarCifti anahtar = anahtarUret();
    const QByteArray program = "#!/bin/sh\necho guncelle\n" + rastgele(5000, 11);
    QByteArray degismis = program;
    // The script text takes 24 bytes, so index 100 falls in the random part. XOR with 1 flips a
    // single bit, which guarantees a different byte while the size stays the same.
    degismis[100] = char(degismis[100] ^ 1);
    const QByteArray iyiImza = imzala(program, anahtar);
    const QByteArray acikB64 = anahtar.acik.toBase64();
    const QString exeYolu = QStringLiteral("/nuvesta/update/NuvestaGuncelle.exe");

    struct Durum {
        const char* ad;
        QByteArray sunulan;     // the updater the server gives
        QByteArray imza;        // its .sig (empty: 404)
        QByteArray anahtar;     // GuncellemeGenelAnahtari
        bool yenidenIndir;      // the answer to the question
        QByteArray saklanan;    // a file kept from before (empty: none)
        // Whether Baslatici is expected to be called; when false, mesaj must hold text that one of
        // the shown dialogs contains.
        bool baslar;
        const char* mesaj;
    } durumlar[] = {
        {"signed, downloaded", program, iyiImza, acikB64, true, {}, true, nullptr},
        {"signed, hex key and text signature", program, iyiImza.toBase64(), anahtar.acik.toHex(), true, {}, true, nullptr},
        {"signed, kept", program, iyiImza, acikB64, false, program, true, nullptr},
        {"one byte changed", degismis, iyiImza, acikB64, true, {}, false, "imzası tutmuyor"},
        {"garbled signature", program, "çöp imza", acikB64, true, {}, false, "imzası okunamadı"},
        {"no key", program, iyiImza, {}, true, {}, false, "anahtar kurulum ayarlarında yok"},
        {"garbled key", program, iyiImza, "abc", true, {}, false, "anahtarı geçersiz"},
        {"kept file changed", program, iyiImza, acikB64, false, degismis, false, "imzası tutmuyor"},
        // Last: the server keeps answering 404 for the signature from here on.
        {"no signature", program, {}, acikB64, true, {}, false, "imzası bulunamadı"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const QString yol = TfrmUpdateForm::GuncelleyiciYolu();
        // A file left by the previous row would otherwise count as one kept from before. On the
        // first row there is nothing to remove, and the result is ignored.
        QFile::remove(yol);
        QFile::remove(yol + QStringLiteral(".sig"));
        if (!d.saklanan.isEmpty()) {
            QFile f(yol);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(d.saklanan);
        }
        {
            // The inner block closes the file, and so flushes it, before the settings are read
            // again below.
            QFile f(QDir(home()).filePath(KurulumAyar::dosyaAdi()));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("[Kurulum]\nGuncellemeSunucusu=" + sunucu.url(QString()).toString().toUtf8()
                    + "\nGuncellemeGenelAnahtari=" + d.anahtar + "\n");
        }
        // Without the reload the previous row's key would stay in force.
        KurulumAyar::yenidenYukle();
        sunucu.setResource(exeYolu, {d.sunulan, "application/octet-stream", {}, {}, true});
        if (d.imza.isEmpty())
            sunucu.setHandler(exeYolu + QStringLiteral(".sig"), [](const LoopbackHttpServer::Request&) {
                LoopbackHttpServer::Response r;
                r.status = 404;
                return r;
            });
        else
            sunucu.setResource(exeYolu + QStringLiteral(".sig"), {d.imza, "application/octet-stream", {}, {}, true});
        sunucu.clearRequests();
        // Drops the earlier row's dialogs, so shown() can't match a message left over from it.
        dialogs().reset();
        (d.yenidenIndir ? dialogs().answerYes(QStringLiteral("Yeniden İndirmek")) : dialogs().answerNo(QStringLiteral("Yeniden İndirmek")));
        bekleyenPencere();
        QStringList baslayan;
        // Stands in for starting a real process: it records the path and reports success. It
        // refers to this row's baslayan, and each row sets a new one.
        TfrmUpdateForm::Baslatici = [&](const QString& p, const QStringList& arg) {
            baslayan << p;
            EXPECT_EQ(arg, QStringList{QDir::toNativeSeparators(Klasor().ProgramDizini)});
            return true;
        };

        FormGetir(frmUpdateForm)->BTNSimdiGuncelleClick();

        EXPECT_EQ(baslayan.size(), d.baslar ? 1 : 0);
        if (d.baslar) {
            EXPECT_EQ(baslayan.value(0), yol);
            // In the kept row the test wrote the file with plain QFile, which gives no execute
            // permission, so the window's code has to add it before starting.
            EXPECT_TRUE(QFile::permissions(yol) & QFileDevice::ExeOwner);
        } else {
            ASSERT_TRUE(dialogs().shown(QString::fromUtf8(d.mesaj))) << dialogs().texts().join(u'|').toStdString();
            EXPECT_TRUE(dialogs().shown(QStringLiteral("Güncelleme programı başlatılmadı")));
        }
        // A kept file is not downloaded again; its signature always is.
        int exeIstegi = 0;
        // The path must match in full, so requests for the .sig are not counted.
        for (const auto& r : sunucu.requests())
            exeIstegi += r.path == exeYolu.toUtf8();
        EXPECT_EQ(exeIstegi, d.yenidenIndir ? 1 : 0);
    }
}

// Two copies of sleep run under the same file name in different folders; matching by name alone
// would end both.
TEST_F(DownLoadTest, RunningUpdatersAreEndedByTheirPathOnly)
{
    const QString uyku = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    ASSERT_FALSE(uyku.isEmpty());
    const QString bizim = TfrmUpdateForm::GuncelleyiciYolu();
    QDir(home()).mkpath(QStringLiteral("baska"));
    const QString baska = home() + QStringLiteral("/baska/NuvestaGuncelle.exe");
    // QFile::copy does not create folders. The test makes only baska, so the folder of
    // GuncelleyiciYolu must already exist here.
    ASSERT_TRUE(QFile::copy(uyku, bizim));
    ASSERT_TRUE(QFile::copy(uyku, baska));
    QProcess a;
    QProcess b;
    a.start(bizim, {QStringLiteral("30")});
    b.start(baska, {QStringLiteral("30")});
    ASSERT_TRUE(a.waitForStarted());
    ASSERT_TRUE(b.waitForStarted());
    QTest::qWait(100);
    EXPECT_EQ(TfrmUpdateForm::CalisanGuncelleyicileriKapat(bizim), 1);
    // The process would sleep for 30 seconds by itself, so finishing within 5 means that it was
    // ended.
    EXPECT_TRUE(a.waitForFinished(5000));
    EXPECT_EQ(b.state(), QProcess::Running);
    // The survivor is stopped and waited for, so no process outlives its QProcess object.
    b.kill();
    b.waitForFinished();
}

TEST_F(DownLoadTest, UpdateWindowShowsBothVersions)
{
    ProgramBilgi().tProgramINFO_Aktif.surumTXT = QStringLiteral("2.9.4");
    QString durum;
    // The label is read while the window is up, and the click on cancel then gives the mrCancel
    // result expected below.
    ModalRunner::script(QStringLiteral("TfrmUpdateForm"), [&](vn::ui::Form& w) {
        auto& u = static_cast<TfrmUpdateForm&>(w);
        durum = u.lblDurum->text();
        u.grab().save(vn::test::screenshotPath(QStringLiteral("guncelleme.png")));
        u.BTNIptal->click();
        return static_cast<int>(vn::ui::mrCancel);
    });
    EXPECT_EQ(FormGetir(frmUpdateForm)->GuncellemeGoster(QStringLiteral("2.9.5")), vn::ui::mrCancel);
    EXPECT_EQ(durum, QStringLiteral("Yeni Sürüm :2.9.5 Mevcut Sürüm :2.9.4"));
}

}  // namespace
