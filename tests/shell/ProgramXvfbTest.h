#pragma once

// The real program on a virtual X display, driven by keys and clicks as a
// user would, on the local engine and on MariaDB: the base of the tests that
// walk a road through its windows.
//
//   class FooXvfbTest : public vn::test::ProgramXvfbTest { ... };
//   TEST_P(FooXvfbTest, X) { programiBaslat(); const QString ana = ilkGiris(); ... }
//
// Clicks go to places inside each window (windows open where they always
// open); every step waits for the window it brings.

#include "support/DbFixture.h"
#include "support/XvfbEkrani.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace vn::test {

class ProgramXvfbTest : public DbTest {
protected:
    // Tools the test needs beyond the display's; screenshots are named
    // <resimOneki>-<engine>-<name>.png.
    ProgramXvfbTest(QStringList araclar, QString resimOneki);

    void SetUp() override;
    void TearDown() override;

    QString veriDosyasi() const;
    QString motor() const;

    // Starts the program on the display.
    void programiBaslat();
    // Ends the program and waits for it.
    void programiKapat();
    // The first login of "admin": the initial password, then the new one it
    // must be replaced with; the main window's id.
    QString ilkGiris();
    // A later login of "admin" with the new password; the main window's id.
    QString giris();

    QString pencere(const QString& ad, int ms = 30000);
    bool kapandi(const QString& ad, int ms = 15000);
    // The program's message box: Enter on its button.
    void mesajiGec();
    void tikla(const QString& w, int x, int y) { m_ekran.tikla(w, x, y); }
    void yaz(const QString& w, const QString& metin) { m_ekran.yaz(w, metin); }
    void tuslar(const QString& w, const QStringList& t) { m_ekran.tuslar(w, t); }
    // Keys to whatever has the focus (an open menu).
    void tusla(const QStringList& t);
    void resim(const QString& ad);
    // A field of a window: a click in it, its text replaced.
    void alanaYaz(const QString& w, int x, int y, const QString& metin);

    // "Cari Hesap" > "Cari Ekle": an account card by code and title (ASCII:
    // xdotool now and then drops a Turkish letter on a loaded machine).
    void cariKartiEkle(const QString& ana, const QString& kod, const QString& unvan);
    // "Stok" > "Stok Ekle": a stock card with its sales price without VAT.
    void stokKartiEkle(const QString& ana, const QString& barkod, const QString& kod, const QString& ad,
                       const QString& fiyat);
    // "Fatura/İrsaliye" > entry `sira` of the menu (1 = "Fatura İşlemleri").
    void faturaMenusu(const QString& ana, int sira);
    // "Fatura/İrsaliye" > "İrsaliye" > its sira-th entry.
    void irsaliyeMenusu(const QString& ana, int sira);
    // The newest header of HareketTurKodu kod, waited for (a document window
    // writes it a moment after its account was picked); 0 when none came.
    // Needs kontrolAc().
    int sonBaslik(int kod);
    // A double click on a row of a list window.
    void ciftTikla(const QString& w, int x, int y);
    // Ctrl+F6 in a document window's account box, the picker searched for
    // arama, "SEÇİMİ UYGULA".
    void belgeCarisiSec(const QString& w, const QString& arama);
    // The account picker that shows: searched for arama, "SEÇİMİ UYGULA".
    void cariSeciminiUygula(const QString& arama);
    // The print preview that shows: "Dışa Aktar" > PDF into pdf, then
    // closed; the PDF's text (pdftotext -layout), empty when none came.
    QString onizlemeyiPdfeAktar(const QString& pdf);

    // A connection of the test's own to the program's data.
    void kontrolAc();
    double sayi(const QString& sql, const QVariantList& p = {});

    XvfbEkrani m_ekran;
    QProcessEnvironment m_ortam;
    QProcess m_vnuvesta;
    QString m_program;
    std::unique_ptr<vn::db::Connection> m_kontrol;

private:
    QStringList m_araclar;
    QString m_resimOneki;
};

}  // namespace vn::test
