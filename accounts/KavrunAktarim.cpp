/*
 * Copies accounts and their movements from a source database file into the ChKart and CariHareket
 * tables of the active company. Oku collects everything into a TKavrunVeri in memory and has
 * mevcutSay compare it with the cards already there. Aktar then writes that TKavrunVeri, turning
 * each movement into ledger rows through Satirlar. The caller carries the data from one step to
 * the other, so it can stop after Oku without anything having been written.
 */
#include "accounts/KavrunAktarim.h"

#include "core/FonkDB.h"
#include "core/MetinYardimci.h"
#include "core/TutarKurali.h"
#include "database/PelmiraKaynak.h"
#include "platform/db/Connection.h"

#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <memory>

const QString TKavrunAktarim::kKaynakYok = QStringLiteral("Kaynak DB yok veya Seçilmemiş.");

namespace {

// The order matters twice: Oku fills TKavrunHesap::degerler in it, and Aktar builds both the
// column list and the bound values from it. A new pair may go at the end freely; one put in
// earlier shifts the two indexes below.
constexpr TKavrunAlani kKavrunCariAlanlari[] = {
    {"Unvan", "Unvan"},       {"Adres1", "CHADRES"},   {"Adres2", "CHADRES1"},      {"Sehir1", "ILI"},
    {"Ilce1", "ILCE"},        {"Tel1", "EVTEL"},       {"Tel2", "CEPTEL"},          {"Tel3", "ISTEL"},
    {"ChKoduTXT", "CHKODU"},  {"Yetkili", "CHADI"},    {"MailAdresi", "MailAdres"}, {"WebAdresi", "WebAdres"},
};
// Positions in the table above, used to pick the title and the code out of degerler: Unvan is
// entry 0 and ChKoduTXT entry 8.
constexpr int kKavrunUnvan = 0;
constexpr int kKavrunKod = 8;

const QString kKavrunBaslik = QStringLiteral("Kavrun Ten Nuvestae Data Aktarma");

// An amount of the source: finite and within what an amount may be.
bool kavrunTutar(double d, QString* hata)
{
    const TDegerSonuc<double> t = TutarDenetle(d, {QStringLiteral("Tutar"), true});
    if (!t)
        *hata = t.mesaj;
    return bool(t);
}

}  // namespace

std::span<const TKavrunAlani> TKavrunAktarim::KavrunCariAlanlari()
{
    return kKavrunCariAlanlari;
}

// The sides are tested by their sign from KurusIsaret, not by comparing doubles with 0. For
// example 100 and 40 give a BORC row (100, 0, Tutar 100, IslemKodu 0) and an ALACAK row (0, 40,
// Tutar 40, IslemKodu 1), while 0 and 40 give just the second.
QList<TKavrunSatir> TKavrunAktarim::Satirlar(double borc, double alacak)
{
    const auto satir = [](double b, double a) {
        TKavrunSatir s;
        s.Borc = b;
        s.Alacak = a;
        s.IslemTuru = QStringLiteral("BORC");
        if (KurusIsaret(b) > 0) {
            s.Tutar = b;
        } else if (KurusIsaret(a) > 0) {
            s.IslemKodu = 1;
            s.IslemTuru = QStringLiteral("ALACAK");
            s.Tutar = a;
        }
        return s;
    };
    if (KurusIsaret(borc) != 0 && KurusIsaret(alacak) != 0)
        return {satir(borc, 0), satir(0, alacak)};
    return {satir(borc, alacak)};
}

QString TKavrunAktarim::TekrarSorusu(int mevcut)
{
    return QStringLiteral("Kaynaktaki cari hesaplardan %1 tanesi bu şirkette zaten var (aynı cari kodu ya da ünvan).\r"
                          "Aktarma bunları yeniden ekler. Devam etmek istiyor musunuz?")
        .arg(mevcut);
}

TKavrunAktarim::TKavrunAktarim(const TBaglam& b, TPelmiraKaynak& kaynak) : m_baglam(b), m_kaynak(kaynak) {}

