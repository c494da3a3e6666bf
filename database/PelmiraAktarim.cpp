/*
 * Copies one period of a sibling program's data files into a newly added company of this program.
 * Aktar drives it: the source files are opened, the company and its tables are made, then the
 * steps run in one transaction, cards before movements, then links, staff, account types and the
 * revival of the company. A source row becomes a THedefSatir, a row function derives its amounts,
 * and ekle links and inserts it. The steps share the connection, the table prefix, the prepared
 * statements and the maps from the sibling's ids to the new ones, which HedefAyarla resets.
 * Denetle later compares the balances of both sides, using the prefix and folder the import left
 * behind.
 */
#include "database/PelmiraAktarim.h"

#include "common/KurulumAyar.h"
#include "common/SchemaBuild.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "core/MetinYardimci.h"
#include "database/YonetimKurali.h"
#include "platform/db/Connection.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <map>
#include <vector>

// ================================================================ target rows

void THedefSatir::yaz(const QString& sutun, const QVariant& deger)
{
    // A column written again keeps its place and changes its value. Writing Tutar=0, Borc=5 and
    // then Tutar=5 leaves the columns Tutar, Borc with the values 5, 5. So sutunlar() and
    // degerler() stay parallel and free of duplicates, which ekle needs because it binds by
    // position.
    const auto it = m_yer.constFind(sutun);
    if (it != m_yer.constEnd()) {
        m_degerler[it.value()] = deger;
        return;
    }
    // The size before the append is the index the new column gets, so this line must come before
    // the two appends.
    m_yer.insert(sutun, int(m_sutunlar.size()));
    m_sutunlar << sutun;
    m_degerler << deger;
}

QVariant THedefSatir::oku(const QString& sutun) const
{
    // A column that was not written gives an invalid value, which sayi and tamsayi read as 0. The
    // row functions build on this: a missing rate or price counts as 0.
    const auto it = m_yer.constFind(sutun);
    return it != m_yer.constEnd() ? m_degerler.at(it.value()) : QVariant();
}

double THedefSatir::sayi(const QString& sutun) const
{
    const QVariant v = oku(sutun);
    // Flags such as KdvDahil are stored as bool and count as 1 or 0 here, so that the row
    // functions can test them like numbers.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    return v.toDouble();
}

int THedefSatir::tamsayi(const QString& sutun) const
{
    // Rounded to the nearest whole number, not cut off: 2.6 gives 3.
    return qRound(sayi(sutun));
}

// ================================================================ row events

void PelmiraHesapSatiri(THedefSatir& s)
{
    // Account and cash movements write no HareketTurKodu and are named as type 0; cheques, notes
    // and staff balances bring their own code.
    const int tur = s.var(QStringLiteral("HareketTurKodu")) ? s.tamsayi(QStringLiteral("HareketTurKodu")) : 0;
    s.yaz(QStringLiteral("HareketTurAdi"), TMetinYardimci::HareketTuruIDtoTXT(tur));
    double tutar = s.sayi(QStringLiteral("Tutar"));
    double borc = s.sayi(QStringLiteral("Borc"));
    double alacak = s.sayi(QStringLiteral("Alacak"));
    // A row without an amount takes it from its debit, else from its credit, and keeps that side
    // alone. Borc 0 and Alacak 250 give Tutar 250. With Borc 100 and Alacak 40 the debit wins: the
    // credit is set to 0 first, so the second test fails and Tutar is 100. When Tutar is already
    // filled, both sides stay as they came.
    if (tutar == 0) {
        if (borc != 0) {
            tutar = borc;
            alacak = 0;
        }
        if (alacak != 0) {
            tutar = alacak;
            borc = 0;
        }
    }
    s.yaz(QStringLiteral("Tutar"), tutar);
    s.yaz(QStringLiteral("Borc"), borc);
    s.yaz(QStringLiteral("Alacak"), alacak);
    // The direction is derived anew and replaces the one the caller wrote: 0 for a row with a
    // debit, 1 for the rest, including a row whose amounts are all 0.
    s.yaz(QStringLiteral("IslemKodu"), borc != 0 ? 0 : 1);
    // Cheque and note rows write no OdemeKodu, which reads as 0 and makes them open-account rows.
    // For a code outside 0 to 2 the column is not written at all.
    switch (s.tamsayi(QStringLiteral("OdemeKodu"))) {
    case 0:
        s.yaz(QStringLiteral("OdemeSekli"), QStringLiteral("AÇIK HESAP"));
        break;
    case 1:
        s.yaz(QStringLiteral("OdemeSekli"), QStringLiteral("PEŞİN KASA"));
        break;
    case 2:
        s.yaz(QStringLiteral("OdemeSekli"), QStringLiteral("BANKA"));
        break;
    default:
        break;
    }
}

// Works out the amounts of a stock movement, a document header or a document line from its price,
// quantity and rates. IslemKodu must be written before the call, since it decides the sides.
// Amounts the caller wrote, such as Tutar or KDVTutar, are replaced. A header has no BFiyat and is
// calculated with a price of 0; its real totals come from PelmiraSQL::FaturaToplam after its
// lines.
void PelmiraBelgeSatiri(THedefSatir& s)
{
    TStokSatirGirdi g;
    g.BFiyat = s.sayi(QStringLiteral("BFiyat"));
    g.Miktar = s.sayi(QStringLiteral("Miktar"));
    g.KdvDahil = s.sayi(QStringLiteral("KdvDahil")) != 0;
    g.KDVOran = s.sayi(QStringLiteral("KDVOran"));
    for (int i = 0; i < 5; ++i)
        g.IskOran[i] = s.sayi(QStringLiteral("IskOran%1").arg(i + 1));
    g.OTVOran = s.sayi(QStringLiteral("OTVOran"));
    g.OIVOran = s.sayi(QStringLiteral("OIVOran"));
    g.TevkifatPayOran = s.sayi(QStringLiteral("TevkifatPayOran"));
    g.TevkifatPaydaOran = s.sayi(QStringLiteral("TevkifatPaydaOran"));
    // The full form of the stock windows: unrounded, no deductions; every
    // amount 0 on a zero price.
    const TStokSatirSonuc r = StokSatirHesapla(g, TStokSatirSecenek::TamBicim());
    // An amount the calculation leaves open is written as 0, not as NULL, so that sums over the
    // column need no special case.
    const auto d = [](const std::optional<double>& v) { return v.value_or(0.0); };
    const double net = d(r.HSBNetTutar);
    s.yaz(QStringLiteral("Tutar"), net);
    s.yaz(QStringLiteral("TutarKDVHaric"), d(r.HSBAraToplam));
    s.yaz(QStringLiteral("TutarKDVDahil"), d(r.HSBKdvDahilFiyat));
    s.yaz(QStringLiteral("KDVTutar"), d(r.HSBKdvTutar));
    s.yaz(QStringLiteral("IskontoTutar"), d(r.HSBIskontoTutar));
    s.yaz(QStringLiteral("OIVTutar"), d(r.HSBOIVTutar));
    s.yaz(QStringLiteral("OTVTutar"), d(r.HSBOTVTutar));
    s.yaz(QStringLiteral("TevkifatTutar"), d(r.HSBTevkifatTutar));
    // Code 0 is goods going out: debit and outgoing stock. Any other code is credit and incoming
    // stock. For 2 pieces with a net of 100, code 0 gives Borc 100, CikanStokMik 2 and
    // CikanStokTutar 100, with 0 in Alacak and the incoming columns; code 1 gives the mirror
    // image. Both sides are written either way, so a value from the caller cannot survive on the
    // wrong one.
    const bool cikis = s.tamsayi(QStringLiteral("IslemKodu")) == 0;
    s.yaz(QStringLiteral("Borc"), cikis ? net : 0.0);
    s.yaz(QStringLiteral("Alacak"), cikis ? 0.0 : net);
    s.yaz(QStringLiteral("GirenStokMik"), cikis ? 0.0 : g.Miktar);
    s.yaz(QStringLiteral("CikanStokMik"), cikis ? g.Miktar : 0.0);
    s.yaz(QStringLiteral("GirenStokTutar"), cikis ? 0.0 : net);
    s.yaz(QStringLiteral("CikanStokTutar"), cikis ? net : 0.0);
    s.yaz(QStringLiteral("IslemTuru"), cikis ? QString() : QStringLiteral("MAL ALIŞ (A)"));
}

// ================================================================ mappings

namespace {

using D = TDonusum;

// Each entry names the target column, the source column and the conversion. TempID keeps the
// sibling's account number; movements carry the same number in TempCariID, and the two are matched
// by bagla and by TempBaglantilari. TempKategoriID keeps the sibling's account type until
// HesapTuruAktar links it. The one city and district of the source fill both addresses; the
// address lines are joined by CariKartAktar.
constexpr TAlanEslesmesi kCariKartAlanlari[] = {
    {"TempID", "ChKodu", D::Tamsayi},
    {"Unvan", "Unvan", D::Metin},
    {"Yetkili", "AdiSoyadi", D::Metin},
    {"ChKoduTXT", "CHKoduTXT", D::Metin},
    {"Sehir1", "Ili", D::Metin},
    {"Sehir2", "Ili", D::Metin},
    {"Ilce1", "Ilce", D::Metin},
    {"Ilce2", "Ilce", D::Metin},
    {"VergiDairesi", "VergiDaire", D::Metin},
    {"VergiNo", "VergiNo", D::Metin},
    {"Tel1", "EvTel", D::Metin},
    {"Tel2", "Istel", D::Metin},
    {"Tel3", "CepTel", D::Metin},
    {"Tel4", "Fax", D::Metin},
    {"TCKimlik", "TCKimlik", D::Metin},
    {"SikKullanilan", "SikKullanilan", D::Mantik},
    {"EskiCari", "EskiCari", D::Mantik},
    {"PerakendeCari", "PerakendeCari", D::Mantik},
    {"TempKategoriID", "HesapTuruID", D::Tamsayi},
    {"DevirCariHesabi", "DevirCariHesabi", D::Mantik},
};

// TempID keeps the sibling's stock number, which movements carry as TempStokID. StokAdi,
// StokKoduTXT and Barkod are also repeated in each linked movement row, so a change to their
// mapping shows there too.
constexpr TAlanEslesmesi kStokKartAlanlari[] = {
    {"TempID", "StokKodu", D::Tamsayi},
    {"StokAdi", "StokAdi", D::Metin},
    {"Barkod", "Barkod", D::Metin},
    {"StokKoduTXT", "StokKoduTXT", D::Metin},
    {"Aciklama", "Aciklama", D::Metin},
    {"StokBirim", "StokBirim", D::Metin},
    {"AlisFiyat1", "Alis1", D::Sayi},
    {"SatisFiyat1", "Satis1", D::Sayi},
    {"OzelKod1", "OzelKod1", D::Metin},
    {"OzelKod2", "OzelKod2", D::Metin},
    {"OzelKod3", "OzelKod3", D::Metin},
    {"Marka", "Marka", D::Metin},
    {"Model", "Model", D::Metin},
    {"Uretici", "Uretici", D::Metin},
    {"SatisIskOran1", "SatisIskontoOran1", D::Sayi},
    {"SatisIskOran2", "SatisIskontoOran2", D::Sayi},
    {"SatisIskOran3", "SatisIskontoOran3", D::Sayi},
    {"SatisIskOran4", "SatisIskontoOran4", D::Sayi},
    {"SatisIskOran5", "SatisIskontoOran5", D::Sayi},
    {"AlisIskOran1", "alisiskontooran1", D::Sayi},
    {"AlisIskOran2", "alisiskontooran2", D::Sayi},
    {"AlisIskOran3", "alisiskontooran3", D::Sayi},
    {"AlisIskOran4", "alisiskontooran4", D::Sayi},
    {"AlisIskOran5", "alisiskontooran5", D::Sayi},
    {"SikKullanilan", "SikKullanilan", D::Mantik},
    {"EskiStok", "EskiStok", D::Mantik},
    {"KDVOran", "KdvOrani", D::Tamsayi},
};

// TempID is the sibling's store number, the counterpart of TempDepoID in the movements.
constexpr TAlanEslesmesi kDepoAlanlari[] = {
    {"TempID", "DepoID", D::Tamsayi},
    {"DepoAdi", "DepoAdi", D::Metin},
    {"Adres1", "Adres", D::Metin},
    {"Aciklama", "Aciklama", D::Metin},
    {"VarSayilan", "Varsayilan", D::Mantik},
};

// Banks share the table KasaBankaTanim with the cash boxes. The type and the joined name
// KasaBankaAdi are not mapped here; KasaBankaKartAktar writes them itself.
constexpr TAlanEslesmesi kBankaAlanlari[] = {
    {"TempID", "BankaKodu", D::Tamsayi},
    {"BankaAdi", "BankaAdi", D::Metin},
    {"BankaSube", "SubeAdi", D::Metin},
    {"BankaHesapNo", "HesapNo", D::Metin},
    {"Adres1", "Adres", D::Metin},
};

// A cash box and a bank may have the same TempID, as each comes from its own numbering in the
// sibling; KasaBankaTuru tells them apart.
constexpr TAlanEslesmesi kKasaAlanlari[] = {
    {"TempID", "KasaKodu", D::Tamsayi},
    {"KasaBankaAdi", "KasaAdi", D::Metin},
    {"Adres1", "Adres", D::Metin},
    {"Aciklama", "Aciklama", D::Metin},
};

// Staff become accounts in ChKart. Their TempID is the sibling's PersID, which may equal the
// number of an ordinary account, so these cards must not take part in the linking of movements by
// TempCariID.
constexpr TAlanEslesmesi kPersonelAlanlari[] = {
    {"TempID", "PersID", D::Tamsayi},
    {"Unvan", "AdiSoyadi", D::Metin},
    {"Yetkili", "AdiSoyadi", D::Metin},
    {"MailAdresi", "MailAdresi", D::Metin},
    {"Adres1", "Adres1", D::Metin},
    {"Adres2", "Adres2", D::Metin},
    {"Prs_IsiBirakti", "IstenCikti", D::Mantik},
    {"Prs_IseBaslamaTarihi", "IseBaslamaTarih", D::Tarih},
    {"Prs_IstenCikisTarihi", "IsiBrakmaTarih", D::Tarih},
    {"VergiNo", "TCKimlik", D::Metin},
    {"Tel1", "Telefon1", D::Metin},
    {"Tel2", "Telefon2", D::Metin},
    {"Tel3", "Telefon3", D::Metin},
    {"Prs_Maas", "Maasi", D::Sayi},
    {"Prs_MaasGunu", "MaasGunu", D::Tamsayi},
    {"ChKoduTXT", "PersonelNo", D::Metin},
    {"EkAciklama", "BankaBilgisi", D::Metin},
};

QString pa(const char* s)
{
    // The table and column names passed here are plain ASCII, so Latin-1 loses nothing.
    return QString::fromLatin1(s);
}

}  // namespace

