/*
 * Builds the sample data and the list window that the UI tests share. createSampleTables() makes a
 * main table and a small city table, fillSampleRows() adds rows whose contents follow from their
 * number, and SampleWindow binds edit controls and a grid to one dataset over the main table. The
 * window opens nothing by itself: a test calls openAll() once the tables exist. Since rows are
 * computed and read in ID order, a test can work out what any row must contain.
 */
#include "SampleWindow.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vn::test {

namespace {
// The position matters: city i is stored with SehirID i + 1, and fillSampleRows() subtracts 1 to
// get back to the name.
const char* const kCities[] = {"Ankara", "İstanbul", "İzmir", "Çorum"};
// Seven names, picked by i % 7. Adding or removing one changes the name of nearly all rows and
// breaks tests that compute it.
const char* const kNames[] = {"Şahin Ticaret", "Öztürk Gıda", "Çelik Yapı", "Ilgaz Tekstil", "İnci Mobilya",
                              "Güneş Enerji", "Ağaoğlu İnşaat"};
}  // namespace

// The two engines differ in how they declare an auto-increment key and a boolean, so those parts
// are filled into a shared statement. A failing CREATE stops the program, because no test could go
// on without the tables.
void createSampleTables(vn::db::Connection& db)
{
    const bool local = db.kind() == vn::db::Kind::Local;
    const QString id = local ? QStringLiteral("ID INTEGER PRIMARY KEY AUTOINCREMENT")
                             : QStringLiteral("ID INT AUTO_INCREMENT PRIMARY KEY");
    const QString boolean = local ? QStringLiteral("BIT DEFAULT 0") : QStringLiteral("TINYINT(1) DEFAULT 0");
    const QStringList ddl = {
        QStringLiteral("CREATE TABLE Ornek (%1, Kod VARCHAR(20), Unvan VARCHAR(200), SehirID INTEGER, "
                       "Sehir VARCHAR(50), Tarih DATETIME NULL, Tutar DOUBLE, Aktif %2, Tur INTEGER DEFAULT 0, "
                       "Notlar TEXT, Resim VARCHAR(255))")
            .arg(id, boolean),
        QStringLiteral("CREATE TABLE Sehir (SehirID INTEGER PRIMARY KEY, SehirAdi VARCHAR(50))"),
    };
    for (const QString& s : ddl)
        if (!db.exec(s))
            qFatal("%s: %s", qPrintable(s), qPrintable(db.lastError()));
    for (int i = 0; i < 4; ++i)
        db.exec(QStringLiteral("INSERT INTO Sehir (SehirID, SehirAdi) VALUES (?, ?)"),
                {i + 1, QString::fromUtf8(kCities[i])});
}

// Inserts rows 1 to count in blocks of up to 500 inside one transaction, which keeps large fills
// fast. For 1200 rows the blocks start at 1, 501 and 1001, and the last has 200 rows. A count of 0
// inserts nothing. The IDs must still be free in the table.
void fillSampleRows(vn::db::Connection& db, int count)
{
    vn::db::Transaction tx(db);
    const int chunk = 500;
    for (int start = 1; start <= count; start += chunk) {
        const int n = qMin(chunk, count - start + 1);
        // Row i is ID i, given rather than left to the server, which may step ids.
        QString sql =
            QStringLiteral("INSERT INTO Ornek (ID, Kod, Unvan, SehirID, Sehir, Tarih, Tutar, Aktif, Tur) VALUES ");
        // Collected in the same order as the placeholders, nine values per row, so a full block
        // binds 4500 values. A new column needs a change in the column list, the placeholder group
        // and here.
        QVariantList values;
        for (int k = 0; k < n; ++k) {
            const int i = start + k;
            if (k)
                sql += QLatin1Char(',');
            sql += QStringLiteral("(?,?,?,?,?,?,?,?,?)");
            const int city = i % 5;  // 0: no city
            // Some rows get nulls on purpose: every seventh has no Kod and every fifth no city.
            // Row 13 shows the negative amounts: 13 * 37 = 481, divided by 4 is 120.25, minus 500
            // gives -379.75. Row 8 has the Kod K000008.
            values << i << (i % 7 == 0 ? QVariant() : QVariant(QStringLiteral("K%1").arg(i, 6, 10, QLatin1Char('0'))))
                   << QStringLiteral("%1 %2").arg(QString::fromUtf8(kNames[i % 7])).arg(i)
                   << (city ? QVariant(city) : QVariant())
                   << (city ? QVariant(QString::fromUtf8(kCities[city - 1])) : QVariant())
                   << QVariant(QDateTime(QDate(2024, 1, 1).addDays(i % 365), QTime(0, 0)))
                   << QVariant(double((i * 37) % 10000) / 4.0 - (i % 13 == 0 ? 500.0 : 0.0)) << QVariant(i % 2)
                   << QVariant(i % 3);
        }
        if (!db.exec(sql, values))
            qFatal("fill: %s", qPrintable(db.lastError()));
    }
    // Reached only when all blocks went in, since a failed block ends the program before this.
    tx.commit();
}

