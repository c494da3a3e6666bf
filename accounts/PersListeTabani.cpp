/*
 * Gives the staff list windows their common base: the list dataset with its fields, the search
 * boxes, the grid, the category filter and printing. The search button, a new sort order and
 * yenileVeGit all run btnCariBulClick, which asks aramadanOnce, gathers the boxes with
 * AramaSecenekleri, has the SQL built and opens it through ac. The fields added in the constructor
 * come first, because the query is built from the dataset's field list and sutunlar checks hidden
 * columns against it. Grid columns are not made by the constructor; they come from a call to
 * sutunlar.
 */
#include "accounts/PersListeTabani.h"
#include "core/ui/SonucGoster.h"

#include "accounts/CariAramaPaneli.h"
#include "accounts/CariKartKurali.h"
#include "accounts/FrmPersEkleDuzelt.h"

#include "core/FonkDB.h"
#include "core/ui/FrmKategoriSec.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/Baglam.h"
#include "core/ui/GridYardimci.h"
#include "core/ProgramAyarlari.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

using vn::db::DataType;
using vn::db::Dataset;

namespace {

// One field to add to the list dataset. The length counts for strings only and is 0 for the other
// types.
struct PersAlan {
    const char* ad;
    DataType tur;
    int boy;
};

// The card columns of the staff lists: never the cashier password.
constexpr PersAlan kPersKartAlanlari[] = {
    {"CariID", DataType::Integer, 0},
    {"CariHesapTurID", DataType::Integer, 0},
    {"ChKoduTXT", DataType::String, 70},
    {"Unvan", DataType::String, 200},
    {"Yetkili", DataType::String, 100},
    {"Tel1", DataType::String, 20},
    {"Tel2", DataType::String, 20},
    {"Tel3", DataType::String, 20},
    {"Tel4", DataType::String, 20},
    {"Adres1", DataType::String, 225},
    {"Sehir1", DataType::String, 70},
    {"Ilce1", DataType::String, 70},
    {"Adres2", DataType::String, 225},
    {"Sehir2", DataType::String, 70},
    {"Ilce2", DataType::String, 70},
    {"ResimYolu", DataType::String, 225},
    {"VergiDairesi", DataType::String, 50},
    {"VergiNo", DataType::String, 50},
    {"TCKimlik", DataType::String, 25},
    {"EkAciklama", DataType::Memo, 0},
    {"SikKullanilan", DataType::Boolean, 0},
    {"EskiCari", DataType::Boolean, 0},
    {"WebAdresi", DataType::String, 100},
    {"MailAdresi", DataType::String, 100},
    {"KategoriID", DataType::Integer, 0},
    {"PerakendeCari", DataType::Boolean, 0},
    {"Prs_Maas", DataType::Float, 0},
    {"Prs_IseBaslamaTarihi", DataType::DateTime, 0},
    {"Prs_IstenCikisTarihi", DataType::DateTime, 0},
    {"Prs_IsiBirakti", DataType::Boolean, 0},
    {"Prs_MaasGunu", DataType::Integer, 0},
};

// The bank and cash shares of the salary, added on request of the window through maasDagilimi,
// whatever its kind.
constexpr PersAlan kPersMaasDagilimi[] = {
    {"Prs_MaasBankadanOdenecek", DataType::Float, 0},
    {"Prs_MaasKasadanOdenecek", DataType::Float, 0},
};

// Balance and category fields that go with the read-only lists. The Kartlar window does not get
// them from here, since its dataset is the one that edits cards.
constexpr PersAlan kPersHesapliAlanlar[] = {
    {"TTKategoriTreeTXT", DataType::String, 225},
    {"TTKategoriAdiTXT", DataType::String, 200},
    {"TTBorc", DataType::Float, 0},
    {"TTAlacak", DataType::Float, 0},
    {"TTBakiye", DataType::Float, 0},
    {"TBorcBakiyesi", DataType::Float, 0},
    {"TAlacakBakiyesi", DataType::Float, 0},
    {"TBakiyeDurumTXT", DataType::String, 50},
};

// Added only for windows created with aylik, which show figures of one month.
constexpr PersAlan kPersAyAlanlari[] = {
    {"ttBuAyToplamTaahhut", DataType::Float, 0},
    {"ttBuAyKalanTaahhut", DataType::Float, 0},
    {"TTBuAyAdi", DataType::String, 20},
};

// Every column a list may show, with its caption; the window picks the
// visible ones.
struct PersSutun {
    // Must match the dataset's field name exactly, as sutunlar compares it letter for letter.
    const char* alan;
    // The default caption, used when the window gives none. Captions hold Turkish letters, so they
    // are read as UTF-8, while the plain field names go through QLatin1String.
    const char* baslik;
    int genislik;
};

// The order here matters only for the hidden columns; the visible ones follow the order the window
// asks for.
constexpr PersSutun kPersSutunlar[] = {
    {"ChKoduTXT", "Pers. Kodu", 80},
    {"Unvan", "PERSONEL ADI", 220},
    {"TTBuAyAdi", "MAAS AYI", 80},
    {"Prs_Maas", "TOP.MAAŞI", 90},
    {"ttBuAyToplamTaahhut", "TOP. TAAHHÜÜT", 100},
    {"ttBuAyKalanTaahhut", "KALAN TAAHHÜT", 100},
    {"TAlacakBakiyesi", "KALAN MAAŞ Ödemesi.", 110},
    {"TBorcBakiyesi", "FAZLA ÖDEME", 100},
    {"TBakiyeDurumTXT", "BAKİYE DURUMU", 90},
    {"Prs_MaasGunu", "MAAŞ GÜNÜ", 70},
    {"Prs_IseBaslamaTarihi", "İşe Başlama T.", 90},
    {"Prs_IstenCikisTarihi", "İşten Çıkış T.", 90},
    {"Prs_IsiBirakti", "İşi Bıraktı", 70},
    {"Adres1", "Adres1", 180},
    {"Sehir1", "Sehir1", 90},
    {"Ilce1", "Ilce1", 90},
    {"Tel1", "Telefon 1", 100},
    {"Tel2", "Telefon 2", 100},
    {"Tel3", "Telefon 3", 100},
    {"Tel4", "Telefon 4", 100},
    {"TTBorc", "TTBorc", 90},
    {"TTAlacak", "TTAlacak", 90},
    {"TTKategoriTreeTXT", "Kategori", 120},
    {"TTKategoriAdiTXT", "Pozisyon", 120},
    {"Yetkili", "Yetkili", 120},
    {"VergiDairesi", "Vergi Dairesi", 100},
    {"VergiNo", "Vergi No", 90},
    {"TCKimlik", "T.C. Kimlik", 100},
    {"Adres2", "Adres2", 180},
    {"Sehir2", "Sehir2", 90},
    {"Ilce2", "Ilce2", 90},
    {"Prs_MaasBankadanOdenecek", "Bankadan Ödenecek", 100},
    {"Prs_MaasKasadanOdenecek", "Kasadan Ödenecek", 100},
};

// Used for the column totals only; the cells take the amount format of the settings in
// BTNAyarUygulaClick.
const QString kPersToplamFormati = QStringLiteral("###,###,###.00");

// Adds the fields in table order from ilk up to, but not including, son, so std::begin and
// std::end of a table fit directly.
void persAlanlar(Dataset& ds, const PersAlan* ilk, const PersAlan* son)
{
    for (const PersAlan* a = ilk; a != son; ++a)
        ds.addDataField(QLatin1String(a->ad), a->tur, a->boy);
}

}  // namespace

