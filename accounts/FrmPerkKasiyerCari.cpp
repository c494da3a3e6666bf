/*
 * Edits cashier cards: a searchable list on the left and the card's fields on the right work on
 * the same dataset, AdoCariKart, so moving in the list changes what the bound fields show.
 * KartaGecildi refreshes the parts that don't follow the dataset by themselves: the password box,
 * the picture and the cash box or bank choice. Saving goes through kaydet, which the F5 command,
 * the new card command and the questions before closing or searching share. m_yukleniyor marks
 * changes made by the code and not by the user, and m_yetkisiz marks a showing that is being
 * turned away, which blocks the new, save and delete commands and the closing question.
 */
#include "accounts/FrmPerkKasiyerCari.h"

#include "accounts/CariKartKurali.h"
#include "accounts/KartResmi.h"
#include "accounts/KasiyerKartKurali.h"
#include "accounts/PersKartKurali.h"
#include "accounts/PersKartPaneli.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/Fonk.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/KontrolData.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

TFrmPerkKasiyerCari* FrmPerkKasiyerCari = nullptr;

using vn::ui::GridColumn;
using vn::ui::named;

namespace {

// Creates a named editor and ties it to one field of the card. W can be any widget type that named
// can build and that has bind(dataset, field).
template <class W>
W* kasiyerBagla(QWidget* parent, const char* ad, vn::db::Dataset* kart, const char* alan)
{
    W* w = named<W>(parent, ad);
    w->bind(kart, QLatin1String(alan));
    return w;
}

}  // namespace

