/*
 * Prints through one shared report object. Templates are first copied from the source folders into
 * the print folder; a print then calls LoadFromFile, registers its data and calls ShowReport,
 * which sets the mail settings and makes the backup before the preview opens. m_yuklu ties these
 * steps together: it is true only after a successful load, and both ShowReport and the designer
 * stop without it. The preview's design button leads to ToolButton1Click, which works on the same
 * loaded file.
 */
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/SonucGoster.h"

#include "core/AktifOturum.h"
#include "core/Baglam.h"
#include "core/Globals.h"
#include "core/MailAyari.h"
#include "platform/db/Dataset.h"
#include "platform/sys/ProgramFolders.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

TFrmYazdirDizayn* FrmYazdirDizayn = nullptr;

namespace {

const QString kSablonDeseni = QStringLiteral("*.fr3");

// Copies through a temporary file beside the target that is renamed at the
// end: a template is there whole or not at all, and the rename never
// replaces a file. No flush to disk per file (QFile::copy's cost, some
// milliseconds a file): a first start copies hundreds of them.
bool sablonKopyala(const QString& kaynak, const QString& hedef)
{
    QFile giris(kaynak);
    if (!giris.open(QIODevice::ReadOnly))
        return false;
    const QFileInfo hedefBilgi(hedef);
    // Lying in the target's own folder keeps the rename within one file system. The random part
    // comes last, as in ".KasaList1.fr3.XXXXXX", so a leftover does not match "*.fr3" and is not
    // taken for a template.
    QTemporaryFile gecici(hedefBilgi.absolutePath() + QStringLiteral("/.") + hedefBilgi.fileName() +
                          QStringLiteral(".XXXXXX"));
    if (!gecici.open())
        return false;
    char tampon[65536];
    for (qint64 n; (n = giris.read(tampon, sizeof tampon)) > 0;)
        if (gecici.write(tampon, n) != n)
            return false;
    // A read error ends the loop just as the end of the file does; atEnd tells the two apart. The
    // flush brings out a failed write of buffered data before the file gets its final name.
    if (!giris.atEnd() || !gecici.flush())
        return false;
    // The owner's only, as every file the program writes.
    gecici.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    gecici.close();
    if (!gecici.rename(hedef))
        return false;
    // Removal is turned off only after the rename. Until then each early return lets the
    // destructor delete the partial file.
    gecici.setAutoRemove(false);
    return true;
}

}  // namespace

TFrmYazdirDizayn::TFrmYazdirDizayn()
{
    FormCreate();
}

void TFrmYazdirDizayn::FormCreate()
{
    vn::report::PdfInfo pdf;
    pdf.title = QStringLiteral("Velkora Yazılım");
    pdf.author = QStringLiteral("Velkora Software");
    pdf.subject = QStringLiteral("Velkora PDF export");
    pdf.creator = QStringLiteral("Velkora Yazılım - ") +
                  CoreAyarOku(QStringLiteral("UreticiSayfasiAdresi"), QStringLiteral("https://www.velkora.com.tr"));
    frxReport1.setPdfInfo(pdf);

    // What the e-mail export offers while no mail row is at hand.
    m_mailTasarim = vn::report::MailSettings();
    m_mailTasarim.port = 587;
    // frxReport1Preview replaces host, port and sender from the mail row but not this value, so 60
    // seconds holds for the company's own server too.
    m_mailTasarim.timeoutSeconds = 60;
    m_mailTasarim.host = MailAyarVarsayilanHost();
    m_mailTasarim.senderAddress = MailAyarVarsayilanAdres();
    frxReport1.setMailSettings(m_mailTasarim);
}

// ---------------------------------------------------------------- templates

QStringList TFrmYazdirDizayn::SablonKaynakKlasorleri()
{
    QStringList l;
    for (const QString& klasor : vn::sys::ProgramFolders::sharedSearchPaths())
        l << klasor + QStringLiteral("/templates");
    // With an empty print folder the path would become "/files" at the root of the file system.
    if (!Klasor().YazdirDizini.isEmpty())
        l << Klasor().YazdirDizini + QStringLiteral("/files");
    return l;
}

TSablonKopyaSonuc TFrmYazdirDizayn::btnFr3Copy()
{
    return SablonlariKopyala(SablonKaynakKlasorleri(), Klasor().YazdirDizini);
}

// Takes the sources in order, and the first folder holding a name settles it, so each name is
// counted once. If the target has A.fr3, the first source A and B, and the second B and C, then
// mevcut is 1 and kopyalanan 2: B from the first, C from the second. A name that fails to copy is
// not tried again from a later folder. An empty target does nothing and returns zeros.
TSablonKopyaSonuc TFrmYazdirDizayn::SablonlariKopyala(const QStringList& kaynaklar, const QString& hedef)
{
    TSablonKopyaSonuc sonuc;
    if (hedef.isEmpty())
        return sonuc;
    const QDir hedefKlasor(hedef);
    // One listing of the print folder instead of a look per template: this
    // runs at every start.
    QSet<QString> var;
    bool hedefHazir = hedefKlasor.exists();
    if (hedefHazir)
        for (const QString& ad : hedefKlasor.entryList({kSablonDeseni}, QDir::Files | QDir::Hidden))
            var.insert(ad);
    QSet<QString> gorulen;
    for (const QString& kaynak : kaynaklar) {
        const QDir k(kaynak);
        // Canonical paths resolve links and dots, so the print folder is recognised as its own
        // source under another spelling and skipped.
        if (kaynak.isEmpty() || !k.exists() || QFileInfo(kaynak).canonicalFilePath() == hedefKlasor.canonicalPath())
            continue;
        for (const QString& ad : k.entryList({kSablonDeseni}, QDir::Files | QDir::Readable, QDir::Name)) {
            if (gorulen.contains(ad))
                continue;  // an earlier folder has it
            gorulen.insert(ad);
            if (var.contains(ad)) {
                ++sonuc.mevcut;
                continue;
            }
            // The folder is made only once a template needs it. If that fails, the name goes to
            // hatalar and the next one tries again.
            if (!hedefHazir)
                hedefHazir = QDir().mkpath(hedef);
            if (hedefHazir && sablonKopyala(k.filePath(ad), hedefKlasor.filePath(ad))) {
                var.insert(ad);
                ++sonuc.kopyalanan;
            } else {
                sonuc.hatalar << ad;
            }
        }
    }
    return sonuc;
}

