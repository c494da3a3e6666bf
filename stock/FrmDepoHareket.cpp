/*
 * Builds and runs a window that lists warehouse stock movements, in one of two shapes chosen by
 * m_tanim.tekDepo: one warehouse at a time with a side list, or a single list with the warehouse
 * as a column. kur creates the widgets and datasets once, and FormShow resets the dates, restores
 * the grid layout and starts the first listing. Listings go through BTNListeleClick, which turns
 * the widgets into a filter with Filtre, then opens a totals query and a row query from that same
 * filter. A new warehouse row, a changed sort, a deleted transfer and the LİSTELE button all end
 * there, so rows and totals are refreshed together.
 */
#include "stock/FrmDepoHareket.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/KontrolData.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"
#include "stock/StokPencereYardimci.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

TFrmDepoHareket* FrmDepoHareket = nullptr;

using vn::db::Dataset;
using vn::ui::GridColumn;

// Indexed by the same 0 to 2 as kDhpBaskiAdlari and the argument of Yazdir; a report added or
// moved here must be added or moved there too. The names are read as Latin-1, so keep them plain
// ASCII.
const char* const TFrmDepoHareket::Baskilar[3] = {"DepoHar-Hareketler1.fr3", "DepoHar-Hareketler2.fr3",
                                                  "DepoHar-Hareketler-Ayrintili-1.fr3"};

