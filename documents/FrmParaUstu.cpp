/*
 * Works out the change from the texts of two boxes and writes it into a third. fnkParaUstuHSB
 * fills the boxes and decides whether to show the window; the button, a released key and closing
 * all go through BTNParaUstuHesaplaClick. The boxes are the only state, and the result is read
 * back from them.
 */
#include "documents/FrmParaUstu.h"

#include "core/TutarKurali.h"
#include "documents/ParaUstuKurali.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmParaUstu* FrmParaUstu = nullptr;

TFrmParaUstu::TFrmParaUstu(QWidget* parent) : vn::ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Para Üstü Hesapla"));
    EdtParaVerilen = vn::ui::named<QLineEdit>(this, "EdtParaVerilen");
    edtOdenecekTutar = vn::ui::named<QLineEdit>(this, "edtOdenecekTutar");
    EdtParaUstu = vn::ui::named<QLineEdit>(this, "EdtParaUstu");
    QFont buyuk = font();
    buyuk.setPointSize(buyuk.pointSize() * 2);
    buyuk.setBold(true);
    for (QLineEdit* e : {EdtParaVerilen, edtOdenecekTutar, EdtParaUstu}) {
        e->setFont(buyuk);
        e->setAlignment(Qt::AlignRight);
        e->setMinimumWidth(220);
        e->installEventFilter(this);
    }
    CBParaUstuHesaplamaKapat = vn::ui::namedCheck(this, "CBParaUstuHesaplamaKapat",
                                                  QStringLiteral("Tekrar Başlatana Kadar Para Üstü Hesaplama"));
    BTNParaUstuHesapla = vn::ui::named<QPushButton>(this, "BTNParaUstuHesapla", QStringLiteral("Para Üstü Hesapla (F5)"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("Kapat"));

    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Verilen Parayı Girin :"), EdtParaVerilen);
    f->addRow(QStringLiteral("Ödenecek Tutar :"), edtOdenecekTutar);
    f->addRow(QStringLiteral("Para Üstü :"), EdtParaUstu);
    auto* d = new QHBoxLayout;
    d->addWidget(BTNParaUstuHesapla);
    d->addStretch(1);
    d->addWidget(BTNKapat);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(f);
    ana->addWidget(CBParaUstuHesaplamaKapat);
    ana->addLayout(d);

    connect(BTNParaUstuHesapla, &QPushButton::clicked, this, &TFrmParaUstu::BTNParaUstuHesaplaClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TFrmParaUstu::BTNKapatClick);
    // Enter, Esc and F5 close it, wherever the focus is.
    setEnterMovesFocus(false);
    for (Qt::Key k : {Qt::Key_F5, Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
        addKey(k, [this] { BTNKapatClick(); });
}

double TFrmParaUstu::fnkParaUstuHSB(int iFormGoster, double iOdenecekTutar)
{
    Q_UNUSED(iFormGoster);
    // Both boxes start with the same text, so the first change is 0: 45 given for 45 due. The
    // cashier then types over the given amount.
    const QString tutar = ParaUstuMetni(iOdenecekTutar);
    EdtParaVerilen->setText(tutar);
    edtOdenecekTutar->setText(tutar);
    BTNParaUstuHesaplaClick();
    if (KurusIsaret(iOdenecekTutar) > 0 && !CBParaUstuHesaplamaKapat->isChecked() && !isShowingModal())
        showModal();
    // Read from the box and not from the parameter, because the due amount can be edited while the
    // window shows.
    return ParaUstuSayi(edtOdenecekTutar->text()).value_or(0);
}

void TFrmParaUstu::BTNParaUstuHesaplaClick()
{
    const std::optional<double> u = ParaUstuHesapla(EdtParaVerilen->text(), edtOdenecekTutar->text());
    // Without a result the change box is emptied, so an old amount never stays beside new input.
    EdtParaUstu->setText(u ? ParaUstuMetni(*u) : QString());
}

void TFrmParaUstu::BTNKapatClick()
{
    // Recomputed once more, as a box may have changed without a key release, for example by
    // pasting with the mouse.
    BTNParaUstuHesaplaClick();
    closeWithResult(vn::ui::mrOk);
}

void TFrmParaUstu::FormShow()
{
    EdtParaVerilen->setFocus();
    EdtParaVerilen->selectAll();
}

bool TFrmParaUstu::eventFilter(QObject* o, QEvent* e)
{
    // A key released in a box recomputes.
    if (e->type() == QEvent::KeyRelease && o != nullptr)
        BTNParaUstuHesaplaClick();
    return vn::ui::Form::eventFilter(o, e);
}
