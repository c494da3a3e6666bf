/*
 * Overwrites fields of existing stock cards with the cells of chosen sheet rows. StokExcelGuncelle
 * drives it: after the right and request checks, segAnahtar turns a row's key cell into a value to
 * bind, one prepared lookup finds the card, and the mapped cells become an Update run through
 * TStokHazirSorgular. A position in the field table is also the position in istek.sutunlar, which
 * ties request and columns together. Lookup and updates share one connection and one transaction,
 * and rows run in order, so a later row's lookup meets what earlier rows wrote.
 */
#include "stock/StokExcelGuncelleKurali.h"

#include "core/Baglam.h"
#include "core/ExcelSayfa.h"
#include "core/FonkDB.h"
#include "core/Yetki.h"
#include "platform/db/Connection.h"

#include <QSqlQuery>

#include <cmath>
#include <cstring>

namespace {

// The order is part of the contract, since istek.sutunlar and the panel's lists are read by
// position in this table. The second entry goes into the Update text as a column name, so it must
// be a column of StokKart; true sends the cell through StokHucreSayisi.
constexpr TStokExcelAlani kStokGuncelleAlanlari[] = {
    {"Stok Adı", "StokAdi", false},
    {"Stok Kodu:", "StokKoduTXT", false},
    {"Barkod", "Barkod", false},
    {"Stok Birim:", "StokBirim", false},
    {"Alış 1", "AlisFiyat1", true},
    {"Satış 1", "SatisFiyat1", true},
    {"Perk.Satış 1", "SatisFiyatPerakende", true},
    {"KDV Oran %", "KDVOran", true},
    {"Alış İsk. Oranı %", "AlisIskOran1", true},
    {"Satış İsk.Oranı %", "SatisIskOran1", true},
};

// Indexed by TStokEslesmeAlani. A new key needs the same place in the enum, here and in
// StokEslesmeAlanlari, and a higher upper bound in StokExcelGuncelle.
constexpr const char* kSegAnahtarlar[] = {"StokID", "Barkod", "StokKoduTXT", "StokAdi"};

const QString kSegBaslik = QStringLiteral("Excelden Stok Güncelle");

// The key of a row as the lookup binds it; invalid: the row matches nothing.
QVariant segAnahtar(const vn::sys::Cell& h, int eslesme)
{
    if (h.isEmpty())
        return {};
    if (eslesme == seStokID) {
        // An ID must be a whole number from 1 to 2147483647, the largest int, so that the cast
        // below is defined. A cell of 12.0 gives 12, while 12.5, 0 and unreadable text give an
        // invalid key and the row is passed over.
        const TStokHucreSayisi n = StokHucreSayisi(h);
        if (!n.var || n.deger < 1 || n.deger != std::floor(n.deger) || n.deger > 2147483647.0)
            return {};
        return int(n.deger);
    }
    const QString s = TExcelSayfa::Metin(h);
    return s.isEmpty() ? QVariant() : QVariant(s);
}

}  // namespace

std::span<const TStokExcelAlani> StokGuncelleAlanlari()
{
    return kStokGuncelleAlanlari;
}

int StokGuncelleAlanNo(const char* alan)
{
    return TExcelEslesmeTabani<TStokExcelAlani, &StokGuncelleAlanlari>::no(alan);
}

QStringList StokEslesmeAlanlari()
{
    return {QStringLiteral("Kayıt ID Numarası "), QStringLiteral("Stok Barkodu Eşit"),
            QStringLiteral("Stok Koduyla Eşit"), QStringLiteral("Stok Adıyla Eşit")};
}

TStokHucreSayisi StokHucreSayisi(const vn::sys::Cell& hucre)
{
    TStokHucreSayisi n;
    // An empty or blank cell returns with var false and hata empty, which tells the caller to
    // leave the field alone without a word. An unreadable cell has var false too but carries hata,
    // so a caller has to look at both.
    if (hucre.isEmpty() || (hucre.type == vn::sys::CellType::String && hucre.value.toString().trimmed().isEmpty()))
        return n;
    const TDegerSonuc<double> t = TExcelSayfa::TutarOku(hucre);
    if (!t) {
        n.hata = t.mesaj;
        return n;
    }
    n.var = true;
    n.deger = t.deger;
    return n;
}

