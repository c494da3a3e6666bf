/*
 * Carries the cards and closing balances of one period into a newly created period with its own
 * prefixed tables. The Sql functions just build text, p being the source prefix and t the target;
 * calistir() and oku() translate and run it, and hata() records a failure in m_sonuc.
 * BTNAktarmaSon() checks the input, creates period and tables, then does the copying in one
 * transaction whose last statement opens the period. In the new tables TempID holds the source
 * card's id, the link by which later statements find the copies, so cards must precede the rows
 * that refer to them.
 */
#include "database/DonemAktarim.h"

#include "common/SchemaBuild.h"
#include "core/FonkDB.h"
#include "database/YonetimKurali.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>

#include <utility>

namespace {

const QString kDevirUnvan = QStringLiteral("DEVİR CARİ HESAP");

// Columns copied unchanged from a source card into its copy.
const char* const kCariAlanlari =
    "DevirCariHesabi, EskiCari, Unvan, Yetkili, Adres1, Sehir1, Ilce1, Adres2, Sehir2, Ilce2, ChKoduTXT, "
    "ResimYolu, Tel1, Tel2, Tel3, Tel4, VergiDairesi, VergiNo, TCKimlik, EkAciklama, CariHesapTurID, "
    "SikKullanilan, LimitUyariAktif, MaxBakiye, MinBakiye, LimitUyariTXT, WebAdresi, MailAdresi, Prs_Maas, "
    "Prs_IseBaslamaTarihi, Prs_IstenCikisTarihi, Prs_IsiBirakti, Prs_MaasGunu, Prs_MaasBankadanOdenecek, "
    "Prs_MaasKasadanOdenecek, AnaCariID, Prs_BagkurNo, Prs_SSKNo, PerakendeCari, PerkDuzeltYetkiID, "
    "PerkSilmeYetkiID, KategoriID";
// CariID is missing on purpose: portfoyEvraklari() adds it from the copied card, as the source's
// id means nothing in the new tables.
const char* const kEvrakAlanlari =
    "HareketTurKodu, Tarih, VadeTarihi, VadeUyariVer, CS_KesideYeri, CS_BankaBilgisi, CS_KefilAdi, "
    "CS_KefilAdresi, CS_KimeAitKodu, CS_EvrakDurumKodu, Aciklama, IslemKodu, Tutar, Borc, Alacak";
// One list serves as both the insert columns and the select columns, so the two cannot fall out of
// step. The source's key is not in it; it goes to TempID.
const char* const kStokAlanlari =
    "StokTurKodu, HizmetTurID, StokKoduTXT, Barkod, StokAdi, StokBirim, Aciklama, AlisFiyat1, SatisFiyat1, "
    "KDVOran, KdvDahilAlisFiyat, KDVDahilSatisFiyat, KDVDahilPerkSatisFiyat, AlisIskOran1, AlisIskOran2, "
    "AlisIskOran3, AlisIskOran4, AlisIskOran5";
const char* const kKasaAlanlari =
    "KasaBankaTuru, KasaBankaAdi, Adres1, Aciklama, KasaKoduTXT, BankaSube, BankaHesapNo, BankaAdi, IBANNo";
// StokID and AnaReceteID are left out because both have to be worked out anew for the copy.
const char* const kReceteAlanlari =
    "IslemKodu, StokAdi, StokBirim, Miktar, BFiyat, NetTutar, FireMiktar, FireTutar, StokKoduTXT, Barkod, "
    "KDVDahil, KDVOran, KDVTutar, ReceteKoduTXT, ReceteAdi, Aciklama";

// "A, B" with every name behind "R.".
QString daOnekli(const char* alanlar, const QString& tablo)
{
    // Splits on a comma and one blank, so the lists above must keep exactly that separator. The
    // prefix is needed where a joined table has columns of the same name: StokAdi exists in
    // recipes and in stock cards.
    QStringList l;
    for (const QString& a : QString::fromLatin1(alanlar).split(QStringLiteral(", ")))
        l << tablo + u'.' + a;
    return l.join(QStringLiteral(", "));
}

QString daL(const char* s)
{
    return QString::fromLatin1(s);
}

}  // namespace

// ---------------------------------------------------------------- statements

QString TDonemAktarim::Sql::devirCariBul(const QString& t)
{
    // Min gives NULL when no card is marked, which the callers read as 0, meaning none. With
    // several marked cards the lowest id wins.
    return QStringLiteral("Select Min(CariID) From ") + t + QStringLiteral("ChKart Where Silindi=False and DevirCariHesabi=True ");
}

QString TDonemAktarim::Sql::devirCariEkle(const QString& t)
{
    return QStringLiteral("INSERT INTO ") + t +
           QStringLiteral("ChKart (Unvan, Yetkili, Adres1, DevirCariHesabi) VALUES (:Unvan, :Yetkili, :Adres1, True)");
}

QString TDonemAktarim::Sql::kaynakDevirCari(const QString& p)
{
    return devirCariBul(p);
}

QString TDonemAktarim::Sql::devirCariEsle(const QString& t)
{
    // Gives the new opening account the source account's id as TempID, so balances and papers
    // joined over TempID land on it as on a copied card.
    return QStringLiteral("UPDATE ") + t + QStringLiteral("ChKart Set TempID=:KaynakDevirID Where CariID=:DevirCariID");
}

