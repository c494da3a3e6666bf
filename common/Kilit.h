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
//   which do not stop two inserts. A named lock holds on one server only: on
//   a cluster (Galera) each node has its own. So the step also writes its
//   row of IslemKilitleri in its transaction; two nodes running it at once
//   write the same row, the cluster refuses one commit as a conflict, and
//   the step runs again, finding what the other wrote;
// - SQL Server: the test's SELECT carries KilitIpucu(), which keeps what it
//   read, and the key range it looked at, locked until the commit.

#include <QString>

#include <functional>

namespace vn::db {
class Connection;
}

// The named lock of MySQL, held while the object lives. Its name is built
// from the database, the scope (usually a table) and the name of the step.
// Taken inside a transaction it is held until that transaction has ended:
// released before the commit, it would let another workstation read what
// the commit has not yet written.
class TAdKilidi {
public:
    TAdKilidi(vn::db::Connection& c, const QString& kapsam, const QString& ad);
    ~TAdKilidi();  // birak()
    TAdKilidi(const TAdKilidi&) = delete;
    TAdKilidi& operator=(const TAdKilidi&) = delete;
    bool tamam() const { return m_tamam; }
    const QString& hata() const { return m_hata; }
    const QString& ad() const { return m_ad; }  // the server's name of the lock
    // Releases the lock now, or, inside a transaction, once it has ended.
    // False (hata() tells why) when the server did not release it now; a
    // release after the transaction that fails is logged.
    bool birak();

private:
    vn::db::Connection& m_c;
    QString m_ad;
    QString m_hata;
    int m_baglanti = 0;  // the connection's reconnects() when the lock was taken
    bool m_tamam = false;
};

// The table hint of a locking SELECT on SQL Server (after the table name);
// empty for the other kinds.
QString KilitIpucu(int tur);

// What a window shows when the engine rejected a unit for a conflict with
// another workstation's work, even after CakismadaTekrarla tried again. The
// connection's lastError() reads the same after a conflict.
extern const QString kCakismaMesaji;

// The table of the guard rows of the locked steps (one row per step).
extern const QString kKorumaTablosu;

// The last failure on c was the engine rejecting the transaction for a
// conflict (a MariaDB deadlock, or a cluster node refusing the commit): the
// transaction was rolled back whole and may be run again.
bool CakismaHatasi(const vn::db::Connection& c);

// Runs `birim`, a unit that opens and commits a transaction of its own, and
// runs it again (up to `deneme` runs in all, after a short random wait) while
// it fails because the engine rejected it for a conflict. True when a run
// succeeded. When the last run was rejected so, *hata is kCakismaMesaji (the
// engine's text stays in c.lastError()) and *cakisma is set; other failures
// are the unit's to report. Inside a transaction of the caller it runs once:
// a rejection has undone the caller's work too, which only the caller can
// run again.
bool CakismadaTekrarla(vn::db::Connection& c, const std::function<bool()>& birim, QString* hata = nullptr,
                       bool* cakisma = nullptr, int deneme = 4);

// Runs `is` in one transaction under the lock and with the guard row of the
// step (kapsam, ad) as above; commits when it returns true, rolls back
// otherwise, and runs it all again when the engine rejected it for a
// conflict (CakismadaTekrarla, up to `deneme` runs): `is` must start from
// scratch each time; one that cannot (it posts a dataset's row, which a
// rollback does not put back) passes deneme 1. False when the lock, the
// transaction or the commit failed (*hata and *sql tell which;
// kCakismaMesaji after the last conflict), or when `is` returned false (it
// reports its own failure). The result is the commit's: a lock that the
// server then fails to release is logged. Inside a transaction of the caller
// it is part of that transaction: the lock is held until the caller's
// commit, and the caller's commit decides.
bool KilitliIslem(vn::db::Connection& c, const QString& kapsam, const QString& ad, const std::function<bool()>& is,
                  QString* hata = nullptr, QString* sql = nullptr, int deneme = 4);
