#pragma once

// The dialogs that load an account's orders ("Sipariş Faturaya Aktar") or
// its dispatch notes not yet invoiced ("İrsaliyeyi Faturaya Aktar") into an
// open invoice: the host's summary, the candidates with their lines, and
// " FATURAYA EKLE ", which runs the loading rule
// (documents/FaturalandirKurali.h). One design, two configurations; one
// instance each, made on first use:
//
//   FormGetir(FrmFaturalandirSecYukle)->FnkFaturalandirSecYukleFormAc(faturaID, FFTSiparisSYFtrlandir);
//   FormGetir(FrmIrsFaturalandirSecYukle)->FnkirsFaturalandirSecYukleFormAc(faturaID);
//
// The caller reloads its document when the dialog returns.

#include "documents/FaturalandirKurali.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Form.h"

class QGroupBox;
class QLabel;
class QPushButton;
namespace vn::ui {
class DataGrid;
class DbRadioGroup;
}  // namespace vn::ui

class TFrmFaturalandirSecYukle : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmFaturalandirSecYukle(QWidget* parent = nullptr);

    // Lists the candidates of the host iFaturaID and shows the dialog
    // modally; a message instead when there is none; nothing for a kind
    // other than FFTSiparisSYFtrlandir. Always false.
    bool FnkFaturalandirSecYukleFormAc(int iFaturaID, TFtrLandirSecYukleFormTuru FtrLandirSecYukleFormTuru);

    vn::db::Dataset AdoFaturaHedef;        // the host
    vn::db::Dataset AdoFaturaKAYNAK;       // the candidates
    vn::db::Dataset ADOStokHareketKAYNAK;  // the current candidate's lines
    QGroupBox* PNLBaslik = nullptr;        // the title panel
    QLabel* LblFaturaNo = nullptr;         // "Aktif Fatura Bilgileri": "Fatura No"
    QLabel* LblTarih = nullptr;            // "Tarih"
    QLabel* LblIslemTuru = nullptr;        // "İşlem Türü"
    QLabel* LblUnvan = nullptr;            // "Cari Hesap Ünvanı"
    vn::ui::DataGrid* DBGKaynak = nullptr;
    vn::ui::DataGrid* DBGHareket = nullptr;
    // "Faturalandırma Durumu" (orders): "Bekleyenler", "Faturalandı", "Bir
    // Kısmı Faturalandırılmış", "Tümü".
    vn::ui::DbRadioGroup* RDFaturalandirmaDurum = nullptr;
    QPushButton* BTNFaturayaEkle = nullptr;   // " FATURAYA EKLE "
    QPushButton* BTNSiparisGoster = nullptr;  // "  SİPARİŞİ GÖSTER  " / "  İRSALİYE GÖSTER  "
    QPushButton* ToolButton1 = nullptr;       // "KAPAT"

    void BTNAcKaynakFtHareket();
    // The candidates again, with the invoicing-state filter (orders).
    void BTNListele();
    void BTNFaturayaEkleClick();
    void BTNSiparisGosterClick();

protected:
    TFrmFaturalandirSecYukle(TFaturalandirKaynak kaynak, QWidget* parent);
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The candidates of the host with the filter given (-1: every state).
    bool adaylariAc(int durum);
    TFaturalandirKaynak m_kaynak;
};

class TFrmIrsFaturalandirSecYukle : public TFrmFaturalandirSecYukle {
    Q_OBJECT
public:
    explicit TFrmIrsFaturalandirSecYukle(QWidget* parent = nullptr);
    bool FnkirsFaturalandirSecYukleFormAc(int iFaturaID)
    {
        return FnkFaturalandirSecYukleFormAc(iFaturaID, FFTSiparisSYFtrlandir);
    }
};

extern TFrmFaturalandirSecYukle* FrmFaturalandirSecYukle;
extern TFrmIrsFaturalandirSecYukle* FrmIrsFaturalandirSecYukle;
