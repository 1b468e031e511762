#pragma once

#include "model/ctasks.h"
#include "varo_chart_export.h"

#include <QString>
#include <cstdint>

namespace varo {

/*!
 * Finding the current work in the network window: whether the network
 * shows it, and the scroll values that bring its arrow into view, its row
 * at the canvas's bottom edge.
 */
class VARO_CHART_EXPORT DwltFind
{
public:
    struct Result
    {
        //! The work as the network shows it; null when it is not shown (see message).
        CTaskPtr work;
        //! What to tell the user when the work is not shown.
        QString message;
        int32_t hValue = 0;
        int32_t vValue = 0;
    };

    //! Where the scroll bars stand and what the canvas shows.
    struct View
    {
        int32_t hMin = 0;
        int32_t hMax = 0;
        //! Days per horizontal scroll step.
        int32_t hStep = 1;
        int32_t vMax = 0;
        float visibleRows = 0;
    };

    /*!
     * Finds \a current in \a works: shown when a work of that id is drawn
     * (drawY from 1), is no flow summary's hidden part (Flow 99) and was not
     * cut to the clipboard. Nothing to find without a current work.
     */
    static Result find(const CTasks &works, const CTaskPtr &current, const View &view);
};

} // namespace varo
