/*
 * Holds the rules and SQL for cheque and note rows of CariHareket, with one descriptor per kind
 * supplying the texts that differ. A save goes through EvrakKaydetKontrol, then
 * EvrakKaydetHazirla, which derives the captions, debit or credit side and place, then
 * EvrakKaydet, which writes the paper and its endorsement copy in one transaction. The functions
 * before the store work only on the TEvrakSatiri passed in; the database functions take
 * connection, table prefix and dialect from TBaglam. Two conditional updates, one for deleting and
 * one for linking to an invoice, let the affected row count decide whether the action happened.
 */
#include "cashbank/CekSenet.h"

#include "core/Baglam.h"
#include "core/CariSQL.h"
#include "core/FaturaOdenen.h"
#include "core/FonkDB.h"
#include "core/MetinYardimci.h"
#include "core/TutarKurali.h"
#include "platform/db/Connection.h"

#include <QSqlQuery>
#include <QVariantMap>

namespace {

// Filled by position, so the order must follow TEvrakTanimi. In the two-entry arrays index 0 is
// the given paper and index 1 the received one, the order csYon returns.
constexpr TEvrakTanimi kCek = {
    ETCek,
    "ÇEK EKLE / DÜZELT",
    nullptr,
    "ScrYetkiCekler",
    {"Verilen Çekler (BORÇ)", "Alınan Çekler (ALACAK)"},
    {"Verilen Çek ", "Alınan Çek "},
    {"VerilenCeklerEvrakNo", "AlinanCeklerEvrakNo"},
    "Verilen Çek",
    true,
    "CİRO EDİLMİŞ ÇEK DÜZELTİLEMEZ. Asıl Çek Üzerinde İşlem yapmak istiyor musunuz?",
    "ÇEK İŞLEMİNİ SİL",
    "Çek İşlemini silmek istediğinize emin misiniz ?",
    "Çeki Sil",
    "ÇEK Hareket Kaydını Silmek İstiyor musunuz?",
    "CİRO Edilmiş çeki silemezsiniz. Önce Ödeme Şeklini CİRO seçeneğini düzeltin.",
    "Sadece Alınan çekleri Ciro Edebilirsiniz.",
    "CİRO edilecek Firma Çekin Sahibi Olamaz. Lütfen Ciro edilecek Cari Firmayı değiştirin",
    "Ciro Edilmiş Çekin bağlantısı Silindi.",
};

// Same layout as kCek. The copy's IslemTuru here is "Borç Senedi (Ciro)", a text that differs from
// yonAdi[0], whereas the cheque's copy text is worded like its description prefix.
constexpr TEvrakTanimi kSenet = {
    ETSenet,
    "Senet Ekle Düzelt",
    "SENET BİLGİLERİ  ",
    "ScrYetkiSenetler",
    {"Borç Senetleri (BORÇ)", "Alacak Senetleri (ALACAK)"},
    {"Borç Senedi ", "Alacak Senedi "},
    {"BorcSenetEvrakNo", "AlacakSenetEvrakNo"},
    "Borç Senedi (Ciro)",
    false,
    "CİRO EDİLMİŞ EVRAK DÜZELTİLEMEZ. Asıl Evrak Üzerinde İşlem yapmak istiyor musunuz?",
    "SENET İŞLEMİ SİL",
    "Senet İşlemini silmek istediğinize Emin misiniz?",
    "Senet Sil",
    "Hareket Kaydını Silmek İstiyor musunuz?",
    "CİRO Edilmiş Evrağı silemezsiniz. Önce Ödeme Şeklini CİRO seçeneğini düzeltin.",
    "Sadece Alacak Senetleri Ciro Edebilirsiniz.",
    "CİRO edilecek Firma Evrak Sahibi Olamaz. Lütfen Ciro edilecek Cari Firmayı değiştirin",
    "Ciro Edilmiş Evrağın bağlantısı Silindi.",
};

// The descriptor texts hold Turkish letters as UTF-8 bytes, so they are decoded as UTF-8 here.
QString csMetin(const char* s) { return QString::fromUtf8(s); }

// Maps a direction to an array index. A value other than EYAlinan gives 0, so the result stays
// inside the two-entry arrays whatever the row holds.
int csYon(int IslemKodu) { return IslemKodu == EYAlinan ? 1 : 0; }

// A date as a bound value: an empty date is NULL.
QVariant csTarih(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>()); }

