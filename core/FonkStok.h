#pragma once

// TfonkStok: the line arithmetic of stock lines (invoice, retail, order,
// dispatch-note, service-form and stock-window lines), a new line's
// defaults, a document's totals, and the stock lookup and price fill of the
// line grids.
//
// The arithmetic is one pure function (StokSatirHesapla: line inputs ->
// output amounts) with options for the forms the windows use; the Dataset
// adapters read the inputs from the current row and write the HSB...
// calculated fields. The shared routine of the document windows is
//   fonkStok->fnkStokHarCALC(ds)              (from onCalcFields)
// and a stock window or a document variant passes its form:
//   fonkStok->StokSatirHesapla(ds, TStokSatirSecenek::ListeBicimi());
//
// Money rounding (TutarYuvarla) works on the value's 15-digit decimal form,
// half away from zero, as formatting with "###############.##" did: 2.675
// gives 2.68 although the double lies just below 2.675.
//
// The lookups bind every typed value; only column names chosen by the code
// ("StokKoduTXT", "Barkod", "StokAdi", "StokID") go into the SQL text, and a
// name that is not a plain identifier is refused. On SQL Server they call the
// catalog's procedures (EXEC Nvs_<prefix>SPStokBul ...), elsewhere the
// statements below through the dialect layer.

#include "common/Sonuc.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"

#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

struct TBaglam;
struct TProgramAyarlari;

// ---------------------------------------------------------------- arithmetic

// Inputs of one line (stored columns of the row; an empty column reads 0).
struct TStokSatirGirdi {
    double BFiyat = 0;   // unit price
    double Miktar = 0;   // quantity
    bool KdvDahil = false;  // the unit price includes VAT
    double KDVOran = 0;
    double IskOran[5] = {};  // successive discounts, percent
    double OTVOran = 0;      // special consumption tax, percent
    double OIVOran = 0;      // special communication tax, percent
    double TevkifatPayOran = 0;    // VAT withholding numerator
    double TevkifatPaydaOran = 0;  // and denominator (5 and 10 = half)
    double KesintiOran[5] = {};    // deductions, percent
    double smm_stopaj_oran = 0;    // income-tax withholding of a freelance receipt, percent
    int IslemKodu = 0;             // 0 sale/out, 1 purchase/in (warehouse form only)
};

// How a caller computes: the shared routine and the window forms differ only
// in these switches.
struct TStokSatirSecenek {
    bool Yuvarla = false;            // two-decimal rounding of the gross, the included VAT, each discount, the net and the VAT
    bool Kesintiler = false;         // five deductions, totalled and taken off the net
    bool Stopaj = false;             // freelance withholding (in the deduction total)
    bool SifirFiyattaDur = true;     // clear the main outputs first and stop on a zero price
    bool AraToplamHepTemizle = true; // off: HSBAraToplam is cleared only for IslemKodu 0 (warehouse form)
    bool OzelVergiler = true;        // special communication and consumption taxes, VAT withholding
    double EkIskontoOran = 0;        // a sixth discount from the document header (after IskOran5)

    // fnkStokHarCALC of the document windows: rounding by the setting,
    // deductions and freelance withholding where the dataset has them.
    static TStokSatirSecenek OrtakHesap(bool yuvarla);
    // The full form of the stock windows and the standard form of the order,
    // quote and dispatch-note windows: never rounded, no deductions. With a
    // header discount: the production order and the income/expense invoice.
    static TStokSatirSecenek TamBicim(double ekIskontoOran = 0);
    // The list windows: no clearing, no stop on a zero price, no special
    // taxes and no withholding.
    static TStokSatirSecenek ListeBicimi();
    // The warehouse movements window: the list form with a clearing step
    // (HSBAraToplam only for sales) and a stop on a zero price.
    static TStokSatirSecenek DepoBicimi();
};

