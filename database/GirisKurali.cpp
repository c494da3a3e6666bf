/*
 * Decides whether a login is accepted and prepares the data it works on. GirisDenetle takes a
 * request through the wait after failed attempts, the password check and, except for main
 * accounts, the user's company limit; the chosen company and period are checked last. Failures are
 * counted per name in the GirisDenemesi table, so the count outlives the program and holds for
 * each workstation on that database. AnaHesapGuvence sees to a live main account, and the
 * functions ending in Ac fill the caller's datasets. YeniSifreHatasi has to be asked before
 * YeniSifreKaydet, which does not check the password rules itself.
 */
#include "database/GirisKurali.h"

#include "common/Kilit.h"
#include "common/KurulumAyar.h"
#include "common/SifreHash.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/Yetki.h"
#include "database/YonetimKurali.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QSqlQuery>
#include <QVariantMap>

#include <algorithm>

namespace {

// The same key reads the right and inserts its default row; if the two differed, the inserted row
// would not be found at the next login.
const QString kScrSirketID = QStringLiteral("ScrSirketID");

// Builds a refusal from scratch: only the message and the user's ID are set, the other login
// fields keep their defaults. An ID of 0 means that no user was established.
TGirisSonucu girisRed(const QString& mesaj, int kullaniciID)
{
    TGirisSonucu s;
    static_cast<TSonuc&>(s) = TSonuc::Reddet(mesaj);
    s.KullaniciID = kullaniciID;
    return s;
}

// The company and period must both be chosen and belong together.
TGirisSonucu sirketDonemDenetle(const TGirisIstegi& g, TGirisSonucu s)
{
    if (g.SirketID <= 0)
        return girisRed(QStringLiteral("Giriş yapılacak şirket bulunamadı.\rŞirket ve çalışma dönemi tanımlanmadan "
                                       "programa giriş yapılamaz."),
                        s.KullaniciID);
    // The period carries the company it belongs to, so a period left over from another choice is
    // refused: company 2 with a period of company 1 fails here.
    if (g.DonemID <= 0 || g.DonemSirketID != g.SirketID)
        return girisRed(QStringLiteral("Seçilen şirketin çalışma dönemi yok.\rBaşka bir şirket seçin veya yönetici "
                                       "hesabından bu şirkete bir dönem ekleyin."),
                        s.KullaniciID);
    // Only the TSonuc part is overwritten; the user's ID, AnaHesap and SifreDegismeli already in s
    // go on to the caller.
    static_cast<TSonuc&>(s) = TSonuc::Basarili();
    return s;
}

// The user's company limit as the rights store reads it: the user's first
// row, else the default "0", which becomes the user's row except on SQL
// Server (whose store reads and never inserts).
TDegerSonuc<QString> girisSirketYetkisi(const TBaglam& b, int kullaniciID)
{
    const QString varsayilan = QStringLiteral("0");
    vn::db::Dataset q(b.baglanti);
    q.setName(QStringLiteral("AdoScrYetki"));
    q.setReadOnly(true);
    q.setSql(TYetkiDeposu::YetkiBulSQL());
    q.setParam(QStringLiteral("AyarKodu"), kScrSirketID);
    q.setParam(QStringLiteral("UserID"), kullaniciID);
    TSonuc acildi = TFonkDB::Ac(b, q);
    if (!acildi)
        return acildi;
    if (!q.isEmpty()) {
        q.first();
        return q.field(QStringLiteral("DegerTXT")).asString();
    }
    // The row is written at the user's first limited login. A failed insert is returned as a
    // failure, and GirisDenetle then refuses the login.
    if (b.tur != VT_MSSQL) {
        TSonuc yazildi = TFonkDB::Calistir(b, TYetkiDeposu::YetkiEkleSQL(),
                                           QVariantMap{{QStringLiteral("AyarKodu"), kScrSirketID},
                                                       {QStringLiteral("DegerTXT"), varsayilan},
                                                       {QStringLiteral("UserID"), kullaniciID},
                                                       {QStringLiteral("YetkiBaslik"), QStringLiteral("Giriş Yapabileceği Şirket")}});
        if (!yazildi)
            return yazildi;
    }
    // "0" stands for no limit, because GirisDenetle lets any number below 1 pass.
    return varsayilan;
}

// Opens ado on the statement, on the context's connection when it has none.
TSonuc girisAc(const TBaglam& b, vn::db::Dataset& ado, const QString& sql, const QVariantMap& p = {})
{
    // The dataset may still be open on an earlier statement, so it is closed before its SQL and
    // parameters change.
    ado.close();
    ado.setSql(sql);
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        ado.setParam(it.key(), it.value());
    return TFonkDB::Ac(b, ado);
}

// Moves to the first row whose Boolean field is set; stays put when none is.
void isaretliSatiraGit(vn::db::Dataset& ado, const QString& alan)
{
    // A missing field gives -1, which ends the loop before its first step. Rows count from 0 but
    // record numbers from 1, so a mark found at r = 2 moves to record 3.
    const int i = ado.fieldNames().indexOf(alan);
    for (int r = 0; i >= 0 && r < ado.rowCount(); ++r) {
        if (ado.valueAt(r, i).toBool()) {
            ado.setRecNo(r + 1);
            return;
        }
    }
}

// ---------------------------------------------------------------- failed logins

const QString kAnahtar = QStringLiteral("Anahtar");

// The name as failures are counted: trimmed, in Turkish lower case (the key
// two live users' names may not share).
QString girisAnahtari(const QString& ad)
{
    // Reading, counting and resetting must use this same key. It is cut to 100 characters, so
    // longer names that agree up to there share one count.
    return KullaniciAdiAnahtari(ad).left(100);
}

// The failures counted for one name; a count of 0 also stands for a name that has no row.
struct TGirisHatalari {
    int sayi = 0;
    QDateTime son;
};

TDegerSonuc<TGirisHatalari> girisHatalariOku(const TBaglam& b, const QString& anahtar)
{
    // Should a name have several rows, the highest count comes first and is the one that applies.
    const QString sql = TFonkDB::MSSQLSorgu(
        QStringLiteral("Select HataSayisi, SonHataZamani From GirisDenemesi Where KullaniciAnahtari=:Anahtar "
                       "Order By HataSayisi DESC"),
        b.tur);
    if (!b.baglanti)
        return TSonuc::Reddet(QStringLiteral("Veritabanı bağlantısı yok. Hata3215"));
    QSqlQuery q = b.baglanti->query(sql, QVariantMap{{kAnahtar, anahtar}});
    if (!q.isActive())
        return TSonuc::Reddet(b.baglanti->lastError() + QStringLiteral(" Hata3215"));
    // No row is not an error: the result is a success with count 0, which means no wait.
    TGirisHatalari h;
    if (q.next())
        h = {q.value(0).toInt(), q.value(1).toDateTime()};
    return h;
}

// One more failure of the name, at the time given (the row made when missing,
// once however many workstations fail at the same time).
void girisHatasiYaz(const TBaglam& b, const QString& anahtar, const QDateTime& zaman)
{
    if (!b.baglanti)
        return;
    vn::db::Connection& c = *b.baglanti;
    const QVariantMap p{{kAnahtar, anahtar}, {QStringLiteral("Zaman"), zaman}};
    // Looking for the row and then inserting or updating it must be one locked step; otherwise two
    // workstations could both find no row and both insert one.
    KilitliIslem(c, QStringLiteral("GirisDenemesi"), QStringLiteral("GirisHatasi"), [&] {
        const QVariant var = c.scalar(TFonkDB::MSSQLSorgu(QStringLiteral("Select DenemeID From GirisDenemesi") +
                                                              KilitIpucu(b.tur) +
                                                              QStringLiteral(" Where KullaniciAnahtari=?"),
                                                          b.tur),
                                      {anahtar});
        // A failed query also yields an invalid value, which would look like a missing row and
        // lead to an insert; the error is therefore checked first.
        if (!c.lastError().isEmpty())
            return false;
        // An invalid value means there is no row yet, so one is inserted with count 1. A row reset
        // to 0 by an earlier login still exists and is raised to 1 by the UPDATE.
        return c.exec(TFonkDB::MSSQLSorgu(
                          var.isValid()
                              ? QStringLiteral("UPDATE GirisDenemesi Set HataSayisi=HataSayisi+1, SonHataZamani=:Zaman "
                                               "Where KullaniciAnahtari=:Anahtar")
                              : QStringLiteral("INSERT INTO GirisDenemesi (KullaniciAnahtari, HataSayisi, SonHataZamani) "
                                               "VALUES (:Anahtar, 1, :Zaman)"),
                          b.tur),
                      p);
    });
}

// Sets the count back to 0 and keeps the row with its last failure time. The connection is used
// unchecked, so the caller must have made sure of it, as GirisDenetle has by the time it calls
// this.
void girisHatalariniSil(const TBaglam& b, const QString& anahtar)
{
    b.baglanti->exec(TFonkDB::MSSQLSorgu(QStringLiteral("UPDATE GirisDenemesi Set HataSayisi=0 Where "
                                                        "KullaniciAnahtari=:Anahtar and HataSayisi<>0"),
                                         b.tur),
                     QVariantMap{{kAnahtar, anahtar}});
}

}  // namespace

