/*
 * Builds the statements, starting values and checks behind the cash and bank books, and deletes
 * their movements. One constant table per kind holds the captions, file names and switches; the
 * functions ask KasaDefterTanimi for it instead of branching on the kind wherever they can. A
 * typed row goes through KasaDefterYeniSatir when appended and KasaDefterSatirKaydetHazirla before
 * it is stored, and the grids then read it back through KasaDefterSQL. Saving and deleting both
 * start with KasaHareketYetkisi. Deletion only flags rows, so the reading statements for movements
 * test Silindi themselves.
 */
#include "cashbank/KasaDefterKurali.h"

#include "cashbank/CekSenet.h"
#include "core/Baglam.h"
#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "core/Numaralama.h"
#include "core/TutarKurali.h"
#include "core/Yetki.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QSqlQuery>

namespace {

// The initializer is positional and must follow the field order of TKasaDefterTanimi. Neighbouring
// fields share a type, so two swapped captions or switches still compile and only show up as a
// wrong text or behaviour in a window.
constexpr TKasaDefterTanimi kKasaDefter = {
    KBTKasa, "ScrYetkiKasaHareket",
    // book
    "Kasa Defteri", "KASA NAKİT T.", "KASA EKSİĞİ", "ÖDEME T.", "Firma / Kişi Adı",
    "KASA GİRİŞ Kaydını Silmek İstiyor musunuz?", "KASA ÇIKIŞ Kaydını Silmek İstiyor musunuz?",
    "cxKasaDeftGiren.ini", "cxKasaDeftCikan.ini", "KasaDef", true, true, true, true, true, true,
    {{"Kasa Defteri -1", "Kasa-KasaDefteri.fr3"},
     {"Kasa Defteri -2", "Kasa-KasaDefteri2.fr3"},
     {"Kasa Defteri 1 - Yatay", "Kasa-KasaDefteri-Yatay.fr3"},
     {"Kasa Defteri 2- Yatay", "Kasa-KasaDefteri2-Yatay.fr3"}},
    4,
    // movement window
    "KASA HAREKETLERİ", "KASA LİSTESİ", "KASA ÇIKIŞI", "KASA GİRİŞİ", "KASA NAKİT T.", "cxKasaHareket1.ini",
    "KasaHar_Bakiye", "KasaHar_KasaKart", "KasaHar_KasaHareket", true, true,
    {{"Tahsil Tediye Makbuzu", "Kasa-TahsilTediye1.fr3"},
     {"Kasa Hareket Listesi -1", "Kasa-KasaHareket1.fr3"},
     {"Kasa Hareket Listesi -2", "Kasa-KasaHareket2.fr3"},
     {"Kasa Hareket Listesi -Yatay -1", "Kasa-KasaHareket-Yatay.fr3"},
     {"Kasa Hareket Listesi -Yatay -2", "Kasa-KasaHareket-Yatay2.fr3"}},
    5,
    // daily list
    "KASA HARAKET ANALİZLERİ", "KASA GİRİŞİ", "KASA SEÇİN", " DIŞA AKTAR ", "cxKasaGunlukHar1.ini",
    "KasaGunlHar_KHareketler", "KasaGunlHar_Bakiye", true,
    {{"Kasa Hareket Listesi -1", "Kasa-GunlukHareket1.fr3"},
     {"Kasa Hareket Listesi -2", "Kasa-GunlukHareket2.fr3"},
     {"Kasa Hareket Listesi -3", "Kasa-GunlukHareket3.fr3"}},
};

// A bank has fewer reports than the arrays have room for, and the spare entries are {} with null
// pointers. The count after each array must match the filled entries: here 2 of 4 for the book and
// 4 of 5 for the movement window. The daily list has no count, so its three entries must all be
// filled.
constexpr TKasaDefterTanimi kBankaDefter = {
    KBTBanka, "ScrYetkiBankaHareket",
    "BANKA DEFTERİ", "BANKA T.", "BANKA EKSİĞİ", "Ödeme T.", "Firma/Kişi Adı",
    "BANKA GİRİŞ Kaydını Silmek İstiyor musunuz?", "BANKA ÇIKIŞ Kaydını Silmek İstiyor musunuz?",
    "cxBankaDeftGiren.ini", "cxBankaDeftCikan.ini", "BankaDef", false, false, false, false, false, false,
    {{"Banka Defteri", "Banka-BankaDefteri.fr3"}, {"Banka Defteri - Yatay", "Banka-BankaDefteri-Yatay.fr3"}, {}, {}},
    2,
    "BANKA HAREKETLERİ", "BANKA LİSTESİ", "BANKA ÇIKIŞI", "BANKA GİRİŞİ", "BANKA NAKİT T.", "cxBankaHareket1.ini",
    "BankaHar_Bakiye", "BankaHar_BankaKart", "BankaHar_BankaHareket", false, false,
    {{"Banka Hareket Listesi -1", "Banka-BankaHareket1.fr3"},
     {"Banka Hareket Listesi -2", "Banka-BankaHareket2.fr3"},
     {"Banka Hareket Listesi -1 Yatay", "Banka-BankaHareket1-Yatay.fr3"},
     {"Banka Hareket Listesi -2 Yatay", "Banka-BankaHareket2-Yatay.fr3"},
     {}},
    4,
    "BANKA HARAKET ANALİZLERİ", "BANKA GİREN", "BANKA SEÇİN", "DIŞA AKTAR", "cxBankaGunlukHar1.ini",
    "BankaGunlHar_KHareketler", "BankaGunlHar_Bakiye", false,
    {{"Banka Giriş Çıkışları -1", "Banka-GunlukHareket1.fr3"},
     {"Banka Giriş Çıkışları -2", "Banka-GunlukHareket2.fr3"},
     {"Banka Giriş Çıkışları -3", "Banka-GunlukHareket3.fr3"}},
};

const QString kYetkiYok = QStringLiteral("kullanma yetkiniz yok!");

// "OdemeTarihi from the start day to the end of the end day", bound.
void kdTarihAraligi(vn::db::Query& q, QString& kosul, const QDate& bas, const QDate& bit)
{
    // The range is half open: the end day is passed as midnight of the following day and compared
    // with <. For 1 to 31 January the bounds are 1 January 00:00 and 1 February 00:00, so a
    // movement at 31 January 23:59:59.5 still counts. Neither date is checked here; the caller
    // must pass valid ones.
    kosul += QStringLiteral(" and OdemeTarihi>=:TarihBasla and OdemeTarihi<:TarihSonra");
    q.bind(QStringLiteral("TarihBasla"), QDateTime(bas, QTime(0, 0)));
    q.bind(QStringLiteral("TarihSonra"), QDateTime(bit.addDays(1), QTime(0, 0)));
}

// " and <kolon> IN (:<ad>0, :<ad>1, ...)", every id bound.
void kdListe(vn::db::Query& q, QString& kosul, const char* kolon, const char* ad, const QList<int>& idler)
{
    // An empty list adds no condition and so means "not narrowed"; an IN () with nothing inside
    // would not be valid SQL.
    if (idler.isEmpty())
        return;
    // The names are numbered from the prefix: ids 7 and 9 with "Cari" give IN (:Cari0,:Cari1). Two
    // lists in one statement need different prefixes, or the second would reuse the names of the
    // first. The column and prefix go into the text as they are, so they must be constants of the
    // code.
    QStringList yerler;
    for (int i = 0; i < idler.size(); ++i) {
        const QString p = QLatin1String(ad) + QString::number(i);
        yerler << u':' + p;
        q.bind(p, idler[i]);
    }
    kosul += QStringLiteral(" and ") + QLatin1String(kolon) + QStringLiteral(" IN (") + yerler.join(u',') + u')';
}

}  // namespace

