#include "documents/BelgeListeKurali.h"

#include "common/DBAyar.h"
#include "core/CariSQL.h"
#include "core/MetinYardimci.h"

#include <QDateTime>
#include <QStringList>

using vn::db::Query;

namespace {

QString blkTirnakli(const char* metin)
{
    return u'"' + QString::fromUtf8(metin) + u'"';
}

// The kind text in SQL rather than per row in the window: sortable, and
// 100,000 rows need no pass of their own.
QString blkIslemKoduTXT(int tur)
{
    const auto uc = [&](const char* normal, const char* iadeEdildi, const char* iade) {
        if (tur == VT_ACCESS)
            return QStringLiteral("IIF(iadeFaturaDurumKodu=1, ") + blkTirnakli(iadeEdildi) +
                   QStringLiteral(", IIF(iadeFaturaDurumKodu=2, ") + blkTirnakli(iade) + QStringLiteral(", ") +
                   blkTirnakli(normal) + QStringLiteral("))");
        return QStringLiteral("CASE WHEN iadeFaturaDurumKodu=1 THEN ") + blkTirnakli(iadeEdildi) +
               QStringLiteral(" WHEN iadeFaturaDurumKodu=2 THEN ") + blkTirnakli(iade) + QStringLiteral(" ELSE ") +
               blkTirnakli(normal) + QStringLiteral(" END");
    };
    const QString satis = uc("SATIŞ FATURASI", "SATIŞ FATURASI (iade edildi)", "SATIŞ İADE FATURASI");
    const QString alis = uc("ALIŞ FATURASI", "ALIŞ FATURASI (iade edildi)", "ALIŞ İADE FATURASI");
    if (tur == VT_ACCESS)
        return QStringLiteral("IIF(IslemKodu=0, ") + satis + QStringLiteral(", ") + alis +
               QStringLiteral(") as HSB_IslemKoduTXT, ");
    return QStringLiteral("CASE WHEN IslemKodu=0 THEN ") + satis + QStringLiteral(" ELSE ") + alis +
           QStringLiteral(" END as HSB_IslemKoduTXT, ");
}


}  // namespace

TBelgeListeTanimi FaturaListeTanimi()
{
    // What the grid, the prints and the code refresh read: the whole row of
    // 190 columns, or the kind text that is the same on every row here, would
    // make 100,000 invoices slow to open.
    return {QStringLiteral("HareketTurKodu=2 and FaturaTurID=0"), 0,
            QStringLiteral("CariHareketID, CariID, IslemKodu, iadeFaturaDurumKodu, DepoID, EvrakNo, IrsaliyeNo, Tarih, "
                           "Tutar, KDVTutar, IskontoTutar, TutarKDVHaric, TutarKDVDahil, Aciklama, ChKoduTXT, "
                           "FaturaAdresi, FaturaIli, FaturaIlce, FaturaVergiNo, FaturaVergiDairesi "),
            false};
}

