#include "database/DonemAktarim.h"

#include "common/SchemaBuild.h"
#include "core/FonkDB.h"
#include "database/YonetimKurali.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTime>

namespace {

const QString kDevirUnvan = QStringLiteral("DEVİR CARİ HESAP");

// Columns copied unchanged from a source card into its copy.
const char* const kCariAlanlari =
    "DevirCariHesabi, EskiCari, Unvan, Yetkili, Adres1, Sehir1, Ilce1, Adres2, Sehir2, Ilce2, ChKoduTXT, "
    "ResimYolu, Tel1, Tel2, Tel3, Tel4, VergiDairesi, VergiNo, TCKimlik, EkAciklama, CariHesapTurID, "
    "SikKullanilan, LimitUyariAktif, MaxBakiye, MinBakiye, LimitUyariTXT, WebAdresi, MailAdresi, Prs_Maas, "
    "Prs_IseBaslamaTarihi, Prs_IstenCikisTarihi, Prs_IsiBirakti, Prs_MaasGunu, Prs_MaasBankadanOdenecek, "
    "Prs_MaasKasadanOdenecek, AnaCariID, Prs_BagkurNo, Prs_SSKNo, PerakendeCari, PerkDuzeltYetkiID, "
    "PerkSilmeYetkiID, KategoriID";
const char* const kEvrakAlanlari =
    "HareketTurKodu, Tarih, VadeTarihi, VadeUyariVer, CS_KesideYeri, CS_BankaBilgisi, CS_KefilAdi, "
    "CS_KefilAdresi, CS_KimeAitKodu, CS_EvrakDurumKodu, Aciklama, IslemKodu, Tutar, Borc, Alacak";
const char* const kStokAlanlari =
    "StokTurKodu, HizmetTurID, StokKoduTXT, Barkod, StokAdi, StokBirim, Aciklama, AlisFiyat1, SatisFiyat1, "
    "KDVOran, KdvDahilAlisFiyat, KDVDahilSatisFiyat, KDVDahilPerkSatisFiyat, AlisIskOran1, AlisIskOran2, "
    "AlisIskOran3, AlisIskOran4, AlisIskOran5";
const char* const kKasaAlanlari =
    "KasaBankaTuru, KasaBankaAdi, Adres1, Aciklama, KasaKoduTXT, BankaSube, BankaHesapNo, BankaAdi, IBANNo";
const char* const kReceteAlanlari =
    "IslemKodu, StokAdi, StokBirim, Miktar, BFiyat, NetTutar, FireMiktar, FireTutar, StokKoduTXT, Barkod, "
    "KDVDahil, KDVOran, KDVTutar, ReceteKoduTXT, ReceteAdi, Aciklama";

// "A, B" with every name behind "R.".
QString daOnekli(const char* alanlar, const QString& tablo)
{
    QStringList l;
    for (const QString& a : QString::fromLatin1(alanlar).split(QStringLiteral(", ")))
        l << tablo + u'.' + a;
    return l.join(QStringLiteral(", "));
}

QString daL(const char* s)
{
    return QString::fromLatin1(s);
}

}  // namespace

// ---------------------------------------------------------------- statements

QString TDonemAktarim::Sql::devirCariBul(const QString& t)
{
    return QStringLiteral("Select Min(CariID) From ") + t + QStringLiteral("ChKart Where Silindi=False and DevirCariHesabi=True ");
}

QString TDonemAktarim::Sql::devirCariEkle(const QString& t)
{
    return QStringLiteral("INSERT INTO ") + t +
           QStringLiteral("ChKart (Unvan, Yetkili, Adres1, DevirCariHesabi) VALUES (:Unvan, :Yetkili, :Adres1, True)");
}

QString TDonemAktarim::Sql::kaynakDevirCari(const QString& p)
{
    return devirCariBul(p);
}

QString TDonemAktarim::Sql::devirCariEsle(const QString& t)
{
    return QStringLiteral("UPDATE ") + t + QStringLiteral("ChKart Set TempID=:KaynakDevirID Where CariID=:DevirCariID");
}

