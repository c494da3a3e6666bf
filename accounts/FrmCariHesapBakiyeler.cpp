/*
 * Lists accounts with their balances in a read-only grid and prints or exports that list. The
 * search button, Enter in the search box, a category choice, a changed sort and the opening of the
 * window all lead to btnCariBulClick. It takes a snapshot of the option widgets through
 * Secenekler, has TCariBakiyeListesi build the query from it, opens ADOCariKart and sets the
 * grouping again. ADOCariKart is shared by the grid, the wheel handling and the reports, so its
 * current row and filter are common to them. FormShow prepares the categories and number formats
 * before the first query.
 */
#include "accounts/FrmCariHesapBakiyeler.h"
#include "core/ui/SonucGoster.h"

#include "accounts/CariAramaPaneli.h"
#include "accounts/KategoriKutusu.h"
#include "core/ui/FAktarGridForm.h"
#include "core/ui/Fonk.h"
#include "core/FonkDB.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmKategoriSec.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/Baglam.h"
#include "core/ui/GridYardimci.h"
#include "core/ProgramAyarlari.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbRadioGroup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>

TFrmCariHesapBakiyeler* FrmCariHesapBakiyeler = nullptr;

using vn::db::Dataset;
using vn::ui::GridColumn;
using vn::ui::named;

// The position is both the menu order and the argument of Yazdir. The menu loop and the range test
// there use 4 as well, so they change together with the array.
const TFrmCariHesapBakiyeler::TBaski TFrmCariHesapBakiyeler::Baskilar[4] = {
    {"Cari Bakiyeler 1 (Dikey)", "ChBakiye-CariListesi.fr3"},
    {"Cari Bakiyeler 2 (Dikey)", "ChBakiye-CariListesi2.fr3"},
    {"Toplu Döküm (Yatay)", "ChBakiye-CariListesi-Yatay.fr3"},
    {"Cari Hesap Dökümü - Kartlı", "ChBakiye-CariListesi-Kartli.fr3"},
};

namespace {

// One grid column per entry. The field name is read as Latin-1 and has to match a field of
// ADOCariKart, while the caption is read as UTF-8 and may hold Turkish letters. For example,
// TTBorc gives a shown column of width 100 with a footer sum; an entry with gorunur false is still
// added, only hidden.
struct BakiyeSutunu {
    const char* alan;
    const char* baslik;
    int genislik;
    bool gorunur;
    bool toplam;  // footer sum
};

// The visible columns in their order, then the ones the user may show.
constexpr BakiyeSutunu kBakiyeSutunlari[] = {
    {"TTBakiye", "KALAN BAKİYE", 100, true, false},
    {"ChKoduTXT", "CH Kodu", 80, true, false},
    {"Unvan", "FİRMA ADI / ÜNVANI", 240, true, false},
    {"TTBorc", "Top. Borç", 100, true, true},
    {"TTAlacak", "Top. Alacak", 100, true, true},
    {"TBorcBakiyesi", "BORÇ BAKİYESİ", 105, true, true},
    {"TAlacakBakiyesi", "ALACAK BAKİYESİ", 115, true, true},
    {"TBakiyeDurumTXT", "BAKİYE DURUMU", 105, true, false},
    {"TTSenetBorc", "Borc-Senet", 90, true, true},
    {"TTSenetAlacak", "Alacak-Senet", 90, true, true},
    {"Tel1", "Telefon 1", 100, true, false},
    {"Tel2", "Telefon 2", 100, true, false},
    {"Tel3", "Telefon 3", 100, true, false},
    {"Tel4", "Telefon 4", 100, true, false},
    {"TTKategoriTreeTXT", "Kategori", 140, false, false},
    {"TTKategoriAdiTXT", "Kategori Adı", 120, false, false},
    {"HSBBakiyeFark", "Bakiye Fark", 100, false, false},
    {"TTCekBorc", "Borc-Çek", 90, false, false},
    {"TTCekAlacak", "Alacak-Çek", 90, false, false},
    {"Yetkili", "Yetkili", 120, false, false},
    {"Adres1", "Adres 1", 180, false, false},
    {"Sehir1", "Şehir 1", 90, false, false},
    {"Ilce1", "İlçe 1", 90, false, false},
    {"Adres2", "Adres 2", 180, false, false},
    {"Sehir2", "Şehir 2", 90, false, false},
    {"Ilce2", "İlçe 2", 90, false, false},
    {"VergiDairesi", "Vergi Dairesi", 100, false, false},
    {"VergiNo", "Vergi No", 90, false, false},
    {"TCKimlik", "T.C. Kimlik", 100, false, false},
    {"WebAdresi", "Web Adresi", 120, false, false},
    {"MailAdresi", "Mail Adresi", 120, false, false},
    {"EkAciklama", "Ek Açıklama", 160, false, false},
    {"ResimYolu", "Resim", 120, false, false},
    {"SikKullanilan", "Sık Kullanılan", 70, false, false},
    {"EskiCari", "Eski Cari", 70, false, false},
    {"CariID", "CariID", 60, false, false},
};

// Fields shown with the amount format of the settings.
constexpr const char* kBakiyeTutarAlanlari[] = {"TTBorc",          "TTAlacak",    "TTBakiye",     "TBorcBakiyesi",
                                                "TAlacakBakiyesi", "TTSenetBorc", "TTSenetAlacak"};

}  // namespace