TFrmPerkKasiyerCari::TFrmPerkKasiyerCari(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmPerkKasiyerCari"));
    setWindowTitle(QStringLiteral("Kasiyer Kartları"));
    resize(1100, 640);
    AdoCariKart = new vn::db::Dataset(nullptr, this);
    AdoCariKart->setObjectName(QStringLiteral("AdoCariKart"));
    AdoCariKart->setName(QStringLiteral("AdoCariKart"));
    // Defines the fields before any query has run. The editors below bind to them, FormShow sets
    // their formats while the dataset may still be closed, and the search takes its column list
    // from them.
    KasiyerKartAlanlari(*AdoCariKart);
    AdoKasaBanka = new vn::db::Dataset(nullptr, this);
    AdoKasaBanka->setName(QStringLiteral("AdoKasaBanka"));
    AdoKasaBanka->setReadOnly(true);
    using vn::ui::DbEdit;

    // ---- the list
    EdtAraBul = named<QLineEdit>(this, "EdtAraBul");
    EdtAraBul->setPlaceholderText(QStringLiteral("Kasiyer Adı"));
    BTNKisiBul = named<QPushButton>(this, "BTNKisiBul", QStringLiteral("KİŞİ BUL"));
    cxKasiyerler = named<vn::ui::DataGrid>(this, "cxKasiyerler");
    cxKasiyerler->setDataset(AdoCariKart);
    GridColumn unvan = GridColumn::field(QStringLiteral("Unvan"), QStringLiteral("Kasiyer Adı"), 220);
    unvan.summary = vn::ui::SummaryKind::Count;
    unvan.summaryFormat = QStringLiteral("Kayit Sayisi ###");
    cxKasiyerler->addColumn(unvan);
    cxKasiyerler->addColumn(GridColumn::field(QStringLiteral("Yetkili"), QStringLiteral("  Yetkili adı"), 140));
    cxKasiyerler->setMode(vn::ui::GridEditMode::ReadOnly);
    // Enter on a list row leads into the card: the first page comes to the front and the name gets
    // the focus.
    cxKasiyerler->setEnterHandler([this](const QString&) {
        Sayfalar->setCurrentWidget(TabKasiyer);
        EdtUnvan->setFocus();
        return true;
    });
    // Key events reach the table view itself while wheel events go to its viewport, so eventFilter
    // has to be installed on both.
    cxKasiyerler->view()->installEventFilter(this);
    cxKasiyerler->view()->viewport()->installEventFilter(this);
    connect(cxKasiyerler->view(), &QTableView::clicked, this, [this] { KartaGecildi(); });

    // ---- "Kasiyer Personel Bilgileri  "
    Sayfalar = named<QTabWidget>(this, "Sayfalar");
    TabKasiyer = new QWidget(Sayfalar);
    TabKasiyer->setObjectName(QStringLiteral("TabKasiyer"));
    EdtUnvan = kasiyerBagla<DbEdit>(TabKasiyer, "EdtUnvan", AdoCariKart, "Unvan");
    EdtKullaniciAdi = kasiyerBagla<DbEdit>(TabKasiyer, "EdtKullaniciAdi", AdoCariKart, "KullaniciAdi");
    // Not bound to the dataset, so the stored password isn't shown here. What is typed goes to
    // PersKartKaydet as a separate argument, and the box is emptied when the card changes, after a
    // save and on closing.
    EdtSifre = named<QLineEdit>(TabKasiyer, "EdtSifre");
    EdtSifre->setEchoMode(QLineEdit::Password);
    EdtSifre->setPlaceholderText(QStringLiteral("Boş bırakılırsa kayıtlı şifre korunur"));
    RGDuzeltYetki = named<vn::ui::DbRadioGroup>(TabKasiyer, "RGDuzeltYetki", QStringLiteral("Satış Düzeltme Yetkisi"));
    RGDuzeltYetki->bind(AdoCariKart, QStringLiteral("PerkDuzeltYetkiID"));
    RGDuzeltYetki->setItems({QStringLiteral("Satışı Yaptıktan Sonra Düzeltemez."),
                             QStringLiteral("Sadece Kendi Satışlarını Düzeltebilir"),
                             QStringLiteral("Tüm Satışları Düzeltebilir")});
    // The values are what the card stores, paired by position with the texts: 0 for the first, 2
    // for the last. Reordering the texts alone would change the meaning of cards already saved.
    RGDuzeltYetki->setValues({0, 1, 2});
    RGSilmeYetki = named<vn::ui::DbRadioGroup>(TabKasiyer, "RGSilmeYetki", QStringLiteral("Satış Silme Yetkisi"));
    RGSilmeYetki->bind(AdoCariKart, QStringLiteral("PerkSilmeYetkiID"));
    RGSilmeYetki->setItems({QStringLiteral("Satış Silemez"), QStringLiteral("Kendi Satışlarını Silebilir"),
                            QStringLiteral("Tüm Satışları Silebilir")});
    RGSilmeYetki->setValues({0, 1, 2});
    RGOdemeKodu = named<vn::ui::DbRadioGroup>(TabKasiyer, "RGOdemeKodu", QStringLiteral(" Ödeme Şekli "));
    RGOdemeKodu->bind(AdoCariKart, QStringLiteral("DefaultOdemeKodu"));
    RGOdemeKodu->setItems({QStringLiteral("AÇIK HESAP"), QStringLiteral("KASA - PEŞİN"), QStringLiteral("BANKA")});
    // Value and position must stay equal here, because kasaBankaYukle uses the stored code
    // directly as an item index for the panel title.
    RGOdemeKodu->setValues({0, 1, 2});
    RGOdemeKodu->setColumns(3);
    PNLKasaBanka = named<QGroupBox>(TabKasiyer, "PNLKasaBanka");
    EdtDefaultKasaBankaID = named<QComboBox>(PNLKasaBanka, "EdtDefaultKasaBankaID");
    EdtDefaultKasaBankaID->setPlaceholderText(QStringLiteral("ÖDEME YERİ SEÇİN"));
    auto* kasaDuzen = new QVBoxLayout(PNLKasaBanka);
    kasaDuzen->addWidget(EdtDefaultKasaBankaID);
    KartResmi = new TKartResmi(TabKasiyer);
    KartResmi->bagla(AdoCariKart);
    KartResmi->BTNResimKamera->hide();

    auto* kimlik = new QFormLayout;
    kimlik->addRow(QStringLiteral("Kasiyer Adı :"), EdtUnvan);
    kimlik->addRow(QStringLiteral("Kullanıcı Adı :"), EdtKullaniciAdi);
    kimlik->addRow(QStringLiteral("Şifre :"), EdtSifre);
    auto* yetki = new QHBoxLayout;
    yetki->addWidget(RGDuzeltYetki);
    yetki->addWidget(RGSilmeYetki);
    auto* kasiyerSol = new QVBoxLayout;
    kasiyerSol->addLayout(kimlik);
    kasiyerSol->addLayout(yetki);
    kasiyerSol->addWidget(RGOdemeKodu);
    kasiyerSol->addWidget(PNLKasaBanka);
    kasiyerSol->addStretch();
    auto* kasiyerSag = new QVBoxLayout;
    kasiyerSag->addWidget(KartResmi);
    kasiyerSag->addStretch();
    auto* kasiyerDuzen = new QHBoxLayout(TabKasiyer);
    kasiyerDuzen->addLayout(kasiyerSol, 1);
    kasiyerDuzen->addLayout(kasiyerSag);
    Sayfalar->addTab(TabKasiyer, QStringLiteral("Kasiyer Personel Bilgileri  "));

    // ---- addresses and telephones
    TabIletisim = new QWidget(Sayfalar);
    TabIletisim->setObjectName(QStringLiteral("TabIletisim"));
    EdtAdres1 = kasiyerBagla<DbEdit>(TabIletisim, "EdtAdres1", AdoCariKart, "Adres1");
    EdtSehir1 = kasiyerBagla<DbEdit>(TabIletisim, "EdtSehir1", AdoCariKart, "Sehir1");
    EdtIlce1 = kasiyerBagla<DbEdit>(TabIletisim, "EdtIlce1", AdoCariKart, "Ilce1");
    EdtAdres2 = kasiyerBagla<DbEdit>(TabIletisim, "EdtAdres2", AdoCariKart, "Adres2");
    EdtSehir2 = kasiyerBagla<DbEdit>(TabIletisim, "EdtSehir2", AdoCariKart, "Sehir2");
    EdtIlce2 = kasiyerBagla<DbEdit>(TabIletisim, "EdtIlce2", AdoCariKart, "Ilce2");
    BTNAdresAktar = named<QPushButton>(TabIletisim, "BTNAdresAktar", QStringLiteral("Adresi İkametgah adresine Aktar"));
    EdtTCKimlik = kasiyerBagla<DbEdit>(TabIletisim, "EdtTCKimlik", AdoCariKart, "TCKimlik");
    const char* telAdlari[] = {"EdtTel1", "EdtTel2", "EdtTel3", "EdtTel4"};
    const char* telAlanlari[] = {"Tel1", "Tel2", "Tel3", "Tel4"};
    auto* teller = new QGroupBox(QStringLiteral("Telefon Bilgileri"), TabIletisim);
    auto* telForm = new QFormLayout(teller);
    // Both arrays run in step: i = 0 gives EdtTel1, bound to Tel1 and labelled "Telefon 1". A
    // fifth number would need the arrays, the loop limit and EdtTel extended together.
    for (int i = 0; i < 4; ++i) {
        EdtTel[i] = kasiyerBagla<DbEdit>(teller, telAdlari[i], AdoCariKart, telAlanlari[i]);
        telForm->addRow(QStringLiteral("Telefon %1").arg(i + 1), EdtTel[i]);
    }
    EdtEkAciklama = kasiyerBagla<vn::ui::DbMemo>(TabIletisim, "EdtEkAciklama", AdoCariKart, "EkAciklama");
    auto* ilIlce1 = new QHBoxLayout;
    ilIlce1->addWidget(EdtSehir1);
    ilIlce1->addWidget(EdtIlce1);
    auto* ilIlce2 = new QHBoxLayout;
    ilIlce2->addWidget(EdtSehir2);
    ilIlce2->addWidget(EdtIlce2);
    auto* iletisim = new QFormLayout;
    iletisim->addRow(QStringLiteral("Adresi Adr. :"), EdtAdres1);
    iletisim->addRow(QStringLiteral("İl / İlçe :"), ilIlce1);
    iletisim->addRow(QString(), BTNAdresAktar);
    iletisim->addRow(QStringLiteral("İkametgah Adr. :"), EdtAdres2);
    iletisim->addRow(QStringLiteral("İl / İlçe :"), ilIlce2);
    iletisim->addRow(QStringLiteral("T.C. Kimlik :"), EdtTCKimlik);
    iletisim->addRow(teller);
    iletisim->addRow(QStringLiteral("Açıklama :"), EdtEkAciklama);
    auto* iletisimDuzen = new QVBoxLayout(TabIletisim);
    iletisimDuzen->addLayout(iletisim);
    iletisimDuzen->addStretch();
    Sayfalar->addTab(TabIletisim, QStringLiteral("Adres ve Telefon Bilgileri"));

    // ---- tool bar and layout
    BTNYeniKasiyer = named<QPushButton>(this, "BTNYeniKasiyer", QStringLiteral("YENİ KASİYER (F3)"));
    BTNKaydet = named<QPushButton>(this, "BTNKaydet", QStringLiteral("   KAYDET (F5)   "));
    BTNKasiyerSil = named<QPushButton>(this, "BTNKasiyerSil", QStringLiteral("  KASİYER SİL (F8) "));
    BTNKapat = named<QPushButton>(this, "BTNKapat", QStringLiteral("  KAPAT (ESC) "));
    auto* arac = new QHBoxLayout;
    for (QPushButton* b : {BTNYeniKasiyer, BTNKaydet, BTNKasiyerSil})
        arac->addWidget(b);
    arac->addStretch();
    arac->addWidget(BTNKapat);
    auto* solPanel = new QWidget(this);
    auto* sol = new QVBoxLayout(solPanel);
    sol->setContentsMargins(0, 0, 0, 0);
    auto* ara = new QHBoxLayout;
    ara->addWidget(EdtAraBul, 1);
    ara->addWidget(BTNKisiBul);
    sol->addLayout(ara);
    sol->addWidget(cxKasiyerler, 1);
    auto* bolme = new QSplitter(this);
    bolme->addWidget(solPanel);
    bolme->addWidget(Sayfalar);
    bolme->setStretchFactor(0, 2);
    bolme->setStretchFactor(1, 3);
    bolme->setSizes({380, 720});
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(arac);
    ana->addWidget(bolme, 1);

    // ---- commands
    connect(BTNKisiBul, &QPushButton::clicked, this, &TFrmPerkKasiyerCari::BTNKisiBulClick);
    connect(BTNYeniKasiyer, &QPushButton::clicked, this, &TFrmPerkKasiyerCari::BTNYeniKasiyerClick);
    connect(BTNKaydet, &QPushButton::clicked, this, &TFrmPerkKasiyerCari::BTNKaydetClick);
    connect(BTNKasiyerSil, &QPushButton::clicked, this, &TFrmPerkKasiyerCari::BTNKasiyerSilClick);
    connect(BTNKapat, &QPushButton::clicked, this, &QWidget::close);
    connect(BTNAdresAktar, &QPushButton::clicked, this, &TFrmPerkKasiyerCari::BTNAdresAktarClick);
    connect(KartResmi->BTNResimSec, &QPushButton::clicked, this, [this] { KartResmi->ResimSec(); });
    connect(KartResmi->BTNResimTemizle, &QPushButton::clicked, this, [this] { KartResmi->ResimTemizle(); });
    // Ignored while a card is being loaded or given its defaults, so that such changes aren't
    // taken for the user's choice and don't put the card into edit mode.
    connect(RGOdemeKodu, &vn::ui::DbRadioGroup::clicked, this, [this] {
        if (!m_yukleniyor)
            RGOdemeKoduChange();
    });
    // activated comes from a choice made by the user, not from filling the box or setting its
    // index in code, so showing a card doesn't write to it.
    connect(EdtDefaultKasaBankaID, &QComboBox::activated, this, [this] {
        const int id = EdtDefaultKasaBankaID->currentData().toInt();
        if (!AdoCariKart->isOpen() || (AdoCariKart->isEmpty() && !AdoCariKart->isEditing()))
            return;
        // Picking the bank already stored leaves the card out of edit mode, so closing doesn't ask
        // to save a change that isn't one.
        if (AdoCariKart->field(QStringLiteral("DefaultKasaBankaID")).asInteger() == id)
            return;
        // A field may be written after edit mode has been reached; if edit() refuses, the card
        // keeps its old value.
        if (AdoCariKart->isEditing() || AdoCariKart->edit())
            AdoCariKart->field(QStringLiteral("DefaultKasaBankaID")).setValue(id);
    });
    // Skipped during an edit, since KartaGecildi would empty a password that has been typed but
    // not yet saved.
    connect(AdoCariKart, &vn::db::Dataset::currentRowChanged, this, [this] {
        if (!AdoCariKart->isEditing())
            KartaGecildi();
    });

    const auto p = vn::ui::KeyPolicy::NoCtrlShift;
    addKey(Qt::Key_F3, [this] { BTNYeniKasiyerClick(); }, p);
    addKey(Qt::Key_F5, [this] { BTNKaydetClick(); }, p);
    addKey(Qt::Key_F6, [this] { EdtAraBul->setFocus(); }, p);
    addKey(Qt::Key_F8, [this] { BTNKasiyerSilClick(); }, p);
    addKey(Qt::Key_Return, [this] { BTNKisiBulClick(); }, vn::ui::KeyPolicy::Exact, EdtAraBul);
    addKey(Qt::Key_Enter, [this] { BTNKisiBulClick(); }, vn::ui::KeyPolicy::Exact, EdtAraBul);
    // Enter in the note saves, as F5 does, and goes back to the name.
    const auto notKaydet = [this] {
        BTNKaydetClick();
        EdtUnvan->setFocus();
    };
    addKey(Qt::Key_Return, notKaydet, vn::ui::KeyPolicy::Exact, EdtEkAciklama);
    addKey(Qt::Key_Enter, notKaydet, vn::ui::KeyPolicy::Exact, EdtEkAciklama);
    // In a card field Esc goes back to the list, before the window's own Esc.
    addKey(Qt::Key_Escape, [this] { cxKasiyerler->view()->setFocus(); }, p, Sayfalar);
    addKey(Qt::Key_Escape, [this] { close(); }, p);
}

