#include "documents/GelGidListeKurali.h"

#include "core/Baglam.h"
#include "documents/FaturaKurali.h"

#include <QTime>

using vn::db::Query;

TBelgeListeTanimi GelGidListeTanimi()
{
    // The columns the grid, the print and the delete read, not the whole
    // row; the kind text with the retail flag fixed, as only non-retail
    // accounts are listed.
    return {QStringLiteral("HareketTurKodu=2 and FaturaTurID=1"), 0,
            QStringLiteral("CariHareketID, CariID, IslemKodu, IslemTuru, DepoID, EvrakNo, Tarih, Borc, Alacak, Tutar, "
                           "NetTutar, KDVTutar, IskontoTutar, TutarKDVHaric, TutarKDVDahil, Aciklama, FaturaAdresi, "
                           "FaturaIli, FaturaIlce, FaturaVergiNo, FaturaVergiDairesi "),
            true};
}

QList<Query> GelGidFaturaSilSorgulari(const QString& onEk, int faturaID, const QDateTime& simdi)
{
    return BelgeSatirBaslikSilSorgulari(onEk, faturaID, simdi);
}

TSonuc GelGidFaturaSil(const TBaglam& b, int faturaID, const QDateTime& simdi)
{
    const QList<Query> sorgular = GelGidFaturaSilSorgulari(b.onEk, faturaID, simdi);
    if (sorgular.isEmpty())
        return TSonuc::Basarili();
    return FaturaIslemi(b, [&] { return FaturaSorgulariCalistir(b, sorgular); });
}

std::pair<QDate, QDate> GelGidDefterAyi(const QDate& bugun)
{
    return {QDate(bugun.year(), bugun.month(), 1), QDate(bugun.year(), bugun.month(), bugun.daysInMonth())};
}

namespace {

// The lines whose header is an income or expense header. A join on the
// header's id gives the rows of the header sub-select (a header's FaturaTurID
// is 1 or the line is out) and seeks the header once a line. A month is
// found through the lines' kind and date; every date (baslikSurer) through
// the headers and their lines' covering index: the unary plus keeps the
// lines' kind from being the way in, which would read every line of every
// invoice.
QString ggdSatirKaynagi(const QString& p, bool baslikSurer = false)
{
    const QString ch = p + QStringLiteral("CariHareket");
    return QStringLiteral(" From ") + ch + QStringLiteral(" INNER JOIN ") + ch +
           QStringLiteral(" TTCHar ON TTCHar.CariHareketID=") + ch +
           QStringLiteral(".FaturaID Where ") + ch + QStringLiteral(".Silindi<>True AND ") +
           (baslikSurer ? QStringLiteral("+") : QString()) + ch +
           QStringLiteral(".HareketTurKodu=3 AND TTCHar.HareketTurKodu=2 AND TTCHar.FaturaTurID=1 ");
}

}  // namespace

Query GelGidDefterSorgusu(const QString& p, int islemKodu, const TGelGidDefterAraligi& a)
{
    const QString ch = p + QStringLiteral("CariHareket");
    const auto alt = [&](const char* sutun, const char* tablo, const char* anahtar, const char* ad) {
        return QStringLiteral("(select ") + QLatin1String(sutun) + QStringLiteral(" from ") + p + QLatin1String(tablo) +
               QStringLiteral(" where ") + p + QLatin1String(tablo) + u'.' + QLatin1String(anahtar) + u'=' + ch + u'.' +
               QLatin1String(anahtar) + QStringLiteral(") as ") + QLatin1String(ad) + QStringLiteral(", ");
    };
    // The columns the grids, their filters and the prints read: a month of a
    // large company's lines is too many rows to carry the whole row.
    QString alanlar;
    for (const char* s : {"CariHareketID", "CariID", "StokID", "DepoID", "FaturaID", "Tarih", "EvrakNo", "Borc",
                          "Alacak", "Tutar", "NetTutar", "KDVTutar", "KDVOran", "Miktar", "StokBirim", "BFiyat",
                          "IslemKodu", "IslemTuru", "Aciklama", "StokAdi", "StokKoduTXT", "ChUnvan"})
        alanlar += (alanlar.isEmpty() ? QString() : QStringLiteral(", ")) + ch + u'.' + QLatin1String(s);
    Query q;
    q.sql = QStringLiteral("Select ") + alt("Unvan", "ChKart", "CariID", "HSB_Unvan") +
            alt("DepoAdi", "DepoTanim", "DepoID", "HSB_DepoAdi") + alt("StokAdi", "StokKart", "StokID", "HSB_StokAdi") +
            alanlar + ggdSatirKaynagi(p) + QStringLiteral("AND ") + ch + QStringLiteral(".IslemKodu=:IslemKodu ");
    q.bind(QStringLiteral("IslemKodu"), islemKodu);
    if (a.TarihAralik) {
        // The end day whole: a line written at noon of that day is in it.
        q.sql += QStringLiteral("and (") + ch + QStringLiteral(".Tarih Between :TarihBasla And :TarihBitis) ");
        q.bind(QStringLiteral("TarihBasla"), QDateTime(a.Basla, QTime(0, 0)));
        q.bind(QStringLiteral("TarihBitis"), QDateTime(a.Bitis, QTime(23, 59, 59)));
    }
    return q;
}

Query GelGidDefterToplamSorgusu(const QString& p)
{
    const QString ch = p + QStringLiteral("CariHareket");
    // No row gives NULL sums; the labels show 0.
    return {QStringLiteral("Select COALESCE(Sum(") + ch + QStringLiteral(".Borc), 0) as GelirTutar, COALESCE(Sum(") + ch +
                QStringLiteral(".Alacak), 0) as GiderTutar, COALESCE(Sum(") + ch + QStringLiteral(".Borc-") + ch +
                QStringLiteral(".Alacak), 0) as KalanTutar") + ggdSatirKaynagi(p, true),
            {}};
}
