// Grid helpers and small text helpers of TFonk.
#include "core/Fonk.h"

#include "core/Globals.h"
#include "platform/db/Dataset.h"
#include "platform/sys/Processes.h"
#include "platform/ui/DataGrid.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QStandardPaths>
#include <QTableView>

using vn::db::Dataset;
using vn::ui::DataGrid;
using vn::ui::GridEditMode;
using vn::ui::LayoutOp;

namespace {

// The grid's sort as a dataset sort text. Calculated and lookup columns never
// reach it; sorting by one clears the grid's sorting.
QString siralamaMetni(DataGrid& grid)
{
    // The text is copied before the loop below can lead to clearSort, so clearing the grid's
    // sorting does not empty what the caller gets back.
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
        // With no dataset, or a closed one, the kind of a field cannot be looked up; then a column
        // counts as calculated just when it has no field name. On an open dataset a name that is
        // not found counts as calculated too.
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
    // The grid's null tests are rewritten before the dataset sees them: "Ad IS NULL" becomes "Ad
    // =NULL" and "Ad IS NOT NULL" becomes "Ad <>NULL".
    metin.replace(QStringLiteral("IS NOT NULL"), QStringLiteral("<>NULL"));
    metin.replace(QStringLiteral("IS NULL"), QStringLiteral("=NULL"));
    if (metin.isEmpty() || !ds.setFilter(metin)) {
        // Never leave an older filter in force behind the grid's back.
        ds.setFilter(QString());
        ds.setFiltered(false);
    } else {
        ds.setFiltered(true);
    }
    // The text comes back even when setFilter has refused it, so a non-empty result does not prove
    // that the dataset is filtered.
    return metin;
}

// Shared body of the two layout entry points. "YUKLE" restores and "KAYDET" stores, compared
// case-sensitively; any other word stores the layout just when the file does not exist yet, so a
// saved layout is not overwritten by it.
void iniKaydetYukle(DataGrid& grid, const QString& IniDosyaAdi, const QString& Islem)
{
    // The directory has to exist before a layout can be stored in it; mkpath does nothing harmful
    // when it is already there.
    QDir().mkpath(Klasor().IniDizini);
    const QString yol = QDir(Klasor().IniDizini).filePath(IniDosyaAdi);
    if (Islem == QLatin1String("YUKLE"))
        grid.layoutFile(yol, LayoutOp::Restore);
    else if (Islem == QLatin1String("KAYDET"))
        grid.layoutFile(yol, LayoutOp::Store);
    else if (!QFileInfo::exists(yol))
        grid.storeLayout(yol);
    // Runs after every branch, so a sort order that came in with a restored layout does not stay
    // active on the grid.
    grid.clearSort();
}

}  // namespace

// ---------------------------------------------------------------- grid setup and layouts

void TFonk::CxDuzenleme(DataGrid& grid, TCxIslemTipi IslemTipi)
{
    QTableView* v = grid.view();
    // Read-only is the starting state, so a value of IslemTipi that the switch does not list
    // leaves the grid locked rather than in its former mode.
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
}

void TFonk::CxIniKaydetYukle(DataGrid& grid, const QString& IniDosyaAdi, const QString& Islem)
{
    iniKaydetYukle(grid, IniDosyaAdi, Islem);
}

void TFonk::CxIniKaydetYukleBand(DataGrid& grid, const QString& IniDosyaAdi, const QString& Islem)
{
    iniKaydetYukle(grid, IniDosyaAdi, Islem);
}

// ---------------------------------------------------------------- filter and sort

QString TFonk::cxFilterToDateSetAcKapa(DataGrid& KaynakCxGrid, Dataset& HedefAdoQ, const QString& EkFilterText,
                                       bool FiltreleACKapat)
{
    Q_UNUSED(EkFilterText);
    // The filter goes to the dataset before the sort. siralamaMetni runs for switching off as
    // well, because it may clear the grid's sorting; the dataset's own sort is set when switching
    // on and stays as it was when switching off.
    const QString metin = filtreAktar(KaynakCxGrid, HedefAdoQ, FiltreleACKapat);
    const QString sira = siralamaMetni(KaynakCxGrid);
    if (FiltreleACKapat)
        HedefAdoQ.setSort(sira);
    return metin;
}

// Hands on the filter alone. Unlike cxFilterToDateSetAcKapa it touches neither the grid's sorting
// nor the dataset's sort.
QString TFonk::cxFilterAcKapaDS(DataGrid& grid, Dataset& iDateSource, const QString& EkFilterText,
                                bool FiltreleACKapat)
{
    Q_UNUSED(EkFilterText);
    return filtreAktar(grid, iDateSource, FiltreleACKapat);
}

// Builds a condition to append to a statement that already has a Where, hence the leading AND and
// the trailing space. An empty grid filter gives an empty condition, so the caller can append the
// result without a test of its own.
vn::ui::BoundCondition TFonk::CxSorguSQLYap(DataGrid& grid, const QString& paramOnEki)
{
    // The values stay bound parameters: nothing the user typed into the
    // filter becomes SQL text, and numbers need no separator fix-up.
    vn::ui::BoundCondition kosul = grid.activeFilter().whereCondition(paramOnEki);
    if (kosul.isEmpty())
        return {};
    kosul.sql = QStringLiteral(" AND ") + kosul.sql + u' ';
    return kosul;
}