// Fills in the twelve months so that an entry's index is the month minus 1, which SeciliAy relies
// on. The data is the month in two digits: March sits at index 2 with "03". The month of bugun
// ends up selected.
void CBAySecimDoldur(QComboBox& CBAySecim, const QDate& bugun)
{
    CBAySecim.clear();
    for (int ay = 1; ay <= 12; ++ay)
        CBAySecim.addItem(PersAyAdi(ay), QStringLiteral("%1").arg(ay, 2, 10, QLatin1Char('0')));
    CBAySecim.setCurrentIndex(bugun.month() - 1);
}

// Sets up the fields by window kind and flags, then the boxes, the grid and the signals. It runs
// no search, so the list stays closed until the first one.
TPersListeTabani::TPersListeTabani(TPersPencere pencere, const char* ad, const char* dataset, bool aylik,
                                   bool maasDagilimi, QWidget* parent)
    : vn::ui::Form(parent), m_pencere(pencere)
{
    setObjectName(QLatin1String(ad));
    resize(1100, 680);

    ADOCariKart = new Dataset(nullptr, this);
    ADOCariKart->setObjectName(QLatin1String(dataset));
    ADOCariKart->setName(QLatin1String(dataset));
    if (pencere == TPersPencere::Kartlar) {
        // The staff cards window edits the card in its list.
        TFrmPersEkleDuzelt::AdoCariKartAlanlari(*ADOCariKart);
    } else {
        // Besides blocking edits, this flag tells ac that the list needs no base table.
        ADOCariKart->setReadOnly(true);
        persAlanlar(*ADOCariKart, std::begin(kPersKartAlanlari), std::end(kPersKartAlanlari));
    }
    if (maasDagilimi)
        persAlanlar(*ADOCariKart, std::begin(kPersMaasDagilimi), std::end(kPersMaasDagilimi));
    if (pencere != TPersPencere::Kartlar)
        persAlanlar(*ADOCariKart, std::begin(kPersHesapliAlanlar), std::end(kPersHesapliAlanlar));
    if (aylik)
        persAlanlar(*ADOCariKart, std::begin(kPersAyAlanlari), std::end(kPersAyAlanlari));
    // The amount fields that BTNAyarUygulaClick formats. The list may name fields this window's
    // dataset lacks, because they are skipped there.
    m_tutarAlanlari = {QStringLiteral("TTBorc"), QStringLiteral("TTAlacak"), QStringLiteral("TTBakiye"),
                       QStringLiteral("TBorcBakiyesi"), QStringLiteral("TAlacakBakiyesi")};

    Arama = new TCariAramaPaneli({QStringLiteral("PERSONEL BUL"), TCariAramaPaneli::Yerlesim::Satir, true}, this);
    // These pointers are shortcuts to boxes that belong to the search panel; they let the windows
    // reach them directly.
    EdtAraBul = Arama->EdtAraBul;
    btnCariBul = Arama->btnCariBul;
    CbAraUnvan = Arama->CbAraUnvan;
    CBAraYetkili = Arama->CBAraYetkili;
    CbAraSehir = Arama->CbAraSehir;
    CBAraCariKoduTXT = Arama->CBAraCariKoduTXT;
    CBAraIlce = Arama->CBAraIlce;
    CBAraAdres = Arama->CBAraAdres;
    CBIstenCikanlar = vn::ui::namedCheck(this, "CBIstenCikanlar", QStringLiteral("İşten çıkarılanları Listele"));
    CBEskiCarileriGoster =
        vn::ui::namedCheck(this, "CBEskiCarileriGoster", QStringLiteral("Eski Olarak işaretlenmiş personelleri göster"));
    CBSikKullanilan = vn::ui::namedCheck(this, "CBSikKullanilan", QStringLiteral("Sık Kullanılan Personel Listele"));
    CBGrupla = vn::ui::namedCheck(this, "CBGrupla", QStringLiteral("Kategorileri Grup Olarak Listele"));
    CBDevirCariHesapGoster = vn::ui::namedCheck(this, "CBDevirCariHesapGoster", QStringLiteral("Devir Cari Hesabı Göster"));
    // Hidden and left out of the layout, yet AramaSecenekleri still reads it, so its checked state
    // takes part in the search.
    CBDevirCariHesapGoster->hide();
    CBKategoriAraAktif = vn::ui::namedCheck(this, "CBKategoriAraAktif", QStringLiteral("Seçili Kategorilerde Ara"));
    EdtKategoriList = vn::ui::named<QComboBox>(this, "EdtKategoriList");
    EdtKategoriList->setMinimumWidth(200);
    GBAraBakiyeDurum = vn::ui::named<vn::ui::DbRadioGroup>(this, "GBAraBakiyeDurum",
                                                           QStringLiteral("Maaş/Ödeme Durumu Seçenekleri"));
    // The order of the captions must follow TBakiyeDurumu, because AramaSecenekleri casts the
    // chosen index straight to that type.
    GBAraBakiyeDurum->setItems({QStringLiteral("Fazla ödeme yapılanlar"), QStringLiteral("Kalan Maaş Ödemesi Olanlar"),
                                QStringLiteral("Sıfır Olanlar"), QStringLiteral("Sıfır OlMAyanlar")});
    GBAraBakiyeDurum->setColumns(2);
    GBAraBakiyeDurum->setCheckable(true);
    // The group's own check mark switches the balance filter; starting unchecked means that a
    // first search does not filter by balance.
    GBAraBakiyeDurum->setChecked(false);
    CBAySecim = vn::ui::named<QComboBox>(this, "CBAySecim");
    CBAySecimDoldur(*CBAySecim);

    cxGrid = vn::ui::named<vn::ui::DataGrid>(this, "cxGrid");
    cxGrid->setDataset(ADOCariKart);
    cxGrid->setMode(vn::ui::GridEditMode::ReadOnly);

    // ---- layout
    auto* bayraklar = new QGridLayout;
    bayraklar->addWidget(CBIstenCikanlar, 0, 0);
    bayraklar->addWidget(CBEskiCarileriGoster, 1, 0);
    bayraklar->addWidget(CBSikKullanilan, 0, 1);
    bayraklar->addWidget(CBGrupla, 1, 1);
    bayraklar->addWidget(CBKategoriAraAktif, 2, 0);
    bayraklar->addWidget(EdtKategoriList, 2, 1);
    bayraklar->addWidget(CBAySecim, 0, 2);
    auto* secenekler = new QHBoxLayout;
    secenekler->addLayout(bayraklar, 1);
    secenekler->addWidget(GBAraBakiyeDurum);
    m_ana = new QVBoxLayout(this);
    m_ana->addWidget(Arama);
    m_ana->addLayout(secenekler);
    m_ana->addWidget(cxGrid, 1);

    connect(btnCariBul, &QPushButton::clicked, this, &TPersListeTabani::btnCariBulClick);
    connect(CBGrupla, &QCheckBox::clicked, this, &TPersListeTabani::CBGruplaClick);
    TGridYardimci::SiralamaDegisince(*cxGrid, this, [this] { SiralamaDegisti(); });
    // The policy keeps Ctrl and Shift combinations out, and Ctrl+F6 is the shortcut of the card
    // panel's code button.
    addKey(Qt::Key_F6, [this] { EdtAraBul->setFocus(); }, vn::ui::KeyPolicy::NoCtrlShift);
}

