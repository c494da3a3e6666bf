/*
 * Lets the user open a workbook, pick a sheet, map its columns to stock card fields and start the
 * update. DosyaAc loads the workbook and CmbSayfaChange shows a sheet and refills the mapping
 * lists; Istek then turns the chosen list entries into a request, which BTNGuncelleClick checks,
 * confirms and hands to StokExcelGuncelle. The grid model and the request both point into m_kitap
 * and do not own the sheet. The lists carry one blank entry before the column titles, so each list
 * index is one above its column index.
 */
#include "stock/StokExcelGuncellePaneli.h"

#include "core/Baglam.h"
#include "core/Yetki.h"
#include "core/ui/ExcelSayfaModeli.h"
#include "core/ui/SonucGoster.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "stock/StokExcelGuncelleKurali.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <cstring>

namespace {

const QString kSegSoru = QStringLiteral("Bu işlem Stoklarınızı seçili olan excel dosyasına bağlı olarak "
                                        "değiştirecektir.\rDEĞİŞİKLİK YAPILDIKTAN SONRA GERİ ALAMAZSINIZ.\rDevam Etmek "
                                        "İstiyor musunuz?");

}  // namespace

TStokExcelGuncellePaneli::TStokExcelGuncellePaneli(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PnlExcelGuncelle"));
    auto* baslik = new QLabel(QStringLiteral("Excelden Stok Güncelle"), this);
    QFont kalin = baslik->font();
    kalin.setBold(true);
    kalin.setPointSize(kalin.pointSize() + 2);
    baslik->setFont(kalin);
    BTNDosyaAL = vn::ui::named<QPushButton>(this, "BTNDosyaAL", QStringLiteral("Dosya AL"));
    CmbSayfa = vn::ui::named<QComboBox>(this, "CmbSayfa");
    CmbSayfa->setMinimumWidth(160);
    auto* ust = new QHBoxLayout;
    ust->addWidget(baslik);
    ust->addSpacing(20);
    ust->addWidget(BTNDosyaAL);
    ust->addWidget(new QLabel(QStringLiteral("Sayfa Adı::"), this));
    ust->addWidget(CmbSayfa);
    ust->addStretch();

    GrdExcel = vn::ui::named<QTableView>(this, "GrdExcel");
    m_model = new TExcelSayfaModeli(this);
    GrdExcel->setModel(m_model);
    GrdExcel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdExcel->setSelectionBehavior(QAbstractItemView::SelectRows);

    PnlEslestirme = vn::ui::named<QGroupBox>(this, "PnlEslestirme", QStringLiteral("GÜNCELLENECEK ALANLARI EŞLEŞTİRİN"));
    auto* esle = new QGridLayout(PnlEslestirme);
    CmbAnahtarExcel = vn::ui::named<QComboBox>(PnlEslestirme, "CmbAnahtarExcel");
    CmbAnahtarNuvesta = vn::ui::named<QComboBox>(PnlEslestirme, "CmbAnahtarNuvesta");
    CmbAnahtarNuvesta->addItems(StokEslesmeAlanlari());
    esle->addWidget(new QLabel(QStringLiteral("Eşleştirme Alanı Excel :"), PnlEslestirme), 0, 0);
    esle->addWidget(CmbAnahtarExcel, 0, 1);
    esle->addWidget(new QLabel(QStringLiteral("Eşleştirme Alanı Nuvesta:"), PnlEslestirme), 1, 0);
    esle->addWidget(CmbAnahtarNuvesta, 1, 1);
    int satir = 2;
    // One list per table entry, appended in table order, because Istek and AlanEsle find a field's
    // list by its position. The object name is built from the column, so SatisFiyat1 gives
    // CmbSatisFiyat1.
    for (const TStokExcelAlani& a : StokGuncelleAlanlari()) {
        const QByteArray ad = QByteArray("Cmb") + a.alan;
        auto* k = vn::ui::named<QComboBox>(PnlEslestirme, ad.constData());
        k->setMinimumWidth(150);
        CmbAlanlar << k;
        esle->addWidget(new QLabel(QString::fromUtf8(a.etiket), PnlEslestirme), satir, 0);
        esle->addWidget(k, satir++, 1);
    }
    BTNGuncelle = vn::ui::named<QPushButton>(PnlEslestirme, "BTNGuncelle", QStringLiteral("Güncelle"));
    BTNGuncelle->setMinimumHeight(32);
    esle->addWidget(BTNGuncelle, satir++, 0, 1, 2);
    esle->setRowStretch(satir, 1);
    // The mapping stays hidden until DosyaAc has opened a workbook, as there are no columns to
    // choose from before that.
    PnlEslestirme->setVisible(false);

    PrgDurum = vn::ui::named<QProgressBar>(this, "PrgDurum");
    MMSonuc = vn::ui::named<QPlainTextEdit>(this, "MMSonuc");
    MMSonuc->setReadOnly(true);
    MMSonuc->setMaximumHeight(120);

    auto* orta = new QHBoxLayout;
    orta->addWidget(GrdExcel, 1);
    orta->addWidget(PnlEslestirme);
    auto* l = new QVBoxLayout(this);
    l->addLayout(ust);
    l->addLayout(orta, 1);
    l->addWidget(PrgDurum);
    l->addWidget(MMSonuc);
    // No sheet is loaded yet, so each list gets just its blank entry. That leaves them at index 0,
    // which Istek reads as not mapped.
    sutunlariDoldur();

    dosyaSec = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Excel Dosyası Seçin"), QString(),
                                            QStringLiteral("Excel Dosyaları (*.xls *.xlsx)"));
    };
    connect(BTNDosyaAL, &QPushButton::clicked, this, &TStokExcelGuncellePaneli::BTNDosyaALClick);
    // Qt sends activated only when the user picks an entry. Code that sets the sheet itself has to
    // call CmbSayfaChange, as DosyaAc does.
    connect(CmbSayfa, &QComboBox::activated, this, &TStokExcelGuncellePaneli::CmbSayfaChange);
    connect(BTNGuncelle, &QPushButton::clicked, this, &TStokExcelGuncellePaneli::BTNGuncelleClick);
}

