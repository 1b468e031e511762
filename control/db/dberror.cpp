#include "db/dberror.h"

#include <QSqlError>

namespace varo {

DbError::DbError(int number, const QString &message, const QString &detail)
    : VbError(number, detail.isEmpty() ? message : message + u'\n' + detail), m_detail(detail)
{
}

QString DbError::detailOf(const VbError &error)
{
    const auto *failure = dynamic_cast<const DbError *>(&error);
    return failure && !failure->m_detail.isEmpty() ? failure->m_detail : error.description();
}

DbError DbError::fromSql(const QSqlError &error)
{
    return fromText(error.text());
}

DbError DbError::fromText(const QString &text)
{
    const bool unknownField = text.contains(QStringLiteral("has no column named"))
                              || text.contains(QStringLiteral("no such column"));
    return DbError(unknownField ? UnknownField : EngineFailure, QStringLiteral("数据库操作失败。"), text);
}

} // namespace varo
