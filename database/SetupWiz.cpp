/*
 * Walks the user through testing and saving the SQL Server connection settings, then running the
 * database setup scan. The page fields are a working copy of the shared settings in MSSQLAyari():
 * they are filled from it when the form is shown and again on the last page, and kaydet writes
 * them to the settings file before it replaces the shared copy. The scan is started without values
 * from the page, so edits must be saved first to reach the shared settings.
 */
#include "database/SetupWiz.h"

#include "core/AyarDepo.h"
#include "core/BaglantiAyarlari.h"
#include "core/ui/AyarDosyasiErisimi.h"
#include "core/ui/Fonk.h"
#include "core/ui/FormGetir.h"
#include "database/FSetupLocalM.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Wizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSetupWiz* frmSetupWiz = nullptr;

namespace {

// Makes an empty page and hands its vertical layout back through duzen, so the caller can add the
// page's own widgets below the text. An empty metin adds no label. duzen is written
// unconditionally and must not be null.
QWidget* sihirbazSayfasi(QWidget* ebeveyn, const QString& metin, QVBoxLayout** duzen)
{
    auto* s = new QWidget(ebeveyn);
    auto* d = new QVBoxLayout(s);
    if (!metin.isEmpty()) {
        auto* l = new QLabel(metin, s);
        l->setWordWrap(true);
        d->addWidget(l);
    }
    *duzen = d;
    return s;
}

}  // namespace

// Pages are added in the order of the Sayfa enum, because FormShow, sayfaDegisti and the
// maintenance button address them by index; a page inserted here needs its enum value at the same
// place. The layout pointer d is reused: each sihirbazSayfasi call points it at the new page, so a
// page's widgets must be added before the next call.
TfrmSetupWiz::TfrmSetupWiz(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("frmSetupWiz"));
    setWindowTitle(QStringLiteral("Microsoft SQL Kurulum Yardımcısı"));
    resize(600, 460);
    Sihirbaz = vn::ui::named<vn::ui::Wizard>(this, "Sihirbaz");
    QVBoxLayout* d = nullptr;

    QWidget* s1 = sihirbazSayfasi(
        Sihirbaz,
        QStringLiteral("Bu yardımcı Microsoft SQL Server bağlantı ayarlarınızı yapar ve veri tabanınızı oluşturur "
                       "veya günceller."),
        &d);
    d->addStretch();
    Sihirbaz->addPage(s1, QStringLiteral("Kurulum Yapılandırması"),
                      QStringLiteral("SQL Server kurulumu, bağlantı ayarları, veri tabanı oluşturma veya güncelleme."));

    QWidget* s2 = sihirbazSayfasi(Sihirbaz, QString(), &d);
    CBSQLSurum = vn::ui::named<QComboBox>(s2, "CBSQLSurum");
    CBSQLSurum->addItem(QStringLiteral("Zaten Kurulu"));
    auto* f2 = new QFormLayout;
    f2->addRow(QStringLiteral("Microsoft SQL Sürümü"), CBSQLSurum);
    d->addLayout(f2);
    auto* ayri = new QLabel(QStringLiteral("Microsoft SQL Server bu programla kurulmaz: sunucuyu ve gereken "
                                           "bileşenlerini ayrıca kurun, sonra bağlantı ayarlarına geçin."),
                            s2);
    ayri->setObjectName(QStringLiteral("LBLSQLAyriKurulur"));
    ayri->setWordWrap(true);
    d->addWidget(ayri);
    d->addStretch();
    Sihirbaz->addPage(s2, QStringLiteral("Microsoft SQL Server"));

    QWidget* s3 = sihirbazSayfasi(Sihirbaz, QString(), &d);
    EdtServerName = vn::ui::named<QLineEdit>(s3, "EdtServerName");
    EdtUserID = vn::ui::named<QLineEdit>(s3, "EdtUserID", QStringLiteral("sa"));
    EdtPassword = vn::ui::named<QLineEdit>(s3, "EdtPassword");
    EdtPassword->setEchoMode(QLineEdit::Password);
    EdtDataBaseName = vn::ui::named<QLineEdit>(s3, "EdtDataBaseName");
    CBSifreliGirisAcik = vn::ui::named<QCheckBox>(s3, "CBSifreliGirisAcik", QStringLiteral("SQL Kullanıcı Girişi"));
    CBInternetSQLAcik = vn::ui::named<QCheckBox>(s3, "CBInternetSQLAcik", QStringLiteral("İnternet Veri Tabanınına Bağlan"));
    BTNBaglantiKaydet = vn::ui::named<QPushButton>(s3, "BTNBaglantiKaydet", QStringLiteral("Yapılandırma ayarlarımı KAYDET"));
    auto* f3 = new QFormLayout;
    f3->addRow(QStringLiteral("Sunucu :"), EdtServerName);
    f3->addRow(QString(), CBSifreliGirisAcik);
    f3->addRow(QStringLiteral("Kullanıcı adı :"), EdtUserID);
    f3->addRow(QStringLiteral("Şifre :"), EdtPassword);
    f3->addRow(QStringLiteral("Veri Tabanı :"), EdtDataBaseName);
    f3->addRow(QString(), CBInternetSQLAcik);
    d->addLayout(f3);
    d->addWidget(BTNBaglantiKaydet, 0, Qt::AlignRight);
    d->addStretch();
    Sihirbaz->addPage(s3, QStringLiteral("Bağlantı Yapılandır"));

    QWidget* s4 = sihirbazSayfasi(Sihirbaz, QString(), &d);
    MMBakim = vn::ui::named<QPlainTextEdit>(s4, "MMBakim");
    MMBakim->setReadOnly(true);
    // The memo keeps the last 20000 lines; on a longer scan the oldest ones drop off the top.
    MMBakim->setMaximumBlockCount(20000);
    BTNVeriTabaniBakim = vn::ui::named<QPushButton>(s4, "BTNVeriTabaniBakim", QStringLiteral("Veri Tabanı Bakımı Yap"));
    d->addWidget(MMBakim, 1);
    d->addWidget(BTNVeriTabaniBakim, 0, Qt::AlignRight);
    Sihirbaz->addPage(s4, QStringLiteral("Veri Tabanı Bakımı"));

    QWidget* s5 = sihirbazSayfasi(Sihirbaz, QString(), &d);
    LBLTamam = vn::ui::named<QLabel>(s5, "LBLTamam", QStringLiteral("Kurulum yapılandırması tamamlandı."));
    d->addWidget(LBLTamam);
    d->addStretch();
    Sihirbaz->addPage(s5, QStringLiteral("Tamamlandı"));

    auto* ana = new QVBoxLayout(this);
    ana->addWidget(Sihirbaz);

    connect(BTNBaglantiKaydet, &QPushButton::clicked, this, [this] { BTNBaglantiKaydetClick(); });
    connect(BTNVeriTabaniBakim, &QPushButton::clicked, this, [this] { BTNVeriTabaniBakimClick(); });
    // Connected after the pages are added, so page changes during construction do not reach
    // sayfaDegisti while fields are still being created.
    connect(Sihirbaz, &vn::ui::Wizard::currentChanged, this, &TfrmSetupWiz::sayfaDegisti);
    connect(Sihirbaz, &vn::ui::Wizard::finishClicked, this, [this] { closeWithResult(vn::ui::mrOk); });
    connect(Sihirbaz, &vn::ui::Wizard::cancelClicked, this, [this] { closeWithResult(vn::ui::mrCancel); });
}

