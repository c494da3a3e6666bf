/*
 * Moves the login settings of two database servers, SQL Server and MySQL, between a key/value
 * store and the forms a connection needs. Yukle pulls each key through the reader it is given,
 * with defaults to fall back on, and Kaydet checks the fields before handing them to the writer in
 * a single call. The true/false beside a key marks a value kept scrambled, so key and flag have to
 * agree between loading and saving. The SQL Server settings become an ODBC string, quoted where
 * needed, while the MySQL ones fill separate connection parameters.
 */
#include "common/SunucuAyarlari.h"

#include "common/MetinSifreleme.h"

#include <initializer_list>

namespace {

// The values kept scrambled are checked before anything is stored: one the
// scrambler cannot keep would never read back. The message of the first such
// value, empty when all can be kept.
struct SifreliSunucuAlani {
    const char* ad;  // "Kullanıcı adında", ...; null: the password
    const QString& deger;
};

// Goes through the fields in the order given and stops at the first that cannot be kept, so the
// caller's order decides which message the user sees.
QString saklanamayanSunucuAlani(std::initializer_list<SifreliSunucuAlani> alanlar)
{
    for (const SifreliSunucuAlani& a : alanlar) {
        QString liste;
        if (MetinSifrelenebilir(a.deger, &liste))
            continue;
        // The password has its own message function; the other fields get their name followed by
        // the list of offending characters.
        if (!a.ad)
            return SifreKarakterHataMesaji(a.deger);
        return QString::fromUtf8(a.ad) + QStringLiteral(" kullanılamayan karakter var: ") + liste;
    }
    return {};
}

// Returns false in every case, so a Kaydet can set the message and leave in one statement; hata
// may be null.
bool sunucuAyariReddet(const QString& mesaj, QString* hata)
{
    if (hata)
        *hata = mesaj;
    return false;
}

// An ODBC value as it may stand after "KEY=": in braces (with "}" doubled)
// when it would otherwise end early or change the string's meaning.
QString odbcDegeri(const QString& v)
{
    static const QString ozel = QStringLiteral(";{}=");
    // The isEmpty test must come first, because front() and back() need at least one character.
    bool ayrac = !v.isEmpty() && (v.front().isSpace() || v.back().isSpace());
    for (QChar c : v)
        ayrac = ayrac || ozel.contains(c);
    if (!ayrac)
        return v;
    QString s = v;
    // Doubling comes before the outer braces are added, or the closing one would be doubled too:
    // a;b} becomes {a;b}}}.
    s.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return u'{' + s + u'}';
}

}  // namespace

