/*
 * Builds the SQL that lists customer cards with their category and balance columns, and runs none
 * of it. AramaSQL gathers the conditions from KartKosulu, BakiyeKosulu and EkKosul, adds the sort
 * and the page, and puts them after a statement head from secimBasi or BakiyesizSecimMetni. Each
 * helper that adds a parameter to the text binds its value into the same Query, so text and values
 * must travel together. When balances are left out of the search, BakiyeSQL fetches them for the
 * cards by id.
 */
#include "core/CariKartArama.h"

#include "common/DBAyar.h"
#include "core/Baglam.h"
#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "core/KategoriKurali.h"
#include "core/MetinYardimci.h"
#include "platform/db/Dataset.h"

namespace {

// The text fields, in the order their conditions are written.
struct AramaAlani {
    // A pointer to member ties each column to its tick box in the options, so one loop in
    // MetinKosulu serves all fields and a new field needs only a new table row.
    bool TCariAramaSecenekleri::*secili;
    const char* kolon;
    const char* parametre;
};

constexpr AramaAlani kAramaAlanlari[] = {
    {&TCariAramaSecenekleri::AraYetkili, "Yetkili", "AraYetkili"},
    {&TCariAramaSecenekleri::AraUnvan, "Unvan", "AraUnvan"},
    {&TCariAramaSecenekleri::AraSehir, "Sehir1", "AraSehir1"},
    {&TCariAramaSecenekleri::AraIlce, "Ilce1", "AraIlce1"},
    {&TCariAramaSecenekleri::AraCariKodu, "ChKoduTXT", "AraChKoduTXT"},
    {&TCariAramaSecenekleri::AraAdres, "Adres1", "AraAdres1"},
};

using vn::db::DataType;

// boy is the length of a String field and 0 for the other types. grup is a bit that
// AlanlariTanimla tests against the groups asked for.
struct KartAlani {
    const char* ad;
    DataType tur;
    int boy;
    int grup;  // 0: every card dataset
};

// The persistent card fields, in the order the datasets list them.
constexpr KartAlani kKartAlanlari[] = {
    {"CariID", DataType::Integer, 0, 0},
    {"CariHesapTurID", DataType::Integer, 0, 0},
    {"ChKoduTXT", DataType::String, 70, 0},
    {"Unvan", DataType::String, 200, 0},
    {"Yetkili", DataType::String, 100, 0},
    {"Tel1", DataType::String, 20, 0},
    {"Tel2", DataType::String, 20, 0},
    {"Tel3", DataType::String, 20, 0},
    {"Tel4", DataType::String, 20, 0},
    {"Adres1", DataType::String, 225, 0},
    {"Sehir1", DataType::String, 70, 0},
    {"Ilce1", DataType::String, 70, 0},
    {"Adres2", DataType::String, 225, 0},
    {"Sehir2", DataType::String, 70, 0},
    {"Ilce2", DataType::String, 70, 0},
    {"ResimYolu", DataType::String, 225, 0},
    {"VergiDairesi", DataType::String, 50, 0},
    {"VergiNo", DataType::String, 50, 0},
    {"TCKimlik", DataType::String, 25, 0},
    {"EkAciklama", DataType::Memo, 0, 0},
    {"SikKullanilan", DataType::Boolean, 0, 0},
    {"EskiCari", DataType::Boolean, 0, 0},
    {"WebAdresi", DataType::String, 100, 0},
    {"MailAdresi", DataType::String, 100, 0},
    {"MaxBakiye", DataType::Float, 0, 0},
    {"MinBakiye", DataType::Float, 0, 0},
    {"LimitUyariTXT", DataType::String, 200, 0},
    {"ExceldenGeldi", DataType::Boolean, 0, 0},
    {"DevirCariHesabi", DataType::Boolean, 0, 0},
    {"PerakendeCari", DataType::Boolean, 0, 0},
    {"KullaniciAdi", DataType::String, 100, 0},
    {"DefaultOdemeKodu", DataType::Integer, 0, 0},
    {"DefaultKasaBankaID", DataType::Integer, 0, 0},
    {"DefaultDepoID", DataType::Integer, 0, 0},
    {"SecretID", DataType::String, 225, 0},
    {"DefaultKasaBankaAdi", DataType::String, 225, 0},
    {"DefaultDepoAdi", DataType::String, 225, 0},
    {"PerkDuzeltYetkiID", DataType::Integer, 0, 0},
    {"PerkSilmeYetkiID", DataType::Integer, 0, 0},
    {"KategoriID", DataType::Integer, 0, 0},
    {"KategoriAdi", DataType::String, 225, 0},
    {"LimitUyariAktif", DataType::Boolean, 0, 0},
    {"KesintiOran1", DataType::Float, 0, 0},
    {"KesintiOran2", DataType::Float, 0, 0},
    {"KesintiOran3", DataType::Float, 0, 0},
    {"KesintiOran4", DataType::Float, 0, 0},
    {"KesintiOran5", DataType::Float, 0, 0},
    {"GenelIskontoKullan", DataType::Boolean, 0, CAGenelIskonto},
    {"GenelIskontoAlis1", DataType::Float, 0, CAGenelIskonto},
    {"GenelIskontoSatis1", DataType::Float, 0, CAGenelIskonto},
    {"AnaCariID", DataType::Integer, 0, CAAnaCari},
    {"TTKategoriTreeTXT", DataType::String, 225, CAKategoriAgaci},
    {"TTKategoriAdiTXT", DataType::String, 200, CAKategoriAgaci},
    {"TTBorc", DataType::Float, 0, 0},
    {"TTAlacak", DataType::Float, 0, 0},
    {"TTBakiye", DataType::Float, 0, 0},
    {"TBorcBakiyesi", DataType::Float, 0, 0},
    {"TAlacakBakiyesi", DataType::Float, 0, 0},
    {"TBakiyeDurumTXT", DataType::String, 50, 0},
};

// The two signed cases start at 0.1 and -0.1, while the zero cases compare exactly: a compared
// value of 0.05 matches BDSifirDegil but neither BDBorcKalani nor BDAlacakKalani.
QString bakiyeKarsilastirma(TBakiyeDurumu d)
{
    switch (d) {
    case BDBorcKalani:
        return QStringLiteral(" >=0.1 ");
    case BDAlacakKalani:
        return QStringLiteral("<=-0.1 ");
    case BDSifir:
        return QStringLiteral("=0 ");
    case BDSifirDegil:
        return QStringLiteral("<>0 ");
    case BDYok:
        break;
    }
    return {};
}

// The statement head: the category and balance columns (summed over the
// movements hareketKosulu narrows), the card columns and the card table.
QString secimBasi(const QString& alanListesi, int tur, const QString& onEk, const QString& hareketKosulu,
                  const QString& ust)
{
    // The two parts belong together: kolonlar goes into the select list and birlesim after the
    // card table, where it supplies what those columns read.
    const TCariBakiyeToplu bakiye = ekSQLCariBakiyeToplu(onEk, tur, hareketKosulu);
    // KatTreeSQL must come before SELECT, and ust, when given, directly after it, since it holds
    // the "Top n" of a page.
    return KatTreeSQL(tur) + QStringLiteral(" SELECT ") + ust + KatLevelSQL(QStringLiteral("CariKart"), tur, onEk) +
           bakiye.kolonlar + u',' + alanListesi + QStringLiteral(" From ") + onEk + QStringLiteral("ChKart") +
           bakiye.birlesim;
}

QString bakiyeTarihi(const TCariAramaSecenekleri& s, int tur, const QString& onEk)
{
    return s.BakiyeTarihAktif ? ekSQLCariTarihAraligi(s.BakiyeTarihBasla, s.BakiyeTarihBitis, onEk, tur) : QString();
}

}  // namespace

