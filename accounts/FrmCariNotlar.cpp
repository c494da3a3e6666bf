/*
 * Keeps the dated notes of one account card in a modal window. fnkCariNotlarFormAC is the way in:
 * it loads the card into AdoCariBul, then that card's notes into adoCariNotlar, and shows the
 * window. The grid and the panel editors share adoCariNotlar, so the panel works on the grid's
 * current row. New rows start in yeniNot; they are stored by one of the two save buttons and
 * dropped by a cancel when the panel or the window closes.
 */
#include "accounts/FrmCariNotlar.h"

#include "accounts/CariKartKurali.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ui/Fonk.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/Dialogs.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TFrmCariNotlar* FrmCariNotlar = nullptr;

using vn::db::Dataset;
using vn::ui::GridColumn;
using vn::ui::named;

TFrmCariNotlar::TFrmCariNotlar(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmCariNotlar"));
    setWindowTitle(QStringLiteral("Cari Hatırlatmaları"));
    resize(720, 480);

    AdoCariBul = new Dataset(nullptr, this);
    AdoCariBul->setObjectName(QStringLiteral("AdoCariBul"));
    AdoCariBul->setName(QStringLiteral("AdoCariBul"));
    adoCariNotlar = new Dataset(nullptr, this);
    adoCariNotlar->setObjectName(QStringLiteral("adoCariNotlar"));
    adoCariNotlar->setName(QStringLiteral("adoCariNotlar"));
    // Runs for each appended row and ties it to the loaded card. A QDateTime built from a valid
    // date and an empty QTime starts at midnight, so a note made at 15:40 gets today's date with
    // 00:00.
    adoCariNotlar->onNewRecord = [this](Dataset& ds) {
        ds.field(QStringLiteral("CariID")).setValue(kartID());
        ds.field(QStringLiteral("Tarih")).setValue(QDateTime(QDate::currentDate(), QTime()));
    };

    auto* baslik = new QLabel(QStringLiteral("CARİ KART NOTLARI"), this);
    QFont f = baslik->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    baslik->setFont(f);
    LblUnvan = named<QLabel>(this, "LblUnvan");

    PCNotlar = named<QTabWidget>(this, "PCNotlar");
    TabOncekiNotlar = new QWidget(PCNotlar);
    TabOncekiNotlar->setObjectName(QStringLiteral("TabOncekiNotlar"));
    cxNotlar = named<vn::ui::DataGrid>(TabOncekiNotlar, "cxNotlar");
    cxNotlar->setDataset(adoCariNotlar);
    cxNotlar->addColumn(GridColumn::field(QStringLiteral("Tarih"), QStringLiteral("Tarih"), 130));
    cxNotlar->addColumn(GridColumn::field(QStringLiteral("Aciklama"), QStringLiteral("Aciklama"), 480));
    cxNotlar->setMode(vn::ui::GridEditMode::ReadOnly);
    BTNNotEkle = named<QPushButton>(TabOncekiNotlar, "BTNNotEkle", QStringLiteral("Not Ekle"));
    BTNDuzelt = named<QPushButton>(TabOncekiNotlar, "BTNDuzelt", QStringLiteral("Düzelt"));
    BTNKaydet = named<QPushButton>(TabOncekiNotlar, "BTNKaydet", QStringLiteral(" Kaydet"));
    BTNNotSil = named<QPushButton>(TabOncekiNotlar, "BTNNotSil", QStringLiteral("Not Sil"));
    BTNKapat = named<QPushButton>(TabOncekiNotlar, "BTNKapat", QStringLiteral("Kapat"));
    auto* arac = new QHBoxLayout;
    for (QPushButton* b : {BTNNotEkle, BTNDuzelt, BTNKaydet, BTNNotSil})
        arac->addWidget(b);
    arac->addStretch();
    arac->addWidget(BTNKapat);
    auto* tab = new QVBoxLayout(TabOncekiNotlar);
    tab->addLayout(arac);
    tab->addWidget(cxNotlar, 1);
    PCNotlar->addTab(TabOncekiNotlar, QStringLiteral("Önceki Notlar"));

    PnlNotEkleDuzelt = named<QGroupBox>(this, "PnlNotEkleDuzelt", QStringLiteral("Not Ekle Düzelt"));
    EdtTarih = named<vn::ui::DbDateEdit>(PnlNotEkleDuzelt, "EdtTarih");
    // Bound to the dataset that feeds the grid, so moving to another row also changes what the
    // panel shows.
    EdtTarih->bind(adoCariNotlar, QStringLiteral("Tarih"));
    EdtAciklama = named<vn::ui::DbMemo>(PnlNotEkleDuzelt, "EdtAciklama");
    EdtAciklama->bind(adoCariNotlar, QStringLiteral("Aciklama"));
    BTNPnlKaydet = named<QPushButton>(PnlNotEkleDuzelt, "BTNPnlKaydet", QStringLiteral("KAYDET"));
    BTNPnlKapat = named<QPushButton>(PnlNotEkleDuzelt, "BTNPnlKapat", QStringLiteral("KAPAT"));
    auto* panel = new QGridLayout(PnlNotEkleDuzelt);
    panel->addWidget(new QLabel(QStringLiteral("Tarih"), PnlNotEkleDuzelt), 0, 0);
    panel->addWidget(EdtTarih, 0, 1);
    panel->addWidget(new QLabel(QStringLiteral("Aciklama"), PnlNotEkleDuzelt), 1, 0, Qt::AlignTop);
    panel->addWidget(EdtAciklama, 1, 1, 1, 3);
    panel->addWidget(BTNPnlKaydet, 2, 2);
    panel->addWidget(BTNPnlKapat, 2, 3);
    panel->setColumnStretch(1, 1);

    auto* ana = new QVBoxLayout(this);
    ana->addWidget(baslik);
    auto* unvan = new QHBoxLayout;
    unvan->addWidget(new QLabel(QStringLiteral("Cari Hesap Ünvanı"), this));
    unvan->addWidget(LblUnvan, 1);
    ana->addLayout(unvan);
    ana->addWidget(PCNotlar, 1);
    ana->addWidget(PnlNotEkleDuzelt);
    PnlNotEkleDuzelt->hide();

    connect(BTNNotEkle, &QPushButton::clicked, this, &TFrmCariNotlar::BTNNotEkleClick);
    connect(BTNDuzelt, &QPushButton::clicked, this, &TFrmCariNotlar::BTNDuzeltClick);
    connect(BTNKaydet, &QPushButton::clicked, this, &TFrmCariNotlar::BTNKaydetClick);
    connect(BTNNotSil, &QPushButton::clicked, this, &TFrmCariNotlar::BTNNotSilClick);
    connect(BTNKapat, &QPushButton::clicked, this, &QWidget::close);
    connect(BTNPnlKaydet, &QPushButton::clicked, this, &TFrmCariNotlar::BTNPnlKaydetClick);
    connect(BTNPnlKapat, &QPushButton::clicked, this, &TFrmCariNotlar::BTNPnlKapatClick);
    // Escape ends in FormClose, which means a note that has not been saved is dropped.
    addKey(Qt::Key_Escape, [this] { close(); }, vn::ui::KeyPolicy::NoCtrlShift);
}