namespace PelmiraAlanlari {
// The spans look into constant arrays that live as long as the program, so a caller may keep them.
std::span<const TAlanEslesmesi> CariKart() { return kCariKartAlanlari; }
std::span<const TAlanEslesmesi> StokKart() { return kStokKartAlanlari; }
std::span<const TAlanEslesmesi> Depo() { return kDepoAlanlari; }
std::span<const TAlanEslesmesi> Banka() { return kBankaAlanlari; }
std::span<const TAlanEslesmesi> Kasa() { return kKasaAlanlari; }
std::span<const TAlanEslesmesi> Personel() { return kPersonelAlanlari; }
}  // namespace PelmiraAlanlari

void EslesmeleriUygula(std::span<const TAlanEslesmesi> eslesmeler, const TKaynakSatir& kaynak, THedefSatir& hedef)
{
    // Writes one target column for each entry, in the order of the table, even when the source
    // value is empty. All rows of a source table therefore get the same column list and share one
    // prepared insert in ekle. A caller may write columns before or after; the later write to a
    // column wins.
    for (const TAlanEslesmesi& e : eslesmeler) {
        const QString k = pa(e.kaynak);
        QVariant v;
        switch (e.donusum) {
        case TDonusum::Metin:
            v = kaynak.metin(k);
            break;
        case TDonusum::Tamsayi:
            v = kaynak.tamsayi(k);
            break;
        case TDonusum::Sayi:
            v = kaynak.sayi(k);
            break;
        case TDonusum::Mantik:
            v = kaynak.mantik(k);
            break;
        case TDonusum::Tarih: {
            const QDateTime t = kaynak.tarih(k);
            // An unreadable date becomes a NULL of the date type, so the column is still written
            // and bound as a date.
            v = t.isValid() ? QVariant(t) : QVariant(QMetaType(QMetaType::QDateTime));
            break;
        }
        }
        hedef.yaz(pa(e.hedef), v);
    }
}

// ================================================================ check rows

QString TDenetimSatiri::Metin(double tutar)
{
    // Turkish form with two decimals, 1234.5 as 1.234,50. Esit compares these texts, so a change
    // of the decimals also changes what counts as equal.
    return QLocale(QLocale::Turkish).toString(tutar, 'f', 2);
}

bool TDenetimSatiri::Esit() const
{
    // The sums are added up in floating point on one side and by the database on the other.
    // Comparing the displayed texts ignores the noise: 100.001 and 100.004 both read 100,00 and
    // are equal, while a difference such as 100.00 to 100.01 is reported.
    return Metin(HedefBorc) == Metin(KaynakBorc) && Metin(HedefAlacak) == Metin(KaynakAlacak);
}

QString TDenetimSatiri::Mesaj() const
{
    // This system's sum stands first and the sibling's second, as in 100,00 <> 90,00. Both lines
    // are given even when one pair agrees, parted by a carriage return.
    return Metin(HedefBorc) + QStringLiteral(" <> ") + Metin(KaynakBorc) + QStringLiteral(" > Borç Uyuşmazlığı") +
           QStringLiteral("\r") + Metin(HedefAlacak) + QStringLiteral(" <> ") + Metin(KaynakAlacak) +
           QStringLiteral(" > Alacak Uyuşmazlığı");
}

// ================================================================ statements

namespace PelmiraSQL {

namespace {

// A scalar sub-select whose missing value (no match) is 0.
QString sifirla(int tur, const QString& alt)
{
    // Min over no rows is NULL. The link columns use 0 for "not linked", and the link statements
    // pick their rows by that 0, so NULL must not get in. Engines without a case of their own get
    // Nz, and the statement still goes through TFonkDB::MSSQLSorgu before it runs.
    switch (tur) {
    case VT_MSSQL:
        return QStringLiteral("ISNULL(") + alt + QStringLiteral(",0)");
    case VT_MYSQL:
        return QStringLiteral("IFNULL(") + alt + QStringLiteral(",0)");
    default:
        return QStringLiteral("Nz(") + alt + QStringLiteral(",0)");
    }
}

// The first card (lowest id) whose TempID is the movement's sibling id.
QString ilkKart(const QString& onEk, const QString& tablo, const QString& kimlik, const QString& tempSutun,
                const QString& ekKosul = {})
{
    // The sub-select refers to the CariHareket row being updated. Min makes it give one value even
    // when several cards have the TempID: cards 7 and 12 with TempID 120 give 7. This is the
    // counterpart of the maps of the import, where the first card written wins. ekKosul narrows
    // the cards further, as needed for cash boxes and banks.
    const QString t = onEk + tablo;
    return QStringLiteral("(Select Min(") + t + u'.' + kimlik + QStringLiteral(") From ") + t + QStringLiteral(" Where ") +
           t + QStringLiteral(".TempID=") + onEk + QStringLiteral("CariHareket.") + tempSutun + ekKosul + u')';
}

// A column of that first card; NULL without one.
QString ilkKartSutunu(const QString& onEk, const QString& tablo, const QString& kimlik, const QString& tempSutun,
                      const QString& sutun)
{
    // The inner select finds the id and the outer one reads a column of that card. With no match
    // the comparison is with NULL, so no row and no text results.
    const QString t = onEk + tablo;
    return QStringLiteral("(Select ") + t + u'.' + sutun + QStringLiteral(" From ") + t + QStringLiteral(" Where ") + t +
           u'.' + kimlik + u'=' + ilkKart(onEk, tablo, kimlik, tempSutun) + u')';
}

}  // namespace

// One statement per link, each writing a row once: the id and, for
// accounts and stock cards, the texts the movement rows repeat. Rows the
// import linked as it wrote them are left alone.
QStringList TempBaglantilari(int tur, const QString& onEk)
{
    const QString h = QStringLiteral("Update ") + onEk + QStringLiteral("CariHareket Set ");
    // Cash boxes and banks are rows of one table and their TempIDs may coincide. Without the type,
    // a payment into cash box 3 could be linked to bank 3.
    const QString kasa = QStringLiteral(" and ") + onEk + QStringLiteral("KasaBankaTanim.KasaBankaTuru=");
    const QString cari = QStringLiteral("ChKart"), stok = QStringLiteral("StokKart");
    const auto stokSutunu = [&](const char* s) {
        return ilkKartSutunu(onEk, stok, QStringLiteral("StokID"), QStringLiteral("TempStokID"), QLatin1String(s));
    };
    // The order is accounts, stock, stores, cash boxes, banks; TempIDGuncelle names its progress
    // messages by this position. The test of the Temp column for more than 0 leaves out rows
    // without a counterpart in the sibling. Cash boxes and banks fill the same column,
    // KasaBankaID, and OdemeKodu decides which of the two statements takes a row.
    return {
        h + QStringLiteral("CariID=") + sifirla(tur, ilkKart(onEk, cari, QStringLiteral("CariID"), QStringLiteral("TempCariID"))) +
            QStringLiteral(", ChUnvan=") +
            ilkKartSutunu(onEk, cari, QStringLiteral("CariID"), QStringLiteral("TempCariID"), QStringLiteral("Unvan")) +
            QStringLiteral(" Where TempCariID>0 and CariID=0"),
        h + QStringLiteral("StokID=") + sifirla(tur, ilkKart(onEk, stok, QStringLiteral("StokID"), QStringLiteral("TempStokID"))) +
            QStringLiteral(", StokAdi=") + stokSutunu("StokAdi") + QStringLiteral(", StokKoduTXT=") + stokSutunu("StokKoduTXT") +
            QStringLiteral(", Barkod=") + stokSutunu("Barkod") + QStringLiteral(" Where TempStokID>0 and StokID=0"),
        h + QStringLiteral("DepoID=") + sifirla(tur, ilkKart(onEk, QStringLiteral("DepoTanim"), QStringLiteral("DepoID"),
                                                             QStringLiteral("TempDepoID"))) +
            QStringLiteral(" Where TempDepoID>0 and DepoID=0"),
        // Cash boxes and banks by the way of payment.
        h + QStringLiteral("KasaBankaID=") +
            sifirla(tur, ilkKart(onEk, QStringLiteral("KasaBankaTanim"), QStringLiteral("KasaBankaID"),
                                 QStringLiteral("TempKasaID"), kasa + u'1')) +
            QStringLiteral(" Where OdemeKodu=1 and TempKasaID>0 and KasaBankaID=0"),
        h + QStringLiteral("KasaBankaID=") +
            sifirla(tur, ilkKart(onEk, QStringLiteral("KasaBankaTanim"), QStringLiteral("KasaBankaID"),
                                 QStringLiteral("TempBankaID"), kasa + u'2')) +
            QStringLiteral(" Where OdemeKodu=2 and TempBankaID>0 and KasaBankaID=0"),
    };
}

QString Denetim(const QString& onEk)
{
    const QString k = onEk + QStringLiteral("ChKart");
    const QString h = onEk + QStringLiteral("CariHareket");
    // The conditions on the movements stand in the join, not in Where, so that an account without
    // movements still comes back, with NULL sums. Document lines (type 3) are left out because
    // their header carries the total already: a header of 118 and its line of 118 would count as
    // 236. Staff accounts have CariHesapTurID 1 and are left out too. The order by CariID lets
    // Denetle take the first row of a TempID as the lowest account.
    return QStringLiteral("Select ") + k + QStringLiteral(".CariID, ") + k + QStringLiteral(".TempID, Sum(") + h +
           QStringLiteral(".Borc) as TTBorc, Sum(") + h + QStringLiteral(".Alacak) as TTAlacak From ") + k +
           QStringLiteral(" Left Join ") + h + QStringLiteral(" On (") + h + QStringLiteral(".CariID=") + k +
           QStringLiteral(".CariID and ") + h + QStringLiteral(".Silindi<>True and ") + h +
           QStringLiteral(".HareketTurKodu<>3 and (") + h + QStringLiteral(".HareketTurKodu < 100)) Where ") + k +
           QStringLiteral(".Silindi=False and ") + k + QStringLiteral(".CariHesapTurID=0 Group By ") + k +
           QStringLiteral(".CariID, ") + k + QStringLiteral(".TempID Order By ") + k + QStringLiteral(".CariID");
}

QString KategoriEkle()
{
    // Kategoriler carries no table prefix, so it also holds rows of other companies. A TempID is
    // therefore not unique in it, and HesapTuruAktar goes on with the id of the row it just added.
    return QStringLiteral("Insert Into Kategoriler (KatTurID, AnaKatID, KategoriAdi, TempID) Values (2, 0, :KategoriAdi, :TempID)");
}

QString HesapTuruBagla(const QString& onEk)
{
    // Writes the category id and its name into the accounts that carry the sibling's type. Type 0
    // means none and is kept out by the last condition.
    return QStringLiteral("Update ") + onEk +
           QStringLiteral("ChKart Set KategoriID=:KatID, KategoriAdi=:KategoriAdi Where TempKategoriID=:TurID and "
                          "TempKategoriID>0");
}

QString FaturaToplam(const QString& onEk)
{
    // :Tutar stands twice and gets one value, so Tutar and NetTutar stay equal. The names here
    // must match the keys of PaBelgeToplami::degerler.
    return QStringLiteral("Update ") + onEk +
           QStringLiteral("CariHareket Set Tutar=:Tutar, NetTutar=:Tutar, Borc=:Borc, Alacak=:Alacak, "
                          "TutarKDVHaric=:TutarKDVHaric, TutarKDVDahil=:TutarKDVDahil, IskontoTutar=:IskontoTutar, "
                          "KDVTutar=:KDVTutar, TutarYaziIle=' ' Where Silindi=False and CariHareketID=:CariHareketID");
}

QString CariBul(const QString& onEk)
{
    // An account is looked up by its name, the lowest id first. This also finds an account that
    // CariKartAktar brought over under the same name, which is then used instead of a new one.
    return QStringLiteral("Select Top 1 CariID From ") + onEk + QStringLiteral("ChKart Where Unvan=:Unvan Order By CariID");
}

QString HizmetBul(const QString& onEk)
{
    // The same lookup for stock cards, used for the service card behind an income or expense line.
    return QStringLiteral("Select Top 1 StokID From ") + onEk +
           QStringLiteral("StokKart Where StokAdi=:StokAdi Order By StokID");
}

}  // namespace PelmiraSQL

