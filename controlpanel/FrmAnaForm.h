#pragma once

// The control panel's main window "Velkora Nuvesta Kontrol Paneli": four
// links (a title with a line below it; a click on either runs the link) and
// the tray icon of the hidden start.
//
//   KontrolPanel::ProgramBlogu(app.arguments());   // windows, start, message loop
//
// Started with "slient" among its arguments (any case, blanks around) the
// panel shows no window but its tray icon, whose menu offers "Tam Ekran Yap"
// and "Kontrol Panelini Kapat"; without a tray on the desktop it starts as a
// minimised window instead, never as an invisible one. Any other start shows
// the window.
//
// "Güncelleme" ends this user's running copies of the updater that sits
// beside the panel's executable (NuvestaGuncelle, ".exe" optional; exactly
// that file, never a program of that name elsewhere) and starts it with the
// program folder as its argument.

#include "platform/db/Connection.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QSystemTrayIcon;

namespace KontrolPanel {

enum class TBaslangicKipi {
    Pencere,  // the window
    Tepsi,    // the tray icon only
    Simge,    // a minimised window (the hidden start without a tray)
};

// "slient" among the arguments (the program path included), trimmed and
// compared without regard to case: the tray when there is one, else a
// minimised window; otherwise the window.
TBaslangicKipi BaslangicKipi(const QStringList& argumanlar, bool tepsiVar);

class TFrmAnaForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmAnaForm(const QStringList& argumanlar = {}, QWidget* parent = nullptr);
    ~TFrmAnaForm() override;

    // The links: title and description.
    QLabel* LBLDBKontrol = nullptr;       // "Database Kontrolü "
    QLabel* LBLDBKontrolAlt = nullptr;
    QLabel* LBLSQLYedekleme = nullptr;    // "SQL Yedekleme"
    QLabel* LBLSQLYedeklemeAlt = nullptr;
    QLabel* LBLGuncelleme = nullptr;      // "Güncelleme"
    QLabel* LBLGuncellemeAlt = nullptr;
    QLabel* LBLOnlineYardim = nullptr;    // "ONLINE YARDIM İSTEYİN"
    QLabel* LBLOnlineYardimAlt = nullptr;

    QSystemTrayIcon* TrayIcon = nullptr;
    QMenu* TrayMenu = nullptr;
    QAction* mTamEkranYap = nullptr;          // "Tam Ekran Yap"
    QAction* mKontrolPaneliniKapat = nullptr;  // "Kontrol Panelini Kapat"

    // How this start shows the program (from the arguments and the tray).
    TBaslangicKipi Kip = TBaslangicKipi::Pencere;
    // Shows the window, the tray icon or a minimised window, as Kip says.
    void Baslat();

    // The connection of the configured database, by line 0 of DBAyar.ini:
    // "Access" the local data file, "msSQL" the SQL Server of the database
    // window's controls, "mySQL" the saved MySQL settings; any other text
    // (case counts) none, with *hata empty. nullopt with the reason in *hata
    // when DBAyar.ini cannot be read.
    static std::optional<vn::db::ConnectionParams> fnkConnString(QString* hata = nullptr);

    void LBLDBKontrolClick();
    void LBLSQLYedeklemeClick();
    void LBLGuncellemeClick();
    void mTamEkranYapClick();
    void mKontrolPaneliniKapatClick();

    // The updater's path beside a program folder, and its restart with the
    // program folder; true when the new copy started.
    static QString GuncelleyiciYolu(const QString& programKlasoru);
    static bool GuncelleyiciBaslat(const QString& programKlasoru);

    // Ends the program with the exit code (the application's message loops,
    // modal ones too, end at once).
    std::function<void(int)> Cikis;

private:
    void kur();
};

extern TFrmAnaForm* FrmAnaForm;

// The program: umask, folders, the windows in their order, the start and
// the message loop; returns the exit code.
int ProgramBlogu(const QStringList& argumanlar);

}  // namespace KontrolPanel
