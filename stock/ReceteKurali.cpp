/*
 * Computes recipe costs, builds the UrunRecete statements and runs the saves and deletes that keep
 * a header's cost in step with its lines. Headers and lines share one table and one id column, so
 * the statements tell them apart by AnaReceteID. When a line is posted, TReceteSatirKaydi fills
 * its totals and opens a transaction before the post, then recomputes the header and commits after
 * it. Deleting a line follows the same path through ReceteMaliyetiGuncelle, while saving a header
 * reads the cost and writes it into its own row before posting.
 */
#include "stock/ReceteKurali.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/Numaralama.h"
#include "core/ProgramAyarlari.h"
#include "core/Yetki.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QSqlQuery>

using vn::db::Dataset;
using vn::db::Query;

namespace {

const QString kReceteYetki = QStringLiteral("ScrYetkiUretimRecete");

// A column the dataset lacks is skipped silently, so the same code serves queries with different
// columns; HSB_StokAdi, for one, exists in SatirlarSQL only when adlar is set.
void rctYaz(Dataset& ds, const char* alan, const QVariant& deger)
{
    if (vn::db::Field* f = ds.findField(QString::fromLatin1(alan)))
        f->setValue(deger);
}

// A missing column reads as 0.
double rctSayi(Dataset& ds, const char* alan)
{
    vn::db::Field* f = ds.findField(QString::fromLatin1(alan));
    return f ? f->asFloat() : 0.0;
}

bool rctSaltOkunur(const TBaglam& b)
{
    return KullaniciYetkisi(b, kReceteYetki).deger == QLatin1String("SALTOKUNUR");
}

}  // namespace

// ---------------------------------------------------------------- figures

QString ReceteIslemTuru(int IslemKodu)
{
    // Any code other than 0, negative ones included, counts as production.
    return IslemKodu != 0 ? QStringLiteral("ÜRETİM GİRİŞİ") : QStringLiteral("ÜRETİM ÇIKIŞI");
}

// Example with quantity 2, price 59 and rate 18: the amount is 118. With VAT included the VAT is
// 118 × 18 ÷ 118 = 18 and the total stays 118; with VAT added it is 118 × 18 ÷ 100 = 21.24 and the
// total 139.24. A price of 0 leaves both values empty rather than 0.
TReceteSatirHesap ReceteSatirHesapla(double Miktar, double BFiyat, bool KDVDahil, double KDVOran)
{
    if (BFiyat == 0)
        return {};
    const double tutar = Miktar * BFiyat;
    if (KDVDahil)
        return {tutar * KDVOran / (KDVOran + 100), tutar};
    const double kdv = tutar * KDVOran / 100;
    return {kdv, tutar + kdv};
}

TReceteMaliyeti ReceteMaliyetiHesapla(double receteMiktari, const QList<TReceteSatirDegeri>& satirlar)
{
    TReceteMaliyeti m;
    double toplam = 0;
    for (const TReceteSatirDegeri& s : satirlar) {
        toplam += s.Miktar * s.BFiyat;
        m.NetTutar += s.NetTutar;
    }
    m.BFiyat = receteMiktari != 0 ? toplam / receteMiktari : 0.0;
    return m;
}

// ---------------------------------------------------------------- rows

void YeniReceteBaslikDegerleri(Dataset& baslik)
{
    rctYaz(baslik, "ReceteAdi", QStringLiteral("YENİ REÇETE"));
    rctYaz(baslik, "IslemKodu", 1);
    rctYaz(baslik, "Miktar", 1);
    rctYaz(baslik, "BFiyat", 0);
    rctYaz(baslik, "KDVDahil", false);
    rctYaz(baslik, "KDVOran", 0);
    rctYaz(baslik, "KDVTutar", 0);
    rctYaz(baslik, "NetTutar", 0);
    // The 0 is what makes the row a header: the header and list statements look for it.
    rctYaz(baslik, "AnaReceteID", 0);
    rctYaz(baslik, "Silindi", false);
}

