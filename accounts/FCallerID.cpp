/*
 * Turns a signal from the caller ID device into a small window that names the caller.
 * CallerIdBaslat must run first: it makes and starts the device, whose signal leads to
 * CidConnCallerID. That handler looks the number up among the account cards, and one of two panels
 * appears, either the card with a button to its operations or an offer to add a card. The dataset
 * ADOCariKart carries the found row between these steps, so the panels and buttons depend on the
 * last lookup.
 */
#include "accounts/FCallerID.h"

#include "accounts/CariMasaKurali.h"
#include "accounts/FrmCariCallerID.h"
#include "accounts/FrmCariEkleDuzelt.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "core/ui/Fonk.h"
#include "core/ui/FormGetir.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/sys/CallerIdDevice.h"

#include <QCoreApplication>
#include <QFont>
#include <QPointer>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TFCallerID* FCallerID = nullptr;

// A replaceable factory: CallerIdBaslat accepts an empty function or a null result, and in both
// cases simply runs without a device.
std::function<std::unique_ptr<vn::sys::CallerIdDevice>()> TFCallerID::CihazYap =
    []() -> std::unique_ptr<vn::sys::CallerIdDevice> {
    // Without a program folder there is no place of our own for the socket.
    if (Klasor().ProgramDizini.isEmpty())
        return nullptr;
    // The folder and the socket name are joined with no separator between them, so ProgramDizini
    // has to end with one. The sound path in CidConnCallerID relies on the same.
    return std::make_unique<vn::sys::LocalCallerIdDevice>(Klasor().ProgramDizini +
                                                          vn::sys::LocalCallerIdDevice::socketName());
};

using vn::db::DataType;
using vn::ui::named;

TFCallerID::TFCallerID(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FCallerID"));
    setWindowTitle(QStringLiteral("Gelen Arama"));
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    resize(420, 330);

    // The fields added here are handed to AdoAlanListesi when arayaniBul builds its query, and
    // kartGoster and satirCariID read them by name. A column to be shown later has to be added
    // here first.
    ADOCariKart = new vn::db::Dataset(nullptr, this);
    ADOCariKart->setObjectName(QStringLiteral("ADOCariKart"));
    ADOCariKart->setReadOnly(true);
    ADOCariKart->addDataField(QStringLiteral("CariID"), DataType::Integer);
    for (const char* ad : {"Unvan", "Yetkili", "ChKoduTXT", "Tel1", "Tel2", "Tel3", "Tel4", "Adres1", "Sehir1", "Ilce1"})
        ADOCariKart->addDataField(QLatin1String(ad), DataType::String, 225);

    auto* numara = new QGroupBox(QStringLiteral("  Arayan Numara"), this);
    edtPhoneNumber = named<QLineEdit>(numara, "edtPhoneNumber");
    (new QHBoxLayout(numara))->addWidget(edtPhoneNumber);

    pnlCariVAR = named<QFrame>(this, "pnlCariVAR");
    LblUnvan = named<QLabel>(pnlCariVAR, "LblUnvan");
    QFont buyuk = LblUnvan->font();
    buyuk.setPointSize(buyuk.pointSize() + 5);
    buyuk.setBold(true);
    LblUnvan->setFont(buyuk);
    LblUnvan->setWordWrap(true);
    LblAdres = named<QLabel>(pnlCariVAR, "LblAdres");
    LblAdres->setWordWrap(true);
    BtnIslemler = named<QPushButton>(pnlCariVAR, "BtnIslemler", QStringLiteral("İŞLEMLER"));
    auto* kapat1 = named<QPushButton>(pnlCariVAR, "BtnKapat1", QStringLiteral("Kapat"));
    {
        auto* l = new QVBoxLayout(pnlCariVAR);
        l->addWidget(LblUnvan);
        l->addWidget(LblAdres);
        auto* d = new QHBoxLayout;
        d->addWidget(BtnIslemler);
        d->addWidget(kapat1);
        l->addLayout(d);
    }

    PNLCariYOK = named<QFrame>(this, "PNLCariYOK");
    BtnCariEkle = named<QPushButton>(PNLCariYOK, "BtnCariEkle", QStringLiteral("Kişi/Firma Ekle"));
    auto* kapat2 = named<QPushButton>(PNLCariYOK, "BtnKapat2", QStringLiteral("Kapat"));
    {
        auto* l = new QVBoxLayout(PNLCariYOK);
        auto* baslik = new QLabel(QStringLiteral("Arayan Numara Kayıtlı Değil"), PNLCariYOK);
        QFont f = baslik->font();
        f.setBold(true);
        baslik->setFont(f);
        l->addWidget(baslik);
        auto* metin = new QLabel(QStringLiteral("Arayan Numara Cari Hesap Kartlarında kayıtlı bir numara değil. "
                                                "Kişi/Firma ekle yi tıklayarak ekleme yapabilirsiniz."),
                                 PNLCariYOK);
        metin->setWordWrap(true);
        l->addWidget(metin);
        auto* d = new QHBoxLayout;
        d->addWidget(BtnCariEkle);
        d->addWidget(kapat2);
        l->addLayout(d);
    }
    // Neither panel applies before the first lookup; kartGoster then shows exactly one. Until that
    // happens GosterilenCariID returns 0.
    pnlCariVAR->hide();
    PNLCariYOK->hide();

    MMBilgi = named<QPlainTextEdit>(this, "MMBilgi");
    MMBilgi->setReadOnly(true);
    MMBilgi->setMaximumHeight(80);

    auto* l = new QVBoxLayout(this);
    l->addWidget(numara);
    l->addWidget(pnlCariVAR, 1);
    l->addWidget(PNLCariYOK, 1);
    l->addWidget(MMBilgi);

    connect(BtnIslemler, &QPushButton::clicked, this, [this] { BtnIslemlerClick(); });
    connect(BtnCariEkle, &QPushButton::clicked, this, [this] { BtnCariEkleClick(); });
    connect(kapat1, &QPushButton::clicked, this, [this] { close(); });
    connect(kapat2, &QPushButton::clicked, this, [this] { close(); });
}

