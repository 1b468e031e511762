#include "db/dberror.h"

#include <QSqlError>

namespace varo {

DbError DbError::fromSql(const QSqlError &error)
{
    return fromText(error.text());
}

DbError DbError::fromText(const QString &text)
{
    const bool unknownField = text.contains(QStringLiteral("has no column named"))
                              || text.contains(QStringLiteral("no such column"));
    return DbError(unknownField ? UnknownField : EngineFailure, text);
}

} // namespace varo
