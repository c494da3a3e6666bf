#include "documents/FaturaOdeme.h"
#include "core/ui/SonucGoster.h"

#include "core/CariSQL.h"
#include "core/FaturaOdenen.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "core/MetinYardimci.h"
#include "core/Numaralama.h"
#include "core/ProgramAyarlari.h"
#include "platform/db/Connection.h"

#include <QLocale>
#include <QSqlQuery>

using vn::db::Dataset;

namespace {

QString odmTablo(const char* ad)
{
    return Oturum().TabloOnEki + QLatin1String(ad);
}

QString odmSayi(double x)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(x, 'f', QLocale::FloatingPointShortest);
}

bool odmFarkli(double a, double b)
{
    return qAbs(a - b) > 0.005;
}

}  // namespace

QString FaturaOdemeAciklama(const QString& EvrakNo, const QString& IslemTuru)
{
    return QStringLiteral("ÖDEME- ") + EvrakNo + QStringLiteral(" nolu ") + IslemTuru;
}

TFaturaOdeme::TFaturaOdeme()
{
    AdoFaturaBUL.setName(QStringLiteral("AdoFaturaBUL"));
    AdoFaturaBUL.setReadOnly(true);
    adoKasaList.setName(QStringLiteral("adoKasaList"));
    adoKasaList.setReadOnly(true);
    AdoKasaHarEKLE.setName(QStringLiteral("AdoKasaHarEKLE"));
    adoCekSenetList.setName(QStringLiteral("adoCekSenetList"));
    adoCekSenetList.setReadOnly(true);
    adoCekSenetList.addCalculatedField(QStringLiteral("HSBTaksitAyTXT"), vn::db::DataType::String, 20);
    adoCekSenetList.onCalcFields = [](Dataset& d) {
        const QDate vade = d.field(QStringLiteral("VadeTarihi")).asDateTime().date();
        d.field(QStringLiteral("HSBTaksitAyTXT"))
            .setValue(vade.isValid() ? TMetinYardimci::AylarTXTAyGir(vade.month()) : QString());
    };
    AdoKasaHarEKLE.beforePost = [this](Dataset& ds) {
        const auto alan = [&](const char* ad) -> vn::db::Field& { return ds.field(QLatin1String(ad)); };
        const double tutar = alan("Tutar").asFloat();
        const bool satis = IslemKodu() == 0;
        if (adoKasaList.isOpen() && !adoKasaList.isEmpty())
            alan("OdemeKodu").setValue(adoKasaList.field(QStringLiteral("KasaBankaTuru")).asInteger());
        alan("IslemKodu").setValue(satis ? 1 : 0);
        alan("IslemTuru").setValue(satis ? QStringLiteral("NAKİT-GİRİŞ") : QStringLiteral("NAKİT-ÇIKIŞ"));
        alan("Borc").setValue(satis ? 0.0 : tutar);
        alan("Alacak").setValue(satis ? tutar : 0.0);
        // Every reader of payments (balances, books, lists) counts kind 0
        // rows that are not deleted: written, not left to column defaults.
        alan("HareketTurKodu").setValue(0);
        alan("Silindi").setValue(false);
        if (alan("EvrakNo").asString().isEmpty())
            alan("EvrakNo").setValue(TNumaralama::OtoKodVer(QStringLiteral("CariHareketEvrakNo"), true).deger);
    };
}

int TFaturaOdeme::CariID() const
{
    return AdoFaturaBUL.value(QStringLiteral("CariID")).toInt();
}

int TFaturaOdeme::IslemKodu() const
{
    return AdoFaturaBUL.value(QStringLiteral("IslemKodu")).toInt();
}

double TFaturaOdeme::Tutar() const
{
    return AdoFaturaBUL.value(QStringLiteral("Tutar")).toDouble();
}

bool TFaturaOdeme::AcikTutarVar() const
{
    return odmFarkli(Tutar(), m_odenen);
}

bool TFaturaOdeme::Ac(int iFaturaID)
{
    m_faturaID = 0;
    m_odenen = 0;
    AdoKasaHarEKLE.close();
    adoCekSenetList.close();
    AdoFaturaBUL.close();
    AdoFaturaBUL.setQuery({FaturaOdemeBelgeSQL(Oturum().TabloOnEki, Oturum().VeriTabaniTuru),
                           {{QStringLiteral("FaturaID"), iFaturaID}}});
    if (iFaturaID <= 0 || !SonucGoster(FonkDB->fnkAdoAktif(AdoFaturaBUL)) || AdoFaturaBUL.isEmpty())
        return false;
    m_faturaID = iFaturaID;
    const int tur = AdoFaturaBUL.field(QStringLiteral("TTCariOdemeKodu")).asInteger();
    KasaListeAc(tur != 0 ? tur : int(FOKasa));
    OncekiOdemeListele();
    return true;
}

double TFaturaOdeme::OdenenYenile()
{
    m_odenen = FnFaturaOdenenTutar(m_faturaID);
    return m_odenen;
}

