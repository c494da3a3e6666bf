/*
 * Adds the default records, decides and carries out the soft delete of cards, lists the warehouses
 * and fetches the rows of the type-ahead combos. Outcomes go back as TSonuc or TDegerSonuc values,
 * and the TBaglam passed in supplies connection, database kind, table prefix and user. The SQL
 * functions only build text and parameters in the program's dialect; kdCalistir translates and
 * runs those of the card, cash box and combo queries, while the default sets run inside a locked
 * transaction. A delete takes two calls: KartSilDurumu tests rights and movements, then, after the
 * user's answer, KartSil or KartEskiYap changes the card. KartSil tests for movements again,
 * because time passes between the two.
 */
#include "core/KontrolKurali.h"

#include "common/Kilit.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/LogKaydi.h"
#include "core/MetinYardimci.h"
#include "core/Yetki.h"
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

// Empty unless set, so IlkKayitlariEkle tests it before the call; calling an empty std::function
// throws.
std::function<void()> TKontrolKurali::SinamaAraAdimi;

using vn::db::Connection;
using vn::db::DataType;

namespace {

// The values are positional and must follow the field order of TKartSilTanim. The closing true
// makes KartSilDurumu answer Yok for an id below 1 before it reads the user's rights.
constexpr TKontrolKurali::TKartSilTanim kCariSil{
    "ScrYetkiCari",
    "Cari Hesap Menüsü Kullanabilir",
    "Bu Bölüme girmeye yetkiniz Yok!",
    "ChKart",
    "CariID",
    "Cari Hesap Kartını Kaydını Silmek İstiyor musunuz?",
    "Cari Hesap Kartı Silinemez. \rİçerisinde Borc/Alacak işlemleri olabilir.\rEski Cari belirleyerek listelerde bu "
    "Carinin görünmemesini sağlayabilirsiniz.\rEski Cari Olarak işaretlemek ister misiniz?",
    "EskiCari=True",
    true,
};
// Staff cards live in the same table under the same key as accounts, so only the TKartTuru passed
// in selects these texts, the two columns that mark the card old, and the log line. eskiKolonlar
// goes into the SET clause as it stands, which is why it holds two assignments separated by a
// comma.
constexpr TKontrolKurali::TKartSilTanim kPersonelSil{
    "ScrYetkiPersoneller",
    "Acıklama",
    "Personel Silme yetkiniz bulunmuyor.",
    "ChKart",
    "CariID",
    "Personel Kartını Kaydını Silmek İstiyor musunuz?",
    "Personel Kartı Silinemez. \rİçerisinde ödeme ve maaş işlemleri olabilir.\rEski Personel belirleyerek listelerde "
    "bu Personelin görünmemesini sağlayabilirsiniz.\rEski Personel Olarak işaretlemek ister misiniz?",
    "EskiCari=True,Prs_IsiBirakti=True",
    false,
};
// StokID must be a column of both StokKart and CariHareket, since the same name finds the card and
// its movements.
constexpr TKontrolKurali::TKartSilTanim kStokSil{
    "ScrYetkiStoklar",
    "Acıklama",
    "Stok silme yetkiniz bulunmuyor!",
    "StokKart",
    "StokID",
    "Stok Kartını Silmek İstiyor musunuz?",
    "Stok Kartı Silinemez. \rİçerisinde Stok Giriş/Çıkışları işlemleri olabilir.\rEski Stok belirleyerek listelerde "
    "bu Stok Kartının görünmemesini sağlayabilirsiniz.\rEski Stok Olarak işaretlemek ister misiniz?",
    "EskiStok=True",
    false,
};

// The constants above hold Turkish letters as UTF-8 bytes; fromUtf8 keeps them intact where a
// Latin-1 conversion would garble them.
QString kdMetin(const char* s)
{
    return QString::fromUtf8(s);
}

// Runs a statement of the program's dialect on the context's connection;
// the query (positioned before its first row), or the failure.
TSonuc kdCalistir(const TBaglam& b, const TKontrolKurali::Sorgu& s, QSqlQuery* q)
{
    // Translated before the connection is tested, so that a failure result also carries the
    // statement as it would have run.
    const QString sql = TFonkDB::MSSQLSorgu(s.sql, b.tur);
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), sql);
    *q = b.baglanti->query(sql, s.paramMap());
    // The error is tested after the assignment, so on failure *q holds the failed query and must
    // not be read.
    if (q->lastError().isValid())
        return TSonuc::Veri(b.baglanti->lastError(), sql);
    return TSonuc::Basarili();
}

