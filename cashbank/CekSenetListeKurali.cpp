/*
 * Builds the one statement that serves four cheque and note lists, with a row of kListeler
 * deciding which conditions and columns apply. In elSQL text and bound values grow together:
 * select list and join first, then a Where to which each filter adds a condition with its own
 * leading "and", then the order. Filter indexes are positions in the texts of the same row, so the
 * texts, their null end and the code offsets must change together.
 */
#include "cashbank/CekSenetListeKurali.h"

#include "core/CariSQL.h"
#include "core/MetinYardimci.h"
#include "platform/db/Dataset.h"

#include <QDateTime>

namespace {

// EvrakListeTanimi uses the TEvrakListeTuru value as the index, so the rows must stay in the order
// of that enum. Each row is filled by position, its six flags running from ciroSecenegi to
// cokluCariSecimi.
constexpr TEvrakListeTanimi kListeler[] = {
    {ELCekTahsilOdeme,
     ETCek,
     "ÇEK TAHSİLAT / ÖDEME İŞLEMLERİ",
     {"TÜMÜ", "ÖDEME / TAHSİLAT BEKLEYENLER", "KASA - PEŞİN", "BANKA", "CİRO EDİLDİ"},
     1,
     {"TÜM KAYITLAR", "Verilen Çekler (BORÇ)", "Alınan Çekler (ALACAK)"},
     true,
     false,
     true,
     true,
     false,
     false,
     "ScrYetkiCekler",
     " ÇEK DÜZELT ",
     "cxCekTahsilOdemeListe.ini",
     "CekOdeme_CekList",
     {nullptr, nullptr, nullptr, nullptr},
     {"CekOdeme-CekListesi1.fr3", nullptr, nullptr, nullptr}},
    {ELSenetTahsilOdeme,
     ETSenet,
     "SENET TAHSİLAT / ÖDEME İŞLEMLERİ",
     {"TÜMÜ", "ÖDEME / TAHSİLAT BEKLEYENLER", "KASA - PEŞİN", "BANKA", nullptr},
     1,
     {"TÜM KAYITLAR", "BORÇ SENETLERİ", "ALACAK SENETLERİ"},
     false,
     true,
     false,
     false,
     false,
     false,
     "ScrYetkiSenetler",
     " SENET DÜZELT ",
     "cxSenetTahsilOdemeListe.ini",
     "SenetOdeme_SenetList",
     {nullptr, nullptr, nullptr, nullptr},
     {"SenetOdeme-SenetListesi1.fr3", nullptr, nullptr, nullptr}},
    {ELCekRapor,
     ETCek,
     "ÇEK Raporları",
     {"TÜMÜ", "ÖDEME / TAHSİLAT BEKLEYENLER", "KASA - PEŞİN", "BANKA", "CİRO EDİLDİ"},
     1,
     {"TÜM KAYITLAR", "Verilen Çekler (BORÇ)", "Alınan Çekler (ALACAK)"},
     false,
     false,
     true,
     false,
     true,
     true,
     nullptr,
     nullptr,
     "cxCekRaporListesi.ini",
     "CekRap_CekList",
     {"Çek Listesi 1", "Çek Listesi 2", "Çek Listesi 3", "Çek Listesi 4"},
     {"CekRapor-CekListesi1.fr3", "CekRapor-CekListesi2.fr3", "CekRapor-CekListesi3.fr3", "CekRapor-CekListesi4.fr3"}},
    {ELSenetRapor,
     ETSenet,
     "Senet Raporları",
     {"TÜMÜ", "AÇIK HESAP", "KASA - PEŞİN", "BANKA", nullptr},
     0,
     {"TÜM KAYITLAR", "BORÇ SENETLERİ", "ALACAK SENETLERİ"},
     false,
     true,
     false,
     false,
     true,
     true,
     nullptr,
     nullptr,
     "cxSenetRaporListe.ini",
     "SenetRap_SenetList",
     {"Senet Raporları -1", "Senet Raporları -2", "Senet Raporları -3", "Senet Raporları -4"},
     {"SenetRapor-SenetListesi1.fr3", "SenetRapor-SenetListesi2.fr3", "SenetRapor-SenetListesi3.fr3",
      "SenetRapor-SenetListesi4.fr3"}},
};

// With Tarih and Kayit it adds "and (Tarih Between :KayitBasla And :KayitBitis) " and binds those
// two names. The ad must differ for each range, or two ranges would share one pair. If either date
// is invalid, neither text nor value is added.
void elAralik(vn::db::Query& q, QString& kosul, const char* kolon, const char* ad, const QDate& bas,
              const QDate& bit)
{
    if (!bas.isValid() || !bit.isValid())
        return;
    const QString a = QLatin1String(ad);
    kosul += QStringLiteral("and (") + QLatin1String(kolon) + QStringLiteral(" Between :") + a +
             QStringLiteral("Basla And :") + a + QStringLiteral("Bitis) ");
    q.bind(a + QStringLiteral("Basla"), QDateTime(bas, QTime(0, 0)));
    q.bind(a + QStringLiteral("Bitis"), QDateTime(bit, QTime(23, 59, 59)));
}

// Both statements: the conditions in the lists' order, the cheque lists
// with the endorsement ones, the note lists with the instalment one.
vn::db::Query elSQL(const TEvrakListeTanimi& t, const TEvrakListeSecenekleri& s, const QString& onEk, int tur)
{
    vn::db::Query q;
    const QString h = onEk + QStringLiteral("CariHareket");
    // The name columns and their join come from one call and belong together: kolonlar in the
    // select list relies on birlesim after From.
    const THareketAdlari adlar = ekSQLHareketAdlari(onEk, HAUnvan | HAKasaBanka, tur);
    QString sec = QStringLiteral("Select ");
    if (t.ciroUnvani)
        sec += QStringLiteral("(select CRK.Unvan from ") + onEk + QStringLiteral("ChKart CRK where CRK.CariID =") + h +
               QStringLiteral(".CiroCariID) as TTCiroCariUnvan, ");
    sec += adlar.kolonlar + FnkSQLIslemTuruTT(onEk, tur, adlar.perakende) + fnkSQLOdemeTuruTXT(onEk, tur) + h +
           QStringLiteral(".* From ") + h + adlar.birlesim;

    QString kosul = QStringLiteral(" Where Silindi<>True and (HareketTurKodu=:HareketTurKodu)");
    q.bind(QStringLiteral("HareketTurKodu"), int(t.tur));
    // Only a list with the option filters here; the cheque report has it off and keeps endorsed
    // cheques whatever CiroGoster holds.
    if (t.ciroSecenegi && !s.CiroGoster)
        kosul += QStringLiteral("and CiroCariID=0 ");
    if (t.taksitSecenegi && s.SadeceTaksitli)
        kosul += QStringLiteral("and TaksitTakipID>1 ");
    if (s.IslemTuru == 1 || s.IslemTuru == 2) {
        kosul += QStringLiteral("and IslemKodu=:IslemKodu ");
        q.bind(QStringLiteral("IslemKodu"), s.IslemTuru - 1);
    }
    // Index 0 means all and the codes start at 0, hence the shift: BANKA at index 3 asks for
    // OdemeKodu 2. The note lists have four texts, so index 4 adds no condition there.
    if (s.OdemeSekli > 0 && s.OdemeSekli < EvrakListeOdemeSayisi(t)) {
        kosul += QStringLiteral("and OdemeKodu=:OdemeKodu ");
        q.bind(QStringLiteral("OdemeKodu"), s.OdemeSekli - 1);
    }
    if (s.KayitTarihOK)
        elAralik(q, kosul, "Tarih", "Kayit", s.KayitBasla, s.KayitBitis);
    if (s.VadeTarihOK)
        elAralik(q, kosul, "VadeTarihi", "Vade", s.VadeBasla, s.VadeBitis);
    if (!s.Cariler.isEmpty()) {
        // Two accounts give one bracket with :Cari0 or :Cari1, each id under its own numbered
        // name. The brackets matter because "and" binds tighter than "or": without them the second
        // account would escape the other conditions. An empty list must skip this block, as empty
        // brackets are not valid SQL.
        QStringList yerler;
        for (int i = 0; i < s.Cariler.size(); ++i) {
            const QString p = QStringLiteral("Cari") + QString::number(i);
            yerler << h + QStringLiteral(".CariID=:") + p + u' ';
            q.bind(p, s.Cariler.at(i));
        }
        kosul += QStringLiteral(" and (") + yerler.join(QStringLiteral(" or ")) + u')';
    }
    q.sql = sec + kosul;
    if (!s.Siralama.isEmpty())
        q.sql += QStringLiteral(" Order By ") + s.Siralama;
    return q;
}

}  // namespace

