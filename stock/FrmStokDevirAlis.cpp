#include "stock/FrmStokDevirAlis.h"
#include "core/ui/SonucGoster.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "core/Globals.h"
#include "core/ui/KontrolData.h"
#include "core/ProgramAyarlari.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"
#include "stock/StokDevirKurali.h"
#include "stock/StokHareketKurali.h"

#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TFrmStokDevirAlis* FrmStokDevirAlis = nullptr;

using vn::db::Dataset;
using vn::ui::Dialogs;

TFrmStokDevirAlis::TFrmStokDevirAlis(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmStokDevirAlis"));
    setWindowTitle(QStringLiteral("Devir Stok Girişi"));
    AdoDepo = new Dataset(AnaBaglanti(), this);
    AdoStokKart = new Dataset(AnaBaglanti(), this);
    AdoHareket = new Dataset(AnaBaglanti(), this);
    LblStokAdi = vn::ui::named<QLabel>(this, "LblStokAdi");
    QFont kalin = LblStokAdi->font();
    kalin.setBold(true);
    kalin.setPointSize(kalin.pointSize() + 3);
    LblStokAdi->setFont(kalin);
    LblCariUnvan = vn::ui::named<QLabel>(this, "LblCariUnvan");
    LblToplam = vn::ui::named<QLabel>(this, "LblToplam");
    LblToplam->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EdtTarih = vn::ui::named<vn::ui::DbDateEdit>(this, "EdtTarih");
    EdtTarih->bind(AdoHareket, QStringLiteral("Tarih"));
    CmbDepo = vn::ui::named<QComboBox>(this, "CmbDepo");
    EdtMiktar = vn::ui::named<vn::ui::DbAmountEdit>(this, "EdtMiktar");
    EdtMiktar->bind(AdoHareket, QStringLiteral("Miktar"));
    EdtBFiyat = vn::ui::named<vn::ui::DbAmountEdit>(this, "EdtBFiyat");
    EdtBFiyat->bind(AdoHareket, QStringLiteral("BFiyat"));
    EdtAciklama = vn::ui::named<vn::ui::DbEdit>(this, "EdtAciklama");
    EdtAciklama->bind(AdoHareket, QStringLiteral("Aciklama"));
    BTNKaydet = vn::ui::named<QPushButton>(this, "BTNKaydet", QStringLiteral("STOK GİRİŞ İŞLEMİNİ KAYDET"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("KAPAT"));

    auto* sayfa = new QWidget(this);
    auto* form = new QFormLayout(sayfa);
    form->addRow(QStringLiteral("Kayıt Tarihi :"), EdtTarih);
    form->addRow(QStringLiteral("Depo Seçin :"), CmbDepo);
    form->addRow(QStringLiteral("Miktar :"), EdtMiktar);
    form->addRow(QStringLiteral("B.Fiyat :"), EdtBFiyat);
    form->addRow(QStringLiteral("Toplam T."), LblToplam);
    form->addRow(QStringLiteral("Açıklama :"), EdtAciklama);
    form->addRow(QStringLiteral("Cari Hesap :"), LblCariUnvan);
    auto* sekme = new QTabWidget(this);
    sekme->addTab(sayfa, QStringLiteral("İLK DEVİR STOK ALIŞI"));
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(BTNKaydet);
    dugmeler->addStretch();
    dugmeler->addWidget(BTNKapat);
    auto* l = new QVBoxLayout(this);
    l->addWidget(LblStokAdi);
    l->addWidget(sekme, 1);
    l->addLayout(dugmeler);
    resize(480, 340);

    connect(BTNKaydet, &QPushButton::clicked, this, &TFrmStokDevirAlis::BTNKaydetClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmStokDevirAlis::BTNKapatClick);
    connect(CmbDepo, &QComboBox::activated, this, [this](int i) {
        if (i < 0 || !AdoDepo->isOpen() || !AdoHareket->isEditing())
            return;
        AdoDepo->setRecNo(i + 1);
        AdoHareket->field(QStringLiteral("DepoID")).setValue(AdoDepo->field(QStringLiteral("DepoID")).value());
        AdoHareket->field(QStringLiteral("DepoAdi")).setValue(AdoDepo->field(QStringLiteral("DepoAdi")).value());
    });
    AdoHareket->onFieldChange = [this](vn::db::Field&) { toplamGoster(); };
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

void TFrmStokDevirAlis::toplamGoster()
{
    if (!AdoHareket->isOpen() || AdoHareket->isEmpty()) {
        LblToplam->clear();
        return;
    }
    const TStokSatirSonuc r =
        StokSatirHesapla(TfonkStok::SatirGirdisi(*AdoHareket), TStokSatirSecenek::TamBicim());
    LblToplam->setText(vn::ui::formatFloat(ProgramAyari().EdtSayiFormatTutar, r.HSBNetTutar.value_or(0)));
}

int TFrmStokDevirAlis::fnkDevirStokAlis(int iStokID, int /*iDepoID*/, TStokDevirAlisForm iStokDevirAlisForm)
{
    if (iStokID == 0)
        return 0;
    KontrolData->fnkAcDepoListele(*AdoDepo);
    CmbDepo->clear();
    for (int r = 0; AdoDepo->isOpen() && r < AdoDepo->rowCount(); ++r)
        CmbDepo->addItem(AdoDepo->valueAt(r, AdoDepo->field(QStringLiteral("DepoAdi")).index()).toString());
    if (AdoDepo->isOpen())
        AdoDepo->first();
    const TBaglam b = AktifBaglam();
    // Only looked up here: the account is created when the row is saved.
    const int cariID = DevirCariHesabi(b, false).deger;
    LblCariUnvan->setText(kDevirCariUnvan);
    AdoHareket->close();
    AdoHareket->setQuery(TStokDevirSQL::BosHareketSQL(b.onEk));
    if (!SonucGoster(TFonkDB::Ac(b, *AdoHareket)))
        return 0;
    AdoStokKart->close();
    AdoStokKart->setQuery(TfonkStok::StokKartSorgusu(b.tur, b.onEk, iStokID));
    if (!SonucGoster(TFonkDB::Ac(b, *AdoStokKart)) || AdoStokKart->isEmpty())
        return 0;
    LblStokAdi->setText(AdoStokKart->field(QStringLiteral("StokAdi")).asString());
    if (iStokDevirAlisForm != sdaDuzelt)
        return 0;
    AdoHareket->append();
    YeniStokHareketDegerleri(*AdoHareket, cariID, AdoDepo);
    AdoHareket->field(QStringLiteral("Aciklama")).setValue(QStringLiteral("DEVİR ALIŞI"));
    StokKartiniSatiraKoy(*AdoHareket, *AdoStokKart);
    FnkAktarBFiyatIskonto(cariID, iStokID);
    toplamGoster();
    if (!isVisible())
        showModal();
    return 0;
}

void TFrmStokDevirAlis::FnkAktarBFiyatIskonto(int CariID, int StokID)
{
    SonucGoster(TfonkStok::DevirFiyatIskontoAktar(CariID, StokID, *AdoHareket));
}

void TFrmStokDevirAlis::BTNKaydetClick()
{
    if (!AdoHareket->isEditing())
        return;
    const QString soru = AdoStokKart->field(QStringLiteral("StokAdi")).asString() + u'\n' +
                         StokMiktarMetni(AdoHareket->field(QStringLiteral("Miktar")).asFloat()) + u' ' +
                         AdoHareket->field(QStringLiteral("StokBirim")).asString() + u'\n' +
                         QStringLiteral("Devir stok girişi yapmak istiyormusunuz.");
    if (Dialogs::yesNo(QString(), soru))
        SonucGoster(DevirSatiriKaydet(AktifBaglam(), *AdoHareket));
    BTNKapatClick();
}

void TFrmStokDevirAlis::BTNKapatClick()
{
    if (AdoHareket->isEditing())
        AdoHareket->cancel();
    closeWithResult(vn::ui::mrCancel);
}
