#pragma once

// The statement of the account balances list: every account card (no
// cashiers, no staff) with its debit and credit totals and balance, over all
// dates or a date range, and the notes and cheques it still has in
// portfolio, over all dates. The card conditions and the typed text are the
// card search's (core/CariKartArama.h, text bound); the balance-state
// choice compares the all-time balance with a ±0.01 zero band.
//
//   TCariBakiyeListeSecenekleri s;               // the window's options
//   const TDegerSonuc<vn::db::Query> q = TCariBakiyeListesi::ListeSQL(AktifBaglam(), s, AdoAlanListesi(*ADOCariKart));
//   ADOCariKart->setQuery(q.deger);
//
// The sums come from grouped passes over the listed cards' movements,
// joined after the card table: the totals (over the range's rows only), the
// papers in portfolio and, for a balance state with a range, the all-time
// balance. The statement has no order (the grid sorts). The range's ends are
// bound (":BakiyeBasla", ":BakiyeBitis").

#include "core/CariKartArama.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QString>

namespace vn::db {
class Dataset;
}

struct TCariBakiyeListeSecenekleri {
    // Text, flags and category as the card search; Kimler and Siralama are
    // not read, BakiyeDurumu is compared with this list's limits.
    TCariAramaSecenekleri Arama;
    bool TarihAraligi = false;  // "Bakiye Kayıt Tarih Aralığı"
    QDate TarihBasla;           // empty: no lower bound
    QDate TarihBitis;
};

class TCariBakiyeListesi {
public:
    // kategoriKosulu: the category condition (" and KategoriID IN (...) ")
    // used when Arama.KategoriAraAktif is set.
    static vn::db::Query ListeSQL(const TCariBakiyeListeSecenekleri& s, const QString& alanListesi, int tur,
                                  const QString& onEk, const vn::db::Query& kategoriKosulu);
    // The same on a context, the category read from the tree; when it
    // cannot be read the category alone filters (the query comes with the failure).
    static TDegerSonuc<vn::db::Query> ListeSQL(const TBaglam& b, const TCariBakiyeListeSecenekleri& s,
                                               const QString& alanListesi);

    // " and (<bakiye to the cent> >=0.1) " ... for a balance-state choice;
    // empty for BDYok. Zero is zero at the cent: 0.004 is zero, 0.005 is not.
    static QString BakiyeKosulu(TBakiyeDurumu d, const QString& bakiye, int tur);

    // The fields of the list: the card columns, the category and balance
    // columns, the four portfolio sums and HSBBakiyeFark (TTBorc - TTAlacak).
    static void AlanlariTanimla(vn::db::Dataset& ds);
};
