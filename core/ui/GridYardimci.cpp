// Grid helpers: setup, layout files, filter and sort.
#include "core/ui/GridYardimci.h"

#include "core/Globals.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableView>

using vn::db::Dataset;
using vn::ui::DataGrid;
using vn::ui::GridEditMode;
using vn::ui::LayoutOp;
using vn::ui::NavigatorButton;

namespace {

// The grid's sort as a dataset sort text. Calculated and lookup columns never
// reach it; sorting by one clears the grid's sorting.
QString siralamaMetni(DataGrid& grid)
{
    const QString metin = grid.sortText();
    Dataset* ds = grid.dataset();
    bool hesapli = false;
    for (const auto& s : grid.sortColumns()) {
        const int c = grid.columnIndex(s.first);
        if (c < 0)
            continue;
        const QString alan = grid.column(c).fieldName;
        if (alan.isEmpty()) {
            hesapli = true;
            continue;
        }
        if (ds && ds->isOpen()) {
            const vn::db::Field* f = ds->findField(alan);
            if (!f || !f->isData())
                hesapli = true;
        }
    }
    if (hesapli)
        grid.clearSort();
    return metin;
}

// The dataset's filter on or off; returns the filter text handed on.
QString filtreAktar(DataGrid& grid, Dataset& ds, bool ac)
{
    if (!ac) {
        ds.setFilter(QString());
        ds.setFiltered(false);
        return QString();
    }
    QString metin = grid.activeFilter().filterText();
    metin.replace(QStringLiteral("IS NOT NULL"), QStringLiteral("<>NULL"));
    metin.replace(QStringLiteral("IS NULL"), QStringLiteral("=NULL"));
    if (metin.isEmpty() || !ds.setFilter(metin)) {
        // Never leave an older filter in force behind the grid's back.
        ds.setFilter(QString());
        ds.setFiltered(false);
    } else {
        ds.setFiltered(true);
    }
    return metin;
}

void iniKaydetYukle(DataGrid& grid, const QString& IniDosyaAdi, const QString& Islem)
{
    QDir().mkpath(Klasor().IniDizini);
    const QString yol = QDir(Klasor().IniDizini).filePath(IniDosyaAdi);
    if (Islem == QLatin1String("YUKLE"))
        grid.layoutFile(yol, LayoutOp::Restore);
    else if (Islem == QLatin1String("KAYDET"))
        grid.layoutFile(yol, LayoutOp::Store);
    else if (!QFileInfo::exists(yol))
        grid.storeLayout(yol);
    grid.clearSort();
}

}  // namespace

// ---------------------------------------------------------------- grid setup and layouts

void TGridYardimci::CxDuzenleme(DataGrid& grid, TCxIslemTipi IslemTipi)
{
    QTableView* v = grid.view();
    grid.setMode(GridEditMode::ReadOnly);
    v->setTabKeyNavigation(true);
    grid.clearSort();

    switch (IslemTipi) {
    case ITDuzelEkle:
        grid.setMode(GridEditMode::EditAppend);
        break;
    case ITSadeceDuzelt:
        grid.setMode(GridEditMode::EditOnly);
        break;
    case ITSaltOkunur:
        grid.setMode(GridEditMode::ReadOnly);
        break;
    }

    grid.clearFilter();
    // The row indicator: a narrow strip before the first column.
    v->verticalHeader()->show();
    v->verticalHeader()->setFixedWidth(15);
    // The navigator moves, keeps bookmarks and filters; editing goes
    // through the grid itself.
    grid.setNavigatorVisible(true);
    for (const NavigatorButton b : {NavigatorButton::Insert, NavigatorButton::Append, NavigatorButton::Delete,
                                    NavigatorButton::Edit, NavigatorButton::Post, NavigatorButton::Cancel,
                                    NavigatorButton::Refresh})
        grid.setNavigatorButtonVisible(b, false);
    grid.setNewItemRow(false, QStringLiteral("Yeni Kayıt Eklemek için tıklayın."), 1);
}

void TGridYardimci::CxIniKaydetYukle(DataGrid& grid, const QString& IniDosyaAdi, const QString& Islem)
{
    iniKaydetYukle(grid, IniDosyaAdi, Islem);
}

void TGridYardimci::CxIniKaydetYukleBand(DataGrid& grid, const QString& IniDosyaAdi, const QString& Islem)
{
    iniKaydetYukle(grid, IniDosyaAdi, Islem);
}

