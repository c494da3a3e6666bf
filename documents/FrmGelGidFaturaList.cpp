/*
 * Builds the list window of income and expense documents on the shared list base and carries out
 * its commands. The radio group RDIslemTuru holds the direction: its index goes into the list
 * filter and into a newly created document. New and edit both run the one entry window and reload
 * the list dataset once it closes, while a deletion runs the whole listing again. Edit and delete
 * work on the row AktifID gives, where 0 means there is none.
 */
#include "documents/FrmGelGidFaturaList.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/Yetki.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmUyariVer.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/SonucGoster.h"
#include "documents/FrmFaturaList.h"
#include "documents/FrmGelGidFaturaGiris.h"
#include "documents/GelGidListeKurali.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Dialogs.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

TFrmGelGidFaturaList* FrmGelGidFaturaList = nullptr;

using vn::ui::Dialogs;

TFrmGelGidFaturaList::TFrmGelGidFaturaList(QWidget* parent)
    : TBelgeListeTabani(GelGidListeTanimi(), QStringLiteral("cxGelGidFaturaList1.ini"), parent)
{
    setObjectName(QStringLiteral("FrmGelGidFaturaList"));
    setWindowTitle(QStringLiteral("Hizmet / Masraf (Gelir Gider) Fatura Listesi"));
    BTNAcFaturalar->setText(QStringLiteral("LİSTELE"));
    tekCariSecimi = true;

    BTNEkle = vn::ui::named<QPushButton>(this, "BTNEkle", QStringLiteral("YENİ FATURA"));
    BTNDuzelt = vn::ui::named<QPushButton>(this, "BTNDuzelt", QStringLiteral(" FATURA DÜZELT "));
    BTNAramaHareket = vn::ui::named<QPushButton>(this, "BTNAramaHareket", QStringLiteral("    ARAMA    "));
    BTNFaturaSil = vn::ui::named<QPushButton>(this, "BTNFaturaSil", QStringLiteral("  FATURA SİL  "));
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("    YAZDIR    "));
    ToolButton1 = vn::ui::named<QPushButton>(this, "ToolButton1", QStringLiteral("   KAPAT   "));
    PopYazdir = new QMenu(this);
    PopYazdir->setObjectName(QStringLiteral("PopYazdir"));
    PopYazdir->addAction(QStringLiteral("Gelir Gider Listesi"), this, &TFrmGelGidFaturaList::mGelirGiderListesiClick);
    // With a menu set, a click on the button drops the menu down, so BTNYazdir has no clicked
    // connection below.
    BTNYazdir->setMenu(PopYazdir);
    for (QPushButton* b : {BTNEkle, BTNDuzelt, BTNAramaHareket, BTNFaturaSil, BTNYazdir})
        aracDuzeni()->addWidget(b);
    // The stretch pushes the closing button to the far end of the toolbar, away from the working
    // buttons.
    aracDuzeni()->addStretch();
    aracDuzeni()->addWidget(ToolButton1);

    RDIslemTuru = vn::ui::named<vn::ui::DbRadioGroup>(this, "RDIslemTuru", QStringLiteral("İŞLEM TÜRÜ"));
    RDIslemTuru->setItems({QStringLiteral("Verilen Hizmetler (Gelir) "), QStringLiteral("Alınan Hizmetler (Gider)")});
    // The position of an item is the operation code itself: 0 income, 1 expense. Reordering the
    // items above would swap the directions in the filter and in new documents. The index is set
    // before the click connection below is made.
    RDIslemTuru->setItemIndex(0);
    filtreDuzeni()->addWidget(RDIslemTuru);
    // The date group keeps its state between showings: ticked from the start.
    CBFaturaTarihAralik->setChecked(true);
    PNLHareketAyar = vn::ui::named<QGroupBox>(this, "PNLHareketAyar", QStringLiteral("ARAMA"));
    // A layout constructed on the panel becomes the panel's own layout. The common filters moved
    // into it are therefore shown and hidden together with the panel.
    ortakFiltreleriTasi(new QHBoxLayout(PNLHareketAyar));
    filtreDuzeni()->addWidget(PNLHareketAyar, 1);
    PNLHareketAyar->hide();

    sutun("HSB_PerakendeCari", QStringLiteral("HSB_PerakendeCari"), 60, false);
    sutun("TTIslemTuruTXT", QStringLiteral("İşlm Türü"), 120);
    sutun("EvrakNo", QStringLiteral("Fatura No"), 90);
    sutun("Tarih", QStringLiteral("Tarih"), 135);
    sutun("HSB_Unvan", QStringLiteral("Firma Adı / Ünvanı"), 220);
    sutun("Tutar", QStringLiteral("NET TUTAR"), 100);
    sutun("HSB_OdenenTutar", QStringLiteral("ÖDENEN T."), 100);
    sutun("HSB_KalanOdeme", QStringLiteral("KALAN ÖDEME"), 100);
    sutun("KDVTutar", QStringLiteral("KDV T."), 90);
    sutun("IskontoTutar", QStringLiteral("Top. Isk."), 90);
    sutun("TutarKDVHaric", QStringLiteral("TutarKDVHaric"), 90, false);
    sutun("TutarKDVDahil", QStringLiteral("TutarKDVDahil"), 90, false);
    sutun("Aciklama", QStringLiteral("Aciklama"), 160);
    sutun("FaturaAdresi", QStringLiteral("FaturaAdresi"), 160);
    sutun("FaturaIli", QStringLiteral("İli"), 80);
    sutun("FaturaIlce", QStringLiteral("İlçe"), 80);
    sutun("FaturaVergiNo", QStringLiteral("Vergi No"), 90);
    sutun("FaturaVergiDairesi", QStringLiteral("Vergi Dairesi"), 100);
    sutun("HSB_DepoAdi", QStringLiteral("HSB_DepoAdi"), 110);
    // Footer sums for the net total, VAT, paid and remaining amounts; a further amount column
    // needs its field name added here to get one.
    for (const char* alan : {"Tutar", "KDVTutar", "HSB_OdenenTutar", "HSB_KalanOdeme"})
        DBGCxStokHareket->setSummary(QLatin1String(alan), vn::ui::SummaryKind::Sum, QStringLiteral("###,###,###.00"));
    DBGCxStokHareket->setFilterValueText(&TGridYardimci::cxFilterFieldEdit);

    connect(BTNEkle, &QPushButton::clicked, this, &TFrmGelGidFaturaList::BTNEkleClick);
    connect(BTNDuzelt, &QPushButton::clicked, this, &TFrmGelGidFaturaList::BTNDuzeltClick);
    connect(BTNAramaHareket, &QPushButton::clicked, this, &TFrmGelGidFaturaList::BTNAramaHareketClick);
    connect(BTNFaturaSil, &QPushButton::clicked, this, &TFrmGelGidFaturaList::BTNFaturaSilClick);
    connect(ToolButton1, &QPushButton::clicked, this, [this] { close(); });
    // A double click on a row is the same as the edit button, and does nothing when AktifID gives
    // 0.
    connect(DBGCxStokHareket->view(), &QTableView::doubleClicked, this, [this] { BTNDuzeltClick(); });
    // A click on the direction lists at once, so the rows follow the chosen direction without a
    // press on the list button.
    connect(RDIslemTuru, &vn::ui::DbRadioGroup::clicked, this, [this] { BTNAcFaturalarClick(); });
    addKey(Qt::Key_Escape, [this] { close(); });
}

