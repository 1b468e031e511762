/*
 * Turns mouse presses, drags and releases on the ruler strip into changes of the view's ruler
 * regions, day widths and info bar width. A press picks the region and arms either a stretch or an
 * insert; moves apply a stretch at once but only mark the range of an insert, which the release
 * makes into a region. Each mouse handler clears the feedback first, so the caller has to read it
 * before passing on the next event.
 */
#include "netedit/rulerstrip.h"

#include "base/prompt.h"
#include "base/vbnumbers.h"
#include "device/printset.h"
#include "views/cdwlt.h"
#include "views/crulerset.h"

#include <cmath>

namespace varo {

float ClampInfoBarWidth(float x, float canvasWidth)
{
    // The half-canvas limit is applied last and so wins over the minimum: on a canvas of 30 pixels
    // the result is 15. On one of 800, x 5 gives 20 and x 500 gives 400.
    float width = x <= 20 ? 20 : x;
    if (width >= canvasWidth / 2)
        width = canvasWidth / 2;
    return width;
}

RulerStrip::RulerStrip(CDWLT &view, PrintSet &printSet) : m_view(view), m_printSet(printSet) {}

float RulerStrip::infoBarWidth() const
{
    return m_view.InfoBarShift();
}

void RulerStrip::MouseDown(int16_t button, int16_t shift, float x)
{
    m_feedback = {};
    CRulerSet &rulers = *m_view.RulerSet;
    // Set before the button is looked at, so a right press also picks the region DelRuler will ask
    // about.
    MoveRuler = rulers.GetPosRuler(m_view.GetXPos(x - infoBarWidth()));
    if (button == Right) {
        m_feedback.popupMenu = true;
        return;
    }
    if (button != Left)
        return;
    RulerPressX = x;
    if (shift != 0) {
        RulerInserting = true;
        return;
    }
    RulerScaleRatio = 1;
    RulerSegmentX = MoveRuler > 0 ? m_view.GetDateX(rulers.Ruler(MoveRuler)->StartDate()) : 0;
    // A press on the region's own start would divide by a zero span.
    RulerStretching = RulerSegmentX != RulerPressX;
}

void RulerStrip::MouseMove(float x)
{
    m_feedback = {};
    if (m_view.bShowInfoBar) {
        // Near the edge, or while the bar is being dragged, the return below keeps the move from
        // stretching or marking as well.
        if (std::fabs(x - m_view.InfoBarEdgeX()) < 5 || m_view.mBarState == 鼠标按下) {
            m_feedback.sizingPointer = true;
            if (m_view.mBarState == 鼠标按下)
                m_feedback.guideX = x;
            return;
        }
        m_feedback.infoBarEdge = true;
    }
    if (RulerStretching)
        stretch(x);
    else if (RulerInserting)
        m_feedback.band = std::pair(RulerPressX, x);
}

void RulerStrip::stretch(float x)
{
    // The ratio is measured from the press, while the widths already carry the ratio of the last
    // move, hence the division by RulerScaleRatio. With the start at 100 and the press at 200, x
    // 250 gives 1.5 and x 300 gives 2: a width of 10 becomes 15, then 15 * 2 / 1.5 = 20.
    const double ratio = double(x - RulerSegmentX) / double(RulerPressX - RulerSegmentX);
    // Past the region's start the ratio turns negative: no width to give.
    if (!(ratio > 0) || !std::isfinite(ratio))
        return;
    CRulerSet &rulers = *m_view.RulerSet;
    // On the base scale the loop runs from 0 to Count, so the regions grow along with it.
    const int first = MoveRuler < 1 ? 0 : MoveRuler;
    const int last = MoveRuler < 1 ? rulers.Count() : MoveRuler;
    for (int i = first; i <= last; ++i) {
        const auto ruler = rulers.Ruler(i);
        const double width = double(ruler->UnitX()) * ratio / RulerScaleRatio;
        if (width > 0 && std::isfinite(float(width)))
            ruler->setUnitX(float(width));
    }
    RulerScaleRatio = ratio;
    // New widths move the pixel position of every later day, so the offset is taken again to keep
    // LeftDay at the left.
    m_view.OffsetX = vb::CLng(rulers.GetDatePos(m_view.LeftDay));
    m_feedback.rulerChanged = true;
}

void RulerStrip::MouseUp(float x, float canvasWidth)
{
    // Saved before the reset, because the drop counts only if the last move showed the sizing
    // pointer.
    const bool sizing = m_feedback.sizingPointer;
    m_feedback = {};
    if (m_view.bShowInfoBar && m_view.mBarState == 鼠标按下 && sizing) {
        m_view.mBarState = 鼠标抬起;
        m_view.SetInfoBarEdgeX(ClampInfoBarWidth(x, canvasWidth));
        m_printSet.mInfoBarW = m_view.mInfoBarW;
        m_feedback.redraw = true;
        return;
    }
    if (RulerStretching) {
        RulerStretching = false;
        m_feedback.redraw = true;
        return;
    }
    if (RulerInserting)
        insertRegion(x);
}

void RulerStrip::insertRegion(float x)
{
    RulerInserting = false;
    float farEnd = x;
    // A drag to the left swaps the ends, so the region starts at the earlier date and its length
    // is not negative.
    if (x < RulerPressX) {
        farEnd = RulerPressX;
        RulerPressX = x;
    }
    const double first = m_view.GetXDate(RulerPressX - infoBarWidth());
    const double last = m_view.GetXDate(farEnd - infoBarWidth());
    m_feedback.redraw = true;
    if (m_view.RulerSet->Count() >= CRulerSet::MaxSegments)
        Prompt::current().message(QStringLiteral("时间区域最多只能有20个！"), Prompt::Warning);
    else
        m_view.RulerSet->InsertRuler(first, vb::CLng(last - first));
}

bool RulerStrip::DelRuler()
{
    if (MoveRuler <= 0)
        return false;
    if (Prompt::current().ask(QStringLiteral("删除本时间区域?"), Prompt::Warning, Prompt::YesNo, QString())
        != Prompt::AnswerYes)
        return false;
    m_view.RulerSet->RemoveRuler(MoveRuler);
    return true;
}

} // namespace varo
