/*
 * Runs one document: its header in AdoFatura, its lines in ADOStokHareket and the totals in
 * m_toplam. Ac opens or starts it, CariAta and BaslikKaydet store the header, SatirEkle and
 * SatirKaydet handle lines, and Kapat finishes. A line post passes through satirOncesi, which
 * applies the rules, begins a transaction and writes the header's totals; the dataset then writes
 * the line and afterPost commits both. m_islemAcik tells whether that transaction is open, and
 * satirIsleminiBirak undoes it wherever a post did not finish. Lines hang on the header's id, so
 * the header must be stored first.
 */
#include "documents/Belge.h"

#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "core/KontrolKurali.h"
#include "core/ProgramAyarlari.h"
#include "core/SayiYazi.h"
#include "core/Yetki.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QTimer>

#include <utility>

using vn::db::Dataset;

namespace {

// Keeps the first failure of several steps that all run.
void blgIlkHata(TSonuc& sonuc, TSonuc s)
{
    if (sonuc && !s)
        sonuc = std::move(s);
}

// A post the dataset refused, with its statement.
TSonuc blgKayitHatasi(Dataset& ds)
{
    return TSonuc::Veri(ds.lastError(), ds.sql());
}

// The line arithmetic shown in the grid and the rates tab.
const char* const kBlgHesapAlanlari[] = {
    "HSBAraToplam", "HSBKesinti1Tutar", "HSBKesinti2Tutar", "HSBKesinti3Tutar", "HSBKesinti4Tutar",
    "HSBKesinti5Tutar", "hsbKesintiTOPLAMTutar", "HSBsmm_stopaj_tutar", "HSBOIVTutar", "HSBIskontoTutar",
    "HSBIskontoHaric", "HSBOTVTutar", "HSBOTVDahilTopFiyat", "HSBTevkifatTutar", "HSBKdvTutar", "HSBKdvDahilFiyat",
    "HSBNetTutar"};

}  // namespace

