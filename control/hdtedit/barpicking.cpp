/*
 * Finds the works whose bars or milestones lie under a mouse point or in a drag band, and keeps
 * the view's selection. SelectTask and PickTask walk the view's work list in order and test the
 * rectangle of each work shown. SelectTask changes SelTasks, the toggle anchor held by mTasks and
 * BlnSeFlow; PickTask leaves the view as it is. In SelectTask the first hit fixes the level or
 * parent that later hits must share.
 */
#include "hdtedit/barpicking.h"

#include "views/chdt.h"

namespace varo::BarPicking {

namespace {

struct Box
{
    float L, T, R, B;
};

Box boxOf(const CHDT &view, const CTask &work)
{
    const RECT r = view.GetTaskRect(work);
    return {float(r.Left), float(r.Top), float(r.Right), float(r.Bottom)};
}

bool shown(const CTask &work) { return work.HdtRow >= 1; }

// A milestone takes a wider target than its rectangle: with L = R = 50, x from 48 to 60 hits.
bool milestoneHit(const Box &b, float x, float y) { return b.L - 2 <= x && x <= b.R + 10 && b.T <= y && y <= b.B; }

bool barHit(const Box &b, float X1, float Y1, float X2, float Y2)
{
    // A second corner of (0, 0), the default in SelectTask, means a point and not a band.
    if (X2 == 0 && Y2 == 0)
        return b.L <= X1 && X1 <= b.R && b.T <= Y1 && Y1 <= b.B;
    // Dragged leftwards, touching is enough: a band from 150 to 120 takes a bar from 100 to 200,
    // while the same band dragged from 120 to 150 does not enclose it.
    if (X1 >= X2)
        return X1 >= b.L && X2 <= b.R && Y1 <= b.B && Y2 >= b.T;
    return X1 <= b.L && b.R <= X2 && Y1 <= b.T && b.B <= Y2;
}

void add(CHDT &view, const CTaskPtr &work)
{
    if (view.SelTasks)
        view.SelTasks->Add(work);
}

// The anchor is the list's WorkTask. Adding a sibling moves the anchor to it, removing one leaves
// the anchor alone, and a work with another parent changes nothing.
void toggle(CHDT &view, const CTaskPtr &work)
{
    const CTaskPtr anchor = view.mTasks->WorkTask();
    if (!anchor) {
        view.mTasks->setWorkTask(work);
        add(view, work);
    } else if (work->Parent() == anchor->Parent()) {
        const QString key = QString::number(work->Id);
        if (view.SelTasks && view.SelTasks->contains(key)) {
            view.SelTasks->Remove(key);
        } else {
            view.mTasks->setWorkTask(work);
            add(view, work);
        }
    }
}

// What the first hit does by mode; true when the walk stops.
bool actOnFirst(CHDT &view, int16_t Num, const CTaskPtr &work, bool milestone)
{
    switch (Num) {
    case 1:
    case 2:
    case Band:
        add(view, work);
        return milestone && Num != Band;
    case TogglePoint:
        toggle(view, work);
        return milestone;
    default:
        if (Num >= 5 && milestone)
            add(view, work);
        return milestone && Num <= 0;
    }
}

bool joinsFirst(const CTask &first, const CTask &work)
{
    if (first.BLevel == 1)
        return work.BLevel == 1;
    return work.Parent() == first.Parent();
}

} // namespace

CTaskPtr SelectTask(CHDT &view, int16_t Num, float X1, float Y1, float X2, float Y2)
{
    CTaskPtr first;
    if (!view.mTasks)
        return first;
    for (const CTaskPtr &work : *view.mTasks) {
        if (work->Flow > 10 || !shown(*work))
            continue;
        const Box b = boxOf(view, *work);
        const bool milestone = work->PlanTime == 0;
        if (milestone ? !milestoneHit(b, X1, Y1) : !barHit(b, X1, Y1, X2, Y2))
            continue;
        bool stop = false;
        // Num steers the first hit only; later hits are added by kinship alone.
        if (!first) {
            first = work;
            stop = actOnFirst(view, Num, work, milestone);
        } else if (joinsFirst(*first, *work)) {
            add(view, work);
        }
        if (!milestone && !work->FlowInfo.isEmpty())
            view.BlnSeFlow = true;
        if (stop)
            break;
    }
    return first;
}

CTaskPtr PickTask(const CHDT &view, float X1, float Y1, int16_t &Location)
{
    CTaskPtr result;
    if (!view.mTasks)
        return result;
    for (const CTaskPtr &work : *view.mTasks) {
        if (!shown(*work))
            continue;
        const Box b = boxOf(view, *work);
        // A milestone hit is only remembered and the walk goes on, so a bar later in the list wins
        // over it, and so does a later milestone.
        if (work->PlanTime == 0) {
            if (milestoneHit(b, X1, Y1)) {
                result = work;
                Location = 0;
            }
            continue;
        }
        if (b.L <= X1 && X1 <= b.R && b.T <= Y1 && Y1 <= b.B) {
            Location = 0;
            if (b.L + 5 > X1)
                Location = -1;
            // Tested last so that the finish wins on short bars: on one from 100 to 106, x = 103
            // passes both tests and gives 1.
            if (b.R - 5 < X1)
                Location = 1;
            return work;
        }
    }
    return result;
}

} // namespace varo::BarPicking
