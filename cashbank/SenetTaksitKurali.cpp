/*
 * Splits an amount into a series of dated notes and stores them as one unit. TaksitPlaniHazirla
 * checks the typed input and works out dates, shares and numbers without touching the database.
 * TaksitKaydet runs that plan first, then opens a transaction, finds a free series id, stores each
 * note and finally links the notes to the id. It commits only at the very end, so each earlier
 * return leaves the series uncommitted.
 */
#include "cashbank/SenetTaksitKurali.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/MetinYardimci.h"
#include "core/Numaralama.h"
#include "core/TutarKurali.h"
#include "platform/db/Connection.h"

#include <QRandomGenerator>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// A whole number typed with digits only (an optional sign for none of these).
std::optional<qint64> stTamSayi(const QString& metin)
{
    // Fifteen digits stay far below the limit of qint64, so the conversion cannot overflow and
    // adding the note index later cannot either. A minus sign is not a digit and is refused, so no
    // caller sees a negative number.
    const QString s = metin.trimmed();
    if (s.isEmpty() || s.size() > 15)
        return std::nullopt;
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return s.toLongLong();
}

// A decimal number with "," or "." as the decimal mark, no thousands.
std::optional<double> stOndalik(const QString& metin)
{
    // A thousands mark fails by itself: "1.234,5" becomes "1.234.5", which is not a number. "12,5"
    // gives 12.5.
    QString s = metin.trimmed();
    s.replace(u',', u'.');
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (!ok || !std::isfinite(d) || s.contains(u'e', Qt::CaseInsensitive))
        return std::nullopt;
    return d;
}

}  // namespace

double TaksitAylikTutar(double tutar, const QString& TaksitSayisi)
{
    const std::optional<qint64> n = stTamSayi(TaksitSayisi);
    // Unusable input gives 0 and no message, which also keeps the division away from zero.
    if (KurusIsaret(tutar) == 0 || !std::isfinite(tutar) || !n || *n < 1)
        return 0;
    // The share is not rounded: 100 in 3 parts gives 33.333..., while the plan works with 33.33
    // and a last note of 33.34.
    return tutar / double(*n);
}

