#include "documents/FrmFaturaGiris.h"
#include "core/ui/SonucGoster.h"
#include "core/ui/StokBulSec.h"

#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmUyariVer.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/Globals.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/KontrolData.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "documents/FaturaIadeSekmesi.h"
#include "documents/FrmFaturaOdeme.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"
#include "platform/ui/PageControl.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QHeaderView>
#include <QTimer>
#include <QVBoxLayout>

TFrmFaturaGiris* FrmFaturaGiris = nullptr;

using vn::ui::GridColumn;

namespace {

QString fgTutar(double x)
{
    return QLocale().toString(x, 'f', 2);
}

// A failed statement as this window's error box tells it: the engine's
// message, then the statement.
QString fgHataMetni(const TSonuc& s)
{
    return s.sql.isEmpty() ? s.mesaj : s.mesaj + u'\n' + s.sql;
}

// Runs a step when a watched control takes the focus.
class FgOdakBekci : public QObject {
public:
    FgOdakBekci(QObject* sahip, std::function<void()> adim) : QObject(sahip), m_adim(std::move(adim)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            m_adim();
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_adim;
};

}  // namespace

template <class F>
void TFrmFaturaGiris::stokYaz(F&& f)
{
    const bool onceki = m_stokYaziliyor;
    m_stokYaziliyor = true;
    f();
    m_stokYaziliyor = onceki;
}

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
    // The box's own button, inside it, so the header keeps its layout.
    QAction* otoKod = EdtEvrakNo->addAction(style()->standardIcon(QStyle::SP_BrowserReload), QLineEdit::TrailingPosition);
    otoKod->setObjectName(QStringLiteral("BTNOtoKodVer"));
    otoKod->setText(QStringLiteral("Oto.Kod Ver"));
    otoKod->setToolTip(QStringLiteral("Oto.Kod Ver"));
    connect(otoKod, &QAction::triggered, this, &TFrmFaturaGiris::BTNOtoKodVerClick);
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
    CBDepoSec = vn::ui::named<vn::ui::DbLookupCombo>(this, "CBDepoSec");
    CBDepoSec->setListSource(&Belge.AdoDepoList, QStringLiteral("DepoID"), QStringLiteral("DepoAdi"));
    CBDepoSec->bind(&Belge.AdoFatura, QStringLiteral("DepoID"));
    fb->addRow(QStringLiteral("Depo :"), CBDepoSec);

    // ---- lines
    edtHZ_Barkod = vn::ui::named<QLineEdit>(this, "edtHZ_Barkod");
    keepEnter(edtHZ_Barkod);  // Enter posts the scanned line here
    auto* barkod = new QHBoxLayout;
    barkod->addWidget(new QLabel(QStringLiteral("Barkod Girin :"), this));
    barkod->addWidget(edtHZ_Barkod, 1);
    DBGCxStokHareket = vn::ui::named<vn::ui::DataGrid>(this, "DBGCxStokHareket");
    DBGCxStokHareket->setDataset(&Belge.ADOStokHareket);
    satirAraclariKur();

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
    toplamEtiketleriKur(fa, barkod);

    baslikSekmeleriKur();
    auto* ust = new QHBoxLayout;
    ust->addWidget(PNLFaturaBaslik, 1);
    ust->addWidget(PgcBaslik, 2);
    ust->addWidget(PNLFaturaAlt);
    auto* l = new QVBoxLayout(this);
    l->addWidget(LblIslemTuru);
    l->addLayout(arac);
    l->addLayout(ust);
    barkod->addWidget(BTNAyarYap);
    l->addLayout(barkod);
    l->addWidget(PNLHareketAyar);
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
    // Lines need the account first: the barcode box and the grid send the user to it.
    auto* bekci = new FgOdakBekci(this, [this] {
        if (Belge.SaltOkunur() || !Belge.AdoFatura.isOpen() ||
            Belge.AdoFatura.field(QStringLiteral("CariID")).asInteger() != 0)
            return;
        if (FrmUyariVer)
            FrmUyariVer->UyariVerBalon(BTNCariSecDegistir,
                                       QStringLiteral("Fatura Edilecek Cariyi Seçin (Kısayol Ctrl+F6)"), 5000,
                                       QStringLiteral("CARİ SEÇİN"));
        EdtCariSec->setFocus();
    });
    edtHZ_Barkod->installEventFilter(bekci);
    DBGCxStokHareket->view()->installEventFilter(bekci);
    addKey(Qt::Key_Return, [this] { edtHZ_Barkod->setFocus(); }, vn::ui::KeyPolicy::NoCtrlShift, EdtAciklama);
    // Function keys go through the key table: a line edit with the focus
    // keeps their release to itself, so the window alone never sees it.
    // They act on release, and only while their button is enabled.
    const auto tus = [this](QKeyCombination k, QPushButton* b, vn::ui::KeyPolicy kural, QWidget* kapsam = nullptr) {
        addKey(k, [b] {
            if (b->isEnabled())
                b->click();
        }, kural, kapsam);
    };
    tus(Qt::Key_F3, BTNEkle, vn::ui::KeyPolicy::AnyModifiers);
    tus(Qt::Key_F4, BTNStokDegistir, vn::ui::KeyPolicy::AnyModifiers);
    tus(Qt::Key_F5, BTNKaydet, vn::ui::KeyPolicy::AnyModifiers);
    tus(Qt::Key_F8, BTNHarSil, vn::ui::KeyPolicy::AnyModifiers);
    tus(Qt::Key_F6, BTNOdeme1, vn::ui::KeyPolicy::NoCtrlShift);
    // Ctrl+F6 in the account box is its picker button (the balloon names the key).
    tus(Qt::CTRL | Qt::Key_F6, BTNCariSecDegistir, vn::ui::KeyPolicy::AnyModifiers, EdtCariSec);
    addKey(Qt::CTRL | Qt::Key_F6, [this] { BTNOtoKodVerClick(); }, vn::ui::KeyPolicy::AnyModifiers, EdtEvrakNo);
    Belge.SatirKaydedildi = [this](vn::db::Dataset& ds) {
        // The stock-limit warning comes with the stock subsystem; without it the line is simply saved.
        if (Servis::CTRLStokKontrol.kurulu())
            Servis::CTRLStokKontrol(ds, QStringLiteral("STOKHAREKET"), this);
    };
    Belge.ToplamlarYenilendi = [this] { toplamlariGoster(); };
    Belge.SatirHatasi = [](const TSonuc& s) { SonucGoster(s); };
    listeSekmesiKur();
}

