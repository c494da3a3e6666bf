/*
 * Shows filtered lists of cheques or notes, from which papers can be paid, corrected, exported and
 * printed. One class serves several windows: the description m_t decides the captions, filters,
 * buttons, columns and print templates. Secenekler() gathers the filter widgets, EvrakListeSQL
 * turns them into a statement, and BTNListeleClick opens it in AdoSenetList, which feeds the grid
 * and the reports. Payment and correction happen in other windows, after which the list is
 * reloaded. Some widgets exist only when m_t asks for them, so their pointers are tested before
 * use.
 */
#include "cashbank/FrmCekSenetTahsilOdemeList.h"

#include "cashbank/CekSenetAlanlari.h"
#include "cashbank/FrmCekSenetEkleDuzelt.h"
#include "cashbank/FrmCekSenetOdeme.h"
#include "cashbank/FrmKasaBankaTanim.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/FAktarGridForm.h"
#include "core/ui/Fonk.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

TFrmCekTahsilOdemeList* FrmCekTahsilOdemeList = nullptr;
TFrmSenetTahsilOdemeList* FrmSenetTahsilOdemeList = nullptr;
TFrmCEkRapor* FrmCEkRapor = nullptr;
TFrmSenetRapor* FrmSenetRapor = nullptr;

using vn::db::Dataset;
using vn::ui::GridColumn;

namespace {

// The captions are UTF-8 literals with Turkish letters, which QLatin1String would garble. Field
// names are plain ASCII and can use QLatin1String directly.
QString elMetin(const char* s) { return QString::fromUtf8(s); }

// One grid column: the dataset field, its caption and width. A column marked gizli is still added
// to the grid and then hidden, not left out.
struct TKolon {
    const char* alan;
    const char* baslik;
    int genislik;
    bool gizli;
};
// The cheque lists' columns, then the note lists'.
constexpr TKolon kCekKolonlari[] = {
    {"HSBTaksitAyTXT", "VADE AYI", 70, false},
    {"Tarih", "TARİH", 80, false},
    {"VadeTarihi", "VADE T.", 80, false},
    {"Aciklama", "AÇIKLAMA", 170, false},
    {"HSB_Unvan", " CARİ HESAP ÜNVANI", 170, false},
    {"Borc", "BORÇ", 90, false},
    {"Alacak", "ALACAK", 90, false},
    {"EvrakNo", "EVRAK NO", 80, false},
    {"TTIslemTuruTXT", "İŞLEM TÜRÜ", 120, false},
    {"OdemeSekli", "ÖDEME ŞEKLİ", 95, false},
    {"HSB_KasaBankaAdi", "KASA - BANKA ADI", 120, false},
    {"CiroTarihi", "CiroTarihi", 80, false},
    {"TTCiroCariUnvan", "Ciro Cari Ünvanı", 150, false},
    {"CiroAnaHareketID", "CiroAnaHareketID", 60, true},
    {"HareketTurAdi", "HAREKET TÜRÜ", 90, true},
};
// The order here is the order in which the columns are added. Unlike the cheque table, this one
// starts with the payment state and has no endorsement columns.
constexpr TKolon kSenetKolonlari[] = {
    {"TTOdemeKoduTXT", "ÖDEME DURUMU", 120, false},
    {"TTIslemTuruTXT", "İŞLEM TÜRÜ", 120, false},
    {"HSBTaksitAyTXT", "VADE AYI", 70, false},
    {"Tarih", "TARİH", 80, false},
    {"VadeTarihi", "VADE T.", 80, false},
    {"Aciklama", "AÇIKLAMA", 170, false},
    {"HSB_Unvan", " CARİ HESAP ÜNVANI", 170, false},
    {"Borc", "BORÇ", 90, false},
    {"Alacak", "ALACAK", 90, false},
    {"EvrakNo", "EVRAK NO", 80, false},
    {"OdemeSekli", "ÖDEME ŞEKLİ", 95, false},
    {"HSB_KasaBankaAdi", "KASA - BANKA ADI", 120, false},
};

// Each radio button gets its position in secenekler as its id, so checkedId() on the returned
// group is the option's index: with the third option checked it gives 2. The group is a child of
// the box and is deleted with it.
QGroupBox* elSecenekler(QWidget* parent, const char* ad, const QString& baslik, const QStringList& secenekler,
                        QButtonGroup*& grup)
{
    auto* g = vn::ui::named<QGroupBox>(parent, ad, baslik);
    grup = new QButtonGroup(g);
    auto* l = new QVBoxLayout(g);
    for (int i = 0; i < secenekler.size(); ++i) {
        auto* r = new QRadioButton(secenekler.at(i), g);
        grup->addButton(r, i);
        l->addWidget(r);
    }
    return g;
}

}  // namespace

