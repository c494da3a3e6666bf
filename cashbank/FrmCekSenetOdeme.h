#pragma once

// The cheque collection and payment window ("ÇEK TAHSİLAT / ÖDEME İŞLEMİ")
// and the note one (header "SENET ÖDEME / TAHSİLAT İŞLEMİ"): a paper in
// portfolio is collected or paid through a cash box or a bank, or put back
// into portfolio, on its own row; its details can be corrected on the
// second page. It cannot add, delete or endorse a paper nor change its
// account, direction or amount. The note window is the cheque window with
// the differences of EvrakOdemeTanimi(ETSenet).
//
//   FormGetir(FrmCekOdeme)->FnkCekOdemeForm(cariHareketID, cariID, COFDuzeltme);
//
// Only the edit mode with an id shows the window; both return false, and
// callers reload their lists.

#include "cashbank/CekSenetOdemeKurali.h"
#include "platform/ui/Form.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
namespace vn::ui {
class DbAmountEdit;
}

class TFrmEvrakOdeme : public vn::ui::Form {
    Q_OBJECT
public:
    ~TFrmEvrakOdeme() override;

    const TEvrakOdemeTanimi& Tanim() const { return m_o; }
    const TEvrakSatiri& Satir() const { return m_e; }

    QLabel* LblBaslik = nullptr;
    QTabWidget* PageControl1 = nullptr;
    // ---- the payment page
    vn::ui::DbAmountEdit* EdtTutar = nullptr;  // the amount, read only
    QLabel* LblIslemTuru = nullptr;         // HSBSenetIslemTuru
    QLabel* LblUnvan = nullptr;
    QLabel* ImgCariResim = nullptr;
    QGroupBox* RDIslemKodu = nullptr;       // the direction, hidden
    QButtonGroup* IslemKodlari = nullptr;
    QGroupBox* RDOdemeKodu = nullptr;       // "ÖDEME ŞEKLİ": portfolio, cash, bank
    QButtonGroup* OdemeKodlari = nullptr;
    QGroupBox* PnlKasaBanka = nullptr;      // "ÖDEME YERİ SEÇİN"
    QComboBox* LCBKasaBanka = nullptr;
    QDateEdit* EdtOdemeTarihi = nullptr;
    // ---- the details page
    QDateEdit* EdtTarih = nullptr;
    QDateEdit* EdtVadeTarihi = nullptr;
    QLineEdit* EdtEvrakNo = nullptr;
    QPushButton* BTNOtoKodVer = nullptr;
    QLineEdit* EdtAciklama = nullptr;
    QCheckBox* CBVadeUyariVer = nullptr;
    QSpinBox* EdtGunOnceUyar = nullptr;
    QLineEdit* EdtKesideYeri = nullptr;
    QLineEdit* EdtBankaBilgisi = nullptr;
    QLineEdit* EdtKefilAdi = nullptr;
    QLineEdit* EdtKefilAdresi = nullptr;
    QPushButton* BTNKaydet = nullptr;
    QPushButton* BTNKapat = nullptr;

    void RDOdemeKoduClick(int OdemeKodu);
    void BTNOtoKodVerClick();
    void BTNKaydetClick();

protected:
    TFrmEvrakOdeme(TEvrakTuru tur, QWidget* parent);
    bool OdemeIslem(int iCariHareketID, int iCariID, bool duzeltme);
    void FormShow() override;

private:
    void satiriGoster();
    void satiriOku();
    void yerleriDoldur();

    const TEvrakOdemeTanimi& m_o;
    const TEvrakTanimi& m_t;
    TEvrakSatiri m_e;
    bool m_dolduruluyor = false;
};

class TFrmCekOdeme : public TFrmEvrakOdeme {
    Q_OBJECT
public:
    explicit TFrmCekOdeme(QWidget* parent = nullptr) : TFrmEvrakOdeme(ETCek, parent) {}
    bool FnkCekOdemeForm(int iCariHareketID, int iCariID, TCekOdemeForm iTCekOdemeForm)
    {
        return OdemeIslem(iCariHareketID, iCariID, iTCekOdemeForm == COFDuzeltme);
    }
};

class TFrmSenetOdemeYap : public TFrmEvrakOdeme {
    Q_OBJECT
public:
    explicit TFrmSenetOdemeYap(QWidget* parent = nullptr) : TFrmEvrakOdeme(ETSenet, parent) {}
    bool FnkSenetOdemeIslem(int CariHareketID, int iCariID, TSenetOdemeForm iSenetOdemeForm)
    {
        return OdemeIslem(CariHareketID, iCariID, iSenetOdemeForm == SOFDuzeltme);
    }
};

// Opens the payment window of the kind on the paper, as its lists do.
void EvrakOdemePenceresi(TEvrakTuru tur, int CariHareketID);

extern TFrmCekOdeme* FrmCekOdeme;
extern TFrmSenetOdemeYap* FrmSenetOdemeYap;
