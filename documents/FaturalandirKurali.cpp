/*
 * Turns an order or a dispatch note into a new invoice, or loads one into an invoice that exists,
 * all within one table that holds headers and lines alike. The two entry points check the
 * connection, the right and the documents' headers first, then write inside one FaturaIslemi
 * callback whose steps each hand back their failure at once. An order's lines are copied by Insert
 * ... Select and then flagged, while a note's rows are updated in place. One builder of row
 * conditions serves the check, the copy and the flagging, so that they agree on which lines go.
 * Invoice totals come last, because they are read from the lines. The remaining functions build
 * the queries that list sources, hosts and candidates.
 */
#include "documents/FaturalandirKurali.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/Numaralama.h"
#include "core/Yetki.h"
#include "documents/BelgeKurali.h"
#include "documents/BelgeListeKurali.h"
#include "documents/FaturaKurali.h"
#include "documents/SiparisKurali.h"
#include "platform/db/Connection.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

using vn::db::Query;

namespace {

// The prefix goes into the text because a table name cannot be a bound value: "X_" gives
// "X_CariHareket".
QString fltTablo(const QString& onEk)
{
    return onEk + QStringLiteral("CariHareket");
}

TSonuc fltBaglantiYok()
{
    return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
}

// The first row of a statement by column name (empty when none).
TDegerSonuc<QVariantMap> fltSatir(const TBaglam& b, const QString& metin, const QVariantMap& p)
{
    // The statement is translated for the connection's kind before it runs, and an error result
    // carries the translated text, so it shows what was really sent.
    const QString sql = TFonkDB::MSSQLSorgu(metin, b.tur);
    QSqlQuery q = b.baglanti->query(sql, p);
    // Inactive means the statement failed. One that ran but found no row is still active and ends
    // as an empty map, so callers test for failure and for emptiness separately.
    if (!q.isActive())
        return TSonuc::Veri(b.baglanti->lastError(), sql);
    QVariantMap m;
    if (q.next()) {
        // The map's keys are case-sensitive and come from the result, so a caller must ask with
        // the spelling used there. Of two columns with the same name only the later value stays.
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            m.insert(r.fieldName(i), q.value(i));
    }
    // The values are already in the map, so the cursor can be released before the caller runs its
    // next statement on the same connection.
    q.finish();
    return m;
}

// The number of rows touched is not looked at, so a caller that needs at least one row has to
// count beforehand, as fltSatirVar does.
TSonuc fltCalistir(const TBaglam& b, const QString& metin, const QVariantMap& p)
{
    const QString sql = TFonkDB::MSSQLSorgu(metin, b.tur);
    if (!b.baglanti->exec(sql, p))
        return TSonuc::Veri(b.baglanti->lastError(), sql);
    return TSonuc::Basarili();
}

// "Insert Into t (the copied columns) Select ... From t Where <kosul>": a
// column's value from the expression given for it (by lower-case name)
// instead of the source row; a listed column the table lacks is left out.
QString fltKopyaSql(const vn::db::TableInfo& t, const QString& tablo, const QHash<QString, QString>& yerine,
                    const QString& kosul)
{
    QStringList alanlar, degerler;
    // A working copy: each replacement used in the first loop is taken out, so the second loop
    // adds only what is left and no column is named twice in the Insert.
    QHash<QString, QString> kalan = yerine;
    for (const QString& ad : FaturalandirSutunlari()) {
        const int i = t.indexOf(ad);
        if (i < 0)
            continue;
        const QString k = ad.toLower();
        // Both lists grow together, since the Insert pairs them by position. With "tarih" set to
        // ":Tarih", the columns CariID and Tarih give "(CariID,Tarih) Select CariID,:Tarih", so
        // the account comes from the source row and the date from the bound value.
        alanlar << t.columns[i].name;
        degerler << kalan.value(k, t.columns[i].name);
        kalan.remove(k);
    }
    // Set columns outside the list (IslemTuru is in it; none other is today).
    for (auto it = kalan.cbegin(); it != kalan.cend(); ++it) {
        // The hash yields its keys in no fixed order, which does no harm because name and value
        // are appended in the same pass.
        const int i = t.indexOf(it.key());
        if (i < 0)
            continue;
        alanlar << t.columns[i].name;
        degerler << it.value();
    }
    // The condition comes last and goes in as it is, so a caller may let an Order By follow it.
    // The column names need no table prefix, as the Select reads a single table.
    return QStringLiteral("Insert Into ") + tablo + QStringLiteral(" (") + alanlar.join(u',') +
           QStringLiteral(") Select ") + degerler.join(u',') + QStringLiteral(" From ") + tablo +
           QStringLiteral(" Where ") + kosul;
}

// The columns a copy sets instead of taking them from its source, by lower-case name.
QHash<QString, QString> fltYerine(std::initializer_list<std::pair<const char*, const char*>> alanlar)
{
    // Keys are lower-cased to match the lookup in fltKopyaSql. The values are SQL text, not data:
    // a placeholder such as ":Tarih" must still be bound by whoever runs the statement.
    QHash<QString, QString> h;
    for (const auto& [alan, deger] : alanlar)
        h.insert(QString::fromLatin1(alan).toLower(), QString::fromLatin1(deger));
    return h;
}

// The source header points at its invoice.
TSonuc fltKaynakBagla(const TBaglam& b, int kaynakID, int faturaID)
{
    // Needs the invoice's id, so for a new invoice it can only run after the header is inserted.
    // For a note the flag also takes it out of the candidates; an order's candidacy does not look
    // at it.
    return fltCalistir(b,
                       QStringLiteral("Update ") + fltTablo(b.onEk) +
                           QStringLiteral(" Set BagliFaturaID=:FaturaID, Faturalandi=True Where CariHareketID=:KaynakID"),
                       {{QStringLiteral("FaturaID"), faturaID}, {QStringLiteral("KaynakID"), kaynakID}});
}

// Both conversions and both loadings write invoices.
TSonuc fltYetki(const TBaglam& b)
{
    const TDegerSonuc<QString> y = KullaniciYetkisi(b, QStringLiteral("ScrYetkiFaturalar"));
    if (!y)
        return y;
    // Only the value SALTOKUNUR refuses here; a failure to read the right is returned above as it
    // came, not turned into a refusal.
    if (y.deger == QStringLiteral("SALTOKUNUR"))
        return TSonuc::Reddet(kFaturaEklemeYetkisiYok);
    return TSonuc::Basarili();
}

// The source's lines that go: live and not invoiced; the order's marked
// ones only when asked. :KaynakID is the source.
QString fltSatirKosulu(TFaturalandirKaynak k, bool sadeceIsaretli, bool silinenlerDahil)
{
    // The test for >0 keeps a source id of 0 from gathering rows whose link is 0. A note's lines
    // are found by IrsBaslikID because their FaturaID is what the invoicing overwrites. For an
    // order with only its marked lines the result is "FaturaID>0 and FaturaID=:KaynakID and
    // Faturalandi=False and Silindi<>True and Faturalanacak=True".
    QString s = k == TFaturalandirKaynak::Siparis ? QStringLiteral("FaturaID>0 and FaturaID=:KaynakID")
                                                  : QStringLiteral("IrsBaslikID>0 and IrsBaslikID=:KaynakID");
    // This is what keeps a line from being invoiced twice: once flagged, it no longer meets the
    // condition of any later conversion or loading.
    s += QStringLiteral(" and Faturalandi=False");
    if (!silinenlerDahil)
        s += QStringLiteral(" and Silindi<>True");
    if (sadeceIsaretli)
        s += QStringLiteral(" and Faturalanacak=True");
    return s;
}

// The order's invoicing state from its lines, as its window's write-back
// derives it, so that lists show it at the commit.
TSonuc fltSiparisDurumu(const TBaglam& b, int siparisID)
{
    // The count has to follow the flagging of the lines, otherwise the state would be derived from
    // the flags as they were before this invoicing.
    const TDegerSonuc<TSiparisSayim> n = SiparisSatirSay(b, siparisID);
    if (!n)
        return n;
    return fltCalistir(
        b, QStringLiteral("Update ") + fltTablo(b.onEk) + QStringLiteral(" Set FtLanmaDurumKodu=:Durum Where CariHareketID=:ID"),
        {{QStringLiteral("Durum"), SiparisFaturaDurumu(n.deger.RcCount, n.deger.RcFaturalandi)},
         {QStringLiteral("ID"), siparisID}});
}

// Refused with kAktarilacakHareketYok when none of the source's lines is left to go.
TSonuc fltSatirVar(const TBaglam& b, TFaturalandirKaynak k, int kaynakID, bool sadeceIsaretli)
{
    // Deleted lines are not counted, so a source with nothing but deleted lines is refused,
    // although a note that passes takes its deleted lines along. Count(*) gives one row even when
    // nothing matches, so the number is read under its alias and compared with 0.
    const TDegerSonuc<QVariantMap> sayi = fltSatir(
        b, QStringLiteral("Select Count(*) as Adet From ") + fltTablo(b.onEk) + QStringLiteral(" Where ") +
               fltSatirKosulu(k, sadeceIsaretli, false),
        {{QStringLiteral("KaynakID"), kaynakID}});
    if (!sayi)
        return sayi;
    if (sayi.deger.value(QStringLiteral("Adet")).toInt() == 0)
        return TSonuc::Reddet(kAktarilacakHareketYok);
    return TSonuc::Basarili();
}

// The lines of the source into the invoice: an order's copied as invoice
// lines (dated and described as given), then flagged; a note's re-pointed.
TSonuc fltSatirlariAktar(const TBaglam& b, TFaturalandirKaynak k, int kaynakID, int faturaID, bool sadeceIsaretli,
                         int islemKodu, const QDateTime& tarih, const QString& aciklama)
{
    const QString t = fltTablo(b.onEk);
    const QVariantMap id{{QStringLiteral("KaynakID"), kaynakID}};

    // A note's deleted lines are re-pointed too, so they stay with the live ones. The date, the
    // description, the direction and the choice of marked lines play no part on this path, because
    // the rows remain what they were.
    if (k == TFaturalandirKaynak::Irsaliye) {
        // The same rows: their stock moved with the note.
        return fltCalistir(b,
                           QStringLiteral("Update ") + t + QStringLiteral(" Set FaturaID=:FaturaID, Faturalandi=True Where ") +
                               fltSatirKosulu(k, false, true),
                           {{QStringLiteral("FaturaID"), faturaID}, {QStringLiteral("KaynakID"), kaynakID}});
    }
    // The same text drives the copy and the flagging, so exactly the copied lines get flagged. The
    // new copies do not meet it, as their FaturaID is already the invoice's and no longer the
    // order's.
    const QString kosul = fltSatirKosulu(k, sadeceIsaretli, false);
    TSonuc s = FaturaSatirlariniKopyala(b, kosul, id, faturaID, islemKodu, tarih, aciklama);
    if (!s)
        return s;
    // Must follow the copy: the condition asks for Faturalandi=False, so flagging first would
    // leave nothing to copy. The mark Faturalanacak is cleared because the line has now gone.
    s = fltCalistir(b, QStringLiteral("Update ") + t + QStringLiteral(" Set Faturalandi=True, Faturalanacak=False Where ") + kosul,
                    id);
    if (!s)
        return s;
    return fltSiparisDurumu(b, kaynakID);
}

}  // namespace