// Seconds a name has to wait after its last failure, given its number of failures; 0 while the
// free attempts last.
int GirisBeklemesi(int hataSayisi)
{
    if (hataSayisi < kSerbestHataliGiris)
        return 0;
    // The wait doubles with each failure from the limit on: 5, 10, 20, 40, 80, 160 seconds, then 5
    // << 6 = 320, cut to 300. Capping the shift at 6 keeps a large count from overflowing the int.
    const int kat = std::min(hataSayisi - kSerbestHataliGiris, 6);
    return std::min(5 << kat, 300);
}

// Checks one login request at the given time, or at the current time when none is valid. The steps
// run from the wait to the password to the company, and the first refusal ends them. Only a wrong
// name or password adds to the failure count; refusals over the wait, the company or the period do
// not.
TGirisSonucu GirisDenetle(const TBaglam& b, const TGirisIstegi& g, const QDateTime& zaman)
{
    TGirisSonucu s;
    // Too many failures of the name: the wait left, whatever the password.
    const QDateTime simdi = zaman.isValid() ? zaman : QDateTime::currentDateTime();
    // Made once and used for reading, raising and resetting the count, so the three steps meet the
    // same row.
    const QString anahtar = girisAnahtari(g.KullaniciAdi);
    const TDegerSonuc<TGirisHatalari> hatalar = girisHatalariOku(b, anahtar);
    if (!hatalar)
        return girisRed(hatalar.mesaj, 0);
    if (const int bekleme = GirisBeklemesi(hatalar.deger.sayi); bekleme > 0) {
        // A clock behind the last failure's waits no longer than the wait.
        const qint64 ms = std::clamp<qint64>(simdi.msecsTo(hatalar.deger.son.addSecs(bekleme)), 0, qint64(bekleme) * 1000);
        // With a wait of 40 seconds and the last failure 10 seconds ago, 30000 ms are left and the
        // login is refused without looking at the password. Once the wait has passed, the clamp
        // gives 0 and the check goes on.
        if (ms > 0) {
            TGirisSonucu r = girisRed(QStringLiteral("Çok fazla hatalı deneme; lütfen %1 saniye sonra tekrar deneyin.")
                                          .arg((ms + 999) / 1000),
                                      0);
            // Rounded up, so that the user is never told 0 seconds: 29001 ms become 30, and 1 ms
            // becomes 1.
            r.BeklemeSaniye = int((ms + 999) / 1000);
            return r;
        }
    }
    // The live rows of the name; the password is checked here against each
    // row's hash, never compared by the database.
    vn::db::Dataset q(b.baglanti);
    q.setName(QStringLiteral("AdoUser"));
    q.setReadOnly(true);
    q.setSql(TFonkDB::MSSQLSorgu(
        QStringLiteral("Select KullaniciID, Sifre, AnaHesap, KullaniciAdi from Kullanici Where Silindi=False and "
                       "KullaniciAdi=:KullaniciAdi Order By KullaniciID"),
        b.tur));
    q.setParam(QStringLiteral("KullaniciAdi"), g.KullaniciAdi);
    if (!b.baglanti || !q.open())
        return girisRed((b.baglanti ? q.lastError() : QStringLiteral("Veritabanı bağlantısı yok."))
                            + QStringLiteral(" Hata3215"),
                        0);
    bool denendi = false;
    for (int r = 0; r < q.rowCount(); ++r) {
        // The database's comparison ignores case and trailing blanks: the name counts only as typed.
        const QString saklanan = q.valueAt(r, 1).toString();
        // Rows whose stored value is not a password hash are passed over, so a plain text value in
        // the table cannot be used to log in.
        if (q.valueAt(r, 3).toString() != g.KullaniciAdi || !SifreHashMi(saklanan))
            continue;
        denendi = true;
        // The first matching row in the order of KullaniciID wins; the loop goes on past a wrong
        // password because several live rows may carry the name.
        if (SifreDogrula(saklanan, g.Sifre)) {
            s.KullaniciID = q.valueAt(r, 0).toInt();
            s.AnaHesap = q.valueAt(r, 2).toBool();
            break;
        }
    }
    // An unknown name takes as long as a wrong password.
    if (!denendi)
        SifreSahteDogrula(g.Sifre);
    if (s.KullaniciID <= 0) {
        girisHatasiYaz(b, anahtar, simdi);
        // The message is left empty; callers recognise this case by HataliGiris, which does not
        // tell whether the name or the password was wrong.
        static_cast<TSonuc&>(s) = TSonuc::Reddet({});
        s.HataliGiris = true;
        return s;
    }
    // The right password resets the count even when the company or period is refused further down.
    if (hatalar.deger.sayi > 0)
        girisHatalariniSil(b, anahtar);
    const QString& ilkSifre = KurulumAyar::ortak().ilkYoneticiSifresi();
    // True only for "admin" logging in with the installation's initial password; an empty initial
    // password never asks for a change. A later refusal is built anew by girisRed, so the flag
    // reaches the caller only with an accepted login.
    s.SifreDegismeli = g.KullaniciAdi == QLatin1String("admin") && !ilkSifre.isEmpty() && g.Sifre == ilkSifre;
    // Main accounts have no company limit, so their rights are not read at all.
    if (s.AnaHesap)
        return sirketDonemDenetle(g, s);

    // A user limited to one company.
    const TDegerSonuc<QString> yetki = girisSirketYetkisi(b, s.KullaniciID);
    if (!yetki)
        return girisRed(QStringLiteral("Kullanıcı yetkileri okunamadı. Giriş yapılamıyor."), s.KullaniciID);
    // The right is stored as text. Surrounding blanks are accepted, but an empty or non-numeric
    // value refuses the login instead of counting as no limit.
    bool sayi = false;
    const int n = yetki.deger.trimmed().toInt(&sayi);
    if (!sayi)
        return girisRed(QStringLiteral("'%1' geçerli bir tam sayı değil.").arg(yetki.deger), s.KullaniciID);
    // With the right "0" each company passes; with "3" only company 3 does, and choosing company 5
    // leads to the refusals below.
    if (n < 1 || n == g.SirketID)
        return sirketDonemDenetle(g, s);

    // Another company was chosen: offer the user's own while it is in use.
    const QVariant var = b.baglanti->scalar(
        TFonkDB::MSSQLSorgu(QStringLiteral("Select SirketID from SirketKarti Where Silindi=False and SirketID=?"), b.tur),
        {n});
    TGirisSonucu r;
    if (var.isValid()) {
        r = girisRed(QStringLiteral("Seçilen Şirkete Girmeye Yetkiniz Yok"), s.KullaniciID);
        // Filled only when the user's own company is still live, so the caller can offer it; in
        // the other case it keeps its default.
        r.YetkiliSirketID = n;
    } else {
        r = girisRed(QStringLiteral("Girmeye yetkili olduğunuz şirket artık kullanılmıyor.\rYönetici (admin) hesabından "
                                    "oturum açarak kullanıcı hesaplarınızı düzenleyin."),
                     s.KullaniciID);
    }
    // Both refusals are marked as coming from the company limit, which sets them apart from a
    // missing company or period.
    r.SirketSinirli = true;
    return r;
}

