/*
 * Edits one production recipe in a modal window: its header in AdoRecete and its stock lines in
 * AdoReceteHareket. FnkUrunReceteIslem is the way in; it settles the mode, opens or appends the
 * header, runs the window and returns the recipe id. Lines carry the header's id, so the button
 * handlers store a pending or new header before they store a line. A stored line reports the new
 * recipe cost through m_satirKaydi, and that cost is put back into the header. Closing drops
 * whatever was not saved, and Mod decides throughout whether anything may be changed.
 */
#include "stock/FrmUrunRecete.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/FormGetir.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/SonucGoster.h"
#include "core/ui/WebSayfa.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Dialogs.h"
#include "stock/FrmStokSecListe.h"
#include "stock/StokPencereYardimci.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmUrunRecete* FrmUrunRecete = nullptr;

using vn::db::Dataset;
using vn::db::DataType;
using vn::ui::Dialogs;
using vn::ui::GridColumn;

namespace {

// The grid column uses the code and text pairs, but the radio group receives only the texts, in
// this order. Keep the position equal to the code: position 0 holds code 0, position 1 holds code
// 1.
const QList<QPair<QVariant, QString>> kUrnIslemKodlari = {{0, QStringLiteral("Stok Çıkar- Üretimde Kullanılır")},
                                                          {1, QStringLiteral("Stok Eklenir - Üretilir")}};

// Fills the calculated fields of a line. The tax and net amounts are optional results: where
// ReceteSatirHesapla gives none, the field is set to null, so the cell shows no amount instead of
// a misleading 0.
void urnHesapla(Dataset& ds)
{
    const TReceteSatirHesap h =
        ReceteSatirHesapla(ds.field(QStringLiteral("Miktar")).asFloat(), ds.field(QStringLiteral("BFiyat")).asFloat(),
                           ds.field(QStringLiteral("KDVDahil")).asBoolean(), ds.field(QStringLiteral("KDVOran")).asFloat());
    ds.field(QStringLiteral("HSBIslemTuru")).setValue(ReceteIslemTuru(ds.field(QStringLiteral("IslemKodu")).asInteger()));
    ds.field(QStringLiteral("HSBKDVTutar")).setValue(h.HSBKDVTutar ? QVariant(*h.HSBKDVTutar) : QVariant());
    ds.field(QStringLiteral("HSBNetTutar")).setValue(h.HSBNetTutar ? QVariant(*h.HSBNetTutar) : QVariant());
}

}  // namespace

