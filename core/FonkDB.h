#pragma once

// The SQL dialect layer and the dataset helpers of the whole program.
//
// All SQL of the system is written once in the Access dialect (string
// literals between double quotes, True/False, DateAdd("d",...),
// DATEPART("m"|"yyyy",...), Top n, CASE WHEN ... ELSE 0 END, GETDATE(),
// dates from MsSQLTarih/MsSQLTarihSaat, numbers from SQLSayi). MSSQLSorgu
// rewrites it for the active kind (VeriTabaniTuru) by plain, case-sensitive
// text replacement; Connection::nativeSql then does the mechanical last step
// for the engine (Access -> SQLite; on MySQL: Top n -> LIMIT n, the bare "*"
// after sub-selects, #date# literals, and the DateAdd/DATEPART/GETDATE
// functions that the MySQL schema build creates).
//
// The rewrite also acts inside identifiers and literals (a literal holding
// "True" becomes "1" on SQL Server and MySQL), so it is only for the
// program's own SQL text. Values typed by users never go into SQL text: put
// ":Name" placeholders in the text and bind the values (Dataset::setParam,
// or the ExecSQLf overloads that take parameters).
//
// Failures come back as a result (common/Sonuc.h) with the engine's message
// and the statement; nothing here shows anything. A window shows a failure
// with SonucGoster (core/ui/SonucGoster.h):
//
//   if (!SonucGoster(FonkDB->fnkAdoAktif(*AdoListe)))
//       return;
//
// The members work on the running program's session (its main connection,
// kind and prefix); rules take their context and call the static forms
// (TFonkDB::Ac(baglam, ado), TFonkDB::Calistir(baglam, sql, params)).
//
// One instance, FonkDB, created by CoreServices::init (core/ui/CoreServices.h)
// for the main window and for tests.

#include "common/Sonuc.h"
#include "platform/db/Dataset.h"

struct TBaglam;

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

class TFonkDB {
public:
    TFonkDB() = default;
    TFonkDB(const TFonkDB&) = delete;
    TFonkDB& operator=(const TFonkDB&) = delete;

    // The dialect rewrite for the active kind, and for a given kind.
    QString MSSQLSorgu(const QString& Metin) const;
    static QString MSSQLSorgu(const QString& Metin, int tur);
    // The places where the kind's rewrite would change the text's meaning: a
    // rule firing inside an identifier or a number ("IsTrueX" -> "Is1X"),
    // inside a literal ("False Start"), or removing a literal ("'or'"). Empty
    // for a text the rewrite only translates.
    static QStringList KuralTehlikeleri(const QString& Metin, int tur);
    // Sees every text MSSQLSorgu is given (tests check them for every kind).
    static std::function<void(const QString&)> MetinDenetimi;

    // Replaces the dataset's SQL text by its rewrite without opening it.
    void SQLtoMsSQL(vn::db::Dataset& AdoAdi) const;
    // Rewrites the dataset's SQL text in place and opens it (on the main
    // connection when it has none). A failure leaves the dataset closed and
    // carries the engine's message, the rewritten SQL and the dataset's name.
    TSonuc fnkAdoAktif(vn::db::Dataset& AdoAdi);
    // A search list opened on q. On a failure (returned) the last query that
    // opened (SonSorgu, as the engine got it) comes back, on the row of
    // AnahtarAlan it stood on.
    TSonuc fnkListeAc(vn::db::Dataset& AdoAdi, const vn::db::Query& q, vn::db::Query& SonSorgu,
                      const QString& AnahtarAlan);
    // Rewrites and executes one statement on the main connection. Done when
    // it ran (also when no row matched). The overloads bind the given values
    // to the statement's "?" or ":Name" placeholders.
    TSonuc ExecSQLf(const QString& SQLSorgu);
    TSonuc ExecSQLf(const QString& SQLSorgu, const QVariantList& params);
    TSonuc ExecSQLf(const QString& SQLSorgu, const QVariantMap& params);

