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
//   TFaturaOdeme o;
//   if (!o.Ac(faturaID)) return;            // missing or deleted
//   if (o.AcikTutarVar()) o.YeniOdeme(QDate::currentDate());
//   o.AdoKasaHarEKLE.field("Tutar").setValue(50.0);
//   const QString hata = o.Kaydet();         // "" when stored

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

    // Opens the document with its lists; false when it is missing or deleted.
    bool Ac(int iFaturaID);
    int FaturaID() const { return m_faturaID; }
    int CariID() const;
    int IslemKodu() const;
    double Tutar() const;
    // The paid sum as last read (after opening, posting and deleting).
    double Odenen() const { return m_odenen; }
    double OdenenYenile();
    // The document's amount differs from the paid sum.
    bool AcikTutarVar() const;

    // The live places of the kind (1 cash, 2 bank), at the first row.
    void KasaListeAc(int KasaBankaTuru);
    // BTNOncekiOdemeListele: the cash payments and the papers again, the paid sum read.
    void OncekiOdemeListele();

    // " ÖDEME EKLE ": a new payment with the account's default place and the open amount.
    bool YeniOdeme(const QDate& bugun);
    // "Ödeme Şekli": the places of the kind; the payment takes the first one.
    void OdemeSekliSec(int OdemeKodu);
    // "Kasa Seçin": the payment takes the place.
    void KasaSec(int KasaBankaID);
    // " DÜZELT ": the current payment for editing, the place list on its place.
    // False when the list is empty ("Boş kayıt düzeltilemez").
    bool OdemeDuzelt();
    // "Oto.Kod Ver": the next "CariHareketEvrakNo" (stored) unless a number is
    // there and only empty fields are numbered.
    void EvrakNoVer();
    // Posts the payment being entered; "" when stored, else the message to
    // show (the payment stays in the entry).
    QString Kaydet();
    // Drops the payment being entered and lists again.
    void Vazgec();
    // " SİL ": deletes the current payment row; false when there is none or it failed.
    bool OdemeSil();

    // " KALDIR ": the current paper no longer pays the document (the paper stays).
    bool CekSenetKaldir();
    // After the paper's window ran in delete mode: the link is cut only when
    // the paper really was deleted. True when it was cut.
    bool CekSenetSilindiyseKaldir(int CariHareketID);

    // The overpayment question on closing, empty when not overpaid.
    QString FazlaOdemeSorusu() const;

private:
    void kasaYaz();
    bool baglantiKes(int CariHareketID, bool sadeceSilinmis);

    int m_faturaID = 0;
    double m_odenen = 0;
};

// The new payment's description: "ÖDEME- " + number + " nolu " + movement text.
QString FaturaOdemeAciklama(const QString& EvrakNo, const QString& IslemTuru);