// Adds the grid columns in two passes: first those the window names, in its order, then the
// remaining known ones as hidden columns. A name that is not in kPersSutunlar adds nothing. The
// named ones are not checked against the dataset, so a window should name only fields it has.
void TPersListeTabani::sutunlar(const QList<QPair<const char*, QString>>& gorunen)
{
    // Captions are looked up by field name, and the order is kept in a separate list because a
    // QHash has none. An empty caption falls back to the table's.
    QHash<QString, QString> basliklar;
    QStringList sira;
    for (const auto& [alan, baslik] : gorunen) {
        basliklar.insert(QLatin1String(alan), baslik);
        sira << QLatin1String(alan);
    }
    // The visible ones in the window's order, then the rest hidden.
    for (const QString& alan : sira)
        for (const PersSutun& s : kPersSutunlar)
            if (alan == QLatin1String(s.alan))
                cxGrid->addColumn(vn::ui::GridColumn::field(alan, basliklar.value(alan).isEmpty()
                                                                       ? QString::fromUtf8(s.baslik)
                                                                       : basliklar.value(alan),
                                                            s.genislik));
    for (const PersSutun& s : kPersSutunlar) {
        const QString alan = QLatin1String(s.alan);
        // Passes over columns already added above and those without a field here, such as
        // ttBuAyToplamTaahhut in a window without the month fields.
        if (sira.contains(alan) || !ADOCariKart->findField(alan))
            continue;
        cxGrid->addColumn(vn::ui::GridColumn::field(alan, QString::fromUtf8(s.baslik), s.genislik));
        cxGrid->setColumnVisible(alan, false);
    }
    // The two balances are totalled apart so they do not cancel out: 500 overpaid to one person
    // and 500 still owed to another show as 500 and 500, not 0.
    for (const char* t : {"TBorcBakiyesi", "TAlacakBakiyesi"})
        cxGrid->setSummary(QLatin1String(t), vn::ui::SummaryKind::Sum, kPersToplamFormati);
}