// kartKosulu is a whole condition with its own " where". It only narrows the movements that are
// summed; the caller must still append the condition for the cards themselves, as KosulSQL does.
QString TCariKartArama::SecimMetni(const QString& alanListesi, int tur, const QString& onEk, const QString& kartKosulu)
{
    // The balance columns from one grouped pass over the listed cards'
    // movements, not six sub-selects a card: the first search lists every
    // account.
    return secimBasi(alanListesi, tur, onEk,
                     QStringLiteral(" and CariID IN (select CariID from ") + onEk + QStringLiteral("ChKart") + kartKosulu +
                         u')',
                     QString());
}

// The balance columns are still there, as NULL, so a dataset whose fields were set up by
// AlanlariTanimla finds every name it expects.
QString TCariKartArama::BakiyesizSecimMetni(const QString& alanListesi, int tur, const QString& onEk)
{
    QString kolonlar;
    for (const QString& ad : BakiyeAlanlari())
        kolonlar += QStringLiteral(" NULL as ") + ad + u',';
    return KatTreeSQL(tur) + QStringLiteral(" SELECT ") + KatLevelSQL(QStringLiteral("CariKart"), tur, onEk) + kolonlar +
           alanListesi + QStringLiteral(" From ") + onEk + QStringLiteral("ChKart");
}

