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
#include "documents/BelgeSatirKurali.h"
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

using vn::ui::GridColumn;

namespace {

QString sgTutar(double x)
{
    return QLocale().toString(x, 'f', 2);
}

}  // namespace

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
    BTNFaturalandir->setToolTip(QStringLiteral("Bu bölüm henüz kullanılamıyor."));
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
    if (!belgeAc(iFaturaID, iCariID, iIslemTuru, static_cast<TBelgeMod>(mod), layoutYukle))
        return QString();
    btnCariBul();
    BTNAyarlariUygula();
    durumlariUygula();
    EdtSiparisSartlari->setReadOnly(Belge.SaltOkunur());
    BTNFaturalandir->setEnabled(false);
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
    TBelgeGirisTabani::ButonAcKapa();
    BTNFaturalandir->setEnabled(false);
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
    AdoCariBUL.close();
    const int cari = Belge.AdoFatura.isOpen() ? Belge.AdoFatura.field(QStringLiteral("CariID")).asInteger() : 0;
    if (cari <= 0)
        return;
    const TBaglam& b = Belge.Baglam();
    AdoCariBUL.setConnection(b.baglanti);
    AdoCariBUL.setSql(QStringLiteral("Select * From ") + b.onEk + QStringLiteral("ChKart Where CariID=:CariID"));
    AdoCariBUL.setParam(QStringLiteral("CariID"), cari);
    SonucGoster(TFonkDB::Ac(b, AdoCariBUL));
}

// ---------------------------------------------------------------- lines

void TFrmSiparisGiris::ADOStokHareketCalcFields(vn::db::Dataset& DataSet)
{
    BelgeSatirHesapla(DataSet, TBelgeSatirBicimi::Standart);
}

void TFrmSiparisGiris::FnkAktarBFiyatIskonto(int CariID, int StokID)
{
    SonucGoster(fiyatIskontoAktar(CariID, StokID, Belge.ADOStokHareket));
}

void TFrmSiparisGiris::FStokKartBul(const QString& iFieldName, const QString& ArananKelime)
{
    stokYaz([&] { stokBul(iFieldName, ArananKelime); });
}

void TFrmSiparisGiris::stokBul(const QString& alan, const QString& metin)
{
    vn::db::Dataset& satir = Belge.ADOStokHareket;
    const TBaglam& b = Belge.Baglam();
    StokBulVeyaSec(
        alan, metin, [&] { return BelgeStokKartBul(b, TBelgeSatirBicimi::Standart, alan, metin, satir); },
        [&](vn::db::Dataset& secilen) {
            return BelgeSecilenStokAktar(b, TBelgeSatirBicimi::Standart, secilen, satir);
        });
}

TSonuc TFrmSiparisGiris::fiyatIskontoAktar(int cariID, int stokID, vn::db::Dataset& satir)
{
    return BelgeFiyatIskontoAktar(Belge.Baglam(), TBelgeSatirBicimi::Standart, cariID, stokID, satir);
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
    if (kart && !kart->isEmpty() && SonucGoster(Belge.SatirEkle())) {
        vn::db::Dataset& satir = Belge.ADOStokHareket;
        stokYaz([&] {
            for (const char* a : {"StokID", "StokKoduTXT", "Barkod", "StokAdi"})
                satir.field(QLatin1String(a)).setValue(kart->field(QLatin1String(a)).value());
        });
        SonucGoster(Belge.SatirKaydet());
    }
    DBGCxStokHareket->setFocus();
}

