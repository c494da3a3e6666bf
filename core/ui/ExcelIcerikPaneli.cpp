/*
 * Shows one sheet of a workbook as a searchable, sortable grid. The workbook object supplies the
 * sheet, m_satirlar holds the sheet row numbers to list, and the model reads both through
 * pointers. Opening, changing or closing a sheet ends in sayfaAyarla(), which resets the list; a
 * search or a title click only rebuilds or reorders m_satirlar and then has the model refresh.
 * Degisti and Bilgi are optional callbacks to the owning window.
 */
#include "core/ui/ExcelIcerikPaneli.h"

#include "core/ExcelSayfa.h"
#include "core/ui/ExcelSayfaModeli.h"
#include "core/ui/SonucGoster.h"
#include "platform/ui/Form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TExcelIcerikPaneli::TExcelIcerikPaneli(const QString& araBasligi, QComboBox* sayfaKutusu, QWidget* parent)
    : QWidget(parent), m_sayfaKutusu(sayfaKutusu)
{
    EdtAranacak = vn::ui::named<QLineEdit>(this, "EdtAranacak");
    CmbAramaAlani = vn::ui::named<QComboBox>(this, "CmbAramaAlani");
    CmbAramaAlani->setMinimumWidth(150);
    CBAramaHaric = vn::ui::named<QCheckBox>(this, "CBAramaHaric", QStringLiteral("Aranan Kelime Dışında Kalanlar"));
    BTNAra = vn::ui::named<QPushButton>(this, "BTNAra", araBasligi);
    auto* ara = new QHBoxLayout;
    ara->addWidget(new QLabel(QStringLiteral("Aranacak Kelime"), this));
    ara->addWidget(EdtAranacak, 1);
    ara->addWidget(new QLabel(QStringLiteral("Arama Yapılacak Alan"), this));
    ara->addWidget(CmbAramaAlani);
    ara->addWidget(CBAramaHaric);
    ara->addWidget(BTNAra);
    GrdExcel = vn::ui::named<QTableView>(this, "GrdExcel");
    m_model = new TExcelSayfaModeli(this);
    GrdExcel->setModel(m_model);
    GrdExcel->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdExcel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdExcel->horizontalHeader()->setSectionsClickable(true);
    GrdExcel->horizontalHeader()->setSortIndicatorShown(true);
    // Section -1 means no sorted column, so no arrow is drawn until a title is clicked.
    GrdExcel->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(ara);
    l->addWidget(GrdExcel, 1);
    // Puts the empty state in place before any file is opened; Degisti cannot be set yet, so
    // nobody is called.
    sayfaAyarla();

    connect(BTNAra, &QPushButton::clicked, this, &TExcelIcerikPaneli::Ara);
    connect(GrdExcel->horizontalHeader(), &QHeaderView::sectionClicked, this, &TExcelIcerikPaneli::BaslikClick);
}

bool TExcelIcerikPaneli::DosyaAc(const QString& yol)
{
    const TSonuc s = m_kitap.Ac(yol);
    {
        // Refilling the list would otherwise emit index changes, and a window that reacts to them
        // would open sheets halfway through. The blocker ends with this scope, before SayfaSec()
        // is called directly.
        const QSignalBlocker sessiz(m_sayfaKutusu);
        m_sayfaKutusu->clear();
        m_sayfaKutusu->addItems(m_kitap.SayfaAdlari());
        m_sayfaKutusu->setCurrentIndex(0);
    }
    if (!SonucGoster(s)) {
        // Also after a refusal, so that the grid and the search list follow what the workbook
        // holds now.
        sayfaAyarla();
        return false;
    }
    if (Bilgi) {
        Bilgi(yol + QStringLiteral(" Excel dosyası başarıyla alındı "));
        Bilgi(QStringLiteral("Aktarma alanlarını eşleştirin"));
    }
    SayfaSec();
    return Sayfa() != nullptr;
}

void TExcelIcerikPaneli::SayfaSec()
{
    if (SonucGoster(m_kitap.SayfaSec(m_sayfaKutusu->currentIndex())) && Bilgi)
        Bilgi(Sayfa()->name + QStringLiteral(" isimli sayfa açıldı"));
    // Runs whether or not the sheet opened, because the model must not keep the pointer to the
    // previous sheet.
    sayfaAyarla();
}

void TExcelIcerikPaneli::Kapat()
{
    m_kitap.Kapat();
    // Must follow the close at once: the model still points at the sheet until it is given the
    // new, null one.
    sayfaAyarla();
}

void TExcelIcerikPaneli::SutunlariDoldur(const QList<QComboBox*>& kutular) const
{
    const QStringList adlar = Sayfa() ? Sayfa()->columnNames() : QStringList();
    for (QComboBox* k : kutular) {
        k->clear();
        // The empty first entry means no column chosen, so list index 0 stands for none and index
        // 3 for sheet column 2.
        k->addItem(QString());
        k->addItems(adlar);
    }
}

void TExcelIcerikPaneli::sayfaAyarla()
{
    const vn::sys::Sheet* sayfa = Sayfa();
    // A column number from the old sheet has no meaning in the new one.
    m_siraSutunu = -1;
    GrdExcel->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_satirlar = sayfa ? TExcelSayfa::Suz(*sayfa, -1, {}, false) : QList<int>();
    // The model keeps the address of m_satirlar, so later searches change the list in place and
    // need only yenile().
    m_model->ayarla(sayfa, &m_satirlar);
    SutunlariDoldur({CmbAramaAlani});
    if (Degisti)
        Degisti();
}

void TExcelIcerikPaneli::Ara()
{
    if (!Sayfa() || kilitli)
        return;
    m_satirlar =
        TExcelSayfa::Suz(*Sayfa(), CmbAramaAlani->currentIndex() - 1, EdtAranacak->text(), CBAramaHaric->isChecked());
    // The search builds a new list from the sheet, so the chosen order has to be applied again.
    TExcelSayfa::Sirala(*Sayfa(), m_satirlar, m_siraSutunu, m_siraAzalan);
    m_model->yenile();
    if (Degisti)
        Degisti();
}

void TExcelIcerikPaneli::BaslikClick(int sutun)
{
    if (!Sayfa() || kilitli)
        return;
    // Must be worked out before m_siraSutunu is overwritten. Clicking column 2 three times gives
    // ascending, descending, ascending; another column starts ascending again.
    m_siraAzalan = sutun == m_siraSutunu && !m_siraAzalan;
    m_siraSutunu = sutun;
    GrdExcel->horizontalHeader()->setSortIndicator(sutun, m_siraAzalan ? Qt::DescendingOrder : Qt::AscendingOrder);
    TExcelSayfa::Sirala(*Sayfa(), m_satirlar, m_siraSutunu, m_siraAzalan);
    // Degisti is not called here: the same rows are listed, only their order differs.
    m_model->yenile();
}
