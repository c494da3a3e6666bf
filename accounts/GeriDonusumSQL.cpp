/*
 * Builds two statements over rows marked Silindi=True, and leaves running them to the caller. SQL
 * text and bound values grow side by side on one Query, so a condition that is skipped leaves no
 * unused parameter behind. Table names are formed from the prefix p, and tur selects the SQL
 * fragments for the database kind.
 */
#include "accounts/GeriDonusumSQL.h"

#include "core/CariSQL.h"
#include "core/KategoriKurali.h"
#include "core/MetinYardimci.h"

#include <QDateTime>
#include <QStringList>

namespace {

// The movement columns the list, its export and its prints read: the whole
// row of 190 columns would make 50,000 deleted rows take seconds to open.
const char* const kGeriDonusumAlanlari =
    "CariHareketID, CariID, IslemKodu, OdemeKodu, HareketTurKodu, KasaBankaID, StokID, DepoID, FaturaID, Tarih, "
    "VadeTarihi, SilmeTarih, SilmeSaat, Aciklama, Tutar, Borc, Alacak, EvrakNo, OdemeSekli, HareketTurAdi, IslemTuru, "
    "ChKoduTXT, StokAdi, Miktar, BFiyat, DepoAdi, KasaBankaAdi, Silindi ";

// From the start of the first day to the last second of the second, the
// ends bound on q as :adBasla and :adBitis.
QString gdTarihAraligi(const QString& alan, const QString& ad, const QDate& basla, const QDate& bitis, vn::db::Query& q)
{
    // ad keeps the parameters of two ranges apart in one statement: "Kayit" gives :KayitBasla and
    // :KayitBitis, "Silme" gives :SilmeBasla and :SilmeBitis. The same day at both ends covers
    // 00:00:00 to 23:59:59 of that day.
    q.bind(ad + QStringLiteral("Basla"), QDateTime(basla, QTime(0, 0)));
    q.bind(ad + QStringLiteral("Bitis"), QDateTime(bitis, QTime(23, 59, 59)));
    return QStringLiteral("and (") + alan + QStringLiteral(" Between :") + ad + QStringLiteral("Basla And :") + ad +
           QStringLiteral("Bitis) ");
}

}  // namespace

