/*
 * Checks and carries out the changes a main account makes to users, their rights, companies and
 * periods. A rule passes ykYetkili, validates its input, then writes; SirketDonemCanlandir alone
 * leaves both permission and transaction to its caller. Statement texts come from YonetimSQL and
 * run through ykCalistir for changes and ykSatirlar for reads, while work of several statements
 * sits in a Transaction that ykKaydet commits last. No state is kept between calls, and rows are
 * marked with Silindi instead of being removed. Results separate a failed statement (VeriHatasi)
 * from a refusal, and callers branch on that difference.
 */
#include "database/YonetimKurali.h"

#include "common/SifreHash.h"
#include "common/YetkiAnahtarlari.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/Yetki.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

namespace {

// Compared exactly, with case: KullaniciKaydet protects the stored name "admin" and refuses even
// "Admin" as its replacement.
const QString kAdmin = QStringLiteral("admin");

// Runs a statement on the context's connection: the rows it changed, or the
// failure.
TDegerSonuc<int> ykCalistir(const TBaglam& b, const QString& sql, const QVariantMap& p)
{
    vn::db::Connection* c = b.baglanti;
    // The converted text is both what is sent and what a failure reports, so a message shows the
    // statement the engine really saw.
    const QString metin = TFonkDB::MSSQLSorgu(sql, b.tur);
    if (!c)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), metin);
    QSqlQuery q = c->query(metin, p);
    if (q.lastError().isValid())
        return TSonuc::Veri(c->lastError(), metin);
    // Read before finish(): Qt answers -1 for a query that is no longer active. It also gives -1
    // when the driver cannot tell the count, so a negative number is not a failure here.
    const int n = q.numRowsAffected();
    q.finish();
    return n;
}

// The rows of a select (values by column index).
TDegerSonuc<QList<QVariantList>> ykSatirlar(const TBaglam& b, const QString& sql, const QVariantMap& p)
{
    vn::db::Connection* c = b.baglanti;
    const QString metin = TFonkDB::MSSQLSorgu(sql, b.tur);
    if (!c)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), metin);
    QSqlQuery q = c->query(metin, p);
    if (q.lastError().isValid())
        return TSonuc::Veri(c->lastError(), metin);
    // The rows are copied out in full, so no open cursor is left on the connection when the next
    // statement runs. A select without rows is a success with an empty list; callers test for that
    // themselves.
    QList<QVariantList> satirlar;
    while (q.next()) {
        QVariantList satir;
        for (int i = 0; i < q.record().count(); ++i)
            satir << q.value(i);
        satirlar.append(satir);
    }
    return satirlar;
}

// The first value of a count, -1 with the failure.
TDegerSonuc<int> ykSayi(const TBaglam& b, const QString& sql, const QVariantMap& p)
{
    // The -1 keeps a failed read apart from a real count of 0, but it is also below limits such as
    // "fewer than 2", so callers test the result before they compare the value.
    const TDegerSonuc<QList<QVariantList>> s = ykSatirlar(b, sql, p);
    if (!s)
        return {s, -1};
    if (s.deger.isEmpty())
        return {TSonuc::Reddet({}), -1};
    return s.deger.first().value(0).toInt();
}

// The id of the row just inserted (a failure without a message when there is none).
TDegerSonuc<int> ykYeniID(const TBaglam& b)
{
    // Must follow the insert directly on the same connection, since another insert would replace
    // the last id. The connection is not tested here: the insert before it has already succeeded
    // through it.
    vn::db::Connection* c = b.baglanti;
    QVariant id = c->lastInsertId();
    // The ODBC driver does not report it; the session does.
    if ((!id.isValid() || id.toInt() <= 0) && c->kind() == vn::db::Kind::SqlServer)
        id = c->scalar(QStringLiteral("SELECT @@IDENTITY"));
    if (id.toInt() <= 0)
        return TSonuc::Reddet({});
    return id.toInt();
}

// A commit that failed has nothing to tell beyond the statements before it.
TSonuc ykKaydet(vn::db::Transaction& t)
{
    return t.commit() ? TSonuc::Basarili() : TSonuc::Reddet({});
}

