// The reference list of the schema tests and the shipped catalog.
#include "support/SchemaReference.h"

#include <gtest/gtest.h>

namespace vn::database::test {

// Every table and column the windows and statements of the program rely on.
const std::vector<ReferenceTable>& referenceTables()
{
    // The column names form one string made of adjacent literals, which the compiler joins with
    // nothing between them. Each piece therefore ends in a blank: without it, "YetkiliAdi" and
    // "SirketUnvan" in the first entry would become the single name "YetkiliAdiSirketUnvan". The
    // second value is true for tables that carry their name as it stands, such as SirketKarti, and
    // false for those that get a company and period prefix: ChKart is Kx_1_1_ChKart for company 1,
    // period 1. kx_bildirim and Kodlar have no starred column, so code that looks for the key must
    // cope with none.
    static const std::vector<ReferenceTable> tables = {
        {"SirketKarti", true,
         "*SirketID VarSayilan Silindi Adres Tel1 Tel2 Tel3 VergiDairesi VergiNo YetkiliAdi "
         "SirketUnvan LogoBuyuk "},
        {"CalismaYili", true,
         "*DonemID BagliSirketID Varsayilan Silindi DonemKodu "},
        {"Kullanici", true,
         "*KullaniciID SirketID PersonelID AnaHesap Silindi KullaniciAdi Sifre "},
        {"GirisDenemesi", true,
         "*DenemeID HataSayisi SonHataZamani KullaniciAnahtari "},
        {"UserYetki", true,
         "*YetkiID UserID SirketID Sifreli AyarKodu YetkiBaslik DegerTXT "},
        {"Kategoriler", true,
         "*KatID KatTurID AnaKatID SirketID TempID KategoriAdi "},
        {"FAjanda", true,
         "*AjandaID ParentID Type Options RecurrenceIndex ReminderMinutes State LabelColor ResourceID "
         "TaskCompleteField TaskIndexField TaskStatusField Start Finish ReminderDate ActualStart "
         "ActualFinish RecurrenceInfo TaskLinksField ReminderResourcesData Gender Caption Location "
         "Message SyncIDField FName LName Comments "},
        {"kx_bildirim", true,
         "Baslik Icerik "},
        {"VNuvestaAyar", true,
         "*AyarID AyarKodu DegerTXT Sifreli "},
        {"CariHareket", false,
         "*CariHareketID BagliIrsaliyeHareketID CariID IslemKodu OdemeKodu HareketTurKodu DepoID "
         "GunOnceUyar KasaBankaID CiroAnaHareketID CiroCariID StokID FaturaID OdemeYapilanHareketID "
         "CS_KimeAitKodu CS_EvrakDurumKodu TaksitTakipID BagliFaturaID FtLanmaDurumKodu TeklifDurumu "
         "IrsBaslikID TempCariID TempStokID TempKasaID TempBankaID TempDepoID iadeBagliFaturaID "
         "iadeFaturaDurumKodu KoopSutDefterID BagliTServisID TServisFormID ReceteIDUretim Tutar Borc "
         "Alacak TutarKDVHaric TutarKDVDahil KDVTutar IskontoTutar IskTutar_Manuel IskGenelTutar1 "
         "IskGenelOran1 FaturaTurID Bakiye BakiyeBorc BakiyeAlacak Miktar BFiyat GirenStokMik "
         "CikanStokMik GirenStokTutar CikanStokTutar KDVOran IskOran1 IskOran2 IskOran3 IskOran4 "
         "IskOran5 NetTutar HareketOdenenTutar OTVOran OTVTutar TevkifatPayOran TevkifatPaydaOran "
         "OIVOran OIVTutar TevkifatTutar KesintiOran1 KesintiOran2 KesintiOran3 KesintiOran4 "
         "KesintiOran5 KesintiTutar1 KesintiTutar2 KesintiTutar3 KesintiTutar4 KesintiTutar5 "
         "KesintiTOPLAM smm_stopaj_oran smm_stopaj_tutar VadeUyariVer Silindi KdvDahil Faturalandi "
         "Faturalanacak OTVAktif TevkifatKullan OIVAktif autoAciklama Tarih VadeTarihi OdemeTarihi "
         "CiroTarihi TeklifOnayTarihi IrsaliyeTarihi SilmeTarih TeklifSartlari SiparisSartlari "
         "SilmeSaat iadeBagliFatura_No IslemTuru OdemeSekli StokBirim sp_ekbilgi1 sp_ekbilgi2 "
         "sp_ekbilgi3 sp_ekbilgi4 sp_ekbilgi5 sp_ekbilgi6 EvrakNo HareketTurAdi KasaBankaAdi "
         "IrsaliyeNo FaturaIli FaturaIlce FaturaVergiNo FaturaVergiDairesi StokKoduTXT Barkod EkBilgi1 "
         "EkBilgi2 EkBilgi3 EkBilgi4 EkBilgi5 EkBilgi6 EkBilgi7 EkBilgi8 EkBilgi9 EkBilgi10 SeriNoTXT "
         "ChKoduTXT stok_ekalan1 stok_ekalan2 stok_ekalan3 stok_ekalan4 stok_ekalan5 CS_KesideYeri "
         "CS_BankaBilgisi CS_KefilAdi CS_KefilAdresi TeklifOnayACiklama TutarYaziIle DepoAdi ReceteAdi "
         "Aciklama FaturaAdresi ChUnvan StokAdi EkAciklama1 EkAciklama2 "},
        {"ChKart", false,
         "*CariID TempID CariHesapTurID DefaultOdemeKodu DefaultKasaBankaID DefaultDepoID "
         "PerkDuzeltYetkiID PerkSilmeYetkiID KategoriID Prs_MaasGunu TempKategoriID AnaCariID "
         "MinBakiye MaxBakiye Prs_Maas Prs_MaasBankadanOdenecek Prs_MaasKasadanOdenecek TBorcBakiyesi "
         "TAlacakBakiyesi KesintiOran1 KesintiOran2 KesintiOran3 KesintiOran4 KesintiOran5 "
         "GenelIskontoAlis1 GenelIskontoSatis1 LimitUyariAktif SikKullanilan Silindi EskiCari "
         "ExceldenGeldi DevirCariHesabi PerakendeCari Prs_IsiBirakti GenelIskontoKullan SilmeTarih "
         "Prs_IseBaslamaTarihi Prs_IstenCikisTarihi EkAciklama Tel1 Tel2 Tel3 Tel4 SilmeSaat TCKimlik "
         "VergiDairesi VergiNo Sehir1 Ilce1 Sehir2 Ilce2 ChKoduTXT Yetkili WebAdresi MailAdresi "
         "KullaniciAdi Sifre OzelKod1 OzelKod2 OzelKod3 Prs_BagkurNo Prs_SSKNo Unvan LimitUyariTXT "
         "TBakiyeDurumTXT Adres1 Adres2 SecretID DefaultKasaBankaAdi DefaultDepoAdi KategoriAdi "
         "ResimYolu "},
        {"CariHesapTuru", false,
         "*TurID HesapTuruAdi "},
        {"CariNotlar", false,
         "*CariNotID CariID Tarih Aciklama "},
        {"StokKart", false,
         "*StokID BarkodTurID BarkodUzunluk StokTurKodu AnaKatID AltKatID TempID KategoriID IslemKodu "
         "BagliCariID HizmetTurID BarkodMiktarBolen AlisFiyat1 SatisFiyat1 AlisIskOran1 AlisIskOran2 "
         "AlisIskOran3 AlisIskOran4 AlisIskOran5 AlisIskTutar1 AlisIskTutar2 AlisIskTutar3 "
         "AlisIskTutar4 AlisIskTutar5 SatisIskOran1 SatisIskOran2 SatisIskOran3 SatisIskOran4 "
         "SatisIskOran5 SatisIskTutar1 SatisIskTutar2 SatisIskTutar3 SatisIskTutar4 SatisIskTutar5 "
         "KDVOran UyarMaxStokMik UyarMinStokMik SatisFiyatPerakende Silindi KdvDahilAlisFiyat "
         "KDVDahilSatisFiyat SikKullanilan EskiStok UyarEksiStok UyarMaxMinMikAktif "
         "KDVDahilPerkSatisFiyat ExceldenGeldi PerakendeFavoriYap SilmeTarih Aciklama SilmeSaat "
         "StokBirim StokKoduTXT Barkod EkAlan1 EkAlan2 EkAlan3 EkAlan4 EkAlan5 Marka Uretici OzelKod1 "
         "OzelKod2 OzelKod3 Model StokAdi KategoriAdi BagliCariUnvan ResimYolu GarantiSureGun "
         "UrlResim1 WebSatisFiyat1 KDVDahilWebSatisFiyat1 WebYayinOnay WebStokID SilenUserID "},
        {"StokFiyat", false,
         "*StokFiyatID StokID CariID FiyatTuru Fiyat Silindi "},
        {"OzelFiyatIskonto", false,
         "*CIskID CariID StokID CIskontoAlis1 CIskontoAlis2 CIskontoAlis3 CIskontoAlis4 CIskontoAlis5 "
         "CIskontoSatis1 CIskontoSatis2 CIskontoSatis3 CIskontoSatis4 CIskontoSatis5 Alis1 Satis1 "
         "CariOzelIskontoKullan CariOzelFiyatKullan CariUnvan StokAdi "},
        {"StokSeriNoHareket", false,
         "*SeriNoID StokID CariHareketID IslemKodu CariID GarantiGun BagliFaturaID DirektGiris Tarih "
         "SeriNoTXT Unvan StokAdi "},
        {"DepoTanim", false,
         "*DepoID TempID VarSayilan Silindi DepoAdi Adres1 Aciklama "},
        {"DepoTransferList", false,
         "*TransferID KaynakDepoID HedefDepoID StokID Miktar BFiyat Pasif StokBirim Barkod StokKoduTXT "
         "TransferFisNo StokAdi DepoAdi OturumKodu "},
        {"KasaBankaTanim", false,
         "*KasaBankaID TempID KasaBankaTuru Silindi SilmeTarih Adres1 Aciklama SilmeSaat KasaBankaAdi "
         "KasaKoduTXT BankaSube BankaHesapNo BankaAdi IBANNo "},
        {"UrunRecete", false,
         "*ReceteID StokID AnaReceteID IslemKodu Miktar BFiyat NetTutar FireMiktar FireTutar KDVOran "
         "KDVTutar KDVDahil Silindi SilmeTarih StokBirim StokKoduTXT Barkod ReceteKoduTXT StokAdi "
         "ReceteAdi Aciklama "},
        {"TServisFormu", false,
         "*ServisID CariID BagliFaturaID BagliPeriyodID PersonelID NetTutar TeslimEdildi Silindi Tarih "
         "TeslimTarihi SilmeTarih TanimAriza TanimCozum ServisParcaAyrinti ServisEkParcalar Tel1 "
         "EvrakNo ServisParcaSeriNo ServisParcaUrunNo PersAdi Unvan Adres MailAdresi ServisParcaAdi "},
        {"TServisPeriyod", false,
         "*TSPeriyodID CariID EmsalTServisID PeriyodGun PersonelID Tarih Baslik PeriyodKoduTXT PersAdi "
         "CariUnvan Aciklama Silindi SilmeTarih "},
        {"TSGarantiKayit", false,
         "*GarantiKayitID CariID BaskaServisCariID TeslimEdildi BaskaServisGitti KayitTarihi "
         "TeslimTarihi BaskaServisGidisTarih BaskaServisGelisTarih ArizaTanimi CozumTanimi Adresi "
         "EkAciklama Telefon1 Telefon2 BaskaServisTel SeriNo UrunNo ILILce GarantiEvrakNo UrunAdi "
         "MusteriAdi BaskaServisAdi Silindi SilmeTarih "},
        {"MailAyar", false,
         "*MailAyarID SMTPPort MailAdresi strMail strSifre SMTPHost Unvan "},
        {"userLog_sirket", false,
         "*logID userID TabloKayitID tarihSaat olayKodu TabloAdi Aciklama "},
        {"Kodlar", false,
         "KodAdi KodAciklama Metin Sayi ArtisSayi KodHanesiUzunluk "},
        {"Ayarlar", false,
         "*AyarID AyarKodu DegerTXT "},
    };
    // The list is built on the first call and lives until the program ends, so callers may keep
    // the reference and pointers to its entries.
    return tables;
}

// Returns the names in the order they are written and leaves the "*" on the key: "*TurID
// HesapTuruAdi " gives "*TurID" and "HesapTuruAdi". A caller that compares the names with real
// columns has to take the star off first, or the key will not match.
QStringList referenceColumns(const ReferenceTable& t)
{
    // The blank that ends each list would yield an empty last name, and a doubled blank an empty
    // one in the middle; SkipEmptyParts drops both. The names are plain ASCII, which fromLatin1
    // reads correctly; a Turkish letter stored as UTF-8 in the list would come out as two wrong
    // characters.
    return QString::fromLatin1(t.columns).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Loads the catalog on the first call and hands out the same object afterwards, so the file is
// read once per test process however many tests ask for it. Its path is also the one whose content
// goes into the template key in SchemaFixture.cpp, so the templates and this object follow the
// same file.
const SchemaCatalog& shippedCatalog()
{
    // Static because the function returns a reference: a local object would be gone by the time
    // the caller used it.
    static SchemaCatalog catalog;
    // Kept apart from the catalog so that it records success, not merely a first attempt: after a
    // failed load it stays false, and the next call tries again and reports again. The check and
    // the load take no lock, so the first call belongs on one thread.
    static bool loaded = false;
    if (!loaded) {
        QString error;
        loaded = catalog.load(SchemaCatalog::defaultPath(), &error);
        // EXPECT_TRUE marks the running test as failed, with the loader's reason, and carries on.
        // ASSERT_TRUE could not stand here: it leaves by a plain return, which does not compile in
        // a function that returns a value.
        EXPECT_TRUE(loaded) << error.toStdString();
    }
    // Reached after a failed load too, so a caller that cannot work without a loaded catalog has
    // to check for that itself, for example with HasFailure() in the test.
    return catalog;
}

}  // namespace vn::database::test
