#pragma once

// The stock list's tab "EXCEL Stok Güncelleme" ("Excelden Stok Güncelle"):
// a sheet chosen with "Dosya AL", its columns mapped to card fields, a key
// column matched to a card field, and "Güncelle" overwriting the matched
// cards (stock/StokExcelGuncelleKurali.h). The stock list hosts it:
//
//   PnlExcel = new TStokExcelGuncellePaneli(TabExcel);
//   PnlExcel->Guncellendi = [this] { BTNStokBulClick(); };

#include "core/ExcelSayfa.h"

#include <QList>
#include <QWidget>

#include <functional>

class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class TExcelSayfaModeli;
struct TStokExcelGuncelleIstek;

class TStokExcelGuncellePaneli : public QWidget {
    Q_OBJECT
public:
    explicit TStokExcelGuncellePaneli(QWidget* parent = nullptr);

    QPushButton* BTNDosyaAL = nullptr;        // "Dosya AL"
    QComboBox* CmbSayfa = nullptr;            // "Sayfa Adı::"
    QTableView* GrdExcel = nullptr;           // the sheet
    QGroupBox* PnlEslestirme = nullptr;       // "GÜNCELLENECEK ALANLARI EŞLEŞTİRİN"
    QList<QComboBox*> CmbAlanlar;             // one per StokGuncelleAlanlari() entry
    QComboBox* CmbAnahtarExcel = nullptr;     // "Eşleştirme Alanı Excel :"
    QComboBox* CmbAnahtarNuvesta = nullptr;   // "Eşleştirme Alanı Nuvesta:"
    QPushButton* BTNGuncelle = nullptr;       // "Güncelle"
    QProgressBar* PrgDurum = nullptr;
    QPlainTextEdit* MMSonuc = nullptr;

    void BTNDosyaALClick();
    void CmbSayfaChange();
    void BTNGuncelleClick();
    // Opens a workbook as "Dosya AL" does after the file dialog.
    bool DosyaAc(const QString& yol);
    // Chooses the sheet column of a card field ("SatisFiyat1") or, with
    // "Anahtar", the key column, by the column's title.
    bool AlanEsle(const char* alan, const QString& baslik);
    TStokExcelGuncelleIstek Istek() const;

    // The file dialog (tests replace it).
    std::function<QString()> dosyaSec;
    // After an update: the list searches again.
    std::function<void()> Guncellendi;

private:
    void sutunlariDoldur();

    TExcelKitap m_kitap;
    QList<int> m_satirlar;
    TExcelSayfaModeli* m_model = nullptr;
};
