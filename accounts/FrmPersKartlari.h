#pragma once

// The staff cards window "Personel Kartları" (menu "Personel Kartları"):
// the staff list on the left, the current card's tabs beside it, edited in
// place. Only a main administrator may keep it open.

#include "accounts/PersListeTabani.h"

class QMenu;
class TPersKartPaneli;

class TFrmPersKartlari : public TPersListeTabani {
    Q_OBJECT
public:
    explicit TFrmPersKartlari(QWidget* parent = nullptr);

    TPersKartPaneli* PCPersKart = nullptr;
    QPushButton* BTNPersEkle = nullptr;     // "PERSONEL EKLE (F3)"
    QPushButton* BTNKaydet = nullptr;       // " KAYDET (F5) "
    QPushButton* BTNPersDuzelt = nullptr;   // "PERS. DÜZELT"
    QPushButton* BTNPersSil = nullptr;      // "  PERSONEL SİL (F8) "
    QPushButton* BTNYazdir = nullptr;       // "  YAZDIR  "
    QPushButton* BTNKapat = nullptr;        // "  KAPAT (ESC) "

    // The staff balance columns of the active kind and prefix.
    static QString ekSQLPersonelBakiye();

    void BTNPersEkleClick();
    void BTNKaydetClick();
    void BTNPersDuzeltClick();
    void BTNPersSilClick();
    void BTNYazdirClick();
    void BTNKapatClick();

    static QString LayoutDosyasi() { return QStringLiteral("cxPersKartlari1.ini"); }
    static QString Sablon() { return QStringLiteral("PersKart-PersonelKartlari1.fr3"); }
    static QString RaporVeriAdi() { return QStringLiteral("PersKartListesi"); }

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    bool aramadanOnce() override;

private:
    bool m_kapaniyor = false;
};

extern TFrmPersKartlari* FrmPersKartlari;
