/*
 * Turns sheet rows into stock cards, updating a card that matches and opening a new one otherwise,
 * and can add an opening stock row for each new card. TumunuAktar checks rights and mapping, then
 * works in groups: satirIsle handles one row, collecting its counts and messages in group-local
 * variables that reach the result only once the group is settled. The opening account's id is
 * carried from group to group the same way, so an id from undone work is not reused. Cards written
 * here are marked ExceldenGeldi, and ExceldenGelenleriSil later uses that mark to flag those
 * without live movements as deleted.
 */
#include "stock/StokExcelAktarimKurali.h"

#include "core/ExcelSayfa.h"
#include "core/FonkDB.h"
#include "core/Yetki.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "stock/StokDevirKurali.h"
#include "stock/StokExcelGuncelleKurali.h"
#include "stock/StokHareketKurali.h"

#include <QHash>
#include <QSqlQuery>

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// A column's position here is its key in eslesme.sutunlar, and its second text goes into the
// Insert and Update statements as it stands, so it must be a real StokKart column name. The flag
// decides whether the cell is read through StokHucreSayisi or as text.
constexpr TStokAktarAlani kStokAktarAlanlari[] = {
    {"Stok Adı", "StokAdi", false},
    {"Stok Kodu", "StokKoduTXT", false},
    {"Barkod", "Barkod", false},
    {"Açıklama", "Aciklama", false},
    {"Stok Birim", "StokBirim", false},
    {"Alış 1", "AlisFiyat1", true},
    {"Satış 1", "SatisFiyat1", true},
    {"Alış İsk. Oranı %", "AlisIskOran1", true},
    {"Satış İsk.Oranı %", "SatisIskOran1", true},
    {"KDV Oran %", "KDVOran", true},
};

const QString kSeaYetkiYok = QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!");

// Only the exact value SALTOKUNUR blocks; both functions that write cards ask this before touching
// the database.
bool seaSaltOkunur(const TBaglam& b)
{
    return KullaniciYetkisi(b, QStringLiteral("ScrYetkiStoklar")).deger == QLatin1String("SALTOKUNUR");
}

}  // namespace

std::span<const TStokAktarAlani> StokAktarAlanlari()
{
    return kStokAktarAlanlari;
}

int StokAktarAlanNo(const char* alan)
{
    return TStokExcelEslesme::no(alan);
}

TStokExcelAktarim::TStokExcelAktarim(const TBaglam& b) : m_baglam(b) {}

TSonuc TStokExcelAktarim::AktarimKontrol(const vn::sys::Sheet* sayfa, const TStokExcelEslesme& eslesme)
{
    if (!sayfa)
        return TSonuc::Reddet(QStringLiteral("Excel Tablosu Açılamadı."));
    // The name column is required because the row step reads it without testing for -1.
    if (eslesme.sutun("StokAdi") < 0)
        return TSonuc::Reddet(QStringLiteral("Stok adı alanı eşleştirilmemiş. Stok Adını Excel tablonuzdaki alan adı ile "
                                             "eşleştirip tekrar deneyin."));
    return TSonuc::Basarili();
}

QString TStokExcelAktarim::BaslatmaSorusu(int satirSayisi)
{
    return QStringLiteral("Excel Tablosundan %1 tane Stok Kartı Aktarılacak. Aktarmayı başlatmak istiyor musunz")
        .arg(satirSayisi);
}

