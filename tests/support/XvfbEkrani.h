#pragma once

// A virtual X display for tests that run a program itself and drive it with
// xdotool as a user would, with a tray host (trayer) when asked:
//
//   vn::test::XvfbEkrani ekran;
//   if (const QString eksik = ekran.eksikArac(); !eksik.isEmpty()) GTEST_SKIP() << eksik;   // FAIL under CI
//   ASSERT_TRUE(ekran.baslat(tmp.path()));
//   program.setProcessEnvironment(ekran.ortam());          // DISPLAY, xcb, VNUVESTA_HOME, ...
//   const QString w = ekran.pencereBekle("Program Giri", 60000, &program);
//   ekran.yaz(w, "admin"); ekran.tuslar(w, {"Tab", "Return"});
//   ekran.ekranGoruntusu("x.png");                         // <build>/screenshots
//
// Everything it started ends with it.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace vn::test {

class XvfbEkrani {
public:
    XvfbEkrani() = default;
    ~XvfbEkrani();
    XvfbEkrani(const XvfbEkrani&) = delete;
    XvfbEkrani& operator=(const XvfbEkrani&) = delete;

    // The first of the tools (Xvfb, xdotool, import, and those given) that is
    // not installed, with the hint to install it; empty when all are there.
    static QString eksikArac(const QStringList& digerleri = {});

    // Starts the display (1280x800). The programs' environment gets DISPLAY,
    // the xcb platform, VNUVESTA_HOME = klasor/VNuvesta and the
    // configuration and runtime folders in klasor.
    bool baslat(const QString& klasor);
    // Starts trayer at the bottom right and waits for it; false when it did not come.
    bool tepsiBaslat();

    const QProcessEnvironment& ortam() const { return m_ortam; }

    // Runs a tool on the display; its output, trimmed.
    QString calistir(const QString& arac, const QStringList& argumanlar) const;
    // The first visible window whose name matches (a regular expression), once
    // it can take input; empty after the time or when `program` ended.
    QString pencereBekle(const QString& ad, int ms = 60000, const QProcess* program = nullptr) const;
    bool gorunur(const QString& ad) const;
    void tuslar(const QString& pencere, const QStringList& tuslar) const;
    void yaz(const QString& pencere, const QString& metin) const;
    // A click at x, y of the window; negative values count from the right or bottom.
    void tikla(const QString& pencere, int x, int y, int dugme = 1) const;
    // The whole screen into <build>/screenshots/<dosya>.
    void ekranGoruntusu(const QString& dosya) const;

private:
    QProcess m_xvfb;
    QProcess m_tepsi;
    QProcessEnvironment m_ortam;
};

}  // namespace vn::test
