/*
 * Edits the MySQL connection settings and turns them into connection parameters. The live settings
 * MySQLAyari() are the shared state: a typed value goes straight into them, saving writes them to
 * the settings file, and a restore loads them from there and refills the fields. MySQLBagla and
 * the connection test restore first, so they work with the stored values and drop what was typed
 * but not saved.
 */
#include "database/FrmMySQLConn.h"

#include "core/BaglantiAyarlari.h"
#include "core/ui/AyarDosyasiErisimi.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFrmMySQLConn* FrmMySQLConn = nullptr;

TFrmMySQLConn::TFrmMySQLConn(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmMySQLConn"));
    setWindowTitle(QStringLiteral("MySQL Ayarları"));

    EdtServerName = vn::ui::named<QLineEdit>(this, "EdtServerName", QStringLiteral("localhost"));
    EdtPort = vn::ui::named<QSpinBox>(this, "EdtPort");
    // The range has to come before the value: a QSpinBox starts with 0..99, and setValue(3306)
    // would be cut down to 99.
    EdtPort->setRange(1, 65535);
    EdtPort->setValue(3306);
    EdtDataBaseName = vn::ui::named<QLineEdit>(this, "EdtDataBaseName", QStringLiteral("vnuvestaDB"));
    EdtUserID = vn::ui::named<QLineEdit>(this, "EdtUserID", QStringLiteral("root"));
    EdtPassword = vn::ui::named<QLineEdit>(this, "EdtPassword");
    EdtPassword->setEchoMode(QLineEdit::Password);
    BTNBaglantiTesti = vn::ui::named<QPushButton>(this, "BTNBaglantiTesti", QStringLiteral("Bağlantı Testi"));
    BTNTamam = vn::ui::named<QPushButton>(this, "BTNTamam", QStringLiteral("Tamam"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("Kapat "));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Sunucu :"), EdtServerName);
    form->addRow(QStringLiteral("Port :"), EdtPort);
    form->addRow(QStringLiteral("Veri Tabanı :"), EdtDataBaseName);
    form->addRow(QStringLiteral("Kullanıcı adı"), EdtUserID);
    form->addRow(QStringLiteral("Şifre"), EdtPassword);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(BTNBaglantiTesti);
    dugmeler->addStretch();
    dugmeler->addWidget(BTNTamam);
    dugmeler->addWidget(BTNKapat);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(form);
    ana->addLayout(dugmeler);

    connect(BTNBaglantiTesti, &QPushButton::clicked, this, &TFrmMySQLConn::BTNBaglantiTestiClick);
    connect(BTNTamam, &QPushButton::clicked, this, &TFrmMySQLConn::BTNTamamClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmMySQLConn::BTNKapatClick);
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });

    // The fields edit the live settings.
    alanlariDoldur();
    // Connected after the first fill, so the preset texts above never reach the live settings.
    // From here on a change made by code, such as a restore, is written back as well as one made
    // by typing.
    connect(EdtServerName, &QLineEdit::textChanged, this, [](const QString& t) { MySQLAyari().EdtServerName = t; });
    connect(EdtPort, &QSpinBox::valueChanged, this, [](int v) { MySQLAyari().EdtPort = v; });
    connect(EdtDataBaseName, &QLineEdit::textChanged, this, [](const QString& t) { MySQLAyari().EdtDataBaseName = t; });
    connect(EdtUserID, &QLineEdit::textChanged, this, [](const QString& t) { MySQLAyari().EdtUserID = t; });
    connect(EdtPassword, &QLineEdit::textChanged, this, [](const QString& t) { MySQLAyari().EdtPassword = t; });
}

void TFrmMySQLConn::alanlariDoldur()
{
    // Works on a copy, because setting a field fires its handler, which writes to MySQLAyari()
    // while this method is still reading. The port is clamped to the range of the spin box: a
    // stored 70000 is shown as 65535.
    const TMySQLAyarlari a = MySQLAyari();
    EdtServerName->setText(a.EdtServerName);
    EdtPort->setValue(a.EdtPort);
    EdtDataBaseName->setText(a.EdtDataBaseName);
    EdtUserID->setText(a.EdtUserID);
    EdtPassword->setText(a.EdtPassword);
}

void TFrmMySQLConn::FormShow()
{
    BTNGeriYukleConnStrClick();
}

vn::db::ConnectionParams TFrmMySQLConn::BaglantiParametreleri() const
{
    return MySQLAyari().BaglantiParametreleri();
}

QString TFrmMySQLConn::BaglantiTanimi(const vn::db::ConnectionParams& p)
{
    return TMySQLAyarlari::BaglantiTanimi(p);
}

vn::db::ConnectionParams TFrmMySQLConn::MySQLBagla()
{
    // The restore replaces the live settings before the parameters are built from them;
    // BaglantiParametreleri alone would give the values as typed.
    BTNGeriYukleConnStrClick();
    return BaglantiParametreleri();
}

void TFrmMySQLConn::BTNGeriYukleConnStrClick()
{
    MySQLAyari() = TMySQLAyarlari::Yukle(MySQLAyari(), AyarDosyasiOkuyucu());
    alanlariDoldur();
}

bool TFrmMySQLConn::BTNKaydetConnStrClick()
{
    QString hata;
    // Three outcomes: a text in hata is shown; false with an empty hata stays silent, as the error
    // window has already been up; true with an empty hata reports success.
    const bool tamam = MySQLAyari().Kaydet(AyarDosyasiYazici(), &hata);
    // A failed write has shown the error window.
    if (!hata.isEmpty())
        vn::ui::Dialogs::message(hata);
    else if (tamam)
        vn::ui::Dialogs::message(QStringLiteral("Bağlantı Yapılandırması başarıyla kaydedildi."));
    return tamam;
}

void TFrmMySQLConn::BTNTamamClick()
{
    // A refused or failed save leaves the window open with the typed values still in the fields.
    if (!BTNKaydetConnStrClick())
        return;
    closeWithResult(vn::ui::mrOk);
}

void TFrmMySQLConn::BTNKapatClick()
{
    closeWithResult(vn::ui::mrCancel);
}

void TFrmMySQLConn::BTNBaglantiTestiClick()
{
    // One set of parameters serves the connection and the message, so the text describes exactly
    // what was tried.
    const vn::db::ConnectionParams p = MySQLBagla();
    QString hata;
    auto c = vn::db::Connection::open(p, &hata);
    if (c) {
        // The connection is given up before the message, so none is held while the user reads it.
        c.reset();
        vn::ui::Dialogs::message(QStringLiteral("Bağlantı Başarılı! \r") + BaglantiTanimi(p));
    } else {
        vn::ui::Dialogs::message(QStringLiteral("Bağlantı Başarısız.."));
    }
}
