#pragma once

// The checks and fillers many windows share, as rules on a context; the
// service the windows call (TKontrolData, core/ui/KontrolData.h) asks the
// questions and shows the results.
//
// - Default records, run after every login and every change of company or
//   period: an example account, an example stock card and a default
//   warehouse (IlkKayitSetleri), the open-account, cash box and bank rows
//   (KasaBankaSetleri), the default account categories and staff positions
//   (HesapTuruSetleri). Each set is added only when its test finds nothing,
//   and the test and the inserts of a step run in one transaction under a
//   lock (common/Kilit.h), so that two workstations logging in at once add
//   one set and a failure half way adds none.
// - Soft delete of account, staff and stock cards under the user's rights:
//   KartSilDurumu tells whether the card may go (no right, no live
//   movement, live movements); KartSil marks a card without live movements
//   deleted, KartEskiYap marks one with movements old. The UPDATE itself
//   requires that no live movement refers to the card, so a movement posted
//   by another workstation after the question keeps the card, and the result
//   says so.
// - The cash-and-bank delete check, the warehouse list and the statements of
//   the type-ahead combo boxes over the card tables.
//
// Ids and typed texts are bound; only column names chosen by the calling code
// go into SQL text, and a name that is not a plain identifier finds nothing.

#include "common/Sonuc.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>

struct TBaglam;
namespace vn::db {
class Connection;
}

// Which cards the account combo lists.
enum TCariListTipi : int {
    CLTTumu = 0,      // all cards
    CLTCari = 1,      // accounts: PerakendeCari not true and CariHesapTurID 0
    CLTPersonel = 2,  // staff: CariHesapTurID 1
};

class TKontrolKurali {
public:
    // Statements in the program's dialect (before MSSQLSorgu), for a kind
    // (VT_ACCESS, VT_MSSQL, VT_MYSQL) and a table prefix; values are ":Name"
    // parameters.
    using Sorgu = vn::db::Query;

    // ------------------------------------------------------------ default records
    // One default set: when the test (the first live row of the table under
    // the condition) finds nothing, the rows are inserted in order.
    struct TIlkKayitSeti {
        QString tablo;      // with its prefix
        QString anahtar;    // key column the test reads
        QString kosul;      // the test's condition
        QStringList kolonlar;
        QList<QVariantList> satirlar;
    };
    static QList<TIlkKayitSeti> IlkKayitSetleri(const QString& onEk);   // CtrlIlkKayitlar
    static QList<TIlkKayitSeti> KasaBankaSetleri(const QString& onEk);  // BTNKasaBankaVarMi
    static QList<TIlkKayitSeti> HesapTuruSetleri();                    // BTNHesapTuruKontrol (shared table)
    static QString IlkKayitTestSQL(const TIlkKayitSeti& set, int tur);
    static QString IlkKayitEkleSQL(const TIlkKayitSeti& set);
    // Runs the sets on a connection in one locked transaction (lock name
    // `adim`); the number of rows inserted.
    static TDegerSonuc<int> IlkKayitlariEkle(vn::db::Connection& c, const QString& adim,
                                             const QList<TIlkKayitSeti>& setler);
    // The three steps of the context's company (the account-type step works
    // on the shared table).
    static TSonuc CtrlIlkKayitlar(const TBaglam& b);
    static TSonuc BTNKasaBankaVarMi(const TBaglam& b);
    static TSonuc BTNHesapTuruKontrol(const TBaglam& b);

    // Tests run this between finding no default row and inserting one, to
    // widen the window in which another workstation could do the same.
    static std::function<void()> SinamaAraAdimi;

    // ------------------------------------------------------------ deletes
    enum class TKartTuru { Cari, Personel, Stok };
    // What differs between the three card deletes.
    struct TKartSilTanim {
        const char* yetkiAnahtari;  // screen key of the rights
        const char* yetkiBasligi;
        const char* yetkiMesaji;    // shown when the key holds "SALTOKUNUR"
        const char* tablo;          // without prefix
        const char* anahtar;        // key column, also the movement's column
        const char* silSoru;        // no live movement
        const char* eskiSoru;       // live movements: mark it old?
        const char* eskiKolonlar;   // what marks it old
        bool idOnce;                // an id below 1 is refused before the rights
    };
    static const TKartSilTanim& KartSilTanimi(TKartTuru tur);
    static Sorgu HareketVarSQL(TKartTuru tur, const QString& onEk, int id);
    static Sorgu KartSilSQL(TKartTuru tur, const QString& onEk, int id, const QDateTime& simdi);
    static Sorgu KartEskiSQL(TKartTuru tur, const QString& onEk, int id);
    static Sorgu KasaHareketSQL(const QString& onEk, int kasaBankaID);

    // Whether a card may be deleted. A refusal for the rights carries the
    // message to show (Uyari); a failed check its statement.
    enum class TKartSilDurum {
        Yok,          // no card to delete (an id below 1): nothing happens
        YetkiYok,     // the user's rights keep the card: the result tells why
        Silinebilir,  // no live movement: ask silSoru, then KartSil
        HareketVar,   // live movements: ask eskiSoru, then KartEskiYap
    };
    static TDegerSonuc<TKartSilDurum> KartSilDurumu(const TBaglam& b, TKartTuru tur, int id);
    // Marks the card deleted; refused (Uyari) when a movement came in since
    // the check. A staff card's delete is logged with it ("PERS_SIL").
    static TSonuc KartSil(const TBaglam& b, TKartTuru tur, int id);
    // Marks the card old; a staff card's is logged with it ("PERS_GIZLE").
    static TSonuc KartEskiYap(const TBaglam& b, TKartTuru tur, int id);

    // True when no live movement uses the cash box or bank.
    static TDegerSonuc<bool> KasaSilinebilir(const TBaglam& b, int KasaBankaID);

    // ------------------------------------------------------------ warehouses
    static QString DepoListeSQL(int tur, const QString& onEk);
    // Opens the query on the live warehouses (DepoID order; callers take the
    // first row as the default one).
    static TSonuc DepoListele(const TBaglam& b, vn::db::Dataset& iAdoDepo);

    // ------------------------------------------------------------ combos
    enum class TComboTuru { Cari, CariAra, Stok, GelGid };
    // The combo's query; sql is empty when a column name is no plain
    // identifier or an integer search text is no number.
    static Sorgu ComboSQL(TComboTuru combo, const QString& onEk, TCariListTipi listeTipi,
                          const QString& iSearchFieldName, vn::db::DataType iFieldType, const QString& returnField,
                          const QString& aranan, int satirSayisi);
    // The combo's rows: the return field's value and the text to show
    // (deleted accounts marked "[SİLİNDİ] ").
    struct TComboSatiri {
        QVariant deger;
        QString metin;
    };
    static TDegerSonuc<QList<TComboSatiri>> ComboSatirlari(const TBaglam& b, TComboTuru combo,
                                                           TCariListTipi listeTipi, const QString& alan,
                                                           vn::db::DataType alanTuru, const QString& donus,
                                                           const QString& aranan, int satirSayisi);
};
