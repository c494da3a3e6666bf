#include "documents/FrmFaturaGiris.h"

#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "core/FormGetir.h"
#include "core/FrmUyariVer.h"
#include "core/FrmYazdirDizayn.h"
#include "core/Globals.h"
#include "core/GridYardimci.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "documents/FrmFaturaOdeme.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TFrmFaturaGiris* FrmFaturaGiris = nullptr;

using vn::ui::GridColumn;

namespace {

QString fgTutar(double x)
{
    return QLocale().toString(x, 'f', 2);
}

}  // namespace

TFrmFaturaGiris::TFrmFaturaGiris(QWidget* parent) : vn::ui::Form(parent)
{
    setWindowTitle(QStringLiteral("FATURA GİRİŞİ"));
    setWindowState(Qt::WindowMaximized);

    LblIslemTuru = vn::ui::named<QLabel>(this, "LblIslemTuru");
    QFont kalin = LblIslemTuru->font();
    kalin.setBold(true);
    kalin.setPointSize(kalin.pointSize() + 4);
    LblIslemTuru->setFont(kalin);

    const auto dugme = [this](const char* ad, const QString& metin) {
        return vn::ui::named<QPushButton>(this, ad, metin);
    };
    BTNEkle = dugme("BTNEkle", QStringLiteral("YENİ HAREKET (F3)"));
    BTNStokDegistir = dugme("BTNStokDegistir", QStringLiteral(" STOK DEĞİŞTİR  (F4)"));
    BTNKaydet = dugme("BTNKaydet", QStringLiteral(" KAYDET (F5) "));
    BTNOdeme1 = dugme("BTNOdeme1", QStringLiteral(" ÖDEME YAP (F6) "));
    BTNHarSil = dugme("BTNHarSil", QStringLiteral("     SİL (F8)    "));
    BTNYazdir = dugme("BTNYazdir", QStringLiteral(" YAZDIR "));
    BTNYukle = dugme("BTNYukle", QStringLiteral(" YÜKLE "));
    BTNYukle->setToolTip(QStringLiteral("Firmaya ait Sipariş, İrsaliye varsa yükleyin."));
    Kapat = dugme("Kapat", QStringLiteral("   KAPAT   "));
    auto* arac = new QHBoxLayout;
    for (QPushButton* b : {BTNEkle, BTNStokDegistir, BTNKaydet, BTNOdeme1, BTNHarSil, BTNYazdir, BTNYukle})
        arac->addWidget(b);
    arac->addStretch(1);
    arac->addWidget(Kapat);

    // ---- header
    PNLFaturaBaslik = vn::ui::named<QWidget>(this, "PNLFaturaBaslik");
    EdtCariSec = vn::ui::named<vn::ui::DbEdit>(this, "EdtCariSec");
    EdtCariSec->bind(&Belge.AdoFatura, QStringLiteral("ChUnvan"));
    EdtCariSec->setReadOnly(true);
    EdtCariSec->setToolTip(QStringLiteral("F6- Cari Hesap Seçin."));
    BTNCariSecDegistir = dugme("BTNCariSecDegistir", QStringLiteral("Firma Seç"));
    EdtEvrakNo = vn::ui::named<vn::ui::DbEdit>(this, "EdtEvrakNo");
    EdtEvrakNo->bind(&Belge.AdoFatura, QStringLiteral("EvrakNo"));
    EdtEvrakNo->setToolTip(QStringLiteral("CTRL+F6- Otomatik Kod verin."));
    EdtTarih = vn::ui::named<vn::ui::DbDateEdit>(this, "EdtTarih");
    EdtTarih->bind(&Belge.AdoFatura, QStringLiteral("Tarih"));
    EdtAciklama = vn::ui::named<vn::ui::DbEdit>(this, "EdtAciklama");
    EdtAciklama->bind(&Belge.AdoFatura, QStringLiteral("Aciklama"));
    auto* cari = new QHBoxLayout;
    cari->addWidget(EdtCariSec, 1);
    cari->addWidget(BTNCariSecDegistir);
    auto* fb = new QFormLayout(PNLFaturaBaslik);
    fb->addRow(QStringLiteral("Cari :"), cari);
    fb->addRow(QStringLiteral("Fatura No :"), EdtEvrakNo);
    fb->addRow(QStringLiteral("Tarih :"), EdtTarih);
    fb->addRow(QStringLiteral("Açıklama :"), EdtAciklama);

    // ---- lines
    edtHZ_Barkod = vn::ui::named<QLineEdit>(this, "edtHZ_Barkod");
    keepEnter(edtHZ_Barkod);  // Enter posts the scanned line here
    auto* barkod = new QHBoxLayout;
    barkod->addWidget(new QLabel(QStringLiteral("Barkod Girin :"), this));
    barkod->addWidget(edtHZ_Barkod, 1);
    DBGCxStokHareket = vn::ui::named<vn::ui::DataGrid>(this, "DBGCxStokHareket");
    DBGCxStokHareket->setDataset(&Belge.ADOStokHareket);
    const struct {
        const char* alan;
        const char* baslik;
        int en;
    } sutunlar[] = {{"StokKoduTXT", "Stok Kodu", 90}, {"Barkod", "Barkod", 110}, {"StokAdi", "Stok Adı", 220},
                    {"Miktar", "Miktar", 70},         {"StokBirim", "Br.", 50},  {"BFiyat", "BFiyat", 90},
                    {"KDVOran", "KDV %", 50},         {"KdvDahil", "KDV Dahil", 60}, {"IskOran1", "1.İsk%", 50},
                    {"Tutar", "Top Fiyat", 100},      {"Aciklama", "Aciklama", 200}};
    for (const auto& s : sutunlar)
        DBGCxStokHareket->addColumn(GridColumn::field(QLatin1String(s.alan), QString::fromUtf8(s.baslik), s.en));

    // ---- sums
    PNLFaturaAlt = vn::ui::named<QWidget>(this, "PNLFaturaAlt");
    LblToplam = vn::ui::named<QLabel>(this, "LblToplam");
    LblKDVTutar = vn::ui::named<QLabel>(this, "LblKDVTutar");
    LblNetTutar = vn::ui::named<QLabel>(this, "LblNetTutar");
    LblNetTutar->setFont(kalin);
    for (QLabel* e : {LblToplam, LblKDVTutar, LblNetTutar}) {
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("999.999.999,99")));
    }
    auto* fa = new QFormLayout(PNLFaturaAlt);
    fa->addRow(QStringLiteral("Toplam :"), LblToplam);
    fa->addRow(QStringLiteral("KDV Tutarı :"), LblKDVTutar);
    fa->addRow(QStringLiteral("Net Tutar :"), LblNetTutar);

    auto* ust = new QHBoxLayout;
    ust->addWidget(PNLFaturaBaslik, 1);
    ust->addWidget(PNLFaturaAlt);
    auto* l = new QVBoxLayout(this);
    l->addWidget(LblIslemTuru);
    l->addLayout(arac);
    l->addLayout(ust);
    l->addLayout(barkod);
    l->addWidget(DBGCxStokHareket, 1);
    l->addWidget(ekSekmelerKur());
    yazdirKur();

    connect(BTNCariSecDegistir, &QPushButton::clicked, this, &TFrmFaturaGiris::BTNCariSecDegistirClick);
    connect(BTNEkle, &QPushButton::clicked, this, &TFrmFaturaGiris::BTNEkleClick);
    connect(BTNStokDegistir, &QPushButton::clicked, this, &TFrmFaturaGiris::BTNStokDegistirClick);
    connect(BTNKaydet, &QPushButton::clicked, this, &TFrmFaturaGiris::BTNKaydetClick);
    connect(BTNHarSil, &QPushButton::clicked, this, &TFrmFaturaGiris::BTNHarSilClick);
    connect(Kapat, &QPushButton::clicked, this, [this] { closeWithResult(vn::ui::mrCancel); });
    connect(EdtEvrakNo, &QLineEdit::editingFinished, this, &TFrmFaturaGiris::EdtEvrakNoExit);
    connect(edtHZ_Barkod, &QLineEdit::returnPressed, this, &TFrmFaturaGiris::edtHZ_BarkodEnter);
    Belge.ADOStokHareket.afterPost = [this](vn::db::Dataset& ds) {
        // The stock-limit warning comes with the stock subsystem; without it the line is simply saved.
        if (Servis::CTRLStokKontrol.kurulu())
            Servis::CTRLStokKontrol(ds, QStringLiteral("STOKHAREKET"), this);
        toplamlariGoster();
    };
}

