/*
 * Turns a mouse gesture on the ruler into either new day widths or a new time region. A press
 * records the region under the mouse and picks the gesture, moves rescale from the values saved at
 * the press, and the release finishes it. While scaling only the strip is drawn again; the chart
 * follows at the release.
 */
#include "hdtedit/rulerstripcontroller.h"

#include "base/prompt.h"
#include "base/vbnumbers.h"
#include "hdtedit/editdialogs.h"
#include "chartparts/timeruler.h"
#include "document/plandocument.h"
#include "document/viewsettings.h"
#include "schedule/schedulecalc.h"
#include "views/chdt.h"

#include <utility>

namespace varo {

namespace {

constexpr int16_t LeftButton = 1;
constexpr int16_t RightButton = 2;
// The message shown in release names the same number, so the two have to change together.
constexpr int16_t MaxRegions = 20;

} // namespace

RulerStripController::RulerStripController(PlanDocument &state, ViewSettings &settings, Host host)
    : m_state(state), m_settings(settings), m_host(std::move(host))
{
}

CHDT &RulerStripController::view() const
{
    return *m_settings.printSet->mHDT;
}

bool RulerStripController::press(int16_t button, int16_t shift, float x)
{
    CHDT &v = view();
    // Set for either button, since the ruler menu's deletion works on the region pressed last.
    m_region = v.RulerSet->GetPosRuler(v.GetXPos(x));
    if (button == RightButton)
        return true;
    if (button != LeftButton)
        return false;
    m_pressX = x;
    if (shift != 0)
        m_regionSelect = true;
    else
        startScaling(x);
    return false;
}

void RulerStripController::startScaling(float x)
{
    CHDT &v = view();
    m_anchorX = m_region != 0 ? v.GetDateX(v.RulerSet->Ruler(m_region)->StartDate()) : 0;
    // A press exactly on the anchor starts no scaling, because move divides by the distance
    // between the two.
    m_scaling = m_anchorX != x;
    m_widths.clear();
    // Index 0 is the base scale and the regions follow from 1, hence the inclusive bound.
    for (int i = 0; i <= v.RulerSet->Count(); ++i)
        m_widths.push_back(v.RulerSet->Ruler(i)->UnitX());
}

void RulerStripController::move(float x)
{
    if (!m_scaling)
        return;
    CHDT &v = view();
    // Measured from the press, not from the last move, so rounding does not build up. With the
    // anchor at 0, a press at 200 and the mouse at 300, the ratio is 1.5 and a day width of 10
    // becomes 15.
    const float ratio = (x - m_anchorX) / (m_pressX - m_anchorX);
    // Dragged past the anchor: the widths wait until the mouse comes back.
    if (!(ratio > 0))
        return;
    const int first = m_region == 0 ? 0 : m_region;
    const int last = m_region == 0 ? v.RulerSet->Count() : m_region;
    for (int i = first; i <= last && i < int(m_widths.size()); ++i)
        v.RulerSet->Ruler(i)->setUnitX(m_widths[size_t(i)] * ratio);
    // Has to follow the new widths: the offset of LeftDay is worked out from them, which keeps
    // that day at the left edge.
    m_settings.printSet->setOffsetX(vb::CLng(v.RulerSet->GetDatePos(v.LeftDay)));
    AdjustRulerInterval(v);
    m_host.drawRulerStrip();
}

void RulerStripController::release(float x)
{
    m_host.drawRulerStrip();
    if (m_scaling) {
        m_scaling = false;
        m_host.hdtRedraw();
        return;
    }
    if (!m_regionSelect)
        return;
    m_regionSelect = false;
    CHDT &v = view();
    // Ordering the two ends lets a drag to the left mark the same region as one to the right.
    const double d1 = v.GetXDate(std::min(x, m_pressX));
    const double d2 = v.GetXDate(std::max(x, m_pressX));
    if (v.RulerSet->Count() >= MaxRegions)
        Prompt::current().message(u"时间区域最多只能有20个！"_qs, Prompt::Warning);
    else
        v.RulerSet->InsertRuler(d1, vb::CLng(d2 - d1));
    m_host.hdtRedraw();
}

void RulerStripController::deleteRegion()
{
    switch (m_settings.printSet->Flag) {
    case 横道图:
        DeleteTimeRegion();
        break;
    case 双代号:
        m_host.deleteNetworkRegion();
        break;
    default:
        break;
    }
}

void RulerStripController::DeleteTimeRegion()
{
    // Region 0 is the base scale, which cannot be deleted.
    if (m_region <= 0)
        return;
    if (Prompt::current().ask(u"删除本时间区域?"_qs, Prompt::Warning, Prompt::YesNo, QString()) != Prompt::AnswerYes)
        return;
    view().RulerSet->RemoveRuler(m_region);
    m_host.hdtRedraw();
}

void RulerStripController::EditCalendarAndRecalc(EditDialogs &dialogs)
{
    // Lives until the method returns, so it spans the dialog, the calendar mark and the
    // calculation.
    const PlanDocument::ReportHold hold(m_state);
    dialogs.editCalendar();
    // The chart's rest days follow the calendar, whatever times moved.
    m_state.changes().markCalendar();
    m_state.CalcNetworkTimes(true);
    m_state.UpdateProjectEndDate();
}

} // namespace varo