// Wires the rules to the dataset events, so they hold for posts made by a grid as well as by
// commands. The handlers capture this, so the object must stay at its address while its datasets
// are in use.
TBelge::TBelge(const TBelgeTanim& tanim) : m_tanim(tanim)
{
    AdoFatura.setName(QStringLiteral("AdoFatura"));
    ADOStokHareket.setName(QStringLiteral("ADOStokHareket"));
    HSBFaturaTutar.setName(QStringLiteral("HSBFaturaTutar"));
    HSBFaturaTutar.setReadOnly(true);
    AdoKDVListe.setReadOnly(true);
    AdoIskontoListe.setReadOnly(true);
    AdoFatura.onNewRecord = [this](Dataset& ds) {
        // The open lines and sums belong to the header shown before, so they go before the new one
        // gets its defaults.
        ADOStokHareket.close();
        m_toplam = {};
        // The default warehouse is the current row of AdoDepoList, or 0 without one. Ac therefore
        // opens that list before it appends the header.
        const bool depo = AdoDepoList.isOpen() && !AdoDepoList.isEmpty();
        BelgeBaslikYeni(m_tanim.tur, ds, depo ? AdoDepoList.field(QStringLiteral("DepoID")).asInteger() : 0,
                         QDate::currentDate());
        // A new row has no query result behind it, so the looked-up name is filled in by hand.
        if (depo)
            ds.field(QStringLiteral("HSB_DepoAdi")).setValue(AdoDepoList.field(QStringLiteral("DepoAdi")).value());
    };
    AdoFatura.beforePost = [this](Dataset& ds) {
        // The reason is kept in a member because Abort carries none; BaslikKaydet reads it once
        // post() has returned false.
        m_baslikHatasi = BelgeBaslikIsle(m_b, m_tanim.tur, ds);
        if (!m_baslikHatasi)
            throw vn::db::Abort();
    };
    // Their display format is the context's (Ac).
    for (const char* alan : kBlgHesapAlanlari)
        ADOStokHareket.addCalculatedField(QLatin1String(alan), vn::db::DataType::Float);
    // The header's discount is read at each calculation, so a line is worked out with the header
    // values of that moment.
    ADOStokHareket.onCalcFields = [this](Dataset& ds) {
        TfonkStok::StokSatirHesapla(
            ds, BelgeSatirSecenegi(m_tanim.tur, m_b.ayarlar(), BelgeBaslikIskontosu(m_tanim.tur, AdoFatura)));
    };
    ADOStokHareket.onNewRecord = [this](Dataset& ds) {
        // Computed once after the defaults, not after each of them.
        const Dataset::Handler hesap = std::exchange(ds.onCalcFields, nullptr);
        // General stock defaults first, the document kind's values second: where both set a field,
        // the second stays.
        TfonkStok::fnkStokHarOnNew(ds, m_b.ayarlar());
        BelgeSatirYeni(m_tanim.tur, ds, AdoFatura);
        ds.onCalcFields = hesap;
    };
    // Every post, from a command or from the grid leaving the row, goes
    // through here: the line is written inside the transaction its header's
    // totals began, and committed after.
    ADOStokHareket.beforePost = [this](Dataset& ds) {
        m_satirHatasi = satirOncesi(ds);
        if (!m_satirHatasi) {
            // A post from the grid has no caller to hand the error to, so it is announced.
            // SatirKaydet sets m_komutla and returns the error itself.
            if (!m_komutla)
                satirHatasiniBildir();
            throw vn::db::Abort();
        }
    };
    ADOStokHareket.afterPost = [this](Dataset& ds) {
        // Three cases end here: a transaction to commit, totals waiting without one, or neither
        // because no amount changed. m_toplam takes the pending sums in the first two, once the
        // line is written.
        if (m_islemAcik) {
            // Cleared before the commit, so the rollback queued by satirOncesi finds nothing left
            // to undo.
            m_islemAcik = false;
            if (!m_b.baglanti->commit()) {
                // The line and its totals are undone together; the list shows what is stored.
                m_satirHatasi = TSonuc::Veri(m_b.baglanti->lastError(), QStringLiteral("COMMIT"));
                if (!m_komutla) {
                    // Reopening the list waits for the event loop, as this handler still runs
                    // inside that dataset's post. For a command, SatirKaydet does the reading.
                    QTimer::singleShot(0, &ADOStokHareket, [this] { (void)SatirlariAc(); });
                    satirHatasiniBildir();
                }
                // Leaves m_toplam at the former sums and skips the notices, since the line was not
                // stored.
                return;
            }
            // The paid amount comes from the header query, not from the lines. If 150 was paid,
            // the new sums replace the whole structure and the 150 is put back.
            const double odenen = m_toplam.OdenenTutar;
            m_toplam = m_bekleyenToplam;
            m_toplam.OdenenTutar = odenen;
        } else if (std::exchange(m_toplamBekliyor, false)) {
            // For kinds without toplamSorgusu: the sums are taken over in memory here and reach
            // the header through geriYaz in KalemGuncelle.
            const double odenen = m_toplam.OdenenTutar;
            m_toplam = m_bekleyenToplam;
            m_toplam.OdenenTutar = odenen;
        }
        if (SatirKaydedildi)
            SatirKaydedildi(ds);
        // A post that changed no amount or rate (a description, a serial
        // number) leaves the sums and lists as they are.
        if (m_tutarDegisti && ToplamlarYenilendi)
            ToplamlarYenilendi();
    };
}

// A transaction still open is rolled back, so the connection in m_b must still exist when the
// document is destroyed.
TBelge::~TBelge()
{
    satirIsleminiBirak();
}

