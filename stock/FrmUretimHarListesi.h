#pragma once

// "ÜRETİM GİRİŞ ÇIKIŞLARI LİSTESİ": the production rows of every order by
// direction and date, with the totals of what was produced and consumed;
// a row leads to its order (read only). Opened modally from the menu.

#include "platform/ui/Form.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

class TFrmUretimHarListesi : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmUretimHarListesi(QWidget* parent = nullptr);

    vn::db::Dataset* AdoUretimHar = nullptr;   // the rows (UretimHar_GirisCikis)
    vn::db::Dataset* AdoToplam = nullptr;      // their totals

    QGroupBox* GBIslemTuru = nullptr;          // "İŞLEM TÜRÜ"
    QRadioButton* RBTumu = nullptr;            // "Tüm Kayıtlar"
    QRadioButton* RBHarcanan = nullptr;        // "Üretime Harcananlar"
    QRadioButton* RBUretilen = nullptr;        // "Üretilenler (Giriş)"
    QGroupBox* CBTarihAralik = nullptr;        // "Kayıt Tarih Aralığı"
    QDateEdit* EdtBaslaTarih = nullptr;        // "Başlangıç T."
    QDateEdit* EdtBitisTarih = nullptr;        // "Bitiş Tarihi"
    QPushButton* BTNListele = nullptr;         // "LİSTELE"
    vn::ui::DataGrid* cxUretimHarListesi = nullptr;
    QLabel* LblUretilen = nullptr;             // "ÜRETİLEN ÜRÜNLERİN TOPLAMI :"
    QLabel* LblHarcanan = nullptr;             // "ÜRETİM İÇİN HARCANAN  TUTAR :"
    QPushButton* BTNYazdir = nullptr;          // "YAZDIR"
    QMenu* PMYazdir = nullptr;
    QPushButton* BTNUretimeGit = nullptr;      // " Üretim İşlemine Git "
    QPushButton* BTNKapat = nullptr;           // "   KAPAT   "

    void BTNListeleClick();
    void BTNUretimeGitClick();
    // "Üretim Giriş Çıkış Listesi -1" and "-2".
    void Yazdir(int baski);
    void BTNKapatClick();

    static QString LayoutDosyasi() { return QStringLiteral("cxUretimHarListesi1.ini"); }

protected:
    void FormShow() override;
    void FormClose() override;
};

extern TFrmUretimHarListesi* FrmUretimHarListesi;