// Whether the query gives a row.
TDegerSonuc<bool> kdSatirVar(const TBaglam& b, const TKontrolKurali::Sorgu& s)
{
    QSqlQuery q;
    // A failure is passed on as a failure and not as "no row"; callers test the result first and
    // read deger only after that.
    TSonuc r = kdCalistir(b, s, &q);
    if (!r)
        return r;
    return q.next();
}

}  // namespace

// ---------------------------------------------------------------- default records

QList<TKontrolKurali::TIlkKayitSeti> TKontrolKurali::IlkKayitSetleri(const QString& onEk)
{
    // Only live rows count here. A table whose cards have all been marked deleted therefore gets
    // its example row again at the next run.
    const QString canli = QStringLiteral("Silindi=False");
    return {
        {onEk + QStringLiteral("ChKart"), QStringLiteral("CariID"), canli, {QStringLiteral("Unvan")},
         {{QStringLiteral("CARİ ÜNVAN -Örnek")}}},
        {onEk + QStringLiteral("StokKart"), QStringLiteral("StokID"), canli, {QStringLiteral("StokAdi")},
         {{QStringLiteral("Stok Kart Adı -Örnek")}}},
        // The documents take the flagged warehouse as their default one.
        {onEk + QStringLiteral("DepoTanim"), QStringLiteral("DepoID"), canli,
         {QStringLiteral("DepoAdi"), QStringLiteral("VarSayilan")}, {{QStringLiteral("MERKEZ DEPO"), true}}},
    };
}

// One set for each kind, tested on its own: when kinds 0 and 1 have rows and kind 2 has none, only
// "XXX BANKASI" is added.
QList<TKontrolKurali::TIlkKayitSeti> TKontrolKurali::KasaBankaSetleri(const QString& onEk)
{
    // Deleted rows count: the kind exists.
    const char* const adlar[] = {"AÇIK HESAP", "MERKEZ KASA", "XXX BANKASI"};
    QList<TIlkKayitSeti> l;
    // The index is also the stored KasaBankaTuru, so reordering adlar would give the names to
    // other kinds.
    for (int tur = 0; tur < 3; ++tur)
        l.append({onEk + QStringLiteral("KasaBankaTanim"), QStringLiteral("KasaBankaID"),
                  QStringLiteral("KasaBankaTuru=%1").arg(tur),
                  {QStringLiteral("KasaBankaTuru"), QStringLiteral("KasaBankaAdi")}, {{tur, kdMetin(adlar[tur])}}});
    return l;
}

// The table name takes no prefix. Each group is tested as a whole: a single row with KatTurID 2 is
// enough to skip all five names of that group, while the seven of group 4 are still tested
// separately.
QList<TKontrolKurali::TIlkKayitSeti> TKontrolKurali::HesapTuruSetleri()
{
    const auto set = [](int katTurID, std::initializer_list<const char*> adlar) {
        TIlkKayitSeti s{QStringLiteral("Kategoriler"), QStringLiteral("KatID"),
                        QStringLiteral("KatTurID=%1").arg(katTurID),
                        {QStringLiteral("KatTurID"), QStringLiteral("KategoriAdi")}, {}};
        // Each row repeats katTurID as its first value, in the order of kolonlar; without it the
        // next test would not find the rows.
        for (const char* ad : adlar)
            s.satirlar.append({katTurID, kdMetin(ad)});
        return s;
    };
    return {
        set(2, {"ALICI", "SATICI", "ALICI/SATICI", "RESMİ KURUM", "DİĞER"}),
        set(4, {"YÖNETİCİ", "MUHASEBE", "SATIŞ / PAZARLAMA", "TEKNİK SERVİS", "PERSONEL İŞLERİ", "İŞÇİ/PERSONEL",
                "DİĞER"}),
    };
}