QString TDonemAktarim::Sql::cariKartlari(const QString& p, const QString& t, bool eskiCariAktarmaIptal)
{
    // The source's opening account is left out because devirCariEsle() has already given it a
    // counterpart; copying it too would make two cards with one TempID. A KaynakDevirID of 0
    // excludes nothing. Cards left out through EskiCari also lose their balance and papers, as
    // those statements join to the copied cards.
    return QStringLiteral("INSERT INTO ") + t + QStringLiteral("ChKart (TempID, ") + daL(kCariAlanlari) +
           QStringLiteral(") Select CariID, ") + daL(kCariAlanlari) + QStringLiteral(" From ") + p +
           QStringLiteral("ChKart Where Silindi=False and CariID<>:KaynakDevirID ") +
           (eskiCariAktarmaIptal ? QStringLiteral("and EskiCari=False ") : QString()) +
           QStringLiteral("Order By CariID");
}

QString TDonemAktarim::Sql::anaCariEsle(const QString& t, int tur)
{
    // The copied AnaCariID still holds a source id and is exchanged for the copy's id. If source
    // card 7 became card 3, a child with 7 gets 3; if card 7 was not copied, the child gets 0. It
    // has to run once, after all cards are in: a second run would take the new ids for source ids.
    const QString k = t + QStringLiteral("ChKart");
    // MySQL refuses a sub-select on the table it updates; a join does the same.
    if (tur == VT_MYSQL)
        return QStringLiteral("UPDATE ") + k + QStringLiteral(" C LEFT JOIN ") + k +
               QStringLiteral(" M ON M.TempID=C.AnaCariID and M.TempID<>0 Set C.AnaCariID=COALESCE(M.CariID, 0) "
                              "Where C.AnaCariID<>0");
    return QStringLiteral("UPDATE ") + k + QStringLiteral(" Set AnaCariID=COALESCE((select M.CariID from ") + k +
           QStringLiteral(" M where M.TempID=") + k + QStringLiteral(".AnaCariID and M.TempID<>0), 0) Where AnaCariID<>0");
}

// Writes one opening row for each linked card, with the balance on one side. Debits of 500 and
// credits of 200 give Bakiye 300, so IslemKodu 0, Tutar 300, Borc 300, Alacak 0. A balance of -300
// gives IslemKodu 1, Tutar 300, Borc 0, Alacak 300. A card without movements has a NULL balance,
// which fails each comparison and yields a row of zeros.
QString TDonemAktarim::Sql::cariBakiyeleri(const QString& p, const QString& t)
{
    // Papers in portfolio (notes 4, cheques 5 with OdemeKodu 0) are carried
    // as rows of their own, so the balance leaves them out.
    return QStringLiteral("INSERT INTO ") + t +
           QStringLiteral("CariHareket (HareketTurKodu, Tarih, CariID, Aciklama, IslemKodu, Tutar, Borc, Alacak) "
                          "Select CASE WHEN C.CariHesapTurID=1 THEN 50 ELSE 0 END, :Tarih, C.CariID, :Aciklama, "
                          "CASE WHEN B.Bakiye<0 THEN 1 ELSE 0 END, "
                          "CASE WHEN B.Bakiye>0 THEN B.Bakiye ELSE 0 END + CASE WHEN B.Bakiye<0 THEN -B.Bakiye ELSE 0 END, "
                          "CASE WHEN B.Bakiye>0 THEN B.Bakiye ELSE 0 END, "
                          "CASE WHEN B.Bakiye<0 THEN -B.Bakiye ELSE 0 END From ") +
           t + QStringLiteral("ChKart C LEFT JOIN (select CariID as BCariID, sum(Borc-Alacak) as Bakiye from ") + p +
           QStringLiteral("CariHareket where Silindi=False and HareketTurKodu<100 and HareketTurKodu<>3 "
                          "and not (HareketTurKodu IN (4,5) and OdemeKodu=0) group by CariID) B ON B.BCariID=C.TempID "
                          "Where C.TempID<>0 Order By C.CariID");
}

QString TDonemAktarim::Sql::portfoyEvraklari(const QString& p, const QString& t)
{
    // Takes just the papers that cariBakiyeleri() leaves out of the balance. The two conditions
    // must stay opposites, or a paper would be counted twice or lost. The inner join drops papers
    // whose card was not copied.
    return QStringLiteral("INSERT INTO ") + t + QStringLiteral("CariHareket (") + daL(kEvrakAlanlari) +
           QStringLiteral(", CariID) Select ") + daOnekli(kEvrakAlanlari, QStringLiteral("H")) +
           QStringLiteral(", C.CariID From ") + p + QStringLiteral("CariHareket H INNER JOIN ") + t +
           QStringLiteral("ChKart C ON C.TempID=H.CariID Where H.Silindi=False and H.OdemeKodu=0 "
                          "and H.HareketTurKodu IN (4,5) and C.TempID<>0 Order By H.CariHareketID");
}

QString TDonemAktarim::Sql::depolar(const QString& p, const QString& t)
{
    // DepoID is kept in TempID so that stokDevirHareketleri() can put each remaining quantity into
    // the copied warehouse.
    return QStringLiteral("INSERT INTO ") + t +
           QStringLiteral("DepoTanim (TempID, DepoAdi, Aciklama, VarSayilan, Adres1) "
                          "Select DepoID, DepoAdi, Aciklama, VarSayilan, Adres1 From ") +
           p + QStringLiteral("DepoTanim Where Silindi=False Order By DepoID");
}