void TFaturaOdeme::KasaListeAc(int KasaBankaTuru)
{
    adoKasaList.close();
    adoKasaList.setQuery({QStringLiteral("Select * From ") + odmTablo("KasaBankaTanim") +
                              QStringLiteral(" Where Silindi=False and KasaBankaTuru=:KasaBankaTuru"),
                          {{QStringLiteral("KasaBankaTuru"), KasaBankaTuru}}});
    SonucGoster(FonkDB->fnkAdoAktif(adoKasaList));
}

void TFaturaOdeme::OncekiOdemeListele()
{
    const QString h = odmTablo("CariHareket");
    const vn::db::Query::Params id{{QStringLiteral("FaturaID"), m_faturaID}};
    AdoKasaHarEKLE.close();
    AdoKasaHarEKLE.setQuery({QStringLiteral("Select * from ") + h +
                                 QStringLiteral(" Where Silindi=False and OdemeYapilanHareketID=:FaturaID "
                                                "and (HareketTurKodu < 100) and OdemeKodu=1 "
                                                "and (HareketTurKodu <>4) and (HareketTurKodu <>5)"),
                             id});
    SonucGoster(FonkDB->fnkAdoAktif(AdoKasaHarEKLE));
    const QString onEk = Oturum().TabloOnEki;
    const int tur = Oturum().VeriTabaniTuru;
    adoCekSenetList.close();
    adoCekSenetList.setQuery(
        {QStringLiteral("Select (select Unvan from ") + onEk + QStringLiteral("ChKart where ") + onEk +
             QStringLiteral("ChKart.CariID =") + h + QStringLiteral(".CariID) as HSB_Unvan, (select KasaBankaAdi from ") +
             onEk + QStringLiteral("KasaBankaTanim where ") + onEk + QStringLiteral("KasaBankaTanim.KasaBankaID =") + h +
             QStringLiteral(".KasaBankaID) as HSB_KasaBankaAdi, ") + FnkSQLIslemTuruTT(onEk, tur) +
             fnkSQLOdemeTuruTXT(onEk, tur) + QStringLiteral("* From ") + h +
             QStringLiteral(" Where OdemeYapilanHareketID=:FaturaID and Silindi<>True "
                            "and (HareketTurKodu=4 or HareketTurKodu=5 )"),
         id});
    SonucGoster(FonkDB->fnkAdoAktif(adoCekSenetList));
    OdenenYenile();
}

void TFaturaOdeme::kasaYaz()
{
    Dataset& o = AdoKasaHarEKLE;
    const bool var = adoKasaList.isOpen() && !adoKasaList.isEmpty();
    o.field(QStringLiteral("KasaBankaID")).setValue(var ? adoKasaList.field(QStringLiteral("KasaBankaID")).asInteger() : 0);
    o.field(QStringLiteral("KasaBankaAdi"))
        .setValue(var ? adoKasaList.field(QStringLiteral("KasaBankaAdi")).asString() : QString());
    if (var)
        o.field(QStringLiteral("OdemeKodu")).setValue(adoKasaList.field(QStringLiteral("KasaBankaTuru")).asInteger());
}

bool TFaturaOdeme::YeniOdeme(const QDate& bugun)
{
    if (m_faturaID <= 0 || !AdoKasaHarEKLE.isOpen())
        return false;
    if (AdoKasaHarEKLE.isEditing())
        AdoKasaHarEKLE.cancel();
    const QString tutar = QStringLiteral("Tutar");
    if (!AdoKasaHarEKLE.append())
        return false;
    // The account's default place; when it is not listed the scan ends on the last row.
    const int varsayilan = AdoFaturaBUL.field(QStringLiteral("TTCariKasaBankaID")).asInteger();
    if (adoKasaList.isOpen() && !adoKasaList.locate(QStringLiteral("KasaBankaID"), varsayilan))
        adoKasaList.last();
    kasaYaz();
    Dataset& o = AdoKasaHarEKLE;
    o.field(QStringLiteral("OdemeSekli")).setValue(QStringLiteral("PEŞİN KASA"));
    o.field(QStringLiteral("OdemeYapilanHareketID")).setValue(m_faturaID);
    o.field(QStringLiteral("CariID")).setValue(CariID());
    o.field(QStringLiteral("Tarih")).setValue(bugun);
    o.field(QStringLiteral("OdemeTarihi")).setValue(bugun);
    o.field(tutar).setValue(Tutar() - OdenenYenile());
    o.field(QStringLiteral("HareketTurKodu")).setValue(0);
    o.field(QStringLiteral("Silindi")).setValue(false);
    o.field(QStringLiteral("Aciklama"))
        .setValue(FaturaOdemeAciklama(AdoFaturaBUL.field(QStringLiteral("EvrakNo")).asString(),
                                      AdoFaturaBUL.field(QStringLiteral("IslemTuru")).asString()));
    return true;
}

