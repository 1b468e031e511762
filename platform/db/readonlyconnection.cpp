#include "platform/db/readonlyconnection.h"

#include <sqlite3.h>

namespace varo {

std::unique_ptr<ReadOnlyConnection> ReadOnlyConnection::open(const QString &path)
{
    sqlite3 *db = nullptr;
    // One thread at a time uses it: it needs no lock of its own around each call.
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    // As long as Qt's driver waits for a lock by default.
    sqlite3_busy_timeout(db, 5000);
    return std::unique_ptr<ReadOnlyConnection>(new ReadOnlyConnection(db));
}

ReadOnlyConnection::~ReadOnlyConnection()
{
    sqlite3_close(m_db);
}

} // namespace varo
