/*
 * Builds the settings window in code and ties its controls to the shared ProgramAyari() object by
 * name: alanlariDoldur copies the settings into the controls, and the handlers made by
 * alanlariBagla write each change straight back. The ProgramAyarSatirlari() table drives both, so
 * a control's object name must equal its key there. The code list and the mail row go another way,
 * through two datasets that are posted on their own. FormShow refills the controls and, after a
 * login, reopens both datasets; BTNUygulaClick stores only the settings, and BTNIptalClick reloads
 * only them.
 */
#include "core/ui/FrmAyarlar.h"
#include "core/ui/SonucGoster.h"

#include "core/FonkDB.h"
#include "core/Globals.h"
#include "core/ui/GridYardimci.h"
#include "core/MailAyari.h"
#include "core/Numaralama.h"
#include "core/ProgramAyarlari.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

// Null until the window is made; FormGetir fills it on first use, and the remover it registers
// sets it back to null.
TFrmAyarlar* FrmAyarlar = nullptr;

namespace {

using vn::ui::named;

// The name passed here is more than a label for debugging: alanlariBagla and alanlariDoldur find
// the box by it, so renaming one cuts it off from its setting.
QCheckBox* ayarKutusu(QWidget* sayfa, const char* ad, const QString& baslik)
{
    return named<QCheckBox>(sayfa, ad, baslik);
}

QLineEdit* ayarMetni(QWidget* sayfa, const char* ad)
{
    return named<QLineEdit>(sayfa, ad);
}

// A VAT rate: up to three digits and two decimals.
void kdvOraniDenetle(QLineEdit* e)
{
    // Matches "18", "8,5" and "0.25" but not "1234" or "1,255". Every part is optional, so an
    // empty box and each half-typed form such as "18," match too; that lets the user type freely,
    // and the setting receives the text at every keystroke with either separator. Only the shape
    // is checked, so "999" passes. The pattern is compiled once and shared, and each validator is
    // owned by its edit.
    static const QRegularExpression desen(QStringLiteral("^\\d{0,3}([.,]\\d{0,2})?$"));
    e->setValidator(new QRegularExpressionValidator(desen, e));
}

QGroupBox* ayarKutuGrubu(QWidget* sayfa, const QString& baslik)
{
    return new QGroupBox(baslik, sayfa);
}

// A page of groups one under the other, the space left at the bottom.
void sayfayaDiz(QWidget* sayfa, std::initializer_list<QWidget*> parcalar)
{
    auto* l = new QVBoxLayout(sayfa);
    for (QWidget* p : parcalar)
        l->addWidget(p);
    l->addStretch();
}

// A digit count above this makes no code any field could hold.
constexpr int kEnFazlaHane = 30;

}  // namespace

