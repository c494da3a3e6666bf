#pragma once

// The monthly note due report ("Aylık Vadeli Senet Dökümü"): per account, or
// per account and due year, how much of its notes of one direction still in
// portfolio falls due in each calendar month, with its note total and open
// remainder. Given notes (IslemKodu 0) sum Borc into ttOcakBorc ...
// ttAralikBorc, ttBorcTotal, ttBorcKalan; received notes (1) sum Alacak into
// the ...Alacak columns.
//
//   TSenetAylikSecenekleri s;  s.YillaraAyir = true;
//   ds.setQuery(SenetAylikRaporSQL(EYAlinan, s, baglam.onEk, baglam.tur));
//
// One pass over the account's notes with a conditional sum per month; the
// date ranges and the accounts only choose which accounts (or account-years)
// appear, they do not limit the sums. Ids and dates are bound.

#include "platform/db/Query.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

struct TSenetAylikSecenekleri {
    bool VadeTarihOK = false;
    QDate VadeBasla, VadeBitis;
    bool KayitTarihOK = false;
    QDate KayitBasla, KayitBitis;
    QList<int> Cariler;                // none: every account
    bool YillaraAyir = true;           // "Yıllara Ayır"
    bool SadeceOdemesiOlanlar = true;  // "Sadece Ödemesi Olanları göster"
};
// An opening: both ranges from 1 January to the end of bugun's month, off.
TSenetAylikSecenekleri SenetAylikVarsayilan(const QDate& bugun);

// The twelve month columns of a direction (0 given, 1 received), then the total and the remainder.
QStringList SenetAylikAylar(int IslemKodu);
QString SenetAylikToplam(int IslemKodu);
QString SenetAylikKalan(int IslemKodu);

vn::db::Query SenetAylikRaporSQL(int IslemKodu, const TSenetAylikSecenekleri& s, const QString& onEk, int tur);
