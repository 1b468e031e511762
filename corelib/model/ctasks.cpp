/*
 * Keeps works in a keyed, ordered collection and edits or reads the relation lists that tie them
 * together by id. Key text that reads as a number and the plain id lead to the same entry, while
 * other keys are matched as text. Works are shared pointers, so an edit to a work's join or join1
 * shows in other collections holding that work. A link is stored twice, in the predecessor's join1
 * and the successor's join, and the linking methods here edit both sides. Methods that alter the
 * stored set call changed() once the store has accepted the edit.
 */
#include "model/ctasks.h"

#include "base/prompt.h"
#include "base/vbnumbers.h"
#include "model/loopcheck.h"
#include "model/relationentry.h"
#include "model/relationlist.h"

#include <QHash>
#include <atomic>
#include <QSet>
#include <iterator>
#include <utility>
#include <limits>
#include <optional>

namespace varo {

using relationlist::forEachEntry;

namespace {

void requireTask(const CTaskPtr &task)
{
    if (!task)
        throw VbError(VbError::ObjectNotSet);
}

// The decimal text of \a id, as QString::number writes it but without its
// locale machinery: every work added to a list is keyed by it.
QString idKey(int32_t id)
{
    // Eleven places hold the longest value, -2147483648: ten digits and the sign. The digits are
    // written from the back, so no reversal is needed.
    char16_t digits[11];
    char16_t *const end = digits + std::size(digits);
    char16_t *start = end;
    // Negating in unsigned arithmetic keeps the lowest id defined: -2147483648 has no positive
    // int32_t counterpart, but its magnitude 2147483648 fits in uint32_t.
    uint32_t magnitude = id < 0 ? 0u - uint32_t(id) : uint32_t(id);
    // The body runs before the test so that id 0 gives "0" and not an empty key.
    do {
        *--start = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (id < 0)
        *--start = u'-';
    return QString(reinterpret_cast<const QChar *>(start), end - start);
}

QString idList(int32_t id)
{
    return QString::number(id) + u';';
}

// Writes the work before its children, depth first: work 5 with children 6 and 8, where 6 has
// child 7, gives "5;6;7;8;".
void appendSubtree(const CTask &task, QString &family)
{
    family += idList(task.Id);
    for (const CTaskPtr &child : *task.childTasks)
        appendSubtree(*child, family);
}

// How often each work and each id occurs in a collection.
struct Census
{
    // Works are counted by object and by id separately, because one collection can hold the same
    // object under several keys, or different objects with equal ids.
    explicit Census(const CTasks &tasks)
    {
        for (const CTaskPtr &task : tasks) {
            ++works[task.get()];
            ++ids[task->Id];
        }
        total = tasks.Count();
    }
    // Counts the entries that can form a pair with a work of this id; entries with the same id are
    // left out because a work never unlinks itself.
    int worksOtherThan(int32_t id) const { return total - ids.value(id); }

    QHash<const CTask *, int> works;
    QHash<int32_t, int> ids;
    int total = 0;
};

// \a list without its first allowance(id) entries for each id, rebuilt.
template<typename Allowance>
QString withoutFirstEntries(const QString &list, Allowance allowance)
{
    if (list.count(u';') > relationlist::maxEntries)
        throw VbError(VbError::Overflow);
    QHash<int32_t, int> removed;
    QString kept;
    // With an allowance of 1 for id 12, "12;15;12SS2;" becomes "15;12SS2;": the first match goes
    // whatever its type, later ones stay. An entry whose number is no work id is kept.
    forEachEntry(list, [&](QStringView entry) {
        const std::optional<int32_t> id = RelationEntry::workId(RelationEntry::leadingNumber(entry));
        if (id && removed.value(*id) < allowance(*id))
            ++removed[*id];
        else
            kept += entry + u';';
        return true;
    });
    return kept;
}

} // namespace

std::optional<int32_t> CTasks::idOfKey(QStringView key)
{
    return Store::numberOf(key);
}

// Shares the works of h and its m_workTask instead of cloning them. Works are stored under their
// current Id, not under the keys h used, so two works with equal ids raise a duplicate-key error,
// with the works before the clash already stored.
void CTasks::Copy(const CTasks &h)
{
    // Clearing first would empty a collection copied onto itself.
    if (&h == this)
        return;
    Clear();
    m_workTask = h.m_workTask;
    for (const CTaskPtr &task : h) {
        if (!storeUnder(task->Id, task))
            throw VbError(VbError::DuplicateKey);
    }
}

// Leaves a fresh, empty m_workTask in place, whereas Destroy leaves it null.
void CTasks::Clear()
{
    m_workTask = CTask::create();
    releaseWorks();
    changed();
}

// The list lets go of the works in list order, which is mostly the order
// they were made in: freeing them then walks memory forward.
void CTasks::releaseWorks()
{
    m_tasks.clear();
}

// Both ends are looked up before any list is touched, so an unknown key raises with no half-made
// link. A link that would close a loop is reported through the prompt and also leaves both lists
// alone. The caller's linkType comes back upper-cased in either case.
void CTasks::addLink(const QString &lngS, const QString &lngE, QString &linkType, float sngTime)
{
    linkType = linkType.toUpper();
    const CTaskPtr predecessor = itemOrRaise(lngS);
    const CTaskPtr successor = itemOrRaise(lngE);
    if (!lineJC(lngE, lngS)) {
        Prompt::current().message(QStringLiteral("网络有回路！"));
        return;
    }
    predecessor->addJoin1(lngE, linkType, sngTime);
    successor->addJoin(lngS, linkType, sngTime);
}

void CTasks::RemoveLink(const CTasks &myTasks)
{
    // Every pair (a of myTasks, b of this) drops the first entry for b from
    // a's lists and the first entry for a from b's. Dropping first entries
    // for an id commutes with every other such edit, so each list is edited
    // once, losing per id as many first entries as pairs name that id. A list
    // that any pair edits is rebuilt, as the single edits would rebuild it.
    const Census outer(myTasks);
    // Both counts are taken before the first edit. The edits change relation lists only, not ids
    // or membership, so the counts hold for the whole run.
    const Census inner(*this);
    QSet<const CTask *> done;
    auto cut = [&](CTask &task) {
        // A work present in both collections is reached by both loops below; its allowance already
        // covers both roles, so a second cut would remove too many entries.
        if (done.contains(&task))
            return;
        done.insert(&task);
        const int asOuter = outer.works.value(&task);
        const int asInner = inner.works.value(&task);
        const bool edited = (asOuter > 0 && inner.worksOtherThan(task.Id) > 0)
                            || (asInner > 0 && outer.worksOtherThan(task.Id) > 0);
        if (!edited)
            return;
        auto allowance = [&](int32_t id) {
            // If this work and work 15 each occur once in both collections, 15 may lose 1 * 1 + 1
            // * 1 = 2 first entries, one for each ordered pair. The work's own id gets 0, matching
            // RemoveJoin, which ignores it.
            return id == task.Id ? 0 : asOuter * inner.ids.value(id) + asInner * outer.ids.value(id);
        };
        if (!task.join1.isEmpty())
            task.join1 = withoutFirstEntries(task.join1, allowance);
        if (!task.join.isEmpty())
            task.join = withoutFirstEntries(task.join, allowance);
    };
    for (const CTaskPtr &task : myTasks)
        cut(*task);
    for (const CTaskPtr &task : *this)
        cut(*task);
}

// True when a link from SGX to EGX may be made. SGX must be in this collection, otherwise the
// lookup raises.
bool CTasks::lineJC(const QString &EGX, const QString &SGX) const
{
    const CTaskPtr start = itemOrRaise(SGX);
    return LoopCheck(*this, *start).allows(EGX);
}

// Lists the ancestors first, nearest one leading, then the work and its whole subtree. For work 5
// under 2 under 1, with child 6, the result is "2;1;5;6;".
QString CTasks::taskFamily(const CTaskPtr &mTask) const
{
    requireTask(mTask);
    QString family;
    for (CTaskPtr up = mTask->Parent(); up; up = up->Parent())
        family += idList(up->Id);
    appendSubtree(*mTask, family);
    return family;
}

// Moves the whole store across without visiting the works, and leaves the source empty. The source
// keeps its own m_workTask; this list gets a new one from Clear.
void CTasks::TakeWorks(CTasks &from)
{
    Clear();
    m_tasks = std::exchange(from.m_tasks, Store());
    from.changed();
}

// An empty sKey is filled with the work's id and handed back to the caller. A key already in use
// leaves the collection as it was and raises nothing, so the returned work is no proof that it was
// stored.
CTaskPtr CTasks::Add(const CTaskPtr &aTask, QString &sKey)
{
    requireTask(aTask);
    if (sKey.isEmpty())
        sKey = idKey(aTask->Id);
    store(sKey, aTask);
    return aTask;
}

CTaskPtr CTasks::Add(const CTaskPtr &aTask)
{
    requireTask(aTask);
    storeUnder(aTask->Id, aTask);
    return aTask;
}

CTaskPtr CTasks::Item(const QString &key) const
{
    if (const std::optional<int32_t> id = idOfKey(key))
        return byId(*id);
    const CTaskPtr *found = m_tasks.find(key);
    return found ? *found : nullptr;
}

// Positions count from 1, and one outside the list gives null. The number is a position here,
// while Remove(int32_t) takes an id.
CTaskPtr CTasks::Item(int32_t position) const
{
    return position >= 1 && position <= m_tasks.count() ? m_tasks.at(position) : nullptr;
}

int32_t CTasks::Count() const
{
    return m_tasks.count();
}

void CTasks::reserve(int32_t count)
{
    m_tasks.reserve(count);
}

int32_t CTasks::positionOf(int32_t id) const
{
    return m_tasks.positionOf(idKey(id));
}

// Null works are rejected while the entries are being built, before the store is touched.
void CTasks::insertAfter(int32_t position, const std::vector<CTaskPtr> &works)
{
    std::vector<std::pair<QString, CTaskPtr>> entries;
    entries.reserve(works.size());
    for (const CTaskPtr &work : works) {
        requireTask(work);
        entries.emplace_back(idKey(work->Id), work);
    }
    if (!m_tasks.insertRunAfter(position, entries))
        throw VbError(VbError::DuplicateKey);
    changed();
}

// Call this after the work's Id has been changed: the work is found under its old key and moved to
// the key of its present Id. For example, set Id from 12 to 20, then call rekey("12").
void CTasks::rekey(const QString &oldKey)
{
    const CTaskPtr work = Item(oldKey);
    if (!work)
        throw VbError(VbError::InvalidArgument);
    if (!m_tasks.rekey(oldKey, idKey(work->Id)))
        throw VbError(VbError::DuplicateKey);
    changed();
}

void CTasks::Remove(const QString &key)
{
    if (!m_tasks.remove(key))
        throw VbError(VbError::InvalidArgument);
    changed();
}

void CTasks::Remove(int32_t id)
{
    Remove(idKey(id));
}

bool CTasks::contains(const QString &key) const
{
    if (const std::optional<int32_t> id = idOfKey(key))
        return m_tasks.find(*id) != nullptr;
    return m_tasks.contains(key);
}

// The returned vector holds its own references, so the caller can go through it while the
// collection changes.
std::vector<CTaskPtr> CTasks::works() const
{
    std::vector<CTaskPtr> works;
    works.reserve(size_t(m_tasks.count()));
    m_tasks.forEachValue([&](const CTaskPtr &work) { works.push_back(work); });
    return works;
}

CTasks::const_iterator CTasks::begin() const
{
    return m_tasks.begin();
}

CTasks::const_iterator CTasks::end() const
{
    return m_tasks.end();
}

// Drops the links that lead out of myTasks. With works 12 and 15 inside, the list "12;20SS2;"
// becomes "12;". When dType is 2, the matching entry in the outside work goes too; that work must
// then be in this collection, or the lookup raises.
void CTasks::DeOuterJoin(const CTasks &myTasks, uint8_t dType)
{
    QSet<int32_t> inside;
    for (const CTaskPtr &task : myTasks)
        inside.insert(task->Id);
    auto isOutside = [&inside](double id) {
        const std::optional<int32_t> asInt = RelationEntry::workId(id);
        return !asInt || !inside.contains(*asInt);
    };
    for (const CTaskPtr &task : myTasks) {
        const QString ownId = QString::number(task->Id);
        // The walk runs over a copy because RemoveJoin assigns a new text to task->join while the
        // entry views still point into the old one.
        const QString predecessors = task->join;
        forEachEntry(predecessors, [&](QStringView entry) {
            const double id = RelationEntry::leadingNumber(entry);
            if (isOutside(id)) {
                task->RemoveJoin(entry.toString());
                if (dType == 2)
                    itemByNumberOrRaise(id)->RemoveJoin1(ownId);
            }
            return true;
        });
        const QString successors = task->join1;
        forEachEntry(successors, [&](QStringView entry) {
            const double id = RelationEntry::leadingNumber(entry);
            if (isOutside(id)) {
                task->RemoveJoin1(entry.toString());
                if (dType == 2)
                    itemByNumberOrRaise(id)->RemoveJoin(ownId);
            }
            return true;
        });
    }
}

void CTasks::Destroy()
{
    m_workTask.reset();
    releaseWorks();
    changed();
}

// Gives the works that follow in fact, with summaries resolved to their start leaves: if 20 is a
// summary whose children 21 and 22 run in sequence, the entry "20;" yields "21;". Ids not found in
// the lookup collection are passed on as they are. With blnKey the parent stands for what follows
// the summary; without it the parent's own successors are collected, climbing as many levels as
// needed.
QString CTasks::getJoin1(const CTaskPtr &mTask, bool blnKey, const CTasks *myTasks) const
{
    requireTask(mTask);
    QString successors;
    if (mTask->BLevel > 1 && (mTask->join1.isEmpty() || !ckInSeg(mTask, true))) {
        // The work ends its summary's sub-network: it goes on where the summary goes on.
        const CTaskPtr parent = mTask->Parent();
        requireTask(parent);
        successors = blnKey ? idList(parent->Id) : getJoin1(parent, false, nullptr);
    }
    // myTasks replaces only this lookup. The sibling test above and the climb to the parent work
    // on this collection.
    const CTasks &lookup = myTasks ? *myTasks : *this;
    forEachEntry(mTask->join1, [&](QStringView entry) {
        const double id = RelationEntry::leadingNumber(entry);
        const CTaskPtr successor = lookup.itemByNumber(id);
        successors += successor ? successor->getWKstart() : RelationEntry::idText(id) + u';';
        return true;
    });
    return successors;
}

// Mirrors getJoin1 with end leaves, but a work that opens its summary's sub-network is always
// given the parent's id, with no climb to the parent's predecessors.
QString CTasks::getJoin(const CTaskPtr &mTask, const CTasks *myTasks) const
{
    requireTask(mTask);
    QString predecessors;
    if (mTask->BLevel > 1 && (mTask->join.isEmpty() || !ckInSeg(mTask, false))) {
        const CTaskPtr parent = mTask->Parent();
        requireTask(parent);
        predecessors = idList(parent->Id);
    }
    const CTasks &lookup = myTasks ? *myTasks : *this;
    forEachEntry(mTask->join, [&](QStringView entry) {
        const double id = RelationEntry::leadingNumber(entry);
        const CTaskPtr predecessor = lookup.itemByNumber(id);
        predecessors += predecessor ? predecessor->getWKend() : RelationEntry::idText(id) + u';';
        return true;
    });
    return predecessors;
}

// True when at least one entry ties the work to a sibling by a link that does not leave from a
// start. A lone sibling entry such as "15SS2" therefore does not count, and the caller still
// treats the work as an edge of its summary. The walk stops at the first entry that decides it.
bool CTasks::ckInSeg(const CTaskPtr &mTask, bool bnJoin1) const
{
    requireTask(mTask);
    const CTaskPtr parent = mTask->Parent();
    const bool noSiblingFromFinish = forEachEntry(bnJoin1 ? mTask->join1 : mTask->join, [&](QStringView entry) {
        const CTaskPtr other = itemByNumber(RelationEntry::leadingNumber(entry));
        if (!other || other->Parent() != parent)
            return true;
        return RelationEntry::parse(entry).fromStart;
    });
    return !noSiblingFromFinish;
}

// Numbers one level and recurses with the new code as root: the second top-level work gets "002"
// and its first child "002.001". With an empty root the list may hold works of every level, so
// deeper ones are skipped without using a number and are reached through their parents'
// childTasks.
void CTasks::RegenWBS(const QString &root)
{
    int32_t n = 1;
    for (const CTaskPtr &task : m_tasks) {
        if (root.isEmpty() && task->BLevel != 1)
            continue;
        const QString segment = vb::Format(n, u"000");
        task->WBS = root.isEmpty() ? segment : root + u'.' + segment;
        if (task->childTasks->Count() > 0)
            task->childTasks->RegenWBS(task->WBS);
        ++n;
    }
}

// The result holds only works of this collection. CTask::getWKstart calls it on childTasks to
// learn whether a child follows a sibling.
CTasksPtr CTasks::JoinTasks(const CTaskPtr &T) const
{
    requireTask(T);
    return namedByBareEntries(T->join);
}

CTasksPtr CTasks::Join1Tasks(const CTaskPtr &T) const
{
    requireTask(T);
    return namedByBareEntries(T->join1);
}

CTasksPtr CTasks::namedByBareEntries(const QString &list) const
{
    // The whole entry is the key, so an entry with a type or a lag names no work.
    auto found = std::make_shared<CTasks>();
    forEachEntry(list, [&](QStringView entry) {
        // A work named twice appears once, since Add passes over a key already present.
        if (const CTaskPtr task = Item(entry.toString()))
            found->Add(task);
        return true;
    });
    return found;
}

// Numeric text is routed to the id form, so "12" and id 12 cannot become two entries. False means
// the key was taken and nothing changed.
bool CTasks::store(const QString &key, const CTaskPtr &task)
{
    if (const std::optional<int32_t> id = idOfKey(key))
        return storeUnder(*id, task);
    if (!m_tasks.add(key, task))
        return false;
    changed();
    return true;
}

// The key is the id itself: no text is made, read back or hashed.
bool CTasks::storeUnder(int32_t id, const CTaskPtr &task)
{
    if (!m_tasks.add(id, task))
        return false;
    changed();
    return true;
}

// One counter serves all collections, so no two calls get the same number; the first is 1. Relaxed
// order is enough because only the uniqueness of the number matters, not the order of other memory
// accesses.
uint64_t CTasks::newRevision()
{
    static std::atomic<uint64_t> last {0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

CTaskPtr CTasks::byId(int32_t id) const
{
    const CTaskPtr *found = m_tasks.find(id);
    return found ? *found : nullptr;
}

// Relation entries yield their number as a double. One that is a valid work id is looked up
// directly, and any other goes through its text form.
CTaskPtr CTasks::itemByNumber(double id) const
{
    if (const std::optional<int32_t> whole = RelationEntry::workId(id))
        return byId(*whole);
    return Item(RelationEntry::idText(id));
}

// Same lookup as itemByNumber, but without touching the reference count. The pointer is good only
// while something still holds the work.
const CTask *CTasks::findByNumber(double id) const
{
    if (const std::optional<int32_t> whole = RelationEntry::workId(id)) {
        const CTaskPtr *found = m_tasks.find(*whole);
        return found ? found->get() : nullptr;
    }
    const CTaskPtr *found = m_tasks.find(RelationEntry::idText(id));
    return found ? found->get() : nullptr;
}

CTaskPtr CTasks::itemByNumberOrRaise(double id) const
{
    CTaskPtr task = itemByNumber(id);
    if (!task)
        throw VbError(VbError::InvalidArgument);
    return task;
}

// For keys that must exist: a missing work raises an invalid-argument error, where Item gives
// null.
CTaskPtr CTasks::itemOrRaise(const QString &key) const
{
    CTaskPtr task = Item(key);
    if (!task)
        throw VbError(VbError::InvalidArgument);
    return task;
}

} // namespace varo
