// vn-bench-pencere: the main program in this process, on the offscreen
// platform, with its login played by a script. Prints "name value" lines
// (milliseconds):
//   giris_dugmesi        the login's button: the login rule with its password check (the first
//                        run of a company also sets the administrator's new password)
//   ana_pencere          the login done -> the main window shown (company, user, menu, caption)
//   sifre_dogrulama      checking one password against its hash, for comparison
//   acilis_penceresi     one second later: the splash
//   giris_ayarlari       and the steps after the login
//   ilk_<window>, ikinci_<window>   first and second opening of what the menu opens today
//
//   VNUVESTA_HOME=<folder whose Veri/VNuvestaDB.data holds a company> vn-bench-pencere

#include "common/KurulumAyar.h"
#include "common/SifreHash.h"
#include "shell/Baslangic.h"
#include "shell/FrmAnaForm.h"
#include "shell/FrmMenuler.h"
#include "database/FrmGirisPanel.h"
#include "database/FrmHakkinda.h"
#include "database/FrmServerClientAyar.h"
#include "database/FrmYeniSifre.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <functional>

namespace {

// Messages are written out; questions are answered No.
class SessizDiyaloglar : public vn::ui::DialogsBackend {
public:
    void message(vn::ui::DialogKind, const QString& title, const QString& text) override { yaz(title, text); }
    int question(vn::ui::DialogKind, const QString& title, const QString& text) override
    {
        yaz(title, text);
        return vn::ui::mrNo;
    }
    bool inputBox(const QString&, const QString&, QString&) override { return false; }
    void balloon(QWidget*, const QString&, const QString&, vn::ui::BalloonIcon, int, vn::ui::BalloonPosition) override {}
    void cancelBalloon() override {}
    void desktopAlert(const QString&, const QString&, int) override {}

private:
    static void yaz(const QString& title, const QString& text)
    {
        std::fprintf(stderr, "dialog: %s: %s\n", qPrintable(title), qPrintable(text));
    }
};

QElapsedTimer saat;
double girisBasildi = -1;
double girisBitti = -1;

double simdi()
{
    return double(saat.nsecsElapsed()) / 1e6;
}

void bildir(const char* ad, double ms)
{
    std::printf("%s %.3f\n", ad, ms);
    std::fflush(stdout);
}

double sure(const std::function<void()>& is)
{
    const double bas = simdi();
    is();
    return simdi() - bas;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SessizDiyaloglar diyaloglar;
    vn::ui::Dialogs::setBackend(&diyaloglar);
    vn::ui::ModalRunner::setScripted(true);
    vn::ui::ModalRunner::setFailureHandler([](const QString& s) { std::fprintf(stderr, "%s\n", qPrintable(s)); });
    // The initial administrator password logs in only after a new one is set:
    // the first run of a company sets this one, later runs log in with it.
    static const QString kOlcumSifresi = QStringLiteral("PencereOlcumu-2026");
    vn::ui::ModalRunner::script(QStringLiteral("TFrmGirisPanel"), [](vn::ui::Form& f) {
        auto& g = static_cast<TFrmGirisPanel&>(f);
        g.EdtKullanici->setText(QStringLiteral("admin"));
        // A wrong password closes the window with Cancel: then the other one.
        for (const QString& sifre : {kOlcumSifresi, KurulumAyar::ortak().ilkYoneticiSifresi()}) {
            g.EdtSifre->setText(sifre);
            girisBasildi = simdi();
            g.BTNGirisClick();
            girisBitti = simdi();
            if (g.modalResult() != vn::ui::mrCancel)
                break;
        }
        return static_cast<int>(vn::ui::mrCancel);
    });
    vn::ui::ModalRunner::script(QStringLiteral("TFrmYeniSifre"), [](vn::ui::Form& f) {
        auto& y = static_cast<TFrmYeniSifre&>(f);
        y.EdtYeniSifre->setText(kOlcumSifresi);
        y.EdtYeniSifreTekrar->setText(kOlcumSifresi);
        y.BTNKaydetClick();
        return static_cast<int>(vn::ui::mrOk);
    });
    vn::ui::ModalRunner::script(QStringLiteral("TFrmHakkinda"), [](vn::ui::Form& f) {
        auto& h = static_cast<TFrmHakkinda&>(f);
        if (h.Timer2->isActive())
            h.Timer2Timer();
        else
            h.ProgramIconClick();
        return static_cast<int>(vn::ui::mrOk);
    });
    saat.start();

    Baslangic::AltSistemleriKur();
    Baslangic::PencereleriOlustur();
    FrmAnaForm->FormShow();
    if (!FrmAnaForm->isVisible() || girisBasildi < 0) {
        std::fprintf(stderr, "the main window did not show\n");
        return 1;
    }
    bildir("ana_pencere", simdi() - girisBitti);
    bildir("giris_dugmesi", girisBitti - girisBasildi);
    const QString ozet = SifreHashle(KurulumAyar::ortak().ilkYoneticiSifresi());
    bildir("sifre_dogrulama", sure([&ozet] { SifreDogrula(ozet, KurulumAyar::ortak().ilkYoneticiSifresi()); }));
    FrmAnaForm->BirKezCalisIlkAyar->stop();
    bildir("acilis_penceresi", sure([] { FrmAnaForm->BTNAcilisForm(); }));
    bildir("giris_ayarlari", sure([] { FrmAnaForm->BTNGirisAyarlari(); }));

    struct Acilis {
        const char* ad;
        std::function<void()> ac;
    };
    const Acilis acilislar[] = {
        {"hakkinda", [] { FrmMenuler->mAyarHakkimizda(); }},
        {"server_client_ayarlari",
         [] {
             FrmMenuler->ServerClientAyarlar1Click();
             FrmServerClientAyar->hide();
         }},
        {"baglanti_ayarlari",
         [] {
             FrmMenuler->mAyarBaglantiAyarlari();
             FrmServerClientAyar->hide();
         }},
        {"acilir_paneller",
         [] {
             for (QToolButton* b : FrmMenuler->PNLAnaMenu->findChildren<QToolButton*>())
                 b->click();
         }},
        {"sirket_kullanici_degistir", [] { FrmMenuler->mCikisSirketDegistir(); }},
    };
    for (const Acilis& a : acilislar) {
        bildir(qPrintable(QStringLiteral("ilk_") + QLatin1String(a.ad)), sure(a.ac));
        bildir(qPrintable(QStringLiteral("ikinci_") + QLatin1String(a.ad)), sure(a.ac));
    }
    Baslangic::PencereleriKaldir();
    return 0;
}
