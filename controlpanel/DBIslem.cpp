/*
 * Runs the control panel's database window: it edits, tests and saves the SQL Server connection,
 * keeps the database kind in a file, and builds or checks the schema on SQL Server or in the local
 * file. The controls are the working state; Ayarlar copies them into one TMSSQLAyarlari from which
 * the connection strings are made. Both schema checks pass through insaCalistir, which loads the
 * catalog, locks the buttons and calls a job that connects, prepares a SchemaBuild and scans.
 * SunucuKomutu and SunucuSorgusu, when set, replace the real connection in the test, the queries
 * and the scan.
 */
#include "controlpanel/DBIslem.h"

#include "common/DBAyar.h"
#include "common/KurulumAyar.h"
#include "common/SQLServerDosyalari.h"
#include "controlpanel/FonkCtrlPanel.h"
#include "platform/sys/LineListFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>
#include <QTableWidget>
#include <QVBoxLayout>

using vn::db::Connection;
using vn::db::Kind;
using vn::database::SchemaBuild;
using vn::database::SchemaCatalog;
using vn::ui::Dialogs;
using vn::ui::named;

namespace KontrolPanel {

TFrmDBIslem* FrmDBIslem = nullptr;

namespace {

QLabel* etiket(QWidget* ebeveyn, const QString& metin)
{
    auto* l = new QLabel(metin, ebeveyn);
    return l;
}

QPushButton* dugme(QWidget* ebeveyn, const char* ad, const QString& metin)
{
    auto* b = named<QPushButton>(ebeveyn, ad, metin);
    // In a dialog, Enter typed in a field would press an auto-default button, and buttons here
    // save settings or start a schema build.
    b->setAutoDefault(false);
    return b;
}

QPlainTextEdit* olayMemosu(QWidget* ebeveyn, const char* ad)
{
    auto* m = named<QPlainTextEdit>(ebeveyn, ad);
    m->setReadOnly(true);
    m->setPlainText(QStringLiteral("Olaylar"));
    return m;
}

}  // namespace

TFrmDBIslem::TFrmDBIslem(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmDBIslem"));
    setWindowTitle(QStringLiteral("DataBase İşlemleri"));
    kur();
}

// Creates the controls page by page and connects them last, so nothing done while building the
// pages reaches a handler. The stored settings are not read here; FormCreate does that afterwards.
void TFrmDBIslem::kur()
{
    auto* duzen = new QVBoxLayout(this);
    PageControl1 = named<vn::ui::PageControl>(this, "PageControl1");
    duzen->addWidget(PageControl1);

    // ---------------------------------------------------------------- SQL Ayarları
    TabSQLAyarlari = named<QWidget>(PageControl1, "TabSQLAyarlari");
    auto* sqlDuzen = new QHBoxLayout(TabSQLAyarlari);
    GBBaglantiAyarlari = named<QGroupBox>(TabSQLAyarlari, "GBBaglantiAyarlari", QStringLiteral("Bağlantı Ayarları"));
    GBBaglantiAyarlari->setToolTip(QStringLiteral("Ayarlar otomatik olarak yapılandırılmıştır."));
    auto* form = new QFormLayout(GBBaglantiAyarlari);
    EdtServerName = named<QComboBox>(GBBaglantiAyarlari, "EdtServerName");
    // Must stay editable: the server name is set with setEditText, which has no effect on a combo
    // box without an edit field.
    EdtServerName->setEditable(true);
    // The texts given to these fields are also the first defaults: AyarlariYukle passes the
    // current control values to Yukle, so a key missing from the store takes what stands here.
    EdtUserID = named<QLineEdit>(GBBaglantiAyarlari, "EdtUserID", QStringLiteral("sa"));
    EdtPassword = named<QLineEdit>(GBBaglantiAyarlari, "EdtPassword", KurulumAyar::ortak().sqlVarsayilanSifre());
    EdtPassword->setEchoMode(QLineEdit::Password);
    EdtDataBaseName = named<QLineEdit>(GBBaglantiAyarlari, "EdtDataBaseName", QStringLiteral("SqlDBVelkora"));
    CBSifreliGirisAcik =
        named<QCheckBox>(GBBaglantiAyarlari, "CBSifreliGirisAcik", QStringLiteral("Entegre Güvenliği Aktif Et"));
    CBSifreliGirisAcik->setChecked(true);
    CBInternetSQLAcik =
        named<QCheckBox>(GBBaglantiAyarlari, "CBInternetSQLAcik", QStringLiteral("İnternet Veri Tabanınına Bağlan"));
    EdtDBFileDir = named<QLineEdit>(GBBaglantiAyarlari, "EdtDBFileDir", QStringLiteral("C:\\VelkoraDB"));
    EdtDBFileName = named<QLineEdit>(GBBaglantiAyarlari, "EdtDBFileName", QStringLiteral("VNuvestaDB"));
    form->addRow(etiket(GBBaglantiAyarlari, QStringLiteral("Ayarlar otomatik olarak yapılandırılmıştır.")));
    form->addRow(QStringLiteral("SQL Server İsmi :"), EdtServerName);
    form->addRow(QStringLiteral("Kullanıcı Adı :"), EdtUserID);
    form->addRow(QStringLiteral("Şifre :"), EdtPassword);
    form->addRow(QStringLiteral("Database Name :"), EdtDataBaseName);
    form->addRow(CBSifreliGirisAcik);
    form->addRow(CBInternetSQLAcik);
    form->addRow(QStringLiteral("Database Dir :"), EdtDBFileDir);
    form->addRow(QStringLiteral("DB File Name :"), EdtDBFileName);
    BTNBaglantiKaydet = dugme(GBBaglantiAyarlari, "BTNBaglantiKaydet", QStringLiteral("Bağlantı Ayarını Kaydet"));
    BTNSifirla = dugme(GBBaglantiAyarlari, "BTNSifirla", QStringLiteral("Sıfırla"));
    auto* satirDugmeler = new QHBoxLayout;
    satirDugmeler->addWidget(BTNBaglantiKaydet);
    satirDugmeler->addWidget(BTNSifirla);
    form->addRow(satirDugmeler);
    BTNDBKontrol = dugme(GBBaglantiAyarlari, "BTNDBKontrol", QStringLiteral("Database Bakım / Kontrolü Yap"));
    form->addRow(BTNDBKontrol);
    sqlDuzen->addWidget(GBBaglantiAyarlari, 1);

    auto* sag = new QVBoxLayout;
    GridDosyaBilgi = named<QTableWidget>(TabSQLAyarlari, "GridDosyaBilgi", 0, 3);
    GridDosyaBilgi->setHorizontalHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("FileDirDB"), QStringLiteral("FileDirLOG")});
    GridDosyaBilgi->verticalHeader()->setVisible(false);
    GridDosyaBilgi->horizontalHeader()->setStretchLastSection(true);
    GridDosyaBilgi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridDosyaBilgi->setMaximumHeight(90);
    BTNBilgileriGuncelle = dugme(TabSQLAyarlari, "BTNBilgileriGuncelle", QStringLiteral("Bilgileri Güncelle"));
    mmOlaylar = olayMemosu(TabSQLAyarlari, "mmOlaylar");
    sag->addWidget(GridDosyaBilgi);
    sag->addWidget(BTNBilgileriGuncelle, 0, Qt::AlignRight);
    sag->addWidget(mmOlaylar, 1);
    sqlDuzen->addLayout(sag, 1);
    PageControl1->addPage(TabSQLAyarlari, QStringLiteral("SQL Ayarları"));

    // ---------------------------------------------------------------- Access Ayarları
    TabAccessAyarlari = named<QWidget>(PageControl1, "TabAccessAyarlari");
    auto* accessDuzen = new QVBoxLayout(TabAccessAyarlari);
    BTNTaramaBaslat = dugme(TabAccessAyarlari, "BTNTaramaBaslat", QStringLiteral("Access Veri Tabanını Denetle"));
    mmAccess = olayMemosu(TabAccessAyarlari, "mmAccess");
    accessDuzen->addWidget(BTNTaramaBaslat, 0, Qt::AlignLeft);
    accessDuzen->addWidget(mmAccess, 1);
    PageControl1->addPage(TabAccessAyarlari, QStringLiteral("Access Ayarları"));

    // ---------------------------------------------------------------- Ayar Yapılandır
    TabAyarYapilandir = named<QWidget>(PageControl1, "TabAyarYapilandir");
    auto* turDuzen = new QFormLayout(TabAyarYapilandir);
    turDuzen->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    CBDBTuru = named<QComboBox>(TabAyarYapilandir, "CBDBTuru");
    CBDBTuru->setMinimumWidth(160);
    // TabAyarYapilandirShow looks up the first line of the settings file among these items by
    // exact text, so they have to be the same words the file uses.
    CBDBTuru->addItems({DBAyarKelimesi(VT_ACCESS), DBAyarKelimesi(VT_MSSQL), DBAyarKelimesi(VT_MYSQL)});
    BTNDBAyarKaydet = dugme(TabAyarYapilandir, "BTNDBAyarKaydet", QStringLiteral("KAYDET"));
    turDuzen->addRow(QStringLiteral("DataBase Türü"), CBDBTuru);
    turDuzen->addRow(QString(), BTNDBAyarKaydet);
    PageControl1->addPage(TabAyarYapilandir, QStringLiteral("Ayar Yapılandır"));

    // ---------------------------------------------------------------- EXTRA
    TabEXTRA = named<QWidget>(PageControl1, "TabEXTRA");
    PageControl1->addPage(TabEXTRA, QStringLiteral("EXTRA"));

    kurEk();
    // Kept as the content to write if the settings file does not exist when the page is first
    // opened.
    LBDBAyar = DBAyarVarsayilan();
    resize(900, 560);

    connect(BTNBaglantiKaydet, &QPushButton::clicked, this, [this] { BTNBaglantiKaydetClick(); });
    connect(BTNSifirla, &QPushButton::clicked, this, [this] { BTNSifirlaClick(); });
    connect(BTNDBKontrol, &QPushButton::clicked, this, [this] { BTNDBKontrolClick(); });
    connect(BTNBilgileriGuncelle, &QPushButton::clicked, this, [this] { BTNBilgileriGuncelleClick(); });
    connect(BTNTaramaBaslat, &QPushButton::clicked, this, [this] { BTNTaramaBaslatClick(); });
    // activated fires only for a choice made by the user, so the setCurrentIndex call in
    // TabAyarYapilandirShow does not come back as a change to LBDBAyar.
    connect(CBDBTuru, &QComboBox::activated, this, [this] { CBDBTuruChange(); });
    connect(BTNDBAyarKaydet, &QPushButton::clicked, this, [this] { BTNDBAyarKaydetClick(); });
    // The file is read again each time this page becomes current, so a choice that was not saved
    // is replaced by the stored lines on return.
    connect(PageControl1, &vn::ui::PageControl::currentChanged, this, [this](int i) {
        if (PageControl1->page(i) == TabAyarYapilandir)
            TabAyarYapilandirShow();
    });
}

