#pragma once

// The wizard "V-Pelmira Data Aktar": one company and period of the sibling
// product become a new company of this system. Made on first use; the
// settings menu's command asks for the access code first and shows it
// modally only when the code is right:
//
//   TFrmPelmiraVeriAktar* f = FormGetir(FrmPelmiraVeriAktar);
//   if (f->ErisimKoduSor()) f->showModal();
//
// Pages: the sibling's company list file with its company and period; the
// new company's name; the start page with "AKTARMAYI BAŞLAT", "AKTARMAYI
// DENETLE" and the two logs. The work is TPelmiraAktarim
// (database/PelmiraAktarim.h); the steps are public methods under their
// names. The files are read through mdbtools unless KaynakDegistir gives
// another source (tests). The program's table prefix is never changed.

#include "database/PelmiraAktarim.h"
#include "platform/ui/Form.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;
namespace vn::ui {
class Wizard;
}

class TFrmPelmiraVeriAktar : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmPelmiraVeriAktar(QWidget* parent = nullptr);
    ~TFrmPelmiraVeriAktar() override;

    vn::ui::Wizard* Sihirbaz = nullptr;
    // First page.
    QWidget* PnlKaynak = nullptr;
    QLineEdit* EdtKaynakDosya = nullptr;      // the sibling's "Sirket.Data"
    QToolButton* BTNKaynakDosyaSec = nullptr;  // "..."
    QComboBox* CmbSirket = nullptr;
    QComboBox* CmbDonem = nullptr;
    QLabel* LBLVeriYolu = nullptr;             // the data folder of the choice
    QLabel* LBLKaynakDurum = nullptr;          // whether its files could be read
    // Second page.
    QWidget* PnlSirket = nullptr;
    QLineEdit* EdtYeniSirketAdi = nullptr;
    // Start page.
    QWidget* PnlAktar = nullptr;
    QPushButton* BTNAktarmayiBaslat = nullptr;   // "AKTARMAYI BAŞLAT"
    QPushButton* BTNAktarmayiDenetle = nullptr;  // "AKTARMAYI DENETLE"
    QPlainTextEdit* MMBilgi = nullptr;           // "Aktarma Durumu"
    QPlainTextEdit* MMBilgiHata = nullptr;       // "Aktarma Hataları"

    // The access code (input box "Yönetici"); a wrong one shows "Bu Bölüme
    // girmeye yetkiniz Yok!". The steps refuse to run until it was right.
    bool ErisimKoduSor();

    // Named procedures.
    void ConnSirket();          // the company list of the chosen file
    void ConnDonem();           // the periods of the chosen company, newest first
    void BTNKaynakDBYolu();     // the data folder of the choice
    bool ConnPelmiraData();     // opens the nine data files
    bool BTNSirketYeni();       // the new company, its period and tables
    bool BTNAktarCariKart();
    bool BTNAktarStokKart();
    bool BTNAktarDepo();
    bool btnAktarKasaBankaKart();
    bool BTNAkt_CariHareket();
    bool BTNAkt_StokHareket();
    bool BTNAkt_Fatura();
    bool BTNAkt_Cek();
    bool BTNAkt_Senet();
    bool BTNAkt_KasaHareket();
    bool BTNAkt_BankaHareket();
    bool BTNAktGelirGider();
    bool BtnAkt_Personel();
    // The links of the copied rows: the same statements on every kind.
    bool UpDateTempID();
    bool UpDateTempIDAccess() { return UpDateTempID(); }
    bool BTNAktarHesapTuruSQL();

    void BTNKaynakDosyaSecClick();
    void BTNAktarmayiBaslatClick();
    void BTNAktarmayiDenetleClick();

    // The file dialog for "Sirket.Data" (tests replace it).
    std::function<QString()> dosyaSec;
    // Another source of the sibling's files (tests); the window keeps it.
    void KaynakDegistir(std::unique_ptr<TPelmiraKaynak> kaynak);
    TPelmiraAktarim& Aktarim() { return m_aktarim; }
    // The data folder of the current choice; empty without one.
    QString VeriKlasoru() const;
    // The result of the last "AKTARMAYI BAŞLAT".
    const TPelmiraSonucu& SonAktarma() const { return m_sonuc; }

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    bool adim(TSonuc (TPelmiraAktarim::*islem)());
    // Builds the tables of the new prefix with the setup window of the kind.
    bool tablolariKur(const QString& onEk);
    void gunlukleriYaz();
    void calisiyor(bool evet);

    std::unique_ptr<TPelmiraKaynak> m_kaynak;
    TPelmiraAktarim m_aktarim;
    QList<TPelmiraSirket> m_sirketler;
    QList<TPelmiraDonem> m_donemler;
    QStringList m_bilgi;  // lines waiting for the logs
    QStringList m_hata;
    TPelmiraSonucu m_sonuc;
    bool m_erisim = false;
    bool m_calisiyor = false;
};

extern TFrmPelmiraVeriAktar* FrmPelmiraVeriAktar;
