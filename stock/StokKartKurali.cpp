/*
 * Builds the stock card's statements and carries out the card's rules on datasets the caller owns.
 * The TStokKartSQL functions only assemble text with bound values; running it is left to the
 * caller or to the functions further down, which go through TFonkDB. Card and special-price edits
 * stay in the datasets until a post, and StokKartKaydet puts both posts into one transaction.
 * Failures reported by a dataset or the transaction pass through stkHata and so share one title,
 * while a refusal with an empty message means there was nothing to act on.
 */
#include "stock/StokKartKurali.h"

#include "common/DBAyar.h"
#include "core/Baglam.h"
#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "core/KategoriKurali.h"
#include "core/ProgramAyarlari.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "stock/StokBakiyeSQL.h"

#include <QVariant>

#include <cmath>

// ---------------------------------------------------------------- statements

vn::db::Query TStokKartSQL::KartSQL(int tur, const QString& p, int StokID)
{
    vn::db::Query q;
    // KatTreeSQL's text stands ahead of the Select. KatLevelSQL's runs straight into the balance
    // columns, so any comma between them must be its own, whereas the balance text must not end in
    // one because ",*" follows.
    q.sql = KatTreeSQL(tur) + QStringLiteral(" Select  ") +
            (tur == VT_MYSQL ? QString() : QStringLiteral("Top 1 ")) +
            KatLevelSQL(QStringLiteral("StokKart"), tur, p) + TStokBakiyeSQL::StokBakiyeSQL(tur, p) +
            QStringLiteral(",* From ") + p + QStringLiteral("StokKart Where StokID=:StokID");
    q.bind(QStringLiteral("StokID"), StokID);
    return q;
}

vn::db::Query TStokKartSQL::OzelFiyatSQL(const QString& p, int StokID)
{
    vn::db::Query q;
    q.sql = QStringLiteral("Select * From ") + p + QStringLiteral("OzelFiyatIskonto Where StokID=:StokID Order By CIskID");
    q.bind(QStringLiteral("StokID"), StokID);
    return q;
}

vn::db::Query TStokKartSQL::OzelFiyatVarSQL(const QString& p, int CariID, int StokID)
{
    vn::db::Query q;
    // Only the existence of a row matters to OzelFiyatEkle, which tests the result for being
    // empty.
    q.sql = QStringLiteral("Select CIskID From ") + p +
            QStringLiteral("OzelFiyatIskonto Where CariID=:CariID and StokID=:StokID");
    q.bind(QStringLiteral("CariID"), CariID);
    q.bind(QStringLiteral("StokID"), StokID);
    return q;
}

vn::db::Query TStokKartSQL::DepoDurumSQL(const QString& p, int StokID)
{
    const QString ch = p + QStringLiteral("CariHareket");
    vn::db::Query q;
    // Remaining is in minus out over the group: rows of 10 in, 4 in and 3 out leave 11. The
    // deleted flag and kind limit match those in DepoKartSQL, so both report the same quantity for
    // a warehouse; one without movements has no row here but shows 0 there.
    q.sql = QStringLiteral("Select DepoID,StokID,(select DepoAdi from ") + p + QStringLiteral("DepoTanim where ") + p +
            QStringLiteral("DepoTanim.DepoID=") + ch +
            QStringLiteral(".DepoID) as HSBDepoAdi, sum(GirenStokMik) as TopGiren, sum(CikanStokMik) as TopCikan, "
                           "sum(GirenStokMik-CikanStokMik) as TopKalan, sum(GirenStokTutar) as TopGirenTutar, "
                           "sum(CikanStokTutar) as TopCikanTutar, sum(GirenStokTutar-CikanStokTutar) as TopKalanStokTutar From ") +
            ch + QStringLiteral(" Where Silindi<>True and StokID>0 and (HareketTurKodu < 100) and StokID=:StokID "
                                "Group BY DepoID,StokID");
    q.bind(QStringLiteral("StokID"), StokID);
    return q;
}

