/*
 * Shows the staff list as a picker and hands one card back to the caller. FormShow resets the
 * filters and the choice, then runs the search; the button, Enter and a double click all end in
 * BTNSecimiUygulaClick, which reopens the same dataset on the chosen card alone and closes the
 * window. The caller then reads CBCariSecimOK and, when it is true, the card in ADOCariSec.
 * Adding, editing and deleting leave the window open and reload the list through yenileVeGit.
 */
#include "accounts/FrmPersKartSec.h"

#include "accounts/FrmPersEkleDuzelt.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ui/FormGetir.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/KontrolData.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

TFrmPersKartSec* FrmPersKartSec = nullptr;

TFrmPersKartSec::TFrmPersKartSec(QWidget* parent)
    : TPersListeTabani(TPersPencere::Secici, "FrmPersKartSec", "ADOCariSec", false, false, parent)
{
    setWindowTitle(QStringLiteral("Listeden Personel Seçin"));
    // An alias, not a second dataset: whatever is opened through the base's ADOCariKart is what
    // the caller reads as ADOCariSec.
    ADOCariSec = ADOCariKart;
    CBAraYetkili->hide();
    sutunlar({{"ChKoduTXT", QStringLiteral("Pers. Kodu")}, {"Unvan", QStringLiteral("PERSONEL ADI")},
              {"Prs_Maas", QStringLiteral("TOP.MAAŞI")}, {"Adres1", {}}, {"Sehir1", {}}, {"Ilce1", {}},
              {"Tel1", {}}, {"Tel2", {}}, {"Tel3", {}}, {"Tel4", {}}});
    cxGrid->setEnterHandler([this](const QString&) {
        BTNSecimiUygulaClick();
        return true;
    });
    if (auto* tablo = cxGrid->findChild<QTableView*>())
        connect(tablo, &QTableView::doubleClicked, this, [this] { BTNSecimiUygulaClick(); });

    BTNPersEkle = vn::ui::named<QPushButton>(this, "BTNPersEkle", QStringLiteral("PERS. EKLE (F3)"));
    BTNPersDuzelt = vn::ui::named<QPushButton>(this, "BTNPersDuzelt", QStringLiteral("PERS. DÜZELT (F4)"));
    BTNPersSil = vn::ui::named<QPushButton>(this, "BTNPersSil", QStringLiteral("PERS. SİL (F8)"));
    BTNSecimiUygula = vn::ui::named<QPushButton>(this, "BTNSecimiUygula", QStringLiteral("SEÇİMİ UYGULA"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("  KAPAT (ESC) "));
    auto* dugmeler = new QHBoxLayout;
    for (QPushButton* b : {BTNPersEkle, BTNPersDuzelt, BTNPersSil})
        dugmeler->addWidget(b);
    dugmeler->addStretch();
    dugmeler->addWidget(BTNSecimiUygula);
    dugmeler->addWidget(BTNKapat);
    anaDuzen()->addLayout(dugmeler);

    connect(BTNSecimiUygula, &QPushButton::clicked, this, &TFrmPersKartSec::BTNSecimiUygulaClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmPersKartSec::BTNKapatClick);
    connect(BTNPersEkle, &QPushButton::clicked, this, &TFrmPersKartSec::BTNPersEkleClick);
    connect(BTNPersDuzelt, &QPushButton::clicked, this, &TFrmPersKartSec::BTNPersDuzeltClick);
    connect(BTNPersSil, &QPushButton::clicked, this, &TFrmPersKartSec::BTNPersSilClick);
    addKey(Qt::Key_F3, [this] { BTNPersEkleClick(); }, vn::ui::KeyPolicy::NoCtrlShift);
    addKey(Qt::Key_F4, [this] { BTNPersDuzeltClick(); }, vn::ui::KeyPolicy::NoCtrlShift);
    addKey(Qt::Key_F8, [this] { BTNPersSilClick(); }, vn::ui::KeyPolicy::NoCtrlShift);
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

void TFrmPersKartSec::FormShow()
{
    // QDate counts months from 1 and the combo box from 0: in March, month 3, index 2 is picked.
    CBAySecim->setCurrentIndex(QDate::currentDate().month() - 1);
    BTNAcKategoriBulClick();
    CBKategoriAraAktif->setChecked(false);
    GBAraBakiyeDurum->setChecked(false);
    // The form object is reused between showings, so a choice left from the last one must not pass
    // for a new one.
    CBCariSecimOK = false;
    TGridYardimci::CxIniKaydetYukle(*cxGrid, LayoutDosyasi(), QStringLiteral("YUKLE"));
    cxGrid->setMode(vn::ui::GridEditMode::ReadOnly);
    SiralamaTXT = QStringLiteral(" Unvan");
    BTNAyarUygulaClick();
    btnCariBulClick();
    EdtAraBul->setFocus();
}

void TFrmPersKartSec::FormClose()
{
    TGridYardimci::CxIniKaydetYukle(*cxGrid, LayoutDosyasi(), QStringLiteral("KAYDET"));
}

void TFrmPersKartSec::BTNSecimiUygulaClick()
{
    // The chosen card again, with the account balance columns.
    const TBaglam b = AktifBaglam();
    // The arguments are worked out before ac() runs, while the dataset still holds the list;
    // afterwards the row and columns they come from are replaced.
    ac(TCariKartArama::TekKartSQL(aktifCariID(), AdoAlanListesi(*ADOCariSec), b.tur, b.onEk));
    // False when no card came back, yet the window still closes with mrOk: callers must test this
    // flag, not the modal result.
    CBCariSecimOK = ADOCariSec->isOpen() && !ADOCariSec->isEmpty();
    closeWithResult(vn::ui::mrOk);
}

void TFrmPersKartSec::BTNKapatClick()
{
    CBCariSecimOK = false;
    closeWithResult(vn::ui::mrCancel);
}

void TFrmPersKartSec::BTNPersEkleClick()
{
    yenileVeGit(FormGetir(FrmPersEkleDuzelt)->FnkCariProfilGoster(0, PrfYeniEkle));
}

void TFrmPersKartSec::BTNPersDuzeltClick()
{
    const int id = aktifCariID();
    // 0 means no current card; it is also the id BTNPersEkleClick passes for a new one.
    if (id == 0)
        return;
    yenileVeGit(FormGetir(FrmPersEkleDuzelt)->FnkCariProfilGoster(id, PrfDuzeltme));
}

void TFrmPersKartSec::BTNPersSilClick()
{
    const int id = aktifCariID();
    if (id == 0 || !KontrolData)
        return;
    KontrolData->SilPersonelKart(id);
    // Reloads whatever came of the deletion, whose outcome is not looked at here.
    yenileVeGit(id);
}