// These names must match the balance columns of the full statement and of kKartAlanlari: they name
// the NULL columns and are searched for in the sort and the extra condition.
const QStringList& TCariKartArama::BakiyeAlanlari()
{
    static const QStringList adlar{QStringLiteral("TTBorc"),        QStringLiteral("TTAlacak"),
                                   QStringLiteral("TTBakiye"),      QStringLiteral("TBorcBakiyesi"),
                                   QStringLiteral("TAlacakBakiyesi"), QStringLiteral("TBakiyeDurumTXT")};
    return adlar;
}

// Balances can wait only if they decide neither which cards are listed nor their order. The test
// looks for the names anywhere in the text, ignoring case: a sort by "ttbakiye DESC" gives false.
// A chance match merely keeps the balances in the statement.
bool TCariKartArama::BakiyeSonraOkunur(const TCariAramaSecenekleri& s)
{
    if (s.BakiyeDurumu != BDYok)
        return false;
    for (const QString& ad : BakiyeAlanlari())
        if (s.Siralama.contains(ad, Qt::CaseInsensitive) || s.EkKosul.sql.contains(ad, Qt::CaseInsensitive))
            return false;
    return true;
}

vn::db::Query TCariKartArama::BakiyeSQL(const QList<int>& cariIDler, int tur, const QString& onEk)
{
    vn::db::Query q;
    // The movements and the cards of the ids: two lists of the same values.
    QString hareket, kart;
    // Ids 5 and 9 give ":BkH0,:BkH1" for the movements and ":BkK0,:BkK1" for the cards, with 5
    // bound to both names numbered 0 and 9 to those numbered 1.
    for (qsizetype i = 0; i < cariIDler.size(); ++i) {
        const QString h = QStringLiteral("BkH%1").arg(i), k = QStringLiteral("BkK%1").arg(i);
        hareket += (i ? QStringLiteral(",:") : QStringLiteral(":")) + h;
        kart += (i ? QStringLiteral(",:") : QStringLiteral(":")) + k;
        q.bind(h, cariIDler[i]);
        q.bind(k, cariIDler[i]);
    }
    // An empty list means every card, not none: both IN conditions are left out. A caller with no
    // cards to fill must not call this.
    const bool hepsi = cariIDler.isEmpty();
    const TCariBakiyeToplu bakiye =
        ekSQLCariBakiyeToplu(onEk, tur, hepsi ? QString() : QStringLiteral(" and CariID IN (") + hareket + u')');
    q.sql = QStringLiteral("SELECT CariID,") + bakiye.kolonlar + QStringLiteral(" From ") + onEk +
            QStringLiteral("ChKart") + bakiye.birlesim;
    if (!hepsi)
        q.sql += QStringLiteral(" Where CariID IN (") + kart + u')';
    return q;
}