// The acting user may change things: a live main account. Otherwise the
// lock message given (or the failure of the read).
TSonuc ykYetkili(const TBaglam& b, const QString& kilitMesaji)
{
    // No acting user is refused without a read. Past this point a failed read comes back as that
    // failure, so a change goes on only after a positive answer from the database. Success also
    // proves the connection is there, which the rules rely on when they dereference b.baglanti for
    // their transaction.
    if (b.kullaniciID <= 0)
        return TSonuc::Reddet(kilitMesaji);
    const TDegerSonuc<bool> a = AnaHesapMi(b, b.kullaniciID);
    if (!a)
        return a;
    return a.deger ? TSonuc::Basarili() : TSonuc::Reddet(kilitMesaji);
}

// What the rules need to know of a stored user; anaHesap starts false, so a row that was not read
// does not count as a main account.
struct TKullaniciSatiri {
    QString ad;
    bool anaHesap = false;
};

// The live user's row: name and main-account flag; refused (without a
// message) when there is none.
TDegerSonuc<TKullaniciSatiri> ykKullanici(const TBaglam& b, int KullaniciID)
{
    // Ids of 0 or less mean "no user" or "a new user" and are refused before any statement runs.
    if (KullaniciID <= 0)
        return TSonuc::Reddet({});
    const TDegerSonuc<QList<QVariantList>> s =
        ykSatirlar(b, YonetimSQL::KullaniciBul(), {{QStringLiteral("KullaniciID"), KullaniciID}});
    if (!s)
        return s;
    if (s.deger.isEmpty())
        return TSonuc::Reddet({});
    // Indexes follow the column order of YonetimSQL::KullaniciBul: 0 KullaniciID, 1 KullaniciAdi,
    // 2 AnaHesap. Changing that select means changing these.
    return TKullaniciSatiri{s.deger.first().value(1).toString(), s.deger.first().value(2).toBool()};
}

const QString kKullaniciYok = QStringLiteral("Kullanıcı bulunamadı. Liste yeniden yüklenmeli.");

// The user's row, or the refusal to show: the failure of the read, else
// "Kullanıcı bulunamadı. ...".
TDegerSonuc<TKullaniciSatiri> ykKullaniciVar(const TBaglam& b, int KullaniciID)
{
    TDegerSonuc<TKullaniciSatiri> k = ykKullanici(b, KullaniciID);
    // ykKullanici refuses a missing user without a message, as AnaHesapMi needs no text. Here the
    // refusal gets one, while a database failure keeps its own message and statement.
    if (!k && k.tur != TSonuc::VeriHatasi)
        return TSonuc::Reddet(kKullaniciYok);
    return k;
}

// Gives the message to show, or an empty string for an accepted length. Both limits are included:
// with 3 and 25, "ab" is refused, "abc" passes, and so does a name of 25 characters. Callers trim
// first, so outer spaces do not count.
QString ykAdUzunlukHatasi(const QString& ad)
{
    if (ad.size() < kKullaniciAdiEnAz)
        return QStringLiteral("Kullanıcı Adı çok kısa");
    if (ad.size() > kKullaniciAdiEnCok)
        return QStringLiteral("Kullanıcı Adı en fazla %1 karakter olabilir.").arg(kKullaniciAdiEnCok);
    return {};
}

const QString kAyniAd = QStringLiteral("Bu isimde bir kullanıcı zaten mevcut. Lütfen kullanıcı adını değiştirin.");

