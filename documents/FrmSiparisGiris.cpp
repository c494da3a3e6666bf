/*
 * Fits the shared document entry window to orders: its columns, header tabs, account lookup,
 * invoicing and prints. Both public entries go through siparisAc, which loads the order into
 * Belge, refreshes whatever depends on it and shows the window unless it is already modal.
 * Invoicing and printing rely on that: they call SiparisIslemler from inside the open window to
 * load the same order again in place. The order's datasets belong to Belge; the form adds only the
 * two account datasets that the prints need.
 */
#include "documents/FrmSiparisGiris.h"

#include "core/FonkDB.h"
#include "core/Globals.h"
#include "core/KontrolKurali.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "core/Yetki.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/SonucGoster.h"
#include "core/ui/StokBulSec.h"
#include "core/ui/FormGetir.h"
#include "documents/BelgeSatirKurali.h"
#include "documents/FrmFaturalandir.h"
#include "documents/SiparisKurali.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

TFrmSiparisGiris* FrmSiparisGiris = nullptr;

// The one table behind the print menu: yazdirKur makes an item of each row, and PopYazdirClick
// uses the item's index to find the template. Index 4, for example, is "Sipariş Senedi" with
// SiparisIsl-SiparisSenedi.fr3. A new print needs a row here and a larger size in the array types.
// The table is static, so the returned reference stays valid.
const std::array<TSiparisYazdirKomutu, 6>& SiparisYazdirKomutlari()
{
    static const std::array<TSiparisYazdirKomutu, 6> k{{
        {"SiparisYazdir1", "1. Sipariş Yazdır", "Ana-Siparis-Formu1.fr3"},
        {"SiparisYazdir2", "2. Sipariş Yazdır", "Ana-Siparis-Formu2.fr3"},
        {"SiparisDokumu1", "Sipariş Dökümü 1", "SiparisIsl-SiparisDokumu1.fr3"},
        {"SiparisDokumu2", "Sipariş Dökümü 2", "SiparisIsl-SiparisDokumu2.fr3"},
        {"SiparisSenedi", "Sipariş Senedi", "SiparisIsl-SiparisSenedi.fr3"},
        {"SiparisTeklif", "Sipariş Fiyat Teklifi", "SiparisIsl-SiparisTeklif.fr3"},
    }};
    return k;
}

// The base takes ownership of the TSiparisBelge made here, and Belge is a reference to that same
// object under its real type. The cast holds because this constructor is what passes the object
// in, and the base is constructed before the member is set.
TFrmSiparisGiris::TFrmSiparisGiris(QWidget* parent)
    : TBelgeGirisTabani(std::make_unique<TSiparisBelge>(),
                        {QStringLiteral("SİPARİŞ GİRİŞİ"), QStringLiteral("Sipariş No :"),
                         QStringLiteral("Depo Seçin :"), QString(), QStringLiteral("cxSiparisGiris1.ini")},
                        parent),
      Belge(static_cast<TSiparisBelge&>(belge()))
{
    AdoCariBUL.setName(QStringLiteral("AdoCariBUL"));
    AdoCariBUL.setReadOnly(true);
    HSBCariBakiye.setName(QStringLiteral("HSBCariBakiye"));
    HSBCariBakiye.setReadOnly(true);
    BTNFaturalandir = vn::ui::named<QPushButton>(this, "BTNFaturalandir", QStringLiteral("Faturalandır"));
    connect(BTNFaturalandir, &QPushButton::clicked, this, &TFrmSiparisGiris::BTNFaturalandirClick);
    auto* arac = new QHBoxLayout;
    for (QPushButton* b : {BTNEkle, BTNStokDegistir, BTNKaydet, BTNHarSil, BTNYazdir, BTNFaturalandir})
        arac->addWidget(b);
    arac->addStretch(1);
    arac->addWidget(Kapat);

    PopEkle = new QMenu(BTNEkle);
    PopEkle->setObjectName(QStringLiteral("PopEkle"));
    QAction* stokEkle = PopEkle->addAction(QStringLiteral("STOK HAREKETİ  Ekle"));
    stokEkle->setObjectName(QStringLiteral("StokHareketiEkle"));
    connect(stokEkle, &QAction::triggered, this, &TFrmSiparisGiris::StokHareketiEkleClick);
    QAction* bosEkle = PopEkle->addAction(QStringLiteral("Boş Hareket Ekle"));
    bosEkle->setObjectName(QStringLiteral("BosHareketEkle"));
    // The blank line uses BTNEkleClick as it is; only the stock line has a handler of its own
    // here.
    connect(bosEkle, &QAction::triggered, this, &TFrmSiparisGiris::BTNEkleClick);

    sutunlariKur();
    toplamlariKur();
    sekmeleriKur();
    yerlesimKur(arac);
    yazdirKur();
    BTNEkle->setMenu(PopEkle);
}

