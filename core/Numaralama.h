#pragma once

// Automatic numbering: named counters of TabloOnEki + "Kodlar" (KodAdi,
// Metin, Sayi, ArtisSayi, KodHanesiUzunluk). The next code is Metin followed
// by Sayi + ArtisSayi (an increment of 0 or NULL counts as 1), zero-filled to
// KodHanesiUzunluk digits when the zero-fill setting is on
// (the context's CBKodVerirkenOneSifirKoy, read on every call).

#include "common/Sonuc.h"

#include <QString>

namespace vn::db {
class Connection;
}
struct TBaglam;

class TNumaralama {
public:
    // The code given (deger), or why none could be.
    using KodSonucu = TDegerSonuc<QString>;

    // Kaydet false only proposes: nothing is reserved. Kaydet true reads and
    // advances the counter in one transaction under a lock (BEGIN IMMEDIATE on
    // the local engine, SELECT ... FOR UPDATE on MySQL, UPDLOCK on SQL
    // Server), so two workstations never take the same number. A missing
    // counter is created (KodAdi and KodAciklama the key, Metin empty, Sayi 0)
    // and gives its first number in the same call; the name is unique, so
    // two workstations creating it at once make one row.
    //
    // On a cluster each node locks for itself: two nodes advancing one
    // counter at once write the same row and the cluster refuses one commit.
    // Outside a transaction of the caller the number is then drawn again (a
    // few times); a counter still refused gives a warning with
    // kCakismaMesaji (common/Kilit.h). Inside the caller's transaction the
    // refusal fails that transaction, whose commit reports it.
    //
    // On the running program's session; a rule gives its context.
    static KodSonucu OtoKodVer(const QString& KodAdi, bool Kaydet);
    static KodSonucu KodVer(const TBaglam& b, const QString& KodAdi, bool Kaydet);
    // The number with leading zeros up to HaneSayisi characters; never cut.
    static QString FncOneSifirKoy(qint64 Sayiint, int HaneSayisi);

    // The numbering on a given connection and prefix.
    static KodSonucu KodVer(vn::db::Connection& c, const QString& tabloOnEki, const QString& KodAdi, bool Kaydet,
                            bool oneSifirKoy);
    // Statements of the numbering for a database kind, before the dialect rewrite.
    struct KodSqlleri {
        QString oku;       // first row with :KodAdi, no lock
        QString kilitle;   // the same, locking the row for the transaction
        QString ekle;      // :KodAdi, :KodAciklama, :Metin
        QString ilerlet;   // :Sayi, :KodID
    };
    static KodSqlleri KodSqlMetinleri(const QString& tabloOnEki, int tur);
    // Every counter of the company, for the settings window's list.
    static QString KodListeSQL(const QString& tabloOnEki);
};
