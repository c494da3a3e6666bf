#pragma once

// Helpers of the report tests: fixtures, PDF text, Turkish numbers, data.

#include "platform/report/DataSource.h"
#include "platform/report/Report.h"

#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <memory>

namespace vn::report::test {

inline QString fixture(const QString& name) { return QStringLiteral(VN_TEST_DATA_DIR "/reports/") + name; }

// Text of a PDF as pdftotext -layout writes it; pages separated by '\f'.
inline QString pdfText(const QString& pdfPath)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath,
                                          QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Lines with runs of blanks folded to one, empty lines dropped.
inline QStringList normLines(const QString& text)
{
    QStringList out;
    for (QString l : text.split(QLatin1Char('\n'))) {
        l = l.simplified();
        if (!l.isEmpty())
            out << l;
    }
    return out;
}

// "1.234,50" -> 1234.5
inline double trNumber(QString s)
{
    s.remove(QLatin1Char('.'));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return s.toDouble();
}

// Movement rows in three groups; row i of a group has debit i*100+0.25
// and every fifth row a credit. One row carries a large amount.
inline std::shared_ptr<TableSource> movements(int perGroup)
{
    auto t = std::make_shared<TableSource>(QStringList{QStringLiteral("Grup"), QStringLiteral("Tarih"), QStringLiteral("Aciklama"),
                                                       QStringLiteral("Borc"), QStringLiteral("Alacak")});
    const QStringList groups{QStringLiteral("Banka"), QStringLiteral("Çek İşlemleri"), QStringLiteral("Kasa")};
    int n = 0;
    for (const QString& g : groups) {
        for (int i = 1; i <= perGroup; ++i, ++n) {
            const double borc = (g == QLatin1String("Kasa") && i == 2) ? 1234567.89 : i * 100 + 0.25;
            const double alacak = i % 5 == 0 ? 50.5 : 0.0;
            t->addRow({g, QDate(2024, 3, 1).addDays(n % 28), QStringLiteral("%1 hareketi %2 ğüşıöç").arg(g).arg(i), borc, alacak});
        }
    }
    return t;
}

}  // namespace vn::report::test
