#pragma once

#include "varo_chart_export.h"

class QWidget;

namespace varo {

class ColorChooser;
class FontChooser;
class PrintSet;

/*!
 * Runs the page set-up dialog on \a print for the chart kind it shows,
 * owned by \a owner (none for a window that shows it without owner), and
 * deletes it; true when OK wrote the settings.
 */
VARO_CHART_EXPORT bool ShowPageSetup(PrintSet &print, ColorChooser &colours, FontChooser &fonts, QWidget *owner);

} // namespace varo
