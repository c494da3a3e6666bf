/*
 * Builds and runs the invoice entry window on top of TBelgeGirisTabani, with TFaturaBelge holding
 * the header data set (AdoFatura) and the line data set (ADOStokHareket) that the editors and the
 * grid are bound to. Openings and reloads go through faturaEkleDuzelt, which loads the document,
 * applies the settings and shows the window unless it is already up. Printing, loading and payment
 * start from a stored invoice and come back through that same path, so the window shows the rows
 * as they are in the database. The construction steps depend on each other's widgets and must keep
 * their order. The two functions at the end attach the invoice's data to a report and take it off
 * again.
 */
#include "documents/FrmFaturaGiris.h"
#include "core/ui/SonucGoster.h"
#include "core/ui/StokBulSec.h"
#include "core/FonkStok.h"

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
#include "documents/FrmFaturalandirSecYukle.h"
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


// The base takes ownership of the document created here, and the Belge member is a typed reference
// to that same object. The static_cast holds because the object was made as a TFaturaBelge one
// line earlier; passing another document class to the base would break it.
TFrmFaturaGiris::TFrmFaturaGiris(QWidget* parent)
    : TBelgeGirisTabani(std::make_unique<TFaturaBelge>(),
                        {QStringLiteral("FATURA GİRİŞİ"), QStringLiteral("Fatura No :"), QStringLiteral("Depo :"),
                         QStringLiteral("Fatura başarıyla kaydedildi!"), QStringLiteral("cxFaturaGiris1.ini")},
                        parent),
      Belge(static_cast<TFaturaBelge&>(belge()))
{
    m_kdvTevkifatDahil = true;
    m_stokEkAlanlari = true;
    BTNEkle->setText(QStringLiteral("YENİ HAREKET (F3)"));
    BTNStokDegistir->setText(QStringLiteral(" STOK DEĞİŞTİR  (F4)"));
    BTNKaydet->setText(QStringLiteral(" KAYDET (F5) "));
    BTNHarSil->setText(QStringLiteral("     SİL (F8)    "));
    // The payment and load buttons belong to this window and are created before the loop below
    // puts them in the tool row; yazdirKur() later connects the one and gives the other its menu.
    BTNOdeme1 = vn::ui::named<QPushButton>(this, "BTNOdeme1", QStringLiteral(" ÖDEME YAP (F6) "));
    BTNYukle = vn::ui::named<QPushButton>(this, "BTNYukle", QStringLiteral(" YÜKLE "));
    BTNYukle->setToolTip(QStringLiteral("Firmaya ait Sipariş, İrsaliye varsa yükleyin."));
    auto* arac = new QHBoxLayout;
    for (QPushButton* b : {BTNEkle, BTNStokDegistir, BTNKaydet, BTNOdeme1, BTNHarSil, BTNYazdir, BTNYukle})
        arac->addWidget(b);
    arac->addStretch(1);
    arac->addWidget(Kapat);

    // The order counts. Columns, sum labels and header tabs are created before yerlesimKur() lays
    // the window out, and ekSekmelerKur() runs as its argument, creating PCFaturaEk in time to be
    // placed below the lines.
    satirSutunlariKur();
    toplamEtiketleriKur();
    baslikSekmeleriKur();
    yerlesimKur(arac, ekSekmelerKur());
    yazdirKur();

    // Qt emits editingFinished on Enter as well as when the focus leaves, so the duplicate check
    // can run while the cursor stays in the number box.
    connect(EdtEvrakNo, &QLineEdit::editingFinished, this, &TFrmFaturaGiris::EdtEvrakNoExit);
    // Function keys go through the key table: a line edit with the focus
    // keeps their release to itself, so the window alone never sees it.
    // They act on release, and only while their button is enabled.
    const auto tus = [this](QKeyCombination k, QPushButton* b, vn::ui::KeyPolicy kural) {
        addKey(k, [b] {
            if (b->isEnabled())
                b->click();
        }, kural);
    };
    tus(Qt::Key_F3, BTNEkle, vn::ui::KeyPolicy::AnyModifiers);
    tus(Qt::Key_F4, BTNStokDegistir, vn::ui::KeyPolicy::AnyModifiers);
    tus(Qt::Key_F5, BTNKaydet, vn::ui::KeyPolicy::AnyModifiers);
    tus(Qt::Key_F8, BTNHarSil, vn::ui::KeyPolicy::AnyModifiers);
    // F6 has a stricter key policy than the others, so the payment key is not taken together with
    // Ctrl or Shift.
    tus(Qt::Key_F6, BTNOdeme1, vn::ui::KeyPolicy::NoCtrlShift);
    // Adds a second tab to PCFaturaEk, so it has to follow the layout step above, where
    // ekSekmelerKur() creates that tab widget.
    listeSekmesiKur();
}

