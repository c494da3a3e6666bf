#pragma once

// The one context a rule takes: the connection, the table prefix, the
// database kind, the user, and the program settings it reads. The window or
// the shell builds it once (AktifBaglam() from the session of the running
// program); a test builds its own. Rules read nothing of the session from
// globals (Oturum(), AnaBaglanti()): what they need is here.
//
//   const TBaglam b = AktifBaglam();
//   const TSonuc s = CariKartSil(b, id);
//
// The connection is not owned; it outlives the context.

#include "common/DBAyar.h"

#include <QString>

namespace vn::db {
class Connection;
}
struct TProgramAyarlari;

struct TBaglam {
    vn::db::Connection* baglanti = nullptr;
    QString onEk;              // "Kx_<company>_<period>_"
    int tur = VT_ACCESS;       // 0 local engine, 1 SQL Server, 2 MySQL
    int kullaniciID = 0;       // the logged-in user, 0 none
    bool anaHesap = false;     // the user is a main account
    const TProgramAyarlari* ayar = nullptr;  // null: the settings' defaults

    vn::db::Connection& db() const { return *baglanti; }
    // The settings the rule reads (the defaults when none were given).
    const TProgramAyarlari& ayarlar() const;
};

// The context of the running program: the main connection, the session's
// prefix and kind, the logged-in user and the live settings.
TBaglam AktifBaglam();
