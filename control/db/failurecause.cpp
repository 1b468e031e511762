#include "db/failurecause.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>

namespace varo::FailureCause {

namespace {

enum class Cause { Unknown, DiskFull, ReadOnly, NotAFile, NoPermission, Damaged, NotADatabase, Locked, Missing };

Cause causeOfSystem(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: // beyond the largest file the system lets this process write
        return Cause::DiskFull;
    case EROFS:
        return Cause::ReadOnly;
    case EISDIR:
    case ENXIO:
    case ENODEV:
    case ESPIPE:
        return Cause::NotAFile;
    case EACCES:
    case EPERM:
        return Cause::NoPermission;
    case ENOENT:
        return Cause::Missing;
    case EBUSY:
    case ETXTBSY:
        return Cause::Locked;
    default:
        return Cause::Unknown;
    }
}

Cause causeOfEngine(int code, int systemError)
{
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
        return causeOfSystem(systemError);
    default:
        return Cause::Unknown;
    }
}

QString told(Cause cause, const QString &file, const QString &words)
{
    const QString name = file.isEmpty() ? QStringLiteral("数据库") : file;
    switch (cause) {
    case Cause::DiskFull:
        return QStringLiteral("磁盘空间不足，不能写入 ") + name;
    case Cause::ReadOnly:
        return name + QStringLiteral(" 是只读的，不能写入");
    case Cause::NotAFile:
        return name + QStringLiteral(" 不是普通文件");
    case Cause::NoPermission:
        return QStringLiteral("没有读写 ") + name + QStringLiteral(" 的权限");
    case Cause::Damaged:
        return name + QStringLiteral(" 已损坏");
    case Cause::NotADatabase:
        return name + QStringLiteral(" 不是数据库文件");
    case Cause::Locked:
        return name + QStringLiteral(" 正被别的程序使用");
    case Cause::Missing:
        return QStringLiteral("找不到 ") + name;
    case Cause::Unknown:
        break;
    }
    const QString failed = name + QStringLiteral(" 读写失败");
    return words.trimmed().isEmpty() ? failed : failed + QStringLiteral("（") + words.trimmed() + QStringLiteral("）");
}

} // namespace

QString ofEngine(int code, int systemError, const QString &file, const QString &engineText)
{
    return told(causeOfEngine(code, systemError), file, engineText);
}

QString ofSystem(int systemError, const QString &file)
{
    return told(causeOfSystem(systemError), file, QString::fromLocal8Bit(std::strerror(systemError)));
}

int lookupError(const QString &file)
{
    struct stat status {};
    if (::stat(QFile::encodeName(file).constData(), &status) == 0)
        return 0;
    return errno == EACCES || errno == EPERM ? errno : ENOENT;
}

} // namespace varo::FailureCause
