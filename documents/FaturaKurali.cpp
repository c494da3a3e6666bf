#include "documents/FaturaKurali.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "core/Numaralama.h"
#include "platform/db/Connection.h"

#include <QLocale>
#include <QSqlQuery>
#include <QTime>

using vn::db::Dataset;
using vn::db::Query;

namespace {

void ftrYaz(Dataset& ds, const char* alan, const QVariant& deger)
{
    if (vn::db::Field* f = ds.findField(QString::fromLatin1(alan)))
        f->setValue(deger);
}

vn::db::Field* ftrAlan(Dataset& ds, const char* alan)
{
    return ds.findField(QString::fromLatin1(alan));
}

QString ftrMetin(Dataset& ds, const char* alan)
{
    vn::db::Field* f = ftrAlan(ds, alan);
    return f ? f->asString() : QString();
}

int ftrTamsayi(Dataset& ds, const char* alan)
{
    vn::db::Field* f = ftrAlan(ds, alan);
    return f ? f->asInteger() : 0;
}

double ftrSayi(Dataset& ds, const char* alan)
{
    vn::db::Field* f = ftrAlan(ds, alan);
    return f ? f->asFloat() : 0.0;
}

void ftrKopyala(Dataset& hedef, Dataset& kaynak, const char* alan)
{
    if (vn::db::Field* k = ftrAlan(kaynak, alan))
        ftrYaz(hedef, alan, k->value());
}

const char* const kFtrKesintiOranlari[] = {"KesintiOran1", "KesintiOran2", "KesintiOran3", "KesintiOran4",
                                           "KesintiOran5"};

// Runs the statements in one transaction; on a failure rolls back and tells
// the engine's message and the statement.
TSonuc ftrHepsiYaDaHicbiri(const TBaglam& b, const QList<Query>& sorgular)
{
    if (sorgular.isEmpty())
        return TSonuc::Basarili();
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    vn::db::Connection& c = *b.baglanti;
    vn::db::Transaction islem(c);
    if (!islem.ok())
        return TSonuc::Veri(c.lastError(), QString());
    for (const Query& q : sorgular) {
        const QString sql = TFonkDB::MSSQLSorgu(q.sql, b.tur);
        if (!c.exec(sql, q.paramMap()))
            return TSonuc::Veri(c.lastError(), sql);
    }
    if (!islem.commit())
        return TSonuc::Veri(c.lastError(), QString());
    return TSonuc::Basarili();
}

QString ftrNumaraSerisi(int islemKodu)
{
    return islemKodu != 0 ? QStringLiteral("AlisFaturaNo") : QStringLiteral("SatisFaturaNo");
}

}  // namespace

QString FaturaIslemTuru(int islemKodu)
{
    return islemKodu != 0 ? QStringLiteral("ALIŞ FATURASI") : QStringLiteral("SATIŞ FATURASI");
}

void FaturaBaslikYeni(Dataset& baslik, int depoID, const QDate& bugun)
{
    ftrYaz(baslik, "HareketTurKodu", 2);
    ftrYaz(baslik, "HareketTurAdi", QStringLiteral("FATURA"));
    ftrYaz(baslik, "Tarih", QDateTime(bugun, QTime(0, 0)));
    ftrYaz(baslik, "FaturaTurID", 0);
    ftrYaz(baslik, "TevkifatPayOran", 0.0);
    ftrYaz(baslik, "TevkifatPaydaOran", 0.0);
    for (const char* alan : kFtrKesintiOranlari)
        ftrYaz(baslik, alan, 0.0);
    ftrYaz(baslik, "autoAciklama", false);
    ftrYaz(baslik, "Borc", 0.0);
    ftrYaz(baslik, "Alacak", 0.0);
    ftrYaz(baslik, "OdemeKodu", 0);
    ftrYaz(baslik, "OdemeSekli", QStringLiteral("AÇIK HESAP"));
    ftrYaz(baslik, "Tutar", 0.0);
    ftrYaz(baslik, "DepoID", depoID);
}