TFCallerID::~TFCallerID() = default;

namespace {

// The device of the last login; owned by the application, so it outlives no window.
QPointer<vn::sys::CallerIdDevice> gCihaz;

}  // namespace

// Null before a successful start, and null again once the device is destroyed, because a QPointer
// clears itself when its object goes.
vn::sys::CallerIdDevice* TFCallerID::cihaz()
{
    return gCihaz.data();
}

void TFCallerID::CallerIdBaslat()
{
    // A new login starts afresh: the device of the last one goes, so each call comes once.
    delete gCihaz.data();
    if (!CihazYap)
        return;
    std::unique_ptr<vn::sys::CallerIdDevice> c = CihazYap();
    // A device that fails to start is destroyed here by the unique_ptr, and gCihaz stays null
    // since the old device is already deleted.
    if (!c || !c->start())
        return;
    // Ownership passes from the unique_ptr to the application object, which deletes the device at
    // exit unless a later login does so first.
    vn::sys::CallerIdDevice* s = c.release();
    s->setParent(QCoreApplication::instance());
    // The device is also the connection's context, so the connection ends with it. The window is
    // fetched at every call and not captured, so no pointer to a form is kept here between calls.
    QObject::connect(s, &vn::sys::CallerIdDevice::callerId, s,
                     [s](const QString& d, const QString& h, const QString& n, const QString& t, const QString& m) {
                         FormGetir(FCallerID)->CidConnCallerID(s, d, h, n, t, m);
                     });
    gCihaz = s;
}

// Loads the cards for a number. Several cards may share it, so a CariID above 0 then moves to that
// card. The outcome of locate isn't reported: a caller that needs a certain card must compare
// satirCariID afterwards, as BtnCariEkleClick does.
void TFCallerID::arayaniBul(const QString& numara, int CariID)
{
    const TBaglam b = AktifBaglam();
    ADOCariKart->setQuery(ArayanCariSQL(numara, AdoAlanListesi(*ADOCariKart), b.onEk));
    if (FonkDB)
        SonucGoster(FonkDB->fnkAdoAktif(*ADOCariKart));
    if (CariID > 0 && ADOCariKart->isOpen())
        ADOCariKart->locate(QStringLiteral("CariID"), CariID);
}

