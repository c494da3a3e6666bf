/*
 * Holds the rules for cash boxes and banks: their captions, the SQL for balances and lists, the
 * soft delete, and the checks for movements and transfers. Both kinds share the KasaBankaTanim
 * table and are told apart by KasaBankaTuru; movements in CariHareket point to a place by
 * OdemeKodu and KasaBankaID. Money in is Alacak and money out is Borc, so a balance is Alacak
 * minus Borc. Some functions only build a query or fill a record for the caller to run or post,
 * while KasaBankaSil and ParaTransferEt write to the database themselves.
 */
#include "cashbank/KasaBanka.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/MetinYardimci.h"
#include "core/Numaralama.h"
#include "core/ProgramAyarlari.h"
#include "core/TutarKurali.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QSqlQuery>
#include <QtMath>

#include <tuple>

namespace {

// Filled by position: the values must keep the order of the members of TKasaBankaTanimi. Many
// neighbours are plain texts, so two swapped captions would still compile.
constexpr TKasaBankaTanimi kKasa = {
    KBTKasa,
    "KASALAR", "KASA BİLGİLERİ ", "KASA ADI :", "Kasa Kodu :", "Kasa Mevcudu :", "KASA LİSTESİ", "KASA ARAMA",
    "KASA ARAMA", "YENİ KASA ", "  KASA SİL  ", "KAPAT", "YENİ KASA", "Yeni Kasa Açıldı Bilgileri tamamlayın.",
    "ScrYetkiKasalar", "KasaKoduTXT", "Kasa SİLİNECEK. Silmek İstiyor musunuz.",
    "Mevcut kasaya ait giriş çıkışlar var. Kasayı silmek istediğinize emin misiniz?", "KasaList1.fr3", "kasaList1",
    true, false, false, "Kasa Form Create",
    "Kasa Giriş/Çıkış İşlemleri", "KASA GİRİŞ ÇIKIŞI", "ScrYetkiKasaHareket", "PEŞİN KASA", "Nakit tahsil edildi",
    "Peşin Ödeme yapıldı", true, true, true, true, true,
};

// Same order as kKasa, with other flags. One text that kKasa has is null here, so code reading
// that member must test it first.
constexpr TKasaBankaTanimi kBanka = {
    KBTBanka,
    "BANKALAR", "BANKA BİLGİLERİ", "Banka Tanım Adı :", "Banka Kodu :", "Banka Mevcudu :", "BANKA LİSTESİ",
    "BANKA ARAMA", "Banka Ara Bul", " YENİ BANKA ", "  BANKA SİL  ", "Kapat", "YENİ BANKA",
    "Yeni Banka Açıldı Bilgileri tamamlayın.", "ScrYetkiBankalar", "BankaKoduTXT",
    "BANKA SİLİNECEK. Silmek İstiyor musunuz.",
    "Mevcut BANKAya ait giriş çıkışlar var. Bankayı silmek istediğinize emin misiniz?", "bankaList1.fr3",
    "bankaListe1x", false, true, true, nullptr,
    "BANKA Giriş/Çıkış İşlemleri", "BANKA GİRİŞ / ÇIKIŞI", "ScrYetkiBankaHareket", "BANKA", "Bankadan tahsil edildi",
    "Bankadan Ödeme yapıldı", false, false, false, false, false,
};

// A money sum as the windows read it: to the cent, so that a residue of
// float additions is no balance.
double kbKurus(double d)
{
    // Rounds to two decimals, halves away from zero: 0.1 + 0.2 - 0.3 leaves about
    // 0.00000000000000006, which becomes 0, and 12.346 becomes 12.35.
    return qRound64(d * 100.0) / 100.0;
}

// Deleted is kept apart from absent because a movement already stored in a deleted place may still
// be edited; see kendiYeri in KasaHareketKaydetHazirla.
enum class TYerDurumu { Yok, Canli, Silinmis };

// Whether a place of the kind exists and is live.
TDegerSonuc<TYerDurumu> kbYerDurumu(const TBaglam& b, int KasaBankaTuru, int KasaBankaID)
{
    // An id of 0 or below means that nothing was chosen; it is answered without a query, and so
    // even without a connection.
    if (KasaBankaID <= 0)
        return TYerDurumu::Yok;
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    const QString sql = TFonkDB::MSSQLSorgu(
        QStringLiteral("Select Silindi From ") + b.onEk +
            QStringLiteral("KasaBankaTanim Where KasaBankaID=:KasaBankaID and KasaBankaTuru=:KasaBankaTuru"),
        b.tur);
    QSqlQuery q = b.baglanti->query(
        sql, QVariantMap{{QStringLiteral("KasaBankaID"), KasaBankaID}, {QStringLiteral("KasaBankaTuru"), KasaBankaTuru}});
    // A query that failed has no rows either. It is told apart here, or a database error would be
    // reported as a missing place.
    if (!q.isActive())
        return TSonuc::Veri(b.baglanti->lastError(), sql);
    if (!q.next())
        return TYerDurumu::Yok;
    // Tested against 0 and not 1, since Access stores True as -1.
    return q.value(0).toInt() != 0 ? TYerDurumu::Silinmis : TYerDurumu::Canli;
}

// Both texts begin with a space because they are appended to the first half of a message.
const QString kYerTanimlayin = QStringLiteral(" Seçilen türde tanımlı bir Kasa/Banka yoksa önce Kasa/Banka tanımlayın.");
const QString kYerYenidenSecin = QStringLiteral(" bulunamadı ya da silinmiş; listeden yeniden seçin.");

}  // namespace

