/*
 * Reads the search fields of the service card windows, builds their list queries and changes the
 * card that is current in a dataset the caller owns. The functions that store or change an
 * existing card first check that there is a row and put it in edit if needed. Saving the card and
 * linking its account post at once, while the new-card values and the automatic code only fill the
 * row and leave the post to the caller. ServisHizmetKartiHazirla uses a dataset of its own and
 * does its check and insert in one locked step.
 */
#include "stock/HizmetKartiKurali.h"

#include "common/Kilit.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/Numaralama.h"
#include "core/ProgramAyarlari.h"
#include "core/Yetki.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QVariant>

namespace {

const QString kHizmetHataBasligi = QStringLiteral("Hata");

TSonuc hizmetHata(const QString& mesaj)
{
    return TSonuc::Hatali(mesaj, kHizmetHataBasligi);
}

bool kartVar(const vn::db::Dataset& kart)
{
    return kart.isOpen() && !kart.isEmpty();
}

// A row already being edited keeps its pending values; otherwise the outcome of edit() decides.
bool duzenle(vn::db::Dataset& kart)
{
    return kart.isEditing() || kart.edit();
}

}  // namespace

// " 250 " gives 250; "0", "-5", "12.5", an empty text or a number too large for int gives
// varsayilan.
int KayitSayisiOku(const QString& metin, int varsayilan)
{
    bool sayi = false;
    const int n = metin.trimmed().toInt(&sayi);
    return sayi && n > 0 ? n : varsayilan;
}

// Zero and negatives are kept here, unlike in KayitSayisiOku: "0" gives 0 and "-3" gives -3, so a
// condition on zero stays distinct from an empty box, which gives none.
std::optional<int> MiktarOku(const QString& metin)
{
    bool sayi = false;
    const int n = metin.trimmed().toInt(&sayi);
    if (!sayi)
        return std::nullopt;
    return n;
}

// The options arrive by value, so what is overridden here does not reach the caller's copy.
vn::db::Query HizmetListeSQL(THizmetListesi liste, TStokAramaSecenekleri s, int tur, const QString& onEk,
                             const vn::db::Query& kategoriKosulu)
{
    s.StokTurKodu = 1;
    s.HizmetTurID = -1;
    s.IslemTuruTXT = false;
    switch (liste) {
    case THizmetListesi::Kartlar:
        s.IslemKodu = -1;
        s.BagliCariID = 0;
        break;
    case THizmetListesi::ServisKartlari:
        s.HizmetTurID = 1;
        s.IslemKodu = -1;
        s.BagliCariID = 0;
        break;
    case THizmetListesi::Secim:
        // 1 stays 1; any other direction, -1 included, becomes 0, so the picker's list is always
        // asked for one direction.
        s.IslemKodu = s.IslemKodu == 1 ? 1 : 0;
        s.IslemTuruTXT = true;
        s.Siralama.clear();
        break;
    case THizmetListesi::ServisSecim:
        // The caller's options are dropped whole, which also undoes the settings made before the
        // switch; StokTurKodu must therefore be set again after this line.
        s = TStokAramaSecenekleri{};
        s.StokTurKodu = 1;
        s.HizmetTurID = 1;
        s.EskiStoklariGoster = true;
        s.Siralama.clear();
        s.TumKayitlar = true;
        break;
    }
    // The category's subtree goes with the grid's filter, values bound.
    if (s.KategoriAraAktif && !kategoriKosulu.isEmpty()) {
        // Only a space joins the two conditions, so a connective has to be part of their texts.
        // The bound values of both must travel along, or the joined text would name parameters
        // without a value.
        vn::db::Query ek = kategoriKosulu;
        ek.sql += u' ' + s.EkKosul.sql;
        for (const auto& [ad, deger] : s.EkKosul.params)
            ek.bind(ad, deger);
        s.EkKosul = ek;
    }
    // Cleared in either case: the category condition goes to AramaSQL through EkKosul, and a
    // ticked category with an empty kategoriKosulu adds nothing here.
    s.KategoriAraAktif = false;
    return TStokSecArama::AramaSQL(s, tur, onEk, QString());
}

// Expects a row already appended and does not post it. HizmetTurID is written only for a labour
// card.
void YeniHizmetKartDegerleri(vn::db::Dataset& kart, bool servisHizmeti)
{
    const auto yaz = [&kart](const char* alan, const QVariant& v) { kart.field(QLatin1String(alan)).setValue(v); };
    yaz("StokTurKodu", 1);
    if (servisHizmeti)
        yaz("HizmetTurID", 1);
    yaz("StokAdi", QStringLiteral("HİZMET ADI"));
    yaz("KDVOran", 18.0);
    yaz("KdvDahilAlisFiyat", true);
    yaz("KDVDahilSatisFiyat", true);
    for (const char* alan : {"AlisFiyat1", "SatisFiyat1", "SatisFiyatPerakende"})
        yaz(alan, 0.0);
    yaz("UyarEksiStok", false);
    yaz("UyarMaxStokMik", 10000.0);
    yaz("UyarMinStokMik", 10000.0);
    yaz("UyarMaxMinMikAktif", false);
}

