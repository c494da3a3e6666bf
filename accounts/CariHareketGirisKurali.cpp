/*
 * Holds the rules for entering an account movement by hand: defaults of a new row, checks before
 * saving, values derived on saving, and the queries that load the movement, its card and the cash
 * or bank choices. Two codes steer it: OdemeKodu is 0 for no payment, 1 for cash and 2 for bank,
 * and IslemKodu is 1 for credit, with other values taken as debit. The functions keep no state
 * between calls. CariGirisKontrol only judges the values it is given, while CariGirisKayitKurali
 * changes the row, so the check belongs before it.
 */
#include "accounts/CariHareketGirisKurali.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/MetinYardimci.h"
#include "core/Numaralama.h"
#include "core/TutarKurali.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QSqlQuery>

#include <QDateTime>

QString CariGirisIslemEtiketi(int OdemeKodu, int IslemKodu)
{
    // Rows follow OdemeKodu and columns follow debit or credit: OdemeKodu 1 with IslemKodu 1 gives
    // "NAKİT TAHSİL EDİLDİ".
    static const char* const etiketler[][2] = {{"BORC GİRİŞİ", "ALACAK GİRİŞİ"},
                                               {"NAKİT ÖDENDİ", "NAKİT TAHSİL EDİLDİ"},
                                               {"BANKAYA ÖDENDİ", "BANKADAN TAHSİL EDİLDİ"}};
    const int i = IslemKodu == 1 ? 1 : 0;
    // Keeps an unknown payment code from reading outside the table; such a row gets the plain
    // debit or credit word.
    if (OdemeKodu < 0 || OdemeKodu > 2)
        return i ? QStringLiteral("ALACAK") : QStringLiteral("BORC");
    return QString::fromUtf8(etiketler[OdemeKodu][i]);
}

QString CariGirisOdemeEtiketi(int OdemeKodu)
{
    switch (OdemeKodu) {
    case 1:
        return QStringLiteral("KASA İŞLEMİ");
    case 2:
        return QStringLiteral("BANKA İŞLEMİ");
    default:
        return QStringLiteral("ÖDEME YOK");
    }
}

void CariGirisYeniSatir(vn::db::Dataset& ds, int CariID, const QString& Unvan)
{
    auto yaz = [&ds](const char* ad, const QVariant& v) { ds.field(QLatin1String(ad)).setValue(v); };
    // Midnight, so the stored value is a pure date and both date fields start equal.
    const QDateTime bugun(QDate::currentDate(), QTime(0, 0));
    yaz("CariID", CariID);
    yaz("Tarih", bugun);
    yaz("OdemeTarihi", bugun);
    yaz("VadeUyariVer", true);
    for (const char* ad : {"Borc", "Alacak", "Tutar"})
        yaz(ad, 0.0);
    for (const char* ad : {"OdemeKodu", "IslemKodu", "KasaBankaID", "HareketTurKodu"})
        yaz(ad, 0);
    yaz("HareketTurAdi", TMetinYardimci::HareketTuruIDtoTXT(0));
    // A starting text only: CariGirisKayitKurali overwrites it with the label that belongs to
    // OdemeKodu.
    yaz("OdemeSekli", QStringLiteral("AÇIK HESAP"));
    yaz("Silindi", false);
    if (!Unvan.isEmpty())
        yaz("HSB_Unvan", Unvan);
}

QString CariGirisHesapKontrol(int CariID, bool CariSilindi, bool EskiCari)
{
    if (CariID <= 0)
        return QStringLiteral("Bir Kişi/Firma Seçin ");
    // A card that is both deleted and old is reported as deleted; CariGirisKontrol picks its
    // refusal kind in the same order.
    if (CariSilindi)
        return QStringLiteral("BU CARİ HESAP SİLİNMİŞ. Borç alacak Kaydı işlenemez.");
    if (EskiCari)
        return QStringLiteral("BU CARİ HESAP ESKİ CARİ OLARAK İŞARETLENMİŞ. Borç alacak Kaydı işlenemez.");
    return {};
}

TCariGirisRed CariGirisKontrol(int OdemeKodu, const QDate& OdemeTarihi, int CariID, bool CariSilindi, bool EskiCari,
                               double Tutar)
{
    TCariGirisRed r;
    // The first failing check decides the answer. A payment date is demanded only when there is a
    // payment, since an open entry has none.
    if (OdemeKodu != 0 && !OdemeTarihi.isValid()) {
        r.tur = TCariGirisRed::OdemeTarihi;
        r.mesaj = QStringLiteral("Ödeme Tarihi Seçilmemiş. Lüften Bir ödeme tarihi seçin.");
        return r;
    }
    // Caught here, ahead of CariGirisHesapKontrol, to give this case its own title and longer
    // text. It also means that a message from that function can only stand for a deleted or an old
    // card.
    if (CariID <= 0) {
        r.tur = TCariGirisRed::CariYok;
        r.baslik = QStringLiteral("Cari Hesap Seçin");
        r.mesaj = QStringLiteral("Firma/Cari Hesap yok.\n Lütfen işlem yapmak istediğniz firmayı (Cari Hesabı) Seçin.");
        return r;
    }
    // However the account came (caller, picker, first page), a deleted or
    // old one takes no new rows.
    r.mesaj = CariGirisHesapKontrol(CariID, CariSilindi, EskiCari);
    if (!r.mesaj.isEmpty()) {
        r.tur = CariSilindi ? TCariGirisRed::CariSilinmis : TCariGirisRed::EskiCari;
        return r;
    }
    if (const TDegerSonuc<double> d = TutarDenetle(Tutar); !d) {
        r.tur = TCariGirisRed::Tutar;
        r.mesaj = d.mesaj;
    }
    return r;
}

