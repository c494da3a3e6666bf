/*
 * Exports a grid's list to an xlsx, odt or HTML file. GridAktarIcerigi captures the visible
 * columns and rows as indices into the grid's model, and GridAktar hands that capture to the
 * writer of the chosen type. Cell values are read through the model only while writing, so the
 * model must outlive the export and its rows must stay as they were captured. Each writer reports
 * progress through Ilerleme, stops at the first failed write and returns false with an error text.
 */
#include "core/ui/GridAktarim.h"

#include "platform/db/Dataset.h"
#include "platform/sys/OdtWriter.h"
#include "platform/sys/XlsxWriter.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DatasetModel.h"

#include <QSaveFile>
#include <QVariant>

#include <algorithm>

using vn::ui::DataGrid;
using vn::ui::DatasetModel;

namespace {

// Progress is told every so many rows: often enough for the gauge, rarely
// enough not to slow a long list.
constexpr int kIlerlemeAdimi = 1000;

// Numbers align right in the page: columns of number fields.
bool sayiSutunu(const TAktarIcerik& ic, const TAktarSutun& s)
{
    const vn::db::Dataset* ds = ic.model->dataset();
    const int alan = ic.model->fieldIndex(s.kaynak);
    // A column with a value list shows text even when its field is numeric, so it stays
    // left-aligned, as does a column without a dataset field.
    if (s.secenekli || !ds || alan < 0)
        return false;
    const vn::db::DataType t = ds->field(alan).dataType();
    return t == vn::db::DataType::Integer || t == vn::db::DataType::Float;
}

// The value a typed cell gets: a column shown through a value list gives
// the text the grid shows.
QVariant hucreDegeri(const TAktarIcerik& ic, const TAktarSutun& s, int satir)
{
    return s.secenekli ? QVariant(ic.model->displayText(satir, s.kaynak)) : ic.model->rawValue(satir, s.kaynak);
}

// Tells the start, each full step and the end: for 2500 rows the callback gets 0, 1000, 2000 and
// 2500. An empty callback is allowed. The callback is held by reference, so it must outlive this
// object.
class Ilerleme {
public:
    Ilerleme(const TAktarIlerleme& f, int toplam, const QString& metin) : m_f(f), m_toplam(toplam), m_metin(metin)
    {
        bildir(0);
    }
    void satir(int konum)
    {
        if (konum % kIlerlemeAdimi == 0)
            bildir(konum);
    }
    void bitti() { bildir(m_toplam); }

private:
    void bildir(int konum)
    {
        if (m_f)
            m_f(konum, m_toplam, m_metin);
    }
    const TAktarIlerleme& m_f;
    int m_toplam;
    QString m_metin;
};

bool xlsxYaz(const TAktarIcerik& ic, const QString& dosya, const TAktarIlerleme& ilerleme, QString* hata)
{
    vn::sys::XlsxWriter x(dosya);
    const int n = int(ic.sutunlar.size());
    const int toplam = int(ic.satirlar.size());
    Ilerleme ilr(ilerleme, toplam, AktarBicimi(ATExcel).ilerleme);
    bool ok = x.addSheet(QStringLiteral("Liste"));
    // Widths are counted in characters, starting at 4. A caption of 5 over a longest text of 10
    // gives 10 + 2 = 12; a text of 100 is capped at 80.
    std::vector<int> en(size_t(n), 4);
    for (int c = 0; ok && c < n; ++c) {
        ok = x.write(0, c, ic.sutunlar[c].baslik);
        en[size_t(c)] = std::max(en[size_t(c)], int(ic.sutunlar[c].baslik.size()));
    }
    for (int i = 0; ok && i < toplam; ++i) {
        const int satir = ic.satirlar[size_t(i)];
        for (int c = 0; ok && c < n; ++c) {
            const TAktarSutun& s = ic.sutunlar[c];
            // Sheet row 0 holds the captions, so list position i goes to row i + 1, while satir is
            // the dataset row behind that position.
            ok = x.write(i + 1, c, hucreDegeri(ic, s, satir));
            // Fitted to the contents: the widest text the grid shows.
            en[size_t(c)] = std::max(en[size_t(c)], int(ic.model->displayText(satir, s.kaynak).size()));
        }
        ilr.satir(i + 1);
    }
    // Set after the rows, since the widest text is known only then.
    for (int c = 0; ok && c < n; ++c)
        ok = x.setColumnWidth(c, std::min(en[size_t(c)] + 2, 80));
    // The file counts as written only when close succeeds as well; after a failed write close is
    // not called.
    if (!ok || !x.close()) {
        *hata = x.errorString();
        return false;
    }
    ilr.bitti();
    return true;
}

bool odtYaz(const TAktarIcerik& ic, const QString& dosya, const TAktarIlerleme& ilerleme, QString* hata)
{
    vn::sys::OdtWriter w(dosya);
    const int toplam = int(ic.satirlar.size());
    Ilerleme ilr(ilerleme, toplam, AktarBicimi(ATWord).ilerleme);
    QStringList basliklar;
    QList<double> genislikler;
    for (const TAktarSutun& s : ic.sutunlar) {
        basliklar << s.baslik;
        // Pixels to millimetres at 96 pixels an inch: 90 pixels give 90 * 25.4 / 96, about 23.8.
        genislikler << s.genislik * 25.4 / 96.0;
    }
    bool ok = w.beginTable(basliklar, genislikler);
    QList<vn::sys::OdtWriter::Cell> hucreler;
    for (int i = 0; ok && i < toplam; ++i) {
        const int satir = ic.satirlar[size_t(i)];
        hucreler.clear();
        for (const TAktarSutun& s : ic.sutunlar)
            hucreler.append({hucreDegeri(ic, s, satir), ic.model->displayText(satir, s.kaynak)});
        ok = w.writeRow(hucreler);
        ilr.satir(i + 1);
    }
    if (!ok || !w.close()) {
        *hata = w.errorString();
        return false;
    }
    ilr.bitti();
    return true;
}

// Text for an HTML page: markup characters escaped, line breaks kept.
void htmlMetin(QByteArray& out, const QString& metin)
{
    QString s = metin.toHtmlEscaped();
    // Control characters other than line break and tab become spaces, so "\r\n" ends up as a space
    // and a <br>.
    for (QChar& c : s)
        if (c.unicode() < 0x20 && c != u'\n' && c != u'\t')
            c = u' ';
    // Must follow the escaping, which would otherwise turn the inserted tags into visible text.
    s.replace(u'\n', QStringLiteral("<br>"));
    out += s.toUtf8();
}

bool htmlYaz(const TAktarIcerik& ic, const QString& dosya, const TAktarIlerleme& ilerleme, QString* hata)
{
    // QSaveFile writes beside the target and replaces it only on commit, so a failed export leaves
    // an existing file as it was.
    QSaveFile f(dosya);
    if (!f.open(QIODevice::WriteOnly)) {
        *hata = QStringLiteral("%1 yazılamadı: %2").arg(dosya, f.errorString());
        return false;
    }
    const int toplam = int(ic.satirlar.size());
    Ilerleme ilr(ilerleme, toplam, AktarBicimi(ATHtml).ilerleme);
    QByteArray tampon;
    tampon.reserve(1 << 20);
    // Empties the buffer into the file. On a short write the buffer is kept and false ends the
    // export.
    auto bosalt = [&]() {
        if (f.write(tampon) != tampon.size())
            return false;
        tampon.clear();
        return true;
    };
    tampon += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
    htmlMetin(tampon, QStringLiteral("Grid to HTML Export"));
    tampon += "</title>\n<style>\n"
              "body { font-family: \"DejaVu Sans\", Arial, sans-serif; font-size: 9pt; }\n"
              "table { border-collapse: collapse; }\n"
              "th, td { border: 1px solid #a0a0a0; padding: 2px 4px; vertical-align: top; }\n"
              "th { background: #e0e0e0; text-align: left; }\n"
              "td.s { text-align: right; }\n"
              "</style>\n</head>\n<body>\n<table>\n<thead>\n<tr>";
    for (const TAktarSutun& s : ic.sutunlar) {
        tampon += "<th>";
        htmlMetin(tampon, s.baslik);
        tampon += "</th>";
    }
    tampon += "</tr>\n</thead>\n<tbody>\n";
    // Worked out once per column, because the field type does not change from row to row.
    std::vector<bool> sayi;
    for (const TAktarSutun& s : ic.sutunlar)
        sayi.push_back(sayiSutunu(ic, s));
    bool ok = true;
    for (int i = 0; ok && i < toplam; ++i) {
        const int satir = ic.satirlar[size_t(i)];
        tampon += "<tr>";
        for (int c = 0; c < int(ic.sutunlar.size()); ++c) {
            const TAktarSutun& s = ic.sutunlar[c];
            tampon += sayi[size_t(c)] ? "<td class=\"s\">" : "<td>";
            htmlMetin(tampon, ic.model->displayText(satir, s.kaynak));
            tampon += "</td>";
        }
        tampon += "</tr>\n";
        // Rows gather in memory and go out once the buffer passes 1 << 20 = 1048576 bytes, which
        // saves a write per row.
        if (tampon.size() > (1 << 20))
            ok = bosalt();
        ilr.satir(i + 1);
    }
    tampon += "</tbody>\n</table>\n</body>\n</html>\n";
    // The order matters: the last rows and closing tags are still in the buffer, so it must be
    // emptied before the commit. After an earlier failure neither runs.
    if (!ok || !bosalt() || !f.commit()) {
        *hata = QStringLiteral("%1 yazılamadı: %2").arg(dosya, f.errorString());
        f.cancelWriting();
        return false;
    }
    ilr.bitti();
    return true;
}

}  // namespace