const TKasaDefterTanimi& KasaDefterTanimi(TKasaBankaTurID tur)
{
    // Any kind other than KBTBanka gets the box's table, so the reference is valid for every
    // value.
    return tur == KBTBanka ? kBankaDefter : kKasaDefter;
}

QString KasaEksiMesaji()
{
    return QStringLiteral("Kasa Eksi Kalan Veriyor!\nLütfen Kasanızı kontrol ediniz.\n");
}

// ---------------------------------------------------------------- statements

QString KasaDefterTablosu(const QString& onEk)
{
    // A table name cannot be a bound value, so the prefix is joined into the text. The book, the
    // list and the delete all take the name from here and therefore work on the same table.
    return onEk + QStringLiteral("CariHareket");
}

vn::db::Query KasaDefterSQL(TKasaBankaTurID tur, int IslemKodu, int KasaBankaID, bool TarihFiltreOK,
                            const QDate& BaslaTarih, const QDate& BitisTarih, const QString& alanListesi,
                            const QString& onEk, int dbTur)
{
    vn::db::Query q;
    // The column part and the join part of adlar belong together: the selected names come from the
    // joined tables, so a statement that uses kolonlar must also use birlesim.
    const THareketAdlari adlar = ekSQLHareketAdlari(onEk, HAUnvan, dbTur);
    // The place is always tested here, so KasaBankaID 0 looks for rows with place 0. In
    // KasaHareketListeSQL the same 0 means every place.
    QString kosul = QStringLiteral(" Where Silindi=False and KasaBankaID=:KasaBankaID and OdemeKodu=:OdemeKodu "
                                   "and IslemKodu=:IslemKodu");
    q.bind(QStringLiteral("KasaBankaID"), KasaBankaID);
    q.bind(QStringLiteral("OdemeKodu"), int(tur));
    q.bind(QStringLiteral("IslemKodu"), IslemKodu);
    if (TarihFiltreOK)
        kdTarihAraligi(q, kosul, BaslaTarih, BitisTarih);
    // Nothing is put between kolonlar and alanListesi, so the pieces must bring their own
    // separators.
    q.sql = QStringLiteral("Select ") + adlar.kolonlar + alanListesi + QStringLiteral(" From ") +
            KasaDefterTablosu(onEk) + adlar.birlesim + kosul;
    // CariHareketID settles the order of movements with the same OdemeTarihi; typed rows start at
    // midnight, so equal values are common within a day.
    if (KasaDefterTanimi(tur).defterSirali)
        q.sql += QStringLiteral(" Order By OdemeTarihi, CariHareketID");
    return q;
}