vn::db::Query TCariKartArama::AramaSQL(const TCariAramaSecenekleri& s, const QString& alanListesi, int tur,
                                       const QString& onEk, const vn::db::Query& kategoriKosulu)
{
    vn::db::Query q;
    // Kept apart from kosul because the unpaged statement narrows the movements by the card
    // condition alone. The sums may then cover cards that the balance or extra condition drops,
    // which does not change the balance of a listed card.
    const QString kartKosulu = KartKosulu(s, kategoriKosulu, q);
    QString kosul = kartKosulu + BakiyeKosulu(s.BakiyeDurumu, tur, onEk);
    if (!s.EkKosul.isEmpty()) {
        // The extra condition is appended as it stands, so it must begin with its own " and ".
        kosul += s.EkKosul.sql;
        for (const auto& [ad, deger] : s.EkKosul.params)
            q.bind(ad, deger);
    }
    // The SikKullanilan flag sorts before the order the caller asked for, which then applies among
    // cards with the same flag.
    QStringList sira;
    if (s.SikKullanilanOnde)
        sira << QStringLiteral("SikKullanilan DESC");
    if (!s.Siralama.trimmed().isEmpty())
        sira << s.Siralama;
    const QString tarih = bakiyeTarihi(s, tur, onEk);

    // A page size of 0 or less means the whole list in one statement.
    if (s.SayfaBoyu <= 0) {
        // A date range rules out reading the balances later, because BakiyeSQL takes no dates and
        // would sum all movements.
        const bool sonra = s.BakiyeSonra && !s.BakiyeTarihAktif && BakiyeSonraOkunur(s);
        q.sql = (sonra ? BakiyesizSecimMetni(alanListesi, tur, onEk)
                       : secimBasi(alanListesi, tur, onEk,
                                   tarih + QStringLiteral(" and CariID IN (select CariID from ") + onEk +
                                       QStringLiteral("ChKart") + kartKosulu + u')',
                                   QString())) +
                kosul;
        if (!sira.isEmpty())
            q.sql += QStringLiteral(" Order BY ") + sira.join(u',');
        return q;
    }

    // Pages: the earlier pages left out in the same order, which ends with
    // the key so that cards of one name never change places between pages.
    sira << QStringLiteral("CariID");
    const QString siraMetni = QStringLiteral(" Order BY ") + sira.join(u',');
    const qint64 boy = s.SayfaBoyu;
    // The number of cards on the earlier pages: page 3 with 50 a page skips 50 * (3 - 1) = 100. A
    // page number below 1 counts as page 1.
    const qint64 once = boy * (qMax(1, s.SayfaNo) - 1);
    const QString kart = onEk + QStringLiteral("ChKart ");
    QString sayfaKartlari, ust;
    if (tur == VT_MYSQL) {
        // Page 3 of 50 reads " LIMIT 50 OFFSET 100"; the first page needs no OFFSET.
        QString limit = QStringLiteral(" LIMIT ") + QString::number(boy);
        if (once > 0)
            limit += QStringLiteral(" OFFSET ") + QString::number(once);
        // MariaDB takes no LIMIT inside IN: the page as a derived table.
        sayfaKartlari = QStringLiteral("select CariID from (select CariID from ") + kart + kosul + siraMetni + limit +
                        QStringLiteral(") SAYFA");
        kosul += siraMetni + limit;
    } else {
        // The other kinds skip by exclusion: page 3 of 50 takes the Top 50 of the cards that are
        // not among the Top 100. The inner select needs the same condition and sort as the outer
        // one, or pages would overlap or miss cards.
        if (once > 0)
            kosul += QStringLiteral(" And CariID not in (select Top ") + QString::number(once) +
                     QStringLiteral(" CariID from ") + kart + kosul + siraMetni + QStringLiteral(" )");
        // Built after the exclusion is in kosul and before the sort is added to it: the subquery
        // then picks exactly this page's cards and has its sort only once.
        sayfaKartlari = QStringLiteral("select Top ") + QString::number(boy) + QStringLiteral(" CariID from ") + kart +
                        kosul + siraMetni;
        kosul += siraMetni;
        ust = QStringLiteral("Top ") + QString::number(boy) + u' ';
    }
    // The balances are summed over the movements of this page's cards alone, and within the date
    // range when one is set.
    q.sql = secimBasi(alanListesi, tur, onEk, tarih + QStringLiteral(" and CariID IN (") + sayfaKartlari + u')', ust) +
            kosul;
    return q;
}

// Begins with " where", so each later part can simply start with " and". The values of the
// category and text conditions are bound into q on the way.
QString TCariKartArama::KartKosulu(const TCariAramaSecenekleri& s, const vn::db::Query& kategoriKosulu, vn::db::Query& q)
{
    QString kosul = QStringLiteral(" where Silindi<>True ");
    // Kimler 1 selects cards with CariHesapTurID 1 and 2 the PerakendeCari cards; any other value
    // selects the cards that are neither.
    if (s.Kimler == 1)
        kosul += QStringLiteral(" and CariHesapTurID=1 ");
    else if (s.Kimler == 2)
        kosul += QStringLiteral(" and PerakendeCari=True ");
    else
        kosul += QStringLiteral(" and PerakendeCari<>True and CariHesapTurID=0 ");
    if (s.SikKullanilan)
        kosul += QStringLiteral(" and (SikKullanilan=True) ");
    if (!s.EskiCarileriGoster)
        kosul += QStringLiteral(" and (EskiCari<>True) ");
    if (!s.DevirCariHesapGoster)
        kosul += QStringLiteral(" and (DevirCariHesabi<>True) ");
    // kategoriKosulu counts only when the category search is on; otherwise both its text and its
    // values are ignored, as values without their parameters have no place in q.
    if (s.KategoriAraAktif) {
        kosul += kategoriKosulu.sql;
        for (const auto& [ad, deger] : kategoriKosulu.params)
            q.bind(ad, deger);
    }
    kosul += MetinKosulu(s, q);
    return kosul;
}

