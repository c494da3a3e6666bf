/*
 * Runs the till: a slip is opened under the logged-in cashier, filled by scans, favourite tiles or
 * the stock picker, paid and closed. These inputs write to the current line of
 * Belge.ADOStokHareket; scans, tiles and quantities are then stored by satirKaydet, header first,
 * which also refreshes the sums, the big total and the change. The finishing commands store the
 * slip, call BTNFaturaKalemGuncelle and go on to payment or to the transfer to an account. Most
 * commands do nothing while the slip is read only or not yet written. PerkSatisIslemler is both
 * the entry and the way to reload the showing window.
 */
#include "documents/FrmPerakendeSatis.h"

#include "core/TutarKurali.h"
#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "core/Globals.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "core/ui/FormGetir.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/ResimYardimci.h"
#include "core/ui/SonucGoster.h"
#include "core/ui/StokBulSec.h"
#include "documents/FrmMiktarGirin.h"
#include "documents/FrmPerkOdeme.h"
#include "documents/ParaUstuKurali.h"
#include "documents/FrmPerkKasiyerGiris.h"
#include "documents/KasiyerGirisKurali.h"
#include "documents/PerkFavStokSec.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TFrmPerakendeSatis* FrmPerakendeSatis = nullptr;

// The table is built once and lives as long as the program, so references into it stay valid. The
// menu uses the position of an entry as its command number.
const std::array<TPerkYazdirKomutu, 3>& PerkYazdirKomutlari()
{
    static const std::array<TPerkYazdirKomutu, 3> k{{
        {"PerkFis1", "1. Perakende Satış Fişi", "perakende-satisfisi1.fr3"},
        {"PerkFis2", "2. Perakende Satış Fişi", "perakende-satisfisi2.fr3"},
        {"PerkFis3", "3. Perakende Satış Fişi", "perakende-satisfisi3.fr3"},
    }};
    return k;
}

// The base receives the document object first; Belge is only a typed reference to that same
// object. The cast holds because the object made here is a TPerakendeBelge.
TFrmPerakendeSatis::TFrmPerakendeSatis(QWidget* parent)
    : TBelgeGirisTabani(std::make_unique<TPerakendeBelge>(),
                        {QStringLiteral("PERAKENDE SATIŞ"), QStringLiteral("Fiş No :"), QStringLiteral("Depo Seçin :"),
                         QString(), QStringLiteral("cxPerakendeSatis1.ini")},
                        parent),
      Belge(static_cast<TPerakendeBelge&>(belge()))
{
    adoStokFavori.setName(QStringLiteral("adoStokFavori"));
    adoStokFavori.setReadOnly(true);
    HSBCariBakiye.setName(QStringLiteral("HSBCariBakiye"));
    HSBCariBakiye.setReadOnly(true);

    // The account is the cashier's card: shown, never chosen here.
    if (QLayoutItem* etiket = m_baslikFormu->itemAt(0, QFormLayout::LabelRole))
        if (auto* l = qobject_cast<QLabel*>(etiket->widget()))
            l->setText(QStringLiteral("Kasiyer Adı :"));
    BTNCariSecDegistir->hide();
    EdtCariSec->setToolTip(QStringLiteral("Kasiyer Bilgisi"));
    // The filter lets only digits into the slip number; the one on the barcode box further down
    // catches "+".
    EdtEvrakNo->installEventFilter(this);
    BTNEkle->setText(QStringLiteral("YEN HAREKET"));

    const auto dugme = [this](const char* ad, const QString& metin) {
        return vn::ui::named<QPushButton>(this, ad, metin);
    };
    BTNPerkKaydet = dugme("BTNPerkKaydet", QStringLiteral("KAYDET (F5)"));
    BTNCariyeAktar = dugme("BTNCariyeAktar", QStringLiteral("CARİ'YE AKTAR"));
    BTNFaturaOdemeYap = dugme("BTNFaturaOdemeYap", QStringLiteral("Ödeme Yap"));
    BTNMiktarGir = dugme("BTNMiktarGir", QStringLiteral("+"));
    BTNMiktarGir->setToolTip(QStringLiteral("Miktar Girin"));
    edtHZ_Barkod->setToolTip(QStringLiteral("Barkod Okutun. (+) Artı tuşuna basarak miktar girebilirsiniz."));
    edtHZ_Barkod->installEventFilter(this);
    m_barkodSatiri->addWidget(BTNMiktarGir);

    LblFisToplam = vn::ui::named<QLabel>(this, "LblFisToplam");
    QFont buyuk = LblFisToplam->font();
    buyuk.setPointSize(buyuk.pointSize() * 3);
    buyuk.setBold(true);
    LblFisToplam->setFont(buyuk);
    LblFisToplam->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room is kept for a six-digit amount so the toolbar does not shift as the total grows. The
    // metrics follow the label's current font, so the big font has to be set before this.
    LblFisToplam->setMinimumWidth(LblFisToplam->fontMetrics().horizontalAdvance(QStringLiteral("999.999,99 ₺")));

    BTNFavoriAcKapa = vn::ui::named<QToolButton>(this, "BTNFavoriAcKapa");
    BTNFavoriAcKapa->setText(QStringLiteral("☰"));
    BTNFavoriAcKapa->setToolTip(QStringLiteral("Ürün Seçin"));

    auto* arac = new QHBoxLayout;
    // The casts give the list one element type, since the buttons are held as different pointer
    // types.
    for (QWidget* w : {static_cast<QWidget*>(BTNYazdir), static_cast<QWidget*>(BTNPerkKaydet),
                       static_cast<QWidget*>(BTNCariyeAktar), static_cast<QWidget*>(Kapat)})
        arac->addWidget(w);
    arac->addStretch(1);
    paraUstuKur(arac);
    arac->addWidget(LblFisToplam);
    arac->addWidget(BTNFavoriAcKapa);

    // The order of these steps matters: sekmeleriKur creates m_tutarSayfasi, which is filled two
    // steps later, and favoriPaneliKur looks for the grid in the window's layout, which has to be
    // in place by then.
    sutunlariKur();
    sekmeleriKur();
    yerlesimKur(arac);
    // The sums panel into its tab; the header takes the room.
    m_tutarSayfasi->layout()->addWidget(PNLFaturaAlt);
    PNLFaturaBaslik->setMinimumWidth(340);
    favoriPaneliKur();
    yazdirKur();

    connect(BTNPerkKaydet, &QPushButton::clicked, this, &TFrmPerakendeSatis::BTNPerkKaydetClick);
    connect(BTNCariyeAktar, &QPushButton::clicked, this, &TFrmPerakendeSatis::BTNCariyeAktarClick);
    connect(BTNFaturaOdemeYap, &QPushButton::clicked, this, &TFrmPerakendeSatis::BTNFaturaOdemeYapClick);
    connect(BTNMiktarGir, &QPushButton::clicked, this, &TFrmPerakendeSatis::BTNMiktarGirClick);
    connect(BTNFavoriAcKapa, &QToolButton::clicked, this, &TFrmPerakendeSatis::FavoriAcKapa);
    // The base closes at once; the till writes back first.
    Kapat->disconnect(this);
    connect(Kapat, &QPushButton::clicked, this, &TFrmPerakendeSatis::KapatClick);
    addKey(Qt::Key_F5, [this] { BTNPerkKaydetClick(); });
    // Escape leads to payment here and does not close the window.
    addKey(Qt::Key_Escape, [this] { BTNFaturaOdemeYapClick(); });
    // "KAYDET" is for what is being typed: a line or the header in edit.
    for (vn::db::Dataset* ds : {&Belge.ADOStokHareket, &Belge.AdoFatura})
        connect(ds, &vn::db::Dataset::stateChanged, this, [this](vn::db::DatasetState d) {
            if ((d == vn::db::DatasetState::Edit || d == vn::db::DatasetState::Insert) && !Belge.SaltOkunur())
                BTNKaydet->setEnabled(true);
        });
    // Called back by the document with the line's dataset. "KAYDET" goes off again until the next
    // edit, and the stock check runs only when that service has been installed.
    Belge.SatirKaydedildi = [this](vn::db::Dataset& ds) {
        BTNKaydet->setEnabled(false);
        if (Servis::CTRLStokKontrol.kurulu())
            Servis::CTRLStokKontrol(ds, QStringLiteral("PSATIS"), this);
    };
}