QString TFrmFaturaGiris::islemTuruMetni(int islemKodu) const
{
    return FaturaIslemTuru(islemKodu);
}

void TFrmFaturaGiris::stokBul(const QString& alan, const QString& metin)
{
    StokBulVeyaSec(alan, metin, QStringLiteral("STOKHAREKET"), Belge.ADOStokHareket);
}

TSonuc TFrmFaturaGiris::fiyatIskontoAktar(int cariID, int stokID, vn::db::Dataset& satir)
{
    return fonkStok->FnkAktarBFiyatIskonto(cariID, stokID, satir);
}

// Opens an invoice with no customer given (customer ID 0). The reloads after printing, loading,
// payment and from the returns tab use this form, since they already have an invoice ID.
QString TFrmFaturaGiris::FaturaIslemler(int iFaturaID, int iIslemTuru, TFaturaIslemYap FaturaIslemYap)
{
    return faturaEkleDuzelt(iFaturaID, 0, iIslemTuru, FaturaIslemYap);
}

// Common path for a first opening and for a reload inside the open window. The view is reset, the
// document loaded, and then the settings and button states are applied, because both depend on
// what was loaded. The result is an empty string on failure and on success alike, so a caller that
// needs the outcome asks the document, as PopYazdirClick does with Belge.Yazildi().
QString TFrmFaturaGiris::faturaEkleDuzelt(int iFaturaID, int iCariID, int iIslemTuru, TFaturaIslemYap FaturaIslemYap)
{
    btnOnShow();
    // The cast carries the numeric value over, so TFaturaIslemYap and TBelgeMod have to list
    // matching modes with the same values. A mode added to one of them needs its counterpart in
    // the other.
    if (!belgeAc(iFaturaID, iCariID, iIslemTuru, static_cast<TBelgeMod>(FaturaIslemYap)))
        return QString();
    BTNAyarlariUygula();
    durumlariUygula();
    // A reload is called from a handler of the window while it is already modal; the test keeps it
    // from being shown modally a second time, and control goes straight back to that handler.
    if (!isShowingModal())
        showModal();
    return QString();
}

// Runs before the document is loaded, on reloads too: after printing or a payment the user is back
// on the first header tab with the cursor in the invoice number. The serial number button column
// is made visible again at the same time.
void TFrmFaturaGiris::btnOnShow()
{
    EdtEvrakNo->setFocus();
    PgcBaslik->setCurrentIndex(0);
    DBGCxStokHareket->setColumnVisible(QStringLiteral("SeriNoEkle"), true);
}

// Payment and loading both work from the ID of a stored invoice and change it, so they need a
// written header and a writable opening. The remaining buttons are left to the base class.
void TFrmFaturaGiris::ButonAcKapa()
{
    const bool yazildi = Belge.Yazildi() && !Belge.SaltOkunur();
    BTNOdeme1->setEnabled(yazildi);
    BTNYukle->setEnabled(yazildi);
    TBelgeGirisTabani::ButonAcKapa();
}

// A failed check is shown here, and the caller gets the value alone. EdtEvrakNoExit reads 0 as a
// free number and anything else as a number already in use.
int TFrmFaturaGiris::fnkEvrakNoCTRL(const QString& iFaturaNo, int iCariHareketID, int IslemKodu)
{
    const TDegerSonuc<int> s = TFaturaBelge::fnkEvrakNoCTRL(Belge.Baglam(), iFaturaNo, iCariHareketID, IslemKodu);
    SonucGoster(s);
    return s.deger;
}

// Checks the number as typed against the other invoices, passing the current record's own ID and
// operation code along. On a clash the user is told and the number is blanked in the header data
// set; nothing is stored here. A read-only or closed document is left alone.
void TFrmFaturaGiris::EdtEvrakNoExit()
{
    if (Belge.SaltOkunur() || !Belge.AdoFatura.isOpen())
        return;
    const QString no = EdtEvrakNo->text();
    const int id = Belge.AdoFatura.field(QStringLiteral("CariHareketID")).asInteger();
    if (fnkEvrakNoCTRL(no, id, Belge.AdoFatura.field(QStringLiteral("IslemKodu")).asInteger()) == 0)
        return;
    vn::ui::Dialogs::message(no + QStringLiteral(" nolu Fatura Zaten Mevcut"));
    // The data set must be in edit mode before a field is set. It may already be there because the
    // user is typing in the header, so edit() is called just when needed; the line handlers below
    // follow the same pattern.
    if (!Belge.AdoFatura.isEditing())
        Belge.AdoFatura.edit();
    Belge.AdoFatura.field(QStringLiteral("EvrakNo")).setValue(QString());
}

// A new line is of little use without a stock card, so the card selection follows at once. If the
// line could not be added, the error has been shown and no selection opens.
void TFrmFaturaGiris::BTNEkleClick()
{
    if (SonucGoster(Belge.SatirEkle()))
        BTNStokDegistirClick();
}

