#pragma once

// Transfer between warehouses (stock/FrmDepoStokTransfer.h) without its
// window: the staging lines of one opening of the window, the quantities of
// a stock in a warehouse, and the run that writes an out row in the source
// and an in row in the target for every line the user confirms.
//
// The staging table is shared by every user of the company and period; each
// opening of the window takes a token of its own (YeniTransferOturumu) and
// every statement here touches the lines of that token only.
//
//   TDepoTransferi t;
//   t.satirlar = DepoTransferSatirlari(b, oturum).deger;
//   t.kaynakDepoID = ...; t.hedefDepoID = ...; t.tarih = ...; t.fisNo = "01";
//   t.sor = [](const QString& soru) { return Dialogs::yesNo(kDepoTransferBasligi, soru); };
//   const TDegerSonuc<int> s = t.Calistir(b);   // the lines written; a stop tells why
//
// A confirmed line is written in one transaction: the remaining quantity
// checked again, the two rows (each naming the other in
// TransferKarsiHareketID) and the line marked Pasif, under a lock per source
// warehouse and stock, so that two users cannot both take the last units
// and a run started again never moves a line twice.

#include "common/Sonuc.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

struct TBaglam;

inline const QString kDepoTransferBasligi = QStringLiteral("DEPO TRANSFER");
inline const QString kDepoTransferBasarili = QStringLiteral("Aktarma İşlemi Başarıyla Gerçekleşti");
inline const QString kDepoTransferYok = QStringLiteral("Aktarılan stok yok.");
inline const QString kDepoTransferAyniDepo = QStringLiteral("Kaynak ve Hedef Depo Aynı OLAMAZ.");
inline const QString kDepoTransferStokYok = QStringLiteral("Aktarılacak Stok Bulunamadı. Lütfen Stok Seçin");
inline const QString kDepoTransferBirdenAz =
    QStringLiteral("Aktarılacak Miktar Birden az olamaz. Lütfen Miktarı düzeltin.");
inline const QString kDepoTransferFazla =
    QStringLiteral("Aktarılacak Miktar Depoda Bulunan Miktardan Yüksek. Lütfen Miktarı düzeltin.");
inline const QString kDepoTransferDepoYok =
    QStringLiteral("Seçilen depo bulunamadı ya da silinmiş. Lütfen kaynak ve hedef depoyu yeniden seçin.");

// A new token for one opening of the window.
QString YeniTransferOturumu();

// A staging line as the run reads it.
struct TDepoTransferSatiri {
    int TransferID = 0;
    int StokID = 0;
    QString StokAdi;
    QString StokBirim;
    double Miktar = 0;
    double BFiyat = 0;
};

// What a new line takes from the window besides its card.
struct TDepoTransferBaslik {
    int KaynakDepoID = 0;
    int HedefDepoID = 0;
    QString TransferFisNo;
};

// The card a new line copies.
struct TDepoTransferKarti {
    int StokID = 0;
    QString StokKoduTXT, Barkod, StokAdi, StokBirim;
    double BFiyat = 0;  // the card's average purchase price with VAT
};

struct TDepoTransferSQL {
    using Sorgu = vn::db::Query;
    // The lines of the opening not yet moved, in the order they were added
    // (the window's list, editable by TransferID).
    static Sorgu ListeSQL(const QString& onEk, const QString& oturum);
    static Sorgu BosaltSQL(const QString& onEk, const QString& oturum);
    static Sorgu SatirEkleSQL(const QString& onEk, const QString& oturum, const TDepoTransferBaslik& baslik,
                              const TDepoTransferKarti& kart);
    static Sorgu MiktarArtirSQL(const QString& onEk, const QString& oturum, int transferID);
    static Sorgu SatirSilSQL(const QString& onEk, const QString& oturum, int transferID);
    // The line moved: only while it was not (the run writes it once).
    static Sorgu PasifSQL(const QString& onEk, const QString& oturum, int transferID);
    // The live card of a barcode with its balance columns, the first one.
    static Sorgu BarkodKartSQL(int tur, const QString& onEk, const QString& barkod);
    // TopGiren, TopCikan, TopKalan of a stock in a warehouse (kinds below
    // 100, live rows); locking on SQL Server.
    static Sorgu MiktarSQL(int tur, const QString& onEk, int depoID, int stokID);
    // The live warehouses of the two ids.
    static Sorgu CanliDepolarSQL(const QString& onEk, int kaynakDepoID, int hedefDepoID);
    // No row of CariHareket: the dataset the run adds its rows to.
    static Sorgu BosHareketSQL(const QString& onEk);
    static Sorgu KarsiBaglaSQL(const QString& onEk, int cariHareketID, int karsiID);
};

