/*
 * Records payments against one document: it opens the document row, lists the cash boxes or banks
 * of one kind and the payments and papers already linked, and lets one payment at a time be
 * entered, changed or deleted. Ac comes first, because it stores the context and document ID that
 * the later queries use. An entry lives in AdoKasaHarEKLE, takes its place from the current row of
 * adoKasaList and is completed by the beforePost handler when Kaydet posts it. After a stored,
 * dropped or deleted payment or a cut link, OncekiOdemeListele reopens both lists and refreshes
 * m_odenen, the cached sum behind the open-amount and overpayment checks.
 */
#include "documents/FaturaOdeme.h"

#include "core/CariSQL.h"
#include "core/FaturaOdenen.h"
#include "core/FonkDB.h"
#include "core/MetinYardimci.h"
#include "core/Numaralama.h"
#include "core/ProgramAyarlari.h"
#include "platform/db/Connection.h"

#include <QLocale>
#include <QSqlQuery>

using vn::db::Dataset;

namespace {

// Writes the shortest exact decimals with Turkish separators, so 1234.5 becomes 1.234,5 and 50
// stays 50.
QString odmSayi(double x)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(x, 'f', QLocale::FloatingPointShortest);
}

// Amounts are doubles, so they count as different only beyond half a hundredth: 100.004 against
// 100 is equal, 100.01 is not.
bool odmFarkli(double a, double b)
{
    return qAbs(a - b) > 0.005;
}

// Keeps the first failure of several steps that all run.
void odmIlkHata(TSonuc& sonuc, TSonuc s)
{
    // The step has already run as the argument of the call, so a later list is still read after an
    // earlier one failed; only its message is dropped.
    if (sonuc && !s)
        sonuc = std::move(s);
}

}  // namespace

QString FaturaOdemeAciklama(const QString& EvrakNo, const QString& IslemTuru)
{
    return QStringLiteral("ÖDEME- ") + EvrakNo + QStringLiteral(" nolu ") + IslemTuru;
}

TFaturaOdeme::TFaturaOdeme()
{
    AdoFaturaBUL.setName(QStringLiteral("AdoFaturaBUL"));
    AdoFaturaBUL.setReadOnly(true);
    adoKasaList.setName(QStringLiteral("adoKasaList"));
    adoKasaList.setReadOnly(true);
    AdoKasaHarEKLE.setName(QStringLiteral("AdoKasaHarEKLE"));
    adoCekSenetList.setName(QStringLiteral("adoCekSenetList"));
    adoCekSenetList.setReadOnly(true);
    adoCekSenetList.addCalculatedField(QStringLiteral("HSBTaksitAyTXT"), vn::db::DataType::String, 20);
    // Runs per row to give the month name of the due date; a row without a valid date gets an
    // empty text instead of a lookup with a bad month number.
    adoCekSenetList.onCalcFields = [](Dataset& d) {
        const QDate vade = d.field(QStringLiteral("VadeTarihi")).asDateTime().date();
        d.field(QStringLiteral("HSBTaksitAyTXT"))
            .setValue(vade.isValid() ? TMetinYardimci::AylarTXTAyGir(vade.month()) : QString());
    };
    // Completes every posted payment, new or edited, so the direction and the debit and credit
    // columns follow Tutar even when it was changed after YeniOdeme. The handler holds this
    // object's address, which stays valid because the class cannot be copied.
    AdoKasaHarEKLE.beforePost = [this](Dataset& ds) {
        const auto alan = [&](const char* ad) -> vn::db::Field& { return ds.field(QLatin1String(ad)); };
        const double tutar = alan("Tutar").asFloat();
        const bool satis = IslemKodu() == 0;
        // The kind comes from the row the place list stands on, not from the payment's own
        // KasaBankaID. Kaydet therefore checks that both name the same place before it posts.
        if (adoKasaList.isOpen() && !adoKasaList.isEmpty())
            alan("OdemeKodu").setValue(adoKasaList.field(QStringLiteral("KasaBankaTuru")).asInteger());
        // A document with IslemKodu 0 brings money in: a Tutar of 50 is stored with IslemKodu 1,
        // Borc 0 and Alacak 50. For any other code the same 50 is stored with IslemKodu 0, Borc 50
        // and Alacak 0.
        alan("IslemKodu").setValue(satis ? 1 : 0);
        alan("IslemTuru").setValue(satis ? QStringLiteral("NAKİT-GİRİŞ") : QStringLiteral("NAKİT-ÇIKIŞ"));
        alan("Borc").setValue(satis ? 0.0 : tutar);
        alan("Alacak").setValue(satis ? tutar : 0.0);
        // Every reader of payments (balances, books, lists) counts kind 0
        // rows that are not deleted: written, not left to column defaults.
        alan("HareketTurKodu").setValue(0);
        alan("Silindi").setValue(false);
        // A number is drawn only at posting and only for an empty field, so an entry that is
        // dropped uses none up here and a typed number is kept.
        if (alan("EvrakNo").asString().isEmpty()) {
            const TNumaralama::KodSonucu no = TNumaralama::KodVer(m_b, QStringLiteral("CariHareketEvrakNo"), true);
            if (!no) {
                // Abort carries no text, so the reason is left in m_kayitHatasi for Kaydet to
                // return.
                m_kayitHatasi = no;
                throw vn::db::Abort();
            }
            alan("EvrakNo").setValue(no.deger);
        }
    };
}

