/*
 * Three small windows around the prices and quantities of one stock card: a picker that returns a
 * chosen price, a prompt that writes a differing price back to the card, and a warning about stock
 * levels. Each reads the card afresh through kartAc with a statement from a KartSQL.
 * CTRLStokKontrol links the last two: it checks the card behind a movement row, shows the warning
 * if needed, and passes the row to the price prompt when its unit price differs. The picker and
 * the warning run modally, while the prompt stays open beside the work and closes itself after a
 * time.
 */
#include "stock/StokFiyatPencereleri.h"

#include "core/FonkDB.h"
#include "core/FormGetir.h"
#include "core/Globals.h"
#include "core/ProgramAyarlari.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/Formats.h"
#include "stock/FrmStokKart.h"

#include <QCheckBox>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

// These start as null. CTRLStokKontrol passes the prompt's pointer to FormGetir and works with the
// form it gives back.
TFrmStokFiyatSec* FrmStokFiyatSec = nullptr;
TFrmStokFiyatGuncelleSor* FrmStokFiyatGuncelleSor = nullptr;
TCtrlStokLimitUyar* CtrlStokLimitUyar = nullptr;

using vn::db::Dataset;

namespace {

// Opens one card's statement; false when it gave no row.
bool kartAc(Dataset& ds, const vn::db::Query& q)
{
    // Closed first, so the same data set can be opened with a new statement. Callers treat a
    // missing database object, a failed statement and an unknown card alike: they stop without a
    // message.
    ds.close();
    ds.setReadOnly(true);
    ds.setQuery(q);
    return FonkDB && FonkDB->fnkAdoAktif(ds) && !ds.isEmpty();
}

QString fiyatMetni(double v)
{
    return vn::ui::formatFloat(ProgramAyari().EdtSayiFormatTutar, v);
}

// The window's place in the lower right corner of the screen.
void sagAltaYerlestir(QWidget* w, int sagdan, int alttan)
{
    const QScreen* ekran = w->screen();
    if (!ekran)
        return;
    // The available area leaves out the task bar. With a right edge of 1919, a frame 380 wide and
    // sagdan 20, the window starts at x = 1519.
    const QRect alan = ekran->availableGeometry();
    w->adjustSize();
    w->move(alan.right() - w->frameGeometry().width() - sagdan, alan.bottom() - w->frameGeometry().height() - alttan);
}

}  // namespace

// ================================================================ price picker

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
    // Hidden, because it only carries the chosen price from FiyatSec back to fnkStokFiyatSec as
    // text.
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

vn::db::Query TFrmStokFiyatSec::KartSQL(int tur, const QString& p, int StokID)
{
    vn::db::Query q;
    // StokBakiyeSQL adds the computed balance columns, among them the HSB_ averages that
    // fnkStokFiyatSec lists. The table prefix is part of the text, whereas the ID is bound.
    q.sql = QStringLiteral("Select StokAdi,AlisFiyat1,SatisFiyat1,SatisFiyatPerakende, ") +
            TFrmStokKart::StokBakiyeSQL(tur, p) + QStringLiteral(" From ") + p + QStringLiteral("StokKart  Where StokID=:StokID");
    q.bind(QStringLiteral("StokID"), StokID);
    return q;
}

double TFrmStokFiyatSec::fnkStokFiyatSec(int StokID)
{
    // Resets the result before anything can return. Closing with KAPAT, Escape or a click
    // elsewhere leaves this 0, so a caller cannot tell "nothing chosen" from a chosen price of
    // zero.
    EdtDonus->setText(QStringLiteral("0"));
    if (StokID == 0)
        return 0;
    // Opens beside the mouse pointer, 5 pixels to the right and 5 up.
    move(QCursor::pos() + QPoint(5, -5));
    Dataset kart;
    if (!kartAc(kart, KartSQL(Oturum().VeriTabaniTuru, Oturum().TabloOnEki, StokID)))
        return 0;
    // One row per price, in the order shown. Each second entry must be a column that KartSQL
    // returns, since the loop below reads it by that name.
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
        auto* deger = new QTableWidgetItem(fiyatMetni(v));
        // The cell shows the price in the program's amount format, which may round it. The full
        // number is kept beside the text, and FiyatSec returns that one.
        deger->setData(Qt::UserRole, v);
        deger->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        LstFiyatlar->setItem(r, 0, baslik);
        LstFiyatlar->setItem(r, 1, deger);
    }
    // The price is read after the modal window has closed. If the window is already open it is
    // only refilled, and the text is read at once.
    if (!isVisible())
        showModal();
    return EdtDonus->text().trimmed().toDouble();
}

