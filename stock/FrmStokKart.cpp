/*
 * Builds and drives the stock card window: a paged search list on the left, the picked card on
 * tabs on the right. AdoStokKart feeds both the list and the bound editors, so moving its current
 * row changes the card, and its currentRowChanged signal runs KartiGoster, which reloads balances,
 * warehouse totals, picture and special prices by the card's id. A search runs through
 * BTNStokBulClick, which turns the search controls into options and reopens the list at page
 * iSayfaNo. Edits stay in the dataset until KartKaydet stores them together with the special price
 * row; a search or closing the window cancels what is still open. FormShow must come before the
 * first search, as it sets the page, the sort text and the combo lists.
 */
#include "stock/FrmStokKart.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "core/KategoriKurali.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "core/Yetki.h"
#include "core/ui/Fonk.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmKategoriSec.h"
#include "core/ui/FrmYazdirDizayn.h"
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
#include "stock/FrmStokKartEkleDuzelt.h"
#include "stock/HizmetKartiKurali.h"
#include "stock/StokBakiyeSQL.h"
#include "stock/StokKartKurali.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

TFrmStokKart* FrmStokKart = nullptr;

using vn::db::Dataset;
using vn::ui::GridColumn;

namespace {

// Binds the box to one field of ds, so what is typed goes to the dataset's current row and the
// form keeps no copy of its own. The alan text must match a column of the query that ds is opened
// with.
vn::ui::DbEdit* skMetin(QWidget* parent, const char* ad, Dataset* ds, const char* alan)
{
    auto* e = vn::ui::named<vn::ui::DbEdit>(parent, ad);
    e->bind(ds, QLatin1String(alan));
    return e;
}

// Like skMetin, but for numbers. The display format is not set here: a caller that wants one adds
// the box to m_tutarKutulari or m_miktarKutulari, and FormShow formats both lists.
vn::ui::DbAmountEdit* skTutar(QWidget* parent, const char* ad, Dataset* ds, const char* alan)
{
    auto* e = vn::ui::named<vn::ui::DbAmountEdit>(parent, ad);
    e->bind(ds, QLatin1String(alan));
    return e;
}

// The object name is made from the field: EskiStok gives CBEskiStok. The joined QByteArray is a
// temporary, so the pointer from constData() holds only until this statement ends.
vn::ui::DbCheckBox* skIsaret(QWidget* parent, const char* alan, const QString& baslik, Dataset* ds)
{
    auto* c = vn::ui::named<vn::ui::DbCheckBox>(parent, (QByteArray("CB") + alan).constData(), baslik);
    c->bind(ds, QLatin1String(alan));
    return c;
}

// "Bakiyeler ": a caption, the in (purchase) and the out (sale) figure.
const struct {
    const char* baslik;
    const char* giren;
    const char* cikan;
    // Picks the number format of both boxes in the row: true puts them in m_miktarKutulari, false
    // in m_tutarKutulari. Only the first row holds quantities.
    bool miktar;
} kSkBakiyeSatirlari[] = {
    {"Miktar", "HSB_GirStokMik", "HSB_CikStokMik", true},
    {"Toplam Tutar", "HSB_GirStokTutar", "HSB_CikStokTutar", false},
    {"KDV Tutarı", "HSB_KDVTutarAlis", "HSB_KDVTutarSatis", false},
    {"İskonto Tutarı", "HSB_IskAlisTutar", "HSB_IskSatisTutar", false},
    {"Net Tutar (KDV Hariç)", "HSB_KDVSizGirenStokTutar", "HSB_KDVSizCikanStokTutar", false},
    {"Ort. Birim Fiyat (KDV Hariç)", "HSB_OrtBirimFiyatGirenKDVHaric", "HSB_OrtBirimFiyatCikanKDVHaric", false},
    {"Ort. Birim Fiyat (KDV Dahil)", "HSB_OrtBirimFiyatGirenKDVDahil", "HSB_OrtBirimFiyatCikanKDVDahil", false},
};

// Menu caption and report template of each print. The position is the number that the menu action
// hands to Yazdir, and YazdirSayisi takes its count from here, so a new row becomes a new print
// without other changes.
const struct {
    const char* menu;
    const char* sablon;
} kSkBaskilar[] = {
    {"Stok Kartları -1", "StokKart-StokKarti1.fr3"},
    {"Stok Kartları -2", "StokKart-StokKarti2.fr3"},
    {"Stok Listesi -1", "StokKart-StokListesi1.fr3"},
    {"Stok Listesi -2", "StokKart-StokListesi2.fr3"},
    {"Stok Durum Listesi -1", "StokKart-StokKartBakiyeleri1.fr3"},
    {"Stok Durum Listesi -2", "StokKart-StokKartBakiyeleri2.fr3"},
    {"Stok Barkod", "StokKart-Barkod-Liste.fr3"},
};

// Page size put in EdtListeSayisi at the start; AramaSecenekleri also hands it to KayitSayisiOku
// beside the typed text.
constexpr int kSkListeSayisi = 20;

}  // namespace

