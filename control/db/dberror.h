#pragma once

#include "varo_chart_export.h"

#include "base/vberror.h"

class QSqlError;

namespace varo {

/*!
 * A failed database operation, numbered as the old engine numbered the
 * failures callers test for; the description is the driver's own text.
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

    //! The error of a failed statement: a named column the table lacks gives UnknownField.
    static DbError fromSql(const QSqlError &error);
    //! The error of the engine's message \a text.
    static DbError fromText(const QString &text);
};

} // namespace varo