// Returns false for a line that came from no dispatch note (IrsBaslikID is 0), without touching
// it. For a line of a dispatch note it returns true whatever the user answers, because such a line
// is dealt with here and not deleted on its own.
bool TFrmFaturaGiris::satirSilmeOncesi(vn::db::Dataset& satir)
{
    if (satir.field(QStringLiteral("IrsBaslikID")).asInteger() == 0)
        return false;
    // A line of a dispatch note: every note of the invoice is released, with its lines.
    if (vn::ui::Dialogs::yesNo(QString(), QStringLiteral("Bu işlem irsaliye aktarma işlemi.\nKayıtlı irsaliye "
                                                         "Faturadan çıkartılsın mı?"))) {
        // The sums are redrawn before the result is looked at, so they match the lines even if
        // releasing the notes failed and the error box comes up.
        const TSonuc s = Belge.IrsaliyeCikar();
        toplamlariGoster();
        if (!s)
            vn::ui::Dialogs::error(QString(), hataMetni(s));
        return true;
    }
    // The user declined: no note is released, and the lines are handed to BTNAcFtHareket()
    // instead.
    BTNAcFtHareket();
    return true;
}

// Columns stand in the grid in the order they are added here. The names double as column IDs:
// sutunDugmesi() compares the button columns against them, and BTNAyarlariUygula() finds columns
// by them to set captions and formats, so a renamed column must be changed there as well.
void TFrmFaturaGiris::satirSutunlariKur()
{
    sutunEkle({{"StokKoduTXT", "Stok Kodu", 90, true, false}, {"Barkod", "Barkod", 110, true, false}});
    GridColumn ad = GridColumn::field(QStringLiteral("StokAdi"), QStringLiteral("Stok Adı"), 220);
    // The names of the cards that match what the cell holds.
    ad.pickList = [this](QComboBox* cb) {
        cb->clear();
        // The list can be asked for while no invoice or no line is open; the search text is then
        // empty and no field is read.
        const QString metin = Belge.ADOStokHareket.isOpen() && !Belge.ADOStokHareket.isEmpty()
                                  ? Belge.ADOStokHareket.field(QStringLiteral("StokAdi")).asString()
                                  : QString();
        KontrolData->fnkComboBoxStokKart(cb, QStringLiteral("StokAdi"), vn::db::DataType::String,
                                         QStringLiteral("StokID"), metin);
    };
    DBGCxStokHareket->addColumn(ad);
    dugmeSutunu("Stk", "...", 30);
    dugmeSutunu("StkKart", "Kart", 40);  // the line's card in edit mode
    sutunEkle({{"Miktar", "Miktar", 70, true, false},
               {"StokBirim", "Br.", 50, true, false},
               {"BFiyat", "BFiyat", 90, true, false}});
    dugmeSutunu("BFiyatSec", "...", 30);
    sutunEkle({{"HSBAraToplam", "Ara Toplam", 90, true, true}});
    dugmeSutunu("AraToplamGir", "...", 30);
    sutunEkle({{"HSBNetTutar", "Top Fiyat", 100, true, true},
               {"KDVOran", "KDV %", 50, true, false},
               {"HSBKdvTutar", "KDV Tutar", 80, true, true},
               {"KdvDahil", "KDV Dahil", 60, true, false},
               {"TevkifatPayOran", "Tevki.PAY", 60, true, false},
               {"TevkifatPaydaOran", "Tevk.PAYDA", 60, true, false},
               {"KDVTutar", "KDV Tutarı", 80, true, true},
               {"HSB_DepoAdi", "Depo Adı", 100, false, true}});
    dugmeSutunu("SeriNoEkle", "Seri No EKle", 80);
    seriNoSutunuKur();
    sutunEkle({{"Aciklama", "Aciklama", 200, true, false}});
    iskontoSutunlari();
    sutunEkle({{"HSBIskontoTutar", "İskonto T.", 80, true, true}});
    dugmeSutunu("IskontoGir", "...", 30);
    sutunEkle({{"HSBKdvDahilFiyat", "KDV Dahil Fiyat", 90, true, true},
               {"HSBIskontoHaric", "İsk.Hariç Fiyat", 90, true, true},
               {"HSBTevkifatTutar", "Tevkifat Tutarı", 90, false, true}});
    ozelVergiSutunlari();
    // Names are built by number: i = 3 gives the field KesintiOran3 under the caption
    // "3.Kesinti%". sutunEkle() receives raw character pointers, so the byte arrays are kept in
    // local variables that live until the call returns; a temporary in their place would leave the
    // pointers dangling.
    for (int i = 1; i <= 5; ++i) {
        const QByteArray alan = "KesintiOran" + QByteArray::number(i);
        const QByteArray baslik = QByteArray::number(i) + ".Kesinti%";
        sutunEkle({{alan.constData(), baslik.constData(), 60, true, false}});
    }
    // The amounts have the number in the middle, for example HSBKesinti2Tutar. These captions are
    // starting values; BTNAyarlariUygula() replaces them with the configured deduction names on
    // each opening.
    for (int i = 1; i <= 5; ++i) {
        const QByteArray alan = "HSBKesinti" + QByteArray::number(i) + "Tutar";
        const QByteArray baslik = QByteArray::number(i) + (i == 5 ? ".Kesinti Tutarı" : ".Kesinti Tutar");
        sutunEkle({{alan.constData(), baslik.constData(), 80, true, true}});
    }
    sutunEkle({{"hsbKesintiTOPLAMTutar", "Toplam Kesinti", 80, true, true}});
    for (int i = 1; i <= 5; ++i) {
        const QByteArray alan = "stok_ekalan" + QByteArray::number(i);
        sutunEkle({{alan.constData(), alan.constData(), 80, true, false}});
    }
    sutunEkle({{"smm_stopaj_oran", "SMM Stopaj %", 60, true, false},
               {"HSBsmm_stopaj_tutar", "SMM Stopaj Tutar", 80, true, true}});
}

