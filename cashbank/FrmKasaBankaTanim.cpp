/*
 * Runs one card window for both cash boxes and bank accounts, taking its texts and switches from
 * the definition m_t of the kind. Grid and edit fields are bound to the same dataset, so the
 * fields follow the current row and typed changes wait there until a post. BTNKasaAraClick is the
 * one loader: opening, searching, the deleted-rows box and the end of a deletion go through it,
 * and it returns to the row that was current. FormShow checks the right before the first load, and
 * the handlers that change rows first check that the dataset is open.
 */
#include "cashbank/FrmKasaBankaTanim.h"
#include "core/ui/SonucGoster.h"

#include "core/AktifOturum.h"
#include "core/Baglam.h"
#include "core/ui/Fonk.h"
#include "core/FonkDB.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/Globals.h"
#include "core/ui/KontrolData.h"
#include "core/ui/ModulYetki.h"
#include "core/ProgramAyarlari.h"
#include "core/Yetki.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TFrmKasalar* FrmKasalar = nullptr;
TFrmBankalar* FrmBankalar = nullptr;

using vn::db::DataType;
using vn::db::Dataset;
using vn::ui::GridColumn;

namespace {

// Texts of the definition are UTF-8 and hold Turkish letters, which QLatin1String would garble.
// That class is used here for plain ASCII field names and keys.
QString ktMetin(const char* s)
{
    return QString::fromUtf8(s);
}

// Shared by the field declaration and the formatting, so a sum added here gets both its numeric
// type and its display format.
constexpr const char* kKasaTutarAlanlari[] = {"TT_BorcCikan", "TT_AlacakGiren", "TT_KalanTutar"};

}  // namespace

bool KasaYetkiSaltOkunur(const char* anahtar)
{
    const QString kod = QLatin1String(anahtar);
    const TYetkiAnahtari* a = YetkiAnahtariBul(kod);
    // The user's row must exist before KullaniciID is read from it below. With nobody signed in,
    // or without YetkiDeposu, the answer is read-only.
    const bool girildi = AktifOturum && AktifOturum->AdoAktifUser && AktifOturum->AdoAktifUser->isOpen() &&
                         !AktifOturum->AdoAktifUser->isEmpty();
    if (!girildi || !YetkiDeposu)
        return true;
    // A key that YetkiAnahtariBul does not know is passed with the key itself as its title.
    const TDegerSonuc<QString> v = YetkiDeposu->fnkUserYetkiIslem(
        kod, QStringLiteral("ACIK"), a ? QString::fromUtf8(a->baslik) : kod,
        AktifOturum->AdoAktifUser->field(QStringLiteral("KullaniciID")).asInteger(), 0, UYIGeriYukle, false);
    SonucGoster(v);
    return v.deger == QLatin1String("SALTOKUNUR");
}

