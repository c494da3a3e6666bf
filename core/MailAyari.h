#pragma once

// The active company's mail settings (the table MailAyar, one row per
// company) as the e-mail export of reports uses them. The row is made when
// the company has none: Unvan the company's title, port 587 and placeholder
// host and sender texts, as the main window's mail step makes it.
//
//   const TMailAyari m = MailAyariOku();
//   if (m.acik) settings.host = m.SMTPHost; ...
//
// strSifre is kept scrambled (MetinSifrele with the program's key) and
// comes back in clear only in this struct: never log it.

#include <QString>

struct TMailAyari {
    bool acik = false;  // the row was read (or made)
    QString Unvan;
    QString SMTPHost;
    int SMTPPort = 587;
    QString strMail;
    QString strSifre;  // in clear
};

// The placeholders of a new row.
QString MailAyarVarsayilanHost();
QString MailAyarVarsayilanAdres();

// Reads the first MailAyar row of TabloOnEki, making it first when there is
// none. acik false when the table cannot be read (the error window has
// shown why).
TMailAyari MailAyariOku();
