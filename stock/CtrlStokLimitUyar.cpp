#include "stock/CtrlStokLimitUyar.h"

#include "core/ui/FormGetir.h"
#include "core/Globals.h"
#include "core/ProgramAyarlari.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Formats.h"
#include "stock/FrmStokFiyatGuncelleSor.h"
#include "stock/FrmStokKart.h"
#include "stock/StokPencereYardimci.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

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
    CBUyariVerme = vn::ui::named<QCheckBox>(this, "CBUyariVerme", QStringLiteral("Programı Yeniden Başlatana Kadar Uyarı Verme"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("KAPAT"));
    auto* mik = new QGridLayout;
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
    q.bind(QStringLiteral("DepoID"), DepoID);
    q.bind(QStringLiteral("StokID"), StokID);
    return q;
}

bool TCtrlStokLimitUyar::CTRLStokKontrol(Dataset& AdoHareket, const QString& iModulID, QWidget* iForm)
{
    Q_UNUSED(iForm);
    if (!AdoHareket.isOpen() || AdoHareket.isEmpty())
        return false;
    Dataset kart;
    if (!StokPencere::kartAc(kart, KartSQL(Oturum().VeriTabaniTuru, Oturum().TabloOnEki,
                              AdoHareket.field(QStringLiteral("StokID")).asInteger(),
                              AdoHareket.field(QStringLiteral("DepoID")).asInteger())))
        return false;
    const auto sayi = [&kart](const char* alan) { return kart.field(QLatin1String(alan)).asFloat(); };
    const auto mantik = [&kart](const char* alan) { return kart.field(QLatin1String(alan)).asBoolean(); };

    // The warning has its own setting; the price prompt below has its own too.
    if (!ProgramAyari().cbStkDusukStokUyarma) {
        const double kalan = sayi("HSB_MikKalanStok");
        const bool eksi = mantik("UyarEksiStok") && kalan < 0 && sayi("HSBDepoKalanMik") < 0 && !CBUyariVerme->isChecked();
        const bool limit = mantik("UyarMaxMinMikAktif") && (kalan > sayi("UyarMaxStokMik") || kalan < sayi("UyarMinStokMik"));
        if ((eksi || limit) && !isVisible()) {
            const QString miktar = ProgramAyari().EdtSayiFormatMiktar;
            LblStokAdi->setText(kart.field(QStringLiteral("StokAdi")).asString());
            LblGiren->setText(vn::ui::formatFloat(miktar, sayi("HSB_MikGirenStok")));
            LblCikan->setText(vn::ui::formatFloat(miktar, sayi("HSB_MikCikanStok")));
            LblKalan->setText(vn::ui::formatFloat(miktar, kalan));
            LblDepoAdi->setText(kart.field(QStringLiteral("HSBDepoAdi")).asString());
            LblDepoKalan->setText(vn::ui::formatFloat(miktar, sayi("HSBDepoKalanMik")));
            StokPencere::sagAltaYerlestir(this, 20, 40);
            showModal();
        }
    }

    const int islem = AdoHareket.field(QStringLiteral("IslemKodu")).asInteger();
    const double fiyat = AdoHareket.field(QStringLiteral("BFiyat")).asFloat();
    const char* kartFiyati = nullptr;
    if (iModulID == QLatin1String("STOKHAREKET"))
        kartFiyati = islem == 0 ? "SatisFiyat1" : islem == 1 ? "AlisFiyat1" : nullptr;
    else if (iModulID == QLatin1String("PSATIS") && islem == 0)
        kartFiyati = "SatisFiyatPerakende";
    if (kartFiyati && fiyat != sayi(kartFiyati))
        FormGetir(FrmStokFiyatGuncelleSor)->fnkStkFiyatGuncelleSor(AdoHareket, iModulID);
    return false;
}
