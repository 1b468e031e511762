/*
 * Creates a work from a drag across the network. DrawNewWork runs one Drawing per gesture: run()
 * measures the days, finds what lies under the release, gathers the works to link, prompts,
 * gathers again, then appends, links and places the work. The node numbers and m_target found by
 * the hit test decide how it is linked and placed. The link lists are refilled by gather() from
 * the current plan. commit() comes last, since it rebuilds streams and layout from the finished
 * work; a null result means that no work was created.
 */
#include "netedit/newworkdrawing.h"

#include "base/prompt.h"
#include "base/vbnumbers.h"
#include "device/drawtargetscope.h"
#include "device/printset.h"
#include "netedit/dwltundo.h"
#include "netedit/netcanvas.h"
#include "netedit/neteditcontext.h"
#include "netedit/networkrows.h"
#include "netedit/toplevelwork.h"
#include "document/plandocument.h"
#include "document/viewsettings.h"
#include "store/nodetable.h"
#include "views/cdwlt.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace varo {

namespace {

//! Works to link the new work with, each once, with the lag of this drawing.
class LinkList
{
public:
    struct Entry
    {
        CTaskPtr work;
        float lag = 0;
    };

    // A work taken twice keeps its first position but gets the newer lag: A with 0, then A with 3,
    // leaves one entry with 3. The position matters because linkAndPlace uses the first sibling.
    void take(const CTaskPtr &work, float lag)
    {
        for (Entry &entry : m_entries) {
            if (entry.work == work) {
                entry.lag = lag;
                return;
            }
        }
        m_entries.push_back({work, lag});
    }
    bool empty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }
    const std::vector<Entry> &entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

//! The entries of a node stream, without the empty piece after the last ",".
QStringList streamEntries(const QString &stream)
{
    return stream.split(u',', Qt::SkipEmptyParts);
}

void addNode(CNodes &nodes, const CNodePtr &node)
{
    QString key;
    nodes.AddEx(node, key);
}

bool isDummyEntry(const QString &entry)
{
    return entry.startsWith(u'-');
}

//! A summary whose first child is drawn stands for its children on the network.
bool drawnThroughChildren(const CTask &work)
{
    // The first child must have a drawNum above zero; the -1 given to newly drawn works does not
    // count.
    return work.childNum > 0 && work.childTasks && work.childTasks->Count() > 0
        && work.childTasks->Item(1)->drawNum > 0;
}

// Good for one gesture. It copies the gesture but refers to the context, which has to outlive it.
class Drawing
{
public:
    Drawing(NetEditContext &context, const NewWorkGesture &gesture)
        : m_context(context), m_view(context.view), m_state(context.state), m_gesture(gesture)
    {
    }

    CTaskPtr run();

private:
    float networkX(int32_t x) const { return float(x) - m_view.InfoBarShift(); }
    CNodePtr node(int32_t number) const { return m_view.dNodes->Item(QString::number(number)); }
    CTaskPtr workOf(const QString &entry) const { return m_state.Tasks->itemByNumber(vb::Val(entry)); }
    //! The length of dummy work \a entry in days; none when it or a node of it is missing.
    std::optional<float> dummyLength(const QString &entry, CFworkPtr &dummy) const;

    int32_t draggedDays();
    void hitTestRelease();
    void collectByNodes();
    void collectThroughEnteringDummies();
    bool collectAfterDummiesOnly();
    void collectSuccessors();
    bool closesLoop() const;
    //! The works to link with, from the plan as it stands; false, after any message, when nothing is to be drawn.
    bool gather(int32_t days);
    bool prompt(int32_t days);
    void linkAndPlace(const CTaskPtr &work);
    void placeOnReleaseNode(const CTaskPtr &work);
    void placeStandalone(const CTaskPtr &work);
    void commit(const CTaskPtr &work);

    NetEditContext &m_context;
    CDWLT &m_view;
    PlanDocument &m_state;
    NewWorkGesture m_gesture;

