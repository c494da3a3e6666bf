#pragma once

// What the database tests look at beside the program: the rows of a few
// queries as text lines (to show that a refused step changed nothing), and
// texts that must never reach the local data file (passwords).

#include "platform/db/Connection.h"

#include <QByteArray>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <initializer_list>

namespace vn::database::test {

inline QStringList satirGoruntusu(vn::db::Connection& c, std::initializer_list<const char*> sorgular)
{
    QStringList l;
    for (const char* sql : sorgular) {
        QSqlQuery q = c.query(QString::fromLatin1(sql));
        while (q.next()) {
            QStringList s;
            for (int i = 0; i < q.record().count(); ++i)
                s << q.value(i).toString();
            l << s.join(u'|');
        }
    }
    return l;
}

// The texts found, as UTF-8 or UTF-16, in the data file or its write-ahead log.
inline QStringList dosyadakiMetinler(const QString& veriDosyasi, const QStringList& metinler)
{
    QStringList bulunan;
    for (const QString& ek : {QString(), QStringLiteral("-wal")}) {
        QFile f(veriDosyasi + ek);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray icerik = f.readAll();
        for (const QString& m : metinler) {
            const QByteArray utf16(reinterpret_cast<const char*>(m.utf16()), m.size() * 2);
            if ((icerik.contains(m.toUtf8()) || icerik.contains(utf16)) && !bulunan.contains(m))
                bulunan << m;
        }
    }
    return bulunan;
}

}  // namespace vn::database::test