vn::db::Query TStokKartSQL::AlisSatisSQL(int tur, const QString& p, int StokID)
{
    const QString ch = p + QStringLiteral("CariHareket");
    vn::db::Query q;
    // FnkSQLIslemTuruTT's text is followed directly by " * From", so it has to bring its own
    // trailing comma. The brackets around the two kinds keep the "or" from letting in rows of
    // other cards or deleted ones.
    q.sql = QStringLiteral("Select Top 20 (select DepoAdi from ") + p + QStringLiteral("DepoTanim where ") + p +
            QStringLiteral("DepoTanim.DepoID=") + ch + QStringLiteral(".DepoID) as HSB_DepoAdi, (select Unvan from ") + p +
            QStringLiteral("ChKart where ") + p + QStringLiteral("ChKart.CariID=") + ch + QStringLiteral(".CariID) as HSB_ChUnvan, ") +
            FnkSQLIslemTuruTT(p, tur) + QStringLiteral(" * From ") + ch +
            QStringLiteral(" Where Silindi<>True and StokID=:StokID AND (HareketTurKodu=1 or HareketTurKodu=3)  ORDER BY Tarih DESC ");
    q.bind(QStringLiteral("StokID"), StokID);
    return q;
}

vn::db::Query TStokKartSQL::SeriNoSQL(const QString& p, int StokID, int islemKodu, const QString& aranan)
{
    // A serial entered directly carries its card, account and date; any
    // other takes them from its movement row and that row's invoice header.
    const QString ch = p + QStringLiteral("CariHareket");
    // The fragment is left open on purpose: each use finishes it with the alias's CariID and the
    // closing bracket.
    const QString unvan = QStringLiteral("(select Unvan from ") + p + QStringLiteral("ChKart where ") + p +
                          QStringLiteral("ChKart.CariID=");
    vn::db::Query q;
    // The left joins keep a directly entered serial that has no movement row, and a movement that
    // has no invoice; their invoice columns are then NULL. :StokID appears in both branches but is
    // bound once by name.
    q.sql = QStringLiteral("Select S.*, ") + unvan + QStringLiteral("S.CariID) as HSB_DirektUnvan, ") + unvan +
            QStringLiteral("M.CariID) as HSB_HrkUnvan, H.CariHareketID as HSB_FaturaID, H.Tarih as HSB_FaturaTarih, "
                           "H.EvrakNo as HSB_FaturaNo From ") +
            p + QStringLiteral("StokSeriNoHareket S LEFT JOIN ") + ch +
            QStringLiteral(" M ON M.CariHareketID=S.CariHareketID LEFT JOIN ") + ch +
            QStringLiteral(" H ON H.CariHareketID=M.FaturaID Where ((S.DirektGiris=True and S.StokID=:StokID) or "
                           "(S.DirektGiris<>True and M.StokID=:StokID))");
    q.bind(QStringLiteral("StokID"), StokID);
    // Any value other than 0 or 1, such as -1, adds no condition and returns both directions.
    if (islemKodu == 0 || islemKodu == 1) {
        q.sql += QStringLiteral(" and S.IslemKodu=:IslemKodu");
        q.bind(QStringLiteral("IslemKodu"), islemKodu);
    }
    // The search text is wrapped in wildcards and bound, so "12" becomes "%12%" and finds "A123".
    if (!aranan.isEmpty()) {
        q.sql += QStringLiteral(" and S.SeriNoTXT LIKE :SeriNoAra");
        q.bind(QStringLiteral("SeriNoAra"), u'%' + aranan + u'%');
    }
    q.sql += QStringLiteral(" Order By S.SeriNoID");
    return q;
}