void TStokExcelGuncellePaneli::BTNDosyaALClick()
{
    const QString yol = dosyaSec ? dosyaSec() : QString();
    if (!yol.isEmpty())
        DosyaAc(yol);
}

bool TStokExcelGuncellePaneli::DosyaAc(const QString& yol)
{
    const TSonuc s = m_kitap.Ac(yol);
    {
        // The names are replaced even when Ac failed, so the list follows what m_kitap reports.
        // The message comes only after the list is in step with it.
        const QSignalBlocker sessiz(CmbSayfa);
        CmbSayfa->clear();
        CmbSayfa->addItems(m_kitap.SayfaAdlari());
        CmbSayfa->setCurrentIndex(0);
    }
    if (!SonucGoster(s))
        return false;
    CmbSayfaChange();
    PnlEslestirme->setVisible(true);
    return m_kitap.Sayfa() != nullptr;
}

void TStokExcelGuncellePaneli::CmbSayfaChange()
{
    // A sheet that cannot be read leaves the mapping lists as they were.
    if (!SonucGoster(m_kitap.SayfaSec(CmbSayfa->currentIndex()))) {
        // With no rows left, an update started now would have nothing to go through.
        m_satirlar.clear();
        m_model->ayarla(nullptr, nullptr);
        return;
    }
    // The rows are set before the model gets their address. m_satirlar is a member, so that
    // address stays the same from sheet to sheet while its content changes.
    m_satirlar = TExcelSayfa::Suz(*m_kitap.Sayfa(), -1, {}, false);
    m_model->ayarla(m_kitap.Sayfa(), &m_satirlar);
    GrdExcel->resizeColumnsToContents();
    sutunlariDoldur();
}