QString TKontrolKurali::IlkKayitTestSQL(const TIlkKayitSeti& set, int tur)
{
    // The lock hint stands directly after the table name, where SQL Server expects a table hint.
    return QStringLiteral("Select Top 1 ") + set.anahtar + QStringLiteral(" from ") + set.tablo + KilitIpucu(tur)
           + QStringLiteral(" Where ") + set.kosul;
}

// Placeholders are positional, so each row of the set needs as many values as kolonlar has names,
// in the same order. The warehouse set gives "(DepoAdi, VarSayilan) VALUES (?, ?)".
QString TKontrolKurali::IlkKayitEkleSQL(const TIlkKayitSeti& set)
{
    QStringList yerler;
    for (qsizetype i = 0; i < set.kolonlar.size(); ++i)
        yerler << QStringLiteral("?");
    return QStringLiteral("INSERT INTO ") + set.tablo + QStringLiteral(" (") + set.kolonlar.join(QStringLiteral(", "))
           + QStringLiteral(") VALUES (") + yerler.join(QStringLiteral(", ")) + u')';
}

// Returns the number of rows inserted, 0 when each set's test found a row. The first failing
// statement ends the run.
TDegerSonuc<int> TKontrolKurali::IlkKayitlariEkle(Connection& c, const QString& adim, const QList<TIlkKayitSeti>& setler)
{
    const int tur = int(c.kind());
    int n = 0;
    QString hata, sql;
    // Stores the error and its statement at once, before later work on the connection can replace
    // them, and returns false so the step can end with it in one line.
    const auto basarisiz = [&](const QString& s) {
        hata = c.lastError();
        sql = s;
        return false;
    };
    // The first table's name includes the prefix, so the scope differs between prefixes. An empty
    // list has no table and falls back to the step's name.
    const QString kapsam = setler.isEmpty() ? adim : setler.first().tablo;
    const bool tamam = KilitliIslem(
        c, kapsam, adim,
        [&] {
            n = 0;  // a run the engine rejected is run again from the start
            for (const TIlkKayitSeti& set : setler) {
                const QString test = TFonkDB::MSSQLSorgu(IlkKayitTestSQL(set, tur), tur);
                QSqlQuery q = c.query(test);
                if (q.lastError().isValid())
                    return basarisiz(test);
                const bool var = q.next();
                // Ends the SELECT before the inserts use the same connection; some drivers refuse
                // a new statement while a result is still open.
                q.finish();
                // Only this set is skipped; the remaining ones are still tested.
                if (var)
                    continue;
                if (SinamaAraAdimi)
                    SinamaAraAdimi();
                const QString ekle = TFonkDB::MSSQLSorgu(IlkKayitEkleSQL(set), tur);
                for (const QVariantList& satir : set.satirlar) {
                    if (!c.exec(ekle, satir))
                        return basarisiz(ekle);
                    ++n;
                }
            }
            return true;
        },
        &hata, &sql);
    // A conflict with another workstation is told apart by its text, so it must stay the same
    // constant. It becomes a warning instead of a data error.
    if (!tamam && hata == kCakismaMesaji)
        return TSonuc::Uyar(kCakismaMesaji);
    if (!tamam)
        return TSonuc::Veri(hata, sql);
    return n;
}

namespace {

TSonuc ilkKayitlar(const TBaglam& b, const QString& adim, const QList<TKontrolKurali::TIlkKayitSeti>& setler)
{
    // Tested here because IlkKayitlariEkle takes the connection by reference and cannot receive a
    // null one.
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    // The conversion to TSonuc drops the row count; callers of the three steps learn only the
    // outcome.
    return TKontrolKurali::IlkKayitlariEkle(*b.baglanti, adim, setler);
}

}  // namespace

