#pragma once

// General helpers both programs carry: the operating system's name, starting
// programs and documents (with or without waiting), ending every process of
// an executable name and restarting a program.
//
// Executable names may carry the ".exe" of the names the programs use
// ("VNuvKontrolPanel.exe"): it is ignored when comparing, and dropped when
// only the file without it exists.

#include "common/Sonuc.h"

#include <QString>
#include <QStringList>

// The operating system's short name ("Debian 12"; "Unknown" when unknown).
QString WinVersiyonAdi();
// True only for a 32-bit program on a 64-bit Windows: never here.
bool Is64BitWindows();
// Trimming the working set has no meaning here; safe to call.
void BellekTemizle();

// Starts a program (or opens a document) and waits for its end, keeping the
// windows responsive. Parametre is one command line ("/q /x" or with
// "quoted parts"). When the start fails the result tells why.
// GosterimSekli (the window state) is accepted for the callers and unused.
TSonuc CalistirBekle(const QString& Dosya, const QString& Parametre, int GosterimSekli = 1);

// Starts a program (or opens a document) without waiting, in the folder
// given or, when empty, in the file's own folder. Returns a code as the
// shell did: above 32 on success, CalistirDosyaYok when the file does not
// exist, CalistirBasarisiz when it could not be started.
enum : int { CalistirDosyaYok = 2, CalistirBasarisiz = 31, CalistirBasarili = 42 };
int Calistir(const QString& Dosya, const QString& Parametre, const QString& Klasor);

// Ends every process whose executable file name or full path equals the name
// (ignoring case); an empty name means this program, every running copy and
// the caller itself (last). True when the last termination succeeded; false
// when none was found.
bool ProgramKapat(const QString& ExeAdi);

// Ends the program's running copies and starts it again with the parameters,
// from the current folder. An empty name (or this program's own name)
// restarts this program: the new copy is started before this one ends.
// Given as a path ("/opt/vn/NuvestaGuncelle.exe"), only this user's copies of
// exactly that file end (Processes::terminateAllAt), never a program of the
// same name elsewhere. True when the new copy started.
bool ProgramYenidenBaslat(const QString& ExeAdi, const QString& Parametre);
// The same with the arguments one by one (a folder with blanks or quotes
// stays one argument).
bool ProgramYenidenBaslat(const QString& ExeAdi, const QStringList& Parametreler);