// Creates the datasets first because the editors bind to them, then the widgets, then the two
// hand-made links, and connects the signals last. No query is run here; loading waits for
// FormShow.
TFrmStokKart::TFrmStokKart(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmStokKart"));
    setWindowTitle(QStringLiteral("Stok Kart"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1150, 680);

    // Each dataset gets the form as parent, so it lives as long as the window, and carries the
    // same text as object name and dataset name.
    const auto veri = [this](const char* ad) {
        auto* ds = new Dataset(nullptr, this);
        ds->setObjectName(QLatin1String(ad));
        ds->setName(QLatin1String(ad));
        return ds;
    };
    AdoStokKart = veri("AdoStokKart");
    HSBStokBakiye = veri("HSBStokBakiye");
    // These figures are worked out by a query and have no row of their own to store, so the
    // dataset refuses edits even if an editor bound to it did not.
    HSBStokBakiye->setReadOnly(true);
    AdoDepoDurum = veri("AdoDepoDurum");
    AdoDepoDurum->setReadOnly(true);
    AdoOzelFiyat = veri("AdoOzelFiyat");

    // ---- toolbar
    const auto dugme = [this](const char* ad, const QString& metin) { return vn::ui::named<QPushButton>(this, ad, metin); };
    BTNYeniStok = dugme("BTNYeniStok", QStringLiteral(" YENİ STOK "));
    BTNKaydet = dugme("BTNKaydet", QStringLiteral("KAYDET"));
    BTNDuzelt = dugme("BTNDuzelt", QStringLiteral("DÜZELT"));
    BTNStokSil = dugme("BTNStokSil", QStringLiteral(" STOK SİL "));
    BTNYazdir = dugme("BTNYazdir", QStringLiteral("YAZDIR"));
    // QPushButton::setMenu does not take ownership of the menu, so the button is made its parent
    // and deletes it.
    PMYazdir = new QMenu(BTNYazdir);
    PMYazdir->setObjectName(QStringLiteral("PMYazdir"));
    // The action keeps its own copy of i. Captured by reference, it would point to a loop variable
    // that is gone by the time the menu is used.
    for (int i = 0; i < YazdirSayisi(); ++i)
        PMYazdir->addAction(QString::fromUtf8(kSkBaskilar[i].menu), this, [this, i] { Yazdir(i); });
    BTNYazdir->setMenu(PMYazdir);
    BTNKapat = dugme("BTNKapat", QStringLiteral("KAPAT"));
    auto* arac = new QHBoxLayout;
    for (QPushButton* b : {BTNYeniStok, BTNKaydet, BTNDuzelt, BTNStokSil, BTNYazdir})
        arac->addWidget(b);
    arac->addStretch();
    arac->addWidget(BTNKapat);

    // ---- search panel and list
    auto* sol = new QWidget(this);
    EdtAraBul = vn::ui::named<QLineEdit>(sol, "EdtAraBul");
    BTNStokBul = vn::ui::named<QPushButton>(sol, "BTNStokBul", QStringLiteral("STOK BUL"));
    BTNGeri = vn::ui::named<QPushButton>(sol, "BTNGeri", QStringLiteral("<<"));
    BTNIleri = vn::ui::named<QPushButton>(sol, "BTNIleri", QStringLiteral(">>"));
    LblSayfa = vn::ui::named<QLabel>(sol, "LblSayfa");
    CBAramaSecenekleriGenislet =
        vn::ui::namedCheck(sol, "CBAramaSecenekleriGenislet", QStringLiteral("Arama Seçeneklerini Genişlet"));
    GBAramaSecenekleri = vn::ui::named<QGroupBox>(sol, "GBAramaSecenekleri", QStringLiteral("DİĞER ARAMA SEÇENEKLERİ"));
    // The one search field ticked at the start, so a typed text is looked for in the names. With
    // all three unticked AramaSecenekleri drops the text.
    CBStokAdiAra = vn::ui::namedCheck(GBAramaSecenekleri, "CBStokAdiAra", QStringLiteral("Stok Adı Ara"), true);
    CBBarkodAra = vn::ui::namedCheck(GBAramaSecenekleri, "CBBarkodAra", QStringLiteral("Barkod Ara"));
    CBStokKoduAra = vn::ui::namedCheck(GBAramaSecenekleri, "CBStokKoduAra", QStringLiteral("Stok Kodu Ara"));
    EdtListeSayisi = vn::ui::named<QLineEdit>(GBAramaSecenekleri, "EdtListeSayisi");
    EdtListeSayisi->setText(QString::number(kSkListeSayisi));
    CBMiktarAraAktif = vn::ui::namedCheck(GBAramaSecenekleri, "CBMiktarAraAktif", QStringLiteral("Stok Miktarı"));
    // The item's data, not its caption, goes to the search as the comparison sign. Picking
    // "Büyüktür" with 10 in the box beside it passes ">" and 10.
    EdtBulStkMikBK = vn::ui::named<QComboBox>(GBAramaSecenekleri, "EdtBulStkMikBK");
    EdtBulStkMikBK->addItem(QStringLiteral("Eşittir"), QStringLiteral("="));
    EdtBulStkMikBK->addItem(QStringLiteral("Büyüktür"), QStringLiteral(">"));
    EdtBulStkMikBK->addItem(QStringLiteral("Küçüktür"), QStringLiteral("<"));
    EdtBulStokMiktar = vn::ui::named<QLineEdit>(GBAramaSecenekleri, "EdtBulStokMiktar");
    CBEskiStoklariGoster =
        vn::ui::namedCheck(GBAramaSecenekleri, "CBEskiStoklariGoster", QStringLiteral("Eski Stokları Göster"));
    CBSikKullanilan = vn::ui::namedCheck(GBAramaSecenekleri, "CBSikKullanilan",
                                         QStringLiteral("Sık Kullanılan Stok Kartlarını Listele"));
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
        g->addWidget(CBEskiStoklariGoster, 3, 0, 1, 3);
        g->addWidget(CBSikKullanilan, 4, 0, 1, 3);
        g->addWidget(CBKategoriAraAktif, 5, 0, 1, 3);
        g->addWidget(EdtKategoriAra, 6, 0, 1, 3);
    }
    // Hiding the box only saves room: AramaSecenekleri reads these controls whether they are
    // visible or not, so a tick made earlier still counts after the box is folded away.
    GBAramaSecenekleri->hide();
    cxStokListe = vn::ui::named<vn::ui::DataGrid>(sol, "cxStokListe");
    cxStokListe->setDataset(AdoStokKart);
    cxStokListe->addColumn(GridColumn::field(QStringLiteral("StokAdi"), QStringLiteral(" STOK ADI"), 300));
    for (const auto& [alan, baslik] : {std::pair{"StokKoduTXT", "Stok Kodu"}, std::pair{"Barkod", "Barkod"},
                                       std::pair{"HSB_MikKalanStok", "Kalan Mik."}, std::pair{"SatisFiyat1", "Satış F."},
                                       std::pair{"TTKategoriTreeTXT", "Kategori"}}) {
        GridColumn c = GridColumn::field(QLatin1String(alan), QString::fromUtf8(baslik), 90);
        // Hidden rather than left out: the column stays part of the grid, and the name keeps the
        // full width until the column is turned on.
        c.visible = false;
        cxStokListe->addColumn(c);
    }
    cxStokListe->setMode(vn::ui::GridEditMode::ReadOnly);
    // In a Qt scroll area the wheel event arrives at the viewport, not at the view, so the filter
    // has to sit there for eventFilter to see it.
    cxStokListe->view()->viewport()->installEventFilter(this);
    {
        auto* l = new QVBoxLayout(sol);
        l->setContentsMargins(0, 0, 0, 0);
        auto* ara = new QHBoxLayout;
        ara->addWidget(EdtAraBul, 1);
        ara->addWidget(BTNStokBul);
        auto* sayfa = new QHBoxLayout;
        sayfa->addWidget(BTNGeri);
        sayfa->addWidget(LblSayfa, 1, Qt::AlignCenter);
        sayfa->addWidget(BTNIleri);
        l->addLayout(ara);
        l->addLayout(sayfa);
        l->addWidget(CBAramaSecenekleriGenislet);
        l->addWidget(GBAramaSecenekleri);
        l->addWidget(cxStokListe, 1);
    }

    // ---- "STOK BİLGİLERİ "
    PageControl1 = vn::ui::named<QTabWidget>(this, "PageControl1");
    auto* bilgi = new QWidget(PageControl1);
    EdtBarkod = skMetin(bilgi, "EdtBarkod", AdoStokKart, "Barkod");
    EdtStokKoduTXT = skMetin(bilgi, "EdtStokKoduTXT", AdoStokKart, "StokKoduTXT");
    EdtStokAdi = skMetin(bilgi, "EdtStokAdi", AdoStokKart, "StokAdi");
    // Not a bound editor: m_birimBag further down carries the value both ways. The box is
    // editable, so a unit that is not in the list can be typed.
    EdtStokBirim = vn::ui::named<QComboBox>(bilgi, "EdtStokBirim");
    EdtStokBirim->setEditable(true);
    EdtKDVOran = skTutar(bilgi, "EdtKDVOran", AdoStokKart, "KDVOran");
    EdtAlisFiyat1 = skTutar(bilgi, "EdtAlisFiyat1", AdoStokKart, "AlisFiyat1");
    EdtSatisFiyat1 = skTutar(bilgi, "EdtSatisFiyat1", AdoStokKart, "SatisFiyat1");
    EdtSatisFiyatPerakende = skTutar(bilgi, "EdtSatisFiyatPerakende", AdoStokKart, "SatisFiyatPerakende");
    // FormShow gives these boxes the amount format. EdtKDVOran is not among them, so its format
    // stays as it was created.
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
    BTNResimTemizle = vn::ui::named<QPushButton>(bilgi, "BTNResimTemizle", QStringLiteral("Resmi Temizle"));
    {
        auto* form = new QGridLayout;
        int r = 0;
        // Puts a caption, an editor and an optional third widget on one row. The counter r is
        // captured by reference and moves on with each call, so the order of the calls is the
        // order on the screen.
        const auto satir = [&](const QString& baslik, QWidget* w, QWidget* ek = nullptr) {
            form->addWidget(new QLabel(baslik, bilgi), r, 0);
            form->addWidget(w, r, 1);
            if (ek)
                form->addWidget(ek, r, 2);
            ++r;
        };
        satir(QStringLiteral("Barkod :"), EdtBarkod, BTNBarkodOtoKod);
        satir(QStringLiteral("Stok Kodu :"), EdtStokKoduTXT, BTNStokKoduOtoKod);
        satir(QStringLiteral("Stok Adı :"), EdtStokAdi);
        satir(QStringLiteral("Birim :"), EdtStokBirim);
        satir(QStringLiteral("KDV % :"), EdtKDVOran);
        satir(QStringLiteral("ALIŞ FİYATI :"), EdtAlisFiyat1,
              skIsaret(bilgi, "KdvDahilAlisFiyat", QStringLiteral("Alış fiyatlarına KDV dahildir"), AdoStokKart));
        satir(QStringLiteral("SATIŞ FİYATI  :"), EdtSatisFiyat1,
              skIsaret(bilgi, "KDVDahilSatisFiyat", QStringLiteral("Satış Fiyatlarına KDV Dahildir"), AdoStokKart));
        satir(QStringLiteral("PERAKENDE SATIŞ F :"), EdtSatisFiyatPerakende,
              skIsaret(bilgi, "KDVDahilPerkSatisFiyat", QStringLiteral("Perk. Satış Fiyatlarına KDV Dahildir"),
                       AdoStokKart));
        satir(QStringLiteral("Kategori :"), EdtKategori, BTNKategoriIslem);
        for (const auto& [alan, baslik] : {std::pair{"Marka", "Marka :"}, std::pair{"Uretici", "Üretici :"},
                                           std::pair{"Model", "Model :"}, std::pair{"OzelKod1", "Özel Kod 1 :"},
                                           std::pair{"OzelKod2", "Özel Kod 2 :"}, std::pair{"OzelKod3", "Özel Kod 3 :"}})
            satir(QString::fromUtf8(baslik), skMetin(bilgi, (QByteArray("Edt") + alan).constData(), AdoStokKart, alan));
        // Nine single rows and six from the loop leave r at 15, an empty row. It takes the spare
        // height, so the editors stay packed at the top.
        form->setRowStretch(r, 1);
        form->setColumnStretch(1, 1);
        auto* resimPaneli = new QWidget(bilgi);
        resimPaneli->setFixedWidth(220);
        auto* resim = new QVBoxLayout(resimPaneli);
        resim->setContentsMargins(0, 0, 0, 0);
        resim->addWidget(ImgResim, 0, Qt::AlignHCenter);
        resim->addWidget(BTNResimSec);
        resim->addWidget(BTNResimTemizle);
        // The quantities of the list's balance columns.
        for (const auto& [alan, baslik] : {std::pair{"HSB_MikGirenStok", "Giren Miktar"},
                                           std::pair{"HSB_MikCikanStok", "Çıkan Miktar"},
                                           std::pair{"HSB_MikKalanStok", "Kalan Miktar"}}) {
            // Bound to AdoStokKart and not to HSBStokBakiye, so these three figures come with the
            // list row and need no query of their own.
            auto* e = skTutar(resimPaneli, (QByteArray("Edt") + alan).constData(), AdoStokKart, alan);
            e->setReadOnly(true);
            m_miktarKutulari << e;
            resim->addWidget(new QLabel(QString::fromUtf8(baslik), resimPaneli));
            resim->addWidget(e);
        }
        resim->addStretch();
        auto* l = new QHBoxLayout(bilgi);
        l->addLayout(form, 1);
        l->addSpacing(12);
        l->addWidget(resimPaneli);
    }
    PageControl1->addTab(bilgi, QStringLiteral("STOK BİLGİLERİ "));

    // ---- "Ek Ayarlar"
    auto* ek = new QWidget(PageControl1);
    {
        auto* g = new QGridLayout(ek);
        int r = 0;
        for (int i = 1; i <= 5; ++i) {
            g->addWidget(new QLabel(QStringLiteral("Ek Alan %1 :").arg(i), ek), r, 0);
            // With i at 3 this makes EdtEkAlan3, bound to EkAlan3. Both names come from
            // temporaries that live until the statement ends, so the pointers hold during skMetin
            // and not after it.
            g->addWidget(skMetin(ek, QStringLiteral("EdtEkAlan%1").arg(i).toLatin1().constData(), AdoStokKart,
                                 QStringLiteral("EkAlan%1").arg(i).toLatin1().constData()),
                         r++, 1);
        }
        g->addWidget(skIsaret(ek, "EskiStok", QStringLiteral("Eski Stok olarak işaretle"), AdoStokKart), r++, 0, 1, 2);
        g->addWidget(skIsaret(ek, "SikKullanilan", QStringLiteral("Sık Kullanılan stok olarak işaretle"), AdoStokKart),
                     r++, 0, 1, 2);
        // The label uses r and the editor r++ in the next statement, so both land on the same row.
        // Swapping the two would put the caption one row below its box.
        const auto limit = [&](const char* alan, const QString& baslik) {
            auto* e = skTutar(ek, (QByteArray("Edt") + alan).constData(), AdoStokKart, alan);
            m_miktarKutulari << e;
            g->addWidget(new QLabel(baslik, ek), r, 0);
            g->addWidget(e, r++, 1);
        };
        limit("UyarMaxStokMik", QStringLiteral("Max Stok Miktarı"));
        limit("UyarMinStokMik", QStringLiteral("Minimum Stok Miktarı"));
        g->addWidget(skIsaret(ek, "UyarEksiStok", QStringLiteral("Stok Eksi Kalan verdiğinde uyar"), AdoStokKart), r++, 0,
                     1, 2);
        g->addWidget(skIsaret(ek, "UyarMaxMinMikAktif", QStringLiteral("Max Min Stok miktarlarında uyarı ver"),
                              AdoStokKart),
                     r++, 0, 1, 2);
        g->addWidget(skIsaret(ek, "PerakendeFavoriYap", QStringLiteral("Perakende Satışlarda Hızlı Menüde Göster"),
                              AdoStokKart),
                     r++, 0, 1, 2);
        g->setRowStretch(r, 1);
        g->setColumnStretch(2, 1);
    }
    PageControl1->addTab(ek, QStringLiteral("Ek Ayarlar"));

    // ---- "Fiyat Ve İsk."
    auto* fiyat = new QWidget(PageControl1);
    {
        auto* g = new QGridLayout(fiyat);
        int r = 0;
        // KDVOran and the three prices are already on the first tab; this is a second editor on
        // the same field, so both tabs show one value. The "EdtF" start keeps the object names
        // apart: EdtFSatisFiyat1 stands beside EdtSatisFiyat1. The editor is returned so that the
        // caller can add it to a format list.
        const auto satir = [&](const QString& baslik, const QString& alan) {
            auto* e = vn::ui::named<vn::ui::DbAmountEdit>(fiyat, ("EdtF" + alan.toLatin1()).constData());
            e->bind(AdoStokKart, alan);
            e->setFixedWidth(140);
            g->addWidget(new QLabel(baslik, fiyat), r, 0);
            g->addWidget(e, r++, 1);
            return e;
        };
        satir(QStringLiteral("KDV %"), QStringLiteral("KDVOran"));
        for (int i = 1; i <= 5; ++i)
            satir(QStringLiteral("%1. Alış Isk%").arg(i), QStringLiteral("AlisIskOran%1").arg(i));
        for (int i = 1; i <= 5; ++i)
            satir(QStringLiteral("%1. Satış Isk% ").arg(i), QStringLiteral("SatisIskOran%1").arg(i));
        m_tutarKutulari << satir(QStringLiteral("Alış Fiyatı"), QStringLiteral("AlisFiyat1"));
        EdtFSatisFiyat1 = satir(QStringLiteral("Satış Fiyatı"), QStringLiteral("SatisFiyat1"));
        m_tutarKutulari << EdtFSatisFiyat1;
        m_tutarKutulari << satir(QStringLiteral("Perakende Satış Fiyatı"), QStringLiteral("SatisFiyatPerakende"));
        g->setRowStretch(r, 1);
        g->setColumnStretch(2, 1);
    }
    PageControl1->addTab(fiyat, QStringLiteral("Fiyat Ve İsk."));

    // ---- "Bakiyeler "
    auto* bakiye = new QWidget(PageControl1);
    BTNBakiyeHesapla = vn::ui::named<QPushButton>(bakiye, "BTNBakiyeHesapla", QStringLiteral("BAKİYE HESAPLA"));
    {
        auto* g = new QGridLayout;
        g->addWidget(new QLabel(QStringLiteral("<b>GİREN (ALIŞ)</b>"), bakiye), 0, 1, Qt::AlignRight);
        g->addWidget(new QLabel(QStringLiteral("<b>ÇIKAN (SATIŞ)</b>"), bakiye), 0, 2, Qt::AlignRight);
        // Row 0 holds the two headings, so the figures start at row 1.
        int r = 1;
        for (const auto& s : kSkBakiyeSatirlari) {
            g->addWidget(new QLabel(QString::fromUtf8(s.baslik) + QStringLiteral(" :"), bakiye), r, 0);
            int c = 1;
            for (const char* alan : {s.giren, s.cikan}) {
                // Shows the result of the last StokBakiyeHesapla call, not the list row. The
                // figures change only when that query is run again, which KartiGoster does for
                // each card.
                auto* e = skTutar(bakiye, (QByteArray("Edt") + alan).constData(), HSBStokBakiye, alan);
                e->setReadOnly(true);
                (s.miktar ? m_miktarKutulari : m_tutarKutulari) << e;
                g->addWidget(e, r, c++);
            }
            ++r;
        }
        // The end of the field name picks the format: HSB_KalanStokMik ends in "Mik" and joins the
        // quantity boxes, the other three become amounts. A quantity field added here needs the
        // same ending.
        for (const auto& [alan, baslik] : {std::pair{"HSB_SatisKari", "Satış Kârı :"},
                                           std::pair{"HSB_KalanStokMik", "Kalan Miktar :"},
                                           std::pair{"HSB_KalanStokTutar", "Kalan Stok Tutarı :"},
                                           std::pair{"HSB_KalanStokAlisTutari", "Kalan Stok Alış Tutarı :"}}) {
            g->addWidget(new QLabel(QString::fromUtf8(baslik), bakiye), r, 0);
            auto* e = skTutar(bakiye, (QByteArray("Edt") + alan).constData(), HSBStokBakiye, alan);
            e->setReadOnly(true);
            (QByteArray(alan).endsWith("Mik") ? m_miktarKutulari : m_tutarKutulari) << e;
            g->addWidget(e, r++, 1);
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

    // ---- "Depo Durumu"
    cxDepoDurum = vn::ui::named<vn::ui::DataGrid>(PageControl1, "cxDepoDurum");
    cxDepoDurum->setDataset(AdoDepoDurum);
    for (const auto& [alan, baslik] : {std::pair{"HSBDepoAdi", "Depo Adı"}, std::pair{"TopGiren", "Giren"},
                                       std::pair{"TopCikan", "Çıkan"}, std::pair{"TopKalan", "Kalan"},
                                       std::pair{"TopKalanStokTutar", "Kalan Tutar"}})
        cxDepoDurum->addColumn(GridColumn::field(QLatin1String(alan), QString::fromUtf8(baslik), 100));
    cxDepoDurum->setMode(vn::ui::GridEditMode::ReadOnly);
    PageControl1->addTab(cxDepoDurum, QStringLiteral("Depo Durumu"));

    // ---- "Ozel Fiyat&&Isk."
    auto* ozel = new QWidget(PageControl1);
    {
        cxOzelFiyat = vn::ui::named<vn::ui::DataGrid>(ozel, "cxOzelFiyat");
        cxOzelFiyat->setDataset(AdoOzelFiyat);
        const auto sutun = [this](const QString& alan, const QString& baslik, int genislik) {
            cxOzelFiyat->addColumn(GridColumn::field(alan, baslik, genislik));
        };
        sutun(QStringLiteral("CariUnvan"), QStringLiteral("Cari Unvan"), 200);
        sutun(QStringLiteral("CariOzelFiyatKullan"), QStringLiteral("Cari İçin Özel Fiyatları Kullan"), 90);
        sutun(QStringLiteral("Alis1"), QStringLiteral("Alış Fiyatı"), 80);
        sutun(QStringLiteral("Satis1"), QStringLiteral("Satış Fiyatı"), 80);
        sutun(QStringLiteral("CariOzelIskontoKullan"), QStringLiteral("Cari için Özel İskontoyu Kullan"), 90);
        for (int i = 1; i <= 5; ++i)
            sutun(QStringLiteral("CIskontoAlis%1").arg(i), QStringLiteral("Alış İsk.%1").arg(i), 60);
        for (int i = 1; i <= 5; ++i)
            sutun(QStringLiteral("CIskontoSatis%1").arg(i), QStringLiteral("Satış İsk.%1").arg(i), 60);
        // Cells are edited in place, while adding and deleting go through the buttons, since a new
        // row needs an account picked first and a deletion asks for consent.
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
    // Qt reads a single & in a tab caption as a shortcut mark; the doubled one is shown as one &.
    PageControl1->addTab(ozel, QStringLiteral("Ozel Fiyat&&Isk."));

    auto* bolucu = new QSplitter(this);
    bolucu->addWidget(sol);
    bolucu->addWidget(PageControl1);
    // Stretch 0 against 1: when the window grows, the added width goes to the tabs and the list
    // keeps its own.
    bolucu->setStretchFactor(0, 0);
    bolucu->setStretchFactor(1, 1);
    bolucu->setSizes({340, 800});
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(arac);
    ana->addWidget(bolucu, 1);

    // ---- the combos bound by hand: unit and category
    m_birimBag = new vn::ui::FieldLink(EdtStokBirim, [this] {
        if (m_birimBag->writing())
            return;
        const QSignalBlocker sessiz(EdtStokBirim);
        EdtStokBirim->setCurrentText(m_birimBag->value().toString());
    });
    // Binding comes after the assignment because the lambda above reaches the link through
    // m_birimBag, which must be set before the first refresh.
    m_birimBag->bind(AdoStokKart, QStringLiteral("StokBirim"));
    // Typing and picking both arrive here. A text equal to the stored one is passed over, so
    // merely showing a card does not put it in edit, and canModify() stops the write where the
    // field cannot be changed.
    connect(EdtStokBirim, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (m_birimBag->canModify() && m_birimBag->value().toString() != t)
            m_birimBag->write(t);
    });
    // Finds the item by category id. An id with no item makes findData return -1, and index 0 is
    // taken instead, the empty entry that kartKategorileriniYukle puts at the top.
    m_kategoriBag = new vn::ui::FieldLink(EdtKategori, [this] {
        if (m_kategoriBag->writing())
            return;
        const int i = EdtKategori->findData(m_kategoriBag->value().toInt());
        EdtKategori->setCurrentIndex(i >= 0 ? i : 0);
    });
    m_kategoriBag->bind(AdoStokKart, QStringLiteral("KategoriID"));
    // QComboBox emits activated for a user's choice and not for setCurrentIndex, so showing a card
    // does not write to it. The name follows only when the id was written, which keeps the two
    // fields in step; trimmed() drops the blanks around the item's text.
    connect(EdtKategori, &QComboBox::activated, this, [this](int i) {
        if (m_kategoriBag->write(EdtKategori->itemData(i).toInt()))
            AdoStokKart->field(QStringLiteral("KategoriAdi")).setValue(EdtKategori->itemText(i).trimmed());
    });

    connect(BTNStokBul, &QPushButton::clicked, this, &TFrmStokKart::BTNStokBulClick);
    connect(BTNGeri, &QPushButton::clicked, this, &TFrmStokKart::BTNGeriClick);
    connect(BTNIleri, &QPushButton::clicked, this, &TFrmStokKart::BTNIleriClick);
    connect(BTNYeniStok, &QPushButton::clicked, this, &TFrmStokKart::BTNYeniStokClick);
    connect(BTNKaydet, &QPushButton::clicked, this, &TFrmStokKart::BTNKaydetClick);
    connect(BTNDuzelt, &QPushButton::clicked, this, &TFrmStokKart::BTNDuzeltClick);
    connect(BTNStokSil, &QPushButton::clicked, this, &TFrmStokKart::BTNStokSilClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmStokKart::BTNKapatClick);
    connect(BTNBakiyeHesapla, &QPushButton::clicked, this, &TFrmStokKart::BTNBakiyeHesaplaClick);
    connect(BTNBarkodOtoKod, &QPushButton::clicked, this, [this] { kodVer(EdtBarkod, QStringLiteral("Barkod")); });
    connect(BTNStokKoduOtoKod, &QPushButton::clicked, this,
            [this] { kodVer(EdtStokKoduTXT, QStringLiteral("StokKoduTXT")); });
    connect(BTNKategoriIslem, &QPushButton::clicked, this, &TFrmStokKart::BTNKategoriIslemClick);
    connect(BTNResimSec, &QPushButton::clicked, this, &TFrmStokKart::BTNResimSecClick);
    connect(BTNResimTemizle, &QPushButton::clicked, this, &TFrmStokKart::BTNResimTemizleClick);
    connect(BTNOzelFiyatEkle, &QPushButton::clicked, this, &TFrmStokKart::BTNOzelFiyatEkleClick);
    connect(BTNOzelFiyatKaydet, &QPushButton::clicked, this, &TFrmStokKart::BTNOzelFiyatKaydetClick);
    connect(BTNOzelFiyatSil, &QPushButton::clicked, this, &TFrmStokKart::BTNOzelFiyatSilClick);
    // SatisFiyat1 has an editor on two tabs, and leaving either one must have the same effect on
    // the retail price.
    for (vn::ui::DbAmountEdit* e : {EdtSatisFiyat1, EdtFSatisFiyat1})
        connect(e, &QLineEdit::editingFinished, this, &TFrmStokKart::EdtSatisFiyat1Exit);
    connect(CBAramaSecenekleriGenislet, &QCheckBox::clicked, this,
            [this](bool acik) { GBAramaSecenekleri->setVisible(acik); });
    // Each move to another row runs the balance, warehouse and special price queries again, so
    // code that steps through AdoStokKart in a loop pays for all of them at every row.
    connect(AdoStokKart, &Dataset::currentRowChanged, this, [this] { KartiGoster(); });

    // Enter in the search box means a new search and starts at page 1. The button calls
    // BTNStokBulClick directly and keeps the page number.
    const auto araIlkSayfa = [this] {
        iSayfaNo = 1;
        BTNStokBulClick();
    };
    addKey(Qt::Key_Return, araIlkSayfa, vn::ui::KeyPolicy::Exact, EdtAraBul);
    // The keypad's Enter arrives with Qt::KeypadModifier set, so an exact match on the key without
    // modifiers would miss it.
    addKey(Qt::Key_Enter, araIlkSayfa, vn::ui::KeyPolicy::AnyModifiers, EdtAraBul);
    // Enter in a card field: the next field; Esc: back to the list.
    addKey(Qt::Key_Return, [this] { focusNextChild(); }, vn::ui::KeyPolicy::Exact, PageControl1);
    addKey(Qt::Key_Escape, [this] { cxStokListe->view()->setFocus(); }, vn::ui::KeyPolicy::AnyModifiers,
           PageControl1);
}

TFrmStokKart::~TFrmStokKart() = default;

// Takes database type and table prefix from the session, joins the balance text and the card id
// part, and only then calls MSSQLSorgu, so the conversion sees the whole statement and not just
// its first half.
QString TFrmStokKart::fnkSQLStokBakiye() const
{
    const int tur = Oturum().VeriTabaniTuru;
    const QString& p = Oturum().TabloOnEki;
    return TFonkDB::MSSQLSorgu(TStokBakiyeSQL::StokBakiyeSQL(tur, p) + TStokBakiyeSQL::KartIDSutunu(p), tur);
}

// Differs from fnkSQLStokBakiye only in the base text. A change in how the parts are joined or
// converted belongs in all three of these methods.
QString TFrmStokKart::fnkSQLStokBakiyeMINI() const
{
    const int tur = Oturum().VeriTabaniTuru;
    const QString& p = Oturum().TabloOnEki;
    return TFonkDB::MSSQLSorgu(TStokBakiyeSQL::StokBakiyeMiniSQL(tur, p) + TStokBakiyeSQL::KartIDSutunu(p), tur);
}

// The same steps over the order balance text.
QString TFrmStokKart::fnkSQLSiparisBakiye() const
{
    const int tur = Oturum().VeriTabaniTuru;
    const QString& p = Oturum().TabloOnEki;
    return TFonkDB::MSSQLSorgu(TStokBakiyeSQL::SiparisBakiyeSQL(tur, p) + TStokBakiyeSQL::KartIDSutunu(p), tur);
}

// Unlike the three methods above, this one adds no card id part and does not call MSSQLSorgu, so a
// caller gets the text as TStokBakiyeSQL builds it.
QString TFrmStokKart::ekSQLStokKalan() const
{
    return TStokBakiyeSQL::StokKalanSQL(Oturum().VeriTabaniTuru, Oturum().TabloOnEki);
}

// Yazdir accepts numbers from 0 to one below this count: with seven rows in the table, 0 to 6.
int TFrmStokKart::YazdirSayisi()
{
    return int(std::size(kSkBaskilar));
}

// 0 means that there is no card, because the list is closed or empty. The buttons that need a card
// test for it; KartiGoster passes it on to its queries.
int TFrmStokKart::kartID() const
{
    if (!AdoStokKart->isOpen() || AdoStokKart->isEmpty())
        return 0;
    return AdoStokKart->field(QStringLiteral("StokID")).asInteger();
}

// ---------------------------------------------------------------- showing

void TFrmStokKart::FormShow()
{
    // Cleared at each show, since the flag may still be set from an earlier show that ended in a
    // refusal.
    m_kapaniyor = false;
    if (AktifKullaniciYetkisi(QStringLiteral("ScrYetkiStoklar")) == QLatin1String("SALTOKUNUR")) {
        vn::ui::Dialogs::message(YetkiYokMesaji());
        // Set before the close is asked for: FormCloseQuery and FormClose read it to skip the
        // question and the saving of the layout.
        m_kapaniyor = true;
        // The close waits for the event loop, so the window is not closed from inside its own show
        // step. With this as context, the call is dropped if the form is deleted first.
        QTimer::singleShot(0, this, [this] { closeWithResult(vn::ui::mrCancel); });
        return;
    }
    iSayfaNo = 1;
    // Goes into the search as its sort order, so it must be set before BTNStokBulClick runs
    // further down.
    SiralamaTXT = QStringLiteral(" StokAdi ASC");
    PageControl1->setCurrentIndex(0);
    CBMiktarAraAktif->setChecked(false);
    CBKategoriAraAktif->setChecked(false);
    TFrmKategoriSec::KategoriComboDoldur(EdtKategoriAra, KatStokKart1);
    // Added after the fill so that it stands first. Its id 0 is what the search gets as KatID when
    // this entry is chosen.
    EdtKategoriAra->insertItem(0, QStringLiteral("ANAKARTLAR"), 0);
    // The combo lists are filled before the first search because the link looks up the card's
    // category among the items when a row is shown.
    kartKategorileriniYukle();
    {
        // Filling the list can change the combo's text. Without the blocker that text would reach
        // the handler that writes StokBirim.
        const QSignalBlocker sessiz(EdtStokBirim);
        StokBirimListesiDoldur(EdtStokBirim);
    }
    TGridYardimci::CxIniKaydetYukle(*cxStokListe, LayoutDosyasi(), QStringLiteral("YUKLE"));
    // Set again after the layout is loaded, so the list stays read only whatever the stored layout
    // holds. Cards are edited on the tabs.
    cxStokListe->setMode(vn::ui::GridEditMode::ReadOnly);
    BTNStokBulClick();
    const TProgramAyarlari& a = ProgramAyari();
    // The formats are read at each show, so a changed program setting takes effect the next time
    // the window opens. std::as_const keeps the loop from detaching the shared Qt list.
    for (vn::ui::DbAmountEdit* e : std::as_const(m_tutarKutulari))
        e->setDisplayFormat(a.EdtSayiFormatTutar);
    for (vn::ui::DbAmountEdit* e : std::as_const(m_miktarKutulari))
        e->setDisplayFormat(a.EdtSayiFormatMiktar);
    for (const char* s : {"TopGiren", "TopCikan", "TopKalan"})
        cxDepoDurum->setColumnFormat(QLatin1String(s), a.EdtSayiFormatMiktar);
    cxDepoDurum->setColumnFormat(QStringLiteral("TopKalanStokTutar"), a.EdtSayiFormatTutar);
    for (const char* s : {"Alis1", "Satis1"})
        cxOzelFiyat->setColumnFormat(QLatin1String(s), a.EdtSayiFormatTutar);
}

// Asks only when the card or a special price row is in edit. KartKaydet covers both, so one
// question is enough.
bool TFrmStokKart::FormCloseQuery()
{
    if (m_kapaniyor || !(AdoStokKart->isEditing() || AdoOzelFiyat->isEditing()))
        return true;
    if (vn::ui::Dialogs::yesNo(QString(), QStringLiteral("Kayıt Yapılmamış Şimdi kaydetmek ister misiniz?")))
        KartKaydet();
    // The window closes either way; what was not saved is dropped.
    if (AdoOzelFiyat->isEditing())
        AdoOzelFiyat->cancel();
    if (AdoStokKart->isEditing())
        AdoStokKart->cancel();
    return true;
}

// After a refusal in FormShow the layout was never loaded, and saving then would replace the
// user's stored columns with the ones set in the constructor.
void TFrmStokKart::FormClose()
{
    if (!m_kapaniyor)
        TGridYardimci::CxIniKaydetYukle(*cxStokListe, LayoutDosyasi(), QStringLiteral("KAYDET"));
}

// Refills the card's category list and selects the current card's category again, since a refill
// loses the selection. The entry with id 0 stands for a card without a category, and the link's
// fallback to index 0 depends on it being first.
void TFrmStokKart::kartKategorileriniYukle()
{
    const QSignalBlocker sessiz(EdtKategori);
    TFrmKategoriSec::KategoriComboDoldur(EdtKategori, KatStokKart1);
    EdtKategori->insertItem(0, QString(), 0);
    const int i = EdtKategori->findData(m_kategoriBag->value().toInt());
    EdtKategori->setCurrentIndex(i >= 0 ? i : 0);
}

// Wheel over the list: one card up or down, the card shown.
bool TFrmStokKart::eventFilter(QObject* o, QEvent* e)
{
    if (o == cxStokListe->view()->viewport() && e->type() == QEvent::Wheel) {
        // Only the sign counts: a positive value, the wheel turned away from the user, goes to the
        // previous card. A step of 120 and one of 15 both move one card. A purely sideways turn
        // gives 0 and moves nothing.
        const int y = static_cast<QWheelEvent*>(e)->angleDelta().y();
        if (AdoStokKart->isOpen() && !AdoStokKart->isEmpty() && y != 0) {
            if (y > 0)
                AdoStokKart->prior();
            else
                AdoStokKart->next();
        }
        // The event is kept even when there is no row to move to, so the wheel does not scroll the
        // list away from the current card.
        return true;
    }
    return vn::ui::Form::eventFilter(o, e);
}

// Reloads what belongs to the card but is not in its list row. It also runs with id 0, so an
// emptied list does not keep the figures and picture of the last card.
void TFrmStokKart::KartiGoster()
{
    const TBaglam b = AktifBaglam();
    const int id = kartID();
    BTNBakiyeHesaplaClick();
    AdoDepoDurum->close();
    AdoDepoDurum->setQuery(TStokKartSQL::DepoDurumSQL(b.onEk, id));
    SonucGoster(TFonkDB::Ac(b, *AdoDepoDurum));
    // A field can be read only when there is a row, so with id 0 an empty path is passed instead.
    TResimYardimci::ResimGoster(id > 0 ? AdoStokKart->field(QStringLiteral("ResimYolu")).asString() : QString(), ImgResim);
    ozelFiyatYukle();
}

// Reads the card's special prices again. A row still in edit is cancelled first, so a caller that
// wants to keep it must save before calling. A CIskID above 0 makes that row current, which
// BTNOzelFiyatEkleClick uses to land on the row it has just added.
void TFrmStokKart::ozelFiyatYukle(int CIskID)
{
    if (AdoOzelFiyat->isEditing())
        AdoOzelFiyat->cancel();
    AdoOzelFiyat->close();
    const TBaglam b = AktifBaglam();
    AdoOzelFiyat->setQuery(TStokKartSQL::OzelFiyatSQL(b.onEk, kartID()));
    if (SonucGoster(TFonkDB::Ac(b, *AdoOzelFiyat)) && CIskID > 0)
        AdoOzelFiyat->locate(QStringLiteral("CIskID"), CIskID);
}

// ---------------------------------------------------------------- search

TStokAramaSecenekleri TFrmStokKart::AramaSecenekleri()
{
    // Only reads the controls and the two members for sort and page; it changes no data and runs
    // no query.
    TStokAramaSecenekleri s;
    s.AraBul = EdtAraBul->text();
    if (CBStokAdiAra->isChecked())
        s.AramaAlanlari << QStringLiteral("StokAdi");
    if (CBBarkodAra->isChecked())
        s.AramaAlanlari << QStringLiteral("Barkod");
    if (CBStokKoduAra->isChecked())
        s.AramaAlanlari << QStringLiteral("StokKoduTXT");
    // A text with no field to look in cannot match anything meaningful, so it is cleared and the
    // other conditions alone decide the list.
    if (s.AramaAlanlari.isEmpty())
        s.AraBul.clear();
    s.EskiStoklariGoster = CBEskiStoklariGoster->isChecked();
    s.SikKullanilan = CBSikKullanilan->isChecked();
    s.KategoriAraAktif = CBKategoriAraAktif->isChecked();
    s.KatID = EdtKategoriAra->currentData().toInt();
    // When MiktarOku gives no number, the quantity condition stays off although its box is ticked,
    // and the 0 in Miktar is only a filler. With the box ticked and 5 read, 5 goes on together
    // with the chosen sign.
    const std::optional<int> miktar = MiktarOku(EdtBulStokMiktar->text());
    s.MiktarAraAktif = CBMiktarAraAktif->isChecked() && miktar.has_value();
    s.Miktar = miktar.value_or(0);
    s.MiktarKarsilastirma = EdtBulStkMikBK->currentData().toString();
    // The grid's sort does not change the order.
    s.Siralama = SiralamaTXT;
    s.SayfaNo = iSayfaNo;
    s.SayfaBoyu = KayitSayisiOku(EdtListeSayisi->text(), kSkListeSayisi);
    return s;
}

void TFrmStokKart::sayfaGoster()
{
    LblSayfa->setText(QStringLiteral("Sayfa: ") + QString::number(iSayfaNo));
}

// Loads page iSayfaNo of the search and does not change the number beforehand. That is why the two
// page buttons only adjust iSayfaNo and call this method.
void TFrmStokKart::BTNStokBulClick()
{
    vn::ui::WaitCursor imlec;
    GBAramaSecenekleri->setVisible(CBAramaSecenekleriGenislet->isChecked());
    // Reopening the list replaces the row being edited, so the edit is ended first. What was typed
    // is dropped without a question.
    if (AdoStokKart->isEditing())
        AdoStokKart->cancel();
    const TBaglam b = AktifBaglam();
    TStokAramaSecenekleri s = AramaSecenekleri();
    // The category condition is built beforehand and goes along as EkKosul. The flag is then
    // cleared, so AramaSQL does not add a category condition of its own to it.
    if (s.KategoriAraAktif) {
        const TDegerSonuc<vn::db::Query> k = KategoriAltKosulu(b, s.KatID);
        SonucGoster(k);
        vn::db::Query ekKosul = k.deger;
        s.EkKosul = ekKosul;
        s.KategoriAraAktif = false;
    }
    // The rows carry balance columns beside the card's own, and StokKart, with the session's
    // prefix, is named as the table that edits belong to.
    AdoStokKart->setBaseTable(b.onEk + QStringLiteral("StokKart"));
    SonucGoster(FonkDB->fnkListeAc(*AdoStokKart, TStokSecArama::AramaSQL(s, b.tur, b.onEk, QString()), m_sonSorgu,
                                   QStringLiteral("StokID")));
    // Past the last page: the next search starts again at the first.
    if (AdoStokKart->isOpen() && AdoStokKart->isEmpty())
        iSayfaNo = 1;
    sayfaGoster();
    // Called directly and not left to currentRowChanged alone, so the tabs are also refreshed when
    // the search ends with no row.
    KartiGoster();
}

void TFrmStokKart::BTNGeriClick()
{
    // On page 1 the number stays 1 and the same page is loaded again.
    iSayfaNo = qMax(1, iSayfaNo - 1);
    BTNStokBulClick();
}

void TFrmStokKart::BTNIleriClick()
{
    // The number of pages is not known here. Going past the end gives an empty list, which
    // BTNStokBulClick answers by setting the number back to 1.
    ++iSayfaNo;
    BTNStokBulClick();
}

// ---------------------------------------------------------------- card

bool TFrmStokKart::KartKaydet()
{
    if (!AdoStokKart->isOpen() || AdoStokKart->isEmpty())
        return false;
    // Read before the save, because after a rollback the card has to be found again by this id.
    const int id = kartID();
    // Both datasets go into one call, so the card and the special price row being edited are
    // stored together.
    const TSonuc s = StokKartKaydet(AktifBaglam(), *AdoStokKart, AdoOzelFiyat);
    // A failure that leaves the card in edit falls through to false with nothing reloaded, so the
    // user can correct the typed values and save again.
    if (SonucGoster(s))
        return true;
    // Rolled back after the card had posted: the list comes back as stored.
    if (!AdoStokKart->isEditing()) {
        FonkDB->AdoReLoadID(*AdoStokKart, QStringLiteral("StokID"), id);
        ozelFiyatYukle();
    }
    return false;
}

void TFrmStokKart::BTNKaydetClick()
{
    // Puts an unchanged card in edit, so pressing the button goes through the same save as for a
    // changed one. KartKaydet itself does not start an edit.
    if (AdoStokKart->isOpen() && !AdoStokKart->isEmpty() && !AdoStokKart->isEditing())
        AdoStokKart->edit();
    if (!KartKaydet())
        return;
    vn::ui::Dialogs::message(QStringLiteral("Stok Kartı Kaydedildi."));
    cxStokListe->view()->setFocus();
}

void TFrmStokKart::BTNYeniStokClick()
{
    // Without an installed service there is no window to open, and the button does nothing.
    if (!Servis::FnkStokKartIslem.kurulu())
        return;
    Servis::FnkStokKartIslem(kartID(), StKartYeniEkle);
    // The card was added outside this dataset, so the list has to be read again before it can show
    // it.
    FonkDB->AdoReLoad(*AdoStokKart);
    KartiGoster();
}

void TFrmStokKart::BTNDuzeltClick()
{
    const int id = kartID();
    if (!Servis::FnkStokKartIslem.kurulu() || id == 0)
        return;
    // The other window works on the card by its id and does not see what was typed here. The open
    // edit is dropped, so one card is not changed in two places.
    if (AdoStokKart->isEditing())
        AdoStokKart->cancel();
    Servis::FnkStokKartIslem(id, StKartDuzeltme);
    FonkDB->AdoReLoad(*AdoStokKart);
    KartiGoster();
}

void TFrmStokKart::BTNStokSilClick()
{
    const int id = kartID();
    // A card in edit is not deleted; the edit has to be saved or dropped first. With no card or no
    // KontrolData there is nothing to do either.
    if (id == 0 || !KontrolData || AdoStokKart->isEditing())
        return;
    // The list is read again only when the deletion is reported as done; otherwise it stays as it
    // is.
    if (KontrolData->SilStokKart(id))
        FonkDB->AdoReLoad(*AdoStokKart);
    KartiGoster();
}

void TFrmStokKart::BTNKapatClick()
{
    closeWithResult(vn::ui::mrCancel);
}

// Serves the button and also KartiGoster at each change of card. It has no test for id 0, which
// goes to StokBakiyeHesapla as it is; only a closed list ends it early.
void TFrmStokKart::BTNBakiyeHesaplaClick()
{
    if (!AdoStokKart->isOpen())
        return;
    SonucGoster(StokBakiyeHesapla(AktifBaglam(), *HSBStokBakiye, kartID()));
}

// Takes nothing from the box that was left but works on the card's dataset, which lets one handler
// serve both editors of the price.
void TFrmStokKart::EdtSatisFiyat1Exit()
{
    PerakendeFiyatiAktar(*AdoStokKart);
}

// Gives the card a new automatic code and moves the focus on. The value goes to the field alan,
// while edit is only refreshed and focused, so the two arguments must belong to the same field.
void TFrmStokKart::kodVer(vn::ui::DbEdit* edit, const QString& alan)
{
    if (!AdoStokKart->isOpen() || AdoStokKart->isEmpty() || !Fonk)
        return;
    // With this setting on, a code already present is kept: "A100" stays, while a field of blanks
    // counts as empty after trimmed() and gets a new code. The focus moves on in both cases.
    if (ProgramAyari().CBKodBolumuBossaKodVer && !AdoStokKart->field(alan).asString().trimmed().isEmpty()) {
        edit->setFocus();
        focusNextChild();
        return;
    }
    bool basarili = false;
    const QString kod = Fonk->OtoKodVer(alan, true, &basarili);
    // edit() is called only when the card is not in edit yet. If it fails, or no code was given,
    // the field keeps its value.
    if (basarili && (AdoStokKart->isEditing() || AdoStokKart->edit())) {
        AdoStokKart->field(alan).setValue(kod);
        edit->refresh();
    }
    // focusNextChild starts from the widget that has the focus. After the click that is the
    // button, so the editor takes the focus first and the step leads to the field after it.
    edit->setFocus();
    focusNextChild();
}

void TFrmStokKart::BTNKategoriIslemClick()
{
    if (kartID() == 0)
        return;
    // The picker is given the card's present category, and the id it returns is written below as
    // it comes.
    const int id = FormGetir(FrmKategoriSec)->fnkKategoriSecBul(
        AdoStokKart->field(QStringLiteral("KategoriID")).asInteger(), KatStokKart1);
    if (AdoStokKart->isEditing() || AdoStokKart->edit()) {
        AdoStokKart->field(QStringLiteral("KategoriID")).setValue(id);
        // Written together with the id, as in the combo's handler, so the card does not carry a
        // new id with the old name.
        AdoStokKart->field(QStringLiteral("KategoriAdi")).setValue(TFrmKategoriSec::fnkKategoriTXT(id));
    }
    // Runs even if the card could not be put in edit, since the category list itself may have
    // changed in the picker.
    kartKategorileriniYukle();
}

void TFrmStokKart::BTNResimSecClick()
{
    if (kartID() == 0)
        return;
    TResimYardimci::ResimYukle(*AdoStokKart);
    // The picture is drawn from the field and not from the chosen file, so the window shows what
    // the card now holds.
    TResimYardimci::ResimGoster(AdoStokKart->field(QStringLiteral("ResimYolu")).asString(), ImgResim);
}

void TFrmStokKart::BTNResimTemizleClick()
{
    if (kartID() == 0)
        return;
    // Empties only the path in the card; no file is deleted here. The change is stored with the
    // next save and is lost if the edit is cancelled.
    if (AdoStokKart->isEditing() || AdoStokKart->edit())
        AdoStokKart->field(QStringLiteral("ResimYolu")).setValue(QString());
    ImgResim->clear();
}

// ---------------------------------------------------------------- special prices

void TFrmStokKart::BTNOzelFiyatEkleClick()
{
    // A card in edit is saved first, because the new row is made from it, and a failed save stops
    // the adding. KartKaydet runs only if the card is in edit, and the tests for a card and for
    // the service come after it.
    if ((AdoStokKart->isEditing() && !KartKaydet()) || kartID() == 0 || !Servis::FrmCariKartSecGoster.kurulu())
        return;
    const TCariKartSecimi secim = Servis::FrmCariKartSecGoster();
    // Ends without a change when the choice was not confirmed, came without a dataset or has no
    // row to read from.
    if (!secim.CBCariSecimOK || !secim.ADOCariSec || secim.ADOCariSec->isEmpty())
        return;
    // Id and title are copied out of the chooser's dataset here, so the insert does not depend on
    // its current row.
    const int cari = secim.ADOCariSec->field(QStringLiteral("CariID")).asInteger();
    const QString unvan = secim.ADOCariSec->field(QStringLiteral("Unvan")).asString();
    const TDegerSonuc<int> s = OzelFiyatEkle(AktifBaglam(), *AdoOzelFiyat, *AdoStokKart, cari, unvan);
    // The returned value is the new row's id. The reload makes that row current, ready for its
    // prices to be typed in.
    if (SonucGoster(s))
        ozelFiyatYukle(s.deger);
}

void TFrmStokKart::BTNOzelFiyatKaydetClick()
{
    if (AdoStokKart->isEditing()) {
        KartKaydet();  // the row being edited goes with it
        return;
    }
    // Reached only when the card is not in edit. Without a special price row in edit there is
    // nothing to store.
    if (!AdoOzelFiyat->isOpen() || AdoOzelFiyat->isEmpty() || !AdoOzelFiyat->isEditing())
        return;
    SonucGoster(OzelFiyatKaydet(*AdoOzelFiyat));
}

void TFrmStokKart::BTNOzelFiyatSilClick()
{
    // A pending card edit is saved first, taking the special price row with it. If that fails, the
    // method ends before the question is asked, and no row is deleted.
    if ((AdoStokKart->isEditing() && !KartKaydet()) || !AdoOzelFiyat->isOpen() || AdoOzelFiyat->isEmpty())
        return;
    if (!vn::ui::Dialogs::yesNo(QStringLiteral("Uyarı"), QStringLiteral("Özel iskontoyu silmek istiyor musunuz?")))
        return;
    SonucGoster(OzelFiyatSil(*AdoOzelFiyat));
}

// ---------------------------------------------------------------- prints

void TFrmStokKart::Yazdir(int rapor)
{
    // The number is used as an index into kSkBaskilar, so it is checked before the table is read.
    // A missing report window or a closed list also ends the print here.
    if (rapor < 0 || rapor >= YazdirSayisi() || !FrmYazdirDizayn || !AdoStokKart->isOpen())
        return;
    // Puts the grid's filter on the dataset for the time of the print, so the report gets the rows
    // that the list shows.
    TGridYardimci::cxFilterToDateSetAcKapa(*cxStokListe, *AdoStokKart, QString(), true);
    if (FrmYazdirDizayn->LoadFromFile(QString::fromUtf8(kSkBaskilar[rapor].sablon))) {
        // The data is attached after the template is loaded and under the name from
        // RaporVeriAdi(), which the template has to use for its fields.
        FrmYazdirDizayn->frxReport1.setDataset(RaporVeriAdi(), AdoStokKart);
        FrmYazdirDizayn->ShowReport();
    }
    // Stands outside the if, so the filter is taken off again even when the template cannot be
    // loaded; otherwise the list's dataset would stay filtered.
    TGridYardimci::cxFilterToDateSetAcKapa(*cxStokListe, *AdoStokKart, QString(), false);
}
