#pragma once

// Openers of the main menu's commands. Every command of the menu is listed
// in the shell's command table (shell/FrmMenuler.h) with its caption,
// module key and the way its window is shown; the subsystem that owns a
// command's window registers what opens it, once, at start-up (its Kur()
// function), in one of three forms:
//
//   // the window; the menu shows it as its table says (maximised, modal, ...)
//   MenuKomutlari::KaydetPencere(QStringLiteral("mFaturalar"), [] { return FormGetir(FrmFaturaList); });
//   // an entry method; the menu passes the direction of its table (0 sale, 1 purchase)
//   MenuKomutlari::KaydetGiris(QStringLiteral("mFaturaSatisEkle"), [](const TGirisDegeri& d) {
//       FormGetir(FrmFaturaGiris)->FaturaIslemler(0, d.yon, FIYYeniFatura);
//   });
//   // an action that does everything itself
//   MenuKomutlari::Kaydet(QStringLiteral("mAyarKontrolPaneli"), [] { ... });
//
// The menu checks the command's module right before it runs the opener. A
// command without an opener stays visible but disabled in the menu, with
// the tooltip "Bu bölüm henüz kullanılamıyor."; registering enables every
// label and item of that command. Running a command without an opener
// throws TServisYok (core/Servis.h).
//
// The pre-steps of the " MARKET " and "Teknik Servis" toolbar buttons are
// plain openers under the buttons' names ("MNUBtnPerakendeSatis",
// "MNUBtnTServis"); without one the button only opens its panel.

#include <QString>
#include <QStringList>

#include <functional>

namespace vn::ui {
class Form;
}

// What the command table gives an entry opener: the direction (IslemKodu:
// 0 sale / given / outgoing, 1 purchase / received / incoming); for the money
// transfers yon is the source kind and hedef the target kind (1 cash, 2 bank).
struct TGirisDegeri {
    int yon = 0;
    int hedef = 0;
};

namespace MenuKomutlari {

enum class TAcici { Yok, Eylem, Pencere, Giris };

void Kaydet(const QString& komut, std::function<void()> acici);
// The window may be null: then the command shows nothing (for example a kind
// of database the command has no window for).
void KaydetPencere(const QString& komut, std::function<vn::ui::Form*()> pencere);
void KaydetGiris(const QString& komut, std::function<void(const TGirisDegeri&)> giris);
void Kaldir(const QString& komut);
bool Kayitli(const QString& komut);
TAcici AciciTuru(const QString& komut);
QStringList KayitliKomutlar();
// Runs an opener of any form: an action runs, an entry method gets the
// values, a window is made and returned (the caller shows it). Null unless
// the command has a window opener.
vn::ui::Form* Calistir(const QString& komut, const TGirisDegeri& deger = {});
// Called after every change of the table (the menu follows it).
void DegisinceHaberVer(std::function<void(const QString& komut)> dinleyici);

}  // namespace MenuKomutlari