QString TFrmFaturaGiris::FaturaIslemler(int iFaturaID, int iIslemTuru, TFaturaIslemYap FaturaIslemYap)
{
    return faturaEkleDuzelt(iFaturaID, 0, iIslemTuru, FaturaIslemYap);
}

QString TFrmFaturaGiris::faturaEkleDuzelt(int iFaturaID, int iCariID, int iIslemTuru, TFaturaIslemYap FaturaIslemYap)
{
    btnOnShow();
    if (Belge.Ac(iFaturaID, iCariID, iIslemTuru, FaturaIslemYap) != TFaturaBelge::TAcilis::Acik)
        return QString();
    BTNAyarlariUygula();
    durumlariUygula();
    if (!isShowingModal())
        showModal();
    return QString();
}

void TFrmFaturaGiris::btnOnShow()
{
    EdtEvrakNo->setFocus();
}

void TFrmFaturaGiris::BTNAcFtHareket()
{
    Belge.SatirlariAc();
    toplamlariGoster();
}

void TFrmFaturaGiris::ButonAcKapa()
{
    const bool yazildi = Belge.Yazildi() && !Belge.SaltOkunur();
    for (QPushButton* b : {BTNEkle, BTNStokDegistir, BTNOdeme1, BTNYazdir, BTNYukle, BTNHarSil, BTNKaydet})
        b->setEnabled(yazildi);
    BTNYazdir->setEnabled(Belge.Yazildi());
    if (!Belge.SaltOkunur() && !Belge.Yazildi() &&
        Belge.AdoFatura.field(QStringLiteral("CariID")).asInteger() == 0 && FrmUyariVer)
        FrmUyariVer->UyariVerBalon(BTNCariSecDegistir, QStringLiteral("Fatura Edilecek Cariyi Seçin (Kısayol Ctrl+F6)"),
                                   5000, QStringLiteral("CARİ SEÇİN"));
}