namespace {

// Menu captions, in the order of Baskilar: entry i prints Baskilar[i]. They are read with
// fromUtf8, so the source has to stay UTF-8.
const char* const kDhpBaskiAdlari[3] = {"Depo Giriş Çıkışları -1", "Depo Giriş Çıkışları -2",
                                        "Depo Giriş Çıkış Ayrıntılı -1"};

// One grid column as plain data. The id and the field are kept apart because two columns may show
// one field: HSBKdvTutar and HSBKdvTutari both read the field HSBKdvTutar, and only the id tells
// them apart.
struct DhpKolon {
    const char* ad;     // column id
    const char* alan;   // field
    const char* baslik;
    int en;
    // True gives the column a sum in the grid; in the one-warehouse table only HSBNetTutar has it.
    bool toplam;
};

// "DEPO HAREKETLERİ": the warehouse form's computed columns.
const DhpKolon kDhpDepoKolonlari[] = {
    {"TTIslemTuruTXT", "TTIslemTuruTXT", "İşlem Türü", 110, false},
    {"Tarih", "Tarih", "Tarih", 85, false},
    {"Aciklama", "Aciklama", "Aciklama", 200, false},
    {"HSB_StokAdi", "HSB_StokAdi", "Stok Adı", 180, false},
    {"HSB_Unvan", "HSB_Unvan", "Firma Adı / Unvanı", 170, false},
    {"Miktar", "Miktar", "Miktar", 70, false},
    {"StokBirim", "StokBirim", "Br.", 45, false},
    {"BFiyat", "BFiyat", "BFiyat", 80, false},
    {"HSBAraToplam", "HSBAraToplam", "Ara Toplam", 90, false},
    {"HSBNetTutar", "HSBNetTutar", "Top Fiyat", 90, true},
    {"KDVOran", "KDVOran", "KDV %", 50, false},
    {"HSBKdvTutar", "HSBKdvTutar", "KDV Tutar", 80, false},
    {"HSBKdvTutari", "HSBKdvTutar", "KDV Tutarı", 80, false},
    {"KdvDahil", "KdvDahil", "KDV Dahil", 60, false},
    {"StokKoduTXT", "StokKoduTXT", "Stok Kodu", 90, false},
    {"Barkod", "Barkod", "Barkod", 110, false},
    {"HSB_DepoAdi", "HSB_DepoAdi", "Depo Adı", 120, false},
    {"IskOran1", "IskOran1", "1.İsk%", 45, false},
    {"IskOran2", "IskOran2", "2.İsk%", 45, false},
    {"IskOran3", "IskOran3", "3.İsk%", 45, false},
    {"IskOran4", "IskOran4", "4.İsk%", 45, false},
    {"IskOran5", "IskOran5", "5.İsk%", 45, false},
    {"HSBIskontoTutar", "HSBIskontoTutar", "İskonto T.", 80, false},
    {"HSBKdvDahilFiyat", "HSBKdvDahilFiyat", "KDV Dahil Fiyat", 90, false},
    {"HSBIskontoHaric", "HSBIskontoHaric", "İskonto Hariç Fiyat", 100, false},
};

// "DEPO GİRİŞ ÇIKIŞ HAREKETLERİ": the stored amounts, the warehouse a column.
const DhpKolon kDhpListeKolonlari[] = {
    {"TTIslemTuruTXT", "TTIslemTuruTXT", "İşlem Türü", 110, false},
    {"Tarih", "Tarih", "Tarih", 85, false},
    {"HSB_ChUnvan", "HSB_ChUnvan", "Cari Unvan/Adı", 170, false},
    {"StokKoduTXT", "StokKoduTXT", "Stok Kodu", 90, false},
    {"Barkod", "Barkod", "Barkod", 110, false},
    {"HSB_StokAdi", "HSB_StokAdi", "Stok Adı", 180, false},
    {"Miktar", "Miktar", "Miktar", 70, true},
    {"StokBirim", "StokBirim", "Br.", 45, false},
    {"BFiyat", "BFiyat", "BFiyat", 80, true},
    {"HSBAraToplam", "HSBAraToplam", "Ara Toplam", 90, true},
    {"Tutar", "Tutar", "Top Fiyat", 90, true},
    {"KDVOran", "KDVOran", "KDV %", 50, false},
    {"KDVTutar", "KDVTutar", "KDV Tutar", 80, true},
    {"KdvDahil", "KdvDahil", "KDV Dahil", 60, false},
    {"HSB_DepoAdi", "HSB_DepoAdi", "Depo Adı", 120, false},
    {"IskOran1", "IskOran1", "1.İsk%", 45, false},
    {"IskOran2", "IskOran2", "2.İsk%", 45, false},
    {"IskOran3", "IskOran3", "3.İsk%", 45, false},
    {"IskOran4", "IskOran4", "4.İsk%", 45, false},
    {"IskOran5", "IskOran5", "5.İsk%", 45, false},
    {"HSBIskontoTutar", "HSBIskontoTutar", "İskonto T.", 80, false},
    {"HSBKdvDahilFiyat", "HSBKdvDahilFiyat", "KDV Dahil Fiyat", 90, false},
    {"HSBIskontoHaric", "HSBIskontoHaric", "İskonto Hariç Fiyat", 100, false},
    {"Aciklama", "Aciklama", "Aciklama", 200, false},
};

// The name passed in becomes the widget's object name; the date itself is left for FormShow to
// set.
QDateEdit* dhpTarih(QWidget* parent, const char* ad)
{
    auto* e = vn::ui::named<QDateEdit>(parent, ad);
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    e->setMinimumWidth(110);
    return e;
}

// Fills the caller's array with three radio buttons in the order of the texts. The array
// references fix the size at three, so a shorter list does not compile. Buttons with the same
// parent exclude each other in Qt, and the first starts checked, so Filtre finds one choice per
// group.
QGroupBox* dhpSecenekler(QWidget* parent, const char* ad, const QString& baslik, QRadioButton* (&rb)[3],
                         const char* const (&metinler)[3])
{
    auto* g = vn::ui::named<QGroupBox>(parent, ad, baslik);
    auto* l = new QVBoxLayout(g);
    for (int i = 0; i < 3; ++i) {
        // The object name is the group's name plus the index: for RGIslemTuru and i = 1 it is
        // RGIslemTuru1. The temporary byte array behind constData lives until the end of this
        // statement, long enough for the call.
        rb[i] = vn::ui::named<QRadioButton>(g, QStringLiteral("%1%2").arg(QLatin1String(ad)).arg(i).toLatin1().constData(),
                                            QString::fromUtf8(metinler[i]));
        l->addWidget(rb[i]);
    }
    rb[0]->setChecked(true);
    return g;
}

}  // namespace

// Delegates to the other constructor, so kur has already built the whole window when the object
// name is set here.
TFrmDepoHareket::TFrmDepoHareket(QWidget* parent) : TFrmDepoHareket(DepoHareketTanimi(), parent)
{
    setObjectName(QStringLiteral("FrmDepoHareket"));
}

TFrmDepoHareket::TFrmDepoHareket(const TDepoHareketTanimi& tanim, QWidget* parent)
    : vn::ui::Form(parent), m_tanim(tanim)
{
    // Has to come after m_tanim is initialised, as kur reads it to choose the window's shape.
    kur();
}

