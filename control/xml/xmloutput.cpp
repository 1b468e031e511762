#include "xml/xmloutput.h"

#include "xml/xmltextwriter.h"

#include "base/vberror.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <vector>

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

/*!
 * Keeps what is written as the chunks it came in, decoded into a string
 * of its final size: a growing array would copy the whole text at each
 * doubling, and a large text is dear to copy.
 */
class ChunkDevice : public QIODevice
{
public:
    ChunkDevice() { open(QIODevice::WriteOnly); }

    //! The writer sends whole characters in each chunk, so each chunk decodes on its own.
    QString text() const
    {
        qsizetype bytes = 0;
        for (const QByteArray &chunk : m_chunks)
            bytes += chunk.size();
        QString text;
        // UTF-8 takes at least one byte for every UTF-16 unit.
        text.reserve(bytes);
        for (const QByteArray &chunk : m_chunks)
            text.append(QString::fromUtf8(chunk));
        return text;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        m_chunks.emplace_back(data, size);
        return size;
    }

private:
    std::vector<QByteArray> m_chunks;
};

} // namespace

QString writeXmlText(const std::function<void(XmlTextWriter &)> &write)
{
    ChunkDevice device;
    XmlTextWriter writer(device);
    write(writer);
    writer.finish();
    return device.text();
}

void writeXmlFile(const QString &path, const std::function<void(XmlTextWriter &)> &write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        refuse(path, file.errorString());
    XmlTextWriter writer(file);
    try {
        write(writer);
    } catch (const VbError &error) {
        refuse(path, error.description());
    }
    if (!writer.finish() || !file.flush())
        refuse(path, file.errorString());
    if (!forceToDisk(file.handle()))
        refuse(path, QStringLiteral("无法将文件写入磁盘：") + QString::fromLocal8Bit(std::strerror(errno)));
    if (!file.commit())
        refuse(path, file.errorString());
    forceFolderToDisk(path);
}

} // namespace varo
