/*
 * Builds a search box of one text field, a button and six column check boxes, and copies what the
 * user chose into a search options structure. The constructor creates the widgets first and then
 * places them in one of three layouts. Only the Grup layout keeps its grid in m_izgara, and the
 * two row-adding methods depend on that pointer. Searching itself is left to whoever connects the
 * button.
 */
#include "accounts/CariAramaPaneli.h"

#include "core/CariKartArama.h"
#include "platform/ui/Form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TCariAramaPaneli::TCariAramaPaneli(const Duzen& duzen, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CariAramaPaneli"));
    EdtAraBul = vn::ui::named<QLineEdit>(this, "EdtAraBul");
    btnCariBul = vn::ui::named<QPushButton>(this, "btnCariBul", duzen.dugme);
    CbAraUnvan = vn::ui::namedCheck(this, "CbAraUnvan",
                                    duzen.personel ? QStringLiteral("Personel Adı ara") : QStringLiteral("Ünvan Ara"), true);
    CBAraYetkili = vn::ui::namedCheck(this, "CBAraYetkili", QStringLiteral("Yetkili Adı Ara"));
    CbAraSehir = vn::ui::namedCheck(this, "CbAraSehir", QStringLiteral("Şehir Ara"));
    CBAraIlce = vn::ui::namedCheck(this, "CBAraIlce", QStringLiteral("İlçe Ara"));
    CBAraCariKoduTXT = vn::ui::namedCheck(this, "CBAraCariKoduTXT",
                                          duzen.personel ? QStringLiteral("Personel Kodu") : QStringLiteral("Cari Kodu Ara"));
    CBAraAdres = vn::ui::namedCheck(this, "CBAraAdres", QStringLiteral("Adres Ara"));
    // The staff lists name the code before the district.
    const QList<QCheckBox*> sutunlar =
        duzen.personel ? QList<QCheckBox*>{CbAraUnvan, CBAraYetkili, CbAraSehir, CBAraCariKoduTXT, CBAraIlce, CBAraAdres}
                       : QList<QCheckBox*>{CbAraUnvan, CBAraYetkili, CbAraSehir, CBAraIlce, CBAraCariKoduTXT, CBAraAdres};

    // Row 1 of this grid is left free for EkSatir, so the check boxes start at row 2: index 3 goes
    // to row 3, column 1.
    if (duzen.yerlesim == Yerlesim::Grup) {
        m_izgara = new QGridLayout(this);
        m_izgara->setContentsMargins(0, 0, 0, 0);
        m_izgara->addWidget(EdtAraBul, 0, 0, 1, 2);
        m_izgara->addWidget(btnCariBul, 0, 2);
        for (int i = 0; i < sutunlar.size(); ++i)
            m_izgara->addWidget(sutunlar[i], 2 + i / 2, i % 2);
        // The returns here and after Izgara matter because a widget takes a single top-level
        // layout.
        return;
    }
    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(0, 0, 0, 0);
    auto* ara = new QHBoxLayout;
    ara->addWidget(new QLabel(QStringLiteral("Aranacak Kelime :"), this));
    ara->addWidget(EdtAraBul, 1);
    ara->addWidget(btnCariBul);
    ana->addLayout(ara);
    if (duzen.yerlesim == Yerlesim::Izgara) {
        auto* alanlar = new QGridLayout;
        for (int i = 0; i < sutunlar.size(); ++i)
            alanlar->addWidget(sutunlar[i], i / 3, i % 3);
        ana->addLayout(alanlar);
        return;
    }
    auto* alanlar = new QHBoxLayout;
    for (QCheckBox* cb : sutunlar)
        alanlar->addWidget(cb);
    alanlar->addStretch();
    ana->addLayout(alanlar);
}

void TCariAramaPaneli::EkSatir(const QString& etiket, QWidget* alan)
{
    // m_izgara is null in the other two layouts, and alan is then left unplaced.
    if (!m_izgara)
        return;
    m_izgara->addWidget(new QLabel(etiket, this), 1, 0);
    m_izgara->addWidget(alan, 1, 1);
}

void TCariAramaPaneli::AltSatir(QWidget* alan)
{
    // rowCount() is 5 after the constructor, so the first call fills row 5 and later ones go below
    // it.
    if (m_izgara)
        m_izgara->addWidget(alan, m_izgara->rowCount(), 0, 1, 3);
}

void TCariAramaPaneli::Oku(TCariAramaSecenekleri& s) const
{
    // Only these seven members are written; other options keep what the caller set. The text is
    // passed on untrimmed.
    s.AraBul = EdtAraBul->text();
    s.AraYetkili = CBAraYetkili->isChecked();
    s.AraUnvan = CbAraUnvan->isChecked();
    s.AraSehir = CbAraSehir->isChecked();
    s.AraIlce = CBAraIlce->isChecked();
    s.AraCariKodu = CBAraCariKoduTXT->isChecked();
    s.AraAdres = CBAraAdres->isChecked();
}