TSonuc FaturaBaslikIsle(const TBaglam& b, Dataset& baslik)
{
    const int islem = ftrTamsayi(baslik, "IslemKodu");
    const QString islemTuru = FaturaIslemTuru(islem);
    ftrYaz(baslik, "IslemTuru", islemTuru);
    if (vn::db::Field* f = ftrAlan(baslik, "autoAciklama"); f && f->isNull())
        f->setValue(true);
    if (ftrMetin(baslik, "EvrakNo").isEmpty()) {
        const TNumaralama::KodSonucu no = TNumaralama::KodVer(b, ftrNumaraSerisi(islem), true);
        if (!no)
            return no;
        ftrYaz(baslik, "EvrakNo", no.deger);
    }
    if (ftrMetin(baslik, "Aciklama").isEmpty())
        ftrYaz(baslik, "Aciklama", ftrMetin(baslik, "EvrakNo") + QStringLiteral(" nolu ") + islemTuru);
    return TSonuc::Basarili();
}

TSonuc FaturaOtoNoVer(const TBaglam& b, Dataset& baslik, bool kodBossaVer)
{
    if (!baslik.isOpen() || (kodBossaVer && !ftrMetin(baslik, "EvrakNo").trimmed().isEmpty()))
        return TSonuc::Reddet({});
    if (!baslik.isEditing() && !baslik.edit())
        return TSonuc::Reddet({});
    const TNumaralama::KodSonucu no = TNumaralama::KodVer(b, ftrNumaraSerisi(ftrTamsayi(baslik, "IslemKodu")), true);
    if (!no)
        return no;
    ftrYaz(baslik, "EvrakNo", no.deger);
    return TSonuc::Basarili();
}

void FaturaSatirYeni(Dataset& satir, Dataset& baslik)
{
    ftrKopyala(satir, baslik, "CariID");
    ftrYaz(satir, "FaturaID", ftrTamsayi(baslik, "CariHareketID"));
    ftrKopyala(satir, baslik, "IslemKodu");
    ftrKopyala(satir, baslik, "Tarih");
    ftrKopyala(satir, baslik, "TevkifatPayOran");
    ftrKopyala(satir, baslik, "TevkifatPaydaOran");
    for (const char* alan : kFtrKesintiOranlari)
        ftrKopyala(satir, baslik, alan);
    ftrYaz(satir, "HareketTurKodu", 3);
    ftrYaz(satir, "HareketTurAdi", QStringLiteral("FATURA-HAREKET"));
}

void FaturaSatirIsle(Dataset& satir, Dataset& baslik, bool yuvarla)
{
    if (!satir.isEditing())
        satir.edit();
    ftrKopyala(satir, baslik, "CariID");
    ftrYaz(satir, "FaturaID", ftrTamsayi(baslik, "CariHareketID"));
    ftrKopyala(satir, baslik, "IslemKodu");
    ftrKopyala(satir, baslik, "Tarih");
    ftrKopyala(satir, baslik, "autoAciklama");
    ftrYaz(satir, "HareketTurKodu", 3);
    ftrYaz(satir, "HareketTurAdi", QStringLiteral("FATURA-HAREKET"));

    const TStokSatirGirdi g = TfonkStok::SatirGirdisi(satir);
    const TStokSatirSonuc r = StokSatirHesapla(g, TStokSatirSecenek::OrtakHesap(yuvarla));
    const double net = r.HSBNetTutar.value_or(0);
    const double kdvDahil = r.HSBKdvDahilFiyat.value_or(0);
    const double kdv = r.HSBKdvTutar.value_or(0);
    ftrYaz(satir, "Tutar", net);
    ftrYaz(satir, "NetTutar", net);
    ftrYaz(satir, "TutarKDVHaric", kdvDahil - kdv);
    ftrYaz(satir, "TutarKDVDahil", kdvDahil);
    ftrYaz(satir, "KDVTutar", kdv);
    ftrYaz(satir, "IskontoTutar", r.HSBIskontoTutar.value_or(0));
    ftrYaz(satir, "OIVTutar", r.HSBOIVTutar.value_or(0));
    ftrYaz(satir, "OTVTutar", r.HSBOTVTutar.value_or(0));
    ftrYaz(satir, "TevkifatTutar", r.HSBTevkifatTutar.value_or(0));
    static const char* const kesintiTutarlari[] = {"KesintiTutar1", "KesintiTutar2", "KesintiTutar3",
                                                    "KesintiTutar4", "KesintiTutar5"};
    for (int i = 0; i < 5; ++i)
        ftrYaz(satir, kesintiTutarlari[i], r.HSBKesintiTutar[i].value_or(0));
    ftrYaz(satir, "KesintiTOPLAM", r.hsbKesintiTOPLAMTutar.value_or(0));
    ftrYaz(satir, "smm_stopaj_tutar", r.HSBsmm_stopaj_tutar.value_or(0));

    const int islem = ftrTamsayi(satir, "IslemKodu");
    if (islem == 0 || islem == 1) {
        const bool satis = islem == 0;
        ftrYaz(satir, "Borc", satis ? net : 0.0);
        ftrYaz(satir, "Alacak", satis ? 0.0 : net);
        ftrYaz(satir, "GirenStokMik", satis ? 0.0 : g.Miktar);
        ftrYaz(satir, "CikanStokMik", satis ? g.Miktar : 0.0);
        ftrYaz(satir, "GirenStokTutar", satis ? 0.0 : net);
        ftrYaz(satir, "CikanStokTutar", satis ? net : 0.0);
        ftrYaz(satir, "IslemTuru", satis ? QStringLiteral("SATIŞ Fat. (borç)") : QStringLiteral("ALIŞ Fat. (alacak)"));
        vn::db::Field* oto = ftrAlan(satir, "autoAciklama");
        if (oto && oto->asBoolean()) {
            ftrYaz(satir, "Aciklama", (satis ? QStringLiteral("SATIŞ Fat.- ") : QStringLiteral("ALIŞ Fat.- ")) +
                                          ftrMetin(satir, "StokAdi") + u' ' + StokMiktarMetni(g.Miktar) + u'-' +
                                          ftrMetin(satir, "StokBirim"));
        }
    }
    ftrYaz(satir, "OdemeKodu", 0);
    ftrYaz(satir, "OdemeSekli", QStringLiteral("AÇIK HESAP"));
}

