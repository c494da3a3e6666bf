#include "database/FrmMSSQLConn.h"

#include "core/Fonk.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TFrmMSSQLConn* FrmMSSQLConn = nullptr;

namespace {

QString oku(const QString& ad, const QString& varsayilan, bool sifreli)
{
    if (!Fonk)
        return varsayilan;
    return Fonk->fnkAyarAlKaydetAccess(ad, varsayilan, AIGeriYukle, sifreli).toString();
}

void yaz(const QString& ad, const QString& deger, bool sifreli)
{
    if (Fonk)
        Fonk->fnkAyarAlKaydetAccess(ad, deger, AIKaydet, sifreli);
}

// An ODBC value as it may stand after "KEY=": in braces (with "}" doubled)
// when it would otherwise end early or change the string's meaning.
QString odbcDegeri(const QString& v)
{
    static const QString ozel = QStringLiteral(";{}=");
    bool ayrac = !v.isEmpty() && (v.front().isSpace() || v.back().isSpace());
    for (QChar c : v)
        ayrac = ayrac || ozel.contains(c);
    if (!ayrac)
        return v;
    QString s = v;
    s.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return u'{' + s + u'}';
}

}  // namespace

bool AyarMantiksal(const QString& deger)
{
    bool sayi = false;
    const int n = deger.trimmed().toInt(&sayi);
    if (sayi)
        return n != 0;
    return deger.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

TFrmMSSQLConn::TFrmMSSQLConn(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmMSSQLConn"));
    setWindowTitle(QStringLiteral("SQL Server Ayarları"));

    EdtServerName = vn::ui::named<QComboBox>(this, "EdtServerName");
    EdtServerName->setEditable(true);
    EdtServerName->setInsertPolicy(QComboBox::NoInsert);
    EdtDataBaseName = vn::ui::named<QComboBox>(this, "EdtDataBaseName");
    EdtDataBaseName->setEditable(true);
    EdtDataBaseName->setInsertPolicy(QComboBox::NoInsert);
    rbTrustedConnection = vn::ui::named<QRadioButton>(this, "rbTrustedConnection", QStringLiteral("Use Windows integrated security"));
    rbTrustedConnection->setChecked(true);
    rbLoginInfo = vn::ui::named<QRadioButton>(this, "rbLoginInfo", QStringLiteral("Use a specific user name and password"));
    EdtUserID = vn::ui::named<QLineEdit>(this, "EdtUserID", QStringLiteral("sa"));
    EdtPassword = vn::ui::named<QLineEdit>(this, "EdtPassword");
    EdtPassword->setEchoMode(QLineEdit::Password);
    CBInternetSQLAcik = vn::ui::named<QCheckBox>(this, "CBInternetSQLAcik", QStringLiteral("İnternet Veri Tabanınına Bağlan"));
    BTNDBListele = vn::ui::named<QPushButton>(this, "BTNDBListele", QStringLiteral("DBListele"));
    BTNBaglantiTesti = vn::ui::named<QPushButton>(this, "BTNBaglantiTesti", QStringLiteral("Bağlantı Testi"));
    BTNTamam = vn::ui::named<QPushButton>(this, "BTNTamam", QStringLiteral("Tamam"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("Kapat "));

    auto* sunucu = new QFormLayout;
    sunucu->addRow(QStringLiteral("Sunucu :"), EdtServerName);
    auto* giris = new QGroupBox(this);
    auto* girisDuzen = new QFormLayout(giris);
    girisDuzen->addRow(rbTrustedConnection);
    girisDuzen->addRow(rbLoginInfo);
    girisDuzen->addRow(QStringLiteral("Kullanıcı adı"), EdtUserID);
    girisDuzen->addRow(QStringLiteral("Şifre"), EdtPassword);
    auto* vt = new QHBoxLayout;
    vt->addWidget(EdtDataBaseName, 1);
    vt->addWidget(BTNDBListele);
    auto* vtDuzen = new QFormLayout;
    vtDuzen->addRow(QStringLiteral("Veri Tabanı :"), vt);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(BTNBaglantiTesti);
    dugmeler->addStretch();
    dugmeler->addWidget(BTNTamam);
    dugmeler->addWidget(BTNKapat);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(sunucu);
    ana->addWidget(giris);
    ana->addLayout(vtDuzen);
    ana->addWidget(CBInternetSQLAcik);
    ana->addLayout(dugmeler);

    connect(BTNTamam, &QPushButton::clicked, this, &TFrmMSSQLConn::BTNTamamClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmMSSQLConn::BTNKapatClick);
    connect(BTNDBListele, &QPushButton::clicked, this, &TFrmMSSQLConn::BTNDBListeleClick);
    connect(BTNBaglantiTesti, &QPushButton::clicked, this, &TFrmMSSQLConn::BTNBaglantiTestiClick);
    // Leaving the server field lists its databases.
    connect(EdtServerName->lineEdit(), &QLineEdit::editingFinished, this, &TFrmMSSQLConn::BTNDBListeleClick);
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

QString TFrmMSSQLConn::veriTabaniAdi() const
{
    return EdtDataBaseName->currentText();
}

void TFrmMSSQLConn::FormShow()
{
    // No enumerator of SQL Server sources here: the server is typed.
    BTNGeriYukleConnStrClick();
}

// ---------------------------------------------------------------- strings

QString TFrmMSSQLConn::OdbcMetni(const QString& sunucu, const QString& veriTabani, bool sqlGirisi,
                                 const QString& kullanici, const QString& sifre)
{
    QStringList p{QStringLiteral("DRIVER={FreeTDS}"), QStringLiteral("SERVER=") + odbcDegeri(sunucu)};
    if (!veriTabani.isEmpty())
        p << QStringLiteral("DATABASE=") + odbcDegeri(veriTabani);
    if (sqlGirisi)
        p << QStringLiteral("UID=") + odbcDegeri(kullanici) << QStringLiteral("PWD=") + odbcDegeri(sifre);
    else
        p << QStringLiteral("Trusted_Connection=Yes");
    p << QStringLiteral("TDS_Version=7.4");
    return p.join(u';');
}

QString TFrmMSSQLConn::SifresizMetin(const QString& odbcMetni)
{
    // Entries are KEY=value or KEY={value with }} for "}"}, separated by ";".
    QStringList kalan;
    const int n = odbcMetni.size();
    int i = 0;
    while (i < n) {
        const int bas = i;
        while (i < n && odbcMetni[i] != u'=' && odbcMetni[i] != u';')
            ++i;
        const QString anahtar = odbcMetni.mid(bas, i - bas).trimmed();
        if (i < n && odbcMetni[i] == u'=') {
            ++i;
            if (i < n && odbcMetni[i] == u'{') {
                ++i;
                while (i < n) {
                    if (odbcMetni[i] == u'}') {
                        if (i + 1 < n && odbcMetni[i + 1] == u'}') {
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    ++i;
                }
            }
            while (i < n && odbcMetni[i] != u';')
                ++i;
        }
        const QString girdi = odbcMetni.mid(bas, i - bas);
        if (i < n)
            ++i;  // the ";"
        if (anahtar.compare(QLatin1String("PWD"), Qt::CaseInsensitive) != 0
            && anahtar.compare(QLatin1String("Password"), Qt::CaseInsensitive) != 0 && !girdi.isEmpty())
            kalan << girdi;
    }
    return kalan.join(u';');
}

vn::db::ConnectionParams TFrmMSSQLConn::BaglantiParametreleri(const QString& odbcMetni)
{
    vn::db::ConnectionParams p;
    p.kind = vn::db::Kind::SqlServer;
    p.odbcConnectionString = odbcMetni;
    return p;
}

QString TFrmMSSQLConn::MSSQLBagla(const QString& DataBaseName)
{
    BTNGeriYukleConnStrClick();
    return OdbcMetni(EdtServerName->currentText(), DataBaseName.isEmpty() ? QStringLiteral("master") : DataBaseName,
                     rbLoginInfo->isChecked(), EdtUserID->text(), EdtPassword->text());
}

QString TFrmMSSQLConn::SQLConnSelf(const QString& ServerName)
{
    return OdbcMetni(ServerName, QString(), rbLoginInfo->isChecked(), EdtUserID->text(), EdtPassword->text());
}

void TFrmMSSQLConn::DatabasesOnServer(QStringList& Databases, const QString& ServerName)
{
    if (!SonDataBaseAdi.isEmpty())
        Databases << SonDataBaseAdi;
    QString hata;
    auto c = vn::db::Connection::open(BaglantiParametreleri(SQLConnSelf(ServerName)), &hata);
    if (!c)
        return;
    QSqlQuery q = c->query(QStringLiteral("select * from sys.databases"));
    while (q.next())
        Databases << q.value(QStringLiteral("name")).toString();
}

// ---------------------------------------------------------------- restore and save

void TFrmMSSQLConn::BTNGeriYukleConnStrClick()
{
    EdtServerName->setEditText(oku(QStringLiteral("SQLServerName"), EdtServerName->currentText(), false));
    const QString kullanici = oku(QStringLiteral("SQLUserID"), EdtUserID->text(), true);
    const QString sifre = oku(QStringLiteral("SQLPassword"), EdtPassword->text(), true);
    EdtUserID->setText(kullanici);
    EdtPassword->setText(sifre);
    SonDataBaseAdi = oku(QStringLiteral("SQLDataBaseName"), veriTabaniAdi(), true);
    EdtDataBaseName->setEditText(SonDataBaseAdi);
    if (!kullanici.isEmpty() && !sifre.isEmpty())
        rbLoginInfo->setChecked(true);
    CBInternetSQLAcik->setChecked(AyarMantiksal(
        oku(QStringLiteral("SQLCBInternetSQLAcik"), AyarMantiksalMetin(CBInternetSQLAcik->isChecked()), false)));

    const QString sunucu = EdtServerName->currentText();
    if (sunucu.isEmpty())
        return;
    EdtDataBaseName->clear();
    QStringList liste;
    DatabasesOnServer(liste, sunucu);
    EdtDataBaseName->addItems(liste);
    const int i = EdtDataBaseName->findText(oku(QStringLiteral("SQLDataBaseName"), veriTabaniAdi(), true),
                                            Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (i >= 0)
        EdtDataBaseName->setCurrentIndex(i);
}

void TFrmMSSQLConn::BTNKaydetConnStrClick()
{
    if (veriTabaniAdi().isEmpty())
        return;
    yaz(QStringLiteral("SQLServerName"), EdtServerName->currentText(), false);
    yaz(QStringLiteral("SQLUserID"), EdtUserID->text(), true);
    yaz(QStringLiteral("SQLPassword"), EdtPassword->text(), true);
    yaz(QStringLiteral("SQLDataBaseName"), veriTabaniAdi(), true);
    yaz(QStringLiteral("SQLCBInternetSQLAcik"), AyarMantiksalMetin(CBInternetSQLAcik->isChecked()), false);
    vn::ui::Dialogs::message(QStringLiteral("Bağlantı Yapılandırması başarıyla kaydedildi."));
    // A machine with its own SQL Server settings is no terminal of an Access main machine.
    yaz(QStringLiteral("AnaMakineyeBaglan"), QStringLiteral("0"), false);
}

// ---------------------------------------------------------------- buttons

void TFrmMSSQLConn::BTNTamamClick()
{
    BTNKaydetConnStrClick();
    closeWithResult(vn::ui::mrOk);
}

void TFrmMSSQLConn::BTNKapatClick()
{
    closeWithResult(vn::ui::mrCancel);
}

void TFrmMSSQLConn::BTNDBListeleClick()
{
    const QString sunucu = EdtServerName->currentText();
    if (sunucu.isEmpty())
        return;
    EdtDataBaseName->clear();
    QStringList liste;
    DatabasesOnServer(liste, sunucu);
    EdtDataBaseName->addItems(liste);
    if (EdtDataBaseName->count() > 0)
        EdtDataBaseName->setCurrentIndex(0);
}

void TFrmMSSQLConn::BTNBaglantiTestiClick()
{
    const QString metin = MSSQLBagla(veriTabaniAdi());
    QString hata;
    auto c = vn::db::Connection::open(BaglantiParametreleri(metin), &hata);
    if (c) {
        c.reset();
        vn::ui::Dialogs::message(QStringLiteral("Bağlantı Başarılı! \r") + SifresizMetin(metin));
    } else {
        vn::ui::Dialogs::message(QStringLiteral("Bağlantı Başarısız.."));
    }
}
