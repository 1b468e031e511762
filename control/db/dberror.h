#pragma once

#include "varo_chart_export.h"

#include "base/vberror.h"

class QSqlError;
struct sqlite3;

namespace varo {

/*!
 * A failed database operation, numbered as the old engine numbered the
 * failures callers test for. The description is the system's own message;
 * what the engine or the system said, in its own words, follows it on a
 * line of its own as the detail.
 */
class VARO_CHART_EXPORT DbError : public VbError
{
public:
    enum Code {
        EngineFailure = 3000,
        DatabaseDamaged = 3049,
        CannotOpen = 3051,
        UnknownField = 3127,
        DatabaseExists = 3204,
        UnrecognizedFormat = 3343,
    };

    using VbError::VbError;
    //! \a message followed by \a detail, when there is one, on the next line.
    DbError(int number, const QString &message, const QString &detail);

    //! What \a error says besides the system's own message: a DbError's detail, else the whole description.
    static QString detailOf(const VbError &error);
    //! The error of a failed statement of Qt's driver: a named column the table lacks gives UnknownField.
    static DbError fromSql(const QSqlError &error);
    /*!
     * The error of the latest failure on \a db, its cause told in the user's
     * words (FailureCause) as the detail: a named column the table lacks
     * gives UnknownField.
     */
    static DbError fromEngine(sqlite3 *db);

private:
    static DbError ofStatement(const QString &engineText, const QString &cause);

    QString m_detail;
};

} // namespace varo
