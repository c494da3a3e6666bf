#pragma once

// A telephone caller-ID device: start() begins listening (false when there
// is no device); callerId() comes on the thread the device lives in (the
// UI thread) once per incoming call.
//
// LocalCallerIdDevice stands in for hardware: a local socket, owner-only,
// taking one call per line, "number<TAB>date-time<TAB>text", e.g.
//   printf '05321234567\t18.12.2026 10:15\tHat 1\n' | socat - UNIX-CONNECT:<folder>/callerid.sock
// Fields are cut to their bounds; a line longer than kMaxLine drops the
// connection. FakeCallerIdDevice is the test double.

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace vn::sys {

class CallerIdDevice : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool start() = 0;

signals:
    void callerId(const QString& deviceId, const QString& line, const QString& phoneNumber, const QString& dateTime,
                  const QString& otherText);
};

class LocalCallerIdDevice : public CallerIdDevice {
    Q_OBJECT
public:
    static constexpr int kMaxLine = 1024;
    static constexpr int kMaxNumber = 40;
    static constexpr int kMaxDateTime = 40;
    static constexpr int kMaxText = 200;

    explicit LocalCallerIdDevice(const QString& socketPath, QObject* parent = nullptr);
    ~LocalCallerIdDevice() override;
    bool start() override;
    QString socketPath() const { return m_path; }
    static QString socketName() { return QStringLiteral("callerid.sock"); }

private:
    void lineReceived(const QByteArray& line);
    QString m_path;
    QLocalServer* m_server = nullptr;
};

class FakeCallerIdDevice : public CallerIdDevice {
    Q_OBJECT
public:
    using CallerIdDevice::CallerIdDevice;
    bool startResult = true;
    int starts = 0;
    bool start() override
    {
        ++starts;
        return startResult;
    }
    void ring(const QString& number, const QString& dateTime = QString(), const QString& text = QString())
    {
        emit callerId(QStringLiteral("0"), QStringLiteral("1"), number, dateTime, text);
    }
};

}  // namespace vn::sys
