#pragma once

// The start-up of the main program in a test: the windows of the program
// block that the start-up uses, around the main window, with the setup
// window, the login and the splash played by scripts; the end of the program
// is recorded, not carried out.
//
//   vn::test::ProgramBaslangici b(tempPath("kayit"));
//   b.girisBetigi("admin", vn::test::ilkYoneticiSifresi());
//   ASSERT_TRUE(b.baslat());          // the main window shows, the menu is laid out
//   FrmAnaForm->BirKezCalisIlkAyarTimer();

#include "platform/db/Connection.h"

#include <QElapsedTimer>
#include <functional>
#include <QLocale>
#include <QString>

namespace vn::test {

QString ilkYoneticiSifresi();
// What the first login of "admin" sets in place of the initial password.
QString yeniYoneticiSifresi();
// The password that opens "admin" now: the initial one until its first
// login replaced it.
QString gecerliYoneticiSifresi();
void dosyaYaz(const QString& yol, const QByteArray& icerik);
// VNUVESTA_HOME of the test.
QString programKlasoru();
// A local data file built from the catalog, once per test process; tests
// that need an existing installation copy it.
QString hazirVeriDosyasi();
// Once the program asked to end (QCoreApplication::exit) every later modal
// loop of the test process would return at once: one empty application loop
// clears the request.
void cikisIsteginiTemizle();

// A MySQL installation on the test's database: its schema built, DBAyar.ini
// naming MySQL and the connection settings saved in the settings file.
void mysqlKurulumu(vn::db::Connection& db, const vn::db::ConnectionParams& p);
// Only DBAyar.ini and the connection settings (the database left as it is).
void mysqlBaglantisiniKaydet(const vn::db::ConnectionParams& p);

class ProgramBaslangici {
public:
    explicit ProgramBaslangici(const QString& kayitDefteri);
    ~ProgramBaslangici();

    // The main window first, then the windows the start-up calls.
    void olustur();
    // Every window, those made on first use too; the main window last.
    void kaldir();

    // Every showing of the login window types the name and password and
    // presses "GİRİŞ YAP"; the window closes with the script's end. The
    // initial administrator password stands for the one that opens "admin"
    // now (its first login replaces it: TFrmYeniSifre's script).
    void girisBetigi(const QString& ad, const QString& sifre, const QString& ekranGoruntusu = QString());

    // The start-up as the program block runs it; true when the main window showed.
    bool baslat();

    // The exit code the start-up ended with, -1 while the program goes on.
    int cikisKodu() const;
    int kurulumGosterildi = 0;
    int sunucuTaramasi = 0;
    int sifreDegisti = 0;
    int girisGosterildi = 0;
    int acilisGosterildi = 0;
    int iletisimSayfasi = 0;
    qint64 girisSuresiMs = -1;
    QElapsedTimer saat;

private:
    QLocale m_yerel;
    // The start-up fills the service slots; they are put back at the end.
    std::function<void()> m_servisler;
};

}  // namespace vn::test
