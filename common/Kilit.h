#pragma once

// Steps that test and then write ("is there a counter / a default row? if not,
// add it"), made safe against two workstations running them at the same time:
//
//   QString hata;
//   KilitliIslem(c, onEk + "ChKart", "IlkKayitlar", [&] {
//       // SELECT ... + KilitIpucu(tur) ... ; INSERT ... when nothing was found
//       return true;
//   }, &hata);
//
// The transaction is what serialises the steps:
// - local engine: its transaction begins with BEGIN IMMEDIATE, which takes
//   the file's write lock at once;
// - MySQL: a named lock (GET_LOCK) is held around the transaction, because
//   SELECT ... FOR UPDATE on rows that do not exist yet only takes gap locks,
//   which do not stop two inserts;
// - SQL Server: the test's SELECT carries KilitIpucu(), which keeps what it
//   read, and the key range it looked at, locked until the commit.

#include <QString>

#include <functional>

namespace vn::db {
class Connection;
}

// The named lock of MySQL, held while the object lives. Its name is built
// from the database, the scope (usually a table) and the name of the step.
class TAdKilidi {
public:
    TAdKilidi(vn::db::Connection& c, const QString& kapsam, const QString& ad);
    ~TAdKilidi();
    TAdKilidi(const TAdKilidi&) = delete;
    TAdKilidi& operator=(const TAdKilidi&) = delete;
    bool tamam() const { return m_tamam; }
    const QString& hata() const { return m_hata; }

private:
    vn::db::Connection& m_c;
    QString m_ad;
    QString m_hata;
    bool m_tamam = false;
};

// The table hint of a locking SELECT on SQL Server (after the table name);
// empty for the other kinds.
QString KilitIpucu(int tur);

// Runs `is` in one transaction under the lock of the step (kapsam, ad) as
// above; commits when it returns true, rolls back otherwise. False when the
// lock, the transaction or the commit failed (*hata and *sql tell which), or
// when `is` returned false (it reports its own failure). Not for use inside a
// transaction of the caller: the lock would end before the caller's commit.
bool KilitliIslem(vn::db::Connection& c, const QString& kapsam, const QString& ad, const std::function<bool()>& is,
                  QString* hata = nullptr, QString* sql = nullptr);
