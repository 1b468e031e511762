#include "xml/xmloutput.h"

#include "xml/xmltextwriter.h"

#include "base/vberror.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace varo {

namespace {

[[noreturn]] void refuse(const QString &path, const QString &reason)
{
    // 75: the file or its folder refused the access.
    throw VbError(75, path + QStringLiteral(" 写入失败，没有保存。\n") + reason);
}

//! Forces the open file or folder \a fd to disk; false when it could not be.
bool forceToDisk(int fd)
{
    return fd >= 0 && ::fsync(fd) == 0;
}

//! The rename of a file lasts only once its folder is on disk; the file is in place by then either way.
void forceFolderToDisk(const QString &file)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        forceToDisk(fd);
        ::close(fd);
    }
}

} // namespace

QString writeXmlText(const std::function<void(XmlTextWriter &)> &write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    XmlTextWriter writer(buffer);
    write(writer);
    writer.finish();
    buffer.close();
    return QString::fromUtf8(bytes);
}

void writeXmlFile(const QString &path, const std::function<void(XmlTextWriter &)> &write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        refuse(path, file.errorString());
    XmlTextWriter writer(file);
    write(writer);
    if (!writer.finish() || !file.flush() || !forceToDisk(file.handle())) {
        const QString reason = file.errorString();
        file.cancelWriting();
        refuse(path, reason);
    }
    if (!file.commit())
        refuse(path, file.errorString());
    forceFolderToDisk(path);
}

} // namespace varo
