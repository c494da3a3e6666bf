#pragma once

// The page "Excel Dosya İçeriği" of the Excel import windows: the rows of the
// open sheet in a grid, searched ("Aranacak Kelime" in "Arama Yapılacak
// Alan", or outside it) and sorted by a click on a column title, in memory
// (core/ExcelSayfa.h). The page holds the workbook, its open sheet and the
// rows listed, which the import works on; the window's sheet list chooses.
//
//   Icerik = new TExcelIcerikPaneli(QStringLiteral("Stok Ara"), CmbSayfa, TabIcerik);
//   Icerik->Bilgi = [this](const QString& s) { MMBilgi->appendPlainText(s); };
//   Icerik->DosyaAc(yol);                 // the first sheet, every row, no order
//   ... Icerik->Sayfa(), Icerik->Satirlar() ...

#include "core/ExcelSayfa.h"

#include <QList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class TExcelSayfaModeli;

class TExcelIcerikPaneli : public QWidget {
    Q_OBJECT
public:
    TExcelIcerikPaneli(const QString& araBasligi, QComboBox* sayfaKutusu, QWidget* parent = nullptr);

    QLineEdit* EdtAranacak = nullptr;    // "Aranacak Kelime"
    QComboBox* CmbAramaAlani = nullptr;  // "Arama Yapılacak Alan"
    QCheckBox* CBAramaHaric = nullptr;   // "Aranan Kelime Dışında Kalanlar"
    QPushButton* BTNAra = nullptr;
    QTableView* GrdExcel = nullptr;

    // Opens a workbook (its refusal shown) and lists its sheets in the
    // window's sheet list; the first sheet is opened.
    bool DosyaAc(const QString& yol);
    // Opens the sheet chosen in the list (a refusal shown): every row
    // listed, no order, the search column list refilled.
    void SayfaSec();
    // No workbook.
    void Kapat();
    const vn::sys::Sheet* Sayfa() const { return m_kitap.Sayfa(); }
    // Fills the window's mapping lists with an empty entry and the sheet's
    // column names.
    void SutunlariDoldur(const QList<QComboBox*>& kutular) const;
    // The search of the button, in the order chosen.
    void Ara();
    // A click on a column title: sorts by it (again: the other way).
    void BaslikClick(int sutun);
    const QList<int>& Satirlar() const { return m_satirlar; }
    // While the rows are being transferred the list must not change.
    bool kilitli = false;
    // After the rows listed changed.
    std::function<void()> Degisti;
    // The memo's lines of opening a file and a sheet.
    std::function<void(const QString&)> Bilgi;

private:
    void sayfaAyarla();

    TExcelKitap m_kitap;
    QComboBox* m_sayfaKutusu = nullptr;
    QList<int> m_satirlar;
    int m_siraSutunu = -1;
    bool m_siraAzalan = false;
    TExcelSayfaModeli* m_model = nullptr;
};
