/*
 * Transfers account cards and their opening balances from a spreadsheet into the database.
 * TumunuAktar checks the sheet and the mapping, prepares its statements once, and then takes the
 * chosen rows in turn: it looks for a live card, updates it or adds a new one, and writes a
 * movement for each mapped balance column. Every row that is written has its own transaction, so a
 * failing row is counted and reported while the rows before it stay stored. The questions and
 * messages go through optional callbacks that are tested before use.
 */
#include "accounts/ExcelCariAktarim.h"

#include "core/FonkDB.h"
#include "core/MetinYardimci.h"
#include "platform/db/Connection.h"

#include <QSqlQuery>

#include <cstring>

namespace {

// The position in this table is the index into the mapping's sutunlar, so an entry put in the
// middle shifts the meaning of those after it. The captions "İli" and "İlçesi" occur twice, once
// per address; only the column name beside them tells the entries apart.
constexpr TExcelCariAlani kExcelCariAlanlari[] = {
    {"Cari Kodu", "ChKoduTXT"},
    {"Cari Yetkili", "Yetkili"},
    {"Cari Ünvan", "Unvan"},
    {"Fatura Adr.", "Adres1"},
    {"İli", "Sehir1"},
    {"İlçesi", "Ilce1"},
    {"Vergi Dairesi", "VergiDairesi"},
    {"Vergi No", "VergiNo"},
    {"İkamet Adr.", "Adres2"},
    {"İli", "Sehir2"},
    {"İlçesi", "Ilce2"},
    {"Telefon 1", "Tel1"},
    {"Telefon 2", "Tel2"},
    {"Telefon 3", "Tel3"},
    {"Telefon 4", "Tel4"},
    {"Web Adresi", "WebAdresi"},
    {"Mail Adresi", "MailAdresi"},
    {"T.C. Kimlik No", "TCKimlik"},
};

}  // namespace

// The span points at a constant with static storage, so it stays valid for the whole run.
std::span<const TExcelCariAlani> ExcelCariAlanlari()
{
    return kExcelCariAlanlari;
}

int ExcelCariAlanNo(const char* alan)
{
    return TExcelEslesme::no(alan);
}

// Makes one ledger row with a single side filled. (250, 0) gives "BORC", code 0, Tutar 250; (0,
// 80) gives "ALACAK", code 1, Tutar 80. With (50, 80) the debit wins, because the first branch
// clears s.Alacak before the second one tests it. Two zeros give a debit row over 0.
TExcelDevirSatiri TExcelCariAktarim::DevirSatiri(double borc, double alacak)
{
    TExcelDevirSatiri s;
    s.IslemKodu = 0;
    s.IslemTuru = QStringLiteral("BORC");
    s.Tutar = 0;
    s.Borc = borc;
    s.Alacak = alacak;
    if (s.Borc > 0) {
        s.Alacak = 0;
        s.Tutar = s.Borc;
    }
    if (s.Alacak > 0) {
        s.Borc = 0;
        s.IslemKodu = 1;
        s.IslemTuru = QStringLiteral("ALACAK");
        s.Tutar = s.Alacak;
    }
    return s;
}

// ---------------------------------------------------------------- statements