TFrmCariHesapBakiyeler::TFrmCariHesapBakiyeler(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmCariHesapBakiyeler"));
    setWindowTitle(QStringLiteral("Cari Hesap Bakiyeleri"));
    setWindowFlags(Qt::Window);
    resize(1180, 700);
    // The menu shows it as it is: it comes up maximised.
    setWindowState(Qt::WindowMaximized);

    ADOCariKart = new Dataset(nullptr, this);
    ADOCariKart->setObjectName(QStringLiteral("ADOCariKart"));
    ADOCariKart->setName(QStringLiteral("ADOCariKart"));
    // The fields have to exist from here on: the number formats are set on them before any query
    // has run, and btnCariBulClick passes their list to the query builder.
    TCariBakiyeListesi::AlanlariTanimla(*ADOCariKart);

    // ---- search
    Arama = new TCariAramaPaneli({QStringLiteral("CARİ HESAP BUL")}, this);
    // These members are shortcuts to widgets the search panel made; the panel is a child of this
    // window, so the pointers hold as long as the window does.
    EdtAraBul = Arama->EdtAraBul;
    btnCariBul = Arama->btnCariBul;
    CbAraUnvan = Arama->CbAraUnvan;
    CBAraYetkili = Arama->CBAraYetkili;
    CbAraSehir = Arama->CbAraSehir;
    CBAraIlce = Arama->CBAraIlce;
    CBAraCariKoduTXT = Arama->CBAraCariKoduTXT;
    CBAraAdres = Arama->CBAraAdres;
    CBSikKullanilan = vn::ui::namedCheck(this, "CBSikKullanilan", QStringLiteral("Sık Kullanılan Cari Kartları Listele"));
    CBEskiCarileriGoster =
        vn::ui::namedCheck(this, "CBEskiCarileriGoster", QStringLiteral("Eski Olarak işaretlenmiş carileri göster"));
    CBDevirCariHesapGoster = vn::ui::namedCheck(this, "CBDevirCariHesapGoster", QStringLiteral("Devir Cari Hesabı Göster"));
    CBGrupla = vn::ui::namedCheck(this, "CBGrupla", QStringLiteral("Kategorileri Grup Olarak Listele"));
    CBKategoriAraAktif = vn::ui::namedCheck(this, "CBKategoriAraAktif", QStringLiteral("Seçili Kategorilerde Ara"));
    EdtKategoriList = named<TKategoriKutusu>(this, "EdtKategoriList");
    EdtKategoriList->setMinimumWidth(200);
    GBAraBakiyeDurum =
        named<vn::ui::DbRadioGroup>(this, "GBAraBakiyeDurum", QStringLiteral("Bakiye Durumu Seçenekleri"));
    // The order of these items is part of the logic: Secenekler casts the chosen index straight to
    // TBakiyeDurumu, so a moved caption would select another filter than it names.
    GBAraBakiyeDurum->setItems({QStringLiteral("Borç Kalanı Verenler"), QStringLiteral("Alacak Kalanı Verenler"),
                                QStringLiteral("Bakiyesi Sıfır Olanlar"), QStringLiteral("Bakiyesi Sıfır OlMAyanlar")});
    GBAraBakiyeDurum->setColumns(2);
    // The tick on the group box is the switch of the balance filter. It starts cleared, so the
    // first list is not narrowed by balance state.
    GBAraBakiyeDurum->setCheckable(true);
    GBAraBakiyeDurum->setChecked(false);
    CBTarihAraligi = vn::ui::namedCheck(this, "CBTarihAraligi", QStringLiteral("Bakiye Kayıt Tarih Aralığı"));
    EdtTarihBasla = named<vn::ui::DbDateEdit>(this, "EdtTarihBasla");
    EdtTarihBitis = named<vn::ui::DbDateEdit>(this, "EdtTarihBitis");

    // ---- the list
    cxCariBakiyeler = named<vn::ui::DataGrid>(this, "cxCariBakiyeler");
    cxCariBakiyeler->setDataset(ADOCariKart);
    for (const BakiyeSutunu& s : kBakiyeSutunlari) {
        GridColumn c = GridColumn::field(QLatin1String(s.alan), QString::fromUtf8(s.baslik), s.genislik);
        c.visible = s.gorunur;
        if (s.toplam) {
            c.summary = vn::ui::SummaryKind::Sum;
            c.summaryFormat = QStringLiteral("###,###,###.00");
        }
        cxCariBakiyeler->addColumn(c);
    }
    // The balance difference is summed under the state column, which has no sum of its own.
    cxCariBakiyeler->setSummary(QStringLiteral("TBakiyeDurumTXT"), vn::ui::SummaryKind::Sum,
                                QStringLiteral("###,###,###.00"), QStringLiteral("HSBBakiyeFark"));
    cxCariBakiyeler->setMode(vn::ui::GridEditMode::ReadOnly);
    // A scrolling view gets its wheel events on the viewport, so a filter on the grid or the view
    // itself would miss them.
    cxCariBakiyeler->view()->viewport()->installEventFilter(this);
    // The grid keeps its own sort; the list is read again.
    TGridYardimci::SiralamaDegisince(*cxCariBakiyeler, this, [this] { btnCariBulClick(); });

    // ---- tool bar
    BTNYazdir = named<QPushButton>(this, "BTNYazdir", QStringLiteral("YAZDIR"));
    BTNDisaAktar = named<QPushButton>(this, "BTNDisaAktar", QStringLiteral("DIŞA AKTAR"));
    BTNKapat = named<QPushButton>(this, "BTNKapat", QStringLiteral("KAPAT"));
    PMYazdir = new QMenu(BTNYazdir);
    PMYazdir->setObjectName(QStringLiteral("PMYazdir"));
    for (int i = 0; i < 4; ++i)
        PMYazdir->addAction(QString::fromUtf8(Baskilar[i].menu), this, [this, i] { Yazdir(i); });
    BTNYazdir->setMenu(PMYazdir);

    // ---- layout
    auto* bayraklar = new QGridLayout;
    bayraklar->addWidget(CBSikKullanilan, 0, 0);
    bayraklar->addWidget(CBEskiCarileriGoster, 1, 0);
    bayraklar->addWidget(CBDevirCariHesapGoster, 2, 0);
    bayraklar->addWidget(CBGrupla, 0, 1);
    bayraklar->addWidget(CBKategoriAraAktif, 1, 1);
    bayraklar->addWidget(EdtKategoriList, 2, 1);
    bayraklar->addWidget(CBTarihAraligi, 0, 2, 1, 2);
    bayraklar->addWidget(EdtTarihBasla, 1, 2);
    bayraklar->addWidget(EdtTarihBitis, 1, 3);
    auto* secenekler = new QHBoxLayout;
    secenekler->addLayout(bayraklar);
    secenekler->addWidget(GBAraBakiyeDurum);
    secenekler->addStretch();
    auto* arac = new QHBoxLayout;
    arac->addWidget(BTNYazdir);
    arac->addWidget(BTNDisaAktar);
    arac->addStretch();
    arac->addWidget(BTNKapat);
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(Arama);
    ana->addLayout(secenekler);
    ana->addWidget(cxCariBakiyeler, 1);
    ana->addLayout(arac);

    // ---- commands
    connect(btnCariBul, &QPushButton::clicked, this, &TFrmCariHesapBakiyeler::btnCariBulClick);
    connect(BTNDisaAktar, &QPushButton::clicked, this, &TFrmCariHesapBakiyeler::BTNDisaAktarClick);
    connect(BTNKapat, &QPushButton::clicked, this, &QWidget::close);
    // The clicked signal comes from the user's click and not from setChecked. Grouping only
    // rearranges rows already read, so no new query is needed.
    connect(CBGrupla, &QCheckBox::clicked, this, &TFrmCariHesapBakiyeler::CBGruplaClick);
    // Choosing in the category drop-down lists.
    connect(EdtKategoriList, &QComboBox::activated, this, [this] { btnCariBulClick(); });
    const auto p = vn::ui::KeyPolicy::NoCtrlShift;
    addKey(Qt::Key_Escape, [this] { close(); }, p);
    addKey(Qt::Key_F6, [this] { EdtAraBul->setFocus(); }, p);
    // Qt reports the main Return key and the keypad's Enter as two different keys, so both are
    // bound, and only for the search box.
    addKey(Qt::Key_Return, [this] { btnCariBulClick(); }, vn::ui::KeyPolicy::Exact, EdtAraBul);
    addKey(Qt::Key_Enter, [this] { btnCariBulClick(); }, vn::ui::KeyPolicy::Exact, EdtAraBul);
}

