/*
 * Builds the two statements behind the workspace of one account, its paper list and its balance,
 * and installs the handlers that compute extra fields as rows are read. A constant definition per
 * kind supplies the movement kind, the texts and the flags. One options struct feeds both
 * statements, but the balance takes only the account and the record range from it. Conditions are
 * text with named placeholders, so a condition and its bound value must be added or dropped
 * together. The handlers read columns by name, so those columns must stay in the matching
 * statement.
 */
#include "cashbank/CekSenetIslemKurali.h"

#include "core/CariSQL.h"
#include "core/MetinYardimci.h"
#include "core/ProgramAyarlari.h"
#include "core/SayiYazi.h"
#include "core/TutarKurali.h"
#include "platform/db/Dataset.h"

#include <QDateTime>

namespace {

// Filled by position, so the values must keep the member order of TEvrakIslemTanimi. Captions and
// templates are parallel arrays: entry i of one belongs to entry i of the other.
constexpr TEvrakIslemTanimi kCekIslem = {
    ETCek,
    "ÇEK İŞLEMLERİ",
    "ScrYetkiCekler",
    "TEK-ÇEK",
    "SERİ-ÇEK",
    false,
    true,
    false,
    " ÇEK EKLE(F3) ",
    "cxCekIslem.ini",
    "CEkIsl_SenetListe",
    "CEKIsl_CHKart",
    "CEkIsl_CariBakiyeler",
    {"CEk Yazdır", "Çek Listesi -1", "Çek Listesi -2", "Çek Bordro -1 ", "Çek Bordro -2", "Çek Ayrıntılı Liste -1",
     "Çek Ayrıntılı Liste -2"},
    {"CekIsl-Tek-Cek.fr3", "CEkIsl-CekListesi1.fr3", "CEkIsl-CekListesi2.fr3", "CEkIsl-CekBordro1.fr3",
     "CEkIsl-CekBordro2.fr3", "CEkIsl-CekAyrinti1.fr3", "CEkIsl-CekAyrinti2.fr3"},
};

constexpr TEvrakIslemTanimi kSenetIslem = {
    ETSenet,
    "SENET İŞLEMLERİ",
    "ScrYetkiSenetler",
    "TEK-SENET",
    "TAKSİT-SENEDİ",
    true,
    false,
    true,
    " SENET EKLE(F3) ",
    "cxSenetIslem.ini",
    "SenetIsl_SenetListe",
    "SenetIsl_CHKart",
    "SenetIsl_CariBakiyeler",
    {"Senet Yazdır", "Senet Listesi", nullptr, nullptr, nullptr, nullptr, nullptr},
    {"SenetIsl-Tek-Senet.fr3", "SenetIsl-SenetListesi1.fr3", nullptr, nullptr, nullptr, nullptr, nullptr},
};

// Between includes both ends, so the last day needs its late bound: a record stamped 15:30 on 31
// March is still inside a range ending that day.
QDateTime eiGunBasi(const QDate& d) { return QDateTime(d, QTime(0, 0)); }
QDateTime eiGunSonu(const QDate& d) { return QDateTime(d, QTime(23, 59, 59)); }

}  // namespace

const TEvrakIslemTanimi& EvrakIslemTanimi(TEvrakTuru tur) { return tur == ETSenet ? kSenetIslem : kCekIslem; }

int EvrakIslemBaskiSayisi(const TEvrakIslemTanimi& t)
{
    int n = 0;
    // Stops at the first null, so a new template must follow the last one without a gap. The bound
    // is tested first because the cheque array is full; cheques give 7, notes 2.
    while (n < 7 && t.sablonlar[n])
        ++n;
    return n;
}

TEvrakIslemSecenekleri EvrakIslemVarsayilan(const QDate& bugun)
{
    TEvrakIslemSecenekleri s;
    // The last day is the first of the next month less one day, which needs no month lengths: for
    // 10 February 2024, 1 February becomes 1 March and then 29 February. An invalid bugun gives
    // invalid ranges, which the statements skip.
    const QDate ilk(bugun.year(), bugun.month(), 1);
    s.KayitBasla = s.VadeBasla = ilk;
    s.KayitBitis = s.VadeBitis = ilk.addMonths(1).addDays(-1);
    return s;
}