// Builds both shapes with the same members: widgets that one shape does not use are still created
// and then hidden, so the other methods can use the pointers without asking which shape is shown.
// No listing is run here.
void TFrmDepoHareket::kur()
{
    const bool tek = m_tanim.tekDepo;
    setWindowTitle(tek ? QStringLiteral("DEPO HAREKETLERİ") : QStringLiteral("DEPO GİRİŞ ÇIKIŞ HAREKETLERİ"));
    resize(1180, 700);
    // Narrower, the filters and the grid's columns would be cut.
    setMinimumSize(1100, 620);
    // The menu shows it as it is: it comes up maximised.
    setWindowFlags(Qt::Window);
    setWindowState(Qt::WindowMaximized);
    // The datasets are children of the window, so Qt deletes them with it. They start with no
    // connection; BTNListeleClick gives the current one to AdoDepoHar and AdoToplam at each
    // listing.
    AdoDepoHar = new Dataset(nullptr, this);
    AdoDepoHar->setName(QStringLiteral("AdoDepoHar"));
    AdoDepoHar->setReadOnly(true);
    // Done once here, before the first opening; later listings only replace the connection and the
    // query.
    DepoHareketHesapKur(*AdoDepoHar, m_tanim);
    AdoToplam = new Dataset(nullptr, this);
    AdoToplam->setName(QStringLiteral("AdoToplam"));
    AdoToplam->setReadOnly(true);
    AdoDepo = new Dataset(nullptr, this);
    AdoDepo->setName(QStringLiteral("AdoDepo"));

    // ---- the filters
    PnlArama = vn::ui::named<QGroupBox>(this, "PnlArama", tek ? QStringLiteral("ARAMA") : QString());
    CBFaturaHareketleri =
        vn::ui::namedCheck(PnlArama, "CBFaturaHareketleri", QStringLiteral("Fatura Hareketlerini Göster"), true);
    CBUretimHareketleri =
        vn::ui::namedCheck(PnlArama, "CBUretimHareketleri", QStringLiteral("Üretim Giriş Çıkışlarını göster"), true);
    // Hiding the box does not change its tick, and Filtre reads it whether it is visible or not.
    CBUretimHareketleri->setVisible(m_tanim.uretimSatirlari);
    CBTarihAralik = vn::ui::named<QGroupBox>(PnlArama, "CBTarihAralik", QStringLiteral("Kayıt Tarih Aralığı"));
    // The tick of the group is the switch for the date filter, read as TarihAralik. Unticked, Qt
    // disables the two date boxes inside but they keep their dates.
    CBTarihAralik->setCheckable(true);
    EdtBaslaTarih = dhpTarih(CBTarihAralik, "EdtBaslaTarih");
    EdtBitisTarih = dhpTarih(CBTarihAralik, "EdtBitisTarih");
    {
        auto* tl = new QVBoxLayout(CBTarihAralik);
        for (auto [etiket, e] : {std::pair{"Başlangıç T.", EdtBaslaTarih}, std::pair{"Bitiş Tarihi", EdtBitisTarih}}) {
            auto* s = new QHBoxLayout;
            s->addWidget(new QLabel(QString::fromUtf8(etiket), CBTarihAralik));
            s->addWidget(e, 1);
            tl->addLayout(s);
        }
    }
    // The position carries the meaning: Filtre reads index 1 as DICikis and index 2 as DIGiris.
    // Reordering the texts without changing Filtre would list the opposite direction.
    static const char* const islemler[3] = {"Tüm Kayıtlar", "DEPO ÇIKIŞLARI (Satış)", "DEPO GİRİŞLERİ (Alış)"};
    // Same rule as above: index 1 is DTSadeceTransfer, index 2 is DTTransferHaric, and 0 sets no
    // restriction.
    static const char* const transferler[3] = {"Tüm Kayıtlar", "Sadece Depo Transferleri",
                                               "Depo Transferlerini Hariç Tut"};
    RGIslemTuru = dhpSecenekler(PnlArama, "RGIslemTuru", QStringLiteral("İŞLEM TÜRÜ"), RBIslemTuru, islemler);
    RGTransferTuru =
        dhpSecenekler(PnlArama, "RGTransferTuru", QStringLiteral("Depo Transfer Türü"), RBTransferTuru, transferler);
    BTNListele = vn::ui::named<QPushButton>(PnlArama, "BTNListele", QStringLiteral("LİSTELE"));
    {
        auto* kutular = new QVBoxLayout;
        kutular->addWidget(CBFaturaHareketleri);
        kutular->addWidget(CBUretimHareketleri);
        kutular->addStretch();
        // Whatever tarih points to is what goes into the row below: the range itself, or the frame
        // that has taken it in.
        QWidget* tarih = CBTarihAralik;
        if (tek) {
            // "TARİH FİLTRELE" around the tickable range.
            auto* cerceve = vn::ui::named<QGroupBox>(PnlArama, "GBTarihFiltrele", QStringLiteral("TARİH FİLTRELE"));
            auto* c = new QVBoxLayout(cerceve);
            c->addWidget(CBTarihAralik);
            tarih = cerceve;
        }
        auto* al = new QHBoxLayout(PnlArama);
        al->addLayout(kutular);
        al->addWidget(tarih);
        al->addWidget(RGIslemTuru);
        al->addWidget(RGTransferTuru);
        al->addWidget(BTNListele);
        al->addStretch();
    }

    // ---- the rows
    cxDepoHareket = vn::ui::named<vn::ui::DataGrid>(this, "cxDepoHareket");
    cxDepoHareket->setDataset(AdoDepoHar);
    {
        QList<GridColumn> kolonlar;
        const auto ekle = [&](const DhpKolon& k) {
            GridColumn c = GridColumn::field(QLatin1String(k.alan), QString::fromUtf8(k.baslik), k.en);
            // Replaces the column's name with the id of the table, so that two columns on one
            // field can be addressed separately, as the setColumnFormat calls in FormShow do.
            c.name = QLatin1String(k.ad);
            if (k.toplam) {
                c.summary = vn::ui::SummaryKind::Sum;
                c.summaryFormat = QStringLiteral("###,###,##0.00");
            }
            kolonlar << c;
        };
        if (tek)
            for (const DhpKolon& k : kDhpDepoKolonlari)
                ekle(k);
        else
            for (const DhpKolon& k : kDhpListeKolonlari)
                ekle(k);
        cxDepoHareket->setColumns(kolonlar);
    }

    // ---- the warehouses (one-warehouse list only)
    cxDepoList = vn::ui::named<vn::ui::DataGrid>(this, "cxDepoList");
    cxDepoList->setDataset(AdoDepo);
    cxDepoList->setColumns({GridColumn::field(QStringLiteral("DepoAdi"), QStringLiteral("Depo Adı"), 190)});
    cxDepoList->view()->horizontalHeader()->hide();
    cxDepoList->setVisible(tek);
    // Moving through the warehouses lists again by way of depoDegisti, which ignores the call
    // while AdoDepo is closed or empty.
    StokPencere::depoListesiIzle(cxDepoList, [this] { depoDegisti(); });

    // ---- totals and commands
    LblSatisToplami = vn::ui::named<QLabel>(this, "LblSatisToplami");
    LblAlisToplami = vn::ui::named<QLabel>(this, "LblAlisToplami");
    for (QLabel* l : {LblSatisToplami, LblAlisToplami}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("   YAZDIR   "));
    PMYazdir = new QMenu(BTNYazdir);
    PMYazdir->setObjectName(QStringLiteral("PMYazdir"));
    // The lambda takes i by value, so each action keeps its own index; a reference would outlive
    // the loop variable.
    for (int i = 0; i < 3; ++i)
        PMYazdir->addAction(QString::fromUtf8(kDhpBaskiAdlari[i]), this, [this, i] { Yazdir(i); });
    BTNYazdir->setMenu(PMYazdir);
    BTNYazdir->setVisible(tek);
    BTNTransferSil = vn::ui::named<QPushButton>(this, "BTNTransferSil",
                                                tek ? QStringLiteral("TRANSFER SİL") : QStringLiteral(" TRANSFER SİL "));
    BTNArama = vn::ui::named<QPushButton>(this, "BTNArama", QStringLiteral("  ARAMA (F6)  "));
    BTNArama->setVisible(tek);
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("   KAPAT   "));

    auto* arac = new QHBoxLayout;
    arac->addWidget(BTNYazdir);
    arac->addWidget(BTNTransferSil);
    arac->addWidget(BTNArama);
    arac->addStretch();
    arac->addWidget(BTNKapat);
    auto* toplam = new QHBoxLayout;
    toplam->addStretch();
    toplam->addWidget(new QLabel(QStringLiteral("SATIŞ TOPLAMI :"), this));
    toplam->addWidget(LblSatisToplami);
    toplam->addSpacing(30);
    toplam->addWidget(new QLabel(QStringLiteral("ALIŞ TOPLAMI :"), this));
    toplam->addWidget(LblAlisToplami);
    auto* sol = new QVBoxLayout;
    sol->addWidget(PnlArama);
    sol->addWidget(cxDepoHareket, 1);
    sol->addLayout(toplam);
    auto* govde = new QHBoxLayout;
    govde->addLayout(sol, 1);
    govde->addWidget(cxDepoList);
    // The fixed width leaves all the extra space to the left side, which is the one added with a
    // stretch.
    cxDepoList->setFixedWidth(210);
    auto* l = new QVBoxLayout(this);
    l->addLayout(arac);
    if (!tek) {
        auto* sayfa = vn::ui::named<QLabel>(this, "LblSayfa", QStringLiteral("DEPO HAREKETLERİ"));
        QFont f = sayfa->font();
        f.setBold(true);
        sayfa->setFont(f);
        l->addWidget(sayfa);
    }
    l->addLayout(govde, 1);
    // The search panel waits for F6 in the one-warehouse window.
    PnlArama->setVisible(!tek);

    // Only the first radio button of each group is named in the order. The one-warehouse order
    // leaves out the filters, which start hidden there.
    if (tek)
        StokPencere::sekmeSirasi({cxDepoList, cxDepoHareket, BTNYazdir, BTNTransferSil, BTNArama, BTNKapat});
    else
        StokPencere::sekmeSirasi({CBFaturaHareketleri, CBUretimHareketleri, CBTarihAralik, EdtBaslaTarih,
                                  EdtBitisTarih, RBIslemTuru[0], RBTransferTuru[0], BTNListele, cxDepoHareket,
                                  BTNTransferSil, BTNKapat});

    connect(BTNListele, &QPushButton::clicked, this, &TFrmDepoHareket::BTNListeleClick);
    connect(BTNTransferSil, &QPushButton::clicked, this, &TFrmDepoHareket::BTNTransferSilClick);
    connect(BTNArama, &QPushButton::clicked, this, &TFrmDepoHareket::BTNAramaClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmDepoHareket::BTNKapatClick);
    // A new sort order runs the complete listing again, totals included, with the filters as they
    // stand at that moment.
    TGridYardimci::SiralamaDegisince(*cxDepoHareket, this, [this] { BTNListeleClick(); });
    if (tek)
        addKey(Qt::Key_F6, [this] { BTNAramaClick(); });
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

