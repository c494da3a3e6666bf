/*
 * Runs the payment window of one invoice: cash and bank payments on one tab, cheques and notes on
 * the other. FnFatOdemeYap opens the document through belgeyiAc and shows the window modally;
 * FormShow then resets it and goes straight to a new payment if an amount is still open. The
 * widgets are bound to datasets inside Odeme, which does the work, while the handlers here ask the
 * questions, show the outcome with SonucGoster and refresh the paid total. The entry panel and the
 * payment list share one dataset, so paneliGoster allows only one of them to be used at a time.
 */
#include "documents/FrmFaturaOdeme.h"

#include "core/Baglam.h"
#include "core/FaturaOdenen.h"
#include "core/ui/CekSenetSutunlari.h"
#include "core/ui/SonucGoster.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TFrmFaturaOdeme* FrmFaturaOdeme = nullptr;

using vn::ui::GridColumn;

namespace {

QString fodTutar(double x)
{
    // Turkish format with two decimals: 1234.5 becomes "1.234,50". The labels use this, while the
    // entry box and the grids take their format from the program settings.
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(x, 'f', 2);
}

// The paper kinds and the delete mode of their windows.
constexpr int kFodSenet = 4;
constexpr int kFodCek = 5;

}  // namespace

TFrmFaturaOdeme::TFrmFaturaOdeme(QWidget* parent) : vn::ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Fatura Ödeme İşlemi"));
    resize(900, 600);
    const auto dugme = [this](const char* ad, const QString& metin) {
        return vn::ui::named<QPushButton>(this, ad, metin);
    };

    // ---- the document
    GrpFatura = vn::ui::named<QGroupBox>(this, "GrpFatura", QStringLiteral("FATURA BİLGİLERİ"));
    LblEvrakNo = vn::ui::named<QLabel>(this, "LblEvrakNo");
    LblUnvan = vn::ui::named<QLabel>(this, "LblUnvan");
    LblTutar = vn::ui::named<QLabel>(this, "LblTutar");
    LblOdenenTutar = vn::ui::named<QLabel>(this, "LblOdenenTutar");
    auto* fb = new QFormLayout(GrpFatura);
    fb->addRow(QStringLiteral("Fatura NO :"), LblEvrakNo);
    fb->addRow(QStringLiteral("Cari Ünvanı :"), LblUnvan);
    fb->addRow(QStringLiteral("Fatura Bedeli"), LblTutar);
    fb->addRow(QStringLiteral("Ödenen Tutar"), LblOdenenTutar);
    // Rows as tall as a line of text: the dots of "Ödenen" stay inside.
    for (QLabel* l : {LblEvrakNo, LblUnvan, LblTutar, LblOdenenTutar})
        l->setMinimumHeight(l->fontMetrics().height() + 4);

    PageControl1 = vn::ui::named<QTabWidget>(this, "PageControl1");
    TabKasaBanka = vn::ui::named<QWidget>(this, "TabKasaBanka");
    TabCekSenet = vn::ui::named<QWidget>(this, "TabCekSenet");
    PageControl1->addTab(TabKasaBanka, QStringLiteral("Kasa && Banka Ödemesi "));
    PageControl1->addTab(TabCekSenet, QStringLiteral("Çek Senet Ödemeleri"));

    // ---- cash and bank: the earlier payments
    BTNOdemeEkle = dugme("BTNOdemeEkle", QStringLiteral(" ÖDEME EKLE "));
    BTNDuzelt = dugme("BTNDuzelt", QStringLiteral(" DÜZELT "));
    BTNSil = dugme("BTNSil", QStringLiteral(" SİL "));
    BTNKapat = dugme("BTNKapat", QStringLiteral(" KAPAT "));
    auto* arac = new QHBoxLayout;
    for (QPushButton* b : {BTNOdemeEkle, BTNDuzelt, BTNSil})
        arac->addWidget(b);
    arac->addStretch(1);
    arac->addWidget(BTNKapat);
    auto* onceki = new QGroupBox(QStringLiteral("ÖNCEKİ ÖDEME LİSTESİ"), TabKasaBanka);
    DBGOncekiOdeme = vn::ui::named<vn::ui::DataGrid>(this, "DBGOncekiOdeme");
    // The same dataset is bound to the entry fields below, so the row current in this grid is the
    // one the panel edits and OdemeSil deletes. The grid itself stays read-only.
    DBGOncekiOdeme->setDataset(&Odeme.AdoKasaHarEKLE);
    DBGOncekiOdeme->addColumn(GridColumn::field(QStringLiteral("KasaBankaAdi"), QStringLiteral("Kasa Adı"), 160));
    DBGOncekiOdeme->addColumn(GridColumn::field(QStringLiteral("OdemeTarihi"), QStringLiteral("Ödeme T."), 90));
    DBGOncekiOdeme->addColumn(GridColumn::field(QStringLiteral("Aciklama"), QStringLiteral("Aciklama"), 300));
    DBGOncekiOdeme->addColumn(GridColumn::field(QStringLiteral("Tutar"), QStringLiteral("Tutar"), 100));
    DBGOncekiOdeme->setMode(vn::ui::GridEditMode::ReadOnly);
    (new QVBoxLayout(onceki))->addWidget(DBGOncekiOdeme);

    // ---- cash and bank: the entry panel
    PNLOdemeEkle = vn::ui::named<QGroupBox>(this, "PNLOdemeEkle", QStringLiteral("ÖDEME EKLE"));
    RDOdemeKodu = vn::ui::named<vn::ui::DbRadioGroup>(this, "RDOdemeKodu", QStringLiteral("Ödeme Şekli"));
    RDOdemeKodu->setItems({QStringLiteral("Kasa Tahsilat/Ödeme"), QStringLiteral("Banka Tahsilat/Ödeme")});
    // The bound field OdemeKodu takes these codes, not the item positions. Keep the two lists in
    // the same order, because RDOdemeKoduClick relies on bank being index 1.
    RDOdemeKodu->setValues({int(FOKasa), int(FOBanka)});
    RDOdemeKodu->setColumns(2);
    RDOdemeKodu->bind(&Odeme.AdoKasaHarEKLE, QStringLiteral("OdemeKodu"));
    LCBKasaSec = vn::ui::named<vn::ui::DbLookupCombo>(this, "LCBKasaSec");
    // The combo shows KasaBankaAdi and works with KasaBankaID as its key, which the next line
    // binds to the payment row.
    LCBKasaSec->setListSource(&Odeme.adoKasaList, QStringLiteral("KasaBankaID"), QStringLiteral("KasaBankaAdi"));
    LCBKasaSec->bind(&Odeme.AdoKasaHarEKLE, QStringLiteral("KasaBankaID"));
    EdtTarih = vn::ui::named<vn::ui::DbDateEdit>(this, "EdtTarih");
    EdtTarih->bind(&Odeme.AdoKasaHarEKLE, QStringLiteral("OdemeTarihi"));
    EdtTutar = vn::ui::named<vn::ui::DbAmountEdit>(this, "EdtTutar");
    EdtTutar->bind(&Odeme.AdoKasaHarEKLE, QStringLiteral("Tutar"));
    EdtEvrakNo = vn::ui::named<vn::ui::DbEdit>(this, "EdtEvrakNo");
    EdtEvrakNo->bind(&Odeme.AdoKasaHarEKLE, QStringLiteral("EvrakNo"));
    BTNOtoKodVer = dugme("BTNOtoKodVer", QStringLiteral("Oto.Kod Ver"));
    EdtAciklama = vn::ui::named<vn::ui::DbEdit>(this, "EdtAciklama");
    EdtAciklama->bind(&Odeme.AdoKasaHarEKLE, QStringLiteral("Aciklama"));
    BTNKaydet = dugme("BTNKaydet", QStringLiteral("KAYDET (F5)"));
    BTNPanelKapat = dugme("BTNPanelKapat", QStringLiteral("KAPAT"));
    auto* evrak = new QHBoxLayout;
    evrak->addWidget(EdtEvrakNo, 1);
    evrak->addWidget(BTNOtoKodVer);
    auto* pf = new QFormLayout;
    pf->addRow(RDOdemeKodu);
    pf->addRow(QStringLiteral("Kasa Seçin"), LCBKasaSec);
    pf->addRow(QStringLiteral("Tarih"), EdtTarih);
    pf->addRow(QStringLiteral("TUTAR"), EdtTutar);
    pf->addRow(QStringLiteral("Evrak No"), evrak);
    pf->addRow(QStringLiteral("Açıklama"), EdtAciklama);
    auto* pd = new QHBoxLayout;
    pd->addStretch(1);
    pd->addWidget(BTNKaydet);
    pd->addWidget(BTNPanelKapat);
    auto* pl = new QVBoxLayout(PNLOdemeEkle);
    pl->addLayout(pf);
    pl->addLayout(pd);

    auto* kb = new QVBoxLayout(TabKasaBanka);
    kb->addLayout(arac);
    kb->addWidget(PNLOdemeEkle);
    kb->addWidget(onceki, 1);

    // ---- cheques and notes
    BTNCekSenetSec = dugme("BTNCekSenetSec", QStringLiteral(" ÇEK/SENET SEÇİN "));
    BTNCekSenetSil = dugme("BTNCekSenetSil", QStringLiteral(" SİL "));
    BTNCekSenetKaldir = dugme("BTNCekSenetKaldir", QStringLiteral(" KALDIR "));
    BTNCekSenetKapat = dugme("BTNCekSenetKapat", QStringLiteral(" KAPAT "));
    auto* ca = new QHBoxLayout;
    for (QPushButton* b : {BTNCekSenetSec, BTNCekSenetSil, BTNCekSenetKaldir})
        ca->addWidget(b);
    ca->addStretch(1);
    ca->addWidget(BTNCekSenetKapat);
    auto* cs = new QGroupBox(QStringLiteral("ÇEK/SENET LİSTESİ"), TabCekSenet);
    DBGCekSenet = vn::ui::named<vn::ui::DataGrid>(this, "DBGCekSenet");
    DBGCekSenet->setDataset(&Odeme.adoCekSenetList);
    CekSenetListeSutunlari(*DBGCekSenet);
    DBGCekSenet->setMode(vn::ui::GridEditMode::ReadOnly);
    (new QVBoxLayout(cs))->addWidget(DBGCekSenet);
    auto* cl = new QVBoxLayout(TabCekSenet);
    cl->addLayout(ca);
    cl->addWidget(cs, 1);

    auto* ana = new QVBoxLayout(this);
    ana->addWidget(GrpFatura);
    ana->addWidget(PageControl1, 1);

    connect(BTNOdemeEkle, &QPushButton::clicked, this, &TFrmFaturaOdeme::BTNOdemeEkleClick);
    connect(BTNDuzelt, &QPushButton::clicked, this, &TFrmFaturaOdeme::BTNDuzeltClick);
    connect(BTNSil, &QPushButton::clicked, this, &TFrmFaturaOdeme::BTNSilClick);
    connect(BTNKaydet, &QPushButton::clicked, this, &TFrmFaturaOdeme::BTNKaydetClick);
    connect(BTNPanelKapat, &QPushButton::clicked, this, &TFrmFaturaOdeme::BTNPanelKapatClick);
    connect(BTNOtoKodVer, &QPushButton::clicked, this, &TFrmFaturaOdeme::BTNOtoKodVerClick);
    connect(RDOdemeKodu, &vn::ui::DbRadioGroup::clicked, this, &TFrmFaturaOdeme::RDOdemeKoduClick);
    connect(LCBKasaSec, &vn::ui::DbLookupCombo::keyChanged, this, [this] { LCBKasaSecChange(); });
    connect(BTNCekSenetSec, &QPushButton::clicked, this, &TFrmFaturaOdeme::BTNCekSenetSecClick);
    connect(BTNCekSenetKaldir, &QPushButton::clicked, this, &TFrmFaturaOdeme::BTNCekSenetKaldirClick);
    connect(BTNCekSenetSil, &QPushButton::clicked, this, &TFrmFaturaOdeme::BTNCekSenetSilClick);
    // Both tabs have their own close button and both end with mrCancel; only a saved payment ends
    // with mrOk.
    for (QPushButton* b : {BTNKapat, BTNCekSenetKapat})
        connect(b, &QPushButton::clicked, this, [this] { closeWithResult(vn::ui::mrCancel); });
    // F5 saves only while the entry is on screen. isVisible() is also false when the cheque tab is
    // in front, so the key does nothing there.
    addKey(Qt::Key_F5, [this] {
        if (PNLOdemeEkle->isVisible())
            BTNKaydetClick();
    });
    // Works in two steps: with the panel on screen the key gives up the entry and keeps the
    // window, and the next press closes it.
    addKey(Qt::Key_Escape, [this] {
        if (PNLOdemeEkle->isVisible())
            BTNPanelKapatClick();
        else
            closeWithResult(vn::ui::mrCancel);
    });
}