void CariGirisKayitKurali(const TBaglam& b, vn::db::Dataset& ds, int KasaBankaID, const QString& KasaBankaAdi)
{
    auto alan = [&ds](const char* ad) -> vn::db::Field& { return ds.field(QLatin1String(ad)); };
    const int odeme = alan("OdemeKodu").asInteger();
    // Reduced to 0 or 1, so the label and the amount columns below cannot disagree.
    const int islem = alan("IslemKodu").asInteger() == 1 ? 1 : 0;
    alan("IslemTuru").setValue(CariGirisIslemEtiketi(odeme, islem));
    alan("OdemeSekli").setValue(CariGirisOdemeEtiketi(odeme));
    const double tutar = alan("Tutar").asFloat();
    // Both columns are written, so an entry changed from debit to credit leaves no old amount
    // behind. Tutar 250 with IslemKodu 1 gives Borc 0 and Alacak 250.
    alan("Borc").setValue(islem == 0 ? tutar : 0.0);
    alan("Alacak").setValue(islem == 1 ? tutar : 0.0);
    alan("KasaBankaID").setValue(KasaBankaID);
    alan("KasaBankaAdi").setValue(KasaBankaAdi);
    // Without a payment the date is cleared, including today's date put in by CariGirisYeniSatir.
    if (odeme == 0)
        alan("OdemeTarihi").setValue(QVariant());
    else if (alan("OdemeTarihi").isNull())
        alan("OdemeTarihi").setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    // A number already on the row is kept, so saving again does not use up a new one. If no number
    // can be given, the field stays empty and the rest of the rule still runs.
    if (alan("EvrakNo").asString().isEmpty()) {
        const TNumaralama::KodSonucu no = TNumaralama::KodVer(b, QStringLiteral("CariHareketEvrakNo"), true);
        if (no)
            alan("EvrakNo").setValue(no.deger);
    }
    if (!alan("VadeTarihi").isNull()) {
        alan("VadeUyariVer").setValue(true);
        alan("GunOnceUyar").setValue(3);
    }
}

vn::db::Query CariGirisHareketSQL(int CariHareketID, const QString& alanListesi, const QString& onEk)
{
    vn::db::Query q;
    // The name comes from a subselect, where the bare CariID belongs to ChKart and the prefixed
    // one to the movement. alanListesi and onEk are inserted as they are; only the key is bound.
    q.sql = QStringLiteral("Select (Select Unvan From ") + onEk + QStringLiteral("ChKart Where CariID=") + onEk +
            QStringLiteral("CariHareket.CariID) as HSB_Unvan, ") + alanListesi + QStringLiteral(" From ") + onEk +
            QStringLiteral("CariHareket Where CariHareketID=:CariHareketID");
    q.bind(QStringLiteral("CariHareketID"), CariHareketID);
    return q;
}

vn::db::Query CariGirisKartSQL(int CariID, const QString& onEk)
{
    // Deleted and old cards are returned too, because their flags are what CariGirisHesapKontrol
    // needs to see.
    vn::db::Query q;
    // Named columns: the card's password hash stays in the table. The staff
    // salary windows read the salary columns of the same card.
    q.sql = QStringLiteral("Select CariID, ChKoduTXT, Unvan, Yetkili, Silindi, EskiCari, ResimYolu, Adres1, Sehir1, "
                           "Ilce1, Tel1, Tel2, Tel3, Tel4, VergiDairesi, VergiNo, Prs_Maas, Prs_MaasBankadanOdenecek, "
                           "Prs_MaasKasadanOdenecek, Prs_MaasGunu, Prs_IseBaslamaTarihi From ") +
            onEk + QStringLiteral("ChKart Where CariID=:CariID");
    q.bind(QStringLiteral("CariID"), CariID);
    return q;
}

TDegerSonuc<int> CariGirisSilinmisKart(const TBaglam& b, const QString& Unvan)
{
    // 0 means no such card; a failed statement comes back as an error instead, so the two stay
    // distinct.
    if (!b.baglanti || Unvan.isEmpty())
        return 0;
    vn::db::Query q;
    q.sql = TFonkDB::MSSQLSorgu(QStringLiteral("Select CariID From ") + b.onEk +
                                    QStringLiteral("ChKart Where Unvan=:Unvan and Silindi=True and PerakendeCari<>True "
                                                   "and CariHesapTurID=0 Order By CariID"),
                                b.tur);
    q.bind(QStringLiteral("Unvan"), Unvan);
    QSqlQuery r = b.baglanti->query(q);
    if (!r.isActive())
        return TSonuc::Veri(b.baglanti->lastError(), q.sql);
    // With several deleted cards of the same name, the lowest CariID wins through the Order By.
    return r.next() ? r.value(0).toInt() : 0;
}

vn::db::Query CariGirisKasaBankaSQL(int OdemeKodu, const QString& onEk)
{
    vn::db::Query q;
    q.sql = QStringLiteral("Select * From ") + onEk +
            QStringLiteral("KasaBankaTanim Where Silindi<>True and KasaBankaTuru=:KasaBankaTuru");
    // The payment code is used directly as the type, so KasaBankaTuru must keep the same
    // numbering, 1 for cash and 2 for bank.
    q.bind(QStringLiteral("KasaBankaTuru"), OdemeKodu);
    return q;
}
