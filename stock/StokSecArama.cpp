/*
 * Builds the SELECT statements of the card search, either for one page of matching cards or for a
 * single card. AramaSQL collects conditions and their bound values in one string, then uses that
 * string both in a subselect of the page's card ids and in the outer statement, so balances are
 * summed for the cards shown. Paging is written differently for MySQL and for engines with Top.
 * Column names and comparison signs enter the SQL as text and are therefore limited to fixed
 * choices, while search values are bound.
 */
#include "stock/StokSecArama.h"

#include "common/DBAyar.h"
#include "core/KategoriKurali.h"
#include "core/MetinYardimci.h"
#include "stock/StokBakiyeSQL.h"

namespace {

// "Hizmet(Gelir)" for an income card, "Masraf (Gider)" for an expense card.
QString islemTuruKolonu(int tur)
{
    // Access has no CASE expression and needs IIF.
    return (tur == VT_ACCESS ? QStringLiteral("IIF(IslemKodu=0, \"Hizmet(Gelir)\", \"Masraf (Gider)\")")
                             : QStringLiteral("CASE WHEN IslemKodu=0 THEN \"Hizmet(Gelir)\" ELSE \"Masraf (Gider)\" END")) +
           QStringLiteral(" as IslemTuruTXT, ");
}

// The card's own columns: those named, else every one.
QString kartKolonlari(const TStokAramaSecenekleri& s, const QString& p)
{
    return s.KartAlanlari.trimmed().isEmpty() ? p + QStringLiteral("StokKart.*") : s.KartAlanlari;
}

QString siparisKolonlari(const TStokAramaSecenekleri& s, int tur, const QString& p)
{
    // The comma belongs to this part, so leaving the order columns out leaves no stray comma in
    // the select list.
    return s.SiparisBakiye ? u',' + TStokBakiyeSQL::SiparisBakiyeSQL(tur, p) : QString();
}

// The select list before " From" for one card: the category columns, the
// balance columns (and the open order columns) and the card.
QString stokSecimi(int tur, const QString& p, const QString& top, const TStokAramaSecenekleri& s)
{
    return KatTreeSQL(tur) + QStringLiteral(" Select  ") + top + (s.IslemTuruTXT ? islemTuruKolonu(tur) : QString()) +
           KatLevelSQL(QStringLiteral("StokKart"), tur, p) + TStokBakiyeSQL::StokBakiyeSQL(tur, p) +
           siparisKolonlari(s, tur, p) + u',' + kartKolonlari(s, p) + QStringLiteral(" From ") + p +
           QStringLiteral("StokKart ");
}

QString karsilastirma(const QString& k)
{
    // The sign is written into the statement as text, so anything but the two listed becomes "=";
    // ">=" also ends up as "=".
    return k == QLatin1String(">") || k == QLatin1String("<") ? k : QStringLiteral("=");
}

// The fields the text must occur in: the ticked ones, or the one chosen.
QStringList aramaAlanlari(const TStokAramaSecenekleri& s)
{
    if (s.AramaAlanlari.isEmpty())
        return {TStokSecArama::AramaAlani(s.AramaAlani)};
    QStringList l;
    // A name is kept only if AramaAlani returns it unchanged. "Marka" would come back as
    // "StokAdi", so it is dropped, as is a name ticked twice.
    for (const QString& a : s.AramaAlanlari)
        if (TStokSecArama::AramaAlani(a) == a && !l.contains(a))
            l << a;
    return l;
}

}  // namespace

QString TStokSecArama::AramaAlani(const QString& iFieldName)
{
    // The comparison is case-sensitive: "barkod" is not found and falls back to StokAdi.
    for (const char* ad : {"StokAdi", "Barkod", "StokKoduTXT"})
        if (iFieldName == QLatin1String(ad))
            return iFieldName;
    return QStringLiteral("StokAdi");
}

