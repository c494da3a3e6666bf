/*
 * Builds page addresses from installation settings and opens them in the program's windows, or
 * passes them to Acici when it is set. An empty setting travels through as an empty address, which
 * adresVar() stops with a message before a window opens.
 */
#include "core/ui/WebSayfa.h"

#include "core/ui/FormGetir.h"
#include "core/ui/FrmExpYardim.h"
#include "core/ui/FrmExplorer.h"
#include "core/ui/FrmOnlineDestek.h"
#include "core/Globals.h"
#include "platform/ui/Dialogs.h"

namespace WebSayfa {

std::function<void(TWebPencere, const QString&)> Acici;

namespace {

const QString kVarsayilanSunucu = QStringLiteral("https://www.velkora.com.tr");

// A host as set, without a closing "/": empty when the installation left it empty.
QString sunucu(const char* anahtar)
{
    // Trimmed first, so a blank at the end cannot hide a slash. The paths added later begin with
    // their own "/".
    QString s = CoreAyarOku(QString::fromLatin1(anahtar), kVarsayilanSunucu).trimmed();
    while (s.endsWith(u'/'))
        s.chop(1);
    return s;
}

// False (and the message) when the address is empty: its host is not set.
bool adresVar(const QString& adres)
{
    if (!adres.isEmpty())
        return true;
    vn::ui::Dialogs::message(QStringLiteral("Bu sayfanın adresi ayarlanmamış (VNuvestaKurulum.ini)."));
    return false;
}

}  // namespace

QString YardimAdresi(int YardimID)
{
    const QString s = sunucu("YardimSunucusu");
    // An empty host must not yield a bare path, because adresVar() tests for emptiness alone.
    return s.isEmpty() ? QString() : s + QStringLiteral("/html/yardimoku.php?yardimid=") + QString::number(YardimID);
}

QString DestekAdresi()
{
    const QString s = sunucu("DestekSunucusu");
    return s.isEmpty() ? QString() : s + QStringLiteral("/online/messenger-destek.php?DestekUserID=000");
}

QString IletisimAdresi()
{
    return CoreAyarOku(QStringLiteral("DestekSayfasiAdresi"), kVarsayilanSunucu + QStringLiteral("/iletisim")).trimmed();
}

QString UreticiAdresi()
{
    return CoreAyarOku(QStringLiteral("UreticiSayfasiAdresi"), kVarsayilanSunucu).trimmed();
}

void YardimAc(int YardimID)
{
    const QString adres = YardimAdresi(YardimID);
    if (!adresVar(adres))
        return;
    // Acici gets the finished address, while the window takes the number; there adres serves just
    // for the check above.
    if (Acici)
        Acici(TWebPencere::Yardim, adres);
    else
        FormGetir(FrmExpYardim)->fnkYardimAc(YardimID);
}

void DestekAc()
{
    const QString adres = DestekAdresi();
    if (!adresVar(adres))
        return;
    if (Acici)
        Acici(TWebPencere::Destek, adres);
    else
        FormGetir(FrmOnlineDestek)->acDestekForm();
}

void SayfaAc(const QString& adres)
{
    if (!adresVar(adres))
        return;
    if (Acici) {
        Acici(TWebPencere::Explorer, adres);
        return;
    }
    TFrmExplorer* f = FormGetir(FrmExplorer);
    f->Git(adres);
    // Adds the maximised bit to the present state, before showModal() brings the window up.
    f->setWindowState(f->windowState() | Qt::WindowMaximized);
    f->showModal();
}

}  // namespace WebSayfa
