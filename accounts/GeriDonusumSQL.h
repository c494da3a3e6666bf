#pragma once

// The statements of the window "SİLİNEN KAYITLAR" (accounts/FrmGeriDonusumKutusu.h):
// the deleted movements with the window's criteria, and the deleted cards.
// Typed texts, codes, the chosen accounts and the dates are bound; an end
// date includes its whole day.
//
//   const vn::db::Query q = GeriDonusumSQL::Hareketler(Kriterler(), b.onEk, b.tur);
//   AdoHareketCH->setQuery(q);

#include "platform/db/Query.h"

#include <QDate>
#include <QList>
#include <QString>

// The criteria of the movement list ("Listeleme Kriterleri").
struct TGeriDonusumKriteri {
    int OdemeSekli = 0;  // "ÖDEME ŞEKLİ" item: 0 all, i > 0 OdemeKodu i - 1
    int IslemTuru = 0;   // "İŞLEM TÜRÜ": 0 all, 1 debit (IslemKodu 0), 2 credit (IslemKodu 1)
    bool FaturaGoster = true;  // "Fatura Hareketlerini Göster": off leaves kinds 2 and 3 out
    bool KayitTarihAktif = false;
    QDate KayitBasla, KayitBitis;  // Tarih
    bool SilmeTarihAktif = false;
    QDate SilmeBasla, SilmeBitis;  // SilmeTarih
    QString Aciklama;              // a part of Aciklama
    QList<int> Cariler;            // "LİSTELENECEK CARİLER"
    QString Siralama;              // " Order By " + this when not empty
};

namespace GeriDonusumSQL {
vn::db::Query Hareketler(const TGeriDonusumKriteri& k, const QString& onEk, int tur);
// The deleted cards with their category and balance columns; with the flag,
// those deleted between the two days.
vn::db::Query Cariler(bool tarihAktif, const QDate& basla, const QDate& bitis, const QString& onEk, int tur);
}  // namespace GeriDonusumSQL