// ================================================================ the import

namespace {

// The names are used twice: KaynakAc opens the files by them, and DosyaSifresi chooses the
// password by comparing them.
const QString kCariHesap = QStringLiteral("CariHesap.Data");
const QString kStok = QStringLiteral("Stok.Data");
const QString kKasa = QStringLiteral("Kasa.Data");
const QString kBanka = QStringLiteral("Banka.Data");
const QString kDepo = QStringLiteral("Depo.Data");
const QString kFatura = QStringLiteral("Fatura.Data");
const QString kCekSenet = QStringLiteral("CekSenet.Data");
const QString kPersonel = QStringLiteral("Personel.Data");
const QString kGelirGider = QStringLiteral("GelirGider1.Data");

// The tables every step writes.
const char* const kHedefTablolar[] = {"ChKart", "StokKart", "DepoTanim", "KasaBankaTanim", "CariHareket"};

// The first card of a sibling id wins.
void paIlkKayit(QHash<int, int>& kartlar, int temp, int id)
{
    // A number of 0 or less means that the source names no card. Keeping the first id agrees with
    // the Min in PelmiraSQL::ilkKart, so both ways of linking choose the same card.
    if (temp > 0 && !kartlar.contains(temp))
        kartlar.insert(temp, id);
}

QVariant paTarihDegeri(const QDateTime& t)
{
    // An invalid date is bound as a NULL of the date type, as in EslesmeleriUygula.
    return t.isValid() ? QVariant(t) : QVariant(QMetaType(QMetaType::QDateTime));
}

}  // namespace

struct TPelmiraAktarim::Hazir {
    // The inserts already prepared, by table name and column list. A statement belongs to the
    // connection and the table prefix it was prepared for, so the map is emptied when the target
    // changes and before the transaction ends.
    std::map<QString, QSqlQuery> sorgular;
};

namespace {

// The local engine keeps more of the ledger's pages in memory while a whole
// company is written and linked in one transaction; as it was afterwards.
struct PaOnbellek {
    // Set only when the larger cache was really switched on; the destructor restores nothing
    // otherwise.
    vn::db::Connection* c = nullptr;
    QVariant eski;
    explicit PaOnbellek(vn::db::Connection* baglanti)
    {
        if (!baglanti || baglanti->kind() != vn::db::Kind::Local)
            return;
        // The old size is read before the change. In SQLite a negative cache_size counts KiB, so
        // -65536 asks for 64 MiB, whatever the page size is.
        eski = baglanti->scalar(QStringLiteral("PRAGMA cache_size"));
        if (eski.isValid() && baglanti->exec(QStringLiteral("PRAGMA cache_size=-65536")))
            c = baglanti;
    }
    ~PaOnbellek()
    {
        if (c)
            c->exec(QStringLiteral("PRAGMA cache_size=%1").arg(eski.toLongLong()));
    }
};

}  // namespace

TPelmiraAktarim::TPelmiraAktarim(TPelmiraKaynak* kaynak) : m_kaynak(kaynak), m_hazir(std::make_unique<Hazir>())
{
    // The clock must run before the first row, because satirYazildi asks it for the elapsed time.
    m_olaySaati.start();
}

// Defined here, where Hazir is complete; a unique_ptr cannot delete an incomplete type.
TPelmiraAktarim::~TPelmiraAktarim() = default;

QStringList TPelmiraAktarim::VeriDosyalari()
{
    // KaynakAc opens all of these before anything is written, so one missing file refuses the
    // whole import.
    return {kCariHesap, kStok, kKasa, kBanka, kDepo, kFatura, kCekSenet, kPersonel, kGelirGider};
}

QString TPelmiraAktarim::DosyaSifresi(const QString& dosyaAdi)
{
    const KurulumAyar& k = KurulumAyar::ortak();
    // Only the file name counts, in any letter case, so a full path and a bare name give the same
    // answer. The invoice file has a setting of its own, the company list and three data files
    // share another, and the remaining files use the general one.
    const QString ad = QFileInfo(dosyaAdi).fileName();
    for (const QString& f : {kFatura})
        if (ad.compare(f, Qt::CaseInsensitive) == 0)
            return k.kardesUrunFaturaDosyaSifresi();
    for (const QString& f : {QStringLiteral("Sirket.Data"), kDepo, kPersonel, kGelirGider})
        if (ad.compare(f, Qt::CaseInsensitive) == 0)
            return k.kardesUrunSirketDosyaSifresi();
    return k.kardesUrunDosyaSifresi();
}

QString TPelmiraAktarim::DosyaYolu(const QString& klasor, const QString& ad)
{
    const QDir d(klasor);
    // The exact name is tried first. On a file system that minds the case, STOK.DATA would
    // otherwise not be found as Stok.Data, so the folder is searched without regard to case. When
    // nothing fits, the path of the name asked for is returned, and the later attempt to open it
    // reports the failure with that name.
    if (!d.exists(ad)) {
        for (const QString& aday : d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            if (aday.compare(ad, Qt::CaseInsensitive) == 0)
                return d.filePath(aday);
    }
    return d.filePath(ad);
}

QString TPelmiraAktarim::VeriKlasoru(const QString& sirketDosyasi, const QString& dizin, const QString& donem)
{
    // The folder is found part by part, so a differing case is bridged at each level. For a
    // company file in /a, the directory Firma\01 and the period 2020 the result is
    // /a/Veri/Firma/01/2020. Leading or doubled separators are skipped.
    QString yol = DosyaYolu(QFileInfo(sirketDosyasi).absolutePath(), QStringLiteral("Veri"));
    // The list names the folder as Windows wrote it.
    for (const QString& parca : QString(dizin).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts))
        yol = DosyaYolu(yol, parca);
    return DosyaYolu(yol, donem.trimmed());
}

QString TPelmiraAktarim::dosya(const QString& ad) const
{
    return DosyaYolu(m_klasor, ad);
}

bool TPelmiraAktarim::oku(const QString& dosyaAdi, const QString& tablo, const TPelmiraKaynak::SatirIsleyici& isle,
                          QString* hata)
{
    if (!m_kaynak) {
        *hata = QStringLiteral("Aktarma kaynağı yok.");
        return false;
    }
    // The reader's text goes into a local first, so *hata changes only on a failed read. The text
    // may be empty when a row handler stopped the reading; such callers keep their own reason.
    QString h;
    if (m_kaynak->tabloOku(dosya(dosyaAdi), tablo, isle, &h))
        return true;
    *hata = h;
    return false;
}

namespace {

// A step's end: done, or refused with why (the window shows it as it is).
TSonuc paSonuc(bool tamam, const QString& hata)
{
    // hata must stay a reference. The callers pass the reading call and the text it fills as
    // arguments of one call, and a copy could be taken before the text is written. As a reference
    // it is read here, after both arguments are evaluated.
    return tamam ? TSonuc::Basarili() : TSonuc::Reddet(hata);
}

TSonuc paRed(const QString& hata)
{
    return TSonuc::Reddet(hata);
}

}  // namespace

TSonuc TPelmiraAktarim::SirketleriOku(const QString& sirketDosyasi, QList<TPelmiraSirket>* sirketler)
{
    // The list is emptied before the checks, so companies of an earlier call cannot remain after a
    // refusal.
    sirketler->clear();
    if (!m_kaynak)
        return TSonuc::Reddet(QStringLiteral("Aktarma kaynağı yok."));
    QString hata;
    // The company list is opened here. DonemleriOku reads another table of the same file without
    // opening it, so it is called after this.
    if (!m_kaynak->dosyaAc(sirketDosyasi, DosyaSifresi(sirketDosyasi), &hata))
        return TSonuc::Reddet(hata);
    return paSonuc(m_kaynak->tabloOku(
                       sirketDosyasi, QStringLiteral("SirketKarti"),
                       [&](const TKaynakSatir& s) {
                           sirketler->append({s.tamsayi(QStringLiteral("SirketKodu")),
                                              s.metin(QStringLiteral("SirketUnvan")), s.metin(QStringLiteral("Dizin"))});
                           return true;
                       },
                       &hata),
                   hata);
}

TSonuc TPelmiraAktarim::DonemleriOku(const QString& sirketDosyasi, int SirketKodu, QList<TPelmiraDonem>* donemler)
{
    donemler->clear();
    if (!m_kaynak)
        return TSonuc::Reddet(QStringLiteral("Aktarma kaynağı yok."));
    QString hata;
    const bool tamam = m_kaynak->tabloOku(
        sirketDosyasi, QStringLiteral("CalismaYili"),
        [&](const TKaynakSatir& s) {
            // The table holds the periods of all companies; rows of another company are passed
            // over and the reading goes on.
            if (s.tamsayi(QStringLiteral("SirketKodu")) == SirketKodu)
                donemler->append({s.tamsayi(QStringLiteral("DooNemID")), SirketKodu, s.metin(QStringLiteral("Donem"))});
            return true;
        },
        &hata);
    // The newest period first.
    std::stable_sort(donemler->begin(), donemler->end(),
                     [](const TPelmiraDonem& a, const TPelmiraDonem& b) { return a.DooNemID > b.DooNemID; });
    return paSonuc(tamam, hata);
}

