/*
 * Builds the agenda window around one scheduler widget and connects its menus, buttons and keys to
 * it. The scheduler reads its events through the member depo, and the same depo feeds the file
 * export and the calendar exchange, so both work on the stored agenda rather than on what the view
 * shows. Menu items change the scheduler directly, while the view marks travel the other way:
 * viewChanged makes the window tick the item of the view in use. File paths come through two
 * replaceable functions, where an empty path ends the command without a message. Each show goes
 * back to the current week and refreshes the scheduler.
 */
#include "accounts/FAjandaMain.h"

#include "accounts/AjandaEslestirme.h"
#include "core/Globals.h"
#include "core/ui/SonucGoster.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SchedulerExport.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

TFrmAjandaAtl* FrmAjandaAtl = nullptr;

namespace {

using vn::ui::Scheduler;

// filtre does two jobs: it is the text offered in the save dialog and the key by which
// DisaVerClick finds the row again, so both sides must decode it as UTF-8. uzanti has no dot,
// because DisaVerClick puts one in front.
struct DisaVerTuru {
    const char* filtre;
    const char* uzanti;
    vn::ui::SchedulerExportFormat bicim;
};
// The first row is also the fallback of DisaVerClick for a filter text it doesn't recognise, so
// reordering the table changes that default as well as the order in the dialog.
const DisaVerTuru kDisaVerTurleri[] = {
    {"Excel Olarak Kaydet (*.xlsx)", "xlsx", vn::ui::SchedulerExportFormat::Xlsx},
    {"Text Olarak Kaydet (*.txt)", "txt", vn::ui::SchedulerExportFormat::Text},
    {"Web Sayfası Olarak Kaydet (*.Html)", "html", vn::ui::SchedulerExportFormat::Html},
    {"Xml Olarak Kaydet (*.xml)", "xml", vn::ui::SchedulerExportFormat::Xml},
};

const QString kTakvimFiltresi = QStringLiteral("Takvim Dosyası (*.ics)");

}  // namespace

// Built from the same table that DisaVerClick searches, so a format added there is offered and
// recognised without a change here.
QStringList TFrmAjandaAtl::DisaVerFiltreleri()
{
    QStringList l;
    for (const DisaVerTuru& t : kDisaVerTurleri)
        l << QString::fromUtf8(t.filtre);
    return l;
}

