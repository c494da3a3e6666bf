#pragma once

// The account picker ("TFrmCariKartSec", and the sub-account picker
// "TfrmCariAltHesapSec") played as a user plays it, for the tests of its
// callers in every subsystem. The script needs nothing of the accounts
// subsystem: it finds the picker's controls by their names (the list
// "cxCariKartSec1", "EdtAraBul", "btnCariBul", "RDKimler",
// "BTNSecimiUygula", "BTNKapat") and acts on them.
//
//   vn::test::cariSeciciKapat();                 // closes it: CBCariSecimOK false
//   vn::test::cariSeciciSec(cariID);             // focuses the card, "SEÇİMİ UYGULA"
//   vn::test::cariSeciciIsaretle({3, 5, 7}, 9);  // checks three cards, applies with the focus on 9
//   ... the code under test shows the picker ...
//
// Each call scripts every following show of the window until replaced
// (scripts are cleared before each test). A card that the list the picker
// opened with does not hold is searched for with an empty search text, then
// under "Personeller"; a card still missing fails the test and closes the
// picker without a choice.

#include <QList>
#include <QString>

namespace vn::test {

inline const QString kCariSecici = QStringLiteral("TFrmCariKartSec");

void cariSeciciKapat(const QString& pencere = kCariSecici);
void cariSeciciSec(int cariID, const QString& pencere = kCariSecici);
void cariSeciciIsaretle(const QList<int>& isaretli, int odak, const QString& pencere = kCariSecici);

}  // namespace vn::test