// Reads the accounts, then the movements, and at the end counts the accounts already present. Any
// failure returns at once, so a TKavrunVeri is handed out only when both tables and the count
// succeeded.
TDegerSonuc<TKavrunVeri> TKavrunAktarim::Oku(const QString& yol, const QString& sifre)
{
    if (yol.trimmed().isEmpty())
        return TSonuc::Reddet(kKaynakYok);
    QString hata;
    if (!m_kaynak.dosyaAc(yol, sifre, &hata)) {
        // A file that is not there at all is told as the import tells it.
        if (!QFileInfo::exists(yol))
            return TSonuc::Reddet(kKaynakYok);
        return TSonuc::Hatali(hata, kKavrunBaslik);
    }

    TKavrunVeri v;
    const auto tablo = KavrunCariAlanlari();
    bool tamam = m_kaynak.tabloOku(
        yol, QStringLiteral("ChKart"),
        [&](const TKaynakSatir& s) {
            TKavrunHesap h;
            h.Sn = s.tamsayi(QStringLiteral("Sn"));
            // Values are appended in mapping order, which is what lets kKavrunUnvan and kKavrunKod
            // index them later.
            for (const TKavrunAlani& a : tablo)
                h.degerler << s.metin(QString::fromLatin1(a.kaynak));
            v.hesaplar << h;
            return true;
        },
        &hata);
    if (!tamam)
        return TSonuc::Hatali(hata, kKavrunBaslik);
    QString tutarHatasi;
    tamam = m_kaynak.tabloOku(
        yol, QStringLiteral("Hareket"),
        [&](const TKaynakSatir& s) {
            TKavrunHareket h;
            h.Sn = s.tamsayi(QStringLiteral("Sn"));
            h.TARIH = s.tarih(QStringLiteral("TARIH"));
            h.ACIKLAMA = s.metin(QStringLiteral("ACIKLAMA"));
            h.BORC = s.sayi(QStringLiteral("BORC"));
            h.ALACAK = s.sayi(QStringLiteral("ALACAK"));
            QString neden;
            // One unacceptable amount stops the whole read, and the message names the movement by
            // its Sn. The check comes before the row is stored or counted.
            if (!kavrunTutar(h.BORC, &neden) || !kavrunTutar(h.ALACAK, &neden)) {
                tutarHatasi = QStringLiteral("Hareket %1 okunamadı: %2").arg(h.Sn).arg(neden);
                return false;
            }
            // Grouped by the source's CariID, which refers to the Sn of an account; Aktar looks up
            // an account's movements by that Sn.
            v.hareketler[s.tamsayi(QStringLiteral("CariID"))] << h;
            ++v.hareketSayisi;
            return true;
        },
        &hata);
    // Tested before tamam, so that a read stopped by a bad amount is reported with that amount's
    // own message and not with the reader's.
    if (!tutarHatasi.isEmpty())
        return TSonuc::Hatali(tutarHatasi, kKavrunBaslik);
    if (!tamam)
        return TSonuc::Hatali(hata, kKavrunBaslik);
    // Rows with the same Sn keep the order in which the file gave them, because the sort is
    // stable.
    for (QList<TKavrunHareket>& l : v.hareketler)
        std::stable_sort(l.begin(), l.end(), [](const TKavrunHareket& a, const TKavrunHareket& b) { return a.Sn < b.Sn; });

    const TDegerSonuc<int> mevcut = mevcutSay(v);
    // The cast passes on only the status and message, since the value types of the two results
    // differ.
    if (!mevcut)
        return static_cast<const TSonuc&>(mevcut);
    v.mevcut = mevcut.deger;
    return v;
}

