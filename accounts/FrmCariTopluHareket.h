#pragma once

// "TOPLU CARİ HAREKET LİSTESİ": the movements of every account, or of a
// chosen set, in one read-only grid with the account's name on each row.
// Filters by direction, payment way, record and due dates and description;
// opens a row in the window of its kind, deletes it, shows the card, prints
// three lists and exports the grid. Opened by the menu (MCariTopluHareket).
//
// The list's statement is CariTopluHareketSQL (accounts/CariTopluHareketKurali.h);
// a list built like this one derives from the window and overrides
// Secenekler(), LayoutDosyasi() and ayarTarihleri().

#include "accounts/CariTopluHareketKurali.h"
#include "platform/ui/Form.h"

#include <QList>
#include <QString>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
struct TCariKartSecimi;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
class DbRadioGroup;
}  // namespace vn::ui

// The account set of the list, kept as two parallel lists (names shown, ids
// hidden). CariSecimiEkle appends the picker's choice (every checked card,
// or the chosen one when none is checked) and selects the last one added;
// it returns the number of cards added.
int CariSecimiEkle(QListWidget& idler, QListWidget& adlar, const TCariKartSecimi& secim);
// The ids of the set, in its order.
QList<int> CariSecimiIdleri(const QListWidget& idler);
// Keeps the two lists on the same line.
void CariSecimiBagla(QListWidget& idler, QListWidget& adlar);

class TFrmCariTopluHareket : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmCariTopluHareket(QWidget* parent = nullptr);
    ~TFrmCariTopluHareket() override;

    vn::db::Dataset* AdoHareketCH = nullptr;  // also the report's CariHarToplu_Hareketler
    vn::ui::DataGrid* cxHareket = nullptr;

    // Tool bar.
    QPushButton* BTNFiltrele = nullptr;      // " KAYITLARI  LİSTELE   "
    QPushButton* BTNDuzelt = nullptr;        // " DÜZELT "
    QPushButton* BTNSil = nullptr;           // "   SİL   "
    QPushButton* BTNCariBilgisi = nullptr;   // "Cari Bilgisi"
    QToolButton* BTNYazdir = nullptr;        // "   YAZDIR   ": list 1, its menu lists 1 to 3
    QPushButton* BTNDisaAktar = nullptr;     // " DIŞA AKTAR "
    QPushButton* BTNKapat = nullptr;         // "   KAPAT   "
    QMenu* PMYazdir = nullptr;

    // "LİSTELEME SEÇENEKLERİ  ".
    QTabWidget* PCSecenekler = nullptr;
    QWidget* TabSecenekler = nullptr;
    QLineEdit* EdtAciklama = nullptr;
    QCheckBox* CBFaturaHareketleri = nullptr;  // "Fatura Hareketlerini Göster"
    QCheckBox* CBFiltreVadeTarih = nullptr;    // "Vade Tarih Aralığı"
    QDateEdit* EdtVadeBasla = nullptr;
    QDateEdit* EdtVadeBitis = nullptr;
    QCheckBox* CBFiltreKayitTarih = nullptr;   // "Kayıt Tarih Aralığı"
    QDateEdit* EdtKayitBasla = nullptr;
    QDateEdit* EdtKayitBitis = nullptr;
    vn::ui::DbRadioGroup* RGIslemTuru = nullptr;   // "İŞLEM TÜRÜ"
    vn::ui::DbRadioGroup* RGOdemeSekli = nullptr;  // "ÖDEME ŞEKLİ"
    QGroupBox* GBCariler = nullptr;                // "LİSTELENECEK CARİLER"
    QPushButton* BTNCariEkle = nullptr;
    QPushButton* BTNCariTemizle = nullptr;
    QListWidget* EdtChAdi = nullptr;   // the set's names, shown
    QListWidget* EdtChKodu = nullptr;  // their CariID values, hidden, same order

    // The list order; "Tarih" on every show, empty after a sort click.
    QString HareketSiralama = QStringLiteral("Tarih");

    // The print menu: caption and template.
    struct TBaski {
        const char* menu;
        const char* sablon;
    };
    static const TBaski Baskilar[3];

    void BTNFiltreleClick();
    void BTNDuzeltClick();
    void BTNSilClick();
    void BTNCariBilgisiClick();
    void BTNCariEkleClick();
    void BTNCariTemizleClick();
    void BTNDisaAktarClick();
    void BTNAyarlarUygulaClick();
    void Yazdir(int baski);

    virtual TCariTopluHareketSecenekleri Secenekler() const;
    virtual QString LayoutDosyasi() const { return QStringLiteral("cxTopluCariHareket.ini"); }
    // The print menu's entry and the name the rows reach the report by.
    virtual TBaski Baski(int baski) const { return Baskilar[baski]; }
    virtual QString RaporVeriAdi() const { return QStringLiteral("CariHarToplu_Hareketler"); }

protected:
    void FormShow() override;
    void FormClose() override;
    // Start and end dates of a show.
    virtual void ayarTarihleri();
    int aktifId(const char* alan) const;
};

extern TFrmCariTopluHareket* FrmCariTopluHareket;
