#pragma once

#include "varo_chart_export.h"

#include <QSize>

namespace varo {

class CTasks;

/*!
 * The drawing extent of the single-code network, pixels at zoom 1: the
 * largest box corner of any work of \a works, shown or not, from 0, and two
 * boxes (\a box) more each way.
 */
VARO_CHART_EXPORT QSize SwltDrawingExtent(const CTasks &works, QSize box);

} // namespace varo