// Outputs; an empty optional is a calculated field left empty.
struct TStokSatirSonuc {
    std::optional<double> HSBAraToplam;         // before discounts, without VAT
    std::optional<double> HSBIskontoTutar;      // total discount
    std::optional<double> HSBIskontoHaric;      // after discounts, before taxes
    std::optional<double> HSBOTVTutar;
    std::optional<double> HSBOTVDahilTopFiyat;  // after discounts plus special consumption tax
    std::optional<double> HSBOIVTutar;
    std::optional<double> HSBKdvTutar;          // VAT payable, after withholding
    std::optional<double> HSBTevkifatTutar;     // withheld VAT
    std::optional<double> HSBKdvDahilFiyat;     // after discounts plus VAT plus special consumption tax
    std::optional<double> HSBKesintiTutar[5];   // HSBKesinti1Tutar ... HSBKesinti5Tutar
    std::optional<double> hsbKesintiTOPLAMTutar;
    std::optional<double> HSBsmm_stopaj_tutar;
    std::optional<double> HSBNetTutar;
};

// The line arithmetic. A percentage p of x is x * p / 100 in every form, so
// the forms agree to the last bit where their rules agree.
TStokSatirSonuc StokSatirHesapla(const TStokSatirGirdi& girdi, const TStokSatirSecenek& secenek);

// x rounded to two decimals, half away from zero, on its 15-significant-digit
// decimal form; an amount that rounds to zero gives +0. Not finite: unchanged.
double TutarYuvarla(double x);

// The quantity as the user's locale writes it: no group separator, as many
// decimals as needed.
QString StokMiktarMetni(double miktar);

// ---------------------------------------------------------------- price rules

// What the price fill reads of a stock card, of the account's special row
// and of the account card. A missing row is all zeros and false.
struct TStokKartFiyat {
    bool bulundu = false;
    double KdvOran = 0;
    bool KdvDahilAlisFiyat = false;
    bool KDVDahilSatisFiyat = false;
    double AlisFiyat1 = 0;
    double SatisFiyat1 = 0;
    double AlisIskOran[5] = {};
    double SatisIskOran[5] = {};
};
struct TOzelFiyatIskonto {
    bool bulundu = false;
    bool CariOzelFiyatKullan = false;
    double Alis1 = 0;
    double Satis1 = 0;
    bool CariOzelIskontoKullan = false;
    double CIskontoAlis[5] = {};
    double CIskontoSatis[5] = {};
};
struct TCariGenelIskonto {
    bool GenelIskontoKullan = false;
    double GenelIskontoAlis1 = 0;
    double GenelIskontoSatis1 = 0;
};
// The line values the price fill sets; empty ones stay as they are.
struct TSatirFiyat {
    std::optional<double> KDVOran;
    std::optional<bool> KdvDahil;
    std::optional<double> BFiyat;
    std::optional<double> IskOran[5];
};
// The price fill's rule for a line of direction islemKodu whose price is
// bFiyat: the card's VAT rate when above 0; for a sale (0) or purchase (1)
// with no price yet, the VAT flag and price of the card or the special row
// and the discounts (the account's general discount into IskOran1, then
// discount 1 of the special row or card only when above 0, discounts 2..5
// always).
TSatirFiyat FiyatIskontoKurali(const TStokKartFiyat& kart, const TOzelFiyatIskonto& ozel,
                               const TCariGenelIskonto& cari, int islemKodu, double bFiyat);
// The same rule of the opening-stock line: no general discount, and the first
// discount rate written as well when it is 0.
TSatirFiyat DevirFiyatIskontoKurali(const TStokKartFiyat& kart, const TOzelFiyatIskonto& ozel, int islemKodu,
                                    double bFiyat);

// Unit price by module word: "STOKHAREKET" (also for an empty word) gives the
// purchase price for IslemKodu other than 0, else the sale price; "PSATIS"
// the retail price, or the sale price when that is 0; any other word 0.
double BirimFiyatKurali(int islemKodu, const QString& modulID, double alisFiyat1, double satisFiyat1,
                        double satisFiyatPerakende);

