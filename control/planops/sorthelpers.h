#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace varo {

/*!
 * Sorts \a values in place by binary insertion into an ordered list, then
 * writes them back ascending for the direction "up" or descending for
 * "down" (either in any letter case). Another direction leaves the values
 * as they were. An empty array raises 9 and stays as it was.
 */
VARO_CHART_EXPORT void SortDoubleArray(std::vector<double> &values, const QString &direction);

/*!
 * As SortDoubleArray for text \a keys, compared without regard to letter
 * case in the locale's order, moving the parallel \a ids along with them.
 * \a ids must be as long as \a keys (raises 9 otherwise, changing nothing).
 */
VARO_CHART_EXPORT void SortKeysWithIds(QStringList &keys, std::vector<int32_t> &ids, const QString &direction);

} // namespace varo