// Adds one LIKE for each ticked field, all bound to the same pattern. An empty search text, or a
// text with no field ticked, adds no condition, so the cards are then not narrowed by text.
QString TCariKartArama::MetinKosulu(const TCariAramaSecenekleri& s, vn::db::Query& q)
{
    QString kosul;
    if (s.AraBul.isEmpty())
        return kosul;
    // A card must contain the text in every field ticked; "%", "_" and "\\"
    // typed are letters of the text, not wildcards.
    const QString desen = TMetinYardimci::LikeIceren(s.AraBul);
    for (const AramaAlani& a : kAramaAlanlari) {
        if (!(s.*a.secili))
            continue;
        // With Unvan and Sehir1 ticked, the conditions are on :AraUnvan and :AraSehir1, in table
        // order. Column and parameter names come from the table; the typed text enters only as a
        // bound value. LikeKacisi goes after each LIKE to match the escaping done by LikeIceren.
        kosul += QStringLiteral(" and ") + QLatin1String(a.kolon) + QStringLiteral(" LIKE :") +
                 QLatin1String(a.parametre) + TMetinYardimci::LikeKacisi();
        q.bind(QLatin1String(a.parametre), desen);
    }
    return kosul;
}

QString TCariKartArama::BakiyeKosulu(TBakiyeDurumu d, int tur, const QString& onEk)
{
    // Without this exit the statement would hold a balance expression with nothing to compare it
    // to.
    if (d == BDYok)
        return {};
    return QStringLiteral(" and ") + TFonkDB::SQLBakiyeKalanSorgu(onEk, tur) + bakiyeKarsilastirma(d);
}

QString TCariKartArama::BakiyeKarsilastirma(TBakiyeDurumu d)
{
    return bakiyeKarsilastirma(d);
}

// Looks at the id alone: a card marked Silindi is found too, unlike in a search.
vn::db::Query TCariKartArama::TekKartSQL(int CariID, const QString& alanListesi, int tur, const QString& onEk)
{
    return KosulSQL(QStringLiteral(" Where CariID=:CariID"), {{QStringLiteral("CariID"), CariID}}, alanListesi, tur,
                    onEk);
}

vn::db::Query TCariKartArama::KosulSQL(const QString& kosul, const QVariantMap& degerler, const QString& alanListesi,
                                       int tur, const QString& onEk)
{
    vn::db::Query q;
    // kosul stands twice in the text, once to narrow the movements and once for the cards, so it
    // must be a complete condition starting with " Where". Its parameters are named, and each is
    // bound once for both places.
    q.sql = SecimMetni(alanListesi, tur, onEk, kosul) + kosul;
    for (auto it = degerler.cbegin(); it != degerler.cend(); ++it)
        q.bind(it.key(), it.value());
    return q;
}

// gruplar is a bit mask: 0 defines only the fields of group 0, and CAAnaCari adds AnaCariID to
// them. Ask for a group only if the statement's field list also selects its columns.
void TCariKartArama::AlanlariTanimla(vn::db::Dataset& ds, int gruplar)
{
    for (const KartAlani& a : kKartAlanlari)
        if (a.grup == 0 || (gruplar & a.grup))
            ds.addDataField(QLatin1String(a.ad), a.tur, a.boy);
}

// The category condition needs the connection, so it is fetched here and handed to the form that
// only builds text. If that fetch fails, its failure is returned along with a query built all the
// same; check the result before running the query.
TDegerSonuc<vn::db::Query> TCariKartArama::AramaSQL(const TBaglam& b, const TCariAramaSecenekleri& s,
                                                    const QString& alanListesi)
{
    const TDegerSonuc<vn::db::Query> kategori =
        s.KategoriAraAktif ? KategoriAltKosulu(b, s.KatID) : TDegerSonuc<vn::db::Query>(vn::db::Query());
    return {kategori, AramaSQL(s, alanListesi, b.tur, b.onEk, kategori.deger)};
}
