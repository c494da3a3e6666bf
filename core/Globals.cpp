#include "core/Globals.h"

#include "common/KurulumAyar.h"
#include "platform/sys/LineListFile.h"
#include "platform/sys/Processes.h"
#include "platform/sys/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

int VeriTabaniTuru = VT_ACCESS;
QString TabloOnEki;
QString BaglantiMetni;

QString ProgramDizini;
QString VeriDizini;
QString VeriDosyaAdi = QStringLiteral("VNuvestaDB.data");
QString VeriDosyaYolu;
QString LibraryDizini;
QString IniDizini;
QString ResimDizini;
QString IconDizini;
QString YazdirDizini;
QString YazdirYedekDizini;
QString BelgelerimDizini;
QString VersiyonIniYolu;
QString DBAyarIniYolu;
QString AnaAyarIniYolu;
QString SQLVeriDizini;
QString SQLYedekDizini;
QString WinVersiyonTXT;
QString SurumTXT;
quint16 SifrelemeAnahtari = 0;
QString SQLMetniGecici;
int AktifKasiyerID = 0;
TProgramINFO tProgramINFO_Aktif;

namespace {

vn::db::Connection* g_anaBaglanti = nullptr;

QString yazilabilirKok()
{
    QString kok = vn::sys::ProgramFolders::writableRoot();
    if (!kok.endsWith(u'/'))
        kok += u'/';
    return kok;
}

void klasorYap(const QString& yol)
{
    // A folder that cannot be created is skipped without a message.
    QDir().mkpath(yol);
}

}  // namespace

QStringList NuvestaMainIniVarsayilan()
{
    QStringList l{QStringLiteral("VNuvesta"), QStringLiteral("2.9.4"), QStringLiteral("2.9.4"),
                  QStringLiteral("14.03.2021")};
    for (int i = 0; i < 6; ++i)
        l << QStringLiteral("0");
    return l;
}

QStringList DBAyarVarsayilan()
{
    QStringList l{QStringLiteral("Access"), QStringLiteral("\\Veri")};
    for (int i = 0; i < 23; ++i)
        l << QStringLiteral("0");
    return l;
}

int DBAyarTuru(const QString& satir0)
{
    if (satir0 == QLatin1String("msSQL"))
        return VT_MSSQL;
    if (satir0 == QLatin1String("mySQL"))
        return VT_MYSQL;
    return VT_ACCESS;  // "Access" and anything else
}

QString DBAyarKelimesi(int tur)
{
    switch (tur) {
    case VT_MSSQL:
        return QStringLiteral("msSQL");
    case VT_MYSQL:
        return QStringLiteral("mySQL");
    default:
        return QStringLiteral("Access");
    }
}

void ProgramDegerleriniKur()
{
    VeriDosyaAdi = QStringLiteral("VNuvestaDB.data");
    WinVersiyonTXT = vn::sys::Processes::osShortName();
    SurumTXT = NuvestaMainIniVarsayilan().value(1);
    SifrelemeAnahtari = KurulumAyar::ortak().sifrelemeAnahtari();
    AktifKasiyerID = 0;
}

void KlasorleriHazirla()
{
    ProgramDizini = yazilabilirKok();
    SQLVeriDizini = vn::sys::ProgramFolders::mapWindowsPath(QStringLiteral("C:\\VelkoraDB"));
    SQLYedekDizini = vn::sys::ProgramFolders::mapWindowsPath(QStringLiteral("C:\\VelkoraDB\\Yedek"));
    klasorYap(SQLVeriDizini);
    klasorYap(SQLYedekDizini);

    LibraryDizini = ProgramDizini + QStringLiteral("Library");
    VeriDizini = ProgramDizini + QStringLiteral("Veri");
    VeriDosyaYolu = VeriDizini + u'/' + VeriDosyaAdi;
    YazdirDizini = ProgramDizini + QStringLiteral("Yazdir");
    YazdirYedekDizini = ProgramDizini + QStringLiteral("Yazdir/Yedek");
    ResimDizini = ProgramDizini + QStringLiteral("kullaniciDosyalari/Resimler");
    IconDizini = ProgramDizini + QStringLiteral("kullaniciDosyalari/Icon");
    BelgelerimDizini = ProgramDizini + QStringLiteral("Belgelerim");
    IniDizini = ProgramDizini + QStringLiteral("ini");
    VersiyonIniYolu = ProgramDizini + QStringLiteral("VNuvesta.ini");
    AnaAyarIniYolu = IniDizini + QStringLiteral("/FAnaAyarlar.ini");

    for (const QString& k : {ProgramDizini + QStringLiteral("kullaniciDosyalari"), ResimDizini, VeriDizini,
                             YazdirDizini, YazdirYedekDizini, IniDizini, IconDizini, BelgelerimDizini})
        klasorYap(k);

    const QString eski = VeriDizini + QStringLiteral("/vCariStokdb.data");
    if (QFileInfo::exists(eski) && !QFileInfo::exists(VeriDosyaYolu))
        QFile::rename(eski, VeriDosyaYolu);
}

QStringList DBAyarIniYukle()
{
    if (ProgramDizini.isEmpty())
        ProgramDizini = yazilabilirKok();
    DBAyarIniYolu = ProgramDizini + QStringLiteral("DBAyar.ini");
    // An unreadable file counts as the defaults (kind Access), as a missing one.
    const QStringList satirlar =
        vn::sys::LineListFile::loadOrCreate(DBAyarIniYolu, DBAyarVarsayilan()).value_or(DBAyarVarsayilan());
    VeriTabaniTuru = DBAyarTuru(satirlar.value(0));
    return satirlar;
}

vn::db::Connection* AnaBaglanti()
{
    return g_anaBaglanti;
}

void SetAnaBaglanti(vn::db::Connection* c)
{
    g_anaBaglanti = c;
}

vn::db::Kind VeriTabaniKind()
{
    switch (VeriTabaniTuru) {
    case VT_MSSQL:
        return vn::db::Kind::SqlServer;
    case VT_MYSQL:
        return vn::db::Kind::MySql;
    default:
        return vn::db::Kind::Local;
    }
}

QString CoreAyarOku(const QString& anahtar, const QString& varsayilan)
{
    Q_UNUSED(anahtar);
    // The settings stores come next; until then every core setting has its default.
    return varsayilan;
}
