/*
 * Turns the program's single SQL dialect into the active engine's and opens or executes the
 * result. Text passes through MSSQLSorgu, which applies the kind's replacement rules, and then
 * goes to a Dataset (Ac) or straight to a Connection (calistir); failures come back with the
 * message and the rewritten statement. The member forms take the running session as context and
 * the static forms take it as an argument. Because Ac stores the rewritten text in the dataset,
 * the reload helpers and the fallback of fnkListeAc reopen it without another rewrite.
 * KuralTehlikeleri walks the same rules to report matches that would change a text's meaning.
 */
#include "core/FonkDB.h"
#include "platform/db/Connection.h"

#include "core/Baglam.h"
#include "core/CariSQL.h"
#include "core/Globals.h"
#include "platform/sys/WaitCursor.h"

#include <QSet>

#include <span>


TFonkDB* FonkDB = nullptr;

using vn::db::Dataset;
using vn::db::Field;

namespace {

// One replacement: each occurrence of bul becomes yaz, and an empty yaz deletes it. Both are read
// as Latin-1.
struct Kural {
    const char* bul;
    const char* yaz;
};

// The rewrite rules, applied in order, each on the result of the previous.
// MySQL keeps "Top 1": Connection::nativeSql turns any "Top n" into a LIMIT.
constexpr Kural kMsSqlKurallari[] = {
    {"DateAdd(\"d\",", "DateAdd(day,"},
    {"DATEPART(\"m\",", "DATEPART(month,"},
    {"DATEPART(\"yyyy\",", "DATEPART(year,"},
    {"False", "0"},
    {"True", "1"},
    {"\"", "'"},
};
// DateAdd and DATEPART have no rule here because the MySQL schema supplies functions of those
// names; the quote rule just turns their "d" into 'd'.
constexpr Kural kMySqlKurallari[] = {
    {"False", "0"},
    {"True", "1"},
    {"\"", "'"},
};
// Together these turn a CASE into an IIF: "CASE WHEN x>0 THEN 5 ELSE 0 END" becomes "IIF (x>0 , 5
// , 0.0)". The closing bracket comes from the "0 END" rule, so a CASE must end in that text.
constexpr Kural kAccessKurallari[] = {
    {"GETDATE()", "NOW()"},
    {"CASE WHEN ", "IIF ("},
    {" THEN ", " , "},
    {" ELSE ", " , "},
    {"0 END", "0.0)"},
    {"'or'", ""},
    {"'OR'", ""},
};

template <std::size_t N>
QString uygula(QString metin, const Kural (&kurallar)[N])
{
    // The order matters: the DateAdd and DATEPART rules look for double quotes, so they must run
    // before the quote rule replaces them.
    for (const Kural& k : kurallar)
        metin.replace(QLatin1String(k.bul), QLatin1String(k.yaz), Qt::CaseSensitive);
    return metin;
}

template <std::size_t N>
std::span<const Kural> kurallar(const Kural (&k)[N])
{
    return {k, N};
}

// Picks the same table as the switch in MSSQLSorgu, with Access for any other kind. The two must
// stay in step, or KuralTehlikeleri would check rules the rewrite does not apply.
std::span<const Kural> turKurallari(int tur)
{
    switch (tur) {
    case VT_MSSQL:
        return kurallar(kMsSqlKurallari);
    case VT_MYSQL:
        return kurallar(kMySqlKurallari);
    default:
        return kurallar(kAccessKurallari);
    }
}

// Letters of any alphabet count, so Turkish names stay whole. A dot does not: 10.5 is three
// tokens.
bool kelimeHarfi(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Where each character of a SQL text stands: a token number and whether the
// character lies in a quoted literal ('..' or ".."), and where quoted
// literals begin and end.
struct Simgeler {
    QList<int> simge;         // token number of each character
    QList<char> tirnak;       // 0 outside literals, else the literal's quote
    // The extra entry lets a match that ends exactly at the end of the text be tested like any
    // other.
    QList<bool> sinir;        // a token starts at this position (size + 1 entries)
};

// Splits the text from left to right into quoted literals, words and single other characters,
// spaces included. For a="x" the tokens are a, = and "x", with boundaries at 0, 1, 2 and 5.
Simgeler simgele(const QString& m)
{
    Simgeler s;
    const int n = m.size();
    s.simge.resize(n);
    s.tirnak.resize(n);
    s.sinir = QList<bool>(n + 1, false);
    int no = 0;
    int i = 0;
    while (i < n) {
        s.sinir[i] = true;
        const QChar c = m[i];
        if (c == u'\'' || c == u'"') {
            const char q = c.toLatin1();
            int j = i + 1;
            // A doubled quote stays inside the literal, so 'it''s' is one token. A literal that is
            // never closed runs to the end of the text.
            while (j < n) {
                if (m[j] == c) {
                    if (j + 1 < n && m[j + 1] == c) {  // doubled quote inside
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
            for (int k = i; k < j; ++k) {
                s.simge[k] = no;
                s.tirnak[k] = q;
            }
            i = j;
        } else if (kelimeHarfi(c)) {
            int j = i;
            while (j < n && kelimeHarfi(m[j]))
                ++j;
            for (int k = i; k < j; ++k)
                s.simge[k] = no;
            i = j;
        } else {
            s.simge[i] = no;
            ++i;
        }
        ++no;
    }
    s.sinir[n] = true;
    return s;
}

// Why this match of a rule changes the text's meaning, or empty when it
// only rewrites what the rule is for.
QString tehlike(const Simgeler& s, const Kural& k, int bas)
{
    const QString bul = QLatin1String(k.bul);
    const int son = bas + bul.size();  // one past the match
    // The quote rule turns the delimiters of a double-quoted literal into
    // single quotes: a double quote inside a single-quoted literal is text.
    if (bul == QLatin1String("\"")) {
        if (s.tirnak[bas] == '\'')
            return QStringLiteral("a double quote inside a literal");
        return {};
    }
    // Only the function forms such as DateAdd("d", ...) are meant for the
    // program's own literals; any other rule touching a literal changes data.
    for (int i = bas; i < son; ++i) {
        if (s.tirnak[i] != 0 && !bul.contains(u'('))
            return *k.yaz ? QStringLiteral("inside a literal") : QStringLiteral("removes a literal");
    }
    // Both ends of the match must fall on token boundaries. In IsTrueX the match for True starts
    // inside a word and is reported; in "ELSE 10 END" the "0 END" match starts inside the number
    // 10.
    if (!s.sinir[bas] || !s.sinir[son])
        return QStringLiteral("inside an identifier or a number");
    return {};
}


// Computed list columns that come from sub-selects, not from the base table.
const QSet<QString>& hesapliKolonlar()
{
    // Built once, on first use, in lower case; a name must be lowered before it is looked up here.
    static const QSet<QString> adlar = [] {
        const char* const liste[] = {
            "TTLimitDurumTXT", "TTKategoriTreeTXT", "TTKategoriAdiTXT", "TTBorc", "TTAlacak", "TTBakiye",
            "HSBBakiyeFark", "TBorcBakiyesi", "TAlacakBakiyesi", "TBakiyeDurumTXT", "TTSenetBorc",
            "TTSenetAlacak", "TTSenetOdenenBorc", "TTSenetOdenenAlacak", "TTCekBorc", "TTCekAlacak",
            "TTCekOdenenBorc", "TTCekOdenenAlacak", "HSB_OncekiBakiye", "HSB_SonrakiBakiye",
            "HSB_BitisTarihBakiye", "TT_BorcCikan", "TT_AlacakGiren", "TT_KalanTutar", "HSB_CHUnvan",
            "HSB_KasaBankaAdi", "TTIslemTuruTXT", "HSB_StokAdi", "HSB_Unvan", "HSB_CiroCariUnvan", "HSB_DepoAdi",
            "HSB_OdenenTutar", "HSBKalanOdeme", "HSB_MikGirenStok", "HSB_MikCikanStok", "HSB_MikKalanStok",
            "HSB_TutarGirenStok", "HSB_TutarCikanStok", "HSB_TutarKalanStok", "HSB_KDVTutarSatis",
            "HSB_KDVTutarAlis", "HSB_IskAlisTutar", "HSB_IskSatisTutar", "HSB_KDVSizGirenStokTutar",
            "HSB_KDVSizCikanStokTutar", "HSB_SatisKari", "HSB_KalanStokSatisTutari", "HSB_KalanStokAlisTutari",
            "HSB_OrtBirimFiyatGirenKDVDahil", "HSB_OrtBirimFiyatCikanKDVDahil", "HSB_OrtBirimFiyatGirenKDVHaric",
            "HSB_OrtBirimFiyatCikanKDVHaric", "HSB_AnaCariUnvan", "ttBuAyToplamTaahhut", "ttBuAyKalanTaahhut",
            "TTBuAyAdi", "TTBorcTahakkukTutar",
        };
        QSet<QString> s;
        for (const char* a : liste)
            s.insert(QString::fromLatin1(a).toLower());
        return s;
    }();
    return adlar;
}

}  // namespace

// ---------------------------------------------------------------- rewrite

QString TFonkDB::MSSQLSorgu(const QString& Metin) const
{
    return MSSQLSorgu(Metin, Oturum().VeriTabaniTuru);
}

std::function<void(const QString&)> TFonkDB::MetinDenetimi;

// Replays the rewrite rule by rule. Each rule's matches are judged on the text the earlier rules
// left, then the rule is applied so that the next one sees what it would see in MSSQLSorgu.
QStringList TFonkDB::KuralTehlikeleri(const QString& Metin, int tur)
{
    QStringList sonuc;
    QString metin = Metin;
    for (const Kural& k : turKurallari(tur)) {
        const QString bul = QLatin1String(k.bul);
        int i = metin.indexOf(bul, 0, Qt::CaseSensitive);
        if (i < 0)
            continue;
        // Tokenised again for each rule that matches, since earlier replacements shift positions
        // and change quotes.
        const Simgeler s = simgele(metin);
        // The search goes on after the whole match, so it visits the same non-overlapping places
        // that replace will change.
        for (; i >= 0; i = metin.indexOf(bul, i + bul.size(), Qt::CaseSensitive)) {
            const QString neden = tehlike(s, k, i);
            // The position counts in the partly rewritten text, not in Metin. The excerpt starts
            // up to 20 characters before the match.
            if (!neden.isEmpty())
                sonuc << QStringLiteral("%1 -> %2 at %3 (%4): %5")
                             .arg(bul, QLatin1String(k.yaz))
                             .arg(i)
                             .arg(neden, metin.mid(qMax(0, i - 20), bul.size() + 40));
        }
        metin.replace(bul, QLatin1String(k.yaz), Qt::CaseSensitive);
    }
    return sonuc;
}

QString TFonkDB::MSSQLSorgu(const QString& Metin, int tur)
{
    // The hook gets the text before any rule has touched it, and is skipped while none is set.
    if (MetinDenetimi)
        MetinDenetimi(Metin);
    switch (tur) {
    case VT_MSSQL:
        return uygula(Metin, kMsSqlKurallari);
    case VT_MYSQL:
        return uygula(Metin, kMySqlKurallari);
    default:
        return uygula(Metin, kAccessKurallari);
    }
}

void TFonkDB::SQLtoMsSQL(Dataset& AdoAdi) const
{
    AdoAdi.setSql(MSSQLSorgu(AdoAdi.sql()));
}

// ---------------------------------------------------------------- open / exec

TSonuc TFonkDB::fnkListeAc(Dataset& AdoAdi, const vn::db::Query& q, vn::db::Query& SonSorgu, const QString& AnahtarAlan)
{
    // The key must be read before setQuery replaces the list. It stays null when the list is
    // closed or empty, and then no row is sought afterwards.
    const QVariant eski =
        AdoAdi.isOpen() && !AdoAdi.isEmpty() ? AdoAdi.field(AnahtarAlan).value() : QVariant();
    AdoAdi.setQuery(q);
    TSonuc s = fnkAdoAktif(AdoAdi);
    if (s) {
        // Keeps the text as the engine accepted it, together with the values that were bound to
        // it.
        SonSorgu = {AdoAdi.sql(), q.params};
        return s;
    }
    // SonSorgu is already in the engine's form, so it is opened directly and not through
    // fnkAdoAktif. It is empty until a first query has opened, and then the list stays closed.
    if (!SonSorgu.isEmpty()) {
        AdoAdi.setQuery(SonSorgu);
        if (AdoAdi.open() && !eski.isNull() && eski.toInt() != 0)
            AdoAdi.locate(AnahtarAlan, eski);
    }
    // Still the failure of the new query, even when the old list came back.
    return s;
}

TSonuc TFonkDB::fnkAdoAktif(Dataset& AdoAdi)
{
    return Ac(AktifBaglam(), AdoAdi);
}

TSonuc TFonkDB::Ac(const TBaglam& b, Dataset& AdoAdi)
{
    // A connection the dataset already has is kept, but the rewrite still follows the kind of b,
    // so the two must belong together.
    if (!AdoAdi.connection())
        AdoAdi.setConnection(b.baglanti);
    const QString sql = MSSQLSorgu(AdoAdi.sql(), b.tur);
    AdoAdi.setSql(sql);
    if (AdoAdi.connection() && AdoAdi.open())
        return TSonuc::Basarili();
    // The message is copied before close is called on the dataset.
    const QString hata = AdoAdi.connection() ? AdoAdi.lastError() : QStringLiteral("Veritabanı bağlantısı yok.");
    AdoAdi.close();
    return TSonuc::Veri(hata, sql, AdoAdi.name());
}

namespace {

// Shared body of the two Calistir overloads; the type of params selects the connection's exec for
// named or for positional values. A missing connection is returned as a failure like any engine
// error.
template <class Params>
TSonuc calistir(const TBaglam& b, const QString& SQLSorgu, const Params& params)
{
    const QString sql = TFonkDB::MSSQLSorgu(SQLSorgu, b.tur);
    vn::db::Connection* c = b.baglanti;
    if (c && c->exec(sql, params))
        return TSonuc::Basarili();
    return TSonuc::Veri(c ? c->lastError() : QStringLiteral("Veritabanı bağlantısı yok."), sql);
}

}  // namespace

TSonuc TFonkDB::Calistir(const TBaglam& b, const QString& SQLSorgu, const QVariantMap& params)
{
    return calistir(b, SQLSorgu, params);
}

TSonuc TFonkDB::Calistir(const TBaglam& b, const QString& SQLSorgu, const QVariantList& params)
{
    return calistir(b, SQLSorgu, params);
}

TSonuc TFonkDB::ExecSQLf(const QString& SQLSorgu)
{
    // The list type is spelled out because a bare {} would fit the map overload as well.
    return Calistir(AktifBaglam(), SQLSorgu, QVariantList());
}

TSonuc TFonkDB::ExecSQLf(const QString& SQLSorgu, const QVariantList& params)
{
    return Calistir(AktifBaglam(), SQLSorgu, params);
}

TSonuc TFonkDB::ExecSQLf(const QString& SQLSorgu, const QVariantMap& params)
{
    return Calistir(AktifBaglam(), SQLSorgu, params);
}

// ---------------------------------------------------------------- reload / find

void TFonkDB::AdoReLoad(Dataset& AdoAdi)
{
    if (!AdoAdi.isOpen())
        return;
    vn::sys::WaitCursor imlec;
    // The position has to be taken before the text is reset and the rows are read again.
    const vn::db::Bookmark yer = AdoAdi.bookmark();
    const QString sql = AdoAdi.sql();
    AdoAdi.setSql(QString());
    AdoAdi.setSql(sql);
    AdoAdi.open();
    // The bookmarked row may no longer exist after the reload, in which case the first row is
    // shown. A reopen that fails is not reported; callers can test isOpen.
    if (AdoAdi.isOpen() && !AdoAdi.gotoBookmark(yer))
        AdoAdi.first();
}

void TFonkDB::AdoReLoadID(Dataset& AdoAdi, const QString& IDFieldAdi, int IDNo)
{
    if (!AdoAdi.isOpen())
        return;
    vn::sys::WaitCursor imlec;
    const QString sql = AdoAdi.sql();
    AdoAdi.setSql(QString());
    AdoAdi.setSql(sql);
    AdoAdi.open();
    // An id is matched whole: a partial match could land on id 12 for 1.
    if (AdoAdi.isOpen() && IDNo != 0 && !AdoAdi.locate(IDFieldAdi, IDNo, vn::db::LocateCaseInsensitive))
        AdoAdi.first();
}

bool TFonkDB::AdoGoToIdNo(Dataset& AdoAdi, const QString& IdAlanAdi, int IdNumara)
{
    if (!AdoAdi.isOpen() || IdAlanAdi.isEmpty())
        return false;
    const Field* alan = AdoAdi.findField(IdAlanAdi);
    if (!alan)
        return false;
    const int sutun = alan->index();
    const int n = AdoAdi.recordCount();
    // Read the rows without scrolling; move once to the match.
    for (int i = 0; i < n; ++i) {
        // valueAt counts rows from 0 and setRecNo from 1, so a match at i = 2 selects record 3. A
        // null or non-numeric value reads as 0 and therefore matches an IdNumara of 0.
        if (AdoAdi.valueAt(i, sutun).toInt() == IdNumara) {
            AdoAdi.setRecNo(i + 1);
            return true;
        }
    }
    // Without a match the earlier position is not restored: the cursor goes to the last row and
    // then one step on.
    if (n > 0) {
        AdoAdi.last();
        AdoAdi.next();
    }
    return false;
}

void TFonkDB::fnkTabloAktar(Dataset& adoKaynakTBL, Dataset& adoHedefTBL, const QList<Field*>& iFieldList)
{
    for (Field* f : iFieldList) {
        // Identity values are assigned by the engine, so copying them would clash with the
        // target's own numbering.
        if (!f || !f->isData() || f->isIdentity())
            continue;
        // Both sides are looked up by name, so the list only supplies names and may come from
        // either dataset or a third one.
        Field* kaynak = adoKaynakTBL.findField(f->name());
        Field* hedef = adoHedefTBL.findField(f->name());
        if (!kaynak || !hedef)
            continue;
        hedef->setValue(kaynak->value());  // a refused field is skipped
    }
}

void TFonkDB::fnkTabloAktar(Dataset& adoKaynakTBL, Dataset& adoHedefTBL, Dataset& iFieldList)
{
    // The pointers are borrowed from iFieldList and used only during this call.
    QList<Field*> alanlar;
    for (int i = 0; i < iFieldList.fieldCount(); ++i)
        alanlar << &iFieldList.field(i);
    fnkTabloAktar(adoKaynakTBL, adoHedefTBL, alanlar);
}

// ---------------------------------------------------------------- literals

QString TFonkDB::MsSQLTarih(const QDate& tarih) const
{
    return MsSQLTarih(tarih, Oturum().VeriTabaniTuru);
}

QString TFonkDB::MsSQLTarihSaat(const QDateTime& tarih) const
{
    return MsSQLTarihSaat(tarih, Oturum().VeriTabaniTuru);
}

// 5 March 2024 gives #2024-03-05# on Access and '2024-03-05' elsewhere. An invalid date formats as
// empty text and leaves only the two delimiters, so callers must pass a valid one.
QString TFonkDB::MsSQLTarih(const QDate& tarih, int tur)
{
    const QString t = tarih.toString(QStringLiteral("yyyy-MM-dd"));
    return tur == VT_ACCESS ? u'#' + t + u'#' : u'\'' + t + u'\'';
}

QString TFonkDB::MsSQLTarihSaat(const QDateTime& tarih, int tur)
{
    const QString t = tarih.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return tur == VT_ACCESS ? u'#' + t + u'#' : u'\'' + t + u'\'';
}

QString TFonkDB::SQLBakiyeKalanSorgu() const
{
    return SQLBakiyeKalanSorgu(Oturum().TabloOnEki, Oturum().VeriTabaniTuru);
}

// Returns text in the base dialect: it still holds <>True and has to go through MSSQLSorgu with
// the statement around it. The outer query must select from the ChKart table of the same prefix,
// since the sub-select refers to its CariID.
QString TFonkDB::SQLBakiyeKalanSorgu(const QString& p, int tur)
{
    // A comparison with null is not true in SQL, so movements whose Silindi or HareketTurKodu is
    // null are left out of the balance too.
    const QString w = QStringLiteral("WHERE ") + p + QStringLiteral("CariHareket.CariID=") + p +
                      QStringLiteral("ChKart.CariID and Silindi<>True and HareketTurKodu<>3 and (HareketTurKodu < 100) ");
    // The rounding wraps the finished sum, not each movement. A sum over no rows is null, which
    // the IIF and CASE forms below turn into 0.
    const QString bakiye = ekSQLKurus(QStringLiteral("sum(Borc-Alacak)"), tur);
    if (tur == VT_ACCESS)
        return QStringLiteral(" (select IIF( sum(Borc-Alacak) IS NOT NULL , ") + bakiye + QStringLiteral(" , 0 ) from ") +
               p + QStringLiteral("CariHareket ") + w + QStringLiteral(") ");
    // SQL Server, and MySQL in the same form (CASE is standard there too).
    return QStringLiteral(" (select CASE WHEN sum(Borc-Alacak) IS NOT NULL THEN ") + bakiye +
           QStringLiteral(" ELSE 0 END  from ") + p + QStringLiteral("CariHareket ") + w + QStringLiteral(") ");
}

// ---------------------------------------------------------------- misc

TSonuc TFonkDB::fnkAndroid_BildirimEkle(const QString& Baslik, const QString& Icerik, int BildirimTurID)
{
    Q_UNUSED(BildirimTurID);
    Dataset ado(AnaBaglanti());
    ado.setName(QStringLiteral("AdoBildirim"));
    ado.setSql(QStringLiteral("Select Top 1 * from kx_bildirim "));
    TSonuc s = fnkAdoAktif(ado);
    if (!s)
        return s;
    // An empty table gets its first row; otherwise the row just read is overwritten, so repeated
    // calls do not add rows.
    const bool ok = ado.isEmpty() ? ado.append() : ado.edit();
    if (ok) {
        ado.field(QStringLiteral("Baslik")).setValue(Baslik);
        ado.field(QStringLiteral("Icerik")).setValue(Icerik);
        if (ado.post())
            return TSonuc::Basarili();
    }
    // The message and the failure come first in importance: the text is saved before cancel drops
    // the half-written row.
    const QString hata = ado.lastError();
    ado.cancel();
    return TSonuc::Veri(hata, ado.sql(), ado.name());
}

QString TFonkDB::GuvenlikSuz(const QString& Metin, const QString& EkIllegalKarakter)
{
    // Each character of EkIllegalKarakter is banned on its own, not as a word: with ";" the text
    // 5" boru; A becomes 5 boru A.
    const QString yasak = QStringLiteral("\"'") + EkIllegalKarakter;
    QString sonuc;
    sonuc.reserve(Metin.size());
    for (const QChar c : Metin)
        if (!yasak.contains(c))
            sonuc += c;
    return sonuc;
}

TSonuc TFonkDB::AcKategoriDB(Dataset& AdoSource, int AnaKatID)
{
    // Closed first because the read-only mode, the text and the parameter are all about to change.
    // A connection the caller has set is kept.
    AdoSource.close();
    if (!AdoSource.connection())
        AdoSource.setConnection(AnaBaglanti());
    AdoSource.setReadOnly(true);
    AdoSource.setSql(QStringLiteral("Select * from ") + Oturum().TabloOnEki + QStringLiteral("KategoriStok \nWhere AnaKategoriID=:AnaKatID "));
    AdoSource.setParam(QStringLiteral("AnaKatID"), AnaKatID);
    return fnkAdoAktif(AdoSource);
}

// ---------------------------------------------------------------- free helpers

QString AdoAlanListesi(const Dataset& ado)
{
    const QSet<QString>& hesapli = hesapliKolonlar();
    QStringList adlar;
    for (int i = 0; i < ado.fieldCount(); ++i) {
        const Field& f = ado.field(i);
        // The name is lowered to match the set, so the spelling of a computed column in the query
        // does not matter.
        if (f.isData() && !hesapli.contains(f.name().toLower()))
            adlar << f.name();
    }
    QString sonuc;
    for (int i = 0; i < adlar.size(); ++i) {
        sonuc += adlar[i];
        // Leaving before the separator keeps the list free of a trailing comma or line break.
        // Seven names give one line; with eight, the break follows the seventh comma. No names
        // give an empty text.
        if (i == adlar.size() - 1)
            break;
        sonuc += u',';
        if ((i + 1) % 7 == 0)
            sonuc += QChar(13);
    }
    return sonuc;
}

// Fifteen digits hide binary noise: 0.1 + 0.2 is written as 0.3. Very small or large values take
// the exponent form, such as 1e-05 for 0.00001.
QString SQLSayi(double sayi)
{
    // QString::number ignores the locale: "." always, no group separator.
    QString s = QString::number(sayi, 'g', 15);
    s.replace(u',', u'.');
    return s;
}