void TStokExcelGuncellePaneli::sutunlariDoldur()
{
    const QStringList adlar = m_kitap.Sayfa() ? m_kitap.Sayfa()->columnNames() : QStringList();
    QList<QComboBox*> kutular = CmbAlanlar;
    kutular << CmbAnahtarExcel;
    // Clearing drops the earlier choices, so the mapping has to be made again after each sheet
    // change. CmbAnahtarNuvesta is left out because its entries are card fields and do not depend
    // on the sheet.
    for (QComboBox* k : kutular) {
        k->clear();
        k->addItem(QString());
        k->addItems(adlar);
    }
}

bool TStokExcelGuncellePaneli::AlanEsle(const char* alan, const QString& baslik)
{
    // An index outside CmbAlanlar yields a null pointer here, which the next line turns into "not
    // found". A title missing from the list ends the same way: false, with the present choice
    // untouched.
    QComboBox* k = std::strcmp(alan, "Anahtar") == 0 ? CmbAnahtarExcel : CmbAlanlar.value(StokGuncelleAlanNo(alan));
    const int i = k ? k->findText(baslik) : -1;
    if (i < 0)
        return false;
    k->setCurrentIndex(i);
    return true;
}

TStokExcelGuncelleIstek TStokExcelGuncellePaneli::Istek() const
{
    TStokExcelGuncelleIstek i;
    i.sayfa = m_kitap.Sayfa();
    i.satirlar = m_satirlar;
    // The blank entry takes index 0, so the third title, at list index 3, becomes column 2, and
    // the blank one becomes -1. The same shift applies to the field lists below.
    i.anahtarSutunu = CmbAnahtarExcel->currentIndex() - 1;
    i.eslesme = CmbAnahtarNuvesta->currentIndex();
    for (int n = 0; n < CmbAlanlar.size(); ++n)
        i.sutunlar[n] = CmbAlanlar.at(n)->currentIndex() - 1;
    return i;
}

void TStokExcelGuncellePaneli::BTNGuncelleClick()
{
    const TBaglam b = AktifBaglam();
    if (KullaniciYetkisi(b, QStringLiteral("ScrYetkiStoklar")).deger == QLatin1String("SALTOKUNUR")) {
        vn::ui::Dialogs::message(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
        return;
    }
    if (!vn::ui::Dialogs::yesNo(QStringLiteral("DİKKAT"), kSegSoru))
        return;
    // The request is taken and checked between the two questions, so a missing sheet or key column
    // is reported before the final confirmation.
    const TStokExcelGuncelleIstek istek = Istek();
    if (!SonucGoster(StokExcelGuncelleKontrol(istek)))
        return;
    if (!vn::ui::Dialogs::yesNo(QStringLiteral("DİKKAT"), kSegSoru))
        return;
    // Qt shows a bar with the range 0 to 0 as a busy indicator, so an empty row list still gets a
    // maximum of 1.
    PrgDurum->setRange(0, qMax(1, int(istek.satirlar.size())));
    PrgDurum->setValue(0);
    BTNGuncelle->setEnabled(false);
    const TStokExcelGuncelleSonuc r = StokExcelGuncelle(b, istek, [this](int n) {
        PrgDurum->setValue(n);
        // Lets the window repaint during a long run without taking clicks or keys, which could
        // otherwise change the sheet in use. With 450 rows this happens after rows 200 and 400.
        if (n % 200 == 0)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    BTNGuncelle->setEnabled(true);
    // Appended, so the lines of earlier runs remain above. A failed run has cleared its lines and
    // adds none.
    if (!r.bilgi.isEmpty())
        MMSonuc->appendPlainText(r.bilgi.join(u'\n'));
    SonucGoster(r);
    if (Guncellendi)
        Guncellendi();
}
