#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>

namespace varo {

//! A works-changed report as the tests write it down: "works all", or the ids in order.
inline QString worksReport(const QList<int32_t> &ids, bool all)
{
    if (all)
        return QStringLiteral("works all");
    QList<int32_t> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    QStringList names;
    for (int32_t id : sorted)
        names << QString::number(id);
    return QStringLiteral("works ") + names.join(u' ');
}

} // namespace varo
