/*
 * Seeds first records, deletes or hides cards after a permission check, lists warehouses and fills
 * search combos. The public calls are thin: the seeding steps meet in IlkKayitlariEkle, the card
 * deletes in kartSil and the combo fillers in comboDoldur. Separate functions build the statements
 * from a prefix, ids and search values without touching the database; for deletes and combos
 * kdCalistir then translates, runs and reports them. The connection, the table prefix and the
 * database kind come from the session, so the connection step and the login have to come first.
 */
#include "core/KontrolData.h"

#include "core/AktifOturum.h"
#include "core/FonkDB.h"
#include "core/FrmError.h"
#include "core/FrmLogIslem.h"
#include "core/Globals.h"
#include "common/Kilit.h"
#include "core/MetinYardimci.h"
#include "core/Yetki.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QDateTime>
#include <QSignalBlocker>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

TKontrolData* KontrolData = nullptr;
// When set, IlkKayitlariEkle calls it between the test of a set and its inserts, the moment at
// which another program could add the same rows.
std::function<void()> TKontrolData::SinamaAraAdimi;

using vn::db::Connection;
using vn::db::DataType;

namespace {

// The initialisers are positional and have to follow the field order of TKartSilTanim. The last
// value makes kartSil turn away an id below 1 before it asks for the permission, so no refusal
// message appears when no account is chosen.
constexpr TKontrolData::TKartSilTanim kCariSil{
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
// Staff cards share the table and key column of the accounts; what differs is the permission, the
// texts and the second column set when the card is hidden. With false at the end the permission is
// asked even for id 0.
constexpr TKontrolData::TKartSilTanim kPersonelSil{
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
// The key column is used on both the card table and CariHareket, so it must have the same name in
// the two, as StokID does here.
constexpr TKontrolData::TKartSilTanim kStokSil{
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

// The texts above hold Turkish letters in UTF-8; reading them as Latin-1 would break each such
// letter into two characters.
QString kdMetin(const char* s)
{
    return QString::fromUtf8(s);
}

// Gives 0 while no user record is open. The value goes into the permission question and into the
// log lines of kartSil.
int kdAktifKullaniciID()
{
    if (!AktifOturum || !AktifOturum->AdoAktifUser->isOpen() || AktifOturum->AdoAktifUser->isEmpty())
        return 0;
    return AktifOturum->AdoAktifUser->field(QStringLiteral("KullaniciID")).asInteger();
}

// Runs a statement of the program's dialect on the main connection; the query
// (positioned before its first row), or an inactive one after the error
// window has shown the failure.
QSqlQuery kdCalistir(const TKontrolData::Sorgu& s, bool* tamam)
{
    // Translated before the connection is checked, so that the error window can show the statement
    // in both failure cases.
    const QString sql = TFonkDB::MSSQLSorgu(s.sql, Oturum().VeriTabaniTuru);
    Connection* c = AnaBaglanti();
    if (!c) {
        *tamam = false;
        TfrmError::SqlHatasiGoster(QStringLiteral("Veritabanı bağlantısı yok."), sql);
        return QSqlQuery();
    }
    QSqlQuery q = c->query(sql, s.params);
    *tamam = !q.lastError().isValid();
    if (!*tamam)
        TfrmError::SqlHatasiGoster(c->lastError(), sql);
    return q;
}

// Whether the query gives a row; *tamam false when it failed.
bool kdSatirVar(const TKontrolData::Sorgu& s, bool* tamam)
{
    // False has two meanings, no row or no answer, so a caller has to look at *tamam before it
    // acts on it.
    QSqlQuery q = kdCalistir(s, tamam);
    return *tamam && q.next();
}

}  // namespace

// ---------------------------------------------------------------- default records

QList<TKontrolData::TIlkKayitSeti> TKontrolData::IlkKayitSetleri(const QString& onEk)
{
    // Live rows alone count here: a table that holds nothing but deleted rows gets its example row
    // again.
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

QList<TKontrolData::TIlkKayitSeti> TKontrolData::KasaBankaSetleri(const QString& onEk)
{
    // Deleted rows count: the kind exists.
    const char* const adlar[] = {"AÇIK HESAP", "MERKEZ KASA", "XXX BANKASI"};
    QList<TIlkKayitSeti> l;
    // The position in adlar is the KasaBankaTuru value, so the order of the names is fixed. Each
    // kind is a set of its own: when kinds 0 and 1 exist and 2 does not, just "XXX BANKASI" is
    // added.
    for (int tur = 0; tur < 3; ++tur)
        l.append({onEk + QStringLiteral("KasaBankaTanim"), QStringLiteral("KasaBankaID"),
                  QStringLiteral("KasaBankaTuru=%1").arg(tur),
                  {QStringLiteral("KasaBankaTuru"), QStringLiteral("KasaBankaAdi")}, {{tur, kdMetin(adlar[tur])}}});
    return l;
}

QList<TKontrolData::TIlkKayitSeti> TKontrolData::HesapTuruSetleri()
{
    // Kategoriler is shared by all companies, hence no prefix. One row of a KatTurID is enough to
    // skip its whole set, so a name the user removed does not come back while others of that kind
    // remain.
    const auto set = [](int katTurID, std::initializer_list<const char*> adlar) {
        TIlkKayitSeti s{QStringLiteral("Kategoriler"), QStringLiteral("KatID"),
                        QStringLiteral("KatTurID=%1").arg(katTurID),
                        {QStringLiteral("KatTurID"), QStringLiteral("KategoriAdi")}, {}};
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

// Written in the program's own dialect, so it has to pass through MSSQLSorgu before it runs. The
// hint from KilitIpucu belongs right after the table name, ahead of the condition.
QString TKontrolData::IlkKayitTestSQL(const TIlkKayitSeti& set, int tur)
{
    return QStringLiteral("Select Top 1 ") + set.anahtar + QStringLiteral(" from ") + set.tablo + KilitIpucu(tur)
           + QStringLiteral(" Where ") + set.kosul;
}

// Values are bound by position, so each row of satirlar must follow the order and number of
// kolonlar. Two columns give "INSERT INTO Kategoriler (KatTurID, KategoriAdi) VALUES (?, ?)".
QString TKontrolData::IlkKayitEkleSQL(const TIlkKayitSeti& set)
{
    QStringList yerler;
    for (qsizetype i = 0; i < set.kolonlar.size(); ++i)
        yerler << QStringLiteral("?");
    return QStringLiteral("INSERT INTO ") + set.tablo + QStringLiteral(" (") + set.kolonlar.join(QStringLiteral(", "))
           + QStringLiteral(") VALUES (") + yerler.join(QStringLiteral(", ")) + u')';
}

bool TKontrolData::IlkKayitlariEkle(Connection& c, const QString& adim, const QList<TIlkKayitSeti>& setler,
                                    int* eklenen, QString* hata, QString* sql)
{
    // Taken from the connection and not from the session, so the step also works on a connection
    // other than the main one. It relies on vn::db::Kind having the same numbers as the VT_
    // constants.
    const int tur = int(c.kind());
    int n = 0;
    // Keeps the error text and the statement at the point of failure, before another call on the
    // connection can replace lastError(). Both outputs may be null.
    const auto basarisiz = [&](const QString& s) {
        if (hata)
            *hata = c.lastError();
        if (sql)
            *sql = s;
        return false;
    };
    // The first set's table names the scope, prefix included, so two runs of the same step for one
    // company and period meet on the same name. An empty list falls back to the step's name.
    const QString kapsam = setler.isEmpty() ? adim : setler.first().tablo;
    const bool tamam = KilitliIslem(
        c, kapsam, adim,
        [&] {
            n = 0;  // a run the engine rejected is run again from the start
            // Test and inserts run inside the same KilitliIslem call; moving the test out would
            // let two programs both find the table empty and both add the rows.
            for (const TIlkKayitSeti& set : setler) {
                const QString test = TFonkDB::MSSQLSorgu(IlkKayitTestSQL(set, tur), tur);
                QSqlQuery q = c.query(test);
                if (q.lastError().isValid())
                    return basarisiz(test);
                const bool var = q.next();
                // Ends the read before the inserts use the same connection, as some drivers refuse
                // a new statement while a result is still open.
                q.finish();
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
        hata, sql);
    // Adds to the caller's number instead of setting it, so several calls can be summed; the
    // caller has to start it at 0. After a failure it is left as it was.
    if (tamam && eklenen)
        *eklenen += n;
    return tamam;
}

void TKontrolData::ilkKayitlar(const QString& adim, const QList<TIlkKayitSeti>& setler)
{
    Connection* c = AnaBaglanti();
    // Preset for the case without a connection, where IlkKayitlariEkle is not called and so cannot
    // fill it.
    QString hata = QStringLiteral("Veritabanı bağlantısı yok.");
    QString sql;
    if (!c || !IlkKayitlariEkle(*c, adim, setler, nullptr, &hata, &sql))
        TfrmError::SqlHatasiGoster(hata, sql);
}

void TKontrolData::CtrlIlkKayitlar()
{
    ilkKayitlar(QStringLiteral("CtrlIlkKayitlar"), IlkKayitSetleri(Oturum().TabloOnEki));
}

void TKontrolData::BTNKasaBankaVarMi()
{
    ilkKayitlar(QStringLiteral("BTNKasaBankaVarMi"), KasaBankaSetleri(Oturum().TabloOnEki));
}

void TKontrolData::BTNHesapTuruKontrol()
{
    ilkKayitlar(QStringLiteral("BTNHesapTuruKontrol"), HesapTuruSetleri());
}

// ---------------------------------------------------------------- deletes

const TKontrolData::TKartSilTanim& TKontrolData::KartSilTanimi(TKartTuru tur)
{
    switch (tur) {
    case TKartTuru::Personel:
        return kPersonelSil;
    case TKartTuru::Stok:
        return kStokSil;
    default:
        return kCariSil;
    }
}

// Deleted movements do not hold a card back. For a stock card with the prefix "Kx_1_1_" the text
// reads "Select Top 1 CariHareketID from Kx_1_1_CariHareket Where Silindi=False and StokID=:ID".
TKontrolData::Sorgu TKontrolData::HareketVarSQL(TKartTuru tur, const QString& onEk, int id)
{
    const TKartSilTanim& t = KartSilTanimi(tur);
    return {QStringLiteral("Select Top 1 CariHareketID from ") + onEk
                + QStringLiteral("CariHareket Where Silindi=False and ") + kdMetin(t.anahtar) + QStringLiteral("=:ID"),
            {{QStringLiteral("ID"), id}}};
}

// Marks the card as deleted and leaves the row in the table. Date and time both come from simdi,
// so they cannot fall on two sides of midnight. The inner columns carry the table name because the
// card table has columns of the same names, and the id is bound twice, as :ID and as :HareketID.
TKontrolData::Sorgu TKontrolData::KartSilSQL(TKartTuru tur, const QString& onEk, int id, const QDateTime& simdi)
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

TKontrolData::Sorgu TKontrolData::KartEskiSQL(TKartTuru tur, const QString& onEk, int id)
{
    const TKartSilTanim& t = KartSilTanimi(tur);
    // eskiKolonlar is a finished SET list and may hold several assignments, as the one for staff
    // cards does.
    return {QStringLiteral("UPDATE ") + onEk + kdMetin(t.tablo) + QStringLiteral(" SET ") + kdMetin(t.eskiKolonlar)
                + QStringLiteral(" Where ") + kdMetin(t.anahtar) + QStringLiteral("=:ID"),
            {{QStringLiteral("ID"), id}}};
}

TKontrolData::Sorgu TKontrolData::KasaHareketSQL(const QString& onEk, int kasaBankaID)
{
    return {QStringLiteral("Select Top 1 CariHareketID From ") + onEk
                + QStringLiteral("CariHareket Where Silindi<>True and KasaBankaID=:KasaBankaID"),
            {{QStringLiteral("KasaBankaID"), kasaBankaID}}};
}

// Runs permission, movement check, question and update in that order. True means the card is
// deleted; each refusal, failure or "no" gives false, and so does hiding the card, since it still
// exists then.
bool TKontrolData::kartSil(TKartTuru tur, int id)
{
    const TKartSilTanim& t = KartSilTanimi(tur);
    if (t.idOnce && id < 1)
        return false;
    const QString anahtar = kdMetin(t.yetkiAnahtari);
    // Without YetkiDeposu the answer comes from YetkiRedDegeri. The value SALTOKUNUR is the one
    // that stops the delete.
    const QString yetki = YetkiDeposu ? YetkiDeposu->fnkUserYetkiIslem(anahtar, QStringLiteral("ACIK"),
                                                                       kdMetin(t.yetkiBasligi), kdAktifKullaniciID(), 0,
                                                                       UYIGeriYukle, false)
                                      : YetkiRedDegeri(anahtar);
    if (yetki == QLatin1String("SALTOKUNUR")) {
        vn::ui::Dialogs::message(kdMetin(t.yetkiMesaji));
        return false;
    }
    // For staff and stock cards this is the first look at the id, so a call without a chosen card
    // can still show the permission message before it ends here.
    if (id < 1)
        return false;

    const QString onEk = Oturum().TabloOnEki;
    bool tamam = false;
    // A failed check also returns false, which would read as "no movements" and lead on to the
    // delete question; the test of tamam below prevents that.
    const bool hareketVar = kdSatirVar(HareketVarSQL(tur, onEk, id), &tamam);
    if (!tamam)
        return false;
    const bool personel = tur == TKartTuru::Personel;

    if (!hareketVar) {
        if (!vn::ui::Dialogs::yesNo(QStringLiteral("DİKKAT"), kdMetin(t.silSoru)))
            return false;
        QSqlQuery q = kdCalistir(KartSilSQL(tur, onEk, id, QDateTime::currentDateTime()), &tamam);
        if (!tamam)
            return false;
        // No row marked: either the card is already as asked (MariaDB counts
        // changed rows only) or a movement came in after the question.
        if (q.numRowsAffected() == 0 && kdSatirVar(HareketVarSQL(tur, onEk, id), &tamam)) {
            vn::ui::Dialogs::message(
                QStringLiteral("Kart silinmedi: soru sorulduktan sonra karta bir hareket eklendi.\rListeyi yenileyip "
                               "yeniden deneyin."));
            return false;
        }
        // tamam may now come from the second movement check. When that one failed it is unknown
        // why no row was marked, so nothing is reported as deleted and nothing is logged.
        if (!tamam)
            return false;
        // Staff cards alone leave a log line. Its result is not used: the card stays deleted even
        // when the line could not be written.
        if (personel)
            TfrmLogIslem::fnkLogKaydet(kdAktifKullaniciID(), QStringLiteral("PERS_SIL"),
                                       QString::number(id) + QStringLiteral(" Personel SİLİNDİ"), QStringLiteral("chKart"),
                                       id);
        return true;
    }

    // The card has movements, so it can be hidden but not deleted.
    if (!vn::ui::Dialogs::yesNo(QStringLiteral("DİKKAT"), kdMetin(t.eskiSoru)))
        return false;
    kdCalistir(KartEskiSQL(tur, onEk, id), &tamam);
    if (tamam && personel)
        TfrmLogIslem::fnkLogKaydet(kdAktifKullaniciID(), QStringLiteral("PERS_GIZLE"),
                                   QString::number(id) + QStringLiteral(" Personel Kapatıldı"), QStringLiteral("chKart"),
                                   id);
    // Also after a successful hide, so that a caller does not treat the card as gone.
    return false;
}

bool TKontrolData::SilCariKart(int CariID)
{
    return kartSil(TKartTuru::Cari, CariID);
}

bool TKontrolData::SilPersonelKart(int TabloKayitID)
{
    return kartSil(TKartTuru::Personel, TabloKayitID);
}

bool TKontrolData::SilStokKart(int StokID)
{
    return kartSil(TKartTuru::Stok, StokID);
}

bool TKontrolData::KasaSilmeKontrol(int KasaBankaID)
{
    // Answers whether the cash or bank record may be deleted and deletes nothing itself; one
    // movement that is not deleted is enough for a no.
    bool tamam = false;
    const bool var = kdSatirVar(KasaHareketSQL(Oturum().TabloOnEki, KasaBankaID), &tamam);
    // A check that could not run allows nothing.
    return tamam && !var;
}

// ---------------------------------------------------------------- warehouses

QString TKontrolData::DepoListeSQL(int tur, const QString& onEk)
{
    // On SQL Server the list comes from a stored procedure whose name holds the prefix: "Kx_1_1_"
    // gives "EXEC Nvs_Kx_1_1_SP_DepoListele ".
    if (tur == VT_MSSQL)
        return QStringLiteral("EXEC Nvs_") + onEk + QStringLiteral("SP_DepoListele ");
    // MySQL too: the procedure's rows and order.
    return QStringLiteral("Select * from ") + onEk + QStringLiteral("DepoTanim where Silindi=False Order by DepoID");
}

bool TKontrolData::fnkAcDepoListele(vn::db::Dataset& iAdoDepo)
{
    iAdoDepo.close();
    iAdoDepo.setSql(DepoListeSQL(Oturum().VeriTabaniTuru, Oturum().TabloOnEki));
    // False without FonkDB or when opening fails; the dataset then already carries the new
    // statement.
    return FonkDB && FonkDB->fnkAdoAktif(iAdoDepo);
}

// ---------------------------------------------------------------- combos

TKontrolData::Sorgu TKontrolData::ComboSQL(TComboTuru combo, const QString& onEk, TCariListTipi listeTipi,
                                           const QString& iSearchFieldName, DataType iFieldType,
                                           const QString& returnField, const QString& aranan, int satirSayisi)
{
    // Column names cannot be bound as parameters and go into the text itself, so each has to pass
    // as a plain SQL name first. An empty result tells comboDoldur to run nothing.
    if (!TMetinYardimci::SQLAdiGecerli(iSearchFieldName) || !TMetinYardimci::SQLAdiGecerli(returnField))
        return {};
    const bool cari = combo == TComboTuru::Cari || combo == TComboTuru::CariAra;
    QStringList kosullar;
    QVariantMap p;
    // Text is searched anywhere in the column: "ali" is bound as "%ali%", and an empty search as
    // "%%". A number has to be whole after trimming: " 42 " becomes 42, while "42a" gives no
    // query. Other field types add no search condition, so the first rows are listed.
    if (iFieldType == DataType::String) {
        kosullar << iSearchFieldName + QStringLiteral(" LIKE :Ara");
        p.insert(QStringLiteral("Ara"), QStringLiteral("%") + aranan + QStringLiteral("%"));
    } else if (iFieldType == DataType::Integer) {
        bool sayi = false;
        const qlonglong n = aranan.trimmed().toLongLong(&sayi);
        if (!sayi)
            return {};
        kosullar << iSearchFieldName + QStringLiteral("=:Ara");
        p.insert(QStringLiteral("Ara"), n);
    }
    switch (combo) {
    case TComboTuru::Cari:
        kosullar << QStringLiteral("Silindi<>True");
        // List types other than these two put no limit on the kind of account.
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
    // Deleted accounts stay in this list on purpose of the marking: comboDoldur puts "[SİLİNDİ] "
    // in front of them.
    case TComboTuru::CariAra:
        break;
    }
    // comboDoldur reads the columns by position: 0 the value to return, 1 the text, 2 Silindi,
    // which accounts alone have. For field Unvan, return field CariID, 8 rows and prefix "Kx_1_1_"
    // the text starts "Select Top 8 CariID, Unvan, Silindi from Kx_1_1_ChKart". At least one row
    // is asked for, even when satirSayisi is 0.
    QString sql = QStringLiteral("Select Top ") + QString::number(std::max(1, satirSayisi)) + u' ' + returnField
                  + QStringLiteral(", ") + iSearchFieldName + (cari ? QStringLiteral(", Silindi") : QString())
                  + QStringLiteral(" from ") + onEk + (cari ? QStringLiteral("ChKart") : QStringLiteral("StokKart"));
    if (!kosullar.isEmpty())
        sql += QStringLiteral(" Where ") + kosullar.join(QStringLiteral(" and "));
    sql += QStringLiteral(" Order by ") + iSearchFieldName;
    return {sql, p};
}

// Fills the combo with the texts found and returns the returnField value of the first row, or 0
// when there is none. The value belongs to the first row of the list, not to a choice the user
// made.
QVariant TKontrolData::comboDoldur(QComboBox* combo, TComboTuru tur, TCariListTipi listeTipi, const QString& alan,
                                   DataType alanTuru, const QString& donus, const QString& aranan, bool sonucAramayla)
{
    if (!combo)
        return 0;
    const Sorgu s = ComboSQL(tur, Oturum().TabloOnEki, listeTipi, alan, alanTuru, donus, aranan,
                             combo->maxVisibleItems());
    QStringList ogeler;
    QVariant ilk;
    if (!s.sql.isEmpty()) {
        bool tamam = false;
        QSqlQuery q = kdCalistir(s, &tamam);
        // Has to name the same two kinds as cari in ComboSQL, since the third column read below
        // exists for them alone.
        const bool isaretle = tur == TComboTuru::Cari || tur == TComboTuru::CariAra;
        while (tamam && q.next()) {
            if (ogeler.isEmpty())
                ilk = q.value(0);
            const QString metin = q.value(1).toString();
            ogeler << (isaretle && q.value(2).toBool() ? QStringLiteral("[SİLİNDİ] ") + metin : metin);
        }
    }
    // The items change without the combo's change events, and an editable
    // combo keeps what the user typed.
    const QString yazilan = combo->currentText();
    {
        const QSignalBlocker sessiz(combo);
        combo->clear();
        if (ogeler.isEmpty())
            combo->addItem(QStringLiteral("Bulunamadı!"));
        else
            combo->addItems(ogeler);
        if (combo->isEditable())
            combo->setEditText(yazilan);
    }
    // With sonucAramayla an empty search still lists rows but returns 0, so the first account is
    // not taken while nothing has been typed.
    if (ogeler.isEmpty() || (sonucAramayla && aranan.isEmpty()))
        return 0;
    return ilk;
}

QVariant TKontrolData::fnkComboBoxCariKart(QComboBox* iComboBox, const QString& iSearchFieldName,
                                           TCariListTipi iCariListTipi, DataType iFieldType,
                                           const QString& returnField, const QString& iAraFieldTXT)
{
    // The one filler that passes true: without a search text the result is 0 even though the list
    // is filled.
    return comboDoldur(iComboBox, TComboTuru::Cari, iCariListTipi, iSearchFieldName, iFieldType, returnField,
                       iAraFieldTXT, true);
}

QVariant TKontrolData::fnkAraCariCombo(QComboBox* iComboBox, const QString& iSearchFieldName, DataType iFieldType,
                                       const QString& returnField)
{
    // Searches for what stands in the combo itself. The null test is needed here because the text
    // is read before comboDoldur makes its own.
    const QString aranan = iComboBox ? iComboBox->currentText() : QString();
    return comboDoldur(iComboBox, TComboTuru::CariAra, CLTTumu, iSearchFieldName, iFieldType, returnField, aranan,
                       false);
}

QVariant TKontrolData::fnkComboBoxStokKart(QComboBox* iComboBox, const QString& iSearchFieldName, DataType iFieldType,
                                           const QString& returnField, const QString& iAraFieldTXT)
{
    // With false at the end an empty search returns the first stock card's value, unlike
    // fnkComboBoxCariKart.
    return comboDoldur(iComboBox, TComboTuru::Stok, CLTTumu, iSearchFieldName, iFieldType, returnField, iAraFieldTXT,
                       false);
}

QVariant TKontrolData::fnkComboBoxGelGidKart(QComboBox* iComboBox, const QString& iSearchFieldName,
                                             DataType iFieldType, const QString& returnField,
                                             const QString& iAraFieldTXT)
{
    // Reads the same StokKart table as fnkComboBoxStokKart, narrowed by ComboSQL to rows with
    // StokTurKodu=1.
    return comboDoldur(iComboBox, TComboTuru::GelGid, CLTTumu, iSearchFieldName, iFieldType, returnField,
                       iAraFieldTXT, false);
}