// One right stored as the rights store stores it, on the context's
// connection (so inside the caller's transaction): SQL Server through the
// catalog procedure, the other kinds by updating the user's row of the key
// or adding one.
TSonuc ykYetkiYaz(const TBaglam& b, int KullaniciID, const TYetkiDegeri& y)
{
    // A key the catalog does not know is still stored, with its own code as the title.
    const TYetkiAnahtari* a = YetkiAnahtariBul(y.AyarKodu);
    const QString baslik = a ? QString::fromUtf8(a->baslik) : y.AyarKodu;
    const QString kAyarKodu = QStringLiteral("AyarKodu");
    const QString kUserID = QStringLiteral("UserID");
    vn::db::Dataset q(b.baglanti);
    // The dataset serves for looking and for calling the procedure; on the other kinds the change
    // itself goes through TFonkDB::Calistir.
    q.setReadOnly(true);
    if (b.tur == VT_MSSQL) {
        // A private, read-only query: the procedure stores the row and returns it.
        q.setName(QStringLiteral("AdoYetkiKaydet"));
        q.setSql(TYetkiDeposu::YetkiKaydetSQL());
        q.setParam(kAyarKodu, y.AyarKodu);
        q.setParam(QStringLiteral("DegerTXT"), y.DegerTXT);
        q.setParam(QStringLiteral("Sifreli"), 0);
        q.setParam(kUserID, KullaniciID);
        q.setParam(QStringLiteral("SirketID"), 0);
        q.setParam(QStringLiteral("YetkiBaslik"), baslik);
        TSonuc s = TFonkDB::Ac(b, q);
        // The procedure returns the row it stored, so an empty answer means nothing was stored and
        // becomes a refusal, which makes the caller leave its transaction uncommitted.
        if (s && q.isEmpty())
            return TSonuc::Reddet({});
        return s;
    }
    q.setName(QStringLiteral("AdoScrYetki"));
    q.setSql(TYetkiDeposu::YetkiBulSQL());
    q.setParam(kAyarKodu, y.AyarKodu);
    q.setParam(kUserID, KullaniciID);
    TSonuc s = TFonkDB::Ac(b, q);
    if (!s)
        return s;
    // These three values are what the update is given. The title is added further down for the
    // insert alone, so an existing row is updated without a new title being passed.
    QVariantMap p{{kAyarKodu, y.AyarKodu}, {QStringLiteral("DegerTXT"), y.DegerTXT}, {kUserID, KullaniciID}};
    if (!q.isEmpty())
        return TFonkDB::Calistir(b, TYetkiDeposu::YetkiGuncelleSQL(), p);
    p.insert(QStringLiteral("YetkiBaslik"), baslik);
    return TFonkDB::Calistir(b, TYetkiDeposu::YetkiEkleSQL(), p);
}

// Stops at the first right that fails. Those before it are already written in the caller's
// transaction, so the caller must return without committing. An empty list is a success that
// writes nothing.
TSonuc ykYetkileriYaz(const TBaglam& b, int KullaniciID, const QList<TYetkiDegeri>& yetkiler)
{
    if (KullaniciID <= 0)
        return TSonuc::Reddet({});
    for (const TYetkiDegeri& y : yetkiler) {
        TSonuc s = ykYetkiYaz(b, KullaniciID, y);
        if (!s)
            return s;
    }
    return TSonuc::Basarili();
}

}  // namespace

// ---------------------------------------------------------------- statements

namespace YonetimSQL {

// The column list leaves out Sifre on purpose of the result: a list shown in a window carries no
// hashes. True and False here and below are in the program's dialect, which MSSQLSorgu converts
// before the statement is sent.
QString KullaniciListesi()
{
    return QStringLiteral("Select KullaniciID, AnaHesap, KullaniciAdi, SirketID, PersonelID, Silindi from Kullanici "
                          "Where Silindi=False Order By KullaniciID");
}

// ykKullanici reads this by column index, so the order of the three columns is part of its
// contract.
QString KullaniciBul()
{
    return QStringLiteral("Select KullaniciID, KullaniciAdi, AnaHesap from Kullanici Where Silindi=False and "
                          "KullaniciID=:KullaniciID");
}

QString KullaniciAdlari()
{
    return QStringLiteral("Select KullaniciID, KullaniciAdi from Kullanici Where Silindi=False Order By KullaniciID");
}

// A user added here is not a main account: AnaHesap is written as False in the text and no
// parameter can change it.
QString KullaniciEkle()
{
    return QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, Sifre, AnaHesap, Silindi, SirketID, PersonelID) "
                          "VALUES (:KullaniciAdi, :Sifre, False, False, 0, 0)");
}

// Used when no password was typed; Sifre is not mentioned, so the stored hash stays.
QString KullaniciAdiGuncelle()
{
    return QStringLiteral("UPDATE Kullanici Set KullaniciAdi=:KullaniciAdi Where KullaniciID=:KullaniciID and "
                          "Silindi=False");
}

