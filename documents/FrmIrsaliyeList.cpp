/*
 * Sets up the toolbar, filters and grid of the note list and passes its commands on to the entry
 * windows and to IrsaliyeSil. FiltreDoldur carries the filter boxes into the list query, and the
 * commands work on the current row of AdoFatura, where an AktifID of 0 means there is no row.
 * Opening a note or its invoice blocks until that window closes, after which yeniden reloads the
 * rows. A delete or a change of the note type runs BTNAcFaturalarClick instead.
 */
#include "documents/FrmIrsaliyeList.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/Yetki.h"
#include "core/ui/FormGetir.h"
#include "core/ui/SonucGoster.h"
#include "documents/FrmFaturaGiris.h"
#include "documents/FrmIrsaliyeGiris.h"
#include "documents/IrsaliyeKurali.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

TFrmIrsaliyeList* FrmIrsaliyeList = nullptr;

using vn::ui::Dialogs;

TFrmIrsaliyeList::TFrmIrsaliyeList(QWidget* parent) : TBelgeListeTabani(IrsaliyeListeTanimi(), QString(), parent)
{
    setObjectName(QStringLiteral("FrmIrsaliyeList"));
    setWindowTitle(QStringLiteral("GELEN GİDEN İRSALİYELER"));

    BTNEkle = vn::ui::named<QPushButton>(this, "BTNEkle", QStringLiteral("YENİ İRSALİYE"));
    BTNDuzelt = vn::ui::named<QPushButton>(this, "BTNDuzelt", QStringLiteral(" İRSALİYE DÜZELT "));
    BTNSil = vn::ui::named<QPushButton>(this, "BTNSil", QStringLiteral(" İRSALİYE SİL  "));
    BTNFaturayaGit = vn::ui::named<QPushButton>(this, "BTNFaturayaGit", QStringLiteral("Faturaya  Git "));
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("    YAZDIR    "));
    ToolButton1 = vn::ui::named<QPushButton>(this, "ToolButton1", QStringLiteral("   KAPAT   "));
    PopYazdir = new QMenu(this);
    PopYazdir->setObjectName(QStringLiteral("PopYazdir"));
    PopYazdir->addAction(QStringLiteral("İrsaliye Listesi -1"), this, &TFrmIrsaliyeList::mIrsaliyeListesi1Click);
    PopYazdir->addAction(QStringLiteral("İrsaliye Listesi -2"), this, &TFrmIrsaliyeList::mIrsaliyeListesi2Click);
    // A button with a menu opens it by itself, which is why BTNYazdir has no clicked connection
    // among those below.
    BTNYazdir->setMenu(PopYazdir);
    for (QPushButton* b : {BTNEkle, BTNDuzelt, BTNSil, BTNFaturayaGit, BTNYazdir})
        aracDuzeni()->addWidget(b);
    aracDuzeni()->addStretch();
    aracDuzeni()->addWidget(ToolButton1);

    RDIslemTuru = vn::ui::named<vn::ui::DbRadioGroup>(this, "RDIslemTuru", QStringLiteral("İŞLEM TÜRÜ"));
    RDIslemTuru->setItems({QStringLiteral("GİDEN İRSALİYE"), QStringLiteral("GELEN İRSALİYE")});
    // The item index is used directly as the note's type code: 0 is outgoing, 1 is incoming. It is
    // set before the connection below exists.
    RDIslemTuru->setItemIndex(0);
    filtreDuzeni()->addWidget(RDIslemTuru);
    CBFaturalanmisGizle = vn::ui::named<QCheckBox>(this, "CBFaturalanmisGizle",
                                                   QStringLiteral("Faturalandırılmış İrsaliyeleri Gizle"));
    altDuzeni()->addWidget(CBFaturalanmisGizle);
    altDuzeni()->addStretch();
    // The first number box is the linked invoice's here; the note's own number has its box shown.
    for (QLabel* l : findChildren<QLabel*>()) {
        // The labels are found by their caption, so another caption in the base would leave this
        // step silently without effect. The second test needs a QStringLiteral because "İ" does
        // not exist in Latin-1.
        if (l->text() == QLatin1String("Fatura No"))
            l->setText(QStringLiteral("Bağlı Fatura No"));
        else if (l->text() == QStringLiteral("İrsaliye No"))
            l->show();
    }
    EdtIrsaliyeNo->show();

    sutun("Faturalandi", QStringLiteral("Faturalandı"), 70);
    sutun("IslemTuru", QStringLiteral("İşlm Türü"), 120);
    sutun("EvrakNo", QStringLiteral("İrsaliye No"), 90);
    sutun("Tarih", QStringLiteral("Tarih"), 120);
    sutun("HSB_Unvan", QStringLiteral("Cari Adı / Ünvanı"), 220);
    sutun("HSB_NetTutar", QStringLiteral("NET TUTAR"), 100);
    sutun("HSB_BagliFaturaNo", QStringLiteral("Fatura No"), 90);
    sutun("HSB_OdenenTutar", QStringLiteral("ÖDENEN T."), 100);
    sutun("Tutar", QStringLiteral("Tutar"), 90, false);
    sutun("KDVTutar", QStringLiteral("KDV T."), 90, false);
    sutun("IskontoTutar", QStringLiteral("Top. Isk."), 90, false);
    sutun("TutarKDVHaric", QStringLiteral("TutarKDVHaric"), 90, false);
    sutun("Aciklama", QStringLiteral("Aciklama"), 160, false);
    sutun("FaturaAdresi", QStringLiteral("FaturaAdresi"), 160, false);
    sutun("FaturaIli", QStringLiteral("İli"), 80, false);
    sutun("FaturaIlce", QStringLiteral("İlçe"), 80, false);
    sutun("HSB_DepoAdi", QStringLiteral("Depo Adı"), 110);
    for (const char* alan : {"Tutar", "KDVTutar"})
        DBGCxStokHareket->setSummary(QLatin1String(alan), vn::ui::SummaryKind::Sum, QStringLiteral("###,###,###.00"));
    // Runs for a row while it is drawn. The column is looked up by name on each call, so the
    // colour does not depend on the field order; without the field, or for a note not yet
    // invoiced, an invalid QColor is returned.
    DBGCxStokHareket->setRowColor([this](int r) -> QColor {
        const int i = AdoFatura->fieldNames().indexOf(QStringLiteral("Faturalandi"));
        return i >= 0 && AdoFatura->valueAt(r, i).toBool() ? QColor(128, 0, 0) : QColor();
    });

    connect(BTNEkle, &QPushButton::clicked, this, &TFrmIrsaliyeList::BTNEkleClick);
    connect(BTNDuzelt, &QPushButton::clicked, this, &TFrmIrsaliyeList::BTNDuzeltClick);
    connect(BTNSil, &QPushButton::clicked, this, &TFrmIrsaliyeList::BTNSilClick);
    connect(BTNFaturayaGit, &QPushButton::clicked, this, &TFrmIrsaliyeList::BTNFaturayaGitClick);
    connect(ToolButton1, &QPushButton::clicked, this, [this] { close(); });
    connect(DBGCxStokHareket->view(), &QTableView::doubleClicked, this, [this] { BTNDuzeltClick(); });
    // The type switch fetches the list again at once, so the rows shown match the type that
    // BTNEkleClick will use.
    connect(RDIslemTuru, &vn::ui::DbRadioGroup::clicked, this, [this] { BTNAcFaturalarClick(); });
    addKey(Qt::Key_Escape, [this] { close(); });
}

