#include "accounts/CariTopluHareketKurali.h"

#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "core/Servisler.h"
#include "platform/db/Dataset.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <QStringList>
#include <QTime>

using vn::db::DataType;

namespace {

QString topluAralik(const QString& kolon, const QDate& basla, const QDate& bitis, int tur)
{
    // The end day counts to its last second.
    return QStringLiteral("and (") + kolon + QStringLiteral(" Between ") + TFonkDB::MsSQLTarih(basla, tur) +
           QStringLiteral(" And ") + TFonkDB::MsSQLTarihSaat(QDateTime(bitis, QTime(23, 59, 59)), tur) +
           QStringLiteral(") ");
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
    const THareketAdlari adlar = ekSQLHareketAdlari(p, HAUnvan | HAKasaBanka, tur);
    sql = QStringLiteral("Select ") + adlar.kolonlar;
    sql += FnkSQLIslemTuruTT(p, tur, adlar.perakende);
    sql += alanListesi + QStringLiteral(" From ") + ch + adlar.birlesim + u' ';
    // Rows without an account are never listed.
    sql += QStringLiteral("Where Silindi<>True and CariID>0 ");
    if (s.IslemKodu == 0 || s.IslemKodu == 1)
        sql += QStringLiteral("and IslemKodu=") + QString::number(s.IslemKodu) + u' ';
    if (s.OdemeKodu >= 0 && s.OdemeKodu <= 2)
        sql += QStringLiteral("and OdemeKodu=") + QString::number(s.OdemeKodu) + u' ';
    if (s.KayitTarihi)
        sql += topluAralik(QStringLiteral("Tarih"), s.KayitBasla, s.KayitBitis, tur);
    if (s.VadeTarihi)
        sql += topluAralik(QStringLiteral("VadeTarihi"), s.VadeBasla, s.VadeBitis, tur);
    if (!s.Aciklama.isEmpty()) {
        sql += QStringLiteral("AND Aciklama LIKE :Aciklama ");
        q.bind(QStringLiteral("Aciklama"), u'%' + s.Aciklama + u'%');
    }
    if (!s.Cariler.isEmpty()) {
        QStringList l;
        for (const int id : s.Cariler)
            l << QStringLiteral(" CariID=") + QString::number(id) + u' ';
        sql += QStringLiteral(" and (") + l.join(QStringLiteral(" or ")) + u')';
    }
    if (s.HareketTurKodu >= 0) {
        sql += QStringLiteral(" and (HareketTurKodu =") + QString::number(s.HareketTurKodu) + QStringLiteral(") ");
    } else {
        sql += s.FaturaSatirlari ? QStringLiteral(" and (HareketTurKodu<>2) ") : QStringLiteral(" and (HareketTurKodu<>3) ");
        sql += QStringLiteral(" and (HareketTurKodu < 100) ");
    }
    if (!s.Siralama.trimmed().isEmpty())
        sql += QStringLiteral(" Order By ") + s.Siralama;
    return q;
}

vn::db::Query CariTopluHareketSQL(const TCariTopluHareketSecenekleri& s, const QString& alanListesi)
{
    return CariTopluHareketSQL(s, alanListesi, Oturum().VeriTabaniTuru, Oturum().TabloOnEki);
}

void CariTopluHareketAlanlari(vn::db::Dataset& ds)
{
    for (const TopluAlan& a : kTopluAlanlari)
        if (!ds.findField(QLatin1String(a.ad)))
            ds.addDataField(QLatin1String(a.ad), a.tur, a.boy);
}

int CariSecimiEkle(QListWidget& idler, QListWidget& adlar, const TCariKartSecimi& secim)
{
    if (!secim.CBCariSecimOK)
        return 0;
    int eklenen = 0;
    auto ekle = [&](int id, const QString& ad) {
        if (id <= 0)
            return;
        idler.addItem(QString::number(id));
        adlar.addItem(ad);
        ++eklenen;
    };
    if (!secim.lstSelectList.isEmpty()) {
        for (const TListeOgesi& o : secim.lstSelectList)
            ekle(o.Caption.toInt(), o.SubItems.value(0));
    } else if (secim.ADOCariSec && secim.ADOCariSec->isOpen() && !secim.ADOCariSec->isEmpty()) {
        ekle(secim.ADOCariSec->field(QStringLiteral("CariID")).asInteger(),
             secim.ADOCariSec->field(QStringLiteral("Unvan")).asString());
    }
    if (eklenen > 0) {
        idler.setCurrentRow(idler.count() - 1);
        adlar.setCurrentRow(adlar.count() - 1);
    }
    return eklenen;
}

QList<int> CariSecimiIdleri(const QListWidget& idler)
{
    QList<int> l;
    for (int i = 0; i < idler.count(); ++i)
        l << idler.item(i)->text().toInt();
    return l;
}

void CariSecimiBagla(QListWidget& idler, QListWidget& adlar)
{
    QObject::connect(&idler, &QListWidget::currentRowChanged, &adlar, [&adlar](int i) {
        const QSignalBlocker b(adlar);
        adlar.setCurrentRow(i);
    });
    QObject::connect(&adlar, &QListWidget::currentRowChanged, &idler, [&idler](int i) {
        const QSignalBlocker b(idler);
        idler.setCurrentRow(i);
    });
}
