/*
 * Sets up the service form window on top of the shared document list and turns its buttons into
 * actions on the selected row. The base gets its query through the definition from tslTanim, which
 * passes the base's filter through ServisFiltresi to add the check boxes and the chosen staff. The
 * click handlers take the row from AktifID, check the write right before deleting or invoicing,
 * and refresh the list after a change. Printing the list goes through the base, while printing one
 * form binds its header and lines to the shared report.
 */
#include "documents/FrmTServisList.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/Servisler.h"
#include "core/Yetki.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmUyariVer.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/SonucGoster.h"
#include "documents/FrmFaturaGiris.h"
#include "documents/FrmTServisFaturalandir.h"
#include "documents/FrmTServisFormu.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrmTServisList* FrmTServisList = nullptr;

using vn::ui::Dialogs;
using vn::ui::GridColumn;

namespace {

// Runs before the base class is constructed, so liste may only be stored here, not used. The
// lambda reads the check boxes when a query is asked for, and by then the constructor body must
// have created them.
TBelgeListeTanimi tslTanim(const TFrmTServisList* liste)
{
    TBelgeListeTanimi t;
    t.sorgu = [liste](const TBelgeListeFiltresi& f, const QString& onEk, int tur) {
        return TServisListeSorgusu(liste->ServisFiltresi(f), onEk, tur);
    };
    t.anahtar = QStringLiteral("ServisID");
    t.ayBasindan = true;
    return t;
}

// The expression "'<dd.mm.yyyy> '": the report shows the text.
QString tslRaporTarihi(const QDate& d)
{
    // 5 March 2024 becomes '05.03.2024 ' with a blank before the closing quote. The quotes belong
    // to the value because setVariableExpression takes an expression; an invalid date leaves just
    // ' '.
    return u'\'' + d.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" '");
}

}  // namespace

