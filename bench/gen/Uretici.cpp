/*
 * Fills an empty database with the cards and movements of a made-up company. calistir runs the
 * steps in order: hazirla prepares tables and days, kartlar writes the cards and fills the pools,
 * the movement steps draw from those pools and write ledger rows, bitir stores the number series
 * and builds the indexes. The steps share the state in Ic: the random stream zar, the last ledger
 * id, the number series and one bulk writer. A ledger row is taken with yeniHareket, filled,
 * possibly marked deleted with sil, and then passed to say, which adds it to the expected
 * balances.
 */
#include "bench/gen/Uretici.h"

#include "bench/gen/Sozluk.h"
#include "bench/gen/TopluEkleme.h"
#include "core/FonkStok.h"
#include "core/SayiYazi.h"
#include "common/SchemaBuild.h"
#include "common/SchemaCatalog.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace vn::gen {

// ================================================================ options

bool Secenekler::hazirBoyut(const QString& ad, Secenekler* s)
{
    // Starts from the default settings, so a field that the chosen size does not name gets its
    // default and not the caller's value. Company, period and last day therefore have to be set
    // after this call.
    Secenekler y;
    if (ad == QLatin1String("small")) {
        y.cariSayisi = 200;
        y.hareketSayisi = 2000;
        y.stokSayisi = 500;
        y.faturaSayisi = 200;
        y.faturaSatirSayisi = 2000;
        y.irsaliyeSayisi = 50;
        y.irsaliyeSatirSayisi = 200;
        y.perakendeSayisi = 200;
        y.perakendeSatirSayisi = 600;
        y.receteSayisi = 20;
        y.uretimSayisi = 200;
    } else if (ad == QLatin1String("medium")) {
        y.cariSayisi = 2000;
        y.hareketSayisi = 100000;
        y.stokSayisi = 10000;
        y.faturaSayisi = 10000;
        y.faturaSatirSayisi = 100000;
        y.irsaliyeSayisi = 5000;
        y.irsaliyeSatirSayisi = 20000;
        y.perakendeSayisi = 20000;
        y.perakendeSatirSayisi = 60000;
        y.receteSayisi = 200;
        y.uretimSayisi = 2000;
    } else if (ad == QLatin1String("large")) {
        y.cariSayisi = 10000;
        y.hareketSayisi = 1000000;
        y.stokSayisi = 100000;
        y.faturaSayisi = 100000;
        y.faturaSatirSayisi = 1000000;
        y.irsaliyeSayisi = 50000;
        y.irsaliyeSatirSayisi = 200000;
        y.perakendeSayisi = 200000;
        y.perakendeSatirSayisi = 600000;
        y.receteSayisi = 2000;
        y.uretimSayisi = 20000;
        y.gelGidSayisi = 50000;
        y.gelGidSatirSayisi = 100000;
        y.siparisSayisi = 50000;
        y.siparisSatirSayisi = 250000;
        y.yilSayisi = 10;
    } else {
        // An unknown name leaves the caller's settings untouched.
        return false;
    }
    // The seed is the one value carried over from the caller, so it may be set before the size is
    // chosen.
    y.tohum = s->tohum;
    *s = y;
    return true;
}

// Puts the settings into one line of text, so two runs can be compared by it. The parts for income
// documents and for orders appear only when their counts are above zero; a run without them keeps
// the shorter text.
QString Secenekler::imza() const
{
    // The arg calls fill the placeholders in number order, so a new value needs its placeholder
    // and its arg call at matching places.
    return QStringLiteral("v5 cari=%1 hareket=%2 stok=%3 fatura=%4 satir=%5 tohum=%6 yil=%7 son=%8 sirket=%9_%10 "
                          "recete=%11 uretim=%12 irsaliye=%13_%14 perakende=%15/%16")
        .arg(cariSayisi)
        .arg(hareketSayisi)
        .arg(stokSayisi)
        .arg(faturaSayisi)
        .arg(faturaSatirSayisi)
        .arg(tohum)
        .arg(yilSayisi)
        .arg(sonGun.toString(Qt::ISODate))
        .arg(sirketId)
        .arg(donemId)
        .arg(receteSayisi)
        .arg(uretimSayisi)
        .arg(irsaliyeSayisi)
        .arg(irsaliyeSatirSayisi)
        .arg(perakendeSayisi)
        .arg(perakendeSatirSayisi) +
           (gelGidSayisi > 0 ? QStringLiteral(" gelgid=%1_%2").arg(gelGidSayisi).arg(gelGidSatirSayisi) : QString()) +
           (siparisSayisi > 0 ? QStringLiteral(" siparis=%1_%2").arg(siparisSayisi).arg(siparisSatirSayisi) : QString());
}

// Gives a short fingerprint of the schema catalog: the first 16 hex digits, that is 8 bytes, of
// the SHA-256 of its content. A change of one byte in the catalog changes it. An empty text means
// that the catalog could not be opened.
QString katalogImzasi()
{
    QFile f(vn::database::SchemaCatalog::defaultPath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex().left(16));
}

// ================================================================ the rows

namespace {

// The columns of CariHareket the generator writes, one list for every kind
// of row; the others keep the table's defaults.
#define VN_HAREKET_KOLONLARI(X)                                                                                    \
    X(CariHareketID) X(CariID) X(Tarih) X(EvrakNo) X(Aciklama) X(HareketTurKodu) X(HareketTurAdi) X(IslemKodu)    \
    X(IslemTuru) X(OdemeKodu) X(OdemeSekli) X(KasaBankaID) X(KasaBankaAdi) X(Tutar) X(NetTutar) X(Borc) X(Alacak) \
    X(Silindi) X(SilmeTarih) X(SilmeSaat) X(VadeTarihi) X(OdemeTarihi) X(FaturaID) X(FaturaTurID)                 \
    X(OdemeYapilanHareketID) X(StokID) X(StokKoduTXT) X(StokAdi) X(Barkod) X(StokBirim) X(DepoID) X(DepoAdi)      \
    X(Miktar) X(BFiyat) X(KdvDahil) X(KDVOran) X(IskOran1) X(IskOran2) X(TutarKDVHaric) X(TutarKDVDahil)          \
    X(KDVTutar) X(IskontoTutar) X(OTVOran) X(OTVTutar) X(TevkifatPayOran) X(TevkifatPaydaOran) X(TevkifatTutar)   \
    X(GirenStokMik) X(CikanStokMik) X(GirenStokTutar) X(CikanStokTutar) X(ChUnvan) X(ChKoduTXT) X(FaturaAdresi)   \
    X(FaturaIli) X(FaturaIlce) X(FaturaVergiNo) X(FaturaVergiDairesi) X(TutarYaziIle) X(CS_KimeAitKodu)           \
    X(CiroCariID) X(CiroAnaHareketID) X(CiroTarihi) X(CS_KesideYeri) X(CS_BankaBilgisi) X(VadeUyariVer)           \
    X(GunOnceUyar) X(iadeFaturaDurumKodu) X(iadeBagliFaturaID) X(iadeBagliFatura_No) X(TaksitTakipID)            \
    X(autoAciklama) X(ReceteIDUretim) X(ReceteAdi) X(IrsBaslikID) X(Faturalandi) X(BagliFaturaID) X(IrsaliyeNo)   \
    X(IrsaliyeTarihi) X(IskGenelOran1) X(TeklifDurumu) X(FtLanmaDurumKodu)

// The macro list gives these 82 indexes and, in hareketKolonlari, the column names, so r[Borc] is
// the slot of the column Borc whatever its place. A new column goes into the macro list alone,
// plus into metinKolonu if it holds a text or a date. The names are unscoped, so a local variable
// with the name of a column would hide its index.
enum H {
#define VN_ENUM(n) n,
    VN_HAREKET_KOLONLARI(VN_ENUM)
#undef VN_ENUM
        KolonSayisi
};

// The names come out in the order of the enum, which the bulk writer needs, because it pairs
// values with columns by position.
QStringList hareketKolonlari()
{
    return {
#define VN_AD(n) QStringLiteral(#n),
        VN_HAREKET_KOLONLARI(VN_AD)
#undef VN_AD
    };
}

// Texts of the defaults: numbers and flags 0, texts and dates empty.
bool metinKolonu(int k)
{
    // The columns listed here stay null in a new row. A column that is missing from the list
    // starts as the number 0, which is the right start for an amount, an id or a flag.
    switch (k) {
    case Tarih: case EvrakNo: case Aciklama: case HareketTurAdi: case IslemTuru: case OdemeSekli:
    case KasaBankaAdi: case SilmeTarih: case SilmeSaat: case VadeTarihi: case OdemeTarihi: case StokKoduTXT:
    case StokAdi: case Barkod: case StokBirim: case DepoAdi: case ChUnvan: case ChKoduTXT: case FaturaAdresi:
    case FaturaIli: case FaturaIlce: case FaturaVergiNo: case FaturaVergiDairesi: case TutarYaziIle:
    case CiroTarihi: case CS_KesideYeri: case CS_BankaBilgisi: case iadeBagliFatura_No: case ReceteAdi:
    case IrsaliyeNo: case IrsaliyeTarihi:
        return true;
    default:
        return false;
    }
}

// splitmix64: the same numbers on every platform and library.
struct Zar {
    // The whole state is this one number, so two generators with the same start value give the
    // same sequence, and one with another start value can be used without disturbing the first.
    quint64 s;
    quint64 sonraki()
    {
        quint64 z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to k-1. For k of 1 or less it returns 0 without a draw, so the size of a pool can
    // decide how far the stream moves on.
    int n(int k) { return k <= 1 ? 0 : int(sonraki() % quint64(k)); }
    // Both ends are included: arasi(8, 18) draws one of 11 values, 8 to 18.
    int arasi(int a, int b) { return a + n(b - a + 1); }
    // Takes the upper 53 bits, as many as a double holds exactly, and divides by 2 to the power
    // 53. The result is at least 0 and below 1, so p(0) is false and p(1) is true for every draw.
    double u() { return double(sonraki() >> 11) * (1.0 / 9007199254740992.0); }
    bool p(double olasilik) { return u() < olasilik; }
    // Many small amounts, few large ones.
    double tutar(double alt, double ust) { return yuvarla(alt * std::pow(ust / alt, u() * u())); }
    // Rounds to two decimals, halves away from zero.
    static double yuvarla(double x) { return std::round(x * 100.0) / 100.0; }
    template <class T>
    const T& sec(std::span<const T> v) { return v[size_t(n(int(v.size())))]; }
    // An index skewed to the front: a few accounts and goods move a lot.
    int egik(int k) { return std::min(k - 1, int(double(k) * u() * u())); }
};

// Inside Ic the name bankalar means the vector of cash box indexes, which hides the word list
// function; the methods of Ic reach the list through this name.
std::span<const char* const> bankaAdlari()
{
    return bankalar();
}

// An account card as the movement steps need it. The texts are copied into the ledger rows, so a
// row shows the account as it was on the card.
struct Cari {
    int id = 0;
    int tur = 0;  // 0 customer, 1 supplier, 2 staff, 3 cashier, 4 carry-over carrier
    QString unvan, kod, adres, il, ilce, vergiNo, vergiDairesi;
    // Monthly salary, set for staff cards alone and 0 on the others.
    double maas = 0;
    int odemeKodu = 0;  // the card's default payment way (1 cash, 2 bank)
    bool silindi = false;
};

// A goods or service card as the movement steps need it.
struct Stok {
    int id = 0;
    QString kod, ad, barkod, birim;
    // kdv is a percentage, alis the purchase price and satis the list price for sales. A service
    // has alis 0, so steps that buy services draw a price instead.
    double kdv = 0, alis = 0, satis = 0;
    // Tells an invoice whether satis already includes VAT; it is passed on as KdvDahil of a sales
    // line.
    bool kdvDahilSatis = false;
    bool hizmet = false;
};

struct KasaBanka {
    int id = 0;
    int tur = 0;  // 0 the open-account row, 1 cash box, 2 bank
    QString ad;
};

struct Depo {
    int id = 0;
    QString ad;
};

// One invoice line before it is written.
struct Satir {
    // Points into Ic::stoklar. That vector grows only in kartlar, before the first line exists, so
    // the pointer stays good for the whole run.
    const Stok* stok = nullptr;
    // g goes into StokSatirHesapla and r comes out of it. Both are kept because a header with the
    // sums is written before its lines.
    TStokSatirGirdi g;
    TStokSatirSonuc r;
};

// Pads with zeros on the left: 42 with width 6 gives 000042. A number that is already longer is
// not cut.
QString sifirla(qint64 n, int hane)
{
    return QString::number(n).rightJustified(hane, u'0');
}

}  // namespace

// ================================================================ state

struct Uretici::Ic {
    // Held by reference, as the bulk writers do, so the connection has to outlive the generator.
    vn::db::Connection& c;
    Secenekler s;
    // The main random stream. Each draw moves it on, so a draw added or removed in a step changes
    // what the later draws of this stream give; new features that must leave older data alone use
    // a Zar of their own, as uretimler does.
    Zar zar;
    QString onEk;
    Beklenen beklenen;
    Sayilar sayilar;
    QElapsedTimer saat;

    std::vector<QString> gunler;  // "yyyy-MM-dd 00:00:00" of every day of the span
    std::vector<Cari> cariler;
    // Indexes into cariler, not card ids. Deleted cards are left out, so the movement steps do not
    // draw them.
    std::vector<int> musteriler, tedarikciler, personel, kasiyerler;
    int devirCari = 0;
    std::vector<Stok> stoklar;
    std::vector<int> mallar, hizmetlerIdx;  // indexes into stoklar
    // kasalar[0] is the open-account row that papers in portfolio point to. The ids run from 1
    // without a gap, so the index is the id minus 1.
    std::vector<KasaBanka> kasalar;
    // Indexes into kasalar. The last cash box is the one the till's receipts are paid into, the
    // first of each list the default on account cards.
    std::vector<int> nakitKasalar, bankalar;
    std::vector<Depo> depolar;
    std::vector<std::pair<int, QString>> cariKategorileri, stokKategorileri;

    std::unique_ptr<TopluEkleme> hareket;
    // The ids are given out here and not by the database. The next row therefore has the id
    // sonHareketID + 1, which the document steps use before they take the header row.
    int sonHareketID = 0;
    qint64 islemdekiSatir = 0;  // rows of the open transaction
    qint64 hedefSatir = 0;      // for the progress lines
    qint64 sonIlerleme = 0;
    int taksitSerisi = 1;
    // A series that was not used before starts from 0, so its first number is 1.
    QHash<QString, qint64> sayac;  // number series -> last number
    std::function<void(const QString&)> ilerleme;

    // The random stream starts from the seed in the settings and is not started again later.
    Ic(vn::db::Connection& baglanti, const Secenekler& secenek) : c(baglanti), s(secenek), zar{secenek.tohum} {}

    // Progress text with the seconds since the start in front; without a callback nothing is
    // built.
    void yaz(const QString& satir)
    {
        if (ilerleme)
            ilerleme(QStringLiteral("[%1 s] ").arg(double(saat.elapsed()) / 1000.0, 0, 'f', 1) + satir);
    }

    int gunSayisi() const { return int(gunler.size()); }
    // Days are counted from 0, and a number outside the span is moved to its nearest end. A due or
    // payment date past the last day is therefore stored as the last day, so code that has to know
    // whether a date lies beyond the span compares the number and not the text.
    const QString& gun(int i) const { return gunler[size_t(std::clamp(i, 0, gunSayisi() - 1))]; }
    int rastgeleGun() { return zar.n(gunSayisi()); }
    // The first number of the series CariHareketEvrakNo with the text CH is CH000001. The series
    // name and the printed text are separate, and bitir stores the last number under the series
    // name.
    QString evrakNo(const QString& seri, const QString& metin)
    {
        return metin + sifirla(++sayac[seri], 6);
    }

    // ------------------------------------------------------------ rows

    QVariant* yeniHareket()
    {
        // The pointer goes into the shared buffer. The next call may flush the buffer and hand out
        // its first slot again, so a row is filled and counted before another is taken, and values
        // needed in a second row are copied first.
        QVariant* r = hareket->satir();
        for (int k = 0; k < KolonSayisi; ++k)
            if (!metinKolonu(k))
                r[k] = 0;
        // The id is known at once, so that other rows can point at this one while it is still in
        // the buffer.
        r[CariHareketID] = ++sonHareketID;
        ++sayilar.hareket;
        if (++islemdekiSatir >= 200000) {
            // Large transactions, but not one of millions of rows.
            hareket->bosalt();
            c.commit();
            c.beginTransaction();
            islemdekiSatir = 0;
        }
        // A progress line after each further 250000 rows.
        if (sayilar.hareket - sonIlerleme >= 250000) {
            sonIlerleme = sayilar.hareket;
            yaz(QStringLiteral("CariHareket: %1 / ~%2 satır").arg(sayilar.hareket).arg(hedefSatir));
        }
        return r;
    }

