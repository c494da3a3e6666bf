/*
 * Keeps service cards in one window: a searchable list on the left and the current card in tabs on
 * the right, both on the dataset AdoStokKart. BTNStokBulClick fills that dataset from the options
 * gathered by AramaSecenekleri; a change of the current row leads to kartiGoster, which reloads
 * balances and picture. Edits go from the bound boxes into the dataset and are stored through
 * HizmetKartKaydet. The flag m_servisHizmeti turns the same class into the technical service
 * variant, with its own titles, permission, layout file and list query.
 */
#include "stock/FrmHizmetKarti.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/KategoriKurali.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "core/Yetki.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmKategoriSec.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/KontrolData.h"
#include "core/ui/ModulYetki.h"
#include "core/ui/ResimYardimci.h"
#include "core/ui/SonucGoster.h"
#include "core/ui/StokBirimKutusu.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldLink.h"
#include "stock/HizmetKartiKurali.h"
#include "stock/StokKartKurali.h"
#include "stock/StokBakiyeSQL.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

TFrmHizmetKarti* FrmHizmetKarti = nullptr;

using vn::db::Dataset;
using vn::ui::GridColumn;

namespace {

// The three hk helpers create a named control and bind it to one column of a dataset, so the
// control shows the current row and writes to it without further code.
vn::ui::DbEdit* hkMetin(QWidget* parent, const char* ad, Dataset* ds, const char* alan)
{
    auto* e = vn::ui::named<vn::ui::DbEdit>(parent, ad);
    e->bind(ds, QLatin1String(alan));
    return e;
}

vn::ui::DbAmountEdit* hkTutar(QWidget* parent, const char* ad, Dataset* ds, const char* alan)
{
    auto* e = vn::ui::named<vn::ui::DbAmountEdit>(parent, ad);
    e->bind(ds, QLatin1String(alan));
    return e;
}

// The object name is built from the column: EskiStok gives CBEskiStok. The temporary byte array
// lives until the call is over, so its constData is valid for it.
vn::ui::DbCheckBox* hkIsaret(QWidget* parent, const char* alan, const QString& baslik, Dataset* ds)
{
    auto* c = vn::ui::named<vn::ui::DbCheckBox>(parent, (QByteArray("CB") + alan).constData(), baslik);
    c->bind(ds, QLatin1String(alan));
    return c;
}

// The rows of "Bakiyeler ": a caption, the in (purchase) and the out (sale) figure.
const struct {
    // The captions hold Turkish letters as UTF-8 and are read with fromUtf8. The two column names
    // must exist in the result of the balance query, as the boxes are bound to them by name.
    const char* baslik;
    const char* giren;
    const char* cikan;
    bool miktar;  // shown with the quantity format
} kBakiyeSatirlari[] = {
    {"Miktar", "HSB_GirStokMik", "HSB_CikStokMik", true},
    {"Toplam Tutar", "HSB_GirStokTutar", "HSB_CikStokTutar", true},
    {"KDV Tutarı", "HSB_KDVTutarAlis", "HSB_KDVTutarSatis", false},
    {"İskonto Tutarı", "HSB_IskAlisTutar", "HSB_IskSatisTutar", false},
    {"Net Tutar (KDV Hariç)", "HSB_KDVSizGirenStokTutar", "HSB_KDVSizCikanStokTutar", false},
    {"Ort. Birim Fiyat (KDV Hariç)", "HSB_OrtBirimFiyatGirenKDVHaric", "HSB_OrtBirimFiyatCikanKDVHaric", false},
    {"Ort. Birim Fiyat (KDV Dahil)", "HSB_OrtBirimFiyatGirenKDVDahil", "HSB_OrtBirimFiyatCikanKDVDahil", false},
};

// The search's text options keep their defaults on a hidden group.
constexpr const char* kListeSayisiVarsayilan = "200";

}  // namespace

TFrmHizmetKarti::TFrmHizmetKarti(QWidget* parent) : TFrmHizmetKarti(false, parent) {}

// The flag is set in the initialiser list, before kur runs, because kur already chooses object
// name, title and buttons by it.
TFrmHizmetKarti::TFrmHizmetKarti(bool servisHizmeti, QWidget* parent)
    : vn::ui::Form(parent), m_servisHizmeti(servisHizmeti)
{
    kur();
}

TFrmHizmetKarti::~TFrmHizmetKarti() = default;