// Whatever is not KBTBanka gets the cash definition. The reference is to a constant that lives as
// long as the program.
const TKasaBankaTanimi& KasaBankaTanimi(TKasaBankaTurID tur)
{
    return tur == KBTBanka ? kBanka : kKasa;
}

// ---------------------------------------------------------------- balance

vn::db::Query KasaBakiyeSQL(int KasaBankaTuru, int KasaBankaID, bool TarihFiltreOK, const QDate& BaslaTarih,
                            const QDate& BitisTarih, const QString& onEk, int tur)
{
    // Builds a query giving one row in one of three shapes: no range, a range, and a range upside
    // down. The columns have the same names in all three, so the reader need not know which was
    // used. GirenTutar, CikanTutar and KalanTutar cover all dates even when a range is given; the
    // range shows in the carried sums before and after it.
    const QString tablo = onEk + QStringLiteral("CariHareket");
    // Silindi is 0 or 1, never null: "=False" lets the index seek on it.
    QString yer = QStringLiteral("Silindi=False and HareketTurKodu<100 and OdemeKodu=:OdemeKodu");
    // Without a place the sums run over all places of the kind. The value is bound below under the
    // same condition, so that text and bindings agree.
    if (KasaBankaID > 0)
        yer += QStringLiteral(" and KasaBankaID=:KasaBankaID");
    vn::db::Query q;
    q.bind(QStringLiteral("OdemeKodu"), KasaBankaTuru);
    if (KasaBankaID > 0)
        q.bind(QStringLiteral("KasaBankaID"), KasaBankaID);
    // One sum as a derived table. The prefix goes into the column names (TGiren, RGiren, SGiren),
    // which keeps the three tables apart in the outer select.
    const auto toplam = [&](const QString& kosul, const QString& onek) {
        return QStringLiteral("(Select Sum(Alacak) as ") + onek + QStringLiteral("Giren, Sum(Borc) as ") + onek +
               QStringLiteral("Cikan, Count(*) as ") + onek + QStringLiteral("Adet From ") + tablo +
               QStringLiteral(" Where ") + yer + kosul + QStringLiteral(") ");
    };
    if (!TarihFiltreOK) {
        // Without a range the carried sums are over no row: null.
        const auto bos = [&](const char* kolon, const char* ad) {
            return QStringLiteral(", (Select Sum(") + QLatin1String(kolon) + QStringLiteral(") From ") + tablo +
                   QStringLiteral(" Where CariHareketID=-100) as ") + QLatin1String(ad);
        };
        q.sql = QStringLiteral("Select Sum(Alacak) as GirenTutar, Sum(Borc) as CikanTutar, Sum(Alacak-Borc) as KalanTutar") +
                bos("Alacak", "HSB_OncekiBakiyeGiren") + bos("Borc", "HSB_OncekiBakiyeCikan") +
                bos("Alacak", "HSB_SonrakiBakiyeGiren") + bos("Borc", "HSB_SonrakiBakiyeCikan") +
                QStringLiteral(" From ") + tablo + QStringLiteral(" Where ") + yer;
        return q;
    }
    // The range's rows and the rows after it are found through the index by
    // their day; the rows before are all the others (null when there are
    // none, as a sum over them would be).
    const QString bas = QStringLiteral(":TarihBasla");
    q.bind(QStringLiteral("TarihBasla"), QDateTime(BaslaTarih, QTime(0, 0)));
    // After the end day: from the next day's start, whatever the time of a row.
    const QString sonra = QStringLiteral(":TarihSonra");
    // With an end day of 31 March the bound is 1 April 00:00, so a row of 31 March 23:30 still
    // belongs to the range and one of 1 April 00:00 comes after it.
    q.bind(QStringLiteral("TarihSonra"), QDateTime(BitisTarih.addDays(1), QTime(0, 0)));
    // Access has no CASE, so each conditional below is written as IIF for it and as CASE for the
    // others.
    const bool access = tur == VT_ACCESS;
    // From 10 March to 5 March, before means earlier than 10 March and after means from 6 March
    // on, so a row of 7 March belongs to both. Subtracting the later rows from the total, as the
    // normal shape does, would lose it from the first sum.
    if (BaslaTarih > BitisTarih) {
        // A range upside down: the days before and after overlap, so each
        // carried sum adds its own rows in one pass.
        const auto kosullu = [&](const char* kolon, const QString& kosul) {
            const QString k = QLatin1String(kolon);
            return (access ? QStringLiteral("IIF(") + kosul + QStringLiteral(", ") + k + QStringLiteral(", NULL)")
                           : QStringLiteral("CASE WHEN ") + kosul + QStringLiteral(" THEN ") + k + QStringLiteral(" END"));
        };
        const QString o = QStringLiteral("OdemeTarihi<") + bas, a = QStringLiteral("OdemeTarihi>=") + sonra;
        q.sql = QStringLiteral("Select Sum(Alacak) as GirenTutar, Sum(Borc) as CikanTutar, Sum(Alacak-Borc) as KalanTutar, Sum(") +
                kosullu("Alacak", o) + QStringLiteral(") as HSB_OncekiBakiyeGiren, Sum(") +
                kosullu("Borc", o) + QStringLiteral(") as HSB_OncekiBakiyeCikan, Sum(") +
                kosullu("Alacak", a) + QStringLiteral(") as HSB_SonrakiBakiyeGiren, Sum(") +
                kosullu("Borc", a) + QStringLiteral(") as HSB_SonrakiBakiyeCikan From ") + tablo +
                QStringLiteral(" Where ") + yer;
        return q;
    }
    // A sum over no rows is null, and null would turn the whole subtraction in once into null; so
    // it is read as 0.
    const auto sifirsa = [access](const QString& x) {
        return access ? QStringLiteral("IIF(") + x + QStringLiteral(" IS NULL, 0, ") + x + u')'
                      : QStringLiteral("CASE WHEN ") + x + QStringLiteral(" IS NULL THEN 0 ELSE ") + x + QStringLiteral(" END");
    };
    // The part before the range is total minus range minus later: 1000 - 300 - 200 gives 500. The
    // counts decide whether it exists at all: with 10 rows, 4 in the range and 6 later, none are
    // left and the result is null instead of 0.
    const auto once = [&](const char* kolon, const char* ad) {
        const QString fark = QStringLiteral("T.T") + QLatin1String(kolon) + QStringLiteral(" - ") +
                             sifirsa(QStringLiteral("R.R") + QLatin1String(kolon)) + QStringLiteral(" - ") +
                             sifirsa(QStringLiteral("S.S") + QLatin1String(kolon));
        const QString var = QStringLiteral("T.TAdet - R.RAdet - S.SAdet > 0");
        return (access ? QStringLiteral("IIF(") + var + QStringLiteral(", ") + fark + QStringLiteral(", NULL)")
                       : QStringLiteral("CASE WHEN ") + var + QStringLiteral(" THEN ") + fark + QStringLiteral(" END")) +
               QStringLiteral(" as ") + QLatin1String(ad);
    };
    // T, R and S have one row each, so joining them without a condition gives one row. R is used
    // only inside once.
    q.sql = QStringLiteral("Select T.TGiren as GirenTutar, T.TCikan as CikanTutar, T.TGiren-T.TCikan as KalanTutar, ") +
            once("Giren", "HSB_OncekiBakiyeGiren") + QStringLiteral(", ") + once("Cikan", "HSB_OncekiBakiyeCikan") +
            QStringLiteral(", S.SGiren as HSB_SonrakiBakiyeGiren, S.SCikan as HSB_SonrakiBakiyeCikan From ") +
            toplam(QString(), QStringLiteral("T")) + QStringLiteral("T, ") +
            toplam(QStringLiteral(" and OdemeTarihi>=") + bas + QStringLiteral(" and OdemeTarihi<") + sonra,
                   QStringLiteral("R")) +
            QStringLiteral("R, ") + toplam(QStringLiteral(" and OdemeTarihi>=") + sonra, QStringLiteral("S")) +
            QStringLiteral("S");
    return q;
}