vn::db::Query TStokKartSQL::FiyatlarSQL(int tur, const QString& p, int StokID)
{
    vn::db::Query q;
    q.sql = QStringLiteral("Select StokAdi,AlisFiyat1,SatisFiyat1,SatisFiyatPerakende, ") +
            TStokBakiyeSQL::StokBakiyeSQL(tur, p) + QStringLiteral(" From ") + p + QStringLiteral("StokKart  Where StokID=:StokID");
    q.bind(QStringLiteral("StokID"), StokID);
    return q;
}

vn::db::Query TStokKartSQL::DepoKartSQL(int tur, const QString& p, int StokID, int DepoID)
{
    const QString ch = p + QStringLiteral("CariHareket");
    // The warehouse's remaining quantity: every live ledger kind of the card there.
    const QString depoKalan = tur == VT_ACCESS ? QStringLiteral("IIF(sum(GirenStokMik-CikanStokMik) IS NOT NULL, "
                                                                "sum(GirenStokMik-CikanStokMik), 0.0)")
                                               : QStringLiteral("CASE WHEN sum(GirenStokMik-CikanStokMik) IS NOT NULL THEN "
                                                                "sum(GirenStokMik-CikanStokMik) ELSE 0 END");
    vn::db::Query q;
    // Inside the sub-select the unqualified Silindi means the movement's column, not the card's,
    // because the inner table's names take precedence. The card is reached only through the
    // qualified StokKart.StokID.
    q.sql = QStringLiteral("Select ") + TStokBakiyeSQL::StokBakiyeSQL(tur, p) + QStringLiteral(", (select ") + depoKalan +
            QStringLiteral(" from ") + ch + QStringLiteral(" where ") + ch + QStringLiteral(".StokID=") + p +
            QStringLiteral("StokKart.StokID and Silindi<>True and HareketTurKodu<100 and DepoID=:DepoID) as HSBDepoKalanMik, "
                           "(select DepoAdi from ") +
            p + QStringLiteral("DepoTanim where DepoID=:DepoID) as HSBDepoAdi,* From ") + p +
            QStringLiteral("StokKart Where StokID=:StokID");
    q.bind(QStringLiteral("DepoID"), DepoID);
    q.bind(QStringLiteral("StokID"), StokID);
    return q;
}

// A column name cannot be a bound parameter, so it is joined into the text after an exact,
// case-sensitive match. Any other name returns a query without text, which StokFiyatGuncelle turns
// into a refusal.
vn::db::Query TStokKartSQL::FiyatYazSQL(const QString& p, const QString& alan, int StokID, double fiyat)
{
    vn::db::Query q;
    // The column is a name of the code's own, never typed: only the three price columns.
    if (alan != QLatin1String("AlisFiyat1") && alan != QLatin1String("SatisFiyat1") &&
        alan != QLatin1String("SatisFiyatPerakende"))
        return q;
    q.sql = QStringLiteral("Update ") + p + QStringLiteral("StokKart Set ") + alan +
            QStringLiteral("=:Fiyat Where StokID=:StokID");
    q.bind(QStringLiteral("Fiyat"), fiyat);
    q.bind(QStringLiteral("StokID"), StokID);
    return q;
}

// ---------------------------------------------------------------- card values

QString GarantiDurumTXT(const QDate& sonGun, const QDate& bugun)
{
    if (!sonGun.isValid() || !bugun.isValid())
        return {};
    // The count is negative once the last day has passed. Seen on 10 March, an end on 13 March
    // gives "3-gün GARANTİLİ", on 10 March "0-gün GARANTİLİ" and on 8 March "2-gün önce BİTMİŞ".
    const qint64 gun = bugun.daysTo(sonGun);
    return gun < 0 ? QString::number(-gun) + QStringLiteral("-gün önce BİTMİŞ")
                   : QString::number(gun) + QStringLiteral("-gün GARANTİLİ");
}