// A number counts as true unless it is zero; other text only when it is "true" in any case. So "2"
// and " TRUE " give true, while "0", "yes" and empty text give false.
bool AyarMantiksal(const QString& deger)
{
    bool sayi = false;
    const int n = deger.trimmed().toInt(&sayi);
    if (sayi)
        return n != 0;
    return deger.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// ---------------------------------------------------------------- SQL Server

TMSSQLAyarlari TMSSQLAyarlari::Yukle(const TMSSQLAyarlari& varsayilan, const TAyarOkuyucu& oku)
{
    TMSSQLAyarlari a = varsayilan;
    a.EdtServerName = oku(QStringLiteral("SQLServerName"), varsayilan.EdtServerName, false);
    a.EdtUserID = oku(QStringLiteral("SQLUserID"), varsayilan.EdtUserID, true);
    a.EdtPassword = oku(QStringLiteral("SQLPassword"), varsayilan.EdtPassword, true);
    a.EdtDataBaseName = oku(QStringLiteral("SQLDataBaseName"), varsayilan.EdtDataBaseName, true);
    // The default for the login flag rests on the user and password just read, so those two must
    // be loaded first. With both filled in, a store lacking the flag still yields an SQL login.
    const bool girisVarsayilan = (!a.EdtUserID.isEmpty() && !a.EdtPassword.isEmpty()) || varsayilan.rbLoginInfo;
    a.rbLoginInfo = AyarMantiksal(oku(QStringLiteral("SQLCBSifreliGirisAcik"), AyarMantiksalMetin(girisVarsayilan), false));
    a.CBInternetSQLAcik = AyarMantiksal(
        oku(QStringLiteral("SQLCBInternetSQLAcik"), AyarMantiksalMetin(varsayilan.CBInternetSQLAcik), false));
    return a;
}

QList<TAyarDegeri> TMSSQLAyarlari::Degerler() const
{
    return {
        {QStringLiteral("SQLServerName"), EdtServerName, false},
        {QStringLiteral("SQLUserID"), EdtUserID, true},
        {QStringLiteral("SQLPassword"), EdtPassword, true},
        {QStringLiteral("SQLDataBaseName"), EdtDataBaseName, true},
        {QStringLiteral("SQLCBSifreliGirisAcik"), AyarMantiksalMetin(rbLoginInfo), false},
        {QStringLiteral("SQLCBInternetSQLAcik"), AyarMantiksalMetin(CBInternetSQLAcik), false},
    };
}

// An empty database name returns false with hata cleared, so a caller can get a failure without a
// message. The entries in ekler go to the writer after the settings, in the same call, and are not
// part of the scrambling check.
bool TMSSQLAyarlari::Kaydet(const TAyarYazici& yaz, QString* hata, const QList<TAyarDegeri>& ekler) const
{
    if (hata)
        hata->clear();
    if (EdtDataBaseName.isEmpty())
        return false;
    const QString saklanamaz = saklanamayanSunucuAlani(
        {{"Kullanıcı adında", EdtUserID}, {nullptr, EdtPassword}, {"Veri tabanı adında", EdtDataBaseName}});
    if (!saklanamaz.isEmpty())
        return sunucuAyariReddet(saklanamaz, hata);
    return yaz(Degerler() + ekler, hata);
}

// An empty veriTabani connects to master, not to EdtDataBaseName.
QString TMSSQLAyarlari::OdbcMetni(const QString& veriTabani) const
{
    return OdbcBaglanti::Metin(EdtServerName, veriTabani.isEmpty() ? QStringLiteral("master") : veriTabani, rbLoginInfo,
                               EdtUserID, EdtPassword);
}

// ---------------------------------------------------------------- MySQL

TMySQLAyarlari TMySQLAyarlari::Yukle(const TMySQLAyarlari& varsayilan, const TAyarOkuyucu& oku)
{
    TMySQLAyarlari a = varsayilan;
    a.EdtServerName = oku(QStringLiteral("MySQLServerName"), varsayilan.EdtServerName, false);
    bool sayi = false;
    const int port = oku(QStringLiteral("MySQLPort"), QString::number(varsayilan.EdtPort), false).trimmed().toInt(&sayi);
    // Text that is not a number, or one outside 1 to 65535, gives 3306 and not the port in
    // varsayilan: "70000" and "abc" both end as 3306.
    a.EdtPort = sayi && port >= 1 && port <= 65535 ? port : 3306;
    a.EdtDataBaseName = oku(QStringLiteral("MySQLDataBaseName"), varsayilan.EdtDataBaseName, false);
    a.EdtUserID = oku(QStringLiteral("MySQLUserID"), varsayilan.EdtUserID, false);
    a.EdtPassword = oku(QStringLiteral("MySQLPassword"), varsayilan.EdtPassword, true);
    return a;
}

bool TMySQLAyarlari::Kaydet(const TAyarYazici& yaz, QString* hata) const
{
    if (hata)
        hata->clear();
    if (EdtServerName.trimmed().isEmpty())
        return sunucuAyariReddet(QStringLiteral("Sunucu adı boş olamaz."), hata);
    if (EdtDataBaseName.trimmed().isEmpty())
        return sunucuAyariReddet(QStringLiteral("Veri tabanı adı boş olamaz."), hata);
    // Only the password is checked, being the only MySQL value written with the scrambled flag.
    const QString saklanamaz = saklanamayanSunucuAlani({{nullptr, EdtPassword}});
    if (!saklanamaz.isEmpty())
        return sunucuAyariReddet(saklanamaz, hata);
    return yaz({{QStringLiteral("MySQLServerName"), EdtServerName.trimmed(), false},
                {QStringLiteral("MySQLPort"), QString::number(EdtPort), false},
                {QStringLiteral("MySQLDataBaseName"), EdtDataBaseName.trimmed(), false},
                {QStringLiteral("MySQLUserID"), EdtUserID, false},
                {QStringLiteral("MySQLPassword"), EdtPassword, true}},
               hata);
}

// Host and database are trimmed as in Kaydet, so settings not yet saved connect with the same
// names as saved ones.
vn::db::ConnectionParams TMySQLAyarlari::BaglantiParametreleri() const
{
    vn::db::ConnectionParams p;
    p.kind = vn::db::Kind::MySql;
    p.host = EdtServerName.trimmed();
    p.port = EdtPort;
    p.database = EdtDataBaseName.trimmed();
    p.user = EdtUserID;
    p.password = EdtPassword;
    return p;
}

// Describes the connection without its password. Database and user are filled in by one arg call,
// so a "%4" inside the database name is not taken for a placeholder.
QString TMySQLAyarlari::BaglantiTanimi(const vn::db::ConnectionParams& p)
{
    return QStringLiteral("DRIVER=MySQL;SERVER=%1;PORT=%2;DATABASE=%3;UID=%4").arg(p.host).arg(p.port).arg(p.database, p.user);
}

// ---------------------------------------------------------------- ODBC strings

namespace OdbcBaglanti {

// Without sqlGirisi the user and password are ignored and a trusted connection is requested. An
// empty database leaves out the DATABASE entry.
QString Metin(const QString& sunucu, const QString& veriTabani, bool sqlGirisi, const QString& kullanici,
              const QString& sifre)
{
    QStringList p{QStringLiteral("DRIVER={FreeTDS}"), QStringLiteral("SERVER=") + odbcDegeri(sunucu)};
    if (!veriTabani.isEmpty())
        p << QStringLiteral("DATABASE=") + odbcDegeri(veriTabani);
    if (sqlGirisi)
        p << QStringLiteral("UID=") + odbcDegeri(kullanici) << QStringLiteral("PWD=") + odbcDegeri(sifre);
    else
        p << QStringLiteral("Trusted_Connection=Yes");
    p << QStringLiteral("TDS_Version=7.4");
    return p.join(u';');
}

// Removes the PWD and Password entries, in any case, by walking the text instead of splitting at
// ";", since a braced value may contain one. UID=a;PWD={x;}}y};TDS_Version=7.4 gives
// UID=a;TDS_Version=7.4.
QString SifresizMetin(const QString& odbcMetni)
{
    // Entries are KEY=value or KEY={value with }} for "}"}, separated by ";".
    QStringList kalan;
    const int n = odbcMetni.size();
    int i = 0;
    while (i < n) {
        const int bas = i;
        while (i < n && odbcMetni[i] != u'=' && odbcMetni[i] != u';')
            ++i;
        const QString anahtar = odbcMetni.mid(bas, i - bas).trimmed();
        if (i < n && odbcMetni[i] == u'=') {
            ++i;
            if (i < n && odbcMetni[i] == u'{') {
                ++i;
                while (i < n) {
                    if (odbcMetni[i] == u'}') {
                        // A doubled brace is part of the value, so both characters are skipped and
                        // the scan stays inside; a single one ends the value. If none closes it,
                        // the entry runs to the end of the text.
                        if (i + 1 < n && odbcMetni[i + 1] == u'}') {
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    ++i;
                }
            }
            // Reads a plain value, or whatever follows a closing brace, so that such a tail is
            // kept or dropped together with its entry.
            while (i < n && odbcMetni[i] != u';')
                ++i;
        }
        // Cut from the original text, so kept entries retain their braces and doubling unchanged.
        const QString girdi = odbcMetni.mid(bas, i - bas);
        if (i < n)
            ++i;  // the ";"
        if (anahtar.compare(QLatin1String("PWD"), Qt::CaseInsensitive) != 0
            && anahtar.compare(QLatin1String("Password"), Qt::CaseInsensitive) != 0 && !girdi.isEmpty())
            kalan << girdi;
    }
    return kalan.join(u';');
}

vn::db::ConnectionParams Parametreler(const QString& odbcMetni)
{
    vn::db::ConnectionParams p;
    p.kind = vn::db::Kind::SqlServer;
    p.odbcConnectionString = odbcMetni;
    return p;
}

}  // namespace OdbcBaglanti
