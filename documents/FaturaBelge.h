#pragma once

// One trade invoice being worked on, without its window: the header, its
// lines and its sums as datasets, the entry modes and the rights check, the
// header written when the account is chosen, the line posts and the closing
// step with the write-back. It works on the context given to Ac and tells
// every outcome in its results; the invoice window drives it and shows them,
// tests drive it directly.

#include "common/Sonuc.h"
#include "core/Baglam.h"
#include "documents/FaturaKurali.h"
#include "platform/db/Dataset.h"

#include <QString>

#include <functional>

class TFaturaBelge {
public:
    enum class TAcilis { Acik, Reddedildi, Bulunamadi };

    TFaturaBelge();
    TFaturaBelge(const TFaturaBelge&) = delete;
    TFaturaBelge& operator=(const TFaturaBelge&) = delete;

    vn::db::Dataset AdoFatura;       // the header (one row)
    vn::db::Dataset ADOStokHareket;  // its lines
    vn::db::Dataset HSBFaturaTutar;  // its sums
    vn::db::Dataset AdoDepoList;     // live warehouses
    vn::db::Dataset AdoKDVListe, AdoIskontoListe;

    // Opens an invoice (or a new one of direction iIslemTuru, written at once
    // with iCariID when that account exists) on the context. A user whose
    // invoice right is "SALTOKUNUR" cannot start one (Reddedildi, with "Yeni
    // Fatura Ekleme yetkiniz yok!") and sees the others read only.
    TDegerSonuc<TAcilis> Ac(const TBaglam& b, int iFaturaID, int iCariID, int iIslemTuru, TFaturaIslemYap mod);
    const TBaglam& Baglam() const { return m_b; }
    TFaturaIslemYap Mod() const { return m_mod; }
    bool SaltOkunur() const { return m_mod == FIYSaltOkunur; }
    // The header has an id (it has been written).
    bool Yazildi() const;

    // Puts the account on the header and posts it (a new invoice is written
    // here); the lines open. Fails when the card is missing (with no message)
    // or the post failed.
    TSonuc CariAta(int cariID);
    // Posts a pending header edit. A sales number another invoice has is
    // cleared and told (" nolu Fatura Zaten Mevcut") as the header posts.
    TSonuc BaslikKaydet();
    // BTNAcFtHareket: the lines of the header, an empty line appended when
    // there is none, and the sums (not for a header written just now).
    TSonuc SatirlariAc(bool yeniBaslik = false);
    // Appends a line with the header's copies (fails without a message when
    // there is nothing to append to).
    TSonuc SatirEkle();
    // Posts the current line (posting rule, then the sums). A new line that
    // never got a stock is dropped, not written.
    TSonuc SatirKaydet();
    // The current line holds a change that closing would lose.
    bool SatirBekliyor();
    // BTNBakiyeHesapla: the sums, and the VAT and discount lists while they
    // are shown (ListelerGorunur).
    TSonuc BakiyeHesapla();
    // BTNAcKDV_IskListe: the VAT and discount lists.
    TSonuc KDV_IskListeAc();
    // BTNFaturaKalemGuncelle: the write-back in one transaction. Nothing read
    // only, nothing for an unwritten header.
    TSonuc KalemGuncelle();
    // The closing step: a new header without an account is dropped, pending
    // edits are posted (kaydet) or dropped, the sums and the write-back run
    // unless read only. The first failure is returned; the rest still runs.
    TSonuc Kapat(bool kaydet = true);

    // The id of another live sales invoice with the number, or 0 (and a
    // failure when the check could not run).
    static TDegerSonuc<int> fnkEvrakNoCTRL(const TBaglam& b, const QString& iFaturaNo, int iCariHareketID,
                                           int IslemKodu);

    // The VAT and discount lists are shown: each sums refresh reopens them
    // too. A window that hides them opens them with KDV_IskListeAc when they
    // come to view (and printing does).
    bool ListelerGorunur = true;
    // Run after a line is posted, before the sums (the stock-limit check).
    std::function<void(vn::db::Dataset&)> SatirKaydedildi;
    // Run after the sums are reopened.
    std::function<void()> ToplamlarYenilendi;
    // Told a failure of the sums that follow a line's post: a post the grid
    // made has no caller to return it to.
    std::function<void(const TSonuc&)> ToplamHatasi;

private:
    TSonuc baslikAc(int id);
    int baslikID() const;
    TBaglam m_b;
    TFaturaIslemYap m_mod = FIYYeniFatura;
    // Why the header's posting rule stopped its post (no number could be taken).
    TSonuc m_baslikHatasi;
    // The post being made changes an amount or a rate: the sums follow it.
    bool m_tutarDegisti = true;
};