// ---------------------------------------------------------------- showing and closing

void TFrmPerkKasiyerCari::FormShow()
{
    // Cleared first because the same window can be shown again after the active account has
    // changed.
    m_yetkisiz = false;
    Sayfalar->setCurrentWidget(TabKasiyer);
    const QString format = ProgramAyari().EdtSayiFormatTutar;
    for (const char* alan : {"TTBorc", "TTAlacak", "TTBakiye", "MaxBakiye", "MinBakiye"})
        AdoCariKart->field(QLatin1String(alan)).displayFormat = format;
    TGridYardimci::CxIniKaydetYukle(*cxKasiyerler, LayoutDosyasi(), QStringLiteral("YUKLE"));
    // Repeated after the stored layout is loaded, so the list ends up read-only whatever the
    // layout brought with it.
    cxKasiyerler->setMode(vn::ui::GridEditMode::ReadOnly);
    BTNKisiBulClick();
    cxKasiyerler->view()->setFocus();
    if (!AktifBaglam().anaHesap) {
        // Set before the closing starts: FormCloseQuery then lets the window go without a question
        // and FormClose leaves the stored layout alone.
        m_yetkisiz = true;
        vn::ui::Dialogs::message(kKasiyerYetkisizMesaji);
        // A zero timer runs once control is back in the event loop, so the window is closed after
        // its showing has finished and not in the middle of it.
        QTimer::singleShot(0, this, [this] { closeWithResult(vn::ui::mrCancel); });
    }
}