double TFrmFaturaOdeme::FnFaturaOdenenTutar(int iFaturaID)
{
    // The leading :: picks the free function from core/FaturaOdenen.h. Without it the method would
    // call itself without end.
    return ::FnFaturaOdenenTutar(iFaturaID);
}

// Returns once the modal window is closed, or at once if the document could not be opened. The
// result is 0 in both cases, so a caller that needs the paid amount must ask FnFaturaOdenenTutar.
double TFrmFaturaOdeme::FnFatOdemeYap(int iFaturaID)
{
    if (belgeyiAc(iFaturaID))
        showModal();
    return 0;
}

bool TFrmFaturaOdeme::belgeyiAc(int iFaturaID)
{
    const TDegerSonuc<bool> acildi = Odeme.Ac(AktifBaglam(), iFaturaID);
    SonucGoster(acildi);
    // The outcome is shown first and deger alone decides whether to go on, so the labels are
    // filled only from a document that was opened.
    if (!acildi.deger)
        return false;
    vn::db::Dataset& f = Odeme.AdoFaturaBUL;
    LblEvrakNo->setText(f.field(QStringLiteral("EvrakNo")).asString());
    // The title stored as ChUnvan wins; HSB_Unvan is used only when that is empty.
    LblUnvan->setText(f.field(QStringLiteral("ChUnvan")).asString().isEmpty()
                          ? f.field(QStringLiteral("HSB_Unvan")).asString()
                          : f.field(QStringLiteral("ChUnvan")).asString());
    LblTutar->setText(fodTutar(Odeme.Tutar()));
    odenenGoster();
    return true;
}

