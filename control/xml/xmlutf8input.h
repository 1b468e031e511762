#pragma once

#include <QString>
#include <QStringConverter>
#include <QStringView>
#include <optional>

class QIODevice;

namespace varo {

/*!
 * A document's text as UTF-8, in pieces, for XmlScanner: a text given as
 * a QString is encoded piece by piece, a device's bytes pass as they are
 * when they are UTF-8 and are recoded otherwise (a byte-order mark, UTF-16
 * without one, or the encoding the XML declaration names). The device or
 * text must outlive the input.
 */
class XmlUtf8Input
{
public:
    explicit XmlUtf8Input(QStringView text);
    explicit XmlUtf8Input(QIODevice &device);

    //! Writes at most \a most bytes (at least 16) to \a to: their count, 0 at the end, -1 on failure (error()).
    qsizetype read(char *to, qsizetype most);
    //! Why the last read failed.
    const QString &error() const { return m_error; }

private:
    qsizetype fail(const QString &reason);
    //! The encoding of the device's text, from its first bytes; false when it is none Qt can read.
    bool chooseEncoding();
    qsizetype recode(char *to, qsizetype most);

    QIODevice *m_device = nullptr;
    QStringView m_text;
    bool m_started = false;
    std::optional<QStringDecoder> m_decoder;
    QStringEncoder m_encoder {QStringConverter::Utf8};
    QString m_error;
};

} // namespace varo