TSonuc TPelmiraAktarim::KaynakAc(const QString& veriKlasoru)
{
    // The folder is remembered for dosya(), which every later step and also Denetle use to find
    // the files.
    m_klasor = veriKlasoru;
    if (!m_kaynak)
        return TSonuc::Reddet(QStringLiteral("Aktarma kaynağı yok."));
    if (veriKlasoru.isEmpty())
        return TSonuc::Reddet(QStringLiteral("Aktarılacak dönemin klasörü seçilmedi."));
    QString hata;
    // The first file that cannot be opened ends the call with the reader's message. Aktar calls
    // this before SirketYeni, so such a failure leaves no company behind in the database.
    for (const QString& ad : VeriDosyalari())
        if (!m_kaynak->dosyaAc(dosya(ad), DosyaSifresi(ad), &hata))
            return TSonuc::Reddet(hata);
    return TSonuc::Basarili();
}

// ---------------------------------------------------------------- writing

void TPelmiraAktarim::bilgi(const QString& s)
{
    // The callback may be unset; the import then runs without progress messages.
    if (Bilgi)
        Bilgi(s);
}

void TPelmiraAktarim::hata(const QString& s)
{
    // Functions that have a parameter named hata hide this method and cannot call it by its bare
    // name. The steps name their text hataMetni for that reason or another local name.
    if (Hata)
        Hata(s);
}

void TPelmiraAktarim::satirYazildi()
{
    // Called after a successful insert. The window's events are handled at most about every 100
    // ms: handling them for each row would slow the import, and not handling them would freeze the
    // window. 10,000 rows written in 2 seconds cause about 20 calls.
    ++m_yazilan;
    if (OlayIsle && m_olaySaati.elapsed() >= 100) {
        OlayIsle();
        m_olaySaati.restart();
    }
}

void TPelmiraAktarim::satirReddedildi(const QString& satir)
{
    // A refused row is counted and reported, and the step goes on with the next one.
    ++m_reddedilen;
    hata(satir);
}

int TPelmiraAktarim::ekle(const QString& tablo, THedefSatir& s, QString* hata)
{
    // Linking may add columns such as CariID and ChUnvan, so it must come before the column list
    // is read for the key and the statement.
    if (tablo == QLatin1String("CariHareket"))
        bagla(s);
    // The key holds the columns in their order, since the values are bound by position. Two rows
    // with the same columns in another order, or with one column more, get a statement each.
    const QString anahtar = tablo + u'|' + s.sutunlar().join(u',');
    auto it = m_hazir->sorgular.find(anahtar);
    if (it == m_hazir->sorgular.end()) {
        QStringList yerler;
        for (qsizetype i = 0; i < s.sutunlar().size(); ++i)
            yerler << QStringLiteral("?");
        const QString sql = QStringLiteral("Insert Into ") + m_onEk + tablo + QStringLiteral(" (") +
                            s.sutunlar().join(QStringLiteral(", ")) + QStringLiteral(") Values (") +
                            yerler.join(QStringLiteral(", ")) + u')';
        // The translated text is prepared once for each key. A statement that cannot be prepared
        // is not kept, so the next row of this shape tries again.
        QSqlQuery q = m_db->prepare(TFonkDB::MSSQLSorgu(sql, m_tur));
        if (!m_db->lastError().isEmpty()) {
            *hata = m_db->lastError();
            return 0;
        }
        it = m_hazir->sorgular.emplace(anahtar, std::move(q)).first;
    }
    // The values are in the order of the columns and of the question marks, which the single index
    // in THedefSatir guarantees.
    m_db->bind(it->second, s.degerler());
    if (!m_db->execPrepared(it->second)) {
        *hata = m_db->lastError();
        // A refused row is skipped; one that ended the transaction fails the import.
        m_db->forgiveLastFailure();
        return 0;
    }
    // The id is read before another statement runs on the connection. The callers store it in the
    // card maps or as FaturaID, so a row without a usable id counts as a failure.
    const int id = m_db->lastInsertId().toInt();
    if (id <= 0) {
        *hata = QStringLiteral("Eklenen kaydın numarası alınamadı.");
        return 0;
    }
    return id;
}

void TPelmiraAktarim::HazirlariBirak()
{
    m_hazir->sorgular.clear();
}

void TPelmiraAktarim::bagla(THedefSatir& s) const
{
    // Returns a pointer into the map, valid until the map changes, or null when the row has no
    // number or the number is unknown. In the second case the columns are left as they are, and
    // TempIDGuncelle tries again in the database.
    const auto kart = [&s](const QHash<int, Kart>& kartlar, const char* temp) -> const Kart* {
        const int t = s.tamsayi(QLatin1String(temp));
        const auto it = t > 0 ? kartlar.constFind(t) : kartlar.constEnd();
        return it == kartlar.constEnd() ? nullptr : &it.value();
    };
    // A movement with TempCariID 120, whose card was stored as 7, gets CariID 7 and the name of
    // that card. The texts come from the card, so they are the same as those in ChKart.
    if (const Kart* c = kart(m_cariler, "TempCariID")) {
        s.yaz(QStringLiteral("CariID"), c->id);
        s.yaz(QStringLiteral("ChUnvan"), c->ad);
    }
    if (const Kart* k = kart(m_stoklar, "TempStokID")) {
        s.yaz(QStringLiteral("StokID"), k->id);
        s.yaz(QStringLiteral("StokAdi"), k->ad);
        s.yaz(QStringLiteral("StokKoduTXT"), k->kod);
        s.yaz(QStringLiteral("Barkod"), k->barkod);
    }
    // The same for targets that need the id alone.
    const auto no = [&s](const QHash<int, int>& idler, const char* temp, QString sutun) {
        const int t = s.tamsayi(QLatin1String(temp));
        if (t > 0 && idler.contains(t))
            s.yaz(sutun, idler.value(t));
    };
    no(m_depolar, "TempDepoID", QStringLiteral("DepoID"));
    // Cash box and bank numbers may be equal, so the way of payment chooses the map. With a code
    // other than 1 or 2, KasaBankaID keeps what the caller wrote.
    const int odeme = s.tamsayi(QStringLiteral("OdemeKodu"));
    if (odeme == 1)
        no(m_kasalar, "TempKasaID", QStringLiteral("KasaBankaID"));
    else if (odeme == 2)
        no(m_bankalar, "TempBankaID", QStringLiteral("KasaBankaID"));
}

bool TPelmiraAktarim::calistir(const QString& sql, const QVariantMap& degerler, QString* hata)
{
    // For statements run once or with few values; rows in bulk go through ekle and its prepared
    // inserts.
    if (m_db->exec(TFonkDB::MSSQLSorgu(sql, m_tur), degerler))
        return true;
    *hata = m_db->lastError();
    return false;
}

QVariant TPelmiraAktarim::ilkDeger(const QString& sql, const QVariantMap& degerler, bool* tamam, QString* hata)
{
    QSqlQuery q = m_db->query(TFonkDB::MSSQLSorgu(sql, m_tur), degerler);
    // *tamam separates a failed statement from an empty result. Without a row the value is invalid
    // and reads as id 0, which GelirGiderAktar takes as "not there yet" and answers with an
    // insert; after a failure it must not do that.
    if (!q.isActive()) {
        *tamam = false;
        *hata = m_db->lastError();
        return {};
    }
    *tamam = true;
    return q.next() ? q.value(0) : QVariant();
}

QDateTime TPelmiraAktarim::tarih(const TKaynakSatir& s, const QString& sutun, const QString& onMetin, bool kaynakMetni)
{
    const QDateTime t = s.tarih(sutun);
    // Dates from 1990 on are kept. Others are reported and replaced by 01.01.2011, so 30.12.1899
    // gives a message that begins with that date, and the row is still imported. The replacement
    // does not count as a refused row. kaynakMetni false leaves the source date out of the
    // message.
    if (t.isValid() && t.date().year() > 1989)
        return t;
    // An empty date reads as the platform's day zero (1899) and is replaced too.
    const QString kaynak = t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy")) : s.metin(sutun);
    hata(onMetin + (kaynakMetni ? kaynak : QString()) + QStringLiteral("Kaynak Tarihi düzeltildi"));
    return QDateTime(QDate(2011, 1, 1), QTime(0, 0));
}

bool TPelmiraAktarim::hesapSatiriEkle(THedefSatir& s, const QString& hataOnu)
{
    // Must run before ekle, which takes the columns and values as they are then. The result tells
    // the caller whether to report the row as imported; counting and the error report are done
    // here.
    PelmiraHesapSatiri(s);
    QString e;
    if (ekle(QStringLiteral("CariHareket"), s, &e) > 0) {
        satirYazildi();
        return true;
    }
    satirReddedildi(hataOnu + e);
    return false;
}

// ---------------------------------------------------------------- company

void TPelmiraAktarim::HedefAyarla(const TBaglam& b, int SirketID, int DonemID)
{
    m_db = b.baglanti;
    m_tur = b.tur;
    m_sirketID = SirketID;
    m_donemID = DonemID;
    m_onEk = vn::database::SchemaBuild::tabloOnEki(SirketID, DonemID);
    // The statements contain the old prefix and belong to the old connection. The maps hold card
    // ids of the former company, and keeping one would link movements to cards that are not
    // theirs.
    m_hazir->sorgular.clear();
    m_yazilan = m_reddedilen = 0;
    m_cariler.clear();
    m_stoklar.clear();
    m_depolar.clear();
    m_kasalar.clear();
    m_bankalar.clear();
}

bool TPelmiraAktarim::HedefTablolarVar() const
{
    vn::db::Connection* c = m_db;
    if (!c || m_onEk.isEmpty())
        return false;
    // The tables were made a moment ago, and a remembered list of tables could miss them. A
    // missing one is found here, before the steps start to write.
    c->invalidateMetadata();
    for (const char* t : kHedefTablolar)
        if (!c->hasTable(m_onEk + QLatin1String(t)))
            return false;
    return true;
}

TSonuc TPelmiraAktarim::SirketYeni(const TBaglam& b, const QString& sirketAdi, const TTabloKurucu& tablolariKur)
{
    // Cleared first, because Aktar reports these ids after a failure too; an earlier import's
    // company must not appear there.
    m_sirketID = m_donemID = 0;
    m_onEk.clear();
    if (!b.baglanti)
        return TSonuc::Reddet(QStringLiteral("Veritabanı bağlantısı yok."));
    // Marked deleted until SirketiCanlandir, the import's last statement.
    const TSirketEkleSonucu s = SirketEkle(b, sirketAdi, QString(), QStringLiteral("2020"), true);
    // The message of the rule comes first, and the connection's error stands in when that is
    // empty.
    if (!s)
        return TSonuc::Reddet(s.mesaj.isEmpty() ? b.baglanti->lastError() : s.mesaj);
    // The ids and the prefix must be known before the tables are made, since the callback gets the
    // prefix. The callback gives no result back; its success is judged by the tables that exist
    // afterwards.
    HedefAyarla(b, s.SirketID, s.DonemID);
    if (tablolariKur)
        tablolariKur(m_onEk);
    if (!HedefTablolarVar())
        return TSonuc::Reddet(QStringLiteral("Yeni şirketin tabloları kurulamadı."));
    return TSonuc::Basarili();
}

// ---------------------------------------------------------------- cards