// The window is reused, so each showing puts back the first tab and hides the panel that an
// earlier use may have left open. The formats are read again here, so a changed setting applies at
// the next showing.
void TFrmFaturaOdeme::FormShow()
{
    PageControl1->setCurrentWidget(TabKasaBanka);
    const QString fmt = ProgramAyari().EdtSayiFormatTutar;
    EdtTutar->setDisplayFormat(fmt);
    DBGOncekiOdeme->setColumnFormat(QStringLiteral("Tutar"), fmt);
    DBGCekSenet->setColumnFormat(QStringLiteral("Tutar"), fmt);
    // Must come before the open-amount test: BTNOdemeEkleClick shows the panel, and hiding it
    // afterwards would leave a new payment begun with no fields on screen.
    paneliGoster(false);
    if (Odeme.AcikTutarVar())
        BTNOdemeEkleClick();
}

bool TFrmFaturaOdeme::FormCloseQuery()
{
    // An empty question means there is nothing to ask and the window may close. Otherwise No keeps
    // it open, so the user can still correct the payments.
    const QString soru = Odeme.FazlaOdemeSorusu();
    return soru.isEmpty() || vn::ui::Dialogs::yesNo(QString(), soru);
}

// The label is not bound to a dataset, so each handler that may change the payments has to call
// this itself.
void TFrmFaturaOdeme::odenenGoster()
{
    LblOdenenTutar->setText(fodTutar(Odeme.Odenen()));
}

