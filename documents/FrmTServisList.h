#pragma once

// The service form list "Servis Formları" over the document list base,
// reading TServisFormu: forms created, opened, deleted, invoiced and
// printed. One instance, FrmTServisList, made on first use; the menu shows
// it modally.

#include "documents/BelgeListeTabani.h"
#include "documents/TServisFormuKurali.h"

class QCheckBox;
class QGroupBox;
class QListWidget;
class QMenu;
class QPushButton;

class TFrmTServisList : public TBelgeListeTabani {
    Q_OBJECT
public:
    explicit TFrmTServisList(QWidget* parent = nullptr);

    QCheckBox* CBTeslimEdilenler = nullptr;    // "Teslim Edilenleri Göster"
    QCheckBox* CBFaturalanmislar = nullptr;    // "Faturalanmışları Göster"
    QCheckBox* CBPeriyodik = nullptr;          // "Sadece Periyodik bakımlar"
    QGroupBox* GBPersoneller = nullptr;        // "LİSTELENECEK PERSONELLER"
    QListWidget* EdtPersAdi = nullptr;
    QListWidget* EdtPersKodu = nullptr;        // their ids (hidden)
    QPushButton* BTNPersSec = nullptr;
    QPushButton* BTNPersTemizle = nullptr;
    QPushButton* BTNEkle = nullptr;            // "YENİ SERVİS"
    QPushButton* BTNDuzelt = nullptr;          // " DÜZELT "
    QPushButton* BTNArama = nullptr;           // "    ARAMA    "
    QPushButton* BTNSil = nullptr;             // " FORMU SİL "
    QPushButton* BTNFaturalandir = nullptr;    // "Faturalandır"
    QPushButton* BTNYazdir = nullptr;          // "    YAZDIR    "
    QPushButton* BTNKapat = nullptr;           // "   KAPAT   "
    QMenu* PopYazdir = nullptr;

    // The list's filters from the bar.
    TServisListeFiltresi ServisFiltresi(const TBelgeListeFiltresi& f) const;

    void BTNEkleClick();
    void BTNDuzeltClick();
    void BTNAramaClick();
    void BTNSilClick();
    void BTNFaturalandirClick();
    void BTNPersSecClick();
    void BTNPersTemizleClick();
    // The four prints: the current form with its lines (1, 2), the list (3, 4).
    void Yazdir(int hangisi);

protected:
    QStringList TutarAlanlari() const override;
    void FormShow() override;

private:
    void yetkileriUygula();
};

extern TFrmTServisList* FrmTServisList;
