#pragma once

#include "model/rect.h"

#include <cstdint>

namespace varo {

class TimeScaledView;
class DrawObject;
struct CPic;
struct CTxt;

/*!
 * Places the text and picture notes of a time-scaled chart in window pixels and
 * draws them on a picture. Notes keep their left edge and leader end as
 * day serials, their top and leader end y as row positions and their sizes
 * at scale 1; \a shift moves everything right (the left x on the window,
 * the chart's left on paper).
 */
class HdtNotes
{
public:
    HdtNotes(const TimeScaledView &view, int32_t shift, float scale);

    //! The note's box.
    RECT textBox(const CTxt &txt) const;
    //! The leader: (Left, Top) where it leaves the box, (Right, Bottom) its end; without
    //! an end of its own, from the box's bottom-right corner to DefaultLeaderEnd.
    RECT leader(const CTxt &txt, const RECT &box) const;
    RECT pictureBox(const CPic &pic) const;

    void drawText(const CTxt &txt, DrawObject &obj, float fx, float arrowFx, bool focus) const;
    void drawPicture(const CPic &pic, DrawObject &obj) const;

private:
    const TimeScaledView &m_view;
    int32_t m_shift;
    float m_scale;
};

} // namespace varo
