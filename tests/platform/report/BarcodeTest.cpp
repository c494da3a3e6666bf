/*
 * Checks the EAN-13 and Code 128 encoders through the bar widths they return. EAN-13 output is
 * turned back into digits by a decoder with its own tables, so an error in the encoder's tables
 * can't cancel itself out. Code 128 output is checked by structure and symbol count, not decoded.
 * Refused input is checked through the return value and, for EAN-13, the message.
 */
#include "platform/report/Barcode.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace vn::report;

namespace {

// Reads an EAN-13 pattern back into its digits with the published code
// tables, independently of the encoder's own tables.
QString decodeEan13(const BarcodePattern& p)
{
    QString bits;
    bool bar = true;
    for (int m : p.modules) {
        bits += QString(m, bar ? QLatin1Char('1') : QLatin1Char('0'));
        bar = !bar;
    }
    // Three guard modules, 6 x 7 left, five in the middle, 6 x 7 right and three guard modules
    // make 95, so the middle guard starts at 45 and the right half at 50.
    if (bits.size() != 95 || !bits.startsWith(QLatin1String("101")) || bits.mid(45, 5) != QLatin1String("01010") || !bits.endsWith(QLatin1String("101")))
        return QStringLiteral("<frame>");
    // Right-hand (R) codes; L codes are their complement, G codes their mirror.
    const QStringList r{"1110010", "1100110", "1101100", "1000010", "1011100", "1001110", "1010000", "1000100", "1001000", "1110100"};
    auto complement = [](QString s) {
        for (QChar& c : s)
            c = c == QLatin1Char('1') ? QLatin1Char('0') : QLatin1Char('1');
        return s;
    };
    const QStringList parity{"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG", "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
    QString digits, par;
    for (int i = 0; i < 6; ++i) {
        const QString code = bits.mid(3 + i * 7, 7);
        // A left digit is tried as L first, then as G. For 0, the L code 0001101 complements to
        // 1110010, entry 0 of the table; the G code 0100111 gives the same entry when reversed.
        int d = r.indexOf(complement(code));
        if (d >= 0) {
            par += QLatin1Char('L');
        } else {
            QString rev = code;
            std::reverse(rev.begin(), rev.end());
            d = r.indexOf(rev);
            par += QLatin1Char('G');
        }
        if (d < 0)
            return QStringLiteral("<left>");
        digits += QString::number(d);
    }
    for (int i = 0; i < 6; ++i) {
        const int d = r.indexOf(bits.mid(50 + i * 7, 7));
        if (d < 0)
            return QStringLiteral("<right>");
        digits += QString::number(d);
    }
    // The first digit has no bars of its own: the L/G order of the left half carries it. LGLLGG is
    // entry 4, as in 4006381333931.
    const int first = parity.indexOf(par);
    return first < 0 ? QStringLiteral("<parity>") : QString::number(first) + digits;
}

TEST(Barcode, Ean13EncodesAndChecks)
{
    struct Case {
        const char* input;
        const char* full;
    };
    // Twelve digits get their check digit added; thirteen must already end in the right one. For
    // 590123412345 the weighted sum is 83, so 7 is added.
    for (const Case c : {Case{"400638133393", "4006381333931"}, Case{"4006381333931", "4006381333931"},
                         Case{"869000000001", "8690000000012"}, Case{"590123412345", "5901234123457"},
                         Case{"000000000000", "0000000000000"}}) {
        BarcodePattern p;
        QString err;
        ASSERT_TRUE(encodeEan13(QLatin1String(c.input), &p, &err)) << c.input << err.toStdString();
        EXPECT_EQ(p.text, QLatin1String(c.full));
        EXPECT_EQ(p.totalModules(), 95);
        EXPECT_EQ(decodeEan13(p), QLatin1String(c.full)) << c.input;
    }
    // In turn: a wrong check digit, too few digits, a letter, nothing, and fourteen digits.
    for (const char* bad : {"4006381333932", "12345", "40063813339a", "", "40063813339311"}) {
        BarcodePattern p;
        QString err;
        EXPECT_FALSE(encodeEan13(QLatin1String(bad), &p, &err)) << bad;
        EXPECT_TRUE(err.startsWith(QStringLiteral("EAN-13"))) << err.toStdString();
    }
}

TEST(Barcode, Code128SymbolsAreWellFormed)
{
    // Each symbol: 11 modules, bars even and spaces odd in total; the stop 13.
    BarcodePattern p;
    QString err;
    ASSERT_TRUE(encodeCode128(QStringLiteral("ABC-123 xyz"), &p, &err)) << err.toStdString();
    const QVector<int>& m = p.modules;
    // The stop has seven widths and every other symbol six.
    ASSERT_EQ((m.size() - 7) % 6, 0);
    QSet<QString> seen;
    for (int i = 0; i + 7 < m.size(); i += 6) {
        int sum = 0, bars = 0;
        for (int k = 0; k < 6; ++k) {
            sum += m[i + k];
            if (k % 2 == 0)
                bars += m[i + k];
        }
        EXPECT_EQ(sum, 11) << "symbol at " << i;
        EXPECT_EQ(bars % 2, 0) << "symbol at " << i;
    }
    int stop = 0;
    for (int k = m.size() - 7; k < m.size(); ++k)
        stop += m[k];
    EXPECT_EQ(stop, 13);
}

TEST(Barcode, Code128ChoosesTheShorterCodeSet)
{
    struct Case {
        const char* text;
        int symbols;  // start + data + checksum (without stop)
    };
    // Digits pack two to a symbol in set C.
    for (const Case c : {Case{"12345678", 1 + 4 + 1}, Case{"AB", 1 + 2 + 1}, Case{"AB123456", 1 + 2 + 1 + 3 + 1},
                         Case{"1234A", 1 + 2 + 1 + 1 + 1}, Case{"123", 1 + 3 + 1}}) {
        BarcodePattern p;
        QString err;
        ASSERT_TRUE(encodeCode128(QLatin1String(c.text), &p, &err)) << c.text;
        // AB123456 takes start, A, B, a switch to set C, three pairs and the checksum: 8 symbols,
        // against 10 without switching. For 123 a switch gains nothing, since both ways take 5.
        EXPECT_EQ((p.modules.size() - 7) / 6, c.symbols) << c.text;
    }
    BarcodePattern p;
    QString err;
    EXPECT_FALSE(encodeCode128(QStringLiteral("ŞEKER"), &p, &err));
    EXPECT_FALSE(encodeCode128(QString(), &p, &err));
    EXPECT_FALSE(encodeBarcode(QStringLiteral("QR"), QStringLiteral("x"), &p, &err));
    EXPECT_TRUE(encodeBarcode(QStringLiteral("ean-13"), QStringLiteral("400638133393"), &p, &err));
}

}  // namespace
