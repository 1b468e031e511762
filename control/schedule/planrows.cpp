#include "schedule/planrows.h"

#include "model/ctasks.h"
#include "model/relationlist.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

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

// The id a key names when it is the decimal text of one, as the work
// collections read keys: no leading zero, an optional minus, within 32 bits.
std::optional<int32_t> keyId(QStringView key)
{
    constexpr qsizetype longest = 11; // "-2147483648"
    if (key.isEmpty() || key.size() > longest)
        return std::nullopt;
    const bool negative = key[0] == u'-';
    const QStringView digits = key.sliced(negative ? 1 : 0);
    if (digits.isEmpty() || (digits[0] == u'0' && (digits.size() > 1 || negative)))
        return std::nullopt;
    int64_t value = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    value = negative ? -value : value;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(value);
}

// The children of one summary by key, as its childTasks finds a sibling for a
// whole entry text: ids for keys that are id texts, the collection itself for others.
struct SiblingKeys
{
    std::vector<int32_t> ids; // sorted
    bool otherKeys = false;
    const CTasks *children = nullptr;

    bool namedIn(const QString &list) const
    {
        if (list.isEmpty())
            return false;
        return !relationlist::forEachEntry(list, [this](QStringView entry) {
            if (const std::optional<int32_t> id = keyId(entry))
                return !std::binary_search(ids.begin(), ids.end(), *id);
            return !(otherKeys && children->contains(entry.toString()));
        });
    }
};

} // namespace

PlanRows::PlanRows(const CTasks &list) : m_ids(size_t(list.Count()))
{
    m_rows.reserve(size_t(list.Count()));
    for (auto it = list.begin(); it != list.end(); ++it) {
        CTask *task = it->get();
        const std::optional<int32_t> id = keyId(it.key());
        int32_t row = rowOfTask(task);
        if (row < 0)
            row = addRow(task, id == task->Id);
        if (id)
            m_ids.insert(*id, row);
    }
    m_listCount = rowCount();
    // Rows found through tree links are appended as the walk meets them.
    for (int32_t row = 0; row < rowCount(); ++row)
        link(row);
    m_entries.reserve(size_t(rowCount()) * 4);
    for (int32_t row = 0; row < rowCount(); ++row)
        parse(row);
}

std::span<const PlanRows::Child> PlanRows::children(int32_t row) const
{
    const Row &r = m_rows[size_t(row)];
    return {m_children.data() + r.childBegin, size_t(r.childEnd - r.childBegin)};
}

std::span<const PlanRows::Entry> PlanRows::entries(int32_t row, bool successors) const
{
    const Row &r = m_rows[size_t(row)];
    const int list = listIndex(successors);
    return {m_entries.data() + r.entryBegin[list], size_t(r.entryEnd[list] - r.entryBegin[list])};
}

bool PlanRows::tiedToSibling(int32_t row, bool successors) const
{
    const int32_t own = parent(row);
    const std::span<const Entry> list = entries(row, successors);
    return std::any_of(list.begin(), list.end(), [&](const Entry &entry) {
        return entry.row >= 0 && parent(entry.row) == own && !entry.relation.fromStart;
    });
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

void PlanRows::link(int32_t row)
{
    CTask &task = *m_rows[size_t(row)].task;
    if (const CTaskPtr parent = task.Parent()) {
        int32_t parentRow = rowOfTask(parent.get());
        if (parentRow < 0)
            parentRow = addRow(parent.get(), false);
        m_rows[size_t(row)].parent = parentRow;
    }
    if (task.childTasks->Count() == 0)
        return;
    const auto begin = int32_t(m_children.size());
    SiblingKeys keys;
    keys.children = task.childTasks.get();
    for (auto it = task.childTasks->begin(); it != task.childTasks->end(); ++it) {
        int32_t childRow = rowOfTask(it->get());
        if (childRow < 0)
            childRow = addRow(it->get(), false);
        m_children.push_back(Child {childRow, false, false});
        if (const std::optional<int32_t> id = keyId(it.key()))
            keys.ids.push_back(*id);
        else
            keys.otherKeys = true;
    }
    std::sort(keys.ids.begin(), keys.ids.end());
    for (size_t i = size_t(begin); i < m_children.size(); ++i) {
        const CTask &child = *m_rows[size_t(m_children[i].row)].task;
        m_children[i].startLeaf = child.Flow < 10 && !keys.namedIn(child.join);
        m_children[i].endLeaf = child.Flow < 10 && !keys.namedIn(child.join1);
    }
    Row &r = m_rows[size_t(row)];
    r.childBegin = begin;
    r.childEnd = int32_t(m_children.size());
    r.summary = m_summaryCount++;
}

void PlanRows::parse(int32_t row)
{
    for (const bool successors : {false, true}) {
        const QString &list = listOf(*m_rows[size_t(row)].task, successors);
        const int index = listIndex(successors);
        Row &r = m_rows[size_t(row)];
        r.entryBegin[index] = int32_t(m_entries.size());
        forEachRelationPiece(list, [this](QStringView piece) { m_entries.push_back(entryOf(piece)); });
        r.entryEnd[index] = int32_t(m_entries.size());
        r.terminated[index] = list.isEmpty() || list.endsWith(u';');
    }
}

PlanRows::Entry PlanRows::entryOf(QStringView piece) const
{
    const RelationEntry relation = RelationEntry::parse(piece);
    const std::optional<int32_t> id = relationlist::workId(relation.id);
    return Entry {id ? m_ids.find(*id) : -1, relation};
}

int32_t PlanRows::inheritsFrom(int32_t row) const
{
    return task(row).BLevel > 1 ? parent(row) : -1;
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
    forEachRelationPiece(joined, [&](QStringView piece) { gathered.push_back(entryOf(piece)); });
    return gathered;
}