// Runs the steps in a needed order: dates first, then the warehouse list, and the listing after
// both, because Filtre reads the date boxes and the current warehouse row. The grid layout is
// loaded before the number formats are set.
void TFrmDepoHareket::FormShow()
{
    // Only the two dates are taken from the defaults. The radio buttons and the other tick boxes
    // keep what the user left from an earlier showing, while the date range is ticked again each
    // time.
    const TDepoHareketFiltresi f = DepoHareketVarsayilan(m_tanim, QDate::currentDate());
    CBTarihAralik->setChecked(true);
    EdtBaslaTarih->setDate(f.Basla);
    EdtBitisTarih->setDate(f.Bitis);
    TGridYardimci::CxIniKaydetYukle(*cxDepoHareket, m_tanim.layoutDosyasi, QStringLiteral("YUKLE"));
    TGridYardimci::CxDuzenleme(*cxDepoHareket, ITSaltOkunur);
    const TProgramAyarlari& ayar = ProgramAyari();
    cxDepoHareket->setColumnFormat(QStringLiteral("Miktar"), ayar.EdtSayiFormatMiktar);
    // Formats come from the program settings at each showing, so a changed setting is picked up
    // when the window is shown again. The names below cover both column tables: Tutar and KDVTutar
    // are only in the list of all warehouses, HSBNetTutar, HSBKdvTutar and HSBKdvTutari only in
    // the one-warehouse table.
    for (const char* a : {"BFiyat", "Tutar", "KDVTutar", "HSBAraToplam", "HSBKdvTutar", "HSBKdvTutari",
                          "HSBKdvDahilFiyat", "HSBIskontoTutar", "HSBIskontoHaric", "HSBNetTutar"})
        cxDepoHareket->setColumnFormat(QLatin1String(a), ayar.EdtSayiFormatTutar);
    if (m_tanim.tekDepo) {
        // The warehouse chosen last stays chosen.
        const int onceki = AdoDepo->isOpen() && !AdoDepo->isEmpty() ? AdoDepo->value(QStringLiteral("DepoID")).toInt() : 0;
        // The previous id has to be read before this call, since filling the list again can change
        // the current row.
        if (KontrolData)
            KontrolData->fnkAcDepoListele(*AdoDepo);
        TGridYardimci::CxDuzenleme(*cxDepoList, ITSaltOkunur);
        // 0 means there was no earlier choice, as on the first showing, and the row is left where
        // the opening put it.
        if (onceki > 0 && AdoDepo->isOpen())
            AdoDepo->locate(QStringLiteral("DepoID"), onceki);
    }
    // Called outright and not left to depoDegisti, which compares only the warehouse id: with the
    // same warehouse but new dates it would keep the old rows.
    BTNListeleClick();
    // The arrow keys walk the warehouses from the start.
    if (m_tanim.tekDepo)
        cxDepoList->setFocus();
}

