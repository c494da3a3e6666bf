/*
 * Reshapes the general staff list into a monthly accrual list. The base class brings the dataset,
 * the grid, the month box and the search; this class hides the card commands, adds its own buttons
 * and narrows the rows through the overridden tahakkukKosulu. The bulk run walks the listed
 * members through the accrual dialog one after another and repeats the search at the end.
 */
#include "accounts/FrmPersMaastahakkukList.h"

#include "accounts/FrmPersMaasTahakkuk.h"
#include "accounts/PersKartArama.h"
#include "accounts/PersKartKurali.h"
#include "accounts/PersKartPaneli.h"
#include "core/ui/FormGetir.h"
#include "core/Baglam.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

TfrmPersMaastahakkukList* frmPersMaastahakkukList = nullptr;

TfrmPersMaastahakkukList::TfrmPersMaastahakkukList(QWidget* parent)
    : TfrmPersListesi(TPersPencere::TahakkukListe, "frmPersMaastahakkukList", parent)
{
    setWindowTitle(QStringLiteral("Personel Maaş Tahakkukları"));
    btnCariBul->setText(QStringLiteral("PERSONEL LİSTELE"));
    CbAraUnvan->setText(QStringLiteral("Personel Adı Ara"));
    CBAySecim->setToolTip(QStringLiteral("İşlem AY'ı :"));
    // The card and salary commands of the staff list are not this window's.
    for (QPushButton* b : {BTNPersEkle, BTNPersDuzelt, BTNPersSil, BTNMaasEkle, BTNMaasOde, BTNYazdir})
        b->hide();
    BTNMaasTahakkukEkle =
        vn::ui::named<QPushButton>(this, "BTNMaasTahakkukEkle", QStringLiteral("MAAŞ TAHAKKUK EKLE"));
    BTNTahakkukSorgu = vn::ui::named<QPushButton>(this, "BTNTahakkukSorgu", QStringLiteral("TAHAKKUK SORGU"));
    BTNTahakkukYazdir = vn::ui::named<QPushButton>(this, "BTNTahakkukYazdir", QStringLiteral("  YAZDIR  "));
    PMTahakkukYazdir = new QMenu(BTNTahakkukYazdir);
    // The template name is copied into the lambda because the list being looped over is a
    // temporary that is gone once the loop ends, long before a menu entry is clicked.
    for (const auto& [baslik, sablon] : YazdirSablonlari())
        PMTahakkukYazdir->addAction(baslik, this, [this, s = sablon] { yazdir(s, RaporVeriAdi()); });
    BTNTahakkukYazdir->setMenu(PMTahakkukYazdir);
    // Relies on the first item of the base window's main layout being the button row. Each
    // insertion goes to position 0, so the reversed order here puts the accrual button leftmost,
    // then the query, then printing.
    if (auto* dugmeler = qobject_cast<QBoxLayout*>(anaDuzen()->itemAt(0)->layout())) {
        dugmeler->insertWidget(0, BTNTahakkukYazdir);
        dugmeler->insertWidget(0, BTNTahakkukSorgu);
        dugmeler->insertWidget(0, BTNMaasTahakkukEkle);
    }
    // The same accrual as the staff list's "MAAŞ EKLE": the chosen month's remainder.
    connect(BTNMaasTahakkukEkle, &QPushButton::clicked, this, &TfrmPersListesi::BTNMaasEkleClick);
    connect(BTNTahakkukSorgu, &QPushButton::clicked, this, &TfrmPersMaastahakkukList::BTNTahakkukSorguClick);
    sutunlar({{"Unvan", QStringLiteral("PERSONEL ADI")}, {"TTBuAyAdi", {}}, {"Prs_Maas", {}},
              {"ttBuAyToplamTaahhut", {}}, {"ttBuAyKalanTaahhut", {}}, {"Prs_MaasGunu", {}},
              {"Prs_IseBaslamaTarihi", {}}, {"Prs_IstenCikisTarihi", {}}, {"Prs_IsiBirakti", {}}, {"Adres1", {}},
              {"Sehir1", {}}, {"Ilce1", {}}, {"Tel1", {}}, {"Tel2", {}}, {"Tel3", {}}, {"Tel4", {}},
              {"TTBorc", {}}});
    cxGrid->setColumnCaption(QStringLiteral("TAlacakBakiyesi"), QStringLiteral("KALAN MAAŞ."));
    CBMaasTahakkukGereken = new QCheckBox(QStringLiteral("Sadece Maaş Seçili Ay Tahakkuku Gerekenler"), this);
    CBMaasTahakkukGereken->setObjectName(QStringLiteral("CBMaasTahakkukGereken"));
    CBMaasTahakkukGereken->setChecked(true);
    // Placed before the last item of the main layout, so whatever the base class put at the bottom
    // stays there.
    anaDuzen()->insertWidget(anaDuzen()->count() - 1, CBMaasTahakkukGereken);
}

// The checkbox is created at the end of the constructor, so the pointer is tested for calls that
// come earlier; those pass false, as an unticked box does. The month is read at every call, which
// lets the condition follow the current selection.
vn::db::Query TfrmPersMaastahakkukList::tahakkukKosulu() const
{
    return PersTahakkukKosulu(CBMaasTahakkukGereken && CBMaasTahakkukGereken->isChecked(),
                              PersAyAraligi(SeciliAy()), AktifBaglam().tur);
}

QList<QPair<QString, QString>> TfrmPersMaastahakkukList::YazdirSablonlari()
{
    return {{QStringLiteral("1. Maaş Taahhüt Listesi"), QStringLiteral("Pers-MaasTaahhutListesi1.fr3")},
            {QStringLiteral("2. Maaş Taahhüt Listesi"), QStringLiteral("Pers-MaasTaahhutListesi2.fr3")}};
}

// The right is read again at each show, after the base class has done its own set-up. Just the
// exact value SALTOKUNUR disables the two accrual buttons; printing is not affected.
void TfrmPersMaastahakkukList::FormShow()
{
    TfrmPersListesi::FormShow();
    const bool acik = PersYetkiOku(QStringLiteral("ScrYetkiPersonelHareket")) != QLatin1String("SALTOKUNUR");
    BTNMaasTahakkukEkle->setEnabled(acik);
    BTNTahakkukSorgu->setEnabled(acik);
}

// Closing one dialog without adding does not stop the run, since the result is ignored: three
// listed members mean three dialogs, then one reload.
void TfrmPersMaastahakkukList::BTNTahakkukSorguClick()
{
    if (!ADOCariKart->isOpen() || ADOCariKart->isEmpty()) {
        vn::ui::Dialogs::message(QStringLiteral("Kayıt Bulunamadı."));
        return;
    }
    // The members listed now, each offered once: the list changes as they are accrued.
    QList<int> kisiler;
    const int sutun = ADOCariKart->field(QStringLiteral("CariID")).index();
    for (int r = 0; r < ADOCariKart->rowCount(); ++r)
        kisiler << ADOCariKart->valueAt(r, sutun).toInt();
    // Read once before the first dialog, so the whole run works on one month.
    const QString ay = CBAySecim->currentData().toString();
    for (int id : kisiler)
        FormGetir(FrmPersMaasTahakkuk)->fnkMaasTahakkukSorgu(id, ay, true);
    btnCariBulClick();
}
