/*
 * Backs up the SQL Server database to a file and restores it from one, with a memo that records
 * the course of each run. The buttons only settle a file name; both kinds of run then pass through
 * fnkDBYedekle. That method loads the saved settings, obtains a way to run statements on the
 * master database, and hands a logging wrapper around it to SQLYedek. A restore has extra steps
 * before it: the file check and the question to the user. Its answer and outcome go to the audit
 * log. The replaceable functions stand in for the connection and the file dialogs when set.
 */
#include "controlpanel/YedekleDB.h"

#include "common/SunucuAyarlari.h"
#include "controlpanel/DBIslem.h"
#include "controlpanel/FonkCtrlPanel.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using vn::ui::Dialogs;
using vn::ui::named;

namespace KontrolPanel {

// Set by ProgramBlogu and owned by the main window; it is null outside the message loop's
// lifetime.
TfrmYedekleDB* frmYedekleDB = nullptr;

namespace {

QPushButton* yedekDugmesi(QWidget* ebeveyn, const char* ad, const QString& metin)
{
    auto* b = named<QPushButton>(ebeveyn, ad, metin);
    // In a dialog, Enter presses an auto-default button. Switched off, Enter in the file name
    // field does not set off a backup or a restore.
    b->setAutoDefault(false);
    return b;
}

const QString kTamamlandi = QStringLiteral("İŞLEMLER TAMAMLANDI!");
const QString kTamamlanamadi = QStringLiteral("İŞLEMLER TAMAMLANAMADI! Hatalar yukarıda.");

}  // namespace

TfrmYedekleDB::TfrmYedekleDB(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("frmYedekleDB"));
    setWindowTitle(QStringLiteral("Yedekleme / Geri Yükleme"));
    kur();
}

void TfrmYedekleDB::kur()
{
    auto* duzen = new QVBoxLayout(this);
    PageControl1 = named<vn::ui::PageControl>(this, "PageControl1");
    duzen->addWidget(PageControl1);

    TabYedekle = named<QWidget>(PageControl1, "TabYedekle");
    auto* yDuzen = new QVBoxLayout(TabYedekle);
    BTNYedekle = yedekDugmesi(TabYedekle, "BTNYedekle", QStringLiteral("Şimdi Yedekle"));
    yDuzen->addWidget(BTNYedekle, 0, Qt::AlignLeft);
    yDuzen->addStretch(1);

    TabGeriYukle = named<QWidget>(PageControl1, "TabGeriYukle");
    auto* gDuzen = new QVBoxLayout(TabGeriYukle);
    gDuzen->addWidget(new QLabel(QStringLiteral("Geri Yükleme Dosyasını Seçin"), TabGeriYukle));
    auto* dosyaSatiri = new QHBoxLayout;
    edtBackupFileName = named<QLineEdit>(TabGeriYukle, "edtBackupFileName");
    BTNDosyaSec = yedekDugmesi(TabGeriYukle, "BTNDosyaSec", QStringLiteral(" Dosya Seç"));
    dosyaSatiri->addWidget(edtBackupFileName, 1);
    dosyaSatiri->addWidget(BTNDosyaSec);
    gDuzen->addLayout(dosyaSatiri);
    BTNGeriYukle = yedekDugmesi(TabGeriYukle, "BTNGeriYukle", QStringLiteral("ŞİMDİ GERİ YÜKLE"));
    gDuzen->addWidget(BTNGeriYukle, 0, Qt::AlignLeft);
    gDuzen->addStretch(1);

    PageControl1->addPage(TabYedekle, QStringLiteral("Yedekleme Yap "));
    PageControl1->addPage(TabGeriYukle, QStringLiteral("Yedek Geri Yükleme"));

    mmOlaylar = named<QPlainTextEdit>(this, "mmOlaylar");
    mmOlaylar->setReadOnly(true);
    // The starting text stays as the first line. No run clears the memo, so the reports of several
    // runs stand below each other.
    mmOlaylar->setPlainText(QStringLiteral("Olaylar"));
    duzen->addWidget(mmOlaylar, 1);
    resize(620, 420);

    connect(BTNYedekle, &QPushButton::clicked, this, [this] { BTNYedekleClick(); });
    connect(BTNDosyaSec, &QPushButton::clicked, this, [this] { BTNDosyaSecClick(); });
    connect(BTNGeriYukle, &QPushButton::clicked, this, [this] { BTNGeriYukleClick(); });
}

