#pragma once

// The import of the older product's accounts and their movements into the
// active company and period, without a window. The source is read whole
// first (TPelmiraKaynak: its tables ChKart and Hareket), the window asks
// when accounts of the source are already present, and then everything is
// written in one transaction: a failure half way writes nothing.
//
//   TKavrunAktarim a(AktifBaglam(), kaynak);
//   const TDegerSonuc<TKavrunVeri> v = a.Oku(yol, KurulumAyar::ortak().eskiUrunDosyaSifresi());
//   if (!SonucGoster(v)) return;
//   if (v.deger.mevcut > 0 && !Dialogs::yesNo({}, TKavrunAktarim::TekrarSorusu(v.deger.mevcut))) return;
//   const TKavrunSonuc r = a.Aktar(v.deger);
//
// The source password is handed to the source and never written anywhere.

#include "common/Sonuc.h"
#include "core/Baglam.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>

class TPelmiraKaynak;

// One column of the account mapping: the ChKart column and the source's.
struct TKavrunAlani {
    const char* hedef;
    const char* kaynak;
};

struct TKavrunHesap {
    int Sn = 0;
    QStringList degerler;  // one per KavrunCariAlanlari() entry
};

struct TKavrunHareket {
    int Sn = 0;
    QDateTime TARIH;
    QString ACIKLAMA;
    double BORC = 0;
    double ALACAK = 0;
};

// The source as read: its accounts in the file's order, the movements of
// each (by the account's Sn, in Sn order), and how many of the accounts
// the company already holds (same code, or same title).
struct TKavrunVeri {
    QList<TKavrunHesap> hesaplar;
    QHash<int, QList<TKavrunHareket>> hareketler;
    int hareketSayisi = 0;
    int mevcut = 0;
};

// A ledger row as the import posts it.
struct TKavrunSatir {
    double Borc = 0;
    double Alacak = 0;
    double Tutar = 0;
    int IslemKodu = 0;
    QString IslemTuru;
};

struct [[nodiscard]] TKavrunSonuc : TSonuc {
    int hesap = 0;
    int hareket = 0;  // source movements
    int satir = 0;    // ledger rows written
    QStringList bilgi;  // the log lines, in order
};

class TKavrunAktarim {
public:
    static const QString kKaynakYok;  // "Kaynak DB yok veya Seçilmemiş."

    // The account mapping, in the order of the insert.
    static std::span<const TKavrunAlani> KavrunCariAlanlari();
    // One source movement's rows: two when both sides are non-zero (the
    // debit first), else one; the side above 0 gives the direction and the
    // amount, a movement of 0 and 0 is a debit row of 0.
    static QList<TKavrunSatir> Satirlar(double borc, double alacak);
    // The question before a second import of the same source.
    static QString TekrarSorusu(int mevcut);

    TKavrunAktarim(const TBaglam& b, TPelmiraKaynak& kaynak);

    // Reads the source file. A missing or unnamed file is kKaynakYok; a file
    // the source cannot read (not Jet, damaged, protected) its message.
    TDegerSonuc<TKavrunVeri> Oku(const QString& yol, const QString& sifre);
    // Writes every account and movement in one transaction.
    TKavrunSonuc Aktar(const TKavrunVeri& veri);

    // Called after each account written (the window lets its events run).
    std::function<void(int yazilan, int toplam)> Ilerleme;

private:
    TDegerSonuc<int> mevcutSay(const TKavrunVeri& veri);

    TBaglam m_baglam;
    TPelmiraKaynak& m_kaynak;
};