// ---------------------------------------------------------------- creation and showing

void TFrmDBIslem::FormCreate()
{
    // Leaves one suggestion, this machine's name plus the instance name: on a host called PC1 it
    // reads "PC1\SQLVelkora". It has to be in place before AyarlariYukle, which uses it as the
    // default for a missing server name.
    EdtServerName->clear();
    EdtServerName->addItem(QSysInfo::machineHostName() + QStringLiteral("\\SQLVelkora"));
    EdtServerName->setCurrentIndex(0);

    // Taken before AyarlariYukle puts the stored values into the controls; read later, BTNSifirla
    // would bring back the stored server instead of the suggested one.
    m_sifirlama.sunucu = EdtServerName->currentText();
    m_sifirlama.kullanici = QStringLiteral("sa");
    m_sifirlama.sifre = KurulumAyar::ortak().sqlSifirlamaSifresi();
    m_sifirlama.veriTabani = QStringLiteral("SqlDBVelkora");
    m_sifirlama.sifreliGiris = true;
    m_sifirlama.internet = false;

    // mkpath also creates missing parent folders and accepts one that already exists, so this can
    // run at every creation of the window.
    for (const QString& klasor : {KurulumDizini(), SQLVeriDizini()})
        QDir().mkpath(klasor);

    AyarlariYukle();
}

