/*
 * Turns the shared account movements window into one for staff, showing salaries and payments per
 * person. The base constructor builds the widgets and datasets; the constructor here renames,
 * hides and adds to them, and the overrides fix the options whose controls are hidden. A search
 * fills adoAnaCariList and opens the card of its current row, which in turn fills the header. The
 * salary commands open their own dialogs and then list again on the same row, while the card
 * commands run the search again and go back to the card. Commands that would disturb a row being
 * entered first ask YeniSatiriBirak() and stop if it refuses.
 */
#include "accounts/FrmPersHareket.h"
#include "core/ui/SonucGoster.h"

#include "accounts/CariAramaPaneli.h"
#include "accounts/FrmPersEkleDuzelt.h"
#include "accounts/FrmPersMaasGiris.h"
#include "accounts/PersKartArama.h"
#include "core/CariSQL.h"
#include "core/ui/Fonk.h"
#include "core/FonkDB.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/Baglam.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/KontrolData.h"
#include "core/ProgramAyarlari.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

TFrmPersHareket* FrmPersHareket = nullptr;

using vn::db::DataType;
using vn::ui::GridColumn;
using vn::ui::named;

// The index is the menu position: entry "1." prints element 0. The number 3 is repeated in the
// menu loop of the constructor and in the range check of PersYazdir(), so all three change
// together.
const char* const TFrmPersHareket::PersBaskilar[3] = {"PersHar-PersonelHareketList1.fr3",
                                                      "PersHar-PersonelHareketList2.fr3",
                                                      "PersHar-PersonelHareketList3.fr3"};

namespace {

// Given to the base window as its movement type and compared with HareketTurKodu in
// personelSatiri(), so both must stay the same number.
constexpr int kPersonelHareketTuru = 50;

// The layout holding the widget, searched from the top layout down.
QBoxLayout* persKutuDuzeni(QLayout* l, QWidget* w)
{
    // Items that hold a widget have no layout and arrive here as null from the recursion below.
    if (!l)
        return nullptr;
    // indexOf() knows only the direct items of a layout, hence the recursion into nested ones. If
    // the widget sits in a layout that is not a box, such as a grid, the cast gives null and the
    // caller skips the insertion.
    if (l->indexOf(w) >= 0)
        return qobject_cast<QBoxLayout*>(l);
    for (int i = 0; i < l->count(); ++i)
        if (QBoxLayout* b = persKutuDuzeni(l->itemAt(i)->layout(), w))
            return b;
    return nullptr;
}

// The fixed captions the shared window draws without a name.
QLabel* persBaslikEtiketi(QWidget* kap, const QString& metin)
{
    // Matches the exact text, and only labels without an object name, so a named label that
    // happens to show the same text is not taken. If the base window's caption changes, the result
    // is null and the callers leave the label as it is.
    for (QLabel* l : kap->findChildren<QLabel*>())
        if (l->text() == metin && l->objectName().isEmpty())
            return l;
    return nullptr;
}

}  // namespace

