#pragma once

// Stock cards created or updated from the rows of a sheet ("Excel den Stok
// AL"), optionally with the opening stock of each new card, without a
// window. The window TFrmStokALExcel (stock/FrmStokALExcel.h) reads its
// choices into the structs below, checks them (AktarimKontrol), asks whether
// to start and calls TumunuAktar; the questions of a row are the window's,
// through the hooks.
//
//   TStokExcelAktarim a(AktifBaglam());
//   a.Bilgi = [&](const QString& s) { MMBilgi->appendPlainText(s); };
//   const TStokExcelAktarimSonuc r = a.TumunuAktar(&sayfa, satirlar, eslesme, secenek);
//
// Cells are stored as read (quotes kept) and matched by bound values. A card
// and its opening row are always committed together (rows in groups of a
// hundred; a group the database refuses runs again row by row); a row the
// database refuses is told in the memo and the next row follows.

#include "common/Sonuc.h"
#include "core/Baglam.h"
#include "core/ExcelSayfa.h"
#include "platform/db/Query.h"
#include "platform/sys/Spreadsheet.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <span>

struct TStokAktarAlani {
    const char* etiket;
    const char* alan;
    bool sayi;  // read as a number
};
// The card columns of the mapping page, in their order.
std::span<const TStokAktarAlani> StokAktarAlanlari();
int StokAktarAlanNo(const char* alan);

// The sheet column chosen for each card column (-1: not mapped), and the
// columns of the opening row.
struct TStokExcelEslesme : TExcelEslesmeTabani<TStokAktarAlani, &StokAktarAlanlari> {
    int miktarSutunu = -1;  // "Stok Miktarı Alanı :"
    int tutarSutunu = -1;   // "Kalan Stok Tutar Alanı"
};

struct TStokExcelSecenek {
    bool CbAktarOnay = false;    // "Her Aktarmada Onay İste"
    bool CBVarsaSor = true;      // "Üzerine Yazmadan Önce Sor"
    bool CBAyniStokAdi = true;   // "Stok Adı Aynı İse"
    bool CBAyniStokKodu = true;  // "Stok Kodu Aynı İse"
    bool CBAyniBarkod = true;    // "Barkod Aynı İse"
    bool ve = true;              // "Sorgu Kesinliği": "VE" or "VEYA"
    bool DevirAktar = false;     // "Kalan Stok Miktarını Devir Olarak Aktar"
    QDate DevirTarihi;           // "Devir Tarihi :"
    int DepoID = 0;              // "Giriş Deposu :"
    QString DepoAdi;
};

struct [[nodiscard]] TStokExcelAktarimSonuc : TSonuc {
    int acilan = 0;
    int guncellenen = 0;
    int devir = 0;    // opening rows written
    int atlanan = 0;  // empty name, declined
    int hatali = 0;   // refused by the database
};

class TStokExcelAktarim {
public:
    explicit TStokExcelAktarim(const TBaglam& b);

    // The memo, and a call after each row (the window lets its events run).
    std::function<void(const QString&)> Bilgi;
    std::function<void()> OlayIsle;
    // "Her Aktarmada Onay İste" and "Üzerine Yazmadan Önce Sor", given the
    // row's name. No answer: yes. A no skips the row.
    std::function<bool(const QString& ad)> AktarmaOnayi;
    std::function<bool(const QString& ad)> GuncellemeOnayi;

    // What must hold before the transfer is offered: a sheet ("Excel
    // Tablosu Açılamadı.") and a mapped name column.
    static TSonuc AktarimKontrol(const vn::sys::Sheet* sayfa, const TStokExcelEslesme& eslesme);
    // The question that starts it, for the number of rows.
    static QString BaslatmaSorusu(int satirSayisi);
    // The match of a row: the terms of name, code and barcode (each only
    // when given), joined by AND ("VE") or OR ("VEYA"); positional values.
    static QString EslesmeSQL(const QString& onEk, bool ad, bool kod, bool barkod, bool ve);
    // The live cards that came from Excel, by name.
    static vn::db::Query ExceldenGelenlerSQL(const QString& onEk);

    // " Tüm Kayıtları Aktar " over the rows given, the start already agreed.
    // Refused for a read-only stock right.
    TStokExcelAktarimSonuc TumunuAktar(const vn::sys::Sheet* sayfa, const QList<int>& satirlar,
                                       const TStokExcelEslesme& eslesme, const TStokExcelSecenek& secenek);

private:
    void bilgi(const QString& s);

    TBaglam m_baglam;
};

// "  Tümünü Sil  ": every live card that came from Excel and has no live
// movement is flagged deleted, in one statement that tests the movements
// itself. The value is the cards flagged. Refused for a read-only stock right.
TDegerSonuc<int> ExceldenGelenleriSil(const TBaglam& b, const QDateTime& simdi);
