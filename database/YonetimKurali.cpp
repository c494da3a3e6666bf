#include "database/YonetimKurali.h"

#include "common/SifreHash.h"
#include "core/AktifOturum.h"
#include "core/FonkDB.h"
#include "core/ui/FrmError.h"
#include "core/Globals.h"
#include "core/Yetki.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

namespace {

const QString kAdmin = QStringLiteral("admin");

QString ykMetin(const QString& sql)
{
    return FonkDB ? FonkDB->MSSQLSorgu(sql) : TFonkDB::MSSQLSorgu(sql, Oturum().VeriTabaniTuru);
}

// Runs a statement on the main connection: the rows it changed, -1 on a
// failure (shown by the error window).
int ykCalistir(const QString& sql, const QVariantMap& p)
{
    vn::db::Connection* c = AnaBaglanti();
    if (!c)
        return -1;
    const QString metin = ykMetin(sql);
    QSqlQuery q = c->query(metin, p);
    if (q.lastError().isValid()) {
        TfrmError::SqlHatasiGoster(c->lastError(), metin);
        return -1;
    }
    const int n = q.numRowsAffected();
    q.finish();
    return n;
}

// The rows of a select (values by column index); false on a failure.
bool ykSatirlar(const QString& sql, const QVariantMap& p, QList<QVariantList>* satirlar)
{
    vn::db::Connection* c = AnaBaglanti();
    if (!c)
        return false;
    const QString metin = ykMetin(sql);
    QSqlQuery q = c->query(metin, p);
    if (q.lastError().isValid()) {
        TfrmError::SqlHatasiGoster(c->lastError(), metin);
        return false;
    }
    while (q.next()) {
        QVariantList satir;
        for (int i = 0; i < q.record().count(); ++i)
            satir << q.value(i);
        satirlar->append(satir);
    }
    return true;
}

// The id of the row just inserted.
int ykYeniID()
{
    vn::db::Connection* c = AnaBaglanti();
    QVariant id = c->lastInsertId();
    // The ODBC driver does not report it; the session does.
    if ((!id.isValid() || id.toInt() <= 0) && c->kind() == vn::db::Kind::SqlServer)
        id = c->scalar(QStringLiteral("SELECT @@IDENTITY"));
    return id.toInt();
}

TYonetimSonucu ykRed(const QString& mesaj)
{
    TYonetimSonucu s;
    s.tur = TYonetimSonucu::Reddedildi;
    s.mesaj = mesaj;
    return s;
}

TYonetimSonucu ykHata()
{
    TYonetimSonucu s;
    s.tur = TYonetimSonucu::Hata;
    return s;
}

TYonetimSonucu ykTamam(int id, int id2 = 0)
{
    TYonetimSonucu s;
    s.tur = TYonetimSonucu::Tamam;
    s.id = id;
    s.id2 = id2;
    return s;
}

// The acting user may change things: a live main account.
bool ykYetkili(int aktifID)
{
    return aktifID > 0 && AnaHesapMi(aktifID);
}

// The live user's row: name and main-account flag; false when there is none.
bool ykKullanici(int KullaniciID, QString* ad, bool* anaHesap)
{
    QList<QVariantList> satirlar;
    if (KullaniciID <= 0 || !ykSatirlar(YonetimSQL::KullaniciBul(), {{QStringLiteral("KullaniciID"), KullaniciID}}, &satirlar) ||
        satirlar.isEmpty())
        return false;
    if (ad)
        *ad = satirlar.first().value(1).toString();
    if (anaHesap)
        *anaHesap = satirlar.first().value(2).toBool();
    return true;
}

QString ykAdUzunlukHatasi(const QString& ad)
{
    if (ad.size() < kKullaniciAdiEnAz)
        return QStringLiteral("Kullanıcı Adı çok kısa");
    if (ad.size() > kKullaniciAdiEnCok)
        return QStringLiteral("Kullanıcı Adı en fazla %1 karakter olabilir.").arg(kKullaniciAdiEnCok);
    return {};
}

const QString kAyniAd = QStringLiteral("Bu isimde bir kullanıcı zaten mevcut. Lütfen kullanıcı adını değiştirin.");

// Stores the rights through the rights store (on the main connection, so
// inside the caller's transaction). False when one could not be stored.
bool ykYetkileriYaz(int KullaniciID, const QList<TYetkiDegeri>& yetkiler)
{
    if (!YetkiDeposu)
        return false;
    for (const TYetkiDegeri& y : yetkiler) {
        const TYetkiAnahtari* a = YetkiAnahtariBul(y.AyarKodu);
        if (!YetkiDeposu->fnkUserYetkiIslem(y.AyarKodu, y.DegerTXT, a ? QString::fromUtf8(a->baslik) : y.AyarKodu,
                                            KullaniciID, 0, UYIKaydet, false))
            return false;
    }
    return true;
}

}  // namespace

