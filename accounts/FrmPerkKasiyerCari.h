#pragma once

// "Kasiyer Kartları": the cashier cards (staff cards flagged PerakendeCari),
// listed on the left and edited one at a time on the right; only a main
// account may keep it open. A card is saved by the staff card's save
// (accounts/PersKartKurali.h): the login name and a generated password
// (shown once) when the card has none; the password box is not bound and
// is empty on every card, an empty box keeps the stored hash.
//
//   MenuKomutlari::KaydetPencere("mPerkKasiyer", [] { return FormGetir(FrmPerkKasiyerCari); });

#include "platform/ui/Form.h"

#include <QString>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TKartResmi;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
class DbEdit;
class DbMemo;
class DbRadioGroup;
}  // namespace vn::ui

class TFrmPerkKasiyerCari : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmPerkKasiyerCari(QWidget* parent = nullptr);

    vn::db::Dataset* AdoCariKart = nullptr;
    vn::db::Dataset* AdoKasaBanka = nullptr;  // the cash boxes or banks of the way of payment

    QLineEdit* EdtAraBul = nullptr;
    QPushButton* BTNKisiBul = nullptr;  // "KİŞİ BUL"
    vn::ui::DataGrid* cxKasiyerler = nullptr;

    QTabWidget* Sayfalar = nullptr;
    QWidget* TabKasiyer = nullptr;   // "Kasiyer Personel Bilgileri  "
    QWidget* TabIletisim = nullptr;  // "Adres ve Telefon Bilgileri"
    vn::ui::DbEdit* EdtUnvan = nullptr;
    vn::ui::DbEdit* EdtKullaniciAdi = nullptr;
    QLineEdit* EdtSifre = nullptr;
    vn::ui::DbRadioGroup* RGDuzeltYetki = nullptr;
    vn::ui::DbRadioGroup* RGSilmeYetki = nullptr;
    vn::ui::DbRadioGroup* RGOdemeKodu = nullptr;  // " Ödeme Şekli "
    QGroupBox* PNLKasaBanka = nullptr;            // titled with the way's caption
    QComboBox* EdtDefaultKasaBankaID = nullptr;   // "ÖDEME YERİ SEÇİN"; data KasaBankaID
    TKartResmi* KartResmi = nullptr;
    vn::ui::DbEdit* EdtAdres1 = nullptr;
    vn::ui::DbEdit* EdtSehir1 = nullptr;
    vn::ui::DbEdit* EdtIlce1 = nullptr;
    vn::ui::DbEdit* EdtAdres2 = nullptr;
    vn::ui::DbEdit* EdtSehir2 = nullptr;
    vn::ui::DbEdit* EdtIlce2 = nullptr;
    QPushButton* BTNAdresAktar = nullptr;  // "Adresi İkametgah adresine Aktar"
    vn::ui::DbEdit* EdtTCKimlik = nullptr;
    vn::ui::DbEdit* EdtTel[4] = {};
    vn::ui::DbMemo* EdtEkAciklama = nullptr;

    QPushButton* BTNYeniKasiyer = nullptr;  // "YENİ KASİYER (F3)"
    QPushButton* BTNKaydet = nullptr;       // "   KAYDET (F5)   "
    QPushButton* BTNKasiyerSil = nullptr;   // "  KASİYER SİL (F8) "
    QPushButton* BTNKapat = nullptr;        // "  KAPAT (ESC) "

    void BTNKisiBulClick();
    void BTNYeniKasiyerClick();
    void BTNKaydetClick();
    void BTNKasiyerSilClick();
    void BTNAdresAktarClick();
    // The way of payment changed: its cash boxes or banks; none, back to
    // "AÇIK HESAP".
    void RGOdemeKoduChange();
    // The current card's picture and cash/bank choice; the password box emptied.
    void KartaGecildi();

    static QString LayoutDosyasi() { return QStringLiteral("cxPerkKasiyerCari1.ini"); }

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    int aktifCariID() const;
    bool kaydet();
    void kasaBankaYukle(bool yoksaAcikHesap);
    bool m_yetkisiz = false;
    bool m_yukleniyor = false;
};

extern TFrmPerkKasiyerCari* FrmPerkKasiyerCari;