// ---------------------------------------------------------------- entry

QString TFrmSiparisGiris::SiparisIslemler(int iFaturaID, int iIslemTuru, TSiparisIslemYap SiparisIslemYap)
{
    // Differs from fnkSiparisForm in two arguments: no account is given (0), and layoutYukle is
    // true.
    return siparisAc(iFaturaID, iIslemTuru, 0, SiparisIslemYap, true);
}

QString TFrmSiparisGiris::fnkSiparisForm(int iFaturaID, int iIslemTuru, int iCariID, TSiparisIslemYap SiparisIslemYap)
{
    return siparisAc(iFaturaID, iIslemTuru, iCariID, SiparisIslemYap, false);
}

QString TFrmSiparisGiris::siparisAc(int iFaturaID, int iIslemTuru, int iCariID, TSiparisIslemYap mod,
                                    bool layoutYukle)
{
    PgcBaslik->setCurrentIndex(0);
    EdtEvrakNo->setFocus();
    // The cast carries over the bare number, so TSiparisIslemYap and TBelgeMod have to keep
    // matching values. If the order can't be opened, the method leaves before the window is shown.
    if (!belgeAc(iFaturaID, iCariID, iIslemTuru, static_cast<TBelgeMod>(mod), layoutYukle))
        return QString();
    // These calls read the header and the state that belgeAc has just loaded, so they have to
    // follow it.
    btnCariBul();
    BTNAyarlariUygula();
    durumlariUygula();
    EdtSiparisSartlari->setReadOnly(Belge.SaltOkunur());
    // Invoicing needs an order that is already stored and open to changes.
    BTNFaturalandir->setEnabled(Belge.Yazildi() && !Belge.SaltOkunur());
    // When the window is already modal the call is just a reload. The returned text is empty on
    // both paths, so a caller learns the outcome from Belge, as PopYazdirClick does with
    // Yazildi().
    if (!isShowingModal())
        showModal();
    return QString();
}

QString TFrmSiparisGiris::islemTuruMetni(int islemKodu) const
{
    return SiparisIslemTuru(islemKodu);
}

// ---------------------------------------------------------------- hidden buttons

void TFrmSiparisGiris::BTNAyarlariUygula()
{
    const TProgramAyarlari& a = ProgramAyari();
    sayiBicimleriniUygula(a.EdtSayiFormatMiktar, a.EdtSayiFormatTutar);
}

void TFrmSiparisGiris::BTNAcDepoList()
{
    SonucGoster(TKontrolKurali::DepoListele(Belge.Baglam(), Belge.AdoDepoList));
}

void TFrmSiparisGiris::ButonAcKapa()
{
    // The right is read again: a user made read only meanwhile changes nothing.
    const TDegerSonuc<QString> yetki = KullaniciYetkisi(AktifBaglam(), QStringLiteral("ScrYetkiSiparisler"));
    if (yetki && yetki.deger == QStringLiteral("SALTOKUNUR"))
        return;
    // The base knows nothing of the "Faturalandır" button, so its state is set here, after the
    // base has switched the others.
    TBelgeGirisTabani::ButonAcKapa();
    BTNFaturalandir->setEnabled(Belge.Yazildi() && !Belge.SaltOkunur());
}

void TFrmSiparisGiris::BTNFaturalandirClick()
{
    if (!Belge.Yazildi() || Belge.SaltOkunur())
        return;
    // FrmFaturalandir is given only the order's id, so what was typed has to be saved before it
    // opens.
    BTNKaydetClick();
    BTNFaturaKalemGuncelle();
    // Both values are copied now because the reload at the end replaces the dataset they come
    // from.
    const int id = Belge.BaslikID();
    const int islem = Belge.AdoFatura.field(QStringLiteral("IslemKodu")).asInteger();
    FormGetir(FrmFaturalandir)->FnkFaturalandirFormAc(id, FFTSiparisFtrlandir);
    vn::ui::Dialogs::message(QStringLiteral("İşlem Tamamlandı. Kayıtlar Yeniden Yüklenecek."));
    // Loads the order again in edit mode, so that the window shows the lines as they stand after
    // the invoicing.
    SiparisIslemler(id, islem, SIYDuzelt);
}

