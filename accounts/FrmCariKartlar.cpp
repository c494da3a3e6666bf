/*
 * Runs a search-and-edit window for account cards in which the list and the card tabs share one
 * dataset, ADOCariKart. A search travels from the widgets through AramaSecenekleri into
 * TCariKartArama::AramaSQL, and the resulting query reopens that dataset. Its cursor is the
 * selected card, so code that moves the cursor or reloads the rows has to call KartaGecildi
 * afterwards to bring picture, notes and special prices into step. Typed changes stay in the
 * dataset until kartiKaydet stores them, which is why a new search and closing both ask first.
 */
#include "accounts/FrmCariKartlar.h"
#include "core/ui/SonucGoster.h"

#include "accounts/CariAramaPaneli.h"
#include "accounts/CariKartKurali.h"
#include "accounts/CariKartPaneli.h"
#include "accounts/FrmCariEkleDuzelt.h"
#include "accounts/FrmCariKartSec.h"
#include "accounts/KategoriKutusu.h"
#include "core/ui/Fonk.h"
#include "core/FonkDB.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmKategoriSec.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/Baglam.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/KontrolData.h"
#include "core/ProgramAyarlari.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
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

TFrmCariKartlar* FrmCariKartlar = nullptr;

using vn::db::Dataset;
using vn::ui::GridColumn;
using vn::ui::named;

// The position in this table is the number handed to Yazdir, so the menu loop and the range check
// there, both written with 5, must change together with it. The third member decides whether
// Yazdir switches the list's filter on around the report.
const TFrmCariKartlar::TBaski TFrmCariKartlar::Baskilar[5] = {
    {"Cari Hesap Kartı- Tek", "ChKart-CariKartTEK.fr3", false},
    {"Cari Hesap Kartı - Çoklu", "ChKart-CariKartCoklu.fr3", true},
    {"Cari Hesap Kartı - Çoklu Liste", "ChKart-CariKartCokluListe.fr3", true},
    {"Cari Hesap Kartları 1", "ChKart-CariKartListesiYatay.fr3", true},
    {"Cari Barkod", "ChKart-Barkod.fr3", false},
};

namespace {

// Fields shown with the amount format of the settings.
constexpr const char* kKartTutarAlanlari[] = {"TTBorc",    "TTAlacak",  "TTBakiye", "TBorcBakiyesi",
                                              "TAlacakBakiyesi", "MaxBakiye", "MinBakiye"};

}  // namespace