void TFrmStokFiyatSec::FiyatSec(int satir)
{
    // Seventeen significant digits bring a double back unchanged through text: 0.1 is written as
    // 0.10000000000000001 and reads back as the same value. A row without a price item leaves the
    // 0 in place.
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
            // Checked again once the event loop is back, because by then the window may have been
            // closed by a choice or become active again. Without this a double click's result
            // could be followed by a cancel.
            if (isVisible() && !isActiveWindow())
                closeWithResult(vn::ui::mrCancel);
        });
    return vn::ui::Form::event(e);
}

// ================================================================ price-change prompt

TFrmStokFiyatGuncelleSor::TFrmStokFiyatGuncelleSor(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmStokFiyatGuncelleSor"));
    setWindowTitle(QStringLiteral("Fiyat Güncelleme Uyarısı"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    LblStokAdi = vn::ui::named<QLabel>(this, "LblStokAdi");
    LblMesaj = vn::ui::named<QLabel>(this, "LblMesaj");
    LblMesaj->setWordWrap(true);
    EdtYeniFiyat = vn::ui::named<vn::ui::DbAmountEdit>(this, "EdtYeniFiyat");
    EdtMevcutFiyat = vn::ui::named<vn::ui::DbAmountEdit>(this, "EdtMevcutFiyat");
    EdtMevcutFiyat->setReadOnly(true);
    BTNGuncelle = vn::ui::named<QPushButton>(this, "BTNGuncelle", QStringLiteral("Güncelle"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("KAPAT"));
    // One shot of 25 seconds, wired to the same slot as KAPAT, so an unanswered prompt goes away
    // without changing the card.
    TmrKapat = new QTimer(this);
    TmrKapat->setObjectName(QStringLiteral("TmrKapat"));
    TmrKapat->setSingleShot(true);
    TmrKapat->setInterval(25000);
    auto* fiyatlar = new QGridLayout;
    fiyatlar->addWidget(new QLabel(QStringLiteral("Yeni Stok Fiyatı :"), this), 0, 0);
    fiyatlar->addWidget(EdtYeniFiyat, 0, 1);
    fiyatlar->addWidget(new QLabel(QStringLiteral("Şu anki Stok Fiyatı :"), this), 1, 0);
    fiyatlar->addWidget(EdtMevcutFiyat, 1, 1);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(BTNGuncelle);
    dugmeler->addWidget(BTNKapat);
    auto* l = new QVBoxLayout(this);
    l->addWidget(LblStokAdi);
    l->addWidget(LblMesaj);
    l->addLayout(fiyatlar);
    l->addLayout(dugmeler);
    setFixedWidth(380);
    connect(BTNGuncelle, &QPushButton::clicked, this, &TFrmStokFiyatGuncelleSor::BTNGuncelleClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmStokFiyatGuncelleSor::BTNKapatClick);
    connect(TmrKapat, &QTimer::timeout, this, &TFrmStokFiyatGuncelleSor::BTNKapatClick);
    addKey(Qt::Key_F5, [this] { BTNGuncelleClick(); });
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

// Fills the prompt from the current movement row and shows it without blocking. It does not
// compare the two prices itself; CTRLStokKontrol calls it only when they differ. It returns
// silently if the setting turns it off, if there is no row, or if the card cannot be read.
void TFrmStokFiyatGuncelleSor::fnkStkFiyatGuncelleSor(Dataset& iAdoHareket, const QString& iModulID)
{
    if (ProgramAyari().CBStkFiyatDegislikUyarma || !iAdoHareket.isOpen() || iAdoHareket.isEmpty())
        return;
    const double yeni = iAdoHareket.field(QStringLiteral("BFiyat")).asFloat();
    const int stok = iAdoHareket.field(QStringLiteral("StokID")).asInteger();
    // A zero price is never offered for the card, and without a stock ID there is no card to
    // update.
    if (yeni == 0 || stok == 0)
        return;
    Dataset kart;
    // Borrows the limit window's statement because its * brings all card columns, including
    // whichever price is picked below.
    if (!kartAc(kart, TCtrlStokLimitUyar::KartSQL(Oturum().VeriTabaniTuru, Oturum().TabloOnEki, stok,
                                                  iAdoHareket.field(QStringLiteral("DepoID")).asInteger())))
        return;
    const int islem = iAdoHareket.field(QStringLiteral("IslemKodu")).asInteger();
    QString alan, mesaj;
    // The module is tested first, so PSATIS takes the retail price whatever the operation code.
    // Otherwise 0 means the sale price and 1 the purchase price, and other codes bring no prompt.
    if (iModulID == QLatin1String("PSATIS")) {
        alan = QStringLiteral("SatisFiyatPerakende");
        mesaj = QStringLiteral("Perakande Satış Fiyatı Stok kartı fiyatından farklı. STOK KARTI Perakende Satış FİYATINI "
                               "GÜNCELLEMEK İSTER MİSİNİZ?");
    } else if (islem == 0) {
        alan = QStringLiteral("SatisFiyat1");
        mesaj = QStringLiteral("Satış Fiyatı Stok kartı fiyatından farklı. STOK KARTI SATIŞ FİYATINI GÜNCELLEMEK İSTER MİSİNİZ?");
    } else if (islem == 1) {
        alan = QStringLiteral("AlisFiyat1");
        mesaj = QStringLiteral("Alış Fiyatı Stok kartı fiyatından farklı. STOK KARTI ALIŞ FİYATINI GÜNCELLEMEK İSTER MİSİNİZ?");
    } else {
        return;
    }
    // Card and column are remembered together for BTNGuncelleClick, which may come long after the
    // movement row has moved on. They are set only once all checks have passed, so an abandoned
    // call leaves an open prompt as it was.
    StokID = stok;
    FiyatAlani = alan;
    EdtYeniFiyat->setValue(yeni);
    EdtMevcutFiyat->setValue(kart.field(alan).asFloat());
    LblStokAdi->setText(kart.field(QStringLiteral("StokAdi")).asString());
    LblMesaj->setText(mesaj);
    // Open already: switched in place, the time runs on from the first showing.
    if (isVisible())
        return;
    // Shown before it is placed, since Qt knows the size of the window frame only after the window
    // has been shown.
    showModeless();
    sagAltaYerlestir(this, 20, 35);
    TmrKapat->start();
}

void TFrmStokFiyatGuncelleSor::BTNGuncelleClick()
{
    // FiyatAlani goes into the statement as a column name, which works because it can only be one
    // of the three names set in fnkStkFiyatGuncelleSor. The price is read from the box, so a
    // figure the user corrected there is what gets written.
    if (StokID > 0 && !FiyatAlani.isEmpty() && FonkDB) {
        QVariantMap degerler{{QStringLiteral("Fiyat"), EdtYeniFiyat->valueOr(0)}, {QStringLiteral("StokID"), StokID}};
        FonkDB->ExecSQLf(QStringLiteral("Update ") + Oturum().TabloOnEki + QStringLiteral("StokKart Set ") + FiyatAlani +
                             QStringLiteral("=:Fiyat Where StokID=:StokID"),
                         degerler);
    }
    BTNKapatClick();
}

void TFrmStokFiyatGuncelleSor::BTNKapatClick()
{
    // Stopped before closing, so that a time-out left over from this showing cannot close the next
    // one early.
    TmrKapat->stop();
    close();
}

void TFrmStokFiyatGuncelleSor::FormClose()
{
    // Repeats the stop made in BTNKapatClick. Stopping a timer that is not running does nothing in
    // Qt, so the order of the two does not matter.
    TmrKapat->stop();
}

// ================================================================ stock-limit check

TCtrlStokLimitUyar::TCtrlStokLimitUyar(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("CtrlStokLimitUyar"));
    setWindowTitle(QStringLiteral("Stok Limit Uyarısı"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    LblStokAdi = vn::ui::named<QLabel>(this, "LblStokAdi");
    QFont kalin = LblStokAdi->font();
    kalin.setBold(true);
    LblStokAdi->setFont(kalin);
    LblGiren = vn::ui::named<QLabel>(this, "LblGiren");
    LblCikan = vn::ui::named<QLabel>(this, "LblCikan");
    LblKalan = vn::ui::named<QLabel>(this, "LblKalan");
    LblDepoAdi = vn::ui::named<QLabel>(this, "LblDepoAdi");
    LblDepoKalan = vn::ui::named<QLabel>(this, "LblDepoKalan");
    // The tick is kept nowhere but in this box. It therefore lasts as long as the form object
    // does, and CTRLStokKontrol reads it from here.
    CBUyariVerme = vn::ui::named<QCheckBox>(this, "CBUyariVerme", QStringLiteral("Programı Yeniden Başlatana Kadar Uyarı Verme"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("KAPAT"));
    auto* mik = new QGridLayout;
    // Adds one caption and its value on a grid row, with the value set to the right so that the
    // quantities line up.
    const auto satir = [&](int r, const QString& baslik, QLabel* deger) {
        mik->addWidget(new QLabel(baslik, this), r, 0);
        deger->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        mik->addWidget(deger, r, 1);
    };
    satir(0, QStringLiteral("Giren Stok Mik.:"), LblGiren);
    satir(1, QStringLiteral("Çikan Stok Mik.:"), LblCikan);
    satir(2, QStringLiteral("Kalan Stok Miktarı"), LblKalan);
    auto* depo = new QGroupBox(QStringLiteral("Seçili Depo Durumu"), this);
    auto* dl = new QGridLayout(depo);
    dl->addWidget(LblDepoAdi, 0, 0, 1, 2);
    dl->addWidget(new QLabel(QStringLiteral("Depoda Kalan Stok Durumu :"), depo), 1, 0);
    LblDepoKalan->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dl->addWidget(LblDepoKalan, 1, 1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(LblStokAdi);
    l->addLayout(mik);
    l->addWidget(depo);
    l->addWidget(CBUyariVerme);
    l->addWidget(BTNKapat, 0, Qt::AlignRight);
    setFixedWidth(360);
    connect(BTNKapat, &QPushButton::clicked, this, [this] { closeWithResult(vn::ui::mrOk); });
    addKey(Qt::Key_Escape, [this] { closeWithResult(vn::ui::mrOk); });
}

// Reads the whole card together with its balances, the quantity left in one warehouse and that
// warehouse's name. The price prompt uses it too, so the * must stay in the column list.
vn::db::Query TCtrlStokLimitUyar::KartSQL(int tur, const QString& p, int StokID, int DepoID)
{
    const QString ch = p + QStringLiteral("CariHareket");
    // The warehouse's remaining quantity: every live ledger kind of the card there.
    const QString depoKalan = tur == VT_ACCESS ? QStringLiteral("IIF(sum(GirenStokMik-CikanStokMik) IS NOT NULL, "
                                                                "sum(GirenStokMik-CikanStokMik), 0.0)")
                                               : QStringLiteral("CASE WHEN sum(GirenStokMik-CikanStokMik) IS NOT NULL THEN "
                                                                "sum(GirenStokMik-CikanStokMik) ELSE 0 END");
    vn::db::Query q;
    q.sql = QStringLiteral("Select ") + TFrmStokKart::StokBakiyeSQL(tur, p) + QStringLiteral(", (select ") + depoKalan +
            QStringLiteral(" from ") + ch + QStringLiteral(" where ") + ch + QStringLiteral(".StokID=") + p +
            QStringLiteral("StokKart.StokID and Silindi<>True and HareketTurKodu<100 and DepoID=:DepoID) as HSBDepoKalanMik, "
                           "(select DepoAdi from ") +
            p + QStringLiteral("DepoTanim where DepoID=:DepoID) as HSBDepoAdi,* From ") + p +
            QStringLiteral("StokKart Where StokID=:StokID");
    // Bound once by name, although the text uses :DepoID in both inner selects.
    q.bind(QStringLiteral("DepoID"), DepoID);
    q.bind(QStringLiteral("StokID"), StokID);
    return q;
}

// Takes the current row of AdoHareket and runs two separate checks on its card: first the stock
// levels, then the unit price. The warning is modal, so the price prompt appears only after it has
// been closed.
bool TCtrlStokLimitUyar::CTRLStokKontrol(Dataset& AdoHareket, const QString& iModulID, QWidget* iForm)
{
    Q_UNUSED(iForm);
    if (!AdoHareket.isOpen() || AdoHareket.isEmpty())
        return false;
    Dataset kart;
    if (!kartAc(kart, KartSQL(Oturum().VeriTabaniTuru, Oturum().TabloOnEki,
                              AdoHareket.field(QStringLiteral("StokID")).asInteger(),
                              AdoHareket.field(QStringLiteral("DepoID")).asInteger())))
        return false;
    // Short readers for the card's columns. They refer to kart, so they are valid only while this
    // call runs.
    const auto sayi = [&kart](const char* alan) { return kart.field(QLatin1String(alan)).asFloat(); };
    const auto mantik = [&kart](const char* alan) { return kart.field(QLatin1String(alan)).asBoolean(); };

    // The warning has its own setting; the price prompt below has its own too.
    if (!ProgramAyari().cbStkDusukStokUyarma) {
        const double kalan = sayi("HSB_MikKalanStok");
        // A negative balance warns only when the card asks for it and both the total and the
        // chosen warehouse are below zero. With -3 in total but 2 in the warehouse there is no
        // such warning.
        const bool eksi = mantik("UyarEksiStok") && kalan < 0 && sayi("HSBDepoKalanMik") < 0 && !CBUyariVerme->isChecked();
        // Both limits are themselves allowed. With a minimum of 10 and a maximum of 100, a balance
        // of 10 or 100 passes, while 9 or 101 warns.
        const bool limit = mantik("UyarMaxMinMikAktif") && (kalan > sayi("UyarMaxStokMik") || kalan < sayi("UyarMinStokMik"));
        // An open warning is neither refilled nor shown a second time; a further row is then
        // checked for its price only.
        if ((eksi || limit) && !isVisible()) {
            const QString miktar = ProgramAyari().EdtSayiFormatMiktar;
            LblStokAdi->setText(kart.field(QStringLiteral("StokAdi")).asString());
            LblGiren->setText(vn::ui::formatFloat(miktar, sayi("HSB_MikGirenStok")));
            LblCikan->setText(vn::ui::formatFloat(miktar, sayi("HSB_MikCikanStok")));
            LblKalan->setText(vn::ui::formatFloat(miktar, kalan));
            LblDepoAdi->setText(kart.field(QStringLiteral("HSBDepoAdi")).asString());
            LblDepoKalan->setText(vn::ui::formatFloat(miktar, sayi("HSBDepoKalanMik")));
            // Placed before showing, because showModal holds this code until the window is closed.
            sagAltaYerlestir(this, 20, 40);
            showModal();
        }
    }

    const int islem = AdoHareket.field(QStringLiteral("IslemKodu")).asInteger();
    const double fiyat = AdoHareket.field(QStringLiteral("BFiyat")).asFloat();
    const char* kartFiyati = nullptr;
    // Picks the card price that belongs to the row, and null means no comparison. STOKHAREKET
    // compares sales and purchases, PSATIS only operation 0, and other modules nothing.
    if (iModulID == QLatin1String("STOKHAREKET"))
        kartFiyati = islem == 0 ? "SatisFiyat1" : islem == 1 ? "AlisFiyat1" : nullptr;
    else if (iModulID == QLatin1String("PSATIS") && islem == 0)
        kartFiyati = "SatisFiyatPerakende";
    // The numbers are compared exactly, so even a tiny difference counts: 12.5 against 12.50 is
    // equal, 12.5 against 12.501 is not. A row price of 0 can get through here, but the prompt
    // drops it.
    if (kartFiyati && fiyat != sayi(kartFiyati))
        FormGetir(FrmStokFiyatGuncelleSor)->fnkStkFiyatGuncelleSor(AdoHareket, iModulID);
    return false;
}
