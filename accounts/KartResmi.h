#pragma once

// The picture of a card (field ResimYolu) with its three buttons, shared by
// the account and staff card pages. The owner connects the buttons it
// offers ("Web Kamerasından görüntü al" does nothing anywhere):
//
//   Resim = new TKartResmi(this);
//   Resim->bagla(ADOCariKart);
//   connect(Resim->BTNResimSec, &QPushButton::clicked, this, [this] { Resim->ResimSec(); });

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
namespace vn::db {
class Dataset;
}

class TKartResmi : public QWidget {
    Q_OBJECT
public:
    explicit TKartResmi(QWidget* parent);
    void bagla(vn::db::Dataset* ds);

    QLabel* Resim = nullptr;
    QPushButton* BTNResimSec = nullptr;      // "Dosyadan resim seç"
    QPushButton* BTNResimKamera = nullptr;   // "Web Kamerasından görüntü al"
    QPushButton* BTNResimTemizle = nullptr;  // "Resmi Temizle"

    // The file chosen becomes the card's picture (the card in edit; the
    // owner saves); a cancelled choice changes nothing.
    void ResimSec();
    // Empties the card's picture path.
    void ResimTemizle();
    // The card's picture, hidden without one or when the file is missing.
    void ResimGoster();

private:
    bool kartVar() const;
    QPointer<vn::db::Dataset> m_ds;
};
