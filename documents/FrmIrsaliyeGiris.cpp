/*
 * Runs the entry window of a dispatch note: opening, line entry, payment, invoicing and printing
 * over one TIrsaliyeBelge. irsaliyeAc is the single way in; it loads the note, applies number
 * formats and control states, and shows the window modally unless it already shows. Payment,
 * invoicing and printing finish or begin with yeniden, which takes that same way again to reload
 * the note in place. Once a note is invoiced, ButonAcKapa closes it to editing and the invoice
 * button leads to the existing invoice. Prices, searches and line sums go through shared routines
 * with the Standart line format.
 */
#include "documents/FrmIrsaliyeGiris.h"

#include "core/TutarKurali.h"
#include "core/KontrolKurali.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "core/Yetki.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmUyariVer.h"
#include "core/ui/SonucGoster.h"
#include "documents/BelgeSatirKurali.h"
#include "documents/FrmFaturaGiris.h"
#include "documents/FrmFaturalandir.h"
#include "documents/FrmFaturaOdeme.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

TFrmIrsaliyeGiris* FrmIrsaliyeGiris = nullptr;

// One row for each print command: object name, menu caption, template. The row's position is the
// command number that the menu hands to PopYazdirClick, so a new form needs just a new row and the
// array size. The table is static, so pointers to its texts stay valid after the call.
const std::array<TIrsaliyeYazdirKomutu, 3>& IrsaliyeYazdirKomutlari()
{
    static const std::array<TIrsaliyeYazdirKomutu, 3> k{{
        {"IrsaliyeYazdir1", "1. İrsaliye Yazdır", "Ana-Irsaliye-Formu-1.fr3"},
        {"IrsaliyeYazdir2", "2. İrsaliye Yazdır", "Ana-Irsaliye-Formu-2.fr3"},
        {"IrsaliyeYazdir3", "3. İrsaliye Yazdır", "Ana-Irsaliye-Formu-3.fr3"},
    }};
    return k;
}

// The document is created here and handed over to the base. Belge is a second, typed view of that
// same object, not a copy; the cast holds because the object was made as a TIrsaliyeBelge, and
// belge() may be called since the base is constructed before the members.
TFrmIrsaliyeGiris::TFrmIrsaliyeGiris(QWidget* parent)
    : TBelgeGirisTabani(std::make_unique<TIrsaliyeBelge>(),
                        {QStringLiteral("İRSALİYE GİRİŞİ"), QStringLiteral("İrsaliye No :"),
                         QStringLiteral("Depo Seçin :"), QString(), QStringLiteral("cxIrsaliyeGiris1.ini")},
                        parent),
      Belge(static_cast<TIrsaliyeBelge&>(belge()))
{
    // Both buttons must exist before the layouts are built: this one goes into the toolbar below,
    // the payment button under the totals in toplamlariKur.
    BTNFaturalandir = vn::ui::named<QPushButton>(this, "BTNFaturalandir", QStringLiteral(" FATURALANDIR "));
    BTNFaturaOdemeYap = vn::ui::named<QPushButton>(this, "BTNFaturaOdemeYap", QStringLiteral("Ödeme Yap"));
    auto* arac = new QHBoxLayout;
    for (QPushButton* b : {BTNEkle, BTNStokDegistir, BTNKaydet, BTNHarSil, BTNYazdir, BTNFaturalandir})
        arac->addWidget(b);
    arac->addStretch(1);
    arac->addWidget(Kapat);
    EdtEvrakNo->setToolTip(QStringLiteral("CTRL+F6- Otomatik Kod verin."));
    // editingFinished comes on Enter and when the field loses focus, so the number is checked
    // without a save.
    connect(EdtEvrakNo, &QLineEdit::editingFinished, this, &TFrmIrsaliyeGiris::EdtEvrakNoExit);
    connect(BTNFaturaOdemeYap, &QPushButton::clicked, this, &TFrmIrsaliyeGiris::BTNFaturaOdemeYapClick);
    connect(BTNFaturalandir, &QPushButton::clicked, this, &TFrmIrsaliyeGiris::BTNFaturalandirClick);

    sutunlariKur();
    toplamlariKur();
    sekmeleriKur();
    yerlesimKur(arac);
    yazdirKur();
}

// ---------------------------------------------------------------- entry

