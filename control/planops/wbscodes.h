#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <QStringView>

namespace varo::wbs {

//! True when \a code is \a prefix or lies below it ("001" holds "001.002", not "0010"); letter case aside.
bool isWithin(const QString &code, const QString &prefix);
//! \a code without its last segment: ends with "." below the top level, empty at the top.
QString prefixOf(const QString &code);
//! The number the last segment of \a code gives.
int positionOf(const QString &code);
//! \a position as a three-digit segment.
QString segment(int position);
/*!
 * True when \a code comes before \a other in outline order: segment by
 * segment, a longer segment the greater (999 before 1000, where text
 * order would put 1000 first), and a code before the codes below it.
 */
VARO_CHART_EXPORT bool precedes(QStringView code, QStringView other);

} // namespace varo::wbs