QString KullaniciGuncelle()
{
    return QStringLiteral("UPDATE Kullanici Set KullaniciAdi=:KullaniciAdi, Sifre=:Sifre Where "
                          "KullaniciID=:KullaniciID and Silindi=False");
}

// AnaHesap=False repeats in the statement the test KullaniciSil makes before it, so a main
// account's row stays live whatever was read earlier.
QString KullaniciSil()
{
    return QStringLiteral("UPDATE Kullanici Set Silindi=True Where KullaniciID=:KullaniciID and Silindi=False and "
                          "AnaHesap=False");
}

// The mark is chosen between two fixed endings, so no caller text enters the statement; name and
// address are bound.
QString SirketEkle(bool isaretli)
{
    return QStringLiteral("INSERT INTO SirketKarti (SirketUnvan, Adres, VarSayilan, Silindi) "
                          "VALUES (:SirketUnvan, :Adres, False, ") +
           (isaretli ? QStringLiteral("True)") : QStringLiteral("False)"));
}

QString DonemEkle(bool isaretli)
{
    return QStringLiteral("INSERT INTO CalismaYili (BagliSirketID, DonemKodu, Varsayilan, Silindi) "
                          "VALUES (:BagliSirketID, :DonemKodu, False, ") +
           (isaretli ? QStringLiteral("True)") : QStringLiteral("False)"));
}

// Silindi=True in the condition makes the row count meaningful: 1 for a row that was marked, 0 for
// one already live or missing. SirketDonemCanlandir tests for exactly 1.
QString SirketCanlandir()
{
    return QStringLiteral("UPDATE SirketKarti Set Silindi=False Where SirketID=:SirketID and Silindi=True");
}

QString DonemCanlandir()
{
    return QStringLiteral("UPDATE CalismaYili Set Silindi=False Where DonemID=:DonemID and Silindi=True");
}

QString SirketSayisi()
{
    return QStringLiteral("Select Count(*) from SirketKarti Where Silindi=False");
}

QString SirketSil()
{
    return QStringLiteral("UPDATE SirketKarti Set Silindi=True Where SirketID=:SirketID and Silindi=False");
}

// The inner select finds the company from the period without asking whether that period is live.
// If a company has live periods 10 and 11 and deleted period 12, asking with 10 or with 12 gives
// 2. An unknown id gives 0.
QString DonemSayisi()
{
    return QStringLiteral("Select Count(*) from CalismaYili Where Silindi=False and BagliSirketID IN "
                          "(Select BagliSirketID from CalismaYili Where DonemID=:DonemID)");
}

// A period already marked deleted matches no row, and DonemSil turns that count of 0 into a
// refusal.
QString DonemSil()
{
    return QStringLiteral("UPDATE CalismaYili Set Silindi=True Where DonemID=:DonemID and Silindi=False");
}

QString DonemAdiGuncelle()
{
    return QStringLiteral("UPDATE CalismaYili Set DonemKodu=:DonemKodu Where DonemID=:DonemID and Silindi=False");
}

// Same columns in the same order as KullaniciListesi, so its rows can stand in for the full list.
QString KullaniciListesiBir()
{
    return QStringLiteral("Select KullaniciID, AnaHesap, KullaniciAdi, SirketID, PersonelID, Silindi from Kullanici "
                          "Where Silindi=False and KullaniciID=:KullaniciID Order By KullaniciID");
}

// The name is compared by the engine under its own case rules, unlike AdiKullananKullanici, which
// compares Turkish lower-case keys.
QString KullaniciListesiAd()
{
    return QStringLiteral("Select KullaniciID, AnaHesap, KullaniciAdi, SirketID, PersonelID, Silindi from Kullanici "
                          "Where Silindi=False and KullaniciAdi=:KullaniciAdi Order By KullaniciID");
}

QString Sirketler()
{
    return QStringLiteral("Select * from SirketKarti Where Silindi=False Order By SirketID");
}

QString SirketDonemleri()
{
    return QStringLiteral("Select * from CalismaYili where Silindi=False and BagliSirketID=:SirketID Order BY DonemID ASC");
}

