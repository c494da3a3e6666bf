#pragma once

// "Personel Maaş Tahakkukları" (menu "Aylık Maaş Tahakkuku"): the staff
// list with the chosen month's accrued and remaining salary, limited to the
// members hired before the month's end and, by default, to those still short.

#include "accounts/FrmPersListesi.h"

class QCheckBox;
class QMenu;
class QPushButton;

class TfrmPersMaastahakkukList : public TfrmPersListesi {
    Q_OBJECT
public:
    explicit TfrmPersMaastahakkukList(QWidget* parent = nullptr);

    QCheckBox* CBMaasTahakkukGereken = nullptr;  // "Sadece Maaş Seçili Ay Tahakkuku Gerekenler"
    QPushButton* BTNMaasTahakkukEkle = nullptr;  // "MAAŞ TAHAKKUK EKLE"
    QPushButton* BTNTahakkukSorgu = nullptr;     // "TAHAKKUK SORGU": the bulk run
    QPushButton* BTNTahakkukYazdir = nullptr;    // "  YAZDIR  "
    QMenu* PMTahakkukYazdir = nullptr;

    void BTNTahakkukSorguClick();
    static QList<QPair<QString, QString>> YazdirSablonlari();
    static QString RaporVeriAdi() { return QStringLiteral("Pers_TaahhutListeChKart"); }

    static QString LayoutDosyasi() { return QStringLiteral("cxPersMaaşTahakkukList.ini"); }

protected:
    QString layoutDosyasi() const override { return LayoutDosyasi(); }
    vn::db::Query tahakkukKosulu() const override;
    void FormShow() override;
};

extern TfrmPersMaastahakkukList* frmPersMaastahakkukList;
