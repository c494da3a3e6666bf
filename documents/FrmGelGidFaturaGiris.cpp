/*
 * Entry window for service and expense invoices, built on the general document form
 * TBelgeGirisTabani. The base supplies most widgets and the shared flow, while this class chooses
 * the columns, totals, pickers, payment step and report. Data lives in the document object Belge:
 * its header, line and totals datasets are what the handlers read and what they save through.
 * fnkGelGidFaturaGiris opens a document and is also called again from payment and printing to
 * reload it. Changes pass through Belge's save methods, and handlers that alter something first
 * check that the document isn't read-only.
 */
#include "documents/FrmGelGidFaturaGiris.h"

#include "core/TutarKurali.h"
#include "core/Globals.h"
#include "core/KontrolKurali.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "core/ui/FormGetir.h"
#include "core/ui/SonucGoster.h"
#include "documents/BelgeSatirKurali.h"
#include "documents/FrmFaturaOdeme.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

TFrmGelGidFaturaGiris* FrmGelGidFaturaGiris = nullptr;

// The base receives the newly built document, and Belge gives typed access to it. The cast holds
// because the object was created as TGelGidBelge in the same initialiser list; another document
// class there would break it.
TFrmGelGidFaturaGiris::TFrmGelGidFaturaGiris(QWidget* parent)
    : TBelgeGirisTabani(std::make_unique<TGelGidBelge>(),
                        {QStringLiteral("HİZMET / MASRAF FATURASI"), QStringLiteral("Fatura No :"),
                         QStringLiteral("Depo Seçin :"), QString(), QStringLiteral("cxGelGitFaturaGiris1.ini")},
                        parent),
      Belge(static_cast<TGelGidBelge&>(belge()))
{
    BTNStokDegistir->setText(QStringLiteral(" DEĞİŞTİR "));
    // Two buttons, one handler: the first goes into the tool bar, the second beside the net total.
    // Both must exist before toplamlariKur and the tool bar loop use them.
    BTNOdeme1 = vn::ui::named<QPushButton>(this, "BTNOdeme1", QStringLiteral("ÖDEME YAP"));
    BTNFaturaOdemeYap = vn::ui::named<QPushButton>(this, "BTNFaturaOdemeYap", QStringLiteral("Ödeme Yap"));
    connect(BTNOdeme1, &QPushButton::clicked, this, &TFrmGelGidFaturaGiris::BTNFaturaOdemeYapClick);
    connect(BTNFaturaOdemeYap, &QPushButton::clicked, this, &TFrmGelGidFaturaGiris::BTNFaturaOdemeYapClick);
    auto* arac = new QHBoxLayout;
    for (QPushButton* b : {BTNEkle, BTNStokDegistir, BTNHarSil, BTNKaydet, BTNOdeme1, BTNYazdir})
        arac->addWidget(b);
    arac->addStretch(1);
    arac->addWidget(Kapat);

    // The account box's second button: the card itself, in edit mode.
    BTNCariKart = EdtCariSec->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                        QLineEdit::TrailingPosition);
    BTNCariKart->setObjectName(QStringLiteral("BTNCariKart"));
    BTNCariKart->setToolTip(QStringLiteral("Firma Bilgisi / Düzeltme"));
    connect(BTNCariKart, &QAction::triggered, this, &TFrmGelGidFaturaGiris::CariKartClick);

    // "Fatura Tutarı :" beside the barcode box.
    LblFaturaTutari = toplamEtiketi("LblFaturaTutari");
    // Repeats the net total near the entry box; toplamlariGosterEk fills it whenever the totals
    // are shown.
    m_barkodSatiri->addWidget(new QLabel(QStringLiteral("Fatura Tutarı :"), this));
    m_barkodSatiri->addWidget(LblFaturaTutari);

    // The line settings start a new row at the quantity.
    CBAltSatirBasla->setCurrentIndex(CBAltSatirBasla->findData(QStringLiteral("Miktar")));

    sutunlariKur();
    toplamlariKur();
    // No header tabs: the document has no address, tax or due-date pages.
    PgcBaslik->hide();
    yerlesimKur(arac);

    PopYazdir = new QMenu(BTNYazdir);
    PopYazdir->setObjectName(QStringLiteral("PopYazdir"));
    FaturaYazdir1 = PopYazdir->addAction(QStringLiteral("1. Fatura Yazdır"));
    FaturaYazdir1->setObjectName(QStringLiteral("FaturaYazdir1"));
    connect(FaturaYazdir1, &QAction::triggered, this, &TFrmGelGidFaturaGiris::FaturaYazdirClick);
    BTNYazdir->setMenu(PopYazdir);
}