vn::db::Query KasaBankaTekYerSQL(int KasaBankaID, const QString& onEk)
{
    vn::db::Query q;
    q.sql = QStringLiteral("Select * From ") + onEk + QStringLiteral("KasaBankaTanim Where KasaBankaID=:KasaBankaID");
    q.bind(QStringLiteral("KasaBankaID"), KasaBankaID);
    return q;
}

vn::db::Query KasaHareketListeSQL(const TKasaListeSecenekleri& s, const QString& alanListesi, const QString& onEk,
                                  int dbTur)
{
    vn::db::Query q;
    const THareketAdlari adlar = ekSQLHareketAdlari(onEk, HAUnvan | HAKasaBanka, dbTur);
    QString kosul = QStringLiteral(" Where Silindi=False and OdemeKodu=:OdemeKodu");
    q.bind(QStringLiteral("OdemeKodu"), int(s.tur));
    // This condition and the Yerler list below are joined with AND. A single place that is not in
    // a filled Yerler therefore gives an empty list.
    if (s.KasaBankaID != 0) {
        kosul += QStringLiteral(" and KasaBankaID=:KasaBankaID");
        q.bind(QStringLiteral("KasaBankaID"), s.KasaBankaID);
    }
    // Only 0 and 1 are directions; any other value, such as the default -1, leaves both in.
    if (s.IslemKodu == 0 || s.IslemKodu == 1) {
        kosul += QStringLiteral(" and IslemKodu=:IslemKodu");
        q.bind(QStringLiteral("IslemKodu"), s.IslemKodu);
    }
    // Half a range is ignored as a whole: with one date missing the list is not limited at all,
    // even when the filter is switched on.
    if (s.TarihFiltreOK && s.BaslaTarih.isValid() && s.BitisTarih.isValid())
        kdTarihAraligi(q, kosul, s.BaslaTarih, s.BitisTarih);
    // The prefixes Cari and Yer keep the two lists' parameters apart from each other and from
    // :KasaBankaID.
    kdListe(q, kosul, "CariID", "Cari", s.Cariler);
    kdListe(q, kosul, "KasaBankaID", "Yer", s.Yerler);
    // The kind text needs adlar.perakende, so adlar has to be built before it with the same prefix
    // and database kind.
    q.sql = QStringLiteral("Select ") + adlar.kolonlar + FnkSQLIslemTuruTT(onEk, dbTur, adlar.perakende) +
            alanListesi + QStringLiteral(" From ") + KasaDefterTablosu(onEk) + adlar.birlesim + kosul;
    return q;
}

// ---------------------------------------------------------------- typed rows