// Gives 0 while no card is loaded. Callers use that as the sign that notes may be neither shown
// nor added.
int TFrmCariNotlar::kartID() const
{
    return AdoCariBul->isOpen() && !AdoCariBul->isEmpty() ? AdoCariBul->field(QStringLiteral("CariID")).asInteger() : 0;
}

// Loads the card and its notes, then opens the window in the wanted mode. It returns 0 on every
// path, so the result tells a caller nothing about success. iCariNotID is not used.
int TFrmCariNotlar::fnkCariNotlarFormAC(TCNFIslemTuru CNFIslemTuru, int iCariID, int iCariNotID)
{
    Q_UNUSED(iCariNotID);
    PnlNotEkleDuzelt->hide();
    // The window object can be used again for another card, so an edit left open is cancelled
    // before the datasets are closed.
    if (adoCariNotlar->isEditing())
        adoCariNotlar->cancel();
    const TBaglam b = AktifBaglam();
    AdoCariBul->close();
    adoCariNotlar->close();
    AdoCariBul->setQuery(TCariKartSQL::NotKartiSQL(iCariID, b.onEk));
    if (!FonkDB || !SonucGoster(FonkDB->fnkAdoAktif(*AdoCariBul)))
        return 0;
    // Uses the id found in the opened card row and not iCariID, so AdoCariBul must be opened
    // first. If the card does not exist the id is 0 and the test below returns before the window
    // is shown.
    adoCariNotlar->setQuery(TCariKartSQL::NotlarSQL(kartID(), b.onEk));
    if (!SonucGoster(FonkDB->fnkAdoAktif(*adoCariNotlar)))
        return 0;
    if (kartID() <= 0)
        return 0;
    LblUnvan->setText(AdoCariBul->field(QStringLiteral("Unvan")).asString());
    switch (CNFIslemTuru) {
    case CNFListele:
        PCNotlar->setCurrentWidget(TabOncekiNotlar);
        if (!isVisible())
            showModal();
        break;
    case CNFYeniEkle:
        // The new row and the panel are prepared before showModal, so FormShow must not cancel the
        // edit or hide the panel.
        if (yeniNot())
            PnlNotEkleDuzelt->show();
        if (!isVisible())
            showModal();
        break;
    default:
        break;
    }
    return 0;
}