TAktarIcerik GridAktarIcerigi(const DataGrid& grid)
{
    TAktarIcerik ic;
    ic.model = grid.model();
    // Following the grid's column order gives the file the arrangement the user sees.
    for (const QString& id : grid.columnOrder()) {
        const int c = grid.columnIndex(id);
        if (c < 0)
            continue;
        const vn::ui::GridColumn& sutun = grid.column(c);
        // The check column is the grid's own selection, not data.
        if (sutun.isCheck || !sutun.chooserAllowed || !grid.isColumnVisible(id))
            continue;
        TAktarSutun s;
        s.kaynak = c;
        s.baslik = ic.model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        s.genislik = grid.columnWidth(id);
        s.secenekli = !sutun.choices.isEmpty();
        ic.sutunlar << s;
    }
    // Must come before visibleDatasetRows, or rows fetched later would be absent from the captured
    // list.
    if (vn::db::Dataset* ds = grid.dataset())
        ds->fetchAll();  // every row, not those a background read has brought so far
    ic.satirlar = grid.visibleDatasetRows();
    return ic;
}

bool GridAktar(const TAktarIcerik& icerik, TAktarTuru tur, const QString& dosya, const TAktarIlerleme& ilerleme,
               QString* hata)
{
    QString yok;
    // The writers store their error text without a null check, so a caller passing no pointer gets
    // a local string instead.
    QString& h = hata ? *hata : yok;
    h.clear();
    if (!icerik.model) {
        h = QStringLiteral("Aktarılacak liste yok.");
        return false;
    }
    switch (tur) {
    case ATExcel:
        return xlsxYaz(icerik, dosya, ilerleme, &h);
    case ATWord:
        return odtYaz(icerik, dosya, ilerleme, &h);
    case ATHtml:
        return htmlYaz(icerik, dosya, ilerleme, &h);
    }
    // Reached only by a value outside the three cases, such as a number cast to TAktarTuru.
    h = QStringLiteral("Bilinmeyen aktarım türü: %1").arg(int(tur));
    return false;
}