// Builds the whole window once: datasets, controls, layouts, then the hand-made links and signals.
// The datasets come first because the controls are bound to them while being created. Nothing is
// read from the database here; that waits for FormShow.
void TFrmHizmetKarti::kur()
{
    setObjectName(m_servisHizmeti ? QStringLiteral("FrmTServisKarti") : QStringLiteral("FrmHizmetKarti"));
    setWindowTitle(m_servisHizmeti ? QStringLiteral("Servis Hizmet Kartları") : QStringLiteral("Hizmet Kartları"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1100, 640);

    AdoStokKart = new Dataset(nullptr, this);
    AdoStokKart->setObjectName(QStringLiteral("AdoStokKart"));
    AdoStokKart->setName(QStringLiteral("AdoStokKart"));
    HSBStokBakiye = new Dataset(nullptr, this);
    HSBStokBakiye->setObjectName(QStringLiteral("HSBStokBakiye"));
    HSBStokBakiye->setName(QStringLiteral("HSBStokBakiye"));
    // The balances are calculated figures, so their dataset refuses edits.
    HSBStokBakiye->setReadOnly(true);

    // ---- toolbar
    BTNYeniStok = vn::ui::named<QPushButton>(this, "BTNYeniStok", QStringLiteral(" YENİ STOK "));
    BTNKaydet = vn::ui::named<QPushButton>(this, "BTNKaydet", QStringLiteral("KAYDET"));
    BTNDuzelt = vn::ui::named<QPushButton>(this, "BTNDuzelt", QStringLiteral("DÜZELT"));
    BTNKayitSil = vn::ui::named<QPushButton>(this, "BTNKayitSil", QStringLiteral(" KAYIT SİL "));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("KAPAT"));
    BTNDuzelt->setVisible(!m_servisHizmeti);
    auto* arac = new QHBoxLayout;
    for (QPushButton* b : {BTNYeniStok, BTNKaydet, BTNDuzelt, BTNKayitSil})
        arac->addWidget(b);
    arac->addStretch();
    arac->addWidget(BTNKapat);

    // ---- search panel and list
    auto* sol = new QWidget(this);
    EdtAraBul = vn::ui::named<QLineEdit>(sol, "EdtAraBul");
    BTNStokBul = vn::ui::named<QPushButton>(sol, "BTNStokBul", QStringLiteral("STOK BUL"));
    CBSikKullanilan = vn::ui::namedCheck(sol, "CBSikKullanilan", QStringLiteral("Sık Kullanılan Stok Kartlarını Listele"));
    CBAramaSecenekleriGenislet =
        vn::ui::namedCheck(sol, "CBAramaSecenekleriGenislet", QStringLiteral("Arama Seçeneklerini Genişlet"));
    // The box that would open the further search options is hidden and unticked, so the group
    // below stays hidden too. Its controls still exist, because AramaSecenekleri reads them:
    // unless changed, the search looks in the stock name and the list size is 200.
    CBAramaSecenekleriGenislet->hide();
    GBAramaSecenekleri = vn::ui::named<QGroupBox>(sol, "GBAramaSecenekleri", QStringLiteral("DİĞER ARAMA SEÇENEKLERİ"));
    CBStokAdiAra = vn::ui::namedCheck(GBAramaSecenekleri, "CBStokAdiAra", QStringLiteral("Stok Adı Ara"), true);
    CBBarkodAra = vn::ui::namedCheck(GBAramaSecenekleri, "CBBarkodAra", QStringLiteral("Barkod Ara"));
    CBStokKoduAra = vn::ui::namedCheck(GBAramaSecenekleri, "CBStokKoduAra", QStringLiteral("Stok Kodu Ara"));
    EdtListeSayisi = vn::ui::named<QLineEdit>(GBAramaSecenekleri, "EdtListeSayisi");
    EdtListeSayisi->setText(QLatin1String(kListeSayisiVarsayilan));
    CBMiktarAraAktif = vn::ui::namedCheck(GBAramaSecenekleri, "CBMiktarAraAktif", QStringLiteral("Stok Miktarı"));
    EdtBulStkMikBK = vn::ui::named<QComboBox>(GBAramaSecenekleri, "EdtBulStkMikBK");
    // The caption is for the user; the item data is the comparison sign that goes into the search
    // options.
    EdtBulStkMikBK->addItem(QStringLiteral("Eşittir"), QStringLiteral("="));
    EdtBulStkMikBK->addItem(QStringLiteral("Büyüktür"), QStringLiteral(">"));
    EdtBulStkMikBK->addItem(QStringLiteral("Küçüktür"), QStringLiteral("<"));
    EdtBulStokMiktar = vn::ui::named<QLineEdit>(GBAramaSecenekleri, "EdtBulStokMiktar");
    CBKategoriGrupla = vn::ui::namedCheck(GBAramaSecenekleri, "CBKategoriGrupla", QStringLiteral("Kategorileri Gruplandır"));
    CBEskiStoklariGoster =
        vn::ui::namedCheck(GBAramaSecenekleri, "CBEskiStoklariGoster", QStringLiteral("Eski Stokları Göster"));
    CBKategoriAraAktif =
        vn::ui::namedCheck(GBAramaSecenekleri, "CBKategoriAraAktif", QStringLiteral("Seçili Kategorilerde Ara"));
    EdtKategoriAra = vn::ui::named<QComboBox>(GBAramaSecenekleri, "EdtKategoriAra");
    {
        auto* g = new QGridLayout(GBAramaSecenekleri);
        g->addWidget(CBStokAdiAra, 0, 0);
        g->addWidget(CBBarkodAra, 0, 1);
        g->addWidget(CBStokKoduAra, 0, 2);
        g->addWidget(new QLabel(QStringLiteral("Listelenecek Kayıt Sayısı"), GBAramaSecenekleri), 1, 0, 1, 2);
        g->addWidget(EdtListeSayisi, 1, 2);
        g->addWidget(CBMiktarAraAktif, 2, 0);
        g->addWidget(EdtBulStkMikBK, 2, 1);
        g->addWidget(EdtBulStokMiktar, 2, 2);
        g->addWidget(CBKategoriGrupla, 3, 0, 1, 3);
        g->addWidget(CBEskiStoklariGoster, 4, 0, 1, 3);
        g->addWidget(CBKategoriAraAktif, 5, 0, 1, 3);
        g->addWidget(EdtKategoriAra, 6, 0, 1, 3);
    }
    GBAramaSecenekleri->hide();

    cxHizmetListe = vn::ui::named<vn::ui::DataGrid>(sol, "cxHizmetListe");
    cxHizmetListe->setDataset(AdoStokKart);
    cxHizmetListe->addColumn(GridColumn::field(QStringLiteral("StokAdi"), QStringLiteral(" STOK ADI"), 300));
    // The rest may be shown through the stored layout.
    {
        // Adds a column that starts hidden. It has to be part of the grid even so: the stored
        // layout can then show it, and TTKategoriTreeTXT is needed when the list is grouped by
        // category.
        auto gizli = [this](const QString& alan, const QString& baslik) {
            GridColumn c = GridColumn::field(alan, baslik, 90);
            c.visible = false;
            cxHizmetListe->addColumn(c);
        };
        gizli(QStringLiteral("TTKategoriTreeTXT"), QStringLiteral("Kategori Ağacı"));
        gizli(QStringLiteral("StokKoduTXT"), QStringLiteral("Hizmet Kodu"));
        gizli(QStringLiteral("Barkod"), QStringLiteral("Barkod"));
        gizli(QStringLiteral("SatisFiyat1"), QStringLiteral("Satış Fiyatı"));
        gizli(QStringLiteral("AlisFiyat1"), QStringLiteral("Alış Fiyatı"));
        gizli(QStringLiteral("HSB_MikGirenStok"), QStringLiteral("Giren Miktar"));
        gizli(QStringLiteral("HSB_MikCikanStok"), QStringLiteral("Çıkan Miktar"));
        gizli(QStringLiteral("HSB_TutarGirenStok"), QStringLiteral("Giren Tutar"));
        gizli(QStringLiteral("HSB_TutarCikanStok"), QStringLiteral("Çıkan Tutar"));
        gizli(QStringLiteral("HSB_SatisKari"), QStringLiteral("Satış Kârı"));
    }
    cxHizmetListe->setMode(vn::ui::GridEditMode::ReadOnly);
    // The wheel arrives at the viewport of the table view and not at the grid itself, so the
    // filter is installed there.
    cxHizmetListe->view()->viewport()->installEventFilter(this);
    {
        auto* l = new QVBoxLayout(sol);
        l->setContentsMargins(0, 0, 0, 0);
        auto* ara = new QHBoxLayout;
        ara->addWidget(EdtAraBul, 1);
        ara->addWidget(BTNStokBul);
        l->addWidget(new QLabel(QStringLiteral("Hizmet Ara"), sol));
        l->addLayout(ara);
        l->addWidget(CBSikKullanilan);
        l->addWidget(CBAramaSecenekleriGenislet);
        l->addWidget(GBAramaSecenekleri);
        l->addWidget(cxHizmetListe, 1);
    }

    // ---- "STOK BİLGİLERİ "
    PageControl1 = vn::ui::named<QTabWidget>(this, "PageControl1");
    auto* bilgi = new QWidget(PageControl1);
    bilgi->setObjectName(QStringLiteral("TabStokBilgileri"));
    EdtBarkod = hkMetin(bilgi, "EdtBarkod", AdoStokKart, "Barkod");
    EdtStokKoduTXT = hkMetin(bilgi, "EdtStokKoduTXT", AdoStokKart, "StokKoduTXT");
    EdtStokAdi = hkMetin(bilgi, "EdtStokAdi", AdoStokKart, "StokAdi");
    EdtStokBirim = vn::ui::named<QComboBox>(bilgi, "EdtStokBirim");
    // The list offers common units, but the box is editable, so a card may carry a unit that is
    // not in it. FormShow fills the list again from StokBirimListesiDoldur.
    EdtStokBirim->setEditable(true);
    for (const char* birim : {"Adet", "Koli", "Düzin", "Kg", "Metre"})
        EdtStokBirim->addItem(QString::fromUtf8(birim));
    EdtIslemKodu = vn::ui::named<QComboBox>(bilgi, "EdtIslemKodu");
    // The item data, 0 for income and 1 for expense, is what is stored in IslemKodu; the captions
    // can change without touching the cards.
    EdtIslemKodu->addItem(QStringLiteral("Verilen Hizmet (Gelir)"), 0);
    EdtIslemKodu->addItem(QStringLiteral("Alınan Hizmet (Gider)"), 1);
    EdtKDVOran = hkTutar(bilgi, "EdtKDVOran", AdoStokKart, "KDVOran");
    EdtAlisFiyat1 = hkTutar(bilgi, "EdtAlisFiyat1", AdoStokKart, "AlisFiyat1");
    EdtSatisFiyat1 = hkTutar(bilgi, "EdtSatisFiyat1", AdoStokKart, "SatisFiyat1");
    EdtSatisFiyatPerakende = hkTutar(bilgi, "EdtSatisFiyatPerakende", AdoStokKart, "SatisFiyatPerakende");
    // Boxes gathered here get the amount format from the program settings in FormShow. The VAT
    // rate is a percentage and is left out.
    m_tutarKutulari << EdtAlisFiyat1 << EdtSatisFiyat1 << EdtSatisFiyatPerakende;
    EdtKategori = vn::ui::named<QComboBox>(bilgi, "EdtKategori");
    EdtKategori->setMinimumWidth(200);
    BTNBarkodOtoKod = vn::ui::named<QPushButton>(bilgi, "BTNBarkodOtoKod", QStringLiteral("Oto.Kod Ver"));
    BTNStokKoduOtoKod = vn::ui::named<QPushButton>(bilgi, "BTNStokKoduOtoKod", QStringLiteral("Oto.Kod Ver"));
    BTNKategoriIslem = vn::ui::named<QPushButton>(bilgi, "BTNKategoriIslem", QStringLiteral("Kategori İşlemleri"));
    ImgResim = vn::ui::named<QLabel>(bilgi, "ImgResim");
    ImgResim->setFixedSize(160, 160);
    ImgResim->setFrameShape(QFrame::Box);
    BTNResimSec = vn::ui::named<QPushButton>(bilgi, "BTNResimSec", QStringLiteral("Dosyadan resim seç"));
    BTNWebKamera = vn::ui::named<QPushButton>(bilgi, "BTNWebKamera", QStringLiteral("Web Kamerasından görüntü al"));
    BTNResimTemizle = vn::ui::named<QPushButton>(bilgi, "BTNResimTemizle", QStringLiteral("Resmi Temizle"));
    {
        auto* form = new QGridLayout;
        int r = 0;
        // Adds one form row: caption, control and an optional extra control in the third column.
        // The counter r is captured by reference, so the order of the calls is the order on the
        // screen.
        const auto satir = [&](const QString& baslik, QWidget* w, QWidget* ek = nullptr) {
            form->addWidget(new QLabel(baslik, bilgi), r, 0);
            form->addWidget(w, r, 1);
            if (ek)
                form->addWidget(ek, r, 2);
            ++r;
        };
        satir(QStringLiteral("Barkod :"), EdtBarkod, BTNBarkodOtoKod);
        satir(QStringLiteral("Hizmet Kodu :"), EdtStokKoduTXT, BTNStokKoduOtoKod);
        satir(QStringLiteral("Hizmet Adı :"), EdtStokAdi);
        satir(QStringLiteral("Birim :"), EdtStokBirim);
        satir(QStringLiteral("Hizmet Türü :"), EdtIslemKodu);
        satir(QStringLiteral("KDV % :"), EdtKDVOran);
        satir(QStringLiteral("ALIŞ FİYATI :"), EdtAlisFiyat1,
              hkIsaret(bilgi, "KdvDahilAlisFiyat", QStringLiteral("Alış fiyatlarına KDV dahildir"), AdoStokKart));
        satir(QStringLiteral("SATIŞ FİYATI  :"), EdtSatisFiyat1,
              hkIsaret(bilgi, "KDVDahilSatisFiyat", QStringLiteral("Satış Fiyatlarına KDV Dahildir"), AdoStokKart));
        satir(QStringLiteral("PERAKENDE SATIŞ F :"), EdtSatisFiyatPerakende,
              hkIsaret(bilgi, "KDVDahilPerkSatisFiyat", QStringLiteral("Perk. Satış Fiyatlarına KDV Dahildir"),
                       AdoStokKart));
        satir(QStringLiteral("Kategori :"), EdtKategori, BTNKategoriIslem);
        form->setRowStretch(r, 1);
        form->setColumnStretch(1, 1);
        // The picture's place stays when a card has none.
        auto* resimPaneli = new QWidget(bilgi);
        resimPaneli->setFixedWidth(220);
        auto* resim = new QVBoxLayout(resimPaneli);
        resim->setContentsMargins(0, 0, 0, 0);
        resim->addWidget(ImgResim, 0, Qt::AlignHCenter);
        resim->addWidget(BTNResimSec);
        resim->addWidget(BTNWebKamera);
        resim->addWidget(BTNResimTemizle);
        resim->addStretch();
        auto* l = new QHBoxLayout(bilgi);
        l->addLayout(form, 1);
        l->addSpacing(12);
        l->addWidget(resimPaneli);
    }
    PageControl1->addTab(bilgi, QStringLiteral("STOK BİLGİLERİ "));

    // ---- "Ayarlar "
    auto* ayarlar = new QWidget(PageControl1);
    ayarlar->setObjectName(QStringLiteral("TabAyarlar"));
    EdtBagliCariUnvan = hkMetin(ayarlar, "EdtBagliCariUnvan", AdoStokKart, "BagliCariUnvan");
    // The company title is read-only because it belongs together with a company ID; both are set
    // by HizmetFirmaBagla through the two buttons beside it.
    EdtBagliCariUnvan->setReadOnly(true);
    BTNFirmaSec = vn::ui::named<QPushButton>(ayarlar, "BTNFirmaSec", QStringLiteral("Firma Seç"));
    BTNFirmaTemizle = vn::ui::named<QPushButton>(ayarlar, "BTNFirmaTemizle", QStringLiteral("Temizle"));
    {
        auto* l = new QVBoxLayout(ayarlar);
        l->addWidget(hkIsaret(ayarlar, "EskiStok", QStringLiteral("Eski Stok olarak işaretle"), AdoStokKart));
        l->addWidget(hkIsaret(ayarlar, "SikKullanilan", QStringLiteral("Sık Kullanılan stok olarak işaretle"), AdoStokKart));
        auto* firma = vn::ui::named<QGroupBox>(ayarlar, "GBBagliCari", QStringLiteral("Bu Kart Hizmet/Masrafı tek firma yapabilir."));
        auto* f = new QHBoxLayout(firma);
        f->addWidget(EdtBagliCariUnvan, 1);
        f->addWidget(BTNFirmaSec);
        f->addWidget(BTNFirmaTemizle);
        l->addWidget(firma);
        l->addStretch();
    }
    PageControl1->addTab(ayarlar, QStringLiteral("Ayarlar "));

    // ---- "Fiyat Ve İsk.": the rows of a vertical grid
    auto* fiyat = new QWidget(PageControl1);
    fiyat->setObjectName(QStringLiteral("TabFiyatIsk"));
    {
        auto* cerceve = vn::ui::named<QFrame>(fiyat, "cxVerticalGrid1");
        cerceve->setFrameShape(QFrame::StyledPanel);
        auto* g = new QGridLayout(cerceve);
        g->setVerticalSpacing(2);
        int r = 0;
        // Builds one rate row, with the object name made from the column: KDVOran gives
        // EdtKDVOran. The VAT rate is also on the first tab; both boxes are bound to the same
        // column of the same dataset.
        const auto satir = [&](const QString& baslik, const QString& alan) {
            auto* e = vn::ui::named<vn::ui::DbAmountEdit>(cerceve, ("Edt" + alan.toLatin1()).constData());
            e->bind(AdoStokKart, alan);
            e->setFixedWidth(140);
            g->addWidget(new QLabel(baslik, cerceve), r, 0);
            g->addWidget(e, r, 1);
            ++r;
        };
        satir(QStringLiteral("KDV %"), QStringLiteral("KDVOran"));
        // Makes AlisIskOran1 to AlisIskOran5; the next loop does the same with SatisIskOran1 to
        // SatisIskOran5.
        for (int i = 1; i <= 5; ++i)
            satir(QStringLiteral("%1. Alış Isk%").arg(i), QStringLiteral("AlisIskOran%1").arg(i));
        for (int i = 1; i <= 5; ++i)
            satir(QStringLiteral("%1. Satış Isk% ").arg(i), QStringLiteral("SatisIskOran%1").arg(i));
        auto* l = new QVBoxLayout(fiyat);
        auto* satirlar = new QHBoxLayout;
        satirlar->addWidget(cerceve);
        satirlar->addStretch();
        l->addLayout(satirlar);
        l->addStretch();
    }
    PageControl1->addTab(fiyat, QStringLiteral("Fiyat Ve İsk."));

    // ---- "Bakiyeler "
    auto* bakiye = new QWidget(PageControl1);
    bakiye->setObjectName(QStringLiteral("TabBakiyeler"));
    BTNBakiyeHesapla = vn::ui::named<QPushButton>(bakiye, "BTNBakiyeHesapla", QStringLiteral("BAKİYE HESAPLA"));
    {
        auto* g = new QGridLayout;
        g->addWidget(new QLabel(QStringLiteral("<b>GİREN (ALIŞ)</b>"), bakiye), 0, 1, Qt::AlignRight);
        g->addWidget(new QLabel(QStringLiteral("<b>ÇIKAN (SATIŞ)</b>"), bakiye), 0, 2, Qt::AlignRight);
        // Row 0 holds the headings, so the figures start at row 1.
        int r = 1;
        for (const auto& s : kBakiyeSatirlari) {
            g->addWidget(new QLabel(QString::fromUtf8(s.baslik) + QStringLiteral(" :"), bakiye), r, 0);
            int c = 1;
            // Column 1 takes the purchase figure and column 2 the sale figure. The miktar flag of
            // the row decides which list a box joins, and through it which number format FormShow
            // gives it.
            for (const char* alan : {s.giren, s.cikan}) {
                auto* e = hkTutar(bakiye, (QByteArray("Edt") + alan).constData(), HSBStokBakiye, alan);
                e->setReadOnly(true);
                (s.miktar ? m_miktarKutulari : m_tutarKutulari) << e;
                g->addWidget(e, r, c++);
            }
            ++r;
        }
        g->setColumnStretch(3, 1);
        auto* l = new QVBoxLayout(bakiye);
        l->addLayout(g);
        auto* d = new QHBoxLayout;
        d->addWidget(BTNBakiyeHesapla);
        d->addStretch();
        l->addLayout(d);
        l->addStretch();
    }
    PageControl1->addTab(bakiye, QStringLiteral("Bakiyeler "));

    auto* bolucu = new QSplitter(this);
    bolucu->addWidget(sol);
    bolucu->addWidget(PageControl1);
    bolucu->setStretchFactor(0, 0);
    bolucu->setStretchFactor(1, 1);
    bolucu->setSizes({340, 760});
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(arac);
    ana->addWidget(bolucu, 1);

    // ---- the combos bound by hand: unit, direction, category
    m_birimBag = new vn::ui::FieldLink(EdtStokBirim, [this] {
        if (m_birimBag->writing())
            return;
        const QSignalBlocker sessiz(EdtStokBirim);
        EdtStokBirim->setCurrentText(m_birimBag->value().toString());
    });
    m_birimBag->bind(AdoStokKart, QStringLiteral("StokBirim"));
    // Runs for every change of the text, typed or picked. It writes only when the dataset can be
    // modified and the text differs, so showing a card does not put it into edit mode.
    connect(EdtStokBirim, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (m_birimBag->canModify() && m_birimBag->value().toString() != t)
            m_birimBag->write(t);
    });
    // A null code leaves the box without a selection. The value 1 selects the expense item and any
    // other number the income item, so a code of 5 shows as income.
    m_islemBag = new vn::ui::FieldLink(EdtIslemKodu, [this] {
        if (m_islemBag->writing())
            return;
        const QVariant v = m_islemBag->value();
        EdtIslemKodu->setCurrentIndex(v.isNull() ? -1 : EdtIslemKodu->findData(v.toInt() == 1 ? 1 : 0));
    });
    m_islemBag->bind(AdoStokKart, QStringLiteral("IslemKodu"));
    // activated is sent for a choice by the user, not by setCurrentIndex above, so no signal
    // blocker is needed in the link.
    connect(EdtIslemKodu, &QComboBox::activated, this, [this](int i) { m_islemBag->write(EdtIslemKodu->itemData(i)); });
    // A category that is not in the list falls back to item 0, the blank entry put there by
    // kartKategorileriniYukle.
    m_kategoriBag = new vn::ui::FieldLink(EdtKategori, [this] {
        if (m_kategoriBag->writing())
            return;
        const int i = EdtKategori->findData(m_kategoriBag->value().toInt());
        EdtKategori->setCurrentIndex(i >= 0 ? i : 0);
    });
    m_kategoriBag->bind(AdoStokKart, QStringLiteral("KategoriID"));
    // The tree writes the category; its own name becomes the card's text.
    connect(EdtKategori, &QComboBox::activated, this, [this](int i) {
        if (m_kategoriBag->write(EdtKategori->itemData(i).toInt()))
            AdoStokKart->field(QStringLiteral("KategoriAdi")).setValue(EdtKategori->itemText(i).trimmed());
    });

    connect(BTNStokBul, &QPushButton::clicked, this, &TFrmHizmetKarti::BTNStokBulClick);
    connect(BTNYeniStok, &QPushButton::clicked, this, &TFrmHizmetKarti::BTNYeniStokClick);
    connect(BTNKaydet, &QPushButton::clicked, this, &TFrmHizmetKarti::BTNKaydetClick);
    connect(BTNKayitSil, &QPushButton::clicked, this, &TFrmHizmetKarti::BTNKayitSilClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmHizmetKarti::BTNKapatClick);
    connect(BTNBakiyeHesapla, &QPushButton::clicked, this, &TFrmHizmetKarti::BTNBakiyeHesaplaClick);
    connect(BTNBarkodOtoKod, &QPushButton::clicked, this, &TFrmHizmetKarti::BTNBarkodOtoKodClick);
    connect(BTNStokKoduOtoKod, &QPushButton::clicked, this, &TFrmHizmetKarti::BTNStokKoduOtoKodClick);
    connect(BTNKategoriIslem, &QPushButton::clicked, this, &TFrmHizmetKarti::BTNKategoriIslemClick);
    connect(BTNResimSec, &QPushButton::clicked, this, &TFrmHizmetKarti::BTNResimSecClick);
    connect(BTNFirmaSec, &QPushButton::clicked, this, &TFrmHizmetKarti::BTNFirmaSecClick);
    connect(BTNFirmaTemizle, &QPushButton::clicked, this, &TFrmHizmetKarti::BTNFirmaTemizleClick);
    // The signal comes on Enter and on leaving the box, which is when the retail price may be
    // filled from the sale price.
    connect(EdtSatisFiyat1, &QLineEdit::editingFinished, this, &TFrmHizmetKarti::EdtSatisFiyat1Exit);
    // Grouping depends on the new state of the box, which BTNStokBulClick applies after running
    // the search.
    connect(CBKategoriGrupla, &QCheckBox::clicked, this, [this] { BTNStokBulClick(); });
    // A new current card: its balances and picture.
    connect(AdoStokKart, &Dataset::currentRowChanged, this, [this] { kartiGoster(); });

    // Both keys start the search, but only while the focus is in the search box; elsewhere they
    // keep their usual meaning.
    addKey(Qt::Key_Return, [this] { BTNStokBulClick(); }, vn::ui::KeyPolicy::Exact, EdtAraBul);
    addKey(Qt::Key_Enter, [this] { BTNStokBulClick(); }, vn::ui::KeyPolicy::AnyModifiers, EdtAraBul);
    // Esc in the card's boxes goes to the list.
    addKey(Qt::Key_Escape, [this] { cxHizmetListe->view()->setFocus(); }, vn::ui::KeyPolicy::AnyModifiers,
           PageControl1);
}

