#pragma once

// The report designer: the template's bands and objects on a page canvas.
// The user selects, moves (drag) and resizes (drag the lower right corner)
// objects, edits text/expression, font, alignment and formats in the panel
// on the right, adds and deletes objects and bands, previews with the
// report's current data and saves back to the file. Saving first copies the
// file as it was to "<name>.bak" beside it; closing with unsaved changes
// asks "Değişiklikler kaydedilsin mi?". Modal name: "DesignerWindow".

#include "platform/report/Report.h"
#include "platform/report/Template.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QSpinBox;
class QToolBar;

namespace vn::report {

class DesignCanvas;

class DesignerWindow : public vn::ui::Form {
    Q_OBJECT
public:
    DesignerWindow(Report* report, const QString& fileName, QWidget* parent = nullptr);
    ~DesignerWindow() override;

    Template& templ() { return m_t; }
    QString fileName() const { return m_fileName; }
    bool isModified() const { return m_modified; }
    bool savedOnce() const { return m_savedOnce; }

    // Selection: a band (index in Template::allBands()) and an object in it (-1: the band).
    bool selectObject(const QString& name);
    void selectBand(int band);
    Band* selectedBand();
    ReportObject* selectedObject();
    // Where an object lies on the canvas, in canvas pixels.
    QRect objectRectOnCanvas(const QString& name) const;
    QWidget* canvas() const;
    double scale() const;  // canvas pixels per mm

    // Commands (tool bar).
    bool BTNKaydetClick();
    void BTNOnizleClick();
    void addObject(ObjectKind kind);
    void BTNSilClick();
    // Adds a band of the kind; data bands ask for the dataset name through
    // `dataset`. Detail bands and groups go under the selected data band.
    bool addBand(BandKind kind, const QString& dataset = QString());
    void BTNBantSilClick();

    // Property panel (public so that scripts can type into it).
    QLineEdit* edAd = nullptr;
    QPlainTextEdit* edMetin = nullptr;
    QDoubleSpinBox* edSol = nullptr;
    QDoubleSpinBox* edUst = nullptr;
    QDoubleSpinBox* edGenislik = nullptr;
    QDoubleSpinBox* edYukseklik = nullptr;
    QFontComboBox* cbFont = nullptr;
    QDoubleSpinBox* edBoyut = nullptr;
    QCheckBox* chKalin = nullptr;
    QCheckBox* chItalik = nullptr;
    QCheckBox* chAltCizili = nullptr;
    QComboBox* cbHizala = nullptr;
    QComboBox* cbDikeyHizala = nullptr;
    QCheckBox* chSar = nullptr;
    QCheckBox* chUzat = nullptr;
    QLineEdit* edSayiBicimi = nullptr;
    QLineEdit* edTarihBicimi = nullptr;
    QCheckBox* chCerceve = nullptr;
    QComboBox* cbBarkodTuru = nullptr;
    // Band properties
    QDoubleSpinBox* edBantYukseklik = nullptr;
    QLineEdit* edVeriKumesi = nullptr;
    QSpinBox* edSutun = nullptr;
    QLineEdit* edGrupKosulu = nullptr;

    // Called by the canvas.
    void canvasChanged();
    void selectionChanged();

protected:
    bool FormCloseQuery() override;

private:
    void buildPanel(QWidget* panel);
    void loadPanel();
    void applyPanel();
    void markModified();
    Group* groupOf(const Band* band, Band** owner = nullptr);

    Report* m_report;
    QString m_fileName;
    Template m_t;
    DesignCanvas* m_canvas = nullptr;
    QScrollArea* m_scroll = nullptr;
    QToolBar* m_toolBar = nullptr;
    QLabel* m_status = nullptr;
    bool m_modified = false;
    bool m_savedOnce = false;
    bool m_loadingPanel = false;
    friend class DesignCanvas;
    int m_band = -1;
    int m_object = -1;
};

}  // namespace vn::report