TDegerSonuc<int> TKavrunAktarim::mevcutSay(const TKavrunVeri& veri)
{
    if (!m_baglam.baglanti)
        return TSonuc::Hatali(QStringLiteral("Veritabanı bağlantısı yok."), kKavrunBaslik);
    // One read of the live cards' codes and titles, matched in memory.
    QSqlQuery q = m_baglam.db().query(TFonkDB::MSSQLSorgu(
        QStringLiteral("Select ChKoduTXT, Unvan From ") + m_baglam.onEk + QStringLiteral("ChKart Where Silindi=False"),
        m_baglam.tur));
    if (!q.isActive())
        return TSonuc::Hatali(m_baglam.db().lastError(), kKavrunBaslik);
    QSet<QString> kodlar, unvanlar;
    while (q.next()) {
        const QString kod = q.value(0).toString().trimmed();
        // Empty codes stay out of the set, so cards without a code do not match each other by it.
        if (!kod.isEmpty())
            kodlar.insert(kod);
        unvanlar.insert(q.value(1).toString().trimmed());
    }
    int n = 0;
    for (const TKavrunHesap& h : veri.hesaplar) {
        const QString kod = h.degerler.value(kKavrunKod).trimmed();
        // An account counts once even when both its code and its title match. Both sides are
        // trimmed, and the comparison is case-sensitive.
        if ((!kod.isEmpty() && kodlar.contains(kod)) || unvanlar.contains(h.degerler.value(kKavrunUnvan).trimmed()))
            ++n;
    }
    return n;
}

