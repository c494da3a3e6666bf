/*
 * Builds the invoice list's buttons, filters and columns on the document list base and carries out
 * what they start. The two radio groups feed the filter through FiltreDoldur, and a click on
 * either one runs BTNAcFaturalarClick. New and edit hand over to the invoice window and reload
 * AdoFatura when it returns. Deleting runs through static functions that need no list window: the
 * right is checked, payments are offered for handling, the user confirms, and then FaturaSil runs.
 * The payment window is reached only through the FaturaOdemeYap service, which may be empty.
 */
#include "documents/FrmFaturaList.h"
#include "core/ui/SonucGoster.h"

#include "core/FaturaOdenen.h"
#include "core/FonkDB.h"
#include "core/TutarKurali.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmUyariVer.h"
#include "core/Baglam.h"
#include "core/Globals.h"
#include "core/Yetki.h"
#include "documents/FaturaKurali.h"
#include "documents/FrmFaturaGiris.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

TFrmFaturaList* FrmFaturaList = nullptr;
// Holds no function until one is installed under this name, so test kurulu() before calling it, as
// OdemeleriSor does.
TServis<double(int)> FaturaOdemeYap("FnFatOdemeYap");

using vn::ui::Dialogs;

namespace {

// A read-only user sees the list but deletes nothing.
bool fflSilmeYetkisi()
{
    // Only the exact text SALTOKUNUR refuses; any other value of the right lets the user delete.
    if (AktifKullaniciYetkisi(QStringLiteral("ScrYetkiFaturalar")) != QStringLiteral("SALTOKUNUR"))
        return true;
    Dialogs::message(QStringLiteral("Fatura silme yetkiniz yok"));
    return false;
}

}  // namespace

