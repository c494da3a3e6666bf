/*
 * Turns the order entry window into one for quotes, with its own texts, menu entries, print
 * templates and a command that makes the quote an order. TeklifGirisForm both opens a quote and
 * reloads it: the conversion and the print commands call it again while the window is already
 * modal, so it shows the window only when needed. A quote already turned into an order is passed
 * on to FrmSiparisGiris. Printing binds the document's datasets to the report by name and hands
 * over the function that takes them off.
 */
#include "documents/FrmTeklifGiris.h"

#include "core/Baglam.h"
#include "core/Globals.h"
#include "core/Yetki.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmUyariVer.h"
#include "core/ui/SonucGoster.h"
#include "documents/BelgeSatirKurali.h"
#include "documents/TeklifKurali.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

TFrmTeklifGiris* FrmTeklifGiris = nullptr;

// A command's position is its number: the constructor fills the menu in this order and
// TeklifYazdirClick uses the number as index, 0 for the first template and 2 for the last.
const std::array<TSiparisYazdirKomutu, 3>& TeklifYazdirKomutlari()
{
    static const std::array<TSiparisYazdirKomutu, 3> k{{
        {"TeklifYazdir1", "Teklif Yazdır -1", "TeklifIsl-TeklifVer1.fr3"},
        {"TeklifYazdir2", "Teklif Yazdır -2", "TeklifIsl-TeklifVer2.fr3"},
        {"TeklifYazdir3", "Teklif Yazdır -3", "TeklifIsl-TeklifVer3.fr3"},
    }};
    return k;
}

// Teklif and Belge are one object: the base receives a new TTeklifBelge and the cast gives it back
// its own type. Nothing checks this at run time, so it holds only while this constructor passes
// that class.
TFrmTeklifGiris::TFrmTeklifGiris(QWidget* parent)
    : TFrmSiparisGiris(std::make_unique<TTeklifBelge>(),
                       {QStringLiteral("TEKLİF GİRİŞİ"), QStringLiteral("Sipariş No :"), QStringLiteral("Depo Seçin :"),
                        QString(), QStringLiteral("cxTeklifGiris1.ini")},
                       TBelgeSatirBicimi::Teklif, parent),
      Teklif(static_cast<TTeklifBelge&>(Belge))
{
    setObjectName(QStringLiteral("FrmTeklifGiris"));
    // The label is found by its displayed text. If the order window's caption is ever reworded,
    // the loop matches nothing and the order wording stays.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->text() == QStringLiteral("Sipariş Adresi"))
            l->setText(QStringLiteral("Firma Adresi"));
    BTNFaturalandir->setText(QStringLiteral("Siparişe Aktar"));
    BTNFaturalandir->setToolTip(QString());

    QAction* bos = PopEkle->addAction(QStringLiteral("Yeni Hareket Ekle"));
    bos->setObjectName(QStringLiteral("YeniHareketEkle"));
    connect(bos, &QAction::triggered, this, &TFrmTeklifGiris::BTNEkleClick);
    // Both add the same kind of line: its direction is the header's.
    QAction* satis = PopEkle->addAction(QStringLiteral("Stok Satışı Yap"));
    satis->setObjectName(QStringLiteral("StokSatisiYap"));
    connect(satis, &QAction::triggered, this,
            [this] { stokHareketiEkle(QStringLiteral("SİPARİŞ HAREKETİ  Eklemek Üzeresiniz.")); });
    QAction* alis = PopEkle->addAction(QStringLiteral("Stok Alış Yap"));
    alis->setObjectName(QStringLiteral("StokAlisYap"));
    connect(alis, &QAction::triggered, this,
            [this] { stokHareketiEkle(QStringLiteral("STOK ALIŞ HAREKETİ  Eklemek Üzeresiniz.")); });

    QList<QPair<const char*, const char*>> ogeler;
    for (const TSiparisYazdirKomutu& k : TeklifYazdirKomutlari())
        ogeler.append(qMakePair(k.ad, k.baslik));
    yazdirMenusuKur(ogeler, [this](int i) { TeklifYazdirClick(i); });
}

QString TFrmTeklifGiris::TeklifGirisForm(int iFaturaID, int iIslemTuru, TTeklifIslemYap TeklifIslemYap)
{
    EdtEvrakNo->setFocus();
    // The cast goes by number, so both enums must keep equal values for the same mode.
    const auto mod = static_cast<TBelgeMod>(TeklifIslemYap);
    if (!belgeAc(iFaturaID, 0, iIslemTuru, mod))
        return QString();
    btnCariBul();
    BTNAyarlariUygula();
    durumlariUygula();
    EdtSiparisSartlari->setReadOnly(Belge.SaltOkunur());
    if (Belge.SaltOkunur())
        BTNFaturalandir->setEnabled(false);
    // A new quote has no stored state to look at. Each other mode, read only included, leads to
    // the order window once the quote has been transferred.
    if (mod != BMYeni && Teklif.TeklifDurumu() == kTeklifSipariseAktarildi) {
        // The quote and the order are the same rows: the order window shows
        // them, with its own right deciding read only. The quote window keeps
        // them read only: its closing must not write back its own copy of the
        // lines over what the order window changed.
        const int id = Belge.BaslikID();
        const int islem = Belge.AdoFatura.field(QStringLiteral("IslemKodu")).asInteger();
        // The window is already modal when the conversion or a print command reloads it, and then
        // the quote is opened again read only behind the order window. Otherwise this is skipped
        // and the quote window is never shown. id and islem are copied beforehand because belgeAc
        // loads the header anew.
        if (isShowingModal() && belgeAc(id, 0, islem, BMSaltOkunur, false))
            durumlariUygula();
        DBGCxStokHareket->setMode(vn::ui::GridEditMode::ReadOnly);
        BTNFaturalandir->setEnabled(false);
        vn::ui::Dialogs::message(QStringLiteral("Teklif Sipariş haline getirilmiş. Sipariş Formuna Yönlendiriliyorsunuz"));
        FormGetir(FrmSiparisGiris)->SiparisIslemler(id, islem, SIYDuzelt);
        return QString();
    }
    if (!isShowingModal())
        showModal();
    return QString();
}

