#pragma once

// A new fiscal period of the active company with the active period carried
// into it, as a rule without a window (the wizard TFrmSirketDonemEkle reads
// its fields, runs it and shows the result). The context is the source
// period's: its connection, kind, table prefix and the acting user.
//
//   TDonemAktarimGirdisi g;
//   g.SirketID = aktifSirket; g.DonemAdi = edtDonemAdiYeni->text();
//   g.AktarmaTarihi = EdtAktarmaTarihi->date(); g.TabloKur = ...;
//   TDonemAktarim a(AktifBaglam(), g, [](const QStringList& satirlar) { mmDurum->appendPlainText(satirlar.join('\n')); });
//   const TDonemAktarimSonucu s = a.BTNAktarmaSon();
//   if (SonucGoster(s)) Servis::SirketDonemDegistir();
//
// The period row is written first, marked deleted, and its tables are built
// (the tables' DDL commits on MariaDB); then every card and opening row is
// written in one transaction by set-based statements (INSERT ... SELECT),
// each copied card keeping its source id in TempID, which later steps join
// on. The last statement of that transaction makes the period live, so a
// run cut off anywhere (a failed statement, a killed program, a lost
// connection) leaves a period still marked deleted, which the login never
// offers. The session (TabloOnEki, the active rows) is not touched: the
// login after a successful run is the caller's.
//
// Progress: one line per record carried, in the wizard's order and texts
// ("<Unvan> Cari Aktarıldı", "<DepoAdi> Depo Kaydedildi", ...), built from
// the rows the statements wrote (read back by TempID) and handed over in
// batches as each step writes them. A failure's message is the last line.
//
// What is carried: live account, staff and cashier cards (without those
// marked EskiCari when EskiCariAktarma is off) with one net balance row
// each and their cheques and notes in portfolio; live warehouses, stock and
// service cards with one opening row per stock and warehouse booked on the
// opening account "DEVİR CARİ HESAP"; live cash boxes and banks with their
// gross in and out totals; live production recipes. The source's opening
// account is not copied beside the new one: it maps onto it.

#include "common/Sonuc.h"
#include "core/Baglam.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QSqlQuery;

struct TDonemAktarimGirdisi {
    int SirketID = 0;          // the active company: the new period's company
    QString DonemAdi;          // edtDonemAdiYeni
    QDate AktarmaTarihi;       // EdtAktarmaTarihi: the opening rows' date
    bool EskiCariAktarmaIptal = true;  // cbEskiCariAktarmaIptal: cards marked EskiCari stay behind
    // Builds the new prefix's tables; false (and the reason) when a statement
    // failed. The window runs the setup of the database kind, unattended.
    std::function<bool(const QString& hedefOnEki, QString* hata)> TabloKur;
};

// A failure's message says why ("Dönem aktarımı yapılamadı." and the step).
struct [[nodiscard]] TDonemAktarimSonucu : TSonuc {
    int DonemID = 0;        // the new period (marked deleted when the run failed)
    QString HedefOnEki;     // its table prefix
    // Rows written, for the progress memo and the tests.
    int cariler = 0, bakiyeler = 0, evraklar = 0, depolar = 0, stoklar = 0, stokHareketleri = 0, kasalar = 0,
        kasaHareketleri = 0, receteler = 0;
};

inline const QString kDevirAciklama = QStringLiteral("ÖNCEKİ DÖNEM DEVRİ");

class TDonemAktarim {
public:
    // Receives the progress lines, a batch at a time.
    using Ilerleme = std::function<void(const QStringList& satirlar)>;
    // Lines handed over at once (at most).
    static constexpr int kPartiBoyu = 2000;
    // The context's user must be a live main account; its prefix is the source.
    TDonemAktarim(const TBaglam& b, TDonemAktarimGirdisi girdi, Ilerleme ilerleme = {});

    // The whole run: the checks, AktarDonemOlustur, then in one transaction
    // BTNDevirCariCtrl, AktarCariler, AktarStoklar, AktarKasaBanka,
    // AktarUrunRecete and, last, the period made live.
    TDonemAktarimSonucu BTNAktarmaSon();