// ---------------------------------------------------------------- entry

QString TFrmPerakendeSatis::PerkSatisIslemler(int iFaturaID, int iIslemTuru, TPerkSatisIslemYap PerkSatisIslemYap)
{
    btnAcStokFavori();
    if (!fnkKasiyerOturumGerekli(kKasiyerBulunamadi))
        return QString();
    // Read only after the session check has passed, so the id belongs to the cashier who is now
    // logged in.
    const int kasiyer = Oturum().AktifKasiyerID;
    // Shared by the new and the edit path. During a reload from payment or printing the window is
    // already modal, so only the states are applied and no second modal loop is started.
    const auto goster = [this] {
        durumlariUygula();
        if (isShowingModal())
            return;
        TGridYardimci::CxDuzenleme(*DBGCxStokHareket, Belge.SaltOkunur() ? ITSaltOkunur : ITDuzelEkle);
        BTNAyarlariUygula();
        PgcBaslik->setCurrentIndex(0);
        // Queued because showModal blocks: the focus is set once the dialog's event loop is
        // running.
        QTimer::singleShot(0, edtHZ_Barkod, [this] { edtHZ_Barkod->setFocus(); });
        showModal();
    };
    switch (PerkSatisIslemYap) {
    case PsIYDuzelt: {
        const TDegerSonuc<int> yetki = PerkKasiyerYetkisi(AktifBaglam(), kasiyer);
        if (!SonucGoster(yetki))
            return QString();
        // Read first as it is stored; edited only under the right.
        if (!belgeAc(iFaturaID, 0, iIslemTuru, BMSaltOkunur))
            return QString();
        // The decision weighs the cashier's right, the account stored on the slip and the cashier
        // now at the till. It needs the slip's CariID, which is why the read-only opening comes
        // first.
        const TPerkDuzeltme d = PerkDuzeltmeDurumu(
            yetki.deger, Belge.AdoFatura.field(QStringLiteral("CariID")).asInteger(), kasiyer);
        if (d == TPerkDuzeltme::Duzelt && !belgeAc(iFaturaID, 0, iIslemTuru, BMDuzelt, false))
            return QString();
        // Applied for each outcome: if the window was already showing and the right is missing, it
        // now stands on a read-only slip and its buttons must follow. A window not yet showing is
        // opened only for Duzelt.
        durumlariUygula();
        const QString mesaj = PerkDuzeltmeMesaji(d);
        if (!mesaj.isEmpty())
            vn::ui::Dialogs::message(mesaj);
        if (d == TPerkDuzeltme::Duzelt)
            goster();
        return QString();
    }
    case PsIYYeniEkle: {
        if (!belgeAc(0, 0, iIslemTuru, BMYeni))
            return QString();
        // The name is taken from the login window's dataset when that is still open; otherwise it
        // is looked up by the cashier's id.
        QString unvan;
        if (FrmPerkKasiyerGiris && FrmPerkKasiyerGiris->AdoUserKasiyer &&
            FrmPerkKasiyerGiris->AdoUserKasiyer->isOpen())
            unvan = FrmPerkKasiyerGiris->AdoUserKasiyer->field(QStringLiteral("Unvan")).asString();
        if (unvan.isEmpty())
            unvan = PerkKasiyerUnvani(AktifBaglam(), kasiyer).deger;
        if (!SonucGoster(Belge.YeniFis(kasiyer, unvan)))
            return QString();
        goster();
        return QString();
    }
    default:
        belgeAc(iFaturaID, 0, iIslemTuru, BMSaltOkunur);
        return QString();
    }
}

