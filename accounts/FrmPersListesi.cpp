/*
 * Builds the staff list window and ties its buttons and shortcuts to the dialogs that add, edit,
 * delete, accrue and pay. The protected constructor does the building, so another staff window can
 * be derived from it; the public one adds the title and columns of the plain list. FormShow sets
 * the search controls, runs the search, then applies the saved grid layout and the permissions.
 * The staff and salary actions work on the card given by aktifCariID and end in yenileVeGit, which
 * reloads the list and takes the CariID to return to. The grid itself stays read only.
 */
#include "accounts/FrmPersListesi.h"

#include "accounts/FrmPersEkleDuzelt.h"
#include "accounts/FrmPersMaasGiris.h"
#include "accounts/PersKartKurali.h"
#include "accounts/PersKartPaneli.h"
#include "core/ui/FAktarGridForm.h"
#include "core/ui/FormGetir.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/KontrolData.h"
#include "core/ui/WebSayfa.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QWheelEvent>

TfrmPersListesi* frmPersListesi = nullptr;

TfrmPersListesi::TfrmPersListesi(QWidget* parent) : TfrmPersListesi(TPersPencere::Liste, "frmPersListesi", parent)
{
    setWindowTitle(QStringLiteral("Personel Listesi"));
    CBAraYetkili->hide();
    sutunlar({{"ChKoduTXT", QStringLiteral("Pers. Kodu")}, {"Unvan", QStringLiteral("PERSONEL ADI")},
              {"Prs_Maas", QStringLiteral("TOP.MAAŞI")}, {"TAlacakBakiyesi", {}}, {"TBorcBakiyesi", {}},
              {"TBakiyeDurumTXT", {}}, {"Prs_MaasGunu", {}}, {"Prs_IseBaslamaTarihi", {}},
              {"Prs_IstenCikisTarihi", {}}, {"Prs_IsiBirakti", {}}, {"Adres1", {}}, {"Sehir1", {}}, {"Ilce1", {}},
              {"Tel1", {}}, {"Tel2", {}}, {"Tel3", {}}, {"Tel4", {}}});
}

