#pragma once

#include "views/timescaledview.h"
#include "varo_core_export.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace varo {

/*!
 * The resource chart's view state: its time axis (replaced by the bar
 * chart's once a plan is read), zoom, offsets, row height, printed table
 * columns and printed date window. The page model forwards its view
 * properties here while the resource chart is the active kind.
 */
class VARO_CORE_EXPORT CZYT : public TimeScaledView
{
public:
    //! Table columns printed beside the chart, each followed by ";".
    QString GridsInfo;
    //! Their widths in pixels, each followed by ";".
    QString GridsWidth;
    int32_t Rows = 0;
    QString Ttext;
    //! Which dates of a work the chart shows (as the bar chart's TStyle).
    uint8_t TStyle = 0;
    QString Pstyle;
    //! Pixels.
    float FixH = 0;
    //! Pixels: the table columns left of the time axis.
    float FixW = 0;
    int32_t Days = 0;
    //! Centimetres.
    float TimeRulerHeight = 0;
    //! Days from the project start.
    int32_t StartTimeRegion = 0;
    int32_t EndTimeRegion = 0;
    bool blnTimeRegion = false;
};

using CZYTPtr = std::shared_ptr<CZYT>;

} // namespace varo
