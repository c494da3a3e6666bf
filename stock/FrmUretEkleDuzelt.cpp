/*
 * Runs the window for one production document: header, movement lines and totals. The window asks
 * the questions and shows the messages, while Belge opens, changes and closes the document and
 * reports each outcome through SonucGoster. fnkUretimYapForm is the entry: it opens the document,
 * locks the window if the document is read-only, fills the store list and the totals and only then
 * shows the window. FormClose saves the grid layout, removes the lock and closes the document.
 */
#include "stock/FrmUretEkleDuzelt.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/SonucGoster.h"
#include "core/ui/WebSayfa.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"
#include "stock/FrmSeriNoEkleFatura.h"
#include "stock/FrmStokKartEkleDuzelt.h"
#include "stock/FrmUrunRecete.h"
#include "stock/FrmUrunReceteSec.h"
#include "stock/StokPencereYardimci.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmUretEkleDuzelt* FrmUretEkleDuzelt = nullptr;

using vn::db::Dataset;
using vn::ui::Dialogs;
using vn::ui::GridColumn;

// The fields are bound to AdoUretim and the grid to AdoUretHareket here, before a document is
// open, so both pointers have to be valid by the time this constructor runs.
TFrmUretEkleDuzelt::TFrmUretEkleDuzelt(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmUretEkleDuzelt"));
    setWindowTitle(QStringLiteral("ÜRETİM YAP"));
    resize(1050, 660);

    // Creates a text field, binds it to a column of AdoUretim and limits what can be typed;
    // EdtEvrakNo, for example, takes at most 70 characters.
    const auto metin = [this](QWidget* p, const char* ad, const char* alan, int uzunluk) {
        auto* e = vn::ui::named<vn::ui::DbEdit>(p, ad);
        e->bind(AdoUretim, QLatin1String(alan));
        e->setMaxLength(uzunluk);
        return e;
    };
    auto* baslik = new QLabel(QStringLiteral("ÜRETİM YAP / DÜZELT"), this);
    QFont kalin = baslik->font();
    kalin.setBold(true);
    kalin.setPointSize(kalin.pointSize() + 4);
    baslik->setFont(kalin);

    // The header controls are children of this panel, so kilitle can disable them together with
    // one call. A new header field has to be given this parent too, or it stays editable in a
    // read-only document.
    PnlBaslik = new QWidget(this);
    PnlBaslik->setObjectName(QStringLiteral("PnlBaslik"));
    EdtTarih = vn::ui::named<vn::ui::DbDateEdit>(PnlBaslik, "EdtTarih");
    EdtTarih->bind(AdoUretim, QStringLiteral("Tarih"));
    EdtEvrakNo = metin(PnlBaslik, "EdtEvrakNo", "EvrakNo", 70);
    BTNOtoKod = vn::ui::named<QPushButton>(PnlBaslik, "BTNOtoKod", QStringLiteral("Oto.Kod Ver"));
    EdtAciklama = metin(PnlBaslik, "EdtAciklama", "Aciklama", 225);
    CmbDepo = vn::ui::named<QComboBox>(PnlBaslik, "CmbDepo");
    EdtReceteAdi = metin(PnlBaslik, "EdtReceteAdi", "ReceteAdi", 200);
    // The recipe is changed through BTNReceteSec and not by typing, because Belge has to take it
    // over in ReceteAta.
    EdtReceteAdi->setReadOnly(true);
    BTNReceteSec = vn::ui::named<QPushButton>(PnlBaslik, "BTNReceteSec", QStringLiteral("..."));
    BTNReceteSec->setToolTip(QStringLiteral("Üretim reçetesi seçin (Ctrl+F6)"));
    BTNReceteAc = vn::ui::named<QPushButton>(PnlBaslik, "BTNReceteAc", QStringLiteral("Reçete"));
    EdtUrunAdi = metin(PnlBaslik, "EdtUrunAdi", "StokAdi", 225);
    EdtUrunAdi->setReadOnly(true);
    BTNUrunKart = vn::ui::named<QPushButton>(PnlBaslik, "BTNUrunKart", QStringLiteral("..."));
    EdtMiktar = vn::ui::named<vn::ui::DbAmountEdit>(PnlBaslik, "EdtMiktar");
    EdtMiktar->bind(AdoUretim, QStringLiteral("Miktar"));
    EdtBirim = metin(PnlBaslik, "EdtBirim", "StokBirim", 50);
    EdtBirim->setReadOnly(true);
    EdtBirim->setMaximumWidth(80);
    auto* g = new QGridLayout(PnlBaslik);
    int r = 0;
    // Adds one row and moves r on. The label is in column 0 and the rest fills columns 1 to 3 so
    // that the right edges line up: EdtTarih alone spans three columns, EdtMiktar spans two with
    // EdtBirim in column 3, and EdtReceteAdi takes one with its two buttons in columns 2 and 3.
    const auto satir = [&](const QString& etiket, QWidget* w, QWidget* ek = nullptr, QWidget* ek2 = nullptr) {
        g->addWidget(new QLabel(etiket, PnlBaslik), r, 0);
        g->addWidget(w, r, 1, 1, ek ? (ek2 ? 1 : 2) : 3);
        if (ek)
            g->addWidget(ek, r, ek2 ? 2 : 3);
        if (ek2)
            g->addWidget(ek2, r, 3);
        ++r;
    };
    satir(QStringLiteral("Ürün Reçetesi Seçin :"), EdtReceteAdi, BTNReceteSec, BTNReceteAc);
    satir(QStringLiteral("Ürün Adı :"), EdtUrunAdi, BTNUrunKart);
    satir(QStringLiteral("İşlem Miktarı :"), EdtMiktar, EdtBirim);
    satir(QStringLiteral("Üretim No :"), EdtEvrakNo, BTNOtoKod);
    satir(QStringLiteral("Tarih  :"), EdtTarih);
    satir(QStringLiteral("Depo Seçin :"), CmbDepo);
    satir(QStringLiteral("Açıklama :"), EdtAciklama);
    g->setColumnStretch(1, 1);

    cxUretimHareket = vn::ui::named<vn::ui::DataGrid>(this, "cxUretimHareket");
    cxUretimHareket->setDataset(AdoUretHareket);
    cxUretimHareket->setColumns({GridColumn::field(QStringLiteral("TTIslemTuruTXT"), QStringLiteral("İşlem Türü"), 110),
                                 GridColumn::field(QStringLiteral("StokKoduTXT"), QStringLiteral("Stok Kodu"), 90),
                                 GridColumn::field(QStringLiteral("HSB_StokAdi"), QStringLiteral("Stok Adı"), 220),
                                 GridColumn::field(QStringLiteral("GirenStokMik"), QStringLiteral("Giren Mik."), 80),
                                 GridColumn::field(QStringLiteral("CikanStokMik"), QStringLiteral("Çıkan Mik."), 80),
                                 GridColumn::field(QStringLiteral("StokBirim"), QStringLiteral("Br."), 50),
                                 GridColumn::field(QStringLiteral("BFiyat"), QStringLiteral("Birim Fiyat"), 90),
                                 GridColumn::field(QStringLiteral("NetTutar"), QStringLiteral("Tutar"), 100),
                                 GridColumn::field(QStringLiteral("HSB_DepoAdi"), QStringLiteral("Depo"), 120),
                                 GridColumn::field(QStringLiteral("Barkod"), QStringLiteral("Barkod"), 110)});
    LblToplam = vn::ui::named<QLabel>(this, "LblToplam");

    BTNUretimYap = vn::ui::named<QPushButton>(this, "BTNUretimYap", QStringLiteral("  Üretim İşlemini Yap  "));
    BTNKaydet = vn::ui::named<QPushButton>(this, "BTNKaydet", QStringLiteral("  Kaydet  "));
    BTNReceteyeBak = vn::ui::named<QPushButton>(this, "BTNReceteyeBak", QStringLiteral(" Reçeteye Bak "));
    BTNYenile = vn::ui::named<QPushButton>(this, "BTNYenile", QStringLiteral("   Yenile   "));
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("  Yazdır  "));
    BTNSeriNo = vn::ui::named<QPushButton>(this, "BTNSeriNo", QStringLiteral("Seri No Tanımla"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("   KAPAT   "));
    BTNYardim = vn::ui::named<QPushButton>(this, "BTNYardim", QStringLiteral("Online Yardım"));
    auto* ust = new QHBoxLayout;
    ust->addWidget(baslik, 1);
    ust->addWidget(BTNYardim);
    auto* dugmeler = new QHBoxLayout;
    for (QPushButton* b : {BTNUretimYap, BTNKaydet, BTNReceteyeBak, BTNYenile, BTNYazdir, BTNSeriNo})
        dugmeler->addWidget(b);
    dugmeler->addStretch();
    dugmeler->addWidget(BTNKapat);
    auto* l = new QVBoxLayout(this);
    l->addLayout(ust);
    l->addWidget(PnlBaslik);
    l->addLayout(dugmeler);
    l->addWidget(cxUretimHareket, 1);
    l->addWidget(LblToplam);

    // Tab from the recipe through what can be typed, then the commands; the
    // shown-only fields take a click.
    EdtUrunAdi->setFocusPolicy(Qt::ClickFocus);
    EdtBirim->setFocusPolicy(Qt::ClickFocus);
    StokPencere::sekmeSirasi({EdtReceteAdi, BTNReceteSec, BTNReceteAc, BTNUrunKart, EdtMiktar, EdtEvrakNo, BTNOtoKod,
                              EdtTarih, CmbDepo, EdtAciklama, BTNUretimYap, BTNKaydet, BTNReceteyeBak, BTNYenile,
                              BTNYazdir, BTNSeriNo, cxUretimHareket, BTNKapat, BTNYardim});

    connect(BTNOtoKod, &QPushButton::clicked, this, &TFrmUretEkleDuzelt::BTNOtoKodClick);
    connect(BTNReceteSec, &QPushButton::clicked, this, &TFrmUretEkleDuzelt::BTNReceteSecClick);
    connect(BTNReceteAc, &QPushButton::clicked, this, &TFrmUretEkleDuzelt::BTNReceteAcClick);
    // Both recipe buttons share one handler; one is in the header panel, the other in the row of
    // commands.
    connect(BTNReceteyeBak, &QPushButton::clicked, this, &TFrmUretEkleDuzelt::BTNReceteAcClick);
    connect(BTNUrunKart, &QPushButton::clicked, this, &TFrmUretEkleDuzelt::BTNUrunKartClick);
    connect(BTNUretimYap, &QPushButton::clicked, this, &TFrmUretEkleDuzelt::BTNUretimYapClick);
    connect(BTNKaydet, &QPushButton::clicked, this, &TFrmUretEkleDuzelt::BTNKaydetClick);
    connect(BTNYenile, &QPushButton::clicked, this, &TFrmUretEkleDuzelt::BTNYenileClick);
    connect(BTNYazdir, &QPushButton::clicked, this, &TFrmUretEkleDuzelt::BTNYazdirClick);
    connect(BTNSeriNo, &QPushButton::clicked, this, &TFrmUretEkleDuzelt::BTNSeriNoClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmUretEkleDuzelt::BTNKapatClick);
    connect(BTNYardim, &QPushButton::clicked, this, [] { WebSayfa::YardimAc(57); });
    // Qt emits activated only for a choice by the user, but also when the same item is picked
    // again. CmbDepoSecildi drops that case by comparing the old and the new id.
    connect(CmbDepo, &QComboBox::activated, this, &TFrmUretEkleDuzelt::CmbDepoSecildi);
    addKey(QKeyCombination(Qt::ControlModifier, Qt::Key_F6), [this] {
        // The key belongs to the window and not to the panel, so a disabled panel would not stop
        // it without this test.
        if (!PnlBaslik->isEnabled())
            return;
        // In the document number field the key gives a number, and everywhere else it opens the
        // recipe list.
        if (focusWidget() == EdtEvrakNo)
            BTNOtoKodClick();
        else
            BTNReceteSecClick();
    });
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

// Locks or unlocks the header and the commands that change the document or open its recipe.
// Refresh, print, serial numbers and close stay usable in a read-only document. The handlers that
// write also ask Belge.SaltOkunur themselves, so the disabled buttons are not the only barrier.
void TFrmUretEkleDuzelt::kilitle(bool saltOkunur)
{
    PnlBaslik->setEnabled(!saltOkunur);
    for (QPushButton* b : {BTNUretimYap, BTNKaydet, BTNReceteyeBak})
        b->setEnabled(!saltOkunur);
}

// Opens the document and shows it modally. If it cannot be opened, the reason is shown and the
// window does not appear. The returned string is empty on every path, so it carries no information
// for the caller.
QString TFrmUretEkleDuzelt::fnkUretimYapForm(int iUretimID, TUretimYapForm iUretimYapForm)
{
    // Starts from the unlocked state, because the same window may have shown a read-only document
    // before.
    kilitle(false);
    TGridYardimci::CxIniKaydetYukle(*cxUretimHareket, LayoutDosyasi(), QStringLiteral("YUKLE"));
    TGridYardimci::CxDuzenleme(*cxUretimHareket, ITSaltOkunur);
    const TDegerSonuc<TUretimBelge::TAcilis> a = Belge.Ac(AktifBaglam(), iUretimID, iUretimYapForm);
    if (a.deger != TUretimBelge::TAcilis::Acik) {
        SonucGoster(a);
        return {};
    }
    // The outcome is passed to SonucGoster for an opened document too, before the window appears.
    SonucGoster(a);
    // This has to come after Ac, since only then does SaltOkunur speak for the document just
    // opened. The stores and totals below also read data that opening provides.
    kilitle(Belge.SaltOkunur());
    depolariDoldur();
    toplamGoster();
    showModal();
    return {};
}

// Fills the combo box from the store list of Belge and selects the store of the document. The name
// is the visible text and DepoID the item data, which CmbDepoSecildi reads back.
void TFrmUretEkleDuzelt::depolariDoldur()
{
    // Clearing and filling change the current item several times; the blocker keeps these changes
    // silent until the method ends.
    const QSignalBlocker b(CmbDepo);
    CmbDepo->clear();
    Dataset& d = Belge.AdoDepo;
    // The column positions are looked up once for the whole loop. With a closed data set they are
    // -1 but are not used, because the loop condition tests isOpen first.
    const int ad = d.isOpen() ? d.field(QStringLiteral("DepoAdi")).index() : -1;
    const int id = d.isOpen() ? d.field(QStringLiteral("DepoID")).index() : -1;
    for (int r = 0; d.isOpen() && r < d.rowCount(); ++r)
        CmbDepo->addItem(d.valueAt(r, ad).toString(), d.valueAt(r, id));
    // If the store of the document is not in the list, findData returns -1 and the combo box shows
    // no selection instead of a wrong store.
    CmbDepo->setCurrentIndex(CmbDepo->findData(AdoUretim->value(QStringLiteral("DepoID"))));
}

// Shows the three sums that Belge keeps in AdoUretBakiye; nothing is added up here. A closed or
// empty data set gives 0 for each of them.
void TFrmUretEkleDuzelt::toplamGoster()
{
    const Dataset& t = Belge.AdoUretBakiye;
    const QString format = ProgramAyari().EdtSayiFormatTutar;
    const auto tutar = [&](const char* a) {
        return vn::ui::formatFloat(format, t.isOpen() && !t.isEmpty() ? t.value(QLatin1String(a)).toDouble() : 0.0);
    };
    // The three texts are put in by one call of arg, so a percent sign inside a formatted amount
    // could not be mistaken for a placeholder.
    LblToplam->setText(QStringLiteral("Üretilen : %1     Harcanan : %2     Fark : %3")
                           .arg(tutar("TTGirenStokTutar"), tutar("TTCikanStokTutar"), tutar("TTKalanStokTutar")));
}

// The formats are read from the settings on each showing, quantities with one format and prices
// and amounts with another, so a changed setting takes effect the next time the window opens.
void TFrmUretEkleDuzelt::FormShow()
{
    const TProgramAyarlari& ayar = ProgramAyari();
    EdtMiktar->setDisplayFormat(ayar.EdtSayiFormatMiktar);
    for (const char* a : {"Miktar", "GirenStokMik", "CikanStokMik"})
        cxUretimHareket->setColumnFormat(QLatin1String(a), ayar.EdtSayiFormatMiktar);
    for (const char* a : {"BFiyat", "NetTutar", "Tutar"})
        cxUretimHareket->setColumnFormat(QLatin1String(a), ayar.EdtSayiFormatTutar);
    // The recipe name cannot be typed in, but it is the first stop of the tab order, with the
    // button for choosing a recipe right after it.
    EdtReceteAdi->setFocus();
}

// Runs the counterpart of fnkUretimYapForm: the layout goes back to the file it was loaded from,
// the lock is removed for the next document, and Belge closes the current one last.
void TFrmUretEkleDuzelt::FormClose()
{
    TGridYardimci::CxIniKaydetYukle(*cxUretimHareket, LayoutDosyasi(), QStringLiteral("KAYDET"));
    kilitle(false);
    SonucGoster(Belge.Kapat());
}

// Puts a new document number into the header row. It needs an open, writable document with a row,
// because the value goes into the data set and not into the edit field.
void TFrmUretEkleDuzelt::BTNOtoKodClick()
{
    if (Belge.SaltOkunur() || !AdoUretim->isOpen() || AdoUretim->isEmpty())
        return;
    const TDegerSonuc<QString> kod = Belge.EvrakNoVer();
    if (!SonucGoster(kod))
        return;
    // An empty code without an error leaves the present number untouched; the focus still moves on
    // below.
    if (!kod.deger.isEmpty()) {
        // The row may already be in edit mode from the user's typing, so edit is called only when
        // it is not.
        if (!AdoUretim->isEditing())
            AdoUretim->edit();
        // This changes the row in the data set only; the handler itself saves nothing.
        AdoUretim->field(QStringLiteral("EvrakNo")).setValue(kod.deger);
    }
    focusNextChild();
}

void TFrmUretEkleDuzelt::BTNReceteSecClick()
{
    if (Belge.SaltOkunur() || !AdoUretim->isOpen() || AdoUretim->isEmpty())
        return;
    TFrmUrunReceteSec* secici = FormGetir(FrmUrunReceteSec);
    secici->showModal();
    // The chooser is asked for its flag after it closes, and only then is Secilen read, so
    // cancelling keeps the present recipe.
    if (!secici->CBSecimOK)
        return;
    SonucGoster(Belge.ReceteAta(secici->Secilen()));
}

void TFrmUretEkleDuzelt::BTNReceteAcClick()
{
    // An id of 0 or less means that no recipe has been chosen yet, so there is nothing to open.
    if (Belge.ReceteID() <= 0) {
        Dialogs::message(QStringLiteral("Önce üretim reçetesi seçin."));
        return;
    }
    FormGetir(FrmUrunRecete)->FnkUrunReceteIslem(Belge.ReceteID(), UODDuzeltme);
}

void TFrmUretEkleDuzelt::BTNUrunKartClick()
{
    // Without a row, or with an empty StokID, this is 0 and the button does nothing. Otherwise the
    // card opens read-only.
    const int stokID = AdoUretim->isOpen() && !AdoUretim->isEmpty() ? AdoUretim->value(QStringLiteral("StokID")).toInt() : 0;
    if (stokID > 0)
        FormGetir(FrmStokKartEkleDuzelt)->FnkStokKartIslem(stokID, StKartSaltOkunur);
}

// Checks first, then asks, then writes. A failed check or a "no" to either question leaves before
// UretimYap, so nothing has been changed by then.
void TFrmUretEkleDuzelt::BTNUretimYapClick()
{
    if (Belge.SaltOkunur())
        return;
    const TDegerSonuc<TUretimBelge::TUretimDurumu> k = Belge.UretimKontrol();
    if (!SonucGoster(k))
        return;
    if (!Dialogs::yesNo(QString(), QStringLiteral("Üretim yapmak istiyor musunuz.Üretim reçetenize göre stoklarınız "
                                                   "artar veya azalır.")))
        return;
    // If the production was carried out before, its movements will be deleted and made again, so a
    // second confirmation is asked. A first run goes on after one question.
    if (k.deger == TUretimBelge::OncedenYapilmis &&
        !Dialogs::yesNo(QString(), QStringLiteral("Bu üretim önceden gerçekleşmiş görünüyor.\rGerçekleşen üretim "
                                                  "hareketleri SİLİNECEK \rTekrar sıfırdan oluşturalacak\rSİLME ve "
                                                  "Tekrar üretim yapma işlemi gerçekleştirilsin mi")))
        return;
    // The time is taken after the questions are answered, so it is the moment of the run and not
    // that of the click.
    const TDegerSonuc<int> s = Belge.UretimYap(QDateTime::currentDateTime());
    // The totals are refreshed before the outcome is tested, so they are brought up to date after
    // a failed run as well.
    toplamGoster();
    if (!SonucGoster(s))
        return;
    // A value above 0 brings the message about deleted records ahead of the one about saving.
    if (s.deger > 0)
        Dialogs::message(QStringLiteral("Kayıt başarıyla silindi"));
    Dialogs::message(QStringLiteral("Kayıt yapıldı."));
}

void TFrmUretEkleDuzelt::BTNKaydetClick()
{
    if (Belge.SaltOkunur())
        return;
    // The confirmation appears only if saving the header succeeded; otherwise SonucGoster has
    // already had the outcome.
    if (SonucGoster(Belge.BaslikKaydet()))
        Dialogs::message(QStringLiteral("Kayıt yapıldı."));
}

void TFrmUretEkleDuzelt::BTNYenileClick()
{
    // The lines are read again before the totals are shown, and there is no lock test because
    // nothing is written.
    SonucGoster(Belge.SatirlariAc());
    toplamGoster();
}

// Changes the store of the document after asking. The old id comes from the header row, since the
// combo box already shows the new choice when this runs.
void TFrmUretEkleDuzelt::CmbDepoSecildi(int index)
{
    const int yeni = CmbDepo->itemData(index).toInt();
    const int eski = AdoUretim->value(QStringLiteral("DepoID")).toInt();
    // An index below 0 has no item data, so yeni is 0 at that point and the method leaves before
    // using it.
    if (Belge.SaltOkunur() || index < 0 || yeni == eski)
        return;
    if (Dialogs::yesNo(QString(), QStringLiteral("Üretim stoğu değiştirilmiş. Güncel depo aktif edilsin mi")))
        SonucGoster(Belge.DepoDegistir(yeni, CmbDepo->itemText(index)));
    toplamGoster();
    const QSignalBlocker b(CmbDepo);
    // Sets the combo box to what the header row really holds. If the document has store 3 and the
    // user picks 5 but answers no, DepoID is still 3 and the box goes back to 3; a failed change
    // is handled the same way.
    CmbDepo->setCurrentIndex(CmbDepo->findData(AdoUretim->value(QStringLiteral("DepoID"))));
}

void TFrmUretEkleDuzelt::BTNYazdirClick()
{
    if (!FrmYazdirDizayn || !AdoUretim->isOpen())
        return;
    // Carries the filter of the grid over to the data set for the report. The call with false at
    // the end belongs to this one and also runs when the report file cannot be loaded, so a new
    // early return between them would leave it switched on.
    TGridYardimci::cxFilterToDateSetAcKapa(*cxUretimHareket, *AdoUretHareket, QString(), true);
    if (FrmYazdirDizayn->LoadFromFile(QStringLiteral("Uret-UretimRapor1.fr3"))) {
        // The header, the lines and the totals are handed over before ShowReport, each under its
        // own name.
        FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("Uret_Baslik"), AdoUretim);
        FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("Uret_Hareket"), AdoUretHareket);
        FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("Uret_Bakiye"), AdoUretBakiye);
        FrmYazdirDizayn->ShowReport();
    }
    TGridYardimci::cxFilterToDateSetAcKapa(*cxUretimHareket, *AdoUretHareket, QString(), false);
}

void TFrmUretEkleDuzelt::BTNSeriNoClick()
{
    // The serial number window works on the movement data set itself, so the button does nothing
    // while that is closed.
    if (AdoUretHareket->isOpen())
        FormGetir(frmSeriNoEkleFatura)->fnkSeriNoGirAc(*AdoUretHareket);
}

void TFrmUretEkleDuzelt::BTNKapatClick()
{
    // The button and Esc both end here. Nothing is saved or asked at this point.
    closeWithResult(vn::ui::mrCancel);
}
