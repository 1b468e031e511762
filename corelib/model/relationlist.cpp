/*
 * Formats a numeric id as text and picks out the two-character type that follows the id in an
 * entry.
 */
#include "model/relationlist.h"

#include <cmath>

namespace varo {

namespace relationlist {

QString idText(double id)
{
    constexpr double exactLimit = 1e15;
    if (id == std::trunc(id) && std::abs(id) < exactLimit)
        return QString::number(qint64(id));
    return QString::number(id, 'g', 15);
}

QStringView typeOf(QStringView entry, qsizetype idLength)
{
    // With idLength 2, "15SS" gives "SS" and "12" an empty view.
    return idLength >= entry.size() ? QStringView() : entry.mid(idLength, 2);
}

} // namespace relationlist

} // namespace varo
