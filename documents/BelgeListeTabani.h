#pragma once

// What every document list window shares: a maximised, modeless window with
// a filter bar (date range, number parts, chosen accounts, "TEKRAR LİSTELE")
// over a read-only grid of header rows, the order text SiralamaTXT, the
// grid layout kept in its ini file, the display formats and the list prints.
// A list gives its TBelgeListeTanimi, its own filters (put into the filter
// bar's layout), its toolbar buttons and its columns:
//
//   class TFrmFaturaList : public TBelgeListeTabani {
//       TFrmFaturaList() : TBelgeListeTabani(FaturaListeTanimi(), "cxFaturaListe1.ini", parent) { ... }
//       void FiltreDoldur(TBelgeListeFiltresi& f) const override { f.IslemKodu = RDIslemTuru->itemIndex(); }
//   };

#include "documents/BelgeListeKurali.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

#include <QString>

class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

class TBelgeListeTabani : public vn::ui::Form {
    Q_OBJECT
public:
    vn::db::Dataset* AdoFatura = nullptr;       // the headers of the grid
    vn::db::Dataset* ADOStokHareket = nullptr;  // lines, for the detailed print
    vn::ui::DataGrid* DBGCxStokHareket = nullptr;

    QGroupBox* CBFaturaTarihAralik = nullptr;   // "Fatura Tarih Aralığı"
    QDateEdit* EDTBaslaTarih = nullptr;         // "Başlangıç T."
    QDateEdit* EdtBitisTarih = nullptr;         // "Bitiş T."
    QLineEdit* EdtFaturaNo = nullptr;           // "Fatura No"
    QLineEdit* EdtIrsaliyeNo = nullptr;         // "İrsaliye No" (hidden)
    QListWidget* EdtChAdi = nullptr;            // "LİSTELENECEK CARİLER": the names
    QListWidget* EdtChKodu = nullptr;           // and their ids (hidden), line by line
    QPushButton* BTNCariSec = nullptr;
    QPushButton* BTNCariTemizle = nullptr;
    QPushButton* BTNAcFaturalar = nullptr;      // "TEKRAR LİSTELE"

    // " Order By " + this when not empty.
    QString SiralamaTXT;

    // The filter bar's values.
    TBelgeListeFiltresi Filtre() const;
    // The listing step.
    void BTNAcFaturalarClick();
    // The amount columns in the settings' number format.
    void BTNAyarUygula();
    // The lines of the current header into ADOStokHareket.
    void BTNAcFtHareket();
    void BTNCariSecClick();
    void BTNCariTemizleClick();
    // The current row's id, 0 on an empty list.
    int AktifID() const;

protected:
    TBelgeListeTabani(TBelgeListeTanimi tanim, const QString& iniDosyasi, QWidget* parent);

    // The window's own filters (direction, returns ...).
    virtual void FiltreDoldur(TBelgeListeFiltresi& f) const { Q_UNUSED(f); }
    // The fields shown in the number format.
    virtual QStringList TutarAlanlari() const;
    // The listing statement; a list with columns of its own builds on it.
    virtual vn::db::Query ListeSorgusu(const QString& onEk, int tur) const;

    // A grid column of the field, hidden when not gorunur.
    void sutun(const char* alan, const QString& baslik, int genislik, bool gorunur = true);
    QHBoxLayout* aracDuzeni() const { return m_arac; }    // the toolbar
    QHBoxLayout* filtreDuzeni() const { return m_filtre; }  // the filter bar, before the common filters
    QHBoxLayout* altDuzeni() const { return m_alt; }      // the bottom panel
    // The common filters with the listing button as one widget, moved into
    // hedef (a list that keeps them in a search panel of its own).
    void ortakFiltreleriTasi(QLayout* hedef);
    // At every showing: the date group and the dates, from the settings.
    virtual void AcilisTarihleri(const QDate& bugun);
    // The account picker adds one account a choice; its multi-selection is not read.
    bool tekCariSecimi = false;

    // "Aciklama", "FaturaAdresi", "İli", "İlçe", "Vergi No", "Vergi Dairesi".
    void aciklamaAdresSutunlari();

    // Prints a template over the rows the grid shows, in its order:
    // headers as baslikVeri and, when satirVeri is given, the lines of those
    // headers as satirVeri (linked by FaturaID).
    void yazdir(const QString& sablon, const QString& baslikVeri, const QString& satirVeri = QString());

    void FormShow() override;
    void FormClose() override;

private:
    TBelgeListeTanimi m_tanim;
    QString m_ini;
    vn::db::Query m_sonSorgu;
    QHBoxLayout* m_arac = nullptr;
    QHBoxLayout* m_filtre = nullptr;
    QHBoxLayout* m_alt = nullptr;
    QHBoxLayout* m_ust = nullptr;
    QWidget* m_ortak = nullptr;
};