TCariAramaSecenekleri EvrakCariAramaSecenekleri(const TEvrakCariArama& a)
{
    TCariAramaSecenekleri s;
    s.AraBul = a.AraBul;
    s.AraYetkili = a.AraYetkili;
    s.AraUnvan = a.AraUnvan;
    s.AraSehir = a.AraSehir;
    s.AraIlce = a.AraIlce;
    s.AraCariKodu = a.AraCariKodu;
    s.AraAdres = a.AraAdres;
    s.Kimler = 0;
    s.SikKullanilan = a.SikKullanilan;
    s.EskiCarileriGoster = a.EskiCarileriGoster;
    s.DevirCariHesapGoster = false;
    s.BakiyeDurumu = a.BakiyeDurumu;
    s.EkKosul = a.EkKosul;
    s.Siralama = QStringLiteral("Unvan");
    // The first rows show before every card's balance is summed.
    s.BakiyeSonra = true;
    return s;
}

vn::db::Query EvrakIslemSQL(const TEvrakIslemTanimi& t, const TEvrakIslemSecenekleri& s, const QString& onEk,
                            int tur)
{
    vn::db::Query q;
    const QString h = onEk + QStringLiteral("CariHareket");
    // One account's rows: a look-up by key per row; a join would read every card first.
    const auto ad = [&](const char* tablo, const char* kolon, const char* anahtar, const char* alan, const char* takma) {
        // Yields one column with its trailing comma, so something must follow it in the select
        // list; the ledger's .* closes the list below. Where no card matches, the name is NULL and
        // the ledger row is still listed, as with an outer join.
        return QStringLiteral("(select ") + QLatin1String(kolon) + QStringLiteral(" from ") + onEk + QLatin1String(tablo) +
               QStringLiteral(" X where X.") + QLatin1String(anahtar) + QStringLiteral(" =") + h + u'.' +
               QLatin1String(alan) + QStringLiteral(") as ") + QLatin1String(takma) + QStringLiteral(", ");
    };
    q.sql = QStringLiteral("Select ") + ad("ChKart", "Unvan", "CariID", "CiroCariID", "TTCiroCariUnvan") +
            ad("ChKart", "Unvan", "CariID", "CariID", "HSB_Unvan") +
            ad("KasaBankaTanim", "KasaBankaAdi", "KasaBankaID", "KasaBankaID", "HSB_KasaBankaAdi") +
            FnkSQLIslemTuruTT(onEk, tur) + h + QStringLiteral(".* From ") + h + QStringLiteral(" Where ") + h +
            QStringLiteral(".Silindi<>True AND ") + h + QStringLiteral(".HareketTurKodu=:HareketTurKodu and ") + h +
            QStringLiteral(".CariID=:CariID ");
    q.bind(QStringLiteral("HareketTurKodu"), int(t.tur));
    q.bind(QStringLiteral("CariID"), s.CariID);
    if (s.KayitTarihOK && s.KayitBasla.isValid() && s.KayitBitis.isValid()) {
        q.sql += QStringLiteral("and (") + h + QStringLiteral(".Tarih Between :KayitBasla And :KayitBitis) ");
        q.bind(QStringLiteral("KayitBasla"), eiGunBasi(s.KayitBasla));
        q.bind(QStringLiteral("KayitBitis"), eiGunSonu(s.KayitBitis));
    }
    if (s.VadeTarihOK && s.VadeBasla.isValid() && s.VadeBitis.isValid()) {
        q.sql += QStringLiteral("and (") + h + QStringLiteral(".VadeTarihi Between :VadeBasla And :VadeBitis) ");
        q.bind(QStringLiteral("VadeBasla"), eiGunBasi(s.VadeBasla));
        q.bind(QStringLiteral("VadeBitis"), eiGunSonu(s.VadeBitis));
    }
    // The choice is the OdemeKodu itself, with no offset; EIOdemeHicbiri (3) lies outside the
    // range and adds no condition.
    if (s.OdemeSekli >= EOPortfoy && s.OdemeSekli <= EOBanka) {
        q.sql += QStringLiteral("and (") + h + QStringLiteral(".OdemeKodu=:OdemeKodu) ");
        q.bind(QStringLiteral("OdemeKodu"), s.OdemeSekli);
    }
    // The filter text brings its own AND, so it must come after the Where and before the order
    // clause. Its placeholder names must differ from those bound above.
    if (!s.EkKosul.isEmpty()) {
        q.sql += s.EkKosul.sql;
        for (const auto& [ad, deger] : s.EkKosul.params)
            q.bind(ad, deger);
    }
    // Papers equal in the chosen order, such as those of one date, come highest id first, so their
    // sequence is fixed. Siralama goes in as text because a column name cannot be a bound value.
    if (!s.Siralama.isEmpty())
        q.sql += QStringLiteral(" Order by ") + s.Siralama + QStringLiteral(",") + h + QStringLiteral(".CariHareketID desc");
    return q;
}

