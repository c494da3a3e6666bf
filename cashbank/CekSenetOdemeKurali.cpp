/*
 * Opens a cheque or note for collection or payment and prepares it for saving. EvrakOdemeOku
 * checks the id, the connection, the record's kind and last the endorsement rule, and hands out
 * the row only when all of them pass. EvrakOdemeHazirla wraps the general save preparation so that
 * an endorsement copy keeps its ties.
 */
#include "cashbank/CekSenetOdemeKurali.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "platform/db/Connection.h"

#include <QSqlQuery>

namespace {

constexpr TEvrakOdemeTanimi kCekOdeme = {
    ETCek,
    "ÇEK TAHSİLAT / ÖDEME İŞLEMİ",
    "ÇEK İŞLEMİ",
    "ÇEK ÖDEME",
    "Çek Bilgisi",
    "Ödeme Tutarı  :",
    {"VERİLEN ÇEKLER (BORÇ)", "ALINAN ÇEKLER (ALACAK)"},
    "CİRO EDİLEN ÇEK ÖDENMEZ/TAHSİL EDİLMEZ.",
    false,
};

constexpr TEvrakOdemeTanimi kSenetOdeme = {
    ETSenet,
    "Senet Ekle Düzelt",
    "SENET ÖDEME / TAHSİLAT İŞLEMİ",
    "SENET ÖDEME / TAHSİLAT BİLGİSİ ",
    "Senet Bilgileri",
    "Ödenecek Senet Tutarı :",
    {"BORÇ SENEDİ", "ALACAK SENEDİ"},
    nullptr,
    true,
};

}  // namespace

const TEvrakOdemeTanimi& EvrakOdemeTanimi(TEvrakTuru tur) { return tur == ETSenet ? kSenetOdeme : kCekOdeme; }

QString HSBSenetIslemTuru(const TEvrakOdemeTanimi& t, int IslemKodu)
{
    // Any code other than 0 takes the second text: for notes 0 gives BORÇ SENEDİ and 1 gives
    // ALACAK SENEDİ.
    return QString::fromUtf8(t.yonMetni[IslemKodu != 0 ? 1 : 0]);
}

TDegerSonuc<TEvrakOdemeAcilis> EvrakOdemeOku(const TBaglam& b, const TEvrakOdemeTanimi& t, int CariHareketID,
                                             TEvrakSatiri& e)
{
    if (CariHareketID <= 0)
        return TEvrakOdemeAcilis::Yok;
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    // A cheque id handed to the note window (or the reverse) is no paper of it.
    const QString sql = TFonkDB::MSSQLSorgu(QStringLiteral("Select HareketTurKodu From ") + b.onEk +
                                                QStringLiteral("CariHareket Where CariHareketID=:CariHareketID"),
                                            b.tur);
    QSqlQuery q = b.baglanti->query(sql, QVariantMap{{QStringLiteral("CariHareketID"), CariHareketID}});
    if (!q.isActive())
        return TSonuc::Veri(b.baglanti->lastError(), sql);
    if (!q.next() || q.value(0).toInt() != int(t.tur))
        return TEvrakOdemeAcilis::Yok;
    // Releases this result before EvrakOku reads through the same context.
    q.finish();
    // Read into a local row, so the caller's e changes only on the way to Goster and keeps its
    // content on every other outcome.
    TEvrakSatiri r;
    const TDegerSonuc<bool> s = EvrakOku(b, CariHareketID, r);
    if (!s)
        return TSonuc(s);
    if (!s.deger)
        return TEvrakOdemeAcilis::Yok;
    if (t.kopyaReddi && r.CiroAnaHareketID >= 1)
        return TEvrakOdemeAcilis::KopyaReddi;
    e = r;
    return TEvrakOdemeAcilis::Goster;
}

void EvrakOdemeHazirla(const TEvrakTanimi& t, TEvrakSatiri& e, int KasaBankaID, const QString& KasaBankaAdi,
                       const QDate& bugun)
{
    // EvrakKaydetHazirla works on e in place, so the old row is copied first. For a copy, say with
    // CiroAnaHareketID 12, the four endorsement values are put back whatever the preparation did
    // to them; with 0 its results stand.
    const TEvrakSatiri once = e;
    EvrakKaydetHazirla(t, e, KasaBankaID, KasaBankaAdi, bugun);
    if (once.CiroAnaHareketID > 0) {
        e.CiroAnaHareketID = once.CiroAnaHareketID;
        e.CiroCariID = once.CiroCariID;
        e.CiroTarihi = once.CiroTarihi;
        e.IslemTuru = once.IslemTuru;
    }
}
