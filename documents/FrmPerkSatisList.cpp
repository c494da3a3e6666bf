/*
 * Shows the till's receipts in the shared document list and hands the current row to the till, the
 * payment window or the delete. FormShow resets the dates and the order and runs the list, for
 * which FiltreDoldur and ListeSorgusu supply the filter and the query. Paying and deleting pass
 * the same gates in the same order: a cashier session, a current row, then PerkListeIslemReddi,
 * whose text is the refusal. New, edit and payment reread the open dataset afterwards, while a
 * delete runs the list anew.
 */
#include "documents/FrmPerkSatisList.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "core/TutarKurali.h"
#include "core/ui/FAktarGridForm.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmUyariVer.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/SonucGoster.h"
#include "documents/FrmFaturaOdeme.h"
#include "documents/FrmPerakendeSatis.h"
#include "documents/FrmPerkKasiyerGiris.h"
#include "documents/KasiyerGirisKurali.h"
#include "documents/PerakendeListeKurali.h"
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
#include <QVBoxLayout>

TFrmPerkSatisList* FrmPerkSatisList = nullptr;

using vn::ui::Dialogs;

TFrmPerkSatisList::TFrmPerkSatisList(QWidget* parent) : TBelgeListeTabani(PerkSatisListeTanimi(), QString(), parent)
{
    setObjectName(QStringLiteral("FrmPerkSatisList"));
    setWindowTitle(QStringLiteral("Perakende Satış Listesi"));

    const auto dugme = [this](const char* ad, const QString& metin) {
        return vn::ui::named<QPushButton>(this, ad, metin);
    };
    BTNEkle = dugme("BTNEkle", QStringLiteral("YENİ SATIŞ"));
    BTNDuzelt = dugme("BTNDuzelt", QStringLiteral(" SATIŞ DÜZELT "));
    BTNAramaHareket = dugme("BTNAramaHareket", QStringLiteral("    ARAMA    "));
    ToolButton2 = dugme("ToolButton2", QStringLiteral("   ÖDEME   "));
    BTNFaturaSil = dugme("BTNFaturaSil", QStringLiteral("  SATIŞ SİL  "));
    ToolButton3 = dugme("ToolButton3", QStringLiteral("DIŞA AKTAR"));
    BTNYazdir = dugme("BTNYazdir", QStringLiteral("    YAZDIR    "));
    ToolButton1 = dugme("ToolButton1", QStringLiteral("   KAPAT   "));
    PopYazdir = new QMenu(this);
    PopYazdir->setObjectName(QStringLiteral("PopYazdir"));
    PopYazdir->addAction(QStringLiteral("Satış Listesi -1"), this, &TFrmPerkSatisList::mSatisListesi1Click)
        ->setObjectName(QStringLiteral("mSatisListesi1"));
    PopYazdir->addAction(QStringLiteral("Satış Listesi -2"), this, &TFrmPerkSatisList::mSatisListesi2Click)
        ->setObjectName(QStringLiteral("mSatisListesi2"));
    // With a menu set, a press on the button opens the menu, so no clicked handler is connected
    // for it below.
    BTNYazdir->setMenu(PopYazdir);
    for (QPushButton* b : {BTNEkle, BTNDuzelt, BTNAramaHareket, ToolButton2, BTNFaturaSil, ToolButton3, BTNYazdir})
        aracDuzeni()->addWidget(b);
    // The stretch keeps "KAPAT" at the far end, apart from the commands.
    aracDuzeni()->addStretch();
    aracDuzeni()->addWidget(ToolButton1);

    RDIslemTuru = vn::ui::named<vn::ui::DbRadioGroup>(this, "RDIslemTuru", QStringLiteral("İŞLEM TÜRÜ"));
    RDIslemTuru->setItems({QStringLiteral("PERAKENDE SATIŞ")});
    RDIslemTuru->setItemIndex(0);
    filtreDuzeni()->addWidget(RDIslemTuru);
    // No account filter; the filters go into the search panel, hidden at first.
    if (auto* cariler = findChild<QGroupBox*>(QStringLiteral("GBCariler")))
        cariler->hide();
    BTNAcFaturalar->setText(QStringLiteral("LİSTELE"));
    PNLHareketAyar = vn::ui::named<QGroupBox>(this, "PNLHareketAyar", QStringLiteral("ARAMA"));
    if (auto* ana = qobject_cast<QVBoxLayout*>(layout())) {
        // The base's filter row is expected as the second item of the main layout; if there is no
        // layout at that place, nothing is moved and the panel stays without the filters.
        QLayout* filtreler = ana->itemAt(1)->layout();
        if (filtreler) {
            ana->takeAt(1);
            // Qt refuses to set a layout on a widget while another layout is its parent, so the
            // row is taken out and its parent cleared first. The panel then goes in at the same
            // index 1, between the same neighbours as before.
            filtreler->setParent(nullptr);
            PNLHareketAyar->setLayout(filtreler);
            ana->insertWidget(1, PNLHareketAyar);
        }
    }
    PNLHareketAyar->hide();

    sutun("HSB_PerakendeCari", QStringLiteral("HSB_PerakendeCari"), 60, false);
    sutun("TTIslemTuruTXT", QStringLiteral("İşlm Türü"), 130);
    sutun("EvrakNo", QStringLiteral("Fatura No"), 90);
    sutun("Tarih", QStringLiteral("Tarih"), 140);
    sutun("HSB_Unvan", QStringLiteral("Kasiyer Adı"), 200);
    sutun("Tutar", QStringLiteral("NET TUTAR"), 100);
    sutun("HSB_OdenenTutar", QStringLiteral("ÖDENEN T."), 100);
    sutun("HSB_KalanOdeme", QStringLiteral("KALAN ÖDEME"), 100);
    sutun("KDVTutar", QStringLiteral("KDV T."), 90);
    sutun("IskontoTutar", QStringLiteral("Top. Isk."), 90);
    sutun("TutarKDVHaric", QStringLiteral("TutarKDVHaric"), 90, false);
    sutun("TutarKDVDahil", QStringLiteral("TutarKDVDahil"), 90, false);
    sutun("Aciklama", QStringLiteral("Aciklama"), 160, false);
    sutun("FaturaAdresi", QStringLiteral("FaturaAdresi"), 160, false);
    sutun("FaturaIli", QStringLiteral("İli"), 80, false);
    sutun("FaturaIlce", QStringLiteral("İlçe"), 80, false);
    sutun("FaturaVergiNo", QStringLiteral("Vergi No"), 90, false);
    sutun("FaturaVergiDairesi", QStringLiteral("Vergi Dairesi"), 100, false);
    sutun("HSB_DepoAdi", QStringLiteral("HSB_DepoAdi"), 110, false);
    for (const char* alan : {"Tutar", "KDVTutar"})
        DBGCxStokHareket->setSummary(QLatin1String(alan), vn::ui::SummaryKind::Sum, QStringLiteral("###,###,###.00"));

    connect(BTNEkle, &QPushButton::clicked, this, &TFrmPerkSatisList::BTNEkleClick);
    connect(BTNDuzelt, &QPushButton::clicked, this, &TFrmPerkSatisList::BTNDuzeltClick);
    connect(BTNAramaHareket, &QPushButton::clicked, this, &TFrmPerkSatisList::BTNAramaHareketClick);
    connect(ToolButton2, &QPushButton::clicked, this, &TFrmPerkSatisList::ToolButton2Click);
    connect(BTNFaturaSil, &QPushButton::clicked, this, &TFrmPerkSatisList::BTNFaturaSilClick);
    connect(ToolButton3, &QPushButton::clicked, this, &TFrmPerkSatisList::ToolButton3Click);
    connect(ToolButton1, &QPushButton::clicked, this, [this] { closeWithResult(vn::ui::mrCancel); });
    connect(DBGCxStokHareket->view(), &QTableView::doubleClicked, this, [this] { BTNDuzeltClick(); });
    // A click on the operation type runs the list at once, without "LİSTELE".
    connect(RDIslemTuru, &vn::ui::DbRadioGroup::clicked, this, [this] { BTNAcFaturalarClick(); });
    addKey(Qt::Key_Escape, [this] { closeWithResult(vn::ui::mrCancel); });
}