// The order matters: the first four statements turn NULL flags into False, and the last one looks
// for a live main account by those flags. It must also stay last, because AnaHesapGuvence runs the
// final entry with the Sifre parameter and the others without any.
QStringList AnaHesapSQLServerSQL()
{
    return {
        QStringLiteral("UPDATE SirketKarti Set Silindi=False Where Silindi is NULL "),
        QStringLiteral("UPDATE CalismaYili Set Silindi=False Where Silindi is NULL "),
        QStringLiteral("UPDATE Kullanici Set Silindi=False Where Silindi is NULL "),
        QStringLiteral("UPDATE Kullanici Set AnaHesap=False Where AnaHesap  is NULL "),
        QStringLiteral("IF NOT EXISTS (SELECT KullaniciID FROM Kullanici WHERE Silindi=False AND AnaHesap=True) "
                       "INSERT INTO Kullanici (KullaniciAdi, Sifre, AnaHesap, Silindi) "
                       "VALUES (\"admin\", :Sifre, True, False)"),
    };
}

// Makes sure that a live main account exists, adding "admin" with the hash of the installation's
// initial password when there is none. SQL Server gets the repairs and a conditional insert; the
// other databases are asked first and get the insert only when it is needed.
TSonuc AnaHesapGuvence(const TBaglam& b)
{
    const auto ozet = [] { return SifreHashle(KurulumAyar::ortak().ilkYoneticiSifresi()); };
    const TSonuc ozetYok = TSonuc::Reddet(QStringLiteral("Yönetici hesabının şifresi hazırlanamadı."));
    if (b.tur == VT_MSSQL) {
        const QStringList sql = AnaHesapSQLServerSQL();
        // The repairs all run; the first failure is the one told.
        TSonuc ilkHata;
        // Stops before the last statement, the insert, which needs the password hash.
        for (int i = 0; i + 1 < sql.size(); ++i) {
            TSonuc s = TFonkDB::Calistir(b, sql[i]);
            // ilkHata counts as a success until the first failure is moved into it, so later
            // failures do not replace it.
            if (!s && ilkHata)
                ilkHata = std::move(s);
        }
        const QString sifre = ozet();
        // An empty hash means that hashing failed; no account is added then. The insert is tried
        // even after a failed repair.
        TSonuc eklendi = sifre.isEmpty() ? ozetYok
                                         : TFonkDB::Calistir(b, sql.last(), QVariantMap{{QStringLiteral("Sifre"), sifre}});
        // A failed repair is reported ahead of the insert's result, even when the insert went
        // through.
        return ilkHata ? eklendi : ilkHata;
    }
    // A main account named anything will do: "admin" is added only when no
    // live main account exists at all.
    vn::db::Dataset q(b.baglanti);
    q.setName(QStringLiteral("AdoAnaHesap"));
    TSonuc acildi =
        girisAc(b, q, QStringLiteral("Select Top 1 KullaniciID from Kullanici Where Silindi=False and AnaHesap=True"));
    // Returns a failed open as the error, and the successful open when an account was found; in
    // both cases nothing is inserted.
    if (!acildi || !q.isEmpty())
        return acildi;
    const QString sifre = ozet();
    if (sifre.isEmpty())
        return ozetYok;
    return TFonkDB::Calistir(b,
                             QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, Sifre, AnaHesap, Silindi) "
                                            "VALUES (:KullaniciAdi, :Sifre, True, False)"),
                             QVariantMap{{QStringLiteral("KullaniciAdi"), QStringLiteral("admin")},
                                         {QStringLiteral("Sifre"), sifre}});
}

