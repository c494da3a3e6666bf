/*
 * Checks the stock card behind a movement row, warns in a modal window when stock is negative or
 * outside its limit, then hands the row to the price form when its price differs from the card's.
 * The constructor builds the window without figures; CTRLStokKontrol reads the card for the row's
 * depot, fills the labels and shows it. Once the card is read, the price step runs whether or not
 * a warning appeared. The result is false on every path.
 */
#include "stock/CtrlStokLimitUyar.h"

#include "core/Baglam.h"
#include "core/ui/FormGetir.h"
#include "core/ui/SonucGoster.h"
#include "core/ProgramAyarlari.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Formats.h"
#include "stock/FrmStokFiyatGuncelleSor.h"
#include "stock/StokBakiyeSQL.h"
#include "stock/StokKartKurali.h"
#include "stock/StokPencereYardimci.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Null until a form is assigned, so it cannot be used before that.
TCtrlStokLimitUyar* CtrlStokLimitUyar = nullptr;

using vn::db::Dataset;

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
    // The tick is kept in the checkbox alone, so it lasts as long as this form object.
    CBUyariVerme = vn::ui::named<QCheckBox>(this, "CBUyariVerme", QStringLiteral("Programı Yeniden Başlatana Kadar Uyarı Verme"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("KAPAT"));
    auto* mik = new QGridLayout;
    // Adds one caption and value pair per row; right alignment lines the figures up under each
    // other.
    const auto satir = [&](int r, const QString& baslik, QLabel* deger) {
        mik->addWidget(new QLabel(baslik, this), r, 0);
        deger->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        mik->addWidget(deger, r, 1);
    };
    satir(0, QStringLiteral("Giren Stok Mik.:"), LblGiren);
    satir(1, QStringLiteral("Çikan Stok Mik.:"), LblCikan);
    satir(2, QStringLiteral("Kalan Stok Miktarı"), LblKalan);
    // The two depot labels start as children of the form; adding them to this group's layout moves
    // them under the group box, which then owns them.
    auto* depo = new QGroupBox(QStringLiteral("Seçili Depo Durumu"), this);
    auto* dl = new QGridLayout(depo);
    dl->addWidget(LblDepoAdi, 0, 0, 1, 2);
    dl->addWidget(new QLabel(QStringLiteral("Depoda Kalan Stok Durumu :"), depo), 1, 0);
    LblDepoKalan->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dl->addWidget(LblDepoKalan, 1, 1);
    // The grid in mik has no parent until addLayout hands it to this layout.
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

bool TCtrlStokLimitUyar::CTRLStokKontrol(Dataset& AdoHareket, const QString& iModulID, QWidget* iForm)
{
    Q_UNUSED(iForm);
    // Without a current row there is no stock or depot number to look up.
    if (!AdoHareket.isOpen() || AdoHareket.isEmpty())
        return false;
    const TBaglam b = AktifBaglam();
    const int stokID = AdoHareket.field(QStringLiteral("StokID")).asInteger();
    const int depoID = AdoHareket.field(QStringLiteral("DepoID")).asInteger();
    Dataset kart;
    // A failed read or a missing card ends the check here, before the price comparison too, since
    // both steps need the card's values.
    if (!SonucGoster(StokPencere::kartAc(b, kart, TStokKartSQL::DepoKartSQL(b.tur, b.onEk, stokID, depoID))) ||
        kart.isEmpty())
        return false;
    const auto sayi = [&kart](const char* alan) { return kart.field(QLatin1String(alan)).asFloat(); };
    const auto mantik = [&kart](const char* alan) { return kart.field(QLatin1String(alan)).asBoolean(); };

    // The warning has its own setting; the price prompt below has its own too.
    if (!ProgramAyari().cbStkDusukStokUyarma) {
        const double kalan = sayi("HSB_MikKalanStok");
        // Both the total and the depot's own stock must be below zero: a total of -2 with 3 left
        // in the depot does not count as negative.
        const bool eksi = mantik("UyarEksiStok") && kalan < 0 && sayi("HSBDepoKalanMik") < 0 && !CBUyariVerme->isChecked();
        // The card's limit status is the one rule of the lists too.
        const bool limit = TStokBakiyeSQL::LimitDisinda(kart.field(QStringLiteral("TTLimitDurumTXT")).asString());
        // While the window is already open, another call leaves its labels as they are and goes on
        // to the price step.
        if ((eksi || limit) && !isVisible()) {
            const QString miktar = ProgramAyari().EdtSayiFormatMiktar;
            LblStokAdi->setText(kart.field(QStringLiteral("StokAdi")).asString());
            LblGiren->setText(vn::ui::formatFloat(miktar, sayi("HSB_MikGirenStok")));
            LblCikan->setText(vn::ui::formatFloat(miktar, sayi("HSB_MikCikanStok")));
            LblKalan->setText(vn::ui::formatFloat(miktar, kalan));
            LblDepoAdi->setText(kart.field(QStringLiteral("HSBDepoAdi")).asString());
            LblDepoKalan->setText(vn::ui::formatFloat(miktar, sayi("HSBDepoKalanMik")));
            // Placed before showModal, which holds this function until the window is closed.
            StokPencere::sagAltaYerlestir(this, 20, 40);
            showModal();
        }
    }

    const int islem = AdoHareket.field(QStringLiteral("IslemKodu")).asInteger();
    const double fiyat = AdoHareket.field(QStringLiteral("BFiyat")).asFloat();
    // Null means no comparison. The module and operation code pick the card column: STOKHAREKET
    // takes SatisFiyat1 for 0 and AlisFiyat1 for 1, PSATIS takes SatisFiyatPerakende for 0, and
    // other pairs stay null.
    const char* kartFiyati = nullptr;
    if (iModulID == QLatin1String("STOKHAREKET"))
        kartFiyati = islem == 0 ? "SatisFiyat1" : islem == 1 ? "AlisFiyat1" : nullptr;
    else if (iModulID == QLatin1String("PSATIS") && islem == 0)
        kartFiyati = "SatisFiyatPerakende";
    // The comparison is exact and works in both directions, so a row at 10.01 or 9.99 against a
    // card price of 10 opens the price step.
    if (kartFiyati && fiyat != sayi(kartFiyati))
        FormGetir(FrmStokFiyatGuncelleSor)->fnkStkFiyatGuncelleSor(AdoHareket, iModulID);
    return false;
}
