#pragma once

#include "store/workstablesink.h"

namespace varo {

class PlanDocument;
class WorkRowsCopy;

/*!
 * The calculation's save after a read, into the emptied works table of the
 * working database. It knows which works must be written before it writes
 * any: the ones marked before the calculation (their rows in the file hold
 * other than a save writes) and the ones the calculation changed. Where
 * they are fewer than half the plan and the file's rows were copied
 * (\a copy, begun while the file was read), only those works are written
 * over their rows; otherwise the rows copied go and every work is added,
 * as seeking rows that are mostly written again costs more than adding
 * them. A read saves once.
 */
class ReadWorksSink : public WorkRecordSink
{
public:
    ReadWorksSink(PlanDocument &document, WorkRowsCopy &copy);

    void begin() override;
    void SaveTaskRecord(CTask &work) override;
    void SaveTaskRecords(const CTasks &list, const WorkChanges &changes) override;
    void commit() override;
    void rollback() noexcept override;

private:
    WorksTableSink m_sought;
    WorksTableSink m_appended;
    WorkRowsCopy &m_copy;
};

} // namespace varo
