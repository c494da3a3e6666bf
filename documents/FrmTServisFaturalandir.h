#pragma once

// "SERVİS FORMU FATURALANDIR": turns one service form into a sales invoice
// (TServisFaturalandir, documents/TServisFormuKurali.h) and opens the
// invoice. One instance, FrmTServisFaturalandir, made on first use by the
// service form list.

#include "platform/ui/Form.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class TFrmTServisFaturalandir : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmTServisFaturalandir(QWidget* parent = nullptr);

    // Prepares and shows the dialog for the form; the result carries nothing.
    bool FnkFaturalandirTServisFormAc(int iTServisID);

    QLabel* LblBaslik = nullptr;
    QLabel* LblUnvan = nullptr;      // "Firma Adı"
    QLabel* LblEvrakNo = nullptr;    // "Evrak No :"
    QLabel* LblTarih = nullptr;      // "Tarih  :"
    QLabel* LblTutar = nullptr;      // "Tutar  :"
    QDateEdit* EdtTarih = nullptr;   // the invoice's date
    QLineEdit* EdtEvrakNo = nullptr; // "Fatura No :"
    QLineEdit* EdtAciklama = nullptr;
    QPushButton* BTNKaydet = nullptr;  // "ŞİMDİ FATURALANDIR"
    QPushButton* BTNKapat = nullptr;   // "KAPAT"

    void BTNKaydetClick();
    // The invoice written last (0: none).
    int FaturaID = 0;

private:
    int m_servisID = 0;
    QString m_onerilen;
};

extern TFrmTServisFaturalandir* FrmTServisFaturalandir;
