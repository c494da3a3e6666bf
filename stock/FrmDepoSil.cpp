/*
 * Runs the delete of one warehouse as a modal dialogue. fnkDepoSil loads the warehouse into
 * AdoDepo and the possible targets into AdoHedefDepo, copies the targets into the combo and shows
 * the window. The combo and AdoHedefDepo must stay on the same row, because BTNDepoSilClick takes
 * the target's id from the dataset and not from the combo. The work itself is done by DepoSil,
 * which reports its progress through a callback that paints the label and the bar.
 */
#include "stock/FrmDepoSil.h"
#include "core/ui/SonucGoster.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Dialogs.h"
#include "stock/DepoKurali.h"

#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfrmDepoSil* frmDepoSil = nullptr;

using vn::db::Dataset;
using vn::ui::Dialogs;

TfrmDepoSil::TfrmDepoSil(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("frmDepoSil"));
    setWindowTitle(QStringLiteral("Depo Sil"));
    AdoDepo = new Dataset(AnaBaglanti(), this);
    AdoHedefDepo = new Dataset(AnaBaglanti(), this);
    LblDepoAdi = vn::ui::named<QLabel>(this, "LblDepoAdi");
    QFont kalin = LblDepoAdi->font();
    kalin.setBold(true);
    kalin.setPointSize(kalin.pointSize() + 2);
    LblDepoAdi->setFont(kalin);
    LblAciklama = vn::ui::named<QLabel>(
        this, "LblAciklama",
        QStringLiteral("İsimli depoyu silmek üzeresiniz. Silmeden önce Deponun içerisindeki malların aktıralıcağı "
                       "yeni bir depo seçin."));
    LblAciklama->setWordWrap(true);
    CmbHedefDepo = vn::ui::named<QComboBox>(this, "CmbHedefDepo");
    BTNDepoSil = vn::ui::named<QPushButton>(this, "BTNDepoSil", QStringLiteral("DEPO SİL"));
    BTNKapat = vn::ui::named<QPushButton>(this, "BTNKapat", QStringLiteral("KAPAT"));
    LblDurum = vn::ui::named<QLabel>(this, "LblDurum");
    // The status label and the bar stay hidden except while BTNDepoSilClick is running the move.
    LblDurum->hide();
    PrgAktarim = vn::ui::named<QProgressBar>(this, "PrgAktarim");
    PrgAktarim->hide();
    auto* hedef = new QHBoxLayout;
    hedef->addWidget(new QLabel(QStringLiteral("Hedef Depo :"), this));
    hedef->addWidget(CmbHedefDepo, 1);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(BTNDepoSil);
    dugmeler->addWidget(BTNKapat);
    auto* l = new QVBoxLayout(this);
    l->addWidget(LblDepoAdi);
    l->addWidget(LblAciklama);
    l->addLayout(hedef);
    l->addWidget(LblDurum);
    l->addWidget(PrgAktarim);
    l->addStretch();
    l->addLayout(dugmeler);
    resize(440, 200);
    connect(BTNDepoSil, &QPushButton::clicked, this, &TfrmDepoSil::BTNDepoSilClick);
    connect(BTNKapat, &QPushButton::clicked, this, &TfrmDepoSil::BTNKapatClick);
    // Combo indexes start at 0 and record numbers at 1: choosing the third target gives i = 2 and
    // moves AdoHedefDepo to record 3. Clearing the combo gives -1, which is ignored. This holds
    // only while the items are in the dataset's row order.
    connect(CmbHedefDepo, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0 && AdoHedefDepo->isOpen())
            AdoHedefDepo->setRecNo(i + 1);
    });
    addKey(Qt::Key_Escape, [this] { BTNKapatClick(); });
}