// ---------------------------------------------------------------- entry

QString TFrmGelGidFaturaGiris::fnkGelGidFaturaGiris(int iFaturaID, int iIslemTuru, TFaturaIslemYap FaturaIslemYap)
{
    // The cast carries the number over unchanged, so TFaturaIslemYap and TBelgeMod must keep
    // matching values. If opening fails, no window is shown.
    if (!belgeAc(iFaturaID, 0, iIslemTuru, static_cast<TBelgeMod>(FaturaIslemYap)))
        return QString();
    // Repeated at each opening, so changed number settings take effect without creating the form
    // again.
    BTNAyarlariUygula();
    durumlariUygula();
    EdtEvrakNo->setFocus();
    // Payment and printing call this method while the window is already modal. They just need the
    // reload; a second showModal would nest a loop inside the running one.
    if (!isShowingModal())
        showModal();
    return QString();
}

QString TFrmGelGidFaturaGiris::islemTuruMetni(int islemKodu) const
{
    return GelGidIslemTuru(islemKodu);
}

// Reads a whole number from the header, giving 0 when it is closed or has no row. Callers can
// therefore test the value without checking the dataset first.
int TFrmGelGidFaturaGiris::baslikDegeri(const char* alan)
{
    vn::db::Dataset& ft = Belge.AdoFatura;
    return ft.isOpen() && !ft.isEmpty() ? ft.field(QLatin1String(alan)).asInteger() : 0;
}

// ---------------------------------------------------------------- hidden buttons

void TFrmGelGidFaturaGiris::BTNAyarlariUygula()
{
    const TProgramAyarlari& a = ProgramAyari();
    sayiBicimleriniUygula(a.EdtSayiFormatMiktar, a.EdtSayiFormatTutar);
}

void TFrmGelGidFaturaGiris::BTNAcDepoList()
{
    SonucGoster(TKontrolKurali::DepoListele(Belge.Baglam(), Belge.AdoDepoList));
}

void TFrmGelGidFaturaGiris::ButonAcKapa()
{
    TBelgeGirisTabani::ButonAcKapa();
    // The payment buttons need a stored document that may be changed, the same condition
    // BTNFaturaOdemeYapClick tests before it starts.
    const bool acik = Belge.Yazildi() && !Belge.SaltOkunur();
    BTNOdeme1->setEnabled(acik);
    BTNFaturaOdemeYap->setEnabled(acik);
}

void TFrmGelGidFaturaGiris::BTNAcKDV_IskListe()
{
    // There is no separate query for these lists here; recalculating the balance is the whole
    // step.
    BTNBakiyeHesapla();
}

// ---------------------------------------------------------------- account card

void TFrmGelGidFaturaGiris::CariKartClick()
{
    // A header without an account and a missing header both give a value below 1 and end in the
    // message.
    const int cari = baslikDegeri("CariID");
    if (cari < 1) {
        vn::ui::Dialogs::message(QStringLiteral("Firma/Kişi Bulanamadı. "));
        return;
    }
    // The card editor is a service that is plugged in elsewhere; kurulu() must be true before it
    // is called.
    if (Belge.SaltOkunur() || !Servis::FnkCariProfilDuzelt.kurulu())
        return;
    Servis::FnkCariProfilDuzelt(cari);
    // The card as it is now: its name and address onto the header, never its tax data.
    if (SonucGoster(Belge.CariAta(cari, false)))
        durumlariUygula();
    focusNextChild();
}

// ---------------------------------------------------------------- payment and printing

void TFrmGelGidFaturaGiris::BTNFaturaOdemeYapClick()
{
    if (!Belge.Yazildi() || Belge.SaltOkunur())
        return;
    // The line is saved before the header, and a failure in either stops the payment, so it never
    // starts from edits that weren't stored.
    if (!(SonucGoster(Belge.SatirKaydet()) && SonucGoster(Belge.BaslikKaydet())))
        return;
    // Recalculated after saving, because the test below must see the total that includes the line
    // just stored.
    SonucGoster(Belge.BakiyeHesapla());
    // A net total of zero or below ends here; payment needs a positive amount.
    if (KurusIsaret(Belge.Toplam().NetTutar) <= 0) {
        vn::ui::Dialogs::message(QStringLiteral("Ödeme yapılacak fatura bedeli 0 (Sıfır)dan fazla olmalı."));
        return;
    }
    BTNFaturaKalemGuncelle();
    // Both numbers are copied before the payment window opens, so the reload returns to this same
    // document.
    const int id = Belge.BaslikID();
    const int islem = baslikDegeri("IslemKodu");
    FormGetir(FrmFaturaOdeme)->FnFatOdemeYap(id);
    vn::ui::Dialogs::message(QStringLiteral("Fatura ödemesi yapıldı. Fatura Yeniden Yükleniyor."));
    // Since the window is already modal, this reloads the data and returns without opening it a
    // second time.
    fnkGelGidFaturaGiris(id, islem, GGFIYDuzelt);
}

