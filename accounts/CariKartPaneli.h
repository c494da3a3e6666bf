#pragma once

// The pages the account cards window and the account card editor share, bound
// to the window's card dataset: the card's details with its code button,
// address copy, category and picture; its settings; its special stock prices
// and discounts. The windows differ in a few captions and in what they do
// around the special prices (the editor first stores the card).
//
//   Bilgi = new TCariKartBilgiPaneli(TCariPanelTuru::Editor, this);
//   Bilgi->bagla(ADOCariKart);
//   connect(Bilgi->BTNKodVer, &QPushButton::clicked, this, [this] { Bilgi->KodVer(); });

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QPushButton;
class TKartResmi;
class TKategoriKutusu;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
class DbAmountEdit;
class DbCheckBox;
class DbEdit;
class DbMemo;
}  // namespace vn::ui

enum class TCariPanelTuru {
    Kartlar,  // the account cards window
    Editor,   // the account card editor
};

// "Kişi Kartı Bilgileri " / "Kişi/Firma Bilgileri ".
class TCariKartBilgiPaneli : public QWidget {
    Q_OBJECT
public:
    TCariKartBilgiPaneli(TCariPanelTuru tur, QWidget* parent);
    void bagla(vn::db::Dataset* ds);

    vn::ui::DbEdit* EdtCariID = nullptr;  // "Kimlik :" (editor only), read only
    vn::ui::DbEdit* EdtChKoduTXT = nullptr;
    QPushButton* BTNKodVer = nullptr;  // "Ctrl+F6 - Otomatik Kod Ver"
    vn::ui::DbEdit* EdtUnvan = nullptr;
    vn::ui::DbEdit* EdtYetkili = nullptr;
    vn::ui::DbEdit* EdtAdres1 = nullptr;
    vn::ui::DbEdit* EdtSehir1 = nullptr;
    vn::ui::DbEdit* EdtIlce1 = nullptr;
    vn::ui::DbEdit* EdtAdres2 = nullptr;
    vn::ui::DbEdit* EdtSehir2 = nullptr;
    vn::ui::DbEdit* EdtIlce2 = nullptr;
    vn::ui::DbEdit* EdtVergiDairesi = nullptr;
    vn::ui::DbEdit* EdtVergiNo = nullptr;
    vn::ui::DbEdit* EdtTCKimlik = nullptr;
    std::array<vn::ui::DbEdit*, 4> EdtTel{};
    vn::ui::DbMemo* EdtEkAciklama = nullptr;
    TKategoriKutusu* EdtKategori = nullptr;
    QPushButton* BTNKategoriIslemleri = nullptr;  // "Kategori İşlemleri"
    QPushButton* BTNAdresAktar = nullptr;         // "Adresi Fatura adresine aktar"
    TKartResmi* KartResmi = nullptr;
    // Its parts.
    QLabel* Resim = nullptr;
    QPushButton* BTNResimSec = nullptr;       // "Dosyadan resim seç"
    QPushButton* BTNResimKamera = nullptr;    // "Web Kamerasından görüntü al": does nothing
    QPushButton* BTNResimTemizle = nullptr;   // "Resmi Temizle"

    // The fields a user types into, in their order.
    QList<QWidget*> Alanlar() const;

    // The code button: with the setting "Kod bölümü boşsa otomatik kodu
    // aktar." on, a card with a code keeps it; otherwise the card takes the
    // next code of "CariKoduTXT" and the focus moves on.
    void KodVer();
    // Copies the invoice address into the second address.
    void AdresAktar();
    // The category picker on the card's category; the choice is written.
    void KategoriIslemleri();
    void ResimSec();
    void ResimTemizle();
    void ResimGoster();

private:
    bool duzenle();
    QPointer<vn::db::Dataset> m_ds;
};

// "Ayarlar": old and frequently used, the balance limits; the cards window
// adds "Genel İskonto", the editor "Kesintiler".
class TCariAyarPaneli : public QWidget {
    Q_OBJECT
public:
    TCariAyarPaneli(TCariPanelTuru tur, QWidget* parent);
    void bagla(vn::db::Dataset* ds);

    vn::ui::DbCheckBox* CBEskiCari = nullptr;
    vn::ui::DbCheckBox* CBSikKullanilan = nullptr;
    vn::ui::DbCheckBox* CBLimitUyariAktif = nullptr;
    vn::ui::DbAmountEdit* EdtMaxBakiye = nullptr;
    vn::ui::DbAmountEdit* EdtMinBakiye = nullptr;
    // The cards window.
    vn::ui::DbCheckBox* CBGenelIskontoKullan = nullptr;
    vn::ui::DbAmountEdit* EdtGenelIskontoAlis1 = nullptr;
    vn::ui::DbAmountEdit* EdtGenelIskontoSatis1 = nullptr;
    // The editor: labels from the settings' deduction names.
    std::array<QLabel*, 5> LblKesinti{};
    std::array<vn::ui::DbAmountEdit*, 5> EdtKesintiOran{};
    void KesintiEtiketleriniYaz();

    QList<QWidget*> Alanlar() const;

private:
    TCariPanelTuru m_tur;
};

// "Ozel Stok.İsk." / "Ozel Isk.": the card's special prices and discounts.
class TCariOzelFiyatPaneli : public QWidget {
    Q_OBJECT
public:
    explicit TCariOzelFiyatPaneli(QWidget* parent);

    vn::db::Dataset* AdoCariOzelFiyat = nullptr;
    vn::ui::DataGrid* cxOzelFiyat = nullptr;  // "Özel İskonto Uygulanan Stoklar"
    std::array<vn::ui::DbAmountEdit*, 5> EdtCIskontoAlis{};
    std::array<vn::ui::DbAmountEdit*, 5> EdtCIskontoSatis{};
    vn::ui::DbCheckBox* CBCariOzelIskontoKullan = nullptr;
    vn::ui::DbAmountEdit* EdtAlis1 = nullptr;
    vn::ui::DbAmountEdit* EdtSatis1 = nullptr;
    vn::ui::DbCheckBox* CBCariOzelFiyatKullan = nullptr;
    QPushButton* BTNYeniEkle = nullptr;  // "Yeni Ekle"
    QPushButton* BTNKaydet = nullptr;    // "Kaydet"
    QPushButton* BTNSil = nullptr;       // "Sil"

    // The card whose rows these are: its id (0: none) and its name.
    std::function<int()> CariID;
    std::function<QString()> CariUnvan;
    // Run first by every button (the editor stores the card); false stops.
    std::function<bool()> Oncesi;
    // "Yeni Ekle" loads the rows first when they are not loaded (the
    // editor); otherwise it needs them loaded.
    bool YeniEkleYuklesin = false;

    // Loads the rows of the card (closed for 0).
    void Yukle(int cariID);
    bool Yuklu() const;

    void BTNYeniEkleClick();
    void BTNKaydetClick();
    void BTNSilClick();

    static QString LayoutDosyasi() { return QStringLiteral("cxCariOzelFiyat1.ini"); }

private:
    int m_cariID = 0;
};
