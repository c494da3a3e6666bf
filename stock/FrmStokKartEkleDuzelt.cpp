/*
 * Shows one stock card in a modal window to view, edit or create it, and hands the card's ID back
 * to the caller. FnkStokKartIslem checks the right and the ID, loads the card through kartYukle,
 * appends a row for a new card and then blocks in showModal. The bound controls write straight
 * into AdoStokKart's edit buffer, and KartKaydet stores that buffer together with the
 * special-price row being edited. The special prices, warehouse balances, purchase/sale lines and
 * serial numbers hang on kartID(), so the card has to be open before they are loaded. The last two
 * lists wait until their page is opened.
 */
#include "stock/FrmStokKartEkleDuzelt.h"
#include "core/ui/SonucGoster.h"

#include "core/Baglam.h"
#include "core/ui/Fonk.h"
#include "core/FonkDB.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmAyarlar.h"
#include "core/ui/FrmKategoriSec.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/Globals.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/StokBirimKutusu.h"
#include "core/Servisler.h"
#include "core/Yetki.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Dialogs.h"
#include "stock/StokKartKurali.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TFrmStokKartEkleDuzelt* FrmStokKartEkleDuzelt = nullptr;
// The hook receives the ID of a freshly saved card. It is static, so one assignment serves every
// instance; while it is empty the "KAYDET > DEVİR ALIŞI YAP" button stays disabled.
std::function<void(int)> TFrmStokKartEkleDuzelt::DevirStokAlis;

using vn::db::DataType;
using vn::db::Dataset;
using vn::ui::GridColumn;

namespace {

// The balance columns the balance panel lists, with their captions.
const struct {
    // Column name in the card's own query. bakiyeGoster looks it up with findField, so a name the
    // query does not return gives a blank value instead of an error.
    const char* alan;
    // UTF-8 text with Turkish letters, hence the fromUtf8 where it is used.
    const char* baslik;
} kBakiyeSatirlari[] = {
    {"HSB_MikGirenStok", "Giren Stok Miktarı"},
    {"HSB_MikCikanStok", "Çıkan Stok Miktarı"},
    {"HSB_MikKalanStok", "Kalan Stok Miktarı"},
    {"HSB_TutarGirenStok", "Giren Stok Tutarı"},
    {"HSB_TutarCikanStok", "Çıkan Stok Tutarı"},
    {"HSB_TutarKalanStok", "Kalan Stok Tutarı"},
    {"HSB_OrtBirimFiyatGirenKDVHaric", "Ort. Alış Fiyatı (KDV Hariç)"},
    {"HSB_OrtBirimFiyatCikanKDVHaric", "Ort. Satış Fiyatı (KDV Hariç)"},
    {"HSB_SatisKari", "Satış Kârı"},
    {"TTLimitDurumTXT", "Limit Durumu"},
};

// The object name also picks the column: mid(3) drops "Edt", so "EdtKDVOran" is bound to
// "KDVOran". Renaming such a box therefore binds it to a different column.
vn::ui::DbAmountEdit* tutarKutusu(QWidget* parent, const char* ad, Dataset* ds)
{
    auto* e = vn::ui::named<vn::ui::DbAmountEdit>(parent, ad);
    e->bind(ds, QLatin1String(ad).mid(3));
    return e;
}

// Same naming rule as tutarKutusu for text boxes: "EdtStokKoduTXT" is bound to "StokKoduTXT".
vn::ui::DbEdit* metinKutusu(QWidget* parent, const char* ad, Dataset* ds)
{
    auto* e = vn::ui::named<vn::ui::DbEdit>(parent, ad);
    e->bind(ds, QLatin1String(ad).mid(3));
    return e;
}

// Works the other way round from the two helpers above: it takes the column and builds the object
// name, so "EskiStok" gives a box named "CBEskiStok". The temporary QByteArray lives until the
// call ends, which keeps constData() valid for it.
vn::ui::DbCheckBox* isaretKutusu(QWidget* parent, const char* alan, const QString& baslik, Dataset* ds)
{
    auto* c = vn::ui::named<vn::ui::DbCheckBox>(parent, (QByteArray("CB") + alan).constData(), baslik);
    c->bind(ds, QLatin1String(alan));
    return c;
}

// The names must be columns already added to the grid in the constructor.
void sutunBicimi(vn::ui::DataGrid* grid, std::initializer_list<const char*> sutunlar, const QString& bicim)
{
    for (const char* s : sutunlar)
        grid->setColumnFormat(QLatin1String(s), bicim);
}

// The format is read from the settings on every call, so a changed setting shows at the next
// redraw without further work.
QString tutarMetni(double v)
{
    return vn::ui::formatFloat(ProgramAyari().EdtSayiFormatTutar, v);
}

}  // namespace