Query BelgeListeSorgusu(const TBelgeListeTanimi& t, const TBelgeListeFiltresi& f, const QString& p, int tur)
{
    const QString ch = p + QStringLiteral("CariHareket");
    const QString kart = p + QStringLiteral("ChKart");
    const auto alan = [&](const char* ad) { return ch + u'.' + QLatin1String(ad); };
    // The card joined once gives the name and the retail flag: two
    // sub-selects a row made the list slow. The flag is tested through
    // COALESCE so that a row without a card stays out, as the sub-select
    // left it out, and the join stays an outer one that the servers keep
    // driven by the ledger's index.
    QString odenen = QStringLiteral("(Select CASE WHEN Sum(Tutar) IS NOT NULL THEN  Sum(Tutar) ELSE 0 END From ") + ch +
                     QStringLiteral(" TBL1 Where Silindi=False and TBL1.OdemeYapilanHareketID=") + alan("CariHareketID") +
                     u')';
    QString odemeler;
    if (tur != VT_ACCESS) {
        // The servers sum the payments of each listed row once, through a
        // grouped table they compute per row; the local engine would group
        // every payment of the ledger for it, and keeps the sub-select.
        odenen = QStringLiteral("COALESCE(HSB_Odeme.OdenenTop, 0)");
        odemeler = QStringLiteral(" LEFT JOIN (Select OdemeYapilanHareketID, Sum(Tutar) as OdenenTop From ") + ch +
                   QStringLiteral(" Where Silindi=False Group By OdemeYapilanHareketID) HSB_Odeme ON "
                                  "HSB_Odeme.OdemeYapilanHareketID=") +
                   alan("CariHareketID");
    }
    // The kind text's retail flag: fixed where the list keeps one kind of
    // account, else the joined card's; never a card lookup per row.
    const QString blkPerakende = t.perakende >= 0 ? QString::number(t.perakende) : kart + QStringLiteral(".PerakendeCari");
    QStringList alanlar;
    for (const QString& a : t.alanlar.split(u',', Qt::SkipEmptyParts))
        alanlar << ch + u'.' + a.trimmed();
    Query q;
    q.sql = QStringLiteral("Select ") + kart + QStringLiteral(".Unvan as HSB_Unvan, ") +
            (t.perakende >= 0 ? QString::number(t.perakende) : kart + QStringLiteral(".PerakendeCari")) +
            QStringLiteral(" as HSB_PerakendeCari, ") + odenen + QStringLiteral(" as HSB_OdenenTutar, ") + alan("Tutar") +
            u'-' + odenen + QStringLiteral(" as HSB_KalanOdeme, (select DepoAdi from ") + p +
            QStringLiteral("DepoTanim where ") + p + QStringLiteral("DepoTanim.DepoID=") + alan("DepoID") +
            QStringLiteral(") as HSB_DepoAdi, ") + (t.islemTuruMetni ? FnkSQLIslemTuruTT(p, tur, blkPerakende) : QString()) +
            blkIslemKoduTXT(tur) + (t.ekSutunlar.isEmpty() ? QString() : t.ekSutunlar.arg(ch)) + alanlar.join(QStringLiteral(", ")) + QStringLiteral(" From ") + ch +
            QStringLiteral(" LEFT JOIN ") + kart + QStringLiteral(" ON ") + kart + QStringLiteral(".CariID=") +
            alan("CariID") + odemeler + (t.ekBirlesimler.isEmpty() ? QString() : t.ekBirlesimler.arg(ch)) +
            QStringLiteral(" Where ") + alan("Silindi") + QStringLiteral("<>True AND ") +
            t.baslikKosulu + u' ';
    if (f.IslemKodu >= 0) {
        q.sql += QStringLiteral("and ") + alan("IslemKodu") + QStringLiteral("=:IslemKodu ");
        q.bind(QStringLiteral("IslemKodu"), f.IslemKodu);
    }
    if (t.perakende >= 0) {
        q.sql += QStringLiteral("and COALESCE(") + kart + QStringLiteral(".PerakendeCari, -1)=:PerakendeCari ");
        q.bind(QStringLiteral("PerakendeCari"), t.perakende);
    }
    if (f.TeklifDurumu >= 0) {
        q.sql += QStringLiteral("and ") + alan("TeklifDurumu") + (f.TeklifDurumu == 0 ? QStringLiteral(">=1 ") : QStringLiteral("=:TeklifDurumu "));
        if (f.TeklifDurumu > 0)
            q.bind(QStringLiteral("TeklifDurumu"), f.TeklifDurumu);
    }
    if (f.FaturalanmisGizle)
        q.sql += QStringLiteral("and ") + alan("Faturalandi") + QStringLiteral("=False ");
    if (!f.BagliFaturaNo.isEmpty()) {
        q.sql += QStringLiteral("and (Select BF.EvrakNo From ") + ch + QStringLiteral(" BF Where BF.CariHareketID=") +
                 alan("BagliFaturaID") + QStringLiteral(") Like :BagliFaturaNo") + TMetinYardimci::LikeKacisi();
        q.bind(QStringLiteral("BagliFaturaNo"), TMetinYardimci::LikeIceren(f.BagliFaturaNo));
    }
    if (f.AramaTuru == 1 || f.AramaTuru == 2) {
        q.sql += QStringLiteral("and ") + alan("iadeFaturaDurumKodu") + QStringLiteral("=:AramaTuru ");
        q.bind(QStringLiteral("AramaTuru"), f.AramaTuru);
    }
    if (f.TarihAralik) {
        // The end day whole: a header written at noon of that day is in it.
        q.sql += QStringLiteral("and (") + alan("Tarih") + QStringLiteral(" Between :TarihBasla And :TarihBitis) ");
        q.bind(QStringLiteral("TarihBasla"), QDateTime(f.Basla, QTime(0, 0)));
        q.bind(QStringLiteral("TarihBitis"), QDateTime(f.Bitis, QTime(23, 59, 59)));
    }
    for (const auto& [ad, metin] : {std::pair{"EvrakNo", f.EvrakNo}, std::pair{"IrsaliyeNo", f.IrsaliyeNo}}) {
        if (metin.isEmpty())
            continue;
        const QString param = QLatin1String(ad);
        q.sql += QStringLiteral("and ") + alan(ad) + QStringLiteral(" Like :") + param + TMetinYardimci::LikeKacisi();
        q.bind(param, TMetinYardimci::LikeIceren(metin));
    }
    if (!f.Cariler.isEmpty()) {
        QStringList l;
        for (qsizetype i = 0; i < f.Cariler.size(); ++i) {
            const QString param = QStringLiteral("CariID%1").arg(i);
            l << u' ' + alan("CariID") + QStringLiteral("=:") + param + u' ';
            q.bind(param, f.Cariler[i]);
        }
        q.sql += QStringLiteral(" and (") + l.join(QStringLiteral(" or ")) + u')';
    }
    if (!f.Siralama.trimmed().isEmpty())
        q.sql += QStringLiteral(" Order By ") + f.Siralama;
    return q;
}

