#pragma once

// The order and quote lists and the invoice report list without their
// windows: what each reads (TBelgeListeTanimi for the document list
// statement), the invoicing state text of an order row and the delete of an
// order or a quote.

#include "common/Sonuc.h"
#include "documents/BelgeListeKurali.h"

#include <QDateTime>
#include <QString>

struct TBaglam;

// The order list (teklif false: orders and quotes turned into orders) or the
// quote list (every quote; the state filter is TBelgeListeFiltresi's
// TeklifDurumu), with RcFaturalandi and RcCount.
TBelgeListeTanimi SiparisListeTanimi(bool teklif);
// The invoice report list: every invoice header of a non-retail account,
// income and expense invoices included.
TBelgeListeTanimi FaturaRaporListeTanimi();

// HSBFtrldirmaDurumTXT: "FATURALANDI" when every live line is invoiced (a
// header without lines too), "BİR KISMI FATURALANDI" when some are,
// "BEKLİYOR" when none.
QString SiparisFtrldirmaDurumTXT(int rcCount, int rcFaturalandi);
// HSBIslemTuru of the order list ("ALINAN SİPARİŞLER", "VERİLEN SİPARİŞLER")
// and of the quote list ("VERİLEN TEKLİFLER", "ALINAN TEKLİFLER").
QString SiparisListeIslemTuru(bool teklif, int islemKodu);
// TTIslemTuruTXT of an order header: the movement kind text by direction
// and quote state, as the account windows name it.
QString SiparisTTIslemTuruTXT(int islemKodu, int teklifDurumu);

// Deletes an order or a quote: its lines, then its header, flagged deleted
// with the day and time, in one transaction. Nothing for an id of 0.
TSonuc SiparisSil(const TBaglam& b, int siparisID, const QDateTime& simdi);