// The datasets get their connection only when they are opened. The handlers are attached once and
// the window can be opened for many recipes, so they ask for the context and ReceteID() when they
// run and do not capture values here.
TFrmUrunRecete::TFrmUrunRecete(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmUrunRecete"));
    setWindowTitle(QStringLiteral("ÜRETİM REÇETESİ"));
    resize(1000, 640);
    AdoRecete = new Dataset(nullptr, this);
    AdoRecete->setName(QStringLiteral("AdoRecete"));
    AdoReceteHareket = new Dataset(nullptr, this);
    AdoReceteHareket->setName(QStringLiteral("AdoReceteHareket"));
    AdoReceteHareket->addCalculatedField(QStringLiteral("HSBIslemTuru"), DataType::String, 30);
    AdoReceteHareket->addCalculatedField(QStringLiteral("HSBKDVTutar"), DataType::Float);
    AdoReceteHareket->addCalculatedField(QStringLiteral("HSBNetTutar"), DataType::Float);
    AdoReceteHareket->onCalcFields = urnHesapla;
    // The new line takes the header's id at the moment of append(), so the header has to be stored
    // by then; BTNStokEkleClick sees to that.
    AdoReceteHareket->onNewRecord = [this](Dataset& ds) { YeniReceteSatirDegerleri(ds, ReceteID()); };
    m_satirKaydi.Bagla(*AdoReceteHareket, [] { return AktifBaglam(); }, [this] { return ReceteID(); });
    // Runs with the outcome of storing a line. On success the new cost reaches the header in one
    // of two ways: while the header is being edited, only the two cost fields are set, because a
    // reload would endanger what the user has typed; otherwise the header is read again from the
    // table.
    m_satirKaydi.Sonuc = [this](const TDegerSonuc<TReceteMaliyeti>& m) {
        if (!m.tamam()) {
            // The line is not stored: the grid shows the table again.
            SonucGoster(m);
            SatirlariAc();
            return;
        }
        if (!AdoRecete->isOpen() || AdoRecete->isEmpty())
            return;
        if (AdoRecete->isEditing()) {
            AdoRecete->field(QStringLiteral("BFiyat")).setValue(m.deger.BFiyat);
            AdoRecete->field(QStringLiteral("NetTutar")).setValue(m.deger.NetTutar);
        } else if (FonkDB) {
            FonkDB->AdoReLoad(*AdoRecete);
        }
    };

    // These editors are created on the form, but adding them to the grid layout of PnlBaslik makes
    // that panel their parent. That is why salt() can disable them all through the panel.
    const auto metin = [this](const char* ad, const char* alan, int uzunluk) {
        auto* e = vn::ui::named<vn::ui::DbEdit>(this, ad);
        e->bind(AdoRecete, QLatin1String(alan));
        e->setMaxLength(uzunluk);
        return e;
    };
    const auto tutar = [this](const char* ad, const char* alan) {
        auto* e = vn::ui::named<vn::ui::DbAmountEdit>(this, ad);
        e->bind(AdoRecete, QLatin1String(alan));
        return e;
    };

    PnlBaslik = new QWidget(this);
    PnlBaslik->setObjectName(QStringLiteral("PnlBaslik"));
    EdtReceteKodu = metin("EdtReceteKodu", "ReceteKoduTXT", 100);
    BTNOtoKod = vn::ui::named<QPushButton>(PnlBaslik, "BTNOtoKod", QStringLiteral("Oto.Kod Ver"));
    EdtReceteAdi = metin("EdtReceteAdi", "ReceteAdi", 200);
    EdtStokAdi = metin("EdtStokAdi", "StokAdi", 200);
    EdtStokAdi->setReadOnly(true);
    BTNStokSec = vn::ui::named<QPushButton>(PnlBaslik, "BTNStokSec", QStringLiteral("Stok Seçin  "));
    EdtMiktar = tutar("EdtMiktar", "Miktar");
    EdtBirim = metin("EdtBirim", "StokBirim", 30);
    EdtBirim->setReadOnly(true);
    EdtBirim->setMaximumWidth(80);
    RGIslemKodu = vn::ui::named<vn::ui::DbRadioGroup>(PnlBaslik, "RGIslemKodu", QStringLiteral("Üretimde Stok"));
    RGIslemKodu->setItems({kUrnIslemKodlari[0].second, kUrnIslemKodlari[1].second});
    RGIslemKodu->setColumns(2);
    RGIslemKodu->bind(AdoRecete, QStringLiteral("IslemKodu"));
    EdtAciklama = metin("EdtAciklama", "Aciklama", 225);
    EdtBFiyat = tutar("EdtBFiyat", "BFiyat");
    EdtBFiyat->setReadOnly(true);
    EdtNetTutar = tutar("EdtNetTutar", "NetTutar");
    EdtNetTutar->setReadOnly(true);
    auto* g = new QGridLayout(PnlBaslik);
    int r = 0;
    // Places one labelled row and moves r on. With a companion widget the editor takes column 1
    // and the companion column 2; without one the editor spans both. So the code row is 0 with its
    // button in column 2, and the name on row 1 fills columns 1 and 2. The radio group has no
    // label, so it is added by hand on row 4 across three columns and advances r itself.
    const auto satir = [&](const QString& etiket, QWidget* w, QWidget* ek = nullptr) {
        g->addWidget(new QLabel(etiket, PnlBaslik), r, 0);
        g->addWidget(w, r, 1, 1, ek ? 1 : 2);
        if (ek)
            g->addWidget(ek, r, 2);
        ++r;
    };
    satir(QStringLiteral("Reçete Kodu :"), EdtReceteKodu, BTNOtoKod);
    satir(QStringLiteral("Reçete Adı :"), EdtReceteAdi);
    satir(QStringLiteral("Stok Adı :"), EdtStokAdi, BTNStokSec);
    satir(QStringLiteral("Miktar :"), EdtMiktar, EdtBirim);
    g->addWidget(RGIslemKodu, r++, 0, 1, 3);
    satir(QStringLiteral("Açıklama :"), EdtAciklama);
    satir(QStringLiteral("Birim Maliyet :"), EdtBFiyat);
    satir(QStringLiteral("Reçete Maliyeti :"), EdtNetTutar);
    g->setColumnStretch(1, 1);

    PnlSatirArac = new QWidget(this);
    BTNStokEkle = vn::ui::named<QPushButton>(PnlSatirArac, "BTNStokEkle", QStringLiteral("İŞLEM İÇİN STOK EKLE"));
    BTNStokDegistir = vn::ui::named<QPushButton>(PnlSatirArac, "BTNStokDegistir", QStringLiteral(" STOK DEĞİŞTİR "));
    BTNHareketKaydet = vn::ui::named<QPushButton>(PnlSatirArac, "BTNHareketKaydet", QStringLiteral(" HAREKET KAYDET"));
    BTNSil = vn::ui::named<QPushButton>(PnlSatirArac, "BTNSil", QStringLiteral("     SİL (F8)     "));
    auto* arac = new QHBoxLayout(PnlSatirArac);
    arac->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : {BTNStokEkle, BTNStokDegistir, BTNHareketKaydet, BTNSil})
        arac->addWidget(b);
    arac->addStretch();

    cxUretRecete = vn::ui::named<vn::ui::DataGrid>(this, "cxUretRecete");
    cxUretRecete->setDataset(AdoReceteHareket);
    GridColumn islem = GridColumn::field(QStringLiteral("IslemKodu"), QStringLiteral("İşlem"), 190);
    islem.choices = kUrnIslemKodlari;
    // Works on a copy and returns it marked read-only. It is used for the columns filled from the
    // stock card or calculated. Within the constructor this name hides the member function
    // salt(bool).
    const auto salt = [](GridColumn c) {
        c.readOnly = true;
        return c;
    };
    cxUretRecete->setColumns({islem, salt(GridColumn::field(QStringLiteral("StokKoduTXT"), QStringLiteral("Stok Kodu"), 90)),
                              salt(GridColumn::field(QStringLiteral("StokAdi"), QStringLiteral("Stok Adı"), 220)),
                              GridColumn::field(QStringLiteral("Miktar"), QStringLiteral("Miktar"), 80),
                              salt(GridColumn::field(QStringLiteral("StokBirim"), QStringLiteral("Br."), 50)),
                              GridColumn::field(QStringLiteral("BFiyat"), QStringLiteral("Birim Fiyat"), 90),
                              GridColumn::field(QStringLiteral("KDVDahil"), QStringLiteral("KDV Dahil"), 70),
                              GridColumn::field(QStringLiteral("KDVOran"), QStringLiteral("KDV %"), 60),
                              salt(GridColumn::field(QStringLiteral("HSBKDVTutar"), QStringLiteral("KDV Tutarı"), 90)),
                              salt(GridColumn::field(QStringLiteral("HSBNetTutar"), QStringLiteral("Toplam Tutar"), 100)),
                              salt(GridColumn::field(QStringLiteral("HSBIslemTuru"), QStringLiteral("İşlem Türü"), 110))});

    BTNReceteKaydet = vn::ui::named<QPushButton>(this, "BTNReceteKaydet", QStringLiteral("REÇETEYİ KAYDET (F5)"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("KAPAT"));
    BTNYardim = vn::ui::named<QPushButton>(this, "BTNYardim", QStringLiteral("Online Yardım"));
    auto* alt = new QHBoxLayout;
    alt->addWidget(BTNYardim);
    alt->addStretch();
    alt->addWidget(BTNReceteKaydet);
    alt->addWidget(BTNKapat);

    auto* l = new QVBoxLayout(this);
    l->addWidget(PnlBaslik);
    l->addWidget(PnlSatirArac);
    l->addWidget(cxUretRecete, 1);
    l->addLayout(alt);

    // Tab goes through what can be typed or pressed; the shown-only fields take a click.
    for (QWidget* w : {static_cast<QWidget*>(EdtStokAdi), static_cast<QWidget*>(EdtBirim),
                       static_cast<QWidget*>(EdtBFiyat), static_cast<QWidget*>(EdtNetTutar)})
        w->setFocusPolicy(Qt::ClickFocus);
    StokPencere::sekmeSirasi({EdtReceteKodu, BTNOtoKod, EdtReceteAdi, BTNStokSec, EdtMiktar, RGIslemKodu, EdtAciklama,
                              BTNStokEkle, BTNStokDegistir, BTNHareketKaydet, BTNSil, cxUretRecete, BTNReceteKaydet,
                              BTNKapat, BTNYardim});

    connect(BTNOtoKod, &QPushButton::clicked, this, &TFrmUrunRecete::BTNOtoKodClick);
    connect(BTNStokSec, &QPushButton::clicked, this, &TFrmUrunRecete::BTNStokSecClick);
    connect(BTNStokEkle, &QPushButton::clicked, this, &TFrmUrunRecete::BTNStokEkleClick);
    connect(BTNStokDegistir, &QPushButton::clicked, this, &TFrmUrunRecete::BTNStokDegistirClick);
    connect(BTNHareketKaydet, &QPushButton::clicked, this, &TFrmUrunRecete::BTNHareketKaydetClick);
    connect(BTNSil, &QPushButton::clicked, this, &TFrmUrunRecete::BTNSilClick);
    connect(BTNReceteKaydet, &QPushButton::clicked, this, &TFrmUrunRecete::BTNReceteKaydetClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmUrunRecete::BTNKapatClick);
    connect(BTNYardim, &QPushButton::clicked, this, [] { WebSayfa::YardimAc(51); });
    // A line the grid could not store: its transaction ends with it.
    connect(cxUretRecete, &vn::ui::DataGrid::postFailed, this, [this] { m_satirKaydi.Vazgec(); });

    // A shortcut does not go through the button, so it has to check the enabled state itself;
    // otherwise F5 would still act in read-only mode.
    addKey(Qt::Key_F5, [this] {
        if (BTNReceteKaydet->isEnabled())
            BTNReceteKaydetClick();
    });
    // One key with two meanings: in the recipe code field it gives a code, anywhere else it opens
    // the stock picker for the header.
    addKey(Qt::Key_F6, [this] {
        if (!PnlBaslik->isEnabled())
            return;
        if (focusWidget() == EdtReceteKodu)
            BTNOtoKodClick();
        else
            BTNStokSecClick();
    });
    addKey(Qt::Key_F8, [this] {
        if (BTNSil->isEnabled() && PnlSatirArac->isEnabled())
            BTNSilClick();
    });
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

// 0 stands for no usable recipe: dataset closed, no row, or a new header that has no id yet.
// Callers compare with 0 to decide whether the header must be stored first.
int TFrmUrunRecete::ReceteID() const
{
    if (!AdoRecete->isOpen() || AdoRecete->isEmpty())
        return 0;
    return AdoRecete->value(QStringLiteral("ReceteID")).toInt();
}

// Switches the whole window between viewing and editing. The close and help buttons lie outside
// the two panels and stay usable in both states.
void TFrmUrunRecete::salt(bool saltOkunur)
{
    PnlSatirArac->setEnabled(!saltOkunur);
    PnlBaslik->setEnabled(!saltOkunur);
    BTNReceteKaydet->setEnabled(!saltOkunur);
    TGridYardimci::CxDuzenleme(*cxUretRecete, saltOkunur ? ITSaltOkunur : ITSadeceDuzelt);
}

// Returns 0 if the opening mode is refused, the header cannot be opened or the requested recipe
// has no row; the window is not shown then. Otherwise the result is the header's id after the
// window closes, whichever button closed it. A new recipe that was never stored has been cancelled
// by FormClose and gives 0 as well.
int TFrmUrunRecete::FnkUrunReceteIslem(int iReceteID, TUrunOlusturDuzeltForm iUrunOlusturDuzeltForm)
{
    const TBaglam b = AktifBaglam();
    const TProgramAyarlari& ayar = ProgramAyari();
    for (vn::ui::DbAmountEdit* e : {EdtMiktar})
        e->setDisplayFormat(ayar.EdtSayiFormatMiktar);
    for (vn::ui::DbAmountEdit* e : {EdtBFiyat, EdtNetTutar})
        e->setDisplayFormat(ayar.EdtSayiFormatTutar);
    cxUretRecete->setColumnFormat(QStringLiteral("Miktar"), ayar.EdtSayiFormatMiktar);
    for (const char* a : {"BFiyat", "HSBKDVTutar", "HSBNetTutar"})
        cxUretRecete->setColumnFormat(QLatin1String(a), ayar.EdtSayiFormatTutar);
    TGridYardimci::CxIniKaydetYukle(*cxUretRecete, LayoutDosyasi(), QStringLiteral("YUKLE"));

    // The mode granted may differ from the one asked for, so everything below uses Mod and not the
    // parameter.
    const TDegerSonuc<TUrunOlusturDuzeltForm> mod = ReceteAcilisModu(b, iUrunOlusturDuzeltForm);
    if (!mod.tamam()) {
        SonucGoster(mod);
        return 0;
    }
    Mod = mod.deger;
    salt(Mod == UODSaltOkunur);

    AdoRecete->close();
    AdoRecete->setConnection(b.baglanti);
    // A new recipe opens the header query with id 0, whatever iReceteID holds, to get a dataset
    // that a row can be appended to.
    AdoRecete->setQuery(TReceteSQL::BaslikSQL(b.onEk, Mod == UODYeniEkle ? 0 : iReceteID));
    if (!SonucGoster(TFonkDB::Ac(b, *AdoRecete)))
        return 0;
    // The lines stay closed for a new recipe, since there is no id to read them by. They are
    // opened once the header is stored.
    if (Mod == UODYeniEkle) {
        AdoRecete->append();
        YeniReceteBaslikDegerleri(*AdoRecete);
    } else {
        if (AdoRecete->isEmpty())
            return 0;
        SatirlariAc();
    }
    showModal();
    return ReceteID();
}

// Reads the lines again from the table for the current header. An unsaved change in the grid does
// not survive this, which the failed-store path relies on to show the stored state.
void TFrmUrunRecete::SatirlariAc()
{
    const TBaglam b = AktifBaglam();
    AdoReceteHareket->close();
    AdoReceteHareket->setConnection(b.baglanti);
    AdoReceteHareket->setQuery(TReceteSQL::SatirlarSQL(b.onEk, ReceteID()));
    SonucGoster(TFonkDB::Ac(b, *AdoReceteHareket));
}

void TFrmUrunRecete::FormShow()
{
    EdtReceteKodu->setFocus();
}

// Stores the header and leaves AdoRecete reading by the right id. False means the caller must not
// go on to the lines: read-only mode, no header, or an error already shown to the user.
bool TFrmUrunRecete::baslikKaydet()
{
    if (Mod == UODSaltOkunur || !AdoRecete->isOpen() || AdoRecete->isEmpty())
        return false;
    const TBaglam b = AktifBaglam();
    if (!SonucGoster(ReceteBaslikKaydet(b, *AdoRecete)))
        return false;
    // A header written just now: from here on it is read by its id.
    const int id = ReceteID();
    // For a new recipe the query still holds id 0 while the stored row has, say, 57. Without this
    // reopening, a later reload would ask for 0 and lose the row.
    if (AdoRecete->param(QStringLiteral("ReceteID")).toInt() != id) {
        AdoRecete->close();
        AdoRecete->setQuery(TReceteSQL::BaslikSQL(b.onEk, id));
        return SonucGoster(TFonkDB::Ac(b, *AdoRecete));
    }
    return true;
}

// No pending edit counts as success, so callers can use it as a plain check before going on. When
// the post fails, the line's transaction is given up before the error box opens and so is not held
// while the user reads.
bool TFrmUrunRecete::satirKaydet()
{
    if (!AdoReceteHareket->isEditing())
        return true;
    if (AdoReceteHareket->post())
        return true;
    m_satirKaydi.Vazgec();
    Dialogs::error(windowTitle(), AdoReceteHareket->lastError());
    return false;
}

// The picker window is reused, so its flag is cleared first; an earlier confirmation would
// otherwise pass for a new one. The returned dataset belongs to the picker and stands on the
// chosen row; null means no choice was made.
Dataset* TFrmUrunRecete::stokSec()
{
    TFrmStokSecListe* secici = FormGetir(FrmStokSecListe);
    secici->CBStokDegistirOnay = false;
    secici->showModal();
    return secici->CBStokDegistirOnay ? secici->AdoStokSec : nullptr;
}

void TFrmUrunRecete::BTNOtoKodClick()
{
    if (Mod == UODSaltOkunur || !AdoRecete->isOpen() || AdoRecete->isEmpty())
        return;
    const TDegerSonuc<QString> kod = ReceteKodu(AktifBaglam(), AdoRecete->value(QStringLiteral("ReceteKoduTXT")).toString());
    if (!SonucGoster(kod))
        return;
    // An empty code leaves the field untouched. The dataset must be in edit mode before a field is
    // set, and a header just appended already is.
    if (!kod.deger.isEmpty()) {
        if (!AdoRecete->isEditing())
            AdoRecete->edit();
        AdoRecete->field(QStringLiteral("ReceteKoduTXT")).setValue(kod.deger);
    }
    focusNextChild();
}

void TFrmUrunRecete::BTNStokSecClick()
{
    if (Mod == UODSaltOkunur || !AdoRecete->isOpen() || AdoRecete->isEmpty())
        return;
    Dataset* kart = stokSec();
    if (!kart)
        return;
    ReceteKartiniKoy(*AdoRecete, *kart);
    // The header is stored as soon as a stock is chosen, which also gives a new recipe its id;
    // only then can its lines be opened.
    if (baslikKaydet())
        SatirlariAc();
}

// Order matters: the header needs a stock and an id, the lines must be open, and a line still
// being edited is stored before another is appended. The picker comes after all this and before
// append(), so cancelling it leaves no blank line behind.
void TFrmUrunRecete::BTNStokEkleClick()
{
    if (Mod == UODSaltOkunur || !AdoRecete->isOpen() || AdoRecete->isEmpty())
        return;
    if (AdoRecete->value(QStringLiteral("StokID")).toInt() == 0) {
        Dialogs::message(QStringLiteral("Reçete için bir stok belirleyin."));
        return;
    }
    // A header that has an id and no pending edit is not written again.
    if ((AdoRecete->isEditing() || ReceteID() == 0) && !baslikKaydet())
        return;
    if (!AdoReceteHareket->isOpen())
        SatirlariAc();
    if (!satirKaydet())
        return;
    Dataset* kart = stokSec();
    if (!kart)
        return;
    AdoReceteHareket->append();
    ReceteKartiniKoy(*AdoReceteHareket, *kart);
    satirKaydet();
}

// Puts another stock card on the current line and stores it at once. A pending header is stored
// first, and if that fails the line is left alone.
void TFrmUrunRecete::BTNStokDegistirClick()
{
    if (Mod == UODSaltOkunur || !AdoReceteHareket->isOpen() || AdoReceteHareket->isEmpty())
        return;
    if (AdoRecete->isEditing() && !baslikKaydet())
        return;
    Dataset* kart = stokSec();
    if (!kart)
        return;
    ReceteKartiniKoy(*AdoReceteHareket, *kart);
    satirKaydet();
}

void TFrmUrunRecete::BTNHareketKaydetClick()
{
    if (Mod == UODSaltOkunur)
        return;
    if (AdoRecete->isEditing() && !baslikKaydet())
        return;
    if (!satirKaydet())
        return;
    Dialogs::message(QStringLiteral("Reçete kaydedildi."));
}

void TFrmUrunRecete::BTNSilClick()
{
    if (Mod == UODSaltOkunur || !AdoReceteHareket->isOpen() || AdoReceteHareket->isEmpty())
        return;
    if (!Dialogs::yesNo(QString(), QStringLiteral("Kaydı silmek istiyormusunuz?")))
        return;
    // A pending change to a line about to be deleted is dropped, so that reopening the lines does
    // not meet an open edit.
    if (AdoReceteHareket->isEditing())
        AdoReceteHareket->cancel();
    const int satir = AdoReceteHareket->value(QStringLiteral("ReceteID")).toInt();
    const TSonuc s = ReceteSatirSil(AktifBaglam(), ReceteID(), satir);
    // Done before the result is checked, so the grid shows the table's state whether or not the
    // delete worked.
    SatirlariAc();
    if (!SonucGoster(s))
        return;
    // The same choice as after storing a line: with the header in edit mode only its cost fields
    // are set, and the user's typing stays.
    if (AdoRecete->isEditing()) {
        const TDegerSonuc<TReceteMaliyeti> m = ReceteMaliyetiOku(AktifBaglam(), ReceteID());
        AdoRecete->field(QStringLiteral("BFiyat")).setValue(m.deger.BFiyat);
        AdoRecete->field(QStringLiteral("NetTutar")).setValue(m.deger.NetTutar);
    } else {
        FonkDB->AdoReLoad(*AdoRecete);
    }
}

// Stores everything and closes only if the recipe has at least one line. By the time the lines are
// counted the header is already stored, so the closing message leaves the window open on a saved
// recipe.
void TFrmUrunRecete::BTNReceteKaydetClick()
{
    if (Mod == UODSaltOkunur || !AdoRecete->isOpen() || AdoRecete->isEmpty())
        return;
    const TBaglam b = AktifBaglam();
    // Only if the setting asks for it and the code is empty; a code typed by the user is kept.
    if (b.ayarlar().CBKodBolumuBossaKodVer && AdoRecete->value(QStringLiteral("ReceteKoduTXT")).toString().isEmpty()) {
        const TDegerSonuc<QString> kod = ReceteKodu(b, QString());
        if (!SonucGoster(kod))
            return;
        if (!AdoRecete->isEditing())
            AdoRecete->edit();
        AdoRecete->field(QStringLiteral("ReceteKoduTXT")).setValue(kod.deger);
    }
    if (AdoRecete->value(QStringLiteral("StokID")).toInt() == 0) {
        Dialogs::message(QStringLiteral("Reçete oluşturulacak Stok Seçilmemiş."));
        return;
    }
    // The header goes before the pending line because the line is stored under its id.
    if (AdoRecete->isEditing() && !baslikKaydet())
        return;
    if (!satirKaydet())
        return;
    // Once more: the cost of the lines just stored, and the code rule.
    if (!baslikKaydet())
        return;
    if (!AdoReceteHareket->isOpen())
        SatirlariAc();
    if (AdoReceteHareket->isOpen() && AdoReceteHareket->recordCount() > 0) {
        closeWithResult(vn::ui::mrOk);
        return;
    }
    Dialogs::message(QStringLiteral("Reçete için harcanan hiçbir stok belirlenmedi."));
}

// Asks nothing about unsaved changes; FormClose drops them.
void TFrmUrunRecete::BTNKapatClick()
{
    closeWithResult(vn::ui::mrCancel);
}

void TFrmUrunRecete::FormClose()
{
    TGridYardimci::CxIniKaydetYukle(*cxUretRecete, LayoutDosyasi(), QStringLiteral("KAYDET"));
    // What was not saved is not kept: a new header never saved goes.
    if (AdoReceteHareket->isEditing())
        AdoReceteHareket->cancel();
    // Comes after the line's cancel() and ends a line transaction that may still be open, before
    // the cost is updated below.
    m_satirKaydi.Vazgec();
    if (AdoRecete->isEditing())
        AdoRecete->cancel();
    // After the cancel above, a header that was never stored is gone and ReceteID() is 0, so there
    // is no cost to update.
    if (Mod != UODSaltOkunur && ReceteID() > 0)
        SonucGoster(ReceteMaliyetiGuncelle(AktifBaglam(), ReceteID()));
    // Only the lines are closed. AdoRecete has to stay open, because FnkUrunReceteIslem reads the
    // id from it after showModal() returns.
    AdoReceteHareket->close();
    salt(false);
}