void TFrmFaturaGiris::durumlariUygula()
{
    const bool acik = !Belge.SaltOkunur();
    PNLFaturaBaslik->setEnabled(acik);
    PNLFaturaAlt->setEnabled(acik);
    BTNCariSecDegistir->setEnabled(acik);
    DBGCxStokHareket->setMode(acik ? vn::ui::GridEditMode::EditAppend : vn::ui::GridEditMode::ReadOnly);
    LblIslemTuru->setText(FaturaIslemTuru(Belge.AdoFatura.field(QStringLiteral("IslemKodu")).asInteger()));
    ButonAcKapa();
    toplamlariGoster();
}

void TFrmFaturaGiris::BTNBakiyeHesapla()
{
    Belge.BakiyeHesapla();
    toplamlariGoster();
}

void TFrmFaturaGiris::BTNFaturaKalemGuncelle()
{
    Belge.KalemGuncelle();
}

void TFrmFaturaGiris::toplamlariGoster()
{
    vn::db::Dataset& t = Belge.HSBFaturaTutar;
    const auto deger = [&](const char* alan) {
        return t.isOpen() && !t.isEmpty() ? t.field(QLatin1String(alan)).asFloat() : 0.0;
    };
    LblToplam->setText(fgTutar(deger("TT_TutarKDVHaric")));
    LblKDVTutar->setText(fgTutar(deger("TT_KDVTutar_TevkDahil")));
    LblNetTutar->setText(fgTutar(deger("TT_NetTutar")));
    const char* const kesintiler[] = {"TT_KesintiTutar1", "TT_KesintiTutar2", "TT_KesintiTutar3", "TT_KesintiTutar4",
                                      "TT_KesintiTutar5"};
    for (int i = 0; i < 5; ++i)
        LblKesintiTutarDeger[i]->setText(fgTutar(deger(kesintiler[i])));
}

void TFrmFaturaGiris::BTNCariSecDegistirClick()
{
    if (Belge.SaltOkunur())
        return;
    const TCariKartSecimi s = Servis::FrmCariKartSecGoster();
    if (!s.CBCariSecimOK || !s.ADOCariSec || s.ADOCariSec->isEmpty())
        return;
    if (Belge.CariAta(s.ADOCariSec->field(QStringLiteral("CariID")).asInteger())) {
        durumlariUygula();
        edtHZ_Barkod->setFocus();
    }
}