QString TFrmPerakendeSatis::islemTuruMetni(int islemKodu) const
{
    // Code 0 is a sale; every other code is shown as a return.
    return islemKodu != 0 ? QStringLiteral("P.Satış-İade") : QStringLiteral("PERAKENDE SATIŞ");
}

// Opens the same slip again through the edit path, so the cashier's right is checked anew and the
// slip may come back read only.
void TFrmPerakendeSatis::yenidenYukle()
{
    PerkSatisIslemler(Belge.BaslikID(), Belge.AdoFatura.field(QStringLiteral("IslemKodu")).asInteger(), PsIYDuzelt);
}

// Tells whether the slip has at least one stored line. A line counts only with a CariHareketID
// above 0, so a fresh empty line does not: ids 0 and 41 give true, a single 0 gives false. The
// rows are read by index, which leaves the current line where it is. A missing column gives false.
bool TFrmPerakendeSatis::satirVar()
{
    vn::db::Dataset& s = Belge.ADOStokHareket;
    if (!s.isOpen())
        return false;
    const int id = s.fieldNames().indexOf(QStringLiteral("CariHareketID"));
    for (int r = 0; id >= 0 && r < s.rowCount(); ++r)
        if (s.valueAt(r, id).toInt() > 0)
            return true;
    return false;
}

// ---------------------------------------------------------------- hidden buttons

void TFrmPerakendeSatis::BTNAyarlariUygula()
{
    const TProgramAyarlari& a = ProgramAyari();
    sayiBicimleriniUygula(a.EdtSayiFormatMiktar, a.EdtSayiFormatTutar);
}

void TFrmPerakendeSatis::ButonAcKapa()
{
    // Input needs a slip that is editable, already written and tied to an account. If one of these
    // is missing, the barcode box and the favourites are locked along with the buttons.
    const bool acik = !Belge.SaltOkunur() && Belge.Yazildi() &&
                      Belge.AdoFatura.field(QStringLiteral("CariID")).asInteger() != 0;
    for (QPushButton* d : {BTNEkle, BTNStokDegistir, BTNHarSil, BTNFaturaOdemeYap, BTNPerkKaydet, BTNCariyeAktar,
                           BTNMiktarGir})
        d->setEnabled(acik);
    // Stays off until a dataset goes into edit or insert; the handler in the constructor turns it
    // on.
    BTNKaydet->setEnabled(false);
    edtHZ_Barkod->setEnabled(acik);
    LstFavori->setEnabled(acik);
    // Read only, printing and closing stay.
    BTNYazdir->setEnabled(Belge.Yazildi());
}

// Builds the tiles from scratch on each call. The list is emptied first, so after a failed query
// it is empty and shows no old cards.
void TFrmPerakendeSatis::btnAcStokFavori()
{
    const TBaglam b = AktifBaglam();
    LstFavori->clear();
    adoStokFavori.close();
    adoStokFavori.setConnection(b.baglanti);
    adoStokFavori.setQuery(PerkFavoriSorgusu(b.onEk));
    if (!SonucGoster(TFonkDB::Ac(b, adoStokFavori)))
        return;
    for (adoStokFavori.first(); !adoStokFavori.eof(); adoStokFavori.next()) {
        auto* oge = new QListWidgetItem(LstFavori);
        oge->setSizeHint(QSize(250, 80));
        // The stock id travels with the item; the click handler reads it back from the same role
        // for FavoriSec.
        oge->setData(Qt::UserRole, adoStokFavori.field(QStringLiteral("StokID")).asInteger());
        // The list takes ownership of the tile widget, so it is not deleted here.
        LstFavori->setItemWidget(oge, favoriKutusu(adoStokFavori));
    }
}