TSonuc TPelmiraAktarim::CariKartAktar()
{
    QString hataYeri;
    QString* hataMetni = &hataYeri;
    return paSonuc(oku(kCariHesap, QStringLiteral("ChKart"), [this](const TKaynakSatir& r) {
        THedefSatir h;
        EslesmeleriUygula(PelmiraAlanlari::CariKart(), r, h);
        // The sibling's two lines are joined by a blank and written to both addresses: "A Cad."
        // and "No 5" give "A Cad. No 5" twice. An empty second line leaves the trailing blank.
        const QString adres = r.metin(QStringLiteral("Adres1")) + u' ' + r.metin(QStringLiteral("Adres2"));
        h.yaz(QStringLiteral("Adres1"), adres);
        h.yaz(QStringLiteral("Adres2"), adres);
        QString e;
        if (const int id = ekle(QStringLiteral("ChKart"), h, &e); id > 0) {
            // Filled here for bagla, which is why this step stands before all movements. Only
            // accounts with a number are kept, and for a repeated number the first one. The name
            // is stored along with the id because movement rows repeat it as ChUnvan.
            const int temp = h.tamsayi(QStringLiteral("TempID"));
            if (temp > 0 && !m_cariler.contains(temp))
                m_cariler.insert(temp, {id, h.oku(QStringLiteral("Unvan")).toString(), {}, {}});
            bilgi(r.metin(QStringLiteral("Unvan")) + QStringLiteral(" Cari Aktarıldı-> ") + u'#');
            satirYazildi();
        } else {
            satirReddedildi(QStringLiteral("Cari Kart-> ") + r.metin(QStringLiteral("ChKodu")) + u'#' + e);
        }
        // Going on after a refused card is intended: one bad row does not end the import, and its
        // movements keep a CariID of 0.
        return true;
    }, hataMetni), hataYeri);
}

TSonuc TPelmiraAktarim::StokKartAktar()
{
    QString hataYeri;
    QString* hataMetni = &hataYeri;
    return paSonuc(oku(kStok, QStringLiteral("StokKart"), [this](const TKaynakSatir& r) {
        THedefSatir h;
        EslesmeleriUygula(PelmiraAlanlari::StokKart(), r, h);
        QString e;
        if (const int id = ekle(QStringLiteral("StokKart"), h, &e); id > 0) {
            const int temp = h.tamsayi(QStringLiteral("TempID"));
            // Name, code and barcode are kept beside the id, as a linked movement row repeats all
            // three.
            if (temp > 0 && !m_stoklar.contains(temp))
                m_stoklar.insert(temp, {id, h.oku(QStringLiteral("StokAdi")).toString(),
                                        h.oku(QStringLiteral("StokKoduTXT")).toString(), h.oku(QStringLiteral("Barkod")).toString()});
            bilgi(r.metin(QStringLiteral("StokAdi")) + QStringLiteral(" #Stok Aktarıldı ") + u'#');
            satirYazildi();
        } else {
            satirReddedildi(QStringLiteral("Stok Kart-> ") + r.metin(QStringLiteral("StokKodu")) + u'#' + e);
        }
        return true;
    }, hataMetni), hataYeri);
}

TSonuc TPelmiraAktarim::DepoAktar()
{
    QString hataYeri;
    QString* hataMetni = &hataYeri;
    return paSonuc(oku(kDepo, QStringLiteral("DepoTanim"), [this](const TKaynakSatir& r) {
        THedefSatir h;
        EslesmeleriUygula(PelmiraAlanlari::Depo(), r, h);
        QString e;
        if (const int id = ekle(QStringLiteral("DepoTanim"), h, &e); id > 0) {
            // Movements repeat no text of a store, so the id is enough.
            paIlkKayit(m_depolar, h.tamsayi(QStringLiteral("TempID")), id);
            bilgi(r.metin(QStringLiteral("DepoAdi")) + QStringLiteral(" #Depo Aktarıldı ") + u'#');
            satirYazildi();
        } else {
            satirReddedildi(QStringLiteral("Depo-> ") + r.metin(QStringLiteral("DepoID")) + u'#' + e);
        }
        return true;
    }, hataMetni), hataYeri);
}

TSonuc TPelmiraAktarim::KasaBankaKartAktar()
{
    QString hataYeri;
    QString* hataMetni = &hataYeri;
    const bool bankalar = oku(kBanka, QStringLiteral("BankaTanim"), [this](const TKaynakSatir& r) {
        THedefSatir h;
        // The type is written before the mapped columns, 2 for banks and 1 for cash boxes.
        // TempBaglantilari filters by the same two numbers.
        h.yaz(QStringLiteral("KasaBankaTuru"), 2);
        EslesmeleriUygula(PelmiraAlanlari::Banka(), r, h);
        // The bank's name and branch form the display name, parted by a blank; a cash box takes
        // its name directly from the mapping.
        h.yaz(QStringLiteral("KasaBankaAdi"), r.metin(QStringLiteral("BankaAdi")) + u' ' + r.metin(QStringLiteral("SubeAdi")));
        QString e;
        if (const int id = ekle(QStringLiteral("KasaBankaTanim"), h, &e); id > 0) {
            // Banks and cash boxes have separate maps although they share a table, because their
            // numbers may coincide.
            paIlkKayit(m_bankalar, h.tamsayi(QStringLiteral("TempID")), id);
            bilgi(r.metin(QStringLiteral("BankaAdi")) + QStringLiteral(" #Bank Aktarıldı ") + u'#');
            satirYazildi();
        } else {
            satirReddedildi(QStringLiteral("Banka-> ") + r.metin(QStringLiteral("BankaKodu")) + u'#' + e);
        }
        return true;
    }, hataMetni);
    // A failed read of the banks ends the step before the cash boxes are tried; Aktar then undoes
    // everything.
    if (!bankalar)
        return paRed(hataYeri);
    return paSonuc(oku(kKasa, QStringLiteral("KasaTanim"), [this](const TKaynakSatir& r) {
        THedefSatir h;
        h.yaz(QStringLiteral("KasaBankaTuru"), 1);
        EslesmeleriUygula(PelmiraAlanlari::Kasa(), r, h);
        QString e;
        if (const int id = ekle(QStringLiteral("KasaBankaTanim"), h, &e); id > 0) {
            paIlkKayit(m_kasalar, h.tamsayi(QStringLiteral("TempID")), id);
            bilgi(r.metin(QStringLiteral("KasaAdi")) + QStringLiteral(" #Kasa Aktarıldı ") + u'#');
            satirYazildi();
        } else {
            satirReddedildi(QStringLiteral("Kasa-> ") + r.metin(QStringLiteral("KasaKodu")) + u'#' + e);
        }
        return true;
    }, hataMetni), hataYeri);
}

// ---------------------------------------------------------------- movements

TSonuc TPelmiraAktarim::CariHareketAktar()
{
    QString hataYeri;
    QString* hataMetni = &hataYeri;
    return paSonuc(oku(kCariHesap, QStringLiteral("CariHareket"), [this](const TKaynakSatir& r) {
        const int modul = r.tamsayi(QStringLiteral("ModulID"));
        const int odeme = r.tamsayi(QStringLiteral("OdemeKodu"));
        // Taken are rows with an account that are either module 0 without a payment code or module
        // 4 with one. ModulID 4 with OdemeKodu 1 passes, ModulID 0 with OdemeKodu 1 does not.
        // Cash, bank, cheque, note and invoice movements come from their own files in later steps.
        // A row passed over here is not counted as refused.
        const bool hesap = r.tamsayi(QStringLiteral("ChKodu")) > 0 &&
                           ((modul == 0 && odeme == 0) || (modul == 4 && odeme != 0));
        if (!hesap)
            return true;
        THedefSatir h;
        // PelmiraHesapSatiri writes this code again from the debit, so the source value does not
        // reach the table.
        h.yaz(QStringLiteral("IslemKodu"), r.tamsayi(QStringLiteral("IslemKodu")));
        // Payments booked by the sibling's account module are open-account rows here.
        h.yaz(QStringLiteral("OdemeKodu"), modul == 4 ? 0 : odeme);
        // With OdemeKodu 0 neither bagla nor TempBaglantilari looks for a cash box, so the 0
        // stays.
        h.yaz(QStringLiteral("KasaBankaID"), 0);
        h.yaz(QStringLiteral("TempCariID"), r.tamsayi(QStringLiteral("ChKodu")));
        h.yaz(QStringLiteral("Tarih"), tarih(r, QStringLiteral("Tarih"), {}));
        // Without a due date the column is left out of the insert and the table's own default
        // applies. Unlike Tarih, the date is not replaced or reported when it is unreadable.
        if (!r.bos(QStringLiteral("SonOdemeTarihi")))
            h.yaz(QStringLiteral("VadeTarihi"), paTarihDegeri(r.tarih(QStringLiteral("SonOdemeTarihi"))));
        h.yaz(QStringLiteral("Aciklama"), r.metin(QStringLiteral("Aciklama")));
        h.yaz(QStringLiteral("Borc"), r.sayi(QStringLiteral("Borc")));
        h.yaz(QStringLiteral("Alacak"), r.sayi(QStringLiteral("Alacak")));
        h.yaz(QStringLiteral("Tutar"), r.sayi(QStringLiteral("Tutar")));
        const QString kod = r.metin(QStringLiteral("HareketKodu"));
        if (hesapSatiriEkle(h, QStringLiteral("Cari Hareket-> ") + kod + u'#'))
            bilgi(QStringLiteral("Cari Hareket Aktarıldı-> ") + kod + u'#');
        return true;
    }, hataMetni), hataYeri);
}

TSonuc TPelmiraAktarim::StokHareketAktar()
{
    QString hataYeri;
    QString* hataMetni = &hataYeri;
    return paSonuc(oku(kStok, QStringLiteral("StokHareket"), [this](const TKaynakSatir& r) {
        THedefSatir h;
        h.yaz(QStringLiteral("HareketTurKodu"), 1);
        h.yaz(QStringLiteral("TempCariID"), r.tamsayi(QStringLiteral("ChKodu")));
        h.yaz(QStringLiteral("TempStokID"), r.tamsayi(QStringLiteral("StokKodu")));
        h.yaz(QStringLiteral("TempDepoID"), r.tamsayi(QStringLiteral("DepoID")));
        // The sibling counts the directions the other way round.
        h.yaz(QStringLiteral("IslemKodu"), r.tamsayi(QStringLiteral("IslemKodu")) == 1 ? 0 : 1);
        h.yaz(QStringLiteral("Tarih"), tarih(r, QStringLiteral("Tarih"), {}, false));
        h.yaz(QStringLiteral("Aciklama"), r.metin(QStringLiteral("Aciklama")));
        h.yaz(QStringLiteral("Miktar"), r.sayi(QStringLiteral("Miktar")));
        h.yaz(QStringLiteral("BFiyat"), r.sayi(QStringLiteral("BFiyat")));
        h.yaz(QStringLiteral("KdvDahil"), r.mantik(QStringLiteral("KDVDahil")));
        h.yaz(QStringLiteral("KDVOran"), r.sayi(QStringLiteral("KDVOran")));
        // The first discount rate has no number in the source, the others are IskontoOran2 to
        // IskontoOran5. Special taxes and withholding are not written and count as 0 in the
        // calculation.
        h.yaz(QStringLiteral("IskOran1"), r.sayi(QStringLiteral("IskontoOran")));
        for (int i = 2; i <= 5; ++i)
            h.yaz(QStringLiteral("IskOran%1").arg(i), r.sayi(QStringLiteral("IskontoOran%1").arg(i)));
        PelmiraBelgeSatiri(h);
        QString e;
        if (ekle(QStringLiteral("CariHareket"), h, &e) > 0) {
            bilgi(QStringLiteral("Stok Hareketi Aktarıldı "));
            satirYazildi();
        } else {
            satirReddedildi(QStringLiteral("#Hata-Stok Hareket-> ") + r.metin(QStringLiteral("STHarKodu")) + u'#' + e);
        }
        return true;
    }, hataMetni), hataYeri);
}