// The row must already be open for adding; the values are only set here, and storing them is left
// to a later post.
void YeniStokKartDegerleri(vn::db::Dataset& kart, const TProgramAyarlari& a)
{
    bool sayi = false;
    // toInt accepts whole numbers only: " 20 " gives 20 and "0" stays 0, while an empty setting or
    // "8,5" fails and falls back to 18.
    const int kdv = a.EdtKDVOran.trimmed().toInt(&sayi);
    const auto yaz = [&kart](const char* alan, const QVariant& v) { kart.field(QLatin1String(alan)).setValue(v); };
    yaz("StokTurKodu", 0);
    yaz("KDVOran", sayi ? kdv : 18);
    yaz("KdvDahilAlisFiyat", a.cbSTKAlisKDVDahil);
    yaz("KDVDahilSatisFiyat", a.cbSTKSatisKDVDahil);
    yaz("KDVDahilPerkSatisFiyat", a.cbSTKPerkSatisKDVDahil);
    yaz("BarkodTurID", 0);
    for (const char* alan : {"BarkodMiktarBolen", "AlisFiyat1", "SatisFiyat1", "SatisFiyatPerakende"})
        yaz(alan, 0.0);
    yaz("GarantiSureGun", 360);
    yaz("StokAdi", QStringLiteral("YENİ STOK ADI"));
    yaz("Silindi", false);
}

// ---------------------------------------------------------------- saving

namespace {

const QString kStkHataBasligi = QStringLiteral("Hata");

TSonuc stkHata(const QString& mesaj)
{
    return TSonuc::Hatali(mesaj, kStkHataBasligi);
}

}  // namespace

// A card that is not being edited is skipped without error, so a pending special-price row can
// still be saved alone. ozelFiyat may be null when there is no such list.
TSonuc StokKartKaydet(const TBaglam& b, vn::db::Dataset& kart, vn::db::Dataset* ozelFiyat)
{
    if (!kart.isOpen() || kart.isEmpty() || !b.baglanti)
        return TSonuc::Reddet({});
    vn::db::Connection& c = b.db();
    // Opened before the first post, since a post made earlier would not be undone along with a
    // later failure.
    vn::db::Transaction islem(c);
    if (!islem.ok())
        return stkHata(c.lastError());
    if (kart.isEditing()) {
        // The length has to be set before the post to be stored with the barcode; a 13-character
        // barcode gives 13.
        kart.field(QStringLiteral("BarkodUzunluk")).setValue(kart.field(QStringLiteral("Barkod")).asString().size());
        if (!kart.post())
            return stkHata(kart.lastError());
    }
    // The special-price row being edited goes with the card, or neither does.
    if (ozelFiyat && ozelFiyat->isEditing() && !ozelFiyat->post())
        return stkHata(ozelFiyat->lastError());
    if (!islem.commit())
        return stkHata(c.lastError());
    return TSonuc::Basarili();
}

// ---------------------------------------------------------------- special prices

TDegerSonuc<int> OzelFiyatEkle(const TBaglam& b, vn::db::Dataset& ozelFiyat, vn::db::Dataset& kart, int CariID,
                               const QString& unvan)
{
    if (!kart.isOpen() || kart.isEmpty() || !ozelFiyat.isOpen())
        return TSonuc::Reddet({});
    const int stokID = kart.field(QStringLiteral("StokID")).asInteger();
    // The lookup uses its own read-only dataset, so the caller's special-price list keeps its
    // position and any edit in progress.
    vn::db::Dataset var;
    var.setReadOnly(true);
    var.setQuery(TStokKartSQL::OzelFiyatVarSQL(b.onEk, CariID, stokID));
    if (TSonuc s = TFonkDB::Ac(b, var); !s)
        return s;
    // This check comes before anything is posted, so a refusal leaves the row being edited as it
    // was.
    if (!var.isEmpty())
        return TSonuc::Reddet(QStringLiteral("Bu STOK,  Cari için önceden özel iskonto belirlenmiş.  "));
    // The pending row is stored before the append moves to a new one. If it cannot be stored, no
    // new row is started.
    if (ozelFiyat.isEditing() && !ozelFiyat.post())
        return stkHata(ozelFiyat.lastError());
    if (!ozelFiyat.append())
        return stkHata(ozelFiyat.lastError());
    const double alis = kart.field(QStringLiteral("AlisFiyat1")).asFloat();
    const auto yaz = [&ozelFiyat](const char* alan, const QVariant& v) {
        ozelFiyat.field(QLatin1String(alan)).setValue(v);
    };
    yaz("CariID", CariID);
    yaz("CariUnvan", unvan);
    yaz("StokID", stokID);
    yaz("StokAdi", kart.field(QStringLiteral("StokAdi")).asString());
    // Both start at the purchase price.
    yaz("Alis1", alis);
    yaz("Satis1", alis);
    if (!ozelFiyat.post()) {
        // The message is taken before the cancel, which could replace it. Cancelling drops the
        // half-made row so that the dataset is not left in insert mode.
        const TSonuc s = stkHata(ozelFiyat.lastError());
        ozelFiyat.cancel();
        return s;
    }
    // CIskID is not among the values set above, so it can be read only after the post has stored
    // the row.
    return ozelFiyat.field(QStringLiteral("CIskID")).asInteger();
}

