/*
 * Turns an errno into a cause and a cause into a sentence for the user. toldOfSystem chains the
 * two, passing strerror's text along as the words. Damaged and NotADatabase have no errno here, so
 * they reach told only from a caller that names them itself.
 */
#include "base/filefailure.h"

#include <cerrno>
#include <cstring>

namespace varo::FileFailure {

Cause ofSystem(int systemError)
{
    switch (systemError) {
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
    // EIO, for one, ends here, so the system's own words are what tells the user more.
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
    // Reached for Unknown alone, since the other cases have returned. With file "a.db" and words
    // "x" it gives "a.db 读写失败（x）"; blank words leave out the brackets.
    const QString failed = name + QStringLiteral(" 读写失败");
    return words.trimmed().isEmpty() ? failed : failed + QStringLiteral("（") + words.trimmed() + QStringLiteral("）");
}

QString toldOfSystem(int systemError, const QString &file)
{
    return told(ofSystem(systemError), file, QString::fromLocal8Bit(std::strerror(systemError)));
}

} // namespace varo::FileFailure