QString TFrmIrsaliyeGiris::IrsaliyeIslemler(int iFaturaID, int iIslemTuru, TIrsaliyeIslemYap IrsaliyeIslemYap)
{
    return irsaliyeAc(iFaturaID, iIslemTuru, IrsaliyeIslemYap);
}

// Opens or reloads a note and returns an empty string on every path. The mode is cast straight to
// TBelgeMod, so the values of the two enums must stay in step.
QString TFrmIrsaliyeGiris::irsaliyeAc(int iFaturaID, int iIslemTuru, TIrsaliyeIslemYap mod)
{
    PgcBaslik->setCurrentIndex(0);
    EdtEvrakNo->setFocus();
    // A failed load ends here: a window not yet open is not shown at all.
    if (!belgeAc(iFaturaID, 0, iIslemTuru, static_cast<TBelgeMod>(mod)))
        return QString();
    BTNAyarlariUygula();
    durumlariUygula();
    // This runs after durumlariUygula on purpose; the other way round, that call could enable the
    // controls again.
    if (Belge.SaltOkunur()) {
        // Read only by the right or the mode: nothing that writes is offered.
        for (QPushButton* d : {BTNEkle, BTNKaydet, BTNStokDegistir, BTNYazdir, BTNFaturalandir, BTNFaturaOdemeYap, BTNHarSil})
            d->setEnabled(false);
        edtHZ_Barkod->hide();
    }
    // When yeniden calls from inside the open window, a modal loop is already running. Starting a
    // second one would keep the caller waiting until the window closed.
    if (!isShowingModal())
        showModal();
    return QString();
}

// Opens the note again under its current id. A note entered as new and saved meanwhile therefore
// comes back in edit mode, while a read only one stays read only.
void TFrmIrsaliyeGiris::yeniden()
{
    IrsaliyeIslemler(Belge.BaslikID(), Belge.IslemKodu(), Belge.SaltOkunur() ? IrsIYSaltOkunur : IrsIYDuzelt);
}

QString TFrmIrsaliyeGiris::islemTuruMetni(int islemKodu) const
{
    return IrsaliyeIslemTuru(islemKodu);
}

// Shows any error of the check and passes its value on; EdtEvrakNoExit takes 0 to mean that the
// number is free.
int TFrmIrsaliyeGiris::fnkEvrakNoCTRL(const QString& iFaturaNo, int iCariHareketID)
{
    const TDegerSonuc<int> s = Belge.fnkEvrakNoCTRL(iFaturaNo, iCariHareketID);
    SonucGoster(s);
    return s.deger;
}

void TFrmIrsaliyeGiris::EdtEvrakNoExit()
{
    // The field can lose focus while no note is loaded, and a read only note must not be changed,
    // so both cases leave before the check.
    if (Belge.SaltOkunur() || !Belge.AdoFatura.isOpen())
        return;
    const QString no = EdtEvrakNo->text();
    if (fnkEvrakNoCTRL(no, Belge.BaslikID()) == 0)
        return;
    vn::ui::Dialogs::message(no + QStringLiteral(" nolu İrsaliye Zaten Mevcut"));
    // A field can be written only while the dataset is in an editing state, and leaving the number
    // box does not guarantee one.
    if (!Belge.AdoFatura.isEditing())
        Belge.AdoFatura.edit();
    // The duplicate number is emptied, so it does not remain in the record after the message.
    Belge.AdoFatura.field(QStringLiteral("EvrakNo")).setValue(QString());
}

// ---------------------------------------------------------------- hidden buttons

void TFrmIrsaliyeGiris::BTNAyarlariUygula()
{
    // Read from the settings at each opening, so a changed quantity or amount format applies the
    // next time a note is opened or reloaded.
    const TProgramAyarlari& a = ProgramAyari();
    sayiBicimleriniUygula(a.EdtSayiFormatMiktar, a.EdtSayiFormatTutar);
}

void TFrmIrsaliyeGiris::BTNAcDepoList()
{
    SonucGoster(TKontrolKurali::DepoListele(Belge.Baglam(), Belge.AdoDepoList));
}

