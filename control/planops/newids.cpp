#include "planops/newids.h"

#include "model/relationentry.h"
#include "model/relationlist.h"
#include "planops/workids.h"
#include "store/controlstate.h"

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
// entry, or an empty text to drop it. A list that keeps every entry is
// left as it is, so a pass over the plan copies only what it changes.
template<typename Edit>
void editEntries(QString &list, Edit edit)
{
    QString edited;
    bool changed = false;
    forEachEntry(list, [&](QStringView entry) {
        const std::optional<QString> result = edit(entry);
        if (!changed && !result)
            return true;
        if (!changed) {
            edited = list.left(entry.data() - list.constData());
            changed = true;
        }
        const QString kept = result ? *result : entry.toString();
        if (!kept.isEmpty())
            edited += kept + u';';
        return true;
    });
    if (changed)
        list = edited;
}

template<typename Edit>
void editBothLists(CTask &work, Edit edit)
{
    editEntries(work.join, edit);
    editEntries(work.join1, edit);
}

} // namespace

void GiveNewIds(ControlState &state, const std::vector<CTaskPtr> &works, const std::vector<CTaskPtr> &among)
{
    CProject &project = *state.Project;
    project.taskMaxID = std::max(project.taskMaxID, HighestIdInUse(state));
    QHash<int32_t, int32_t> newIds;
    for (const CTaskPtr &work : works) {
        const int32_t newId = project.newMaxID();
        newIds.insert(work->Id, newId);
        work->Id = newId;
    }
    RedirectRelations(among, newIds);
}

void RedirectRelations(const std::vector<CTaskPtr> &works, const QHash<int32_t, int32_t> &newIds)
{
    for (const CTaskPtr &work : works) {
        editBothLists(*work, [&](QStringView entry) {
            const std::optional<int32_t> id = idOf(entry);
            const auto found = id ? newIds.constFind(*id) : newIds.cend();
            const QString oldText = id ? QString::number(*id) : QString();
            if (found == newIds.cend() || !entry.startsWith(oldText))
                return std::optional<QString>();
            return std::optional<QString>(QString::number(*found) + entry.sliced(oldText.size()));
        });
    }
}

void DropRelations(const std::vector<CTaskPtr> &works, const std::function<bool(std::optional<int32_t>)> &drop)
{
    for (const CTaskPtr &work : works) {
        editBothLists(*work, [&](QStringView entry) {
            return drop(idOf(entry)) ? std::optional<QString>(QString()) : std::optional<QString>();
        });
    }
}

void DropDanglingRelations(const ControlState &state, const std::vector<CTaskPtr> &works, const CTasks &inside)
{
    DropRelations(works, [&](std::optional<int32_t> id) {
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

void DropRelationsTo(const CTasks &tasks, const QSet<int32_t> &gone)
{
    if (!gone.isEmpty())
        DropRelations(tasks.works(), [&](std::optional<int32_t> id) { return id && gone.contains(*id); });
}

} // namespace varo