// The base constructor has finished by the time this body runs, so the inherited widgets exist and
// can be changed. Nothing is removed, only hidden, because the base code still uses its members.
TFrmPersHareket::TFrmPersHareket(QWidget* parent)
    : TFrmCariHareket(TCariHareketDuzen{kPersonelHareketTuru, true}, parent)
{
    setObjectName(QStringLiteral("FrmPersHareket"));
    setWindowTitle(QStringLiteral("Personel Hareketleri"));
    // The salary fields are added to the inherited card dataset; kartGoster() and
    // BTNMaasEkleClick() read them from there.
    for (const auto& [ad, tur] : {std::pair{"Prs_Maas", DataType::Float}, std::pair{"Prs_MaasBankadanOdenecek", DataType::Float},
                                  std::pair{"Prs_MaasKasadanOdenecek", DataType::Float},
                                  std::pair{"Prs_IseBaslamaTarihi", DataType::DateTime},
                                  std::pair{"Prs_IstenCikisTarihi", DataType::DateTime},
                                  std::pair{"Prs_IsiBirakti", DataType::Boolean}, std::pair{"Prs_MaasGunu", DataType::Integer}})
        AdoCariKart->addDataField(QLatin1String(ad), tur);
    for (const char* ad : {"Prs_BagkurNo", "Prs_SSKNo"})
        AdoCariKart->addDataField(QLatin1String(ad), DataType::String, 50);

    // ---- the staff list
    GBCariAra->setTitle(QStringLiteral("PERSONEL ARA"));
    btnCariBul->setText(QStringLiteral("PERSONEL BUL"));
    CbAraUnvan->setText(QStringLiteral("Pers. Adı Ara"));
    CBAraCariKoduTXT->setText(QStringLiteral("Pers.Kodu Ara"));
    CBAraYetkili->hide();
    EdtKayitSayisi->hide();
    if (QLabel* l = persBaslikEtiketi(GBCariAra, QStringLiteral("Listeleme Kayıt Sayısı :")))
        l->hide();
    GBDigerSecenekler->setTitle(QStringLiteral("DİĞER ARAMA SEÇENEKLERİ"));
    CBSilinmisCariler->hide();
    CBSikKullanilan->setText(QStringLiteral("Sık Kullanılan Personel Listele"));
    CBEskiCarileriGoster->setText(QStringLiteral("Eski Olarak işaretlenmiş personel göster"));
    CBIstenCikanlar = named<QCheckBox>(GBDigerSecenekler, "CBIstenCikanlar", QStringLiteral("İşten çıkarılanları Listele"));
    // Placed directly above the balance group. The cast guards against a layout of another kind,
    // in which case the box is not inserted.
    if (auto* l = qobject_cast<QBoxLayout*>(GBDigerSecenekler->layout()))
        l->insertWidget(l->indexOf(GBAraBakiyeDurum), CBIstenCikanlar);
    GBAraBakiyeDurum->setTitle(QStringLiteral("Maaş/Ödeme Durumu Seçenekleri"));
    // The order is fixed: btnCariBulClick() turns the button's index straight into a
    // TBakiyeDurumu. The third text, "Sıfır Olanlar", has index 2 and is searched as
    // TBakiyeDurumu(2).
    const char* const durumlar[4] = {"Fazla ödeme yapılanlar", "Kalan Maaş Ödemesi Olanlar", "Sıfır Olanlar",
                                     "Sıfır OlMAyanlar"};
    for (int i = 0; i < 4; ++i)
        RBBakiye[i]->setText(QString::fromUtf8(durumlar[i]));
    BTNYeniCari->setText(QStringLiteral("Yeni Pers."));
    BTNCariDuzelt->setText(QStringLiteral("Pers.Düzelt "));
    BTNCariSil->setText(QStringLiteral("Pers. Sil  "));
    // The position tree of the search, the group of "Pozisyonları Grup Olarak Listele".
    adoAnaCariList->addDataField(QStringLiteral("TTKategoriTreeTXT"), DataType::String, 225);
    {
        // Kept invisible; it exists so that the list can be grouped by it when CBGrupla is
        // checked.
        GridColumn grup = GridColumn::field(QStringLiteral("TTKategoriTreeTXT"), QStringLiteral("Pozisyon"), 120);
        grup.visible = false;
        cxAnaCariList->addColumn(grup);
    }
    CBGrupla = named<QCheckBox>(GBCariAra, "CBGrupla", QStringLiteral("Pozisyonları Grup Olarak Listele"));
    Arama->AltSatir(CBGrupla);
    // The grouping is applied at the end of the search, so a click runs the search again. The
    // clicked signal comes from the user, not from setChecked() in code.
    connect(CBGrupla, &QCheckBox::clicked, this, [this] { btnCariBulClick(); });
    cxAnaCariList->setColumnCaption(QStringLiteral("Unvan"), QStringLiteral("PERSONEL ADI"));
    cxAnaCariList->setColumnVisible(QStringLiteral("Sira"), false);
    cxAnaCariList->setDetail(nullptr, QString(), QString());  // staff cards have no sub-accounts

    // ---- header: name, phones, salary and how it is paid; the salary balance
    QWidget* baslik = LblUnvan->parentWidget();
    for (const char* metin : {"Yetkili :", "Adres :", "Kimlik"})
        if (QLabel* l = persBaslikEtiketi(baslik, QString::fromUtf8(metin)))
            l->hide();
    // The casts give the list one element type; labels and a button together would not let the
    // compiler deduce it.
    for (QWidget* w : {static_cast<QWidget*>(LblYetkili), static_cast<QWidget*>(LblAdres),
                       static_cast<QWidget*>(LblKimlik), static_cast<QWidget*>(BTNKartDuzelt)})
        w->hide();
    // The balance labels keep their values and only change their meaning: the debit balance is
    // read as salary still to be paid, which is also how BTNMaasOdeClick() uses HSBBorcBakiye.
    if (QLabel* l = persBaslikEtiketi(baslik, QStringLiteral("BORÇ B.")))
        l->setText(QStringLiteral("Kalan Maaş :"));
    if (QLabel* l = persBaslikEtiketi(baslik, QStringLiteral("ALACAK B.")))
        l->setText(QStringLiteral("Fazla Ödeme :"));
    LblMaas = named<QLabel>(baslik, "LblMaas");
    LblBankadan = named<QLabel>(baslik, "LblBankadan");
    LblKasadan = named<QLabel>(baslik, "LblKasadan");
    // The three salary figures share one widget in row 1 of the header grid, across four columns,
    // so their widths do not push the grid's own columns apart.
    if (auto* g = qobject_cast<QGridLayout*>(baslik->layout())) {
        auto* maas = new QWidget(baslik);
        auto* m = new QHBoxLayout(maas);
        m->setContentsMargins(0, 0, 0, 0);
        for (const auto& [metin, etiket] : {std::pair{"Maaşı :", LblMaas}, std::pair{"Bankadan :", LblBankadan},
                                            std::pair{"Kasadan :", LblKasadan}}) {
            m->addWidget(new QLabel(QString::fromUtf8(metin), maas));
            etiket->setMinimumWidth(90);
            m->addWidget(etiket);
        }
        m->addStretch();
        g->addWidget(maas, 1, 0, 1, 4);
    }

    // ---- commands
    BTNEkle->hide();
    // Hiding alone does not stop a click() made in code; a disabled button ignores it.
    BTNEkle->setEnabled(false);
    BTNIslemler->hide();
    BTNMaasEkle = named<QPushButton>(this, "BTNMaasEkle", QStringLiteral("MAAŞ EKLE"));
    BTNMaasOde = named<QPushButton>(this, "BTNMaasOde", QStringLiteral("MAAŞ ÖDE"));
    BTNDIslemler = named<QPushButton>(this, "BTNDIslemler", QStringLiteral("  D.ISLEMLER  "));
    PMDIslemler = new QMenu(this);
    PMDIslemler->addAction(QStringLiteral("Bakiye Yeniden Hesaplama"), this, [this] { BakiyeYenidenHesapla(); });
    BTNDIslemler->setMenu(PMDIslemler);
    PMPersYazdir = new QMenu(this);
    // The index is captured by value, so each entry keeps its own number after the loop has ended.
    for (int i = 0; i < 3; ++i)
        PMPersYazdir->addAction(QStringLiteral("%1. Personel Maaş / Ödeme Listesi").arg(i + 1), this,
                                [this, i] { PersYazdir(i); });
    BTNYazdir->setMenu(PMPersYazdir);
    // Both insertions go to position 0, so the later one ends up in front: first BTNMaasEkle, then
    // BTNMaasOde. BTNDIslemler goes in front of BTNYazdir; if that button is not in this layout,
    // indexOf() gives -1 and Qt appends at the end.
    if (QBoxLayout* komut = persKutuDuzeni(BTNDuzelt->parentWidget()->layout(), BTNDuzelt)) {
        komut->insertWidget(0, BTNMaasOde);
        komut->insertWidget(0, BTNMaasEkle);
        komut->insertWidget(komut->indexOf(BTNYazdir), BTNDIslemler);
    }
    connect(BTNMaasEkle, &QPushButton::clicked, this, [this] { BTNMaasEkleClick(); });
    connect(BTNMaasOde, &QPushButton::clicked, this, [this] { BTNMaasOdeClick(); });

    // ---- filter: dates and "Tüm Hareketler"; the rest fixed
    CBFaturaHareketleri->hide();
    cbTumHareketler = named<QCheckBox>(PnlArama, "cbTumHareketler", QStringLiteral("Tüm Hareketler"));
    if (auto* g = qobject_cast<QGridLayout*>(PnlArama->layout()))
        g->addWidget(cbTumHareketler, 0, 0);
    // These controls stay alive behind the window and keep their values; listeSecenekleri()
    // overrides those that must not influence the staff list.
    for (QWidget* w : {static_cast<QWidget*>(CBFiltreVadeTarih), static_cast<QWidget*>(EdtVadeBasla),
                       static_cast<QWidget*>(EdtVadeBitis), static_cast<QWidget*>(RGOdemeSekli),
                       static_cast<QWidget*>(CBOncekiBakiye), static_cast<QWidget*>(EdtAciklamaAra)})
        w->hide();
    if (QLabel* l = persBaslikEtiketi(PnlArama, QStringLiteral("Açıklama Ara :")))
        l->hide();
    // The user cannot reach CBOncekiBakiye any more, so the value set here holds for the life of
    // the window unless code changes it.
    RBOdeme[3]->setChecked(true);
    CBOncekiBakiye->setChecked(true);

    // ---- the salary rows
    {
        QList<GridColumn> kolonlar;
        // Appends a column and returns a reference to it inside the list. The reference is good
        // only until the next call, since appending may move the elements; finish with one column
        // before adding another.
        auto kolon = [&kolonlar](const char* alan, const char* baslik, int en, bool gorunur = true) -> GridColumn& {
            GridColumn c = GridColumn::field(QLatin1String(alan), QString::fromUtf8(baslik), en);
            c.visible = gorunur;
            kolonlar << c;
            return kolonlar.last();
        };
        kolon("TTIslemTuruTXT", "İŞLEM TÜRÜ", 110).readOnly = true;
        kolon("EvrakNo", "EVRAK NO", 80);
        kolon("Tarih", "TARİH", 95);
        kolon("Aciklama", "AÇIKLAMA", 240);
        // Salaries stand on the credit side and payments on the debit side, so a salary of 1000
        // with 400 paid shows 1000 under "MAAS (A)" and 400 under "ÖDEME (B)". Both columns are
        // summed.
        for (auto [alan, baslik] : {std::pair{"Alacak", "MAAS (A)"}, std::pair{"Borc", "ÖDEME (B)"}}) {
            GridColumn& c = kolon(alan, baslik, 95);
            c.summary = vn::ui::SummaryKind::Sum;
            c.summaryFormat = QStringLiteral("###,###,###.00");
        }
        // Shows the stored code as text: a row with OdemeKodu 2 reads "BANKA".
        kolon("OdemeKodu", "ÖDEME ŞEKLİ", 100).choices = {
            {0, QStringLiteral("AÇIK HESAP")}, {1, QStringLiteral("PEŞİN KASA")}, {2, QStringLiteral("BANKA")}};
        kolon("VadeTarihi", "VADE T.", 95);
        kolon("OdemeTarihi", "ÖDEME T.", 95);
        kolon("HSB_KasaBankaAdi", "ÖDEME YERİ", 120).readOnly = true;
        kolon("Bakiye", "BAKİYE", 90, false);
        kolon("CariHareketID", "CariHareketID", 60, false);
        kolon("HareketTurKodu", "HareketTurKodu", 60, false);
        kolon("IslemKodu", "IslemKodu", 60, false);
        kolon("OdemeSekli", "OdemeSekli", 80, false);
        cxHareket->setColumns(kolonlar);
    }
    // No export menu on the grid.
    cxHareket->view()->setContextMenuPolicy(Qt::NoContextMenu);
    PCBakiye->hide();
}