bool TStokHazirSorgular::calistir(const QString& sql, const QVariantList& degerler)
{
    // Keyed by the text as it was before MSSQLSorgu, so conversion and prepare happen once per set
    // of columns. For a new text the reference is a null pointer that the next step fills in
    // place.
    std::shared_ptr<QSqlQuery>& q = m_sorgular[sql];
    if (!q)
        q = std::make_shared<QSqlQuery>(m_c.prepare(TFonkDB::MSSQLSorgu(sql, m_tur)));
    m_c.bind(*q, degerler);
    const bool tamam = m_c.execPrepared(*q);
    q->finish();
    return tamam;
}

TStokExcelGuncelleIstek::TStokExcelGuncelleIstek() : sutunlar(qsizetype(std::size(kStokGuncelleAlanlari)), -1) {}

TSonuc StokExcelGuncelleKontrol(const TStokExcelGuncelleIstek& istek)
{
    if (!istek.sayfa)
        return TSonuc::Reddet(QStringLiteral("Excel dosyası seçili değil veya farklı bir versiyon kullanıyor. \r "
                                             "Dosya AL i tıklayarak bir excel dosyası seçin."));
    if (istek.anahtarSutunu < 0)
        return TSonuc::Reddet(QStringLiteral(
            "Eşleştirme alanı seçilmemiş. \r Eşleştirme alanı Excel dosyasındaki kayıtların stoklarınızda hangi kayda "
            "karşılık geldiğini bilmek için gereklidir."));
    return TSonuc::Basarili();
}