void TFrmIrsaliyeGiris::ButonAcKapa()
{
    // The right is read again: a user made read only meanwhile changes nothing.
    const TDegerSonuc<QString> yetki = KullaniciYetkisi(AktifBaglam(), QStringLiteral("ScrYetkiIrsaliyeler"));
    if (yetki && yetki.deger == QStringLiteral("SALTOKUNUR"))
        return;
    // The base sets the common states first; the rules for an invoiced note follow and override
    // them.
    TBelgeGirisTabani::ButonAcKapa();
    // A stored, writable note not yet invoiced offers payment, invoicing and the barcode box. Once
    // it is invoiced, payment and the barcode box go but the invoice button stays. A new unsaved
    // note has the barcode box alone, as both buttons need a stored record.
    const bool acik = Belge.Yazildi() && !Belge.SaltOkunur();
    const bool faturalandi = Belge.Faturalandi();
    BTNFaturaOdemeYap->setEnabled(acik && !faturalandi);
    // Stays enabled for an invoiced note even in read only mode, since there the click opens the
    // existing invoice instead of making one.
    BTNFaturalandir->setEnabled(Belge.Yazildi() && (faturalandi || !Belge.SaltOkunur()));
    edtHZ_Barkod->setVisible(!Belge.SaltOkunur() && !faturalandi);
    // What follows locks a note that would otherwise be writable, and tells the user why. A read
    // only note skips it and gets no balloon.
    if (!faturalandi || Belge.SaltOkunur())
        return;
    for (QPushButton* d : {BTNEkle, BTNKaydet, BTNStokDegistir, BTNHarSil})
        d->setEnabled(false);
    PNLFaturaBaslik->setEnabled(false);
    BTNCariSecDegistir->setEnabled(false);
    DBGCxStokHareket->setMode(vn::ui::GridEditMode::ReadOnly);
    if (FrmUyariVer)
        FrmUyariVer->UyariVerBalon(DBGCxStokHareket, QStringLiteral("İrsaliye Faturalandırılmış. İşlem yapmaya kapalı"),
                                   5000, QStringLiteral("İRSALİYE"));
}

void TFrmIrsaliyeGiris::BTNAcKDV_IskListe()
{
    BTNBakiyeHesapla();
}

// ---------------------------------------------------------------- payment and invoice

void TFrmIrsaliyeGiris::BTNFaturaOdemeYapClick()
{
    // The click tests the conditions itself, because ButonAcKapa can return early and leave the
    // button in an older state.
    if (!Belge.Yazildi() || Belge.SaltOkunur() || Belge.Faturalandi())
        return;
    // Lines are written before the header, and a failure in the lines stops the header from being
    // written. The payment needs both stored.
    if (!(SonucGoster(Belge.SatirKaydet()) && SonucGoster(Belge.BaslikKaydet())))
        return;
    // Recalculated after the save, so the amount tested next includes the line that was still
    // being edited.
    SonucGoster(Belge.BakiyeHesapla());
    // Zero and negative totals are both refused: 0.00 stops here with the message, 12.50 goes on
    // to the payment window.
    if (KurusIsaret(Belge.Toplam().NetTutar) <= 0) {
        vn::ui::Dialogs::message(QStringLiteral("Ödeme yapılacak fatura bedeli 0 (Sıfır)dan fazla olmalı."));
        return;
    }
    BTNFaturaKalemGuncelle();
    // The payment rows point at the note (OdemeYapilanHareketID).
    FormGetir(FrmFaturaOdeme)->FnFatOdemeYap(Belge.BaslikID());
    vn::ui::Dialogs::message(QStringLiteral("Fatura ödemesi yapıldı. Fatura Yeniden Yükleniyor."));
    yeniden();
}

void TFrmIrsaliyeGiris::BTNFaturalandirClick()
{
    if (!Belge.Yazildi())
        return;
    // An invoiced note is never invoiced twice: this branch only offers to open the linked
    // invoice, and the other one creates it.
    if (Belge.Faturalandi()) {
        if (vn::ui::Dialogs::yesNo(QString(), QStringLiteral("İrsaliye Zaten Faturalandırılmış Durumda. Faturaya Gitmek "
                                                             "İstiyor Musunuz?")))
            FormGetir(FrmFaturaGiris)->faturaEkleDuzelt(Belge.BagliFaturaID(), 0, Belge.IslemKodu(), FIYDuzelt);
    } else {
        if (Belge.SaltOkunur())
            return;
        // The save comes first because a stored line is recognised below by its id, which a line
        // still being typed may not have yet.
        BTNKaydetClick();
        // A stored line: the empty one the window offers is none.
        vn::db::Dataset& satirlar = Belge.ADOStokHareket;
        // Looks for one line with a positive CariHareketID and stops at the first. Ids 0 and 57
        // give true at the second row; a single empty line gives false. A closed dataset or an
        // absent field also counts as no line, so the user gets the message below.
        bool satirVar = false;
        if (vn::db::Field* id = satirlar.isOpen() ? satirlar.findField(QStringLiteral("CariHareketID")) : nullptr)
            for (int r = 0; r < satirlar.recordCount() && !satirVar; ++r)
                satirVar = satirlar.valueAt(r, id->index()).toInt() > 0;
        if (!satirVar) {
            vn::ui::Dialogs::message(QStringLiteral("Faturaya aktarılacak hiçbir hareket kaydı bulunamadı."));
            return;
        }
        BTNFaturaKalemGuncelle();
        FormGetir(FrmIrsFaturalandir)->FnkirsFaturalandirFormAc(Belge.BaslikID(), FFTSiparisFtrlandir);
    }
    vn::ui::Dialogs::message(QStringLiteral("İşlem Tamamlandı. Kayıtlar Yeniden Yüklenecek."));
    yeniden();
}

