/*
 * Takes apart and builds dotted work codes whose segments are three digits wide.
 */
#include "wbscodes.h"

namespace varo::wbs {

bool isWithin(const QString &code, const QString &prefix)
{
    if (prefix.isEmpty() || !code.startsWith(prefix, Qt::CaseInsensitive))
        return false;
    return code.size() == prefix.size() || code.at(prefix.size()) == u'.';
}

QString prefixOf(const QString &code)
{
    // Only the digits go: "001.002" gives "001.".
    return code.left(code.size() - 3);
}

int positionOf(const QString &code)
{
    return code.right(3).toInt();
}

QString segment(int position)
{
    // Position 7 gives "007"; 1000 would take four digits.
    return QStringLiteral("%1").arg(position, 3, 10, QLatin1Char('0'));
}

} // namespace varo::wbs