void TFrmSiparisGiris::BTNAcKDV_IskListe()
{
    BTNBakiyeHesapla();
}

TSiparisSayim TFrmSiparisGiris::AcCtrlTablo()
{
    const TDegerSonuc<TSiparisSayim> n = Belge.AcCtrlTablo();
    SonucGoster(n);
    return n.deger;
}

void TFrmSiparisGiris::btnCariBul()
{
    // Closed before the account is checked, so an order without one (CariID 0) doesn't keep
    // showing the previous order's account. The dataset then stays closed.
    AdoCariBUL.close();
    const int cari = Belge.AdoFatura.isOpen() ? Belge.AdoFatura.field(QStringLiteral("CariID")).asInteger() : 0;
    if (cari <= 0)
        return;
    const TBaglam& b = Belge.Baglam();
    // The lookup has to run on the order's own connection, which is known only once Belge has its
    // context.
    AdoCariBUL.setConnection(b.baglanti);
    AdoCariBUL.setQuery(SiparisCariBilgiSorgusu(b, cari));
    SonucGoster(TFonkDB::Ac(b, AdoCariBUL));
}

// ---------------------------------------------------------------- lines

void TFrmSiparisGiris::ADOStokHareketCalcFields(vn::db::Dataset& DataSet)
{
    // The stock search and the price transfer below use the same Standart format. The three have
    // to stay alike, or a line would be filled by one set of rules and calculated by another.
    BelgeSatirHesapla(DataSet, TBelgeSatirBicimi::Standart);
}

void TFrmSiparisGiris::FnkAktarBFiyatIskonto(int CariID, int StokID)
{
    // Works on the current line and shows a failure itself, while fiyatIskontoAktar returns the
    // result to its caller.
    SonucGoster(fiyatIskontoAktar(CariID, StokID, Belge.ADOStokHareket));
}

void TFrmSiparisGiris::FStokKartBul(const QString& iFieldName, const QString& ArananKelime)
{
    // The line's fields are written inside stokYaz, as in StokHareketiEkleClick; stokBul alone
    // searches without that wrapper.
    stokYaz([&] { stokBul(iFieldName, ArananKelime); });
}

void TFrmSiparisGiris::stokBul(const QString& alan, const QString& metin)
{
    bicimliStokBul(TBelgeSatirBicimi::Standart, alan, metin);
}

TSonuc TFrmSiparisGiris::fiyatIskontoAktar(int cariID, int stokID, vn::db::Dataset& satir)
{
    return bicimliFiyatIskontoAktar(TBelgeSatirBicimi::Standart, cariID, stokID, satir);
}

void TFrmSiparisGiris::StokHareketiEkleClick()
{
    if (Belge.SaltOkunur() || !Belge.Yazildi())
        return;
    if (!vn::ui::Dialogs::yesNo(QStringLiteral("DİKKAT"),
                                QStringLiteral("SİPARİŞ HAREKETİ  Eklemek Üzeresiniz.\r Eklemek İstediğinizden Emin "
                                               "misiniz?")))
        return;
    vn::db::Dataset* kart = Servis::fnkStokBulSec(QString(), QStringLiteral("StokAdi"));
    // The order of the tests matters: SatirEkle runs only once a card has been picked, so leaving
    // the search without one adds no blank line.
    if (kart && !kart->isEmpty() && SonucGoster(Belge.SatirEkle())) {
        vn::db::Dataset& satir = Belge.ADOStokHareket;
        stokYaz([&] {
            // Only what identifies the stock is copied here; quantity, unit and price are not
            // taken from the card in this step.
            for (const char* a : {"StokID", "StokKoduTXT", "Barkod", "StokAdi"})
                satir.field(QLatin1String(a)).setValue(kart->field(QLatin1String(a)).value());
        });
        // Reached only when the line was added; the grid gets the focus back in either case.
        SonucGoster(Belge.SatirKaydet());
    }
    DBGCxStokHareket->setFocus();
}