QWidget* TFrmPerakendeSatis::favoriKutusu(vn::db::Dataset& kart)
{
    auto* kutu = new QWidget;
    // A touch anywhere on the tile is a touch on the item.
    kutu->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* resim = vn::ui::named<QLabel>(kutu, "ImgFavori");
    resim->setFixedSize(50, 50);
    // A card without a picture keeps the empty area, so the tiles line up.
    QSizePolicy yer = resim->sizePolicy();
    yer.setRetainSizeWhenHidden(true);
    resim->setSizePolicy(yer);
    if (!TResimYardimci::ResimGoster(kart.field(QStringLiteral("ResimYolu")).asString(), resim).isEmpty()) {
        // Keep a small copy only: the file may be a full-size photo.
        resim->setPixmap(resim->pixmap().scaled(resim->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        // With scaled contents on, the label would stretch the small copy over its whole area and
        // lose the proportions just kept.
        resim->setScaledContents(false);
        resim->setAlignment(Qt::AlignCenter);
    }
    auto* etiket = vn::ui::named<QLabel>(kutu, "LblFavori");
    etiket->setText(PerkFavoriMetni(kart.field(QStringLiteral("StokAdi")).asString(),
                                    kart.field(QStringLiteral("SatisFiyatPerakende")).asFloat()));
    etiket->setTextFormat(Qt::RichText);
    QFont f = etiket->font();
    f.setPointSize(10);
    etiket->setFont(f);
    auto* l = new QHBoxLayout(kutu);
    l->setContentsMargins(2, 2, 4, 2);
    l->setSpacing(4);
    l->addWidget(resim);
    l->addWidget(etiket, 1);
    return kutu;
}

// ---------------------------------------------------------------- commands

bool TFrmPerakendeSatis::satirKaydet()
{
    const bool tamam = SonucGoster(Belge.BaslikKaydet()) && SonucGoster(Belge.SatirKaydet());
    toplamlariGoster();
    return tamam;
}

void TFrmPerakendeSatis::BTNPerkKaydetClick()
{
    if (Belge.SaltOkunur() || !Belge.Yazildi())
        return;
    if (!SonucGoster(Belge.BaslikKaydet()))
        return;
    // Only a line in Edit is posted here; one in Insert is left alone, and the check below counts
    // stored lines only.
    if (Belge.ADOStokHareket.state() == vn::db::DatasetState::Edit && !SonucGoster(Belge.SatirKaydet()))
        return;
    if (!satirVar()) {
        vn::ui::Dialogs::message(QStringLiteral("Fiş içeriği boş."));
        return;
    }
    BTNFaturaKalemGuncelle();
    // Kept in locals before the payment window opens, so the reopening below does not depend on
    // what the document holds afterwards.
    const int id = Belge.BaslikID();
    const int islem = Belge.AdoFatura.field(QStringLiteral("IslemKodu")).asInteger();
    // With false, payment opens only when the paid sum differs from the net total.
    odemeAc(false);
    // Either answer keeps the till open: PerkSatisIslemler loads a new slip or the same one into
    // the showing window.
    if (vn::ui::Dialogs::yesNo(QString(), QStringLiteral("Satış kaydedildi. Yeni Fiş açılsın mı?")))
        PerkSatisIslemler(0, 0, PsIYYeniEkle);
    else
        PerkSatisIslemler(id, islem, PsIYDuzelt);
}

void TFrmPerakendeSatis::BTNFaturaOdemeYapClick()
{
    if (Belge.SaltOkunur() || !Belge.Yazildi())
        return;
    // A total of zero or below is refused before anything is stored.
    if (KurusIsaret(Belge.Toplam().NetTutar) <= 0) {
        vn::ui::Dialogs::message(QStringLiteral("Ödeme yapılacak fatura bedeli 0 (Sıfır)dan fazla olmalı."));
        return;
    }
    if (!SonucGoster(Belge.BaslikKaydet()) || !SonucGoster(Belge.SatirKaydet()))
        return;
    BTNFaturaKalemGuncelle();
    // With true the payment window opens even for a slip already paid in full, so its payments can
    // be looked at again. The slip is reloaded after it.
    odemeAc(true);
    yenidenYukle();
    edtHZ_Barkod->setFocus();
}

// Moves the slip from the cashier to a chosen customer account. Lines, question and account choice
// are settled first, so cancelling at any of them leaves the slip untouched and unstored. Only
// then are header and line stored and the transfer made.
void TFrmPerakendeSatis::BTNCariyeAktarClick()
{
    if (Belge.SaltOkunur() || !Belge.Yazildi())
        return;
    if (!satirVar()) {
        vn::ui::Dialogs::message(kPerkAktarSatisYok);
        return;
    }
    if (!vn::ui::Dialogs::yesNo(QString(), kPerkAktarSoru))
        return;
    const TCariKartSecimi s = Servis::FrmCariKartSecGoster();
    if (!s.CBCariSecimOK || !s.ADOCariSec || s.ADOCariSec->isEmpty())
        return;
    if (!SonucGoster(Belge.BaslikKaydet()) || !SonucGoster(Belge.SatirKaydet()))
        return;
    BTNFaturaKalemGuncelle();
    const int id = Belge.BaslikID();
    const int islem = Belge.AdoFatura.field(QStringLiteral("IslemKodu")).asInteger();
    if (!SonucGoster(PerkCariyeAktar(AktifBaglam(), id, s.ADOCariSec->field(QStringLiteral("CariID")).asInteger())))
        return;
    // Read again: closing writes the header back with the account, not the cashier.
    belgeAc(id, 0, islem, BMDuzelt, false);
    closeWithResult(vn::ui::mrOk);
    // The invoice window is opened from the event loop after this window has begun to close, not
    // from inside its click handler. Id and code are captured by value and the application is the
    // context, so the call does not depend on this window.
    if (Servis::faturaEkleDuzelt.kurulu())
        QTimer::singleShot(0, qApp, [id, islem] { Servis::faturaEkleDuzelt(id, 0, islem, FIYDuzelt); });
}

// Stores the slip and offers payment if the paid sum does not match, then closes. Failures are
// shown but do not keep the window open. A read-only slip is closed without writing.
void TFrmPerakendeSatis::KapatClick()
{
    if (!Belge.SaltOkunur() && Belge.Yazildi()) {
        SonucGoster(Belge.BaslikKaydet());
        SonucGoster(Belge.SatirKaydet());
        BTNFaturaKalemGuncelle();
        odemeAc(false);
    }
    closeWithResult(vn::ui::mrCancel);
}

void TFrmPerakendeSatis::BTNMiktarGirClick()
{
    if (Belge.SaltOkunur() || !Belge.Yazildi())
        return;
    const double miktar = FormGetir(FrmMiktarGirin)->fnkMiktarGirin();
    vn::db::Dataset& satir = Belge.ADOStokHareket;
    // The quantity needs a target: either a stored line exists or the current, perhaps unstored,
    // line already has a stock card.
    if (!satirVar() && !(satir.isOpen() && satir.field(QStringLiteral("StokID")).asInteger() > 0)) {
        vn::ui::Dialogs::message(QStringLiteral("Miktar girişi başarısız. Seçilmiş bir satış stoğu yok."));
        return;
    }
    // An empty current line is skipped in favour of the last one. After scanning an article and
    // entering 3, that article's line gets the quantity 3; a current line that has a card keeps
    // precedence over the last.
    if (satir.field(QStringLiteral("StokID")).asInteger() <= 0)
        satir.last();
    if (!satir.isEditing())
        satir.edit();
    satir.field(QStringLiteral("Miktar")).setValue(miktar);
    satirKaydet();
    barkodaDon();
}

// Takes the scanned text to the document, which calls back to search by barcode or let the user
// choose. The write runs inside stokYaz and its result is carried out through s. The box is
// cleared even after a failure, so the next scan does not append to the old text.
void TFrmPerakendeSatis::edtHZ_BarkodEnter()
{
    const QString metin = edtHZ_Barkod->text().trimmed();
    if (metin.isEmpty() || Belge.SaltOkunur() || !Belge.Yazildi())
        return;
    vn::db::Dataset& satir = Belge.ADOStokHareket;
    TSonuc s = TSonuc::Basarili();
    stokYaz([&] {
        s = Belge.BarkodOkut(metin, [&](const QString& t) {
            return StokBulVeyaSec(QStringLiteral("Barkod"), t, QStringLiteral("PSATIS"), satir);
        });
    });
    SonucGoster(s);
    edtHZ_Barkod->clear();
    // Only a line that has received a stock card is stored; a search without a hit leaves nothing
    // to post.
    if (satir.isOpen() && satir.field(QStringLiteral("StokID")).asInteger() > 0)
        satirKaydet();
    barkodaDon();
}

void TFrmPerakendeSatis::barkodaDon()
{
    // The next scan goes into the box, also after the stock-limit warning took the focus.
    edtHZ_Barkod->setFocus();
    // The second attempt runs from the event loop, after pending focus changes. It is bound to the
    // box, so it is dropped if the box is destroyed, and it does nothing once the window has been
    // closed.
    QTimer::singleShot(0, edtHZ_Barkod, [this] {
        if (isVisible())
            edtHZ_Barkod->setFocus();
    });
}

// The same path as a scan, but the card is looked up by its numeric id. Only the outcome Bulundu
// counts as a hit, so another outcome tells StokEkle that no card was written.
void TFrmPerakendeSatis::FavoriSec(int stokID)
{
    if (Belge.SaltOkunur() || !Belge.Yazildi())
        return;
    vn::db::Dataset& satir = Belge.ADOStokHareket;
    TSonuc s = TSonuc::Basarili();
    stokYaz([&] {
        s = Belge.StokEkle(stokID, [&](int id) {
            const auto bul = fonkStok->fnkStokBulHrk(QStringLiteral("StokID"), QString::number(id),
                                                     QStringLiteral("PSATIS"), satir, vn::db::DataType::Integer);
            SonucGoster(bul);
            return bul.deger == TfonkStok::TStokBul::Bulundu;
        });
    });
    SonucGoster(s);
    if (satir.isOpen() && satir.field(QStringLiteral("StokID")).asInteger() > 0)
        satirKaydet();
    edtHZ_Barkod->clear();
    barkodaDon();
}

void TFrmPerakendeSatis::FavoriAcKapa()
{
    // The cards are read again on opening only, so changes made elsewhere show up the next time
    // the panel is opened.
    const bool ac = !PNLFavori->isVisible();
    if (ac)
        btnAcStokFavori();
    PNLFavori->setVisible(ac);
}

void TFrmPerakendeSatis::BTNFavoriDegistirClick()
{
    FormGetir(PerkFavStokSec)->showModal();
    btnAcStokFavori();
}

void TFrmPerakendeSatis::BTNOtoKodVerClick()
{
    SonucGoster(Belge.OtoNoVer(ProgramAyari().CBKodBolumuBossaKodVer));
    EdtTarih->setFocus();
}

// The picker opens only when the new line could be added; otherwise it would overwrite the current
// line.
void TFrmPerakendeSatis::BTNEkleClick()
{
    if (SonucGoster(Belge.SatirEkle()))
        BTNStokDegistirClick();
}

void TFrmPerakendeSatis::BTNStokDegistirClick()
{
    vn::db::Dataset& satir = Belge.ADOStokHareket;
    if (!satir.isOpen() || Belge.SaltOkunur())
        return;
    vn::db::Dataset* kart = Servis::fnkStokBulSec(QString(), QStringLiteral("StokAdi"));
    // Closing the picker without a card leaves the line as it was and does not put it into edit.
    if (!kart || kart->isEmpty())
        return;
    if (!satir.isEditing())
        satir.edit();
    // The retail price first: the price lookup then fills only what is still missing.
    if (vn::db::Field* f = kart->findField(QStringLiteral("SatisFiyatPerakende")))
        satir.field(QStringLiteral("BFiyat")).setValue(f->asFloat());
    stokKartiniYaz(*kart, true);
}

void TFrmPerakendeSatis::stokBul(const QString& alan, const QString& metin)
{
    StokBulVeyaSec(alan, metin, QStringLiteral("PSATIS"), Belge.ADOStokHareket);
}

TSonuc TFrmPerakendeSatis::fiyatIskontoAktar(int cariID, int stokID, vn::db::Dataset& satir)
{
    return fonkStok->FnkAktarBFiyatIskonto(cariID, stokID, satir);
}

// Gets the sums through deger by field name. The change is recomputed as well, because a new total
// changes what is due for the money already entered.
void TFrmPerakendeSatis::toplamlariGosterEk(const std::function<double(const char*)>& deger)
{
    LblFisToplam->setText(tutarMetni(deger("TT_NetTutar")) + QStringLiteral(" ₺"));
    BTNParaUstuHesaplaClick();
}

// ---------------------------------------------------------------- payment and change

void TFrmPerakendeSatis::odemeAc(bool herZaman)
{
    const int id = Belge.BaslikID();
    if (id <= 0)
        return;
    if (herZaman || KurusKarsilastir(Belge.Toplam().NetTutar, TFrmPerkOdeme::fnkPerkOdenenTutar(id)) != 0)
        FormGetir(FrmPerkOdeme)->fnkPerkOdemeYap(id);
}

void TFrmPerakendeSatis::paraUstuKur(QHBoxLayout* arac)
{
    auto* grup = vn::ui::named<QGroupBox>(this, "GrpParaUstu", QStringLiteral("Para Üstü Hesaplama"));
    EdtVerilenPara = vn::ui::named<QLineEdit>(grup, "EdtVerilenPara");
    EdtParaUstu = vn::ui::named<QLineEdit>(grup, "EdtParaUstu");
    EdtParaUstu->setReadOnly(true);
    BTNParaUstuHesapla = vn::ui::named<QPushButton>(grup, "BTNParaUstuHesapla", QStringLiteral("Hesapla"));
    for (QLineEdit* e : {EdtVerilenPara, EdtParaUstu}) {
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(90);
    }
    // One row, never squeezed by the total beside it.
    grup->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* l = new QHBoxLayout(grup);
    l->setContentsMargins(6, 2, 6, 2);
    l->addWidget(new QLabel(QStringLiteral("Verilen Para Girin :"), grup));
    l->addWidget(EdtVerilenPara);
    l->addWidget(new QLabel(QStringLiteral("Para Üstü :"), grup));
    l->addWidget(EdtParaUstu);
    l->addWidget(BTNParaUstuHesapla);
    arac->addWidget(grup);
    BTNParaUstuP = vn::ui::named<QPushButton>(this, "BTNParaUstuP", QStringLiteral("P"));
    BTNParaUstuP->setToolTip(QStringLiteral("Para Üstü Hesapla"));
    m_barkodSatiri->addWidget(BTNParaUstuP);
    connect(BTNParaUstuHesapla, &QPushButton::clicked, this, &TFrmPerakendeSatis::BTNParaUstuHesaplaClick);
    connect(BTNParaUstuP, &QPushButton::clicked, this, &TFrmPerakendeSatis::BTNParaUstuPClick);
    // textEdited fires for typing only, not for setText, so BTNParaUstuPClick has to start the
    // calculation itself after filling the box.
    connect(EdtVerilenPara, &QLineEdit::textEdited, this, &TFrmPerakendeSatis::BTNParaUstuHesaplaClick);
}

void TFrmPerakendeSatis::BTNParaUstuHesaplaClick()
{
    // The sums may be shown before paraUstuKur has made the boxes, and this is reached from there.
    if (!EdtVerilenPara)
        return;
    // The net total is turned into text first because the rule takes both amounts as typed text.
    // With 200 given and 150 due the box shows a change of 50; without a result it is emptied.
    const std::optional<double> u =
        ParaUstuHesapla(EdtVerilenPara->text(), ParaUstuMetni(Belge.Toplam().NetTutar));
    EdtParaUstu->setText(u ? ParaUstuMetni(*u) : QString());
}

void TFrmPerakendeSatis::BTNParaUstuPClick()
{
    const QString verilen = vn::ui::Dialogs::inputBox(QStringLiteral("Para Üstü Hesapla"),
                                                      QStringLiteral("Verilen Parayı Girin : "),
                                                      ParaUstuMetni(Belge.Toplam().NetTutar));
    // Text that is not a number leaves the boxes in the window unchanged.
    if (!ParaUstuSayi(verilen))
        return;
    EdtVerilenPara->setText(verilen);
    BTNParaUstuHesaplaClick();
    vn::ui::Dialogs::message(ParaUstuMesaji(verilen, EdtParaUstu->text()));
    barkodaDon();
}

void TFrmPerakendeSatis::sutunDugmesi(const QString& sutun)
{
    // Of the button columns made in sutunlariKur, only the delete one is acted on here.
    if (sutun == QLatin1String("HarSil"))
        BTNHarSilClick();
}

bool TFrmPerakendeSatis::FormCloseQuery()
{
    // The header and the line are posted on closing, never asked.
    return true;
}

void TFrmPerakendeSatis::FormClose()
{
    // Id and read-only state are taken before the base's closing step, which may change what the
    // document holds.
    const int id = Belge.Yazildi() ? Belge.BaslikID() : 0;
    const bool saltOkunur = Belge.SaltOkunur();
    PNLFavori->hide();
    TBelgeGirisTabani::FormClose();
    // Runs last, after the base has finished with the slip, and never for a slip that was opened
    // read only.
    if (!saltOkunur && id > 0)
        SonucGoster(PerkBosFisSil(AktifBaglam(), id));
}

bool TFrmPerakendeSatis::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return TBelgeGirisTabani::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    // Returning true swallows the key, so the "+" opens the quantity dialog without landing in the
    // barcode text. Comparing the text covers the main key and the keypad alike.
    if (o == edtHZ_Barkod && k->text() == QLatin1String("+")) {
        BTNMiktarGirClick();
        return true;
    }
    if (o == EdtEvrakNo) {
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        const QString t = k->text();
        const bool rakam = t.size() == 1 && t[0].isDigit();
        // Digits and Backspace pass, and so do keys without a printable character, such as Tab and
        // the arrows. A letter is swallowed with a message. Enter is named on its own because its
        // text is a control character that isPrint does not cover.
        if (k->key() != Qt::Key_Backspace && !rakam && (enter || (!t.isEmpty() && t[0].isPrint()))) {
            vn::ui::Dialogs::message(QStringLiteral("Sayısal Bir Karakter girin"));
            return true;
        }
    }
    return TBelgeGirisTabani::eventFilter(o, e);
}

// ---------------------------------------------------------------- layout

void TFrmPerakendeSatis::sutunlariKur()
{
    // Fields and button columns are added in turn, since each call appends: this puts "..." and
    // "Kart" right after the stock name and "Sil" after the line total.
    sutunEkle({{"StokKoduTXT", "Stok Kodu", 100, true, false},
               {"Barkod", "Barkod", 130, true, false},
               {"StokAdi", "Stok Adı", 260, true, false}});
    dugmeSutunu("Stk", "...", 30);
    dugmeSutunu("StkKart", "Kart", 40);
    sutunEkle({{"Miktar", "Miktar", 70, true, false},
               {"StokBirim", "Br.", 50, true, false},
               {"BFiyat", "BFiyat", 90, true, false},
               {"HSBNetTutar", "Top Fiyat", 110, true, true}});
    dugmeSutunu("HarSil", "Sil", 40);
    sutunEkle({{"KDVOran", "KDV %", 50, false, false},
               {"HSBKdvTutar", "KDV Tutar", 80, false, true},
               {"KdvDahil", "KDV Dahil", 60, false, false}});
    for (int i = 1; i <= 5; ++i) {
        // The byte arrays are named locals because the column description holds only their
        // pointers; they must live until sutunEkle returns. For i = 1 the field is IskOran1 and
        // the caption "1.İsk%".
        const QByteArray alan = "IskOran" + QByteArray::number(i);
        const QByteArray baslik = QByteArray::number(i) + ".İsk%";
        sutunEkle({{alan.constData(), baslik.constData(), 50, false, false}});
    }
    sutunEkle({{"HSBIskontoTutar", "İskonto T.", 80, false, true},
               {"HSBKdvDahilFiyat", "KDV Dahil Fiyat", 90, false, true},
               {"HSBIskontoHaric", "İsk.Hariç Fiyat", 90, false, true},
               {"TevkifatPayOran", "Tevki.PAY", 60, false, false},
               {"TevkifatPaydaOran", "Tevk.PAYDA", 60, false, false},
               {"HSBTevkifatTutar", "Tevkifat Tutarı", 90, false, true}});
    ozelVergiSutunlari();
    sutunEkle({{"HSBAraToplam", "Ara Toplam", 90, false, true}, {"KDVTutar", "KDV Tutarı", 80, false, true}});
}

void TFrmPerakendeSatis::sekmeleriKur()
{
    // "Tutar Bilgisi": the base's sums, under the till's names, with "Ödeme Yap".
    if (QLayoutItem* l = m_toplamFormu->itemAt(0, QFormLayout::LabelRole))
        if (auto* e = qobject_cast<QLabel*>(l->widget()))
            e->setText(QStringLiteral("Net Tutar :"));
    if (QLayoutItem* l = m_toplamFormu->itemAt(2, QFormLayout::LabelRole))
        if (auto* e = qobject_cast<QLabel*>(l->widget()))
            e->setText(QStringLiteral("Toplam :"));
    // Inserted only after the captions at rows 0 and 2 have been changed, because a new first row
    // moves each of the others down by one.
    m_toplamFormu->insertRow(0, new QLabel(QStringLiteral("SATIŞ TUTARI"), PNLFaturaAlt));
    m_toplamFormu->addRow(BTNFaturaOdemeYap);

    auto* ek = new QWidget(PgcBaslik);
    auto* f = new QFormLayout(ek);
    // These value labels belong to the base, which goes on filling them; here they only get their
    // place on the second tab.
    f->addRow(QStringLiteral("Top.İsk :"), LblIskontoTutar);
    f->addRow(QStringLiteral("OTV Tutarı :"), LblOTVTutar);
    f->addRow(QStringLiteral("OIV Tutarı :"), LblOIVTutar);
    f->addRow(QStringLiteral("Tevkifat Tutarı :"), LblTevkifatTutar);
    f->addRow(QStringLiteral("Top.Ödeme :"), LblOdenenTutar);
    f->addRow(QStringLiteral("Kalan B/A :"), LblKalanOdeme);

    auto* diger = new QWidget(PgcBaslik);
    auto* d = new QHBoxLayout(diger);
    // The standard line buttons go to the last tab, as the till is mainly worked by scanning.
    for (QPushButton* b : {BTNEkle, BTNStokDegistir, BTNKaydet, BTNHarSil})
        d->addWidget(b);
    d->addStretch(1);

    m_tutarSayfasi = new QWidget(PgcBaslik);
    // The page gets an empty layout now; the constructor puts the sums panel into it after
    // yerlesimKur has run.
    new QVBoxLayout(m_tutarSayfasi);
    PgcBaslik->addPage(m_tutarSayfasi, QStringLiteral("Tutar Bilgisi"));
    PgcBaslik->addPage(ek, QStringLiteral("Ek Tutarlar"));
    PgcBaslik->addPage(diger, QStringLiteral("Diğer İşlemler"));
}

void TFrmPerakendeSatis::favoriPaneliKur()
{
    PNLFavori = vn::ui::named<QWidget>(this, "PNLFavori");
    PNLFavori->setFixedWidth(450);
    auto* l = new QVBoxLayout(PNLFavori);
    auto* baslik = new QLabel(QStringLiteral("Ürün Seçin"), PNLFavori);
    QFont kalin = baslik->font();
    kalin.setBold(true);
    baslik->setFont(kalin);
    l->addWidget(baslik);
    LstFavori = vn::ui::named<QListWidget>(PNLFavori, "LstFavori");
    LstFavori->setViewMode(QListView::IconMode);
    LstFavori->setResizeMode(QListView::Adjust);
    // Static stops the tiles from being dragged about, so a touch that slips still leaves them in
    // order.
    LstFavori->setMovement(QListView::Static);
    LstFavori->setSpacing(4);
    l->addWidget(LstFavori, 1);
    auto* not_ = new QLabel(QStringLiteral("Sıklıkla kullandığınız stokları burda göstermek için Stok > Stok Kartı "
                                           "Düzeltme > Ayarlar Sekmesi > Genel Ayarlar Sekmesi > [ ] Perakende "
                                           "Satışlarda Hızlı Menüde Göster seçeneğini işaretleyebilirsiniz.  "),
                            PNLFavori);
    not_->setWordWrap(true);
    l->addWidget(not_);
    BTNFavoriDegistir = vn::ui::named<QPushButton>(PNLFavori, "BTNFavoriDegistir",
                                                   QStringLiteral("Favori Listesini Değiştir"));
    l->addWidget(BTNFavoriDegistir);
    PNLFavori->hide();
    connect(LstFavori, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* oge) { FavoriSec(oge->data(Qt::UserRole).toInt()); });
    connect(BTNFavoriDegistir, &QPushButton::clicked, this, &TFrmPerakendeSatis::BTNFavoriDegistirClick);

    // The panel stands on the right of the lines.
    auto* dikey = qobject_cast<QVBoxLayout*>(layout());
    const int yer = dikey ? dikey->indexOf(DBGCxStokHareket) : -1;
    // When the grid is not found in a vertical layout, the panel simply stays hidden and the
    // window keeps its arrangement.
    if (yer < 0)
        return;
    // takeAt hands the layout item over to the caller, so it is deleted here; the grid widget
    // itself lives on and is placed again below.
    delete dikey->takeAt(yer);
    auto* yatay = new QHBoxLayout;
    yatay->addWidget(DBGCxStokHareket, 1);
    yatay->addWidget(PNLFavori);
    // Goes back at the old position with the stretch, so the parts above and below the grid keep
    // their order and the lines still take the free height.
    dikey->insertLayout(yer, yatay, 1);
}

