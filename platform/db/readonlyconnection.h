#pragma once

#include <QString>
#include <memory>

struct sqlite3;

namespace varo {

/*!
 * A further SQLite connection to a database file, opened read-only, for
 * reading on another thread beside the first connection (part of a table,
 * or what a copy copies). It sees what is committed: only a connection
 * outside a transaction on that file sees the same. One thread at a time
 * may use it.
 */
class ReadOnlyConnection
{
public:
    //! The connection to the file at \a path; none when it cannot be opened.
    static std::unique_ptr<ReadOnlyConnection> open(const QString &path);
    ~ReadOnlyConnection();
    ReadOnlyConnection(const ReadOnlyConnection &) = delete;
    ReadOnlyConnection &operator=(const ReadOnlyConnection &) = delete;

    sqlite3 *handle() const { return m_db; }

private:
    explicit ReadOnlyConnection(sqlite3 *db) : m_db(db) {}

    sqlite3 *m_db;
};

} // namespace varo
