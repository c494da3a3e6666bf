#include "database/FrmYedekle.h"

#include "core/BaglantiAyarlari.h"
#include "core/ui/AyarDosyasiErisimi.h"
#include "database/VeriTabaniSQL.h"
#include "core/ui/WebSayfa.h"
#include "core/Globals.h"
#include "common/SQLServerDosyalari.h"
#include "platform/db/Connection.h"
#include "platform/sys/FileModes.h"
#include "platform/sys/ProgramFolders.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>

TfrmYedekle* frmYedekle = nullptr;

namespace {

QString yedekKlasoru()
{
    return Klasor().SQLYedekDizini.isEmpty() ? vn::sys::ProgramFolders::mapWindowsPath(QStringLiteral("C:\\VelkoraDB\\Yedek"))
                                    : Klasor().SQLYedekDizini;
}

void sqlYedekHatasiGoster(const QString& hata)
{
    vn::ui::Dialogs::message(
        QStringLiteral("HATA :\r1. MS-SQL Server Kurulu değil veya Çalışıyor olabilir. :\r"
                       "2. Database > Server bağlantısı olmayabilir. \r"
                       "3. SQL bağlantınız düzgün yapılmamış olabilir. \r"
                       "Konunun çözümü konusunda iletişim adreslerinden irtibata geçebilirsiniz. \r") +
        hata);
    WebSayfa::SayfaAc(WebSayfa::IletisimAdresi());
}

// The main connection, when it is the SQL Server one a restore must let go of.
vn::db::Connection* sqlAnaBaglanti()
{
    vn::db::Connection* c = AnaBaglanti();
    return c && c->kind() == vn::db::Kind::SqlServer ? c : nullptr;
}

}  // namespace

TfrmYedekle::TfrmYedekle(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("frmYedekle"));
    setWindowTitle(QStringLiteral("Yedekleme"));
}

TfrmYedekle::~TfrmYedekle()
{
    if (frmYedekle == this)
        frmYedekle = nullptr;
}

QString TfrmYedekle::AccessYedekDosyasi(const QDate& gun)
{
    return yedekKlasoru() + u'/' + gun.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("-VNuvestaDB.data");
}

QString TfrmYedekle::YedekKlasoru()
{
    return yedekKlasoru();
}

QString TfrmYedekle::EnYeniAccessYedegi()
{
    static const QString ek = QStringLiteral("-VNuvestaDB.data");
    const QDir klasor(yedekKlasoru());
    QDate enYeni;
    QString yol;
    for (const QString& ad : klasor.entryList({QStringLiteral("*") + ek}, QDir::Files)) {
        const QDate gun = QDate::fromString(ad.chopped(ek.size()), QStringLiteral("yyyy-MM-dd"));
        if (!gun.isValid() || (enYeni.isValid() && gun <= enYeni))
            continue;
        // A copy that is no database file cannot be restored from.
        QFile f(klasor.filePath(ad));
        if (!f.open(QIODevice::ReadOnly) || f.read(16) != QByteArray("SQLite format 3\0", 16))
            continue;
        enYeni = gun;
        yol = klasor.filePath(ad);
    }
    return yol;
}

bool TfrmYedekle::DBYedekleAccess()
{
    const QString hedef = AccessYedekDosyasi(QDate::currentDate());
    const QString kaynak = Klasor().VeriDizini + QStringLiteral("/VNuvestaDB.data");
    if (QFileInfo::exists(hedef) || !QFileInfo(kaynak).isFile())
        return true;
    // A damaged data file has nothing to copy; the connection step names it.
    {
        QFile f(kaynak);
        if (!f.open(QIODevice::ReadOnly) || f.read(16) != QByteArray("SQLite format 3\0", 16))
            return false;
    }

    // The engine writes a consistent copy, the write-ahead log included; it
    // gets its name only when complete, so a broken copy never counts as the
    // day's backup.
    QString hata;
    const QString gecici = hedef + QStringLiteral(".tmp");
    if (!QDir().mkpath(QFileInfo(hedef).absolutePath())) {
        hata = QStringLiteral("Yedek klasörü oluşturulamadı.");
    } else {
        QFile::remove(gecici);
        vn::db::ConnectionParams p;
        p.kind = vn::db::Kind::Local;
        p.path = kaynak;
        auto c = vn::db::Connection::open(p, &hata);
        if (c && !c->exec(VeriTabaniSQL::YerelKopya(gecici)))
            hata = c->lastError();
        // A copy of the business data: the owner's only, before it has its name.
        else if (c && !vn::sys::makeOwnerOnly(gecici))
            hata = QStringLiteral("Yedek dosyasının izinleri ayarlanamadı.");
        else if (c && !QFile::rename(gecici, hedef))
            hata = QStringLiteral("Yedek dosyası adlandırılamadı.");
        else if (c)
            return true;
    }
    QFile::remove(gecici);
    vn::ui::Dialogs::message(QStringLiteral("Günlük yedek alınamadı :\r") + QDir::toNativeSeparators(hedef) +
                             u'\r' + hata);
    return false;
}

bool TfrmYedekle::DBYedekle(const QString& iFileName, const QString& iFileDir, TDBBackupRestore DBislem)
{
    MSSQLAyari() = TMSSQLAyarlari::Yukle(MSSQLAyari(), AyarDosyasiOkuyucu());
    const QString veriTabani = MSSQLAyari().EdtDataBaseName;
    // The server's own database: never the one backed up or replaced.
    std::unique_ptr<vn::db::Connection> master;
    SQLYedek::Yurutucu y = KomutYurutucu;
    SQLServerDosyalari::Okuyucu oku = SatirOkuyucu;
    QString hata;
    if (!y || !oku) {
        master = vn::db::Connection::open(OdbcBaglanti::Parametreler(MSSQLAyari().OdbcMetni(QString())), &hata);
        if (master) {
            if (!y)
                y = SQLYedek::BaglantiYurutucusu(*master);
            if (!oku)
                oku = SQLServerDosyalari::BaglantiOkuyucusu(*master);
        }
    }
    // A folder on the server: the one given, else the server's own backup
    // folder; without either the bare name lands in the server's default.
    QString klasor = iFileDir.trimmed();
    if (klasor.isEmpty() && oku)
        klasor = SQLServerDosyalari::Klasorler(oku).yedek;
    const QString dosya = klasor.isEmpty() ? iFileName + QStringLiteral(".bak")
                                           : SQLServerDosyalari::Yol(klasor, iFileName + QStringLiteral(".bak"));

    SQLYedek::TSonuc s;
    if (!y) {
        s.hata = hata;
    } else if (DBislem == DBiBackup) {
        s = SQLYedek::YedekAl(y, veriTabani, dosya, true);
    } else {
        // The program's connection would hold the database: it goes first and
        // comes back whatever the restore did.
        if (AnaBaglantiyiKapat)
            AnaBaglantiyiKapat();
        else if (vn::db::Connection* c = sqlAnaBaglanti())
            c->database().close();
        s = SQLYedek::GeriYukle(y, veriTabani, dosya);
        bool acik = true;
        if (AnaBaglantiyiAc) {
            acik = AnaBaglantiyiAc();
        } else if (vn::db::Connection* c = sqlAnaBaglanti()) {
            QSqlDatabase db = c->database();
            acik = db.open();
        }
        if (!acik) {
            s.tamam = false;
            s.hata += (s.hata.isEmpty() ? QString() : QStringLiteral("\n")) +
                      QStringLiteral("Veritabanı bağlantısı yeniden açılamadı.");
        }
    }
    if (!s.tamam)
        sqlYedekHatasiGoster(s.hata);
    return s.tamam;
}