// ---------------------------------------------------------------- staff

void TFrmPersHareket::btnCariBulClick()
{
    // Tested before anything changes: if the user keeps the row being entered, the list and the
    // open card stay as they are.
    if (!YeniSatiriBirak())
        return;
    vn::ui::WaitCursor imlec;
    TPersAramaSecenekleri s;
    // Fills the options from the search panel first; the lines below then add to them or replace
    // them, so the order matters for AraYetkili.
    Arama->Oku(s);
    s.AraYetkili = false;  // hidden here: the staff search never looks at it
    s.SikKullanilan = CBSikKullanilan->isChecked();
    s.EskiCarileriGoster = CBEskiCarileriGoster->isChecked();
    s.IstenCikanlariListele = CBIstenCikanlar->isChecked();
    // The radio buttons keep a checked one even while their group is off, so they count only when
    // the group box itself is checked. With the second one checked, i is 1 and the search uses
    // TBakiyeDurumu(1).
    s.BakiyeDurumu = BDYok;
    if (GBAraBakiyeDurum->isChecked())
        for (int i = 0; i < 4; ++i)
            if (RBBakiye[i]->isChecked())
                s.BakiyeDurumu = TBakiyeDurumu(i);
    s.Ay = QDate::currentDate().month();
    s.Siralama = CariSiralama;
    // Marks the list as loading while its rows are replaced. It is lowered before fnkAcCariKart(),
    // which then opens the card of the current row explicitly.
    m_yukleniyor = true;
    const TDegerSonuc<vn::db::Query> q =
        TPersKartArama::AramaSQL(AktifBaglam(), s, TPersPencere::Hareket, AdoAlanListesi(*adoAnaCariList));
    SonucGoster(q);
    adoAnaCariList->setQuery(q.deger);
    if (FonkDB)
        SonucGoster(FonkDB->fnkAdoAktif(*adoAnaCariList));
    m_yukleniyor = false;
    // An empty name takes the grouping away again.
    cxAnaCariList->setGroupColumn(CBGrupla->isChecked() ? QStringLiteral("TTKategoriTreeTXT") : QString());
    // An empty or unopened list passes 0, which stands for no card.
    fnkAcCariKart(adoAnaCariList->isOpen() && !adoAnaCariList->isEmpty()
                      ? adoAnaCariList->field(QStringLiteral("CariID")).asInteger()
                      : 0);
}