// m_t is a reference, so the definition returned by KasaBankaTanimi must outlive the window.
TFrmKasaBankaTanim::TFrmKasaBankaTanim(TKasaBankaTurID tur, QWidget* parent)
    : vn::ui::Form(parent), m_t(KasaBankaTanimi(tur))
{
    setWindowTitle(ktMetin(m_t.kartBaslik));
    resize(980, 560);

    AdoKasaList = new Dataset(nullptr, this);
    AdoKasaList->setName(QStringLiteral("AdoKasaList"));
    // Declared before anything else uses the dataset: tutarFormatlari reaches these fields while
    // it is still closed, and the loader builds its select list from them.
    AdoKasaListAlanlari(*AdoKasaList);

    // ---- fields
    PageControl1 = vn::ui::named<QTabWidget>(this, "PageControl1");
    auto* bilgi = new QWidget(PageControl1);
    PageControl1->addTab(bilgi, ktMetin(m_t.bilgiSekmesi));
    auto* form = new QFormLayout(bilgi);
    const auto alan = [this](const char* ad, const char* alanAdi) {
        auto* e = vn::ui::named<vn::ui::DbEdit>(this, ad);
        e->bind(AdoKasaList, QLatin1String(alanAdi));
        return e;
    };
    EdtKasaBankaAdi = alan("EdtKasaBankaAdi", "KasaBankaAdi");
    EdtKasaKoduTXT = alan("EdtKasaKoduTXT", "KasaKoduTXT");
    BTNOtoKodVer = vn::ui::named<QPushButton>(this, "BTNOtoKodVer", QStringLiteral("Oto.Kod Ver"));
    BTNOtoKodVer->setToolTip(QStringLiteral("Otomatik Kod Ver"));
    EdtAdres1 = vn::ui::named<vn::ui::DbMemo>(this, "EdtAdres1");
    EdtAdres1->bind(AdoKasaList, QStringLiteral("Adres1"));
    EdtAciklama = vn::ui::named<vn::ui::DbMemo>(this, "EdtAciklama");
    EdtAciklama->bind(AdoKasaList, QStringLiteral("Aciklama"));
    for (vn::ui::DbMemo* m : {EdtAdres1, EdtAciklama})
        m->setMaximumHeight(70);
    EdtKalanTutar = vn::ui::named<vn::ui::DbAmountEdit>(this, "EdtKalanTutar");
    EdtKalanTutar->bind(AdoKasaList, QStringLiteral("TT_KalanTutar"));
    // The balance is one of the queried sums, not something to type. NoFocus also keeps the Tab
    // key and mouse clicks from landing on it.
    EdtKalanTutar->setReadOnly(true);
    EdtKalanTutar->setFocusPolicy(Qt::NoFocus);

    auto* kod = new QHBoxLayout;
    kod->addWidget(EdtKasaKoduTXT, 1);
    kod->addWidget(BTNOtoKodVer);
    form->addRow(ktMetin(m_t.adEtiket), EdtKasaBankaAdi);
    form->addRow(ktMetin(m_t.kodEtiket), kod);
    // In the cash box window these four pointers stay null, so code shared by both windows must
    // test them before use.
    if (m_t.bankaAlanlari) {
        EdtBankaAdi = alan("EdtBankaAdi", "BankaAdi");
        EdtBankaSube = alan("EdtBankaSube", "BankaSube");
        EdtBankaHesapNo = alan("EdtBankaHesapNo", "BankaHesapNo");
        EdtIBANNo = alan("EdtIBANNo", "IBANNo");
        form->addRow(QStringLiteral("Banka Adı :"), EdtBankaAdi);
        form->addRow(QStringLiteral("Şube Adı :"), EdtBankaSube);
        form->addRow(QStringLiteral("Hesap No :"), EdtBankaHesapNo);
        form->addRow(QStringLiteral("IBAN No :"), EdtIBANNo);
    }
    form->addRow(QStringLiteral("Adres :"), EdtAdres1);
    form->addRow(QStringLiteral("Açıklama :"), EdtAciklama);
    form->addRow(ktMetin(m_t.mevcutEtiket), EdtKalanTutar);

    // ---- search and list
    auto* arama = vn::ui::named<QGroupBox>(this, "PnlKasaArama", ktMetin(m_t.aramaPaneli));
    EdtKasaAra = vn::ui::named<QLineEdit>(this, "EdtKasaAra");
    BTNKasaAra = vn::ui::named<QPushButton>(this, "BTNKasaAra", ktMetin(m_t.aramaDugmesi));
    CBSilinenleriGoster = vn::ui::named<QCheckBox>(this, "CBSilinenleriGoster", QStringLiteral("Silinmiş kayıtları göster"));
    auto* aramaSatir = new QHBoxLayout(arama);
    aramaSatir->addWidget(EdtKasaAra, 1);
    aramaSatir->addWidget(BTNKasaAra);
    aramaSatir->addWidget(CBSilinenleriGoster);

    cxKasaList = vn::ui::named<vn::ui::DataGrid>(this, "cxKasaList");
    cxKasaList->setDataset(AdoKasaList);
    // The form labels end in " :", which a column heading does not need: "Kod :" would become
    // "Kod". The removal works on a temporary string, so the form label keeps its colon.
    cxKasaList->addColumn(GridColumn::field(QStringLiteral("KasaKoduTXT"), ktMetin(m_t.kodEtiket).remove(QStringLiteral(" :")), 70));
    cxKasaList->addColumn(GridColumn::field(QStringLiteral("KasaBankaAdi"), ktMetin(m_t.adEtiket).remove(QStringLiteral(" :")), 180));
    cxKasaList->addColumn(GridColumn::field(QStringLiteral("TT_AlacakGiren"), QStringLiteral("Giren"), 95));
    cxKasaList->addColumn(GridColumn::field(QStringLiteral("TT_BorcCikan"), QStringLiteral("Çıkan"), 95));
    cxKasaList->addColumn(GridColumn::field(QStringLiteral("TT_KalanTutar"), QStringLiteral("Kalan"), 100));
    cxKasaList->setMode(vn::ui::GridEditMode::ReadOnly);
    auto* listeBaslik = new QLabel(ktMetin(m_t.listeBaslik), this);
    QFont kalin = listeBaslik->font();
    kalin.setBold(true);
    listeBaslik->setFont(kalin);

    // ---- tool bar
    BTNYeniKasa = vn::ui::named<QPushButton>(this, "BTNYeniKasa", ktMetin(m_t.yeniDugmesi));
    BTNKaydet = vn::ui::named<QPushButton>(this, "BTNKaydet", QStringLiteral("&KAYDET"));
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral(" YAZDIR "));
    BTNKasaSil = vn::ui::named<QPushButton>(this, "BTNKasaSil", ktMetin(m_t.silDugmesi));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", ktMetin(m_t.kapatDugmesi));
    auto* arac = new QHBoxLayout;
    for (QPushButton* b : {BTNYeniKasa, BTNKaydet, BTNYazdir, BTNKasaSil})
        arac->addWidget(b);
    arac->addStretch();
    arac->addWidget(BTNKapat);

    auto* sag = new QVBoxLayout;
    sag->addWidget(arama);
    sag->addWidget(listeBaslik);
    sag->addWidget(cxKasaList, 1);
    auto* govde = new QHBoxLayout;
    govde->addWidget(PageControl1, 2);
    govde->addLayout(sag, 3);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(arac);
    ana->addLayout(govde, 1);

    connect(BTNKasaAra, &QPushButton::clicked, this, &TFrmKasaBankaTanim::BTNKasaAraClick);
    connect(BTNYeniKasa, &QPushButton::clicked, this, &TFrmKasaBankaTanim::BTNYeniKasaClick);
    connect(BTNKaydet, &QPushButton::clicked, this, &TFrmKasaBankaTanim::BTNKaydetClick);
    connect(BTNOtoKodVer, &QPushButton::clicked, this, &TFrmKasaBankaTanim::BTNOtoKodVerClick);
    connect(BTNKasaSil, &QPushButton::clicked, this, &TFrmKasaBankaTanim::BTNKasaSilClick);
    connect(BTNYazdir, &QPushButton::clicked, this, &TFrmKasaBankaTanim::BTNYazdirClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmKasaBankaTanim::BTNKapatClick);
    // clicked fires for the user's own clicks, not for setChecked, so setting the box from code
    // does not reload the list.
    connect(CBSilinenleriGoster, &QCheckBox::clicked, this, &TFrmKasaBankaTanim::BTNKasaAraClick);

    // Keys: the box window acts on them only when it has the focus itself;
    // the bank window from any field.
    const auto tus = [this](Qt::Key k, std::function<void()> f) {
        std::function<void()> eylem = f;
        // f is captured by value because the handler runs long after this constructor has
        // returned. For example, with the cursor in the name field, F5 saves if tuslarHerYerde is
        // true and does nothing if it is false.
        if (!m_t.tuslarHerYerde)
            eylem = [this, f] {
                if (focusWidget() == nullptr || focusWidget() == this)
                    f();
            };
        addKey(k, eylem);
    };
    tus(Qt::Key_F3, [this] { BTNYeniKasaClick(); });
    tus(Qt::Key_F5, [this] { BTNKaydetClick(); });
    tus(Qt::Key_F8, [this] { BTNKasaSilClick(); });
    tus(Qt::Key_Escape, [this] { BTNKapatClick(); });
    // These two keys pass their own field to addKey and bypass tus, so its focus test does not
    // apply to them in either window.
    addKey(Qt::Key_F6, [this] { BTNOtoKodVerClick(); }, vn::ui::KeyPolicy::NoCtrlShift, EdtKasaKoduTXT);
    addKey(Qt::Key_Return, [this] { BTNKasaAraClick(); }, vn::ui::KeyPolicy::Exact, EdtKasaAra);
}

