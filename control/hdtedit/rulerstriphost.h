#pragma once

namespace varo {

/*!
 * What the ruler-strip controller needs of the control: drawing the ruler
 * band into the strip again (with the rest-day bands on the canvas) and
 * redrawing the bar chart. Implemented by the control widget.
 */
class RulerStripHost
{
public:
    virtual ~RulerStripHost() = default;
    //! The ruler band drawn again into the strip, and the strip refreshed.
    virtual void drawRulerStrip() = 0;
    virtual void hdtRedraw() = 0;
    //! The double-code network window's deletion of the region under its last ruler press.
    virtual void deleteNetworkRegion() = 0;
};

} // namespace varo