// Opens the live companies and leaves the dataset on the one marked as default, or on the lowest
// SirketID when none is marked.
TSonuc SirketleriAc(const TBaglam& b, vn::db::Dataset& ado)
{
    TSonuc s = girisAc(b, ado, QStringLiteral("Select * from SirketKarti\nWhere Silindi=False\nOrder By SirketID"));
    if (s && !ado.isEmpty()) {
        ado.first();
        isaretliSatiraGit(ado, QStringLiteral("VarSayilan"));
    }
    return s;
}

// Opens a single live company. A deleted or unknown ID still gives a success with an empty
// dataset, so the caller has to check for a row.
TSonuc SirketiAc(const TBaglam& b, vn::db::Dataset& ado, int SirketID)
{
    TSonuc s = girisAc(b, ado, QStringLiteral("Select * from SirketKarti\nWhere Silindi=False and SirketID=:SirketID"),
                       {{QStringLiteral("SirketID"), SirketID}});
    if (s && !ado.isEmpty())
        ado.first();
    return s;
}

// Opens the live periods of one company, lowest DonemID first, and puts the dataset on the period
// to be offered.
TSonuc DonemleriAc(const TBaglam& b, vn::db::Dataset& ado, int SirketID)
{
    TSonuc s = girisAc(b, ado,
                       QStringLiteral("Select * from CalismaYili\nwhere Silindi=False and BagliSirketID=:BagliSirketID\n"
                                      "Order By DonemID"),
                       {{QStringLiteral("BagliSirketID"), SirketID}});
    if (s && !ado.isEmpty()) {
        // The default period, else the last one (the newest).
        ado.last();
        // Has to follow last(): without a marked row the position does not move, and the newest
        // period stays selected.
        isaretliSatiraGit(ado, QStringLiteral("Varsayilan"));
    }
    return s;
}

