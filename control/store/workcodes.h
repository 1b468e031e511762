#pragma once

#include "varo_chart_export.h"

#include <QStringView>
#include <cstdint>

namespace varo {

/*!
 * How a stored WBS code places its work: one segment per level, joined by
 * ".". A segment has three characters; the thousandth child of a work and
 * those after it get four or more digits, never led by "0" (so "0023" is
 * no segment and "001.0023" lies under no work).
 */
namespace WorkCodes {

//! The code of the work \a code lies under; empty at the top level and for a code under no work.
VARO_CHART_EXPORT QStringView parentOf(QStringView code);
//! True when \a code lies under a work whose code is parentOf(code).
VARO_CHART_EXPORT bool hasParent(QStringView code);
//! The outline level: the number of segments.
VARO_CHART_EXPORT int16_t levelOf(QStringView code);
//! True when \a code comes before \a other in outline order: segment by segment, a longer segment the greater (999 before 1000).
VARO_CHART_EXPORT bool precedes(QStringView code, QStringView other);

} // namespace WorkCodes

} // namespace varo