QString TDonemAktarim::Sql::stokKartlari(const QString& p, const QString& t)
{
    return QStringLiteral("INSERT INTO ") + t + QStringLiteral("StokKart (TempID, ") + daL(kStokAlanlari) +
           QStringLiteral(") Select StokID, ") + daL(kStokAlanlari) + QStringLiteral(" From ") + p +
           QStringLiteral("StokKart Where Silindi=False Order By StokID");
}

QString TDonemAktarim::Sql::stokOrtalamaFiyat(const QString& p)
{
    // A weighted average per stock card over all warehouses: 10 pieces for 100 and 30 pieces for
    // 360 give 460/40 = 11.5. The CASE avoids a division by zero for cards with no quantity on one
    // side. Rows of type 2 do not affect the price, though stokDevirHareketleri() counts their
    // quantities.
    return QStringLiteral("select StokID as OStokID, "
                          "CASE WHEN sum(GirenStokMik)>0 THEN sum(GirenStokTutar)/sum(GirenStokMik) ELSE 0 END as OrtGiren, "
                          "CASE WHEN sum(CikanStokMik)>0 THEN sum(CikanStokTutar)/sum(CikanStokMik) ELSE 0 END as OrtCikan "
                          "from ") +
           p + QStringLiteral("CariHareket where Silindi=False and StokID>0 and HareketTurKodu<100 "
                              "and HareketTurKodu<>2 group by StokID");
}

QString TDonemAktarim::Sql::stokDevirHareketleri(const QString& p, const QString& t, int tur)
{
    // Y: per stock and warehouse whether what is left comes in (Giris 1) at
    // the average incoming price or goes out at the average outgoing price.
    // One statement, ordered by stock and source warehouse, so that the
    // rows' ids follow that order. (The dialect turns CASE into the local
    // engine's IIF only in the form "CASE WHEN c THEN x ELSE 0 END".)
    const QString tutar = QStringLiteral("Y.Miktar*Y.Fiyat");
    // gir and cik fill a column on one side and put 0 on the other. With 8 pieces left at 11.5,
    // Alacak and GirenStokTutar are 92, GirenStokMik is 8 and the outgoing columns are 0. With -3
    // left at an outgoing price of 20, Borc and CikanStokTutar are 60 and CikanStokMik is 3.
    const auto gir = [](const QString& deger) {
        return QStringLiteral("CASE WHEN Y.Giris=1 THEN ") + deger + QStringLiteral(" ELSE 0 END");
    };
    const auto cik = [](const QString& deger) {
        return QStringLiteral("CASE WHEN Y.Giris=0 THEN ") + deger + QStringLiteral(" ELSE 0 END");
    };
    // Both branches are values here, which is not the "ELSE 0" form that the dialect can turn into
    // IIF, so the local engine gets its IIF written out.
    const QString islemTuru = tur == VT_ACCESS
                                  ? QStringLiteral("IIF(Y.Giris=1, :IslemTuruGiris, :IslemTuruCikis)")
                                  : QStringLiteral("CASE WHEN Y.Giris=1 THEN :IslemTuruGiris ELSE :IslemTuruCikis END");
    // Insert list and select list must match position by position. A stock that was not copied
    // drops out through the inner join, while an unknown warehouse keeps its row with DepoID 0 and
    // an empty name. A remainder of exactly 0 still gives a row, with Giris 0 and Miktar 0.
    return QStringLiteral("INSERT INTO ") + t +
           QStringLiteral("CariHareket (Tarih, Aciklama, HareketTurKodu, CariID, StokID, Barkod, StokKoduTXT, StokAdi, "
                          "StokBirim, DepoID, DepoAdi, IslemKodu, Miktar, BFiyat, Tutar, NetTutar, TutarKDVHaric, "
                          "TutarKDVDahil, Alacak, Borc, GirenStokMik, CikanStokMik, GirenStokTutar, CikanStokTutar, "
                          "IslemTuru, OdemeKodu, OdemeSekli) "
                          "Select :Tarih, :Aciklama, 1, :DevirCariID, S.StokID, S.Barkod, S.StokKoduTXT, S.StokAdi, "
                          "S.StokBirim, COALESCE(D.DepoID, 0), COALESCE(D.DepoAdi, \"\"), Y.Giris, Y.Miktar, Y.Fiyat, ") +
           tutar + QStringLiteral(", ") + tutar + QStringLiteral(", ") + tutar + QStringLiteral(", ") + tutar +
           QStringLiteral(", ") + gir(tutar) + QStringLiteral(", ") + cik(tutar) + QStringLiteral(", ") +
           gir(QStringLiteral("Y.Miktar")) + QStringLiteral(", ") + cik(QStringLiteral("Y.Miktar")) +
           QStringLiteral(", ") + gir(tutar) + QStringLiteral(", ") + cik(tutar) + QStringLiteral(", ") + islemTuru +
           QStringLiteral(", 0, :OdemeSekli From "
                          "(select X.KStokID, X.KDepoID, CASE WHEN X.Kalan>0 THEN 1 ELSE 0 END as Giris, "
                          "ABS(X.Kalan) as Miktar, CASE WHEN X.Kalan>0 THEN COALESCE(O.OrtGiren, 0) ELSE 0 END + "
                          "CASE WHEN X.Kalan<=0 THEN COALESCE(O.OrtCikan, 0) ELSE 0 END as Fiyat "
                          "from (select StokID as KStokID, DepoID as KDepoID, sum(GirenStokMik-CikanStokMik) as Kalan "
                          "from ") +
           p +
           QStringLiteral("CariHareket where Silindi=False and StokID>0 and HareketTurKodu<100 group by StokID, DepoID) X "
                          "LEFT JOIN (") +
           stokOrtalamaFiyat(p) + QStringLiteral(") O ON O.OStokID=X.KStokID) Y INNER JOIN ") + t +
           QStringLiteral("StokKart S ON S.TempID=Y.KStokID LEFT JOIN ") + t +
           QStringLiteral("DepoTanim D ON D.TempID=Y.KDepoID and D.TempID<>0 Where S.TempID<>0 "
                          "Order By S.StokID, Y.KDepoID");
}

