#pragma once

// Process-wide values of the main program, grouped by who writes them. Every
// module reads them through the three accessors; only the start-up steps,
// the login and the company/period change write them:
//
//   Klasor().ProgramDizini        folders, set by KlasorleriHazirla()
//   Oturum().TabloOnEki           the session: kind, prefix, connection text, cashier
//   ProgramBilgi().SurumTXT       fixed values of start-up (ProgramDegerleriniKur())
//
// Tests save and restore all of it with vn::test::PaylasilanDurum
// (tests/support/PaylasilanDurum.h).
//
// Folders on Linux: ProgramDizini is the writable program folder
// ($VNUVESTA_HOME, else ~/.local/share/VNuvesta/) and always ends with "/".
// The other folders hang below it with single "/" separators; the maker's
// Windows data and backup folders (VelkoraDB, VelkoraDB/Yedek) too.

#include "common/DBAyar.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace vn::db {
class Connection;
enum class Kind;
}  // namespace vn::db


// The folders (KlasorleriHazirla, DBAyarIniYukle).
struct TKlasorler {
    QString ProgramDizini;      // writable program folder, trailing "/"
    QString VeriDizini;         // ProgramDizini + "Veri"
    QString VeriDosyaYolu;      // VeriDizini + "/" + VeriDosyaAdi (the terminal path may replace it)
    QString LibraryDizini;      // ProgramDizini + "Library"
    QString IniDizini;          // ProgramDizini + "ini"
    QString ResimDizini;        // ProgramDizini + "kullaniciDosyalari/Resimler"
    QString IconDizini;         // ProgramDizini + "kullaniciDosyalari/Icon"
    QString YazdirDizini;       // ProgramDizini + "Yazdir": report templates
    QString YazdirYedekDizini;  // ProgramDizini + "Yazdir/Yedek"
    QString BelgelerimDizini;   // ProgramDizini + "Belgelerim"
    QString VersiyonIniYolu;    // ProgramDizini + "VNuvesta.ini"
    QString DBAyarIniYolu;      // ProgramDizini + "DBAyar.ini"
    QString AnaAyarIniYolu;     // IniDizini + "/FAnaAyarlar.ini"
    QString SQLVeriDizini;      // the maker's SQL Server data folder, ProgramDizini + "VelkoraDB"
    QString SQLYedekDizini;     // its backup folder, SQLVeriDizini + "/Yedek"
};

// The session: what the connection step and the login decide.
struct TOturum {
    int VeriTabaniTuru = VT_ACCESS;  // 0 Access (local engine), 1 SQL Server, 2 MySQL
    QString TabloOnEki;              // "Kx_<company>_<period>_", empty until the first login
    QString BaglantiMetni;           // connection text of the data database, without password
    int AktifKasiyerID = 0;          // cashier logged in at the till, 0 none
};

struct TProgramINFO {
    QString surumTXT;
    QString aktifDizinExe;
    bool anaMakineBaglan = false;
    QString anaMakineRoot;
};

// Fixed values of the run.
struct TProgramBilgi {
    QString VeriDosyaAdi = QStringLiteral("VNuvestaDB.data");
    QString WinVersiyonTXT;          // short name of the operating system
    QString SurumTXT;                // the program's version text ("2.9.4")
    quint16 SifrelemeAnahtari = 0;   // key of the text scrambler
    TProgramINFO tProgramINFO_Aktif; // what the registry step wrote for other tools
    QStringList mmInfo;              // trace of window creation (" Form Create" lines)
};

TKlasorler& Klasor();
TOturum& Oturum();
TProgramBilgi& ProgramBilgi();

// The built-in version list; index 1 is SurumTXT.
QStringList NuvestaMainIniVarsayilan();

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

// Settings of the installation that the core reads by name (the addresses of
// the maker's web services): the key of the installation file
// VNuvestaKurulum.ini (common/KurulumAyar.h), else the default.
QString CoreAyarOku(const QString& anahtar, const QString& varsayilan);
