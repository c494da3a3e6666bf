#pragma once

// The rules of the account movements window and its copies (the statement
// of one account, the staff movements): a typed row's defaults and posting
// rules, the movement list and statement totals as SQL per database kind,
// the derived totals, and the two running balances (the grid's, over the
// rows as shown; the written one, over the account's listed rows in ledger
// order, stored in one transaction).
//
//   ds.onNewRecord = [&](Dataset& d) { CariHareketYeniSatir(d, CariID, duzen); };
//   ds.beforePost  = [&](Dataset& d) { if (!SonucGoster(CariHareketKayitKurali(AktifBaglam(), d))) throw Abort(); };
//   AdoHareketCH->setQuery(CariHareketListeSQL(secenek, AdoAlanListesi(*AdoHareketCH), b.tur, b.onEk));
//   HSBCariBakiye->setQuery(CariBakiyeSQL(bakiyeSecenek, b.tur, b.onEk));
//
// Ids, kinds and dates are bound values; an end day counts to its last second.

#include "common/Sonuc.h"
#include "core/CariKartArama.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QString>

#include <vector>

namespace vn::db {
class Dataset;
}  // namespace vn::db
struct TBaglam;

// What differs between the movement windows that share these rules.
struct TCariHareketDuzen {
    int HareketTurKodu = 0;   // the kind of typed rows (staff: 50)
    bool Personel = false;    // totals over the staff kind, credit minus debit, no notes or cheques
    bool OdenenTutar = true;  // the list sums each row's payments (HSB_OdenenTutar); off: 0
    bool GridFiltresi = false;  // the grid's filter goes into the list's SQL
};

// The refusal of a row typed with both amounts.
QString CariHareketIkiTutarMesaji();

// Defaults of a row appended in the grid.
void CariHareketYeniSatir(vn::db::Dataset& ds, int CariID, const TCariHareketDuzen& duzen = {});
// The posting rules of a typed row, in the dataset's edit buffer. A refusal
// (both amounts typed, an amount the guard of core/TutarKurali.h refuses;
// negatives stay in their column) is a warning titled "DİKKAT" (the row is
// then left as typed). An empty
// EvrakNo takes the next "CariHareketEvrakNo" code of the context.
TSonuc CariHareketKayitKurali(const TBaglam& b, vn::db::Dataset& ds);
// OdemeSekli of a payment code; empty for a code it does not name.
QString CariOdemeSekli(int OdemeKodu);
// Marks one movement deleted (Silindi, SilmeTarih today, SilmeSaat now)
// through the dialect layer; a failed statement comes back.
TSonuc CariHareketSil(const TBaglam& b, int CariHareketID);

// The options of the movement list ("LİSTELE").
struct TCariHareketListeSecenekleri {
    int CariID = 0;
    QString AciklamaAra;            // bound LIKE value
    bool KayitTarihi = false;       // "Kayıt Tarih Aralığı"
    QDate KayitBasla, KayitBitis;
    bool VadeTarihi = false;        // "Vade Tarih Aralığı"
    QDate VadeBasla, VadeBitis;
    bool FaturaSatirlari = false;   // "Fatura Hareketlerini Göster": invoice lines instead of headers
    int OdemeKodu = -1;             // "ÖDEME ŞEKLİ": 0, 1, 2; -1 "HİÇBİRİ"
    QString Siralama = QStringLiteral("Tarih");  // empty after a sort click in the grid
    bool OdenenTutar = true;        // HSB_OdenenTutar summed, or 0
    vn::db::Query EkKosul;          // " AND (...)" with its bound values (the grid's filter)
    // Staff: the salary rows only (every kind of the card with TumHareketler),
    // ties newest first, balances credit minus debit.
    bool Personel = false;
    bool TumHareketler = false;     // "Tüm Hareketler"
};

// The list's conditions after WHERE (bound ":CariID", ":AciklamaAra",
// ":OdemeKodu" and the range ends), shared by the list and the written
// running balance.
vn::db::Query CariHareketKosulu(const TCariHareketListeSecenekleri& s);
// The movement list: the paid amount, cash/bank and stock names, the kind
// text and the given fields.
vn::db::Query CariHareketListeSQL(const TCariHareketListeSecenekleri& s, const QString& alanListesi, int tur,
                                  const QString& onEk);

// The statement totals of one account.
struct TCariBakiyeSecenekleri {
    int CariID = 0;
    bool TarihAraligi = false;  // the before, after and up-to-end balances follow the range
    QDate Basla, Bitis;
    bool Personel = false;
};
// Bound ":CariID" and, with the range, ":BakiyeBasla" and ":BakiyeBitis".
vn::db::Query CariBakiyeSQL(const TCariBakiyeSecenekleri& s, int tur, const QString& onEk);
// Declares the totals dataset's fields, calculated ones included, and its
// onCalcFields (the derived balances, the notes and cheques in portfolio).
void CariBakiyeAlanlari(vn::db::Dataset& ds, bool Personel = false);

// A running balance: each row's balance and its debit and credit parts.
struct TYuruyenBakiye {
    double Bakiye = 0;
    double Borc = 0;
    double Alacak = 0;
};
// S starts at baslangic; for each (debit, credit) S += debit - credit.
std::vector<TYuruyenBakiye> YuruyenBakiye(const std::vector<std::pair<double, double>>& tutarlar,
                                          double baslangic = 0);

// The written running balance: the rows the list's conditions give, in
// ledger order (Tarih, CariHareketID), from baslangic; only Bakiye,
// BakiyeBorc and BakiyeAlacak change, in one transaction; rows already
// holding their balance are left as they are. The number of rows the
// balance covers; on a failure nothing is written and the error (titled
// "HATA") says so.
// The statement that writes it (bound ":Baslangic" and the list's values).
QString CariBakiyeYazSQL(const TCariHareketListeSecenekleri& s, int tur, const QString& onEk);
TDegerSonuc<int> CariBakiyeYaz(const TBaglam& b, const TCariHareketListeSecenekleri& s, double baslangic);

// The first movement carrying the document number (the lowest id), 0 when
// none does or the number is empty; the number is bound.
TDegerSonuc<int> CariHareketEvrakNoBul(const TBaglam& b, const QString& EvrakNo);

// The table a movement dataset writes to.
QString CariHareketTablosu(const QString& onEk);
// The card of the movement window with its six balance columns, by
// ":CariID" (Personel: the staff balance).
vn::db::Query CariHareketKartSQL(int CariID, const QString& alanListesi, bool Personel, int tur, const QString& onEk);
// The cash boxes or banks of a payment way (":KasaBankaTuru") for the payment place list.
vn::db::Query CariKasaBankaListeSQL(int KasaBankaTuru, const QString& onEk);
// The invoice an invoice line belongs to (FaturaID), by ":CariHareketID".
vn::db::Query FaturaSatiriSQL(int CariHareketID, const QString& onEk);

// The account list of the movement window ("CARİ BUL"): at most EnFazla
// cards ("Listeleme Kayıt Sayısı"), the deleted ones only when asked, the
// search text bound; Siralama after "SikKullanilan DESC".
struct TCariListeSecenekleri {
    TCariAramaSecenekleri Arama;  // text, ticked columns, frequent, old, balance, grid filter, order
    int EnFazla = 50;
    bool SadeceSilinmis = false;  // "SADECE SİLİNMİŞ CARİLER"
};
vn::db::Query CariListeSQL(const TCariListeSecenekleri& s, const QString& alanListesi, int tur, const QString& onEk);
// The sub-accounts of every listed account, with their balances.
QString AltCariListeSQL(const QString& alanListesi, int tur, const QString& onEk);
