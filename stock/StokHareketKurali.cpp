/*
 * Completes a stock row as a posting: it works out the amounts, puts them on the debit or credit
 * and the incoming or outgoing side, and fills in the text and the document number.
 * StokHareketIsle is the centre and leaves the row unposted; StokHareketKaydet checks the row,
 * calls it and then posts. The TStokIsleSecenek presets decide which optional steps run. Values
 * are written through a helper that skips columns the dataset does not have, so one rule serves
 * datasets with different columns. The remaining functions fill a new row, copy a card into it and
 * build or run the dialog's statements.
 */
#include "stock/StokHareketKurali.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "core/Numaralama.h"
#include "platform/db/Connection.h"

#include <QSqlQuery>

using vn::db::Dataset;

// The account given here replaces whatever CariID the row holds when StokHareketIsle runs; the
// other options keep their defaults.
TStokIsleSecenek TStokIsleSecenek::Devir(int devirCariID)
{
    TStokIsleSecenek s;
    s.CariID = devirCariID;
    return s;
}

// An empty description becomes the bare card name. VarsayilanAciklama has to be off for that: it
// runs earlier and would fill the text first, leaving nothing empty for AciklamaStokAdi. No
// document number is drawn.
TStokIsleSecenek TStokIsleSecenek::HareketCari()
{
    TStokIsleSecenek s;
    s.VarsayilanAciklama = false;
    s.AciklamaStokAdi = true;
    s.KasaBankaAdiYaz = false;
    s.EvrakNoVer = false;
    return s;
}

TStokIsleSecenek TStokIsleSecenek::TransferVeExcel()
{
    TStokIsleSecenek s;
    s.KasaBankaAdiYaz = false;
    s.EvrakNoVer = false;
    return s;
}

// Starts from the transfer preset, so no document number is drawn and KasaBankaAdi is left alone.
// Setting UretimBaslik is what switches StokHareketIsle to its production branches.
TStokIsleSecenek TStokIsleSecenek::UretimSatiri(const Uretim& baslik)
{
    TStokIsleSecenek s = TransferVeExcel();
    s.UretimBaslik = baslik;
    return s;
}

namespace {

// A column the dataset lacks is skipped without a sign, so a misspelled name would go unnoticed
// too.
void stkYaz(Dataset& ds, const char* alan, const QVariant& deger)
{
    if (vn::db::Field* f = ds.findField(QString::fromLatin1(alan)))
        f->setValue(deger);
}

// A missing column reads as empty text, so the isEmpty checks below cannot tell it from an empty
// one.
QString stkMetin(Dataset& ds, const char* alan)
{
    vn::db::Field* f = ds.findField(QString::fromLatin1(alan));
    return f ? f->asString() : QString();
}

}  // namespace