// Saves the grid layout under the file name FormShow loads it from; m_tanim supplies the name, so
// the two must keep using the same field.
void TFrmDepoHareket::FormClose()
{
    TGridYardimci::CxIniKaydetYukle(*cxDepoHareket, m_tanim.layoutDosyasi, QStringLiteral("KAYDET"));
}

// Takes a snapshot of the widgets and changes nothing. DepoID is 0 when the warehouse list is
// closed or empty. The dates are filled in even with the range unticked, so whoever uses the
// filter must look at TarihAralik first.
TDepoHareketFiltresi TFrmDepoHareket::Filtre() const
{
    TDepoHareketFiltresi f;
    f.DepoID = AdoDepo->isOpen() && !AdoDepo->isEmpty() ? AdoDepo->value(QStringLiteral("DepoID")).toInt() : 0;
    f.FaturaHareketleri = CBFaturaHareketleri->isChecked();
    f.UretimHareketleri = CBUretimHareketleri->isChecked();
    // Anything other than button 1 or 2 falls back to DITumu, so the unrestricted list is the
    // default.
    f.IslemTuru = RBIslemTuru[1]->isChecked() ? DICikis : RBIslemTuru[2]->isChecked() ? DIGiris : DITumu;
    f.TransferTuru = RBTransferTuru[1]->isChecked()   ? DTSadeceTransfer
                     : RBTransferTuru[2]->isChecked() ? DTTransferHaric
                                                      : DTTumu;
    f.TarihAralik = CBTarihAralik->isChecked();
    f.Basla = EdtBaslaTarih->date();
    f.Bitis = EdtBitisTarih->date();
    return f;
}

