#pragma once

// The error window: every database failure of the dialect layer (FonkDB) is
// shown here. TFonkDB clears mmHata, writes the message lines, appends the
// SQL to mmHataDestek and shows the window modally.
//
// mmHataDestek is never cleared: it collects the details of every failure
// since the start. It is hidden until someone double-clicks the bottom panel
// and types the access code of the detail view (an installation setting,
// KurulumAyar::hataDetayErisimKodu; clear or Argon2 hash; an empty code never
// opens it).
//
// "DESTEK MESAJI GÖNDER" opens the maker's contact page in the browser window
// (WebSayfa::SayfaAc, core/ui/WebSayfa.h).

#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>

class QFrame;
class QPlainTextEdit;
class QPushButton;

class TfrmError : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TfrmError(QWidget* parent = nullptr);

    QPlainTextEdit* mmHata = nullptr;        // the message
    QPlainTextEdit* mmHataDestek = nullptr;  // the details, hidden at start
    QFrame* PNLAlt = nullptr;                // bottom panel
    QPushButton* BTNDestekMesaj = nullptr;   // "DESTEK MESAJI GÖNDER"
    QPushButton* BTNKapat = nullptr;         // "KAPAT"

    void BTNKapatClick();
    void BTNDestekMesajClick();
    // Asks for the access code; the right one shows the detail memo.
    void PNLAltDblClick();

    // Fills the one error window and shows it modally: the message lines
    // replace mmHata, the detail lines are added to mmHataDestek. Without the
    // window (before start-up) the lines go to the log.
    static void HataGoster(const QStringList& hataSatirlari, const QStringList& destekSatirlari);
    // The form the settings stores and the numbering use: message, then SQL.
    static void SqlHatasiGoster(const QString& hata, const QString& sql);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TfrmError* frmError;