TSonuc StokHareketIsle(const TBaglam& b, Dataset& satir, const TStokIsleSecenek& secenek)
{
    // The row has to be in edit mode before the first value is written; a row already being edited
    // or inserted is left in that state.
    if (!satir.isEditing())
        satir.edit();
    const auto& u = secenek.UretimBaslik;
    if (secenek.CariID)
        stkYaz(satir, "CariID", *secenek.CariID);
    if (u) {
        stkYaz(satir, "FaturaID", u->FaturaID);
        stkYaz(satir, "Tarih", u->Tarih);
        stkYaz(satir, "HareketTurKodu", 9);
        stkYaz(satir, "HareketTurAdi", QStringLiteral("ÜRETİM-HAREKET"));
    }

    // Step 1: the full form's figures.
    const TStokSatirGirdi g = TfonkStok::SatirGirdisi(satir);
    // Computed from the input taken from the row just before, so the figures written below do not
    // feed back into it. The general discount rate comes from the production header and is 0 for
    // other rows.
    const TStokSatirSonuc r =
        StokSatirHesapla(g, TStokSatirSecenek::TamBicim(u ? u->IskGenelOran1 : 0.0));
    // The results are optional values; one that was not computed is stored as 0 and does not leave
    // an old figure in the row. Tutar and NetTutar both receive the net amount.
    const double net = r.HSBNetTutar.value_or(0);
    stkYaz(satir, "Tutar", net);
    stkYaz(satir, "NetTutar", net);
    stkYaz(satir, "TutarKDVHaric", r.HSBAraToplam.value_or(0));
    stkYaz(satir, "TutarKDVDahil", r.HSBKdvDahilFiyat.value_or(0));
    stkYaz(satir, "KDVTutar", r.HSBKdvTutar.value_or(0));
    stkYaz(satir, "IskontoTutar", r.HSBIskontoTutar.value_or(0));
    stkYaz(satir, "OIVTutar", r.HSBOIVTutar.value_or(0));
    stkYaz(satir, "OTVTutar", r.HSBOTVTutar.value_or(0));
    stkYaz(satir, "TevkifatTutar", r.HSBTevkifatTutar.value_or(0));
    if (u)
        stkYaz(satir, "DepoID", u->DepoID);

    // Steps 2 and 3: the direction's side.
    const int islem = satir.field(QStringLiteral("IslemKodu")).asInteger();
    const double miktar = g.Miktar;
    // A production row gets its text rewritten on each run, so it follows the quantity. Other rows
    // get one only if the preset allows it and the description is empty, which preserves what the
    // user typed.
    const auto aciklama = [&](const QString& onTxt) {
        if (u) {
            stkYaz(satir, "Aciklama", onTxt + stkMetin(satir, "StokAdi") + u' ' + StokMiktarMetni(miktar) + u'-' +
                                          stkMetin(satir, "StokBirim"));
        } else if (secenek.VarsayilanAciklama && stkMetin(satir, "Aciklama").isEmpty()) {
            stkYaz(satir, "Aciklama", onTxt + stkMetin(satir, "StokAdi") + u' ' + StokMiktarMetni(miktar) + u'-' +
                                          stkMetin(satir, "StokBirim"));
        }
    };
    // With another IslemKodu the amounts above are still stored, but the sides, IslemTuru and the
    // default description stay as they were.
    if (islem == 0 || islem == 1) {
        const bool satis = islem == 0;
        // A sale of 3 pieces at net 360 gives Borc 360, CikanStokMik 3 and CikanStokTutar 360; a
        // purchase puts the same figures into Alacak and the incoming columns. The opposite side
        // is written as 0 so that changing a row's direction does not leave the old amounts
        // behind.
        stkYaz(satir, "Borc", satis ? net : 0.0);
        stkYaz(satir, "Alacak", satis ? 0.0 : net);
        stkYaz(satir, "GirenStokMik", satis ? 0.0 : miktar);
        stkYaz(satir, "CikanStokMik", satis ? miktar : 0.0);
        stkYaz(satir, "GirenStokTutar", satis ? 0.0 : net);
        stkYaz(satir, "CikanStokTutar", satis ? net : 0.0);
        if (u) {
            stkYaz(satir, "IslemTuru", satis ? QStringLiteral("ÜRETİM-ÇIKIŞ") : QStringLiteral("ÜRETİM-GİRİŞ"));
            aciklama(satis ? QStringLiteral("Üretim -") : QStringLiteral("Üretim - "));
        } else {
            stkYaz(satir, "IslemTuru", satis ? QStringLiteral("MAL SATIŞ (B)") : QStringLiteral("MAL ALIŞ (A)"));
            aciklama(satis ? QStringLiteral("SATIŞ- ") : QStringLiteral("ALIŞ- "));
        }
    }

    // Step 4: a stock row is an open-account posting.
    stkYaz(satir, "OdemeKodu", 0);
    stkYaz(satir, "OdemeSekli", QStringLiteral("AÇIK HESAP"));
    if (secenek.KasaBankaAdiYaz)
        stkYaz(satir, "KasaBankaAdi", QString());
    // Runs after the default description and fills the field only if it is still empty.
    if (secenek.AciklamaStokAdi && stkMetin(satir, "Aciklama").isEmpty())
        stkYaz(satir, "Aciklama", stkMetin(satir, "StokAdi"));

    // Step 5.
    if (secenek.EvrakNoVer && stkMetin(satir, "EvrakNo").isEmpty()) {
        // Drawn only for a row without a number, so storing it again keeps the one it has. If this
        // fails, the row already holds the new figures but is still unposted.
        const TNumaralama::KodSonucu no = TNumaralama::KodVer(b, QStringLiteral("CariHareketEvrakNo"), true);
        if (!no)
            return no;
        stkYaz(satir, "EvrakNo", no.deger);
    }
    return TSonuc::Basarili();
}