namespace {

// What the lines of a document add up to, and where they go.
struct PaBelgeToplami {
    int id = 0;  // the header row; 0 when it was refused
    int islemKodu = 0;
    double Tutar = 0, TutarKDVHaric = 0, TutarKDVDahil = 0, IskontoTutar = 0, KDVTutar = 0;
    // Takes the amounts as PelmiraBelgeSatiri left them in the line, so it is called after that
    // and after the line was stored.
    void ekle(const THedefSatir& s)
    {
        Tutar += s.sayi(QStringLiteral("Tutar"));
        TutarKDVHaric += s.sayi(QStringLiteral("TutarKDVHaric"));
        TutarKDVDahil += s.sayi(QStringLiteral("TutarKDVDahil"));
        IskontoTutar += s.sayi(QStringLiteral("IskontoTutar"));
        KDVTutar += s.sayi(QStringLiteral("KDVTutar"));
    }
    QVariantMap degerler() const
    {
        // The side follows the direction of the header, not that of the lines. A sale with lines
        // of 100 and 50 gives Tutar 150, Borc 150 and Alacak 0; with any other code the 150 goes
        // to Alacak. Both sides are given, so the update also clears the other one.
        const bool cikis = islemKodu == 0;
        return {{QStringLiteral("Tutar"), Tutar},
                {QStringLiteral("Borc"), cikis ? Tutar : 0.0},
                {QStringLiteral("Alacak"), cikis ? 0.0 : Tutar},
                {QStringLiteral("TutarKDVHaric"), TutarKDVHaric},
                {QStringLiteral("TutarKDVDahil"), TutarKDVDahil},
                {QStringLiteral("IskontoTutar"), IskontoTutar},
                {QStringLiteral("KDVTutar"), KDVTutar},
                {QStringLiteral("CariHareketID"), id}};
    }
};

// The header of an invoice or income/expense document before its row event.
void paBelgeBasligi(THedefSatir& h, int islemKodu, double tutar)
{
    // Type 2 is a document's header and type 3 its lines. The amounts written here are
    // placeholders until the totals: PelmiraBelgeSatiri replaces them. As one side is written
    // before the other, the two directions have different column orders and so use two prepared
    // inserts.
    h.yaz(QStringLiteral("HareketTurKodu"), 2);
    h.yaz(QStringLiteral("IslemKodu"), islemKodu);
    h.yaz(QStringLiteral("Tutar"), tutar);
    h.yaz(islemKodu == 0 ? QStringLiteral("Borc") : QStringLiteral("Alacak"), tutar);
}

}  // namespace

TSonuc TPelmiraAktarim::FaturaAktar()
{
    QString hataYeri;
    QString* hataMetni = &hataYeri;
    // Headers first; the lines then find their header by the sibling's
    // invoice number, and the totals are written last with bound values.
    std::vector<PaBelgeToplami> belgeler;
    QHash<int, int> belgeNo;  // FaturaKodu -> index in belgeler
    const bool basliklar = oku(kFatura, QStringLiteral("Faturalar"), [&](const TKaynakSatir& r) {
        const int islem = r.tamsayi(QStringLiteral("IslemKodu"));
        const QString no = r.metin(QStringLiteral("FaturaNO"));
        THedefSatir h;
        paBelgeBasligi(h, islem, r.sayi(QStringLiteral("TopTutar")));
        h.yaz(QStringLiteral("TempCariID"), r.tamsayi(QStringLiteral("CHKodu")));
        h.yaz(QStringLiteral("Aciklama"), no + (islem != 0 ? QStringLiteral("nolu alış faturası")
                                                           : QStringLiteral("nolu satış faturası")));
        h.yaz(QStringLiteral("Tarih"), tarih(r, QStringLiteral("Tarih"), {}));
        h.yaz(QStringLiteral("EvrakNo"), no);
        PelmiraBelgeSatiri(h);
        PaBelgeToplami b;
        b.islemKodu = islem;
        QString e;
        // 0 after a refusal; this marks the entry for the two passes that follow.
        b.id = ekle(QStringLiteral("CariHareket"), h, &e);
        if (b.id > 0) {
            bilgi(QStringLiteral("Fatura Başlığı Aktarıldı "));
            satirYazildi();
        } else {
            satirReddedildi(QStringLiteral("#Hata-Fatura Başlık-> ") + r.metin(QStringLiteral("FaturaKodu")) + u'#' + e);
        }
        const int kod = r.tamsayi(QStringLiteral("FaturaKodu"));
        // For a repeated invoice number the first header gets the lines. The index is the place
        // the entry takes with the push_back below, so it must be read before it. An index also
        // stays valid when the vector grows, which a pointer would not.
        if (!belgeNo.contains(kod))
            belgeNo.insert(kod, int(belgeler.size()));
        belgeler.push_back(b);
        return true;
    }, hataMetni);
    if (!basliklar)
        return paRed(hataYeri);

    const bool satirlar = oku(kFatura, QStringLiteral("FaturaHareket"), [&](const TKaynakSatir& r) {
        const QString hataOnu = QStringLiteral("#Hata-Fatura Hareket-> ") + r.metin(QStringLiteral("FatHarKodu")) + u'#';
        // A line whose invoice was not read is counted as refused and reported; without a header
        // it would have no total to go into.
        const auto it = belgeNo.constFind(r.tamsayi(QStringLiteral("FaturaKodu")));
        if (it == belgeNo.constEnd()) {
            satirReddedildi(hataOnu + QStringLiteral("Faturası bulunamadı; satır aktarılmadı."));
            return true;
        }
        // The reference is safe to hold, as the vector no longer grows during this pass.
        PaBelgeToplami& b = belgeler[size_t(it.value())];
        if (b.id <= 0) {
            satirReddedildi(hataOnu + QStringLiteral("Fatura başlığı aktarılamadığı için satır aktarılmadı."));
            return true;
        }
        THedefSatir h;
        // Ties the line to its header by the new id, not by the sibling's number.
        h.yaz(QStringLiteral("FaturaID"), b.id);
        h.yaz(QStringLiteral("HareketTurKodu"), 3);
        h.yaz(QStringLiteral("TempCariID"), r.tamsayi(QStringLiteral("ChKodu")));
        h.yaz(QStringLiteral("TempStokID"), r.tamsayi(QStringLiteral("StokKodu")));
        h.yaz(QStringLiteral("TempDepoID"), r.tamsayi(QStringLiteral("DepoKodu")));
        h.yaz(QStringLiteral("IslemKodu"), r.tamsayi(QStringLiteral("IslemKodu")));
        h.yaz(QStringLiteral("Tarih"), tarih(r, QStringLiteral("Tarih"), {}));
        h.yaz(QStringLiteral("Aciklama"), r.metin(QStringLiteral("Aciklama")));
        h.yaz(QStringLiteral("Miktar"), r.sayi(QStringLiteral("Miktar")));
        h.yaz(QStringLiteral("BFiyat"), r.sayi(QStringLiteral("BFiyat")));
        h.yaz(QStringLiteral("KdvDahil"), r.mantik(QStringLiteral("KDVDahil")));
        h.yaz(QStringLiteral("KDVOran"), r.sayi(QStringLiteral("KDVOran")));
        // Replaced by the calculation in PelmiraBelgeSatiri, which works from the rates.
        h.yaz(QStringLiteral("KDVTutar"), r.sayi(QStringLiteral("KDVTutar")));
        h.yaz(QStringLiteral("IskOran1"), r.sayi(QStringLiteral("IskontoOran")));
        for (int i = 2; i <= 5; ++i)
            h.yaz(QStringLiteral("IskOran%1").arg(i), r.sayi(QStringLiteral("IskontoOran%1").arg(i)));
        h.yaz(QStringLiteral("OTVOran"), r.sayi(QStringLiteral("OTVOran")));
        h.yaz(QStringLiteral("OIVOran"), r.sayi(QStringLiteral("OIVOran")));
        PelmiraBelgeSatiri(h);
        QString e;
        if (ekle(QStringLiteral("CariHareket"), h, &e) > 0) {
            // Added only after the insert succeeded, so the header's total is the sum of the lines
            // that are really there. If lines of 100 and 50 are read and the second is refused,
            // the header says 100.
            b.ekle(h);
            bilgi(QStringLiteral("Fatura Hareketleri Aktarıldı "));
            satirYazildi();
        } else {
            satirReddedildi(hataOnu + e);
        }
        return true;
    }, hataMetni);
    if (!satirlar)
        return paRed(hataYeri);

    // Runs after all lines, since lines of different invoices may be mixed in the source. A header
    // without lines gets totals of 0.
    for (const PaBelgeToplami& b : belgeler) {
        if (b.id <= 0)
            continue;
        // The header's own row: a failure here is the connection's, not the row's.
        if (!calistir(PelmiraSQL::FaturaToplam(m_onEk), b.degerler(), hataMetni))
            return paRed(hataYeri);
    }
    return TSonuc::Basarili();
}

bool TPelmiraAktarim::cekSenetAktar(const QString& tablo, int HareketTurKodu, const QString& ad, QString* hataMetni)
{
    return oku(kCekSenet, tablo, [&](const TKaynakSatir& r) {
        // A cheque or note without an account has no balance to go to and is passed over without
        // being counted.
        if (r.tamsayi(QStringLiteral("CariID")) <= 0)
            return true;
        THedefSatir h;
        h.yaz(QStringLiteral("HareketTurKodu"), HareketTurKodu);
        h.yaz(QStringLiteral("IslemKodu"), r.tamsayi(QStringLiteral("IslemKodu")));
        h.yaz(QStringLiteral("KasaBankaID"), 0);
        h.yaz(QStringLiteral("TempCariID"), r.tamsayi(QStringLiteral("CariID")));
        h.yaz(QStringLiteral("Tarih"), tarih(r, QStringLiteral("Tarih"), {}));
        if (!r.bos(QStringLiteral("VadeTarihi")))
            h.yaz(QStringLiteral("VadeTarihi"), paTarihDegeri(r.tarih(QStringLiteral("VadeTarihi"))));
        h.yaz(QStringLiteral("Aciklama"), r.metin(QStringLiteral("Aciklama")));
        // Bank, branch, account number and account name go into one text, parted by blanks; empty
        // parts leave their blanks.
        h.yaz(QStringLiteral("CS_BankaBilgisi"), r.metin(QStringLiteral("BankaAdi")) + u' ' +
                                                     r.metin(QStringLiteral("BankaSubeAdi")) + u' ' +
                                                     r.metin(QStringLiteral("BankaHesapNo")) + u' ' +
                                                     r.metin(QStringLiteral("BankaHesapAdi")));
        h.yaz(QStringLiteral("CS_KesideYeri"), r.metin(QStringLiteral("KesideYeri")));
        h.yaz(QStringLiteral("CS_KimeAitKodu"), r.tamsayi(QStringLiteral("KimeAitKodu")));
        h.yaz(QStringLiteral("CS_EvrakDurumKodu"), r.tamsayi(QStringLiteral("EvrakDurumKodu")));
        h.yaz(QStringLiteral("Borc"), r.sayi(QStringLiteral("Borc")));
        h.yaz(QStringLiteral("Alacak"), r.sayi(QStringLiteral("Alacak")));
        h.yaz(QStringLiteral("Tutar"), r.sayi(QStringLiteral("Tutar")));
        // The row has no OdemeKodu, so PelmiraHesapSatiri treats it as open account. The text of
        // the movement serves as its mark in an error message.
        if (hesapSatiriEkle(h, QStringLiteral("#Hata-") + ad + QStringLiteral("-> ") + r.metin(QStringLiteral("Aciklama")) + u'#'))
            bilgi(ad + QStringLiteral(" Aktarıldı "));
        return true;
    }, hataMetni);
}

TSonuc TPelmiraAktarim::CekAktar()
{
    QString hataYeri;
    QString* hataMetni = &hataYeri;
    // Type 5 marks cheques; the two kinds differ in their table, this code and the name in the
    // messages.
    return paSonuc(cekSenetAktar(QStringLiteral("CekKayit"), 5, QStringLiteral("Çek Hareketi"), hataMetni), hataYeri);
}

TSonuc TPelmiraAktarim::SenetAktar()
{
    QString hataYeri;
    QString* hataMetni = &hataYeri;
    // Type 4 marks notes.
    return paSonuc(cekSenetAktar(QStringLiteral("SenetKayit"), 4, QStringLiteral("Senet Hareketi"), hataMetni), hataYeri);
}