QString TFrmFaturaGiris::FaturaIslemler(int iFaturaID, int iIslemTuru, TFaturaIslemYap FaturaIslemYap)
{
    return faturaEkleDuzelt(iFaturaID, 0, iIslemTuru, FaturaIslemYap);
}

QString TFrmFaturaGiris::faturaEkleDuzelt(int iFaturaID, int iCariID, int iIslemTuru, TFaturaIslemYap FaturaIslemYap)
{
    btnOnShow();
    if (!isShowingModal())
        TGridYardimci::CxIniKaydetYukle(*DBGCxStokHareket, layoutDosyasi(), QStringLiteral("YUKLE"));
    const auto acilis = Belge.Ac(AktifBaglam(), iFaturaID, iCariID, iIslemTuru, FaturaIslemYap);
    SonucGoster(acilis);
    if (acilis.deger != TFaturaBelge::TAcilis::Acik)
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
    PgcBaslik->setCurrentIndex(0);
    DBGCxStokHareket->setColumnVisible(QStringLiteral("SeriNoEkle"), true);
}

void TFrmFaturaGiris::BTNAcFtHareket()
{
    SonucGoster(Belge.SatirlariAc());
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
    SonucGoster(Belge.BakiyeHesapla());
    toplamlariGoster();
}

void TFrmFaturaGiris::BTNFaturaKalemGuncelle()
{
    SonucGoster(Belge.KalemGuncelle());
}

void TFrmFaturaGiris::toplamlariGoster()
{
    const TFaturaToplami& t = Belge.Toplam();
    const auto deger = [&](const char* alan) { return t.deger(QString::fromLatin1(alan)); };
    LblToplam->setText(fgTutar(deger("TT_TutarKDVHaric")));
    LblKDVTutar->setText(fgTutar(deger("TT_KDVTutar_TevkDahil")));
    LblNetTutar->setText(fgTutar(deger("TT_NetTutar")));
    toplamlariGosterEk(deger);
    const char* const kesintiler[] = {"TT_KesintiTutar1", "TT_KesintiTutar2", "TT_KesintiTutar3", "TT_KesintiTutar4",
                                      "TT_KesintiTutar5"};
    for (int i = 0; i < 5; ++i)
        LblKesintiTutarDeger[i]->setText(fgTutar(deger(kesintiler[i])));
    listeleriGoster();
}

void TFrmFaturaGiris::listeleriGoster()
{
    const TFaturaToplami& t = Belge.Toplam();
    const auto hucre = [](QTableWidget* g, int r, int c, const QString& metin) {
        auto* h = new QTableWidgetItem(metin);
        h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->setItem(r, c, h);
    };
    const QLocale yerel;
    const QString bicim = ProgramAyari().EdtSayiFormatTutar;
    DBGKDVListe->setRowCount(int(t.KdvListesi.size()));
    for (int r = 0; r < t.KdvListesi.size(); ++r) {
        hucre(DBGKDVListe, r, 0, yerel.toString(t.KdvListesi[r].KDVOran));
        hucre(DBGKDVListe, r, 1, vn::ui::formatFloat(bicim, t.KdvListesi[r].KDVTutar_TevkDahil));
    }
    DBGIskontoListe->setRowCount(int(t.IskontoListesi.size()));
    for (int r = 0; r < t.IskontoListesi.size(); ++r) {
        hucre(DBGIskontoListe, r, 0, vn::ui::formatFloat(bicim, t.IskontoListesi[r].IskontoTutar1));
        for (int i = 0; i < 5; ++i)
            hucre(DBGIskontoListe, r, i + 1, yerel.toString(t.IskontoListesi[r].IskOran[i]));
    }
}

void TFrmFaturaGiris::BTNOtoKodVerClick()
{
    if (Belge.SaltOkunur())
        return;
    const TBaglam b = AktifBaglam();
    SonucGoster(FaturaOtoNoVer(b, Belge.AdoFatura, b.ayarlar().CBKodBolumuBossaKodVer));
    EdtTarih->setFocus();
}

void TFrmFaturaGiris::BTNCariSecDegistirClick()
{
    if (Belge.SaltOkunur())
        return;
    const TCariKartSecimi s = Servis::FrmCariKartSecGoster();
    if (!s.CBCariSecimOK || !s.ADOCariSec || s.ADOCariSec->isEmpty())
        return;
    if (SonucGoster(Belge.CariAta(s.ADOCariSec->field(QStringLiteral("CariID")).asInteger()))) {
        // "CARİ SEÇİN" is answered: its balloon goes rather than outlive the choice.
        if (FrmUyariVer)
            FrmUyariVer->CancelHint();
        durumlariUygula();
        edtHZ_Barkod->setFocus();
    }
}

int TFrmFaturaGiris::fnkEvrakNoCTRL(const QString& iFaturaNo, int iCariHareketID, int IslemKodu)
{
    const TDegerSonuc<int> s = TFaturaBelge::fnkEvrakNoCTRL(Belge.Baglam(), iFaturaNo, iCariHareketID, IslemKodu);
    SonucGoster(s);
    return s.deger;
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
    if (SonucGoster(Belge.SatirEkle()))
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
    stokKartiniYaz(*kart, true);
}

