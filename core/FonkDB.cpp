#include "core/FonkDB.h"

#include "core/FrmError.h"
#include "core/Globals.h"
#include "platform/ui/Form.h"

#include <QSet>


TFonkDB* FonkDB = nullptr;

using vn::db::Dataset;
using vn::db::Field;

namespace {

struct Kural {
    const char* bul;
    const char* yaz;
};

// The rewrite rules, applied in order, each on the result of the previous.
// MySQL keeps "Top 1": Connection::nativeSql turns any "Top n" into a LIMIT.
constexpr Kural kMsSqlKurallari[] = {
    {"DateAdd(\"d\",", "DateAdd(day,"},
    {"DATEPART(\"m\",", "DATEPART(month,"},
    {"DATEPART(\"yyyy\",", "DATEPART(year,"},
    {"False", "0"},
    {"True", "1"},
    {"\"", "'"},
};
constexpr Kural kMySqlKurallari[] = {
    {"False", "0"},
    {"True", "1"},
    {"\"", "'"},
};
constexpr Kural kAccessKurallari[] = {
    {"GETDATE()", "NOW()"},
    {"CASE WHEN ", "IIF ("},
    {" THEN ", " , "},
    {" ELSE ", " , "},
    {"0 END", "0.0)"},
    {"'or'", ""},
    {"'OR'", ""},
};

template <std::size_t N>
QString uygula(QString metin, const Kural (&kurallar)[N])
{
    for (const Kural& k : kurallar)
        metin.replace(QLatin1String(k.bul), QLatin1String(k.yaz), Qt::CaseSensitive);
    return metin;
}


// Computed list columns that come from sub-selects, not from the base table.
const QSet<QString>& hesapliKolonlar()
{
    static const QSet<QString> adlar = [] {
        const char* const liste[] = {
            "TTLimitDurumTXT", "TTKategoriTreeTXT", "TTKategoriAdiTXT", "TTBorc", "TTAlacak", "TTBakiye",
            "HSBBakiyeFark", "TBorcBakiyesi", "TAlacakBakiyesi", "TBakiyeDurumTXT", "TTSenetBorc",
            "TTSenetAlacak", "TTSenetOdenenBorc", "TTSenetOdenenAlacak", "TTCekBorc", "TTCekAlacak",
            "TTCekOdenenBorc", "TTCekOdenenAlacak", "HSB_OncekiBakiye", "HSB_SonrakiBakiye",
            "HSB_BitisTarihBakiye", "TT_BorcCikan", "TT_AlacakGiren", "TT_KalanTutar", "HSB_CHUnvan",
            "HSB_KasaBankaAdi", "TTIslemTuruTXT", "HSB_StokAdi", "HSB_Unvan", "HSB_CiroCariUnvan", "HSB_DepoAdi",
            "HSB_OdenenTutar", "HSBKalanOdeme", "HSB_MikGirenStok", "HSB_MikCikanStok", "HSB_MikKalanStok",
            "HSB_TutarGirenStok", "HSB_TutarCikanStok", "HSB_TutarKalanStok", "HSB_KDVTutarSatis",
            "HSB_KDVTutarAlis", "HSB_IskAlisTutar", "HSB_IskSatisTutar", "HSB_KDVSizGirenStokTutar",
            "HSB_KDVSizCikanStokTutar", "HSB_SatisKari", "HSB_KalanStokSatisTutari", "HSB_KalanStokAlisTutari",
            "HSB_OrtBirimFiyatGirenKDVDahil", "HSB_OrtBirimFiyatCikanKDVDahil", "HSB_OrtBirimFiyatGirenKDVHaric",
            "HSB_OrtBirimFiyatCikanKDVHaric", "HSB_AnaCariUnvan",
        };
        QSet<QString> s;
        for (const char* a : liste)
            s.insert(QString::fromLatin1(a).toLower());
        return s;
    }();
    return adlar;
}

}  // namespace

// ---------------------------------------------------------------- rewrite

QString TFonkDB::MSSQLSorgu(const QString& Metin) const
{
    return MSSQLSorgu(Metin, Oturum().VeriTabaniTuru);
}

QString TFonkDB::MSSQLSorgu(const QString& Metin, int tur)
{
    switch (tur) {
    case VT_MSSQL:
        return uygula(Metin, kMsSqlKurallari);
    case VT_MYSQL:
        return uygula(Metin, kMySqlKurallari);
    default:
        return uygula(Metin, kAccessKurallari);
    }
}

void TFonkDB::SQLtoMsSQL(Dataset& AdoAdi) const
{
    AdoAdi.setSql(MSSQLSorgu(AdoAdi.sql()));
}

// ---------------------------------------------------------------- open / exec