void TPelmiraAktarim::kasaBankaHareketi(const TKaynakSatir& r, bool banka)
{
    THedefSatir h;
    h.yaz(QStringLiteral("IslemKodu"), r.tamsayi(QStringLiteral("IslemKodu")));
    // This code decides whether the number below is looked up among the banks or the cash boxes,
    // both in bagla and in TempBaglantilari.
    h.yaz(QStringLiteral("OdemeKodu"), banka ? 2 : 1);
    if (banka) {
        h.yaz(QStringLiteral("TempKasaID"), 0);
        h.yaz(QStringLiteral("TempBankaID"), r.tamsayi(QStringLiteral("BankaKodu")));
    } else {
        h.yaz(QStringLiteral("TempKasaID"), r.tamsayi(QStringLiteral("KasaKodu")));
    }
    h.yaz(QStringLiteral("TempCariID"), r.tamsayi(QStringLiteral("ChKodu")));
    // Read once for both date columns, so an unusable date is reported a single time.
    const QDateTime t = tarih(r, QStringLiteral("Tarih"), {});
    h.yaz(QStringLiteral("Tarih"), t);
    h.yaz(QStringLiteral("OdemeTarihi"), t);
    h.yaz(QStringLiteral("Aciklama"), r.metin(QStringLiteral("Aciklama")));
    // The sides are seen from the account: money leaving the cash box is its debit and money
    // coming in its credit. A receipt with Giren 200 and no Tutar is stored as Alacak 200, Tutar
    // 200 and IslemKodu 1.
    h.yaz(QStringLiteral("Borc"), r.sayi(QStringLiteral("Cikan")));
    h.yaz(QStringLiteral("Alacak"), r.sayi(QStringLiteral("Giren")));
    h.yaz(QStringLiteral("Tutar"), r.sayi(QStringLiteral("Tutar")));
    const QString kod = r.metin(banka ? QStringLiteral("BankaHareketKodu") : QStringLiteral("KasaHareketKodu"));
    const QString hataOnu = (banka ? QStringLiteral("Banka Hareketleri-> ") : QStringLiteral("Kasa Hareketleri-> ")) + kod + u'#';
    if (hesapSatiriEkle(h, hataOnu))
        bilgi(QStringLiteral("Aktarıldı-> ") + kod + u'#');
}

TSonuc TPelmiraAktarim::KasaHareketAktar()
{
    QString hataYeri;
    QString* hataMetni = &hataYeri;
    // In the order of the sibling's movement numbers.
    std::vector<TKaynakSatir> satirlar;
    if (!oku(kKasa, QStringLiteral("KasaHareket"), [&](const TKaynakSatir& r) {
            satirlar.push_back(r);
            return true;
        }, hataMetni))
        return paRed(hataYeri);
    std::stable_sort(satirlar.begin(), satirlar.end(), [](const TKaynakSatir& a, const TKaynakSatir& b) {
        return a.sayi(QStringLiteral("KasaHareketKodu")) < b.sayi(QStringLiteral("KasaHareketKodu"));
    });
    for (const TKaynakSatir& r : satirlar)
        kasaBankaHareketi(r, false);
    return TSonuc::Basarili();
}

TSonuc TPelmiraAktarim::BankaHareketAktar()
{
    QString hataYeri;
    QString* hataMetni = &hataYeri;
    return paSonuc(oku(kBanka, QStringLiteral("BankaHareket"), [this](const TKaynakSatir& r) {
        kasaBankaHareketi(r, true);
        return true;
    }, hataMetni), hataYeri);
}

TSonuc TPelmiraAktarim::GelirGiderAktar()
{
    QString hataYeri;
    QString* hataMetni = &hataYeri;
    // The account and the header belong to the step: their failure ends
    // the import. The service card and the line are rows like any other.
    QString son;
    const bool tamam = oku(kGelirGider, QStringLiteral("GelirGiderHareket"), [&](const TKaynakSatir& r) {
        // The joined name, such as "Kira-Belediye", identifies both the account and the service
        // card. Rows with the same pair therefore share one account and one card.
        const QString ad = r.metin(QStringLiteral("GGAdi")) + u'-' + r.metin(QStringLiteral("KurumKisiAdi"));
        const int islem = r.tamsayi(QStringLiteral("IslemKodu"));
        const double tutar = r.sayi(QStringLiteral("Tutar"));
        bool calisti = false;
        // Looked up in the database for each row, so an account added for an earlier row is found
        // again. A failed query stops the reading with its reason in son; id 0 means there is none
        // yet.
        int cari = ilkDeger(PelmiraSQL::CariBul(m_onEk), {{QStringLiteral("Unvan"), ad}}, &calisti, &son).toInt();
        if (!calisti)
            return false;
        if (cari <= 0) {
            THedefSatir k;
            k.yaz(QStringLiteral("Unvan"), ad);
            cari = ekle(QStringLiteral("ChKart"), k, &son);
            if (cari <= 0)
                return false;
            satirYazildi();
        }
        // One date for header and line, and one message when it has to be replaced.
        const QDateTime t = tarih(r, QStringLiteral("Tarih"), QStringLiteral("Gelir/Gider : "));
        THedefSatir b;
        paBelgeBasligi(b, islem, tutar);
        b.yaz(QStringLiteral("FaturaTurID"), 1);
        // The id is known, so it is written directly. Without a TempCariID neither bagla nor
        // TempBaglantilari touches the row.
        b.yaz(QStringLiteral("CariID"), cari);
        b.yaz(QStringLiteral("Aciklama"), islem != 0 ? QStringLiteral("Gider faturası ") : QStringLiteral("Gelir Faturası "));
        b.yaz(QStringLiteral("Tarih"), t);
        b.yaz(QStringLiteral("EvrakNo"), r.metin(QStringLiteral("GelGidID")));
        b.yaz(QStringLiteral("ChUnvan"), ad);
        PelmiraBelgeSatiri(b);
        PaBelgeToplami toplam;
        toplam.islemKodu = islem;
        toplam.id = ekle(QStringLiteral("CariHareket"), b, &son);
        if (toplam.id <= 0)
            return false;
        satirYazildi();

        const QString hataOnu = QStringLiteral("#Hata-Fatura Hareket-> ") + r.metin(QStringLiteral("GGHareketID")) + u'#';
        QString e;
        // From here on errors go to e, not to son: a missing service card costs this line, not the
        // whole import. calisti is set anew by this query, and a card is added only when it ran
        // and found nothing.
        int hizmet = ilkDeger(PelmiraSQL::HizmetBul(m_onEk), {{QStringLiteral("StokAdi"), ad}}, &calisti, &e).toInt();
        if (calisti && hizmet <= 0) {
            THedefSatir s;
            s.yaz(QStringLiteral("StokTurKodu"), 1);
            s.yaz(QStringLiteral("StokAdi"), ad);
            s.yaz(QStringLiteral("BagliCariID"), cari);
            hizmet = ekle(QStringLiteral("StokKart"), s, &e);
            if (hizmet > 0)
                satirYazildi();
        }
        if (hizmet > 0) {
            THedefSatir h;
            h.yaz(QStringLiteral("FaturaID"), toplam.id);
            h.yaz(QStringLiteral("HareketTurKodu"), 3);
            h.yaz(QStringLiteral("CariID"), cari);
            h.yaz(QStringLiteral("ChUnvan"), ad);
            h.yaz(QStringLiteral("DepoID"), 0);
            h.yaz(QStringLiteral("IslemKodu"), islem);
            h.yaz(QStringLiteral("Tarih"), t);
            h.yaz(QStringLiteral("StokID"), hizmet);
            h.yaz(QStringLiteral("StokAdi"), r.metin(QStringLiteral("GGAdi")));
            h.yaz(QStringLiteral("Aciklama"), QStringLiteral("Gelir Gider işlemi"));
            // One piece at the full amount, VAT included. The rates are all written as 0, so no
            // discount or tax changes the amount, and Borc or Alacak follows from islem as for an
            // invoice line.
            h.yaz(QStringLiteral("Miktar"), 1);
            h.yaz(QStringLiteral("BFiyat"), tutar);
            h.yaz(QStringLiteral("KdvDahil"), true);
            for (const char* sifir : {"KDVOran", "IskOran1", "IskOran2", "IskOran3", "IskOran4", "IskOran5", "OTVOran", "OIVOran"})
                h.yaz(QLatin1String(sifir), 0.0);
            h.yaz(QStringLiteral("KDVTutar"), tutar);
            PelmiraBelgeSatiri(h);
            if (ekle(QStringLiteral("CariHareket"), h, &e) > 0) {
                // toplam is still 0 when the line or its card was refused; the header then keeps
                // its row with totals of 0.
                toplam.ekle(h);
                bilgi(QStringLiteral("Gelir Gider Fatura Hareketleri Aktarıldı "));
                satirYazildi();
            } else {
                satirReddedildi(hataOnu + e);
            }
        } else {
            satirReddedildi(hataOnu + e);
        }
        // The header's totals, whatever became of its line.
        return calistir(PelmiraSQL::FaturaToplam(m_onEk), toplam.degerler(), &son);
    }, hataMetni);
    // son is filled only where a handler stopped the reading or the totals failed. It replaces
    // whatever oku wrote, since the reader cannot know why the handler gave up.
    if (!son.isEmpty())
        *hataMetni = QStringLiteral("Gelir/Gider aktarılamadı: ") + son;
    // Both are tested, so a stopped reading fails the step even if oku reports it as finished.
    return paSonuc(tamam && son.isEmpty(), hataYeri);
}

// ---------------------------------------------------------------- links, staff, account types

TSonuc TPelmiraAktarim::TempIDGuncelle()
{
    QString hataYeri;
    QString* hataMetni = &hataYeri;
    bilgi(QStringLiteral("Temp Aktarması Başlatılıyor "));
    // Parallel to the statements of TempBaglantilari; a new link needs its name at the same place.
    static const char* const adlar[] = {"Cari", "Stok", "Depo", "Kasa", "Banka"};
    // Runs after the movements, to link those that bagla left at 0, and before PersonelAktar. The
    // statements match cards by TempID without regard to the account type, so staff cards already
    // present could take movements of an ordinary account with the same number.
    const QStringList baglantilar = PelmiraSQL::TempBaglantilari(m_tur, m_onEk);
    for (qsizetype i = 0; i < baglantilar.size(); ++i) {
        // query is used instead of calistir because the number of linked rows is shown.
        QSqlQuery q = m_db->query(TFonkDB::MSSQLSorgu(baglantilar.at(i), m_tur));
        if (!q.isActive() && !m_db->lastError().isEmpty()) {
            *hataMetni = QStringLiteral("Kayıtlar bağlanamadı: ") + m_db->lastError();
            return paRed(hataYeri);
        }
        bilgi(QStringLiteral("Temp Yapılandırıldı > ") + QString::fromUtf8(adlar[i]) + QStringLiteral(": ") +
              QString::number(q.numRowsAffected()));
        // A statement here covers the whole ledger and does not pass through satirYazildi, so the
        // window's events are handled after each one.
        if (OlayIsle)
            OlayIsle();
    }
    return TSonuc::Basarili();
}