void TFrmDBIslem::FormShow()
{
    const int extra = PageControl1->indexOf(TabEXTRA);
    // Visibility lasts from one showing to the next, so the tab is switched on again before the
    // code is asked; otherwise one wrong entry would keep it hidden for good.
    PageControl1->setTabVisible(extra, true);
    if (!yoneticiKoduDogru())
        PageControl1->setTabVisible(extra, false);

    // Comes after the tab changes, so the window opens on the connection page whatever page was
    // current before.
    PageControl1->setCurrentPage(TabSQLAyarlari);
}

// A prompt that returns false counts as a wrong code; nothing is compared in that case.
bool TFrmDBIslem::yoneticiKoduDogru()
{
    QString girilen;
    if (!Dialogs::passwordQuery(QStringLiteral("Yönetici"), QStringLiteral("Yönetici :"), QStringLiteral("şifre girin"),
                                girilen))
        return false;
    return KurulumAyar::kodDogru(KurulumAyar::ortak().yoneticiKodu(), girilen);
}

void TFrmDBIslem::fnkDBIslemFormAc(int FormID)
{
    Q_UNUSED(FormID);
    // A call while the window is already modal does nothing, which avoids starting a second modal
    // loop inside the first.
    if (!isShowingModal())
        showModal();
}

// ---------------------------------------------------------------- connection settings