void TFrmGelGidFaturaGiris::FaturaYazdirClick()
{
    // Read only: nothing is written, the document prints as it is stored.
    if (!yazdirmaOncesi())
        return;
    // The document is loaded again before printing, so the report works on stored values. The mode
    // is kept: a document opened read-only must not become editable through printing.
    fnkGelGidFaturaGiris(Belge.BaslikID(), baslikDegeri("IslemKodu"),
                         Belge.SaltOkunur() ? GGFIYSaltOkunur : GGFIYDuzelt);
    // Without a stored document after the reload there is nothing to print.
    if (!Belge.Yazildi())
        return;
    SonucGoster(Belge.RaporVerileriAc());
    // The report gets one function to attach the data and one to detach it; the two must name the
    // same datasets.
    sablonGoster(QStringLiteral("Ana-GelGidFatura.fr3"), [this](vn::report::Report& r) { GelGidRaporaBagla(r, Belge); },
                 GelGidRapordanCikar);
}

// Binds the document's datasets under the names the template uses. The report receives pointers,
// not rows, so the document must exist for as long as they are bound. A name added here belongs in
// GelGidRapordanCikar too.
void GelGidRaporaBagla(vn::report::Report& r, TGelGidBelge& b)
{
    r.setDataset(QStringLiteral("ggftrFBaslik"), &b.AdoFatura);
    r.setDataset(QStringLiteral("ggftrFaturaKalem"), &b.ADOStokHareket);
    r.setDataset(QStringLiteral("ggftrFaturaTutar"), &b.HSBFaturaTutar);
    r.setDataset(QStringLiteral("ggFtrIskListe"), &b.AdoIskontoListe);
    r.setDataset(QStringLiteral("ggFtrKDVListe"), &b.AdoKDVListe);
}

// Takes the same five names off again, so the report keeps no pointer into this document.
void GelGidRapordanCikar(vn::report::Report& r)
{
    for (const char* ad : {"ggftrFBaslik", "ggftrFaturaKalem", "ggftrFaturaTutar", "ggFtrIskListe", "ggFtrKDVListe"})
        r.removeDataset(QLatin1String(ad));
}

// ---------------------------------------------------------------- lines

void TFrmGelGidFaturaGiris::BTNEkleClick()
{
    // A new line leads straight to the picker; if the line is refused, the picker isn't opened, as
    // it would act on another line.
    if (SonucGoster(Belge.SatirEkle()))
        BTNStokDegistirClick();
}

void TFrmGelGidFaturaGiris::BTNStokDegistirClick()
{
    vn::db::Dataset& satir = Belge.ADOStokHareket;
    // Needs an open line set, an editable document and a plugged-in picker; otherwise the click
    // has no effect.
    if (!satir.isOpen() || Belge.SaltOkunur() || !Servis::fnkHizmetBulSec.kurulu())
        return;
    vn::db::Dataset* kart = Servis::fnkHizmetBulSec(QString(), QStringLiteral("StokAdi"), baslikDegeri("IslemKodu"),
                                                    baslikDegeri("CariID"));
    // Null or an empty result means that no card was chosen, and the line stays as it was.
    if (!kart || kart->isEmpty())
        return;
    stokKartiniYaz(*kart, true);
}

void TFrmGelGidFaturaGiris::ADOStokHareketCalcFields(vn::db::Dataset& DataSet)
{
    // The header's discount is an input besides the line's own fields, so the computed values of a
    // line depend on AdoFatura as well.
    BelgeSatirHesapla(DataSet, TBelgeSatirBicimi::GelirGider,
                      BelgeBaslikIskontosu(TBelgeTuru::GelirGider, Belge.AdoFatura));
}

void TFrmGelGidFaturaGiris::FnkAktarBFiyatIskonto(int CariID, int StokID)
{
    SonucGoster(fiyatIskontoAktar(CariID, StokID, Belge.ADOStokHareket));
}

