/*
 * Builds three panels for an account card: its details, its settings and its special prices per
 * stock. The first two come in two layouts chosen by TCariPanelTuru and work on a dataset the host
 * hands to bagla(), which has to be called before their buttons can do anything. Their actions
 * change only that dataset's edit buffer and leave posting to others. The special price panel owns
 * its dataset, asks the host for the current card through callbacks, and loads, posts and deletes
 * its rows itself.
 */
#include "accounts/CariKartPaneli.h"
#include "core/ui/SonucGoster.h"

#include "accounts/CariKartKurali.h"
#include "accounts/KartResmi.h"
#include "accounts/KategoriKutusu.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmKategoriSec.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using vn::db::Dataset;
using vn::ui::DbAmountEdit;
using vn::ui::DbCheckBox;
using vn::ui::DbEdit;
using vn::ui::named;

namespace {

QLabel* panelEtiketi(QWidget* parent, const QString& metin)
{
    auto* l = new QLabel(metin, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Shared by the discount and deduction rates, so they all show two decimals and have the same
// narrow width.
DbAmountEdit* yuzdeKutusu(QWidget* parent, const char* ad)
{
    auto* e = named<DbAmountEdit>(parent, ad);
    e->setDisplayFormat(QStringLiteral("0.00"));
    e->setMaximumWidth(80);
    return e;
}

}  // namespace

// ---------------------------------------------------------------- details

TCariKartBilgiPaneli::TCariKartBilgiPaneli(TCariPanelTuru tur, QWidget* parent) : QWidget(parent)
{
    // The kind decides the object name, some captions and whether the id box exists; the other
    // fields are the same in both layouts.
    const bool editor = tur == TCariPanelTuru::Editor;
    setObjectName(editor ? QStringLiteral("TabKisiFirmaBilgileri") : QStringLiteral("TabKisiKartiBilgileri"));
    const auto kutu = [this](const char* ad) { return named<DbEdit>(this, ad); };
    // In the other layout EdtCariID is not created, which is why bagla() tests each box before
    // binding it.
    if (editor) {
        EdtCariID = kutu("EdtCariID");
        EdtCariID->setReadOnly(true);
        EdtCariID->setFocusPolicy(Qt::NoFocus);
        EdtCariID->setMaximumWidth(90);
    }
    EdtChKoduTXT = kutu("EdtChKoduTXT");
    BTNKodVer = named<QPushButton>(this, "BTNKodVer",
                                   editor ? QStringLiteral("...") : QStringLiteral("Ctrl+F6 - Otomatik Kod Ver"));
    BTNKodVer->setToolTip(QStringLiteral("Ctrl+F6 - Otomatik Kod Ver"));
    // With NoFocus a click does not take the keyboard from the box being typed in, and Tab passes
    // the button by.
    BTNKodVer->setFocusPolicy(Qt::NoFocus);
    EdtUnvan = kutu("EdtUnvan");
    EdtYetkili = kutu("EdtYetkili");
    EdtAdres1 = kutu("EdtAdres1");
    EdtSehir1 = kutu("EdtSehir1");
    EdtIlce1 = kutu("EdtIlce1");
    EdtAdres2 = kutu("EdtAdres2");
    EdtSehir2 = kutu("EdtSehir2");
    EdtIlce2 = kutu("EdtIlce2");
    EdtVergiDairesi = kutu("EdtVergiDairesi");
    EdtVergiNo = kutu("EdtVergiNo");
    EdtTCKimlik = kutu("EdtTCKimlik");
    const char* telAdlari[] = {"EdtTel1", "EdtTel2", "EdtTel3", "EdtTel4"};
    for (int i = 0; i < 4; ++i)
        EdtTel[size_t(i)] = kutu(telAdlari[i]);
    EdtEkAciklama = named<vn::ui::DbMemo>(this, "EdtEkAciklama");
    EdtEkAciklama->setFixedHeight(48);
    EdtKategori = named<TKategoriKutusu>(this, "EdtKategori");
    BTNKategoriIslemleri = named<QPushButton>(this, "BTNKategoriIslemleri", QStringLiteral("Kategori İşlemleri"));
    BTNAdresAktar = named<QPushButton>(this, "BTNAdresAktar", QStringLiteral("Adresi Fatura adresine aktar"));
    KartResmi = new TKartResmi(this);
    // These four are shortcuts to widgets that belong to KartResmi, so that users of the panel can
    // reach them directly; they live only as long as it does.
    Resim = KartResmi->Resim;
    BTNResimSec = KartResmi->BTNResimSec;
    BTNResimKamera = KartResmi->BTNResimKamera;
    BTNResimTemizle = KartResmi->BTNResimTemizle;
    for (QPushButton* b : {BTNKategoriIslemleri, BTNAdresAktar})
        b->setFocusPolicy(Qt::NoFocus);

    auto* g = new QGridLayout;
    int r = 0;
    // Writes one form row: the label in column 0 and the widget in column 1, with yan sharing that
    // cell when given. Each call moves r on by one, so the order of the calls is the order on
    // screen.
    const auto satir = [&](const QString& baslik, QWidget* w, QWidget* yan = nullptr) {
        g->addWidget(panelEtiketi(this, baslik), r, 0);
        if (yan) {
            auto* h = new QHBoxLayout;
            h->addWidget(w, 1);
            h->addWidget(yan);
            g->addLayout(h, r, 1);
        } else {
            g->addWidget(w, r, 1);
        }
        ++r;
    };
    // Puts two boxes side by side in one form row. Adding them to the layout of w makes w their
    // parent, so they are no longer direct children of the panel. The fixed vertical policy keeps
    // the holder from growing taller than its boxes.
    const auto ilIlce = [&](DbEdit* sehir, DbEdit* ilce) {
        auto* w = new QWidget(this);
        w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(sehir);
        h->addWidget(ilce);
        satir(QStringLiteral("İl / İlçe :"), w);
    };
    if (editor)
        satir(QStringLiteral("Kimlik :"), EdtCariID);
    satir(QStringLiteral("C/H Kodu :"), EdtChKoduTXT, BTNKodVer);
    satir(editor ? QStringLiteral("Firma/ Kişi Ünvanı :") : QStringLiteral("Firma/Kişi Adı"), EdtUnvan);
    satir(QStringLiteral("Yetkili Adı :"), EdtYetkili);
    satir(QStringLiteral("Fatura Adr. :"), EdtAdres1);
    ilIlce(EdtSehir1, EdtIlce1);
    satir(editor ? QStringLiteral("İkamet Adresi :") : QStringLiteral("İkametgah Adr. :"), EdtAdres2);
    ilIlce(EdtSehir2, EdtIlce2);
    satir(QStringLiteral("Vergi Dairesi :"), EdtVergiDairesi);
    satir(QStringLiteral("Vergi No :"), EdtVergiNo);
    satir(QStringLiteral("T.C. Kimlik :"), EdtTCKimlik);
    satir(QStringLiteral("Açıklama :"), EdtEkAciklama);
    satir(QStringLiteral("Kategori :"), EdtKategori, BTNKategoriIslemleri);
    // r is now the first unused row; giving it the stretch sends spare height below the form and
    // keeps the rows together at the top.
    g->setRowStretch(r, 1);

    auto* tel = new QGroupBox(QStringLiteral("Telefon Bilgileri"), this);
    auto* telDuzen = new QGridLayout(tel);
    for (int i = 0; i < 4; ++i) {
        telDuzen->addWidget(new QLabel(QStringLiteral("Tel %1 :").arg(i + 1), tel), i, 0);
        // The phone boxes were created on the panel itself; this layout moves them into the group
        // box.
        telDuzen->addWidget(EdtTel[size_t(i)], i, 1);
    }
    auto* sag = new QVBoxLayout;
    // At least 215 pixels wide, and wider when the caption needs more: a hint of 240 gives 240, a
    // hint of 180 gives 215.
    BTNAdresAktar->setMinimumWidth(qMax(BTNAdresAktar->sizeHint().width(), 215));
    sag->addWidget(KartResmi);
    sag->addWidget(tel);
    sag->addWidget(BTNAdresAktar);
    sag->addStretch();
    auto* ana = new QHBoxLayout(this);
    ana->addLayout(g, 1);
    ana->addLayout(sag);
}

void TCariKartBilgiPaneli::bagla(Dataset* ds)
{
    // Kept for the code, address and category buttons, which work on this dataset directly and not
    // through the boxes. The pointer is not owned here.
    m_ds = ds;
    const struct {
        DbEdit* kutu;
        const char* alan;
    } baglar[] = {
        {EdtCariID, "CariID"},         {EdtChKoduTXT, "ChKoduTXT"},       {EdtUnvan, "Unvan"},
        {EdtYetkili, "Yetkili"},       {EdtAdres1, "Adres1"},             {EdtSehir1, "Sehir1"},
        {EdtIlce1, "Ilce1"},           {EdtAdres2, "Adres2"},             {EdtSehir2, "Sehir2"},
        {EdtIlce2, "Ilce2"},           {EdtVergiDairesi, "VergiDairesi"}, {EdtVergiNo, "VergiNo"},
        {EdtTCKimlik, "TCKimlik"},     {EdtTel[0], "Tel1"},               {EdtTel[1], "Tel2"},
        {EdtTel[2], "Tel3"},           {EdtTel[3], "Tel4"},
    };
    // Pairs whose box was not created for this layout are skipped.
    for (const auto& b : baglar)
        if (b.kutu)
            b.kutu->bind(ds, QLatin1String(b.alan));
    EdtEkAciklama->bind(ds, QStringLiteral("EkAciklama"));
    EdtKategori->bagla(ds);
    KartResmi->bagla(ds);
}

// The inputs of the card in form order. The id box is left out, since it is read-only and missing
// from one of the layouts, and so are the buttons.
QList<QWidget*> TCariKartBilgiPaneli::Alanlar() const
{
    return {EdtChKoduTXT, EdtUnvan,   EdtYetkili,      EdtAdres1,  EdtSehir1,   EdtIlce1,  EdtAdres2,
            EdtSehir2,    EdtIlce2,   EdtVergiDairesi, EdtVergiNo, EdtTCKimlik, EdtTel[0], EdtTel[1],
            EdtTel[2],    EdtTel[3],  EdtEkAciklama,   EdtKategori};
}

// True means that a row exists and is in edit, so fields may be set. edit() is called only when
// the row is not in edit yet, so changes already typed are carried on with.
bool TCariKartBilgiPaneli::duzenle()
{
    return m_ds && m_ds->isOpen() && !m_ds->isEmpty() && (m_ds->isEditing() || m_ds->edit());
}

void TCariKartBilgiPaneli::KodVer()
{
    if (!m_ds)
        return;
    const TDegerSonuc<bool> s = KartKoduVer(AktifBaglam(), *m_ds, QStringLiteral("CariKoduTXT"));
    // SonucGoster() deals with a failed numbering. The focus moves on to the name only when a code
    // was really written; when the existing code was kept it stays where it was.
    if (SonucGoster(s) && s.deger)
        EdtUnvan->setFocus();
}

void TCariKartBilgiPaneli::AdresAktar()
{
    if (!duzenle())
        return;
    // Each target field is overwritten, even when its source is empty, and the change stays in the
    // edit buffer until the card is posted. The first entry spells out std::pair because the list
    // takes its element type from it.
    for (const auto& [kaynak, hedef] : {std::pair{"Adres1", "Adres2"}, {"Sehir1", "Sehir2"}, {"Ilce1", "Ilce2"}})
        m_ds->field(QLatin1String(hedef)).setValue(m_ds->field(QLatin1String(kaynak)).value());
}

void TCariKartBilgiPaneli::KategoriIslemleri()
{
    if (!m_ds || !m_ds->isOpen() || m_ds->isEmpty())
        return;
    const int eski = m_ds->field(QStringLiteral("KategoriID")).asInteger();
    // The window opens on the card's present category. The card is put into edit only after it
    // returns, so no edit is pending while the user chooses.
    const int id = FormGetir(FrmKategoriSec)->fnkKategoriSecBul(eski, KatCariKart2);
    if (duzenle()) {
        m_ds->field(QStringLiteral("KategoriID")).setValue(id);
        // The name is set along with the id, so the row does not show the old category's name
        // beside the new id.
        m_ds->field(QStringLiteral("KategoriAdi")).setValue(TFrmKategoriSec::fnkKategoriTXT(id));
    }
    // Refilled even when the card could not be edited, so the box does not depend on the outcome
    // of duzenle().
    EdtKategori->doldur(KatCariKart2);
}

void TCariKartBilgiPaneli::ResimSec()
{
    KartResmi->ResimSec();
}

void TCariKartBilgiPaneli::ResimTemizle()
{
    KartResmi->ResimTemizle();
}

void TCariKartBilgiPaneli::ResimGoster()
{
    KartResmi->ResimGoster();
}

// ---------------------------------------------------------------- settings

TCariAyarPaneli::TCariAyarPaneli(TCariPanelTuru tur, QWidget* parent) : QWidget(parent), m_tur(tur)
{
    setObjectName(QStringLiteral("TabAyarlar"));
    CBEskiCari = named<DbCheckBox>(
        this, "CBEskiCari", QStringLiteral("Eski Cari Olarak Ayarla (Cari Hesap durur ama listelerde görünmez.)"));
    CBSikKullanilan = named<DbCheckBox>(
        this, "CBSikKullanilan",
        QStringLiteral("Sık Kullanılan Cari Olarak ayarla (Listelerde ilk sıralarda görüntülenir)"));
    auto* limit = new QGroupBox(QStringLiteral("Bakiye Limit Ayarları"), this);
    CBLimitUyariAktif = named<DbCheckBox>(limit, "CBLimitUyariAktif", QStringLiteral("Borc/Alacak Limiti Kullan"));
    EdtMaxBakiye = named<DbAmountEdit>(limit, "EdtMaxBakiye");
    EdtMinBakiye = named<DbAmountEdit>(limit, "EdtMinBakiye");
    auto* limitDuzen = new QGridLayout(limit);
    limitDuzen->addWidget(CBLimitUyariAktif, 0, 0, 1, 2);
    limitDuzen->addWidget(new QLabel(QStringLiteral("Borc Tutarı"), limit), 1, 0);
    limitDuzen->addWidget(EdtMaxBakiye, 1, 1);
    limitDuzen->addWidget(new QLabel(QStringLiteral("Alacak Tutarı"), limit), 2, 0);
    limitDuzen->addWidget(EdtMinBakiye, 2, 1);

    auto* ana = new QVBoxLayout(this);
    ana->addWidget(CBEskiCari);
    ana->addWidget(CBSikKullanilan);
    auto* gruplar = new QHBoxLayout;
    gruplar->addWidget(limit);
    if (tur == TCariPanelTuru::Kartlar) {
        auto* isk = new QGroupBox(QStringLiteral("Genel İskonto"), this);
        CBGenelIskontoKullan = named<DbCheckBox>(isk, "CBGenelIskontoKullan", QStringLiteral("Genel Iskonto Uygula"));
        EdtGenelIskontoAlis1 = yuzdeKutusu(isk, "EdtGenelIskontoAlis1");
        EdtGenelIskontoSatis1 = yuzdeKutusu(isk, "EdtGenelIskontoSatis1");
        auto* d = new QGridLayout(isk);
        d->addWidget(CBGenelIskontoKullan, 0, 0, 1, 2);
        d->addWidget(new QLabel(QStringLiteral("Alış İsk %"), isk), 1, 0);
        d->addWidget(EdtGenelIskontoAlis1, 1, 1);
        d->addWidget(new QLabel(QStringLiteral("Satis Isk % "), isk), 2, 0);
        d->addWidget(EdtGenelIskontoSatis1, 2, 1);
        gruplar->addWidget(isk);
    } else {
        auto* kes = new QGroupBox(QStringLiteral("Kesintiler"), this);
        auto* d = new QGridLayout(kes);
        const char* adlar[] = {"EdtKesintiOran1", "EdtKesintiOran2", "EdtKesintiOran3", "EdtKesintiOran4",
                               "EdtKesintiOran5"};
        // Arrays count from 0 and names from 1: i = 0 makes LblKesinti1 and EdtKesintiOran1. The
        // labels get no text here, as their names come from the program settings.
        for (int i = 0; i < 5; ++i) {
            LblKesinti[size_t(i)] = new QLabel(kes);
            LblKesinti[size_t(i)]->setObjectName(QStringLiteral("LblKesinti%1").arg(i + 1));
            EdtKesintiOran[size_t(i)] = yuzdeKutusu(kes, adlar[i]);
            d->addWidget(LblKesinti[size_t(i)], i, 0);
            d->addWidget(EdtKesintiOran[size_t(i)], i, 1);
        }
        gruplar->addWidget(kes);
        // Has to follow the loop, since it writes only to labels that already exist.
        KesintiEtiketleriniYaz();
    }
    gruplar->addStretch();
    ana->addLayout(gruplar);
    ana->addStretch();
}

void TCariAyarPaneli::bagla(Dataset* ds)
{
    CBEskiCari->bind(ds, QStringLiteral("EskiCari"));
    CBSikKullanilan->bind(ds, QStringLiteral("SikKullanilan"));
    CBLimitUyariAktif->bind(ds, QStringLiteral("LimitUyariAktif"));
    EdtMaxBakiye->bind(ds, QStringLiteral("MaxBakiye"));
    EdtMinBakiye->bind(ds, QStringLiteral("MinBakiye"));
    // The boxes of the other group do not exist for this kind, so the function returns before
    // reaching them.
    if (m_tur == TCariPanelTuru::Kartlar) {
        CBGenelIskontoKullan->bind(ds, QStringLiteral("GenelIskontoKullan"));
        EdtGenelIskontoAlis1->bind(ds, QStringLiteral("GenelIskontoAlis1"));
        EdtGenelIskontoSatis1->bind(ds, QStringLiteral("GenelIskontoSatis1"));
        return;
    }
    // Index 0 is bound to KesintiOran1 and index 4 to KesintiOran5.
    for (int i = 0; i < 5; ++i)
        EdtKesintiOran[size_t(i)]->bind(ds, QStringLiteral("KesintiOran%1").arg(i + 1));
}

// Reads the five names from the settings on each call, so calling it again brings changed names
// onto the panel. It can be called for either kind, because labels that were not created are
// skipped.
void TCariAyarPaneli::KesintiEtiketleriniYaz()
{
    const TProgramAyarlari& a = ProgramAyari();
    const QString adlar[] = {a.edtKesinti1_LBL, a.edtKesinti2_LBL, a.edtKesinti3_LBL, a.edtKesinti4_LBL,
                             a.edtKesinti5_LBL};
    for (int i = 0; i < 5; ++i)
        if (LblKesinti[size_t(i)])
            LblKesinti[size_t(i)]->setText(KesintiEtiketi(adlar[i]));
}

QList<QWidget*> TCariAyarPaneli::Alanlar() const
{
    // These five exist in both layouts; the rest depends on the kind, as in the constructor.
    QList<QWidget*> l{CBEskiCari, CBSikKullanilan, CBLimitUyariAktif, EdtMaxBakiye, EdtMinBakiye};
    if (m_tur == TCariPanelTuru::Kartlar)
        l << CBGenelIskontoKullan << EdtGenelIskontoAlis1 << EdtGenelIskontoSatis1;
    else
        for (DbAmountEdit* e : EdtKesintiOran)
            l << e;
    return l;
}

// ---------------------------------------------------------------- special prices

TCariOzelFiyatPaneli::TCariOzelFiyatPaneli(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabOzelIskonto"));
    // Made a child of the panel, so it is destroyed with it. It stays closed until Yukle() gives
    // it a query.
    AdoCariOzelFiyat = new Dataset(nullptr, this);
    AdoCariOzelFiyat->setObjectName(QStringLiteral("AdoCariOzelFiyat"));
    AdoCariOzelFiyat->setName(QStringLiteral("AdoCariOzelFiyat"));
    // Gives a new row defined values: ten discounts of 0 and both switches off. The card id is 0
    // when the host has set no callback; CariKartKaydet() replaces such a 0 with the id of the
    // card it saves.
    AdoCariOzelFiyat->onNewRecord = [this](Dataset& ds) {
        ds.field(QStringLiteral("CariID")).setValue(CariID ? CariID() : 0);
        for (int i = 1; i <= 5; ++i) {
            ds.field(QStringLiteral("CIskontoAlis%1").arg(i)).setValue(0.0);
            ds.field(QStringLiteral("CIskontoSatis%1").arg(i)).setValue(0.0);
        }
        ds.field(QStringLiteral("CariOzelIskontoKullan")).setValue(false);
        ds.field(QStringLiteral("CariOzelFiyatKullan")).setValue(false);
    };

    auto* liste = new QGroupBox(QStringLiteral("Özel İskonto Uygulanan Stoklar"), this);
    cxOzelFiyat = named<vn::ui::DataGrid>(liste, "cxOzelFiyat");
    cxOzelFiyat->setDataset(AdoCariOzelFiyat);
    cxOzelFiyat->addColumn(vn::ui::GridColumn::field(QStringLiteral("StokAdi"), QStringLiteral("Stok Adı"), 150));
    cxOzelFiyat->addColumn(vn::ui::GridColumn::field(QStringLiteral("Alis1"), QStringLiteral("Alış F."), 80));
    cxOzelFiyat->addColumn(vn::ui::GridColumn::field(QStringLiteral("Satis1"), QStringLiteral("Satış F."), 80));
    // The list only selects a row; its values are changed in the boxes beside it, which are bound
    // to the same dataset.
    cxOzelFiyat->setMode(vn::ui::GridEditMode::ReadOnly);
    auto* listeDuzen = new QVBoxLayout(liste);
    listeDuzen->addWidget(cxOzelFiyat);

    auto* iskonto = new QGroupBox(QStringLiteral("Özel İskonto Tanımla"), this);
    auto* iskDuzen = new QGridLayout(iskonto);
    iskDuzen->addWidget(new QLabel(QStringLiteral("Alış İskontoları"), iskonto), 0, 0);
    iskDuzen->addWidget(new QLabel(QStringLiteral("Satış İskontoları"), iskonto), 1, 0);
    const char* alisAdlari[] = {"EdtCIskontoAlis1", "EdtCIskontoAlis2", "EdtCIskontoAlis3", "EdtCIskontoAlis4",
                                "EdtCIskontoAlis5"};
    const char* satisAdlari[] = {"EdtCIskontoSatis1", "EdtCIskontoSatis2", "EdtCIskontoSatis3", "EdtCIskontoSatis4",
                                 "EdtCIskontoSatis5"};
    // i = 0 binds CIskontoAlis1 and CIskontoSatis1 and puts them in column 1, because column 0
    // holds the row labels.
    for (int i = 0; i < 5; ++i) {
        EdtCIskontoAlis[size_t(i)] = yuzdeKutusu(iskonto, alisAdlari[i]);
        EdtCIskontoSatis[size_t(i)] = yuzdeKutusu(iskonto, satisAdlari[i]);
        EdtCIskontoAlis[size_t(i)]->bind(AdoCariOzelFiyat, QStringLiteral("CIskontoAlis%1").arg(i + 1));
        EdtCIskontoSatis[size_t(i)]->bind(AdoCariOzelFiyat, QStringLiteral("CIskontoSatis%1").arg(i + 1));
        iskDuzen->addWidget(EdtCIskontoAlis[size_t(i)], 0, i + 1);
        iskDuzen->addWidget(EdtCIskontoSatis[size_t(i)], 1, i + 1);
    }
    CBCariOzelIskontoKullan =
        named<DbCheckBox>(iskonto, "CBCariOzelIskontoKullan", QStringLiteral("Cari için Özel İskontoyu Kullan"));
    CBCariOzelIskontoKullan->bind(AdoCariOzelFiyat, QStringLiteral("CariOzelIskontoKullan"));
    // Spans six columns: the label column and the five discount boxes.
    iskDuzen->addWidget(CBCariOzelIskontoKullan, 2, 0, 1, 6);

    auto* fiyat = new QGroupBox(QStringLiteral("Özel Fiyat Tanımla"), this);
    EdtAlis1 = named<DbAmountEdit>(fiyat, "EdtAlis1");
    EdtSatis1 = named<DbAmountEdit>(fiyat, "EdtSatis1");
    EdtAlis1->bind(AdoCariOzelFiyat, QStringLiteral("Alis1"));
    EdtSatis1->bind(AdoCariOzelFiyat, QStringLiteral("Satis1"));
    CBCariOzelFiyatKullan =
        named<DbCheckBox>(fiyat, "CBCariOzelFiyatKullan", QStringLiteral("Cari İçin Özel Fiyatları Kullan"));
    CBCariOzelFiyatKullan->bind(AdoCariOzelFiyat, QStringLiteral("CariOzelFiyatKullan"));
    auto* fiyatDuzen = new QGridLayout(fiyat);
    fiyatDuzen->addWidget(new QLabel(QStringLiteral("Alış F."), fiyat), 0, 0);
    fiyatDuzen->addWidget(EdtAlis1, 0, 1);
    fiyatDuzen->addWidget(new QLabel(QStringLiteral("Satış F."), fiyat), 0, 2);
    fiyatDuzen->addWidget(EdtSatis1, 0, 3);
    fiyatDuzen->addWidget(CBCariOzelFiyatKullan, 1, 0, 1, 4);

    BTNYeniEkle = named<QPushButton>(this, "BTNYeniEkle", QStringLiteral("Yeni Ekle"));
    BTNKaydet = named<QPushButton>(this, "BTNKaydet", QStringLiteral("Kaydet"));
    BTNSil = named<QPushButton>(this, "BTNSil", QStringLiteral("Sil"));
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(BTNYeniEkle);
    dugmeler->addWidget(BTNKaydet);
    dugmeler->addWidget(BTNSil);
    dugmeler->addStretch();
    auto* bilgi1 = new QLabel(
        QStringLiteral("!!! Bu bölümü kullanarak Cari Hesap için Stok Kartlarına Özel İskonto Belirleyebilirsiniz."),
        this);
    auto* bilgi2 = new QLabel(
        QStringLiteral("Belirlemiş olduğunuz iskontolar Mal alış ve Satışı yaptığınızda Faturaya otomatik olarak "
                       "aktarılır."),
        this);
    bilgi1->setWordWrap(true);
    bilgi2->setWordWrap(true);

    auto* sag = new QVBoxLayout;
    sag->addWidget(iskonto);
    sag->addWidget(fiyat);
    sag->addLayout(dugmeler);
    sag->addWidget(bilgi1);
    sag->addWidget(bilgi2);
    sag->addStretch();
    auto* ana = new QHBoxLayout(this);
    ana->addWidget(liste, 1);
    ana->addLayout(sag);

    connect(BTNYeniEkle, &QPushButton::clicked, this, &TCariOzelFiyatPaneli::BTNYeniEkleClick);
    connect(BTNKaydet, &QPushButton::clicked, this, &TCariOzelFiyatPaneli::BTNKaydetClick);
    connect(BTNSil, &QPushButton::clicked, this, &TCariOzelFiyatPaneli::BTNSilClick);
}

void TCariOzelFiyatPaneli::Yukle(int cariID)
{
    // The id is noted and the old rows are closed before the checks, so a call with 0 leaves an
    // empty panel and not the previous card's prices. BTNYeniEkleClick() compares this id with the
    // host's current card.
    m_cariID = cariID;
    AdoCariOzelFiyat->close();
    if (cariID <= 0 || !FonkDB)
        return;
    AdoCariOzelFiyat->setQuery(TCariKartSQL::OzelFiyatSQL(cariID, AktifBaglam().onEk));
    SonucGoster(FonkDB->fnkAdoAktif(*AdoCariOzelFiyat));
}

bool TCariOzelFiyatPaneli::Yuklu() const
{
    // Tells whether the list is open, not whether it has rows: a card without special prices
    // counts as loaded too.
    return AdoCariOzelFiyat->isOpen();
}

// Adds a special price row for a stock the user picks. The dataset is first narrowed to that stock
// to look for an existing row, then a row is added if there was none, and finally the card's full
// list is loaded again with the row in question selected.
void TCariOzelFiyatPaneli::BTNYeniEkleClick()
{
    // The host's check runs first and can stop the action by returning false; without one the
    // action simply goes on. The save and delete buttons do the same.
    if (Oncesi && !Oncesi())
        return;
    const int cari = CariID ? CariID() : 0;
    if (cari <= 0)
        return;
    // The list may be closed or still belong to a card shown earlier. YeniEkleYuklesin decides
    // whether this button may load the right one itself; when it is off, the click does nothing.
    if (!Yuklu() || m_cariID != cari) {
        if (!YeniEkleYuklesin)
            return;
        Yukle(cari);
    }
    // Yukle() may have failed to open the list, so this is asked again after it.
    if (!Yuklu())
        return;
    // The stock list is a service that has to be installed at run time; the user is told when it
    // is not.
    if (!Servis::fnkStokBulSec.kurulu()) {
        vn::ui::Dialogs::message(QStringLiteral("Stok listesi henüz kullanılamıyor."));
        return;
    }
    // The chosen stock is the current row of the returned dataset. Its name and prices are read
    // from there further down, so that row must not move before then.
    Dataset* stok = Servis::fnkStokBulSec(QString(), QStringLiteral("StokAdi"));
    if (!stok || !stok->isOpen() || stok->isEmpty())
        return;
    const int stokID = stok->field(QStringLiteral("StokID")).asInteger();
    if (stokID <= 0)
        return;
    // From here the dataset holds at most this stock's rows and no longer the card's list, so each
    // way out below has to go through Yukle(cari).
    AdoCariOzelFiyat->setQuery(TCariKartSQL::OzelFiyatStokSQL(cari, stokID, AktifBaglam().onEk));
    if (!SonucGoster(FonkDB->fnkAdoAktif(*AdoCariOzelFiyat))) {
        Yukle(cari);
        return;
    }
    // Id of the row to select at the end; it stays 0 when no row was found or stored.
    int satir = 0;
    // A stock that already has a row for this card does not get a second one; the user is told and
    // taken to the existing row.
    if (!AdoCariOzelFiyat->isEmpty()) {
        satir = AdoCariOzelFiyat->field(QStringLiteral("CIskID")).asInteger();
        vn::ui::Dialogs::message(QStringLiteral("Bu STOK için önceden özel iskonto belirlenmiş.  "));
    } else if (AdoCariOzelFiyat->append()) {
        const auto yaz = [this](const char* alan, const QVariant& v) {
            AdoCariOzelFiyat->field(QLatin1String(alan)).setValue(v);
        };
        yaz("CariID", cari);
        yaz("CariUnvan", CariUnvan ? CariUnvan() : QString());
        yaz("StokID", stokID);
        yaz("StokAdi", stok->field(QStringLiteral("StokAdi")).asString());
        // The special prices start from the stock's own first purchase and sale price, and the
        // user changes them from there.
        yaz("Alis1", stok->field(QStringLiteral("AlisFiyat1")).asFloat());
        yaz("Satis1", stok->field(QStringLiteral("SatisFiyat1")).asFloat());
        // The row's id is read only after a successful post, when the row has been stored. A
        // failed post shows its error and leaves satir at 0.
        if (AdoCariOzelFiyat->post())
            satir = AdoCariOzelFiyat->field(QStringLiteral("CIskID")).asInteger();
        else
            vn::ui::Dialogs::error(QString(), AdoCariOzelFiyat->lastError());
    }
    // Brings back the full list, which also closes the one-stock query and drops a row that could
    // not be posted.
    Yukle(cari);
    FonkDB->AdoGoToIdNo(*AdoCariOzelFiyat, QStringLiteral("CIskID"), satir);
}

void TCariOzelFiyatPaneli::BTNKaydetClick()
{
    if (Oncesi && !Oncesi())
        return;
    // With no row in edit there is nothing to store, so the click ends quietly.
    if (!Yuklu() || AdoCariOzelFiyat->isEmpty() || !AdoCariOzelFiyat->isEditing())
        return;
    // A row that names no stock is not posted; it stays in edit as it was.
    if (AdoCariOzelFiyat->field(QStringLiteral("StokID")).asInteger() <= 0)
        return;
    // Stores the price row on its own, outside the transaction that CariKartKaydet() uses for the
    // whole card.
    if (!AdoCariOzelFiyat->post())
        vn::ui::Dialogs::error(QString(), AdoCariOzelFiyat->lastError());
}

void TCariOzelFiyatPaneli::BTNSilClick()
{
    if (Oncesi && !Oncesi())
        return;
    // Checked before the question, so the user is asked only when there is a row to delete.
    if (!Yuklu() || AdoCariOzelFiyat->isEmpty())
        return;
    if (!vn::ui::Dialogs::yesNo(QString(), QStringLiteral("Özel iskontoyu silmek istiyor musunuz?")))
        return;
    // Removes the list's current row; if that fails, the dataset's own error text is shown.
    if (!AdoCariOzelFiyat->remove())
        vn::ui::Dialogs::error(QString(), AdoCariOzelFiyat->lastError());
}
