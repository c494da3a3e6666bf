// The stand-in caller-ID device: a line per call on an owner-only local
// socket, fields cut to their bounds, an over-long line dropping the
// connection, a second device taking the socket over.
#include "platform/sys/CallerIdDevice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vn::sys::LocalCallerIdDevice;

namespace {

struct Arama {
    QString numara, tarih, metin;
};

class CallerIdDeviceTest : public ::testing::Test {
protected:
    QString yol() const { return dir.path() + u'/' + LocalCallerIdDevice::socketName(); }
    void bagla(LocalCallerIdDevice& d)
    {
        QObject::connect(&d, &vn::sys::CallerIdDevice::callerId, &d,
                         [this](const QString&, const QString&, const QString& n, const QString& t, const QString& m) {
                             aramalar.push_back({n, t, m});
                         });
    }
    // Sends the bytes and waits until the device has read them (or the socket dropped).
    void gonder(const QByteArray& veri, size_t beklenen)
    {
        QLocalSocket s;
        s.connectToServer(yol());
        ASSERT_TRUE(s.waitForConnected(2000));
        s.write(veri);
        s.flush();
        QElapsedTimer t;
        t.start();
        while (aramalar.size() < beklenen && t.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    QTemporaryDir dir;
    std::vector<Arama> aramalar;
};

TEST_F(CallerIdDeviceTest, ALinePerCallBoundedAndOwnerOnly)
{
    LocalCallerIdDevice d(yol());
    ASSERT_TRUE(d.start());
    bagla(d);
    EXPECT_EQ(QFile::permissions(yol()) & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFile::Permissions());
    gonder("05321112233\t18.12.2026 10:15\tHat 1\n\t\tno number\n 0312 1\n", 2);
    ASSERT_EQ(aramalar.size(), 2u);
    EXPECT_EQ(aramalar[0].numara, QStringLiteral("05321112233"));
    EXPECT_EQ(aramalar[0].tarih, QStringLiteral("18.12.2026 10:15"));
    EXPECT_EQ(aramalar[0].metin, QStringLiteral("Hat 1"));
    EXPECT_EQ(aramalar[1].numara, QStringLiteral("0312 1"));
    EXPECT_TRUE(aramalar[1].metin.isEmpty());

    // Long fields are cut; a line past the bound is refused.
    gonder(QByteArray(100, '5') + '\t' + QByteArray(100, '1') + '\t' + QByteArray(500, 'x') + '\n', 3);
    ASSERT_EQ(aramalar.size(), 3u);
    EXPECT_EQ(aramalar[2].numara.size(), LocalCallerIdDevice::kMaxNumber);
    EXPECT_EQ(aramalar[2].tarih.size(), LocalCallerIdDevice::kMaxDateTime);
    EXPECT_EQ(aramalar[2].metin.size(), LocalCallerIdDevice::kMaxText);
    gonder(QByteArray(LocalCallerIdDevice::kMaxLine + 10, '7') + '\n', 4);
    EXPECT_EQ(aramalar.size(), 3u);
}

TEST_F(CallerIdDeviceTest, ANewDeviceTakesTheSocketOver)
{
    auto eski = std::make_unique<LocalCallerIdDevice>(yol());
    ASSERT_TRUE(eski->start());
    eski.reset();
    LocalCallerIdDevice d(yol());
    ASSERT_TRUE(d.start());
    bagla(d);
    gonder("05321112233\t\t\n", 1);
    EXPECT_EQ(aramalar.size(), 1u);
    // A folder that does not exist: no device, no exception.
    LocalCallerIdDevice yok(dir.path() + QStringLiteral("/yok/yok/") + LocalCallerIdDevice::socketName());
    EXPECT_FALSE(yok.start());
}

}  // namespace
