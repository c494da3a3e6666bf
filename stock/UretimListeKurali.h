#pragma once

// The production lists and the planning without their windows: the orders
// ("Üretim İşlemleri") with what each produced and consumed, an order's
// delete, the production rows across orders ("ÜRETİM GİRİŞ ÇIKIŞLARI
// LİSTESİ") with their totals, and the plan of a recipe against the stock on
// hand with its result word and sentence. Statements in the program's
// dialect, typed values bound.

#include "common/Sonuc.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

struct TBaglam;

// ---------------------------------------------------------------- orders

struct TUretimListeFiltresi {
    bool TarihAralik = true;  // "Üretim Tarih Aralığı"
    QDate Basla, Bitis;       // both days included
    QString UretimNo;         // "Üretim No :": a part of the number, matched literally
    QString Siralama;         // the grid's order; empty: by date
};

// The live order headers (kind 250, IslemKodu 0) with HSB_DepoAdi,
// TTUretimMaliyetGirenT / TTUretimMaliyetCikanT (net totals of the live
// produced and consumed rows), TTIslemTuruTXT, HSB_Unvan, HSB_OdenenTutar,
// HSB_KalanOdeme, RcCount and RcFaturalandi.
vn::db::Query UretimListeSQL(const TUretimListeFiltresi& f, const QString& onEk, int tur);

// " ÜRETİM SİL  ": refused for a read-only user ("Üretim işlemi silme
// yetkiniz bulunmuyor"); otherwise every row of the order flagged (those an
// earlier run flagged too) and then its header, with the day and time, in
// one transaction; "Kayıt başarıyla silindi" once committed.
TSonuc UretimSil(const TBaglam& b, int uretimID, const QDateTime& simdi);
// The right alone, asked before the question.
TSonuc UretimSilmeYetkisi(const TBaglam& b);

// ---------------------------------------------------------------- rows

// "İŞLEM TÜRÜ": every row, the consumed ones (IslemKodu 0), the produced ones (1).
enum TUretimHarTuru : int { UHTumu = 0, UHHarcanan = 1, UHUretilen = 2 };

struct TUretimHarFiltresi {
    TUretimHarTuru Tur = UHTumu;
    bool TarihAralik = true;  // "Kayıt Tarih Aralığı"
    QDate Basla, Bitis;
};

// The live production rows (kind 9) with HSB_ChUnvan, HSB_DepoAdi,
// HSB_StokAdi and TTIslemTuruTXT.
vn::db::Query UretimHarListeSQL(const TUretimHarFiltresi& f, const QString& onEk, int tur);
// Their totals: GirStokMik, CikStokMik, KalanStokMik, GirStokTutar,
// CikStokTutar, KalanStokTutar.
vn::db::Query UretimHarToplamSQL(const TUretimHarFiltresi& f, const QString& onEk, int tur);

// ---------------------------------------------------------------- planning

// The plan rows of a recipe (its header and its lines, consumed rows first):
// the recipe row's columns, the stock on hand over the stock's live rows of
// kinds 1, 3 and 9 of every warehouse and date (HSB_MikGirenStok,
// HSB_MikCikanStok, HSB_MikKalanStok, 0 without rows), and XMiktar, the
// quantity needed: planlanan ÷ receteMiktari × the row's quantity, on the
// header the planned quantity. receteMiktari must not be 0.
vn::db::Query UretimPlanSQL(int receteID, double planlanan, double receteMiktari, const QString& onEk, int tur);

// The planned quantity typed into "Planlanan Miktar :", by the amount
// guard; a recipe of quantity 0 refused ("Reçete miktarı sıfır olamaz.").
TDegerSonuc<double> PlanMiktari(const QString& yazilan, double receteMiktari);

// A plan row's result: a produced row "--", "Ürün harcanmıyor."; a consumed
// row needing more than is on hand "EKSİK STOK" with the missing quantity
// and the sentence naming it (in the workstation's number format); enough
// "Yeteri Stok".
struct TPlanSonucu {
    double HSBEksikStokMiktar = 0;
    QString HSBMiktarSonucu;
    QString HSBUzunAciklama;
};
TPlanSonucu UretimPlanSonucu(int IslemKodu, double XMiktar, double HSB_MikKalanStok, const QString& StokAdi,
                             const QString& StokBirim, const QString& planlananMetni,
                             const QLocale& yerel = QLocale());
// "Harcanan Stok" for 0, "Üretilen Stok" otherwise; and the row's kind text
// "Üretim Çıkışı" / "Üretim Girişi".
QString PlanIslemKoduTXT(int IslemKodu);
QString PlanIslemTuru(int IslemKodu);