// Later steps override earlier ones, so their order matters: the base sets the buttons, then
// BTNFaturalandir follows the document's state, and the last loop switches commands off for a
// quote without a customer or one already transferred. A read-only user leaves before all this,
// with the buttons as they stand.
void TFrmTeklifGiris::ButonAcKapa()
{
    const TDegerSonuc<QString> yetki = KullaniciYetkisi(AktifBaglam(), Belge.Tanim().yetki);
    if (yetki && yetki.deger == QStringLiteral("SALTOKUNUR"))
        return;
    // Calls the entry base by name, passing over the order window's class in between.
    TBelgeGirisTabani::ButonAcKapa();
    const bool cariYok = !Belge.AdoFatura.isOpen() || Belge.AdoFatura.field(QStringLiteral("CariID")).asInteger() == 0;
    const bool aktarildi = Teklif.TeklifDurumu() == kTeklifSipariseAktarildi;
    BTNFaturalandir->setEnabled(Belge.Yazildi() && !Belge.SaltOkunur());
    if (!cariYok && !aktarildi)
        return;
    if (aktarildi && FrmUyariVer)
        FrmUyariVer->UyariVerBalon(BTNCariSecDegistir, QStringLiteral("Fatura Edilecek Cariyi Seçin (Kısayol Ctrl+F6)"),
                                   5000, QStringLiteral("CARİ SEÇİN"));
    for (QPushButton* d : {BTNEkle, BTNKaydet, BTNStokDegistir, BTNHarSil, BTNYazdir, BTNFaturalandir})
        d->setEnabled(false);
}

void TFrmTeklifGiris::BTNFaturalandirClick()
{
    const TSonuc s = Teklif.SipariseAktar(QDate::currentDate());
    if (!SonucGoster(s)) {
        // The quote as stored: still 1.
        BTNAcFtHareket();
        durumlariUygula();
        return;
    }
    vn::ui::Dialogs::message(QStringLiteral("İşlem Tamamlandı. Kayıtlar Yeniden Yüklenecek."));
    // The window is still modal here, so this call only reloads. Once the stored state reads
    // kTeklifSipariseAktarildi, it takes the branch that opens the order window.
    TeklifGirisForm(Belge.BaslikID(), Belge.AdoFatura.field(QStringLiteral("IslemKodu")).asInteger(), TIYFrmDuzelt);
}

void TFrmTeklifGiris::TeklifYazdirClick(int komut)
{
    // at() throws for a number outside 0 to 2. The reference stays valid through the reload below
    // because the table is static.
    const TSiparisYazdirKomutu& k = TeklifYazdirKomutlari().at(komut);
    // Read only: nothing is written, the quote prints as it is stored.
    if (!yazdirmaOncesi())
        return;
    // The quote is loaded again in the mode it already had, so that printing does not open a
    // read-only one for editing.
    TeklifGirisForm(Belge.BaslikID(), Belge.AdoFatura.field(QStringLiteral("IslemKodu")).asInteger(),
                    Belge.SaltOkunur() ? TIYFrmSaltOkunur : TIYFrmDuzelt);
    if (!Belge.Yazildi())
        return;
    SonucGoster(Belge.RaporVerileriAc());
    sablonGoster(QString::fromUtf8(k.sablon), [this](vn::report::Report& r) { TeklifRaporaBagla(r, *this); },
                 TeklifRapordanCikar);
}

// The templates find their data by these names, and TeklifRapordanCikar has to list the same ones.
// The report is given the addresses of the window's live datasets, not copies, so a name left
// bound would still point into this window.
void TeklifRaporaBagla(vn::report::Report& r, TFrmTeklifGiris& f)
{
    TSiparisBelge& b = f.Belge;
    r.setDataset(QStringLiteral("tklfBaslik"), &b.AdoFatura);
    r.setDataset(QStringLiteral("tklfTeklifKalem"), &b.ADOStokHareket);
    r.setDataset(QStringLiteral("tklfTeklifTutar"), &b.HSBFaturaTutar);
    r.setDataset(QStringLiteral("tklfKDVListe"), &b.AdoKDVListe);
    r.setDataset(QStringLiteral("tklfIskListe"), &b.AdoIskontoListe);
    r.setDataset(QStringLiteral("tklf_CariBakiye"), &f.HSBCariBakiye);
}

void TeklifRapordanCikar(vn::report::Report& r)
{
    for (const char* ad : {"tklfBaslik", "tklfTeklifKalem", "tklfTeklifTutar", "tklfKDVListe", "tklfIskListe",
                           "tklf_CariBakiye"})
        r.removeDataset(QLatin1String(ad));
}