QString TDonemAktarim::Sql::kasaBankalar(const QString& p, const QString& t)
{
    // Kinds other than 1 and 2 are not copied, and so get no opening rows either. The kind is also
    // the OdemeKodu by which kasaBankaHareketleri() finds a box's own movements.
    return QStringLiteral("INSERT INTO ") + t + QStringLiteral("KasaBankaTanim (TempID, ") + daL(kKasaAlanlari) +
           QStringLiteral(") Select KasaBankaID, ") + daL(kKasaAlanlari) + QStringLiteral(" From ") + p +
           QStringLiteral("KasaBankaTanim Where Silindi=False and KasaBankaTuru IN (1,2) Order By KasaBankaID");
}

// Run twice, once for each side, so a box gets two rows. Totals of 900 debit and 400 credit give a
// row with IslemKodu 0, Tutar and Borc 900, and another with IslemKodu 1, Tutar and Alacak 400.
// CariID is 0, so the rows touch no account. A box without movements gets two rows of zero.
QString TDonemAktarim::Sql::kasaBankaHareketleri(const QString& p, const QString& t, bool alacak)
{
    // Gross totals of the box's own rows (paid by the box's kind), not a net balance.
    const QString toplam = alacak ? QStringLiteral("COALESCE(T.TopAlacak, 0)") : QStringLiteral("COALESCE(T.TopBorc, 0)");
    return QStringLiteral("INSERT INTO ") + t +
           QStringLiteral("CariHareket (Tarih, OdemeTarihi, CariID, OdemeKodu, KasaBankaID, KasaBankaAdi, Aciklama, "
                          "IslemKodu, Tutar, Borc, Alacak) Select :Tarih, :OdemeTarihi, 0, K.KasaBankaTuru, "
                          "K.KasaBankaID, K.KasaBankaAdi, :Aciklama, ") +
           (alacak ? QStringLiteral("1, ") : QStringLiteral("0, ")) + toplam + QStringLiteral(", ") +
           (alacak ? QStringLiteral("0, ") + toplam : toplam + QStringLiteral(", 0")) + QStringLiteral(" From ") + t +
           QStringLiteral("KasaBankaTanim K LEFT JOIN (select KasaBankaID as TKasaID, OdemeKodu as TOdeme, "
                          "sum(Borc) as TopBorc, sum(Alacak) as TopAlacak from ") +
           p +
           QStringLiteral("CariHareket where Silindi=False and KasaBankaID>0 group by KasaBankaID, OdemeKodu) T "
                          "ON T.TKasaID=K.TempID and T.TOdeme=K.KasaBankaTuru Where K.TempID<>0 Order By K.KasaBankaID");
}

// Recipes have no TempID: a new header holds minus its source's ReceteID in
// AnaReceteID until its lines are copied, then 0.
QString TDonemAktarim::Sql::receteBasliklari(const QString& p, const QString& t)
{
    // Source header 15 is written with AnaReceteID -15. Real ids are positive, so a negative value
    // marks a header still waiting for its lines. The product is found through TempID; if it was
    // not copied, StokID becomes 0 and the recipe still comes over.
    return QStringLiteral("INSERT INTO ") + t + QStringLiteral("UrunRecete (StokID, AnaReceteID, ") +
           daL(kReceteAlanlari) + QStringLiteral(") Select COALESCE(S.StokID, 0), -R.ReceteID, ") +
           daOnekli(kReceteAlanlari, QStringLiteral("R")) + QStringLiteral(" From ") + p +
           QStringLiteral("UrunRecete R LEFT JOIN ") + t +
           QStringLiteral("StokKart S ON S.TempID=R.StokID and S.TempID<>0 Where R.Silindi=False and R.AnaReceteID=0 "
                          "Order By R.ReceteID");
}

QString TDonemAktarim::Sql::receteSatirlari(const QString& p, const QString& t)
{
    // A source line with AnaReceteID 15 meets the new header holding -15 and receives that
    // header's own new id. Lines whose header was not copied find no partner and are left out.
    return QStringLiteral("INSERT INTO ") + t + QStringLiteral("UrunRecete (StokID, AnaReceteID, ") +
           daL(kReceteAlanlari) + QStringLiteral(") Select COALESCE(S.StokID, 0), H.ReceteID, ") +
           daOnekli(kReceteAlanlari, QStringLiteral("R")) + QStringLiteral(" From ") + p +
           QStringLiteral("UrunRecete R INNER JOIN ") + t +
           QStringLiteral("UrunRecete H ON H.AnaReceteID=-R.AnaReceteID LEFT JOIN ") + t +
           QStringLiteral("StokKart S ON S.TempID=R.StokID and S.TempID<>0 Where R.Silindi=False and R.AnaReceteID>0 "
                          "and H.AnaReceteID<0 Order By R.ReceteID");
}