// Reads the header back, joins it with the totals of the lines and runs the write-back statements
// built from both. It must be called after the lines are in place, or the totals would miss them.
TSonuc FaturalandirGeriYaz(const TBaglam& b, int faturaID)
{
    const TDegerSonuc<QVariantMap> h = fltSatir(
        b, QStringLiteral("Select * From ") + fltTablo(b.onEk) + QStringLiteral(" Where CariHareketID=:ID"),
        {{QStringLiteral("ID"), faturaID}});
    if (!h)
        return h;
    const TDegerSonuc<TFaturaToplami> t = FaturaToplamiOku(b, faturaID);
    if (!t)
        return t;
    // A column the row does not have gives an invalid value, which the conversions below turn into
    // 0 or an empty string.
    const auto m = [&](const char* a) { return h.deger.value(QString::fromLatin1(a)); };
    TFaturaGeriYazim v;
    v.CariHareketID = faturaID;
    v.IslemKodu = m("IslemKodu").toInt();
    v.CariID = m("CariID").toInt();
    v.DepoID = m("DepoID").toInt();
    v.Tarih = m("Tarih").toDateTime();
    v.EvrakNo = m("EvrakNo").toString();
    v.ChUnvan = m("ChUnvan").toString();
    v.FaturaAdresi = m("FaturaAdresi").toString();
    v.FaturaIli = m("FaturaIli").toString();
    v.FaturaIlce = m("FaturaIlce").toString();
    v.FaturaVergiNo = m("FaturaVergiNo").toString();
    v.FaturaVergiDairesi = m("FaturaVergiDairesi").toString();
    // The amounts come from the lines and not from the header, which for a new invoice is a copy
    // of its source's. Leaving tax and discount aside, an order with lines of 100, 200 and 300 and
    // only the first two marked has a copied header of 600, while its invoice must say 300.
    v.NetTutar = t.deger.NetTutar;
    v.TutarKDVHaric = t.deger.TutarKDVHaric;
    v.TutarKDVDahil = t.deger.TutarKDVDahil;
    v.IskontoTutar = t.deger.IskontoTutar;
    v.KDVTutar = t.deger.KDVTutar;
    // The amount in words is made from the net total, so that field has to be set before this
    // line.
    v.TutarYaziIle = FaturaTutarYazisi(b, v.NetTutar);
    // Without an account there is nothing the statements would write.
    return FaturaSorgulariCalistir(b, FaturaGeriYazimSorgulari(b.onEk, b.tur, v));
}

