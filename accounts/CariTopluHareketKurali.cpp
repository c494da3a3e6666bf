/*
 * Builds the statement that lists movements across many accounts, and declares the dataset fields
 * that receive it. CariTopluHareketSQL starts from the live rows that have an account and appends
 * one clause for each option set, binding its values in the same step. Ready-made pieces from
 * ekSQLHareketAdlari and FnkSQLIslemTuruTT supply the name columns and joins.
 */
#include "accounts/CariTopluHareketKurali.h"

#include "core/CariSQL.h"
#include "core/MetinYardimci.h"
#include "platform/db/Dataset.h"

#include <QDateTime>
#include <QStringList>

using vn::db::DataType;

namespace {

// " and (kolon Between :adBasla And :adBitis) ", the ends bound on q; the
// end day counts to its last second.
QString topluAralik(const QString& kolon, const QString& ad, const QDate& basla, const QDate& bitis, vn::db::Query& q)
{
    // Both placeholders are built from ad, so each range in a statement needs its own: Kayit gives
    // :KayitBasla and :KayitBitis, Vade gives :VadeBasla and :VadeBitis.
    q.bind(ad + QStringLiteral("Basla"), QDateTime(basla, QTime(0, 0)));
    q.bind(ad + QStringLiteral("Bitis"), QDateTime(bitis, QTime(23, 59, 59)));
    return QStringLiteral("and (") + kolon + QStringLiteral(" Between :") + ad + QStringLiteral("Basla And :") + ad +
           QStringLiteral("Bitis) ");
}

struct TopluAlan {
    const char* ad;
    DataType tur;
    int boy;
};
constexpr TopluAlan kTopluAlanlari[] = {
    {"HSB_Unvan", DataType::String, 200},      {"TTIslemTuruTXT", DataType::String, 50},
    {"HSB_KasaBankaAdi", DataType::String, 100}, {"CariHareketID", DataType::Integer, 0},
    {"CariID", DataType::Integer, 0},          {"Tarih", DataType::DateTime, 0},
    {"Aciklama", DataType::String, 225},       {"Borc", DataType::Float, 0},
    {"Alacak", DataType::Float, 0},            {"IslemKodu", DataType::Integer, 0},
    {"IslemTuru", DataType::String, 50},       {"OdemeKodu", DataType::Integer, 0},
    {"OdemeSekli", DataType::String, 50},      {"VadeTarihi", DataType::DateTime, 0},
    {"OdemeTarihi", DataType::DateTime, 0},    {"KasaBankaID", DataType::Integer, 0},
    {"KasaBankaAdi", DataType::String, 70},    {"EvrakNo", DataType::String, 70},
    {"HareketTurKodu", DataType::Integer, 0},  {"HareketTurAdi", DataType::String, 70},
    {"Tutar", DataType::Float, 0},             {"Silindi", DataType::Boolean, 0},
    {"SilmeTarih", DataType::DateTime, 0},     {"SilmeSaat", DataType::String, 50},
    {"StokID", DataType::Integer, 0},          {"StokKoduTXT", DataType::String, 100},
    {"Barkod", DataType::String, 100},         {"StokAdi", DataType::String, 225},
    {"StokBirim", DataType::String, 50},       {"Miktar", DataType::Float, 0},
    {"BFiyat", DataType::Float, 0},            {"GirenStokMik", DataType::Float, 0},
    {"CikanStokMik", DataType::Float, 0},      {"GirenStokTutar", DataType::Float, 0},
    {"CikanStokTutar", DataType::Float, 0}};

}  // namespace