QString TDonemAktarim::Sql::cariKartlari(const QString& p, const QString& t, bool eskiCariAktarmaIptal)
{
    return QStringLiteral("INSERT INTO ") + t + QStringLiteral("ChKart (TempID, ") + daL(kCariAlanlari) +
           QStringLiteral(") Select CariID, ") + daL(kCariAlanlari) + QStringLiteral(" From ") + p +
           QStringLiteral("ChKart Where Silindi=False and CariID<>:KaynakDevirID ") +
           (eskiCariAktarmaIptal ? QStringLiteral("and EskiCari=False ") : QString()) +
           QStringLiteral("Order By CariID");
}

QString TDonemAktarim::Sql::anaCariEsle(const QString& t, int tur)
{
    const QString k = t + QStringLiteral("ChKart");
    // MySQL refuses a sub-select on the table it updates; a join does the same.
    if (tur == VT_MYSQL)
        return QStringLiteral("UPDATE ") + k + QStringLiteral(" C LEFT JOIN ") + k +
               QStringLiteral(" M ON M.TempID=C.AnaCariID and M.TempID<>0 Set C.AnaCariID=COALESCE(M.CariID, 0) "
                              "Where C.AnaCariID<>0");
    return QStringLiteral("UPDATE ") + k + QStringLiteral(" Set AnaCariID=COALESCE((select M.CariID from ") + k +
           QStringLiteral(" M where M.TempID=") + k + QStringLiteral(".AnaCariID and M.TempID<>0), 0) Where AnaCariID<>0");
}

QString TDonemAktarim::Sql::cariBakiyeleri(const QString& p, const QString& t)
{
    // Papers in portfolio (notes 4, cheques 5 with OdemeKodu 0) are carried
    // as rows of their own, so the balance leaves them out.
    return QStringLiteral("INSERT INTO ") + t +
           QStringLiteral("CariHareket (HareketTurKodu, Tarih, CariID, Aciklama, IslemKodu, Tutar, Borc, Alacak) "
                          "Select CASE WHEN C.CariHesapTurID=1 THEN 50 ELSE 0 END, :Tarih, C.CariID, :Aciklama, "
                          "CASE WHEN B.Bakiye<0 THEN 1 ELSE 0 END, "
                          "CASE WHEN B.Bakiye>0 THEN B.Bakiye ELSE 0 END + CASE WHEN B.Bakiye<0 THEN -B.Bakiye ELSE 0 END, "
                          "CASE WHEN B.Bakiye>0 THEN B.Bakiye ELSE 0 END, "
                          "CASE WHEN B.Bakiye<0 THEN -B.Bakiye ELSE 0 END From ") +
           t + QStringLiteral("ChKart C LEFT JOIN (select CariID as BCariID, sum(Borc-Alacak) as Bakiye from ") + p +
           QStringLiteral("CariHareket where Silindi=False and HareketTurKodu<100 and HareketTurKodu<>3 "
                          "and not (HareketTurKodu IN (4,5) and OdemeKodu=0) group by CariID) B ON B.BCariID=C.TempID "
                          "Where C.TempID<>0 Order By C.CariID");
}

QString TDonemAktarim::Sql::portfoyEvraklari(const QString& p, const QString& t)
{
    return QStringLiteral("INSERT INTO ") + t + QStringLiteral("CariHareket (") + daL(kEvrakAlanlari) +
           QStringLiteral(", CariID) Select ") + daOnekli(kEvrakAlanlari, QStringLiteral("H")) +
           QStringLiteral(", C.CariID From ") + p + QStringLiteral("CariHareket H INNER JOIN ") + t +
           QStringLiteral("ChKart C ON C.TempID=H.CariID Where H.Silindi=False and H.OdemeKodu=0 "
                          "and H.HareketTurKodu IN (4,5) and C.TempID<>0 Order By H.CariHareketID");
}

QString TDonemAktarim::Sql::depolar(const QString& p, const QString& t)
{
    return QStringLiteral("INSERT INTO ") + t +
           QStringLiteral("DepoTanim (TempID, DepoAdi, Aciklama, VarSayilan, Adres1) "
                          "Select DepoID, DepoAdi, Aciklama, VarSayilan, Adres1 From ") +
           p + QStringLiteral("DepoTanim Where Silindi=False Order By DepoID");
}

