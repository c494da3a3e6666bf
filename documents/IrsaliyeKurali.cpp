/*
 * Builds and runs the statements behind a dispatch note. Headers and lines sit in the same
 * CariHareket table, and a line finds its header through IrsBaslikID. The functions that return a
 * Query or a list definition only put together text and bound values, while the write-back and the
 * deletion run theirs inside FaturaIslemi. Deletion first reads the link to the invoice, then
 * flags the rows, and last has the invoice's own sums rewritten if the note was invoiced.
 */
#include "documents/IrsaliyeKurali.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "documents/BelgeKurali.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QSqlQuery>

using vn::db::Query;

QString IrsaliyeIslemTuru(int islemKodu)
{
    return QString::fromUtf8(BelgeBaslikIslemesi(TBelgeTuru::Irsaliye, islemKodu).baslikIslemTuru);
}

// Uses the invoice's number search, narrowed to notes by the header code. That code is taken from
// the posting row of 0 for both directions; the real direction travels separately as islemKodu.
TDegerSonuc<int> IrsaliyeEvrakNoBul(const TBaglam& b, const QString& no, int cariHareketID, int islemKodu)
{
    return FaturaEvrakNoBul(b, no, cariHareketID, islemKodu,
                            BelgeBaslikIslemesi(TBelgeTuru::Irsaliye, 0).baslikKodu);
}

// The date and number are bound in both cases: when faturalandi drops Tarih and EvrakNo from the
// text, IrsaliyeTarihi and IrsaliyeNo still use the same two parameters.
QList<Query> IrsaliyeGeriYazimSorgulari(const QString& onEk, const TFaturaGeriYazim& v, bool faturalandi,
                                        int bagliFaturaID)
{
    // Without an account the first statement would write CariID 0 into the note's live lines, and
    // without an id neither statement has a note to match. The empty list tells the caller that
    // there is nothing to run.
    if (v.CariHareketID == 0 || v.CariID == 0)
        return {};
    const QString tablo = onEk + QStringLiteral("CariHareket");
    // Any code other than 0 counts as incoming, as in the kind text.
    const bool gelen = v.IslemKodu != 0;
    // An invoiced note's lines carry the invoice's date and number.
    Query satirlar{QStringLiteral("Update ") + tablo + QStringLiteral(" Set ") +
                       (faturalandi ? QString() : QStringLiteral("Tarih=:Tarih, EvrakNo=:EvrakNo, ")) +
                       QStringLiteral("IrsaliyeTarihi=:Tarih, IrsaliyeNo=:EvrakNo, CariID=:CariID, "
                                      "HareketTurKodu=:HareketTurKodu, BagliFaturaID=:BagliFaturaID, DepoID=:DepoID, "
                                      "ChUnvan=:ChUnvan, FaturaAdresi=:FaturaAdresi, FaturaIli=:FaturaIli, "
                                      "FaturaIlce=:FaturaIlce, FaturaVergiNo=:FaturaVergiNo, "
                                      "FaturaVergiDairesi=:FaturaVergiDairesi "
                                      "Where Silindi<>True and IrsBaslikID>0 and IrsBaslikID=:IrsBaslikID"),
                   {{QStringLiteral("Tarih"), v.Tarih},
                    {QStringLiteral("EvrakNo"), v.EvrakNo},
                    {QStringLiteral("CariID"), v.CariID},
                    {QStringLiteral("HareketTurKodu"), BelgeBaslikIslemesi(TBelgeTuru::Irsaliye, 0).satirKodu},
                    {QStringLiteral("BagliFaturaID"), bagliFaturaID},
                    {QStringLiteral("DepoID"), v.DepoID},
                    {QStringLiteral("ChUnvan"), v.ChUnvan},
                    {QStringLiteral("FaturaAdresi"), v.FaturaAdresi},
                    {QStringLiteral("FaturaIli"), v.FaturaIli},
                    {QStringLiteral("FaturaIlce"), v.FaturaIlce},
                    {QStringLiteral("FaturaVergiNo"), v.FaturaVergiNo},
                    {QStringLiteral("FaturaVergiDairesi"), v.FaturaVergiDairesi},
                    {QStringLiteral("IrsBaslikID"), v.CariHareketID}}};
    // Tutar and NetTutar both take the net sum through the one parameter :Tutar. The net stands on
    // one side only: 118 on an outgoing note gives Borc 118 and Alacak 0, on an incoming one Borc
    // 0 and Alacak 118.
    Query baslik{QStringLiteral("Update ") + tablo +
                     QStringLiteral(" Set DepoID=:DepoID, Tutar=:Tutar, NetTutar=:Tutar, Borc=:Borc, Alacak=:Alacak, "
                                    "TutarKDVHaric=:TutarKDVHaric, TutarKDVDahil=:TutarKDVDahil, "
                                    "IskontoTutar=:IskontoTutar, KDVTutar=:KDVTutar, TutarYaziIle=:TutarYaziIle "
                                    "Where Silindi=False and CariHareketID=:CariHareketID"),
                 {{QStringLiteral("DepoID"), v.DepoID},
                  {QStringLiteral("Tutar"), v.NetTutar},
                  {QStringLiteral("Borc"), gelen ? 0.0 : v.NetTutar},
                  {QStringLiteral("Alacak"), gelen ? v.NetTutar : 0.0},
                  {QStringLiteral("TutarKDVHaric"), v.TutarKDVHaric},
                  {QStringLiteral("TutarKDVDahil"), v.TutarKDVDahil},
                  {QStringLiteral("IskontoTutar"), v.IskontoTutar},
                  {QStringLiteral("KDVTutar"), v.KDVTutar},
                  // A note has no amount in words.
                  {QStringLiteral("TutarYaziIle"), QStringLiteral(" ")},
                  {QStringLiteral("CariHareketID"), v.CariHareketID}}};
    return {satirlar, baslik};
}

