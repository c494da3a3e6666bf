#pragma once

// One trade invoice being worked on, without its window: the header, its
// lines and its sums as datasets, the entry modes and the rights check, the
// header written when the account is chosen, the line posts and the closing
// step with the write-back. The invoice window drives it; tests drive it
// directly.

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
    // with iCariID when that account exists). A user whose invoice right is
    // "SALTOKUNUR" cannot start one (Reddedildi, after "Yeni Fatura Ekleme
    // yetkiniz yok!") and sees the others read only.
    TAcilis Ac(int iFaturaID, int iCariID, int iIslemTuru, TFaturaIslemYap mod);
    TFaturaIslemYap Mod() const { return m_mod; }
    bool SaltOkunur() const { return m_mod == FIYSaltOkunur; }
    // The header has an id (it has been written).
    bool Yazildi() const;

    // Puts the account on the header and posts it (a new invoice is written
    // here); the lines open. False when the card is missing or the post failed.
    bool CariAta(int cariID);
    // Posts a pending header edit.
    bool BaslikKaydet();
    // BTNAcFtHareket: the lines of the header, an empty line appended when
    // there is none, and the sums (not for a header written just now).
    void SatirlariAc(bool yeniBaslik = false);
    // Appends a line with the header's copies.
    bool SatirEkle();
    // Posts the current line (posting rule, then the sums). A new line that
    // never got a stock is dropped, not written.
    bool SatirKaydet();
    // The current line holds a change that closing would lose.
    bool SatirBekliyor();
    // BTNBakiyeHesapla: the sums, and the VAT and discount lists while they
    // are shown (ListelerGorunur).
    void BakiyeHesapla();
    // BTNAcKDV_IskListe: the VAT and discount lists.
    void KDV_IskListeAc();
    // BTNFaturaKalemGuncelle: the write-back in one transaction; a failure is
    // shown. Nothing read only, nothing for an unwritten header.
    bool KalemGuncelle();
    // The closing step: a new header without an account is dropped, pending
    // edits are posted (kaydet) or dropped, the sums and the write-back run
    // unless read only.
    void Kapat(bool kaydet = true);

    // The id of another live sales invoice with the number, or 0.
    static int fnkEvrakNoCTRL(const QString& iFaturaNo, int iCariHareketID, int IslemKodu);

    // The VAT and discount lists are shown: each sums refresh reopens them
    // too. A window that hides them opens them with KDV_IskListeAc when they
    // come to view (and printing does).
    bool ListelerGorunur = true;
    // Run after a line is posted, before the sums (the stock-limit check).
    std::function<void(vn::db::Dataset&)> SatirKaydedildi;
    // Run after the sums are reopened.
    std::function<void()> ToplamlarYenilendi;

private:
    void baslikAc(int id);
    int baslikID() const;
    TFaturaIslemYap m_mod = FIYYeniFatura;
    // The post being made changes an amount or a rate: the sums follow it.
    bool m_tutarDegisti = true;
};
