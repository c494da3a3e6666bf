/*
 * Checks a cashier's name and password against the account cards and gives the CariID of the
 * matching card, or 0 when none fits; a failed query is an error instead. The query only narrows
 * by name, and the password is verified here, row by row. KasiyerOturumSQL then reads a card's
 * name and rights by its id.
 */
#include "documents/KasiyerGirisKurali.h"

#include "common/SifreHash.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "platform/db/Connection.h"

#include <QSqlQuery>

vn::db::Query KasiyerGirisSQL(const QString& KullaniciAdi, const QString& onEk)
{
    vn::db::Query q;
    q.sql = QStringLiteral("Select CariID, KullaniciAdi, Sifre From ") + onEk +
            QStringLiteral("ChKart Where Silindi<>True and PerakendeCari=True and KullaniciAdi=:KullaniciAdi "
                           "Order By CariID");
    q.bind(QStringLiteral("KullaniciAdi"), KullaniciAdi);
    return q;
}

vn::db::Query KasiyerOturumSQL(int CariID, const QString& onEk)
{
    vn::db::Query q;
    q.sql = QStringLiteral("Select CariID, KullaniciAdi, PerkDuzeltYetkiID, PerkSilmeYetkiID, Unvan From ") + onEk +
            QStringLiteral("ChKart Where CariID=:CariID");
    q.bind(QStringLiteral("CariID"), CariID);
    return q;
}

TDegerSonuc<int> KasiyerGiris(const TBaglam& b, const QString& KullaniciAdi, const QString& Sifre)
{
    if (!b.baglanti)
        return {TSonuc::Hatali(QStringLiteral("Veritabanı bağlantısı yok.")), 0};
    vn::db::Query q = KasiyerGirisSQL(KullaniciAdi, b.onEk);
    // The converted text replaces the original, so an error reports the statement that was really
    // run.
    q.sql = TFonkDB::MSSQLSorgu(q.sql, b.tur);
    QSqlQuery r = b.baglanti->query(q);
    if (!r.isActive())
        return {TSonuc::Veri(b.baglanti->lastError(), q.sql), 0};
    bool denendi = false;
    int bulunan = 0;
    while (r.next()) {
        // The database's comparison may ignore case and trailing blanks: the
        // name counts only as typed.
        const QString saklanan = r.value(2).toString();
        // A stored value that is not a hash is skipped, not compared as plain text.
        if (r.value(1).toString() != KullaniciAdi || !SifreHashMi(saklanan))
            continue;
        denendi = true;
        // Several cards may share a name; the lowest CariID whose password fits wins.
        if (SifreDogrula(saklanan, Sifre)) {
            bulunan = r.value(0).toInt();
            break;
        }
    }
    // When no row reached a password check, one is still run, so that an unknown name does not
    // skip that step.
    if (!denendi)
        SifreSahteDogrula(Sifre);
    return bulunan;
}
