#pragma once

// The maker's web pages and the one way the program opens them: the help
// window (a help number), the support chat window, and the browser window
// for any other page (the contact page, the maker's home page). Every caller
// goes through here, never to the windows or the desktop directly:
//
//   WebSayfa::YardimAc(81);                               // "Online Yardım"
//   WebSayfa::SayfaAc(WebSayfa::IletisimAdresi());        // contact page
//
// The hosts are installation settings (CoreAyarOku: "YardimSunucusu",
// "DestekSunucusu", "DestekSayfasiAdresi", "UreticiSayfasiAdresi"); a host
// given empty makes the address empty, and opening it only says so.

#include <QString>

#include <functional>

enum class TWebPencere {
    Explorer,  // TFrmExplorer, shown maximised and modally
    Yardim,    // TFrmExpYardim
    Destek,    // TFrmOnlineDestek, on top, not modal
};

namespace WebSayfa {

// Help base + "/html/yardimoku.php?yardimid=" + the number.
QString YardimAdresi(int YardimID);
// Support base + "/online/messenger-destek.php?DestekUserID=000".
QString DestekAdresi();
// The maker's contact page and home page.
QString IletisimAdresi();
QString UreticiAdresi();

// The help window on the page of the number (FrmExpYardim->fnkYardimAc).
void YardimAc(int YardimID);
// The support window (FrmOnlineDestek->acDestekForm).
void DestekAc();
// The browser window on the address, maximised and modal.
void SayfaAc(const QString& adres);

// Test seam: when set, every request comes here instead of the windows,
// with the window it would open and the address.
extern std::function<void(TWebPencere pencere, const QString& adres)> Acici;

}  // namespace WebSayfa
