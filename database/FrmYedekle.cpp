#include "database/FrmYedekle.h"

#include "core/BaglantiAyarlari.h"
#include "core/FrmError.h"
#include "core/Globals.h"
#include "common/SQLServerDosyalari.h"
#include "platform/db/Connection.h"
#include "platform/sys/FileModes.h"
#include "platform/sys/ProgramFolders.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

TfrmYedekle* frmYedekle = nullptr;
std::function<void()> TfrmYedekle::IletisimSayfasiGoster;

namespace {

QString yedekKlasoru()
{
    return Klasor().SQLYedekDizini.isEmpty() ? vn::sys::ProgramFolders::mapWindowsPath(QStringLiteral("C:\\VelkoraDB\\Yedek"))
                                    : Klasor().SQLYedekDizini;
}

// [name] with "]" doubled, and 'text' with "'" doubled, as SQL Server reads them.
QString koseliAd(const QString& ad)
{
    return u'[' + QString(ad).replace(u']', QStringLiteral("]]")) + u']';
}

QString tirnakli(const QString& metin)
{
    return u'\'' + QString(metin).replace(u'\'', QStringLiteral("''")) + u'\'';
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

void TfrmYedekle::DBYedekleAccess()
{
    const QString hedef = AccessYedekDosyasi(QDate::currentDate());
    const QString kaynak = Klasor().VeriDizini + QStringLiteral("/VNuvestaDB.data");
    if (QFileInfo::exists(hedef) || !QFileInfo(kaynak).isFile())
        return;
    QDir().mkpath(QFileInfo(hedef).absolutePath());

    // The engine writes a consistent copy, the write-ahead log included; it
    // gets its name only when complete, so a broken copy never counts as the
    // day's backup.
    const QString gecici = hedef + QStringLiteral(".tmp");
    QFile::remove(gecici);
    vn::db::ConnectionParams p;
    p.kind = vn::db::Kind::Local;
    p.path = kaynak;
    auto c = vn::db::Connection::open(p);
    const bool tamam = c && c->exec(QStringLiteral("VACUUM INTO ?"), QVariantList{gecici});
    c.reset();
    // A copy of the business data: the owner's only, before it has its name.
    if (!tamam || !vn::sys::makeOwnerOnly(gecici) || !QFile::rename(gecici, hedef))
        QFile::remove(gecici);
}

QString TfrmYedekle::YedekleSQL(const QString& veriTabani, const QString& dosya)
{
    return QStringLiteral("Use Master BACKUP DATABASE ") + koseliAd(veriTabani) + QStringLiteral(" ") +
           QStringLiteral("TO DISK = ") + tirnakli(dosya) + QStringLiteral(" ") +
           QStringLiteral("WITH NOFORMAT, NOINIT,") +
           QStringLiteral("NAME = 'VelkoraDB-Full Database Backup', SKIP, NOREWIND, NOUNLOAD,  STATS = 10");
}

QString TfrmYedekle::GeriYukleSQL(const QString& veriTabani, const QString& dosya)
{
    const QString ad = koseliAd(veriTabani);
    return QStringLiteral("alter database ") + ad + QStringLiteral(" ") +
           QStringLiteral("Set offline with rollback immediate ") + QStringLiteral("alter database ") + ad +
           QStringLiteral(" ") + QStringLiteral("set online ") + QStringLiteral("RESTORE DATABASE ") + ad +
           QStringLiteral(" ") + QStringLiteral("FROM  DISK = ") + tirnakli(dosya) + QStringLiteral(" ") +
           QStringLiteral("WITH  FILE = 1,  NOUNLOAD,  STATS = 10");
}

bool TfrmYedekle::DBYedekle(const QString& iFileName, const QString& iFileDir, TDBBackupRestore DBislem)
{
    MSSQLAyari() = TMSSQLAyarlari::Yukle(MSSQLAyari(), AyarDosyasiOkuyucu());
    const QString veriTabani = MSSQLAyari().EdtDataBaseName;

    // Everything happens on the server: its folder, its file.
    std::function<bool(const QString&, QString*)> calistir = KomutYurutucu;
    SQLServerDosyalari::Okuyucu oku = SatirOkuyucu;
    std::unique_ptr<vn::db::Connection> c;
    QString hata;
    bool tamam = false;
    if (!calistir) {
        c = vn::db::Connection::open(OdbcBaglanti::Parametreler(MSSQLAyari().OdbcMetni(veriTabani)), &hata);
        if (c) {
            vn::db::Connection* b = c.get();
            calistir = [b](const QString& sql, QString* h) {
                const bool t = b->exec(sql);
                if (!t && h)
                    *h = b->lastError();
                return t;
            };
            oku = SQLServerDosyalari::BaglantiOkuyucusu(*b);
        }
    }
    if (calistir) {
        const QString klasor =
            iFileDir.trimmed().isEmpty() ? SQLServerDosyalari::Klasorler(oku).yedek : iFileDir.trimmed();
        // Without a folder the bare name lands in the server's backup folder.
        const QString dosya = SQLServerDosyalari::Yol(klasor, iFileName + QStringLiteral(".bak"));
        const bool var = SQLServerDosyalari::DosyaVar(oku, dosya);
        if ((DBislem == DBiBackup && var) || (DBislem == DBiRestore && !var))
            return false;
        const QString sql = DBislem == DBiBackup ? YedekleSQL(veriTabani, dosya) : GeriYukleSQL(veriTabani, dosya);
        tamam = calistir(sql, &hata);
    }
    if (!tamam) {
        vn::ui::Dialogs::message(
            QStringLiteral("HATA :\r1. MS-SQL Server Kurulu değil veya Çalışıyor olabilir. :\r"
                           "2. Database > Server bağlantısı olmayabilir. \r"
                           "3. SQL bağlantınız düzgün yapılmamış olabilir. \r"
                           "Konunun çözümü konusunda iletişim adreslerinden irtibata geçebilirsiniz. \r") +
            hata);
        if (IletisimSayfasiGoster) {
            IletisimSayfasiGoster();
        } else {
            const QString adres = TfrmError::DestekSayfasiAdresi();
            if (TfrmError::DestekSayfasiAcici)
                TfrmError::DestekSayfasiAcici(adres);
            else
                QDesktopServices::openUrl(QUrl(adres));
        }
    }
    return false;
}
