/*
 * Shows the movements of one cash box or bank account in a read-only grid, next to a list of
 * places and labels with the balance. One class serves both kinds: it takes titles, captions,
 * prints, the layout file name and the key set from the definition record m_t. FormShow sets the
 * dates and opens the place list before the first listing. From then on the list button, a change
 * of place and the add, edit and delete handlers all end in BTNListeleClick, which works out the
 * balance and reopens the movement dataset from the current filters.
 */
#include "cashbank/FrmKasaHareket.h"
#include "core/ui/SonucGoster.h"

#include "cashbank/FrmCekSenetOdeme.h"
#include "cashbank/FrmKasaBankaTanim.h"
#include "cashbank/FrmKasaGirCikEkleDuzelt.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/Fonk.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridYardimci.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

TFrmKasaHareket* FrmKasaHareket = nullptr;
TFrmBANKAHareket* FrmBANKAHareket = nullptr;

using vn::db::DataType;
using vn::db::Dataset;
using vn::ui::GridColumn;

namespace {

// The narrow strings of the definition record are read as UTF-8, so the Turkish letters survive. A
// null pointer gives an empty string.
QString khMetin(const char* s)
{
    return QString::fromUtf8(s);
}

// Columns added by name alone, without type or size. The listing query builds its select list from
// the dataset's fields, so a name dropped here also disappears from the query, while the handlers
// still look up CariHareketID, Borc, Alacak and Tutar by name.
constexpr const char* kListeAlanlari[] = {
    "CariHareketID", "CariID", "Tarih", "OdemeTarihi", "Aciklama", "Borc", "Alacak", "Tutar", "IslemKodu",
    "IslemTuru", "OdemeKodu", "OdemeSekli", "KasaBankaID", "KasaBankaAdi", "EvrakNo", "HareketTurKodu",
    "HareketTurAdi", "Silindi", "OdemeYapilanHareketID", "TransferKarsiHareketID", "VadeTarihi",
};

// Both ends of the date range are built here so that they look the same: calendar drop-down and
// day first, as in 01.02.2024.
QDateEdit* khTarihKutusu(QWidget* parent, const char* ad)
{
    auto* d = vn::ui::named<QDateEdit>(parent, ad);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return d;
}

}  // namespace

// Has to run before the query text is made, because BTNListeleClick passes this field list to
// AdoAlanListesi to get the columns to select.
void KasaHareketListeAlanlari(Dataset& ds)
{
    ds.addDataField(QStringLiteral("HSB_Unvan"), DataType::String, 225);
    ds.addDataField(QStringLiteral("HSB_KasaBankaAdi"), DataType::String, 100);
    ds.addDataField(QStringLiteral("TTIslemTuruTXT"), DataType::String, 100);
    for (const char* a : kListeAlanlari)
        ds.addDataField(QLatin1String(a));
}

// The public constructor stands for the cash box kind. The bank subclass reaches the same body
// through the protected constructor with KBTBanka.
TFrmKasaHareket::TFrmKasaHareket(QWidget* parent) : TFrmKasaHareket(KBTKasa, parent) {}

