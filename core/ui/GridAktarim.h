#pragma once

// Export of what a grid shows to a file: a spreadsheet (.xlsx, typed cells,
// columns fitted to their contents), an ODF text document (.odt, one table)
// or a web page (.html, UTF-8). The grid export window (core/ui/FAktarGridForm.h)
// runs it; the rule itself needs no window:
//
//   const TAktarIcerik icerik = GridAktarIcerigi(*grid);
//   QString hata;
//   if (!GridAktar(icerik, ATExcel, path, {}, &hata)) ...
//
// The content is the grid's own view: its visible columns that the column
// chooser may show, in the order the user sees them, and its rows after its
// filter and in its sort order. The dataset is only read: its filter, sort
// and current row stay as they are.
//
// A file appears only when complete (written beside it and renamed); a failed
// export leaves any older file of that name untouched. Cell texts are
// written as text, never as markup.

#include <QList>
#include <QString>

#include <functional>
#include <vector>

namespace vn::ui {
class DataGrid;
class DatasetModel;
}  // namespace vn::ui

// Formats in the numbering of fnkAktarGrid1: 0 Excel, 1 Word, 2 HTML.
enum TAktarTuru : int { ATExcel = 0, ATWord = 1, ATHtml = 2 };

struct TAktarSutun {
    int kaynak = -1;         // column of the grid's model
    QString baslik;          // caption as the grid shows it
    int genislik = 100;      // pixels, as the grid shows it
    bool secenekli = false;  // shown through a value list: exported as its text
};

struct TAktarIcerik {
    const vn::ui::DatasetModel* model = nullptr;
    QList<TAktarSutun> sutunlar;
    std::vector<int> satirlar;  // dataset rows, in the grid's order
};

// Progress: rows written so far, rows in all, the writer's text.
using TAktarIlerleme = std::function<void(int konum, int toplam, const QString& metin)>;

// What the grid shows (see above).
TAktarIcerik GridAktarIcerigi(const vn::ui::DataGrid& grid);

// Writes the content in the format; false with a Turkish message in *hata.
bool GridAktar(const TAktarIcerik& icerik, TAktarTuru tur, const QString& dosya, const TAktarIlerleme& ilerleme,
               QString* hata);

// What belongs to a format: the file extension, the save dialog's filter,
// the writer's progress text and the message after a success.
struct TAktarBicimi {
    TAktarTuru tur;
    QString uzanti;
    QString filtre;
    QString ilerleme;
    QString basari;
};
// The formats in their order; an unknown number gives the HTML entry.
const QList<TAktarBicimi>& AktarBicimleri();
const TAktarBicimi& AktarBicimi(TAktarTuru tur);