TSonuc TKontrolKurali::CtrlIlkKayitlar(const TBaglam& b)
{
    return ilkKayitlar(b, QStringLiteral("CtrlIlkKayitlar"), IlkKayitSetleri(b.onEk));
}

TSonuc TKontrolKurali::BTNKasaBankaVarMi(const TBaglam& b)
{
    return ilkKayitlar(b, QStringLiteral("BTNKasaBankaVarMi"), KasaBankaSetleri(b.onEk));
}

TSonuc TKontrolKurali::BTNHesapTuruKontrol(const TBaglam& b)
{
    return ilkKayitlar(b, QStringLiteral("BTNHesapTuruKontrol"), HesapTuruSetleri());
}

// ---------------------------------------------------------------- deletes

const TKontrolKurali::TKartSilTanim& TKontrolKurali::KartSilTanimi(TKartTuru tur)
{
    switch (tur) {
    case TKartTuru::Personel:
        return kPersonelSil;
    case TKartTuru::Stok:
        return kStokSil;
    // Accounts are the fallback: a new TKartTuru needs its own case, or it would work on ChKart
    // with the account texts.
    default:
        return kCariSil;
    }
}

// The card's key column is also the movement's column: for a stock card the condition reads
// "Silindi=False and StokID=:ID". One row is enough for the answer.
TKontrolKurali::Sorgu TKontrolKurali::HareketVarSQL(TKartTuru tur, const QString& onEk, int id)
{
    const TKartSilTanim& t = KartSilTanimi(tur);
    return {QStringLiteral("Select Top 1 CariHareketID from ") + onEk
                + QStringLiteral("CariHareket Where Silindi=False and ") + kdMetin(t.anahtar) + QStringLiteral("=:ID"),
            {{QStringLiteral("ID"), id}}};
}

// Test and mark are one statement, so no separate read has to be trusted. Columns in the subquery
// carry the movement table's name because the card table has columns of the same names. Date and
// time come from the one value simdi, so they cannot fall on two sides of midnight; the time is
// stored as text such as 14:05:09.
TKontrolKurali::Sorgu TKontrolKurali::KartSilSQL(TKartTuru tur, const QString& onEk, int id, const QDateTime& simdi)
{
    const TKartSilTanim& t = KartSilTanimi(tur);
    const QString anahtar = kdMetin(t.anahtar);
    const QString hareket = onEk + QStringLiteral("CariHareket");
    // A movement posted after the question keeps the card.
    return {QStringLiteral("UPDATE ") + onEk + kdMetin(t.tablo)
                + QStringLiteral(" SET Silindi=True, SilmeTarih=:SilmeTarih, SilmeSaat=:SilmeSaat Where ") + anahtar
                + QStringLiteral("=:ID and NOT EXISTS (Select CariHareketID from ") + hareket + QStringLiteral(" Where ")
                + hareket + QStringLiteral(".Silindi=False and ") + hareket + u'.' + anahtar
                + QStringLiteral("=:HareketID)"),
            {{QStringLiteral("SilmeTarih"), simdi.date()},
             {QStringLiteral("SilmeSaat"), simdi.time().toString(QStringLiteral("HH:mm:ss"))},
             {QStringLiteral("ID"), id},
             {QStringLiteral("HareketID"), id}}};
}

// Has no condition on movements, since a card is marked old precisely because it has them.
// Repeating it leaves the same values.
TKontrolKurali::Sorgu TKontrolKurali::KartEskiSQL(TKartTuru tur, const QString& onEk, int id)
{
    const TKartSilTanim& t = KartSilTanimi(tur);
    return {QStringLiteral("UPDATE ") + onEk + kdMetin(t.tablo) + QStringLiteral(" SET ") + kdMetin(t.eskiKolonlar)
                + QStringLiteral(" Where ") + kdMetin(t.anahtar) + QStringLiteral("=:ID"),
            {{QStringLiteral("ID"), id}}};
}