// Sends a click in a button column to its handler by column ID. An ID not listed here does
// nothing.
void TFrmFaturaGiris::sutunDugmesi(const QString& sutun)
{
    if (sutun == QLatin1String("AraToplamGir"))
        AraToplamClick();
    else if (sutun == QLatin1String("IskontoGir"))
        IskontoTutarClick();
    else if (sutun == QLatin1String("SeriNoEkle"))
        SeriNoEkleClick();
}

// Builds the header tabs in the order they are shown. The editors are bound to the header data
// set, except for those on "Kalem Oranları", which follow the current line of the grid. The small
// helpers create an editor, name it after its field and bind it, so adding a field usually takes
// one more call.
void TFrmFaturaGiris::baslikSekmeleriKur()
{
    vn::db::Dataset* ft = &Belge.AdoFatura;
    // Adds a page and returns its form layout, so the caller can go on adding rows without keeping
    // the page widget.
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
    // The lambda is called on the spot: it builds the two-editor row and hands the finished layout
    // to addRow().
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

    // The doubled ampersand shows as a single one; Qt would take a lone "&" in a tab caption as
    // the mark of a shortcut letter.
    PgcBaslik->addPage(kdvIskontoSayfasi(), QStringLiteral("KDV&&İskonto"));

    // Called at this point because the place of the call decides the place of the returns tab
    // among the others.
    iadeSekmesiKur();

    // From here the editors work on the invoice line, not the header. TevkifatPayOran and
    // TevkifatPaydaOran exist in both data sets, so the pointer passed to sayi() decides which of
    // the two is edited.
    vn::db::Dataset* st = &Belge.ADOStokHareket;
    f = sayfa(QStringLiteral("Kalem Oranları"));
    // Captures f by reference and so adds to whatever page f points to at the time of the call. It
    // has to be used before f is assigned the next page.
    const auto satirKur = [&](std::initializer_list<std::pair<const char*, QWidget*>> ogeler) {
        auto* h = new QHBoxLayout;
        for (const auto& [etiket, w] : ogeler) {
            // An empty label is left out; the check box uses this, since it carries its own text.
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
    // Bound to the line's discount amount, but kept as a member because IskontoOranlaClick() reads
    // the typed text from it and turns it into a rate.
    EdtIskontoTutari = sayi(st, "IskontoTutar");
    BTNIskontoOranla = vn::ui::named<QPushButton>(this, "BTNIskontoOranla", QStringLiteral("%"));
    auto* iskTutar = new QHBoxLayout;
    iskTutar->addWidget(EdtIskontoTutari, 1);
    iskTutar->addWidget(BTNIskontoOranla);
    f->addRow(QStringLiteral("İskonto Tutarı Girin :"), iskTutar);
    auto* kalemKaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    f->addRow(QString(), kalemKaydet);
    connect(BTNIskontoOranla, &QPushButton::clicked, this, &TFrmFaturaGiris::IskontoOranlaClick);
    // Goes through the main save button instead of calling the save itself, so both follow the
    // same enabled state and run the same code.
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
        // Fills two columns of five, each a label and an editor. For i = 7, the eighth field, i %
        // 5 gives row 2 and i / 5 * 2 gives grid column 2 for the label, with the editor in column
        // 3.
        eg->addWidget(EkBilgiLBL[i], i % 5, i / 5 * 2);
        eg->addWidget(EdtEkBilgi[i], i % 5, i / 5 * 2 + 1);
    }
    // Rows 0 to 4 hold the ten fields, so the check box goes into row 5 and spans all four grid
    // columns.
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
    // The grid shows a data set owned by Yazdir, the same object that fnkIrsNoListTXT() asks for
    // the note numbers, so the list on this tab and the text on the printout share one source.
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
        // Bound to the header's rates. The lines have their own KesintiOran fields, shown as grid
        // columns, so a change here does not alter lines already entered.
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

// Lets the user pick one of the card's prices for the current line. Nothing happens if the invoice
// is read only, there is no line, or the price selection service is not installed.
void TFrmFaturaGiris::BFiyatSecClick()
{
    vn::db::Dataset& satir = Belge.ADOStokHareket;
    if (Belge.SaltOkunur() || !satir.isOpen() || satir.isEmpty() || !Servis::fnkStokFiyatSec.kurulu())
        return;
    const double fiyat = Servis::fnkStokFiyatSec(satir.field(QStringLiteral("StokID")).asInteger());
    // 0 stands for "nothing chosen", so a price of zero cannot be taken over this way.
    if (fiyat == 0)
        return;
    if (!satir.isEditing())
        satir.edit();
    // The line stays in edit mode with the new price; unlike AraToplamClick(), this handler does
    // not store it.
    satir.field(QStringLiteral("BFiyat")).setValue(fiyat);
}

// Asks for a subtotal and works back to quantity or unit price, then stores the line. An answer
// that is not a number, or that equals the present subtotal, leaves the line as it was.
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
    // The VAT flag and rate go in with the amounts because the unit price may already include VAT.
    // The result carries both quantity and price, so both are written back without asking which of
    // them changed.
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

// Takes a discount as an amount but keeps it as a rate: the amount is converted against the line's
// subtotal and becomes the first discount rate, and the line is stored. Cancelled, unreadable or
// unchanged input has no effect.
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
    // Fails when the subtotal offers nothing to take a discount from. The check comes before
    // edit(), so the line is not left in edit mode for nothing.
    if (!IskontoOraniHesapla(tutar, satir.field(QStringLiteral("HSBAraToplam")).asFloat(), &oran)) {
        vn::ui::Dialogs::message(QStringLiteral("Iskonto uygulanacak bir tutar yok"));
        return;
    }
    if (!satir.isEditing())
        satir.edit();
    // The first rate now stands for the whole discount, so the other four must go to zero or they
    // would be taken off on top of it. A line with rates 10, 5, 0, 0, 0 ends up with the new rate
    // followed by four zeros.
    satir.field(QStringLiteral("IskOran1")).setValue(oran);
    for (int i = 2; i <= 5; ++i)
        satir.field(QStringLiteral("IskOran%1").arg(i)).setValue(0.0);
    SonucGoster(Belge.SatirKaydet());
}

// The "%" button beside the discount amount on the "Kalem Oranları" tab. It converts as
// IskontoTutarClick() does, but takes the amount from the editor instead of a dialog and leaves
// the line in edit mode, so the user can go on changing it before saving.
void TFrmFaturaGiris::IskontoOranlaClick()
{
    vn::db::Dataset& satir = Belge.ADOStokHareket;
    if (Belge.SaltOkunur() || !satir.isOpen() || satir.isEmpty())
        return;
    double tutar = 0;
    // The text comes first because a typed amount may not have reached the data set yet. If it
    // does not read as a number, the value in the line is used.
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
    // Serial numbers are entered for a stored line. The save must succeed, the row must have left
    // edit mode, and it must carry the ID of its invoice; otherwise the entry window does not
    // open.
    if (!SonucGoster(Belge.SatirKaydet()) || satir.isEditing() || satir.field(QStringLiteral("CariHareketID")).asInteger() <= 0)
        return;
    if (Servis::fnkSeriNoGirAc.kurulu())
        Servis::fnkSeriNoGirAc(satir);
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
        // Created without text. BTNAyarlariUygula() sets the captions from the settings, and
        // toplamlariGosterEk() fills the amounts beside them.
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

// Fills the print and load menus and connects the payment button. A print command is known by its
// index in FaturaYazdirKomutlari(), which the menu entry passes to PopYazdirClick(), so that table
// fixes both the menu order and what each entry prints.
void TFrmFaturaGiris::yazdirKur()
{
    PopYazdir = new QMenu(BTNYazdir);
    PopYazdir->setObjectName(QStringLiteral("PopYazdir"));
    const auto& komutlar = FaturaYazdirKomutlari();
    for (int i = 0; i < int(komutlar.size()); ++i) {
        // Puts the separator between the fifth and the sixth command. Inserting a command earlier
        // in the table shifts which entries it divides.
        if (i == 5)
            PopYazdir->addSeparator();
        QAction* a = PopYazdir->addAction(QString::fromUtf8(komutlar[i].baslik));
        a->setObjectName(QLatin1String(komutlar[i].ad));
        connect(a, &QAction::triggered, this, [this, i] { PopYazdirClick(i); });
    }
    // With a menu attached, a QPushButton opens it when pressed.
    BTNYazdir->setMenu(PopYazdir);
    PopYukle = new QMenu(BTNYukle);
    PopYukle->setObjectName(QStringLiteral("PopYukle"));
    QAction* irsaliye = PopYukle->addAction(QStringLiteral("İrsaliye Yükle"));
    irsaliye->setObjectName(QStringLiteral("IrsaliyeYukle"));
    connect(irsaliye, &QAction::triggered, this, [this] { YukleClick(TFaturalandirKaynak::Irsaliye); });
    QAction* siparis = PopYukle->addAction(QStringLiteral("Sipariş Yükle"));
    siparis->setObjectName(QStringLiteral("SiparisYukle"));
    connect(siparis, &QAction::triggered, this, [this] { YukleClick(TFaturalandirKaynak::Siparis); });
    BTNYukle->setMenu(PopYukle);
    connect(BTNOdeme1, &QPushButton::clicked, this, &TFrmFaturaGiris::BTNFaturaOdemeYapClick);
}

// Applies captions, formats and visibility from the program settings. It runs on every opening,
// after the document is loaded, so changed settings show up at the next load and the read-only
// state used at the end is the current one.
void TFrmFaturaGiris::BTNAyarlariUygula()
{
    const TFaturaAyarGorunumu g = FaturaAyarGorunumu(ProgramAyari());
    vn::ui::DataGrid& grid = *DBGCxStokHareket;
    // A null caption or format means "leave as it is", and an ID the grid does not have is
    // skipped, so the loop below can name columns without checking for each of them first.
    const auto sutun = [&grid](const QString& id, const QString* baslik, const QString* bicim) {
        if (grid.columnIndex(id) < 0)
            return;
        if (baslik)
            grid.setColumnCaption(id, *baslik);
        if (bicim)
            grid.setColumnFormat(id, *bicim);
    };
    sayiBicimleriniUygula(g.miktarFormat, g.tutarFormat);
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
        // A hidden field keeps its former caption and tooltip, since nobody sees them. Only the
        // display changes here; the editor stays bound to its header field.
        if (e.gorunur) {
            EkBilgiLBL[i]->setToolTip(e.ipucu);
            EkBilgiLBL[i]->setText(e.baslik);
        }
        EkBilgiLBL[i]->setVisible(e.gorunur);
        EdtEkBilgi[i]->setVisible(e.gorunur);
    }
    // Set in both directions, not just switched off: the same window can show a read-only invoice
    // first and an editable one next.
    const bool acik = !Belge.SaltOkunur();
    for (QWidget* w : EdtKesintiOran)
        w->setEnabled(acik);
    for (QWidget* w : EdtEkBilgi)
        w->setEnabled(acik);
    EdtIrsaliyeTarihi->setEnabled(acik);
    EdtIrsaliyeNo->setEnabled(acik);
}

// Returns the invoice's dispatch-note numbers as one text joined by the given separator. A failure
// is reported here, so callers use the text directly.
QString TFrmFaturaGiris::fnkIrsNoListTXT(const QString& Ayirac)
{
    const TDegerSonuc<QString> s =
        Yazdir.IrsNoListTXT(Belge.Baglam(), Belge.AdoFatura.field(QStringLiteral("CariHareketID")).asInteger(), Ayirac);
    SonucGoster(s);
    return s.deger;
}

// Called for the list on the dispatch-note tab; the joined text itself is not used.
void TFrmFaturaGiris::BTNIrsYenileClick()
{
    fnkIrsNoListTXT(QStringLiteral(","));
}

void TFrmFaturaGiris::BTNHsbCariBakiye()
{
    SonucGoster(Yazdir.CariBakiyeAc(Belge));
}

// Prints the invoice with the template of the chosen command. After yazdirmaOncesi() agrees, the
// customer balance is opened, the invoice reloaded, the report data opened and the template shown
// with that data attached.
void TFrmFaturaGiris::PopYazdirClick(int komut)
{
    const TFaturaYazdirKomutu& k = FaturaYazdirKomutlari().at(komut);
    if (!yazdirmaOncesi())
        return;
    BTNHsbCariBakiye();
    // The report reads the rows as stored; a read-only opening stays read only.
    const int id = Belge.AdoFatura.field(QStringLiteral("CariHareketID")).asInteger();
    FaturaIslemler(id, Belge.AdoFatura.field(QStringLiteral("IslemKodu")).asInteger(),
                   Belge.SaltOkunur() ? FIYSaltOkunur : FIYDuzelt);
    // The reload reports nothing through its return value, so the document is asked whether a
    // stored invoice is really there before any report data is opened.
    if (!Belge.Yazildi())
        return;
    SonucGoster(Belge.RaporVerileriAc());
    // The numbers are fetched just for the commands whose template uses them; the others skip the
    // query.
    const QString irsaliyeler = k.irsaliyeNoList ? fnkIrsNoListTXT(QStringLiteral(",")) : QString();
    // The binding function holds the local variables by reference, so it has to run before this
    // method returns. FaturaRapordanCikar is handed over as its counterpart, to take the data sets
    // off the report again.
    sablonGoster(
        QString::fromUtf8(k.sablon),
        [&](vn::report::Report& r) {
            FaturaRaporaBagla(r, Yazdir, Belge);
            // A plain value: a quote in a dispatch-note number cannot break the report.
            if (k.irsaliyeNoList)
                r.setVariable(QStringLiteral("irsaliyeNoList"), irsaliyeler);
        },
        FaturaRapordanCikar);
}

// Brings dispatch notes or orders into the stored invoice: the current line and then the header
// are saved, the selection window works on the invoice's ID, and the result is reloaded. If the
// line cannot be saved, the header is not tried and nothing is loaded.
void TFrmFaturaGiris::YukleClick(TFaturalandirKaynak kaynak)
{
    if (!Belge.Yazildi() || Belge.SaltOkunur())
        return;
    // What is typed is stored first: the reload after the loading would drop it.
    if (!(SonucGoster(Belge.SatirKaydet()) && SonucGoster(Belge.BaslikKaydet())))
        return;
    // ID and operation code are taken before the selection window opens, so the reload below
    // returns to the same invoice.
    const int id = Belge.BaslikID();
    const int islem = Belge.AdoFatura.field(QStringLiteral("IslemKodu")).asInteger();
    if (kaynak == TFaturalandirKaynak::Irsaliye)
        FormGetir(FrmIrsFaturalandirSecYukle)->FnkirsFaturalandirSecYukleFormAc(id);
    else
        FormGetir(FrmFaturalandirSecYukle)->FnkFaturalandirSecYukleFormAc(id, FFTSiparisSYFtrlandir);
    // The loaded lines, the sums and the dispatch notes' tab.
    FaturaIslemler(id, islem, FIYDuzelt);
    // The note list has its own data set, which this call refreshes after the reload. It runs for
    // orders too, which keeps the tab in step with the invoice whatever was loaded.
    BTNIrsYenileClick();
}

// Takes a payment for the stored invoice. Pending line and header changes are saved first and the
// balance is recalculated, so the amount checked below includes what was just typed. Afterwards
// the invoice is reloaded to show its state after the payment window.
void TFrmFaturaGiris::BTNFaturaOdemeYapClick()
{
    if (!Belge.Yazildi() || Belge.SaltOkunur())
        return;
    if (!(SonucGoster(Belge.SatirKaydet()) && SonucGoster(Belge.BaslikKaydet())))
        return;
    SonucGoster(Belge.BakiyeHesapla());
    const double net = Belge.Toplam().NetTutar;
    // Read after BakiyeHesapla(), not before, so the test uses fresh sums. A net of exactly 0 is
    // refused just like a negative one.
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
    // The returns panel is set up when its tab comes to the front, not on each load. The page is
    // compared by pointer, so the tab can change places without breaking this.
    connect(PgcBaslik, &vn::ui::PageControl::currentChanged, this, [this] {
        if (PgcBaslik->page(PgcBaslik->currentIndex()) == IadeSekmesi)
            btnIadeFTRPanelAyarla();
    });
}

// This method and the two after it pass the call on to the returns tab, which does the work; the
// window keeps no state for returns of its own.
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

void TFrmFaturaGiris::toplamEtiketleriKur()
{
    QFormLayout* fa = m_toplamFormu;
    QHBoxLayout* barkod = m_barkodSatiri;
    LblKesintiToplam = toplamEtiketi("LblKesintiToplam");
    fa->insertRow(0, QStringLiteral("Top.İsk :"), LblIskontoTutar);
    // Row 3 is counted with the discount row just inserted at the top, so the deductions land
    // after the second of the rows the form had before. Swapping the two insertions would move
    // them.
    fa->insertRow(3, QStringLiteral("Top.Kesinti :"), LblKesintiToplam);
    fa->addRow(QStringLiteral("Top.Ödeme :"), LblOdenenTutar);
    fa->addRow(QStringLiteral("Kalan B/A :"), LblKalanOdeme);
    // Beside the barcode box: what the invoice comes to so far.
    LblFaturaTutari = toplamEtiketi("LblFaturaTutari");
    QFont kalin = LblFaturaTutari->font();
    kalin.setBold(true);
    kalin.setPointSize(kalin.pointSize() + 4);
    LblFaturaTutari->setFont(kalin);
    auto* baslik = new QLabel(QStringLiteral("Fatura Tutarı :"), this);
    // The caption shares the enlarged bold font of the amount, so the pair reads as one line
    // beside the barcode box.
    baslik->setFont(kalin);
    barkod->addWidget(baslik);
    barkod->addWidget(LblFaturaTutari);
}

// Shows the sums this window adds to those of the base. deger looks a sum up by its field name.
// The first two labels are used without a test, so toplamEtiketleriKur() must have run by then.
void TFrmFaturaGiris::toplamlariGosterEk(const std::function<double(const char*)>& deger)
{
    LblKesintiToplam->setText(tutarMetni(deger("TT_KesintiTOPLAMTutar")));
    LblFaturaTutari->setText(tutarMetni(deger("TT_NetTutar")));
    const char* const kesintiler[] = {"TT_KesintiTutar1", "TT_KesintiTutar2", "TT_KesintiTutar3", "TT_KesintiTutar4",
                                      "TT_KesintiTutar5"};
    // The deduction labels come later in construction than the two above, from ekSekmelerKur().
    // The null test lets the sums be shown before that.
    for (int i = 0; i < 5; ++i)
        if (LblKesintiTutarDeger[i])
            LblKesintiTutarDeger[i]->setText(tutarMetni(deger(kesintiler[i])));
}

void TFrmFaturaGiris::listeSekmesiKur()
{
    // The ÖTV and withholding amounts below the lines, beside the deductions.
    auto* otv = new QWidget(PCFaturaEk);
    auto* og = new QHBoxLayout(otv);
    for (const auto& [baslik, e] : {std::pair{"OTV Tutarı :", LblOTVTutar}, std::pair{"OIV Tutarı :", LblOIVTutar},
                                    std::pair{"Tevkifat Tutarı :", LblTevkifatTutar}}) {
        og->addWidget(new QLabel(QString::fromUtf8(baslik), otv));
        // The label already exists; adding it to this layout moves it onto the new tab. Code that
        // writes the sum through the member goes on working with the same object.
        og->addWidget(e);
        og->addSpacing(12);
    }
    og->addStretch(1);
    PCFaturaEk->addTab(otv, QStringLiteral("ÖTV - Tevkifat"));
}

// ---------------------------------------------------------------- the line's serial number

void TFrmFaturaGiris::seriNoSutunuKur()
{
    // Hidden at first: the serial number of the line itself, from the card's
    // serials in stock on a sale, typed freely on a purchase.
    GridColumn c = GridColumn::field(QStringLiteral("SeriNoTXT"), QStringLiteral("Seri No"), 120);
    c.visible = false;
    c.pickList = [this](QComboBox* cb) { SeriNoListesiDoldur(cb); };
    DBGCxStokHareket->addColumn(c);
}

// Fills the serial number cell's list for the current line. The list comes from the installed
// service, if there is one; without it the cell still offers its own value.
void TFrmFaturaGiris::SeriNoListesiDoldur(QComboBox* cb)
{
    cb->clear();
    vn::db::Dataset& satir = Belge.ADOStokHareket;
    if (!satir.isOpen() || satir.isEmpty())
        return;
    // Operation code 1 is treated as a purchase: new serials arrive with the goods, so free typing
    // is allowed. Otherwise a serial has to be picked from the list. The flag is set on every call
    // because it depends on the line.
    const bool alis = satir.field(QStringLiteral("IslemKodu")).asInteger() == 1;
    cb->setEditable(alis);
    if (Servis::fnkComboBoxSeriNoStok.kurulu())
        Servis::fnkComboBoxSeriNoStok(cb, satir);
    // The cell's own value stays on offer, so opening the list changes nothing.
    const QString deger = satir.field(QStringLiteral("SeriNoTXT")).asString();
    // A serial that is no longer offered, say A12 on a line already stored, is put at the top, so
    // the lookup below finds it at index 0 instead of losing it.
    if (!deger.isEmpty() && cb->findText(deger) < 0)
        cb->insertItem(0, deger);
    // An editable box takes the text as it is. In the fixed list the entry is selected by its
    // index; for an empty cell with no blank entry findText() gives -1, which leaves nothing
    // selected.
    if (alis)
        cb->setEditText(deger);
    else
        cb->setCurrentIndex(cb->findText(deger));
}

// Attaches the data sets listed by RaporVerileri() to the report under the names its templates
// refer to. A name added to that list belongs in FaturaRapordanCikar() too, or it stays attached
// after printing.
void FaturaRaporaBagla(vn::report::Report& r, TFaturaYazdir& y, TFaturaBelge& b)
{
    for (const TFaturaRaporVerisi& v : y.RaporVerileri(b))
        r.setDataset(QLatin1String(v.ad), v.ds);
}

// Works from a fixed list of names because it is given the report alone, without the document or
// the print data. The spelling, with its mixed prefixes, has to match the names used when
// attaching.
void FaturaRapordanCikar(vn::report::Report& r)
{
    static const char* const adlar[] = {"ftrFBaslik",  "ftrFaturaKalem", "ftrFaturaTutar",    "FtrKDVListe",
                                        "FtrIskListe", "Ftr_CariBakiye", "Ftr_IrsaliyeNoList"};
    for (const char* ad : adlar)
        r.removeDataset(QLatin1String(ad));
}
