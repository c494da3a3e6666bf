#pragma once

// The rules of a cheque or promissory note row, beside its two entry
// windows: what sets the cheque window apart from the note window (one
// table), the direction and payment-way rules, the save checks, the values
// a paper is stored with, its endorsement copy on the endorsee, and the
// store and delete statements.
//
// A paper is one CariHareket row of kind 5 (cheque) or 4 (note). An
// endorsed received paper keeps a copy row on the endorsee (a given paper
// in portfolio, CiroAnaHareketID = the paper's id); the copy is written only
// from the paper, in the same transaction.
//
// What reads or writes works on the context given and tells its refusals
// and failures in the result; the windows show them.
//
//   TEvrakSatiri e;  ...                                  // the window's values
//   const QString m = EvrakKaydetKontrol(t, e);           // "" when it may be stored
//   EvrakKaydetHazirla(t, e, kasaBankaID, kasaBankaAdi, bugun);
//   const TDegerSonuc<TEvrakKaydi> s = EvrakKaydet(baglam, t, e);

#include "common/Sonuc.h"
#include "core/Servisler.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QDateTime>
#include <QString>

struct TBaglam;

// The modes of the entry windows (TCekEkleDuzelForm, TSenetEkleDuzelForm)
// live with the slots other subsystems open them through, in core/Servisler.h.

// HareketTurKodu of a paper.
enum TEvrakTuru : int { ETSenet = 4, ETCek = 5 };
// IslemKodu of a paper.
enum TEvrakYonu : int { EYVerilen = 0, EYAlinan = 1 };
// OdemeKodu of a paper: the same numbers as the kind of place it needs.
enum TEvrakOdemeKodu : int { EOPortfoy = 0, EOKasa = 1, EOBanka = 2, EOCiro = 3 };

// What the cheque window and the note window differ in.
struct TEvrakTanimi {
    TEvrakTuru tur;
    const char* baslik;           // caption
    const char* sayfa;            // the page of the fields, disabled in read-only mode (null: none)
    const char* yetki;            // right key
    const char* yonAdi[2];        // IslemTuru by IslemKodu
    const char* yonAciklama[2];   // Aciklama of an empty description when the direction changes
    const char* seri[2];          // number series by IslemKodu
    const char* kopyaIslemTuru;   // IslemTuru of the endorsement copy
    bool numaraSonrasiOdak;       // the number button moves the focus on
    const char* kopyaSoru;        // an endorsement copy opened
    const char* silPaneli;
    const char* silPanelMetni;
    const char* silDugmesi;
    const char* silSoru;          // caption "DİKKAT"
    const char* ciroluSilinemez;
    const char* sadeceAlinanCiro;
    const char* ciroSahibiOlamaz;  // save check 5
    const char* kopyaSilindi;
};
const TEvrakTanimi& EvrakTanimi(TEvrakTuru tur);

// The captions of the payment ways, by OdemeKodu.
QString EvrakOdemeSekliAdi(int OdemeKodu);

// The values of a paper row that the entry windows read and write.
struct TEvrakSatiri {
    int CariHareketID = 0;  // 0: not stored yet
    int CariID = 0;
    QDate Tarih;
    QDate VadeTarihi;
    QString EvrakNo;
    QString Aciklama;
    int IslemKodu = EYVerilen;
    QString IslemTuru;
    double Tutar = 0;
    double Borc = 0;
    double Alacak = 0;
    int OdemeKodu = EOPortfoy;
    QString OdemeSekli = QStringLiteral("AÇIK HESAP");
    int KasaBankaID = 0;
    QString KasaBankaAdi;
    QDate OdemeTarihi;  // null: none
    QString CS_KesideYeri;
    QString CS_BankaBilgisi;
    QString CS_KefilAdi;
    QString CS_KefilAdresi;
    int CS_KimeAitKodu = 0;
    bool VadeUyariVer = true;
    int GunOnceUyar = 1;
    int CiroCariID = 0;
    QDate CiroTarihi;
    int CiroAnaHareketID = 0;
};

// A new paper of the account: today's dates, direction and payment way as
// given (the Ex entries' presets), in portfolio otherwise.
TEvrakSatiri YeniEvrak(int CariID, const QDate& bugun, int IslemKodu = EYVerilen, int OdemeKodu = EOPortfoy,
                       double Tutar = 0);

// ---------------------------------------------------------------- direction and payment way

// The direction changes: an endorsement falls back to portfolio on a given
// paper, and an empty description takes the direction's text.
void EvrakYonDegistir(const TEvrakTanimi& t, TEvrakSatiri& e, int IslemKodu);

// The payment way changes, with yerSayisi the live places of its kind: a
// box or bank way without places, or an endorsement of a given paper, falls
// back to portfolio. Returns the message to show ("" for none).
QString EvrakOdemeSekliSec(const TEvrakTanimi& t, TEvrakSatiri& e, int OdemeKodu, int yerSayisi);

