// What the network window's layout must show for every plan the calculation
// accepts, laid out as the window does it (RegenerateDwlt through the
// arroplot library) under every time style: the nodes can be numbered along
// every arrow (no cycle), every drawn work runs from a node at its start to
// a node at or after its finish, and every relation between drawn works is
// drawn, by a shared node or by dummy works.
#include "drawnnetwork.h"
#include "memoryworkstore.h"
#include "planbuilder.h"

#include "device/printset.h"
#include "model/ccalendar.h"
#include "model/cproject.h"
#include "netdraw/dwltlayout.h"
#include "schedule/calcscratch.h"
#include "schedule/schedulecalc.h"
#include "views/cdwlt.h"

#include <QStringList>
#include <array>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace varo {
namespace {

//! The six time styles the network's page model can hold; only 1 changes the layout's input.
constexpr int16_t TimeStyles = 6;

struct Relation
{
    int32_t from;
    int32_t to;
    QString type;
};

//! A plan and the relations it was given.
struct NetworkPlan
{
    void relate(int32_t from, int32_t to, const QString &type, float lag)
    {
        plan.link(from, to, type, lag);
        relations.push_back({from, to, type});
    }

    //! The works as the calculation left them, one a line, for a failure's message.
    std::string text() const
    {
        QStringList lines;
        for (const CTaskPtr &w : plan.all) {
            const CTaskPtr parent = w->Parent();
            lines << QStringLiteral("  %1 in %2: kind %3, %4 days, shown %5, drawn %6 to %7 with free float %8, then %9")
                         .arg(w->Id)
                         .arg(parent ? parent->Id : 0)
                         .arg(int(w->kind))
                         .arg(w->PlanTime)
                         .arg(w->drawNum)
                         .arg(w->drwPS)
                         .arg(w->drwPF)
                         .arg(w->drwFF)
                         .arg(w->join1);
        }
        return lines.join(u'\n').toStdString();
    }

    PlanBuilder plan;
    std::vector<Relation> relations;
};

/*!
 * Small plans: a few top-level works, some of them summaries of one to three
 * works (now and then a level deeper), milestones (often the first work, at
 * the plan's start), durations in half days, and relations of every type
 * with lags negative, zero, positive and fractional. Relations run forward
 * in outline order and never into a work's own sub-works, as a plan the
 * calculation accepts mostly has them. Now and then a summary is folded:
 * its works are not shown and it is drawn as one arrow.
 */
class PlanMaker
{
public:
    explicit PlanMaker(uint32_t seed) : m_random(seed) {}

