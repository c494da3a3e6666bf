#pragma once

// Helpers for the data grids of the windows: the common setup, layout files,
// and handing a grid's filter and sort to its dataset or to a query.

#include "platform/ui/GridFilter.h"

#include <QString>
#include <QVariant>

#include <functional>

class QObject;

namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

// Mode of a grid for CxDuzenleme: read only; edit and add; edit only.
enum TCxIslemTipi : int { ITSaltOkunur = 0, ITDuzelEkle = 1, ITSadeceDuzelt = 2 };

class TGridYardimci {
public:
    // The common setup of a grid: navigation, Enter to the next cell, no
    // sorting, no filter, row indicator, the navigator without its edit
    // buttons, the new-item row prepared ("Yeni Kayıt Eklemek için
    // tıklayın.") but hidden, and the mode's editing rights.
    static void CxDuzenleme(vn::ui::DataGrid& grid, TCxIslemTipi IslemTipi);
    // Restores ("YUKLE") or stores ("KAYDET") the grid's layout in IniDizini
    // + "/" + IniDosyaAdi; a missing file first receives the design layout.
    // The grid's sorting is cleared afterwards. The banded form is the same
    // call (a DataGrid keeps its bands with its columns).
    static void CxIniKaydetYukle(vn::ui::DataGrid& grid, const QString& IniDosyaAdi, const QString& Islem);
    static void CxIniKaydetYukleBand(vn::ui::DataGrid& grid, const QString& IniDosyaAdi, const QString& Islem);
    // On: hands the grid's filter ("IS NOT NULL" as "<>NULL", "IS NULL" as
    // "=NULL") and sort onto the dataset and returns the filter text. Off:
    // clears the dataset's filter and returns an empty text. A calculated or
    // lookup column never reaches the sort; sorting by one clears the grid's
    // sorting. EkFilterText is not used.
    static QString cxFilterToDateSetAcKapa(vn::ui::DataGrid& KaynakCxGrid, vn::db::Dataset& HedefAdoQ,
                                           const QString& EkFilterText, bool FiltreleACKapat);
    // The same without the sort.
    static QString cxFilterAcKapaDS(vn::ui::DataGrid& grid, vn::db::Dataset& iDateSource, const QString& EkFilterText,
                                    bool FiltreleACKapat);
    // The grid's filter as an additional WHERE condition " AND (...) " whose
    // values are bound parameters ":<paramOnEki>1"…; empty without a filter.
    //   sql += TGridYardimci::CxSorguSQLYap(*grid).sql;  then bind every params entry.
    static vn::ui::BoundCondition CxSorguSQLYap(vn::ui::DataGrid& grid,
                                                const QString& paramOnEki = QStringLiteral("gf"));
    // The same with only the columns of the open dataset's own table (as
    // CxSirala): a filter on a sub-select's alias or a calculated column is
    // left to the grid's own view filter instead of breaking the statement.
    static vn::ui::BoundCondition CxSorguSQLYapTablo(vn::ui::DataGrid& grid,
                                                     const QString& paramOnEki = QStringLiteral("gf"));
    // The grid's sort as an order text for a query ("Unvan ASC, Tarih
    // DESC"): only columns of the open dataset's base table; calculated,
    // lookup, sub-select and unknown columns give nothing. Empty without a
    // sort. Changes nothing.
    static QString CxSirala(vn::ui::DataGrid& grid);
    // Runs islem, while baglam lives, after a click on the header of a field
    // column has changed the grid's sorting (the grid has sorted first).
    //   TGridYardimci::SiralamaDegisince(*grid, this, [this] { SiralamaDegisti(); });
    static void SiralamaDegisince(vn::ui::DataGrid& grid, QObject* baglam, std::function<void()> islem);
    // The display text of a filter value: numbers with "." as separator.
    static QString cxFilterFieldEdit(const QVariant& AValue, const QString& ADisplayValue);
};