// While the panel is open, the list and its three buttons are disabled. Moving to another row, or
// starting a second add, edit or delete, would disturb the row being entered, since both sides use
// AdoKasaHarEKLE.
void TFrmFaturaOdeme::paneliGoster(bool goster)
{
    PNLOdemeEkle->setVisible(goster);
    for (QPushButton* b : {BTNOdemeEkle, BTNDuzelt, BTNSil})
        b->setEnabled(!goster);
    DBGOncekiOdeme->setEnabled(!goster);
    if (goster)
        EdtTutar->setFocus();
}

void TFrmFaturaOdeme::BTNOdemeEkleClick()
{
    // The new row has to exist before the panel appears, because the panel's fields are bound to
    // it. If it cannot be started, the panel stays closed.
    if (!SonucGoster(Odeme.YeniOdeme(QDate::currentDate())))
        return;
    odenenGoster();
    paneliGoster(true);
}

void TFrmFaturaOdeme::BTNDuzeltClick()
{
    const TDegerSonuc<bool> duzelt = Odeme.OdemeDuzelt();
    SonucGoster(duzelt);
    // Without a row to edit the panel must not open; deger is the test, not the return value of
    // SonucGoster.
    if (!duzelt.deger) {
        vn::ui::Dialogs::message(QStringLiteral("Boş kayıt düzeltilemez"));
        return;
    }
    paneliGoster(true);
}