bool FaturaSatirTutarDegisti(Dataset& satir)
{
    if (satir.state() != vn::db::DatasetState::Edit)
        return true;
    static const char* const alanlar[] = {
        "Tutar",         "TutarKDVHaric", "TutarKDVDahil", "KDVTutar",      "IskontoTutar",  "OIVTutar",
        "OTVTutar",      "TevkifatTutar", "KesintiTutar1", "KesintiTutar2", "KesintiTutar3", "KesintiTutar4",
        "KesintiTutar5", "smm_stopaj_tutar", "KDVOran",    "IskOran1",      "IskOran2",      "IskOran3",
        "IskOran4",      "IskOran5"};
    for (const char* a : alanlar) {
        const vn::db::Field* f = ftrAlan(satir, a);
        if (f && f->oldValue().toDouble() != f->value().toDouble())
            return true;
    }
    return false;
}

// The kind is written "+0" so the local engine looks the number up by
// `IX_CariHareket_EvrakNo`; on its three equalities the invoice-list index
// looked better to it and read every sales invoice (~0.1 s per header save).
Query EvrakNoKontrolSorgusu(const QString& onEk, const QString& no, int cariHareketID)
{
    const QString h = onEk + QStringLiteral("CariHareket");
    const QString k = onEk + QStringLiteral("ChKart");
    return {QStringLiteral("Select ") + h + QStringLiteral(".IslemKodu, ") + h + QStringLiteral(".CariHareketID From ") +
                h + QStringLiteral(" Left Join ") + k + QStringLiteral(" On ") + k + QStringLiteral(".CariID=") + h +
                QStringLiteral(".CariID Where ") + h + QStringLiteral(".Silindi<>True and ") + h +
                QStringLiteral(".HareketTurKodu+0=2 and ") + h + QStringLiteral(".FaturaTurID=0 and ") + h +
                QStringLiteral(".IslemKodu=0 and (") + k + QStringLiteral(".PerakendeCari Is Null or ") + k +
                QStringLiteral(".PerakendeCari=False) and ") + h + QStringLiteral(".EvrakNo=:EvrakNo and ") + h +
                QStringLiteral(".CariHareketID<>:CariHareketID"),
            {{QStringLiteral("EvrakNo"), no}, {QStringLiteral("CariHareketID"), cariHareketID}}};
}

