/*
 * Builds the statements of the stock list and the stock status list, the label rows of a card, and
 * the bulk update of prices and VAT. Both lists go through TStokSecArama: a helper first fixes the
 * options that define the list's columns and card kind, and the caller's search text and filters
 * pass through. The functions for statements only return a query and touch no database.
 * StokTopluGuncelle does run: it checks the user's rights, builds one SET part, and applies it to
 * blocks of ids inside a single transaction that may be repeated after a conflict.
 */
#include "stock/StokListesiKurali.h"

#include "common/Kilit.h"
#include "core/Baglam.h"
#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "core/Yetki.h"
#include "database/YonetimKurali.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QVariant>

#include <algorithm>

namespace {

const QString kStokYetkisi = QStringLiteral("ScrYetkiStoklar");

// The card columns of the stock list, in the order of the card.
constexpr const char* kListeKartAlanlari[] = {
    "StokID", "StokKoduTXT", "Barkod", "StokAdi", "StokBirim", "KategoriID", "KategoriAdi", "AlisFiyat1",
    "SatisFiyat1", "SatisFiyatPerakende", "KdvDahilAlisFiyat", "KDVDahilSatisFiyat", "KDVDahilPerkSatisFiyat",
    "KDVOran", "AlisIskOran1", "AlisIskOran2", "AlisIskOran3", "AlisIskOran4", "AlisIskOran5", "SatisIskOran1",
    "SatisIskOran2", "SatisIskOran3", "SatisIskOran4", "SatisIskOran5", "SikKullanilan", "EskiStok",
    "UyarEksiStok", "UyarMaxMinMikAktif", "UyarMaxStokMik", "UyarMinStokMik", "ResimYolu", "BarkodTurID",
    "GarantiSureGun", "EkAlan1", "EkAlan2", "EkAlan3", "EkAlan4", "EkAlan5", "Marka", "Uretici", "Model",
    "OzelKod1", "OzelKod2", "OzelKod3", "PerakendeFavoriYap", "Aciklama",
};

// Overwrites the options that make a search the stock list and leaves the others, such as text,
// page, order and category, as the caller set them. The -1 values and the account 0 switch off
// their conditions, because AramaSQL adds them only for codes from 0 up and for a nonzero account.
TStokAramaSecenekleri listeKolonlari(TStokAramaSecenekleri s)
{
    s.StokTurKodu = 0;
    s.HizmetTurID = -1;
    s.IslemKodu = -1;
    s.BagliCariID = 0;
    s.IslemTuruTXT = false;
    s.TumKayitlar = false;
    s.MiniBakiye = true;
    s.SiparisBakiye = false;
    s.KartAlanlari = StokListesiKartAlanlari();
    return s;
}

// Starts from the stock list's options and then turns three of them round. The call has to come
// first, since it would otherwise overwrite the values set below.
TStokAramaSecenekleri durumKolonlari(TStokAramaSecenekleri s)
{
    s = listeKolonlari(s);
    s.MiniBakiye = false;
    s.SiparisBakiye = true;
    // An empty list makes the search select every column of the card table.
    s.KartAlanlari.clear();
    return s;
}

// The purchase and sale lines of a card: IslemKodu -1 both; enCok 0 no limit.
vn::db::Query alisSatisSQL(int tur, const QString& p, int StokID, int IslemKodu, int enCok, bool stokAdi)
{
    const QString ch = p + QStringLiteral("CariHareket");
    vn::db::Query q;
    // The names come from subselects in the select list, not from joins, so a line whose warehouse
    // or account is not found stays in the result with an empty name.
    q.sql = QStringLiteral("Select ") + (enCok > 0 ? QStringLiteral("Top ") + QString::number(enCok) + u' ' : QString()) +
            QStringLiteral("(select DepoAdi from ") + p + QStringLiteral("DepoTanim where ") + p +
            QStringLiteral("DepoTanim.DepoID=") + ch + QStringLiteral(".DepoID) as HSB_DepoAdi, (select Unvan from ") + p +
            QStringLiteral("ChKart where ") + p + QStringLiteral("ChKart.CariID=") + ch +
            QStringLiteral(".CariID) as HSB_ChUnvan, ") +
            (stokAdi ? QStringLiteral("(select StokAdi from ") + p + QStringLiteral("StokKart where ") + p +
                           QStringLiteral("StokKart.StokID=") + ch + QStringLiteral(".StokID) as HSB_StokAdi, ")
                     : QString()) +
            FnkSQLIslemTuruTT(p, tur) + QStringLiteral(" * From ") + ch +
            QStringLiteral(" Where Silindi<>True and StokID=:StokID AND (HareketTurKodu=1 or HareketTurKodu=3)");
    q.bind(QStringLiteral("StokID"), StokID);
    // Another code, such as -1, adds no condition, and both purchases and sales are returned.
    if (IslemKodu == 0 || IslemKodu == 1) {
        q.sql += QStringLiteral(" and IslemKodu=:IslemKodu");
        q.bind(QStringLiteral("IslemKodu"), IslemKodu);
    }
    // Lines of one day keep the order they were written in.
    q.sql += QStringLiteral(" ORDER BY Tarih DESC, CariHareketID DESC");
    return q;
}

// The SET part of one VAT flag: choice 1 true, 2 false, 0 nothing.
void kdvBayragi(QStringList& atamalar, vn::db::Query& q, const char* alan, int secim)
{
    // A column without a choice stays out of the SET part, so its stored flag is kept.
    if (secim != KDVDahilYap && secim != KDVHaricYap)
        return;
    const QString ad = QLatin1String(alan);
    atamalar << ad + QStringLiteral("=:") + ad;
    q.bind(ad, secim == KDVDahilYap);
}

// The SET part of one price raised or lowered by a percentage.
void fiyatYuzdesi(QStringList& atamalar, vn::db::Query& q, const char* alan, double yuzde)
{
    if (yuzde == 0)
        return;
    const QString ad = QLatin1String(alan);
    // The engine works from each card's own price: 200 with 10 percent becomes 200+200*10/100=220,
    // and with -10 it becomes 180. The parameter carries the column's name, so three prices can
    // have three percentages in one statement.
    atamalar << ad + u'=' + ad + u'+' + ad + QStringLiteral("*:Yuzde") + ad + QStringLiteral("/100");
    q.bind(QStringLiteral("Yuzde") + ad, yuzde);
}

}  // namespace

