#pragma once

// What the staff picker and the two staff lists share: the search options,
// the month choice, the staff list grid over one read-only query and the
// search through TPersKartArama in the window's own order. Each window adds
// its buttons and its showing steps.

#include "accounts/PersKartArama.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QString>

class QBoxLayout;
class TCariAramaPaneli;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
class DbRadioGroup;
}

// Fills the month choice CBAySecim: the twelve names, values "01".."12",
// the current month chosen.
void CBAySecimDoldur(QComboBox& CBAySecim, const QDate& bugun = QDate::currentDate());

class TPersListeTabani : public vn::ui::Form {
    Q_OBJECT
public:
    // The search options (widgets named as the windows name them).
    TCariAramaPaneli* Arama = nullptr;        // the text, "PERSONEL BUL" and the columns; its parts:
    QLineEdit* EdtAraBul = nullptr;
    QCheckBox* CbAraUnvan = nullptr;          // "Personel Adı ara"
    QCheckBox* CBAraYetkili = nullptr;        // "Yetkili Adı Ara" (hidden in the picker and the staff list)
    QCheckBox* CbAraSehir = nullptr;          // "Şehir Ara"
    QCheckBox* CBAraCariKoduTXT = nullptr;    // "Personel Kodu"
    QCheckBox* CBAraIlce = nullptr;           // "İlçe Ara"
    QCheckBox* CBAraAdres = nullptr;          // "Adres Ara"
    QCheckBox* CBIstenCikanlar = nullptr;     // "İşten çıkarılanları Listele"
    QCheckBox* CBEskiCarileriGoster = nullptr;
    QCheckBox* CBSikKullanilan = nullptr;     // "Sık Kullanılan Personel Listele"
    QCheckBox* CBGrupla = nullptr;            // "Kategorileri Grup Olarak Listele"
    QCheckBox* CBDevirCariHesapGoster = nullptr;  // hidden
    QCheckBox* CBKategoriAraAktif = nullptr;  // "Seçili Kategorilerde Ara"
    QComboBox* EdtKategoriList = nullptr;     // staff positions; item data KatID
    vn::ui::DbRadioGroup* GBAraBakiyeDurum = nullptr;  // "Maaş/Ödeme Durumu Seçenekleri"
    QComboBox* CBAySecim = nullptr;           // months, values "01".."12"

    vn::db::Dataset* ADOCariKart = nullptr;   // the list (ADOCariSec in the picker)
    vn::ui::DataGrid* cxGrid = nullptr;
    QPushButton* btnCariBul = nullptr;

    // The list order after "SikKullanilan DESC"; empty: none.
    QString SiralamaTXT;

    TPersAramaSecenekleri AramaSecenekleri() const;
    // The chosen month, 1..12.
    int SeciliAy() const;
    void btnCariBulClick();
    // A change of the grid's sorting by the user: the list order from the
    // grid, then the search again.
    void SiralamaDegisti();
    void BTNAcKategoriBulClick();
    void BTNAyarUygulaClick();
    void CBGruplaClick();

    int aktifCariID() const;

protected:
    // aylik: the dataset declares the month columns; maasDagilimi: the
    // salary's bank and cash parts too.
    TPersListeTabani(TPersPencere pencere, const char* ad, const char* dataset, bool aylik, bool maasDagilimi,
                     QWidget* parent);

    // The options and the grid, laid out; the window adds its buttons below.
    QBoxLayout* anaDuzen() const { return m_ana; }
    // Grid columns "visible" by default; others are added hidden.
    void sutunlar(const QList<QPair<const char*, QString>>& gorunen);
    // Opens the query; on a failure the last list comes back.
    bool ac(const vn::db::Query& q);
    // Reloads the search and moves to the card (the first row when gone).
    void yenileVeGit(int CariID);
    // Prints the template with the rows the grid's filter leaves.
    void yazdir(const QString& sablon, const QString& veriAdi);

    virtual vn::db::Query tahakkukKosulu() const { return {}; }
    // Before a search replaces the list: false keeps the list as it is (a
    // window that edits its cards in place asks about the edit first).
    virtual bool aramadanOnce() { return true; }

    TPersPencere m_pencere;
    QStringList m_tutarAlanlari;

private:
    QBoxLayout* m_ana = nullptr;
    vn::db::Query m_sonSorgu;
};