TSonuc FaturalandirYetkisi(const TBaglam& b)
{
    return fltYetki(b);
}

TDegerSonuc<QString> FaturalandirNumarasi(const TBaglam& b, const QString& evrakNo, const QString& onerilenNo, int islemKodu)
{
    // A number left as proposed is taken from the series now: the next
    // free one when another user took the proposed one meanwhile.
    QString no = evrakNo.trimmed();
    // With "A12" proposed, an entry of "A12 " is trimmed, found equal and drawn anew, while "B7"
    // is kept as typed.
    if (no.isEmpty() || no == onerilenNo) {
        const TNumaralama::KodSonucu k = TNumaralama::KodVer(b, FaturalandirNumaraSerisi(islemKodu), true);
        if (!k)
            return TSonuc(k);
        no = k.deger;
    }
    // A number drawn from the series goes through the same check as a typed one. The search looks
    // among invoices of this direction, and a result of 0 means that none has the number.
    const TDegerSonuc<int> ayni = FaturaEvrakNoBul(b, no, 0, islemKodu);
    if (!ayni)
        return TSonuc(ayni);
    if (ayni.deger != 0)
        return TSonuc::Reddet(no + QStringLiteral(" nolu Fatura Zaten Mevcut"));
    return no;
}

TSonuc FaturaSatirlariniKopyala(const TBaglam& b, const QString& kosul, const QVariantMap& p, int faturaID, int islemKodu,
                                const QDateTime& tarih, const QString& aciklama, const QStringList& ekSutunlar)
{
    vn::db::Connection& c = *b.baglanti;
    const QString t = fltTablo(b.onEk);
    // The table's real columns are needed because the Insert may only name those that exist;
    // without them no statement can be built.
    const vn::db::TableInfo* bilgi = c.tableInfo(t);
    if (!bilgi)
        return TSonuc::Veri(c.lastError(), QString());
    // The direction selects the kind code, kind name and type of an invoice line, which replace
    // those of the source, so that a copied order line of kind 201 becomes an invoice line of kind
    // 3.
    const TBelgeIsleme& fatura = BelgeBaslikIslemesi(TBelgeTuru::Fatura, islemKodu);
    QHash<QString, QString> satir =
        fltYerine({{"FaturaID", ":FaturaID"}, {"HareketTurKodu", ":SatirKodu"}, {"HareketTurAdi", ":SatirAdi"},
                   {"IslemTuru", ":SatirIslemTuru"}, {"Tarih", ":Tarih"}, {"Aciklama", ":Aciklama"}});
    // Mapping a name to itself makes fltKopyaSql copy that column from the source row even when it
    // is not in the list. A name given here must not be one of the six set above, because the
    // insert would replace its placeholder with the source's value.
    for (const QString& ek : ekSutunlar)
        satir.insert(ek.toLower(), ek);
    // The condition's own parameters are kept beside the six added below. They must not share a
    // name with them, or the caller's value would be overwritten; the order path therefore uses
    // KaynakID.
    QVariantMap d = p;
    d.insert(QStringLiteral("FaturaID"), faturaID);
    d.insert(QStringLiteral("SatirKodu"), fatura.satirKodu);
    d.insert(QStringLiteral("SatirAdi"), QString::fromUtf8(fatura.satirAdi));
    d.insert(QStringLiteral("SatirIslemTuru"), QString::fromUtf8(fatura.satirIslemTuru));
    d.insert(QStringLiteral("Tarih"), tarih);
    d.insert(QStringLiteral("Aciklama"), aciklama);
    // The copies are asked for in the source's id order, the order in which line lists are sorted.
    // As the Order By is appended here, the condition must not bring its own.
    return fltCalistir(b, fltKopyaSql(*bilgi, t, satir, kosul + QStringLiteral(" Order By CariHareketID")), d);
}