TMSSQLAyarlari TFrmDBIslem::Ayarlar() const
{
    // A snapshot of the controls: the handlers work from this copy, so the values of one action
    // belong together. The file folder and file name are included for creating the database,
    // although Kaydet does not store them.
    TMSSQLAyarlari a;
    a.EdtServerName = EdtServerName->currentText();
    a.EdtUserID = EdtUserID->text();
    a.EdtPassword = EdtPassword->text();
    a.EdtDataBaseName = EdtDataBaseName->text();
    a.rbLoginInfo = CBSifreliGirisAcik->isChecked();
    a.CBInternetSQLAcik = CBInternetSQLAcik->isChecked();
    a.EdtDBFileDir = EdtDBFileDir->text();
    a.EdtDBFileName = EdtDBFileName->text();
    return a;
}

bool TFrmDBIslem::AyarlariYukle()
{
    // One message for a store that cannot be read, not one per key.
    bool okunamadi = false;
    // okunamadi works as a latch: after the first failed read the remaining keys return their
    // default without touching the store. If the second key fails, for example, the other four
    // cause no further access.
    const TAyarOkuyucu oku = [&](const QString& ad, const QString& varsayilan, bool sifreli) {
        if (okunamadi)
            return varsayilan;
        bool tamam = false;
        const QString deger = TFonkCtrlPanel::fnkAyarAlKaydetAccess(ad, varsayilan, AIGeriYukle, sifreli, &tamam);
        okunamadi = !tamam;
        return tamam ? deger : varsayilan;
    };
    const TMSSQLAyarlari a = TMSSQLAyarlari::Yukle(Ayarlar(), oku);
    // All keys are read before any control is written, so a failed read leaves the window as it
    // was and never half filled.
    if (okunamadi)
        return false;
    EdtServerName->setEditText(a.EdtServerName);
    EdtUserID->setText(a.EdtUserID);
    EdtPassword->setText(a.EdtPassword);
    EdtDataBaseName->setText(a.EdtDataBaseName);
    CBSifreliGirisAcik->setChecked(a.rbLoginInfo);
    CBInternetSQLAcik->setChecked(a.CBInternetSQLAcik);
    return true;
}

void TFrmDBIslem::BTNBaglantiKaydetClick()
{
    // Taken once, before the test, so the values tested are the values saved.
    const TMSSQLAyarlari a = Ayarlar();
    bool kaydet = false;
    {
        vn::ui::WaitCursor bekle;
        QString hata;
        bool baglandi = false;
        if (SunucuKomutu) {
            // With the hook set, an empty command serves as the connection test and no real
            // connection is opened.
            baglandi = SunucuKomutu(QString(), &hata);
        } else {
            // Tests against master because the application's own database may not exist yet; the
            // test proves the server and the login, not the database name.
            const QString metin = ConnSQLStrTXT(a.EdtServerName, QStringLiteral("master"), a.EdtUserID, a.EdtPassword,
                                                a.rbLoginInfo, a.CBInternetSQLAcik);
            // The connection is dropped as soon as it has been compared with null; only the fact
            // that it opened matters here.
            baglandi = Connection::open(OdbcBaglanti::Parametreler(metin), &hata) != nullptr;
        }
        // A failed test never saves silently.
        kaydet = baglandi
                 || Dialogs::yesNo(QString(), hata + QStringLiteral("\rBağlantı yapılandırmanız yanlış görünüyor\r"
                                                                    "Bağlantı ayarlarını yinede kaydetmek istiyor musunuz."));
    }
    if (kaydet) {
        // Checked here because Kaydet refuses an empty name without a message, and the user would
        // not learn why nothing was saved.
        if (a.EdtDataBaseName.trimmed().isEmpty()) {
            Dialogs::message(QStringLiteral("Database Name boş olamaz."));
            return;
        }
        QString hata;
        if (!a.Kaydet(TFonkCtrlPanel::Yazici(), &hata)) {
            // A value the scrambler cannot keep: the window stays for the correction.
            if (!hata.isEmpty())
                Dialogs::message(hata);
            return;
        }
        Dialogs::message(QStringLiteral("Bağlantı Yapılandırması başarıyla kaydedildi."));
    }
    // Reached after a save and also when the user declines to save after a failed test; the
    // returns above are the ways to stay in the window.
    closeWithResult(vn::ui::mrOk);
}