void TBelge::satirHatasiniBildir()
{
    // Told once the grid's post has returned, not from inside it.
    QTimer::singleShot(0, &ADOStokHareket, [this, hata = m_satirHatasi] {
        // The error was copied when the call was queued, so a later post that resets m_satirHatasi
        // does not change what is told. Qt drops the call if the dataset is destroyed first.
        if (SatirHatasi)
            SatirHatasi(hata);
    });
}

// Can be called at any time: without an open line transaction it does nothing. The flag is cleared
// before the rollback, so a second call does not roll back again.
void TBelge::satirIsleminiBirak()
{
    if (!m_islemAcik)
        return;
    m_islemAcik = false;
    if (m_b.baglanti)
        m_b.baglanti->rollback();
}

// Prepares a line for its post; a failure makes beforePost abort it. On success one of three
// states is left: nothing pending, sums waiting in memory, or an open transaction that already
// holds the header's new totals.
TSonuc TBelge::satirOncesi(Dataset& ds)
{
    // Remains of an earlier post that did not finish are undone before a new transaction may
    // begin.
    satirIsleminiBirak();
    m_toplamBekliyor = false;
    {
        // The rule writes some fifty fields: the line's arithmetic shown in
        // the grid follows once, when the post has stored them, not after
        // each (its inputs are not among them).
        const Dataset::Handler hesap = std::exchange(ds.onCalcFields, nullptr);
        BelgeSatirIsle(m_tanim.tur, ds, AdoFatura, m_b.ayarlar().cbFTRKesinYuvarla);
        ds.onCalcFields = hesap;
    }
    // Runs after the rule has filled the fields, so it judges the line as it would be stored, and
    // before anything is written.
    TSonuc denetim = satirDenetle(ds);
    if (!denetim)
        return denetim;
    // An unchanged amount needs no new totals: the line is posted without this transaction, and
    // afterPost leaves the sums as they are.
    m_tutarDegisti = FaturaSatirTutarDegisti(ds);
    if (!m_tutarDegisti)
        return TSonuc::Basarili();
    // The sums with the line as it is being posted.
    TFaturaToplami t = FaturaToplamiHesapla(FaturaSatirTutarlari(ds, false));
    // Line and sums are tested before the transaction begins, so a refusal here has nothing to
    // undo.
    if (TSonuc tutar = BelgeSatirTutarlariDenetle(ds, t); !tutar)
        return tutar;
    if (!m_tanim.toplamSorgusu) {
        // A kind whose header takes its totals at the write-back only.
        m_bekleyenToplam = std::move(t);
        m_toplamBekliyor = true;
        return TSonuc::Basarili();
    }
    vn::db::Connection& c = *m_b.baglanti;
    if (!c.beginTransaction())
        return TSonuc::Veri(c.lastError(), QString());
    // The totals go in before the line itself. Both are in one transaction, so neither is stored
    // without the other.
    TSonuc yazildi = toplamYaz(t);
    if (!yazildi) {
        // Rolled back directly, because m_islemAcik is not set yet and satirIsleminiBirak would do
        // nothing.
        c.rollback();
        return yazildi;
    }
    m_islemAcik = true;
    // Held apart from m_toplam until afterPost, so a failed post leaves the shown totals alone.
    m_bekleyenToplam = std::move(t);
    // A line the dataset then fails to write leaves the transaction open: it
    // goes back at once (SatirKaydet) or when the grid's post has returned.
    QTimer::singleShot(0, &ADOStokHareket, [this] { satirIsleminiBirak(); });
    return TSonuc::Basarili();
}