QString TDonemAktarim::Sql::receteBasliklariBitir(const QString& t)
{
    // Must follow receteSatirlari(): it wipes the minus numbers that lead from a line to its new
    // header.
    return QStringLiteral("UPDATE ") + t + QStringLiteral("UrunRecete Set AnaReceteID=0 Where AnaReceteID<0");
}

QString TDonemAktarim::Sql::yazilanCariler(const QString& t)
{
    // Ordering by TempID keeps the rows of one card together, which AktarCariler() needs to notice
    // where the next card begins. The left join returns a card without an opening row too, with
    // NULL in the movement columns.
    return QStringLiteral("Select C.CariID, C.Unvan, H.CariHareketID, H.Borc, H.Alacak, H.IslemTuru From ") + t +
           QStringLiteral("ChKart C LEFT JOIN ") + t +
           QStringLiteral("CariHareket H ON H.CariID=C.CariID and H.HareketTurKodu IN (0,50) Where C.TempID<>0 "
                          "Order By C.TempID, H.CariHareketID");
}

QString TDonemAktarim::Sql::yazilanEvraklar(const QString& t)
{
    // One result row per paper; AktarCariler() counts how often each CariID occurs.
    return QStringLiteral("Select CariID From ") + t +
           QStringLiteral("CariHareket Where HareketTurKodu IN (4,5) Order By CariHareketID");
}

QString TDonemAktarim::Sql::yazilanDepolar(const QString& t)
{
    return QStringLiteral("Select DepoAdi From ") + t + QStringLiteral("DepoTanim Where TempID<>0 Order By TempID");
}

QString TDonemAktarim::Sql::yazilanStoklar(const QString& t)
{
    // The copies are written in the order of their sources.
    return QStringLiteral("Select StokID, StokAdi From ") + t + QStringLiteral("StokKart Where TempID<>0 Order By StokID");
}

QString TDonemAktarim::Sql::yazilanStokHareketleri(const QString& t)
{
    return QStringLiteral("Select StokID, CariHareketID From ") + t +
           QStringLiteral("CariHareket Where HareketTurKodu=1 and StokID<>0 Order By CariHareketID");
}

QString TDonemAktarim::Sql::yazilanKasaBankalar(const QString& t)
{
    // The count covers both opening rows of a box; AktarKasaBanka() just tests whether there are
    // any.
    return QStringLiteral("Select K.KasaBankaAdi, (select count(*) from ") + t +
           QStringLiteral("CariHareket H where H.KasaBankaID=K.KasaBankaID) From ") + t +
           QStringLiteral("KasaBankaTanim K Where K.TempID<>0 Order By K.TempID");
}

// ---------------------------------------------------------------- the run

TDonemAktarim::TDonemAktarim(const TBaglam& b, TDonemAktarimGirdisi girdi, Ilerleme ilerleme)
    : m_baglam(b), m_girdi(std::move(girdi)), m_ilerleme(std::move(ilerleme)), p(b.onEk)
{
}

// Collects progress lines and passes them on in batches of kPartiBoyu. Without a listener nothing
// is kept. Each stage calls bosalt() at its end, as a last batch that is not full would otherwise
// wait.
void TDonemAktarim::yaz(const QString& satir)
{
    if (!m_ilerleme)
        return;
    m_parti.append(satir);
    if (m_parti.size() >= kPartiBoyu)
        bosalt();
}

void TDonemAktarim::bosalt()
{
    if (m_parti.isEmpty())
        return;
    // The batch is taken out of m_parti before the callback runs, so a line written during the
    // callback starts a new batch and none is sent twice.
    const QStringList parti = std::exchange(m_parti, {});
    if (m_ilerleme)
        m_ilerleme(parti);
}

bool TDonemAktarim::hata(const QString& adim, const QString& neden)
{
    // The cast replaces just the TSonuc part: DonemID, the prefix and the counts in m_sonuc
    // survive a failure, and BTNAktarmaSon() still needs DonemID afterwards. Returning false lets
    // callers write "return hata(...)".
    static_cast<TSonuc&>(m_sonuc) = TSonuc::Reddet(QStringLiteral("Dönem aktarımı yapılamadı.\r%1: %2").arg(adim, neden));
    return false;
}

// Runs one writing statement; sql is in the program's common dialect and is translated here for
// the database kind. On failure m_sonuc already carries the step name and the database's text, so
// a caller has nothing to add and just returns false.
bool TDonemAktarim::calistir(const QString& adim, const QString& sql, const QVariantMap& prm, int* satir)
{
    vn::db::Connection* c = baglanti();
    if (!c)
        return hata(adim, QStringLiteral("Veritabanı bağlantısı yok."));
    QSqlQuery q = c->query(TFonkDB::MSSQLSorgu(sql, tur()), prm);
    if (q.lastError().isValid() || !c->lastError().isEmpty())
        return hata(adim, c->lastError().isEmpty() ? q.lastError().text() : c->lastError());
    // Set after success alone, so a failed statement leaves the caller's count as it was.
    if (satir)
        *satir = q.numRowsAffected();
    // Releases the statement's cursor and locks before the next statement uses the connection.
    q.finish();
    return true;
}

