/*
 * Manages the companies and their periods for main accounts. ADOAktifSirket holds the company list
 * and feeds the bound fields, and a move to another row reloads AdoCalismaYili with that company's
 * periods. Showing the window loads the lists and then sets the controls by the user's rights, but
 * the actions that change data ask for the rights again through yonetici(). Company fields are
 * edited in the dataset and posted; periods are renamed and deleted through functions outside it,
 * after which the list is reloaded.
 */
#include "database/FrmSirketDonemIslem.h"
#include "core/ui/SonucGoster.h"

#include "core/AktifOturum.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ui/FormGetir.h"
#include "core/Globals.h"
#include "core/ui/ResimYardimci.h"
#include "database/FrmSirketDonemEkle.h"
#include "database/FrmSirketEkleDuzelt.h"
#include "database/YonetimKurali.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrmSirketDonemIslem* FrmSirketDonemIslem = nullptr;

using vn::db::Dataset;

namespace {

const QString kSirketID = QStringLiteral("SirketID");
const QString kDonemID = QStringLiteral("DonemID");

// Whether the logged-in user is a live main account; a failed read is shown.
bool sdiAnaHesap()
{
    const TBaglam b = AktifBaglam();
    const TDegerSonuc<bool> a = AnaHesapMi(b, b.kullaniciID);
    SonucGoster(a);
    return a.deger;
}

// The ID of the current row, or 0 when there is no stored row to act on: dataset closed, list
// empty, or a row still being inserted, which has no ID of its own yet. Callers treat 0 as nothing
// selected.
int sdiSatirID(const Dataset* ado, const QString& alan)
{
    if (!ado->isOpen() || ado->isEmpty() || ado->state() == vn::db::DatasetState::Insert)
        return 0;
    return ado->value(alan).toInt();
}

}  // namespace

