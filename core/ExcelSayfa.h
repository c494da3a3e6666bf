#pragma once

// What the Excel imports (accounts and stock cards) do with a sheet's cells
// and rows, without a window or a database: a cell as text, an amount, and
// the in-memory search and sort of the rows. Sheet and column names never
// reach SQL.
//
//   const QList<int> satirlar = TExcelSayfa::Suz(sayfa, sutun, aranan, false);
//   TExcelSayfa::Sirala(sayfa, satirlar, sutun, false);
//   const TDegerSonuc<double> t = TExcelSayfa::TutarOku(sayfa.cell(r, s));

#include "common/Sonuc.h"
#include "platform/sys/Spreadsheet.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstring>
#include <memory>
#include <optional>
#include <span>

// The sheet column chosen for each entry of a mapping table (-1: not
// mapped); the entries name their card column in `alan`.
template <class Alan, std::span<const Alan> (*Tablo)()>
struct TExcelEslesmeTabani {
    QList<int> sutunlar = QList<int>(qsizetype(Tablo().size()), -1);

    // The index of a card column in the table; -1 when missing.
    static int no(const char* alan)
    {
        const std::span<const Alan> t = Tablo();
        for (size_t i = 0; i < t.size(); ++i)
            if (std::strcmp(t[i].alan, alan) == 0)
                return int(i);
        return -1;
    }
    int sutun(const char* alan) const { return sutunlar.value(no(alan), -1); }
    void ayarla(const char* alan, int sutun)
    {
        const int i = no(alan);
        if (i >= 0 && i < sutunlar.size())
            sutunlar[i] = sutun;
    }
};

class TExcelSayfa {
public:
    // A cell as text, as every cell is read (numbers and dates in Turkish
    // notation), unchanged.
    static QString Metin(const vn::sys::Cell& hucre);
    // The same with single and double quotes turned into "-" (as the account
    // cards keep them).
    static QString HucreMetni(const vn::sys::Cell& hucre);
    // An amount: a number cell's value; a text in Turkish notation
    // ("1.234,56"; without a comma a "." is a decimal point unless only
    // groups of three digits follow it). An empty cell is 0. Anything else,
    // and what the amount guard refuses (core/TutarKurali.h: no exponent
    // form, nothing beyond 10.000.000.000.000; a negative one is kept), is
    // refused with why.
    static TDegerSonuc<double> TutarOku(const vn::sys::Cell& hucre);

    // The data rows (index into sheet.rows, header excluded) whose cell in
    // the column matches "%aranan%" under Turkish case folding (% and * in
    // the text are wildcards), or, with haric, those that do not; an empty
    // cell matches neither. All rows when the column or the text is empty.
    static QList<int> Suz(const vn::sys::Sheet& sayfa, int sutun, const QString& aranan, bool haric);
    // Sorts rows by a column: empty cells first, then numbers by value, then
    // the other cells by their text in Turkish order; equal rows keep their order.
    static void Sirala(const vn::sys::Sheet& sayfa, QList<int>& satirlar, int sutun, bool azalan);
};

// A workbook chosen by the user (xls or xlsx, told apart by content) and the
// sheet open in it.
//
//   TExcelKitap k;
//   if (!SonucGoster(k.Ac(yol))) return;     // the first sheet is open
//   CmbSayfa->addItems(k.SayfaAdlari());
class TExcelKitap {
public:
    // Opens the file and its first sheet; refused with the reader's reason.
    TSonuc Ac(const QString& yol);
    QStringList SayfaAdlari() const;
    TSonuc SayfaSec(int i);
    void Kapat();
    // Null without an open sheet.
    const vn::sys::Sheet* Sayfa() const { return m_sayfa ? &*m_sayfa : nullptr; }

private:
    std::unique_ptr<vn::sys::SpreadsheetReader> m_okuyucu;
    std::optional<vn::sys::Sheet> m_sayfa;
};
