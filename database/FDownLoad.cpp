/*
 * Runs one file download behind a modal window that shows its progress. The constructor ties the
 * downloader's signals to the handlers; myDownFile then resets the display, starts the download
 * and blocks in showModal until the window closes. The handlers share the progress bar, its scale
 * m_olcek and IndirmeBasarili, which callers read afterwards because the return value is 0 either
 * way. The begin handler has to run before the work handler, since it sets the bar's range and
 * scale. Closing goes through FormCloseQuery, which stops a running download first.
 */
#include "database/FDownLoad.h"

#include "platform/sys/Downloader.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <limits>

TfDownLoad* fDownLoad = nullptr;

TfDownLoad::TfDownLoad(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("fDownLoad"));
    setWindowTitle(QStringLiteral("Program İndirme"));
    setFixedSize(520, 330);

    lblKaynak = vn::ui::named<QLabel>(this, "lblKaynak");
    lblHedef = vn::ui::named<QLabel>(this, "lblHedef");
    lblDurum = vn::ui::named<QLabel>(this, "lblDurum");
    QFont kalin = lblDurum->font();
    kalin.setBold(true);
    lblDurum->setFont(kalin);
    DownProgress = vn::ui::named<QProgressBar>(this, "DownProgress");
    DownProgress->setRange(0, 100);
    DownProgress->setValue(0);
    mmBilgi = vn::ui::named<QPlainTextEdit>(this, "mmBilgi");
    mmBilgi->setReadOnly(true);
    // Each progress signal appends a line here, so the cap keeps a long download from growing the
    // memo without end; the oldest lines drop out first.
    mmBilgi->setMaximumBlockCount(2000);
    BTNIptal = vn::ui::named<QPushButton>(this, "BTNIptal", QStringLiteral("İptal"));

    auto* bilgi = new QFormLayout;
    bilgi->addRow(QStringLiteral("Kaynak :"), lblKaynak);
    bilgi->addRow(QStringLiteral("Hedef :"), lblHedef);
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(BTNIptal);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(bilgi);
    ana->addWidget(lblDurum);
    ana->addWidget(DownProgress);
    ana->addWidget(mmBilgi, 1);
    ana->addLayout(alt);

    IndyInAThread = new vn::sys::Downloader(this);
    IndyInAThread->setUserAgent(QByteArrayLiteral("VNuvesta"));
    connect(IndyInAThread, &vn::sys::Downloader::begun, this, &TfDownLoad::HTTPClientDownloadBeginWork);
    connect(IndyInAThread, &vn::sys::Downloader::progress, this,
            [this](int id, qint64 done, qint64) { HTTPClientDownloadWork(id, done); });
    connect(IndyInAThread, &vn::sys::Downloader::finished, this, &TfDownLoad::HTTPDownloadSucceeded);
    connect(IndyInAThread, &vn::sys::Downloader::failed, this, &TfDownLoad::HTTPDownloadFailed);
    connect(IndyInAThread, &vn::sys::Downloader::ended, this, &TfDownLoad::IndyInAThreadComplete);
    connect(BTNIptal, &QPushButton::clicked, this, &TfDownLoad::BTNIptalClick);
    addKey(Qt::Key_Escape, [this] { BTNIptalClick(); });
}

TfDownLoad::~TfDownLoad()
{
    // Another instance may own the global by now, so it is cleared for this object alone.
    if (fDownLoad == this)
        fDownLoad = nullptr;
}

int TfDownLoad::myDownFile(const QString& Kaynak, const QString& Hedef, bool FormShow, const QString& iTitle)
{
    Q_UNUSED(FormShow);
    setWindowTitle(iTitle);
    lblKaynak->setText(Kaynak.left(60));
    lblHedef->setText(Hedef.left(60));
    lblDurum->setText(QStringLiteral("Lütfen Bekleyin.."));
    mmBilgi->clear();
    DownProgress->setRange(0, 100);
    DownProgress->setValue(0);
    // Cleared before the start, so a refused start or a cancelled run does not leave the previous
    // success standing.
    IndirmeBasarili = false;
    if (!IndyInAThread->start(QUrl(Kaynak), Hedef, 1)) {
        HTTPDownloadFailed(1, QStringLiteral("Önceki indirme sürüyor."));
        return 0;
    }
    showModal();
    return 0;
}

void TfDownLoad::HTTPClientDownloadBeginWork(int UniqueID, qint64 totalbytes)
{
    Q_UNUSED(UniqueID);
    mmBilgi->appendPlainText(QStringLiteral("totalbytes_ :") + QString::number(totalbytes));
    // The bar counts in ints: a file past their range is counted in kilobytes.
    m_olcek = totalbytes > std::numeric_limits<int>::max() ? 1024 : 1;
    // For 3,000,000,000 bytes m_olcek is 1024 and the maximum 2,929,687; a size of 0 or less gives
    // the range 0..0, which Qt draws as a busy bar.
    if (totalbytes > 0)
        DownProgress->setRange(0, int(totalbytes / m_olcek));
    else
        DownProgress->setRange(0, 0);
    lblDurum->setText(QStringLiteral("İndirme Başlıyor.."));
}

void TfDownLoad::HTTPClientDownloadWork(int UniqueID, qint64 workcount)
{
    Q_UNUSED(UniqueID);
    mmBilgi->appendPlainText(QStringLiteral("workcount :") + QString::number(workcount));
    // A busy bar has no position to set. With m_olcek 1024, 1,500,000,000 bytes done become step
    // 1,464,843; the minimum keeps a count beyond the announced size within the bar and within
    // int.
    if (DownProgress->maximum() > 0)
        DownProgress->setValue(int(qMin<qint64>(workcount / m_olcek, DownProgress->maximum())));
    lblDurum->setText(QStringLiteral("İndiriliyor... Toplam :") + QString::number(workcount / 1024) + QStringLiteral(" kb"));
}

void TfDownLoad::HTTPDownloadSucceeded(int UniqueID)
{
    Q_UNUSED(UniqueID);
    IndirmeBasarili = true;
    lblDurum->setText(QStringLiteral("İndirme Tamamlandı."));
    if (DownProgress->maximum() > 0)
        DownProgress->setValue(DownProgress->maximum());
    // The thread is ending: the window closes without waiting on it.
    if (isShowingModal())
        setModalResult(vn::ui::mrOk);
}

// Also called directly by myDownFile when the start is refused. It sets no modal result, so an
// open window stays up with the reason.
void TfDownLoad::HTTPDownloadFailed(int UniqueID, const QString& hata)
{
    Q_UNUSED(UniqueID);
    IndirmeBasarili = false;
    if (!hata.isEmpty())
        mmBilgi->appendPlainText(hata);
    lblDurum->setText(QStringLiteral("İndirme Hatası. Tekrar Deneyin."));
}

// Undoes the disabling in FormCloseQuery, so the same form can serve another download.
void TfDownLoad::IndyInAThreadComplete(int UniqueID)
{
    Q_UNUSED(UniqueID);
    BTNIptal->setEnabled(true);
}

void TfDownLoad::BTNIptalClick()
{
    if (isShowingModal())
        setModalResult(vn::ui::mrCancel);
    else
        close();
}

bool TfDownLoad::FormCloseQuery()
{
    // A running thread is asked to stop and the window waits for its end.
    if (IndyInAThread->isRunning()) {
        lblDurum->setText(QStringLiteral("İndirme durduruluyor..."));
        BTNIptal->setEnabled(false);
        // The order matters: wait blocks this thread, and without the cancel before it that would
        // last until the download ended by itself.
        IndyInAThread->cancel();
        IndyInAThread->wait();
    }
    return true;
}