// Builds the controls and binds them to datasets that are still closed; no query runs here.
// Queries are set later by kartYukle and the list loaders, so the same window can be filled again
// for another card.
TFrmStokKartEkleDuzelt::TFrmStokKartEkleDuzelt(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmStokKartEkleDuzelt"));
    setWindowTitle(QStringLiteral("STOK KARTI"));
    resize(900, 600);

    // The form is passed as the parent, which is why the destructor has nothing to delete.
    const auto veri = [this](const char* ad) {
        auto* ds = new Dataset(nullptr, this);
        ds->setObjectName(QLatin1String(ad));
        ds->setName(QLatin1String(ad));
        return ds;
    };
    AdoStokKart = veri("AdoStokKart");
    AdoOzelFiyat = veri("AdoOzelFiyat");
    AdoDepoDurum = veri("AdoDepoDurum");
    AdoAlisSatis = veri("AdoAlisSatis");
    AdoSeriNo = veri("AdoSeriNo");
    // These three lists are for display. Edits go to the card and its special prices, the two
    // datasets left writable.
    AdoDepoDurum->setReadOnly(true);
    AdoAlisSatis->setReadOnly(true);
    AdoSeriNo->setReadOnly(true);
    // These columns do not come from the serial number query; seriNoHesapla fills them for a row.
    // The grid below refers to them by the same names.
    for (const char* alan : {"HSB_ChUnvan", "HSB_StokAdi", "HSB_IslemTuruTXT", "TTDurumTXT"})
        AdoSeriNo->addCalculatedField(QLatin1String(alan), DataType::String, 225);
    for (const char* alan : {"HSB_Tarih", "HSB_TarihGarantiSonGun"})
        AdoSeriNo->addCalculatedField(QLatin1String(alan), DataType::DateTime);
    // The callback also reads the card's name and warranty days from AdoStokKart, so the serial
    // list relies on the card being open.
    AdoSeriNo->onCalcFields = [this](Dataset& ds) { seriNoHesapla(ds); };

    PageControl1 = vn::ui::named<QTabWidget>(this, "PageControl1");

    // ---- "Stok Bilgileri"
    auto* sayfaBilgi = new QWidget(PageControl1);
    PnlStokKart = vn::ui::named<QWidget>(sayfaBilgi, "PnlStokKart");
    EdtBarkod = metinKutusu(PnlStokKart, "EdtBarkod", AdoStokKart);
    EdtStokKoduTXT = metinKutusu(PnlStokKart, "EdtStokKoduTXT", AdoStokKart);
    EdtStokAdi = metinKutusu(PnlStokKart, "EdtStokAdi", AdoStokKart);
    // Unlike its neighbours this box is not bound to the dataset. FormShow puts the card's unit
    // into it and the currentTextChanged handler below writes changes back.
    EdtStokBirim = vn::ui::named<QComboBox>(PnlStokKart, "EdtStokBirim");
    EdtStokBirim->setEditable(true);
    EdtKDVOran = tutarKutusu(PnlStokKart, "EdtKDVOran", AdoStokKart);
    EdtAlisFiyat1 = tutarKutusu(PnlStokKart, "EdtAlisFiyat1", AdoStokKart);
    EdtSatisFiyat1 = tutarKutusu(PnlStokKart, "EdtSatisFiyat1", AdoStokKart);
    EdtSatisFiyatPerakende = tutarKutusu(PnlStokKart, "EdtSatisFiyatPerakende", AdoStokKart);
    EdtKategoriAdi = metinKutusu(PnlStokKart, "EdtKategoriAdi", AdoStokKart);
    // The text belongs to KategoriID, so typing here would separate the two. BTNKategoriIslemClick
    // sets both together.
    EdtKategoriAdi->setReadOnly(true);
    EdtAciklama = vn::ui::named<vn::ui::DbMemo>(PnlStokKart, "EdtAciklama");
    EdtAciklama->bind(AdoStokKart, QStringLiteral("Aciklama"));
    EdtAciklama->setMaximumHeight(70);
    BTNBarkodOtoKod = vn::ui::named<QPushButton>(PnlStokKart, "BTNBarkodOtoKod", QStringLiteral("Oto.Kod Ver"));
    BTNStokKoduOtoKod = vn::ui::named<QPushButton>(PnlStokKart, "BTNStokKoduOtoKod", QStringLiteral("Oto.Kod Ver"));
    BTNKategoriIslem = vn::ui::named<QPushButton>(PnlStokKart, "BTNKategoriIslem", QStringLiteral("Kategori İşlemleri"));
    ImgResim = vn::ui::named<QLabel>(PnlStokKart, "ImgResim");
    ImgResim->setFixedSize(160, 160);
    ImgResim->setFrameShape(QFrame::Box);
    BTNResimSec = vn::ui::named<QPushButton>(PnlStokKart, "BTNResimSec", QStringLiteral("Dosyadan resim seç"));
    BTNResimTemizle = vn::ui::named<QPushButton>(PnlStokKart, "BTNResimTemizle", QStringLiteral("Resmi Temizle"));
    BTNWebKamera = vn::ui::named<QPushButton>(PnlStokKart, "BTNWebKamera", QStringLiteral("Web Kamerasından görüntü al"));
    {
        auto* form = new QGridLayout;
        int r = 0;
        // Adds one form row: caption, control and an optional extra widget in the third column.
        // The row counter is captured by reference, so the order of the calls is the order on
        // screen.
        const auto satir = [&](const QString& baslik, QWidget* w, QWidget* ek = nullptr) {
            form->addWidget(new QLabel(baslik, PnlStokKart), r, 0);
            form->addWidget(w, r, 1);
            if (ek)
                form->addWidget(ek, r, 2);
            ++r;
        };
        satir(QStringLiteral("Barkod :"), EdtBarkod, BTNBarkodOtoKod);
        satir(QStringLiteral("Stok Kodu :"), EdtStokKoduTXT, BTNStokKoduOtoKod);
        satir(QStringLiteral("Stok Adı :"), EdtStokAdi);
        satir(QStringLiteral("Birim :"), EdtStokBirim);
        satir(QStringLiteral("KDV Oranı (%) :"), EdtKDVOran);
        satir(QStringLiteral("Alış Fiyatı :"), EdtAlisFiyat1, isaretKutusu(PnlStokKart, "KdvDahilAlisFiyat", QStringLiteral("KDV Dahil"), AdoStokKart));
        satir(QStringLiteral("Satış Fiyatı :"), EdtSatisFiyat1, isaretKutusu(PnlStokKart, "KDVDahilSatisFiyat", QStringLiteral("KDV Dahil"), AdoStokKart));
        satir(QStringLiteral("Perakende Satış Fiyatı :"), EdtSatisFiyatPerakende,
              isaretKutusu(PnlStokKart, "KDVDahilPerkSatisFiyat", QStringLiteral("KDV Dahil"), AdoStokKart));
        satir(QStringLiteral("Kategori :"), EdtKategoriAdi, BTNKategoriIslem);
        satir(QStringLiteral("Açıklama :"), EdtAciklama);
        auto* resim = new QVBoxLayout;
        resim->addWidget(ImgResim);
        resim->addWidget(BTNResimSec);
        resim->addWidget(BTNResimTemizle);
        resim->addWidget(BTNWebKamera);
        resim->addStretch();
        auto* ic = new QHBoxLayout(PnlStokKart);
        ic->addLayout(form, 1);
        ic->addLayout(resim);
    }
    auto* bilgiKutusu = new QVBoxLayout(sayfaBilgi);
    bilgiKutusu->addWidget(new QLabel(QStringLiteral("STOK KART BİLGİLERİ"), sayfaBilgi));
    bilgiKutusu->addWidget(PnlStokKart, 1);
    PageControl1->addTab(sayfaBilgi, QStringLiteral("Stok Bilgileri"));

    // ---- "Ayarlar "
    PageAyarlar = vn::ui::named<QTabWidget>(PageControl1, "PageAyarlar");
    auto* genel = new QWidget(PageAyarlar);
    {
        auto* l = new QGridLayout(genel);
        // The labels count from 0 and the columns from 1: i = 0 pairs LblEkAlan[0] with the box
        // "EdtEkAlan1" and the column "EkAlan1". The captions stay empty until etiketleriUygula
        // reads them from the settings.
        for (int i = 0; i < 5; ++i) {
            LblEkAlan[i] = new QLabel(genel);
            auto* e = vn::ui::named<vn::ui::DbEdit>(genel, QStringLiteral("EdtEkAlan%1").arg(i + 1).toLatin1().constData());
            e->bind(AdoStokKart, QStringLiteral("EkAlan%1").arg(i + 1));
            l->addWidget(LblEkAlan[i], i, 0);
            l->addWidget(e, i, 1);
        }
        // The anchor leads nowhere; it is there so that the label emits linkActivated, which opens
        // the settings window.
        LblEkAlanNot = vn::ui::named<QLabel>(genel, "LblEkAlanNot",
                                             QStringLiteral("<a href=\"#\">Ek alan başlıklarını ayarlardan değiştirebilirsiniz.</a>"));
        connect(LblEkAlanNot, &QLabel::linkActivated, this, &TFrmStokKartEkleDuzelt::LblEkAlanNotClick);
        l->addWidget(LblEkAlanNot, 5, 0, 1, 2);
        l->addWidget(isaretKutusu(genel, "EskiStok", QStringLiteral("Eski Stok olarak işaretle"), AdoStokKart), 6, 0, 1, 2);
        l->addWidget(isaretKutusu(genel, "SikKullanilan", QStringLiteral("Sık Kullanılan stok olarak işaretle"), AdoStokKart), 7, 0, 1, 2);
        EdtUyarMaxStokMik = tutarKutusu(genel, "EdtUyarMaxStokMik", AdoStokKart);
        EdtUyarMinStokMik = tutarKutusu(genel, "EdtUyarMinStokMik", AdoStokKart);
        l->addWidget(new QLabel(QStringLiteral("Max Stok Miktarı"), genel), 0, 2);
        l->addWidget(EdtUyarMaxStokMik, 0, 3);
        l->addWidget(new QLabel(QStringLiteral("Minimum Stok Miktarı"), genel), 1, 2);
        l->addWidget(EdtUyarMinStokMik, 1, 3);
        l->addWidget(isaretKutusu(genel, "UyarEksiStok", QStringLiteral("Stok Eksi Kalan verdiğinde uyar"), AdoStokKart), 2, 2, 1, 2);
        l->addWidget(isaretKutusu(genel, "UyarMaxMinMikAktif", QStringLiteral("Max Min Stok miktarlarında uyarı ver"), AdoStokKart), 3, 2, 1, 2);
        RDBarkodTurID = vn::ui::named<vn::ui::DbRadioGroup>(genel, "RDBarkodTurID", QStringLiteral("Barkod Türü"));
        RDBarkodTurID->setItems({QStringLiteral("Standart Barkod"), QStringLiteral("Terazi Barkodu")});
        RDBarkodTurID->bind(AdoStokKart, QStringLiteral("BarkodTurID"));
        l->addWidget(RDBarkodTurID, 4, 2, 2, 2);
        l->addWidget(new QLabel(QStringLiteral("Barkod Miktarını Böl :"), genel), 6, 2);
        l->addWidget(tutarKutusu(genel, "EdtBarkodMiktarBolen", AdoStokKart), 6, 3);
        l->addWidget(new QLabel(QStringLiteral("Stok Garanti Süresi (Gün)"), genel), 7, 2);
        // Shown and edited without decimals because seriNoHesapla adds the value to a date as
        // whole days.
        auto* garanti = tutarKutusu(genel, "EdtGarantiSureGun", AdoStokKart);
        garanti->setDisplayFormat(QStringLiteral("0"));
        garanti->setEditFormat(QStringLiteral("0"));
        l->addWidget(garanti, 7, 3);
        l->addWidget(isaretKutusu(genel, "PerakendeFavoriYap", QStringLiteral("Perakende Satışlarda Hızlı Menüde Göster"), AdoStokKart), 8, 2, 1, 2);
        l->setRowStretch(9, 1);
    }
    PageAyarlar->addTab(genel, QStringLiteral("Genel Ayarlar"));

    auto* ozel = new QWidget(PageAyarlar);
    {
        cxOzelFiyat = vn::ui::named<vn::ui::DataGrid>(ozel, "cxOzelFiyat");
        cxOzelFiyat->setDataset(AdoOzelFiyat);
        // Takes QString because the discount columns below have built names.
        const auto sutun = [this](const QString& alan, const QString& baslik, int genislik) {
            cxOzelFiyat->addColumn(GridColumn::field(alan, baslik, genislik));
        };
        sutun(QStringLiteral("CariUnvan"), QStringLiteral("Cari Unvan"), 200);
        sutun(QStringLiteral("CariOzelFiyatKullan"), QStringLiteral("Cari İçin Özel Fiyatları Kullan"), 90);
        sutun(QStringLiteral("Alis1"), QStringLiteral("Alış Fiyatı"), 80);
        sutun(QStringLiteral("Satis1"), QStringLiteral("Satış Fiyatı"), 80);
        sutun(QStringLiteral("CariOzelIskontoKullan"), QStringLiteral("Cari için Özel İskontoyu Kullan"), 90);
        // The two loops add CIskontoAlis1 to CIskontoAlis5 and then CIskontoSatis1 to
        // CIskontoSatis5, so the purchase discounts stand together before the sale discounts.
        for (int i = 1; i <= 5; ++i)
            sutun(QStringLiteral("CIskontoAlis%1").arg(i), QStringLiteral("Alış İsk.%1").arg(i), 60);
        for (int i = 1; i <= 5; ++i)
            sutun(QStringLiteral("CIskontoSatis%1").arg(i), QStringLiteral("Satış İsk.%1").arg(i), 60);
        // New rows come from "Yeni Ekle", which has the customer chosen first and gives the row
        // its card and customer.
        cxOzelFiyat->setMode(vn::ui::GridEditMode::EditOnly);
        BTNOzelFiyatEkle = vn::ui::named<QPushButton>(ozel, "BTNOzelFiyatEkle", QStringLiteral("Yeni Ekle"));
        BTNOzelFiyatKaydet = vn::ui::named<QPushButton>(ozel, "BTNOzelFiyatKaydet", QStringLiteral("Kaydet"));
        BTNOzelFiyatSil = vn::ui::named<QPushButton>(ozel, "BTNOzelFiyatSil", QStringLiteral("Sil"));
        auto* d = new QHBoxLayout;
        d->addWidget(BTNOzelFiyatEkle);
        d->addWidget(BTNOzelFiyatKaydet);
        d->addWidget(BTNOzelFiyatSil);
        d->addStretch();
        auto* l = new QVBoxLayout(ozel);
        l->addLayout(d);
        l->addWidget(cxOzelFiyat, 1);
    }
    PageAyarlar->addTab(ozel, QStringLiteral("Özel Fiyat Ve İskonto"));

    auto* seri = new QWidget(PageAyarlar);
    {
        // A filter, not a card field, so it is not bound to a dataset. The order of the items
        // matters: BTNSeriNoListeleClick turns the index into the operation code it searches for.
        RDSeriIslemTuru = vn::ui::named<vn::ui::DbRadioGroup>(seri, "RDSeriIslemTuru", QStringLiteral("İŞLEM TÜRÜ"));
        RDSeriIslemTuru->setItems({QStringLiteral("Tüm Kayıtlar"), QStringLiteral("SATIŞLAR"), QStringLiteral("ALIŞLAR")});
        RDSeriIslemTuru->setColumns(3);
        RDSeriIslemTuru->setItemIndex(0);
        EdtSeriNoAra = vn::ui::named<QLineEdit>(seri, "EdtSeriNoAra");
        BTNSeriNoListele = vn::ui::named<QPushButton>(seri, "BTNSeriNoListele", QStringLiteral("SERİ NO LİSTELE"));
        BTNSeriNoYazdir = vn::ui::named<QPushButton>(seri, "BTNSeriNoYazdir", QStringLiteral("YAZDIR"));
        cxSeriNo = vn::ui::named<vn::ui::DataGrid>(seri, "cxSeriNo");
        cxSeriNo->setDataset(AdoSeriNo);
        const auto sutun = [this](const char* alan, const QString& baslik, int genislik) {
            cxSeriNo->addColumn(GridColumn::field(QLatin1String(alan), baslik, genislik));
        };
        sutun("SeriNoTXT", QStringLiteral("Seri No"), 120);
        sutun("HSB_IslemTuruTXT", QStringLiteral("İşlem"), 60);
        sutun("HSB_ChUnvan", QStringLiteral("Cari Unvan"), 180);
        sutun("HSB_FaturaNo", QStringLiteral("Fatura No"), 80);
        sutun("HSB_Tarih", QStringLiteral("Tarih"), 80);
        sutun("HSB_TarihGarantiSonGun", QStringLiteral("Garanti Bitiş"), 90);
        sutun("TTDurumTXT", QStringLiteral("Garanti Durumu"), 140);
        auto* ust = new QHBoxLayout;
        ust->addWidget(RDSeriIslemTuru);
        ust->addWidget(new QLabel(QStringLiteral("Seri No Ara :"), seri));
        ust->addWidget(EdtSeriNoAra, 1);
        ust->addWidget(BTNSeriNoListele);
        ust->addWidget(BTNSeriNoYazdir);
        auto* l = new QVBoxLayout(seri);
        l->addLayout(ust);
        l->addWidget(cxSeriNo, 1);
    }
    PageAyarlar->addTab(seri, QStringLiteral("Seri No"));
    auto* web = new QWidget(PageAyarlar);
    // FormShow finds the page by this object name in order to hide its tab, so the two strings
    // must stay equal.
    web->setObjectName(QStringLiteral("TabWebAyarlari"));
    PageAyarlar->addTab(web, QStringLiteral("Web Ayarları"));
    PageControl1->addTab(PageAyarlar, QStringLiteral("Ayarlar "));

    // ---- "Alis/Satislar"
    auto* alisSatis = new QWidget(PageControl1);
    {
        cxAlisSatis = vn::ui::named<vn::ui::DataGrid>(alisSatis, "cxAlisSatis");
        cxAlisSatis->setDataset(AdoAlisSatis);
        const auto sutun = [this](const char* alan, const QString& baslik, int genislik) {
            cxAlisSatis->addColumn(GridColumn::field(QLatin1String(alan), baslik, genislik));
        };
        sutun("Tarih", QStringLiteral("Tarih"), 80);
        sutun("HSB_ChUnvan", QStringLiteral("Cari"), 180);
        sutun("GirenStokMik", QStringLiteral("Giren Miktar"), 80);
        sutun("CikanStokMik", QStringLiteral("Çıkan Miktar"), 80);
        sutun("Miktar", QStringLiteral("Miktar"), 70);
        sutun("BFiyat", QStringLiteral("Birim Fiyat"), 80);
        sutun("KDVTutar", QStringLiteral("KDV"), 70);
        sutun("Tutar", QStringLiteral("Toplam"), 90);
        sutun("StokBirim", QStringLiteral("Birim"), 50);
        sutun("KDVOran", QStringLiteral("KDV %"), 50);
        sutun("TTIslemTuruTXT", QStringLiteral("İşlem Türü"), 120);
        cxAlisSatis->setMode(vn::ui::GridEditMode::ReadOnly);
        auto* l = new QVBoxLayout(alisSatis);
        l->addWidget(cxAlisSatis);
    }
    PageControl1->addTab(alisSatis, QStringLiteral("Alis/Satislar"));

    // ---- "Bakiyeler"
    auto* bakiyeler = new QWidget(PageControl1);
    {
        PnlBakiye = vn::ui::named<QWidget>(bakiyeler, "PnlBakiye");
        LblBakiye = vn::ui::named<QLabel>(PnlBakiye, "LblBakiye");
        LblBakiye->setTextFormat(Qt::RichText);
        auto* pb = new QVBoxLayout(PnlBakiye);
        pb->addWidget(new QLabel(QStringLiteral("<b>Stok Durumu (Genel)</b>"), PnlBakiye));
        pb->addWidget(LblBakiye);
        pb->addStretch();
        cxDepoDurum = vn::ui::named<vn::ui::DataGrid>(bakiyeler, "cxDepoDurum");
        cxDepoDurum->setDataset(AdoDepoDurum);
        const auto sutun = [this](const char* alan, const QString& baslik, int genislik) {
            cxDepoDurum->addColumn(GridColumn::field(QLatin1String(alan), baslik, genislik));
        };
        sutun("HSBDepoAdi", QStringLiteral("Depo"), 150);
        sutun("TopGiren", QStringLiteral("Giren"), 80);
        sutun("TopCikan", QStringLiteral("Çıkan"), 80);
        sutun("TopKalan", QStringLiteral("Kalan"), 80);
        sutun("TopKalanStokTutar", QStringLiteral("Kalan Tutar"), 90);
        // The three quantities get a total over the warehouses; the amount column gets none. The
        // format of the totals is taken once, when the window is built, while FormShow renews the
        // formats of the columns.
        for (const char* alan : {"TopGiren", "TopCikan", "TopKalan"})
            cxDepoDurum->setSummary(QLatin1String(alan), vn::ui::SummaryKind::Sum, ProgramAyari().EdtSayiFormatMiktar);
        cxDepoDurum->setMode(vn::ui::GridEditMode::ReadOnly);
        auto* depo = new QVBoxLayout;
        depo->addWidget(new QLabel(QStringLiteral("<b>Stok Depo Durumu</b>"), bakiyeler));
        depo->addWidget(cxDepoDurum, 1);
        auto* l = new QHBoxLayout(bakiyeler);
        l->addWidget(PnlBakiye);
        l->addLayout(depo, 1);
    }
    PageControl1->addTab(bakiyeler, QStringLiteral("Bakiyeler"));

    // ---- buttons
    BTNKaydetDevir = vn::ui::named<QPushButton>(this, "BTNKaydetDevir", QStringLiteral("KAYDET > DEVİR ALIŞI YAP"));
    BTNKaydet = vn::ui::named<QPushButton>(this, "BTNKaydet", QStringLiteral("KAYDET (F5)"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("KAPAT"));
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(BTNKaydetDevir);
    dugmeler->addStretch();
    dugmeler->addWidget(BTNKaydet);
    dugmeler->addWidget(BTNKapat);
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(PageControl1, 1);
    ana->addLayout(dugmeler);

    connect(BTNKaydet, &QPushButton::clicked, this, &TFrmStokKartEkleDuzelt::BTNKaydetClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmStokKartEkleDuzelt::BTNKapatClick);
    connect(BTNKaydetDevir, &QPushButton::clicked, this, &TFrmStokKartEkleDuzelt::BTNKaydetDevirClick);
    connect(BTNBarkodOtoKod, &QPushButton::clicked, this, &TFrmStokKartEkleDuzelt::BTNBarkodOtoKodClick);
    connect(BTNStokKoduOtoKod, &QPushButton::clicked, this, &TFrmStokKartEkleDuzelt::BTNStokKoduOtoKodClick);
    connect(BTNKategoriIslem, &QPushButton::clicked, this, &TFrmStokKartEkleDuzelt::BTNKategoriIslemClick);
    connect(BTNResimSec, &QPushButton::clicked, this, &TFrmStokKartEkleDuzelt::BTNResimSecClick);
    connect(BTNResimTemizle, &QPushButton::clicked, this, &TFrmStokKartEkleDuzelt::BTNResimTemizleClick);
    connect(BTNOzelFiyatEkle, &QPushButton::clicked, this, &TFrmStokKartEkleDuzelt::BTNOzelFiyatEkleClick);
    connect(BTNOzelFiyatKaydet, &QPushButton::clicked, this, &TFrmStokKartEkleDuzelt::BTNOzelFiyatKaydetClick);
    connect(BTNOzelFiyatSil, &QPushButton::clicked, this, &TFrmStokKartEkleDuzelt::BTNOzelFiyatSilClick);
    connect(BTNSeriNoListele, &QPushButton::clicked, this, &TFrmStokKartEkleDuzelt::BTNSeriNoListeleClick);
    connect(BTNSeriNoYazdir, &QPushButton::clicked, this, &TFrmStokKartEkleDuzelt::BTNSeriNoYazdirClick);
    // The lines are queried when the page is opened, not with the card, and again on each later
    // visit. That keeps opening a card quick and shows movements booked in the meantime.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this, alisSatis](int) {
        if (PageControl1->currentWidget() == alisSatis)
            AlisSatisYukle();
    });
    // Reacts to page changes inside "Ayarlar " alone; coming back to it from another outer page
    // does not run the search again.
    connect(PageAyarlar, &QTabWidget::currentChanged, this, [this, seri](int) {
        if (PageAyarlar->currentWidget() == seri)
            BTNSeriNoListeleClick();
    });
    // The unit is a free text with the settings' list to choose from.
    connect(EdtStokBirim, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        // The box can change its text while no card row exists, for example when its list is
        // filled. The isEnabled test keeps a read-only card untouched, since disabling PnlStokKart
        // disables this child too.
        if (!AdoStokKart->isOpen() || AdoStokKart->isEmpty() || !EdtStokBirim->isEnabled())
            return;
        // Without this comparison, setting the box to the value the card already has would put the
        // card into edit mode.
        if (AdoStokKart->field(QStringLiteral("StokBirim")).asString() == t)
            return;
        // edit() is called only when the card is not being edited yet; if it is refused, the text
        // is not written.
        if (AdoStokKart->isEditing() || AdoStokKart->edit())
            AdoStokKart->field(QStringLiteral("StokBirim")).setValue(t);
    });
    // A shortcut does not pass through the button, so the disabled state has to be checked here or
    // F5 would save a read-only card.
    addKey(Qt::Key_F5, [this] {
        if (BTNKaydet->isEnabled())
            BTNKaydetClick();
    });
    // Enter moves on in the card's fields (the grids keep their own Enter).
    for (QWidget* alanlar : {PnlStokKart, genel}) {
        addKey(Qt::Key_Return, [this] { focusNextChild(); }, vn::ui::KeyPolicy::Exact, alanlar);
        // Qt reports the keypad's Enter with the keypad modifier set, so an exact match without
        // modifiers would miss it.
        addKey(Qt::Key_Enter, [this] { focusNextChild(); }, vn::ui::KeyPolicy::AnyModifiers, alanlar);
    }
    // Goes through the close button's handler so that a special-price row being edited is
    // cancelled as well.
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