// Opening the window: refused for a read-only right ScrYetkiDepoTransfer
// ("Bu Bölüme girmeye yetkiniz Yok!").
TSonuc DepoTransferYetkisi(const TBaglam& b);

// The lines of the opening, emptied (" Temizle ", opening and closing).
TSonuc DepoTransferBosalt(const TBaglam& b, const QString& oturum);
// The lines not yet moved, in order.
TDegerSonuc<QList<TDepoTransferSatiri>> DepoTransferSatirlari(const TBaglam& b, const QString& oturum);

// "Barkod Girin :": a line of the opening whose barcode begins with the text
// (case ignored) gets 1 more; else a new line for the live card whose
// barcode is the text. The value is the line's TransferID; Bulunamadi when
// no card has that barcode (the window offers the picker, nothing added).
enum class TBarkodSonucu { Artirildi, Eklendi, Bulunamadi };
struct TBarkodEklendi {
    TBarkodSonucu sonuc = TBarkodSonucu::Bulunamadi;
    int TransferID = 0;
};
TDegerSonuc<TBarkodEklendi> DepoTransferBarkod(const TBaglam& b, const QString& oturum, const QString& barkod,
                                               const TDepoTransferBaslik& baslik);
// A new line for a card (the picker's choice); the value is its TransferID.
TDegerSonuc<int> DepoTransferKartEkle(const TBaglam& b, const QString& oturum, const TDepoTransferBaslik& baslik,
                                      const TDepoTransferKarti& kart);
// The "Sil" cell: the line removed (only a line of the opening).
TSonuc DepoTransferSatirSil(const TBaglam& b, const QString& oturum, int transferID);

// "Miktar Hesapla": what went in, out and remains of a stock in a warehouse.
struct TDepoMiktar {
    double TopGiren = 0;
    double TopCikan = 0;
    double TopKalan = 0;
};
TDegerSonuc<TDepoMiktar> DepoStokMiktari(const TBaglam& b, int depoID, int stokID);

// The question of a line, as the user reads it.
QString DepoTransferSorusu(const QString& kaynakAdi, const QString& hedefAdi, double miktar, const QString& stokAdi);

// " TRANSFER İŞLEMİ BAŞLAT ".
class TDepoTransferi {
public:
    using Soru = std::function<bool(const QString& soru)>;

    QList<TDepoTransferSatiri> satirlar;  // in list order; lines already moved are skipped
    int kaynakDepoID = 0;
    int hedefDepoID = 0;
    QDate tarih;
    QString fisNo;
    QString oturum;  // the opening whose lines are marked moved
    Soru sor;        // a line's question (title kDepoTransferBasligi); true: write it

    // The value is the lines written. Refused before any question: the same
    // warehouse, a source or target not live, no line or a line without a
    // card. Then line by line: a quantity below 1 or above what remains in
    // the source stops the run (lines written before stay written); a No
    // skips the line. At the end kDepoTransferBasarili (information) when a
    // line was written, else kDepoTransferYok. A failure of a line's
    // statements writes nothing of that line and stops the run.
    TDegerSonuc<int> Calistir(const TBaglam& b) const;
};
