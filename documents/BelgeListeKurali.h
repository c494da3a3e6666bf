#pragma once

// The document lists' statements without a window: every list reads header
// rows of CariHareket with the same display columns (account name and retail
// flag, paid and remaining amount, warehouse, kind text) and the same filter
// bar (direction, returns, date range, number parts, chosen accounts, order).
// A list gives what sets its headers apart (TBelgeListeTanimi); the invoice
// list's is FaturaListeTanimi(). Values are bound parameters; only the ids of
// the rows a list has read (its print and its code refresh) go in as numbers.

#include "platform/db/Query.h"

#include <QDate>
#include <functional>
#include <QList>
#include <QString>

struct TBelgeListeFiltresi;

// What one kind of list reads.
struct TBelgeListeTanimi {
    // The headers, e.g. "HareketTurKodu=2 and FaturaTurID=0"; the ledger is
    // joined to the card, so a column both have (CariID, Silindi) needs its table.
    QString baslikKosulu;
    int perakende = 0;      // the account's PerakendeCari: 0 or 1 required, -1 either
    QString alanlar;        // the columns of CariHareket read besides the display ones
    bool islemTuruMetni = false;  // TTIslemTuruTXT too (three card lookups a row)
    // More display columns, each ending ", "; %1 stands for the prefixed CariHareket.
    QString ekSutunlar = {};
    // More joins after the card's, each starting with a space; %1 as above.
    // A joined table's columns need names of their own: the order and the
    // header condition name CariHareket's columns without their table.
    QString ekBirlesimler = {};
    // A list of another table's rows: its whole statement (the window reads
    // its own filters) and the rows' key. None: the ledger's statement.
    std::function<vn::db::Query(const TBelgeListeFiltresi& f, const QString& onEk, int tur)> sorgu = {};
    QString anahtar = QStringLiteral("CariHareketID");
    // The date range from the first of this month, its tick left as the
    // window set it; otherwise both from the settings.
    bool ayBasindan = false;
};

// The filter bar's values.
struct TBelgeListeFiltresi {
    int IslemKodu = 0;        // RDIslemTuru; -1: both directions
    int AramaTuru = 0;        // rdAramaTuru: 0 all, 1 returned ones, 2 returns
    bool TarihAralik = false; // CBFaturaTarihAralik
    QDate Basla, Bitis;       // both days included
    QString EvrakNo;          // a part of the number
    QString IrsaliyeNo;       // a part of the dispatch-note number
    QList<int> Cariler;       // EdtChKodu
    QString Siralama;         // SiralamaTXT; empty: no order
    QString BagliFaturaNo;    // a part of the linked invoice's number (BagliFaturaID)
    bool FaturalanmisGizle = false;  // only headers not invoiced
    int TeklifDurumu = -1;    // RDTeklifDurumu: -1 none, 0 every quote (>=1), 1 open (=1), 2 turned (=2)
};

TBelgeListeTanimi FaturaListeTanimi();

// The list statement in the program's dialect (FonkDB->fnkAdoAktif rewrites it).
vn::db::Query BelgeListeSorgusu(const TBelgeListeTanimi& t, const TBelgeListeFiltresi& f, const QString& onEk, int tur);

// The live lines of the headers, in their order (the detailed print and the
// current header's lines).
vn::db::Query BelgeSatirSorgusu(const QString& onEk, int tur, const QList<int>& faturaIDler);

// The first day of the month lying ayFarki months before bugun.
QDate ListeBaslangicTarihi(const QDate& bugun, int ayFarki);

// "SATIŞ FATURASI", "SATIŞ FATURASI (iade edildi)", "SATIŞ İADE FATURASI" and
// the purchase texts, by direction and return state.
QString FaturaIslemKoduTXT(int islemKodu, int iadeFaturaDurumKodu);

// "Kayıtları Güncelle": the listed headers take their account's current code
// (empty without a card), as one statement; only rows that differ change.
// Empty for no ids.
vn::db::Query CariKoduGuncelleSorgusu(const QString& onEk, const QList<int>& ids);
