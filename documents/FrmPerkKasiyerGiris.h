#pragma once

// "Kasiyer Girişi": the cashier's login at the till. Showing it ends the
// session that was open; "GİRİŞ" opens one for the card whose login name
// and password match (documents/KasiyerGirisKurali.h). The session is the
// card's row in AdoUserKasiyer (without its password hash); closing that
// dataset, for whatever reason, sets AktifKasiyerID to 0.
//
//   Oturum().AktifKasiyerID = FormGetir(FrmPerkKasiyerGiris)->fnkKasiyerGiris();
//   if (!fnkKasiyerOturumGerekli(kKasiyerBulunamadi)) return;   // the lazy login of a till command

#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;
namespace vn::db {
class Dataset;
}

class TFrmPerkKasiyerGiris : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmPerkKasiyerGiris(QWidget* parent = nullptr);

    vn::db::Dataset* AdoUserKasiyer = nullptr;  // the session's card: CariID, KullaniciAdi, rights, Unvan
    QLineEdit* EdtKullanici = nullptr;
    QLineEdit* EdtSifre = nullptr;
    QPushButton* BTNGiris = nullptr;   // "GİRİŞ"
    QPushButton* BTNCikis1 = nullptr;  // "ÇIKIŞ"

    // Shows the dialog modally (unless it is showing) and returns the card
    // it found, 0 for none; AktifKasiyerID is left the same.
    int fnkKasiyerGiris();
    // Ends the session: the dataset closed, AktifKasiyerID 0.
    void OturumKapat();

    void BTNGirisClick();
    void BTNCikis1Click();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    int oturumCariID() const;
    void etiketleriYaz();
};

extern TFrmPerkKasiyerGiris* FrmPerkKasiyerGiris;

// The lazy login of a command that needs a cashier: with no session, the
// dialog; still none, the caller's message (kKasiyerBulunamadi or
// kKasiyerBulunamadiSil) and false.
bool fnkKasiyerOturumGerekli(const QString& mesaj);