// Rounds before comparing, so the text agrees with the amount to the cent: 0.004 gives --- and
// 0.006, rounded to 0.01, gives NAKİT VAR.
QString KasaBakiyeDurumu(double KalanTutar)
{
    const double k = kbKurus(KalanTutar);
    if (k > 0)
        return QStringLiteral("NAKİT VAR");
    if (k < 0)
        return QStringLiteral("EKSİK BAKİYE");
    return QStringLiteral("---");
}

void HSBKasaBakiyeAlanlari(vn::db::Dataset& HSBKasaBakiye)
{
    using vn::db::DataType;
    // Looked up first, so that a second call does not add the three fields again; the handler
    // below is set on each call.
    if (!HSBKasaBakiye.findField(QStringLiteral("HSBBakiyeGiren"))) {
        HSBKasaBakiye.addCalculatedField(QStringLiteral("HSBBakiyeGiren"), DataType::Float);
        HSBKasaBakiye.addCalculatedField(QStringLiteral("HSBBakiyeCikan"), DataType::Float);
        HSBKasaBakiye.addCalculatedField(QStringLiteral("HSBBakiyeDurum"), DataType::String, 50);
    }
    HSBKasaBakiye.onCalcFields = [](vn::db::Dataset& d) {
        // A null balance (no row at all) counts as 0.
        const double k = kbKurus(d.field(QStringLiteral("KalanTutar")).asFloat());
        // The balance goes to one of two columns and is never negative there: -250.40 gives 0 in
        // HSBBakiyeGiren, 250.40 in HSBBakiyeCikan and the text EKSİK BAKİYE.
        d.field(QStringLiteral("HSBBakiyeGiren")).setValue(k > 0 ? k : 0.0);
        d.field(QStringLiteral("HSBBakiyeCikan")).setValue(k < 0 ? -k : 0.0);
        d.field(QStringLiteral("HSBBakiyeDurum")).setValue(KasaBakiyeDurumu(k));
    };
}