TSonuc TPelmiraAktarim::PersonelAktar()
{
    QString hataYeri;
    QString* hataMetni = &hataYeri;
    // Each staff member's balance with the sibling: credit minus debit.
    QHash<int, double> bakiyeler;
    if (!oku(kPersonel, QStringLiteral("PersHareket"), [&](const TKaynakSatir& r) {
            // A staff member seen for the first time starts at 0. Credits of 1000 and debits of
            // 1300 give -300.
            bakiyeler[r.tamsayi(QStringLiteral("PersID"))] += r.sayi(QStringLiteral("Alacak")) - r.sayi(QStringLiteral("Borc"));
            return true;
        }, hataMetni))
        return paRed(hataYeri);
    // Taken once, so all carried balances have the same date even if the import runs past
    // midnight.
    const QDateTime bugun(QDate::currentDate(), QTime(0, 0));
    return paSonuc(oku(kPersonel, QStringLiteral("PersKayit"), [&](const TKaynakSatir& r) {
        const int pers = r.tamsayi(QStringLiteral("PersID"));
        if (pers <= 0)
            return true;
        THedefSatir k;
        // Type 1 marks staff and keeps these accounts out of Denetim, which compares type 0 alone.
        // They are not put into m_cariler either, since a PersID may equal the number of an
        // ordinary account.
        k.yaz(QStringLiteral("CariHesapTurID"), 1);
        EslesmeleriUygula(PelmiraAlanlari::Personel(), r, k);
        QString e;
        const int cari = ekle(QStringLiteral("ChKart"), k, &e);
        if (cari <= 0) {
            satirReddedildi(QStringLiteral("Personel-> ") + QString::number(pers) + u'#' + e);
            return true;
        }
        satirYazildi();
        // The sibling's staff movements are not copied one by one; a single row carries the
        // balance. Somebody without movements gets a row of 0.
        const double bakiye = bakiyeler.value(pers);
        THedefSatir h;
        h.yaz(QStringLiteral("HareketTurKodu"), 50);
        h.yaz(QStringLiteral("CariID"), cari);
        h.yaz(QStringLiteral("Tarih"), bugun);
        h.yaz(QStringLiteral("Aciklama"), QStringLiteral("Personel Maaş / Ödeme  Devri"));
        h.yaz(QStringLiteral("OdemeKodu"), 0);
        // A positive balance goes to the credit, any other to the debit without its sign: -300
        // gives Borc 300, Alacak 0, Tutar 300. PelmiraHesapSatiri sets IslemKodu again from the
        // debit, so a balance of 0 ends with code 1.
        h.yaz(QStringLiteral("IslemKodu"), bakiye > 0 ? 1 : 0);
        h.yaz(QStringLiteral("Borc"), bakiye > 0 ? 0.0 : -bakiye);
        h.yaz(QStringLiteral("Alacak"), bakiye > 0 ? bakiye : 0.0);
        h.yaz(QStringLiteral("Tutar"), bakiye > 0 ? bakiye : -bakiye);
        if (hesapSatiriEkle(h, QStringLiteral("Personel Devri-> ") + QString::number(pers) + u'#'))
            bilgi(r.metin(QStringLiteral("AdiSoyadi")) + QStringLiteral(" Personel  Aktarıldı-> ") + u'#');
        return true;
    }, hataMetni), hataYeri);
}

TSonuc TPelmiraAktarim::HesapTuruAktar()
{
    QString hataYeri;
    QString* hataMetni = &hataYeri;
    // Each type becomes a category of this import, and the accounts of the
    // type are linked to that row (not to another import's row with the
    // same sibling id).
    QString son;
    const bool tamam = oku(kCariHesap, QStringLiteral("CariHesapTuru"), [&](const TKaynakSatir& r) {
        const int tur = r.tamsayi(QStringLiteral("TurID"));
        const QString ad = r.metin(QStringLiteral("HesapTuru")) + QStringLiteral(" (") +
                           r.metin(QStringLiteral("HesapTuruKodu")) + QStringLiteral(") ");
        QString e;
        // A type that cannot be added is refused like a row: its accounts keep no category and the
        // import goes on.
        if (!calistir(PelmiraSQL::KategoriEkle(), {{QStringLiteral("KategoriAdi"), ad}, {QStringLiteral("TempID"), tur}}, &e)) {
            satirReddedildi(QStringLiteral("Hesap Türü-> ") + ad + u'#' + e);
            return true;
        }
        // Read directly after the insert, before the update below runs on the same connection.
        const int kat = m_db->lastInsertId().toInt();
        satirYazildi();
        // Needs the account cards of CariKartAktar, which hold the type in TempKategoriID. A
        // failure here is no matter of a single row, so it stops the reading and fails the step.
        if (tur > 0 && !calistir(PelmiraSQL::HesapTuruBagla(m_onEk),
                                 {{QStringLiteral("KatID"), kat}, {QStringLiteral("KategoriAdi"), ad}, {QStringLiteral("TurID"), tur}},
                                 &son))
            return false;
        bilgi(ad + QStringLiteral(" Hesap Türü Aktarıldı-> ") + u'#');
        return true;
    }, hataMetni);
    if (!son.isEmpty())
        *hataMetni = QStringLiteral("Hesap türleri bağlanamadı: ") + son;
    return paSonuc(tamam && son.isEmpty(), hataYeri);
}

// ---------------------------------------------------------------- the whole import

TSonuc TPelmiraAktarim::SirketiCanlandir()
{
    // Refuses without a target, so an empty id cannot reach the update. As the last step of the
    // transaction it makes the company visible together with its records or not at all.
    if (!m_db || m_sirketID <= 0 || m_donemID <= 0)
        return TSonuc::Reddet(QStringLiteral("Canlandırılacak aktarma şirketi yok."));
    TBaglam b;
    b.baglanti = m_db;
    b.tur = m_tur;
    const TSonuc s = SirketDonemCanlandir(b, m_sirketID, m_donemID);
    // A success or a failure with its own message is passed on; a failure without one means that
    // no company row was changed, and gets a text here.
    if (s || !s.mesaj.isEmpty())
        return s;
    return TSonuc::Reddet(QStringLiteral("Aktarma şirketi bulunamadı."));
}

TPelmiraSonucu TPelmiraAktarim::Aktar(const TBaglam& b, const QString& veriKlasoru, const QString& sirketAdi,
                                      const TTabloKurucu& tablolariKur)
{
    TPelmiraSonucu sonuc;
    // Replaces only the TSonuc part of the result, so the ids set before stay in it, after a
    // failure as well.
    const auto bitir = [&sonuc](TSonuc s) {
        static_cast<TSonuc&>(sonuc) = std::move(s);
        return sonuc;
    };
    // Reset here too, because a refusal by KaynakAc comes before HedefAyarla would do it.
    m_yazilan = m_reddedilen = 0;
    bilgi(QStringLiteral("Aktarma Şirketi Oluşturuldu"));
    if (TSonuc k = KaynakAc(veriKlasoru); !k)
        return bitir(k);
    // Runs before the transaction below, so the company and its tables remain when the import is
    // undone.
    if (TSonuc y = SirketYeni(b, sirketAdi, tablolariKur); !y) {
        // Both are 0 when the company could not be added; otherwise they name it even though its
        // tables failed.
        sonuc.SirketID = m_sirketID;
        sonuc.DonemID = m_donemID;
        return bitir(TSonuc::Reddet(QStringLiteral("Bir Hata Oluştu\r") + y.mesaj));
    }
    sonuc.SirketID = m_sirketID;
    sonuc.DonemID = m_donemID;

    QString hataMetni;
    using Adim = TSonuc (TPelmiraAktarim::*)();
    // The order is binding. Cards fill the maps that movements are linked with, the links must
    // come before the staff cards, the account types need the accounts, and the revival has to be
    // last.
    static constexpr Adim adimlar[] = {
        &TPelmiraAktarim::CariKartAktar,    &TPelmiraAktarim::StokKartAktar,     &TPelmiraAktarim::DepoAktar,
        &TPelmiraAktarim::KasaBankaKartAktar, &TPelmiraAktarim::CariHareketAktar, &TPelmiraAktarim::StokHareketAktar,
        &TPelmiraAktarim::FaturaAktar,      &TPelmiraAktarim::CekAktar,          &TPelmiraAktarim::SenetAktar,
        &TPelmiraAktarim::KasaHareketAktar, &TPelmiraAktarim::BankaHareketAktar, &TPelmiraAktarim::GelirGiderAktar,
        &TPelmiraAktarim::TempIDGuncelle,   &TPelmiraAktarim::PersonelAktar,     &TPelmiraAktarim::HesapTuruAktar,
        &TPelmiraAktarim::SirketiCanlandir,
    };
    bool tamam = true;
    {
        // Declared before the transaction and thus destroyed after it: the cache gets its old size
        // back once the transaction has ended.
        const PaOnbellek onbellek(m_db);
        vn::db::Transaction t(*m_db);
        tamam = t.ok();
        if (!tamam)
            hataMetni = m_db->lastError();
        for (Adim adim : adimlar) {
            // Covers a transaction that did not start as well as a failed step; the remaining
            // steps are passed over and the first reason is kept.
            if (!tamam)
                break;
            const TSonuc a = (this->*adim)();
            tamam = a.tamam();
            if (!tamam)
                hataMetni = a.mesaj;
        }
        // The commit can fail as well, and the import counts as done only when it succeeded.
        if (tamam && !t.commit()) {
            tamam = false;
            hataMetni = m_db->lastError();
        }
        // Prepared statements end with the transaction.
        HazirlariBirak();
    }
    if (!tamam) {
        // Nothing of the import was committed: the company stays marked deleted.
        const QString mesaj = hataMetni + QStringLiteral("\rAktarma durduruldu: aktarılan kayıtlar geri alındı, yeni "
                                                         "şirket silindi olarak işaretlendi.");
        // The text goes to the error callback and also into the result, so a caller that shows
        // both will show it twice.
        hata(mesaj);
        return bitir(TSonuc::Reddet(mesaj));
    }
    return bitir(TSonuc::Basarili());
}

// ---------------------------------------------------------------- check

TSonuc TPelmiraAktarim::Denetle(QList<TDenetimSatiri>* satirlar)
{
    QString hataYeri;
    QString* hataMetni = &hataYeri;
    satirlar->clear();
    // Needs the prefix and the folder of an import made with this object; the files are those
    // KaynakAc opened.
    if (m_onEk.isEmpty() || !m_db) {
        return TSonuc::Reddet(QStringLiteral("Denetlenecek aktarma yok: önce aktarmayı başlatın."));
    }
    // The sibling's side: every account, and the sums of its movements.
    QHash<int, QPair<double, double>> toplamlar;
    if (!oku(kCariHesap, QStringLiteral("CariHareket"), [&](const TKaynakSatir& r) {
            // All movements of the account count here, also those CariHareketAktar passes over,
            // since they reach the ledger through other steps. Accounts without movements read as
            // 0 below.
            auto& t = toplamlar[r.tamsayi(QStringLiteral("ChKodu"))];
            t.first += r.sayi(QStringLiteral("Borc"));
            t.second += r.sayi(QStringLiteral("Alacak"));
            return true;
        }, hataMetni))
        return paRed(hataYeri);
    if (!oku(kCariHesap, QStringLiteral("ChKart"), [&](const TKaynakSatir& r) {
            TDenetimSatiri d;
            d.ChKodu = r.tamsayi(QStringLiteral("ChKodu"));
            d.Unvan = r.metin(QStringLiteral("Unvan"));
            d.KaynakBorc = toplamlar.value(d.ChKodu).first;
            d.KaynakAlacak = toplamlar.value(d.ChKodu).second;
            satirlar->append(d);
            return true;
        }, hataMetni))
        return paRed(hataYeri);

    // This system's side: one grouped query; the first account with the id wins.
    QSqlQuery q = m_db->query(TFonkDB::MSSQLSorgu(PelmiraSQL::Denetim(m_onEk), m_tur));
    // The accounts are in the list already when this fails; they have no sums of this system yet,
    // so the result must be looked at first.
    if (!q.isActive()) {
        return TSonuc::Reddet(m_db->lastError());
    }
    QHash<int, QPair<double, double>> hedef;
    while (q.next()) {
        // Columns 1 to 3 are TempID, debit and credit. A NULL sum of an account without movements
        // reads as 0. The rows come by rising CariID, so keeping the first one chooses the card
        // that the linking chose.
        const int temp = q.value(1).toInt();
        if (!hedef.contains(temp))
            hedef.insert(temp, {q.value(2).toDouble(), q.value(3).toDouble()});
    }
    for (TDenetimSatiri& d : *satirlar) {
        const auto it = hedef.constFind(d.ChKodu);
        // Tells an account that is missing here from one whose sums are 0. For a missing one the
        // target sums are not filled.
        d.HedefVar = it != hedef.constEnd();
        if (d.HedefVar) {
            d.HedefBorc = it->first;
            d.HedefAlacak = it->second;
        }
    }
    return TSonuc::Basarili();
}