// Order matters here: the datasets and their fields exist before the grids and edit boxes bind to
// them, and the panels exist before the key bindings that name their fields. No data is read yet;
// that waits for FormShow.
TFrmCariKartlar::TFrmCariKartlar(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmCariKartlar"));
    setWindowTitle(QStringLiteral("Cari Hesap Kartları"));
    // Its own button in the task bar.
    setWindowFlags(Qt::Window);
    resize(1180, 700);

    ADOCariKart = new Dataset(nullptr, this);
    ADOCariKart->setObjectName(QStringLiteral("ADOCariKart"));
    ADOCariKart->setName(QStringLiteral("ADOCariKart"));
    // The fields are declared in code and not taken from a result, because btnCariBulClick builds
    // the select list of the search from them through AdoAlanListesi.
    KartAlanlari(*ADOCariKart);

    adoCariNotlar = new Dataset(nullptr, this);
    adoCariNotlar->setObjectName(QStringLiteral("adoCariNotlar"));
    adoCariNotlar->setName(QStringLiteral("adoCariNotlar"));
    // Runs when BTNNotEkleClick appends a row, and ties the note to the card under the cursor. An
    // empty QTime makes the stamp midnight, so the note carries the day without the hour.
    adoCariNotlar->onNewRecord = [this](Dataset& ds) {
        ds.field(QStringLiteral("CariID")).setValue(aktifCariID());
        ds.field(QStringLiteral("Tarih")).setValue(QDateTime(QDate::currentDate(), QTime()));
    };

    // ---- search
    Arama = new TCariAramaPaneli({QStringLiteral("ŞİMDİ BUL"), TCariAramaPaneli::Yerlesim::Izgara}, this);
    // These members are second names for the panel's own widgets, not copies; a box ticked through
    // either name is the box that Arama->Oku reads.
    EdtAraBul = Arama->EdtAraBul;
    btnCariBul = Arama->btnCariBul;
    CbAraUnvan = Arama->CbAraUnvan;
    CBAraYetkili = Arama->CBAraYetkili;
    CbAraSehir = Arama->CbAraSehir;
    CBAraIlce = Arama->CBAraIlce;
    CBAraCariKoduTXT = Arama->CBAraCariKoduTXT;
    CBAraAdres = Arama->CBAraAdres;
    CBAramaGenislet = vn::ui::namedCheck(this, "CBAramaGenislet", QStringLiteral("Arama Seçeneklerini Genişlet"));

    GBDigerSecenekler = named<QGroupBox>(this, "GBDigerSecenekler", QStringLiteral("DİĞER ARAMA SEÇENEKLERİ"));
    CBSikKullanilan =
        vn::ui::namedCheck(GBDigerSecenekler, "CBSikKullanilan", QStringLiteral("Sık Kullanılan Cari Kartları Listele"));
    CBEskiCarileriGoster = vn::ui::namedCheck(GBDigerSecenekler, "CBEskiCarileriGoster",
                                          QStringLiteral("Eski Olarak işaretlenmiş carileri göster"));
    CBGruplaHesapTuru =
        vn::ui::namedCheck(GBDigerSecenekler, "CBGruplaHesapTuru", QStringLiteral("Hesap Türü Grup Olarak Listele"));
    CBKategoriAraAktif =
        vn::ui::namedCheck(GBDigerSecenekler, "CBKategoriAraAktif", QStringLiteral("Seçili Kategorilerde Ara"));
    EdtKategori = named<TKategoriKutusu>(GBDigerSecenekler, "EdtKategori");
    GBAraBakiyeDurum = named<vn::ui::DbRadioGroup>(GBDigerSecenekler, "GBAraBakiyeDurum",
                                                   QStringLiteral("Bakiye Durumu Seçenekleri"));
    // The order of the items is part of the search: AramaSecenekleri casts the chosen index
    // straight to TBakiyeDurumu. A new or moved item needs the same change in that enum.
    GBAraBakiyeDurum->setItems({QStringLiteral("Borç Kalanı Verenler"), QStringLiteral("Alacak Kalanı Verenler"),
                                QStringLiteral("Bakiyesi Sıfır Olanlar"), QStringLiteral("Bakiyesi Sıfır OlMAyanlar")});
    GBAraBakiyeDurum->setCheckable(true);
    // Unticked, the group puts no balance condition on the search, whatever item is selected
    // inside it.
    GBAraBakiyeDurum->setChecked(false);
    auto* diger = new QGridLayout(GBDigerSecenekler);
    diger->addWidget(CBSikKullanilan, 0, 0);
    diger->addWidget(CBEskiCarileriGoster, 1, 0);
    diger->addWidget(CBGruplaHesapTuru, 2, 0);
    diger->addWidget(CBKategoriAraAktif, 3, 0);
    diger->addWidget(EdtKategori, 4, 0);
    diger->addWidget(GBAraBakiyeDurum, 0, 1, 5, 1);

    // ---- the list
    cxCariKartlar = named<vn::ui::DataGrid>(this, "cxCariKartlar");
    cxCariKartlar->setDataset(ADOCariKart);
    GridColumn dugme;
    dugme.name = QStringLiteral("Dugme");
    dugme.caption = QStringLiteral(" ");
    dugme.width = 22;
    dugme.chooserAllowed = false;
    cxCariKartlar->addColumn(dugme);
    GridColumn unvan = GridColumn::field(QStringLiteral("Unvan"), QStringLiteral("FİRMA ADI / ÜNVANI"), 260);
    unvan.summary = vn::ui::SummaryKind::Count;
    unvan.summaryFormat = QStringLiteral("Kayit Sayisi ###");
    cxCariKartlar->addColumn(unvan);
    cxCariKartlar->addColumn(GridColumn::field(QStringLiteral("Yetkili"), QStringLiteral("  Yetkili adı"), 150));
    GridColumn kategori = GridColumn::field(QStringLiteral("KategoriAdi"), QStringLiteral("Kategori"), 120);
    // Hidden, but still needed as a column: CBGruplaHesapTuru groups the list by this name.
    kategori.visible = false;
    cxCariKartlar->addColumn(kategori);
    cxCariKartlar->setMode(vn::ui::GridEditMode::ReadOnly);
    cxCariKartlar->setEnterHandler([this](const QString&) {
        Sayfalar->setCurrentWidget(Bilgi);
        Bilgi->EdtChKoduTXT->setFocus();
        return true;
    });
    // Two filters, because Qt delivers key events to the table view itself and wheel events to its
    // viewport; eventFilter tells them apart by the object.
    cxCariKartlar->view()->installEventFilter(this);
    cxCariKartlar->view()->viewport()->installEventFilter(this);
    // A click has already moved the row when this runs. Arrow keys and the wheel do not raise
    // clicked, so eventFilter makes the same call for them.
    connect(cxCariKartlar->view(), &QTableView::clicked, this, [this] { KartaGecildi(); });
    // After the grid's own sort: the search again, by SikKullanilan alone.
    TGridYardimci::SiralamaDegisince(*cxCariKartlar, this, [this] { SiralamaDegisti(); });

    // ---- the card
    Sayfalar = named<QTabWidget>(this, "Sayfalar");
    Bilgi = new TCariKartBilgiPaneli(TCariPanelTuru::Kartlar, Sayfalar);
    Bilgi->bagla(ADOCariKart);
    Ayarlar = new TCariAyarPaneli(TCariPanelTuru::Kartlar, Sayfalar);
    Ayarlar->bagla(ADOCariKart);

    TabBakiyeler = new QWidget(Sayfalar);
    TabBakiyeler->setObjectName(QStringLiteral("TabBakiyeler"));
    EdtBorcBakiyesi = named<vn::ui::DbEdit>(TabBakiyeler, "EdtBorcBakiyesi");
    EdtAlacakBakiyesi = named<vn::ui::DbEdit>(TabBakiyeler, "EdtAlacakBakiyesi");
    EdtBakiyeDurum = named<vn::ui::DbEdit>(TabBakiyeler, "EdtBakiyeDurum");
    auto* bakiye = new QGridLayout(TabBakiyeler);
    const std::pair<const char*, vn::ui::DbEdit*> bakiyeler[] = {{"BORÇ BAKİYESİ", EdtBorcBakiyesi},
                                                                 {"ALACAK BAKİYESİ", EdtAlacakBakiyesi},
                                                                 {"BAKİYE DURUMU", EdtBakiyeDurum}};
    // Runs parallel to bakiyeler and is read with the same index. With satir 1 the box
    // EdtAlacakBakiyesi, labelled "ALACAK BAKİYESİ", is bound to TAlacakBakiyesi and placed in
    // grid row 1.
    const char* bakiyeAlanlari[] = {"TBorcBakiyesi", "TAlacakBakiyesi", "TBakiyeDurumTXT"};
    int satir = 0;
    for (const auto& [baslik, kutu] : bakiyeler) {
        kutu->setReadOnly(true);
        kutu->bind(ADOCariKart, QLatin1String(bakiyeAlanlari[satir]));
        bakiye->addWidget(new QLabel(QString::fromUtf8(baslik), TabBakiyeler), satir, 0);
        bakiye->addWidget(kutu, satir, 1);
        ++satir;
    }
    // After the loop satir is 3, one past the last box, so the empty row below takes the spare
    // height and the boxes stay at the top.
    bakiye->setRowStretch(satir, 1);
    bakiye->setColumnStretch(2, 1);

    TabNotlar = new QWidget(Sayfalar);
    TabNotlar->setObjectName(QStringLiteral("TabNotlar"));
    cxNotlar = named<vn::ui::DataGrid>(TabNotlar, "cxNotlar");
    cxNotlar->setDataset(adoCariNotlar);
    cxNotlar->addColumn(GridColumn::field(QStringLiteral("Tarih"), QStringLiteral("Tarih"), 150));
    cxNotlar->addColumn(GridColumn::field(QStringLiteral("Aciklama"), QStringLiteral("Açıklama"), 420));
    cxNotlar->setMode(vn::ui::GridEditMode::EditOnly);
    BTNNotEkle = named<QPushButton>(TabNotlar, "BTNNotEkle", QStringLiteral("Not Ekle"));
    BTNNotKaydet = named<QPushButton>(TabNotlar, "BTNNotKaydet", QStringLiteral(" Kaydet"));
    BTNNotSil = named<QPushButton>(TabNotlar, "BTNNotSil", QStringLiteral("Not Sil"));
    auto* notDugmeler = new QHBoxLayout;
    notDugmeler->addWidget(BTNNotEkle);
    notDugmeler->addWidget(BTNNotKaydet);
    notDugmeler->addWidget(BTNNotSil);
    notDugmeler->addStretch();
    auto* notDuzen = new QVBoxLayout(TabNotlar);
    notDuzen->addWidget(cxNotlar, 1);
    notDuzen->addLayout(notDugmeler);

    OzelFiyat = new TCariOzelFiyatPaneli(Sayfalar);
    // The panel gets functions and not values, so it asks for the card under the cursor at the
    // moment it needs it and nothing has to be pushed to it on a move.
    OzelFiyat->CariID = [this] { return aktifCariID(); };
    OzelFiyat->CariUnvan = [this] {
        // The id is tested first because a closed or empty list has no row to read Unvan from.
        return aktifCariID() ? ADOCariKart->field(QStringLiteral("Unvan")).asString() : QString();
    };

    Sayfalar->addTab(Bilgi, QStringLiteral("Kişi Kartı Bilgileri "));
    Sayfalar->addTab(Ayarlar, QStringLiteral("Ayarlar"));
    Sayfalar->addTab(TabBakiyeler, QStringLiteral("Bakiyeler"));
    Sayfalar->addTab(TabNotlar, QStringLiteral("Notlar"));
    Sayfalar->addTab(OzelFiyat, QStringLiteral("Ozel Stok.İsk."));

    // ---- tool bar
    BTNFirmaEkle = named<QPushButton>(this, "BTNFirmaEkle", QStringLiteral("FİRMA EKLE (F3)"));
    BTNKaydet = named<QPushButton>(this, "BTNKaydet", QStringLiteral("   KAYDET (F5)   "));
    BTNCariSil = named<QPushButton>(this, "BTNCariSil", QStringLiteral("  CARİ SİL (F8) "));
    BTNYazdir = named<QPushButton>(this, "BTNYazdir", QStringLiteral("  YAZDIR  "));
    BTNKapat = named<QPushButton>(this, "BTNKapat", QStringLiteral("  KAPAT (ESC) "));
    PMYazdir = new QMenu(BTNYazdir);
    PMYazdir->setObjectName(QStringLiteral("PMYazdir"));
    // The index is captured by value, so every menu entry keeps its own number after the loop has
    // ended.
    for (int i = 0; i < 5; ++i)
        PMYazdir->addAction(QString::fromUtf8(Baskilar[i].menu), this, [this, i] { Yazdir(i); });
    BTNYazdir->setMenu(PMYazdir);

    // ---- layout
    auto* arac = new QHBoxLayout;
    for (QPushButton* b : {BTNFirmaEkle, BTNKaydet, BTNCariSil, BTNYazdir})
        arac->addWidget(b);
    arac->addStretch();
    arac->addWidget(BTNKapat);
    auto* solPanel = new QWidget(this);
    auto* sol = new QVBoxLayout(solPanel);
    sol->setContentsMargins(0, 0, 0, 0);
    sol->addWidget(Arama);
    sol->addWidget(CBAramaGenislet);
    sol->addWidget(GBDigerSecenekler);
    sol->addWidget(cxCariKartlar, 1);
    auto* bolme = new QSplitter(this);
    bolme->addWidget(solPanel);
    bolme->addWidget(Sayfalar);
    bolme->setStretchFactor(0, 2);
    bolme->setStretchFactor(1, 3);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(arac);
    ana->addWidget(bolme, 1);

    // ---- commands
    connect(btnCariBul, &QPushButton::clicked, this, &TFrmCariKartlar::btnCariBulClick);
    connect(BTNFirmaEkle, &QPushButton::clicked, this, &TFrmCariKartlar::BTNFirmaEkleClick);
    connect(BTNKaydet, &QPushButton::clicked, this, &TFrmCariKartlar::BTNKaydetClick);
    connect(BTNCariSil, &QPushButton::clicked, this, &TFrmCariKartlar::BTNCariSilClick);
    connect(BTNKapat, &QPushButton::clicked, this, &QWidget::close);
    connect(BTNNotEkle, &QPushButton::clicked, this, &TFrmCariKartlar::BTNNotEkleClick);
    connect(BTNNotKaydet, &QPushButton::clicked, this, &TFrmCariKartlar::BTNNotKaydetClick);
    connect(BTNNotSil, &QPushButton::clicked, this, &TFrmCariKartlar::BTNNotSilClick);
    // The signal is clicked, not toggled: a state set from code does not run the handler. That is
    // why the constructor and btnCariBulClick call CBAramaGenisletClick themselves.
    connect(CBAramaGenislet, &QCheckBox::clicked, this, &TFrmCariKartlar::CBAramaGenisletClick);
    // Grouping rearranges the rows already read and needs no new search.
    connect(CBGruplaHesapTuru, &QCheckBox::clicked, this, [this] {
        cxCariKartlar->setGroupColumn(CBGruplaHesapTuru->isChecked() ? QStringLiteral("KategoriAdi") : QString());
    });
    connect(Bilgi->BTNKodVer, &QPushButton::clicked, this, [this] { Bilgi->KodVer(); });
    connect(Bilgi->BTNAdresAktar, &QPushButton::clicked, this, [this] { Bilgi->AdresAktar(); });
    connect(Bilgi->BTNKategoriIslemleri, &QPushButton::clicked, this, [this] { Bilgi->KategoriIslemleri(); });
    connect(Bilgi->BTNResimSec, &QPushButton::clicked, this, [this] { Bilgi->ResimSec(); });
    connect(Bilgi->BTNResimTemizle, &QPushButton::clicked, this, [this] { Bilgi->ResimTemizle(); });
    connect(Sayfalar, &QTabWidget::currentChanged, this, [this](int) {
        // Showing the tab reloads the rows; a failure is ignored.
        if (Sayfalar->currentWidget() == OzelFiyat)
            OzelFiyat->Yukle(aktifCariID());
    });

    // Keys act on release and not with Ctrl or Shift.
    const auto p = vn::ui::KeyPolicy::NoCtrlShift;
    addKey(Qt::Key_F3, [this] { BTNFirmaEkleClick(); }, p);
    addKey(Qt::Key_F5, [this] { BTNKaydetClick(); }, p);
    addKey(Qt::Key_F8, [this] { BTNCariSilClick(); }, p);
    addKey(Qt::Key_F6, [this] { EdtAraBul->setFocus(); }, p);
    // In a card field Esc goes back to the list (the first binding that
    // matches acts: these before the window's own Esc).
    for (QWidget* w : Bilgi->Alanlar() + Ayarlar->Alanlar())
        addKey(Qt::Key_Escape, [this] { cxCariKartlar->view()->setFocus(); }, p, w);
    addKey(Qt::Key_Escape, [this] { close(); }, p);
    // Does not collide with the plain F6 above, whose policy refuses Ctrl. It is bound to the code
    // field, so elsewhere in the window the combination does nothing here.
    addKey(QKeyCombination(Qt::ControlModifier, Qt::Key_F6), [this] { Bilgi->KodVer(); },
           vn::ui::KeyPolicy::Exact, Bilgi->EdtChKoduTXT);
    const auto araVeListeye = [this] { btnCariBulClick(); };
    addKey(Qt::Key_Return, araVeListeye, vn::ui::KeyPolicy::Exact, EdtAraBul);
    addKey(Qt::Key_Enter, araVeListeye, vn::ui::KeyPolicy::Exact, EdtAraBul);
    // Enter in the description stores the card as F5 does.
    const auto aciklamaKaydet = [this] {
        // A successful save moves the focus to the list; the next line then takes it to the code
        // field, so the two must stay in this order. After a failed save the focus goes to the
        // code field as well.
        BTNKaydetClick();
        Bilgi->EdtChKoduTXT->setFocus();
    };
    addKey(Qt::Key_Return, aciklamaKaydet, vn::ui::KeyPolicy::Exact, Bilgi->EdtEkAciklama);
    addKey(Qt::Key_Enter, aciklamaKaydet, vn::ui::KeyPolicy::Exact, Bilgi->EdtEkAciklama);

    // The box starts unticked, so this hides the further options before the window is first shown.
    CBAramaGenisletClick();
}