void TFrmPerkSatisList::FiltreDoldur(TBelgeListeFiltresi& f) const
{
    // The radio index is used as the operation code itself, so the order of the items set in the
    // constructor matters: the sole item, "PERAKENDE SATIŞ", gives 0.
    f.IslemKodu = RDIslemTuru->itemIndex();
}

vn::db::Query TFrmPerkSatisList::ListeSorgusu(const QString& onEk, int tur) const
{
    // The session's cashier is read when the query is built, so a list run after another login
    // carries the new id.
    return PerkSatisListeSorgusu(Filtre(), onEk, tur, Oturum().AktifKasiyerID);
}

void TFrmPerkSatisList::FormShow()
{
    // The date group keeps the user's tick; the dates and the order start again.
    TGridYardimci::CxDuzenleme(*DBGCxStokHareket, ITSaltOkunur);
    const QDate bugun = QDate::currentDate();
    {
        // With the signals held, nothing connected to the edits sees a new start date beside an
        // old end date; the list runs once, at the end.
        const QSignalBlocker a(EDTBaslaTarih), b(EdtBitisTarih);
        EDTBaslaTarih->setDate(ListeBaslangicTarihi(bugun, 0));
        EdtBitisTarih->setDate(bugun);
    }
    // Set before the list is run, so that it opens with the latest date first.
    SiralamaTXT = QStringLiteral(" Tarih Desc");
    BTNAyarUygula();
    BTNAcFaturalarClick();
}

QVariant TFrmPerkSatisList::satirDegeri(const char* alan) const
{
    return AktifID() == 0 ? QVariant() : AdoFatura->value(QLatin1String(alan));
}