TSonuc KullaniciAc(const TBaglam& b, vn::db::Dataset& ado, int KullaniciID)
{
    ado.close();
    // A connection the caller has already set is kept; the context's is only the fallback, and the
    // open is refused when neither exists.
    if (!ado.connection())
        ado.setConnection(b.baglanti);
    ado.setSql(TFonkDB::MSSQLSorgu(
        QStringLiteral("Select * from Kullanici Where Silindi=False and KullaniciID=:KullaniciID"), b.tur));
    ado.setParam(QStringLiteral("KullaniciID"), KullaniciID);
    if (!ado.connection())
        return TSonuc::Reddet(QStringLiteral("Veritabanı bağlantısı yok. Hata3215"));
    if (!ado.open())
        return TSonuc::Reddet(ado.lastError() + QStringLiteral(" Hata3215"));
    return TSonuc::Basarili();
}

// Returns the first broken rule as the message to show, or an empty string when the password is
// acceptable.
QString YeniSifreHatasi(const QString& yeni, const QString& tekrar)
{
    // Blanks at either end do not count towards the length, so "ab" followed by ten blanks counts
    // as 2. The comparisons below use the text exactly as typed.
    if (yeni.trimmed().size() < kEnKisaSifreUzunlugu)
        return QStringLiteral("Yeni şifre en az %1 karakter olmalı.").arg(kEnKisaSifreUzunlugu);
    if (yeni != tekrar)
        return QStringLiteral("Yeni şifre ile tekrarı aynı değil.");
    // Otherwise the password would stay the one from the installation, and the next "admin" login
    // would ask for a change again.
    if (yeni == KurulumAyar::ortak().ilkYoneticiSifresi())
        return QStringLiteral("Yeni şifre kurulumun ilk şifresiyle aynı olamaz.");
    return {};
}

TSonuc YeniSifreKaydet(const TBaglam& b, int KullaniciID, const QString& yeni)
{
    const QString onEk = QStringLiteral("Yeni şifre kaydedilemedi: ");
    if (!b.baglanti)
        return TSonuc::Reddet(onEk + QStringLiteral("Veritabanı bağlantısı yok."));
    // Only the hash reaches the database. It is made from the untrimmed text, as GirisDenetle also
    // verifies the password exactly as entered.
    const QString ozet = SifreHashle(yeni);
    // An empty hash must not be stored: GirisDenetle skips rows without a valid hash, and the user
    // could no longer log in.
    if (ozet.isEmpty())
        return TSonuc::Reddet(onEk + QStringLiteral("Şifre hazırlanamadı."));
    const QString sql =
        TFonkDB::MSSQLSorgu(QStringLiteral("UPDATE Kullanici Set Sifre=:Sifre Where KullaniciID=:KullaniciID"), b.tur);
    if (!b.baglanti->exec(sql, QVariantMap{{QStringLiteral("Sifre"), ozet}, {QStringLiteral("KullaniciID"), KullaniciID}}))
        return TSonuc::Reddet(onEk + b.baglanti->lastError());
    return TSonuc::Basarili();
}
