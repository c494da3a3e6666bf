#pragma once

// The rules of the debit/credit entry dialog ("Borç Alacak Girişi"): the
// amount is typed once in Tutar and the direction chosen (IslemKodu), the
// payment way (OdemeKodu 0 none, 1 cash, 2 bank) names the direction, and
// the checks made when the row is saved.
//
//   ds.onNewRecord = [&](Dataset& d) { CariGirisYeniSatir(d, CariID, Unvan); };
//   if (const TCariGirisRed r = CariGirisKontrol(...); r.tur != TCariGirisRed::Yok) { ...; return; }
//   CariGirisKayitKurali(AktifBaglam(), ds, KasaBankaID, KasaBankaAdi);
//   ds.setQuery(CariGirisHareketSQL(CariHareketID, AdoAlanListesi(ds), b.onEk));

#include "common/Sonuc.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QString>

namespace vn::db {
class Dataset;
}
struct TBaglam;

// The label of "İşlem Türü" item IslemKodu (0 or 1) for a payment way;
// OdemeKodu -1 gives the labels before any payment way was chosen.
QString CariGirisIslemEtiketi(int OdemeKodu, int IslemKodu);
// "ÖDEME YOK", "KASA İŞLEMİ", "BANKA İŞLEMİ".
QString CariGirisOdemeEtiketi(int OdemeKodu);

// Defaults of a new row; CariID 0 and an empty name when none is known.
void CariGirisYeniSatir(vn::db::Dataset& ds, int CariID, const QString& Unvan);

// Why saving is refused, in the order checked.
struct TCariGirisRed {
    enum Tur { Yok, OdemeTarihi, CariYok, CariSilinmis, EskiCari, Tutar } tur = Yok;
    QString baslik;  // the balloon's title (CariYok)
    QString mesaj;
};
// Last the amount: the guard of core/TutarKurali.h, no negative (the
// direction is chosen apart).
TCariGirisRed CariGirisKontrol(int OdemeKodu, const QDate& OdemeTarihi, int CariID, bool CariSilindi, bool EskiCari,
                               double Tutar);
// The first page's "İleri": no account, deleted, old (an empty text: on).
QString CariGirisHesapKontrol(int CariID, bool CariSilindi, bool EskiCari);

// The posting rules, in the dataset's edit buffer: IslemTuru and OdemeSekli
// from the labels, Borc or Alacak from Tutar, the cash/bank row, the payment
// date, an empty EvrakNo numbered ("CariHareketEvrakNo" of the context; a
// failed numbering leaves it empty), a due date's warning three days before.
void CariGirisKayitKurali(const TBaglam& b, vn::db::Dataset& ds, int KasaBankaID, const QString& KasaBankaAdi);

// What the dialog opens: the movement row with the dialog's fields
// (alanListesi) and the account's name (HSB_Unvan), the account card, and
// the live places of a payment way.
vn::db::Query CariGirisHareketSQL(int CariHareketID, const QString& alanListesi, const QString& onEk);
vn::db::Query CariGirisKartSQL(int CariID, const QString& onEk);
// The account typed by name in the first page that the live look-up
// (TfonkCari::fnkCariBulHrk) does not find: a deleted account card of
// exactly that name, so that the page can tell it is deleted; 0 when there
// is none.
TDegerSonuc<int> CariGirisSilinmisKart(const TBaglam& b, const QString& Unvan);
vn::db::Query CariGirisKasaBankaSQL(int OdemeKodu, const QString& onEk);