TSonuc IrsaliyeGeriYaz(const TBaglam& b, const TFaturaGeriYazim& v, bool faturalandi, int bagliFaturaID)
{
    const QList<Query> sorgular = IrsaliyeGeriYazimSorgulari(b.onEk, v, faturalandi, bagliFaturaID);
    // Nothing to write counts as success, and no transaction is started for it.
    if (sorgular.isEmpty())
        return TSonuc::Basarili();
    return FaturaIslemi(b, [&] { return FaturaSorgulariCalistir(b, sorgular); });
}

// The paid sum needs a subselect of its own because its rows point at the note through
// OdemeYapilanHareketID, not IrsBaslikID. Joined to the lines they would be counted once per line:
// 50 paid on a note of two lines would come out as 100. With no matching rows Sum gives NULL
// rather than 0.
Query IrsaliyeTutarSorgusu(const QString& onEk, int irsaliyeID)
{
    const QString t = onEk + QStringLiteral("CariHareket");
    return {QStringLiteral("Select Sum(TutarKDVHaric) as TT_TutarKDVHaric, Sum(KDVTutar) as TT_KDVTutar, "
                           "Sum(TutarKDVDahil) as TT_TutarKDVDahil, Sum(IskontoTutar) as TT_IskontoTutar, "
                           "Sum(OTVTutar) as TT_OTVTutar, Sum(OIVTutar) as TT_OIVTutar, "
                           "Sum(TevkifatTutar) as TT_TevkifatTutar, Sum(Tutar) as TT_NetTutar, "
                           "(Select Sum(Tutar) From ") +
                t +
                QStringLiteral(" Where Silindi=False and OdemeYapilanHareketID=:ID) as TT_OdenenTutar From ") + t +
                QStringLiteral(" Where Silindi=False and IrsBaslikID>0 and IrsBaslikID=:ID"),
            {{QStringLiteral("ID"), irsaliyeID}}};
}

// The %1 marks are left in the texts as the place of the table name. The extra columns end in a
// comma, so further columns have to follow them. COALESCE makes a note without live lines show 0
// instead of NULL.
TBelgeListeTanimi IrsaliyeListeTanimi()
{
    TBelgeListeTanimi t{QStringLiteral("HareketTurKodu=300"), -1,
                        QStringLiteral("CariHareketID, CariID, IslemKodu, IslemTuru, DepoID, EvrakNo, Tarih, Tutar, "
                                       "NetTutar, Borc, Alacak, KDVTutar, IskontoTutar, TutarKDVHaric, TutarKDVDahil, "
                                       "Aciklama, Faturalandi, BagliFaturaID, ChUnvan, FaturaAdresi, FaturaIli, "
                                       "FaturaIlce, FaturaVergiNo, FaturaVergiDairesi "),
                        false};
    // The invoice's number joined by its id, under a name of its own; the
    // lines' sum from the notes' covering index (id, deleted flag, amount), so
    // that no line row is read. Not the header's NetTutar: it is written at
    // the note's closing, and the invoice may change the lines after.
    t.ekSutunlar = QStringLiteral("HSB_BF.BF_EvrakNo as HSB_BagliFaturaNo, (Select COALESCE(Sum(IS1.Tutar), 0) From %1 "
                                  "IS1 Where IS1.IrsBaslikID=%1.CariHareketID and IS1.Silindi=False) as HSB_NetTutar, ");
    // A left join, so that notes without an invoice stay in the list. The subselect renames its
    // columns because the invoice comes from the same table: a plain EvrakNo or CariHareketID
    // would be ambiguous beside the note's own.
    t.ekBirlesimler = QStringLiteral(" LEFT JOIN (Select CariHareketID as BF_ID, EvrakNo as BF_EvrakNo From %1) HSB_BF "
                                     "ON HSB_BF.BF_ID=%1.BagliFaturaID");
    return t;
}