int TFaturaOdeme::CariID() const
{
    return AdoFaturaBUL.value(QStringLiteral("CariID")).toInt();
}

int TFaturaOdeme::IslemKodu() const
{
    return AdoFaturaBUL.value(QStringLiteral("IslemKodu")).toInt();
}

double TFaturaOdeme::Tutar() const
{
    return AdoFaturaBUL.value(QStringLiteral("Tutar")).toDouble();
}

// True for an overpaid document as well: 100 against 120 paid differs just as 100 against 80 does.
bool TFaturaOdeme::AcikTutarVar() const
{
    return odmFarkli(Tutar(), m_odenen);
}

TDegerSonuc<bool> TFaturaOdeme::Ac(const TBaglam& b, int iFaturaID)
{
    m_b = b;
    for (Dataset* ds : {&AdoFaturaBUL, &adoKasaList, &AdoKasaHarEKLE, &adoCekSenetList})
        ds->setConnection(b.baglanti);
    // The old document is cleared before the new one is tried. After a failed or empty opening the
    // ID stays 0, and YeniOdeme refuses to start a payment.
    m_faturaID = 0;
    m_odenen = 0;
    AdoKasaHarEKLE.close();
    adoCekSenetList.close();
    AdoFaturaBUL.close();
    if (iFaturaID <= 0)
        return false;
    AdoFaturaBUL.setQuery({FaturaOdemeBelgeSQL(b.onEk, b.tur), {{QStringLiteral("FaturaID"), iFaturaID}}});
    TSonuc sonuc = TFonkDB::Ac(b, AdoFaturaBUL);
    if (!sonuc || AdoFaturaBUL.isEmpty())
        return {sonuc, false};
    m_faturaID = iFaturaID;
    // The account's preferred kind of place decides which list opens first; 0 means none is set
    // and falls back to cash boxes.
    const int tur = AdoFaturaBUL.field(QStringLiteral("TTCariOdemeKodu")).asInteger();
    odmIlkHata(sonuc, KasaListeAc(tur != 0 ? tur : int(FOKasa)));
    odmIlkHata(sonuc, OncekiOdemeListele());
    return {sonuc, true};
}