TDegerSonuc<int> FaturaEvrakNoBul(const TBaglam& b, const QString& no, int cariHareketID, int islemKodu)
{
    if (no.isEmpty() || islemKodu != 0)
        return 0;
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    const Query q = EvrakNoKontrolSorgusu(b.onEk, no, cariHareketID);
    const QString sql = TFonkDB::MSSQLSorgu(q.sql, b.tur);
    QSqlQuery s = b.baglanti->query(sql, q.paramMap());
    if (!s.isActive())
        return TSonuc::Veri(b.baglanti->lastError(), sql);
    return s.next() ? s.value(1).toInt() : 0;
}

Query KdvListeSorgusu(const QString& onEk, int faturaID)
{
    return {QStringLiteral("select Sum(KDVTutar) as KDVTutar,Sum(KDVTutar+TevkifatTutar) as KDVTutar_TevkDahil, "
                           "KDVOran from ") +
                onEk +
                QStringLiteral("CariHareket where Silindi=False and KDVOran>0 and FaturaID=:FaturaID "
                               "Group BY KDVOran"),
            {{QStringLiteral("FaturaID"), faturaID}}};
}

Query IskontoListeSorgusu(const QString& onEk, int faturaID)
{
    return {QStringLiteral("select IskOran1,IskOran2,IskOran3,IskOran4,IskOran5,Sum(IskontoTutar) as IskontoTutar1 "
                           "from ") +
                onEk +
                QStringLiteral("CariHareket where Silindi=False and IskOran1>0 and FaturaID=:FaturaID "
                               "Group By IskOran1,IskOran2,IskOran3,IskOran4,IskOran5"),
            {{QStringLiteral("FaturaID"), faturaID}}};
}

TAraToplamSonuc AraToplamUygula(double araToplam, bool kdvDahil, double kdvOran, double miktar, double bFiyat)
{
    double tutar = araToplam;
    if (kdvDahil)
        tutar = tutar * (kdvOran + 100) / 100;
    TAraToplamSonuc s{miktar, bFiyat};
    if (s.Miktar == 0 && s.BFiyat != 0)
        s.Miktar = tutar / s.BFiyat;
    if (s.Miktar != 0 && s.BFiyat == 0)
        s.BFiyat = tutar / s.Miktar;
    return s;
}

bool IskontoOraniHesapla(double iskontoTutar, double araToplam, double* oran)
{
    if (araToplam <= 0)
        return false;
    if (oran)
        *oran = iskontoTutar * 100 / araToplam;
    return true;
}

bool FaturaSayiOku(const QString& metin, double* sayi)
{
    QLocale yerel;
    bool tamam = false;
    const double d = yerel.toDouble(metin.trimmed(), &tamam);
    if (!tamam || !std::isfinite(d))
        return false;
    if (sayi)
        *sayi = d;
    return true;
}

TFaturaGeriYazim TFaturaGeriYazim::Oku(Dataset& baslik, Dataset& toplam)
{
    TFaturaGeriYazim v;
    v.CariHareketID = ftrTamsayi(baslik, "CariHareketID");
    v.IslemKodu = ftrTamsayi(baslik, "IslemKodu");
    v.CariID = ftrTamsayi(baslik, "CariID");
    v.DepoID = ftrTamsayi(baslik, "DepoID");
    if (vn::db::Field* f = ftrAlan(baslik, "Tarih"))
        v.Tarih = f->value().toDateTime();
    v.EvrakNo = ftrMetin(baslik, "EvrakNo");
    v.ChUnvan = ftrMetin(baslik, "ChUnvan");
    v.FaturaAdresi = ftrMetin(baslik, "FaturaAdresi");
    v.FaturaIli = ftrMetin(baslik, "FaturaIli");
    v.FaturaIlce = ftrMetin(baslik, "FaturaIlce");
    v.FaturaVergiNo = ftrMetin(baslik, "FaturaVergiNo");
    v.FaturaVergiDairesi = ftrMetin(baslik, "FaturaVergiDairesi");
    if (toplam.isOpen()) {
        v.NetTutar = ftrSayi(toplam, "TT_NetTutar");
        v.TutarKDVHaric = ftrSayi(toplam, "TT_TutarKDVHaric");
        v.TutarKDVDahil = ftrSayi(toplam, "TT_TutarKDVDahil");
        v.IskontoTutar = ftrSayi(toplam, "TT_IskontoTutar");
        v.KDVTutar = ftrSayi(toplam, "TT_KDVTutar");
    }
    return v;
}