// Returns whether the window may close. Yes with a failed save keeps it open with the edit intact,
// Yes with a successful save closes it, and No drops the changes and closes it.
bool TFrmPerkKasiyerCari::FormCloseQuery()
{
    if (m_yetkisiz || !AdoCariKart->isEditing())
        return true;
    if (vn::ui::Dialogs::yesNo(QStringLiteral("KAYDET"), QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz?")) &&
        !kaydet())
        return false;
    if (AdoCariKart->isEditing())
        AdoCariKart->cancel();
    return true;
}

void TFrmPerkKasiyerCari::FormClose()
{
    // Keeps a typed password from still standing in the box when the window is shown again.
    EdtSifre->clear();
    if (AdoCariKart->isEditing())
        AdoCariKart->cancel();
    if (!m_yetkisiz)
        TGridYardimci::CxIniKaydetYukle(*cxKasiyerler, LayoutDosyasi(), QStringLiteral("KAYDET"));
}

// Makes the card follow the list for arrow keys and the wheel, and passes other events on to the
// base class.
bool TFrmPerkKasiyerCari::eventFilter(QObject* obj, QEvent* e)
{
    if (obj == cxKasiyerler->view() && e->type() == QEvent::KeyRelease) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // While an arrow key is held down its repeated releases are skipped, so picture and bank
        // list are loaded once, when the key is let go, and not for each row passed.
        if (!k->isAutoRepeat() && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down))
            KartaGecildi();
    } else if (obj == cxKasiyerler->view()->viewport() && e->type() == QEvent::Wheel) {
        // One event moves one record, whatever its size: 120 or 240 both go to the previous card,
        // -120 to the next. A purely horizontal turn gives 0 and moves nothing.
        const int derece = static_cast<QWheelEvent*>(e)->angleDelta().y();
        if (derece != 0 && AdoCariKart->isOpen() && !AdoCariKart->isEmpty()) {
            if (derece > 0)
                AdoCariKart->prior();
            else
                AdoCariKart->next();
            KartaGecildi();
        }
        // Consumes the wheel event, so the table doesn't scroll in addition to the change of
        // record.
        return true;
    }
    return vn::ui::Form::eventFilter(obj, e);
}