// ---------------------------------------------------------------- the stock list

QString StokListesiKartAlanlari()
{
    QStringList l;
    for (const char* a : kListeKartAlanlari)
        l << QLatin1String(a);
    return l.join(u',');
}

vn::db::Query StokListesiSQL(TStokAramaSecenekleri s, int tur, const QString& onEk, const QString& kategoriKosulu)
{
    return TStokSecArama::AramaSQL(listeKolonlari(std::move(s)), tur, onEk, kategoriKosulu);
}

vn::db::Query StokListesiKartSQL(int StokID, int tur, const QString& onEk)
{
    // The short balance option has no effect here: the search for one card uses the full balance
    // columns whatever MiniBakiye holds.
    return TStokSecArama::TekKartSQL(StokID, listeKolonlari({}), tur, onEk);
}

// A code other than 1 is read as sales, so this never returns both kinds together.
vn::db::Query OncekiAlisSatisSQL(int tur, const QString& onEk, int StokID, int IslemKodu)
{
    // The purchases tab holds the 20 newest, the sales tab every sale.
    return alisSatisSQL(tur, onEk, StokID, IslemKodu == 1 ? 1 : 0, IslemKodu == 1 ? 20 : 0, false);
}

vn::db::Query StokHareketleriSQL(int tur, const QString& onEk, int StokID)
{
    return alisSatisSQL(tur, onEk, StokID, -1, 0, true);
}

TStokEtiketler StokEtiketleri(vn::db::Dataset& kart, int adet)
{
    TStokEtiketler e;
    e.alanlar = {QStringLiteral("stokKoduTXT"), QStringLiteral("Barkod"), QStringLiteral("StokAdi"),
                 QStringLiteral("AlisFiyat1"), QStringLiteral("SatisFiyat1")};
    // A closed or empty dataset still gives the column names, with no rows.
    if (!kart.isOpen() || kart.isEmpty())
        return e;
    // The values must stand in the order of the names above, because a row carries no names of its
    // own.
    const QVariantList satir{kart.value(QStringLiteral("StokKoduTXT")), kart.value(QStringLiteral("Barkod")),
                             kart.value(QStringLiteral("StokAdi")), kart.value(QStringLiteral("AlisFiyat1")),
                             kart.value(QStringLiteral("SatisFiyat1"))};
    for (int i = 0; i < adet; ++i)
        e.satirlar << satir;
    return e;
}

// ---------------------------------------------------------------- bulk update

bool TStokTopluGuncelleme::degisiklikVar() const
{
    // Tests the same conditions as the helpers that build the SET part. A new field has to be
    // added in both places, or a change would be skipped or an empty SET part sent.
    const auto secim = [](int k) { return k == KDVDahilYap || k == KDVHaricYap; };
    return AlisYuzde != 0 || SatisYuzde != 0 || PerakendeYuzde != 0 || secim(AlisKDV) || secim(SatisKDV) ||
           secim(PerakendeKDV) || KDVOran != 0;
}

QString TopluGuncellemeYetkiMesaji()
{
    return QStringLiteral("Toplu stok güncellemesini yalnızca yönetici hesabı yapabilir.") + u'\n' +
           QStringLiteral("Stokları yönetici hesabıyla oturum açarak güncelleyebilirsiniz.");
}

