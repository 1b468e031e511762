#pragma once

#include "varo_chart_export.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace varo {

/*!
 * One table of an XER file: its field names ("%F") and its rows ("%R"),
 * each row kept as a view of its line in the file's text, which the
 * XerFile holding the table owns. Cells are split out only when asked for,
 * so a reader pays for the rows and columns it uses.
 */
class VARO_CHART_EXPORT XerTable
{
public:
    explicit XerTable(QString name) : m_name(std::move(name)) {}

    const QString &name() const { return m_name; }
    const QStringList &fields() const { return m_fields; }
    qsizetype rowCount() const { return qsizetype(m_rows.size()); }

    //! The position of field \a field, -1 when the table has none.
    qsizetype column(QStringView field) const { return m_fields.indexOf(field); }
    //! The cells of row \a row (0-based), as many as there are fields; a short row ends in empty cells.
    QList<QStringView> cells(qsizetype row) const;

    void setFields(QStringList fields) { m_fields = std::move(fields); }
    //! Adds a row from the cells of its line after "%R"; false when it holds more cells than the table has fields.
    bool addRow(QStringView cells);

private:
    QString m_name;
    QStringList m_fields;
    std::vector<QStringView> m_rows;
};

} // namespace varo
