#pragma once

// Rules of the account cards window and the account card editor, beside the
// windows: the statements of their notes, special prices, sub-accounts and
// account types, the code button's rule, the deduction labels and the save
// of a card with its special price row and its web password.
//
//   const TSonuc s = CariKartKaydet(AktifBaglam(), *ADOCariKart, AdoCariOzelFiyat, EdtSifre->text());
//   if (!SonucGoster(s)) ...
//
// The card's web password (ChKart.Sifre) never enters a card dataset: a
// typed password is stored as its Argon2id hash (common/SifreHash.h), an
// empty box keeps what is stored.

#include "common/Sonuc.h"
#include "platform/db/Query.h"

#include <QString>

namespace vn::db {
class Dataset;
}  // namespace vn::db
struct TBaglam;

class TCariKartSQL {
public:
    // The card's notes ("Select * from ...CariNotlar Where CariID=:CariID").
    static vn::db::Query NotlarSQL(int CariID, const QString& onEk);
    // The card the notes window heads with (":CariID"; no password).
    static vn::db::Query NotKartiSQL(int CariID, const QString& onEk);
    // The card's special price rows; with a stock id, that stock's row only.
    static vn::db::Query OzelFiyatSQL(int CariID, const QString& onEk);
    static vn::db::Query OzelFiyatStokSQL(int CariID, int StokID, const QString& onEk);
    // The list of account type names, by TurID.
    static QString HesapTurleriSQL(const QString& onEk);
    // The card's password column.
    static vn::db::Query SifreYazSQL(int CariID, const QString& sifreHash, const QString& onEk);
    // The card editor's card: the card columns of the dataset (alanListesi)
    // with the main account's name (HSB_AnaCariUnvan), by ":CariID".
    static vn::db::Query EditorKartSQL(int CariID, const QString& alanListesi, int tur, const QString& onEk);
    // The sub-accounts of a card (":AnaCariID"), with the card search's columns.
    static vn::db::Query AltCarilerSQL(int AnaCariID, const QString& alanListesi, int tur, const QString& onEk);
    // The cards the Excel import opened or updated, by id.
    static vn::db::Query ExceldenGelenlerSQL(const QString& onEk);
};

// The table a card dataset writes to.
QString CariKartTablosu(const QString& onEk);

// The code button and Ctrl+F6: false when the setting "Kod bölümü boşsa
// otomatik kodu aktar." is on and the card has a code already.
bool CariKodVerilsinMi(bool kodBossaVer, const QString& mevcutKod);
// The code button of a card page: unless the rule above keeps the card's
// code (ChKoduTXT, the context's setting), the card, put into edit, takes the
// next code of the series. deger: a code was written; a failed numbering
// comes back as the failure.
TDegerSonuc<bool> KartKoduVer(const TBaglam& b, vn::db::Dataset& kart, const QString& seri);

// The label of a deduction rate: the settings' name and " %:".
QString KesintiEtiketi(const QString& ad);

// Posts the card (when it is being edited), the special price row being
// edited (with the card's id when it has none) and, when a password was
// typed, its hash, in one transaction on the context's connection. A
// failure is an error titled "KAYDET" (silent without a connection); then
// nothing is stored, and the datasets that had posted before it no longer
// match the database and must be loaded again.
TSonuc CariKartKaydet(const TBaglam& b, vn::db::Dataset& kart, vn::db::Dataset* ozelFiyat, const QString& yeniSifre);
