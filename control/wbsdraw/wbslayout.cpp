#include "wbsdraw/wbslayout.h"

#include "base/vbnumbers.h"
#include "device/drawobject.h"
#include "model/ctask.h"
#include "model/ctasks.h"

#include <algorithm>

namespace varo {

namespace {

//! Leaves stand this far apart, the first this far from the left edge; the project box this far from the top.
constexpr int32_t Gap = 20;
//! A row starts this far below the room the row above may fill.
constexpr int32_t RowGap = 30;
//! Works of this flow code or above have no column.
constexpr int16_t HiddenFlow = 20;
//! A connector's stub rises this far above a child's box, and a little more for rounding.
constexpr int32_t StubReach = 16;

const CTasks *childrenOf(const CTask &work)
{
    return work.childTasks && work.childTasks->Count() > 0 ? work.childTasks.get() : nullptr;
}

//! The first (or, \a fromEnd, the last) child of \a s that the tree shows; null when none.
CTask *shownChild(const CTask &s, bool fromEnd)
{
    const CTasks *children = childrenOf(s);
    if (!children)
        return nullptr;
    const int32_t count = children->Count();
    for (int32_t i = 1; i <= count; ++i) {
        const CTaskPtr child = children->Item(fromEnd ? count + 1 - i : i);
        if (child && WbsShown(*child))
            return child.get();
    }
    return nullptr;
}

} // namespace

WbsMetrics WbsMetrics::measured(DrawObject &target, const QString &projectName)
{
    WbsMetrics m;
    m.boxWidth = vb::CLng(double(target.TextWidth(QStringLiteral("工作名"))));
    m.lineHeight = target.TextHeight(QStringLiteral("于"));
    m.projectNameWidth = target.TextWidth(projectName + QStringLiteral("   "));
    return m;
}

RECT &WbsProjectBox()
{
    static RECT box;
    return box;
}

bool WbsPlacement::holdsFor(const CTasks &list) const
{
    return works == &list && revision == list.revision();
}

WbsPlacement &LastWbsPlacement()
{
    static WbsPlacement placement;
    return placement;
}

bool WbsShown(const CTask &work)
{
    return work.Flow < HiddenFlow;
}

bool WbsHasShownChild(const CTask &work)
{
    return shownChild(work, false) != nullptr;
}

void WbsLayout::CreatWBS(const std::vector<int32_t> &rows, const WbsMetrics &metrics)
{
    lngWbsWidth = 0;
    lngWbsHeight = 0;
    lngBoxWidth = metrics.boxWidth;
    placeColumns(rows);
    int16_t deepest = 0;
    for (const CTaskPtr &work : m_works) {
        if (WbsShown(*work) && WbsHasShownChild(*work))
            CenterWbsBoxes(*work);
        deepest = std::max(deepest, work->BLevel);
    }
    placeProject(metrics);
    placeRows(metrics, deepest);
    RECT &project = WbsProjectBox();
    project.Top = Gap;
    project.Bottom = vb::CLng(3 * metrics.lineHeight);
    notePlacement();
}

void WbsLayout::notePlacement() const
{
    WbsPlacement &placement = LastWbsPlacement();
    placement.works = &m_works;
    placement.revision = m_works.revision();
    placement.placed.clear();
    placement.topLevel.clear();
    const auto boxOf = [](const CTask &work) { return RECT{work.Left, work.Top, work.Right, work.Bottom}; };
    for (const CTaskPtr &work : m_works) {
        if (!WbsShown(*work))
            continue;
        const RECT box = boxOf(*work);
        RECT reach = box;
        if (const CTasks *children = childrenOf(*work)) {
            for (const CTaskPtr &child : *children) {
                if (!WbsShown(*child))
                    continue;
                const RECT c = boxOf(*child);
                reach = RECT{std::min(reach.Left, c.Left), std::min(reach.Top, c.Top - StubReach),
                             std::max(reach.Right, c.Right), std::max(reach.Bottom, c.Top)};
            }
        }
        placement.placed.push_back({box, reach, work.get()});
        if (work->BLevel == 1)
            placement.topLevel.push_back(box);
    }
}

void WbsLayout::placeColumns(const std::vector<int32_t> &rows)
{
    for (const int32_t id : rows) {
        const CTaskPtr work = m_works.Item(QString::number(id));
        if (!work)
            continue; // a row of a work the plan no longer holds
        if (WbsHasShownChild(*work)) {
            work->Left = 0;
            continue;
        }
        work->Left = lngWbsWidth + Gap;
        work->Right = work->Left + lngBoxWidth;
        lngWbsWidth = work->Right;
    }
}

void WbsLayout::CenterWbsBoxes(CTask &s)
{
    if (s.Left > 0)
        return;
    CTask *first = shownChild(s, false);
    CTask *last = shownChild(s, true);
    if (!first)
        return;
    CenterWbsBoxes(*first);
    CenterWbsBoxes(*last);
    s.Left = vb::CLng((double(first->Left) + last->Right) / 2 - lngBoxWidth / 2.0);
    s.Right = s.Left + lngBoxWidth;
}

void WbsLayout::placeProject(const WbsMetrics &metrics)
{
    int32_t smallest = 99999;
    int32_t largest = 0;
    for (const CTaskPtr &work : m_works) {
        if (!WbsShown(*work) || work->BLevel != 1)
            continue;
        smallest = std::min(smallest, work->Left);
        largest = std::max(largest, work->Right);
    }
    RECT &project = WbsProjectBox();
    // A plan without a shown top-level work still shows its project box, at the left.
    project.Left = smallest > largest ? Gap
                                      : vb::CLng((double(smallest) + largest) / 2 - metrics.projectNameWidth / 2);
    project.Right = vb::CLng(metrics.projectNameWidth + project.Left);
}

void WbsLayout::placeRows(const WbsMetrics &metrics, int16_t deepest)
{
    // Row depths in lines: the longest name of each level plus two, summed down the levels.
    std::vector<int32_t> depth(size_t(deepest) + 1, 0);
    for (const CTaskPtr &work : m_works) {
        if (!WbsShown(*work) || work->BLevel < 0)
            continue;
        int32_t &d = depth[size_t(work->BLevel)];
        d = std::max(d, int32_t(work->Name.size()) + 2);
    }
    depth[0] = 3;
    for (size_t i = 1; i < depth.size(); ++i)
        depth[i] += depth[i - 1];
    const double h = metrics.lineHeight;
    for (const CTaskPtr &work : m_works) {
        if (work->BLevel <= 0)
            continue;
        work->Top = vb::CLng(h * depth[size_t(work->BLevel - 1)] + Gap + RowGap * work->BLevel);
        work->Bottom = vb::CLng(h * (double(work->Name.size()) + 2) + work->Top);
        lngWbsHeight = std::max(lngWbsHeight, work->Bottom);
    }
}

} // namespace varo