TfrmPersListesi::TfrmPersListesi(TPersPencere pencere, const char* ad, QWidget* parent)
    : TPersListeTabani(pencere, ad, "ADOCariKart", true, pencere == TPersPencere::Liste, parent)
{
    m_tutarAlanlari << QStringLiteral("Prs_Maas");
    // The plain list and the windows derived from it treat different columns as amounts, so a new
    // amount column has to be added to the branch of the window that shows it.
    if (pencere == TPersPencere::Liste)
        m_tutarAlanlari << QStringLiteral("Prs_MaasBankadanOdenecek") << QStringLiteral("Prs_MaasKasadanOdenecek");
    else
        m_tutarAlanlari << QStringLiteral("ttBuAyToplamTaahhut") << QStringLiteral("ttBuAyKalanTaahhut");
    // With this flag the form is a window of its own even when it is given a parent.
    setWindowFlag(Qt::Window);

    BTNPersEkle = vn::ui::named<QPushButton>(this, "BTNPersEkle", QStringLiteral("PERSONEL EKLE (F3)"));
    BTNPersDuzelt = vn::ui::named<QPushButton>(this, "BTNPersDuzelt", QStringLiteral("PERS. DÜZELT (F4)"));
    BTNPersSil = vn::ui::named<QPushButton>(this, "BTNPersSil", QStringLiteral("PERS. SİL (F8)"));
    BTNMaasEkle = vn::ui::named<QPushButton>(this, "BTNMaasEkle", QStringLiteral("MAAŞ EKLE"));
    BTNMaasOde = vn::ui::named<QPushButton>(this, "BTNMaasOde", QStringLiteral("MAAŞ ÖDE"));
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("  YAZDIR  "));
    BTNDisaVer = vn::ui::named<QPushButton>(this, "BTNDisaVer", QStringLiteral(" DIŞA VER "));
    BTNYardim = vn::ui::named<QPushButton>(this, "BTNYardim", QStringLiteral("Online Yardım"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("  KAPAT (ESC) "));
    PMYazdir = new QMenu(BTNYazdir);
    PMYazdir->setObjectName(QStringLiteral("PMYazdir"));
    // The template name is copied into each action, because the list returned here is gone by the
    // time a menu item is chosen.
    for (const auto& [baslik, sablon] : YazdirSablonlari())
        PMYazdir->addAction(baslik, this, [this, s = sablon] { YazdirSablon(s); });
    BTNYazdir->setMenu(PMYazdir);
    auto* dugmeler = new QHBoxLayout;
    for (QPushButton* b : {BTNPersEkle, BTNPersDuzelt, BTNPersSil, BTNMaasEkle, BTNMaasOde, BTNYazdir, BTNDisaVer})
        dugmeler->addWidget(b);
    dugmeler->addStretch();
    dugmeler->addWidget(BTNYardim);
    dugmeler->addWidget(BTNKapat);
    // Position 0 puts the button row above everything the base class has already laid out.
    anaDuzen()->insertLayout(0, dugmeler);

    // The lists search again when a position is chosen, and a wheel turn
    // over the list moves one row instead of scrolling.
    connect(EdtKategoriList, &QComboBox::activated, this, [this] { btnCariBulClick(); });
    // Wheel events of a table view arrive at its viewport, so the filter has to sit there and not
    // on the grid.
    if (auto* tablo = cxGrid->findChild<QTableView*>())
        tablo->viewport()->installEventFilter(this);
    connect(BTNPersEkle, &QPushButton::clicked, this, &TfrmPersListesi::BTNPersEkleClick);
    connect(BTNPersDuzelt, &QPushButton::clicked, this, &TfrmPersListesi::BTNPersDuzeltClick);
    connect(BTNPersSil, &QPushButton::clicked, this, &TfrmPersListesi::BTNPersSilClick);
    connect(BTNMaasEkle, &QPushButton::clicked, this, &TfrmPersListesi::BTNMaasEkleClick);
    connect(BTNMaasOde, &QPushButton::clicked, this, &TfrmPersListesi::BTNMaasOdeClick);
    connect(BTNDisaVer, &QPushButton::clicked, this, &TfrmPersListesi::BTNDisaVerClick);
    connect(BTNYardim, &QPushButton::clicked, this, [] { WebSayfa::YardimAc(85); });
    connect(BTNKapat, &QPushButton::clicked, this, [this] { closeWithResult(vn::ui::mrCancel); });
    // A shortcut runs its action only while the matching button is enabled and visible. This is
    // how the permissions set in BTNYetkilerClick also hold for F3, F4 and F8, so a new shortcut
    // for a restricted action should go through this helper too.
    const auto dugmeyle = [this](QPushButton* b, void (TfrmPersListesi::*islem)()) {
        return [this, b, islem] {
            if (b->isEnabled() && b->isVisible())
                (this->*islem)();
        };
    };
    addKey(Qt::Key_F3, dugmeyle(BTNPersEkle, &TfrmPersListesi::BTNPersEkleClick), vn::ui::KeyPolicy::NoCtrlShift);
    addKey(Qt::Key_F4, dugmeyle(BTNPersDuzelt, &TfrmPersListesi::BTNPersDuzeltClick), vn::ui::KeyPolicy::NoCtrlShift);
    addKey(Qt::Key_F8, dugmeyle(BTNPersSil, &TfrmPersListesi::BTNPersSilClick), vn::ui::KeyPolicy::NoCtrlShift);
    addKey(Qt::Key_Escape, [this] { closeWithResult(vn::ui::mrCancel); }, vn::ui::KeyPolicy::NoCtrlShift);
}

QList<QPair<QString, QString>> TfrmPersListesi::YazdirSablonlari()
{
    return {{QStringLiteral("Personel Maaş Listesi"), QStringLiteral("Pers-PersonelListesi-Maas.fr3")},
            {QStringLiteral("Personel Kart Listesi 1"), QStringLiteral("Pers-PersonelListeKart1.fr3")},
            {QStringLiteral("Personel Kart Listesi 2"), QStringLiteral("Pers-PersonelListeKart2.fr3")},
            {QStringLiteral("Personel Listesi 1"), QStringLiteral("Pers-PersonelListesi1.fr3")},
            {QStringLiteral("Personel Listesi 2"), QStringLiteral("Pers-PersonelListesi2.fr3")},
            {QStringLiteral("Personel Barkod "), QStringLiteral("Pers-PersonelBarkod1.fr3")}};
}

// One wheel event moves one row, whatever its size: a delta of 120 and one of 360 both call
// prior() once. A purely sideways turn has a vertical delta of 0 and moves nothing, but is still
// swallowed. While the dataset is closed the event goes on to the base class.
bool TfrmPersListesi::eventFilter(QObject* nesne, QEvent* olay)
{
    if (olay->type() == QEvent::Wheel && ADOCariKart->isOpen()) {
        const int tur = static_cast<QWheelEvent*>(olay)->angleDelta().y();
        if (tur > 0)
            ADOCariKart->prior();
        else if (tur < 0)
            ADOCariKart->next();
        return true;
    }
    return TPersListeTabani::eventFilter(nesne, olay);
}