TDegerSonuc<TTaksitPlani> TaksitPlaniHazirla(const TTaksitGirdisi& g)
{
    // Each check overwrites m, so with several bad entries the user sees the message of the last
    // one. A missing account together with a bad instalment count reports the count.
    QString m;
    if (!g.cariAcik)
        m = QStringLiteral("Firma/Cari Hesap Kartı Hatası");
    else if (g.CariID <= 0)
        m = QStringLiteral("Firma/Cari Hesap Kartı Yok veya Seçilmemiş");
    const std::optional<qint64> no = stTamSayi(g.EvrakNo);
    if (g.EvrakNo.trimmed().isEmpty())
        m = QStringLiteral("Senet Evrak Numarası Yok.");
    else if (!no)
        m = QStringLiteral("Senet Evrak Numarası yalnız rakamlardan oluşmalıdır.");
    if (!std::isfinite(g.Tutar) || KurusIsaret(g.Tutar) == 0)
        m = QStringLiteral("Taksitlendirilecek Tutar girilmemiş.");
    else if (const TDegerSonuc<double> d = TutarDenetle(g.Tutar, {QStringLiteral("Taksitlendirilecek Tutar")}); !d)
        m = d.mesaj;
    const std::optional<qint64> n = stTamSayi(g.TaksitSayisi);
    if (!n || *n < 1 || *n > kEnFazlaTaksit)
        m = QStringLiteral("Taksit Sayısı 1 ile %1 arasında bir tam sayı olmalıdır.").arg(kEnFazlaTaksit);
    // An unused field is replaced by 0 and its text is not looked at, so leftovers in a
    // switched-off box do not block the plan.
    const std::optional<qint64> gun = g.GunOlarak ? stTamSayi(g.Gun) : std::optional<qint64>(0);
    if (!gun || (g.GunOlarak && (*gun < 1 || *gun > 3650)))
        m = QStringLiteral("Vade gün sayısı 1 ile 3650 arasında bir tam sayı olmalıdır.");
    const std::optional<qint64> uyar = stTamSayi(g.GunOnceUyar);
    if (!uyar || *uyar > 3650)
        m = QStringLiteral("\"Gün önceden uyar\" 0 ile 3650 arasında bir tam sayı olmalıdır.");
    const std::optional<double> oran = g.FaizEkle ? stOndalik(g.FaizOrani) : std::optional<double>(0);
    if (!oran || *oran < 0 || *oran > 1000)
        m = QStringLiteral("Faiz Oranı 0 ile 1000 arasında bir sayı olmalıdır.");
    if (!g.IlkVade.isValid() || !g.Tarih.isValid())
        m = QStringLiteral("Kayıt Tarihi ve İlk Vade Tarihi girilmelidir.");
    // Past this point every optional holds a value; the dereferences below depend on it.
    if (!m.isEmpty())
        return TSonuc::Reddet(m);

    TTaksitPlani p;
    // A number left equal to the series code means the numbers are drawn one by one while saving;
    // anything else is taken as typed by the user and counted on from there.
    p.numaralama = g.EvrakNo.trimmed() == g.SeriKodu.trimmed() ? TNSeri : TNYazilan;
    p.GunOnceUyar = int(*uyar);
    const int adet = int(*n);
    // The whole sum to the cent, each note its share to the cent, the last
    // the remainder: the notes add up to what was spread.
    const double toplam = KurusaYuvarla(g.Tutar * (1.0 + *oran / 100.0));
    // 1000 with 10 percent is 1100.00; in 3 parts each share is 366.67 and the last note takes
    // 1100.00 - 733.34 = 366.66.
    const double pay = KurusaYuvarla(toplam / adet);
    // The sum is checked again because the interest may have lifted it past what the guard allows.
    if (const TDegerSonuc<double> d = TutarDenetle(toplam, {QStringLiteral("Taksitlendirilecek Tutar")}); !d)
        return TSonuc::Reddet(d.mesaj);
    // A sum too small for the count rounds to nothing: 0.01 in 3 parts gives a share of 0.00 and
    // is refused.
    if (KurusIsaret(pay) <= 0)
        return TSonuc::Reddet(QStringLiteral("Taksit tutarı 0 (Sıfır)dan büyük olmalıdır."));
    double yazilan = 0;
    for (int k = 0; k < adet; ++k) {
        TTaksitSenedi s;
        // Each date is counted from the first due date and not from the previous note. From 31
        // January 2024 the months give 29 February and then 31 March; stepping from note to note
        // would stay on the 29th.
        s.VadeTarihi = g.GunOlarak ? g.IlkVade.addDays(qint64(k) * *gun) : g.IlkVade.addMonths(k);
        s.Tutar = k + 1 < adet ? pay : KurusaYuvarla(toplam - yazilan);
        // Rounding the running sum at each step keeps binary fractions from piling up in the last
        // note's remainder.
        yazilan = KurusaYuvarla(yazilan + s.Tutar);
        // Counting starts one after the typed number: 120 gives 121, 122, 123. In series mode
        // EvrakNo stays empty until saving.
        if (p.numaralama == TNYazilan)
            s.EvrakNo = TNumaralama::FncOneSifirKoy(*no + 1 + k, 6);
        s.Aciklama = g.Aciklama + u' ' + TMetinYardimci::AylarTXT(s.VadeTarihi);
        p.senetler << s;
    }
    return p;
}

int TaksitIDUret()
{
    // The upper bound of bounded() is exclusive, so the draw runs from 2 to 2147483647 and fits an
    // int. It never gives 0 or 1, which TaksitKaydet does not accept.
    return int(QRandomGenerator::system()->bounded(2u, quint32(std::numeric_limits<qint32>::max()) + 1u));
}

