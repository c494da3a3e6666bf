#pragma once

// The tabs of a staff card, bound to a card dataset, shared by the staff
// card dialog and the staff cards window: "Kişi Kartı Bilgileri ", "Ek
// Bilgiler" and "Kasiyer". The cashier password box is not bound: the card
// datasets never hold the password; it is read by the save (empty: keep).

#include <QString>
#include <QTabWidget>

struct TPersKayitSonucu;
class QComboBox;
class QLineEdit;
class QPushButton;
class TKartResmi;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DbAmountEdit;
class DbCheckBox;
class DbDateEdit;
class DbEdit;
class DbMemo;
class DbRadioGroup;
}

class TPersKartPaneli : public QTabWidget {
    Q_OBJECT
public:
    TPersKartPaneli(vn::db::Dataset* kart, QWidget* parent);

    // "Kişi Kartı Bilgileri "
    vn::ui::DbEdit* EdtChKoduTXT = nullptr;      // "Personel Kodu :"
    QPushButton* BTNKodVer = nullptr;            // the code button (Ctrl+F6)
    vn::ui::DbEdit* EdtUnvan = nullptr;          // "Personel Adı :"
    vn::ui::DbEdit* EdtAdres1 = nullptr;         // "Asıl Adresi :"
    vn::ui::DbEdit* EdtSehir1 = nullptr;
    vn::ui::DbEdit* EdtIlce1 = nullptr;
    vn::ui::DbEdit* EdtTel[4] = {};
    QComboBox* EdtKategori = nullptr;            // "Pozisyon :" (staff positions; data KatID)
    QPushButton* BTNKategoriIslemleri = nullptr; // "Kategori İşlemleri"
    TKartResmi* KartResmi = nullptr;             // the picture and its buttons
    vn::ui::DbAmountEdit* EdtPrs_Maas = nullptr;     // "Aylık Maaşı"
    vn::ui::DbEdit* EdtPrs_MaasGunu = nullptr;       // "Maaşın tahakkuk günü"
    vn::ui::DbDateEdit* EdtIseBaslama = nullptr;     // "İşe Başlama T.:"
    vn::ui::DbDateEdit* EdtIstenCikis = nullptr;     // "İşe Cikis T.:"
    vn::ui::DbCheckBox* CBIsiBirakti = nullptr;      // "Personel işten ayrıldı"
    // "Ek Bilgiler"
    vn::ui::DbEdit* EdtAdres2 = nullptr;         // "Diğer Adr. :"
    vn::ui::DbEdit* EdtSehir2 = nullptr;
    vn::ui::DbEdit* EdtIlce2 = nullptr;
    vn::ui::DbEdit* EdtVergiDairesi = nullptr;
    vn::ui::DbEdit* EdtVergiNo = nullptr;
    vn::ui::DbEdit* EdtTCKimlik = nullptr;
    vn::ui::DbMemo* EdtEkAciklama = nullptr;
    vn::ui::DbCheckBox* CBSikKullanilan = nullptr;   // "Sık Kullanılan Personel Yap"
    vn::ui::DbCheckBox* CBEskiCari = nullptr;        // "Eski personel yap"
    vn::ui::DbAmountEdit* EdtBankadan = nullptr;     // "Bankadan Ödenecek Maaş :"
    vn::ui::DbAmountEdit* EdtKasadan = nullptr;      // "Kasadan Ödenecek Maaş :"
    QPushButton* BTNIlkAdresiAktar = nullptr;        // "İlk Adresi Aktar"
    // "Kasiyer"
    vn::ui::DbCheckBox* CBPerakendeCari = nullptr;   // "Perakende Satışta Kasiyer olarak görevlendir"
    vn::ui::DbEdit* EdtKullaniciAdi = nullptr;       // "Kullanıcı Adı :"
    QLineEdit* EdtSifre = nullptr;                   // "Şifre :", masked, empty on every card
    vn::ui::DbRadioGroup* RGDuzeltYetki = nullptr;   // "Satış Düzeltme Yetkisi"
    vn::ui::DbRadioGroup* RGSilmeYetki = nullptr;    // "Satış Silme Yetkisi"
    vn::ui::DbRadioGroup* RGOdemeKodu = nullptr;     // " Ödeme Şekli "
    QComboBox* EdtKasaBanka = nullptr;               // the live cash boxes or banks of that way; data KasaBankaID

    // The staff positions into the position box.
    void KategorileriYukle();
    // The card's position, picture and cash/bank choice into the boxes; the
    // password box emptied.
    void KartiGoster();
    // The code button (Ctrl+F6): the next staff code unless the card keeps
    // its own; the focus moves to the name.
    void KodVer();
    // The position picker on the card's position; the positions reloaded,
    // a choice written into the card.
    void KategoriIslemleri();
    // The cash/bank choice: the live ones of the chosen way; none: the way
    // goes back to "AÇIK HESAP". The box shows the card's or the first.
    void KasaBankaYukle();
    void BTNIlkAdresiAktarClick();

private:
    void pozisyonGoster();
    vn::db::Dataset* m_kart;
    bool m_yukleniyor = false;
};

// What the staff windows share around the card, in their form:
// a right of the active user ("ACIK", "SALTOKUNUR", ...), read with the
// key's default and the title "Acıklama";
QString PersYetkiOku(const QString& anahtar);
// a save shown: its failure, else a failed event write, then a generated
// cashier password once; true when the card was saved.
bool PersKayitGoster(const TPersKayitSonucu& sonuc);