void TfrmPersListesi::FormShow()
{
    // The combo index counts from 0 and the month from 1, so March (3) selects index 2. The month
    // is set before btnCariBulClick so that the first search already runs with it.
    CBAySecim->setCurrentIndex(QDate::currentDate().month() - 1);
    BTNAcKategoriBulClick();
    CBKategoriAraAktif->setChecked(false);
    BTNAyarUygulaClick();
    btnCariBulClick();
    // The layout is loaded after the search has run. Read only mode is set after loading, and
    // BTNYetkilerClick comes last to settle which buttons may be used.
    TGridYardimci::CxIniKaydetYukle(*cxGrid, layoutDosyasi(), QStringLiteral("YUKLE"));
    cxGrid->setMode(vn::ui::GridEditMode::ReadOnly);
    BTNYetkilerClick();
}

void TfrmPersListesi::FormClose()
{
    // Uses the same file name as the load in FormShow. layoutDosyasi is virtual, so a derived
    // window can keep its own layout instead of overwriting this one.
    TGridYardimci::CxIniKaydetYukle(*cxGrid, layoutDosyasi(), QStringLiteral("KAYDET"));
}

void TfrmPersListesi::BTNYetkilerClick()
{
    // Everything is enabled first, so that a button disabled by an earlier run comes back when the
    // permission has changed. Staff card rights and salary movement rights are then read
    // separately: a user may be barred from editing cards and still enter salaries.
    for (QPushButton* b : {BTNPersEkle, BTNPersDuzelt, BTNPersSil, BTNMaasEkle, BTNMaasOde})
        b->setEnabled(true);
    if (PersYetkiOku(QStringLiteral("ScrYetkiPersoneller")) == QLatin1String("SALTOKUNUR"))
        for (QPushButton* b : {BTNPersEkle, BTNPersDuzelt, BTNPersSil})
            b->setEnabled(false);
    if (PersYetkiOku(QStringLiteral("ScrYetkiPersonelHareket")) == QLatin1String("SALTOKUNUR"))
        for (QPushButton* b : {BTNMaasEkle, BTNMaasOde})
            b->setEnabled(false);
    cxGrid->setMode(vn::ui::GridEditMode::ReadOnly);
}

void TfrmPersListesi::BTNPersEkleClick()
{
    const int id = FormGetir(FrmPersEkleDuzelt)->FnkCariProfilGoster(0, PrfYeniEkle);
    // When no card was added the id is not positive, and the list goes back to the card that was
    // current before.
    yenileVeGit(id > 0 ? id : aktifCariID());
}

void TfrmPersListesi::BTNPersDuzeltClick()
{
    yenileVeGit(FormGetir(FrmPersEkleDuzelt)->FnkCariProfilGoster(aktifCariID(), PrfDuzeltme));
}

void TfrmPersListesi::BTNPersSilClick()
{
    const int id = aktifCariID();
    if (id == 0 || !KontrolData)
        return;
    // The result of the deletion is not looked at here; the list is reloaded in either case.
    KontrolData->SilPersonelKart(id);
    yenileVeGit(id);
}

void TfrmPersListesi::BTNMaasEkleClick()
{
    const bool satir = ADOCariKart->isOpen() && !ADOCariKart->isEmpty();
    // The selected row's remaining salary for the month becomes the proposed amount. If it is
    // 1500, the accrual window opens with 1500 in its amount box; without a row the proposal is 0.
    const double kalan = satir ? ADOCariKart->field(QStringLiteral("ttBuAyKalanTaahhut")).asFloat() : 0;
    const int id = FormGetir(FrmPersMaasEkle)->fnkPersMaasEkleForm(0, aktifCariID(), SeciliAy(), kalan, PMEFYeniEkle);
    yenileVeGit(id > 0 ? id : aktifCariID());
}

void TfrmPersListesi::BTNMaasOdeClick()
{
    const bool satir = ADOCariKart->isOpen() && !ADOCariKart->isEmpty();
    // A payment proposes the credit balance, not the month's remainder that BTNMaasEkleClick uses.
    const double kalan = satir ? ADOCariKart->field(QStringLiteral("TAlacakBakiyesi")).asFloat() : 0;
    const int id = FormGetir(FrmPersOdemeAvans)->fnkPersMaasOdeForm(0, aktifCariID(), kalan, POFYeniEkle);
    yenileVeGit(id > 0 ? id : aktifCariID());
}

void TfrmPersListesi::BTNDisaVerClick()
{
    FormGetir(FAktarGridForm)->fnkAktarFormAc(*cxGrid);
}

void TfrmPersListesi::YazdirSablon(const QString& sablon)
{
    yazdir(sablon, RaporVeriAdi());
}
