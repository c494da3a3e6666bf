/*
 * Holds the process-wide values and fills them at start-up. The three accessors return
 * function-local statics, so each group of values is built on its first use, whichever module asks
 * first. ProgramDegerleriniKur sets the data file name that KlasorleriHazirla puts into
 * VeriDosyaYolu, so it belongs before it. DBAyarIniYukle can run ahead of the folder step, since
 * it finds the program folder itself, and the kind it reads is what VeriTabaniKind later
 * translates.
 */
#include "core/Globals.h"

#include "platform/db/Connection.h"

#include "common/KurulumAyar.h"
#include "platform/sys/LineListFile.h"
#include "platform/sys/Processes.h"
#include "platform/sys/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TKlasorler& Klasor()
{
    static TKlasorler k;
    return k;
}

TOturum& Oturum()
{
    static TOturum o;
    return o;
}

TProgramBilgi& ProgramBilgi()
{
    static TProgramBilgi b;
    return b;
}

namespace {

vn::db::Connection* g_anaBaglanti = nullptr;

// The paths under this root are made by plain joining, so the last slash has to be there: without
// it "/x/VNuvesta" and "Library" would give "/x/VNuvestaLibrary".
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
    // Ten entries in all: the four texts here and six zeros from the loop.
    QStringList l{QStringLiteral("VNuvesta"), QStringLiteral("2.9.4"), QStringLiteral("2.9.4"),
                  QStringLiteral("14.03.2021")};
    for (int i = 0; i < 6; ++i)
        l << QStringLiteral("0");
    return l;
}

void ProgramDegerleriniKur()
{
    ProgramBilgi().VeriDosyaAdi = QStringLiteral("VNuvestaDB.data");
    ProgramBilgi().WinVersiyonTXT = vn::sys::Processes::osShortName();
    ProgramBilgi().SurumTXT = NuvestaMainIniVarsayilan().value(1);
    ProgramBilgi().SifrelemeAnahtari = KurulumAyar::ortak().sifrelemeAnahtari();
    Oturum().AktifKasiyerID = 0;
}

void KlasorleriHazirla()
{
    Klasor().ProgramDizini = yazilabilirKok();
    Klasor().SQLVeriDizini = vn::sys::ProgramFolders::mapWindowsPath(QStringLiteral("C:\\VelkoraDB"));
    Klasor().SQLYedekDizini = vn::sys::ProgramFolders::mapWindowsPath(QStringLiteral("C:\\VelkoraDB\\Yedek"));
    klasorYap(Klasor().SQLVeriDizini);
    klasorYap(Klasor().SQLYedekDizini);

    Klasor().LibraryDizini = Klasor().ProgramDizini + QStringLiteral("Library");
    Klasor().VeriDizini = Klasor().ProgramDizini + QStringLiteral("Veri");
    // Takes the file name as it stands now; a later change of VeriDosyaAdi does not reach this
    // path.
    Klasor().VeriDosyaYolu = Klasor().VeriDizini + u'/' + ProgramBilgi().VeriDosyaAdi;
    Klasor().YazdirDizini = Klasor().ProgramDizini + QStringLiteral("Yazdir");
    Klasor().YazdirYedekDizini = Klasor().ProgramDizini + QStringLiteral("Yazdir/Yedek");
    Klasor().ResimDizini = Klasor().ProgramDizini + QStringLiteral("kullaniciDosyalari/Resimler");
    Klasor().IconDizini = Klasor().ProgramDizini + QStringLiteral("kullaniciDosyalari/Icon");
    Klasor().BelgelerimDizini = Klasor().ProgramDizini + QStringLiteral("Belgelerim");
    Klasor().IniDizini = Klasor().ProgramDizini + QStringLiteral("ini");
    Klasor().VersiyonIniYolu = Klasor().ProgramDizini + QStringLiteral("VNuvesta.ini");
    Klasor().AnaAyarIniYolu = Klasor().IniDizini + QStringLiteral("/FAnaAyarlar.ini");

    for (const QString& k : {Klasor().ProgramDizini + QStringLiteral("kullaniciDosyalari"), Klasor().ResimDizini, Klasor().VeriDizini,
                             Klasor().YazdirDizini, Klasor().YazdirYedekDizini, Klasor().IniDizini, Klasor().IconDizini, Klasor().BelgelerimDizini})
        klasorYap(k);

    // Comes after the folders are made. When both files exist the old one stays where it is and
    // the current data file is kept.
    const QString eski = Klasor().VeriDizini + QStringLiteral("/vCariStokdb.data");
    if (QFileInfo::exists(eski) && !QFileInfo::exists(Klasor().VeriDosyaYolu))
        QFile::rename(eski, Klasor().VeriDosyaYolu);
}

QStringList DBAyarIniYukle()
{
    // A folder that is already set is kept, so this works both before and after KlasorleriHazirla.
    if (Klasor().ProgramDizini.isEmpty())
        Klasor().ProgramDizini = yazilabilirKok();
    Klasor().DBAyarIniYolu = Klasor().ProgramDizini + QStringLiteral("DBAyar.ini");
    // An unreadable file counts as the defaults (kind Access), as a missing one.
    const QStringList satirlar =
        vn::sys::LineListFile::loadOrCreate(Klasor().DBAyarIniYolu, DBAyarVarsayilan()).value_or(DBAyarVarsayilan());
    Oturum().VeriTabaniTuru = DBAyarTuru(satirlar.value(0));
    return satirlar;
}

vn::db::Connection* AnaBaglanti()
{
    return g_anaBaglanti;
}

void SetAnaBaglanti(vn::db::Connection* c)
{
    // Stores the bare pointer. Whoever owns the connection has to set null here before deleting
    // it, or AnaBaglanti would go on handing out the dead object.
    g_anaBaglanti = c;
}

vn::db::Kind VeriTabaniKind()
{
    // A kind other than SQL Server and MySQL, VT_ACCESS included, means the local engine.
    switch (Oturum().VeriTabaniTuru) {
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
    return KurulumAyar::ortak().ayar(anahtar, varsayilan);
}