    // The tally follows the rules the program reads: an account's balance
    // counts live rows below kind 100 except lines (3); a cash box or bank
    // the live rows below 100 with OdemeKodu 1 or 2; stock on hand the live
    // rows of kinds 1, 3 and 9.
    void say(const QVariant* r)
    {
        // A deleted row stays in the table but counts nowhere, so sil has to run before say.
        if (r[Silindi].toInt() != 0)
            return;
        // Kinds 200, 201, 250 and 300 end here: order rows, production headers and dispatch note
        // headers carry amounts without moving a balance.
        const int tur = r[HareketTurKodu].toInt();
        if (tur >= 100)
            return;
        const double borc = r[Borc].toDouble(), alacak = r[Alacak].toDouble();
        // A document's sum is counted once, through its header; its lines of kind 3 repeat the
        // same money. Rows without an account, such as warehouse or cash transfers, have CariID 0.
        if (tur != 3 && r[CariID].toInt() > 0)
            beklenen.cariBakiye[r[CariID].toInt()] += borc - alacak;
        const int odeme = r[OdemeKodu].toInt();
        // The sign is the reverse of the account's. A customer who pays 500 in cash gets Alacak
        // 500: the account falls by 500 and the cash box rises by 500.
        if ((odeme == 1 || odeme == 2) && r[KasaBankaID].toInt() > 0)
            beklenen.kasaBankaBakiye[r[KasaBankaID].toInt()] += alacak - borc;
        // Independent of the account part above: an invoice line is skipped there and counted
        // here, and a row of kind 1 with an account and goods counts in both.
        if ((tur == 1 || tur == 3 || tur == 9) && r[StokID].toInt() > 0)
            beklenen.stokKalan[r[StokID].toInt()] += r[GirenStokMik].toDouble() - r[CikanStokMik].toDouble();
    }

    void sil(QVariant* r, int gunNo)
    {
        r[Silindi] = 1;
        // The day of deletion is 0 to 19 days after the document's, held inside the span by gun.
        r[SilmeTarih] = gun(gunNo + zar.n(20));
        // Times between 08:00:00 and 18:59:59, each part padded to two digits.
        r[SilmeSaat] = QStringLiteral("%1:%2:%3")
                           .arg(zar.arasi(8, 18), 2, 10, QLatin1Char('0'))
                           .arg(zar.n(60), 2, 10, QLatin1Char('0'))
                           .arg(zar.n(60), 2, 10, QLatin1Char('0'));
        ++sayilar.silinen;
    }

    // Copies title and code beside the id. The stock and payment steps call it for rows that
    // belong to an account; rows that skip it keep CariID 0 and stay out of the account balances.
    void cariKopyala(QVariant* r, const Cari& cr)
    {
        r[CariID] = cr.id;
        r[ChUnvan] = cr.unvan;
        r[ChKoduTXT] = cr.kod;
    }

    // A document header's address of the account and its lines' sums (Tutar,
    // TutarKDVHaric, TutarKDVDahil, IskontoTutar, KDVTutar), on its side.
    void baslikAdresToplam(QVariant* h, const Cari& cr, int islemKodu, const double* top)
    {
        // Address and tax data are copied from the card into the document.
        h[FaturaAdresi] = cr.adres;
        h[FaturaIli] = cr.il;
        h[FaturaIlce] = cr.ilce;
        h[FaturaVergiNo] = cr.vergiNo;
        h[FaturaVergiDairesi] = cr.vergiDairesi;
        h[Tutar] = top[0];
        h[NetTutar] = top[0];
        // A movement with IslemKodu 0, a sale, goes to Borc, and one with 1, a purchase, to
        // Alacak. The other side keeps the 0 from yeniHareket.
        h[islemKodu == 0 ? Borc : Alacak] = top[0];
        h[TutarKDVHaric] = top[1];
        h[TutarKDVDahil] = top[2];
        h[IskontoTutar] = top[3];
        h[KDVTutar] = top[4];
    }

    // Copies code, name, barcode and unit as texts beside the id. Price and quantity are left to
    // the caller.
    void stokKopyala(QVariant* r, const Stok& st)
    {
        r[StokID] = st.id;
        r[StokKoduTXT] = st.kod;
        r[StokAdi] = st.ad;
        r[Barkod] = st.barkod;
        r[StokBirim] = st.birim;
    }

    // Draws an account from a pool with more weight on its front. With 100 entries and two draws
    // of 0.5 the index is 25, not 50. The pool must not be empty, since an index of -1 would come
    // out; kartlar therefore fills empty customer and supplier pools.
    const Cari& cari(const std::vector<int>& havuz) { return cariler[size_t(havuz[size_t(zar.egik(int(havuz.size())))])]; }
    // Skewed in the same way, so a few goods at the front of mallar take a large part of the
    // movements.
    const Stok& mal() { return stoklar[size_t(mallar[size_t(zar.egik(int(mallar.size())))])]; }
    // Code 2 draws a bank, any other code a cash box, both with equal weight. Callers pass 1 or 2,
    // the values that say also counts as money.
    const KasaBanka& kasaBanka(int odemeKodu)
    {
        const auto& v = odemeKodu == 2 ? bankalar : nakitKasalar;
        return kasalar[size_t(v[size_t(zar.n(int(v.size())))])];
    }
    // The first warehouse comes out in 70 of 100 draws directly and also takes its share of the
    // other 30: with four warehouses about 77.5 percent in all.
    const Depo& depo() { return depolar[size_t(zar.p(0.7) ? 0 : zar.n(int(depolar.size())))]; }

    // ------------------------------------------------------------ steps

    bool hazirla(QString* hata);
    bool kartlar(QString* hata);
    void hareketler();
    void faturalar();
    void irsaliyeler();
    void siparisler();
    void belgeSatirlari(std::vector<Satir>& satirlar, qint64& kalanSatir, int kalan, int islemKodu, double* top);
    void perakendeFisleri();
    bool uretimler(QString* hata);
    void gelirGiderler();
    bool bitir(QString* hata);

