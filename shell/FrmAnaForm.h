#pragma once

// The main window: owns the one database connection of the program, runs the
// start-up (settings, connection by database kind, login, active company,
// period and user, caption, registry values) and, one second later, the
// one-shot steps after the login; the company or period change runs the
// login and those steps again.
//
//   FrmAnaForm = new TFrmAnaForm;   // FormCreate: values, DBAyar.ini, folders, services
//   ... the program block creates the other windows ...
//   FrmAnaForm->FormShow();         // start-up; shows the window maximised
//
// A QMainWindow, not a vn::ui::Form: the main window has a menu bar, a
// central area and its own place on the task bar, and Esc must not close it
// as it closes a dialog.
//
// Ends of the program: a failed login or connection ends it with a non-zero
// exit code (CikisHataliGiris, CikisBaglantiHatasi), "ÇIKIŞ" in the login
// with 0: cikisKodu() holds it (-1 while the program goes on) and the
// program block returns it from main(). The company or period change is
// offered to other subsystems as Servis::SirketDonemDegistir.
//
// The menu (shell/FrmMenuler.h) lays its toolbar into PNLAnaMenu, its
// drop panels over PNLOrtaPanel1 and its menu bar into the window.
//
// Steps that belong to windows not built yet run through the placeholder
// methods of the last section, named as those windows name their procedures;
// each becomes a call into its window when that window is built.

#include "platform/db/Connection.h"

#include <QDate>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QCloseEvent;
class QFrame;
class QLabel;
class QTimer;
namespace vn::db {
class Dataset;
}
namespace vn::report {
class DatasetSource;
}
namespace vn::sys {
class IniFile;
}

class TFrmAnaForm : public QMainWindow {
    Q_OBJECT
public:
    enum : int { CikisNormal = 0, CikisHataliGiris = 1, CikisBaglantiHatasi = 2 };

    // Runs FormCreate.
    explicit TFrmAnaForm(QWidget* parent = nullptr);
    // Removes the service objects it created and closes the connection.
    ~TFrmAnaForm() override;

    // ---------------------------------------------------------------- data
    // The one connection; null until a connection step opened it. Every
    // dataset without a connection of its own uses it (AnaBaglanti()).
    std::unique_ptr<vn::db::Connection> BaglaAnaConnSQL;
    // The active login (AktifOturum's datasets).
    vn::db::Dataset* AdoAktifUser = nullptr;
    vn::db::Dataset* adoAktifUserYetki = nullptr;
    vn::db::Dataset* ADOAktifSirket = nullptr;
    vn::db::Dataset* AdoAktifDonem = nullptr;
    // The active company's row for report templates, under the name "AktifSirket".
    std::unique_ptr<vn::report::DatasetSource> AktifSirket;
    // The company's mail settings row.
    vn::db::Dataset* AdoMailAyar = nullptr;
    // DBAyar.ini's lines (its default lines until FormCreate read the file).
    QStringList LBDBAyar;
    // The built-in version list; index 1 is SurumTXT.
    QStringList LBNuvestaMainIni;
    // "SQL Conn Error: " + every message of the connection step (warnings
    // and failures), in order.
    QStringList MMLog;
    // AyarlarP.ini in the program folder; written at once on change.
    std::unique_ptr<vn::sys::IniFile> IniFile_ProgAyarlar;

    // ---------------------------------------------------------------- visible parts
    QFrame* PNLAnaMenu = nullptr;      // top panel: the menu's toolbar
    QLabel* imgLogo = nullptr;         // the company logo, hidden without one
    QFrame* PNLOrtaPanel1 = nullptr;   // centre panel: the home panels
    QFrame* pnlAltTablar = nullptr;    // bottom panel: the bottom tabs
    QLabel* img_BizeUlasin = nullptr;  // contact image
    QLabel* img_Reklam = nullptr;      // advertisement image
    QLabel* LBLNetDBUyari = nullptr;   // network warning, hidden; nothing shows it

    QTimer* BirKezCalisIlkAyar = nullptr;  // 1000 ms, one shot after the start-up
    QTimer* TmrWebReklam = nullptr;        // 4000 ms, then 300000 ms
    QTimer* tmrOnShow = nullptr;           // 100 ms, never enabled
    QTimer* TMRAjanda = nullptr;           // 5000 ms, never enabled

