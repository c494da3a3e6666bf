#pragma once

// Where SQL Server keeps its files, asked of the server itself. The program
// runs on another machine than the server: no folder of this machine is
// sent to the server, and no file of the server is looked for on this disk.
//
//   const SQLServerDosyalari::Okuyucu oku = SQLServerDosyalari::BaglantiOkuyucusu(*master);
//   const SQLServerDosyalari::TSunucuKlasorleri k = SQLServerDosyalari::Klasorler(oku);
//   const QString yedek = SQLServerDosyalari::Yol(k.yedek, ad + ".bak");
//   if (!SQLServerDosyalari::DosyaVar(oku, yedek)) ...
//
// The statements are plain texts (tested as texts); the answers come through
// an Okuyucu, so the rules are tested without a server.

#include <QString>
#include <QVariantList>

#include <functional>

namespace vn::db {
class Connection;
}

namespace SQLServerDosyalari {

// The first row of a query with bound values; an empty list when there is
// no row or the query failed.
using Okuyucu = std::function<QVariantList(const QString& sql, const QVariantList& params)>;

// The server's default folders; empty when the server does not tell.
struct TSunucuKlasorleri {
    QString veri;   // data files
    QString log;    // log files (the data folder when the server has none of its own)
    QString yedek;  // backups
};

// The default folders of the instance, and the file of "master" whose
// folder stands in for the data folder on servers older than 2012.
QString KlasorSorgusu();
// The backup folder of servers older than 2019, from the instance's registry.
QString YedekKlasoruSorgusu();
// One row: "File Exists", "File is a Directory", "Parent Directory Exists".
QString DosyaVarSorgusu();

TSunucuKlasorleri Klasorler(const Okuyucu& oku);
// True when the server has the file (a folder of that name does not count).
bool DosyaVar(const Okuyucu& oku, const QString& yol);
// Folder + separator + name, with the separator the folder is written with
// ("\" for a Windows folder, "/" for one written with "/").
QString Yol(const QString& klasor, const QString& dosyaAdi);
// The folder and the file name of a path written with either separator.
QString Klasoru(const QString& yol);
QString DosyaAdi(const QString& yol);

// An Okuyucu on a connection.
Okuyucu BaglantiOkuyucusu(vn::db::Connection& c);

}  // namespace SQLServerDosyalari