// The two variants are authorised separately; FormShow looks up the right under this key.
QString TFrmHizmetKarti::yetkiAnahtari() const
{
    return m_servisHizmeti ? kTeknikServisYetkisi : kHizmetKartYetkisi;
}

// A layout file for each variant, so columns arranged in one window do not alter the other.
QString TFrmHizmetKarti::LayoutDosyasi() const
{
    return m_servisHizmeti ? QStringLiteral("cxTServisKarti1.ini") : QStringLiteral("cxHizmetKarti1.ini");
}

// Returns 0 when there is no current card. A card just appended, with no StokID assigned yet, is
// expected to give 0 too, which is why BTNKategoriIslemClick also looks at the Insert state.
int TFrmHizmetKarti::kartID() const
{
    if (!AdoStokKart->isOpen() || AdoStokKart->isEmpty())
        return 0;
    return AdoStokKart->field(QStringLiteral("StokID")).asInteger();
}

// ---------------------------------------------------------------- showing

void TFrmHizmetKarti::FormShow()
{
    // Cleared at each showing, because the same form object can be shown again after a refused
    // opening.
    m_kapaniyor = false;
    // A user with the right SALTOKUNUR is told so and the window is closed. The close is queued
    // with a zero timer, so it runs from the event loop after the showing has finished.
    // m_kapaniyor lets FormCloseQuery pass and keeps FormClose from saving a layout that was not
    // loaded.
    if (AktifKullaniciYetkisi(yetkiAnahtari()) == QLatin1String("SALTOKUNUR")) {
        vn::ui::Dialogs::message(YetkiYokMesaji());
        m_kapaniyor = true;
        QTimer::singleShot(0, this, [this] { closeWithResult(vn::ui::mrCancel); });
        return;
    }
    // Must be set before the search further down, as AramaSecenekleri copies it into the options.
    SiralamaTXT = QStringLiteral(" StokAdi ASC");
    PageControl1->setCurrentIndex(0);
    CBMiktarAraAktif->setChecked(false);
    CBKategoriAraAktif->setChecked(false);
    TFrmKategoriSec::KategoriComboDoldur(EdtKategoriAra, KatStokKart1);
    // Inserted after the fill, so it is the first entry; its data 0 becomes the KatID of the
    // search.
    EdtKategoriAra->insertItem(0, QStringLiteral("ANAKARTLAR"), 0);
    kartKategorileriniYukle();
    {
        // Without the blocker, filling the list could change the text of the box, and the handler
        // of currentTextChanged would take that for a new unit.
        const QSignalBlocker sessiz(EdtStokBirim);
        StokBirimListesiDoldur(EdtStokBirim);
    }
    TGridYardimci::CxIniKaydetYukle(*cxHizmetListe, LayoutDosyasi(), QStringLiteral("YUKLE"));
    cxHizmetListe->setMode(vn::ui::GridEditMode::ReadOnly);
    BTNStokBulClick();
    const TProgramAyarlari& a = ProgramAyari();
    for (vn::ui::DbAmountEdit* e : std::as_const(m_tutarKutulari))
        e->setDisplayFormat(a.EdtSayiFormatTutar);
    for (vn::ui::DbAmountEdit* e : std::as_const(m_miktarKutulari))
        e->setDisplayFormat(a.EdtSayiFormatMiktar);
    // The grid may lack some of the balance columns, so each is looked up before its format is
    // set.
    for (const QString& s : TStokBakiyeSQL::StokBakiyeKolonlari())
        if (cxHizmetListe->columnIndex(s) >= 0)
            cxHizmetListe->setColumnFormat(s, a.EdtSayiFormatTutar);
}

