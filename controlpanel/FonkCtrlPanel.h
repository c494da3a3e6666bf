#pragma once

// The control panel's folders and its settings store.
//
// The panel works in the main program's program folder (ProgramDizini:
// $VNUVESTA_HOME, else ~/.local/share/VNuvesta/), where both programs keep
// DBAyar.ini, the settings file VNuvesta.fdb and the data folder Veri. Its
// settings store is the one the main program uses (common/AyarDeposu.h), on
// the same file with the same scrambler key (KurulumAyar), so each program
// reads what the other wrote:
//
//   const QString ad = TFonkCtrlPanel::fnkAyarAlKaydetAccess("SQLUserID", "sa", AIGeriYukle, true);
//
// A failure (the file cannot be made or read, a value the scrambler cannot
// keep) stores nothing and is shown in a message; the result is then empty.

#include "common/AyarDeposu.h"
#include "common/SunucuAyarlari.h"

#include <QList>
#include <QString>

namespace KontrolPanel {

// The program folder, with a trailing "/".
QString ProgramDizini();
QString AyarDosyaYolu();     // ProgramDizini + "VNuvesta.fdb"
QString DBAyarYolu();        // ProgramDizini + "DBAyar.ini"
QString VeriDizini();        // ProgramDizini + "Veri"
QString VeriDosyaAdi();      // "VNuvestaDB.data"
QString VeriDosyasi();       // VeriDizini + "/" + VeriDosyaAdi
QString GuncellemeDizini();  // ProgramDizini + "_UpdateFiles"
QString KurulumDizini();     // ProgramDizini + "Setupdir"
// The maker's SQL Server folder "C:\VelkoraDB", below the program folder.
QString SQLVeriDizini();
// ProgramDizini + "KontrolPanelDenetimi.log": one line per destructive
// command, only ever appended to, the owner's only. A file of its own: the
// setup scan rewrites its log (KurulumDenetimi.log) every time.
QString DenetimDosyasi();
// Appends "time | action | target | answer | outcome" to the audit file
// (line breaks of the texts made blanks). Never pass a password.
void DenetimKaydet(const QString& islem, const QString& hedef, const QString& cevap, const QString& sonuc);

class TFonkCtrlPanel {
public:
    // Read (AIGeriYukle): the stored value, unscrambled when Sifrele; a
    // missing key is stored with DegerTXT (scrambled when Sifrele), which is
    // returned. Save (AIKaydet): stores DegerTXT; returns an empty text.
    static QString fnkAyarAlKaydetAccess(const QString& AyarKodu, const QString& DegerTXT,
                                         TAyarIslemTuru AyarIslemTuru, bool Sifrele, bool* basarili = nullptr);
    // Several keys saved together: all or none. False when nothing was
    // stored; the message has been shown (and is in *hata).
    static bool AyarlariKaydet(const QList<TAyarDegeri>& degerler, QString* hata = nullptr);

    // The store as the shared connection settings read and write it.
    static TAyarOkuyucu Okuyucu();
    static TAyarYazici Yazici();
};

extern TFonkCtrlPanel* FonkCtrlPanel;

}  // namespace KontrolPanel