// Quantity of a scale barcode: the typed text after the card's item part,
// without its last character (the check digit), as a number, divided by the
// divisor when that is above 0; 0 when it is no number.
double TeraziMiktari(const QString& aranan, const QString& kartBarkod, double barkodMiktarBolen);

// ---------------------------------------------------------------- serial numbers

// A serial number's state on a stock card, from its one source: the serial
// rows (StokSeriNoHareket, direct entries included, rows of deleted movements
// not) and the serial numbers written on live movement rows (a line's own
// column), a line that has the number in both counted once. Movements in
// (IslemKodu 1: bought, or a sale given back) and out (0: sold, or a
// purchase given back) are counted: it is in stock while more came in than
// went out. The serial window's button and the line's column both read it.
struct TSeriNoDurumu {
    int Giris = 0;
    int Cikis = 0;
    bool Alindi() const { return Giris > 0; }
    bool Stokta() const { return Giris > Cikis; }
};
// The movements of the serial on the card, by direction. The line being
// worked on is left out: its column (haricKolon) and, for a line posted with
// its column, its serial rows too (haricSatir); 0 leaves nothing out.
vn::db::Query SeriNoDurumSorgusu(const QString& onEk, const QString& seriNo, int stokID, int haricKolon,
                                 int haricSatir);
// The card's serial numbers in stock, each once: those of the movement rows
// first, then the serial rows, in the order they came in.
vn::db::Query StoktakiSeriNoSorgusu(int tur, const QString& onEk, int stokID);
TDegerSonuc<TSeriNoDurumu> SeriNoDurumu(const TBaglam& b, const QString& seriNo, int stokID, int haricKolon,
                                        int haricSatir);
// Whether a movement of the direction may carry the serial: a purchase of one
// in stock is refused ("Seri Numarası zaten alış yapılmış.."), a sale of one
// never bought ("Alışı yapılan böyle bir seri no yok. ...") or not in stock
// ("Bu seri numaralı ürün satış zaten yapılmış."). Other directions pass.
TSonuc SeriNoHareketUygun(const TBaglam& b, const QString& seriNo, int stokID, int islemKodu, int haricKolon,
                          int haricSatir);

// ---------------------------------------------------------------- service

// A missing mandatory field of a line dataset (price, quantity, a rate, an
// output field): the calling window gets this error.
class TStokHesapHatasi : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TfonkStok {
public:
    TfonkStok() = default;
    TfonkStok(const TfonkStok&) = delete;
    TfonkStok& operator=(const TfonkStok&) = delete;

    // The shared line arithmetic on the current row: rounding by the live
    // setting cbFTRKesinYuvarla (ProgramAyari()), the deductions and the freelance withholding where
    // the dataset has all their fields (skipped silently otherwise). Always 0;
    // throws TStokHesapHatasi for a missing mandatory field.
    int fnkStokHarCALC(vn::db::Dataset& iAdoHareket);
    // The same arithmetic in a window's own form. IslemKodu is read only by
    // the warehouse form. Output fields the form leaves empty are cleared.
    static int StokSatirHesapla(vn::db::Dataset& iAdoHareket, const TStokSatirSecenek& secenek);
    // The current row's inputs (missing optional fields read 0).
    static TStokSatirGirdi SatirGirdisi(vn::db::Dataset& iAdoHareket);

    // A new line's defaults (fields the dataset lacks are skipped); VAT rate
    // and VAT flag from the live settings edtFTDefaultKDVoran and
    // cbFTRdefaultKDVDahil; a rule gives the settings of its context.
    void fnkStokHarOnNew(vn::db::Dataset& iAdoHareket);
    static void fnkStokHarOnNew(vn::db::Dataset& iAdoHareket, const TProgramAyarlari& ayar);

    // Opens iAdoHSB on the totals of the document whose id is the header's
    // CariHareketID.
    TSonuc fnkHSBFtBakiye(vn::db::Dataset& iAdoHSB, vn::db::Dataset& iAdoFatura);

