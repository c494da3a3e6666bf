#pragma once

// The large-company generator: builds a company and period from the schema
// catalog and fills it, deterministically from a seed, with the cards and
// movements a trading business writes over several years: accounts
// (customers, suppliers, staff, cashiers), stock and service cards,
// warehouses, cash boxes and banks, sales and purchase invoices with their
// lines, payments and returns, account, cash and bank movements, transfers,
// cheques and notes in every state, salary rows, stock movements and
// warehouse transfers, production recipes and orders, income and expense
// documents on service cards, a share of them deleted.
//
// The rows obey the program's own rules: every line carries the results of
// the stock line arithmetic (StokSatirHesapla) and every invoice header the
// sums of its lines; every link (CariID, StokID, KasaBankaID, DepoID,
// FaturaID, OdemeYapilanHareketID, ...) points to a row that exists. The
// expected balances of accounts, cash boxes and banks and the stock on hand
// are tallied while the rows are made (Beklenen), so a test can hold the
// database against them.

#include "platform/db/Connection.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <functional>

namespace vn::gen {

struct Secenekler {
    int cariSayisi = 200;          // account cards (customers, suppliers, staff)
    int hareketSayisi = 2000;      // account movements besides invoices and their payments
    int stokSayisi = 500;          // stock and service cards
    int faturaSayisi = 200;        // sales and purchase invoices (returns included)
    int faturaSatirSayisi = 2000;  // their lines in all
    int irsaliyeSayisi = 0;        // dispatch notes, every second one invoiced
    int irsaliyeSatirSayisi = 0;   // their lines in all
    int perakendeSayisi = 200;       // retail receipts of the cashiers (paid in cash)
    int perakendeSatirSayisi = 600;  // their lines in all
    int receteSayisi = 20;         // production recipes (a few of 50 lines)
    int uretimSayisi = 200;        // production orders with their rows
    int gelGidSayisi = 0;          // income and expense documents on service cards
    int gelGidSatirSayisi = 0;     // their lines in all
    int siparisSayisi = 0;         // orders and quotes (a quarter open quotes, a quarter turned into orders)
    int siparisSatirSayisi = 0;    // their lines in all, a third of the order lines invoiced
    quint64 tohum = 1;
    int yilSayisi = 5;                  // the years the movements spread over
    QDate sonGun = QDate(2025, 12, 31);  // the last day of them (fixed: the same company every run)
    int sirketId = 1;
    int donemId = 1;

    // "small", "medium", "large"; false for an unknown name.
    static bool hazirBoyut(const QString& ad, Secenekler* s);
    // A text naming everything that shapes the rows (for caches).
    QString imza() const;
};

// What the rows must add up to.
struct Beklenen {
    QHash<int, double> cariBakiye;       // CariID -> sum(Borc - Alacak) of the rows the balance counts
    QHash<int, double> kasaBankaBakiye;  // KasaBankaID -> sum(Alacak - Borc) of its cash and bank rows
    QHash<int, double> stokKalan;        // StokID -> sum(GirenStokMik - CikanStokMik) of its stock rows
};

struct Sayilar {
    qint64 cari = 0, stok = 0, hareket = 0, fatura = 0, faturaSatir = 0, odeme = 0, cekSenet = 0, silinen = 0;
};

class Uretici {
public:
    using Ilerleme = std::function<void(const QString& satir)>;

    Uretici(vn::db::Connection& c, const Secenekler& s);
    ~Uretici();
    void setIlerleme(Ilerleme f) { m_ilerleme = std::move(f); }

    // On an empty database: builds the schema from the shipped catalog, then
    // fills the company. False with the reason in *hata.
    bool calistir(QString* hata = nullptr);

    QString onEk() const;  // table prefix of the generated company and period
    const Beklenen& beklenen() const;
    const Sayilar& sayilar() const;

private:
    struct Ic;
    Ic* d;
    Ilerleme m_ilerleme;
};

// A short hash of the shipped schema catalog file: a cache of a generated
// company is stale when it changes. Empty when the catalog is not found.
QString katalogImzasi();

}  // namespace vn::gen

namespace vn::gen {

// Where a generated company goes: a local data file or a MariaDB database on
// the server of the VN_MARIADB_* variables.
struct Hedef {
    vn::db::Kind kind = vn::db::Kind::Local;
    QString dosya;     // local engine
    QString veritabani;  // MariaDB
};

// The MariaDB server of VN_MARIADB_HOST, _PORT, _USER, _PASSWORD; false when unset.
bool mariadbSunucusu(vn::db::ConnectionParams* p);
// Opens the target after emptying it: the file removed, the database dropped
// and created again with the program's character set.
std::unique_ptr<vn::db::Connection> bosHedef(const Hedef& h, QString* hata);
// Opens an existing target; null when it is missing.
std::unique_ptr<vn::db::Connection> hedefiAc(const Hedef& h, QString* hata);
// The bytes the database takes (file, or data and indexes on the server).
qint64 hedefBoyutu(vn::db::Connection& c, const Hedef& h);
// The usual target of a preset and seed in a folder: "<size>-<seed>.data",
// database "vnbench_<size>_<seed>" (the benchmark suite's cache).
Hedef varsayilanHedef(vn::db::Kind kind, const QString& klasor, const QString& boyut, quint64 tohum);

// The stamp kept in a generated database (table VnBenchImza): the options
// and the catalog it was made with. A cache whose stamp differs is stale.
QString damga(const Secenekler& s);
QString damgaOku(vn::db::Connection& c);
bool damgaYaz(vn::db::Connection& c, const Secenekler& s, QString* hata);

}  // namespace vn::gen
