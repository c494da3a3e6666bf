#pragma once

// "Liste Aktarımı": saves what a list window's grid shows as a spreadsheet
// (.xlsx), a text document (.odt) or a web page (.html). The list windows
// hand their grid over:
//
//   FormGetir(FAktarGridForm)->fnkAktarFormAc(*cxGrid);          // the window, modal
//   FormGetir(FAktarGridForm)->fnkAktarGrid1(*cxGrid, ATExcel);  // one format at once
//
// The export takes the grid's visible columns that the column chooser may
// show, in the order the user sees them, and the rows after the grid's
// filter in the grid's sort order (core/ui/GridAktarim.h). The grid's dataset is
// only read. A file appears only when complete; a failed write shows the
// error and never the success message.

#include "core/ui/GridAktarim.h"
#include "platform/ui/Form.h"

#include <QPointer>
#include <QString>

#include <functional>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
namespace vn::ui {
class DataGrid;
}

class TFAktarGridForm : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFAktarGridForm(QWidget* parent = nullptr);

    QLabel* LBBaslik = nullptr;
    vn::ui::DataGrid* AktarGridComp = nullptr;  // the columns and rows being exported
    QFrame* PNLButonLar = nullptr;
    QPushButton* BTNExcelAktar = nullptr;  // "EXCEL'e AKTAR"
    QPushButton* BTNWordAktar = nullptr;   // "WORD'e AKTAR"
    QPushButton* BTNHtmlAktar = nullptr;   // "HTML'e AKTAR"
    QPushButton* BTNKapat = nullptr;       // "KAPAT"
    QProgressBar* ProgressBarX = nullptr;

    // The export window for the grid, modal (unless it is showing already).
    QString fnkAktarFormAc(vn::ui::DataGrid& KaynakCxGrid);
    // Exports the grid at once in one format (0 Excel, 1 Word, 2 HTML): the
    // window shows modeless, the save dialog asks for the file, no success
    // message. Returns the file written, empty when nothing was.
    QString fnkAktarGrid1(vn::ui::DataGrid& KaynakCxGrid, int iAktarTuru);

    void BTNExcelAktarClick();
    void BTNWordAktarClick();
    void BTNHtmlAktarClick();
    void BTNKapatClick();

    // The save dialog: (default extension, filter) -> the chosen file, empty
    // when cancelled. Tests put their own here.
    std::function<QString(const QString& uzanti, const QString& filtre)> SaveDialog1;

    // The file the last export wrote (empty when it failed or was cancelled).
    QString SonDosya() const { return m_sonDosya; }

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    // Fills AktarGridComp with the grid's columns, filter and sort.
    bool sutunlariKopyala();
    QString aktar(TAktarTuru tur, bool mesajla);
    void ilerleme(int konum, int toplam, const QString& metin);

    QPointer<vn::ui::DataGrid> m_kaynak;
    int m_kaynakSatir = 0;  // the list's row when handed over (recNo)
    QString m_sonDosya;
    bool m_aktariliyor = false;
};

extern TFAktarGridForm* FAktarGridForm;
