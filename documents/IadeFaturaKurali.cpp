#include "documents/IadeFaturaKurali.h"

#include "core/FonkDB.h"
#include "documents/BelgeListeKurali.h"
#include "documents/FaturaKurali.h"
#include "platform/db/Connection.h"

#include <QHash>
#include <QSqlQuery>
#include <QTime>

using vn::db::Query;

namespace {

QString ifkTablo(const QString& onEk)
{
    return onEk + QStringLiteral("CariHareket");
}

QSqlQuery ifkSorgu(vn::db::Connection& c, int tur, const QString& sql, const QVariantMap& p)
{
    return c.query(TFonkDB::MSSQLSorgu(sql, tur), p);
}

bool ifkCalistir(vn::db::Connection& c, int tur, const QString& sql, const QVariantMap& p, QString* hata)
{
    const QString s = TFonkDB::MSSQLSorgu(sql, tur);
    if (c.exec(s, p))
        return true;
    if (hata)
        *hata = c.lastError() + u'\n' + s;
    return false;
}

// "Insert Into t (every stored column but the id) Select ... From t Where
// <kosul>", a column's value taken from the expression given for it (by
// lower-case name) instead of the source row.
QString ifkKopyaSql(const vn::db::TableInfo& t, const QString& tablo, const QHash<QString, QString>& yerine,
                    const QString& kosul)
{
    QStringList alanlar, degerler;
    for (const vn::db::ColumnInfo& k : t.columns) {
        if (k.identity)
            continue;
        alanlar << k.name;
        degerler << yerine.value(k.name.toLower(), k.name);
    }
    return QStringLiteral("Insert Into ") + tablo + QStringLiteral(" (") + alanlar.join(u',') +
           QStringLiteral(") Select ") + degerler.join(u',') + QStringLiteral(" From ") + tablo +
           QStringLiteral(" Where ") + kosul;
}

// The direction columns of a copied row, swapped: what came in goes out.
void ifkYonuCevir(QHash<QString, QString>& yerine)
{
    for (const auto& [a, b] : {std::pair{"Borc", "Alacak"}, std::pair{"GirenStokMik", "CikanStokMik"},
                               std::pair{"GirenStokTutar", "CikanStokTutar"}}) {
        yerine.insert(QString::fromLatin1(a).toLower(), QString::fromLatin1(b));
        yerine.insert(QString::fromLatin1(b).toLower(), QString::fromLatin1(a));
    }
}

const QString kIfkBosNo = QStringLiteral("");

// iadeBagliFatura_No is shorter than EvrakNo: a long number is kept cut, not refused.
QString ifkBagliNo(const QString& evrakNo)
{
    return evrakNo.left(30);
}

}  // namespace

int IadePanelNo(int iadeFaturaDurumKodu)
{
    return iadeFaturaDurumKodu == 1 || iadeFaturaDurumKodu == 2 ? iadeFaturaDurumKodu : 0;
}

Query IadeListeSorgusu(const QString& onEk, int faturaID)
{
    return {QStringLiteral("Select CariHareketID,CariId,IslemKodu,Tarih,EvrakNo,NetTutar,iadeBagliFaturaID,"
                           "iadeBagliFatura_No,iadeFaturaDurumKodu,Silindi from ") +
                ifkTablo(onEk) + QStringLiteral(" Where iadeBagliFaturaID>0 and iadeBagliFaturaID=:FaturaID"),
            {{QStringLiteral("FaturaID"), faturaID}}};
}

Query IadeSecimSorgusu(const QString& onEk, int tur, int islemKodu, const QString& evrakNo)
{
    const TBelgeListeTanimi t{
        QStringLiteral("HareketTurKodu=2 and FaturaTurID=0 and (iadeFaturaDurumKodu=0 or iadeFaturaDurumKodu Is Null)"),
        0,
        QStringLiteral("CariHareketID, CariID, IslemKodu, EvrakNo, Tarih, Tutar, KDVTutar, IskontoTutar, TutarKDVHaric, "
                       "TutarKDVDahil, Aciklama, FaturaAdresi, FaturaIli, FaturaIlce, FaturaVergiNo, FaturaVergiDairesi, "
                       "ChKoduTXT, iadeFaturaDurumKodu, iadeBagliFaturaID, iadeBagliFatura_No "),
        false};
    TBelgeListeFiltresi f;
    f.IslemKodu = islemKodu;
    f.EvrakNo = evrakNo;
    f.Siralama = QStringLiteral("Tarih DESC, CariHareketID DESC");
    return BelgeListeSorgusu(t, f, onEk, tur);
}

