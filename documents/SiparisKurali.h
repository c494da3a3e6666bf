#pragma once

// The rules of an order (received or given) that do not need its window:
// the invoicing state of its lines and the write-back of the header into its
// lines and of the sums and the state into the header. An order is a
// CariHareket row with HareketTurKodu 200; its lines have 201 and FaturaID =
// the header's CariHareketID. Its posting rows are those of TBelgeTuru::Siparis
// (documents/BelgeKurali.h).

#include "common/Sonuc.h"
#include "documents/FaturaKurali.h"
#include "platform/db/Query.h"

#include <QList>
#include <QString>

struct TBaglam;

// "VERİLEN SİPARİŞ" for IslemKodu other than 0, else "ALINAN SİPARİŞ".
QString SiparisIslemTuru(int islemKodu);

// The invoicing state from the line counts (AcCtrlTablo): 1 when every line
// is invoiced (an order without lines too), 2 when some are, 0 when none.
int SiparisFaturaDurumu(int rcCount, int rcFaturalandi);
// RcCount and RcFaturalandi of the order's live lines; Faturalandi is
// compared as a truth value, so that every kind finds the invoiced lines.
vn::db::Query SiparisSatirSayimSorgusu(const QString& onEk, int siparisID);
struct TSiparisSayim {
    int RcCount = 0;
    int RcFaturalandi = 0;
};
TDegerSonuc<TSiparisSayim> SiparisSatirSay(const TBaglam& b, int siparisID);

// The write-back's two statements in order: the header's fields into the
// live lines, then the warehouse, the invoicing state and the sums into the
// header. Empty when the header has no id.
QList<vn::db::Query> SiparisGeriYazimSorgulari(const QString& onEk, const TFaturaGeriYazim& v, int durum);
// The count and both statements in one transaction; on a failure nothing is
// changed and the result carries the engine's message and the statement.
TSonuc SiparisGeriYaz(const TBaglam& b, const TFaturaGeriYazim& v);

// The order's account card for its prints (Spr_CariBilgi): every column of
// the card but the password hash, which stays in the table.
vn::db::Query SiparisCariBilgiSorgusu(const TBaglam& b, int cariID);
