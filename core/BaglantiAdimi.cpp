/*
 * Turns the settings of each database kind into a connection plan, and words the messages for when
 * connecting fails. The plan functions open nothing: the caller shows uyari, then opens params if
 * tamam is set or shows hata if not. Only MySQLVeriTabaniEksik contacts a server, to tell a
 * missing database from a server that does not answer.
 */
#include "core/BaglantiAdimi.h"

#include <QDir>
#include <QFileInfo>

TBaglantiPlani AccessBaglantiPlani(const TTerminalAyarlari& terminal, const QString& veriDosyaYolu)
{
    TBaglantiPlani p;
    p.veriDosyaYolu = veriDosyaYolu;
    if (terminal.CBAnaMakineyeBaglan) {
        // An unreachable file of the main machine is only a warning: the plan goes on with this
        // machine's own file, which is checked below like the other.
        if (QFileInfo(terminal.edtDBYoluServer).isFile())
            p.veriDosyaYolu = terminal.edtDBYoluServer;
        else
            p.uyari = QStringLiteral("AĞ yolu bulunamadı. Ana Makine Kapalı veya Bağlantı açık değil");
    }
    p.metin = QStringLiteral("Data Source=") + p.veriDosyaYolu;
    if (!QFileInfo(p.veriDosyaYolu).isFile()) {
        // The plan leaves with tamam still false, but veriDosyaYolu and metin already name the
        // file that was tried.
        p.hata = QStringLiteral("Veri dosyası bulunamadı: ") + p.veriDosyaYolu;
        return p;
    }
    p.params.kind = vn::db::Kind::Local;
    p.params.path = p.veriDosyaYolu;
    p.tamam = true;
    return p;
}

TBaglantiPlani MSSQLBaglantiPlani(const TMSSQLAyarlari& ayar)
{
    TBaglantiPlani p;
    const QString odbc = ayar.OdbcMetni(ayar.EdtDataBaseName);
    p.params = OdbcBaglanti::Parametreler(odbc);
    // The full ODBC text goes into params; metin gets the form without the password, since it is
    // meant for display.
    p.metin = OdbcBaglanti::SifresizMetin(odbc);
    p.tamam = true;
    return p;
}

TBaglantiPlani MySQLBaglantiPlani(const TMySQLAyarlari& ayar)
{
    TBaglantiPlani p;
    p.params = ayar.BaglantiParametreleri();
    p.metin = TMySQLAyarlari::BaglantiTanimi(p.params);
    p.tamam = true;
    return p;
}

QString BozukVeriDosyasiMesaji(const QString& veriDosyasi, const QString& enYeniYedek, const QString& yedekKlasoru,
                               const QString& hata)
{
    QString m = QStringLiteral("Veri dosyası açılamadı; dosya bozulmuş olabilir:\r") +
                QDir::toNativeSeparators(veriDosyasi) + QStringLiteral("\r\r");
    if (yedekKlasoru.isEmpty())
        ;  // another machine's file: this machine's copies are not of it
    else if (enYeniYedek.isEmpty())
        m += QStringLiteral("Yedek klasöründe geri yüklenebilecek günlük yedek bulunamadı:\r") +
             QDir::toNativeSeparators(yedekKlasoru) + QStringLiteral("\r\r");
    else
        m += QStringLiteral("Geri yükleyebileceğiniz en yeni günlük yedek:\r") + QDir::toNativeSeparators(enYeniYedek) +
             QStringLiteral("\rProgram kapandıktan sonra bu dosyayı veri dosyasının yerine kopyalayabilirsiniz.\r\r");
    m += QStringLiteral("Veri dosyasında hiçbir değişiklik yapılmadı.");
    if (!hata.trimmed().isEmpty())
        m += QStringLiteral("\r\rHata: ") + hata.trimmed();
    return m;
}

QString BaglantiLogSatiri(const QString& mesaj)
{
    return QStringLiteral("SQL Conn Error: ") + mesaj;
}

bool MySQLVeriTabaniEksik(const vn::db::ConnectionParams& p)
{
    if (p.kind != vn::db::Kind::MySql || p.database.isEmpty())
        return false;
    vn::db::ConnectionParams sunucu = p;
    // The name is cleared because a connection that asks for a missing database would itself fail;
    // the server is then asked for the name in its schema list.
    sunucu.database.clear();
    auto c = vn::db::Connection::open(sunucu);
    if (!c)
        return false;
    const QVariant n = c->scalar(
        QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"), {p.database});
    // A count of 0 means the database is missing. A failed query gives an invalid value and false,
    // so it is not mistaken for a missing database.
    return n.isValid() && n.toInt() == 0;
}
