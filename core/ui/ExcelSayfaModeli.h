#pragma once

// The listed rows of an open sheet for a QTableView, cells as text: the
// grids of the Excel import windows. The sheet and the row list stay the
// window's; yenile() after the list changed.
//
//   m_model = new TExcelSayfaModeli(this);
//   GrdExcel->setModel(m_model);
//   m_model->ayarla(&*m_sayfa, &m_satirlar);

#include "platform/sys/Spreadsheet.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

class TExcelSayfaModeli : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void ayarla(const vn::sys::Sheet* sayfa, const QList<int>* satirlar);
    void yenile();
    int rowCount(const QModelIndex& p = {}) const override;
    int columnCount(const QModelIndex& p = {}) const override;
    QVariant data(const QModelIndex& i, int rol) const override;
    QVariant headerData(int s, Qt::Orientation o, int rol) const override;

private:
    const vn::sys::Sheet* m_sayfa = nullptr;
    const QList<int>* m_satirlar = nullptr;
    QStringList m_basliklar;
};