void TfrmYedekleDB::FormShow()
{
    // Runs on showing, so the restore page is in front again even if the backup page was left open
    // last time.
    PageControl1->setCurrentPage(TabGeriYukle);
}

void TfrmYedekleDB::yaz(const QString& metin)
{
    mmOlaylar->appendPlainText(metin);
}

void TfrmYedekleDB::BTNYedekleClick()
{
    // A set function replaces the dialog altogether; an empty answer from either one means
    // cancelled, and nothing is run.
    QString yol = YedekDosyasiSor ? YedekDosyasiSor()
                                  : QFileDialog::getSaveFileName(this, QString(), QString(),
                                                                 QStringLiteral("Yedekleme dosyaları (*.bak)"));
    if (yol.isEmpty())
        return;
    // Only a name without any suffix is completed: "yedek" becomes "yedek.bak", while "yedek.old"
    // stays as it is.
    if (QFileInfo(yol).suffix().isEmpty())
        yol += QStringLiteral(".bak");
    // The database name is copied from the field before fnkDBYedekle reloads that window, so it is
    // the text seen at the click. It counts only when the saved settings hold no name.
    fnkDBYedekle(SQLServerDosyalari::DosyaAdi(yol), SQLServerDosyalari::Klasoru(yol), DBiYedekle,
                 FrmDBIslem ? FrmDBIslem->EdtDataBaseName->text() : QString());
}

void TfrmYedekleDB::BTNDosyaSecClick()
{
    const QString yol = GeriYuklemeDosyasiSor ? GeriYuklemeDosyasiSor()
                                              : QFileDialog::getOpenFileName(this, QString(), edtBackupFileName->text(),
                                                                             QStringLiteral("Yedekleme dosyaları (*.bak)"));
    // A cancelled dialog leaves the earlier choice in the field.
    if (!yol.isEmpty())
        edtBackupFileName->setText(yol);
}

void TfrmYedekleDB::BTNGeriYukleClick()
{
    // The field can be typed into, so blanks around the path are cut. An empty field is not
    // stopped here; it reaches fnkDBYedekle as an empty name and ends there in the file-not-found
    // message.
    const QString yol = edtBackupFileName->text().trimmed();
    fnkDBYedekle(SQLServerDosyalari::DosyaAdi(yol), SQLServerDosyalari::Klasoru(yol), DBiGeriYukle,
                 FrmDBIslem ? FrmDBIslem->EdtDataBaseName->text() : QString());
}