// Asks about unsaved edits, then lets the window close whatever the answer. A failed save is
// reported and its edits are then cancelled along with those the user chose not to keep; a
// successful save gives no message.
bool TFrmHizmetKarti::FormCloseQuery()
{
    if (m_kapaniyor || !AdoStokKart->isEditing())
        return true;
    if (vn::ui::Dialogs::yesNo(QString(), QStringLiteral("Kayıt Yapılmamış Şimdi kaydetmek ister misiniz?"))) {
        const TSonuc s = HizmetKartKaydet(*AdoStokKart);
        if (!s)
            SonucGoster(s);
    }
    // The window closes either way.
    if (AdoStokKart->isEditing())
        AdoStokKart->cancel();
    return true;
}

void TFrmHizmetKarti::FormClose()
{
    if (!m_kapaniyor)
        TGridYardimci::CxIniKaydetYukle(*cxHizmetListe, LayoutDosyasi(), QStringLiteral("KAYDET"));
}

// Refills the category box and selects the card's category again, since filling loses the
// selection. The blank entry has the data 0, so a card without a category lands on it, and so does
// one whose category is no longer listed.
void TFrmHizmetKarti::kartKategorileriniYukle()
{
    const QSignalBlocker sessiz(EdtKategori);
    TFrmKategoriSec::KategoriComboDoldur(EdtKategori, KatStokKart1);
    EdtKategori->insertItem(0, QString(), 0);
    const int i = EdtKategori->findData(m_kategoriBag->value().toInt());
    EdtKategori->setCurrentIndex(i >= 0 ? i : 0);
}

