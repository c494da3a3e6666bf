#include "documents/FaturaBelge.h"

#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "core/ui/FrmError.h"
#include "core/Globals.h"
#include "core/ui/KontrolData.h"
#include "core/ProgramAyarlari.h"
#include "core/SayiYazi.h"
#include "core/Yetki.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"

#include <QDate>

using vn::db::Dataset;

namespace {

QString blgTablo()
{
    return Oturum().TabloOnEki + QStringLiteral("CariHareket");
}

}  // namespace

TFaturaBelge::TFaturaBelge()
{
    AdoFatura.setName(QStringLiteral("AdoFatura"));
    ADOStokHareket.setName(QStringLiteral("ADOStokHareket"));
    HSBFaturaTutar.setName(QStringLiteral("HSBFaturaTutar"));
    HSBFaturaTutar.setReadOnly(true);
    AdoKDVListe.setReadOnly(true);
    AdoIskontoListe.setReadOnly(true);
    AdoFatura.onNewRecord = [this](Dataset& ds) {
        ADOStokHareket.close();
        HSBFaturaTutar.close();
        const QVariant depo = AdoDepoList.isOpen() && !AdoDepoList.isEmpty()
                                  ? AdoDepoList.field(QStringLiteral("DepoID")).value()
                                  : QVariant(0);
        FaturaBaslikYeni(ds, depo.toInt(), QDate::currentDate());
    };
    AdoFatura.beforePost = [](Dataset& ds) {
        if (!FaturaBaslikIsle(ds))
            throw vn::db::Abort();
    };
    // The line arithmetic shown in the grid and the rates tab.
    for (const char* alan : {"HSBAraToplam", "HSBKesinti1Tutar", "HSBKesinti2Tutar", "HSBKesinti3Tutar",
                             "HSBKesinti4Tutar", "HSBKesinti5Tutar", "hsbKesintiTOPLAMTutar", "HSBsmm_stopaj_tutar",
                             "HSBOIVTutar", "HSBIskontoTutar", "HSBIskontoHaric", "HSBOTVTutar", "HSBOTVDahilTopFiyat",
                             "HSBTevkifatTutar", "HSBKdvTutar", "HSBKdvDahilFiyat", "HSBNetTutar"})
        ADOStokHareket.addCalculatedField(QLatin1String(alan), vn::db::DataType::Float).displayFormat =
            ProgramAyari().EdtSayiFormatTutar;
    ADOStokHareket.onCalcFields = [](Dataset& ds) { fonkStok->fnkStokHarCALC(ds); };
    ADOStokHareket.onNewRecord = [this](Dataset& ds) {
        fonkStok->fnkStokHarOnNew(ds);
        FaturaSatirYeni(ds, AdoFatura);
    };
    ADOStokHareket.beforePost = [this](Dataset& ds) {
        FaturaSatirIsle(ds, AdoFatura, ProgramAyari().cbFTRKesinYuvarla);
        m_tutarDegisti = FaturaSatirTutarDegisti(ds);
    };
    // Every post, from a command or from the grid leaving the row, is
    // checked and summed.
    ADOStokHareket.afterPost = [this](Dataset& ds) {
        if (SatirKaydedildi)
            SatirKaydedildi(ds);
        // A post that changed no amount or rate (a description, a serial
        // number) leaves the sums and lists as they are.
        if (m_tutarDegisti)
            BakiyeHesapla();
    };
}

int TFaturaBelge::baslikID() const
{
    if (!AdoFatura.isOpen() || AdoFatura.isEmpty())
        return 0;
    const vn::db::Field* f = const_cast<Dataset&>(AdoFatura).findField(QStringLiteral("CariHareketID"));
    return f ? f->asInteger() : 0;
}

bool TFaturaBelge::Yazildi() const
{
    return baslikID() > 0 && AdoFatura.state() != vn::db::DatasetState::Insert;
}

void TFaturaBelge::baslikAc(int id)
{
    const QString p = Oturum().TabloOnEki;
    const QString t = blgTablo();
    AdoFatura.close();
    AdoFatura.setSql(QStringLiteral("Select (Select Sum(Tutar) From ") + t +
                     QStringLiteral(" Where Silindi=False and OdemeYapilanHareketID=:ID) as HSB_OdenenTutar, "
                                    "(select DepoAdi from ") +
                     p + QStringLiteral("DepoTanim where ") + p + QStringLiteral("DepoTanim.DepoID =") + t +
                     QStringLiteral(".DepoID) as HSB_DepoAdi, (select Unvan from ") + p + QStringLiteral("ChKart where ") +
                     p + QStringLiteral("ChKart.CariID =") + t + QStringLiteral(".CariID) as HSB_Unvan, ") + t +
                     QStringLiteral(".* from ") + t + QStringLiteral(" Where Silindi=False and CariHareketId=:ID"));
    AdoFatura.setParam(QStringLiteral("ID"), id);
    FonkDB->fnkAdoAktif(AdoFatura);
}

