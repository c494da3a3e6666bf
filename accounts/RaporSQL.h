#pragma once

// The statements and figures of the "Raporlar" menu's reports: stock entries
// and exits, account debits and credits (one two-grid report, two kinds),
// the invoice list with paid and remaining amounts, the monthly VAT and the
// business status of a period. Each statement is one function per database
// kind (VT_ACCESS, VT_MSSQL, VT_MYSQL) and table prefix, in the program's
// dialect, values bound; the window opens it through FonkDB->fnkAdoAktif.
//
//   TAlisSatisSecenekleri s;  s.Tur = ASStok;  s.TarihAraligi = true; ...
//   ds->setQuery(TRaporSQL::AlisSatisSQL(s, 0, b.tur, b.onEk));
//
// Date ranges run from the start day's midnight to the end day's 23:59:59.

#include "core/DepoTransferTuru.h"

#include "platform/db/Query.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace vn::db {
class Dataset;
}

// The two kinds of the two-grid report.
enum TAlisSatisTuru { ASStok = 0, ASCari = 1 };

struct TAlisSatisSecenekleri {
    TAlisSatisTuru Tur = ASStok;
    bool FaturaHareketleri = false;  // "Fatura Hareketlerini Göster": lines instead of headers
    bool TarihAraligi = true;        // "Kayıt Tarih Aralığı"
    QDate TarihBasla, TarihBitis;
    int TransferTuru = DTTransferHaric;  // stock kind only
};

// "İŞLEM TÜRÜ" of the invoice list.
enum TFaturaListeTuru { FLSatis = 0, FLAlis = 1, FLTumu = 2 };

struct TFaturaListeSecenekleri {
    int Tur = FLSatis;
    bool TarihAraligi = true;  // "Fatura Tarih Aralığı"
    QDate TarihBasla, TarihBitis;
    QString FaturaNo;      // a part of the invoice number; empty: any
    QList<int> Cariler;    // "LİSTELENECEK CARİLER"; empty: every account
};

// "Raporlama Şekli" of the VAT report.
enum TKDVKapsami { KDVTumu = 0, KDVFatura = 1, KDVStok = 2 };

// The computed columns of one VAT month.
struct TKDVAyi {
    QString HSBKDVAyi;           // "MART"
    QString HSBAciklama;         // "MART AYI 2024 YILI KDV TUTARLARI"
    double HSBOdenecekKDV = 0;   // output above input: the difference
    double HSBMahsubEdilenKDV = 0;  // input above output: the difference
    double HSBTopDevredenKDV = 0;   // nothing fills it
    QString HSBDurum;            // "800 TL ÖDENECEK KDVniz Var (360)", "400 TL Devreden KDV (190)" or empty
};

class TRaporSQL {
public:
    // The outgoing (islemKodu 0, "SATIŞLAR") or incoming (1, "ALIŞLAR") rows
    // of the two-grid report, ordered by movement kind.
    static vn::db::Query AlisSatisSQL(const TAlisSatisSecenekleri& s, int islemKodu, int tur, const QString& onEk);
    // The first and last day the two-grid report opens on: from the first day
    // of the month holding today - 15 to the end of today's month.
    static QDate AlisSatisBaslangic(const QDate& bugun);
    static QDate AlisSatisBitis(const QDate& bugun);

    // The invoice headers of non-retail accounts with HSB_OdenenTutar (their
    // live payments, 0 without any) and HSB_KalanOdeme; no order.
    static vn::db::Query FaturaListeSQL(const TFaturaListeSecenekleri& s, int tur, const QString& onEk);

    // One row per year and month in scope, newest first: KDVAyi, KDVYili,
    // TopKDVTutar, HesaplananKDV (outgoing), IndirilecekKDV (incoming) and
    // OncekiAyKDVMahsub, the previous calendar month's input less its output
    // (December of the year before for January). One grouped pass.
    static vn::db::Query KDVSQL(int kapsam, int tur, const QString& onEk);
    // The computed columns of a month from its two sums; the difference is
    // taken to the cent.
    static TKDVAyi KDVAyiHesapla(int ay, int yil, double hesaplanan, double indirilecek);
    // An amount as the status texts show it: to the cent, the Turkish
    // decimal comma, no trailing zeros ("800", "800,5", "1234,56").
    static QString KDVTutarMetni(double tutar);
    // The fields of the VAT list: the statement's columns, then the computed
    // ones filled per row from KDVAyiHesapla.
    static void KDVAlanlariTanimla(vn::db::Dataset& ds);

    // The one summary row of a period (the figures' names as columns); a sum
    // over no rows is NULL.
    static vn::db::Query IsletmeDurumSQL(const QDate& basla, const QDate& bitis, int tur, const QString& onEk);
    // Every cash box (odemeKodu 1) or bank (2) with movements, all dates:
    // TTGiren, TTCikan, TTKalanTutar, TTKasaBankaAdi.
    static vn::db::Query KasaBankaBakiyeSQL(int odemeKodu, int tur, const QString& onEk);
    // The summary row's column names in their order.
    static QStringList IsletmeDurumAlanlari();
};