// m_t is a reference bound before the body runs, since nearly all the set-up below reads it. The
// record that KasaDefterTanimi returns therefore has to outlive the window.
TFrmKasaHareket::TFrmKasaHareket(TKasaBankaTurID tur, QWidget* parent)
    : vn::ui::Form(parent), m_t(KasaDefterTanimi(tur))
{
    setWindowTitle(khMetin(m_t.hareketBaslik));
    resize(1100, 640);

    AdoKasaList = new Dataset(nullptr, this);
    AdoKasaList->setName(QStringLiteral("AdoKasaList"));
    AdoKasaList->setReadOnly(true);
    AdoKasaHareket = new Dataset(nullptr, this);
    AdoKasaHareket->setName(QStringLiteral("AdoKasaHareket"));
    AdoKasaHareket->setReadOnly(true);
    KasaHareketListeAlanlari(*AdoKasaHareket);
    // With background fetching, rows can still be arriving after the open call has returned. That
    // is why BTNListeleClick finishes the balance query before it opens this dataset.
    AdoKasaHareket->setBackgroundFetch(500);
    // The same flag guards the footer further down that sums HSBBakiye. Change both together, or
    // the footer would name a field that does not exist.
    if (m_t.hareketBakiyeKolonu) {
        AdoKasaHareket->addCalculatedField(QStringLiteral("HSBBakiye"), DataType::Float);
        // Net effect of one row, incoming minus outgoing: Alacak 500 and Borc 0 give 500, Alacak 0
        // and Borc 120 give -120. The handler works on the dataset it is handed and captures
        // nothing.
        AdoKasaHareket->onCalcFields = [](Dataset& d) {
            d.field(QStringLiteral("HSBBakiye"))
                .setValue(d.field(QStringLiteral("Alacak")).asFloat() - d.field(QStringLiteral("Borc")).asFloat());
        };
    }
    HSBKasaBakiye = new Dataset(nullptr, this);
    HSBKasaBakiye->setName(QStringLiteral("HSBKasaBakiye"));
    HSBKasaBakiye->setReadOnly(true);
    // Defines the fields that BakiyeHesapla later reads by name for the three labels and the
    // deficit check.
    HSBKasaBakiyeAlanlari(*HSBKasaBakiye);

    // ---- filters
    RGIslemTuru = vn::ui::named<QComboBox>(this, "RGIslemTuru");
    // The number stored with each item, not its position, becomes IslemKodu of the query, so
    // captions and order can change freely. A new choice takes effect at the next listing, as no
    // signal of this box is connected.
    RGIslemTuru->addItem(QStringLiteral("TÜM KAYITLAR"), -1);
    RGIslemTuru->addItem(khMetin(m_t.hareketCikis), 0);
    RGIslemTuru->addItem(khMetin(m_t.hareketGiris), 1);
    // The tick of the group is the switch of the date filter. Qt disables the two date boxes
    // inside while it is off, but their dates stay and are still handed to the query options.
    CBTarihAraligi = vn::ui::named<QGroupBox>(this, "CBTarihAraligi", QStringLiteral("Tarih Aralığı"));
    CBTarihAraligi->setCheckable(true);
    EdtBaslaT = khTarihKutusu(this, "EdtBaslaT");
    EdtBitisT = khTarihKutusu(this, "EdtBitisT");
    {
        auto* l = new QHBoxLayout(CBTarihAraligi);
        l->addWidget(new QLabel(QStringLiteral("Başlangıç T."), CBTarihAraligi));
        l->addWidget(EdtBaslaT);
        l->addWidget(new QLabel(QStringLiteral("Bitiş T."), CBTarihAraligi));
        l->addWidget(EdtBitisT);
    }
    auto* islem = vn::ui::named<QGroupBox>(this, "GBIslemTuru", QStringLiteral("İŞLEM TÜRÜ"));
    (new QHBoxLayout(islem))->addWidget(RGIslemTuru);

    auto* toplamlar = vn::ui::named<QGroupBox>(this, "PnlToplamlar");
    LblBakiyeGiren = vn::ui::named<QLabel>(this, "LblBakiyeGiren");
    LblBakiyeCikan = vn::ui::named<QLabel>(this, "LblBakiyeCikan");
    LblBakiyeDurum = vn::ui::named<QLabel>(this, "LblBakiyeDurum");
    QFont kalin = LblBakiyeGiren->font();
    kalin.setBold(true);
    for (QLabel* l : {LblBakiyeGiren, LblBakiyeCikan, LblBakiyeDurum}) {
        l->setFont(kalin);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    {
        auto* l = new QHBoxLayout(toplamlar);
        l->addWidget(new QLabel(khMetin(m_t.hareketGiren), toplamlar));
        l->addWidget(LblBakiyeGiren);
        l->addWidget(new QLabel(khMetin(m_t.tur == KBTBanka ? "BANKA EKSİĞİ" : "KASA EKSİĞİ"), toplamlar));
        l->addWidget(LblBakiyeCikan);
        l->addWidget(LblBakiyeDurum);
    }

    // ---- tool bar
    BTNListele = vn::ui::named<QPushButton>(this, "BTNListele", QStringLiteral("LİSTELE"));
    BTNYeniEkle = vn::ui::named<QPushButton>(this, "BTNYeniEkle", QStringLiteral("   YENİ EKLE  "));
    BTNDuzelt = vn::ui::named<QPushButton>(this, "BTNDuzelt", QStringLiteral(" DÜZELT"));
    BTNSil = vn::ui::named<QPushButton>(this, "BTNSil", QStringLiteral("SİL"));
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("YAZDIR"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("KAPAT"));
    PMYazdir = new QMenu(this);
    PMYazdir->setObjectName(QStringLiteral("PMYazdir"));
    // The position in the menu is the index into hareketBaskilari. Each action captures i by
    // value, so it gives Yazdir its own number after the loop has ended.
    for (int i = 0; i < m_t.hareketBaskiSayisi; ++i)
        PMYazdir->addAction(khMetin(m_t.hareketBaskilari[i].menu), this, [this, i] { Yazdir(i); });
    BTNYazdir->setMenu(PMYazdir);
    auto* arac = new QHBoxLayout;
    for (QPushButton* b : {BTNYeniEkle, BTNDuzelt, BTNSil, BTNYazdir})
        arac->addWidget(b);
    arac->addStretch();
    arac->addWidget(BTNKapat);
    auto* filtre = new QHBoxLayout;
    filtre->addWidget(islem);
    filtre->addWidget(CBTarihAraligi);
    filtre->addWidget(BTNListele);
    filtre->addStretch();
    filtre->addWidget(toplamlar);

    // ---- the list and the places
    cxHareket = vn::ui::named<vn::ui::DataGrid>(this, "cxHareket");
    cxHareket->setDataset(AdoKasaHareket);
    cxHareket->addColumn(GridColumn::field(QStringLiteral("TTIslemTuruTXT"), QStringLiteral("İŞLEM TÜRÜ"), 120));
    cxHareket->addColumn(GridColumn::field(QStringLiteral("EvrakNo"), QStringLiteral("Evrak No"), 80));
    cxHareket->addColumn(GridColumn::field(QStringLiteral("OdemeTarihi"), QStringLiteral("Ödeme T."), 85));
    cxHareket->addColumn(GridColumn::field(QStringLiteral("Aciklama"), QStringLiteral("Aciklama"), 200));
    cxHareket->addColumn(GridColumn::field(QStringLiteral("HSB_Unvan"), QStringLiteral("CARİ ADI/ÜNVANI"), 170));
    cxHareket->addColumn(GridColumn::field(QStringLiteral("Alacak"), QStringLiteral("GİREN"), 90));
    cxHareket->addColumn(GridColumn::field(QStringLiteral("Borc"), QStringLiteral("ÇIKAN"), 90));
    GridColumn sekil = GridColumn::field(QStringLiteral("OdemeSekli"), QStringLiteral("OdemeSekli"), 120);
    // The footer under OdemeSekli adds up another field, HSBBakiye, so the net balance is shown
    // without a column of its own. Rows of 500 in and 120 out give 500 + (-120) = 380.
    if (m_t.hareketBakiyeKolonu) {
        sekil.summary = vn::ui::SummaryKind::Sum;
        sekil.summaryFormat = QStringLiteral("###,###,###.00");
        sekil.summaryField = QStringLiteral("HSBBakiye");
    }
    cxHareket->addColumn(sekil);
    for (const char* s : {"Alacak", "Borc"})
        cxHareket->setSummary(QLatin1String(s), vn::ui::SummaryKind::Sum, QStringLiteral("###,###,###.00"));
    cxHareket->setMode(vn::ui::GridEditMode::ReadOnly);

    cxKasaList = vn::ui::named<vn::ui::DataGrid>(this, "cxKasaList");
    cxKasaList->setDataset(AdoKasaList);
    cxKasaList->addColumn(GridColumn::field(QStringLiteral("KasaBankaAdi"), khMetin(m_t.hareketListe), 200));
    cxKasaList->setMode(vn::ui::GridEditMode::ReadOnly);
    cxKasaList->setMaximumWidth(240);

    auto* govde = new QHBoxLayout;
    govde->addWidget(cxHareket, 1);
    govde->addWidget(cxKasaList);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(arac);
    ana->addLayout(filtre);
    ana->addLayout(govde, 1);

    connect(BTNListele, &QPushButton::clicked, this, &TFrmKasaHareket::BTNListeleClick);
    connect(BTNYeniEkle, &QPushButton::clicked, this, &TFrmKasaHareket::BTNYeniEkleClick);
    connect(BTNDuzelt, &QPushButton::clicked, this, &TFrmKasaHareket::BTNDuzeltClick);
    connect(BTNSil, &QPushButton::clicked, this, &TFrmKasaHareket::BTNSilClick);
    connect(BTNKapat, &QPushButton::clicked, this, [this] { closeWithResult(vn::ui::mrCancel); });
    // Moving to another place lists its movements at once. The flag keeps this quiet while
    // FormShow fills the place list, since FormShow does one listing itself afterwards.
    connect(cxKasaList, &vn::ui::DataGrid::focusedRowChanged, this, [this](int) {
        if (!m_yerAciliyor)
            BTNListeleClick();
    });

    // The window's own keys act when it has the focus itself.
    const auto kendi = [this](std::function<void()> f) {
        // focusWidget() names the child of this window that has, or last had, the focus. Null or
        // the window itself means no child took it, and then the key acts. The handler f is copied
        // into the returned lambda because it must outlive this call.
        return [this, f] {
            if (focusWidget() == nullptr || focusWidget() == this)
                f();
        };
    };
    // The definition record picks one of two key sets: direct keys for add, edit, delete and
    // close, or the single Ctrl+Delete entry below.
    if (m_t.hareketKendiTuslari) {
        addKey(Qt::Key_F3, kendi([this] { BTNYeniEkleClick(); }));
        addKey(Qt::Key_F4, kendi([this] { BTNDuzeltClick(); }));
        addKey(Qt::Key_F8, kendi([this] { BTNSilClick(); }));
        addKey(Qt::Key_Escape, kendi([this] { closeWithResult(vn::ui::mrCancel); }));
    } else {
        // Ctrl+Delete removes nothing here; it shows a notice telling the user to delete another
        // way.
        addKey(Qt::CTRL | Qt::Key_Delete, kendi([] {
                   vn::ui::Dialogs::message(QStringLiteral(" Bu Şekilde Kayıt silmek Hataya Yol Açar\n\n"
                                                           "DELETE TUŞU İLE KAYITLARI SİLİEBİLİRSİNİZ"));
               }));
    }
}

TFrmKasaHareket::~TFrmKasaHareket() = default;

// Returns the id of the current row in the place list, or 0 when that list is closed or empty. The
// list and balance queries turn 0 into -1, while the entry windows receive it unchanged.
int TFrmKasaHareket::AktifKasaID() const
{
    if (!AdoKasaList->isOpen() || AdoKasaList->isEmpty())
        return 0;
    return AdoKasaList->field(QStringLiteral("KasaBankaID")).asInteger();
}

// The order matters: the dates and the place list are inputs of BTNListeleClick, so both have to
// be ready before it is called near the end.
void TFrmKasaHareket::FormShow()
{
    const QDate bugun = QDate::currentDate();
    // The range starts as the whole current month. On 15 February 2024 it runs from 1 to 29
    // February, as daysInMonth knows leap years.
    EdtBaslaT->setDate(QDate(bugun.year(), bugun.month(), 1));
    EdtBitisT->setDate(QDate(bugun.year(), bugun.month(), bugun.daysInMonth()));
    if (Fonk) {
        Fonk->CxIniKaydetYukle(*cxHareket, khMetin(m_t.hareketIni), QStringLiteral("YUKLE"));
        Fonk->CxDuzenleme(*cxHareket, ITSaltOkunur);
    }
    CBTarihAraligi->setChecked(true);
    const QString bicim = ProgramAyari().EdtSayiFormatTutar;
    // Set at each showing, so a changed amount format in the program settings is picked up the
    // next time the window opens.
    for (const char* a : {"Borc", "Alacak", "Tutar"})
        AdoKasaHareket->field(QLatin1String(a)).displayFormat = bicim;
    const TBaglam b = AktifBaglam();
    // Raised around close and open, because both can move the focused row of cxKasaList and would
    // otherwise start listings on a half-filled place list. It has to be lowered again before
    // normal use, or changing the place would no longer relist.
    m_yerAciliyor = true;
    AdoKasaList->close();
    AdoKasaList->setQuery(KasaBankaListeSQL(m_t.tur, QString(), b.onEk));
    SonucGoster(TFonkDB::Ac(b, *AdoKasaList));
    m_yerAciliyor = false;
    BTNListeleClick();
    // A read-only right greys out the three buttons that change data; listing and printing stay
    // available. BTNSilClick also asks for the right itself before it deletes.
    const bool salt = KasaYetkiSaltOkunur(m_t.hareketYetki);
    for (QPushButton* p : {BTNYeniEkle, BTNSil, BTNDuzelt})
        p->setEnabled(!salt);
}

// Counterpart of the load in FormShow: the same definition entry names the layout file, so box and
// bank layouts follow their own records.
void TFrmKasaHareket::FormClose()
{
    if (Fonk)
        Fonk->CxIniKaydetYukle(*cxHareket, khMetin(m_t.hareketIni), QStringLiteral("KAYDET"));
}

void TFrmKasaHareket::BTNListeleClick()
{
    vn::ui::WaitCursor imlec;
    // The balance first: MariaDB takes no statement while the list's rows are still coming.
    BakiyeHesapla();
    TKasaListeSecenekleri s;
    s.tur = m_t.tur;
    s.KasaBankaID = AktifKasaID();
    if (s.KasaBankaID <= 0)
        s.KasaBankaID = -1;  // no place: no row
    s.IslemKodu = RGIslemTuru->currentData().toInt();
    // The dates are filled in even when the filter is off; TarihFiltreOK tells the query builder
    // whether to use them.
    s.TarihFiltreOK = CBTarihAraligi->isChecked();
    s.BaslaTarih = EdtBaslaT->date();
    s.BitisTarih = EdtBitisT->date();
    const TBaglam b = AktifBaglam();
    // Closed before the new text is set, so the old rows are gone even if the new query fails to
    // open.
    AdoKasaHareket->close();
    AdoKasaHareket->setQuery(KasaHareketListeSQL(s, AdoAlanListesi(*AdoKasaHareket), b.onEk, b.tur));
    SonucGoster(TFonkDB::Ac(b, *AdoKasaHareket));
}

// Computes the totals for the current place and dates and writes them to the labels. The choice in
// RGIslemTuru is not passed on, so the labels cover both directions even when the list shows one.
// After a failed calculation the method returns early and the labels keep their former text.
void TFrmKasaHareket::BakiyeHesapla()
{
    const TBaglam b = AktifBaglam();
    if (!SonucGoster(fnkHesaplaKasaBakiye(b, *HSBKasaBakiye, m_t.tur, AktifKasaID() > 0 ? AktifKasaID() : -1,
                                          CBTarihAraligi->isChecked(), EdtBaslaT->date(), EdtBitisT->date())))
        return;
    const QString bicim = ProgramAyari().EdtSayiFormatTutar;
    LblBakiyeGiren->setText(vn::ui::formatFloat(bicim, HSBKasaBakiye->field(QStringLiteral("HSBBakiyeGiren")).asFloat()));
    LblBakiyeCikan->setText(vn::ui::formatFloat(bicim, HSBKasaBakiye->field(QStringLiteral("HSBBakiyeCikan")).asFloat()));
    LblBakiyeDurum->setText(HSBKasaBakiye->field(QStringLiteral("HSBBakiyeDurum")).asString());
    // The small margin keeps floating-point remainders from raising the warning: -0.004 stays
    // silent, -0.01 shows it. As this runs with each listing, a place in deficit warns each time
    // it is listed.
    if (HSBKasaBakiye->field(QStringLiteral("KalanTutar")).asFloat() < -0.005)
        vn::ui::Dialogs::message(KasaEksiMesaji());
}

// Relists and returns to the row the user was on. The id has to be read first, because the listing
// closes the dataset; 0 means there was no row to return to.
void TFrmKasaHareket::yerindeYenile()
{
    const int id = AdoKasaHareket->isOpen() && !AdoKasaHareket->isEmpty()
                       ? AdoKasaHareket->field(QStringLiteral("CariHareketID")).asInteger()
                       : 0;
    BTNListeleClick();
    if (id && FonkDB)
        FonkDB->AdoGoToIdNo(*AdoKasaHareket, QStringLiteral("CariHareketID"), id);
}

// An id of 0 goes with the add mode, where BTNDuzeltClick passes the id of an existing movement.
// The kind decides which of the two entry windows opens.
void TFrmKasaHareket::BTNYeniEkleClick()
{
    if (m_t.tur == KBTBanka)
        FormGetir(FrmBANKAGirCikEkleDuzelt)->FnkBankaGirenCikanIslem(0, AktifKasaID(), BNKHarYeniEkle);
    else
        FormGetir(FrmKasaGirCikEkleDuzelt)->FnkGirenCikanIslem(0, AktifKasaID(), KSHarYeniEkle);
    yerindeYenile();
}

// Needs a current row; with a closed or empty list it does nothing. The id is taken before the
// entry window opens, and the list is reread afterwards to show the changes.
void TFrmKasaHareket::BTNDuzeltClick()
{
    if (!AdoKasaHareket->isOpen() || AdoKasaHareket->isEmpty())
        return;
    const int id = AdoKasaHareket->field(QStringLiteral("CariHareketID")).asInteger();
    if (m_t.tur == KBTBanka)
        FormGetir(FrmBANKAGirCikEkleDuzelt)->FnkBankaGirenCikanIslem(id, AktifKasaID(), BNKHarDuzeltme);
    else
        FormGetir(FrmKasaGirCikEkleDuzelt)->FnkGirenCikanIslem(id, AktifKasaID(), KSHarDuzeltme);
    yerindeYenile();
}

// The steps go from right to row to confirmation, and the first one that fails ends the method
// with the data untouched.
void TFrmKasaHareket::BTNSilClick()
{
    const TBaglam b = AktifBaglam();
    if (!SonucGoster(KasaHareketYetkisi(b, m_t.tur)))
        return;
    if (!AdoKasaHareket->isOpen() || AdoKasaHareket->isEmpty())
        return;
    const int id = AdoKasaHareket->field(QStringLiteral("CariHareketID")).asInteger();
    if (!vn::ui::Dialogs::yesNo(QStringLiteral("DİKKAT"), QStringLiteral("Kasa Hareketini Silmek İstiyor musunuz?")))
        return;
    const TDegerSonuc<TKasaSilme> s = KasaHareketSil(b, m_t.tur, id, QDateTime::currentDateTime());
    // For a cheque or a note, KasaHareketSil returns a question in baslik and mesaj instead of a
    // finished deletion. On yes, the payment window for that kind of paper opens with the
    // movement's id.
    if (s.deger == TKasaSilme::Cek || s.deger == TKasaSilme::Senet) {
        // A paper leaves the box only by going back into portfolio.
        if (vn::ui::Dialogs::yesNo(s.baslik, s.mesaj))
            EvrakOdemePenceresi(s.deger == TKasaSilme::Cek ? ETCek : ETSenet, id);
    } else if (SonucGoster(s) && s.deger == TKasaSilme::Silindi)
        vn::ui::Dialogs::message(QStringLiteral("Kayıt başarıyla silindi"));
    // Reached after each outcome past the confirmation, including a refused deletion or a no to
    // the second question, so the list matches the database again.
    yerindeYenile();
}

// The index comes from the print menu and is checked against the definition's count before it is
// used on hareketBaskilari.
void TFrmKasaHareket::Yazdir(int baski)
{
    if (baski < 0 || baski >= m_t.hareketBaskiSayisi || !FrmYazdirDizayn)
        return;
    // Paired with the call that passes false at the end. The report has to run between the two,
    // and the closing call sits outside the load check so that it also happens when the template
    // does not load.
    if (Fonk)
        Fonk->cxFilterToDateSetAcKapa(*cxHareket, *AdoKasaHareket, QString(), true);
    if (FrmYazdirDizayn->LoadFromFile(QLatin1String(m_t.hareketBaskilari[baski].sablon))) {
        auto& r = FrmYazdirDizayn->frxReport1;
        r.setDataset(QLatin1String(m_t.hareketKartVeri), AdoKasaList);
        r.setDataset(QLatin1String(m_t.hareketHareketVeri), AdoKasaHareket);
        r.setDataset(QLatin1String(m_t.hareketVeriOnEki), HSBKasaBakiye);
        // The bank window registers its movement dataset a second time under this name, in
        // addition to the name from the definition.
        if (m_t.tur == KBTBanka)
            r.setDataset(QStringLiteral("FrDBKasaFisi"), AdoKasaHareket);
        // The variables take expressions, so each date is wrapped in single quotes to count as
        // text. With the filter off they are not set here.
        if (CBTarihAraligi->isChecked()) {
            r.setVariableExpression(QStringLiteral("TarihBasla"),
                                    u'\'' + vn::ui::formatDate(EdtBaslaT->date()) + QStringLiteral(" '"));
            r.setVariableExpression(QStringLiteral("TarihBitis"),
                                    u'\'' + vn::ui::formatDate(EdtBitisT->date()) + QStringLiteral(" '"));
        }
        FrmYazdirDizayn->ShowReport();
    }
    if (Fonk)
        Fonk->cxFilterToDateSetAcKapa(*cxHareket, *AdoKasaHareket, QString(), false);
}
