/*
 * Shows failures in one shared modal window, or logs them as a warning while frmError is null. The
 * static entry points fill the two read-only memos and then wait in showModal, so a caller goes on
 * only after the window is closed. SqlHatasiGoster merely arranges its two texts as lines for
 * HataGoster. The detail memo starts hidden; a double click on the bottom panel reaches the code
 * prompt through eventFilter.
 */
#include "core/ui/FrmError.h"

#include "common/KurulumAyar.h"

#include "core/ui/WebSayfa.h"
#include "platform/ui/Dialogs.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmError* frmError = nullptr;

TfrmError::TfrmError(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("frmError"));
    setWindowTitle(QStringLiteral("Hata Mesajı"));
    resize(620, 380);

    mmHataDestek = vn::ui::named<QPlainTextEdit>(this, "mmHataDestek");
    mmHataDestek->setReadOnly(true);
    mmHataDestek->setVisible(false);

    mmHata = vn::ui::named<QPlainTextEdit>(this, "mmHata");
    mmHata->setReadOnly(true);

    PNLAlt = vn::ui::named<QFrame>(this, "PNLAlt");
    PNLAlt->setFrameShape(QFrame::StyledPanel);
    // QFrame has no double-click signal, so the form watches the panel's events itself. The filter
    // is set on the panel alone, not on its buttons.
    PNLAlt->installEventFilter(this);
    BTNDestekMesaj = vn::ui::named<QPushButton>(PNLAlt, "BTNDestekMesaj", QStringLiteral("DESTEK MESAJI GÖNDER"));
    BTNKapat = vn::ui::named<QPushButton>(PNLAlt, "BTNKapat", QStringLiteral("KAPAT"));
    auto* alt = new QHBoxLayout(PNLAlt);
    alt->addWidget(BTNDestekMesaj);
    alt->addStretch();
    alt->addWidget(BTNKapat);

    auto* ana = new QVBoxLayout(this);
    ana->addWidget(mmHataDestek, 1);
    ana->addWidget(mmHata, 2);
    ana->addWidget(PNLAlt);

    connect(BTNKapat, &QPushButton::clicked, this, &TfrmError::BTNKapatClick);
    connect(BTNDestekMesaj, &QPushButton::clicked, this, &TfrmError::BTNDestekMesajClick);
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

void TfrmError::BTNKapatClick()
{
    closeWithResult(vn::ui::mrClose);
}

void TfrmError::BTNDestekMesajClick()
{
    WebSayfa::SayfaAc(WebSayfa::IletisimAdresi());
}

void TfrmError::PNLAltDblClick()
{
    const QString girilen = vn::ui::Dialogs::inputBox(QStringLiteral("Erişim Kodu"),
                                                      QStringLiteral("Ayrıntılar için erişim kodunu giriniz:"), QString());
    // A wrong code changes nothing. After a right one the memo stays visible for later errors too,
    // since nothing in this class hides it again.
    if (KurulumAyar::kodDogru(KurulumAyar::ortak().hataDetayErisimKodu(), girilen))
        mmHataDestek->setVisible(true);
}

bool TfrmError::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PNLAlt && event->type() == QEvent::MouseButtonDblClick) {
        PNLAltDblClick();
        return true;
    }
    return vn::ui::Form::eventFilter(watched, event);
}

void TfrmError::HataGoster(const QStringList& hataSatirlari, const QStringList& destekSatirlari)
{
    if (!frmError) {
        qWarning("%s", qPrintable((hataSatirlari + destekSatirlari).join(u'\n')));
        return;
    }
    frmError->mmHata->clear();
    for (const QString& s : hataSatirlari)
        frmError->mmHata->appendPlainText(s);
    for (const QString& s : destekSatirlari)
        frmError->mmHataDestek->appendPlainText(s);
    frmError->showModal();
}

void TfrmError::SqlHatasiGoster(const QString& hata, const QString& sql)
{
    // For hata "X" and sql "Y" the message memo shows "HATA : ", "X" and "Y" on three lines, while
    // the detail memo gains "SQL Ado Query Hatası" and "Y".
    HataGoster({QStringLiteral("HATA : "), hata + u'\n' + sql}, {QStringLiteral("SQL Ado Query Hatası"), sql});
}
