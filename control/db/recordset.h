#pragma once

#include "varo_chart_export.h"

#include "db/sqlitecalls.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace varo {

class Database;

/*!
 * The rows of one query, read forward. A column's value is Null when the row
 * holds none; a column the query does not return reads as Null too, so a
 * reader of old files needs no test of its own for a missing column.
 * Column names compare without regard to case.
 *
 * It runs straight on the database's SQLite connection and binds and reads
 * texts as the UTF-8 the database keeps, so every character comes back as
 * written (Qt's driver, which works in UTF-16, would turn U+FFFE and U+FFFF
 * into U+FFFD). Values come as Qt's driver gives them: a whole number as a
 * qlonglong, a real as a double, a BLOB as a QByteArray, Null as a null
 * text, and a column the query does not return (or no row) as an invalid
 * QVariant. It must be gone before its database is closed.
 */
class VARO_CHART_EXPORT Recordset
{
public:
    //! Prepares \a sql, binds \a params in order and steps to the first row; raises the engine's error.
    Recordset(Database &db, const QString &sql, const QVariantList &params = {});

    //! Moves to the next row (the first on the first call); false past the last.
    bool next();
    //! The position of column \a name, -1 when the query has none.
    int column(const QString &name) const;
    //! Raises for a text that is no well-formed UTF-8, naming the column.
    QVariant value(int column) const;
    QVariant value(const QString &name) const;

private:
    //! Steps the statement: true on a row; raises the engine's error.
    bool step();

    sqlite3 *m_db = nullptr;
    sqlitecalls::OwnedStatement m_statement;
    //! The first row is stepped to at once, as Qt's driver does, so a failing query raises where it is opened.
    bool m_firstRow = false;
    bool m_started = false;
    bool m_done = false;
};

} // namespace varo
