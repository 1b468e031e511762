#pragma once

#include "store/workstablesink.h"

namespace varo {

class PlanDocument;
class RowsInTable;

/*!
 * The calculation's save after a read, into the emptied works table of the
 * working database. It knows which works must be written before it writes
 * any: the ones marked before the calculation (their rows hold other than
 * a save writes of them now, or there is none) and the ones the
 * calculation changed. Where they are fewer than half the plan and the
 * table holds the rows read (\a rows, put there while the plan was read),
 * only those works are written over their rows; otherwise the rows go and
 * every work is added, as seeking rows that are mostly written again costs
 * more than adding them. A read saves once.
 */
class ReadWorksSink : public WorkRecordSink
{
public:
    ReadWorksSink(PlanDocument &document, RowsInTable &rows);

    void begin() override;
    void SaveTaskRecord(CTask &work) override;
    void SaveTaskRecords(const CTasks &list, const WorkChanges &changes) override;
    void commit() override;
    void rollback() noexcept override;

private:
    WorksTableSink m_sought;
    WorksTableSink m_appended;
    RowsInTable &m_rows;
};

} // namespace varo
