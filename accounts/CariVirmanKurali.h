#pragma once

// Moving part of one account's balance to another: the kind follows the
// source's balance, the checks come in a fixed order, and the two plain
// movements (each with its own "CariVirmanEvrakNo" number) are stored in
// one transaction, so both are stored or neither and no number is used up
// by a transfer that failed.
//
//   const TVirmanTuru vt = VirmanTuruBul(kaynak.TBorcBakiyesi);
//   if (QString m = CariVirmanKontrol(kaynak, hedef, tutar, vt); !m.isEmpty()) { message(m); return; }
//   const TCariVirmanSonucu s = CariVirmanKaydet(AktifBaglam(), virman, vt);

#include "accounts/CariLimitKurali.h"
#include "common/Sonuc.h"

#include <QDate>
#include <QString>

struct TBaglam;

enum class TVirmanTuru { BorcAktarimi = 0, AlacakAktarimi = 1 };
QString VirmanTuruTXT(TVirmanTuru t);
// "ALACAK AKTARIMI" unless the source owes something.
TVirmanTuru VirmanTuruBul(double TBorcBakiyesi);

// The default descriptions: Hedefe true for the source's row (it names the
// target), false for the target's row (it names the source).
QString CariVirmanAciklamasi(const QString& karsiUnvan, bool Hedefe, TVirmanTuru t);

QString CariVirmanAyniCariMesaji();
// The refusal of a transfer, in the order the user meets them, or an empty
// text. hedef null or not found: no target chosen.
QString CariVirmanKontrol(const TCariBakiyeKarti& kaynak, const TCariBakiyeKarti* hedef, double Tutar,
                          TVirmanTuru t);
// The "TRANSFER" question.
QString CariVirmanSorusu(const QString& kaynakUnvan, const QString& hedefUnvan, const QString& tutarMetni,
                         TVirmanTuru t);

struct TCariVirman {
    int KaynakID = 0;
    int HedefID = 0;
    double Tutar = 0;
    QDate Tarih;
    QString KaynakAciklama;
    QString HedefAciklama;
};
// The two rows stored and their numbers.
struct TCariVirmanKaydi {
    int KaynakHareketID = 0;
    int HedefHareketID = 0;
    QString KaynakEvrakNo;
    QString HedefEvrakNo;
};
// A failure carries the database's message and statement, and no rows.
using TCariVirmanSonucu = TDegerSonuc<TCariVirmanKaydi>;
// Stores the two rows and their numbers (the context's zero fill) in one
// transaction. The checks are the caller's (CariVirmanKontrol).
TCariVirmanSonucu CariVirmanKaydet(const TBaglam& b, const TCariVirman& v, TVirmanTuru t);
