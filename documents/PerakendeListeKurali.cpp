/*
 * Adapts the shared document list to the till's receipts and decides what a cashier may do with a
 * row. The listing query carries the cashier's two rights on each row, and PerkListeIslemReddi
 * takes a delete right together with the row's account and amount, answering with a refusal text
 * or an empty string. Deleting only marks rows: PerkSatisSilSorgulari builds the updates and
 * PerkSatisSil runs them.
 */
#include "documents/PerakendeListeKurali.h"

#include "core/Baglam.h"
#include "core/TutarKurali.h"
#include "documents/FaturaKurali.h"

using vn::db::Query;

TBelgeListeTanimi PerkSatisListeTanimi()
{
    // The columns the grid, the export and the prints read, not the whole row.
    return {QStringLiteral("HareketTurKodu=2"), 1,
            QStringLiteral("CariHareketID, CariID, IslemKodu, IslemTuru, HareketTurKodu, DepoID, EvrakNo, Tarih, Tutar, "
                           "NetTutar, Borc, Alacak, KDVTutar, IskontoTutar, TutarKDVHaric, TutarKDVDahil, Aciklama, "
                           "FaturaAdresi, FaturaIli, FaturaIlce, FaturaVergiNo, FaturaVergiDairesi "),
            true};
}

Query PerkSatisListeSorgusu(const TBelgeListeFiltresi& f, const QString& onEk, int tur, int kasiyerID)
{
    Query q = BelgeListeSorgusu(PerkSatisListeTanimi(), f, onEk, tur);
    // The rights are the session's, the same on every row: read with the
    // rows, so a later login counts from the next listing on.
    const auto yetki = [&](const char* alan, const char* ad) {
        // COALESCE turns a missing card or an unset right into 0. Each piece ends in a comma
        // because it is placed before the existing columns.
        return QStringLiteral("COALESCE((Select HSB_KS.") + QLatin1String(alan) + QStringLiteral(" From ") + onEk +
               QStringLiteral("ChKart HSB_KS Where HSB_KS.CariID=:AktifKasiyerID), 0) as ") + QLatin1String(ad) +
               QStringLiteral(", ");
    };
    const QString secim = QStringLiteral("Select ");
    // The insertion below works by position, so the statement has to begin with exactly this text.
    Q_ASSERT(q.sql.startsWith(secim));
    q.sql.insert(secim.size(), yetki("PerkDuzeltYetkiID", "TTKasiyerDuzeltYetkiID") +
                                   yetki("PerkSilmeYetkiID", "TTKasiyerSilmeYetkiID"));
    // One binding serves both subqueries, as they use the same parameter name.
    q.bind(QStringLiteral("AktifKasiyerID"), kasiyerID);
    return q;
}

QString PerkListeIslemReddi(TPerkListeIslem islem, int kasiyerID, int satirCariID, int silmeYetkisi, double tutar)
{
    // Ownership comes first, so another cashier's row is refused whatever the right or the amount.
    // The delete right is looked at only for Sil, the amount only for the other actions.
    if (satirCariID != kasiyerID)
        return kPerkListeBaskaKasiyer;
    if (islem == TPerkListeIslem::Sil)
        return silmeYetkisi == 0 ? kPerkListeSilmeYetkisiYok : QString();
    return KurusIsaret(tutar) <= 0 ? kPerkListeSifirTutar : QString();
}

QList<Query> PerkSatisSilSorgulari(const QString& onEk, int fisID, const QDateTime& simdi)
{
    // Lines without a receipt hold FaturaID 0, so an ID of 0 must never reach the updates.
    if (fisID <= 0)
        return {};
    // The moment is split in two: the date at midnight and the time as text, such as "14:05:09".
    const Query::Params p{{QStringLiteral("SilmeTarih"), QDateTime(simdi.date(), QTime(0, 0))},
                          {QStringLiteral("SilmeSaat"), simdi.time().toString(QStringLiteral("HH:mm:ss"))},
                          {QStringLiteral("FisID"), fisID}};
    const QString sil = QStringLiteral("Update ") + onEk +
                        QStringLiteral("CariHareket Set Silindi=True, SilmeTarih=:SilmeTarih, SilmeSaat=:SilmeSaat "
                                       "Where Silindi=False and ");
    // Rows already marked keep their first deletion time, because both updates require
    // Silindi=False.
    return {{sil + QStringLiteral("FaturaID<>0 and FaturaID=:FisID"), p},
            {sil + QStringLiteral("CariHareketID=:FisID"), p}};
}

TSonuc PerkSatisSil(const TBaglam& b, int fisID, const QDateTime& simdi)
{
    const QList<Query> sorgular = PerkSatisSilSorgulari(b.onEk, fisID, simdi);
    if (sorgular.isEmpty())
        return TSonuc::Basarili();
    // Lines and header are marked as one unit, so a failure should not leave a live receipt with
    // deleted lines.
    return FaturaIslemi(b, [&] { return FaturaSorgulariCalistir(b, sorgular); });
}
