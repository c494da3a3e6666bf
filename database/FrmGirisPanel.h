#pragma once

// The login window: user name and password against the shared table
// Kullanici, the company (SirketKarti) and one of its periods (CalismaYili),
// the company limit of the user's rights (ScrSirketID), the remembered login
// and the automatic login four seconds after the window is shown.
//
//   if (!FrmGirisPanel->fnkUserGiris()) { ... "Hatalı kullanıcı girişi!" ... }
//   const int kullanici = FrmGirisPanel->AdoUser->field("KullaniciID").asInteger();
//   const int sirket = FrmGirisPanel->ADOSirket->field("SirketID").asInteger();
//   const int donem = FrmGirisPanel->AdoCalismaYili->field("DonemID").asInteger();
//
// Who may log in is the login rule's (database/GirisKurali.h); the window
// reads its fields, calls it, shows the result, and on success AdoUser holds
// the user's row.
//
// Each showing makes sure a live main account exists: when there is none at
// all, the main account "admin" is created with the installation's initial
// administrator password (KurulumAyar::ilkYoneticiSifresi), hashed.
//
// "admin" with the installation's initial password must set a new one in
// the window TFrmYeniSifre first; without it the window stays open.
//
// A login succeeds only with a company and one of its periods chosen; a
// refused login (company limit, no period, a right that cannot be read)
// leaves AdoUser closed, so closing the window afterwards is a failed login.
//
// Remembered login: section "KullaniciGiris" of FAnaAyarlar.ini
// (AnaAyarIniYolu); the password is kept scrambled and the file is made
// readable by its owner only whenever a password is written to it.

#include "platform/db/Dataset.h"
#include "platform/ui/Form.h"

#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;

class TFrmGirisPanel : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmGirisPanel(QWidget* parent = nullptr);

    QLineEdit* EdtKullanici = nullptr;         // "Kullanıcı Adı :"
    QLineEdit* EdtSifre = nullptr;             // "Şifre :", masked
    QComboBox* LBSirketSec = nullptr;          // "Şirket Seçin :", names of ADOSirket
    QComboBox* LBSecDonem = nullptr;           // "Dönem :", DonemKodu of AdoCalismaYili
    QCheckBox* CBGirisSifreAnimsa = nullptr;   // "Girişte Şifremi Anımsa"
    QCheckBox* CBOtoGiris = nullptr;           // "Otomatik kullanıcı girişi yap"
    QPushButton* BTNGiris = nullptr;           // "GİRİŞ YAP"
    QPushButton* BTNCikis1 = nullptr;          // "ÇIKIŞ"
    QTimer* TMRKontrol = nullptr;              // 4000 ms, one shot per showing

    vn::db::Dataset* AdoUser = nullptr;        // after a login: the user's row
    vn::db::Dataset* ADOSirket = nullptr;      // current row: the chosen company
    vn::db::Dataset* AdoCalismaYili = nullptr; // current row: the chosen period

    // Shows the window modally unless it is showing; true when AdoUser is
    // open and holds the logged-in user's row.
    bool fnkUserGiris();

    void BTNGirisClick();
    void BTNCikis1Click();
    // The companies not deleted, the default one current, then its periods.
    void BTNAcSirketClick();
    // The periods of the current company; the default one, else the last.
    void BtnAcCalismaYiliClick();
    // A choice in the company or period box: the first row of that name.
    void LBSirketSecChange();
    void LBSecDonemChange();
    // The automatic-login timer fired.
    void TMRKontrolTimer();

    // "ÇIKIŞ" was confirmed: the login failed and the program ends with 0.
    bool CikisIstendi = false;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void sirketKutusunuDoldur();
    void donemKutusunuDoldur();
    void yetkiliSirketiGoster(int SirketID);
    void hatirlananGirisiYaz();
};

extern TFrmGirisPanel* FrmGirisPanel;