// At least one term must be asked for, since none would leave empty parentheses; TumunuAktar skips
// the search in that case. The order name, code, barcode is also the order in which the values are
// bound. Name and barcode with ve give "(StokAdi=? AND Barkod=?)".
QString TStokExcelAktarim::EslesmeSQL(const QString& onEk, bool ad, bool kod, bool barkod, bool ve)
{
    QStringList terimler;
    if (ad)
        terimler << QStringLiteral("StokAdi=?");
    if (kod)
        terimler << QStringLiteral("StokKoduTXT=?");
    if (barkod)
        terimler << QStringLiteral("Barkod=?");
    return QStringLiteral("Select StokID From ") + onEk + QStringLiteral("StokKart Where Silindi=False and StokTurKodu=0 and (") +
           terimler.join(ve ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + QStringLiteral(") Order By StokID");
}

// Movements are not tested here, so the list can hold cards that ExceldenGelenleriSil leaves
// alone.
vn::db::Query TStokExcelAktarim::ExceldenGelenlerSQL(const QString& onEk)
{
    return {QStringLiteral("Select StokID, StokAdi From ") + onEk +
                QStringLiteral("StokKart Where ExceldenGeldi=True and Silindi=False Order By StokAdi"),
            {}};
}

void TStokExcelAktarim::bilgi(const QString& s)
{
    if (Bilgi)
        Bilgi(s);
}

// Each group of rows runs in one transaction; if any row or the commit fails, the counts and
// messages of the group are dropped and its rows run again singly. Refused rows show only in
// hatali and the messages: the TSonuc part of the result changes only when the whole transfer is
// turned down at the start.
TStokExcelAktarimSonuc TStokExcelAktarim::TumunuAktar(const vn::sys::Sheet* sayfa, const QList<int>& satirlar,
                                                      const TStokExcelEslesme& eslesme, const TStokExcelSecenek& secenek)
{
    TStokExcelAktarimSonuc sonuc;
    // Only the base part is assigned, so a refused transfer returns with all its counts at 0.
    const auto reddet = [&](const TSonuc& s) {
        static_cast<TSonuc&>(sonuc) = s;
        return sonuc;
    };
    if (!m_baglam.baglanti)
        return reddet(TSonuc::Reddet(QStringLiteral("Veritabanı bağlantısı yok.")));
    if (seaSaltOkunur(m_baglam))
        return reddet(TSonuc::Reddet(kSeaYetkiYok));
    // Checked again although the window asks first, because sayfa is dereferenced just below.
    if (const TSonuc k = AktarimKontrol(sayfa, eslesme); !k)
        return reddet(k);
    vn::db::Connection& c = m_baglam.db();
    const QString& onEk = m_baglam.onEk;
    const int tur = m_baglam.tur;
    const QStringList basliklar = sayfa->columnNames();
    const auto tablo = StokAktarAlanlari();
    const int adSutunu = eslesme.sutun("StokAdi");
    const int kodSutunu = eslesme.sutun("StokKoduTXT");
    const int barkodSutunu = eslesme.sutun("Barkod");
    const int kdvSutunu = eslesme.sutun("KDVOran");

    // One prepared statement per combination of terms, kept for the whole run. The key need not
    // include secenek.ve, which stays the same throughout.
    QHash<int, std::shared_ptr<QSqlQuery>> eslesmeler;  // by the terms given
    const auto eslesmeSorgusu = [&](int maske) {
        auto& q = eslesmeler[maske];
        if (!q)
            q = std::make_shared<QSqlQuery>(c.prepare(
                TFonkDB::MSSQLSorgu(EslesmeSQL(onEk, maske & 1, maske & 2, maske & 4, secenek.ve), tur)));
        return q;
    };
    TStokHazirSorgular yaz(c, tur);
    // The opening rows go through the stock rows' posting rule.
    vn::db::Dataset devirSatiri(&c);
    bool devirAcik = false;
    int devirCari = 0;  // known once a row with it is committed
    // A row's answers, asked once even when its group runs again.
    QHash<int, bool> aktarmaCevaplari, guncellemeCevaplari;
    // Answers are kept by sheet row, so a group that runs again does not put the same question to
    // the user twice.
    const auto soru = [](QHash<int, bool>& cevaplar, int satir, const std::function<bool()>& sor) {
        const auto it = cevaplar.constFind(satir);
        if (it != cevaplar.constEnd())
            return it.value();
        const bool evet = sor();
        cevaplar.insert(satir, evet);
        return evet;
    };
    // Without a valid date the opening rows are dated today; the time is midnight either way.
    const QDateTime devirTarihi(secenek.DevirTarihi.isValid() ? secenek.DevirTarihi : QDate::currentDate(), QTime(0, 0));

    // Handles one row. With tek false it works inside the caller's transaction and returns false
    // to have the whole group undone; with tek true it opens its own transaction, reports a
    // failure itself and returns true in every case.
    const auto satirIsle = [&](int satir, bool tek, TStokExcelAktarimSonuc& g, QStringList& notlar, int& grupCari) {
        // Hides the member bilgi on purpose of order: messages wait in notlar, so those of an
        // undone group are never shown.
        const auto bilgi = [&](const QString& t) { notlar << t; };
        const QString ad = TExcelSayfa::Metin(sayfa->cell(satir, adSutunu));
        if (ad.trimmed().isEmpty()) {
            ++g.atlanan;
            return true;
        }
        if (secenek.CbAktarOnay && AktarmaOnayi && !soru(aktarmaCevaplari, satir, [&] { return AktarmaOnayi(ad); })) {
            ++g.atlanan;
            return true;
        }
        const QString satirAdi = QString(ad).replace(u'\n', u' ');
        const auto hucre = [&](int sutun) { return sutun >= 0 ? TExcelSayfa::Metin(sayfa->cell(satir, sutun)) : QString(); };

        // The match: each term only when mapped, ticked and filled.
        QVariantList terimler;
        // The bits are 1 for the name, 2 for the code and 4 for the barcode, matching the tests in
        // eslesmeSorgusu. A row with name and code but a blank barcode gives 3 and is matched on
        // those two alone. If 0 remains, no search is made and the row opens a new card.
        int maske = 0;
        if (secenek.CBAyniStokAdi) {
            maske |= 1;
            terimler << ad;
        }
        if (kodSutunu >= 0 && secenek.CBAyniStokKodu && !hucre(kodSutunu).isEmpty()) {
            maske |= 2;
            terimler << hucre(kodSutunu);
        }
        if (barkodSutunu >= 0 && secenek.CBAyniBarkod && !hucre(barkodSutunu).isEmpty()) {
            maske |= 4;
            terimler << hucre(barkodSutunu);
        }
        int bulunan = 0;
        if (maske != 0) {
            const auto bul = eslesmeSorgusu(maske);
            c.bind(*bul, terimler);
            if (!c.execPrepared(*bul)) {
                ++g.hatali;
                if (!tek)
                    return false;
                bilgi(satirAdi + QStringLiteral(" aranamadı: ") + c.lastError());
                return true;
            }
            // The lowest StokID wins when several cards match. Within a group the search also sees
            // cards the same transaction has just inserted, so a second row with the same name can
            // update the card opened by the first.
            bulunan = bul->next() ? bul->value(0).toInt() : 0;
            // Ends the result set so that the cached statement can be bound and run again for a
            // later row.
            bul->finish();
        }
        if (bulunan > 0 && secenek.CBVarsaSor && GuncellemeOnayi &&
            !soru(guncellemeCevaplari, satir, [&] { return GuncellemeOnayi(ad); })) {
            ++g.atlanan;
            bilgi(satirAdi + QStringLiteral(" İşlemi Tamamlandı"));
            return true;
        }

        // The mapped columns with a value; an empty cell leaves the field alone.
        QStringList alanlar;
        QVariantList degerler;
        // Used for the opening row when the KDVOran column is not mapped or its cell gives no
        // number; the card itself then gets no KDVOran from here.
        double kdvOran = 18;
        for (size_t i = 0; i < tablo.size(); ++i) {
            const int s = eslesme.sutunlar.value(int(i), -1);
            if (s < 0)
                continue;
            const vn::sys::Cell& h = sayfa->cell(satir, s);
            if (tablo[i].sayi) {
                const TStokHucreSayisi n = StokHucreSayisi(h);
                // An unreadable number is told but does not stop the row; just that field is left
                // out. Sheet rows count from 0 here, so row 4 is told as 5.
                if (!n.hata.isEmpty())
                    bilgi(QStringLiteral("Satır %1, \"%2\" sütunu: \"%3\" sayı değil; %4 yazılmadı. %5")
                              .arg(satir + 1)
                              .arg(basliklar.value(s), TExcelSayfa::Metin(h), QString::fromUtf8(tablo[i].etiket), n.hata));
                if (!n.var)
                    continue;
                if (s == kdvSutunu)
                    kdvOran = n.deger;
                alanlar << QString::fromLatin1(tablo[i].alan);
                degerler << n.deger;
            } else {
                const QString m = TExcelSayfa::Metin(h);
                if (m.isEmpty())
                    continue;
                alanlar << QString::fromLatin1(tablo[i].alan);
                degerler << m;
            }
        }

        // The opening row of a new card: a quantity other than 0, an amount when mapped.
        bool devir = false;
        double miktar = 0, tutar = 0;
        QString devirYok;
        // Only a new card gets an opening row, so running the same sheet again does not book the
        // stock twice on cards it matches. When the row cannot be made, devirYok keeps the reason
        // and the card is still opened.
        if (bulunan == 0 && secenek.DevirAktar && eslesme.miktarSutunu >= 0) {
            const vn::sys::Cell& hm = sayfa->cell(satir, eslesme.miktarSutunu);
            const TStokHucreSayisi m = StokHucreSayisi(hm);
            const TStokHucreSayisi t =
                eslesme.tutarSutunu >= 0 ? StokHucreSayisi(sayfa->cell(satir, eslesme.tutarSutunu)) : TStokHucreSayisi{};
            if (!m.var)
                devirYok = QStringLiteral("miktar \"%1\" sayı değil").arg(TExcelSayfa::Metin(hm));
            else if (std::abs(m.deger) < 1e-9)
                devirYok = QStringLiteral("miktar 0");
            else if (!t.hata.isEmpty())
                devirYok = QStringLiteral("tutar \"%1\" sayı değil")
                               .arg(TExcelSayfa::Metin(sayfa->cell(satir, eslesme.tutarSutunu)));
            else {
                devir = true;
                miktar = m.deger;
                // An unmapped or empty amount is accepted as 0, unlike an unreadable one, which
                // prevents the opening row.
                tutar = t.var ? t.deger : 0;
            }
        }

        // Left empty in group mode, where the caller owns the transaction. In single mode, leaving
        // the function without a commit undoes the card together with its opening row.
        std::optional<vn::db::Transaction> tr;
        if (tek)
            tr.emplace(c);
        bool tamam = !tek || tr->ok();
        int stokID = bulunan;
        if (tamam && bulunan > 0) {
            QString ata;
            // Each field brings its own trailing comma and ExceldenGeldi closes the list, so the
            // statement stays valid with no fields at all. The values follow in field order with
            // the StokID last. An updated card gets the Excel mark too, and so comes within reach
            // of ExceldenGelenleriSil.
            for (const QString& a : alanlar)
                ata += a + QStringLiteral("=?, ");
            tamam = yaz.calistir(QStringLiteral("Update ") + onEk + QStringLiteral("StokKart Set ") + ata +
                                     QStringLiteral("ExceldenGeldi=True Where StokID=?"),
                                 QVariantList(degerler) << bulunan);
        } else if (tamam) {
            QString yer;
            // Two fields, StokAdi and Barkod, give "(StokAdi, Barkod, ExceldenGeldi) Values (?, ?,
            // True)".
            for (qsizetype i = 0; i < alanlar.size(); ++i)
                yer += QStringLiteral("?, ");
            tamam = yaz.calistir(QStringLiteral("Insert Into ") + onEk + QStringLiteral("StokKart (") +
                                     alanlar.join(QStringLiteral(", ")) +
                                     (alanlar.isEmpty() ? QString() : QStringLiteral(", ")) +
                                     QStringLiteral("ExceldenGeldi) Values (") + yer + QStringLiteral("True)"),
                                 degerler);
            // Read straight after the insert, before the opening row adds a record of its own;
            // without an id the opening row could not point to its card, so that counts as a
            // failure.
            stokID = tamam ? c.lastInsertId().toInt() : 0;
            tamam = tamam && stokID > 0;
        }
        int cari = grupCari;
        if (tamam && devir) {
            // The account is looked up or created only for the first opening row that needs it;
            // later rows reuse the id.
            if (cari <= 0) {
                const TDegerSonuc<int> d = DevirCariHesabi(m_baglam, true);
                cari = d.deger;
                tamam = d.tamam() && cari > 0;
            }
            // The empty dataset is opened once and later opening rows are appended to it; a failed
            // opening leaves devirAcik false, so the next row tries again.
            if (tamam && !devirAcik) {
                devirSatiri.setQuery(TStokDevirSQL::BosHareketSQL(onEk));
                tamam = devirAcik = TFonkDB::Ac(m_baglam, devirSatiri).tamam();
            }
            if (tamam) {
                devirSatiri.append();
                YeniStokHareketDegerleri(devirSatiri, cari, nullptr, devirTarihi.date());
                // Fields the dataset does not have are passed over silently. Inside this block the
                // name hides the prepared-statement object used for the card.
                const auto yaz = [&](const char* alan, const QVariant& v) {
                    if (vn::db::Field* f = devirSatiri.findField(QString::fromLatin1(alan)))
                        f->setValue(v);
                };
                yaz("Tarih", devirTarihi);
                yaz("StokID", stokID);
                yaz("StokAdi", ad);
                yaz("StokKoduTXT", hucre(kodSutunu));
                yaz("Barkod", hucre(barkodSutunu));
                yaz("StokBirim", hucre(eslesme.sutun("StokBirim")));
                yaz("DepoID", secenek.DepoID);
                yaz("DepoAdi", secenek.DepoAdi);
                yaz("Miktar", miktar);
                // The sheet gives a total, the row needs a unit price: an amount of 250 for a
                // quantity of 10 gives 25. Without a positive amount the price is 0.
                yaz("BFiyat", tutar > 0 ? tutar / miktar : 0.0);
                yaz("KDVOran", kdvOran);
                for (const char* a : {"IskOran1", "IskOran2", "IskOran3", "IskOran4", "IskOran5", "IskontoTutar"})
                    yaz(a, 0);
                // The posting rule must run after all the values are set and before the row is
                // stored.
                tamam = StokHareketIsle(m_baglam, devirSatiri, TStokIsleSecenek::TransferVeExcel()).tamam() &&
                        devirSatiri.post();
                // A row left in edit state would get in the way of the next append on the shared
                // dataset.
                if (!tamam && devirSatiri.isEditing())
                    devirSatiri.cancel();
            }
        }
        if (!tamam && !tek)
            return false;
        // The error is taken before anything else uses the connection; if the row itself went
        // well, it stays empty and a failed commit is read from the connection below.
        const QString hata = tamam ? QString() : c.lastError();
        tamam = tamam && (!tek || tr->commit());
        if (!tamam) {
            ++g.hatali;
            bilgi(satirAdi + QStringLiteral(" aktarılamadı: ") + (hata.isEmpty() ? c.lastError() : hata));
        } else {
            // Passed on only after success, so in single mode an account created in an undone
            // transaction is not handed to the next row.
            if (devir)
                grupCari = cari;
            if (bulunan > 0) {
                ++g.guncellenen;
                bilgi(satirAdi + QStringLiteral(" Adlı stok kartı güncellendi."));
            } else {
                ++g.acilan;
                bilgi(satirAdi + QStringLiteral(" adlı stok kartı açıldı."));
                if (devir) {
                    ++g.devir;
                    bilgi(QStringLiteral(" Devir Kaydı Yapıldı."));
                } else if (!devirYok.isEmpty()) {
                    bilgi(QStringLiteral("Satır %1: devir kaydı yapılmadı, %2.").arg(satir + 1).arg(devirYok));
                }
            }
        }
        bilgi(satirAdi + QStringLiteral(" İşlemi Tamamlandı"));
        return true;
    };

    // Rows are committed in groups: a commit of its own per row costs more
    // than the row. A group that fails is undone and its rows run again one
    // by one, each card with its opening row in a transaction of its own, so
    // that a refused row stays alone in its failure.
    constexpr qsizetype kGrup = 100;
    // With 250 rows the groups are 0 to 99, 100 to 199 and 200 to 249.
    for (qsizetype bas = 0; bas < satirlar.size(); bas += kGrup) {
        const qsizetype son = qMin(bas + kGrup, satirlar.size());
        TStokExcelAktarimSonuc g;
        QStringList notlar;
        int grupCari = devirCari;
        bool tamam = false;
        {
            // The block ends the group's transaction before the single runs start, since each of
            // those opens one on the same connection.
            vn::db::Transaction tr(c);
            tamam = tr.ok();
            // Stops at the first failing row, as the whole group is undone anyway.
            for (qsizetype i = bas; tamam && i < son; ++i)
                tamam = satirIsle(satirlar.at(i), false, g, notlar, grupCari);
            tamam = tamam && tr.commit();
        }
        if (!tamam) {
            // Starts the counts, messages and account id afresh, otherwise rows handled before the
            // failure would be counted twice.
            g = TStokExcelAktarimSonuc();
            notlar.clear();
            grupCari = devirCari;
            // The opening account of a group undone is gone with it.
            for (qsizetype i = bas; i < son; ++i)
                (void)satirIsle(satirlar.at(i), true, g, notlar, grupCari);
        }
        // Only now is the account id known to be committed, by the group or by a single row.
        devirCari = grupCari;
        sonuc.acilan += g.acilan;
        sonuc.guncellenen += g.guncellenen;
        sonuc.devir += g.devir;
        sonuc.atlanan += g.atlanan;
        sonuc.hatali += g.hatali;
        for (const QString& n : notlar)
            bilgi(n);
        // The calls come after the group is settled, one for each of its rows, so window events do
        // not run while the group's transaction is open.
        for (qsizetype i = bas; i < son; ++i)
            if (OlayIsle)
                OlayIsle();
    }
    return sonuc;
}

// Cards are flagged rather than removed, with the date, time and user of the deletion taken from
// the arguments and bound in that order. A card whose movements are all deleted themselves is
// flagged; one live movement is enough to keep it.
TDegerSonuc<int> ExceldenGelenleriSil(const TBaglam& b, const QDateTime& simdi)
{
    if (!b.baglanti)
        return TSonuc::Reddet(QStringLiteral("Veritabanı bağlantısı yok."));
    if (seaSaltOkunur(b))
        return TSonuc::Reddet(kSeaYetkiYok);
    const QString kart = b.onEk + QStringLiteral("StokKart");
    const QString hareket = b.onEk + QStringLiteral("CariHareket");
    // The movement test is inside the statement: a movement posted meanwhile keeps its card.
    const QString sql = QStringLiteral("Update ") + kart +
                        QStringLiteral(" Set Silindi=True, SilmeTarih=?, SilmeSaat=?, SilenUserID=? Where "
                                       "ExceldenGeldi=True and Silindi=False and NOT EXISTS (Select CariHareketID From ") +
                        hareket + QStringLiteral(" Where ") + hareket + QStringLiteral(".Silindi=False and ") + hareket +
                        QStringLiteral(".StokID=") + kart + QStringLiteral(".StokID)");
    vn::db::Connection& c = b.db();
    vn::db::Transaction t(c);
    QSqlQuery q = c.query(TFonkDB::MSSQLSorgu(sql, b.tur),
                          QVariantList{simdi.date(), simdi.time().toString(QStringLiteral("HH:mm:ss")), b.kullaniciID});
    const bool calisti = t.ok() && q.isActive();
    // The count is taken from the statement before the commit and returned only if the commit
    // succeeds.
    const int n = calisti ? q.numRowsAffected() : 0;
    const QString hata = calisti ? QString() : c.lastError();
    if (!calisti || !t.commit())
        return TSonuc::Hatali(hata.isEmpty() ? c.lastError() : hata);
    return n;
}