TSonuc fnkHesaplaKasaBakiye(const TBaglam& b, vn::db::Dataset& HSBKasaBakiye, int KasaBankaTuru, int KasaBankaID,
                            bool TarihFiltreOK, const QDate& BaslaTarih, const QDate& BitisTarih)
{
    // Closed before fields are added and the query is replaced. After a failed open the dataset
    // therefore does not show the old balance.
    HSBKasaBakiye.close();
    if (!HSBKasaBakiye.findField(QStringLiteral("HSBBakiyeDurum")))
        HSBKasaBakiyeAlanlari(HSBKasaBakiye);
    HSBKasaBakiye.setQuery(
        KasaBakiyeSQL(KasaBankaTuru, KasaBankaID, TarihFiltreOK, BaslaTarih, BitisTarih, b.onEk, b.tur));
    return TFonkDB::Ac(b, HSBKasaBakiye);
}

// ---------------------------------------------------------------- lists

vn::db::Query KasaKartListeSQL(int KasaBankaTuru, bool silinmisler, const QString& ara, const QString& alanListesi,
                               const QString& onEk, int tur)
{
    // Lists the cards of one kind with their totals. The alanListesi text goes into the SQL as it
    // is, so it must be a column list from the program and not user input; the search text is
    // bound.
    Q_UNUSED(tur);  // one text for every kind
    const QString kart = onEk + QStringLiteral("KasaBankaTanim");
    const QString hrk = onEk + QStringLiteral("CariHareket");
    // Every movement kind counts here, unlike the balance of the books.
    const auto toplam = [&](const char* ifade, const char* ad) {
        // The inner select is tied to the card by place and kind. COALESCE gives 0 for a card
        // without movements, where the sum itself would be null.
        return QStringLiteral("COALESCE((Select Sum(") + QLatin1String(ifade) + QStringLiteral(") From ") + hrk +
               QStringLiteral(" Where ") + hrk + QStringLiteral(".KasaBankaID=") + kart +
               QStringLiteral(".KasaBankaID and ") + hrk + QStringLiteral(".OdemeKodu=") + kart +
               QStringLiteral(".KasaBankaTuru and ") + hrk + QStringLiteral(".Silindi<>True), 0) as ") +
               QLatin1String(ad);
    };
    vn::db::Query q;
    q.sql = QStringLiteral("Select ") + toplam("Borc", "TT_BorcCikan") + QStringLiteral(", ") +
            toplam("Alacak", "TT_AlacakGiren") + QStringLiteral(", ") + toplam("Alacak-Borc", "TT_KalanTutar") +
            QStringLiteral(", ") + alanListesi + QStringLiteral(" From ") + kart +
            QStringLiteral(" Where KasaBankaTuru=:KasaBankaTuru");
    q.bind(QStringLiteral("KasaBankaTuru"), KasaBankaTuru);
    if (!silinmisler)
        q.sql += QStringLiteral(" and Silindi<>True");
    if (!ara.isEmpty()) {
        // The pattern and the clause appended after it both come from TMetinYardimci and belong
        // together; changing one alone would change what the search text matches.
        q.sql += QStringLiteral(" and KasaBankaAdi LIKE :KasaBankaAdi") + TMetinYardimci::LikeKacisi();
        q.bind(QStringLiteral("KasaBankaAdi"), TMetinYardimci::LikeIceren(ara));
    }
    // Added last, since the conditions above are appended to the WHERE part.
    q.sql += QStringLiteral(" Order By KasaBankaID");
    return q;
}