// ---------------------------------------------------------------- filter and sort

QString TGridYardimci::cxFilterToDateSetAcKapa(DataGrid& KaynakCxGrid, Dataset& HedefAdoQ, const QString& EkFilterText,
                                               bool FiltreleACKapat)
{
    Q_UNUSED(EkFilterText);
    const QString metin = filtreAktar(KaynakCxGrid, HedefAdoQ, FiltreleACKapat);
    const QString sira = siralamaMetni(KaynakCxGrid);
    if (FiltreleACKapat)
        HedefAdoQ.setSort(sira);
    return metin;
}

QString TGridYardimci::cxFilterAcKapaDS(DataGrid& grid, Dataset& iDateSource, const QString& EkFilterText,
                                        bool FiltreleACKapat)
{
    Q_UNUSED(EkFilterText);
    return filtreAktar(grid, iDateSource, FiltreleACKapat);
}

namespace {

// A column of the open dataset's own table under a plain name: the only kind
// a statement on that table can order or filter by (a sub-select's alias or
// a calculated field exists in the outer select alone).
const vn::db::Field* tabloAlani(Dataset* ds, const QString& alan)
{
    static const QRegularExpression kAd(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!ds || !ds->isOpen() || alan.isEmpty())
        return nullptr;
    const vn::db::Field* f = ds->findField(alan);
    if (!f || !f->isData() || !f->inBaseTable() || !kAd.match(f->name()).hasMatch())
        return nullptr;
    return f;
}

// The values stay bound parameters: nothing the user typed into the filter
// becomes SQL text, and numbers need no separator fix-up.
vn::ui::BoundCondition ekKosul(const vn::ui::GridFilter& filtre, const QString& paramOnEki)
{
    vn::ui::BoundCondition kosul = filtre.whereCondition(paramOnEki);
    if (kosul.isEmpty())
        return {};
    kosul.sql = QStringLiteral(" AND ") + kosul.sql + u' ';
    return kosul;
}

}  // namespace

vn::ui::BoundCondition TGridYardimci::CxSorguSQLYap(DataGrid& grid, const QString& paramOnEki)
{
    return ekKosul(grid.activeFilter(), paramOnEki);
}

vn::ui::BoundCondition TGridYardimci::CxSorguSQLYapTablo(DataGrid& grid, const QString& paramOnEki)
{
    vn::ui::GridFilter filtre = grid.activeFilter();
    for (const QString& alan : filtre.fields())
        if (!tabloAlani(grid.dataset(), alan))
            filtre.clearColumn(alan);
    return ekKosul(filtre, paramOnEki);
}

QString TGridYardimci::CxSirala(DataGrid& grid)
{
    // Only columns of the list's own table: the pages' sub-selects could not order by another.
    Dataset* ds = grid.dataset();
    if (!ds || !ds->isOpen())
        return QString();
    QStringList parcalar;
    for (const auto& s : grid.sortColumns()) {
        const int c = grid.columnIndex(s.first);
        if (c < 0)
            continue;
        const vn::db::Field* f = tabloAlani(ds, grid.column(c).fieldName);
        if (!f)
            continue;
        parcalar << f->name() + (s.second == Qt::DescendingOrder ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    }
    return parcalar.join(QStringLiteral(", "));
}

void TGridYardimci::SiralamaDegisince(DataGrid& grid, QObject* baglam, std::function<void()> islem)
{
    // The grid's own handler was connected when it was made, so it runs first.
    DataGrid* g = &grid;
    QObject::connect(grid.view()->horizontalHeader(), &QHeaderView::sectionClicked, baglam,
                     [g, islem = std::move(islem)](int bolum) {
                         // The button and check columns hold no field: no sort.
                         if (bolum >= 0 && bolum < g->columnCount() && !g->column(bolum).fieldName.isEmpty())
                             islem();
                     });
}

QString TGridYardimci::cxFilterFieldEdit(const QVariant& AValue, const QString& ADisplayValue)
{
    if (!AValue.isValid() || AValue.isNull())
        return ADisplayValue;
    QString metin;
    switch (AValue.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        metin = QString::number(AValue.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        metin = QString::number(AValue.toDouble(), 'g', 15);
        break;
    default:
        return ADisplayValue;
    }
    return metin.replace(u',', u'.');
}
