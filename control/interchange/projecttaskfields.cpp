#include "interchange/projecttaskfields.h"

#include "base/vbnumbers.h"

#include <QStringList>
#include <cmath>

namespace varo {

namespace ProjectTaskFields {

QString wbs(QStringView code)
{
    QStringList parts;
    for (const QStringView part : code.split(u'.')) {
        bool numeric = false;
        const qlonglong value = part.toLongLong(&numeric);
        parts.append(numeric && value >= 0 ? vb::Format(value, u"000") : part.toString());
    }
    return parts.join(u'.');
}

Constraint constraint(int32_t type, double date, double start)
{
    switch (type) {
    case 0:
        return {};
    case 2:
    case 4:
        return {1, std::floor(date)};
    case 7:
        return {2, std::floor(date)};
    default:
        return {1, std::floor(start)};
    }
}

int16_t power(int32_t priority)
{
    const int32_t level = priority / 100;
    return priority >= 0 && level >= 5 && level <= 8 ? int16_t(9 - level) : int16_t(5);
}

} // namespace ProjectTaskFields

} // namespace varo
