#pragma once

// The terminal settings of a local-engine installation: whether this machine
// works on the data file of a main machine (AnaMakineyeBaglan) and the path
// of that file (AccessServerYolu), both in the settings file. The start-up
// restores them (btnAyarGeriYukleServerC) before it opens the local data
// file. The fields edit the live settings TerminalAyari()
// (core/BaglantiAyarlari.h), which the start-up reads. With SQL Server the
// terminal tab is not shown.

#include "platform/ui/Form.h"

#include <QString>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

class TFrmServerClientAyar : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmServerClientAyar(QWidget* parent = nullptr);

    QTabWidget* Sayfalar = nullptr;
    QWidget* TBClientAyar = nullptr;         // "TERMİNAL (Client) AYARLARI "
    QCheckBox* CBAnaMakineyeBaglan = nullptr;  // "Ana Makineye Bağlan"
    QLineEdit* edtDBYoluServer = nullptr;     // the main machine's data file
    QPushButton* BTNYolSec = nullptr;         // "Bağlantı Yolu Seçin"
    QPushButton* BTNKaydet = nullptr;         // "KAYDET"
    QPushButton* BTNKapat = nullptr;          // "KAPAT"

    // Restores AccessServerYolu and AnaMakineyeBaglan into the fields.
    void btnAyarGeriYukleServerCClick();
    void BTNYolSecClick();
    void BTNKaydetClick();
    void BTNKapatClick();

    // The file dialog of "Bağlantı Yolu Seçin": returns the chosen file or
    // an empty text; tests replace it.
    std::function<QString()> dosyaSec;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void alanlariDoldur();
};

extern TFrmServerClientAyar* FrmServerClientAyar;
