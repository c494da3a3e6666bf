#pragma once

// "Aylık Vadeli Senet Dökümü": per account (or account and due year) the
// unpaid given and received notes falling due in each month
// (cashbank/SenetAylikRaporKurali.h), one page each. Read only.
//
//   FormGetir(FrmSenetAylikRapor)->showModal();

#include "cashbank/SenetAylikRaporKurali.h"
#include "core/Servisler.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

class TFrmSenetAylikRapor : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmSenetAylikRapor(QWidget* parent = nullptr);
    ~TFrmSenetAylikRapor() override;

    TSenetAylikSecenekleri Secenekler() const;

    vn::db::Dataset* AdoBorc = nullptr;     // "SenetRap_AylikBorcSenetList"
    vn::db::Dataset* AdoAlacak = nullptr;   // "SenetRap_AylikAlacakSenetList"
    QTabWidget* PageControl1 = nullptr;     // the filters, the given notes, the received notes
    vn::ui::DataGrid* cxBorcList = nullptr;
    vn::ui::DataGrid* cxAlacakList = nullptr;
    QGroupBox* CBVadeTarih = nullptr;       // "Vade Tarih Aralığı"
    QDateEdit* EdtVadeBasla = nullptr;
    QDateEdit* EdtVadeBitis = nullptr;
    QGroupBox* CBKayitTarih = nullptr;      // "Kayıt Tarih Aralığı"
    QDateEdit* EdtKayitBasla = nullptr;
    QDateEdit* EdtKayitBitis = nullptr;
    QListWidget* LstCariler = nullptr;      // "LİSTELENECEK CARİLER"
    QPushButton* BTNCariEkle = nullptr;
    QPushButton* BTNCariTemizle = nullptr;
    QCheckBox* CBYillaraAyir = nullptr;     // "Yıllara Ayır"
    QCheckBox* CBSadeceOdemesiOlanlar = nullptr;  // "Sadece Ödemesi Olanları göster"
    QPushButton* BTNListele = nullptr;      // "TEKRAR LİSTELE"
    QPushButton* BTNYazdir = nullptr;       // "   YAZDIR   "
    QMenu* PMYazdir = nullptr;
    QPushButton* BTNKapat = nullptr;        // "   KAPAT   "

    // The chosen accounts (Caption CariID, SubItems[0] Unvan).
    QList<TListeOgesi> lstSelectList;

    void BTNListeleClick();
    void BTNCariEkleClick();
    void BTNCariTemizleClick();
    void Yazdir(int baski);

    static const char* const Baskilar[4];
    static const char* const Sablonlar[4];

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void carileriGoster();
};

extern TFrmSenetAylikRapor* FrmSenetAylikRapor;
