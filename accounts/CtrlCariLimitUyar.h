#pragma once

// The balance-limit warning, run right after a movement of an account was
// stored:
//
//   FormGetir(CtrlCariLimitUyar)->CTRLCariLimit(CariID);
//
// It shows "BORÇ BAKİYESİ LİMİTİ AŞIMI" or "ALACAK BAKİYESİ LİMİTİ AŞIMI"
// (modal, on top) when the balance passes a limit of the card
// (accounts/CariLimitKurali.h). The limits can be changed here and are
// stored by "KAPAT" for users who may change cards. "Programı Yeniden
// Başlatana Kadar Uyarı Verme" silences it for the rest of the run.

#include "accounts/CariLimitKurali.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

class TCtrlCariLimitUyar : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TCtrlCariLimitUyar(QWidget* parent = nullptr);

    void CTRLCariLimit(int CariID);
    void BTNKapatClick();

    QLabel* LblBaslik = nullptr;
    QLabel* LblLimitUyariTXT = nullptr;
    QLabel* LblUnvan = nullptr;
    QLabel* LblBorcBakiye = nullptr;    // "Borç Bakiyesi :"
    QLabel* LblAlacakBakiye = nullptr;  // "Alacak Bakiyesi :"
    QLabel* LblBakiyeDurum = nullptr;
    QDoubleSpinBox* EdtMaxBakiye = nullptr;  // "Borç Limiti :"
    QDoubleSpinBox* EdtMinBakiye = nullptr;  // "Alacak Limiti :"
    QCheckBox* CBLimitUyariAktif = nullptr;  // "Borc/Alacak Limiti Kullan"
    QCheckBox* CBUyariVerme = nullptr;       // "Programı Yeniden Başlatana Kadar Uyarı Verme"
    QPushButton* BTNKapat = nullptr;

private:
    TCariBakiyeKarti m_kart;
    bool m_degistirebilir = false;
};

extern TCtrlCariLimitUyar* CtrlCariLimitUyar;
