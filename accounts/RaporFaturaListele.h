#pragma once

// "Tüm Faturalar Listesi": the invoice headers of non-retail accounts with
// what was paid against each and what remains, filtered by kind, date,
// invoice number and accounts; one print. Lists again at every change of a
// filter, the number at every key.
//
//   MenuKomutlari::KaydetPencere("mRaporFaturaList", [] { return FormGetir(RaporFaturaListele); });

#include "accounts/RaporSQL.h"
#include "platform/ui/Form.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
class DbDateEdit;
class DbRadioGroup;
}  // namespace vn::ui

class TRaporFaturaListele : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TRaporFaturaListele(QWidget* parent = nullptr);

    vn::db::Dataset* AdoFaturalar = nullptr;
    vn::ui::DataGrid* cxFaturalar = nullptr;
    vn::ui::DbRadioGroup* RGIslemTuru = nullptr;  // "İŞLEM TÜRÜ"
    QGroupBox* CBTarihAraligi = nullptr;          // "Fatura Tarih Aralığı"
    vn::ui::DbDateEdit* EdtTarihBasla = nullptr;
    vn::ui::DbDateEdit* EdtTarihBitis = nullptr;
    QLineEdit* EdtFaturaNo = nullptr;             // "Fatura No"
    QListWidget* lstCariler = nullptr;            // "LİSTELENECEK CARİLER": text the name, data the id
    QPushButton* BTNCariEkle = nullptr;
    QPushButton* BTNCariTemizle = nullptr;
    QPushButton* BTNListele = nullptr;            // "LİSTELE"
    QPushButton* BTNYazdir = nullptr;             // "    YAZDIR    "
    QPushButton* BTNKapat = nullptr;              // "   KAPAT   "

    TFaturaListeSecenekleri Secenekler() const;
    void BTNListeleClick();
    void BTNCariEkleClick();
    void BTNYazdirClick();
    static QString RaporVeriAdi() { return QStringLiteral("FtrRapor_Faturalar"); }
    static QString LayoutDosyasi() { return QStringLiteral("cxRaporFaturaListesi.ini"); }

protected:
    void FormShow() override;
    void FormClose() override;

private:
    bool m_gosteriliyor = false;  // FormShow sets the filters: one listing, at its end
};

extern TRaporFaturaListele* RaporFaturaListele;