TKontrolKurali::Sorgu TKontrolKurali::KasaHareketSQL(const QString& onEk, int kasaBankaID)
{
    return {QStringLiteral("Select Top 1 CariHareketID From ") + onEk
                + QStringLiteral("CariHareket Where Silindi<>True and KasaBankaID=:KasaBankaID"),
            {{QStringLiteral("KasaBankaID"), kasaBankaID}}};
}

TDegerSonuc<TKontrolKurali::TKartSilDurum> TKontrolKurali::KartSilDurumu(const TBaglam& b, TKartTuru tur, int id)
{
    const TKartSilTanim& t = KartSilTanimi(tur);
    // With id 0 an account gives Yok at once, while for a staff or stock card the rights are read
    // first and a read-only user gets YetkiYok with its message.
    if (t.idOnce && id < 1)
        return TKartSilDurum::Yok;
    const QString anahtar = kdMetin(t.yetkiAnahtari);
    const TDegerSonuc<QString> yetki = KullaniciYetkisi(b, anahtar);
    // Only a data error stops here; after any other outcome the text of the right decides.
    if (yetki.tur == TSonuc::VeriHatasi)
        return {yetki, TKartSilDurum::YetkiYok};
    // The refusal travels as a successful result with a message, so a caller must look at the
    // returned state and not only at success.
    if (yetki.deger == QLatin1String("SALTOKUNUR"))
        return {TSonuc::Basarili(kdMetin(t.yetkiMesaji)), TKartSilDurum::YetkiYok};
    if (id < 1)
        return TKartSilDurum::Yok;
    // The answer holds only for this moment and serves to choose the question; KartSil does not
    // rely on it.
    const TDegerSonuc<bool> var = kdSatirVar(b, HareketVarSQL(tur, b.onEk, id));
    if (!var)
        return static_cast<const TSonuc&>(var);
    return var.deger ? TKartSilDurum::HareketVar : TKartSilDurum::Silinebilir;
}

namespace {

// The card's change and, for a staff card, its log line in one transaction.
TSonuc kartDegistir(const TBaglam& b, const std::function<TSonuc()>& degistir, const QString& logKodu,
                    const QString& logMetni, int id)
{
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    // Each return before the commit leaves the transaction uncommitted, so a log line that fails
    // also takes back the card's change.
    vn::db::Transaction t(*b.baglanti);
    if (!t.ok())
        return TSonuc::Veri(b.baglanti->lastError(), b.baglanti->lastSql());
    TSonuc s = degistir();
    if (!s)
        return s;
    // An empty code means no log line; KartSil and KartEskiYap pass a code for staff cards only.
    if (!logKodu.isEmpty()) {
        const TDegerSonuc<int> log = LogKaydet(b, b.kullaniciID, logKodu, logMetni, QStringLiteral("chKart"), id);
        if (!log)
            return static_cast<const TSonuc&>(log);
    }
    // A failed commit must replace the earlier success, because the change did not last.
    if (!t.commit())
        return TSonuc::Veri(b.baglanti->lastError(), QStringLiteral("COMMIT"));
    return s;
}

}  // namespace

