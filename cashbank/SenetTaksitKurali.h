#pragma once

// Instalment notes: one amount owed by or to an account spread over a
// series of promissory notes with successive due dates. Each note is an
// ordinary note row in portfolio (stored by EvrakKaydet); the series id
// TaksitTakipID ties them together.
//
//   TTaksitGirdisi g;  ...                                   // the window's fields, as typed
//   const TDegerSonuc<TTaksitPlani> p = TaksitPlaniHazirla(g);  // every field checked, nothing written
//   const TDegerSonuc<TTaksitKaydi> k = TaksitKaydet(baglam, g);  // the series, in one transaction
//
// Every field is read and checked before anything is written; the series,
// its numbers and its id go in one transaction, so a failure leaves no
// note and no number taken.

#include "cashbank/CekSenet.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

struct TBaglam;

// How the notes are numbered: the direction's series advances once per note,
// or the typed number plus 1, 2, ... zero-filled to six digits.
enum TTaksitNumaralama : int { TNSeri = 0, TNYazilan = 1 };

// What the instalment window holds, the typed texts as typed.
struct TTaksitGirdisi {
    bool cariAcik = true;       // the account query is open
    int CariID = 0;             // 0: no account row
    QDate Tarih;                // "Kayıt Tarihi :"
    QDate IlkVade;              // "İlk Vade Tarihi :"
    QString EvrakNo;            // "Evrak No :"
    QString SeriKodu;           // the direction series' next code, not stored (decides the numbering)
    QString Aciklama;           // "Açıklama :"
    QString KesideYeri, BankaBilgisi, KefilAdi, KefilAdresi;
    double Tutar = 0;           // "Taksitlendirilecek Tutar"
    int IslemKodu = EYVerilen;  // "İşlem Türü"
    QString TaksitSayisi = QStringLiteral("1");
    QString FaizOrani = QStringLiteral("1");  // "Faiz Oranı %", "," or "." as the decimal mark
    bool FaizEkle = false;      // "Taksitlere Faiz Oranını Ekle"
    bool GunOlarak = false;     // "Vadeyi Gün Olarak Ayarla"
    QString Gun = QStringLiteral("30");
    bool VadeUyariVer = false;  // "Vade tarihinde uyar"
    QString GunOnceUyar = QStringLiteral("1");
};

// One note of the plan.
struct TTaksitSenedi {
    QDate VadeTarihi;
    double Tutar = 0;
    QString EvrakNo;   // typed numbering; empty in series numbering (drawn when stored)
    QString Aciklama;
};

struct TTaksitPlani {
    TTaksitNumaralama numaralama = TNSeri;
    int GunOnceUyar = 1;
    QList<TTaksitSenedi> senetler;
};

// The most notes one series may hold.
inline constexpr int kEnFazlaTaksit = 360;

// The monthly amount the window shows: amount ÷ count, 0 while the count is
// not a whole number of at least 1 (no interest).
double TaksitAylikTutar(double tutar, const QString& TaksitSayisi);

// The plan, or the refusal with its message (the last failing check's):
// the account, the document number (present, digits only), the amount (not
// 0 at the cent, within the amount guard), the count (a whole number from 1
// to kEnFazlaTaksit), the days in day mode (a whole number from 1), "Gün
// önceden uyar" (a whole number from 0), the rate with interest (a number
// from 0). Each note is rounded to the cent and the last takes the
// remainder, so the notes add up to the amount (with its interest).
TDegerSonuc<TTaksitPlani> TaksitPlaniHazirla(const TTaksitGirdisi& g);

struct TTaksitKaydi {
    int TaksitTakipID = 0;
    QList<int> CariHareketIDler;
    QStringList EvrakNolar;
};

// A series id: above 1 and within the signed 32-bit column.
using TTaksitIDUretici = std::function<int()>;
int TaksitIDUret();  // from the system's random source

// Plans and stores the series in one transaction: the id drawn until one
// unused in CariHareket is found, each note's number (series numbering: the
// counter advanced once per note), the notes by EvrakKaydet and their id.
// Refused or failed: nothing written, the counter unchanged. Done with
// "Taksitli Senetler Başarıyla Eklendi." only after the commit.
TDegerSonuc<TTaksitKaydi> TaksitKaydet(const TBaglam& b, const TTaksitGirdisi& g,
                                       const TTaksitIDUretici& idUret = TaksitIDUret);

// The account query of the window: the card by its bound id.
vn::db::Query TaksitCariSQL(const QString& onEk, int CariID);