// Reads the filter and the context once and builds both queries from them, so the totals and the
// rows answer the same question. Each dataset is closed before its connection and query are
// replaced. A failure of the totals is shown to the user but does not keep the rows from being
// opened.
void TFrmDepoHareket::BTNListeleClick()
{
    // Without an open warehouse list there is no warehouse to ask for, so the grid and the totals
    // stay as they are. An open but empty list does go on, with DepoID 0.
    if (m_tanim.tekDepo && !AdoDepo->isOpen())
        return;
    vn::ui::WaitCursor imlec;
    const TDepoHareketFiltresi f = Filtre();
    const TBaglam b = AktifBaglam();
    AdoToplam->close();
    AdoToplam->setConnection(b.baglanti);
    AdoToplam->setQuery(DepoHareketToplamSQL(m_tanim, f, b.onEk, b.tur));
    SonucGoster(TFonkDB::Ac(b, *AdoToplam));
    AdoDepoHar->close();
    AdoDepoHar->setConnection(b.baglanti);
    AdoDepoHar->setQuery(DepoHareketSQL(m_tanim, f, b.onEk, b.tur));
    // A long list shows its first rows at once.
    AdoDepoHar->setBackgroundFetch(500);
    SonucGoster(TFonkDB::Ac(b, *AdoDepoHar));
    // Remembered for depoDegisti, which lists again only when the current warehouse differs from
    // this one.
    m_listelenenDepo = f.DepoID;
    toplamGoster();
}