// There is no Silindi condition: the lowest SirketID counts even when that company is marked
// deleted. IlkDonem treats periods the same way.
QString IlkSirket()
{
    return QStringLiteral("Select Top 1 * from SirketKarti Order By SirketID");
}

QString IlkDonem()
{
    return QStringLiteral("Select Top 1 * from CalismaYili Where BagliSirketID=:SirketID Order By DonemID");
}

// :Ara exists in the text when aramali is true, so it is bound in that case alone. No wildcards
// are added here; the caller puts them into the value.
QString SirketListesi(bool aramali)
{
    return QStringLiteral("Select * from SirketKarti Where Silindi=False") +
           (aramali ? QStringLiteral(" and SirketUnvan Like :Ara") : QString()) + QStringLiteral(" Order By SirketID");
}

}  // namespace YonetimSQL

// ---------------------------------------------------------------- users

TDegerSonuc<bool> AnaHesapMi(const TBaglam& b, int KullaniciID)
{
    // A user that is missing or deleted is an answer, not an error: success with false. A failed
    // read alone is passed on as a failure, and false goes with it.
    const TDegerSonuc<TKullaniciSatiri> k = ykKullanici(b, KullaniciID);
    if (!k)
        return {k.tur == TSonuc::VeriHatasi ? TSonuc(k) : TSonuc::Basarili(), false};
    return k.deger.anaHesap;
}

// Example: " ALİ " is trimmed and lowered to "ali", the same key as "ali", so those two names
// collide. The locale is built once and shared by later calls.
QString KullaniciAdiAnahtari(const QString& ad)
{
    static const QLocale turkce(QLocale::Turkish, QLocale::Turkey);
    return turkce.toLower(ad.trimmed());
}

// Compares in the program rather than in SQL, so the outcome does not depend on how an engine
// treats case. Live names come ordered by KullaniciID, so with several matches the lowest id is
// returned.
TDegerSonuc<int> AdiKullananKullanici(const TBaglam& b, const QString& ad, int haricID)
{
    const TDegerSonuc<QList<QVariantList>> s = ykSatirlar(b, YonetimSQL::KullaniciAdlari(), {});
    if (!s)
        return {s, -1};
    const QString anahtar = KullaniciAdiAnahtari(ad);
    for (const QVariantList& satir : s.deger) {
        const int id = satir.value(0).toInt();
        // Leaving out haricID lets a user keep the present name, or change its case, without
        // colliding with itself. For a new user 0 is passed.
        if (id != haricID && KullaniciAdiAnahtari(satir.value(1).toString()) == anahtar)
            return id;
    }
    return 0;
}

QString KullaniciKilitMesaji()
{
    return QStringLiteral("Oturumunuz yönetici hesabı değil. Kullanıcı işlemlerini yönetici hesabından oturum "
                          "açarak yapabilirsiniz.");
}

QString SirketKilitMesaji()
{
    return QStringLiteral("Şirket işlemlerini sadece Ana Kullanıcı hesabı yönetebilir");
}

// A check ahead of saving that reserves nothing: KullaniciKaydet looks for duplicates again inside
// its own transaction.
TSonuc YeniKullaniciAdiDenetle(const TBaglam& b, const QString& ad)
{
    if (TSonuc y = ykYetkili(b, KullaniciKilitMesaji()); !y)
        return y;
    const QString temiz = ad.trimmed();
    if (const QString h = ykAdUzunlukHatasi(temiz); !h.isEmpty())
        return TSonuc::Reddet(h);
    const TDegerSonuc<int> sahibi = AdiKullananKullanici(b, temiz, 0);
    if (!sahibi)
        return sahibi;
    if (sahibi.deger > 0)
        return TSonuc::Reddet(kAyniAd);
    return TSonuc::Basarili();
}

