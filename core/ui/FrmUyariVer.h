#pragma once

// Balloon warnings at a control and desktop alerts, for the entry windows
// of every subsystem:
//
//   FrmUyariVer->UyariVerBalon(BTNCariSecDegistir, QStringLiteral("Fatura Edilecek Cariyi Seçin (Kısayol Ctrl+F6)"),
//                              5000, QStringLiteral("CARİ SEÇİN"));
//   FrmUyariVer->CancelHint();
//
// One balloon shows at a time: a new one replaces it. Never shown itself
// (its desktop-alert composer is not part of the program); one instance,
// FrmUyariVer, that lives for the whole run.

#include "platform/ui/Dialogs.h"

#include <QString>

class QWidget;

class TFrmUyariVer {
public:
    // " Balloon Position: " ("Auto", "Left Down", "Right Down", "Left Up",
    // "Right Up"): the item index, -1 none; Auto by default.
    int RDBalonPozisyon = 0;

    // A balloon titled Baslik with the text Mesaj at the control for Sure
    // milliseconds, without an icon.
    void UyariVerBalon(QWidget* NesneAdi, const QString& Mesaj, int Sure, const QString& Baslik);
    // Removes the balloon showing.
    void CancelHint();
    // A desktop alert "Baslik (n)" (n: the alerts showing with it) for ten seconds.
    void UyariVer(const QString& Baslik, const QString& Mesaj);

    // The balloon position of an item index of RDBalonPozisyon.
    static vn::ui::BalloonPosition BalonPozisyonu(int ItemIndex);
};

extern TFrmUyariVer* FrmUyariVer;
