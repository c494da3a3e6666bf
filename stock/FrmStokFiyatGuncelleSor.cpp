/*
 * Puts a movement line's unit price beside the card's and, on request, writes it to the card.
 * fnkStkFiyatGuncelleSor() picks the card column from the module and the movement code, keeps it
 * with the card's id in FiyatAlani and StokID, and shows the form without blocking the caller.
 * BTNGuncelleClick() later works from those two members and the price box, so it needs nothing
 * more from the movement dataset. Update, close, Esc and the timer all end in BTNKapatClick().
 */
#include "stock/FrmStokFiyatGuncelleSor.h"
#include "core/ui/SonucGoster.h"

#include "core/Baglam.h"
#include "core/ProgramAyarlari.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DbAmountEdit.h"
#include "stock/StokKartKurali.h"
#include "stock/StokPencereYardimci.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TFrmStokFiyatGuncelleSor* FrmStokFiyatGuncelleSor = nullptr;

using vn::db::Dataset;

TFrmStokFiyatGuncelleSor::TFrmStokFiyatGuncelleSor(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmStokFiyatGuncelleSor"));
    setWindowTitle(QStringLiteral("Fiyat Güncelleme Uyarısı"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    LblStokAdi = vn::ui::named<QLabel>(this, "LblStokAdi");
    LblMesaj = vn::ui::named<QLabel>(this, "LblMesaj");
    LblMesaj->setWordWrap(true);
    EdtYeniFiyat = vn::ui::named<vn::ui::DbAmountEdit>(this, "EdtYeniFiyat");
    EdtMevcutFiyat = vn::ui::named<vn::ui::DbAmountEdit>(this, "EdtMevcutFiyat");
    EdtMevcutFiyat->setReadOnly(true);
    BTNGuncelle = vn::ui::named<QPushButton>(this, "BTNGuncelle", QStringLiteral("Güncelle"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("KAPAT"));
    TmrKapat = new QTimer(this);
    TmrKapat->setObjectName(QStringLiteral("TmrKapat"));
    // Single shot: one run closes the form once, and only the next fresh showing starts it again.
    TmrKapat->setSingleShot(true);
    TmrKapat->setInterval(25000);
    auto* fiyatlar = new QGridLayout;
    fiyatlar->addWidget(new QLabel(QStringLiteral("Yeni Stok Fiyatı :"), this), 0, 0);
    fiyatlar->addWidget(EdtYeniFiyat, 0, 1);
    fiyatlar->addWidget(new QLabel(QStringLiteral("Şu anki Stok Fiyatı :"), this), 1, 0);
    fiyatlar->addWidget(EdtMevcutFiyat, 1, 1);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(BTNGuncelle);
    dugmeler->addWidget(BTNKapat);
    auto* l = new QVBoxLayout(this);
    l->addWidget(LblStokAdi);
    l->addWidget(LblMesaj);
    l->addLayout(fiyatlar);
    l->addLayout(dugmeler);
    setFixedWidth(380);
    connect(BTNGuncelle, &QPushButton::clicked, this, &TFrmStokFiyatGuncelleSor::BTNGuncelleClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmStokFiyatGuncelleSor::BTNKapatClick);
    connect(TmrKapat, &QTimer::timeout, this, &TFrmStokFiyatGuncelleSor::BTNKapatClick);
    addKey(Qt::Key_F5, [this] { BTNGuncelleClick(); });
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

// Fills the prompt from the line's current row. The checks come before any member is written, so a
// call that returns early leaves an open prompt on its former line.
void TFrmStokFiyatGuncelleSor::fnkStkFiyatGuncelleSor(Dataset& iAdoHareket, const QString& iModulID)
{
    if (ProgramAyari().CBStkFiyatDegislikUyarma || !iAdoHareket.isOpen() || iAdoHareket.isEmpty())
        return;
    const double yeni = iAdoHareket.field(QStringLiteral("BFiyat")).asFloat();
    const int stok = iAdoHareket.field(QStringLiteral("StokID")).asInteger();
    // A line without a price or without a card has nothing to offer the card.
    if (yeni == 0 || stok == 0)
        return;
    const TBaglam b = AktifBaglam();
    const int depo = iAdoHareket.field(QStringLiteral("DepoID")).asInteger();
    Dataset kart;
    if (!SonucGoster(StokPencere::kartAc(b, kart, TStokKartSQL::DepoKartSQL(b.tur, b.onEk, stok, depo))) ||
        kart.isEmpty())
        return;
    const int islem = iAdoHareket.field(QStringLiteral("IslemKodu")).asInteger();
    QString alan, mesaj;
    // The module is tested before the movement code: a PSATIS line with IslemKodu 0 goes to
    // SatisFiyatPerakende, while the same code from another module goes to SatisFiyat1. Code 1
    // outside PSATIS means AlisFiyat1; other codes show no prompt.
    if (iModulID == QLatin1String("PSATIS")) {
        alan = QStringLiteral("SatisFiyatPerakende");
        mesaj = QStringLiteral("Perakande Satış Fiyatı Stok kartı fiyatından farklı. STOK KARTI Perakende Satış FİYATINI "
                               "GÜNCELLEMEK İSTER MİSİNİZ?");
    } else if (islem == 0) {
        alan = QStringLiteral("SatisFiyat1");
        mesaj = QStringLiteral("Satış Fiyatı Stok kartı fiyatından farklı. STOK KARTI SATIŞ FİYATINI GÜNCELLEMEK İSTER MİSİNİZ?");
    } else if (islem == 1) {
        alan = QStringLiteral("AlisFiyat1");
        mesaj = QStringLiteral("Alış Fiyatı Stok kartı fiyatından farklı. STOK KARTI ALIŞ FİYATINI GÜNCELLEMEK İSTER MİSİNİZ?");
    } else {
        return;
    }
    // StokID and FiyatAlani change together with the boxes, so the update button writes to the
    // card and column that are on screen.
    StokID = stok;
    FiyatAlani = alan;
    EdtYeniFiyat->setValue(yeni);
    EdtMevcutFiyat->setValue(kart.field(alan).asFloat());
    LblStokAdi->setText(kart.field(QStringLiteral("StokAdi")).asString());
    LblMesaj->setText(mesaj);
    // Open already: switched in place, the time runs on from the first showing.
    if (isVisible())
        return;
    showModeless();
    StokPencere::sagAltaYerlestir(this, 20, 35);
    // Reached on a fresh showing only. A second line arriving after 20 s has returned above and
    // leaves 5 s to answer.
    TmrKapat->start();
}

void TFrmStokFiyatGuncelleSor::BTNGuncelleClick()
{
    // The price is read from the box, so a value corrected by the user is the one stored. StokID
    // is 0 and FiyatAlani empty until a line has been offered.
    if (StokID > 0 && !FiyatAlani.isEmpty())
        SonucGoster(StokFiyatGuncelle(AktifBaglam(), StokID, FiyatAlani, EdtYeniFiyat->valueOr(0)));
    BTNKapatClick();
}

void TFrmStokFiyatGuncelleSor::BTNKapatClick()
{
    TmrKapat->stop();
    close();
}

void TFrmStokFiyatGuncelleSor::FormClose()
{
    // Covers closing by the window frame too, where BTNKapatClick() is not called; a running timer
    // would otherwise fire into a later showing.
    TmrKapat->stop();
}