int TPersListeTabani::SeciliAy() const
{
    // The index is the month minus 1. With no selection it is -1, which gives 0 and is raised to
    // 1, so callers get a month from 1 to 12 in every case.
    return qBound(1, CBAySecim->currentIndex() + 1, 12);
}

// Takes a snapshot of the search boxes. The panel fills in its own part first, then the window's
// check boxes, category, balance, month and sort order are added.
TPersAramaSecenekleri TPersListeTabani::AramaSecenekleri() const
{
    TPersAramaSecenekleri s;
    Arama->Oku(s);
    s.IstenCikanlariListele = CBIstenCikanlar->isChecked();
    s.SikKullanilan = CBSikKullanilan->isChecked();
    s.EskiCarileriGoster = CBEskiCarileriGoster->isChecked();
    s.DevirCariHesapGoster = CBDevirCariHesapGoster->isChecked();
    s.KategoriAraAktif = CBKategoriAraAktif->isChecked();
    // An empty category box has no current data, which converts to 0.
    s.KatID = EdtKategoriList->currentData().toInt();
    const int durum = GBAraBakiyeDurum->itemIndex();
    // The chosen index counts only when the group is checked and the index lies within
    // BDBorcKalani to BDSifirDegil; anything else becomes BDYok, and the cast does not see a value
    // outside the range.
    s.BakiyeDurumu = GBAraBakiyeDurum->isChecked() && durum >= BDBorcKalani && durum <= BDSifirDegil
                         ? TBakiyeDurumu(durum)
                         : BDYok;
    s.Ay = SeciliAy();
    s.Siralama = SiralamaTXT;
    s.TahakkukKosulu = tahakkukKosulu();
    return s;
}