TFrmSirketDonemIslem::TFrmSirketDonemIslem(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmSirketDonemIslem"));
    setWindowTitle(QStringLiteral("Şirket Ve Dönem İşlemleri"));

    // Created without a connection; BTNAramaClick sets connection and SQL at each load.
    ADOAktifSirket = new Dataset(nullptr, this);
    ADOAktifSirket->setName(QStringLiteral("ADOAktifSirket"));
    // Every way a company row is posted (the button, moving in the list) is
    // a main account's, with a usable name.
    ADOAktifSirket->beforePost = [](Dataset& ado) {
        if (!sdiAnaHesap()) {
            vn::ui::Dialogs::message(SirketKilitMesaji());
            throw vn::db::Abort();
        }
        // Trimmed for measuring only: "  Ab  " counts as 2 characters and is refused as too short,
        // while the field keeps its text as typed.
        const QString ad = ado.field(QStringLiteral("SirketUnvan")).asString().trimmed();
        if (ad.size() < kSirketAdiEnAz || ad.size() > kSirketAdiEnCok) {
            vn::ui::Dialogs::message(ad.size() < kSirketAdiEnAz
                                         ? QStringLiteral("Şirket adı en az 5 karakter olmalı.")
                                         : QStringLiteral("Şirket adı en fazla %1 karakter olabilir.").arg(kSirketAdiEnCok));
            throw vn::db::Abort();
        }
    };
    AdoCalismaYili = new Dataset(nullptr, this);
    AdoCalismaYili->setName(QStringLiteral("AdoCalismaYili"));
    // Periods are never edited in the dataset: BTNDonemKaydetClick renames through
    // DonemAdiDegistir and BTNDonemSilClick deletes through DonemSil.
    AdoCalismaYili->setReadOnly(true);

    // Toolbar.
    BTNYeniSirket = vn::ui::named<QPushButton>(this, "BTNYeniSirket", QStringLiteral("- YENİ ŞİRKET EKLE -"));
    BTNKaydet = vn::ui::named<QPushButton>(this, "BTNKaydet", QStringLiteral("   KAYDET   "));
    BTNSil = vn::ui::named<QPushButton>(this, "BTNSil", QStringLiteral("  Şirket SİL  "));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("  KAPAT  "));
    auto* arac = new QHBoxLayout;
    for (QPushButton* b : {BTNYeniSirket, BTNKaydet, BTNSil, BTNKapat}) {
        b->setMinimumSize(b->sizeHint().width() + 16, 34);
        arac->addWidget(b);
    }
    arac->addStretch();

    // The company list.
    grdSirketList = vn::ui::named<vn::ui::DataGrid>(this, "grdSirketList");
    grdSirketList->setDataset(ADOAktifSirket);
    grdSirketList->addColumn(vn::ui::GridColumn::field(QStringLiteral("SirketUnvan"), QStringLiteral("Şirket Ünvanı"), 220));
    // The list only selects. Company data is changed in the fields of the first tab, which are
    // bound to the same dataset and so show the selected row.
    grdSirketList->setMode(vn::ui::GridEditMode::ReadOnly);
    grdSirketList->setRowHeight(30);
    grdSirketList->view()->horizontalHeader()->hide();
    grdSirketList->view()->horizontalHeader()->setStretchLastSection(true);
    auto* liste = new QGroupBox(QStringLiteral("Şirket Listesi"), this);
    auto* listeDuzen = new QVBoxLayout(liste);
    listeDuzen->addWidget(grdSirketList);
    liste->setFixedWidth(260);

    // Tab "ŞİRKET BİLGİLERİ ".
    PCSirket = vn::ui::named<vn::ui::PageControl>(this, "PCSirket");
    TabSirketBilgileri = vn::ui::named<QWidget>(PCSirket, "TabSirketBilgileri");
    EdtSirketUnvan = vn::ui::named<vn::ui::DbEdit>(TabSirketBilgileri, "EdtSirketUnvan");
    EdtSirketUnvan->bind(ADOAktifSirket, QStringLiteral("SirketUnvan"));
    EdtAdres = vn::ui::named<vn::ui::DbMemo>(TabSirketBilgileri, "EdtAdres");
    EdtAdres->bind(ADOAktifSirket, QStringLiteral("Adres"));
    EdtAdres->setFixedHeight(90);
    EdtLogoBuyuk = vn::ui::named<vn::ui::DbEdit>(TabSirketBilgileri, "EdtLogoBuyuk");
    EdtLogoBuyuk->bind(ADOAktifSirket, QStringLiteral("LogoBuyuk"));
    BTNLogoSec = vn::ui::named<QPushButton>(TabSirketBilgileri, "BTNLogoSec", QStringLiteral("..."));
    BTNLogoSec->setFixedWidth(36);
    CBVarSayilan = vn::ui::named<vn::ui::DbCheckBox>(TabSirketBilgileri, "CBVarSayilan",
                                                     QStringLiteral("Girişte Otomatik Seç (Varsayılan)"));
    CBVarSayilan->bind(ADOAktifSirket, QStringLiteral("VarSayilan"));
    auto* logo = new QHBoxLayout;
    logo->addWidget(EdtLogoBuyuk, 1);
    logo->addWidget(BTNLogoSec);
    auto* bilgiForm = new QFormLayout;
    bilgiForm->addRow(QStringLiteral("Şirket Adınız:"), EdtSirketUnvan);
    bilgiForm->addRow(QStringLiteral("Adres :"), EdtAdres);
    bilgiForm->addRow(QStringLiteral("Logo Resmi :"), logo);
    bilgiForm->addRow(QString(), CBVarSayilan);
    auto* bilgi = new QVBoxLayout(TabSirketBilgileri);
    bilgi->addLayout(bilgiForm);
    bilgi->addStretch();

    // Tab "Çalışma Dönemleri".
    TabCalismaDonemleri = vn::ui::named<QWidget>(PCSirket, "TabCalismaDonemleri");
    grdDonemList = vn::ui::named<vn::ui::DataGrid>(TabCalismaDonemleri, "grdDonemList");
    grdDonemList->setDataset(AdoCalismaYili);
    grdDonemList->addColumn(vn::ui::GridColumn::field(QStringLiteral("DonemKodu"), QStringLiteral("Dönem Adı"), 200));
    grdDonemList->addColumn(vn::ui::GridColumn::field(kDonemID, QStringLiteral("Donem-ID"), 90));
    grdDonemList->setMode(vn::ui::GridEditMode::ReadOnly);
    BTNDonemEkle = vn::ui::named<QPushButton>(TabCalismaDonemleri, "BTNDonemEkle", QStringLiteral("Yeni Dönem Ekle"));
    BTNDonemSil = vn::ui::named<QPushButton>(TabCalismaDonemleri, "BTNDonemSil", QStringLiteral("Seçili Dönemi Sil"));
    BTNDonemKaydet = vn::ui::named<QPushButton>(TabCalismaDonemleri, "BTNDonemKaydet", QStringLiteral("Dönemi Kaydet"));
    auto* donemDugme = new QVBoxLayout;
    for (QPushButton* b : {BTNDonemEkle, BTNDonemSil, BTNDonemKaydet}) {
        b->setMinimumSize(b->sizeHint().width() + 16, 30);
        donemDugme->addWidget(b);
    }
    donemDugme->addStretch();
    auto* donem = new QHBoxLayout(TabCalismaDonemleri);
    donem->addWidget(grdDonemList, 1);
    donem->addLayout(donemDugme);

    PCSirket->addPage(TabSirketBilgileri, QStringLiteral("ŞİRKET BİLGİLERİ "));
    PCSirket->addPage(TabCalismaDonemleri, QStringLiteral("Çalışma Dönemleri"));

    auto* orta = new QHBoxLayout;
    orta->addWidget(liste);
    orta->addWidget(PCSirket, 1);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(arac);
    ana->addLayout(orta, 1);
    // Must come after the layouts are filled, as the size hint is taken from them. expandedTo
    // picks the larger value for width and height separately: a hint of 900 x 400 gives 900 x 480.
    setFixedSize(sizeHint().expandedTo(QSize(820, 480)));

    connect(BTNYeniSirket, &QPushButton::clicked, this, &TFrmSirketDonemIslem::BTNYeniSirketClick);
    connect(BTNKaydet, &QPushButton::clicked, this, &TFrmSirketDonemIslem::BTNKaydetClick);
    connect(BTNSil, &QPushButton::clicked, this, &TFrmSirketDonemIslem::BTNSilClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmSirketDonemIslem::BTNKapatClick);
    connect(BTNLogoSec, &QPushButton::clicked, this, &TFrmSirketDonemIslem::BTNLogoSecClick);
    connect(BTNDonemEkle, &QPushButton::clicked, this, &TFrmSirketDonemIslem::BTNDonemEkleClick);
    connect(BTNDonemSil, &QPushButton::clicked, this, &TFrmSirketDonemIslem::BTNDonemSilClick);
    connect(BTNDonemKaydet, &QPushButton::clicked, this, &TFrmSirketDonemIslem::BTNDonemKaydetClick);
    // A move in the company list (click, arrows, wheel) lists its periods.
    connect(ADOAktifSirket, &Dataset::currentRowChanged, this, &TFrmSirketDonemIslem::BTNDonemListeleClick);
    // Compares the page itself and not a fixed index, so the tabs can be reordered. Entering the
    // period tab reads the periods again.
    connect(PCSirket, &vn::ui::PageControl::currentChanged, this, [this](int i) {
        if (PCSirket->page(i) == TabCalismaDonemleri)
            BTNDonemListeleClick();
    });
    addKey(Qt::Key_Escape, [this] { close(); });
}

