#pragma once

#include "model/rect.h"
#include "views/charteditenums.h"
#include "varo_chart_export.h"

#include <cstdint>

namespace varo {

class CDWLT;
class DrawObject;

/*!
 * The marks of the double-code network's selection on the window's canvas:
 * dotted exclusive-or figures, so drawing a mark twice erases it. The
 * window draws them again after every repaint and erases them before the
 * selection changes. Rectangles are chart pixels without the info bar.
 */
class VARO_CHART_EXPORT DwltSelectionMarks
{
public:
    explicit DwltSelectionMarks(CDWLT &view) : m_view(view) {}

    //! Draws (or erases) the mark of one object of kind \a ObjectType at \a DrawRect.
    void ActiveObject(RECT DrawRect, 图元类型 ObjectType, DrawObject &myo) const;
    //! The marks of the whole selection, shifted by (\a Dx, \a Dy) pixels;
    //! works, dummy works and nodes only vertically, as a move changes only their rows.
    void SeleObjectShadow(float Dy, float Dx, DrawObject &myo) const;
    /*!
     * A click on the caught object: a plain click (\a Shift 0) on an object
     * not selected (\a IsSele false), or \a Shift 99, starts a new selection;
     * then the caught object is added or, with a shift state on a selected
     * one, removed, and its mark flips.
     */
    void SeleObjectAdd(int16_t Shift, DrawObject &myo, bool IsSele) const;

private:
    CDWLT &m_view;
};

} // namespace varo
