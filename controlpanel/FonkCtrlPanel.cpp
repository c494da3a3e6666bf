/*
 * Builds the paths the control panel works with and carries its access to the shared settings
 * file. Apart from SQLVeriDizini, the folder and file paths hang off ProgramDizini, so another
 * root moves them together. Single reads and saves go through fnkAyarAlKaydetAccess, batches
 * through AyarlariKaydet; both end in panelAyarSonucu, which shows a failure. Okuyucu and Yazici
 * wrap these two as callbacks for the connection settings.
 */
#include "controlpanel/FonkCtrlPanel.h"

#include "common/KurulumAyar.h"
#include "platform/sys/FileModes.h"
#include "platform/sys/ProgramFolders.h"
#include "platform/ui/Dialogs.h"

#include <QDateTime>
#include <QFile>

namespace KontrolPanel {

TFonkCtrlPanel* FonkCtrlPanel = nullptr;

QString ProgramDizini()
{
    QString kok = vn::sys::ProgramFolders::writableRoot();
    // The callers append bare names, so the slash must be there exactly once: "/a/b" and "/a/b/"
    // both give "/a/b/DBAyar.ini".
    if (!kok.endsWith(u'/'))
        kok += u'/';
    return kok;
}

QString AyarDosyaYolu()
{
    return ProgramDizini() + AyarDeposu::DosyaAdi();
}

QString DBAyarYolu()
{
    return ProgramDizini() + QStringLiteral("DBAyar.ini");
}

QString VeriDizini()
{
    return ProgramDizini() + QStringLiteral("Veri");
}

QString VeriDosyaAdi()
{
    return QStringLiteral("VNuvestaDB.data");
}

QString VeriDosyasi()
{
    return VeriDizini() + u'/' + VeriDosyaAdi();
}

QString GuncellemeDizini()
{
    return ProgramDizini() + QStringLiteral("_UpdateFiles");
}

QString KurulumDizini()
{
    return ProgramDizini() + QStringLiteral("Setupdir");
}

QString SQLVeriDizini()
{
    return vn::sys::ProgramFolders::mapWindowsPath(QStringLiteral("C:\\VelkoraDB"));
}

QString DenetimDosyasi()
{
    return ProgramDizini() + QStringLiteral("KontrolPanelDenetimi.log");
}

void DenetimKaydet(const QString& islem, const QString& hedef, const QString& cevap, const QString& sonuc)
{
    QStringList alanlar{QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), islem, hedef,
                        cevap, sonuc};
    // One call must stay one line in the log: simplified turns each run of white space, line
    // breaks included, into one blank, so "x\n  y" is written as "x y".
    for (QString& a : alanlar)
        a = a.simplified();
    // An audit line that cannot be written does not stop the command. It
    // tells who dropped or reset what: the owner's only, even when an older
    // program made the file.
    const QString yol = DenetimDosyasi();
    QFile f(yol);
    // The permissions given to open count only when it creates the file; one that already exists
    // is checked separately below.
    if (f.open(QIODevice::Append | QIODevice::Text, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (!vn::sys::isOwnerOnly(yol))
            vn::sys::makeOwnerOnly(yol);
        f.write((alanlar.join(QStringLiteral(" | ")) + u'\n').toUtf8());
    }
}

namespace {

QString panelAyarSonucu(const TAyarSonucu& r, bool* basarili)
{
    // An empty result may be a stored empty value, a finished save or a failure; only this flag
    // tells them apart.
    if (basarili)
        *basarili = r.tamam();
    if (r)
        return r.deger;
    vn::ui::Dialogs::error(QString(), r.mesaj);
    return {};
}

}  // namespace

QString TFonkCtrlPanel::fnkAyarAlKaydetAccess(const QString& AyarKodu, const QString& DegerTXT,
                                              TAyarIslemTuru AyarIslemTuru, bool Sifrele, bool* basarili)
{
    return panelAyarSonucu(AyarDeposu::DosyaAyari(AyarDosyaYolu(), AyarKodu, DegerTXT, AyarIslemTuru, Sifrele,
                                                  KurulumAyar::ortak().sifrelemeAnahtari()),
                           basarili);
}

bool TFonkCtrlPanel::AyarlariKaydet(const QList<TAyarDegeri>& degerler, QString* hata)
{
    const TAyarSonucu r =
        AyarDeposu::DosyaAyarlariKaydet(AyarDosyaYolu(), degerler, KurulumAyar::ortak().sifrelemeAnahtari());
    // The returned text is of no use after a save. The call is made for its flag and for the
    // message it shows on failure.
    bool tamam = false;
    panelAyarSonucu(r, &tamam);
    if (hata)
        *hata = tamam ? QString() : r.mesaj;
    return tamam;
}

TAyarOkuyucu TFonkCtrlPanel::Okuyucu()
{
    return [](const QString& AyarKodu, const QString& varsayilan, bool sifreli) {
        bool tamam = false;
        // This read can also write: a key not yet in the store is saved with varsayilan.
        const QString deger = fnkAyarAlKaydetAccess(AyarKodu, varsayilan, AIGeriYukle, sifreli, &tamam);
        // A store that cannot be read leaves the value as it was.
        return tamam ? deger : varsayilan;
    };
}

TAyarYazici TFonkCtrlPanel::Yazici()
{
    return [](const QList<TAyarDegeri>& degerler, QString* hata) {
        // The message has been shown; the caller needs no second one.
        const bool tamam = AyarlariKaydet(degerler);
        if (hata)
            hata->clear();
        return tamam;
    };
}

}  // namespace KontrolPanel