// ---------------------------------------------------------------- showing and closing

void TFrmSirketDonemIslem::FormShow()
{
    PCSirket->setCurrentIndex(0);
    BTNAramaClick();
    BTNDenetleClick();
    if (!m_anaHesap)
        vn::ui::Dialogs::message(SirketKilitMesaji());
}

void TFrmSirketDonemIslem::FormClose()
{
    // Changes not stored with "   KAYDET   " are dropped.
    if (ADOAktifSirket->isEditing())
        ADOAktifSirket->cancel();
}

// 0 when no stored company is selected, see sdiSatirID.
int TFrmSirketDonemIslem::seciliSirket() const
{
    return sdiSatirID(ADOAktifSirket, kSirketID);
}

int TFrmSirketDonemIslem::seciliDonem() const
{
    return sdiSatirID(AdoCalismaYili, kDonemID);
}

// The gate at the start of the actions that change data. It reads the rights again instead of
// using m_anaHesap, which is as old as the last showing, and tells the user why nothing happens.
bool TFrmSirketDonemIslem::yonetici()
{
    if (sdiAnaHesap())
        return true;
    vn::ui::Dialogs::message(SirketKilitMesaji());
    return false;
}

// ---------------------------------------------------------------- named procedures

void TFrmSirketDonemIslem::BTNAramaClick()
{
    // Closed before connection and SQL are replaced. Without FonkDB the dataset stays closed, and
    // the call at the end then leaves the period list closed too.
    ADOAktifSirket->close();
    ADOAktifSirket->setConnection(AnaBaglanti());
    ADOAktifSirket->setSql(YonetimSQL::Sirketler());
    if (FonkDB)
        SonucGoster(FonkDB->fnkAdoAktif(*ADOAktifSirket));
    BTNDonemListeleClick();
}

