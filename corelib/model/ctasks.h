#pragma once

#include "base/keyedcollection.h"
#include "model/ctask.h"
#include "varo_core_export.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace varo {

class CTasks;
using CTasksPtr = std::shared_ptr<CTasks>;

/*!
 * An ordered collection of works under text keys (the decimal text of the
 * work's id unless the caller gives another). It serves as the plan's work
 * list, which holds every work flat, as each work's childTasks, and as the
 * clipboard, selection and short-lived lookup lists. Collections share works:
 * removing a work from one leaves it in every other.
 *
 * The relation operations across works (loop check, cutting relations,
 * effective predecessor and successor lists) are asked of the plan's work
 * list and look works up in it by id.
 */
class VARO_CORE_EXPORT CTasks
{
    using Store = KeyedCollection<CTaskPtr>;

public:
    using const_iterator = Store::const_iterator;

    //! A work the collection keeps for its users (the bar chart's selection reference).
    CTaskPtr WorkTask() const { return m_workTask; }
    void setWorkTask(const CTaskPtr &task) { m_workTask = task; }

    //! Empties this collection and fills it with the works of \a h, keyed by id; raises 457 on a repeated id.
    void Copy(const CTasks &h);
    //! Empties the collection and puts a new empty work in WorkTask.
    void Clear();
    //! As Clear, then takes every work of \a from in its order and keys, leaving \a from empty.
    void TakeWorks(CTasks &from);

    //! Adds the relation on both sides unless it would close a loop, which is reported to the user.
    void addLink(const QString &lngS, const QString &lngE, QString &linkType, float sngTime);
    //! Removes every relation between a work of \a myTasks and a work of this collection, on both sides.
    void RemoveLink(const CTasks &myTasks);
    //! True when a new relation from \a SGX to \a EGX closes no loop.
    bool lineJC(const QString &EGX, const QString &SGX) const;
    //! Ancestors (nearest first), the work itself, then its descendants depth-first, as an id list.
    QString taskFamily(const CTaskPtr &mTask) const;

    //! Adds \a aTask at the end under \a sKey (its id when empty; \a sKey then receives it).
    //! A key already present stores nothing. Returns \a aTask either way.
    CTaskPtr Add(const CTaskPtr &aTask, QString &sKey);
    CTaskPtr Add(const CTaskPtr &aTask);
    //! The work under \a key; null when absent.
    CTaskPtr Item(const QString &key) const;
    //! The work at 1-based \a position in adding order; null when out of range.
    CTaskPtr Item(int32_t position) const;
    int32_t Count() const;
    //! Makes room for \a count works in all, so that filling a large list grows nothing step by step.
    void reserve(int32_t count);
    //! 1-based position of the work keyed by \a id; 0 when absent.
    int32_t positionOf(int32_t id) const;
    //! Puts \a works, keyed by their ids and in order, after the work at 1-based \a position (0: in front).
    //! Raises 9 for a bad position and 457, storing none, when an id is present already.
    void insertAfter(int32_t position, const std::vector<CTaskPtr> &works);
    //! Keys the work under \a oldKey by its id now, in the same place; raises 5 when \a oldKey is absent
    //! and 457 when the id is present already.
    void rekey(const QString &oldKey);
    //! Removes the work under \a key; raises 5 when absent.
    void Remove(const QString &key);
    //! Removes the work keyed by \a id (an id, never a position); raises 5 when absent.
    void Remove(int32_t id);
    bool contains(const QString &key) const;
    //! The id \a key names when it is an id's decimal text (as QString::number writes it), else none.
    static std::optional<int32_t> idOfKey(QStringView key);

    /*!
     * The works in order: a copy that stays as it is while the collection
     * changes. Unlike iterating, it leaves the collection as it is, so
     * several threads may read one collection at once while nobody edits it.
     */
    std::vector<CTaskPtr> works() const;
    const_iterator begin() const;
    const_iterator end() const;

    //! Cuts the relations from the works of \a myTasks to works outside it (with \a dType 2 on both sides).
    void DeOuterJoin(const CTasks &myTasks, uint8_t dType);
    //! Empties the collection and drops WorkTask.
    void Destroy();
    //! Effective successors of \a mTask as an id list: summaries resolved into their start leaves.
    QString getJoin1(const CTaskPtr &mTask, bool blnKey = false, const CTasks *myTasks = nullptr) const;
    //! Effective predecessors of \a mTask as an id list: summaries resolved into their end leaves.
    QString getJoin(const CTaskPtr &mTask, const CTasks *myTasks = nullptr) const;
    //! True when \a mTask has a sibling successor (or predecessor) tied to the predecessor's finish.
    //! An entry naming a sibling is read whole, so a lag beyond a single raises overflow (6).
    bool ckInSeg(const CTaskPtr &mTask, bool bnJoin1 = true) const;
    //! Renumbers the WBS codes below \a root (the whole outline when empty).
    void RegenWBS(const QString &root);
    //! The works of this collection that \a T's join names by bare entries.
    CTasksPtr JoinTasks(const CTaskPtr &T) const;
    //! The works of this collection that \a T's join1 names by bare entries.
    CTasksPtr Join1Tasks(const CTaskPtr &T) const;
    //! The work under the decimal text of \a id (a leading number, not always whole); null when absent.
    CTaskPtr itemByNumber(double id) const;
    //! As itemByNumber, without taking a reference: for walks over many relations.
    const CTask *findByNumber(double id) const;
    /*!
     * A stamp that changes with every change of the members, keys or order
     * and differs from the stamps of every other collection: what an index
     * built over the collection checks to know it still holds.
     */
    uint64_t revision() const { return m_revision; }

private:
    friend class LoopCheck;

    static uint64_t newRevision();
    void changed() { m_revision = newRevision(); }
    void releaseWorks();

    bool store(const QString &key, const CTaskPtr &task);
    bool storeUnder(int32_t id, const CTaskPtr &task);
    CTaskPtr byId(int32_t id) const;
    CTasksPtr namedByBareEntries(const QString &list) const;
    //! As itemByNumber, raising 5 when absent.
    CTaskPtr itemByNumberOrRaise(double id) const;
    //! The work under \a key; raises 5 when absent.
    CTaskPtr itemOrRaise(const QString &key) const;

    // Works held under the decimal text of an id are found by that number,
    // without making the text.
    Store m_tasks;
    CTaskPtr m_workTask;
    uint64_t m_revision = newRevision();
};

} // namespace varo
