// The ODF text writer: the package an office program expects, typed cells,
// text that stays text, and no file where a write failed.
#include "platform/sys/OdtWriter.h"
#include "support/ZipEntry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using vn::sys::OdtWriter;

namespace {

struct OkunanHucre {
    QString tip;    // office:value-type
    QString deger;  // office:value, office:date-value or office:boolean-value
    QString metin;  // the paragraph's text, a line break as '\n'
};

// The table rows of content.xml (header row first); *baska: elements other
// than the table's own (a "b" element would be markup let through).
QList<QList<OkunanHucre>> tabloOku(const QByteArray& xml, QStringList* baska)
{
    QList<QList<OkunanHucre>> satirlar;
    QXmlStreamReader r(xml);
    const QString office = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
    bool tabloda = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QString ad = r.qualifiedName().toString();
            if (ad == QLatin1String("table:table"))
                tabloda = true;
            else if (ad == QLatin1String("table:table-row"))
                satirlar.append(QList<OkunanHucre>());
            else if (ad == QLatin1String("table:table-cell") && !satirlar.isEmpty()) {
                OkunanHucre h;
                h.tip = r.attributes().value(office, QStringLiteral("value-type")).toString();
                for (const char* a : {"value", "date-value", "boolean-value"})
                    if (r.attributes().hasAttribute(office, QLatin1String(a)))
                        h.deger = r.attributes().value(office, QLatin1String(a)).toString();
                satirlar.last().append(h);
            } else if (ad == QLatin1String("text:line-break") && !satirlar.isEmpty()) {
                satirlar.last().last().metin += u'\n';
            } else if (tabloda && !ad.startsWith(QLatin1String("table:")) && ad != QLatin1String("text:p")) {
                *baska << ad;
            }
        } else if (r.isCharacters() && !satirlar.isEmpty() && !satirlar.last().isEmpty()) {
            satirlar.last().last().metin += r.text();
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return satirlar;
}

TEST(OdtWriter, WritesAPackageWithATypedTableWhoseTextsStayText)
{
    QTemporaryDir tmp;
    const QString yol = tmp.filePath(QStringLiteral("liste.odt"));
    OdtWriter w(yol);
    w.setTitle(QStringLiteral("Cari Listesi"));
    ASSERT_TRUE(w.beginTable({QStringLiteral("Ünvan"), QStringLiteral("Bakiye"), QStringLiteral("Tarih"),
                              QStringLiteral("Aktif")},
                             {60, 30}));
    ASSERT_TRUE(w.writeRow({{QStringLiteral("<b>x</b> & \"ŞİĞ\""), QStringLiteral("<b>x</b> & \"ŞİĞ\"")},
                            {1234.5, QStringLiteral("1.234,50")},
                            {QDateTime(QDate(2024, 3, 15), QTime(0, 0)), QStringLiteral("15.03.2024")},
                            {true, QStringLiteral("Evet")}}));
    // Line breaks stay, characters XML cannot carry become blanks, a short
    // row gets empty cells.
    ASSERT_TRUE(w.writeRow({{QStringLiteral("bir\niki\x01üç"), QStringLiteral("bir\niki\x01üç")}}));
    ASSERT_TRUE(w.close()) << w.errorString().toStdString();

    const QStringList girdiler = vn::test::zipEntries(yol);
    ASSERT_FALSE(girdiler.isEmpty());
    EXPECT_EQ(girdiler.first(), QStringLiteral("mimetype"));
    for (const char* g : {"META-INF/manifest.xml", "content.xml", "styles.xml", "meta.xml"})
        EXPECT_TRUE(girdiler.contains(QLatin1String(g))) << g;
    bool saklanmis = false;
    EXPECT_EQ(vn::test::zipEntry(yol, QStringLiteral("mimetype"), &saklanmis),
              QByteArray("application/vnd.oasis.opendocument.text"));
    EXPECT_TRUE(saklanmis);
    EXPECT_TRUE(vn::test::zipEntry(yol, QStringLiteral("meta.xml")).contains("<dc:title>Cari Listesi</dc:title>"));

    QStringList baska;
    const auto satirlar = tabloOku(vn::test::zipEntry(yol, QStringLiteral("content.xml")), &baska);
    EXPECT_TRUE(baska.isEmpty()) << baska.join(u',').toStdString();
    ASSERT_EQ(satirlar.size(), 3);
    ASSERT_EQ(satirlar[0].size(), 4);
    EXPECT_EQ(satirlar[0][0].metin, QStringLiteral("Ünvan"));
    const auto& s = satirlar[1];
    ASSERT_EQ(s.size(), 4);
    EXPECT_EQ(s[0].tip, QStringLiteral("string"));
    EXPECT_EQ(s[0].metin, QStringLiteral("<b>x</b> & \"ŞİĞ\""));
    EXPECT_EQ(s[1].tip, QStringLiteral("float"));
    EXPECT_EQ(s[1].deger.toDouble(), 1234.5);
    EXPECT_EQ(s[1].metin, QStringLiteral("1.234,50"));
    EXPECT_EQ(s[2].tip, QStringLiteral("date"));
    EXPECT_EQ(s[2].deger, QStringLiteral("2024-03-15T00:00:00"));
    EXPECT_EQ(s[3].tip, QStringLiteral("boolean"));
    EXPECT_EQ(s[3].deger, QStringLiteral("true"));
    ASSERT_EQ(satirlar[2].size(), 4);
    EXPECT_EQ(satirlar[2][0].metin, QStringLiteral("bir\niki üç"));
    EXPECT_EQ(satirlar[2][3].metin, QString());
}

TEST(OdtWriter, AFailedWriteLeavesNoDocument)
{
    QTemporaryDir tmp;
    // The folder cannot be made: a file stands where it would be.
    QFile engel(tmp.filePath(QStringLiteral("engel")));
    ASSERT_TRUE(engel.open(QIODevice::WriteOnly));
    engel.close();
    OdtWriter a(tmp.filePath(QStringLiteral("engel/liste.odt")));
    EXPECT_FALSE(a.beginTable({QStringLiteral("A")}));
    EXPECT_FALSE(a.errorString().isEmpty());
    EXPECT_FALSE(a.writeRow({{1, QStringLiteral("1")}}));
    EXPECT_FALSE(a.close());

    // The target is a folder: the package cannot take its place.
    const QString klasor = tmp.filePath(QStringLiteral("klasor.odt"));
    ASSERT_TRUE(QDir().mkpath(klasor));
    OdtWriter b(klasor);
    ASSERT_TRUE(b.beginTable({QStringLiteral("A")}));
    ASSERT_TRUE(b.writeRow({{1, QStringLiteral("1")}}));
    EXPECT_FALSE(b.close());
    EXPECT_FALSE(b.errorString().isEmpty());
    EXPECT_TRUE(QFileInfo(klasor).isDir());
    // Nothing half written stays beside it.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("engel")});

    // Never closed: nothing written.
    {
        OdtWriter c(tmp.filePath(QStringLiteral("yarim.odt")));
        ASSERT_TRUE(c.beginTable({QStringLiteral("A")}));
    }
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath(QStringLiteral("yarim.odt"))));
}

}  // namespace
