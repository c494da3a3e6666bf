#pragma once

// "Excel den Stok AL": stock cards created or updated from the rows of a
// sheet (xls or xlsx, told apart by content), optionally with the opening
// stock of each new card. Made on first use; the menu command reads the
// right ScrYetkiStoklar first and shows the window only when it is not
// read-only:
//
//   TFrmStokALExcel* f = FormGetir(FrmStokALExcel);
//   if (f->YetkiDenetle()) f->showModal();
//
// The transfer is TStokExcelAktarim (stock/StokExcelAktarimKurali.h); the
// rows are searched and sorted in memory.

#include "core/ExcelSayfa.h"
#include "platform/ui/Form.h"
#include "stock/StokExcelAktarimKurali.h"

#include <QList>
#include <QString>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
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

class TFrmStokALExcel : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmStokALExcel(QWidget* parent = nullptr);
    ~TFrmStokALExcel() override;

    QPushButton* BTNDosyaAL = nullptr;         // "   Dosya AL   "
    QComboBox* CmbSayfa = nullptr;             // "Excel Sayfa Adı Seçin"
    vn::ui::PageControl* PCExcel = nullptr;
    QWidget* TabEslestirme = nullptr;          // "Excel Stok Alan Eşleştirme"
    QWidget* TabIcerik = nullptr;              // "Excel Dosya İçeriği"
    QWidget* TabStokListe = nullptr;           // "Stok Listesi"
    QList<QComboBox*> CmbAlanlar;              // one per StokAktarAlanlari() entry
    QComboBox* CmbMiktar = nullptr;            // "Stok Miktarı Alanı :"
    QComboBox* CmbTutar = nullptr;             // "Kalan Stok Tutar Alanı"
    QCheckBox* CBDevirAktar = nullptr;         // "Kalan Stok Miktarını Devir Olarak Aktar"
    QDateEdit* EdtDevirTarihi = nullptr;       // "Devir Tarihi :"
    QComboBox* CmbDepo = nullptr;              // "Giriş Deposu :"
    QLabel* LBLDevirCari = nullptr;            // "Devirlerin Aktarılacağı Cari Hesap"
    QCheckBox* CbAktarOnay = nullptr;          // "Her Aktarmada Onay İste"
    QCheckBox* CBVarsaSor = nullptr;           // "Üzerine Yazmadan Önce Sor"
    QCheckBox* CBAyniStokAdi = nullptr;        // "Stok Adı Aynı İse"
    QCheckBox* CBAyniStokKodu = nullptr;       // "Stok Kodu Aynı İse"
    QCheckBox* CBAyniBarkod = nullptr;         // "Barkod Aynı İse"
    QGroupBox* RDSorguKesinlik = nullptr;      // "Sorgu Kesinliği": 0 "VE", 1 "VEYA"
    QLineEdit* EdtAranacak = nullptr;          // "Aranacak Kelime"
    QComboBox* CmbAramaAlani = nullptr;        // "Arama Yapılacak Alan"
    QCheckBox* CBAramaHaric = nullptr;         // "Aranan Kelime Dışında Kalanlar"
    QPushButton* BTNStokAra = nullptr;         // "Stok Ara"
    QTableView* GrdExcel = nullptr;
    vn::db::Dataset* AdoStokListe = nullptr;   // the cards that came from Excel
    vn::db::Dataset* AdoDepo = nullptr;        // the warehouses
    vn::ui::DataGrid* GrdStokListe = nullptr;  // "EXCELDEN AKTARILAN STOKLAR"
    QPushButton* BTNTumunuSil = nullptr;       // "  Tümünü Sil  "
    QPushButton* BTNTumunuAktar = nullptr;     // " Tüm Kayıtları Aktar "
    QPushButton* BTNStokKartlari = nullptr;    // "  Stok Kartları  "
    QPushButton* BTNKapat = nullptr;           // "    Kapat    "
    QProgressBar* PrgAktarim = nullptr;
    QPlainTextEdit* MMBilgi = nullptr;
    QLabel* LBLExcelKayit = nullptr;           // "Excel Kayit Sayisi:"
    QLabel* LBLStokKayit = nullptr;            // "Stok Kartı Sayisi:"

    // The right ScrYetkiStoklar: "SALTOKUNUR" shows "Bu Bölüme girmeye
    // yetkiniz Yok!" and closes the window; false then.
    bool YetkiDenetle();

    void BTNDosyaALClick();
    void CmbSayfaChange();
    void BTNStokAraClick();
    void BTNTumunuAktarClick();
    void BTNStokKartlariClick();
    void BTNTumunuSilClick();
    void BTNKapatClick();
    void GrdExcelBaslikClick(int sutun);

    bool DosyaAc(const QString& yol);
    // Chooses a sheet column for a card column ("StokAdi", or "Miktar" and
    // "Tutar" of the opening row), by the column's title.
    bool AlanEsle(const char* alan, const QString& baslik);
    TStokExcelEslesme Eslesme() const;
    TStokExcelSecenek Secenek() const;
    void SorguKesinlikAyarla(bool ve);
    const vn::sys::Sheet* Sayfa() const;
    const QList<int>& Satirlar() const;

    // The file dialog (tests replace it).
    std::function<QString()> dosyaSec;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;

private:
    void sutunlariDoldur();
    void sayilariGoster();
    void bilgi(const QString& s);

    TExcelIcerikPaneli* m_icerik = nullptr;  // "Excel Dosya İçeriği"
    QButtonGroup* m_kesinlik = nullptr;
    bool m_aktariliyor = false;
};

extern TFrmStokALExcel* FrmStokALExcel;