const TEvrakListeTanimi& EvrakListeTanimi(TEvrakListeTuru liste)
{
    // A value outside the enum falls back to the first row instead of reading past the table.
    return kListeler[liste >= ELCekTahsilOdeme && liste <= ELSenetRapor ? liste : ELCekTahsilOdeme];
}

int EvrakListeOdemeSayisi(const TEvrakListeTanimi& t)
{
    int n = 0;
    while (n < 5 && t.odemeSecenekleri[n])
        ++n;
    return n;
}

int EvrakListeBaskiSayisi(const TEvrakListeTanimi& t)
{
    int n = 0;
    // Counts templates, not captions: the two collection lists have no captions and still give 1,
    // the reports 4.
    while (n < 4 && t.sablonlar[n])
        ++n;
    return n;
}

TEvrakListeSecenekleri EvrakListeVarsayilan(const TEvrakListeTanimi& t, const QDate& bugun)
{
    TEvrakListeSecenekleri s;
    // The note report opens on everything (0), the other three lists on papers awaiting payment
    // (1).
    s.OdemeSekli = t.odemeVarsayilan;
    const QDate ilk(bugun.year(), bugun.month(), 1);
    s.KayitBasla = s.VadeBasla = ilk;
    s.KayitBitis = s.VadeBitis = ilk.addMonths(1).addDays(-1);
    return s;
}

vn::db::Query EvrakListeSQL(const TEvrakListeTanimi& t, const TEvrakListeSecenekleri& s, const QString& onEk, int tur)
{
    return elSQL(t, s, onEk, tur);
}

void EvrakListeAlanlari(vn::db::Dataset& ds, const TEvrakListeTanimi&)
{
    using vn::db::DataType;
    ds.addCalculatedField(QStringLiteral("HSBTaksitDurum"), DataType::String, 20);
    ds.addCalculatedField(QStringLiteral("HSBTaksitAyTXT"), DataType::String, 20);
    // Captures nothing, so the definition need not outlive the call. TaksitTakipID and VadeTarihi
    // reach the row through the ledger's .* in elSQL.
    ds.onCalcFields = [](vn::db::Dataset& d) {
        d.field(QStringLiteral("HSBTaksitDurum"))
            .setValue(HSBTaksitDurum(d.field(QStringLiteral("TaksitTakipID")).asInteger()));
        d.field(QStringLiteral("HSBTaksitAyTXT"))
            .setValue(TMetinYardimci::AylarTXT(d.field(QStringLiteral("VadeTarihi")).asDateTime().date()));
    };
}
