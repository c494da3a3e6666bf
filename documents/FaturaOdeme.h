#pragma once

// Paying a document (an invoice, or any document row of CariHareket) without
// its window: the document with its account's payment defaults, the cash
// boxes or banks of the chosen kind, the earlier cash payments, the cheques
// and notes linked to it, one payment entered at a time, and the unlinking
// of papers. The payment window TFrmFaturaOdeme drives it; tests drive it
// directly.
//
// A payment is a CariHareket row of kind 0 whose OdemeYapilanHareketID is
// the document; the paid sum is FnFaturaOdenenTutar (core/FaturaOdenen.h).
//
// It works on the context given to Ac and tells its failures in its results;
// the window shows them.
//
//   TFaturaOdeme o;
//   const auto a = o.Ac(AktifBaglam(), faturaID);
//   if (!a.deger) return;                    // missing or deleted
//   if (o.AcikTutarVar()) o.YeniOdeme(QDate::currentDate());
//   o.AdoKasaHarEKLE.field("Tutar").setValue(50.0);
//   const auto k = o.Kaydet();               // k.deger: stored

#include "common/Sonuc.h"
#include "core/Baglam.h"
#include "platform/db/Dataset.h"

#include <QDate>
#include <QString>

// OdemeKodu of a payment: the kind of place it goes into.
enum TFaturaOdemeKodu : int { FOKasa = 1, FOBanka = 2 };

class TFaturaOdeme {
public:
    TFaturaOdeme();
    TFaturaOdeme(const TFaturaOdeme&) = delete;
    TFaturaOdeme& operator=(const TFaturaOdeme&) = delete;

    vn::db::Dataset AdoFaturaBUL;     // the document (one row)
    vn::db::Dataset adoKasaList;      // live cash boxes or banks of one kind
    vn::db::Dataset AdoKasaHarEKLE;   // earlier cash payments and the one entered
    vn::db::Dataset adoCekSenetList;  // cheques and notes linked to the document
    // The earlier payments by bank too, not only cash (the till's receipts).
    bool BankaOdemeleriDahil = false;

    // Opens the document with its lists on the context. deger: the document
    // is open (false when it is missing or deleted); the result tells the
    // first failure, also of a list when the document opened.
    TDegerSonuc<bool> Ac(const TBaglam& b, int iFaturaID);
    const TBaglam& Baglam() const { return m_b; }
    int FaturaID() const { return m_faturaID; }
    int CariID() const;
    int IslemKodu() const;
    double Tutar() const;
    // The paid sum as last read (after opening, posting and deleting).
    double Odenen() const { return m_odenen; }
    TDegerSonuc<double> OdenenYenile();
    // The document's amount differs from the paid sum.
    bool AcikTutarVar() const;

    // The live places of the kind (1 cash, 2 bank), at the first row.
    TSonuc KasaListeAc(int KasaBankaTuru);
    // BTNOncekiOdemeListele: the cash payments and the papers again, the paid
    // sum read. Every list is read; the first failure is told.
    TSonuc OncekiOdemeListele();

    // " ÖDEME EKLE ": a new payment with the account's default place and the
    // open amount. A refusal without a message when no document is open.
    TSonuc YeniOdeme(const QDate& bugun);
    // "Ödeme Şekli": the places of the kind; the payment takes the first one.
    TSonuc OdemeSekliSec(int OdemeKodu);
    // "Kasa Seçin": the payment takes the place.
    void KasaSec(int KasaBankaID);
    // " DÜZELT ": the current payment for editing, the place list on its
    // place. deger false when the list is empty ("Boş kayıt düzeltilemez");
    // the result tells a place list that could not be read.
    TDegerSonuc<bool> OdemeDuzelt();
    // "Oto.Kod Ver": the next "CariHareketEvrakNo" (stored) unless a number is
    // there and only empty fields are numbered; a number that could not be
    // given is told and the field left as it is.
    TSonuc EvrakNoVer();
    // Posts the payment being entered and lists again. deger: stored; a
    // refusal is a warning titled "ÖDEME EKLE" (the payment stays in the
    // entry), a list that could not be read again is told after a post.
    TDegerSonuc<bool> Kaydet();
    // Drops the payment being entered and lists again.
    TSonuc Vazgec();
    // " SİL ": deletes the current payment row and lists again. deger: deleted.
    TDegerSonuc<bool> OdemeSil();

    // " KALDIR ": the current paper no longer pays the document (the paper
    // stays). deger: the link was cut.
    TDegerSonuc<bool> CekSenetKaldir();
    // After the paper's window ran in delete mode: the link is cut only when
    // the paper really was deleted. deger: it was cut.
    TDegerSonuc<bool> CekSenetSilindiyseKaldir(int CariHareketID);

    // The overpayment question on closing, empty when not overpaid.
    QString FazlaOdemeSorusu() const;

private:
    void kasaYaz();
    TDegerSonuc<bool> baglantiKes(int CariHareketID, bool sadeceSilinmis);
    QString tablo(const char* ad) const { return m_b.onEk + QLatin1String(ad); }

    TBaglam m_b;
    int m_faturaID = 0;
    double m_odenen = 0;
    // Why the payment's posting rule stopped its post (no number could be taken).
    TSonuc m_kayitHatasi;
};

// The new payment's description: "ÖDEME- " + number + " nolu " + movement text.
QString FaturaOdemeAciklama(const QString& EvrakNo, const QString& IslemTuru);
