#pragma once

#include "varo_chart_export.h"

#include <QStringView>
#include <cstdint>

namespace varo {

/*!
 * Raises the refusal of a plan document for the text \a value of the
 * element \a element, on line \a line (0 when the line is not known): an
 * invalid argument (5) whose description names all three, the value cut
 * short when long.
 */
[[noreturn]] VARO_CHART_EXPORT void RefuseXmlValue(int64_t line, QStringView element, QStringView value);

} // namespace varo
