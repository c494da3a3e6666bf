#pragma once

// The download window "Program İndirme": one file fetched over HTTP by the
// download thread (vn::sys::Downloader: resumable, on a worker thread of its
// own), shown modally with its progress until it ends:
//
//   FormGetir(fDownLoad)->myDownFile(adres, hedef, true, QStringLiteral("Güncelleme Programı İndir"));
//   if (fDownLoad->IndirmeBasarili) ...
//
// The thread's signals drive the handlers named after the messages it posts.
// Success closes the window; a failure leaves it open with "İndirme Hatası.
// Tekrar Deneyin." and the reason in the memo. "İptal" and closing ask the
// thread to stop and wait for it to end before the window closes; a partial
// file stays and the next download of the same target resumes it when the
// server still serves the same file (Downloader's side file; a complete file
// asked for again counts as complete, not as a failure).

#include "platform/ui/Form.h"

#include <QString>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace vn::sys {
class Downloader;
}

class TfDownLoad : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TfDownLoad(QWidget* parent = nullptr);
    ~TfDownLoad() override;

    QLabel* lblKaynak = nullptr;
    QLabel* lblHedef = nullptr;
    QLabel* lblDurum = nullptr;
    QProgressBar* DownProgress = nullptr;
    QPlainTextEdit* mmBilgi = nullptr;
    QPushButton* BTNIptal = nullptr;  // "İptal"

    // The download thread (null while none ran).
    vn::sys::Downloader* IndyInAThread = nullptr;
    // The last download ended complete.
    bool IndirmeBasarili = false;

    // Downloads Kaynak into Hedef, showing the window modally until the
    // download ends or is cancelled. FormShow is not used. Result 0.
    int myDownFile(const QString& Kaynak, const QString& Hedef, bool FormShow, const QString& iTitle);

    void HTTPClientDownloadBeginWork(int UniqueID, qint64 totalbytes);
    void HTTPClientDownloadWork(int UniqueID, qint64 workcount);
    void HTTPDownloadSucceeded(int UniqueID);
    void HTTPDownloadFailed(int UniqueID, const QString& hata);
    // The thread has ended.
    void IndyInAThreadComplete(int UniqueID);
    void BTNIptalClick();

protected:
    bool FormCloseQuery() override;

private:
    qint64 m_olcek = 1;  // bytes per step of the progress bar
};

extern TfDownLoad* fDownLoad;