TFrmCariHesapBakiyeler::~TFrmCariHesapBakiyeler() = default;

void TFrmCariHesapBakiyeler::FormShow()
{
    CBTarihAraligi->setChecked(false);
    // Each opening sets the end ten days ahead, so on the 5th it shows the 15th. The start date is
    // not touched here, and the range itself is switched off above.
    EdtTarihBitis->setDate(QDate::currentDate().addDays(10));
    BTNAcKategoriBulClick();
    CBKategoriAraAktif->setChecked(false);
    // The formats before the list: the grid reads them when the rows come.
    BTNAyarUygulaClick();
    btnCariBulClick();
    if (Fonk)
        Fonk->CxIniKaydetYukle(*cxCariBakiyeler, LayoutDosyasi(), QStringLiteral("YUKLE"));
    // Set once more after the saved layout is loaded, so that read-only is the last word on the
    // grid's mode.
    cxCariBakiyeler->setMode(vn::ui::GridEditMode::ReadOnly);
}

void TFrmCariHesapBakiyeler::FormClose()
{
    if (Fonk)
        Fonk->CxIniKaydetYukle(*cxCariBakiyeler, LayoutDosyasi(), QStringLiteral("KAYDET"));
}

TCariBakiyeListeSecenekleri TFrmCariHesapBakiyeler::Secenekler() const
{
    TCariBakiyeListeSecenekleri s;
    // A reference into the result, so what is written to it is returned with s. The panel fills
    // its own part first, then come the options that lie outside it.
    TCariAramaSecenekleri& a = s.Arama;
    Arama->Oku(a);
    a.SikKullanilan = CBSikKullanilan->isChecked();
    a.EskiCarileriGoster = CBEskiCarileriGoster->isChecked();
    a.DevirCariHesapGoster = CBDevirCariHesapGoster->isChecked();
    a.KategoriAraAktif = CBKategoriAraAktif->isChecked();
    a.KatID = EdtKategoriList->secili();
    const int durum = GBAraBakiyeDurum->itemIndex();
    // The index is cast only when the group box is ticked and the index lies between BDBorcKalani
    // and BDSifirDegil. In every other case, such as an unticked box with an item still selected,
    // the result is BDYok and no balance state is asked for.
    a.BakiyeDurumu = GBAraBakiyeDurum->isChecked() && durum >= BDBorcKalani && durum <= BDSifirDegil
                         ? TBakiyeDurumu(durum)
                         : BDYok;
    // The dates are handed over even when the range is off, so a reader of these options has to
    // look at TarihAraligi before using them.
    s.TarihAraligi = CBTarihAraligi->isChecked();
    s.TarihBasla = EdtTarihBasla->date();
    s.TarihBitis = EdtTarihBitis->date();
    return s;
}

