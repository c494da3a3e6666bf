/*
 * Attaches serial numbers to one document line in a modal window. fnkSeriNoGirAc loads the line
 * into AdoHareket and its serial rows into AdoSeriNo, and from then on AdoHareket supplies the
 * keys, the quantity and the direction to the rest of the window. The rules hang on AdoSeriNo's
 * events, set in the constructor: one is asked before a row starts, another before it is posted,
 * and a refusal shows its message and throws vn::db::Abort. The combo and the grid editor fill
 * their lists as they open, so AdoHareket has to be on the right line before the window is shown.
 */
#include "stock/FrmSeriNoEkleFatura.h"
#include "core/ui/SonucGoster.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "core/ProgramAyarlari.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"
#include "stock/SeriNoKurali.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmSeriNoEkleFatura* frmSeriNoEkleFatura = nullptr;

using vn::db::Dataset;
using vn::ui::Dialogs;

namespace {

// Reads the keys and the quantity by name and puts 0 for a column the dataset does not have.
// Callers may therefore pass datasets with different columns, and fnkSeriNoGirAc can take StokID 0
// as "no stock on this line".
TSeriNoSatir snSatirOku(Dataset& ds)
{
    TSeriNoSatir s;
    const auto tam = [&](const char* a) {
        vn::db::Field* f = ds.findField(QLatin1String(a));
        return f ? f->asInteger() : 0;
    };
    s.StokID = tam("StokID");
    s.CariHareketID = tam("CariHareketID");
    s.IslemKodu = tam("IslemKodu");
    s.FaturaID = tam("FaturaID");
    s.CariID = tam("CariID");
    vn::db::Field* m = ds.findField(QStringLiteral("Miktar"));
    s.Miktar = m ? m->asFloat() : 0;
    return s;
}

// The entry combo: its list is filled (and its style set) as it drops down.
class TSeriNoCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> acilirken;
    void showPopup() override
    {
        // The hook has to run first: QComboBox::showPopup shows the items present at the time of
        // the call, so a list filled afterwards would come too late.
        if (acilirken)
            acilirken();
        QComboBox::showPopup();
    }
};

// The account or the card of the serial's first sale.
void snKartAc(Dataset& ado, const QString& seriNo, bool stokKarti)
{
    // Shared by the two card lookups: the serial is resolved to an id first, then the card of that
    // id is opened in the caller's dataset. The dataset is closed and given a new query even when
    // the lookup has reported an error, so the caller's former rows are gone in either case.
    const TBaglam b = AktifBaglam();
    const TDegerSonuc<int> id = SeriNoSatisKimlik(b, seriNo, stokKarti);
    SonucGoster(id);
    ado.close();
    ado.setQuery(TSeriNoSQL::KartSQL(b.onEk, stokKarti, id.deger));
    SonucGoster(TFonkDB::Ac(b, ado));
}

}  // namespace