// Writes the header's totals with a statement prepared once per document. Later calls just bind
// new values, so toplamSorgusu must give the same text and parameter order for each call between
// Ac and Kapat; a different text would not be noticed.
TSonuc TBelge::toplamYaz(const TFaturaToplami& t)
{
    vn::db::Connection& c = *m_b.baglanti;
    const vn::db::Query q =
        m_tanim.toplamSorgusu(m_b, BaslikID(), AdoFatura.field(QStringLiteral("IslemKodu")).asInteger(), t);
    QString metin;
    QVariantList degerler;
    q.positional(&metin, &degerler, nullptr);
    if (!m_toplamHazir) {
        m_toplamSorgusu = c.prepare(TFonkDB::MSSQLSorgu(metin, m_b.tur));
        // A failed prepare leaves m_toplamHazir false, so the next line tries again.
        if (!c.lastError().isEmpty())
            return TSonuc::Veri(c.lastError(), metin);
        m_toplamHazir = true;
    }
    c.bind(m_toplamSorgusu, degerler);
    const bool tamam = c.execPrepared(m_toplamSorgusu);
    // Ends the execution but keeps the statement prepared for the next line; the outcome was taken
    // before it.
    m_toplamSorgusu.finish();
    return tamam ? TSonuc::Basarili() : TSonuc::Veri(c.lastError(), metin);
}

// Adds up the lines of the open list again. yeniSatirHaric leaves out a line still being added:
// BakiyeHesapla passes true, whereas satirOncesi makes its own sums with the line being posted.
void TBelge::toplamlariHesapla(bool yeniSatirHaric)
{
    const double odenen = m_toplam.OdenenTutar;
    m_toplam = FaturaToplamiHesapla(FaturaSatirTutarlari(ADOStokHareket, yeniSatirHaric));
    m_toplam.OdenenTutar = odenen;
}

// 0 stands for no header: not open, no row, or no such field. The const_cast is there to call
// findField from a const method.
int TBelge::BaslikID() const
{
    if (!AdoFatura.isOpen() || AdoFatura.isEmpty())
        return 0;
    const vn::db::Field* f = const_cast<Dataset&>(AdoFatura).findField(QStringLiteral("CariHareketID"));
    return f ? f->asInteger() : 0;
}

// True for a header that has an id and is past its first post. A header being changed still
// counts, as its row exists.
bool TBelge::Yazildi() const
{
    return BaslikID() > 0 && AdoFatura.state() != vn::db::DatasetState::Insert;
}

// Reads the header with three looked-up values: paid amount, warehouse name and account name. The
// prefix goes into the text because table names cannot be bound; the id is bound. An id without a
// live row is a success with an empty dataset, so callers test isEmpty. Without payments the Sum
// is null.
TSonuc TBelge::baslikAc(int id)
{
    const QString& p = m_b.onEk;
    const QString t = p + QStringLiteral("CariHareket");
    AdoFatura.close();
    AdoFatura.setSql(QStringLiteral("Select (Select Sum(Tutar) From ") + t +
                     QStringLiteral(" Where Silindi=False and OdemeYapilanHareketID=:ID) as HSB_OdenenTutar, "
                                    "(select DepoAdi from ") +
                     p + QStringLiteral("DepoTanim where ") + p + QStringLiteral("DepoTanim.DepoID =") + t +
                     QStringLiteral(".DepoID) as HSB_DepoAdi, (select Unvan from ") + p + QStringLiteral("ChKart where ") +
                     p + QStringLiteral("ChKart.CariID =") + t + QStringLiteral(".CariID) as HSB_Unvan, ") + t +
                     QStringLiteral(".* from ") + t + QStringLiteral(" Where Silindi=False and CariHareketId=:ID"));
    AdoFatura.setParam(QStringLiteral("ID"), id);
    return TFonkDB::Ac(m_b, AdoFatura);
}