// Sends the focus to the search box when the movements grid gets it without a person to show.
// Returning true swallows the event; all others go on to the base filter, whose own handling would
// otherwise be lost.
bool TFrmPersHareket::eventFilter(QObject* obj, QEvent* e)
{
    // Nobody listed: typing starts with the search.
    if (obj == cxHareket->view() && e->type() == QEvent::FocusIn &&
        (!adoAnaCariList->isOpen() || adoAnaCariList->isEmpty())) {
        EdtAraBul->setFocus();
        return true;
    }
    return TFrmCariHareket::eventFilter(obj, e);
}

void TFrmPersHareket::kartGoster()
{
    // The base comes first and fills the shared part of the header. The salary labels are emptied
    // when no card is open, so the figures of the previous person do not stay on screen.
    TFrmCariHareket::kartGoster();
    const bool acik = AdoCariKart->isOpen() && !AdoCariKart->isEmpty();
    const QString bicim = ProgramAyari().EdtSayiFormatTutar;
    for (const auto& [etiket, alan] : {std::pair{LblMaas, "Prs_Maas"}, std::pair{LblBankadan, "Prs_MaasBankadanOdenecek"},
                                       std::pair{LblKasadan, "Prs_MaasKasadanOdenecek"}})
        etiket->setText(acik ? vn::ui::formatFloat(bicim, AdoCariKart->field(QLatin1String(alan)).asFloat()) : QString());
}