// Unlike the search in KasaKartListeSQL, tamAd must equal the whole name; an empty one lists all
// live places of the kind.
vn::db::Query KasaBankaListeSQL(int KasaBankaTuru, const QString& tamAd, const QString& onEk)
{
    vn::db::Query q;
    q.sql = QStringLiteral("Select * From ") + onEk +
            QStringLiteral("KasaBankaTanim Where Silindi<>True and KasaBankaTuru=:KasaBankaTuru");
    q.bind(QStringLiteral("KasaBankaTuru"), KasaBankaTuru);
    if (!tamAd.isEmpty()) {
        q.sql += QStringLiteral(" and KasaBankaAdi=:KasaBankaAdi");
        q.bind(QStringLiteral("KasaBankaAdi"), tamAd);
    }
    q.sql += QStringLiteral(" Order By KasaBankaID");
    return q;
}

// Marks the card as deleted and leaves its row and its movements in place. The value is true when
// this call marked it, and false for id 0, an unknown id or a card deleted before. The condition
// on Silindi also keeps the date and time of the first deletion.
TDegerSonuc<bool> KasaBankaSil(const TBaglam& b, int KasaBankaID, const QDateTime& simdi)
{
    if (KasaBankaID == 0)
        return false;
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    const QString sql = TFonkDB::MSSQLSorgu(
        QStringLiteral("Update ") + b.onEk +
            QStringLiteral("KasaBankaTanim Set Silindi=True, SilmeTarih=:SilmeTarih, SilmeSaat=:SilmeSaat "
                           "Where KasaBankaID=:KasaBankaID and KasaBankaID<>0 and Silindi<>True"),
        b.tur);
    // Date and time are taken from the one simdi of the caller, the time as text, so they cannot
    // fall on two sides of midnight.
    QSqlQuery q = b.baglanti->query(sql, QVariantMap{{QStringLiteral("SilmeTarih"), simdi.date()},
                                                     {QStringLiteral("SilmeSaat"), simdi.toString(QStringLiteral("HH:mm:ss"))},
                                                     {QStringLiteral("KasaBankaID"), KasaBankaID}});
    if (!q.isActive())
        return TSonuc::Veri(b.baglanti->lastError(), sql);
    return q.numRowsAffected() > 0;
}