// Changes the controls only; the store keeps its values until BTNBaglantiKaydet is pressed. The
// file folder and file name are left alone.
void TFrmDBIslem::BTNSifirlaClick()
{
    EdtServerName->setEditText(m_sifirlama.sunucu);
    EdtUserID->setText(m_sifirlama.kullanici);
    EdtPassword->setText(m_sifirlama.sifre);
    EdtDataBaseName->setText(m_sifirlama.veriTabani);
    CBSifreliGirisAcik->setChecked(m_sifirlama.sifreliGiris);
    CBInternetSQLAcik->setChecked(m_sifirlama.internet);
}

QString TFrmDBIslem::ConnSQLStrTXT(const QString& iServerName, const QString& iDBName, const QString& iUserID,
                                   const QString& iPassword, bool iSecurity, bool NetConn)
{
    // NetConn changes nothing in the string. Note the order in the call below: iSecurity moves
    // ahead of the user name because Metin expects it there as sqlGirisi.
    Q_UNUSED(NetConn);
    return OdbcBaglanti::Metin(iServerName, iDBName, iSecurity, iUserID, iPassword);
}

// Turns local query text into SQL Server's dialect by plain, case-sensitive replacement over the
// whole text, string contents included. "True" inside a literal therefore also becomes 1, so only
// texts without such words in their data belong here.
QString TFrmDBIslem::SQLMetinMsSQL(const QString& metin)
{
    QString s = metin;
    // Has to run before the quotes are changed: DateAdd("d",1,x) becomes DateAdd(day,1,x). After
    // the last replacement the text would read DateAdd('d', and this pattern would no longer
    // match.
    s.replace(QStringLiteral("DateAdd(\"d\","), QStringLiteral("DateAdd(day,"));
    s.replace(QStringLiteral("False"), QStringLiteral("0"));
    s.replace(QStringLiteral("True"), QStringLiteral("1"));
    s.replace(u'"', u'\'');
    return s;
}

// ---------------------------------------------------------------- database kind

void TFrmDBIslem::TabAyarYapilandirShow()
{
    const QString yol = DBAyarYolu();
    if (QFileInfo::exists(yol)) {
        QString hata;
        const std::optional<QStringList> satirlar = vn::sys::LineListFile::load(yol, &hata);
        if (!satirlar) {
            Dialogs::error(QString(), hata.isEmpty() ? yol + QStringLiteral(" okunamadı.") : hata);
            // A file that cannot be read is not overwritten with defaults; the lines in memory and
            // the selection stay as they were.
            return;
        }
        LBDBAyar = *satirlar;
    } else {
        QString hata;
        // The missing file is created at once with the lines in memory, so from then on the page
        // has a file to read.
        if (!vn::sys::LineListFile::save(yol, LBDBAyar, &hata))
            Dialogs::error(QString(), hata);
    }
    // value(0) gives an empty text for an empty file. A word that is not among the items yields
    // -1, and the combo box then keeps its selection.
    const int i = CBDBTuru->findText(LBDBAyar.value(0), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0)
        CBDBTuru->setCurrentIndex(i);
}

void TFrmDBIslem::CBDBTuruChange()
{
    // An empty file leaves an empty list, and writing to index 0 of that would be out of range.
    // Only the first line is replaced, so further lines of the file survive; nothing reaches the
    // disk before BTNDBAyarKaydet.
    if (LBDBAyar.isEmpty())
        LBDBAyar << QString();
    LBDBAyar[0] = CBDBTuru->currentText();
}

void TFrmDBIslem::BTNDBAyarKaydetClick()
{
    QString hata;
    if (!vn::sys::LineListFile::save(DBAyarYolu(), LBDBAyar, &hata)) {
        Dialogs::error(QString(), hata);
        return;
    }
    Dialogs::message(QStringLiteral("Ayarlar Kaydedildi."));
}

// ---------------------------------------------------------------- SQL Server

QString TFrmDBIslem::DosyaBilgisiSQL()
{
    // The placeholders are, in order, the logical name of the data file, that of the log file and
    // the database name. TOP 1 keeps each inner query to a single value; without a matching file
    // the column is null, but the database row is still returned.
    return SQLMetinMsSQL(QStringLiteral(
        "SELECT d.name AS Name, "
        "(SELECT TOP 1 f.physical_name FROM sys.master_files f WHERE f.database_id = d.database_id AND f.name = ?) "
        "AS FileDirDB, "
        "(SELECT TOP 1 f.physical_name FROM sys.master_files f WHERE f.database_id = d.database_id AND f.name = ?) "
        "AS FileDirLOG "
        "FROM sys.databases d WHERE d.name = ?"));
}