TFaturaBelge::TAcilis TFaturaBelge::Ac(int iFaturaID, int iCariID, int iIslemTuru, TFaturaIslemYap mod)
{
    if (AktifKullaniciYetkisi(QStringLiteral("ScrYetkiFaturalar")) == QStringLiteral("SALTOKUNUR")) {
        if (mod == FIYYeniFatura) {
            vn::ui::Dialogs::message(QStringLiteral("Yeni Fatura Ekleme yetkiniz yok!"));
            return TAcilis::Reddedildi;
        }
        mod = FIYSaltOkunur;
    }
    m_mod = mod;
    ADOStokHareket.close();
    HSBFaturaTutar.close();
    KontrolData->fnkAcDepoListele(AdoDepoList);
    baslikAc(iFaturaID);
    if (!AdoFatura.isOpen())
        return TAcilis::Bulunamadi;
    if (mod != FIYYeniFatura) {
        if (AdoFatura.isEmpty())
            return TAcilis::Bulunamadi;
        SatirlariAc();
        return TAcilis::Acik;
    }
    AdoFatura.append();
    AdoFatura.field(QStringLiteral("IslemKodu")).setValue(iIslemTuru);
    if (iCariID > 0)
        CariAta(iCariID);
    return TAcilis::Acik;
}

bool TFaturaBelge::CariAta(int cariID)
{
    if (SaltOkunur())
        return false;
    Dataset kart;
    kart.setReadOnly(true);
    kart.setSql(QStringLiteral("Select CariID, Unvan, Adres1, Sehir1, Ilce1, VergiNo, VergiDairesi, KesintiOran1, "
                               "KesintiOran2, KesintiOran3, KesintiOran4, KesintiOran5 From ") +
                Oturum().TabloOnEki + QStringLiteral("ChKart Where CariID=:CariID"));
    kart.setParam(QStringLiteral("CariID"), cariID);
    if (!FonkDB->fnkAdoAktif(kart) || kart.isEmpty())
        return false;
    if (!AdoFatura.isEditing())
        AdoFatura.edit();
    const auto kopya = [&](const char* hedef, const char* kaynak) {
        AdoFatura.field(QString::fromLatin1(hedef)).setValue(kart.field(QString::fromLatin1(kaynak)).value());
    };
    kopya("CariID", "CariID");
    kopya("ChUnvan", "Unvan");
    kopya("FaturaAdresi", "Adres1");
    kopya("FaturaIli", "Sehir1");
    kopya("FaturaIlce", "Ilce1");
    kopya("FaturaVergiNo", "VergiNo");
    kopya("FaturaVergiDairesi", "VergiDairesi");
    for (const char* k : {"KesintiOran1", "KesintiOran2", "KesintiOran3", "KesintiOran4", "KesintiOran5"})
        kopya(k, k);
    return BaslikKaydet();
}

bool TFaturaBelge::BaslikKaydet()
{
    if (!AdoFatura.isEditing())
        return true;
    const bool yeni = AdoFatura.state() == vn::db::DatasetState::Insert;
    const auto degisti = [this](const char* alan) {
        const vn::db::Field& f = AdoFatura.field(QLatin1String(alan));
        return f.oldValue() != f.value();
    };
    // The sales number is checked before the post as well: F5 posts without
    // leaving the number box. A number already stored was checked when typed.
    const QString no = AdoFatura.field(QStringLiteral("EvrakNo")).asString();
    const int islem = AdoFatura.field(QStringLiteral("IslemKodu")).asInteger();
    if ((yeni || degisti("EvrakNo")) && fnkEvrakNoCTRL(no, baslikID(), islem) != 0) {
        vn::ui::Dialogs::message(no + QStringLiteral(" nolu Fatura Zaten Mevcut"));
        AdoFatura.field(QStringLiteral("EvrakNo")).setValue(QString());
    }
    const bool adlar = yeni || degisti("CariID") || degisti("DepoID");
    if (!AdoFatura.post()) {
        TfrmError::SqlHatasiGoster(AdoFatura.lastError(), AdoFatura.sql());
        return false;
    }
    // The shown names (warehouse, account) come from the header query.
    if (adlar)
        baslikAc(baslikID());
    if (!ADOStokHareket.isOpen())
        SatirlariAc(yeni);
    return true;
}

