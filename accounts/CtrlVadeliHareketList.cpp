/*
 * Shows the movements falling due for a reference day and lets the user act on the selected one.
 * fnkCtrlVadeliHareket1 keeps the day in m_referans, counts the due rows and, if there are some,
 * loads the list, files a notice, plays the sound and shows the window without blocking the
 * caller. listele alone builds the list's query, and it reuses m_referans when a button asks for a
 * reload, so the check has to run first. The handlers read the selected row's numbers through
 * satirDegeri, where 0 means no row.
 */
#include "accounts/CtrlVadeliHareketList.h"

#include "accounts/FrmCariHareket.h"
#include "accounts/VadeliHareketler.h"
#include "core/Baglam.h"
#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "core/ProgramAyarlari.h"
#include "core/Yetki.h"
#include "core/ui/Fonk.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TCtrlVadeliHareketList* CtrlVadeliHareketList = nullptr;

using vn::db::Dataset;
using vn::ui::GridColumn;
using vn::ui::named;

namespace {

// Without bicim the column keeps the grid's own display format.
GridColumn sutun(const char* alan, const QString& baslik, int genislik, const char* bicim = nullptr)
{
    GridColumn c = GridColumn::field(QLatin1String(alan), baslik, genislik);
    if (bicim)
        c.displayFormat = QLatin1String(bicim);
    return c;
}

// A money column with a total of its values, used for the debit and credit sides.
GridColumn toplamSutunu(const char* alan, const QString& baslik)
{
    GridColumn c = sutun(alan, baslik, 95);
    c.summary = vn::ui::SummaryKind::Sum;
    c.summaryFormat = QStringLiteral("###,###,###.00");
    return c;
}

}  // namespace

TCtrlVadeliHareketList::TCtrlVadeliHareketList(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("CtrlVadeliHareketList"));
    setWindowTitle(QStringLiteral("Günü Yaklaşan Vadeli Borç Alacak İşlemleri"));
    // setWindowFlags replaces the whole set of flags. Qt::Window makes this a window of its own
    // even when it has a parent, which its placing on the screen in FormShow depends on.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    resize(760, 300);

    AdoHareketCH = new Dataset(nullptr, this);
    AdoHareketCH->setObjectName(QStringLiteral("AdoHareketCH"));
    AdoHareketCH->setName(QStringLiteral("AdoHareketCH"));
    // Set before listele opens the dataset for the first time; the limit is then in place for the
    // first load.
    AdoHareketCH->setBackgroundFetch(IlkOkunanSatir);

    auto* baslik = new QLabel(QStringLiteral("Vadeli İşlemler"), this);
    QFont f = baslik->font();
    f.setBold(true);
    baslik->setFont(f);

    BTNUyariAcKapa = named<QPushButton>(this, "BTNUyariAcKapa", QStringLiteral("Uyarı Aç/Kapa"));
    BTNDuzelt = named<QPushButton>(this, "BTNDuzelt", QStringLiteral("Düzelt"));
    BTNSil = named<QPushButton>(this, "BTNSil", QStringLiteral("   Sil   "));
    BTNYenile = named<QPushButton>(this, "BTNYenile", QStringLiteral("Yenile"));
    BTNKapat = named<QPushButton>(this, "BTNKapat", QStringLiteral("   KAPAT   "));

    cxVadeliHareket = named<vn::ui::DataGrid>(this, "cxVadeliHareket");
    GridColumn odeme = sutun("OdemeKodu", QStringLiteral("ÖDEME ŞEKLİ"), 90);
    // The grid shows these texts for the stored codes: a row with OdemeKodu 2 reads "BANKA".
    odeme.choices = {{0, QStringLiteral("AÇIK HESAP")}, {1, QStringLiteral("PEŞİN KASA")}, {2, QStringLiteral("BANKA")}};
    cxVadeliHareket->setColumns({sutun("VadeUyariVer", QStringLiteral("UYARI AÇIK"), 70),
                                 sutun("VadeTarihi", QStringLiteral("VADE T."), 80, "dd.MM.yyyy"),
                                 sutun("TTIslemTuruTXT", QStringLiteral("İŞLEM TÜRÜ"), 110),
                                 sutun("Aciklama", QStringLiteral("AÇIKLAMA"), 180),
                                 toplamSutunu("Borc", QStringLiteral("BORÇ")),
                                 toplamSutunu("Alacak", QStringLiteral("ALACAK")),
                                 sutun("EvrakNo", QStringLiteral("EVRAK NO"), 80),
                                 sutun("Tarih", QStringLiteral("TARİH"), 80, "dd.MM.yyyy"), odeme,
                                 sutun("OdemeTarihi", QStringLiteral("ÖDEME T."), 80, "dd.MM.yyyy"),
                                 sutun("HSB_KasaBankaAdi", QStringLiteral("ÖDEME YERİ"), 110)});
    cxVadeliHareket->setDataset(AdoHareketCH);
    // The grid is for reading; changes to a movement go through the buttons.
    TGridYardimci::CxDuzenleme(*cxVadeliHareket, ITSaltOkunur);

    auto* arac = new QHBoxLayout;
    for (QPushButton* b : {BTNUyariAcKapa, BTNDuzelt, BTNSil, BTNYenile})
        arac->addWidget(b);
    arac->addStretch();
    arac->addWidget(BTNKapat);
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(baslik);
    ana->addLayout(arac);
    ana->addWidget(cxVadeliHareket, 1);

    connect(BTNUyariAcKapa, &QPushButton::clicked, this, &TCtrlVadeliHareketList::BTNUyariAcKapaClick);
    connect(BTNDuzelt, &QPushButton::clicked, this, &TCtrlVadeliHareketList::BTNDuzeltClick);
    connect(BTNSil, &QPushButton::clicked, this, &TCtrlVadeliHareketList::BTNSilClick);
    connect(BTNYenile, &QPushButton::clicked, this, &TCtrlVadeliHareketList::BTNYenileClick);
    // Closing only hides the window. The object, its dataset and m_referans stay for the next
    // check.
    connect(BTNKapat, &QPushButton::clicked, this, &QWidget::hide);
}

