#pragma once

// The movements that fall due, as the bottom tab of the main window and the
// due-date warning list list them: one statement for every database kind.
//
//   vn::db::Dataset ds;
//   ds.setQuery(VadeliHareketSorgusu(b.tur, b.onEk, VadeliHareketAlanlari(), QDate::currentDate()));
//   SonucGoster(FonkDB->fnkAdoAktif(ds));
//
// The rule: a live open-account movement (OdemeKodu 0) of a kind below 100
// other than an invoice line (3), with its warning on and a due date, is
// due when its due day is on or before the reference day plus its own lead
// GunOnceUyar in whole days; movements that fell due earlier stay listed
// until they are paid or their warning is switched off. A movement without
// a lead (NULL) is never listed. The reference day is a bound value.
//
// The flagged rows are found through IX_CariHareket_Vade (VadeUyariVer,
// VadeTarihi, then every other column the rule reads), already in the
// order of the due day; the day sum is the engine's own date arithmetic
// per kind.

#include "common/Sonuc.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QString>

// The columns the bottom tab shows and needs.
QString VadeliHareketAlanlari();
// The statement in the base dialect for the kind (VT_ACCESS, VT_MSSQL,
// VT_MYSQL): the account name (HSB_Unvan) and the box name
// (HSB_KasaBankaAdi) as sub-selects, then `alanlar` (columns of
// CariHareket), with :VadeReferans bound to the reference day.
vn::db::Query VadeliHareketSorgusu(int tur, const QString& onEk, const QString& alanlar, const QDate& referans);
// The number of rows VadeliHareketSorgusu lists (one column, Adet), read
// from the index alone: the check after login decides and counts with it.
vn::db::Query VadeliHareketSayisiSorgusu(int tur, const QString& onEk, const QDate& referans);

namespace vn::db {
class Dataset;
}

// "Uyarı Aç/Kapa": flips VadeUyariVer of the list's current row (on
// becomes off, anything else on) and stores that column alone at once; the
// row stays in the list until the next listing. Nothing on an empty list; a
// row that could not be stored is refused with the dataset's message
// ("Uyarı değiştirilemedi." without one).
TSonuc VadeUyarisiniDegistir(vn::db::Dataset& liste);