// receteID must be the id of a saved header. With 0 the row would count as a header and the line
// statements, which ask for AnaReceteID>0, would not find it.
void YeniReceteSatirDegerleri(Dataset& satir, int receteID)
{
    rctYaz(satir, "IslemKodu", 0);
    rctYaz(satir, "Miktar", 1);
    rctYaz(satir, "KDVDahil", false);
    rctYaz(satir, "KDVOran", 0);
    rctYaz(satir, "BFiyat", 0);
    rctYaz(satir, "KDVTutar", 0);
    rctYaz(satir, "NetTutar", 0);
    rctYaz(satir, "AnaReceteID", receteID);
    rctYaz(satir, "Silindi", false);
}

void ReceteKartiniKoy(Dataset& satir, Dataset& kart)
{
    if (!satir.isEditing())
        satir.edit();
    // Values are copied, not linked. The card must have all five columns, while the target may
    // lack some.
    for (const char* alan : {"StokID", "StokKoduTXT", "Barkod", "StokAdi", "StokBirim"})
        rctYaz(satir, alan, kart.field(QString::fromLatin1(alan)).value());
    // HSB_StokAdi is read from the card by a subselect, so it is set by hand here to show the new
    // name before the lines are loaded again.
    rctYaz(satir, "HSB_StokAdi", kart.field(QStringLiteral("StokAdi")).value());
    // Flag, rate and price belong together, since ReceteSatirHesapla reads the price by the flag.
    // The line's VAT and net total are not touched here; they are computed when the line is
    // posted.
    rctYaz(satir, "KDVDahil", kart.field(QStringLiteral("KdvDahilAlisFiyat")).asBoolean());
    rctYaz(satir, "KDVOran", kart.field(QStringLiteral("KDVOran")).asFloat());
    rctYaz(satir, "BFiyat", kart.field(QStringLiteral("AlisFiyat1")).asFloat());
}

// ---------------------------------------------------------------- statements

Query TReceteSQL::BaslikSQL(const QString& p, int receteID)
{
    // AnaReceteID=0 keeps a line's id from being opened as a recipe, as lines take their ids from
    // the same column.
    Query q{QStringLiteral("Select * From ") + p + QStringLiteral("UrunRecete Where AnaReceteID=0 and ReceteID=:ReceteID"), {}};
    return q.bind(QStringLiteral("ReceteID"), receteID);
}

// AnaReceteID>0 looks redundant beside the equality but matters for receteID 0: without it an
// unsaved recipe would list the headers as its lines.
Query TReceteSQL::SatirlarSQL(const QString& p, int receteID, bool adlar)
{
    const QString rc = p + QStringLiteral("UrunRecete");
    Query q{QStringLiteral("Select ") +
                (adlar ? QStringLiteral("(Select StokAdi From ") + p + QStringLiteral("StokKart Where ") + p +
                             QStringLiteral("StokKart.StokID=") + rc + QStringLiteral(".StokID) as HSB_StokAdi, ")
                       : QString()) +
                rc + QStringLiteral(".* From ") + rc +
                QStringLiteral(" Where Silindi=False and AnaReceteID>0 and AnaReceteID=:ReceteID Order By ReceteID"),
            {}};
    return q.bind(QStringLiteral("ReceteID"), receteID);
}

Query TReceteSQL::ListeSQL(const QString& p)
{
    // ReceteID settles the order of recipes with the same name.
    return {QStringLiteral("Select * From ") + p +
                QStringLiteral("UrunRecete Where AnaReceteID=0 and Silindi<>True Order By ReceteAdi, ReceteID"),
            {}};
}

Query TReceteSQL::MaliyetSQL(const QString& p, int receteID)
{
    // ReceteMaliyetiOku reads the three columns by position: amount, net total, quantity. Keep
    // this order when changing the statement. One bound value serves all three uses of :ReceteID.
    const QString rc = p + QStringLiteral("UrunRecete");
    Query q{QStringLiteral("Select (Select Sum(Miktar*BFiyat) From ") + rc +
                QStringLiteral(" Where Silindi=False and AnaReceteID>0 and AnaReceteID=:ReceteID) as TTTutar, "
                               "(Select Sum(NetTutar) From ") +
                rc +
                QStringLiteral(" Where Silindi=False and AnaReceteID>0 and AnaReceteID=:ReceteID) as TTNetTutar, "
                               "Miktar From ") +
                rc + QStringLiteral(" Where AnaReceteID=0 and ReceteID=:ReceteID"),
            {}};
    return q.bind(QStringLiteral("ReceteID"), receteID);
}

