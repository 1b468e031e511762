/*
 * Turns a failure reported by Qt's driver or by SQLite itself into a DbError. Both ways in have
 * FailureCause word the cause, then meet in ofStatement, which picks the number.
 */
#include "db/dberror.h"

#include "db/failurecause.h"

#include <QSqlError>
#include <sqlite3.h>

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
    return ofStatement(error.text(), FailureCause::ofEngine(error.nativeErrorCode().toInt(), 0, QString(), error.text()));
}

DbError DbError::fromEngine(sqlite3 *db)
{
    // Copied into a QString at once, since a later call on the connection may overwrite SQLite's
    // text.
    const QString text = QString::fromUtf16(static_cast<const char16_t *>(sqlite3_errmsg16(db)));
    const QString file = QString::fromUtf8(sqlite3_db_filename(db, "main"));
    return ofStatement(text, FailureCause::ofEngine(sqlite3_extended_errcode(db), sqlite3_system_errno(db), file, text));
}

DbError DbError::ofStatement(const QString &engineText, const QString &cause)
{
    // Told by SQLite's English wording, as its result code for a missing column is the general
    // SQLITE_ERROR: "no such column: x" gives UnknownField.
    const bool unknownField = engineText.contains(QStringLiteral("has no column named"))
                              || engineText.contains(QStringLiteral("no such column"));
    return DbError(unknownField ? UnknownField : EngineFailure, QStringLiteral("数据库操作失败。"), cause);
}

} // namespace varo