void TFrmGelGidFaturaList::FiltreDoldur(TBelgeListeFiltresi& f) const
{
    // The index is passed on unconverted: choosing the second item, expense, puts 1 into
    // IslemKodu.
    f.IslemKodu = RDIslemTuru->itemIndex();
}

// Opened on 17 March, the range is 1 March to 17 March; on the first of a month both ends are the
// same day.
void TFrmGelGidFaturaList::AcilisTarihleri(const QDate& bugun)
{
    // Not from the settings: the current month to today; the tick stays as left.
    EDTBaslaTarih->setDate(QDate(bugun.year(), bugun.month(), 1));
    EdtBitisTarih->setDate(bugun);
}

// Takes the base's list and drops one name, so amounts added to the base later are picked up here
// too. removeAll changes nothing if the name is absent.
QStringList TFrmGelGidFaturaList::TutarAlanlari() const
{
    QStringList l = TBelgeListeTabani::TutarAlanlari();
    l.removeAll(QStringLiteral("TutarKDVDahil"));
    return l;
}

void TFrmGelGidFaturaList::BTNAramaHareketClick()
{
    PNLHareketAyar->setVisible(!PNLHareketAyar->isVisible());
}

void TFrmGelGidFaturaList::BTNEkleClick()
{
    // Id 0 goes with the new document mode, and the direction is the one chosen in the list. The
    // call returns when the entry window closes, so the reload after it can pick up the new
    // document.
    FormGetir(FrmGelGidFaturaGiris)
        ->fnkGelGidFaturaGiris(0, RDIslemTuru->itemIndex(), TFrmGelGidFaturaGiris::GGFIYYeniFatura);
    if (FonkDB)
        FonkDB->AdoReLoad(*AdoFatura);
}

