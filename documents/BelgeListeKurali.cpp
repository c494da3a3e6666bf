#include "documents/BelgeListeKurali.h"

#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "core/Globals.h"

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
    // The list, its prints and the code refresh read these; the whole row of
    // 190 columns would make 100,000 invoices slow to open.
    return {QStringLiteral("HareketTurKodu=2 and FaturaTurID=0"), 0,
            QStringLiteral("CariHareketID, CariID, IslemKodu, IslemTuru, HareketTurKodu, HareketTurAdi, FaturaTurID, "
                           "iadeFaturaDurumKodu, iadeBagliFatura_No, DepoID, EvrakNo, IrsaliyeNo, Tarih, VadeTarihi, "
                           "Tutar, Borc, Alacak, NetTutar, KDVTutar, IskontoTutar, TutarKDVHaric, TutarKDVDahil, "
                           "TutarYaziIle, Aciklama, ChUnvan, ChKoduTXT, FaturaAdresi, FaturaIli, FaturaIlce, "
                           "FaturaVergiNo, FaturaVergiDairesi, OdemeSekli, Silindi ")};
}

Query BelgeListeSorgusu(const TBelgeListeTanimi& t, const TBelgeListeFiltresi& f, const QString& p, int tur)
{
    const QString ch = p + QStringLiteral("CariHareket");
    const QString kart = QStringLiteral(" from ") + p + QStringLiteral("ChKart where ") + p +
                         QStringLiteral("ChKart.CariID=") + ch + QStringLiteral(".CariID)");
    const QString odenen = QStringLiteral("(Select CASE WHEN Sum(Tutar) IS NOT NULL THEN  Sum(Tutar) ELSE 0 END From ") +
                           ch + QStringLiteral(" TBL1 Where Silindi=False and TBL1.OdemeYapilanHareketID=") + ch +
                           QStringLiteral(".CariHareketID)");
    Query q;
    q.sql = QStringLiteral("Select (select Unvan") + kart + QStringLiteral(" as HSB_Unvan, (select PerakendeCari") + kart +
            QStringLiteral(" as HSB_PerakendeCari, ") + odenen + QStringLiteral(" as HSB_OdenenTutar, Tutar-") + odenen +
            QStringLiteral(" as HSB_KalanOdeme, (select DepoAdi from ") + p + QStringLiteral("DepoTanim where ") + p +
            QStringLiteral("DepoTanim.DepoID=") + ch + QStringLiteral(".DepoID) as HSB_DepoAdi, ") +
            FnkSQLIslemTuruTT(p, tur) + blkIslemKoduTXT(tur) + t.alanlar + QStringLiteral("From ") + ch +
            QStringLiteral(" Where Silindi<>True AND ") + t.baslikKosulu + u' ';
    if (f.IslemKodu >= 0)
        q.sql += QStringLiteral("and IslemKodu=") + QString::number(f.IslemKodu) + u' ';
    if (t.perakende >= 0)
        q.sql += QStringLiteral("and (select PerakendeCari") + kart + u'=' + QString::number(t.perakende) + u' ';
    if (f.AramaTuru == 1 || f.AramaTuru == 2)
        q.sql += QStringLiteral("and iadeFaturaDurumKodu=") + QString::number(f.AramaTuru) + u' ';
    if (f.TarihAralik)
        // The end day whole: a header written at noon of that day is in it.
        q.sql += QStringLiteral("and (Tarih Between ") + TFonkDB::MsSQLTarih(f.Basla, tur) + QStringLiteral(" And ") +
                 TFonkDB::MsSQLTarihSaat(QDateTime(f.Bitis, QTime(23, 59, 59)), tur) + QStringLiteral(") ");
    if (!f.EvrakNo.isEmpty()) {
        q.sql += QStringLiteral("and EvrakNo Like :EvrakNo ");
        q.bind(QStringLiteral("EvrakNo"), u'%' + f.EvrakNo + u'%');
    }
    if (!f.IrsaliyeNo.isEmpty()) {
        q.sql += QStringLiteral("and IrsaliyeNo Like :IrsaliyeNo ");
        q.bind(QStringLiteral("IrsaliyeNo"), u'%' + f.IrsaliyeNo + u'%');
    }
    if (!f.Cariler.isEmpty()) {
        QStringList l;
        for (const int id : f.Cariler)
            l << QStringLiteral(" CariID=") + QString::number(id) + u' ';
        q.sql += QStringLiteral(" and (") + l.join(QStringLiteral(" or ")) + u')';
    }
    if (!f.Siralama.trimmed().isEmpty())
        q.sql += QStringLiteral(" Order By ") + f.Siralama;
    return q;
}

namespace {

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