vn::db::Query EvrakIslemBakiyeSQL(const TEvrakIslemTanimi& t, const TEvrakIslemSecenekleri& s, const QString& onEk,
                                  int)
{
    vn::db::Query q;
    const QString h = onEk + QStringLiteral("CariHareket");
    // The condition for papers in portfolio, with ek appended to both placeholder names: "2" asks
    // for :HareketTurKodu2 and :CariID2. The outer select uses the bare names, so each of the four
    // uses has its own pair, and the loop below must bind the same suffixes.
    const auto w = [&](const QString& ek) {
        return QStringLiteral(" Silindi<>True and HareketTurKodu=:HareketTurKodu") + ek +
               QStringLiteral(" and OdemeKodu=0 and CariID=:CariID") + ek + u' ';
    };
    const auto bakiye = [&](const QString& kosul, const char* ad, const QString& ek) {
        return QStringLiteral("(Select Sum(Borc-Alacak) From ") + h + QStringLiteral(" Where ") + kosul +
               QStringLiteral(" and ") + w(ek) + QStringLiteral(") as ") + QLatin1String(ad);
    };
    q.sql = QStringLiteral("Select Sum(Borc) as TopBorc,Sum(Alacak) as TopAlacak,Sum(Borc-Alacak) as TopBakiye,");
    if (s.KayitTarihOK && s.KayitBasla.isValid() && s.KayitBitis.isValid()) {
        // A paper on the end day belongs to the balance up to the end, not to the one after it.
        q.sql += bakiye(QStringLiteral("Tarih<:OncekiSinir"), "HSB_OncekiBakiye", QStringLiteral("1")) + u',' +
                 bakiye(QStringLiteral("Tarih>=:SonrakiSinir"), "HSB_SonrakiBakiye", QStringLiteral("2")) + u',' +
                 bakiye(QStringLiteral("Tarih<:BitisSinir"), "HSB_BitisTarihBakiye", QStringLiteral("3"));
        // For 1 to 31 March the three sums take papers before 1 March 00:00, from 1 April 00:00
        // on, and before 1 April 00:00. The last two bounds are the same instant, so a dated paper
        // falls in exactly one of those two sums.
        q.bind(QStringLiteral("OncekiSinir"), eiGunBasi(s.KayitBasla));
        q.bind(QStringLiteral("SonrakiSinir"), eiGunBasi(s.KayitBitis.addDays(1)));
        q.bind(QStringLiteral("BitisSinir"), eiGunBasi(s.KayitBitis.addDays(1)));
        for (const char* ek : {"1", "2", "3"}) {
            q.bind(QStringLiteral("HareketTurKodu") + QLatin1String(ek), int(t.tur));
            q.bind(QStringLiteral("CariID") + QLatin1String(ek), s.CariID);
        }
    } else {
        // Keeps the three columns in the result when there is no usable range: the id -100 is
        // meant to match no row, and Sum over no rows is NULL.
        q.sql += QStringLiteral("(Select Sum(Borc-Alacak) From ") + h +
                 QStringLiteral(" Where CariHareketID=-100) as HSB_OncekiBakiye,(Select Sum(Borc-Alacak) From ") + h +
                 QStringLiteral(" Where CariHareketID=-100) as HSB_SonrakiBakiye,(Select Sum(Borc-Alacak) From ") + h +
                 QStringLiteral(" Where CariHareketID=-100) as HSB_BitisTarihBakiye");
    }
    q.sql += QStringLiteral(" From ") + h + QStringLiteral(" Where") + w(QString());
    q.bind(QStringLiteral("HareketTurKodu"), int(t.tur));
    q.bind(QStringLiteral("CariID"), s.CariID);
    return q;
}

