/*
 * Writes one event row into the prefixed userLog_sirket table and returns its id, and builds the
 * statement that lists those rows newest first. LogKaydet takes the connection, the prefix and the
 * SQL dialect from the context it is given.
 */
#include "core/LogKaydi.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "platform/db/Connection.h"

#include <QDateTime>

QString LogEkleSQL(const QString& onEk)
{
    return QStringLiteral("INSERT INTO ") + onEk
           + QStringLiteral("userLog_sirket (userID, tarihSaat, olayKodu, Aciklama, TabloAdi, TabloKayitID) "
                            "VALUES (:userID, :tarihSaat, :olayKodu, :Aciklama, :TabloAdi, :TabloKayitID)");
}

QString LogListeSQL(const QString& onEk)
{
    return QStringLiteral("Select * from ") + onEk + QStringLiteral("userLog_sirket order by logID desc ");
}

TDegerSonuc<int> LogKaydet(const TBaglam& b, int userID, const QString& OlayKodu, const QString& Aciklama,
                           const QString& TabloAdi, int TabloKayitID)
{
    // Built before the connection test so that both failure results can carry the statement.
    const QString sql = TFonkDB::MSSQLSorgu(LogEkleSQL(b.onEk), b.tur);
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), sql);
    // The time is this workstation's clock, not the server's. A 300-character text loses its last
    // 75.
    const QVariantMap p{{QStringLiteral("userID"), userID},
                        {QStringLiteral("tarihSaat"), QDateTime::currentDateTime()},
                        {QStringLiteral("olayKodu"), OlayKodu},
                        {QStringLiteral("Aciklama"), Aciklama.left(kLogAciklamaUzunluk)},
                        {QStringLiteral("TabloAdi"), TabloAdi},
                        {QStringLiteral("TabloKayitID"), TabloKayitID}};
    if (!b.baglanti->exec(sql, p))
        return TSonuc::Veri(b.baglanti->lastError(), sql);
    // Read straight after the insert, on the same connection.
    return b.baglanti->lastInsertId().toInt();
}