void TFrmGelGidFaturaList::BTNDuzeltClick()
{
    // Without a row this leaves silently, which also covers a double click; deletion gives a
    // message in the same case.
    const int id = AktifID();
    if (id == 0)
        return;
    // The direction comes from the row and not from the radio group, so the document opens with
    // the code it was stored with.
    FormGetir(FrmGelGidFaturaGiris)
        ->fnkGelGidFaturaGiris(id, AdoFatura->value(QStringLiteral("IslemKodu")).toInt(),
                               TFrmGelGidFaturaGiris::GGFIYDuzelt);
    if (FonkDB)
        FonkDB->AdoReLoad(*AdoFatura);
}

void TFrmGelGidFaturaList::BTNFaturaSilClick()
{
    // The right is tested first: a read only user gets this message even when no row is selected,
    // and is never asked about payments.
    if (AktifKullaniciYetkisi(QStringLiteral("ScrYetkiGelirGiderIslem")) == QStringLiteral("SALTOKUNUR")) {
        Dialogs::message(QStringLiteral("Gelir Gider Faturası silme yetkiniz yok"));
        return;
    }
    const int id = AktifID();
    if (id == 0) {
        Dialogs::message(QStringLiteral("Silinecek Kayda Rastlanmadı"));
        return;
    }
    // The paid amount as stored now, not as listed: the payment window may
    // have been used since.
    TFrmFaturaList::OdemeleriSor(id);
    if (!Dialogs::yesNo(QStringLiteral("DİKKAT"), QStringLiteral("Fatura Kaydını Silmek İstiyor musunuz?")))
        return;
    // The header and its lines go in one transaction. When the deletion fails, SonucGoster returns
    // false and both the success balloon and the new listing are skipped.
    if (!SonucGoster(GelGidFaturaSil(AktifBaglam(), id, QDateTime::currentDateTime())))
        return;
    // The balloon is optional: without FrmUyariVer the deletion stands and the list is still
    // refreshed.
    if (FrmUyariVer)
        FrmUyariVer->UyariVerBalon(BTNFaturaSil, QStringLiteral("Kayıt Başarıyla Silindi."), 5000, QStringLiteral("Kayıt Sil"));
    BTNAcFaturalarClick();
}

void TFrmGelGidFaturaList::mGelirGiderListesiClick()
{
    yazdir(QStringLiteral("GelGidList-GelGidListesi1.fr3"), QStringLiteral("GG_FaturaList"));
}