// Sets both date ranges to the whole current month and filters by record date only. It works on
// the widgets it is given and on no member. In February of a leap year the range runs from the 1st
// to the 29th.
void TFrmPersHareket::AyTarihleriniKur(QDateEdit* kayitBasla, QDateEdit* kayitBitis, QDateEdit* vadeBasla,
                                       QDateEdit* vadeBitis, QCheckBox* vadeFiltresi, QCheckBox* kayitFiltresi)
{
    // Read once, so both ends belong to the same month even if the date changes in between.
    const QDate bugun = QDate::currentDate();
    const QDate ilk(bugun.year(), bugun.month(), 1);
    kayitBasla->setDate(ilk);
    kayitBitis->setDate(QDate(ilk.year(), ilk.month(), ilk.daysInMonth()));
    vadeBasla->setDate(kayitBasla->date());
    vadeBitis->setDate(kayitBitis->date());
    vadeFiltresi->setChecked(false);
    kayitFiltresi->setChecked(true);
}

// Each showing opens on the current month.
void TFrmPersHareket::ayarTarihleri()
{
    AyTarihleriniKur(EdtKayitBasla, EdtKayitBitis, EdtVadeBasla, EdtVadeBitis, CBFiltreVadeTarih, CBFiltreKayitTarih);
}

