#pragma once

// Process-wide values of the main program. One instance each; every module
// reads them, only the start-up steps, the login and the company/period
// change write them.
//
// Who sets what:
//   - ProgramDegerleriniKur(): the fixed values of start-up (data file name,
//     version text, scrambler key, cashier 0).
//   - KlasorleriHazirla(): the folder step (program folder and its
//     sub-folders, the old data-file rename).
//   - DBAyarIniYukle(): reads (creating when missing) DBAyar.ini and sets
//     VeriTabaniTuru from line 0.
//   - TabloOnEki: the login and every change of company or period, from
//     TAktifOturum::fnkBulAktifSirketDonem (core/AktifOturum.h).
//   - BaglantiMetni and the main connection: the connection step of the main
//     window (SetAnaBaglanti); every Dataset the core creates uses it.
//
// Folders on Linux: ProgramDizini is the writable program folder
// ($VNUVESTA_HOME, else ~/.local/share/VNuvesta/) and always ends with "/".
// The other folders hang below it with single "/" separators; the maker's
// Windows data and backup folders (VelkoraDB, VelkoraDB/Yedek) too.

#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Database kinds as the program numbers them (same numbers as vn::db::Kind).
enum : int { VT_ACCESS = 0, VT_MSSQL = 1, VT_MYSQL = 2 };

extern int VeriTabaniTuru;        // 0 Access (local engine), 1 SQL Server, 2 MySQL
extern QString TabloOnEki;        // "Kx_<company>_<period>_", empty until the first login
extern QString BaglantiMetni;     // connection text of the data database (for messages and second connections)

extern QString ProgramDizini;     // writable program folder, trailing "/"
extern QString VeriDizini;        // ProgramDizini + "Veri"
extern QString VeriDosyaAdi;      // "VNuvestaDB.data"
extern QString VeriDosyaYolu;     // VeriDizini + "/" + VeriDosyaAdi (the terminal path may replace it)
extern QString LibraryDizini;     // ProgramDizini + "Library"
extern QString IniDizini;         // ProgramDizini + "ini"
extern QString ResimDizini;       // ProgramDizini + "kullaniciDosyalari/Resimler"
extern QString IconDizini;        // ProgramDizini + "kullaniciDosyalari/Icon"
extern QString YazdirDizini;      // ProgramDizini + "Yazdir": report templates
extern QString YazdirYedekDizini; // ProgramDizini + "Yazdir/Yedek"
extern QString BelgelerimDizini;  // ProgramDizini + "Belgelerim"
extern QString VersiyonIniYolu;   // ProgramDizini + "VNuvesta.ini"
extern QString DBAyarIniYolu;     // ProgramDizini + "DBAyar.ini"
extern QString AnaAyarIniYolu;    // IniDizini + "/FAnaAyarlar.ini"
extern QString SQLVeriDizini;     // the maker's SQL Server data folder, ProgramDizini + "VelkoraDB"
extern QString SQLYedekDizini;    // its backup folder, SQLVeriDizini + "/Yedek"
extern QString WinVersiyonTXT;    // short name of the operating system
extern QString SurumTXT;          // the program's version text ("2.9.4")
extern quint16 SifrelemeAnahtari; // key of the text scrambler
extern QString SQLMetniGecici;    // scratch SQL text of the shared services
extern int AktifKasiyerID;        // cashier logged in at the till, 0 none

struct TProgramINFO {
    QString surumTXT;
    QString aktifDizinExe;
    bool anaMakineBaglan = false;
    QString anaMakineRoot;
};
extern TProgramINFO tProgramINFO_Aktif;

// The built-in version list; index 1 is SurumTXT.
QStringList NuvestaMainIniVarsayilan();
// The 25 default lines of DBAyar.ini: "Access", "\Veri", then 23 times "0".
QStringList DBAyarVarsayilan();
// Kind from line 0 of DBAyar.ini, compared case-sensitively: "Access" 0,
// "msSQL" 1, "mySQL" 2, anything else 0.
int DBAyarTuru(const QString& satir0);
// The DBAyar.ini word of a kind ("Access", "msSQL", "mySQL").
QString DBAyarKelimesi(int tur);

// Start-up values that do not depend on files: VeriDosyaAdi, WinVersiyonTXT,
// SurumTXT, SifrelemeAnahtari, AktifKasiyerID := 0.
void ProgramDegerleriniKur();
// The folder step: computes every folder value from the writable program
// folder, creates the missing folders (one that cannot be created is
// skipped), and renames an old "vCariStokdb.data" to VeriDosyaAdi when only
// the old one exists.
void KlasorleriHazirla();
// DBAyarIniYolu := ProgramDizini + "DBAyar.ini"; writes the default lines
// when the file is missing, loads it and sets VeriTabaniTuru from line 0.
// Returns the file's lines (the default lines when it cannot be read).
QStringList DBAyarIniYukle();

// The one connection of the program (owned by the main window; tests set
// their own). Null until the connection step ran.
vn::db::Connection* AnaBaglanti();
void SetAnaBaglanti(vn::db::Connection* c);
vn::db::Kind VeriTabaniKind();

// Settings of the core that are not in a settings store yet (the error
// window's access code, the contact page address). Returns the default for
// now; the settings store plugs in here.
QString CoreAyarOku(const QString& anahtar, const QString& varsayilan);