namespace {

// The note's invoiced state and invoice, read inside the transaction.
struct IrsDurum {
    bool bulundu = false;
    bool faturalandi = false;
    int bagliFaturaID = 0;
};

// A note that is missing or already deleted is no error: the defaults come back, and the deletion
// then treats it as not invoiced. Only a failed query gives a failure, with the converted
// statement.
TDegerSonuc<IrsDurum> irsDurumOku(const TBaglam& b, int id)
{
    const Query q{QStringLiteral("Select Faturalandi, BagliFaturaID From ") + b.onEk +
                      QStringLiteral("CariHareket Where Silindi=False and CariHareketID=:ID"),
                  {{QStringLiteral("ID"), id}}};
    const QString sql = TFonkDB::MSSQLSorgu(q.sql, b.tur);
    QSqlQuery s = b.baglanti->query(sql, q.paramMap());
    if (!s.isActive())
        return TSonuc::Veri(b.baglanti->lastError(), sql);
    IrsDurum d;
    if (s.next()) {
        d.bulundu = true;
        d.faturalandi = s.value(0).toBool();
        d.bagliFaturaID = s.value(1).toInt();
    }
    // Releases the result before the updates that follow on the same connection.
    s.finish();
    return d;
}

// The invoice's header takes the sums of its live lines by its own write-back.
TSonuc irsFaturaGeriYaz(const TBaglam& b, int faturaID)
{
    vn::db::Dataset fatura(b.baglanti);
    fatura.setReadOnly(true);
    fatura.setSql(QStringLiteral("Select * From ") + b.onEk +
                  QStringLiteral("CariHareket Where Silindi=False and CariHareketID=:ID"));
    fatura.setParam(QStringLiteral("ID"), faturaID);
    TSonuc acildi = TFonkDB::Ac(b, fatura);
    // A failed opening is passed on as it is. An invoice that is no longer live has no header to
    // rewrite, so the successful opening is returned and the note's deletion still goes through.
    if (!acildi || fatura.isEmpty())
        return acildi;
    // Read after the note's lines were flagged, so they no longer count: lines of 100 and 50, with
    // the 50 from the deleted note, leave 100.
    const TDegerSonuc<TFaturaToplami> t = FaturaToplamiOku(b, faturaID);
    if (!t)
        return t;
    TFaturaGeriYazim v = TFaturaGeriYazim::Oku(fatura, t.deger);
    // Made from the new net before the statements are built, so that the words and the figure
    // agree.
    v.TutarYaziIle = FaturaTutarYazisi(b, v.NetTutar);
    // Opens no transaction of its own; it belongs to the one IrsaliyeSil has started.
    return FaturaSorgulariCalistir(b, FaturaGeriYazimSorgulari(b.onEk, b.tur, v));
}

}  // namespace

TSonuc IrsaliyeSil(const TBaglam& b, int irsaliyeID)
{
    if (irsaliyeID <= 0)
        return TSonuc::Basarili();
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    const QString tablo = b.onEk + QStringLiteral("CariHareket");
    const Query::Params id{{QStringLiteral("ID"), irsaliyeID}};
    return FaturaIslemi(b, [&]() -> TSonuc {
        // Must come before the flagging: irsDurumOku sees live rows only, so afterwards it would
        // find nothing and the invoice would keep the sums of the deleted lines.
        const TDegerSonuc<IrsDurum> d = irsDurumOku(b, irsaliyeID);
        if (!d)
            return d;
        // The condition IrsBaslikID<>0 keeps the second update to rows that belong to a note.
        TSonuc s = FaturaSorgulariCalistir(
            b, {Query{QStringLiteral("Update ") + tablo + QStringLiteral(" Set Silindi=True Where CariHareketID=:ID"), id},
                Query{QStringLiteral("Update ") + tablo +
                          QStringLiteral(" Set Silindi=True Where IrsBaslikID<>0 and IrsBaslikID=:ID"),
                      id}});
        if (!s || !d.deger.faturalandi || d.deger.bagliFaturaID <= 0)
            return s;
        // Its result becomes that of the whole transaction, so a failure here also takes back the
        // flags set above.
        return irsFaturaGeriYaz(b, d.deger.bagliFaturaID);
    });
}