QList<Query> FaturaGeriYazimSorgulari(const QString& onEk, int tur, const TFaturaGeriYazim& v)
{
    if (v.CariHareketID == 0 || v.CariID == 0)
        return {};
    const bool alis = v.IslemKodu != 0;
    const Query::Params satirlar{{QStringLiteral("FaturaID"), v.CariHareketID},
                                 {QStringLiteral("Tarih"), v.Tarih},
                                 {QStringLiteral("EvrakNo"), v.EvrakNo},
                                 {QStringLiteral("CariID"), v.CariID},
                                 {QStringLiteral("HareketTurKodu"), 3},
                                 {QStringLiteral("DepoID"), v.DepoID},
                                 {QStringLiteral("ChUnvan"), v.ChUnvan},
                                 {QStringLiteral("FaturaAdresi"), v.FaturaAdresi},
                                 {QStringLiteral("FaturaIli"), v.FaturaIli},
                                 {QStringLiteral("FaturaIlce"), v.FaturaIlce},
                                 {QStringLiteral("FaturaVergiNo"), v.FaturaVergiNo},
                                 {QStringLiteral("FaturaVergiDairesi"), v.FaturaVergiDairesi}};
    const Query::Params baslik{{QStringLiteral("CariHareketID"), v.CariHareketID},
                               {QStringLiteral("DepoID"), v.DepoID},
                               {QStringLiteral("Tutar"), v.NetTutar},
                               {QStringLiteral("Borc"), alis ? 0.0 : v.NetTutar},
                               {QStringLiteral("Alacak"), alis ? v.NetTutar : 0.0},
                               {QStringLiteral("TutarKDVHaric"), v.TutarKDVHaric},
                               {QStringLiteral("TutarKDVDahil"), v.TutarKDVDahil},
                               {QStringLiteral("IskontoTutar"), v.IskontoTutar},
                               {QStringLiteral("KDVTutar"), v.KDVTutar},
                               {QStringLiteral("TutarYaziIle"), v.TutarYaziIle}};
    const auto exec = [&](const char* ad, const Query::Params& p) {
        QString sql = QStringLiteral("EXEC Nvs_") + onEk + QString::fromLatin1(ad);
        for (int i = 0; i < p.size(); ++i)
            sql += (i ? QStringLiteral(", @") : QStringLiteral(" @")) + p[i].first + QStringLiteral("=:") + p[i].first;
        return Query{sql, p};
    };
    if (tur == VT_MSSQL)
        return {exec("SP_FtHareketGuncelle", satirlar), exec("SP_FtBaslikGuncelle", baslik)};
    const QString tablo = onEk + QStringLiteral("CariHareket");
    return {Query{QStringLiteral("Update ") + tablo +
                      QStringLiteral(" Set Tarih=:Tarih, EvrakNo=:EvrakNo, CariID=:CariID, "
                                     "HareketTurKodu=:HareketTurKodu, DepoID=:DepoID, ChUnvan=:ChUnvan, "
                                     "FaturaAdresi=:FaturaAdresi, FaturaIli=:FaturaIli, FaturaIlce=:FaturaIlce, "
                                     "FaturaVergiNo=:FaturaVergiNo, FaturaVergiDairesi=:FaturaVergiDairesi "
                                     "Where Silindi<>True and FaturaID>0 and FaturaID=:FaturaID"),
                  satirlar},
            Query{QStringLiteral("Update ") + tablo +
                      QStringLiteral(" Set DepoID=:DepoID, Tutar=:Tutar, NetTutar=:Tutar, Borc=:Borc, "
                                     "Alacak=:Alacak, TutarKDVHaric=:TutarKDVHaric, TutarKDVDahil=:TutarKDVDahil, "
                                     "IskontoTutar=:IskontoTutar, KDVTutar=:KDVTutar, TutarYaziIle=:TutarYaziIle "
                                     "Where Silindi=False and CariHareketID=:CariHareketID"),
                  baslik}};
}

TSonuc FaturaGeriYaz(const TBaglam& b, const TFaturaGeriYazim& v)
{
    return ftrHepsiYaDaHicbiri(b, FaturaGeriYazimSorgulari(b.onEk, b.tur, v));
}

