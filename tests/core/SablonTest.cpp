// Every shipped report template loads and renders to PDF with sample data,
// and the build puts it beside the program. The sample data is made from
// what the template reads: each dataset field it prints gets a Turkish text,
// an amount or a date (by the object's format), three rows a dataset; each
// variable a text. The PDF must show the Turkish letters, the amounts and
// the totals, and the report no expression error.
#include "platform/report/ReportTestUtil.h"
#include "support/DbFixture.h"

#include "platform/report/Report.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kOrnekMetin = QStringLiteral("Çağrı Şenöz İĞÜŞÖÇ ığüşöç");
const double kOrnekTutar = 1234.5;
const int kOrnekSatir = 3;

enum class AlanTuru { Metin, Tutar, Tarih, Barkod };

struct SablonVerisi {
    QHash<QString, QHash<QString, AlanTuru>> veriler;  // dataset -> field -> kind
    QSet<QString> degiskenler;
    bool metinBasilir = false;
    bool tutarBasilir = false;
    bool toplamVar = false;
};

// What the template reads, from its texts.
SablonVerisi sablonVerisi(vn::report::Template& t)
{
    SablonVerisi v;
    static const QRegularExpression ifadeRe(QStringLiteral("\\[([^\\[\\]]*)\\]"));
    static const QRegularExpression alanRe(
        QStringLiteral("(?:([A-Za-z_][A-Za-z0-9_]*)|\"([^\"]+)\")\\s*\\.\\s*(?:\"([^\"]+)\"|([A-Za-z_][A-Za-z0-9_]*))"));
    static const QRegularExpression degiskenRe(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*$"));
    static const QRegularExpression sayiRe(QStringLiteral("\\bFormatFloat\\s*\\("),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression toplamRe(QStringLiteral("\\b(SUM|AVG|MIN|MAX)\\s*\\("),
                                             QRegularExpression::CaseInsensitiveOption);
    auto oku = [&](const QString& metin, AlanTuru tur) {
        for (auto m = ifadeRe.globalMatch(metin); m.hasNext();) {
            const QString ifade = m.next().captured(1);
            // A field formatted as a number in the expression is a number too.
            const bool toplam = toplamRe.match(ifade).hasMatch() || sayiRe.match(ifade).hasMatch();
            v.toplamVar = v.toplamVar || toplam;
            if (const auto d = degiskenRe.match(ifade); d.hasMatch()) {
                const QString ad = d.captured(1);
                if (ad.compare(QLatin1String("Date"), Qt::CaseInsensitive) != 0 &&
                    ad.compare(QLatin1String("Time"), Qt::CaseInsensitive) != 0)
                    v.degiskenler.insert(ad);
                continue;
            }
            for (auto a = alanRe.globalMatch(ifade); a.hasNext();) {
                const auto am = a.next();
                // A dataset name that is no identifier comes quoted.
                const QString kume = am.captured(1).isEmpty() ? am.captured(2) : am.captured(1);
                const QString alan = am.captured(3).isEmpty() ? am.captured(4) : am.captured(3);
                const AlanTuru t2 = toplam ? AlanTuru::Tutar : tur;
                v.veriler[kume][alan] = t2;
                v.tutarBasilir = v.tutarBasilir || t2 == AlanTuru::Tutar;
                v.metinBasilir = v.metinBasilir || t2 == AlanTuru::Metin;
            }
        }
    };
    for (vn::report::Band* b : t.allBands()) {
        if (!b->dataset.isEmpty())
            v.veriler[b->dataset];
        for (const auto& g : b->groups)
            oku(g.condition, AlanTuru::Metin);
        if (!b->masterField.isEmpty())
            v.veriler[b->dataset][b->detailField] = AlanTuru::Metin;
        for (const vn::report::Band& d : b->details)
            if (!d.masterField.isEmpty())
                v.veriler[b->dataset][d.masterField] = AlanTuru::Metin;
        for (const vn::report::ReportObject& o : b->objects) {
            if (o.kind == vn::report::ObjectKind::Picture)
                continue;
            const AlanTuru tur = o.kind == vn::report::ObjectKind::Barcode ? AlanTuru::Barkod
                                 : !o.numberFormat.isEmpty()              ? AlanTuru::Tutar
                                 : !o.dateFormat.isEmpty()                ? AlanTuru::Tarih
                                                                          : AlanTuru::Metin;
            oku(o.text, tur);
        }
    }
    return v;
}

QVariant ornekDeger(AlanTuru tur)
{
    switch (tur) {
    case AlanTuru::Tutar:
        return kOrnekTutar;
    case AlanTuru::Tarih:
        return QDate(2024, 3, 15);
    case AlanTuru::Barkod:
        return QStringLiteral("5901234123457");
    case AlanTuru::Metin:
        break;
    }
    return kOrnekMetin;
}

// Renders one template with sample data; failures name the template.
void sablonuDene(const QString& yol, const QString& pdfYolu)
{
    SCOPED_TRACE(yol.toStdString());
    vn::report::Report r;
    ASSERT_TRUE(r.load(yol)) << r.errorString().toStdString();
    vn::report::Template t = r.templ();
    const SablonVerisi v = sablonVerisi(t);
    for (auto it = v.veriler.cbegin(); it != v.veriler.cend(); ++it) {
        auto kaynak = std::make_shared<vn::report::TableSource>(it.value().keys());
        for (int i = 0; i < kOrnekSatir; ++i) {
            QVariantList satir;
            for (const QString& alan : it.value().keys())
                satir << ornekDeger(it.value().value(alan));
            kaynak->addRow(satir);
        }
        r.setDataSource(it.key(), kaynak);
    }
    for (const QString& d : v.degiskenler)
        r.setVariable(d, kOrnekMetin);
    // Variables read inside expressions are found by the report itself.
    static const QRegularExpression bilinmeyenRe(QStringLiteral("Bilinmeyen değişken: ([A-Za-z_][A-Za-z0-9_]*)"));
    for (int tur = 0; tur < 5; ++tur) {
        bool yeni = false;
        for (const QString& hata : r.errors())
            if (const auto m = bilinmeyenRe.match(hata); m.hasMatch()) {
                r.setVariable(m.captured(1), kOrnekMetin);
                yeni = true;
            }
        if (!yeni)
            break;
    }
    ASSERT_GE(r.pageCount(), 1);
    EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join(u'\n').toStdString();
    ASSERT_TRUE(r.exportPdf(pdfYolu)) << r.errorString().toStdString();
    const QString metin = vn::report::test::pdfText(pdfYolu);
    EXPECT_FALSE(metin.contains(QStringLiteral("#HATA!")));
    // Only what the template prints can be looked for.
    const bool metinVar = metin.contains(kOrnekMetin);
    const bool tutarVar = metin.contains(QRegularExpression(QStringLiteral("1\\.?234,5")));
    const bool toplamVar = metin.contains(QRegularExpression(QStringLiteral("3\\.?703,5")));
    EXPECT_TRUE(metinVar || (!v.metinBasilir && v.degiskenler.isEmpty())) << metin.toStdString();
    EXPECT_TRUE(tutarVar || !v.tutarBasilir) << metin.toStdString();
    EXPECT_TRUE(toplamVar || !v.toplamVar) << metin.toStdString();
}

QStringList sablonlar(const QString& klasor)
{
    QStringList l;
    for (const QString& ad : QDir(klasor).entryList({QStringLiteral("*.fr3")}, QDir::Files, QDir::Name))
        l << QDir(klasor).filePath(ad);
    return l;
}

TEST(Sablonlar, EveryShippedTemplateRendersWithSampleData)
{
    QTemporaryDir tmp;
    const QString kaynak = QStringLiteral(VN_SOURCE_DIR "/templates");
    const QString kurulu = QCoreApplication::applicationDirPath() + QStringLiteral("/templates");
    for (const QString& yol : sablonlar(kaynak)) {
        sablonuDene(yol, tmp.filePath(QFileInfo(yol).completeBaseName() + QStringLiteral(".pdf")));
        // Installed beside the program as shipped.
        QFile a(yol), b(kurulu + u'/' + QFileInfo(yol).fileName());
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        ASSERT_TRUE(b.open(QIODevice::ReadOnly)) << b.fileName().toStdString();
        EXPECT_EQ(a.readAll(), b.readAll()) << yol.toStdString();
    }
}

TEST(Sablonlar, TheCheckFindsTurkishLettersAmountsAndTotals)
{
    // The same check on the sample template of the printing tests, which
    // prints texts, amounts, a total and a variable.
    QTemporaryDir tmp;
    const QStringList l = sablonlar(QStringLiteral(VN_TEST_DATA_DIR "/templates"));
    ASSERT_FALSE(l.isEmpty());
    for (const QString& yol : l) {
        vn::report::Template t;
        QString hata;
        ASSERT_TRUE(t.load(yol, &hata));
        const SablonVerisi v = sablonVerisi(t);
        EXPECT_TRUE(v.metinBasilir && v.tutarBasilir && v.toplamVar);
        EXPECT_TRUE(v.degiskenler.contains(QStringLiteral("TarihBasla")));
        EXPECT_EQ(v.veriler.value(QStringLiteral("OrnekListe")).value(QStringLiteral("Tutar")), AlanTuru::Tutar);
        sablonuDene(yol, tmp.filePath(QStringLiteral("ornek.pdf")));
    }
}

}  // namespace