// The order matters. The pages are made without a parent and become part of this window only when
// they are added to PagesAyarlar near the end, so the findChild lookups of alanlariDoldur and
// alanlariBagla cannot come earlier. All controls must exist by then as well.
TFrmAyarlar::TFrmAyarlar(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmAyarlar"));
    setWindowTitle(QStringLiteral("Velkora Ayarlar"));
    resize(820, 600);

    dxNavBar1 = named<vn::ui::SideBar>(this, "dxNavBar1");
    dxNavBar1->setFixedWidth(200);
    PagesAyarlar = named<vn::ui::PageControl>(this, "PagesAyarlar");

    // ------------------------------------------------------------ general
    TBGenelAyar = named<QWidget>(nullptr, "TBGenelAyar");
    {
        QWidget* s = TBGenelAyar;
        cbGuncellemeDenetle = ayarKutusu(s, "cbGuncellemeDenetle", QStringLiteral("Güncellemeleri Otomatik olarak denetle"));
        CBYedekleOtomatik = ayarKutusu(s, "CBYedekleOtomatik", QStringLiteral("İlk başlattığımda günlük yedek al"));
        CBMSNDestekGoster = ayarKutusu(s, "CBMSNDestekGoster", QStringLiteral("MSN Canli Desteği Ana Pencerede Göster"));
        CBAltBilgileriAyriGoster =
            ayarKutusu(s, "CBAltBilgileriAyriGoster", QStringLiteral("Alt Listeleri Ayrı pencerede aç"));
        // These boxes are out of sight but still made, filled and wired like the others, so a
        // settings row with one of their names finds its control and its value passes through
        // unchanged. Hiding them explicitly keeps them hidden when the page itself is shown.
        for (QCheckBox* gizli : {CBYedekleOtomatik, CBMSNDestekGoster, CBAltBilgileriAyriGoster})
            gizli->setVisible(false);
        cbWebHaberGoster = ayarKutusu(s, "cbWebHaberGoster", QStringLiteral("Alt Tarafta Bilgi ve Web Haberleri göster"));
        cbHomeKasaDurumuGoster =
            ayarKutusu(s, "cbHomeKasaDurumuGoster", QStringLiteral("Ana Sayfada Kasa Durumu Göster"));
        CBHomeStokBulGoster = ayarKutusu(s, "CBHomeStokBulGoster", QStringLiteral("Hızlı Stok Bul Penceresini Göster"));
        CBHomeCariBulGoster = ayarKutusu(s, "CBHomeCariBulGoster", QStringLiteral("Hızlı Cari Bul Penceresini Göster"));
        CBHomeStokBulFiyatGoster = named<QComboBox>(s, "CBHomeStokBulFiyatGoster");
        // The setting holds the position in this list, not its text. Reordering the items, or
        // putting a new one anywhere but at the end, would change what an already stored number
        // selects.
        CBHomeStokBulFiyatGoster->addItems({QStringLiteral("Satış Fiyatını Göster"),
                                            QStringLiteral("Perakende Satış F. Göster"),
                                            QStringLiteral("Alış F. Göster"), QStringLiteral("Gösterme")});
        EdtYuzdeFormat = ayarMetni(s, "EdtYuzdeFormat");
        EdtTLBirim = ayarMetni(s, "EdtTLBirim");
        EdtKurusBirim = ayarMetni(s, "EdtKurusBirim");
        EdtSayiFormatMiktar = ayarMetni(s, "EdtSayiFormatMiktar");
        EdtSayiFormatTutar = ayarMetni(s, "EdtSayiFormatTutar");
        CBKayitTarihAralik =
            ayarKutusu(s, "CBKayitTarihAralik", QStringLiteral("Kayıt Tarih Aralığını Otomatik Kullan"));
        cbTarihFarkAy = named<QComboBox>(s, "cbTarihFarkAy");
        // The position is zero-based while the text starts at 1: picking "3" gives index 2, and
        // that index is what alanlariBagla hands to the setting.
        for (int ay = 1; ay <= 12; ++ay)
            cbTarihFarkAy->addItem(QString::number(ay));

        auto* program = ayarKutuGrubu(s, QStringLiteral("Program"));
        auto* pl = new QVBoxLayout(program);
        // The boxes were created as children of the page; adding them to the group's layout makes
        // them children of the group. The lookup by name still works, because findChild searches
        // all levels by default.
        for (QCheckBox* k : {cbGuncellemeDenetle, CBYedekleOtomatik, CBMSNDestekGoster, CBAltBilgileriAyriGoster,
                             cbWebHaberGoster, cbHomeKasaDurumuGoster, CBHomeStokBulGoster, CBHomeCariBulGoster})
            pl->addWidget(k);
        pl->addWidget(CBHomeStokBulFiyatGoster);

        auto* bicim = ayarKutuGrubu(s, QStringLiteral("Biçimler"));
        auto* bl = new QFormLayout(bicim);
        bl->addRow(QStringLiteral("Yüzde Formatı"), EdtYuzdeFormat);
        auto* birim = new QHBoxLayout;
        birim->addWidget(EdtTLBirim);
        birim->addWidget(EdtKurusBirim);
        bl->addRow(QStringLiteral("Para Birimi"), birim);
        bl->addRow(QStringLiteral("Miktar Formatı"), EdtSayiFormatMiktar);
        bl->addRow(QStringLiteral("Tutar Formatı"), EdtSayiFormatTutar);

        auto* tarih = ayarKutuGrubu(s, QStringLiteral("Listeler"));
        auto* tl = new QHBoxLayout(tarih);
        tl->addWidget(CBKayitTarihAralik);
        tl->addWidget(cbTarihFarkAy);
        tl->addWidget(new QLabel(QStringLiteral("ay arası kayıtları listele"), tarih));
        tl->addStretch();

        sayfayaDiz(s, {program, bicim, tarih});
    }

    // ------------------------------------------------------------ code definitions
    TBKodTanim = named<QWidget>(nullptr, "TBKodTanim");
    {
        QWidget* s = TBKodTanim;
        CBKodVermedeUyariVer = ayarKutusu(s, "CBKodVermedeUyariVer", QStringLiteral("Kod atarken uyarı ver"));
        CBKodVerirkenOneSifirKoy = ayarKutusu(s, "CBKodVerirkenOneSifirKoy", QStringLiteral("Eksik haneyi sıfırla doldur"));
        CBKodBolumuBossaKodVer =
            ayarKutusu(s, "CBKodBolumuBossaKodVer", QStringLiteral("Kod bölümü boşsa otomatik kodu aktar."));
        // Has no query yet; btnAcKodlarClick gives it one for the company in use. The window owns
        // it, so it is deleted with the window.
        AdoKodlar = new vn::db::Dataset(nullptr, this);
        AdoKodlar->setName(QStringLiteral("AdoKodlar"));
        GridKodlar = named<vn::ui::DataGrid>(s, "GridKodlar");
        GridKodlar->setDataset(AdoKodlar);
        GridKodlar->setColumns({vn::ui::GridColumn::field(QStringLiteral("KodAciklama"), QStringLiteral("Kod İsmi"), 170),
                                vn::ui::GridColumn::field(QStringLiteral("Metin"), QStringLiteral("Ön Ek"), 70),
                                vn::ui::GridColumn::field(QStringLiteral("Sayi"), QStringLiteral("Başlangıç"), 80),
                                vn::ui::GridColumn::field(QStringLiteral("ArtisSayi"), QStringLiteral("Artiş"), 60),
                                vn::ui::GridColumn::field(QStringLiteral("KodHanesiUzunluk"),
                                                          QStringLiteral("Hane Uzunluğu"), 100)});
        TGridYardimci::CxDuzenleme(*GridKodlar, ITSadeceDuzelt);
        btnAcKodlar = named<QPushButton>(s, "btnAcKodlar", QStringLiteral("YENİLE"));
        btnKodSil = named<QPushButton>(s, "btnKodSil", QStringLiteral("SİL"));

        auto* kutular = new QVBoxLayout;
        for (QCheckBox* k : {CBKodVermedeUyariVer, CBKodVerirkenOneSifirKoy, CBKodBolumuBossaKodVer})
            kutular->addWidget(k);
        auto* dugmeler = new QHBoxLayout;
        dugmeler->addStretch();
        dugmeler->addWidget(btnKodSil);
        dugmeler->addWidget(btnAcKodlar);
        auto* l = new QVBoxLayout(s);
        l->addLayout(kutular);
        l->addWidget(GridKodlar, 1);
        l->addLayout(dugmeler);
    }

    // ------------------------------------------------------------ mail
    TBMailAyarlari = named<QWidget>(nullptr, "TBMailAyarlari");
    {
        QWidget* s = TBMailAyarlari;
        AdoMailAyar = new vn::db::Dataset(nullptr, this);
        AdoMailAyar->setName(QStringLiteral("AdoMailAyar"));
        EdtUnvan = named<vn::ui::DbEdit>(s, "EdtUnvan");
        EdtstrMail = named<vn::ui::DbEdit>(s, "EdtstrMail");
        // Unlike the other mail fields this is a plain edit, not bound to AdoMailAyar, because the
        // row holds the password in scrambled form. BTNAcMailAyarClick puts the readable text in,
        // and cxButton1Click writes it back through MailSifresiYaz.
        EdtstrSifre = named<QLineEdit>(s, "EdtstrSifre");
        EdtstrSifre->setEchoMode(QLineEdit::Password);
        EdtstrSifre->setMaxLength(kMailSifreUzunluk);
        EdtSMTPHost = named<vn::ui::DbEdit>(s, "EdtSMTPHost");
        EdtSMTPPort = named<vn::ui::DbEdit>(s, "EdtSMTPPort");
        // The bound edits work on the fields of the mail row directly, so cxButton1Click can read
        // the port from the dataset and not from the control.
        EdtUnvan->bind(AdoMailAyar, QStringLiteral("Unvan"));
        EdtstrMail->bind(AdoMailAyar, QStringLiteral("strMail"));
        EdtSMTPHost->bind(AdoMailAyar, QStringLiteral("SMTPHost"));
        EdtSMTPPort->bind(AdoMailAyar, QStringLiteral("SMTPPort"));
        cxButton1 = named<QPushButton>(s, "cxButton1", QStringLiteral("Mail Ayarlarını Kaydet"));

        auto* f = new QFormLayout;
        f->addRow(QStringLiteral("Gönderen Adı / Ünvanı :"), EdtUnvan);
        f->addRow(QStringLiteral("Kullanıcı Mail Adresi :"), EdtstrMail);
        f->addRow(QStringLiteral("Mail Şifresi :"), EdtstrSifre);
        f->addRow(QStringLiteral("Giden Posta (SMTP)"), EdtSMTPHost);
        f->addRow(QStringLiteral("SMTP Port No"), EdtSMTPPort);
        auto* dugme = new QHBoxLayout;
        dugme->addStretch();
        dugme->addWidget(cxButton1);
        auto* l = new QVBoxLayout(s);
        l->addLayout(f);
        l->addLayout(dugme);
        l->addStretch();
    }

    // ------------------------------------------------------------ stock
    TBStokAyar = named<QWidget>(nullptr, "TBStokAyar");
    {
        QWidget* s = TBStokAyar;
        cbStkDusukStokUyarma = ayarKutusu(s, "cbStkDusukStokUyarma", QStringLiteral("Düşük stok miktarında uyarma"));
        CBStkFiyatDegislikUyarma =
            ayarKutusu(s, "CBStkFiyatDegislikUyarma", QStringLiteral("Stok fiyat değişikliklerinde uyarma"));
        cbSTKAlisKDVDahil = ayarKutusu(s, "cbSTKAlisKDVDahil", QStringLiteral("Alışlarda KDV Dahil"));
        cbSTKSatisKDVDahil = ayarKutusu(s, "cbSTKSatisKDVDahil", QStringLiteral("Satışlarda KDV Dahil"));
        cbSTKPerkSatisKDVDahil = ayarKutusu(s, "cbSTKPerkSatisKDVDahil", QStringLiteral("Perkande Satışlarda KDV Dahil"));
        EdtKDVOran = ayarMetni(s, "EdtKDVOran");
        kdvOraniDenetle(EdtKDVOran);
        // One unit per line. A plain text edit is not among the control kinds the table loops
        // handle, so this one is filled and wired separately in alanlariDoldur and alanlariBagla.
        LSTStokBirimListesi = named<QPlainTextEdit>(s, "LSTStokBirimListesi");
        edtStok_EkAlan1 = ayarMetni(s, "edtStok_EkAlan1");
        edtStok_EkAlan2 = ayarMetni(s, "edtStok_EkAlan2");
        edtStok_EkAlan3 = ayarMetni(s, "edtStok_EkAlan3");
        edtStok_EkAlan4 = ayarMetni(s, "edtStok_EkAlan4");
        edtStok_EkAlan5 = ayarMetni(s, "edtStok_EkAlan5");

        auto* uyari = ayarKutuGrubu(s, QStringLiteral("Stok Kartı"));
        auto* ul = new QVBoxLayout(uyari);
        for (QCheckBox* k : {cbStkDusukStokUyarma, CBStkFiyatDegislikUyarma, cbSTKAlisKDVDahil, cbSTKSatisKDVDahil,
                             cbSTKPerkSatisKDVDahil})
            ul->addWidget(k);
        auto* kdv = new QFormLayout;
        kdv->addRow(QStringLiteral("Stok Varsayılan KDV  %"), EdtKDVOran);
        ul->addLayout(kdv);

        auto* birimler = ayarKutuGrubu(s, QStringLiteral("Stok Birimleri"));
        (new QVBoxLayout(birimler))->addWidget(LSTStokBirimListesi);
        auto* ekAlan = ayarKutuGrubu(s, QStringLiteral("Stok Ek Alan Adları"));
        auto* el = new QVBoxLayout(ekAlan);
        for (QLineEdit* e : {edtStok_EkAlan1, edtStok_EkAlan2, edtStok_EkAlan3, edtStok_EkAlan4, edtStok_EkAlan5})
            el->addWidget(e);
        el->addStretch();

        auto* alt = new QHBoxLayout;
        alt->addWidget(birimler);
        alt->addWidget(ekAlan);
        auto* l = new QVBoxLayout(s);
        l->addWidget(uyari);
        l->addLayout(alt, 1);
    }

    // ------------------------------------------------------------ cash and bank
    TBKasaBanka = named<QWidget>(nullptr, "TBKasaBanka");
    {
        QWidget* s = TBKasaBanka;
        RDIslemTuruKasaDefault = named<vn::ui::DbRadioGroup>(s, "RDIslemTuruKasaDefault",
                                                             QStringLiteral("Yeni Kasa Hareketi Eklerken İşlem Türü"));
        // As with the combo boxes, the position of the chosen item is what gets stored, here and
        // in the bank group below, so the order of the two texts must not change.
        RDIslemTuruKasaDefault->setItems({QStringLiteral("Nakit Çıkışı seçilsin"), QStringLiteral("Nakit Girişi seçilsin")});
        RDIslemTuruBankaDefault = named<vn::ui::DbRadioGroup>(s, "RDIslemTuruBankaDefault",
                                                              QStringLiteral("Yeni Banka Hareketi Eklerken İşlem Türü"));
        RDIslemTuruBankaDefault->setItems(
            {QStringLiteral("Bankadan ödeme seçilsin"), QStringLiteral("Bankadan Tahsilat Seçilsin")});
        sayfayaDiz(s, {RDIslemTuruKasaDefault, RDIslemTuruBankaDefault});
    }

    // ------------------------------------------------------------ invoice
    TBFaturaModul = named<QWidget>(nullptr, "TBFaturaModul");
    {
        QWidget* s = TBFaturaModul;
        cbFTRKesinYuvarla = ayarKutusu(s, "cbFTRKesinYuvarla", QStringLiteral("Fatura tutarlarında kesin yuvarlama yap"));
        LBYuvarlamaNotu = named<QLabel>(
            s, "LBYuvarlamaNotu",
            QStringLiteral("işeretlemeniz durumunda fatura tutarınız değişebilir. Örneğin KDV tutarı 2,349 çıktığında "
                           "bir sonraki hesaplamadı 2,349 yerine 2,35 i kullanır."));
        LBYuvarlamaNotu->setWordWrap(true);
        cbFTRdefaultKDVDahil =
            ayarKutusu(s, "cbFTRdefaultKDVDahil", QStringLiteral("Boş fatura kalemi varsayılanı KDV Dahil"));
        edtFTDefaultKDVoran = ayarMetni(s, "edtFTDefaultKDVoran");
        kdvOraniDenetle(edtFTDefaultKDVoran);

        auto* hesap = ayarKutuGrubu(s, QStringLiteral("Hesaplama"));
        auto* hl = new QGridLayout(hesap);
        hl->addWidget(cbFTRKesinYuvarla, 0, 0);
        // Starts at row 0, column 1 and spans two rows, so the note stands beside both check
        // boxes. Column 1 takes the spare width, which gives the wrapped text room.
        hl->addWidget(LBYuvarlamaNotu, 0, 1, 2, 1);
        hl->addWidget(cbFTRdefaultKDVDahil, 1, 0);
        auto* kdv = new QHBoxLayout;
        kdv->addWidget(new QLabel(QStringLiteral("Varsayılan KDV Oranı"), hesap));
        kdv->addWidget(edtFTDefaultKDVoran);
        kdv->addStretch();
        hl->addLayout(kdv, 2, 0);
        hl->setColumnStretch(1, 1);

        auto* ekBilgi = ayarKutuGrubu(s, QStringLiteral("Fatura Başlığı Ek Bilgi Başlıkları"));
        auto* eg = new QGridLayout(ekBilgi);
        // These controls have no members; their names are built from the number and are the only
        // way to reach them, so the spelling must match the settings keys exactly.
        for (int i = 1; i <= 10; ++i) {
            const QByteArray ad = "EkBilgiLBL" + QByteArray::number(i);
            auto* kutu = ayarKutusu(ekBilgi, (ad + "OK").constData(), QString());
            auto* metin = ayarMetni(ekBilgi, ad.constData());
            // Fills five rows downwards, then starts a second pair of columns. For i = 7, satir is
            // 6 % 5 = 1 and sutun is 6 / 5 * 2 = 2, so EkBilgiLBL7OK goes to column 2 and
            // EkBilgiLBL7 to column 3 of row 1. The integer division must come before the
            // multiplication.
            const int satir = (i - 1) % 5, sutun = (i - 1) / 5 * 2;
            eg->addWidget(kutu, satir, sutun);
            eg->addWidget(metin, satir, sutun + 1);
        }
        auto* kesinti = ayarKutuGrubu(s, QStringLiteral("İndirim Başlıkları"));
        auto* kl = new QVBoxLayout(kesinti);
        // Makes edtKesinti1_LBL to edtKesinti5_LBL, which are likewise reached only by name. The
        // temporary byte array lives until the whole call ends, so the pointer taken from it is
        // valid inside ayarMetni.
        for (int i = 1; i <= 5; ++i)
            kl->addWidget(ayarMetni(kesinti, ("edtKesinti" + QByteArray::number(i) + "_LBL").constData()));

        sayfayaDiz(s, {hesap, ekBilgi, kesinti});
    }

    // ------------------------------------------------------------ retail
    tbPerakende = named<QWidget>(nullptr, "tbPerakende");
    {
        QWidget* s = tbPerakende;
        cbPrk_SatistaIskontoKullan = ayarKutusu(s, "cbPrk_SatistaIskontoKullan",
                                                QStringLiteral("Perakende satışlarda stok iskonto oranlarını kullan"));
        sayfayaDiz(s, {cbPrk_SatistaIskontoKullan});
    }

    // ------------------------------------------------------------ side bar and pages
    struct Sayfa {
        // Pairs a page with the title used both for its side bar item and for its tab. Titles
        // contain Turkish letters, so they must be read with fromUtf8; fromLatin1 would garble
        // "Stok Modülü".
        QWidget* sayfa;
        const char* baslik;
    };
    const Sayfa genel[] = {{TBGenelAyar, "Genel Ayarlar"},
                           {TBKodTanim, "Kod Tanımları"},
                           {TBMailAyarlari, "Mail Gönderme Ayarları"}};
    const Sayfa modul[] = {{TBStokAyar, "Stok Modülü"},
                           {TBKasaBanka, "Kasa Banka Modülü"},
                           {TBFaturaModul, "Fatura Modülü"},
                           {tbPerakende, "Perakende Satış"}};
    dxNavBar1->attach(PagesAyarlar);
    dxNavBar1->addGroup(QStringLiteral("Genel Ayarlar"));
    // What addPage returns for a page is passed on to addItem, which ties the side bar item to
    // that page. Adding both in one step keeps them from drifting apart when pages are reordered.
    for (const Sayfa& p : genel)
        dxNavBar1->addItem(QString::fromUtf8(p.baslik), PagesAyarlar->addPage(p.sayfa, QString::fromUtf8(p.baslik)));
    dxNavBar1->addGroup(QStringLiteral("Modul Ayarları"));
    for (const Sayfa& p : modul)
        dxNavBar1->addItem(QString::fromUtf8(p.baslik), PagesAyarlar->addPage(p.sayfa, QString::fromUtf8(p.baslik)));
    // With the tabs hidden, the side bar is the user's way from page to page.
    PagesAyarlar->setTabsVisible(false);

    BTNUygula = named<QPushButton>(this, "BTNUygula", QStringLiteral("Uygula"));
    BTNIptal = named<QPushButton>(this, "BTNIptal", QStringLiteral("İptal"));
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(BTNUygula);
    dugmeler->addWidget(BTNIptal);
    auto* ust = new QHBoxLayout;
    ust->addWidget(dxNavBar1);
    ust->addWidget(PagesAyarlar, 1);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(ust, 1);
    ana->addLayout(dugmeler);

    // Filling comes before wiring, so this first pass sets the controls without any handler
    // writing to the live settings. The same holds for the combo boxes above: adding their first
    // item already changes the current index, and a handler connected by then would have
    // overwritten the stored choice with 0.
    alanlariDoldur();
    alanlariBagla();

    connect(btnAcKodlar, &QPushButton::clicked, this, &TFrmAyarlar::btnAcKodlarClick);
    connect(btnKodSil, &QPushButton::clicked, this, &TFrmAyarlar::btnKodSilClick);
    connect(cxButton1, &QPushButton::clicked, this, &TFrmAyarlar::cxButton1Click);
    connect(BTNUygula, &QPushButton::clicked, this, &TFrmAyarlar::BTNUygulaClick);
    connect(BTNIptal, &QPushButton::clicked, this, &TFrmAyarlar::BTNIptalClick);
    addKey(Qt::CTRL | Qt::Key_Delete, [this] { btnKodSilClick(); }, vn::ui::KeyPolicy::Exact, GridKodlar);

    // Runs whenever a code row is about to be stored, whether from the grid or from
    // FormCloseQuery. Lengths 0 and 30 are accepted; -1 and 31 bring the warning, and Abort then
    // stops the post.
    AdoKodlar->beforePost = [](vn::db::Dataset& ds) {
        const int hane = ds.field(QStringLiteral("KodHanesiUzunluk")).asInteger();
        if (hane < 0 || hane > kEnFazlaHane) {
            vn::ui::Dialogs::warning(QString(), QStringLiteral("Hane Uzunluğu 0 ile %1 arasında olmalı.").arg(kEnFazlaHane));
            throw vn::db::Abort();
        }
    };
}

