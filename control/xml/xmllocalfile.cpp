#include "xml/xmllocalfile.h"

#include "base/filefailure.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace varo {

QString openLocalXmlFile(const QString &path, QFile &file)
{
    if (path.contains(QStringLiteral("://")))
        return QStringLiteral("只读入本机的文件，不读入网址: ") + path;
    if (const QFileInfo info(path); info.exists() && !info.isFile())
        return QStringLiteral("不是文件: ") + path;
    // Opened here, so that the system's reason is at hand to tell in words of our own.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return error == ENOENT ? QStringLiteral("找不到文件 ") + path : FileFailure::toldOfSystem(error, path);
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return FileFailure::told(FileFailure::Cause::Unknown, path, QString());
    }
    return {};
}

} // namespace varo