void TFrmPerkSatisList::BTNEkleClick()
{
    if (RDIslemTuru->itemIndex() != 0)
        return;
    // Id 0 stands for a receipt that doesn't exist yet.
    FormGetir(FrmPerakendeSatis)->PerkSatisIslemler(0, RDIslemTuru->itemIndex(), PsIYYeniEkle);
    // The rows may be out of date after the till closes. FonkDB can be null, and then the grid
    // keeps what it has until the list is run again.
    if (FonkDB)
        FonkDB->AdoReLoad(*AdoFatura);
}

void TFrmPerkSatisList::BTNDuzeltClick()
{
    const int id = AktifID();
    if (id == 0)
        return;
    // The operation code comes from the row itself, not from the radio group as it does for a new
    // sale.
    FormGetir(FrmPerakendeSatis)->PerkSatisIslemler(id, satirDegeri("IslemKodu").toInt(), PsIYDuzelt);
    if (FonkDB)
        FonkDB->AdoReLoad(*AdoFatura);
}

void TFrmPerkSatisList::BTNAramaHareketClick()
{
    // Only the visibility flips. The filters inside keep their values, so a hidden panel still
    // filters the list.
    PNLHareketAyar->setVisible(!PNLHareketAyar->isVisible());
}

void TFrmPerkSatisList::ToolButton2Click()
{
    // The session comes first because the check below needs AktifKasiyerID; the login may open
    // here and, if it yields no cashier, nothing else happens.
    if (!fnkKasiyerOturumGerekli(kKasiyerBulunamadi))
        return;
    const int id = AktifID();
    if (id == 0)
        return;
    // The 0 stands in the place of the delete right, which is passed only when deleting. An empty
    // answer lets the payment go on.
    const QString red = PerkListeIslemReddi(TPerkListeIslem::Odeme, Oturum().AktifKasiyerID,
                                            satirDegeri("CariID").toInt(), 0, satirDegeri("Tutar").toDouble());
    if (!red.isEmpty()) {
        Dialogs::message(red);
        return;
    }
    FormGetir(FrmFaturaOdeme)->FnFatOdemeYap(id);
    if (FonkDB)
        FonkDB->AdoReLoad(*AdoFatura);
}

void TFrmPerkSatisList::BTNFaturaSilClick()
{
    if (!fnkKasiyerOturumGerekli(kKasiyerBulunamadiSil))
        return;
    // Taken once, before the questions and the payment window, so the receipt that was checked is
    // the one that gets deleted.
    const int id = AktifID();
    if (id == 0)
        return;
    // The owner, the cashier's delete right and the amount are the values read with the list;
    // nothing is looked up again for this check.
    const QString red =
        PerkListeIslemReddi(TPerkListeIslem::Sil, Oturum().AktifKasiyerID, satirDegeri("CariID").toInt(),
                            satirDegeri("TTKasiyerSilmeYetkiID").toInt(), satirDegeri("Tutar").toDouble());
    if (!red.isEmpty()) {
        Dialogs::message(red);
        return;
    }
    // A receipt with payments gets an extra question first. Yes opens the payment window, where
    // they can be removed; no skips it. Either way the delete itself is still asked for below, so
    // with a paid amount of 50.00 the user sees two questions, with 0.00 one.
    if (KurusIsaret(satirDegeri("HSB_OdenenTutar").toDouble()) != 0 &&
        Dialogs::yesNo(QStringLiteral("DİKKAT"),
                       QStringLiteral("Perakende Satış içerisinde ÖDEME kaydı Mevcut.\r Ödemeleri Girmek ve Silmek "
                                      "İstiyor musunuz?")))
        FormGetir(FrmFaturaOdeme)->FnFatOdemeYap(id);
    if (!Dialogs::yesNo(QStringLiteral("DİKKAT"), QStringLiteral("Perakende Satış Kaydını Silmek İstiyor musunuz?")))
        return;
    // A failed delete is reported by SonucGoster and ends here, with the list left as it was.
    if (!SonucGoster(PerkSatisSil(AktifBaglam(), id, QDateTime::currentDateTime())))
        return;
    // The balloon is optional: without FrmUyariVer the delete passes without a notice, but the
    // list is still run again.
    if (FrmUyariVer)
        FrmUyariVer->UyariVerBalon(BTNFaturaSil, QStringLiteral("Kayıt Başarıyla Silindi."), 5000,
                                   QStringLiteral("Kayıt Sil"));
    BTNAcFaturalarClick();
}

void TFrmPerkSatisList::ToolButton3Click()
{
    FormGetir(FAktarGridForm)->fnkAktarFormAc(*DBGCxStokHareket);
}

void TFrmPerkSatisList::mSatisListesi1Click()
{
    // Both list prints pass the same name, PSatis_FaturaList, and differ only in the template
    // file.
    yazdir(QStringLiteral("PerkList-PerakendeListesi1.fr3"), QStringLiteral("PSatis_FaturaList"));
}

void TFrmPerkSatisList::mSatisListesi2Click()
{
    yazdir(QStringLiteral("PerkList-PerakendeListesi2.fr3"), QStringLiteral("PSatis_FaturaList"));
}
