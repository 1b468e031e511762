#pragma once

#include "varo_core_export.h"

namespace varo {

class PrintSet;

/*!
 * Sizes the page of \a printSet by its own page set-up, printer or not: its
 * paper number and orientation (1 portrait, any other landscape) decide the
 * page. When the default printer has that paper it lends the paper's
 * printable area in that orientation and the unprintable left and top edge
 * (pWcm, pHcm, PrintMarginX, PrintMarginY, in centimetres to one decimal);
 * otherwise the page is the whole sheet, turned as set, with no unprintable
 * edge (the default paper's size for a number Qt knows no paper by). A
 * user-defined size (256) stays as it was typed.
 */
VARO_CORE_EXPORT void ReadPrinterPageMetrics(PrintSet &printSet);

} // namespace varo