// Leaves the dataset on a fresh row and returns true, or returns false with no row added. An edit
// already under way is cancelled first, so its unsaved text is lost.
bool TFrmCariNotlar::yeniNot()
{
    if (!adoCariNotlar->isOpen())
        return false;
    if (adoCariNotlar->isEditing())
        adoCariNotlar->cancel();
    adoCariNotlar->append();
    // No card, no note.
    if (kartID() <= 0) {
        adoCariNotlar->cancel();
        return false;
    }
    return true;
}

void TFrmCariNotlar::BTNNotEkleClick()
{
    if (!yeniNot())
        return;
    PnlNotEkleDuzelt->show();
    PnlNotEkleDuzelt->raise();
    EdtAciklama->setFocus();
}

// Opens the panel on the current row without calling edit itself. BTNKaydetClick starts the edit
// when none is active, while BTNPnlKaydetClick posts only an edit already under way.
void TFrmCariNotlar::BTNDuzeltClick()
{
    if (!adoCariNotlar->isOpen() || adoCariNotlar->isEmpty())
        return;
    PnlNotEkleDuzelt->show();
    PnlNotEkleDuzelt->raise();
    EdtAciklama->setFocus();
}

void TFrmCariNotlar::BTNKaydetClick()
{
    // An empty dataset is accepted while it is editing, since the first note of a card is such a
    // case until it is posted.
    if (!adoCariNotlar->isOpen() || (adoCariNotlar->isEmpty() && !adoCariNotlar->isEditing()))
        return;
    if (!adoCariNotlar->isEditing())
        adoCariNotlar->edit();
    if (!adoCariNotlar->post()) {
        // After a failed post the handler stops without a cancel, so the user can correct the note
        // and save again.
        vn::ui::Dialogs::error(QString(), adoCariNotlar->lastError());
        return;
    }
    vn::ui::Dialogs::message(QStringLiteral("Not başarıyla kaydedildi."));
}

void TFrmCariNotlar::BTNNotSilClick()
{
    // A half-typed note is dropped before the check. If it was the card's first note, the dataset
    // is then empty and the user gets the message instead of the question.
    if (adoCariNotlar->isEditing())
        adoCariNotlar->cancel();
    if (!adoCariNotlar->isOpen() || adoCariNotlar->isEmpty()) {
        vn::ui::Dialogs::message(QStringLiteral("Silinecek not Bulunamadı!"));
        return;
    }
    if (!vn::ui::Dialogs::yesNo(QStringLiteral("DİKKAT"), QStringLiteral("Notu silmek istiyor musunuz?")))
        return;
    if (!adoCariNotlar->remove())
        vn::ui::Dialogs::error(QString(), adoCariNotlar->lastError());
}

void TFrmCariNotlar::BTNPnlKaydetClick()
{
    if (adoCariNotlar->isEditing() && !adoCariNotlar->post()) {
        // Nothing typed is lost: the panel stays with the note.
        vn::ui::Dialogs::error(QString(), adoCariNotlar->lastError());
        return;
    }
    // Saving from the panel closes the whole window, also when there was nothing to post, whereas
    // BTNPnlKapatClick hides just the panel and drops the edit.
    close();
}

void TFrmCariNotlar::BTNPnlKapatClick()
{
    PnlNotEkleDuzelt->hide();
    if (adoCariNotlar->isEditing())
        adoCariNotlar->cancel();
}

// Loads the column layout and leaves data and panel alone, because fnkCariNotlarFormAC has already
// prepared both.
void TFrmCariNotlar::FormShow()
{
    if (Fonk)
        Fonk->CxIniKaydetYukle(*cxNotlar, LayoutDosyasi(), QStringLiteral("YUKLE"));
}

void TFrmCariNotlar::FormClose()
{
    // Closing drops the note being typed.
    if (adoCariNotlar->isEditing())
        adoCariNotlar->cancel();
    // Hidden here so that the next opening does not start with the panel of the previous card.
    PnlNotEkleDuzelt->hide();
    if (Fonk)
        Fonk->CxIniKaydetYukle(*cxNotlar, LayoutDosyasi(), QStringLiteral("KAYDET"));
}