// Opens an existing document or starts a new one. Failures of single steps are collected while the
// rest goes on, so TAcilis::Acik can come with an error in the result; callers look at both.
TDegerSonuc<TBelge::TAcilis> TBelge::Ac(const TBaglam& b, int iFaturaID, int iCariID, int iIslemTuru, TBelgeMod mod)
{
    // Must come before m_b is replaced: an open transaction belongs to the former connection, and
    // afterwards it could not be reached.
    satirIsleminiBirak();
    // Statements are prepared once per document, on its connection.
    m_toplamSorgusu = QSqlQuery();
    m_toplamHazir = false;
    m_toplam = {};
    m_b = b;
    for (Dataset* ds : {&AdoFatura, &ADOStokHareket, &HSBFaturaTutar, &AdoDepoList, &AdoKDVListe, &AdoIskontoListe})
        ds->setConnection(b.baglanti);
    for (const char* alan : kBlgHesapAlanlari)
        if (vn::db::Field* f = ADOStokHareket.findField(QLatin1String(alan)))
            f->displayFormat = b.ayarlar().EdtSayiFormatTutar;
    const TDegerSonuc<QString> yetki = KullaniciYetkisi(b, m_tanim.yetki);
    if (!yetki)
        return {yetki, TAcilis::Reddedildi};
    // The user's right overrules the mode asked for: an existing document opens read-only even if
    // editing was requested, and a new one is refused.
    if (yetki.deger == QStringLiteral("SALTOKUNUR")) {
        if (mod == BMYeni)
            return {TSonuc::Reddet(m_tanim.yeniYetkiYok), TAcilis::Reddedildi};
        mod = BMSaltOkunur;
    }
    m_mod = mod;
    for (Dataset* ds : {&ADOStokHareket, &HSBFaturaTutar, &AdoKDVListe, &AdoIskontoListe})
        ds->close();
    // A warehouse list that fails to open does not stop the document; its error is kept and the
    // header is read anyway.
    TSonuc sonuc = TKontrolKurali::DepoListele(b, AdoDepoList);
    blgIlkHata(sonuc, baslikAc(iFaturaID));
    if (!AdoFatura.isOpen())
        return {sonuc, TAcilis::Bulunamadi};
    if (mod != BMYeni) {
        if (AdoFatura.isEmpty())
            return {sonuc, TAcilis::Bulunamadi};
        blgIlkHata(sonuc, SatirlariAc());
        return {sonuc, TAcilis::Acik};
    }
    // Appending fires onNewRecord, which sets the defaults. The operation code follows, so the
    // caller's value is the one that stays.
    AdoFatura.append();
    AdoFatura.field(QStringLiteral("IslemKodu")).setValue(iIslemTuru);
    // With an account the header is stored at once and its lines open. Without one it stays an
    // unsaved insert until CariAta is called.
    if (iCariID > 0)
        blgIlkHata(sonuc, CariAta(iCariID, m_tanim.acilistaVergi));
    return {sonuc, TAcilis::Acik};
}

// Copies the account's present name, address and, where the kind asks for them, tax data and
// deduction rates into the header, then stores it. They are copies: a later change of the account
// card does not reach this document.
TSonuc TBelge::CariAta(int cariID, bool vergi)
{
    if (SaltOkunur())
        return TSonuc::Reddet({});
    Dataset kart(m_b.baglanti);
    kart.setReadOnly(true);
    kart.setSql(QStringLiteral("Select CariID, Unvan, Adres1, Sehir1, Ilce1, VergiNo, VergiDairesi, KesintiOran1, "
                               "KesintiOran2, KesintiOran3, KesintiOran4, KesintiOran5 From ") +
                m_b.onEk + QStringLiteral("ChKart Where CariID=:CariID"));
    kart.setParam(QStringLiteral("CariID"), cariID);
    TSonuc acildi = TFonkDB::Ac(m_b, kart);
    if (!acildi)
        return acildi;
    // Tested before the header is touched, so an unknown account leaves it unchanged.
    if (kart.isEmpty())
        return TSonuc::Reddet({});
    if (!AdoFatura.isEditing())
        AdoFatura.edit();
    const auto kopya = [&](const char* hedef, const char* kaynak) {
        AdoFatura.field(QString::fromLatin1(hedef)).setValue(kart.field(QString::fromLatin1(kaynak)).value());
    };
    kopya("CariID", "CariID");
    kopya("ChUnvan", "Unvan");
    kopya("HSB_Unvan", "Unvan");
    kopya("FaturaAdresi", "Adres1");
    kopya("FaturaIli", "Sehir1");
    kopya("FaturaIlce", "Ilce1");
    // Both must agree: the caller, which on opening passes acilistaVergi, and the document kind.
    if (vergi && m_tanim.vergiKopyalanir) {
        kopya("FaturaVergiNo", "VergiNo");
        kopya("FaturaVergiDairesi", "VergiDairesi");
    }
    if (m_tanim.cariKesintileri)
        for (const char* k : {"KesintiOran1", "KesintiOran2", "KesintiOran3", "KesintiOran4", "KesintiOran5"})
            kopya(k, k);
    return BaslikKaydet();
}

