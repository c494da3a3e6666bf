/*
 * Defines what the order, quote and invoice report lists read, names the state and direction of a
 * row, and deletes an order or quote. Orders and quotes share header code 200 and differ by
 * TeklifDurumu. The two counts selected with each row feed SiparisFtrldirmaDurumTXT, which leaves
 * the decision to SiparisFaturaDurumu, so the list and the write-back follow one rule.
 */
#include "documents/SiparisListKurali.h"

#include "core/Baglam.h"
#include "documents/FaturaKurali.h"
#include "documents/SiparisKurali.h"

using vn::db::Query;


// In SQL a NULL TeklifDurumu does not satisfy "<>1", hence the separate IS NULL test for orders.
// The %1 in ekSutunlar is still unfilled on return and marks the places of the table name; the
// closing comma there lets further columns follow.
TBelgeListeTanimi SiparisListeTanimi(bool teklif)
{
    // An order entered as such may carry no quote state at all.
    TBelgeListeTanimi t{teklif ? QStringLiteral("HareketTurKodu=200")
                               : QStringLiteral("HareketTurKodu=200 and (TeklifDurumu<>1 or TeklifDurumu IS NULL)"),
                        -1,
                        QStringLiteral("CariHareketID, CariID, IslemKodu, IslemTuru, DepoID, EvrakNo, Tarih, Tutar, "
                                       "NetTutar, Borc, Alacak, KDVTutar, IskontoTutar, TutarKDVHaric, TutarKDVDahil, "
                                       "Aciklama, FtLanmaDurumKodu, TeklifDurumu, TeklifOnayTarihi, ChUnvan, "
                                       "FaturaAdresi, FaturaIli, FaturaIlce, FaturaVergiNo, FaturaVergiDairesi "),
                        false};
    // Both counts from the lines' covering index (FaturaID, Silindi, ..., Faturalandi).
    t.ekSutunlar = QStringLiteral("(select Count(*) From %1 alsCh1 Where alsCh1.Faturalandi=True "
                                  "and alsCh1.Silindi=False and alsCh1.FaturaID=%1.CariHareketID) as RcFaturalandi, "
                                  "(select Count(*) From %1 alsCh2 Where alsCh2.Silindi=False and "
                                  "alsCh2.FaturaID=%1.CariHareketID) as RcCount, ");
    return t;
}

TBelgeListeTanimi FaturaRaporListeTanimi()
{
    TBelgeListeTanimi t = FaturaListeTanimi();
    t.baslikKosulu = QStringLiteral("HareketTurKodu=2");
    // The added text starts with a comma, so the field list taken from FaturaListeTanimi must be
    // neither empty nor end in a comma.
    t.alanlar += QStringLiteral(", FaturaTurID, ChUnvan, NetTutar ");
    return t;
}

QString SiparisFtrldirmaDurumTXT(int rcCount, int rcFaturalandi)
{
    switch (SiparisFaturaDurumu(rcCount, rcFaturalandi)) {
    case 1:
        return QStringLiteral("FATURALANDI");
    case 2:
        return QStringLiteral("BİR KISMI FATURALANDI");
    default:
        return QStringLiteral("BEKLİYOR");
    }
}

QString SiparisTTIslemTuruTXT(int islemKodu, int teklifDurumu)
{
    // The same code means opposite directions: IslemKodu 0 is a received order but a given quote.
    // A TeklifDurumu other than 1 is named as an order.
    if (teklifDurumu == 1)
        return islemKodu == 0 ? QStringLiteral("VERİLEN-TEKLİF") : QStringLiteral("ALINAN-TEKLİF");
    return islemKodu == 0 ? QStringLiteral("ALINAN-SİPARİŞLER") : QStringLiteral("VERİLEN-SİPARİŞLER");
}

QString SiparisListeIslemTuru(bool teklif, int islemKodu)
{
    // The directions are mirrored here as well, but the list being shown decides between order and
    // quote, not the row's own state.
    if (teklif)
        return islemKodu == 0 ? QStringLiteral("VERİLEN TEKLİFLER") : QStringLiteral("ALINAN TEKLİFLER");
    return islemKodu == 0 ? QStringLiteral("ALINAN SİPARİŞLER") : QStringLiteral("VERİLEN SİPARİŞLER");
}

TSonuc SiparisSil(const TBaglam& b, int siparisID, const QDateTime& simdi)
{
    // With an id of 0, a test on FaturaID alone would match every row whose FaturaID is 0, so
    // nothing is run; the line statement repeats the guard with "FaturaID<>0".
    if (siparisID == 0)
        return TSonuc::Basarili();
    const QString tablo = b.onEk + QStringLiteral("CariHareket");
    // The moment is split over two columns: a delete at 14:05:09 stores the day at midnight in
    // SilmeTarih and the text "14:05:09" in SilmeSaat.
    const Query::Params p{{QStringLiteral("SilmeTarih"), QDateTime(simdi.date(), QTime(0, 0))},
                          {QStringLiteral("SilmeSaat"), simdi.time().toString(QStringLiteral("HH:mm:ss"))},
                          {QStringLiteral("ID"), siparisID}};
    const QString set = QStringLiteral("Update ") + tablo +
                        QStringLiteral(" Set Silindi=True, SilmeTarih=:SilmeTarih, SilmeSaat=:SilmeSaat Where ");
    return FaturaIslemi(b, [&] {
        return FaturaSorgulariCalistir(
            b, {Query{set + QStringLiteral("FaturaID<>0 and FaturaID=:ID"), p},
                Query{set + QStringLiteral("CariHareketID=:ID"), p}});
    });
}