bool IadeDurumYenile(vn::db::Connection& c, const QString& onEk, int tur, int faturaID, bool* degisti,
                     QString* hata)
{
    if (degisti)
        *degisti = false;
    if (faturaID <= 0)
        return true;
    const QString t = ifkTablo(onEk);
    const QVariantMap id{{QStringLiteral("ID"), faturaID}};
    QSqlQuery q = ifkSorgu(c, tur,
                           QStringLiteral("Select iadeFaturaDurumKodu, (Select Count(*) From ") + t +
                               QStringLiteral(" R Where R.iadeBagliFaturaID=:ID) From ") + t +
                               QStringLiteral(" Where CariHareketID=:ID"),
                           id);
    if (!q.isActive()) {
        if (hata)
            *hata = c.lastError();
        return false;
    }
    if (!q.next() || q.value(0).toInt() != 1 || q.value(1).toInt() != 0)
        return true;
    q.finish();
    if (!ifkCalistir(c, tur,
                     QStringLiteral("Update ") + t +
                         QStringLiteral(" Set iadeFaturaDurumKodu=0 Where iadeFaturaDurumKodu=1 and CariHareketID=:ID"),
                     id, hata))
        return false;
    if (degisti)
        *degisti = true;
    return true;
}

bool IadeFaturaVar(vn::db::Connection& c, const QString& onEk, int tur, int faturaID)
{
    QSqlQuery q = ifkSorgu(c, tur,
                           QStringLiteral("Select CariHareketID From ") + ifkTablo(onEk) +
                               QStringLiteral(" Where Silindi=False and HareketTurKodu=2 and CariHareketID>0 and "
                                              "CariHareketID=:ID"),
                           {{QStringLiteral("ID"), faturaID}});
    return q.isActive() && q.next();
}

QString IadeNumaraSerisi(int kaynakIslemKodu)
{
    return kaynakIslemKodu != 0 ? QStringLiteral("AlisFaturaNo") : QStringLiteral("SatisFaturaNo");
}

TIadeOlusturSonuc IadeFaturaOlustur(vn::db::Connection& c, const QString& onEk, int tur, const TIadeGirdi& g,
                                    int* yeniID, QString* hata)
{
    if (yeniID)
        *yeniID = 0;
    const QString t = ifkTablo(onEk);
    const QVariantMap kaynakID{{QStringLiteral("ID"), g.KaynakID}};
    QSqlQuery q = ifkSorgu(c, tur,
                           QStringLiteral("Select IslemKodu, EvrakNo, (Select Count(*) From ") + t +
                               QStringLiteral(" L Where L.Silindi<>True and L.FaturaID=:ID) From ") + t +
                               QStringLiteral(" Where Silindi=False and HareketTurKodu=2 and CariHareketID>0 and "
                                              "CariHareketID=:ID"),
                           kaynakID);
    if (!q.isActive()) {
        if (hata)
            *hata = c.lastError();
        return TIadeOlusturSonuc::Hata;
    }
    if (!q.next())
        return TIadeOlusturSonuc::Bulunamadi;
    const int kaynakIslem = q.value(0).toInt();
    const QString kaynakNo = q.value(1).toString();
    const int satirSayisi = q.value(2).toInt();
    q.finish();
    if (satirSayisi == 0)
        return TIadeOlusturSonuc::HareketYok;
    const int islem = kaynakIslem == 0 ? 1 : 0;
    // A sales return takes a number no other live sales invoice has.
    if (FaturaEvrakNoBul(c, onEk, tur, g.EvrakNo, 0, islem) != 0)
        return TIadeOlusturSonuc::NoMevcut;
    const vn::db::TableInfo* bilgi = c.tableInfo(t);
    if (!bilgi) {
        if (hata)
            *hata = c.lastError();
        return TIadeOlusturSonuc::Hata;
    }

    vn::db::Transaction islemTx(c);
    const auto dur = [&] {
        if (hata && hata->isEmpty())
            *hata = c.lastError();
        return TIadeOlusturSonuc::Hata;
    };
    if (!islemTx.ok())
        return dur();

    QHash<QString, QString> baslik;
    const auto ata = [](QHash<QString, QString>& h, const char* alan, const char* deger) {
        h.insert(QString::fromLatin1(alan).toLower(), QString::fromLatin1(deger));
    };
    ifkYonuCevir(baslik);
    QHash<QString, QString> satir = baslik;
    ata(baslik, "HareketTurKodu", "2");
    ata(baslik, "HareketTurAdi", ":HareketTurAdi");
    ata(baslik, "Tarih", ":Tarih");
    ata(baslik, "Aciklama", ":Aciklama");
    ata(baslik, "EvrakNo", ":EvrakNo");
    ata(baslik, "IslemKodu", ":IslemKodu");
    ata(baslik, "IslemTuru", ":IslemTuru");
    ata(baslik, "iadeBagliFatura_No", ":KaynakNo");
    ata(baslik, "iadeFaturaDurumKodu", "2");
    ata(baslik, "iadeBagliFaturaID", ":KaynakID");
    const QVariantMap bp{{QStringLiteral("HareketTurAdi"), QStringLiteral("FATURA")},
                         {QStringLiteral("Tarih"), g.Tarih},
                         {QStringLiteral("Aciklama"), g.Aciklama},
                         {QStringLiteral("EvrakNo"), g.EvrakNo},
                         {QStringLiteral("IslemKodu"), islem},
                         {QStringLiteral("IslemTuru"), FaturaIslemTuru(islem)},
                         {QStringLiteral("KaynakNo"), ifkBagliNo(kaynakNo)},
                         {QStringLiteral("KaynakID"), g.KaynakID}};
    if (!ifkCalistir(c, tur, ifkKopyaSql(*bilgi, t, baslik, QStringLiteral("CariHareketID=:KaynakID")), bp, hata))
        return dur();
    const int yeni = c.lastInsertId().toInt();
    if (yeni <= 0)
        return dur();

    if (!ifkCalistir(c, tur,
                     QStringLiteral("Update ") + t +
                         QStringLiteral(" Set iadeBagliFaturaID=:YeniID, iadeBagliFatura_No=:EvrakNo, "
                                        "iadeFaturaDurumKodu=1 Where CariHareketID=:KaynakID"),
                     {{QStringLiteral("YeniID"), yeni},
                      {QStringLiteral("EvrakNo"), ifkBagliNo(g.EvrakNo)},
                      {QStringLiteral("KaynakID"), g.KaynakID}},
                     hata))
        return dur();

    // The lines carry the return's copies; a dispatch note's lines stay with their note.
    ata(satir, "FaturaID", ":YeniID");
    ata(satir, "IslemKodu", ":IslemKodu");
    ata(satir, "IslemTuru", ":IslemTuru");
    ata(satir, "Tarih", ":Tarih");
    ata(satir, "EvrakNo", ":EvrakNo");
    ata(satir, "IrsBaslikID", "0");
    ata(satir, "BagliIrsaliyeHareketID", "0");
    ata(satir, "BagliFaturaID", "0");
    ata(satir, "Faturalandi", "0");
    const QVariantMap sp{{QStringLiteral("YeniID"), yeni},
                         {QStringLiteral("IslemKodu"), islem},
                         {QStringLiteral("IslemTuru"), islem == 0 ? QStringLiteral("SATIŞ Fat. (borç)")
                                                                  : QStringLiteral("ALIŞ Fat. (alacak)")},
                         {QStringLiteral("Tarih"), g.Tarih},
                         {QStringLiteral("EvrakNo"), g.EvrakNo},
                         {QStringLiteral("KaynakID"), g.KaynakID}};
    if (!ifkCalistir(c, tur,
                     ifkKopyaSql(*bilgi, t, satir,
                                 QStringLiteral("Silindi<>True and FaturaID=:KaynakID ORDER BY CariHareketID ASC")),
                     sp, hata))
        return dur();
    if (!islemTx.commit())
        return dur();
    if (yeniID)
        *yeniID = yeni;
    return TIadeOlusturSonuc::Tamam;
}

