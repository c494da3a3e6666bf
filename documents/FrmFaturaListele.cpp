/*
 * Shows invoice headers for reporting, with printing and grid export but no editing of its own.
 * The constructor sets up the columns and the direction choice on the document list base, and a
 * click on that choice runs BTNAcFaturalarClick. FiltreDoldur turns the choice into the base's
 * filter, while TutarAlanlari supplies a list of amount fields.
 */
#include "documents/FrmFaturaListele.h"

#include "core/ui/FAktarGridForm.h"
#include "core/ui/FormGetir.h"
#include "documents/SiparisListKurali.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbRadioGroup.h"

#include <QHBoxLayout>
#include <QPushButton>

TFrmFaturaListele* FrmFaturaListele = nullptr;


TFrmFaturaListele::TFrmFaturaListele(QWidget* parent)
    : TBelgeListeTabani(FaturaRaporListeTanimi(), QStringLiteral("cxFaturaListeDokum1.ini"), parent)
{
    setObjectName(QStringLiteral("FrmFaturaListele"));
    setWindowTitle(QStringLiteral("Tüm Faturalar Listesi"));

    BTNYazdir = vn::ui::named<QPushButton>(this, "BTNYazdir", QStringLiteral("    YAZDIR    "));
    BTNDisaAktar = vn::ui::named<QPushButton>(this, "BTNDisaAktar", QStringLiteral("DIŞA AKTAR"));
    ToolButton1 = vn::ui::named<QPushButton>(this, "ToolButton1", QStringLiteral("   KAPAT   "));
    for (QPushButton* b : {BTNYazdir, BTNDisaAktar})
        aracDuzeni()->addWidget(b);
    aracDuzeni()->addStretch();
    aracDuzeni()->addWidget(ToolButton1);

    RDIslemTuru = vn::ui::named<vn::ui::DbRadioGroup>(this, "RDIslemTuru", QStringLiteral("İŞLEM TÜRÜ"));
    RDIslemTuru->setItems({QStringLiteral("SATIŞ FATURASI"), QStringLiteral("ALIŞ FATURASI"),
                           QStringLiteral("TÜM FATURALAR")});
    // Starts on sales; set before the clicked signal is connected further down.
    RDIslemTuru->setItemIndex(0);
    filtreDuzeni()->addWidget(RDIslemTuru);

    sutun("HSB_IslemKoduTXT", QStringLiteral("İşlm Türü"), 150);
    sutun("EvrakNo", QStringLiteral("Fatura No"), 90);
    sutun("Tarih", QStringLiteral("Tarih"), 120);
    sutun("ChUnvan", QStringLiteral("Cari Adı / Ünvanı"), 220);
    sutun("Tutar", QStringLiteral("NET TUTAR"), 100);
    sutun("KDVTutar", QStringLiteral("KDV T."), 90);
    sutun("IskontoTutar", QStringLiteral("Top. Isk."), 90);
    aciklamaAdresSutunlari();
    // These fields use their own names as titles and are added with false as the last argument,
    // unlike the columns above.
    for (const char* alan : {"CariHareketID", "CariID", "IslemKodu", "FaturaTurID", "DepoID", "ChKoduTXT"})
        sutun(alan, QLatin1String(alan), 60, false);
    for (const char* alan : {"Tutar", "KDVTutar"})
        DBGCxStokHareket->setSummary(QLatin1String(alan), vn::ui::SummaryKind::Sum, QStringLiteral("###,###,###.00"));

    connect(BTNYazdir, &QPushButton::clicked, this, &TFrmFaturaListele::BTNYazdirClick);
    connect(BTNDisaAktar, &QPushButton::clicked, this, &TFrmFaturaListele::BTNDisaAktarClick);
    connect(ToolButton1, &QPushButton::clicked, this, [this] { close(); });
    connect(RDIslemTuru, &vn::ui::DbRadioGroup::clicked, this, [this] { BTNAcFaturalarClick(); });
    addKey(Qt::Key_Escape, [this] { close(); });
}

void TFrmFaturaListele::FiltreDoldur(TBelgeListeFiltresi& f) const
{
    const int i = RDIslemTuru->itemIndex();
    // Indexes 0 and 1 are the direction codes themselves. "TÜM FATURALAR" has index 2, which is no
    // direction, so it becomes -1; having no item selected (-1) gives the same.
    f.IslemKodu = i == 0 || i == 1 ? i : -1;
    // Drops any order already in the filter, so this list asks for none of its own.
    f.Siralama.clear();
}

QStringList TFrmFaturaListele::TutarAlanlari() const
{
    // Names fields rather than columns: Borc, Alacak, TutarKDVHaric and NetTutar have no column
    // set up in the constructor.
    return {QStringLiteral("Borc"),          QStringLiteral("Alacak"),   QStringLiteral("Tutar"),
            QStringLiteral("TutarKDVHaric"), QStringLiteral("KDVTutar"), QStringLiteral("NetTutar")};
}

void TFrmFaturaListele::BTNYazdirClick()
{
    yazdir(QStringLiteral("FaturaLST-FaturaListesi1.fr3"), QStringLiteral("FtrList_Faturalar"));
}

void TFrmFaturaListele::BTNDisaAktarClick()
{
    // Passes the live grid, not a copy of its rows, so the export form works on the grid as it
    // stands.
    FormGetir(FAktarGridForm)->fnkAktarFormAc(*DBGCxStokHareket);
}
