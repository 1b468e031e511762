/*
 * Turns the canvas position of a dragged work end into a duration. WorkEndDuration measures the
 * selected work for display and DurationLabel words the result, while CommitDurationDrag changes
 * the caught work. Both count working days only to the day before the date under the end, since
 * that date is where the work is already over.
 */
#include "netedit/durationdrag.h"

#include "base/vbnumbers.h"
#include "netedit/dwltundo.h"
#include "netedit/neteditcontext.h"
#include "document/plandocument.h"
#include "views/cdwlt.h"

namespace varo {

namespace {

float networkX(const CDWLT &view, float x)
{
    return x - view.InfoBarShift();
}

//! The day serial of the selected work's drawn start.
double drawnStart(const NetEditContext &context, const CTask &work)
{
    return context.state.Project->StartDate + work.drwES;
}

} // namespace

QString DurationLabel(const DraggedDuration &duration, bool fullWidthColon)
{
    if (duration.days == duration.workdays)
        return (fullWidthColon ? QStringLiteral("持续时间：") : QStringLiteral("持续时间:"))
            + QString::number(duration.days);
    return QStringLiteral("持续时间:") + QString::number(duration.workdays) + u'(' + QString::number(duration.days)
        + QStringLiteral("天)");
}

std::optional<DraggedDuration> WorkEndDuration(NetEditContext &context, float endX)
{
    const CTaskPtr work = context.view.SeleDTasks->Item(1);
    if (!work)
        return std::nullopt;
    const double end = context.view.GetXDate(networkX(context.view, endX));
    DraggedDuration duration;
    // With a view start of 1000, drwPS 5 and the end over day 1012, this gives 7 days.
    duration.days = vb::CLng((end - context.view.StartDate()) - work->drwPS);
    if (duration.days < 1)
        return std::nullopt;
    duration.workdays = vb::CLng(context.state.Calendar->GetWorkDays(drawnStart(context, *work), end - 1));
    return duration;
}

bool CommitDurationDrag(NetEditContext &context, int32_t releaseX, int32_t shiftAnchorX)
{
    CDWLT &view = context.view;
    const CTaskPtr work = context.state.Tasks->Item(view.CatchName);
    if (!work)
        return false;
    int32_t end = releaseX;
    int32_t anchor = shiftAnchorX;
    if (view.bShowInfoBar) {
        end = vb::CLng(float(end) - view.InfoBarEdgeX());
        anchor = vb::CLng(float(anchor) - view.InfoBarEdgeX());
    }
    // A release at 300 with the anchor at 250 ends the work at 250; an anchor of 0 or 350 leaves
    // it at 300.
    const double endDate = view.GetXDate(float(0 < anchor && anchor < end ? anchor : end));
    const double start = drawnStart(context, *work);
    if (endDate <= start)
        return false;
    // Has to come before PlanTime is set, because the undo record reads the old duration from the
    // work.
    AddDurationChange(view, *context.state.Tasks);
    const float workdays = float(vb::Round(context.state.Calendar->GetWorkDays(start, endDate - 1)));
    work->PlanTime = workdays < 0 ? 0 : workdays;
    context.state.changes().mark(work->Id);
    context.recalculate();
    view.NowWork = 空类型;
    return true;
}

} // namespace varo