void TFaturaBelge::SatirlariAc(bool yeniBaslik)
{
    const QString p = Oturum().TabloOnEki;
    const QString t = blgTablo();
    ADOStokHareket.close();
    ADOStokHareket.setSql(QStringLiteral("Select (select DepoAdi from ") + p + QStringLiteral("DepoTanim where ") + p +
                          QStringLiteral("DepoTanim.DepoID =") + t + QStringLiteral(".DepoID) as HSB_DepoAdi, ") +
                          QStringLiteral("(select StokAdi from ") + p + QStringLiteral("StokKart where ") + p +
                          QStringLiteral("StokKart.StokID =") + t + QStringLiteral(".StokID) as HSB_StokAdi, ") + t +
                          QStringLiteral(".* From ") + t +
                          QStringLiteral(" Where Silindi<>True and FaturaID=:FaturaID ORDER BY CariHareketID ASC"));
    ADOStokHareket.setParam(QStringLiteral("FaturaID"), baslikID());
    if (!FonkDB->fnkAdoAktif(ADOStokHareket))
        return;
    if (ADOStokHareket.isEmpty() && !SaltOkunur())
        ADOStokHareket.append();
    // A header written just now has no lines and no payments: its sums are nought.
    if (!yeniBaslik)
        BakiyeHesapla();
}

bool TFaturaBelge::SatirEkle()
{
    if (SaltOkunur() || !Yazildi() || !ADOStokHareket.isOpen())
        return false;
    if (ADOStokHareket.isEditing() && !SatirKaydet())
        return false;
    return ADOStokHareket.append();
}

bool TFaturaBelge::SatirBekliyor()
{
    if (!ADOStokHareket.isOpen() || !ADOStokHareket.isEditing())
        return false;
    if (ADOStokHareket.state() == vn::db::DatasetState::Edit)
        return true;
    return ADOStokHareket.field(QStringLiteral("StokID")).asInteger() > 0 ||
           !ADOStokHareket.field(QStringLiteral("StokAdi")).asString().isEmpty();
}

bool TFaturaBelge::SatirKaydet()
{
    if (!ADOStokHareket.isOpen() || !ADOStokHareket.isEditing())
        return true;
    if (!SatirBekliyor()) {
        // The empty line an open list starts with is not a line of the invoice.
        ADOStokHareket.cancel();
        return true;
    }
    if (!ADOStokHareket.post()) {
        TfrmError::SqlHatasiGoster(ADOStokHareket.lastError(), ADOStokHareket.sql());
        return false;
    }
    return true;
}

void TFaturaBelge::BakiyeHesapla()
{
    if (!Yazildi())
        return;
    fonkStok->fnkHSBFtBakiye(HSBFaturaTutar, AdoFatura);
    if (ListelerGorunur)
        KDV_IskListeAc();
    if (ToplamlarYenilendi)
        ToplamlarYenilendi();
}

void TFaturaBelge::KDV_IskListeAc()
{
    AdoKDVListe.close();
    AdoIskontoListe.close();
    if (!Yazildi())
        return;
    AdoKDVListe.setQuery(KdvListeSorgusu(Oturum().TabloOnEki, baslikID()));
    FonkDB->fnkAdoAktif(AdoKDVListe);
    AdoIskontoListe.setQuery(IskontoListeSorgusu(Oturum().TabloOnEki, baslikID()));
    FonkDB->fnkAdoAktif(AdoIskontoListe);
}

bool TFaturaBelge::KalemGuncelle()
{
    if (SaltOkunur() || !ADOStokHareket.isOpen() || !Yazildi())
        return true;
    TFaturaGeriYazim v = TFaturaGeriYazim::Oku(AdoFatura, HSBFaturaTutar);
    v.TutarYaziIle = SayiyiYaziyaCevir(ProgramAyari().EdtTLBirim, ProgramAyari().EdtKurusBirim, 0, v.NetTutar);
    vn::db::Connection* c = AnaBaglanti();
    if (!c)
        return false;
    QString hata;
    if (!FaturaGeriYaz(*c, Oturum().TabloOnEki, Oturum().VeriTabaniTuru, v, &hata)) {
        TfrmError::SqlHatasiGoster(hata, QString());
        return false;
    }
    FonkDB->AdoReLoad(AdoFatura);
    return true;
}

void TFaturaBelge::Kapat(bool kaydet)
{
    if (!SaltOkunur()) {
        if (AdoFatura.state() == vn::db::DatasetState::Insert) {
            // A new invoice that never got an account is not written.
            AdoFatura.cancel();
        } else if (kaydet) {
            SatirKaydet();
            BaslikKaydet();
        } else {
            if (ADOStokHareket.isOpen() && ADOStokHareket.isEditing())
                ADOStokHareket.cancel();
            if (AdoFatura.isEditing())
                AdoFatura.cancel();
        }
        // The sums follow every post; only sums not read yet are read here.
        if (!HSBFaturaTutar.isOpen())
            BakiyeHesapla();
        KalemGuncelle();
    }
    ADOStokHareket.close();
    HSBFaturaTutar.close();
}

int TFaturaBelge::fnkEvrakNoCTRL(const QString& iFaturaNo, int iCariHareketID, int IslemKodu)
{
    vn::db::Connection* c = AnaBaglanti();
    if (!c)
        return 0;
    return FaturaEvrakNoBul(*c, Oturum().TabloOnEki, Oturum().VeriTabaniTuru, iFaturaNo, iCariHareketID, IslemKodu);
}