// One movement by its id with the name of its account. For a bank the name of a deleted account
// comes back null; for cash it is still shown. The alanListesi text is put in unbound, as in
// KasaKartListeSQL.
vn::db::Query KasaHareketSQL(const QString& alanListesi, TKasaBankaTurID tur, int CariHareketID, const QString& onEk)
{
    const QString kart = onEk + QStringLiteral("ChKart");
    vn::db::Query q;
    q.sql = QStringLiteral("Select ") + alanListesi + QStringLiteral(", (Select Unvan From ") + kart +
            QStringLiteral(" Where ") + kart + QStringLiteral(".CariID=") + onEk + QStringLiteral("CariHareket.CariID") +
            (tur == KBTBanka ? QStringLiteral(" and ") + kart + QStringLiteral(".Silindi<>True") : QString()) +
            QStringLiteral(") as HSB_CHUnvan From ") + onEk +
            QStringLiteral("CariHareket Where CariHareketID=:CariHareketID");
    q.bind(QStringLiteral("CariHareketID"), CariHareketID);
    return q;
}

// ---------------------------------------------------------------- codes

TDegerSonuc<QString> KasaKodVer(const TBaglam& b, const QString& mevcut, const QString& seri)
{
    // A code is kept only when the setting is on and the code is not blank: K5 stays K5, while
    // spaces get a new code. With the setting off, K5 is replaced as well.
    if (b.ayarlar().CBKodBolumuBossaKodVer && !mevcut.trimmed().isEmpty())
        return mevcut;
    const TNumaralama::KodSonucu kod = TNumaralama::KodVer(b, seri, true);
    // The old code goes back with the error, so the caller does not lose what it had.
    if (!kod)
        return {kod, mevcut};
    return kod.deger;
}

// ---------------------------------------------------------------- storing a movement

QString KasaIslemTuruAdi(int IslemKodu)
{
    // Everything but 1 reads as money out, the same split as yon in KasaHareketKaydetHazirla.
    return IslemKodu == 1 ? QStringLiteral("NAKİT-GİRİŞ") : QStringLiteral("NAKİT-ÇIKIŞ");
}

// Checks the movement and fills its derived fields; posting is left to the caller. The checks of
// amount and place come before the first change, so a movement they refuse keeps its fields. The
// number is drawn last, so such a movement does not use one up.
TSonuc KasaHareketKaydetHazirla(const TBaglam& b, vn::db::Dataset& h, const TKasaBankaTanimi& t, int KasaBankaID,
                                const QString& KasaBankaAdi)
{
    const auto f = [&h](const char* ad) -> vn::db::Field& { return h.field(QLatin1String(ad)); };
    // Below zero passes: a cash movement may correct an earlier one.
    const TDegerSonuc<double> tutar = TutarDenetle(f("Tutar").asFloat(), {QStringLiteral("Tutar"), true});
    if (!tutar)
        return tutar;
    if (tutar.deger == 0)
        return TSonuc::Reddet(QStringLiteral("Tutar 0 (sıfır) girilmiş"));
    // A movement in no box would move money out of sight of every book.
    if (KasaBankaID <= 0)
        return TSonuc::Uyar(QStringLiteral("Ödeme yeri seçilmedi.") + kYerTanimlayin);
    const TDegerSonuc<TYerDurumu> yer = kbYerDurumu(b, t.tur, KasaBankaID);
    if (!yer)
        return yer;
    // Compares with the stored values, not the edited ones. A movement already in place 3 can
    // still be corrected after 3 was deleted, but one moved there from place 2 is refused.
    const bool kendiYeri = h.state() == vn::db::DatasetState::Edit &&
                           f("KasaBankaID").oldValue().toInt() == KasaBankaID &&
                           f("OdemeKodu").oldValue().toInt() == int(t.tur);
    if (yer.deger == TYerDurumu::Yok || (yer.deger == TYerDurumu::Silinmis && !kendiYeri))
        return TSonuc::Uyar(QStringLiteral("Seçilen ödeme yeri") + kYerYenidenSecin);
    // Where the definition asks for it, a movement without an account gets kind 0, which the
    // HareketTurKodu<100 condition of KasaBakiyeSQL counts.
    if (t.carisizTurSifir && f("CariID").asInteger() == 0)
        f("HareketTurKodu").setValue(0);
    const int yon = f("IslemKodu").asInteger() == 1 ? 1 : 0;
    f("IslemTuru").setValue(KasaIslemTuruAdi(yon));
    f("OdemeSekli").setValue(QStringLiteral("KASA/BANKA"));
    f("OdemeKodu").setValue(int(t.tur));
    // One side gets the amount and the other 0, which also clears the old side when the direction
    // was changed. Money in of 150 gives Alacak 150; a correction of -150 gives Alacak -150 and
    // lowers the balance by 150.
    f("Borc").setValue(yon == 0 ? tutar.deger : 0.0);
    f("Alacak").setValue(yon == 1 ? tutar.deger : 0.0);
    f("KasaBankaID").setValue(KasaBankaID);
    f("KasaBankaAdi").setValue(KasaBankaAdi);
    // A number that is already there is kept, so editing a movement does not renumber it.
    if (f("EvrakNo").asString().trimmed().isEmpty()) {
        const TNumaralama::KodSonucu no = TNumaralama::KodVer(b, QStringLiteral("CariHareketEvrakNo"), true);
        if (!no)
            return no;
        f("EvrakNo").setValue(no.deger);
    }
    return TSonuc::Basarili();
}