QString TDonemAktarim::Sql::stokKartlari(const QString& p, const QString& t)
{
    return QStringLiteral("INSERT INTO ") + t + QStringLiteral("StokKart (TempID, ") + daL(kStokAlanlari) +
           QStringLiteral(") Select StokID, ") + daL(kStokAlanlari) + QStringLiteral(" From ") + p +
           QStringLiteral("StokKart Where Silindi=False Order By StokID");
}

QString TDonemAktarim::Sql::stokOrtalamaFiyat(const QString& p)
{
    return QStringLiteral("select StokID as OStokID, "
                          "CASE WHEN sum(GirenStokMik)>0 THEN sum(GirenStokTutar)/sum(GirenStokMik) ELSE 0 END as OrtGiren, "
                          "CASE WHEN sum(CikanStokMik)>0 THEN sum(CikanStokTutar)/sum(CikanStokMik) ELSE 0 END as OrtCikan "
                          "from ") +
           p + QStringLiteral("CariHareket where Silindi=False and StokID>0 and HareketTurKodu<100 "
                              "and HareketTurKodu<>2 group by StokID");
}

QString TDonemAktarim::Sql::stokDevirHareketleri(const QString& p, const QString& t, bool giris)
{
    // One row per stock and warehouse it moved in: what is left comes in at
    // the average incoming price; a shortfall (or nothing left) goes out at
    // the average outgoing price.
    const QString miktar = giris ? QStringLiteral("X.Kalan") : QStringLiteral("(0-X.Kalan)");
    const QString fiyat = giris ? QStringLiteral("COALESCE(O.OrtGiren, 0)") : QStringLiteral("COALESCE(O.OrtCikan, 0)");
    const QString tutar = u'(' + miktar + u'*' + fiyat + u')';
    const QString sifir = QStringLiteral("0");
    return QStringLiteral("INSERT INTO ") + t +
           QStringLiteral("CariHareket (Tarih, Aciklama, HareketTurKodu, CariID, StokID, Barkod, StokKoduTXT, StokAdi, "
                          "StokBirim, DepoID, DepoAdi, IslemKodu, Miktar, BFiyat, Tutar, NetTutar, TutarKDVHaric, "
                          "TutarKDVDahil, Alacak, Borc, GirenStokMik, CikanStokMik, GirenStokTutar, CikanStokTutar, "
                          "IslemTuru, OdemeKodu, OdemeSekli) "
                          "Select :Tarih, :Aciklama, 1, :DevirCariID, S.StokID, S.Barkod, S.StokKoduTXT, S.StokAdi, "
                          "S.StokBirim, COALESCE(D.DepoID, 0), COALESCE(D.DepoAdi, \"\"), ") +
           (giris ? QStringLiteral("1") : QStringLiteral("0")) + QStringLiteral(", ") + miktar + QStringLiteral(", ") +
           fiyat + QStringLiteral(", ") + tutar + QStringLiteral(", ") + tutar + QStringLiteral(", ") + tutar +
           QStringLiteral(", ") + tutar + QStringLiteral(", ") + (giris ? tutar : sifir) + QStringLiteral(", ") +
           (giris ? sifir : tutar) + QStringLiteral(", ") + (giris ? miktar : sifir) + QStringLiteral(", ") +
           (giris ? sifir : miktar) + QStringLiteral(", ") + (giris ? tutar : sifir) + QStringLiteral(", ") +
           (giris ? sifir : tutar) +
           QStringLiteral(", :IslemTuru, 0, :OdemeSekli From (select StokID as KStokID, DepoID as KDepoID, "
                          "sum(GirenStokMik-CikanStokMik) as Kalan from ") +
           p +
           QStringLiteral("CariHareket where Silindi=False and StokID>0 and HareketTurKodu<100 group by StokID, DepoID) X "
                          "INNER JOIN ") +
           t + QStringLiteral("StokKart S ON S.TempID=X.KStokID LEFT JOIN (") + stokOrtalamaFiyat(p) +
           QStringLiteral(") O ON O.OStokID=X.KStokID LEFT JOIN ") + t +
           QStringLiteral("DepoTanim D ON D.TempID=X.KDepoID and D.TempID<>0 Where S.TempID<>0 and X.Kalan") +
           (giris ? QStringLiteral(">0") : QStringLiteral("<=0")) + QStringLiteral(" Order By S.StokID, X.KDepoID");
}

