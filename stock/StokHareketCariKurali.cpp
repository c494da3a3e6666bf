/*
 * Builds the statements for the stock rows of one account or one stock card, reads an account's
 * balance, and stores or flags such rows as deleted. The list and its totals take their Where
 * clause from one helper, so the same filter gives both the same rows. The builders return a Query
 * with its values bound; the functions that run one pass the text through TFonkDB::MSSQLSorgu
 * first. Storing goes through the right, the kind and card checks and the posting rule before the
 * row is posted. Results and failures travel back as TSonuc or TDegerSonuc.
 */
#include "stock/StokHareketCariKurali.h"

#include "common/DBAyar.h"
#include "core/Baglam.h"
#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "core/Yetki.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "stock/StokHareketKurali.h"

#include <QSqlQuery>

using vn::db::Query;

namespace {

const char* const kShcHesapAlanlari[] = {"HSBAraToplam",    "HSBKdvTutar",     "HSBKdvDahilFiyat",
                                         "HSBIskontoTutar", "HSBIskontoHaric", "HSBNetTutar"};

// The conditions of the list and its totals, the values bound.
QString shcKosul(Query& q, const TStokHareketCariFiltresi& f, const QString& ch)
{
    // Columns carry the table's name because the list statement adds further text after its From,
    // where a bare CariID or StokID could be ambiguous.
    const auto a = [&ch](const char* kolon) { return ch + u'.' + QLatin1String(kolon); };
    QString k = QStringLiteral(" Where ") + a("Silindi") + QStringLiteral("<>True and ") +
                a(f.Taraf == SHTCari ? "CariID" : "StokID") + QStringLiteral("=:ShcID");
    q.bind(QStringLiteral("ShcID"), f.ID);
    // Kind 3 rows can be listed through this option, but the store and delete below accept kind 1
    // only.
    k += QStringLiteral(" and ") + a("HareketTurKodu") +
         (f.FaturaHareketleri ? QStringLiteral(" In (1, 3)") : QStringLiteral("=1"));
    // The filter's values are one higher than the stored codes: SHISatis is 1 but selects
    // IslemKodu 0, SHIAlis is 2 but selects 1. SHITumu adds no condition, so rows with other codes
    // stay in as well.
    if (f.IslemTuru == SHISatis)
        k += QStringLiteral(" and ") + a("IslemKodu") + QStringLiteral("=0");
    else if (f.IslemTuru == SHIAlis)
        k += QStringLiteral(" and ") + a("IslemKodu") + QStringLiteral("=1");
    if (f.TarihAralik) {
        // The end day whole: a row written at noon of that day is in it.
        k += QStringLiteral(" and ") + a("Tarih") + QStringLiteral(">=:Basla and ") + a("Tarih") +
             QStringLiteral("<:BitisSonrasi");
        // For 1 to 31 March this binds 1 March 00:00 and 1 April 00:00. The binding stays inside
        // the branch because the statement names these two parameters only when a range is asked
        // for.
        q.bind(QStringLiteral("Basla"), QDateTime(f.Basla, QTime(0, 0)));
        q.bind(QStringLiteral("BitisSonrasi"), QDateTime(f.Bitis.addDays(1), QTime(0, 0)));
    }
    // The closing space keeps text appended by a caller from running into the last condition.
    return k + u' ';
}

// Gives a value that can be summed under a condition, as IIF for Access and as CASE for the other
// database types. A row that fails the condition adds 0 to the sum, so it is still read but does
// not change the figure.
QString shcEger(int tur, const QString& kosul, const QString& evet)
{
    if (tur == VT_ACCESS)
        return QStringLiteral("IIF(") + kosul + QStringLiteral(", ") + evet + QStringLiteral(", 0)");
    return QStringLiteral("CASE WHEN ") + kosul + QStringLiteral(" THEN ") + evet + QStringLiteral(" ELSE 0 END");
}

}  // namespace

// The range runs from the first to the last day of the month of bugun: 10 February 2024 gives 1 to
// 29 February. ID stays 0, so the caller has to set the account or card before building a
// statement.
TStokHareketCariFiltresi StokHareketCariVarsayilan(TStokHareketTaraf taraf, const QDate& bugun)
{
    TStokHareketCariFiltresi f;
    f.Taraf = taraf;
    f.Basla = QDate(bugun.year(), bugun.month(), 1);
    f.Bitis = QDate(bugun.year(), bugun.month(), bugun.daysInMonth());
    return f;
}