TFrmKasaBankaTanim::~TFrmKasaBankaTanim() = default;

// A field added here also enters the select list of the loader, so the query must be able to
// supply a column of that name.
void TFrmKasaBankaTanim::AdoKasaListAlanlari(Dataset& ds)
{
    for (const char* a : {"KasaBankaID", "KasaBankaAdi", "KasaBankaTuru", "KasaKoduTXT", "Adres1", "Aciklama",
                          "BankaAdi", "BankaSube", "BankaHesapNo", "IBANNo", "Silindi", "SilmeTarih", "SilmeSaat"})
        ds.addDataField(QLatin1String(a));
    for (const char* a : kKasaTutarAlanlari)
        ds.addDataField(QLatin1String(a), DataType::Float);
}

void TFrmKasaBankaTanim::FormCreate()
{
    // A kind whose definition has no such line (null) adds nothing to the program's messages.
    if (m_t.olusturmaSatiri)
        ProgramBilgi().mmInfo << ktMetin(m_t.olusturmaSatiri);
}

void TFrmKasaBankaTanim::FormShow()
{
    // The check comes before the load, so a user without the right gets the message and the list
    // is not queried.
    if (KasaYetkiSaltOkunur(m_t.kartYetki)) {
        vn::ui::Dialogs::message(YetkiYokMesaji());
        closeWithResult(vn::ui::mrCancel);
        return;
    }
    BTNKasaAraClick();
    EdtKasaKoduTXT->setFocus();
}