TFrmFaturaList::TFrmFaturaList(QWidget* parent) : TBelgeListeTabani(FaturaListeTanimi(), QStringLiteral("cxFaturaListe1.ini"), parent)
{
    setObjectName(QStringLiteral("FrmFaturaList"));
    setWindowTitle(QStringLiteral("Tüm Faturalar Listesi"));

    BTNEkle = vn::ui::named<QPushButton>(this, "BTNEkle", QStringLiteral("YENİ FATURA"));
    BTNDuzelt = vn::ui::named<QPushButton>(this, "BTNDuzelt", QStringLiteral(" FATURA DÜZELT "));
    BTNFaturaSil = vn::ui::named<QPushButton>(this, "BTNFaturaSil", QStringLiteral("  FATURA SİL  "));
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("    YAZDIR    "));
    ToolButton1 = vn::ui::named<QPushButton>(this, "ToolButton1", QStringLiteral("   KAPAT   "));
    PopYazdir = new QMenu(this);
    PopYazdir->setObjectName(QStringLiteral("PopYazdir"));
    PopYazdir->addAction(QStringLiteral("Fatura Listesi -1"), this, &TFrmFaturaList::mFaturaListesi1Click);
    PopYazdir->addAction(QStringLiteral("Fatura Listesi -2"), this, &TFrmFaturaList::mFaturaListesi2Click);
    PopYazdir->addAction(QStringLiteral("Ayrıntılı Fatura Dökümü"), this, &TFrmFaturaList::mAyrintiliFaturaDokumuClick);
    BTNYazdir->setMenu(PopYazdir);
    for (QPushButton* b : {BTNEkle, BTNDuzelt, BTNFaturaSil, BTNYazdir})
        aracDuzeni()->addWidget(b);
    aracDuzeni()->addStretch();
    aracDuzeni()->addWidget(ToolButton1);

    RDIslemTuru = vn::ui::named<vn::ui::DbRadioGroup>(this, "RDIslemTuru", QStringLiteral("İŞLEM TÜRÜ"));
    RDIslemTuru->setItems({QStringLiteral("SATIŞ FATURASI"), QStringLiteral("ALIŞ FATURASI")});
    // The item order is part of the logic: the index itself is used as the direction code, 0 for
    // sales and 1 for purchases, both in the filter and for a new invoice. Reordering the items
    // would change what is listed and created.
    RDIslemTuru->setItemIndex(0);
    rdAramaTuru = vn::ui::named<vn::ui::DbRadioGroup>(this, "rdAramaTuru", QStringLiteral("ARAMA TÜRÜ"));
    rdAramaTuru->setItems({QStringLiteral("Tüm Faturalar"), QStringLiteral("Sadece İade Edilenler"),
                           QStringLiteral("Sadece İade Faturaları")});
    rdAramaTuru->setItemIndex(0);
    filtreDuzeni()->addWidget(RDIslemTuru);
    filtreDuzeni()->addWidget(rdAramaTuru);

    btnFaturaGuncelle = vn::ui::named<QPushButton>(this, "btnFaturaGuncelle", QStringLiteral("Kayıtları Güncelle"));
    altDuzeni()->addStretch();
    altDuzeni()->addWidget(btnFaturaGuncelle);

    sutun("HSB_PerakendeCari", QStringLiteral("HSB_PerakendeCari"), 60, false);
    sutun("HSB_IslemKoduTXT", QStringLiteral("İşlm Türü"), 150);
    sutun("EvrakNo", QStringLiteral("Fatura No"), 90);
    sutun("Tarih", QStringLiteral("Tarih"), 120);
    sutun("HSB_Unvan", QStringLiteral("Cari Adı / Ünvanı"), 220);
    sutun("Tutar", QStringLiteral("NET TUTAR"), 100);
    sutun("HSB_OdenenTutar", QStringLiteral("ÖDENEN T."), 100);
    sutun("HSB_KalanOdeme", QStringLiteral("KALAN ÖDEME"), 100);
    sutun("KDVTutar", QStringLiteral("KDV T."), 90);
    sutun("IskontoTutar", QStringLiteral("Top. Isk."), 90);
    sutun("TutarKDVHaric", QStringLiteral("TutarKDVHaric"), 90, false);
    sutun("TutarKDVDahil", QStringLiteral("TutarKDVDahil"), 90, false);
    aciklamaAdresSutunlari();
    sutun("HSB_DepoAdi", QStringLiteral("Varsayılan Depo"), 110);
    sutun("ChKoduTXT", QStringLiteral("Cari Kodu"), 90, false);
    for (const char* alan : {"Tutar", "KDVTutar", "HSB_OdenenTutar", "HSB_KalanOdeme", "IskontoTutar"})
        DBGCxStokHareket->setSummary(QLatin1String(alan), vn::ui::SummaryKind::Sum, QStringLiteral("###,###,###.00"));

    connect(BTNEkle, &QPushButton::clicked, this, &TFrmFaturaList::BTNEkleClick);
    connect(BTNDuzelt, &QPushButton::clicked, this, &TFrmFaturaList::BTNDuzeltClick);
    connect(BTNFaturaSil, &QPushButton::clicked, this, &TFrmFaturaList::BTNFaturaSilClick);
    connect(ToolButton1, &QPushButton::clicked, this, [this] { close(); });
    connect(btnFaturaGuncelle, &QPushButton::clicked, this, &TFrmFaturaList::btnFaturaGuncelleClick);
    connect(DBGCxStokHareket->view(), &QTableView::doubleClicked, this, [this] { BTNDuzeltClick(); });
    // Connected after the starting indexes are set. Each choice runs the list again at once, so
    // there is no separate search step for these two filters.
    for (vn::ui::DbRadioGroup* r : {RDIslemTuru, rdAramaTuru})
        connect(r, &vn::ui::DbRadioGroup::clicked, this, [this] { BTNAcFaturalarClick(); });
    addKey(Qt::Key_Escape, [this] { close(); });
}

// Both indexes go into the filter unchanged. With "ALIŞ FATURASI" and "Sadece İade Edilenler"
// chosen, IslemKodu becomes 1 and AramaTuru 1.
void TFrmFaturaList::FiltreDoldur(TBelgeListeFiltresi& f) const
{
    f.IslemKodu = RDIslemTuru->itemIndex();
    f.AramaTuru = rdAramaTuru->itemIndex();
}

// Each step can end the delete with false: the missing right, an id of 0 or below, a No to the
// question, or a failed FaturaSil. The right comes first because callers other than the list's
// button arrive here without having checked it.
bool TFrmFaturaList::fnkFaturaSil(int xFaturaID)
{
    if (!fflSilmeYetkisi())
        return false;
    if (xFaturaID <= 0)
        return false;
    // Has no result to test: whether the user opened the payments or declined, the delete question
    // still follows, and a Yes there goes on to FaturaSil.
    OdemeleriSor(xFaturaID);
    if (!Dialogs::yesNo(QStringLiteral("DİKKAT"), QStringLiteral("Fatura Kaydını Silmek İstiyor musunuz?")))
        return false;
    if (!SonucGoster(FaturaSil(AktifBaglam(), xFaturaID, QDateTime::currentDateTime())))
        return false;
    Dialogs::message(QStringLiteral("Fatura Kaydı Silindi!"));
    return true;
}