void KasaDefterYeniSatir(vn::db::Dataset& ds, TKasaBankaTurID tur, int IslemKodu, int KasaBankaID,
                         const QString& KasaBankaAdi, const QDate& bugun)
{
    const auto f = [&ds](const char* ad) -> vn::db::Field& { return ds.field(QLatin1String(ad)); };
    const bool kasa = tur == KBTKasa;
    // Everything but 1 counts as outgoing, and the code is stored back as exactly 1 or 0.
    // KasaDefterSQL compares IslemKodu for equality, so another value would keep the row out of
    // both grids.
    const bool giris = IslemKodu == 1;
    f("OdemeKodu").setValue(int(tur));
    f("OdemeSekli").setValue(kasa ? QStringLiteral("PEŞİN-KASA") : QStringLiteral("BANKA"));
    // Midnight of the day lies inside a range starting on that day, because the lower bound of the
    // date filter is inclusive.
    f("Tarih").setValue(QDateTime(bugun, QTime(0, 0)));
    f("OdemeTarihi").setValue(QDateTime(bugun, QTime(0, 0)));
    f("CariID").setValue(0);
    // Both amount columns start at zero; the user types into the one of the grid's direction and
    // the other stays 0. Tutar is brought into line before storing, by
    // KasaDefterSatirKaydetHazirla.
    f("Borc").setValue(0.0);
    f("Alacak").setValue(0.0);
    f("Tutar").setValue(0.0);
    f("KasaBankaID").setValue(KasaBankaID);
    f("KasaBankaAdi").setValue(KasaBankaAdi);
    f("IslemKodu").setValue(giris ? 1 : 0);
    f("IslemTuru").setValue(giris ? QStringLiteral("ALACAK") : QStringLiteral("BORC"));
    if (KasaDefterTanimi(tur).defterYeniAciklama)
        f("Aciklama").setValue(giris ? QStringLiteral("Nakit Tahsilat") : QStringLiteral("Kasadan Ödeme"));
    // Balances and lists count only plain live rows.
    f("HareketTurKodu").setValue(0);
    f("Silindi").setValue(false);
}

TSonuc KasaHareketYetkisi(const TBaglam& b, TKasaBankaTurID tur)
{
    // A failed lookup of the right is handed on as the refusal, so a right that could not be read
    // never counts as permission. Of the rights that were read, only SALTOKUNUR is refused.
    const TDegerSonuc<QString> y = KullaniciYetkisi(b, QLatin1String(KasaDefterTanimi(tur).hareketYetki));
    if (!y)
        return y;
    if (y.deger == QLatin1String("SALTOKUNUR"))
        return TSonuc::Reddet(kYetkiYok);
    return TSonuc::Basarili();
}

TSonuc KasaDefterSatirKaydetHazirla(const TBaglam& b, vn::db::Dataset& ds, TKasaBankaTurID tur, int IslemKodu)
{
    // The checks run before the row is changed, and the document number comes last, so a refused
    // right or amount draws no number.
    TSonuc yetki = KasaHareketYetkisi(b, tur);
    if (!yetki)
        return yetki;
    const auto f = [&ds](const char* ad) -> vn::db::Field& { return ds.field(QLatin1String(ad)); };
    const bool giris = IslemKodu == 1;
    // The amount is read from the column of the direction, and the caption in a refusal names that
    // same column. The true lets amounts below zero through.
    const TDegerSonuc<double> tutar =
        TutarDenetle(f(giris ? "Alacak" : "Borc").asFloat(), {giris ? QStringLiteral("GİREN T.") : QStringLiteral("ÇIKAN T."), true});
    if (!tutar)
        return tutar;
    // Tutar takes the value the guard returned, not the text or number as typed.
    f("Tutar").setValue(tutar.deger);
    // A typed row is a plain live movement (a staff row when its card made it one).
    if (f("HareketTurKodu").isNull())
        f("HareketTurKodu").setValue(0);
    // Silindi is set only on a new row; storing a change to an existing row leaves its flag alone.
    if (ds.state() == vn::db::DatasetState::Insert)
        f("Silindi").setValue(false);
    // A number of blanks only counts as empty. One the user typed is kept as it is, without a test
    // for duplicates here.
    if (f("EvrakNo").asString().trimmed().isEmpty()) {
        const TNumaralama::KodSonucu no = TNumaralama::KodVer(b, QStringLiteral("CariHareketEvrakNo"), true);
        if (!no)
            return no;
        f("EvrakNo").setValue(no.deger);
    }
    return TSonuc::Basarili();
}

TDegerSonuc<TKasaCariSecimi> KasaDefterCariSecimi(int OdemeYapilanHareketID, int HareketTurKodu)
{
    // The tie to a document is tested first and wins over the kind: a staff row with such a tie is
    // refused too.
    if (OdemeYapilanHareketID > 0)
        return {TSonuc::Reddet(QStringLiteral("Bu işlem için cari değiştiremezsiniz.")), TKasaCariSecimi::Yok};
    // 50 has to be tested before the range below, which would otherwise catch it and pick nothing.
    if (HareketTurKodu == 50)
        return TKasaCariSecimi::Personel;
    if (HareketTurKodu >= 20)
        return TKasaCariSecimi::Yok;
    return TKasaCariSecimi::Cari;
}

