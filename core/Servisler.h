#pragma once

// The slots of calls between subsystems (core/Servis.h), each named as the
// procedure it stands for, with the subsystem that fills it.

#include "core/Servis.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vn::db {
class Dataset;
}

// How the cash in/out entry window shows its row.
enum THareketIslemTuru : int { KSHarSaltOkunur = 0, KSHarDuzeltme = 1, KSHarYeniEkle = 2 };

// The modes of the cheque and the note entry windows.
enum TCekEkleDuzelForm : int { CEDSaltOkunur = 0, CEDDuzeltme = 1, CEDYeniEkle = 2, CEDSilKayit = 3 };
enum TSenetEkleDuzelForm : int { SEDSaltOkunur = 0, SEDDuzeltme = 1, SEDYeniEkle = 2, SEDSilKayit = 3 };
// The modes of the invoice window and of the stock movement window.
enum TFaturaIslemYap : int { FIYSaltOkunur = 0, FIYDuzelt = 1, FIYYeniFatura = 2 };
// The modes of the order window.
enum TSiparisIslemYap : int { SIYSaltOkunur = 0, SIYDuzelt = 1, SIYYeniEkle = 2 };
enum TStokHareketGirForm : int { SHGSaltOkunur = 0, SHGSilKayit = 1, SHGDuzelt = 2, SHGYeniEkle = 3 };

// An item of a list view: its caption and sub-items.
struct TListeOgesi {
    QString Caption;
    QStringList SubItems;
};

// What a caller of the account picker reads after it closed.
struct TCariKartSecimi {
    bool CBCariSecimOK = false;              // a card was chosen
    vn::db::Dataset* ADOCariSec = nullptr;   // the picker's dataset, on the chosen card
    QList<TListeOgesi> lstSelectList;        // the checked cards: Caption CariID, SubItems[0] Unvan
};

class QComboBox;
class QWidget;