// Every control edits its member of the live settings as the user changes it.
void TFrmAyarlar::alanlariBagla()
{
    // Each row carries pointers to members of the settings class: mantiksal for a bool, sira for
    // an int, metin for a text. The kind of control found decides which one is used, so a row must
    // have the pointer that fits its control. The handlers keep a copy of that pointer and call
    // ProgramAyari() anew at each change.
    for (const TAyarSatiri& s : ProgramAyarSatirlari()) {
        QWidget* w = findChild<QWidget*>(QLatin1String(s.Anahtar));
        // Checked in debug builds only. In a release build a key without a control fails every
        // cast below and is passed over.
        Q_ASSERT_X(w, "TFrmAyarlar", s.Anahtar);
        if (auto* k = qobject_cast<QCheckBox*>(w)) {
            connect(k, &QCheckBox::toggled, this, [m = s.mantiksal](bool b) { ProgramAyari().*m = b; });
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            connect(c, &QComboBox::currentIndexChanged, this, [m = s.sira](int i) {
                // An index of -1 means that nothing is selected, as when a stored number lies
                // outside a combo box's list; the setting then keeps its value.
                if (i >= 0)
                    ProgramAyari().*m = i;
            });
        } else if (auto* r = qobject_cast<vn::ui::DbRadioGroup*>(w)) {
            connect(r, &vn::ui::DbRadioGroup::itemIndexChanged, this, [m = s.sira](int i) {
                if (i >= 0)
                    ProgramAyari().*m = i;
            });
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            connect(e, &QLineEdit::textChanged, this, [m = s.metin](const QString& t) { ProgramAyari().*m = t; });
        }
    }
    connect(LSTStokBirimListesi, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = LSTStokBirimListesi->toPlainText();
        // Splitting an empty text would give a list with one empty unit, so that case is turned
        // into an empty list. "Adet" and "Kg" on two lines give two entries.
        ProgramAyari().LSTStokBirimListesi = t.isEmpty() ? QStringList() : t.split(u'\n');
    });
}