// Posts the header if it is being edited; otherwise a success without effect. The first post of a
// new document also opens its lines, which need the header's id.
TSonuc TBelge::BaslikKaydet()
{
    if (!AdoFatura.isEditing())
        return TSonuc::Basarili();
    // Taken before the post, which ends the insert state. The comparison of old and new values
    // below has to happen before it for the same reason.
    const bool yeni = AdoFatura.state() == vn::db::DatasetState::Insert;
    const auto degisti = [this](const char* alan) {
        const vn::db::Field& f = AdoFatura.field(QLatin1String(alan));
        return f.oldValue() != f.value();
    };
    // A failure found here is kept as the result but does not hold back the post; what must stop
    // it belongs in beforePost.
    TSonuc sonuc = baslikDenetle(yeni);
    const bool adlar = !yeni && (degisti("CariID") || degisti("DepoID"));
    // A new header shows the names it was given: no second read of it.
    if (yeni && AdoDepoList.isOpen())
        AdoFatura.field(QStringLiteral("HSB_DepoAdi"))
            .setValue(AdoDepoList.lookup(QStringLiteral("DepoID"), AdoFatura.field(QStringLiteral("DepoID")).value(),
                                         QStringLiteral("DepoAdi")));
    m_baslikHatasi = TSonuc::Basarili();
    // m_baslikHatasi was cleared just before, so a failure in it now comes from the header rule.
    // If it is still a success, the dataset itself failed and its error is given.
    if (!AdoFatura.post())
        return m_baslikHatasi ? blgKayitHatasi(AdoFatura) : m_baslikHatasi;
    // The shown names (warehouse, account) of a changed header come from the header query.
    if (adlar)
        blgIlkHata(sonuc, baslikAc(BaslikID()));
    if (!ADOStokHareket.isOpen())
        blgIlkHata(sonuc, SatirlariAc());
    return sonuc;
}

// Reads the stored lines again, undoing an unfinished line transaction first, so the list shows
// what is in the database. BelgeSatirBagi names the column that ties lines to this kind of header.
TSonuc TBelge::SatirlariAc()
{
    satirIsleminiBirak();
    const QString& p = m_b.onEk;
    const QString t = p + QStringLiteral("CariHareket");
    ADOStokHareket.close();
    ADOStokHareket.setSql(QStringLiteral("Select (select DepoAdi from ") + p + QStringLiteral("DepoTanim where ") + p +
                          QStringLiteral("DepoTanim.DepoID =") + t + QStringLiteral(".DepoID) as HSB_DepoAdi, ") +
                          QStringLiteral("(select StokAdi from ") + p + QStringLiteral("StokKart where ") + p +
                          QStringLiteral("StokKart.StokID =") + t + QStringLiteral(".StokID) as HSB_StokAdi, ") + t +
                          QStringLiteral(".* From ") + t +
                          QStringLiteral(" Where Silindi<>True and ") + QLatin1String(BelgeSatirBagi(m_tanim.tur)) +
                          QStringLiteral("=:FaturaID ORDER BY CariHareketID ASC"));
    ADOStokHareket.setParam(QStringLiteral("FaturaID"), BaslikID());
    TSonuc acildi = TFonkDB::Ac(m_b, ADOStokHareket);
    if (!acildi)
        return acildi;
    // An editable document without lines gets one empty row to type into. It is not stored;
    // SatirKaydet cancels it if it stays empty.
    if (ADOStokHareket.isEmpty() && !SaltOkunur())
        ADOStokHareket.append();
    // Set before BakiyeHesapla, which carries the paid amount over when it replaces the sums.
    if (vn::db::Field* f = AdoFatura.findField(QStringLiteral("HSB_OdenenTutar")))
        m_toplam.OdenenTutar = f->asFloat();
    return BakiyeHesapla();
}

