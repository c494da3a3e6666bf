#pragma once

// A new fiscal period of the active company with the active period carried
// into it, as a rule without a window (the wizard TFrmSirketDonemEkle reads
// its fields, runs it and shows the result). The context is the source
// period's: its connection, kind, table prefix and the acting user.
//
//   TDonemAktarimGirdisi g;
//   g.SirketID = aktifSirket; g.DonemAdi = edtDonemAdiYeni->text();
//   g.AktarmaTarihi = EdtAktarmaTarihi->date(); g.TabloKur = ...;
//   TDonemAktarim a(AktifBaglam(), g, [](const QString& satir) { mmDurum->appendPlainText(satir); });
//   const TDonemAktarimSonucu s = a.BTNAktarmaSon();
//   if (SonucGoster(s)) Servis::SirketDonemDegistir();
//
// The period row and its tables come first (the tables' DDL commits on
// MariaDB); then every card and opening row is written in one transaction
// by set-based statements (INSERT ... SELECT), each copied card keeping its
// source id in TempID, which later steps join on. Any failed statement rolls
// the copy back and marks the new period deleted, so the login never offers
// a half-carried period. A table build with failed statements stops before
// the copy in the same way. The session (TabloOnEki, the active rows) is
// not touched: the login after a successful run is the caller's.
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
#include <QVariantMap>

#include <functional>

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
    using Satir = std::function<void(const QString& satir)>;
    // The context's user must be a live main account; its prefix is the source.
    TDonemAktarim(const TBaglam& b, TDonemAktarimGirdisi girdi, Satir ilerleme = {});

    // The whole run: the checks, AktarDonemOlustur, then in one transaction
    // BTNDevirCariCtrl, AktarCariler, AktarStoklar, AktarKasaBanka and
    // AktarUrunRecete.
    TDonemAktarimSonucu BTNAktarmaSon();

    // The steps; each returns false (with sonuc()'s message) on a failure.
    // The period row and the tables of its prefix.
    bool AktarDonemOlustur();
    // The target's opening account, made when missing; its id in DevirCariID().
    bool BTNDevirCariCtrl();
    bool AktarCariler();
    bool AktarStoklar();
    bool AktarKasaBanka();
    bool AktarUrunRecete();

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
        // giris: the stock left in a warehouse (in), else what went out or nets to zero.
        static QString stokDevirHareketleri(const QString& p, const QString& t, bool giris);
        static QString kasaBankalar(const QString& p, const QString& t);
        // alacak: the money in (IslemKodu 1), else the money out (0).
        static QString kasaBankaHareketleri(const QString& p, const QString& t, bool alacak);
        static QString receteBasliklari(const QString& p, const QString& t);
        static QString receteSatirlari(const QString& p, const QString& t);
        static QString receteBasliklariBitir(const QString& t);
    };

private:
    bool calistir(const QString& adim, const QString& sql, const QVariantMap& p = {}, int* satir = nullptr);
    bool hata(const QString& adim, const QString& neden);
    void yaz(const QString& satir);
    vn::db::Connection* baglanti() const { return m_baglam.baglanti; }
    int tur() const { return m_baglam.tur; }

    TBaglam m_baglam;
    TDonemAktarimGirdisi m_girdi;
    Satir m_ilerleme;
    TDonemAktarimSonucu m_sonuc;
    QString p;  // source prefix
    QString t;  // target prefix
    int m_devirCariID = 0;
};