void TFrmFaturaGiris::EdtEvrakNoExit()
{
    if (Belge.SaltOkunur() || !Belge.AdoFatura.isOpen())
        return;
    const QString no = EdtEvrakNo->text();
    const int id = Belge.AdoFatura.field(QStringLiteral("CariHareketID")).asInteger();
    if (fnkEvrakNoCTRL(no, id, Belge.AdoFatura.field(QStringLiteral("IslemKodu")).asInteger()) == 0)
        return;
    vn::ui::Dialogs::message(no + QStringLiteral(" nolu Fatura Zaten Mevcut"));
    if (!Belge.AdoFatura.isEditing())
        Belge.AdoFatura.edit();
    Belge.AdoFatura.field(QStringLiteral("EvrakNo")).setValue(QString());
}

void TFrmFaturaGiris::BTNEkleClick()
{
    if (Belge.SatirEkle())
        BTNStokDegistirClick();
}

void TFrmFaturaGiris::BTNStokDegistirClick()
{
    vn::db::Dataset& satir = Belge.ADOStokHareket;
    if (!satir.isOpen() || Belge.SaltOkunur())
        return;
    vn::db::Dataset* kart = Servis::fnkStokBulSec(QString(), QStringLiteral("StokAdi"));
    if (!kart || kart->isEmpty())
        return;
    if (!satir.isEditing())
        satir.edit();
    for (const char* a : {"StokID", "Barkod", "StokKoduTXT", "StokAdi", "StokBirim"})
        satir.field(QLatin1String(a)).setValue(kart->field(QLatin1String(a)).value());
    for (int i = 1; i <= 5; ++i)
        if (vn::db::Field* f = kart->findField(QStringLiteral("EkAlan%1").arg(i)))
            satir.field(QStringLiteral("stok_ekalan%1").arg(i)).setValue(f->value());
    fonkStok->FnkAktarBFiyatIskonto(satir.field(QStringLiteral("CariID")).asInteger(),
                                    satir.field(QStringLiteral("StokID")).asInteger(), satir);
}

void TFrmFaturaGiris::BTNKaydetClick()
{
    if (Belge.SaltOkunur())
        return;
    if (Belge.BaslikKaydet() && Belge.SatirKaydet()) {
        toplamlariGoster();
        vn::ui::Dialogs::message(QStringLiteral("Fatura başarıyla kaydedildi!"));
    }
}

void TFrmFaturaGiris::BTNHarSilClick()
{
    vn::db::Dataset& satir = Belge.ADOStokHareket;
    if (Belge.SaltOkunur() || !satir.isOpen() || satir.isEmpty())
        return;
    const int id = satir.field(QStringLiteral("CariHareketID")).asInteger();
    if (vn::ui::Dialogs::yesNo(QStringLiteral("DİKKAT"), QStringLiteral("Hareket Kaydını Silmek İstiyor musunuz?"))) {
        if (id <= 0) {
            satir.cancel();
        } else {
            QString hata;
            if (FaturaSatirSil(*AnaBaglanti(), Oturum().TabloOnEki, Oturum().VeriTabaniTuru, id,
                               QDateTime::currentDateTime(), &hata))
                vn::ui::Dialogs::message(QStringLiteral("Kayıt başarıyla silindi"));
            else
                vn::ui::Dialogs::error(QString(), hata);
        }
    }
    BTNAcFtHareket();
}

void TFrmFaturaGiris::edtHZ_BarkodEnter()
{
    const QString metin = edtHZ_Barkod->text().trimmed();
    if (metin.isEmpty() || !Belge.Yazildi() || Belge.SaltOkunur())
        return;
    QApplication::beep();
    vn::db::Dataset& satir = Belge.ADOStokHareket;
    // The empty line an open list starts with takes the first barcode.
    const bool bosSatir = satir.state() == vn::db::DatasetState::Insert &&
                          satir.field(QStringLiteral("StokID")).asInteger() == 0;
    if (!bosSatir && !Belge.SatirEkle())
        return;
    fonkStok->fnkStokBulHrk(QStringLiteral("Barkod"), metin, QStringLiteral("STOKHAREKET"), satir);
    edtHZ_Barkod->clear();
    edtHZ_Barkod->setFocus();
    if (satir.field(QStringLiteral("StokID")).asInteger() > 0)
        BTNKaydetClick();
}

