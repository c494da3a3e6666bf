/*
 * Reads an account card with its balance, decides which balance limits it passes and stores
 * changed limits. CariBakiyeKartiOku fills a TCariBakiyeKarti from the database; CariLimitAsimlari
 * then judges that struct without further queries, and CariLimitKaydet writes limits back after
 * checking the user's right. TTBakiye is debit minus credit, so a positive balance is a debit and
 * a negative one a credit.
 */
#include "accounts/CariLimitKurali.h"

#include "core/Baglam.h"
#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "core/TutarKurali.h"
#include "platform/db/Connection.h"

#include <QSqlQuery>

double TCariBakiyeKarti::HSBBorcBakiye() const
{
    // Rounded before the sign is tested, so a remainder such as 0.004 counts as 0 and not as a
    // debit.
    const double k = KurusaYuvarla(TTBakiye);
    return k > 0 ? k : 0;
}

double TCariBakiyeKarti::HSBAlacakBakiye() const
{
    // The sign is turned, so a balance of -250.50 gives 250.50, which can be compared with the
    // positive MinBakiye. At most one of the two amounts is non-zero.
    const double k = KurusaYuvarla(TTBakiye);
    return k < 0 ? -k : 0;
}

QString TCariBakiyeKarti::HSBBakiyeDurum() const
{
    switch (KurusIsaret(TTBakiye)) {
    case 1:
        return QStringLiteral("BORÇLU");
    case -1:
        return QStringLiteral("ALACAKLI");
    default:
        return QStringLiteral("---");
    }
}

TDegerSonuc<TCariBakiyeKarti> CariBakiyeKartiOku(const TBaglam& b, int CariID)
{
    TCariBakiyeKarti k;
    // Without a connection the card comes back empty, with bulundu false, so callers must test
    // bulundu before using the amounts.
    if (!b.baglanti)
        return k;
    vn::db::Connection& c = b.db();
    const QString& onEk = b.onEk;
    const int tur = b.tur;
    const QVariantMap p{{QStringLiteral("CariID"), CariID}};
    // Returns a fresh card instead of k: if the second query fails, the caller gets bulundu false
    // although the card row was already read. It must be called right after the failing query,
    // while lastError still belongs to it.
    const auto hatali = [&](const QString& sql) {
        return TDegerSonuc<TCariBakiyeKarti>(TSonuc::Veri(c.lastError(), sql), TCariBakiyeKarti{});
    };
    const QString kartSql = TFonkDB::MSSQLSorgu(QStringLiteral("Select CariID, Unvan, LimitUyariTXT, LimitUyariAktif, "
                                                               "MaxBakiye, MinBakiye From ") +
                                                    onEk + QStringLiteral("ChKart Where CariID=:CariID"),
                                                tur);
    QSqlQuery kart = c.query(kartSql, p);
    if (!kart.isActive())
        return hatali(kartSql);
    if (!kart.next())
        return k;
    // The values are read by position, so the order of the columns in the Select must stay in step
    // with these indexes.
    k.bulundu = true;
    k.CariID = kart.value(0).toInt();
    k.Unvan = kart.value(1).toString();
    k.LimitUyariTXT = kart.value(2).toString();
    k.LimitUyariAktif = kart.value(3).toBool();
    k.MaxBakiye = kart.value(4).toDouble();
    k.MinBakiye = kart.value(5).toDouble();
    // The balance as one plain aggregate over the account's movements (no
    // grouping, no sum per column): the check runs after every stored row,
    // also on accounts of 100,000 movements. The six columns follow from it
    // as ekSQLCariBakiye gives them.
    const QString toplamSql =
        TFonkDB::MSSQLSorgu(QStringLiteral("Select sum(Borc), sum(Alacak), sum(Borc-Alacak) From ") + onEk +
                                QStringLiteral("CariHareket Where CariID=:CariID and ") + ekSQLCariBakiyeHareketleri(),
                            tur);
    QSqlQuery toplam = c.query(toplamSql, p);
    if (!toplam.isActive())
        return hatali(toplamSql);
    if (toplam.next()) {
        k.TTBorc = toplam.value(0).toDouble();
        k.TTAlacak = toplam.value(1).toDouble();
        // Has to be set before the two side amounts below, which are derived from it. Debits of
        // 1500 and credits of 2000 give -500, so TBorcBakiyesi becomes 0 and TAlacakBakiyesi 500.
        k.TTBakiye = toplam.value(2).toDouble();
    }
    // As the balance columns give them: to the cent.
    k.TBorcBakiyesi = k.HSBBorcBakiye();
    k.TAlacakBakiyesi = k.HSBAlacakBakiye();
    return k;
}

std::vector<TCariLimitAsimi> CariLimitAsimlari(const TCariBakiyeKarti& k)
{
    std::vector<TCariLimitAsimi> l;
    if (!k.bulundu || !k.LimitUyariAktif)
        return l;
    // A limit of 0 is no limit on that side; the other side still counts.
    if (k.MaxBakiye != 0 && KurusKarsilastir(k.HSBBorcBakiye(), k.MaxBakiye) > 0)
        l.push_back(TCariLimitAsimi::Borc);
    // With MinBakiye 1000, a credit of 1000.00 passes nothing and 1000.01 adds Alacak.
    if (k.MinBakiye != 0 && KurusKarsilastir(k.HSBAlacakBakiye(), k.MinBakiye) > 0)
        l.push_back(TCariLimitAsimi::Alacak);
    return l;
}

QString CariLimitBasligi(TCariLimitAsimi a)
{
    return a == TCariLimitAsimi::Borc ? QStringLiteral("BORÇ BAKİYESİ LİMİTİ AŞIMI")
                                      : QStringLiteral("ALACAK BAKİYESİ LİMİTİ AŞIMI");
}

bool CariLimitDegistirebilir(const QString& ScrYetkiCari)
{
    // An exact, case-sensitive comparison: any other value, the empty one included, allows the
    // change.
    return ScrYetkiCari != QLatin1String("SALTOKUNUR");
}

TSonuc CariLimitKaydet(const TBaglam& b, int CariID, bool LimitUyariAktif, double MaxBakiye, double MinBakiye,
                       const QString& ScrYetkiCari)
{
    // The right is checked before the connection, so a read-only user gets this message even when
    // there is no connection.
    if (!CariLimitDegistirebilir(ScrYetkiCari))
        return TSonuc::Hatali(QStringLiteral("Cari kartları değiştirme yetkiniz yok."));
    if (!b.baglanti)
        return TSonuc::Reddet({});
    // The prefix is part of the table name and cannot be bound, so it is joined into the text; the
    // limits and the id are bound as parameters.
    const QString sql = TFonkDB::MSSQLSorgu(
        QStringLiteral("Update ") + b.onEk +
            QStringLiteral("ChKart Set LimitUyariAktif=:LimitUyariAktif, MaxBakiye=:MaxBakiye, MinBakiye=:MinBakiye "
                           "Where CariID=:CariID"),
        b.tur);
    const bool ok = b.baglanti->exec(sql, QVariantMap{{QStringLiteral("LimitUyariAktif"), LimitUyariAktif},
                                            {QStringLiteral("MaxBakiye"), MaxBakiye},
                                            {QStringLiteral("MinBakiye"), MinBakiye},
                                            {QStringLiteral("CariID"), CariID}});
    return ok ? TSonuc::Basarili() : TSonuc::Veri(b.baglanti->lastError(), sql);
}
