#pragma once

// The Excel import of account cards without a window: one sheet row becomes
// one card (new, or an existing live card updated), optionally with an
// opening debit and credit movement. The window TFrmCariALExcel
// (accounts/FrmCariALExcel.h) reads its choices into the structs below,
// checks them (AktarimKontrol), asks whether to start, and calls
// TumunuAktar; the questions of a row are the window's, through the hooks.
//
//   TExcelCariAktarim a(AktifBaglam());
//   a.Bilgi = [&](const QString& s) { MMBilgi->appendPlainText(s); };
//   a.GuncellemeOnayi = [](const QString& ad) { return Dialogs::yesNo(...); };
//   const TExcelAktarimSonuc r = a.TumunuAktar(&sayfa, satirlar, eslesme, secenek);
//
// Sheet and column names never reach SQL: the rows are searched and sorted
// in memory (Suz, Sirala). Cards are matched by bound values, and only live
// ones (a deleted card stays deleted and a new one is opened). A card and
// its opening rows are written in one transaction per sheet row; a row the
// database refuses is told in the memo and the next row follows.

#include "common/Sonuc.h"
#include "core/Baglam.h"
#include "platform/sys/Spreadsheet.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <span>

// One card column of the mapping tab: its label and the ChKart column.
struct TExcelCariAlani {
    const char* etiket;
    const char* alan;
};
// The mapping tab's card columns, in the order a row is written.
std::span<const TExcelCariAlani> ExcelCariAlanlari();
// The index of a card column in that table; -1 when missing.
int ExcelCariAlanNo(const char* alan);

// The sheet column chosen for each card column (-1: not mapped), and the
// columns of the opening balances.
struct TExcelEslesme {
    QList<int> sutunlar;  // one per ExcelCariAlanlari() entry
    int borcSutunu = -1;
    int alacakSutunu = -1;
    TExcelEslesme();
    int sutun(const char* alan) const;
    void ayarla(const char* alan, int sutun);
};

struct TExcelAktarimSecenek {
    bool CbAktarOnay = false;         // "Her Aktarmada Onay İste"
    bool CBVarsaSor = true;           // "Üzerine Yazmadan Önce Sor"
    bool CBAyniKayitCariKodu = true;  // "Cari Kodu Aynı İse"
    int RDSorguKesinlik = 0;          // 0 "VEYA", 1 "VE"
    QDate DevirTarihi;                // "Devir Tarihi :"
};

// A transfer that could not start is refused (no sheet, no title column, no
// connection); otherwise the counts of its rows.
struct [[nodiscard]] TExcelAktarimSonuc : TSonuc {
    int acilan = 0;
    int guncellenen = 0;
    int atlanan = 0;  // empty name, declined
    int hatali = 0;   // refused by the database
};

// An opening-balance row as the posting rule leaves it.
struct TExcelDevirSatiri {
    int IslemKodu = 0;
    QString IslemTuru;
    double Tutar = 0;
    double Borc = 0;
    double Alacak = 0;
};

class TExcelCariAktarim {
public:
    // A cell as text, as every cell is read; single and double quotes become
    // "-" (as the cards keep them).
    static QString HucreMetni(const vn::sys::Cell& hucre);
    // An amount: a number cell's value; a text in Turkish notation
    // ("1.234,56"; without a comma a "." is a decimal point unless only
    // groups of three digits follow it). An empty cell is 0. Anything else,
    // and what the amount guard refuses (core/TutarKurali.h: no exponent
    // form, nothing beyond 10.000.000.000.000; a negative one is kept, as
    // the opening row keeps it in its column), is refused with why.
    static TDegerSonuc<double> TutarOku(const vn::sys::Cell& hucre);
    // The posting rule of an opening row: a debit above 0 wins, then a
    // credit above 0; otherwise a debit row of amount 0.
    static TExcelDevirSatiri DevirSatiri(double borc, double alacak);

    // The data rows (index into sheet.rows, header excluded) whose cell in
    // the column matches "%aranan%" under Turkish case folding (% and * in
    // the text are wildcards), or, with haric, those that do not; an empty
    // cell matches neither. All rows when the column or the text is empty.
    static QList<int> Suz(const vn::sys::Sheet& sayfa, int sutun, const QString& aranan, bool haric);
    // Sorts rows by a column: empty cells first, then numbers by value, then
    // the other cells by their text in Turkish order; equal rows keep their order.
    static void Sirala(const vn::sys::Sheet& sayfa, QList<int>& satirlar, int sutun, bool azalan);

    // Statements in the program's dialect for the table prefix.
    static QString KartBulSQL(const QString& onEk, bool kodIle, bool ve);  // :Unvan (:ChKoduTXT)
    static QString KartEkleSQL(const QString& onEk, const QStringList& sutunlar);  // positional, then ExceldenGeldi
    static QString KartGuncelleSQL(const QString& onEk, const QStringList& sutunlar);  // positional, then CariID
    static QString HareketEkleSQL(const QString& onEk);  // positional: see the .cpp

    // The cards are written on the context's connection, in its prefix.
    explicit TExcelCariAktarim(const TBaglam& b);

    // The memo, and a call after each row (the window lets its events run).
    std::function<void(const QString&)> Bilgi;
    std::function<void()> OlayIsle;
    // The questions of a row, given its name: "Her Aktarmada Onay İste"
    // (AktarmaOnayi) and, for a card that exists, "Üzerine Yazmadan Önce
    // Sor" (GuncellemeOnayi). No answer: yes. A no skips the row.
    std::function<bool(const QString& ad)> AktarmaOnayi;
    std::function<bool(const QString& ad)> GuncellemeOnayi;

    // What must hold before the transfer is offered: a sheet ("Excel
    // Tablosu Açılamadı.") and a mapped title column.
    static TSonuc AktarimKontrol(const vn::sys::Sheet* sayfa, const TExcelEslesme& eslesme);
    // The question that starts it, for the number of rows.
    static QString BaslatmaSorusu(int satirSayisi);

    // " Tüm Kayıtları Aktar " over the rows given (the sheet's rows as
    // listed), the start already agreed.
    TExcelAktarimSonuc TumunuAktar(const vn::sys::Sheet* sayfa, const QList<int>& satirlar, const TExcelEslesme& eslesme,
                                   const TExcelAktarimSecenek& secenek);

private:
    void bilgi(const QString& s);

    TBaglam m_baglam;
};
