#pragma once

#include "varo_chart_export.h"

#include "msproject/msptask.h"

#include <QHash>
#include <memory>
#include <vector>

namespace varo {

/*!
 * The tasks of a Microsoft Project project, in task order. A task added
 * goes to the end, numbered by its row (ID) and with the next UID. Finding a
 * task by its name gives the first task of that name.
 */
class VARO_CHART_EXPORT MspTasks
{
public:
    explicit MspTasks(int32_t defaultDurationUnits = MspLink::Days) : m_durationUnits(defaultDurationUnits) {}
    MspTasks(const MspTasks &) = delete;
    MspTasks &operator=(const MspTasks &) = delete;

    //! Appends a task named \a name at level 1, or at the level of the task above it.
    MspTask &Add(const QString &name);
    int32_t Count() const { return int32_t(m_tasks.size()); }
    //! The task in row \a row (1-based); raises a bounds error (9) outside.
    MspTask &Item(int32_t row) const;
    //! The first task named \a name; none when there is none.
    MspTask *Item(const QString &name) const;
    //! The task whose identification number is \a id; none when there is none.
    MspTask *byId(int32_t id) const;
    //! The task whose UID is \a uid; none when there is none.
    MspTask *byUid(int32_t uid) const;

    //! The unit of a lag given without one (the project's default duration unit).
    int32_t defaultDurationUnits() const { return m_durationUnits; }
    void setDefaultDurationUnits(int32_t units) { m_durationUnits = units; }

    auto begin() const { return Iterator {m_tasks.begin()}; }
    auto end() const { return Iterator {m_tasks.end()}; }

private:
    friend class MspTask;

    struct Iterator
    {
        std::vector<std::unique_ptr<MspTask>>::const_iterator at;
        MspTask &operator*() const { return **at; }
        Iterator &operator++()
        {
            ++at;
            return *this;
        }
        bool operator==(const Iterator &) const = default;
    };

    //! The task in 0-based row \a row, none outside.
    MspTask *row(int32_t row) const;
    //! The task \a index holds under \a key, the index built first (the first row of each key) when it is empty.
    template<typename Key, typename KeyOf>
    MspTask *find(QHash<Key, int32_t> &index, const Key &key, KeyOf keyOf) const;

    std::vector<std::unique_ptr<MspTask>> m_tasks;
    int32_t m_durationUnits;
    int32_t m_nextUid = 1;
    // Built when first asked, so that renaming every task costs nothing.
    // Each index is dropped when a task changes the key it holds.
    mutable QHash<QString, int32_t> m_names;
    mutable QHash<int32_t, int32_t> m_ids;
    mutable QHash<int32_t, int32_t> m_uids;
};

} // namespace varo