void TFrmGelGidFaturaGiris::FStokKartBul(const QString& iFieldName, const QString& ArananKelime)
{
    // The search runs inside the base's stokYaz and not directly; stokBul holds the steps
    // themselves.
    stokYaz([&] { stokBul(iFieldName, ArananKelime); });
}

void TFrmGelGidFaturaGiris::stokBul(const QString& alan, const QString& metin)
{
    vn::db::Dataset& satir = Belge.ADOStokHareket;
    const TBaglam& b = Belge.Baglam();
    // The typed text is tried as a direct match first, and the function fills the line itself when
    // it finds a card.
    const auto bulunan = BelgeStokKartBul(b, TBelgeSatirBicimi::GelirGider, alan, metin, satir);
    SonucGoster(bulunan);
    // The list is offered solely for "not found"; any other outcome, whether a match or another
    // result, ends here.
    if (bulunan.deger != TfonkStok::TStokBul::Bulunamadi || !Servis::fnkHizmetBulSec.kurulu())
        return;
    if (!vn::ui::Dialogs::yesNo(QString(), QStringLiteral("Stok bulunamadı. Listeden Seçmek İster misiniz?")))
        return;
    // The picker starts from the text and field the user already typed. It may return null, in
    // which case the line isn't touched.
    vn::db::Dataset* secilen = Servis::fnkHizmetBulSec(metin, alan, baslikDegeri("IslemKodu"), baslikDegeri("CariID"));
    if (secilen)
        SonucGoster(BelgeSecilenStokAktar(b, TBelgeSatirBicimi::GelirGider, *secilen, satir));
}

TSonuc TFrmGelGidFaturaGiris::fiyatIskontoAktar(int cariID, int stokID, vn::db::Dataset& satir)
{
    return BelgeFiyatIskontoAktar(Belge.Baglam(), TBelgeSatirBicimi::GelirGider, cariID, stokID, satir);
}

void TFrmGelGidFaturaGiris::sutunDugmesi(const QString& sutun)
{
    // These names must equal the ones given to dugmeSutunu in sutunlariKur; a button column with
    // another name does nothing in this method.
    if (sutun == QLatin1String("AraToplamGir"))
        AraToplamClick();
    else if (sutun == QLatin1String("IskontoTutarGir"))
        IskontoTutarClick();
}

void TFrmGelGidFaturaGiris::AraToplamClick()
{
    vn::db::Dataset& satir = Belge.ADOStokHareket;
    // The values are written to the current line, so there must be one and the document must be
    // editable.
    if (Belge.SaltOkunur() || !satir.isOpen() || satir.isEmpty())
        return;
    // Following the rule in the prompt, a subtotal of 200 with a unit price of 50 and no quantity
    // gives 4; with a quantity of 4 and no price it gives 50. The box starts with the present
    // subtotal in the user's number style.
    const QString cevap = vn::ui::Dialogs::inputBox(
        QStringLiteral("Ara Toplam"),
        QStringLiteral("Ara Toplama göre miktar veya birim fiyat hesaplar.\n1. Birim Fiyat girilmiş miktar girilmemişse "
                       "girilen ara toplama göre miktarı hesaplar\n2. Miktar girilmiş birim fiyat girilmemişse girilen "
                       "ara toplama göre Birim fiyat hesaplar\n\nAra Toplam Girin: "),
        QLocale().toString(satir.field(QStringLiteral("HSBAraToplam")).asFloat()));
    // The line is saved only if the answer was taken over into it.
    if (BelgeAraToplamGir(satir, cevap))
        SonucGoster(Belge.SatirKaydet());
}

void TFrmGelGidFaturaGiris::IskontoTutarClick()
{
    vn::db::Dataset& satir = Belge.ADOStokHareket;
    if (Belge.SaltOkunur() || !satir.isOpen() || satir.isEmpty())
        return;
    const QString cevap =
        vn::ui::Dialogs::inputBox(QStringLiteral("İskonto Tutarı"), QStringLiteral("İskonto Tutarı Girin"),
                                  QLocale().toString(satir.field(QStringLiteral("IskontoTutar")).asFloat()));
    // The result carries two answers: whether the entry was processed without error, and whether a
    // value was entered at all. Saving needs both, so an error is reported and an unused entry
    // leaves the line unsaved.
    const TDegerSonuc<bool> girildi = BelgeIskontoTutariGir(satir, cevap);
    if (SonucGoster(girildi) && girildi.deger)
        SonucGoster(Belge.SatirKaydet());
}

