#pragma once

// The import of one company and period of the sibling product (Pelmira)
// into a new company of this system, without a window. The wizard
// TFrmPelmiraVeriAktar (database/AktarPelmiraVeri.h) reads its fields, calls
// these and shows the logs and messages.
//
//   TMdbAraclari kaynak;
//   TPelmiraAktarim a(kaynak);
//   a.Bilgi = [](const QString& s) { ... };  a.Hata = ...;
//   const QString klasor = TPelmiraAktarim::VeriKlasoru(sirketDosyasi, dizin, donem);
//   const TPelmiraSonucu s = a.Aktar(AktifBaglam(), klasor, QStringLiteral("YENİ AKTARMA ŞİRKET ADI"), tablolariKur);
//   SonucGoster(s);
//
// The context's user must be a live main account; the import writes on the
// context's connection. Every failure comes back as a result whose message
// the window shows.
//
// Aktar creates the company and its period marked deleted (committed, with
// their tables: DDL commits on MariaDB anyway), then copies every row, links
// the copied rows, adds the staff and the account types and, last, makes the
// company and period live, all in one transaction on the context's
// connection. A row the target refuses is skipped with a line in the error
// log; an error that ends the import (a source table that cannot be read, a
// lost connection, a killed program) rolls all rows back and leaves the new
// company and period marked deleted, so the login never offers a
// half-imported company. The active
// table prefix (TabloOnEki) is never touched: the import writes under its
// own prefix.
//
// The mappings of the copying steps are tables (PelmiraAlanlari) and small
// per-step functions; the two row events of the target movements are the
// free functions PelmiraHesapSatiri and PelmiraBelgeSatiri. Rows are written
// with bound values through prepared statements. A movement gets this
// system's ids (CariID, StokID, DepoID, KasaBankaID) as it is written, from
// the cards the import copied; the link statements (TempIDGuncelle, one per
// link, on every database kind) then link whatever rows are left, so a step
// run alone is linked the same way.

#include "common/Sonuc.h"
#include "core/Baglam.h"
#include "database/PelmiraKaynak.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <span>

namespace vn::db {
class Connection;
}

// ---------------------------------------------------------------- target rows

// A target row being built: its columns in the order they were set.
class THedefSatir {
public:
    void yaz(const QString& sutun, const QVariant& deger);
    QVariant oku(const QString& sutun) const;  // invalid when not set
    double sayi(const QString& sutun) const;
    int tamsayi(const QString& sutun) const;
    bool var(const QString& sutun) const { return m_yer.contains(sutun); }
    const QStringList& sutunlar() const { return m_sutunlar; }
    const QVariantList& degerler() const { return m_degerler; }

private:
    QStringList m_sutunlar;
    QVariantList m_degerler;
    QHash<QString, int> m_yer;  // column -> its place
};

// Row event of the account-style movements (accounts, cash, bank, cheques,
// notes, staff opening balances): the kind's name (kind 0 when unset), the
// amount from Borc or Alacak when Tutar is 0, the direction from Borc, the
// payment text from OdemeKodu.
void PelmiraHesapSatiri(THedefSatir& s);
// Row event of the document-style movements (stock movements, invoice and
// income/expense headers and lines): the line amounts by the stock line
// arithmetic (core/FonkStok.h, unrounded, no deductions) into the stored
// amount columns, then debit or credit, stock in or out and IslemTuru by
// IslemKodu (0 out/sale, otherwise in/purchase).
void PelmiraBelgeSatiri(THedefSatir& s);

// ---------------------------------------------------------------- mappings

enum class TDonusum { Metin, Tamsayi, Sayi, Mantik, Tarih };

// A target column filled from a source column of the same row.
struct TAlanEslesmesi {
    const char* hedef;
    const char* kaynak;
    TDonusum donusum;
};

namespace PelmiraAlanlari {
// The plain copies of each card step; what is joined or computed is the
// step's own code.
std::span<const TAlanEslesmesi> CariKart();
std::span<const TAlanEslesmesi> StokKart();
std::span<const TAlanEslesmesi> Depo();
std::span<const TAlanEslesmesi> Banka();
std::span<const TAlanEslesmesi> Kasa();
std::span<const TAlanEslesmesi> Personel();
}  // namespace PelmiraAlanlari

// Copies the mapped columns of a source row into the target row.
void EslesmeleriUygula(std::span<const TAlanEslesmesi> eslesmeler, const TKaynakSatir& kaynak, THedefSatir& hedef);

// ---------------------------------------------------------------- the sibling's files

