/*
 * Edits the SQL Server connection settings, lists the databases of the typed server and tests a
 * connection. The fields and MSSQLAyari() mirror each other: alanlariDoldur copies the settings
 * into the fields, and the handlers connected in the constructor write each edit straight back.
 * BTNGeriYukleConnStrClick replaces the live settings with the stored ones; it runs when the
 * window is shown and inside MSSQLBagla, so both discard unsaved edits. BTNKaydetConnStrClick
 * writes the live settings out, and BTNTamamClick closes the window unless a value was refused.
 */
#include "database/FrmMSSQLConn.h"

#include "core/BaglantiAyarlari.h"
#include "core/ui/AyarDosyasiErisimi.h"
#include "database/VeriTabaniSQL.h"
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

TFrmMSSQLConn::TFrmMSSQLConn(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmMSSQLConn"));
    setWindowTitle(QStringLiteral("SQL Server Ayarları"));

    EdtServerName = vn::ui::named<QComboBox>(this, "EdtServerName");
    // lineEdit() is null until the box is editable, and the constructor connects to it further
    // down.
    EdtServerName->setEditable(true);
    // Typed text stays in the edit and does not become an entry of the list.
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

    // The fields edit the live settings: a value typed and not saved counts
    // for every reader until the next restore.
    alanlariDoldur();
    // Connected after the first fill, so building the window does not write to the settings. Later
    // fills do run these handlers.
    connect(EdtServerName, &QComboBox::editTextChanged, this, [](const QString& t) { MSSQLAyari().EdtServerName = t; });
    connect(EdtDataBaseName, &QComboBox::editTextChanged, this,
            [](const QString& t) { MSSQLAyari().EdtDataBaseName = t; });
    // One handler is enough for the pair: the two buttons exclude each other, so choosing
    // rbTrustedConnection toggles this one off and stores false.
    connect(rbLoginInfo, &QRadioButton::toggled, this, [](bool b) { MSSQLAyari().rbLoginInfo = b; });
    connect(EdtUserID, &QLineEdit::textChanged, this, [](const QString& t) { MSSQLAyari().EdtUserID = t; });
    connect(EdtPassword, &QLineEdit::textChanged, this, [](const QString& t) { MSSQLAyari().EdtPassword = t; });
    connect(CBInternetSQLAcik, &QCheckBox::toggled, this, [](bool b) { MSSQLAyari().CBInternetSQLAcik = b; });
}

void TFrmMSSQLConn::alanlariDoldur()
{
    // A copy, not a reference: each setter below can fire a handler that writes to MSSQLAyari()
    // while the rest is still being read.
    const TMSSQLAyarlari a = MSSQLAyari();
    EdtServerName->setEditText(a.EdtServerName);
    EdtDataBaseName->setEditText(a.EdtDataBaseName);
    (a.rbLoginInfo ? rbLoginInfo : rbTrustedConnection)->setChecked(true);
    EdtUserID->setText(a.EdtUserID);
    EdtPassword->setText(a.EdtPassword);
    CBInternetSQLAcik->setChecked(a.CBInternetSQLAcik);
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
    return OdbcBaglanti::Metin(sunucu, veriTabani, sqlGirisi, kullanici, sifre);
}

QString TFrmMSSQLConn::SifresizMetin(const QString& odbcMetni)
{
    return OdbcBaglanti::SifresizMetin(odbcMetni);
}

vn::db::ConnectionParams TFrmMSSQLConn::BaglantiParametreleri(const QString& odbcMetni)
{
    return OdbcBaglanti::Parametreler(odbcMetni);
}

QString TFrmMSSQLConn::MSSQLBagla(const QString& DataBaseName)
{
    // The stored settings are restored first, so the text is built from them and only the database
    // name comes from the caller.
    BTNGeriYukleConnStrClick();
    return MSSQLAyari().OdbcMetni(DataBaseName);
}

QString TFrmMSSQLConn::SQLConnSelf(const QString& ServerName)
{
    const TMSSQLAyarlari& a = MSSQLAyari();
    // The database name is left empty, because this text serves to ask the server which databases
    // it has, before one is chosen.
    return OdbcMetni(ServerName, QString(), a.rbLoginInfo, a.EdtUserID, a.EdtPassword);
}