// The two number boxes swap their usual roles here: EdtFaturaNo filters by the linked invoice and
// EdtIrsaliyeNo by the note's own number. IrsaliyeNo is emptied so that the same number is not
// also applied as a second condition.
void TFrmIrsaliyeList::FiltreDoldur(TBelgeListeFiltresi& f) const
{
    f.IslemKodu = RDIslemTuru->itemIndex();
    f.FaturalanmisGizle = CBFaturalanmisGizle->isChecked();
    f.BagliFaturaNo = EdtFaturaNo->text();
    f.EvrakNo = EdtIrsaliyeNo->text();
    f.IrsaliyeNo.clear();
}

// Extends the base's list instead of replacing it, so the base's amount fields stay in.
QStringList TFrmIrsaliyeList::TutarAlanlari() const
{
    return TBelgeListeTabani::TutarAlanlari() << QStringLiteral("HSB_NetTutar");
}

void TFrmIrsaliyeList::yeniden()
{
    if (FonkDB)
        FonkDB->AdoReLoad(*AdoFatura);
}

// The question names the type chosen in the radio group, and the same index goes to the entry
// window with id 0, which stands for a note that does not exist yet.
void TFrmIrsaliyeList::BTNEkleClick()
{
    const QString tur = RDIslemTuru->itemIndex() == 0 ? QStringLiteral("GİDEN İRSALİYE") : QStringLiteral("GELEN İRSALİYE");
    if (!Dialogs::yesNo(QStringLiteral("DİKKAT"), tur + QStringLiteral(" Eklemek Üzerisiniz \n") + tur +
                                                     QStringLiteral(" Eklemek İstediğinizden Emin misiniz?")))
        return;
    FormGetir(FrmIrsaliyeGiris)->IrsaliyeIslemler(0, RDIslemTuru->itemIndex(), IrsIYYeniEkle);
    yeniden();
}

