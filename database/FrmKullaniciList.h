#pragma once

// The users window "Kullanıcı Listesi": the live users of Kullanici, their
// names, passwords and rights (module rights, the one company a user may
// open, screen rights). Opened modally by the menu; only a main account
// changes anything (YonetimKurali.h), others see the window locked.
//
// Its rights accessor forwards to the rights store (core/Yetki.h), which
// every module uses. A module's check is
//
//   const QString v = YetkiDeposu->fnkUserYetkiIslem(
//       QStringLiteral("ScrYetkiStoklar"), QStringLiteral("ACIK"), QStringLiteral("Acıklama"),
//       AktifOturum->AdoAktifUser->field("KullaniciID").asInteger(), 0, UYIGeriYukle, false);
//   if (v == QLatin1String("SALTOKUNUR")) ...   // module keys: "KAPALI"
//
// Rights are rows (AyarKodu, DegerTXT, UserID) of the shared table UserYetki.
// A key without a row grants the right: the read returns the default given
// ("ACIK"); on the local engine and MySQL it also stores that default as the
// user's row. On SQL Server reads come from the rights cache
// AktifOturum->adoAktifUserYetki and insert nothing; stores run the catalog
// procedure Nvs_SPUser_YetkiKaydet.
//
// A right that cannot be read grants nothing: with no user (id 0), no
// connection or a failed statement a read returns the refusing value of the
// key (YetkiRedDegeri: "SALTOKUNUR", "KAPALI", or an empty text for the
// company keys, which the login does not take as a company number) and sets
// *basarili false; the error window has shown the statement. Values that are
// not one of the known words are returned unchanged.
//
// The window shows the rights of the listed user from the rights cache,
// which it reopens for that user (a key without a row shows its default;
// looking stores nothing). Whenever the window closes, the cache holds the
// active user's rights again. The password edit never shows the stored
// value: empty keeps it, a typed one replaces it.

#include "core/Yetki.h"
#include "database/YonetimKurali.h"
#include "platform/ui/Form.h"

#include <QHash>
#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
class PageControl;
}  // namespace vn::ui

class TFrmKullaniciList : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmKullaniciList(QWidget* parent = nullptr);

    // The live users (never the main window's login dataset).
    vn::db::Dataset* AdoAktifUser = nullptr;
    vn::ui::DataGrid* grdKullaniciList = nullptr;  // "Kullanıcı Listesi"

    QPushButton* BTNYeniKullanici = nullptr;  // "- YENİ KULLANICI EKLE -"
    QPushButton* BTNKaydet = nullptr;         // "  KAYDET  "
    QPushButton* BTNSil = nullptr;            // " Kullanıcı SİL "
    QPushButton* BTNKapat = nullptr;          // "  KAPAT  "

    vn::ui::PageControl* PCKullanici = nullptr;
    QWidget* TabKullaniciBilgileri = nullptr;  // "Kullanıcı Bilgileri"
    QWidget* TabMenuKisitlama = nullptr;       // "Menü Kısıtlama"
    QWidget* TabYetkiler = nullptr;            // "Yetkiler"

    QLineEdit* EdtKullaniciAdi = nullptr;  // "Kullanıcı Adı :"
    QLineEdit* EdtSifre = nullptr;         // "Giriş Şifresi :", masked, starts empty
    QLineEdit* ScrSirketAdi = nullptr;     // the company a user may open, read only
    QLineEdit* ScrSirketID = nullptr;      // its number, hidden
    QPushButton* BTNSirketSec = nullptr;   // "Şirket Seç"
    QPushButton* BTNSirketTemizle = nullptr;  // "Temizle"

    // The choice box of a module or screen key (named like the key); null
    // for another name.
    QComboBox* YetkiKutusu(const QString& AyarKodu) const;

    // Named procedures.
    // The live users, the active user current, then that user's rights.
    void BTNAramaClick();
    // Locks the tabs and the toolbar unless the active user is a main account.
    void BTNDenetleClick();
    // Shows the current row's rights.
    void BTNAcYetkiListeClick();
    // Stores the shown rights for the current row's user; false when nothing
    // was stored.
    bool BTNYetkiKaydetClick();

    void BTNYeniKullaniciClick();
    void BTNKaydetClick();
    void BTNSilClick();
    void BTNKapatClick();
    void BTNSirketSecClick();
    void BTNSirketTemizleClick();

    // The shown value of every rights key, in the store's order.
    QList<TYetkiDegeri> YetkiDegerleri() const;
    // The user of the current row; 0 for none or a new user not stored yet.
    int SeciliKullaniciID() const;

    // YetkiDeposu->fnkUserYetkiIslem.
    QString fnkUserYetkiIslem(const QString& AyarKodu, const QString& DegerTXT, const QString& iYetkiBaslik,
                              int iUserID, int iSirketID, iTUserYetkiIslem iUserYetkiIslem, bool Sifrele,
                              bool* basarili = nullptr);

    // Reopens the rights cache (AktifOturum->adoAktifUserYetki) for a user.
    static void YetkiCacheAc(int KullaniciID);

protected:
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void satirDegisti();
    bool yeniKullanici() const;
    bool adminSatiri() const;
    bool yonetici();

    QHash<QString, QComboBox*> m_yetkiKutulari;
    bool m_anaHesap = false;
    bool m_yukleniyor = false;
};

extern TFrmKullaniciList* FrmKullaniciList;
