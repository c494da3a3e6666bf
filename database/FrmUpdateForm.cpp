/*
 * Tells the user that a newer version exists and, on request, fetches and starts the separate
 * updater program. BTNSimdiGuncelleClick holds the whole sequence: stop running copies of the
 * updater, download it if wanted, fetch its signature, verify the pair and only then launch it. A
 * step that stops the sequence leaves the window open, so the user can try again or cancel.
 */
#include "database/FrmUpdateForm.h"

#include "common/KurulumAyar.h"
#include "core/ui/FormGetir.h"
#include "core/ui/SonucGoster.h"
#include "core/Globals.h"
#include "database/FDownLoad.h"
#include "database/GuncellemeImzasi.h"
#include "platform/sys/Downloader.h"
#include "platform/sys/Processes.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmUpdateForm* frmUpdateForm = nullptr;
// When set, this replaces the real process start: it receives the updater's path and arguments,
// and its return value counts as whether the start worked.
std::function<bool(const QString&, const QStringList&)> TfrmUpdateForm::Baslatici;

TfrmUpdateForm::TfrmUpdateForm(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("frmUpdateForm"));
    setWindowTitle(QStringLiteral("Velkora Nuvesta Güncelleme Bildirimi"));
    setFixedSize(460, 210);

    LBLBaslik = vn::ui::named<QLabel>(this, "LBLBaslik", QStringLiteral("Velkora Nuvesta Güncellemesi Var"));
    QFont kalin = LBLBaslik->font();
    kalin.setBold(true);
    kalin.setPointSizeF(kalin.pointSizeF() * 1.3);
    LBLBaslik->setFont(kalin);
    LBLMetin = vn::ui::named<QLabel>(
        this, "LBLMetin",
        QStringLiteral("Programınızın daha güncel bir sürümü mevcut. Bunu otomatik olarak güncellemek ister misiniz?"));
    LBLMetin->setWordWrap(true);
    lblDurum = vn::ui::named<QLabel>(this, "lblDurum");
    BTNSimdiGuncelle = vn::ui::named<QPushButton>(this, "BTNSimdiGuncelle", QStringLiteral("Şimdi Güncelle"));
    BTNIptal = vn::ui::named<QPushButton>(this, "BTNIptal", QStringLiteral("İptal"));

    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(BTNSimdiGuncelle);
    alt->addWidget(BTNIptal);
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(LBLBaslik);
    ana->addWidget(LBLMetin);
    ana->addWidget(lblDurum);
    ana->addStretch();
    ana->addLayout(alt);

    connect(BTNSimdiGuncelle, &QPushButton::clicked, this, &TfrmUpdateForm::BTNSimdiGuncelleClick);
    connect(BTNIptal, &QPushButton::clicked, this, &TfrmUpdateForm::BTNIptalClick);
    addKey(Qt::Key_Escape, [this] { BTNIptalClick(); });
}

int TfrmUpdateForm::GuncellemeGoster(const QString& yeniSurum)
{
    // Must be stored before showModal, because FormShow builds the version line from it.
    YeniSurumTXT = yeniSurum;
    return showModal();
}

void TfrmUpdateForm::FormShow()
{
    lblDurum->setText(QStringLiteral("Yeni Sürüm :") + YeniSurumTXT + QStringLiteral(" Mevcut Sürüm :")
                      + ProgramBilgi().tProgramINFO_Aktif.surumTXT);
}

QString TfrmUpdateForm::GuncelleyiciYolu()
{
    // The file name is appended directly, so ProgramDizini has to end with a separator.
    return Klasor().ProgramDizini + QStringLiteral("NuvestaGuncelle.exe");
}

QString TfrmUpdateForm::GuncelleyiciAdresi()
{
    QString s = CoreAyarOku(QStringLiteral("GuncellemeSunucusu"), QStringLiteral("https://www.velkora.com.tr")).trimmed();
    // Trailing slashes are cut because the appended path begins with one. A setting made up only
    // of slashes or blanks ends as an empty string, which the caller reports as a missing address.
    while (s.endsWith(u'/'))
        s.chop(1);
    return s.isEmpty() ? QString() : s + QStringLiteral("/nuvesta/update/NuvestaGuncelle.exe");
}

