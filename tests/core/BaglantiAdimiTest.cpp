// The connection step's rules: what the start-up connects with, per kind.
#include "core/BaglantiAdimi.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(BaglantiAdimiTest, LocalEngineChoosesTheDataFile)
{
    // The folder and its contents are removed when klasor leaves scope, so the three paths are
    // good inside this test and nothing is left behind. No file is ever made at yok.
    QTemporaryDir klasor;
    const QString kendi = klasor.filePath(QStringLiteral("VNuvestaDB.data"));
    const QString ana = klasor.filePath(QStringLiteral("ana.data"));
    const QString yok = klasor.filePath(QStringLiteral("yok.data"));
    // Opening for writing creates the file, and d closes it at the end of the pass, so kendi and
    // ana exist with zero bytes. That is enough for a plan to succeed: what the file holds does
    // not count here.
    for (const QString& f : {kendi, ana}) {
        QFile d(f);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    }
    const QString agUyarisi = QStringLiteral("AĞ yolu bulunamadı. Ana Makine Kapalı veya Bağlantı açık değil");
    // With terminal false, anaYol plays no part. With it true, anaYol is taken when it names a
    // file; otherwise the plan falls back to kendiYol and carries the network warning. tamam then
    // depends on the path finally chosen, so {true, yok, yok} ends with both a warning and an
    // error.
    const struct {
        bool terminal;
        QString anaYol, kendiYol;
        bool tamam;
        QString kullanilan, uyari;
    } durumlar[] = {
        {false, ana, kendi, true, kendi, QString()},
        {false, ana, yok, false, yok, QString()},  // the engine would make an empty file
        {true, ana, kendi, true, ana, QString()},
        {true, yok, kendi, true, kendi, agUyarisi},
        {true, klasor.path(), kendi, true, kendi, agUyarisi},  // a folder is no data file
        {true, yok, yok, false, yok, agUyarisi},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(d.terminal).arg(d.anaYol, d.kendiYol).toStdString());
        TTerminalAyarlari t;
        t.CBAnaMakineyeBaglan = d.terminal;
        t.edtDBYoluServer = d.anaYol;
        const TBaglantiPlani p = AccessBaglantiPlani(t, d.kendiYol);
        EXPECT_EQ(p.tamam, d.tamam);
        EXPECT_EQ(p.veriDosyaYolu, d.kullanilan);
        EXPECT_EQ(p.uyari, d.uyari);
        // Compared for failed plans too: the text names the path that was tried, even when no file
        // is there.
        EXPECT_EQ(p.metin, QStringLiteral("Data Source=") + d.kullanilan);
        if (d.tamam) {
            EXPECT_EQ(p.params.kind, vn::db::Kind::Local);
            EXPECT_EQ(p.params.path, d.kullanilan);
            EXPECT_TRUE(p.hata.isEmpty());
        } else {
            EXPECT_EQ(p.hata, QStringLiteral("Veri dosyası bulunamadı: ") + d.kullanilan);
        }
    }
}