// m_t is set before the body runs, because nearly every step below asks it what to build.
TFrmEvrakTahsilOdemeList::TFrmEvrakTahsilOdemeList(TEvrakListeTuru liste, QWidget* parent)
    : vn::ui::Form(parent), m_t(EvrakListeTanimi(liste))
{
    setWindowTitle(elMetin(m_t.baslik));
    resize(1150, 680);

    AdoSenetList = new Dataset(nullptr, this);
    AdoSenetList->setName(QStringLiteral("AdoSenetList"));
    AdoSenetList->setReadOnly(true);
    EvrakListeAlanlari(*AdoSenetList, m_t);
    AdoSenetList->setBackgroundFetch(500);

    // ---- filters
    PageControl1 = vn::ui::named<QTabWidget>(this, "PageControl1");
    auto* secenek = new QWidget(PageControl1);
    PageControl1->addTab(secenek, QStringLiteral("LİSTELEME SEÇENEKLERİ  "));
    QStringList odemeler;
    // The count function bounds the loop, so entries of odemeSecenekleri beyond it are not read.
    for (int i = 0; i < EvrakListeOdemeSayisi(m_t); ++i)
        odemeler << elMetin(m_t.odemeSecenekleri[i]);
    RGOdemeSekli = elSecenekler(this, "RGOdemeSekli", QStringLiteral("ÖDEME ŞEKLİ"), odemeler, OdemeSekilleri);
    // odemeVarsayilan must be an index below the number of options: button() returns null for an
    // unknown id, and the call on it would crash.
    OdemeSekilleri->button(m_t.odemeVarsayilan)->setChecked(true);
    RGIslemTuru = elSecenekler(this, "RGIslemTuru", QStringLiteral("İŞLEM TÜRÜ"),
                               {elMetin(m_t.yonSecenekleri[0]), elMetin(m_t.yonSecenekleri[1]),
                                elMetin(m_t.yonSecenekleri[2])},
                               IslemTurleri);
    IslemTurleri->button(0)->setChecked(true);
    auto* secimler = new QVBoxLayout;
    secimler->addWidget(RGIslemTuru);
    // Only some lists have this box and the next one. Secenekler() reads a missing box as
    // unchecked.
    if (m_t.ciroSecenegi) {
        CBCiroGoster = vn::ui::named<QCheckBox>(this, "CBCiroGoster", QStringLiteral("Ciro Edilmiş Çekleri Göster"));
        secimler->addWidget(CBCiroGoster);
    }
    if (m_t.taksitSecenegi) {
        CBSadeceTaksitli = vn::ui::named<QCheckBox>(this, "CBSadeceTaksitli", QStringLiteral("Sadece Taksitli Senetler"));
        secimler->addWidget(CBSadeceTaksitli);
    }
    secimler->addStretch();
    CBKayitTarih = ceTarihAraligi(this, "CBKayitTarih", QStringLiteral("Kayıt Tarih Aralığı"), EdtKayitBasla, EdtKayitBitis,
                            "EdtKayitBasla", "EdtKayitBitis");
    CBVadeTarih = ceTarihAraligi(this, "CBVadeTarih", QStringLiteral("Vade Tarih Aralığı"), EdtVadeBasla, EdtVadeBitis,
                           "EdtVadeBasla", "EdtVadeBitis");
    auto* tarihler = new QVBoxLayout;
    tarihler->addWidget(CBKayitTarih);
    tarihler->addWidget(CBVadeTarih);
    tarihler->addStretch();
    auto* cariler = vn::ui::named<QGroupBox>(this, "GBCariler", QStringLiteral("LİSTELENECEK CARİLER"));
    LstCariler = vn::ui::named<QListWidget>(this, "LstCariler");
    BTNCariEkle = vn::ui::named<QPushButton>(this, "BTNCariEkle", QStringLiteral("+"));
    BTNCariTemizle = vn::ui::named<QPushButton>(this, "BTNCariTemizle", QStringLiteral("X"));
    {
        auto* l = new QVBoxLayout(cariler);
        auto* d = new QHBoxLayout;
        d->addWidget(BTNCariEkle);
        d->addWidget(BTNCariTemizle);
        d->addStretch();
        l->addLayout(d);
        l->addWidget(LstCariler, 1);
        auto* s = new QHBoxLayout(secenek);
        s->addWidget(RGOdemeSekli);
        s->addLayout(secimler);
        s->addLayout(tarihler);
        s->addWidget(cariler, 1);
    }
    PageControl1->setMaximumHeight(250);

    // ---- tool bar
    BTNListele = vn::ui::named<QPushButton>(this, "BTNListele", QStringLiteral(" KAYITLARI  LİSTELE   "));
    BTNListele->setToolTip(QStringLiteral("Seçtiğiniz Filtereleme Seçeneklerine\ngöre ilgili kayıtları tekrar listeler"));
    auto* arac = new QHBoxLayout;
    arac->addWidget(BTNListele);
    // yetki names the right that guards paying and correcting. A list without one gets neither
    // button, which makes it a view for listing and printing.
    if (m_t.yetki) {
        BTNOdeTahsil = vn::ui::named<QPushButton>(this, "BTNOdeTahsil", QStringLiteral(" ÖDE / TAHSİL ET "));
        BTNDuzelt = vn::ui::named<QPushButton>(this, "BTNDuzelt", elMetin(m_t.duzeltDugmesi));
        arac->addWidget(BTNOdeTahsil);
        arac->addWidget(BTNDuzelt);
    }
    BTNDisaAktar = vn::ui::named<QPushButton>(this, "BTNDisaAktar", QStringLiteral("DIŞA AKTAR"));
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("   YAZDIR   "));
    // With menu captions, the button opens a menu whose entry i prints template i; each action
    // captures its own copy of i. Without them, a click prints template 0 directly.
    if (m_t.baskiMenusu[0]) {
        PMYazdir = new QMenu(this);
        PMYazdir->setObjectName(QStringLiteral("PMYazdir"));
        for (int i = 0; i < EvrakListeBaskiSayisi(m_t); ++i)
            PMYazdir->addAction(elMetin(m_t.baskiMenusu[i]), this, [this, i] { Yazdir(i); });
        BTNYazdir->setMenu(PMYazdir);
    } else {
        connect(BTNYazdir, &QPushButton::clicked, this, [this] { Yazdir(0); });
    }
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("   KAPAT   "));
    arac->addWidget(BTNDisaAktar);
    arac->addWidget(BTNYazdir);
    arac->addStretch();
    arac->addWidget(BTNKapat);

    // ---- the list
    cxSenetList = vn::ui::named<vn::ui::DataGrid>(this, "cxSenetList");
    cxSenetList->setDataset(AdoSenetList);
    // The lambda is generic because the two tables are arrays of different lengths and so of
    // different types; taking them by reference keeps the length for the loop.
    const auto kolonlar = [this](const auto& tablo) {
        for (const TKolon& k : tablo) {
            // The endorsee's name is left out completely when the list does not want it, so it is
            // not merely a hidden column.
            if (!m_t.ciroUnvani && QLatin1String(k.alan) == QLatin1String("TTCiroCariUnvan"))
                continue;
            cxSenetList->addColumn(GridColumn::field(QLatin1String(k.alan), elMetin(k.baslik), k.genislik));
            if (k.gizli)
                cxSenetList->setColumnVisible(QLatin1String(k.alan), false);
        }
    };
    if (m_t.tur == ETCek)
        kolonlar(kCekKolonlari);
    else
        kolonlar(kSenetKolonlari);
    for (const char* s : {"Borc", "Alacak"})
        cxSenetList->setSummary(QLatin1String(s), vn::ui::SummaryKind::Sum, QStringLiteral("###,###,###.00"));
    cxSenetList->setMode(vn::ui::GridEditMode::ReadOnly);

    auto* ana = new QVBoxLayout(this);
    ana->addLayout(arac);
    ana->addWidget(PageControl1);
    ana->addWidget(cxSenetList, 1);

    connect(BTNListele, &QPushButton::clicked, this, &TFrmEvrakTahsilOdemeList::BTNListeleClick);
    if (BTNOdeTahsil) {
        connect(BTNOdeTahsil, &QPushButton::clicked, this, &TFrmEvrakTahsilOdemeList::BTNOdeTahsilClick);
        connect(BTNDuzelt, &QPushButton::clicked, this, &TFrmEvrakTahsilOdemeList::BTNDuzeltClick);
    }
    connect(BTNCariEkle, &QPushButton::clicked, this, &TFrmEvrakTahsilOdemeList::BTNCariEkleClick);
    connect(BTNCariTemizle, &QPushButton::clicked, this, &TFrmEvrakTahsilOdemeList::BTNCariTemizleClick);
    connect(BTNDisaAktar, &QPushButton::clicked, this, &TFrmEvrakTahsilOdemeList::BTNDisaAktarClick);
    connect(BTNKapat, &QPushButton::clicked, this, [this] { closeWithResult(vn::ui::mrCancel); });
    // idClicked comes from the user's clicks and not from setChecked(), so checking a default in
    // code does not start a listing.
    if (m_t.odemeDegisinceListele)
        connect(OdemeSekilleri, &QButtonGroup::idClicked, this, [this] { BTNListeleClick(); });
    // A changed sort order in the grid runs the statement again. Where siralamaBosalir is set, the
    // order text is emptied first and Secenekler() passes an empty Siralama; the other lists keep
    // "Tarih".
    TGridYardimci::SiralamaDegisince(*cxSenetList, this, [this] {
        // The reports leave the order to the grid from then on.
        if (m_t.siralamaBosalir)
            m_siralama.clear();
        BTNListeleClick();
    });
}

