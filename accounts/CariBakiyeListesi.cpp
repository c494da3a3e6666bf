#include "accounts/CariBakiyeListesi.h"

#include "core/CariSQL.h"
#include "core/FrmKategoriSec.h"
#include "core/Globals.h"
#include "platform/db/Dataset.h"

#include <QStringList>

namespace {

// A sum of the grouped pass: the amount where the condition holds, else 0.
QString kosulluToplam(const QString& kosul, const QString& tutar, int tur)
{
    if (kosul.isEmpty())
        return QStringLiteral("sum(") + tutar + u')';
    if (tur == VT_ACCESS)
        return QStringLiteral("sum(IIF(") + kosul + QStringLiteral(", ") + tutar + QStringLiteral(", 0))");
    return QStringLiteral("sum(CASE WHEN ") + kosul + QStringLiteral(" THEN ") + tutar + QStringLiteral(" ELSE 0 END)");
}

// A sum of the pass read on the card row: 0 for a card without movements.
QString sifirdanToplam(const QString& ad, int tur)
{
    const QString a = QStringLiteral("BKY.") + ad;
    if (tur == VT_ACCESS)
        return QStringLiteral("IIF(") + a + QStringLiteral(" IS NOT NULL, ") + a + QStringLiteral(", 0.0)");
    return QStringLiteral("CASE WHEN ") + a + QStringLiteral(" IS NOT NULL THEN ") + a + QStringLiteral(" ELSE 0 END");
}

// The papers still in portfolio (OdemeKodu 0): notes (kind 4) and cheques (kind 5).
struct PortfoyToplami {
    const char* ad;
    int hareketTuru;
    const char* tutar;
};

constexpr PortfoyToplami kPortfoyToplamlari[] = {
    {"TTSenetBorc", 4, "Borc"},
    {"TTSenetAlacak", 4, "Alacak"},
    {"TTCekBorc", 5, "Borc"},
    {"TTCekAlacak", 5, "Alacak"},
};

}  // namespace

vn::db::Query TCariBakiyeListesi::ListeSQL(const TCariBakiyeListeSecenekleri& s, const QString& alanListesi, int tur,
                                           const QString& p, const QString& kategoriKosulu)
{
    vn::db::Query q;
    TCariAramaSecenekleri arama = s.Arama;
    arama.Kimler = 0;
    const QString kosul = TCariKartArama::KartKosulu(arama, kategoriKosulu, q);

    // The range limits the totals only; the papers and the all-time balance
    // the balance state is read from count every date.
    const QString aralik =
        s.TarihAraligi ? ekSQLCariTarihAraligi(s.TarihBasla, s.TarihBitis, p, tur).mid(4).trimmed() : QString();
    QString toplam = QStringLiteral("select CariID as BKYCariID, ") +
                     kosulluToplam(aralik, QStringLiteral("Borc"), tur) + QStringLiteral(" as BKYBorc, ") +
                     kosulluToplam(aralik, QStringLiteral("Alacak"), tur) + QStringLiteral(" as BKYAlacak, ") +
                     kosulluToplam(aralik, QStringLiteral("Borc-Alacak"), tur) + QStringLiteral(" as BKYBakiye, ") +
                     QStringLiteral("sum(Borc-Alacak) as BKYTumBakiye");
    QString portfoy;
    for (const PortfoyToplami& t : kPortfoyToplamlari) {
        const QString ad = QLatin1String(t.ad);
        const QString kolon = QStringLiteral("BKY") + ad.mid(2);
        toplam += QStringLiteral(", ") +
                  kosulluToplam(QStringLiteral("HareketTurKodu=%1 and OdemeKodu=0").arg(t.hareketTuru),
                                QLatin1String(t.tutar), tur) +
                  QStringLiteral(" as ") + kolon;
        portfoy += u' ' + sifirdanToplam(kolon, tur) + QStringLiteral(" as ") + ad + u',';
    }
    toplam += QStringLiteral(" from ") + p +
              QStringLiteral("CariHareket where Silindi<>True and HareketTurKodu<>3 and (HareketTurKodu < 100)"
                             " and CariID IN (select CariID from ") +
              p + QStringLiteral("ChKart") + kosul + QStringLiteral(") group by CariID");
    const TCariBakiyeToplu bakiye = ekSQLCariBakiyeTopluSecimi(p, tur, toplam);

    q.sql = TFrmKategoriSec::KatTreeSQL(tur) + QStringLiteral(" Select  ") +
            TFrmKategoriSec::KatLevelSQL(QStringLiteral("CariKart"), tur, p) + portfoy + bakiye.kolonlar + u',' +
            alanListesi + QStringLiteral(" From ") + p + QStringLiteral("ChKart") + bakiye.birlesim + kosul +
            BakiyeKosulu(s.Arama.BakiyeDurumu, sifirdanToplam(QStringLiteral("BKYTumBakiye"), tur));
    return q;
}

vn::db::Query TCariBakiyeListesi::ListeSQL(const TCariBakiyeListeSecenekleri& s, const QString& alanListesi)
{
    const QString kategori =
        s.Arama.KategoriAraAktif ? TFrmKategoriSec::fnkKategoriSQL_ID_Query(s.Arama.KatID) : QString();
    return ListeSQL(s, alanListesi, Oturum().VeriTabaniTuru, Oturum().TabloOnEki, kategori);
}

QString TCariBakiyeListesi::BakiyeKosulu(TBakiyeDurumu d, const QString& bakiye)
{
    const QString b = u'(' + bakiye + u')';
    switch (d) {
    case BDBorcKalani:
        return QStringLiteral(" and (") + b + QStringLiteral(" >=0.1) ");
    case BDAlacakKalani:
        return QStringLiteral(" and (") + b + QStringLiteral(" <=-0.1) ");
    case BDSifir:
        return QStringLiteral(" and (") + b + QStringLiteral(" >-0.01 and ") + b + QStringLiteral(" <0.01) ");
    case BDSifirDegil:
        // The complement of the zero band: a balance of exactly 0.01 is
        // not zero, so it must not fall out of both lists.
        return QStringLiteral(" and (") + b + QStringLiteral(" <=-0.01 or ") + b + QStringLiteral(" >=0.01) ");
    case BDYok:
        break;
    }
    return {};
}

void TCariBakiyeListesi::AlanlariTanimla(vn::db::Dataset& ds)
{
    using vn::db::DataType;
    TCariKartArama::AlanlariTanimla(ds, CAKategoriAgaci);
    for (const PortfoyToplami& t : kPortfoyToplamlari)
        ds.addDataField(QLatin1String(t.ad), DataType::Float);
    ds.addCalculatedField(QStringLiteral("HSBBakiyeFark"), DataType::Float);
    ds.onCalcFields = [](vn::db::Dataset& d) {
        d.field(QStringLiteral("HSBBakiyeFark"))
            .setValue(d.field(QStringLiteral("TTBorc")).asFloat() - d.field(QStringLiteral("TTAlacak")).asFloat());
    };
    ds.setReadOnly(true);
}