Query StokHareketCariSQL(const TStokHareketCariFiltresi& f, const QString& p, int tur)
{
    const QString ch = p + QStringLiteral("CariHareket");
    const THareketAdlari adlar = ekSQLHareketAdlari(p, HAUnvan | HAStok, tur);
    QString kolonlar = adlar.kolonlar;
    // The replacement depends on the exact text, comma included. If ekSQLHareketAdlari spelled the
    // alias differently, nothing would be replaced and the column would keep the name HSB_Unvan.
    kolonlar.replace(QStringLiteral(" as HSB_Unvan,"), QStringLiteral(" as HSB_ChUnvan,"));
    Query q;
    // No comma is added after kolonlar or after the FnkSQLIslemTuruTT text, so each must bring its
    // own. The warehouse name comes from a subselect, which leaves the row in the list with a NULL
    // name when no warehouse matches.
    q.sql = QStringLiteral("Select ") + kolonlar + QStringLiteral("(select DepoAdi from ") + p +
            QStringLiteral("DepoTanim DPO where DPO.DepoID=") + ch + QStringLiteral(".DepoID) as HSB_DepoAdi, ") +
            FnkSQLIslemTuruTT(p, tur, adlar.perakende) + u' ' + ch + QStringLiteral(".* From ") + ch + adlar.birlesim;
    q.sql += shcKosul(q, f, ch);
    return q;
}

Query StokHareketCariToplamSQL(const TStokHareketCariFiltresi& f, const QString& p, int)
{
    const QString ch = p + QStringLiteral("CariHareket");
    Query q;
    // Sums without Group By give exactly one row; when the filter matches nothing, its values are
    // NULL, not 0.
    q.sql = QStringLiteral("Select Sum(GirenStokMik) as GirStokMik, Sum(CikanStokMik) as CikStokMik, "
                           "Sum(GirenStokMik-CikanStokMik) as KalanStokMik, Sum(GirenStokTutar) as GirStokTutar, "
                           "Sum(CikanStokTutar) as CikStokTutar, Sum(GirenStokTutar-CikanStokTutar) as KalanStokTutar "
                           "From ") +
            ch;
    q.sql += shcKosul(q, f, ch);
    return q;
}

void StokHareketCariHesapKur(vn::db::Dataset& ds)
{
    // Fields already present are left alone, so a second call on the same dataset adds no
    // duplicates.
    for (const char* a : kShcHesapAlanlari)
        if (!ds.findField(QLatin1String(a)))
            ds.addCalculatedField(QLatin1String(a), vn::db::DataType::Float);
    ds.onCalcFields = [](vn::db::Dataset& d) { TfonkStok::StokSatirHesapla(d, TStokSatirSecenek::TamBicim()); };
}

// ---------------------------------------------------------------- the balance panel

double TStokHareketBakiye::BorcBakiye() const
{
    return TopBakiye > 0 ? TopBakiye : 0;
}

// Credit is shown as a positive figure: a TopBakiye of -250 gives 250 here and 0 in BorcBakiye, so
// at most one of the two is nonzero.
double TStokHareketBakiye::AlacakBakiye() const
{
    return TopBakiye < 0 ? -TopBakiye : 0;
}

QString TStokHareketBakiye::Durum() const
{
    // At the cent: a balance of a few rounding crumbs is no debt.
    const qint64 kurus = qRound64(TopBakiye * 100);
    // A TopBakiye of 0.004 rounds to 0 and ends at the dashes, while 0.006 rounds to 1 and counts
    // as debt. BorcBakiye does not round and would still return 0.004.
    if (kurus > 0)
        return QStringLiteral("BORÇLU");
    if (kurus < 0)
        return QStringLiteral("ALACAKLI");
    return QStringLiteral("---");
}

double TStokHareketBakiye::OncekiBorc() const
{
    return Onceki && *Onceki > 0 ? *Onceki : 0;
}

// The sign is kept, unlike in AlacakBakiye: an Onceki of -80 gives -80. Without a date range
// Onceki is empty and the result is 0.
double TStokHareketBakiye::OncekiAlacak() const
{
    return Onceki && *Onceki > 0 ? 0 : Onceki.value_or(0);
}

