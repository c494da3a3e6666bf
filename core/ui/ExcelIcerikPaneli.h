#pragma once

// The page "Excel Dosya İçeriği" of the Excel import windows: the rows of the
// open sheet in a grid, searched ("Aranacak Kelime" in "Arama Yapılacak
// Alan", or outside it) and sorted by a click on a column title, in memory
// (core/ExcelSayfa.h). The window keeps the workbook; the page the rows
// listed, which the import works on.
//
//   Icerik = new TExcelIcerikPaneli(QStringLiteral("Stok Ara"), TabIcerik);
//   Icerik->SayfaAyarla(kitap.Sayfa());     // every row, no order
//   ... Icerik->Satirlar() ...

#include "platform/sys/Spreadsheet.h"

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
    TExcelIcerikPaneli(const QString& araBasligi, QWidget* parent = nullptr);

    QLineEdit* EdtAranacak = nullptr;    // "Aranacak Kelime"
    QComboBox* CmbAramaAlani = nullptr;  // "Arama Yapılacak Alan"
    QCheckBox* CBAramaHaric = nullptr;   // "Aranan Kelime Dışında Kalanlar"
    QPushButton* BTNAra = nullptr;
    QTableView* GrdExcel = nullptr;

    // A new sheet (null: none): every row listed, no order, the search
    // column list refilled.
    void SayfaAyarla(const vn::sys::Sheet* sayfa);
    // The search of the button, in the order chosen.
    void Ara();
    // A click on a column title: sorts by it (again: the other way).
    void BaslikClick(int sutun);
    const QList<int>& Satirlar() const { return m_satirlar; }
    // While the rows are being transferred the list must not change.
    bool kilitli = false;
    // After the rows listed changed.
    std::function<void()> Degisti;

private:
    const vn::sys::Sheet* m_sayfa = nullptr;
    QList<int> m_satirlar;
    int m_siraSutunu = -1;
    bool m_siraAzalan = false;
    TExcelSayfaModeli* m_model = nullptr;
};