void TFaturaOdeme::OdemeSekliSec(int OdemeKodu)
{
    KasaListeAc(OdemeKodu);
    if (!AdoKasaHarEKLE.isEditing())
        return;
    adoKasaList.first();
    kasaYaz();
}

void TFaturaOdeme::KasaSec(int KasaBankaID)
{
    if (!AdoKasaHarEKLE.isEditing() || !adoKasaList.locate(QStringLiteral("KasaBankaID"), KasaBankaID))
        return;
    kasaYaz();
}

bool TFaturaOdeme::OdemeDuzelt()
{
    Dataset& o = AdoKasaHarEKLE;
    if (!o.isOpen() || o.isEmpty() || o.state() == vn::db::DatasetState::Insert)
        return false;
    // The place list follows the payment, so that the post keeps its kind.
    const int odemeKodu = o.field(QStringLiteral("OdemeKodu")).asInteger();
    KasaListeAc(odemeKodu > 0 ? odemeKodu : int(FOKasa));
    adoKasaList.locate(QStringLiteral("KasaBankaID"), o.field(QStringLiteral("KasaBankaID")).asInteger());
    return o.isEditing() || o.edit();
}

void TFaturaOdeme::EvrakNoVer()
{
    Dataset& o = AdoKasaHarEKLE;
    if (!o.isEditing())
        return;
    if (ProgramAyari().CBKodBolumuBossaKodVer && !o.field(QStringLiteral("EvrakNo")).asString().isEmpty())
        return;
    o.field(QStringLiteral("EvrakNo")).setValue(TNumaralama::OtoKodVer(QStringLiteral("CariHareketEvrakNo"), true).deger);
}

QString TFaturaOdeme::Kaydet()
{
    Dataset& o = AdoKasaHarEKLE;
    if (!o.isEditing())
        return QString();
    // A payment that goes into no box or bank would count as paid and be in no cash book.
    const int kasa = o.field(QStringLiteral("KasaBankaID")).asInteger();
    if (kasa <= 0 || !adoKasaList.isOpen() || adoKasaList.isEmpty() ||
        adoKasaList.field(QStringLiteral("KasaBankaID")).asInteger() != kasa)
        return QStringLiteral("Ödemenin yapılacağı Kasa/Banka seçilmedi. Seçilen türde tanımlı bir Kasa/Banka "
                              "yoksa önce Kasa/Banka tanımlayın.");
    if (!o.post())
        return o.lastError();
    OncekiOdemeListele();
    return QString();
}

void TFaturaOdeme::Vazgec()
{
    if (AdoKasaHarEKLE.isEditing())
        AdoKasaHarEKLE.cancel();
    OncekiOdemeListele();
}

bool TFaturaOdeme::OdemeSil()
{
    Dataset& o = AdoKasaHarEKLE;
    if (!o.isOpen() || o.isEmpty() || o.state() == vn::db::DatasetState::Insert)
        return false;
    if (o.isEditing())
        o.cancel();
    const bool tamam = o.remove();
    OncekiOdemeListele();
    return tamam;
}

bool TFaturaOdeme::baglantiKes(int CariHareketID, bool sadeceSilinmis)
{
    vn::db::Connection* c = AnaBaglanti();
    if (!c || CariHareketID <= 0)
        return false;
    const QString sql = TFonkDB::MSSQLSorgu(
        QStringLiteral("Update ") + odmTablo("CariHareket") +
            QStringLiteral(" Set OdemeYapilanHareketID=0 Where CariHareketID=:CariHareketID "
                           "and OdemeYapilanHareketID=:FaturaID") +
            (sadeceSilinmis ? QStringLiteral(" and Silindi=True") : QString()),
        Oturum().VeriTabaniTuru);
    QSqlQuery q = c->query(sql, QVariantMap{{QStringLiteral("CariHareketID"), CariHareketID},
                                            {QStringLiteral("FaturaID"), m_faturaID}});
    const bool kesildi = q.isActive() && q.numRowsAffected() > 0;
    OncekiOdemeListele();
    return kesildi;
}

bool TFaturaOdeme::CekSenetKaldir()
{
    if (!adoCekSenetList.isOpen() || adoCekSenetList.isEmpty())
        return false;
    return baglantiKes(adoCekSenetList.field(QStringLiteral("CariHareketID")).asInteger(), false);
}

bool TFaturaOdeme::CekSenetSilindiyseKaldir(int CariHareketID)
{
    return baglantiKes(CariHareketID, true);
}

QString TFaturaOdeme::FazlaOdemeSorusu() const
{
    if (m_faturaID <= 0 || m_odenen <= Tutar() + 0.005)
        return QString();
    return QStringLiteral("İşlem  İçin Fazladan Ödeme Yapılmış\rPencereyi Kapatmak için [EVET]i Düzeltme işlemi "
                          "için [HAYIR]ı tıklayın\rToplam Ödeme...:") +
           odmSayi(m_odenen) + QStringLiteral("\r") + QStringLiteral("İşlem Bedeli..:") + odmSayi(Tutar());
}