int TfrmDepoSil::fnkDepoSil(int DepoID)
{
    // An id of 0 means no warehouse, so the window is not opened.
    if (DepoID == 0)
        return 0;
    // Enabled again for every warehouse, whatever the last one was.
    BTNDepoSil->setEnabled(true);
    const TBaglam b = AktifBaglam();
    AdoDepo->close();
    AdoDepo->setQuery(TDepoSQL::DepoSQL(b.onEk, DepoID));
    // The rows are looked at only after a successful open. When the id matches no warehouse the
    // method ends here, before the window is shown.
    if (!SonucGoster(TFonkDB::Ac(b, *AdoDepo)) || AdoDepo->isEmpty())
        return 0;
    LblDepoAdi->setText(AdoDepo->field(QStringLiteral("DepoAdi")).asString());
    AdoHedefDepo->close();
    AdoHedefDepo->setQuery(TDepoSQL::HedefListeSQL(b.onEk, DepoID));
    // The result is not tested here: a failed open leaves no targets, and the check further down
    // then disables the delete button.
    SonucGoster(TFonkDB::Ac(b, *AdoHedefDepo));
    {
        // Filling the combo would otherwise fire currentIndexChanged and move AdoHedefDepo in the
        // middle of the loop. Inside these braces b is the blocker and hides the context b.
        const QSignalBlocker b(CmbHedefDepo);
        CmbHedefDepo->clear();
        for (int r = 0; AdoHedefDepo->isOpen() && r < AdoHedefDepo->rowCount(); ++r)
            CmbHedefDepo->addItem(
                AdoHedefDepo->valueAt(r, AdoHedefDepo->field(QStringLiteral("DepoAdi")).index()).toString());
        CmbHedefDepo->setCurrentIndex(CmbHedefDepo->count() > 0 ? 0 : -1);
    }
    // The blocked signal did not move the dataset, so it is put on its first record by hand to
    // match combo index 0.
    if (AdoHedefDepo->isOpen())
        AdoHedefDepo->first();
    // With no target to receive the movements the window still opens, but only closing it is
    // possible.
    if (!AdoHedefDepo->isOpen() || AdoHedefDepo->isEmpty()) {
        Dialogs::message(kDepoTekDepoMesaji);
        BTNDepoSil->setEnabled(false);
    }
    // A window already on screen just gets the new contents; showModal is not entered a second
    // time.
    if (!isVisible())
        showModal();
    return 0;
}

void TfrmDepoSil::BTNDepoSilClick()
{
    // The button's state is tested as well because this public method can also be called without a
    // click.
    if (!BTNDepoSil->isEnabled() || !AdoDepo->isOpen() || AdoDepo->isEmpty() || !AdoHedefDepo->isOpen() ||
        AdoHedefDepo->isEmpty())
        return;
    if (!Dialogs::yesNo(QString(), QStringLiteral("DEPOYU SİLMEK VE BU DEPODAKİ HAREKETLERİ HEDEF DEPOYA "
                                                  "AKTARMAK İSTİYOR MUSUNUZ.")))
        return;
    // A large warehouse takes seconds: the window says it is working and
    // moves its bar after every step (painted at once, no events let in
    // while the transaction is open).
    const auto goster = [this](const QString& metin, int tasinan, int toplam) {
        LblDurum->setText(metin);
        // The upper end is at least 1, because Qt shows a range of 0 to 0 as a busy indicator. The
        // first call, with 0 and 0, therefore gives an empty bar from 0 to 1.
        PrgAktarim->setRange(0, qMax(toplam, 1));
        PrgAktarim->setValue(tasinan);
        // repaint() draws at once, whereas update() would wait for the event loop, which does not
        // run during the move.
        LblDurum->repaint();
        PrgAktarim->repaint();
    };
    for (QWidget* w : std::initializer_list<QWidget*>{BTNDepoSil, BTNKapat, CmbHedefDepo})
        w->setEnabled(false);
    LblDurum->show();
    PrgAktarim->show();
    goster(QStringLiteral("Depo hareketleri hedef depoya aktarılıyor… işleniyor"), 0, 0);
    TDegerSonuc<int> s;
    {
        // The inner block ends the wait cursor before SonucGoster can show a message.
        vn::ui::WaitCursor imlec;
        s = DepoSil(AktifBaglam(), AdoDepo->field(QStringLiteral("DepoID")).asInteger(),
                    AdoHedefDepo->field(QStringLiteral("DepoID")).asInteger(), [&goster](int tasinan, int toplam) {
                        // %L1 and %L2 group the digits by the default locale: under a Turkish one,
                        // 12500 of 40000 reads 12.500 / 40.000.
                        goster(QStringLiteral("Depo hareketleri hedef depoya aktarılıyor… işleniyor (%L1 / %L2)")
                                   .arg(tasinan)
                                   .arg(toplam),
                               tasinan, toplam);
                    });
    }
    LblDurum->hide();
    PrgAktarim->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{BTNDepoSil, BTNKapat, CmbHedefDepo})
        w->setEnabled(true);
    SonucGoster(s);
    // The window closes whatever the result was, once SonucGoster has dealt with it.
    BTNKapatClick();
}

void TfrmDepoSil::BTNKapatClick()
{
    closeWithResult(vn::ui::mrCancel);
}

void TfrmDepoSil::FormClose()
{
    // Undoes the disabling done when there was no target, so that state does not outlive the
    // window's closing.
    BTNDepoSil->setEnabled(true);
}