void TFrmKasaBankaTanim::tutarFormatlari()
{
    // Read again at each load, so a changed setting takes effect with the next search. The dataset
    // field, the grid column and the balance box are each given the format separately.
    const QString format = ProgramAyari().EdtSayiFormatTutar;
    for (const char* a : kKasaTutarAlanlari) {
        AdoKasaList->field(QLatin1String(a)).displayFormat = format;
        cxKasaList->setColumnFormat(QLatin1String(a), format);
    }
    EdtKalanTutar->setDisplayFormat(format);
}

int TFrmKasaBankaTanim::aktifID() const
{
    // 0 stands for "no current row"; the loader then has no row to go back to.
    if (!AdoKasaList->isOpen() || AdoKasaList->isEmpty())
        return 0;
    return AdoKasaList->field(QStringLiteral("KasaBankaID")).asInteger();
}

void TFrmKasaBankaTanim::BTNKasaAraClick()
{
    vn::ui::WaitCursor imlec;
    // Has to be read before the close below, after which aktifID would give 0 and the position
    // would be lost.
    const int id = aktifID();
    tutarFormatlari();
    AdoKasaList->close();
    const TBaglam b = AktifBaglam();
    // The select list comes from the declared fields, so the columns fetched and the fields bound
    // to the controls cannot drift apart.
    AdoKasaList->setQuery(KasaKartListeSQL(m_t.tur, CBSilinenleriGoster->isChecked(), EdtKasaAra->text(),
                                           AdoAlanListesi(*AdoKasaList), b.onEk, b.tur));
    // The move back to the former row is tried only after a successful open and when there was
    // such a row.
    if (SonucGoster(TFonkDB::Ac(b, *AdoKasaList)) && id)
        FonkDB->AdoGoToIdNo(*AdoKasaList, QStringLiteral("KasaBankaID"), id);
}

void TFrmKasaBankaTanim::BTNYeniKasaClick()
{
    if (!AdoKasaList->isOpen())
        return;
    // Unsaved typing on the current row is dropped here, not stored. A second click while a new
    // row is still unsaved therefore replaces that row instead of adding another.
    if (AdoKasaList->isEditing())
        AdoKasaList->cancel();
    AdoKasaList->append();
    // No control on the window shows the kind, so it is set here; the loader asks for rows by this
    // kind.
    AdoKasaList->field(QStringLiteral("KasaBankaTuru")).setValue(int(m_t.tur));
    AdoKasaList->field(QStringLiteral("KasaBankaAdi")).setValue(ktMetin(m_t.yeniAd));
    vn::ui::Dialogs::message(ktMetin(m_t.yeniMesaj));
    EdtKasaBankaAdi->setFocus();
}

void TFrmKasaBankaTanim::BTNKaydetClick()
{
    if (!AdoKasaList->isOpen())
        return;
    // A failed post shows the dataset's error and returns before the success message, leaving the
    // window open.
    if (AdoKasaList->isEditing() && !AdoKasaList->post()) {
        vn::ui::Dialogs::error(QString(), AdoKasaList->lastError());
        return;
    }
    vn::ui::Dialogs::message(QStringLiteral("Başarıyla kaydedildi!"));
}

