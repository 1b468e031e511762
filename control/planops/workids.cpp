#include "workids.h"

#include "base/vberror.h"
#include "base/vbnumbers.h"
#include "operationscope.h"
#include "db/database.h"
#include "db/recordset.h"
#include "sorthelpers.h"
#include "document/interactionstate.h"
#include "document/plandocument.h"

#include <cmath>
#include <limits>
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

//! The id \a text gives: a whole number in 1 to the largest 32-bit value.
int32_t newIdOf(const QString &text)
{
    const double value = vb::toNumber(text);
    if (value != std::floor(value))
        throw VbError(VbError::TypeMismatch);
    if (value < 1 || value > maxId)
        throw VbError(VbError::Overflow);
    return int32_t(value);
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

// Every entry naming the old id, alone or followed by its relation type,
// is redirected and marked, so that a later change of the batch leaves it.
QString redirected(const QString &list, const QString &oldId, const QString &newId)
{
    QString text = u';' + list;
    for (const QChar after : {u';', u'F', u'S'})
        text.replace(u';' + oldId + after, QStringLiteral(";@") + newId + after);
    return text.mid(1);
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
    const QString newText = QString::number(id);
    for (const CTaskPtr &other : *list) {
        if (other == work)
            continue;
        QString join = redirected(other->join, oldKey, newText);
        QString join1 = redirected(other->join1, oldKey, newText);
        if (join == other->join && join1 == other->join1)
            continue;
        OperationScope::touch(state, *other);
        other->join = std::move(join);
        other->join1 = std::move(join1);
    }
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