    // ---------------------------------------------------------------- start-up
    // Values, settings file, DBAyar.ini and kind, services, folders.
    void FormCreate();
    // btnOnShow; on success enables TmrWebReklam and shows the window maximised.
    void FormShow();
    // The start-up procedure; false when the program was ended.
    bool btnOnShow();
    // The folder step.
    void BTNKlasorCTRL();
    // Connection by kind; true when the connection is open. A local data
    // file the engine cannot open is told with the newest daily copy to
    // restore from; a failed MySQL connection offers its settings window
    // (and the setup window when the server lacks the database) until it
    // connects or the user closes the settings window.
    bool DBBaglaAccess();
    bool DBBaglanSQL();
    bool dbBaglanMySQL();
    // Registry values for other tools.
    void btnSaveRegedit();

    // ---------------------------------------------------------------- after the login
    void BirKezCalisIlkAyarTimer();
    void TmrWebReklamTimer();
    // The splash window with the module-window loader.
    void BTNAcilisForm();
    // Steps after every login and every change of company or period.
    void BTNGirisAyarlari();
    // The company's mail row: one is made with the company's name when there is none.
    void BTNAcMailList();
    // Applies the home-panel settings.
    void BTNAyarlarUygula();
    // Company or period change: the login again (a failure ends the program),
    // the active company, period and user, the module rights of that user and
    // no till cashier any more, then BTNGirisAyarlari. False when the program
    // was ended.
    bool SirketDonemDegistir();
    // The menu's exit: every module window still open is closed as its own
    // close would close it (an edited row is posted or asked about); when one
    // stays open the program goes on and the result is false.
    bool ProgramiBitir();

    // The table prefix of the company and period (also shows the company logo).
    QString fnkBulAktifSirketDonem(int SirketID, int DonemID);
    void fnkBulAktifUser(int iUserID);
    // Fetches a GIF into the image and plays it; false on any failure, or
    // when the whole download takes longer than WebResimSureSiniriMs.
    bool fnkImgWebDownload(const QString& imgURL, QLabel* imageSource);
    int WebResimSureSiniriMs = 30000;

    // The maker's pages (endpoint settings).
    void img_BizeUlasinClick();
    void img_ReklamClick();
    // Help topic 94.
    void LBLNetDBUyariClick();

    // The marker file of an update or new installation: ProgramDizini + "_update.file".
    static QString GuncellemeIsaretDosyasi();
    // "Velkora Nuvesta -Sürüm: Acc- " (msSQL, mySQL by kind) + SurumTXT.
    static QString AnaFormBasligi(int veriTabaniTuru);

    // The exit code once the program is ending, -1 while it goes on.
    int cikisKodu() const { return m_cikisKodu; }

    // ---------------------------------------------------------------- steps of windows not built yet
    void btnAyarYukle();                           // settings window: load the settings
    void MenuleriPasifYap();                       // menu: layout and module rights (the menu window)
    void btnFr3Copy();                             // printing window: copy the shipped templates
    void CtrlIlkKayitlar();                        // default records
    void BTNKasaBankaVarMi();                      // default cash box and bank
    void BTNHesapTuruKontrol();                    // default account types
    void fnkCtrlVadeliHareket1(const QDate& Tarih);  // movements that fall due
    void BtnCallerIdBaslat();                      // caller identification
    void BTNFormdaYerlestir();                     // home panels onto PNLOrtaPanel1
    void btnAltTabBaslat();                        // bottom tabs
    void btnacWebHaber();                          // bottom tabs: web news
    bool cbWebHaberGoster() const;                 // settings window: show the web news
    void iniKaydet();                              // home panels: store their places

protected:
    // Closing the window is the menu's exit.
    void closeEvent(QCloseEvent* e) override;

private:
    int m_cikisKodu = -1;
    bool veriTabaninaBaglan();
    bool baglantiyiAc(const vn::db::ConnectionParams& p, const QString& metin, QString* hata);
    void aktifGirisiKur();
    void baglantiMesaji(const QString& mesaj);
    void bitir(int kod);
    void LocalizerYukle();
};

extern TFrmAnaForm* FrmAnaForm;