void TFrmIrsaliyeList::BTNDuzeltClick()
{
    const int id = AktifID();
    if (id == 0)
        return;
    // The type code comes from the row and not from the radio group, so the note opens as what it
    // was stored as.
    FormGetir(FrmIrsaliyeGiris)->IrsaliyeIslemler(id, AdoFatura->value(QStringLiteral("IslemKodu")).toInt(), IrsIYDuzelt);
    yeniden();
}

void TFrmIrsaliyeList::BTNSilClick()
{
    // The right is checked before the row, so a user without it gets the refusal even on an empty
    // list. Only the exact text "SALTOKUNUR" refuses.
    if (AktifKullaniciYetkisi(QStringLiteral("ScrYetkiIrsaliyeler")) == QStringLiteral("SALTOKUNUR")) {
        Dialogs::message(QStringLiteral("İrsaliye silme yetkiniz yok."));
        return;
    }
    const int id = AktifID();
    if (id == 0) {
        Dialogs::message(QStringLiteral("Silinecek Kayda Rastlanmadı"));
        return;
    }
    // This is a warning only; the question after it still lets the user keep the note together
    // with its invoice lines.
    if (AdoFatura->value(QStringLiteral("Faturalandi")).toBool())
        Dialogs::message(QStringLiteral("ÖNEMLİ!\rFaturalandirilmiş İrsaliye Kaydını siliyorsunuz.\rBu irsaliyeyi "
                                        "silerseniz baglı olduğu fatura kalemleride silinir."));
    if (!Dialogs::yesNo(QStringLiteral("DİKKAT"), QStringLiteral("İrsaliye Kaydını Silmek İstiyor musunuz?")))
        return;
    // When the delete fails, SonucGoster reports it and the list stays as it was, without the
    // success message.
    if (!SonucGoster(IrsaliyeSil(AktifBaglam(), id)))
        return;
    Dialogs::message(QStringLiteral("Kayıt başarıyla silindi"));
    BTNAcFaturalarClick();
}

void TFrmIrsaliyeList::BTNFaturayaGitClick()
{
    if (AktifID() == 0)
        return;
    if (!AdoFatura->value(QStringLiteral("Faturalandi")).toBool()) {
        Dialogs::message(QStringLiteral("Bu irsaliye henüz faturalandırılmamış!"));
        return;
    }
    if (!Dialogs::yesNo(QString(), QStringLiteral("İrsaliyenin Bağlı olduğu faturaya gitmek istiyor musunuz?")))
        return;
    // BagliFaturaID is meaningful only for an invoiced note, hence the check above. The note's
    // type code is passed on as the invoice's.
    FormGetir(FrmFaturaGiris)->faturaEkleDuzelt(AdoFatura->value(QStringLiteral("BagliFaturaID")).toInt(), 0,
                                                AdoFatura->value(QStringLiteral("IslemKodu")).toInt(), FIYDuzelt);
    yeniden();
}

void TFrmIrsaliyeList::mIrsaliyeListesi1Click()
{
    // Both list prints pass the same second name; only the template file differs.
    yazdir(QStringLiteral("IrsaliyeList-IrsaliyeListesi1.fr3"), QStringLiteral("Irsaliyeler_IrsaliyeList"));
}

void TFrmIrsaliyeList::mIrsaliyeListesi2Click()
{
    yazdir(QStringLiteral("IrsaliyeList-IrsaliyeListesi2.fr3"), QStringLiteral("Irsaliyeler_IrsaliyeList"));
}