// The controls are bound while the datasets are still closed; the data arrives with openAll().
// Both datasets have the window as parent and go away with it, and the controls get their parent
// when the layouts are installed at the end.
SampleWindow::SampleWindow(vn::db::Connection* db, QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Örnek Liste — Şirket Kartları"));
    rows = new vn::db::Dataset(db, this);
    cities = new vn::db::Dataset(db, this);
    cities->setSql(QStringLiteral("Select * From Sehir Order By SehirID"));

    edtUnvan = new vn::ui::DbEdit;
    edtTutar = new vn::ui::DbAmountEdit;
    edtTutar->setDisplayFormat(QStringLiteral("###,###,##0.00 TL"));
    edtTarih = new vn::ui::DbDateEdit;
    cbAktif = new vn::ui::DbCheckBox(QStringLiteral("Aktif Çalışıyor"));
    rdTur = new vn::ui::DbRadioGroup(QStringLiteral(" Ödeme Şekli "));
    rdTur->setItems({QStringLiteral("ÖDEME YOK"), QStringLiteral("KASA İŞLEMİ"), QStringLiteral("BANKA İŞLEMİ")});
    rdTur->setColumns(3);
    lcbSehir = new vn::ui::DbLookupCombo;
    memoNotlar = new vn::ui::DbMemo;
    memoNotlar->setMaximumHeight(50);
    imgResim = new vn::ui::DbPictureBox;

    edtUnvan->bind(rows, QStringLiteral("Unvan"));
    edtTutar->bind(rows, QStringLiteral("Tutar"));
    edtTarih->bind(rows, QStringLiteral("Tarih"));
    cbAktif->bind(rows, QStringLiteral("Aktif"));
    rdTur->bind(rows, QStringLiteral("Tur"));
    // The combo stores the SehirID of the chosen city in the current row but shows its SehirAdi,
    // so it needs the city dataset as well as the row dataset.
    lcbSehir->setListSource(cities, QStringLiteral("SehirID"), QStringLiteral("SehirAdi"));
    lcbSehir->bind(rows, QStringLiteral("SehirID"));
    memoNotlar->bind(rows, QStringLiteral("Notlar"));
    imgResim->bind(rows, QStringLiteral("Resim"));

    grid = new vn::ui::DataGrid;
    grid->addCheckColumn(QStringLiteral("Seç"));
    grid->addColumn(vn::ui::GridColumn::field(QStringLiteral("Kod"), QStringLiteral("Kod"), 80));
    grid->addColumn(vn::ui::GridColumn::field(QStringLiteral("Unvan"), QStringLiteral("Firma Adı / Ünvanı"), 190));
    grid->addColumn(vn::ui::GridColumn::field(QStringLiteral("Sehir"), QStringLiteral("Şehir"), 80));
    grid->addColumn(vn::ui::GridColumn::field(QStringLiteral("Tarih"), QStringLiteral("Tarih"), 85));
    auto tutar = vn::ui::GridColumn::field(QStringLiteral("Tutar"), QStringLiteral("Tutar"), 120);
    tutar.displayFormat = QStringLiteral("###,###,##0.00 TL");
    grid->addColumn(tutar);
    auto tur = vn::ui::GridColumn::field(QStringLiteral("Tur"), QStringLiteral("Ödeme Şekli"), 100);
    // The grid shows text for the stored number. Its text for 0 differs from the radio group's
    // first item, although both show the same field.
    tur.choices = {{0, QStringLiteral("---")}, {1, QStringLiteral("KASA İŞLEMİ")}, {2, QStringLiteral("BANKA İŞLEMİ")}};
    grid->addColumn(tur);
    auto notlar = vn::ui::GridColumn::field(QStringLiteral("Notlar"), QStringLiteral("Notlar"), 100);
    notlar.visible = false;
    grid->addColumn(notlar);
    grid->addBand(QStringLiteral("Kimlik Bilgileri"), {QStringLiteral("Kod"), QStringLiteral("Unvan")});
    grid->addBand(QStringLiteral("Hesap Özeti"), {QStringLiteral("Tarih"), QStringLiteral("Tutar")});
    grid->setSummary(QStringLiteral("Tutar"), vn::ui::SummaryKind::Sum, QStringLiteral("###,###,##0.00 TL"));
    grid->setSummary(QStringLiteral("Unvan"), vn::ui::SummaryKind::Count, QStringLiteral("Kayıt Sayısı: ###,###"));
    // Called with a row number, so it reads that row's value without moving the current record. A
    // negative Tutar, such as -379.75 in row 13, gives dark red; null, zero and positive amounts
    // give an invalid QColor, meaning no colour of its own.
    grid->setRowColor([this](int row) {
        const QVariant v = rows->valueAt(row, rows->field(QStringLiteral("Tutar")).index());
        return !v.isNull() && v.toDouble() < 0 ? QColor(160, 0, 0) : QColor();
    });
    grid->setDataset(rows);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Ünvan :"), edtUnvan);
    form->addRow(QStringLiteral("Tutar :"), edtTutar);
    form->addRow(QStringLiteral("Tarih :"), edtTarih);
    form->addRow(QStringLiteral("Şehir :"), lcbSehir);
    form->addRow(QString(), cbAktif);
    form->addRow(QStringLiteral("Açıklama :"), memoNotlar);
    auto* top = new QHBoxLayout;
    top->addLayout(form, 1);
    top->addWidget(imgResim);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(rdTur);
    lay->addWidget(grid, 1);

    // saves counts each use of the key, even with nothing to save. post() runs just while a record
    // is being edited.
    addKey(Qt::Key_F5, [this] {
        ++saves;
        if (rows->isEditing())
            rows->post();
    });
    addKey(Qt::Key_Escape, [this] { close(); });
    resize(820, 560);
}

bool SampleWindow::openAll(const QString& where)
{
    // The city list is opened once and then kept, while the main query runs anew on each call. If
    // the cities cannot be opened, the rows are left untouched.
    if (!cities->isOpen() && !cities->open())
        return false;
    // where goes into the statement as it is, so it must be a whole clause: "Where Tur = 1" gives
    // Select * From Ornek Where Tur = 1 Order By ID. The fixed order puts ID n at row n - 1 in an
    // unfiltered list, which the grid tests rely on.
    rows->setSql(QStringLiteral("Select * From Ornek ") + where + QStringLiteral(" Order By ID"));
    return rows->open();
}

// Puts the focus on the list, so the keys go there first instead of to the first edit control.
void SampleWindow::FormShow()
{
    grid->setFocus();
}

}  // namespace vn::test
