#pragma once

// The service and expense cards window "Hizmet Kartları" (menu "Hizmet
// Kartları" and "Gelir/Gider Kartları"): the cards of StokKart with
// StokTurKodu 1. A search panel and the list of names on the left, the
// pages of the list's current card on the right, both over the one dataset
// AdoStokKart, so the card shown is always the list's current row and is
// edited in place. "Servis Hizmet Kartları" (stock/FrmTServisKarti.h) is
// the same window on the labour cards of the technical service.
//
//   FormGetir(FrmHizmetKarti)->showModal();
//
// The list, the card's values, save, codes, supplier and balances are the
// rules of stock/HizmetKartiKurali.h. A user whose right is "SALTOKUNUR" is
// told "Bu Bölüme girmeye yetkiniz Yok!" and the window closes.

#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "stock/StokSecArama.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
class DbAmountEdit;
class DbEdit;
class FieldLink;
}

class TFrmHizmetKarti : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmHizmetKarti(QWidget* parent = nullptr);
    ~TFrmHizmetKarti() override;

    // The labour-card form (HizmetTurID 1).
    bool ServisHizmeti() const { return m_servisHizmeti; }

    // ------------------------------------------------------------ datasets
    vn::db::Dataset* AdoStokKart = nullptr;    // the list and the card
    vn::db::Dataset* HSBStokBakiye = nullptr;  // "BAKİYE HESAPLA": the card's one row of balances

    // The list's order, " StokAdi ASC" from every showing.
    QString SiralamaTXT = QStringLiteral(" StokAdi ASC");

    // ------------------------------------------------------------ search panel
    QLineEdit* EdtAraBul = nullptr;                 // "Hizmet Ara"
    QPushButton* BTNStokBul = nullptr;              // "STOK BUL"
    QCheckBox* CBSikKullanilan = nullptr;           // "Sık Kullanılan Stok Kartlarını Listele"
    QCheckBox* CBAramaSecenekleriGenislet = nullptr;  // hidden, never set
    QGroupBox* GBAramaSecenekleri = nullptr;        // "DİĞER ARAMA SEÇENEKLERİ", hidden
    QCheckBox* CBStokAdiAra = nullptr;              // "Stok Adı Ara" (ticked)
    QCheckBox* CBBarkodAra = nullptr;               // "Barkod Ara"
    QCheckBox* CBStokKoduAra = nullptr;             // "Stok Kodu Ara"
    QLineEdit* EdtListeSayisi = nullptr;            // "Listelenecek Kayıt Sayısı" (200)
    QCheckBox* CBMiktarAraAktif = nullptr;          // "Stok Miktarı"
    QComboBox* EdtBulStkMikBK = nullptr;            // "Eşittir", "Büyüktür", "Küçüktür"
    QLineEdit* EdtBulStokMiktar = nullptr;          // a whole number
    QCheckBox* CBKategoriGrupla = nullptr;          // "Kategorileri Gruplandır"
    QCheckBox* CBEskiStoklariGoster = nullptr;      // "Eski Stokları Göster"
    QCheckBox* CBKategoriAraAktif = nullptr;        // "Seçili Kategorilerde Ara"
    QComboBox* EdtKategoriAra = nullptr;            // the search's category tree ("ANAKARTLAR")
    vn::ui::DataGrid* cxHizmetListe = nullptr;      // " STOK ADI"

    // ------------------------------------------------------------ toolbar
    QPushButton* BTNYeniStok = nullptr;   // " YENİ STOK "
    QPushButton* BTNKaydet = nullptr;     // "KAYDET"
    QPushButton* BTNDuzelt = nullptr;     // "DÜZELT" (no action; hidden in the labour form)
    QPushButton* BTNKayitSil = nullptr;   // " KAYIT SİL "
    QPushButton* BTNKapat = nullptr;      // "KAPAT"

    // ------------------------------------------------------------ card pages
    QTabWidget* PageControl1 = nullptr;   // "STOK BİLGİLERİ ", "Ayarlar ", "Fiyat Ve İsk.", "Bakiyeler "
    vn::ui::DbEdit* EdtBarkod = nullptr;
    vn::ui::DbEdit* EdtStokKoduTXT = nullptr;
    vn::ui::DbEdit* EdtStokAdi = nullptr;
    QComboBox* EdtStokBirim = nullptr;       // "Birim :"
    QComboBox* EdtIslemKodu = nullptr;       // "Hizmet Türü :"
    vn::ui::DbAmountEdit* EdtKDVOran = nullptr;
    vn::ui::DbAmountEdit* EdtAlisFiyat1 = nullptr;
    vn::ui::DbAmountEdit* EdtSatisFiyat1 = nullptr;
    vn::ui::DbAmountEdit* EdtSatisFiyatPerakende = nullptr;
    QComboBox* EdtKategori = nullptr;        // "Kategori :", the card's category tree
    QLabel* ImgResim = nullptr;
    vn::ui::DbEdit* EdtBagliCariUnvan = nullptr;
    QPushButton* BTNBarkodOtoKod = nullptr;    // "Oto.Kod Ver"
    QPushButton* BTNStokKoduOtoKod = nullptr;  // "Oto.Kod Ver"
    QPushButton* BTNKategoriIslem = nullptr;   // "Kategori İşlemleri"
    QPushButton* BTNResimSec = nullptr;        // "Dosyadan resim seç"
    QPushButton* BTNWebKamera = nullptr;       // "Web Kamerasından görüntü al" (no action)
    QPushButton* BTNResimTemizle = nullptr;    // "Resmi Temizle" (no action)
    QPushButton* BTNFirmaSec = nullptr;        // "Firma Seç"
    QPushButton* BTNFirmaTemizle = nullptr;    // "Temizle"
    QPushButton* BTNBakiyeHesapla = nullptr;   // "BAKİYE HESAPLA"

    // ------------------------------------------------------------ handlers
    // The options as the widgets hold them.
    TStokAramaSecenekleri AramaSecenekleri();
    void BTNStokBulClick();
    void BTNYeniStokClick();
    void BTNKaydetClick();
    void BTNKayitSilClick();
    void BTNKapatClick();
    void BTNBakiyeHesaplaClick();
    void BTNBarkodOtoKodClick();
    void BTNStokKoduOtoKodClick();
    void BTNKategoriIslemClick();
    void BTNResimSecClick();
    void BTNFirmaSecClick();
    void BTNFirmaTemizleClick();
    void EdtSatisFiyat1Exit();

    QString LayoutDosyasi() const;

protected:
    TFrmHizmetKarti(bool servisHizmeti, QWidget* parent);

    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void kur();
    void kartiGoster();
    void kartKategorileriniYukle();
    void kodVer(const QString& alan);
    int kartID() const;
    QString yetkiAnahtari() const;

    bool m_servisHizmeti = false;
    bool m_kapaniyor = false;
    vn::db::Query m_sonSorgu;
    vn::ui::FieldLink* m_birimBag = nullptr;
    vn::ui::FieldLink* m_islemBag = nullptr;
    vn::ui::FieldLink* m_kategoriBag = nullptr;
    QList<vn::ui::DbAmountEdit*> m_tutarKutulari;     // the amount format
    QList<vn::ui::DbAmountEdit*> m_miktarKutulari;    // the quantity format
};

extern TFrmHizmetKarti* FrmHizmetKarti;
