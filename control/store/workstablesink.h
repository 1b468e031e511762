#pragma once

#include "varo_chart_export.h"

#include "schedule/workrecordsink.h"

namespace varo {

class ControlState;

/*!
 * The calculation's save into the works table of the live database: one
 * savepoint per calculation, each work that changed written with
 * SaveTaskRecord through the works cursor's prepared statements.
 */
class VARO_CHART_EXPORT WorksTableSink : public WorkRecordSink
{
public:
    explicit WorksTableSink(ControlState &state) : m_state(state) {}

    void begin() override;
    void SaveTaskRecord(CTask &work) override;
    void SaveTaskRecords(const CTasks &list) override;
    void SaveTaskRecords(const CTasks &list, const WorkChanges &changes) override;
    void commit() override;
    void rollback() noexcept override;

private:
    ControlState &m_state;
};

} // namespace varo