// Runs a select without parameters and hands each row to satir, which must take its values at once
// because the query moves on. Like calistir(), it records its own failure.
bool TDonemAktarim::oku(const QString& adim, const QString& sql, const std::function<void(const QSqlQuery&)>& satir)
{
    vn::db::Connection* c = baglanti();
    if (!c)
        return hata(adim, QStringLiteral("Veritabanı bağlantısı yok."));
    QSqlQuery q = c->query(TFonkDB::MSSQLSorgu(sql, tur()));
    if (q.lastError().isValid() || !c->lastError().isEmpty())
        return hata(adim, c->lastError().isEmpty() ? q.lastError().text() : c->lastError());
    while (q.next())
        satir(q);
    // next() returns false at the end of the rows and on an error alike, so the error has to be
    // looked for after the loop.
    if (q.lastError().isValid())
        return hata(adim, q.lastError().text());
    return true;
}

namespace {

// An amount in a progress line as the wizard writes it: no thousands
// separator, a decimal comma, no trailing zeros.
QString daTutar(const QVariant& v)
{
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written 0,3 and 1234.50 is
    // written 1234,5. From 1e15 upwards this format changes to an exponent.
    QString s = QString::number(v.toDouble(), 'g', 15);
    s.replace(u'.', u',');
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

}  // namespace

// Registers the period, finds its id, derives the table prefix and has the tables built. It runs
// before the transaction opens, so a later rollback does not remove the period row; being marked
// deleted, that row stays closed.
bool TDonemAktarim::AktarDonemOlustur()
{
    const QString adim = QStringLiteral("Yeni dönem");
    // Marked deleted until the last statement of the carry-over.
    if (!calistir(adim, YonetimSQL::DonemEkle(true),
                  {{QStringLiteral("BagliSirketID"), m_girdi.SirketID}, {QStringLiteral("DonemKodu"), m_girdi.DonemAdi}}))
        return false;
    // Not tested for null, because calistir() has just used the same connection successfully.
    vn::db::Connection* c = baglanti();
    int donem = c->lastInsertId().toInt();
    if (donem <= 0)  // the ODBC driver does not report it
        donem = c->scalar(TFonkDB::MSSQLSorgu(QStringLiteral("Select Max(DonemID) From CalismaYili Where BagliSirketID=?"), tur()),
                          {m_girdi.SirketID})
                    .toInt();
    if (donem <= 0)
        return hata(adim, QStringLiteral("Dönem kaydı okunamadı."));
    m_sonuc.DonemID = donem;
    // From here on t names the new tables; the copying steps build their statements with it and
    // must not run earlier.
    t = m_sonuc.HedefOnEki = vn::database::SchemaBuild::tabloOnEki(m_girdi.SirketID, donem);

    // This text is used when no builder was given; a builder that fails can replace it through the
    // pointer.
    QString neden = QStringLiteral("Tabloları kuracak bir kurulum verilmedi.");
    if (!m_girdi.TabloKur || !m_girdi.TabloKur(t, &neden))
        return hata(QStringLiteral("Tabloların kurulumu"), neden);
    // The tables have just been made, so what the connection remembered about the schema is out of
    // date.
    c->invalidateMetadata();
    return true;
}

// Finds the opening account in the new tables or creates it, and leaves its id in m_devirCariID.
// AktarCariler() links it to the source's account, and AktarStoklar() books the opening stock on
// it.
bool TDonemAktarim::BTNDevirCariCtrl()
{
    const QString adim = QStringLiteral("Devir cari hesabı");
    vn::db::Connection* c = baglanti();
    if (!c)
        return hata(adim, QStringLiteral("Veritabanı bağlantısı yok."));
    const QString bul = TFonkDB::MSSQLSorgu(Sql::devirCariBul(t), tur());
    m_devirCariID = c->scalar(bul).toInt();
    if (m_devirCariID > 0)
        return true;
    if (!calistir(adim, Sql::devirCariEkle(t),
                  {{QStringLiteral("Unvan"), kDevirUnvan},
                   {QStringLiteral("Yetkili"), kDevirUnvan},
                   {QStringLiteral("Adres1"), QStringLiteral("Firma ilk devir kayıtlarını içerir")}}))
        return false;
    // The search is repeated to get the id, which works without the driver reporting the last
    // inserted one.
    m_devirCariID = c->scalar(bul).toInt();
    if (m_devirCariID <= 0)
        return hata(adim, QStringLiteral("Devir cari hesabı okunamadı."));
    return true;
}

// The order matters: link the opening account, copy the cards, correct their parents, then write
// balances and papers. Each later statement relies on the TempID values set before it. The rest of
// the method only reports what was written.
bool TDonemAktarim::AktarCariler()
{
    const QString adim = QStringLiteral("Cari kartlar");
    vn::db::Connection* c = baglanti();
    // The source's own opening account becomes the new one.
    const int kaynakDevir = c->scalar(TFonkDB::MSSQLSorgu(Sql::kaynakDevirCari(p), tur())).toInt();
    if (kaynakDevir > 0 &&
        !calistir(adim, Sql::devirCariEsle(t),
                  {{QStringLiteral("KaynakDevirID"), kaynakDevir}, {QStringLiteral("DevirCariID"), m_devirCariID}}))
        return false;
    if (!calistir(adim, Sql::cariKartlari(p, t, m_girdi.EskiCariAktarmaIptal),
                  {{QStringLiteral("KaynakDevirID"), kaynakDevir}}, &m_sonuc.cariler))
        return false;
    // The linked opening account was not part of the insert, so it is added to the count: 40
    // inserted cards and one linked account make 41.
    m_sonuc.cariler += kaynakDevir > 0 ? 1 : 0;
    if (!calistir(adim, Sql::anaCariEsle(t, tur())))
        return false;

    const QVariantMap tarih{{QStringLiteral("Tarih"), m_girdi.AktarmaTarihi.startOfDay()},
                            {QStringLiteral("Aciklama"), kDevirAciklama}};
    if (!calistir(QStringLiteral("Cari bakiyeleri"), Sql::cariBakiyeleri(p, t), tarih, &m_sonuc.bakiyeler))
        return false;
    if (!calistir(QStringLiteral("Portföydeki çek ve senetler"), Sql::portfoyEvraklari(p, t), {}, &m_sonuc.evraklar))
        return false;
    // The lines below are read back from the new tables just for the progress display; without a
    // listener those reads are saved.
    if (!m_ilerleme)
        return true;

    // Per card: the card, its balance row, its papers.
    QHash<int, int> evraklar;
    if (!oku(adim, Sql::yazilanEvraklar(t), [&](const QSqlQuery& q) { ++evraklar[q.value(0).toInt()]; }))
        return false;
    // No card has id 0, so the first change of card writes no papers.
    int onceki = 0;
    const auto evraklariYaz = [&] {
        for (int i = evraklar.value(onceki); i > 0; --i)
            yaz(QStringLiteral("Cari hareket  Aktarıldı"));
    };
    // The papers of a card are written when the next card begins. A card with a balance and two
    // papers gives its name, its amounts and then two paper lines.
    const bool tamam = oku(adim, Sql::yazilanCariler(t), [&](const QSqlQuery& q) {
        const int id = q.value(0).toInt();
        if (id != onceki) {
            evraklariYaz();
            onceki = id;
            yaz(q.value(1).toString() + QStringLiteral(" Cari Aktarıldı"));
        }
        if (!q.isNull(2))
            yaz(QStringLiteral("Borc:") + daTutar(q.value(3)) + QStringLiteral("  Alacak :") + daTutar(q.value(4)) +
                QStringLiteral(" - ") + q.value(5).toString() + QStringLiteral(" Aktarıldı"));
    });
    // The last card has no successor to trigger its papers, so they are written here.
    if (tamam)
        evraklariYaz();
    bosalt();
    return tamam;
}

bool TDonemAktarim::AktarStoklar()
{
    // Holds when this step is called without the earlier ones: the opening rows need the account's
    // id.
    if (m_devirCariID <= 0 && !BTNDevirCariCtrl())
        return false;
    // Warehouses and stock cards must both be in place before the balances, which look up each of
    // them through TempID.
    const QString depolar = QStringLiteral("Depolar");
    if (!calistir(depolar, Sql::depolar(p, t), {}, &m_sonuc.depolar))
        return false;
    if (m_ilerleme) {
        if (!oku(depolar, Sql::yazilanDepolar(t),
                 [&](const QSqlQuery& q) { yaz(q.value(0).toString() + QStringLiteral(" Depo Kaydedildi")); }))
            return false;
        bosalt();
    }
    const QString stoklar = QStringLiteral("Stok kartları");
    if (!calistir(stoklar, Sql::stokKartlari(p, t), {}, &m_sonuc.stoklar))
        return false;
    // Both movement names are passed along; the statement picks one for each row by the sign of
    // what is left.
    if (!calistir(QStringLiteral("Stok bakiyeleri"), Sql::stokDevirHareketleri(p, t, tur()),
                  {{QStringLiteral("Tarih"), m_girdi.AktarmaTarihi.startOfDay()},
                   {QStringLiteral("Aciklama"), kDevirAciklama},
                   {QStringLiteral("DevirCariID"), m_devirCariID},
                   {QStringLiteral("IslemTuruGiris"), QStringLiteral("MAL ALIŞ (A)")},
                   {QStringLiteral("IslemTuruCikis"), QStringLiteral("MAL SATIŞ (B)")},
                   {QStringLiteral("OdemeSekli"), QStringLiteral("AÇIK HESAP")}},
                  &m_sonuc.stokHareketleri))
        return false;
    if (!m_ilerleme)
        return true;
    // Per card: the card, then each of its opening rows by its id. Two
    // plain reads in key order: the rows by card first.
    QHash<int, QList<qint64>> satirlar;
    if (!oku(stoklar, Sql::yazilanStokHareketleri(t),
             [&](const QSqlQuery& q) { satirlar[q.value(0).toInt()].append(q.value(1).toLongLong()); }))
        return false;
    // A card without opening rows finds an empty list here and is reported with its own line
    // alone.
    const bool tamam = oku(stoklar, Sql::yazilanStoklar(t), [&](const QSqlQuery& q) {
        yaz(q.value(1).toString() + QStringLiteral(" Stok Kartı Kaydedildi"));
        for (const qint64 id : satirlar.value(q.value(0).toInt()))
            yaz(QString::number(id) + QStringLiteral(" Stok Hareketi Kaydedildi"));
    });
    bosalt();
    return tamam;
}

bool TDonemAktarim::AktarKasaBanka()
{
    const QString adim = QStringLiteral("Kasa ve bankalar");
    if (!calistir(adim, Sql::kasaBankalar(p, t), {}, &m_sonuc.kasalar))
        return false;
    m_sonuc.kasaHareketleri = 0;
    // First the debit rows, then the credit rows; n is counted per pass and added up, so 3 boxes
    // give 3 + 3 = 6 movements.
    for (const bool alacak : {false, true}) {
        int n = 0;
        if (!calistir(adim, Sql::kasaBankaHareketleri(p, t, alacak),
                      {{QStringLiteral("Tarih"), m_girdi.AktarmaTarihi.startOfDay()},
                       {QStringLiteral("OdemeTarihi"), m_girdi.AktarmaTarihi.startOfDay()},
                       {QStringLiteral("Aciklama"), kDevirAciklama}},
                      &n))
            return false;
        m_sonuc.kasaHareketleri += n;
    }
    if (!m_ilerleme)
        return true;
    // Per box: the box, then its two rows as one line.
    const bool tamam = oku(adim, Sql::yazilanKasaBankalar(t), [&](const QSqlQuery& q) {
        yaz(q.value(0).toString() + QStringLiteral(" Kasa/Banka Kaydedildi"));
        if (q.value(1).toInt() > 0)
            yaz(QStringLiteral(" Kasa/Banka Kaydedildi"));
    });
    bosalt();
    return tamam;
}

bool TDonemAktarim::AktarUrunRecete()
{
    const QString adim = QStringLiteral("Üretim reçeteleri");
    int satirlar = 0;
    // The chain stops at the first failure and keeps the order the minus numbers need: headers,
    // lines, then the reset. m_sonuc.receteler counts headers, not lines.
    return calistir(adim, Sql::receteBasliklari(p, t), {}, &m_sonuc.receteler) &&
           calistir(adim, Sql::receteSatirlari(p, t), {}, &satirlar) && calistir(adim, Sql::receteBasliklariBitir(t));
}

TDonemAktarimSonucu TDonemAktarim::BTNAktarmaSon()
{
    // The object can be run again: result and waiting lines of an earlier run are dropped first.
    m_sonuc = {};
    m_parti.clear();
    m_sonuc.tur = TSonuc::Red;  // until the run ends well
    vn::db::Connection* c = baglanti();
    // Ends the run with a given result, again replacing just the TSonuc part. It is used before
    // anything has been written to the database.
    const auto bitir = [this](TSonuc s) {
        static_cast<TSonuc&>(m_sonuc) = std::move(s);
        return m_sonuc;
    };
    if (!c)
        return bitir(TSonuc::Reddet(QStringLiteral("Dönem aktarımı yapılamadı.\rVeritabanı bağlantısı yok.")));
    // The company window only hides its button from others.
    const TDegerSonuc<bool> ana = AnaHesapMi(m_baglam, m_baglam.kullaniciID);
    if (!ana)
        return bitir(ana);
    if (!ana.deger)
        return bitir(TSonuc::Reddet(SirketKilitMesaji()));
    // The trimmed name is stored back, so the empty test, the length limit and the saved period
    // code all see the same text.
    m_girdi.DonemAdi = m_girdi.DonemAdi.trimmed();
    if (m_girdi.DonemAdi.isEmpty())
        return bitir(TSonuc::Reddet(QStringLiteral("Dönem İsmi Boş geçilemez")));
    if (m_girdi.DonemAdi.size() > kDonemKoduEnCok)
        return bitir(TSonuc::Reddet(QStringLiteral("Dönem adı en fazla %1 karakter olabilir.").arg(kDonemKoduEnCok)));
    if (p.isEmpty() || m_girdi.SirketID <= 0)
        return bitir(TSonuc::Reddet(QStringLiteral("Aktif şirket ve dönem bulunamadı.")));
    // Without a valid date the opening rows are dated today; it is fixed once here so that all
    // steps use the same day.
    if (!m_girdi.AktarmaTarihi.isValid())
        m_girdi.AktarmaTarihi = QDate::currentDate();

    bool tamam = AktarDonemOlustur();
    if (tamam) {
        // Every card and row or none; the period goes live with them.
        vn::db::Transaction islem(*c);
        // A transaction that did not open stops the run before the first card. In the chain below
        // each step runs only if the one before it succeeded, and DonemAc() comes last so that the
        // period opens together with its data.
        if (!islem.ok())
            tamam = hata(QStringLiteral("Kayıt"), c->lastError());
        else
            tamam = BTNDevirCariCtrl() && AktarCariler() && AktarStoklar() && AktarKasaBanka() && AktarUrunRecete() &&
                    DonemAc();
        // A failed commit counts as a failed run, although each step had succeeded. Without a
        // commit, islem undoes the work when this block ends, before the failure lines below are
        // written.
        if (tamam && !islem.commit())
            tamam = hata(QStringLiteral("Kayıt"), c->lastError());
    }
    if (tamam) {
        bosalt();
        static_cast<TSonuc&>(m_sonuc) = TSonuc::Basarili();
        return m_sonuc;
    }
    // What the memo showed was rolled back; the period stays marked deleted.
    if (m_sonuc.DonemID > 0)
        yaz(QStringLiteral("Aktarım geri alındı, yeni dönem açılmadı."));
    // The message separates its parts with a carriage return; it becomes a blank so that the
    // progress list gets one line. The replacement works on a copy and leaves m_sonuc.mesaj as it
    // is.
    yaz(QString(m_sonuc.mesaj).replace(u'\r', u' '));
    bosalt();
    return m_sonuc;
}

// Takes the deleted mark off the new period inside the same transaction. Exactly one row must
// change; otherwise the step fails and the copied data is rolled back with it.
bool TDonemAktarim::DonemAc()
{
    int n = 0;
    if (!calistir(QStringLiteral("Yeni dönem"), YonetimSQL::DonemCanlandir(),
                  {{QStringLiteral("DonemID"), m_sonuc.DonemID}}, &n))
        return false;
    return n == 1 || hata(QStringLiteral("Yeni dönem"), QStringLiteral("Dönem kaydı bulunamadı."));
}