// The columns a store writes, with the row's values. TaksitTakipID and
// OdemeYapilanHareketID are not among them: the instalment window and the
// invoice picker own those.
QVariantMap csAlanlar(const TEvrakTanimi& t, const TEvrakSatiri& e)
{
    // The keys serve twice, as column names and as placeholder names, so a key must match its
    // column exactly. CariHareketID is left out because an insert gets it from the engine and an
    // update needs it only in the Where clause.
    return {
        {QStringLiteral("CariID"), e.CariID},
        {QStringLiteral("Tarih"), csTarih(e.Tarih)},
        {QStringLiteral("VadeTarihi"), csTarih(e.VadeTarihi)},
        {QStringLiteral("EvrakNo"), e.EvrakNo},
        {QStringLiteral("Aciklama"), e.Aciklama},
        {QStringLiteral("IslemKodu"), e.IslemKodu},
        {QStringLiteral("IslemTuru"), e.IslemTuru},
        {QStringLiteral("Tutar"), e.Tutar},
        {QStringLiteral("Borc"), e.Borc},
        {QStringLiteral("Alacak"), e.Alacak},
        {QStringLiteral("OdemeKodu"), e.OdemeKodu},
        {QStringLiteral("OdemeSekli"), e.OdemeSekli},
        {QStringLiteral("KasaBankaID"), e.KasaBankaID},
        {QStringLiteral("KasaBankaAdi"), e.KasaBankaAdi},
        {QStringLiteral("OdemeTarihi"), csTarih(e.OdemeTarihi)},
        {QStringLiteral("HareketTurKodu"), int(t.tur)},
        {QStringLiteral("HareketTurAdi"), TMetinYardimci::HareketTuruIDtoTXT(t.tur)},
        {QStringLiteral("CS_KesideYeri"), e.CS_KesideYeri},
        {QStringLiteral("CS_BankaBilgisi"), e.CS_BankaBilgisi},
        {QStringLiteral("CS_KefilAdi"), e.CS_KefilAdi},
        {QStringLiteral("CS_KefilAdresi"), e.CS_KefilAdresi},
        {QStringLiteral("CS_KimeAitKodu"), e.CS_KimeAitKodu},
        {QStringLiteral("CS_EvrakDurumKodu"), 0},
        {QStringLiteral("VadeUyariVer"), e.VadeUyariVer},
        {QStringLiteral("GunOnceUyar"), e.GunOnceUyar},
        {QStringLiteral("CiroCariID"), e.CiroCariID},
        {QStringLiteral("CiroTarihi"), csTarih(e.CiroTarihi)},
        {QStringLiteral("CiroAnaHareketID"), e.CiroAnaHareketID},
    };
}

// Builds the insert from the map's keys. Keys Borc and CariID give "(Borc, CariID, Silindi) Values
// (:Borc, :CariID, False)": both lists come from one pass over the sorted map, so names and
// placeholders stay paired. Silindi is a literal, which makes a new row start as not deleted
// without a binding. The map must not be empty, or the list would begin with a comma.
QString csEkleSQL(const QString& onEk, const QVariantMap& alanlar)
{
    QStringList adlar, yerler;
    for (auto it = alanlar.cbegin(); it != alanlar.cend(); ++it) {
        adlar << it.key();
        yerler << u':' + it.key();
    }
    return QStringLiteral("Insert Into ") + onEk + QStringLiteral("CariHareket (") + adlar.join(QStringLiteral(", ")) +
           QStringLiteral(", Silindi) Values (") + yerler.join(QStringLiteral(", ")) + QStringLiteral(", False)");
}

// Sets only the columns present in the map; a key taken out beforehand leaves that column as
// stored, which EvrakKaydet uses for a paid copy. The caller must add :CariHareketID to the bound
// values, since the map from csAlanlar lacks it. Silindi is not touched.
QString csGuncelleSQL(const QString& onEk, const QVariantMap& alanlar)
{
    QStringList atamalar;
    for (auto it = alanlar.cbegin(); it != alanlar.cend(); ++it)
        atamalar << it.key() + QStringLiteral("=:") + it.key();
    return QStringLiteral("Update ") + onEk + QStringLiteral("CariHareket Set ") + atamalar.join(QStringLiteral(", ")) +
           QStringLiteral(" Where CariHareketID=:CariHareketID");
}

}  // namespace