void TFrmSiparisGiris::sutunlariKur()
{
    struct Sutun {
        const char* alan;
        const char* baslik;
        int en;
        bool gorunur;
        bool hesap;  // computed: shown, never typed into
    };
    vn::ui::DataGrid& g = *DBGCxStokHareket;
    const auto sutun = [&g](const Sutun& s) {
        GridColumn c = GridColumn::field(QLatin1String(s.alan), QString::fromUtf8(s.baslik), s.en);
        c.visible = s.gorunur;
        c.readOnly = s.hesap;
        g.addColumn(c);
    };
    const auto dugme = [&g](const char* ad, const char* metin, int en) {
        g.addColumn(GridColumn::button(QLatin1String(ad), QString::fromUtf8(metin), en));
    };
    sutun({"StokKoduTXT", "Stok Kodu", 90, false, false});
    sutun({"Barkod", "Barkod", 110, false, false});
    sutun({"StokAdi", "Stok Adı", 220, true, false});
    dugme("Stk", "...", 30);
    dugme("StkKart", "Kart", 40);  // the line's card in edit mode
    sutun({"Miktar", "Miktar", 70, true, false});
    sutun({"StokBirim", "Br.", 50, true, false});
    sutun({"BFiyat", "BFiyat", 90, true, false});
    dugme("BFiyatSec", "...", 30);  // the price list
    const Sutun orta[] = {{"HSBAraToplam", "Ara Toplam", 90, true, true},
                          {"HSBNetTutar", "Top Fiyat", 100, true, true},
                          {"KDVOran", "KDV %", 50, true, false},
                          {"HSBKdvTutar", "KDV Tutar", 80, true, true},
                          {"KdvDahil", "KDV Dahil", 60, true, false},
                          {"Faturalandi", "Faturalandi", 70, true, true},
                          {"Faturalanacak", "Faturalanacak", 80, true, false}};
    for (const Sutun& s : orta)
        sutun(s);
    for (int i = 1; i <= 5; ++i) {
        const QByteArray alan = "IskOran" + QByteArray::number(i);
        const QByteArray baslik = QByteArray::number(i) + ".İsk%";
        sutun({alan.constData(), baslik.constData(), 50, i == 1, false});
    }
    sutun({"Aciklama", "Aciklama", 200, true, true});
    const Sutun son[] = {{"HSBIskontoTutar", "İskonto T.", 80, false, true},
                         {"HSBKdvDahilFiyat", "KDV Dahil Fiyat", 90, false, true},
                         {"HSBIskontoHaric", "İsk.Hariç Fiyat", 90, false, true},
                         {"TevkifatPayOran", "Tevki.PAY", 60, false, false},
                         {"TevkifatPaydaOran", "Tevk.PAYDA", 60, false, false},
                         {"HSBTevkifatTutar", "Tevkifat Tutarı", 90, false, true},
                         {"OIVOran", "OİV %", 50, false, false},
                         {"HSBOIVTutar", "O.İ.V. Tutarı", 80, false, true},
                         {"OTVOran", "OTV %", 50, false, false},
                         {"HSBOTVTutar", "OTV Tutar", 80, false, true},
                         {"HSBOTVDahilTopFiyat", "OTV Dahil Fiyat", 90, false, true}};
    for (const Sutun& s : son)
        sutun(s);
}

// ---------------------------------------------------------------- header tabs and sums

void TFrmSiparisGiris::sekmeleriKur()
{
    vn::db::Dataset* ft = &Belge.AdoFatura;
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
    for (int n : {1, 2, 3, 5, 6})
        eg->addRow(QStringLiteral("Ek Bilgi %1 :").arg(n),
                   metin(QByteArray("sp_ekbilgi" + QByteArray::number(n)).constData(), 50));

    PgcBaslik->addPage(kdvIskontoSayfasi(), QStringLiteral("KDV&&İskonto"));
}