TCariHareketListeSecenekleri TFrmPersHareket::listeSecenekleri() const
{
    // Starts from the base's options, so the dates and whatever else is still visible keep
    // working, and then fixes what belongs to hidden controls. The search text, for instance, is
    // cleared even if its hidden box holds something.
    TCariHareketListeSecenekleri s = TFrmCariHareket::listeSecenekleri();
    s.Personel = true;
    s.TumHareketler = cbTumHareketler->isChecked();
    s.AciklamaAra.clear();
    s.FaturaSatirlari = false;
    // Lies outside the codes 0 to 2 that the payment column of the grid knows.
    s.OdemeKodu = -1;
    s.OdenenTutar = false;  // no invoices to pay here
    return s;
}

// True only on a stored row of this window's movement type. A new row not yet saved and rows of
// other types are refused, which keeps the edit and delete commands away from them.
bool TFrmPersHareket::personelSatiri() const
{
    return AdoHareketCH->isOpen() && !AdoHareketCH->isEmpty() &&
           AdoHareketCH->state() != vn::db::DatasetState::Insert &&
           AdoHareketCH->field(QStringLiteral("HareketTurKodu")).asInteger() == kPersonelHareketTuru;
}

// Lists again and stays on the row it was on.
void TFrmPersHareket::listeyiYenile()
{
    // The id is remembered before listing, because the new list loses the position; 0 means there
    // is no row to return to.
    const int id = AdoHareketCH->isOpen() && !AdoHareketCH->isEmpty()
                       ? AdoHareketCH->field(QStringLiteral("CariHareketID")).asInteger()
                       : 0;
    BTNListeleClick();
    // If the listing ended on a new row being entered, searching for the old row would move away
    // from it.
    if (id > 0 && AdoHareketCH->state() != vn::db::DatasetState::Insert)
        AdoHareketCH->locate(QStringLiteral("CariHareketID"), id);
}