// Each showing starts again at the welcome page with the shared settings, dropping edits left
// unsaved from an earlier showing.
void TfrmSetupWiz::FormShow()
{
    Sihirbaz->setCurrentIndex(SyfHosgeldin);
    AyarlariYukle();
}

void TfrmSetupWiz::sayfaDegisti(int sayfa)
{
    // Reloading on the last page replaces unsaved edits, so going back to the connection page from
    // here shows the settings in use rather than what was typed.
    if (sayfa == SyfTamam)
        AyarlariYukle();
}

void TfrmSetupWiz::AyarlariYukle()
{
    const TMSSQLAyarlari& a = MSSQLAyari();
    EdtServerName->setText(a.EdtServerName);
    EdtUserID->setText(a.EdtUserID);
    EdtPassword->setText(a.EdtPassword);
    EdtDataBaseName->setText(a.EdtDataBaseName);
    CBSifreliGirisAcik->setChecked(a.rbLoginInfo);
    CBInternetSQLAcik->setChecked(a.CBInternetSQLAcik);
}

// Names "master" instead of the database typed on the page, so the test succeeds or fails on
// server and login alone, even when that database does not exist yet. The server name is trimmed
// as in kaydet, while user and password are taken exactly as typed in both.
QString TfrmSetupWiz::BaglantiMetni() const
{
    return OdbcBaglanti::Metin(EdtServerName->text().trimmed(), QStringLiteral("master"), CBSifreliGirisAcik->isChecked(),
                               EdtUserID->text(), EdtPassword->text());
}

QString TfrmSetupWiz::SifresizHata(const QString& hata, const QString& odbcMetni, const QString& sifre)
{
    // The whole connection string is replaced before the bare password. In the other order the
    // password inside the string would already be masked, the string would no longer match, and
    // the rest of it would stay in the text.
    QString s = hata;
    if (!odbcMetni.isEmpty())
        s.replace(odbcMetni, OdbcBaglanti::SifresizMetin(odbcMetni));
    // An empty password must be skipped: QString::replace with an empty search text would insert
    // the stars between all the characters.
    if (!sifre.isEmpty())
        s.replace(sifre, QStringLiteral("****"));
    return s;
}