TfrmSeriNoEkleFatura::TfrmSeriNoEkleFatura(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("frmSeriNoEkleFatura"));
    setWindowTitle(QStringLiteral("Seri No Ekleyin"));
    AdoHareket = new Dataset(AnaBaglanti(), this);
    AdoSeriNo = new Dataset(AnaBaglanti(), this);
    // Asked before the row exists, so a full line gets no empty row in the grid. The serial itself
    // is checked later, in beforePost, once it has been typed.
    AdoSeriNo->beforeInsert = [this](Dataset&) { yeniSatirDenetle(); };
    // A new row takes its keys from the line, not from the user. The line's FaturaID goes into
    // BagliFaturaID; the other keys keep their names.
    AdoSeriNo->onNewRecord = [this](Dataset& ds) {
        const TSeriNoSatir s = snSatirOku(*AdoHareket);
        ds.field(QStringLiteral("StokID")).setValue(s.StokID);
        ds.field(QStringLiteral("CariHareketID")).setValue(s.CariHareketID);
        ds.field(QStringLiteral("IslemKodu")).setValue(s.IslemKodu);
        ds.field(QStringLiteral("BagliFaturaID")).setValue(s.FaturaID);
        ds.field(QStringLiteral("CariID")).setValue(s.CariID);
    };
    AdoSeriNo->beforePost = [this](Dataset&) { satirKaydetDenetle(); };

    auto* baslik = new QLabel(QStringLiteral("Stok İçin Seri Numarası Girin"), this);
    QFont kalin = baslik->font();
    kalin.setBold(true);
    baslik->setFont(kalin);
    LblStokAdi = vn::ui::named<QLabel>(this, "LblStokAdi");
    LblStokAdi->setFont(kalin);
    LblMiktar = vn::ui::named<QLabel>(this, "LblMiktar");
    GrdSeriNo = vn::ui::named<vn::ui::DataGrid>(this, "GrdSeriNo");
    GrdSeriNo->setDataset(AdoSeriNo);
    vn::ui::GridColumn seri;
    seri.fieldName = QStringLiteral("SeriNoTXT");
    seri.caption = QStringLiteral("Seri No Girin");
    seri.width = 260;
    seri.pickList = [this](QComboBox* cb) { SeriNoListesiHazirla(cb); };
    GrdSeriNo->setColumns({seri, vn::ui::GridColumn::button(QStringLiteral("BTNSil"), QStringLiteral("[ SİL ]"))});
    // Kept in a local of the derived type because the member CmbSeriNo is a plain QComboBox
    // pointer, through which acilirken could not be set.
    auto* combo = vn::ui::named<TSeriNoCombo>(this, "CmbSeriNo");
    combo->acilirken = [this] { SeriNoListesiHazirla(CmbSeriNo); };
    CmbSeriNo = combo;
    // With Qt's default policy, Enter in an editable combo would add the typed text to the list,
    // also when the serial is refused.
    CmbSeriNo->setInsertPolicy(QComboBox::NoInsert);
    CmbSeriNo->installEventFilter(this);
    GrdSeriNo->view()->installEventFilter(this);
    // A QComboBox starts out not editable, so this call does switch the style and gives the first
    // line edit its placeholder and event filter.
    girisStili(false);
    BTNSeriNoEkle = vn::ui::named<QPushButton>(this, "BTNSeriNoEkle", QStringLiteral("SERİ NO EKLE"));
    BTNKaydet = vn::ui::named<QPushButton>(this, "BTNKaydet", QStringLiteral("KAYDET (F5)"));
    BTNIptal = vn::ui::named<QPushButton>(this, "BTNIptal", QStringLiteral("İPTAL (Esc)"));

    auto* panel = new QHBoxLayout;
    panel->addWidget(CmbSeriNo, 1);
    panel->addWidget(BTNSeriNoEkle);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(BTNKaydet);
    dugmeler->addWidget(BTNIptal);
    auto* l = new QVBoxLayout(this);
    l->addWidget(baslik);
    l->addWidget(LblStokAdi);
    l->addWidget(LblMiktar);
    l->addLayout(panel);
    l->addWidget(new QLabel(QStringLiteral("Barkod okutarak hızlı işlem yapabilirsiniz."), this));
    l->addWidget(GrdSeriNo, 1);
    l->addLayout(dugmeler);
    resize(420, 440);

    connect(BTNSeriNoEkle, &QPushButton::clicked, this, &TfrmSeriNoEkleFatura::BTNSeriNoEkleClick);
    connect(GrdSeriNo, &vn::ui::DataGrid::buttonClicked, this, [this](const QString& kolon, int) {
        if (kolon == QLatin1String("BTNSil"))
            BTNSilClick();
    });
    connect(BTNKaydet, &QPushButton::clicked, this, &TfrmSeriNoEkleFatura::BTNKaydetClick);
    connect(BTNIptal, &QPushButton::clicked, this, &TfrmSeriNoEkleFatura::BTNIptalClick);
    addKey(Qt::Key_F5, [this] { BTNKaydetClick(); });
    addKey(Qt::Key_Escape, [this] { BTNIptalClick(); });
    // The scan flow: Enter adds, empties the combo and keeps the focus there.
    const auto tara = [this] {
        // The combo is emptied whether or not the serial was accepted, since a refusal has already
        // been shown. Index -1 clears the list-only style, the empty edit text the editable one.
        BTNSeriNoEkleClick();
        CmbSeriNo->setCurrentIndex(-1);
        CmbSeriNo->setEditText(QString());
        if (CmbSeriNo->lineEdit())
            CmbSeriNo->lineEdit()->setFocus();
        else
            CmbSeriNo->setFocus();
    };
    // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are
    // bound.
    addKey(Qt::Key_Return, tara, vn::ui::KeyPolicy::AnyModifiers, CmbSeriNo);
    addKey(Qt::Key_Enter, tara, vn::ui::KeyPolicy::AnyModifiers, CmbSeriNo);
}

