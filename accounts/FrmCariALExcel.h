#pragma once

// "Excel den Cari Al": account cards from the rows of a worksheet (xls or
// xlsx, told apart by content), optionally with opening debit and credit
// balances. Made on first use; the menu command reads the right
// ScrYetkiCari first and shows the window only when it is not read-only:
//
//   TFrmCariALExcel* f = FormGetir(FrmCariALExcel);
//   if (f->YetkiDenetle()) f->showModeless();
//
// The user chooses the file and the sheet, maps the sheet's columns to the
// card's columns, may search and sort the rows (in memory), and transfers
// the rows listed; the transfer is TExcelCariAktarim (accounts/ExcelCariAktarim.h).

#include "accounts/ExcelCariAktarim.h"
#include "core/ExcelSayfa.h"
#include "platform/ui/Form.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QWidget;
class TExcelIcerikPaneli;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
class PageControl;
}  // namespace vn::ui

class TFrmCariALExcel : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmCariALExcel(QWidget* parent = nullptr);
    ~TFrmCariALExcel() override;

    QPushButton* BTNDosyaAL = nullptr;        // "   Dosya AL   "
    QComboBox* CmbSayfa = nullptr;            // "Sayfa Seçin"
    vn::ui::PageControl* PCExcel = nullptr;
    QWidget* TabEslestirme = nullptr;         // "Excel Stok Alan Eşleştirme"
    QWidget* TabIcerik = nullptr;             // "Excel Dosya İçeriği"
    QWidget* TabCariListe = nullptr;          // "Cari Hesap Listesi"
    // One choice per card column, in the order of ExcelCariAlanlari().
    QList<QComboBox*> CmbAlanlar;
    QComboBox* CmbBorcBakiye = nullptr;       // "Borç Bakiyesi Alanı"
    QComboBox* CmbAlacakBakiye = nullptr;     // "Alacak Bakiyesi Alanı"
    QDateEdit* EdtDevirTarihi = nullptr;      // "Devir Tarihi :"
    QCheckBox* CbAktarOnay = nullptr;
    QCheckBox* CBVarsaSor = nullptr;
    QCheckBox* CBAyniKayitCariKodu = nullptr;
    QGroupBox* RDSorguKesinlik = nullptr;     // "Sorgu Kesinliği": 0 "VEYA", 1 "VE"
    QLineEdit* EdtAranacak = nullptr;         // "Aranacak Kelime"
    QComboBox* CmbAramaAlani = nullptr;       // "Arama Yapılacak Alan"
    QCheckBox* CBAramaHaric = nullptr;        // "Aranan Kelime Dışında Kalanlar"
    QPushButton* BTNCariAra = nullptr;        // "Cari Hesap Ara"
    QTableView* GrdExcel = nullptr;           // the sheet's rows
    vn::db::Dataset* AdoCariListe = nullptr;  // the cards that came from Excel
    vn::ui::DataGrid* GrdCariListe = nullptr;
    QPushButton* BTNTumunuAktar = nullptr;    // " Tüm Kayıtları Aktar "
    QPushButton* BTNCariKartlariAc = nullptr; // "  Cari Kartları Aç "
    QPushButton* BTNKapat = nullptr;          // "    Kapat    "
    QPlainTextEdit* MMBilgi = nullptr;
    QLabel* LBLExcelKayit = nullptr;          // "Excel Kayit Sayisi:"
    QLabel* LBLCariKayit = nullptr;           // "Cari Hesap Kartı Sayisi:"

    // The right ScrYetkiCari: "SALTOKUNUR" shows "Bu Bölüme girmeye yetkiniz
    // Yok!" and closes the window; false then.
    bool YetkiDenetle();

    void BTNDosyaALClick();
    void CmbSayfaChange();
    void BTNCariAraClick();
    void BTNTumunuAktarClick();
    void BTNCariKartlariAcClick();
    void BTNKapatClick();
    // A click on a column title of the sheet's rows: sorts by it (again: the other way).
    void GrdExcelBaslikClick(int sutun);

    // Opens a workbook as "Dosya AL" does after the file dialog.
    bool DosyaAc(const QString& yol);
    // Chooses a sheet column for a card column ("Unvan"), by the column's title.
    bool AlanEsle(const char* alan, const QString& baslik);
    // The choices as the transfer reads them.
    TExcelEslesme Eslesme() const;
    TExcelAktarimSecenek Secenek() const;
    int SorguKesinlik() const;
    void SorguKesinlikAyarla(int i);
    // The sheet open; null without one. The rows listed (index into its rows).
    const vn::sys::Sheet* Sayfa() const;
    const QList<int>& Satirlar() const;

    // The file dialog (tests replace it).
    std::function<QString()> dosyaSec;

protected:
    void FormShow() override;
    // Not while rows are being transferred.
    bool FormCloseQuery() override;

private:
    void sutunlariDoldur();
    void sayilariGoster();
    void bilgi(const QString& s);

    TExcelIcerikPaneli* m_icerik = nullptr;  // "Excel Dosya İçeriği"
    QButtonGroup* m_kesinlik = nullptr;
    // The transfer runs with the window's events: the sheet and its rows
    // must not change under it.
    bool m_aktariliyor = false;
};

extern TFrmCariALExcel* FrmCariALExcel;
