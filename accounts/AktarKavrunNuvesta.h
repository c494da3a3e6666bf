#pragma once

// "Kavrun Ten Nuvestae Data Aktarma": the older product's accounts and their
// movements copied into the active company and period. Made on first use and
// shown modally by the menu ("Kavrun ten Veri Aktar"):
//
//   FormGetir(FAktarKavrunNuvesta)->showModal();
//
// The source file is read through mdbtools unless KaynakDegistir gives
// another source (tests); the work is TKavrunAktarim (accounts/KavrunAktarim.h).

#include "platform/ui/Form.h"

#include <QString>

#include <functional>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TPelmiraKaynak;

class TFAktarKavrunNuvesta : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFAktarKavrunNuvesta(QWidget* parent = nullptr);
    ~TFAktarKavrunNuvesta() override;

    QLineEdit* EdtKaynakDB = nullptr;         // "Cari Hesap Programı Data Dosyası Seçin"
    QToolButton* BTNKaynakDBSec = nullptr;
    QPushButton* BTNAktarmayiBaslat = nullptr;  // "AKTARMAYI BAŞLAT"
    QPlainTextEdit* MMBilgi = nullptr;          // "Aktarım Bilgisi"

    void BTNKaynakDBSecClick();
    void BTNAktarmayiBaslatClick();

    // The file dialog (tests replace it).
    std::function<QString()> dosyaSec;
    // Another source of the file (tests); the window keeps it.
    void KaynakDegistir(std::unique_ptr<TPelmiraKaynak> kaynak);

protected:
    bool FormCloseQuery() override;

private:
    std::unique_ptr<TPelmiraKaynak> m_kaynak;
    bool m_calisiyor = false;
};

extern TFAktarKavrunNuvesta* FAktarKavrunNuvesta;
