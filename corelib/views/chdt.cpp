#include "chdt.h"

#include "base/vbnumbers.h"
#include "views/tasktimes.h"
#include "views/flowinfo.h"

#include <algorithm>

namespace varo {

namespace {

// Flow data can put a bar at any row; its coordinates stop at the ends of
// the 32-bit range instead of failing the drawing.
int32_t pixel(double value)
{
    constexpr double limit = 2147483647.0;
    return vb::CLng(std::clamp(value, -limit - 1, limit));
}

} // namespace

void CHDT::Copy(const CHDT &h)
{
    HdFree = h.HdFree;
    HDS = h.HDS;
    GridsInfo = h.GridsInfo;
    GridsWidth = h.GridsWidth;
    Rows = h.Rows;
    Ttext = h.Ttext;
    blnShowRes = h.blnShowRes;
    TStyle = h.TStyle;
    Pstyle = h.Pstyle;
    copyView(h);
    ResH = h.ResH;
    TimeRulerHeight = h.TimeRulerHeight;
    mTasks->Copy(*h.mTasks);
    SelTasks = h.SelTasks;
    RulerSet->Copy(*h.RulerSet);
    BlnSeFlow = h.BlnSeFlow;
}

float CHDT::HdtBarHeightCM() const
{
    return m_barHeightCM > 0 ? m_barHeightCM : float(double(RowHeight) / 567 / 3);
}

float CHDT::HdtComBarHCM() const
{
    return m_comBarHeightCM > 0 ? m_comBarHeightCM : HdtBarHeightCM();
}

void CHDT::GetTaskTime(const CTask &aTask, float &StartDay, float &EndDay, std::optional<int16_t> TimeStyle) const
{
    const int16_t style = TimeStyle.value_or(TStyle);
    if (style != 3 || aTask.PlanTime == 0)
        return drawingTimesOf(aTask, style, StartDay, EndDay);
    // Actual times of a work with duration: the recorded dates where set,
    // else its duration in working days from the start.
    const double origin = StartDate();
    StartDay = aTask.factS == 0 ? aTask.drwPS : float(aTask.factS - origin);
    if (aTask.factE != 0) {
        EndDay = float(aTask.factE - origin + 1);
        return;
    }
    if (!mCalendar)
        throw VbError(VbError::ObjectNotSet);
    EndDay = float(mCalendar->GetWorkDate(origin + StartDay, aTask.PlanTime, false) - origin);
}

std::optional<float> CHDT::barRow(const CTask &aTask) const
{
    if (aTask.Flow == 0 || aTask.Flow == 1)
        return float(aTask.HdtRow - 1);
    if (aTask.Flow != 2)
        return std::nullopt;
    const CTaskPtr parent = aTask.Parent();
    switch (FlowStyle) {
    case 0:
        return float(aTask.HdtRow - 1);
    case 1: {
        const int64_t a = parent ? flowinfo::item(parent->FlowInfo, 1) : 0;
        // Sections count from 1; a work that names none lies in the first.
        const int64_t c = flowinfo::hasItem(aTask.FlowInfo, 1) ? flowinfo::item(aTask.FlowInfo, 1) - 1 : 0;
        return float(a * c + aTask.FlowNo);
    }
    case 2: {
        int64_t sections = 0;
        try {
            sections = parent ? parent->MaxSec() : 0;
        } catch (const VbError &) {
            // Unreadable section numbers place the sub-work as if there were none.
        }
        return float(sections * aTask.FlowNo + aTask.FlowSect - 1);
    }
    default:
        return std::nullopt;
    }
}

RECT CHDT::GetTaskRect(const CTask &aTask, std::optional<int16_t> TimeStyle) const
{
    float s = 0;
    float e = 0;
    GetTaskTime(aTask, s, e, TimeStyle);
    const double h = HdtBarHeightCM();
    const double origin = StartDate();

    RECT r;
    r.Left = pixel(GetPosX(RulerSet->GetDatePos(origin + s)));
    r.Right = pixel(GetPosX(RulerSet->GetDatePos(origin + e)));
    r.Top = GetTaskTop(aTask);
    r.Bottom = pixel(h * 567 / UnitY() * PFDSX() + r.Top);
    return r;
}

int32_t CHDT::GetTaskTop(const CTask &aTask) const
{
    const std::optional<float> row = barRow(aTask);
    if (!row)
        return 0;
    const double pad = vb::Round((RowHeight - HdtBarHeightCM() * 567) / UnitY() / 2 * PFDSX());
    return pixel(GetPosY(*row) + pad);
}

int32_t CHDT::GridsAllWidth() const
{
    double total = 0;
    for (QStringView item : QStringView(GridsWidth).split(u';'))
        total = vb::CLng(total + vb::Val(item));
    return int32_t(total);
}

} // namespace varo