// Any value other than ETSenet gets the cheque descriptor. The reference points to a constant that
// lives as long as the program, so callers may keep it.
const TEvrakTanimi& EvrakTanimi(TEvrakTuru tur) { return tur == ETSenet ? kSenet : kCek; }

// These captions are also what EvrakKaydetHazirla stores in OdemeSekli, so changing one changes
// the text of rows saved from then on. An unknown code reads as portfolio.
QString EvrakOdemeSekliAdi(int OdemeKodu)
{
    switch (OdemeKodu) {
    case EOKasa:
        return QStringLiteral("KASA - PEŞİN");
    case EOBanka:
        return QStringLiteral("BANKA");
    case EOCiro:
        return QStringLiteral("CİRO ET");
    default:
        return QStringLiteral("PORTFÖY");
    }
}

// CariHareketID stays 0, which is what makes EvrakKaydet insert instead of update. Borc, Alacak
// and IslemTuru are not set yet; EvrakKaydetHazirla derives them from Tutar and IslemKodu.
TEvrakSatiri YeniEvrak(int CariID, const QDate& bugun, int IslemKodu, int OdemeKodu, double Tutar)
{
    TEvrakSatiri e;
    e.CariID = CariID;
    e.Tarih = e.VadeTarihi = e.OdemeTarihi = bugun;
    e.IslemKodu = IslemKodu;
    e.OdemeKodu = OdemeKodu;
    e.Tutar = Tutar;
    return e;
}

// ---------------------------------------------------------------- direction and payment way

void EvrakYonDegistir(const TEvrakTanimi& t, TEvrakSatiri& e, int IslemKodu)
{
    e.IslemKodu = IslemKodu;
    // Only a received paper can be endorsed. The endorsee fields keep their values here and are
    // cleared in EvrakKaydetHazirla, once the way is no longer EOCiro.
    if (IslemKodu == EYVerilen && e.OdemeKodu == EOCiro)
        e.OdemeKodu = EOPortfoy;
    // Text already present is kept, whether typed by the user or filled in by an earlier change of
    // direction.
    if (e.Aciklama.isEmpty())
        e.Aciklama = csMetin(t.yonAciklama[csYon(IslemKodu)]);
}

// Sets the requested way first and then takes it back if it is not possible, so the caller must
// read e.OdemeKodu afterwards instead of assuming its request was accepted.
QString EvrakOdemeSekliSec(const TEvrakTanimi& t, TEvrakSatiri& e, int OdemeKodu, int yerSayisi)
{
    e.OdemeKodu = OdemeKodu;
    // A box or bank payment needs a place to point to. With yerSayisi 0 the way falls back to
    // portfolio and the returned message is empty, unlike the endorsement case below.
    if ((OdemeKodu == EOKasa || OdemeKodu == EOBanka) && yerSayisi <= 0) {
        e.OdemeKodu = EOPortfoy;
    } else if (OdemeKodu == EOCiro && e.IslemKodu != EYAlinan) {
        e.OdemeKodu = EOPortfoy;
        return csMetin(t.sadeceAlinanCiro);
    }
    return {};
}

// A date already set survives a change of endorsee; only a missing one becomes today.
void EvrakCiroCariSec(TEvrakSatiri& e, int CiroCariID, const QDate& bugun)
{
    e.CiroCariID = CiroCariID;
    if (!e.CiroTarihi.isValid())
        e.CiroTarihi = bugun;
}

QString EvrakNoSerisi(const TEvrakTanimi& t, int IslemKodu) { return csMetin(t.seri[csYon(IslemKodu)]); }

// ---------------------------------------------------------------- storing

