#pragma once

#include "varo_chart_export.h"

#include <QList>
#include <QPageSize>
#include <cstdint>

/*!
 * The paper numbers the system printers' papers carry, both ways. A paper
 * Windows numbers keeps its Windows number (9 A4); a size Windows has no
 * number for gets one of our own: 1000 plus Qt's id of the size when Qt
 * knows it (A0 is 1003), else 2000 plus its position in its printer's list.
 * 256, the size the user types in, is no printer paper and maps to none.
 */
namespace varo::papernumbers {

//! The number of \a size, the paper at \a position of its printer's list.
VARO_CHART_EXPORT int16_t numberOf(const QPageSize &size, qsizetype position);
//! The paper of \a number on a printer offering \a printerSizes; an invalid
//! size when the number names none.
VARO_CHART_EXPORT QPageSize pageSizeOf(int16_t number, const QList<QPageSize> &printerSizes);

} // namespace varo::papernumbers