// 0 stands for no card, whether the query isn't open or found nothing; callers test for above 0.
int TFCallerID::satirCariID() const
{
    return ADOCariKart->isOpen() && !ADOCariKart->isEmpty() ? ADOCariKart->field(QStringLiteral("CariID")).asInteger() : 0;
}

// isVisibleTo asks whether the panel would show if this window did, so the answer depends on the
// panel chosen and not on whether the window is open.
int TFCallerID::GosterilenCariID() const
{
    return pnlCariVAR->isVisibleTo(const_cast<TFCallerID*>(this)) ? satirCariID() : 0;
}

void TFCallerID::kartGoster()
{
    const bool var = ADOCariKart->isOpen() && !ADOCariKart->isEmpty();
    // Gives empty text when there is no row, which also clears the name and address left from the
    // previous caller.
    auto f = [this, var](const char* ad) { return var ? ADOCariKart->field(QLatin1String(ad)).asString() : QString(); };
    LblUnvan->setText(f("Unvan"));
    // Trimming removes the spaces that empty outer parts leave: no Adres1 with "Bursa" and
    // "Nilüfer" gives "Bursa Nilüfer".
    LblAdres->setText(QStringList{f("Adres1"), f("Sehir1"), f("Ilce1")}.join(u' ').trimmed());
    PNLCariYOK->setVisible(!var);
    pnlCariVAR->setVisible(var);
}

void TFCallerID::CidConnCallerID(QObject*, const QString&, const QString&, const QString& PhoneNumber,
                                 const QString& DateTime, const QString& OtherText)
{
    if (const QScreen* ekran = screen()) {
        const QRect r = ekran->availableGeometry();
        // Places the window at the lower right of the usable screen area. With 1920 x 1040
        // available from 0,0 and a 420 x 330 window, x = 1919 - 420 - 20 = 1479 and y = 1039 - 330
        // - 40 = 669.
        move(r.right() - width() - 20, r.bottom() - height() - 40);
    }
    // Kept apart from the box, whose text the user can edit: BtnCariEkleClick still needs the
    // number that really called.
    m_aramaNumarasi = PhoneNumber;
    arayaniBul(PhoneNumber);
    if (Fonk)
        Fonk->fnkPlaySes(Klasor().ProgramDizini + QStringLiteral("ses/telzili.wav"));
    // Has to come before the focus is set below, because it decides which panel, and so which
    // button, is shown.
    kartGoster();
    if (!isVisible())
        showModeless();
    raise();
    activateWindow();
    edtPhoneNumber->setText(PhoneNumber);
    // The panel's own button takes the keys: space opens the account or adds the card.
    (pnlCariVAR->isVisibleTo(this) ? BtnIslemler : BtnCariEkle)->setFocus();
    MMBilgi->appendPlainText(PhoneNumber + QStringLiteral(" - ") + DateTime + QStringLiteral(" - ") + OtherText);
}

void TFCallerID::BtnCariEkleClick()
{
    const int id = FormGetir(FrmCariEkleDuzelt)
                       ->FnkCariEkleParam(QStringLiteral("Firma/Kişi adı girin"), QString(), edtPhoneNumber->text(),
                                          QString(), QString());
    // No card was saved: the lookup is repeated with the call's number and the panels stay as they
    // are.
    if (id <= 0) {
        arayaniBul(m_aramaNumarasi);
        return;
    }
    // A number edited before saving may not find the new card by the call's
    // number: then the card is shown by the box's number.
    arayaniBul(m_aramaNumarasi, id);
    // Example: the call came from 111 and the box was changed to 222 before saving. The search for
    // 111 doesn't yield the new id, so a second one for 222 finds it.
    if (satirCariID() != id)
        arayaniBul(edtPhoneNumber->text(), id);
    kartGoster();
}

// Works on the dataset's current row, so after a new card was added it opens that card; without a
// row the id is 0 and nothing opens.
void TFCallerID::BtnIslemlerClick()
{
    if (const int id = satirCariID(); id > 0)
        FormGetir(FrmCariCallerID)->fnkCariCallerIDForm(id, 0, CIFDuzelt);
}
