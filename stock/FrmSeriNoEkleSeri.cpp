/*
 * Keeps serial numbers entered without an invoice, in a grid where each row can name an account
 * and a stock. The type box decides which rows Listele loads and which code a new row starts with.
 * A name typed into the grid reaches alanDegisti, which looks the card up and writes its id; the
 * pick buttons write id and name themselves and raise m_yaziliyor to keep that lookup out. The
 * new, save and close buttons go through kaydet, where a pending row is checked and posted.
 */
#include "stock/FrmSeriNoEkleSeri.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/Servisler.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/KontrolData.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "stock/SeriNoListeKurali.h"
#include "stock/FrmStokKartEkleDuzelt.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmSeriNoEkleSeri* FrmSeriNoEkleSeri = nullptr;

using vn::db::Dataset;
using vn::ui::GridColumn;

namespace {

// The grid has no layout of its own in the program: this name keeps it.
const QString kSneLayout = QStringLiteral("cxSeriNoEkleSeri.ini");

}  // namespace

TFrmSeriNoEkleSeri::TFrmSeriNoEkleSeri(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmSeriNoEkleSeri"));
    setWindowTitle(QStringLiteral("Seri No Ekle"));
    resize(1050, 560);
    // Created without a connection; Listele sets the active one before each opening.
    AdoSeriNo = new Dataset(nullptr, this);
    AdoSeriNo->setName(QStringLiteral("AdoSeriNo"));
    // The type is read when the row is created, so a new row follows the type selected at that
    // moment.
    AdoSeriNo->onNewRecord = [this](Dataset& ds) { SeriNoDirektYeni(ds, islemKodu()); };
    AdoSeriNo->onFieldChange = [this](vn::db::Field& f) { alanDegisti(f); };

    QFont kalin = font();
    kalin.setBold(true);
    auto* notlar = new QVBoxLayout;
    for (const char* not_ : {"NOT : Bu bölüm fatura giriş olmaksızın stoklar için seri numarası tanımlamanızı sağlar.",
                             "Bu işlemi yaparak ürünü almış veya satmış olmazsınız!",
                             "Sadece Önceden satılan ürünlerin seri numaraları girilmemiş ise fatura bağlantısına "
                             "gereksinim duymadan girebilmeniz amacı ile kullanılır. "}) {
        // The notes are char literals with Turkish letters, so they are decoded explicitly as
        // UTF-8.
        auto* l = new QLabel(QString::fromUtf8(not_), this);
        l->setWordWrap(true);
        notlar->addWidget(l);
    }
    CmbSeriNoTuru = vn::ui::named<QComboBox>(this, "CmbSeriNoTuru");
    // islemKodu goes by position: index 0 is sold, index 1 bought. Reordering these items would
    // swap the two kinds of row.
    CmbSeriNoTuru->addItems({QStringLiteral("Satılan Ürün"), QStringLiteral("Alınan Ürün")});
    auto* tur = new QHBoxLayout;
    auto* turYazi = new QLabel(QStringLiteral("SERİ NO TÜRÜ"), this);
    turYazi->setFont(kalin);
    tur->addWidget(turYazi);
    tur->addWidget(CmbSeriNoTuru);
    tur->addStretch();

    cxSeriNo = vn::ui::named<vn::ui::DataGrid>(this, "cxSeriNo");
    cxSeriNo->setDataset(AdoSeriNo);
    {
        QList<GridColumn> k;
        k << GridColumn::field(QStringLiteral("SeriNoTXT"), QStringLiteral("Seri No Girin"), 150)
          << GridColumn::field(QStringLiteral("Tarih"), QStringLiteral("Tarih"), 90)
          << GridColumn::field(QStringLiteral("GarantiGun"), QStringLiteral("GarantiGun"), 70);
        GridColumn unvan = GridColumn::field(QStringLiteral("Unvan"), QStringLiteral("Firma Adı/Ünvanı"), 200);
        // The text already in the cell is passed along as the search text. Without KontrolData the
        // list is simply left as it is.
        unvan.pickList = [this](QComboBox* cb) {
            if (KontrolData)
                KontrolData->fnkComboBoxCariKart(cb, QStringLiteral("Unvan"), CLTCari, vn::db::DataType::String,
                                                 QStringLiteral("CariID"), cb->currentText());
        };
        GridColumn stok = GridColumn::field(QStringLiteral("StokAdi"), QStringLiteral("Stok Adı"), 200);
        stok.pickList = [](QComboBox* cb) {
            if (KontrolData)
                KontrolData->fnkComboBoxStokKart(cb, QStringLiteral("StokAdi"), vn::db::DataType::String,
                                                 QStringLiteral("StokID"), cb->currentText());
        };
        GridColumn islem = GridColumn::field(QStringLiteral("IslemKodu"), QStringLiteral("IslemKodu"), 60);
        // Not typed by hand: the code belongs to the type selected above the grid, by which the
        // rows are also listed.
        islem.readOnly = true;
        GridColumn ikinci = GridColumn::field(QStringLiteral("SeriNoTXT"), QStringLiteral("SeriNoTXT"), 120);
        // The same field appears twice, so the second column needs a name of its own; "SeriNoTXT"
        // stays with the first, the one BTNYeniEkleClick puts the focus on.
        ikinci.name = QStringLiteral("SeriNoTXT2");
        k << unvan << stok << islem << ikinci;
        k << GridColumn::button(QStringLiteral("BTNSil"), QStringLiteral("[ SİL ]"), 55)
          << GridColumn::button(QStringLiteral("BTNCariBul"), QStringLiteral("Cari Bul"), 60)
          << GridColumn::button(QStringLiteral("BTNSoru1"), QStringLiteral("?"), 25)
          << GridColumn::button(QStringLiteral("BTNStokBul"), QStringLiteral("Stok Bul"), 60)
          << GridColumn::button(QStringLiteral("BTNStokGoster"), QStringLiteral("?"), 25);
        for (const char* gizli : {"CariID", "StokID", "SeriNoID", "CariHareketID", "DirektGiris"}) {
            GridColumn g = GridColumn::field(QLatin1String(gizli), QLatin1String(gizli), 50);
            // Ids and flags are carried as hidden columns; the user sees the names instead.
            g.visible = false;
            k << g;
        }
        cxSeriNo->setColumns(k);
        cxSeriNo->addBand(QStringLiteral("İşlemler"), {QStringLiteral("BTNSil"), QStringLiteral("BTNCariBul"),
                                                       QStringLiteral("BTNSoru1"), QStringLiteral("BTNStokBul"),
                                                       QStringLiteral("BTNStokGoster")});
    }

    BTNYeniEkle = vn::ui::named<QPushButton>(this, "BTNYeniEkle", QStringLiteral("YENİ EKLE"));
    BTNKaydet = vn::ui::named<QPushButton>(this, "BTNKaydet", QStringLiteral("KAYDET"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("   KAPAT   "));
    auto* arac = new QHBoxLayout;
    arac->addWidget(BTNYeniEkle);
    arac->addWidget(BTNKaydet);
    arac->addStretch();
    arac->addWidget(BTNKapat);
    auto* l = new QVBoxLayout(this);
    l->addLayout(notlar);
    l->addLayout(tur);
    l->addWidget(cxSeriNo, 1);
    l->addLayout(arac);

    // Before the first load there is nothing to refresh, so a change of type then only sets the
    // box. Later it reloads the list, which also drops a row still in edit.
    connect(CmbSeriNoTuru, &QComboBox::currentIndexChanged, this, [this] {
        if (AdoSeriNo->isOpen())
            Listele();
    });
    connect(BTNYeniEkle, &QPushButton::clicked, this, &TFrmSeriNoEkleSeri::BTNYeniEkleClick);
    connect(BTNKaydet, &QPushButton::clicked, this, &TFrmSeriNoEkleSeri::BTNKaydetClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmSeriNoEkleSeri::BTNKapatClick);
    connect(cxSeriNo, &vn::ui::DataGrid::buttonClicked, this, [this](const QString& kolon, int) {
        if (kolon == QLatin1String("BTNSil"))
            BTNSilClick();
        else if (kolon == QLatin1String("BTNCariBul"))
            BTNCariBulClick();
        else if (kolon == QLatin1String("BTNStokBul"))
            BTNStokBulClick();
        else if (kolon == QLatin1String("BTNStokGoster"))
            BTNStokGosterClick();
    });
    // Escape takes the same way as KAPAT, so it too tries to save a pending row before closing.
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

int TFrmSeriNoEkleSeri::islemKodu() const
{
    // Anything but index 1 counts as sold, including -1 when nothing is selected.
    return CmbSeriNoTuru->currentIndex() == 1 ? 1 : 0;
}

void TFrmSeriNoEkleSeri::fnkSeriNoEkleForm(int CariID, int StokID, int IslemKodu)
{
    Q_UNUSED(CariID);
    Q_UNUSED(StokID);
    QApplication::processEvents();
    {
        // Setting the index would otherwise fire the type box's handler and, with the dataset
        // still open from an earlier showing, load the list once more than needed.
        const QSignalBlocker engel(CmbSeriNoTuru);
        CmbSeriNoTuru->setCurrentIndex(IslemKodu == 1 ? 1 : 0);
    }
    // The layout is loaded before the window appears and saved after showModal returns, so the
    // column changes made in between are kept for the next time.
    TGridYardimci::CxIniKaydetYukle(*cxSeriNo, kSneLayout, QStringLiteral("YUKLE"));
    TGridYardimci::CxDuzenleme(*cxSeriNo, ITDuzelEkle);
    // Must come before showModal, which does not return until the window is closed.
    Listele();
    showModal();
    TGridYardimci::CxIniKaydetYukle(*cxSeriNo, kSneLayout, QStringLiteral("KAYDET"));
}

void TFrmSeriNoEkleSeri::Listele()
{
    const TBaglam b = AktifBaglam();
    // A pending row is discarded here, not posted. Callers that want to keep it have to run kaydet
    // first.
    if (AdoSeriNo->isEditing())
        AdoSeriNo->cancel();
    AdoSeriNo->close();
    // The connection and the query are taken from the current context on every load and are set
    // while the dataset is closed.
    AdoSeriNo->setConnection(b.baglanti);
    AdoSeriNo->setQuery(SeriNoDirektSQL(islemKodu(), b.onEk));
    SonucGoster(TFonkDB::Ac(b, *AdoSeriNo));
}

void TFrmSeriNoEkleSeri::alanDegisti(vn::db::Field& f)
{
    // Ends the calls caused by the writes below and by the pick buttons, which change the same
    // fields.
    if (m_yaziliyor)
        return;
    // Unvan leads to the account lookup and StokAdi to the stock lookup; changes to other fields
    // need none.
    const bool cari = f.name() == QLatin1String("Unvan");
    if (!cari && f.name() != QLatin1String("StokAdi"))
        return;
    const QString metin = f.value().toString();
    const TDegerSonuc<TSeriNoKart> k = cari ? SeriNoCariBul(AktifBaglam(), metin) : SeriNoStokBul(AktifBaglam(), metin);
    // A lookup that cannot run changes nothing.
    if (!SonucGoster(k))
        return;
    // Writing f fires onFieldChange again for the same field; without the flag the method would
    // call itself and repeat the lookup.
    m_yaziliyor = true;
    // Id and name are written together so that they stay in step. If a typed part of a name is
    // answered with ID 12 and the full name, CariID becomes 12 and the cell shows the full name.
    AdoSeriNo->field(cari ? QStringLiteral("CariID") : QStringLiteral("StokID")).setValue(k.deger.ID);
    f.setValue(k.deger.Ad);
    m_yaziliyor = false;
}

bool TFrmSeriNoEkleSeri::kaydet()
{
    // Nothing pending counts as success, so the new and close buttons can go on without a row in
    // edit.
    if (!AdoSeriNo->isOpen() || !AdoSeriNo->isEditing())
        return true;
    // SeriNoID goes along with the values so that the check can tell which row is being saved.
    const TSonuc s = SeriNoDirektEklenebilir(AktifBaglam(), AdoSeriNo->value(QStringLiteral("IslemKodu")).toInt(),
                                             AdoSeriNo->value(QStringLiteral("StokID")).toInt(),
                                             AdoSeriNo->value(QStringLiteral("SeriNoTXT")).toString(),
                                             AdoSeriNo->value(QStringLiteral("SeriNoID")).toInt());
    // The row stays in edit after a refusal, so the user can correct it and try again.
    if (!SonucGoster(s))
        return false;
    // The check above covers the rules; a post can still fail in the database, and then the
    // dataset's own error text is shown.
    if (!AdoSeriNo->post()) {
        SonucGoster(TSonuc::Hatali(AdoSeriNo->lastError()));
        return false;
    }
    return true;
}

void TFrmSeriNoEkleSeri::BTNYeniEkleClick()
{
    // The row in edit has to be stored first. If it is refused, no new row is started and the
    // focus stays with the problem.
    if (!kaydet())
        return;
    AdoSeriNo->append();
    cxSeriNo->focusColumn(QStringLiteral("SeriNoTXT"));
}

void TFrmSeriNoEkleSeri::BTNKaydetClick()
{
    // isEditing is tested here although kaydet tests it too: kaydet also returns true with nothing
    // to save, and the success message would then appear for no reason.
    if (AdoSeriNo->isOpen() && AdoSeriNo->isEditing() && kaydet())
        vn::ui::Dialogs::message(QStringLiteral("Kayıt Başarıyla Yapıldı."));
}

void TFrmSeriNoEkleSeri::BTNKapatClick()
{
    // A pending row that is refused keeps the window open; it must be corrected or deleted with "[
    // SİL ]" before closing.
    if (AdoSeriNo->isOpen() && AdoSeriNo->isEditing() && !kaydet())
        return;
    closeWithResult(vn::ui::mrOk);
}

void TFrmSeriNoEkleSeri::BTNSilClick()
{
    if (!AdoSeriNo->isOpen() || AdoSeriNo->isEmpty())
        return;
    if (!vn::ui::Dialogs::yesNo(QString(), QStringLiteral("Seri Numarasını silmek istiyor musunuz?")))
        return;
    // An unsaved new row exists only in the dataset, so cancel is enough; remove is for stored
    // rows.
    if (AdoSeriNo->state() == vn::db::DatasetState::Insert) {
        AdoSeriNo->cancel();
        return;
    }
    if (!AdoSeriNo->remove())
        SonucGoster(TSonuc::Hatali(AdoSeriNo->lastError()));
}

void TFrmSeriNoEkleSeri::BTNCariBulClick()
{
    if (!AdoSeriNo->isOpen())
        return;
    const TCariKartSecimi s = Servis::FrmCariKartSecGoster();
    // Without a confirmed choice and a dataset to read it from, the row is left untouched.
    if (!s.CBCariSecimOK || !s.ADOCariSec)
        return;
    // There must be a row in edit to write into: an empty list gets a new one, a row being browsed
    // is switched to edit, and an edit already under way continues.
    if (AdoSeriNo->isEmpty())
        AdoSeriNo->append();
    else if (!AdoSeriNo->isEditing())
        AdoSeriNo->edit();
    // The account is already known by its id. Without the flag, writing Unvan would start a search
    // by name, which could replace the chosen CariID with that of another account of the same
    // name.
    m_yaziliyor = true;
    AdoSeriNo->field(QStringLiteral("CariID")).setValue(s.ADOCariSec->value(QStringLiteral("CariID")));
    AdoSeriNo->field(QStringLiteral("Unvan")).setValue(s.ADOCariSec->value(QStringLiteral("Unvan")));
    m_yaziliyor = false;
}

void TFrmSeriNoEkleSeri::BTNStokBulClick()
{
    if (!AdoSeriNo->isOpen())
        return;
    // Opens the picker with no search text, searching by stock name. A null, closed or empty
    // dataset is taken as no choice.
    Dataset* sec = Servis::fnkStokBulSec(QString(), QStringLiteral("StokAdi"));
    if (!sec || !sec->isOpen() || sec->isEmpty())
        return;
    if (AdoSeriNo->isEmpty())
        AdoSeriNo->append();
    else if (!AdoSeriNo->isEditing())
        AdoSeriNo->edit();
    // As with the account, the flag stops a lookup by name from overriding the StokID just picked.
    m_yaziliyor = true;
    AdoSeriNo->field(QStringLiteral("StokID")).setValue(sec->value(QStringLiteral("StokID")));
    AdoSeriNo->field(QStringLiteral("StokAdi")).setValue(sec->value(QStringLiteral("StokAdi")));
    m_yaziliyor = false;
}

void TFrmSeriNoEkleSeri::BTNStokGosterClick()
{
    if (!AdoSeriNo->isOpen() || AdoSeriNo->isEmpty())
        return;
    const int stok = AdoSeriNo->value(QStringLiteral("StokID")).toInt();
    // Opens the card of the row's stock for correction; the dataset that comes back supplies the
    // name as it now stands.
    Dataset* kart = Servis::FnkStokKartIslem(stok, StKartDuzeltme);
    if (!kart || !kart->isOpen() || kart->isEmpty())
        return;
    // Just the name is refreshed and StokID stays. The row is left in edit, so the new name waits
    // for the next kaydet.
    if (!AdoSeriNo->isEditing())
        AdoSeriNo->edit();
    // Without the flag the refreshed name would be looked up again and could change StokID.
    m_yaziliyor = true;
    AdoSeriNo->field(QStringLiteral("StokAdi")).setValue(kart->value(QStringLiteral("StokAdi")));
    m_yaziliyor = false;
}