bool TfrmYedekleDB::fnkDBYedekle(const QString& iFileName, const QString& iFileDir, TDBBackupRestore DBislem,
                                 const QString& iDataBaseName)
{
    vn::ui::WaitCursor bekle;
    // The saved settings, never unsaved edits of the database window.
    TMSSQLAyarlari a;
    if (FrmDBIslem) {
        // Goes on only with settings that were really loaded; otherwise the run could reach a
        // server or database that was never saved.
        if (!FrmDBIslem->AyarlariYukle()) {
            yaz(QStringLiteral("HATA :\nBağlantı ayarları okunamadı."));
            yaz(kTamamlanamadi);
            return false;
        }
        a = FrmDBIslem->Ayarlar();
    } else {
        a = TMSSQLAyarlari::Yukle(TMSSQLAyarlari{}, TFonkCtrlPanel::Okuyucu());
    }
    // The saved name wins: saved "A" with "B" passed works on "A", and "B" is used only if the
    // saved name is empty.
    const QString veriTabani = a.EdtDataBaseName.isEmpty() ? iDataBaseName : a.EdtDataBaseName;
    const QString dosya = iFileDir.isEmpty() ? iFileName : SQLServerDosyalari::Yol(iFileDir, iFileName);
    const QString hedef = a.EdtServerName + QStringLiteral(" / ") + veriTabani;

    // The server's master database: a connection to the database itself would hold it.
    std::unique_ptr<vn::db::Connection> master;
    // Copies of the replaceable functions, so that filling in a missing one below does not change
    // the members. Both are declared after master and so are destroyed before the connection they
    // may use.
    SQLYedek::Yurutucu y = KomutYurutucu;
    SQLServerDosyalari::Okuyucu oku = SatirOkuyucu;
    // A connection is opened as soon as one of the two is unset, and only the unset one is bound
    // to it. With both set, no server is contacted from here.
    if (!y || !oku) {
        QString hata;
        master = vn::db::Connection::open(
            OdbcBaglanti::Parametreler(TFrmDBIslem::ConnSQLStrTXT(a.EdtServerName, QStringLiteral("master"), a.EdtUserID,
                                                                  a.EdtPassword, a.rbLoginInfo, a.CBInternetSQLAcik)),
            &hata);
        if (!master) {
            yaz(QStringLiteral("HATA :\n") + hata);
            yaz(kTamamlanamadi);
            return false;
        }
        if (!y)
            y = SQLYedek::BaglantiYurutucusu(*master);
        if (!oku)
            oku = SQLServerDosyalari::BaglantiOkuyucusu(*master);
    }

    // Every failing statement leaves its error in the memo as it happens; the
    // restore statement is shown before it runs.
    const SQLYedek::Yurutucu izleyen = [this, &y](const QString& sql, QList<QVariantMap>* satirlar, QString* hata) {
        // The comparison is exact, so a RESTORE HEADERONLY statement is not shown, while its
        // failure still is.
        if (sql.startsWith(QLatin1String("RESTORE DATABASE"))) {
            yaz(QStringLiteral("-----"));
            yaz(sql);
            yaz(QStringLiteral("-----"));
        }
        const bool tamam = y(sql, satirlar, hata);
        if (!tamam)
            yaz(QStringLiteral("HATA :\n") + (hata ? *hata : QString()));
        return tamam;
    };

    // Beside the overall result, adimlar holds a result for each step. If tamam is false but no
    // step failed, or there are no steps at all, s.hata is written to the memo at the end; if a
    // step failed, the wrapper has already written its error.
    SQLYedek::TSonuc s;
    // A backup is neither confirmed nor audited. Any other value of DBislem takes the restore
    // branch.
    if (DBislem == DBiYedekle) {
        s = SQLYedek::YedekAl(izleyen, veriTabani, dosya, false);
    } else {
        // The server reads the file: it says whether it is there. A server
        // that does not answer leaves the check to RESTORE HEADERONLY, which
        // fails before the database is touched.
        const QVariantList durum = oku ? oku(SQLServerDosyalari::DosyaVarSorgusu(), {dosya}) : QVariantList();
        // The file is accepted only for the answer 1, 0: the answers 0, 0 and 1, 1 both make yok
        // true. An empty list means there was no answer, so yok stays false and the restore may go
        // on.
        const bool yok = !durum.isEmpty() && !(durum.value(0).toInt() == 1 && durum.value(1).toInt() == 0);
        // Leaves before the question, so this case writes neither an audit line nor a closing line
        // in the memo.
        if (iFileName.isEmpty() || yok) {
            Dialogs::message(dosya + QStringLiteral(" Yedekleme Dosyası Bulunamadı. "));
            return false;
        }
        // Server, database and file are named because the settings just loaded, not the fields on
        // screen, decide what is overwritten.
        const bool evet = Dialogs::yesNo(
            QString(), QStringLiteral("Veri tabanı yedekten geri yüklenecek; şimdiki verilerin yerini alacak ve "
                                      "bağlı bütün kullanıcıların bağlantısı kesilecek.\rSunucu : ") +
                           a.EdtServerName + QStringLiteral("\rVeri Tabanı : ") + veriTabani +
                           QStringLiteral("\rDosya : ") + dosya + QStringLiteral("\rDevam etmek istiyor musunuz?"));
        if (!evet) {
            // A refusal is recorded too, with the same action and target as a restore that ran.
            DenetimKaydet(QStringLiteral("Yedek Geri Yükle"), hedef + QStringLiteral(" <- ") + dosya,
                          QStringLiteral("Hayır"), QStringLiteral("yapılmadı"));
            return false;
        }
        s = SQLYedek::GeriYukle(izleyen, veriTabani, dosya);
        // Written after the restore because the line carries its outcome. An error text of several
        // lines is folded into one by DenetimKaydet.
        DenetimKaydet(QStringLiteral("Yedek Geri Yükle"), hedef + QStringLiteral(" <- ") + dosya,
                      QStringLiteral("Evet"),
                      s.tamam ? QStringLiteral("tamamlandı") : QStringLiteral("hata: ") + s.hata);
    }
    // A failure without a failed statement (no backup set in the file).
    if (!s.tamam && std::all_of(s.adimlar.cbegin(), s.adimlar.cend(), [](const SQLYedek::TAdim& a) { return a.tamam; }))
        yaz(QStringLiteral("HATA :\n") + s.hata);
    yaz(QStringLiteral("..."));
    // The closing line and the return value come from the same flag, so the memo and the caller
    // get the same verdict.
    yaz(s.tamam ? kTamamlandi : kTamamlanamadi);
    return s.tamam;
}

}  // namespace KontrolPanel
