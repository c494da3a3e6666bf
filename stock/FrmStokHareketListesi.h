#pragma once

// "STOK HAREKET LİSTESİ": every account's and card's stock rows of a period
// (document lines and production rows by default), filtered by transfers
// and direction, with the totals, four prints, the jump to a line's invoice
// and three maintenance actions on the listed rows. The list of every
// warehouse (stock/FrmDepoHareket.h) with its own columns, definition and
// commands; its rules are stock/StokHareketListesiKurali.h.

#include "stock/FrmDepoHareket.h"

class QLineEdit;

class TfrmStokHareketListesi : public TFrmDepoHareket {
    Q_OBJECT
public:
    explicit TfrmStokHareketListesi(QWidget* parent = nullptr);

    QPushButton* BTNFaturayaGit = nullptr;        // "Faturaya Git"
    QPushButton* BTNGuncelle = nullptr;           // "Güncelle"
    QPushButton* BTNAciklamaGuncelle = nullptr;   // "Açıklamaları Güncelle"
    QPushButton* BTNDepoGuncelle = nullptr;       // "Depo Güncelle"
    QLineEdit* EdtDepoID = nullptr;               // "DepoID" (the warehouse list's current row)
    QLineEdit* EdtDepoAdi = nullptr;              // "DepoAdi"
    QMenu* PMYazdirListe = nullptr;

    void BTNFaturayaGitClick();
    void BTNGuncelleClick();
    void BTNAciklamaGuncelleClick();
    void BTNDepoGuncelleClick();
    // "Stok Alış Satış Listesi -1" ... "-4".
    void YazdirListe(int baski);

    static const char* const ListeBaskilari[4];

protected:
    void FormShow() override;

private:
    void depoGoster();
    // The list again with the same row current.
    void yerindeYenile();
};

extern TfrmStokHareketListesi* frmStokHareketListesi;