QString EvrakKaydetKontrol(const TEvrakTanimi& t, const TEvrakSatiri& e)
{
    // The checks overwrite m in turn, so the last failing one is reported. With no account and an
    // amount of 0, the user sees the amount message first and the account message only after
    // correcting it.
    QString m;
    if (e.CariID == 0)
        m = QStringLiteral("Firma/Cari Hesap yok. Lütfen işlem yapmak istediğniz firmayı (Cari Hesabı) Seçin.");
    if ((e.OdemeKodu == EOKasa || e.OdemeKodu == EOBanka) && !e.OdemeTarihi.isValid())
        m = QStringLiteral("Ödeme Tarihi Seçilmemiş. Lüften Bir ödeme tarihi seçin.");
    // Not (Tutar > 0): a NaN is refused too.
    if (!(e.Tutar > 0))
        m = QStringLiteral("Senet Tutarı 0 (Sıfır)dan büyük olmalıdır.");
    else if (const TDegerSonuc<double> d = TutarDenetle(e.Tutar, {QStringLiteral("Senet Tutarı")}); !d)
        m = d.mesaj;  // infinite or beyond any real amount
    // The copy takes its account from CiroCariID and its Tarih from CiroTarihi, so neither may be
    // missing.
    if (e.OdemeKodu == EOCiro && (e.CiroCariID == 0 || !e.CiroTarihi.isValid()))
        m = QStringLiteral("CİRO edilcek Cari Firma seçilmemiş veya Ciro Tarihi boş");
    // Runs after the missing-endorsee check and replaces its message when both ids are 0. An
    // endorsement to the paper's own account would put the paper and its copy on the same account.
    if (e.OdemeKodu == EOCiro && e.CiroCariID == e.CariID)
        m = csMetin(t.ciroSahibiOlamaz);
    return m;
}

// Derives the stored columns from IslemKodu, OdemeKodu and Tutar, so it must run after the last
// change to these and before EvrakKaydet, which writes the row as it stands.
void EvrakKaydetHazirla(const TEvrakTanimi& t, TEvrakSatiri& e, int KasaBankaID, const QString& KasaBankaAdi,
                        const QDate& bugun)
{
    e.IslemTuru = csMetin(t.yonAdi[csYon(e.IslemKodu)]);
    // The amount goes to exactly one side: a received paper of 1500 gets Borc 0 and Alacak 1500, a
    // given one Borc 1500 and Alacak 0.
    e.Borc = e.IslemKodu == EYAlinan ? 0 : e.Tutar;
    e.Alacak = e.IslemKodu == EYAlinan ? e.Tutar : 0;
    e.OdemeSekli = EvrakOdemeSekliAdi(e.OdemeKodu);
    // Leaving the endorsed state drops the endorsee, its date and the parent link. A copy row
    // passed through here would therefore lose the CiroAnaHareketID that ties it to its paper.
    if (e.OdemeKodu != EOCiro) {
        e.CiroAnaHareketID = 0;
        e.CiroCariID = 0;
        e.CiroTarihi = QDate();
    }
    switch (e.OdemeKodu) {
    case EOKasa:
    case EOBanka:
        e.KasaBankaID = KasaBankaID;
        e.KasaBankaAdi = KasaBankaAdi;
        // EvrakKaydetKontrol refuses a box or bank payment without a date, so this default matters
        // only to a caller that skipped the check.
        if (!e.OdemeTarihi.isValid())
            e.OdemeTarihi = bugun;
        break;
    // An endorsed paper is settled by handing it on, so it has no place and no payment date;
    // "CİRO" stands where the place name would be.
    case EOCiro:
        e.KasaBankaID = 0;
        e.KasaBankaAdi = QStringLiteral("CİRO");
        e.OdemeTarihi = QDate();
        break;
    // A portfolio paper keeps the place passed in but has no payment date, as it is not paid yet.
    default:
        e.KasaBankaID = KasaBankaID;
        e.KasaBankaAdi = KasaBankaAdi;
        e.OdemeTarihi = QDate();
        break;
    }
}

// Builds the endorsee's side of an endorsement without touching the database. The row starts from
// the defaults, so fields not assigned below, such as EvrakNo, stay empty and CariHareketID stays
// 0.
TEvrakSatiri CiroKopyasi(const TEvrakTanimi& t, const TEvrakSatiri& evrak)
{
    TEvrakSatiri k;
    // The two accounts swap roles: if account 10 endorses to account 20, the copy belongs to 20
    // and names 10 in CiroCariID. CiroAnaHareketID needs the paper's real id, so a copy meant for
    // storing can be built only once the paper has one.
    k.CariID = evrak.CiroCariID;
    k.CiroAnaHareketID = evrak.CariHareketID;
    k.CiroCariID = evrak.CariID;
    k.Tarih = evrak.CiroTarihi;
    k.VadeTarihi = evrak.VadeTarihi;
    k.Tutar = evrak.Tutar;
    k.Aciklama = evrak.Aciklama;
    k.CS_KesideYeri = evrak.CS_KesideYeri;
    k.CS_BankaBilgisi = evrak.CS_BankaBilgisi;
    k.CS_KefilAdi = evrak.CS_KefilAdi;
    k.CS_KefilAdresi = evrak.CS_KefilAdresi;
    k.VadeUyariVer = evrak.VadeUyariVer;
    k.GunOnceUyar = evrak.GunOnceUyar;
    // To the endorsee the paper is a given one, so the whole amount goes to Borc, whatever side
    // the original is on.
    k.IslemKodu = EYVerilen;
    k.IslemTuru = csMetin(t.kopyaIslemTuru);
    k.Borc = evrak.Tutar;
    k.Alacak = 0;
    k.OdemeKodu = EOPortfoy;
    k.OdemeSekli = QStringLiteral("Portfoy");
    k.KasaBankaID = 0;
    k.KasaBankaAdi.clear();
    k.OdemeTarihi = QDate();
    k.CS_KimeAitKodu = 1;
    return k;
}