// Everything that can be refused without writing comes first; then one transaction covers the
// duplicate check, the user's row and the rights. A return before ykKaydet leaves it uncommitted,
// so a user is not stored without the rights given.
TDegerSonuc<int> KullaniciKaydet(const TBaglam& b, const TKullaniciKaydi& k)
{
    if (TSonuc y = ykYetkili(b, KullaniciKilitMesaji()); !y)
        return y;
    const QString ad = k.KullaniciAdi.trimmed();
    if (const QString h = ykAdUzunlukHatasi(ad); !h.isEmpty())
        return TSonuc::Reddet(h);
    // An empty password has two meanings: refused for a new user, "keep the stored one" for an
    // existing user.
    if (k.KullaniciID <= 0 && k.Sifre.isEmpty())
        return TSonuc::Reddet(QStringLiteral("Şifre belirlemeniz gerekiyor."));
    // The password is measured and hashed as typed, without trimming, so spaces count as
    // characters.
    if (!k.Sifre.isEmpty() && k.Sifre.size() < kSifreEnAz)
        return TSonuc::Reddet(QStringLiteral("Şifre çok kısa"));

    if (k.KullaniciID > 0) {
        const TDegerSonuc<TKullaniciSatiri> eski = ykKullaniciVar(b, k.KullaniciID);
        if (!eski)
            return eski;
        // Applies when the stored row is a main account and is named exactly "admin". Its password
        // and rights can still be changed, as can the names of other main accounts.
        if (eski.deger.anaHesap && eski.deger.ad == kAdmin && ad != kAdmin)
            return TSonuc::Reddet(QStringLiteral("admin yönetici hesabının adı değiştirilemez."));
    }
    // The slow hash before the transaction, which stays short.
    QString hash;
    if (!k.Sifre.isEmpty()) {
        hash = SifreHashle(k.Sifre);
        // An empty hash further down means "no password typed", so a failed hash must stop here;
        // otherwise the change would be saved while silently keeping the old password.
        if (hash.isEmpty())
            return TSonuc::Reddet(QStringLiteral("Şifre saklanamadı. Tekrar deneyin."));
    }

    // The dereference relies on ykYetkili having read through this connection.
    vn::db::Transaction t(*b.baglanti);
    const TDegerSonuc<int> sahibi = AdiKullananKullanici(b, ad, k.KullaniciID);
    if (!sahibi)
        return sahibi;
    if (sahibi.deger > 0)
        return TSonuc::Reddet(kAyniAd);
    int id = k.KullaniciID;
    QVariantMap p{{QStringLiteral("KullaniciAdi"), ad}};
    // Bound when there is a hash, matching the choice of statement below. A new user has one by
    // now, as an empty password was refused, so the insert finds its :Sifre.
    if (!hash.isEmpty())
        p.insert(QStringLiteral("Sifre"), hash);
    if (id <= 0) {
        if (TDegerSonuc<int> n = ykCalistir(b, YonetimSQL::KullaniciEkle(), p); !n)
            return n;
        const TDegerSonuc<int> yeni = ykYeniID(b);
        if (!yeni)
            return yeni;
        // The rights are stored under UserID, so the new row's id must be known before
        // ykYetkileriYaz runs.
        id = yeni.deger;
    } else {
        p.insert(QStringLiteral("KullaniciID"), id);
        // Statement and parameters go together: without a hash the map holds no Sifre, and the
        // statement that sets the name alone is used.
        const TDegerSonuc<int> n =
            ykCalistir(b, hash.isEmpty() ? YonetimSQL::KullaniciAdiGuncelle() : YonetimSQL::KullaniciGuncelle(), p);
        if (!n)
            return n;
    }
    if (TSonuc s = ykYetkileriYaz(b, id, k.yetkiler); !s)
        return s;
    if (TSonuc s = ykKaydet(t); !s)
        return s;
    return id;
}

// The user must be live before rights are written, as nothing in the write itself asks for that.
// The list adds or changes rights; a right missing from it is left as stored.
TSonuc YetkileriKaydet(const TBaglam& b, int KullaniciID, const QList<TYetkiDegeri>& yetkiler)
{
    if (TSonuc y = ykYetkili(b, KullaniciKilitMesaji()); !y)
        return y;
    if (TDegerSonuc<TKullaniciSatiri> k = ykKullaniciVar(b, KullaniciID); !k)
        return k;
    vn::db::Transaction t(*b.baglanti);
    if (TSonuc s = ykYetkileriYaz(b, KullaniciID, yetkiler); !s)
        return s;
    return ykKaydet(t);
}