Query StokHareketBakiyeSQL(int cariID, const TStokHareketCariFiltresi& f, const QString& p, int tur)
{
    Query q;
    q.sql = QStringLiteral("Select Sum(Borc) as TopBorc, Sum(Alacak) as TopAlacak, Sum(Borc-Alacak) as TopBakiye");
    if (f.TarihAralik) {
        // Three buckets that never overlap: before the first day, the days
        // of the range with the end day whole, after it.
        const QString bakiye = QStringLiteral("Borc-Alacak");
        // The third sum starts at the beginning and so includes the first. With stock rows of 100
        // before the range, 40 in it and 25 after it, the sums are 100, 25 and 140; the range
        // itself is 140 less 100.
        q.sql += QStringLiteral(", Sum(") +
                 shcEger(tur, QStringLiteral("HareketTurKodu=1 and Tarih<:Basla"), bakiye) +
                 QStringLiteral(") as HSB_OncekiBakiye, Sum(") +
                 shcEger(tur, QStringLiteral("HareketTurKodu=1 and Tarih>=:BitisSonrasi"), bakiye) +
                 QStringLiteral(") as HSB_SonrakiBakiye, Sum(") +
                 shcEger(tur, QStringLiteral("HareketTurKodu=1 and Tarih<:BitisSonrasi2"), bakiye) +
                 QStringLiteral(") as HSB_BitisTarihBakiye");
        q.bind(QStringLiteral("Basla"), QDateTime(f.Basla, QTime(0, 0)));
        q.bind(QStringLiteral("BitisSonrasi"), QDateTime(f.Bitis.addDays(1), QTime(0, 0)));
        // The same moment as BitisSonrasi under a second name, so that each placeholder occurs
        // once in the statement.
        q.bind(QStringLiteral("BitisSonrasi2"), QDateTime(f.Bitis.addDays(1), QTime(0, 0)));
    }
    // The three totals cover other kinds besides stock rows, while the date sums above narrow
    // themselves to kind 1. The sums before and after the range therefore need not add up with it
    // to TopBakiye.
    q.sql += QStringLiteral(" From ") + p +
             QStringLiteral("CariHareket Where Silindi<>True and HareketTurKodu<100 and HareketTurKodu<>3 and "
                            "CariID=:CariID");
    q.bind(QStringLiteral("CariID"), cariID);
    return q;
}

TDegerSonuc<TStokHareketBakiye> StokHareketBakiyeOku(const TBaglam& b, int cariID, const TStokHareketCariFiltresi& f)
{
    if (!b.baglanti)
        return TSonuc::Hatali(QStringLiteral("Veritabanı bağlantısı yok."));
    const Query q = StokHareketBakiyeSQL(cariID, f, b.onEk, b.tur);
    // The converted text is kept in a variable so that an error can report the statement as it was
    // run.
    const QString sql = TFonkDB::MSSQLSorgu(q.sql, b.tur);
    QSqlQuery r = b.db().query(sql, q.paramMap());
    if (!r.isActive())
        return TSonuc::Veri(b.db().lastError(), sql);
    TStokHareketBakiye s;
    // Values are read by position, so the order must follow the Select in StokHareketBakiyeSQL;
    // columns 3 to 5 exist only with a date range. NULL sums become 0, so an account without rows
    // yields zeros and not an error.
    if (r.next()) {
        s.TopBorc = r.value(0).toDouble();
        s.TopAlacak = r.value(1).toDouble();
        s.TopBakiye = r.value(2).toDouble();
        if (f.TarihAralik) {
            s.Onceki = r.value(3).toDouble();
            s.Sonraki = r.value(4).toDouble();
            s.BitisTarih = r.value(5).toDouble();
        }
    }
    return s;
}

// ---------------------------------------------------------------- store and delete

namespace {

const QString kShcBaslik = QStringLiteral("Stok Alış / Satış");

}  // namespace

TSonuc StokHareketYazilabilir(const TBaglam& b)
{
    if (KullaniciYetkisi(b, QStringLiteral("ScrYetkiStokHareket")).deger == QLatin1String("SALTOKUNUR"))
        return TSonuc::Reddet(kStokHareketYetkiYok);
    return TSonuc::Basarili();
}