namespace Servis {

// Stock (the stock picker "LİSTEDEN STOK SEÇ"): searches AramaTXT in the
// field and returns the dataset on the chosen card, or null when the window
// closed without a choice.
extern TServis<vn::db::Dataset*(const QString& AramaTXT, const QString& iFieldName)> fnkStokBulSec;
// Stock (the stock-limit check): run on a stock line just saved, with the
// module word ("STOKHAREKET") and the calling window.
extern TServis<bool(vn::db::Dataset& AdoHareket, const QString& iModulID, QWidget* iForm)> CTRLStokKontrol;
// Stock (the price picker "Stok Fiyatı Seç"): the price chosen for the card,
// 0 when nothing was chosen.
extern TServis<double(int StokID)> fnkStokFiyatSec;
// Stock (the serial-number window of a document line): shows it modally on
// the posted line.
extern TServis<void(vn::db::Dataset& AdoHareket)> fnkSeriNoGirAc;
// Stock (the stock movement window "Stok Alış / Satış"): the row iHareketID
// (0 for a new one) of the account iCariID (0: the user picks one) in the
// mode; the window checks its right itself. Returns when it closed; callers
// reload their lists.
extern TServis<int(int iHareketID, int iCariID, int iStokID, int iDepoID, TStokHareketGirForm StokHareketGirForm)>
    FnkStokHareketIslem;
// Stock (the serial numbers of a document line): fills the combo with the
// in-stock serial numbers of the line's card (none for a purchase line).
extern TServis<void(QComboBox* iComboBox, vn::db::Dataset& AdoHareket)> fnkComboBoxSeriNoStok;
// Stock (the stock card dialog): shows the card StokID in the mode
// (TStKartGosterTuru: 0 read only, 1 edit, 2 new) and returns the dataset on
// the card afterwards, or null when the dialog refused to open.
extern TServis<vn::db::Dataset*(int StokID, int tur)> FnkStokKartIslem;
// Stock (the service/expense picker "HİZMET / MASRAF LİSTESİ"): the service
// cards of the direction IslemKodu (0 income, 1 expense) and, when CariID is
// not 0, of that account or of none; returns the dataset on the chosen card
// (StokID, StokKoduTXT, StokAdi, StokBirim, Barkod, KDVOran, ...), or null
// when the picker closed without a choice.
extern TServis<vn::db::Dataset*(const QString& AramaTXT, const QString& iFieldName, int IslemKodu, int CariID)>
    fnkHizmetBulSec;
// Stock (the labour-card picker "Servis Hizmet Kartları"): the dataset on
// the chosen labour card (StokID, StokAdi, SatisFiyat1, KDVDahilSatisFiyat,
// KDVOran, ...), or null when nothing was chosen.
extern TServis<vn::db::Dataset*()> fnkTServisKartSec;
// Stock (the sold serial numbers): the stock card and the buying account of
// a sold serial number opened into the caller's dataset (empty when none),
// and the combo's items: up to 15 sold serial numbers containing its text.
extern TServis<void(const QString& iSeriNo, vn::db::Dataset& iAdoStokBul)> fnkSeriNoStokKartBul;
extern TServis<void(const QString& iSeriNo, vn::db::Dataset& iAdoCariBul)> fnkSeriNoCariKartBul;
extern TServis<void(QComboBox* iComboBox)> fnkComboBoxSeriNoList;

// Accounts (the account picker FrmCariKartSec): shows it modally. When
// CBCariSecimOK is set, the checked cards are in lstSelectList when it has
// items, otherwise the chosen card is ADOCariSec's row (ADOCariSecCariID,
// ADOCariSecUnvan, ADOCariSecCariHesapTurID 1 for a staff card, ...).
extern TServis<TCariKartSecimi()> FrmCariKartSecGoster;
// Accounts (the account card FrmCariEkleDuzelt): the card CariID shown
// modally for editing (PrfDuzeltme); returns the card's id, 0 when it did not
// open.
extern TServis<int(int CariID)> FnkCariProfilDuzelt;
// Accounts (the account card FrmCariEkleDuzelt): the card CariID shown in
// the given way (0 read only, 1 for editing; TProfilGosterTuru); returns
// the card's id, 0 when it did not open.
extern TServis<int(int CariID, int PrflGostermeTuru)> FnkCariProfilGoster;
// Accounts (the staff picker FrmPersKartSec): shows it modally; the choice is read as the account picker's (one card only, no checked list).
extern TServis<TCariKartSecimi()> FrmPersKartSecGoster;

// Shell (the main window): the company or period change with its login and
// the steps after it; false when the program is ending.
extern TServis<bool()> SirketDonemDegistir;
// Shell (the main window): applies the settings that the main window and its
// home panels show (BTNAyarlarUygula), after the settings window closed.
extern TServis<void()> BTNAyarlarUygula;

// Documents (the till's cashier login): closes the cashier login's dataset,
// so the panel shows no cashier. The company or user switch calls it, when
// it is filled, after setting AktifKasiyerID to 0.
extern TServis<void()> KasiyerOturumKapat;
// Shell (the main menu): the retail panel's cashier labels, after every
// opening and closing of the cashier session (empty texts: none).
extern TServis<void(const QString& KullaniciAdi, const QString& Unvan)> KasiyerEtiketleriniYaz;

// Cash and bank (the cash in/out entry window): the movement CariHareketID
// of the cash box KasaBankaID, read only, for editing, or a new one
// (KSHarYeniEkle). Returns when the window closed; the result is always
// false.
extern TServis<bool(int CariHareketID, int KasaBankaID, THareketIslemTuru HareketGosterTuru)> FnkGirenCikanIslem;
// Cash and bank (the cash and bank book): made on first use, set to cash
// boxes (1) or banks (2) and shown modeless.
extern TServis<void(int RDKasaBankaTuru)> KasaDefteriGoster;
// Cash and bank (the cheque entry window): the cheque iCariHareketID (0 for
// a new one) of the account iCariID (0: the user picks one) in the mode; the
// window checks its right itself. Returns when it closed, always false;
// callers reload their lists.
extern TServis<bool(int iCariHareketID, int iCariID, TCekEkleDuzelForm CekEkleDuzeltIslem)> FnkCekIslemForm;
// Cash and bank (the note entry window): the same for a promissory note.
extern TServis<bool(int iCariHareketID, int iCariID, TSenetEkleDuzelForm SenetEkleDuzeltIslem)> FnkSenetIslem;
// Cash and bank (the picker "ÇEK / SENET SEÇİN"): the papers of the account
// that pay nothing yet, in the direction of the invoice FaturaID; the
// applied one gets OdemeYapilanHareketID = FaturaID. Always 0.
extern TServis<int(int CariID, int IslemKodu, int FaturaID)> fnkCekSenetSecim;
// Documents (the invoice list): deletes the invoice FaturaID with its lines in one transaction after its own rights check; false when it did not.
extern TServis<bool(int FaturaID)> fnkFaturaSil;
// Documents (the invoice window): the invoice header iFaturaID, or a new
// invoice of direction iIslemTuru (0 sale, 1 purchase) with the account
// iCariID preset (0: the user chooses it in the window). The window reads
// its right itself: read only shows an existing invoice read only and
// refuses a new one. Returns when it closed; callers reload their lists.
extern TServis<QString(int iFaturaID, int iCariID, int iIslemTuru, TFaturaIslemYap FaturaIslemYap)> faturaEkleDuzelt;
// Documents (the order window): the order iFaturaID, or a new order of
// direction iIslemTuru (0 received, 1 given) written at once with the
// account iCariID. The window reads its right itself. Returns when it
// closed, always empty; callers reload their lists.
extern TServis<QString(int iFaturaID, int iIslemTuru, int iCariID, TSiparisIslemYap SiparisIslemYap)> fnkSiparisForm;

}  // namespace Servis