void TFrmGelGidFaturaGiris::sutunlariKur()
{
    // Each entry holds field, heading, width, whether it is shown at first and whether it is
    // read-only. Columns appear in the order of the calls, which is why the button columns are
    // created between the groups.
    sutunEkle({{"StokAdi", "Gelir / Gider Adı", 220, true, false}});
    dugmeSutunu("Stk", "...", 30);
    dugmeSutunu("StkKart", "Kart", 40);  // the line's card in edit mode
    sutunEkle({{"Miktar", "Miktar", 70, true, false},
               {"StokBirim", "Br.", 50, true, false},
               {"BFiyat", "BFiyat", 90, true, false},
               {"HSBAraToplam", "Ara Toplam", 90, true, true}});
    // Stands directly after the subtotal it edits; the subtotal column itself is read-only, so
    // this button is the way to enter one.
    dugmeSutunu("AraToplamGir", "...", 30);
    sutunEkle({{"HSBNetTutar", "Top Fiyat", 100, true, true},
               {"KDVOran", "KDV %", 50, true, false},
               {"HSBKdvTutar", "KDV Tutar", 80, true, true},
               {"KdvDahil", "KDV Dahil", 60, true, false},
               {"IskOran1", "1.İsk%", 50, true, false},
               {"IskOran2", "2.İsk%", 50, true, false},
               // Rewritten on every post: shown, not typed.
               {"Aciklama", "Aciklama", 200, true, true},
               {"StokKoduTXT", "Hizmet Kodu", 90, false, false},
               {"Barkod", "Barkod", 110, false, false},
               {"HSB_DepoAdi", "Depo Adı", 110, false, true},
               {"IskOran3", "3.İsk%", 50, false, false},
               {"IskOran4", "4.İsk%", 50, false, false},
               {"IskOran5", "5.İsk%", 50, false, false},
               {"HSBIskontoTutar", "İskonto T.", 80, false, true}});
    // Belongs to the read-only discount amount before it and leads to IskontoTutarClick.
    dugmeSutunu("IskontoTutarGir", "...", 30);
    sutunEkle({{"HSBKdvDahilFiyat", "KDV Dahil Fiyat", 90, false, true},
               {"HSBIskontoHaric", "İsk.Hariç Fiyat", 90, false, true},
               {"TevkifatPayOran", "Tevki.PAY", 60, false, false},
               {"TevkifatPaydaOran", "Tevk.PAYDA", 60, false, false},
               {"HSBTevkifatTutar", "Tevkifat Tutarı", 90, false, true},
               {"Tarih", "Tarih", 80, false, true},
               {"FaturaID", "FaturaID", 60, false, true}});
    ozelVergiSutunlari();
}

void TFrmGelGidFaturaGiris::toplamlariKur()
{
    QFormLayout* fa = m_toplamFormu;
    // The numbers are positions in the form the base has already filled. Each insertion moves the
    // later rows down by one, so 2 to 5 must be used in rising order; the row that was at position
    // 2 ends up at 6.
    fa->insertRow(2, QStringLiteral("Top.İsk :"), LblIskontoTutar);
    fa->insertRow(3, QStringLiteral("OTV Tutarı :"), LblOTVTutar);
    fa->insertRow(4, QStringLiteral("OIV Tutarı :"), LblOIVTutar);
    fa->insertRow(5, QStringLiteral("Tevkifat Tutarı :"), LblTevkifatTutar);
    // "Net Tutar :" with its payment button beside it.
    const QFormLayout::TakeRowResult alinan = fa->takeRow(LblNetTutar);
    // takeRow removes the row but deletes nothing, so the old caption and its layout item have to
    // be deleted here. removeRow would have destroyed LblNetTutar, which is used again below.
    if (alinan.labelItem) {
        delete alinan.labelItem->widget();
        delete alinan.labelItem;
    }
    // This frees just the layout item around the field; the LblNetTutar widget survives and moves
    // into the new row.
    delete alinan.fieldItem;
    auto* net = new QHBoxLayout;
    net->addWidget(LblNetTutar);
    net->addWidget(BTNFaturaOdemeYap);
    // addRow appends, so the net total, the payments and the remainder close the list in this
    // order.
    fa->addRow(QStringLiteral("Net Tutar :"), net);
    fa->addRow(QStringLiteral("Top.Ödeme :"), LblOdenenTutar);
    fa->addRow(QStringLiteral("Kalan B/A :"), LblKalanOdeme);
}

void TFrmGelGidFaturaGiris::toplamlariGosterEk(const std::function<double(const char*)>& deger)
{
    // deger returns a total by its field name; the label gets the net total formatted as an
    // amount.
    LblFaturaTutari->setText(tutarMetni(deger("TT_NetTutar")));
}
