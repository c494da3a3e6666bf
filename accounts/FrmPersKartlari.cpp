/*
 * Keeps the staff list and the card of the current row side by side, both on the dataset
 * ADOCariKart. Moving to another row or reloading the list redraws the card panel, and changes
 * made there stay in the dataset's edit mode until BTNKaydetClick writes them. A new search and
 * closing both check that mode first and offer to save. FormShow checks the user's rights and,
 * when they fall short, sets m_kapaniyor so that the window can close itself without that
 * question.
 */
#include "accounts/FrmPersKartlari.h"

#include "accounts/FrmPersEkleDuzelt.h"
#include "accounts/KartResmi.h"
#include "accounts/PersKartKurali.h"
#include "accounts/PersKartPaneli.h"
#include "core/Baglam.h"
#include "core/CariSQL.h"
#include "core/ui/FormGetir.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/KontrolData.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>

TFrmPersKartlari* FrmPersKartlari = nullptr;

TFrmPersKartlari::TFrmPersKartlari(QWidget* parent)
    : TPersListeTabani(TPersPencere::Kartlar, "FrmPersKartlari", "ADOCariKart", false, false, parent)
{
    setWindowTitle(QStringLiteral("Personel Kartları"));
    setWindowFlag(Qt::Window);
    resize(1200, 720);
    btnCariBul->setText(QStringLiteral("PERSONEL BUL"));
    CBEskiCarileriGoster->setText(QStringLiteral("Eski Olarak işaretlenmiş personel göster"));
    CBGrupla->setText(QStringLiteral("Pozisyonları Grup Olarak Listele"));
    CBAraYetkili->setText(QStringLiteral("Yetkili Adı Ara"));
    CbAraUnvan->setText(QStringLiteral("Pers. Adı Ara"));
    CBAraCariKoduTXT->setText(QStringLiteral("Pers.Kodu Ara"));
    CBAySecim->hide();
    sutunlar({{"ChKoduTXT", QStringLiteral("Pers. Kodu")}, {"Unvan", QStringLiteral("PERSONEL ADI")},
              {"TBakiyeDurumTXT", {}}});

    PCPersKart = new TPersKartPaneli(ADOCariKart, this);
    auto* bolucu = new QSplitter(this);
    // The splitter takes the grid's place in the layout before the grid moves into it; the other
    // way round the grid would already have left the layout and there would be nothing to replace.
    anaDuzen()->replaceWidget(cxGrid, bolucu);
    bolucu->addWidget(cxGrid);
    bolucu->addWidget(PCPersKart);
    bolucu->setStretchFactor(0, 1);
    bolucu->setStretchFactor(1, 1);
    bolucu->setSizes({520, 680});

    BTNPersEkle = vn::ui::named<QPushButton>(this, "BTNPersEkle", QStringLiteral("PERSONEL EKLE (F3)"));
    BTNKaydet = vn::ui::named<QPushButton>(this, "BTNKaydet", QStringLiteral(" KAYDET (F5) "));
    BTNPersDuzelt = vn::ui::named<QPushButton>(this, "BTNPersDuzelt", QStringLiteral("PERS. DÜZELT"));
    BTNPersSil = vn::ui::named<QPushButton>(this, "BTNPersSil", QStringLiteral("  PERSONEL SİL (F8) "));
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("  YAZDIR  "));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("  KAPAT (ESC) "));
    auto* dugmeler = new QHBoxLayout;
    for (QPushButton* b : {BTNPersEkle, BTNKaydet, BTNPersDuzelt, BTNPersSil, BTNYazdir})
        dugmeler->addWidget(b);
    dugmeler->addStretch();
    dugmeler->addWidget(BTNKapat);
    anaDuzen()->insertLayout(0, dugmeler);

    connect(BTNPersEkle, &QPushButton::clicked, this, &TFrmPersKartlari::BTNPersEkleClick);
    connect(BTNKaydet, &QPushButton::clicked, this, &TFrmPersKartlari::BTNKaydetClick);
    connect(BTNPersDuzelt, &QPushButton::clicked, this, &TFrmPersKartlari::BTNPersDuzeltClick);
    connect(BTNPersSil, &QPushButton::clicked, this, &TFrmPersKartlari::BTNPersSilClick);
    connect(BTNYazdir, &QPushButton::clicked, this, &TFrmPersKartlari::BTNYazdirClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmPersKartlari::BTNKapatClick);
    connect(PCPersKart->BTNKodVer, &QPushButton::clicked, this, [this] { PCPersKart->KodVer(); });
    connect(PCPersKart->BTNKategoriIslemleri, &QPushButton::clicked, this, [this] { PCPersKart->KategoriIslemleri(); });
    // A local pointer captured by value: the lambdas outlive the constructor, so a reference to it
    // would dangle.
    TKartResmi* resim = PCPersKart->KartResmi;
    connect(resim->BTNResimSec, &QPushButton::clicked, this, [resim] { resim->ResimSec(); });
    connect(resim->BTNResimTemizle, &QPushButton::clicked, this, [resim] { resim->ResimTemizle(); });
    // Moving to another card shows its position, picture and cash/bank choice.
    connect(ADOCariKart, &vn::db::Dataset::currentRowChanged, this, [this] {
        // During an edit the panel is left alone, so that reloading it does not overwrite choices
        // not saved yet.
        if (!ADOCariKart->isEditing())
            PCPersKart->KartiGoster();
    });
    connect(ADOCariKart, &vn::db::Dataset::dataReset, this, [this] { PCPersKart->KartiGoster(); });
    addKey(Qt::Key_F3, [this] { BTNPersEkleClick(); }, vn::ui::KeyPolicy::NoCtrlShift);
    addKey(Qt::Key_F5, [this] { BTNKaydetClick(); }, vn::ui::KeyPolicy::NoCtrlShift);
    addKey(Qt::Key_F8, [this] { BTNPersSilClick(); }, vn::ui::KeyPolicy::NoCtrlShift);
    // In a card field Esc goes back to the list (the first binding that
    // matches acts: this one before the window's own Esc).
    addKey(Qt::Key_Escape, [this] { cxGrid->view()->setFocus(); }, vn::ui::KeyPolicy::NoCtrlShift, PCPersKart);
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); }, vn::ui::KeyPolicy::NoCtrlShift);
    addKey(QKeyCombination(Qt::ControlModifier, Qt::Key_F6), [this] { PCPersKart->KodVer(); },
           vn::ui::KeyPolicy::Exact, PCPersKart->EdtChKoduTXT);
}