// One statement does the work, so no transaction is opened. The main-account test comes first to
// give a message, as the statement by itself would just change no row.
TSonuc KullaniciSil(const TBaglam& b, int KullaniciID)
{
    if (TSonuc y = ykYetkili(b, KullaniciKilitMesaji()); !y)
        return y;
    const TDegerSonuc<TKullaniciSatiri> k = ykKullaniciVar(b, KullaniciID);
    if (!k)
        return k;
    if (k.deger.anaHesap)
        return TSonuc::Reddet(QStringLiteral("Ana Yönetici Hesabını Silemezsiniz."));
    return ykCalistir(b, YonetimSQL::KullaniciSil(), {{QStringLiteral("KullaniciID"), KullaniciID}});
}

// ---------------------------------------------------------------- companies and periods

TSirketEkleSonucu SirketEkle(const TBaglam& b, const QString& unvan, const QString& adres, const QString& donemKodu,
                             bool isaretli)
{
    // Both ids start at 0 and stay 0 on every refusal or failure.
    TSirketEkleSonucu sonuc;
    // Copies the outcome into the TSonuc part of the result and leaves the ids alone, so each
    // early return has the same shape.
    const auto bitir = [&sonuc](TSonuc s) {
        static_cast<TSonuc&>(sonuc) = std::move(s);
        return sonuc;
    };
    if (TSonuc y = ykYetkili(b, SirketKilitMesaji()); !y)
        return bitir(y);
    // Name and period are measured and stored trimmed; the address is stored as given, with no
    // limit checked here.
    const QString ad = unvan.trimmed();
    const QString donem = donemKodu.trimmed();
    if (ad.size() < kSirketAdiEnAz)
        return bitir(TSonuc::Reddet(QStringLiteral("Şirket adı en az 5 karakter olmalı.")));
    if (ad.size() > kSirketAdiEnCok)
        return bitir(TSonuc::Reddet(QStringLiteral("Şirket adı en fazla %1 karakter olabilir.").arg(kSirketAdiEnCok)));
    if (donem.size() < kDonemKoduEnAz)
        return bitir(TSonuc::Reddet(QStringLiteral("Şirket adı en az 3 karakter olmalı. örn. 2021 gibi")));
    if (donem.size() > kDonemKoduEnCok)
        return bitir(TSonuc::Reddet(QStringLiteral("Dönem adı en fazla %1 karakter olabilir.").arg(kDonemKoduEnCok)));

    // Company and period succeed together: if the second insert fails, the return leaves the first
    // uncommitted, and no company without a period remains.
    vn::db::Transaction t(*b.baglanti);
    if (TDegerSonuc<int> n = ykCalistir(b, YonetimSQL::SirketEkle(isaretli), {{QStringLiteral("SirketUnvan"), ad}, {QStringLiteral("Adres"), adres}}); !n)
        return bitir(n);
    // Taken before the period is inserted, since that insert replaces the last id, and the period
    // needs this one as its BagliSirketID.
    const TDegerSonuc<int> sirket = ykYeniID(b);
    if (!sirket)
        return bitir(sirket);
    if (TDegerSonuc<int> n = ykCalistir(b, YonetimSQL::DonemEkle(isaretli), {{QStringLiteral("BagliSirketID"), sirket.deger}, {QStringLiteral("DonemKodu"), donem}}); !n)
        return bitir(n);
    const TDegerSonuc<int> donemID = ykYeniID(b);
    if (!donemID)
        return bitir(donemID);
    if (TSonuc s = ykKaydet(t); !s)
        return bitir(s);
    // The ids are handed out after the commit, so a caller does not receive the id of a row that
    // was not kept.
    sonuc.SirketID = sirket.deger;
    sonuc.DonemID = donemID.deger;
    return bitir(TSonuc::Basarili());
}

