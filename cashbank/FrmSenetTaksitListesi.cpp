/*
 * Lists the notes of one instalment series of one account in a read-only grid and prints them.
 * FnkSenetTaksitListeForm is the way in: it points the dataset at the active connection, opens the
 * query of SenetTaksitListeSQL, sets the name label and then shows the window modally. FormShow
 * loads the grid's layout and lays the amount format of the settings over it; FormClose stores the
 * layout under the same name. The grid, the label and the report all read the one dataset, so it
 * is opened before the window is shown.
 */
#include "cashbank/FrmSenetTaksitListesi.h"

#include "cashbank/CekSenetAlanlari.h"
#include "cashbank/CekSenetIslemKurali.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/Fonk.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmSenetTaksitListesi* FrmSenetTaksitListesi = nullptr;

namespace {
// The layout file of the list.
const QString kStlIni = QStringLiteral("cxSenetTaksitListesi.ini");
}  // namespace

// The prefix is part of the table names, which cannot be bound, so it is joined into the text;
// both ids are bound. The alias ALS_CariHareket lets the inner select tie the card to the CariID
// of the outer row. HSB_Unvan is null when no card has that id.
vn::db::Query SenetTaksitListeSQL(const QString& onEk, int TaksitTakipID, int CariID)
{
    vn::db::Query q;
    q.sql = QStringLiteral("Select (select Unvan from ") + onEk + QStringLiteral("ChKart where ") + onEk +
            QStringLiteral("ChKart.CariID =ALS_CariHareket.CariID) as HSB_Unvan, * From ") + onEk +
            QStringLiteral("CariHareket  ALS_CariHareket Where Silindi=False and TaksitTakipID=:TaksitTakipID "
                           "and CariID=:CariID ");
    q.bind(QStringLiteral("TaksitTakipID"), TaksitTakipID);
    q.bind(QStringLiteral("CariID"), CariID);
    return q;
}

TFrmSenetTaksitListesi::TFrmSenetTaksitListesi(QWidget* parent) : vn::ui::Form(parent)
{
    setWindowTitle(QStringLiteral("TAKSİTLİ SENET LİSTESİ"));
    resize(820, 520);
    AdoTaksitList = new vn::db::Dataset(nullptr, this);
    AdoTaksitList->setName(QStringLiteral("AdoTaksitList"));
    AdoTaksitList->setReadOnly(true);
    // The note workspace's computed columns.
    EvrakIslemAlanlari(*AdoTaksitList, EvrakIslemTanimi(ETSenet), &ProgramAyari());

    auto* baslik = vn::ui::named<QLabel>(this, "LblBaslik", QStringLiteral("TAKSİTLİ SENET LİSTESİ"));
    LblUnvan = vn::ui::named<QLabel>(this, "LblUnvan");
    for (QLabel* l : {baslik, LblUnvan}) {
        QFont f = l->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 2);
        l->setFont(f);
    }
    cxTaksitList = vn::ui::named<vn::ui::DataGrid>(this, "cxTaksitList");
    cxTaksitList->setDataset(AdoTaksitList);
    using vn::ui::GridColumn;
    // These two columns belong to the grid but start hidden, so six of the eight show.
    GridColumn kod = GridColumn::field(QStringLiteral("HareketTurKodu"), QStringLiteral("HareketTurKodu"), 40);
    kod.visible = false;
    GridColumn borc = GridColumn::field(QStringLiteral("Borc"), QStringLiteral("BORÇ"), 90);
    borc.visible = false;
    cxTaksitList->setColumns({GridColumn::field(QStringLiteral("EvrakNo"), QStringLiteral("EVRAK NO"), 90),
                              GridColumn::field(QStringLiteral("Tarih"), QStringLiteral("TARİH"), 90),
                              GridColumn::field(QStringLiteral("VadeTarihi"), QStringLiteral("VADE T."), 90),
                              GridColumn::field(QStringLiteral("Aciklama"), QStringLiteral("AÇIKLAMA"), 220),
                              GridColumn::field(QStringLiteral("Tutar"), QStringLiteral("TUTAR"), 100),
                              GridColumn::field(QStringLiteral("HSBTaksitAyTXT"), QStringLiteral("AY"), 80), kod, borc});
    cxTaksitList->setMode(vn::ui::GridEditMode::ReadOnly);
    // This format is for the total under the column; the cells get theirs in FormShow.
    cxTaksitList->setSummary(QStringLiteral("Tutar"), vn::ui::SummaryKind::Sum, QStringLiteral("###,###,##0.00"));
    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("YAZDIR"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("KAPAT"));
    auto* alt = new QHBoxLayout;
    alt->addWidget(BTNYazdir);
    alt->addStretch();
    alt->addWidget(BTNKapat);
    auto* l = new QVBoxLayout(this);
    l->addWidget(baslik);
    l->addWidget(LblUnvan);
    l->addWidget(cxTaksitList, 1);
    l->addLayout(alt);
    connect(BTNYazdir, &QPushButton::clicked, this, &TFrmSenetTaksitListesi::BTNYazdirClick);
    connect(BTNKapat, &QPushButton::clicked, this, [this] { closeWithResult(vn::ui::mrCancel); });
    addKey(Qt::Key_Escape, [this] { closeWithResult(vn::ui::mrCancel); });
}