Query TReceteSQL::MaliyetYazSQL(const QString& p, int receteID, const TReceteMaliyeti& m)
{
    Query q{QStringLiteral("Update ") + p +
                QStringLiteral("UrunRecete Set BFiyat=:BFiyat, NetTutar=:NetTutar Where AnaReceteID=0 and "
                               "ReceteID=:ReceteID"),
            {}};
    return q.bind(QStringLiteral("BFiyat"), m.BFiyat)
        .bind(QStringLiteral("NetTutar"), m.NetTutar)
        .bind(QStringLiteral("ReceteID"), receteID);
}

Query TReceteSQL::SatirSilSQL(const QString& p, int satirID)
{
    // Removes the row for good, unlike the recipe delete, which only sets flags. AnaReceteID>0
    // makes a header's id match nothing.
    Query q{QStringLiteral("Delete From ") + p + QStringLiteral("UrunRecete Where AnaReceteID>0 and ReceteID=:ReceteID"), {}};
    return q.bind(QStringLiteral("ReceteID"), satirID);
}

Query TReceteSQL::SatirlariSilindiSQL(const QString& p, int receteID, const QDate& bugun)
{
    // Without AnaReceteID>0 a receteID of 0 would flag the headers of all recipes. Lines already
    // flagged are matched as well and get the new date.
    Query q{QStringLiteral("Update ") + p +
                QStringLiteral("UrunRecete Set Silindi=True, SilmeTarih=:SilmeTarih Where AnaReceteID>0 and "
                               "AnaReceteID=:ReceteID"),
            {}};
    return q.bind(QStringLiteral("SilmeTarih"), bugun).bind(QStringLiteral("ReceteID"), receteID);
}

Query TReceteSQL::BaslikSilindiSQL(const QString& p, int receteID, const QDate& bugun)
{
    Query q{QStringLiteral("Update ") + p +
                QStringLiteral("UrunRecete Set Silindi=True, SilmeTarih=:SilmeTarih Where ReceteID>0 and "
                               "ReceteID=:ReceteID and AnaReceteID=0"),
            {}};
    return q.bind(QStringLiteral("SilmeTarih"), bugun).bind(QStringLiteral("ReceteID"), receteID);
}

// ---------------------------------------------------------------- rules

TDegerSonuc<TUrunOlusturDuzeltForm> ReceteAcilisModu(const TBaglam& b, TUrunOlusturDuzeltForm istenen)
{
    // The requested mode passes unchanged unless the user is read only. Then a new recipe is an
    // error that still carries UODSaltOkunur as its value, and the other modes succeed as
    // UODSaltOkunur.
    if (!rctSaltOkunur(b))
        return istenen;
    if (istenen == UODYeniEkle)
        return {TSonuc::Reddet(QStringLiteral("Yeni reçete ekleme yetkiniz bulunmuyor.")), UODSaltOkunur};
    return UODSaltOkunur;
}

TSonuc ReceteSilmeYetkisi(const TBaglam& b)
{
    if (rctSaltOkunur(b))
        return TSonuc::Reddet(QStringLiteral("Reçete silme yetkiniz bulunmuyor."));
    return TSonuc::Basarili();
}