vn::db::Query TStokSecArama::AramaSQL(const TStokAramaSecenekleri& s, int tur, const QString& p,
                                      const QString& kategoriKosulu)
{
    vn::db::Query q;
    const int boy = s.SayfaBoyu < 1 ? 50 : s.SayfaBoyu;
    // Without a page limit there is no second page, so TumKayitlar forces page 1.
    const int sayfa = s.SayfaNo < 1 || s.TumKayitlar ? 1 : s.SayfaNo;
    // This text is repeated inside the statement, so a parameter name can occur several times
    // although it is bound once.
    QString kosul = QStringLiteral("where  (Silindi=False and StokTurKodu=:StokTurKodu) ");
    q.bind(QStringLiteral("StokTurKodu"), s.StokTurKodu);
    // 0 is a real code here; a negative value means no condition.
    if (s.HizmetTurID >= 0) {
        kosul += QStringLiteral("and HizmetTurID=:HizmetTurID ");
        q.bind(QStringLiteral("HizmetTurID"), s.HizmetTurID);
    }
    if (s.IslemKodu >= 0) {
        kosul += QStringLiteral("and IslemKodu=:IslemKodu ");
        q.bind(QStringLiteral("IslemKodu"), s.IslemKodu);
    }
    if (!s.EskiStoklariGoster)
        kosul += QStringLiteral("and EskiStok=False ");
    if (s.SikKullanilan)
        kosul += QStringLiteral("and SikKullanilan=True ");
    // Cards tied to no account, stored as 0, stay in the result beside those of the given account.
    if (s.BagliCariID != 0) {
        kosul += QStringLiteral("and (BagliCariID=:BagliCariID or BagliCariID=0) ");
        q.bind(QStringLiteral("BagliCariID"), s.BagliCariID);
    }
    if (s.KategoriAraAktif)
        kosul += kategoriKosulu;
    if (!s.AraBul.isEmpty()) {
        int n = 0;
        for (const QString& alan : aramaAlanlari(s)) {
            // The names run AraBul, AraBul2, AraBul3. The conditions are joined with "and", so the
            // text must occur in each chosen field.
            const QString ad = ++n == 1 ? QStringLiteral("AraBul") : QStringLiteral("AraBul%1").arg(n);
            // A typed "%", "_" or backslash is a letter of the name, not a wildcard.
            kosul += QStringLiteral("and (") + alan + QStringLiteral(" LIKE :") + ad + TMetinYardimci::LikeKacisi() +
                     QStringLiteral(") ");
            q.bind(ad, TMetinYardimci::LikeIceren(s.AraBul));
        }
    }
    if (!s.EkKosul.isEmpty()) {
        // Appended as it stands, so it must begin with its own "and", and its parameter names must
        // differ from those bound here.
        kosul += s.EkKosul.sql + u' ';
        for (const auto& [ad, deger] : s.EkKosul.params)
            q.bind(ad, deger);
    }
    if (s.MiktarAraAktif) {
        kosul += QStringLiteral("and ") + TStokBakiyeSQL::StokKalanSQL(tur, p) + karsilastirma(s.MiktarKarsilastirma) +
                 QStringLiteral(":Miktar ");
        q.bind(QStringLiteral("Miktar"), s.Miktar);
    }
    // Cards of one name keep their order between pages; without an order
    // the page and its balances still hold the same cards.
    const QString sira = s.Siralama.trimmed().isEmpty()
                             ? QStringLiteral(" Order BY StokID")
                             : QStringLiteral(" Order BY ") + s.Siralama + QStringLiteral(", StokID");
    const QString kart = p + QStringLiteral("StokKart ");
    // The page's cards; the balances are summed over their rows only.
    QString sayfaKartlari;
    QString ust;
    if (s.TumKayitlar) {
        // Taken before the order is added, since a plain set of ids needs none.
        sayfaKartlari = QStringLiteral("select StokID from ") + kart + kosul;
        kosul += sira;
    } else if (tur == VT_MYSQL) {
        QString limit = QStringLiteral(" LIMIT ") + QString::number(boy);
        // Page 3 with 50 cards gives LIMIT 50 OFFSET 100. The product is computed in 64 bits so
        // that a high page number does not overflow an int.
        if (sayfa > 1)
            limit += QStringLiteral(" OFFSET ") + QString::number(qint64(boy) * (sayfa - 1));
        // MySQL does not accept LIMIT directly inside an IN subselect, so the page is wrapped in a
        // derived table.
        sayfaKartlari = QStringLiteral("select StokID from (select StokID from ") + kart + kosul + sira + limit +
                        QStringLiteral(") SAYFA");
        kosul += sira + limit;
    } else {
        // Page 3 with 50 cards leaves out the first 100 ids and then takes the Top 50. The inner
        // select must use the same conditions and order as the outer one, or cards would repeat or
        // go missing between pages.
        if (sayfa > 1)
            kosul += QStringLiteral(" And StokID not in (select Top ") + QString::number(qint64(boy) * (sayfa - 1)) +
                     QStringLiteral(" StokID  from ") + kart + kosul + sira + QStringLiteral(" )");
        // Built after the earlier pages are excluded and before the order is appended to kosul;
        // otherwise the balances would cover other cards, or the order would appear twice.
        sayfaKartlari = QStringLiteral("select Top ") + QString::number(boy) + QStringLiteral(" StokID from ") + kart +
                        kosul + sira;
        kosul += sira;
        ust = QStringLiteral("Top ") + QString::number(boy) + u' ';
    }
    const TStokBakiyeToplu b = TStokBakiyeSQL::StokBakiyeTopluSQL(
        tur, p, QStringLiteral(" and StokID IN (") + sayfaKartlari + u')', s.MiniBakiye);
    // The balance join has to stand between the card table and the conditions, because kosul
    // begins with "where".
    q.sql = KatTreeSQL(tur) + QStringLiteral(" Select  ") + ust + (s.IslemTuruTXT ? islemTuruKolonu(tur) : QString()) +
            KatLevelSQL(QStringLiteral("StokKart"), tur, p) + b.kolonlar + siparisKolonlari(s, tur, p) + u',' +
            kartKolonlari(s, p) + QStringLiteral(" From ") + kart + b.birlesim + kosul;
    return q;
}

vn::db::Query TStokSecArama::TekKartSQL(int StokID, int tur, const QString& p, bool islemTuruTXT)
{
    TStokAramaSecenekleri s;
    s.IslemTuruTXT = islemTuruTXT;
    return TekKartSQL(StokID, s, tur, p);
}

// Reads only the column options; filters, page and order in kolonlar are ignored. Without a
// condition on Silindi, a deleted card is found as well.
vn::db::Query TStokSecArama::TekKartSQL(int StokID, const TStokAramaSecenekleri& kolonlar, int tur, const QString& p)
{
    vn::db::Query q;
    // MySQL has no Top, so there the id alone narrows the result.
    q.sql = stokSecimi(tur, p, tur == VT_MYSQL ? QString() : QStringLiteral("Top 1 "), kolonlar) +
            QStringLiteral("where StokID=:StokID");
    q.bind(QStringLiteral("StokID"), StokID);
    return q;
}