void TFrmSirketDonemIslem::BTNDenetleClick()
{
    m_anaHesap = sdiAnaHesap();
    // Disabling a page disables the widgets on it, so the period buttons and the logo button need
    // no entry of their own. BTNKapat is left out so the window can be closed by everyone.
    for (QWidget* w : {TabSirketBilgileri, TabCalismaDonemleri})
        w->setEnabled(m_anaHesap);
    for (QPushButton* b : {BTNYeniSirket, BTNKaydet, BTNSil})
        b->setEnabled(m_anaHesap);
}

void TFrmSirketDonemIslem::BTNDonemListeleClick()
{
    // Closing first empties the period list even when the company list is not open, so periods of
    // an earlier company are not left on show.
    AdoCalismaYili->close();
    if (!ADOAktifSirket->isOpen())
        return;
    AdoCalismaYili->setConnection(AnaBaglanti());
    AdoCalismaYili->setSql(YonetimSQL::SirketDonemleri());
    // The parameter is 0 when the list is empty or a company row is being inserted.
    AdoCalismaYili->setParam(kSirketID, seciliSirket());
    if (FonkDB)
        SonucGoster(FonkDB->fnkAdoAktif(*AdoCalismaYili));
}

// The wizard carries the active company's period, whatever company the list
// shows; the wizard itself checks the user again.
void TFrmSirketDonemIslem::BTNDonemEkleClick()
{
    if (!yonetici())
        return;
    vn::ui::Dialogs::message(QStringLiteral("ÖNEMLİ !\rŞU AN AÇILMIŞ ŞİRKET İÇİN DÖNEM AKTARABİLİRSİNİZ."));
    FormGetir(FrmSirketDonemEkle)->showModal();
    // Listed again whether or not the wizard made a period. A new one belongs to the active
    // company, so it shows here only while that company is the selected one.
    BTNDonemListeleClick();
}

// ---------------------------------------------------------------- companies

void TFrmSirketDonemIslem::BTNYeniSirketClick()
{
    if (!yonetici())
        return;
    TFrmSirketEkleDuzelt* duzelt = FormGetir(FrmSirketEkleDuzelt);
    duzelt->fnkSirketIslem(0, 0, SIFYeniEkle);
    // An ID above 0 means a company was added; otherwise the company list is not loaded again. The
    // new ID is passed along with the reload.
    if (FonkDB && duzelt->EklenenSirketID > 0)
        FonkDB->AdoReLoadID(*ADOAktifSirket, kSirketID, duzelt->EklenenSirketID);
    BTNDonemListeleClick();
}

// Posts the pending changes of the company row; rights and name are checked once more by
// beforePost. A failed post ends without the success message, and its error is shown only when
// there is a text. With no changes pending the success message comes at once.
void TFrmSirketDonemIslem::BTNKaydetClick()
{
    if (!yonetici() || !ADOAktifSirket->isOpen())
        return;
    if (ADOAktifSirket->isEditing() && !ADOAktifSirket->post()) {
        if (!ADOAktifSirket->lastError().isEmpty())
            vn::ui::Dialogs::message(ADOAktifSirket->lastError());
        return;
    }
    vn::ui::Dialogs::message(QStringLiteral("Değişiklikler başarıyla Kaydedildi!"));
}

