/*
 * Drives one till receipt on top of TBelge, adding the day's number, the handling of scans and the
 * clean-up of empty receipts. YeniFis puts the cashier into a header still in insert, and
 * BaslikKaydet posts it, drawing a number under a lock when it has none. BarkodOkut and StokEkle
 * refuse work until that header is written; they then raise an existing line's Miktar or leave a
 * new line to the caller's lookup. FisKapat ends the sequence. A call made out of order gets a
 * Reddet with no text.
 */
#include "documents/PerakendeBelge.h"

#include "common/Kilit.h"
#include "core/Baglam.h"
#include "documents/PerakendeKurali.h"
#include "platform/db/Connection.h"

#include <QDateTime>

const TBelgeTanim& TPerakendeBelge::Tanimi()
{
    // No user right: the cashier's own edit right decides (PerkDuzeltmeDurumu).
    static const TBelgeTanim t{TBelgeTuru::Perakende,
                               QString(),
                               QString(),
                               false,
                               false,
                               &PerkBaslikToplamSorgusu,
                               &PerkGeriYaz};
    return t;
}

TPerakendeBelge::TPerakendeBelge() : TBelge(Tanimi())
{
    AdoFatura.addCalculatedField(QStringLiteral("HSBIslemTuru"), vn::db::DataType::String);
    // Derived from IslemKodu whenever the fields are calculated: 0 reads as a sale, any other
    // value as a return.
    AdoFatura.onCalcFields = [](vn::db::Dataset& ds) {
        ds.field(QStringLiteral("HSBIslemTuru"))
            .setValue(ds.field(QStringLiteral("IslemKodu")).asInteger() != 0 ? QStringLiteral("Perakende Satış İade")
                                                                              : QStringLiteral("Perakende Satış"));
    };
}

TSonuc TPerakendeBelge::YeniFis(int kasiyerID, const QString& unvan)
{
    // Only a header still in insert is accepted, so an existing receipt cannot be given to another
    // cashier through this method.
    if (SaltOkunur() || kasiyerID <= 0 || AdoFatura.state() != vn::db::DatasetState::Insert)
        return TSonuc::Reddet({});
    AdoFatura.field(QStringLiteral("CariID")).setValue(kasiyerID);
    AdoFatura.field(QStringLiteral("ChUnvan")).setValue(unvan);
    AdoFatura.field(QStringLiteral("HSB_Unvan")).setValue(unvan);
    return BaslikKaydet();
}

TSonuc TPerakendeBelge::BaslikKaydet()
{
    // With no edit pending there is nothing to post, and that counts as success.
    if (!AdoFatura.isEditing())
        return TSonuc::Basarili();
    // A header that already has its number keeps it and needs no lock; only an empty one goes
    // through the draw below.
    if (!AdoFatura.field(QStringLiteral("EvrakNo")).asString().isEmpty())
        return TBelge::BaslikKaydet();
    const TBaglam& b = Baglam();
    TSonuc sonuc = TSonuc::Basarili();
    QString hata, sql;
    // The number read and the header written under one lock: the next till
    // waits and reads this one. Run once: a post is not undone by a rollback.
    const bool tamam = KilitliIslem(
        *b.baglanti, b.onEk + QStringLiteral("CariHareket"), QStringLiteral("PerkFisNo"),
        [&] {
            const int islem = AdoFatura.field(QStringLiteral("IslemKodu")).asInteger();
            const QDate gun = AdoFatura.field(QStringLiteral("Tarih")).asDateTime().date();
            // IslemKodu is part of the draw, so sales and returns count separately. An invalid
            // date falls back to today because the query needs a real day for its range.
            const TDegerSonuc<QString> no = fnkPerkFisNoTXT(b, islem, gun.isValid() ? gun : QDate::currentDate());
            if (!no) {
                // The reason is kept outside the lambda, since the lambda itself can only report
                // true or false.
                sonuc = no;
                return false;
            }
            AdoFatura.field(QStringLiteral("EvrakNo")).setValue(no.deger);
            sonuc = TBelge::BaslikKaydet();
            return bool(sonuc);
        },
        &hata, &sql, 1);
    // sonuc still being a success here means that neither the draw nor the post reported the
    // failure, so the message comes from the lock or the transaction itself.
    if (!tamam && sonuc)
        sonuc = TSonuc::Veri(hata, sql);
    if (!tamam && AdoFatura.isEditing())
        // The number goes with the transaction; the next post draws again.
        AdoFatura.field(QStringLiteral("EvrakNo")).setValue(QString());
    return sonuc;
}