// ---------------------------------------------------------------- a new row

void YeniStokHareketDegerleri(Dataset& satir, int cariID, Dataset* depo, const QDate& bugun)
{
    // StokID is not set here. StokHareketKaydet refuses the row until a card has been put into it,
    // for which StokKartiniSatiraKoy can be used.
    stkYaz(satir, "CariID", cariID);
    stkYaz(satir, "Tarih", QDateTime(bugun, QTime(0, 0)));
    stkYaz(satir, "Borc", 0);
    stkYaz(satir, "Alacak", 0);
    // The row starts as a purchase; StokHareketIsle reads this code at storing time, so a later
    // change of direction takes effect then.
    stkYaz(satir, "IslemKodu", 1);
    stkYaz(satir, "OdemeKodu", 0);
    stkYaz(satir, "KasaBankaID", 0);
    stkYaz(satir, "HareketTurKodu", 1);
    stkYaz(satir, "HareketTurAdi", QStringLiteral("STOK"));
    stkYaz(satir, "OdemeSekli", QStringLiteral("AÇIK HESAP"));
    stkYaz(satir, "Silindi", false);
    stkYaz(satir, "KdvDahil", true);
    stkYaz(satir, "Miktar", 1);
    stkYaz(satir, "BFiyat", 0);
    stkYaz(satir, "Tutar", 0);
    // The warehouse is the current record of depo. With no dataset, a closed one or an empty one,
    // the row's warehouse columns are left as they are.
    if (depo && depo->isOpen() && !depo->isEmpty()) {
        const QVariant ad = depo->field(QStringLiteral("DepoAdi")).value();
        stkYaz(satir, "DepoID", depo->field(QStringLiteral("DepoID")).value());
        stkYaz(satir, "DepoAdi", ad);
        // In the dialog's statement this column is a subselect, so it is filled by hand to show
        // the name before the row is read again.
        stkYaz(satir, "HSB_DepoAdi", ad);
    }
}

void StokKartiniSatiraKoy(Dataset& satir, Dataset& kart)
{
    // Quantity and price are not taken from the card; the caller has to set them. The card is read
    // without the missing-column check, so kart is expected to carry all five columns.
    for (const char* alan : {"StokID", "Barkod", "StokKoduTXT", "StokAdi", "StokBirim"})
        stkYaz(satir, alan, kart.field(QString::fromLatin1(alan)).value());
    stkYaz(satir, "HSB_StokAdi", kart.field(QStringLiteral("StokAdi")).value());
}

// ---------------------------------------------------------------- the dialog's row

vn::db::Query TStokHareketSQL::HareketSQL(const QString& p, int iHareketID, int iCariID, int iStokID, bool yeni)
{
    vn::db::Query q;
    // A new row names the card and account given; a stored one its own.
    q.sql = QStringLiteral("Select (Select StokAdi From ") + p + QStringLiteral("StokKart Where StokID=") +
            (yeni ? QStringLiteral(":StokID") : QStringLiteral("H.StokID")) +
            QStringLiteral(") as HSB_StokAdi, (Select Unvan From ") + p + QStringLiteral("ChKart Where CariID=") +
            (yeni ? QStringLiteral(":CariID") : QStringLiteral("H.CariID")) +
            QStringLiteral(") as HSB_Unvan, (Select DepoAdi From ") + p +
            QStringLiteral("DepoTanim Where DepoID=H.DepoID) as HSB_DepoAdi, H.* From ") + p +
            QStringLiteral("CariHareket H Where H.CariHareketID=:CariHareketID");
    // Bound only for a new row, because the text for a stored row compares with H.StokID and
    // H.CariID and has no such placeholders.
    if (yeni) {
        q.bind(QStringLiteral("StokID"), iStokID);
        q.bind(QStringLiteral("CariID"), iCariID);
    }
    q.bind(QStringLiteral("CariHareketID"), iHareketID);
    return q;
}

