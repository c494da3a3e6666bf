#pragma once

// "Taksitli Senet Ekle": one amount of an account spread over a series of
// promissory notes (cashbank/SenetTaksitKurali.h). Made on first use and
// kept; every control but the number and the two dates keeps what it held.
//
//   TFrmSenetTaksitOlustur* f = FormGetir(FrmSenetTaksitOlustur);
//   f->CariAc(cariID);   // the account query
//   f->showModal();

#include "cashbank/SenetTaksitKurali.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DbAmountEdit;
}

class TFrmSenetTaksitOlustur : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmSenetTaksitOlustur(QWidget* parent = nullptr);
    ~TFrmSenetTaksitOlustur() override;

    // The account query: the card by its id.
    void CariAc(int CariID);
    // The window's fields as typed.
    TTaksitGirdisi Girdi() const;

    vn::db::Dataset* AdoCariKart = nullptr;
    QTabWidget* PageControl1 = nullptr;      // "Senet Bilgileri", "Ek Bilgiler"
    QLabel* LblUnvan = nullptr;
    QDateEdit* EdtTarih = nullptr;           // "Kayıt Tarihi :"
    QDateEdit* EdtIlkVade = nullptr;         // "İlk Vade Tarihi :"
    QLineEdit* EdtEvrakNo = nullptr;         // "Evrak No :"
    QLineEdit* EdtAciklama = nullptr;        // "Açıklama :"
    QLineEdit* EdtKesideYeri = nullptr;      // "Keşide Yeri :"
    vn::ui::DbAmountEdit* EdtTutar = nullptr;       // "Taksitlendirilecek Tutar"
    vn::ui::DbAmountEdit* EdtAylikTutar = nullptr;  // "Aylık Taksit Tutarı" (read only)
    QPushButton* BTNHesapla = nullptr;       // "Hesapla"
    QComboBox* CmbIslemTuru = nullptr;       // "İşlem Türü"
    QLineEdit* EdtTaksitSayisi = nullptr;    // "Taksit Sayısı :"
    QLineEdit* EdtFaizOrani = nullptr;       // "Faiz Oranı %"
    QCheckBox* CBFaizEkle = nullptr;         // "Taksitlere Faiz Oranını Ekle"
    QGroupBox* CBGunOlarak = nullptr;        // "Vadeyi Gün Olarak Ayarla"
    QLineEdit* EdtGun = nullptr;             // "Gün"
    QCheckBox* CBVadeUyariVer = nullptr;     // "Vade tarihinde uyar"
    QLineEdit* EdtGunOnceUyar = nullptr;     // "Gün önceden uyar"
    QLineEdit* EdtBankaBilgisi = nullptr;    // "Banka Bilgisi"
    QLineEdit* EdtKefilAdi = nullptr;        // "Adı Soyadı :"
    QLineEdit* EdtKefilAdresi = nullptr;     // "Adresi :"
    QPushButton* BTNOlustur = nullptr;       // "TAKSİTLİ SENET OLUŞTUR"
    QPushButton* BTNIptal = nullptr;         // "İPTAL"

    void BTNOlusturClick();
    void BTNHesaplaClick();
    void CmbIslemTuruChange();

protected:
    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString seriKodu() const;
};

extern TFrmSenetTaksitOlustur* FrmSenetTaksitOlustur;