// ---------------------------------------------------------------- transfer

TSonuc ParaTransferKontrol(const TParaTransferi& t)
{
    // An empty list gives no place: the other leg would go nowhere.
    if (t.KaynakID <= 0)
        return TSonuc::Reddet(QStringLiteral("Paranın alınacağı Kasa/Banka seçilmedi.") + kYerTanimlayin);
    if (t.HedefID <= 0)
        return TSonuc::Reddet(QStringLiteral("Paranın gönderileceği Kasa/Banka seçilmedi.") + kYerTanimlayin);
    // Comparing the ids is enough: cash boxes and banks are rows of the same table.
    if (t.KaynakID == t.HedefID)
        return TSonuc::Reddet(QStringLiteral("Kaynak ve hedef kasa aynı olamaz."));
    // Below zero it would move the money the other way under the same captions.
    const TDegerSonuc<double> tutar = TutarDenetle(t.Tutar, {QStringLiteral("Aktarma tutarı")});
    if (!tutar)
        return tutar;
    // Zero is refused here with a message of its own, separately from the checks of TutarDenetle.
    if (tutar.deger == 0)
        return TSonuc::Reddet(QStringLiteral("Aktarma tutarı Sıfır (0) olamaz."));
    return TSonuc::Basarili();
}

// One text serves both legs. Its placeholders are filled by satir in ParaTransferEt, so a name
// changed here must be changed there too.
QString ParaTransferEkleSQL(const QString& onEk)
{
    // The kind and the deleted flag are written: every balance counts only
    // rows of kind 0 that are not deleted.
    return QStringLiteral("Insert Into ") + onEk +
           QStringLiteral("CariHareket (IslemKodu, OdemeKodu, KasaBankaID, Tarih, OdemeTarihi, Aciklama, Borc, "
                          "Alacak, Tutar, IslemTuru, OdemeSekli, HareketTurKodu, Silindi, TransferKarsiHareketID) "
                          "Values (:IslemKodu, :OdemeKodu, :KasaBankaID, :Tarih, :OdemeTarihi, :Aciklama, :Borc, "
                          ":Alacak, :Tutar, :IslemTuru, :OdemeSekli, 0, False, :TransferKarsiHareketID)");
}

// Needed because each leg names the other: the first is inserted before the id of the second
// exists.
QString ParaTransferBaglaSQL(const QString& onEk)
{
    return QStringLiteral("Update ") + onEk +
           QStringLiteral("CariHareket Set TransferKarsiHareketID=:TransferKarsiHareketID Where CariHareketID=:CariHareketID");
}