TFrmSenetTaksitListesi::~TFrmSenetTaksitListesi() = default;

// The modal result is not used: the button and Esc both close with mrCancel, and the caller gets 0
// either way.
int TFrmSenetTaksitListesi::FnkSenetTaksitListeForm(int TaksitTakipID, int CariID,
                                                    TSenetTaksitListeIslem SenetTaksitListeIslem)
{
    const TBaglam b = AktifBaglam();
    // Closed first because the window can be used again: the dataset may still hold the series of
    // the call before.
    AdoTaksitList->close();
    AdoTaksitList->setConnection(b.baglanti);
    AdoTaksitList->setQuery(SenetTaksitListeSQL(b.onEk, TaksitTakipID, CariID));
    // A failed open is reported, but the method goes on and shows the window without rows.
    SonucGoster(TFonkDB::Ac(b, *AdoTaksitList));
    // Cleared when nothing was read, or the name of the account shown before would stay on the
    // label.
    LblUnvan->setText(AdoTaksitList->isOpen() && !AdoTaksitList->isEmpty()
                          ? AdoTaksitList->field(QStringLiteral("HSB_Unvan")).asString()
                          : QString());
    // The grid is ReadOnly from the constructor in all three modes; this call adds the adjustment
    // of Fonk for STLISaltOkunur alone.
    if (SenetTaksitListeIslem == STLISaltOkunur && Fonk)
        Fonk->CxDuzenleme(*cxTaksitList, ITSaltOkunur);
    showModal();
    return 0;
}

void TFrmSenetTaksitListesi::FormShow()
{
    // The layout comes before the formats below, so that the format of the settings is set last.
    if (Fonk)
        Fonk->CxIniKaydetYukle(*cxTaksitList, kStlIni, QStringLiteral("YUKLE"));
    const QString bicim = ProgramAyari().EdtSayiFormatTutar;
    cxTaksitList->setColumnFormat(QStringLiteral("Tutar"), bicim);
    // After a failed open there are no rows to format, so the fields are left alone.
    if (AdoTaksitList->isOpen())
        for (const char* a : {"Borc", "Alacak", "Tutar"})
            AdoTaksitList->field(QLatin1String(a)).displayFormat = bicim;
}

void TFrmSenetTaksitListesi::FormClose()
{
    if (Fonk)
        Fonk->CxIniKaydetYukle(*cxTaksitList, kStlIni, QStringLiteral("KAYDET"));
}

// The callback gives the report its data under the name SenetTaksitList; a layout that reads these
// rows must use that same name.
void TFrmSenetTaksitListesi::BTNYazdirClick()
{
    ceYazdir(
        *cxTaksitList, *AdoTaksitList, QStringLiteral("SenetTaksitListesi.fr3"),
        [this](vn::report::Report& r) { r.setDataset(QStringLiteral("SenetTaksitList"), AdoTaksitList); }, nullptr,
        nullptr, nullptr);
}