    // The same on a rule's context: the dataset opens on the context's
    // connection when it has none, the text is rewritten for its kind.
    static TSonuc Ac(const TBaglam& b, vn::db::Dataset& AdoAdi);
    static TSonuc Calistir(const TBaglam& b, const QString& SQLSorgu, const QVariantMap& params = {});
    static TSonuc Calistir(const TBaglam& b, const QString& SQLSorgu, const QVariantList& params);

    // Reopen an open dataset with the same (already rewritten) SQL; nothing
    // when it is closed. AdoReLoad returns to the same row; AdoReLoadID moves
    // to the row whose field equals IDNo (stays on the first row for 0 or
    // when the row is gone).
    void AdoReLoad(vn::db::Dataset& AdoAdi);
    void AdoReLoadID(vn::db::Dataset& AdoAdi, const QString& IDFieldAdi, int IDNo);
    // Moves to the first row whose field, read as an integer, equals
    // IdNumara. False when closed, the field name is empty or no row matches.
    bool AdoGoToIdNo(vn::db::Dataset& AdoAdi, const QString& IdAlanAdi, int IdNumara);
    // Copies, for each data, non-identity field of the list, the source's
    // value of the same name into the target's row being edited; a field
    // missing on either side or refused by the target is skipped.
    void fnkTabloAktar(vn::db::Dataset& adoKaynakTBL, vn::db::Dataset& adoHedefTBL,
                       const QList<vn::db::Field*>& iFieldList);
    // The same over all fields of a dataset (usually the target's).
    void fnkTabloAktar(vn::db::Dataset& adoKaynakTBL, vn::db::Dataset& adoHedefTBL, vn::db::Dataset& iFieldList);

    // Date literals of the active kind: #yyyy-mm-dd# on Access,
    // 'yyyy-mm-dd' on SQL Server and MySQL; with " hh:nn:ss" (24 h).
    QString MsSQLTarih(const QDate& tarih) const;
    QString MsSQLTarih(const QDateTime& tarih) const { return MsSQLTarih(tarih.date()); }
    QString MsSQLTarihSaat(const QDateTime& tarih) const;
    static QString MsSQLTarih(const QDate& tarih, int tur);
    static QString MsSQLTarihSaat(const QDateTime& tarih, int tur);

    // A parenthesised scalar sub-select: the balance (Borc - Alacak, 0 when
    // no movement) of the outer query's TabloOnEki+"ChKart" row over its
    // movements that are not deleted, of kinds below 100 except 3, to the
    // cent (ekSQLKurus): conditions such as " >=0.1 " or "=0 " then read a
    // settled account left with -1e-13 as zero.
    QString SQLBakiyeKalanSorgu() const;
    static QString SQLBakiyeKalanSorgu(const QString& onEk, int tur);

    // Overwrites the one row of kx_bildirim (inserted when the table is
    // empty) with the title and text. The kind is not stored.
    TSonuc fnkAndroid_BildirimEkle(const QString& Baslik, const QString& Icerik, int BildirimTurID = 0);

    // The text without double and single quotes (and without the characters
    // of EkIllegalKarakter). Not a way to put user text into SQL: bind it.
    static QString GuvenlikSuz(const QString& Metin, const QString& EkIllegalKarakter = QString());

    // Opens the stock categories below AnaKatID, read-only.
    TSonuc AcKategoriDB(vn::db::Dataset& AdoSource, int AnaKatID);

    // The card's unit price for a module word ("STOKHAREKET", "PSATIS"); 0
    // for StokID 0. CariID is not used. Defined with the stock lookups
    // (core/FonkStok.cpp).
    // A failed look-up gives the price of no card, with the failure.
    TDegerSonuc<double> BirimFiyatBul(int IslemKodu, int StokID, const QString& ModulID, int CariID);
};

extern TFonkDB* FonkDB;

// The SELECT column list of the dataset's data fields (calculated and lookup
// fields left out, and the computed list columns such as HSB_Unvan or
// TTBakiye that come from sub-selects), separated by ",", with a line break
// (character 13) after every seventh name.
QString AdoAlanListesi(const vn::db::Dataset& ado);
// The number as SQL literal text, "." as decimal separator whatever the
// locale, up to 15 significant digits, no thousands separator.
QString SQLSayi(double sayi);