// ---------------------------------------------------------------- printing

void TFrmPerakendeSatis::yazdirKur()
{
    PopYazdir = new QMenu(BTNYazdir);
    PopYazdir->setObjectName(QStringLiteral("PopYazdir"));
    const auto& komutlar = PerkYazdirKomutlari();
    for (int i = 0; i < int(komutlar.size()); ++i) {
        QAction* a = PopYazdir->addAction(QString::fromUtf8(komutlar[i].baslik));
        a->setObjectName(QLatin1String(komutlar[i].ad));
        // The index is captured by value, which ties each action to its own entry of the table.
        connect(a, &QAction::triggered, this, [this, i] { PopYazdirClick(i); });
    }
    // The menu at the mouse.
    connect(BTNYazdir, &QPushButton::clicked, this, [this] { PopYazdir->popup(QCursor::pos()); });
}

void TFrmPerakendeSatis::PopYazdirClick(int komut)
{
    const TPerkYazdirKomutu& k = PerkYazdirKomutlari().at(komut);
    if (!yazdirmaOncesi())
        return;
    // The right is checked again; its message may show, the print goes on.
    yenidenYukle();
    if (!Belge.Yazildi())
        return;
    // A failure here is shown but does not stop the print. The data is opened after the reload so
    // that it belongs to the slip as it was just read.
    SonucGoster(Belge.RaporVerileriAc());
    // The two functions are a pair: one puts the datasets on the report, the other takes them off
    // again.
    sablonGoster(QString::fromUtf8(k.sablon), [this](vn::report::Report& r) { PerkRaporaBagla(r, *this); },
                 PerkRapordanCikar);
}

// The report receives pointers to datasets owned by the window and its document. Every name set
// here must therefore also stand in PerkRapordanCikar, or the report would keep a pointer that can
// outlive its dataset.
void PerkRaporaBagla(vn::report::Report& r, TFrmPerakendeSatis& f)
{
    TPerakendeBelge& b = f.Belge;
    r.setDataset(QStringLiteral("PrkFBaslik"), &b.AdoFatura);
    r.setDataset(QStringLiteral("PrkFaturaKalem"), &b.ADOStokHareket);
    r.setDataset(QStringLiteral("PrkFaturaTutar"), &b.HSBFaturaTutar);
    r.setDataset(QStringLiteral("PrkIskListe"), &b.AdoIskontoListe);
    r.setDataset(QStringLiteral("PrkKDVListe"), &b.AdoKDVListe);
    r.setDataset(QStringLiteral("Prk_CariBakiye"), &f.HSBCariBakiye);
}

void PerkRapordanCikar(vn::report::Report& r)
{
    for (const char* ad : {"PrkFBaslik", "PrkFaturaKalem", "PrkFaturaTutar", "PrkIskListe", "PrkKDVListe",
                           "Prk_CariBakiye"})
        r.removeDataset(QLatin1String(ad));
}