const QStringList& FaturalandirSutunlari()
{
    // Built once, on the first call. Each piece of the literal ends with a space, as adjacent
    // literals are joined without one: a missing space would fuse two names into one the table
    // lacks, and both columns would silently drop out of the copies. CariHareketID is not listed,
    // so a copy gets an id of its own.
    static const QStringList s = QStringLiteral(
        "CariID Tarih Aciklama Borc Alacak IslemKodu IslemTuru OdemeKodu OdemeSekli VadeTarihi KasaBankaID "
        "KasaBankaAdi EvrakNo HareketTurKodu HareketTurAdi Tutar Silindi SilmeTarih SilmeSaat StokID StokKoduTXT "
        "Barkod StokAdi StokBirim Miktar BFiyat GirenStokMik CikanStokMik GirenStokTutar CikanStokTutar ChUnvan "
        "KdvDahil KDVOran KDVTutar IskOran1 IskOran2 IskOran3 IskOran4 IskOran5 IskontoTutar FaturaAdresi "
        "FaturaIli FaturaIlce FaturaVergiNo FaturaVergiDairesi FaturaID TutarKDVHaric TutarKDVDahil TutarYaziIle "
        "NetTutar OdemeYapilanHareketID HareketOdenenTutar VadeUyariVer GunOnceUyar CS_KesideYeri CS_BankaBilgisi "
        "CS_KefilAdi CS_KefilAdresi CS_KimeAitKodu CS_EvrakDurumKodu TaksitTakipID OdemeTarihi CiroAnaHareketID "
        "CiroCariID CiroTarihi DepoID BagliFaturaID FtLanmaDurumKodu Faturalandi Faturalanacak TeklifDurumu "
        "TeklifOnayTarihi TeklifOnayACiklama TeklifSartlari Bakiye BakiyeBorc BakiyeAlacak DepoAdi IrsaliyeTarihi "
        "IrsaliyeNo IskTutar_Manuel OTVAktif OTVOran OTVTutar TevkifatKullan TevkifatPayOran TevkifatPaydaOran "
        "OIVAktif OIVOran OIVTutar TevkifatTutar")
                                     .split(u' ');
    return s;
}