void TFrmCariHesapBakiyeler::btnCariBulClick()
{
    vn::ui::WaitCursor imlec;
    // The query is built from the fields defined on the dataset, so a new column starts with its
    // field definition and not with the grid. It is rebuilt from the widgets on each call; no
    // earlier search is kept.
    const TDegerSonuc<vn::db::Query> q =
        TCariBakiyeListesi::ListeSQL(AktifBaglam(), Secenekler(), AdoAlanListesi(*ADOCariKart));
    // A category tree that could not be read is told; the category itself still filters.
    SonucGoster(q);
    // The query text is used even if the builder reported a problem just above. Without FonkDB it
    // is set on the dataset but not opened here.
    ADOCariKart->setQuery(q.deger);
    // A failure shows the error window and leaves the list empty.
    if (FonkDB)
        SonucGoster(FonkDB->fnkAdoAktif(*ADOCariKart));
    CBGruplaClick();
}

void TFrmCariHesapBakiyeler::CBGruplaClick()
{
    // An empty name removes the grouping. The grouped column is among those hidden by default, and
    // the call after each query keeps the grid in step with the check box.
    cxCariBakiyeler->setGroupColumn(CBGrupla->isChecked() ? QStringLiteral("TTKategoriTreeTXT") : QString());
}

void TFrmCariHesapBakiyeler::BTNAcKategoriBulClick()
{
    // Filling the box starts no search, because the listing is tied to the activated signal, which
    // Qt sends only for a choice made by the user. FormShow can therefore fill it before its own
    // first query.
    EdtKategoriList->doldur(KatCariKart2);
}