QString TDonemAktarim::Sql::kasaBankalar(const QString& p, const QString& t)
{
    return QStringLiteral("INSERT INTO ") + t + QStringLiteral("KasaBankaTanim (TempID, ") + daL(kKasaAlanlari) +
           QStringLiteral(") Select KasaBankaID, ") + daL(kKasaAlanlari) + QStringLiteral(" From ") + p +
           QStringLiteral("KasaBankaTanim Where Silindi=False and KasaBankaTuru IN (1,2) Order By KasaBankaID");
}

QString TDonemAktarim::Sql::kasaBankaHareketleri(const QString& p, const QString& t, bool alacak)
{
    // Gross totals of the box's own rows (paid by the box's kind), not a net balance.
    const QString toplam = alacak ? QStringLiteral("COALESCE(T.TopAlacak, 0)") : QStringLiteral("COALESCE(T.TopBorc, 0)");
    return QStringLiteral("INSERT INTO ") + t +
           QStringLiteral("CariHareket (Tarih, OdemeTarihi, CariID, OdemeKodu, KasaBankaID, KasaBankaAdi, Aciklama, "
                          "IslemKodu, Tutar, Borc, Alacak) Select :Tarih, :OdemeTarihi, 0, K.KasaBankaTuru, "
                          "K.KasaBankaID, K.KasaBankaAdi, :Aciklama, ") +
           (alacak ? QStringLiteral("1, ") : QStringLiteral("0, ")) + toplam + QStringLiteral(", ") +
           (alacak ? QStringLiteral("0, ") + toplam : toplam + QStringLiteral(", 0")) + QStringLiteral(" From ") + t +
           QStringLiteral("KasaBankaTanim K LEFT JOIN (select KasaBankaID as TKasaID, OdemeKodu as TOdeme, "
                          "sum(Borc) as TopBorc, sum(Alacak) as TopAlacak from ") +
           p +
           QStringLiteral("CariHareket where Silindi=False and KasaBankaID>0 group by KasaBankaID, OdemeKodu) T "
                          "ON T.TKasaID=K.TempID and T.TOdeme=K.KasaBankaTuru Where K.TempID<>0 Order By K.KasaBankaID");
}

// Recipes have no TempID: a new header holds minus its source's ReceteID in
// AnaReceteID until its lines are copied, then 0.
QString TDonemAktarim::Sql::receteBasliklari(const QString& p, const QString& t)
{
    return QStringLiteral("INSERT INTO ") + t + QStringLiteral("UrunRecete (StokID, AnaReceteID, ") +
           daL(kReceteAlanlari) + QStringLiteral(") Select COALESCE(S.StokID, 0), -R.ReceteID, ") +
           daOnekli(kReceteAlanlari, QStringLiteral("R")) + QStringLiteral(" From ") + p +
           QStringLiteral("UrunRecete R LEFT JOIN ") + t +
           QStringLiteral("StokKart S ON S.TempID=R.StokID and S.TempID<>0 Where R.Silindi=False and R.AnaReceteID=0 "
                          "Order By R.ReceteID");
}

QString TDonemAktarim::Sql::receteSatirlari(const QString& p, const QString& t)
{
    return QStringLiteral("INSERT INTO ") + t + QStringLiteral("UrunRecete (StokID, AnaReceteID, ") +
           daL(kReceteAlanlari) + QStringLiteral(") Select COALESCE(S.StokID, 0), H.ReceteID, ") +
           daOnekli(kReceteAlanlari, QStringLiteral("R")) + QStringLiteral(" From ") + p +
           QStringLiteral("UrunRecete R INNER JOIN ") + t +
           QStringLiteral("UrunRecete H ON H.AnaReceteID=-R.AnaReceteID LEFT JOIN ") + t +
           QStringLiteral("StokKart S ON S.TempID=R.StokID and S.TempID<>0 Where R.Silindi=False and R.AnaReceteID>0 "
                          "and H.AnaReceteID<0 Order By R.ReceteID");
}