// Built from the program's folder, so the file is found whatever the working directory is.
QString TCtrlVadeliHareketList::SesDosyasi()
{
    return QDir(Klasor().ProgramDizini).filePath(QStringLiteral("ses/uyarimsg.wav"));
}

// Loads the list again for m_referans and tries to return to the row that was selected. False
// means the query could not be opened, which SonucGoster has then been given to tell.
bool TCtrlVadeliHareketList::listele()
{
    const TBaglam b = AktifBaglam();
    // Read before the close below, because satirDegeri answers 0 on a closed dataset and the
    // position would be lost.
    const int id = satirDegeri("CariHareketID");
    AdoHareketCH->close();
    // The kind text beside the list's own columns and the payment date.
    AdoHareketCH->setQuery(VadeliHareketSorgusu(
        b.tur, b.onEk, FnkSQLIslemTuruTT(b.onEk, b.tur) + VadeliHareketAlanlari() + QStringLiteral(", OdemeTarihi"),
        m_referans));
    AdoHareketCH->setBaseTable(b.onEk + QStringLiteral("CariHareket"));
    if (!FonkDB || !SonucGoster(FonkDB->fnkAdoAktif(*AdoHareketCH)))
        return false;
    // 0 means that no row was selected before, as on the first load, and there is nothing to
    // return to.
    if (id > 0)
        AdoHareketCH->locate(QStringLiteral("CariHareketID"), id);
    return true;
}

