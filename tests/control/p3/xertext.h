#pragma once

#include "base/vberror.h"

#include <QString>

namespace varo {

/*!
 * An XER file's text from \a body written with "|" for the tab: the header
 * line, \a body's lines, then the end mark.
 */
inline QString XerText(const QString &body)
{
    QString text = QStringLiteral("ERMHDR|8.0|2026-12-01|Project\n") + body + QStringLiteral("\n%E\n");
    return text.replace(u'|', u'\t');
}

//! The description of the invalid argument (5) \a call raises; "(none)" when it raises none, the number for another.
template<typename Call>
QString RefusalOf(Call &&call)
{
    try {
        call();
    } catch (const VbError &e) {
        return e.number() == VbError::InvalidArgument ? e.description() : QString::number(e.number());
    }
    return QStringLiteral("(none)");
}

} // namespace varo
