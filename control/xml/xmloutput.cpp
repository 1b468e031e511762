#include "xml/xmloutput.h"

#include "xml/xmltextwriter.h"

#include "base/filereplacement.h"
#include "base/vberror.h"

#include <vector>

namespace varo {

namespace {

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
    // 75: the file or its folder refused the access.
    FileReplacement file(path);
    if (!file.open())
        throw VbError(75, file.failure());
    XmlTextWriter writer(file.device());
    try {
        write(writer);
    } catch (const VbError &error) {
        throw VbError(75, path + QStringLiteral(" 写入失败，没有保存。\n") + error.description());
    }
    // A write the file refused is told by the commit, which then leaves the old file as it was.
    writer.finish();
    if (!file.commit())
        throw VbError(75, file.failure());
}

} // namespace varo
