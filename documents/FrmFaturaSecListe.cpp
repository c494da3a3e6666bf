/*
 * Lets the user find one invoice and hands it back through a hidden check box and the dataset's
 * current row. Showing the form unticks the box and runs a search; the button, Enter in the number
 * box and a change of kind run the same search again. Applying ticks the box and closes, after
 * which SeciliID reads the id from the row the cursor is on. Nothing is copied at the moment of
 * choice, so the dataset has to stay open and on that row until the caller has read it.
 */
#include "documents/FrmFaturaSecListe.h"
#include "core/ui/SonucGoster.h"

#include "core/FonkDB.h"
#include "core/Baglam.h"
#include "core/ProgramAyarlari.h"
#include "documents/IadeFaturaKurali.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbRadioGroup.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmFaturaSecListe* frmFaturaSecListe = nullptr;

using vn::ui::GridColumn;

TfrmFaturaSecListe::TfrmFaturaSecListe(QWidget* parent) : vn::ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Fatura Listesi Seç"));
    resize(1000, 560);
    AdoFatura.setName(QStringLiteral("AdoFatura"));
    AdoFatura.setReadOnly(true);

    RDIslemTuru = vn::ui::named<vn::ui::DbRadioGroup>(this, "RDIslemTuru", QStringLiteral("İŞLEM TÜRÜ"));
    RDIslemTuru->setItems({QStringLiteral("SATIŞ FATURASI"), QStringLiteral("ALIŞ FATURASI")});
    RDIslemTuru->setColumns(2);
    // Chosen before the signal is connected, so the first search waits for FormShow.
    RDIslemTuru->setItemIndex(0);
    EdtFaturaNo = vn::ui::named<QLineEdit>(this, "EdtFaturaNo");
    EdtFaturaNo->setMaxLength(70);
    BTNAra = vn::ui::named<QPushButton>(this, "BTNAra", QStringLiteral("Arama Yap"));
    cbSecimOK = vn::ui::named<QCheckBox>(this, "cbSecimOK", QStringLiteral("cbSecimOK"));
    // Never shown to the user; it carries the "a choice was made" state from BTNSecimUygulaClick
    // to SeciliID.
    cbSecimOK->hide();
    auto* ust = new QHBoxLayout;
    ust->addWidget(RDIslemTuru);
    ust->addWidget(new QLabel(QStringLiteral("Fatura No"), this));
    ust->addWidget(EdtFaturaNo);
    ust->addWidget(BTNAra);
    ust->addStretch();

    DBGFatura = vn::ui::named<vn::ui::DataGrid>(this, "DBGFatura");
    DBGFatura->setDataset(&AdoFatura);
    struct Sutun {
        const char* alan;
        const char* baslik;
        int genislik;
        bool gorunur;
        bool tutar;
    };
    // The two flags of a row are visibility and amount formatting. Columns with a false first flag
    // are still added to the grid, just not shown at the start.
    static const Sutun sutunlar[] = {
        {"HSB_PerakendeCari", "HSB_PerakendeCari", 60, false, false},
        {"HSB_IslemKoduTXT", "İşlm Türü", 120, true, false},
        {"EvrakNo", "Fatura No", 100, true, false},
        {"Tarih", "Tarih", 90, true, false},
        {"HSB_Unvan", "Cari Adı / Ünvanı", 220, true, false},
        {"Tutar", "NET TUTAR", 100, true, true},
        {"HSB_OdenenTutar", "ÖDENEN T.", 90, true, true},
        {"HSB_KalanOdeme", "KALAN ÖDEME", 105, true, true},
        {"KDVTutar", "KDV T.", 80, true, true},
        {"IskontoTutar", "Top. Isk.", 80, true, true},
        {"TutarKDVHaric", "TutarKDVHaric", 90, false, true},
        {"TutarKDVDahil", "TutarKDVDahil", 90, false, true},
        {"Aciklama", "Aciklama", 160, true, false},
        {"FaturaAdresi", "FaturaAdresi", 160, false, false},
        {"FaturaIli", "İli", 80, false, false},
        {"FaturaIlce", "İlçe", 80, false, false},
        {"FaturaVergiNo", "Vergi No", 90, false, false},
        {"FaturaVergiDairesi", "Vergi Dairesi", 100, false, false},
        {"HSB_DepoAdi", "Varsayılan Depo", 110, false, false},
        {"ChKoduTXT", "Cari Kodu", 90, false, false},
    };
    // The amount format is read from the settings here, once per form, so a later change of the
    // setting does not reach columns already built.
    for (const Sutun& s : sutunlar) {
        GridColumn c = GridColumn::field(QLatin1String(s.alan), QString::fromUtf8(s.baslik), s.genislik);
        c.visible = s.gorunur;
        if (s.tutar)
            c.displayFormat = ProgramAyari().EdtSayiFormatTutar;
        DBGFatura->addColumn(c);
    }
    DBGFatura->setMode(vn::ui::GridEditMode::ReadOnly);

    BTNSecimUygula = vn::ui::named<QPushButton>(this, "BTNSecimUygula", QStringLiteral("SEÇİMİ UYGULA"));
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(cbSecimOK);
    alt->addWidget(BTNSecimUygula);

    auto* l = new QVBoxLayout(this);
    l->addLayout(ust);
    l->addWidget(DBGFatura, 1);
    l->addLayout(alt);

    connect(BTNAra, &QPushButton::clicked, this, &TfrmFaturaSecListe::BTNAraClick);
    connect(EdtFaturaNo, &QLineEdit::returnPressed, this, &TfrmFaturaSecListe::BTNAraClick);
    connect(RDIslemTuru, &vn::ui::DbRadioGroup::itemIndexChanged, this, [this] { BTNAraClick(); });
    connect(BTNSecimUygula, &QPushButton::clicked, this, &TfrmFaturaSecListe::BTNSecimUygulaClick);
    // A double click takes the same path as the button, including its check for an empty list.
    // Escape closes without ticking the box, which SeciliID reports as 0.
    connect(DBGFatura->view(), &QTableView::doubleClicked, this, [this] { BTNSecimUygulaClick(); });
    addKey(Qt::Key_Escape, [this] { closeWithResult(vn::ui::mrCancel); });
}

