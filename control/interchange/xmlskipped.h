#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace varo {

class XmlFieldRange;

/*!
 * What a reader of the XML plan document passed over: each value that is
 * none of its member (or outside what the plan can hold, or too long for
 * the column that keeps it) and each
 * item or work left out, with its element and line, so that the user is
 * told of all of them in one message and nothing is passed over in silence.
 */
class VARO_CHART_EXPORT XmlSkipped
{
public:
    //! The text \a value of the element \a element on line \a line (0 when not known) is none of its member.
    void value(int64_t line, QStringView element, QStringView value);
    //! The text \a value of \a element on line \a line is a value the plan cannot hold: outside \a range.
    void outOfRange(int64_t line, QStringView element, QStringView value, const XmlFieldRange &range);
    //! The text of \a element on line \a line is longer than the \a most characters its column keeps.
    void tooLong(int64_t line, QStringView element, qsizetype most);
    //! Something else of \a element on line \a line was passed over, for \a why.
    void other(int64_t line, QStringView element, const QString &why);
    //! Takes over what \a later passed over.
    void append(const XmlSkipped &later);

    bool isEmpty() const { return m_entries.empty(); }
    //! One line each, in document order.
    QStringList lines() const;
    //! The message for the user: \a heading, then the lines.
    QString message(const QString &heading) const;

private:
    struct Entry
    {
        int64_t line;
        QString text;
    };
    void add(int64_t line, QStringView element, const QString &what);

    std::vector<Entry> m_entries;
};

} // namespace varo