struct TPelmiraSirket {
    int SirketKodu = 0;
    QString SirketUnvan;
    QString Dizin;
};
struct TPelmiraDonem {
    int DooNemID = 0;
    int SirketKodu = 0;
    QString Donem;
};

// One account of the check: the sibling's totals and this system's.
struct TDenetimSatiri {
    int ChKodu = 0;
    QString Unvan;
    double KaynakBorc = 0;
    double KaynakAlacak = 0;
    bool HedefVar = false;  // an account of the new company has the sibling's id
    double HedefBorc = 0;
    double HedefAlacak = 0;
    // The amounts as the check shows and compares them ("1.234,50").
    static QString Metin(double tutar);
    bool Esit() const;
    // target debit + " <> " + source debit + " > Borç Uyuşmazlığı" + "\r" + the same for credit.
    QString Mesaj() const;
};

struct [[nodiscard]] TPelmiraSonucu : TSonuc {
    int SirketID = 0;  // also when the import failed (the company is then deleted)
    int DonemID = 0;
};

// Statements in the program's dialect for a kind and the new company's
// prefix. The links (one statement each) touch only rows with a sibling id;
// an id without a match becomes 0.
namespace PelmiraSQL {
QStringList TempBaglantilari(int tur, const QString& onEk);
// Per account of type 0 of the new company: CariID, TempID and the sums of
// Borc and Alacak of its movements under the balance columns' conditions
// (not deleted, kinds below 100 but 3); NULL sums for an account without
// any, ordered by CariID.
QString Denetim(const QString& onEk);
// Account types: the shared category row, then the accounts of a type.
QString KategoriEkle();     // :KategoriAdi, :TempID
QString HesapTuruBagla(const QString& onEk);  // :KatID, :KategoriAdi, :TurID
// Header totals of an invoice or income/expense document: :Tutar,
// :TutarKDVHaric, :TutarKDVDahil, :IskontoTutar, :KDVTutar, :Borc, :Alacak,
// :CariHareketID.
QString FaturaToplam(const QString& onEk);
QString CariBul(const QString& onEk);      // :Unvan
QString HizmetBul(const QString& onEk);    // :StokAdi
}  // namespace PelmiraSQL

class TPelmiraAktarim {
public:
    // Builds the tables of a prefix (the schema build of the kind); true
    // when it ran. Aktar then checks the tables itself.
    using TTabloKurucu = std::function<bool(const QString& onEk)>;

    explicit TPelmiraAktarim(TPelmiraKaynak* kaynak = nullptr);
    ~TPelmiraAktarim();
    TPelmiraAktarim(const TPelmiraAktarim&) = delete;
    TPelmiraAktarim& operator=(const TPelmiraAktarim&) = delete;

    void KaynakAyarla(TPelmiraKaynak* kaynak) { m_kaynak = kaynak; }
    TPelmiraKaynak* Kaynak() const { return m_kaynak; }

    // The progress log ("Aktarma Durumu"), the error log ("Aktarma
    // Hataları"), and a call at most every 100 ms while rows are copied
    // (the window lets its events run there).
    std::function<void(const QString&)> Bilgi;
    std::function<void(const QString&)> Hata;
    std::function<void()> OlayIsle;

    // The data files of a period, in the order they are opened.
    static QStringList VeriDosyalari();
    // The installation's password of a sibling file (common/KurulumAyar.h).
    static QString DosyaSifresi(const QString& dosyaAdi);
    // The path of a file in a folder, its name matched without case (files
    // copied from Windows keep any case); the plain join when none matches.
    static QString DosyaYolu(const QString& klasor, const QString& ad);
    // The data folder of a company and period: the list file's folder +
    // "Veri/" + Dizin + "/" + Donem (each matched without case).
    static QString VeriKlasoru(const QString& sirketDosyasi, const QString& dizin, const QString& donem);

    // The sibling's companies (list file order) and a company's periods,
    // newest first.
    TSonuc SirketleriOku(const QString& sirketDosyasi, QList<TPelmiraSirket>* sirketler);
    TSonuc DonemleriOku(const QString& sirketDosyasi, int SirketKodu, QList<TPelmiraDonem>* donemler);
    // Opens the nine data files of a period; the first that fails stops it.
    TSonuc KaynakAc(const QString& veriKlasoru);
    const QString& VeriKlasoruAcik() const { return m_klasor; }

    // The whole import of the period in veriKlasoru into a new company named
    // sirketAdi (the rules of a new company hold: a main account, a name of
    // 5 to 225 characters).
    TPelmiraSonucu Aktar(const TBaglam& b, const QString& veriKlasoru, const QString& sirketAdi,
                         const TTabloKurucu& tablolariKur);