void TFrmCariHesapBakiyeler::BTNAyarUygulaClick()
{
    // Read from the settings at each opening, so a changed amount format shows the next time the
    // window is opened.
    const QString format = ProgramAyari().EdtSayiFormatTutar;
    for (const char* alan : kBakiyeTutarAlanlari)
        ADOCariKart->field(QLatin1String(alan)).displayFormat = format;
}

void TFrmCariHesapBakiyeler::BTNDisaAktarClick()
{
    FormGetir(FAktarGridForm)->fnkAktarFormAc(*cxCariBakiyeler);
}

void TFrmCariHesapBakiyeler::Yazdir(int baski)
{
    if (baski < 0 || baski >= 4 || !FrmYazdirDizayn)
        return;
    // Loaded before the grid's filter goes onto the dataset, so a template that fails to load can
    // return at once with nothing to undo. Past that point there must be no early return, or the
    // filter would remain on the shared dataset.
    if (!FrmYazdirDizayn->LoadFromFile(QLatin1String(Baskilar[baski].sablon)))
        return;
    // The rows in the grid's filter and order, for the time of the report.
    TGridYardimci::cxFilterToDateSetAcKapa(*cxCariBakiyeler, *ADOCariKart, QString(), true);
    FrmYazdirDizayn->frxReport1.setDataset(RaporVeriAdi(), ADOCariKart);
    FrmYazdirDizayn->ShowReport();
    TGridYardimci::cxFilterToDateSetAcKapa(*cxCariBakiyeler, *ADOCariKart, QString(), false);
}

bool TFrmCariHesapBakiyeler::eventFilter(QObject* obj, QEvent* e)
{
    if (obj == cxCariBakiyeler->view()->viewport() && e->type() == QEvent::Wheel) {
        // One row a notch: forward to the previous row, backward to the next.
        const int derece = static_cast<QWheelEvent*>(e)->angleDelta().y();
        // Only the sign counts: 120 moves to the previous row, -120 and -240 each move one row on.
        // A purely sideways wheel gives 0 here and moves nothing, and a closed or empty list is
        // left alone.
        if (derece != 0 && ADOCariKart->isOpen() && !ADOCariKart->isEmpty()) {
            if (derece > 0)
                ADOCariKart->prior();
            else
                ADOCariKart->next();
        }
        // The event is consumed even when no row was moved, otherwise the view would also scroll
        // by itself. Other events, and those of other objects, go on to the base form.
        return true;
    }
    return vn::ui::Form::eventFilter(obj, e);
}
