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
// in memory (core/ExcelSayfa.h). Cards are matched by bound values, and only live
// ones (a deleted card stays deleted and a new one is opened). A card and
// its opening rows are written in one transaction per sheet row; a row the
// database refuses is told in the memo and the next row follows.

#include "common/Sonuc.h"
#include "core/Baglam.h"
#include "core/ExcelSayfa.h"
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
struct TExcelEslesme : TExcelEslesmeTabani<TExcelCariAlani, &ExcelCariAlanlari> {
    int borcSutunu = -1;
    int alacakSutunu = -1;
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
    // The posting rule of an opening row: a debit above 0 wins, then a
    // credit above 0; otherwise a debit row of amount 0.
    static TExcelDevirSatiri DevirSatiri(double borc, double alacak);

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