    // Steps, each usable alone on a target set with HedefAyarla (Aktar runs
    // them in this order inside its transaction). A failure ends the import,
    // with the reason; rows the target refuses only go to the error log.
    TSonuc SirketYeni(const TBaglam& b, const QString& sirketAdi, const TTabloKurucu& tablolariKur);
    // The target: the company and period on the context's connection.
    void HedefAyarla(const TBaglam& b, int SirketID, int DonemID);
    TSonuc CariKartAktar();
    TSonuc StokKartAktar();
    TSonuc DepoAktar();
    TSonuc KasaBankaKartAktar();
    TSonuc CariHareketAktar();
    TSonuc StokHareketAktar();
    TSonuc FaturaAktar();
    TSonuc CekAktar();
    TSonuc SenetAktar();
    TSonuc KasaHareketAktar();
    TSonuc BankaHareketAktar();
    TSonuc GelirGiderAktar();
    TSonuc TempIDGuncelle();
    TSonuc PersonelAktar();
    TSonuc HesapTuruAktar();
    // The new company and its period made live: the last step (SirketYeni
    // writes them marked deleted, so the login offers them only once the
    // import's rows are committed with this).
    TSonuc SirketiCanlandir();

    // The check: every account of the sibling with its totals beside those
    // of the account of the new company that carries its id (the first by
    // CariID). Needs a target (Aktar or HedefAyarla) and the open source.
    TSonuc Denetle(QList<TDenetimSatiri>* satirlar);

    int SirketID() const { return m_sirketID; }
    int DonemID() const { return m_donemID; }
    const QString& OnEk() const { return m_onEk; }
    // True when the tables the import writes exist under the prefix.
    bool HedefTablolarVar() const;
    // Lets go of the prepared statements of the steps (Aktar does so at its
    // end; the window after each step it runs alone).
    void HazirlariBirak();
    // Rows written and rows refused since the last Aktar (or HedefAyarla).
    int YazilanSatir() const { return m_yazilan; }
    int ReddedilenSatir() const { return m_reddedilen; }

private:
    struct Hazir;

    QString dosya(const QString& ad) const;
    bool oku(const QString& dosyaAdi, const QString& tablo, const TPelmiraKaynak::SatirIsleyici& isle, QString* hata);
    // Inserts a row; the new id, or 0 with the error in *hata. A movement
    // row first gets the links the cards copied so far give (bagla).
    int ekle(const QString& tablo, THedefSatir& s, QString* hata);
    // Sets CariID, StokID, DepoID and KasaBankaID (and the texts that go
    // with them) from the sibling ids of a movement row, by the cards this
    // import copied. What is left (a card copied another time) the link
    // statements of TempIDGuncelle do.
    void bagla(THedefSatir& s) const;
    // Runs a statement of the program's dialect with bound values; false with *hata.
    bool calistir(const QString& sql, const QVariantMap& degerler, QString* hata);
    QVariant ilkDeger(const QString& sql, const QVariantMap& degerler, bool* tamam, QString* hata);
    // The date rule: a year of 1989 or earlier (or no date) becomes
    // 01.01.2011 with the log line onMetin + [source date] + "Kaynak Tarihi düzeltildi".
    QDateTime tarih(const TKaynakSatir& s, const QString& sutun, const QString& onMetin, bool kaynakMetni = true);
    void bilgi(const QString& s);
    void hata(const QString& s);
    void satirYazildi();
    void satirReddedildi(const QString& satir);
    // Stores an account-style movement after its row event; false when the
    // target refused it (logged with hataOnu and the error).
    bool hesapSatiriEkle(THedefSatir& s, const QString& hataOnu);
    bool cekSenetAktar(const QString& tablo, int HareketTurKodu, const QString& ad, QString* hata);
    void kasaBankaHareketi(const TKaynakSatir& r, bool banka);

    TPelmiraKaynak* m_kaynak = nullptr;
    vn::db::Connection* m_db = nullptr;
    int m_tur = 0;
    QString m_klasor;
    int m_sirketID = 0;
    int m_donemID = 0;
    QString m_onEk;
    int m_yazilan = 0;
    int m_reddedilen = 0;
    QElapsedTimer m_olaySaati;
    // The cards copied, by sibling id (the first of an id wins, as in the
    // link statements).
    struct Kart {
        int id = 0;
        QString ad, kod, barkod;
    };
    QHash<int, Kart> m_cariler, m_stoklar;
    QHash<int, int> m_depolar, m_kasalar, m_bankalar;
    std::unique_ptr<Hazir> m_hazir;  // prepared inserts by table and columns
};