void KasaDefterCariAta(vn::db::Dataset& ds, TKasaBankaTurID tur, TKasaCariSecimi secim, int CariID,
                       int CariHesapTurID)
{
    // A row already in edit keeps its state, so a newly appended row is not put through edit()
    // again.
    if (!ds.isEditing())
        ds.edit();
    ds.field(QStringLiteral("CariID")).setValue(CariID);
    // Once the row is 50, KasaDefterCariSecimi answers Personel for it, so the next choice offers
    // staff cards. With any other card the kind stays as it was.
    if (secim == TKasaCariSecimi::Cari && CariHesapTurID == 1 && KasaDefterTanimi(tur).defterCariKaydet)
        ds.field(QStringLiteral("HareketTurKodu")).setValue(50);
}

// ---------------------------------------------------------------- delete

TDegerSonuc<TKasaSilme> KasaHareketSil(const TBaglam& b, TKasaBankaTurID tur, int CariHareketID,
                                       const QDateTime& simdi)
{
    TSonuc yetki = KasaHareketYetkisi(b, tur);
    if (!yetki)
        return {yetki, TKasaSilme::Yok};
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    vn::db::Connection& c = *b.baglanti;
    // Only live rows are read, so a second delete of the same movement ends in Yok and does not
    // overwrite the first deletion's day and time.
    const QString oku = TFonkDB::MSSQLSorgu(
        QStringLiteral("Select HareketTurKodu, TransferKarsiHareketID From ") + KasaDefterTablosu(b.onEk) +
            QStringLiteral(" Where CariHareketID=:CariHareketID and Silindi=False"),
        b.tur);
    // The Silindi test applies to each leg on its own: a twin that was deleted earlier keeps its
    // own deletion stamp.
    const QString sil = TFonkDB::MSSQLSorgu(
        QStringLiteral("Update ") + KasaDefterTablosu(b.onEk) +
            QStringLiteral(" Set Silindi=True, SilmeTarih=:SilmeTarih, SilmeSaat=:SilmeSaat "
                           "Where CariHareketID IN (:CariHareketID, :KarsiHareketID) and Silindi=False"),
        b.tur);
    // The read stands inside the transaction with the update, so the kind and the twin's id that
    // decide the deletion belong to the same unit of work.
    vn::db::Transaction islem(c);
    if (!islem.ok())
        return TSonuc::Veri(c.lastError(), QString());
    QSqlQuery q = c.query(oku, QVariantMap{{QStringLiteral("CariHareketID"), CariHareketID}});
    if (!q.isActive())
        return TSonuc::Veri(c.lastError(), oku);
    // A missing row is an answer and not an error: the result succeeds and carries Yok.
    if (!q.next())
        return TKasaSilme::Yok;
    const int kod = q.value(0).toInt();
    const int karsi = q.value(1).toInt();
    // Both values are copied out first, because finish() ends the result set; it is closed before
    // the update runs on the same connection.
    q.finish();
    // The return comes before anything is written, so the row is unchanged while the user answers
    // the question.
    if (kod == ETCek || kod == ETSenet)
        return {TSonuc::Uyar(QStringLiteral("Bu kayıt bir %1 tahsilatı/ödemesidir; silinirse %1 cari hesaptan da "
                                            "kaybolur. Kaydı %1 ödeme/tahsilat penceresinde portföye geri alabilirsiniz. "
                                            "Şimdi açılsın mı?")
                                 .arg(kod == ETCek ? QStringLiteral("çek") : QStringLiteral("senet")),
                             QStringLiteral("DİKKAT")),
                kod == ETCek ? TKasaSilme::Cek : TKasaSilme::Senet};
    // A transfer leg alone would leave money going out of one place and into none.
    if (!c.exec(sil, QVariantMap{{QStringLiteral("SilmeTarih"), simdi.date()},
                                 {QStringLiteral("SilmeSaat"), simdi.toString(QStringLiteral("HH:mm:ss"))},
                                 {QStringLiteral("CariHareketID"), CariHareketID},
                                 {QStringLiteral("KarsiHareketID"), karsi > 0 ? karsi : -1}}))
        return TSonuc::Veri(c.lastError(), sil);
    // Silindi is reported only after the commit has succeeded; until then neither leg counts as
    // deleted.
    if (!islem.commit())
        return TSonuc::Veri(c.lastError(), QString());
    return TKasaSilme::Silindi;
}