TFrmTServisList::TFrmTServisList(QWidget* parent) : TBelgeListeTabani(tslTanim(this), QStringLiteral("cxTServisList1.ini"), parent)
{
    setObjectName(QStringLiteral("FrmTServisList"));
    setWindowTitle(QStringLiteral("SERVİS FORMLARI"));
    AdoFatura->setName(QStringLiteral("AdoTServisFormu"));

    BTNEkle = vn::ui::named<QPushButton>(this, "BTNEkle", QStringLiteral("YENİ SERVİS"));
    BTNDuzelt = vn::ui::named<QPushButton>(this, "BTNDuzelt", QStringLiteral(" DÜZELT "));
    BTNArama = vn::ui::named<QPushButton>(this, "BTNArama", QStringLiteral("    ARAMA    "));
    BTNSil = vn::ui::named<QPushButton>(this, "BTNSil", QStringLiteral(" FORMU SİL "));
    BTNFaturalandir = vn::ui::named<QPushButton>(this, "BTNFaturalandir", QStringLiteral("Faturalandır"));
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("    YAZDIR    "));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("   KAPAT   "));
    PopYazdir = new QMenu(this);
    PopYazdir->setObjectName(QStringLiteral("PopYazdir"));
    int n = 0;
    // The position in this list is the number Yazdir gets, so a new entry put in the middle would
    // shift the later ones to other templates.
    for (const char* m : {"Teknik Servis Formu", "Teknik Servis Formu 2", "Servis Form Listesi-1", "Servis Form Listesi-2"}) {
        // Each lambda needs its own copy, because n goes on counting and is gone once the
        // constructor ends.
        const int i = ++n;
        PopYazdir->addAction(QString::fromUtf8(m), this, [this, i] { Yazdir(i); });
    }
    BTNYazdir->setMenu(PopYazdir);
    for (QPushButton* b : {BTNEkle, BTNDuzelt, BTNArama, BTNSil, BTNFaturalandir, BTNYazdir})
        aracDuzeni()->addWidget(b);
    aracDuzeni()->addStretch();
    aracDuzeni()->addWidget(BTNKapat);

    // The filter bar: "Tarih Aralığı" ticked from the start; no number boxes.
    CBFaturaTarihAralik->setTitle(QStringLiteral("Tarih Aralığı"));
    CBFaturaTarihAralik->setChecked(true);
    EdtFaturaNo->parentWidget()->hide();
    BTNAcFaturalar->setText(QStringLiteral("LİSTELE"));
    // The check boxes share this container so that BTNAramaClick can show or hide them together
    // through CBTeslimEdilenler->parentWidget().
    auto* secenek = new QWidget(this);
    auto* sl = new QVBoxLayout(secenek);
    CBTeslimEdilenler = vn::ui::named<QCheckBox>(secenek, "CBTeslimEdilenler", QStringLiteral("Teslim Edilenleri Göster"));
    CBFaturalanmislar = vn::ui::named<QCheckBox>(secenek, "CBFaturalanmislar", QStringLiteral("Faturalanmışları Göster"));
    CBPeriyodik = vn::ui::named<QCheckBox>(secenek, "CBPeriyodik", QStringLiteral("Sadece Periyodik bakımlar"));
    for (QCheckBox* c : {CBTeslimEdilenler, CBFaturalanmislar, CBPeriyodik})
        sl->addWidget(c);
    filtreDuzeni()->addWidget(secenek);
    GBPersoneller = vn::ui::named<QGroupBox>(this, "GBPersoneller", QStringLiteral("LİSTELENECEK PERSONELLER"));
    EdtPersAdi = vn::ui::named<QListWidget>(GBPersoneller, "EdtPersAdi");
    EdtPersKodu = vn::ui::named<QListWidget>(GBPersoneller, "EdtPersKodu");
    // Row i of the hidden id list and row i of the name list must be the same person: the user
    // sees the names, while ServisFiltresi reads the ids.
    EdtPersKodu->hide();
    EdtPersAdi->setMaximumHeight(70);
    BTNPersSec = vn::ui::named<QPushButton>(GBPersoneller, "BTNPersSec", QStringLiteral("..."));
    BTNPersTemizle = vn::ui::named<QPushButton>(GBPersoneller, "BTNPersTemizle", QStringLiteral("X"));
    auto* pl = new QHBoxLayout(GBPersoneller);
    pl->addWidget(EdtPersAdi, 1);
    pl->addWidget(EdtPersKodu);
    auto* pb = new QVBoxLayout;
    pb->addWidget(BTNPersSec);
    pb->addWidget(BTNPersTemizle);
    pb->addStretch();
    pl->addLayout(pb);
    altDuzeni()->addWidget(GBPersoneller);
    altDuzeni()->addStretch();

    const auto sutun = [this](const char* alan, const char* baslik, int en, bool gorunur = true) {
        GridColumn c = GridColumn::field(QLatin1String(alan), QString::fromUtf8(baslik), en);
        c.visible = gorunur;
        // A column created as not visible is kept out of the column chooser too, so that users
        // cannot bring the id fields into the grid.
        c.chooserAllowed = gorunur;
        DBGCxStokHareket->addColumn(c);
    };
    sutun("ttFaturalandiTXT", "Faturalandırma", 90);
    sutun("Tarih", "Tarih", 90);
    sutun("Unvan", "Kişi/Firma Adı", 220);
    sutun("NetTutar", "Tutar", 100);
    sutun("Tel1", "Tel1", 90);
    sutun("TeslimTarihi", "Teslim T.", 90);
    sutun("TeslimEdildi", "Teslim", 50);
    sutun("MailAdresi", "MailAdresi", 120);
    sutun("Adres", "Adres", 160);
    sutun("TanimAriza", "TanimAriza", 160);
    sutun("TanimCozum", "TanimCozum", 160);
    sutun("EvrakNo", "EvrakNo", 90);
    sutun("TTPersAdi", "Sorumlu Personel", 120);
    sutun("ServisParcaAdi", "Parça Adı", 140);
    sutun("ServisParcaAyrinti", "ServisParcaAyrinti", 120);
    sutun("ServisParcaSeriNo", "ServisParcaSeriNo", 100);
    sutun("ServisParcaUrunNo", "ServisParcaUrunNo", 100);
    sutun("ServisEkParcalar", "ServisEkParcalar", 120);
    // BTNFaturalandirClick reads TTFaturalandi and BagliFaturaID from the dataset, so the query
    // has to supply them even though the grid hides them.
    for (const char* gizli : {"BagliPeriyodID", "BagliFaturaID", "PersonelID", "ServisID", "CariID", "TTFaturalandi",
                              "Silindi", "SilmeTarih", "PersAdi"})
        sutun(gizli, gizli, 60, false);
    DBGCxStokHareket->setSummary(QStringLiteral("NetTutar"), vn::ui::SummaryKind::Sum, QStringLiteral("###,###,###.00"));

    connect(BTNEkle, &QPushButton::clicked, this, &TFrmTServisList::BTNEkleClick);
    connect(BTNDuzelt, &QPushButton::clicked, this, &TFrmTServisList::BTNDuzeltClick);
    connect(BTNArama, &QPushButton::clicked, this, &TFrmTServisList::BTNAramaClick);
    connect(BTNSil, &QPushButton::clicked, this, &TFrmTServisList::BTNSilClick);
    connect(BTNFaturalandir, &QPushButton::clicked, this, &TFrmTServisList::BTNFaturalandirClick);
    connect(BTNPersSec, &QPushButton::clicked, this, &TFrmTServisList::BTNPersSecClick);
    connect(BTNPersTemizle, &QPushButton::clicked, this, &TFrmTServisList::BTNPersTemizleClick);
    connect(BTNKapat, &QPushButton::clicked, this, [this] { close(); });
    // The clicked index is dropped: BTNDuzeltClick finds the row through AktifID, just as it does
    // for the button.
    connect(DBGCxStokHareket->view(), &QTableView::doubleClicked, this, [this] { BTNDuzeltClick(); });
    addKey(Qt::Key_Escape, [this] { close(); });
}

