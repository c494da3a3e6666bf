#pragma once

// The about window, and the splash the main window shows once after the
// login. One class serves both:
//
//   FormGetir(FrmHakkinda)->showModal();          // "Program Hakkında": nothing is loaded
//
//   auto* a = vn::ui::Form::create<TFrmHakkinda>(FrmAnaForm);   // the splash
//   a->BTNIlkEkranClick();
//   a->Timer2->start();                           // the loader runs and closes the window
//   a->showModal();
//   a->BTNEkranBitisClick();
//
// The loader writes its progress lines and closes; it creates no module
// window: module windows are made on first use (core/ui/FormGetir.h), so the
// first usable main window does not wait for seventy windows nobody asked
// for yet.
//
// The maker's web address, telephone numbers and the newer-version line are
// settings (CoreAyarOku); a click on the picture closes the window.

#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QTimer;

class TFrmHakkinda : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmHakkinda(QWidget* parent = nullptr);

    QLabel* ProgramIcon = nullptr;            // the picture filling the window
    QProgressBar* Sayac1 = nullptr;           // the splash's bar
    QProgressBar* SayacBaslangic = nullptr;   // the loader's progress, step 1
    QPlainTextEdit* MMYuklenen = nullptr;     // the loader's lines; "Başlıyor" at first
    QLabel* LBLVersion = nullptr;             // "Sürüm " + SurumTXT
    QLabel* LBLWinVer = nullptr;              // Windows name and bitness
    QLabel* LBLWebAdresi = nullptr;           // the maker's web address (setting)
    QLabel* LBLTelefon = nullptr;             // the maker's telephone numbers (setting)
    QLabel* LBLYeniSurum = nullptr;           // where a newer version is found (setting)
    QTimer* Timer2 = nullptr;                 // 10 ms, off until the splash starts it

    // LBLWinVer from the operating system's name (sets WinVersiyonTXT).
    void btnWinVerClick();
    // The splash's look: normal state, no border, Sayac1 and the loader's parts shown, on top.
    void BTNIlkEkranClick();
    void BTNEkranBitisClick();
    // The loader: its lines, then "Yükleme Bitti", then the window closes.
    void BTNFormCreateClick();
    void Timer2Timer();
    void ProgramIconClick();

    // "Windows 7 64bit" and the like for the five names of the original
    // platform ("WinVista", "WinXP", "Win7", "Win8", "Win81"); empty otherwise.
    static QString WinVerMetni(const QString& WinVersiyonAdi, bool bit64);
    // The loader's group lines, in order.
    static QStringList YukleyiciSatirlari();

protected:
    void FormShow() override;

private:
    void ekranHazirla(bool acilis);
};

extern TFrmHakkinda* FrmHakkinda;
