#pragma once

// "Cari Hereketler": the working window of the accounts. An account list on
// the right (with its sub-accounts), the loaded account's card and balance
// in the header, its movements in a grid where plain debit and credit rows
// are typed (accounts/CariHareketKurali.h holds their rules), the statement
// totals under it, and the commands that open every movement in the window
// of its kind, filter, print statements and delete.
//
//   MenuKomutlari::KaydetPencere("MCariHareket", [] { return FormGetir(FrmCariHareket); });
//
// A row appended for typing and left untouched is dropped, never stored,
// when the account changes, the list reloads or the window closes.

#include "accounts/CariHareketKurali.h"
#include "core/CariSQL.h"
#include "platform/ui/Form.h"

#include <QString>

#include <functional>

class TCariAramaPaneli;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTimer;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

class TFrmCariHareket : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmCariHareket(QWidget* parent = nullptr);
    ~TFrmCariHareket() override;

    vn::db::Dataset* adoAnaCariList = nullptr;
    vn::db::Dataset* adoAltCariList = nullptr;  // the sub-account level of cxAnaCariList
    vn::db::Dataset* AdoCariKart = nullptr;
    vn::db::Dataset* AdoHareketCH = nullptr;
    vn::db::Dataset* HSBCariBakiye = nullptr;
    vn::db::Dataset* AdoKasaBankaList = nullptr;

    // ------------------------------------------------------------ account list
    QSplitter* Splitter1 = nullptr;
    vn::ui::DataGrid* cxAnaCariList = nullptr;
    QPushButton* BTNYeniCari = nullptr;          // "Yeni Cari  "
    QPushButton* BTNCariDuzelt = nullptr;        // "Cari Düzelt "
    QPushButton* BTNCariSil = nullptr;           // "Cari Sil  "
    QGroupBox* GBCariAra = nullptr;              // "CARİ HESAP ARA"
    TCariAramaPaneli* Arama = nullptr;           // the text, "CARİ BUL" and the columns; its parts:
    QLineEdit* EdtAraBul = nullptr;
    QPushButton* btnCariBul = nullptr;           // "CARİ BUL"
    QSpinBox* EdtKayitSayisi = nullptr;          // "Listeleme Kayıt Sayısı :"
    QCheckBox* CbAraUnvan = nullptr;
    QCheckBox* CBAraYetkili = nullptr;
    QCheckBox* CbAraSehir = nullptr;
    QCheckBox* CBAraIlce = nullptr;
    QCheckBox* CBAraCariKoduTXT = nullptr;
    QCheckBox* CBAraAdres = nullptr;
    QCheckBox* CBAramaGenislet = nullptr;
    QGroupBox* GBDigerSecenekler = nullptr;
    QCheckBox* CBSilinmisCariler = nullptr;      // "SADECE SİLİNMİŞ CARİLER"
    QCheckBox* CBSikKullanilan = nullptr;
    QCheckBox* CBEskiCarileriGoster = nullptr;
    QCheckBox* CBGruplaHesapTuru = nullptr;      // "Hesap Türü Grup Olarak Listele"
    QGroupBox* GBAraBakiyeDurum = nullptr;       // "Bakiye Durumu Seçenekleri"
    QRadioButton* RBBakiye[4] = {};

    // ------------------------------------------------------------ header
    QLabel* LblUnvan = nullptr;
    QLabel* LblYetkili = nullptr;
    QLabel* LblAdres = nullptr;
    QLabel* LblTelefon = nullptr;
    QLabel* LblKimlik = nullptr;
    QPushButton* BTNKartDuzelt = nullptr;
    QLabel* LblBorcB = nullptr;      // "BORÇ B."
    QLabel* LblAlacakB = nullptr;    // "ALACAK B."
    QLabel* LblBakiyeDurum = nullptr;

    // ------------------------------------------------------------ command bar
    QPushButton* BTNEkle = nullptr;      // "  EKLE (F3)  "
    QPushButton* BTNDuzelt = nullptr;    // "DÜZELT (F4)"
    QPushButton* BTNKaydet = nullptr;    // "KAYDET (F5)"
    QPushButton* BTNArama = nullptr;     // "   ARAMA (F6)  "
    QPushButton* BTNHarSil = nullptr;    // "   SİL (F8)   "
    QPushButton* BTNIslemler = nullptr;  // " İŞLEMLER "
    QPushButton* BTNYazdir = nullptr;    // "YAZDIR"
    QPushButton* BTNKapat = nullptr;     // "   KAPAT   "
    QMenu* PMEkle = nullptr;
    QMenu* PMIslemler = nullptr;
    QMenu* PMYazdir = nullptr;
    QMenu* PMGridAktar = nullptr;  // right click on the movement grid

    // ------------------------------------------------------------ filter panel
    QGroupBox* PnlArama = nullptr;                 // "ARAMA"
    QCheckBox* CBFaturaHareketleri = nullptr;      // "Fatura Hareketlerini Göster"
    QPushButton* BTNListele = nullptr;             // "LİSTELE"
    QCheckBox* CBFiltreKayitTarih = nullptr;       // "Kayıt Tarih Aralığı"
    QDateEdit* EdtKayitBasla = nullptr;
    QDateEdit* EdtKayitBitis = nullptr;
    QCheckBox* CBFiltreVadeTarih = nullptr;        // "Vade Tarih Aralığı"
    QDateEdit* EdtVadeBasla = nullptr;
    QDateEdit* EdtVadeBitis = nullptr;
    QGroupBox* RGOdemeSekli = nullptr;             // "ÖDEME ŞEKLİ"
    QRadioButton* RBOdeme[4] = {};                 // "AÇIK HESAP", "KASA - PEŞİN", "BANKA", "HİÇBİRİ"
    QCheckBox* CBOncekiBakiye = nullptr;           // "Bakiye Hesaplarına Önceki Bakiyeleri Dahil Et"
    QLineEdit* EdtAciklamaAra = nullptr;           // "Açıklama Ara :"

    // ------------------------------------------------------------ movements
    vn::ui::DataGrid* cxHareket = nullptr;
    QFrame* PnlOdemeYeri = nullptr;                // "ÖDEME YERİ SEÇİN"
    QComboBox* CmbOdemeYeri = nullptr;
    QTabWidget* PCBakiye = nullptr;                // "Cari Bakiye", "Senet Bakiyesi", "Çek Bakiyesi"
    QTimer* TMRBakiye = nullptr;                   // 200 ms after a post: the grid balance

    // The list orders; set on every show.
    QString HareketSiralama = QStringLiteral("Tarih");
    QString CariSiralama = QStringLiteral("Unvan");
    TCariHareketDuzen Duzen;

    int fnkAcCariKart(int CariID);
    int AktifCariID() const;

    // Named steps.
    void BTNHsbCariBakiyeClick();
    void btnCxBakiyeHesaplaClick();
    void CariSiraNumarala();
    void BTNBorcAlacakBakiyeHesaplaClick(bool sor = true);
    void BTNAcKasaBankaListClick();
    void BTNAyarlarUygulaClick();
    virtual void BTNYetkilerClick();
    virtual void IniFormKaydet();
    virtual void IniFormYukle();
    void btnAcAltCarilerClick();
    // The first movement with the document number; 0 for none or an empty number.
    int fnkEvrakNoCtrlHareket(const QString& EvrakNo);

    virtual void btnCariBulClick();
    void BTNListeleClick();
    virtual void BTNDuzeltClick();
    virtual void BTNKaydetClick();
    void BTNAramaClick();
    virtual void BTNHarSilClick();
    virtual void BTNYeniCariClick();
    virtual void BTNCariDuzeltClick();
    virtual void BTNCariSilClick();
    void BTNKartDuzeltClick();
    void CariVirmanClick();
    void DisaVerClick();

    // The add menu's entries, in order.
    static const char* const EkleMenusu[6];
    void EkleClick(int giris);

    // The print menu: caption, template, whether the grid's filter is handed
    // over, whether the running balance is written first.
    struct TBaski {
        const char* menu;
        const char* sablon;
        bool filtreli;
        bool bakiyeli;
    };
    static const TBaski Baskilar[11];
    void Yazdir(int baski);

    // Drops an appended row left untouched; posts a touched one. False when
    // the post was refused (the row stays as typed).
    bool YeniSatiriBirak();

    // Edit and delete of one row by its kind, shared with the statement and
    // the list of many accounts: the entry window of the kind (debit/credit,
    // stock, invoice, note, cheque) with CariID, the account passed on; an
    // invoice line edits its invoice. The windows check their own rights.
    // True when the list is to be reloaded; a window not there answers
    // "Bu bölüm henüz kullanılamıyor.".
    static bool HareketSatiriDuzelt(int CariHareketID, int CariID, int HareketTurKodu, int IslemKodu);
    static bool HareketSatiriSil(int CariHareketID, int CariID, int HareketTurKodu);
    // After an entry window closed: the list again where it was, the totals
    // and the grid balance.
    void yerindeYenile();

    // The entry windows of this subsystem that other issues build: the
    // debit/credit entry (CariHareketID 0 for a new one) and the transfer.
    // An empty one answers "Bu bölüm henüz kullanılamıyor.".
    static std::function<void(int CariHareketID, int CariID, bool yeni)> CariHareketGirForm;
    static std::function<void(int CariID)> CariVirmanForm;

    // Declares the movement list's fields (AdoHareketCH without its calculated ones).
    static void HareketAlanlari(vn::db::Dataset& ds);

    static QString LayoutDosyasi() { return QStringLiteral("cxCariHareketT2.ini"); }