TSonuc TBelge::SatirEkle()
{
    // A line needs the id of a stored header, so an unsaved document takes none.
    if (SaltOkunur() || !Yazildi() || !ADOStokHareket.isOpen())
        return TSonuc::Reddet({});
    // The line being typed is stored first. If that fails, its error is returned and no new line
    // is begun.
    if (ADOStokHareket.isEditing()) {
        TSonuc s = SatirKaydet();
        if (!s)
            return s;
    }
    return ADOStokHareket.append() ? TSonuc::Basarili() : blgKayitHatasi(ADOStokHareket);
}

// Tells whether there is a line worth storing. A changed existing line counts; a new one needs a
// StokID above 0 or a text in StokAdi, so a row with StokID 0 and the name "Nakliye" counts, while
// one with 0 and no name does not.
bool TBelge::SatirBekliyor()
{
    if (!ADOStokHareket.isOpen() || !ADOStokHareket.isEditing())
        return false;
    if (ADOStokHareket.state() == vn::db::DatasetState::Edit)
        return true;
    return ADOStokHareket.field(QStringLiteral("StokID")).asInteger() > 0 ||
           !ADOStokHareket.field(QStringLiteral("StokAdi")).asString().isEmpty();
}

TSonuc TBelge::SatirKaydet()
{
    if (!ADOStokHareket.isOpen() || !ADOStokHareket.isEditing())
        return TSonuc::Basarili();
    if (!SatirBekliyor()) {
        // The empty line an open list starts with is not a line of the document.
        ADOStokHareket.cancel();
        return TSonuc::Basarili();
    }
    // Cleared so that after the post it can hold this line's error and no older one.
    m_satirHatasi = TSonuc::Basarili();
    m_komutla = true;
    const bool yazildi = ADOStokHareket.post();
    m_komutla = false;
    if (!yazildi) {
        // Undone at once rather than by the queued call, so the caller gets the connection back
        // without an open transaction.
        satirIsleminiBirak();
        return m_satirHatasi ? blgKayitHatasi(ADOStokHareket) : m_satirHatasi;
    }
    // post() succeeded and yet there is an error: this can come from afterPost, where the commit
    // failed.
    if (!m_satirHatasi) {
        // The commit failed: the list is read again as it is stored.
        TSonuc hata = m_satirHatasi;
        blgIlkHata(hata, SatirlariAc());
        return hata;
    }
    return TSonuc::Basarili();
}

TSonuc TBelge::SatirSil(int satirID, const QDateTime& simdi)
{
    if (SaltOkunur() || !Yazildi())
        return TSonuc::Reddet({});
    TSonuc sonuc = BelgeSatirSil(m_b, satirID, simdi, m_tanim.toplamSorgusu);
    // The list is read again even when the deletion failed, so it shows the stored lines either
    // way.
    blgIlkHata(sonuc, SatirlariAc());
    return sonuc;
}

// Renews m_toplam from the open list and tells the listener, if one is set. A list that is not
// open is a success that leaves the sums alone.
TSonuc TBelge::BakiyeHesapla()
{
    if (!ADOStokHareket.isOpen())
        return TSonuc::Basarili();
    toplamlariHesapla(true);
    if (ToplamlarYenilendi)
        ToplamlarYenilendi();
    return TSonuc::Basarili();
}

