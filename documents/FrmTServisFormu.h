#pragma once

// The technical service form "TEKNİK SERVİS FORMU": one job for a customer's
// device with its labour and parts lines, over the rules of
// documents/TServisFormuKurali.h. One instance, FrmTServisFormu, made on
// first use and shown modally:
//
//   const int id = FormGetir(FrmTServisFormu)->fnkTServisFormFrm(0, 0, 0, 0, TSFYeniEkle);
//
// A form opened read only writes nothing, on closing neither.

#include "documents/TServisFormuKurali.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
class DbCheckBox;
class DbDateEdit;
class DbEdit;
class DbMemo;
}  // namespace vn::ui

class TFrmTServisFormu : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmTServisFormu(QWidget* parent = nullptr);

    // The form iTServisID (0: a new one with the presets) in the mode; the
    // ServisID current when the window closed (0: a new form not saved).
    int fnkTServisFormFrm(int iTServisID, int iCariID, int iPersonelID, int iPeriyodID, TTServisFormuFrm ServisFormuFrm);

    vn::db::Dataset* AdoTServisFormu = nullptr;
    vn::db::Dataset* ADOStokHareket = nullptr;
    vn::db::Dataset* AdoDepoList = nullptr;
    vn::db::Dataset* AdoCariBul = nullptr;
    vn::db::Dataset* AdoStokBul = nullptr;

    vn::ui::DbEdit* EdtCariSec = nullptr;
    QPushButton* BTNCariDegistir = nullptr;    // "Firma Seç"
    vn::ui::DbDateEdit* EdtTarih = nullptr;    // "Kayıt Tarihi :"
    vn::ui::DbCheckBox* CBTeslimEdildi = nullptr;
    vn::ui::DbDateEdit* EdtTeslimTarihi = nullptr;  // "Teslim T :"
    vn::ui::DbEdit* EdtEvrakNo = nullptr;
    QPushButton* BTNOtoKodVer = nullptr;       // "Oto.Kod Ver"
    vn::ui::DbEdit* EdtServisParcaAdi = nullptr;  // "Ürün Adı :"
    QPushButton* BTNParcaSec = nullptr;
    vn::ui::DbEdit* EdtServisParcaUrunNo = nullptr;
    QComboBox* CBSeriNoSec = nullptr;          // "Ürün Seri No :"
    vn::ui::DbMemo* MemoAyrinti = nullptr;
    vn::ui::DbMemo* MemoEkParcalar = nullptr;
    vn::ui::DbMemo* MemoAriza = nullptr;
    vn::ui::DbMemo* MemoCozum = nullptr;
    QTabWidget* PgcAlt = nullptr;
    QWidget* TBServisHareket = nullptr;        // "Servis Hareketleri"
    QWidget* TBEkler = nullptr;                // "Ek Bilgiler"
    QWidget* PNLAnaButton = nullptr;
    QPushButton* BTNServisEkle = nullptr;      // "Servis Hizmeti Ekle "
    QPushButton* BTNStokEkle = nullptr;        // " Stok Ekle "
    QPushButton* BTNHarKaydet = nullptr;       // "   Kaydet   "
    QPushButton* BTNHarSil = nullptr;          // "   Sil   "
    vn::ui::DataGrid* DBGCxStokHareket = nullptr;
    QWidget* PNLPeriyod = nullptr;             // " Periyodik Bakım"
    QLabel* LblPeriyod = nullptr;
    QPushButton* BTNPeriyodSec = nullptr;      // "Periyodik Bakım Seç/Değiştir"
    QWidget* PNLSorumluPersonel = nullptr;     // " Sorumlu Personel"
    QLabel* LblPersAdi = nullptr;
    QPushButton* BTNPersonelSec = nullptr;     // " Personel Seç"
    QLabel* LblNetTutar = nullptr;             // "Servis T. Tutarı :"
    QPushButton* BTNKaydetForm = nullptr;      // " FORMU KAYDET "
    QPushButton* BTNKapat = nullptr;           // "   KAPAT   "

    double TT_NetTutar = 0;

    // The named steps.
    void BTNAcStokHareket();
    void BTNBakiyeHesapla();
    void BTNUpdateTServis();
    void BTNAcDepoList();
    void BTNAyarlariUygula();
    // The plan panel comes with the periodic maintenance plans.
    void BTNPeriyodBul();
    void BTNPeriyodSecClick();

    void BTNCariDegistirClick();
    void BTNOtoKodVerClick();
    void BTNParcaSecClick();
    void BTNPersonelSecClick();
    void CBSeriNoSecValidate();
    void BTNServisEkleClick();
    void BTNStokEkleClick();
    void BTNHarKaydetClick();
    void BTNHarSilClick();
    void BTNKaydetFormClick();
    void BTNKapatClick();

    // The header save with its rules; false when it failed (told).
    bool BaslikKaydet();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    bool saltOkunur() const { return m_mod == TSFSaltOkunur; }
    int servisID() const;
    int cariID() const;
    void baslikAc(int id);
    void sayfalar(bool acik);
    void duzenlemeAcik(bool acik);
    // The checks before a line command and the header saved.
    bool satirKomutuOncesi();
    const std::optional<TServisIscilikKarti>& iscilikKarti();

    TTServisFormuFrm m_mod = TSFYeniEkle;
    bool m_iscilikOkundu = false;
    std::optional<TServisIscilikKarti> m_iscilik;
};

extern TFrmTServisFormu* FrmTServisFormu;