void TFrmKasaBankaTanim::BTNOtoKodVerClick()
{
    if (!AdoKasaList->isOpen() || AdoKasaList->isEmpty())
        return;
    const QString mevcut = AdoKasaList->field(QStringLiteral("KasaKoduTXT")).asString();
    const TDegerSonuc<QString> kodSonuc = KasaKodVer(AktifBaglam(), mevcut, QLatin1String(m_t.kodSerisi));
    SonucGoster(kodSonuc);
    const QString kod = kodSonuc.deger;
    // An unchanged code (say "K01" in and "K01" out) returns here, so the row is not put into
    // editing for nothing.
    if (kod == mevcut)
        return;
    // A new row is already being edited and stays an insert. The code is only placed in the buffer
    // here; BTNKaydetClick stores it.
    if (!AdoKasaList->isEditing())
        AdoKasaList->edit();
    AdoKasaList->field(QStringLiteral("KasaKoduTXT")).setValue(kod);
}

// Takes one of four paths by the state of the row: an unsaved new row is cancelled, a row marked
// as deleted is restored, a row that passes KasaSilmeKontrol goes to KasaBankaSil, and any other
// is only marked through Silindi. Both deletions ask first.
void TFrmKasaBankaTanim::BTNKasaSilClick()
{
    if (!AdoKasaList->isOpen() || AdoKasaList->isEmpty())
        return;
    if (AdoKasaList->state() == vn::db::DatasetState::Insert) {
        AdoKasaList->cancel();  // never stored: nothing to delete
        return;
    }
    const int id = aktifID();
    // Rows already marked turn the same button into an undo, without a question.
    if (AdoKasaList->field(QStringLiteral("Silindi")).asBoolean()) {
        AdoKasaList->edit();
        AdoKasaList->field(QStringLiteral("Silindi")).setValue(false);
        if (AdoKasaList->post())
            vn::ui::Dialogs::message(QStringLiteral("Silme işlemini GERİ ALDINIZ"));
        else
            vn::ui::Dialogs::error(QString(), AdoKasaList->lastError());
        BTNKasaAraClick();
        return;
    }
    // A null KontrolData leads to the else branch, so without this check the row can only be
    // marked, which the undo above can reverse.
    if (KontrolData && KontrolData->KasaSilmeKontrol(id)) {
        // An id of 0 names no stored row, so KasaBankaSil is not called even after a yes.
        if (vn::ui::Dialogs::yesNo(QStringLiteral("DİKKAT"), ktMetin(m_t.silSoru)) && id != 0) {
            const TDegerSonuc<bool> s = KasaBankaSil(AktifBaglam(), id, QDateTime::currentDateTime());
            // The success text needs both a result that SonucGoster accepts and a true value from
            // the deletion itself.
            if (SonucGoster(s) && s.deger)
                vn::ui::Dialogs::message(QStringLiteral("Kayıt başarıyla silindi"));
        }
    } else if (vn::ui::Dialogs::yesNo(QString(), ktMetin(m_t.silHareketliSoru))) {
        // Pending typing is cancelled first, so that the post below stores the mark alone and not
        // half-finished changes.
        if (AdoKasaList->isEditing())
            AdoKasaList->cancel();
        AdoKasaList->edit();
        AdoKasaList->field(QStringLiteral("Silindi")).setValue(true);
        if (!AdoKasaList->post())
            vn::ui::Dialogs::error(QString(), AdoKasaList->lastError());
    }
    // Reached after a "no" as well; the list is then simply read again.
    BTNKasaAraClick();
}

void TFrmKasaBankaTanim::BTNYazdirClick()
{
    if (!FrmYazdirDizayn || !AdoKasaList->isOpen())
        return;
    // The call with true here and the one with false at the end form a pair under the same
    // condition. A return added between them would skip the second call.
    if (m_t.gridFiltresiYazdir && Fonk)
        Fonk->cxFilterToDateSetAcKapa(*cxKasaList, *AdoKasaList, QString(), true);
    // If the template does not load, no report is shown, but control still reaches the closing
    // filter call.
    if (FrmYazdirDizayn->LoadFromFile(QLatin1String(m_t.sablon))) {
        // The report reads the list dataset itself, so it prints the rows of the last search; the
        // template finds them under the name in raporVeri.
        FrmYazdirDizayn->frxReport1.setDataset(QLatin1String(m_t.raporVeri), AdoKasaList);
        FrmYazdirDizayn->ShowReport();
    }
    if (m_t.gridFiltresiYazdir && Fonk)
        Fonk->cxFilterToDateSetAcKapa(*cxKasaList, *AdoKasaList, QString(), false);
}

void TFrmKasaBankaTanim::BTNKapatClick()
{
    closeWithResult(vn::ui::mrCancel);
}