// Tests no rights itself; KartSilDurumu must have answered Silinebilir first. Example: staff card
// 7 gets a movement while the question is open, so the UPDATE marks 0 rows, the second look finds
// the movement and the call ends in a refusal.
TSonuc TKontrolKurali::KartSil(const TBaglam& b, TKartTuru tur, int id)
{
    const bool personel = tur == TKartTuru::Personel;
    return kartDegistir(
        b,
        [&]() -> TSonuc {
            QSqlQuery q;
            TSonuc s = kdCalistir(b, KartSilSQL(tur, b.onEk, id, QDateTime::currentDateTime()), &q);
            if (!s)
                return s;
            // No row marked: either the card is already as asked (MariaDB
            // counts changed rows only) or a movement came in after the question.
            if (q.numRowsAffected() != 0)
                return s;
            // Tells the two cases apart: a movement found means refusal, none means there is
            // nothing left to do and the call succeeds.
            const TDegerSonuc<bool> var = kdSatirVar(b, HareketVarSQL(tur, b.onEk, id));
            if (!var)
                return static_cast<const TSonuc&>(var);
            if (var.deger)
                return TSonuc::Reddet(QStringLiteral("Kart silinmedi: soru sorulduktan sonra karta bir hareket eklendi.\r"
                                                     "Listeyi yenileyip yeniden deneyin."));
            return s;
        },
        personel ? QStringLiteral("PERS_SIL") : QString(), QString::number(id) + QStringLiteral(" Personel SİLİNDİ"),
        id);
}

// Succeeds whenever the statement runs; the number of changed rows is not looked at, so a card
// already marked old is no failure.
TSonuc TKontrolKurali::KartEskiYap(const TBaglam& b, TKartTuru tur, int id)
{
    const bool personel = tur == TKartTuru::Personel;
    return kartDegistir(
        b,
        [&] {
            QSqlQuery q;
            return kdCalistir(b, KartEskiSQL(tur, b.onEk, id), &q);
        },
        personel ? QStringLiteral("PERS_GIZLE") : QString(), QString::number(id) + QStringLiteral(" Personel Kapatıldı"),
        id);
}

// A query failure is returned as such and never as "may be deleted", so test the result before
// reading its value.
TDegerSonuc<bool> TKontrolKurali::KasaSilinebilir(const TBaglam& b, int KasaBankaID)
{
    const TDegerSonuc<bool> var = kdSatirVar(b, KasaHareketSQL(b.onEk, KasaBankaID));
    if (!var)
        return static_cast<const TSonuc&>(var);
    return !var.deger;
}

// ---------------------------------------------------------------- warehouses

QString TKontrolKurali::DepoListeSQL(int tur, const QString& onEk)
{
    // Only SQL Server uses the stored procedure, whose name includes the prefix; Access takes the
    // SELECT below as MySQL does.
    if (tur == VT_MSSQL)
        return QStringLiteral("EXEC Nvs_") + onEk + QStringLiteral("SP_DepoListele ");
    // MySQL too: the procedure's rows and order.
    return QStringLiteral("Select * from ") + onEk + QStringLiteral("DepoTanim where Silindi=False Order by DepoID");
}

TSonuc TKontrolKurali::DepoListele(const TBaglam& b, vn::db::Dataset& iAdoDepo)
{
    // The dataset may still be open from an earlier listing and is closed before its statement
    // changes. On success it is left open for the caller to read.
    iAdoDepo.close();
    iAdoDepo.setSql(DepoListeSQL(b.tur, b.onEk));
    return TFonkDB::Ac(b, iAdoDepo);
}

// ---------------------------------------------------------------- combos