// Inserts a card, takes its new CariID, and queues that account's ledger rows under it; the queue
// is written whenever it reaches kToplu rows and once more at the end. The flag tamam runs through
// all loops, and the first failure ends them. On failure the counters and log lines are emptied,
// because none of what they tell was kept.
TKavrunSonuc TKavrunAktarim::Aktar(const TKavrunVeri& veri)
{
    TKavrunSonuc sonuc;
    if (!m_baglam.baglanti) {
        static_cast<TSonuc&>(sonuc) = TSonuc::Hatali(QStringLiteral("Veritabanı bağlantısı yok."), kKavrunBaslik);
        return sonuc;
    }
    vn::db::Connection& c = m_baglam.db();
    const QString& onEk = m_baglam.onEk;
    QStringList sutunlar, yerler;
    for (const TKavrunAlani& a : KavrunCariAlanlari()) {
        sutunlar << QString::fromLatin1(a.hedef);
        yerler << QStringLiteral("?");
    }
    const auto hazirla = [&](const QString& sql) { return c.prepare(TFonkDB::MSSQLSorgu(sql, m_baglam.tur)); };
    const QString hareketTurAdi = TMetinYardimci::HareketTuruIDtoTXT(0);

    vn::db::Transaction t(c);
    bool tamam = t.ok();
    // Prepared once and bound again for each account.
    QSqlQuery kart = hazirla(QStringLiteral("Insert Into ") + onEk + QStringLiteral("ChKart (") +
                             sutunlar.join(QStringLiteral(", ")) + QStringLiteral(") Values (") +
                             yerler.join(QStringLiteral(", ")) + u')');
    // Ledger rows go in statements of up to a hundred rows: one statement a
    // row costs more than the row.
    constexpr int kToplu = 100;
    // No more than two sizes occur, the full batch and the last remainder: 250 rows run the
    // 100-row statement twice and a 50-row one once.
    QHash<int, std::shared_ptr<QSqlQuery>> hareketler;  // by the number of rows
    // A flat list of ten values a row, in the order of the question marks in yaz. A column added
    // there needs its value added at the same place where the rows are queued.
    QVariantList bekleyen;
    int bekleyenSatir = 0;
    const auto yaz = [&]() {
        // Nothing waiting is a success: after exactly 200 rows the final call finds the queue
        // empty, and an insert without rows would not be valid SQL.
        if (bekleyenSatir == 0)
            return true;
        std::shared_ptr<QSqlQuery>& q = hareketler[bekleyenSatir];
        if (!q) {
            QStringList satirlar;
            for (int i = 0; i < bekleyenSatir; ++i)
                satirlar << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 0, ?, False)");
            q = std::make_shared<QSqlQuery>(hazirla(
                QStringLiteral("Insert Into ") + onEk +
                QStringLiteral("CariHareket (CariID, Tarih, Aciklama, Borc, Alacak, Tutar, IslemKodu, IslemTuru, "
                               "OdemeKodu, OdemeSekli, HareketTurKodu, HareketTurAdi, Silindi) Values ") +
                satirlar.join(QStringLiteral(", "))));
        }
        c.bind(*q, bekleyen);
        const bool tamam = c.execPrepared(*q);
        // Releases the statement so that it can be bound and run again for the next batch.
        q->finish();
        bekleyen.clear();
        bekleyenSatir = 0;
        return tamam;
    };
    QString hataliSatir;
    for (const TKavrunHesap& h : veri.hesaplar) {
        if (!tamam)
            break;
        QVariantList degerler;
        for (const QString& d : h.degerler)
            degerler << d;
        c.bind(kart, degerler);
        const QString unvan = h.degerler.value(kKavrunUnvan);
        tamam = c.execPrepared(kart);
        // Read directly after the card's insert, before a batch of ledger rows can become the last
        // insert. Without a usable id the movements would have no owner, so 0 counts as a failure.
        const int cariID = tamam ? c.lastInsertId().toInt() : 0;
        tamam = tamam && cariID > 0;
        if (!tamam) {
            hataliSatir = unvan;
            break;
        }
        ++sonuc.hesap;
        sonuc.bilgi << unvan + QStringLiteral(" = Cari Hesap Aktarıldı! ");
        for (const TKavrunHareket& m : veri.hareketler.value(h.Sn)) {
            for (const TKavrunSatir& s : Satirlar(m.BORC, m.ALACAK)) {
                // An invalid date is bound as a null of the date type, so the column receives
                // NULL. Each row carries its own cariID, which lets one batch hold rows of several
                // accounts.
                bekleyen << cariID << (m.TARIH.isValid() ? QVariant(m.TARIH) : QVariant(QMetaType::fromType<QDateTime>()))
                         << m.ACIKLAMA << s.Borc << s.Alacak << s.Tutar << s.IslemKodu << s.IslemTuru
                         << QStringLiteral("Açık Hesap") << hareketTurAdi;
                ++sonuc.satir;
                // The assignment inside the condition is intended: it keeps the result of yaz for
                // the checks after this loop, as the break leaves only the innermost one.
                if (++bekleyenSatir == kToplu && !(tamam = yaz()))
                    break;
            }
            if (!tamam)
                break;
            ++sonuc.hareket;
            sonuc.bilgi << QStringLiteral("#Hareket# ") + m.ACIKLAMA + QStringLiteral(" # Borc   :") +
                               QString::number(m.BORC, 'g', 15) + QStringLiteral(" # Alacak :") +
                               QString::number(m.ALACAK, 'g', 15);
        }
        if (!tamam)
            break;
        // Runs inside the open transaction, and the account's last rows may still be queued; the
        // progress is not yet a saved state.
        if (Ilerleme)
            Ilerleme(sonuc.hesap, int(veri.hesaplar.size()));
    }
    // Writes the remainder below a full batch; it has to come before the commit.
    tamam = tamam && yaz();
    // The failing statement's text, before the rollback speaks.
    const QString hata = tamam ? QString() : c.lastError();
    tamam = tamam && t.commit();
    if (!tamam) {
        // The saved text is empty when the statements went through and the commit itself failed;
        // then the connection's error is read now.
        const QString neden = hata.isEmpty() ? c.lastError() : hata;
        sonuc.hesap = sonuc.hareket = sonuc.satir = 0;
        sonuc.bilgi.clear();
        // Assigns only the TSonuc part of the result, leaving the counters and log lines as they
        // are.
        static_cast<TSonuc&>(sonuc) = TSonuc::Hatali(
            (hataliSatir.isEmpty() ? QString() : hataliSatir + QStringLiteral(" aktarılamadı: ")) + neden +
                QStringLiteral("\rHiçbir kayıt aktarılmadı."),
            kKavrunBaslik);
        return sonuc;
    }
    static_cast<TSonuc&>(sonuc) = TSonuc::Basarili(QStringLiteral("Kayıtlar Aktarıldı."));
    return sonuc;
}
