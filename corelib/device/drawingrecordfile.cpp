/*
 * Writes drawing primitives as lines of text, one record each, between a BEGIN and an EOF line.
 * While no file is open, records are dropped silently, also after a failed open.
 */
#include "device/drawingrecordfile.h"

#include "base/vbnumbers.h"
#include "device/gfxtypes.h"
#include "device/ansitext.h"

namespace varo {

DrawingRecordFile::~DrawingRecordFile()
{
    close();
}

void DrawingRecordFile::open(const QString &path)
{
    // The earlier file gets its EOF line before m_file takes the new name.
    close();
    m_file.setFileName(path);
    if (m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        line(QStringLiteral("BEGIN"));
}

void DrawingRecordFile::close()
{
    if (!m_file.isOpen())
        return;
    line(QStringLiteral("EOF"));
    m_file.close();
}

// Letter L with 3, 1.5 and the text a"b gives L,3,1.5,"a""b", so commas and quotes inside texts
// stay readable.
void DrawingRecordFile::write(char letter, const QList<Field> &fields)
{
    if (!m_file.isOpen())
        return;
    QString text(QChar::fromLatin1(letter));
    for (const Field &field : fields) {
        text += u',';
        if (const auto *n = std::get_if<long long>(&field))
            text += QString::number(*n);
        else if (const auto *f = std::get_if<float>(&field))
            text += vb::singleText(*f);
        else
            text += u'"' + QString(std::get<QString>(field)).replace(u'"', QStringLiteral("\"\"")) + u'"';
    }
    line(text);
}

void DrawingRecordFile::line(const QString &text)
{
    m_file.write(wmf::ansitext::encode(text + QStringLiteral("\r\n"), gfx::GB2312_CHARSET));
}

} // namespace varo