// receteMiktari replaces the stored quantity in the division, for a header whose new quantity is
// not posted yet. For line amounts of 80 and a stored quantity of 4 the unit cost is 20; with 5
// passed in it is 16.
TDegerSonuc<TReceteMaliyeti> ReceteMaliyetiOku(const TBaglam& b, int receteID, std::optional<double> receteMiktari)
{
    if (!b.baglanti)
        return TSonuc::Hatali(QStringLiteral("Veritabanı bağlantısı yok."));
    const Query q = TReceteSQL::MaliyetSQL(b.onEk, receteID);
    const QString sql = TFonkDB::MSSQLSorgu(q.sql, b.tur);
    QSqlQuery s = b.db().query(sql, q.paramMap());
    if (!s.isActive())
        return TSonuc::Veri(b.db().lastError(), sql);
    // No such header is not an error: the cost comes back as zeros.
    if (!s.next())
        return TReceteMaliyeti{};
    const double toplam = s.value(0).toDouble();
    const double miktar = receteMiktari.value_or(s.value(2).toDouble());
    TReceteMaliyeti m;
    m.BFiyat = miktar != 0 ? toplam / miktar : 0.0;
    m.NetTutar = s.value(1).toDouble();
    return m;
}

// Opens no transaction of its own. To keep line and cost together the caller opens one first and
// changes the line before this call, so that the sums already include the change.
TDegerSonuc<TReceteMaliyeti> ReceteMaliyetiGuncelle(const TBaglam& b, int receteID)
{
    TDegerSonuc<TReceteMaliyeti> m = ReceteMaliyetiOku(b, receteID);
    if (!m)
        return m;
    const Query q = TReceteSQL::MaliyetYazSQL(b.onEk, receteID, m.deger);
    if (TSonuc s = TFonkDB::Calistir(b, q.sql, q.paramMap()); !s)
        return s;
    return m;
}

TDegerSonuc<QString> ReceteKodu(const TBaglam& b, const QString& mevcut)
{
    // An empty value with success means that the present code stays. With the setting off, a new
    // code is given even when mevcut holds one.
    if (b.ayarlar().CBKodBolumuBossaKodVer && !mevcut.trimmed().isEmpty())
        return QString();
    TNumaralama::KodSonucu kod = TNumaralama::KodVer(b, QStringLiteral("ReceteEvrakNo"), true);
    if (!kod)
        return kod;
    return kod.deger;
}

TSonuc ReceteBaslikKaydet(const TBaglam& b, Dataset& baslik)
{
    if (!baslik.isOpen() || baslik.isEmpty())
        return TSonuc::Reddet({});
    if (!baslik.isEditing())
        baslik.edit();
    const int id = baslik.field(QStringLiteral("ReceteID")).asInteger();
    // A header not stored yet has no id and so no lines to sum; it keeps the cost already in the
    // row.
    if (id > 0) {
        // The quantity comes from the row being edited, since the table still holds the old one
        // until the post below.
        const TDegerSonuc<TReceteMaliyeti> m = ReceteMaliyetiOku(b, id, rctSayi(baslik, "Miktar"));
        if (!m)
            return m;
        rctYaz(baslik, "BFiyat", m.deger.BFiyat);
        rctYaz(baslik, "NetTutar", m.deger.NetTutar);
    }
    // Asked for after the cost, so a failed cost read does not use up a code. An error return from
    // here on leaves the row in edit with the values written so far.
    const TDegerSonuc<QString> kod = ReceteKodu(b, baslik.field(QStringLiteral("ReceteKoduTXT")).asString());
    if (!kod)
        return kod;
    if (!kod.deger.isEmpty())
        rctYaz(baslik, "ReceteKoduTXT", kod.deger);
    if (!baslik.post())
        return TSonuc::Hatali(baslik.lastError());
    return TSonuc::Basarili();
}

// ---------------------------------------------------------------- the lines' posts

TReceteSatirKaydi::TReceteSatirKaydi() = default;
// Defined here rather than in the header, which only forward-declares Transaction: destroying the
// unique_ptr needs the complete type.
TReceteSatirKaydi::~TReceteSatirKaydi() = default;