// Opens the totals, VAT and discount lists of a report afresh. They are closed first, so a
// document not yet stored leaves them closed instead of showing earlier figures. Each is tried
// even if one before it failed; the first error is returned.
TSonuc TBelge::RaporVerileriAc()
{
    for (Dataset* ds : {&HSBFaturaTutar, &AdoKDVListe, &AdoIskontoListe})
        ds->close();
    if (!Yazildi())
        return TSonuc::Basarili();
    const int id = BaslikID();
    HSBFaturaTutar.setQuery(raporToplamSorgusu(id));
    TSonuc sonuc = TFonkDB::Ac(m_b, HSBFaturaTutar);
    AdoKDVListe.setQuery(KdvListeSorgusu(m_b.onEk, id, BelgeSatirBagi(m_tanim.tur)));
    blgIlkHata(sonuc, TFonkDB::Ac(m_b, AdoKDVListe));
    AdoIskontoListe.setQuery(IskontoListeSorgusu(m_b.onEk, id, BelgeSatirBagi(m_tanim.tur)));
    blgIlkHata(sonuc, TFonkDB::Ac(m_b, AdoIskontoListe));
    return sonuc;
}

vn::db::Query TBelge::raporToplamSorgusu(int id) const
{
    return TfonkStok::FtBakiyeSorgusu(m_b.tur, m_b.onEk, id);
}

// Hands header and sums to the kind's geriYaz, then reads the header again to show what was
// stored. For a read-only or unsaved document it does nothing and reports success.
TSonuc TBelge::KalemGuncelle()
{
    if (SaltOkunur() || !ADOStokHareket.isOpen() || !Yazildi())
        return TSonuc::Basarili();
    TSonuc yazildi = m_tanim.geriYaz(m_b, AdoFatura, m_toplam);
    if (!yazildi)
        return yazildi;
    return baslikAc(BaslikID());
}

// Ends the document: with kaydet the pending line and then the header are stored, without it their
// open edits are dropped. An error does not stop the closing; the first one is returned.
TSonuc TBelge::Kapat(bool kaydet)
{
    TSonuc sonuc = TSonuc::Basarili();
    if (!SaltOkunur()) {
        // Applies even with kaydet true: CariAta is what stores a new header, so one still in
        // insert state is dropped.
        if (AdoFatura.state() == vn::db::DatasetState::Insert) {
            // A new document that never got an account is not written.
            AdoFatura.cancel();
        } else if (kaydet) {
            blgIlkHata(sonuc, SatirKaydet());
            blgIlkHata(sonuc, BaslikKaydet());
        } else {
            if (ADOStokHareket.isOpen() && ADOStokHareket.isEditing())
                ADOStokHareket.cancel();
            if (AdoFatura.isEditing())
                AdoFatura.cancel();
        }
        // Each post wrote its totals; this writes the header's own fields
        // into the lines (a changed date, number or address) and finds the
        // totals as they are.
        blgIlkHata(sonuc, KalemGuncelle());
    }
    satirIsleminiBirak();
    // The header and the warehouse list are not among those closed, so their rows can still be
    // read afterwards.
    for (Dataset* ds : {&ADOStokHareket, &HSBFaturaTutar, &AdoKDVListe, &AdoIskontoListe})
        ds->close();
    // The statement belongs to this connection and this document; the next Ac starts with an
    // unprepared one.
    m_toplamSorgusu = QSqlQuery();
    m_toplamHazir = false;
    return sonuc;
}

// Accepts every line by default. A check placed here is asked by satirOncesi before anything is
// written, and its failure aborts the post.
TSonuc TBelge::satirDenetle(Dataset&)
{
    return TSonuc::Basarili();
}

// Accepts every header by default. BaslikKaydet passes whether the header is new and reports a
// failure without stopping the post.
TSonuc TBelge::baslikDenetle(bool)
{
    return TSonuc::Basarili();
}