void TfrmSeriNoEkleFatura::fnkSeriNoGirAc(Dataset& iAdoHareket)
{
    // The caller's dataset is only read. Its CariHareketID selects the line, which is then loaded
    // afresh, so the name and quantity shown come from the query.
    const TSeriNoSatir s = snSatirOku(iAdoHareket);
    if (s.StokID == 0) {
        Dialogs::message(QStringLiteral("Seri No girilecek stok bulunamadı!"));
        return;
    }
    const TBaglam b = AktifBaglam();
    AdoHareket->close();
    AdoHareket->setQuery(TSeriNoSQL::HareketSQL(b.tur, b.onEk, s.CariHareketID));
    // A failed query and a line that is not found both end here, before the window is shown.
    if (!SonucGoster(TFonkDB::Ac(b, *AdoHareket)) || AdoHareket->isEmpty()) {
        Dialogs::message(QStringLiteral("İşlem yapılacak geçerli bir kayıt yok!"));
        return;
    }
    AdoSeriNo->close();
    AdoSeriNo->setQuery(TSeriNoSQL::SatirSeriNolariSQL(b.onEk, s.CariHareketID));
    // A failure is reported but the window still opens; adding and deleting test isOpen and then
    // do nothing.
    SonucGoster(TFonkDB::Ac(b, *AdoSeriNo));
    LblStokAdi->setText(AdoHareket->field(QStringLiteral("StokAdi")).asString());
    LblMiktar->setText(QStringLiteral("Miktar : ") +
                       vn::ui::formatFloat(ProgramAyari().EdtSayiFormatMiktar,
                                           AdoHareket->field(QStringLiteral("Miktar")).asFloat()));
    // Clears what an earlier line may have left: its items and the list-only style set by a sale
    // line's drop-down.
    CmbSeriNo->clear();
    girisStili(false);
    showModal();
}

void TfrmSeriNoEkleFatura::FormShow()
{
    // The cleanup comes before the reload because fnkSeriNoGirAc opened AdoSeriNo before showing
    // the window; without the reload the grid could still show rows the cleanup has removed.
    SonucGoster(SilinmisHareketSeriNolariniSil(AktifBaglam()));
    if (AdoSeriNo->isOpen())
        FonkDB->AdoReLoad(*AdoSeriNo);
    GrdSeriNo->setMode(vn::ui::GridEditMode::EditAppend);
    CmbSeriNo->setFocus();
}

void TfrmSeriNoEkleFatura::yeniSatirDenetle()
{
    const TSeriNoSatir s = snSatirOku(*AdoHareket);
    // The count is taken before the new row joins it. With Miktar 3, a third row may start at
    // count 2, and a fourth is refused because 3 >= 3. A quantity of 0 admits no row.
    if (AdoSeriNo->recordCount() >= s.Miktar) {
        Dialogs::message(kSeriNoFazlaMesaji);
        throw vn::db::Abort();
    }
}

void TfrmSeriNoEkleFatura::satirKaydetDenetle()
{
    // The subtraction below is right only for a row being inserted, so a post of an already stored
    // row leaves here.
    if (AdoSeriNo->state() != vn::db::DatasetState::Insert)
        return;
    // The stored rows of the line; the new one is not among them yet.
    const int mevcut = AdoSeriNo->recordCount() - 1;
    // With two stored serials and a third being posted, recordCount is 3 and mevcut is 2, the
    // number the rule is given.
    const TSonuc s = SeriNoEklenebilir(AktifBaglam(), snSatirOku(*AdoHareket), mevcut,
                                       AdoSeriNo->field(QStringLiteral("SeriNoTXT")).asString().trimmed());
    if (!SonucGoster(s))
        throw vn::db::Abort();
}

void TfrmSeriNoEkleFatura::BTNSeriNoEkleClick()
{
    const QString seri = CmbSeriNo->currentText().trimmed();
    // m_ekleniyor turns away a second call that arrives while the first is still inside append or
    // post, for instance while a refusal message is open.
    if (seri.isEmpty() || !AdoSeriNo->isOpen() || m_ekleniyor)
        return;
    m_ekleniyor = true;
    // A half-typed grid row is dropped, so the scanned serial gets a row of its own.
    if (AdoSeriNo->isEditing())
        AdoSeriNo->cancel();
    if (AdoSeriNo->append()) {
        AdoSeriNo->field(QStringLiteral("SeriNoTXT")).setValue(seri);
        // A refused row is cancelled; otherwise it would stay pending in the grid and count as an
        // open edit.
        if (!AdoSeriNo->post())
            AdoSeriNo->cancel();
    }
    m_ekleniyor = false;
}

void TfrmSeriNoEkleFatura::BTNSilClick()
{
    if (!AdoSeriNo->isOpen() || AdoSeriNo->isEmpty())
        return;
    if (!Dialogs::yesNo(QString(), QStringLiteral("Seri Numarasını silmek istiyor musunuz?")))
        return;
    // A row still being inserted is not stored yet, so cancelling it is enough; a stored one has
    // to be removed.
    if (AdoSeriNo->state() == vn::db::DatasetState::Insert)
        AdoSeriNo->cancel();
    else
        AdoSeriNo->remove();
}

void TfrmSeriNoEkleFatura::BTNKaydetClick()
{
    // Rows are posted one by one as they are added, so at most the current one is pending. If its
    // post fails, the window stays open with the row.
    if (AdoSeriNo->isEditing() && !AdoSeriNo->post())
        return;
    closeWithResult(vn::ui::mrOk);
}