TFrmAjandaAtl::TFrmAjandaAtl(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmAjandaAtl"));
    setWindowTitle(QStringLiteral("Velkora Ajanda"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    resize(1100, 720);
    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(2, 2, 2, 2);

    Scheduler = vn::ui::named<vn::ui::Scheduler>(this, "Scheduler");
    // The limits are the depot's own length constants for caption, location and message, so the
    // editor and the storage share one definition.
    Scheduler->setTextLimits(TAjandaDepo::kCaptionUzunluk, TAjandaDepo::kLocationUzunluk, TAjandaDepo::kMessageUzunluk);
    ana->addWidget(Scheduler, 1);

    // The control panel sits under the date navigator.
    PNLKontrol = vn::ui::named<QWidget>(this, "PNLKontrol");
    auto* kv = new QVBoxLayout(PNLKontrol);
    cbSmartRefresh = vn::ui::named<QCheckBox>(PNLKontrol, "cbSmartRefresh", QStringLiteral("Smart refresh"));
    edtTarih = vn::ui::named<vn::ui::DbDateEdit>(PNLKontrol, "edtTarih");
    BTNYeniEkle = vn::ui::named<QPushButton>(PNLKontrol, "BTNYeniEkle", QStringLiteral("Yeni Ekle"));
    BTNNotDuzelt = vn::ui::named<QPushButton>(PNLKontrol, "BTNNotDuzelt", QStringLiteral("Seçili Notu Düzelt"));
    BTNNotSil = vn::ui::named<QPushButton>(PNLKontrol, "BTNNotSil", QStringLiteral("Notu Sil"));
    kv->addWidget(cbSmartRefresh);
    kv->addWidget(new QLabel(QStringLiteral("Tarihe git:"), PNLKontrol));
    kv->addWidget(edtTarih);
    kv->addWidget(BTNYeniEkle);
    kv->addWidget(BTNNotDuzelt);
    kv->addWidget(BTNNotSil);
    Scheduler->setControlBox(PNLKontrol);
    // Must agree with the "at Left" item ticked further down: that tick is set with setChecked,
    // which doesn't emit triggered and so never reaches the scheduler.
    Scheduler->setViewsAtRight(false);

    MainMenu = vn::ui::named<QMenuBar>(this, "MainMenu");
    ana->setMenuBar(MainMenu);
    mnDosya = MainMenu->addMenu(QStringLiteral("Dosya"));
    mnGorunum = MainMenu->addMenu(QStringLiteral("Görünüm"));
    mnAyarlar = MainMenu->addMenu(QStringLiteral("Ayarlar"));
    mnKaynaklar = MainMenu->addMenu(QStringLiteral("Kaynaklar"));
    mnGorsellik = MainMenu->addMenu(QStringLiteral("Görsellik ve Doku"));

    acDisaVer = mnDosya->addAction(QStringLiteral("Dışa Ver"), this, [this] { DisaVerClick(); });
    QMenu* eslestir = mnDosya->addMenu(QStringLiteral("Eşleştirme Yap"));
    acTakvimeVer = eslestir->addAction(QStringLiteral("Ajandayı Takvim Dosyasına (.ics) Ver"), this, [this] { TakvimeVerClick(); });
    acTakvimdenAl = eslestir->addAction(QStringLiteral("Takvim Dosyasından (.ics) Ajandaya Al"), this, [this] { TakvimdenAlClick(); });
    mnDosya->addSeparator();
    acCikis = mnDosya->addAction(QStringLiteral("Çıkış"), this, [this] { closeWithResult(vn::ui::mrClose); });

    // These six are filled before viewChanged is connected, since gorunumIsaretle uses all of the
    // pointers. A view added here needs a row in that method too, or its item is never ticked for
    // it.
    acGun = gorunum(mnGorunum, QStringLiteral("Gün"), Scheduler::View::Day);
    acHafta = gorunum(mnGorunum, QStringLiteral("Hafta"), Scheduler::View::Week);
    acTimeGrid = gorunum(mnGorunum, QStringLiteral("TimeGrid"), Scheduler::View::TimeGrid);
    acYil = gorunum(mnGorunum, QStringLiteral("Yıl"), Scheduler::View::Year);
    acCalismaHaftasi = gorunum(mnGorunum, QStringLiteral("Çalışma Haftası"), Scheduler::View::WorkWeek);
    acAy = gorunum(mnGorunum, QStringLiteral("Ay"), Scheduler::View::Month);
    mnGorunum->addSeparator();
    acTariheGit = mnGorunum->addAction(QStringLiteral("Tarihe Git..."), this, [this] { Scheduler->goToDateDialog(); });
    acTariheGit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    addKey(Qt::CTRL | Qt::Key_T, [this] { Scheduler->goToDateDialog(); });
    // Ticked before the connection is made, so building the menu sends nothing to the scheduler;
    // only a later change by the user does. The control box item below follows the same order.
    acTarihGostergesi = mnGorunum->addAction(QStringLiteral("Tarih Göstergesi Göster"));
    acTarihGostergesi->setCheckable(true);
    acTarihGostergesi->setChecked(true);
    connect(acTarihGostergesi, &QAction::toggled, Scheduler, &vn::ui::Scheduler::setNavigatorVisible);
    acKontrolKutusu = mnGorunum->addAction(QStringLiteral("Kontrol Kutusu Göster"));
    acKontrolKutusu->setCheckable(true);
    acKontrolKutusu->setChecked(true);
    connect(acKontrolKutusu, &QAction::toggled, Scheduler, &vn::ui::Scheduler::setControlBoxVisible);
    QMenu* konum = mnGorunum->addMenu(QStringLiteral("View position"));
    // An action group is exclusive by default, so choosing one side clears the tick of the other
    // without code in the two handlers.
    auto* konumlar = new QActionGroup(this);
    acSolda = konum->addAction(QStringLiteral("at Left"), this, [this] { Scheduler->setViewsAtRight(false); });
    acSagda = konum->addAction(QStringLiteral("at Right"), this, [this] { Scheduler->setViewsAtRight(true); });
    for (QAction* a : {acSolda, acSagda}) {
        a->setCheckable(true);
        konumlar->addAction(a);
    }
    acSolda->setChecked(true);

    // Each call to secenek below both ticks the item and writes the same starting value into the
    // scheduler's options, so the menu and the scheduler start out agreeing.
    QMenu* gun = mnAyarlar->addMenu(QStringLiteral("Gün"));
    secenek(gun, QStringLiteral("Tüm günlük olayları kutuları"), true, &Scheduler::Options::dayAllDayArea);
    secenek(gun, QStringLiteral("Her zaman olay zamanı gösterilsin"), false, &Scheduler::Options::alwaysShowTime);
    secenek(gun, QStringLiteral("Sadece çalışma süresi"), false, &Scheduler::Options::dayWorkTimeOnly);
    secenek(gun, QStringLiteral("Zaman çetvelinde saniye göster"), true, &Scheduler::Options::rulerMinutes);
    QMenu* hafta = mnAyarlar->addMenu(QStringLiteral("Hafta"));
    secenek(hafta, QStringLiteral("Haftasonlarını sıkıştır."), true, &Scheduler::Options::weekCompressWeekends);
    secenek(hafta, QStringLiteral("Tek Kolon "), false, &Scheduler::Options::weekSingleColumn);
    QMenu* ay = mnAyarlar->addMenu(QStringLiteral("Ay"));
    secenek(ay, QStringLiteral("Haftasonların sıkıştır."), true, &Scheduler::Options::monthCompressWeekends);
    QMenu* saat = mnAyarlar->addMenu(QStringLiteral("Saat"));
    secenek(saat, QStringLiteral("Sadece çalışma süresi"), false, &Scheduler::Options::timeGridWorkTimeOnly);
    QMenu* yil = mnAyarlar->addMenu(QStringLiteral("Yıl"));
    secenek(yil, QStringLiteral("Sadece tüm gün olayları"), false, &Scheduler::Options::yearAllDayOnly);
    QMenu* olaylar = mnAyarlar->addMenu(QStringLiteral("Olaylar"));
    secenek(olaylar, QStringLiteral("Aynı anda iki olaya izin ver"), true, &Scheduler::Options::allowIntersect);

    // The storage defines no resources: the menu stays hidden.
    acKaynakPaylasim = mnKaynaklar->addAction(QStringLiteral("Kaynaklar arasında paylaşım"));
    mnKaynaklar->menuAction()->setVisible(false);

    // Exclusive group for the looks. NativeStyle stays outside it, so it can be on while one of
    // the looks keeps its tick.
    auto* gorunumler = new QActionGroup(this);
    const struct {
        const char* ad;
        Scheduler::Look tur;
    } gorunusler[] = {{"&Flat", Scheduler::Look::Flat},
                      {"&Standard", Scheduler::Look::Standard},
                      {"&Ultra Flat", Scheduler::Look::UltraFlat},
                      {"Office11", Scheduler::Look::Office11}};
    for (const auto& g : gorunusler) {
        QAction* a = mnGorsellik->addAction(QString::fromLatin1(g.ad));
        a->setCheckable(true);
        a->setChecked(g.tur == Scheduler::Look::Office11);
        gorunumler->addAction(a);
        // Copied by value for the handler: g refers to an element of an array local to the
        // constructor, which is gone by the time the item is clicked.
        const Scheduler::Look tur = g.tur;
        connect(a, &QAction::triggered, this, [this, tur] {
            // A kind clears the native style.
            Scheduler->setLook(tur);
            // If the native style was on, this emits toggled and so also calls
            // setNativeStyle(false) through the connection made below; if it was off, nothing is
            // emitted. acNativeStyle is assigned after this loop, which is fine because the
            // handler reads the member only when clicked.
            acNativeStyle->setChecked(false);
        });
    }
    mnGorsellik->addSeparator();
    acNativeStyle = mnGorsellik->addAction(QStringLiteral("&NativeStyle"));
    acNativeStyle->setCheckable(true);
    connect(acNativeStyle, &QAction::toggled, Scheduler, &vn::ui::Scheduler::setNativeStyle);

    connect(cbSmartRefresh, &QCheckBox::toggled, Scheduler, &vn::ui::Scheduler::setSmartRefresh);
    connect(edtTarih, &vn::ui::DbDateEdit::dateChanged, this, [this] { edtTarihChange(); });
    connect(BTNYeniEkle, &QPushButton::clicked, this, [this] { BTNYeniEkleClick(); });
    connect(BTNNotDuzelt, &QPushButton::clicked, this, [this] { BTNNotDuzeltClick(); });
    connect(BTNNotSil, &QPushButton::clicked, this, [this] { BTNNotSilClick(); });
    // Views also change from code, as in edtTarihChange and FormShow, so the ticks follow the
    // scheduler's signal and not the menu click.
    connect(Scheduler, &vn::ui::Scheduler::viewChanged, this, [this] { gorunumIsaretle(); });
    addKey(Qt::Key_Escape, [this] { closeWithResult(vn::ui::mrClose); });
    setEnterMovesFocus(false);

    // Both functions return an empty string when the user cancels, and the callers rely on that.
    // The start folder is read at each call, not stored when the window is built.
    SaveDialog1 = [this](const QString& baslik, const QString& filtreler, QString* filtre) {
        return QFileDialog::getSaveFileName(this, baslik, Klasor().BelgelerimDizini, filtreler, filtre);
    };
    OpenDialog1 = [this](const QString& baslik, const QString& filtreler) {
        return QFileDialog::getOpenFileName(this, baslik, Klasor().BelgelerimDizini, filtreler);
    };

    // The hooks are set before setStorage, so a read the scheduler starts from there on finds them
    // in place. Baglam asks for the active context each time it is called, so the depot doesn't
    // keep the one that was current when the window was made.
    depo.Baglam = [] { return AktifBaglam(); };
    depo.HataBildir = [](const TSonuc& s) { SonucGoster(s); };
    Scheduler->setStorage(&depo);
    Scheduler->setView(Scheduler::View::Week);
}

// Makes one menu item that stands for one bool of the scheduler's options, chosen by a pointer to
// member. Options are handled as a whole: read, one field changed, written back, so the other
// settings survive. The tick is set before the connection, and the starting value is written here
// explicitly.
QAction* TFrmAjandaAtl::secenek(QMenu* menu, const QString& metin, bool acik, bool vn::ui::Scheduler::Options::*alan)
{
    QAction* a = menu->addAction(metin);
    a->setCheckable(true);
    a->setChecked(acik);
    vn::ui::Scheduler::Options o = Scheduler->options();
    o.*alan = acik;
    Scheduler->setOptions(o);
    // Reads the options afresh at every toggle. Capturing the copy made above instead would undo
    // whatever other items had changed since.
    connect(a, &QAction::toggled, this, [this, alan](bool on) {
        vn::ui::Scheduler::Options x = Scheduler->options();
        x.*alan = on;
        Scheduler->setOptions(x);
    });
    return a;
}

// The item only asks the scheduler for the view; its tick is left to gorunumIsaretle. It belongs
// to no action group, so nothing else clears the ticks of the other views.
QAction* TFrmAjandaAtl::gorunum(QMenu* menu, const QString& metin, vn::ui::Scheduler::View v)
{
    QAction* a = menu->addAction(metin, this, [this, v] { Scheduler->setView(v); });
    a->setCheckable(true);
    return a;
}

// Sets all six ticks from the scheduler's current view, so at most one stays on. setChecked
// doesn't emit triggered, so marking an item doesn't run its setView handler and can't loop back
// through viewChanged.
void TFrmAjandaAtl::gorunumIsaretle()
{
    const std::pair<QAction*, vn::ui::Scheduler::View> l[] = {
        {acGun, Scheduler::View::Day},   {acHafta, Scheduler::View::Week}, {acTimeGrid, Scheduler::View::TimeGrid},
        {acYil, Scheduler::View::Year},  {acCalismaHaftasi, Scheduler::View::WorkWeek}, {acAy, Scheduler::View::Month}};
    for (const auto& [a, v] : l)
        a->setChecked(Scheduler->view() == v);
}

void TFrmAjandaAtl::FormShow()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    // Today's week with the rows as they are now.
    const QDate bugun = QDate::currentDate();
    Scheduler->goToDate(bugun);
    Scheduler->setView(Scheduler::View::Week);
    // Selects the first half hour of the working day (1800 seconds): with workStart at 08:00 that
    // is 08:00 to 08:30 today.
    Scheduler->selectTime(QDateTime(bugun, Scheduler->options().workStart),
                          QDateTime(bugun, Scheduler->options().workStart).addSecs(1800));
    Scheduler->refresh();
    // Called directly so the ticks are right even if the view was already the week and no
    // viewChanged comes.
    gorunumIsaretle();
}

// Runs on each change of the date box. An emptied box gives an invalid date and leaves the
// scheduler where it is; a valid one shows its week and selects the first half hour of that
// working day, as FormShow does for today.
void TFrmAjandaAtl::edtTarihChange()
{
    const QDate d = edtTarih->date();
    if (!d.isValid())
        return;
    Scheduler->goToDate(d);
    Scheduler->setView(Scheduler::View::Week);
    Scheduler->selectTime(QDateTime(d, Scheduler->options().workStart), QDateTime(d, Scheduler->options().workStart).addSecs(1800));
}

void TFrmAjandaAtl::BTNYeniEkleClick()
{
    Scheduler->newEvent();
}

// The shared guard of edit and delete. With none or with two or more events selected it tells the
// user and returns false, leaving *e untouched, so callers may use *e only after true.
bool TFrmAjandaAtl::tekSecili(vn::ui::SchedulerEvent* e)
{
    const QList<vn::ui::SchedulerEvent> l = Scheduler->selectedEvents();
    if (l.size() != 1) {
        vn::ui::Dialogs::message(kSecimMesaji);
        return false;
    }
    *e = l.first();
    return true;
}

void TFrmAjandaAtl::BTNNotDuzeltClick()
{
    vn::ui::SchedulerEvent e;
    if (tekSecili(&e))
        Scheduler->editEvent(e);
}

void TFrmAjandaAtl::BTNNotSilClick()
{
    vn::ui::SchedulerEvent e;
    if (tekSecili(&e))
        Scheduler->deleteEvent(e);
}

// The end is derived from the start: 14:00 gives 14:00 to 14:30, and 23:45 runs to 00:15 the next
// day.
bool TFrmAjandaAtl::YeniNotEkle(const QDateTime& baslangic)
{
    return Scheduler->newEventAt(baslangic, baslangic.addSecs(1800), false);
}

// The chosen filter decides the format, and the typed extension only affects the name. "liste"
// with the Html filter becomes "liste.html", while "liste.txt" with the same filter keeps its name
// and is still written as Html. What is written is everything depo.TumOlaylar() returns,
// independent of the week shown or the selection.
void TFrmAjandaAtl::DisaVerClick()
{
    QString filtre;
    QString yol = SaveDialog1(QStringLiteral("Dışa Ver"), DisaVerFiltreleri().join(QStringLiteral(";;")), &filtre);
    if (yol.isEmpty())
        return;
    const DisaVerTuru* tur = &kDisaVerTurleri[0];
    for (const DisaVerTuru& t : kDisaVerTurleri)
        if (filtre == QString::fromUtf8(t.filtre))
            tur = &t;
    if (QFileInfo(yol).suffix().isEmpty())
        yol += u'.' + QString::fromLatin1(tur->uzanti);
    QString hata;
    if (!vn::ui::exportSchedulerEvents(depo.TumOlaylar(), yol, tur->bicim, &hata))
        vn::ui::Dialogs::message(hata);
}

// filtre is filled but not read, as only one filter is offered. A name without a suffix gets
// ".ics"; one that already has a suffix is kept.
void TFrmAjandaAtl::TakvimeVerClick()
{
    QString filtre;
    QString yol = SaveDialog1(QStringLiteral("Ajandayı Takvim Dosyasına Ver"), kTakvimFiltresi, &filtre);
    if (yol.isEmpty())
        return;
    if (QFileInfo(yol).suffix().isEmpty())
        yol += QStringLiteral(".ics");
    SonucGoster(AjandayiTakvimDosyasinaVer(depo, yol));
}

void TFrmAjandaAtl::TakvimdenAlClick()
{
    const QString yol = OpenDialog1(QStringLiteral("Takvim Dosyasından Ajandaya Al"), kTakvimFiltresi);
    if (yol.isEmpty())
        return;
    SonucGoster(TakvimDosyasindanAjandayaAl(depo, yol));
    // The import writes through depo, not through the scheduler, so the view must be told to read
    // again. This happens whatever the result was.
    Scheduler->refresh();
}
