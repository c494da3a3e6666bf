/*
 * Turns text into the bar and space widths of a barcode. encodeBarcode picks the encoder by type:
 * encodeEan13 builds a string of 0 and 1 modules and measures its runs, while encodeCode128
 * collects symbol values and copies their widths from a table. Both check the input before they
 * write, so on false *error is set and *out stays as it was.
 */
#include "platform/report/Barcode.h"

namespace vn::report {

namespace {

const char* const kEanL[] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                             "0110001", "0101111", "0111011", "0110111", "0001011"};
const char* const kEanG[] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                             "0111001", "0000101", "0010001", "0001001", "0010111"};
const char* const kEanR[] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                             "1001110", "1010000", "1000100", "1001000", "1110100"};
// Indexed by the first digit, which gets no bars of its own: the choice of L or G for the next six
// digits carries it.
const char* const kEanParity[] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                  "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};

// Indexed by symbol value; the digits are widths, bar first. Six widths end on a space, so the
// next symbol starts with a bar again, and the stop symbol has a seventh to end on a bar.
const char* const kCode128[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

enum { kStartB = 104, kStartC = 105, kCodeB = 100, kCodeC = 99, kStop = 106 };

// Widths of the runs of equal bits; the pattern starts with a bar (1).
QVector<int> runs(const QString& bits)
{
    QVector<int> out;
    for (int i = 0; i < bits.size();) {
        int n = 1;
        while (i + n < bits.size() && bits[i + n] == bits[i])
            ++n;
        out << n;
        i += n;
    }
    return out;
}

// QChar::isDigit also accepts digits of other scripts; the limit of 128 leaves those where
// subtracting '0' gives 0 to 9.
int digitRun(const QString& s, int from)
{
    int n = 0;
    while (from + n < s.size() && s[from + n].isDigit() && s[from + n].unicode() < 128)
        ++n;
    return n;
}

}  // namespace

int BarcodePattern::totalModules() const
{
    int n = 0;
    for (int m : modules)
        n += m;
    return n;
}

// The caller ensures at least 12 ASCII digits; a 13th is ignored. For 123456789012 the weights 1
// and 3 give 26 + 66 = 92, so the digit is 8. The outer % 10 turns 10 into 0 when the sum ends in
// 0.
int ean13CheckDigit(const QString& d)
{
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (d[i].unicode() - '0') * (i % 2 == 0 ? 1 : 3);
    return (10 - sum % 10) % 10;
}

bool encodeEan13(const QString& input, BarcodePattern* out, QString* error)
{
    const QString s = input.trimmed();
    bool digitsOnly = !s.isEmpty();
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            digitsOnly = false;
    if (!digitsOnly || (s.size() != 12 && s.size() != 13)) {
        *error = QStringLiteral("EAN-13 barkodu 12 ya da 13 rakam olmalı: %1").arg(input);
        return false;
    }
    const int check = ean13CheckDigit(s);
    if (s.size() == 13 && s[12].unicode() - '0' != check) {
        *error = QStringLiteral("EAN-13 barkodunun kontrol hanesi yanlış: %1").arg(input);
        return false;
    }
    const QString full = s.left(12) + QString::number(check);
    QString bits = QStringLiteral("101");
    const char* parity = kEanParity[full[0].unicode() - '0'];
    for (int i = 1; i <= 6; ++i) {
        const int d = full[i].unicode() - '0';
        bits += QLatin1String(parity[i - 1] == 'L' ? kEanL[d] : kEanG[d]);
    }
    bits += QStringLiteral("01010");
    for (int i = 7; i <= 12; ++i)
        bits += QLatin1String(kEanR[full[i].unicode() - '0']);
    bits += QStringLiteral("101");
    // Guards and digit patterns meet with differing bits, so no runs merge across them: 95 modules
    // give 59 widths.
    out->modules = runs(bits);
    out->text = full;
    return true;
}

bool encodeCode128(const QString& text, BarcodePattern* out, QString* error)
{
    if (text.isEmpty()) {
        *error = QStringLiteral("Barkod metni boş");
        return false;
    }
    for (QChar c : text) {
        if (c.unicode() < 32 || c.unicode() > 126) {
            *error = QStringLiteral("Code 128 barkodunda kullanılamayan karakter: %1").arg(c);
            return false;
        }
    }
    QVector<int> values;
    bool setC = false;
    int i = 0;
    const int lead = digitRun(text, 0);
    // An odd run may start in set C too: "12345" becomes 12, 34, then a switch to set B for the 5.
    if (lead >= 4 || (lead == text.size() && lead % 2 == 0)) {
        values << kStartC;
        setC = true;
    } else {
        values << kStartB;
    }
    while (i < text.size()) {
        const int run = digitRun(text, i);
        if (setC) {
            if (run >= 2) {
                values << (text[i].unicode() - '0') * 10 + (text[i + 1].unicode() - '0');
                i += 2;
                continue;
            }
            // Fewer than two digits follow, so set B takes over without consuming a character; the
            // next pass encodes it.
            values << kCodeB;
            setC = false;
            continue;
        }
        // A long even stretch of digits is shorter in set C.
        if (run >= 6 || (run >= 4 && i + run == text.size())) {
            // Set C takes digits in pairs, so an odd run gives its first digit to set B: "A12345"
            // becomes A, 1, the switch, 23, 45.
            if (run % 2 == 1) {
                values << text[i].unicode() - 32;
                ++i;
            }
            values << kCodeC;
            setC = true;
            continue;
        }
        values << text[i].unicode() - 32;
        ++i;
    }
    // The start value counts once and each later value times its position. "1234" gives 105, 12,
    // 34, so 105 + 12 + 68 = 185, and 185 % 103 = 82 is the check symbol before the stop.
    int sum = values[0];
    for (int k = 1; k < values.size(); ++k)
        sum += k * values[k];
    values << sum % 103 << kStop;
    out->modules.clear();
    for (int v : values)
        for (const char* p = kCode128[v]; *p; ++p)
            out->modules << (*p - '0');
    out->text = text;
    return true;
}

bool encodeBarcode(const QString& type, const QString& text, BarcodePattern* out, QString* error)
{
    // Lets "ean-13" and "EAN 13" both match EAN13.
    const QString t = type.toUpper().remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    if (t == QLatin1String("EAN13"))
        return encodeEan13(text, out, error);
    if (t == QLatin1String("CODE128"))
        return encodeCode128(text, out, error);
    *error = QStringLiteral("Bilinmeyen barkod türü: %1").arg(type);
    return false;
}

}  // namespace vn::report