void TFrmPersHareket::kartaGit(int CariID)
{
    // The search itself opens the card it stands on. If the wanted card is not among the results,
    // for example because the filters leave it out, that card stays open.
    btnCariBulClick();
    // The flag covers the move to the row, so that the card is opened by the call below.
    m_yukleniyor = true;
    const bool bulundu = adoAnaCariList->locate(QStringLiteral("CariID"), CariID);
    m_yukleniyor = false;
    if (bulundu)
        fnkAcCariKart(CariID);
}

// ---------------------------------------------------------------- salary commands

void TFrmPersHareket::BTNMaasEkleClick()
{
    const int cari = AktifCariID();
    if (!YeniSatiriBirak())
        return;
    // Without an open card there is no salary to read, and the dialog starts with 0. The salary
    // from the card is the proposed amount, together with the current month.
    const double maas = cari > 0 ? AdoCariKart->field(QStringLiteral("Prs_Maas")).asFloat() : 0;
    FormGetir(FrmPersMaasEkle)->fnkPersMaasEkleForm(0, cari, QDate::currentDate().month(), maas, PMEFYeniEkle);
    listeyiYenile();
}

void TFrmPersHareket::BTNMaasOdeClick()
{
    const int cari = AktifCariID();
    if (!YeniSatiriBirak())
        return;
    // The amount proposed is what is still owed according to the balance dataset; if that is
    // closed or empty, it is 0.
    const double kalan = HSBCariBakiye->isOpen() && !HSBCariBakiye->isEmpty()
                             ? HSBCariBakiye->field(QStringLiteral("HSBBorcBakiye")).asFloat()
                             : 0;
    FormGetir(FrmPersOdemeAvans)->fnkPersMaasOdeForm(0, cari, kalan, POFYeniEkle);
    listeyiYenile();
}

void TFrmPersHareket::BTNDuzeltClick()
{
    // Other rows have no salary dialog, so the command ignores them.
    if (!personelSatiri())
        return;
    const int id = AdoHareketCH->field(QStringLiteral("CariHareketID")).asInteger();
    FormGetir(FrmPersMaasEkleDuzelt)->fnkPersMaasOdemeForm(id, AktifCariID(), PMODuzelt);
    listeyiYenile();
}

