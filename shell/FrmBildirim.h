#pragma once

// The home quick panels: "HIZLI FİRMA/KİŞİ BUL" (an account's balance by
// name or code, and its quick operations window) and "HIZLI STOK BUL" (a
// stock card by barcode, name or code, and the amount of a quantity). The
// host window is never shown; the main window moves the panels onto its
// centre panel after every login and places them:
//
//   frmBildirim->PanelleriTasi(PNLOrtaPanel1);
//   frmBildirim->BTNFormdaYerlestir();
//   frmBildirim->BTNAyarlarUygula();    // after login and when the settings change
//   frmBildirim->iniKaydet();           // by the exit command only
//
// Dragging a panel by its caption moves it; the places are kept in
// FAnaAyarlar.ini, section FrmAnaForm, keys <panel>_Left and <panel>_Top.

#include "platform/ui/Form.h"

#include <QPoint>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace vn::db {
class Dataset;
}

class TfrmBildirim : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TfrmBildirim(QWidget* parent = nullptr);

    vn::db::Dataset* ADOCariKart = nullptr;
    vn::db::Dataset* AdoStokBul = nullptr;

    // ------------------------------------------------------------ account panel
    QFrame* PNLCariBul = nullptr;
    QLabel* LblCariBaslik = nullptr;  // "HIZLI FİRMA/KİŞİ BUL": the drag area
    QLineEdit* edtCariBul = nullptr;
    QComboBox* CBCariAramaTuru = nullptr;  // "Arama Türü :"
    QPushButton* BTNCariBul = nullptr;     // "CARİ BUL"
    QLabel* LblUnvan = nullptr;
    QLabel* LblBorcToplami = nullptr;      // "Borç Toplamı": the debit balance
    QLabel* LblAlacakToplami = nullptr;    // "Alacak Toplamı": the credit balance
    QLabel* LblBakiyeDurum = nullptr;
    QPushButton* BTNCariIslemler = nullptr;  // "CARİ İŞLEMLER"
    QPushButton* BTNCariBuyut = nullptr;
    QPushButton* BTNCariKapat = nullptr;

    // ------------------------------------------------------------ stock panel
    QFrame* PNLStokBul = nullptr;
    QLabel* LblStokBaslik = nullptr;  // "HIZLI STOK BUL"
    QLineEdit* EdtStokAraBulTXT = nullptr;
    QComboBox* CBStokAramaTuru = nullptr;
    QPushButton* BTNStokBul = nullptr;  // "STOK BUL"
    QLabel* LblStokAdi = nullptr;
    QLabel* LblStokDurum = nullptr;     // HSBDurumTXT
    QPushButton* BTNStokKart = nullptr;
    QGroupBox* GBSatisHesaplama = nullptr;  // "Satış Hesaplama"
    QWidget* SatirSatisF = nullptr;     // "Satış F :"
    QWidget* SatirPerkSF = nullptr;     // "Perk. S.F :"
    QWidget* SatirAlisF = nullptr;      // "Alış F :"
    QLabel* LblSatisF = nullptr;
    QLabel* LblPerkSF = nullptr;
    QLabel* LblAlisF = nullptr;
    QLineEdit* EdtMiktar = nullptr;     // "Miktar Girin"
    QPushButton* BTNHesapla = nullptr;  // "="
    QLabel* LblTutar = nullptr;         // HSBTTTSatisFiyat
    QPushButton* BTNStokBuyut = nullptr;
    QPushButton* BTNStokKapat = nullptr;

    QFrame* pnlKasaBankaDurum1 = nullptr;  // always hidden; its place is kept

    void PanelleriTasi(QWidget* hedef);
    void BTNFormdaYerlestir();
    void BTNAyarlarUygula();
    void iniKaydet();
    void iniYukle();

    void BTNCariBulClick();
    void BTNCariIslemlerClick();
    void BTNStokBulClick();
    void BTNStokKartClick();
    void StokSatiriGoster();
    void PanelKapat(QFrame* panel);

    static int Buyut(int yukseklik) { return yukseklik == 100 ? 250 : 100; }
    static QString Bolum() { return QStringLiteral("FrmAnaForm"); }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void cariSatiriGoster();
    QFrame* m_surukle = nullptr;
    QPoint m_fark;
};

extern TfrmBildirim* frmBildirim;