TFrmEvrakTahsilOdemeList::~TFrmEvrakTahsilOdemeList() = default;

// Takes a snapshot of the filter widgets. The four dates are filled in even when their range is
// off; KayitTarihOK and VadeTarihOK tell whether a range was checked.
TEvrakListeSecenekleri TFrmEvrakTahsilOdemeList::Secenekler() const
{
    TEvrakListeSecenekleri s;
    s.OdemeSekli = OdemeSekilleri->checkedId();
    s.IslemTuru = IslemTurleri->checkedId();
    s.CiroGoster = CBCiroGoster && CBCiroGoster->isChecked();
    s.SadeceTaksitli = CBSadeceTaksitli && CBSadeceTaksitli->isChecked();
    s.KayitTarihOK = CBKayitTarih->isChecked();
    s.KayitBasla = EdtKayitBasla->date();
    s.KayitBitis = EdtKayitBitis->date();
    s.VadeTarihOK = CBVadeTarih->isChecked();
    s.VadeBasla = EdtVadeBasla->date();
    s.VadeBitis = EdtVadeBitis->date();
    // Caption is read as the account's id: "42" becomes 42, and text that is no number would give
    // 0.
    for (const TListeOgesi& o : lstSelectList)
        s.Cariler << o.Caption.toInt();
    s.Siralama = m_siralama;
    return s;
}