    // Kinds of account movement.
    void acikHesap(int gunNo, const Cari& cr, bool devir);
    void kasaBankaHareketi(int gunNo, const Cari& cr, int odemeKodu, int hareketTuru);
    int kagit(int gunNo, const Cari& cr, int tur, int islemKodu, double tutar, int odemeYapilan);
    void virman(int gunNo);
    void maas(int gunNo);
    void stokHareketi(int gunNo);
    void depoTransferi(int gunNo);
    void kasaVirman(int gunNo);
    void odemeler(int gunNo, int faturaID, const QString& evrakNo, const Cari& cr, int islemKodu, double tutar);
};

Uretici::Uretici(vn::db::Connection& c, const Secenekler& s) : d(new Ic(c, s)) {}

// Destroying the state also destroys the ledger writer, which flushes and releases its statement
// on the connection; the connection must still be open then.
Uretici::~Uretici()
{
    delete d;
}

QString Uretici::onEk() const
{
    return d->onEk;
}

const Beklenen& Uretici::beklenen() const
{
    return d->beklenen;
}

const Sayilar& Uretici::sayilar() const
{
    return d->sayilar;
}

// Runs the whole generation. Cards and ledger rows are written in separate transactions, and the
// indexes come after the rows are committed.
bool Uretici::calistir(QString* hata)
{
    QString h;
    d->ilerleme = m_ilerleme;
    d->saat.start();
    // The cards need the prefix and the days from hazirla, and the movement steps need the pools
    // from kartlar, so neither can be skipped or moved.
    const bool ok = d->hazirla(&h) && d->kartlar(&h);
    if (ok) {
        // Made only now, because the table name needs the prefix. The same writer serves all the
        // movement steps, so rows of different steps can share a batch.
        d->hareket = std::make_unique<TopluEkleme>(d->c, d->onEk + QStringLiteral("CariHareket"), hareketKolonlari());
        d->c.beginTransaction();
        // An estimate for the progress lines and nothing else: 0.8 payments for an invoice, 8 rows
        // for a production order, 3/2 headers for a dispatch note since every second one brings an
        // invoice, and 2 rows for a receipt, its header and its payment.
        d->hedefSatir = qint64(d->s.hareketSayisi) + d->s.faturaSayisi + d->s.faturaSatirSayisi +
                        qint64(d->s.faturaSayisi * 0.8) + qint64(d->s.uretimSayisi) * 8 +
                        qint64(d->s.irsaliyeSayisi) * 3 / 2 + d->s.irsaliyeSatirSayisi +
                        qint64(d->s.perakendeSayisi) * 2 + d->s.perakendeSatirSayisi + d->s.gelGidSayisi +
                        d->s.gelGidSatirSayisi + d->s.siparisSayisi + d->s.siparisSatirSayisi;
        // The steps draw from one stream and number their rows in one sequence, so their order is
        // part of the result. Production has its own draws, and income documents come last, so
        // that switching these on leaves the rows before them alone.
        d->hareketler();
        d->faturalar();
        d->irsaliyeler();
        d->siparisler();
        d->perakendeFisleri();
        QString uretimHatasi;
        const bool uretildi = d->uretimler(&uretimHatasi);
        if (uretildi)
            d->gelirGiderler();
        // The last rows are still in the buffer; without this flush the check of ok below would
        // miss an error in them.
        d->hareket->bosalt();
        const bool yazildi = d->hareket->ok() && uretildi;
        if (yazildi)
            d->c.commit();
        else
            d->c.rollback();
        if (!yazildi)
            h = uretildi ? d->hareket->hata() : uretimHatasi;
    }
    // ok covers the preparation and the cards only. A failure while the rows were written shows in
    // h, so both are asked before the indexes are built.
    const bool bitti = ok && h.isEmpty() && d->bitir(&h);
    if (!bitti && hata)
        *hata = h;
    return bitti;
}

// ---------------------------------------------------------------- schema

bool Uretici::Ic::hazirla(QString* hata)
{
    // The ledger, the cards and other tables of the company carry this prefix, made from company
    // and period; Kategoriler, SirketKarti and CalismaYili are used without it.
    onEk = vn::database::SchemaBuild::tabloOnEki(s.sirketId, s.donemId);
    // The span starts one day after the last day moved back by the years: one year that ends on 31
    // December starts on 1 January. The texts are built once here, because every row needs at
    // least one.
    for (QDate g = s.sonGun.addYears(-s.yilSayisi).addDays(1); g <= s.sonGun; g = g.addDays(1))
        gunler.push_back(g.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"));

    yaz(QStringLiteral("şema kuruluyor (%1)").arg(onEk));
    vn::database::SchemaCatalog katalog;
    if (!katalog.load(vn::database::SchemaCatalog::defaultPath(), hata))
        return false;
    vn::database::SchemaBuild build(katalog, c);
    build.setSeedPassword(&vn::database::SchemaBuild::demoSeedPassword);
    // The report's failures are joined into one text, one on a line, for the caller.
    if (!build.TaramaBaslat()) {
        *hata = build.report().failures.join(u'\n');
        return false;
    }
    // The seeded company of a new database becomes company s.sirketId with
    // period s.donemId: the server may have given it other ids (a cluster
    // node steps them).
    if (!c.hasTable(onEk + QStringLiteral("CariHareket"))
        && c.scalar(QStringLiteral("Select Count(*) From SirketKarti")).toInt() == 1
        && c.scalar(QStringLiteral("Select Count(*) From CalismaYili")).toInt() == 1) {
        // The condition above lets only a database with exactly one company and one period in, so
        // the updates need no Where clause and cannot hit a second company.
        const bool tasindi =
            c.exec(QStringLiteral("Update SirketKarti Set SirketID=?"), {s.sirketId})
            && c.exec(QStringLiteral("Update CalismaYili Set DonemID=?, BagliSirketID=?"), {s.donemId, s.sirketId});
        if (!tasindi || !build.TabloOlustur(onEk, false)) {
            *hata = tasindi ? build.report().failures.join(u'\n') : c.lastError();
            return false;
        }
        c.invalidateMetadata();
    }
    // The table can still be missing when the database holds several companies but not the wanted
    // one. The run then stops before it has written a card.
    if (!c.hasTable(onEk + QStringLiteral("CariHareket"))) {
        *hata = QStringLiteral("%1CariHareket tablosu yok: şirket %2, dönem %3 kurulmamış")
                    .arg(onEk)
                    .arg(s.sirketId)
                    .arg(s.donemId);
        return false;
    }
    // The generator numbers its rows from 1, so it works on an empty ledger only; existing rows
    // would share ids with new ones.
    if (c.scalar(QStringLiteral("Select Count(*) From ") + onEk + QStringLiteral("CariHareket")).toLongLong() > 0) {
        *hata = QStringLiteral("Veri tabanı boş değil: %1CariHareket satır içeriyor").arg(onEk);
        return false;
    }

    // The ledger's indexes are made after the rows: one sort instead of
    // millions of scattered index updates.
    if (const auto* t = katalog.table(QStringLiteral("CariHareket")))
        for (const auto& ix : t->indexes) {
            // An index name carries the company's prefix like the table. MySQL wants the table in
            // the statement, SQLite does not accept it. The result is not looked at, so an index
            // that does not exist does not stop the run.
            const QString ad = onEk + ix.name;
            c.exec(c.kind() == vn::db::Kind::MySql ? QStringLiteral("DROP INDEX %1 ON %2CariHareket").arg(ad, onEk)
                                                   : QStringLiteral("DROP INDEX %1").arg(ad));
        }
    if (c.kind() == vn::db::Kind::Local) {
        // A generated file needs no crash safety while it is written.
        c.exec(QStringLiteral("PRAGMA journal_mode=OFF"));
        c.exec(QStringLiteral("PRAGMA synchronous=OFF"));
        // A negative cache size counts in KiB: 262144 KiB are 256 MiB of page cache.
        c.exec(QStringLiteral("PRAGMA cache_size=-262144"));
    } else {
        // Holds for this session only, and bitir sets it back once the rows are in.
        c.exec(QStringLiteral("SET SESSION unique_checks=0"));
    }
    return true;
}

// Closes the run after the ledger rows are committed: stores the number series, builds the indexes
// and puts the session settings back.
bool Uretici::Ic::bitir(QString* hata)
{
    yaz(QStringLiteral("sayaçlar ve indeksler"));
    {
        // Stores the last number given in each listed series, so that the next one can follow on.
        // A series that was not used is stored with 0.
        TopluEkleme kod(c, onEk + QStringLiteral("Kodlar"),
                        {QStringLiteral("KodAdi"), QStringLiteral("KodAciklama"), QStringLiteral("Metin"),
                         QStringLiteral("Sayi"), QStringLiteral("ArtisSayi"), QStringLiteral("KodHanesiUzunluk")});
        static const std::pair<const char*, const char*> seriler[] = {
            {"CariHareketEvrakNo", "CH"}, {"AlinanCeklerEvrakNo", "AC"}, {"VerilenCeklerEvrakNo", "VC"},
            {"AlacakSenetEvrakNo", "AS"}, {"BorcSenetEvrakNo", "BS"},    {"PersHareketEvrakNo", "PH"},
            {"StokKoduTXT", "STK"},       {"KasaKoduTXT", "KS"},          {"BankaKoduTXT", "BN"},
            {"ReceteEvrakNo", "RC"},      {"UretimEvrakNo", "UR"}};
        // Name and description get the same text. The step 1 and the width 6 match evrakNo, which
        // raises a number by one and pads it to six digits.
        for (const auto& [ad, metin] : seriler)
            kod.ekle({QString::fromLatin1(ad), QString::fromLatin1(ad), QString::fromLatin1(metin),
                      sayac.value(QString::fromLatin1(ad)), 1, 6});
        // Flushed by hand, because the writer's destructor would do it without a way to report the
        // error.
        if (!kod.bosalt()) {
            *hata = kod.hata();
            return false;
        }
    }
    vn::database::SchemaCatalog katalog;
    if (!katalog.load(vn::database::SchemaCatalog::defaultPath(), hata))
        return false;
    vn::database::SchemaBuild build(katalog, c);
    // Takes the place of the indexes that hazirla dropped. It runs after the bulk inserts, so
    // these did not have to keep an index up to date.
    if (!build.fnkIndeksOlustur(onEk, false)) {
        *hata = build.report().failures.join(u'\n');
        return false;
    }
    c.invalidateMetadata();
    if (c.kind() == vn::db::Kind::Local) {
        // SQLite changes to WAL only outside a transaction, which holds here because calistir has
        // already committed.
        c.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        c.exec(QStringLiteral("PRAGMA synchronous=FULL"));
    } else {
        c.exec(QStringLiteral("SET SESSION unique_checks=1"));
    }
    // The invoice count takes in receipts, income and expense documents and the invoices made from
    // dispatch notes, since these steps raise the same counter.
    yaz(QStringLiteral("bitti: %1 cari, %2 stok, %3 hareket (%4 fatura, %5 satır, %6 ödeme, %7 çek/senet, %8 silinmiş)")
            .arg(sayilar.cari)
            .arg(sayilar.stok)
            .arg(sayilar.hareket)
            .arg(sayilar.fatura)
            .arg(sayilar.faturaSatir)
            .arg(sayilar.odeme)
            .arg(sayilar.cekSenet)
            .arg(sayilar.silinen));
    return true;
}

// ---------------------------------------------------------------- cards

bool Uretici::Ic::kartlar(QString* hata)
{
    yaz(QStringLiteral("kartlar"));
    c.beginTransaction();
    // Flushes a writer and reports whether it failed. It is called at the end of each block,
    // before the writer goes out of scope, because an error in the destructor's flush would be
    // lost.
    auto hataVar = [&](TopluEkleme& t) {
        t.bosalt();
        if (t.ok())
            return false;
        *hata = t.hata();
        c.rollback();
        return true;
    };

    // Categories: one tree for all card kinds (KatTurID 2 accounts, 1 goods).
    {
        // Kategoriler has no company prefix, so rows may already be there. Numbering goes on after
        // the highest id; in an empty table Max gives null, which reads as 0, and the first id is
        // 1.
        const int ilkKat =
            c.scalar(QStringLiteral("Select Max(KatID) From Kategoriler")).toInt() + 1;
        int katID = ilkKat;
        TopluEkleme kat(c, QStringLiteral("Kategoriler"),
                        {QStringLiteral("KatID"), QStringLiteral("KatTurID"), QStringLiteral("AnaKatID"),
                         QStringLiteral("SirketID"), QStringLiteral("KategoriAdi")});
        // The order matters: accounts draw their category by position, customers from the first
        // four names and suppliers from the last two.
        for (const char* ad : {"Toptan Müşteriler", "Perakende Müşteriler", "Bayiler", "Kamu Kurumları",
                               "Tedarikçiler", "Üreticiler"}) {
            kat.ekle({katID, 2, 0, s.sirketId, QString::fromUtf8(ad)});
            cariKategorileri.emplace_back(katID++, QString::fromUtf8(ad));
        }
        // One category for each goods group in the order of urunGruplari, so a group's index also
        // finds its category in stokKategorileri.
        for (const auto& g : urunGruplari()) {
            kat.ekle({katID, 1, 0, s.sirketId, QString::fromUtf8(g.kategori)});
            stokKategorileri.emplace_back(katID++, QString::fromUtf8(g.kategori));
        }
        // Has to come last, because service cards take their category from the back of the vector.
        kat.ekle({katID, 1, 0, s.sirketId, QStringLiteral("Hizmetler")});
        stokKategorileri.emplace_back(katID++, QStringLiteral("Hizmetler"));
        if (hataVar(kat))
            return false;
    }

    // The open-account row the paper windows default to, cash boxes, banks.
    {
        TopluEkleme kb(c, onEk + QStringLiteral("KasaBankaTanim"),
                       {QStringLiteral("KasaBankaID"), QStringLiteral("KasaBankaTuru"), QStringLiteral("KasaBankaAdi"),
                        QStringLiteral("KasaKoduTXT"), QStringLiteral("BankaAdi"), QStringLiteral("BankaSube"),
                        QStringLiteral("BankaHesapNo"), QStringLiteral("IBANNo")});
        // Writes one row and registers it. The bank columns come as a list added to the common
        // ones; for rows without a bank the list is empty and those columns stay null.
        auto ekle = [&](int tur, const QString& ad, const QVariantList& banka) {
            KasaBanka k{int(kasalar.size()) + 1, tur, ad};
            // The open-account row takes its code from the cash box series too: it gets KS000001,
            // and the three cash boxes get KS000002 to KS000004.
            kb.ekle(QVariantList{k.id, tur, ad,
                                 tur == 2 ? evrakNo(QStringLiteral("BankaKoduTXT"), QStringLiteral("BN"))
                                          : evrakNo(QStringLiteral("KasaKoduTXT"), QStringLiteral("KS"))} +
                    banka);
            // The index is noted before the entry is added, so the present size is the place it
            // will get. The open-account row goes into neither list, and kasaBanka cannot draw it.
            if (tur == 1)
                nakitKasalar.push_back(int(kasalar.size()));
            else if (tur == 2)
                bankalar.push_back(int(kasalar.size()));
            kasalar.push_back(k);
        };
        // Must be the first entry, since kagit refers to it as kasalar[0].
        ekle(0, QStringLiteral("AÇIK HESAP"), {});
        for (const char* ad : {"MERKEZ KASA", "ŞUBE KASA", "PERAKENDE KASA"})
            ekle(1, QString::fromUtf8(ad), {});
        // Takes the first five names of the word list, so the same banks exist in each generated
        // company.
        for (int i = 0; i < 5; ++i) {
            const QString banka = QString::fromUtf8(bankaAdlari()[size_t(i)]);
            // Between 10000000 and 99999998, so the number has eight digits without padding.
            const QString hesap = sifirla(10000000 + zar.n(89999999), 8);
            ekle(2, banka.toUpper() + QStringLiteral(" TL"),
                 {banka, QString::fromUtf8(zar.sec(iller()).ilceler[0]) + QStringLiteral(" Şubesi"), hesap,
                  QStringLiteral("TR%1 %2 0000 %3").arg(zar.arasi(10, 99)).arg(zar.arasi(1000, 9999)).arg(hesap)});
        }
        if (hataVar(kb))
            return false;
    }

    {
        TopluEkleme dp(c, onEk + QStringLiteral("DepoTanim"),
                       {QStringLiteral("DepoID"), QStringLiteral("VarSayilan"), QStringLiteral("DepoAdi"),
                        QStringLiteral("Adres1")});
        for (const char* ad : {"MERKEZ DEPO", "ŞUBE DEPO", "SEVKİYAT DEPOSU", "İADE DEPOSU"}) {
            // The warehouse with id 1 is the default one. It is also depolar[0], which depo
            // prefers, the receipts use and the account cards name.
            Depo dd{int(depolar.size()) + 1, QString::fromUtf8(ad)};
            dp.ekle({dd.id, dd.id == 1 ? 1 : 0, dd.ad, QString::fromUtf8(zar.sec(sokaklar()))});
            depolar.push_back(dd);
        }
        if (hataVar(dp))
            return false;
    }

    // Accounts: staff and cashiers, the carry-over carrier, then customers
    // and suppliers; a few old, frequent, limited or deleted ones.
    {
        const QStringList kolonlar = {
            "CariID", "CariHesapTurID", "ChKoduTXT", "Unvan", "Yetkili", "Tel1", "Tel2", "Adres1", "Sehir1", "Ilce1",
            "VergiDairesi", "VergiNo", "TCKimlik", "MailAdresi", "KategoriID", "KategoriAdi", "SikKullanilan",
            "EskiCari", "DevirCariHesabi", "PerakendeCari", "LimitUyariAktif", "MaxBakiye", "DefaultOdemeKodu",
            "DefaultKasaBankaID", "DefaultDepoID", "Prs_Maas", "Prs_MaasGunu", "Prs_IseBaslamaTarihi", "Silindi",
            "SilmeTarih", "AnaCariID", "GenelIskontoKullan", "GenelIskontoSatis1"};
        TopluEkleme ch(c, onEk + QStringLiteral("ChKart"), kolonlar);
        // At least 20 cards, so that staff, cashiers and the carry-over card leave room for
        // customers and suppliers.
        const int n = std::max(s.cariSayisi, 20);
        // With 2000 accounts there are 40 staff and 20 cashiers: n / 50 gives 40 for both, but
        // cashiers stop at 20. With 200 accounts both are 4.
        const int personelSayisi = std::max(3, n / 50);
        // A till of a large company has a score of cashiers; a small one two.
        const int kasiyerSayisi = std::clamp(n / 50, 2, 20);
        for (int i = 0; i < n; ++i) {
            Cari cr;
            cr.id = i + 1;
            // The kind follows from the position: with 2000 accounts the indexes 0 to 19 are
            // cashiers, 20 to 59 staff and 60 the carry-over card; from 61 on a card is a customer
            // in 72 of 100 cases and otherwise a supplier.
            if (i < kasiyerSayisi)
                cr.tur = 3;
            else if (i < kasiyerSayisi + personelSayisi)
                cr.tur = 2;
            else if (i == kasiyerSayisi + personelSayisi)
                cr.tur = 4;
            else
                cr.tur = zar.p(0.72) ? 0 : 1;
            const bool kadin = zar.p(0.4);
            const QString ad = QString::fromUtf8(zar.sec(kadin ? kadinAdlari() : erkekAdlari()));
            const QString soyad = QString::fromUtf8(zar.sec(soyadlari()));
            const IlIlce& il = zar.sec(iller());
            cr.il = QString::fromUtf8(il.il);
            cr.ilce = QString::fromUtf8(il.ilceler[size_t(zar.n(4))]);
            cr.adres = QString::fromUtf8(zar.sec(sokaklar())) + QStringLiteral(" No:%1").arg(zar.arasi(1, 180));
            // Staff, cashiers and the carry-over card count as persons without a draw. Of
            // customers and suppliers 30 in 100 are persons; they get no legal form in the title
            // but do get an identity number.
            const bool sahis = cr.tur >= 2 || zar.p(0.3);
            switch (cr.tur) {
            case 3:
                cr.unvan = QStringLiteral("KASİYER %1 %2").arg(ad, soyad.toUpper());
                cr.kod = QStringLiteral("KSY%1").arg(sifirla(i + 1, 3));
                break;
            case 2:
                cr.unvan = ad + u' ' + soyad.toUpper();
                cr.kod = QStringLiteral("P%1").arg(sifirla(i + 1, 4));
                // One of 40 steps of 750 above the base: from 17002.12 up to 46252.12.
                cr.maas = Zar::yuvarla(17002.12 + zar.n(40) * 750.0);
                break;
            case 4:
                cr.unvan = QStringLiteral("DEVİR HESABI");
                cr.kod = QStringLiteral("DEVIR");
                break;
            default:
                cr.unvan = sahis ? ad + u' ' + soyad.toUpper() + u' ' + QString::fromUtf8(zar.sec(firmaAlanlari()))
                                 : soyad.toUpper() + u' ' + QString::fromUtf8(zar.sec(firmaAlanlari())) + u' ' +
                                       QString::fromUtf8(zar.sec(firmaTurleri()));
                // The card's running number is shared by both kinds, so two codes cannot meet:
                // card 70 is 120.00070 as a customer or 320.00070 as a supplier.
                cr.kod = (cr.tur == 0 ? QStringLiteral("120.") : QStringLiteral("320.")) + sifirla(i + 1, 5);
            }
            cr.vergiDairesi = QString::fromUtf8(zar.sec(vergiDaireleri()));
            // The remainder is at most 8999999998, so the sum has ten digits. The number is only
            // random; no check digit is worked out.
            cr.vergiNo = sifirla(1000000000ll + qint64(zar.sonraki() % 8999999999ull), 10);
            cr.odemeKodu = zar.p(0.6) ? 1 : 2;
            // Only customers and suppliers are deleted, so the cashiers and staff that later steps
            // rely on stay whole.
            const bool silinmis = cr.tur <= 1 && zar.p(0.01);
            cr.silindi = silinmis;
            const bool eski = cr.tur <= 1 && zar.p(0.03);
            // Positions 4 and 5 are the supplier categories, 0 to 3 those of customers. The draw
            // is made even when the card ends up without a category, so that choice does not shift
            // the stream here.
            const auto& kat = cr.tur == 1 ? cariKategorileri[size_t(4 + zar.n(2))]
                                          : cariKategorileri[size_t(zar.n(4))];
            const bool kartKategorili = cr.tur <= 1 && zar.p(0.8);
            // The main account is an id from 30 to i, while this card's own id is i + 1, so a card
            // cannot be its own main account and points only to one written before it.
            const int anaCari = cr.tur == 0 && i > 50 && zar.p(0.01) ? zar.arasi(30, i) : 0;
            // The values have to stand in the order of kolonlar. ekle pairs them by position and
            // reports neither a missing nor an extra one. A braced list is evaluated from left to
            // right, so moving a value that draws also moves its draw.
            ch.ekle({cr.id, cr.tur >= 2 && cr.tur <= 3 ? 1 : 0, cr.kod, cr.unvan,
                     cr.tur <= 1 ? QVariant(QString::fromUtf8(zar.sec(erkekAdlari())) + u' ' +
                                            QString::fromUtf8(zar.sec(soyadlari())))
                                 : QVariant(),
                     QStringLiteral("0%1 %2 %3").arg(zar.arasi(212, 488)).arg(zar.arasi(100, 999)).arg(sifirla(zar.n(10000), 4)),
                     zar.p(0.5) ? QVariant(QStringLiteral("05%1 %2 %3").arg(zar.arasi(30, 59)).arg(zar.arasi(100, 999)).arg(sifirla(zar.n(10000), 4)))
                                : QVariant(),
                     cr.adres, cr.il, cr.ilce, cr.vergiDairesi, cr.vergiNo,
                     sahis ? QVariant(QString::number(zar.arasi(1, 9)) + sifirla(zar.n(1000000000), 10)) : QVariant(),
                     zar.p(0.4) ? QVariant(QStringLiteral("info%1@ornek.com.tr").arg(cr.id)) : QVariant(),
                     kartKategorili ? kat.first : 0, kartKategorili ? QVariant(kat.second) : QVariant(),
                     zar.p(0.05) ? 1 : 0, eski ? 1 : 0, cr.tur == 4 ? 1 : 0, cr.tur == 3 ? 1 : 0,
                     zar.p(0.05) ? 1 : 0, zar.p(0.05) ? 250000 : 0, cr.odemeKodu,
                     kasalar[size_t(cr.odemeKodu == 1 ? nakitKasalar[0] : bankalar[0])].id, 1, cr.maas,
                     cr.tur == 2 ? 1 + zar.n(28) : 0,
                     cr.tur == 2 ? QVariant(gun(zar.n(gunSayisi() / 2))) : QVariant(), silinmis ? 1 : 0,
                     silinmis ? QVariant(gun(gunSayisi() - 1)) : QVariant(), anaCari, zar.p(0.05) ? 1 : 0,
                     zar.p(0.05) ? 5 : 0});
            ++sayilar.cari;
            if (!silinmis) {
                // A deleted card has no movements: the program refuses to delete one that has.
                const int idx = int(cariler.size());
                switch (cr.tur) {
                case 0: musteriler.push_back(idx); break;
                case 1: tedarikciler.push_back(idx); break;
                case 2: personel.push_back(idx); break;
                case 3: kasiyerler.push_back(idx); break;
                default: devirCari = cr.id;
                }
            }
            // Added for deleted cards as well, so an index stays the id minus 1; only the pools
            // leave them out.
            cariler.push_back(cr);
        }
        // The movement steps draw from both pools without asking whether they are empty. A very
        // small company without a supplier or a customer therefore uses its last card in that
        // role.
        if (tedarikciler.empty())
            tedarikciler.push_back(int(cariler.size()) - 1);
        if (musteriler.empty())
            musteriler.push_back(int(cariler.size()) - 1);
        if (hataVar(ch))
            return false;
    }

    // Goods and services, with EAN-13 barcodes of the Turkish range.
    {
        const QStringList kolonlar = {
            "StokID", "StokTurKodu", "StokKoduTXT", "Barkod", "BarkodTurID", "BarkodUzunluk", "StokAdi", "StokBirim",
            "KDVOran", "AlisFiyat1", "SatisFiyat1", "SatisFiyatPerakende", "KdvDahilAlisFiyat", "KDVDahilSatisFiyat",
            "KDVDahilPerkSatisFiyat", "KategoriID", "KategoriAdi", "Marka", "Uretici", "SikKullanilan", "EskiStok",
            "UyarMaxMinMikAktif", "UyarMinStokMik", "UyarMaxStokMik", "Silindi", "SilmeTarih", "HizmetTurID",
            "PerakendeFavoriYap", "SatisIskOran1", "IslemKodu", "BagliCariID", "BagliCariUnvan"};
        TopluEkleme sk(c, onEk + QStringLiteral("StokKart"), kolonlar);
        TopluEkleme fy(c, onEk + QStringLiteral("StokFiyat"),
                       {QStringLiteral("StokID"), QStringLiteral("FiyatTuru"), QStringLiteral("Fiyat")});
        // At least 20 cards, so a tiny setting still has goods to move.
        const int n = std::max(s.stokSayisi, 20);
        // The service cards' kind from a stream of their own, so the rest of
        // the company stays as it was: about 100 labour cards of the
        // technical service, the others income and expense cards, some
        // expenses tied to one supplier.
        Zar hizmetZar{s.tohum ^ 0x48495A4D4554ull};
        // About 3 percent of the cards are services. With 10000 cards that is 300, and a share of
        // 1/3 gives about 100 for the technical service; with 500 cards it is 15, and the share
        // stops at one half.
        const double servisPayi = std::min(0.5, 100.0 / std::max(1.0, n * 0.03));
        for (int i = 0; i < n; ++i) {
            Stok st;
            st.id = i + 1;
            st.hizmet = zar.p(0.03);
            st.kod = QStringLiteral("STK") + sifirla(++sayac[QStringLiteral("StokKoduTXT")], 6);
            QString kategori;
            int katID;
            // A scale article is sold by weight, so its unit becomes KG below and its barcode
            // takes another form.
            const bool terazi = !st.hizmet && zar.p(0.005);
            if (st.hizmet) {
                st.ad = QString::fromUtf8(zar.sec(hizmetler())) + QStringLiteral(" %1").arg(i + 1);
                st.birim = QStringLiteral("ADET");
                st.kdv = 20;
                st.alis = 0;
                st.satis = zar.tutar(100, 20000);
                katID = stokKategorileri.back().first;
                kategori = stokKategorileri.back().second;
            } else {
                // One index chooses both the group and its category, which works because the
                // categories were written in the group order.
                const int g = zar.n(int(urunGruplari().size()));
                const UrunGrubu& grup = urunGruplari()[size_t(g)];
                st.ad = QString::fromUtf8(zar.sec(markalar())) + u' ' + QString::fromUtf8(grup.urunler[size_t(zar.n(8))]) +
                        u' ' + QString::fromUtf8(zar.sec(urunNitelikleri())) + QStringLiteral(" %1").arg(i + 1);
                st.birim = QString::fromUtf8(terazi ? "KG" : grup.birim);
                // One card in ten gets 10 percent VAT instead of the group's rate, so a group does
                // not have one rate only.
                st.kdv = zar.p(0.9) ? grup.kdvOran : 10;
                st.alis = zar.tutar(grup.fiyatAlt, grup.fiyatUst);
                // 15 to 60 percent above the purchase price: goods bought at 100 are sold for 115
                // up to 160.
                st.satis = Zar::yuvarla(st.alis * (1.15 + zar.u() * 0.45));
                katID = stokKategorileri[size_t(g)].first;
                kategori = stokKategorileri[size_t(g)].second;
            }
            if (terazi) {
                // A scale barcode: the card holds the item part, the scale adds the weight.
                st.barkod = QStringLiteral("27") + sifirla(i % 100000, 5);
            } else {
                // Country prefix 869 and nine random digits are the twelve digits of an EAN-13
                // code, before its check digit.
                QString b = QStringLiteral("869") + sifirla(qint64(zar.sonraki() % 1000000000ull), 9);
                int t = 0;
                for (int k = 0; k < 12; ++k)
                    t += (b[k].unicode() - '0') * (k % 2 ? 3 : 1);
                // The check digit brings the weighted sum, weights 1 and 3 in turn, up to a
                // multiple of ten. For 869000000000 the sum is 8 + 18 + 9 = 35 and the digit 5.
                // The outer remainder turns the 10 that a sum of 40 would give into 0.
                st.barkod = b + QString::number((10 - t % 10) % 10);
            }
            st.kdvDahilSatis = zar.p(0.5);
            const bool silinmis = zar.p(0.005);
            const bool limit = !st.hizmet && zar.p(0.05);
            // hizmetZar is asked only for services, and zar not at all, so these choices leave the
            // main stream where it was.
            const bool servis = st.hizmet && hizmetZar.p(servisPayi);
            // 1 marks an expense card, 0 an income card. Cards of the technical service stay at 0.
            const int hizmetYonu = st.hizmet && !servis && hizmetZar.p(0.4) ? 1 : 0;
            // Three in ten expense cards are tied to a supplier, whose id and title go onto the
            // card. The pool has at least one entry because of the fill-in after the accounts.
            const Cari* tedarikci = hizmetYonu == 1 && hizmetZar.p(0.3)
                                        ? &cariler[size_t(tedarikciler[size_t(hizmetZar.n(int(tedarikciler.size())))])]
                                        : nullptr;
            // The retail price is the list price plus VAT: 100 at 20 percent gives 120. As with
            // the accounts, the order has to match kolonlar.
            sk.ekle({st.id, st.hizmet ? 1 : 0, st.kod, st.barkod, terazi ? 1 : 0, terazi ? 7 : 0, st.ad, st.birim,
                     st.kdv, st.alis, st.satis, Zar::yuvarla(st.satis * (1 + st.kdv / 100)), 0,
                     st.kdvDahilSatis ? 1 : 0, 1, katID, kategori,
                     st.hizmet ? QVariant() : QVariant(QString::fromUtf8(zar.sec(markalar()))),
                     st.hizmet ? QVariant() : QVariant(QString::fromUtf8(zar.sec(markalar())) + QStringLiteral(" San.")),
                     zar.p(0.03) ? 1 : 0, zar.p(0.02) ? 1 : 0, limit ? 1 : 0, limit ? 5 : 0, limit ? 500 : 0,
                     silinmis ? 1 : 0, silinmis ? QVariant(gun(gunSayisi() - 1)) : QVariant(), servis ? 1 : 0,
                     zar.p(0.01) ? 1 : 0, zar.p(0.05) ? 5 : 0, hizmetYonu, tedarikci ? tedarikci->id : 0,
                     tedarikci ? QVariant(tedarikci->unvan) : QVariant()});
            ++sayilar.stok;
            if (!st.hizmet && zar.p(0.1)) {
                // Two extra prices for one goods card in ten: kind 0 is 5 percent below the list
                // price and kind 1 is 2 percent above the purchase price.
                fy.ekle({st.id, 0, Zar::yuvarla(st.satis * 0.95)});
                fy.ekle({st.id, 1, Zar::yuvarla(st.alis * 1.02)});
            }
            // The index is taken before the card is added. A deleted card enters stoklar but
            // neither pool, so it gets no movements.
            if (!silinmis)
                (st.hizmet ? hizmetlerIdx : mallar).push_back(int(stoklar.size()));
            stoklar.push_back(st);
        }
        // mal draws without asking for an empty pool, so the first card stands in if there are no
        // live goods.
        if (mallar.empty())
            mallar.push_back(0);
        if (hataVar(sk) || hataVar(fy))
            return false;
    }
    return c.commit();
}

// ---------------------------------------------------------------- account movements

void Uretici::Ic::acikHesap(int gunNo, const Cari& cr, bool devir)
{
    // An open-account entry, which moves the account and no cash: OdemeKodu and HareketTurKodu
    // keep their 0, so say counts it in the account balance only.
    QVariant* r = yeniHareket();
    cariKopyala(r, cr);
    r[Tarih] = gun(gunNo);
    r[HareketTurAdi] = QStringLiteral("CARİ HESAP");
    r[OdemeSekli] = QStringLiteral("AÇIK HESAP");
    // Customers mostly owe, suppliers are mostly owed.
    const bool borc = cr.tur == 1 ? zar.p(0.3) : zar.p(0.7);
    // Amounts lean to the low end: with limits 100 and 40000 and two draws of 0.5 the result is
    // 100 times 400 to the power 0.25, or 447.21. Opening balances may reach 250000.
    const double t = zar.tutar(100, devir ? 250000 : 40000);
    r[IslemKodu] = borc ? 0 : 1;
    r[IslemTuru] = borc ? QStringLiteral("BORC") : QStringLiteral("ALACAK");
    r[Tutar] = t;
    r[borc ? Borc : Alacak] = t;
    // An opening balance gets a fixed text in place of a number, no due date, and is not deleted.
    if (devir) {
        r[EvrakNo] = QStringLiteral("DEVİR");
        r[Aciklama] = QStringLiteral("DEVİR BAKİYESİ");
    } else {
        r[EvrakNo] = evrakNo(QStringLiteral("CariHareketEvrakNo"), QStringLiteral("CH"));
        r[Aciklama] = borc ? QStringLiteral("Borç dekontu") : QStringLiteral("Alacak dekontu");
        if (zar.p(0.1)) {
            // gun holds a due date beyond the span at the last day.
            r[VadeTarihi] = gun(gunNo + zar.arasi(15, 90));
            r[VadeUyariVer] = 1;
            r[GunOnceUyar] = 3;
        }
        if (zar.p(0.015))
            sil(r, gunNo);
    }
    say(r);
}

void Uretici::Ic::kasaBankaHareketi(int gunNo, const Cari& cr, int odemeKodu, int hareketTuru)
{
    // A payment through a cash box or bank. OdemeKodu 1 or 2 makes say count it twice, on the
    // account and, with the opposite sign, in the cash box or bank.
    QVariant* r = yeniHareket();
    cariKopyala(r, cr);
    r[Tarih] = gun(gunNo);
    r[OdemeTarihi] = r[Tarih];
    r[HareketTurKodu] = hareketTuru;
    r[HareketTurAdi] = QStringLiteral("CARİ HESAP");
    // Customers pay in, suppliers and staff are paid.
    const bool giris = cr.tur == 0 ? zar.p(0.85) : zar.p(0.1);
    // A salary payment is the whole salary in seven of ten cases and a quarter in the others:
    // 20000 or 5000. Other amounts go up to 25000 in cash and 150000 by bank.
    const double t = hareketTuru == 50 ? Zar::yuvarla(cr.maas * (zar.p(0.7) ? 1.0 : 0.25))
                                       : zar.tutar(50, odemeKodu == 2 ? 150000 : 25000);
    r[IslemKodu] = giris ? 1 : 0;
    r[IslemTuru] = giris ? QStringLiteral("NAKİT-GİRİŞ") : QStringLiteral("NAKİT-ÇIKIŞ");
    r[Tutar] = t;
    r[giris ? Alacak : Borc] = t;
    r[OdemeKodu] = odemeKodu;
    r[OdemeSekli] = odemeKodu == 1 ? QStringLiteral("PEŞİN KASA") : QStringLiteral("BANKA");
    // The same code chooses the list to draw from and goes into OdemeKodu, so a bank row cannot
    // name a cash box.
    const KasaBanka& kb = kasaBanka(odemeKodu);
    r[KasaBankaID] = kb.id;
    r[KasaBankaAdi] = kb.ad;
    r[EvrakNo] = evrakNo(QStringLiteral("CariHareketEvrakNo"), QStringLiteral("CH"));
    r[Aciklama] = hareketTuru == 50 ? QStringLiteral("Maaş ödemesi")
                  : giris           ? QStringLiteral("Tahsilat")
                                    : QStringLiteral("Ödeme");
    if (zar.p(0.015))
        sil(r, gunNo);
    say(r);
}

// A cheque (5) or promissory note (4) in one of its states: in portfolio,
// collected or paid through a cash box or a bank, or (received papers)
// endorsed to a supplier with the copy row on the supplier. Returns the id.
int Uretici::Ic::kagit(int gunNo, const Cari& cr, int tur, int islemKodu, double tutar, int odemeYapilan)
{
    const bool cek = tur == 5;
    const bool alinan = islemKodu == 1;
    // Two draws in a row: 4 in 10 stay in portfolio, and the other 6 split evenly into cash and
    // bank, 3 in 10 each.
    int durum = zar.n(10) < 4 ? 0 : zar.n(10) < 5 ? 1 : 2;  // portfolio, cash, bank
    // Endorsing overrides the state drawn before, so received papers end up as 32 percent
    // portfolio, 24 cash, 24 bank and 20 endorsed, before the due date is looked at.
    if (alinan && zar.p(0.2))
        durum = 3;
    // Notes come in instalment series now and then.
    const int seri = !cek && alinan && odemeYapilan == 0 && zar.p(0.15) ? zar.arasi(3, 6) : 1;
    // The notes of one series share this number; 0 means that the paper belongs to none.
    const int taksit = seri > 1 ? ++taksitSerisi : 0;
    int id = 0;
    for (int k = 0; k < seri; ++k) {
        QVariant* r = yeniHareket();
        ++sayilar.cekSenet;
        id = r[CariHareketID].toInt();
        cariKopyala(r, cr);
        r[Tarih] = gun(gunNo);
        // A series falls due every 30 days, so its third note is due 90 days after the document's
        // day. A single paper is due after 15 to 180 days. The number may lie beyond the span
        // here, although the stored date cannot.
        const int vade = gunNo + (seri > 1 ? 30 * (k + 1) : zar.arasi(15, 180));
        r[VadeTarihi] = gun(vade);
        r[HareketTurKodu] = tur;
        r[HareketTurAdi] = cek ? QStringLiteral("ÇEK-İŞLEMİ") : QStringLiteral("SENET-İŞLEMİ");
        r[IslemKodu] = islemKodu;
        r[IslemTuru] = cek ? (alinan ? QStringLiteral("Alınan Çekler (ALACAK)") : QStringLiteral("Verilen Çekler (BORÇ)"))
                           : (alinan ? QStringLiteral("Alacak Senetleri (ALACAK)")
                                     : QStringLiteral("Borç Senetleri (BORÇ)"));
        r[Tutar] = tutar;
        r[alinan ? Alacak : Borc] = tutar;
        r[EvrakNo] = cek ? (alinan ? evrakNo(QStringLiteral("AlinanCeklerEvrakNo"), QStringLiteral("AC"))
                                   : evrakNo(QStringLiteral("VerilenCeklerEvrakNo"), QStringLiteral("VC")))
                         : (alinan ? evrakNo(QStringLiteral("AlacakSenetEvrakNo"), QStringLiteral("AS"))
                                   : evrakNo(QStringLiteral("BorcSenetEvrakNo"), QStringLiteral("BS")));
        r[Aciklama] = cek ? (alinan ? QStringLiteral("Alınan Çek ") : QStringLiteral("Verilen Çek "))
                          : (alinan ? QStringLiteral("Alacak Senedi ") : QStringLiteral("Borç Senedi "));
        r[CS_KesideYeri] = cr.il;
        if (cek)
            r[CS_BankaBilgisi] = QString::fromUtf8(zar.sec(bankaAdlari())) + u' ' + cr.ilce + QStringLiteral(" Şb.");
        r[VadeUyariVer] = 1;
        r[GunOnceUyar] = 1;
        r[OdemeYapilanHareketID] = odemeYapilan;
        r[TaksitTakipID] = taksit;
        // A paper due later than the last day is still in portfolio.
        const int d = vade >= gunSayisi() ? 0 : durum;
        // A paper in portfolio points to the open-account row and leaves OdemeKodu at 0, so it
        // settles the account but does not yet reach a cash box or bank.
        if (d == 0) {
            r[OdemeSekli] = QStringLiteral("PORTFÖY");
            r[KasaBankaID] = kasalar[0].id;
            r[KasaBankaAdi] = kasalar[0].ad;
        } else if (d <= 2) {
            // States 1 and 2 are also the payment codes for cash and bank, so d serves as both.
            // The money arrives on the due day.
            const KasaBanka& kb = kasaBanka(d);
            r[OdemeKodu] = d;
            r[OdemeSekli] = d == 1 ? QStringLiteral("KASA - PEŞİN") : QStringLiteral("BANKA");
            r[KasaBankaID] = kb.id;
            r[KasaBankaAdi] = kb.ad;
            r[OdemeTarihi] = gun(vade);
        } else {
            const Cari& ciro = cari(tedarikciler);
            // Code 3 is not counted as money by say: an endorsed paper leaves through the supplier
            // and not through a cash box.
            r[OdemeKodu] = 3;
            r[OdemeSekli] = QStringLiteral("CİRO ET");
            r[KasaBankaAdi] = QStringLiteral("CİRO");
            r[CiroCariID] = ciro.id;
            const QString ciroTarihi = gun(gunNo + zar.n(15));
            r[CiroTarihi] = ciroTarihi;
            // The texts are copied and r is counted before the next row is taken, because that
            // call may flush the buffer and reuse the slots behind r.
            const QVariant vadeT = r[VadeTarihi], aciklama = r[Aciklama], keside = r[CS_KesideYeri],
                           bankaBilgisi = r[CS_BankaBilgisi];
            say(r);
            // The copy on the endorsee: a given paper in portfolio.
            QVariant* k2 = yeniHareket();
            // The copy stands in Borc of the supplier, whose claim falls by the amount, while the
            // first row has lowered the customer's debt. The two rows name each other's account in
            // CiroCariID, and the copy holds the id of the first.
            cariKopyala(k2, ciro);
            k2[CiroAnaHareketID] = id;
            k2[CiroCariID] = cr.id;
            k2[Tarih] = ciroTarihi;
            k2[VadeTarihi] = vadeT;
            k2[Tutar] = tutar;
            k2[Borc] = tutar;
            k2[Aciklama] = aciklama;
            k2[CS_KesideYeri] = keside;
            k2[CS_BankaBilgisi] = bankaBilgisi;
            k2[VadeUyariVer] = 1;
            k2[GunOnceUyar] = 1;
            k2[IslemTuru] = cek ? QStringLiteral("Verilen Çek") : QStringLiteral("Borç Senedi (Ciro)");
            k2[OdemeSekli] = QStringLiteral("Portfoy");
            k2[CS_KimeAitKodu] = 1;
            k2[HareketTurKodu] = tur;
            k2[HareketTurAdi] = cek ? QStringLiteral("ÇEK-İŞLEMİ") : QStringLiteral("SENET-İŞLEMİ");
            say(k2);
            // Both rows are already counted, so the rest of the loop, which may delete the paper
            // and counts r again, is skipped.
            continue;
        }
        // An endorsed paper cannot be deleted; others now and then are.
        if (odemeYapilan == 0 && seri == 1 && zar.p(0.01))
            sil(r, gunNo);
        say(r);
    }
    return id;
}

void Uretici::Ic::virman(int gunNo)
{
    // Moves a balance between two accounts: the first gets Alacak, the second Borc of the same
    // amount, so the sum over the two is unchanged.
    const Cari& kaynak = cari(musteriler);
    const Cari& hedef = cari(zar.p(0.5) ? musteriler : tedarikciler);
    // The same card can be drawn twice. Nothing is written then, and the loop in hareketler, which
    // counts rows, simply draws again.
    if (kaynak.id == hedef.id)
        return;
    const double t = zar.tutar(100, 20000);
    for (int k = 0; k < 2; ++k) {
        QVariant* r = yeniHareket();
        cariKopyala(r, k == 0 ? kaynak : hedef);
        r[Tarih] = gun(gunNo);
        r[HareketTurAdi] = QStringLiteral("CARİ HESAP");
        r[OdemeSekli] = QStringLiteral("AÇIK HESAP");
        r[EvrakNo] = evrakNo(QStringLiteral("CariHareketEvrakNo"), QStringLiteral("CH"));
        r[Aciklama] = k == 0 ? QStringLiteral("Virman: ") + hedef.unvan : QStringLiteral("Virman: ") + kaynak.unvan;
        r[Tutar] = t;
        r[IslemKodu] = k == 0 ? 1 : 0;
        r[IslemTuru] = k == 0 ? QStringLiteral("ALACAK") : QStringLiteral("BORC");
        r[k == 0 ? Alacak : Borc] = t;
        say(r);
    }
}

// Salary: the month's accrual on a staff card, paid in cash or by bank.
void Uretici::Ic::maas(int gunNo)
{
    // cari must not be called with an empty pool.
    if (personel.empty())
        return;
    const Cari& p = cari(personel);
    // Half of the calls write the accrual, which puts the salary into Alacak as owed to the staff
    // member; the others write a payment by the card's usual way. Both carry kind 50, which say
    // counts in the account balance.
    if (zar.p(0.5)) {
        QVariant* r = yeniHareket();
        cariKopyala(r, p);
        r[Tarih] = gun(gunNo);
        r[HareketTurKodu] = 50;
        r[HareketTurAdi] = QStringLiteral("PERSONEL");
        r[IslemKodu] = 1;
        r[IslemTuru] = QStringLiteral("ALACAK");
        r[Aciklama] = QStringLiteral("MAAŞ TAHAKKUKU");
        r[Tutar] = p.maas;
        r[Alacak] = p.maas;
        r[OdemeSekli] = QStringLiteral("AÇIK HESAP");
        r[EvrakNo] = evrakNo(QStringLiteral("PersHareketEvrakNo"), QStringLiteral("PH"));
        say(r);
    } else {
        kasaBankaHareketi(gunNo, p, p.odemeKodu, 50);
    }
}

// A stock movement with an account (kind 1, "STOK"): the full line form.
void Uretici::Ic::stokHareketi(int gunNo)
{
    // Sales go to customers at the list price and lower the stock, purchases come from suppliers
    // at the purchase price and raise it.
    const bool satis = zar.p(0.6);
    const Cari& cr = cari(satis ? musteriler : tedarikciler);
    const Stok& st = mal();
    TStokSatirGirdi g;
    g.Miktar = double(zar.arasi(1, 40));
    g.BFiyat = satis ? st.satis : st.alis;
    g.KdvDahil = true;
    g.KDVOran = st.kdv;
    g.IslemKodu = satis ? 0 : 1;
    // The line arithmetic is left to the shared stock function, so that tax and sums follow one
    // set of rules. Its results are optional values, and an absent one is stored as 0.
    const TStokSatirSonuc rs = StokSatirHesapla(g, TStokSatirSecenek::TamBicim());
    const double net = rs.HSBNetTutar.value_or(0);
    QVariant* r = yeniHareket();
    cariKopyala(r, cr);
    stokKopyala(r, st);
    const Depo& dp = depo();
    r[DepoID] = dp.id;
    r[DepoAdi] = dp.ad;
    r[Tarih] = gun(gunNo);
    // Kind 1 counts on both sides in say: net goes to the account balance and the quantity to the
    // stock on hand.
    r[HareketTurKodu] = 1;
    r[HareketTurAdi] = QStringLiteral("STOK");
    r[IslemKodu] = g.IslemKodu;
    r[IslemTuru] = satis ? QStringLiteral("MAL SATIŞ (B)") : QStringLiteral("MAL ALIŞ (A)");
    r[OdemeSekli] = QStringLiteral("AÇIK HESAP");
    r[EvrakNo] = evrakNo(QStringLiteral("CariHareketEvrakNo"), QStringLiteral("CH"));
    r[Aciklama] = (satis ? QStringLiteral("MAL SATIŞI ") : QStringLiteral("MAL ALIŞI ")) + st.ad;
    r[Miktar] = g.Miktar;
    r[BFiyat] = g.BFiyat;
    r[KdvDahil] = 1;
    r[KDVOran] = g.KDVOran;
    r[Tutar] = net;
    r[NetTutar] = net;
    r[TutarKDVHaric] = rs.HSBAraToplam.value_or(0);
    r[TutarKDVDahil] = rs.HSBKdvDahilFiyat.value_or(0);
    r[KDVTutar] = rs.HSBKdvTutar.value_or(0);
    r[satis ? Borc : Alacak] = net;
    r[satis ? CikanStokMik : GirenStokMik] = g.Miktar;
    r[satis ? CikanStokTutar : GirenStokTutar] = net;
    if (zar.p(0.015))
        sil(r, gunNo);
    say(r);
}

// Goods moved between warehouses: an out and an in row, no account.
void Uretici::Ic::depoTransferi(int gunNo)
{
    const Stok& st = mal();
    const int a = zar.n(int(depolar.size()));
    // Draws a second warehouse that differs from the first: the step is at least 1 and at most one
    // less than their number. With four warehouses, a = 2 and a draw of 2 give (2 + 1 + 2) % 4 =
    // 1.
    const int b = (a + 1 + zar.n(int(depolar.size()) - 1)) % int(depolar.size());
    const double miktar = double(zar.arasi(1, 30));
    // One number for both rows, since they are the two halves of one transfer.
    const QString fis = QStringLiteral("TR") + sifirla(++sayac[QStringLiteral("DepoTransfer")], 5);
    for (int k = 0; k < 2; ++k) {
        const bool cikis = k == 0;
        QVariant* r = yeniHareket();
        stokKopyala(r, st);
        // Code and barcode are taken out again after stokKopyala; these rows name the goods by id
        // and name only.
        r[StokKoduTXT] = QVariant();
        r[Barkod] = QVariant();
        r[DepoID] = depolar[size_t(cikis ? a : b)].id;
        r[Tarih] = gun(gunNo);
        r[EvrakNo] = fis;
        r[HareketTurKodu] = 1;
        r[HareketTurAdi] = QStringLiteral("TRANSFER");
        r[IslemKodu] = cikis ? 0 : 1;
        r[IslemTuru] = cikis ? QStringLiteral("MAL SATIŞ (B)") : QStringLiteral("MAL ALIŞ (A)");
        r[OdemeSekli] = QStringLiteral("AÇIK HESAP");
        r[Aciklama] = cikis ? depolar[size_t(b)].ad + QStringLiteral(" İsimli Depoya Gönderildi")
                            : depolar[size_t(a)].ad + QStringLiteral(" İsimli Depodan Geldi. ");
        r[Miktar] = miktar;
        r[BFiyat] = st.alis;
        r[KdvDahil] = 1;
        const double t = Zar::yuvarla(miktar * st.alis);
        r[Tutar] = t;
        r[NetTutar] = t;
        r[TutarKDVHaric] = t;
        r[TutarKDVDahil] = t;
        r[cikis ? Borc : Alacak] = t;
        // The same quantity goes out in the first row and comes in with the second, so the stock
        // of the goods over the whole company stays the same.
        r[cikis ? CikanStokMik : GirenStokMik] = miktar;
        r[cikis ? CikanStokTutar : GirenStokTutar] = t;
        say(r);
    }
}

// Money moved between a cash box and a bank: two rows without an account.
void Uretici::Ic::kasaVirman(int gunNo)
{
    const KasaBanka& kasa = kasaBanka(1);
    const KasaBanka& banka = kasaBanka(2);
    const bool yatir = zar.p(0.6);  // cash into the bank
    const double t = zar.tutar(500, 50000);
    // Taken before the loop, so both rows carry the same number.
    const QString no = evrakNo(QStringLiteral("CariHareketEvrakNo"), QStringLiteral("CH"));
    for (int k = 0; k < 2; ++k) {
        const bool cikis = k == 0;
        // The first row is the outgoing one. For a deposit that is the cash box, for a withdrawal
        // the comparison turns round and it is the bank; the second row takes the other.
        const KasaBanka& kb = (cikis == yatir) ? kasa : banka;
        QVariant* r = yeniHareket();
        r[Tarih] = gun(gunNo);
        r[OdemeTarihi] = r[Tarih];
        r[EvrakNo] = no;
        r[HareketTurAdi] = QStringLiteral("CARİ HESAP");
        r[IslemKodu] = cikis ? 0 : 1;
        r[IslemTuru] = cikis ? QStringLiteral("NAKİT-ÇIKIŞ") : QStringLiteral("NAKİT-GİRİŞ");
        r[OdemeKodu] = kb.tur;
        r[OdemeSekli] = QStringLiteral("KASA/BANKA");
        r[KasaBankaID] = kb.id;
        r[KasaBankaAdi] = kb.ad;
        r[Aciklama] = yatir ? QStringLiteral("Bankaya yatırılan") : QStringLiteral("Bankadan çekilen");
        r[Tutar] = t;
        // Money that goes out stands in Borc, which say subtracts from the cash box or bank. There
        // is no account, so no account balance moves.
        r[cikis ? Borc : Alacak] = t;
        say(r);
    }
}

void Uretici::Ic::hareketler()
{
    yaz(QStringLiteral("cari hareketler"));
    const qint64 hedef = s.hareketSayisi;
    // Counts from the present number of rows, so the target holds for this step alone.
    const qint64 bas = sayilar.hareket;
    auto yapilan = [&] { return sayilar.hareket - bas; };
    // Opening balances on the first day, one account in three.
    for (size_t i = 0; i < cariler.size() && yapilan() < hedef / 20; i += 3) {
        const Cari& cr = cariler[i];
        if (cr.tur <= 1 && !cr.silindi)
            acikHesap(0, cr, true);
    }
    // Counts rows and not calls, since one draw may write none, one or several. The last draw can
    // therefore take the step a little past the target.
    while (yapilan() < hedef) {
        const int gunNo = rastgeleGun();
        // The ranges give the share of draws: 24 open account, 22 cash, 18 bank, 14 papers, 4
        // account transfers, 6 salaries, 7 stock, 3 warehouse transfers and 2 between cash and
        // bank.
        const int z = zar.n(100);
        if (z < 24) {
            acikHesap(gunNo, cari(zar.p(0.65) ? musteriler : tedarikciler), false);
        } else if (z < 46) {
            kasaBankaHareketi(gunNo, cari(zar.p(0.7) ? musteriler : tedarikciler), 1, 0);
        } else if (z < 64) {
            kasaBankaHareketi(gunNo, cari(zar.p(0.6) ? musteriler : tedarikciler), 2, 0);
        } else if (z < 78) {
            const bool alinan = zar.p(0.7);
            // Papers split evenly: 64 to 70 are cheques and 71 to 77 notes. The final 0 says that
            // the paper pays no invoice, which also allows a series of notes.
            kagit(gunNo, cari(alinan ? musteriler : tedarikciler), z < 71 ? 5 : 4, alinan ? 1 : 0,
                  zar.tutar(500, 100000), 0);
        } else if (z < 82) {
            virman(gunNo);
        } else if (z < 88) {
            maas(gunNo);
        } else if (z < 95) {
            stokHareketi(gunNo);
        } else if (z < 98) {
            depoTransferi(gunNo);
        } else {
            kasaVirman(gunNo);
        }
    }
}

// ---------------------------------------------------------------- invoices

// Payment rows of an invoice (cash or bank, now and then a paper), pointing
// at it with OdemeYapilanHareketID: in full, in part or not at all.
void Uretici::Ic::odemeler(int gunNo, int faturaID, const QString& evrak, const Cari& cr, int islemKodu, double tutar)
{
    // One draw decides how much is paid: 20 in 100 invoices stay unpaid, 55 are paid in full and
    // 25 in part, with 20 to 80 percent of the amount.
    const int z = zar.n(100);
    if (z >= 80 || tutar <= 0)
        return;
    double kalan = z < 55 || cr.tur == 3 ? tutar : Zar::yuvarla(tutar * (0.2 + 0.6 * zar.u()));
    const int parca = cr.tur == 3 ? 1 : zar.p(0.8) ? 1 : 2;
    for (int k = 0; k < parca && kalan > 0; ++k) {
        // The last part takes what is left instead of a second half, so the parts add up to the
        // amount even when it does not divide into whole cents.
        const double t = k + 1 == parca ? kalan : Zar::yuvarla(kalan / 2);
        kalan = Zar::yuvarla(kalan - t);
        const int odemeGunu = gunNo + (cr.tur == 3 ? 0 : zar.n(45));
        if (cr.tur != 3 && zar.p(0.05)) {
            // The day is held inside the span first, because kagit counts the due date from it.
            // The direction turns round: a sales invoice, 0, is paid with a received paper, 1.
            kagit(std::min(odemeGunu, gunSayisi() - 1), cr, zar.p(0.7) ? 5 : 4, islemKodu == 0 ? 1 : 0, t, faturaID);
            ++sayilar.odeme;
            continue;
        }
        // Written as the payment window does: no kind, no deleted flag (defaults).
        QVariant* r = yeniHareket();
        ++sayilar.odeme;
        cariKopyala(r, cr);
        // Links the payment to its invoice; in full or in part can be seen by adding up the rows
        // with this id.
        r[OdemeYapilanHareketID] = faturaID;
        r[Tarih] = gun(odemeGunu);
        r[OdemeTarihi] = r[Tarih];
        const int odemeKodu = cr.tur == 3 ? 1 : cr.odemeKodu;
        const KasaBanka& kb = cr.tur == 3 ? kasalar[size_t(nakitKasalar.back())] : kasaBanka(odemeKodu);
        r[OdemeKodu] = odemeKodu;
        r[KasaBankaID] = kb.id;
        r[KasaBankaAdi] = kb.ad;
        r[OdemeSekli] = QStringLiteral("PEŞİN KASA");
        r[IslemKodu] = islemKodu == 0 ? 1 : 0;
        r[IslemTuru] = islemKodu == 0 ? QStringLiteral("NAKİT-GİRİŞ") : QStringLiteral("NAKİT-ÇIKIŞ");
        r[Tutar] = t;
        // Stands on the side opposite to the invoice header, so a fully paid sale of 1000 leaves
        // the account where it was: Borc 1000 and Alacak 1000.
        r[islemKodu == 0 ? Alacak : Borc] = t;
        r[EvrakNo] = evrakNo(QStringLiteral("CariHareketEvrakNo"), QStringLiteral("CH"));
        r[Aciklama] = QStringLiteral("ÖDEME- ") + evrak + QStringLiteral(" nolu ") +
                      (islemKodu == 0 ? QStringLiteral("SATIŞ FATURASI") : QStringLiteral("ALIŞ FATURASI"));
        say(r);
    }
}

void Uretici::Ic::faturalar()
{
    yaz(QStringLiteral("faturalar"));
    // Invoices and receipts use this form of the line arithmetic, dispatch notes, orders, income
    // documents and production the full form.
    const TStokSatirSecenek secenek = TStokSatirSecenek::OrtakHesap(false);
    // At least one line for each invoice, even when fewer lines than invoices are asked for.
    qint64 kalanSatir = std::max<qint64>(s.faturaSatirSayisi, s.faturaSayisi);
    std::vector<Satir> satirlar;
    // A purchase invoice may be followed by its return (a sale marked 2), and the other way round.
    struct Iade {
        // Remembers the last invoice for the next turn of the loop; an id of 0 means that the next
        // invoice is an ordinary one.
        int faturaID = 0;
        QString evrakNo;
        std::vector<Satir> satirlar;
        int islemKodu = 0;
        const Cari* cari = nullptr;
        int gunNo = 0;
    } iade;
    for (int f = 0; f < s.faturaSayisi; ++f) {
        const int kalanFatura = s.faturaSayisi - f;
        const bool iadeFaturasi = iade.faturaID != 0;
        // A return follows its invoice by 1 to 20 days but stays inside the span, and it is made
        // out to the same account with the direction turned round.
        const int gunNo = iadeFaturasi ? std::min(iade.gunNo + zar.arasi(1, 20), gunSayisi() - 1) : rastgeleGun();
        const bool perakende = false;  // the till's receipts are written by perakendeFisleri
        const int islemKodu = iadeFaturasi ? 1 - iade.islemKodu : perakende ? 0 : zar.p(0.65) ? 0 : 1;
        const Cari& cr = iadeFaturasi ? *iade.cari
                         : perakende  ? cari(kasiyerler)
                                      : cari(islemKodu == 0 ? musteriler : tedarikciler);
        const Depo& dp = depo();

        // The lines: as many as keep the total on target.
        const qint64 ortalama = kalanSatir / kalanFatura;
        // Spreads around the average: with 10 lines left for each invoice it gives 5, plus 0 to 9,
        // plus 0 or 1, so 5 to 15 and 10 in the middle.
        qint64 n = std::max<qint64>(1, ortalama / 2 + zar.n(int(std::max<qint64>(1, ortalama))) + (zar.p(0.5) ? 1 : 0));
        // Keeps one line back for each invoice still to come: with 20 lines left for 15 invoices
        // at most 6 may be used.
        n = std::min(n, kalanSatir - (kalanFatura - 1));
        if (f + 1 == s.faturaSayisi)
            n = kalanSatir;
        // A return cannot have more lines than the invoice it copies from. What it leaves over
        // goes to the invoices after it.
        if (iadeFaturasi)
            n = std::min<qint64>(n, qint64(iade.satirlar.size()));
        n = std::max<qint64>(1, n);
        kalanSatir -= n;

        const bool tevkifat = !perakende && zar.p(0.03);
        satirlar.assign(size_t(n), Satir{});
        double top[5] = {};  // Tutar, TutarKDVHaric, TutarKDVDahil, IskontoTutar, KDVTutar
        for (qint64 i = 0; i < n; ++i) {
            Satir& sa = satirlar[size_t(i)];
            if (iadeFaturasi) {
                sa = iade.satirlar[size_t(i)];
                // About half of each quantity comes back: 12 gives 6, 7 gives 3, and 1 stays 1.
                sa.g.Miktar = std::max(1.0, std::floor(sa.g.Miktar / 2));
            } else {
                const bool hizmet = !hizmetlerIdx.empty() && zar.p(0.03);
                sa.stok = hizmet ? &stoklar[size_t(hizmetlerIdx[size_t(zar.n(int(hizmetlerIdx.size())))])] : &mal();
                const Stok& st = *sa.stok;
                // Goods in KG get a fractional quantity from 0.25 up, others whole numbers, mostly
                // up to 12 and in one case of five up to 120.
                sa.g.Miktar = st.birim == QLatin1String("KG") ? Zar::yuvarla(0.25 + zar.u() * 50)
                                                              : double(zar.arasi(1, zar.p(0.8) ? 12 : 120));
                const double liste = islemKodu == 0 ? st.satis : st.alis;
                // The price lies within 5 percent of the card's. A bought service has no purchase
                // price on its card, so one is drawn.
                sa.g.BFiyat = liste > 0 ? Zar::yuvarla(liste * (0.95 + zar.u() * 0.1)) : zar.tutar(10, 5000);
                sa.g.KdvDahil = islemKodu == 0 && (perakende || st.kdvDahilSatis);
                sa.g.KDVOran = st.kdv;
                if (zar.p(0.15))
                    sa.g.IskOran[0] = double(zar.arasi(1, 20));
                if (zar.p(0.03))
                    sa.g.IskOran[1] = 5;
                if (st.kdv == 20 && zar.p(0.02))
                    sa.g.OTVOran = 25;
                // Withholding is decided for the whole invoice, so each line gets the same 5/10
                // and the header repeats it.
                if (tevkifat) {
                    sa.g.TevkifatPayOran = 5;
                    sa.g.TevkifatPaydaOran = 10;
                }
            }
            // Set after a return has copied its lines, whose direction is still that of the first
            // invoice; the arithmetic then runs again for the new quantity.
            sa.g.IslemKodu = islemKodu;
            sa.r = StokSatirHesapla(sa.g, secenek);
            const double net = sa.r.HSBNetTutar.value_or(0);
            const double kdvDahil = sa.r.HSBKdvDahilFiyat.value_or(0);
            const double kdv = sa.r.HSBKdvTutar.value_or(0);
            top[0] += net;
            top[1] += kdvDahil - kdv;
            top[2] += kdvDahil;
            top[3] += sa.r.HSBIskontoTutar.value_or(0);
            top[4] += kdv;
        }

        // A return is not deleted, and a deleted invoice gets no return. A return gets none of its
        // own either, so a chain is at most two long.
        const bool silinmis = !iadeFaturasi && zar.p(0.01);
        // The next one is this one's return, now and then.
        const bool iadesiVar = !iadeFaturasi && !perakende && !silinmis && kalanFatura > 1 && zar.p(0.02);
        // The header is the next ledger row, so its id is known now. No row may be taken between
        // this line and the header, or the lines and payments would point at the wrong one.
        const int faturaID = sonHareketID + 1;
        // Kind, year of the document and a number of nine digits. The series runs through sales,
        // purchases and income documents alike, so the number alone already tells them apart.
        const QString evrak =
            (perakende ? QStringLiteral("PS") : islemKodu == 0 ? QStringLiteral("SF") : QStringLiteral("AF")) +
            gun(gunNo).left(4) + sifirla(++sayac[QStringLiteral("Fatura")], 9);
        const QString tarih = gun(gunNo);

        // The header with its lines' totals, as the write-back leaves it.
        QVariant* h = yeniHareket();
        ++sayilar.fatura;
        cariKopyala(h, cr);
        h[Tarih] = tarih;
        h[VadeTarihi] = gun(gunNo + 30);
        h[EvrakNo] = evrak;
        h[HareketTurKodu] = 2;
        h[HareketTurAdi] = QStringLiteral("FATURA BAŞLIK");
        h[IslemKodu] = islemKodu;
        h[IslemTuru] = perakende        ? QStringLiteral("P.SATIŞ")
                       : islemKodu == 0 ? QStringLiteral("SATIŞ FATURASI")
                                        : QStringLiteral("ALIŞ FATURASI");
        h[OdemeSekli] = QStringLiteral("AÇIK HESAP");
        h[DepoID] = dp.id;
        h[DepoAdi] = dp.ad;
        baslikAdresToplam(h, cr, islemKodu, top);
        h[TutarYaziIle] = SayiyiYaziyaCevir(QStringLiteral("-TL"), QStringLiteral("-Krş"), 0, top[0]);
        if (tevkifat) {
            h[TevkifatPayOran] = 5;
            h[TevkifatPaydaOran] = 10;
        }
        // 2 marks a return, which also names the id and number of the invoice it belongs to; 1
        // marks an invoice that has one.
        if (iadeFaturasi) {
            h[iadeFaturaDurumKodu] = 2;
            h[iadeBagliFaturaID] = iade.faturaID;
            h[iadeBagliFatura_No] = iade.evrakNo;
        } else if (iadesiVar) {
            h[iadeFaturaDurumKodu] = 1;
        }
        if (silinmis)
            sil(h, gunNo);
        // Counted before the first line is taken, since that may flush the header's slots. The
        // header carries the whole invoice into the account balance.
        say(h);

        for (const Satir& sa : satirlar) {
            const Stok& st = *sa.stok;
            QVariant* r = yeniHareket();
            ++sayilar.faturaSatir;
            cariKopyala(r, cr);
            stokKopyala(r, st);
            const double net = sa.r.HSBNetTutar.value_or(0);
            const double kdvDahil = sa.r.HSBKdvDahilFiyat.value_or(0);
            const double kdv = sa.r.HSBKdvTutar.value_or(0);
            // Ties the line to its header. A deleted invoice has its lines deleted too, so say
            // leaves out both money and stock.
            r[FaturaID] = faturaID;
            r[Tarih] = tarih;
            r[EvrakNo] = evrak;
            r[HareketTurKodu] = 3;
            r[HareketTurAdi] = QStringLiteral("FATURA-HAREKET");
            r[IslemKodu] = islemKodu;
            r[IslemTuru] = islemKodu == 0 ? QStringLiteral("SATIŞ Fat. (borç)") : QStringLiteral("ALIŞ Fat. (alacak)");
            r[OdemeSekli] = QStringLiteral("AÇIK HESAP");
            r[DepoID] = dp.id;
            r[FaturaAdresi] = cr.adres;
            r[FaturaIli] = cr.il;
            r[FaturaIlce] = cr.ilce;
            r[FaturaVergiNo] = cr.vergiNo;
            r[FaturaVergiDairesi] = cr.vergiDairesi;
            r[Miktar] = sa.g.Miktar;
            r[BFiyat] = sa.g.BFiyat;
            r[KdvDahil] = sa.g.KdvDahil ? 1 : 0;
            r[KDVOran] = sa.g.KDVOran;
            r[IskOran1] = sa.g.IskOran[0];
            r[IskOran2] = sa.g.IskOran[1];
            r[OTVOran] = sa.g.OTVOran;
            r[TevkifatPayOran] = sa.g.TevkifatPayOran;
            r[TevkifatPaydaOran] = sa.g.TevkifatPaydaOran;
            r[Tutar] = net;
            r[NetTutar] = net;
            r[TutarKDVHaric] = kdvDahil - kdv;
            r[TutarKDVDahil] = kdvDahil;
            r[KDVTutar] = kdv;
            r[IskontoTutar] = sa.r.HSBIskontoTutar.value_or(0);
            r[OTVTutar] = sa.r.HSBOTVTutar.value_or(0);
            r[TevkifatTutar] = sa.r.HSBTevkifatTutar.value_or(0);
            r[islemKodu == 0 ? Borc : Alacak] = net;
            // A service has no stock, so its line carries money but no quantity in or out.
            if (!st.hizmet) {
                r[islemKodu == 0 ? CikanStokMik : GirenStokMik] = sa.g.Miktar;
                r[islemKodu == 0 ? CikanStokTutar : GirenStokTutar] = net;
            }
            if (silinmis)
                sil(r, gunNo);
            say(r);
        }

        // A deleted invoice is left without payments, which would otherwise stay on the account
        // alone.
        if (!silinmis)
            odemeler(gunNo, faturaID, evrak, cr, islemKodu, top[0]);

        if (iadesiVar) {
            // The lines are copied, because satirlar is filled anew in the next turn. The account
            // is kept as a pointer into cariler, which no longer grows.
            iade.faturaID = faturaID;
            iade.evrakNo = evrak;
            iade.satirlar = satirlar;
            iade.islemKodu = islemKodu;
            iade.cari = &cr;
            iade.gunNo = gunNo;
        } else {
            // Cleared, so that the invoice after a return is an ordinary one again.
            iade = Iade{};
        }
    }
}

// ---------------------------------------------------------------- dispatch notes

// Outgoing and incoming dispatch notes (a header of kind 300 and its lines of
// kind 3 by IrsBaslikID), as the note window leaves them after its
// write-back. Every second one went into an invoice of its own: a sales or
// purchase invoice header with the note's totals, the lines pointing at it
// (FaturaID) with its date and number, the note's header marked invoiced.
// The lines of one of the kalan documents left of a dispatch-note or order
// run (the last takes what is left of kalanSatir): stock cards, quantities
// and list prices of the direction, the full line arithmetic, their sums
// into top (Tutar, TutarKDVHaric, TutarKDVDahil, IskontoTutar, KDVTutar).
void Uretici::Ic::belgeSatirlari(std::vector<Satir>& satirlar, qint64& kalanSatir, int kalan, int islemKodu,
                                 double* top)
{
    static const TStokSatirSecenek secenek = TStokSatirSecenek::TamBicim();
    // kalan counts the present document too and is therefore at least 1. With 200 lines for 50
    // documents the average is 4, and 2 to 6 lines come out.
    const qint64 ortalama = kalanSatir / kalan;
    qint64 n = std::max<qint64>(1, ortalama / 2 + zar.n(int(std::max<qint64>(1, ortalama))) + (zar.p(0.5) ? 1 : 0));
    n = std::max<qint64>(1, std::min(n, kalanSatir - (kalan - 1)));
    if (kalan == 1)
        n = std::max<qint64>(1, kalanSatir);
    kalanSatir -= n;
    // The vector is emptied and reused for each document, so a caller reads its lines before it
    // asks for the next.
    satirlar.assign(size_t(n), Satir{});
    for (Satir& sa : satirlar) {
        sa.stok = &mal();
        const Stok& st = *sa.stok;
        sa.g.Miktar = double(zar.arasi(1, 24));
        const double liste = islemKodu == 0 ? st.satis : st.alis;
        // The list price is taken without a spread, unlike in faturalar; a price is drawn only
        // when the card has none.
        sa.g.BFiyat = liste > 0 ? liste : zar.tutar(10, 5000);
        sa.g.KDVOran = st.kdv;
        if (zar.p(0.1))
            sa.g.IskOran[0] = double(zar.arasi(1, 15));
        sa.g.IslemKodu = islemKodu;
        sa.r = StokSatirHesapla(sa.g, secenek);
        // Adds to what top already holds, so the caller hands over zeros.
        top[0] += sa.r.HSBNetTutar.value_or(0);
        top[1] += sa.r.HSBAraToplam.value_or(0);
        top[2] += sa.r.HSBKdvDahilFiyat.value_or(0);
        top[3] += sa.r.HSBIskontoTutar.value_or(0);
        top[4] += sa.r.HSBKdvTutar.value_or(0);
    }
}

void Uretici::Ic::irsaliyeler()
{
    if (s.irsaliyeSayisi <= 0)
        return;
    yaz(QStringLiteral("irsaliyeler"));
    // At least one line for each note.
    qint64 kalanSatir = std::max<qint64>(s.irsaliyeSatirSayisi, s.irsaliyeSayisi);
    std::vector<Satir> satirlar;
    for (int f = 0; f < s.irsaliyeSayisi; ++f) {
        const int kalan = s.irsaliyeSayisi - f;
        const int gunNo = rastgeleGun();
        const int islemKodu = zar.p(0.6) ? 0 : 1;
        const Cari& cr = cari(islemKodu == 0 ? musteriler : tedarikciler);
        const Depo& dp = depo();
        double top[5] = {};  // Tutar, TutarKDVHaric, TutarKDVDahil, IskontoTutar, KDVTutar
        belgeSatirlari(satirlar, kalanSatir, kalan, islemKodu, top);
        const QString tarih = gun(gunNo);
        const QString no = (islemKodu == 0 ? QStringLiteral("GI") : QStringLiteral("GE")) + tarih.left(4) +
                           sifirla(++sayac[QStringLiteral("Irsaliye")], 9);
        // The parts that a note and its invoice share: account, warehouse, direction, address and
        // sums.
        const auto ortak = [&](QVariant* h) {
            cariKopyala(h, cr);
            h[DepoID] = dp.id;
            h[IslemKodu] = islemKodu;
            h[OdemeSekli] = QStringLiteral("AÇIK HESAP");
            baslikAdresToplam(h, cr, islemKodu, top);
        };
        // Every second note went into an invoice, written a few days later.
        const bool faturalandi = f % 2 == 1;
        int faturaID = 0;
        QString faturaNo, faturaTarihi = tarih;
        if (faturalandi) {
            // The invoice header is written before the note, so that its id can go into the note
            // and the lines. It is of kind 2 and brings the amount onto the account; a note
            // without an invoice moves stock only.
            QVariant* h = yeniHareket();
            ++sayilar.fatura;
            faturaID = h[CariHareketID].toInt();
            faturaTarihi = gun(gunNo + zar.arasi(0, 10));
            faturaNo = (islemKodu == 0 ? QStringLiteral("SF") : QStringLiteral("AF")) + faturaTarihi.left(4) +
                       sifirla(++sayac[QStringLiteral("Fatura")], 9);
            ortak(h);
            h[Tarih] = faturaTarihi;
            h[VadeTarihi] = faturaTarihi;
            h[EvrakNo] = faturaNo;
            h[HareketTurKodu] = 2;
            h[HareketTurAdi] = QStringLiteral("FATURA BAŞLIK");
            h[IslemTuru] = islemKodu == 0 ? QStringLiteral("SATIŞ FATURASI") : QStringLiteral("ALIŞ FATURASI");
            h[IrsaliyeNo] = no;
            h[TutarYaziIle] = SayiyiYaziyaCevir(QStringLiteral("-TL"), QStringLiteral("-Krş"), 0, top[0]);
            say(h);
        }
        QVariant* h = yeniHareket();
        const int irsID = h[CariHareketID].toInt();
        ortak(h);
        h[Tarih] = tarih;
        h[EvrakNo] = no;
        // Kind 300 lies above the limit of 100 in say, so the note's own sums do not count a
        // second time beside the invoice.
        h[HareketTurKodu] = 300;
        h[HareketTurAdi] = QStringLiteral("İRSALİYE");
        h[IslemTuru] = islemKodu == 0 ? QStringLiteral("GİDEN İRSALİYE") : QStringLiteral("GELEN İRSALİYE");
        // Reads the kind of note back from the row, so it has to come after IslemTuru.
        h[Aciklama] = no + QStringLiteral(" nolu ") + h[IslemTuru].toString();
        h[TutarYaziIle] = QStringLiteral(" ");
        h[Faturalandi] = faturalandi ? 1 : 0;
        h[BagliFaturaID] = faturaID;
        say(h);
        for (const Satir& sa : satirlar) {
            const Stok& st = *sa.stok;
            const double net = sa.r.HSBNetTutar.value_or(0);
            QVariant* r = yeniHareket();
            cariKopyala(r, cr);
            stokKopyala(r, st);
            r[IrsBaslikID] = irsID;
            // The lines exist once and belong to the note and, through the same row, to the
            // invoice; with no invoice the id is 0.
            r[FaturaID] = faturaID;
            r[Faturalandi] = faturalandi ? 1 : 0;
            r[BagliFaturaID] = faturaID;
            // An invoiced line shows the date and number of the invoice, while the note's own stay
            // in IrsaliyeNo and IrsaliyeTarihi.
            r[Tarih] = faturaTarihi;
            r[EvrakNo] = faturalandi ? faturaNo : no;
            r[IrsaliyeNo] = no;
            r[IrsaliyeTarihi] = tarih;
            r[HareketTurKodu] = 3;
            r[HareketTurAdi] = QStringLiteral("İRSALİYE-HAREKET");
            r[IslemKodu] = islemKodu;
            r[IslemTuru] = islemKodu == 0 ? QStringLiteral("GİDEN İRS. (borç)") : QStringLiteral("GELEN İRS. (alacak)");
            r[Aciklama] = (islemKodu == 0 ? QStringLiteral("GİDEN İRS.- ") : QStringLiteral("GELEN İRS.- ")) + st.ad;
            r[OdemeSekli] = QStringLiteral("AÇIK HESAP");
            r[DepoID] = dp.id;
            r[Miktar] = sa.g.Miktar;
            r[BFiyat] = sa.g.BFiyat;
            r[KDVOran] = sa.g.KDVOran;
            r[IskOran1] = sa.g.IskOran[0];
            r[Tutar] = net;
            r[NetTutar] = net;
            r[TutarKDVHaric] = sa.r.HSBAraToplam.value_or(0);
            r[TutarKDVDahil] = sa.r.HSBKdvDahilFiyat.value_or(0);
            r[KDVTutar] = sa.r.HSBKdvTutar.value_or(0);
            r[IskontoTutar] = sa.r.HSBIskontoTutar.value_or(0);
            r[islemKodu == 0 ? Borc : Alacak] = net;
            // Kind 3 counts in the stock, so the goods move with the note whether it was invoiced
            // or not.
            r[islemKodu == 0 ? CikanStokMik : GirenStokMik] = sa.g.Miktar;
            r[islemKodu == 0 ? CikanStokTutar : GirenStokTutar] = net;
            say(r);
        }
    }
}

// ---------------------------------------------------------------- orders and quotes

// Orders and quotes as their windows leave them: a header (200) with the
// sums the write-back writes and its lines (201). A quarter are open quotes
// (TeklifDurumu 1), a quarter quotes turned into orders (2); of the orders'
// lines every third is invoiced. They move no balance and no stock.
void Uretici::Ic::siparisler()
{
    if (s.siparisSayisi <= 0)
        return;
    yaz(QStringLiteral("siparisler"));
    qint64 kalanSatir = std::max<qint64>(s.siparisSatirSayisi, s.siparisSayisi);
    std::vector<Satir> satirlar;
    for (int f = 0; f < s.siparisSayisi; ++f) {
        const int kalan = s.siparisSayisi - f;
        const int islemKodu = zar.p(0.7) ? 0 : 1;
        const Cari& cr = cari(islemKodu == 0 ? musteriler : tedarikciler);
        const Depo& dp = depo();
        // Four documents in a row are an open quote, a quote turned into an order, and two plain
        // orders.
        const int teklif = f % 4 == 0 ? 1 : (f % 4 == 1 ? 2 : 0);
        double top[5] = {};  // Tutar, TutarKDVHaric, TutarKDVDahil, IskontoTutar, KDVTutar
        belgeSatirlari(satirlar, kalanSatir, kalan, islemKodu, top);
        const QString tarih = gun(rastgeleGun());
        const QString no = QStringLiteral("SP") + tarih.left(4) + sifirla(++sayac[QStringLiteral("Siparis")], 9);
        const QString tur = islemKodu == 0 ? QStringLiteral("ALINAN SİPARİŞ") : QStringLiteral("VERİLEN SİPARİŞ");
        // Every third line of an order is invoiced.
        const int faturali = teklif == 1 ? 0 : int(satirlar.size() / 3);
        QVariant* h = yeniHareket();
        const int id = h[CariHareketID].toInt();
        cariKopyala(h, cr);
        h[DepoID] = dp.id;
        h[IslemKodu] = islemKodu;
        h[Tarih] = tarih;
        h[EvrakNo] = no;
        h[HareketTurKodu] = 200;
        h[HareketTurAdi] = QStringLiteral("SİPARİŞ");
        h[IslemTuru] = tur;
        h[Aciklama] = no + QStringLiteral(" nolu ") + tur;
        baslikAdresToplam(h, cr, islemKodu, top);
        h[TeklifDurumu] = teklif;
        h[FtLanmaDurumKodu] = faturali == int(satirlar.size()) ? 1 : (faturali > 0 ? 2 : 0);
        h[TutarYaziIle] = QStringLiteral(" ");
        for (size_t i = 0; i < satirlar.size(); ++i) {
            const Satir& sa = satirlar[i];
            const Stok& st = *sa.stok;
            const double net = sa.r.HSBNetTutar.value_or(0);
            const bool faturalandi = teklif != 1 && i % 3 == 2;
            // Header and lines are not passed to say: kinds 200 and 201 would be turned away
            // there.
            QVariant* r = yeniHareket();
            cariKopyala(r, cr);
            stokKopyala(r, st);
            // Holds the id of the order's header, although the column is the one that points to an
            // invoice in other rows.
            r[FaturaID] = id;
            r[Faturalandi] = faturalandi ? 1 : 0;
            r[Tarih] = tarih;
            r[EvrakNo] = no;
            r[HareketTurKodu] = 201;
            r[HareketTurAdi] = QStringLiteral("SİPARİŞ-HAREKET");
            r[IslemKodu] = islemKodu;
            r[IslemTuru] = islemKodu == 0 ? QStringLiteral("Alınan Sip.(borç)") : QStringLiteral("Verilen Sip. (alacak)");
            r[Aciklama] = (islemKodu == 0 ? QStringLiteral("Alınan Sip.- ") : QStringLiteral("Verilen Sip.- ")) + st.ad;
            r[DepoID] = dp.id;
            r[Miktar] = sa.g.Miktar;
            r[BFiyat] = sa.g.BFiyat;
            r[KDVOran] = sa.g.KDVOran;
            r[IskOran1] = sa.g.IskOran[0];
            r[Tutar] = net;
            r[NetTutar] = net;
            r[TutarKDVHaric] = sa.r.HSBAraToplam.value_or(0);
            r[TutarKDVDahil] = sa.r.HSBKdvDahilFiyat.value_or(0);
            r[KDVTutar] = sa.r.HSBKdvTutar.value_or(0);
            r[IskontoTutar] = sa.r.HSBIskontoTutar.value_or(0);
            r[islemKodu == 0 ? Borc : Alacak] = net;
            r[TeklifDurumu] = teklif;
        }
    }
}

// ---------------------------------------------------------------- retail receipts

// The till's receipts as the till leaves them: a header of the cashier card
// numbered per day and direction ("000001" on), a few lines sold VAT
// included at the retail price, the header's totals as the write-back
// writes them (TutarKDVHaric the net total), and the cash payment of the
// whole amount, so the cashier card stays even.
void Uretici::Ic::perakendeFisleri()
{
    // Without cashiers cari has nothing to draw from.
    if (kasiyerler.empty() || s.perakendeSayisi <= 0)
        return;
    yaz(QStringLiteral("perakende"));
    const TStokSatirSecenek secenek = TStokSatirSecenek::OrtakHesap(false);
    qint64 kalanSatir = std::max<qint64>(s.perakendeSatirSayisi, s.perakendeSayisi);
    QHash<qint64, int> gunlukNo;  // (day, direction) -> the last number
    for (int f = 0; f < s.perakendeSayisi; ++f) {
        const int kalanFis = s.perakendeSayisi - f;
        const int gunNo = rastgeleGun();
        const int islemKodu = zar.p(0.02) ? 1 : 0;
        const Cari& cr = cari(kasiyerler);
        const Depo& dp = depolar[0];
        const qint64 ortalama = kalanSatir / kalanFis;
        // With an average of 3 lines this gives 1 to 5, evenly spread. As in faturalar, the next
        // line keeps one for each receipt to come, and the last receipt takes the rest.
        qint64 n = std::max<qint64>(1, 1 + zar.n(int(std::max<qint64>(1, 2 * ortalama - 1))));
        n = std::min(n, kalanSatir - (kalanFis - 1));
        if (f + 1 == s.perakendeSayisi)
            n = kalanSatir;
        n = std::max<qint64>(1, n);
        kalanSatir -= n;

        const int fisID = sonHareketID + 1;
        // The key puts sales and returns of a day side by side without a clash: day 10 uses 20 for
        // sales and 21 for returns, and each starts at 000001.
        const QString evrak = sifirla(++gunlukNo[qint64(gunNo) * 2 + islemKodu], 6);
        const QString islemTuru = islemKodu == 0 ? QStringLiteral("PERAKENDE SATIŞ") : QStringLiteral("P.Satış-İade");
        const QString tarih = gun(gunNo);
        // Lines and results are kept until the header is written, because the header comes first
        // and needs their sums.
        std::vector<std::pair<const Stok*, TStokSatirGirdi>> satirlar;
        std::vector<TStokSatirSonuc> sonuclar;
        double top[4] = {};  // Tutar, TutarKDVDahil, IskontoTutar, KDVTutar
        for (qint64 i = 0; i < n; ++i) {
            const Stok& st = mal();
            TStokSatirGirdi g;
            g.Miktar = st.birim == QLatin1String("KG") ? Zar::yuvarla(0.25 + zar.u() * 3) : double(zar.arasi(1, 3));
            // Uses the card's list price, and the flag below tells the arithmetic that VAT is
            // already in it.
            g.BFiyat = st.satis > 0 ? st.satis : zar.tutar(5, 500);
            g.KdvDahil = true;
            g.KDVOran = st.kdv;
            g.IslemKodu = islemKodu;
            const TStokSatirSonuc r = StokSatirHesapla(g, secenek);
            top[0] += r.HSBNetTutar.value_or(0);
            top[1] += r.HSBKdvDahilFiyat.value_or(0);
            top[2] += r.HSBIskontoTutar.value_or(0);
            top[3] += r.HSBKdvTutar.value_or(0);
            satirlar.emplace_back(&st, g);
            sonuclar.push_back(r);
        }

        QVariant* h = yeniHareket();
        ++sayilar.fatura;
        cariKopyala(h, cr);
        h[Tarih] = tarih;
        h[EvrakNo] = evrak;
        h[Aciklama] = evrak + QStringLiteral(" nolu ") + islemTuru;
        h[HareketTurKodu] = 2;
        h[HareketTurAdi] = QStringLiteral("P.SATIŞ");
        h[IslemKodu] = islemKodu;
        h[IslemTuru] = islemTuru;
        h[OdemeSekli] = QStringLiteral("AÇIK HESAP");
        h[DepoID] = dp.id;
        h[DepoAdi] = dp.ad;
        h[Tutar] = top[0];
        h[NetTutar] = top[0];
        h[islemKodu == 0 ? Borc : Alacak] = top[0];
        h[TutarKDVHaric] = top[0];
        h[TutarKDVDahil] = top[1];
        h[IskontoTutar] = top[2];
        h[KDVTutar] = top[3];
        h[TutarYaziIle] = QStringLiteral(" ");
        say(h);

        for (size_t i = 0; i < satirlar.size(); ++i) {
            const Stok& st = *satirlar[i].first;
            const TStokSatirGirdi& g = satirlar[i].second;
            const TStokSatirSonuc& sr = sonuclar[i];
            const double net = sr.HSBNetTutar.value_or(0);
            QVariant* r = yeniHareket();
            ++sayilar.faturaSatir;
            cariKopyala(r, cr);
            stokKopyala(r, st);
            r[FaturaID] = fisID;
            r[Tarih] = tarih;
            r[EvrakNo] = evrak;
            r[HareketTurKodu] = 3;
            r[HareketTurAdi] = QStringLiteral("FATURA-HAREKET");
            r[IslemKodu] = islemKodu;
            r[IslemTuru] = islemKodu == 0 ? QStringLiteral("SATIŞ Fat. (borç)") : QStringLiteral("ALIŞ Fat. (alacak)");
            r[Aciklama] = (islemKodu == 0 ? QStringLiteral("SATIŞ Fat.- ") : QStringLiteral("ALIŞ Fat.- ")) + st.ad;
            r[OdemeSekli] = QStringLiteral("AÇIK HESAP");
            r[DepoID] = dp.id;
            r[Miktar] = g.Miktar;
            r[BFiyat] = g.BFiyat;
            r[KdvDahil] = 1;
            r[KDVOran] = g.KDVOran;
            r[Tutar] = net;
            r[NetTutar] = net;
            r[TutarKDVHaric] = sr.HSBAraToplam.value_or(0);
            r[TutarKDVDahil] = sr.HSBKdvDahilFiyat.value_or(0);
            r[KDVTutar] = sr.HSBKdvTutar.value_or(0);
            r[IskontoTutar] = sr.HSBIskontoTutar.value_or(0);
            r[islemKodu == 0 ? Borc : Alacak] = net;
            if (!st.hizmet) {
                r[islemKodu == 0 ? CikanStokMik : GirenStokMik] = g.Miktar;
                r[islemKodu == 0 ? CikanStokTutar : GirenStokTutar] = net;
            }
            say(r);
        }

        // Paid in cash at the till, the same day.
        if (top[0] > 0) {
            // The last cash box is the one for retail. The payment stands on the side opposite to
            // the header with the same amount, so the two cancel on the cashier's account and only
            // the cash box and the stock change.
            const KasaBanka& kb = kasalar[size_t(nakitKasalar.back())];
            QVariant* o = yeniHareket();
            ++sayilar.odeme;
            cariKopyala(o, cr);
            o[OdemeYapilanHareketID] = fisID;
            o[Tarih] = tarih;
            o[OdemeTarihi] = tarih;
            o[OdemeKodu] = 1;
            o[KasaBankaID] = kb.id;
            o[KasaBankaAdi] = kb.ad;
            o[OdemeSekli] = QStringLiteral("PEŞİN KASA");
            o[IslemKodu] = islemKodu == 0 ? 1 : 0;
            o[IslemTuru] = islemKodu == 0 ? QStringLiteral("NAKİT-GİRİŞ") : QStringLiteral("NAKİT-ÇIKIŞ");
            o[Tutar] = top[0];
            o[islemKodu == 0 ? Alacak : Borc] = top[0];
            o[EvrakNo] = evrakNo(QStringLiteral("CariHareketEvrakNo"), QStringLiteral("CH"));
            o[Aciklama] = QStringLiteral("ÖDEME- ") + evrak + QStringLiteral(" nolu ") + islemTuru;
            say(o);
        }
    }
}

// ---------------------------------------------------------------- income and expense documents

// Income documents (services sold) and expense documents (services and costs
// bought) on service cards, as their window writes them: a header of kind 2
// with FaturaTurID 1, the lines' totals and a blank amount in words; lines of
// kind 3 with FaturaTurID 2 by the full line form with the header's general
// discount; some paid. They come after everything else, so the rows made
// before them are the same with or without them.
void Uretici::Ic::gelirGiderler()
{
    // These documents are made from service cards alone, so without one there is nothing to write.
    if (s.gelGidSayisi <= 0 || hizmetlerIdx.empty())
        return;
    yaz(QStringLiteral("gelir ve gider faturaları"));
    qint64 kalanSatir = std::max<qint64>(s.gelGidSatirSayisi, s.gelGidSayisi);
    for (int f = 0; f < s.gelGidSayisi; ++f) {
        const int kalanBelge = s.gelGidSayisi - f;
        const int gunNo = rastgeleGun();
        const int islemKodu = zar.p(0.4) ? 0 : 1;
        const Cari& cr = cari(islemKodu == 0 ? musteriler : tedarikciler);
        const Depo& dp = depo();
        // One document in twenty has a general discount of 5 percent. It goes into the arithmetic
        // of each line through the options and is also stored on the header.
        const double genelIskonto = zar.p(0.05) ? 5 : 0;
        const qint64 ortalama = kalanSatir / kalanBelge;
        qint64 n = std::max<qint64>(1, ortalama / 2 + zar.n(int(std::max<qint64>(1, ortalama))) + (zar.p(0.5) ? 1 : 0));
        n = std::min(n, kalanSatir - (kalanBelge - 1));
        if (f + 1 == s.gelGidSayisi)
            n = kalanSatir;
        n = std::max<qint64>(1, n);
        kalanSatir -= n;

        const TStokSatirSecenek secenek = TStokSatirSecenek::TamBicim(genelIskonto);
        std::vector<Satir> satirlar(static_cast<size_t>(n));
        double top[5] = {};  // Tutar, TutarKDVHaric, TutarKDVDahil, IskontoTutar, KDVTutar
        for (Satir& sa : satirlar) {
            sa.stok = &stoklar[size_t(hizmetlerIdx[size_t(zar.n(int(hizmetlerIdx.size())))])];
            const Stok& st = *sa.stok;
            sa.g.Miktar = double(zar.arasi(1, 10));
            const double liste = islemKodu == 0 ? st.satis : st.alis;
            // Service cards have no purchase price, so expenses draw one between 50 and 5000,
            // while income stays within 5 percent of the list price.
            sa.g.BFiyat = liste > 0 ? Zar::yuvarla(liste * (0.95 + zar.u() * 0.1)) : zar.tutar(50, 5000);
            sa.g.KdvDahil = true;
            sa.g.KDVOran = st.kdv;
            if (zar.p(0.1))
                sa.g.IskOran[0] = double(zar.arasi(1, 15));
            sa.g.IslemKodu = islemKodu;
            sa.r = StokSatirHesapla(sa.g, secenek);
            top[0] += sa.r.HSBNetTutar.value_or(0);
            top[1] += sa.r.HSBAraToplam.value_or(0);
            top[2] += sa.r.HSBKdvDahilFiyat.value_or(0);
            top[3] += sa.r.HSBIskontoTutar.value_or(0);
            top[4] += sa.r.HSBKdvTutar.value_or(0);
        }

        const bool silinmis = zar.p(0.01);
        // As for invoices, the header has to be the next row taken.
        const int belgeID = sonHareketID + 1;
        const QString evrak = (islemKodu == 0 ? QStringLiteral("SF") : QStringLiteral("AF")) + gun(gunNo).left(4) +
                              sifirla(++sayac[QStringLiteral("Fatura")], 9);
        const QString islemTuru =
            islemKodu == 0 ? QStringLiteral("Verilen Hizmet (Gelir)") : QStringLiteral("Alınan Hizmet (Gider) ");
        const QString tarih = gun(gunNo);

        QVariant* h = yeniHareket();
        ++sayilar.fatura;
        cariKopyala(h, cr);
        h[Tarih] = tarih;
        h[EvrakNo] = evrak;
        h[Aciklama] = evrak + QStringLiteral(" nolu ") + islemTuru;
        h[HareketTurKodu] = 2;
        h[HareketTurAdi] = QStringLiteral("FATURA");
        h[FaturaTurID] = 1;
        h[IslemKodu] = islemKodu;
        h[IslemTuru] = islemTuru;
        h[OdemeSekli] = QStringLiteral("AÇIK HESAP");
        h[DepoID] = dp.id;
        // Written out instead of calling baslikAdresToplam, because tax number and tax office stay
        // empty on these headers.
        h[FaturaAdresi] = cr.adres;
        h[FaturaIli] = cr.il;
        h[FaturaIlce] = cr.ilce;
        h[IskGenelOran1] = genelIskonto;
        h[Tutar] = top[0];
        h[NetTutar] = top[0];
        h[islemKodu == 0 ? Borc : Alacak] = top[0];
        h[TutarKDVHaric] = top[1];
        h[TutarKDVDahil] = top[2];
        h[IskontoTutar] = top[3];
        h[KDVTutar] = top[4];
        h[TutarYaziIle] = QStringLiteral(" ");
        if (silinmis)
            sil(h, gunNo);
        say(h);

        for (const Satir& sa : satirlar) {
            const Stok& st = *sa.stok;
            QVariant* r = yeniHareket();
            ++sayilar.faturaSatir;
            cariKopyala(r, cr);
            stokKopyala(r, st);
            const double net = sa.r.HSBNetTutar.value_or(0);
            r[FaturaID] = belgeID;
            r[FaturaTurID] = 2;
            r[Tarih] = tarih;
            r[EvrakNo] = evrak;
            r[Aciklama] = (islemKodu == 0 ? QStringLiteral("GELİR Fat.- ") : QStringLiteral("GİDER Fat.- ")) + st.ad +
                          u' ' + QString::number(sa.g.Miktar) + u'-' + st.birim;
            r[HareketTurKodu] = 3;
            r[HareketTurAdi] = QStringLiteral("FATURA-HAREKET");
            r[IslemKodu] = islemKodu;
            r[IslemTuru] = islemKodu == 0 ? QStringLiteral("GELİR Fat. (borç)") : QStringLiteral("GİDER Fat. (alacak)");
            r[OdemeSekli] = QStringLiteral("AÇIK HESAP");
            r[DepoID] = dp.id;
            r[FaturaAdresi] = cr.adres;
            r[FaturaIli] = cr.il;
            r[FaturaIlce] = cr.ilce;
            r[Miktar] = sa.g.Miktar;
            r[BFiyat] = sa.g.BFiyat;
            r[KdvDahil] = 1;
            r[KDVOran] = sa.g.KDVOran;
            r[IskOran1] = sa.g.IskOran[0];
            r[Tutar] = net;
            r[NetTutar] = net;
            r[TutarKDVHaric] = sa.r.HSBAraToplam.value_or(0);
            r[TutarKDVDahil] = sa.r.HSBKdvDahilFiyat.value_or(0);
            r[KDVTutar] = sa.r.HSBKdvTutar.value_or(0);
            r[IskontoTutar] = sa.r.HSBIskontoTutar.value_or(0);
            r[islemKodu == 0 ? Borc : Alacak] = net;
            // The quantity is stored for services here, unlike on invoice lines, so say also keeps
            // a stock figure for these cards.
            r[islemKodu == 0 ? CikanStokMik : GirenStokMik] = sa.g.Miktar;
            r[islemKodu == 0 ? CikanStokTutar : GirenStokTutar] = net;
            if (silinmis)
                sil(r, gunNo);
            say(r);
        }
        // Uses the same payment rules as invoices, so the amount is paid in full, in part or not
        // at all.
        if (!silinmis)
            odemeler(gunNo, belgeID, evrak, cr, islemKodu, top[0]);
    }
}

// ---------------------------------------------------------------- production

// Recipes (UrunRecete: a header row and its lines) and production orders
// (a header of kind 250 and its rows of kind 9: the product in, the lines
// out), as the recipe editor and the order window write them: a line's VAT
// and net total, the header's unit cost Σ(quantity × price) / yield and its
// net total the lines' sum; an order's rows carry the full line form of the
// posting rule. They draw from a generator of their own, so the rows made
// before them are the same with or without them.
bool Uretici::Ic::uretimler(QString* hata)
{
    // Nothing to produce is not an error. A recipe needs a product and other goods beside it, so a
    // company with fewer than three live goods has none.
    if (s.receteSayisi <= 0 || mallar.size() < 3)
        return true;
    yaz(QStringLiteral("reçeteler ve üretimler"));
    Zar uz{s.tohum ^ 0x5DEECE66Dull};
    // Does the same as mal but draws from uz, so the main stream does not move.
    const auto kart = [&]() -> const Stok& { return stoklar[size_t(mallar[size_t(uz.egik(int(mallar.size())))])]; };

    struct ReceteSatiri {
        const Stok* stok;
        double miktar;
    };
    // A recipe as the orders need it: product, yield, unit cost and the goods used. Its pointers
    // go into stoklar, which no longer grows.
    struct Recete {
        int id = 0;
        const Stok* urun = nullptr;
        double miktar = 1;
        double birimMaliyet = 0;
        QString ad;
        std::vector<ReceteSatiri> satirlar;
    };
    std::vector<Recete> receteler;
    TopluEkleme rc(c, onEk + QStringLiteral("UrunRecete"),
                   {QStringLiteral("ReceteID"), QStringLiteral("AnaReceteID"), QStringLiteral("ReceteKoduTXT"),
                    QStringLiteral("ReceteAdi"), QStringLiteral("Aciklama"), QStringLiteral("IslemKodu"),
                    QStringLiteral("StokID"), QStringLiteral("StokAdi"), QStringLiteral("StokBirim"),
                    QStringLiteral("StokKoduTXT"), QStringLiteral("Barkod"), QStringLiteral("Miktar"),
                    QStringLiteral("BFiyat"), QStringLiteral("KDVDahil"), QStringLiteral("KDVOran"),
                    QStringLiteral("KDVTutar"), QStringLiteral("NetTutar"), QStringLiteral("Silindi"),
                    QStringLiteral("SilmeTarih")});
    // Headers and lines are numbered in one sequence. A header takes its id first, so its lines
    // can name it while they are collected.
    int receteID = 0;
    for (int i = 0; i < s.receteSayisi; ++i) {
        Recete r;
        r.id = ++receteID;
        r.urun = &kart();
        r.miktar = double(uz.arasi(1, 20));
        // Every hundredth recipe, beginning with the first, is a long one with up to 50 lines; the
        // others have up to 8.
        const int n = i % 100 == 0 ? 50 : uz.arasi(2, 8);
        double toplam = 0, net = 0;
        std::vector<QVariantList> satirlar;
        for (int k = 0; k < n; ++k) {
            const Stok* st = &kart();
            // A product cannot be its own ingredient; the draw is dropped, so a recipe may have
            // fewer lines than n.
            if (st == r.urun)
                continue;
            const double m = st->birim == QLatin1String("KG") ? Zar::yuvarla(0.1 + uz.u() * 20) : double(uz.arasi(1, 10));
            const double tutar = m * st->alis;
            const double kdv = tutar * st->kdv / 100;
            // toplam is without VAT and becomes the unit cost, net includes it and goes onto the
            // header.
            toplam += tutar;
            net += tutar + kdv;
            r.satirlar.push_back({st, m});
            satirlar.push_back({++receteID, r.id, QVariant(), QVariant(), QVariant(), 0, st->id, st->ad, st->birim,
                                st->kod, st->barkod, m, st->alis, 0, st->kdv, kdv, tutar + kdv});
        }
        // Ingredients of 2 at 30 and 5 at 8 cost 100; with a yield of 4 one piece costs 25.
        r.birimMaliyet = toplam / r.miktar;
        r.ad = r.urun->ad + QStringLiteral(" REÇETESİ");
        const bool silinmis = uz.p(0.01);
        const QVariant silTarih = silinmis ? QVariant(gun(gunSayisi() - 1)) : QVariant();
        // Written before its lines although it is worked out after them, since unit cost and net
        // total need their sums.
        rc.ekle({r.id, 0, QStringLiteral("RC") + sifirla(++sayac[QStringLiteral("ReceteEvrakNo")], 6), r.ad,
                 QStringLiteral("%1 %2 için").arg(r.miktar).arg(r.urun->birim), 1, r.urun->id, r.urun->ad,
                 r.urun->birim, r.urun->kod, r.urun->barkod, r.miktar, r.birimMaliyet, 0, r.urun->kdv, 0, net,
                 silinmis ? 1 : 0, silTarih});
        for (QVariantList& v : satirlar)
            rc.ekle(v << (silinmis ? 1 : 0) << silTarih);
        // Orders use only live recipes that have at least one line. The recipe is moved from, so
        // it may not be read after this.
        if (!silinmis && !r.satirlar.empty())
            receteler.push_back(std::move(r));
    }
    if (!rc.bosalt()) {
        *hata = rc.hata();
        return false;
    }
    if (receteler.empty())
        return true;

    const TStokSatirSecenek secenek = TStokSatirSecenek::TamBicim();
    for (int u = 0; u < s.uretimSayisi; ++u) {
        const Recete& r = receteler[size_t(uz.egik(int(receteler.size())))];
        const int gunNo = uz.n(gunSayisi());
        const Depo& dp = depolar[size_t(uz.p(0.7) ? 0 : uz.n(int(depolar.size())))];
        // An order makes 1 to 10 times the yield of its recipe.
        const double miktar = r.miktar * uz.arasi(1, 10);
        const bool silinmis = uz.p(0.01);
        // The header takes this id with the next call, so no row may come between.
        const int baslikID = sonHareketID + 1;
        const QString evrak = QStringLiteral("UR") + sifirla(++sayac[QStringLiteral("UretimEvrakNo")], 6);
        QVariant* h = yeniHareket();
        stokKopyala(h, *r.urun);
        h[Tarih] = gun(gunNo);
        h[EvrakNo] = evrak;
        h[Aciklama] = QStringLiteral("Üretim ") + r.ad;
        h[HareketTurKodu] = 250;
        h[HareketTurAdi] = QStringLiteral("ÜRETİM");
        h[DepoID] = dp.id;
        h[DepoAdi] = dp.ad;
        h[ReceteIDUretim] = r.id;
        h[ReceteAdi] = r.ad;
        h[Miktar] = miktar;
        if (silinmis)
            sil(h, gunNo);
        // Kind 250 is not counted by say; the stock moves through the rows of kind 9 below.
        say(h);
        // The product row first, priced at the recipe's unit cost, then the lines.
        const auto satir = [&](const Stok& st, int islemKodu, double m, double fiyat) {
            // Writes one row of the order and counts it. There is no account in it, so only the
            // stock changes: direction 1 brings the product in, 0 takes an ingredient out.
            TStokSatirGirdi g;
            g.Miktar = m;
            g.BFiyat = fiyat;
            g.KDVOran = st.kdv;
            g.IslemKodu = islemKodu;
            const TStokSatirSonuc rs = StokSatirHesapla(g, secenek);
            const double net = rs.HSBNetTutar.value_or(0);
            const bool cikis = islemKodu == 0;
            QVariant* x = yeniHareket();
            stokKopyala(x, st);
            x[FaturaID] = baslikID;
            x[Tarih] = gun(gunNo);
            x[EvrakNo] = evrak + u' ';
            x[HareketTurKodu] = 9;
            x[HareketTurAdi] = QStringLiteral("ÜRETİM-HAREKET");
            x[IslemKodu] = islemKodu;
            x[IslemTuru] = cikis ? QStringLiteral("ÜRETİM-ÇIKIŞ") : QStringLiteral("ÜRETİM-GİRİŞ");
            x[Aciklama] = (cikis ? QStringLiteral("Üretim -") : QStringLiteral("Üretim - ")) + st.ad + u' ' +
                          QString::number(m) + u'-' + st.birim;
            x[OdemeSekli] = QStringLiteral("AÇIK HESAP");
            x[DepoID] = dp.id;
            x[DepoAdi] = dp.ad;
            x[Miktar] = m;
            x[BFiyat] = fiyat;
            x[KDVOran] = st.kdv;
            x[Tutar] = net;
            x[NetTutar] = net;
            x[TutarKDVHaric] = rs.HSBAraToplam.value_or(0);
            x[TutarKDVDahil] = rs.HSBKdvDahilFiyat.value_or(0);
            x[KDVTutar] = rs.HSBKdvTutar.value_or(0);
            x[cikis ? Borc : Alacak] = net;
            x[cikis ? CikanStokMik : GirenStokMik] = m;
            x[cikis ? CikanStokTutar : GirenStokTutar] = net;
            // A deleted order deletes its header and its rows together, so none of them touches
            // the expected stock.
            if (silinmis)
                sil(x, gunNo);
            say(x);
        };
        satir(*r.urun, 1, miktar, r.birimMaliyet);
        for (const ReceteSatiri& rs : r.satirlar)
            satir(*rs.stok, 0, miktar / r.miktar * rs.miktar, rs.stok->alis);
    }
    return true;
}

}  // namespace vn::gen