QString TDonemAktarim::Sql::receteBasliklariBitir(const QString& t)
{
    return QStringLiteral("UPDATE ") + t + QStringLiteral("UrunRecete Set AnaReceteID=0 Where AnaReceteID<0");
}

// ---------------------------------------------------------------- the run

TDonemAktarim::TDonemAktarim(const TBaglam& b, TDonemAktarimGirdisi girdi, Satir ilerleme)
    : m_baglam(b), m_girdi(std::move(girdi)), m_ilerleme(std::move(ilerleme)), p(b.onEk)
{
}

void TDonemAktarim::yaz(const QString& satir)
{
    if (m_ilerleme)
        m_ilerleme(satir);
}

bool TDonemAktarim::hata(const QString& adim, const QString& neden)
{
    static_cast<TSonuc&>(m_sonuc) = TSonuc::Reddet(QStringLiteral("Dönem aktarımı yapılamadı.\r%1: %2").arg(adim, neden));
    yaz(QStringLiteral("HATA - ") + adim + QStringLiteral(": ") + neden);
    return false;
}

bool TDonemAktarim::calistir(const QString& adim, const QString& sql, const QVariantMap& prm, int* satir)
{
    vn::db::Connection* c = baglanti();
    if (!c)
        return hata(adim, QStringLiteral("Veritabanı bağlantısı yok."));
    QSqlQuery q = c->query(TFonkDB::MSSQLSorgu(sql, tur()), prm);
    if (q.lastError().isValid() || !c->lastError().isEmpty())
        return hata(adim, c->lastError().isEmpty() ? q.lastError().text() : c->lastError());
    if (satir)
        *satir = q.numRowsAffected();
    q.finish();
    return true;
}

bool TDonemAktarim::AktarDonemOlustur()
{
    const QString adim = QStringLiteral("Yeni dönem");
    if (!calistir(adim, YonetimSQL::DonemEkle(),
                  {{QStringLiteral("BagliSirketID"), m_girdi.SirketID}, {QStringLiteral("DonemKodu"), m_girdi.DonemAdi}}))
        return false;
    vn::db::Connection* c = baglanti();
    int donem = c->lastInsertId().toInt();
    if (donem <= 0)  // the ODBC driver does not report it
        donem = c->scalar(TFonkDB::MSSQLSorgu(QStringLiteral("Select Max(DonemID) From CalismaYili Where BagliSirketID=?"), tur()),
                          {m_girdi.SirketID})
                    .toInt();
    if (donem <= 0)
        return hata(adim, QStringLiteral("Dönem kaydı okunamadı."));
    m_sonuc.DonemID = donem;
    t = m_sonuc.HedefOnEki = vn::database::SchemaBuild::tabloOnEki(m_girdi.SirketID, donem);
    yaz(m_girdi.DonemAdi + QStringLiteral(" Dönemi Oluşturuldu"));

    QString neden = QStringLiteral("Tabloları kuracak bir kurulum verilmedi.");
    if (!m_girdi.TabloKur || !m_girdi.TabloKur(t, &neden))
        return hata(QStringLiteral("Tabloların kurulumu"), neden);
    c->invalidateMetadata();
    yaz(QStringLiteral("Dönem Tabloları Kuruldu"));
    return true;
}

bool TDonemAktarim::BTNDevirCariCtrl()
{
    const QString adim = QStringLiteral("Devir cari hesabı");
    vn::db::Connection* c = baglanti();
    if (!c)
        return hata(adim, QStringLiteral("Veritabanı bağlantısı yok."));
    const QString bul = TFonkDB::MSSQLSorgu(Sql::devirCariBul(t), tur());
    m_devirCariID = c->scalar(bul).toInt();
    if (m_devirCariID > 0)
        return true;
    if (!calistir(adim, Sql::devirCariEkle(t),
                  {{QStringLiteral("Unvan"), kDevirUnvan},
                   {QStringLiteral("Yetkili"), kDevirUnvan},
                   {QStringLiteral("Adres1"), QStringLiteral("Firma ilk devir kayıtlarını içerir")}}))
        return false;
    m_devirCariID = c->scalar(bul).toInt();
    if (m_devirCariID <= 0)
        return hata(adim, QStringLiteral("Devir cari hesabı okunamadı."));
    return true;
}

