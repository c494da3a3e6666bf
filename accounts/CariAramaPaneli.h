#pragma once

// The search box the account and staff lists share: the text to look for,
// its button, and the six card columns the text is looked for in ("Ünvan
// Ara" ticked at the start). Beside the card pages of accounts/CariKartPaneli.h.
// The window places it, gives the button and the keys their action, and
// reads the choice into its search options:
//
//   Arama = new TCariAramaPaneli({QStringLiteral("CARİ HESAP BUL")}, this);
//   connect(Arama->btnCariBul, &QPushButton::clicked, this, &TFrmX::btnCariBulClick);
//   TCariAramaSecenekleri s;
//   Arama->Oku(s);   // AraBul and the six columns
//
// The widgets keep the names the windows gave them (EdtAraBul, btnCariBul,
// CbAraUnvan, CBAraYetkili, CbAraSehir, CBAraIlce, CBAraCariKoduTXT,
// CBAraAdres).

#include <QString>
#include <QWidget>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
struct TCariAramaSecenekleri;

class TCariAramaPaneli : public QWidget {
    Q_OBJECT
public:
    enum class Yerlesim {
        Satir,   // "Aranacak Kelime :", the text and the button; below, the six columns in one row
        Izgara,  // the same text row; below, the columns in two rows of three
        Grup,    // the text and the button, no caption; the columns two by two below
    };
    struct Duzen {
        QString dugme;                        // the button's caption
        Yerlesim yerlesim = Yerlesim::Satir;
        // The staff lists: "Personel Adı ara" and "Personel Kodu", the code
        // before the district.
        bool personel = false;
    };

    TCariAramaPaneli(const Duzen& duzen, QWidget* parent);

    QLineEdit* EdtAraBul = nullptr;
    QPushButton* btnCariBul = nullptr;
    QCheckBox* CbAraUnvan = nullptr;        // "Ünvan Ara"
    QCheckBox* CBAraYetkili = nullptr;      // "Yetkili Adı Ara"
    QCheckBox* CbAraSehir = nullptr;        // "Şehir Ara"
    QCheckBox* CBAraIlce = nullptr;         // "İlçe Ara"
    QCheckBox* CBAraCariKoduTXT = nullptr;  // "Cari Kodu Ara"
    QCheckBox* CBAraAdres = nullptr;        // "Adres Ara"

    // Yerlesim::Grup: a row of a caption and a field under the text (the
    // list size of the movement window), and rows across the whole box
    // below the columns.
    void EkSatir(const QString& etiket, QWidget* alan);
    void AltSatir(QWidget* alan);

    // The typed text and the ticked columns into the options.
    void Oku(TCariAramaSecenekleri& s) const;

private:
    QGridLayout* m_izgara = nullptr;  // Yerlesim::Grup
};