TFrmStokKartEkleDuzelt::~TFrmStokKartEkleDuzelt() = default;

// ---------------------------------------------------------------- entry

int TFrmStokKartEkleDuzelt::FnkStokKartIslem(int StokID, TStKartGosterTuru StkKartGosterTuru)
{
    // Returns the ID of the card shown or created, and 0 when access is refused, no card is found,
    // loading fails or a new card is closed unsaved. The right is tested before anything is loaded
    // or changed in the window.
    if (AktifKullaniciYetkisi(QStringLiteral("ScrYetkiStoklar")) == QLatin1String("SALTOKUNUR")) {
        vn::ui::Dialogs::message(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
        return 0;
    }
    // An ID of 0 makes sense for a new card alone, where StokID is ignored.
    if (StokID == 0 && StkKartGosterTuru != StKartYeniEkle) {
        vn::ui::Dialogs::message(QStringLiteral("Stok Kartı Bulunamadı!\rMevcut bir stoğun bilgilerini görebilirsiniz."));
        return 0;
    }
    m_tur = StkKartGosterTuru;
    // Switched off first because an earlier call may have left it on; it comes back below for a
    // new card when the hook is set.
    BTNKaydetDevir->setEnabled(false);
    // A new card starts from an empty list: closed unsaved, nothing is the result.
    if (!kartYukle(m_tur == StKartYeniEkle ? 0 : StokID))
        return 0;
    // The query succeeded but found no row for this ID. A new card is exempt because its list is
    // meant to be empty at this point.
    if (m_tur != StKartYeniEkle && AdoStokKart->isEmpty()) {
        vn::ui::Dialogs::message(QStringLiteral("Stok Kartı Bulunamadı!\rMevcut bir stoğun bilgilerini görebilirsiniz."));
        return 0;
    }
    // Set in both directions on every call, so a window used read-only before becomes editable
    // again.
    const bool yazilir = m_tur != StKartSaltOkunur;
    PnlStokKart->setEnabled(yazilir);
    PnlBakiye->setEnabled(yazilir);
    BTNKaydet->setEnabled(yazilir);
    if (m_tur == StKartYeniEkle) {
        // The list is filled before append() on purpose. Filling can change the box's text, and
        // with the dataset still empty the text handler returns at its isEmpty test instead of
        // writing a unit into the new card.
        StokBirimListesiDoldur(EdtStokBirim);
        BTNKaydetDevir->setEnabled(static_cast<bool>(DevirStokAlis));
        AdoStokKart->append();
        yeniKartDegerleri();
    }
    // Blocks until the window is closed; FormShow runs inside this call, when the card or the
    // appended row is already in place.
    showModal();
    // The close button leaves the card's edit open, so unsaved input is dropped here. Cancelling
    // an appended row empties the list again and the result is 0; an existing card 42 closed
    // unsaved still returns 42.
    if (AdoStokKart->isEditing())
        AdoStokKart->cancel();
    return kartID();
}

// Loads a card and everything that depends on it; StokID 0 gives the empty list a new card starts
// from. Returns false when the card itself cannot be opened. A failure in the special prices or
// warehouse balances is reported but does not stop the load.
bool TFrmStokKartEkleDuzelt::kartYukle(int StokID)
{
    const TBaglam b = AktifBaglam();
    AdoStokKart->close();
    AdoStokKart->setQuery(TStokKartSQL::KartSQL(b.tur, b.onEk, StokID));
    AdoStokKart->setBaseTable(b.onEk + QStringLiteral("StokKart"));
    if (!SonucGoster(TFonkDB::Ac(b, *AdoStokKart)))
        return false;
    // Applied on each load, so the price boxes follow a format changed in the settings since the
    // last card.
    const QString format = ProgramAyari().EdtSayiFormatTutar;
    for (vn::ui::DbAmountEdit* e : {EdtAlisFiyat1, EdtSatisFiyat1, EdtSatisFiyatPerakende})
        e->setDisplayFormat(format);
    // These calls take the ID or the values from AdoStokKart and must therefore come after it has
    // been opened.
    ozelFiyatYukle();
    resimGoster();
    depoDurumYukle();
    bakiyeGoster();
    // Closed so that the previous card's rows cannot appear under this one; opening their pages
    // fills them again.
    AdoAlisSatis->close();
    AdoSeriNo->close();
    return true;
}

// Used for the first append and again when KartKaydet has to start a new card over, so both begin
// with the same defaults.
void TFrmStokKartEkleDuzelt::yeniKartDegerleri()
{
    YeniStokKartDegerleri(*AdoStokKart, ProgramAyari());
}

// 0 means that no card is loaded, and callers test for it. The dependent queries pass it on as it
// is.
int TFrmStokKartEkleDuzelt::kartID() const
{
    if (!AdoStokKart->isOpen() || AdoStokKart->isEmpty())
        return 0;
    return AdoStokKart->field(QStringLiteral("StokID")).asInteger();
}

// ---------------------------------------------------------------- showing

void TFrmStokKartEkleDuzelt::FormShow()
{
    // The number formats are read at each showing, not in the constructor, so changed settings
    // reach a window that is used again.
    const QString miktar = ProgramAyari().EdtSayiFormatMiktar;
    const QString tutar = ProgramAyari().EdtSayiFormatTutar;
    sutunBicimi(cxAlisSatis, {"GirenStokMik", "CikanStokMik", "Miktar"}, miktar);
    sutunBicimi(cxAlisSatis, {"BFiyat", "KDVTutar", "Tutar"}, tutar);
    sutunBicimi(cxDepoDurum, {"TopGiren", "TopCikan", "TopKalan"}, miktar);
    sutunBicimi(cxDepoDurum, {"TopKalanStokTutar"}, tutar);
    sutunBicimi(cxOzelFiyat, {"Alis1", "Satis1"}, tutar);
    cxSeriNo->setMode(vn::ui::GridEditMode::ReadOnly);
    PageAyarlar->setTabVisible(PageAyarlar->indexOf(findChild<QWidget*>(QStringLiteral("TabWebAyarlari"))), false);
    // The unit is read before the list is refilled because filling can replace the box's text.
    const QString birim = AdoStokKart->field(QStringLiteral("StokBirim")).asString();
    {
        // Without the blocker, refilling the list would fire the text handler, which would write a
        // passing value into StokBirim and put an untouched card into edit mode.
        const QSignalBlocker b(EdtStokBirim);
        StokBirimListesiDoldur(EdtStokBirim);
        EdtStokBirim->setCurrentText(birim);
    }
    etiketleriUygula();
    // Each showing starts on the first pages. As the lists load on a page change, this also makes
    // the next visit to their pages a real change that loads them for the new card.
    PageControl1->setCurrentIndex(0);
    PageAyarlar->setCurrentIndex(0);
    EdtBarkod->setFocus();
}

// The captions are program settings and not part of the card; they are the same for all cards.
void TFrmStokKartEkleDuzelt::etiketleriUygula()
{
    const TProgramAyarlari& a = ProgramAyari();
    const QString etiketler[5] = {a.edtStok_EkAlan1, a.edtStok_EkAlan2, a.edtStok_EkAlan3, a.edtStok_EkAlan4,
                                  a.edtStok_EkAlan5};
    for (int i = 0; i < 5; ++i)
        LblEkAlan[i]->setText(etiketler[i]);
}

// The settings window is modal, so the captions are read again only after the user has finished
// there.
void TFrmStokKartEkleDuzelt::LblEkAlanNotClick()
{
    FormGetir(FrmAyarlar)->showModal();
    etiketleriUygula();
}

// Takes the path from the card's current buffer, so a picture chosen but not yet saved is shown
// too. A closed dataset counts as an empty path.
void TFrmStokKartEkleDuzelt::resimGoster()
{
    const QString yol = AdoStokKart->isOpen() ? AdoStokKart->field(QStringLiteral("ResimYolu")).asString() : QString();
    if (Fonk)
        Fonk->ResimGoster(yol, ImgResim);
}

// Builds the panel as an HTML table from the balance columns of the card's row. It runs from
// kartYukle, before a new card's row is appended, so a new card shows the captions with empty
// values.
void TFrmStokKartEkleDuzelt::bakiyeGoster()
{
    QString metin = QStringLiteral("<table>");
    for (const auto& s : kBakiyeSatirlari) {
        const vn::db::Field* f = AdoStokKart->isOpen() ? AdoStokKart->findField(QLatin1String(s.alan)) : nullptr;
        // A missing column or an empty list gives a blank, a text column such as TTLimitDurumTXT
        // is taken as it is, and the rest is formatted as a number.
        const QString deger = !f || AdoStokKart->isEmpty() ? QString()
                              : f->dataType() == DataType::String ? f->asString()
                                                                   : tutarMetni(f->asFloat());
        // The label renders rich text, so a value containing "<" or "&" would be read as markup if
        // it were not escaped.
        metin += QStringLiteral("<tr><td>") + QString::fromUtf8(s.baslik) + QStringLiteral(" :</td><td align=\"right\">") +
                 deger.toHtmlEscaped() + QStringLiteral("</td></tr>");
    }
    LblBakiye->setText(metin + QStringLiteral("</table>"));
}

// Shows the error itself and returns nothing; after a failure the grid simply has no rows, because
// the old ones were closed first.
void TFrmStokKartEkleDuzelt::depoDurumYukle()
{
    AdoDepoDurum->close();
    const TBaglam b = AktifBaglam();
    AdoDepoDurum->setQuery(TStokKartSQL::DepoDurumSQL(b.onEk, kartID()));
    SonucGoster(TFonkDB::Ac(b, *AdoDepoDurum));
}

// With a CIskID above 0 the cursor moves to that row after the reload, which lets "Yeni Ekle" land
// on the row it has just created. The default load stays on the first position.
void TFrmStokKartEkleDuzelt::ozelFiyatYukle(int CIskID)
{
    AdoOzelFiyat->close();
    const TBaglam b = AktifBaglam();
    AdoOzelFiyat->setQuery(TStokKartSQL::OzelFiyatSQL(b.onEk, kartID()));
    if (SonucGoster(TFonkDB::Ac(b, *AdoOzelFiyat)) && CIskID > 0)
        AdoOzelFiyat->locate(QStringLiteral("CIskID"), CIskID);
}

// Closing first guarantees a fresh query for the current card at every visit to the page.
void TFrmStokKartEkleDuzelt::AlisSatisYukle()
{
    AdoAlisSatis->close();
    const TBaglam b = AktifBaglam();
    AdoAlisSatis->setQuery(TStokKartSQL::AlisSatisSQL(b.tur, b.onEk, kartID()));
    SonucGoster(TFonkDB::Ac(b, *AdoAlisSatis));
}

// ---------------------------------------------------------------- saving

bool TFrmStokKartEkleDuzelt::KartKaydet()
{
    // Saves the card and, through AdoOzelFiyat, the special-price row being edited in one step.
    // True means both are stored; on false the error has been shown and the window should stay
    // open.
    if (!AdoStokKart->isOpen() || AdoStokKart->isEmpty())
        return false;
    // Must be read before saving: once the card has posted, its state is no longer Insert and a
    // new card could not be told from an old one.
    const bool yeni = AdoStokKart->state() == vn::db::DatasetState::Insert;
    const TSonuc s = StokKartKaydet(AktifBaglam(), *AdoStokKart, AdoOzelFiyat);
    if (SonucGoster(s))
        return true;
    // The card's own post failed: it is still being edited, nothing changed.
    if (AdoStokKart->isEditing())
        return false;
    // Rolled back after the card had posted: the card comes back as the database has it.
    const int id = yeni ? 0 : kartID();
    // Cancelled before the reload, because kartYukle closes and reopens this dataset.
    if (AdoOzelFiyat->isEditing())
        AdoOzelFiyat->cancel();
    // For a new card id is 0, since the ID it received while posting was rolled back and no longer
    // exists in the database. The window then goes back to an empty list with a fresh row holding
    // the default values; an existing card is read again under its own ID.
    if (id > 0) {
        kartYukle(id);
    } else {
        kartYukle(0);
        AdoStokKart->append();
        yeniKartDegerleri();
    }
    return false;
}

// Special prices refer to the card's ID, so adding or deleting one first stores pending card
// edits. Returns true when there is nothing to save and false when the save was refused, in which
// case the caller stops.
bool TFrmStokKartEkleDuzelt::kartDuzenleniyorsaKaydet()
{
    if (!AdoStokKart->isEditing())
        return true;
    return KartKaydet();
}

// A refused save leaves the window open, with the message already shown by KartKaydet.
void TFrmStokKartEkleDuzelt::BTNKaydetClick()
{
    if (KartKaydet())
        closeWithResult(vn::ui::mrOk);
}

// Only the special-price row is cancelled here; the card's own edit is dropped by FnkStokKartIslem
// after showModal returns.
void TFrmStokKartEkleDuzelt::BTNKapatClick()
{
    if (AdoOzelFiyat->isEditing())
        AdoOzelFiyat->cancel();
    closeWithResult(vn::ui::mrCancel);
}

void TFrmStokKartEkleDuzelt::BTNKaydetDevirClick()
{
    // The order of the tests matters: KartKaydet stands last, so nothing is stored when the window
    // is in another mode or no hook is set.
    if (m_tur != StKartYeniEkle || !DevirStokAlis || !KartKaydet())
        return;
    // The ID exists only after the save. The hook runs while this window is still open, and the
    // window closes once it returns.
    DevirStokAlis(kartID());
    closeWithResult(vn::ui::mrOk);
}

// ---------------------------------------------------------------- codes, category, picture

void TFrmStokKartEkleDuzelt::kodVer(vn::ui::DbEdit* edit, const QString& kodAdi)
{
    // The name kodAdi serves twice: as the kind of code asked from OtoKodVer and as the card's
    // column that receives it.
    if (!AdoStokKart->isOpen() || AdoStokKart->isEmpty() || !Fonk)
        return;
    const QString alan = kodAdi;
    // With this setting on, a code already present is kept and the focus just moves on; blanks
    // alone count as empty. With it off, the existing code is replaced.
    if (ProgramAyari().CBKodBolumuBossaKodVer && !AdoStokKart->field(alan).asString().trimmed().isEmpty()) {
        focusNextChild();
        return;
    }
    bool basarili = false;
    const QString kod = Fonk->OtoKodVer(kodAdi, true, &basarili);
    // The code is written only when one was really produced and the card can be edited.
    if (basarili && (AdoStokKart->isEditing() || AdoStokKart->edit())) {
        AdoStokKart->field(alan).setValue(kod);
        edit->refresh();
    }
    // The click left the focus on the button. Going to the code box first makes focusNextChild
    // continue from there, so the user lands on the control after the code.
    edit->setFocus();
    focusNextChild();
}

void TFrmStokKartEkleDuzelt::BTNBarkodOtoKodClick()
{
    kodVer(EdtBarkod, QStringLiteral("Barkod"));
}

void TFrmStokKartEkleDuzelt::BTNStokKoduOtoKodClick()
{
    kodVer(EdtStokKoduTXT, QStringLiteral("StokKoduTXT"));
}

void TFrmStokKartEkleDuzelt::BTNKategoriIslemClick()
{
    if (!AdoStokKart->isOpen() || AdoStokKart->isEmpty())
        return;
    // The current category is handed over as the starting choice, and the returned ID replaces it.
    const int id = FormGetir(FrmKategoriSec)->fnkKategoriSecBul(
        AdoStokKart->field(QStringLiteral("KategoriID")).asInteger(), KatStokKart1);
    if (AdoStokKart->isEditing() || AdoStokKart->edit()) {
        AdoStokKart->field(QStringLiteral("KategoriID")).setValue(id);
        // KategoriAdi is the text on screen. Setting KategoriID alone would leave the old name
        // visible until the card is loaded again.
        AdoStokKart->field(QStringLiteral("KategoriAdi")).setValue(TFrmKategoriSec::fnkKategoriTXT(id));
    }
}

void TFrmStokKartEkleDuzelt::BTNResimSecClick()
{
    if (!AdoStokKart->isOpen() || AdoStokKart->isEmpty() || !Fonk)
        return;
    // ResimYukle works on the dataset, so the picture is drawn afterwards from the path the card
    // then holds.
    Fonk->ResimYukle(*AdoStokKart);
    resimGoster();
}

void TFrmStokKartEkleDuzelt::BTNResimTemizleClick()
{
    if (!AdoStokKart->isOpen() || AdoStokKart->isEmpty())
        return;
    // Empties the path in the edit buffer alone: it reaches the database when the card is saved
    // and comes back if the edit is cancelled. The picture file is not touched here.
    if (AdoStokKart->isEditing() || AdoStokKart->edit())
        AdoStokKart->field(QStringLiteral("ResimYolu")).setValue(QString());
    ImgResim->clear();
    ImgResim->hide();
}

// ---------------------------------------------------------------- special prices

void TFrmStokKartEkleDuzelt::BTNOzelFiyatEkleClick()
{
    // A new card has no ID to attach a price to, so it is saved first. That save stands even if
    // the user then picks no customer: closing the window afterwards returns the new card's ID.
    // The last test is for a customer selection service being installed.
    if (!kartDuzenleniyorsaKaydet() || kartID() == 0 || !Servis::FrmCariKartSecGoster.kurulu())
        return;
    const TCariKartSecimi secim = Servis::FrmCariKartSecGoster();
    // The choice must be confirmed and its dataset must hold a row before the fields below are
    // read.
    if (!secim.CBCariSecimOK || !secim.ADOCariSec || secim.ADOCariSec->isEmpty())
        return;
    const int cari = secim.ADOCariSec->field(QStringLiteral("CariID")).asInteger();
    const QString unvan = secim.ADOCariSec->field(QStringLiteral("Unvan")).asString();
    const TDegerSonuc<int> s = OzelFiyatEkle(AktifBaglam(), *AdoOzelFiyat, *AdoStokKart, cari, unvan);
    // The result carries the new row's ID; the list is reloaded and the cursor placed on it, ready
    // for the prices to be entered.
    if (SonucGoster(s))
        ozelFiyatYukle(s.deger);
}

void TFrmStokKartEkleDuzelt::BTNOzelFiyatKaydetClick()
{
    // With the card in edit, the whole save is used so that card and price row succeed or fail
    // together.
    if (AdoStokKart->isEditing()) {
        KartKaydet();  // the row being edited goes with it
        return;
    }
    // Otherwise a row is saved alone, provided that it exists, belongs to a card and is really
    // being edited.
    if (!AdoOzelFiyat->isOpen() || AdoOzelFiyat->isEmpty() ||
        AdoOzelFiyat->field(QStringLiteral("StokID")).asInteger() <= 0 || !AdoOzelFiyat->isEditing())
        return;
    SonucGoster(OzelFiyatKaydet(*AdoOzelFiyat));
}

void TFrmStokKartEkleDuzelt::BTNOzelFiyatSilClick()
{
    // Pending card edits are stored before the question is asked, so they remain saved even if the
    // user answers no.
    if (!kartDuzenleniyorsaKaydet())
        return;
    if (!AdoOzelFiyat->isOpen() || AdoOzelFiyat->isEmpty())
        return;
    if (!vn::ui::Dialogs::yesNo(QStringLiteral("Uyarı"), QStringLiteral("Özel iskontoyu silmek istiyor musunuz?")))
        return;
    SonucGoster(OzelFiyatSil(*AdoOzelFiyat));
}

// ---------------------------------------------------------------- serial numbers

void TFrmStokKartEkleDuzelt::seriNoHesapla(Dataset& ds)
{
    // Runs for a serial number row. DirektGiris selects the source: a direct entry uses
    // HSB_DirektUnvan and its own Tarih, others use HSB_HrkUnvan and the invoice's
    // HSB_FaturaTarih.
    const bool direkt = ds.field(QStringLiteral("DirektGiris")).asBoolean();
    ds.field(QStringLiteral("HSB_ChUnvan"))
        .setValue(ds.field(direkt ? QStringLiteral("HSB_DirektUnvan") : QStringLiteral("HSB_HrkUnvan")).asString());
    // The list belongs to one card, so the name is taken from the card instead of the row.
    ds.field(QStringLiteral("HSB_StokAdi")).setValue(AdoStokKart->field(QStringLiteral("StokAdi")).asString());
    // 0 is a sale and any other code is labelled a purchase; the filter in BTNSeriNoListeleClick
    // uses 0 and 1 in the same sense.
    ds.field(QStringLiteral("HSB_IslemTuruTXT"))
        .setValue(ds.field(QStringLiteral("IslemKodu")).asInteger() == 0 ? QStringLiteral("SATIŞ") : QStringLiteral("ALIŞ"));
    const QDateTime tarih =
        ds.field(direkt ? QStringLiteral("Tarih") : QStringLiteral("HSB_FaturaTarih")).asDateTime();
    // Without a date there is no warranty end to work out, so both dates and the status stay
    // empty.
    if (!tarih.isValid()) {
        ds.field(QStringLiteral("HSB_Tarih")).clear();
        ds.field(QStringLiteral("HSB_TarihGarantiSonGun")).clear();
        ds.field(QStringLiteral("TTDurumTXT")).clear();
        return;
    }
    // The warranty counts from the entry or invoice date: 1 March with 30 days ends on 31 March,
    // and 0 days ends on the same day. The days come from the card's buffer, including an unsaved
    // change.
    const QDate sonGun = tarih.date().addDays(AdoStokKart->field(QStringLiteral("GarantiSureGun")).asInteger());
    ds.field(QStringLiteral("HSB_Tarih")).setValue(tarih);
    ds.field(QStringLiteral("HSB_TarihGarantiSonGun")).setValue(QDateTime(sonGun, QTime(0, 0)));
    // A valid Bugun takes the place of the computer's date, which makes the status reproducible
    // for a fixed day.
    ds.field(QStringLiteral("TTDurumTXT")).setValue(GarantiDurumTXT(sonGun, Bugun.isValid() ? Bugun : QDate::currentDate()));
}

void TFrmStokKartEkleDuzelt::BTNSeriNoListeleClick()
{
    // Closed before the card test, so that no rows of an earlier search remain when there is no
    // card.
    AdoSeriNo->close();
    if (kartID() == 0) {
        vn::ui::Dialogs::message(QStringLiteral("Stok Kartı seçilmemiş."));
        return;
    }
    const TBaglam b = AktifBaglam();
    const int secim = RDSeriIslemTuru->itemIndex();
    // Turns the radio index into the operation code: 1 (SATIŞLAR) becomes 0, 2 (ALIŞLAR) becomes
    // 1, and everything else becomes -1 for all records. The search text is passed as typed.
    AdoSeriNo->setQuery(TStokKartSQL::SeriNoSQL(b.onEk, kartID(), secim == 1 ? 0 : secim == 2 ? 1 : -1,
                                                EdtSeriNoAra->text()));
    SonucGoster(TFonkDB::Ac(b, *AdoSeriNo));
}

void TFrmStokKartEkleDuzelt::BTNSeriNoYazdirClick()
{
    // A list already open is printed as it stands; otherwise it is searched first. If that fails
    // the dataset is still closed and the next test ends the method.
    if (!AdoSeriNo->isOpen())
        BTNSeriNoListeleClick();
    if (!AdoSeriNo->isOpen() || !FrmYazdirDizayn || !Fonk)
        return;
    // Paired with the same call with false at the end, which stands outside the if so that it also
    // runs when the layout cannot be loaded. Leaving early between the two would skip it.
    Fonk->cxFilterToDateSetAcKapa(*cxSeriNo, *AdoSeriNo, QString(), true);
    if (FrmYazdirDizayn->LoadFromFile(QStringLiteral("SeriNo-Etiket1.fr3"))) {
        // The report reaches the rows under the name "SeriNo", so the layout file has to use that
        // name.
        FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("SeriNo"), AdoSeriNo);
        FrmYazdirDizayn->ShowReport();
    }
    Fonk->cxFilterToDateSetAcKapa(*cxSeriNo, *AdoSeriNo, QString(), false);
}
