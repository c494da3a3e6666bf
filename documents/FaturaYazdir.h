#pragma once

// Printing a trade invoice and the settings its window applies, without the
// window: the print menu as one table, the account balance the forms print,
// the dispatch-note numbers of the invoice's lines, the report datasets under
// the names the templates read, and the captions taken from the settings.
// The window binds the datasets to its report (FaturaRaporaBagla,
// documents/FrmFaturaGiris.h).
//
//   TFaturaYazdir y;
//   y.CariBakiyeAc(belge);                                     // Ftr_CariBakiye
//   const auto irs = y.IrsNoListTXT(belge.Baglam(), faturaID, ",");  // "A,B"

#include "common/Sonuc.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QString>

#include <array>

class TFaturaBelge;
struct TBaglam;
struct TProgramAyarlari;

// An item of the print menu PopYazdir, in menu order; a separator follows
// the fifth.
struct TFaturaYazdirKomutu {
    const char* ad;       // component name
    const char* baslik;   // caption
    const char* sablon;   // template in the print folder
    bool irsaliyeNoList;  // sets the variable irsaliyeNoList
};
const std::array<TFaturaYazdirKomutu, 8>& FaturaYazdirKomutlari();

// The dispatch notes of the invoice's lines (deleted lines too), grouped.
vn::db::Query IrsaliyeNoListeSorgusu(const QString& onEk, int faturaID);
// The account's balance over its live movements of kinds below 100 but the
// lines (3): all of it, before, after and at the end of the invoice's day.
vn::db::Query FaturaCariBakiyeSorgusu(const QString& onEk, int tur, int cariID, const QDate& tarih);

// The report datasets of an invoice print, by the templates' names.
struct TFaturaRaporVerisi {
    const char* ad;
    vn::db::Dataset* ds;
};

class TFaturaYazdir {
public:
    TFaturaYazdir();
    TFaturaYazdir(const TFaturaYazdir&) = delete;
    TFaturaYazdir& operator=(const TFaturaYazdir&) = delete;

    vn::db::Dataset HSBCariBakiye;      // Ftr_CariBakiye
    vn::db::Dataset AdoIrsliyeNoListe;  // Ftr_IrsaliyeNoList

    // BTNHsbCariBakiye: the balance of the header's account at its date, on
    // the invoice's context. Nothing for an invoice not open (a refusal
    // without a message).
    TSonuc CariBakiyeAc(TFaturaBelge& b);
    // fnkIrsNoListTXT: the dispatch-note numbers joined with Ayirac, "" when none.
    TDegerSonuc<QString> IrsNoListTXT(const TBaglam& b, int faturaID, const QString& Ayirac);
    // The seven datasets under their report names.
    std::array<TFaturaRaporVerisi, 7> RaporVerileri(TFaturaBelge& b);
};

// What BTNAyarlariUygula puts on the invoice window, from the settings.
struct TFaturaAyarGorunumu {
    QString miktarFormat;
    QString tutarFormat;
    struct Kesinti {
        QString toplamEtiket;  // the sums tab: name + " T.:"
        QString oranEtiket;    // the header tab and the rate column: name + "%:"
        QString tutarSutun;    // the amount columns: name + " Tutar"
    };
    std::array<Kesinti, 5> kesinti;
    std::array<QString, 5> stokEkAlan;  // captions of the stock extra-field columns
    struct EkBilgi {
        bool gorunur = false;
        QString baslik;  // caption from the settings
        QString ipucu;   // the design caption "Ek Bilgi N :"
    };
    std::array<EkBilgi, 10> ekBilgi;
};
TFaturaAyarGorunumu FaturaAyarGorunumu(const TProgramAyarlari& a);