vn::db::Query CariTopluHareketSQL(const TCariTopluHareketSecenekleri& s, const QString& alanListesi, int tur,
                                  const QString& p)
{
    const QString ch = p + QStringLiteral("CariHareket");
    vn::db::Query q;
    QString& sql = q.sql;
    // The columns and the joins come as a set: kolonlar goes before From and birlesim after it,
    // and using one without the other would break the statement.
    const THareketAdlari adlar = ekSQLHareketAdlari(p, HAUnvan | HAKasaBanka, tur);
    sql = QStringLiteral("Select ") + adlar.kolonlar;
    sql += FnkSQLIslemTuruTT(p, tur, adlar.perakende);
    sql += alanListesi + QStringLiteral(" From ") + ch + adlar.birlesim + u' ';
    // Rows without an account are never listed.
    sql += QStringLiteral("Where Silindi<>True and CariID>0 ");
    // Values other than 0 and 1 mean no filter on the direction; OdemeKodu below works alike with
    // 0 to 2.
    if (s.IslemKodu == 0 || s.IslemKodu == 1) {
        sql += QStringLiteral("and IslemKodu=:IslemKodu ");
        q.bind(QStringLiteral("IslemKodu"), s.IslemKodu);
    }
    if (s.OdemeKodu >= 0 && s.OdemeKodu <= 2) {
        sql += QStringLiteral("and OdemeKodu=:OdemeKodu ");
        q.bind(QStringLiteral("OdemeKodu"), s.OdemeKodu);
    }
    if (s.KayitTarihi)
        sql += topluAralik(QStringLiteral("Tarih"), QStringLiteral("Kayit"), s.KayitBasla, s.KayitBitis, q);
    if (s.VadeTarihi)
        sql += topluAralik(QStringLiteral("VadeTarihi"), QStringLiteral("Vade"), s.VadeBasla, s.VadeBitis, q);
    if (!s.Aciklama.isEmpty()) {
        // No space is added after this clause; the ones that can follow each begin with their own.
        sql += QStringLiteral("AND Aciklama LIKE :Aciklama") + TMetinYardimci::LikeKacisi();
        q.bind(QStringLiteral("Aciklama"), TMetinYardimci::LikeIceren(s.Aciklama));
    }
    // An empty list means all accounts. Two ids give :Cari0 and :Cari1 joined by or, and the
    // brackets keep that or from cancelling the conditions before it.
    if (!s.Cariler.isEmpty()) {
        QStringList l;
        for (qsizetype i = 0; i < s.Cariler.size(); ++i) {
            const QString ad = QStringLiteral("Cari%1").arg(i);
            l << QStringLiteral(" CariID=:") + ad + u' ';
            q.bind(ad, s.Cariler.at(i));
        }
        sql += QStringLiteral(" and (") + l.join(QStringLiteral(" or ")) + u')';
    }
    // A code of 0 or more is matched exactly and FaturaSatirlari is then ignored. With a negative
    // code the list drops either 2 or 3, depending on FaturaSatirlari, and everything from 100 up,
    // so a row with code 150 appears only when asked for by its code.
    if (s.HareketTurKodu >= 0) {
        sql += QStringLiteral(" and (HareketTurKodu =:HareketTurKodu) ");
        q.bind(QStringLiteral("HareketTurKodu"), s.HareketTurKodu);
    } else {
        sql += s.FaturaSatirlari ? QStringLiteral(" and (HareketTurKodu<>2) ") : QStringLiteral(" and (HareketTurKodu<>3) ");
        sql += QStringLiteral(" and (HareketTurKodu < 100) ");
    }
    // A sort list cannot be bound, so Siralama goes in as text and has to name columns of this
    // statement. When blank, the row order is left to the database.
    if (!s.Siralama.trimmed().isEmpty())
        sql += QStringLiteral(" Order By ") + s.Siralama;
    return q;
}

void CariTopluHareketAlanlari(vn::db::Dataset& ds)
{
    // Fields already present are kept as they are, so this can run on a dataset that has some of
    // them, or run twice, without adding duplicates.
    for (const TopluAlan& a : kTopluAlanlari)
        if (!ds.findField(QLatin1String(a.ad)))
            ds.addDataField(QLatin1String(a.ad), a.tur, a.boy);
}