QString TFonk::CxSirala(DataGrid& grid)
{
    Q_UNUSED(grid);
    return QString();
}

// Turns a number into text with a point as decimal separator, whatever the display text looks
// like. Null, invalid and non-numeric values keep the display text.
QString TFonk::cxFilterFieldEdit(const QVariant& AValue, const QString& ADisplayValue)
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
        // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0.3". With this format a
        // value from 1e15 up is written with an exponent.
        metin = QString::number(AValue.toDouble(), 'g', 15);
        break;
    default:
        return ADisplayValue;
    }
    return metin.replace(u',', u'.');
}

// ---------------------------------------------------------------- text helpers

QString TFonk::AylarTXTAyGir(int Ay)
{
    static const char* const aylar[] = {"OCAK",  "ŞUBAT",   "MART",  "NİSAN", "MAYIS", "HAZİRAN",
                                        "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM",  "KASIM", "ARALIK"};
    // Months count from 1 and the table from 0, so 12 reads entry 11. Both ends are checked before
    // the table is read; 0 and 13 give "-".
    if (Ay < 1 || Ay > 12)
        return QStringLiteral("-");
    return QString::fromUtf8(aylar[Ay - 1]);
}

QString TFonk::AylarTXT(const QDate& Tarih)
{
    // An invalid date is passed on as month 0, which AylarTXTAyGir answers with "-".
    return AylarTXTAyGir(Tarih.isValid() ? Tarih.month() : 0);
}

QString TFonk::HareketTuruIDtoTXT(int HareketTurID)
{
    switch (HareketTurID) {
    case 0:
        return QStringLiteral("CARİ HESAP");
    case 1:
        return QStringLiteral("STOK");
    case 2:
        return QStringLiteral("FATURA-ANA");
    case 3:
        return QStringLiteral("FATURA-KALEMİ");
    case 4:
        return QStringLiteral("SENET-İŞLEMİ");
    case 5:
        return QStringLiteral("ÇEK-İŞLEMİ");
    case 50:
        return QStringLiteral("PERSONEL");
    default:
        return QString();
    }
}

// Both kinds of quote become a dash, one for one, so the length of the text stays the same: 5"
// becomes 5-.
QString TFonk::SQLMetinDuzelt(const QString& Metin)
{
    QString s = Metin;
    s.replace(u'\'', u'-');
    s.replace(u'"', u'-');
    return s;
}

bool TFonk::IsNumeric(const QString& Metin)
{
    if (Metin.isEmpty())
        return false;
    for (const QChar ch : Metin)
        if (ch.unicode() > u'9')
            return false;
    return true;
}

// ---------------------------------------------------------------- pictures and sounds

void TFonk::ResimYukle(Dataset& AdoKayit)
{
    if (!AdoKayit.isOpen())
        return;
    // A set ResimDosyasiSec takes the place of the file dialog. Either way an empty path means no
    // choice was made.
    const QString yol = ResimDosyasiSec
                            ? ResimDosyasiSec()
                            : QFileDialog::getOpenFileName(nullptr, QStringLiteral("Resim Seçin"), Klasor().ResimDizini,
                                                           QStringLiteral("Resimler (*.jpg *.jpeg *.png *.bmp *.gif)"));
    if (yol.isEmpty())
        return;
    // Editing starts after a file has been chosen, so a cancelled dialog leaves the record
    // untouched. The record is not posted here; it stays in edit for the caller.
    if (!AdoKayit.isEditing() && !AdoKayit.edit())
        return;
    AdoKayit.field(QStringLiteral("ResimYolu")).setValue(yol);
}

QString TFonk::ResimGoster(const QString& ResimYolu, QLabel* Resim)
{
    if (!Resim)
        return QString();
    // Hidden first, so each early return below leaves no earlier picture on show. The path is
    // returned just when the picture was loaded and shown.
    Resim->hide();
    if (ResimYolu.isEmpty() || !QFileInfo(ResimYolu).isFile())
        return QString();
    const QPixmap resim(ResimYolu);
    if (resim.isNull())
        return QString();
    // The picture is stretched to the size of the label, without keeping its proportions.
    Resim->setScaledContents(true);
    Resim->setPixmap(resim);
    Resim->show();
    return ResimYolu;
}

void TFonk::fnkPlaySes(const QString& iFileName)
{
    if (iFileName.isEmpty() || !QFileInfo(iFileName).isFile())
        return;
    // The order is the order of preference: the first player found on the search path is started
    // and the rest are not tried. With none installed the call ends silently.
    for (const char* ad : {"paplay", "pw-play", "aplay"}) {
        const QString calici = QStandardPaths::findExecutable(QString::fromLatin1(ad));
        if (!calici.isEmpty()) {
            // The player runs detached, so the call does not wait for the sound to end. The
            // absolute path keeps the file name independent of the working directory.
            vn::sys::Processes::startDetached(calici, {QFileInfo(iFileName).absoluteFilePath()});
            return;
        }
    }
}
