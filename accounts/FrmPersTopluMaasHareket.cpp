/*
 * Narrows the general list of movements over many accounts to salary rows. The constructor hides
 * the filters that make no sense here and replaces the direction choices, the print menu and the
 * columns. Secenekler then pins the options behind the hidden filters, so whatever state those
 * controls hold cannot change the result. Loading, filtering and printing stay with the base
 * class, which reaches this class through its overrides.
 */
#include "accounts/FrmPersTopluMaasHareket.h"

#include "accounts/FrmPersHareket.h"

#include "core/Globals.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbRadioGroup.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

TFrmPersTopluMaasHareket* FrmPersTopluMaasHareket = nullptr;

using vn::ui::GridColumn;

// The position in this table is the print number: the menu passes it to Yazdir, and Baski uses it
// as an unchecked index. The menu loop in the constructor has to run over the same three entries.
const TFrmCariTopluHareket::TBaski TFrmPersTopluMaasHareket::PersBaskilar[3] = {
    {"1. Toplu Personel Maaş/Ödeme Hareketleri", "PersToplu-PersonelHareketleriTopluListe1.fr3"},
    {"2. Toplu Personel Maaş/Ödeme Hareketleri", "PersToplu-PersonelHareketleriTopluListe2.fr3"},
    {"3. Toplu Personel Maaş/Ödeme Hareketleri", "PersToplu-PersonelHareketleriTopluListe3.fr3"},
};

namespace {

constexpr int kMaasHareketTuru = 50;
// "İŞLEM TÜRÜ" of the salary list: all, accruals (IslemKodu 1), payments (0).
constexpr int kMaasIslemKodlari[3] = {-1, 1, 0};

}  // namespace

// The inherited controls are hidden rather than deleted, because they are still used:
// ayarTarihleri, for one, passes the hidden due date fields on.
TFrmPersTopluMaasHareket::TFrmPersTopluMaasHareket(QWidget* parent) : TFrmCariTopluHareket(parent)
{
    setObjectName(QStringLiteral("FrmPersTopluMaasHareket"));
    setWindowTitle(QStringLiteral("PERSONEL MAAŞ HAREKETLERİ"));
    ProgramBilgi().mmInfo << QStringLiteral("FrmPersTopluMaasHareket Form Create");
    // No edit, delete or card commands; the payment way, due dates, invoice
    // lines and the account set are always "all".
    for (QWidget* w : {static_cast<QWidget*>(BTNDuzelt), static_cast<QWidget*>(BTNSil),
                       static_cast<QWidget*>(BTNCariBilgisi), static_cast<QWidget*>(CBFaturaHareketleri),
                       static_cast<QWidget*>(CBFiltreVadeTarih), static_cast<QWidget*>(EdtVadeBasla),
                       static_cast<QWidget*>(EdtVadeBitis), static_cast<QWidget*>(RGOdemeSekli),
                       static_cast<QWidget*>(GBCariler)})
        w->hide();
    // The order must match kMaasIslemKodlari, as the item index is used to look up the code there.
    RGIslemTuru->setItems({QStringLiteral("TÜM KAYITLAR"), QStringLiteral("MAAŞ / PRİM TAHAKKUKLARI"),
                           QStringLiteral("ÖDENEN MAAŞ/PRİMLER")});
    RGIslemTuru->setItemIndex(0);
    // Drops the entries of the base class first, so its own reports are not offered for salary
    // rows.
    PMYazdir->clear();
    for (int i = 0; i < 3; ++i)
        PMYazdir->addAction(QString::fromUtf8(PersBaskilar[i].menu), this, [this, i] { Yazdir(i); });

    QList<GridColumn> kolonlar;
    for (const auto& [alan, baslik, en] :
         {std::tuple{"Tarih", "TARİH", 95}, std::tuple{"Aciklama", "AÇIKLAMA", 220},
          std::tuple{"HSB_Unvan", " PERSONEL ADI", 200}, std::tuple{"Alacak", "MAAŞ/PRİM", 95},
          std::tuple{"Borc", "ÖDEME/AVANS", 95}, std::tuple{"EvrakNo", "EVRAK NO", 80},
          std::tuple{"TTIslemTuruTXT", "İŞLEM TÜRÜ", 110}, std::tuple{"OdemeSekli", "ÖDEME ŞEKLİ", 95},
          std::tuple{"OdemeTarihi", "ÖDEME T.", 95}, std::tuple{"KasaBankaAdi", "KASA - BANKA ADI", 120}}) {
        // Captions hold Turkish letters and need the UTF-8 conversion; the field names are plain
        // ASCII, for which Latin-1 is enough.
        GridColumn c = GridColumn::field(QLatin1String(alan), QString::fromUtf8(baslik), en);
        // Accruals stand on the credit side and payments on the debit side, so these two columns
        // are the amounts and the ones that get a total.
        if (c.fieldName == QLatin1String("Alacak") || c.fieldName == QLatin1String("Borc")) {
            c.summary = vn::ui::SummaryKind::Sum;
            c.summaryFormat = QStringLiteral("###,###,###.00");
        }
        kolonlar << c;
    }
    cxHareket->setColumns(kolonlar);
    cxHareket->setMode(vn::ui::GridEditMode::ReadOnly);
}

// Each show covers the current month, the record range always on.
void TFrmPersTopluMaasHareket::ayarTarihleri()
{
    // The due date checkbox comes before the record date checkbox here, the reverse of the date
    // pairs. Both have the same type, so swapping them would compile unnoticed.
    TFrmPersHareket::AyTarihleriniKur(EdtKayitBasla, EdtKayitBitis, EdtVadeBasla, EdtVadeBitis, CBFiltreVadeTarih,
                                      CBFiltreKayitTarih);
}

// Starts from the base options, which keeps the filters still visible, and overwrites the rest.
// With no direction selected the index is -1, which is bounded to 0 and gives code -1, all rows;
// index 2 gives code 0, the payments.
TCariTopluHareketSecenekleri TFrmPersTopluMaasHareket::Secenekler() const
{
    TCariTopluHareketSecenekleri s = TFrmCariTopluHareket::Secenekler();
    s.IslemKodu = kMaasIslemKodlari[qBound(0, RGIslemTuru->itemIndex(), 2)];
    s.OdemeKodu = -1;
    s.VadeTarihi = false;
    s.Cariler.clear();
    s.FaturaSatirlari = false;
    s.HareketTurKodu = kMaasHareketTuru;
    return s;
}
