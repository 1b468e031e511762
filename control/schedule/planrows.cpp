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
            prefetch::line(ahead.key().constData());
            ++ahead;
        }
        CTask *task = it->get();
        const std::optional<int32_t> id = CTasks::idOfKey(it.key());
        int32_t row = rowOfTask(task);
        if (row < 0)
            row = addRow(task, id == task->Id);
        if (id)
            m_ids.insert(*id, row);
    }
    m_listCount = rowCount();
    m_entries.reserve(size_t(rowCount()) * 4);
    // Rows found through tree links are appended as the walk meets them.
    for (int32_t first = 0; first < rowCount(); first += blockRows) {
        const int32_t last = std::min(rowCount(), first + blockRows);
        prefetchBlock(first, last);
        for (int32_t row = first; row < last; ++row) {
            read(row);
            linkChildren(row);
            linkParent(row);
            parse(row);
        }
    }
    for (int32_t row = 0; row < rowCount(); ++row)
        markLeaves(row);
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
    m_times.push_back({t.PlanTime, t.TES, t.TEF, t.TLS, t.TLF, t.FF, t.FT, t.drwES, t.drwEF, t.kind});
}

void PlanRows::linkChildren(int32_t row)
{
    const CTasks &children = *m_rows[size_t(row)].task->childTasks;
    if (children.Count() == 0)
        return;
    const auto begin = int32_t(m_children.size());
    for (const CTaskPtr &child : children) {
        int32_t childRow = rowOfTask(child.get());
        if (childRow < 0)
            childRow = addRow(child.get(), false);
        if (m_rows[size_t(childRow)].holder < 0)
            m_rows[size_t(childRow)].holder = row;
        m_children.push_back(Child {childRow, false, false});
    }
    Row &r = m_rows[size_t(row)];
    r.childBegin = begin;
    r.childEnd = int32_t(m_children.size());
    r.summary = m_summaryCount++;
}

// The parent is the work's own link; mostly the row whose children hold it,
// met before it in outline order.
void PlanRows::linkParent(int32_t row)
{
    const CTaskPtr parent = m_rows[size_t(row)].task->Parent();
    if (!parent)
        return;
    const int32_t holder = m_rows[size_t(row)].holder;
    int32_t parentRow = holder >= 0 && m_rows[size_t(holder)].task == parent.get() ? holder : rowOfTask(parent.get());
    if (parentRow < 0)
        parentRow = addRow(parent.get(), false);
    m_rows[size_t(row)].parent = parentRow;
}

void PlanRows::parse(int32_t row)
{
    for (const bool successors : {false, true}) {
        const QString &list = listOf(*m_rows[size_t(row)].task, successors);
        const int index = listIndex(successors);
        Row &r = m_rows[size_t(row)];
        r.entryBegin[index] = int32_t(m_entries.size());
        RelationEntry::parseEach(list, [this](const RelationEntry &relation) {
            m_entries.push_back(entryOf(relation));
        });
        r.entryEnd[index] = int32_t(m_entries.size());
        r.terminated[index] = list.isEmpty() || list.back() == u';';
        m_allTerminated[index] = m_allTerminated[index] && r.terminated[index];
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
