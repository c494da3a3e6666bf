/*
 * Maps grid rows to sheet rows through a list of row numbers that the owner keeps and changes.
 * Neither the sheet nor the list is copied, so both must outlive their use here, and the owner has
 * to call ayarla() for another sheet and yenile() after editing the list.
 */
#include "core/ui/ExcelSayfaModeli.h"

#include "core/ExcelSayfa.h"

void TExcelSayfaModeli::ayarla(const vn::sys::Sheet* sayfa, const QList<int>* satirlar)
{
    beginResetModel();
    m_sayfa = sayfa;
    m_satirlar = satirlar;
    m_basliklar = sayfa ? sayfa->columnNames() : QStringList();
    endResetModel();
}

void TExcelSayfaModeli::yenile()
{
    // A full reset, since a search can change the number and the order of rows together; views
    // drop their selection with it.
    beginResetModel();
    endResetModel();
}

int TExcelSayfaModeli::rowCount(const QModelIndex& p) const
{
    // A table has no child rows, so a valid parent gives 0.
    return p.isValid() || !m_sayfa || !m_satirlar ? 0 : int(m_satirlar->size());
}

int TExcelSayfaModeli::columnCount(const QModelIndex& p) const
{
    return p.isValid() || !m_sayfa ? 0 : int(m_basliklar.size());
}

QVariant TExcelSayfaModeli::data(const QModelIndex& i, int rol) const
{
    if (!i.isValid() || !m_sayfa || !m_satirlar || (rol != Qt::DisplayRole && rol != Qt::TextAlignmentRole))
        return {};
    // Grid row 0 with a list starting at 7 reads sheet row 7.
    const vn::sys::Cell& h = m_sayfa->cell(m_satirlar->at(i.row()), i.column());
    if (rol == Qt::TextAlignmentRole)
        return h.type == vn::sys::CellType::Number ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    // Line breaks in a cell stay on one line in the grid.
    return TExcelSayfa::Metin(h).replace(u'\n', u' ');
}

QVariant TExcelSayfaModeli::headerData(int s, Qt::Orientation o, int rol) const
{
    if (rol != Qt::DisplayRole)
        return {};
    if (o == Qt::Horizontal)
        return m_basliklar.value(s);
    // Shows the row's place in the sheet counted from 1, not its place in the list: entry 7 is
    // titled 8.
    return m_satirlar && s < m_satirlar->size() ? QVariant(m_satirlar->at(s) + 1) : QVariant();
}
