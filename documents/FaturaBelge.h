#pragma once

// One trade invoice being worked on, without its window: the header and its
// lines as datasets, the sums of the lines, the entry modes and the rights
// check, the header written when the account is chosen, the line posts and
// the closing step with the write-back. It works on the context given to Ac
// and tells every outcome in its results; the invoice window drives it and
// shows them, tests drive it directly.
//
// A posted line and its header's totals are one transaction: at every commit
// the header's Tutar and Borc/Alacak are what its stored lines add up to, so
// an account's balance never misses a line that is stored. The sums and the
// VAT and discount lists are added up from the lines the document holds; the
// line and totals statements are prepared once per document.

#include "common/Sonuc.h"
#include "core/Baglam.h"
#include "documents/FaturaKurali.h"
#include "platform/db/Dataset.h"

#include <QSqlQuery>
#include <QString>

#include <functional>

class TFaturaBelge {
public:
    enum class TAcilis { Acik, Reddedildi, Bulunamadi };

    TFaturaBelge();
    ~TFaturaBelge();
    TFaturaBelge(const TFaturaBelge&) = delete;
    TFaturaBelge& operator=(const TFaturaBelge&) = delete;

    vn::db::Dataset AdoFatura;       // the header (one row)
    vn::db::Dataset ADOStokHareket;  // its lines
    vn::db::Dataset AdoDepoList;     // live warehouses
    // What the report reads (RaporVerileriAc): the sums and the VAT and
    // discount lists, each by its one aggregate statement.
    vn::db::Dataset HSBFaturaTutar;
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
    // there is none, and their sums.
    TSonuc SatirlariAc();
    // Appends a line with the header's copies (fails without a message when
    // there is nothing to append to).
    TSonuc SatirEkle();
    // Posts the current line with its header's totals (posting rule, one
    // transaction), then the sums. A new line that never got a stock is
    // dropped, not written. A refusal or failure leaves the line as typed
    // and nothing written.
    TSonuc SatirKaydet();
    // The current line holds a change that closing would lose.
    bool SatirBekliyor();
    // Deletes a stored line (its serial rows and the header's totals with it)
    // and opens the lines again.
    TSonuc SatirSil(int satirID, const QDateTime& simdi);
    // Takes the invoice's dispatch notes off it (FaturaIrsaliyeCikar) and
    // opens the lines again.
    TSonuc IrsaliyeCikar();
    // BTNBakiyeHesapla: the sums and lists of the lines held (no statement).
    TSonuc BakiyeHesapla();
    const TFaturaToplami& Toplam() const { return m_toplam; }
    // The report's sums and VAT and discount lists as stored (three
    // aggregate statements), for printing.
    TSonuc RaporVerileriAc();
    // BTNFaturaKalemGuncelle: the write-back in one transaction. Nothing read
    // only, nothing for an unwritten header.
    TSonuc KalemGuncelle();
    // The closing step: a new header without an account is dropped, pending
    // edits are posted (kaydet) or dropped, the write-back runs unless read
    // only. The first failure is returned; the rest still runs.
    TSonuc Kapat(bool kaydet = true);

    // The id of another live sales invoice with the number, or 0 (and a
    // failure when the check could not run).
    static TDegerSonuc<int> fnkEvrakNoCTRL(const TBaglam& b, const QString& iFaturaNo, int iCariHareketID,
                                           int IslemKodu);

    // Run after a line is posted (the stock-limit check).
    std::function<void(vn::db::Dataset&)> SatirKaydedildi;
    // Run after the sums changed.
    std::function<void()> ToplamlarYenilendi;
    // Told the refusal or failure of a line's post that no caller receives:
    // a post the grid made when it left the row.
    std::function<void(const TSonuc&)> SatirHatasi;

private:
    TSonuc baslikAc(int id);
    int baslikID() const;
    // The sums of the lines held, into m_toplam (the paid amount kept).
    void toplamlariHesapla(bool yeniSatirHaric);
    // The line being posted: its serial number's check and, when an amount
    // changed, the transaction with its header's totals begun.
    TSonuc satirOncesi(vn::db::Dataset& ds);
    // A transaction of a post whose line was not written: rolled back.
    void satirIsleminiBirak();
    // m_satirHatasi to SatirHatasi, after the post that failed.
    void satirHatasiniBildir();
    TSonuc toplamYaz(const TFaturaToplami& t);
    TBaglam m_b;
    TFaturaIslemYap m_mod = FIYYeniFatura;
    TFaturaToplami m_toplam;
    // Why the header's posting rule stopped its post (no number could be taken).
    TSonuc m_baslikHatasi;
    // Why the line's post was refused or failed.
    TSonuc m_satirHatasi;
    // The post being made changes an amount or a rate: the sums follow it.
    bool m_tutarDegisti = true;
    // A line's transaction is open between its header's totals and its commit.
    bool m_islemAcik = false;
    TFaturaToplami m_bekleyenToplam;
    // The line post comes from SatirKaydet, which returns its failure.
    bool m_komutla = false;
    // The header's totals statement, prepared once per document.
    QSqlQuery m_toplamSorgusu;
    bool m_toplamHazir = false;
};
