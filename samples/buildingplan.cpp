/*
 * Fills an empty plan with a fixed building schedule, section by section. Each work goes through
 * one writer, which numbers it, places it in the outline and adds it to the state's flat
 * collection; relations are added only between works that already exist. Later sections use
 * handles kept from earlier ones, or fetch works back by their position among a summary's
 * children, so the order of creation matters beyond the numbering. The writer's own list of
 * top-level works lasts only while the plan is being built.
 */
#include "buildingplan.h"

#include "base/dayserial.h"
#include "model/ccalendar.h"
#include "model/cproject.h"
#include "model/ctasks.h"
#include "state/controlstate.h"
#include "planops/outlinehelpers.h"

#include <QDate>
#include <vector>

namespace varo {

namespace {

// Shared by the structure, envelope, services and fit-out loops, which must cover the same storeys
// because they link to each other's works by storey.
constexpr int Floors = 12;

//! Adds works under their summaries with codes, levels and sibling links, and relates them.
class PlanWriter
{
public:
    explicit PlanWriter(CTasks &works) : m_works(works) {}

    // Without a parent the summary starts a new top-level section. Its own duration is passed as 0
    // days.
    CTaskPtr summary(const QString &name, const CTaskPtr &parent = nullptr)
    {
        const CTaskPtr work = add(name, 0, parent);
        work->kind = 摘要工作;
        return work;
    }

    // Milestones are made here too, with 0 days and the default of no workers; the caller then
    // sets their kind.
    CTaskPtr work(const QString &name, float days, const CTaskPtr &parent, int32_t workers = 0)
    {
        const CTaskPtr work = add(name, days, parent);
        work->wkerNum = workers;
        return work;
    }

    //! \a successor follows \a predecessor by \a type with \a lag working days.
    void link(const CTaskPtr &predecessor, const CTaskPtr &successor, const char *type = "FS", float lag = 0)
    {
        QString kind = QString::fromLatin1(type);
        m_works.addLink(QString::number(predecessor->Id), QString::number(successor->Id), kind, lag);
    }

    // The id counter already points at the next free id, hence the step back; with nothing added
    // the result is 0.
    int32_t lastId() const { return m_nextId - 1; }

private:
    // Creates the work and ties it to its parent and siblings. Callers finish one branch before
    // starting the next, so ids and the flat collection both run in outline order, each summary
    // ahead of its children.
    CTaskPtr add(const QString &name, float days, const CTaskPtr &parent)
    {
        auto work = std::make_shared<CTask>();
        work->Id = m_nextId++;
        work->Name = name;
        work->PlanTime = days;
        // Works start out shown; the fit-out loop resets this to 0 for the works under storeys 7
        // to 12.
        work->drawNum = 1;
        // The parent's childTasks is used without being set up here, so a new CTask has to bring
        // its own list.
        CTasks &siblings = parent ? *parent->childTasks : m_top;
        // Items count from 1, so Item(Count()) is the last sibling. It must be read before the new
        // work is appended, or the work would become its own predecessor.
        const CTaskPtr previous = siblings.Count() > 0 ? siblings.Item(siblings.Count()) : nullptr;
        // Three padded digits keep text order equal to outline order up to 999 siblings: the
        // second child of the first section gets 001.002, the tenth 001.010.
        const QString segment = QStringLiteral("%1").arg(siblings.Count() + 1, 3, 10, QLatin1Char('0'));
        work->WBS = parent ? parent->WBS + u'.' + segment : segment;
        work->BLevel = int16_t(parent ? parent->BLevel + 1 : 1);
        // The flat collection and the sibling list hold the same object, so later changes through
        // a returned pointer show in both.
        m_works.Add(work);
        siblings.Add(work);
        if (parent) {
            work->setParent(parent);
            // Counted after the append above, so the new child is included.
            parent->childNum = int16_t(parent->childTasks->Count());
        }
        if (previous) {
            // The sibling chain is set in both directions; the first child of a parent has no
            // previous work and skips this.
            previous->setNextTask(work);
            work->setPreviousTask(previous);
        }
        return work;
    }