QString TFrmPersKartlari::ekSQLPersonelBakiye()
{
    const TBaglam b = AktifBaglam();
    // The leading :: is needed: the method has the same name and would hide the free function that
    // takes the prefix and kind.
    return ::ekSQLPersonelBakiye(b.onEk, b.tur);
}

void TFrmPersKartlari::FormShow()
{
    // Cleared at each showing, or a refusal last time would let this one close without asking
    // about unsaved changes.
    m_kapaniyor = false;
    if (PersYetkiOku(QStringLiteral("ScrYetkiPersoneller")) == QLatin1String("SALTOKUNUR")) {
        vn::ui::Dialogs::message(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
        m_kapaniyor = true;
        // Closing waits for the event loop, so it happens after FormShow has returned and not in
        // the middle of showing. m_kapaniyor is set beforehand for FormCloseQuery to see.
        QTimer::singleShot(0, this, [this] { closeWithResult(vn::ui::mrCancel); });
        return;
    }
    SiralamaTXT = QStringLiteral(" Unvan");
    BTNAyarUygulaClick();
    BTNAcKategoriBulClick();
    PCPersKart->KategorileriYukle();
    TGridYardimci::CxIniKaydetYukle(*cxGrid, LayoutDosyasi(), QStringLiteral("YUKLE"));
    cxGrid->setMode(vn::ui::GridEditMode::ReadOnly);
    btnCariBulClick();
    PCPersKart->KartiGoster();
    if (!AktifBaglam().anaHesap) {
        vn::ui::Dialogs::message(QStringLiteral("Kullanıcı girişiniz bu bölümü kullanmaya yetkili değil") + u'\n' +
                                 QStringLiteral("Lütfen Yönetici Düzeyinde Oturum Açın "));
        m_kapaniyor = true;
        QTimer::singleShot(0, this, [this] { closeWithResult(vn::ui::mrCancel); });
    }
}

// Returns false to keep the current list, true once no edit is open.
bool TFrmPersKartlari::aramadanOnce()
{
    // A new list would drop the card being edited: asked as closing asks;
    // a save that failed keeps the card and the list as they are.
    if (!ADOCariKart->isEditing())
        return true;
    if (vn::ui::Dialogs::yesNo(QStringLiteral("KAYDET"), QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz?"))) {
        BTNKaydetClick();
        // BTNKaydetClick returns nothing, so the edit mode tells the outcome: still editing means
        // the salary check or the save refused the card.
        if (ADOCariKart->isEditing())
            return false;
    }
    // Only a "no" gets here with the edit still open; after a good save there is nothing to
    // cancel.
    if (ADOCariKart->isEditing())
        ADOCariKart->cancel();
    return true;
}

// True lets the window close. A "yes" whose save fails answers false, so the window stays open
// with the card still in edit; a "no" drops the changes.
bool TFrmPersKartlari::FormCloseQuery()
{
    if (m_kapaniyor || !ADOCariKart->isEditing())
        return true;
    if (vn::ui::Dialogs::yesNo(QStringLiteral("KAYDET"), QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz?"))) {
        BTNKaydetClick();
        return !ADOCariKart->isEditing();
    }
    ADOCariKart->cancel();
    return true;
}

void TFrmPersKartlari::FormClose()
{
    // Catches an edit that FormCloseQuery let through because m_kapaniyor was set.
    if (ADOCariKart->isEditing())
        ADOCariKart->cancel();
    TGridYardimci::CxIniKaydetYukle(*cxGrid, LayoutDosyasi(), QStringLiteral("KAYDET"));
}

void TFrmPersKartlari::BTNPersEkleClick()
{
    const int id = FormGetir(FrmPersEkleDuzelt)->FnkCariProfilGoster(0, PrfYeniEkle);
    // If the dialog returns 57, the list goes to card 57; if it returns 0, no card was added and
    // the list stays on the current one.
    yenileVeGit(id > 0 ? id : aktifCariID());
}

void TFrmPersKartlari::BTNPersDuzeltClick()
{
    const int id = aktifCariID();
    if (id == 0)
        return;
    FormGetir(FrmPersEkleDuzelt)->FnkCariProfilGoster(id, PrfDuzeltme);
    yenileVeGit(id);
}

// Leaves by return while the card is still in edit mode whenever something is refused;
// aramadanOnce and FormCloseQuery rely on that to recognise a failed save.
void TFrmPersKartlari::BTNKaydetClick()
{
    // The password box does not put the dataset in edit mode by itself, so without this step the
    // next test would return and the password would not be saved. An empty list has no card to
    // edit.
    if (!ADOCariKart->isEditing() && !PCPersKart->EdtSifre->text().isEmpty() && !ADOCariKart->isEmpty())
        ADOCariKart->edit();  // a typed password alone is a change
    if (!ADOCariKart->isEditing())
        return;
    // Checked before anything is written, so a wrong salary leaves both the stored card and the
    // typed values as they were.
    if (!PersMaasGecerli(*ADOCariKart)) {
        vn::ui::Dialogs::message(kPersMaasMesaji);
        return;
    }
    if (!PersKayitGoster(PersKartKaydet(AktifBaglam(), *ADOCariKart, PCPersKart->EdtSifre->text(), QString())))
        return;
    // Emptied only after a good save. Text left here would count as a change at the next save,
    // even on another card.
    PCPersKart->EdtSifre->clear();
    vn::ui::Dialogs::message(QStringLiteral(" Hesap Kaydedildi."));
    cxGrid->setFocus();
}

void TFrmPersKartlari::BTNPersSilClick()
{
    const int id = aktifCariID();
    // Without a current card, or before KontrolData has been created, there is nothing to delete
    // with, and the list is not reloaded either.
    if (id == 0 || !KontrolData)
        return;
    KontrolData->SilPersonelKart(id);
    yenileVeGit(id);
}

void TFrmPersKartlari::BTNYazdirClick()
{
    yazdir(Sablon(), RaporVeriAdi());
}

void TFrmPersKartlari::BTNKapatClick()
{
    closeWithResult(vn::ui::mrCancel);
}