TDegerSonuc<TTaksitKaydi> TaksitKaydet(const TBaglam& b, const TTaksitGirdisi& g, const TTaksitIDUretici& idUret)
{
    const TDegerSonuc<TTaksitPlani> p = TaksitPlaniHazirla(g);
    if (!p)
        return TSonuc(p);
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    vn::db::Connection& c = *b.baglanti;
    const TEvrakTanimi& t = EvrakTanimi(ETSenet);
    const QString seri = EvrakNoSerisi(t, g.IslemKodu);
    vn::db::Transaction islem(c);
    if (!islem.ok())
        return TSonuc::Veri(c.lastError(), QString());

    // A clock-seeded draw can repeat; an id already in the ledger would merge two series.
    TTaksitKaydi k;
    const QString kullanildi = TFonkDB::MSSQLSorgu(QStringLiteral("Select Count(*) From ") + b.onEk +
                                                       QStringLiteral("CariHareket Where TaksitTakipID=?"),
                                                   b.tur);
    // TaksitTakipID 0 stands for "none found yet" and ends the loop once filled. Skipped ids use
    // up a try as well, so a generator that keeps returning bad values ends after 20 rounds.
    for (int deneme = 0; deneme < 20 && k.TaksitTakipID == 0; ++deneme) {
        const int id = idUret();
        if (id <= 1)
            continue;
        const QVariant v = c.scalar(kullanildi, {id});
        // An invalid value means the count could not be read; taking it as 0 would pass an
        // unchecked id as free.
        if (!v.isValid())
            return TSonuc::Veri(c.lastError(), kullanildi);
        if (v.toInt() == 0)
            k.TaksitTakipID = id;
    }
    if (k.TaksitTakipID == 0)
        return TSonuc::Reddet(QStringLiteral("Taksit takip numarası alınamadı. Lütfen tekrar deneyin."));

    for (const TTaksitSenedi& s : p.deger.senetler) {
        TEvrakSatiri e = YeniEvrak(g.CariID, g.Tarih, g.IslemKodu, EOPortfoy, s.Tutar);
        e.VadeTarihi = s.VadeTarihi;
        e.OdemeTarihi = QDate();
        e.Aciklama = s.Aciklama;
        e.EvrakNo = s.EvrakNo;
        if (p.deger.numaralama == TNSeri) {
            // One number is drawn per note, and it replaces the empty one from the plan.
            const TNumaralama::KodSonucu kod = TNumaralama::KodVer(b, seri, true);
            if (!kod)
                return TSonuc(kod);
            e.EvrakNo = kod.deger;
        }
        e.CS_KesideYeri = g.KesideYeri;
        e.CS_BankaBilgisi = g.BankaBilgisi;
        e.CS_KefilAdi = g.KefilAdi;
        e.CS_KefilAdresi = g.KefilAdresi;
        e.VadeUyariVer = g.VadeUyariVer;
        e.GunOnceUyar = p.deger.GunOnceUyar;
        e.IslemTuru = QString::fromUtf8(t.yonAdi[g.IslemKodu == EYAlinan ? 1 : 0]);
        // Exactly one side carries the amount: Alacak for a received note, Borc for a given one.
        // The monthly note report sums these columns by direction.
        e.Borc = g.IslemKodu == EYAlinan ? 0 : e.Tutar;
        e.Alacak = g.IslemKodu == EYAlinan ? e.Tutar : 0;
        e.OdemeSekli = QStringLiteral("AÇIK HESAP");
        const TDegerSonuc<TEvrakKaydi> r = EvrakKaydet(b, t, e);
        if (!r)
            return TSonuc(r);
        k.CariHareketIDler << r.deger.CariHareketID;
        k.EvrakNolar << e.EvrakNo;
    }
    // The ids of the rows are known only after EvrakKaydet, so the link is a second pass. It runs
    // in the same transaction, so a series is not committed with some notes unlinked.
    const QString bagla = TFonkDB::MSSQLSorgu(QStringLiteral("Update ") + b.onEk +
                                                  QStringLiteral("CariHareket Set TaksitTakipID=? Where CariHareketID=?"),
                                              b.tur);
    for (const int id : k.CariHareketIDler)
        if (!c.exec(bagla, {k.TaksitTakipID, id}))
            return TSonuc::Veri(c.lastError(), bagla);
    if (!islem.commit())
        return TSonuc::Veri(c.lastError(), QString());
    return TDegerSonuc<TTaksitKaydi>(TSonuc::Basarili(QStringLiteral("Taksitli Senetler Başarıyla Eklendi.")), k);
}

vn::db::Query TaksitCariSQL(const QString& onEk, int CariID)
{
    vn::db::Query q;
    q.sql = QStringLiteral("Select * From ") + onEk + QStringLiteral("ChKart Where CariID=:CariID ");
    q.bind(QStringLiteral("CariID"), CariID);
    return q;
}