// Wheel over the list: one card up or down, the card shown.
bool TFrmHizmetKarti::eventFilter(QObject* o, QEvent* e)
{
    if (o == cxHizmetListe->view()->viewport() && e->type() == QEvent::Wheel) {
        // Only the direction counts: a delta of 120 or 240 goes to the previous card and -120 to
        // the next, one card per event. A purely sideways turn has y = 0 and moves nothing.
        const int y = static_cast<QWheelEvent*>(e)->angleDelta().y();
        if (AdoStokKart->isOpen() && !AdoStokKart->isEmpty() && y != 0) {
            if (y > 0)
                AdoStokKart->prior();
            else
                AdoStokKart->next();
        }
        // The event is consumed in each of these cases, so the table does not scroll in addition
        // to the change of card.
        return true;
    }
    return vn::ui::Form::eventFilter(o, e);
}

// Runs on each change of the current row and at the end of a search. Without a stored card the
// path is empty, so the picture of the previous card is not asked for again.
void TFrmHizmetKarti::kartiGoster()
{
    BTNBakiyeHesaplaClick();
    const QString yol = kartID() > 0 ? AdoStokKart->field(QStringLiteral("ResimYolu")).asString() : QString();
    TResimYardimci::ResimGoster(yol, ImgResim);
}

