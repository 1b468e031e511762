#include "schedule/planrows.h"

#include "base/prefetch.h"
#include "model/ctasks.h"
#include "model/fixedwindow.h"
#include "model/relationentry.h"

#include <algorithm>
#include <optional>

namespace varo {

namespace {

// How many rows the walks over the rows ask memory for at once.
constexpr int32_t blockRows = 16;

constexpr int predecessorsList = 0;
constexpr int successorsList = 1;

int listIndex(bool successors)
{
    return successors ? successorsList : predecessorsList;
}

const QString &listOf(const CTask &task, bool successors)
{
    return successors ? task.join1 : task.join;
}

} // namespace

PlanRows::PlanRows(const CTasks &list, CalcScratch &scratch)
    : m_rows(ScratchAllocator<Row>(scratch)),
      m_times(ScratchAllocator<WorkTimes>(scratch)),
      m_children(ScratchAllocator<Child>(scratch)),
      m_entries(ScratchAllocator<Entry>(scratch)),
      m_ids(size_t(list.Count()), scratch)
{
    m_rows.reserve(size_t(list.Count()));
    m_times.reserve(size_t(list.Count()));
    // begin() first: it packs the removed entries away, which moves end().
    auto ahead = list.begin();
    const auto end = list.end();
    for (int32_t i = 0; i < blockRows && ahead != end; ++i)
        ++ahead;
    for (auto it = list.begin(); it != end; ++it) {
        if (ahead != end) {
            prefetch::line(&(*ahead)->Id);
            ++ahead;
        }
        CTask *task = it->get();
        const std::optional<int32_t> id = it.keyNumber();
        int32_t row = rowOfTask(task);
        if (row < 0)
            row = addRow(task, id == task->Id);
        if (id)
            m_ids.insert(*id, row);
    }
    m_listCount = rowCount();
    m_times.resize(size_t(m_listCount));
    m_entries.reserve(size_t(m_listCount) * 4);
    readListRows();
    // Rows found through tree links are appended as the walk meets them.
    for (int32_t row = m_listCount; row < rowCount(); ++row) {
        m_times.emplace_back();
        read(row);
        linkChildren(row);
        linkParent(row);
        parse(row);
    }
    for (int32_t row = 0; row < rowCount(); ++row)
        markLeaves(row);
}

// The rows of the list are read in one range (its works' members, relation
// lists, children and parent) and then joined, which numbers the rows
// reached only through tree links as one walk would.
void PlanRows::readListRows()
{
    Range range(*m_rows.get_allocator().scratch(), m_listCount);
    readRange(0, m_listCount, range);
    joinRange(0, range);
}

// A plan read in takes these arrays anew: in the scratch they lie on the
// pages the calculation keeps, and are not copied as they grow.
PlanRows::Range::Range(CalcScratch &scratch, int32_t rows)
    : children(ScratchAllocator<Link>(scratch)),
      childEnds(ScratchAllocator<size_t>(scratch)),
      parents(ScratchAllocator<Link>(scratch)),
      entries(ScratchAllocator<Entry>(scratch))
{
    const auto count = size_t(rows);
    children.reserve(count);
    childEnds.reserve(count);
    parents.reserve(count);
    entries.reserve(count * 2);
}

void PlanRows::readRange(int32_t first, int32_t end, Range &range)
{
    for (int32_t block = first; block < end; block += blockRows) {
        const int32_t last = std::min(end, block + blockRows);
        prefetchBlock(block, last);
        for (int32_t row = block; row < last; ++row) {
            read(row);
            for (const CTaskPtr &child : *task(row).childTasks)
                range.children.push_back(linkTo(child.get()));
            range.childEnds.push_back(range.children.size());
            const CTaskPtr parent = task(row).Parent();
            range.parents.push_back(parent ? linkTo(parent.get()) : Link {-1, nullptr});
            parseInto(row, range.entries, range.allTerminated);
        }
    }
}

PlanRows::Link PlanRows::linkTo(CTask *work) const
{
    return Link {rowOfTask(work), work};
}

// As linkChildren and linkParent, for the links a range found: a work no
// row held then is found among the rows added since, or added.
void PlanRows::joinRange(int32_t first, const Range &range)
{
    const auto base = int32_t(m_entries.size());
    m_entries.insert(m_entries.end(), range.entries.begin(), range.entries.end());
    for (int list : {predecessorsList, successorsList})
        m_allTerminated[list] = m_allTerminated[list] && range.allTerminated[list];
    size_t child = 0;
    for (size_t i = 0; i < range.parents.size(); ++i) {
        const int32_t row = first + int32_t(i);
        for (int list : {predecessorsList, successorsList}) {
            m_rows[size_t(row)].entryBegin[list] += base;
            m_rows[size_t(row)].entryEnd[list] += base;
        }
        const auto begin = int32_t(m_children.size());
        for (; child < range.childEnds[i]; ++child)
            addChild(row, rowOfLink(range.children[child]));
        if (m_children.size() > size_t(begin))
            markSummary(row, begin);
        if (range.parents[i].work)
            m_rows[size_t(row)].parent = rowOfLink(range.parents[i]);
    }
}

int32_t PlanRows::rowOfLink(const Link &link)
{
    if (link.row >= 0)
        return link.row;
    const int32_t row = rowOfTask(link.work);
    return row >= 0 ? row : addRow(link.work, false);
}

void PlanRows::addChild(int32_t row, int32_t childRow)
{
    if (m_rows[size_t(childRow)].holder < 0)
        m_rows[size_t(childRow)].holder = row;
    m_children.push_back(Child {childRow, false, false});
}

void PlanRows::markSummary(int32_t row, int32_t childBegin)
{
    Row &r = m_rows[size_t(row)];
    r.childBegin = childBegin;
    r.childEnd = int32_t(m_children.size());
    r.summary = m_summaryCount++;
}

bool PlanRows::tiedToSibling(int32_t row, bool successors) const
{
    const int32_t own = parent(row);
    const std::span<const Entry> list = entries(row, successors);
    return std::any_of(list.begin(), list.end(), [&](const Entry &entry) {
        return entry.row >= 0 && parent(entry.row) == own && !entry.relation.fromStart;
    });
}

// The walk over the rows waits on memory more than it computes: each row's
// work, its lists and its children lie elsewhere on the heap. The rows are
// taken in blocks: first every work of the block is asked for, then what the
// works point to, so that the waits overlap instead of following each other.
void PlanRows::prefetchBlock(int32_t first, int32_t last) const
{
    for (int32_t row = first; row < last; ++row) {
        const CTask &work = *m_rows[size_t(row)].task;
        prefetch::through(&work, &work.FT);
    }
    for (int32_t row = first; row < last; ++row) {
        const CTask &work = *m_rows[size_t(row)].task;
        prefetch::line(work.join.constData());
        prefetch::line(work.join1.constData());
        prefetch::line(work.childTasks.get());
    }
}

int32_t PlanRows::rowOfTask(const CTask *task) const
{
    const int32_t row = m_ids.find(task->Id);
    if (row >= 0 && m_rows[size_t(row)].task == task)
        return row;
    return m_others.value(task, -1);
}

int32_t PlanRows::addRow(CTask *task, bool filedById)
{
    const auto row = int32_t(m_rows.size());
    m_rows.push_back(Row {task});
    if (!filedById)
        m_others.insert(task, row);
    return row;
}

void PlanRows::read(int32_t row)
{
    const CTask &t = *m_rows[size_t(row)].task;
    m_rows[size_t(row)].work = {t.Id,
                                t.BLevel,
                                t.Flow,
                                t.forceType,
                                isFixedWindow(t),
                                t.kind == 工作计划,
                                {t.join.isEmpty(), t.join1.isEmpty()},
                                t.percent1,
                                t.forceTime,
                                t.forceTime1};
    m_times[size_t(row)] = {t.PlanTime, t.TES, t.TEF, t.TLS, t.TLF, t.FF, t.FT, t.drwES, t.drwEF, t.kind};
}

void PlanRows::linkChildren(int32_t row)
{
    const CTasks &children = *m_rows[size_t(row)].task->childTasks;
    if (children.Count() == 0)
        return;
    const auto begin = int32_t(m_children.size());
    for (const CTaskPtr &child : children)
        addChild(row, rowOfLink(linkTo(child.get())));
    markSummary(row, begin);
}

// The parent is the work's own link; mostly the row whose children hold it,
// met before it in outline order.
void PlanRows::linkParent(int32_t row)
{
    const CTaskPtr parent = m_rows[size_t(row)].task->Parent();
    if (!parent)
        return;
    const int32_t holder = m_rows[size_t(row)].holder;
    const bool held = holder >= 0 && m_rows[size_t(holder)].task == parent.get();
    m_rows[size_t(row)].parent = held ? holder : rowOfLink(linkTo(parent.get()));
}

void PlanRows::parse(int32_t row)
{
    parseInto(row, m_entries, m_allTerminated);
}

// The row's entries go to the end of \a entries, its bounds counted in them.
template<typename Entries>
void PlanRows::parseInto(int32_t row, Entries &entries, bool (&allTerminated)[2])
{
    for (const bool successors : {false, true}) {
        const QString &list = listOf(*m_rows[size_t(row)].task, successors);
        const int index = listIndex(successors);
        Row &r = m_rows[size_t(row)];
        r.entryBegin[index] = int32_t(entries.size());
        RelationEntry::parseEach(list, [&](const RelationEntry &relation) { entries.push_back(entryOf(relation)); });
        r.entryEnd[index] = int32_t(entries.size());
        r.terminated[index] = list.isEmpty() || list.back() == u';';
        allTerminated[index] = allTerminated[index] && r.terminated[index];
    }
}

// A child counts among its summary's start (end) leaves when its Flow is
// below 10 and no entry of its predecessors (successors) is the whole key
// of a sibling, as the work collections look siblings up. Children are filed
// under their ids and are the list's works, so such an entry is an id alone
// naming a work its summary's children hold.
void PlanRows::markLeaves(int32_t row)
{
    const Row &r = m_rows[size_t(row)];
    for (int32_t i = r.childBegin; i < r.childEnd; ++i) {
        Child &child = m_children[size_t(i)];
        const bool leaf = work(child.row).Flow < 10;
        child.startLeaf = leaf && !namesSibling(child.row, false, row);
        child.endLeaf = leaf && !namesSibling(child.row, true, row);
    }
}

bool PlanRows::namesSibling(int32_t child, bool successors, int32_t summaryRow) const
{
    const std::span<const Entry> list = entries(child, successors);
    return std::any_of(list.begin(), list.end(), [&](const Entry &entry) {
        return entry.relation.idOnly && entry.row >= 0 && m_rows[size_t(entry.row)].holder == summaryRow;
    });
}

PlanRows::Entry PlanRows::entryOf(const RelationEntry &relation) const
{
    const std::optional<int32_t> id = RelationEntry::workId(relation.id);
    return Entry {id ? m_ids.find(*id) : -1, relation};
}

bool PlanRows::gathersWholeLists(int32_t row, bool successors) const
{
    const int index = listIndex(successors);
    for (int32_t r = row; inheritsFrom(r) >= 0; r = inheritsFrom(r)) {
        if (!m_rows[size_t(r)].terminated[index])
            return false;
    }
    return true;
}

std::vector<PlanRows::Entry> PlanRows::joinedEntries(int32_t row, bool successors) const
{
    QString joined;
    for (int32_t r = row; r >= 0; r = inheritsFrom(r))
        joined += listOf(task(r), successors);
    std::vector<Entry> gathered;
    RelationEntry::parseEach(joined, [&](const RelationEntry &relation) { gathered.push_back(entryOf(relation)); });
    return gathered;
}

} // namespace varo
