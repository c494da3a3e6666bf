#pragma once

// "DEPO HAREKETLERİ": the stock movements of one warehouse at a time, the
// warehouse chosen in the list on the right (a click, an arrow key released,
// the mouse wheel), with the filters of the search panel ("ARAMA", F6), the
// sale and purchase totals, three prints and the delete of a transfer
// (both halves). Opened modally from the menu, maximised.
//
// The list of every warehouse, TfrmDepoHareketListe (stock/FrmDepoHareketListe.h),
// is this window with its own TDepoHareketTanimi: no warehouse list, the
// production rows, the filters always shown, no prints.

#include "platform/ui/Form.h"
#include "stock/DepoHareketKurali.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

class TFrmDepoHareket : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmDepoHareket(QWidget* parent = nullptr);

    vn::db::Dataset* AdoDepoHar = nullptr;   // the rows (DepoHar_DepoHarList)
    vn::db::Dataset* AdoToplam = nullptr;    // their totals
    vn::db::Dataset* AdoDepo = nullptr;      // the live warehouses (DepoHar_DepoList)
    vn::ui::DataGrid* cxDepoHareket = nullptr;
    vn::ui::DataGrid* cxDepoList = nullptr;

    QGroupBox* PnlArama = nullptr;               // "ARAMA"
    QCheckBox* CBFaturaHareketleri = nullptr;    // "Fatura Hareketlerini Göster"
    QCheckBox* CBUretimHareketleri = nullptr;    // "Üretim Giriş Çıkışlarını göster" (the list of every warehouse)
    QGroupBox* CBTarihAralik = nullptr;          // "Kayıt Tarih Aralığı"
    QDateEdit* EdtBaslaTarih = nullptr;          // "Başlangıç T."
    QDateEdit* EdtBitisTarih = nullptr;          // "Bitiş Tarihi"
    QGroupBox* RGIslemTuru = nullptr;            // "İŞLEM TÜRÜ"
    QRadioButton* RBIslemTuru[3] = {};           // "Tüm Kayıtlar", "DEPO ÇIKIŞLARI (Satış)", "DEPO GİRİŞLERİ (Alış)"
    QGroupBox* RGTransferTuru = nullptr;         // "Depo Transfer Türü"
    QRadioButton* RBTransferTuru[3] = {};        // "Tüm Kayıtlar", "Sadece Depo Transferleri", "Depo Transferlerini Hariç Tut"
    QPushButton* BTNListele = nullptr;           // "LİSTELE"
    QLabel* LblSatisToplami = nullptr;           // "SATIŞ TOPLAMI :"
    QLabel* LblAlisToplami = nullptr;            // "ALIŞ TOPLAMI :"
    QPushButton* BTNYazdir = nullptr;            // "   YAZDIR   "
    QMenu* PMYazdir = nullptr;
    QPushButton* BTNTransferSil = nullptr;       // "TRANSFER SİL"
    QPushButton* BTNArama = nullptr;             // "  ARAMA (F6)  "
    QPushButton* BTNKapat = nullptr;             // "   KAPAT   "

    // The filters as the controls hold them, on the current warehouse.
    TDepoHareketFiltresi Filtre() const;
    void BTNListeleClick();
    void BTNTransferSilClick();
    // F6: the search panel shown or hidden.
    void BTNAramaClick();
    // "Depo Giriş Çıkışları -1", "-2", "Depo Giriş Çıkış Ayrıntılı -1".
    void Yazdir(int baski);
    void BTNKapatClick();

    static const char* const Baskilar[3];
    const TDepoHareketTanimi& Tanim() const { return m_tanim; }

protected:
    TFrmDepoHareket(const TDepoHareketTanimi& tanim, QWidget* parent);

    void FormShow() override;
    void FormClose() override;

private:
    void kur();
    void toplamGoster();
    // Lists again when the warehouse list's current warehouse is not the listed one.
    void depoDegisti();

    TDepoHareketTanimi m_tanim;
    int m_listelenenDepo = -1;
};

extern TFrmDepoHareket* FrmDepoHareket;