// ---------------------------------------------------------------- search

TStokAramaSecenekleri TFrmHizmetKarti::AramaSecenekleri()
{
    TStokAramaSecenekleri s;
    s.AraBul = EdtAraBul->text();
    s.AramaAlanlari.clear();
    if (CBStokAdiAra->isChecked())
        s.AramaAlanlari << QStringLiteral("StokAdi");
    if (CBStokKoduAra->isChecked())
        s.AramaAlanlari << QStringLiteral("StokKoduTXT");
    if (CBBarkodAra->isChecked())
        s.AramaAlanlari << QStringLiteral("Barkod");
    // None ticked: no field matches, so the text finds nothing to require.
    if (s.AramaAlanlari.isEmpty())
        s.AraBul.clear();
    s.EskiStoklariGoster = CBEskiStoklariGoster->isChecked();
    s.SikKullanilan = CBSikKullanilan->isChecked();
    s.KategoriAraAktif = CBKategoriAraAktif->isChecked();
    s.KatID = EdtKategoriAra->currentData().toInt();
    // The quantity condition needs both the tick and a readable number. With "abc" in the box the
    // value becomes 0, but the condition is switched off, so the list is not limited to cards with
    // a quantity of 0.
    const std::optional<int> miktar = MiktarOku(EdtBulStokMiktar->text());
    s.MiktarAraAktif = CBMiktarAraAktif->isChecked() && miktar.has_value();
    s.Miktar = miktar.value_or(0);
    s.MiktarKarsilastirma = EdtBulStkMikBK->currentData().toString();
    s.Siralama = SiralamaTXT;
    s.SayfaNo = 1;
    // The number typed limits the page; kHizmetKartListeSayisi is passed as the fallback.
    s.SayfaBoyu = KayitSayisiOku(EdtListeSayisi->text(), kHizmetKartListeSayisi);
    // The labour form adds the list grid's own filter.
    if (m_servisHizmeti)
        s.EkKosul = TGridYardimci::CxSorguSQLYap(*cxHizmetListe);
    return s;
}

