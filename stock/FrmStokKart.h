#pragma once

// The stock card window "Stok Kart" (menu "Stok Kartları"): a paged,
// searchable list of card names on the left and, on the right, the list's
// current card edited in place in the list's dataset (only StokKart's
// columns are written), with its balances, its balance per warehouse and
// its special prices; the right side follows every row change.
//
//   FormGetir(FrmStokKart)->showModeless();
//
// The list is the one card search (stock/StokSecArama.h): every ticked text
// box must match, the order stays " StokAdi ASC". Saving and the special
// prices are the rules of stock/StokKartKurali.h. A user whose stock right
// is "SALTOKUNUR" is told "Bu Bölüme girmeye yetkiniz Yok!" and the window
// closes.
//
// The window also gives the balance columns of stock/StokBakiyeSQL.h for the
// active kind and prefix (fnkSQL...), for windows that take finished text.

#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "stock/StokSecArama.h"

#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
class DbAmountEdit;
class DbEdit;
class FieldLink;
}

class TFrmStokKart : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmStokKart(QWidget* parent = nullptr);
    ~TFrmStokKart() override;

    // The 20 balance columns (HSB_KDVTutarSatis ... TTLimitDurumTXT), then
    // the card's StokID; rewritten for the active kind.
    QString fnkSQLStokBakiye() const;
    // The same; on MySQL only the quantity and amount columns with the
    // status, then StokID.
    QString fnkSQLStokBakiyeMINI() const;
    // TTSiparisGirenMik, TTSiparisCikanMik (open order lines), then StokID;
    // rewritten for the active kind.
    QString fnkSQLSiparisBakiye() const;
    // The remaining quantity of the outer card over its live rows of kinds
    // below 100, in parentheses followed by a blank; base dialect.
    QString ekSQLStokKalan() const;

    // ------------------------------------------------------------ datasets
    vn::db::Dataset* AdoStokKart = nullptr;    // the list and the card
    vn::db::Dataset* HSBStokBakiye = nullptr;  // "BAKİYE HESAPLA"
    vn::db::Dataset* AdoDepoDurum = nullptr;   // "Depo Durumu"
    vn::db::Dataset* AdoOzelFiyat = nullptr;   // "Ozel Fiyat&&Isk."

    int iSayfaNo = 1;
    QString SiralamaTXT = QStringLiteral(" StokAdi ASC");

    // ------------------------------------------------------------ search panel
    QLineEdit* EdtAraBul = nullptr;
    QPushButton* BTNStokBul = nullptr;                // "STOK BUL"
    QPushButton* BTNGeri = nullptr;                   // "<<"
    QPushButton* BTNIleri = nullptr;                  // ">>"
    QLabel* LblSayfa = nullptr;
    QCheckBox* CBAramaSecenekleriGenislet = nullptr;  // "Arama Seçeneklerini Genişlet"
    QGroupBox* GBAramaSecenekleri = nullptr;          // "DİĞER ARAMA SEÇENEKLERİ"
    QCheckBox* CBStokAdiAra = nullptr;                // "Stok Adı Ara" (ticked)
    QCheckBox* CBBarkodAra = nullptr;                 // "Barkod Ara"
    QCheckBox* CBStokKoduAra = nullptr;               // "Stok Kodu Ara"
    QLineEdit* EdtListeSayisi = nullptr;              // the page size (20)
    QCheckBox* CBMiktarAraAktif = nullptr;            // "Stok Miktarı"
    QComboBox* EdtBulStkMikBK = nullptr;
    QLineEdit* EdtBulStokMiktar = nullptr;
    QCheckBox* CBEskiStoklariGoster = nullptr;
    QCheckBox* CBSikKullanilan = nullptr;
    QCheckBox* CBKategoriAraAktif = nullptr;          // "Seçili Kategorilerde Ara"
    QComboBox* EdtKategoriAra = nullptr;
    vn::ui::DataGrid* cxStokListe = nullptr;          // " STOK ADI"

    // ------------------------------------------------------------ toolbar
    QPushButton* BTNYeniStok = nullptr;  // " YENİ STOK "
    QPushButton* BTNKaydet = nullptr;    // "KAYDET"
    QPushButton* BTNDuzelt = nullptr;    // "DÜZELT"
    QPushButton* BTNStokSil = nullptr;   // " STOK SİL "
    QPushButton* BTNYazdir = nullptr;    // "YAZDIR"
    QMenu* PMYazdir = nullptr;
    QPushButton* BTNKapat = nullptr;     // "KAPAT"

    // ------------------------------------------------------------ card pages
    QTabWidget* PageControl1 = nullptr;
    vn::ui::DbEdit* EdtBarkod = nullptr;
    vn::ui::DbEdit* EdtStokKoduTXT = nullptr;
    vn::ui::DbEdit* EdtStokAdi = nullptr;
    QComboBox* EdtStokBirim = nullptr;
    vn::ui::DbAmountEdit* EdtKDVOran = nullptr;
    vn::ui::DbAmountEdit* EdtAlisFiyat1 = nullptr;
    vn::ui::DbAmountEdit* EdtSatisFiyat1 = nullptr;
    vn::ui::DbAmountEdit* EdtSatisFiyatPerakende = nullptr;
    vn::ui::DbAmountEdit* EdtFSatisFiyat1 = nullptr;  // the sale price on "Fiyat Ve İsk."
    QComboBox* EdtKategori = nullptr;
    QLabel* ImgResim = nullptr;
    QPushButton* BTNBarkodOtoKod = nullptr;
    QPushButton* BTNStokKoduOtoKod = nullptr;
    QPushButton* BTNKategoriIslem = nullptr;
    QPushButton* BTNResimSec = nullptr;
    QPushButton* BTNResimTemizle = nullptr;
    QPushButton* BTNBakiyeHesapla = nullptr;   // "BAKİYE HESAPLA"
    vn::ui::DataGrid* cxDepoDurum = nullptr;
    vn::ui::DataGrid* cxOzelFiyat = nullptr;
    QPushButton* BTNOzelFiyatEkle = nullptr;   // "Yeni Ekle"
    QPushButton* BTNOzelFiyatKaydet = nullptr; // "Kaydet"
    QPushButton* BTNOzelFiyatSil = nullptr;    // "Sil"

    TStokAramaSecenekleri AramaSecenekleri();
    void BTNStokBulClick();
    void BTNGeriClick();
    void BTNIleriClick();
    void BTNYeniStokClick();
    // Saves the card and the special-price row being edited; false when refused.
    bool KartKaydet();
    void BTNKaydetClick();
    void BTNDuzeltClick();
    void BTNStokSilClick();
    void BTNKapatClick();
    void BTNBakiyeHesaplaClick();
    void BTNKategoriIslemClick();
    void BTNResimSecClick();
    void BTNResimTemizleClick();
    void BTNOzelFiyatEkleClick();
    void BTNOzelFiyatKaydetClick();
    void BTNOzelFiyatSilClick();
    void EdtSatisFiyat1Exit();
    // The reports of "YAZDIR", 0 to 6 in the menu's order.
    void Yazdir(int rapor);
    static int YazdirSayisi();
    // The right side: balances, warehouses, picture, special prices.
    void KartiGoster();

    static QString LayoutDosyasi() { return QStringLiteral("cxStokKart1.ini"); }
    static QString RaporVeriAdi() { return QStringLiteral("StokKart_StokList"); }

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int kartID() const;
    void kartKategorileriniYukle();
    void ozelFiyatYukle(int CIskID = 0);
    void kodVer(vn::ui::DbEdit* edit, const QString& alan);
    void sayfaGoster();

    bool m_kapaniyor = false;
    vn::db::Query m_sonSorgu;
    vn::ui::FieldLink* m_birimBag = nullptr;
    vn::ui::FieldLink* m_kategoriBag = nullptr;
    QList<vn::ui::DbAmountEdit*> m_tutarKutulari;
    QList<vn::ui::DbAmountEdit*> m_miktarKutulari;
};

extern TFrmStokKart* FrmStokKart;