void TFrmSiparisGiris::sutunlariKur()
{
    // The columns are added in blocks so that the button columns fall where they belong: "Stk" and
    // "StkKart" after the stock's name, "BFiyatSec" right behind the price it fills. Moving a
    // block moves its buttons away from their fields.
    sutunEkle({{"StokKoduTXT", "Stok Kodu", 90, false, false},
               {"Barkod", "Barkod", 110, false, false},
               {"StokAdi", "Stok Adı", 220, true, false}});
    dugmeSutunu("Stk", "...", 30);
    dugmeSutunu("StkKart", "Kart", 40);  // the line's card in edit mode
    sutunEkle({{"Miktar", "Miktar", 70, true, false},
               {"StokBirim", "Br.", 50, true, false},
               {"BFiyat", "BFiyat", 90, true, false}});
    dugmeSutunu("BFiyatSec", "...", 30);  // the price list
    sutunEkle({{"HSBAraToplam", "Ara Toplam", 90, true, true},
               {"HSBNetTutar", "Top Fiyat", 100, true, true},
               {"KDVOran", "KDV %", 50, true, false},
               {"HSBKdvTutar", "KDV Tutar", 80, true, true},
               {"KdvDahil", "KDV Dahil", 60, true, false},
               {"Faturalandi", "Faturalandi", 70, true, true},
               {"Faturalanacak", "Faturalanacak", 80, true, false}});
    iskontoSutunlari();
    // Rewritten on every post: shown, not typed.
    sutunEkle({{"Aciklama", "Aciklama", 200, true, true},
               {"HSBIskontoTutar", "İskonto T.", 80, false, true},
               {"HSBKdvDahilFiyat", "KDV Dahil Fiyat", 90, false, true},
               {"HSBIskontoHaric", "İsk.Hariç Fiyat", 90, false, true},
               {"TevkifatPayOran", "Tevki.PAY", 60, false, false},
               {"TevkifatPaydaOran", "Tevk.PAYDA", 60, false, false},
               {"HSBTevkifatTutar", "Tevkifat Tutarı", 90, false, true}});
    ozelVergiSutunlari();
}

// ---------------------------------------------------------------- header tabs and sums

void TFrmSiparisGiris::sekmeleriKur()
{
    vn::db::Dataset* ft = &Belge.AdoFatura;
    // Makes an edit named after its field and bound to the order's header: metin("FaturaIli", 100)
    // gives EdtFaturaIli with at most 100 characters. The field name therefore decides the object
    // name too.
    const auto metin = [this, ft](const char* alan, int uzunluk) {
        auto* e = new vn::ui::DbEdit(this);
        e->setObjectName(QStringLiteral("Edt") + QLatin1String(alan));
        e->bind(ft, QLatin1String(alan));
        e->setMaxLength(uzunluk);
        return e;
    };
    const auto ikili = [](QWidget* a, QWidget* b) {
        auto* h = new QHBoxLayout;
        h->addWidget(a);
        h->addWidget(b);
        return h;
    };
    auto* bilgi = new QWidget(PgcBaslik);
    PgcBaslik->addPage(bilgi, QStringLiteral("Sipariş Bilgileri"));
    auto* f = new QFormLayout(bilgi);
    f->addRow(QStringLiteral("Sipariş Adresi"), metin("FaturaAdresi", 225));
    f->addRow(QStringLiteral("İli / İlçe :"), ikili(metin("FaturaIli", 100), metin("FaturaIlce", 100)));
    f->addRow(QStringLiteral("Vergi Dairesi / No :"),
              ikili(metin("FaturaVergiDairesi", 100), metin("FaturaVergiNo", 100)));

    auto* sartlar = new QWidget(PgcBaslik);
    PgcBaslik->addPage(sartlar, QStringLiteral("Sipariş Şartları"));
    EdtSiparisSartlari = vn::ui::named<vn::ui::DbMemo>(sartlar, "EdtSiparisSartlari");
    EdtSiparisSartlari->bind(ft, QStringLiteral("SiparisSartlari"));
    (new QHBoxLayout(sartlar))->addWidget(EdtSiparisSartlari);

    auto* ekler = new QWidget(PgcBaslik);
    PgcBaslik->addPage(ekler, QStringLiteral("Sipariş Ekleri"));
    auto* eg = new QFormLayout(ekler);
    // The number makes both the label and the field: 3 gives "Ek Bilgi 3 :" over sp_ekbilgi3, in
    // an edit named Edtsp_ekbilgi3. There is no 4 in the list. The temporary byte array lives
    // until the addRow statement ends, long enough for metin to use its pointer.
    for (int n : {1, 2, 3, 5, 6})
        eg->addRow(QStringLiteral("Ek Bilgi %1 :").arg(n),
                   metin(QByteArray("sp_ekbilgi" + QByteArray::number(n)).constData(), 50));

    // A single & in a Qt tab title marks a shortcut key; doubled, it shows as one &.
    PgcBaslik->addPage(kdvIskontoSayfasi(), QStringLiteral("KDV&&İskonto"));
}

