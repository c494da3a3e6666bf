#pragma once

// The datasets of the active login: user, the user's rights, company and
// period, all on the main connection. The main window owns one instance and
// runs the two operations after every login and every change of company or
// period; other modules read the rows through the global AktifOturum (for
// example AktifOturum->AdoAktifUser->field("KullaniciID").asInteger()).
//
//   TabloOnEki = AktifOturum->fnkBulAktifSirketDonem(sirketID, donemID).deger;
//   SonucGoster(AktifOturum->fnkBulAktifUser(kullaniciID));
//
// A failed query does not stop the operation; the first failure is returned.

#include "common/Sonuc.h"
#include "platform/db/Dataset.h"

#include <QObject>
#include <QString>

class TAktifOturum : public QObject {
    Q_OBJECT
public:
    explicit TAktifOturum(QObject* parent = nullptr);

    vn::db::Dataset* AdoAktifUser;       // the user's row of Kullanici
    vn::db::Dataset* adoAktifUserYetki;  // that user's rows of UserYetki (the rights cache)
    vn::db::Dataset* ADOAktifSirket;     // the company's row of SirketKarti
    vn::db::Dataset* AdoAktifDonem;      // the period's row of CalismaYili

    // Opens the company and period rows and returns the table prefix
    // "Kx_<SirketID>_<DonemID>_", or "Kx_1_1_" when either row is missing.
    // An id of 0 or less keeps that query's previous text.
    TDegerSonuc<QString> fnkBulAktifSirketDonem(int SirketID, int DonemID);
    // Opens the user's row (not deleted) and the user's rights.
    TSonuc fnkBulAktifUser(int iUserID);

    // The company logo file (LogoBuyuk) when it exists; empty otherwise, and
    // the main window then hides its logo.
    QString AktifLogoDosyasi() const;
};

extern TAktifOturum* AktifOturum;