TSonuc TPerakendeBelge::OtoNoVer(bool kodBossaVer)
{
    // With kodBossaVer a box holding only blanks counts as empty and still gets a number.
    if (SaltOkunur() || !AdoFatura.isOpen() ||
        (kodBossaVer && !AdoFatura.field(QStringLiteral("EvrakNo")).asString().trimmed().isEmpty()))
        return TSonuc::Reddet({});
    if (!AdoFatura.isEditing() && !AdoFatura.edit())
        return TSonuc::Reddet({});
    const TDegerSonuc<QString> no =
        fnkPerkFisNoTXT(Baglam(), AdoFatura.field(QStringLiteral("IslemKodu")).asInteger(),
                        AdoFatura.field(QStringLiteral("Tarih")).asDateTime().date());
    if (!no)
        return no;
    AdoFatura.field(QStringLiteral("EvrakNo")).setValue(no.deger);
    return TSonuc::Basarili();
}

TSonuc TPerakendeBelge::BarkodOkut(const QString& metin, const std::function<bool(const QString&)>& bul)
{
    if (SaltOkunur() || !Yazildi() || metin.isEmpty())
        return TSonuc::Reddet({});
    if (!ADOStokHareket.isOpen())
        if (TSonuc s = SatirlariAc(); !s)
            return s;
    const TDegerSonuc<int> satir = PerkSatirBul(Baglam(), ADOStokHareket, metin);
    if (!satir)
        return satir;
    if (satir.deger > 0) {
        // The line being worked on is posted before the cursor leaves it; if that post fails, the
        // scan stops without raising anything.
        if (TSonuc s = SatirKaydet(); !s)
            return s;
        ADOStokHareket.setRecNo(satir.deger);
        ADOStokHareket.edit();
        vn::db::Field& m = ADOStokHareket.field(QStringLiteral("Miktar"));
        // Read and written on the row just put into edit, so a line with Miktar 2 becomes 3.
        m.setValue(m.asFloat() + 1);
        return TSonuc::Basarili();
    }
    // The empty line an open list starts with takes the scan.
    const bool bos = ADOStokHareket.state() == vn::db::DatasetState::Insert &&
                     ADOStokHareket.field(QStringLiteral("StokID")).asInteger() == 0;
    if (!bos)
        if (TSonuc s = SatirEkle(); !s)
            return s;
    bul(metin);
    return TSonuc::Basarili();
}

TSonuc TPerakendeBelge::StokEkle(int stokID, const std::function<bool(int)>& bul)
{
    if (SaltOkunur() || !Yazildi() || stokID <= 0)
        return TSonuc::Reddet({});
    if (!ADOStokHareket.isOpen())
        if (TSonuc s = SatirlariAc(); !s)
            return s;
    // Same course as BarkodOkut, but the line is matched by its StokID, so no barcode comparison
    // and no card query is involved.
    if (const int r = PerkStokSatiriBul(ADOStokHareket, stokID); r > 0) {
        if (TSonuc s = SatirKaydet(); !s)
            return s;
        ADOStokHareket.setRecNo(r);
        ADOStokHareket.edit();
        vn::db::Field& m = ADOStokHareket.field(QStringLiteral("Miktar"));
        m.setValue(m.asFloat() + 1);
        return TSonuc::Basarili();
    }
    // An insert row without a card is reused; adding another would leave a blank line behind.
    const bool bos = ADOStokHareket.state() == vn::db::DatasetState::Insert &&
                     ADOStokHareket.field(QStringLiteral("StokID")).asInteger() == 0;
    if (!bos)
        if (TSonuc s = SatirEkle(); !s)
            return s;
    bul(stokID);
    return TSonuc::Basarili();
}

TSonuc TPerakendeBelge::FisKapat()
{
    // Both values are taken before Kapat, so the clean-up does not depend on the state the closing
    // leaves.
    const int id = Yazildi() ? BaslikID() : 0;
    const bool saltOkunur = SaltOkunur();
    TSonuc sonuc = Kapat(true);
    // Runs even when Kapat failed, but its own error is returned only if the closing succeeded:
    // the first failure is the one reported.
    if (!saltOkunur && id > 0)
        if (TSonuc s = PerkBosFisSil(Baglam(), id); !s && sonuc)
            sonuc = s;
    return sonuc;
}