bool TFonkDB::fnkAdoAktif(Dataset& AdoAdi)
{
    if (!AdoAdi.connection())
        AdoAdi.setConnection(AnaBaglanti());
    const QString sql = MSSQLSorgu(AdoAdi.sql());
    AdoAdi.setSql(sql);
    if (AdoAdi.connection() && AdoAdi.open())
        return true;
    const QString hata = AdoAdi.connection() ? AdoAdi.lastError() : QStringLiteral("Veritabanı bağlantısı yok.");
    AdoAdi.close();
    TfrmError::HataGoster({QStringLiteral("HATA : "), hata, AdoAdi.name()}, {QStringLiteral("SQL Ado Query Hatası"), sql});
    return false;
}

bool TFonkDB::ExecSQLf(const QString& SQLSorgu)
{
    return ExecSQLf(SQLSorgu, QVariantList());
}

bool TFonkDB::ExecSQLf(const QString& SQLSorgu, const QVariantList& params)
{
    const QString sql = MSSQLSorgu(SQLSorgu);
    vn::db::Connection* c = AnaBaglanti();
    if (c && c->exec(sql, params))
        return true;
    const QString hata = c ? c->lastError() : QStringLiteral("Veritabanı bağlantısı yok.");
    TfrmError::HataGoster({QStringLiteral("HATA : "), hata + u'\n' + sql}, {});
    return false;
}

bool TFonkDB::ExecSQLf(const QString& SQLSorgu, const QVariantMap& params)
{
    const QString sql = MSSQLSorgu(SQLSorgu);
    vn::db::Connection* c = AnaBaglanti();
    if (c && c->exec(sql, params))
        return true;
    const QString hata = c ? c->lastError() : QStringLiteral("Veritabanı bağlantısı yok.");
    TfrmError::HataGoster({QStringLiteral("HATA : "), hata + u'\n' + sql}, {});
    return false;
}

// ---------------------------------------------------------------- reload / find

void TFonkDB::AdoReLoad(Dataset& AdoAdi)
{
    if (!AdoAdi.isOpen())
        return;
    vn::ui::WaitCursor imlec;
    const vn::db::Bookmark yer = AdoAdi.bookmark();
    const QString sql = AdoAdi.sql();
    AdoAdi.setSql(QString());
    AdoAdi.setSql(sql);
    AdoAdi.open();
    if (AdoAdi.isOpen() && !AdoAdi.gotoBookmark(yer))
        AdoAdi.first();
}

void TFonkDB::AdoReLoadID(Dataset& AdoAdi, const QString& IDFieldAdi, int IDNo)
{
    if (!AdoAdi.isOpen())
        return;
    vn::ui::WaitCursor imlec;
    const QString sql = AdoAdi.sql();
    AdoAdi.setSql(QString());
    AdoAdi.setSql(sql);
    AdoAdi.open();
    // An id is matched whole: a partial match could land on id 12 for 1.
    if (AdoAdi.isOpen() && IDNo != 0 && !AdoAdi.locate(IDFieldAdi, IDNo, vn::db::LocateCaseInsensitive))
        AdoAdi.first();
}

bool TFonkDB::AdoGoToIdNo(Dataset& AdoAdi, const QString& IdAlanAdi, int IdNumara)
{
    if (!AdoAdi.isOpen() || IdAlanAdi.isEmpty())
        return false;
    const Field* alan = AdoAdi.findField(IdAlanAdi);
    if (!alan)
        return false;
    const int sutun = alan->index();
    const int n = AdoAdi.recordCount();
    // Read the rows without scrolling; move once to the match.
    for (int i = 0; i < n; ++i) {
        if (AdoAdi.valueAt(i, sutun).toInt() == IdNumara) {
            AdoAdi.setRecNo(i + 1);
            return true;
        }
    }
    if (n > 0) {
        AdoAdi.last();
        AdoAdi.next();
    }
    return false;
}

void TFonkDB::fnkTabloAktar(Dataset& adoKaynakTBL, Dataset& adoHedefTBL, const QList<Field*>& iFieldList)
{
    for (Field* f : iFieldList) {
        if (!f || !f->isData() || f->isIdentity())
            continue;
        Field* kaynak = adoKaynakTBL.findField(f->name());
        Field* hedef = adoHedefTBL.findField(f->name());
        if (!kaynak || !hedef)
            continue;
        hedef->setValue(kaynak->value());  // a refused field is skipped
    }
}

void TFonkDB::fnkTabloAktar(Dataset& adoKaynakTBL, Dataset& adoHedefTBL, Dataset& iFieldList)
{
    QList<Field*> alanlar;
    for (int i = 0; i < iFieldList.fieldCount(); ++i)
        alanlar << &iFieldList.field(i);
    fnkTabloAktar(adoKaynakTBL, adoHedefTBL, alanlar);
}

// ---------------------------------------------------------------- literals

QString TFonkDB::MsSQLTarih(const QDate& tarih) const
{
    return MsSQLTarih(tarih, Oturum().VeriTabaniTuru);
}