// The endorsee is chosen: the date is today unless one is set.
void EvrakCiroCariSec(TEvrakSatiri& e, int CiroCariID, const QDate& bugun);

// The number series of the paper's direction.
QString EvrakNoSerisi(const TEvrakTanimi& t, int IslemKodu);

// ---------------------------------------------------------------- storing

// The save checks, all run; the message of the last failing one, "" when
// the paper may be stored. An amount above 0 that the amount guard refuses
// (infinite, beyond 10.000.000.000.000) fails the amount check with the
// guard's message.
QString EvrakKaydetKontrol(const TEvrakTanimi& t, const TEvrakSatiri& e);

// The values every store sets: the direction's caption and the amount's
// side, the payment way's caption, the endorsement cleared for any other
// way, and the place (KasaBankaID/KasaBankaAdi the place list's current row;
// on an endorsement none and "CİRO") with its date.
void EvrakKaydetHazirla(const TEvrakTanimi& t, TEvrakSatiri& e, int KasaBankaID, const QString& KasaBankaAdi,
                        const QDate& bugun);

// The endorsement copy of an endorsed paper (stored or not).
TEvrakSatiri CiroKopyasi(const TEvrakTanimi& t, const TEvrakSatiri& evrak);

enum class TKopyaIslemi { Yok, Eklendi, Guncellendi, Silindi };
// What a store wrote.
struct TEvrakKaydi {
    int CariHareketID = 0;
    int kopyaID = 0;
    TKopyaIslemi kopya = TKopyaIslemi::Yok;
};

// Stores the paper (a new one gets its id back in e.CariHareketID) and
// inserts, updates or deletes its endorsement copy, all in one transaction:
// on any failure nothing stays written, e keeps its id and the result
// carries the engine's message and the statement. An amount the amount
// guard refuses is refused before anything is written.
// TaksitTakipID and OdemeYapilanHareketID are never written here.
// A copy paid out of portfolio (a note's copy can be) keeps its payment
// columns when its paper is stored again, and its paper cannot leave the
// endorsed state (refused before anything is written) until the copy is
// back in portfolio.
TDegerSonuc<TEvrakKaydi> EvrakKaydet(const TBaglam& b, const TEvrakTanimi& t, TEvrakSatiri& e);

// Reads a paper row (any kind) into e; deger false when there is no such
// row, a failure when the query failed. TaksitTakipID, which the windows
// show but never write, goes to *TaksitTakipID when asked.
TDegerSonuc<bool> EvrakOku(const TBaglam& b, int CariHareketID, TEvrakSatiri& e, int* TaksitTakipID = nullptr);
// A date as the engines give it back (a date-time, or text on the local engine).
QDate EvrakTarihi(const QVariant& v);

// ---------------------------------------------------------------- delete

// Flags the paper of the kind deleted, unless it is endorsed or an
// endorsement copy (checked by the statement itself, so a paper endorsed
// meanwhile by another user stays). Done, with "Kayıt başarıyla silindi",
// only when a row was flagged; an endorsed paper is refused with the
// kind's ciroluSilinemez, a row not flagged otherwise without a message.
TSonuc EvrakSil(const TBaglam& b, const TEvrakTanimi& t, int CariHareketID, const QDateTime& simdi);

// The account's name and picture the entry windows show (Unvan, ResimYolu).
vn::db::Query EvrakCariSQL(const QString& onEk, int CariID);

// ---------------------------------------------------------------- paying an invoice with papers

// The direction of the papers that pay an invoice: a sales invoice
// (IslemKodu 0) is paid with received papers, any other with given ones.
int CekSenetFaturaYonu(int faturaIslemKodu);
// "TEK-SENET" or "TAKSİT-SENEDİ".
QString HSBTaksitDurum(int TaksitTakipID);

// The invoice row with its account's defaults and name, the paid sum and
// the open amount (HSB_OdenenTutar, HSB_KalanOdeme), the warehouse name and
// the movement-kind text; no row for a deleted or missing one. Both
// statements are in the program's dialect (run through the dialect layer),
// with the kind's fragments.
QString CekSenetFaturaSQL(const QString& onEk, int tur);  // binds :FaturaID
// The papers (cheques and notes in any state) of the account in the
// direction that pay nothing yet, with HSB_Unvan, HSB_KasaBankaAdi and the
// kind and payment texts.
QString CekSenetListeSQL(const QString& onEk, int tur);  // binds :IslemKodu, :CariID

// Links the paper to the invoice, only while it still pays nothing: a paper
// another user linked meanwhile is refused ("Seçilen çek/senet bu arada
// başka bir belgeye bağlanmış ..."), no paper (id 0) writes nothing
// ("Listeden bir çek/senet seçilmedi.").
TSonuc CekSenetFaturayaBagla(const TBaglam& b, int CariHareketID, int FaturaID);