// Sets the dates, range boxes and sort order before BTNListeleClick(), which reads them through
// Secenekler(). The radio choices and the chosen accounts are not touched here.
void TFrmEvrakTahsilOdemeList::FormShow()
{
    const TEvrakListeSecenekleri v = EvrakListeVarsayilan(m_t, QDate::currentDate());
    EdtKayitBasla->setDate(v.KayitBasla);
    EdtKayitBitis->setDate(v.KayitBitis);
    EdtVadeBasla->setDate(v.VadeBasla);
    EdtVadeBitis->setDate(v.VadeBitis);
    // The first listing is limited by registration date only; the due-date range has its dates
    // ready but waits for the user to switch it on.
    CBKayitTarih->setChecked(true);
    CBVadeTarih->setChecked(false);
    // Without Fonk the saved grid layout is skipped and the columns keep the order and widths
    // given in the constructor.
    if (Fonk) {
        Fonk->CxIniKaydetYukle(*cxSenetList, QLatin1String(m_t.ini), QStringLiteral("YUKLE"));
        Fonk->CxDuzenleme(*cxSenetList, ITSaltOkunur);
    }
    PageControl1->setCurrentIndex(0);
    // Put back on every show, since a sort change may have emptied it.
    m_siralama = QStringLiteral("Tarih");
    // The grid keeps the format it read when the list opened: set it on the columns.
    for (const char* a : {"Borc", "Alacak"})
        cxSenetList->setColumnFormat(QLatin1String(a), ProgramAyari().EdtSayiFormatTutar);
    BTNListeleClick();
    carileriGoster();
    yetkiUygula();
}

