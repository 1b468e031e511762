#include "db/recordset.h"

namespace varo {

Recordset::Recordset(QSqlQuery query) : m_query(std::move(query)), m_record(m_query.record()) {}

bool Recordset::next()
{
    return m_query.next();
}

int Recordset::column(const QString &name) const
{
    return m_record.indexOf(name);
}

QVariant Recordset::value(int column) const
{
    return column < 0 ? QVariant() : m_query.value(column);
}

QVariant Recordset::value(const QString &name) const
{
    return value(column(name));
}

} // namespace varo
