/*
 * Builds the return panels of the invoice tab and runs their commands on the document held by the
 * window. btnIadeFTRPanelAyarla is the central refresh: it reloads the list of returns, may have
 * the header's state renewed, and then picks the panel. The commands share one order: read the
 * ids, ask the user, store pending edits through faturayiKaydet, and only then move to another
 * invoice or change a link. After a link changes, the header is reloaded before the refresh,
 * because the panels are chosen from the header dataset and not from the database.
 */
#include "documents/FaturaIadeSekmesi.h"
#include "core/ui/SonucGoster.h"

#include "core/FonkDB.h"
#include "core/ui/FormGetir.h"
#include "core/Baglam.h"
#include "core/ProgramAyarlari.h"
#include "documents/FaturaBelge.h"
#include "documents/FrmFaturaSecListe.h"
#include "documents/FrmiadeFaturaDuzenle.h"
#include "documents/IadeFaturaKurali.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using vn::ui::GridColumn;

namespace {

// The label belongs to sahip through Qt's parent link, so no caller deletes it. Wrapping lets the
// long explanations follow the panel's width.
QLabel* fisMetin(QWidget* sahip, const QString& metin, bool kalin = false)
{
    auto* l = new QLabel(metin, sahip);
    l->setWordWrap(true);
    if (kalin) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

}  // namespace

// The document is held by reference and must outlive the tab. Nothing is loaded here: the list
// stays closed and the panels keep their first state until btnIadeFTRPanelAyarla is called.
TFaturaIadeSekmesi::TFaturaIadeSekmesi(TFaturaBelge& belge, std::function<void(int)> acFatura, QWidget* parent)
    : QWidget(parent), m_belge(belge), m_acFatura(std::move(acFatura))
{
    setObjectName(QStringLiteral("TabIadeFaturasi"));
    adoBUL_iadeFat.setName(QStringLiteral("adoBUL_iadeFat"));
    adoBUL_iadeFat.setReadOnly(true);

    const auto dugme = [this](QWidget* sahip, const char* ad, const QString& metin) {
        return vn::ui::named<QPushButton>(sahip, ad, metin);
    };

    pnliadeDuzenle = vn::ui::named<QWidget>(this, "pnliadeDuzenle");
    BTNIadeDuzenle = dugme(pnliadeDuzenle, "BTNIadeDuzenle", QStringLiteral("İade Faturası Düzenle"));
    BTNIadeYap = dugme(pnliadeDuzenle, "BTNIadeYap", QStringLiteral("Bu Faturayı İade Faturası Yap"));
    {
        auto* metinler = new QVBoxLayout;
        metinler->addWidget(fisMetin(pnliadeDuzenle, QStringLiteral("[İade Faturası Düzenle]  bu fatura için bir iade "
                                                                    "faturası düzenler")));
        metinler->addWidget(fisMetin(pnliadeDuzenle, QStringLiteral("Veya"), true));
        metinler->addWidget(fisMetin(pnliadeDuzenle,
                                     QStringLiteral("[Bu Faturayı İade Faturası Yap] Aktif faturayı iade faturası haline "
                                                    "getirir. Bir ana fatura seçmeniz gerekecektir.")));
        metinler->addStretch();
        auto* dugmeler = new QVBoxLayout;
        dugmeler->addWidget(fisMetin(pnliadeDuzenle, QStringLiteral("İade Faturası Ayarları"), true));
        dugmeler->addWidget(BTNIadeDuzenle);
        dugmeler->addWidget(BTNIadeYap);
        dugmeler->addStretch();
        // The two column layouts are created without a parent and get their owner from addLayout.
        // The stretch factors 3 and 2 share spare width as 60 to 40 percent.
        auto* l = new QHBoxLayout(pnliadeDuzenle);
        l->addLayout(metinler, 3);
        l->addLayout(dugmeler, 2);
    }

    pnliadeFaturaAna = vn::ui::named<QWidget>(this, "pnliadeFaturaAna");
    gridIadeList = vn::ui::named<vn::ui::DataGrid>(pnliadeFaturaAna, "gridIadeList");
    gridIadeList->setDataset(&adoBUL_iadeFat);
    gridIadeList->addColumn(GridColumn::button(QStringLiteral("Git"), QStringLiteral("Git"), 40));
    gridIadeList->addColumn(GridColumn::button(QStringLiteral("Iptal"), QStringLiteral("İptal"), 50));
    gridIadeList->addColumn(GridColumn::field(QStringLiteral("EvrakNo"), QStringLiteral("Evrak No"), 110));
    GridColumn net = GridColumn::field(QStringLiteral("NetTutar"), QStringLiteral("Net Tutar"), 100);
    // The amount format is read from the settings once, while the tab is built.
    net.displayFormat = ProgramAyari().EdtSayiFormatTutar;
    gridIadeList->addColumn(net);
    // These columns are hidden in the grid only. The commands read CariHareketID by name from the
    // dataset, so they do not depend on a column being visible.
    for (const char* gizli : {"iadeBagliFatura_No", "Tarih", "iadeBagliFaturaID", "iadeFaturaDurumKodu", "CariHareketID",
                              "CariId", "IslemKodu"}) {
        gridIadeList->addColumn(GridColumn::field(QLatin1String(gizli)));
        gridIadeList->setColumnVisible(QLatin1String(gizli), false);
    }
    gridIadeList->setMode(vn::ui::GridEditMode::ReadOnly);
    {
        auto* metinler = new QVBoxLayout;
        metinler->addWidget(fisMetin(pnliadeFaturaAna,
                                     QStringLiteral("Bu fatura için düzenlenmiş bir iade faturaları listesi"), true));
        metinler->addWidget(fisMetin(pnliadeFaturaAna,
                                     QStringLiteral("Sağ tarafta bu fatura için ilişkilendirilmiş iade faturaları "
                                                    "bulunmaktadır. [Git] butonuna tıklayarak ana faturaya gidebilir "
                                                    "[İptal] butonu ile iade işlemini iptal edebilirsiniz.")));
        metinler->addStretch();
        auto* l = new QHBoxLayout(pnliadeFaturaAna);
        l->addLayout(metinler, 2);
        l->addWidget(gridIadeList, 3);
    }

    pnliadeFatura = vn::ui::named<QWidget>(this, "pnliadeFatura");
    BTNAnaFaturayaGit = dugme(pnliadeFatura, "BTNAnaFaturayaGit", QStringLiteral("Ana faturaya gidin"));
    BTNBaglantiIptal = dugme(pnliadeFatura, "BTNBaglantiIptal", QStringLiteral("Bağlantıyı iptal edin"));
    {
        auto* l = new QVBoxLayout(pnliadeFatura);
        l->addWidget(fisMetin(pnliadeFatura, QStringLiteral("Bu bir iade faturasıdır"), true));
        auto* d = new QHBoxLayout;
        d->addWidget(BTNAnaFaturayaGit);
        d->addWidget(BTNBaglantiIptal);
        d->addStretch();
        l->addLayout(d);
        l->addStretch();
    }

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    // All three panels share one layout. Hidden widgets take no room in it, so the one that is
    // shown fills the tab.
    for (QWidget* p : {pnliadeDuzenle, pnliadeFaturaAna, pnliadeFatura})
        l->addWidget(p);
    // Until the first refresh the tab looks as it does for state 0.
    pnliadeFaturaAna->hide();
    pnliadeFatura->hide();

    connect(BTNIadeDuzenle, &QPushButton::clicked, this, &TFaturaIadeSekmesi::BTNIadeDuzenleClick);
    connect(BTNIadeYap, &QPushButton::clicked, this, &TFaturaIadeSekmesi::BTNIadeYapClick);
    connect(BTNAnaFaturayaGit, &QPushButton::clicked, this, &TFaturaIadeSekmesi::BTNAnaFaturayaGitClick);
    connect(BTNBaglantiIptal, &QPushButton::clicked, this, &TFaturaIadeSekmesi::btnIadeIptal);
    // Each button column other than "Git" ends in the cancel command, so a further button column
    // needs its own branch here. The row number is ignored: the handlers work on the dataset's
    // current row.
    connect(gridIadeList, &vn::ui::DataGrid::buttonClicked, this, [this](const QString& sutun, int) {
        if (sutun == QStringLiteral("Git"))
            gridIadeListGitClick();
        else
            btnIadeIptal();
    });
}

// Gives 0 for a closed or empty header and for an unknown field as well as for a stored 0. The
// callers therefore treat 0 as "none" and cannot tell these cases apart.
int TFaturaIadeSekmesi::alan(const char* ad) const
{
    vn::db::Dataset& ft = m_belge.AdoFatura;
    if (!ft.isOpen() || ft.isEmpty())
        return 0;
    const vn::db::Field* f = ft.findField(QLatin1String(ad));
    return f ? f->asInteger() : 0;
}

// An unwritten header counts as id 0, which the commands that change something refuse.
int TFaturaIadeSekmesi::faturaID() const
{
    return m_belge.Yazildi() ? alan("CariHareketID") : 0;
}

// Read only counts as success, so that moving to a linked invoice still works there. Otherwise the
// line is posted first, then the header, then the sums are renewed, and the write-back comes last
// and decides the result. A failure of the line or header stops the rest, while a failure of the
// sums is shown and the write-back still runs.
bool TFaturaIadeSekmesi::faturayiKaydet()
{
    if (m_belge.SaltOkunur())
        return true;
    if (!SonucGoster(m_belge.SatirKaydet()) || !SonucGoster(m_belge.BaslikKaydet()))
        return false;
    SonucGoster(m_belge.BakiyeHesapla());
    return SonucGoster(m_belge.KalemGuncelle());
}

void TFaturaIadeSekmesi::git(int id)
{
    // The window would be left without an invoice on a deleted one.
    if (!m_acFatura)
        return;
    // The link may be older than the deletion of its target, so the invoice is looked up right
    // before the move. A failed lookup and a missing invoice both leave the window where it is.
    const TDegerSonuc<bool> var = IadeFaturaVar(AktifBaglam(), id);
    if (!SonucGoster(var))
        return;
    if (!var.deger) {
        vn::ui::Dialogs::message(QStringLiteral("Bağlı fatura bulunamadı! Silinmiş olabilir."));
        return;
    }
    // The callback makes the window load another invoice, so the callers do nothing after git.
    m_acFatura(id);
}

void TFaturaIadeSekmesi::btnBulIadeFaturalari()
{
    // The old result is closed before the query is replaced, since the invoice's id may have
    // changed since the last call.
    adoBUL_iadeFat.close();
    adoBUL_iadeFat.setQuery(IadeListeSorgusu(AktifBaglam().onEk, faturaID()));
    SonucGoster(FonkDB->fnkAdoAktif(adoBUL_iadeFat));
}

void TFaturaIadeSekmesi::btnIadeFTRPanelAyarla()
{
    btnBulIadeFaturalari();
    const int id = faturaID();
    // The order of the conditions matters. A list that failed to open is not taken for an empty
    // one, so state 1 is not dropped on a failed read. BaslikKaydet stands last because it writes:
    // it runs only when all the other conditions hold, and it stores pending header edits before
    // the reload below.
    if (id > 0 && !m_belge.SaltOkunur() && alan("iadeFaturaDurumKodu") == 1 && adoBUL_iadeFat.isOpen() &&
        adoBUL_iadeFat.isEmpty() && SonucGoster(m_belge.BaslikKaydet())) {
        const TDegerSonuc<bool> degisti = IadeDurumYenile(AktifBaglam(), id);
        SonucGoster(degisti);
        if (degisti.deger)
            FonkDB->AdoReLoad(m_belge.AdoFatura);
    }
    // The state is read again here because the reload may have changed it. A panel number other
    // than 0, 1 or 2 would hide all three panels.
    const int panel = IadePanelNo(alan("iadeFaturaDurumKodu"));
    pnliadeDuzenle->setVisible(panel == 0);
    pnliadeFaturaAna->setVisible(panel == 1);
    pnliadeFatura->setVisible(panel == 2);
    // Building and linking need a written invoice that may be changed.
    const bool yazilabilir = id > 0 && !m_belge.SaltOkunur();
    // BTNAnaFaturayaGit is left out on purpose of use: going to the main invoice changes no link
    // and stays possible in read only mode.
    for (QPushButton* b : {BTNIadeDuzenle, BTNIadeYap, BTNBaglantiIptal})
        b->setEnabled(yazilabilir);
    gridIadeList->setColumnVisible(QStringLiteral("Iptal"), yazilabilir);
}

void TFaturaIadeSekmesi::BTNIadeDuzenleClick()
{
    const int id = faturaID();
    if (id <= 0 || m_belge.SaltOkunur() ||
        !vn::ui::Dialogs::yesNo(QString(),
                                QStringLiteral("UYARI! Bu fatura için bir iade faturası düzenlemek istiyor musunuz?")))
        return;
    if (!faturayiKaydet())
        return;
    // A positive result is the id of the new return, which is opened in place of this invoice.
    // Otherwise the invoice stays and only the panels are refreshed.
    const int yeni = FormGetir(frmiadeFaturaDuzenle)->fnkIadeFaturaDuzenle(id);
    if (yeni > 0)
        git(yeni);
    else
        btnIadeFTRPanelAyarla();
}

void TFaturaIadeSekmesi::BTNIadeYapClick()
{
    const int id = faturaID();
    if (id <= 0 || m_belge.SaltOkunur() ||
        !vn::ui::Dialogs::yesNo(QString(), QStringLiteral("UYARI! Bu faturayı iade faturası yapmak üzeresiniz\rListeden "
                                                          "iade edilecek fatura seçin.\rFatura kalemleri otomatik olarak "
                                                          "aktarılmayacaktır.\rDevam etmek istiyor musunuz?.")))
        return;
    TfrmFaturaSecListe* secim = FormGetir(frmFaturaSecListe);
    secim->showModal();
    // The choice comes before the save, so leaving the list without a selection posts nothing.
    const int ana = secim->SeciliID();
    if (ana <= 0 || !faturayiKaydet())
        return;
    const TSonuc s = IadeFaturasiYap(AktifBaglam(), id, ana);
    SonucGoster(s);
    // A failed statement is told twice: the error window, then in words.
    if (s.tur == TSonuc::VeriHatasi)
        vn::ui::Dialogs::message(IadeYapHataMesaji());
    // Only a success changes the stored header, so only then is it reloaded. The panels are
    // refreshed in both cases.
    if (s)
        FonkDB->AdoReLoad(m_belge.AdoFatura);
    btnIadeFTRPanelAyarla();
}

void TFaturaIadeSekmesi::BTNAnaFaturayaGitClick()
{
    // A link of 0 means there is no main invoice, and the command ends without a message.
    const int ana = alan("iadeBagliFaturaID");
    if (ana == 0 || !vn::ui::Dialogs::yesNo(QString(), QStringLiteral("UYARI! Bağlı Ana Faturaya gitmek istiyor musunuz. ?")))
        return;
    if (faturayiKaydet())
        git(ana);
}

void TFaturaIadeSekmesi::gridIadeListGitClick()
{
    if (!adoBUL_iadeFat.isOpen() || adoBUL_iadeFat.isEmpty() || alan("iadeBagliFaturaID") == 0)
        return;
    // The target is taken before the question and the save, so that neither can change which
    // invoice is opened.
    const int hedef = adoBUL_iadeFat.field(QStringLiteral("CariHareketID")).asInteger();
    if (!vn::ui::Dialogs::yesNo(QString(), QStringLiteral("UYARI! Bağlı İade Faturaya gitmek istiyor musunuz. ?")))
        return;
    if (faturayiKaydet())
        git(hedef);
}

void TFaturaIadeSekmesi::btnIadeIptal()
{
    const int id = faturaID();
    const int durum = alan("iadeFaturaDurumKodu");
    if (id <= 0 || m_belge.SaltOkunur())
        return;
    // A returned invoice cuts the list's row; a return its own link.
    int ana = 0, iade = 0;
    // Both branches lead to the same pair. If invoice 50 is a return of invoice 40, opening 50
    // gives ana 40 from its link and iade 50. Opening 40 with the list on row 50 gives ana 40 and
    // iade 50 too.
    if (durum == 2) {
        ana = alan("iadeBagliFaturaID");
        iade = id;
    } else if (adoBUL_iadeFat.isOpen() && !adoBUL_iadeFat.isEmpty()) {
        ana = id;
        iade = adoBUL_iadeFat.field(QStringLiteral("CariHareketID")).asInteger();
    } else {
        return;
    }
    if (!vn::ui::Dialogs::yesNo(QString(), QStringLiteral("UYARI! Bu işlem iade faturası bağlantısını koparacaktır. "
                                                          "?\rBağlı herhangi bir fatura silinmeyecek\rDevam etmek istiyor "
                                                          "musunuz?")))
        return;
    if (!faturayiKaydet())
        return;
    // The link is cut only after the pending edits are stored, because the header is reloaded from
    // the database right afterwards.
    if (!SonucGoster(IadeBaglantiKopar(AktifBaglam(), ana, iade)))
        return;
    FonkDB->AdoReLoad(m_belge.AdoFatura);
    vn::ui::Dialogs::message(QStringLiteral("Bağlantı Başarıyla Koparıldı"));
    btnIadeFTRPanelAyarla();
}
