#include "workids.h"

#include "base/keyhash.h"
#include "base/vberror.h"
#include "base/vbnumbers.h"
#include "operationscope.h"
#include "db/database.h"
#include "db/recordset.h"
#include "sorthelpers.h"
#include "document/interactionstate.h"
#include "document/plandocument.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

namespace varo {

namespace {

constexpr int32_t maxId = std::numeric_limits<int32_t>::max();

bool idInUse(PlanDocument &state, InteractionState &interaction, int32_t id)
{
    const QString key = QString::number(id);
    if (state.Tasks->contains(key) || (interaction.ClipboardTasks && interaction.ClipboardTasks->contains(key)))
        return true;
    Recordset rows = state.liveDatabase().openRecordset(QStringLiteral("SELECT 1 FROM 工作表 WHERE ID = ?"), {id});
    return rows.next();
}

} // namespace

int32_t HighestIdInUse(PlanDocument &state, InteractionState &interaction)
{
    int32_t highest = 0;
    for (const CTasksPtr &list : { state.Tasks, interaction.ClipboardTasks })
        if (list)
            for (const CTaskPtr &work : *list)
                highest = std::max(highest, work->Id);
    Recordset rows = state.liveDatabase().openRecordset(QStringLiteral("SELECT max(ID) FROM 工作表"));
    if (rows.next())
        highest = std::max(highest, rows.value(0).toInt());
    return highest;
}

namespace {

int32_t nextTen(PlanDocument &state, InteractionState &interaction)
{
    const int32_t highest = HighestIdInUse(state, interaction);
    if (highest > maxId - 10)
        throw VbError(VbError::Overflow);
    return highest / 10 * 10 + 10;
}

//! \a value as a new id: a number in 1 to the largest 32-bit value.
int32_t newIdIn(double value)
{
    if (value < 1 || value > maxId)
        throw VbError(VbError::Overflow);
    return int32_t(value);
}

//! The id \a text gives: a whole number in 1 to the largest 32-bit value.
int32_t newIdOf(const QString &text)
{
    const double value = vb::toNumber(text);
    if (value != std::floor(value))
        throw VbError(VbError::TypeMismatch);
    return newIdIn(value);
}

//! \a work keyed by \a key in \a list, and the temporary key \a temporary free there.
void requireRekeyable(const CTasks &list, const QString &key, const CTaskPtr &work, int32_t temporary)
{
    if (list.Item(key) != work)
        throw VbError(VbError::InvalidArgument);
    if (list.contains(QString::number(temporary)))
        throw VbError(VbError::DuplicateKey);
}

// A work that already left \a list, or whose new key another holds, is
// left as it is: completing a change skips the step that cannot be done.
void rekeyIfPossible(CTasks &list, const QString &oldKey, const CTaskPtr &work)
{
    if (list.Item(oldKey) != work)
        return;
    if (list.contains(QString::number(work->Id)))
        list.Remove(oldKey);
    else
        list.rekey(oldKey);
}

//! The works-table row of each id, read once when a batch begins.
QHash<int32_t, qint64> rowsById(Database &db)
{
    QHash<int32_t, qint64> rows;
    Recordset all = db.openRecordset(QStringLiteral("SELECT rowid, ID FROM 工作表 ORDER BY rowid"));
    while (all.next()) {
        const int32_t id = all.value(1).toInt();
        if (!rows.contains(id))
            rows.insert(id, all.value(0).toLongLong());
    }
    return rows;
}

//! What a batch of id changes renames: by old id, the new id and the work that takes it.
struct Renamed
{
    int32_t newId;
    const CTask *work;
};
using Renames = std::unordered_map<int32_t, Renamed, KeyHash>;

//! The id \a text is the decimal text of, as QString::number writes it; none for any other text.
std::optional<int32_t> idWrittenAs(QStringView text)
{
    const QStringView digits = text.startsWith(u'-') ? text.sliced(1) : text;
    if (digits.isEmpty() || (digits.size() > 1 && digits.front() == u'0') || text == u"-0"
        || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const int32_t id = text.toInt(&ok);
    return ok ? std::optional(id) : std::nullopt;
}

/*!
 * \a list, \a owner's, with every entry that names an id \a renames renames
 * (by that id's decimal text, alone or followed by its relation type)
 * redirected and marked "@" and the new id, so that a later change of the
 * batch leaves it; an entry naming \a owner's own id stays. One pass over
 * the text, whatever the number of ids renamed. An entry not ended by ";"
 * names an id only when a type follows.
 */
QString redirected(const QString &list, const Renames &renames, const CTask &owner)
{
    QString text;
    qsizetype copied = 0;
    bool changed = false;
    for (qsizetype start = 0; start < list.size();) {
        qsizetype end = list.indexOf(u';', start);
        const bool ended = end >= 0;
        if (!ended)
            end = list.size();
        const QStringView entry = QStringView(list).sliced(start, end - start);
        const qsizetype type = std::find_if(entry.begin(), entry.end(), [](QChar c) { return c == u'F' || c == u'S'; })
                               - entry.begin();
        const std::optional<int32_t> id = ended || type < entry.size() ? idWrittenAs(entry.first(type)) : std::nullopt;
        const auto renamed = id ? renames.find(*id) : renames.end();
        if (renamed != renames.end() && renamed->second.work != &owner) {
            text += QStringView(list).sliced(copied, start - copied);
            text += u'@' + QString::number(renamed->second.newId);
            copied = start + type;
            changed = true;
        }
        start = end + 1;
    }
    if (!changed)
        return list;
    text += QStringView(list).sliced(copied);
    return text;
}

//! Redirects, in every work of \a list, the entries naming an id \a renames renames.
void redirectAll(PlanDocument &state, const CTasks &list, const Renames &renames)
{
    for (const CTaskPtr &other : list) {
        QString join = redirected(other->join, renames, *other);
        QString join1 = redirected(other->join1, renames, *other);
        if (join == other->join && join1 == other->join1)
            continue;
        OperationScope::touch(state, *other);
        other->join = std::move(join);
        other->join1 = std::move(join1);
    }
}

/*!
 * ChangeTaskId for \a work and the new id \a id but for the relations of
 * the other works, which redirectAll redirects: checks, then gives the
 * work its temporary id and re-keys it.
 */
void beginChange(PlanDocument &state, InteractionState &interaction, const CTaskPtr &work, int32_t id, bool listFlag,
                 CTasksPtr &list)
{
    const QString oldKey = QString::number(work->Id);
    const CTaskPtr parent = work->BLevel > 1 ? work->Parent() : nullptr;
    if (work->BLevel > 1 && !parent)
        throw VbError(VbError::InvalidArgument);
    if (parent)
        requireRekeyable(*parent->childTasks, oldKey, work, -id);
    if (listFlag && !list)
        throw VbError(VbError::ObjectNotSet);
    if (!listFlag) {
        requireRekeyable(*state.Tasks, oldKey, work, -id);
        if (interaction.idChanges.inChange.isEmpty())
            interaction.idChanges.rowsByOldId = rowsById(state.liveDatabase());
        if (const auto row = interaction.idChanges.rowsByOldId.constFind(work->Id);
            row != interaction.idChanges.rowsByOldId.cend())
            state.liveDatabase().execute(QStringLiteral("UPDATE 工作表 SET ID = ? WHERE rowid = ?"), {id, *row});
        list = state.Tasks;
    }

    OperationScope::keep(state, *work);
    work->Id = -id;
    if (parent) {
        OperationScope::touchList(state, interaction, parent->childTasks);
        parent->childTasks->rekey(oldKey);
    }
    if (!listFlag) {
        OperationScope::touchList(state, interaction, list);
        list->rekey(oldKey);
        interaction.idChanges.inChange.insert(-id);
    }
}

} // namespace

int32_t NewTaskIdBefore(PlanDocument &state, InteractionState &interaction, const CTaskPtr &reference)
{
    if (reference) {
        std::vector<double> lower;
        for (const CTaskPtr &work : *state.Tasks)
            if (work->Id < reference->Id)
                lower.push_back(work->Id);
        double neighbour = 0;
        if (!lower.empty()) {
            SortDoubleArray(lower, QStringLiteral("down"));
            neighbour = lower.front();
        }
        if (double(reference->Id) - neighbour >= 2) {
            const auto candidate = int32_t(std::floor((double(reference->Id) + neighbour) / 2));
            if (!idInUse(state, interaction, candidate))
                return candidate;
        }
    }
    return nextTen(state, interaction);
}

void ChangeTaskId(PlanDocument &state, InteractionState &interaction, const CTaskPtr &work, const QString &newId,
                  bool listFlag, CTasksPtr &list)
{
    if (!work)
        return;
    const int32_t id = newIdOf(newId);
    const int32_t oldId = work->Id;
    beginChange(state, interaction, work, id, listFlag, list);
    redirectAll(state, *list, {{oldId, {id, work.get()}}});
}

void ChangeTaskIds(PlanDocument &state, InteractionState &interaction, const std::vector<CTaskPtr> &works,
                   const std::vector<int64_t> &newIds, CTasksPtr &list)
{
    Renames renames;
    renames.reserve(works.size());
    // The works changed before a change that fails have their relations redirected, as one by one.
    try {
        for (size_t i = 0; i < works.size(); ++i) {
            const int32_t id = newIdIn(double(newIds.at(i)));
            const int32_t oldId = works[i]->Id;
            beginChange(state, interaction, works[i], id, true, list);
            renames.emplace(oldId, Renamed {id, works[i].get()});
        }
    } catch (...) {
        if (list)
            redirectAll(state, *list, renames);
        throw;
    }
    redirectAll(state, *list, renames);
}

void FinishTaskIdChange(PlanDocument &state, InteractionState &interaction, const CTaskPtr &work)
{
    if (!work)
        return;
    const int32_t temporary = work->Id;
    const QString temporaryKey = QString::number(temporary);
    OperationScope::touch(state, *work);
    work->Id = std::abs(temporary);
    work->join.remove(u'@');
    work->join1.remove(u'@');
    OperationScope::touchList(state, interaction, state.Tasks);
    rekeyIfPossible(*state.Tasks, temporaryKey, work);
    if (const CTaskPtr parent = work->BLevel >= 2 ? work->Parent() : nullptr) {
        OperationScope::touchList(state, interaction, parent->childTasks);
        rekeyIfPossible(*parent->childTasks, temporaryKey, work);
    }
    // Its row is marked under the id it has now.
    OperationScope::touch(state, *work);
    interaction.idChanges.inChange.remove(temporary);
    if (interaction.idChanges.inChange.isEmpty())
        interaction.idChanges.rowsByOldId.clear();
}

} // namespace varo
