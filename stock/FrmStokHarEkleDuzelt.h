#pragma once

// "Stok Alış / Satış": one stock purchase or sale row of CariHareket, shown,
// edited, added or deleted. The posting rule, the save and the delete are
// the rules of stock/StokHareketKurali.h.
//
//   FormGetir(FrmStokHarEkleDuzelt)->FnkStokHareketIslem(0, CariID, 0, 0, SHGYeniEkle);
//
// In read-only and delete modes nothing can be stored: the pages are
// disabled and the save key, the save button and the close question all
// refuse, so typed changes are never written.

#include "core/Servisler.h"  // TStokHareketGirForm
#include "platform/ui/Form.h"

#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DbAmountEdit;
class DbCheckBox;
class DbDateEdit;
class DbEdit;
class DbIncrementalCombo;
class DbRadioGroup;
}

class TFrmStokHarEkleDuzelt : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmStokHarEkleDuzelt(QWidget* parent = nullptr);

    // The row's CariHareketID when the dialog closes (0 for a new row not
    // saved); 0 when the right refuses entry or no account was chosen.
    int FnkStokHareketIslem(int iHareketID, int iCariID, int iStokID, int iDepoID,
                            TStokHareketGirForm StokHareketGirForm);

    vn::db::Dataset* AdoHareket = nullptr;
    vn::db::Dataset* AdoDepo = nullptr;
    vn::db::Dataset* AdoCari = nullptr;

    QLabel* LblUnvan = nullptr;
    QTabWidget* PageControl1 = nullptr;
    vn::ui::DbRadioGroup* RGIslemKodu = nullptr;   // "İŞLEM TÜRÜ"
    vn::ui::DbEdit* EdtEvrakNo = nullptr;
    QPushButton* BTNOtoKod = nullptr;              // "Oto.Kod Ver"
    vn::ui::DbDateEdit* EdtTarih = nullptr;
    vn::ui::DbEdit* EdtStokKodu = nullptr;
    vn::ui::DbEdit* EdtBarkod = nullptr;
    vn::ui::DbIncrementalCombo* EdtStokAdi = nullptr;  // drop-down of matching card names
    QPushButton* BTNStokSec = nullptr;             // "Stok Seçin"
    QPushButton* BTNCariDegistir = nullptr;        // "Cari Değiştir"
    QComboBox* CmbDepo = nullptr;                  // "Depo Seçin :"
    QComboBox* CmbBirim = nullptr;
    vn::ui::DbAmountEdit* EdtMiktar = nullptr;
    vn::ui::DbAmountEdit* EdtBFiyat = nullptr;
    vn::ui::DbAmountEdit* EdtNetTutar = nullptr;
    vn::ui::DbEdit* EdtAciklama = nullptr;
    vn::ui::DbCheckBox* CBKdvDahil = nullptr;      // "Birim Fiyata KDV Dahil"
    vn::ui::DbAmountEdit* EdtKDVOran = nullptr;
    vn::ui::DbAmountEdit* EdtKdvTutar = nullptr;
    vn::ui::DbAmountEdit* EdtIskOran[5] = {};
    vn::ui::DbAmountEdit* EdtIskontoTutar = nullptr;
    vn::ui::DbEdit* EdtEkAciklama1 = nullptr;
    vn::ui::DbEdit* EdtEkAciklama2 = nullptr;
    vn::ui::DbDateEdit* EdtVadeTarihi = nullptr;
    QFrame* PnlSilme = nullptr;                    // "STOK HAREKETİ SİLME İŞLEMİ"
    QPushButton* BTNSil = nullptr;                 // "Stok Alış/Satış SİL"
    QPushButton* BTNSilIptal = nullptr;            // "İptal"
    QPushButton* BTNKaydet = nullptr;              // "KAYDET (F5)"
    QPushButton* BTNIptal = nullptr;               // "İPTAL (Esc)"

    TStokHareketGirForm Mod = SHGDuzelt;

    void BTNKaydetClick();
    void BTNIptalClick();
    void BTNSilClick();
    void BTNStokSecClick();
    void BTNCariDegistirClick();
    void BTNOtoKodClick();
    void CmbDepoSecildi(int index);
    // Leaving a card field: the lookup by that field.
    void StokAlaniBul(const QString& alan, const QString& metin);

protected:
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    bool kaydet();
    bool kayitMumkun() const { return Mod == SHGDuzelt || Mod == SHGYeniEkle; }
    void cariYukle(int cariID);
    void kartKoy(vn::db::Dataset& kart);
    bool m_kapatiliyor = false;
};

extern TFrmStokHarEkleDuzelt* FrmStokHarEkleDuzelt;