// The controls from the live settings.
void TFrmAyarlar::alanlariDoldur()
{
    // Works from a copy because, once alanlariBagla has run, each setter below can fire a handler
    // that writes to the live settings while they are still being read.
    const TProgramAyarlari a = ProgramAyari();
    for (const TAyarSatiri& s : ProgramAyarSatirlari()) {
        QWidget* w = findChild<QWidget*>(QLatin1String(s.Anahtar));
        if (auto* k = qobject_cast<QCheckBox*>(w))
            k->setChecked(a.*s.mantiksal);
        else if (auto* c = qobject_cast<QComboBox*>(w))
            c->setCurrentIndex(a.*s.sira);
        else if (auto* r = qobject_cast<vn::ui::DbRadioGroup*>(w))
            r->setItemIndex(a.*s.sira);
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(a.*s.metin);
    }
    // The reverse of the split in alanlariBagla: one line for each unit, and an empty list leaves
    // the box empty.
    LSTStokBirimListesi->setPlainText(a.LSTStokBirimListesi.join(u'\n'));
}

void TFrmAyarlar::FormShow()
{
    PagesAyarlar->setTabsVisible(false);
    // Each showing starts on the general page, wherever the user was when the window was last
    // closed.
    PagesAyarlar->setCurrentPage(TBGenelAyar);
    alanlariDoldur();
    // Before a login there is no company whose codes and mail row to show.
    if (AnaBaglanti() && !Oturum().TabloOnEki.isEmpty()) {
        btnAcKodlarClick();
        BTNAcMailAyarClick();
    }
}

