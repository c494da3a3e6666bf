// The database window's commands on an existing database: attach by hand,
// drop, the typed command and the log shrink, the two resets and the SQL
// Server installer.
#include "common/AyarDeposu.h"
#include "common/DBAyar.h"
#include "common/KurulumAyar.h"
#include "common/SQLServerDosyalari.h"
#include "common/SifreHash.h"
#include "controlpanel/DBIslem.h"
#include "controlpanel/FonkCtrlPanel.h"
#include "controlpanel/FrmAnaForm.h"
#include "platform/sys/LineListFile.h"
#include "platform/sys/Processes.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

using vn::db::Connection;
using vn::ui::Dialogs;
using vn::ui::named;

namespace KontrolPanel {

namespace {

QPushButton* komutDugmesi(QWidget* ebeveyn, const char* ad, const QString& metin)
{
    auto* b = named<QPushButton>(ebeveyn, ad, metin);
    // In a Qt dialog a push button is auto-default unless told otherwise, so Enter in a line edit
    // could press it. That must not happen for buttons that drop a database or run a command.
    b->setAutoDefault(false);
    return b;
}

QString cevapMetni(bool evet)
{
    return evet ? QStringLiteral("Evet") : QStringLiteral("Hayır");
}

// The outcome words of an audit line. hata counts only when tamam is false, so text left in it by
// an earlier step does not show up in a successful entry.
QString sonucMetni(bool tamam, const QString& hata)
{
    return tamam ? QStringLiteral("tamamlandı") : QStringLiteral("hata: ") + hata;
}

// The order is the item order of CBSQLSurum: BTNSQLKurulumClick takes the combo index straight
// into this array and bounds it to 0..3, so a change in the number of entries must change that
// bound too.
const char* const kSurumler[] = {"2008 32bit", "2008 64bit", "2012 32bit", "2012 64bit"};

}  // namespace

// Builds the second part of the window. PageControl1, TabSQLAyarlari and TabEXTRA must exist
// already, and the layout of TabSQLAyarlari needs a second item, since the attach panel is put
// into the box layout found there. TabMicrosoftSQL is created here and becomes a page once its
// controls are in place.
void TFrmDBIslem::kurEk()
{
    // ---------------------------------------------------------------- attach panel (page "SQL Ayarları")
    GBDBIliskilendir = named<QGroupBox>(TabSQLAyarlari, "GBDBIliskilendir", QStringLiteral("SQL Database Ilişkilendir"));
    auto* ilDuzen = new QVBoxLayout(GBDBIliskilendir);
    auto* dosyaSatiri = new QHBoxLayout;
    edtSQLDBFile = named<QLineEdit>(GBDBIliskilendir, "edtSQLDBFile", QStringLiteral("C:\\VelkoraDB\\VNuvestaDB.mdf"));
    BTNDosyaSec = komutDugmesi(GBDBIliskilendir, "BTNDosyaSec", QStringLiteral(" Dosya Seç"));
    dosyaSatiri->addWidget(edtSQLDBFile, 1);
    dosyaSatiri->addWidget(BTNDosyaSec);
    ilDuzen->addLayout(dosyaSatiri);
    auto* uyari = new QLabel(QStringLiteral("ÖNEMLİ : DB yolunu değiştirmeniz verileri görememenize yol açar. Ne "
                                            "yaptığınızdan emin değilseniz teknik servisimizden bilgi almanızı "
                                            "öneririz."),
                             GBDBIliskilendir);
    uyari->setWordWrap(true);
    ilDuzen->addWidget(uyari);
    auto* ilDugmeler = new QHBoxLayout;
    BTNDBIliskilendir = komutDugmesi(GBDBIliskilendir, "BTNDBIliskilendir", QStringLiteral("DB İLİŞKİLENDİR"));
    BTNDBCikar = komutDugmesi(GBDBIliskilendir, "BTNDBCikar", QStringLiteral("DB ÇIKAR"));
    ilDugmeler->addStretch(1);
    ilDugmeler->addWidget(BTNDBIliskilendir);
    ilDugmeler->addWidget(BTNDBCikar);
    ilDuzen->addLayout(ilDugmeler);
    // Below the file grid, above the memo.
    if (auto* sag = qobject_cast<QBoxLayout*>(TabSQLAyarlari->layout()->itemAt(1)->layout()))
        sag->insertWidget(2, GBDBIliskilendir);

    // ---------------------------------------------------------------- EXTRA
    auto* exDuzen = new QVBoxLayout(TabEXTRA);
    auto* exDugmeler = new QHBoxLayout;
    BTNYoneticiSifirla = komutDugmesi(TabEXTRA, "BTNYoneticiSifirla", QStringLiteral("Yönetici Şifresini Sıfırla"));
    BTNAyarSifirla =
        komutDugmesi(TabEXTRA, "BTNAyarSifirla", QStringLiteral("Access Server/Client Ayarlarını Sıfırla"));
    exDugmeler->addWidget(BTNYoneticiSifirla);
    exDugmeler->addWidget(BTNAyarSifirla);
    exDugmeler->addStretch(1);
    exDuzen->addLayout(exDugmeler);
    GBSQLDBQuery = named<QGroupBox>(TabEXTRA, "GBSQLDBQuery", QStringLiteral("SQL DB Query"));
    auto* qDuzen = new QVBoxLayout(GBSQLDBQuery);
    mmSQLKomut = named<QPlainTextEdit>(GBSQLDBQuery, "mmSQLKomut");
    mmSQLKomut->setLineWrapMode(QPlainTextEdit::NoWrap);
    BTNCalistir = komutDugmesi(GBSQLDBQuery, "BTNCalistir", QStringLiteral("ÇALIŞTIR"));
    qDuzen->addWidget(mmSQLKomut, 1);
    qDuzen->addWidget(BTNCalistir, 0, Qt::AlignRight);
    exDuzen->addWidget(GBSQLDBQuery, 1);

    // ---------------------------------------------------------------- Microsoft SQL
    TabMicrosoftSQL = named<QWidget>(PageControl1, "TabMicrosoftSQL");
    auto* msDuzen = new QVBoxLayout(TabMicrosoftSQL);
    for (const QString& metin : {QStringLiteral("Microsoft SQL veri tabanı kullanıcıları içindir."),
                                 QStringLiteral("Lütfen aşağıdaki listeden kurmak istediğiniz Microsoft SQL Server "
                                                "sürümünü seçin."),
                                 QStringLiteral("SQL Server kurulumu başlat butonunu tıklayarak kuruluma "
                                                "başlayabilirsiniz.")}) {
        auto* l = new QLabel(metin, TabMicrosoftSQL);
        l->setWordWrap(true);
        msDuzen->addWidget(l);
    }
    auto* surumSatiri = new QFormLayout;
    // Keeps the combo and the button at their natural width; the row would otherwise be free to
    // stretch them on some platform styles.
    surumSatiri->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    CBSQLSurum = named<QComboBox>(TabMicrosoftSQL, "CBSQLSurum");
    for (const char* s : kSurumler)
        CBSQLSurum->addItem(QStringLiteral("msSQL %1 kur").arg(QString::fromLatin1(s)));
    CBSQLSurum->setCurrentIndex(0);
    BTNSQLKurulum = komutDugmesi(TabMicrosoftSQL, "BTNSQLKurulum", QStringLiteral("SQL Server Kurulum Başlat"));
    surumSatiri->addRow(QStringLiteral("Microsoft SQL Sürümü"), CBSQLSurum);
    surumSatiri->addRow(QString(), BTNSQLKurulum);
    msDuzen->addLayout(surumSatiri);
    mmKurulum = named<QPlainTextEdit>(TabMicrosoftSQL, "mmKurulum");
    mmKurulum->setReadOnly(true);
    mmKurulum->setPlainText(QStringLiteral("Kurulumu başlatmak için SQL Server Kurulumu başlat \n"
                                           "butonunu tıklayın. İşlemi \n"
                                           "tamalladıktan sonra ileri butonunu tıklayarak devam \n"
                                           "edebilirsiniz."));
    msDuzen->addWidget(mmKurulum, 1);
    PageControl1->addPage(TabMicrosoftSQL, QStringLiteral("Microsoft SQL"));

    connect(BTNDosyaSec, &QPushButton::clicked, this, [this] { BTNDosyaSecClick(); });
    connect(BTNDBIliskilendir, &QPushButton::clicked, this, [this] { BTNDBIliskilendirClick(); });
    connect(BTNDBCikar, &QPushButton::clicked, this, [this] { BTNDBCikarClick(); });
    connect(BTNCalistir, &QPushButton::clicked, this, [this] { BTNCalistirClick(); });
    connect(BTNYoneticiSifirla, &QPushButton::clicked, this, [this] { BTNYoneticiSifirlaClick(); });
    connect(BTNAyarSifirla, &QPushButton::clicked, this, [this] { BTNAyarSifirlaClick(); });
    connect(BTNSQLKurulum, &QPushButton::clicked, this, [this] { BTNSQLKurulumClick(); });
    // Compares the page widget and not a page number, so the order of the pages can change without
    // touching this. TabEXTRAShow runs on each switch to the page, not only on the first.
    connect(PageControl1, &vn::ui::PageControl::currentChanged, this, [this](int i) {
        if (PageControl1->page(i) == TabEXTRA)
            TabEXTRAShow();
    });
}

QString TFrmDBIslem::sunucuVeVeriTabani() const
{
    // Read from the controls at the moment of the call, so an audit line written after a command
    // names what the window shows then.
    return EdtServerName->currentText() + QStringLiteral(" / ") + EdtDataBaseName->text();
}

bool TFrmDBIslem::baglantidaCalistir(const vn::db::ConnectionParams& p, const QString& sql, QString* hata)
{
    // Tested before anything is opened: with SunucuKomutu set, p is not looked at and no server is
    // needed. BTNCalistirClick relies on this when it passes empty parameters.
    if (SunucuKomutu)
        return SunucuKomutu(sql, hata);
    // The connection belongs to this one call and ends with it, so temporary tables, SET options
    // or a USE of one statement do not reach the next call.
    auto c = Connection::open(p, hata);
    if (!c)
        return false;
    return SQLYedek::BaglantiYurutucusu(*c)(sql, nullptr, hata);
}

// ---------------------------------------------------------------- attach by hand, drop

void TFrmDBIslem::BTNDosyaSecClick()
{
    // The dialog starts from the path now in the box. A cancelled choice comes back as an empty
    // string and leaves the box as it was.
    const QString yol = DosyaSor ? DosyaSor()
                                 : QFileDialog::getOpenFileName(this, QString(), edtSQLDBFile->text(),
                                                                QStringLiteral("MSSQL Database (*.mdf)"));
    if (!yol.isEmpty())
        edtSQLDBFile->setText(yol);
}

void TFrmDBIslem::BTNDBIliskilendirClick()
{
    // Trimmed once here, so the check below and the statement see the same path. A box holding
    // only blanks counts as empty.
    const QString dosya = edtSQLDBFile->text().trimmed();
    if (dosya.isEmpty() || EdtDataBaseName->text().trimmed().isEmpty()) {
        Dialogs::message(QStringLiteral("Database Name ve DB dosyası boş olamaz."));
        return;
    }
    // Only a failure leaves a line in the memo; a successful attach adds none here. Unlike the
    // drop, this command neither asks first nor writes an audit line.
    QString hata;
    if (!sunucudaCalistir(SQLYedek::ElleIliskilendirSQL(EdtDataBaseName->text(), dosya), &hata))
        memoyaYaz(mmOlaylar, QStringLiteral("Hata :") + hata);
}

void TFrmDBIslem::BTNDBCikarClick()
{
    const QString soru = QStringLiteral("DB ÇIKARMA İŞLEMİ VERİLERİNİZİ SİLER\rBunu Yapmak İstediğinize eminmisiniz.");
    // The same question is put twice, and the second appears only after a yes to the first. One no
    // is enough to stop, and the refusal is logged as well.
    const bool evet = Dialogs::yesNo(QString(), soru) && Dialogs::yesNo(QString(), soru);
    if (!evet) {
        DenetimKaydet(QStringLiteral("DB ÇIKAR"), sunucuVeVeriTabani(), cevapMetni(false), QStringLiteral("yapılmadı"));
        return;
    }
    // Shown after both confirmations and before the drop. The path box serves this message alone:
    // the database to be dropped is the one named in EdtDataBaseName, whatever file the box holds.
    Dialogs::message(SQLServerDosyalari::Klasoru(edtSQLDBFile->text().trimmed()));
    QString hata;
    const bool tamam = sunucudaCalistir(SQLYedek::VeriTabaniSilSQL(EdtDataBaseName->text()), &hata);
    // Logged before the error box opens, so the entry does not wait for the user to close it.
    DenetimKaydet(QStringLiteral("DB ÇIKAR"), sunucuVeVeriTabani(), cevapMetni(true), sonucMetni(tamam, hata));
    if (!tamam)
        Dialogs::error(QString(), hata);
}

// ---------------------------------------------------------------- EXTRA: the typed command

void TFrmDBIslem::TabEXTRAShow()
{
    // Refills the memo with the log shrink statements for the names now in the window, one per
    // line. This happens on every return to the page, so a command typed earlier is replaced.
    mmSQLKomut->setPlainText(SQLYedek::LogKucultSQL(EdtDataBaseName->text(), EdtDBFileName->text().trimmed()).join(u'\n'));
}

// Runs the text of mmSQLKomut as a single command: first the saved database kind, then the text,
// then the question, and only then the connection. Each path after the question writes one audit
// line; the two returns before it write none.
void TFrmDBIslem::BTNCalistirClick()
{
    // The kind saved in DBAyar.ini decides, as for every connection of the
    // panel; the window's list may not have loaded it, or hold an unsaved choice.
    const std::optional<QStringList> satirlar = vn::sys::LineListFile::load(DBAyarYolu());
    // An unreadable file is refused like a wrong kind. value(0) gives an empty string for a file
    // without lines, where indexing would be out of range.
    if (!satirlar || satirlar->value(0) != DBAyarKelimesi(VT_MSSQL)) {
        Dialogs::message(QStringLiteral("Bu işlem yanlızca SQL veri tabanı için geçerlidir..."));
        return;
    }
    // Trimming serves the blank test only; the text goes to the server exactly as typed, line
    // breaks included.
    const QString sql = mmSQLKomut->toPlainText();
    if (sql.trimmed().isEmpty())
        return;
    QString hata;
    // A missing result does not stop here. The question still comes, and the reason kept in hata
    // is then logged and shown as the failure.
    const std::optional<vn::db::ConnectionParams> p = TFrmAnaForm::fnkConnString(&hata);
    const TMSSQLAyarlari a = Ayarlar();
    const QString hedef = a.EdtServerName + QStringLiteral(" / ") + a.EdtDataBaseName;
    const bool evet = Dialogs::yesNo(QString(), QStringLiteral("Komut şu veri tabanında çalıştırılacak :\rSunucu : ") +
                                                    a.EdtServerName + QStringLiteral("\rVeri Tabanı : ") +
                                                    a.EdtDataBaseName +
                                                    QStringLiteral("\rDevam etmek istiyor musunuz?"));
    if (!evet) {
        DenetimKaydet(QStringLiteral("SQL DB Query"), hedef, cevapMetni(false), QStringLiteral("yapılmadı"));
        return;
    }
    // Without parameters and without SunucuKomutu the left side is false, nothing is sent, and
    // hata still holds the reason from fnkConnString. With SunucuKomutu set, the empty parameters
    // are just a placeholder.
    const bool tamam = (p || SunucuKomutu) && baglantidaCalistir(p.value_or(vn::db::ConnectionParams{}), sql, &hata);
    DenetimKaydet(QStringLiteral("SQL DB Query"), hedef, cevapMetni(true), sonucMetni(tamam, hata));
    if (tamam)
        Dialogs::message(QStringLiteral("İşlem Başarıyla Tamamlandı!"));
    else
        Dialogs::message(QStringLiteral("Hata :") + hata + u'\r');
}

// ---------------------------------------------------------------- EXTRA: resets

int TFrmDBIslem::YoneticiSifresiSifirla(Connection& c, const QString& sifre, QString* hata)
{
    // Gives every failure the same exit: the reason goes to hata when the caller passed one, and
    // -1 is returned. 0 stays free to mean that no user matched.
    const auto hataVer = [&](const QString& metin) {
        if (hata)
            *hata = metin;
        return -1;
    };
    // Both checks come before the transaction, so a missing password or a failed hash leaves the
    // table untouched.
    if (sifre.isEmpty())
        return hataVer(QStringLiteral("Yönetici şifresi tanımlı değil; hiçbir kayıt değiştirilmedi."));
    // Hashed once; every matching row gets this same value.
    const QString ozet = SifreHashle(sifre);
    if (ozet.isEmpty())
        return hataVer(QStringLiteral("Yönetici hesabının şifresi hazırlanamadı."));
    vn::db::Transaction t(c);
    if (!t.ok())
        return hataVer(c.lastError());
    // The engines match "Admin" and "admin " too: the program keeps the exact name only.
    QList<QVariant> kimlikler;
    {
        // The inner block ends the query before the updates start, because some drivers refuse a
        // second statement on a connection while a result is still open. With users "Admin",
        // "admin" and "admin " the engine may return all three; the comparison in the program
        // keeps only the second, and the result is 1.
        QSqlQuery q = c.query(QStringLiteral("SELECT KullaniciID, KullaniciAdi FROM Kullanici WHERE KullaniciAdi = ?"),
                              {QStringLiteral("admin")});
        // An inactive query means the SELECT failed. Without this check a failure would look like
        // an empty result and be reported as "no such user".
        if (!q.isActive())
            return hataVer(c.lastError());
        while (q.next())
            if (q.value(1).toString() == QLatin1String("admin"))
                kimlikler << q.value(0);
    }
    // Updates by KullaniciID and not by name, as a name condition would hit the look-alike rows
    // again. A failure on any row returns before the commit, so the earlier updates are not
    // committed either.
    for (const QVariant& id : kimlikler)
        if (!c.exec(QStringLiteral("UPDATE Kullanici SET Sifre = ? WHERE KullaniciID = ?"), {ozet, id}))
            return hataVer(c.lastError());
    if (!t.commit())
        return hataVer(c.lastError());
    // The number of ids collected, not a count reported by the engine. With none, the loop is
    // skipped, an empty transaction is committed and 0 is returned.
    return int(kimlikler.size());
}

void TFrmDBIslem::BTNYoneticiSifirlaClick()
{
    QString hata;
    const std::optional<vn::db::ConnectionParams> p = TFrmAnaForm::fnkConnString(&hata);
    // Names the target for the question and the log: the file path for a local database, "host /
    // database" for MySQL, the window's server and database otherwise. When no parameters could be
    // built, the path of DBAyar.ini stands in, since that is where the kind is set.
    const QString hedef = !p ? DBAyarYolu()
                          : p->kind == vn::db::Kind::Local ? p->path
                          : p->kind == vn::db::Kind::MySql ? p->host + QStringLiteral(" / ") + p->database
                                                           : sunucuVeVeriTabani();
    if (!Dialogs::yesNo(QString(), QStringLiteral("\"admin\" kullanıcısının şifresi ilk şifresine döndürülecek.\r"
                                                  "Veri Tabanı : ") +
                                       hedef + QStringLiteral("\rDevam etmek istiyor musunuz?"))) {
        DenetimKaydet(QStringLiteral("Yönetici Şifresini Sıfırla"), hedef, cevapMetni(false), QStringLiteral("yapılmadı"));
        return;
    }
    // Starts as a failure, so a missing connection setting and a failed open both end in the error
    // branch without setting it.
    int adet = -1;
    if (!p) {
        // fnkConnString can come back empty without giving a reason; this supplies one, so that
        // neither the log nor the error box is left blank.
        if (hata.isEmpty())
            hata = QStringLiteral("Veri tabanı türü tanınmadı: ") + DBAyarYolu();
    } else if (auto c = Connection::open(*p, &hata)) {
        // The new password is the initial one of the installation settings. When none is defined
        // there, YoneticiSifresiSifirla refuses and its text reaches the user through hata.
        adet = YoneticiSifresiSifirla(*c, KurulumAyar::ortak().ilkYoneticiSifresi(), &hata);
    }
    DenetimKaydet(QStringLiteral("Yönetici Şifresini Sıfırla"), hedef, cevapMetni(true),
                  adet < 0 ? sonucMetni(false, hata) : QStringLiteral("%1 kayıt").arg(adet));
    if (adet < 0)
        Dialogs::error(QString(), QStringLiteral("Hata :") + hata);
    else if (adet == 0)
        Dialogs::message(QStringLiteral("\"admin\" adında bir kullanıcı bulunamadı; hiçbir şifre değiştirilmedi."));
    else
        Dialogs::message(QStringLiteral("İşlem Tamamlandı."));
}

bool TFrmDBIslem::MakineAyarlariniSil(const QString& yol, QString* hata)
{
    // The settings file is prepared before the connection is opened. If that fails, or the open
    // below does, hata has been handed to the failing call and nothing is deleted.
    if (!AyarDeposu::DosyaHazirla(yol, hata))
        return false;
    vn::db::ConnectionParams p;
    p.kind = vn::db::Kind::Local;
    p.path = yol;
    auto c = Connection::open(p, hata);
    if (!c)
        return false;
    vn::db::Transaction t(*c);
    // The three steps stop at the first that fails, and success needs the commit as well. The rows
    // go, the table itself stays.
    if (t.ok() && c->exec(QStringLiteral("DELETE FROM VNuvestaAyar")) && t.commit())
        return true;
    if (hata)
        *hata = c->lastError();
    return false;
}

void TFrmDBIslem::BTNAyarSifirlaClick()
{
    const bool evet = Dialogs::yesNo(
        QString(), QStringLiteral("Access veri tabanı için Başka bir bilgisayara bağlantı ayarlarını sıfırlar.\r"
                                  "SQL Kullanıcıları için bağlantı ayarlarını siler .\r"
                                  "işlemi gerçekleştirmek istiyor musunuz.\r"));
    if (!evet) {
        DenetimKaydet(QStringLiteral("Access Server/Client Ayarlarını Sıfırla"), AyarDosyaYolu(), cevapMetni(false),
                      QStringLiteral("yapılmadı"));
        return;
    }
    QString hata;
    // Works on the settings file alone. The controls of this window are not reloaded here, so they
    // go on showing the values they had.
    const bool tamam = MakineAyarlariniSil(AyarDosyaYolu(), &hata);
    DenetimKaydet(QStringLiteral("Access Server/Client Ayarlarını Sıfırla"), AyarDosyaYolu(), cevapMetni(true),
                  sonucMetni(tamam, hata));
    if (tamam)
        Dialogs::message(QStringLiteral("Server Ayar sıfırlama Tamamlandı."));
    else
        Dialogs::error(QString(), QStringLiteral("Hata :") + hata);
}

// ---------------------------------------------------------------- Microsoft SQL: the installer

QString TFrmDBIslem::KurulumProgrami(const QString& klasor)
{
    // The name with ".exe" is tried first and wins when both exist. isFile() passes over a folder
    // of the same name, and the absolute path keeps the result independent of the current
    // directory.
    for (const QString& ad : {QStringLiteral("SQLEXPR_setup.exe"), QStringLiteral("SQLEXPR_setup")}) {
        const QFileInfo f(QDir(klasor).filePath(ad));
        if (f.isFile())
            return f.absoluteFilePath();
    }
    return {};
}

void TFrmDBIslem::BTNSQLKurulumClick()
{
    vn::ui::WaitCursor bekle;
    // currentIndex() is -1 when nothing is selected, which becomes 0, the first version. 3 is the
    // last index of kSurumler.
    const int i = qBound(0, CBSQLSurum->currentIndex(), 3);
    memoyaYaz(mmKurulum, QStringLiteral("Microsoft SQL Server %1 Yükleme başlıyor...").arg(QString::fromLatin1(kSurumler[i])));
    memoyaYaz(mmKurulum, QStringLiteral("Microsoft SQL Server Yüklemesi başlatıldı.."));
    memoyaYaz(mmKurulum, QStringLiteral("KURULUM İŞLEMİNİ ELLE TAMAMLAMANIZ GEREKMEKTEDİR..."));
    // Only the installer already in the setup folder; nothing is downloaded.
    const QString program = KurulumProgrami(KurulumDizini());
    if (program.isEmpty()) {
        memoyaYaz(mmKurulum, QStringLiteral("Kurulum dosyası bulunamadı : ") +
                                 QDir(KurulumDizini()).filePath(QStringLiteral("SQLEXPR_setup.exe")));
        return;
    }
    // Off while the installer runs, so that a second click cannot start another one. It is
    // switched on again before the result is looked at, whatever the outcome.
    BTNSQLKurulum->setEnabled(false);
    const vn::sys::RunResult r = vn::sys::Processes::runAndWait(program, {}, KurulumDizini());
    BTNSQLKurulum->setEnabled(true);
    // A start failure is handled first, as there is no exit code to judge then. Success needs all
    // three: the process ended, returned 0 and left no error text. A run that ends with code 1 is
    // reported as "çıkış kodu 1" followed by the error text, if there is one.
    if (!r.started)
        memoyaYaz(mmKurulum, QStringLiteral("Kurulum başlatılamadı : ") + r.errorText);
    else if (r.finished && r.exitCode == 0 && r.errorText.isEmpty())
        memoyaYaz(mmKurulum, QStringLiteral("Yükleme başarıyla tamamlandı!.."));
    else
        memoyaYaz(mmKurulum, QStringLiteral("Kurulum tamamlanamadı (çıkış kodu %1). ").arg(r.exitCode) + r.errorText);
}

}  // namespace KontrolPanel
