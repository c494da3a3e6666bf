#pragma once

// The staff list "Personel Listesi" (menu "Personel Listesi"): the staff
// with their salary balance and the chosen month's accrued and remaining
// salary; new, edit, delete, accrue and pay salary, print and export.

#include "accounts/PersListeTabani.h"

class QMenu;

class TfrmPersListesi : public TPersListeTabani {
    Q_OBJECT
public:
    explicit TfrmPersListesi(QWidget* parent = nullptr);

    QPushButton* BTNPersEkle = nullptr;     // "PERSONEL EKLE (F3)"
    QPushButton* BTNPersDuzelt = nullptr;   // "PERS. DÜZELT (F4)"
    QPushButton* BTNPersSil = nullptr;      // "PERS. SİL (F8)"
    QPushButton* BTNMaasEkle = nullptr;     // "MAAŞ EKLE"
    QPushButton* BTNMaasOde = nullptr;      // "MAAŞ ÖDE"
    QPushButton* BTNYazdir = nullptr;       // "  YAZDIR  " with its menu
    QPushButton* BTNDisaVer = nullptr;      // " DIŞA VER "
    QPushButton* BTNKapat = nullptr;        // "  KAPAT (ESC) "
    QPushButton* BTNYardim = nullptr;       // "Online Yardım"
    QMenu* PMYazdir = nullptr;

    void BTNPersEkleClick();
    void BTNPersDuzeltClick();
    void BTNPersSilClick();
    void BTNMaasEkleClick();
    void BTNMaasOdeClick();
    void BTNDisaVerClick();
    void BTNYetkilerClick();
    // The print menu's items and templates; the rows reach them as RaporVeriAdi.
    static QList<QPair<QString, QString>> YazdirSablonlari();
    static QString RaporVeriAdi() { return QStringLiteral("PersonelListesi"); }
    void YazdirSablon(const QString& sablon);

    static QString LayoutDosyasi() { return QStringLiteral("cxPersonelListesi1.ini"); }

protected:
    TfrmPersListesi(TPersPencere pencere, const char* ad, QWidget* parent);
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    virtual QString layoutDosyasi() const { return LayoutDosyasi(); }
};

extern TfrmPersListesi* frmPersListesi;