TFrmCariKartlar::~TFrmCariKartlar() = default;

// ---------------------------------------------------------------- showing and closing

void TFrmCariKartlar::FormShow()
{
    // Kept in a member because FormCloseQuery and FormClose must also know that the window was
    // refused. It is read again on every show, so a changed right takes effect at the next
    // opening.
    m_yetkisiz = TFrmCariKartSec::CariSaltOkunur();
    if (m_yetkisiz) {
        vn::ui::Dialogs::message(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
        // The close is queued with a zero timer so that it runs from the event loop, after the
        // current show handling has returned, and not in the middle of it.
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    // The window may be shown again after an earlier use, so the sort order left by the user is
    // put back before the search at the end reads it.
    SiralamaTXT = QStringLiteral(" Unvan");
    Sayfalar->setCurrentWidget(Bilgi);
    vn::ui::WaitCursor imlec;
    const QString format = ProgramAyari().EdtSayiFormatTutar;
    // Set on each show and not in the constructor, so that a changed amount format in the settings
    // reaches a window that already exists.
    for (const char* alan : kKartTutarAlanlari)
        ADOCariKart->field(QLatin1String(alan)).displayFormat = format;
    // Two different boxes get the same categories: the first edits the card's category, the second
    // filters the search.
    Bilgi->EdtKategori->doldur(KatCariKart2);
    EdtKategori->doldur(KatCariKart2);
    CBKategoriAraAktif->setChecked(false);
    if (Fonk) {
        // The layouts come before the first search, because AramaSecenekleri reads the list's
        // column filter from the grid through CxSorguSQLYap.
        Fonk->CxIniKaydetYukleBand(*cxCariKartlar, LayoutDosyasi(), QStringLiteral("YUKLE"));
        Fonk->CxIniKaydetYukle(*cxNotlar, NotLayoutDosyasi(), QStringLiteral("YUKLE"));
        Fonk->CxIniKaydetYukle(*OzelFiyat->cxOzelFiyat, TCariOzelFiyatPaneli::LayoutDosyasi(), QStringLiteral("YUKLE"));
    }
    // Comes last: it uses the sort text, the category box and the grid state prepared above.
    btnCariBulClick();
}

// Decides whether the window may close. Yes with a successful save closes, Yes with a failed save
// returns false and stays open, No drops the changes and closes. A refused window or a card
// without changes in progress closes without a question.
bool TFrmCariKartlar::FormCloseQuery()
{
    if (m_yetkisiz || !ADOCariKart->isEditing())
        return true;
    // A save that failed keeps the window open: nothing typed is lost.
    if (vn::ui::Dialogs::yesNo(QStringLiteral("KAYDET"), QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz?")) &&
        !kartiKaydet())
        return false;
    // Either answer closes; what was not stored is dropped.
    if (ADOCariKart->isEditing())
        ADOCariKart->cancel();
    return true;
}

void TFrmCariKartlar::FormClose()
{
    // A refused window left FormShow before the layouts were loaded; storing them now would
    // replace the user's saved layouts with the default ones.
    if (m_yetkisiz || !Fonk)
        return;
    Fonk->CxIniKaydetYukleBand(*cxCariKartlar, LayoutDosyasi(), QStringLiteral("KAYDET"));
    Fonk->CxIniKaydetYukle(*cxNotlar, NotLayoutDosyasi(), QStringLiteral("KAYDET"));
    Fonk->CxIniKaydetYukle(*OzelFiyat->cxOzelFiyat, TCariOzelFiyatPaneli::LayoutDosyasi(), QStringLiteral("KAYDET"));
}

// ---------------------------------------------------------------- search

void TFrmCariKartlar::CBAramaGenisletClick()
{
    GBDigerSecenekler->setVisible(CBAramaGenislet->isChecked());
}

// Holds the fixed part of the search apart from the widgets; being static, it can be used without
// a window. AramaSecenekleri starts from it and adds what the user chose.
TCariAramaSecenekleri TFrmCariKartlar::TemelSecenekler()
{
    TCariAramaSecenekleri s;
    s.Kimler = 0;
    s.DevirCariHesapGoster = true;
    return s;
}

void TFrmCariKartlar::KartAlanlari(Dataset& ds)
{
    TCariKartArama::AlanlariTanimla(ds, CAGenelIskonto);
}

TCariAramaSecenekleri TFrmCariKartlar::AramaSecenekleri()
{
    TCariAramaSecenekleri s = TemelSecenekler();
    Arama->Oku(s);
    s.SikKullanilan = CBSikKullanilan->isChecked();
    s.EskiCarileriGoster = CBEskiCarileriGoster->isChecked();
    s.KategoriAraAktif = CBKategoriAraAktif->isChecked();
    s.KatID = EdtKategori->secili();
    const int durum = GBAraBakiyeDurum->itemIndex();
    // The index counts if the group is ticked and it lies between BDBorcKalani and BDSifirDegil.
    // The third item gives index 2, which is cast as it is; an unticked group or no selected item
    // ends as BDYok.
    s.BakiyeDurumu = GBAraBakiyeDurum->isChecked() && durum >= BDBorcKalani && durum <= BDSifirDegil
                         ? TBakiyeDurumu(durum)
                         : BDYok;
    // The column filter becomes a condition of the query itself, so it narrows what the database
    // returns. Without Fonk the field keeps its default.
    if (Fonk)
        s.EkKosul = Fonk->CxSorguSQLYap(*cxCariKartlar);
    s.Siralama = SiralamaTXT;
    return s;
}

// The common path for refilling the list: FormShow, the button, Enter in the search text and a
// changed sort order all come here. Adding and deleting a card reload the existing query instead.
void TFrmCariKartlar::btnCariBulClick()
{
    CBAramaGenisletClick();
    // A new list would drop the card being edited: asked as closing asks;
    // a save that failed keeps the card and the list as they are.
    if (ADOCariKart->isEditing()) {
        if (vn::ui::Dialogs::yesNo(QStringLiteral("KAYDET"), QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz?")) &&
            !kartiKaydet())
            return;
        // Reached after No, or after Yes with a stored card. The state is tested again because a
        // successful save may already have ended the editing.
        if (ADOCariKart->isEditing())
            ADOCariKart->cancel();
    }
    vn::ui::WaitCursor imlec;
    // Taken once and used for both the query and the base table, so the two carry the same table
    // prefix.
    const TBaglam b = AktifBaglam();
    // The columns asked for are exactly the declared fields of ADOCariKart, so a field added in
    // KartAlanlari enters the query from here.
    const TDegerSonuc<vn::db::Query> q = TCariKartArama::AramaSQL(b, AramaSecenekleri(), AdoAlanListesi(*ADOCariKart));
    // A category tree that could not be read is told; the category itself still filters.
    SonucGoster(q);
    ADOCariKart->setQuery(q.deger);
    ADOCariKart->setBaseTable(CariKartTablosu(b.onEk));
    if (FonkDB)
        SonucGoster(FonkDB->fnkAdoAktif(*ADOCariKart));
    // Needed even if the search found nothing: aktifCariID is then 0, and the notes of the
    // previous card are closed.
    KartaGecildi();
    cxCariKartlar->setGroupColumn(CBGruplaHesapTuru->isChecked() ? QStringLiteral("KategoriAdi") : QString());
}

// Turns the grid's sort state into sort text and searches again, so the order comes from the
// query. The text stays in force for later searches until the next show resets it; without Fonk it
// becomes empty.
void TFrmCariKartlar::SiralamaDegisti()
{
    SiralamaTXT = Fonk ? Fonk->CxSirala(*cxCariKartlar) : QString();
    btnCariBulClick();
}

// Gives 0 for a closed or empty list, and callers treat 0 as "no card". Use it in place of reading
// CariID directly, which needs a current row.
int TFrmCariKartlar::aktifCariID() const
{
    if (!ADOCariKart->isOpen() || ADOCariKart->isEmpty())
        return 0;
    return ADOCariKart->field(QStringLiteral("CariID")).asInteger();
}

// ---------------------------------------------------------------- moving

void TFrmCariKartlar::KartaGecildi()
{
    // The cursor must already stand on the new card, since all three steps read the current row.
    // The bound edit boxes are not refreshed here; they hang on the dataset itself.
    Bilgi->ResimGoster();
    notlariYukle();
    OzelFiyat->Yukle(aktifCariID());
}

void TFrmCariKartlar::notlariYukle()
{
    // Closed before the checks, so that leaving early without a card or FonkDB shows an empty list
    // and not the notes of the card before.
    adoCariNotlar->close();
    const int id = aktifCariID();
    if (id <= 0 || !FonkDB)
        return;
    adoCariNotlar->setQuery(TCariKartSQL::NotlarSQL(id, AktifBaglam().onEk));
    SonucGoster(FonkDB->fnkAdoAktif(*adoCariNotlar));
}

bool TFrmCariKartlar::eventFilter(QObject* obj, QEvent* e)
{
    // Acts on release because the view has moved the row on the press. Repeats of a held key are
    // skipped: holding Down across thirty rows loads picture, notes and prices once, when the key
    // is let go.
    if (obj == cxCariKartlar->view() && e->type() == QEvent::KeyRelease) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (!k->isAutoRepeat() && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down))
            KartaGecildi();
    } else if (obj == cxCariKartlar->view()->viewport() && e->type() == QEvent::Wheel) {
        // One row a notch: forward to the previous row, backward to the next.
        const int derece = static_cast<QWheelEvent*>(e)->angleDelta().y();
        // A purely sideways wheel movement has a vertical part of 0 and moves nothing. Otherwise
        // the sign alone counts: 120 and 240 both go back one row, -120 goes forward one.
        if (derece != 0 && ADOCariKart->isOpen() && !ADOCariKart->isEmpty()) {
            if (derece > 0)
                ADOCariKart->prior();
            else
                ADOCariKart->next();
            KartaGecildi();
        }
        // Consumes the wheel event, also when no row was moved; passed on, it would let the table
        // scroll by itself on top of the row change.
        return true;
    }
    // Arrow releases come through here too, so the base class still sees them after the card's
    // data has been loaded.
    return vn::ui::Form::eventFilter(obj, e);
}

// ---------------------------------------------------------------- cards

void TFrmCariKartlar::BTNFirmaEkleClick()
{
    const int id = FormGetir(FrmCariEkleDuzelt)->FnkCariProfilGoster(0, PrfYeniEkle);
    // The reload comes before locate, because a card just created is not among the rows read
    // earlier. It also runs when the editor returned 0.
    if (FonkDB && ADOCariKart->isOpen())
        FonkDB->AdoReLoad(*ADOCariKart);
    if (id != 0)
        ADOCariKart->locate(QStringLiteral("CariID"), id);
    // Reloading and locate move the cursor from code, which raises neither a click nor a key
    // release, so the side data is refreshed by hand.
    KartaGecildi();
}

// Shared by F5, closing and a new search; the last two stop when it returns false. It reports a
// failed store itself through SonucGoster, but returns false silently when there is no current
// card or no connection.
bool TFrmCariKartlar::kartiKaydet()
{
    const TBaglam b = AktifBaglam();
    if (!ADOCariKart->isOpen() || ADOCariKart->isEmpty() || !b.baglanti)
        return false;
    return SonucGoster(CariKartKaydet(b, *ADOCariKart, nullptr, QString()));
}

void TFrmCariKartlar::BTNKaydetClick()
{
    // No error message belongs here, as kartiKaydet has already shown the result of a failed
    // store.
    if (!kartiKaydet())
        return;
    vn::ui::Dialogs::message(QStringLiteral("Cari Hesap Kaydedildi."));
    cxCariKartlar->view()->setFocus();
}

void TFrmCariKartlar::BTNCariSilClick()
{
    const int id = aktifCariID();
    if (id <= 0 || !KontrolData)
        return;
    // Changes typed into the card are dropped without the question that closing asks, so no
    // pending edit is left on the row when it is deleted and the list reloaded.
    if (ADOCariKart->isEditing())
        ADOCariKart->cancel();
    KontrolData->SilCariKart(id);
    if (FonkDB)
        FonkDB->AdoReLoad(*ADOCariKart);
    // The cursor now stands on another card or on none; without this call the tabs would keep the
    // notes and prices of the deleted one.
    KartaGecildi();
}

// ---------------------------------------------------------------- notes

void TFrmCariKartlar::BTNNotEkleClick()
{
    // The notes are closed when no card was current or their query failed, so loading is tried
    // once more. The second test catches the case where that did not open them either.
    if (!adoCariNotlar->isOpen())
        notlariYukle();
    if (!adoCariNotlar->isOpen())
        return;
    adoCariNotlar->append();
    // No card, no note.
    if (aktifCariID() <= 0)
        adoCariNotlar->cancel();
}

void TFrmCariKartlar::BTNNotKaydetClick()
{
    // Stores the note row alone; changes to the card itself go through BTNKaydetClick.
    if (!adoCariNotlar->isOpen() || !adoCariNotlar->isEditing())
        return;
    if (!adoCariNotlar->post()) {
        vn::ui::Dialogs::error(QString(), adoCariNotlar->lastError());
        return;
    }
    vn::ui::Dialogs::message(QStringLiteral("Başarıyla kaydedildi."));
}

void TFrmCariKartlar::BTNNotSilClick()
{
    if (!adoCariNotlar->isOpen() || adoCariNotlar->isEmpty())
        return;
    if (adoCariNotlar->isEditing())
        adoCariNotlar->cancel();
    // Tested again because cancelling a note that was never stored takes its row away: with one
    // new note in an otherwise empty list, no row is left and remove is not called.
    if (!adoCariNotlar->isEmpty() && !adoCariNotlar->remove())
        vn::ui::Dialogs::error(QString(), adoCariNotlar->lastError());
}

// ---------------------------------------------------------------- printing

void TFrmCariKartlar::Yazdir(int baski)
{
    if (baski < 0 || baski >= 5 || !FrmYazdirDizayn)
        return;
    const TBaski& b = Baskilar[baski];
    // Loaded before the filter is touched, so a template that cannot be read leaves the list as it
    // was.
    if (!FrmYazdirDizayn->LoadFromFile(QLatin1String(b.sablon)))
        return;
    // Puts the list's filter on the dataset, so the report runs over the rows the user sees. "Cari
    // Hesap Kartı- Tek" and "Cari Barkod" have filtreli false and skip this.
    if (b.filtreli && Fonk)
        Fonk->cxFilterAcKapaDS(*cxCariKartlar, *ADOCariKart, QString(), true);
    FrmYazdirDizayn->frxReport1.setDataset(RaporVeriAdi(), ADOCariKart);
    FrmYazdirDizayn->ShowReport();
    // Undoes the switch above under the same condition; the two calls must stay a pair around
    // ShowReport, or the dataset would remain filtered after printing.
    if (b.filtreli && Fonk)
        Fonk->cxFilterAcKapaDS(*cxCariKartlar, *ADOCariKart, QString(), false);
}
