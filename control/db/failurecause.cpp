/*
 * Sorts SQLite's result codes into the causes FileFailure can put into words, and passes the
 * system's errors on to it.
 */
#include "db/failurecause.h"

#include "base/filefailure.h"

#include <QFile>

#include <cerrno>
#include <sqlite3.h>
#include <sys/stat.h>

namespace varo::FailureCause {

namespace {

using FileFailure::Cause;

Cause causeOfEngine(int code, int systemError)
{
    // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xff is 10, SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_FULL:
        return Cause::DiskFull;
    case SQLITE_READONLY:
        return Cause::ReadOnly;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return Cause::NoPermission;
    case SQLITE_CORRUPT:
        return Cause::Damaged;
    case SQLITE_NOTADB:
        return Cause::NotADatabase;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Cause::Locked;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        // What failed beneath: the disk full, a folder in place of the file.
        return FileFailure::ofSystem(systemError);
    default:
        return Cause::Unknown;
    }
}

} // namespace

QString ofEngine(int code, int systemError, const QString &file, const QString &engineText)
{
    return FileFailure::told(causeOfEngine(code, systemError), file, engineText);
}

QString ofSystem(int systemError, const QString &file)
{
    return FileFailure::toldOfSystem(systemError, file);
}

int lookupError(const QString &file)
{
    struct stat status {};
    if (::stat(QFile::encodeName(file).constData(), &status) == 0)
        return 0;
    // Only a refusal keeps its own errno; another reason, such as ENOTDIR for a file in the place
    // of a folder, becomes ENOENT.
    return errno == EACCES || errno == EPERM ? errno : ENOENT;
}

} // namespace varo::FailureCause
