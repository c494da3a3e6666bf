/*
 * Resolves program names and starts, ends or restarts what they name through Processes. A name
 * first goes through dosyaBul; bulunur then decides whether there is anything to start, and
 * programMi whether it runs as a program or opens as a document. A restart first asks kendisiMi
 * whether the target is this program, because that decides the order of ending and starting.
 */
#include "common/GenelFonk.h"

#include "platform/sys/Processes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>
#include <unistd.h>

using vn::sys::Processes;

namespace {

QString exesiz(const QString& ad)
{
    // "Rapor.EXE" gives "Rapor"; a name without the ending comes back unchanged.
    return ad.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) ? ad.chopped(4) : ad;
}

// The file to start: as given, or without its ".exe", or, for a bare name,
// beside this program.
QString dosyaBul(const QString& dosya)
{
    QStringList adaylar{dosya};
    if (exesiz(dosya) != dosya)
        adaylar << exesiz(dosya);
    for (const QString& a : adaylar)
        if (QFileInfo::exists(a))
            return a;
    // A name with a slash is looked for only where it points. If nothing is there it is returned
    // as given, and bulunur then refuses it.
    if (!dosya.contains(u'/')) {
        const QDir programKlasoru(QCoreApplication::applicationDirPath());
        for (const QString& a : adaylar)
            if (QFileInfo::exists(programKlasoru.filePath(a)))
                return programKlasoru.filePath(a);
        // The name itself is returned, not the path found, so programMi and bulunur repeat the
        // PATH search for it.
        for (const QString& a : adaylar)
            if (!QStandardPaths::findExecutable(a).isEmpty())
                return a;
    }
    return dosya;
}

bool programMi(const QString& dosya)
{
    const QFileInfo fi(dosya);
    // A folder, or a file without execute permission, is no program and goes to the desktop as a
    // document.
    if (fi.exists())
        return fi.isFile() && fi.isExecutable();
    return !dosya.contains(u'/') && !QStandardPaths::findExecutable(dosya).isEmpty();
}

bool bulunur(const QString& dosya)
{
    return QFileInfo::exists(dosya) || (!dosya.contains(u'/') && !QStandardPaths::findExecutable(dosya).isEmpty());
}

bool kendisiMi(const QString& exeAdi)
{
    if (exeAdi.trimmed().isEmpty())
        return true;
    const QString ad = exesiz(QFileInfo(exeAdi.trimmed()).fileName());
    // When a path is given, the full path must match as well: a program of the same name in
    // another folder is not this one.
    return ad.compare(exesiz(Processes::ownExecutableName()), Qt::CaseInsensitive) == 0
           && (!exeAdi.contains(u'/')
               || QFileInfo(exeAdi).absoluteFilePath() == QCoreApplication::applicationFilePath());
}

}  // namespace

QString WinVersiyonAdi()
{
    return Processes::osShortName();
}

bool Is64BitWindows()
{
    return false;
}

void BellekTemizle()
{
}

TSonuc CalistirBekle(const QString& Dosya, const QString& Parametre, int GosterimSekli)
{
    Q_UNUSED(GosterimSekli);
    const QString dosya = dosyaBul(Dosya);
    const QStringList parametreler = QProcess::splitCommand(Parametre);
    if (!bulunur(dosya))
        return TSonuc::Reddet(QStringLiteral("Sistem belirtilen dosyayı bulamıyor: ") + Dosya);
    if (!programMi(dosya)) {
        // A document opens in the desktop's program; there is nothing to wait for.
        if (!Processes::openDocument(dosya))
            return TSonuc::Reddet(QStringLiteral("%1 açılamadı.").arg(Dosya));
        return TSonuc::Basarili();
    }
    // Only a failed start is reported; how the program ended does not change the result.
    const vn::sys::RunResult r = Processes::runAndWait(dosya, parametreler);
    if (!r.started)
        return TSonuc::Reddet(r.errorText);
    return TSonuc::Basarili();
}

int Calistir(const QString& Dosya, const QString& Parametre, const QString& Klasor)
{
    const QString dosya = dosyaBul(Dosya);
    if (!bulunur(dosya))
        return CalistirDosyaYok;
    bool tamam;
    // Parametre and Klasor reach a program only; a document is opened by its path alone.
    if (programMi(dosya))
        tamam = Processes::startDetached(dosya, QProcess::splitCommand(Parametre), Klasor);
    else
        tamam = Processes::openDocument(dosya);
    return tamam ? CalistirBasarili : CalistirBasarisiz;
}

bool ProgramKapat(const QString& ExeAdi)
{
    return Processes::terminateAll(ExeAdi, true);
}

bool ProgramYenidenBaslat(const QString& ExeAdi, const QString& Parametre)
{
    // Quotes group words here: /q "Yeni Klasor" becomes the two arguments /q and Yeni Klasor.
    return ProgramYenidenBaslat(ExeAdi, QProcess::splitCommand(Parametre));
}

bool ProgramYenidenBaslat(const QString& ExeAdi, const QStringList& Parametreler)
{
    const bool kendisi = kendisiMi(ExeAdi);
    // Ending this program first would leave nobody to start the new copy:
    // the others end first, this one after the start.
    if (kendisi)
        Processes::terminateAll(Processes::ownExecutableName(), false);
    else if (ExeAdi.contains(u'/'))
        Processes::terminateAllAt(dosyaBul(ExeAdi));
    else
        Processes::terminateAll(ExeAdi, false);
    // The running file's own path needs no search, and it also covers an empty ExeAdi.
    const QString dosya = kendisi ? QCoreApplication::applicationFilePath() : dosyaBul(ExeAdi);
    const bool basladi = Processes::startDetached(dosya, Parametreler, QDir::currentPath());
    if (kendisi)
        ::kill(::getpid(), SIGTERM);
    return basladi;
}