protected:
    // The copies of this window (staff movements): their rules and rows.
    TFrmCariHareket(const TCariHareketDuzen& duzen, QWidget* parent);
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    bool eventFilter(QObject* obj, QEvent* e) override;

    // What the copies tell apart.
    virtual QString layoutDosyasi() const { return LayoutDosyasi(); }
    virtual QString yetkiAdi() const { return QStringLiteral("ScrYetkiCariHareket"); }
    virtual void kartGoster();
    virtual void ayarTarihleri();
    virtual TCariHareketListeSecenekleri listeSecenekleri() const;
    bool saltOkunur() const;
    static void kullanilamaz();
    bool m_yukleniyor = false;
    // After every "LİSTELE" (an account loaded, a filter, a sort click).
    virtual void listelendi() {}
    // A new invoice of the add menu names the loaded account (the statement's does not).
    bool m_yeniFaturaCarili = true;

private:
    void bakiyeGoster();
    // The grid's running balance of these rows (dataset rows, in the grid's
    // order), going on from baslangic.
    void gridBakiyesi(const std::vector<int>& satirlar, double baslangic);
    // Rows a background read has added at the end: their balance goes on
    // from the row above them.
    void satirlarGeldi(int ilk, int adet);
    // What every list of the movements is preceded by (the totals) and
    // followed by (the payment places when their box shows, a row to type
    // into on an empty list, the grid balance).
    void listeOncesi();
    void listeSonrasi();
    void hareketKaydedildi();
    void enterBasildi(const QString& kolon);
    QList<QPair<QLabel*, QString>> m_bakiyeEtiketleri;
    bool m_yeniKuruluyor = false;
    bool m_yeniDokunuldu = false;
};

extern TFrmCariHareket* FrmCariHareket;
