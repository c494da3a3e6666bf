#pragma once

// The payment window of a document ("Fatura Ödeme İşlemi"): earlier cash
// payments, one new cash or bank payment per opening, and the cheques and
// notes linked to the document. One instance, made on first use:
//
//   FormGetir(FrmFaturaOdeme)->FnFatOdemeYap(faturaID);   // modal; always 0
//
// The rules are in documents/FaturaOdeme.h; the cheque and note windows are
// reached through core/Servisler.h.

#include "documents/FaturaOdeme.h"
#include "platform/ui/Form.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
namespace vn::ui {
class DataGrid;
class DbAmountEdit;
class DbDateEdit;
class DbEdit;
class DbLookupCombo;
class DbRadioGroup;
}  // namespace vn::ui

class TFrmFaturaOdeme : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmFaturaOdeme(QWidget* parent = nullptr);

    // Opens modally on the document; returns at once when it is missing or deleted.
    double FnFatOdemeYap(int iFaturaID);
    static double FnFaturaOdenenTutar(int iFaturaID);

    TFaturaOdeme Odeme;

    QGroupBox* GrpFatura = nullptr;  // "FATURA BİLGİLERİ"
    QLabel* LblEvrakNo = nullptr;
    QLabel* LblUnvan = nullptr;
    QLabel* LblTutar = nullptr;
    QLabel* LblOdenenTutar = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabKasaBanka = nullptr;  // "Kasa && Banka Ödemesi "
    QWidget* TabCekSenet = nullptr;   // "Çek Senet Ödemeleri"
    // ---- cash and bank
    vn::ui::DataGrid* DBGOncekiOdeme = nullptr;  // "ÖNCEKİ ÖDEME LİSTESİ"
    QPushButton* BTNOdemeEkle = nullptr;
    QPushButton* BTNDuzelt = nullptr;
    QPushButton* BTNSil = nullptr;
    QPushButton* BTNKapat = nullptr;
    QGroupBox* PNLOdemeEkle = nullptr;  // "ÖDEME EKLE"
    vn::ui::DbRadioGroup* RDOdemeKodu = nullptr;  // "Ödeme Şekli"
    vn::ui::DbLookupCombo* LCBKasaSec = nullptr;  // "Kasa Seçin"
    vn::ui::DbDateEdit* EdtTarih = nullptr;
    vn::ui::DbAmountEdit* EdtTutar = nullptr;
    vn::ui::DbEdit* EdtEvrakNo = nullptr;
    QPushButton* BTNOtoKodVer = nullptr;
    vn::ui::DbEdit* EdtAciklama = nullptr;
    QPushButton* BTNKaydet = nullptr;
    QPushButton* BTNPanelKapat = nullptr;
    // ---- cheques and notes
    vn::ui::DataGrid* DBGCekSenet = nullptr;  // "ÇEK/SENET LİSTESİ"
    QPushButton* BTNCekSenetSec = nullptr;
    QPushButton* BTNCekSenetSil = nullptr;
    QPushButton* BTNCekSenetKaldir = nullptr;
    QPushButton* BTNCekSenetKapat = nullptr;

    void BTNOdemeEkleClick();
    void BTNDuzeltClick();
    void BTNSilClick();
    void BTNKaydetClick();
    void BTNPanelKapatClick();
    void RDOdemeKoduClick(int index);
    void LCBKasaSecChange();
    void BTNOtoKodVerClick();
    void BTNCekSenetSecClick();
    void BTNCekSenetKaldirClick();
    void BTNCekSenetSilClick();

protected:
    // The document and its lists opened, the labels filled; false when it
    // is missing or deleted (a failure shown).
    bool belgeyiAc(int iFaturaID);
    void FormShow() override;
    bool FormCloseQuery() override;
    void odenenGoster();
    void paneliGoster(bool goster);
};

extern TFrmFaturaOdeme* FrmFaturaOdeme;
