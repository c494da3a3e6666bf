/*
 * Serves as both the about window and the startup splash. The constructor sets up the about form
 * with the progress controls hidden; BTNIlkEkranClick turns it into a splash that stays on top and
 * shows them. Timer2, once started, triggers a single BTNFormCreateClick, which lists the module
 * lines, advances the bar and closes the window. Each showing refreshes the version texts and
 * centres the window again.
 */
#include "database/FrmHakkinda.h"

#include "common/GenelFonk.h"
#include "core/Globals.h"
#include "platform/ui/Click.h"

#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

TFrmHakkinda* FrmHakkinda = nullptr;

namespace {

constexpr int kGenislik = 520;
constexpr int kYukseklik = 320;

// Paints the background in memory. QPixmap needs a running GUI application, so this must not be
// called during static initialisation.
QPixmap hakkindaResmi()
{
    QPixmap resim(kGenislik, kYukseklik);
    QPainter p(&resim);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient zemin(0, 0, kGenislik, kYukseklik);
    zemin.setColorAt(0, QColor(0x0b, 0x3d, 0x6b));
    zemin.setColorAt(1, QColor(0x1d, 0x8a, 0x99));
    // A new pixmap has undefined content, so the fill has to cover it completely before anything
    // else is drawn.
    p.fillRect(resim.rect(), zemin);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 28));
    // The circles deliberately run past the edges and are clipped: centre (460, 40) with radius
    // 150 spans x from 310 to 610 on a picture 520 wide.
    p.drawEllipse(QPoint(kGenislik - 60, 40), 150, 150);
    p.drawEllipse(QPoint(kGenislik - 20, kYukseklik - 10), 90, 90);
    p.setPen(Qt::white);
    QFont baslik = p.font();
    baslik.setPointSize(24);
    baslik.setBold(true);
    p.setFont(baslik);
    p.drawText(QRect(28, 26, kGenislik - 56, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Velkora Nuvesta"));
    QFont alt = p.font();
    alt.setPointSize(10);
    alt.setBold(false);
    p.setFont(alt);
    p.drawText(QRect(30, 70, kGenislik - 60, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Ön Muhasebe ve Ticari Yönetim"));
    return resim;
}

// Builds a label for text lying directly on the picture: the background is transparent, and long
// text wraps within the given rectangle.
QLabel* yaziEtiketi(QWidget* ust, const char* ad, const QRect& yer, int punto)
{
    auto* l = vn::ui::named<QLabel>(ust, ad);
    l->setGeometry(yer);
    l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    QFont f = l->font();
    f.setPointSize(punto);
    l->setFont(f);
    l->setWordWrap(true);
    // Clicks go through to the picture, which closes the window.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

}  // namespace

TFrmHakkinda::TFrmHakkinda(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmHakkinda"));
    setWindowTitle(QStringLiteral("Program Hakkında"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(kGenislik, kYukseklik);

    ProgramIcon = vn::ui::named<QLabel>(this, "ProgramIcon");
    // rect() is already 520 by 320 here because the fixed size was set before. The picture is also
    // the first child created, so the labels and bars made later are stacked above it.
    ProgramIcon->setGeometry(rect());
    ProgramIcon->setPixmap(hakkindaResmi());
    vn::ui::onClick(ProgramIcon, [this] { ProgramIconClick(); }, this);

    LBLVersion = yaziEtiketi(this, "LBLVersion", QRect(30, 104, 260, 22), 11);
    LBLWinVer = yaziEtiketi(this, "LBLWinVer", QRect(30, 128, 260, 20), 9);
    LBLWebAdresi = yaziEtiketi(this, "LBLWebAdresi", QRect(30, 196, 460, 20), 10);
    LBLWebAdresi->setText(CoreAyarOku(QStringLiteral("UreticiSayfasiAdresi"), QStringLiteral("https://www.velkora.com.tr")));
    LBLTelefon = yaziEtiketi(this, "LBLTelefon", QRect(30, 218, 460, 20), 10);
    LBLTelefon->setText(
        CoreAyarOku(QStringLiteral("UreticiTelefonlari"), QStringLiteral("Tel: 0 (212) 555 00 00 - 0 (532) 555 00 00")));
    LBLYeniSurum = yaziEtiketi(this, "LBLYeniSurum", QRect(30, 244, 460, 34), 9);
    LBLYeniSurum->setText(CoreAyarOku(QStringLiteral("YeniSurumMetni"),
                                      QStringLiteral("Programın yeni sürümünü web sitemizden edinebilirsiniz.")));

    MMYuklenen = vn::ui::named<QPlainTextEdit>(this, "MMYuklenen");
    MMYuklenen->setGeometry(300, 100, 196, 84);
    MMYuklenen->setReadOnly(true);
    MMYuklenen->viewport()->setCursor(Qt::WaitCursor);
    MMYuklenen->setPlainText(QStringLiteral("Başlıyor"));
    MMYuklenen->setStyleSheet(
        QStringLiteral("QPlainTextEdit { color: white; background: rgba(0, 0, 0, 60); border: 1px solid rgba(255, 255, "
                       "255, 90); font-size: 8pt; }"));

    SayacBaslangic = vn::ui::named<QProgressBar>(this, "SayacBaslangic");
    SayacBaslangic->setGeometry(30, 286, 460, 6);
    SayacBaslangic->setTextVisible(false);
    SayacBaslangic->setRange(0, 100);
    SayacBaslangic->setValue(0);
    Sayac1 = vn::ui::named<QProgressBar>(this, "Sayac1");
    Sayac1->setGeometry(30, 296, 460, 8);
    Sayac1->setTextVisible(false);
    // Equal minimum and maximum turn a Qt progress bar into a busy indicator without a value.
    Sayac1->setRange(0, 0);  // runs while the splash shows
    Sayac1->setStyleSheet(QStringLiteral(
        "QProgressBar { border: none; background: rgba(255, 255, 255, 50); } QProgressBar::chunk { background: "
        "qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #7fd3ff, stop:1 #ffffff); }"));
    // Must follow the creation of both bars and the text box, as it uses all three pointers.
    ekranHazirla(false);

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // The timer is only prepared here, not started. It is a repeating timer, so Timer2Timer has to
    // stop it.
    Timer2->setInterval(10);
    connect(Timer2, &QTimer::timeout, this, &TFrmHakkinda::Timer2Timer);
}

void TFrmHakkinda::ekranHazirla(bool acilis)
{
    // The about window shows the texts only; the splash its progress too.
    Sayac1->setVisible(acilis);
    SayacBaslangic->setVisible(acilis);
    MMYuklenen->setVisible(acilis);
}

void TFrmHakkinda::FormShow()
{
    LBLVersion->setText(QStringLiteral("Sürüm ") + ProgramBilgi().SurumTXT);
    btnWinVerClick();
    // Centred over the main window that owns the splash, or the screen.
    if (const QWidget* ust = parentWidget())
        move(ust->window()->geometry().center() - rect().center());
    else if (const QScreen* ekran = screen())
        move(ekran->availableGeometry().center() - rect().center());
}

void TFrmHakkinda::btnWinVerClick()
{
    // The name is also kept in the shared program information, not just shown in the label.
    ProgramBilgi().WinVersiyonTXT = WinVersiyonAdi();
    LBLWinVer->setText(WinVerMetni(ProgramBilgi().WinVersiyonTXT, Is64BitWindows()));
}

// Looks for an exact match in a small table and appends the word size; the space ending each table
// text separates the two. "Win7" with bit64 true gives "Windows 7 64bit". A name that is not
// listed gives an empty string, which leaves the label blank.
QString TFrmHakkinda::WinVerMetni(const QString& WinVersiyonAdi, bool bit64)
{
    static const struct {
        const char* ad;
        const char* metin;
    } kAdlar[] = {{"WinVista", "Windows Vista "}, {"WinXP", "Windows XP "}, {"Win7", "Windows 7 "},
                  {"Win8", "Windows 8 "},         {"Win81", "Windows 8.1 "}};
    for (const auto& a : kAdlar)
        if (WinVersiyonAdi == QLatin1String(a.ad))
            return QString::fromLatin1(a.metin) + (bit64 ? QStringLiteral("64bit") : QStringLiteral("32bit"));
    return {};
}

void TFrmHakkinda::BTNIlkEkranClick()
{
    setWindowState(Qt::WindowNoState);
    // Qt hides a visible widget when its window flags change, so the window has to be shown again
    // after this call.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    ekranHazirla(true);
}

void TFrmHakkinda::BTNEkranBitisClick()
{
    setWindowState(Qt::WindowNoState);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Only the busy bar is switched on; the step bar and the text box keep the visibility they
    // had.
    Sayac1->setVisible(true);
}

// Display texts for the splash, in the order they appear. Adding or removing a line also changes
// how far the step bar moves.
QStringList TFrmHakkinda::YukleyiciSatirlari()
{
    return {QStringLiteral("Cari Modül Yükleniyor  "),          QStringLiteral("Kasa Modülü Yükleniyor...  "),
            QStringLiteral("Banka Modülü Yükleniyor...  "),     QStringLiteral("STOK Modülü Yükleniyor...  "),
            QStringLiteral("Depo  Modülü Yükleniyor...  "),     QStringLiteral("Fatura Modülü Yükleniyor...  "),
            QStringLiteral("İrsaliye Modülü Yükleniyor...  "),  QStringLiteral("Çek Senet Modülü Yükleniyor...  "),
            QStringLiteral("Perakende Modülü Yükleniyor...  "), QStringLiteral("Sipariş Modülü Yükleniyor...  "),
            QStringLiteral("Teknik Servis Modülü Yükleniyor...  "),
            QStringLiteral("Personel Modülü Yükleniyor...  "),  QStringLiteral("Üretim İmalat Yükleniyor...  "),
            QStringLiteral("Ek ayarlar Yükleniyor...  ")};
}

void TFrmHakkinda::BTNFormCreateClick()
{
    // Replaces the constructor's range of 0 to 100 and restarts from 0, so a repeated run does not
    // continue from the last value.
    SayacBaslangic->setRange(0, 120);
    SayacBaslangic->setValue(0);
    MMYuklenen->setPlainText(QStringLiteral("Yükleme başlıyor"));
    for (const QString& satir : YukleyiciSatirlari()) {
        MMYuklenen->appendPlainText(satir);
        // One step per line: the fourteen lines take the bar from 0 to 14 on its scale of 120. The
        // loop only shows texts and loads nothing itself.
        SayacBaslangic->setValue(SayacBaslangic->value() + 1);
    }
    MMYuklenen->appendPlainText(QStringLiteral("Yükleme Bitti"));
    closeWithResult(vn::ui::mrOk);
}

void TFrmHakkinda::Timer2Timer()
{
    // Stopped before the run so that the 10 ms interval cannot trigger a second one.
    Timer2->stop();
    BTNFormCreateClick();
}

void TFrmHakkinda::ProgramIconClick()
{
    // Reached by clicks on the labels too, since they let the mouse through to the picture.
    closeWithResult(vn::ui::mrOk);
}