// ---------------------------------------------------------------- lines

void TFrmIrsaliyeGiris::ADOStokHareketCalcFields(vn::db::Dataset& DataSet)
{
    // The format must be the same here, in stokBul and in fiyatIskontoAktar; otherwise a line
    // would be filled by one set of rules and calculated by another.
    BelgeSatirHesapla(DataSet, TBelgeSatirBicimi::Standart);
}

void TFrmIrsaliyeGiris::FnkAktarBFiyatIskonto(int CariID, int StokID)
{
    // Works on the note's own lines and shows the result, whereas the protected routine returns it
    // for the caller to handle.
    SonucGoster(fiyatIskontoAktar(CariID, StokID, Belge.ADOStokHareket));
}

void TFrmIrsaliyeGiris::FStokKartBul(const QString& iFieldName, const QString& ArananKelime)
{
    // The lambda holds references to this call's arguments, so stokYaz has to run it before
    // returning; it must not be kept for later.
    stokYaz([&] { stokBul(iFieldName, ArananKelime); });
}

void TFrmIrsaliyeGiris::stokBul(const QString& alan, const QString& metin)
{
    bicimliStokBul(TBelgeSatirBicimi::Standart, alan, metin);
}

TSonuc TFrmIrsaliyeGiris::fiyatIskontoAktar(int cariID, int stokID, vn::db::Dataset& satir)
{
    return bicimliFiyatIskontoAktar(TBelgeSatirBicimi::Standart, cariID, stokID, satir);
}

// The columns are added in several calls so that a button column stands right behind the one it
// serves: Stk and StkKart after the stock name, BFiyatSec after the unit price.
void TFrmIrsaliyeGiris::sutunlariKur()
{
    sutunEkle({{"Barkod", "Barkod", 110, true, false},
               {"StokKoduTXT", "Stok Kodu", 90, true, false},
               {"StokAdi", "Stok Adı", 220, true, false}});
    dugmeSutunu("Stk", "...", 30);
    dugmeSutunu("StkKart", "Kart", 40);  // the line's card in edit mode
    sutunEkle({{"Miktar", "Miktar", 70, true, false},
               {"StokBirim", "Br.", 50, true, false},
               {"BFiyat", "BFiyat", 90, true, false}});
    dugmeSutunu("BFiyatSec", "...", 30);  // the price list
    sutunEkle({{"KDVOran", "KDV %", 50, true, false},
               {"KdvDahil", "KDV Dahil", 60, true, false},
               {"HSBAraToplam", "Ara Toplam", 90, true, true},
               {"HSBKdvTutar", "KDV Tutar", 80, true, true},
               {"HSBNetTutar", "Top Fiyat", 100, true, true}});
    iskontoSutunlari();
    sutunEkle({{"HSB_DepoAdi", "Depo", 90, false, true},
               {"Faturalandi", "Faturalandı", 70, false, true},
               {"Aciklama", "Aciklama", 200, true, true},
               {"HSBIskontoTutar", "İskonto T.", 80, false, true},
               {"HSBKdvDahilFiyat", "KDV Dahil Fiyat", 90, false, true},
               {"HSBIskontoHaric", "İsk.Hariç Fiyat", 90, false, true}});
    ozelVergiSutunlari();
}

// ---------------------------------------------------------------- header tabs and sums