// Writes a transfer as two movements that point at each other, within one transaction. A return
// before the commit leaves it uncommitted, so one leg is not stored without the other. The two ids
// are handed back only after the commit has succeeded.
TDegerSonuc<TTransferKaydi> ParaTransferEt(const TBaglam& b, const TParaTransferi& t)
{
    TSonuc kontrol = ParaTransferKontrol(t);
    if (!kontrol)
        return kontrol;
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    vn::db::Connection& c = *b.baglanti;
    const QString ekle = TFonkDB::MSSQLSorgu(ParaTransferEkleSQL(b.onEk), b.tur);
    const QString bagla = TFonkDB::MSSQLSorgu(ParaTransferBaglaSQL(b.onEk), b.tur);
    // The values common to both legs are set here, and the arguments are what differs. Tutar is
    // the same positive amount on both; the direction lies in Borc and Alacak.
    const auto satir = [&](int islem, int odeme, int yer, const QString& aciklama, double borc, double alacak,
                           const QString& islemTuru, int karsi) {
        return QVariantMap{{QStringLiteral("IslemKodu"), islem},
                           {QStringLiteral("OdemeKodu"), odeme},
                           {QStringLiteral("KasaBankaID"), yer},
                           {QStringLiteral("Tarih"), t.Tarih},
                           {QStringLiteral("OdemeTarihi"), t.Tarih},
                           {QStringLiteral("Aciklama"), aciklama},
                           {QStringLiteral("Borc"), borc},
                           {QStringLiteral("Alacak"), alacak},
                           {QStringLiteral("Tutar"), t.Tutar},
                           {QStringLiteral("IslemTuru"), islemTuru},
                           {QStringLiteral("OdemeSekli"), QStringLiteral("KASA/BANKA")},
                           {QStringLiteral("TransferKarsiHareketID"), karsi}};
    };
    TTransferKaydi k;
    vn::db::Transaction islem(c);
    if (!islem.ok())
        return TSonuc::Veri(c.lastError(), QString());
    // Checked inside the transaction: a place deleted since the list was read.
    for (const auto& [tur, id, ad] : {std::tuple{t.KaynakTuru, t.KaynakID, "Paranın alınacağı Kasa/Banka"},
                                      std::tuple{t.HedefTuru, t.HedefID, "Paranın gönderileceği Kasa/Banka"}}) {
        const TDegerSonuc<TYerDurumu> yer = kbYerDurumu(b, tur, id);
        if (!yer)
            return TSonuc(yer);
        // A deleted place is refused too: new money may not go in or out of it, while
        // KasaHareketKaydetHazirla lets an old movement stay.
        if (yer.deger != TYerDurumu::Canli)
            return TSonuc::Reddet(QString::fromUtf8(ad) + kYerYenidenSecin);
    }
    // A transfer of 500 writes Borc 500 at the source and Alacak 500 at the target, so one balance
    // falls by 500, the other rises by 500 and their sum stays the same. The link is 0 until the
    // update below.
    if (!c.exec(ekle, satir(0, t.KaynakTuru, t.KaynakID, t.KaynakAciklama, t.Tutar, 0.0, QStringLiteral("ÇIKIŞ"), 0)))
        return TSonuc::Veri(c.lastError(), ekle);
    // Read before the next insert, which would replace it.
    k.kaynakHareketID = c.lastInsertId().toInt();
    if (!c.exec(ekle, satir(1, t.HedefTuru, t.HedefID, t.HedefAciklama, 0.0, t.Tutar, QStringLiteral("GİRİŞ"),
                            k.kaynakHareketID)))
        return TSonuc::Veri(c.lastError(), ekle);
    k.hedefHareketID = c.lastInsertId().toInt();
    // Closes the circle: the target already names the source, and now the source gets the id of
    // the target.
    if (!c.exec(bagla, QVariantMap{{QStringLiteral("TransferKarsiHareketID"), k.hedefHareketID},
                                   {QStringLiteral("CariHareketID"), k.kaynakHareketID}}))
        return TSonuc::Veri(c.lastError(), bagla);
    // If the commit fails the ids in k stand for no stored rows, so the error is returned without
    // them.
    if (!islem.commit())
        return TSonuc::Veri(c.lastError(), QString());
    return {TSonuc::Basarili(QStringLiteral("TRANSFER BAŞARIYLA GERÇEKLEŞTİ.")), k};
}
