/*
 * Checks a row's cell count on adding and splits the row only on request.
 */
#include "p3/xertable.h"

namespace varo {

QList<QStringView> XerTable::cells(qsizetype row) const
{
    QList<QStringView> cells = m_rows[size_t(row)].split(u'\t');
    cells.resize(m_fields.size());
    return cells;
}

bool XerTable::addRow(QStringView cells)
{
    // Two tabs make three cells, so three fields admit at most two tabs.
    if (cells.count(u'\t') >= m_fields.size())
        return false;
    m_rows.push_back(cells);
    return true;
}

} // namespace varo
