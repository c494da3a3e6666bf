/*
 * Runs a modal login whose outcome is read from the state of AdoUser, not from the dialog result.
 * Showing the window closes AdoUser, restores the remembered fields, loads the companies and the
 * periods of the current one, and starts the one-shot timer. Button and timer both end in
 * BTNGirisClick, which hands the texts and the datasets' current rows to GirisDenetle and opens
 * AdoUser only after that accepts. The combo boxes mirror the datasets, so a choice counts once it
 * has moved the dataset's current row. Closing writes the remembered fields back.
 */
#include "database/FrmGirisPanel.h"

#include "common/MetinSifreleme.h"
#include "core/AyarDepo.h"
#include "core/Baglam.h"
#include "core/Globals.h"
#include "core/ui/FormGetir.h"
#include "core/ui/SonucGoster.h"
#include "database/FrmYeniSifre.h"
#include "database/GirisKurali.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>


TFrmGirisPanel* FrmGirisPanel = nullptr;

namespace {

const QString kBolum = QStringLiteral("KullaniciGiris");
enum { IniMetin = 0, IniMantiksal = 2 };

// The file holds a (scrambled) password: only its owner may read it. The
// file is created owner-only before anything is written, and later saves
// keep the permissions of the file they replace.
void sahibineOzel(const QString& yol)
{
    QFile f(yol);
    if (!f.exists()) {
        QDir().mkpath(QFileInfo(yol).absolutePath());
        // NewOnly makes the open fail if the file has appeared since the check, so existing
        // settings are not truncated.
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
            f.close();
    }
    // Also narrows a file that already existed with wider permissions.
    QFile::setPermissions(yol, QFile::ReadOwner | QFile::WriteOwner);
}

// The current row's id; 0 without a row.
int aktifID(vn::db::Dataset* ado, const QString& alan)
{
    // A null or closed dataset counts as having no row, so callers may pass one whose query
    // failed.
    if (!ado || !ado->isOpen() || ado->isEmpty())
        return 0;
    return ado->field(alan).asInteger();
}

// The first row (from the start) whose field equals the text; -1 when none.
int satirBul(const vn::db::Dataset& ado, const QString& alan, const QString& deger)
{
    const int i = ado.fieldNames().indexOf(alan);
    // An unknown field name gives the same -1 as a text that is not found.
    if (i < 0)
        return -1;
    for (int r = 0; r < ado.rowCount(); ++r)
        if (ado.valueAt(r, i).toString() == deger)
            return r;
    return -1;
}

}  // namespace