bool TFrmAyarlar::FormCloseQuery()
{
    // A code being edited in the grid is stored, not dropped.
    if (AdoKodlar->isEditing() && !AdoKodlar->post()) {
        // A refusal that leaves no error text adds no empty message box; the window just stays
        // open.
        if (!AdoKodlar->lastError().isEmpty())
            vn::ui::Dialogs::error(QString(), AdoKodlar->lastError());
        return false;
    }
    return true;
}

void TFrmAyarlar::btnAyarYukleClick()
{
    // Overwrites the contents of the live settings, so changes made since the last store are lost
    // for the whole program and not only for this window. The controls must be refilled after it,
    // or they would go on showing the dropped values.
    ProgramAyari() = TProgramAyarlari::Yukle();
    alanlariDoldur();
}

bool TFrmAyarlar::btnAyarkaydetClick()
{
    QString hata;
    if (ProgramAyari().Kaydet(&hata))
        return true;
    vn::ui::Dialogs::error(QString(), QStringLiteral("Ayarlar kaydedilemedi.\r") + hata);
    return false;
}

void TFrmAyarlar::btnAcKodlarClick()
{
    // Without FonkDB there is nothing to run the query with, so the call ends quietly and the list
    // stays as it was.
    if (!FonkDB)
        return;
    AdoKodlar->close();
    // The query is built anew at each call from the current session, so after a login to another
    // company the refresh reads that company's codes.
    AdoKodlar->setSql(TNumaralama::KodListeSQL(Oturum().TabloOnEki));
    SonucGoster(FonkDB->fnkAdoAktif(*AdoKodlar));
}