const QList<TAktarBicimi>& AktarBicimleri()
{
    // Built on the first call and kept for the whole run, so the references AktarBicimi returns
    // into it stay valid.
    static const QList<TAktarBicimi> l{
        {ATExcel, QStringLiteral("xlsx"), QStringLiteral("Excel Belgesi (*.xlsx)"), QStringLiteral("Aktarıldı MS Excel..."),
         QStringLiteral("Microsoft Excel Belgesi olarak kaydedildi.")},
        {ATWord, QStringLiteral("odt"), QStringLiteral("Metin Belgesi (*.odt)"), QStringLiteral("Exporting to MS Word..."),
         QStringLiteral("Microsoft Word belgesi olarak kaydedildi.")},
        {ATHtml, QStringLiteral("html"), QStringLiteral("HTML Web Belgesi (*.html *.htm)"),
         QStringLiteral("Exporting to HTML..."), QStringLiteral("HTML Web belgesi olarak kaydedildi.")},
    };
    return l;
}

const TAktarBicimi& AktarBicimi(TAktarTuru tur)
{
    for (const TAktarBicimi& b : AktarBicimleri())
        if (b.tur == tur)
            return b;
    // An unknown type gets the last entry, HTML, so the returned reference is valid for any
    // argument.
    return AktarBicimleri().last();
}
