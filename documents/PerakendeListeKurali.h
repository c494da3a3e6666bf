#pragma once

// The receipt list's rules without its window: which headers it reads (live
// receipts of cashier cards, no invoice kind condition), the logged-in
// cashier's edit and delete rights as two columns read with the rows, who
// may pay or delete a receipt, and the delete itself.
//
//   const vn::db::Query q = PerkSatisListeSorgusu(filtre, AktifBaglam(), Oturum().AktifKasiyerID);
//   const QString red = PerkListeIslemReddi(TPerkListeIslem::Sil, kasiyer, satirCariID, silmeYetkisi);

#include "common/Sonuc.h"
#include "documents/BelgeListeKurali.h"

#include <QDateTime>

struct TBaglam;

TBelgeListeTanimi PerkSatisListeTanimi();

// The list statement with TTKasiyerDuzeltYetkiID and TTKasiyerSilmeYetkiID:
// the PerkDuzeltYetkiID and PerkSilmeYetkiID of the cashier's card, 0 on
// every row when kasiyerID is 0 or has no card.
vn::db::Query PerkSatisListeSorgusu(const TBelgeListeFiltresi& f, const QString& onEk, int tur, int kasiyerID);

inline const QString kPerkListeBaskaKasiyer = QStringLiteral(
    "Üzgünüz!. Bu Satış başka bir Kasiyer tarafından yapılmış\rDevam edebilmeniz için o kasiyer hesabından giriş "
    "yapmanız gerekir.");
inline const QString kPerkListeSilmeYetkisiYok = QStringLiteral("Üzgünüz!. Bu kasiyer hesabının SİLME yetkisi yok!");
inline const QString kPerkListeSifirTutar =
    QStringLiteral("Ödeme yapılacak fatura bedeli 0 (Sıfır)dan fazla olmalı.");

enum class TPerkListeIslem { Odeme, Sil };
// Why the logged-in cashier may not pay or delete the receipt of the row
// (empty: he may). Another cashier's receipt is refused for both; a delete
// needs a delete right other than 0, a payment an amount above 0.
QString PerkListeIslemReddi(TPerkListeIslem islem, int kasiyerID, int satirCariID, int silmeYetkisi, double tutar);

// The receipt's live lines, then its header, flagged deleted with the day
// and the time. Payment rows stay: the cash really moved.
QList<vn::db::Query> PerkSatisSilSorgulari(const QString& onEk, int fisID, const QDateTime& simdi);
// Runs them in one transaction: a failure changes nothing and is returned.
TSonuc PerkSatisSil(const TBaglam& b, int fisID, const QDateTime& simdi);
