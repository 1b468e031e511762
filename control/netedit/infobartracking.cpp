/*
 * Turns mouse events near the info bar and the front line into drags that change the info bar's
 * layout and the check date. A move finds what lies under the mouse and leaves the answer in two
 * places, the view's mBarState and the feedback's windowPointer. A press on a row boundary or the
 * front line does no hit test of its own but relies on the move before it. The release limits the
 * dropped position and stores it.
 */
#include "netedit/infobartracking.h"

#include "base/dayserial.h"
#include "base/vbnumbers.h"
#include "device/printset.h"
#include "views/cdwlt.h"

#include <cmath>

namespace varo {

namespace {

constexpr float Near = 5;

} // namespace

InfoBarTracking::InfoBarTracking(CDWLT &view, PrintSet &printSet) : m_view(view), m_printSet(printSet) {}

float InfoBarTracking::networkX(float x) const
{
    return x - m_view.InfoBarShift();
}

float InfoBarTracking::rowTopY(float top) const
{
    return top * float(m_view.RowHeight) / TimeScaledView::UnitY() - float(m_view.OffsetY);
}

bool InfoBarTracking::hoverRowBoundary(float x, float y)
{
    if (x >= m_view.InfoBarEdgeX())
        return false;
    const CTxtS &texts = *m_view.DBarTXTS;
    for (int32_t i = 1; i <= texts.Count(2); ++i) {
        const CTxtPtr text = texts.Item(i, 2);
        // The top of the text with Id 1 is not offered as a boundary, so it stays where it is.
        if (text->Id == 1)
            continue;
        const float top = rowTopY(text->Mtop);
        if (std::fabs(y - top) < Near) {
            m_feedback.windowPointer = NorthSouth;
            m_view.mBarState = 鼠标移动到信息栏;
            m_view.mBarSelectPos = text->Id;
            m_barBoundaryY = top;
            return true;
        }
    }
    return false;
}

bool InfoBarTracking::move(float x, float y, float canvasWidth, float canvasHeight)
{
    const Pointer pointer = m_feedback.windowPointer;
    m_feedback = {};
    m_feedback.windowPointer = pointer;
    if (m_view.bShowInfoBar) {
        const bool nearEdge = std::fabs(x - m_view.InfoBarEdgeX()) < Near;
        // A pressed edge keeps its drag however far the mouse runs from it, while a row drag that
        // crosses the edge is not taken over.
        if ((m_view.mBarState == 鼠标按下 || nearEdge) && m_view.mBarState != 鼠标选中信息栏) {
            m_feedback.windowPointer = WestEast;
            if (m_view.mBarState == 鼠标按下)
                m_feedback.verticalGuideX = x;
            return true;
        }
        m_feedback.windowPointer = DefaultPointer;
        if (m_view.mBarState == 鼠标选中信息栏) {
            m_feedback.windowPointer = NorthSouth;
            m_feedback.horizontalGuideY = y;
            return true;
        }
        if (m_view.mBarState != 鼠标选中前锋线) {
            m_view.mBarState = 鼠标空;
            if (hoverRowBoundary(x, y))
                return true;
        }
    }
    if (m_view.mBarState == 鼠标选中前锋线) {
        m_feedback.windowPointer = WestEast;
        m_feedback.verticalGuideX = x;
        showTip(x, y, canvasWidth, canvasHeight, m_view.GetXDate(networkX(x)));
        return true;
    }
    const bool frontLineShown = m_view.HdFree.contains(QStringLiteral("SCH"));
    // An mCurQFXDate of 0 means no check date is set; the view's start date then places the line.
    const double checkDate = m_printSet.mCurQFXDate != 0 ? m_printSet.mCurQFXDate : m_view.StartDate();
    if (frontLineShown && std::fabs(networkX(x) - m_view.GetDateX(checkDate)) < Near) {
        m_feedback.windowPointer = WestEast;
        m_view.mBarState = 鼠标移动到前锋线;
        return true;
    }
    m_feedback.windowPointer = DefaultPointer;
    m_view.mBarState = 鼠标空;
    return false;
}

void InfoBarTracking::showTip(float x, float y, float canvasWidth, float canvasHeight, double date)
{
    // The tip gets 265 pixels of room and a margin of 10. On a canvas 800 wide, x = 600 would
    // reach 865, past 790, so left becomes 525. Near the bottom it goes above the mouse: with a
    // height of 600, y = 535 gives 475.
    float left = x;
    if (x >= 10 && canvasWidth - 10 < x + 265)
        left = canvasWidth - 275;
    if (x < 10)
        left = 10;
    const float top = canvasHeight - 60 >= y + 10 ? y + 10 : y - 60;
    m_feedback.tipText = QStringLiteral("[前锋线时间]") + vb::serialToDate(date).toString(QStringLiteral("yyyy-MM-dd"));
    m_feedback.tipAt = QPointF(left, top);
}

bool InfoBarTracking::press(float x, float y, float canvasWidth, float canvasHeight)
{
    const Pointer pointer = m_feedback.windowPointer;
    m_feedback = {};
    m_feedback.windowPointer = pointer;
    if (m_view.bShowInfoBar) {
        // Both are asked because a move near the edge changes the pointer but leaves mBarState
        // from an earlier row hover; the state alone would start a row drag there.
        if (m_view.mBarState == 鼠标移动到信息栏 && pointer == NorthSouth) {
            m_view.mBarState = 鼠标选中信息栏;
            m_feedback.horizontalGuideY = m_barBoundaryY;
            return true;
        }
        if (std::fabs(x - m_view.InfoBarEdgeX()) < Near) {
            if (pointer == WestEast) {
                m_view.mBarState = 鼠标按下;
                m_feedback.verticalGuideX = x;
            }
            return true;
        }
    }
    if (m_view.mBarState != 鼠标移动到前锋线)
        return false;
    m_view.mBarState = 鼠标选中前锋线;
    m_feedback.verticalGuideX = x;
    // The press shows the stored date, which may differ from the one under the mouse; moves and
    // the release read the date from x.
    const double date = m_printSet.mCurQFXDate != 0 ? m_printSet.mCurQFXDate : m_view.StartDate();
    showTip(x, y, canvasWidth, canvasHeight, date);
    return true;
}

void InfoBarTracking::dropRowBoundary(float y)
{
    const CTxtS &texts = *m_view.DBarTXTS;
    const int32_t count = texts.Count(2);
    float previous = 0;
    float next = 0;
    for (int32_t i = 1; i <= count; ++i) {
        if (texts.Item(i, 2)->Id != m_view.mBarSelectPos) {
            previous = texts.Item(i, 2)->Mtop;
            continue;
        }
        if (i < count)
            next = texts.Item(i + 1, 2)->Mtop;
        break;
    }
    const double halfRows = vb::Round((y + float(m_view.OffsetY)) / float(m_view.RowHeight) * TimeScaledView::UnitY() * 2);
    float top = float(halfRows / 2);
    if (halfRows - 2 * previous <= 1)
        top = previous + 0.5f;
    else if (next != 0 && halfRows >= 2 * next)
        top = next - 0.5f;
    for (int32_t i = 1; i <= count; ++i) {
        if (texts.Item(i, 2)->Id == m_view.mBarSelectPos)
            texts.Item(i, 2)->Mtop = top;
    }
}

bool InfoBarTracking::release(float x, float y, float canvasWidth)
{
    const Pointer pointer = m_feedback.windowPointer;
    m_feedback = {};
    if (m_view.bShowInfoBar) {
        if (m_view.mBarState == 鼠标按下 && pointer == WestEast) {
            m_view.mBarState = 鼠标抬起;
            // The edge stays between 20 and half the canvas; the upper limit comes last, so it
            // wins on a canvas narrower than 40.
            float edge = x <= 20 ? 20 : x;
            if (edge >= canvasWidth / 2)
                edge = canvasWidth / 2;
            m_view.SetInfoBarEdgeX(edge);
            m_printSet.mInfoBarW = m_view.mInfoBarW;
            m_feedback.redraw = true;
            return true;
        }
        if (m_view.mBarState == 鼠标选中信息栏 && pointer == NorthSouth && m_view.mBarSelectPos > 0) {
            if (m_view.mBarSelectPos != 1)
                dropRowBoundary(y);
            m_view.mBarSelectPos = -1;
            m_view.mBarState = 鼠标空;
            m_feedback.redraw = true;
            return true;
        }
    }
    if (m_view.mBarState != 鼠标选中前锋线) {
        // No drag ended here, so the pointer is put back for the next press to read.
        m_feedback.windowPointer = pointer;
        return false;
    }
    const double date = m_view.GetXDate(networkX(x));
    const double limit = m_view.LeftDay + 1;
    m_printSet.mCurQFXDate = date >= limit ? date : limit;
    m_view.mBarState = 鼠标空;
    m_feedback.redraw = true;
    return true;
}

} // namespace varo