QString FaturalandirNumaraSerisi(int islemKodu)
{
    return QString::fromLatin1(BelgeBaslikIslemesi(TBelgeTuru::Fatura, islemKodu).numaraSerisi);
}

Query FaturalandirKaynakSorgusu(const QString& onEk, int kaynakID)
{
    // An id of 0 or below gives no row.
    return {QStringLiteral("Select * From ") + fltTablo(onEk) +
                QStringLiteral(" Where Silindi=False and CariHareketID>0 and CariHareketID=:ID"),
            {{QStringLiteral("ID"), kaynakID}}};
}

Query FaturalandirSatirSorgusu(const QString& onEk, TFaturalandirKaynak k, int kaynakID)
{
    const QString t = fltTablo(onEk);
    const QString bag = k == TFaturalandirKaynak::Siparis ? QStringLiteral("FaturaID") : QStringLiteral("IrsBaslikID");
    // The warehouse name is fetched by a subselect, so a line whose warehouse is not found is
    // still listed, with an empty name, where an inner join would lose it.
    return {QStringLiteral("Select (select DepoAdi from ") + onEk + QStringLiteral("DepoTanim where ") + onEk +
                QStringLiteral("DepoTanim.DepoID=") + t + QStringLiteral(".DepoID) as HSB_DepoAdi, ") + t +
                QStringLiteral(".* From ") + t + QStringLiteral(" Where Silindi<>True and ") + bag +
                QStringLiteral(">0 and ") + bag + QStringLiteral("=:ID Order By CariHareketID"),
            {{QStringLiteral("ID"), kaynakID}}};
}