TIadeYapSonuc IadeFaturasiYap(vn::db::Connection& c, const QString& onEk, int tur, int iadeID, int anaID,
                              QString* hata)
{
    if (iadeID == anaID)
        return TIadeYapSonuc::AyniFatura;
    const QString t = ifkTablo(onEk);
    QSqlQuery q = ifkSorgu(c, tur,
                           QStringLiteral("Select CariHareketID, IslemKodu, EvrakNo From ") + t +
                               QStringLiteral(" Where Silindi=False and HareketTurKodu=2 and CariHareketID>0 and "
                                              "(CariHareketID=:IadeID or CariHareketID=:AnaID)"),
                           {{QStringLiteral("IadeID"), iadeID}, {QStringLiteral("AnaID"), anaID}});
    if (!q.isActive()) {
        if (hata)
            *hata = c.lastError();
        return TIadeYapSonuc::Hata;
    }
    int iadeIslem = -1, anaIslem = -1;
    QString iadeNo, anaNo;
    while (q.next()) {
        if (q.value(0).toInt() == iadeID) {
            iadeIslem = q.value(1).toInt();
            iadeNo = q.value(2).toString();
        } else {
            anaIslem = q.value(1).toInt();
            anaNo = q.value(2).toString();
        }
    }
    q.finish();
    if (iadeIslem < 0 || anaIslem < 0)
        return TIadeYapSonuc::Bulunamadi;
    if (iadeIslem == anaIslem)
        return TIadeYapSonuc::AyniYon;

    vn::db::Transaction islemTx(c);
    const QString guncelle = QStringLiteral("Update ") + t +
                             QStringLiteral(" Set iadeBagliFaturaID=:BagliID, iadeBagliFatura_No=:BagliNo, "
                                            "iadeFaturaDurumKodu=:Durum Where CariHareketID=:ID");
    const auto yaz = [&](int id, int bagliID, const QString& bagliNo, int durum) {
        return ifkCalistir(c, tur, guncelle,
                           {{QStringLiteral("BagliID"), bagliID},
                            {QStringLiteral("BagliNo"), ifkBagliNo(bagliNo)},
                            {QStringLiteral("Durum"), durum},
                            {QStringLiteral("ID"), id}},
                           hata);
    };
    if (!islemTx.ok() || !yaz(iadeID, anaID, anaNo, 2) || !yaz(anaID, iadeID, iadeNo, 1) || !islemTx.commit()) {
        if (hata && hata->isEmpty())
            *hata = c.lastError();
        return TIadeYapSonuc::Hata;
    }
    return TIadeYapSonuc::Tamam;
}