void TFrmAyarlar::btnKodSilClick()
{
    if (!AdoKodlar->isOpen() || AdoKodlar->isEmpty())
        return;
    if (!vn::ui::Dialogs::yesNo(QString(), QStringLiteral("Kaydı silmek istiyor musunuz?")))
        return;
    // Reached only after the user has agreed, so answering no leaves a half-typed row as it is.
    // After a yes those values are dropped and not posted, since the row is about to go.
    if (AdoKodlar->isEditing())
        AdoKodlar->cancel();
    if (!AdoKodlar->remove())
        vn::ui::Dialogs::error(QString(), AdoKodlar->lastError());
}

void TFrmAyarlar::BTNAcMailAyarClick()
{
    // Cleared before the row is opened: if that fails, the password from an earlier showing,
    // perhaps of another company, does not stay in the box.
    EdtstrSifre->clear();
    if (SonucGoster(MailSatiriHazirla(*AdoMailAyar)))
        EdtstrSifre->setText(MailSifresi(*AdoMailAyar));
}

// Stores the mail row independently of BTNUygulaClick and leaves the window open. Each check that
// fails returns without cancelling the edit, so the typed values stay and the user can correct
// them and press again.
void TFrmAyarlar::cxButton1Click()
{
    if (!AdoMailAyar->isOpen() || AdoMailAyar->isEmpty())
        return;
    // Typing in a bound edit may already have put the row into edit mode; edit() is called only
    // when it is not, for example when nothing but the password was changed.
    if (!AdoMailAyar->isEditing() && !AdoMailAyar->edit()) {
        vn::ui::Dialogs::error(QString(), AdoMailAyar->lastError());
        return;
    }
    // Ports 1 and 65535 are accepted, 0 and 65536 are not. The check comes before MailSifresiYaz,
    // so a refused port leaves the password field of the row untouched.
    const int port = AdoMailAyar->field(QStringLiteral("SMTPPort")).asInteger();
    if (port < 1 || port > 65535) {
        vn::ui::Dialogs::warning(QString(), QStringLiteral("SMTP Port No 1 ile 65535 arasında olmalı."));
        return;
    }
    QString hata;
    // The unbound password has to be put into the row here, before the post; left out, a new
    // password would be shown in the box but never stored.
    if (!MailSifresiYaz(*AdoMailAyar, EdtstrSifre->text(), &hata)) {
        vn::ui::Dialogs::warning(QString(), hata);
        return;
    }
    if (!AdoMailAyar->post()) {
        vn::ui::Dialogs::error(QString(), AdoMailAyar->lastError());
        return;
    }
    vn::ui::Dialogs::message(QStringLiteral("Mail Ayarlarınız Kaydedildi."));
}

void TFrmAyarlar::BTNUygulaClick()
{
    // When storing fails, btnAyarkaydetClick has already shown the reason; the window stays open
    // and the edited values remain live for another try.
    if (btnAyarkaydetClick())
        closeWithResult(vn::ui::mrOk);
}

void TFrmAyarlar::BTNIptalClick()
{
    // Closing alone would undo nothing, because every change has already gone into the live
    // settings. Only those are brought back: code rows and a mail row already posted stay stored.
    btnAyarYukleClick();
    closeWithResult(vn::ui::mrCancel);
}