TDegerSonuc<int> Faturalandir(const TBaglam& b, const TFaturalandirGirdi& g)
{
    // Comes first because the helpers below use the connection without testing it.
    if (!b.baglanti)
        return fltBaglantiYok();
    const TSonuc yetki = fltYetki(b);
    if (!yetki)
        return yetki;
    // The header's kind is part of the search, so the id of a document of another kind finds
    // nothing and is refused.
    const int kod = g.Kaynak == TFaturalandirKaynak::Siparis ? 200 : 300;
    const QString t = fltTablo(b.onEk);
    const TDegerSonuc<QVariantMap> kaynak = fltSatir(
        b, QStringLiteral("Select IslemKodu From ") + t +
               QStringLiteral(" Where Silindi=False and HareketTurKodu=:Kod and CariHareketID>0 and CariHareketID=:ID"),
        {{QStringLiteral("Kod"), kod}, {QStringLiteral("ID"), g.KaynakID}});
    if (!kaynak)
        return kaynak;
    if (kaynak.deger.isEmpty())
        return TSonuc::Reddet(kAktarilacakHareketYok);
    // The direction is taken from the source and not from the input; it decides the number series
    // and the kinds of the new header and lines.
    const int islem = kaynak.deger.value(QStringLiteral("IslemKodu")).toInt();
    vn::db::Connection& c = *b.baglanti;
    const vn::db::TableInfo* bilgi = c.tableInfo(t);
    if (!bilgi)
        return TSonuc::Veri(c.lastError(), QString());

    // The choice of marked lines exists for orders only; for a note it is ignored and all its
    // lines go.
    const bool sadeceIsaretli = g.Kaynak == TFaturalandirKaynak::Siparis && g.SadeceIsaretli;
    // Filled inside the callback, which captures it by reference, and returned only after the
    // callback has succeeded.
    int yeni = 0;
    const TSonuc s = FaturaIslemi(b, [&]() -> TSonuc {
        // Runs before the number is drawn and before the first write, so a source with nothing
        // left uses up no number and leaves no empty header.
        const TSonuc var = fltSatirVar(b, g.Kaynak, g.KaynakID, sadeceIsaretli);
        if (!var)
            return var;
        const TDegerSonuc<QString> numara = FaturalandirNumarasi(b, g.EvrakNo, g.OnerilenNo, islem);
        if (!numara)
            return numara;
        const QString no = numara.deger;

        // Only these six columns differ from the source's header; the account, addresses,
        // warehouse and the other listed columns are copied from it.
        const QHash<QString, QString> baslik =
            fltYerine({{"HareketTurKodu", ":BaslikKodu"}, {"HareketTurAdi", ":BaslikAdi"}, {"IslemTuru", ":IslemTuru"},
                       {"Tarih", ":Tarih"}, {"Aciklama", ":Aciklama"}, {"EvrakNo", ":EvrakNo"}});
        const TBelgeIsleme& fatura = BelgeBaslikIslemesi(TBelgeTuru::Fatura, islem);
        TSonuc e = fltCalistir(b, fltKopyaSql(*bilgi, t, baslik, QStringLiteral("CariHareketID=:KaynakID")),
                                         {{QStringLiteral("BaslikKodu"), fatura.baslikKodu},
                                          {QStringLiteral("BaslikAdi"), QString::fromUtf8(fatura.baslikAdi)},
                                          {QStringLiteral("IslemTuru"), QString::fromUtf8(fatura.baslikIslemTuru)},
                                          {QStringLiteral("Tarih"), g.Tarih},
                                          {QStringLiteral("Aciklama"), g.Aciklama},
                                          {QStringLiteral("EvrakNo"), no},
                                          {QStringLiteral("KaynakID"), g.KaynakID}});
        if (!e)
            return e;
        // Must be read before the lines are copied: they are inserted into the same table, and the
        // last id would then be a line's.
        yeni = c.lastInsertId().toInt();
        // An id that cannot be read converts to 0. Going on with it would tie the source and its
        // lines to no invoice, so the work ends here with an error.
        if (yeni <= 0)
            return TSonuc::Veri(QStringLiteral("Faturanın numarası okunamadı."), QString());
        e = fltKaynakBagla(b, g.KaynakID, yeni);
        if (!e)
            return e;
        const TSonuc satirlar =
            fltSatirlariAktar(b, g.Kaynak, g.KaynakID, yeni, sadeceIsaretli, islem, g.Tarih, g.Aciklama);
        if (!satirlar)
            return satirlar;
        // The last step, as it needs both header and lines; its result decides the outcome of the
        // whole callback.
        return FaturalandirGeriYaz(b, yeni);
    });
    // On failure the variable may already hold the id of a header that was not kept, so the error
    // is returned and never that id.
    if (!s)
        return s;
    return yeni;
}