bool IadeBaglantiKopar(vn::db::Connection& c, const QString& onEk, int tur, int anaID, int iadeID, QString* hata)
{
    const QString t = ifkTablo(onEk);
    vn::db::Transaction islemTx(c);
    const auto dur = [&] {
        if (hata && hata->isEmpty())
            *hata = c.lastError();
        return false;
    };
    if (!islemTx.ok())
        return dur();
    const QString guncelle = QStringLiteral("Update ") + t +
                             QStringLiteral(" Set iadeBagliFaturaID=:BagliID, iadeBagliFatura_No=:BagliNo, "
                                            "iadeFaturaDurumKodu=:Durum Where CariHareketID=:ID");
    const auto yaz = [&](int id, int bagliID, const QString& bagliNo, int durum, const QString& ek) {
        return ifkCalistir(c, tur, guncelle + ek,
                           {{QStringLiteral("BagliID"), bagliID},
                            {QStringLiteral("BagliNo"), bagliNo},
                            {QStringLiteral("Durum"), durum},
                            {QStringLiteral("ID"), id}},
                           hata);
    };
    if (iadeID > 0 && !yaz(iadeID, 0, kIfkBosNo, 0, QString()))
        return dur();
    if (anaID > 0) {
        // The newest return left keeps the invoice returned.
        QSqlQuery q = ifkSorgu(c, tur,
                               QStringLiteral("Select CariHareketID, EvrakNo From ") + t +
                                   QStringLiteral(" Where iadeBagliFaturaID=:ID and CariHareketID<>:ID "
                                                  "Order By CariHareketID Desc"),
                               {{QStringLiteral("ID"), anaID}});
        if (!q.isActive())
            return dur();
        const bool kalan = q.next();
        const int kalanID = kalan ? q.value(0).toInt() : 0;
        const QString kalanNo = kalan ? ifkBagliNo(q.value(1).toString()) : kIfkBosNo;
        q.finish();
        // A returned invoice only: a return's own link is not its to lose here.
        if (!yaz(anaID, kalanID, kalanNo, kalan ? 1 : 0, QStringLiteral(" and iadeFaturaDurumKodu<>2")))
            return dur();
    }
    if (!islemTx.commit())
        return dur();
    return true;
}

QString IadeMesaji(TIadeOlusturSonuc s, const QString& evrakNo)
{
    switch (s) {
    case TIadeOlusturSonuc::Tamam:
        return QString();
    case TIadeOlusturSonuc::Bulunamadi:
        return QStringLiteral("İade edilecek fatura bulunamadı!");
    case TIadeOlusturSonuc::HareketYok:
        return QStringLiteral("Aktarılacak Hareket Bulunamadı");
    case TIadeOlusturSonuc::NoMevcut:
        return evrakNo + QStringLiteral(" nolu Fatura Zaten Mevcut");
    case TIadeOlusturSonuc::Hata:
        break;
    }
    return QStringLiteral("İade faturası oluşturulamadı. Hiçbir kayıt değiştirilmedi.");
}

QString IadeMesaji(TIadeYapSonuc s)
{
    switch (s) {
    case TIadeYapSonuc::Tamam:
        return QStringLiteral("İşlem Başarıyla Tamamlandı. Bu fatura artık bir iade faturasıdır.!");
    case TIadeYapSonuc::AyniFatura:
        return QStringLiteral("Aynı faturayı ilişkilendiremezsiniz!");
    case TIadeYapSonuc::AyniYon:
        return QStringLiteral("Alış Faturası > Alış faturası olarak veya \nSatış faturası > Satış faturası olarak iade "
                              "edilemez.!\nAlış Faturasını satış, Satış faturasını Alış olarak kaydedin.");
    case TIadeYapSonuc::Bulunamadi:
        return QStringLiteral("İlişkilendirilecek fatura bulunamadı!");
    case TIadeYapSonuc::Hata:
        break;
    }
    return QStringLiteral("İşlem tamamlanamadı. Hiçbir kayıt değiştirilmedi.");
}
