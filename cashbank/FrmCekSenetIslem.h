#pragma once

// The account-by-account workspaces "ÇEK İŞLEMLERİ" and "SENET İŞLEMLERİ":
// the accounts on the left, the chosen account's cheques or notes on the
// right with date and state filters, the account's balance of papers in
// portfolio, and the commands to add, edit, delete and print papers. One
// window, two configurations (EvrakIslemTanimi, cashbank/CekSenetIslemKurali.h).
// Every change goes through the entry windows (or the instalment window),
// which check the rights themselves.
//
//   FormGetir(FrmCekIslem)->showModal();

#include "cashbank/CekSenetIslemKurali.h"
#include "platform/ui/Form.h"

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QWidget;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

class TFrmEvrakIslem : public vn::ui::Form {
    Q_OBJECT
public:
    ~TFrmEvrakIslem() override;

    const TEvrakIslemTanimi& Tanim() const { return m_t; }
    TEvrakIslemSecenekleri Secenekler() const;
    TEvrakCariArama CariArama() const;
    int AktifCariID() const;

    vn::db::Dataset* ADOCariBul = nullptr;     // the accounts
    vn::db::Dataset* AdoSenetListe = nullptr;  // the papers ("…_SenetListe")
    vn::db::Dataset* AdoCHKart = nullptr;      // the account ("…_CHKart")
    vn::db::Dataset* AdoBakiye = nullptr;      // the balance ("…_CariBakiyeler")
    vn::ui::DataGrid* cxCariList = nullptr;
    vn::ui::DataGrid* cxSenetList = nullptr;

    // ---- the account search
    QLineEdit* EdtAraBul = nullptr;
    QPushButton* BTNCariBul = nullptr;          // "CARİ BUL"
    QCheckBox* CBSikKullanilan = nullptr;       // "Sık Kullanılan Cari Kartları Listele"
    QCheckBox* CBHesapTuruGrup = nullptr;       // "Hesap Türü Grup Olarak Listele"
    QCheckBox* CBAramaGenislet = nullptr;       // "Arama Seçeneklerini Genişlet"
    QGroupBox* GBDigerSecenekler = nullptr;     // "DİĞER ARAMA SEÇENEKLERİ"
    QCheckBox* CBAraUnvan = nullptr;
    QCheckBox* CBAraYetkili = nullptr;
    QCheckBox* CBAraSehir = nullptr;
    QCheckBox* CBAraCariKodu = nullptr;
    QCheckBox* CBAraIlce = nullptr;
    QCheckBox* CBAraAdres = nullptr;
    QCheckBox* CBEskiCari = nullptr;            // "Eski Olarak işaretlenmiş carileri göster"
    QGroupBox* GBBakiyeDurumu = nullptr;        // "Bakiye Durumu Seçenekleri"
    QRadioButton* RBBakiye[4] = {};

    // ---- the account and its balance
    QLabel* LblUnvan = nullptr;
    QLabel* LblYetkili = nullptr;
    QLabel* LblAdres = nullptr;
    QPushButton* BTNCariBilgi = nullptr;
    QLabel* LblTopBorc = nullptr;               // "TOP. BORÇ"
    QLabel* LblTopAlacak = nullptr;             // "TOP. ALACAK"
    QLabel* LblTopBakiye = nullptr;             // "KALAN B."
    QLabel* LblBorcB = nullptr;                 // "BORÇ B."
    QLabel* LblAlacakB = nullptr;               // "ALACAK B."
    QLabel* LblBakiyeDurum = nullptr;

    // ---- the filters ("ARAMA")
    QGroupBox* PnlArama = nullptr;
    QGroupBox* CBKayitTarih = nullptr;          // "Kayıt Tarih Aralığı"
    QDateEdit* EdtKayitBasla = nullptr;
    QDateEdit* EdtKayitBitis = nullptr;
    QGroupBox* CBVadeTarih = nullptr;           // "Vade Tarih Aralığı"
    QDateEdit* EdtVadeBasla = nullptr;
    QDateEdit* EdtVadeBitis = nullptr;
    QGroupBox* RGOdemeSekli = nullptr;          // "ÖDEME ŞEKLİ"
    QButtonGroup* OdemeSekilleri = nullptr;
    QPushButton* BTNListele = nullptr;          // "LİSTELE"

    // ---- the toolbar
    QPushButton* BTNEkle = nullptr;             // " ÇEK EKLE(F3) " / " SENET EKLE(F3) "
    QMenu* PMEkle = nullptr;                    // notes: "Yeni Senet Ekle", "Taksitli Senet Ekle"
    QPushButton* BTNDuzelt = nullptr;           // "DÜZELT (F4)"
    QPushButton* BTNArama = nullptr;            // "   ARAMA (F6)  "
    QPushButton* BTNSil = nullptr;              // "   SİL (F8)   "
    QPushButton* BTNYazdir = nullptr;           // "YAZDIR" / "  RAPOR  "
    QMenu* PMYazdir = nullptr;
    QPushButton* BTNKapat = nullptr;            // "   KAPAT   "

    void BTNCariBulClick();
    void BTNListeleClick();
    void BTNEkleClick();                        // cheques: " ÇEK EKLE(F3) "; notes: "Yeni Senet Ekle"
    void TaksitliSenetEkle();                   // notes: "Taksitli Senet Ekle"
    void SenetTaksitListesi();                  // notes: "Senet Taksit Listeni Göster"
    void BTNDuzeltClick();
    void BTNSilClick();
    void BTNAramaClick();
    void BTNCariBilgiClick();
    void CBAramaGenisletClick();
    void Yazdir(int baski);

protected:
    TFrmEvrakIslem(TEvrakTuru tur, QWidget* parent);
    void FormShow() override;
    void FormClose() override;

private:
    void solKur(QWidget* sol);
    void gridKur();
    void baslikGoster();
    void bakiyeGoster();
    void yetkiUygula();
    bool saltOkunur() const;
    void yenile();
    void ekle(bool taksitli);

    const TEvrakIslemTanimi& m_t;
    QString m_siralama = QStringLiteral("Tarih");
};

class TFrmCekIslem : public TFrmEvrakIslem {
    Q_OBJECT
public:
    explicit TFrmCekIslem(QWidget* parent = nullptr) : TFrmEvrakIslem(ETCek, parent) {}
};
class TFrmSenetIslem : public TFrmEvrakIslem {
    Q_OBJECT
public:
    explicit TFrmSenetIslem(QWidget* parent = nullptr) : TFrmEvrakIslem(ETSenet, parent) {}
};

extern TFrmCekIslem* FrmCekIslem;
extern TFrmSenetIslem* FrmSenetIslem;