Query YukleHedefSorgusu(const QString& onEk, int tur, int hedefID)
{
    TBelgeListeTanimi t{QStringLiteral("%1.CariHareketID>0 and %1.CariHareketID=:HedefID").arg(fltTablo(onEk)), -1,
                        QStringLiteral("CariHareketID, CariID, IslemKodu, IslemTuru, EvrakNo, Tarih, Tutar, DepoID"),
                        true};
    TBelgeListeFiltresi f;
    f.IslemKodu = -1;
    Query q = BelgeListeSorgusu(t, f, onEk, tur);
    // The list builder receives the condition as plain text, so the placeholder written into it
    // above is bound here.
    q.bind(QStringLiteral("HedefID"), hedefID);
    return q;
}

Query YukleAdaySorgusu(const QString& onEk, int tur, TFaturalandirKaynak k, int cariID, int islemKodu, int durum)
{
    const QString ch = fltTablo(onEk);
    const bool siparis = k == TFaturalandirKaynak::Siparis;
    // Quotes carry TeklifDurumu 1; an order's is 0 (the default) or 2.
    QString kosul = siparis ? QStringLiteral("%1.HareketTurKodu=200 and %1.TeklifDurumu<>1").arg(ch)
                            : QStringLiteral("%1.HareketTurKodu=300 and %1.Faturalandi=False").arg(ch);
    // A state of 1 adds "FtLanmaDurumKodu=:Durum" for an order; -1 adds nothing, and a note
    // ignores the state altogether.
    if (siparis && durum >= 0)
        kosul += QStringLiteral(" and %1.FtLanmaDurumKodu=:Durum").arg(ch);
    // The counts of a candidate's lines read the lines' index alone.
    const QString say = QStringLiteral("(Select Count(*) From ") + ch + QStringLiteral(" S Where S.") +
                        QLatin1String(siparis ? "FaturaID" : "IrsBaslikID") +
                        QStringLiteral("=%1.CariHareketID and S.Silindi=False");
    // The counting text is left without its closing bracket on purpose: the first use closes it at
    // once as RcCount, the second adds the test for invoiced lines and then closes it as
    // RcFaturalandi. An order with five live lines, two of them invoiced, shows 5 and 2.
    TBelgeListeTanimi t{kosul, -1,
                        QStringLiteral("CariHareketID, CariID, IslemKodu, IslemTuru, EvrakNo, Tarih, Tutar, KDVTutar, "
                                       "IskontoTutar, TutarKDVHaric, TutarKDVDahil, Aciklama, FaturaAdresi, FaturaIli, "
                                       "FaturaIlce, FaturaVergiNo, FaturaVergiDairesi, FtLanmaDurumKodu"),
                        true, say + QStringLiteral(") as RcCount, ") + say +
                                  QStringLiteral(" and S.Faturalandi=True) as RcFaturalandi, ")};
    TBelgeListeFiltresi f;
    f.IslemKodu = islemKodu;
    f.Cariler = {cariID};
    // The id follows the date so that documents of the same date keep a fixed order.
    f.Siralama = ch + QStringLiteral(".Tarih, ") + ch + QStringLiteral(".CariHareketID");
    Query q = BelgeListeSorgusu(t, f, onEk, tur);
    // The test must stay the same as the one that added the placeholder, so that the value is
    // bound exactly when the text asks for it.
    if (siparis && durum >= 0)
        q.bind(QStringLiteral("Durum"), durum);
    return q;
}

