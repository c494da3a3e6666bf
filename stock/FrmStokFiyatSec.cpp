/*
 * Offers a card's prices in a modal list and returns the one taken as a number. fnkStokFiyatSec()
 * sets EdtDonus to 0, fills the rows and waits in showModal(); FiyatSec() puts the full value into
 * EdtDonus before closing the form. Cancelling leaves the 0 there, which tells the caller that
 * nothing was chosen. A listed price that is itself 0 gives the same answer.
 */
#include "stock/FrmStokFiyatSec.h"

#include "core/Baglam.h"
#include "core/ui/SonucGoster.h"
#include "core/ProgramAyarlari.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Formats.h"
#include "stock/StokKartKurali.h"
#include "stock/StokPencereYardimci.h"

#include <QCursor>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <iterator>

TFrmStokFiyatSec* FrmStokFiyatSec = nullptr;

TFrmStokFiyatSec::TFrmStokFiyatSec(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmStokFiyatSec"));
    setWindowTitle(QStringLiteral("Stok Fiyatı Seç"));
    LblStokAdi = vn::ui::named<QLabel>(this, "LblStokAdi");
    LstFiyatlar = vn::ui::named<QTableWidget>(this, "LstFiyatlar");
    LstFiyatlar->setColumnCount(2);
    LstFiyatlar->horizontalHeader()->hide();
    LstFiyatlar->verticalHeader()->hide();
    LstFiyatlar->horizontalHeader()->setStretchLastSection(true);
    LstFiyatlar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LstFiyatlar->setSelectionBehavior(QAbstractItemView::SelectRows);
    LstFiyatlar->setWordWrap(false);
    LstFiyatlar->setColumnWidth(0, 160);
    LstFiyatlar->verticalHeader()->setDefaultSectionSize(24);
    EdtDonus = vn::ui::named<QLineEdit>(this, "EdtDonus");
    EdtDonus->hide();
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("KAPAT"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(LblStokAdi);
    l->addWidget(LstFiyatlar, 1);
    l->addWidget(BTNKapat);
    resize(330, 290);
    connect(LstFiyatlar, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { FiyatSec(r); });
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmStokFiyatSec::BTNKapatClick);
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

double TFrmStokFiyatSec::fnkStokFiyatSec(int StokID)
{
    // Reset before the early returns: the form is reused, and the last choice would otherwise come
    // back after a cancel.
    EdtDonus->setText(QStringLiteral("0"));
    if (StokID == 0)
        return 0;
    move(QCursor::pos() + QPoint(5, -5));
    const TBaglam b = AktifBaglam();
    vn::db::Dataset kart;
    if (!SonucGoster(StokPencere::kartAc(b, kart, TStokKartSQL::FiyatlarSQL(b.tur, b.onEk, StokID))) || kart.isEmpty())
        return 0;
    // Row order and row count come from this table. The captions hold Turkish letters and go
    // through fromUtf8(); each field name must be a column of FiyatlarSQL().
    static const struct {
        const char* baslik;
        const char* alan;
    } kFiyatlar[] = {{"Satış F.", "SatisFiyat1"},
                     {"Alış F.", "AlisFiyat1"},
                     {"Perk.Satış F.", "SatisFiyatPerakende"},
                     {"Ort.Satış F.", "HSB_OrtBirimFiyatCikanKDVHaric"},
                     {"Ort.Alış F.", "HSB_OrtBirimFiyatGirenKDVHaric"},
                     {"Ort Satış F. KDV Dahil", "HSB_OrtBirimFiyatCikanKDVDahil"},
                     {"Ort.Alış F. KDV Dahil", "HSB_OrtBirimFiyatGirenKDVDahil"}};
    LblStokAdi->setText(kart.field(QStringLiteral("StokAdi")).asString());
    LstFiyatlar->setRowCount(int(std::size(kFiyatlar)));
    for (int r = 0; r < int(std::size(kFiyatlar)); ++r) {
        const double v = kart.field(QLatin1String(kFiyatlar[r].alan)).asFloat();
        auto* baslik = new QTableWidgetItem(QString::fromUtf8(kFiyatlar[r].baslik));
        auto* deger = new QTableWidgetItem(vn::ui::formatFloat(ProgramAyari().EdtSayiFormatTutar, v));
        // The shown text may be rounded, so the number itself travels in UserRole: with a
        // two-decimal format 12.3456 reads 12.35 but is returned as 12.3456.
        deger->setData(Qt::UserRole, v);
        deger->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The table owns its items and deletes the ones it replaces, so refilling on each call
        // leaks nothing.
        LstFiyatlar->setItem(r, 0, baslik);
        LstFiyatlar->setItem(r, 1, deger);
    }
    // A call while the list is open only refills it and returns the 0 set above, without a second
    // modal loop.
    if (!isVisible())
        showModal();
    return EdtDonus->text().trimmed().toDouble();
}

void TFrmStokFiyatSec::FiyatSec(int satir)
{
    if (const QTableWidgetItem* deger = LstFiyatlar->item(satir, 1))
        EdtDonus->setText(QString::number(deger->data(Qt::UserRole).toDouble(), 'g', 17));
    closeWithResult(vn::ui::mrOk);
}

void TFrmStokFiyatSec::BTNKapatClick()
{
    closeWithResult(vn::ui::mrCancel);
}

bool TFrmStokFiyatSec::event(QEvent* e)
{
    // Clicking elsewhere closes it without a choice.
    if (e->type() == QEvent::WindowDeactivate && isVisible())
        QTimer::singleShot(0, this, [this] {
            // Runs after the current events are handled. By then a double click may have closed
            // the form or the focus may have come back, so both are checked again.
            if (isVisible() && !isActiveWindow())
                closeWithResult(vn::ui::mrCancel);
        });
    return vn::ui::Form::event(e);
}