vn::database::ddl::DatabaseFileSizes TFrmDBIslem::DosyaBoyutlari()
{
    return {10, 5, 5, 5};
}

// Tells failure from absence: no value means the query could not run, an empty list means it ran
// and found no rows. Each call without the hook opens its own connection to master, since the
// database asked about may be missing.
std::optional<QList<QVariantList>> TFrmDBIslem::sunucuda(const QString& sql, const QVariantList& params, QString* hata)
{
    if (SunucuSorgusu)
        return SunucuSorgusu(sql, params);
    const TMSSQLAyarlari a = Ayarlar();
    const QString metin = ConnSQLStrTXT(a.EdtServerName, QStringLiteral("master"), a.EdtUserID, a.EdtPassword,
                                        a.rbLoginInfo, a.CBInternetSQLAcik);
    auto c = Connection::open(OdbcBaglanti::Parametreler(metin), hata);
    if (!c)
        return std::nullopt;
    QSqlQuery q = c->query(sql, params);
    // An inactive query is one that failed to execute; the error is read from the connection
    // before it goes out of scope.
    if (!q.isActive()) {
        if (hata)
            *hata = c->lastError();
        return std::nullopt;
    }
    QList<QVariantList> satirlar;
    while (q.next()) {
        QVariantList s;
        for (int i = 0; i < q.record().count(); ++i)
            s << q.value(i);
        satirlar << s;
    }
    return satirlar;
}

// Connects to master too, because the statements that create the database run before it can be
// connected to.
bool TFrmDBIslem::sunucudaCalistir(const QString& sql, QString* hata)
{
    const TMSSQLAyarlari a = Ayarlar();
    const QString metin = ConnSQLStrTXT(a.EdtServerName, QStringLiteral("master"), a.EdtUserID, a.EdtPassword,
                                        a.rbLoginInfo, a.CBInternetSQLAcik);
    return baglantidaCalistir(OdbcBaglanti::Parametreler(metin), sql, hata);
}

// Three outcomes: no value when the server could not be asked, an empty list when the database
// does not exist, otherwise the name and the two file paths.
std::optional<QStringList> TFrmDBIslem::DosyaBilgisi(QString* hata)
{
    const QString dosya = EdtDBFileName->text().trimmed();
    const std::optional<QList<QVariantList>> satirlar =
        sunucuda(DosyaBilgisiSQL(),
                 {dosya + QStringLiteral("_dat"), dosya + QStringLiteral("_log"), EdtDataBaseName->text()}, hata);
    if (!satirlar)
        return std::nullopt;
    if (satirlar->isEmpty())
        return QStringList();
    QStringList satir;
    for (const QVariant& v : satirlar->first())
        satir << v.toString();
    return satir;
}

void TFrmDBIslem::BTNBilgileriGuncelleClick()
{
    // Cleared first, so an old row cannot outlive a failed or empty answer. DBSQLOlustur reads
    // this row count to learn whether the database exists.
    GridDosyaBilgi->setRowCount(0);
    QString hata;
    const std::optional<QStringList> satir = DosyaBilgisi(&hata);
    if (!satir) {
        memoyaYaz(mmOlaylar, QStringLiteral("Hata :") + hata);
        return;
    }
    if (satir->isEmpty())
        return;
    GridDosyaBilgi->setRowCount(1);
    for (int i = 0; i < 3; ++i)
        GridDosyaBilgi->setItem(0, i, new QTableWidgetItem(satir->value(i)));
}

