/*
 * Builds a window that picks an Access file and transfers its data into the active context. A
 * click on the start button reads the source through TKavrunAktarim, asks before repeating an
 * earlier transfer, then writes and shows the result. m_calisiyor marks a running transfer and
 * blocks both a second start and closing the window.
 */
#include "accounts/AktarKavrunNuvesta.h"

#include "accounts/KavrunAktarim.h"
#include "common/KurulumAyar.h"
#include "core/Baglam.h"
#include "core/ui/SonucGoster.h"
#include "database/PelmiraKaynak.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFAktarKavrunNuvesta* FAktarKavrunNuvesta = nullptr;

TFAktarKavrunNuvesta::TFAktarKavrunNuvesta(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FAktarKavrunNuvesta"));
    setWindowTitle(QStringLiteral("Kavrun Ten Nuvestae Data Aktarma"));
    m_kaynak = std::make_unique<TMdbAraclari>();

    EdtKaynakDB = vn::ui::named<QLineEdit>(this, "EdtKaynakDB");
    BTNKaynakDBSec = vn::ui::named<QToolButton>(this, "BTNKaynakDBSec");
    BTNKaynakDBSec->setText(QStringLiteral("..."));
    BTNAktarmayiBaslat = vn::ui::named<QPushButton>(this, "BTNAktarmayiBaslat", QStringLiteral("AKTARMAYI BAŞLAT"));
    BTNAktarmayiBaslat->setMinimumHeight(36);
    MMBilgi = vn::ui::named<QPlainTextEdit>(this, "MMBilgi");
    MMBilgi->setReadOnly(true);
    MMBilgi->setPlainText(QStringLiteral("Aktarım Bilgisi"));

    auto* kaynak = new QHBoxLayout;
    kaynak->addWidget(EdtKaynakDB, 1);
    kaynak->addWidget(BTNKaynakDBSec);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Cari Hesap Programı Data Dosyası Seçin"), this));
    l->addLayout(kaynak);
    l->addWidget(BTNAktarmayiBaslat);
    l->addWidget(MMBilgi, 1);
    resize(640, 480);

    // Kept as a replaceable function, so the click handler does not depend on the file dialog
    // itself.
    dosyaSec = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Cari Hesap Programı Data Dosyası Seçin"), QString(),
                                            QStringLiteral("Access Dosyaları (*.mdb)"));
    };
    connect(BTNKaynakDBSec, &QToolButton::clicked, this, &TFAktarKavrunNuvesta::BTNKaynakDBSecClick);
    connect(BTNAktarmayiBaslat, &QPushButton::clicked, this, &TFAktarKavrunNuvesta::BTNAktarmayiBaslatClick);
}

TFAktarKavrunNuvesta::~TFAktarKavrunNuvesta() = default;

// Takes ownership of the new source and destroys the previous one. With a null source the start
// button does nothing.
void TFAktarKavrunNuvesta::KaynakDegistir(std::unique_ptr<TPelmiraKaynak> kaynak)
{
    m_kaynak = std::move(kaynak);
}

bool TFAktarKavrunNuvesta::FormCloseQuery()
{
    return !m_calisiyor;
}

void TFAktarKavrunNuvesta::BTNKaynakDBSecClick()
{
    const QString yol = dosyaSec ? dosyaSec() : QString();
    // A cancelled dialog returns an empty path, and the path chosen earlier stays.
    if (!yol.isEmpty())
        EdtKaynakDB->setText(yol);
}

void TFAktarKavrunNuvesta::BTNAktarmayiBaslatClick()
{
    if (m_calisiyor || !m_kaynak)
        return;
    m_calisiyor = true;
    BTNAktarmayiBaslat->setEnabled(false);
    BTNKaynakDBSec->setEnabled(false);
    // Every way out after this point must call it; otherwise the buttons stay disabled and the
    // window cannot be closed.
    const auto bitir = [this] {
        m_calisiyor = false;
        BTNAktarmayiBaslat->setEnabled(true);
        BTNKaynakDBSec->setEnabled(true);
    };
    TKavrunAktarim a(AktifBaglam(), *m_kaynak);
    // Lets the window repaint during the long run. User input is held back, so no click arrives in
    // the middle of a transfer.
    a.Ilerleme = [](int, int) { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    const TDegerSonuc<TKavrunVeri> v = a.Oku(EdtKaynakDB->text(), KurulumAyar::ortak().eskiUrunDosyaSifresi());
    if (!SonucGoster(v)) {
        bitir();
        return;
    }
    // Asked only when the reading found existing records; answering no ends the run before Aktar
    // is called.
    if (v.deger.mevcut > 0 && !vn::ui::Dialogs::yesNo(QStringLiteral("DİKKAT"), TKavrunAktarim::TekrarSorusu(v.deger.mevcut))) {
        bitir();
        return;
    }
    const TKavrunSonuc r = a.Aktar(v.deger);
    if (!r.bilgi.isEmpty())
        MMBilgi->appendPlainText(r.bilgi.join(u'\n'));
    // The window is released before the result is shown, so it is usable again once the message
    // closes.
    bitir();
    SonucGoster(r);
}
