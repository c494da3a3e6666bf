/*
 * Links invoices to their returns in the CariHareket table and builds a return out of an invoice.
 * A link is kept on both rows: each holds the other's id and number, with iadeFaturaDurumKodu 1 on
 * the returned invoice and 2 on the return. IadeFaturaOlustur copies header, lines and serial rows
 * in one transaction, IadeFaturasiYap links two invoices that already exist, and IadeBaglantiKopar
 * cuts a link again. Problems come back as result values, Reddet for a broken rule and Veri for a
 * failed statement.
 */
#include "documents/IadeFaturaKurali.h"

#include "core/Baglam.h"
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

// Statements run directly in this unit pass through here once. ifkCalistir does it by itself, so
// its callers hand it the raw text.
QString ifkMetin(const TBaglam& b, const QString& sql)
{
    return TFonkDB::MSSQLSorgu(sql, b.tur);
}

TSonuc ifkBaglantiYok()
{
    return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
}

TSonuc ifkCalistir(const TBaglam& b, const QString& sql, const QVariantMap& p)
{
    const QString s = ifkMetin(b, sql);
    if (b.baglanti->exec(s, p))
        return TSonuc::Basarili();
    // The error carries the converted text, which is the statement that was really sent.
    return TSonuc::Veri(b.baglanti->lastError(), s);
}