namespace {

// The ids of the rows a list has read, up to its 100,000 headers: more than
// an engine binds in one statement, and numbers only, never typed text.
QString blkIdListesi(const QList<int>& ids)
{
    QStringList l;
    l.reserve(ids.size());
    for (const int id : ids)
        l << QString::number(id);
    return l.isEmpty() ? QStringLiteral("0") : l.join(u',');
}

}  // namespace

Query BelgeSatirSorgusu(const QString& p, int tur, const QList<int>& faturaIDler)
{
    const QString ch = p + QStringLiteral("CariHareket");
    return {QStringLiteral("Select (select DepoAdi from ") + p + QStringLiteral("DepoTanim where ") + p +
                QStringLiteral("DepoTanim.DepoID=") + ch + QStringLiteral(".DepoID) as HSB_DepoAdi, (select StokAdi from ") +
                p + QStringLiteral("StokKart where ") + p + QStringLiteral("StokKart.StokID=") + ch +
                QStringLiteral(".StokID) as HSB_StokAdi, ") + FnkSQLIslemTuruTT(p, tur) + QStringLiteral(" * From ") + ch +
                QStringLiteral(" Where Silindi<>True and FaturaID<>0 and FaturaID IN (") + blkIdListesi(faturaIDler) +
                QStringLiteral(") ORDER BY CariHareketID ASC "),
            {}};
}

QDate ListeBaslangicTarihi(const QDate& bugun, int ayFarki)
{
    const QDate d = bugun.addMonths(-ayFarki);
    return QDate(d.year(), d.month(), 1);
}

QString FaturaIslemKoduTXT(int islemKodu, int iadeFaturaDurumKodu)
{
    const QString tur = islemKodu == 0 ? QStringLiteral("SATIŞ") : QStringLiteral("ALIŞ");
    switch (iadeFaturaDurumKodu) {
    case 1:
        return tur + QStringLiteral(" FATURASI (iade edildi)");
    case 2:
        return tur + QStringLiteral(" İADE FATURASI");
    default:
        return tur + QStringLiteral(" FATURASI");
    }
}

Query CariKoduGuncelleSorgusu(const QString& p, const QList<int>& ids)
{
    if (ids.isEmpty())
        return {};
    const QString ch = p + QStringLiteral("CariHareket");
    const QString kod = QStringLiteral("COALESCE((select ChKoduTXT from ") + p + QStringLiteral("ChKart where ") + p +
                        QStringLiteral("ChKart.CariID=") + ch + QStringLiteral(".CariID), \"\")");
    return {QStringLiteral("Update ") + ch + QStringLiteral(" Set ChKoduTXT=") + kod +
                QStringLiteral(", HareketTurKodu=2, HareketTurAdi=:HareketTurAdi Where CariHareketID IN (") +
                blkIdListesi(ids) + QStringLiteral(") and COALESCE(ChKoduTXT, \"\")<>") + kod,
            {{QStringLiteral("HareketTurAdi"), QStringLiteral("FATURA BAŞLIK")}}};
}
