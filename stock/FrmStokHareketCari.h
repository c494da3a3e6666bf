#pragma once

// "STOK HAREKETLERİ": the desk of stock rows without an invoice. On the
// account side (TFrmStokHareketCari, "STOK ALIŞ SATIŞ İŞLEMLERİ") the user
// picks an account on the left and types, scans and picks its purchases and
// sales in an editable grid on the right; on the card side
// (TFrmStokHareketStok, "Stok Hareket Listesi (Stok)") the user pages
// through the stock cards and reads, without changing anything, the rows of
// the picked card across every account. One window; the side decides the
// left list, the condition and whether anything can be stored. Rules:
// stock/StokHareketCariKurali.h.

#include "platform/ui/Form.h"
#include "stock/StokHareketCariKurali.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

class TFrmStokHareketCari : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmStokHareketCari(QWidget* parent = nullptr);

    TStokHareketTaraf Taraf() const { return m_taraf; }
    bool Duzenlenebilir() const { return m_taraf == SHTCari; }

    vn::db::Dataset* AdoSol = nullptr;       // the accounts (StokHar_CariList) or the cards (stharst_StokKart)
    vn::db::Dataset* AdoHareket = nullptr;   // the rows (StokHar_StHarList / stharst_stokHareket)
    vn::db::Dataset* AdoToplam = nullptr;    // their totals (StokHar_StokBakiye)
    vn::db::Dataset* AdoBakiye = nullptr;    // the account's balance (StokHar_CariBakiye)
    vn::db::Dataset* AdoDepo = nullptr;      // the live warehouses
    vn::ui::DataGrid* cxSol = nullptr;
    vn::ui::DataGrid* cxStokHareket = nullptr;

    // Left: the search.
    QLineEdit* EdtAraBul = nullptr;
    QPushButton* BTNSolBul = nullptr;          // "CARİ BUL" / "STOK BUL"
    QCheckBox* CBAramaGenislet = nullptr;      // "Arama Seçeneklerini Genişlet"
    QWidget* PnlAramaSecenek = nullptr;
    QList<QCheckBox*> CBAraAlanlari;           // the fields the text is searched in
    QCheckBox* CBSikKullanilan = nullptr;
    QCheckBox* CBEski = nullptr;
    QGroupBox* GBBakiyeDurumu = nullptr;       // "Bakiye Durumu Seçenekleri" (accounts)
    QRadioButton* RBBakiye[4] = {};
    QSpinBox* EdtSayfaBoyu = nullptr;          // "Listeleme Kayıt Sayısı :" (cards)
    QLabel* LblSayfa = nullptr;                // "### Sayfa"
    QPushButton* BTNGeri = nullptr;            // "<<"
    QPushButton* BTNIleri = nullptr;           // ">>"
    int SayfaNo = 1;

    // Right: the header, the filters, the rows.
    QLabel* LblUnvan = nullptr;
    QLabel* LblYetkili = nullptr;
    QLabel* LblAdres = nullptr;
    QLabel* LblBorcB = nullptr;                // "BORÇ B."
    QLabel* LblAlacakB = nullptr;              // "ALACAK B."
    QLabel* LblBakiyeDurum = nullptr;
    QGroupBox* PnlArama = nullptr;             // "ARAMA"
    QCheckBox* CBFaturaHareketleri = nullptr;  // "Fatura Hareketlerini Göster"
    QGroupBox* CBTarihAralik = nullptr;        // "Kayıt Tarih Aralığı"
    QDateEdit* EdtBaslaTarih = nullptr;
    QDateEdit* EdtBitisTarih = nullptr;
    QRadioButton* RBIslemTuru[3] = {};         // "Tüm Kayıtlar", "SATIŞLAR", "ALIŞLAR"
    QPushButton* BTNListele = nullptr;         // "LİSTELE"
    QLabel* LblAlisToplami = nullptr;          // "ALIŞ TOPLAMI :"
    QLabel* LblSatisToplami = nullptr;         // "SATIŞ TOPLAMI :"

    // The account side's entry.
    QLineEdit* EdtBarkod = nullptr;            // "Barkod Girin :"
    QComboBox* CmbIslemYonu = nullptr;         // "SATIŞ İŞLEMİ" 0, "ALIŞ İŞLEMİ" 1
    QGroupBox* PnlAyarlar = nullptr;           // "AYARLAR"
    QCheckBox* CBBarkodMiktar = nullptr;       // "Barkod girdikten sonra Miktar'a GEÇ"
    QCheckBox* CBKodMiktar = nullptr;          // "Stok Kodu girdikten sonra miktara GEÇ"
    QComboBox* CmbAltSatir = nullptr;          // "alt satıra geç": "Birim Fiyatta"
    QComboBox* CmbBaslaKolon = nullptr;        // "alt satıra geçtiğinde bu satırdan başla"

    QPushButton* BTNYeni = nullptr;            // "YEN ALIŞ/SATIŞ " (F3)
    QMenu* PMYeni = nullptr;
    QPushButton* BTNStokDegistir = nullptr;    // " STOK DEĞİŞTİR " (F4)
    QPushButton* BTNKaydet = nullptr;          // "  KAYDET (F5)  "
    QPushButton* BTNArama = nullptr;           // "  ARAMA (F6)  "
    QPushButton* BTNSil = nullptr;             // "     SİL (F8)     "
    QPushButton* BTNAyarlar = nullptr;         // " AYARLAR "
    QPushButton* BTNYazdir = nullptr;          // "   YAZDIR   "
    QMenu* PMYazdir = nullptr;
    QPushButton* BTNKapat = nullptr;           // "   KAPAT   "

    // The left list's search ("CARİ BUL" / "STOK BUL").
    void BTNSolBulClick();
    void BTNGeriClick();
    void BTNIleriClick();
    // "LİSTELE": the rows of the picked account or card, with their totals.
    void BTNListeleClick();
    void BakiyeYenile();
    TStokHareketCariFiltresi Filtre() const;

    void YeniHareketEkle();                    // F3, "Yeni Hareket Ekle"
    void StokSatisiYap();                      // "Stok Satışı Yap"
    void StokAlisYap();                        // "Stok Alış Yap"
    void BTNStokDegistirClick();               // F4
    void BTNKaydetClick();                     // F5
    void BTNAramaClick();                      // F6
    void BTNSilClick();                        // F8
    void BTNAyarlarClick();
    void StokBilgisiniGoster();                // the grid's "Stok Bilgisini Göster"
    void FiyatSec();                           // the unit price's button
    // Enter in the barcode box.
    void EdtBarkodEnter();
    // The grid's Enter: true when handled.
    bool GridEnter(const QString& kolon);
    // A double click on a document line: its invoice, then the list again.
    void FaturayaGit();
    void Yazdir(int baski);
    void BTNKapatClick();

    // Stores the current row if it is being edited; false when refused.
    bool Kaydet();

    static const char* const CariBaskilar[3];
    static const char* const StokBaskilar[3];

protected:
    TFrmStokHareketCari(TStokHareketTaraf taraf, QWidget* parent);

    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void kur();
    void solKur(QWidget* sol);
    void gridKur();
    void toplamGoster();
    void baslikGoster();
    void yetkiUygula();
    int solID() const;
    bool yazilabilir();
    void stokSecVeEkle(int islemKodu);
    void stokAra(const QString& alan, const QString& metin);
    void kaydedildi();

    TStokHareketTaraf m_taraf;
    bool m_ariyor = false;
    bool m_saltOkunur = false;
    int m_listelenen = -1;
};

extern TFrmStokHareketCari* FrmStokHareketCari;