void TfrmSeriNoEkleFatura::BTNIptalClick()
{
    // Drops just the row in edit; nothing here takes back rows posted earlier.
    if (AdoSeriNo->isEditing())
        AdoSeriNo->cancel();
    closeWithResult(vn::ui::mrCancel);
}

void TfrmSeriNoEkleFatura::girisStili(bool yalnizListe)
{
    // Already in the wanted style: leaving here keeps the present line edit and its text, and
    // avoids needless setup.
    if (CmbSeriNo->isEditable() == !yalnizListe)
        return;
    CmbSeriNo->setEditable(!yalnizListe);
    // A new line edit comes with the editable style.
    if (QLineEdit* le = CmbSeriNo->lineEdit()) {
        // Switching to list-only destroys the line edit, so the placeholder and filter must be set
        // again each time a new one appears.
        le->setPlaceholderText(QStringLiteral("Seri No Girin"));
        le->installEventFilter(this);
    }
}

void TfrmSeriNoEkleFatura::SeriNoListesiHazirla(QComboBox* combo)
{
    // A purchase line takes any typed text; a sale line only a listed one.
    const bool yalnizListe = snSatirOku(*AdoHareket).IslemKodu != 1;
    // The window's own combo needs the placeholder and filter that girisStili adds; a grid editor
    // needs the style alone.
    if (combo == CmbSeriNo)
        girisStili(yalnizListe);
    else
        combo->setEditable(!yalnizListe);
    // The style must be settled by now, because the filling method restores the text according to
    // isEditable.
    fnkComboBoxSeriNoStok(combo, *AdoHareket);
}

int TfrmSeriNoEkleFatura::fnkComboBoxSeriNoStok(QComboBox* iComboBox, Dataset& iAdoHareket)
{
    // Clearing the list loses the current text, so it is saved here and put back at the end. For
    // IslemKodu 1 the list stays empty and the text is free.
    const QString metin = iComboBox->currentText();
    iComboBox->clear();
    const TSeriNoSatir s = snSatirOku(iAdoHareket);
    if (s.IslemKodu != 1) {
        const TDegerSonuc<QStringList> l = StoktakiSeriNolar(AktifBaglam(), s.StokID);
        SonucGoster(l);
        iComboBox->addItems(l.deger);
    }
    // In the list-only style the text returns only if it is among the new items; otherwise
    // findText gives -1 and nothing is selected.
    if (iComboBox->isEditable())
        iComboBox->setEditText(metin);
    else
        iComboBox->setCurrentIndex(iComboBox->findText(metin));
    return 0;
}

int TfrmSeriNoEkleFatura::fnkComboBoxSeriNoList(QComboBox* iComboBox)
{
    // The text is also the search input for SatilanSeriNolar, so it must be read before the list
    // is cleared.
    const QString metin = iComboBox->currentText();
    iComboBox->clear();
    const TDegerSonuc<QStringList> l = SatilanSeriNolar(AktifBaglam(), metin);
    SonucGoster(l);
    iComboBox->addItems(l.deger);
    if (iComboBox->isEditable())
        iComboBox->setEditText(metin);
    return 0;
}

void TfrmSeriNoEkleFatura::fnkSeriNoCariKartBul(const QString& iSeriNo, Dataset& iAdoCariBul)
{
    snKartAc(iAdoCariBul, iSeriNo, false);
}

void TfrmSeriNoEkleFatura::fnkSeriNoStokKartBul(const QString& iSeriNo, Dataset& iAdoStokBul)
{
    snKartAc(iAdoStokBul, iSeriNo, true);
}

bool TfrmSeriNoEkleFatura::eventFilter(QObject* o, QEvent* e)
{
    // Entering an empty grid starts a row to type into.
    if (e->type() == QEvent::FocusIn && o == GrdSeriNo->view() && AdoSeriNo->isOpen() && AdoSeriNo->isEmpty() &&
        !AdoSeriNo->isEditing())
        GrdSeriNo->appendRecord(true);
    // Emptied when it gets the focus, ready for the next scan.
    if (e->type() == QEvent::FocusIn) {
        // An editable combo takes the focus in its line edit, a list-only one in itself, hence two
        // tests and two ways of emptying.
        if (CmbSeriNo->lineEdit() && o == CmbSeriNo->lineEdit())
            CmbSeriNo->setEditText(QString());
        else if (o == CmbSeriNo && !CmbSeriNo->isEditable())
            CmbSeriNo->setCurrentIndex(-1);
    }
    // The filter only reacts to the focus; the event goes on to the base class, so normal focus
    // handling still takes place.
    return vn::ui::Form::eventFilter(o, e);
}