void TFrmPersHareket::BTNKaydetClick()
{
    // The button is disabled for such users by BTNYetkilerClick(); the test here covers calls that
    // do not come through the button.
    if (saltOkunur()) {
        vn::ui::Dialogs::message(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
        return;
    }
    TFrmCariHareket::BTNKaydetClick();
}

void TFrmPersHareket::BTNHarSilClick()
{
    if (saltOkunur()) {
        vn::ui::Dialogs::message(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
        return;
    }
    // The row type is tested before the question, so the user is not asked about a row that will
    // not be deleted. The success message appears only if the deletion succeeded.
    if (personelSatiri() &&
        vn::ui::Dialogs::yesNo(QStringLiteral("DİKKAT"),
                               QStringLiteral("Maaş / Ödeme Hareket Kaydını Silmek İstiyor musunuz?")))
        if (SonucGoster(CariHareketSil(AktifBaglam(), AdoHareketCH->field(QStringLiteral("CariHareketID")).asInteger())))
            vn::ui::Dialogs::message(QStringLiteral("Kayıt başarıyla silindi"));
    // Runs after a refusal or a "no" as well. It does not try to return to the row, which is gone
    // after a deletion.
    BTNListeleClick();
}

void TFrmPersHareket::BTNYetkilerClick()
{
    const bool kapali = saltOkunur();
    // Set in both directions, so a user who has the right gets the buttons back after one who had
    // not.
    for (QPushButton* b : {BTNMaasEkle, BTNMaasOde, BTNDuzelt, BTNHarSil, BTNKaydet})
        b->setEnabled(!kapali);
    // The cells can be edited without any button, so the grid has to be closed too.
    if (kapali && Fonk)
        Fonk->CxDuzenleme(*cxHareket, ITSaltOkunur);
}

bool TFrmPersHareket::BakiyeYenidenHesapla()
{
    if (!vn::ui::Dialogs::yesNo(QString(), QStringLiteral("Bakiyeler Yeniden Hesaplanacak.\nBu işlem biraz zaman "
                                                          "alabilir. Devam Etmek İstiyor musunuz?")))
        return false;
    // Reached only after a yes; the return value tells a caller whether the calculation was
    // started.
    BTNBorcAlacakBakiyeHesaplaClick(false);
    return true;
}

void TFrmPersHareket::PersYazdir(int baski)
{
    // YeniSatiriBirak() stands last because it may ask the user or drop a row; the other tests
    // make sure that happens only when there is something to print.
    if (baski < 0 || baski >= 3 || !FrmYazdirDizayn || !YeniSatiriBirak())
        return;
    // The answer is not looked at: after a "no" the list is printed with the balances as they
    // stand.
    BakiyeYenidenHesapla();
    if (!FrmYazdirDizayn->LoadFromFile(QLatin1String(PersBaskilar[baski])))
        return;
    auto& r = FrmYazdirDizayn->frxReport1;
    // The names must be those used inside the report files. They are set after the file is loaded,
    // on the report it describes.
    r.setDataset(QStringLiteral("PersHar_PersKart"), AdoCariKart);
    r.setDataset(QStringLiteral("PersHar_Hareketler"), AdoHareketCH);
    r.setDataset(QStringLiteral("PersHar_Bakiyeler"), HSBCariBakiye);
    // The values are expressions, not plain text, so a string needs its own quotes: 'OK' with the
    // quotes included. The two dates below are quoted the same way, with a blank before the
    // closing quote.
    r.setVariableExpression(QStringLiteral("TarihFiltreOK"),
                            CBFiltreKayitTarih->isChecked() ? QStringLiteral("'OK'") : QStringLiteral("'FALSE'"));
    r.setVariableExpression(QStringLiteral("TarihBasla"), u'\'' + vn::ui::formatDate(EdtKayitBasla->date()) + QStringLiteral(" '"));
    r.setVariableExpression(QStringLiteral("TarihBitis"), u'\'' + vn::ui::formatDate(EdtKayitBitis->date()) + QStringLiteral(" '"));
    // Carries the grid's filter over to the dataset for the time of the report, and the matching
    // call with false takes it back. Keep the two paired: a return between them would leave the
    // dataset filtered.
    if (Fonk)
        Fonk->cxFilterToDateSetAcKapa(*cxHareket, *AdoHareketCH, QString(), true);
    FrmYazdirDizayn->ShowReport();
    if (Fonk)
        Fonk->cxFilterToDateSetAcKapa(*cxHareket, *AdoHareketCH, QString(), false);
}

// ---------------------------------------------------------------- card commands

void TFrmPersHareket::BTNYeniCariClick()
{
    const int id = FormGetir(FrmPersEkleDuzelt)->FnkCariProfilGoster(0, PrfYeniEkle);
    // An id of 0 means no new card was stored, and the window goes back to the card it had. The id
    // is worked out before kartaGit() starts, since its search changes the open card.
    kartaGit(id > 0 ? id : AktifCariID());
}

void TFrmPersHareket::BTNCariDuzeltClick()
{
    const int cari = AktifCariID();
    if (cari <= 0)
        return;
    const int id = FormGetir(FrmPersEkleDuzelt)->FnkCariProfilGoster(cari, PrfDuzeltme);
    // 0 comes back when the right is missing or the card could not be loaded; the window then
    // stays with the same person. The search runs in either case, so changed names and salaries
    // show up.
    kartaGit(id > 0 ? id : cari);
}

void TFrmPersHareket::BTNCariSilClick()
{
    const int cari = AktifCariID();
    if (cari <= 0 || !KontrolData)
        return;
    KontrolData->SilPersonelKart(cari);
    // The list is read again whether or not the card was deleted, and opens the card it then
    // stands on.
    btnCariBulClick();
}
