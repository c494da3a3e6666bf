/*
 * Reads spreadsheet cells as text or amounts, selects and orders rows by their index, and holds
 * one open workbook with one chosen sheet. Filtering and sorting work on lists of row numbers, so
 * the sheet itself is not changed. A workbook must be open before a sheet can be chosen. Opening,
 * choosing and closing all drop the sheet held before, so a pointer taken from Sayfa() must not be
 * kept across them.
 */
#include "core/ExcelSayfa.h"

#include "core/TutarKurali.h"
#include "platform/db/DatasetFilter.h"

#include <QLocale>

#include <algorithm>

namespace {

const QLocale& exsTurkce()
{
    static const QLocale l(QLocale::Turkish, QLocale::Turkey);
    return l;
}

}  // namespace

QString TExcelSayfa::Metin(const vn::sys::Cell& hucre)
{
    return hucre.text(exsTurkce());
}

QString TExcelSayfa::HucreMetni(const vn::sys::Cell& hucre)
{
    QString s = Metin(hucre);
    s.replace(u'\'', u'-');
    s.replace(u'"', u'-');
    return s;
}

TDegerSonuc<double> TExcelSayfa::TutarOku(const vn::sys::Cell& hucre)
{
    const TutarKosulu kosul{QStringLiteral("Tutar"), true};
    switch (hucre.type) {
    case vn::sys::CellType::Empty:
        return 0.0;
    case vn::sys::CellType::Number:
        return TutarDenetle(hucre.value.toDouble(), kosul);
    case vn::sys::CellType::String:
        return TutarDenetle(hucre.value.toString(), kosul);
    default:
        return TSonuc::Reddet(QStringLiteral("Tutar geçerli bir sayı değil."));
    }
}

QList<int> TExcelSayfa::Suz(const vn::sys::Sheet& sayfa, int sutun, const QString& aranan, bool haric)
{
    QList<int> satirlar;
    // Without a column or a search text, rows with empty cells pass too and haric has no effect.
    const bool suz = sutun >= 0 && !aranan.isEmpty();
    const QString desen = vn::db::detail::foldTurkish(QStringLiteral("%") + aranan + QStringLiteral("%"));
    for (int r = 1; r < sayfa.rowCount(); ++r) {
        if (suz) {
            const vn::sys::Cell& h = sayfa.cell(r, sutun);
            if (h.isEmpty())
                continue;
            const bool uyar = vn::db::detail::likeMatch(vn::db::detail::foldTurkish(h.text(exsTurkce())), desen);
            // Drops the misses when haric is off and the hits when it is on.
            if (uyar == haric)
                continue;
        }
        satirlar << r;
    }
    return satirlar;
}

void TExcelSayfa::Sirala(const vn::sys::Sheet& sayfa, QList<int>& satirlar, int sutun, bool azalan)
{
    if (sutun < 0)
        return;
    // -1, 0, 1 as a comes before, with or after b in ascending order.
    const auto sinif = [](const vn::sys::Cell& h) {
        // The class is compared before the value, so a number and a text are never compared with
        // each other: 5 comes before "3" stored as text.
        return h.isEmpty() ? 0 : (h.type == vn::sys::CellType::Number ? 1 : 2);
    };
    const auto karsilastir = [&](int a, int b) {
        const vn::sys::Cell& x = sayfa.cell(a, sutun);
        const vn::sys::Cell& y = sayfa.cell(b, sutun);
        const int sx = sinif(x), sy = sinif(y);
        if (sx != sy)
            return sx < sy ? -1 : 1;
        if (sx == 0)
            return 0;
        if (sx == 1) {
            const double p = x.value.toDouble(), q = y.value.toDouble();
            return p < q ? -1 : (q < p ? 1 : 0);
        }
        return QString::compare(vn::db::detail::turkishSortKey(x.text(exsTurkce())),
                                vn::db::detail::turkishSortKey(y.text(exsTurkce())));
    };
    std::stable_sort(satirlar.begin(), satirlar.end(), [&](int a, int b) {
        const int k = karsilastir(a, b);
        // Descending swaps the test instead of reversing the sorted list, so equal rows keep their
        // order here too; empty cells then come last.
        return azalan ? k > 0 : k < 0;
    });
}

TSonuc TExcelKitap::Ac(const QString& yol)
{
    // The old workbook goes first, so a failed open leaves nothing open rather than the previous
    // file.
    Kapat();
    QString hata;
    m_okuyucu = vn::sys::SpreadsheetReader::forFile(yol, &hata);
    if (m_okuyucu && !m_okuyucu->open(yol))
        hata = m_okuyucu->errorString();
    if (!m_okuyucu || !hata.isEmpty()) {
        m_okuyucu.reset();
        return TSonuc::Reddet(QStringLiteral("Excel dosyası açılamadı:\r") + yol + QStringLiteral("\r") + hata);
    }
    return SayfaSec(0);
}

QStringList TExcelKitap::SayfaAdlari() const
{
    return m_okuyucu ? m_okuyucu->sheetNames() : QStringList();
}

TSonuc TExcelKitap::SayfaSec(int i)
{
    // Dropped before the index is checked: a refused choice leaves no sheet, but the workbook
    // stays open for another try.
    m_sayfa.reset();
    if (!m_okuyucu || i < 0 || i >= m_okuyucu->sheetNames().size())
        return TSonuc::Reddet(QStringLiteral("Excel Tablosu Açılamadı."));
    m_sayfa = m_okuyucu->sheet(i);
    if (!m_sayfa)
        return TSonuc::Reddet(QStringLiteral("Sayfa açılamadı: ") + m_okuyucu->errorString());
    return TSonuc::Basarili();
}

void TExcelKitap::Kapat()
{
    m_sayfa.reset();
    m_okuyucu.reset();
}
