#pragma once

// The lists of cheques and notes by payment state: the cheques and the
// notes awaiting collection or payment, and the cheque and note reports.
// One list, four configurations (TEvrakListeTanimi): the filters each one
// offers with their items and defaults, which conditions apply, whether the
// endorser's name is listed, what a change of the payment way or of the
// grid's order does, the rights, the layout file and the prints.
//
//   const TEvrakListeTanimi& t = EvrakListeTanimi(ELCekTahsilOdeme);
//   TEvrakListeSecenekleri s = EvrakListeVarsayilan(t, bugun);
//   EvrakListeAlanlari(ds, t);
//   ds.setQuery(EvrakListeSQL(t, s, baglam.onEk, baglam.tur));
//
// Ids and dates are bound values; the end day counts to 23:59:59.

#include "cashbank/CekSenet.h"

#include <QDate>
#include <QList>
#include <QString>

namespace vn::db {
class Dataset;
}

enum TEvrakListeTuru : int { ELCekTahsilOdeme = 0, ELSenetTahsilOdeme = 1, ELCekRapor = 2, ELSenetRapor = 3 };

struct TEvrakListeTanimi {
    TEvrakListeTuru liste;
    TEvrakTuru tur;
    const char* baslik;
    const char* odemeSecenekleri[5];  // "ÖDEME ŞEKLİ"; index i > 0 lists OdemeKodu i-1 (null: no more items)
    int odemeVarsayilan;
    const char* yonSecenekleri[3];    // "İŞLEM TÜRÜ"; 1 given (IslemKodu 0), 2 received (1)
    bool ciroSecenegi;                // "Ciro Edilmiş Çekleri Göster"; off hides both rows of an endorsement
    bool taksitSecenegi;              // "Sadece Taksitli Senetler"
    bool ciroUnvani;                  // TTCiroCariUnvan and the endorsement columns
    bool odemeDegisinceListele;       // a new payment way lists at once
    bool siralamaBosalir;             // a header click drops the statement's order (until the next opening)
    bool cokluCariSecimi;             // the picker's multi-selection is taken whole
    const char* yetki;                // the right that guards collecting and editing (null: none, no such buttons)
    const char* duzeltDugmesi;
    const char* ini;                  // grid layout
    const char* veri;                 // the report dataset
    const char* baskiMenusu[4];       // the print drop-down (null: one print button)
    const char* sablonlar[4];
};
const TEvrakListeTanimi& EvrakListeTanimi(TEvrakListeTuru liste);
int EvrakListeOdemeSayisi(const TEvrakListeTanimi& t);
int EvrakListeBaskiSayisi(const TEvrakListeTanimi& t);

// What the filters hold.
struct TEvrakListeSecenekleri {
    int OdemeSekli = 1;        // index in odemeSecenekleri
    int IslemTuru = 0;         // index in yonSecenekleri
    bool CiroGoster = false;
    bool SadeceTaksitli = false;
    bool KayitTarihOK = true;
    QDate KayitBasla, KayitBitis;
    bool VadeTarihOK = false;
    QDate VadeBasla, VadeBitis;
    QList<int> Cariler;        // the accounts to list (none: every account)
    QString Siralama = QStringLiteral("Tarih");  // empty: no order clause
};
// The defaults of an opening: the list's payment way, the record range on
// and the due range off, both over bugun's month.
TEvrakListeSecenekleri EvrakListeVarsayilan(const TEvrakListeTanimi& t, const QDate& bugun);

// The statement, in the program's dialect (through the dialect layer):
// every ledger column, the account's and the place's names, the kind and
// payment texts, and for cheques the endorser's name where the list shows it.
vn::db::Query EvrakListeSQL(const TEvrakListeTanimi& t, const TEvrakListeSecenekleri& s, const QString& onEk, int tur);

// The dataset's fields: the statement's columns and the two computed ones,
// HSBTaksitDurum and HSBTaksitAyTXT (the due month's name).
void EvrakListeAlanlari(vn::db::Dataset& ds, const TEvrakListeTanimi& t);