// ---------------------------------------------------------------- printing

QString TFrmYazdirDizayn::SablonYolu(const QString& SablonAdi)
{
    QString ad = vn::sys::ProgramFolders::toLocalSeparators(SablonAdi);
    while (ad.startsWith(u'/'))
        ad.remove(0, 1);
    return Klasor().YazdirDizini + u'/' + ad;
}

bool TFrmYazdirDizayn::LoadFromFile(const QString& SablonAdi)
{
    // Reset before anything can fail, so after a failed load ShowReport does not preview the
    // former template in place of the requested one.
    m_yuklu = false;
    const QString yol = SablonYolu(SablonAdi);
    if (!QFileInfo(yol).isFile()) {
        vn::ui::Dialogs::message(QStringLiteral("Yazdırma formu bulunamadı:\n") + yol);
        return false;
    }
    if (!frxReport1.load(yol)) {
        vn::ui::Dialogs::error(QStringLiteral("Yazdır"),
                               QStringLiteral("Yazdırma formu açılamadı:\n") + yol + u'\n' + frxReport1.errorString());
        return false;
    }
    // A template's variables are its own; the next print sets its own.
    frxReport1.clearVariables();
    m_yuklu = true;
    return true;
}

int TFrmYazdirDizayn::ShowReport()
{
    if (!m_yuklu || frxReport1.fileName().isEmpty())
        return vn::ui::mrNone;
    if (AktifOturum)
        frxReport1.setDataset(QStringLiteral("AktifSirket"), AktifOturum->ADOAktifSirket);
    // Has to come before showPreview: the backup must exist before the design button can lead to a
    // change of the template.
    frxReport1Preview();
    // The right is read once here to enable the button and checked again in ToolButton1Click,
    // which can also be called directly.
    frxReport1.setPreviewButtons({{QStringLiteral(" TASARLA "), [this] { ToolButton1Click(); }, TasarimYetkisi()}});
    return frxReport1.showPreview();
}

void TFrmYazdirDizayn::frxReport1Preview()
{
    // Works on a copy of the default values, so one company's mail row does not carry over to a
    // later preview without one.
    vn::report::MailSettings posta = m_mailTasarim;
    const TDegerSonuc<TMailAyari> okunan = MailAyariOku();
    SonucGoster(okunan);
    const TMailAyari& m = okunan.deger;
    if (m.acik) {
        posta.senderName = m.Unvan;
        posta.host = m.SMTPHost;
        posta.port = m.SMTPPort;
        posta.senderAddress = m.strMail;
        // No password, no login: a relay that needs none still takes the mail.
        posta.login = m.strSifre.isEmpty() ? QString() : m.strMail;
        posta.password = m.strSifre;
    }
    frxReport1.setMailSettings(posta);

    // The first preview of a template keeps it as it was before any design.
    const QString sablon = frxReport1.fileName();
    if (sablon.isEmpty())
        return;
    const QString klasor = Klasor().YazdirYedekDizini;
    if (klasor.isEmpty() || !QDir().mkpath(klasor)) {
        vn::ui::Dialogs::message(QStringLiteral("Yazdırma formlarının yedek klasörü oluşturulamadı:\n") + klasor);
        return;
    }
    const QString yedek = QDir(klasor).filePath(QFileInfo(sablon).fileName());
    // A failed backup is only reported; ShowReport goes on to the preview regardless.
    if (!QFileInfo::exists(yedek) && !QFile::copy(sablon, yedek))
        vn::ui::Dialogs::message(QStringLiteral("Yazdırma formunun yedeği alınamadı:\n") + yedek);
}

bool TFrmYazdirDizayn::TasarimYetkisi()
{
    return AktifBaglam().anaHesap;
}

void TFrmYazdirDizayn::ToolButton1Click()
{
    // Every printed form of every user comes from these files.
    if (!TasarimYetkisi()) {
        vn::ui::Dialogs::message(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
        return;
    }
    const QString sablon = frxReport1.fileName();
    if (!m_yuklu || sablon.isEmpty())
        return;
    vn::ui::Dialogs::message(QStringLiteral("UYARI!!!\nYazdırma Formunu Tasarlama modünda açıyorsunuz.\n"
                                            "Bu bölümü kullanarak formu kendi isteğinize göre tasarlayabilirsiniz.\n"
                                            "Yazdırma formunu tasarlamadan önce yedek almınızı öneririz.\n"
                                            "Form Adresi :") +
                             sablon);
    // The designer starts from the file as it is on disk. If it can no longer be read, m_yuklu
    // falls and ShowReport returns mrNone until the next successful LoadFromFile.
    if (!frxReport1.reload()) {
        m_yuklu = false;
        vn::ui::Dialogs::error(QStringLiteral("Yazdır"),
                               QStringLiteral("Yazdırma formu açılamadı:\n") + sablon + u'\n' + frxReport1.errorString());
        return;
    }
    // The preview is modal, so the designer gets it as parent and opens over it; without a modal
    // window the parent is null.
    frxReport1.design(QApplication::activeModalWidget());
}