// Both handlers capture this, so the object must outlive the posts of the dataset. Context and
// recipe id are fetched through the functions at each post, not fixed when binding.
void TReceteSatirKaydi::Bagla(Dataset& satirlar, std::function<TBaglam()> baglam, std::function<int()> receteID)
{
    m_baglam = std::move(baglam);
    m_receteID = std::move(receteID);
    // Runs before the row is written, so the totals set here are stored by the same post.
    satirlar.beforePost = [this](Dataset& ds) {
        // A transaction a refused post left behind ends first.
        m_islem.reset();
        const TReceteSatirHesap h = ReceteSatirHesapla(rctSayi(ds, "Miktar"), rctSayi(ds, "BFiyat"),
                                                       ds.field(QStringLiteral("KDVDahil")).asBoolean(),
                                                       rctSayi(ds, "KDVOran"));
        // An empty result, from a price of 0, is stored as 0.
        rctYaz(ds, "KDVTutar", h.HSBKDVTutar.value_or(0));
        rctYaz(ds, "NetTutar", h.HSBNetTutar.value_or(0));
        const TBaglam b = m_baglam();
        // Opened last, so that the row's write and the cost update in afterPost fall inside it.
        // Without a connection none is opened, and afterPost then reports the missing connection.
        if (b.baglanti)
            m_islem = std::make_unique<vn::db::Transaction>(b.db());
    };
    // Reached only when the row was written. The commit is tried only if the cost was stored; a
    // failed commit replaces the result with its error.
    satirlar.afterPost = [this](Dataset&) {
        const TBaglam b = m_baglam();
        TDegerSonuc<TReceteMaliyeti> m = ReceteMaliyetiGuncelle(b, m_receteID());
        if (m && m_islem && !m_islem->commit())
            m = TSonuc::Veri(b.db().lastError(), QStringLiteral("COMMIT"));
        // Ends the transaction, rolling it back if it was not committed, before Sonuc is called,
        // so a window that reloads its lines there reads the final state.
        m_islem.reset();
        if (Sonuc)
            Sonuc(m);
    };
}

// Needed because a refused post does not reach afterPost and its transaction would stay open until
// the next post. With none open it does nothing.
void TReceteSatirKaydi::Vazgec()
{
    m_islem.reset();
}

// satirID is the line's own ReceteID and receteID that of its header; the caller must pass a
// matching pair, since the delete does not compare them.
TSonuc ReceteSatirSil(const TBaglam& b, int receteID, int satirID)
{
    if (!b.baglanti)
        return TSonuc::Hatali(QStringLiteral("Veritabanı bağlantısı yok."));
    // Each return before commit() lets t go out of scope uncommitted, which undoes the delete.
    vn::db::Transaction t(b.db());
    const Query q = TReceteSQL::SatirSilSQL(b.onEk, satirID);
    if (TSonuc s = TFonkDB::Calistir(b, q.sql, q.paramMap()); !s)
        return s;
    // Must follow the delete, or the sums would still count the removed line.
    if (TDegerSonuc<TReceteMaliyeti> m = ReceteMaliyetiGuncelle(b, receteID); !m)
        return m;
    if (!t.commit())
        return TSonuc::Veri(b.db().lastError(), QStringLiteral("COMMIT"));
    return TSonuc::Basarili(QStringLiteral("Kayıt silindi"));
}

TSonuc ReceteSil(const TBaglam& b, int receteID, const QDate& bugun)
{
    // The right is checked before anything else, so a read-only user is refused even without a
    // connection.
    if (TSonuc y = ReceteSilmeYetkisi(b); !y)
        return y;
    if (!b.baglanti)
        return TSonuc::Hatali(QStringLiteral("Veritabanı bağlantısı yok."));
    // Lines and header are flagged together: if the second update or the commit fails, the lines'
    // flags are undone too. The cost is not recomputed, so the header keeps its last figures.
    vn::db::Transaction t(b.db());
    const Query satirlar = TReceteSQL::SatirlariSilindiSQL(b.onEk, receteID, bugun);
    if (TSonuc s = TFonkDB::Calistir(b, satirlar.sql, satirlar.paramMap()); !s)
        return s;
    const Query baslik = TReceteSQL::BaslikSilindiSQL(b.onEk, receteID, bugun);
    if (TSonuc s = TFonkDB::Calistir(b, baslik.sql, baslik.paramMap()); !s)
        return s;
    if (!t.commit())
        return TSonuc::Veri(b.db().lastError(), QStringLiteral("COMMIT"));
    return TSonuc::Basarili(QStringLiteral("Kayıt Başarıyla Silindi."));
}