    // The steps; each returns false (with sonuc()'s message) on a failure.
    // The period row, marked deleted, and the tables of its prefix.
    bool AktarDonemOlustur();
    // The target's opening account, made when missing; its id in DevirCariID().
    bool BTNDevirCariCtrl();
    bool AktarCariler();
    bool AktarStoklar();
    bool AktarKasaBanka();
    bool AktarUrunRecete();
    // The period made live: the carry-over's last statement.
    bool DonemAc();

    int DevirCariID() const { return m_devirCariID; }
    const TDonemAktarimSonucu& sonuc() const { return m_sonuc; }

    // The statements, in the program's dialect for the kind (p source, t
    // target prefix). Parameters: :Tarih, :Aciklama, :DevirCariID,
    // :KaynakDevirID, :IslemTuru, :OdemeSekli as each text names them.
    struct Sql {
        static QString devirCariBul(const QString& t);
        static QString devirCariEkle(const QString& t);
        static QString kaynakDevirCari(const QString& p);
        static QString devirCariEsle(const QString& t);
        static QString cariKartlari(const QString& p, const QString& t, bool eskiCariAktarmaIptal);
        static QString anaCariEsle(const QString& t, int tur);
        static QString cariBakiyeleri(const QString& p, const QString& t);
        static QString portfoyEvraklari(const QString& p, const QString& t);
        static QString depolar(const QString& p, const QString& t);
        static QString stokKartlari(const QString& p, const QString& t);
        // The average prices of each stock (btnStokBakiyeHesapla): OStokID,
        // OrtGiren, OrtCikan; an average is 0 unless its summed quantity is above 0.
        static QString stokOrtalamaFiyat(const QString& p);
        // One row per stock and warehouse it moved in, by stock and warehouse:
        // what is left comes in (IslemTuru :IslemTuruGiris), a shortfall or
        // nothing left goes out (:IslemTuruCikis).
        static QString stokDevirHareketleri(const QString& p, const QString& t, int tur);
        static QString kasaBankalar(const QString& p, const QString& t);
        // alacak: the money in (IslemKodu 1), else the money out (0).
        static QString kasaBankaHareketleri(const QString& p, const QString& t, bool alacak);
        static QString receteBasliklari(const QString& p, const QString& t);
        static QString receteSatirlari(const QString& p, const QString& t);
        static QString receteBasliklariBitir(const QString& t);

        // What the steps wrote, read back for the progress lines, in the
        // order of the source rows (TempID).
        // CariID, Unvan, and CariHareketID, Borc, Alacak, IslemTuru of the card's balance row.
        static QString yazilanCariler(const QString& t);
        // CariID of each paper carried.
        static QString yazilanEvraklar(const QString& t);
        static QString yazilanDepolar(const QString& t);
        // StokID, StokAdi of the cards; StokID, CariHareketID of their opening rows.
        static QString yazilanStoklar(const QString& t);
        static QString yazilanStokHareketleri(const QString& t);
        // KasaBankaAdi and the number of the box's opening rows.
        static QString yazilanKasaBankalar(const QString& t);
    };

private:
    bool calistir(const QString& adim, const QString& sql, const QVariantMap& p = {}, int* satir = nullptr);
    bool hata(const QString& adim, const QString& neden);
    // A progress line; handed over with the batch.
    void yaz(const QString& satir);
    void bosalt();
    // Runs a select and calls satir for each row; false with the failure.
    bool oku(const QString& adim, const QString& sql, const std::function<void(const QSqlQuery&)>& satir);
    vn::db::Connection* baglanti() const { return m_baglam.baglanti; }
    int tur() const { return m_baglam.tur; }

    TBaglam m_baglam;
    TDonemAktarimGirdisi m_girdi;
    Ilerleme m_ilerleme;
    QStringList m_parti;
    TDonemAktarimSonucu m_sonuc;
    QString p;  // source prefix
    QString t;  // target prefix
    int m_devirCariID = 0;
};