// Tests the values on the page, not the saved ones. A successful test goes straight to kaydet; a
// failed one goes there only if the user agrees, and otherwise returns false with nothing written.
// Even after a good test the result can be false, since kaydet refuses an empty database name or
// can fail to write.
bool TfrmSetupWiz::BTNBaglantiKaydetClick()
{
    const QString metin = BaglantiMetni();
    QString hata;
    bool baglandi = false;
    {
        // The block ends the wait cursor before the question below appears.
        vn::ui::WaitCursor bekle;
        if (BaglantiDeneyici) {
            baglandi = BaglantiDeneyici(metin, &hata);
        } else {
            // The connection lives only inside this branch; whether it opened is all that is kept.
            auto c = vn::db::Connection::open(OdbcBaglanti::Parametreler(metin), &hata);
            baglandi = c != nullptr;
        }
    }
    if (!baglandi) {
        const QString soru = SifresizHata(hata, metin, EdtPassword->text()) + u'\r'
                             + QStringLiteral("Bağlantı yapılandırmanız yanlış görünüyor") + u'\r'
                             + QStringLiteral("Bağlantı ayarlarını yinede kaydetmek istiyor musunuz.");
        if (!vn::ui::Dialogs::yesNo(QStringLiteral("Hata"), soru))
            return false;
    }
    return kaydet();
}

bool TfrmSetupWiz::kaydet()
{
    // Starts from a copy of the shared settings so that values this page does not show survive the
    // save. Working on a copy also leaves the shared settings untouched when a check or the write
    // below fails.
    TMSSQLAyarlari a = MSSQLAyari();
    a.EdtServerName = EdtServerName->text().trimmed();
    a.EdtUserID = EdtUserID->text();
    a.EdtPassword = EdtPassword->text();
    a.EdtDataBaseName = EdtDataBaseName->text().trimmed();
    a.rbLoginInfo = CBSifreliGirisAcik->isChecked();
    a.CBInternetSQLAcik = CBInternetSQLAcik->isChecked();
    if (a.EdtDataBaseName.isEmpty()) {
        vn::ui::Dialogs::message(QStringLiteral("Veri tabanı adını yazın."));
        return false;
    }
    QString hata;
    // The login choice (SQLCBSifreliGirisAcik) goes with the keys; the wizard
    // makes no terminal of a local-engine main machine either.
    if (!a.Kaydet(AyarDosyasiYazici(), &hata, {{QStringLiteral("AnaMakineyeBaglan"), QStringLiteral("0"), false}})) {
        // A failed write has shown the error window already.
        if (!hata.isEmpty())
            vn::ui::Dialogs::message(hata);
        return false;
    }
    // What the wizard saved is what the program connects with from now on.
    MSSQLAyari() = a;
    vn::ui::Dialogs::message(QStringLiteral("Bağlantı Yapılandırması başarıyla kaydedildi."));
    return true;
}

// Rewords a failed column line and passes other lines through unchanged. Both marks are needed: "T
// >> Ad Hatalı!" becomes "T >> Ad Zaten Var veya Yapılamadı!", while "T Hatalı!" has no " >> " and
// stays as it is.
QString TfrmSetupWiz::BakimSatiri(const QString& satir)
{
    static const QString hatali = QStringLiteral(" Hatalı!");
    if (satir.contains(QStringLiteral(" >> ")) && satir.endsWith(hatali))
        return satir.chopped(hatali.size()) + QStringLiteral(" Zaten Var veya Yapılamadı!");
    return satir;
}

// Runs the scan on the form FormGetir supplies and listens to its lines through SatirIzleyici. It
// moves to the last page whether or not the scan succeeded; the outcome is only in the return
// value and the memo.
bool TfrmSetupWiz::BTNVeriTabaniBakimClick()
{
    TFSetupLocalM* kurulum = FormGetir(FSetupLocalM);
    MMBakim->clear();
    // The root pass comes first; the company passes begin with this line.
    bool kokGecisi = true;
    // The flag is cleared before it is tested, so the line that opens the first company pass is
    // itself left out, as is everything after it. A status line with the same beginning does not
    // end the root pass, and status lines within that pass are shown too.
    kurulum->SatirIzleyici = [this, &kokGecisi](const QString& satir, bool durumSatiri) {
        if (!durumSatiri && satir.startsWith(QStringLiteral("Şirket taranıyor")))
            kokGecisi = false;
        if (kokGecisi)
            MMBakim->appendPlainText(BakimSatiri(satir));
    };
    const bool tamam = kurulum->BTNFullDBTarama();
    // The observer holds a reference to the local kokGecisi, so it must be removed before this
    // method returns; a later scan would otherwise call it with a dangling reference.
    kurulum->SatirIzleyici = nullptr;
    Sihirbaz->setCurrentIndex(SyfTamam);
    return tamam;
}