// Runs in a fixed order: look up the existing copy, refuse if it is paid and the paper leaves the
// endorsed state, write the paper, then bring the copy in line. Expects a row prepared by
// EvrakKaydetHazirla; of its values only the amount is checked again.
TDegerSonuc<TEvrakKaydi> EvrakKaydet(const TBaglam& b, const TEvrakTanimi& t, TEvrakSatiri& e)
{
    // Whatever the caller checked, no amount that could break a balance is stored.
    if (const TDegerSonuc<double> d = TutarDenetle(e.Tutar, {QStringLiteral("Senet Tutarı")}); !d)
        return TSonuc(d);
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    vn::db::Connection& c = *b.baglanti;
    const QString& onEk = b.onEk;
    const int tur = b.tur;
    // Reads lastError at the moment it is called, so it must be used right after the failing
    // statement, before another one runs on the connection.
    const auto hata = [&](const QString& sql) { return TSonuc::Veri(c.lastError(), sql); };
    vn::db::Transaction islem(c);
    if (!islem.ok())
        return hata(QString());

    // The copy before anything is written: a copy paid out of portfolio
    // (a note's copy can be) holds a recorded payment, which neither an
    // update from its paper nor its delete may erase.
    const QString kopyaSQL = TFonkDB::MSSQLSorgu(QStringLiteral("Select CariHareketID, OdemeKodu From ") + onEk +
                                                     QStringLiteral("CariHareket Where CiroAnaHareketID=:CiroAnaHareketID "
                                                                    "and CiroAnaHareketID>0 Order By CariHareketID"),
                                                 tur);
    int kopyaID = 0;
    bool kopyaOdenmis = false;
    // A paper without an id cannot have a copy yet, so the lookup is skipped and kopyaID stays 0.
    if (e.CariHareketID != 0) {
        QSqlQuery q = c.query(kopyaSQL, QVariantMap{{QStringLiteral("CiroAnaHareketID"), e.CariHareketID}});
        if (!q.isActive())
            return hata(kopyaSQL);
        if (q.next()) {
            kopyaID = q.value(0).toInt();
            // A copy is created in portfolio, so any other payment code means a payment was
            // recorded on it later.
            kopyaOdenmis = q.value(1).toInt() != EOPortfoy;
        }
        // Ends the select before the writes that follow on the same connection.
        q.finish();
    }
    if (kopyaOdenmis && e.OdemeKodu != EOCiro)
        return TSonuc::Reddet(QStringLiteral("Ciro edilen senedin kopyası ödenmiş. Önce kopyayı portföye alın."));

    // The paper first: a new one's copy needs its id.
    const QVariantMap alanlar = csAlanlar(t, e);
    int id = e.CariHareketID;
    if (id == 0) {
        const QString sql = TFonkDB::MSSQLSorgu(csEkleSQL(onEk, alanlar), tur);
        if (!c.exec(sql, alanlar))
            return hata(sql);
        id = c.lastInsertId().toInt();
        // Without an id the copy would be stored with CiroAnaHareketID 0, the value of a row that
        // is no copy, and could not be found again. This counts as a failed store.
        if (id == 0)
            return hata(sql);
    } else {
        QVariantMap p = alanlar;
        p.insert(QStringLiteral("CariHareketID"), id);
        const QString sql = TFonkDB::MSSQLSorgu(csGuncelleSQL(onEk, alanlar), tur);
        if (!c.exec(sql, p))
            return hata(sql);
    }

    TEvrakKaydi k;
    if (e.OdemeKodu == EOCiro) {
        // The new id goes into a local row; e itself stays unchanged until the commit has
        // succeeded.
        TEvrakSatiri paper = e;
        paper.CariHareketID = id;
        QVariantMap kopya = csAlanlar(t, CiroKopyasi(t, paper));
        // Taking these keys out of the map takes them out of the Set list too, so amount, due date
        // and the other fields follow the paper while the recorded payment stays. A paid copy has
        // an id, so this map goes to the update below.
        if (kopyaOdenmis)
            for (const char* a : {"OdemeKodu", "OdemeSekli", "KasaBankaID", "KasaBankaAdi", "OdemeTarihi"})
                kopya.remove(QLatin1String(a));
        if (kopyaID == 0) {
            const QString sql = TFonkDB::MSSQLSorgu(csEkleSQL(onEk, kopya), tur);
            if (!c.exec(sql, kopya))
                return hata(sql);
            k.kopyaID = c.lastInsertId().toInt();
            k.kopya = TKopyaIslemi::Eklendi;
        } else {
            QVariantMap p = kopya;
            p.insert(QStringLiteral("CariHareketID"), kopyaID);
            const QString sql = TFonkDB::MSSQLSorgu(csGuncelleSQL(onEk, kopya), tur);
            if (!c.exec(sql, p))
                return hata(sql);
            k.kopyaID = kopyaID;
            k.kopya = TKopyaIslemi::Guncellendi;
        }
    } else if (kopyaID != 0) {
        // A real delete: the copy only mirrors the paper.
        const QString sql = TFonkDB::MSSQLSorgu(QStringLiteral("Delete From ") + onEk +
                                                    QStringLiteral("CariHareket Where CiroAnaHareketID=:CiroAnaHareketID "
                                                                   "and CiroAnaHareketID>0"),
                                                tur);
        // Rows that are no copies hold 0 in CiroAnaHareketID; the >0 condition keeps an id of 0
        // from matching all of them.
        if (!c.exec(sql, QVariantMap{{QStringLiteral("CiroAnaHareketID"), id}}))
            return hata(sql);
        k.kopya = TKopyaIslemi::Silindi;
    }
    if (!islem.commit())
        return hata(QString());
    // Set only after the commit. After a failed first save e.CariHareketID is still 0, so a retry
    // inserts again instead of updating a row that was never kept.
    e.CariHareketID = id;
    k.CariHareketID = id;
    return k;
}

