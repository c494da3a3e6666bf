#pragma once

// SQL Server backup and restore: the statements and the one sequence of
// each, shared by the main program's daily backup (database/FrmYedekle) and
// the control panel's backup window; and the texts of the control panel's
// other commands on the server (attach by hand, drop, the log shrink).
//
//   auto master = vn::db::Connection::open(OdbcParametreleri("master"));   // never the database itself
//   const SQLYedek::Yurutucu y = SQLYedek::BaglantiYurutucusu(*master);
//   SQLYedek::TSonuc s = SQLYedek::YedekAl(y, "VNuvestaDB", SQLYedek::YedekDosyasi(klasor, "2021-03-14-VNuestaSQLDB"),
//                                          /*gunluk=*/true);
//   SQLYedek::TSonuc g = SQLYedek::GeriYukle(y, "VNuvestaDB", yol);
//   if (!g.tamam) ... g.hata ...
//
// Texts: the database name as a bracket-delimited name with "]" doubled, the
// path and other values as N'...' literals with "'" doubled, so neither can
// end its quoting early and Turkish letters reach the server as typed.
//
// Backup: a full backup appended to the file (NOINIT). The daily form asks
// the server's backup history first whether the file already holds a full
// backup of the database and then adds nothing: the server is asked, not the
// client's disk, so a remote server does not get one more set per start.
//
// Restore: the newest backup set of the file (RESTORE HEADERONLY, highest
// Position); the database is taken offline with ROLLBACK IMMEDIATE (every
// other connection is cut, its open work rolled back), then restored; only
// when RESTORE fails is it brought online again. The executor must be
// connected to master: a connection to the database would hold it.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace vn::db {
class Connection;
}

namespace SQLYedek {

// [name] with "]" doubled.
QString KoseliAd(const QString& ad);
// N'text' with "'" doubled.
QString NMetin(const QString& metin);
// The backup file: folder, the folder's own separator ("\" for a Windows
// folder), name, ".bak".
QString YedekDosyasi(const QString& klasor, const QString& ad);

QString YedekleSQL(const QString& veriTabani, const QString& dosya);
// One row, column Adet: the full backups of the database the server's
// history records in that file.
QString YedekVarMiSQL(const QString& veriTabani, const QString& dosya);
// The backup sets of the file, one row each (column Position).
QString YedekBaslikSQL(const QString& dosya);
QString CevrimdisiSQL(const QString& veriTabani);
QString GeriYukleSQL(const QString& veriTabani, const QString& dosya, int yedekNo);
QString CevrimiciSQL(const QString& veriTabani);

// Attaches the data file at mdfYolu and the log file of the same name and
// folder (".ldf") as the database.
QString ElleIliskilendirSQL(const QString& veriTabani, const QString& mdfYolu);
QString VeriTabaniSilSQL(const QString& veriTabani);
// The log shrink, one statement a line: the database to simple recovery,
// the log file (logical name dosyaAdi + "_log", as the database was
// created) shrunk, back to full recovery.
QStringList LogKucultSQL(const QString& veriTabani, const QString& dosyaAdi);

// Runs a statement on the server; when satirlar is given it receives the rows
// of the statement's result (column name -> value). False with *hata on
// failure.
using Yurutucu = std::function<bool(const QString& sql, QList<QVariantMap>* satirlar, QString* hata)>;
// The executor over a connection (to master). Every result of a batch is
// read, so the server finishes its work and a later error is not missed.
Yurutucu BaglantiYurutucusu(vn::db::Connection& c);

struct TAdim {
    QString sql;
    bool tamam = false;
    QString hata;
};

struct TSonuc {
    bool tamam = false;
    bool zatenVar = false;  // daily backup: the file already held one, nothing was sent
    int yedekNo = 0;        // restore: the backup set restored
    QList<TAdim> adimlar;   // the statements sent, in order
    QString hata;           // the errors, one a line
};

// A full backup into the file; gunluk: only when the server's history has
// none of the database in that file.
TSonuc YedekAl(const Yurutucu& y, const QString& veriTabani, const QString& dosya, bool gunluk);
// The restore sequence from the file's newest backup set.
TSonuc GeriYukle(const Yurutucu& y, const QString& veriTabani, const QString& dosya);

}  // namespace SQLYedek
