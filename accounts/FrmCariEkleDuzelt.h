#pragma once

// "Firma / Kişi Hesap Ekle / Düzelt": the modal dialog that shows, edits or
// creates one account card, with its special prices and sub-accounts. Every
// window that offers a new card or the editing of one opens it:
//
//   const int id = FormGetir(FrmCariEkleDuzelt)->FnkCariProfilGoster(CariID, PrfDuzeltme);
//   if (id > 0) ... reload the list; FrmCariEkleDuzelt->ADOCariKart still holds the card
//
// The result is the card's CariID after the dialog closed: 0 for a new card
// that was not saved, a missing id, or a user whose "ScrYetkiCari" is
// "SALTOKUNUR" (then nothing is shown, in every mode). The card's web
// password never enters ADOCariKart: the box is empty on every show, a
// typed password is stored hashed, an empty box keeps the stored one.

#include "accounts/ProfilGosterTuru.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

#include <QString>

#include <functional>

class QLineEdit;
class QPushButton;
class QTabWidget;
class TCariAyarPaneli;
class TCariKartBilgiPaneli;
class TCariOzelFiyatPaneli;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
class DbEdit;
}  // namespace vn::ui

class TFrmCariEkleDuzelt : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmCariEkleDuzelt(QWidget* parent = nullptr);
    ~TFrmCariEkleDuzelt() override;

    int FnkCariProfilGoster(int CariID, TProfilGosterTuru PrflGostermeTuru);
    int FnkCariEkleParam(const QString& iUnvan, const QString& iYetkili, const QString& iTel1, const QString& iTel2,
                         const QString& iTel3);

    vn::db::Dataset* ADOCariKart = nullptr;
    vn::db::Dataset* adoAltCariler = nullptr;

    QTabWidget* Sayfalar = nullptr;
    TCariKartBilgiPaneli* Bilgi = nullptr;      // "Kişi/Firma Bilgileri "
    TCariAyarPaneli* Ayarlar = nullptr;         // "Ayarlar"
    TCariOzelFiyatPaneli* OzelFiyat = nullptr;  // "Ozel Isk."
    QWidget* TabWeb = nullptr;                  // "Web Ayarları", hidden
    vn::ui::DbEdit* EdtKullaniciAdi = nullptr;
    QLineEdit* EdtSifre = nullptr;              // unbound, masked
    QWidget* TabAltCariler = nullptr;           // "Alt Cariler"
    vn::ui::DataGrid* cxAltCariler = nullptr;
    QPushButton* BTNAltHesapEkle = nullptr;
    QPushButton* BTNAltHesapIptal = nullptr;

    QPushButton* BTNKaydet = nullptr;           // "KAYDET (F5)"
    QPushButton* BTNKapat = nullptr;            // "KAPAT" (Esc)
    QPushButton* BTNYardim = nullptr;           // "Online Yardım"
    QPushButton* BTNKaydetBorcAlacak = nullptr;  // "KAYDET > BORÇ ALACAK EKLE"

    // The steps of "KAYDET > BORÇ ALACAK EKLE" after the card is stored: a
    // new debit/credit movement of the card, then its statement. The
    // windows that do them install them; an empty one is skipped.
    static std::function<void(int CariID)> CariHareketEkle;
    static std::function<void(int CariID)> CariHareketTek;

    // Posts the card, a special price row being edited and a typed
    // password, in one transaction; false (after the message) on a failure.
    bool Kaydet();

    void BTNKaydetClick();
    void BTNKapatClick();
    void BTNKaydetBorcAlacakClick();
    void BTNYardimClick();
    void BTNAltHesapEkleClick();
    void BTNAltHesapIptalClick();
    void AltCarileriYukle();

    static constexpr int YardimSayfasi = 7;

    // Declares the fields of ADOCariKart on a dataset (its statement:
    // TCariKartSQL::EditorKartSQL, accounts/CariKartKurali.h).
    static void KartAlanlari(vn::db::Dataset& ds);

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    // Steps 1 to 4 of both entry methods; false without the right.
    bool kartiAc(int CariID);
    int sonuc() const;
    int aktifCariID() const;
    void yeniKart();
    int gosterVeBekle();
};

extern TFrmCariEkleDuzelt* FrmCariEkleDuzelt;
