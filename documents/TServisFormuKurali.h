#pragma once

// The technical service form without its window: the header (a TServisFormu
// row) and its lines (CariHareket rows of code 211 found by account and
// form), the right, the new form's values, the header save with its
// automatic labour line, the line posting, the save checks, the closing
// write-back, the deletion and the list's statement.
//
// Several rows one step writes go in one transaction: the header with the
// lines that follow a new account and the labour line, the closing
// write-back, the deletion of form and lines. A form counts as invoiced
// while its invoice has live rows.

#include "common/Sonuc.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

struct TBaglam;

enum TTServisFormuFrm : int { TSFSaltOkunur = 0, TSFDuzeltme = 1, TSFYeniEkle = 2, TSFSilKayit = 3 };

inline const QString kTServisEklemeYetkisiYok = QStringLiteral("Servis Formu Ekleme yetkiniz yok!");
inline const QString kTServisYetkiYok = QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!");
inline const QString kTServisAriza = QStringLiteral("Arıza hakkında bilgi girin.");
inline const QString kTServisCozum = QStringLiteral("Çözümle ilgili bilgi girilmedi.");

// The mode a form opens in for the user's ScrYetkiTeknikServis: "SALTOKUNUR"
// refuses a new form (kTServisEklemeYetkisiYok) and makes any other read only.
TDegerSonuc<TTServisFormuFrm> TServisModu(const TBaglam& b, TTServisFormuFrm istenen);
// The user may delete and invoice forms.
TSonuc TServisYazmaYetkisi(const TBaglam& b);

// The live rows of the form's invoice, as a sub-select over the table named
// tablo (its BagliFaturaID).
QString TServisFaturalandiSQL(const QString& onEk, const QString& tablo);

// The form with TTFaturalandi and TTPersAdi (id 0: no row).
vn::db::Query TServisFormuSorgusu(const QString& onEk, int servisID);
// Its live lines, with HSB_DepoAdi, HSB_StokAdi and TTIslemTuruTXT.
vn::db::Query TServisSatirSorgusu(const QString& onEk, int tur, int cariID, int servisID);

// A new form's values on the appended row.
void TServisFormuYeni(vn::db::Dataset& baslik, const QDate& bugun);
// The account's name, address, phone and e-mail onto the header (put into edit).
TSonuc TServisCariYaz(const TBaglam& b, vn::db::Dataset& baslik, int cariID);
// A sold serial number's stock card and buyer (either dataset may be empty)
// onto the header (put into edit): device name and number; account, name,
// "street city district" and phone, never the e-mail. True: an account came.
bool TServisSeriNoYaz(vn::db::Dataset& baslik, vn::db::Dataset& stok, vn::db::Dataset& cari);

// The first labour card (a live service card of HizmetTurID 1).
struct TServisIscilikKarti {
    int StokID = 0;
    QString StokAdi;
    double SatisFiyat1 = 0;
    bool KDVDahilSatisFiyat = false;
    double KDVOran = 0;
};
TDegerSonuc<std::optional<TServisIscilikKarti>> TServisIscilikKartiOku(const TBaglam& b);

// The header save: a delivery date only when delivered, a link to an
// invoice without live rows dropped; then, in one transaction, the header,
// its lines moved to a new account and, when it has an account and no live
// line, the labour line. A failure writes nothing.
TSonuc TServisFormuKaydet(const TBaglam& b, vn::db::Dataset& baslik, const std::optional<TServisIscilikKarti>& iscilik);

// A new line's values (after TfonkStok::fnkStokHarOnNew): the form, code
// 211 and the first warehouse.
void TServisSatirYeni(vn::db::Dataset& satir, int cariID, int servisID, int depoID, const QString& depoAdi);
// A line's posting rule: the form's account and id, the stored amounts of
// the shared arithmetic, a sale line's side and stock columns, the
// description when empty, the open-account payment.
void TServisSatirIsle(vn::db::Dataset& satir, int cariID, int servisID, bool yuvarla);

// " FORMU KAYDET ": what stops the save.
enum class TServisKaydetDurumu { Tamam, CariYok, SatirYok, TeslimTarihiYok };
TServisKaydetDurumu TServisKaydetDenetle(int cariID, int satirSayisi, bool teslimEdildi, bool teslimTarihiBos);
QString TServisKaydetMesaji(TServisKaydetDurumu d);

// The closing write-back in one transaction: the total of the live lines
// into the form's NetTutar, its date and number into its lines. Nothing for
// a form without id or account.
TSonuc TServisFormuKapat(const TBaglam& b, int servisID);

// Marks the form and its lines deleted in one transaction, after the right.
TSonuc TServisFormuSil(const TBaglam& b, int servisID, const QDateTime& simdi);

// The list's filters.
struct TServisListeFiltresi {
    bool TarihAralik = true;
    QDate Basla, Bitis;                  // both days included
    bool TeslimEdilenler = false;        // "Teslim Edilenleri Göster"
    bool Faturalanmislar = false;        // "Faturalanmışları Göster"
    bool SadecePeriyodik = false;        // "Sadece Periyodik bakımlar"
    QList<int> Cariler, Personeller;
    QString Siralama = QStringLiteral(" Tarih Desc");
};
vn::db::Query TServisListeSorgusu(const TServisListeFiltresi& f, const QString& onEk, int tur);
// The form's lines for the prints (every form id given).
vn::db::Query TServisYazdirSatirSorgusu(const QString& onEk, int tur, const QList<int>& servisIDler);

// Invoicing a form: one transaction writes a sales invoice header (code 2,
// BagliTServisID, the lines' first warehouse, the account's title), a
// code-3 copy of every live line (dated and described as given, keeping
// TServisFormID), the form's BagliFaturaID and the invoice's totals from
// its lines. The number is drawn when left as proposed; the service and the
// invoice rights are checked. deger: the new invoice's id. Refused with
// "Aktarılacak Hareket Bulunamadı" for a form without lines, and for a form
// already invoiced; a failure writes nothing.
struct TServisFaturaGirdi {
    int ServisID = 0;
    QDateTime Tarih;
    QString EvrakNo;
    QString OnerilenNo;  // proposed by the dialog, not yet drawn
    QString Aciklama;
};
TDegerSonuc<int> TServisFaturalandir(const TBaglam& b, const TServisFaturaGirdi& g);
// The dialog's proposal: the next sales invoice number (not drawn).
TDegerSonuc<QString> TServisFaturaNoOner(const TBaglam& b);
// " nolu Servis formu faturalandı " after the number.
QString TServisFaturaAciklamasi(const QString& no);