vn::db::Query TStokHareketSQL::CariSQL(const QString& p, int CariID)
{
    vn::db::Query q;
    q.sql = QStringLiteral("Select * From ") + p + QStringLiteral("ChKart Where CariID=:CariID");
    q.bind(QStringLiteral("CariID"), CariID);
    return q;
}

vn::db::Query TStokHareketSQL::SilSQL(const QString& p, int CariHareketID, const QDateTime& simdi)
{
    vn::db::Query q;
    // A row already flagged is not matched, so its first deletion time stays. There is no
    // condition on the kind, unlike in StokHareketCariSil.
    q.sql = QStringLiteral("Update ") + p +
            QStringLiteral("CariHareket Set Silindi=True, SilmeTarih=:Tarih, SilmeSaat=:Saat "
                           "Where CariHareketID=:ID and Silindi=False");
    q.bind(QStringLiteral("Tarih"), simdi.date());
    q.bind(QStringLiteral("Saat"), simdi.time().toString(QStringLiteral("HH:mm:ss")));
    q.bind(QStringLiteral("ID"), CariHareketID);
    return q;
}

namespace {

const QString kStokHareketBasligi = QStringLiteral("Stok Alış / Satış");

}  // namespace

TSonuc StokHareketKaydet(const TBaglam& b, Dataset& satir)
{
    // Having no row is a refusal with an empty text here, whereas StokHareketCariKaydet treats
    // nothing to store as success.
    if (!satir.isOpen() || satir.isEmpty())
        return TSonuc::Reddet({});
    // The account and card checks come before edit(), so a refused row is not put into edit mode
    // by this function.
    if (satir.field(QStringLiteral("CariID")).asInteger() == 0)
        return TSonuc::Reddet(
            QStringLiteral("Firma/Cari Hesap yok. Lütfen işlem yapmak istediğniz firmayı (Cari Hesabı) Seçin."));
    if (satir.field(QStringLiteral("StokID")).asInteger() == 0)
        return TSonuc::Reddet(QStringLiteral("Stok Seçilmemiş. Lüften stok seçin"));
    if (!satir.isEditing())
        satir.edit();
    // Everything derived is refreshed right before the post, so amounts and sides match the
    // quantity and price stored with them. On failure the row is not posted.
    if (TSonuc s = StokHareketIsle(b, satir, TStokIsleSecenek::Diyalog()); !s)
        return s;
    if (!satir.post())
        return TSonuc::Hatali(satir.lastError(), kStokHareketBasligi);
    return TSonuc::Basarili();
}

TDegerSonuc<int> StokHareketSil(const TBaglam& b, int CariHareketID, const QDateTime& simdi)
{
    if (!b.baglanti)
        return TSonuc::Hatali(QStringLiteral("Veritabanı bağlantısı yok."), kStokHareketBasligi);
    // A single update, so no transaction is opened around it.
    const vn::db::Query q = TStokHareketSQL::SilSQL(b.onEk, CariHareketID, simdi);
    QSqlQuery s = b.db().query(TFonkDB::MSSQLSorgu(q.sql, b.tur), q.paramMap());
    if (!s.isActive())
        return TSonuc::Hatali(b.db().lastError(), kStokHareketBasligi);
    // Only a row that was flagged now is reported as deleted.
    const int silinen = s.numRowsAffected();
    // Deleting an already deleted row is success with value 0 and no text, so the caller should
    // look at the value before reacting as if a row had gone.
    return {silinen > 0 ? TSonuc::Basarili(QStringLiteral("Kayıt başarıyla silindi")) : TSonuc::Basarili(), silinen};
}