TSonuc OzelFiyatKaydet(vn::db::Dataset& ozelFiyat)
{
    // With nothing being edited the first test already ends in success, and post is not called.
    if (!ozelFiyat.isEditing() || ozelFiyat.post())
        return TSonuc::Basarili();
    return stkHata(ozelFiyat.lastError());
}

TSonuc OzelFiyatSil(vn::db::Dataset& ozelFiyat)
{
    // Having nothing to delete is a refusal, unlike in OzelFiyatKaydet, where having nothing to
    // store is a success.
    if (!ozelFiyat.isOpen() || ozelFiyat.isEmpty())
        return TSonuc::Reddet({});
    if (ozelFiyat.isEditing())
        ozelFiyat.cancel();
    if (ozelFiyat.remove())
        return TSonuc::Basarili();
    return stkHata(ozelFiyat.lastError());
}

bool PerakendeFiyatiAktar(vn::db::Dataset& kart)
{
    if (!kart.isOpen() || kart.isEmpty())
        return false;
    // Compared at the cent: a retail price that shows as 0,00 is none.
    if (std::fabs(kart.field(QStringLiteral("SatisFiyatPerakende")).asFloat()) >= 0.005)
        return false;
    const double satis = kart.field(QStringLiteral("SatisFiyat1")).asFloat();
    // A sale price below half a cent has nothing to pass on. edit() comes last so that a card
    // needing no change is not put into edit; with retail 0.004 and sale 12.50 the row is edited
    // and retail becomes 12.50, still to be posted by the caller.
    if (std::fabs(satis) < 0.005 || !(kart.isEditing() || kart.edit()))
        return false;
    kart.field(QStringLiteral("SatisFiyatPerakende")).setValue(satis);
    return true;
}

TSonuc StokBakiyeHesapla(const TBaglam& b, vn::db::Dataset& bakiye, int StokID)
{
    // The same dataset can be used for repeated calculations: the earlier result is closed before
    // the new query is set, so it is gone even when opening fails.
    bakiye.close();
    bakiye.setReadOnly(true);
    bakiye.setQuery(TStokBakiyeSQL::BakiyeHesaplaSQL(b.tur, b.onEk, StokID));
    return TFonkDB::Ac(b, bakiye);
}

TSonuc StokFiyatGuncelle(const TBaglam& b, int StokID, const QString& alan, double fiyat)
{
    const vn::db::Query q = TStokKartSQL::FiyatYazSQL(b.onEk, alan, StokID, fiyat);
    if (q.isEmpty() || StokID <= 0)
        return TSonuc::Reddet({});
    // The update goes straight to the table, so a card dataset that is already open keeps its old
    // price until it is loaded again.
    return TFonkDB::Calistir(b, q.sql, q.paramMap());
}
