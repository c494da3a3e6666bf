#include "database/FrmMySQLConn.h"

#include "core/Fonk.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFrmMySQLConn* FrmMySQLConn = nullptr;

namespace {

QString oku(const QString& ad, const QString& varsayilan, bool sifreli)
{
    if (!Fonk)
        return varsayilan;
    return Fonk->fnkAyarAlKaydetAccess(ad, varsayilan, AIGeriYukle, sifreli).toString();
}

bool yaz(const QString& ad, const QString& deger, bool sifreli)
{
    bool tamam = false;
    if (Fonk)
        Fonk->fnkAyarAlKaydetAccess(ad, deger, AIKaydet, sifreli, &tamam);
    return tamam;
}

}  // namespace

TFrmMySQLConn::TFrmMySQLConn(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmMySQLConn"));
    setWindowTitle(QStringLiteral("MySQL Ayarları"));

    EdtServerName = vn::ui::named<QLineEdit>(this, "EdtServerName", QStringLiteral("localhost"));
    EdtPort = vn::ui::named<QSpinBox>(this, "EdtPort");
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
}

void TFrmMySQLConn::FormShow()
{
    BTNGeriYukleConnStrClick();
}

vn::db::ConnectionParams TFrmMySQLConn::BaglantiParametreleri() const
{
    vn::db::ConnectionParams p;
    p.kind = vn::db::Kind::MySql;
    p.host = EdtServerName->text().trimmed();
    p.port = EdtPort->value();
    p.database = EdtDataBaseName->text().trimmed();
    p.user = EdtUserID->text();
    p.password = EdtPassword->text();
    return p;
}

QString TFrmMySQLConn::BaglantiTanimi(const vn::db::ConnectionParams& p)
{
    return QStringLiteral("DRIVER=MySQL;SERVER=%1;PORT=%2;DATABASE=%3;UID=%4").arg(p.host).arg(p.port).arg(p.database, p.user);
}

vn::db::ConnectionParams TFrmMySQLConn::MySQLBagla()
{
    BTNGeriYukleConnStrClick();
    return BaglantiParametreleri();
}

void TFrmMySQLConn::BTNGeriYukleConnStrClick()
{
    EdtServerName->setText(oku(QStringLiteral("MySQLServerName"), EdtServerName->text(), false));
    bool sayi = false;
    const int port = oku(QStringLiteral("MySQLPort"), QString::number(EdtPort->value()), false).trimmed().toInt(&sayi);
    EdtPort->setValue(sayi && port >= 1 && port <= 65535 ? port : 3306);
    EdtDataBaseName->setText(oku(QStringLiteral("MySQLDataBaseName"), EdtDataBaseName->text(), false));
    EdtUserID->setText(oku(QStringLiteral("MySQLUserID"), EdtUserID->text(), false));
    EdtPassword->setText(oku(QStringLiteral("MySQLPassword"), EdtPassword->text(), true));
}

bool TFrmMySQLConn::BTNKaydetConnStrClick()
{
    if (EdtServerName->text().trimmed().isEmpty()) {
        vn::ui::Dialogs::message(QStringLiteral("Sunucu adı boş olamaz."));
        return false;
    }
    if (EdtDataBaseName->text().trimmed().isEmpty()) {
        vn::ui::Dialogs::message(QStringLiteral("Veri tabanı adı boş olamaz."));
        return false;
    }
    const bool tamam = yaz(QStringLiteral("MySQLServerName"), EdtServerName->text().trimmed(), false)
                       && yaz(QStringLiteral("MySQLPort"), QString::number(EdtPort->value()), false)
                       && yaz(QStringLiteral("MySQLDataBaseName"), EdtDataBaseName->text().trimmed(), false)
                       && yaz(QStringLiteral("MySQLUserID"), EdtUserID->text(), false)
                       && yaz(QStringLiteral("MySQLPassword"), EdtPassword->text(), true);
    // A failed write has shown the error window.
    if (tamam)
        vn::ui::Dialogs::message(QStringLiteral("Bağlantı Yapılandırması başarıyla kaydedildi."));
    return tamam;
}

void TFrmMySQLConn::BTNTamamClick()
{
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
    const vn::db::ConnectionParams p = MySQLBagla();
    QString hata;
    auto c = vn::db::Connection::open(p, &hata);
    if (c) {
        c.reset();
        vn::ui::Dialogs::message(QStringLiteral("Bağlantı Başarılı! \r") + BaglantiTanimi(p));
    } else {
        vn::ui::Dialogs::message(QStringLiteral("Bağlantı Başarısız.."));
    }
}
