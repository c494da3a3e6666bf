#pragma once

// The invoice picker ("Fatura Listesi Seç"): live trade invoices of one
// direction without any return link, searched by a part of the number. One
// instance, made on first use; the caller shows it modally and reads
// cbSecimOK and the current row of AdoFatura (SeciliID()).

#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
namespace vn::ui {
class DataGrid;
class DbRadioGroup;
}  // namespace vn::ui

class TfrmFaturaSecListe : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TfrmFaturaSecListe(QWidget* parent = nullptr);

    vn::db::Dataset AdoFatura;
    vn::ui::DbRadioGroup* RDIslemTuru = nullptr;  // "İŞLEM TÜRÜ": 0 sales, 1 purchases
    QLineEdit* EdtFaturaNo = nullptr;             // "Fatura No"
    QPushButton* BTNAra = nullptr;                // "Arama Yap"
    vn::ui::DataGrid* DBGFatura = nullptr;
    QPushButton* BTNSecimUygula = nullptr;        // "SEÇİMİ UYGULA"
    QCheckBox* cbSecimOK = nullptr;               // hidden: ticked by the choice

    void BTNAraClick();
    void BTNSecimUygulaClick();
    // The chosen invoice's id; 0 without a choice.
    int SeciliID() const;

protected:
    void FormShow() override;

private:
    vn::db::Query m_sonSorgu;
};

extern TfrmFaturaSecListe* frmFaturaSecListe;