// "Insert Into t (every stored column but the id) Select ... From t Where
// <kosul>", a column's value taken from the expression given for it (by
// lower-case name) instead of the source row.
QString ifkKopyaSql(const vn::db::TableInfo& t, const QString& tablo, const QHash<QString, QString>& yerine,
                    const QString& kosul)
{
    QStringList alanlar, degerler;
    for (const vn::db::ColumnInfo& k : t.columns) {
        // The identity column is left out of both lists, so the database gives the copy an id of
        // its own.
        if (k.identity)
            continue;
        alanlar << k.name;
        // A column without an entry stands for itself and is copied unchanged. With "borc" mapped
        // to "Alacak", the target column Borc is filled from the source's Alacak. The keys must be
        // lower case, or the lookup misses them and the source value is copied.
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
        // Both directions are entered, so the pair trades places: a source line with Borc 100 and
        // Alacak 0 is copied with Borc 0 and Alacak 100. The expressions read the source row, so
        // neither value overwrites the other.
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

// The ids of an invoice's live lines, in order.
TDegerSonuc<QList<int>> ifkSatirlar(const TBaglam& b, int faturaID)
{
    const QString sql = ifkMetin(b, QStringLiteral("Select CariHareketID From ") + ifkTablo(b.onEk) +
                                        QStringLiteral(" Where Silindi<>True and FaturaID=:ID Order By CariHareketID"));
    QSqlQuery q = b.baglanti->query(sql, QVariantMap{{QStringLiteral("ID"), faturaID}});
    // An inactive query is a failed statement; an invoice without live lines is a success with an
    // empty list.
    if (!q.isActive())
        return TSonuc::Veri(b.baglanti->lastError(), sql);
    QList<int> l;
    while (q.next())
        l << q.value(0).toInt();
    return l;
}

// The serial rows of the returned lines go with the return's lines in its
// direction: a sale given back brings its numbers back into stock, a
// purchase given back takes them out. The lines were copied in order, so the
// n-th line of the return is the copy of the n-th line returned.
TSonuc ifkSeriNolariGotur(const TBaglam& b, int kaynakID, int iadeID, int islem, const QDateTime& tarih)
{
    const TDegerSonuc<QList<int>> eski = ifkSatirlar(b, kaynakID);
    if (!eski)
        return eski;
    const TDegerSonuc<QList<int>> yeni = ifkSatirlar(b, iadeID);
    if (!yeni)
        return yeni;
    // The lines are paired by position only, so a different count means the pairs cannot be relied
    // on. The error makes the caller leave before its commit.
    if (eski.deger.size() != yeni.deger.size())
        return TSonuc::Veri(QStringLiteral("İade satırları kaynak satırlarla eşleşmedi."), QString());
    const QString sn = b.onEk + QStringLiteral("StokSeriNoHareket");
    // The source's serial rows stay as they are; the return gets new rows. The placeholders are
    // filled by position: the return's line id, its direction, its date, the return's header id,
    // and last the source line whose serial rows are read.
    const QString sql = ifkMetin(
        b, QStringLiteral("Insert Into ") + sn +
               QStringLiteral(" (SeriNoTXT, StokID, CariHareketID, IslemKodu, DirektGiris, CariID, Tarih, Unvan, "
                              "StokAdi, GarantiGun, BagliFaturaID) Select SeriNoTXT, StokID, ?, ?, 0, CariID, ?, "
                              "Unvan, StokAdi, GarantiGun, ? From ") +
               sn + QStringLiteral(" Where CariHareketID=? Order By SeriNoID"));
    vn::db::Connection& c = *b.baglanti;
    // The statement is prepared once and run again for each pair of lines with new values.
    QSqlQuery q = c.prepare(sql);
    if (!c.lastError().isEmpty())
        return TSonuc::Veri(c.lastError(), sql);
    for (int i = 0; i < eski.deger.size(); ++i) {
        c.bind(q, {yeni.deger[i], islem, tarih, iadeID, eski.deger[i]});
        const bool tamam = c.execPrepared(q);
        // The statement is released after each run, on failure too, before it is bound again or
        // left.
        q.finish();
        if (!tamam)
            return TSonuc::Veri(c.lastError(), sql);
    }
    return TSonuc::Basarili();
}

}  // namespace

int IadePanelNo(int iadeFaturaDurumKodu)
{
    // States 1 and 2 are returned as they are; every other value, such as 0 or 3, gives 0.
    return iadeFaturaDurumKodu == 1 || iadeFaturaDurumKodu == 2 ? iadeFaturaDurumKodu : 0;
}

Query IadeListeSorgusu(const QString& onEk, int faturaID)
{
    // The condition above 0 keeps an id of 0 from matching all the rows whose link is 0. Rows
    // flagged as deleted are returned as well, with Silindi among the columns to tell them apart.
    return {QStringLiteral("Select CariHareketID,CariId,IslemKodu,Tarih,EvrakNo,NetTutar,iadeBagliFaturaID,"
                           "iadeBagliFatura_No,iadeFaturaDurumKodu,Silindi from ") +
                ifkTablo(onEk) + QStringLiteral(" Where iadeBagliFaturaID>0 and iadeBagliFaturaID=:FaturaID"),
            {{QStringLiteral("FaturaID"), faturaID}}};
}

Query IadeKaynakSorgusu(const QString& onEk, int faturaID)
{
    // Only a live row with a positive id is found, so an id of 0 gives an empty result. The kind
    // of the row is not checked here; IadeFaturaOlustur does that when it builds.
    return {QStringLiteral("Select * from ") + ifkTablo(onEk) +
                QStringLiteral(" Where Silindi=False and CariHareketId>0 and CariHareketId=:ID"),
            {{QStringLiteral("ID"), faturaID}}};
}

Query IadeSecimSorgusu(const QString& onEk, int tur, int islemKodu, const QString& evrakNo)
{
    // Only invoices outside any return link are offered. The state may be NULL as well as 0, and a
    // comparison with 0 alone would drop the NULL rows.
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
    // The id breaks ties between invoices of the same date, so the order is fixed and the newer
    // row comes first.
    f.Siralama = QStringLiteral("Tarih DESC, CariHareketID DESC");
    return BelgeListeSorgusu(t, f, onEk, tur);
}

// Takes the returned mark off an invoice that no row names as its source any more. True means that
// the mark was removed; false means that there was nothing to do, which covers an id of 0 or less,
// an unknown id, another state and an invoice that still has a return.
TDegerSonuc<bool> IadeDurumYenile(const TBaglam& b, int faturaID)
{
    if (faturaID <= 0)
        return false;
    if (!b.baglanti)
        return ifkBaglantiYok();
    const QString t = ifkTablo(b.onEk);
    const QVariantMap id{{QStringLiteral("ID"), faturaID}};
    const QString sql = ifkMetin(b, QStringLiteral("Select iadeFaturaDurumKodu, (Select Count(*) From ") + t +
                                        QStringLiteral(" R Where R.iadeBagliFaturaID=:ID) From ") + t +
                                        QStringLiteral(" Where CariHareketID=:ID"));
    QSqlQuery q = b.baglanti->query(sql, id);
    if (!q.isActive())
        return TSonuc::Veri(b.baglanti->lastError(), sql);
    // The mark goes only when the state is 1 and the count is 0. A state of 1 with one return
    // left, or a state of 2 with none, is kept; a NULL state reads as 0 and is kept too.
    if (!q.next() || q.value(0).toInt() != 1 || q.value(1).toInt() != 0)
        return false;
    // The read is ended before the same table is written.
    q.finish();
    // The state is tested again in the update, so a row that stopped being 1 after the read is not
    // overwritten. The link id and number are left as they are.
    TSonuc yazildi = ifkCalistir(
        b,
        QStringLiteral("Update ") + t +
            QStringLiteral(" Set iadeFaturaDurumKodu=0 Where iadeFaturaDurumKodu=1 and CariHareketID=:ID"),
        id);
    if (!yazildi)
        return yazildi;
    return true;
}

// Tells whether a live invoice header has this id; a line's id does not count, as HareketTurKodu
// must be 2. A failed statement is returned as an error, not as false.
TDegerSonuc<bool> IadeFaturaVar(const TBaglam& b, int faturaID)
{
    if (!b.baglanti)
        return ifkBaglantiYok();
    const QString sql = ifkMetin(b, QStringLiteral("Select CariHareketID From ") + ifkTablo(b.onEk) +
                                        QStringLiteral(" Where Silindi=False and HareketTurKodu=2 and CariHareketID>0 "
                                                       "and CariHareketID=:ID"));
    QSqlQuery q = b.baglanti->query(sql, QVariantMap{{QStringLiteral("ID"), faturaID}});
    if (!q.isActive())
        return TSonuc::Veri(b.baglanti->lastError(), sql);
    return q.next();
}

QString IadeNumaraSerisi(int kaynakIslemKodu)
{
    // The series follows the direction of the source invoice, not the opposite direction that the
    // return gets.
    return kaynakIslemKodu != 0 ? QStringLiteral("AlisFaturaNo") : QStringLiteral("SatisFaturaNo");
}

TDegerSonuc<int> IadeFaturaOlustur(const TBaglam& b, const TIadeGirdi& g)
{
    if (!b.baglanti)
        return ifkBaglantiYok();
    vn::db::Connection& c = *b.baglanti;
    const QString t = ifkTablo(b.onEk);
    const QVariantMap kaynakID{{QStringLiteral("ID"), g.KaynakID}};
    // One read brings the direction, the number and the count of live lines, so everything that
    // can refuse the build is known before a row is written.
    const QString sql = ifkMetin(b, QStringLiteral("Select IslemKodu, EvrakNo, (Select Count(*) From ") + t +
                                        QStringLiteral(" L Where L.Silindi<>True and L.FaturaID=:ID) From ") + t +
                                        QStringLiteral(" Where Silindi=False and HareketTurKodu=2 and "
                                                       "CariHareketID>0 and CariHareketID=:ID"));
    QSqlQuery q = c.query(sql, kaynakID);
    if (!q.isActive())
        return TSonuc::Veri(c.lastError(), sql);
    if (!q.next())
        return TSonuc::Reddet(QStringLiteral("İade edilecek fatura bulunamadı!"));
    const int kaynakIslem = q.value(0).toInt();
    const QString kaynakNo = q.value(1).toString();
    const int satirSayisi = q.value(2).toInt();
    q.finish();
    // A header without live lines is refused, as its return would be empty.
    if (satirSayisi == 0)
        return TSonuc::Reddet(QStringLiteral("Aktarılacak Hareket Bulunamadı"));
    // The return runs against its source: a sale (0) gives a 1, and any other value gives a 0.
    const int islem = kaynakIslem == 0 ? 1 : 0;
    // A sales return takes a number no other live sales invoice has.
    const TDegerSonuc<int> ayniNo = FaturaEvrakNoBul(b, g.EvrakNo, 0, islem);
    if (!ayniNo)
        return ayniNo;
    if (ayniNo.deger != 0)
        return TSonuc::Reddet(g.EvrakNo + QStringLiteral(" nolu Fatura Zaten Mevcut"));
    // The column list comes from the table itself, so a column missing from the maps below is
    // still copied, with the source's value.
    const vn::db::TableInfo* bilgi = c.tableInfo(t);
    if (!bilgi)
        return TSonuc::Veri(c.lastError(), QString());

    // From here on every failure returns before commit, so header, link, lines and serial rows are
    // kept together or not at all.
    vn::db::Transaction islemTx(c);
    if (!islemTx.ok())
        return TSonuc::Veri(c.lastError(), QString());

    QHash<QString, QString> baslik;
    const auto ata = [](QHash<QString, QString>& h, const char* alan, const char* deger) {
        h.insert(QString::fromLatin1(alan).toLower(), QString::fromLatin1(deger));
    };
    ifkYonuCevir(baslik);
    // The lines' map must be taken at this point, when it holds only the swapped columns. Taken
    // later, it would also carry the header's kind, description and link values into every line.
    QHash<QString, QString> satir = baslik;
    ata(baslik, "HareketTurKodu", "2");
    ata(baslik, "HareketTurAdi", ":HareketTurAdi");
    ata(baslik, "Tarih", ":Tarih");
    ata(baslik, "Aciklama", ":Aciklama");
    ata(baslik, "EvrakNo", ":EvrakNo");
    ata(baslik, "IslemKodu", ":IslemKodu");
    ata(baslik, "IslemTuru", ":IslemTuru");
    ata(baslik, "iadeBagliFatura_No", ":KaynakNo");
    // State 2 marks the new row as a return; the source gets state 1 further down.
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
    // KaynakID serves twice in this statement, as the value of the link column and as the row to
    // copy.
    TSonuc yazildi = ifkCalistir(b, ifkKopyaSql(*bilgi, t, baslik, QStringLiteral("CariHareketID=:KaynakID")), bp);
    if (!yazildi)
        return yazildi;
    // The id has to be read before another insert runs on this connection. The source's link, the
    // lines and the serial rows all depend on it, so a missing id ends the build.
    const int yeni = c.lastInsertId().toInt();
    if (yeni <= 0)
        return TSonuc::Veri(c.lastError(), QString());

    // The source points to the return just made. When it already had one, the link moves to the
    // new return, while the older return keeps its own link to the source.
    yazildi = ifkCalistir(b,
                          QStringLiteral("Update ") + t +
                              QStringLiteral(" Set iadeBagliFaturaID=:YeniID, iadeBagliFatura_No=:EvrakNo, "
                                             "iadeFaturaDurumKodu=1 Where CariHareketID=:KaynakID"),
                          {{QStringLiteral("YeniID"), yeni},
                           {QStringLiteral("EvrakNo"), ifkBagliNo(g.EvrakNo)},
                           {QStringLiteral("KaynakID"), g.KaynakID}});
    if (!yazildi)
        return yazildi;

    // The lines carry the return's copies; a dispatch note's lines stay with their note.
    ata(satir, "FaturaID", ":YeniID");
    ata(satir, "IslemKodu", ":IslemKodu");
    ata(satir, "IslemTuru", ":IslemTuru");
    ata(satir, "Tarih", ":Tarih");
    ata(satir, "EvrakNo", ":EvrakNo");
    // These references are set to 0 so that the copied lines do not claim the dispatch notes or
    // invoices tied to the source's lines.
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
    yazildi = ifkCalistir(
        b, ifkKopyaSql(*bilgi, t, satir, QStringLiteral("Silindi<>True and FaturaID=:KaynakID ORDER BY CariHareketID ASC")),
        sp);
    if (!yazildi)
        return yazildi;
    // This needs the copied lines to be in place, and it runs inside the same transaction.
    yazildi = ifkSeriNolariGotur(b, g.KaynakID, yeni, islem, g.Tarih);
    if (!yazildi)
        return yazildi;
    if (!islemTx.commit())
        return TSonuc::Veri(c.lastError(), QString());
    return yeni;
}

// Marks one existing invoice as the return of another. Both must be live headers of opposite
// directions; no line, stock or amount column changes, only the three link columns of the two
// rows.
TSonuc IadeFaturasiYap(const TBaglam& b, int iadeID, int anaID)
{
    // Equal ids are refused first, since one row cannot hold both states and the loop below could
    // fill only one side.
    if (iadeID == anaID)
        return TSonuc::Reddet(QStringLiteral("Aynı faturayı ilişkilendiremezsiniz!"));
    if (!b.baglanti)
        return ifkBaglantiYok();
    vn::db::Connection& c = *b.baglanti;
    const QString t = ifkTablo(b.onEk);
    const QString sql = ifkMetin(b, QStringLiteral("Select CariHareketID, IslemKodu, EvrakNo From ") + t +
                                        QStringLiteral(" Where Silindi=False and HareketTurKodu=2 and CariHareketID>0 "
                                                       "and (CariHareketID=:IadeID or CariHareketID=:AnaID)"));
    QSqlQuery q = c.query(sql, QVariantMap{{QStringLiteral("IadeID"), iadeID}, {QStringLiteral("AnaID"), anaID}});
    if (!q.isActive())
        return TSonuc::Veri(c.lastError(), sql);
    // The value -1 stands for a row that was not found. A missing, deleted or non-header id leaves
    // its side at -1 and is refused below.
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
        return TSonuc::Reddet(QStringLiteral("İlişkilendirilecek fatura bulunamadı!"));
    // A return must run against its source, so two sales or two purchases cannot be linked.
    if (iadeIslem == anaIslem)
        return TSonuc::Reddet(QStringLiteral("Alış Faturası > Alış faturası olarak veya \nSatış faturası > Satış "
                                             "faturası olarak iade edilemez.!\nAlış Faturasını satış, Satış faturasını "
                                             "Alış olarak kaydedin."));

    vn::db::Transaction islemTx(c);
    if (!islemTx.ok())
        return TSonuc::Veri(c.lastError(), QString());
    const QString guncelle = QStringLiteral("Update ") + t +
                             QStringLiteral(" Set iadeBagliFaturaID=:BagliID, iadeBagliFatura_No=:BagliNo, "
                                            "iadeFaturaDurumKodu=:Durum Where CariHareketID=:ID");
    // Both sides go through the same statement, with the other's number cut to the length of the
    // link column.
    const auto yaz = [&](int id, int bagliID, const QString& bagliNo, int durum) {
        return ifkCalistir(b, guncelle,
                           {{QStringLiteral("BagliID"), bagliID},
                            {QStringLiteral("BagliNo"), ifkBagliNo(bagliNo)},
                            {QStringLiteral("Durum"), durum},
                            {QStringLiteral("ID"), id}});
    };
    TSonuc yazildi = yaz(iadeID, anaID, anaNo, 2);
    // The second row is written only if the first succeeded; after a failure in either, the commit
    // is not reached.
    if (yazildi)
        yazildi = yaz(anaID, iadeID, iadeNo, 1);
    if (!yazildi)
        return yazildi;
    if (!islemTx.commit())
        return TSonuc::Veri(c.lastError(), QString());
    return TSonuc::Basarili(QStringLiteral("İşlem Başarıyla Tamamlandı. Bu fatura artık bir iade faturasıdır.!"));
}

// Cuts the link between an invoice and its return. Either id may be 0 to leave that side out,
// which lets a caller clear one row alone.
TSonuc IadeBaglantiKopar(const TBaglam& b, int anaID, int iadeID)
{
    if (!b.baglanti)
        return ifkBaglantiYok();
    vn::db::Connection& c = *b.baglanti;
    const QString t = ifkTablo(b.onEk);
    vn::db::Transaction islemTx(c);
    if (!islemTx.ok())
        return TSonuc::Veri(c.lastError(), QString());
    const QString guncelle = QStringLiteral("Update ") + t +
                             QStringLiteral(" Set iadeBagliFaturaID=:BagliID, iadeBagliFatura_No=:BagliNo, "
                                            "iadeFaturaDurumKodu=:Durum Where CariHareketID=:ID");
    // The number is written as given, so the caller cuts it first; ek adds a further condition for
    // one of the two updates.
    const auto yaz = [&](int id, int bagliID, const QString& bagliNo, int durum, const QString& ek) {
        return ifkCalistir(b, guncelle + ek,
                           {{QStringLiteral("BagliID"), bagliID},
                            {QStringLiteral("BagliNo"), bagliNo},
                            {QStringLiteral("Durum"), durum},
                            {QStringLiteral("ID"), id}});
    };
    // The return is cleared first, so the search below no longer finds it among the invoice's
    // remaining returns.
    if (iadeID > 0) {
        TSonuc yazildi = yaz(iadeID, 0, kIfkBosNo, 0, QString());
        if (!yazildi)
            return yazildi;
    }
    if (anaID > 0) {
        // The newest return left keeps the invoice returned.
        const QString sql = ifkMetin(b, QStringLiteral("Select CariHareketID, EvrakNo From ") + t +
                                            QStringLiteral(" Where iadeBagliFaturaID=:ID and CariHareketID<>:ID "
                                                           "Order By CariHareketID Desc"));
        QSqlQuery q = c.query(sql, QVariantMap{{QStringLiteral("ID"), anaID}});
        if (!q.isActive())
            return TSonuc::Veri(c.lastError(), sql);
        // If invoice 10 has returns 21 and 25 and 25 is cut, 10 points to 21 and stays in state 1.
        // When 21 is cut as well, no row is left and 10 goes back to link 0 and state 0.
        const bool kalan = q.next();
        const int kalanID = kalan ? q.value(0).toInt() : 0;
        const QString kalanNo = kalan ? ifkBagliNo(q.value(1).toString()) : kIfkBosNo;
        q.finish();
        // A returned invoice only: a return's own link is not its to lose here.
        TSonuc yazildi = yaz(anaID, kalanID, kalanNo, kalan ? 1 : 0, QStringLiteral(" and iadeFaturaDurumKodu<>2"));
        if (!yazildi)
            return yazildi;
    }
    if (!islemTx.commit())
        return TSonuc::Veri(c.lastError(), QString());
    return TSonuc::Basarili();
}

QString IadeOlusturHataMesaji()
{
    return QStringLiteral("İade faturası oluşturulamadı. Hiçbir kayıt değiştirilmedi.");
}

QString IadeYapHataMesaji()
{
    return QStringLiteral("İşlem tamamlanamadı. Hiçbir kayıt değiştirilmedi.");
}