void TFrmFaturaOdeme::BTNSilClick()
{
    vn::db::Dataset& o = Odeme.AdoKasaHarEKLE;
    // Tested before the question, so nobody is asked to confirm deleting nothing; isOpen() comes
    // first so that isEmpty() is only asked of an open dataset.
    if (!o.isOpen() || o.isEmpty())
        return;
    if (!vn::ui::Dialogs::yesNo(QString(), QStringLiteral("Fatura Ödeme işlemini silmek istiyor Musunuz?")))
        return;
    const TDegerSonuc<bool> sil = Odeme.OdemeSil();
    // The success message depends on deger alone; whatever else the outcome carries is shown after
    // it.
    if (sil.deger)
        vn::ui::Dialogs::message(QStringLiteral("Ödeme Başarıyla silindi."));
    SonucGoster(sil);
    odenenGoster();
}

void TFrmFaturaOdeme::BTNKaydetClick()
{
    const TDegerSonuc<bool> kayit = Odeme.Kaydet();
    SonucGoster(kayit);
    // A refused save leaves the panel and the typed values in place to be corrected. A successful
    // one closes the whole window, so further payments need it opened again.
    if (!kayit.deger)
        return;
    odenenGoster();
    paneliGoster(false);
    closeWithResult(vn::ui::mrOk);
}

void TFrmFaturaOdeme::BTNPanelKapatClick()
{
    // Vazgec drops the entry in the dataset before the panel is hidden and the list enabled again;
    // the total is then read afresh.
    SonucGoster(Odeme.Vazgec());
    odenenGoster();
    paneliGoster(false);
}

void TFrmFaturaOdeme::RDOdemeKoduClick(int index)
{
    // Index 1 is bank; any other index, including -1 for no choice, counts as cash.
    SonucGoster(Odeme.OdemeSekliSec(index == 1 ? FOBanka : FOKasa));
}

void TFrmFaturaOdeme::LCBKasaSecChange()
{
    // Passes the chosen key on to Odeme; having no key reads as 0.
    Odeme.KasaSec(LCBKasaSec->keyValue().toInt());
}

void TFrmFaturaOdeme::BTNOtoKodVerClick()
{
    SonucGoster(Odeme.EvrakNoVer());
}

void TFrmFaturaOdeme::BTNCekSenetSecClick()
{
    // The selection window gets the account, direction and id of the open document. Its result is
    // not looked at, so the lists and the total are reloaded even if nothing was picked.
    Servis::fnkCekSenetSecim(Odeme.CariID(), Odeme.IslemKodu(), Odeme.FaturaID());
    SonucGoster(Odeme.OncekiOdemeListele());
    odenenGoster();
}

void TFrmFaturaOdeme::BTNCekSenetKaldirClick()
{
    if (!Odeme.adoCekSenetList.isOpen() || Odeme.adoCekSenetList.isEmpty())
        return;
    if (!vn::ui::Dialogs::yesNo(QString(),
                                QStringLiteral("ÖNEMLİ UYARI! bu işlem Çek/Senet kaydını SİLMEZ.\rYalnızca fatura ile "
                                               "olan ilişkisini ortadan kaldırır.\rİşleme devam etmek istiyor musunuz?.")))
        return;
    // Only the link to the invoice goes, as the question says; the total is refreshed because the
    // paper no longer counts towards this document.
    SonucGoster(Odeme.CekSenetKaldir());
    odenenGoster();
}

void TFrmFaturaOdeme::BTNCekSenetSilClick()
{
    if (!vn::ui::Dialogs::yesNo(QString(), QStringLiteral("Listede Seçili Çek/Senet Kaydını tamamen Silmek İstiyor musunuz?")))
        return;
    vn::db::Dataset& l = Odeme.adoCekSenetList;
    if (!l.isOpen() || l.isEmpty()) {
        vn::ui::Dialogs::message(QStringLiteral("Silinecek kayda rastlanmadı!"));
        return;
    }
    // The three values are copied before a delete window opens, since l refers to the live list
    // and its current row need not stay the same until CekSenetSilindiyseKaldir needs the id.
    const int id = l.field(QStringLiteral("CariHareketID")).asInteger();
    const int cari = l.field(QStringLiteral("CariID")).asInteger();
    const int tur = l.field(QStringLiteral("HareketTurKodu")).asInteger();
    // Kind 4 opens the note window and kind 5 the cheque window, each in its delete mode. Any
    // other kind opens neither, but the check below still runs for its id.
    if (tur == kFodSenet)
        Servis::FnkSenetIslem(id, cari, SEDSilKayit);
    else if (tur == kFodCek)
        Servis::FnkCekIslemForm(id, cari, CEDSilKayit);
    // A paper kept in its window keeps paying the document.
    SonucGoster(Odeme.CekSenetSilindiyseKaldir(id));
    odenenGoster();
}