void TFrmSirketDonemIslem::BTNSilClick()
{
    if (!yonetici())
        return;
    // The ID is taken before the questions and the cancel below, so what is deleted is the company
    // selected at the click.
    const int sirket = seciliSirket();
    if (sirket <= 0)
        return;
    const TBaglam b = AktifBaglam();
    const TDegerSonuc<int> sirketler = CanliSirketSayisi(b);
    SonucGoster(sirketler);
    // One company must remain: with a count of 1 the deletion is refused, with 2 it goes on. The
    // count comes from the database and not from the rows in the list.
    if (sirketler.deger < 2) {
        vn::ui::Dialogs::message(QStringLiteral("Silme İşlemi için En Az 2 Şirket Olmalı"));
        return;
    }
    // The second, stronger question comes only after a yes to the first; a no to either ends here.
    if (!vn::ui::Dialogs::yesNo(QString(), QStringLiteral("Şirketi silmek istiyor musunuz.")) ||
        !vn::ui::Dialogs::yesNo(QString(), QStringLiteral("Şirketi silmek istiyor musunuz.\r"
                                                          "SİLİNEN ŞİRKETİN VERİLERİNE ULAŞAMAZSINIZ.")))
        return;
    // Pending edits are dropped before the deletion, so the reload does not meet a half-edited row
    // and try to post it.
    if (ADOAktifSirket->isEditing())
        ADOAktifSirket->cancel();
    SonucGoster(SirketSil(b, sirket));
    // Reloaded after a failed deletion too, so the list shows what is really stored.
    if (FonkDB)
        FonkDB->AdoReLoad(*ADOAktifSirket);
    BTNDonemListeleClick();
}

void TFrmSirketDonemIslem::BTNKapatClick()
{
    close();
}

void TFrmSirketDonemIslem::BTNLogoSecClick()
{
    // Needs a stored company: on an empty list or a row being inserted the ID is 0 and no file is
    // asked for.
    if (!yonetici() || seciliSirket() <= 0)
        return;
    const QString yol = TResimYardimci::ResimDosyasiSor();
    if (yol.isEmpty())
        return;
    // A field can be set only in edit state, so edit() is called unless the row is already being
    // edited; if it fails the path is not set. The path is stored with the next post, not here.
    if (ADOAktifSirket->isEditing() || ADOAktifSirket->edit())
        ADOAktifSirket->field(QStringLiteral("LogoBuyuk")).setValue(yol);
}

// ---------------------------------------------------------------- periods

void TFrmSirketDonemIslem::BTNDonemSilClick()
{
    if (!yonetici())
        return;
    const int donem = seciliDonem();
    // A company keeps its last period: nothing is asked.
    if (donem <= 0)
        return;
    const TBaglam b = AktifBaglam();
    // Takes the ID of the period, not of the company. With a result of 1 the method ends silently,
    // with 2 the question follows.
    const TDegerSonuc<int> donemler = SirketinDonemSayisi(b, donem);
    SonucGoster(donemler);
    if (donemler.deger < 2)
        return;
    if (!vn::ui::Dialogs::yesNo(QString(), QStringLiteral("ÖNEMLİ DİKKAT! \rDönemi Silmek üzeresiniz Silerseniz bu "
                                                          "dönem verilerine ulaşamazsınız.\rDEVAM ETMEK İSTİYOR "
                                                          "MUSUNUZ?")))
        return;
    // A failure is shown by SonucGoster itself, so only success needs a message here. The list is
    // read again in both cases.
    if (SonucGoster(DonemSil(b, donem)))
        vn::ui::Dialogs::message(QStringLiteral("Kayıt başarıyla silindi"));
    BTNDonemListeleClick();
}

void TFrmSirketDonemIslem::BTNDonemKaydetClick()
{
    if (!yonetici())
        return;
    const int donem = seciliDonem();
    if (donem <= 0)
        return;
    // Goes in as the proposal, the present name, and comes back as the user's entry; a cancelled
    // question changes nothing.
    QString ad = AdoCalismaYili->field(QStringLiteral("DonemKodu")).asString();
    if (!vn::ui::Dialogs::inputQuery(QStringLiteral("Dönem adı"), QStringLiteral("Dönem Adı Girin :"), ad))
        return;
    // A refused name has been shown by SonucGoster, and the list is left as it was.
    if (!SonucGoster(DonemAdiDegistir(AktifBaglam(), donem, ad)))
        return;
    if (FonkDB)
        FonkDB->AdoReLoadID(*AdoCalismaYili, kDonemID, donem);
}

// Reloads the company and period of the running session, held by AktifOturum, and not the lists of
// this window. Does nothing until both FonkDB and AktifOturum exist.
void TFrmSirketDonemIslem::AktifSirketDonemYenile()
{
    if (!FonkDB || !AktifOturum)
        return;
    FonkDB->AdoReLoad(*AktifOturum->ADOAktifSirket);
    FonkDB->AdoReLoad(*AktifOturum->AdoAktifDonem);
}
