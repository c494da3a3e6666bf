#pragma once

// The active company's mail settings row, TabloOnEki + "MailAyar" (Unvan,
// strMail, strSifre, SMTPHost, SMTPPort), used by the settings window's mail
// page, the main window after every login and the printing window's mail
// export.
//
//   if (MailSatiriHazirla(AdoMailAyar)) {
//       const QString sifre = MailSifresi(AdoMailAyar);   // for the export only
//       ...
//   }
//
// The password column holds the password scrambled (MetinSifrele with the
// installation's key SifrelemeAnahtari), never in clear: it is unscrambled
// only into the masked edit and into the mail export, never logged, never
// shown in a grid or handed to a report.

#include "common/Sonuc.h"

#include <QString>

namespace vn::db {
class Dataset;
}

// Opens the company's first mail row into the dataset; when there is none,
// adds one with the company's title (SirketUnvan of AktifOturum), port 587
// and placeholder host and sender texts. Done when the dataset is open on a
// row.
TSonuc MailSatiriHazirla(vn::db::Dataset& AdoMailAyar);

// The placeholders of a new row.
QString MailAyarVarsayilanHost();
QString MailAyarVarsayilanAdres();

// The longest password kept: 75 characters scramble to 100, the column's size.
inline constexpr int kMailSifreUzunluk = 75;

// The company's mail settings as the e-mail export of reports uses them.
struct TMailAyari {
    bool acik = false;  // the row was read (or made)
    QString Unvan;
    QString SMTPHost;
    int SMTPPort = 587;
    QString strMail;
    QString strSifre;  // in clear: never log it
};
// Reads the company's row through MailSatiriHazirla; acik false when the
// table cannot be read (the error window has shown why).
TDegerSonuc<TMailAyari> MailAyariOku();

// The row's password in clear ("" without a row).
QString MailSifresi(const vn::db::Dataset& AdoMailAyar);
// Puts the password, scrambled, into the row being edited. False (nothing
// changed) with the message in *hata when it is too long or holds a
// character the scrambler cannot keep.
bool MailSifresiYaz(vn::db::Dataset& AdoMailAyar, const QString& sifre, QString* hata = nullptr);