    void make(NetworkPlan &out)
    {
        const int tops = pick(2, 6);
        for (int i = 0; i < tops; ++i)
            addWork(out, 0, 1);
        relate(out);
        show(out);
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool chance(int percent) { return pick(1, 100) <= percent; }

    void addWork(NetworkPlan &out, int32_t parent, int depth)
    {
        const auto id = int32_t(m_lastOf.size() + 1);
        const CTaskPtr w = out.plan.work(id, parent);
        w->Name = QStringLiteral("W%1").arg(id);
        m_lastOf.push_back(id);
        const int children = depth < 3 && chance(30) ? pick(1, 3) : 0;
        for (int i = 0; i < children; ++i)
            addWork(out, id, depth + 1);
        m_lastOf[std::size_t(id - 1)] = int32_t(m_lastOf.size());
        if (children > 0)
            return;
        if (chance(id == 1 ? 40 : 12)) {
            w->kind = 里程碑;
            return;
        }
        w->PlanTime = std::array {0.5f, 1.0f, 2.0f, 3.0f, 6.5f, 10.0f, 1.5f}[std::size_t(pick(0, 6))];
    }

    void relate(NetworkPlan &out)
    {
        const auto works = int32_t(m_lastOf.size());
        std::set<std::pair<int32_t, int32_t>> related;
        for (int i = pick(1, 2 * works); i > 0; --i) {
            const int32_t from = pick(1, works), after = m_lastOf[std::size_t(from - 1)];
            if (after >= works)
                continue;
            const int32_t to = pick(after + 1, std::min(works, after + 6));
            if (!related.emplace(from, to).second)
                continue;
            const QString type = std::array {u"FS"_qs, u"FS"_qs, u"SS"_qs, u"FF"_qs, u"SF"_qs}[std::size_t(pick(0, 4))];
            const float lag = chance(50) ? 0 : std::array {1.0f, -1.0f, 0.5f, -0.5f, 2.0f, -2.0f, 1.5f}[std::size_t(pick(0, 6))];
            out.relate(from, to, type, lag);
        }
    }

    void show(NetworkPlan &out)
    {
        int32_t row = 0;
        for (const CTaskPtr &w : out.plan.all)
            w->drawNum = ++row;
        for (const CTaskPtr &w : out.plan.all) {
            if (w->childNum == 0 || !chance(15))
                continue;
            for (int32_t id = w->Id + 1; id <= m_lastOf[std::size_t(w->Id - 1)]; ++id)
                out.plan.at(id)->drawNum = 0;
        }
    }

    std::mt19937 m_random;
    //! By work id - 1: the last id of the work's subtree (ids run in outline order).
    std::vector<int32_t> m_lastOf;
};

//! Which ends of two works a relation of \a type joins, as DrawnDependency counts them.
int joinedEnds(const QString &type)
{
    static const std::map<QString, int> ends {{u"SS"_qs, 0}, {u"SF"_qs, 1}, {u"FS"_qs, 2}, {u"FF"_qs, 3}};
    return ends.at(type);
}

bool calculate(CTasks &works, CProject &project)
{
    // One scratch for every plan, as a control keeps it: a new one would be a large allocation each time.
    static const auto scratch = std::make_shared<CalcScratch>();
    project.StartDate = 45292;
    const ScheduleModel model {std::shared_ptr<CTasks>(&works, [](CTasks *) {}),
                               std::shared_ptr<CProject>(&project, [](CProject *) {}),
                               std::make_shared<CCalendar>(), std::make_shared<MemoryWorkStore>(), scratch};
    return ScheduleCalc(model).CalcKeyPath(true);
}

/*!
 * Lays out the calculated plan \a plan under time style \a style as the
 * network window does; the first property the layout breaks, or empty.
 */
std::string faultOfLayout(NetworkPlan &plan, CProject &project, int16_t style)
{
    CTasks &works = plan.plan.all;
    auto view = std::make_shared<CDWLT>();
    view->mTasks = std::shared_ptr<CTasks>(&works, [](CTasks *) {});
    view->TStyle = style;
    PrintSet print;
    print.mDWLT = view;
    print.Flag = 双代号;
    bool regenerate = true;
    const DwltLayoutFailure failure = RegenerateDwlt(DwltNetwork {*view, print, project, regenerate, 0});
    if (failure != DwltLayoutFailure::None)
        return "not laid out: failure " + std::to_string(int(failure));
    const QStringList off = WorksOffTheirNodes(works, *view->dNodes);
    if (!off.isEmpty())
        return "drawn off their nodes: " + off.join(u' ').toStdString();
    const std::set<DrawnDependency> drawn = DrawnDependencies(DrawnArrows(works), *view->dFws);
    for (const Relation &r : plan.relations) {
        if (DrawnAsArrow(*plan.plan.at(r.from)) && DrawnAsArrow(*plan.plan.at(r.to))
            && drawn.count({r.from, r.to, joinedEnds(r.type)}) == 0)
            return "relation " + std::to_string(r.from) + r.type.toStdString() + std::to_string(r.to) + " not drawn";
    }
    return {};
}

TEST(DwltLayoutProperties, TheSmallestPlansThatClosedACycleAreLaidOutUnderEveryTimeStyle)
{
    const auto milestoneBeforeAShortWork = [](NetworkPlan &p) {
        p.plan.work(1)->kind = 里程碑;
        p.plan.work(2)->PlanTime = 6.5;
        p.plan.work(3)->PlanTime = 0.5;
        p.relate(1, 3, u"FS"_qs, 0);
        p.relate(2, 3, u"SS"_qs, 0);
    };
    const auto summaryStartingBeforeItsLink = [](NetworkPlan &p) {
        p.plan.work(1)->PlanTime = 10;
        p.plan.work(2)->PlanTime = 6;
        p.plan.work(3);
        p.plan.work(4, 3)->PlanTime = 9;
        p.relate(1, 2, u"SS"_qs, 0.5);
        p.relate(1, 3, u"SS"_qs, 0);
        p.relate(2, 4, u"SS"_qs, -0.5);
    };
    const std::pair<const char *, void (*)(NetworkPlan &)> plans[] = {
        {"a milestone and a long work before a short one, all on the first day", milestoneBeforeAShortWork},
        {"a summary whose only work starts half a day before the work it follows", summaryStartingBeforeItsLink},
    };
    for (const auto &[name, build] : plans)
        for (int16_t style = 0; style < TimeStyles; ++style) {
            SCOPED_TRACE(std::string(name) + ", time style " + std::to_string(style));
            NetworkPlan plan;
            build(plan);
            int32_t row = 0;
            for (const CTaskPtr &w : plan.plan.all)
                w->drawNum = ++row;
            CProject project;
            ASSERT_TRUE(calculate(plan.plan.all, project));
            EXPECT_EQ(faultOfLayout(plan, project, style), "") << plan.text();
        }
}

TEST(DwltLayoutProperties, EveryCalculatedPlanIsLaidOutWithAllItsRelations)
{
    const uint32_t plans = 3000;
    uint32_t calculated = 0;
    std::vector<std::string> faults;
    for (uint32_t seed = 1; seed <= plans; ++seed) {
        NetworkPlan plan;
        PlanMaker(seed).make(plan);
        CProject project;
        if (!calculate(plan.plan.all, project))
            continue;
        ++calculated;
        const auto style = int16_t(seed % TimeStyles);
        const std::string fault = faultOfLayout(plan, project, style);
        if (!fault.empty())
            faults.push_back("seed " + std::to_string(seed) + ", time style " + std::to_string(style) + ": " + fault
                             + "\n" + plan.text());
    }
    EXPECT_GT(calculated, plans * 9 / 10);
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << calculated << " plans; the first:\n" << faults.front();
}

} // namespace
} // namespace varo
