#pragma once

#include "varo_core_export.h"

namespace varo {

class PrintSet;

/*!
 * Takes the default printer's paper into \a printSet: its paper code, the
 * landscape orientation, the unprintable left and top offsets of the
 * printer as it stands and the printable size of its paper in landscape,
 * in centimetres to one decimal. Without a printer the page model keeps
 * what it holds, and a size the printer does not report stays as it was.
 */
VARO_CORE_EXPORT void ReadPrinterPageMetrics(PrintSet &printSet);

} // namespace varo