void TfrmFaturaSecListe::FormShow()
{
    // Cleared first, since the form is reused: a tick left from the last opening would make a
    // cancelled one look like a choice.
    cbSecimOK->setChecked(false);
    BTNAraClick();
}

// An unset kind (index -1) is raised to 0 and searched as sales. The number is trimmed, so " A12 "
// searches for "A12". The outcome goes through SonucGoster, which tells the user of a failure.
void TfrmFaturaSecListe::BTNAraClick()
{
    const TBaglam b = AktifBaglam();
    SonucGoster(FonkDB->fnkListeAc(AdoFatura,
                                   IadeSecimSorgusu(b.onEk, b.tur, std::max(0, RDIslemTuru->itemIndex()),
                                                    EdtFaturaNo->text().trimmed()),
                                   m_sonSorgu, QStringLiteral("CariHareketID")));
}

void TfrmFaturaSecListe::BTNSecimUygulaClick()
{
    // With no row to take, the window stays open and the box unticked.
    if (!AdoFatura.isOpen() || AdoFatura.isEmpty())
        return;
    cbSecimOK->setChecked(true);
    closeWithResult(vn::ui::mrOk);
}

// Gives the id under the cursor at the time of the call, not at the time of the click, so read it
// before searching again or moving the row. The cast is there because field() is not callable on a
// const dataset, while this method only reads.
int TfrmFaturaSecListe::SeciliID() const
{
    if (!cbSecimOK->isChecked() || !AdoFatura.isOpen() || AdoFatura.isEmpty())
        return 0;
    return const_cast<vn::db::Dataset&>(AdoFatura).field(QStringLiteral("CariHareketID")).asInteger();
}