QString TExcelCariAktarim::KartBulSQL(const QString& onEk, bool kodIle, bool ve)
{
    // The name is bound first, then the code if kodIle is set. The parentheses keep the OR inside
    // the test for live cards; without them a deleted card with the same code would match. The
    // order makes the lowest CariID come first when several cards match.
    return QStringLiteral("Select CariID From ") + onEk + QStringLiteral("ChKart Where Silindi=False and (Unvan=?") +
           (kodIle ? (ve ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + QStringLiteral("ChKoduTXT=?") : QString()) +
           QStringLiteral(") Order By CariID");
}

// For Unvan and Tel1 this gives "(Unvan, Tel1, ExceldenGeldi) Values (?, ?, True)". The list must
// hold at least one column, or the statement would begin with a comma; AktarimKontrol ensures that
// by requiring Unvan. The names go into the text as they are, so they must come from the fixed
// table and not from the sheet.
QString TExcelCariAktarim::KartEkleSQL(const QString& onEk, const QStringList& sutunlar)
{
    QString yer;
    for (qsizetype i = 0; i < sutunlar.size(); ++i)
        yer += QStringLiteral("?, ");
    return QStringLiteral("Insert Into ") + onEk + QStringLiteral("ChKart (") + sutunlar.join(QStringLiteral(", ")) +
           QStringLiteral(", ExceldenGeldi) Values (") + yer + QStringLiteral("True)");
}

// The CariID is the last placeholder, after those of the columns. ExceldenGeldi closes the list,
// so the trailing comma of the loop is always followed by an assignment.
QString TExcelCariAktarim::KartGuncelleSQL(const QString& onEk, const QStringList& sutunlar)
{
    QString ata;
    for (const QString& s : sutunlar)
        ata += s + QStringLiteral("=?, ");
    return QStringLiteral("Update ") + onEk + QStringLiteral("ChKart Set ") + ata +
           QStringLiteral("ExceldenGeldi=True Where CariID=?");
}

// CariID, Tarih, Aciklama, IslemKodu, IslemTuru, Tutar, Borc, Alacak,
// HareketTurAdi, OdemeSekli, EvrakNo.
QString TExcelCariAktarim::HareketEkleSQL(const QString& onEk)
{
    // Eleven values are bound by position. OdemeKodu, KasaBankaID and HareketTurKodu are fixed at
    // 0 between the eighth and the ninth, so a new placeholder must be matched at the same place
    // in the bind of TumunuAktar.
    return QStringLiteral("Insert Into ") + onEk +
           QStringLiteral("CariHareket (CariID, Tarih, Aciklama, IslemKodu, IslemTuru, Tutar, Borc, Alacak, OdemeKodu, "
                          "KasaBankaID, HareketTurKodu, HareketTurAdi, OdemeSekli, EvrakNo, Silindi) Values (?, ?, ?, ?, "
                          "?, ?, ?, ?, 0, 0, 0, ?, ?, ?, False)");
}

// ---------------------------------------------------------------- transfer

TExcelCariAktarim::TExcelCariAktarim(const TBaglam& b) : m_baglam(b) {}

// Unvan is the one mapping that cannot be missing: the search for an existing card uses it, and a
// row without a name is skipped.
TSonuc TExcelCariAktarim::AktarimKontrol(const vn::sys::Sheet* sayfa, const TExcelEslesme& eslesme)
{
    if (!sayfa)
        return TSonuc::Reddet(QStringLiteral("Excel Tablosu Açılamadı."));
    if (eslesme.sutun("Unvan") < 0)
        return TSonuc::Reddet(QStringLiteral("Cari Unvan alanı eşleştirilmemiş. Cari Ünvanı  Excel tablonuzdaki alan "
                                             "adı ile eşleştirip tekrar deneyin."));
    return TSonuc::Basarili();
}

QString TExcelCariAktarim::BaslatmaSorusu(int satirSayisi)
{
    return QStringLiteral("Excel Tablosundan %1 tane Cari Kart Aktarılacak. Aktarmayı başlatmak istiyor musunz")
        .arg(satirSayisi);
}

void TExcelCariAktarim::bilgi(const QString& s)
{
    if (Bilgi)
        Bilgi(s);
}

// Each row raises exactly one of the counters atlanan, hatali, guncellenen and acilan, so together
// they give the number of rows in satirlar. A refusal before the loop returns with no row touched.
TExcelAktarimSonuc TExcelCariAktarim::TumunuAktar(const vn::sys::Sheet* sayfa, const QList<int>& satirlar,
                                                  const TExcelEslesme& eslesme, const TExcelAktarimSecenek& secenek)
{
    TExcelAktarimSonuc sonuc;
    if (const TSonuc k = AktarimKontrol(sayfa, eslesme); !k) {
        // Assigns only the TSonuc part of the result and leaves the counters at their starting
        // values.
        static_cast<TSonuc&>(sonuc) = k;
        return sonuc;
    }
    const int unvanSutunu = eslesme.sutun("Unvan");
    vn::db::Connection* c = m_baglam.baglanti;
    if (!c) {
        static_cast<TSonuc&>(sonuc) = TSonuc::Reddet(QStringLiteral("Veritabanı bağlantısı yok."));
        return sonuc;
    }
    const int tur = m_baglam.tur;
    const QString& onEk = m_baglam.onEk;
    // With 1 the name and the code must both match; otherwise either is enough. It matters only
    // for the search that includes the code.
    const bool ve = secenek.RDSorguKesinlik == 1;
    const int kodSutunu = eslesme.sutun("ChKoduTXT");

    // The mapped columns, in the order of the table.
    QStringList alanlar;
    // Runs parallel to alanlar: the sheet column at a position feeds the card field at the same
    // position. Insert and update both depend on this order.
    QList<int> kaynaklar;
    const auto tablo = ExcelCariAlanlari();
    for (size_t i = 0; i < tablo.size(); ++i) {
        // The default -1 also covers a mapping shorter than the table, whose missing entries count
        // as not mapped.
        if (eslesme.sutunlar.value(int(i), -1) < 0)
            continue;
        alanlar << QString::fromLatin1(tablo[i].alan);
        kaynaklar << eslesme.sutunlar.at(int(i));
    }
    // Each statement is adapted to the database kind and prepared once; the loop then only binds
    // new values.
    const auto hazirla = [&](const QString& sql) { return c->prepare(TFonkDB::MSSQLSorgu(sql, tur)); };
    QSqlQuery bulAd = hazirla(KartBulSQL(onEk, false, ve));
    QSqlQuery bulKod = hazirla(KartBulSQL(onEk, true, ve));
    QSqlQuery ekle = hazirla(KartEkleSQL(onEk, alanlar));
    QSqlQuery guncelle = hazirla(KartGuncelleSQL(onEk, alanlar));
    QSqlQuery hareket = hazirla(HareketEkleSQL(onEk));
    // Without a valid date the balances are dated today. The time is midnight in both cases.
    const QDateTime devir(secenek.DevirTarihi.isValid() ? secenek.DevirTarihi : QDate::currentDate(), QTime(0, 0));

    for (const int satir : satirlar) {
        const QString ad = TExcelSayfa::HucreMetni(sayfa->cell(satir, unvanSutunu));
        if (ad.trimmed().isEmpty()) {
            ++sonuc.atlanan;
            continue;
        }
        // The question is put only if the option is on and a callback is set; otherwise the row
        // goes on unasked.
        if (secenek.CbAktarOnay && AktarmaOnayi && !AktarmaOnayi(ad)) {
            ++sonuc.atlanan;
            continue;
        }
        // The memo shows a name of several lines on one.
        const QString satirAdi = QString(ad).replace(u'\n', u' ');
        // A live card of the name (and, by the option, of the code).
        const QString kod = kodSutunu >= 0 ? TExcelSayfa::HucreMetni(sayfa->cell(satir, kodSutunu)) : QString();
        // An empty code is left out of the search. Joined by OR it would match any live card whose
        // code is empty as well, and that card would be overwritten.
        const bool kodIle = kodSutunu >= 0 && secenek.CBAyniKayitCariKodu && !kod.isEmpty();
        QSqlQuery& bul = kodIle ? bulKod : bulAd;
        c->bind(bul, kodIle ? QVariantList{ad, kod} : QVariantList{ad});
        if (!c->execPrepared(bul)) {
            bilgi(satirAdi + QStringLiteral(" aranamadı: ") + c->lastError());
            ++sonuc.hatali;
            continue;
        }
        // Takes the first match, the lowest CariID. 0 stands for no card and leads to an insert
        // further down.
        const int bulunan = bul.next() ? bul.value(0).toInt() : 0;
        // Releases the result, so the statement can be run again for the next row.
        bul.finish();
        // A refused update drops the whole row, its opening balances included.
        if (bulunan > 0 && secenek.CBVarsaSor && GuncellemeOnayi && !GuncellemeOnayi(ad)) {
            ++sonuc.atlanan;
            bilgi(satirAdi + QStringLiteral(" İşlemi Tamamlandı"));
            continue;
        }

        // The opening amounts; a cell that is no amount writes 0 and says so.
        struct Devir {
            int sutun;
            bool borc;
            double tutar = 0;
        };
        QList<Devir> devirler;
        // A balance column that is not mapped adds no movement. A mapped one adds a movement even
        // when its amount is 0.
        for (const auto& [s, borc] : {std::pair{eslesme.borcSutunu, true}, {eslesme.alacakSutunu, false}}) {
            if (s < 0)
                continue;
            Devir d{s, borc};
            // Row indexes count from 0, while the message below counts from 1 as a spreadsheet
            // does: index 4 is told as "Satır 5".
            const vn::sys::Cell& h = sayfa->cell(satir, s);
            // A refused amount never reaches the ledger: the row is written with 0, as an unreadable cell is.
            if (const TDegerSonuc<double> t = TExcelSayfa::TutarOku(h); t)
                d.tutar = t.deger;
            else
                bilgi(QStringLiteral("Satır %1 (%2): \"%3\" tutar olarak okunamadı; %4 bakiyesi 0 yazıldı. %5")
                          .arg(satir + 1)
                          .arg(satirAdi, TExcelSayfa::Metin(h), borc ? QStringLiteral("borç") : QStringLiteral("alacak"),
                               t.mesaj));
            devirler << d;
        }

        // Collected in the order of kaynaklar, which is the order of the placeholders in both card
        // statements.
        QVariantList degerler;
        for (int s : kaynaklar)
            degerler << TExcelSayfa::HucreMetni(sayfa->cell(satir, s));
        // Covers the card and its movements together, so a card is not left behind without the
        // balances of its row.
        vn::db::Transaction t(*c);
        bool tamam = t.ok();
        int cari = bulunan;
        if (tamam && bulunan > 0) {
            // The copy gets the CariID appended for the Where clause; degerler itself keeps only
            // the card's fields.
            c->bind(guncelle, QVariantList(degerler) << bulunan);
            tamam = c->execPrepared(guncelle);
        } else if (tamam) {
            c->bind(ekle, degerler);
            tamam = c->execPrepared(ekle);
            // The movements need the new card's id. An insert that yields no positive id therefore
            // counts as failed, even though the statement ran.
            cari = tamam ? c->lastInsertId().toInt() : 0;
            tamam = tamam && cari > 0;
        }
        for (const Devir& d : devirler) {
            if (!tamam)
                break;
            // Only the side of this column is passed, the other is 0. A row with 100 in the debit
            // column and 40 in the credit column thus gets two movements, not one over the
            // difference.
            const TExcelDevirSatiri h = DevirSatiri(d.borc ? d.tutar : 0, d.borc ? 0 : d.tutar);
            c->bind(hareket, {cari, devir,
                              d.borc ? QStringLiteral("DEVİR BORÇ BAKİYESİ ") : QStringLiteral("DEVİR ALACAK BAKİYESİ "),
                              h.IslemKodu, h.IslemTuru, h.Tutar, h.Borc, h.Alacak, TMetinYardimci::HareketTuruIDtoTXT(0),
                              QStringLiteral("AÇIK HESAP"), QStringLiteral("DEVİR")});
            tamam = c->execPrepared(hareket);
        }
        // The commit is tried only if every step before it succeeded, and its own failure also
        // turns the row into a failed one.
        tamam = tamam && t.commit();
        if (!tamam) {
            ++sonuc.hatali;
            bilgi(satirAdi + QStringLiteral(" aktarılamadı: ") + c->lastError());
        } else if (bulunan > 0) {
            ++sonuc.guncellenen;
            bilgi(satirAdi + QStringLiteral(" Adlı Cari kartı güncellendi."));
        } else {
            ++sonuc.acilan;
            bilgi(satirAdi + QStringLiteral(" adlı Cari kartı açıldı."));
        }
        bilgi(satirAdi + QStringLiteral(" İşlemi Tamamlandı"));
        // Called after each row that got as far as the store, failed ones included. Rows left
        // early by a continue do not reach it.
        if (OlayIsle)
            OlayIsle();
    }
    return sonuc;
}
