#pragma once

// One trade document being worked on, without its window: the header and
// its lines as datasets, the sums of the lines, the entry modes and the
// rights check, the header written when the account is chosen, the line
// posts and the closing step with the write-back. A description (TBelgeTanim)
// tells the kind: its posting rows, its right, its totals statement and its
// write-back. It works on the context given to Ac and tells every outcome in
// its results; the document windows drive it and show them, tests drive it
// directly.
//
// A posted line and its header's totals are one transaction: at every commit
// the header's Tutar and Borc/Alacak are what its stored lines add up to, so
// a balance never misses a line that is stored. The sums and the VAT and
// discount lists are added up from the lines the document holds; the line
// and totals statements are prepared once per document.

#include "common/Sonuc.h"
#include "core/Baglam.h"
#include "documents/BelgeKurali.h"
#include "documents/FaturaKurali.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"

#include <QSqlQuery>
#include <QString>

#include <functional>

// The entry modes every document window shares (the windows' own enums have
// the same values).
enum TBelgeMod : int { BMSaltOkunur = 0, BMDuzelt = 1, BMYeni = 2 };

struct TBelgeTanim {
    TBelgeTuru tur;
    QString yetki;         // the user's right, e.g. "ScrYetkiFaturalar"
    QString yeniYetkiYok;  // told when a read-only user starts a new one
    // The account's deduction rates go onto the header with the account.
    bool cariKesintileri = false;
    // A new document opened with its account (from an account window) takes
    // the account's tax office and number too.
    bool acilistaVergi = true;
    // The header's totals as the lines give them; one text for every call,
    // so that it is prepared once and run for each posted line.
    // None: the header takes its totals at the write-back only.
    TToplamSorgusu toplamSorgusu = nullptr;
    // The write-back: the header's fields into the lines and the sums into
    // the header, in one transaction.
    TSonuc (*geriYaz)(const TBaglam& b, vn::db::Dataset& baslik, const TFaturaToplami& t) = nullptr;
    // The account's tax office and number go onto the header at all (the
    // income/expense documents carry none).
    bool vergiKopyalanir = true;
};

class TBelge {
public:
    enum class TAcilis { Acik, Reddedildi, Bulunamadi };

    explicit TBelge(const TBelgeTanim& tanim);
    virtual ~TBelge();
    TBelge(const TBelge&) = delete;
    TBelge& operator=(const TBelge&) = delete;

    vn::db::Dataset AdoFatura;       // the header (one row)
    vn::db::Dataset ADOStokHareket;  // its lines
    vn::db::Dataset AdoDepoList;     // live warehouses
    // What the report reads (RaporVerileriAc): the sums and the VAT and
    // discount lists, each by its one aggregate statement.
    vn::db::Dataset HSBFaturaTutar;
    vn::db::Dataset AdoKDVListe, AdoIskontoListe;

    const TBelgeTanim& Tanim() const { return m_tanim; }
    // Opens a document (or a new one of direction iIslemTuru, written at once
    // with iCariID when that account exists) on the context. A user whose
    // right is "SALTOKUNUR" cannot start one (Reddedildi, with the kind's
    // message) and sees the others read only.
    TDegerSonuc<TAcilis> Ac(const TBaglam& b, int iFaturaID, int iCariID, int iIslemTuru, TBelgeMod mod);
    const TBaglam& Baglam() const { return m_b; }
    TBelgeMod BelgeModu() const { return m_mod; }
    bool SaltOkunur() const { return m_mod == BMSaltOkunur; }
    // The header has an id (it has been written).
    bool Yazildi() const;
    int BaslikID() const;

    // Puts the account on the header and posts it (a new document is written
    // here); the lines open. vergi: its tax office and number as well. Fails
    // when the card is missing (with no message) or the post failed.
    TSonuc CariAta(int cariID, bool vergi = true);
    // Posts a pending header edit (a kind may wrap the post, e.g. in a lock).
    virtual TSonuc BaslikKaydet();
    // The lines of the header, an empty line appended when there is none,
    // and their sums.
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
    // Deletes a stored line (with the header's totals) and opens the lines again.
    TSonuc SatirSil(int satirID, const QDateTime& simdi);
    // The sums and lists of the lines held (no statement).
    TSonuc BakiyeHesapla();
    const TFaturaToplami& Toplam() const { return m_toplam; }
    // The report's sums and VAT and discount lists as stored (three
    // aggregate statements), for printing.
    TSonuc RaporVerileriAc();
    // The write-back in one transaction. Nothing read only, nothing for an
    // unwritten header.
    TSonuc KalemGuncelle();
    // The closing step: a new header without an account is dropped, pending
    // edits are posted (kaydet) or dropped, the write-back runs unless read
    // only. The first failure is returned; the rest still runs.
    TSonuc Kapat(bool kaydet = true);

    // Run after a line is posted (the stock-limit check).
    std::function<void(vn::db::Dataset&)> SatirKaydedildi;
    // Run after the sums changed.
    std::function<void()> ToplamlarYenilendi;
    // Told the refusal or failure of a line's post that no caller receives:
    // a post the grid made when it left the row.
    std::function<void(const TSonuc&)> SatirHatasi;

protected:
    // A kind's own check of the line being posted (after its posting rule).
    virtual TSonuc satirDenetle(vn::db::Dataset& ds);
    // A kind's own check of the header before its post; a success may carry
    // a message to tell.
    virtual TSonuc baslikDenetle(bool yeni);
    TSonuc baslikAc(int id);
    // The report's sums of the stored lines (TT_..., TT_OdenenTutar).
    virtual vn::db::Query raporToplamSorgusu(int id) const;

private:
    // The sums of the lines held, into m_toplam (the paid amount kept).
    void toplamlariHesapla(bool yeniSatirHaric);
    // The line being posted: the kind's check and, when an amount changed,
    // the transaction with its header's totals begun.
    TSonuc satirOncesi(vn::db::Dataset& ds);
    // A transaction of a post whose line was not written: rolled back.
    void satirIsleminiBirak();
    // m_satirHatasi to SatirHatasi, after the post that failed.
    void satirHatasiniBildir();
    TSonuc toplamYaz(const TFaturaToplami& t);
    const TBelgeTanim& m_tanim;
    TBaglam m_b;
    TBelgeMod m_mod = BMYeni;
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
    // A kind without a header totals statement: the sums of the line being
    // posted wait in m_bekleyenToplam for its post.
    bool m_toplamBekliyor = false;
    // The line post comes from SatirKaydet, which returns its failure.
    bool m_komutla = false;
    // The header's totals statement, prepared once per document.
    QSqlQuery m_toplamSorgusu;
    bool m_toplamHazir = false;
};