    // Finds a stock card by iFieldName ("StokKoduTXT", "Barkod", "StokAdi"
    // or an integer column such as "StokID") and fills the current line,
    // which is put in edit when it is not: identity, unit, extra fields, the
    // weighed quantity of a scale barcode, price and discounts. iHareketTurID
    // is "STOKHAREKET" or "PSATIS" (retail till). Not found, the window may
    // offer the list (StokBulVeyaSec,
    // core/ui/StokBulSec.h, asks) and put the chosen card with
    // SecilenStokAktar. A price look-up that failed is told in the result,
    // with the card on the line.
    enum class TStokBul {
        Bulundu,     // the card is on the line
        Bulunamadi,  // no card matches: the list may be offered
        Aranmadi,    // nothing to look for, or the search failed (the result tells)
    };
    TDegerSonuc<TStokBul> fnkStokBulHrk(const QString& iFieldName, const QString& ArananKelime,
                                    const QString& iHareketTurID, vn::db::Dataset& iAdoHareket,
                                    vn::db::DataType iFieldType = vn::db::DataType::String);
    // Puts the picker's current card on the line as fnkStokBulHrk does.
    static TDegerSonuc<bool> SecilenStokAktar(vn::db::Dataset& secilen, const QString& iHareketTurID,
                                              vn::db::Dataset& iAdoHareket);
    // Fills VAT rate, VAT flag, price and discounts of the current line from
    // the card, the account's special row and the account's general discount.
    TSonuc FnkAktarBFiyatIskonto(int CariID, int StokID, vn::db::Dataset& iAdoHareket);
    // The opening-stock line's fill (DevirFiyatIskontoKurali): card and
    // special row read with a plain SELECT on every kind.
    static TSonuc DevirFiyatIskontoAktar(int CariID, int StokID, vn::db::Dataset& iAdoHareket);
    // Opens the caller's query on the matching card; nothing when the field
    // name or the text is empty. deger: a card was found.
    TDegerSonuc<bool> fnkStokBulAdo(vn::db::Dataset& AdoStokBul, const QString& iFieldName,
                                    vn::db::DataType iFieldType, const QString& ArananKelime);

    // ------------------------------------------------------------ SQL texts
    // In the program's base dialect (before MSSQLSorgu), for a kind
    // (VT_ACCESS, VT_MSSQL, VT_MYSQL) and table prefix; values are ":Name"
    // parameters.
    using Sorgu = vn::db::Query;
    // The card search, in the order to try: on SQL Server the one EXEC;
    // elsewhere the exact match, then, for a text field, the scale-barcode
    // match (a card with BarkodTurID 1 whose first BarkodUzunluk characters
    // equal those of the text, BarkodUzunluk above barkodUzunlukAlt). Empty
    // when the field name is no plain identifier, or the integer text no
    // integer.
    static QList<Sorgu> StokBulSorgulari(int tur, const QString& onEk, const QString& alan,
                                         vn::db::DataType alanTuru, const QString& aranan, int barkodUzunlukAlt = 2);
    static Sorgu StokKartSorgusu(int tur, const QString& onEk, int stokID);
    static Sorgu OzelFiyatSorgusu(int tur, const QString& onEk, int cariID, int stokID);
    static Sorgu CariGenelIskontoSorgusu(const QString& onEk, int cariID);
    static Sorgu BirimFiyatSorgusu(int tur, const QString& onEk, int stokID);
    static Sorgu FtBakiyeSorgusu(int tur, const QString& onEk, int faturaID);

private:
    // Opens the statements in turn on the dataset until one gives a row
    // (none: the dataset is open and empty).
    static TSonuc kartAc(vn::db::Dataset& ado, const QList<Sorgu>& sorgular);
    // The price fill; without fiyatIskonto only the card's VAT rate and flag.
    static TSonuc kartFiyatiAktar(int CariID, int StokID, vn::db::Dataset& iAdoHareket, bool fiyatIskonto,
                                  bool devir = false);
    // Price, discounts and unit price after a card is put on the line.
    static TSonuc fiyatAdimlari(const QString& modul, vn::db::Dataset& satir);
};

extern TfonkStok* fonkStok;
