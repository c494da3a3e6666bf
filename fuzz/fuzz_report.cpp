// Reads arbitrary bytes as a report template; what loads is written and read
// back, then laid out over a few rows of data.
#include "platform/report/Engine.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace vn::report;

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

std::shared_ptr<TableSource> rows()
{
    auto t = std::make_shared<TableSource>(QStringList{QStringLiteral("ID"), QStringLiteral("Ad"), QStringLiteral("Tutar")});
    t->addRow({1, QStringLiteral("Ayşe"), 10.5});
    t->addRow({1, QStringLiteral("Çağrı uzun bir not ile birlikte"), -3.0});
    t->addRow({2, QVariant(), 0.0});
    return t;
}

}  // namespace

// Qt's font caches live until the process ends; what our code leaks is
// still reported.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt6Gui.so\nleak:libharfbuzz.so\nleak:libfontconfig.so\nleak:libfreetype.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Fonts for the layout, without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    // The engine lists every expression error; thousands of runs need no log.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    auto t = std::make_shared<Template>();
    QString err;
    if (!t->parse(bytes, &err)) {
        check(!err.isEmpty());
        return 0;
    }
    // What is written reads back, and reads back the same.
    const QByteArray once = t->serialize();
    Template again;
    check(again.parse(once, &err));
    check(again.serialize() == once);

    auto a = rows();
    auto b = rows();
    EngineInput in;
    in.tmpl = t;
    in.sources.insert(QStringLiteral("a"), a.get());
    in.sources.insert(QStringLiteral("b"), b.get());
    in.variables.insert(QStringLiteral("baslik"), QStringLiteral("Başlık"));
    in.now = QDateTime(QDate(2024, 3, 1), QTime(9, 30));
    runEngine(in);
    return 0;
}
