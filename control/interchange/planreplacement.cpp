#include "interchange/planreplacement.h"

#include "db/database.h"
#include "document/plandocument.h"
#include "store/readworkssink.h"
#include "store/workstablesink.h"

#include <optional>

namespace varo {

namespace {

/*!
 * Readies the works table of \a state for the works read: each row added
 * without a search as a plan file read adds them (the works read have
 * unique ids) into the emptied table, or written over the rows
 * \a written where they must be.
 */
std::shared_ptr<WorkRecordSink> readyWorks(PlanDocument &state, WorkRowsWritten *written)
{
    WorkChanges &changes = state.changes();
    if (written) {
        changes.clear();
        for (const int32_t id : written->unlike)
            changes.mark(id);
        return std::make_shared<ReadWorksSink>(state, written->rows);
    }
    state.liveDatabase().execute(QStringLiteral("DELETE FROM 工作表"));
    changes.markAll();
    return std::make_shared<WorksTableSink>(state, WorksTableSink::Rows::Appended);
}

} // namespace

void ReplacePlanWith(PlanDocument &state, const PlanReadAside &read, const std::function<void()> &more,
                     WorkRowsWritten *written)
{
    std::optional<Transaction> own;
    if (!written)
        own.emplace(state.liveDatabase());
    // What the plan file read last held besides the plan stays, but for the works the table no longer holds.
    TakeOverPlan(state, read,
                 {.readyWorks = [&] { return readyWorks(state, written); },
                  .transaction = written ? written->transaction : *own,
                  .project = {},
                  .keptTables = state.keptTables ? state.keptTables->withoutWorks() : nullptr,
                  .more = more});
}

} // namespace varo