// Checks and completes the row but does not post it. The posting rule comes last because it writes
// into the row; a refusal by the checks before it leaves the row as it was.
TSonuc StokHareketCariHazirla(const TBaglam& b, vn::db::Dataset& satir)
{
    if (TSonuc y = StokHareketYazilabilir(b); !y)
        return y;
    // The refusal carries an empty text, so the caller gets a failure without a message to show.
    if (satir.field(QStringLiteral("HareketTurKodu")).asInteger() != 1)
        return TSonuc::Reddet({});
    // A row without a card would count nowhere but in the money.
    if (satir.field(QStringLiteral("StokID")).asInteger() <= 0)
        return TSonuc::Reddet(QStringLiteral("Stok Seçilmemiş. Lüften stok seçin"));
    return StokHareketIsle(b, satir, TStokIsleSecenek::HareketCari());
}

TSonuc StokHareketCariKaydet(const TBaglam& b, vn::db::Dataset& satir)
{
    // Checked before the question whether there is anything to store, so a read-only user is
    // refused even then. StokHareketCariHazirla checks again because it can also be called by
    // itself.
    if (TSonuc y = StokHareketYazilabilir(b); !y)
        return y;
    if (!satir.isOpen() || !satir.isEditing())
        return TSonuc::Basarili();
    if (TSonuc s = StokHareketCariHazirla(b, satir); !s)
        return s;
    if (!satir.post())
        return TSonuc::Hatali(satir.lastError(), kShcBaslik);
    return TSonuc::Basarili();
}

TDegerSonuc<int> StokHareketCariSil(const TBaglam& b, int cariHareketID, const QDateTime& simdi)
{
    if (TSonuc y = StokHareketYazilabilir(b); !y)
        return y;
    if (!b.baglanti)
        return TSonuc::Hatali(QStringLiteral("Veritabanı bağlantısı yok."), kShcBaslik);
    vn::db::Connection& c = b.db();
    // Opened before the first statement so that the flag and the removal of the serial rows take
    // effect together. The error returns below leave without reaching the commit.
    vn::db::Transaction t(c);
    if (!t.ok())
        return TSonuc::Veri(c.lastError(), QStringLiteral("BEGIN"));
    Query q;
    // Silindi=False makes a repeated delete match no row, which keeps the first deletion's day and
    // time.
    q.sql = QStringLiteral("Update ") + b.onEk +
            QStringLiteral("CariHareket Set Silindi=True, SilmeTarih=:Tarih, SilmeSaat=:Saat "
                           "Where CariHareketID=:ID and Silindi=False and HareketTurKodu=1");
    q.bind(QStringLiteral("Tarih"), simdi.date());
    q.bind(QStringLiteral("Saat"), simdi.time().toString(QStringLiteral("HH:mm:ss")));
    q.bind(QStringLiteral("ID"), cariHareketID);
    QString sql = TFonkDB::MSSQLSorgu(q.sql, b.tur);
    QSqlQuery u = c.query(sql, q.paramMap());
    if (!u.isActive())
        return TSonuc::Veri(c.lastError(), sql);
    // Must be read before finish(), since an inactive QSqlQuery reports -1 affected rows.
    const int silinen = u.numRowsAffected();
    u.finish();
    // When nothing was flagged, for example because the id belongs to a kind 3 row, its serial
    // rows stay untouched. Serial rows with DirektGiris set remain in any case.
    if (silinen > 0) {
        const Query sq{QStringLiteral("Delete From ") + b.onEk +
                           QStringLiteral("StokSeriNoHareket Where CariHareketID=:ID and DirektGiris=False"),
                       {{QStringLiteral("ID"), cariHareketID}}};
        sql = TFonkDB::MSSQLSorgu(sq.sql, b.tur);
        QSqlQuery d = c.query(sql, sq.paramMap());
        if (!d.isActive())
            return TSonuc::Veri(c.lastError(), sql);
    }
    if (!t.commit())
        return TSonuc::Veri(c.lastError(), QStringLiteral("COMMIT"));
    // Flagging nothing is still success, with value 0 and no text; callers tell the two cases
    // apart by the value.
    return {silinen > 0 ? TSonuc::Basarili(QStringLiteral("Kayıt başarıyla silindi")) : TSonuc::Basarili(), silinen};
}
