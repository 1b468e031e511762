#pragma once

#include "varo_core_export.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace varo {

/*!
 * An INI file read and written as Windows private profiles are: "[section]"
 * headers and "key=value" lines, section and key names compared without
 * regard to case and with surrounding blanks ignored, the first of duplicate
 * sections or keys winning, values read trimmed and without one pair of
 * enclosing quotes. The file's text is in the system code page.
 *
 * Every line that is not touched stays as it was, byte for byte: comments
 * (";"), blank lines, lines before the first section and lines the format
 * does not know. A new key goes after the last key of its section, a new
 * section at the end; new lines take the file's own line ending (CR LF for
 * a new file).
 *
 * Names and values that would change the file's structure when written
 * (line breaks anywhere, "=" in a key, a key starting with "[" or ";") are
 * refused rather than written.
 */
class VARO_CORE_EXPORT IniDocument
{
public:
    //! Reads \a path. A missing file gives an empty document; false when
    //! the file exists but cannot be read.
    bool load(const QString &path);
    //! Writes the document to \a path, replacing the old file only once
    //! everything is written. False when it could not be written.
    bool save(const QString &path) const;

    std::optional<QString> value(QStringView section, QStringView key) const;
    //! Sets \a key in \a section, adding either as needed.
    bool setValue(const QString &section, const QString &key, const QString &value);
    //! Adds \a section unless it is there.
    bool addSection(const QString &section);
    //! True when the key was there.
    bool removeKey(QStringView section, QStringView key);
    //! Removes the section with all its lines; true when it was there.
    bool removeSection(QStringView section);

    bool hasSection(QStringView section) const { return findSection(section) >= 0; }
    //! Section names as written, in file order.
    QStringList sections() const;
    //! Keys and values of \a section, in file order, values as value() reads them.
    QList<std::pair<QString, QString>> entries(QStringView section) const;

private:
    struct Line
    {
        enum Kind { Other, Section, Entry };
        QByteArray raw; // with its own line ending, if it had one
        Kind kind = Other;
        QString name;
        QString value;
    };

    static Line parse(const QByteArray &raw);
    Line makeLine(const QString &text) const;
    qsizetype findSection(QStringView section) const;
    //! One past the last line of the section whose header is at \a header.
    qsizetype sectionEnd(qsizetype header) const;
    qsizetype findEntry(qsizetype header, QStringView key) const;
    void insertLine(qsizetype at, const QString &text);
    QByteArray lineEnding() const;

    QList<Line> m_lines;
};

} // namespace varo
