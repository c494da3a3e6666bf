#pragma once

// TKontrolData: the checks and fillers many windows share. One instance,
// KontrolData, created with the core services (CoreServices::init).
//
// - Default records, run after every login and every change of company or
//   period (the main window's steps): an example account, an example stock
//   card and a default warehouse (CtrlIlkKayitlar), the open-account, cash
//   box and bank rows (BTNKasaBankaVarMi), the default account categories and
//   staff positions (BTNHesapTuruKontrol). Each set is added only when its
//   test finds nothing, and the test and the inserts of a step run in one
//   transaction under a lock (core/Kilit.h), so that two workstations logging
//   in at once add one set and a failure half way adds none.
// - Soft delete of account, staff and stock cards under the user's rights:
//   a card without live movements is marked deleted after a question; a card
//   with live movements may be marked old instead. The UPDATE itself requires
//   that no live movement refers to the card, so a movement posted by another
//   workstation after the question keeps the card, and the user is told.
// - The cash-and-bank delete check, the warehouse list and the type-ahead
//   combo boxes over the card tables.
//
// Ids and typed texts are bound; only column names chosen by the calling code
// go into SQL text, and a name that is not a plain identifier finds nothing.
// SQL failures show the error window.

#include "platform/db/Dataset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class QComboBox;
namespace vn::db {
class Connection;
}

// Which cards the account combo lists.
enum TCariListTipi : int {
    CLTTumu = 0,      // all cards
    CLTCari = 1,      // accounts: PerakendeCari not true and CariHesapTurID 0
    CLTPersonel = 2,  // staff: CariHesapTurID 1
};

class TKontrolData {
public:
    TKontrolData() = default;
    TKontrolData(const TKontrolData&) = delete;
    TKontrolData& operator=(const TKontrolData&) = delete;

    // ------------------------------------------------------------ default records
    void CtrlIlkKayitlar();
    void BTNKasaBankaVarMi();
    void BTNHesapTuruKontrol();

    // ------------------------------------------------------------ deletes
    // True when the card was marked deleted; false when refused, declined,
    // marked old instead, or when nothing could be marked.
    bool SilCariKart(int CariID);
    bool SilPersonelKart(int TabloKayitID);
    bool SilStokKart(int StokID);
    // True when no live movement uses the cash box or bank.
    bool KasaSilmeKontrol(int KasaBankaID);

    // Opens the query on the live warehouses (DepoID order; callers take the
    // first row as the default one). False when it could not be opened.
    bool fnkAcDepoListele(vn::db::Dataset& iAdoDepo);

    // ------------------------------------------------------------ combos
    // Fill the combo's drop-down with the search column of up to its
    // maxVisibleItems() cards, ordered by that column: a text column
    // containing the text (LIKE), an integer column equal to it; any other
    // field type adds no search condition. The account forms mark deleted
    // cards "[SİLİNDİ] ". No match: the one item "Bulunamadı!" and 0. An
    // editable combo keeps the text typed into it. The result is the first
    // row's returnField; fnkComboBoxCariKart gives it only for a search text.
    QVariant fnkComboBoxCariKart(QComboBox* iComboBox, const QString& iSearchFieldName, TCariListTipi iCariListTipi,
                                 vn::db::DataType iFieldType, const QString& returnField, const QString& iAraFieldTXT);
    // Every card of the table, staff and deleted ones included; the search
    // text is the combo's own text.
    QVariant fnkAraCariCombo(QComboBox* iComboBox, const QString& iSearchFieldName, vn::db::DataType iFieldType,
                             const QString& returnField);
    // Live stock and service cards.
    QVariant fnkComboBoxStokKart(QComboBox* iComboBox, const QString& iSearchFieldName, vn::db::DataType iFieldType,
                                 const QString& returnField, const QString& iAraFieldTXT);
    // Live service cards (StokTurKodu 1) of the income and expense documents.
    QVariant fnkComboBoxGelGidKart(QComboBox* iComboBox, const QString& iSearchFieldName, vn::db::DataType iFieldType,
                                   const QString& returnField, const QString& iAraFieldTXT);

    // ------------------------------------------------------------ rules and SQL texts
    // Statements in the program's dialect (before MSSQLSorgu), for a kind
    // (VT_ACCESS, VT_MSSQL, VT_MYSQL) and a table prefix; values are ":Name"
    // parameters.
    struct Sorgu {
        QString sql;
        QVariantMap params;
    };

    // One default set: when the test (the first live row of the table under
    // the condition) finds nothing, the rows are inserted in order.
    struct TIlkKayitSeti {
        QString tablo;      // with its prefix
        QString anahtar;    // key column the test reads
        QString kosul;      // the test's condition
        QStringList kolonlar;
        QList<QVariantList> satirlar;
    };
    static QList<TIlkKayitSeti> IlkKayitSetleri(const QString& onEk);  // CtrlIlkKayitlar
    static QList<TIlkKayitSeti> KasaBankaSetleri(const QString& onEk);  // BTNKasaBankaVarMi
    static QList<TIlkKayitSeti> HesapTuruSetleri();                    // BTNHesapTuruKontrol (shared table)
    static QString IlkKayitTestSQL(const TIlkKayitSeti& set, int tur);
    static QString IlkKayitEkleSQL(const TIlkKayitSeti& set);
    // Runs the sets on a connection in one locked transaction (lock name
    // `adim`), without the error window. Adds the number of rows inserted
    // to *eklenen.
    static bool IlkKayitlariEkle(vn::db::Connection& c, const QString& adim, const QList<TIlkKayitSeti>& setler,
                                 int* eklenen = nullptr, QString* hata = nullptr, QString* sql = nullptr);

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
    static QString DepoListeSQL(int tur, const QString& onEk);

    enum class TComboTuru { Cari, CariAra, Stok, GelGid };
    // The combo's query; sql is empty when a column name is no plain
    // identifier or an integer search text is no number.
    static Sorgu ComboSQL(TComboTuru combo, const QString& onEk, TCariListTipi listeTipi,
                          const QString& iSearchFieldName, vn::db::DataType iFieldType, const QString& returnField,
                          const QString& aranan, int satirSayisi);

    // Tests run this between finding no default row and inserting one, to
    // widen the window in which another workstation could do the same.
    static std::function<void()> SinamaAraAdimi;

private:
    bool kartSil(TKartTuru tur, int id);
    void ilkKayitlar(const QString& adim, const QList<TIlkKayitSeti>& setler);
    QVariant comboDoldur(QComboBox* combo, TComboTuru tur, TCariListTipi listeTipi, const QString& alan,
                         vn::db::DataType alanTuru, const QString& donus, const QString& aranan, bool sonucAramayla);
};

extern TKontrolData* KontrolData;