QString TFonkDB::MsSQLTarihSaat(const QDateTime& tarih) const
{
    return MsSQLTarihSaat(tarih, Oturum().VeriTabaniTuru);
}

QString TFonkDB::MsSQLTarih(const QDate& tarih, int tur)
{
    const QString t = tarih.toString(QStringLiteral("yyyy-MM-dd"));
    return tur == VT_ACCESS ? u'#' + t + u'#' : u'\'' + t + u'\'';
}

QString TFonkDB::MsSQLTarihSaat(const QDateTime& tarih, int tur)
{
    const QString t = tarih.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return tur == VT_ACCESS ? u'#' + t + u'#' : u'\'' + t + u'\'';
}

QString TFonkDB::SQLBakiyeKalanSorgu() const
{
    return SQLBakiyeKalanSorgu(Oturum().TabloOnEki, Oturum().VeriTabaniTuru);
}

QString TFonkDB::SQLBakiyeKalanSorgu(const QString& p, int tur)
{
    const QString w = QStringLiteral("WHERE ") + p + QStringLiteral("CariHareket.CariID=") + p +
                      QStringLiteral("ChKart.CariID and Silindi<>True and HareketTurKodu<>3 and (HareketTurKodu < 100) ");
    if (tur == VT_ACCESS)
        return QStringLiteral(" (select IIF( sum(Borc-Alacak) IS NOT NULL , sum(Borc-Alacak) , 0 ) from ") + p +
               QStringLiteral("CariHareket ") + w + QStringLiteral(") ");
    // SQL Server, and MySQL in the same form (CASE is standard there too).
    return QStringLiteral(" (select CASE WHEN sum(Borc-Alacak) IS NOT NULL THEN sum(Borc-Alacak) ELSE 0 END  from ") +
           p + QStringLiteral("CariHareket ") + w + QStringLiteral(") ");
}

// ---------------------------------------------------------------- misc

void TFonkDB::fnkAndroid_BildirimEkle(const QString& Baslik, const QString& Icerik, int BildirimTurID)
{
    Q_UNUSED(BildirimTurID);
    Dataset ado(AnaBaglanti());
    ado.setName(QStringLiteral("AdoBildirim"));
    ado.setSql(QStringLiteral("Select Top 1 * from kx_bildirim "));
    if (!fnkAdoAktif(ado))
        return;
    const bool ok = ado.isEmpty() ? ado.append() : ado.edit();
    if (ok) {
        ado.field(QStringLiteral("Baslik")).setValue(Baslik);
        ado.field(QStringLiteral("Icerik")).setValue(Icerik);
        if (ado.post())
            return;
    }
    const QString hata = ado.lastError();
    ado.cancel();
    TfrmError::HataGoster({QStringLiteral("HATA : "), hata, ado.name()}, {QStringLiteral("SQL Ado Query Hatası"), ado.sql()});
}

QString TFonkDB::GuvenlikSuz(const QString& Metin, const QString& EkIllegalKarakter)
{
    const QString yasak = QStringLiteral("\"'") + EkIllegalKarakter;
    QString sonuc;
    sonuc.reserve(Metin.size());
    for (const QChar c : Metin)
        if (!yasak.contains(c))
            sonuc += c;
    return sonuc;
}

void TFonkDB::AcKategoriDB(Dataset& AdoSource, int AnaKatID)
{
    AdoSource.close();
    if (!AdoSource.connection())
        AdoSource.setConnection(AnaBaglanti());
    AdoSource.setReadOnly(true);
    AdoSource.setSql(QStringLiteral("Select * from ") + Oturum().TabloOnEki + QStringLiteral("KategoriStok \nWhere AnaKategoriID=:AnaKatID "));
    AdoSource.setParam(QStringLiteral("AnaKatID"), AnaKatID);
    fnkAdoAktif(AdoSource);
}

// ---------------------------------------------------------------- free helpers

QString AdoAlanListesi(const Dataset& ado)
{
    const QSet<QString>& hesapli = hesapliKolonlar();
    QStringList adlar;
    for (int i = 0; i < ado.fieldCount(); ++i) {
        const Field& f = ado.field(i);
        if (f.isData() && !hesapli.contains(f.name().toLower()))
            adlar << f.name();
    }
    QString sonuc;
    for (int i = 0; i < adlar.size(); ++i) {
        sonuc += adlar[i];
        if (i == adlar.size() - 1)
            break;
        sonuc += u',';
        if ((i + 1) % 7 == 0)
            sonuc += QChar(13);
    }
    return sonuc;
}

QString SQLSayi(double sayi)
{
    // QString::number ignores the locale: "." always, no group separator.
    QString s = QString::number(sayi, 'g', 15);
    s.replace(u',', u'.');
    return s;
}