// Neither asks for permission nor opens a transaction. Both updates run even when the first
// changed no row, so on a refusal one of the two may already be live and the caller must roll
// back.
TSonuc SirketDonemCanlandir(const TBaglam& b, int SirketID, int DonemID)
{
    const TDegerSonuc<int> s = ykCalistir(b, YonetimSQL::SirketCanlandir(), {{QStringLiteral("SirketID"), SirketID}});
    if (!s)
        return s;
    const TDegerSonuc<int> d = ykCalistir(b, YonetimSQL::DonemCanlandir(), {{QStringLiteral("DonemID"), DonemID}});
    if (!d)
        return d;
    return s.deger == 1 && d.deger == 1 ? TSonuc::Basarili() : TSonuc::Reddet({});
}

TDegerSonuc<int> CanliSirketSayisi(const TBaglam& b)
{
    return ykSayi(b, YonetimSQL::SirketSayisi(), {});
}

// Marks the company's own row; its periods in CalismaYili are not touched by the statement.
TSonuc SirketSil(const TBaglam& b, int SirketID)
{
    if (TSonuc y = ykYetkili(b, SirketKilitMesaji()); !y)
        return y;
    // Opened before the count, so the count and the change it allows belong to one transaction.
    vn::db::Transaction t(*b.baglanti);
    const TDegerSonuc<int> sayi = CanliSirketSayisi(b);
    if (!sayi)
        return sayi;
    // With 2 live companies one may go; with 1 the refusal keeps the last. The count covers all
    // live companies, whether or not SirketID is one of them, which is why the changed rows are
    // tested below.
    if (sayi.deger < 2)
        return TSonuc::Reddet(QStringLiteral("Silme İşlemi için En Az 2 Şirket Olmalı"));
    const TDegerSonuc<int> n = ykCalistir(b, YonetimSQL::SirketSil(), {{QStringLiteral("SirketID"), SirketID}});
    if (!n)
        return n;
    if (TSonuc s = ykKaydet(t); !s)
        return s;
    // Zero rows means the id is unknown or already marked deleted. The commit before it had
    // nothing to store.
    if (n.deger == 0)
        return TSonuc::Reddet(QStringLiteral("Şirket bulunamadı. Liste yeniden yüklenmeli."));
    return TSonuc::Basarili();
}

TDegerSonuc<int> SirketinDonemSayisi(const TBaglam& b, int DonemID)
{
    return ykSayi(b, YonetimSQL::DonemSayisi(), {{QStringLiteral("DonemID"), DonemID}});
}

// Works like SirketSil, but counts within the company of the given period. An unknown DonemID
// counts 0 and is refused by the same test as a company's last period.
TSonuc DonemSil(const TBaglam& b, int DonemID)
{
    if (TSonuc y = ykYetkili(b, SirketKilitMesaji()); !y)
        return y;
    vn::db::Transaction t(*b.baglanti);
    const TDegerSonuc<int> sayi = SirketinDonemSayisi(b, DonemID);
    if (!sayi)
        return sayi;
    if (sayi.deger < 2)
        return TSonuc::Reddet({});
    const TDegerSonuc<int> n = ykCalistir(b, YonetimSQL::DonemSil(), {{QStringLiteral("DonemID"), DonemID}});
    if (!n)
        return n;
    if (TSonuc s = ykKaydet(t); !s)
        return s;
    // Reached, for example, with a period already deleted whose company still has two live ones:
    // the count passes, the update matches nothing.
    if (n.deger == 0)
        return TSonuc::Reddet({});
    return TSonuc::Basarili();
}

// The length is taken after trimming, so "  21  " counts as 2 characters and is refused, while
// "2021" passes. Names are not compared with the company's other periods.
TSonuc DonemAdiDegistir(const TBaglam& b, int DonemID, const QString& DonemKodu)
{
    if (TSonuc y = ykYetkili(b, SirketKilitMesaji()); !y)
        return y;
    const QString kod = DonemKodu.trimmed();
    if (kod.size() < kDonemKoduEnAz)
        return TSonuc::Reddet({});
    if (kod.size() > kDonemKoduEnCok)
        return TSonuc::Reddet(QStringLiteral("Dönem adı en fazla %1 karakter olabilir.").arg(kDonemKoduEnCok));
    return ykCalistir(b, YonetimSQL::DonemAdiGuncelle(), {{QStringLiteral("DonemKodu"), kod}, {QStringLiteral("DonemID"), DonemID}});
}