// ---------------------------------------------------------------- the list

int TFrmPerkKasiyerCari::aktifCariID() const
{
    // 0 stands for "no card"; BTNKasiyerSilClick relies on that and refuses ids of 0 or below.
    if (!AdoCariKart->isOpen() || AdoCariKart->isEmpty())
        return 0;
    return AdoCariKart->field(QStringLiteral("CariID")).asInteger();
}

void TFrmPerkKasiyerCari::BTNKisiBulClick()
{
    // A new list would drop the card being edited: asked as closing asks.
    if (AdoCariKart->isEditing()) {
        // Yes with a failed save stops the search, so the old list and the unfinished card stay.
        // No falls through to the cancel below, and the search goes on.
        if (vn::ui::Dialogs::yesNo(QStringLiteral("KAYDET"), QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz?")) &&
            !kaydet())
            return;
        if (AdoCariKart->isEditing())
            AdoCariKart->cancel();
    }
    vn::ui::WaitCursor imlec;
    const TBaglam b = AktifBaglam();
    // Adds the grid's own conditions to the search text. Without Fonk an empty query is passed, so
    // the search then rests on the text alone.
    const vn::db::Query ekKosul = Fonk ? Fonk->CxSorguSQLYap(*cxKasiyerler) : vn::db::Query();
    AdoCariKart->setQuery(TCariKartArama::AramaSQL(KasiyerAramaSecenekleri(EdtAraBul->text(), ekKosul, QString()),
                                                   AdoAlanListesi(*AdoCariKart), b.tur, b.onEk, {}));
    // The table name depends on the prefix of the active context, so it is set again with each
    // query; otherwise it could still name the table of an earlier context.
    AdoCariKart->setBaseTable(CariKartTablosu(b.onEk));
    if (FonkDB)
        SonucGoster(FonkDB->fnkAdoAktif(*AdoCariKart));
    // Runs after a failed opening as well. kasaBankaYukle then finds no card, empties the box and
    // hides the panel, so nothing of the previous card stays there.
    KartaGecildi();
}

// To be called whenever another card becomes current. It passes false to kasaBankaYukle because
// looking at a card must not change it, even when its way of payment has no cash box or bank.
void TFrmPerkKasiyerCari::KartaGecildi()
{
    m_yukleniyor = true;
    EdtSifre->clear();
    KartResmi->ResimGoster();
    kasaBankaYukle(false);
    m_yukleniyor = false;
}

// ---------------------------------------------------------------- cards

void TFrmPerkKasiyerCari::BTNYeniKasiyerClick()
{
    if (!AdoCariKart->isOpen() || m_yetkisiz)
        return;
    // An edit in progress is saved without a question before the new card is started; if that
    // fails, the user stays on the unfinished card.
    if (AdoCariKart->isEditing() && !kaydet())
        return;
    if (!AdoCariKart->append())
        return;
    // The default values change the bound payment group as well, so the guard is up while they are
    // written.
    m_yukleniyor = true;
    KasiyerYeniKartDegerleri(*AdoCariKart);
    EdtSifre->clear();
    KartResmi->ResimGoster();
    m_yukleniyor = false;
    // The new card is already being edited, so the fallback to the open account may be written
    // when its default way of payment has no cash box or bank.
    kasaBankaYukle(true);
    Sayfalar->setCurrentWidget(TabKasiyer);
    EdtUnvan->setFocus();
}

// Returns true when the card is stored or there was nothing to store, and false when there is no
// card or the save failed. Callers take false as "stay where you are".
bool TFrmPerkKasiyerCari::kaydet()
{
    if (!AdoCariKart->isOpen())
        return false;
    // A typed password alone is a change.
    if (!AdoCariKart->isEditing() && !EdtSifre->text().isEmpty() && !AdoCariKart->isEmpty())
        AdoCariKart->edit();
    // An unchanged card counts as success, so BTNKaydetClick reports it as saved; with an empty
    // list there is nothing to report and the result is false.
    if (!AdoCariKart->isEditing())
        return !AdoCariKart->isEmpty();
    // On failure the typed password and the edit both remain, so the user can correct the card and
    // save again.
    if (!PersKayitGoster(PersKartKaydet(AktifBaglam(), *AdoCariKart, EdtSifre->text(), QString())))
        return false;
    EdtSifre->clear();
    // Brings picture and bank list into line with the card as it now stands after the save.
    KartaGecildi();
    return true;
}

void TFrmPerkKasiyerCari::BTNKaydetClick()
{
    if (!AdoCariKart->isOpen() || AdoCariKart->isEmpty() || m_yetkisiz)
        return;
    if (!kaydet())
        return;
    vn::ui::Dialogs::message(QStringLiteral("Kasiyer Kaydedildi."));
    cxKasiyerler->view()->setFocus();
}

void TFrmPerkKasiyerCari::BTNKasiyerSilClick()
{
    // Read before the pending edit is dropped, so the card deleted is the one that was current
    // when the command was given.
    const int id = aktifCariID();
    if (id <= 0 || !KontrolData || m_yetkisiz)
        return;
    if (AdoCariKart->isEditing())
        AdoCariKart->cancel();
    KontrolData->SilCariKart(id);
    // The list is read again whatever came of the deletion, so it shows the stored state, and the
    // card side is then refreshed for the row that is current.
    if (FonkDB)
        FonkDB->AdoReLoad(*AdoCariKart);
    KartaGecildi();
}

void TFrmPerkKasiyerCari::BTNAdresAktarClick()
{
    if (!AdoCariKart->isOpen() || (AdoCariKart->isEmpty() && !AdoCariKart->isEditing()))
        return;
    // Opens the card for editing if it isn't yet; when that is refused nothing is copied.
    if (!AdoCariKart->isEditing() && !AdoCariKart->edit())
        return;
    // Copies street, city and district as they are, so an empty source field empties its target
    // too. The copy stays in the edited card until it is saved.
    for (auto [kaynak, hedef] : {std::pair{"Adres1", "Adres2"}, {"Sehir1", "Sehir2"}, {"Ilce1", "Ilce2"}})
        AdoCariKart->field(QLatin1String(hedef)).setValue(AdoCariKart->field(QLatin1String(kaynak)).value());
}

// ---------------------------------------------------------------- way of payment

void TFrmPerkKasiyerCari::RGOdemeKoduChange()
{
    // The user has just picked this way of payment, so the card may be set back to the open
    // account when the way has nothing to choose from.
    kasaBankaYukle(true);
}

// Fills the box with the cash boxes or banks of the card's way of payment and shows the panel for
// ways above 0. yoksaAcikHesap allows it to write code 0 to the card when there are none; with
// false it leaves the card alone and shows an empty box.
void TFrmPerkKasiyerCari::kasaBankaYukle(bool yoksaAcikHesap)
{
    // Holds back the box's signals until the function returns, on each path, while it is emptied
    // and refilled.
    const QSignalBlocker engel(EdtDefaultKasaBankaID);
    EdtDefaultKasaBankaID->clear();
    AdoKasaBanka->close();
    const bool kart = AdoCariKart->isOpen() && (!AdoCariKart->isEmpty() || AdoCariKart->isEditing());
    // Without a card the way counts as 0, which skips the query and hides the panel.
    int yol = kart ? AdoCariKart->field(QStringLiteral("DefaultOdemeKodu")).asInteger() : 0;
    if (kart && yol > 0) {
        AdoKasaBanka->setQuery(PersKasaBankaSQL(yol, AktifBaglam().onEk));
        if (FonkDB)
            SonucGoster(FonkDB->fnkAdoAktif(*AdoKasaBanka));
        if (AdoKasaBanka->isOpen() && !AdoKasaBanka->isEmpty()) {
            // The column positions are looked up once and the rows are then read by number,
            // without moving the dataset's current row.
            const int id = AdoKasaBanka->field(QStringLiteral("KasaBankaID")).index();
            const int ad = AdoKasaBanka->field(QStringLiteral("KasaBankaAdi")).index();
            for (int r = 0; r < AdoKasaBanka->rowCount(); ++r)
                EdtDefaultKasaBankaID->addItem(AdoKasaBanka->valueAt(r, ad).toString(),
                                               AdoKasaBanka->valueAt(r, id).toInt());
            // With ids 3, 7 and 9 in the list, a stored 7 gives index 1. A stored id that isn't
            // there gives -1, which qMax turns into 0. This moves the box alone; the card's field
            // isn't written here.
            const int i = EdtDefaultKasaBankaID->findData(
                AdoCariKart->field(QStringLiteral("DefaultKasaBankaID")).asInteger());
            // None chosen yet: the first, which the save takes.
            EdtDefaultKasaBankaID->setCurrentIndex(qMax(i, 0));
        } else if (yoksaAcikHesap) {
            // No cash box or bank of that way: back to the open account.
            if (AdoCariKart->isEditing() || AdoCariKart->edit()) {
                // The earlier value is put back instead of a plain false, so a caller that has the
                // guard up keeps it. It is raised because writing the field also moves the payment
                // group.
                const bool once = m_yukleniyor;
                m_yukleniyor = true;
                AdoCariKart->field(QStringLiteral("DefaultOdemeKodu")).setValue(0);
                m_yukleniyor = once;
                // The local copy has to follow the field, otherwise the panel would stay visible
                // for a way that was just given up.
                yol = 0;
            }
        }
    }
    PNLKasaBanka->setVisible(yol > 0);
    // Code 2 gives the title "BANKA". A code outside the list of items gives an empty title
    // instead of an index out of range.
    PNLKasaBanka->setTitle(yol >= 0 && yol < RGOdemeKodu->count() ? RGOdemeKodu->itemText(yol) : QString());
}
