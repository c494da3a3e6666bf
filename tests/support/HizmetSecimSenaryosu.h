#pragma once

// The service card pickers played as a user plays them, for the tests of
// their callers in every subsystem (the income and expense documents, the
// technical-service form): the service/expense picker "TFrmHizmetSecListe"
// (Servis::fnkHizmetBulSec) and the labour-card picker "TFrmTServisKartList"
// (Servis::fnkTServisKartSec). The script needs nothing of the stock
// subsystem: it finds the pickers' controls by their names (the lists
// "cxStokListeBul1" and "cxTServisKartList", "EdtAraBul", "BTNStokBul",
// "BTNSecimiUygula", "BTNKapat") and acts on them.
//
//   vn::test::hizmetSeciciKapat();                  // "KAPAT": nothing chosen
//   vn::test::hizmetSeciciSec(stokID);              // focuses the card, "SEÇİMİ UYGULA"
//   vn::test::tServisKartSeciciSec(stokID, &gorulen);  // the labour cards listed go into gorulen
//   ... the code under test shows the picker ...
//
// Each call scripts every following show of the window until replaced
// (scripts are cleared before each test). A card that the list the picker
// opened with does not hold is searched for with an empty search text; a
// card still missing fails the test and closes the picker without a choice.
// `gorulen`, when given, receives the StokIDs the picker listed when it
// opened (before any search of the script's own).

#include <QList>
#include <QString>

namespace vn::test {

inline const QString kHizmetSecici = QStringLiteral("TFrmHizmetSecListe");
inline const QString kTServisKartSecici = QStringLiteral("TFrmTServisKartList");

void hizmetSeciciKapat(QList<int>* gorulen = nullptr, const QString& pencere = kHizmetSecici);
void hizmetSeciciSec(int stokID, QList<int>* gorulen = nullptr, const QString& pencere = kHizmetSecici);
inline void tServisKartSeciciKapat(QList<int>* gorulen = nullptr)
{
    hizmetSeciciKapat(gorulen, kTServisKartSecici);
}
inline void tServisKartSeciciSec(int stokID, QList<int>* gorulen = nullptr)
{
    hizmetSeciciSec(stokID, gorulen, kTServisKartSecici);
}

}  // namespace vn::test
