#pragma once

// The MySQL (MariaDB) connection settings: server, port, database, user and
// password, kept in the settings file (store TFonk::fnkAyarAlKaydetAccess;
// the password scrambled). The start-up connects with
//
//   auto c = vn::db::Connection::open(FrmMySQLConn->MySQLBagla(), &hata);
//
// The fields edit the live settings MySQLAyari() (core/BaglantiAyarlari.h).
// Defaults: "localhost", 3306, "vnuvestaDB", "root", no password. The window
// works like the SQL Server one: restore, save, "Bağlantı Testi" (which tests
// the saved settings), "Tamam" and "Kapat ".

#include "platform/db/Connection.h"
#include "platform/ui/Form.h"

#include <QString>

class QLineEdit;
class QPushButton;
class QSpinBox;

class TFrmMySQLConn : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmMySQLConn(QWidget* parent = nullptr);

    QLineEdit* EdtServerName = nullptr;     // "Sunucu :"
    QSpinBox* EdtPort = nullptr;            // "Port :"
    QLineEdit* EdtDataBaseName = nullptr;   // "Veri Tabanı :"
    QLineEdit* EdtUserID = nullptr;         // "Kullanıcı adı"
    QLineEdit* EdtPassword = nullptr;       // "Şifre", masked
    QPushButton* BTNBaglantiTesti = nullptr;  // "Bağlantı Testi"
    QPushButton* BTNTamam = nullptr;        // "Tamam": save and close
    QPushButton* BTNKapat = nullptr;        // "Kapat ": close

    // Restores the saved settings and returns the connection parameters.
    vn::db::ConnectionParams MySQLBagla();
    // The parameters of the fields as they stand.
    vn::db::ConnectionParams BaglantiParametreleri() const;
    // The connection described without its password (for BaglantiMetni and
    // messages): "DRIVER=MySQL;SERVER=..;PORT=..;DATABASE=..;UID=..".
    static QString BaglantiTanimi(const vn::db::ConnectionParams& p);

    void BTNGeriYukleConnStrClick();  // restore
    // Save; refused with a message when server or database is empty.
    // True when saved.
    bool BTNKaydetConnStrClick();
    void BTNTamamClick();
    void BTNKapatClick();
    void BTNBaglantiTestiClick();

protected:
    void FormShow() override;

private:
    void alanlariDoldur();
};

extern TFrmMySQLConn* FrmMySQLConn;