void TFrmSiparisGiris::toplamlariKur()
{
    // "Toplam :", "KDV Tutarı :", the discounts and taxes, "Net Tutar :", what was paid.
    tumToplamlariYerlestir();
}

// ---------------------------------------------------------------- printing

void TFrmSiparisGiris::yazdirKur()
{
    QList<QPair<const char*, const char*>> ogeler;
    for (const TSiparisYazdirKomutu& k : SiparisYazdirKomutlari())
        ogeler.append(qMakePair(k.ad, k.baslik));
    // Items are appended in table order, so the index handed back picks the same row in
    // PopYazdirClick.
    yazdirMenusuKur(ogeler, [this](int i) { PopYazdirClick(i); });
}

void TFrmSiparisGiris::PopYazdirClick(int komut)
{
    // at() checks the range and throws on an index outside the table.
    const TSiparisYazdirKomutu& k = SiparisYazdirKomutlari().at(komut);
    btnCariBul();
    // Read only: nothing is written, the order prints as it is stored.
    if (!yazdirmaOncesi())
        return;
    // Loads the order again before printing, in the mode it already had, so a read-only order
    // doesn't become editable through a print.
    SiparisIslemler(Belge.BaslikID(), Belge.AdoFatura.field(QStringLiteral("IslemKodu")).asInteger(),
                    Belge.SaltOkunur() ? SIYSaltOkunur : SIYDuzelt);
    // The reload may have failed to bring back a stored order, and then there is nothing to print.
    if (!Belge.Yazildi())
        return;
    SonucGoster(Belge.RaporVerileriAc());
    // The binding and its removal are passed as a pair, so the names set by one have to be the
    // names cleared by the other.
    sablonGoster(QString::fromUtf8(k.sablon), [this](vn::report::Report& r) { SiparisRaporaBagla(r, *this); },
                 SiparisRapordanCikar);
}

// The report gets pointers, not copies: the datasets belong to the form and its Belge, which must
// outlive the report's use of them. The templates find their data under these names, so the mixed
// spelling (SprBaslik, sprKDVListe) has to stay as it is.
void SiparisRaporaBagla(vn::report::Report& r, TFrmSiparisGiris& f)
{
    TSiparisBelge& b = f.Belge;
    r.setDataset(QStringLiteral("SprBaslik"), &b.AdoFatura);
    r.setDataset(QStringLiteral("sprSiparisKalem"), &b.ADOStokHareket);
    r.setDataset(QStringLiteral("sprSiparisTutar"), &b.HSBFaturaTutar);
    r.setDataset(QStringLiteral("sprKDVListe"), &b.AdoKDVListe);
    r.setDataset(QStringLiteral("SprIskListe"), &b.AdoIskontoListe);
    r.setDataset(QStringLiteral("Spr_CariBilgi"), &f.AdoCariBUL);
    r.setDataset(QStringLiteral("Spr_CariBakiye"), &f.HSBCariBakiye);
}

void SiparisRapordanCikar(vn::report::Report& r)
{
    // The same seven names as in SiparisRaporaBagla. A dataset added there has to be added here,
    // or the report would keep a pointer to it.
    for (const char* ad : {"SprBaslik", "sprSiparisKalem", "sprSiparisTutar", "sprKDVListe", "SprIskListe",
                           "Spr_CariBilgi", "Spr_CariBakiye"})
        r.removeDataset(QLatin1String(ad));
}