void TFrmFaturaList::OdemeleriSor(int xFaturaID)
{
    // The paid sum is tested through KurusIsaret instead of comparing the double with 0. The ||
    // stops at an unpaid invoice, so the question appears only when there is something paid.
    if (KurusIsaret(FnFaturaOdenenTutar(xFaturaID)) == 0 ||
        !Dialogs::yesNo(QStringLiteral("DİKKAT"),
                        QStringLiteral("Fatura içerisinde ÖDEME kaydı Mevcut.\n Ödemeleri Girmek ve Silmek İstiyor musunuz?")))
        return;
    if (FaturaOdemeYap.kurulu())
        FaturaOdemeYap(xFaturaID);
    else
        Dialogs::message(QStringLiteral("Bu bölüm henüz kullanılamıyor."));
}

void TFrmFaturaList::BTNFaturaSilClick()
{
    // Checked here as well as in fnkFaturaSil, so that a user without the right gets that message
    // even when no row is selected.
    if (!fflSilmeYetkisi())
        return;
    const int id = AktifID();
    if (id == 0) {
        Dialogs::message(QStringLiteral("Silinecek Kayda Rastlanmadı"));
        return;
    }
    // The delete must stay on the left of &&: the balloon window is optional, and with the
    // operands swapped a null FrmUyariVer would skip the delete itself.
    if (fnkFaturaSil(id) && FrmUyariVer)
        FrmUyariVer->UyariVerBalon(BTNFaturaSil, QStringLiteral("Kayıt Başarıyla Silindi."), 5000, QStringLiteral("Kayıt Sil"));
    // Runs after a declined or failed delete too, because payments may have been changed on the
    // way through OdemeleriSor.
    BTNAcFaturalarClick();
}

void TFrmFaturaList::BTNEkleClick()
{
    // Id 0 goes with FIYYeniFatura, and the chosen direction becomes that of the new invoice. The
    // call returns when the invoice window closes, so the reload below picks up what was saved.
    FormGetir(FrmFaturaGiris)->FaturaIslemler(0, RDIslemTuru->itemIndex(), FIYYeniFatura);
    if (FonkDB)
        FonkDB->AdoReLoad(*AdoFatura);
}

void TFrmFaturaList::BTNDuzeltClick()
{
    const int id = AktifID();
    if (id == 0)
        return;
    // The direction is read from the row itself, not from the radio group.
    FormGetir(FrmFaturaGiris)->FaturaIslemler(id, AdoFatura->value(QStringLiteral("IslemKodu")).toInt(), FIYDuzelt);
    if (FonkDB)
        FonkDB->AdoReLoad(*AdoFatura);
}

void TFrmFaturaList::btnFaturaGuncelleClick()
{
    if (!Dialogs::yesNo(QStringLiteral("Uyarı"),
                        QStringLiteral("Kayıt Güncelleme zaman alabilir. Devam etmek istiyor musunuz?")))
        return;
    if (!FonkDB || !AdoFatura->isOpen())
        return;
    QList<int> ids;
    const int idAlan = AdoFatura->fieldNames().indexOf(QStringLiteral("CariHareketID"));
    // Collects the ids of the rows loaded now, so the refresh covers the list as currently
    // filtered and not the whole table.
    for (int i = 0; i < AdoFatura->rowCount(); ++i)
        ids << AdoFatura->valueAt(i, idAlan).toInt();
    const vn::db::Query q = CariKoduGuncelleSorgusu(AktifBaglam().onEk, ids);
    {
        // The block limits the wait cursor's life to the update: it is gone before the reload and
        // the closing message, and on the early return as well.
        vn::ui::WaitCursor imlec;
        // An empty query is not run, yet the reload and the completion message still follow. A
        // failed update is shown and leaves the loaded list as it was.
        if (!q.isEmpty() && !SonucGoster(FonkDB->ExecSQLf(q.sql, q.paramMap())))
            return;
    }
    FonkDB->AdoReLoad(*AdoFatura);
    Dialogs::message(QStringLiteral("İşlem Tamamlandı"));
}

void TFrmFaturaList::mFaturaListesi1Click()
{
    yazdir(QStringLiteral("FaturaList-FaturaListesi1.fr3"), QStringLiteral("Faturalar_FaturaList"));
}

void TFrmFaturaList::mFaturaListesi2Click()
{
    yazdir(QStringLiteral("FaturaList-FaturaListesi2.fr3"), QStringLiteral("Faturalar_FaturaList"));
}

void TFrmFaturaList::mAyrintiliFaturaDokumuClick()
{
    // Unlike the two plain lists, this report names a second data source, Faturalar_FaturaHareket,
    // besides the header list.
    yazdir(QStringLiteral("FaturaList-FaturaListesi-Ayrintili1.fr3"), QStringLiteral("Faturalar_FaturaList"),
           QStringLiteral("Faturalar_FaturaHareket"));
}
