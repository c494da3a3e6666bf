#pragma once

// The desk of one account, shared by the caller window (TFrmCariCallerID)
// and the quick operations window (TFrmCariHizliIslem): the statement's
// header, quick search and "Cari Değiştir" (TFrmCariHareketTek), the
// movements with typed debit and credit rows in one tab, the order headers
// in a second, the totals strip under them. What the two windows differ in
// is data (TCariMasaDuzen): their tool bars, the step after an order
// delete, the account boxes.
//
//   int id = FormGetir(FrmCariHizliIslem)->fnkCariIslemForm(CariID, 0, CIFDuzelt);
//
// Entered while it shows (its own search, a new call), the desk loads the
// account in place and returns; otherwise it shows modally. An id without a
// card shows nothing.

#include "accounts/FrmCariHareketTek.h"

class QLineEdit;
class QTabWidget;

// The modes of the two entry methods; accepted, carrying no behaviour.
enum TCallerIDFormCari : int { CIFSaltO = 0, CIFDuzelt = 1 };
using TCariIslemForm = TCallerIDFormCari;

// What tells the two desks apart.
struct TCariMasaDuzen {
    bool SiparislerDugmesi = false;     // "SİPARİŞLER" and a bottom "  İŞLEMLER  " that switch the tabs
    bool SilinceSiparisSekmesi = false; // after an order delete the orders tab comes to the front
    bool CariBilgisi = false;           // "BAKİYE DURUMU " and the read-only "Cari Bilgisi" boxes
    QString DegistirBaslik = QStringLiteral("Cari Değiştir");
    bool DegistirAltta = false;         // the account-change button on the bottom bar
};

class TCariMasa : public TFrmCariHareketTek {
    Q_OBJECT
public:
    vn::db::Dataset* adoSiparis = nullptr;

    QTabWidget* PCAna = nullptr;         // movements, orders
    vn::ui::DataGrid* cxSiparis = nullptr;
    QPushButton* BTNSiparisler = nullptr;    // "SİPARİŞLER" (movements bar)
    QPushButton* BTNAltIslemler = nullptr;   // "  İŞLEMLER  " (bottom bar)
    QPushButton* BTNAltSiparisler = nullptr; // "SİPARİŞLER" (bottom bar)
    QPushButton* BTNSiparisAl = nullptr;     // "SİPARİŞ AL"
    QPushButton* BTNSiparisDuzelt = nullptr; // "SİPARİŞ DÜZELT"
    QPushButton* BTNSiparisSil = nullptr;    // " SİPARİŞ SİL"
    QMenu* PMSiparis = nullptr;              // "Yeni Sipariş AL"
    QLabel* LblTopBorc = nullptr;            // "TOP. BORÇ"
    QLabel* LblTopAlacak = nullptr;          // "TOP. ALACAK"
    QLabel* LblTopBakiye = nullptr;          // "KALAN B."
    QTabWidget* PCCariBilgi = nullptr;       // "BAKİYE DURUMU ", "Cari Bilgisi"
    QLineEdit* EdtCariBilgi[7] = {};         // Tel1-Tel4, Adres1, Sehir1, Ilce1; read only

    const TCariMasaDuzen MasaDuzen;

    void BTNKaydetClick() override;
    void BTNDuzeltClick() override;
    void SiparisAlClick(bool yenile = true);
    void SiparisDuzeltClick();
    void SiparisSilClick();
    void SiparisListele();
    void HareketSekmesi();
    void SiparisSekmesi();

    static QString LayoutHareket() { return QStringLiteral("cxCariCallerBA.ini"); }
    static QString LayoutSiparis() { return QStringLiteral("cxCariCallerSiparis.ini"); }

protected:
    TCariMasa(const TCariMasaDuzen& duzen, QWidget* parent);
    // Loads the account (dates to this month, no due-date range, ordered by
    // date) and shows the window, or switches in place while it shows.
    // False when the card does not exist.
    bool masaGir(int CariID);
    void hesapGir(int CariID) override;
    void listelendi() override;
    void FormShow() override;
    void FormClose() override;

private:
    void toplamlariGoster();
    void cariBilgisiGoster();
    bool m_siparisEski = true;  // listed again while the orders tab was hidden
};