// Saves the layout under the same m_t.ini key that FormShow loads from, so the two must change
// together.
void TFrmEvrakTahsilOdemeList::FormClose()
{
    if (Fonk)
        Fonk->CxIniKaydetYukle(*cxSenetList, QLatin1String(m_t.ini), QStringLiteral("KAYDET"));
}

// A list without a named right is never read-only; the test of the pointer also keeps a null name
// from reaching KasaYetkiSaltOkunur.
bool TFrmEvrakTahsilOdemeList::yetkiSaltOkunur() const { return m_t.yetki && KasaYetkiSaltOkunur(m_t.yetki); }

void TFrmEvrakTahsilOdemeList::yetkiUygula()
{
    // Testing one button is enough, because the constructor creates both or neither.
    if (!BTNOdeTahsil)
        return;
    const bool acik = !yetkiSaltOkunur();
    BTNOdeTahsil->setEnabled(acik);
    BTNDuzelt->setEnabled(acik);
}

// The single path for filling the list: the button, a sort change, FormShow and, in some lists, a
// click on a payment option come here. The dataset is closed before it gets the new statement. If
// the open fails, the error is shown and the formats are skipped, as there are no fields to set
// them on.
void TFrmEvrakTahsilOdemeList::BTNListeleClick()
{
    vn::ui::WaitCursor imlec;
    const TBaglam b = AktifBaglam();
    AdoSenetList->close();
    AdoSenetList->setQuery(EvrakListeSQL(m_t, Secenekler(), b.onEk, b.tur));
    if (!SonucGoster(TFonkDB::Ac(b, *AdoSenetList)))
        return;
    // The statement's columns exist once it is open.
    const QString bicim = ProgramAyari().EdtSayiFormatTutar;
    // Tutar has no column in the tables above, but it gets the format too, as the reports work on
    // this same dataset.
    for (const char* a : {"Borc", "Alacak", "Tutar"})
        AdoSenetList->field(QLatin1String(a)).displayFormat = bicim;
}