void TFrmIrsaliyeGiris::sekmeleriKur()
{
    vn::db::Dataset* ft = &Belge.AdoFatura;
    auto* bilgi = new QWidget(PgcBaslik);
    PgcBaslik->addPage(bilgi, QStringLiteral("İrsaliye Bilgileri"));
    auto* f = new QFormLayout(bilgi);
    for (const auto& [alan, baslik] : {std::pair{"FaturaAdresi", "Adres :"}, std::pair{"FaturaIli", "İli :"},
                                      std::pair{"FaturaIlce", "İlçe :"}, std::pair{"FaturaVergiDairesi", "Vergi Dairesi :"},
                                      std::pair{"FaturaVergiNo", "Vergi No :"}}) {
        auto* e = new vn::ui::DbEdit(bilgi);
        // The object name is built from the field: FaturaIli gives EdtFaturaIli. Renaming a field
        // in the list above therefore also renames its editor.
        e->setObjectName(QStringLiteral("Edt") + QLatin1String(alan));
        e->bind(ft, QLatin1String(alan));
        // Captions contain Turkish letters and are decoded as UTF-8; the field names are plain
        // ASCII, for which Latin-1 is enough.
        f->addRow(QString::fromUtf8(baslik), e);
    }
    // A single & in a tab caption marks a shortcut letter, so it is doubled to appear as one.
    PgcBaslik->addPage(kdvIskontoSayfasi(), QStringLiteral("KDV&&İskonto"));
}

void TFrmIrsaliyeGiris::toplamlariKur()
{
    tumToplamlariYerlestir();
    // The empty label puts the payment button in the value column, below the totals.
    m_toplamFormu->addRow(QString(), BTNFaturaOdemeYap);
}

// ---------------------------------------------------------------- printing

void TFrmIrsaliyeGiris::yazdirKur()
{
    // Just the pointers are copied, which is sound because they lead into the static command
    // table. The entries keep the table's order, so the index given back by the menu finds the
    // right template.
    QList<QPair<const char*, const char*>> ogeler;
    for (const TIrsaliyeYazdirKomutu& k : IrsaliyeYazdirKomutlari())
        ogeler.append(qMakePair(k.ad, k.baslik));
    yazdirMenusuKur(ogeler, [this](int i) { PopYazdirClick(i); });
}

void TFrmIrsaliyeGiris::PopYazdirClick(int komut)
{
    // at() checks the range: command 0 gives the first form, and a number past the table throws
    // instead of reading beyond it.
    const TIrsaliyeYazdirKomutu& k = IrsaliyeYazdirKomutlari().at(komut);
    // Read only: nothing is written, the note prints as it is stored.
    if (!yazdirmaOncesi())
        return;
    // The reload makes the print show the note as stored. A note that still has no stored record
    // afterwards is not printed.
    yeniden();
    if (!Belge.Yazildi())
        return;
    // Opened after the reload, so that the report data belongs to the note as just loaded.
    SonucGoster(Belge.RaporVerileriAc());
    // Binding and unbinding are handed over as a pair, so the note's datasets can be taken off the
    // report again.
    sablonGoster(QString::fromUtf8(k.sablon), [this](vn::report::Report& r) { IrsaliyeRaporaBagla(r, Belge); },
                 IrsaliyeRapordanCikar);
}

// The names are the contract with the templates: changing one here leaves the forms that use it
// without data. The report gets pointers to datasets that b owns, so they must be removed before b
// is destroyed.
void IrsaliyeRaporaBagla(vn::report::Report& r, TIrsaliyeBelge& b)
{
    r.setDataset(QStringLiteral("irsBaslik"), &b.AdoFatura);
    r.setDataset(QStringLiteral("irsIrsaliyeKalem"), &b.ADOStokHareket);
    r.setDataset(QStringLiteral("irsIrsaliyeTutar"), &b.HSBFaturaTutar);
    r.setDataset(QStringLiteral("irsIskListe"), &b.AdoIskontoListe);
    r.setDataset(QStringLiteral("irsKDVListe"), &b.AdoKDVListe);
}

// Must list the same names as IrsaliyeRaporaBagla; one left out would stay on the report and point
// at a dataset that may no longer exist.
void IrsaliyeRapordanCikar(vn::report::Report& r)
{
    for (const char* ad : {"irsBaslik", "irsIrsaliyeKalem", "irsIrsaliyeTutar", "irsIskListe", "irsKDVListe"})
        r.removeDataset(QLatin1String(ad));
}