int TfrmUpdateForm::CalisanGuncelleyicileriKapat(const QString& yol)
{
    // Both sides are turned into absolute paths before comparing, so only processes started from
    // this very file match, not others that merely share its name.
    const QString hedef = QFileInfo(yol).absoluteFilePath();
    int kapanan = 0;
    for (const vn::sys::ProcessInfo& p : vn::sys::Processes::list()) {
        // Processes whose path is not known cannot be compared, and the program must not end
        // itself.
        if (p.executable.isEmpty() || p.pid == QCoreApplication::applicationPid())
            continue;
        // terminate runs only for a matching path, and only successful calls are counted.
        if (QFileInfo(p.executable).absoluteFilePath() == hedef && vn::sys::Processes::terminate(p.pid))
            ++kapanan;
    }
    return kapanan;
}

void TfrmUpdateForm::BTNSimdiGuncelleClick()
{
    const QString yol = GuncelleyiciYolu();
    const QString imzaYolu = yol + QStringLiteral(".sig");
    const QString adres = GuncelleyiciAdresi();
    if (adres.isEmpty()) {
        vn::ui::Dialogs::message(QStringLiteral("Güncelleme adresi ayarlanmamış (VNuvestaKurulum.ini)."));
        return;
    }
    // Has to come before the file is touched: Windows does not let the executable of a running
    // process be deleted or overwritten.
    CalisanGuncelleyicileriKapat(yol);

    if (vn::ui::Dialogs::yesNo(QStringLiteral("Dikkat"),
                               QStringLiteral("Güncelleme Programını Yeniden İndirmek İster misiniz?\r"
                                              "Daha önceden indirmişseniz tekrar indirmenize gerek yoktur\r"))) {
        // The old updater and its side file go first, so nothing from an earlier download remains
        // at those paths. Answering no skips this block and keeps the file already there.
        QFile::remove(yol);
        QFile::remove(vn::sys::Downloader::sideFilePath(yol));
        FormGetir(fDownLoad)->myDownFile(adres, yol, true, QStringLiteral("Güncelleme Programı İndir"));
        // The result is read straight after myDownFile, so the download has to be finished when
        // that call returns.
        if (!fDownLoad->IndirmeBasarili)
            return;
    }
    // The signature always comes fresh from the server, for a kept file too.
    QFile::remove(imzaYolu);
    // With the old signature and its side file gone, the check below cannot be handed a signature
    // left from an earlier run.
    QFile::remove(vn::sys::Downloader::sideFilePath(imzaYolu));
    FormGetir(fDownLoad)->myDownFile(adres + QStringLiteral(".sig"), imzaYolu, true,
                                     QStringLiteral("Güncelleme Programı İmzası İndir"));

    // This check stands before both the permission change and the start. If it fails, its result
    // is shown and nothing is launched.
    if (!SonucGoster(GuncellemeImzasi::Dogrula(yol, imzaYolu, KurulumAyar::ortak().guncellemeGenelAnahtari())))
        return;
    // Adds to the existing permissions instead of replacing them; on Unix-like systems a newly
    // downloaded file normally lacks the execute bit and could not be started.
    QFile::setPermissions(yol, QFile::permissions(yol) | QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    // The updater gets the program folder as its only argument, and startDetached also uses it as
    // the working directory.
    const QStringList argumanlar{QDir::toNativeSeparators(Klasor().ProgramDizini)};
    bool basladi = false;
    QString neden;
    if (Baslatici)
        basladi = Baslatici(yol, argumanlar);
    else
        basladi = vn::sys::Processes::startDetached(yol, argumanlar, Klasor().ProgramDizini, nullptr, &neden);
    // neden is filled only by startDetached; when Baslatici reports failure the message ends
    // without a reason.
    if (!basladi)
        vn::ui::Dialogs::error(QStringLiteral("Güncelleme"),
                               QStringLiteral("Güncelleme programı başlatılamadı. ") + neden);
}

void TfrmUpdateForm::BTNIptalClick()
{
    // GuncellemeGoster returns this result to its caller, which can tell from it that the update
    // was declined.
    closeWithResult(vn::ui::mrCancel);
}
