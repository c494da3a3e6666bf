#pragma once

// The settings file VNuvesta.fdb: a local-engine file whose one table
// VNuvestaAyar (KxmID, AyarID identity, AyarKodu VarChar(225), DegerTXT
// NText, Sifreli Bit default 0) holds the machine-wide settings of TFonk.
// The table is made here and nowhere else: by the start-up's
// TfrmDBCreateACC::btnCreateACC, by SchemaBuild::AyarDosyasiOlustur and by
// the settings store when it finds the table missing.

#include "platform/db/Connection.h"

#include <QString>

// Creates VNuvestaAyar on a local-engine connection when it is missing.
// Text columns compare as the data database's do (Turkish, ignoring case).
bool AyarTablosuOlustur(vn::db::Connection& baglanti, QString* hata = nullptr);

// Creates the settings file `yol` with its table when the file is missing;
// an existing file is not opened. The file is written under a temporary name
// and renamed when complete, so a failed creation leaves no file without its
// table. The folder must exist. True when the file exists afterwards.
bool AyarDosyasiOlustur(const QString& yol, QString* hata = nullptr);