// Runs the search and reopens the list. Edits not yet saved are cancelled without a question, so a
// caller that wants to keep them must save first, as BTNYeniStokClick does. FormShow uses the same
// method for the first fill.
void TFrmHizmetKarti::BTNStokBulClick()
{
    vn::ui::WaitCursor imlec;
    GBAramaSecenekleri->setVisible(CBAramaSecenekleriGenislet->isChecked());
    if (AdoStokKart->isEditing())
        AdoStokKart->cancel();
    const TBaglam b = AktifBaglam();
    const TStokAramaSecenekleri s = AramaSecenekleri();
    vn::db::Query kategori;
    // The category condition is built only when asked for; otherwise the empty query is passed on.
    if (s.KategoriAraAktif) {
        const TDegerSonuc<vn::db::Query> k = KategoriAltKosulu(b, s.KatID);
        SonucGoster(k);
        kategori = k.deger;
    }
    const THizmetListesi liste = m_servisHizmeti ? THizmetListesi::ServisKartlari : THizmetListesi::Kartlar;
    // The base table carries the same prefix, b.onEk, that is given to the list query, so both
    // name the tables of the same data set.
    AdoStokKart->setBaseTable(b.onEk + QStringLiteral("StokKart"));
    SonucGoster(FonkDB->fnkListeAc(*AdoStokKart, HizmetListeSQL(liste, s, b.tur, b.onEk, kategori), m_sonSorgu,
                                   QStringLiteral("StokID")));
    // An empty name removes the grouping again when the box is not ticked.
    cxHizmetListe->setGroupColumn(CBKategoriGrupla->isChecked() ? QStringLiteral("TTKategoriTreeTXT") : QString());
    // Called directly, so that the tabs match the new list without relying on a row change signal
    // from the reopening.
    kartiGoster();
}

// ---------------------------------------------------------------- card

