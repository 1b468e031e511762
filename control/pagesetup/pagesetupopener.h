#pragma once

#include "varo_chart_export.h"

class QWidget;

namespace varo {

struct PageSetupSources;

/*!
 * Runs the page set-up dialog on the page model of \a sources for the
 * chart kind it shows, owned by \a owner (none for a window that shows it
 * without owner), and deletes it; true when OK wrote the settings.
 */
VARO_CHART_EXPORT bool ShowPageSetup(const PageSetupSources &sources, QWidget *owner);

} // namespace varo
