#include "model/relationlist.h"

#include "base/vbnumbers.h"

#include <cmath>

namespace relationlist {

double leadingNumber(QStringView entry)
{
    // Most entries are plain digits ended by ";" or a type letter; read those
    // directly and leave blanks, signs, fractions and exponents to Val.
    constexpr qsizetype maxPlainDigits = 9;
    int32_t value = 0;
    qsizetype i = 0;
    for (; i < entry.size() && i < maxPlainDigits && entry[i] >= u'0' && entry[i] <= u'9'; ++i)
        value = value * 10 + (entry[i].unicode() - u'0');
    if (i > 0 && (i == entry.size() || entry[i] == u';' || entry[i] == u'F' || entry[i] == u'S'))
        return value;
    return vb::Val(entry);
}

QString idText(double id)
{
    constexpr double exactLimit = 1e15;
    if (id == std::trunc(id) && std::abs(id) < exactLimit)
        return QString::number(qint64(id));
    return QString::number(id, 'g', 15);
}

QStringView typeOf(QStringView entry, qsizetype idLength)
{
    return idLength >= entry.size() ? QStringView() : entry.mid(idLength, 2);
}

} // namespace relationlist
