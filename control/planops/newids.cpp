/*
 * Renumbers works and rewrites or drops entries in their two relation lists, join and join1. The
 * relation routines hand a per-entry decision to editBothLists, which rebuilds a list only when
 * some entry changes. A work is announced to OperationScope just before its first write, so a
 * surrounding operation can put it back. CollectIds can supply the id set that DropRelationsTo
 * takes.
 */
#include "planops/newids.h"

#include "model/relationentry.h"
#include "model/relationlist.h"
#include "planops/operationscope.h"
#include "planops/workids.h"
#include "document/interactionstate.h"
#include "document/plandocument.h"

#include <algorithm>

#include <optional>

namespace varo {

namespace {

using relationlist::forEachEntry;

std::optional<int32_t> idOf(QStringView entry)
{
    return RelationEntry::workId(RelationEntry::leadingNumber(entry));
}

// \a list rebuilt through \a edit, which gives none to keep an entry, a new
// entry, or an empty text to drop it; none when every entry is kept, so a
// pass over the plan copies only what it changes.
template<typename Edit>
std::optional<QString> editedEntries(const QString &list, Edit edit)
{
    QString edited;
    bool changed = false;
    forEachEntry(list, [&](QStringView entry) {
        const std::optional<QString> result = edit(entry);
        if (!changed && !result)
            return true;
        if (!changed) {
            // The entry is a view into the list's own buffer, so its offset gives the untouched
            // text before it. Dropping 5 from "3;5;7;" starts with "3;" and then appends "7;".
            edited = list.left(entry.data() - list.constData());
            changed = true;
        }
        const QString kept = result ? *result : entry.toString();
        // A dropped entry adds no separator either, so no empty entry is left behind.
        if (!kept.isEmpty())
            edited += kept + u';';
        return true;
    });
    return changed ? std::optional<QString>(edited) : std::nullopt;
}

template<typename Edit>
void editBothLists(PlanDocument &state, CTask &work, Edit edit)
{
    std::optional<QString> join = editedEntries(work.join, edit);
    std::optional<QString> join1 = editedEntries(work.join1, edit);
    if (!join && !join1)
        return;
    // Must precede both assignments, since the scope copies the work as it stands now.
    OperationScope::touch(state, work);
    if (join)
        work.join = std::move(*join);
    if (join1)
        work.join1 = std::move(*join1);
}

} // namespace

void GiveNewIds(PlanDocument &state, InteractionState &interaction, const std::vector<CTaskPtr> &works,
                const std::vector<CTaskPtr> &among)
{
    CProject &project = *state.Project;
    project.taskMaxID = std::max(project.taskMaxID, HighestIdInUse(state, interaction));
    QHash<int32_t, int32_t> newIds;
    for (const CTaskPtr &work : works) {
        const int32_t newId = project.newMaxID();
        // If two works share an old id, the later one replaces the earlier in the map and takes
        // the relations.
        newIds.insert(work->Id, newId);
        OperationScope::touch(state, *work);
        work->Id = newId;
    }
    // Runs after the loop because an entry may name a work renumbered later in it.
    RedirectRelations(state, among, newIds);
}

void RedirectRelations(PlanDocument &state, const std::vector<CTaskPtr> &works, const QHash<int32_t, int32_t> &newIds)
{
    for (const CTaskPtr &work : works) {
        editBothLists(state, *work, [&](QStringView entry) {
            const std::optional<int32_t> id = idOf(entry);
            const auto found = id ? newIds.constFind(*id) : newIds.cend();
            const QString oldText = id ? QString::number(*id) : QString();
            // An entry not starting with the id's plain digits is kept as it is, since the
            // replacement cuts exactly that many characters. With 5 mapped to 12, only the leading
            // "5" is exchanged.
            if (found == newIds.cend() || !entry.startsWith(oldText))
                return std::optional<QString>();
            return std::optional<QString>(QString::number(*found) + entry.sliced(oldText.size()));
        });
    }
}

void DropRelations(PlanDocument &state, const std::vector<CTaskPtr> &works,
                   const std::function<bool(std::optional<int32_t>)> &drop)
{
    for (const CTaskPtr &work : works) {
        editBothLists(state, *work, [&](QStringView entry) {
            return drop(idOf(entry)) ? std::optional<QString>(QString()) : std::optional<QString>();
        });
    }
}

void DropDanglingRelations(PlanDocument &state, const std::vector<CTaskPtr> &works, const CTasks &inside)
{
    DropRelations(state, works, [&](std::optional<int32_t> id) {
        // An entry that yields no work id counts as dangling and goes too.
        if (!id)
            return true;
        const QString key = QString::number(*id);
        return !inside.contains(key) && !state.Tasks->contains(key);
    });
}

void CollectIds(const CTask &work, QSet<int32_t> &ids)
{
    ids.insert(work.Id);
    for (const CTaskPtr &child : *work.childTasks)
        CollectIds(*child, ids);
}

void DropRelationsTo(PlanDocument &state, const CTasks &tasks, const QSet<int32_t> &gone)
{
    // Entries without an id stay here, unlike in DropDanglingRelations.
    if (!gone.isEmpty())
        DropRelations(state, tasks.works(), [&](std::optional<int32_t> id) { return id && gone.contains(*id); });
}

} // namespace varo