    // None means a free-standing work: the press was on no node, or the release on something other
    // than a node or empty canvas.
    enum class Target { None, EmptyCanvas, Node } m_target = Target::None;
    std::optional<int32_t> m_startNode;
    std::optional<int32_t> m_releaseNode;
    // The range of rows taken by parallel works, starting from the release row. placeOnReleaseNode
    // puts the new work just outside it.
    int32_t m_lowRow = 0;
    int32_t m_highRow = 0;
    // In days; used by placeStandalone alone.
    float m_freeFloat = 0;
    // Predecessors are linked finish to start. Siblings, the works leaving the same node, matter
    // only when there are none, and then the first is linked start to start.
    LinkList m_predecessors;
    LinkList m_siblings;
    LinkList m_successors;
    //! Dummy works whose empty relation type becomes "FS" once the work is made.
    std::vector<CFworkPtr> m_typedDummies;
    QString m_name;
    float m_planTime = 0;
};

// A value guarantees that the dummy and both its nodes exist, so callers use node(dummy->S) and
// node(dummy->E) without a test of their own.
std::optional<float> Drawing::dummyLength(const QString &entry, CFworkPtr &dummy) const
{
    // The minus sign marks the entry as a dummy and is not part of its key: "-12" looks up "12".
    dummy = m_view.dFws->Item(QString::number(std::abs(vb::CLng(vb::Val(entry)))));
    if (!dummy)
        return std::nullopt;
    const CNodePtr start = node(dummy->S);
    const CNodePtr end = node(dummy->E);
    if (!start || !end)
        return std::nullopt;
    // Node positions are in days, so nodes at 4 and 9 give a length of 5.
    return end->Nx - start->Nx;
}

int32_t Drawing::draggedDays()
{
    const CCalendar &calendar = *m_state.Calendar;
    const double start = m_view.GetXDate(networkX(m_gesture.down.x));
    const double release = m_view.GetXDate(networkX(m_gesture.up.x));
    const int32_t anchor = m_gesture.shiftAnchor.x;
    // The anchor counts only when it was set and lies left of the release; otherwise the whole
    // drag is the work's duration.
    if (anchor > 0 && anchor < m_gesture.up.x) {
        // Held from the anchor on: the work ends there, the rest of the drag is its free float.
        const double end = m_view.GetXDate(networkX(anchor));
        const double span = vb::Round(end) - vb::Round(start);
        // From day 10 with the anchor at 15 and the release at 18, the span is 5 and the free
        // float 18 - 10 - 5 = 3. The working days are then counted from 10 to 14, the day before
        // the end.
        m_freeFloat = float(vb::Round(release - vb::Round(start) - span));
        return vb::CLng(calendar.GetWorkDays(start, end - 1));
    }
    return vb::CLng(calendar.GetWorkDays(start, release - 1));
}

void Drawing::hitTestRelease()
{
    // The hit test leaves its findings in the view's CatchType and CatchName. These now describe
    // the release, which is why the pressed node comes from the gesture.
    m_context.canvas.ObjectAt(float(m_gesture.up.x), float(m_gesture.up.y), false);
    // Without a pressed node the release is not evaluated, so a drag that starts on empty canvas
    // gives a free-standing work even if it ends on a node.
    if (m_gesture.pressName.isEmpty())
        return;
    if (m_view.CatchType == 空图元) {
        m_target = Target::EmptyCanvas;
    } else if (m_view.CatchType == 节点) {
        m_target = Target::Node;
        m_releaseNode = vb::CLng(vb::Val(m_view.CatchName));
    }
    m_startNode = vb::CLng(vb::Val(m_gesture.pressName));
}

void Drawing::collectByNodes()
{
    const int32_t start = *m_startNode;
    for (const CTaskPtr &work : *m_state.Tasks) {
        // Works ending at the pressed node precede the new one, except those with Flow 20 or more.
        // A summary drawn through its children is left out, as its children are the ones to link.
        if (work->Ne == start && work->Flow < 20) {
            if (!drawnThroughChildren(*work))
                m_predecessors.take(work, 0);
        } else if (work->Ns == start) {
            m_siblings.take(work, 0);
            m_lowRow = std::min(m_lowRow, work->drawY);
            m_highRow = std::max(m_highRow, work->drawY);
        } else if (m_releaseNode && work->Ne == *m_releaseNode) {
            // Works that end at the release node are not linked, but they widen the row range the
            // new work must avoid.
            m_lowRow = std::min(m_lowRow, work->drawY);
            m_highRow = std::max(m_highRow, work->drawY);
        }
    }
}

// Looks one dummy work back for predecessors when no real work to link ends at the pressed node.
// The works entering the dummy's start node are taken, with the dummy's rounded length as lag;
// further dummies entering there are not followed.
void Drawing::collectThroughEnteringDummies()
{
    const CNodePtr start = node(*m_startNode);
    if (!start)
        return;
    for (const QString &entry : streamEntries(start->inWkSteam)) {
        CFworkPtr dummy;
        const std::optional<float> length = isDummyEntry(entry) ? dummyLength(entry, dummy) : std::nullopt;
        if (!length)
            continue;
        // Just noted here and changed in commit(), so a cancelled drawing leaves the dummy work as
        // it was.
        if (dummy->Mrel.isEmpty())
            m_typedDummies.push_back(dummy);
        const CNodePtr before = node(dummy->S);
        for (const QString &workEntry : streamEntries(before->inWkSteam)) {
            if (vb::Val(workEntry) > 0) {
                if (const CTaskPtr predecessor = workOf(workEntry))
                    m_predecessors.take(predecessor, float(vb::Round(*length)));
            }
        }
    }
}

// Handles a pressed node that dummies alone enter and no work leaves. The works leaving the
// dummies' start nodes then serve as siblings. False is returned for the refused dummy work only;
// a node that does not fit the case gives true.
bool Drawing::collectAfterDummiesOnly()
{
    const CNodePtr start = node(*m_startNode);
    if (!start || !m_siblings.empty())
        return true;
    const QStringList entries = streamEntries(start->inWkSteam);
    // One minus sign per entry means that all are dummies: "-3,-5," has two of each, while "-3,5,"
    // has one sign for two entries and is passed over.
    if (entries.isEmpty() || start->inWkSteam.count(u'-') != entries.size())
        return true;
    if (m_gesture.operation == 增加虚工作) {
        Prompt::current().message(QStringLiteral("在虚工作后不能加虚工作！"), Prompt::Warning);
        return false;
    }
    for (const QString &entry : entries) {
        CFworkPtr dummy;
        const std::optional<float> length = dummyLength(entry, dummy);
        if (!length)
            continue;
        for (const QString &workEntry : streamEntries(node(dummy->S)->outWkSteam)) {
            if (vb::Val(workEntry) > 0) {
                if (const CTaskPtr sibling = workOf(workEntry))
                    m_siblings.take(sibling, float(vb::Round(*length)));
            }
        }
    }
    return true;
}

// Needs m_releaseNode, which is set whenever m_target is Node. Works leaving that node are taken
// with lag 0.
void Drawing::collectSuccessors()
{
    const CNodePtr release = node(*m_releaseNode);
    if (!release)
        return;
    for (const QString &entry : streamEntries(release->outWkSteam)) {
        if (!isDummyEntry(entry)) {
            const CTaskPtr successor = workOf(entry);
            if (successor && !drawnThroughChildren(*successor))
                m_successors.take(successor, 0);
            continue;
        }
        CFworkPtr dummy;
        // Dummies are followed, one step to their end node, only when a real work is being drawn;
        // for a dummy work the length stays empty and the entry is skipped.
        const std::optional<float> length = m_gesture.operation == 增加工作 ? dummyLength(entry, dummy) : std::nullopt;
        if (!length)
            continue;
        for (const QString &workEntry : streamEntries(node(dummy->E)->outWkSteam)) {
            if (vb::Val(workEntry) > 0) {
                if (const CTaskPtr successor = workOf(workEntry))
                    m_successors.take(successor, *length);
            }
        }
    }
}

//! A successor that already leads to a work the new one follows would close a loop through it.
bool Drawing::closesLoop() const
{
    // Tests the same links that linkAndPlace will make. If B already leads to A, a new work after
    // A and before B would close the circle; lineJC answers false for such a pair.
    const LinkList &before = m_predecessors.empty() ? m_siblings : m_predecessors;
    for (const LinkList::Entry &after : m_successors.entries()) {
        for (const LinkList::Entry &first : before.entries()) {
            if (!m_state.Tasks->lineJC(QString::number(after.work->Id), QString::number(first.work->Id)))
                return true;
            if (m_predecessors.empty())
                break; // only the first sibling is linked
        }
    }
    return false;
}

bool Drawing::prompt(int32_t days)
{
    CProject &project = *m_state.Project;
    // The reserved id stays in taskMaxID for run() to use once the prompt is accepted. An empty
    // name means Cancel and gives it back.
    project.newMaxID();
    DlgAdd &dialog = *m_context.dlgAdd;
    // Capped before the cast, since a long drag could exceed what 16 bits hold. The dragged length
    // is both the limit and the proposed duration.
    dialog.MaxTime = int16_t(std::min<int32_t>(days, DlgAdd::LongestDuration));
    dialog.intTime = dialog.MaxTime;
    dialog.strname = DlgAdd::proposedName(project.taskMaxID);
    dialog.Show();
    if (dialog.strname.isEmpty()) {
        project.taskMaxID = project.oldMaxID();
        return false;
    }
    m_name = dialog.strname;
    m_planTime = dialog.intTime;
    return true;
}

void Drawing::linkAndPlace(const CTaskPtr &work)
{
    if (!m_predecessors.empty()) {
        for (const LinkList::Entry &entry : m_predecessors.entries())
            LinkWorks(m_state, entry.work, work, QStringLiteral("FS"), entry.lag);
    } else if (!m_siblings.empty()) {
        const LinkList::Entry &first = m_siblings.entries().front();
        LinkWorks(m_state, first.work, work, QStringLiteral("SS"), first.lag);
    }
    // The release row is provisional: placeOnReleaseNode chooses another when the drag ends on a
    // node.
    work->drawY = vb::CLng(m_view.GetYPos(float(m_gesture.up.y)));
    work->drawNum = -1;
    work->Ns = *m_startNode;
}

void Drawing::placeOnReleaseNode(const CTaskPtr &work)
{
    const int32_t release = *m_releaseNode;
    for (const LinkList::Entry &entry : m_successors.entries()) {
        // Such successors can be gathered but are not linked, matching the limit for predecessors
        // in collectByNodes.
        if (entry.work->Flow >= 20)
            continue;
        // A successor starting at the release node follows directly, with lag 0; one reached
        // through a dummy keeps the dummy's length.
        LinkWorks(m_state, work, entry.work, QStringLiteral("FS"), entry.work->Ns == release ? 0 : entry.lag);
    }
    const float releaseRow = m_view.GetYPos(float(m_gesture.up.y));
    const CNodePtr start = node(*m_startNode);
    const CNodePtr end = node(release);
    // Nodes on different rows get a freshly opened row between the works. With NowRow 6 and the
    // release on row 4, NowRow becomes 4, everything below moves down and the work takes row 5.
    // Its row is set after the opening, which shifts the plan's works.
    if (start && end && start->Ny != end->Ny) {
        if (releaseRow < float(m_view.NowRow))
            m_view.NowRow = vb::CLng(releaseRow);
        OpenNetworkRow(*m_state.Tasks, m_view, m_view.NowRow);
        work->drawY = m_view.NowRow + 1;
    } else {
        work->drawY = vb::CLng(releaseRow);
        // Between nodes on one row the work goes outside the parallel works, on the side of the
        // release. With rows 3 to 5 taken, it lands on 2 when its row lies below the release point
        // on the canvas, otherwise on 6.
        work->drawY = m_view.GetPosY(float(work->drawY)) > float(m_gesture.up.y) ? m_lowRow - 1 : m_highRow + 1;
    }
    work->Ne = release;
}

void Drawing::placeStandalone(const CTaskPtr &work)
{
    work->drwFF = m_freeFloat;
    work->drwPS = 0;
    // The work starts at time 0, so its finish equals its duration.
    work->drwPF = work->drwPS + work->PlanTime;
    work->drawY = vb::CLng(m_view.GetYPos(float(m_gesture.up.y)));
    work->drawNum = -1;
    // Both numbers are fixed before a node is added, as GetMaxID would change afterwards: with 8
    // as the largest, the nodes become 9 and 10.
    work->Ns = m_view.dNodes->GetMaxID() + 1;
    work->Ne = work->Ns + 1;
    QString startKey = QString::number(work->Ns);
    QString endKey = QString::number(work->Ne);
    m_view.dNodes->Add(work->drwPS, float(work->drawY), startKey);
    m_view.dNodes->Add(work->drwPF, float(work->drawY), endKey);
}

void Drawing::commit(const CTaskPtr &work)
{
    for (const CFworkPtr &dummy : m_typedDummies)
        dummy->Mrel = QStringLiteral("FS");
    // The streams have to include the new work and its nodes before the change is recorded and the
    // plan recalculated.
    m_context.rebuildNodeStreams();
    AddTaskChange(m_view, *m_context.displayed, QString::number(work->Id));
    m_context.recalculate();
    // The nodes drawn show the new work's relations: the layout holds them as its own, and stays.
    m_view.LaidOutRelations.madeFrom(*m_state.Tasks);
    PrintSet &page = *m_context.settings.printSet;
    page.PeD = vb::CLng(m_state.Project->restTime);
    // Saved after the recalculation, so the stored nodes have their final places.
    SaveWnode(*m_view.dNodes, m_state.liveDatabase());
    DrawTargetScope::switchTo(page, 双代号, 窗体);
}

// Runs before and after the prompt, so it empties the lists and row limits first; leftovers could
// link works that have since been deleted.
bool Drawing::gather(int32_t days)
{
    m_predecessors.clear();
    m_siblings.clear();
    m_successors.clear();
    m_typedDummies.clear();
    m_lowRow = m_highRow = vb::CLng(m_view.GetYPos(float(m_gesture.up.y)));
    if (m_startNode) {
        collectByNodes();
        // Dummies are searched only when no real work precedes directly.
        if (m_gesture.operation == 增加工作 && m_predecessors.empty())
            collectThroughEnteringDummies();
        if (!collectAfterDummiesOnly())
            return false;
    }
    if (m_target == Target::Node)
        collectSuccessors();
    // Predecessors take precedence: a work with a finish-to-start link gets no start-to-start link
    // as well.
    if (!m_predecessors.empty())
        m_siblings.clear();
    // A drag to the left or shorter than a working day ends here without a message.
    if (days <= 0)
        return false;
    if (closesLoop()) {
        Prompt::current().message(QStringLiteral("网络有回路！"));
        return false;
    }
    return true;
}

CTaskPtr Drawing::run()
{
    const int32_t days = draggedDays();
    hitTestRelease();
    // A drag back to the pressed node would give a work that starts and ends at the same node.
    if (m_target == Target::Node && m_releaseNode == m_startNode)
        return nullptr;
    // Gathering first keeps a refused drawing from opening the prompt and reserving an id.
    if (!gather(days) || !prompt(days))
        return nullptr;
    // The host may have edited the plan while the prompt was open: the works are found again.
    if (!gather(days)) {
        // The accepted prompt has kept its id, which must be returned as no work will use it.
        m_state.Project->taskMaxID = m_state.Project->oldMaxID();
        return nullptr;
    }
    const CTaskPtr work = AppendTopLevelWork(m_state, m_state.Project->taskMaxID, m_name, m_planTime);
    // Collects the nodes made by this drawing, which become the selection. It stays empty when the
    // work joins two existing nodes, and the old selection is then cleared.
    auto createdNodes = std::make_shared<CNodes>();
    if (m_target == Target::None) {
        placeStandalone(work);
        for (int32_t number : {work->Ns, work->Ne})
            addNode(*createdNodes, node(number));
    } else {
        linkAndPlace(work);
        if (m_target == Target::Node) {
            placeOnReleaseNode(work);
        } else {
            auto end = std::make_shared<CNode>();
            end->n = m_view.dNodes->GetMaxID() + 1;
            // Unless TStyle is 1, the node stands after the free float: drwPF 8 and drwFF -2 give
            // 10, against 8 with style 1.
            end->Nx = m_view.TStyle == 1 ? work->drwPF : std::fabs(work->drwFF) + work->drwPF;
            end->Ny = work->drawY;
            addNode(*m_view.dNodes, end);
            addNode(*createdNodes, end);
            work->Ne = end->n;
        }
    }
    m_view.SeleNodes = createdNodes;
    commit(work);
    return work;
}

} // namespace

CTaskPtr DrawNewWork(NetEditContext &context, const NewWorkGesture &gesture)
{
    return Drawing(context, gesture).run();
}

} // namespace varo
