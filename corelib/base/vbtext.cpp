/*
 * Maps 1-based, case-blind search and replace onto QString's 0-based calls.
 */
#include "vbtext.h"

namespace varo {

namespace vb {

int InStrText(int start, QStringView text, QStringView find)
{
    if (start < 1)
        start = 1;
    if (start > text.size() + 1)
        return 0;
    // indexOf gives -1 when nothing matches, which becomes 0.
    return int(text.indexOf(find, start - 1, Qt::CaseInsensitive)) + 1;
}

QString ReplaceText(const QString &text, const QString &find, const QString &replacement)
{
    // QString would insert the replacement around every character.
    if (find.isEmpty())
        return text;
    QString result = text;
    return result.replace(find, replacement, Qt::CaseInsensitive);
}

} // namespace vb

} // namespace varo