bool TDonemAktarim::AktarCariler()
{
    const QString adim = QStringLiteral("Cari kartlar");
    vn::db::Connection* c = baglanti();
    // The source's own opening account becomes the new one.
    const int kaynakDevir = c->scalar(TFonkDB::MSSQLSorgu(Sql::kaynakDevirCari(p), tur())).toInt();
    if (kaynakDevir > 0 &&
        !calistir(adim, Sql::devirCariEsle(t),
                  {{QStringLiteral("KaynakDevirID"), kaynakDevir}, {QStringLiteral("DevirCariID"), m_devirCariID}}))
        return false;
    if (!calistir(adim, Sql::cariKartlari(p, t, m_girdi.EskiCariAktarmaIptal),
                  {{QStringLiteral("KaynakDevirID"), kaynakDevir}}, &m_sonuc.cariler))
        return false;
    m_sonuc.cariler += kaynakDevir > 0 ? 1 : 0;
    if (!calistir(adim, Sql::anaCariEsle(t, tur())))
        return false;
    yaz(QStringLiteral("%1 Cari Aktarıldı").arg(m_sonuc.cariler));

    const QVariantMap tarih{{QStringLiteral("Tarih"), m_girdi.AktarmaTarihi.startOfDay()},
                            {QStringLiteral("Aciklama"), kDevirAciklama}};
    if (!calistir(QStringLiteral("Cari bakiyeleri"), Sql::cariBakiyeleri(p, t), tarih, &m_sonuc.bakiyeler))
        return false;
    yaz(QStringLiteral("%1 Cari Bakiyesi Aktarıldı").arg(m_sonuc.bakiyeler));
    if (!calistir(QStringLiteral("Portföydeki çek ve senetler"), Sql::portfoyEvraklari(p, t), {}, &m_sonuc.evraklar))
        return false;
    yaz(QStringLiteral("%1 Cari hareket  Aktarıldı").arg(m_sonuc.evraklar));
    return true;
}

bool TDonemAktarim::AktarStoklar()
{
    if (m_devirCariID <= 0 && !BTNDevirCariCtrl())
        return false;
    if (!calistir(QStringLiteral("Depolar"), Sql::depolar(p, t), {}, &m_sonuc.depolar))
        return false;
    yaz(QStringLiteral("%1 Depo Kaydedildi").arg(m_sonuc.depolar));
    if (!calistir(QStringLiteral("Stok kartları"), Sql::stokKartlari(p, t), {}, &m_sonuc.stoklar))
        return false;
    yaz(QStringLiteral("%1 Stok Kartı Kaydedildi").arg(m_sonuc.stoklar));
    m_sonuc.stokHareketleri = 0;
    for (const bool giris : {true, false}) {
        int n = 0;
        if (!calistir(QStringLiteral("Stok bakiyeleri"), Sql::stokDevirHareketleri(p, t, giris),
                      {{QStringLiteral("Tarih"), m_girdi.AktarmaTarihi.startOfDay()},
                       {QStringLiteral("Aciklama"), kDevirAciklama},
                       {QStringLiteral("DevirCariID"), m_devirCariID},
                       {QStringLiteral("IslemTuru"), giris ? QStringLiteral("MAL ALIŞ (A)") : QStringLiteral("MAL SATIŞ (B)")},
                       {QStringLiteral("OdemeSekli"), QStringLiteral("AÇIK HESAP")}},
                      &n))
            return false;
        m_sonuc.stokHareketleri += n;
    }
    yaz(QStringLiteral("%1 Stok Hareketi Kaydedildi").arg(m_sonuc.stokHareketleri));
    return true;
}