void TFrmHizmetKarti::BTNYeniStokClick()
{
    if (!AdoStokKart->isOpen())
        BTNStokBulClick();
    if (!AdoStokKart->isOpen())
        return;
    if (AdoStokKart->isEditing() && !SonucGoster(HizmetKartKaydet(*AdoStokKart)))
        return;
    if (!AdoStokKart->append()) {
        SonucGoster(TSonuc::Hatali(AdoStokKart->lastError()));
        return;
    }
    YeniHizmetKartDegerleri(*AdoStokKart, m_servisHizmeti);
    vn::ui::Dialogs::message(QStringLiteral("Hizmet Kartı Açıldı. Bilgileri doldurarak Kaydeti Tıklayın."));
    PageControl1->setCurrentIndex(0);
    // Set after the message box, which has the focus while it is open.
    EdtBarkod->setFocus();
}

void TFrmHizmetKarti::BTNKaydetClick()
{
    // The focus moves to the list only after a successful save; after a refusal it stays, so that
    // the user can correct the card.
    const TSonuc s = HizmetKartKaydet(*AdoStokKart);
    if (SonucGoster(s))
        cxHizmetListe->view()->setFocus();
}

// Does nothing without a stored card, without the shared data module or during an edit, so a new
// card has to be saved or given up first. The list is read again only if SilStokKart reports true.
void TFrmHizmetKarti::BTNKayitSilClick()
{
    const int id = kartID();
    if (id == 0 || !KontrolData || AdoStokKart->isEditing())
        return;
    // The deleted (or old) card leaves the list.
    if (KontrolData->SilStokKart(id))
        FonkDB->AdoReLoad(*AdoStokKart);
}

void TFrmHizmetKarti::BTNKapatClick()
{
    closeWithResult(vn::ui::mrCancel);
}

// Serves the button and, through kartiGoster, each change of card. It fills HSBStokBakiye, to
// which the boxes of the balances tab are bound, so no box is set by hand here.
void TFrmHizmetKarti::BTNBakiyeHesaplaClick()
{
    if (!AdoStokKart->isOpen())
        return;
    SonucGoster(StokBakiyeHesapla(AktifBaglam(), *HSBStokBakiye, kartID()));
}

void TFrmHizmetKarti::EdtSatisFiyat1Exit()
{
    PerakendeFiyatiAktar(*AdoStokKart);
}

// Shared by the two code buttons. The column decides where the focus goes: Barkod to its own box,
// any other name to the service code box. focusNextChild then steps on to the following control,
// as the code has just been filled in.
void TFrmHizmetKarti::kodVer(const QString& alan)
{
    const TDegerSonuc<bool> s = HizmetKodVer(AktifBaglam(), *AdoStokKart, alan);
    if (!SonucGoster(s))
        return;
    (alan == QLatin1String("Barkod") ? EdtBarkod : EdtStokKoduTXT)->setFocus();
    focusNextChild();
}

void TFrmHizmetKarti::BTNBarkodOtoKodClick()
{
    kodVer(QStringLiteral("Barkod"));
}

void TFrmHizmetKarti::BTNStokKoduOtoKodClick()
{
    kodVer(QStringLiteral("StokKoduTXT"));
}

// Needs a stored card or one being inserted. The picker opens on the card's present category; its
// result is written as ID and name together, after putting the dataset into edit mode if it is not
// already.
void TFrmHizmetKarti::BTNKategoriIslemClick()
{
    if (kartID() == 0 && AdoStokKart->state() != vn::db::DatasetState::Insert)
        return;
    const int id = FormGetir(FrmKategoriSec)->fnkKategoriSecBul(
        AdoStokKart->field(QStringLiteral("KategoriID")).asInteger(), KatStokKart1);
    if (AdoStokKart->isEditing() || AdoStokKart->edit()) {
        AdoStokKart->field(QStringLiteral("KategoriID")).setValue(id);
        AdoStokKart->field(QStringLiteral("KategoriAdi")).setValue(TFrmKategoriSec::fnkKategoriTXT(id));
    }
    // The category window may have changed the tree, so the box is filled again even if the card
    // could not be edited.
    kartKategorileriniYukle();
}

// ResimYukle works on the dataset, so the path is read back from ResimYolu and the picture drawn
// from what the card now holds.
void TFrmHizmetKarti::BTNResimSecClick()
{
    if (!AdoStokKart->isOpen() || AdoStokKart->isEmpty())
        return;
    TResimYardimci::ResimYukle(*AdoStokKart);
    TResimYardimci::ResimGoster(AdoStokKart->field(QStringLiteral("ResimYolu")).asString(), ImgResim);
}

// The company picker is reached through a service hook, and without an installed hook the button
// does nothing. The choice counts only when it was confirmed and its dataset has a row, from which
// the ID and title are taken.
void TFrmHizmetKarti::BTNFirmaSecClick()
{
    if (!AdoStokKart->isOpen() || AdoStokKart->isEmpty() || !Servis::FrmCariKartSecGoster.kurulu())
        return;
    const TCariKartSecimi secim = Servis::FrmCariKartSecGoster();
    if (!secim.CBCariSecimOK || !secim.ADOCariSec || secim.ADOCariSec->isEmpty())
        return;
    SonucGoster(HizmetFirmaBagla(*AdoStokKart, secim.ADOCariSec->field(QStringLiteral("CariID")).asInteger(),
                                 secim.ADOCariSec->field(QStringLiteral("Unvan")).asString()));
}

void TFrmHizmetKarti::BTNFirmaTemizleClick()
{
    if (!AdoStokKart->isOpen() || AdoStokKart->isEmpty())
        return;
    // The ID 0 with an empty title stands for no linked company; the same rule function is used as
    // for linking.
    if (vn::ui::Dialogs::yesNo(QString(), QStringLiteral("Firma bağlantısı koparılsın mı?")))
        SonucGoster(HizmetFirmaBagla(*AdoStokKart, 0, QString()));
}