TEvrakBakiyeDurumu EvrakBakiyeDurumu(double TopBakiye)
{
    TEvrakBakiyeDurumu d;
    // At most one side is filled, and as a positive amount: 150.25 gives BorcBakiye 150.25 and
    // BORÇLU, -80 gives AlacakBakiye 80 and ALACAKLI. A zero sign keeps the initial values.
    switch (KurusIsaret(TopBakiye)) {
    case 1:
        d.BorcBakiye = KurusaYuvarla(TopBakiye);
        d.Durum = QStringLiteral("BORÇLU");
        break;
    case -1:
        d.AlacakBakiye = KurusaYuvarla(-TopBakiye);
        d.Durum = QStringLiteral("ALACAKLI");
        break;
    default:
        break;
    }
    return d;
}

QString EvrakIslemTaksitDurum(const TEvrakIslemTanimi& t, int TaksitTakipID)
{
    return QString::fromUtf8(TaksitTakipID < 1 ? t.tekMetni : t.seriMetni);
}

void EvrakIslemAlanlari(vn::db::Dataset& ds, const TEvrakIslemTanimi& t, const TProgramAyarlari* ayar)
{
    using vn::db::DataType;
    ds.addCalculatedField(QStringLiteral("HSBTaksitDurum"), DataType::String, 20);
    ds.addCalculatedField(QStringLiteral("HSBTaksitAyTXT"), DataType::String, 20);
    if (t.yaziIleTutar)
        ds.addCalculatedField(QStringLiteral("HSBYaziIleTutar"), DataType::String, 250);
    // The handler runs after this call has returned and keeps addresses, so t and a non-null ayar
    // must live as long as the dataset computes rows. The constants from EvrakIslemTanimi do.
    const TEvrakIslemTanimi* tp = &t;
    ds.onCalcFields = [tp, ayar](vn::db::Dataset& d) {
        d.field(QStringLiteral("HSBTaksitDurum"))
            .setValue(EvrakIslemTaksitDurum(*tp, d.field(QStringLiteral("TaksitTakipID")).asInteger()));
        d.field(QStringLiteral("HSBTaksitAyTXT"))
            .setValue(TMetinYardimci::AylarTXT(d.field(QStringLiteral("VadeTarihi")).asDateTime().date()));
        if (tp->yaziIleTutar) {
            const TProgramAyarlari varsayilan;
            const TProgramAyarlari& a = ayar ? *ayar : varsayilan;
            d.field(QStringLiteral("HSBYaziIleTutar"))
                .setValue(SayiyiYaziyaCevir(a.EdtTLBirim, a.EdtKurusBirim, 0,
                                            d.field(QStringLiteral("Tutar")).asFloat()));
        }
    };
}

void EvrakIslemBakiyeAlanlari(vn::db::Dataset& ds)
{
    using vn::db::DataType;
    ds.addCalculatedField(QStringLiteral("HSBBorcBakiye"), DataType::Float);
    ds.addCalculatedField(QStringLiteral("HSBAlacakBakiye"), DataType::Float);
    ds.addCalculatedField(QStringLiteral("HSBBakiyeDurum"), DataType::String, 20);
    // Needs the TopBakiye column of EvrakIslemBakiyeSQL. Use a dataset other than the paper
    // list's, since this assignment replaces the handler set there.
    ds.onCalcFields = [](vn::db::Dataset& d) {
        const TEvrakBakiyeDurumu b = EvrakBakiyeDurumu(d.field(QStringLiteral("TopBakiye")).asFloat());
        d.field(QStringLiteral("HSBBorcBakiye")).setValue(b.BorcBakiye);
        d.field(QStringLiteral("HSBAlacakBakiye")).setValue(b.AlacakBakiye);
        d.field(QStringLiteral("HSBBakiyeDurum")).setValue(b.Durum);
    };
}