QDate EvrakTarihi(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    // Text keeps only its first ten characters: "2024-05-31T00:00:00" becomes "2024-05-31" and
    // parses as an ISO date. Text that is not such a date gives a null QDate.
    if (v.typeId() == QMetaType::QString)
        return QDate::fromString(v.toString().left(10), Qt::ISODate);
    return v.toDate();
}

// The statement filters only by id, so it also finds rows flagged deleted or of another kind; a
// caller that cares must check for itself.
TDegerSonuc<bool> EvrakOku(const TBaglam& b, int CariHareketID, TEvrakSatiri& e, int* TaksitTakipID)
{
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    vn::db::Connection& c = *b.baglanti;
    const QString sql = TFonkDB::MSSQLSorgu(
        QStringLiteral("Select CariHareketID, CariID, Tarih, VadeTarihi, EvrakNo, Aciklama, IslemKodu, IslemTuru, Tutar, "
                       "Borc, Alacak, OdemeKodu, OdemeSekli, KasaBankaID, KasaBankaAdi, OdemeTarihi, CS_KesideYeri, "
                       "CS_BankaBilgisi, CS_KefilAdi, CS_KefilAdresi, CS_KimeAitKodu, VadeUyariVer, GunOnceUyar, "
                       "CiroCariID, CiroTarihi, CiroAnaHareketID, TaksitTakipID From ") +
            b.onEk + QStringLiteral("CariHareket Where CariHareketID=:CariHareketID"),
        b.tur);
    QSqlQuery q = c.query(sql, QVariantMap{{QStringLiteral("CariHareketID"), CariHareketID}});
    if (!q.isActive())
        return TSonuc::Veri(c.lastError(), sql);
    if (!q.next())
        return false;
    // The readers below take the next column on each call, so the assignments must keep the exact
    // order of the Select list. Inserting a column in one place only would shift all values after
    // it. NULL numbers read as 0 and NULL texts as empty.
    int i = 0;
    const auto sayi = [&] { return q.value(i++).toInt(); };
    const auto metin = [&] { return q.value(i++).toString(); };
    const auto tutar = [&] { return q.value(i++).toDouble(); };
    const auto tarih = [&] { return EvrakTarihi(q.value(i++)); };
    TEvrakSatiri r;
    r.CariHareketID = sayi();
    r.CariID = sayi();
    r.Tarih = tarih();
    r.VadeTarihi = tarih();
    r.EvrakNo = metin();
    r.Aciklama = metin();
    r.IslemKodu = sayi();
    r.IslemTuru = metin();
    r.Tutar = tutar();
    r.Borc = tutar();
    r.Alacak = tutar();
    r.OdemeKodu = sayi();
    r.OdemeSekli = metin();
    r.KasaBankaID = sayi();
    r.KasaBankaAdi = metin();
    r.OdemeTarihi = tarih();
    r.CS_KesideYeri = metin();
    r.CS_BankaBilgisi = metin();
    r.CS_KefilAdi = metin();
    r.CS_KefilAdresi = metin();
    r.CS_KimeAitKodu = sayi();
    r.VadeUyariVer = q.value(i++).toBool();
    r.GunOnceUyar = sayi();
    r.CiroCariID = sayi();
    r.CiroTarihi = tarih();
    r.CiroAnaHareketID = sayi();
    // TaksitTakipID is last in the Select list, so leaving it unread shifts nothing.
    if (TaksitTakipID)
        *TaksitTakipID = sayi();
    // The row is copied out only when fully read; with no row or a failed query the caller's e
    // keeps its old values.
    e = r;
    return true;
}