// Reads AdoToplam, so it must run after that dataset is opened. The sums come from their own query
// and not from the grid's rows, so they do not depend on how many rows have been fetched. A closed
// or empty dataset shows as 0 in the user's amount format.
void TFrmDepoHareket::toplamGoster()
{
    const QString bicim = ProgramAyari().EdtSayiFormatTutar;
    const auto toplam = [&](const char* a) {
        const double v = AdoToplam->isOpen() && !AdoToplam->isEmpty() ? AdoToplam->value(QLatin1String(a)).toDouble() : 0.0;
        return vn::ui::formatFloat(bicim, v);
    };
    LblSatisToplami->setText(toplam("CikStokTutar"));
    LblAlisToplami->setText(toplam("GirStokTutar"));
}

// Works on the current row in three steps: DepoTransferSilinebilir decides whether the row may be
// deleted, the user confirms, and DepoTransferSil deletes. The id is taken once at the start, so
// the check and the deletion concern the same row.
void TFrmDepoHareket::BTNTransferSilClick()
{
    if (!AdoDepoHar->isOpen() || AdoDepoHar->isEmpty())
        return;
    const int id = AdoDepoHar->value(QStringLiteral("CariHareketID")).toInt();
    const TBaglam b = AktifBaglam();
    const TDegerSonuc<bool> silinebilir = DepoTransferSilinebilir(b, id);
    // A refusal is shown and ends here with the list untouched. On success the bool in deger does
    // not mean yes or no; it only chooses the wording of the question.
    if (!SonucGoster(silinebilir))
        return;
    if (vn::ui::Dialogs::yesNo(kDepoTransferSilBasligi, DepoTransferSilSorusu(silinebilir.deger)))
        SonucGoster(DepoTransferSil(b, id, QDateTime::currentDateTime()));
    // Runs after a No and after a failed deletion as well, so the grid shows the state of the
    // database in every case that reached the question.
    BTNListeleClick();
}

void TFrmDepoHareket::BTNAramaClick()
{
    PnlArama->setVisible(!PnlArama->isVisible());
}

// Prints the rows already listed, without a new query. An index outside 0 to 2, a missing report
// window or a closed list ends it silently before anything is changed.
void TFrmDepoHareket::Yazdir(int baski)
{
    if (baski < 0 || baski > 2 || !FrmYazdirDizayn || !AdoDepoHar->isOpen())
        return;
    // Paired with the same call with false at the end, which runs whether or not the report file
    // loads. A return placed between the two would leave the dataset in its printing state.
    TGridYardimci::cxFilterToDateSetAcKapa(*cxDepoHareket, *AdoDepoHar, QString(), true);
    if (FrmYazdirDizayn->LoadFromFile(QLatin1String(Baskilar[baski]))) {
        // The report takes an expression and not a plain value, so the date is wrapped in single
        // quotes as a text, with a space before the closing one: 5 March 2024 becomes '05.03.2024
        // '.
        const auto tarih = [](const QDate& d) { return u'\'' + d.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" '"); };
        FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("DepoHar_DepoHarList"), AdoDepoHar);
        FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("DepoHar_DepoList"), AdoDepo);
        // Passed as the quoted texts OK and FALSE, not as a boolean; a report has to compare it as
        // text. The two dates follow even when the range is unticked, so this variable tells
        // whether they applied.
        FrmYazdirDizayn->frxReport1.setVariableExpression(
            QStringLiteral("TarihFiltreOK"), CBTarihAralik->isChecked() ? QStringLiteral("'OK'") : QStringLiteral("'FALSE'"));
        FrmYazdirDizayn->frxReport1.setVariableExpression(QStringLiteral("TarihBasla"), tarih(EdtBaslaTarih->date()));
        FrmYazdirDizayn->frxReport1.setVariableExpression(QStringLiteral("TarihBitis"), tarih(EdtBitisTarih->date()));
        FrmYazdirDizayn->ShowReport();
    }
    TGridYardimci::cxFilterToDateSetAcKapa(*cxDepoHareket, *AdoDepoHar, QString(), false);
}

void TFrmDepoHareket::BTNKapatClick()
{
    closeWithResult(vn::ui::mrCancel);
}

// Called as the user moves in the warehouse list. With warehouse 3 listed, moving to 5 lists again
// and BTNListeleClick stores 5, so a further call on the same row does nothing. Without the
// comparison each call would run both queries again.
void TFrmDepoHareket::depoDegisti()
{
    if (!AdoDepo->isOpen() || AdoDepo->isEmpty())
        return;
    if (AdoDepo->value(QStringLiteral("DepoID")).toInt() != m_listelenenDepo)
        BTNListeleClick();
}