bool TPersListeTabani::ac(const vn::db::Query& q)
{
    // Only the editable list posts changes and needs to know its table. The name is built from the
    // active context at each opening, so it follows a change of context.
    if (!ADOCariKart->isReadOnly())
        ADOCariKart->setBaseTable(CariKartTablosu(AktifBaglam().onEk));
    return SonucGoster(FonkDB->fnkListeAc(*ADOCariKart, q, m_sonSorgu, QStringLiteral("CariID")));
}

// Gives 0 when the list is closed or has no rows; yenileVeGit treats such an id as no card to look
// for.
int TPersListeTabani::aktifCariID() const
{
    if (!ADOCariKart->isOpen() || ADOCariKart->isEmpty())
        return 0;
    return ADOCariKart->field(QStringLiteral("CariID")).asInteger();
}

void TPersListeTabani::btnCariBulClick()
{
    // A window can stop the search here, before the query is built and while the present rows are
    // still in place.
    if (!aramadanOnce())
        return;
    // Lives until the end of the method, so the wait cursor covers both the building of the query
    // and the loading.
    vn::ui::WaitCursor imlec;
    const TDegerSonuc<vn::db::Query> q =
        TPersKartArama::AramaSQL(AktifBaglam(), AramaSecenekleri(), m_pencere, AdoAlanListesi(*ADOCariKart));
    // A category tree that could not be read is told; the category itself still filters.
    SonucGoster(q);
    ac(q.deger);
    // Applies the grouping box after each load, so a box ticked before the first search takes
    // effect as well.
    CBGruplaClick();
}

// The sort order is part of the search options, so it is stored first and the search then runs
// again with it.
void TPersListeTabani::SiralamaDegisti()
{
    SiralamaTXT = TGridYardimci::CxSirala(*cxGrid);
    btnCariBulClick();
}

void TPersListeTabani::yenileVeGit(int CariID)
{
    btnCariBulClick();
    // The test for CariID comes first so that 0 or less skips the lookup. The first row is taken
    // for such an id, and also when the card is no longer in the list, for instance because the
    // filter now leaves it out.
    if (ADOCariKart->isOpen() && !(CariID > 0 && ADOCariKart->locate(QStringLiteral("CariID"), CariID)))
        ADOCariKart->first();
}

void TPersListeTabani::CBGruplaClick()
{
    // An empty column name stands for no grouping.
    cxGrid->setGroupColumn(CBGrupla->isChecked() ? QStringLiteral("TTKategoriTreeTXT") : QString());
}