bool TFrmDBIslem::DBSQLOlustur(const QString& iServerName, const QString& iDBName, const QString& iFileName,
                               const QString& iFileDir)
{
    Q_UNUSED(iServerName);  // the window's server: every statement connects with its controls
    BTNBilgileriGuncelleClick();
    if (GridDosyaBilgi->rowCount() > 0) {
        Dialogs::message(QStringLiteral("DB Zaten var!\rYeniden oluşturulamaz veya düzenlenemez. "));
        return false;
    }
    // Creating the database itself gets by with an empty catalog; the tables come from the loaded
    // catalog in the scan that BTNDBKontrolClick runs afterwards.
    SchemaCatalog bos;
    SchemaBuild yapici(bos, Kind::SqlServer);
    yapici.setDatabaseFileSizes(DosyaBoyutlari());
    yapici.setStatusLog([this](const QString& s) { memoyaYaz(mmOlaylar, s); });
    QString veriKlasoru = iFileDir.trimmed();
    QString logKlasoru;
    // Reduces an answer to its first row; a failed query and one without rows both come back as an
    // empty list.
    const SQLServerDosyalari::Okuyucu oku = [this](const QString& sql, const QVariantList& params) {
        QString hata;
        const auto satirlar = sunucuda(sql, params, &hata);
        return satirlar && !satirlar->isEmpty() ? satirlar->first() : QVariantList();
    };
    // Without a folder the server's own default folders take the files.
    if (veriKlasoru.isEmpty()) {
        const SQLServerDosyalari::TSunucuKlasorleri k = SQLServerDosyalari::Klasorler(oku);
        veriKlasoru = k.veri;
        logKlasoru = k.log;
    }
    const bool tamam = yapici.DBSQLOlustur(
        iDBName.trimmed(), veriKlasoru, iFileName,
        [this](const QString& sql, QString* hata) { return sunucudaCalistir(sql, hata); }, {},
        [oku](const QString& yol) { return SQLServerDosyalari::DosyaVar(oku, yol); }, logKlasoru);
    // Kept apart from the return value, which is also false for a database that already exists;
    // BTNDBKontrolClick needs to tell the two cases apart.
    m_olusturmaHatasi = yapici.report().failed;
    return tamam && yapici.report().statements > 0;
}

// ---------------------------------------------------------------- schema builds

void TFrmDBIslem::memoyaYaz(QPlainTextEdit* memo, const QString& metin)
{
    // appendPlainText begins a new paragraph by itself, so one closing '\r' is removed to avoid a
    // blank line: "Tamam\r" is added as "Tamam". Further ones stay.
    memo->appendPlainText(metin.endsWith(u'\r') ? metin.chopped(1) : metin);
}

void TFrmDBIslem::butonlar(bool acik)
{
    // Each pointer is used directly, so all the listed buttons, also those that kur does not
    // create itself, must exist before a build starts.
    for (QPushButton* b : {BTNBaglantiKaydet, BTNSifirla, BTNDBKontrol, BTNBilgileriGuncelle, BTNTaramaBaslat,
                           BTNDBAyarKaydet, BTNDBIliskilendir, BTNDBCikar, BTNCalistir, BTNYoneticiSifirla,
                           BTNAyarSifirla})
        b->setEnabled(acik);
}

bool TFrmDBIslem::katalogYukle(SchemaCatalog* katalog)
{
    // The shipped catalog only: its texts run as DDL.
    const QString yol = SchemaCatalog::defaultPath();
    QString hata;
    if (!yol.isEmpty() && katalog->load(yol, &hata))
        return true;
    // An empty hata covers the case where no catalog path was found and load was never called; the
    // expected file name is shown instead.
    Dialogs::error(QString(), hata.isEmpty() ? QStringLiteral("Şema kataloğu bulunamadı: %1").arg(SchemaCatalog::fileName())
                                             : hata);
    return false;
}

void TFrmDBIslem::insaciHazirla(SchemaBuild& b, Connection* c, QPlainTextEdit* memo)
{
    // Without a connection the caller has already set its own executor, which must not be
    // replaced. The lambda keeps the bare pointer, so the connection has to outlive the builder;
    // the callers declare it first for that reason.
    if (c)
        b.setExecutor([c](const QString& sql, QString* hata) {
            // Lets the window repaint and the memo show its lines between statements. It also
            // delivers clicks in the middle of a build, which is why insaCalistir locks the
            // buttons and keeps m_calisiyor.
            QCoreApplication::processEvents();
            const bool tamam = c->exec(sql);
            if (!tamam && hata)
                *hata = c->lastError();
            return tamam;
        });
    b.setSeedPassword(&SchemaBuild::demoSeedPassword);
    b.setIncludeDeletedCompanies(true);
    // On SQL Server both logs go to the memo complete; the seed texts for company and period also
    // differ between the two kinds.
    if (b.kind() == Kind::SqlServer) {
        b.setSeedTexts(QStringLiteral("DEMO ŞİRKETİ"), QStringLiteral("2015"));
        b.setStatusLog([this, memo](const QString& s) { memoyaYaz(memo, s); });
        b.setProgressLog([this, memo](const QString& s) { memoyaYaz(memo, s); });
        return;
    }
    // The local form lists its failures ("Zaten Var :") and the count line,
    // no line per company or column.
    b.setSeedTexts(QStringLiteral("YENİ ŞİRKET"), QStringLiteral("2015"));
    b.setProgressLog([this, memo](const QString& s) {
        if (s.startsWith(QLatin1String("Zaten Var :")))
            memoyaYaz(memo, s);
    });
    b.setStatusLog([this, memo](const QString& s) {
        // Selected by the beginning of the builder's message, so a change of that wording there
        // would make the closing line disappear here.
        if (s.startsWith(QStringLiteral("Kurulum denetimi tamamlandı")))
            memoyaYaz(memo, s);
    });
}