// Takes the dates, customers and ordering from the base's filter and adds the choices that belong
// to this window. With nobody picked Personeller stays empty; a person picked twice puts the same
// id in twice.
TServisListeFiltresi TFrmTServisList::ServisFiltresi(const TBelgeListeFiltresi& f) const
{
    TServisListeFiltresi s;
    s.TarihAralik = f.TarihAralik;
    s.Basla = f.Basla;
    s.Bitis = f.Bitis;
    s.Cariler = f.Cariler;
    s.Siralama = f.Siralama;
    s.TeslimEdilenler = CBTeslimEdilenler->isChecked();
    s.Faturalanmislar = CBFaturalanmislar->isChecked();
    s.SadecePeriyodik = CBPeriyodik->isChecked();
    for (int i = 0; i < EdtPersKodu->count(); ++i)
        s.Personeller << EdtPersKodu->item(i)->text().toInt();
    return s;
}

QStringList TFrmTServisList::TutarAlanlari() const
{
    return {QStringLiteral("NetTutar")};
}

// The base goes first so that yetkileriUygula has the last word on the buttons. The right is read
// again at every show, because the one window instance is reused.
void TFrmTServisList::FormShow()
{
    TBelgeListeTabani::FormShow();
    yetkileriUygula();
}

// This only greys the buttons. BTNSilClick and BTNFaturalandirClick ask TServisYazmaYetkisi again,
// so a change to the rule has to reach both places.
void TFrmTServisList::yetkileriUygula()
{
    const bool acik = AktifKullaniciYetkisi(QStringLiteral("ScrYetkiTeknikServis")) != QStringLiteral("SALTOKUNUR");
    BTNSil->setEnabled(acik);
    BTNFaturalandir->setEnabled(acik);
}

void TFrmTServisList::BTNEkleClick()
{
    // The result is the ServisID current when the form closed, so the reload is given the new
    // record and not the row selected before. It is 0 when the new form was not saved.
    const int id = FormGetir(FrmTServisFormu)->fnkTServisFormFrm(0, 0, 0, 0, TSFYeniEkle);
    if (FonkDB)
        FonkDB->AdoReLoadID(*AdoFatura, QStringLiteral("ServisID"), id);
}

void TFrmTServisList::BTNDuzeltClick()
{
    // Without a selected row this must stop here: an id of 0 passed to fnkTServisFormFrm would
    // start a new form instead of an edit.
    const int id = AktifID();
    if (id == 0)
        return;
    FormGetir(FrmTServisFormu)->fnkTServisFormFrm(id, 0, 0, 0, TSFDuzeltme);
    if (FonkDB)
        FonkDB->AdoReLoad(*AdoFatura);
}

// The date box decides for the whole filter area, so all its parts end up in the same state even
// if one had drifted. isVisible is also false while the window itself is hidden, so the toggle
// works only on a shown window.
void TFrmTServisList::BTNAramaClick()
{
    const bool goster = !CBFaturaTarihAralik->isVisible();
    for (QWidget* w : std::initializer_list<QWidget*>{CBFaturaTarihAralik, EdtChAdi->parentWidget(), CBTeslimEdilenler->parentWidget(),
                                                      GBPersoneller, BTNAcFaturalar})
        w->setVisible(goster);
}

// Right, selected row, question and deletion follow in that order, and each one that fails or is
// declined ends the method. The success balloon and the new listing are reached only when
// TServisFormuSil succeeded.
void TFrmTServisList::BTNSilClick()
{
    const TBaglam b = AktifBaglam();
    // Also when called directly: a read-only user deletes nothing.
    const TSonuc y = TServisYazmaYetkisi(b);
    if (!y) {
        Dialogs::message(y.mesaj);
        return;
    }
    const int id = AktifID();
    if (id == 0) {
        Dialogs::message(QStringLiteral("Silinecek Kayda Rastlanmadı"));
        return;
    }
    if (!Dialogs::yesNo(QStringLiteral("DİKKAT"), QStringLiteral("Servis formu Kaydını Silmek İstiyor musunuz?")))
        return;
    if (!SonucGoster(TServisFormuSil(b, id, QDateTime::currentDateTime())))
        return;
    if (FrmUyariVer)
        FrmUyariVer->UyariVerBalon(BTNSil, QStringLiteral("Kayıt Başarıyla Silindi."), 5000, QStringLiteral("Kayıt Sil"));
    BTNAcFaturalarClick();
}