TStokExcelGuncelleSonuc StokExcelGuncelle(const TBaglam& b, const TStokExcelGuncelleIstek& istek,
                                          const std::function<void(int)>& ilerleme)
{
    TStokExcelGuncelleSonuc sonuc;
    const auto reddet = [&](const TSonuc& s) {
        static_cast<TSonuc&>(sonuc) = s;
        return sonuc;
    };
    if (!b.baglanti)
        return reddet(TSonuc::Hatali(QStringLiteral("Veritabanı bağlantısı yok."), kSegBaslik));
    if (KullaniciYetkisi(b, QStringLiteral("ScrYetkiStoklar")).deger == QLatin1String("SALTOKUNUR"))
        return reddet(TSonuc::Reddet(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!")));
    if (TSonuc k = StokExcelGuncelleKontrol(istek); !k)
        return reddet(k);
    // Keeps the index into kSegAnahtarlar in range: a list with nothing chosen gives -1, which
    // becomes 0, the match by StokID.
    const int eslesme = qBound(0, istek.eslesme, 3);
    const QString anahtar = QString::fromLatin1(kSegAnahtarlar[eslesme]);
    vn::db::Connection& c = b.db();
    const vn::sys::Sheet& sayfa = *istek.sayfa;
    const QStringList basliklar = sayfa.columnNames();

    // Live stock cards only; an empty field never matches. Two rows tell "more than one".
    QSqlQuery bul = c.prepare(TFonkDB::MSSQLSorgu(
        QStringLiteral("Select StokID, StokAdi From ") + b.onEk +
            QStringLiteral("StokKart Where Silindi=False and StokTurKodu=0 and ") + anahtar + QStringLiteral("=? and ") +
            (eslesme == seStokID ? QStringLiteral("StokID>0") : anahtar + QStringLiteral("<>''")) +
            QStringLiteral(" Order By StokID"),
        b.tur));
    const auto tablo = StokGuncelleAlanlari();
    TStokHazirSorgular yaz(c, b.tur);

    vn::db::Transaction t(c);
    // When the transaction did not start, the loop ends before its first row and the error message
    // carries no row number.
    bool tamam = t.ok();
    QString hataliSatir;
    int yapilan = 0;
    for (const int satir : istek.satirlar) {
        if (!tamam)
            break;
        const QVariant deger = segAnahtar(sayfa.cell(satir, istek.anahtarSutunu), eslesme);
        if (deger.isValid()) {
            c.bind(bul, {deger});
            if (!c.execPrepared(bul)) {
                tamam = false;
                hataliSatir = QString::number(satir + 1);
                break;
            }
            int stokID = 0, bulunan = 0;
            QString stokAdi;
            // Two rows are enough: the second only proves that the key is ambiguous, and then no
            // card is written. ID and name come from the first, which has the lowest StokID.
            while (bulunan < 2 && bul.next()) {
                if (bulunan++ == 0) {
                    stokID = bul.value(0).toInt();
                    stokAdi = bul.value(1).toString();
                }
            }
            bul.finish();
            if (bulunan > 1) {
                ++sonuc.birdenFazla;
                sonuc.bilgi << stokAdi + QStringLiteral(" - eşleştirmede birden fazla");
            } else if (bulunan == 1) {
                QStringList atamalar;
                QVariantList degerler;
                for (size_t i = 0; i < tablo.size(); ++i) {
                    const int s = istek.sutunlar.value(int(i), -1);
                    if (s < 0)
                        continue;
                    const vn::sys::Cell& h = sayfa.cell(satir, s);
                    QVariant v;
                    if (tablo[i].sayi) {
                        // An unreadable number costs only its own column: it is reported, the
                        // field keeps its value and the row's other columns are still written.
                        const TStokHucreSayisi n = StokHucreSayisi(h);
                        if (!n.hata.isEmpty())
                            sonuc.bilgi << QStringLiteral("Satır %1, \"%2\" sütunu: \"%3\" sayı değil; %4 değiştirilmedi. %5")
                                               .arg(satir + 1)
                                               .arg(basliklar.value(s), TExcelSayfa::Metin(h),
                                                    QString::fromUtf8(tablo[i].etiket), n.hata);
                        if (!n.var)
                            continue;
                        v = n.deger;
                    } else {
                        v = TExcelSayfa::Metin(h);
                        if (std::strcmp(tablo[i].alan, "StokAdi") == 0)
                            stokAdi = v.toString();
                    }
                    atamalar << QString::fromLatin1(tablo[i].alan) + QStringLiteral("=?");
                    degerler << v;
                }
                if (!atamalar.isEmpty()) {
                    // The ID is bound last because its placeholder comes last. With SatisFiyat1
                    // and KDVOran mapped the text reads Set SatisFiyat1=?, KDVOran=? Where
                    // StokID=?, and the values are, say, 125.5, 20 and 7.
                    degerler << stokID;
                    tamam = yaz.calistir(QStringLiteral("Update ") + b.onEk + QStringLiteral("StokKart Set ") +
                                             atamalar.join(QStringLiteral(", ")) + QStringLiteral(" Where StokID=?"),
                                         degerler);
                }
                if (!tamam) {
                    hataliSatir = QString::number(satir + 1);
                    break;
                }
                ++sonuc.guncellenen;
                sonuc.bilgi << stokAdi + QStringLiteral(" - Güncellendi");
            }
        }
        if (ilerleme)
            ilerleme(++yapilan);
    }
    // Read before the commit is tried. When only the commit fails this stays empty, and the
    // message below asks the connection again.
    const QString hata = tamam ? QString() : c.lastError();
    tamam = tamam && t.commit();
    if (!tamam) {
        // No row was kept, so the counts and lines of rows that had already gone through must go
        // too.
        sonuc.guncellenen = sonuc.birdenFazla = 0;
        sonuc.bilgi.clear();
        return reddet(TSonuc::Hatali((hataliSatir.isEmpty() ? QString()
                                                             : QStringLiteral("Satır %1 güncellenemedi: ").arg(hataliSatir)) +
                                         (hata.isEmpty() ? c.lastError() : hata) +
                                         QStringLiteral("\rHiçbir stok kartı değiştirilmedi."),
                                     kSegBaslik));
    }
    static_cast<TSonuc&>(sonuc) = TSonuc::Basarili();
    return sonuc;
}