TSonuc FaturaSatirSil(const TBaglam& b, int satirID, const QDateTime& simdi)
{
    if (satirID <= 0)
        return TSonuc::Basarili();
    const QString& onEk = b.onEk;
    const Query::Params id{{QStringLiteral("CariHareketID"), satirID}};
    const QList<Query> sorgular{
        {QStringLiteral("Delete From ") + onEk + QStringLiteral("StokSeriNoHareket Where CariHareketID=:CariHareketID"),
         id},
        {QStringLiteral("Update ") + onEk +
             QStringLiteral("CariHareket Set Silindi=True, SilmeTarih=:SilmeTarih, SilmeSaat=:SilmeSaat "
                            "Where Silindi=False and CariHareketID=:CariHareketID"),
         {{QStringLiteral("SilmeTarih"), QDateTime(simdi.date(), QTime(0, 0))},
          {QStringLiteral("SilmeSaat"), simdi.time().toString(QStringLiteral("HH:mm:ss"))},
          {QStringLiteral("CariHareketID"), satirID}}}};
    return ftrHepsiYaDaHicbiri(b, sorgular);
}

namespace {

// The dispatch notes leave the invoice: their lines lose the invoiced state
// and the invoice (FaturaID 0), the invoice's own lines their links, the
// notes' headers theirs.
QList<Query> ftrIrsaliyeCikarSorgulari(const QString& onEk, int faturaID)
{
    const Query::Params id{{QStringLiteral("FaturaID"), faturaID}};
    const QString tablo = onEk + QStringLiteral("CariHareket");
    return {
        // The notes' lines leave the invoice, so a released note cannot stay invoiced twice.
        {QStringLiteral("Update ") + tablo +
             QStringLiteral(" Set Faturalandi=0, BagliFaturaID=0, FaturaID=0 "
                            "Where FaturaID<>0 and FaturaID=:FaturaID and IrsBaslikID<>0"),
         id},
        {QStringLiteral("Update ") + tablo +
             QStringLiteral(" Set Faturalandi=0, BagliFaturaID=0 Where FaturaID<>0 and FaturaID=:FaturaID"),
         id},
        {QStringLiteral("Update ") + tablo +
             QStringLiteral(" Set Faturalandi=0, BagliFaturaID=0 Where HareketTurKodu=300 and BagliFaturaID=:FaturaID"),
         id}};
}

}  // namespace

TSonuc FaturaIrsaliyeCikar(const TBaglam& b, int faturaID)
{
    if (faturaID == 0)
        return TSonuc::Basarili();
    return ftrHepsiYaDaHicbiri(b, ftrIrsaliyeCikarSorgulari(b.onEk, faturaID));
}

QList<Query> FaturaSilSorgulari(const QString& onEk, int faturaID, const QDateTime& simdi)
{
    if (faturaID <= 0)
        return {};
    // The notes go first, so that their lines are not flagged with the
    // invoice's own; rows deleted before keep their deletion time.
    QList<Query> sorgular = ftrIrsaliyeCikarSorgulari(onEk, faturaID);
    const QString tablo = onEk + QStringLiteral("CariHareket");
    const Query::Params silme{{QStringLiteral("SilmeTarih"), QDateTime(simdi.date(), QTime(0, 0))},
                              {QStringLiteral("SilmeSaat"), simdi.time().toString(QStringLiteral("HH:mm:ss"))},
                              {QStringLiteral("FaturaID"), faturaID}};
    const QString sil = QStringLiteral("Update ") + tablo +
                        QStringLiteral(" Set Silindi=True, SilmeTarih=:SilmeTarih, SilmeSaat=:SilmeSaat Where Silindi=False and ");
    sorgular << Query{sil + QStringLiteral("FaturaID<>0 and FaturaID=:FaturaID"), silme}
             << Query{sil + QStringLiteral("CariHareketID=:FaturaID"), silme}
             << Query{QStringLiteral("Delete From ") + onEk +
                          QStringLiteral("StokSeriNoHareket Where BagliFaturaID=:FaturaID and BagliFaturaID>0"),
                      {{QStringLiteral("FaturaID"), faturaID}}};
    return sorgular;
}

TSonuc FaturaSil(const TBaglam& b, int faturaID, const QDateTime& simdi)
{
    return ftrHepsiYaDaHicbiri(b, FaturaSilSorgulari(b.onEk, faturaID, simdi));
}