void TFrmFaturaGiris::BTNKaydetClick()
{
    if (Belge.SaltOkunur())
        return;
    if (SonucGoster(Belge.BaslikKaydet()) && SonucGoster(Belge.SatirKaydet())) {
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
    if (satir.field(QStringLiteral("IrsBaslikID")).asInteger() != 0) {
        // A line of a dispatch note: every note of the invoice is released, with its lines.
        if (vn::ui::Dialogs::yesNo(QString(), QStringLiteral("Bu işlem irsaliye aktarma işlemi.\nKayıtlı irsaliye "
                                                             "Faturadan çıkartılsın mı?"))) {
            const TSonuc s = Belge.IrsaliyeCikar();
            toplamlariGoster();
            if (!s)
                vn::ui::Dialogs::error(QString(), fgHataMetni(s));
            return;
        }
        BTNAcFtHareket();
        return;
    }
    if (vn::ui::Dialogs::yesNo(QStringLiteral("DİKKAT"), QStringLiteral("Hareket Kaydını Silmek İstiyor musunuz?"))) {
        if (id <= 0) {
            satir.cancel();
        } else {
            const TSonuc s = Belge.SatirSil(id, QDateTime::currentDateTime());
            toplamlariGoster();
            if (s)
                vn::ui::Dialogs::message(QStringLiteral("Kayıt başarıyla silindi"));
            else
                vn::ui::Dialogs::error(QString(), fgHataMetni(s));
            return;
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
    if (!bosSatir && !SonucGoster(Belge.SatirEkle()))
        return;
    stokYaz([&] { StokBulVeyaSec(QStringLiteral("Barkod"), metin, QStringLiteral("STOKHAREKET"), satir); });
    edtHZ_Barkod->clear();
    edtHZ_Barkod->setFocus();
    if (satir.field(QStringLiteral("StokID")).asInteger() > 0)
        BTNKaydetClick();
}

bool TFrmFaturaGiris::FormCloseQuery()
{
    m_kapatKaydet = true;
    if (!Belge.SaltOkunur() && (Belge.SatirBekliyor() || Belge.AdoFatura.state() == vn::db::DatasetState::Edit))
        m_kapatKaydet = vn::ui::Dialogs::yesNo(QString(), QStringLiteral("Kayıt Yapılmamış Şimdi kaydetmek ister misiniz?"));
    return true;
}

void TFrmFaturaGiris::FormClose()
{
    TGridYardimci::CxIniKaydetYukle(*DBGCxStokHareket, layoutDosyasi(), QStringLiteral("KAYDET"));
    SonucGoster(Belge.Kapat(m_kapatKaydet));
    m_kapatKaydet = true;
}

QString TFrmFaturaGiris::layoutDosyasi() const
{
    return QStringLiteral("cxFaturaGiris1.ini");
}

void TFrmFaturaGiris::satirAraclariKur()
{
    struct Sutun {
        const char* alan;
        const char* baslik;
        int en;
        bool gorunur;
        bool hesap;  // computed: shown, never typed into
    };
    const auto sutun = [this](const Sutun& s) {
        GridColumn c = GridColumn::field(QLatin1String(s.alan), QString::fromUtf8(s.baslik), s.en);
        c.visible = s.gorunur;
        c.readOnly = s.hesap;
        if (s.hesap && !QByteArray(s.alan).startsWith("HSB_"))
            c.displayFormat = ProgramAyari().EdtSayiFormatTutar;
        DBGCxStokHareket->addColumn(c);
    };
    const auto dugme = [this](const char* ad, const char* metin, int en) {
        DBGCxStokHareket->addColumn(GridColumn::button(QLatin1String(ad), QString::fromUtf8(metin), en));
    };
    const Sutun bas[] = {{"StokKoduTXT", "Stok Kodu", 90, true, false}, {"Barkod", "Barkod", 110, true, false}};
    for (const Sutun& s : bas)
        sutun(s);
    GridColumn ad = GridColumn::field(QStringLiteral("StokAdi"), QStringLiteral("Stok Adı"), 220);
    // The names of the cards that match what the cell holds.
    ad.pickList = [this](QComboBox* cb) {
        cb->clear();
        const QString metin = Belge.ADOStokHareket.isOpen() && !Belge.ADOStokHareket.isEmpty()
                                  ? Belge.ADOStokHareket.field(QStringLiteral("StokAdi")).asString()
                                  : QString();
        KontrolData->fnkComboBoxStokKart(cb, QStringLiteral("StokAdi"), vn::db::DataType::String,
                                         QStringLiteral("StokID"), metin);
    };
    DBGCxStokHareket->addColumn(ad);
    dugme("Stk", "...", 30);
    dugme("StkKart", "Kart", 40);  // the line's card in edit mode
    sutun({"Miktar", "Miktar", 70, true, false});
    sutun({"StokBirim", "Br.", 50, true, false});
    sutun({"BFiyat", "BFiyat", 90, true, false});
    dugme("BFiyatSec", "...", 30);
    sutun({"HSBAraToplam", "Ara Toplam", 90, true, true});
    dugme("AraToplamGir", "...", 30);
    const Sutun orta[] = {
        {"HSBNetTutar", "Top Fiyat", 100, true, true}, {"KDVOran", "KDV %", 50, true, false},
        {"HSBKdvTutar", "KDV Tutar", 80, true, true},  {"KdvDahil", "KDV Dahil", 60, true, false},
        {"TevkifatPayOran", "Tevki.PAY", 60, true, false}, {"TevkifatPaydaOran", "Tevk.PAYDA", 60, true, false},
        {"KDVTutar", "KDV Tutarı", 80, true, true},    {"HSB_DepoAdi", "Depo Adı", 100, false, true}};
    for (const Sutun& s : orta)
        sutun(s);
    dugme("SeriNoEkle", "Seri No EKle", 80);
    seriNoSutunuKur();
    sutun({"Aciklama", "Aciklama", 200, true, false});
    for (int i = 1; i <= 5; ++i) {
        const QByteArray alan = "IskOran" + QByteArray::number(i);
        const QByteArray baslik = QByteArray::number(i) + ".İsk%";
        sutun({alan.constData(), baslik.constData(), 50, i == 1, false});
    }
    sutun({"HSBIskontoTutar", "İskonto T.", 80, true, true});
    dugme("IskontoGir", "...", 30);
    const Sutun son[] = {{"HSBKdvDahilFiyat", "KDV Dahil Fiyat", 90, true, true},
                         {"HSBIskontoHaric", "İsk.Hariç Fiyat", 90, true, true},
                         {"HSBTevkifatTutar", "Tevkifat Tutarı", 90, false, true},
                         {"OIVOran", "OİV %", 50, false, false},
                         {"HSBOIVTutar", "O.İ.V. Tutarı", 80, false, true},
                         {"OTVOran", "OTV %", 50, false, false},
                         {"HSBOTVTutar", "OTV Tutar", 80, false, true},
                         {"HSBOTVDahilTopFiyat", "OTV Dahil Fiyat", 90, false, true}};
    for (const Sutun& s : son)
        sutun(s);
    for (int i = 1; i <= 5; ++i) {
        const QByteArray alan = "KesintiOran" + QByteArray::number(i);
        const QByteArray baslik = QByteArray::number(i) + ".Kesinti%";
        sutun({alan.constData(), baslik.constData(), 60, true, false});
    }
    for (int i = 1; i <= 5; ++i) {
        const QByteArray alan = "HSBKesinti" + QByteArray::number(i) + "Tutar";
        const QByteArray baslik = QByteArray::number(i) + (i == 5 ? ".Kesinti Tutarı" : ".Kesinti Tutar");
        sutun({alan.constData(), baslik.constData(), 80, true, true});
    }
    sutun({"hsbKesintiTOPLAMTutar", "Toplam Kesinti", 80, true, true});
    for (int i = 1; i <= 5; ++i) {
        const QByteArray alan = "stok_ekalan" + QByteArray::number(i);
        sutun({alan.constData(), alan.constData(), 80, true, false});
    }
    sutun({"smm_stopaj_oran", "SMM Stopaj %", 60, true, false});
    sutun({"HSBsmm_stopaj_tutar", "SMM Stopaj Tutar", 80, true, true});

    connect(DBGCxStokHareket, &vn::ui::DataGrid::buttonClicked, this, [this](const QString& sutun, int) {
        if (sutun == QLatin1String("Stk"))
            BTNStokDegistirClick();
        else if (sutun == QLatin1String("StkKart"))
            StokKartClick();
        else if (sutun == QLatin1String("BFiyatSec"))
            BFiyatSecClick();
        else if (sutun == QLatin1String("AraToplamGir"))
            AraToplamClick();
        else if (sutun == QLatin1String("IskontoGir"))
            IskontoTutarClick();
        else if (sutun == QLatin1String("SeriNoEkle"))
            SeriNoEkleClick();
    });
    DBGCxStokHareket->setEnterHandler([this](const QString& s) { return DBGCxStokHareketEnter(s); });
    // A code, barcode or name typed into its cell is looked up once the cell's edit is over.
    Belge.ADOStokHareket.onFieldChange = [this](vn::db::Field& f) {
        if (m_stokYaziliyor || Belge.SaltOkunur())
            return;
        const QString alan = f.name();
        if (alan != QLatin1String("StokKoduTXT") && alan != QLatin1String("Barkod") && alan != QLatin1String("StokAdi"))
            return;
        const QString metin = f.asString();
        QTimer::singleShot(0, this, [this, alan, metin] { StokHucreBul(alan, metin); });
    };

    // ---- line-entry settings
    BTNAyarYap = vn::ui::named<QPushButton>(this, "BTNAyarYap", QStringLiteral(" AYARLAR "));
    PNLHareketAyar = vn::ui::named<QWidget>(this, "PNLHareketAyar");
    CBAtlaBarkod_Miktar = vn::ui::named<QCheckBox>(PNLHareketAyar, "CBAtlaBarkod_Miktar",
                                                   QStringLiteral("Barkod girdikten sonra miktara geç"));
    CBAtlaStokKodu_Miktar = vn::ui::named<QCheckBox>(PNLHareketAyar, "CBAtlaStokKodu_Miktar",
                                                     QStringLiteral("Stok Kodu girdikten sonra miktara GEÇ"));
    CBAltSatiraAtla = vn::ui::named<QComboBox>(PNLHareketAyar, "CBAltSatiraAtla");
    CBAltSatiraAtla->addItem(QStringLiteral("Birim Fiyatta"), QStringLiteral("BFiyat"));
    CBAltSatirBasla = vn::ui::named<QComboBox>(PNLHareketAyar, "CBAltSatirBasla");
    CBAltSatirBasla->addItem(QStringLiteral("Barkod"), QStringLiteral("Barkod"));
    CBAltSatirBasla->addItem(QStringLiteral("Stok Kodu"), QStringLiteral("StokKoduTXT"));
    CBAltSatirBasla->addItem(QStringLiteral("Miktar"), QStringLiteral("Miktar"));
    CBAltSatirBasla->setCurrentIndex(1);
    auto* ay = new QHBoxLayout(PNLHareketAyar);
    ay->addWidget(new QLabel(QStringLiteral("[ AYARLAR ]"), PNLHareketAyar));
    ay->addWidget(CBAtlaBarkod_Miktar);
    ay->addWidget(CBAtlaStokKodu_Miktar);
    ay->addWidget(new QLabel(QStringLiteral("alt satıra geç"), PNLHareketAyar));
    ay->addWidget(CBAltSatiraAtla);
    ay->addWidget(new QLabel(QStringLiteral("alt satıra geçtiğinde bu satırdan başla"), PNLHareketAyar));
    ay->addWidget(CBAltSatirBasla);
    ay->addStretch(1);
    PNLHareketAyar->hide();
    connect(BTNAyarYap, &QPushButton::clicked, this, [this] { PNLHareketAyar->setVisible(!PNLHareketAyar->isVisible()); });
}

void TFrmFaturaGiris::baslikSekmeleriKur()
{
    PgcBaslik = vn::ui::named<vn::ui::PageControl>(this, "PgcBaslik");
    vn::db::Dataset* ft = &Belge.AdoFatura;
    const auto sayfa = [this](const QString& baslik) {
        auto* w = new QWidget(PgcBaslik);
        PgcBaslik->addPage(w, baslik);
        return new QFormLayout(w);
    };
    const auto metin = [this](vn::db::Dataset* ds, const char* alan, int uzunluk) {
        auto* e = new vn::ui::DbEdit(this);
        e->setObjectName(QStringLiteral("Edt") + QLatin1String(alan));
        e->bind(ds, QLatin1String(alan));
        e->setMaxLength(uzunluk);
        return e;
    };
    const auto sayi = [this](vn::db::Dataset* ds, const char* alan) {
        auto* e = new vn::ui::DbAmountEdit(this);
        e->setObjectName(QStringLiteral("Edt") + QLatin1String(alan));
        e->bind(ds, QLatin1String(alan));
        return e;
    };
    const auto secim = [this](vn::db::Dataset* ds, const char* alan, const QString& baslik) {
        auto* e = new vn::ui::DbCheckBox(baslik, this);
        e->setObjectName(QStringLiteral("CB") + QLatin1String(alan));
        e->bind(ds, QLatin1String(alan));
        return e;
    };

    QFormLayout* f = sayfa(QStringLiteral("Fatura Bilgileri"));
    f->addRow(QStringLiteral("Adres :"), metin(ft, "FaturaAdresi", 200));
    f->addRow(QStringLiteral("İl / İlçe :"), [&] {
        auto* h = new QHBoxLayout;
        h->addWidget(metin(ft, "FaturaIli", 100));
        h->addWidget(metin(ft, "FaturaIlce", 100));
        return h;
    }());
    f->addRow(QStringLiteral("Vergi Dairesi :"), metin(ft, "FaturaVergiDairesi", 100));
    f->addRow(QStringLiteral("Vergi No :"), metin(ft, "FaturaVergiNo", 100));
    f->addRow(QStringLiteral("Tevkifat Pay / Payda :"), [&] {
        auto* h = new QHBoxLayout;
        h->addWidget(sayi(ft, "TevkifatPayOran"));
        h->addWidget(sayi(ft, "TevkifatPaydaOran"));
        return h;
    }());

    auto* kdvIsk = new QWidget(PgcBaslik);
    PgcBaslik->addPage(kdvIsk, QStringLiteral("KDV&&İskonto"));
    // Added up from the lines the invoice holds: no statement after a post.
    const auto liste = [kdvIsk](const char* ad, const QList<std::pair<QString, int>>& sutunlar) {
        auto* g = vn::ui::named<QTableWidget>(kdvIsk, ad);
        g->setColumnCount(int(sutunlar.size()));
        QStringList basliklar;
        for (int i = 0; i < sutunlar.size(); ++i) {
            basliklar << sutunlar[i].first;
            g->setColumnWidth(i, sutunlar[i].second);
        }
        g->setHorizontalHeaderLabels(basliklar);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->verticalHeader()->hide();
        g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
        return g;
    };
    DBGKDVListe = liste("DBGKDVListe", {{QStringLiteral("KDV%"), 50}, {QStringLiteral("KDV Tutar"), 90}});
    QList<std::pair<QString, int>> iskSutunlari{{QStringLiteral("İskonto Tutarı"), 90}};
    for (int i = 1; i <= 5; ++i)
        iskSutunlari.append({QStringLiteral("İsk%1%").arg(i), 45});
    DBGIskontoListe = liste("DBGIskontoListe", iskSutunlari);
    auto* ki = new QHBoxLayout(kdvIsk);
    ki->addWidget(DBGKDVListe, 1);
    ki->addWidget(DBGIskontoListe, 2);

    iadeSekmesiKur();

    vn::db::Dataset* st = &Belge.ADOStokHareket;
    f = sayfa(QStringLiteral("Kalem Oranları"));
    const auto satirKur = [&](std::initializer_list<std::pair<const char*, QWidget*>> ogeler) {
        auto* h = new QHBoxLayout;
        for (const auto& [etiket, w] : ogeler) {
            if (*etiket)
                h->addWidget(new QLabel(QString::fromUtf8(etiket), this));
            h->addWidget(w);
        }
        f->addRow(h);
    };
    satirKur({{"KDV %:", sayi(st, "KDVOran")}, {"OTV %:", sayi(st, "OTVOran")}, {"OIV %:", sayi(st, "OIVOran")}});
    satirKur({{"", secim(st, "KdvDahil", QStringLiteral("Birim Fiyata KDV Dahil"))},
              {"Pay", sayi(st, "TevkifatPayOran")},
              {"Payda", sayi(st, "TevkifatPaydaOran")}});
    auto* isk = new QHBoxLayout;
    for (int i = 1; i <= 5; ++i) {
        isk->addWidget(new QLabel(QStringLiteral("%1.İsk%").arg(i), this));
        isk->addWidget(sayi(st, QByteArray("IskOran" + QByteArray::number(i)).constData()));
    }
    f->addRow(isk);
    EdtIskontoTutari = sayi(st, "IskontoTutar");
    BTNIskontoOranla = vn::ui::named<QPushButton>(this, "BTNIskontoOranla", QStringLiteral("%"));
    auto* iskTutar = new QHBoxLayout;
    iskTutar->addWidget(EdtIskontoTutari, 1);
    iskTutar->addWidget(BTNIskontoOranla);
    f->addRow(QStringLiteral("İskonto Tutarı Girin :"), iskTutar);
    auto* kalemKaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    f->addRow(QString(), kalemKaydet);
    connect(BTNIskontoOranla, &QPushButton::clicked, this, &TFrmFaturaGiris::IskontoOranlaClick);
    connect(kalemKaydet, &QPushButton::clicked, this, [this] {
        if (BTNKaydet->isEnabled())
            BTNKaydet->click();
    });

    // Ten extra fields in two columns keep the header low; their labels are
    // named, the settings rename and hide them.
    auto* ek = new QWidget(PgcBaslik);
    PgcBaslik->addPage(ek, QStringLiteral("Ek Bilgiler"));
    auto* eg = new QGridLayout(ek);
    for (int i = 0; i < 10; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        EkBilgiLBL[i] = vn::ui::named<QLabel>(this, QByteArray("EkBilgiLBL" + n).constData(),
                                              QStringLiteral("Ek Bilgi %1 :").arg(i + 1));
        EdtEkBilgi[i] = vn::ui::named<vn::ui::DbEdit>(this, QByteArray("EdtEkBilgi" + n).constData());
        EdtEkBilgi[i]->bind(ft, QStringLiteral("EkBilgi%1").arg(i + 1));
        EdtEkBilgi[i]->setMaxLength(100);
        eg->addWidget(EkBilgiLBL[i], i % 5, i / 5 * 2);
        eg->addWidget(EdtEkBilgi[i], i % 5, i / 5 * 2 + 1);
    }
    eg->addWidget(secim(ft, "autoAciklama", QStringLiteral("Fatura kalemlerine otomatik açıklama yaz")), 5, 0, 1, 4);

    auto* irs = new QWidget(PgcBaslik);
    PgcBaslik->addPage(irs, QStringLiteral("İrsaliye B."));
    EdtIrsaliyeTarihi = vn::ui::named<vn::ui::DbDateEdit>(this, "EdtIrsaliyeTarihi");
    EdtIrsaliyeTarihi->bind(ft, QStringLiteral("IrsaliyeTarihi"));
    EdtIrsaliyeNo = vn::ui::named<vn::ui::DbEdit>(this, "EdtIrsaliyeNo");
    EdtIrsaliyeNo->bind(ft, QStringLiteral("IrsaliyeNo"));
    EdtIrsaliyeNo->setMaxLength(70);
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
    connect(BTNIrsYenile, &QPushButton::clicked, this, &TFrmFaturaGiris::BTNIrsYenileClick);

    // The rates' labels are named: the settings rename the deductions.
    f = sayfa(QStringLiteral("Kesintiler"));
    auto* kesinti = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        LblKesintiOran[i] = vn::ui::named<QLabel>(this, QByteArray("LblKesintiOran" + n).constData(),
                                                  QStringLiteral("%1.Kesinti% :").arg(i + 1));
        EdtKesintiOran[i] = vn::ui::named<vn::ui::DbAmountEdit>(this, QByteArray("EdtKesintiOran" + n).constData());
        EdtKesintiOran[i]->bind(ft, QStringLiteral("KesintiOran%1").arg(i + 1));
        kesinti->addWidget(LblKesintiOran[i]);
        kesinti->addWidget(EdtKesintiOran[i]);
    }
    f->addRow(kesinti);
    for (const QString& not_ :
         {QStringLiteral("Not :buradaki kesinti oranları fatura başlığında yer alır. Faturaya yeni kalem işlendiğinde "
                         "otomatik olarak aktarılır. Eski kalemler güncellenmez."),
          QStringLiteral("Not :Cari Kartlarınıza kesinti girerek kesintileri fatura keserken otomatik aktarılmasını "
                         "sağlayabilirsiniz.")}) {
        auto* l = new QLabel(not_, this);
        l->setWordWrap(true);
        f->addRow(l);
    }

    f = sayfa(QStringLiteral("Vade T."));
    auto* vade = new vn::ui::DbDateEdit(this);
    vade->setObjectName(QStringLiteral("EdtVadeTarihi"));
    vade->bind(ft, QStringLiteral("VadeTarihi"));
    f->addRow(QStringLiteral("Vade Tarihi :"), vade);
    f->addRow(QString(), secim(ft, "VadeUyariVer", QStringLiteral("Vade tarihinde uyar")));
    vn::ui::DbAmountEdit* gun = sayi(ft, "GunOnceUyar");  // a count of days
    gun->setDisplayFormat(QStringLiteral("0"));
    gun->setEditFormat(QStringLiteral("0"));
    f->addRow(QStringLiteral("Kaç gün önce uyarsın :"), gun);
}

void TFrmFaturaGiris::StokHucreBul(const QString& alan, const QString& metin)
{
    vn::db::Dataset& satir = Belge.ADOStokHareket;
    if (Belge.SaltOkunur() || !satir.isOpen() || satir.isEmpty() || metin.trimmed().isEmpty())
        return;
    stokYaz([&] { StokBulVeyaSec(alan, metin, QStringLiteral("STOKHAREKET"), satir); });
}

void TFrmFaturaGiris::BFiyatSecClick()
{
    vn::db::Dataset& satir = Belge.ADOStokHareket;
    if (Belge.SaltOkunur() || !satir.isOpen() || satir.isEmpty() || !Servis::fnkStokFiyatSec.kurulu())
        return;
    const double fiyat = Servis::fnkStokFiyatSec(satir.field(QStringLiteral("StokID")).asInteger());
    if (fiyat == 0)
        return;
    if (!satir.isEditing())
        satir.edit();
    satir.field(QStringLiteral("BFiyat")).setValue(fiyat);
}

void TFrmFaturaGiris::AraToplamClick()
{
    vn::db::Dataset& satir = Belge.ADOStokHareket;
    if (Belge.SaltOkunur() || !satir.isOpen() || satir.isEmpty())
        return;
    const double eski = satir.field(QStringLiteral("HSBAraToplam")).asFloat();
    const QString cevap = vn::ui::Dialogs::inputBox(
        QStringLiteral("Ara Toplam"),
        QStringLiteral("Ara Toplama göre miktar veya birim fiyat hesaplar.\n1. Birim Fiyat girilmiş miktar girilmemişse "
                       "girilen ara toplama göre miktarı hesaplar\n2. Miktar girilmiş birim fiyat girilmemişse girilen "
                       "ara toplama göre Birim fiyat hesaplar\n\nAra Toplam Girin: "),
        QLocale().toString(eski));
    double tutar = 0;
    if (!FaturaSayiOku(cevap, &tutar) || tutar == eski)
        return;
    const TAraToplamSonuc r = AraToplamUygula(tutar, satir.field(QStringLiteral("KdvDahil")).asBoolean(),
                                              satir.field(QStringLiteral("KDVOran")).asFloat(),
                                              satir.field(QStringLiteral("Miktar")).asFloat(),
                                              satir.field(QStringLiteral("BFiyat")).asFloat());
    if (!satir.isEditing())
        satir.edit();
    satir.field(QStringLiteral("Miktar")).setValue(r.Miktar);
    satir.field(QStringLiteral("BFiyat")).setValue(r.BFiyat);
    SonucGoster(Belge.SatirKaydet());
}

void TFrmFaturaGiris::IskontoTutarClick()
{
    vn::db::Dataset& satir = Belge.ADOStokHareket;
    if (Belge.SaltOkunur() || !satir.isOpen() || satir.isEmpty())
        return;
    const double eski = satir.field(QStringLiteral("IskontoTutar")).asFloat();
    const QString cevap = vn::ui::Dialogs::inputBox(QStringLiteral("İskonto Tutarı"),
                                                    QStringLiteral("İskonto Tutarı Girin"), QLocale().toString(eski));
    double tutar = 0;
    if (!FaturaSayiOku(cevap, &tutar) || tutar == eski)
        return;
    double oran = 0;
    if (!IskontoOraniHesapla(tutar, satir.field(QStringLiteral("HSBAraToplam")).asFloat(), &oran)) {
        vn::ui::Dialogs::message(QStringLiteral("Iskonto uygulanacak bir tutar yok"));
        return;
    }
    if (!satir.isEditing())
        satir.edit();
    satir.field(QStringLiteral("IskOran1")).setValue(oran);
    for (int i = 2; i <= 5; ++i)
        satir.field(QStringLiteral("IskOran%1").arg(i)).setValue(0.0);
    SonucGoster(Belge.SatirKaydet());
}

void TFrmFaturaGiris::IskontoOranlaClick()
{
    vn::db::Dataset& satir = Belge.ADOStokHareket;
    if (Belge.SaltOkunur() || !satir.isOpen() || satir.isEmpty())
        return;
    double tutar = 0;
    if (!FaturaSayiOku(EdtIskontoTutari->text(), &tutar))
        tutar = satir.field(QStringLiteral("IskontoTutar")).asFloat();
    double oran = 0;
    if (!IskontoOraniHesapla(tutar, satir.field(QStringLiteral("HSBAraToplam")).asFloat(), &oran)) {
        vn::ui::Dialogs::message(QStringLiteral("Iskonto uygulanacak bir tutar yok"));
        return;
    }
    if (!satir.isEditing())
        satir.edit();
    satir.field(QStringLiteral("IskOran1")).setValue(oran);
    for (int i = 2; i <= 5; ++i)
        satir.field(QStringLiteral("IskOran%1").arg(i)).setValue(0.0);
}

void TFrmFaturaGiris::SeriNoEkleClick()
{
    vn::db::Dataset& satir = Belge.ADOStokHareket;
    if (Belge.SaltOkunur() || !satir.isOpen() || satir.isEmpty())
        return;
    if (!SonucGoster(Belge.SatirKaydet()) || satir.isEditing() || satir.field(QStringLiteral("CariHareketID")).asInteger() <= 0)
        return;
    if (Servis::fnkSeriNoGirAc.kurulu())
        Servis::fnkSeriNoGirAc(satir);
}

bool TFrmFaturaGiris::DBGCxStokHareketEnter(const QString& sutun)
{
    if ((CBAtlaBarkod_Miktar->isChecked() && sutun == QLatin1String("Barkod")) ||
        (CBAtlaStokKodu_Miktar->isChecked() && sutun == QLatin1String("StokKoduTXT"))) {
        DBGCxStokHareket->focusColumn(QStringLiteral("Miktar"));
        return true;
    }
    if (Belge.SaltOkunur() || sutun != CBAltSatiraAtla->currentData().toString())
        return false;
    vn::db::Dataset& satir = Belge.ADOStokHareket;
    if (!SonucGoster(Belge.SatirKaydet()))
        return true;
    if (satir.recNo() >= satir.recordCount())
        SonucGoster(Belge.SatirEkle());
    else
        satir.setRecNo(satir.recNo() + 1);
    DBGCxStokHareket->focusColumn(CBAltSatirBasla->currentData().toString());
    return true;
}

// ---------------------------------------------------------------- settings, printing, payment

QWidget* TFrmFaturaGiris::ekSekmelerKur()
{
    // Below the lines: the deduction amounts of the sums.
    PCFaturaEk = vn::ui::named<QTabWidget>(this, "PCFaturaEk");
    // One row, so the lines keep the room.
    PCFaturaEk->setMaximumHeight(64);
    auto* kesinti = new QWidget(PCFaturaEk);
    auto* kg = new QHBoxLayout(kesinti);
    for (int i = 0; i < 5; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        LblKesintiTutar[i] = vn::ui::named<QLabel>(this, QByteArray("LblKesintiTutar" + n).constData());
        LblKesintiTutarDeger[i] = vn::ui::named<QLabel>(this, QByteArray("LblKesintiTutarDeger" + n).constData());
        LblKesintiTutarDeger[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        LblKesintiTutarDeger[i]->setMinimumWidth(70);
        kg->addWidget(LblKesintiTutar[i]);
        kg->addWidget(LblKesintiTutarDeger[i]);
        kg->addSpacing(12);
    }
    kg->addStretch(1);
    PCFaturaEk->addTab(kesinti, QStringLiteral("Kesintiler "));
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
    const TDegerSonuc<QString> s =
        Yazdir.IrsNoListTXT(Belge.Baglam(), Belge.AdoFatura.field(QStringLiteral("CariHareketID")).asInteger(), Ayirac);
    SonucGoster(s);
    return s.deger;
}

void TFrmFaturaGiris::BTNIrsYenileClick()
{
    fnkIrsNoListTXT(QStringLiteral(","));
}

void TFrmFaturaGiris::BTNHsbCariBakiye()
{
    SonucGoster(Yazdir.CariBakiyeAc(Belge));
}

void TFrmFaturaGiris::PopYazdirClick(int komut)
{
    const TFaturaYazdirKomutu& k = FaturaYazdirKomutlari().at(komut);
    if (!Belge.Yazildi())
        return;
    // What is typed but not posted would be lost by the reload.
    if (!Belge.SaltOkunur() && !(SonucGoster(Belge.SatirKaydet()) && SonucGoster(Belge.BaslikKaydet())))
        return;
    SonucGoster(Belge.BakiyeHesapla());
    BTNFaturaKalemGuncelle();
    BTNHsbCariBakiye();
    // The report reads the rows as stored; a read-only opening stays read only.
    const int id = Belge.AdoFatura.field(QStringLiteral("CariHareketID")).asInteger();
    FaturaIslemler(id, Belge.AdoFatura.field(QStringLiteral("IslemKodu")).asInteger(),
                   Belge.SaltOkunur() ? FIYSaltOkunur : FIYDuzelt);
    if (!Belge.Yazildi())
        return;
    SonucGoster(Belge.RaporVerileriAc());
    const QString irsaliyeler = k.irsaliyeNoList ? fnkIrsNoListTXT(QStringLiteral(",")) : QString();
    TGridYardimci::cxFilterToDateSetAcKapa(*DBGCxStokHareket, Belge.ADOStokHareket, QString(), true);
    vn::report::Report& r = FrmYazdirDizayn->frxReport1;
    if (FrmYazdirDizayn->LoadFromFile(QString::fromUtf8(k.sablon))) {
        FaturaRaporaBagla(r, Yazdir, Belge);
        // A plain value: a quote in a dispatch-note number cannot break the report.
        if (k.irsaliyeNoList)
            r.setVariable(QStringLiteral("irsaliyeNoList"), irsaliyeler);
        FrmYazdirDizayn->ShowReport();
        FaturaRapordanCikar(r);
    }
    TGridYardimci::cxFilterToDateSetAcKapa(*DBGCxStokHareket, Belge.ADOStokHareket, QString(), false);
}

void TFrmFaturaGiris::BTNFaturaOdemeYapClick()
{
    if (!Belge.Yazildi() || Belge.SaltOkunur())
        return;
    if (!(SonucGoster(Belge.SatirKaydet()) && SonucGoster(Belge.BaslikKaydet())))
        return;
    SonucGoster(Belge.BakiyeHesapla());
    const double net = Belge.Toplam().NetTutar;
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

// ---- the tab "İade Faturası" (returns)

void TFrmFaturaGiris::iadeSekmesiKur()
{
    // Another invoice of the tab opens in place, in the window's mode.
    IadeSekmesi = new TFaturaIadeSekmesi(
        Belge, [this](int id) { FaturaIslemler(id, 0, Belge.SaltOkunur() ? FIYSaltOkunur : FIYDuzelt); }, PgcBaslik);
    PgcBaslik->addPage(IadeSekmesi, QStringLiteral("İade Faturası"));
    connect(PgcBaslik, &vn::ui::PageControl::currentChanged, this, [this] {
        if (PgcBaslik->page(PgcBaslik->currentIndex()) == IadeSekmesi)
            btnIadeFTRPanelAyarla();
    });
}

void TFrmFaturaGiris::btnIadeFTRPanelAyarla()
{
    IadeSekmesi->btnIadeFTRPanelAyarla();
}

void TFrmFaturaGiris::btnBulIadeFaturalari()
{
    IadeSekmesi->btnBulIadeFaturalari();
}

void TFrmFaturaGiris::btnIadeIptal()
{
    IadeSekmesi->btnIadeIptal();
}

// ---------------------------------------------------------------- sums shown, lists on view

void TFrmFaturaGiris::toplamEtiketleriKur(QFormLayout* fa, QHBoxLayout* barkod)
{
    const auto etiket = [this](const char* ad) {
        auto* e = vn::ui::named<QLabel>(this, ad);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("999.999.999,99")));
        return e;
    };
    LblIskontoTutar = etiket("LblIskontoTutar");
    LblKesintiToplam = etiket("LblKesintiToplam");
    LblOdenenTutar = etiket("LblOdenenTutar");
    LblKalanOdeme = etiket("LblKalanOdeme");
    fa->insertRow(0, QStringLiteral("Top.İsk :"), LblIskontoTutar);
    fa->insertRow(3, QStringLiteral("Top.Kesinti :"), LblKesintiToplam);
    fa->addRow(QStringLiteral("Top.Ödeme :"), LblOdenenTutar);
    fa->addRow(QStringLiteral("Kalan B/A :"), LblKalanOdeme);
    // Beside the barcode box: what the invoice comes to so far.
    LblFaturaTutari = etiket("LblFaturaTutari");
    QFont kalin = LblFaturaTutari->font();
    kalin.setBold(true);
    kalin.setPointSize(kalin.pointSize() + 4);
    LblFaturaTutari->setFont(kalin);
    auto* baslik = new QLabel(QStringLiteral("Fatura Tutarı :"), this);
    baslik->setFont(kalin);
    barkod->addWidget(baslik);
    barkod->addWidget(LblFaturaTutari);
    LblOTVTutar = etiket("LblOTVTutar");
    LblOIVTutar = etiket("LblOIVTutar");
    LblTevkifatTutar = etiket("LblTevkifatTutar");
}

void TFrmFaturaGiris::toplamlariGosterEk(const std::function<double(const char*)>& deger)
{
    LblIskontoTutar->setText(fgTutar(deger("TT_IskontoTutar")));
    LblKesintiToplam->setText(fgTutar(deger("TT_KesintiTOPLAMTutar")));
    LblOdenenTutar->setText(fgTutar(deger("TT_OdenenTutar")));
    LblKalanOdeme->setText(fgTutar(deger("TT_NetTutar") - deger("TT_OdenenTutar")));
    LblFaturaTutari->setText(fgTutar(deger("TT_NetTutar")));
    LblOTVTutar->setText(fgTutar(deger("TT_OTVTutar")));
    LblOIVTutar->setText(fgTutar(deger("TT_OIVTutar")));
    LblTevkifatTutar->setText(fgTutar(deger("TT_TevkifatTutar")));
}

void TFrmFaturaGiris::listeSekmesiKur()
{
    // The ÖTV and withholding amounts below the lines, beside the deductions.
    auto* otv = new QWidget(PCFaturaEk);
    auto* og = new QHBoxLayout(otv);
    for (const auto& [baslik, e] : {std::pair{"OTV Tutarı :", LblOTVTutar}, std::pair{"OIV Tutarı :", LblOIVTutar},
                                    std::pair{"Tevkifat Tutarı :", LblTevkifatTutar}}) {
        og->addWidget(new QLabel(QString::fromUtf8(baslik), otv));
        og->addWidget(e);
        og->addSpacing(12);
    }
    og->addStretch(1);
    PCFaturaEk->addTab(otv, QStringLiteral("ÖTV - Tevkifat"));
}

// ---------------------------------------------------------------- the line's card, its serial number

void TFrmFaturaGiris::stokKartiniYaz(vn::db::Dataset& kart, bool kimlikDahil)
{
    vn::db::Dataset& satir = Belge.ADOStokHareket;
    stokYaz([&] {
        if (!satir.isEditing())
            satir.edit();
        if (kimlikDahil)
            satir.field(QStringLiteral("StokID")).setValue(kart.field(QStringLiteral("StokID")).value());
        for (const char* a : {"Barkod", "StokKoduTXT", "StokAdi", "StokBirim"})
            satir.field(QLatin1String(a)).setValue(kart.field(QLatin1String(a)).value());
        if (vn::db::Field* ad = satir.findField(QStringLiteral("HSB_StokAdi")))
            ad->setValue(kart.field(QStringLiteral("StokAdi")).value());
        for (int i = 1; i <= 5; ++i)
            if (vn::db::Field* f = kart.findField(QStringLiteral("EkAlan%1").arg(i)))
                satir.field(QStringLiteral("stok_ekalan%1").arg(i)).setValue(f->value());
        SonucGoster(fonkStok->FnkAktarBFiyatIskonto(satir.field(QStringLiteral("CariID")).asInteger(),
                                        kart.field(QStringLiteral("StokID")).asInteger(), satir));
    });
}

void TFrmFaturaGiris::StokKartClick()
{
    vn::db::Dataset& satir = Belge.ADOStokHareket;
    if (Belge.SaltOkunur() || !satir.isOpen() || satir.isEmpty() || !Servis::FnkStokKartIslem.kurulu())
        return;
    // The dialog itself says so when the line has no card yet.
    vn::db::Dataset* kart = Servis::FnkStokKartIslem(satir.field(QStringLiteral("StokID")).asInteger(), 1);
    if (!kart || !kart->isOpen() || kart->isEmpty())
        return;
    stokKartiniYaz(*kart, false);
}

void TFrmFaturaGiris::seriNoSutunuKur()
{
    // Hidden at first: the serial number of the line itself, from the card's
    // serials in stock on a sale, typed freely on a purchase.
    GridColumn c = GridColumn::field(QStringLiteral("SeriNoTXT"), QStringLiteral("Seri No"), 120);
    c.visible = false;
    c.pickList = [this](QComboBox* cb) { SeriNoListesiDoldur(cb); };
    DBGCxStokHareket->addColumn(c);
}

void TFrmFaturaGiris::SeriNoListesiDoldur(QComboBox* cb)
{
    cb->clear();
    vn::db::Dataset& satir = Belge.ADOStokHareket;
    if (!satir.isOpen() || satir.isEmpty())
        return;
    const bool alis = satir.field(QStringLiteral("IslemKodu")).asInteger() == 1;
    cb->setEditable(alis);
    if (Servis::fnkComboBoxSeriNoStok.kurulu())
        Servis::fnkComboBoxSeriNoStok(cb, satir);
    // The cell's own value stays on offer, so opening the list changes nothing.
    const QString deger = satir.field(QStringLiteral("SeriNoTXT")).asString();
    if (!deger.isEmpty() && cb->findText(deger) < 0)
        cb->insertItem(0, deger);
    if (alis)
        cb->setEditText(deger);
    else
        cb->setCurrentIndex(cb->findText(deger));
}

void FaturaRaporaBagla(vn::report::Report& r, TFaturaYazdir& y, TFaturaBelge& b)
{
    for (const TFaturaRaporVerisi& v : y.RaporVerileri(b))
        r.setDataset(QLatin1String(v.ad), v.ds);
}

void FaturaRapordanCikar(vn::report::Report& r)
{
    static const char* const adlar[] = {"ftrFBaslik",  "ftrFaturaKalem", "ftrFaturaTutar",    "FtrKDVListe",
                                        "FtrIskListe", "Ftr_CariBakiye", "Ftr_IrsaliyeNoList"};
    for (const char* ad : adlar)
        r.removeDataset(QLatin1String(ad));
}