TSonuc FaturayaYukle(const TBaglam& b, TFaturalandirKaynak k, int hedefID, int kaynakID)
{
    if (!b.baglanti)
        return fltBaglantiYok();
    const TSonuc yetki = fltYetki(b);
    if (!yetki)
        return yetki;
    const QString t = fltTablo(b.onEk);
    // The host's account and direction are read from its row, and the source is then searched with
    // both, so a caller cannot pair documents that differ in either.
    const TDegerSonuc<QVariantMap> hedef = fltSatir(
        b, QStringLiteral("Select IslemKodu, CariID From ") + t +
               QStringLiteral(" Where Silindi=False and CariHareketID>0 and CariHareketID=:ID"),
        {{QStringLiteral("ID"), hedefID}});
    if (!hedef)
        return hedef;
    if (hedef.deger.isEmpty())
        return TSonuc::Reddet(kAktarilacakHareketYok);
    const int islem = hedef.deger.value(QStringLiteral("IslemKodu")).toInt();
    // Only a candidate of the host: its account and direction, an order
    // that is no quote, a note not yet invoiced.
    const bool siparis = k == TFaturalandirKaynak::Siparis;
    const TDegerSonuc<QVariantMap> kaynak = fltSatir(
        b, QStringLiteral("Select Tarih, Aciklama From ") + t +
               QStringLiteral(" Where Silindi=False and CariHareketID>0 and CariHareketID=:ID and CariID=:CariID and "
                              "IslemKodu=:IslemKodu and ") +
               (siparis ? QStringLiteral("HareketTurKodu=200 and TeklifDurumu<>1")
                        : QStringLiteral("HareketTurKodu=300 and Faturalandi=False")),
        {{QStringLiteral("ID"), kaynakID},
         {QStringLiteral("CariID"), hedef.deger.value(QStringLiteral("CariID")).toInt()},
         {QStringLiteral("IslemKodu"), islem}});
    if (!kaynak)
        return kaynak;
    // A document cannot be loaded into itself. A source that fails any of the conditions above
    // looks the same as one that does not exist, and gets the same refusal.
    if (kaynak.deger.isEmpty() || kaynakID == hedefID)
        return TSonuc::Reddet(kAktarilacakHareketYok);
    return FaturaIslemi(b, [&]() -> TSonuc {
        // Loading takes the uninvoiced live lines whether marked or not. Of an order with three
        // lines, one already invoiced, the other two go.
        TSonuc s = fltSatirVar(b, k, kaynakID, false);
        if (!s)
            return s;
        s = fltSatirlariAktar(b, k, kaynakID, hedefID, false, islem,
                                     kaynak.deger.value(QStringLiteral("Tarih")).toDateTime(),
                                     kaynak.deger.value(QStringLiteral("Aciklama")).toString());
        if (!s)
            return s;
        // Only a note's header is tied to the host, since a note is used up by one invoice. An
        // order's header gets just its invoicing state, set with its lines, and is not tied to the
        // host.
        if (!siparis) {
            const TSonuc e = fltKaynakBagla(b, kaynakID, hedefID);
            if (!e)
                return e;
        }
        // The host's balance holds what it now has at the commit.
        return FaturaToplamlariniYenile(b, hedefID);
    });
}
