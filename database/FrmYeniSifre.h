#pragma once

// The window "Yeni Şifre Belirleyin" of the login: "admin" logged in with the
// installation's initial administrator password, which anyone may know; the
// login counts only once a new password, typed twice, is stored (as its hash).
//
//   QString yeni;
//   if (!FormGetir(FrmYeniSifre)->fnkYeniSifreAl(KullaniciID, &yeni)) ... // no login
//
// The rules of the new password are the login rule's (YeniSifreHatasi,
// YeniSifreKaydet in database/GirisKurali.h).

#include "platform/ui/Form.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class TFrmYeniSifre : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmYeniSifre(QWidget* parent = nullptr);
    ~TFrmYeniSifre() override;

    QLabel* LBAciklama = nullptr;             // why the window is shown
    QLineEdit* EdtYeniSifre = nullptr;        // "Yeni Şifre :", masked
    QLineEdit* EdtYeniSifreTekrar = nullptr;  // "Yeni Şifre (Tekrar) :", masked
    QPushButton* BTNKaydet = nullptr;         // "KAYDET"
    QPushButton* BTNVazgec = nullptr;         // "VAZGEÇ"

    // Shows the window modally for the user; true when a new password was
    // stored (and then *yeniSifre holds it).
    bool fnkYeniSifreAl(int KullaniciID, QString* yeniSifre = nullptr);

    // Checks the two fields, stores the hash on the main connection and
    // closes the window; a refusal is shown and the window stays.
    void BTNKaydetClick();
    void BTNVazgecClick();

protected:
    void FormShow() override;

private:
    int m_kullaniciID = 0;
    QString m_kaydedilen;
};

extern TFrmYeniSifre* FrmYeniSifre;