bool TYonetimSonucu::goster() const
{
    if (!tamam() && !mesaj.isEmpty())
        vn::ui::Dialogs::message(mesaj);
    return tamam();
}

// ---------------------------------------------------------------- statements

namespace YonetimSQL {

QString KullaniciListesi()
{
    return QStringLiteral("Select KullaniciID, AnaHesap, KullaniciAdi, SirketID, PersonelID, Silindi from Kullanici "
                          "Where Silindi=False Order By KullaniciID");
}

QString KullaniciBul()
{
    return QStringLiteral("Select KullaniciID, KullaniciAdi, AnaHesap from Kullanici Where Silindi=False and "
                          "KullaniciID=:KullaniciID");
}

QString KullaniciAdlari()
{
    return QStringLiteral("Select KullaniciID, KullaniciAdi from Kullanici Where Silindi=False Order By KullaniciID");
}

QString KullaniciEkle()
{
    return QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, Sifre, AnaHesap, Silindi, SirketID, PersonelID) "
                          "VALUES (:KullaniciAdi, :Sifre, False, False, 0, 0)");
}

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

QString KullaniciSil()
{
    return QStringLiteral("UPDATE Kullanici Set Silindi=True Where KullaniciID=:KullaniciID and Silindi=False and "
                          "AnaHesap=False");
}

QString SirketEkle()
{
    return QStringLiteral("INSERT INTO SirketKarti (SirketUnvan, Adres, VarSayilan, Silindi) "
                          "VALUES (:SirketUnvan, :Adres, False, False)");
}

QString DonemEkle()
{
    return QStringLiteral("INSERT INTO CalismaYili (BagliSirketID, DonemKodu, Varsayilan, Silindi) "
                          "VALUES (:BagliSirketID, :DonemKodu, False, False)");
}

QString SirketSayisi()
{
    return QStringLiteral("Select Count(*) from SirketKarti Where Silindi=False");
}

QString SirketSil()
{
    return QStringLiteral("UPDATE SirketKarti Set Silindi=True Where SirketID=:SirketID and Silindi=False");
}

QString DonemSayisi()
{
    return QStringLiteral("Select Count(*) from CalismaYili Where Silindi=False and BagliSirketID IN "
                          "(Select BagliSirketID from CalismaYili Where DonemID=:DonemID)");
}

QString DonemSil()
{
    return QStringLiteral("UPDATE CalismaYili Set Silindi=True Where DonemID=:DonemID and Silindi=False");
}

QString DonemAdiGuncelle()
{
    return QStringLiteral("UPDATE CalismaYili Set DonemKodu=:DonemKodu Where DonemID=:DonemID and Silindi=False");
}

}  // namespace YonetimSQL

// ---------------------------------------------------------------- users

int AktifKullaniciID()
{
    if (!AktifOturum || !AktifOturum->AdoAktifUser->isOpen() || AktifOturum->AdoAktifUser->isEmpty())
        return 0;
    return AktifOturum->AdoAktifUser->field(QStringLiteral("KullaniciID")).asInteger();
}

bool AnaHesapMi(int KullaniciID)
{
    bool anaHesap = false;
    return ykKullanici(KullaniciID, nullptr, &anaHesap) && anaHesap;
}

QString KullaniciAdiAnahtari(const QString& ad)
{
    static const QLocale turkce(QLocale::Turkish, QLocale::Turkey);
    return turkce.toLower(ad.trimmed());
}