void TFrmFaturaGiris::keyReleaseEvent(QKeyEvent* e)
{
    const auto calistir = [](QPushButton* b) {
        if (b->isEnabled())
            b->click();
    };
    switch (e->key()) {
    case Qt::Key_F3: calistir(BTNEkle); break;
    case Qt::Key_F4: calistir(BTNStokDegistir); break;
    case Qt::Key_F5: calistir(BTNKaydet); break;
    case Qt::Key_F8: calistir(BTNHarSil); break;
    case Qt::Key_F6:
        if (e->modifiers() & Qt::ControlModifier)
            calistir(BTNCariSecDegistir);
        else
            calistir(BTNOdeme1);
        break;
    default: vn::ui::Form::keyReleaseEvent(e); return;
    }
}

void TFrmFaturaGiris::FormClose()
{
    Belge.Kapat(true);
}

// ---------------------------------------------------------------- settings, printing, payment

QWidget* TFrmFaturaGiris::ekSekmelerKur()
{
    PCFaturaEk = vn::ui::named<QTabWidget>(this, "PCFaturaEk");
    PCFaturaEk->setMaximumHeight(210);

    auto* kesinti = new QWidget(PCFaturaEk);
    auto* kg = new QGridLayout(kesinti);
    for (int i = 0; i < 5; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        LblKesintiOran[i] = vn::ui::named<QLabel>(this, QByteArray("LblKesintiOran" + n).constData());
        EdtKesintiOran[i] = vn::ui::named<vn::ui::DbAmountEdit>(this, QByteArray("EdtKesintiOran" + n).constData());
        EdtKesintiOran[i]->bind(&Belge.AdoFatura, QStringLiteral("KesintiOran%1").arg(i + 1));
        LblKesintiTutar[i] = vn::ui::named<QLabel>(this, QByteArray("LblKesintiTutar" + n).constData());
        LblKesintiTutarDeger[i] = vn::ui::named<QLabel>(this, QByteArray("LblKesintiTutarDeger" + n).constData());
        LblKesintiTutarDeger[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        kg->addWidget(LblKesintiOran[i], i, 0);
        kg->addWidget(EdtKesintiOran[i], i, 1);
        kg->addWidget(LblKesintiTutar[i], i, 2);
        kg->addWidget(LblKesintiTutarDeger[i], i, 3);
    }
    kg->setColumnStretch(4, 1);
    PCFaturaEk->addTab(kesinti, QStringLiteral("Kesintiler "));

    auto* ek = new QWidget(PCFaturaEk);
    auto* eg = new QGridLayout(ek);
    for (int i = 0; i < 10; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        EkBilgiLBL[i] = vn::ui::named<QLabel>(this, QByteArray("EkBilgiLBL" + n).constData(),
                                              QStringLiteral("Ek Bilgi %1 :").arg(i + 1));
        EdtEkBilgi[i] = vn::ui::named<vn::ui::DbEdit>(this, QByteArray("EdtEkBilgi" + n).constData());
        EdtEkBilgi[i]->bind(&Belge.AdoFatura, QStringLiteral("EkBilgi%1").arg(i + 1));
        eg->addWidget(EkBilgiLBL[i], i % 5, (i / 5) * 2);
        eg->addWidget(EdtEkBilgi[i], i % 5, (i / 5) * 2 + 1);
    }
    PCFaturaEk->addTab(ek, QStringLiteral("Ek Bilgiler"));

    auto* irs = new QWidget(PCFaturaEk);
    EdtIrsaliyeTarihi = vn::ui::named<vn::ui::DbDateEdit>(this, "EdtIrsaliyeTarihi");
    EdtIrsaliyeTarihi->bind(&Belge.AdoFatura, QStringLiteral("IrsaliyeTarihi"));
    EdtIrsaliyeNo = vn::ui::named<vn::ui::DbEdit>(this, "EdtIrsaliyeNo");
    EdtIrsaliyeNo->bind(&Belge.AdoFatura, QStringLiteral("IrsaliyeNo"));
    BTNIrsYenile = vn::ui::named<QPushButton>(this, "BTNIrsYenile", QStringLiteral("İrsaliyeleri Listele"));
    DBGIrsaliyeList = vn::ui::named<vn::ui::DataGrid>(this, "DBGIrsaliyeList");
    DBGIrsaliyeList->setDataset(&Yazdir.AdoIrsliyeNoListe);
    DBGIrsaliyeList->addColumn(GridColumn::field(QStringLiteral("IrsaliyeTarihi"), QStringLiteral("İrsaliye Tarihi"), 110));
    DBGIrsaliyeList->addColumn(GridColumn::field(QStringLiteral("IrsaliyeNo"), QStringLiteral("IrsaliyeNo"), 160));
    DBGIrsaliyeList->setMode(vn::ui::GridEditMode::ReadOnly);
    auto* ib = new QFormLayout;
    ib->addRow(QStringLiteral("İrs. Tarihi"), EdtIrsaliyeTarihi);
    ib->addRow(QStringLiteral("IrsaliyeNo"), EdtIrsaliyeNo);
    ib->addRow(BTNIrsYenile);
    auto* il = new QHBoxLayout(irs);
    il->addLayout(ib);
    il->addWidget(DBGIrsaliyeList, 1);
    PCFaturaEk->addTab(irs, QStringLiteral("İrsaliye B."));
    connect(BTNIrsYenile, &QPushButton::clicked, this, &TFrmFaturaGiris::BTNIrsYenileClick);
    return PCFaturaEk;
}

void TFrmFaturaGiris::yazdirKur()
{
    PopYazdir = new QMenu(BTNYazdir);
    PopYazdir->setObjectName(QStringLiteral("PopYazdir"));
    const auto& komutlar = FaturaYazdirKomutlari();
    for (int i = 0; i < int(komutlar.size()); ++i) {
        if (i == 5)
            PopYazdir->addSeparator();
        QAction* a = PopYazdir->addAction(QString::fromUtf8(komutlar[i].baslik));
        a->setObjectName(QLatin1String(komutlar[i].ad));
        connect(a, &QAction::triggered, this, [this, i] { PopYazdirClick(i); });
    }
    BTNYazdir->setMenu(PopYazdir);
    // The pickers of orders and dispatch notes come with their windows.
    PopYukle = new QMenu(BTNYukle);
    PopYukle->setObjectName(QStringLiteral("PopYukle"));
    for (const char* baslik : {"İrsaliye Yükle", "Sipariş Yükle"})
        PopYukle->addAction(QString::fromUtf8(baslik))->setEnabled(false);
    BTNYukle->setMenu(PopYukle);
    connect(BTNOdeme1, &QPushButton::clicked, this, &TFrmFaturaGiris::BTNFaturaOdemeYapClick);
}

void TFrmFaturaGiris::BTNAyarlariUygula()
{
    const TFaturaAyarGorunumu g = FaturaAyarGorunumu(ProgramAyari());
    vn::ui::DataGrid& grid = *DBGCxStokHareket;
    const auto sutun = [&grid](const QString& id, const QString* baslik, const QString* bicim) {
        if (grid.columnIndex(id) < 0)
            return;
        if (baslik)
            grid.setColumnCaption(id, *baslik);
        if (bicim)
            grid.setColumnFormat(id, *bicim);
    };
    sutun(QStringLiteral("Miktar"), nullptr, &g.miktarFormat);
    for (const char* a : {"Borc", "Alacak", "HSBNetTutar", "Tutar", "BFiyat", "KDVTutar", "IskontoTutar", "TutarKDVHaric",
                          "TutarKDVDahil", "HSBAraToplam", "HSBKdvTutar", "HSBKdvDahilFiyat", "HSBIskontoTutar",
                          "HSBIskontoHaric", "HSBOTVTutar", "HSBOTVDahilTopFiyat"})
        sutun(QLatin1String(a), nullptr, &g.tutarFormat);
    for (int i = 0; i < 5; ++i) {
        const QString n = QString::number(i + 1);
        LblKesintiTutar[i]->setText(g.kesinti[i].toplamEtiket);
        LblKesintiOran[i]->setText(g.kesinti[i].oranEtiket);
        sutun(QStringLiteral("KesintiOran") + n, &g.kesinti[i].oranEtiket, nullptr);
        sutun(QStringLiteral("KesintiTutar") + n, &g.kesinti[i].tutarSutun, &g.tutarFormat);
        sutun(QStringLiteral("HSBKesinti%1Tutar").arg(n), &g.kesinti[i].tutarSutun, &g.tutarFormat);
        sutun(QStringLiteral("stok_ekalan") + n, &g.stokEkAlan[i], nullptr);
    }
    for (int i = 0; i < 10; ++i) {
        const TFaturaAyarGorunumu::EkBilgi& e = g.ekBilgi[i];
        if (e.gorunur) {
            EkBilgiLBL[i]->setToolTip(e.ipucu);
            EkBilgiLBL[i]->setText(e.baslik);
        }
        EkBilgiLBL[i]->setVisible(e.gorunur);
        EdtEkBilgi[i]->setVisible(e.gorunur);
    }
    const bool acik = !Belge.SaltOkunur();
    for (QWidget* w : EdtKesintiOran)
        w->setEnabled(acik);
    for (QWidget* w : EdtEkBilgi)
        w->setEnabled(acik);
    EdtIrsaliyeTarihi->setEnabled(acik);
    EdtIrsaliyeNo->setEnabled(acik);
}

QString TFrmFaturaGiris::fnkIrsNoListTXT(const QString& Ayirac)
{
    return Yazdir.IrsNoListTXT(Belge.AdoFatura.field(QStringLiteral("CariHareketID")).asInteger(), Ayirac);
}

void TFrmFaturaGiris::BTNIrsYenileClick()
{
    fnkIrsNoListTXT(QStringLiteral(","));
}

void TFrmFaturaGiris::BTNHsbCariBakiye()
{
    Yazdir.CariBakiyeAc(Belge);
}

void TFrmFaturaGiris::PopYazdirClick(int komut)
{
    const TFaturaYazdirKomutu& k = FaturaYazdirKomutlari().at(komut);
    if (!Belge.Yazildi())
        return;
    // What is typed but not posted would be lost by the reload.
    if (!Belge.SaltOkunur() && !(Belge.SatirKaydet() && Belge.BaslikKaydet()))
        return;
    Belge.BakiyeHesapla();
    BTNFaturaKalemGuncelle();
    BTNHsbCariBakiye();
    // The report reads the rows as stored; a read-only opening stays read only.
    const int id = Belge.AdoFatura.field(QStringLiteral("CariHareketID")).asInteger();
    FaturaIslemler(id, Belge.AdoFatura.field(QStringLiteral("IslemKodu")).asInteger(),
                   Belge.SaltOkunur() ? FIYSaltOkunur : FIYDuzelt);
    if (!Belge.Yazildi())
        return;
    const QString irsaliyeler = k.irsaliyeNoList ? fnkIrsNoListTXT(QStringLiteral(",")) : QString();
    TGridYardimci::cxFilterToDateSetAcKapa(*DBGCxStokHareket, Belge.ADOStokHareket, QString(), true);
    vn::report::Report& r = FrmYazdirDizayn->frxReport1;
    if (FrmYazdirDizayn->LoadFromFile(QString::fromUtf8(k.sablon))) {
        Yazdir.RaporaBagla(r, Belge);
        // A plain value: a quote in a dispatch-note number cannot break the report.
        if (k.irsaliyeNoList)
            r.setVariable(QStringLiteral("irsaliyeNoList"), irsaliyeler);
        FrmYazdirDizayn->ShowReport();
        Yazdir.RapordanCikar(r);
    }
    TGridYardimci::cxFilterToDateSetAcKapa(*DBGCxStokHareket, Belge.ADOStokHareket, QString(), false);
}

void TFrmFaturaGiris::BTNFaturaOdemeYapClick()
{
    if (!Belge.Yazildi() || Belge.SaltOkunur())
        return;
    if (!(Belge.SatirKaydet() && Belge.BaslikKaydet()))
        return;
    Belge.BakiyeHesapla();
    vn::db::Dataset& t = Belge.HSBFaturaTutar;
    const double net = t.isOpen() && !t.isEmpty() ? t.field(QStringLiteral("TT_NetTutar")).asFloat() : 0.0;
    if (net <= 0) {
        vn::ui::Dialogs::message(QStringLiteral("Ödeme yapılacak fatura bedeli 0 (Sıfır)dan fazla olmalı."));
        return;
    }
    BTNFaturaKalemGuncelle();
    const int id = Belge.AdoFatura.field(QStringLiteral("CariHareketID")).asInteger();
    FormGetir(FrmFaturaOdeme)->FnFatOdemeYap(id);
    vn::ui::Dialogs::message(QStringLiteral("Fatura ödemesi yapıldı. Fatura Yeniden Yükleniyor."));
    FaturaIslemler(id, Belge.AdoFatura.field(QStringLiteral("IslemKodu")).asInteger(), FIYDuzelt);
}
