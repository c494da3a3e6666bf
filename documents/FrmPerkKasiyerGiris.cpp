/*
 * Signs a cashier in through a modal window and keeps the session as an open read-only dataset.
 * The login click checks the name and password with KasiyerGiris, then loads the cashier's row;
 * the CariID of that row is the session id, copied to Oturum().AktifKasiyerID for the rest of the
 * program. FormShow drops the previous session, so a login starts from none. Callers that need a
 * cashier go through fnkKasiyerOturumGerekli, which opens the window only while the id is 0.
 */
#include "documents/FrmPerkKasiyerGiris.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "core/Servisler.h"
#include "core/ui/FormGetir.h"
#include "core/ui/SonucGoster.h"
#include "documents/KasiyerGirisKurali.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Dialogs.h"

#include <QCompleter>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TFrmPerkKasiyerGiris* FrmPerkKasiyerGiris = nullptr;

TFrmPerkKasiyerGiris::TFrmPerkKasiyerGiris(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmPerkKasiyerGiris"));
    setWindowTitle(QStringLiteral("Kasiyer Girişi"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    AdoUserKasiyer = new vn::db::Dataset(nullptr, this);
    AdoUserKasiyer->setName(QStringLiteral("AdoUserKasiyer"));
    AdoUserKasiyer->setReadOnly(true);

    EdtKullanici = vn::ui::named<QLineEdit>(this, "EdtKullanici");
    EdtKullanici->setText(QStringLiteral("demo"));
    auto* oneriler = new QCompleter(QStringList{QStringLiteral("demo"), QStringLiteral("login")}, EdtKullanici);
    EdtKullanici->setCompleter(oneriler);
    EdtSifre = vn::ui::named<QLineEdit>(this, "EdtSifre");
    EdtSifre->setEchoMode(QLineEdit::Password);
    EdtSifre->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    BTNGiris = vn::ui::named<QPushButton>(this, "BTNGiris", QStringLiteral("GİRİŞ"));
    BTNCikis1 = vn::ui::named<QPushButton>(this, "BTNCikis1", QStringLiteral("ÇIKIŞ"));

    auto* baslik = new QLabel(QStringLiteral("Kasiyer Girişi"), this);
    QFont f = baslik->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    baslik->setFont(f);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kullanıcı Adı :"), EdtKullanici);
    form->addRow(QStringLiteral("Şifre :"), EdtSifre);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(BTNGiris);
    dugmeler->addWidget(BTNCikis1);
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(baslik);
    ana->addLayout(form);
    ana->addLayout(dugmeler);
    resize(360, 170);

    connect(BTNGiris, &QPushButton::clicked, this, &TFrmPerkKasiyerGiris::BTNGirisClick);
    connect(BTNCikis1, &QPushButton::clicked, this, &TFrmPerkKasiyerGiris::BTNCikis1Click);
    // Closing the session's dataset ends the session, whoever closes it.
    connect(AdoUserKasiyer, &vn::db::Dataset::activeChanged, this, [this](bool acik) {
        // Opening leaves the id alone: BTNGirisClick sets it once the row is loaded.
        if (!acik)
            Oturum().AktifKasiyerID = 0;
        etiketleriYaz();
    });
}

// Returns 0 for "no session", whether the dataset is closed or its query found no row.
int TFrmPerkKasiyerGiris::oturumCariID() const
{
    if (!AdoUserKasiyer->isOpen() || AdoUserKasiyer->isEmpty())
        return 0;
    return AdoUserKasiyer->field(QStringLiteral("CariID")).asInteger();
}

// Does nothing until the label service is installed; without a session it writes empty texts,
// which clears the previous cashier's name.
void TFrmPerkKasiyerGiris::etiketleriYaz()
{
    if (!Servis::KasiyerEtiketleriniYaz.kurulu())
        return;
    if (oturumCariID() == 0)
        Servis::KasiyerEtiketleriniYaz(QString(), QString());
    else
        Servis::KasiyerEtiketleriniYaz(AdoUserKasiyer->field(QStringLiteral("KullaniciAdi")).asString(),
                                       AdoUserKasiyer->field(QStringLiteral("Unvan")).asString());
}

// The modal result is ignored: the id is read from the dataset, so leaving by BTNCikis1 gives 0,
// as FormShow has closed the session by then. Called while the window is already modal, it returns
// the current id at once.
int TFrmPerkKasiyerGiris::fnkKasiyerGiris()
{
    if (!isShowingModal())
        showModal();
    const int id = oturumCariID();
    Oturum().AktifKasiyerID = id;
    return id;
}

void TFrmPerkKasiyerGiris::OturumKapat()
{
    AdoUserKasiyer->close();
    // Repeated here so that the reset does not hang on the close signal.
    Oturum().AktifKasiyerID = 0;
    etiketleriYaz();
}

void TFrmPerkKasiyerGiris::FormShow()
{
    OturumKapat();
    EdtSifre->clear();
    // Centres on the area free of taskbars: with 1920x1080 free from 0,0 and a 360x170 window,
    // 959,539 less 179,84 gives 780,455.
    if (const QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen())
        move(ekran->availableGeometry().center() - rect().center());
    EdtSifre->setFocus();
}

void TFrmPerkKasiyerGiris::FormClose()
{
    EdtSifre->clear();
}

void TFrmPerkKasiyerGiris::BTNGirisClick()
{
    const TBaglam b = AktifBaglam();
    const TDegerSonuc<int> s = KasiyerGiris(b, EdtKullanici->text(), EdtSifre->text());
    // Cleared before any message appears, so the password does not stay in the box after a
    // refusal.
    EdtSifre->clear();
    AdoUserKasiyer->close();
    // A successful result must also carry a positive id; otherwise the dataset stays closed and
    // the session id becomes 0.
    if (SonucGoster(s) && s.deger > 0) {
        AdoUserKasiyer->setQuery(KasiyerOturumSQL(s.deger, b.onEk));
        SonucGoster(FonkDB->fnkAdoAktif(*AdoUserKasiyer));
    }
    Oturum().AktifKasiyerID = oturumCariID();
    etiketleriYaz();
    // Closes with mrOk after a refused login too, so mrOk is no proof of a session; test the id.
    closeWithResult(vn::ui::mrOk);
}

void TFrmPerkKasiyerGiris::BTNCikis1Click()
{
    closeWithResult(vn::ui::mrCancel);
}

// Returns true at once when a cashier is signed in; mesaj is shown only if the login window also
// ends without one.
bool fnkKasiyerOturumGerekli(const QString& mesaj)
{
    if (Oturum().AktifKasiyerID == 0)
        Oturum().AktifKasiyerID = FormGetir(FrmPerkKasiyerGiris)->fnkKasiyerGiris();
    if (Oturum().AktifKasiyerID != 0)
        return true;
    vn::ui::Dialogs::message(mesaj);
    return false;
}
