/*
 * Stores tasks in row order and finds them by name, ID or UID through hash indexes built at the
 * first search that needs them. An empty index means not built, so clearing one is enough to have
 * it made again from the tasks. Adding a task extends the indexes already built, and in each index
 * the first row with a key keeps it.
 */
#include "msproject/msptasks.h"

#include "base/vberror.h"

namespace varo {

namespace {

//! Files \a row under \a key unless an earlier row holds it.
template<typename Key>
void keepFirst(QHash<Key, int32_t> &index, const Key &key, int32_t row)
{
    if (!index.contains(key))
        index.insert(key, row);
}

} // namespace

MspTask &MspTasks::Add(const QString &name)
{
    const auto rowNumber = int32_t(m_tasks.size());
    // The vector holds pointers, so references handed out earlier stay valid when it grows.
    auto &task = *m_tasks.emplace_back(new MspTask(*this, rowNumber, m_nextUid++));
    if (rowNumber > 0)
        task.m_outlineLevel = m_tasks[size_t(rowNumber - 1)]->m_outlineLevel;
    task.m_name = name;
    // An index built already takes the new task in, unless it holds its key from an earlier row.
    if (!m_names.isEmpty())
        keepFirst(m_names, name, rowNumber);
    if (!m_ids.isEmpty())
        keepFirst(m_ids, task.m_id, rowNumber);
    if (!m_uids.isEmpty())
        keepFirst(m_uids, task.m_uid, rowNumber);
    return task;
}

MspTask &MspTasks::Item(int32_t rowNumber) const
{
    // Rows count from 1 here and from 0 in row(), so Item(0) asks for row -1 and ends in the
    // error.
    MspTask *task = row(rowNumber - 1);
    if (!task)
        throw VbError(VbError::SubscriptOutOfRange);
    return *task;
}

MspTask *MspTasks::row(int32_t rowNumber) const
{
    if (rowNumber < 0 || rowNumber >= int32_t(m_tasks.size()))
        return nullptr;
    return m_tasks[size_t(rowNumber)].get();
}

template<typename Key, typename KeyOf>
MspTask *MspTasks::find(QHash<Key, int32_t> &index, const Key &key, KeyOf keyOf) const
{
    // The walk goes in row order, so of two tasks with one key in rows 2 and 5 the index keeps row
    // 2.
    if (index.isEmpty()) {
        index.reserve(qsizetype(m_tasks.size()));
        for (const auto &task : m_tasks)
            keepFirst(index, Key(keyOf(*task)), task->m_row);
    }
    const auto it = index.constFind(key);
    return it == index.cend() ? nullptr : m_tasks[size_t(*it)].get();
}

MspTask *MspTasks::Item(const QString &name) const
{
    return find(m_names, name, [](const MspTask &task) { return task.Name(); });
}

MspTask *MspTasks::byId(int32_t id) const
{
    // Rows numbered as added need no index.
    if (MspTask *task = row(id - 1); task && task->ID() == id)
        return task;
    // Needed once IDs differ from rows: a task in row 0 with ID 7 is not found by looking at row
    // 6.
    return find(m_ids, id, [](const MspTask &task) { return task.ID(); });
}

MspTask *MspTasks::byUid(int32_t uid) const
{
    return find(m_uids, uid, [](const MspTask &task) { return task.UID(); });
}

} // namespace varo