TKontrolKurali::Sorgu TKontrolKurali::ComboSQL(TComboTuru combo, const QString& onEk, TCariListTipi listeTipi,
                                           const QString& iSearchFieldName, DataType iFieldType,
                                           const QString& returnField, const QString& aranan, int satirSayisi)
{
    // Column names cannot be bound as parameters and go into the text as they are, so both must
    // pass this test before anything is built.
    if (!TMetinYardimci::SQLAdiGecerli(iSearchFieldName) || !TMetinYardimci::SQLAdiGecerli(returnField))
        return {};
    const bool cari = combo == TComboTuru::Cari || combo == TComboTuru::CariAra;
    QStringList kosullar;
    vn::db::Query::Params p;
    if (iFieldType == DataType::String) {
        // LikeIceren prepares the bound text and LikeKacisi adds the matching escape clause;
        // change the two together.
        kosullar << iSearchFieldName + QStringLiteral(" LIKE :Ara") + TMetinYardimci::LikeKacisi();
        p.append({QStringLiteral("Ara"), TMetinYardimci::LikeIceren(aranan)});
    } else if (iFieldType == DataType::Integer) {
        bool sayi = false;
        // Spaces around the number are ignored: " 42 " searches for 42, while "4a" or an empty
        // text gives an empty statement, and so no rows.
        const qlonglong n = aranan.trimmed().toLongLong(&sayi);
        if (!sayi)
            return {};
        kosullar << iSearchFieldName + QStringLiteral("=:Ara");
        p.append({QStringLiteral("Ara"), n});
    }
    switch (combo) {
    case TComboTuru::Cari:
        kosullar << QStringLiteral("Silindi<>True");
        // CLTTumu adds neither condition and lists accounts and staff together.
        if (listeTipi == CLTCari)
            kosullar << QStringLiteral("PerakendeCari<>True and CariHesapTurID=0");
        else if (listeTipi == CLTPersonel)
            kosullar << QStringLiteral("CariHesapTurID=1");
        break;
    case TComboTuru::GelGid:
        kosullar << QStringLiteral("StokTurKodu=1") << QStringLiteral("Silindi<>True");
        break;
    case TComboTuru::Stok:
        // A deleted card is no choice for a new line.
        kosullar << QStringLiteral("Silindi<>True");
        break;
    // Adds nothing, so deleted cards stay in the result and get their mark in ComboSatirlari.
    case TComboTuru::CariAra:
        break;
    }
    // ComboSatirlari reads by position: 0 the return column, 1 the search column, 2 Silindi for
    // the account forms. At least one row is asked for, so a satirSayisi of 0 becomes "Top 1".
    // Staff searched by CariID for "12", returning Unvan, 10 rows: "Select Top 10 Unvan, CariID,
    // Silindi from ...ChKart Where CariID=:Ara and Silindi<>True and CariHesapTurID=1 Order by
    // CariID".
    QString sql = QStringLiteral("Select Top ") + QString::number(std::max(1, satirSayisi)) + u' ' + returnField
                  + QStringLiteral(", ") + iSearchFieldName + (cari ? QStringLiteral(", Silindi") : QString())
                  + QStringLiteral(" from ") + onEk + (cari ? QStringLiteral("ChKart") : QStringLiteral("StokKart"));
    // The list is empty for CariAra with a field type that is neither text nor integer; a bare
    // Where would be a syntax error.
    if (!kosullar.isEmpty())
        sql += QStringLiteral(" Where ") + kosullar.join(QStringLiteral(" and "));
    // Without an order, Top would cut off an arbitrary part of the matches.
    sql += QStringLiteral(" Order by ") + iSearchFieldName;
    return {sql, p};
}

TDegerSonuc<QList<TKontrolKurali::TComboSatiri>> TKontrolKurali::ComboSatirlari(
    const TBaglam& b, TComboTuru combo, TCariListTipi listeTipi, const QString& alan, DataType alanTuru,
    const QString& donus, const QString& aranan, int satirSayisi)
{
    QList<TComboSatiri> satirlar;
    const Sorgu s = ComboSQL(combo, b.onEk, listeTipi, alan, alanTuru, donus, aranan, satirSayisi);
    // A rejected name or number is a success with no rows, the same to the caller as a search
    // without a match.
    if (s.sql.isEmpty())
        return satirlar;
    QSqlQuery q;
    TSonuc r = kdCalistir(b, s, &q);
    if (!r)
        return r;
    const bool isaretle = combo == TComboTuru::Cari || combo == TComboTuru::CariAra;
    while (q.next()) {
        const QString metin = q.value(1).toString();
        // Column 2 exists only in the account queries; isaretle is tested first so that it is not
        // read for the stock ones.
        satirlar.append({q.value(0), isaretle && q.value(2).toBool() ? QStringLiteral("[SİLİNDİ] ") + metin : metin});
    }
    return satirlar;
}
