#pragma once

// "Gelen Arama": the small always-on-top window in the bottom-right corner
// that an incoming call brings up. It looks the calling number up in the
// account cards (Tel1-Tel3, deleted cards left out): a known number shows
// the account with "İŞLEMLER" (its desk, TFrmCariCallerID); an unknown one
// offers "Kişi/Firma Ekle" (a new card with the number). Every call adds a
// line to the log at the bottom.
//
//   TFCallerID::CallerIdBaslat();   // after every login
//
// The device comes from CihazYap (a local socket in the program folder by
// default; tests put a FakeCallerIdDevice there). Each start replaces the
// device before: one event per call whatever the number of logins. A
// device that does not start leaves the program without caller
// identification, silently.

#include "platform/ui/Form.h"

#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::sys {
class CallerIdDevice;
}

class TFCallerID : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFCallerID(QWidget* parent = nullptr);
    ~TFCallerID() override;

    vn::db::Dataset* ADOCariKart = nullptr;
    QLineEdit* edtPhoneNumber = nullptr;
    QFrame* pnlCariVAR = nullptr;
    QLabel* LblUnvan = nullptr;
    QLabel* LblAdres = nullptr;
    QPushButton* BtnIslemler = nullptr;  // "İŞLEMLER"
    QFrame* PNLCariYOK = nullptr;        // "Arayan Numara Kayıtlı Değil"
    QPushButton* BtnCariEkle = nullptr;  // "Kişi/Firma Ekle"
    QPlainTextEdit* MMBilgi = nullptr;

    void BtnCallerIdBaslatClick() { CallerIdBaslat(); }
    // The start after every login: the device listens; the window itself is
    // made on the first call.
    static void CallerIdBaslat();
    void CidConnCallerID(QObject* ASender, const QString& DeviceID, const QString& Line, const QString& PhoneNumber,
                         const QString& DateTime, const QString& OtherText);
    void BtnCariEkleClick();
    void BtnIslemlerClick();

    // The CariID shown; 0 when the number is unknown.
    int GosterilenCariID() const;
    static vn::sys::CallerIdDevice* cihaz();

    static std::function<std::unique_ptr<vn::sys::CallerIdDevice>()> CihazYap;

private:
    void arayaniBul(const QString& numara, int CariID = 0);
    void kartGoster();
    int satirCariID() const;
    QString m_aramaNumarasi;  // the number as it came with the call
};

extern TFCallerID* FCallerID;