// ---------------------------------------------------------------- delete

TSonuc EvrakSil(const TBaglam& b, const TEvrakTanimi& t, int CariHareketID, const QDateTime& simdi)
{
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    vn::db::Connection& c = *b.baglanti;
    const QString sql = TFonkDB::MSSQLSorgu(
        QStringLiteral("Update ") + b.onEk +
            QStringLiteral("CariHareket Set Silindi=True, SilmeTarih=:SilmeTarih, SilmeSaat=:SilmeSaat "
                           "Where CariHareketID=:CariHareketID and HareketTurKodu=:HareketTurKodu and OdemeKodu<>3 "
                           "and CiroAnaHareketID=0"),
        b.tur);
    QSqlQuery q = c.query(sql, QVariantMap{{QStringLiteral("SilmeTarih"), simdi.date()},
                                           {QStringLiteral("SilmeSaat"), simdi.toString(QStringLiteral("HH:mm:ss"))},
                                           {QStringLiteral("CariHareketID"), CariHareketID},
                                           {QStringLiteral("HareketTurKodu"), int(t.tur)}});
    if (!q.isActive())
        return TSonuc::Veri(c.lastError(), sql);
    // The conditions sit in the Update itself, so there is no gap between check and write. The
    // literal 3 there is EOCiro and must change with it.
    if (q.numRowsAffected() > 0)
        return TSonuc::Basarili(QStringLiteral("Kayıt başarıyla silindi"));
    q.finish();
    const QString ciroSQL = TFonkDB::MSSQLSorgu(QStringLiteral("Select OdemeKodu From ") + b.onEk +
                                                    QStringLiteral("CariHareket Where CariHareketID=:CariHareketID"),
                                                b.tur);
    // No row was flagged, so this second read only picks the message. It cannot change the
    // outcome, even if another user has altered the row in between.
    const QVariant odeme = c.scalar(vn::db::Query{ciroSQL, {{QStringLiteral("CariHareketID"), CariHareketID}}});
    if (odeme.isValid() && odeme.toInt() == EOCiro)
        return TSonuc::Reddet(csMetin(t.ciroluSilinemez));
    return TSonuc::Reddet({});
}

vn::db::Query EvrakCariSQL(const QString& onEk, int CariID)
{
    return {QStringLiteral("Select Unvan, ResimYolu From ") + onEk + QStringLiteral("ChKart Where CariID=:CariID"),
            {{QStringLiteral("CariID"), CariID}}};
}

// ---------------------------------------------------------------- paying an invoice with papers

