#pragma once

// The movements of many accounts in one list ("TOPLU CARİ HAREKET
// LİSTESİ") and the lists built like it (the staff salary movements): the
// list's statement per database kind with its options, and the account set
// kept as two parallel lists (names shown, ids hidden).
//
//   TCariTopluHareketSecenekleri s;           // every account, the invoice headers
//   s.Cariler = {12, 15};                      // or only these
//   AdoHareketCH->setQuery(CariTopluHareketSQL(s, AdoAlanListesi(*AdoHareketCH)));
//
// Typed texts are bound (":Aciklama"); dates are literals of the kind, an
// end day counts to its last second; ids come from the account picker.

#include "platform/db/Query.h"

#include <QDate>
#include <QList>
#include <QString>

class QListWidget;
struct TCariKartSecimi;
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
vn::db::Query CariTopluHareketSQL(const TCariTopluHareketSecenekleri& s, const QString& alanListesi);

// Declares the list's fields (the sub-selects read only).
void CariTopluHareketAlanlari(vn::db::Dataset& ds);

// The account set: appends the picker's choice (every checked card, or the
// chosen one when none is checked) to the id and name lists and selects the
// last one added. The number of cards added.
int CariSecimiEkle(QListWidget& idler, QListWidget& adlar, const TCariKartSecimi& secim);
// The ids of the set, in its order.
QList<int> CariSecimiIdleri(const QListWidget& idler);
// Keeps the two lists on the same line.
void CariSecimiBagla(QListWidget& idler, QListWidget& adlar);
