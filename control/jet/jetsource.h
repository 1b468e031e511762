#pragma once

#include "varo_chart_export.h"

#include "db/tabledef.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

namespace varo {

/*!
 * The tables of an old Jet database as the plan conversion reads them: the
 * user tables, each table's columns (name, type, width of a text) and its
 * rows, one value per column in column order. Booleans read as -1 or 0,
 * dates as day serials, a value the row lacks as Null.
 */
class VARO_CHART_EXPORT JetSource
{
public:
    using RowSink = std::function<void(const QVariantList &row)>;

    virtual ~JetSource() = default;

    virtual QStringList tableNames() = 0;
    virtual std::vector<FieldDef> columns(const QString &table) = 0;
    //! Hands every row of \a table to \a sink in stored order.
    virtual void readRows(const QString &table, const RowSink &sink) = 0;
};

} // namespace varo