    // Held by reference, so the collection must outlive the writer.
    CTasks &m_works;
    // Top-level works have no parent whose childTasks could number and chain them, so this list
    // takes that part.
    CTasks m_top;
    int32_t m_nextId = 1;
};

// Whole days count as 1, so adding an integer to the result moves the date by that many calendar
// days.
double serial(int year, int month, int day)
{
    return vb::toSerial(QDate(year, month, day));
}

void restDays(CCalendar &calendar)
{
    // Sundays off in both weeks of the pattern; the Spring Festival and National Day weeks.
    calendar.SetWeeklyRest(0, true);
    calendar.SetWeeklyRest(7, true);
    // Seven consecutive days from each start: 25 to 31 January 2028 and 1 to 7 October 2027.
    for (int day = 0; day < 7; ++day) {
        calendar.AddRestDay(serial(2028, 1, 25) + day);
        calendar.AddRestDay(serial(2027, 10, 1) + day);
    }
    calendar.AddRestDay(serial(2027, 5, 1));
    calendar.AddRestDay(serial(2027, 6, 9));
}

// The works of a storey that other sections link to: its start, the pour that releases the storey
// above, and the end of curing that releases masonry and services.
struct Floor
{
    CTaskPtr first;
    CTaskPtr concrete;
    CTaskPtr last;
};

// Counting working days from the storey's start, the relations give column bars 1 to 3, column
// forms 2 to 4, slab forms 4 to 7, slab bars 6 to 9, concrete 9 to 10 and curing 10 to 13.
Floor structureFloor(PlanWriter &plan, const CTaskPtr &parent, int storey)
{
    const CTaskPtr floor = plan.summary(QStringLiteral("%1层结构").arg(storey), parent);
    const CTaskPtr setOut = plan.work(QStringLiteral("%1层测量放线").arg(storey), 1, floor, 4);
    const CTaskPtr columnBars = plan.work(QStringLiteral("%1层柱钢筋绑扎").arg(storey), 2, floor, 18);
    const CTaskPtr columnForms = plan.work(QStringLiteral("%1层柱模板").arg(storey), 2, floor, 20);
    const CTaskPtr slabForms = plan.work(QStringLiteral("%1层梁板模板").arg(storey), 3, floor, 26);
    const CTaskPtr slabBars = plan.work(QStringLiteral("%1层梁板钢筋").arg(storey), 3, floor, 24);
    const CTaskPtr concrete = plan.work(QStringLiteral("%1层混凝土浇筑").arg(storey), 1, floor, 30);
    const CTaskPtr curing = plan.work(QStringLiteral("%1层混凝土养护").arg(storey), 3, floor, 2);
    plan.link(setOut, columnBars);
    plan.link(columnBars, columnForms, "SS", 1);
    plan.link(columnForms, slabForms);
    plan.link(slabForms, slabBars, "SS", 2);
    plan.link(slabBars, concrete);
    plan.link(concrete, curing);
    return {setOut, concrete, curing};
}

} // namespace

// Also the base for the actual dates of the first works. Moving it shifts those, but not the rest
// days or the lift window, which are fixed dates.
double OfficeBuildingStart()
{
    return serial(2027, 3, 1);
}

// Project, Calendar and Tasks must already exist, as they are used unchecked. Tasks should be
// empty, because ids and top-level codes start again from 1.
void BuildOfficeBuildingPlan(ControlState &state)
{
    CProject &project = *state.Project;
    project.Name = QStringLiteral("滨江大道办公楼工程");
    project.StartDate = OfficeBuildingStart();
    restDays(*state.Calendar);
    PlanWriter plan(*state.Tasks);

    const CTaskPtr site = plan.summary(QStringLiteral("施工准备"));
    const CTaskPtr start = plan.work(QStringLiteral("开工"), 0, site);
    // The kind is set after creation because the writer's work() has no argument for it.
    start->kind = 里程碑;
    const CTaskPtr clearing = plan.work(QStringLiteral("场地平整"), 5, site, 12);
    const CTaskPtr fences = plan.work(QStringLiteral("临时围挡与道路"), 6, site, 10);
    const CTaskPtr camp = plan.work(QStringLiteral("临时设施搭建"), 8, site, 15);
    const CTaskPtr survey = plan.work(QStringLiteral("测量控制网"), 3, site, 4);
    const CTaskPtr dewater = plan.work(QStringLiteral("降水井施工"), 7, site, 8);
    plan.link(start, clearing);
    plan.link(clearing, fences, "SS", 2);
    plan.link(clearing, camp);
    plan.link(clearing, survey);
    plan.link(survey, dewater);
    // Works already under way when the plan was last updated.
    clearing->percent1 = 100;
    // Actual dates are offsets in calendar days, not working days: the end is 1 March plus 5,
    // which is 6 March.
    clearing->factS = OfficeBuildingStart();
    clearing->factE = OfficeBuildingStart() + 5;
    fences->percent1 = 60;
    // At 60 percent the work has an actual start but no actual finish.
    fences->factS = OfficeBuildingStart() + 3;
    survey->percent1 = 30;
    survey->factS = OfficeBuildingStart() + 6;
    // Called once the percentages of the section's works are in place, as it works on the summary
    // above them.
    RollUpPercent(state, site);

    const CTaskPtr foundations = plan.summary(QStringLiteral("基础工程"));
    const CTaskPtr piles = plan.work(QStringLiteral("钻孔灌注桩"), 24, foundations, 35);
    const CTaskPtr pileTests = plan.work(QStringLiteral("桩基检测"), 6, foundations, 6);
    const CTaskPtr excavation = plan.work(QStringLiteral("基坑土方开挖"), 15, foundations, 20);
    const CTaskPtr support = plan.work(QStringLiteral("基坑支护"), 18, foundations, 22);
    const CTaskPtr caps = plan.work(QStringLiteral("承台与地梁"), 12, foundations, 30);
    const CTaskPtr raft = plan.work(QStringLiteral("地下室底板"), 10, foundations, 40);
    const CTaskPtr walls = plan.work(QStringLiteral("地下室外墙"), 14, foundations, 36);
    const CTaskPtr roofSlab = plan.work(QStringLiteral("地下室顶板"), 10, foundations, 38);
    const CTaskPtr waterproof = plan.work(QStringLiteral("地下室防水"), 8, foundations, 12);
    const CTaskPtr backfill = plan.work(QStringLiteral("土方回填"), 6, foundations, 10);
    plan.link(dewater, piles);
    plan.link(piles, pileTests, "FS", 7);
    plan.link(piles, excavation, "SS", 10);
    plan.link(excavation, support, "SS", 2);
    // A finish relation lets the two overlap: the caps may start before the support is done but
    // end at least 2 days after it.
    plan.link(support, caps, "FF", 2);
    plan.link(pileTests, caps);
    plan.link(excavation, caps);
    plan.link(caps, raft);
    plan.link(raft, walls, "FS", 3);
    plan.link(walls, roofSlab, "SS", 7);
    plan.link(walls, waterproof);
    plan.link(waterproof, backfill);
    plan.link(roofSlab, backfill, "FF", 2);

    const CTaskPtr structure = plan.summary(QStringLiteral("主体结构"));
    std::vector<Floor> floors;
    for (int storey = 1; storey <= Floors; ++storey) {
        floors.push_back(structureFloor(plan, structure, storey));
        // Storey 1 stands on the basement roof slab. Above it, the vector counts from 0 and
        // already holds the current storey, so storey 2 looks at floors[0]. Starting 2 days after
        // that pour gives a cycle of 12 working days, one day before the lower storey's curing
        // ends.
        if (storey == 1)
            plan.link(roofSlab, floors.back().first, "FS", 3);
        else
            plan.link(floors[storey - 2].concrete, floors.back().first, "FS", 2);
    }
    const CTaskPtr roofStructure = plan.work(QStringLiteral("屋面结构"), 6, structure, 24);
    const CTaskPtr toppedOut = plan.work(QStringLiteral("主体结构封顶"), 0, structure);
    toppedOut->kind = 里程碑;
    plan.link(floors.back().last, roofStructure);
    plan.link(roofStructure, toppedOut);
    const CTaskPtr inspection = plan.work(QStringLiteral("主体结构验收"), 3, structure, 6);
    plan.link(toppedOut, inspection, "FS", 10);

    const CTaskPtr envelope = plan.summary(QStringLiteral("围护结构"));
    CTaskPtr previousMasonry;
    for (int storey = 1; storey <= Floors; ++storey) {
        const CTaskPtr floor = plan.summary(QStringLiteral("%1层围护").arg(storey), envelope);
        // Storey 1 waits for the curing of storey 2, at floors[1]; the min keeps storey 12, with
        // nothing above it, on its own curing at floors[11].
        const CTaskPtr masonry = plan.work(QStringLiteral("%1层砌体").arg(storey), 6, floor, 16);
        const CTaskPtr lintels = plan.work(QStringLiteral("%1层构造柱圈梁").arg(storey), 3, floor, 10);
        const CTaskPtr windows = plan.work(QStringLiteral("%1层外窗安装").arg(storey), 4, floor, 8);
        // Masonry follows the structure two floors up, so formwork above is struck.
        plan.link(floors[size_t(std::min(storey + 1, Floors) - 1)].last, masonry);
        plan.link(masonry, lintels, "SS", 3);
        plan.link(lintels, windows);
        // Empty for storey 1. From then on each storey's masonry starts at least 4 days after the
        // one below, so the 6-day works may overlap by 2.
        if (previousMasonry)
            plan.link(previousMasonry, masonry, "SS", 4);
        previousMasonry = masonry;
    }
    // These follow the storey summaries so that the envelope's child at position n is storey n,
    // which the fit-out loop relies on.
    const CTaskPtr roofing = plan.work(QStringLiteral("屋面防水与保温"), 12, envelope, 14);
    const CTaskPtr curtainWall = plan.work(QStringLiteral("玻璃幕墙"), 45, envelope, 28);
    const CTaskPtr facade = plan.work(QStringLiteral("外墙涂料"), 20, envelope, 18);
    plan.link(toppedOut, roofing);
    plan.link(toppedOut, curtainWall, "FS", 5);
    // Ending 5 days after the curtain wall, the 20-day painting can start 15 days before the wall
    // is finished.
    plan.link(curtainWall, facade, "FF", 5);

    const CTaskPtr services = plan.summary(QStringLiteral("机电安装"));
    // As the first child of the services summary, this work pushes storey n to position n + 1, and
    // the fit-out loop counts on that offset.
    const CTaskPtr sleeves = plan.work(QStringLiteral("预留预埋"), 90, services, 8);
    plan.link(floors.front().first, sleeves, "SS", 0);
    // By the relations, storey 12's concrete ends 142 working days after storey 1 starts (11
    // cycles of 12, plus 10). That is past the 90-day duration, so this relation sets the finish.
    plan.link(floors.back().concrete, sleeves, "FF", 0);
    CTaskPtr previousRiser;
    for (int storey = 1; storey <= Floors; ++storey) {
        const CTaskPtr floor = plan.summary(QStringLiteral("%1层机电").arg(storey), services);
        const CTaskPtr plumbing = plan.work(QStringLiteral("%1层给排水管道").arg(storey), 5, floor, 8);
        const CTaskPtr electrical = plan.work(QStringLiteral("%1层电气配管穿线").arg(storey), 6, floor, 10);
        const CTaskPtr hvac = plan.work(QStringLiteral("%1层通风空调").arg(storey), 7, floor, 12);
        const CTaskPtr sprinklers = plan.work(QStringLiteral("%1层消防喷淋").arg(storey), 4, floor, 6);
        plan.link(floors[size_t(storey - 1)].last, plumbing, "FS", 10);
        plan.link(plumbing, electrical, "SS", 1);
        plan.link(plumbing, hvac, "SS", 2);
        plan.link(hvac, sprinklers, "FF", 1);
        if (previousRiser)
            plan.link(previousRiser, plumbing, "SS", 3);
        // After the loop this holds the plumbing of storey 12, which the joint testing waits for.
        previousRiser = plumbing;
    }
    const CTaskPtr substation = plan.work(QStringLiteral("变配电室设备"), 20, services, 10);
    const CTaskPtr lifts = plan.work(QStringLiteral("电梯安装"), 40, services, 12);
    // The lift supplier's crew is booked for a fixed window after the topping out.
    lifts->kind = 工作计划;
    // forceTime1 takes the earlier date and forceTime the later. Both days counted, they span 40
    // calendar days, the same number as the planned duration. No relation leads into this work.
    lifts->forceTime1 = serial(2028, 1, 3);
    lifts->forceTime = serial(2028, 2, 11);
    const CTaskPtr testing = plan.work(QStringLiteral("机电联合调试"), 15, services, 14);
    plan.link(inspection, substation);
    plan.link(substation, testing);
    plan.link(lifts, testing, "FS", 0);
    plan.link(previousRiser, testing, "FS", 5);

    const CTaskPtr fitOut = plan.summary(QStringLiteral("装饰装修"));
    CTaskPtr previousPlaster;
    for (int storey = 1; storey <= Floors; ++storey) {
        const CTaskPtr floor = plan.summary(QStringLiteral("%1层装修").arg(storey), fitOut);
        const CTaskPtr plaster = plan.work(QStringLiteral("%1层墙面抹灰").arg(storey), 6, floor, 14);
        const CTaskPtr ceilings = plan.work(QStringLiteral("%1层吊顶").arg(storey), 5, floor, 10);
        const CTaskPtr floors2 = plan.work(QStringLiteral("%1层地面").arg(storey), 5, floor, 10);
        const CTaskPtr paint = plan.work(QStringLiteral("%1层涂料与收口").arg(storey), 4, floor, 8);
        // Fetches the masonry back through the outline: the storey's summary in the envelope, then
        // its first child. Reordering the works there would silently link the plaster to another
        // work.
        const CTaskPtr masonry = envelope->childTasks->Item(storey)->childTasks->Item(1);
        plan.link(masonry, plaster, "FS", 5);
        plan.link(plaster, ceilings);
        plan.link(ceilings, floors2, "SS", 2);
        plan.link(floors2, paint);
        // The ceiling closes only after the services above it are tested in place.
        plan.link(services->childTasks->Item(storey + 1)->childTasks->Item(3), ceilings, "SF", 2);
        if (previousPlaster)
            plan.link(previousPlaster, plaster, "SS", 3);
        // Moves the stagger on to the next storey; after the loop it is the plaster of storey 12,
        // used by the final cleaning.
        previousPlaster = plaster;
        // The upper floors' fit-out is shown collapsed.
        if (storey > 6)
            for (const CTaskPtr &child : *floor->childTasks)
                child->drawNum = 0;
    }

    const CTaskPtr handover = plan.summary(QStringLiteral("竣工验收"));
    const CTaskPtr cleaning = plan.work(QStringLiteral("竣工清理"), 6, handover, 20);
    const CTaskPtr acceptance = plan.work(QStringLiteral("竣工验收"), 5, handover, 8);
    const CTaskPtr archives = plan.work(QStringLiteral("竣工资料移交"), 10, handover, 4);
    const CTaskPtr done = plan.work(QStringLiteral("交付使用"), 0, handover);
    done->kind = 里程碑;
    // Cleaning is where the branches meet: it waits for the last plaster plus 20 days, the
    // services testing and the facade.
    plan.link(previousPlaster, cleaning, "FS", 20);
    plan.link(testing, cleaning);
    plan.link(facade, cleaning);
    plan.link(cleaning, acceptance);
    plan.link(acceptance, archives, "SS", 2);
    plan.link(archives, done);
    // Must come after the last work is added; with twelve storeys the value is 301.
    project.taskMaxID = plan.lastId();
}

} // namespace varo
