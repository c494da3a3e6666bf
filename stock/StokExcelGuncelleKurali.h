#pragma once

// Stock cards overwritten from the rows of a sheet (the stock list's tab
// "EXCEL Stok Güncelleme"), without a window: each row is matched to one
// live stock card through a key column, and the mapped columns overwrite the
// card's fields. No card is created or deleted.
//
//   TStokExcelGuncelleIstek i{&sayfa, satirlar, anahtarSutunu, seBarkod};
//   i.sutunlar[StokGuncelleAlanNo("SatisFiyat1")] = 4;
//   const TStokExcelGuncelleSonuc r = StokExcelGuncelle(AktifBaglam(), i);
//
// The key and the cells are bound values; cells are stored as read (quotes
// kept). The whole update is one transaction: a failing row undoes it all.

#include "common/Sonuc.h"
#include "platform/sys/Spreadsheet.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <QHash>

#include <functional>
#include <memory>
#include <span>

struct TBaglam;
class QSqlQuery;
namespace vn::db {
class Connection;
}

// "Eşleştirme Alanı Nuvesta:": the card field the key column is compared with.
enum TStokEslesmeAlani : int { seStokID = 0, seBarkod = 1, seStokKodu = 2, seStokAdi = 3 };

struct TStokExcelAlani {
    const char* etiket;
    const char* alan;
    bool sayi;  // read as a number
};
// The panel "GÜNCELLENECEK ALANLARI EŞLEŞTİRİN", in its order.
std::span<const TStokExcelAlani> StokGuncelleAlanlari();
int StokGuncelleAlanNo(const char* alan);
// The entries of "Eşleştirme Alanı Nuvesta:", in TStokEslesmeAlani order.
QStringList StokEslesmeAlanlari();

// A mapped numeric cell: a number cell's value, a text in Turkish notation;
// an empty cell gives nothing (the field is left alone); anything else is
// refused with why.
struct TStokHucreSayisi {
    bool var = false;   // the cell gives a value
    double deger = 0;
    QString hata;       // not readable as a number
};
TStokHucreSayisi StokHucreSayisi(const vn::sys::Cell& hucre);

struct TStokExcelGuncelleIstek {
    const vn::sys::Sheet* sayfa = nullptr;
    QList<int> satirlar;      // the data rows (index into sayfa->rows)
    int anahtarSutunu = -1;   // "Eşleştirme Alanı Excel :"
    int eslesme = seStokID;   // TStokEslesmeAlani
    QList<int> sutunlar;      // one per StokGuncelleAlanlari() entry, -1 not mapped
    TStokExcelGuncelleIstek();
};

struct [[nodiscard]] TStokExcelGuncelleSonuc : TSonuc {
    int guncellenen = 0;
    int birdenFazla = 0;
    QStringList bilgi;  // the memo's lines, in order
};

// The checks before the second question: a sheet, a key column.
TSonuc StokExcelGuncelleKontrol(const TStokExcelGuncelleIstek& istek);
// The run: the stock right (read-only refuses), the checks, then every row.
// ilerleme is called after each row with the rows done.
TStokExcelGuncelleSonuc StokExcelGuncelle(const TBaglam& b, const TStokExcelGuncelleIstek& istek,
                                          const std::function<void(int)>& ilerleme = {});

// Statements of a sheet run prepared once per text (the columns written
// differ from row to row), in the program's dialect.
class TStokHazirSorgular {
public:
    TStokHazirSorgular(vn::db::Connection& c, int tur) : m_c(c), m_tur(tur) {}
    // Binds the values and runs the statement; false with the connection's error.
    bool calistir(const QString& sql, const QVariantList& degerler);

private:
    vn::db::Connection& m_c;
    int m_tur;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_sorgular;
};
