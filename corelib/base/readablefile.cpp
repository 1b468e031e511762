#include "base/readablefile.h"

#include "base/filefailure.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varo {

QString OpenReadableFile(const QString &path, QFile &file)
{
    // Opened here, so that the system's reason is at hand to tell in words of our own; without waiting for a
    // writer, should the path be a pipe.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        return error == ENOENT ? QStringLiteral("找不到文件 ") + path : FileFailure::toldOfSystem(error, path);
    }
    // A folder opens for reading too, and a pipe or a device could be read for ever.
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return FileFailure::told(FileFailure::Cause::NotAFile, path, QString());
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return FileFailure::told(FileFailure::Cause::Unknown, path, QString());
    }
    return {};
}

} // namespace varo