TDegerSonuc<int> StokTopluGuncelle(const TBaglam& b, const QList<int>& StokIDleri, const TStokTopluGuncelleme& g)
{
    if (!b.baglanti)
        return TSonuc::Hatali(QStringLiteral("Veritabanı bağlantısı yok."));
    // The button is not the only way in: the rights are read here.
    const TDegerSonuc<bool> ana = AnaHesapMi(b, b.kullaniciID);
    // A failed read and a plain "no" are kept apart: the first returns the read's own error, the
    // second the refusal text.
    if (!ana)
        return {ana, 0};
    if (!ana.deger)
        return {TSonuc::Reddet(TopluGuncellemeYetkiMesaji()), 0};
    const TDegerSonuc<QString> yetki = KullaniciYetkisi(b, kStokYetkisi);
    if (!yetki)
        return {yetki, 0};
    if (yetki.deger == QLatin1String("SALTOKUNUR"))
        return {TSonuc::Reddet(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!")), 0};
    // Comes after the rights, so a user without them is refused even when nothing is chosen. It
    // also ensures that the SET part and the id list below are not empty.
    if (!g.degisiklikVar() || StokIDleri.isEmpty())
        return 0;

    // Holds the SET values once; each block of ids below starts from a copy of it.
    vn::db::Query q;
    QStringList atamalar;
    kdvBayragi(atamalar, q, "KdvDahilAlisFiyat", g.AlisKDV);
    kdvBayragi(atamalar, q, "KDVDahilSatisFiyat", g.SatisKDV);
    kdvBayragi(atamalar, q, "KDVDahilPerkSatisFiyat", g.PerakendeKDV);
    fiyatYuzdesi(atamalar, q, "AlisFiyat1", g.AlisYuzde);
    fiyatYuzdesi(atamalar, q, "SatisFiyat1", g.SatisYuzde);
    fiyatYuzdesi(atamalar, q, "SatisFiyatPerakende", g.PerakendeYuzde);
    if (g.KDVOran != 0) {
        atamalar << QStringLiteral("KDVOran=:KDVOran");
        q.bind(QStringLiteral("KDVOran"), g.KDVOran);
    }
    const QString guncelle = QStringLiteral("Update ") + b.onEk + QStringLiteral("StokKart Set ") + atamalar.join(u',') +
                             QStringLiteral(" Where Silindi=False and StokID IN (");

    // One statement per block of ids, each id a bound value; the blocks stay
    // below every engine's limit of parameters. A run the engine rejects for
    // another workstation's work is rolled back whole and run again.
    vn::db::Connection& c = b.db();
    TSonuc sonuc;
    // The transaction opens inside the unit, so a repeat starts from unchanged prices. A
    // percentage applied over a half-finished run would count twice: 200 would go to 220 and then
    // to 242.
    const auto birim = [&] {
        vn::db::Transaction islem(c);
        if (!islem.ok()) {
            sonuc = TSonuc::Veri(c.lastError(), QString());
            return false;
        }
        constexpr int kBlok = 400;
        // With 900 ids the blocks start at 0, 400 and 800 and hold 400, 400 and 100 ids. With at
        // most seven SET values, a statement binds no more than 407 parameters.
        for (int bas = 0; bas < StokIDleri.size(); bas += kBlok) {
            vn::db::Query blok = q;
            QStringList yerler;
            for (int i = bas; i < std::min<int>(bas + kBlok, StokIDleri.size()); ++i) {
                // Numbering restarts at S0 in each block, because each block is a statement of its
                // own.
                const QString ad = QStringLiteral("S%1").arg(i - bas);
                yerler << u':' + ad;
                blok.bind(ad, StokIDleri.at(i));
            }
            blok.sql = guncelle + yerler.join(u',') + u')';
            // Leaving without a commit undoes the earlier blocks too. The reason is kept in sonuc,
            // which outlives the unit.
            if (TSonuc s = TFonkDB::Calistir(b, blok.sql, blok.paramMap()); !s) {
                sonuc = s;
                return false;
            }
        }
        if (!islem.commit()) {
            sonuc = TSonuc::Veri(c.lastError(), c.lastSql());
            return false;
        }
        sonuc = TSonuc::Basarili();
        return true;
    };
    bool cakisma = false;
    if (!CakismadaTekrarla(c, birim, nullptr, &cakisma)) {
        // A conflict that remains after the repeats is reported with its own message in place of
        // the engine's error.
        if (cakisma)
            sonuc = TSonuc::Uyar(kCakismaMesaji);
        return {sonuc, 0};
    }
    // Counts the ids handed in, not the rows changed, so a deleted card that the statement skipped
    // is included.
    return int(StokIDleri.size());
}

// ---------------------------------------------------------------- the status list

vn::db::Query StokDurumListeSQL(TStokAramaSecenekleri s, int tur, const QString& onEk, const QString& kategoriKosulu)
{
    // The page and order are set after this call, which leaves both as the caller had them. With
    // the order cleared the search falls back to StokID, and SayfaBoyu sets how many cards come
    // back.
    s = durumKolonlari(std::move(s));
    // No pages and no order of its own: the first cards up to the count.
    s.SayfaNo = 1;
    s.Siralama.clear();
    return TStokSecArama::AramaSQL(s, tur, onEk, kategoriKosulu);
}

vn::db::Query StokDurumKartSQL(int StokID, int tur, const QString& onEk)
{
    return TStokSecArama::TekKartSQL(StokID, durumKolonlari({}), tur, onEk);
}