int AdiKullananKullanici(const QString& ad, int haricID)
{
    QList<QVariantList> satirlar;
    if (!ykSatirlar(YonetimSQL::KullaniciAdlari(), {}, &satirlar))
        return -1;
    const QString anahtar = KullaniciAdiAnahtari(ad);
    for (const QVariantList& s : satirlar) {
        const int id = s.value(0).toInt();
        if (id != haricID && KullaniciAdiAnahtari(s.value(1).toString()) == anahtar)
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

TYonetimSonucu YeniKullaniciAdiDenetle(const QString& ad, int aktifID)
{
    if (!ykYetkili(aktifID))
        return ykRed(KullaniciKilitMesaji());
    const QString temiz = ad.trimmed();
    if (const QString h = ykAdUzunlukHatasi(temiz); !h.isEmpty())
        return ykRed(h);
    const int sahibi = AdiKullananKullanici(temiz, 0);
    if (sahibi < 0)
        return ykHata();
    if (sahibi > 0)
        return ykRed(kAyniAd);
    return ykTamam(0);
}

TYonetimSonucu KullaniciKaydet(const TKullaniciKaydi& k, int aktifID)
{
    if (!ykYetkili(aktifID))
        return ykRed(KullaniciKilitMesaji());
    const QString ad = k.KullaniciAdi.trimmed();
    if (const QString h = ykAdUzunlukHatasi(ad); !h.isEmpty())
        return ykRed(h);
    if (k.KullaniciID <= 0 && k.Sifre.isEmpty())
        return ykRed(QStringLiteral("Şifre belirlemeniz gerekiyor."));
    if (!k.Sifre.isEmpty() && k.Sifre.size() < kSifreEnAz)
        return ykRed(QStringLiteral("Şifre çok kısa"));

    if (k.KullaniciID > 0) {
        QString eskiAd;
        bool anaHesap = false;
        if (!ykKullanici(k.KullaniciID, &eskiAd, &anaHesap))
            return ykRed(QStringLiteral("Kullanıcı bulunamadı. Liste yeniden yüklenmeli."));
        if (anaHesap && eskiAd == kAdmin && ad != kAdmin)
            return ykRed(QStringLiteral("admin yönetici hesabının adı değiştirilemez."));
    }
    // The slow hash before the transaction, which stays short.
    QString hash;
    if (!k.Sifre.isEmpty()) {
        hash = SifreHashle(k.Sifre);
        if (hash.isEmpty())
            return ykRed(QStringLiteral("Şifre saklanamadı. Tekrar deneyin."));
    }

    vn::db::Transaction t(*AnaBaglanti());
    const int sahibi = AdiKullananKullanici(ad, k.KullaniciID);
    if (sahibi < 0)
        return ykHata();
    if (sahibi > 0)
        return ykRed(kAyniAd);
    int id = k.KullaniciID;
    QVariantMap p{{QStringLiteral("KullaniciAdi"), ad}};
    if (!hash.isEmpty())
        p.insert(QStringLiteral("Sifre"), hash);
    if (id <= 0) {
        if (ykCalistir(YonetimSQL::KullaniciEkle(), p) < 0)
            return ykHata();
        id = ykYeniID();
        if (id <= 0)
            return ykHata();
    } else {
        p.insert(QStringLiteral("KullaniciID"), id);
        const int n = ykCalistir(hash.isEmpty() ? YonetimSQL::KullaniciAdiGuncelle() : YonetimSQL::KullaniciGuncelle(), p);
        if (n < 0)
            return ykHata();
    }
    if (!ykYetkileriYaz(id, k.yetkiler) || !t.commit())
        return ykHata();
    return ykTamam(id);
}

TYonetimSonucu YetkileriKaydet(int KullaniciID, const QList<TYetkiDegeri>& yetkiler, int aktifID)
{
    if (!ykYetkili(aktifID))
        return ykRed(KullaniciKilitMesaji());
    if (!ykKullanici(KullaniciID, nullptr, nullptr))
        return ykRed(QStringLiteral("Kullanıcı bulunamadı. Liste yeniden yüklenmeli."));
    vn::db::Transaction t(*AnaBaglanti());
    if (!ykYetkileriYaz(KullaniciID, yetkiler) || !t.commit())
        return ykHata();
    return ykTamam(KullaniciID);
}

TYonetimSonucu KullaniciSil(int KullaniciID, int aktifID)
{
    if (!ykYetkili(aktifID))
        return ykRed(KullaniciKilitMesaji());
    bool anaHesap = false;
    if (!ykKullanici(KullaniciID, nullptr, &anaHesap))
        return ykRed(QStringLiteral("Kullanıcı bulunamadı. Liste yeniden yüklenmeli."));
    if (anaHesap)
        return ykRed(QStringLiteral("Ana Yönetici Hesabını Silemezsiniz."));
    const int n = ykCalistir(YonetimSQL::KullaniciSil(), {{QStringLiteral("KullaniciID"), KullaniciID}});
    if (n < 0)
        return ykHata();
    return ykTamam(KullaniciID);
}

// ---------------------------------------------------------------- companies and periods

TYonetimSonucu SirketEkle(const QString& unvan, const QString& adres, const QString& donemKodu, int aktifID)
{
    if (!ykYetkili(aktifID))
        return ykRed(SirketKilitMesaji());
    const QString ad = unvan.trimmed();
    const QString donem = donemKodu.trimmed();
    if (ad.size() < kSirketAdiEnAz)
        return ykRed(QStringLiteral("Şirket adı en az 5 karakter olmalı."));
    if (ad.size() > kSirketAdiEnCok)
        return ykRed(QStringLiteral("Şirket adı en fazla %1 karakter olabilir.").arg(kSirketAdiEnCok));
    if (donem.size() < kDonemKoduEnAz)
        return ykRed(QStringLiteral("Şirket adı en az 3 karakter olmalı. örn. 2021 gibi"));
    if (donem.size() > kDonemKoduEnCok)
        return ykRed(QStringLiteral("Dönem adı en fazla %1 karakter olabilir.").arg(kDonemKoduEnCok));

    vn::db::Transaction t(*AnaBaglanti());
    if (ykCalistir(YonetimSQL::SirketEkle(), {{QStringLiteral("SirketUnvan"), ad}, {QStringLiteral("Adres"), adres}}) < 0)
        return ykHata();
    const int sirket = ykYeniID();
    if (sirket <= 0)
        return ykHata();
    if (ykCalistir(YonetimSQL::DonemEkle(), {{QStringLiteral("BagliSirketID"), sirket}, {QStringLiteral("DonemKodu"), donem}}) < 0)
        return ykHata();
    const int donemID = ykYeniID();
    if (donemID <= 0 || !t.commit())
        return ykHata();
    return ykTamam(sirket, donemID);
}

int CanliSirketSayisi()
{
    QList<QVariantList> satirlar;
    if (!ykSatirlar(YonetimSQL::SirketSayisi(), {}, &satirlar) || satirlar.isEmpty())
        return -1;
    return satirlar.first().value(0).toInt();
}

TYonetimSonucu SirketSil(int SirketID, int aktifID)
{
    if (!ykYetkili(aktifID))
        return ykRed(SirketKilitMesaji());
    vn::db::Transaction t(*AnaBaglanti());
    const int sayi = CanliSirketSayisi();
    if (sayi < 0)
        return ykHata();
    if (sayi < 2)
        return ykRed(QStringLiteral("Silme İşlemi için En Az 2 Şirket Olmalı"));
    const int n = ykCalistir(YonetimSQL::SirketSil(), {{QStringLiteral("SirketID"), SirketID}});
    if (n < 0 || !t.commit())
        return ykHata();
    if (n == 0)
        return ykRed(QStringLiteral("Şirket bulunamadı. Liste yeniden yüklenmeli."));
    return ykTamam(SirketID);
}

int SirketinDonemSayisi(int DonemID)
{
    QList<QVariantList> satirlar;
    if (!ykSatirlar(YonetimSQL::DonemSayisi(), {{QStringLiteral("DonemID"), DonemID}}, &satirlar) || satirlar.isEmpty())
        return -1;
    return satirlar.first().value(0).toInt();
}

TYonetimSonucu DonemSil(int DonemID, int aktifID)
{
    if (!ykYetkili(aktifID))
        return ykRed(SirketKilitMesaji());
    vn::db::Transaction t(*AnaBaglanti());
    const int sayi = SirketinDonemSayisi(DonemID);
    if (sayi < 0)
        return ykHata();
    if (sayi < 2)
        return ykRed(QString());
    const int n = ykCalistir(YonetimSQL::DonemSil(), {{QStringLiteral("DonemID"), DonemID}});
    if (n < 0 || !t.commit())
        return ykHata();
    if (n == 0)
        return ykRed(QString());
    return ykTamam(DonemID);
}

TYonetimSonucu DonemAdiDegistir(int DonemID, const QString& DonemKodu, int aktifID)
{
    if (!ykYetkili(aktifID))
        return ykRed(SirketKilitMesaji());
    const QString kod = DonemKodu.trimmed();
    if (kod.size() < kDonemKoduEnAz)
        return ykRed(QString());
    if (kod.size() > kDonemKoduEnCok)
        return ykRed(QStringLiteral("Dönem adı en fazla %1 karakter olabilir.").arg(kDonemKoduEnCok));
    const int n = ykCalistir(YonetimSQL::DonemAdiGuncelle(),
                             {{QStringLiteral("DonemKodu"), kod}, {QStringLiteral("DonemID"), DonemID}});
    if (n < 0)
        return ykHata();
    return ykTamam(DonemID);
}
