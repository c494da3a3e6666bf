#pragma once

// Openers of the main menu's commands. Every command of the menu is listed
// in the shell's command table; the subsystem that owns a command's window
// registers what opens it, once, at start-up (its Kur() function):
//
//   MenuKomutlari::Kaydet(QStringLiteral("MCariKartlar"), [] { FormGetir(FrmCariKartlar)->...; });
//
// A command without an opener stays visible but disabled in the menu, with
// the tooltip "Bu bölüm henüz kullanılamıyor."; registering enables every
// label and item of that command. Running a command without an opener
// throws TServisYok (core/Servis.h).

#include <QString>
#include <QStringList>

#include <functional>

namespace MenuKomutlari {

void Kaydet(const QString& komut, std::function<void()> acici);
void Kaldir(const QString& komut);
bool Kayitli(const QString& komut);
QStringList KayitliKomutlar();
void Calistir(const QString& komut);
// Called after every change of the table (the menu follows it).
void DegisinceHaberVer(std::function<void(const QString& komut)> dinleyici);

}  // namespace MenuKomutlari
