#pragma once

#include "varo_chart_export.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace varo {

/*!
 * The rows of one query, read forward. A column's value is Null when the row
 * holds none; a column the query does not return reads as Null too, so a
 * reader of old files needs no test of its own for a missing column.
 * Column names compare without regard to case.
 */
class VARO_CHART_EXPORT Recordset
{
public:
    explicit Recordset(QSqlQuery query);

    //! Moves to the next row (the first on the first call); false past the last.
    bool next();
    //! The position of column \a name, -1 when the query has none.
    int column(const QString &name) const;
    QVariant value(int column) const;
    QVariant value(const QString &name) const;

private:
    QSqlQuery m_query;
    QSqlRecord m_record;
};

} // namespace varo