TSonuc HizmetKartKaydet(vn::db::Dataset& kart)
{
    // No card, or a row that cannot go into edit, gives a refusal with an empty message; only a
    // failed post below reports text.
    if (!kartVar(kart) || !duzenle(kart))
        return TSonuc::Reddet({});
    if (!kart.post())
        return hizmetHata(kart.lastError());
    return TSonuc::Basarili(QStringLiteral("Hizmet Kartı Kaydedildi."));
}

TDegerSonuc<bool> HizmetKodVer(const TBaglam& b, vn::db::Dataset& kart, const QString& alan)
{
    // Only these two columns may receive a code; another name ends as false without an error.
    if (!kartVar(kart) || (alan != QLatin1String("Barkod") && alan != QLatin1String("StokKoduTXT")))
        return false;
    if (b.ayarlar().CBKodBolumuBossaKodVer && !kart.field(alan).asString().trimmed().isEmpty())
        return false;
    // The code is obtained before the row goes into edit, so a failure here leaves the card's
    // state as it was.
    const TNumaralama::KodSonucu kod = TNumaralama::KodVer(b, alan, true);
    if (!kod)
        return {kod, false};
    if (!duzenle(kart))
        return {hizmetHata(kart.lastError()), false};
    kart.field(alan).setValue(kod.deger);
    return true;
}

TSonuc HizmetFirmaBagla(vn::db::Dataset& kart, int CariID, const QString& Unvan)
{
    if (!kartVar(kart) || !duzenle(kart))
        return TSonuc::Reddet({});
    // Id and title are written together so that they cannot name different accounts. The post
    // stores the row's other pending edits too.
    kart.field(QStringLiteral("BagliCariID")).setValue(CariID);
    kart.field(QStringLiteral("BagliCariUnvan")).setValue(Unvan);
    if (!kart.post())
        return hizmetHata(kart.lastError());
    return TSonuc::Basarili();
}

TDegerSonuc<int> ServisHizmetKartiHazirla(const TBaglam& b)
{
    if (!b.baglanti)
        return hizmetHata(QStringLiteral("Veritabanı bağlantısı yok."));
    const TDegerSonuc<QString> yetki = KullaniciYetkisi(b, kTeknikServisYetkisi);
    if (!yetki)
        return {yetki, 0};
    // A read-only user gets 0, the same value as when a card already exists, so the caller sees no
    // error.
    if (yetki.deger == QLatin1String("SALTOKUNUR"))
        return 0;
    const QString kart = b.onEk + QStringLiteral("StokKart");
    int yeni = 0;
    QString hata, sql;
    const bool tamam = KilitliIslem(
        b.db(), kart, QStringLiteral("ServisHizmetKarti"),
        [&] {
            vn::db::Dataset ds(b.baglanti);
            ds.setName(QStringLiteral("AdoStokKart"));
            // One row is enough to prove that a labour card exists. The check runs inside the
            // locked step together with the insert; done outside it, two workstations could both
            // find nothing and both add a card.
            ds.setSql(QStringLiteral("Select Top 1 * From ") + kart + KilitIpucu(b.tur) +
                      QStringLiteral(" Where Silindi=False and StokTurKodu=1 and HizmetTurID=1"));
            if (TSonuc s = TFonkDB::Ac(b, ds); !s) {
                hata = s.mesaj;
                sql = s.sql;
                return false;
            }
            if (!ds.isEmpty())
                return true;
            ds.setBaseTable(kart);
            if (!ds.append()) {
                hata = ds.lastError();
                return false;
            }
            YeniHizmetKartDegerleri(ds, true);
            // Must follow the default values, which write "HİZMET ADI" into the same field.
            ds.field(QStringLiteral("StokAdi")).setValue(QStringLiteral("SERVİS HİZMETİ"));
            if (!ds.post()) {
                hata = ds.lastError();
                return false;
            }
            yeni = ds.field(QStringLiteral("StokID")).asInteger();
            return true;
        },
        &hata, &sql);
    // The lambda hands its failure out through hata and sql. With a statement text the result is a
    // data error that shows it; without one it is a plain error.
    if (!tamam)
        return sql.isEmpty() ? hizmetHata(hata) : TSonuc::Veri(hata, sql);
    return yeni;
}