void TFrmMSSQLConn::DatabasesOnServer(QStringList& Databases, const QString& ServerName)
{
    // The last stored name goes first and needs no connection, so the list offers it even when the
    // server does not answer. Names are appended; the caller passes an empty list if it wants only
    // these.
    if (!SonDataBaseAdi.isEmpty())
        Databases << SonDataBaseAdi;
    QString hata;
    auto c = vn::db::Connection::open(BaglantiParametreleri(SQLConnSelf(ServerName)), &hata);
    // A failed connection is not reported: this also runs when the server field is left, where the
    // name may be only half typed.
    if (!c)
        return;
    QSqlQuery q = c->query(VeriTabaniSQL::SunucuVeriTabanlari());
    while (q.next())
        Databases << q.value(QStringLiteral("name")).toString();
}

// ---------------------------------------------------------------- restore and save

void TFrmMSSQLConn::BTNGeriYukleConnStrClick()
{
    MSSQLAyari() = TMSSQLAyarlari::Yukle(MSSQLAyari(), AyarDosyasiOkuyucu());
    // Kept apart from the live settings, because refilling the box below changes its edit text,
    // and the handler writes that text into MSSQLAyari().EdtDataBaseName. This copy is what brings
    // the stored name back.
    SonDataBaseAdi = MSSQLAyari().EdtDataBaseName;
    alanlariDoldur();

    const QString sunucu = MSSQLAyari().EdtServerName;
    // Without a server there is nothing to list, and the database field keeps what alanlariDoldur
    // put there.
    if (sunucu.isEmpty())
        return;
    EdtDataBaseName->clear();
    QStringList liste;
    DatabasesOnServer(liste, sunucu);
    EdtDataBaseName->addItems(liste);
    // Whole names are compared, with case. A stored name is found at index 0, where
    // DatabasesOnServer put it. An empty one is not found, and the else branch then empties the
    // edit, so the first database of the server is not chosen by accident.
    const int i = EdtDataBaseName->findText(SonDataBaseAdi, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (i >= 0)
        EdtDataBaseName->setCurrentIndex(i);
    else
        EdtDataBaseName->setEditText(SonDataBaseAdi);
}

bool TFrmMSSQLConn::BTNKaydetConnStrClick()
{
    // Tells BTNTamamClick why a save returned false: it is set only when a value was refused with
    // a message, not for an empty database name or a write that has already shown its own error.
    m_reddedildi = false;
    if (veriTabaniAdi().isEmpty())
        return false;
    // A failed write has shown the error window; a refused value is shown here.
    QString hata;
    // A machine with its own SQL Server settings is no terminal of a
    // local-engine main machine: AnaMakineyeBaglan "0" goes with them.
    const bool tamam = MSSQLAyari().Kaydet(AyarDosyasiYazici(), &hata,
                                           {{QStringLiteral("AnaMakineyeBaglan"), QStringLiteral("0"), false}});
    if (tamam) {
        vn::ui::Dialogs::message(QStringLiteral("Bağlantı Yapılandırması başarıyla kaydedildi."));
    } else if (!hata.isEmpty()) {
        m_reddedildi = true;
        vn::ui::Dialogs::message(hata);
    }
    return tamam;
}

// ---------------------------------------------------------------- buttons

void TFrmMSSQLConn::BTNTamamClick()
{
    // The flag is tested and not the returned value: only a refused value, which the user can
    // correct here, keeps the window open.
    BTNKaydetConnStrClick();
    if (m_reddedildi)
        return;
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
    // Entries added to an empty box select the first one, so the edit and the live settings take
    // the first name: the last stored database if there is one, otherwise the first the server
    // returned.
    EdtDataBaseName->addItems(liste);
    if (EdtDataBaseName->count() > 0)
        EdtDataBaseName->setCurrentIndex(0);
}

void TFrmMSSQLConn::BTNBaglantiTestiClick()
{
    // The name is read before MSSQLBagla restores the stored settings and refills the fields, so
    // the database shown at the click is the one tested.
    const QString metin = MSSQLBagla(veriTabaniAdi());
    QString hata;
    auto c = vn::db::Connection::open(BaglantiParametreleri(metin), &hata);
    if (c) {
        // The connection is let go before the message, which waits for the user, so it is not held
        // open meanwhile.
        c.reset();
        // metin was built with the password, so the window shows the text returned by
        // SifresizMetin instead.
        vn::ui::Dialogs::message(QStringLiteral("Bağlantı Başarılı! \r") + SifresizMetin(metin));
    } else {
        vn::ui::Dialogs::message(QStringLiteral("Bağlantı Başarısız.."));
    }
}