bool TDonemAktarim::AktarKasaBanka()
{
    const QString adim = QStringLiteral("Kasa ve bankalar");
    if (!calistir(adim, Sql::kasaBankalar(p, t), {}, &m_sonuc.kasalar))
        return false;
    yaz(QStringLiteral("%1 Kasa/Banka Kaydedildi").arg(m_sonuc.kasalar));
    m_sonuc.kasaHareketleri = 0;
    for (const bool alacak : {false, true}) {
        int n = 0;
        if (!calistir(adim, Sql::kasaBankaHareketleri(p, t, alacak),
                      {{QStringLiteral("Tarih"), m_girdi.AktarmaTarihi.startOfDay()},
                       {QStringLiteral("OdemeTarihi"), m_girdi.AktarmaTarihi.startOfDay()},
                       {QStringLiteral("Aciklama"), kDevirAciklama}},
                      &n))
            return false;
        m_sonuc.kasaHareketleri += n;
    }
    yaz(QStringLiteral("%1 Kasa/Banka Hareketi Kaydedildi").arg(m_sonuc.kasaHareketleri));
    return true;
}

bool TDonemAktarim::AktarUrunRecete()
{
    const QString adim = QStringLiteral("Üretim reçeteleri");
    int satirlar = 0;
    if (!calistir(adim, Sql::receteBasliklari(p, t), {}, &m_sonuc.receteler) ||
        !calistir(adim, Sql::receteSatirlari(p, t), {}, &satirlar) || !calistir(adim, Sql::receteBasliklariBitir(t)))
        return false;
    yaz(QStringLiteral("%1 Reçete Kaydedildi").arg(m_sonuc.receteler));
    return true;
}

TDonemAktarimSonucu TDonemAktarim::BTNAktarmaSon()
{
    m_sonuc = {};
    m_sonuc.tur = TSonuc::Red;  // until the run ends well
    vn::db::Connection* c = baglanti();
    if (!c) {
        hata(QStringLiteral("Bağlantı"), QStringLiteral("Veritabanı bağlantısı yok."));
        return m_sonuc;
    }
    const auto red = [this](TSonuc s) {
        static_cast<TSonuc&>(m_sonuc) = std::move(s);
        return m_sonuc;
    };
    // The company window only hides its button from others.
    const TDegerSonuc<bool> ana = AnaHesapMi(m_baglam, m_baglam.kullaniciID);
    if (!ana)
        return red(ana);
    if (!ana.deger)
        return red(TSonuc::Reddet(SirketKilitMesaji()));
    m_girdi.DonemAdi = m_girdi.DonemAdi.trimmed();
    if (m_girdi.DonemAdi.isEmpty())
        return red(TSonuc::Reddet(QStringLiteral("Dönem İsmi Boş geçilemez")));
    if (m_girdi.DonemAdi.size() > kDonemKoduEnCok)
        return red(TSonuc::Reddet(QStringLiteral("Dönem adı en fazla %1 karakter olabilir.").arg(kDonemKoduEnCok)));
    if (p.isEmpty() || m_girdi.SirketID <= 0)
        return red(TSonuc::Reddet(QStringLiteral("Aktif şirket ve dönem bulunamadı.")));
    if (!m_girdi.AktarmaTarihi.isValid())
        m_girdi.AktarmaTarihi = QDate::currentDate();

    bool tamam = AktarDonemOlustur();
    if (tamam) {
        // Every card and row or none: a failure rolls all of them back.
        vn::db::Transaction islem(*c);
        if (!islem.ok())
            tamam = hata(QStringLiteral("Kayıt"), c->lastError());
        else
            tamam = BTNDevirCariCtrl() && AktarCariler() && AktarStoklar() && AktarKasaBanka() && AktarUrunRecete();
        if (tamam && !islem.commit())
            tamam = hata(QStringLiteral("Kayıt"), c->lastError());
    }
    if (!tamam && m_sonuc.DonemID > 0) {
        // The copy rolled back: the period is never offered at login.
        c->exec(TFonkDB::MSSQLSorgu(YonetimSQL::DonemSil(), tur()),
                QVariantMap{{QStringLiteral("DonemID"), m_sonuc.DonemID}});
        yaz(QStringLiteral("Aktarım geri alındı, yeni dönem silindi."));
    }
    if (tamam) {
        static_cast<TSonuc&>(m_sonuc) = TSonuc::Basarili();
        yaz(QStringLiteral("Aktarım Tamamlandı"));
    }
    return m_sonuc;
}
