/*
 * Builds the SQL statements, labels and news address for the bottom tabs, without touching a
 * window or a connection. Both query functions put the caller's prefix before every table name, so
 * one statement text serves whichever company and period the prefix stands for. The cash-flow
 * query binds its values; the balance query takes none. HaberAdresi answers an empty URL when it
 * has nothing usable to offer.
 */
#include "shell/AltTablarKurali.h"

#include "core/FonkStok.h"
#include "core/Globals.h"

#include <QUrlQuery>

vn::db::Query KasaDurumuSorgusu(const QString& p)
{
    const QString kb = p + QStringLiteral("KasaBankaTanim");
    // One grouped pass over the cash movements (IX_CariHareket_KasaBakiye)
    // instead of three sums per box; a box without movements gets NULLs.
    vn::db::Query q;
    // Borc is summed as money out and Alacak as money in: a box with Alacak 500 and Borc 120 gets
    // TT_KalanTutar 380. The payment way is tested inside the subquery, because the same test in
    // the outer Where would drop the boxes without movements that the LEFT JOIN keeps.
    q.sql = QStringLiteral(" Select ") + kb + QStringLiteral(".KasaBankaID, KasaBankaAdi, TT.TT_BorcCikan, TT.TT_AlacakGiren, "
                                                             "TT.TT_KalanTutar From ") +
            kb + QStringLiteral(" LEFT JOIN (select KasaBankaID, sum(Borc) as TT_BorcCikan, sum(Alacak) as TT_AlacakGiren, "
                                "sum(Alacak-Borc) as TT_KalanTutar from ") +
            p + QStringLiteral("CariHareket where OdemeKodu = 1 and Silindi=False group by KasaBankaID) TT ON TT.KasaBankaID = ") + kb +
            QStringLiteral(".KasaBankaID Where ") + kb + QStringLiteral(".KasaBankaTuru=1 and ") + kb +
            QStringLiteral(".Silindi=0 Order By ") + kb + QStringLiteral(".KasaBankaID");
    return q;
}

QString KasaDurumTXT(double kalan)
{
    // Sums of amounts carry binary dust: the balance counts to the kuruş.
    const double k = TutarYuvarla(kalan);
    // The exact comparison works only on the rounded value: 0.001 becomes 0 and reads BOŞ, while
    // -0.01 stays negative and reads EKSİK.
    if (k == 0)
        return QStringLiteral("BOŞ");
    return k > 0 ? QStringLiteral("NORMAL") : QStringLiteral("EKSİK");
}

QString KasaGunlukAlanlari()
{
    return QStringLiteral("CariHareketID, CariID, KasaBankaID, Tarih, OdemeTarihi, EvrakNo, Aciklama, IslemKodu, OdemeKodu, "
                          "Borc, Alacak, Tutar");
}

vn::db::Query KasaGunlukSorgusu(const QString& p, int odemeKodu, const std::optional<QPair<QDate, QDate>>& aralik)
{
    const QString ch = p + QStringLiteral("CariHareket");
    vn::db::Query q;
    // The names come from subselects instead of joins, so a movement whose card or box row is
    // missing is still listed, with an empty name.
    q.sql = QStringLiteral("Select (select Unvan from ") + p + QStringLiteral("ChKart where ") + p +
            QStringLiteral("ChKart.CariID = ") + ch + QStringLiteral(".CariID) as HSB_Unvan, (select KasaBankaAdi from ") + p +
            QStringLiteral("KasaBankaTanim where ") + p + QStringLiteral("KasaBankaTanim.KasaBankaID = ") + ch +
            QStringLiteral(".KasaBankaID) as HSB_KasaBankaAdi, ") + KasaGunlukAlanlari() + QStringLiteral(" From ") + ch +
            QStringLiteral(" Where Silindi<>True and OdemeKodu = :OdemeKodu");
    q.bind(QStringLiteral("OdemeKodu"), odemeKodu);
    if (aralik) {
        q.sql += QStringLiteral(" and (OdemeTarihi Between :Bas And :Bit) ");
        // Both days count in full: from the 1st to the 3rd, a payment on the 3rd at 18:30 is still
        // inside. :Bas and :Bit are bound only here, together with the clause that uses them.
        q.bind(QStringLiteral("Bas"), QDateTime(aralik->first, QTime(0, 0)));
        q.bind(QStringLiteral("Bit"), QDateTime(aralik->second, QTime(23, 59, 59)));
    }
    // CariHareketID settles the order of movements with the same payment time.
    q.sql += QStringLiteral(" Order By OdemeTarihi, CariHareketID");
    return q;
}

QString KasaIslemTuruTXT(int IslemKodu)
{
    return IslemKodu != 0 ? QStringLiteral("TAHSİLAT (GİRİŞ)") : QStringLiteral("ÖDEME (ÇIKIŞ)");
}

QUrl HaberAdresi(const QString& sunucu, int veriTabaniTuru, const QString& surum)
{
    QString kok = sunucu.trimmed();
    if (kok.isEmpty())
        return {};
    // Trailing slashes go first, so the path appended below does not start with a double slash.
    while (kok.endsWith(u'/'))
        kok.chop(1);
    QUrl u(kok + QStringLiteral("/online/nuvesta/nuvesta-html.php"));
    // A host typed without a scheme fails here too, since its scheme is empty.
    if (!u.isValid() || (u.scheme() != QLatin1String("http") && u.scheme() != QLatin1String("https")))
        return {};
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("padi"), QStringLiteral("VNuvesta"));
    // Every type other than the two servers is reported as Access.
    q.addQueryItem(QStringLiteral("DbType"), veriTabaniTuru == VT_MSSQL   ? QStringLiteral("MSSql")
                                             : veriTabaniTuru == VT_MYSQL ? QStringLiteral("mySQL")
                                                                          : QStringLiteral("Access"));
    q.addQueryItem(QStringLiteral("surum"), surum);
    u.setQuery(q);
    return u;
}
