#pragma once

// The wizard "Yeni Çalışma dönemi ekle": a new period of the active company
// with the active period carried into it (database/DonemAktarim.h), then the
// login into the period of the user's choice. Shown modally by "Yeni Dönem
// Ekle" of the company window:
//
//   FormGetir(FrmSirketDonemEkle)->showModal();
//
// Pages: the new period's name, the carry-over date with what is carried,
// and the progress memo with "&Son". A failed run says what failed, leaves
// no half-carried period and no login follows; a failed login after a good
// run ends the program as at start-up.

#include "platform/ui/Form.h"

#include <QStringList>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
namespace vn::ui {
class Wizard;
}

class TFrmSirketDonemEkle : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmSirketDonemEkle(QWidget* parent = nullptr);

    enum Sayfa { SyfDonem = 0, SyfSecenek, SyfTamamla };

    vn::ui::Wizard* Sihirbaz = nullptr;
    // Page 1.
    QLineEdit* edtAktifSirket = nullptr;   // "Aktif Şirket :"
    QLineEdit* edtAktifDonem = nullptr;    // "Aktarılacak Dönem :"
    QLineEdit* edtDonemAdiYeni = nullptr;  // "Yeni Dönem:"
    // Page 2.
    QDateEdit* EdtAktarmaTarihi = nullptr;  // "Devir Bakiyelerin Kaydedileceği Tarih :"
    QListWidget* lstAktarilacaklar = nullptr;
    QCheckBox* cbEskiCariAktarmaIptal = nullptr;  // "Eski Olarak İşaretlenmiş Carileri Aktarma"
    // Page 3.
    QPlainTextEdit* mmDurum = nullptr;

    // The carry-over and, after a good one, the login (Servis::SirketDonemDegistir).
    // True when the new period was made.
    bool BTNAktarmaSon();
    // The new period's tables: the unattended scan of the setup window of
    // the kind, over every company and period (the new prefix among them).
    static bool TablolariKur(const QString& hedefOnEki, QString* hata);
    // "&Son": the question, then BTNAktarmaSon, then the wizard closes.
    void BTNSonClick();
    // Progress lines of the run appended to mmDurum, which shows the last one.
    void mmDurumEkle(const QStringList& satirlar);

protected:
    void FormShow() override;
};

extern TFrmSirketDonemEkle* FrmSirketDonemEkle;