int CekSenetFaturaYonu(int faturaIslemKodu) { return faturaIslemKodu == 0 ? EYAlinan : EYVerilen; }

// An id below 1 means the note belongs to no instalment plan: 0 gives "TEK-SENET", 7 gives
// "TAKSİT-SENEDİ".
QString HSBTaksitDurum(int TaksitTakipID)
{
    return TaksitTakipID < 1 ? QStringLiteral("TEK-SENET") : QStringLiteral("TAKSİT-SENEDİ");
}

QString CekSenetFaturaSQL(const QString& onEk, int tur)
{
    return FaturaOdemeBelgeSQL(onEk, tur);
}

QString CekSenetListeSQL(const QString& onEk, int tur)
{
    // The account's name and the place's name by joins, not a sub-select per
    // row: 5,000 papers of one account open quickly on MariaDB too. The
    // ledger keeps its table name, which the kind and payment fragments use.
    const QString h = onEk + QStringLiteral("CariHareket");
    const QString hs = h + u'.';
    QString kolonlar;
    for (const char* k : {"CariHareketID", "CariID", "Tarih", "VadeTarihi", "EvrakNo", "Aciklama", "IslemKodu",
                          "IslemTuru", "Tutar", "Borc", "Alacak", "OdemeKodu", "OdemeSekli", "KasaBankaID",
                          "KasaBankaAdi", "OdemeTarihi", "HareketTurKodu", "HareketTurAdi", "CiroCariID",
                          "CiroAnaHareketID", "TaksitTakipID", "OdemeYapilanHareketID", "Silindi"})
        kolonlar += (kolonlar.isEmpty() ? QString() : QStringLiteral(", ")) + hs + QLatin1String(k);
    // No comma is added between the two fragments and the column list, so the fragments must end
    // with their own. The left joins keep papers whose place id is 0, with a NULL
    // HSB_KasaBankaAdi. The literals 4 and 5 are ETSenet and ETCek.
    return QStringLiteral("Select CSK.Unvan as HSB_Unvan, CSY.KasaBankaAdi as HSB_KasaBankaAdi, ") +
           FnkSQLIslemTuruTT(onEk, tur) + fnkSQLOdemeTuruTXT(onEk, tur) + kolonlar + QStringLiteral(" From ") + h +
           QStringLiteral(" left join ") + onEk + QStringLiteral("ChKart CSK on CSK.CariID=") + hs +
           QStringLiteral("CariID left join ") + onEk + QStringLiteral("KasaBankaTanim CSY on CSY.KasaBankaID=") + hs +
           QStringLiteral("KasaBankaID Where ") + hs + QStringLiteral("Silindi<>True and (") + hs +
           QStringLiteral("HareketTurKodu=4 or ") + hs + QStringLiteral("HareketTurKodu=5) and ") + hs +
           QStringLiteral("IslemKodu=:IslemKodu and ") + hs + QStringLiteral("CariID=:CariID and ") + hs +
           QStringLiteral("OdemeYapilanHareketID=0 ");
}

TSonuc CekSenetFaturayaBagla(const TBaglam& b, int CariHareketID, int FaturaID)
{
    if (CariHareketID <= 0 || FaturaID <= 0)
        return TSonuc::Reddet(QStringLiteral("Listeden bir çek/senet seçilmedi."));
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    const QString sql = TFonkDB::MSSQLSorgu(
        QStringLiteral("Update ") + b.onEk +
            QStringLiteral("CariHareket Set OdemeYapilanHareketID=:FaturaID Where CariHareketID=:CariHareketID "
                           "and OdemeYapilanHareketID=0 and Silindi=False"),
        b.tur);
    QSqlQuery q = b.baglanti->query(sql, QVariantMap{{QStringLiteral("FaturaID"), FaturaID},
                                                     {QStringLiteral("CariHareketID"), CariHareketID}});
    if (!q.isActive())
        return TSonuc::Veri(b.baglanti->lastError(), sql);
    // The Update matches only while OdemeYapilanHareketID is 0. If two users pick the same paper,
    // the first changes one row and the second none, so the second gets the refusal below.
    if (q.numRowsAffected() > 0)
        return TSonuc::Basarili();
    return TSonuc::Reddet(QStringLiteral("Seçilen çek/senet bu arada başka bir belgeye bağlanmış veya silinmiş. Liste "
                                         "yenilendi, lütfen başka bir evrak seçin."));
}