TFrmGirisPanel::TFrmGirisPanel(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmGirisPanel"));
    setWindowTitle(QStringLiteral("Program Girişi"));
    // A fixed dialog without title-bar buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    EdtKullanici = vn::ui::named<QLineEdit>(this, "EdtKullanici");
    EdtSifre = vn::ui::named<QLineEdit>(this, "EdtSifre");
    EdtSifre->setEchoMode(QLineEdit::Password);
    LBSirketSec = vn::ui::named<QComboBox>(this, "LBSirketSec");
    LBSecDonem = vn::ui::named<QComboBox>(this, "LBSecDonem");
    CBGirisSifreAnimsa = vn::ui::named<QCheckBox>(this, "CBGirisSifreAnimsa", QStringLiteral("Girişte Şifremi Anımsa"));
    CBOtoGiris = vn::ui::named<QCheckBox>(this, "CBOtoGiris", QStringLiteral("Otomatik kullanıcı girişi yap"));
    BTNGiris = vn::ui::named<QPushButton>(this, "BTNGiris", QStringLiteral("GİRİŞ YAP"));
    BTNCikis1 = vn::ui::named<QPushButton>(this, "BTNCikis1", QStringLiteral("ÇIKIŞ"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kullanıcı Adı :"), EdtKullanici);
    form->addRow(QStringLiteral("Şifre :"), EdtSifre);
    form->addRow(QStringLiteral("Şirket Seçin :"), LBSirketSec);
    form->addRow(QStringLiteral("Dönem :"), LBSecDonem);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(BTNCikis1);
    dugmeler->addStretch();
    dugmeler->addWidget(BTNGiris);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(form);
    ana->addWidget(CBGirisSifreAnimsa);
    ana->addWidget(CBOtoGiris);
    ana->addLayout(dugmeler);
    setFixedSize(sizeHint().expandedTo(QSize(380, 0)));

    TMRKontrol = vn::ui::named<QTimer>(this, "TMRKontrol");
    TMRKontrol->setInterval(4000);
    TMRKontrol->setSingleShot(true);

    // The datasets are children of the window and are freed with it. They start on the main
    // connection; BTNGirisClick gives AdoUser the active one before each attempt.
    AdoUser = new vn::db::Dataset(AnaBaglanti(), this);
    AdoUser->setName(QStringLiteral("AdoUser"));
    ADOSirket = new vn::db::Dataset(AnaBaglanti(), this);
    ADOSirket->setName(QStringLiteral("ADOSirket"));
    AdoCalismaYili = new vn::db::Dataset(AnaBaglanti(), this);
    AdoCalismaYili->setName(QStringLiteral("AdoCalismaYili"));

    connect(BTNGiris, &QPushButton::clicked, this, &TFrmGirisPanel::BTNGirisClick);
    connect(BTNCikis1, &QPushButton::clicked, this, &TFrmGirisPanel::BTNCikis1Click);
    // activated fires for a user's choice only, so setting the index from code does not reload the
    // periods.
    connect(LBSirketSec, &QComboBox::activated, this, &TFrmGirisPanel::LBSirketSecChange);
    connect(LBSecDonem, &QComboBox::activated, this, &TFrmGirisPanel::LBSecDonemChange);
    connect(TMRKontrol, &QTimer::timeout, this, &TFrmGirisPanel::TMRKontrolTimer);
}

bool TFrmGirisPanel::fnkUserGiris()
{
    // Reset for each call, so an exit confirmed earlier is not taken for one made now.
    CikisIstendi = false;
    if (!isVisible())
        showModal();
    // A cancelled or refused login leaves AdoUser closed, which makes this false without looking
    // at the dialog result.
    return AdoUser->isOpen() && !AdoUser->isEmpty();
}

// ---------------------------------------------------------------- showing

void TFrmGirisPanel::FormShow()
{
    // A row of an earlier login must not count for this one.
    AdoUser->close();

    if (!Klasor().AnaAyarIniYolu.isEmpty()) {
        const QString& ini = Klasor().AnaAyarIniYolu;
        // In these calls the second argument is true to read and false to write, and the first is
        // true only for the password entry.
        CBOtoGiris->setChecked(IniAyarOkuYaz(false, true, IniMantiksal, ini, kBolum, QStringLiteral("CBOtoGiris"),
                                             CBOtoGiris->isChecked())
                                   .toBool());
        CBGirisSifreAnimsa->setChecked(IniAyarOkuYaz(false, true, IniMantiksal, ini, kBolum,
                                                     QStringLiteral("CBGirisSifreAnimsa"),
                                                     CBGirisSifreAnimsa->isChecked())
                                           .toBool());
        if (CBGirisSifreAnimsa->isChecked()) {
            const QString ad = IniAyarOkuYaz(false, true, IniMetin, ini, kBolum, QStringLiteral("EdtKullanici"),
                                             EdtKullanici->text())
                                   .toString();
            // Without a stored name the password is not read either, and both boxes keep their
            // present text.
            if (!ad.isEmpty()) {
                EdtKullanici->setText(ad);
                EdtSifre->setText(IniAyarOkuYaz(true, true, IniMetin, ini, kBolum, QStringLiteral("EdtSifre"),
                                                EdtSifre->text())
                                      .toString());
            }
        }
    }

    // The account check comes before the lists, and the timer starts last, so an automatic login
    // finds company and period already loaded.
    SonucGoster(AnaHesapGuvence(AktifBaglam()));
    BTNAcSirketClick();
    TMRKontrol->start();
}

// ---------------------------------------------------------------- companies and periods

void TFrmGirisPanel::BTNAcSirketClick()
{
    SonucGoster(SirketleriAc(AktifBaglam(), *ADOSirket));
    sirketKutusunuDoldur();
    // The periods depend on the company row just loaded, so they are reloaded after it.
    BtnAcCalismaYiliClick();
}

void TFrmGirisPanel::BtnAcCalismaYiliClick()
{
    // Without a current company the id passed on is 0.
    SonucGoster(DonemleriAc(AktifBaglam(), *AdoCalismaYili, aktifID(ADOSirket, QStringLiteral("SirketID"))));
    donemKutusunuDoldur();
}

void TFrmGirisPanel::sirketKutusunuDoldur()
{
    // Clearing, adding and selecting would emit index changes while the box is only half filled.
    const QSignalBlocker blok(LBSirketSec);
    LBSirketSec->clear();
    if (!ADOSirket->isOpen())
        return;
    const int i = ADOSirket->fieldNames().indexOf(QStringLiteral("SirketUnvan"));
    // A missing column gives i = -1 and the box stays empty. Otherwise one item is added per row
    // in row order, so item n is row n and the dataset's current row can be used directly as the
    // box index.
    for (int r = 0; i >= 0 && r < ADOSirket->rowCount(); ++r)
        LBSirketSec->addItem(ADOSirket->valueAt(r, i).toString());
    LBSirketSec->setCurrentIndex(ADOSirket->currentRow());
}

void TFrmGirisPanel::donemKutusunuDoldur()
{
    const QSignalBlocker blok(LBSecDonem);
    LBSecDonem->clear();
    if (!AdoCalismaYili->isOpen())
        return;
    // Same rule as in the company box: items follow the row order, so currentRow() is a valid
    // index.
    const int i = AdoCalismaYili->fieldNames().indexOf(QStringLiteral("DonemKodu"));
    for (int r = 0; i >= 0 && r < AdoCalismaYili->rowCount(); ++r)
        LBSecDonem->addItem(AdoCalismaYili->valueAt(r, i).toString());
    LBSecDonem->setCurrentIndex(AdoCalismaYili->currentRow());
}

void TFrmGirisPanel::LBSirketSecChange()
{
    // Two companies of one name: the name stands for the first of them.
    const int r = satirBul(*ADOSirket, QStringLiteral("SirketUnvan"), LBSirketSec->currentText());
    // satirBul counts rows from 0 and setRecNo from 1: a match in row 2 becomes record 3.
    if (r >= 0)
        ADOSirket->setRecNo(r + 1);
    // Runs even when no row matched; the periods then belong to the company that is still current.
    BtnAcCalismaYiliClick();
}

void TFrmGirisPanel::LBSecDonemChange()
{
    const int r = satirBul(*AdoCalismaYili, QStringLiteral("DonemKodu"), LBSecDonem->currentText());
    // Moving the current row is all that is needed, because BTNGirisClick reads DonemID from it.
    if (r >= 0)
        AdoCalismaYili->setRecNo(r + 1);
}

// ---------------------------------------------------------------- login

void TFrmGirisPanel::BTNGirisClick()
{
    // A manual login cancels the pending automatic one, which could otherwise fire while the
    // new-password window or a message is open.
    TMRKontrol->stop();
    AdoUser->close();
    const TBaglam b = AktifBaglam();
    // The active connection may differ from the one AdoUser was built with. When there is none,
    // the method returns with AdoUser closed and the window still open.
    AdoUser->setConnection(b.baglanti);
    if (!b.baglanti)
        return;

    TGirisIstegi g;
    g.KullaniciAdi = EdtKullanici->text();
    g.Sifre = EdtSifre->text();
    // The ids come from the current rows, not from the box texts; a dataset without a row
    // contributes 0.
    g.SirketID = aktifID(ADOSirket, QStringLiteral("SirketID"));
    g.DonemID = aktifID(AdoCalismaYili, QStringLiteral("DonemID"));
    g.DonemSirketID = aktifID(AdoCalismaYili, QStringLiteral("BagliSirketID"));
    const TGirisSonucu s = GirisDenetle(b, g);
    // Tested before the general failure below because the two end differently: this one closes the
    // window, while other refusals leave it open for another try.
    if (s.HataliGiris) {
        // Wrong name or password: the window closes and the caller reports it.
        closeWithResult(vn::ui::mrCancel);
        return;
    }
    if (!s) {
        // Switches the lists to the permitted company before the message is shown, so the next
        // attempt already uses it.
        if (s.SirketSinirli)
            yetkiliSirketiGoster(s.YetkiliSirketID);
        SonucGoster(s);
        return;
    }
    if (s.SifreDegismeli) {
        QString yeni;
        // AdoUser is still closed at this point, so giving up here cannot leave a user row behind
        // that would count as a login.
        if (!FormGetir(FrmYeniSifre)->fnkYeniSifreAl(s.KullaniciID, &yeni)) {
            vn::ui::Dialogs::message(QStringLiteral("Yeni şifre belirlenmeden yönetici hesabıyla giriş yapılamaz."));
            return;
        }
        // A remembered login keeps the password that opens the account now.
        EdtSifre->setText(yeni);
    }

    // The user's row is opened only after every check has passed, since an open AdoUser with a row
    // is what fnkUserGiris reports as success.
    if (!SonucGoster(KullaniciAc(b, *AdoUser, s.KullaniciID)))
        return;
    // The query can succeed and still find no row for the id; that is treated as a failed login.
    if (AdoUser->isEmpty()) {
        AdoUser->close();
        closeWithResult(vn::ui::mrCancel);
        return;
    }
    AdoUser->first();
    closeWithResult(vn::ui::mrOk);
}

void TFrmGirisPanel::yetkiliSirketiGoster(int SirketID)
{
    // Only the user's own company is offered, until the next showing.
    SonucGoster(SirketiAc(AktifBaglam(), *ADOSirket, SirketID));
    // ADOSirket now holds a different set of rows, so the box is refilled first and the periods
    // are then loaded for its current row.
    sirketKutusunuDoldur();
    BtnAcCalismaYiliClick();
}

void TFrmGirisPanel::BTNCikis1Click()
{
    if (!vn::ui::Dialogs::yesNo(QStringLiteral("DİKKAT"), QStringLiteral("Çıkmak İstediğinize Emin misiniz?")))
        return;
    // Lets the caller tell a confirmed exit from a failed login, as fnkUserGiris returns false for
    // both.
    CikisIstendi = true;
    AdoUser->close();
    closeWithResult(vn::ui::mrCancel);
}

void TFrmGirisPanel::TMRKontrolTimer()
{
    TMRKontrol->stop();
    // The box is read when the timer fires, so unticking it within the four seconds prevents the
    // automatic login.
    if (CBOtoGiris->isChecked())
        BTNGirisClick();
}

// ---------------------------------------------------------------- closing

void TFrmGirisPanel::FormClose()
{
    // A timer left running could start a login after the window has closed.
    TMRKontrol->stop();
    hatirlananGirisiYaz();
}

void TFrmGirisPanel::hatirlananGirisiYaz()
{
    if (Klasor().AnaAyarIniYolu.isEmpty())
        return;
    const QString& ini = Klasor().AnaAyarIniYolu;
    IniAyarOkuYaz(false, false, IniMantiksal, ini, kBolum, QStringLiteral("CBOtoGiris"), CBOtoGiris->isChecked());
    IniAyarOkuYaz(false, false, IniMantiksal, ini, kBolum, QStringLiteral("CBGirisSifreAnimsa"),
                  CBGirisSifreAnimsa->isChecked());
    const bool animsa = CBGirisSifreAnimsa->isChecked();
    // Restricts the file before the name and password are written to it.
    if (animsa)
        sahibineOzel(ini);
    // Unticked, the name and the password are overwritten with empty text, so an earlier login
    // does not stay in the file.
    IniAyarOkuYaz(false, false, IniMetin, ini, kBolum, QStringLiteral("EdtKullanici"),
                  animsa ? EdtKullanici->text() : QString());
    // A password the scrambler cannot keep is not remembered (nor an older one in its place).
    const bool sifreSaklanir = animsa && MetinSifrelenebilir(EdtSifre->text());
    IniAyarOkuYaz(true, false, IniMetin, ini, kBolum, QStringLiteral("EdtSifre"),
                  sifreSaklanir ? EdtSifre->text() : QString());
    // Applied again after the last write, so the restriction also holds for the file as the saves
    // left it.
    if (animsa)
        sahibineOzel(ini);
}