// Reads the paid sum from the database instead of adding up the listed rows, because the list may
// leave out bank payments and never holds the cheques and notes. The cached value is reset first,
// so a missing connection leaves 0 and not an older sum.
TDegerSonuc<double> TFaturaOdeme::OdenenYenile()
{
    m_odenen = 0;
    if (!m_b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    bool tamam = true;
    m_odenen = FnFaturaOdenenTutar(*m_b.baglanti, m_b.onEk, m_b.tur, m_faturaID, &tamam);
    if (!tamam)
        return TSonuc::Veri(m_b.baglanti->lastError(), m_b.baglanti->lastSql());
    return m_odenen;
}

// Reopening moves the cursor of adoKasaList, and the posted OdemeKodu depends on that cursor. A
// caller with a payment in entry has to position the list again and, for a new choice, call
// kasaYaz.
TSonuc TFaturaOdeme::KasaListeAc(int KasaBankaTuru)
{
    adoKasaList.close();
    adoKasaList.setQuery({QStringLiteral("Select * From ") + tablo("KasaBankaTanim") +
                              QStringLiteral(" Where Silindi=False and KasaBankaTuru=:KasaBankaTuru"),
                          {{QStringLiteral("KasaBankaTuru"), KasaBankaTuru}}});
    return TFonkDB::Ac(m_b, adoKasaList);
}

TSonuc TFaturaOdeme::OncekiOdemeListele()
{
    const QString h = tablo("CariHareket");
    const vn::db::Query::Params id{{QStringLiteral("FaturaID"), m_faturaID}};
    // The dataset that lists the payments is also the one used for entry, so this must not run in
    // the middle of an entry that should be kept.
    AdoKasaHarEKLE.close();
    // Kinds 4 and 5 are left to the paper list below, so no row shows up in both. Unless
    // BankaOdemeleriDahil is set only OdemeKodu 1 is listed, and a payment just posted to a bank
    // is then not among the rows.
    AdoKasaHarEKLE.setQuery({QStringLiteral("Select * from ") + h +
                                 QStringLiteral(" Where Silindi=False and OdemeYapilanHareketID=:FaturaID "
                                                "and (HareketTurKodu < 100) ") +
                                 (BankaOdemeleriDahil ? QString() : QStringLiteral("and OdemeKodu=1 ")) +
                                 QStringLiteral("and (HareketTurKodu <>4) and (HareketTurKodu <>5)"),
                             id});
    TSonuc sonuc = TFonkDB::Ac(m_b, AdoKasaHarEKLE);
    const QString& onEk = m_b.onEk;
    const int tur = m_b.tur;
    adoCekSenetList.close();
    // The subselects name their columns with the full prefixed table name because CariID and
    // KasaBankaID exist on both sides. The two helper fragments stand directly before the star, so
    // each has to bring its own trailing comma.
    adoCekSenetList.setQuery(
        {QStringLiteral("Select (select Unvan from ") + onEk + QStringLiteral("ChKart where ") + onEk +
             QStringLiteral("ChKart.CariID =") + h + QStringLiteral(".CariID) as HSB_Unvan, (select KasaBankaAdi from ") +
             onEk + QStringLiteral("KasaBankaTanim where ") + onEk + QStringLiteral("KasaBankaTanim.KasaBankaID =") + h +
             QStringLiteral(".KasaBankaID) as HSB_KasaBankaAdi, ") + FnkSQLIslemTuruTT(onEk, tur) +
             fnkSQLOdemeTuruTXT(onEk, tur) + QStringLiteral("* From ") + h +
             QStringLiteral(" Where OdemeYapilanHareketID=:FaturaID and Silindi<>True "
                            "and (HareketTurKodu=4 or HareketTurKodu=5 )"),
         id});
    odmIlkHata(sonuc, TFonkDB::Ac(m_b, adoCekSenetList));
    odmIlkHata(sonuc, OdenenYenile());
    return sonuc;
}

// Copies the current place into the payment, which must already be in insert or edit state. With
// an empty list it writes ID 0 and no name, which Kaydet later refuses, and leaves OdemeKodu
// alone.
void TFaturaOdeme::kasaYaz()
{
    Dataset& o = AdoKasaHarEKLE;
    const bool var = adoKasaList.isOpen() && !adoKasaList.isEmpty();
    o.field(QStringLiteral("KasaBankaID")).setValue(var ? adoKasaList.field(QStringLiteral("KasaBankaID")).asInteger() : 0);
    o.field(QStringLiteral("KasaBankaAdi"))
        .setValue(var ? adoKasaList.field(QStringLiteral("KasaBankaAdi")).asString() : QString());
    if (var)
        o.field(QStringLiteral("OdemeKodu")).setValue(adoKasaList.field(QStringLiteral("KasaBankaTuru")).asInteger());
}

// An unfinished entry is dropped before the new row is appended. Nothing is stored yet: the row
// waits in insert state for Kaydet or Vazgec.
TSonuc TFaturaOdeme::YeniOdeme(const QDate& bugun)
{
    if (m_faturaID <= 0 || !AdoKasaHarEKLE.isOpen())
        return TSonuc::Reddet({});
    if (AdoKasaHarEKLE.isEditing())
        AdoKasaHarEKLE.cancel();
    const QString tutar = QStringLiteral("Tutar");
    if (!AdoKasaHarEKLE.append())
        return TSonuc::Veri(AdoKasaHarEKLE.lastError(), AdoKasaHarEKLE.sql());
    // The account's default place; when it is not listed the scan ends on the last row.
    const int varsayilan = AdoFaturaBUL.field(QStringLiteral("TTCariKasaBankaID")).asInteger();
    if (adoKasaList.isOpen() && !adoKasaList.locate(QStringLiteral("KasaBankaID"), varsayilan))
        adoKasaList.last();
    kasaYaz();
    Dataset& o = AdoKasaHarEKLE;
    o.field(QStringLiteral("OdemeSekli")).setValue(QStringLiteral("PEŞİN KASA"));
    o.field(QStringLiteral("OdemeYapilanHareketID")).setValue(m_faturaID);
    o.field(QStringLiteral("CariID")).setValue(CariID());
    o.field(QStringLiteral("Tarih")).setValue(bugun);
    o.field(QStringLiteral("OdemeTarihi")).setValue(bugun);
    // The sum is read afresh so that payments made elsewhere since opening count: a document of
    // 250 with 100 paid proposes 150. If the read fails the row still stays in entry, and the
    // failure is returned at the end.
    const TDegerSonuc<double> odenen = OdenenYenile();
    o.field(tutar).setValue(Tutar() - odenen.deger);
    o.field(QStringLiteral("HareketTurKodu")).setValue(0);
    o.field(QStringLiteral("Silindi")).setValue(false);
    o.field(QStringLiteral("Aciklama"))
        .setValue(FaturaOdemeAciklama(AdoFaturaBUL.field(QStringLiteral("EvrakNo")).asString(),
                                      AdoFaturaBUL.field(QStringLiteral("IslemTuru")).asString()));
    return odenen;
}

// The list changes kind even when no payment is in entry; only the copy into the payment needs
// one.
TSonuc TFaturaOdeme::OdemeSekliSec(int OdemeKodu)
{
    TSonuc sonuc = KasaListeAc(OdemeKodu);
    if (!AdoKasaHarEKLE.isEditing())
        return sonuc;
    adoKasaList.first();
    kasaYaz();
    return sonuc;
}

void TFaturaOdeme::KasaSec(int KasaBankaID)
{
    // The state is tested before locate, so outside an entry the list's cursor does not move. An
    // ID that is not listed leaves the payment as it was.
    if (!AdoKasaHarEKLE.isEditing() || !adoKasaList.locate(QStringLiteral("KasaBankaID"), KasaBankaID))
        return;
    kasaYaz();
}

TDegerSonuc<bool> TFaturaOdeme::OdemeDuzelt()
{
    Dataset& o = AdoKasaHarEKLE;
    // A new row not yet stored is already being entered, so it is not reopened for editing.
    if (!o.isOpen() || o.isEmpty() || o.state() == vn::db::DatasetState::Insert)
        return false;
    // The place list follows the payment, so that the post keeps its kind.
    const int odemeKodu = o.field(QStringLiteral("OdemeKodu")).asInteger();
    TSonuc sonuc = KasaListeAc(odemeKodu > 0 ? odemeKodu : int(FOKasa));
    // A place that is no longer listed is not found here, and Kaydet then refuses the payment
    // until another one is chosen.
    adoKasaList.locate(QStringLiteral("KasaBankaID"), o.field(QStringLiteral("KasaBankaID")).asInteger());
    return {sonuc, o.isEditing() || o.edit()};
}

TSonuc TFaturaOdeme::EvrakNoVer()
{
    Dataset& o = AdoKasaHarEKLE;
    if (!o.isEditing())
        return TSonuc::Reddet({});
    // With this setting on, a number already present is kept; with it off, each call replaces the
    // number with the next one.
    if (m_b.ayarlar().CBKodBolumuBossaKodVer && !o.field(QStringLiteral("EvrakNo")).asString().isEmpty())
        return TSonuc::Reddet({});
    const TNumaralama::KodSonucu no = TNumaralama::KodVer(m_b, QStringLiteral("CariHareketEvrakNo"), true);
    if (!no)
        return no;
    o.field(QStringLiteral("EvrakNo")).setValue(no.deger);
    return TSonuc::Basarili();
}

TDegerSonuc<bool> TFaturaOdeme::Kaydet()
{
    const QString baslik = QStringLiteral("ÖDEME EKLE");
    Dataset& o = AdoKasaHarEKLE;
    // Nothing in entry counts as done, so a caller may save without asking first.
    if (!o.isEditing())
        return true;
    // A payment that goes into no box or bank would count as paid and be in no cash book.
    const int kasa = o.field(QStringLiteral("KasaBankaID")).asInteger();
    if (kasa <= 0 || !adoKasaList.isOpen() || adoKasaList.isEmpty() ||
        adoKasaList.field(QStringLiteral("KasaBankaID")).asInteger() != kasa)
        return {TSonuc::Uyar(QStringLiteral("Ödemenin yapılacağı Kasa/Banka seçilmedi. Seçilen türde tanımlı bir "
                                            "Kasa/Banka yoksa önce Kasa/Banka tanımlayın."),
                             baslik),
                false};
    // Cleared before each post, so that an earlier numbering failure is not reported for a
    // different error. After a failed post it wins over the dataset's own error if the handler
    // filled it.
    m_kayitHatasi = TSonuc::Basarili();
    if (!o.post())
        return {m_kayitHatasi ? TSonuc::Uyar(o.lastError(), baslik) : m_kayitHatasi, false};
    // The value is true even when relisting fails, because the payment is stored by then and
    // entering it again would double it.
    return {OncekiOdemeListele(), true};
}

// The lists are read again even when nothing was in entry, so this also serves as a refresh.
TSonuc TFaturaOdeme::Vazgec()
{
    if (AdoKasaHarEKLE.isEditing())
        AdoKasaHarEKLE.cancel();
    return OncekiOdemeListele();
}

TDegerSonuc<bool> TFaturaOdeme::OdemeSil()
{
    Dataset& o = AdoKasaHarEKLE;
    // An unsaved new row has nothing to delete in the database; Vazgec is the way to drop it.
    if (!o.isOpen() || o.isEmpty() || o.state() == vn::db::DatasetState::Insert)
        return {TSonuc::Reddet({}), false};
    // Open edits are cancelled first so that the delete works on the stored row.
    if (o.isEditing())
        o.cancel();
    const bool silindi = o.remove();
    TSonuc sonuc = silindi ? TSonuc::Basarili() : TSonuc::Veri(o.lastError(), o.sql());
    odmIlkHata(sonuc, OncekiOdemeListele());
    return {sonuc, silindi};
}

// Sets the paper's document link to 0 and keeps the paper itself. The document ID is part of the
// condition, so a paper linked to another document meanwhile is not touched.
TDegerSonuc<bool> TFaturaOdeme::baglantiKes(int CariHareketID, bool sadeceSilinmis)
{
    if (CariHareketID <= 0)
        return false;
    if (!m_b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    const QString sql = TFonkDB::MSSQLSorgu(
        QStringLiteral("Update ") + tablo("CariHareket") +
            QStringLiteral(" Set OdemeYapilanHareketID=0 Where CariHareketID=:CariHareketID "
                           "and OdemeYapilanHareketID=:FaturaID") +
            (sadeceSilinmis ? QStringLiteral(" and Silindi=True") : QString()),
        m_b.tur);
    QSqlQuery q = m_b.baglanti->query(sql, QVariantMap{{QStringLiteral("CariHareketID"), CariHareketID},
                                                       {QStringLiteral("FaturaID"), m_faturaID}});
    TSonuc sonuc = q.isActive() ? TSonuc::Basarili() : TSonuc::Veri(m_b.baglanti->lastError(), sql);
    // Success of the statement and cutting a link are separate: an update that matches no row
    // succeeds but gives false. The count is read before finish, which makes the query inactive.
    const bool kesildi = q.isActive() && q.numRowsAffected() > 0;
    q.finish();
    odmIlkHata(sonuc, OncekiOdemeListele());
    return {sonuc, kesildi};
}

TDegerSonuc<bool> TFaturaOdeme::CekSenetKaldir()
{
    if (!adoCekSenetList.isOpen() || adoCekSenetList.isEmpty())
        return false;
    return baglantiKes(adoCekSenetList.field(QStringLiteral("CariHareketID")).asInteger(), false);
}

// The paper's window may have been closed without deleting, so the database decides: the update
// matches only a row marked Silindi.
TDegerSonuc<bool> TFaturaOdeme::CekSenetSilindiyseKaldir(int CariHareketID)
{
    return baglantiKes(CariHareketID, true);
}

QString TFaturaOdeme::FazlaOdemeSorusu() const
{
    // Compares with the sum last read, within the same half-hundredth tolerance: 100.004 paid on
    // 100 asks nothing, 100.01 does.
    if (m_faturaID <= 0 || m_odenen <= Tutar() + 0.005)
        return QString();
    return QStringLiteral("İşlem  İçin Fazladan Ödeme Yapılmış\rPencereyi Kapatmak için [EVET]i Düzeltme işlemi "
                          "için [HAYIR]ı tıklayın\rToplam Ödeme...:") +
           odmSayi(m_odenen) + QStringLiteral("\r") + QStringLiteral("İşlem Bedeli..:") + odmSayi(Tutar());
}
