#pragma once

#include <QFile>
#include <QString>
#include <QList>
#include <variant>

namespace varo {

/*!
 * The text drawing-record file of the drawing layer: "BEGIN", one line per
 * recorded primitive, "EOF", each line ended by CR LF, in the CP936 code
 * page. Each record is its letter followed by its fields, each after a
 * comma: texts in double quotes (a quote inside doubled), numbers in the
 * C locale. The file is always ended: when another is opened, when it is
 * closed, and when the object goes. File errors are ignored, as the mode asks.
 */
class DrawingRecordFile
{
public:
    using Field = std::variant<long long, float, QString>;

    DrawingRecordFile() = default;
    DrawingRecordFile(const DrawingRecordFile &) = delete;
    DrawingRecordFile &operator=(const DrawingRecordFile &) = delete;
    ~DrawingRecordFile();

    //! Ends any open file, then starts \a path afresh with "BEGIN".
    void open(const QString &path);
    //! Writes "EOF" and closes; nothing when no file is open.
    void close();
    bool isOpen() const { return m_file.isOpen(); }

    void write(char letter, const QList<Field> &fields);

private:
    void line(const QString &text);

    QFile m_file;
};

} // namespace varo
