/*
 * Turns a recipe and an order quantity into stock rows and keeps the order's header and rows in
 * step. Both live in CariHareket: the header has HareketTurKodu=250, and its rows point to it
 * through FaturaID. UretimSatirlari computes the rows, TUretimSQL builds statements with bound
 * values, and TUretimBelge holds the datasets and decides the order of steps. Ac has to run first,
 * because it stores the context and mode the other methods read. ReceteAta then fills the header,
 * UretimKontrol tests it, UretimYap writes the rows in one transaction, and Kapat copies header
 * values down to them.
 */
#include "stock/UretimBelge.h"

#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "core/KontrolKurali.h"
#include "core/Numaralama.h"
#include "core/ProgramAyarlari.h"
#include "core/Yetki.h"
#include "platform/db/Connection.h"
#include "stock/ReceteKurali.h"
#include "stock/StokHareketKurali.h"

#include <QSqlQuery>
#include <QSqlRecord>

using vn::db::Dataset;
using vn::db::Query;

namespace {

const QString kUretimYetki = QStringLiteral("ScrYetkiUretimIslem");

// Sets a field only when the dataset has that column. A missing or misspelled name is skipped
// without an error, so check new names against the table.
void urbYaz(Dataset& ds, const char* alan, const QVariant& deger)
{
    if (vn::db::Field* f = ds.findField(QString::fromLatin1(alan)))
        f->setValue(deger);
}

// The deletion time is stored as text, such as "09:05:07", taken from the same moment that is
// bound as SilmeTarih.
QString urbSilmeSaati(const QDateTime& simdi)
{
    return simdi.time().toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace

// ---------------------------------------------------------------- the rows

TDegerSonuc<QList<TUretimSatiri>> UretimSatirlari(const TReceteKaydi& baslik, const QList<TReceteKaydi>& satirlar,
                                                  double miktar, int DepoID, const QString& DepoAdi,
                                                  double IskGenelOran1)
{
    // The line quantities below divide by this value, so a zero recipe stops here before a row is
    // built.
    if (baslik.Miktar == 0)
        return TSonuc::Reddet(kReceteSifirMiktar);
    const TStokSatirSecenek secenek = TStokSatirSecenek::TamBicim(IskGenelOran1);
    QList<TUretimSatiri> l;
    l.reserve(satirlar.size() + 1);
    // Copies one recipe row and has StokSatirHesapla work out its amounts for quantity m. Only the
    // quantity is scaled; the unit price and VAT settings stay as the recipe has them.
    const auto ekle = [&](const TReceteKaydi& r, double m) {
        TUretimSatiri s;
        s.IslemKodu = r.IslemKodu;
        s.StokID = r.StokID;
        s.StokAdi = r.StokAdi;
        s.StokBirim = r.StokBirim;
        s.StokKoduTXT = r.StokKoduTXT;
        s.Barkod = r.Barkod;
        s.Miktar = m;
        s.BFiyat = r.BFiyat;
        s.KdvDahil = r.KDVDahil;
        s.KDVOran = r.KDVOran;
        s.DepoID = DepoID;
        s.DepoAdi = DepoAdi;
        TStokSatirGirdi g;
        g.Miktar = m;
        g.BFiyat = r.BFiyat;
        g.KdvDahil = r.KDVDahil;
        g.KDVOran = r.KDVOran;
        g.IslemKodu = r.IslemKodu;
        const TStokSatirSonuc h = StokSatirHesapla(g, secenek);
        // The calculated figures are optional values; one that is absent counts as 0.
        s.Tutar = h.HSBNetTutar.value_or(0);
        s.TutarKDVHaric = h.HSBAraToplam.value_or(0);
        s.TutarKDVDahil = h.HSBKdvDahilFiyat.value_or(0);
        s.KDVTutar = h.HSBKdvTutar.value_or(0);
        s.IskontoTutar = h.HSBIskontoTutar.value_or(0);
        l << s;
    };
    // The product row goes first and takes the order's quantity unscaled. uretimYaz stores the
    // rows in list order.
    ekle(baslik, miktar);
    // Each line is scaled by order quantity over recipe quantity. With a recipe for 10 that uses 4
    // of a material, an order of 25 needs 25 / 10 * 4 = 10.
    for (const TReceteKaydi& r : satirlar)
        ekle(r, miktar / baslik.Miktar * r.Miktar);
    return l;
}

// ---------------------------------------------------------------- statements

Query TUretimSQL::BaslikSQL(const QString& p, int uretimID)
{
    const QString ch = p + QStringLiteral("CariHareket");
    // A header flagged as deleted does not match, so Ac reports it as not found. Ac passes id 0
    // for a new order and uses the opened dataset to append to.
    Query q{QStringLiteral("Select (Select DepoAdi From ") + p + QStringLiteral("DepoTanim Where ") + p +
                QStringLiteral("DepoTanim.DepoID=") + ch + QStringLiteral(".DepoID) as HSB_DepoAdi, ") + ch +
                QStringLiteral(".* From ") + ch +
                QStringLiteral(" Where Silindi=False and HareketTurKodu=250 and CariHareketID=:CariHareketID"),
            {}};
    return q.bind(QStringLiteral("CariHareketID"), uretimID);
}

// An unsaved order has id 0. The FaturaID>0 condition then gives an empty list instead of every
// row whose FaturaID is 0.
Query TUretimSQL::SatirlarSQL(const QString& p, int tur, int uretimID)
{
    const QString ch = p + QStringLiteral("CariHareket");
    Query q{QStringLiteral("Select (Select DepoAdi From ") + p + QStringLiteral("DepoTanim Where ") + p +
                QStringLiteral("DepoTanim.DepoID=") + ch + QStringLiteral(".DepoID) as HSB_DepoAdi, (Select StokAdi From ") +
                p + QStringLiteral("StokKart Where ") + p + QStringLiteral("StokKart.StokID=") + ch +
                QStringLiteral(".StokID) as HSB_StokAdi, ") + FnkSQLIslemTuruTT(p, tur) + u' ' + ch +
                QStringLiteral(".* From ") + ch +
                QStringLiteral(" Where Silindi=False and FaturaID>0 and FaturaID=:FaturaID Order By CariHareketID"),
            {}};
    return q.bind(QStringLiteral("FaturaID"), uretimID);
}

// A sum without grouping returns one row even when the order has no live rows; the three totals
// are then null, not 0.
Query TUretimSQL::BakiyeSQL(const QString& p, int uretimID)
{
    Query q{QStringLiteral("Select Sum(GirenStokTutar) as TTGirenStokTutar, Sum(CikanStokTutar) as TTCikanStokTutar, "
                           "Sum(GirenStokTutar-CikanStokTutar) as TTKalanStokTutar From ") +
                p + QStringLiteral("CariHareket Where Silindi=False and FaturaID>0 and FaturaID=:FaturaID"),
            {}};
    return q.bind(QStringLiteral("FaturaID"), uretimID);
}

// A recipe's header has AnaReceteID 0 and its lines carry the header's id there. For recipe 7 that
// gives the row with ReceteID 7 and the rows with AnaReceteID 7, and sorting by AnaReceteID puts
// the header first. uretimYaz reads these columns by position, so a change to the select list must
// be made there too.
Query TUretimSQL::ReceteSQL(const QString& p, int receteID)
{
    Query q{QStringLiteral("Select ReceteID, AnaReceteID, IslemKodu, StokID, StokAdi, StokBirim, StokKoduTXT, Barkod, "
                           "Miktar, BFiyat, KDVDahil, KDVOran, ReceteAdi From ") +
                p +
                QStringLiteral("UrunRecete Where (AnaReceteID=0 and ReceteID=:ReceteID) or (AnaReceteID>0 and "
                               "AnaReceteID=:ReceteID) Order By AnaReceteID, ReceteID"),
            {}};
    return q.bind(QStringLiteral("ReceteID"), receteID);
}

// Rows are flagged, not removed. Because only live rows match, rows of earlier runs keep their own
// deletion time, and the affected count is the number of rows this run replaces.
Query TUretimSQL::SatirlariSilindiSQL(const QString& p, int uretimID, const QDateTime& simdi)
{
    Query q{QStringLiteral("Update ") + p +
                QStringLiteral("CariHareket Set Silindi=True, SilmeTarih=:SilmeTarih, SilmeSaat=:SilmeSaat Where "
                               "Silindi=False and FaturaID>0 and FaturaID=:FaturaID"),
            {}};
    return q.bind(QStringLiteral("SilmeTarih"), simdi)
        .bind(QStringLiteral("SilmeSaat"), urbSilmeSaati(simdi))
        .bind(QStringLiteral("FaturaID"), uretimID);
}

// Flags the header row alone; its stock rows need SatirlariSilindiSQL. The kind condition keeps an
// id of some other CariHareket row from being flagged.
Query TUretimSQL::BaslikSilindiSQL(const QString& p, int uretimID, const QDateTime& simdi)
{
    Query q{QStringLiteral("Update ") + p +
                QStringLiteral("CariHareket Set Silindi=True, SilmeTarih=:SilmeTarih, SilmeSaat=:SilmeSaat Where "
                               "CariHareketID=:CariHareketID and HareketTurKodu=250"),
            {}};
    return q.bind(QStringLiteral("SilmeTarih"), simdi)
        .bind(QStringLiteral("SilmeSaat"), urbSilmeSaati(simdi))
        .bind(QStringLiteral("CariHareketID"), uretimID);
}

// The rows hold their own copy of the warehouse name beside the id, so both are written together.
Query TUretimSQL::DepoYazSQL(const QString& p, int uretimID, int depoID, const QString& depoAdi)
{
    Query q{QStringLiteral("Update ") + p +
                QStringLiteral("CariHareket Set DepoID=:DepoID, DepoAdi=:DepoAdi Where Silindi=False and FaturaID>0 "
                               "and FaturaID=:FaturaID"),
            {}};
    return q.bind(QStringLiteral("DepoID"), depoID)
        .bind(QStringLiteral("DepoAdi"), depoAdi)
        .bind(QStringLiteral("FaturaID"), uretimID);
}

// Rows are found through FaturaID, and flagged ones stay as they were. The number gets its
// trailing blank when it is bound, so "A12" is stored on the rows as "A12 ".
Query TUretimSQL::YaySQL(const QString& p, int uretimID, const QDateTime& tarih, const QString& evrakNo, int depoID)
{
    Query q{QStringLiteral("Update ") + p +
                QStringLiteral("CariHareket Set Tarih=:Tarih, EvrakNo=:EvrakNo, HareketTurKodu=9, DepoID=:DepoID "
                               "Where Silindi=False and FaturaID>0 and FaturaID=:FaturaID"),
            {}};
    return q.bind(QStringLiteral("Tarih"), tarih)
        .bind(QStringLiteral("EvrakNo"), evrakNo + u' ')
        .bind(QStringLiteral("DepoID"), depoID)
        .bind(QStringLiteral("FaturaID"), uretimID);
}

// ---------------------------------------------------------------- the order

TUretimBelge::TUretimBelge()
{
    AdoUretim.setName(QStringLiteral("AdoUretim"));
    AdoUretHareket.setName(QStringLiteral("AdoUretHareket"));
    // Rows and totals are for reading only. uretimYaz stores rows through a dataset of its own,
    // and the other changes go through update statements.
    AdoUretHareket.setReadOnly(true);
    AdoUretBakiye.setName(QStringLiteral("AdoUretBakiye"));
    AdoUretBakiye.setReadOnly(true);
    AdoDepo.setName(QStringLiteral("AdoDepo"));
    AdoDepo.setReadOnly(true);
}

// Returns 0 for a closed or empty dataset and for a new header not yet posted. Other methods take
// 0 to mean that the order is not in the table.
int TUretimBelge::BaslikID() const
{
    if (!AdoUretim.isOpen() || AdoUretim.isEmpty())
        return 0;
    return AdoUretim.value(QStringLiteral("CariHareketID")).toInt();
}

int TUretimBelge::ReceteID() const
{
    if (!AdoUretim.isOpen() || AdoUretim.isEmpty())
        return 0;
    return AdoUretim.value(QStringLiteral("ReceteIDUretim")).toInt();
}

// Looks only in the warehouse list opened by Ac. An empty result makes uretimYaz fall back to the
// name kept on the header.
QString TUretimBelge::depoAdi(int depoID) const
{
    return AdoDepo.isOpen() ? AdoDepo.lookup(QStringLiteral("DepoID"), depoID, QStringLiteral("DepoAdi")).toString()
                            : QString();
}

// Reopening replaces the loaded row, so unsaved edits must be taken with baslikDurumu beforehand
// if they are to survive.
TSonuc TUretimBelge::baslikAc(int id)
{
    AdoUretim.close();
    AdoUretim.setConnection(m_b.baglanti);
    AdoUretim.setQuery(TUretimSQL::BaslikSQL(m_b.onEk, id));
    return TFonkDB::Ac(m_b, AdoUretim);
}

TDegerSonuc<TUretimBelge::TAcilis> TUretimBelge::Ac(const TBaglam& b, int iUretimID, TUretimYapForm mod)
{
    // The context is stored first because baslikAc and SatirlariAc read it from m_b.
    m_b = b;
    m_mod = mod;
    // Rows and totals of a previously opened order are closed before any early return, so they
    // cannot remain beside a different header.
    AdoUretHareket.close();
    AdoUretBakiye.close();
    // A read-only right refuses a new order before anything is opened, and turns a request to edit
    // into read-only mode.
    if (KullaniciYetkisi(b, kUretimYetki).deger == QLatin1String("SALTOKUNUR")) {
        if (mod == UYFEkle)
            return {TSonuc::Reddet(QStringLiteral("Yeni üretim yapma yetkiniz bulunmuyor")), TAcilis::Reddedildi};
        m_mod = UYFSaltOkunur;
    }
    // The warehouses are opened before the header because a new order takes its first warehouse
    // from this list.
    AdoDepo.close();
    AdoDepo.setConnection(b.baglanti);
    if (TSonuc s = TKontrolKurali::DepoListele(b, AdoDepo); !s)
        return {s, TAcilis::Bulunamadi};
    if (TSonuc s = baslikAc(m_mod == UYFEkle ? 0 : iUretimID); !s)
        return {s, TAcilis::Bulunamadi};
    if (m_mod != UYFEkle) {
        if (AdoUretim.isEmpty())
            return TAcilis::Bulunamadi;
        // The header is already open here, so a failure to read the rows is returned together with
        // Acik rather than Bulunamadi.
        if (TSonuc s = SatirlariAc(); !s)
            return {s, TAcilis::Acik};
        return TAcilis::Acik;
    }
    // The new row exists only in the dataset until BaslikKaydet posts it; until then BaslikID
    // gives 0.
    AdoUretim.append();
    urbYaz(AdoUretim, "HareketTurKodu", 250);
    urbYaz(AdoUretim, "HareketTurAdi", QStringLiteral("ÜRETİM"));
    // The order's date is stored with the time at midnight.
    urbYaz(AdoUretim, "Tarih", QDateTime(QDate::currentDate(), QTime(0, 0)));
    urbYaz(AdoUretim, "Aciklama", QStringLiteral("ÜRETİM AÇIKLAMASI GİRİN"));
    urbYaz(AdoUretim, "Borc", 0);
    urbYaz(AdoUretim, "Alacak", 0);
    urbYaz(AdoUretim, "Tutar", 0);
    urbYaz(AdoUretim, "Silindi", false);
    if (!AdoDepo.isEmpty()) {
        AdoDepo.first();
        urbYaz(AdoUretim, "DepoID", AdoDepo.field(QStringLiteral("DepoID")).value());
        urbYaz(AdoUretim, "DepoAdi", AdoDepo.field(QStringLiteral("DepoAdi")).value());
        // HSB_DepoAdi comes from a subselect, so it is filled by hand to show the name before the
        // header is read again.
        urbYaz(AdoUretim, "HSB_DepoAdi", AdoDepo.field(QStringLiteral("DepoAdi")).value());
    }
    return TAcilis::Acik;
}

// Both queries use the header's present id, so this has to follow the save of a new header. If the
// rows cannot be read, the totals are not read again either.
TSonuc TUretimBelge::SatirlariAc()
{
    const int id = BaslikID();
    AdoUretHareket.close();
    AdoUretHareket.setConnection(m_b.baglanti);
    AdoUretHareket.setQuery(TUretimSQL::SatirlarSQL(m_b.onEk, m_b.tur, id));
    if (TSonuc s = TFonkDB::Ac(m_b, AdoUretHareket); !s)
        return s;
    AdoUretBakiye.close();
    AdoUretBakiye.setConnection(m_b.baglanti);
    AdoUretBakiye.setQuery(TUretimSQL::BakiyeSQL(m_b.onEk, id));
    return TFonkDB::Ac(m_b, AdoUretBakiye);
}

// An empty value tells the caller to keep the number it has. That happens only when the setting is
// on and the number is not blank; with the setting off, a new number is asked for even if one
// exists.
TDegerSonuc<QString> TUretimBelge::EvrakNoVer()
{
    const QString mevcut = AdoUretim.isOpen() && !AdoUretim.isEmpty() ? AdoUretim.value(QStringLiteral("EvrakNo")).toString()
                                                                       : QString();
    if (m_b.ayarlar().CBKodBolumuBossaKodVer && !mevcut.trimmed().isEmpty())
        return QString();
    TNumaralama::KodSonucu kod = TNumaralama::KodVer(m_b, QStringLiteral("UretimEvrakNo"), true);
    if (!kod)
        return kod;
    return kod.deger;
}

TSonuc TUretimBelge::BaslikKaydet()
{
    // Without a pending edit this returns before EvrakNoVer, so saving twice does not draw a
    // second number.
    if (SaltOkunur() || !AdoUretim.isOpen() || AdoUretim.isEmpty() || !AdoUretim.isEditing())
        return TSonuc::Basarili();
    const TDegerSonuc<QString> kod = EvrakNoVer();
    if (!kod)
        return kod;
    if (!kod.deger.isEmpty())
        urbYaz(AdoUretim, "EvrakNo", kod.deger);
    // The header of a new order was opened with id 0. If the post gives it id 812, the comparison
    // below sees 0 against 812 and opens it again by 812; for an existing order the two are equal
    // and nothing is reread.
    if (!AdoUretim.post())
        return TSonuc::Hatali(AdoUretim.lastError());
    // A header written just now: from here on it is read by its id.
    if (AdoUretim.param(QStringLiteral("CariHareketID")).toInt() != BaslikID())
        return baslikAc(BaslikID());
    return TSonuc::Basarili();
}

// Only fills the header in edit mode; the table changes with the next BaslikKaydet. The recipe's
// quantity replaces whatever order quantity was there.
TSonuc TUretimBelge::ReceteAta(const TReceteKaydi& r)
{
    if (SaltOkunur() || !AdoUretim.isOpen() || AdoUretim.isEmpty())
        return TSonuc::Reddet({});
    if (!AdoUretim.isEditing())
        AdoUretim.edit();
    urbYaz(AdoUretim, "ReceteIDUretim", r.ReceteID);
    urbYaz(AdoUretim, "ReceteAdi", r.ReceteAdi);
    urbYaz(AdoUretim, "StokID", r.StokID);
    urbYaz(AdoUretim, "StokAdi", r.StokAdi);
    urbYaz(AdoUretim, "StokBirim", r.StokBirim);
    urbYaz(AdoUretim, "Barkod", r.Barkod);
    urbYaz(AdoUretim, "StokKoduTXT", r.StokKoduTXT);
    urbYaz(AdoUretim, "Miktar", r.Miktar);
    return TSonuc::Basarili();
}

// A rollback restores the tables but not the values held in AdoUretim, so those are copied here
// before a transaction starts. Identity columns are left out because the database assigns them.
TUretimBelge::TBaslikDurumu TUretimBelge::baslikDurumu()
{
    TBaslikDurumu d;
    d.id = BaslikID();
    d.duzenleniyor = AdoUretim.isEditing();
    for (const QString& a : AdoUretim.fieldNames()) {
        const vn::db::Field& f = AdoUretim.field(a);
        // Columns never set keep their defaults: a null written back would be a null stored.
        if (f.isData() && !f.isIdentity() && !f.isNull())
            d.degerler << qMakePair(a, f.value());
    }
    return d;
}

void TUretimBelge::baslikGeriYukle(const TBaslikDurumu& d)
{
    // The header as the table holds it, with the edits it had: a new one is
    // new again. A failure to read it is the caller's failure already told.
    (void)baslikAc(d.id);
    // Id 0 means the header had not been written when the copy was taken, so an appended row is
    // needed again. An existing header returns to edit mode only if it was being edited.
    if (d.id == 0)
        AdoUretim.append();
    else if (d.duzenleniyor && !AdoUretim.isEmpty())
        AdoUretim.edit();
    // Values go back only into a row in edit mode; an unedited header stays as the table holds it.
    if (AdoUretim.isEditing())
        for (const auto& [a, v] : d.degerler)
            AdoUretim.field(a).setValue(v);
    (void)SatirlariAc();
}

TSonuc TUretimBelge::DepoDegistir(int depoID, const QString& ad)
{
    if (SaltOkunur() || !AdoUretim.isOpen() || AdoUretim.isEmpty() || !m_b.baglanti)
        return TSonuc::Reddet({});
    // Taken before the new warehouse is put on the header, so a failure brings back the old one.
    const TBaslikDurumu once = baslikDurumu();
    TSonuc s;
    {
        // The block ends the transaction before baslikGeriYukle reads the header again.
        vn::db::Transaction t(m_b.db());
        if (!AdoUretim.isEditing())
            AdoUretim.edit();
        urbYaz(AdoUretim, "DepoID", depoID);
        urbYaz(AdoUretim, "DepoAdi", ad);
        urbYaz(AdoUretim, "HSB_DepoAdi", ad);
        s = BaslikKaydet();
        if (s) {
            // The id is read after the save, since a new header has none before it.
            const Query q = TUretimSQL::DepoYazSQL(m_b.onEk, BaslikID(), depoID, ad);
            s = TFonkDB::Calistir(m_b, q.sql, q.paramMap());
        }
        // A failed commit is handled like any other failure, so the header in memory is put back
        // too.
        if (s && !t.commit())
            s = TSonuc::Veri(m_b.db().lastError(), QStringLiteral("COMMIT"));
    }
    if (!s) {
        baslikGeriYukle(once);
        return s;
    }
    return SatirlariAc();
}

TDegerSonuc<TUretimBelge::TUretimDurumu> TUretimBelge::UretimKontrol()
{
    const int receteID = ReceteID();
    // The same refusal serves for an order without a recipe and for a recipe id that no longer
    // finds a row.
    const TSonuc yok = TSonuc::Reddet(QStringLiteral("Üretim yapmak için bir ürün reçetesi seçin."));
    if (receteID <= 0 || !m_b.baglanti)
        return yok;
    const Query rq = TReceteSQL::BaslikSQL(m_b.onEk, receteID);
    const QString rsql = TFonkDB::MSSQLSorgu(rq.sql, m_b.tur);
    QSqlQuery r = m_b.db().query(rsql, rq.paramMap());
    if (!r.isActive())
        return TSonuc::Veri(m_b.db().lastError(), rsql);
    if (!r.next())
        return yok;
    // Tested here so the user hears of it before confirming; UretimSatirlari tests it again during
    // the production itself.
    if (r.value(r.record().indexOf(QStringLiteral("Miktar"))).toDouble() == 0)
        return TSonuc::Reddet(kReceteSifirMiktar);
    // Releases the first result before another query runs on the same connection.
    r.finish();
    const int id = BaslikID();
    // An order not yet written cannot have rows, so the count is skipped.
    if (id <= 0)
        return Yapilabilir;
    const QString sql = TFonkDB::MSSQLSorgu(QStringLiteral("Select Count(*) From ") + m_b.onEk +
                                                QStringLiteral("CariHareket Where Silindi=False and FaturaID>0 and "
                                                               "FaturaID=:FaturaID"),
                                            m_b.tur);
    QSqlQuery c = m_b.db().query(sql, QVariantMap{{QStringLiteral("FaturaID"), id}});
    if (!c.isActive())
        return TSonuc::Veri(m_b.db().lastError(), sql);
    // This only tells the caller what to ask. UretimYap does not check it and replaces the live
    // rows in either case.
    return c.next() && c.value(0).toInt() > 0 ? OncedenYapilmis : Yapilabilir;
}

// Does the writing inside the transaction opened by UretimYap and never commits, so any error
// return leaves the undoing to the caller. The order matters: the header is saved first because
// the rows need its id, and old rows are flagged before new ones are added, or the new ones would
// be flagged as well.
TSonuc TUretimBelge::uretimYaz(const QDateTime& simdi, int* silinen)
{
    if (TSonuc s = BaslikKaydet(); !s)
        return s;
    const int id = BaslikID();
    // Without this check the rows would be stored under FaturaID 0, where the order's queries
    // cannot find them.
    if (id <= 0)
        return TSonuc::Hatali(QStringLiteral("Üretim kaydedilemedi."));

    // The rows of an earlier run.
    const Query sq = TUretimSQL::SatirlariSilindiSQL(m_b.onEk, id, simdi);
    const QString ssql = TFonkDB::MSSQLSorgu(sq.sql, m_b.tur);
    QSqlQuery s = m_b.db().query(ssql, sq.paramMap());
    if (!s.isActive())
        return TSonuc::Veri(m_b.db().lastError(), ssql);
    *silinen = s.numRowsAffected();

    // The recipe: its header first, then its lines in their order.
    const Query rq = TUretimSQL::ReceteSQL(m_b.onEk, ReceteID());
    const QString rsql = TFonkDB::MSSQLSorgu(rq.sql, m_b.tur);
    QSqlQuery r = m_b.db().query(rsql, rq.paramMap());
    if (!r.isActive())
        return TSonuc::Veri(m_b.db().lastError(), rsql);
    TReceteKaydi baslik;
    QList<TReceteKaydi> satirlar;
    bool baslikVar = false;
    while (r.next()) {
        TReceteKaydi k;
        // The positions follow the select list of TUretimSQL::ReceteSQL.
        k.ReceteID = r.value(0).toInt();
        k.IslemKodu = r.value(2).toInt();
        k.StokID = r.value(3).toInt();
        k.StokAdi = r.value(4).toString();
        k.StokBirim = r.value(5).toString();
        k.StokKoduTXT = r.value(6).toString();
        k.Barkod = r.value(7).toString();
        k.Miktar = r.value(8).toDouble();
        k.BFiyat = r.value(9).toDouble();
        k.KDVDahil = r.value(10).toBool();
        k.KDVOran = r.value(11).toDouble();
        k.ReceteAdi = r.value(12).toString();
        // Column 1 is AnaReceteID; 0 marks the recipe's header, anything else a line.
        if (r.value(1).toInt() == 0) {
            baslik = k;
            baslikVar = true;
        } else {
            satirlar << k;
        }
    }
    r.finish();
    // A recipe without its header row gives no product and no quantity to scale by, so the run
    // stops and the flagging above is undone with it.
    if (!baslikVar)
        return TSonuc::Reddet(QStringLiteral("Üretim yapmak için bir ürün reçetesi seçin."));
    const int depoID = AdoUretim.value(QStringLiteral("DepoID")).toInt();
    QString ad = depoAdi(depoID);
    // A warehouse missing from the opened list still gets the name stored on the header.
    if (ad.isEmpty())
        ad = AdoUretim.value(QStringLiteral("DepoAdi")).toString();
    const double iskonto = AdoUretim.value(QStringLiteral("IskGenelOran1")).toDouble();
    const TDegerSonuc<QList<TUretimSatiri>> uretim =
        UretimSatirlari(baslik, satirlar, AdoUretim.value(QStringLiteral("Miktar")).toDouble(), depoID, ad, iskonto);
    if (!uretim)
        return uretim;

    Dataset yaz(m_b.baglanti);
    yaz.setName(QStringLiteral("AdoUretYaz"));
    // Opened on id 0 to get the table's columns for appending without loading ledger rows.
    yaz.setSql(QStringLiteral("Select * From ") + m_b.onEk + QStringLiteral("CariHareket Where CariHareketID=0"));
    if (TSonuc a = TFonkDB::Ac(m_b, yaz); !a)
        return a;
    TStokIsleSecenek::Uretim u;
    // Ties each new row to this header; the order's queries find the rows by this id.
    u.FaturaID = id;
    u.Tarih = AdoUretim.value(QStringLiteral("Tarih")).toDateTime();
    u.DepoID = depoID;
    u.IskGenelOran1 = iskonto;
    const TStokIsleSecenek secenek = TStokIsleSecenek::UretimSatiri(u);
    // Only the inputs of each row are copied. The amounts worked out in UretimSatirlari are not;
    // StokHareketIsle receives the pending row and the discount in secenek.
    for (const TUretimSatiri& x : uretim.deger) {
        yaz.append();
        urbYaz(yaz, "IslemKodu", x.IslemKodu);
        urbYaz(yaz, "StokID", x.StokID);
        urbYaz(yaz, "StokAdi", x.StokAdi);
        urbYaz(yaz, "StokBirim", x.StokBirim);
        urbYaz(yaz, "StokKoduTXT", x.StokKoduTXT);
        urbYaz(yaz, "Barkod", x.Barkod);
        urbYaz(yaz, "Miktar", x.Miktar);
        urbYaz(yaz, "BFiyat", x.BFiyat);
        urbYaz(yaz, "KdvDahil", x.KdvDahil);
        urbYaz(yaz, "KDVOran", x.KDVOran);
        // A production row has no line discounts, cash account or payment code, so these hold 0
        // instead of null.
        for (const char* a : {"IskOran1", "IskOran2", "IskOran3", "IskOran4", "IskOran5", "KasaBankaID", "OdemeKodu"})
            urbYaz(yaz, a, 0);
        urbYaz(yaz, "DepoAdi", x.DepoAdi);
        urbYaz(yaz, "Silindi", false);
        // Has to run between append and post, since it works on the pending row. An error on any
        // row ends the run, and the rows posted before it are rolled back.
        if (TSonuc p = StokHareketIsle(m_b, yaz, secenek); !p)
            return p;
        if (!yaz.post())
            return TSonuc::Hatali(yaz.lastError());
    }
    return TSonuc::Basarili();
}

TDegerSonuc<int> TUretimBelge::UretimYap(const QDateTime& simdi)
{
    if (SaltOkunur() || !AdoUretim.isOpen() || AdoUretim.isEmpty() || !m_b.baglanti)
        return TSonuc::Reddet({});
    // The header as it stands, to put back when the production fails.
    const TBaslikDurumu once = baslikDurumu();

    int silinen = 0;
    TSonuc s;
    {
        vn::db::Transaction t(m_b.db());
        // Without a transaction a half-written production could not be undone, so nothing is
        // started.
        if (!t.ok())
            return TSonuc::Veri(m_b.db().lastError(), QStringLiteral("BEGIN"));
        s = uretimYaz(simdi, &silinen);
        if (s && !t.commit())
            s = TSonuc::Veri(m_b.db().lastError(), QStringLiteral("COMMIT"));
    }
    if (!s) {
        baslikGeriYukle(once);
        return {s, 0};
    }
    // The production is already committed here. A failure to read the rows is reported with the
    // number of replaced rows, and the header is not put back.
    if (TSonuc a = SatirlariAc(); !a)
        return {a, silinen};
    return silinen;
}

TSonuc TUretimBelge::Kapat()
{
    if (!AdoUretim.isOpen() || AdoUretim.isEmpty())
        return TSonuc::Basarili();
    if (AdoUretim.isEditing()) {
        // A header never written is dropped; a written one keeps its edits,
        // which its rows follow.
        if (BaslikID() == 0 || SaltOkunur()) {
            // Nothing reaches the table for a new or read-only order, so closing an unsaved order
            // leaves no trace.
            AdoUretim.cancel();
        } else if (TSonuc s = BaslikKaydet(); !s) {
            // If the save fails, the edits are dropped and the rows keep their former date, number
            // and warehouse.
            AdoUretim.cancel();
            return s;
        }
    }
    const int id = BaslikID();
    if (id <= 0 || SaltOkunur())
        return TSonuc::Basarili();
    // The values are read after the save, so the rows receive what the header now holds, including
    // a number just drawn. An order without live rows matches nothing and still closes
    // successfully.
    const Query q = TUretimSQL::YaySQL(m_b.onEk, id, AdoUretim.value(QStringLiteral("Tarih")).toDateTime(),
                                       AdoUretim.value(QStringLiteral("EvrakNo")).toString(),
                                       AdoUretim.value(QStringLiteral("DepoID")).toInt());
    return TFonkDB::Calistir(m_b, q.sql, q.paramMap());
}