// Checks the right, then that there is a current row, and opens the payment window of the list's
// kind on that row. The edit mode is passed because the payment window shows itself in no other.
void TFrmEvrakTahsilOdemeList::BTNOdeTahsilClick()
{
    // The button may have been enabled before the right changed.
    if (yetkiSaltOkunur()) {
        vn::ui::Dialogs::message(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
        return;
    }
    if (!AdoSenetList->isOpen() || AdoSenetList->isEmpty()) {
        vn::ui::Dialogs::message(QStringLiteral("Tahsilet yada Ödeme bekleyen senet kaydı yok"));
        return;
    }
    const int id = AdoSenetList->field(QStringLiteral("CariHareketID")).asInteger();
    const int cari = AdoSenetList->field(QStringLiteral("CariID")).asInteger();
    if (m_t.tur == ETCek)
        FormGetir(FrmCekOdeme)->FnkCekOdemeForm(id, cari, COFDuzeltme);
    else
        FormGetir(FrmSenetOdemeYap)->FnkSenetOdemeIslem(id, cari, SOFDuzeltme);
    // Reloads whatever the window returned, since its result does not tell whether the paper
    // changed. Without FonkDB the old rows stay until the next listing.
    if (FonkDB)
        FonkDB->AdoReLoad(*AdoSenetList);
}

// Follows the steps of BTNOdeTahsilClick but opens the add/edit window in its correction mode. On
// an empty list it does nothing and gives no message.
void TFrmEvrakTahsilOdemeList::BTNDuzeltClick()
{
    if (yetkiSaltOkunur()) {
        vn::ui::Dialogs::message(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
        return;
    }
    if (!AdoSenetList->isOpen() || AdoSenetList->isEmpty())
        return;
    const int id = AdoSenetList->field(QStringLiteral("CariHareketID")).asInteger();
    const int cari = AdoSenetList->field(QStringLiteral("CariID")).asInteger();
    if (m_t.tur == ETCek)
        FormGetir(FrmCekEkleDuzelt)->FnkCekIslemForm(id, cari, CEDDuzeltme);
    else
        FormGetir(FrmSenetEkleDuzelt)->FnkSenetIslem(id, cari, SEDDuzeltme);
    if (FonkDB)
        FonkDB->AdoReLoad(*AdoSenetList);
}

void TFrmEvrakTahsilOdemeList::carileriGoster()
{
    ceCarileriGoster(LstCariler, lstSelectList);
}

// Redraws the account box only when ceCariSecEkle reports true. The rows are not listed again
// here: the added accounts count from the next BTNListeleClick.
void TFrmEvrakTahsilOdemeList::BTNCariEkleClick()
{
    if (ceCariSecEkle(lstSelectList, m_t.cokluCariSecimi))
        carileriGoster();
}

// Empties the shared selection and then the box that mirrors it. The next listing gets an empty
// Cariler, while the rows on screen stay as they are.
void TFrmEvrakTahsilOdemeList::BTNCariTemizleClick()
{
    lstSelectList.clear();
    carileriGoster();
}

// Hands over the grid itself and runs no statement, so filters changed since the last listing have
// no effect on the export.
void TFrmEvrakTahsilOdemeList::BTNDisaAktarClick()
{
    FormGetir(FAktarGridForm)->fnkAktarFormAc(*cxSenetList);
}

// baski is an index into sablonlar. A value outside the range does nothing: with three templates 0
// to 2 print, while -1 and 3 return at once.
void TFrmEvrakTahsilOdemeList::Yazdir(int baski)
{
    if (baski < 0 || baski >= EvrakListeBaskiSayisi(m_t))
        return;
    // The callback binds the open dataset under the name m_t.veri, which the template has to use
    // for its data. No statement runs here, so the print is based on the last listing. The
    // registration date box and its two dates are passed along as well, but not the due-date
    // range.
    ceYazdir(
        *cxSenetList, *AdoSenetList, QLatin1String(m_t.sablonlar[baski]),
        [this](vn::report::Report& r) { r.setDataset(QLatin1String(m_t.veri), AdoSenetList); }, CBKayitTarih,
        EdtKayitBasla, EdtKayitBitis);
}
