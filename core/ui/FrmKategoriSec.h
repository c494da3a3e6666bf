#pragma once

// The category tree of the shared table Kategoriler (no table prefix: common
// to every company and period), one tree per kind (KatTurID), and the
// category picker and editor over it.
//
//   const int id = FormGetir(FrmKategoriSec)->fnkKategoriSecBul(kart.KategoriID, KatCariKart2);
//   kart.KategoriAdi = TFrmKategoriSec::fnkKategoriTXT(id);   // "ANA  ALT  EN ALT"
//
// The SQL pieces list windows of every subsystem use are static and need no
// window:
//   sql = TFrmKategoriSec::fnkKatTreeSQL_adoQuery() + " Select " + TFrmKategoriSec::fnkSQLKatLevel("CariKart")
//         + "* From " + onEk + "ChKart Where Silindi=False" + TFrmKategoriSec::fnkKategoriSQL_ID_Query(katID);
//
// The picker: "KAPAT" returns the current row's KatID (0 for an empty kind);
// Esc and the close box cancel and return the KategoriID given. "EKLE Ana
// Kat." and "EKLE Alt Kat." add a category (a cancelled or empty input adds
// nothing), "Düzelt" renames the current one. There is no delete.
//
// Parent chains that run in a circle (AnaKatID) end the path text and the
// subtree walk instead of hanging them.

#include "core/KategoriKurali.h"
#include "platform/ui/Form.h"

#include <QList>
#include <QPair>
#include <QString>

class QComboBox;
class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DatasetTreeView;
}

// Kinds of categories (KatTurID).
enum TKategoriTurID : int {
    KatOther0 = 0,         // "Diğer"
    KatStokKart1 = 1,      // "Stok Kategorileri": stock and service cards
    KatCariKart2 = 2,      // "Cari Kategorileri": accounts
    KatHizmetKart3 = 3,    // "Hizmet Kartları"
    KatPersPozisyon4 = 4,  // "Personel - Pozisyon": staff positions
};

class TFrmKategoriSec : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmKategoriSec(QWidget* parent = nullptr);

    vn::ui::DatasetTreeView* EdtKategoriList = nullptr;  // KatID, AnaKatID, KategoriAdi
    QComboBox* EdtKatTurID = nullptr;                    // hidden; the kind, set by code
    QPushButton* BTNAnaKatEkle = nullptr;                // "EKLE Ana Kat."
    QPushButton* BTNAltKatEkle = nullptr;                // "EKLE Alt Kat."
    QPushButton* BTNDuzelt = nullptr;                    // "Düzelt"
    QPushButton* BTNKapat = nullptr;                     // "KAPAT"
    vn::db::Dataset* AdoKategori = nullptr;              // the categories of the kind

    // The picker: the categories of the kind, positioned on KategoriID (the
    // first row when it is not there), shown modally unless already showing.
    int fnkKategoriSecBul(int KategoriID, TKategoriTurID KatTurID);

    void BTNAnaKatEkleClick();
    void BTNAltKatEkleClick();
    void BTNDuzeltClick();
    void BTNKapatClick();

    // The kind list's texts, by value (0 .. 5; "ek" is used by nothing).
    static QStringList KategoriTurleri();
    // Fills a picker's category filter with the tree of one kind, in order,
    // each name indented by its depth (item data KatID); the chosen category
    // stays chosen when it is still there, else the first.
    static void KategoriComboDoldur(QComboBox* combo, int iKatTurID);

    // ------------------------------------------------------------ services
    // The rules of core/KategoriKurali.h on the running program's session,
    // a failure shown.
    // The category's path from the top, names joined by two blanks; empty
    // when the category does not exist.
    static QString fnkKategoriTXT(int KatID);
    // Sets the query to the categories of one kind and opens it.
    static bool fnkAdoOPEN(vn::db::Dataset& AdoX, int iKatTurID);
    // The select-list columns of a card query (KatLevelSQL).
    static QString fnkSQLKatLevel(const QString& iTabloKodu);
    // The tree prefix the SQL Server column needs (KatTreeSQL).
    static QString fnkKatTreeSQL_adoQuery();
    // " and KategoriID IN (…) ": the category and every category below it
    // (KategoriAltKosulu, its values written into the text).
    static QString fnkKategoriSQL_ID_Query(int KatID);
    // The session-free pieces, kept here for the callers that name them so.
    static QString KatLevelSQL(const QString& iTabloKodu, int tur, const QString& onEk)
    {
        return ::KatLevelSQL(iTabloKodu, tur, onEk);
    }
    static QString KatTreeSQL(int tur) { return ::KatTreeSQL(tur); }

private:
    int aktifKatID() const;
    // Inserts a category of the current kind; false when nothing was added.
    bool kategoriEkle(int anaKatID, const QString& ad);
};

extern TFrmKategoriSec* FrmKategoriSec;
