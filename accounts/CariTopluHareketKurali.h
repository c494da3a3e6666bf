#pragma once

// The movements of many accounts in one list ("TOPLU CARİ HAREKET
// LİSTESİ") and the lists built like it (the staff salary movements): the
// list's statement per database kind with its options. The account set the
// window keeps (names shown, ids hidden) is its own (FrmCariTopluHareket.h).
//
//   TCariTopluHareketSecenekleri s;           // every account, the invoice headers
//   s.Cariler = {12, 15};                      // or only these
//   AdoHareketCH->setQuery(CariTopluHareketSQL(s, AdoAlanListesi(*AdoHareketCH), b.tur, b.onEk));
//
// Typed texts, codes, ids and dates are bound; an end day counts to its
// last second.

#include "platform/db/Query.h"

#include <QDate>
#include <QList>
#include <QString>

namespace vn::db {
class Dataset;
}

struct TCariTopluHareketSecenekleri {
    int IslemKodu = -1;             // "İŞLEM TÜRÜ": -1 all, 0 debit rows, 1 credit rows
    int OdemeKodu = -1;             // "ÖDEME ŞEKLİ": -1 "TÜMÜ", 0 open account, 1 cash, 2 bank
    bool KayitTarihi = false;       // "Kayıt Tarih Aralığı"
    QDate KayitBasla, KayitBitis;
    bool VadeTarihi = false;        // "Vade Tarih Aralığı"
    QDate VadeBasla, VadeBitis;
    QString Aciklama;               // a part of Aciklama, bound
    QList<int> Cariler;             // empty: every account
    bool FaturaSatirlari = false;   // "Fatura Hareketlerini Göster": invoice lines instead of headers
    int HareketTurKodu = -1;        // one kind only (staff: 50) instead of the account kinds
    QString Siralama = QStringLiteral("Tarih");  // empty after a sort click: the grid orders
};

// The list: the account name (HSB_Unvan), the cash/bank name, the kind text
// and the given fields of the live rows of accounts (CariID > 0).
vn::db::Query CariTopluHareketSQL(const TCariTopluHareketSecenekleri& s, const QString& alanListesi, int tur,
                                  const QString& onEk);

// Declares the list's fields (the sub-selects read only).
void CariTopluHareketAlanlari(vn::db::Dataset& ds);
