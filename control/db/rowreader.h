#pragma once

#include "varo_chart_export.h"

#include "db/sqlvalue.h"

#include "db/sqlitecalls.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <span>

namespace varo {

class Database;

/*!
 * The rows of one query run straight on a database's SQLite connection, read
 * forward, for tables read whole (the works of a plan): each value comes as
 * SQLite holds it, without a QVariant per value. A column the query does
 * not return reads as Null; column names compare without regard to case.
 * It must be gone before its database is closed.
 */
class VARO_CHART_EXPORT RowReader
{
public:
    //! Prepares \a sql and binds \a params in order; raises the engine's error.
    RowReader(Database &db, const QString &sql, std::span<const SqlValue> params = {});

    //! Moves to the next row (the first on the first call); false past the last. Raises the engine's error.
    bool next();
    //! The position of column \a name, -1 when the query has none.
    int column(const QString &name) const;
    //! How a value is held, where value() gives it as another kind or not as held.
    enum class Held {
        AsRead,
        //! A BLOB, read as a text.
        Blob,
        //! A text whose bytes are no well-formed UTF-8, read with U+FFFD in place of what is ill-formed.
        InvalidText,
    };

    /*!
     * The value of \a column in the current row; Null for -1. A text reads
     * as the UTF-8 SQLite holds, every character as written; one that is no
     * well-formed UTF-8 raises, naming the column. A BLOB reads as the text
     * its bytes hold in UTF-8, as QVariant turns the bytes Qt's driver gives
     * into a text.
     */
    SqlValue value(int column) const;
    //! As value(), telling in \a held how the column holds it, and raising for no text.
    SqlValue value(int column, Held &held) const;
    /*!
     * The kind of value value() gives of \a column, telling in \a held how
     * the column holds it, without building the value: a text's bytes are
     * looked at, not converted.
     */
    SqlValue::Kind kind(int column, Held &held) const;
    //! The value of \a column as SQLite gives it as a real, without building a value.
    double real(int column) const;
    //! The value of \a column as a Recordset gives it (a BLOB as bytes); raises for no text.
    QVariant variant(int column) const;
    //! The value of \a column as SQLite gives it as a whole number, without building a value (rowids).
    int64_t integer(int column) const;

private:
    sqlite3 *m_db = nullptr;
    sqlitecalls::OwnedStatement m_statement;
    bool m_done = false;
};

} // namespace varo