// The day is stored before anything can end the call, since a later reload reads it from
// m_referans.
int TCtrlVadeliHareketList::fnkCtrlVadeliHareket1(const QDate& iTarih)
{
    m_referans = iTarih;
    AdoHareketCH->close();
    if (!FonkDB)
        return 0;
    // The decision and the notice's count from the index alone; the list
    // shows its first rows and reads the rest in the background. A failed
    // query is told and counts as an empty list.
    const TBaglam b = AktifBaglam();
    Dataset sayim;
    sayim.setQuery(VadeliHareketSayisiSorgusu(b.tur, b.onEk, m_referans));
    // The order of the tests matters: the count is looked at only after its query has opened and
    // given a row.
    if (!SonucGoster(FonkDB->fnkAdoAktif(sayim)) || sayim.isEmpty())
        return 0;
    const int adet = sayim.field(0).asInteger();
    // listele runs only for a positive count, and the list is asked only after it has opened. It
    // can still be empty despite the count, because the two queries run one after the other and
    // rows may change in between.
    if (adet <= 0 || !listele() || AdoHareketCH->isEmpty())
        return 0;
    // A count of 3 gives "3 adet vadeli hareket var". The outcome goes to SonucGoster, and a
    // failure here stops neither the sound nor the window.
    SonucGoster(FonkDB->fnkAndroid_BildirimEkle(QStringLiteral("VADELİ CARİ HAREKET"), BildirimMetni(adet)));
    if (Fonk)
        Fonk->fnkPlaySes(SesDosyasi());
    // Modeless, so the caller goes on at once and the program stays usable beside the list.
    showModeless();
    return 0;
}

// Puts the amount format of the settings on the open dataset's fields and moves the window to its
// corner. findField may find nothing, hence the test before the format is set.
void TCtrlVadeliHareketList::FormShow()
{
    const QString format = ProgramAyari().EdtSayiFormatTutar;
    for (const char* alan : {"Borc", "Alacak"})
        if (vn::db::Field* f = AdoHareketCH->findField(QLatin1String(alan)))
            f->displayFormat = format;
    if (const QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect alan = ekran->geometry();
        // Leaves 20 pixels at the right and 40 at the bottom. On a screen of 1920 x 1080 a window
        // of 760 x 300 goes to 1140, 740.
        move(alan.width() - width() - 20, alan.height() - height() - 40);
    }
    TGridYardimci::CxDuzenleme(*cxVadeliHareket, ITSaltOkunur);
}

// Answers 0 when the dataset is closed or empty, so the handlers can test an id with a plain <= 0
// and need no check of their own.
int TCtrlVadeliHareketList::satirDegeri(const char* alan) const
{
    if (!AdoHareketCH->isOpen() || AdoHareketCH->isEmpty())
        return 0;
    return AdoHareketCH->field(QLatin1String(alan)).asInteger();
}

// Acts on the dataset's current row and does not load the list again.
void TCtrlVadeliHareketList::BTNUyariAcKapaClick()
{
    SonucGoster(VadeUyarisiniDegistir(*AdoHareketCH));
}

void TCtrlVadeliHareketList::BTNDuzeltClick()
{
    const int id = satirDegeri("CariHareketID");
    if (id <= 0)
        return;
    // The list is read again only when the edit reports success, since a changed due date can move
    // the row or take it out of the list.
    if (TFrmCariHareket::HareketSatiriDuzelt(id, satirDegeri("CariID"), satirDegeri("HareketTurKodu"),
                                             satirDegeri("IslemKodu")))
        listele();
}

void TCtrlVadeliHareketList::BTNSilClick()
{
    const int id = satirDegeri("CariHareketID");
    if (id <= 0)
        return;
    // The same right as the movement lists' delete.
    if (AktifKullaniciYetkisi(QStringLiteral("ScrYetkiCariHareket")) == QLatin1String("SALTOKUNUR")) {
        vn::ui::Dialogs::message(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
        return;
    }
    // The reload that follows does not depend on an outcome: the list then shows what the table
    // holds, whether the row went or stayed.
    TFrmCariHareket::HareketSatiriSil(id, satirDegeri("CariID"), satirDegeri("HareketTurKodu"));
    listele();
}

void TCtrlVadeliHareketList::BTNYenileClick()
{
    listele();
}