void TFrmSiparisGiris::toplamlariKur()
{
    const auto etiket = [this](const char* ad) {
        auto* e = vn::ui::named<QLabel>(this, ad);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("999.999.999,99")));
        return e;
    };
    LblIskontoTutar = etiket("LblIskontoTutar");
    LblOTVTutar = etiket("LblOTVTutar");
    LblOIVTutar = etiket("LblOIVTutar");
    LblTevkifatTutar = etiket("LblTevkifatTutar");
    LblOdenenTutar = etiket("LblOdenenTutar");
    LblKalanOdeme = etiket("LblKalanOdeme");
    // "Toplam :", "KDV Tutarı :", then the rest in the panel's order, "Net Tutar :" among them.
    QFormLayout* fa = m_toplamFormu;
    fa->insertRow(2, QStringLiteral("Top.İsk :"), LblIskontoTutar);
    fa->insertRow(3, QStringLiteral("OTV Tutarı :"), LblOTVTutar);
    fa->insertRow(4, QStringLiteral("OIV Tutarı :"), LblOIVTutar);
    fa->insertRow(5, QStringLiteral("Tevkifat Tutarı :"), LblTevkifatTutar);
    fa->addRow(QStringLiteral("Top.Ödeme :"), LblOdenenTutar);
    fa->addRow(QStringLiteral("Kalan B/A :"), LblKalanOdeme);
}

void TFrmSiparisGiris::toplamlariGosterEk(const std::function<double(const char*)>& deger)
{
    LblIskontoTutar->setText(sgTutar(deger("TT_IskontoTutar")));
    LblOTVTutar->setText(sgTutar(deger("TT_OTVTutar")));
    LblOIVTutar->setText(sgTutar(deger("TT_OIVTutar")));
    LblTevkifatTutar->setText(sgTutar(deger("TT_TevkifatTutar")));
    LblOdenenTutar->setText(sgTutar(deger("TT_OdenenTutar")));
    LblKalanOdeme->setText(sgTutar(deger("TT_NetTutar") - deger("TT_OdenenTutar")));
}

// ---------------------------------------------------------------- printing

void TFrmSiparisGiris::yazdirKur()
{
    PopYazdir = new QMenu(BTNYazdir);
    PopYazdir->setObjectName(QStringLiteral("PopYazdir"));
    const auto& komutlar = SiparisYazdirKomutlari();
    for (int i = 0; i < int(komutlar.size()); ++i) {
        QAction* a = PopYazdir->addAction(QString::fromUtf8(komutlar[i].baslik));
        a->setObjectName(QLatin1String(komutlar[i].ad));
        connect(a, &QAction::triggered, this, [this, i] { PopYazdirClick(i); });
    }
    BTNYazdir->setMenu(PopYazdir);
}

void TFrmSiparisGiris::PopYazdirClick(int komut)
{
    const TSiparisYazdirKomutu& k = SiparisYazdirKomutlari().at(komut);
    if (!Belge.Yazildi())
        return;
    // What is typed but not posted would be lost by the reload.
    if (!Belge.SaltOkunur() && !(SonucGoster(Belge.SatirKaydet()) && SonucGoster(Belge.BaslikKaydet())))
        return;
    btnCariBul();
    SonucGoster(Belge.BakiyeHesapla());
    // Read only: nothing is written, the order prints as it is stored.
    BTNFaturaKalemGuncelle();
    const int id = Belge.BaslikID();
    SiparisIslemler(id, Belge.AdoFatura.field(QStringLiteral("IslemKodu")).asInteger(),
                    Belge.SaltOkunur() ? SIYSaltOkunur : SIYDuzelt);
    if (!Belge.Yazildi())
        return;
    SonucGoster(Belge.RaporVerileriAc());
    TGridYardimci::cxFilterToDateSetAcKapa(*DBGCxStokHareket, Belge.ADOStokHareket, QString(), true);
    vn::report::Report& r = FrmYazdirDizayn->frxReport1;
    if (FrmYazdirDizayn->LoadFromFile(QString::fromUtf8(k.sablon))) {
        SiparisRaporaBagla(r, *this);
        FrmYazdirDizayn->ShowReport();
        SiparisRapordanCikar(r);
    }
    TGridYardimci::cxFilterToDateSetAcKapa(*DBGCxStokHareket, Belge.ADOStokHareket, QString(), false);
}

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
    for (const char* ad : {"SprBaslik", "sprSiparisKalem", "sprSiparisTutar", "sprKDVListe", "SprIskListe",
                           "Spr_CariBilgi", "Spr_CariBakiye"})
        r.removeDataset(QLatin1String(ad));
}
