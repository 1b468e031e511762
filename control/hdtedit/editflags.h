#pragma once

namespace varo {

//! The control's behaviour flags that gate editing (host properties, true by default).
struct EditFlags
{
    //! Works may be edited on the grid and the chart.
    bool AllowEdit = true;
    //! Bars, bands and notes may be dragged on the chart.
    bool AllowDrag = true;
    //! Right clicks open the popup menus.
    bool AllowPopMenu = true;
    //! A double-click on a work opens the work dialog (else the host is told).
    bool AllowShowWorkInfo = true;
};

} // namespace varo