// Reloads the category filter with full paths and tries to keep the present choice. If the
// positions cannot be read the box stays empty, and the search then sees category 0.
void TPersListeTabani::BTNAcKategoriBulClick()
{
    // Remembered by id and before the clear, because an entry's index may shift when positions are
    // added or renamed.
    const int secili = EdtKategoriList->currentData().toInt();
    EdtKategoriList->clear();
    Dataset kat;
    if (!TFrmKategoriSec::fnkAdoOPEN(kat, KatPersPozisyon4))
        return;
    // Each position with its path from the top, "Üst » Alt", in path order.
    const int katSutun = kat.field(QStringLiteral("KatID")).index();
    const int anaSutun = kat.field(QStringLiteral("AnaKatID")).index();
    const int adSutun = kat.field(QStringLiteral("KategoriAdi")).index();
    // Maps each KatID to its parent id and name, so the climb below finds a parent without
    // searching the rows again.
    QHash<int, QPair<int, QString>> satirlar;
    for (int r = 0; r < kat.rowCount(); ++r)
        satirlar.insert(kat.valueAt(r, katSutun).toInt(),
                        {kat.valueAt(r, anaSutun).toInt(), kat.valueAt(r, adSutun).toString()});
    QList<QPair<QString, int>> yollar;
    for (auto it = satirlar.cbegin(); it != satirlar.cend(); ++it) {
        QStringList yol{it.value().second};
        // Holds the ids already on this path. Should two positions name each other as parent, the
        // climb stops at the first repeat instead of running forever.
        QSet<int> gorulen{it.key()};
        // Climbs until the parent is not among the rows. With 3 "Salon" under an unlisted parent
        // and 7 "Garson" under 3, entry 7 starts as "Garson", gets "Salon" put in front, and ends
        // as "Salon » Garson".
        for (int ana = it.value().first; satirlar.contains(ana) && !gorulen.contains(ana);
             ana = satirlar.value(ana).first) {
            gorulen.insert(ana);
            yol.prepend(satirlar.value(ana).second);
        }
        yollar.append({yol.join(QStringLiteral(" » ")), it.key()});
    }
    // The hash gives the rows in no fixed order, so this sort makes the list stable. Pairs compare
    // by path first and by id for equal paths; the text comparison does not follow the language's
    // alphabet.
    std::sort(yollar.begin(), yollar.end());
    for (const auto& [yol, id] : yollar)
        EdtKategoriList->addItem(yol, id);
    const int i = EdtKategoriList->findData(secili);
    // A choice that no longer exists falls back to the first path.
    EdtKategoriList->setCurrentIndex(i >= 0 ? i : 0);
}

void TPersListeTabani::BTNAyarUygulaClick()
{
    // The two plain list kinds are put back to read-only whenever the settings are applied; other
    // windows keep the grid mode they have.
    if (m_pencere == TPersPencere::Liste || m_pencere == TPersPencere::TahakkukListe)
        cxGrid->setMode(vn::ui::GridEditMode::ReadOnly);
    const QString format = ProgramAyari().EdtSayiFormatTutar;
    // The format is set on the dataset's fields, not on grid columns, and names this window's
    // dataset does not have are passed over.
    for (const QString& alan : m_tutarAlanlari)
        if (vn::db::Field* f = ADOCariKart->findField(alan))
            f->displayFormat = format;
}

void TPersListeTabani::yazdir(const QString& sablon, const QString& veriAdi)
{
    // Leaves before the filter is touched when there is no report window or the template does not
    // load, so there is nothing to undo.
    if (!FrmYazdirDizayn || !FrmYazdirDizayn->LoadFromFile(sablon))
        return;
    // The rows the grid's filter leaves, for the time of the report.
    TGridYardimci::cxFilterAcKapaDS(*cxGrid, *ADOCariKart, QString(), true);
    // The template finds the rows under the name veriAdi, so that name has to match the one used
    // in the template.
    FrmYazdirDizayn->frxReport1.setDataset(veriAdi, ADOCariKart);
    FrmYazdirDizayn->ShowReport();
    // Takes the grid's filter off the dataset again. It has to run after every report, so a return
    // added above it would leave the list cut down, and ShowReport must be finished with the rows
    // by the time it returns.
    TGridYardimci::cxFilterAcKapaDS(*cxGrid, *ADOCariKart, QString(), false);
}
