#pragma once

#include "varo_core_export.h"

namespace varo {

/*!
 * The seam through which the core learns the screen's twips per pixel, the
 * unit behind every twips-to-pixel conversion of the charts and the page
 * model. Until the control installs one that asks the windowing system, the
 * default reports 15 in both directions (96 dots per inch), so conversions in
 * tests and in windowless runs are the same on every machine.
 */
class VARO_CORE_EXPORT ScreenMetrics
{
public:
    virtual ~ScreenMetrics();

    //! Twips per pixel across; always above 0.
    virtual float twipsPerPixelX() const = 0;
    //! Twips per pixel down; always above 0.
    virtual float twipsPerPixelY() const = 0;

    //! The metrics in use: the one installed last, else 96 dpi.
    static const ScreenMetrics &current();
    //! Makes \a metrics current (not owned; nullptr goes back to 96 dpi). Returns the previous one.
    static const ScreenMetrics *install(const ScreenMetrics *metrics);
};

} // namespace varo