namespace GeriDonusumSQL {

vn::db::Query Hareketler(const TGeriDonusumKriteri& k, const QString& p, int tur)
{
    vn::db::Query s;
    // The two subqueries qualify their columns because CariID and KasaBankaID exist in both the
    // inner and the outer table. A movement without a matching card or cash box stays in the list
    // with a null name. The FnkSQLIslemTuruTT fragment stands directly before the column list and
    // has to bring its own closing comma.
    s.sql = QStringLiteral("Select (select Unvan from ") + p + QStringLiteral("ChKart where ") + p +
            QStringLiteral("ChKart.CariID =") + p + QStringLiteral("CariHareket.CariID) as HSB_Unvan, ") +
            QStringLiteral("(select KasaBankaAdi from ") + p + QStringLiteral("KasaBankaTanim where ") + p +
            QStringLiteral("KasaBankaTanim.KasaBankaID =") + p +
            QStringLiteral("CariHareket.KasaBankaID) as HSB_KasaBankaAdi,") + FnkSQLIslemTuruTT(p, tur) +
            QLatin1String(kGeriDonusumAlanlari) + QStringLiteral("From ") + p + QStringLiteral("CariHareket Where Silindi=True ");
    if (k.OdemeSekli > 0) {
        s.sql += QStringLiteral("and OdemeKodu=:OdemeKodu ");
        s.bind(QStringLiteral("OdemeKodu"), k.OdemeSekli - 1);
    }
    // Any value other than 1 or 2 leaves both directions in.
    if (k.IslemTuru == 1 || k.IslemTuru == 2) {
        s.sql += QStringLiteral("and IslemKodu=:IslemKodu ");
        s.bind(QStringLiteral("IslemKodu"), k.IslemTuru - 1);
    }
    // In SQL a null HareketTurKodu fails both comparisons, so such rows drop out too once this
    // filter is on.
    if (!k.FaturaGoster)
        s.sql += QStringLiteral("and HareketTurKodu<>2 and HareketTurKodu<>3 ");
    if (k.KayitTarihAktif)
        s.sql += gdTarihAraligi(QStringLiteral("Tarih"), QStringLiteral("Kayit"), k.KayitBasla, k.KayitBitis, s);
    if (k.SilmeTarihAktif)
        s.sql += gdTarihAraligi(QStringLiteral("SilmeTarih"), QStringLiteral("Silme"), k.SilmeBasla, k.SilmeBitis, s);
    // The escape clause must directly follow the Like operand, and it belongs to the pattern that
    // LikeIceren builds.
    if (!k.Aciklama.isEmpty()) {
        s.sql += QStringLiteral("and Aciklama Like :Aciklama") + TMetinYardimci::LikeKacisi();
        s.bind(QStringLiteral("Aciklama"), TMetinYardimci::LikeIceren(k.Aciklama));
    }
    // Two accounts give "and ( CariID=:Cari0  or  CariID=:Cari1 )". The brackets are needed: "and"
    // binds tighter than "or", so without them the second account would bring in movements that
    // are not deleted.
    if (!k.Cariler.isEmpty()) {
        QStringList l;
        for (qsizetype i = 0; i < k.Cariler.size(); ++i) {
            const QString ad = QStringLiteral("Cari%1").arg(i);
            l << QStringLiteral(" CariID=:") + ad + u' ';
            s.bind(ad, k.Cariler.at(i));
        }
        s.sql += QStringLiteral(" and (") + l.join(QStringLiteral(" or ")) + u')';
    }
    // Siralama is the sort list as SQL text, without the words Order By; blanks alone count as
    // empty.
    if (!k.Siralama.trimmed().isEmpty())
        s.sql += QStringLiteral(" Order By ") + k.Siralama;
    return s;
}

// The deleted cards' own columns the list shows or offers, of the card
// table p+"ChKart": named, so that the password hash stays in the table.
static QString silinenKartKolonlari(const QString& p)
{
    QStringList l;
    for (const char* ad : {"CariID", "ChKoduTXT", "Unvan", "Yetkili", "Tel1", "Tel2", "Tel3", "Tel4", "Adres1",
                           "Sehir1", "Ilce1", "VergiDairesi", "VergiNo", "TCKimlik", "MailAdresi", "SilmeTarih",
                           "SilmeSaat"})
        l << p + QStringLiteral("ChKart.") + QLatin1String(ad);
    return l.join(QStringLiteral(", "));
}

// The condition text is built once and used twice, in the balance pass and in the card list, so
// both cover the same cards. With the date flag, :SilmeBasla and :SilmeBitis therefore occur twice
// in the statement but are bound once. KatTreeSQL has to stand ahead of the Select, and the oldest
// deletion comes first.
vn::db::Query Cariler(bool tarihAktif, const QDate& basla, const QDate& bitis, const QString& p, int tur)
{
    vn::db::Query q;
    const QString kosul =
        QStringLiteral(" where Silindi=True ") +
        (tarihAktif ? gdTarihAraligi(QStringLiteral("SilmeTarih"), QStringLiteral("Silme"), basla, bitis, q) : QString());
    // One grouped pass for the balances of the listed cards.
    const TCariBakiyeToplu b = ekSQLCariBakiyeToplu(
        p, tur, QStringLiteral(" and CariID IN (select CariID from ") + p + QStringLiteral("ChKart") + kosul + u')');
    q.sql = KatTreeSQL(tur) + QStringLiteral(" Select ") + KatLevelSQL(QStringLiteral("CariKart"), tur, p) +
            b.kolonlar + QStringLiteral(",") + silinenKartKolonlari(p) + QStringLiteral(" From ") + p + QStringLiteral("ChKart") +
            b.birlesim + kosul + QStringLiteral("Order By SilmeTarih");
    return q;
}

}  // namespace GeriDonusumSQL
