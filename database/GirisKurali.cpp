#include "database/GirisKurali.h"

#include "common/KurulumAyar.h"
#include "common/SifreHash.h"
#include "core/FonkDB.h"
#include "core/Yetki.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

namespace {

TGirisSonucu red(const QString& mesaj, int kullaniciID)
{
    TGirisSonucu s;
    s.tur = TGirisSonucu::Reddedildi;
    s.KullaniciID = kullaniciID;
    s.mesaj = mesaj;
    return s;
}

// The company and period must both be chosen and belong together.
TGirisSonucu sirketDonemDenetle(const TGirisIstegi& g, TGirisSonucu s)
{
    if (g.SirketID <= 0)
        return red(QStringLiteral("Giriş yapılacak şirket bulunamadı.\rŞirket ve çalışma dönemi tanımlanmadan "
                                  "programa giriş yapılamaz."),
                   s.KullaniciID);
    if (g.DonemID <= 0 || g.DonemSirketID != g.SirketID)
        return red(QStringLiteral("Seçilen şirketin çalışma dönemi yok.\rBaşka bir şirket seçin veya yönetici "
                                  "hesabından bu şirkete bir dönem ekleyin."),
                   s.KullaniciID);
    s.tur = TGirisSonucu::Tamam;
    return s;
}

}  // namespace

TGirisSonucu GirisDenetle(vn::db::Connection& c, const TGirisIstegi& g)
{
    TGirisSonucu s;
    // The live rows of the name; the password is checked here against each
    // row's hash, never compared by the database.
    vn::db::Dataset q(&c);
    q.setName(QStringLiteral("AdoUser"));
    q.setReadOnly(true);
    const int tur = static_cast<int>(c.kind());
    q.setSql(TFonkDB::MSSQLSorgu(
        QStringLiteral("Select KullaniciID, Sifre, AnaHesap, KullaniciAdi from Kullanici Where Silindi=False and "
                       "KullaniciAdi=:KullaniciAdi Order By KullaniciID"),
        tur));
    q.setParam(QStringLiteral("KullaniciAdi"), g.KullaniciAdi);
    if (!q.open()) {
        s.tur = TGirisSonucu::SorguHatasi;
        s.mesaj = q.lastError() + QStringLiteral(" Hata3215");
        return s;
    }
    bool denendi = false;
    for (int r = 0; r < q.rowCount(); ++r) {
        // The database's comparison ignores case and trailing blanks: the name counts only as typed.
        const QString saklanan = q.valueAt(r, 1).toString();
        if (q.valueAt(r, 3).toString() != g.KullaniciAdi || !SifreHashMi(saklanan))
            continue;
        denendi = true;
        if (SifreDogrula(saklanan, g.Sifre)) {
            s.KullaniciID = q.valueAt(r, 0).toInt();
            s.AnaHesap = q.valueAt(r, 2).toBool();
            break;
        }
    }
    // An unknown name takes as long as a wrong password.
    if (!denendi)
        SifreSahteDogrula(g.Sifre);
    if (s.KullaniciID <= 0)
        return s;  // Hatali
    const QString& ilkSifre = KurulumAyar::ortak().ilkYoneticiSifresi();
    s.SifreDegismeli = g.KullaniciAdi == QLatin1String("admin") && !ilkSifre.isEmpty() && g.Sifre == ilkSifre;
    if (s.AnaHesap)
        return sirketDonemDenetle(g, s);

    // A user limited to one company.
    const TDegerSonuc<QString> yetki =
        YetkiDeposu ? YetkiDeposu->fnkUserYetkiIslem(QStringLiteral("ScrSirketID"), QStringLiteral("0"),
                                                     QStringLiteral("Giriş Yapabileceği Şirket"), s.KullaniciID, 0,
                                                     UYIGeriYukle, false)
                    : TDegerSonuc<QString>(TSonuc::Reddet({}));
    const QString& deger = yetki.deger;
    if (!yetki)
        return red(QStringLiteral("Kullanıcı yetkileri okunamadı. Giriş yapılamıyor."), s.KullaniciID);
    bool sayi = false;
    const int n = deger.trimmed().toInt(&sayi);
    if (!sayi)
        return red(QStringLiteral("'%1' geçerli bir tam sayı değil.").arg(deger), s.KullaniciID);
    if (n < 1 || n == g.SirketID)
        return sirketDonemDenetle(g, s);

    // Another company was chosen: offer the user's own while it is in use.
    const QVariant var = c.scalar(
        TFonkDB::MSSQLSorgu(QStringLiteral("Select SirketID from SirketKarti Where Silindi=False and SirketID=?"), tur),
        {n});
    TGirisSonucu r;
    if (var.isValid()) {
        r = red(QStringLiteral("Seçilen Şirkete Girmeye Yetkiniz Yok"), s.KullaniciID);
        r.SirketSinirli = true;
        r.YetkiliSirketID = n;
    } else {
        r = red(QStringLiteral("Girmeye yetkili olduğunuz şirket artık kullanılmıyor.\rYönetici (admin) hesabından "
                               "oturum açarak kullanıcı hesaplarınızı düzenleyin."),
                s.KullaniciID);
        r.SirketSinirli = true;
    }
    return r;
}

QString YeniSifreHatasi(const QString& yeni, const QString& tekrar)
{
    if (yeni.trimmed().size() < kEnKisaSifreUzunlugu)
        return QStringLiteral("Yeni şifre en az %1 karakter olmalı.").arg(kEnKisaSifreUzunlugu);
    if (yeni != tekrar)
        return QStringLiteral("Yeni şifre ile tekrarı aynı değil.");
    if (yeni == KurulumAyar::ortak().ilkYoneticiSifresi())
        return QStringLiteral("Yeni şifre kurulumun ilk şifresiyle aynı olamaz.");
    return {};
}

bool YeniSifreKaydet(vn::db::Connection& c, int KullaniciID, const QString& yeni, QString* hata)
{
    const QString ozet = SifreHashle(yeni);
    if (ozet.isEmpty()) {
        if (hata)
            *hata = QStringLiteral("Şifre hazırlanamadı.");
        return false;
    }
    const QString sql = TFonkDB::MSSQLSorgu(
        QStringLiteral("UPDATE Kullanici Set Sifre=:Sifre Where KullaniciID=:KullaniciID"), static_cast<int>(c.kind()));
    if (!c.exec(sql, QVariantMap{{QStringLiteral("Sifre"), ozet}, {QStringLiteral("KullaniciID"), KullaniciID}})) {
        if (hata)
            *hata = c.lastError();
        return false;
    }
    return true;
}