TEST(BaglantiAdimiTest, SqlServerAndMySqlTextsNeverCarryThePassword)
{
    TMSSQLAyarlari m;
    m.EdtServerName = QStringLiteral("SUNUCU\\SQLEXPRESS");
    // An empty database name turns into DATABASE=master in the string expected below.
    m.EdtDataBaseName.clear();
    m.rbLoginInfo = true;
    m.EdtUserID = QStringLiteral("sa");
    // Both ; and } would end an ODBC value early. The value is therefore wrapped in braces and its
    // closing brace doubled: p;w}d becomes {p;w}}d}.
    m.EdtPassword = QStringLiteral("p;w}d");
    TBaglantiPlani p = MSSQLBaglantiPlani(m);
    EXPECT_TRUE(p.tamam);
    EXPECT_EQ(p.params.kind, vn::db::Kind::SqlServer);
    EXPECT_EQ(p.params.odbcConnectionString, QStringLiteral("DRIVER={FreeTDS};SERVER=SUNUCU\\SQLEXPRESS;DATABASE=master;"
                                                            "UID=sa;PWD={p;w}}d};TDS_Version=7.4"));
    // The same string less the PWD pair, key included; the rest keeps its order.
    EXPECT_EQ(p.metin, QStringLiteral("DRIVER={FreeTDS};SERVER=SUNUCU\\SQLEXPRESS;DATABASE=master;UID=sa;TDS_Version=7.4"));

    m.EdtDataBaseName = QStringLiteral("VNuvestaDB");
    // The user name and password set above are still in m. With this flag off neither gets into
    // the string, and Trusted_Connection=Yes takes the place of UID and PWD.
    m.rbLoginInfo = false;
    p = MSSQLBaglantiPlani(m);
    EXPECT_EQ(p.params.odbcConnectionString,
              QStringLiteral("DRIVER={FreeTDS};SERVER=SUNUCU\\SQLEXPRESS;DATABASE=VNuvestaDB;Trusted_Connection=Yes;"
                             "TDS_Version=7.4"));

    TMySQLAyarlari y;
    // The blanks around the name must be gone from both params.host and the text.
    y.EdtServerName = QStringLiteral(" db.yerel ");
    y.EdtPort = 3307;
    y.EdtDataBaseName = QStringLiteral("vn");
    y.EdtUserID = QStringLiteral("kullanici");
    y.EdtPassword = QStringLiteral("gizli");
    p = MySQLBaglantiPlani(y);
    EXPECT_TRUE(p.tamam);
    EXPECT_EQ(p.params.kind, vn::db::Kind::MySql);
    EXPECT_EQ(p.params.host, QStringLiteral("db.yerel"));
    EXPECT_EQ(p.params.port, 3307);
    // The password has to reach params for the connection to be made, while the text compared next
    // leaves it out.
    EXPECT_EQ(p.params.password, QStringLiteral("gizli"));
    EXPECT_EQ(p.metin, QStringLiteral("DRIVER=MySQL;SERVER=db.yerel;PORT=3307;DATABASE=vn;UID=kullanici"));
}

// The damaged-file message names the file and what to go back to: the
// newest copy, the folder without one, nothing of this machine's copies for
// another machine's file.
TEST(BaglantiAdimiTest, DamagedDataFileMessage)
{
    const QString dosya = QStringLiteral("/ev/VNuvesta/Veri/VNuvestaDB.data");
    const QString klasor = QStringLiteral("/ev/VNuvesta/VelkoraDB/Yedek");
    const QString yedek = klasor + QStringLiteral("/2024-03-09-VNuvestaDB.data");
    const QString bas = QStringLiteral("Veri dosyası açılamadı; dosya bozulmuş olabilir:\r") + dosya + QStringLiteral("\r\r");
    const QString son = QStringLiteral("Veri dosyasında hiçbir değişiklik yapılmadı.");
    // An empty field drops its part of the message: without hata there is no closing "Hata:"
    // paragraph, and with yedek and klasor both empty the message goes from the file straight to
    // the closing sentence. The blanks around "disk I/O error" are trimmed. Lines are parted by \r
    // alone, so the expected strings must be too.
    const struct {
        const char* what;
        QString yedek, klasor, hata, beklenen;
    } cases[] = {
        {"newest copy", yedek, klasor, QStringLiteral("file is not a database"),
         bas + QStringLiteral("Geri yükleyebileceğiniz en yeni günlük yedek:\r") + yedek +
             QStringLiteral("\rProgram kapandıktan sonra bu dosyayı veri dosyasının yerine kopyalayabilirsiniz.\r\r") + son +
             QStringLiteral("\r\rHata: file is not a database")},
        {"no copy", QString(), klasor, QString(),
         bas + QStringLiteral("Yedek klasöründe geri yüklenebilecek günlük yedek bulunamadı:\r") + klasor +
             QStringLiteral("\r\r") + son},
        {"another machine's file", QString(), QString(), QStringLiteral(" disk I/O error "),
         bas + son + QStringLiteral("\r\rHata: disk I/O error")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BozukVeriDosyasiMesaji(dosya, c.yedek, c.klasor, c.hata), c.beklenen) << c.what;
    EXPECT_EQ(BaglantiLogSatiri(QStringLiteral("AĞ yolu bulunamadı.")), QStringLiteral("SQL Conn Error: AĞ yolu bulunamadı."));
}