void TFrmTServisList::BTNFaturalandirClick()
{
    const TSonuc y = TServisYazmaYetkisi(AktifBaglam());
    if (!y) {
        Dialogs::message(y.mesaj);
        return;
    }
    const int id = AktifID();
    if (id == 0)
        return;
    // A value above 0 marks a form that already has an invoice: with 1 the user is offered the
    // invoice in BagliFaturaID, with 0 the invoicing window for this ServisID.
    if (AdoFatura->value(QStringLiteral("TTFaturalandi")).toInt() > 0) {
        if (!Dialogs::yesNo(QString(), QStringLiteral("Zaten faturalanmış. Bağlı faturaya gitmek ister misiniz?.")))
            return;
        FormGetir(FrmFaturaGiris)->faturaEkleDuzelt(AdoFatura->value(QStringLiteral("BagliFaturaID")).toInt(), 0, 0, FIYDuzelt);
    } else {
        if (!Dialogs::yesNo(QString(), QStringLiteral("Servis formunu Faturalandırmak İstiyor musunuz?")))
            return;
        FormGetir(FrmTServisFaturalandir)->FnkFaturalandirTServisFormAc(id);
    }
    // Both branches come here, since either window may have changed what the row shows.
    if (FonkDB)
        FonkDB->AdoReLoad(*AdoFatura);
}

void TFrmTServisList::BTNPersSecClick()
{
    const TCariKartSecimi secim = Servis::FrmPersKartSecGoster();
    // A cancelled choice, or one whose dataset is missing, closed or empty, leaves both lists as
    // they were.
    if (!secim.CBCariSecimOK || !secim.ADOCariSec || !secim.ADOCariSec->isOpen() || secim.ADOCariSec->isEmpty())
        return;
    // Id and name are appended as a pair to keep the two lists in step. Adding a person does not
    // run the query.
    EdtPersKodu->addItem(QString::number(secim.ADOCariSec->field(QStringLiteral("CariID")).asInteger()));
    EdtPersAdi->addItem(secim.ADOCariSec->field(QStringLiteral("Unvan")).asString());
    EdtPersKodu->setCurrentRow(EdtPersKodu->count() - 1);
    EdtPersAdi->setCurrentRow(EdtPersAdi->count() - 1);
}

// Both lists have to be emptied together: ids left behind would go on filtering by people no
// longer displayed.
void TFrmTServisList::BTNPersTemizleClick()
{
    EdtPersKodu->clear();
    EdtPersAdi->clear();
}

void TFrmTServisList::Yazdir(int hangisi)
{
    // From 3 on the whole list is printed by the base's yazdir, which needs no selected row; 3
    // takes the first list template and 4 the second.
    if (hangisi >= 3) {
        yazdir(hangisi == 3 ? QStringLiteral("TServis-TSFormList1.fr3") : QStringLiteral("TServis-TSFormList2.fr3"),
               QStringLiteral("TServis_SFormListesi"));
        return;
    }
    // A form's print: the current form and its lines.
    const int id = AktifID();
    if (id == 0 || !FrmYazdirDizayn)
        return;
    const TBaglam b = AktifBaglam();
    // The header is read into its own dataset so that AdoFatura, which holds the list, is not
    // disturbed. It lives only until this method returns.
    vn::db::Dataset form;
    form.setQuery(TServisFormuSorgusu(b.onEk, id));
    if (!SonucGoster(TFonkDB::Ac(b, form)))
        return;
    ADOStokHareket->close();
    ADOStokHareket->setQuery(TServisYazdirSatirSorgusu(b.onEk, b.tur, {id}));
    if (!SonucGoster(TFonkDB::Ac(b, *ADOStokHareket)))
        return;
    // The template is loaded after both reads have succeeded, so a failed query leaves the report
    // as it was. Here 1 picks the first template and 2 the second.
    if (!FrmYazdirDizayn->LoadFromFile(hangisi == 1 ? QStringLiteral("TServis-TSFormu1.fr3")
                                                    : QStringLiteral("TServis-TSFormu2.fr3")))
        return;
    vn::report::Report& r = FrmYazdirDizayn->frxReport1;
    r.setDataset(QStringLiteral("TServis_SFormListesi"), &form);
    r.setDataset(QStringLiteral("TServis_SFormHareket"), ADOStokHareket);
    // The dates come from the filter bar even though a single form is printed, so they show the
    // list's range and not the form's own date.
    r.setVariableExpression(QStringLiteral("TarihBasla"), tslRaporTarihi(EDTBaslaTarih->date()));
    r.setVariableExpression(QStringLiteral("TarihBitis"), tslRaporTarihi(EdtBitisTarih->date()));
    FrmYazdirDizayn->ShowReport();
    // The shared report outlives the local dataset.
    r.removeDataset(QStringLiteral("TServis_SFormListesi"));
    r.removeDataset(QStringLiteral("TServis_SFormHareket"));
}
