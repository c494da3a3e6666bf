/*
 * Builds the SELECT statements that read account cards with their category level and balance
 * columns, either for a search or for one card by id. Both paths write the card condition first,
 * pass it to SecimMetni(), which uses it to narrow the balance pass, and then append the same
 * condition as the outer WHERE. The search text and ids travel as bound values, while the field
 * list, the category condition and the sort order go in as SQL text. The overloads without a
 * database kind and table prefix take both from the session.
 */
#include "accounts/CariKartArama.h"

#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "core/FrmKategoriSec.h"
#include "core/Globals.h"

namespace {

// The text fields, in the order their conditions are written.
struct AramaAlani {
    // Points to the tick of this field in the options, so one loop can test every field.
    bool TCariAramaSecenekleri::*secili;
    const char* kolon;
    const char* parametre;
};

// A further searchable field needs its tick in the options and one row here; parameter names must
// differ, because each is bound on its own.
constexpr AramaAlani kAramaAlanlari[] = {
    {&TCariAramaSecenekleri::AraYetkili, "Yetkili", "AraYetkili"},
    {&TCariAramaSecenekleri::AraUnvan, "Unvan", "AraUnvan"},
    {&TCariAramaSecenekleri::AraSehir, "Sehir1", "AraSehir1"},
    {&TCariAramaSecenekleri::AraIlce, "Ilce1", "AraIlce1"},
    {&TCariAramaSecenekleri::AraCariKodu, "ChKoduTXT", "AraChKoduTXT"},
    {&TCariAramaSecenekleri::AraAdres, "Adres1", "AraAdres1"},
};

// The debit and credit cases start at 0.1, so a balance of 0.05 is in neither list yet still
// passes "<>0". BDYok gives an empty text, so the caller must then leave out the balance
// expression too.
QString bakiyeKarsilastirma(TBakiyeDurumu d)
{
    switch (d) {
    case BDBorcKalani:
        return QStringLiteral(" >=0.1 ");
    case BDAlacakKalani:
        return QStringLiteral("<=-0.1 ");
    case BDSifir:
        return QStringLiteral("=0 ");
    case BDSifirDegil:
        return QStringLiteral("<>0 ");
    case BDYok:
        break;
    }
    return {};
}

}  // namespace

// kartKosulu brings its own "where" and stands inside a sub-select on ChKart. The returned text
// ends after the balance joins with no condition of its own, so the caller must append the same
// one.
QString TCariKartArama::SecimMetni(const QString& alanListesi, int tur, const QString& onEk, const QString& kartKosulu)
{
    // The balance columns from one grouped pass over the listed cards'
    // movements, not six sub-selects a card: the first search lists every
    // account.
    const TCariBakiyeToplu bakiye = ekSQLCariBakiyeToplu(
        onEk, tur, QStringLiteral(" and CariID IN (select CariID from ") + onEk + QStringLiteral("ChKart") + kartKosulu + u')');
    return TFrmKategoriSec::KatTreeSQL(tur) + QStringLiteral(" SELECT ") +
           TFrmKategoriSec::KatLevelSQL(QStringLiteral("CariKart"), tur, onEk) + bakiye.kolonlar + u',' +
           alanListesi + QStringLiteral(" From ") + onEk + QStringLiteral("ChKart") + bakiye.birlesim;
}

vn::db::Query TCariKartArama::AramaSQL(const TCariAramaSecenekleri& s, const QString& alanListesi, int tur,
                                       const QString& onEk, const QString& kategoriKosulu)
{
    vn::db::Query q;
    // The text opens with "where" and a first condition, so each later piece, kategoriKosulu
    // included, has to begin with " and ".
    QString kosul = QStringLiteral(" where Silindi<>True ");
    if (s.Kimler == 1)
        kosul += QStringLiteral(" and CariHesapTurID=1 ");
    else
        kosul += QStringLiteral(" and PerakendeCari<>True and CariHesapTurID=0 ");
    if (s.SikKullanilan)
        kosul += QStringLiteral(" and (SikKullanilan=True) ");
    if (!s.EskiCarileriGoster)
        kosul += QStringLiteral(" and (EskiCari<>True) ");
    if (!s.DevirCariHesapGoster)
        kosul += QStringLiteral(" and (DevirCariHesabi<>True) ");
    if (s.KategoriAraAktif)
        kosul += kategoriKosulu;
    if (!s.AraBul.isEmpty()) {
        // A card must contain the text in every field ticked.
        const QString desen = u'%' + s.AraBul + u'%';
        // With "ali" typed and Unvan and Sehir1 ticked, both LIKE conditions are added and both
        // parameters hold "%ali%". With no field ticked the typed text has no effect.
        for (const AramaAlani& a : kAramaAlanlari) {
            if (!(s.*a.secili))
                continue;
            kosul += QStringLiteral(" and ") + QLatin1String(a.kolon) + QStringLiteral(" LIKE :") +
                     QLatin1String(a.parametre) + u' ';
            q.bind(QLatin1String(a.parametre), desen);
        }
    }
    q.sql = SecimMetni(alanListesi, tur, onEk, kosul) + kosul;
    if (s.BakiyeDurumu != BDYok)
        q.sql += QStringLiteral(" and ") + TFonkDB::SQLBakiyeKalanSorgu(onEk, tur) + bakiyeKarsilastirma(s.BakiyeDurumu);
    // Frequently used cards lead; Siralama only orders the cards within each of the two groups.
    q.sql += QStringLiteral(" Order BY SikKullanilan DESC");
    if (!s.Siralama.isEmpty())
        q.sql += u',' + s.Siralama;
    return q;
}

vn::db::Query TCariKartArama::TekKartSQL(int CariID, const QString& alanListesi, int tur, const QString& onEk)
{
    vn::db::Query q;
    // The card is taken by id alone, so deleted and old cards are found as well. The name :CariID
    // ends up in the statement twice and is bound once.
    const QString kosul = QStringLiteral(" Where CariID=:CariID");
    q.sql = SecimMetni(alanListesi, tur, onEk, kosul) + kosul;
    q.bind(QStringLiteral("CariID"), CariID);
    return q;
}

vn::db::Query TCariKartArama::AramaSQL(const TCariAramaSecenekleri& s, const QString& alanListesi)
{
    const QString kategori = s.KategoriAraAktif ? TFrmKategoriSec::fnkKategoriSQL_ID_Query(s.KatID) : QString();
    return AramaSQL(s, alanListesi, Oturum().VeriTabaniTuru, Oturum().TabloOnEki, kategori);
}

vn::db::Query TCariKartArama::TekKartSQL(int CariID, const QString& alanListesi)
{
    return TekKartSQL(CariID, alanListesi, Oturum().VeriTabaniTuru, Oturum().TabloOnEki);
}