bool TFrmDBIslem::insaCalistir(const std::function<bool(const SchemaCatalog&)>& is)
{
    // Refuses a second build while one is running, which can be asked for because the executor
    // processes events between statements.
    if (m_calisiyor)
        return false;
    SchemaCatalog katalog;
    if (!katalogYukle(&katalog))
        return false;
    // Set only after the catalog has loaded, so the early returns above have nothing to undo. The
    // buttons and the flag are restored whether the job succeeds or not.
    m_calisiyor = true;
    butonlar(false);
    const bool tamam = is(katalog);
    butonlar(true);
    m_calisiyor = false;
    return tamam;
}

void TFrmDBIslem::BTNDBKontrolClick()
{
    const bool tamam = insaCalistir([this](const SchemaCatalog& katalog) {
        const TMSSQLAyarlari a = Ayarlar();
        // The result is ignored on purpose: it is false for an existing database as well, and that
        // one still has to be scanned. Failures are judged by m_olusturmaHatasi.
        DBSQLOlustur(a.EdtServerName, a.EdtDataBaseName, a.EdtDBFileName, a.EdtDBFileDir);
        const bool olustu = m_olusturmaHatasi == 0;
        // Declared before the builder, so it is destroyed after it; the builder's executor holds a
        // pointer to this connection.
        std::unique_ptr<Connection> c;
        std::unique_ptr<SchemaBuild> b;
        if (SunucuKomutu) {
            b = std::make_unique<SchemaBuild>(katalog, Kind::SqlServer);
            b->setExecutor(SunucuKomutu);
        } else {
            QString hata;
            // Connects to the application's database instead of master, so this can only follow
            // the creation step above.
            c = Connection::open(OdbcBaglanti::Parametreler(ConnSQLStrTXT(a.EdtServerName, a.EdtDataBaseName, a.EdtUserID,
                                                                          a.EdtPassword, a.rbLoginInfo,
                                                                          a.CBInternetSQLAcik)),
                                 &hata);
            if (!c) {
                memoyaYaz(mmOlaylar, QStringLiteral("Hata :") + hata);
                return false;
            }
            b = std::make_unique<SchemaBuild>(katalog, *c);
        }
        insaciHazirla(*b, c.get(), mmOlaylar);
        // The scan stands first so that it runs even after a failed creation; with olustu in
        // front, && would skip it. The success message needs both.
        return b->TaramaBaslat() && olustu;
    });
    if (tamam)
        Dialogs::message(QStringLiteral("Şirket ve Dönem DB alanları başarıyla tarandı."));
}

void TFrmDBIslem::BTNTaramaBaslatClick()
{
    // Kept outside the job because the closing message shows the path too; capturing by reference
    // is fine since insaCalistir calls the job before returning.
    const QString yol = VeriDosyasi();
    const bool tamam = insaCalistir([this, &yol](const SchemaCatalog& katalog) {
        QDir().mkpath(VeriDizini());
        std::unique_ptr<Connection> c;
        QString hata;
        // Only a result of 0 leads to opening the file. Any other leaves c null and hata empty,
        // and the memo then names the path that could not be created.
        if (SchemaBuild::fnkCreateDBAccess(VeriDosyaAdi(), VeriDizini()) == 0) {
            vn::db::ConnectionParams p;
            p.kind = Kind::Local;
            p.path = yol;
            c = Connection::open(p, &hata);
        }
        if (!c) {
            memoyaYaz(mmAccess, QStringLiteral("Hata :") + (hata.isEmpty() ? yol + QStringLiteral(" oluşturulamadı.") : hata));
            return false;
        }
        SchemaBuild b(katalog, *c);
        insaciHazirla(b, c.get(), mmAccess);
        return b.TaramaBaslat();
    });
    if (tamam)
        Dialogs::message(QStringLiteral("Access Veri Tabanı Denetimi Tamamlandı.\rdb Yolu :\r") + yol);
}

}  // namespace KontrolPanel
