#pragma once

#include "varo_chart_export.h"

#include "schedule/workrecordsink.h"

namespace varo {

class PlanDocument;

/*!
 * The calculation's save into the works table of the live database: one
 * savepoint per calculation, each work that changed written with
 * SaveTaskRecord through the works cursor's prepared statements.
 */
class VARO_CHART_EXPORT WorksTableSink : public WorkRecordSink
{
public:
    enum class Rows {
        //! Each work's row is sought by its id and written over, or added.
        Sought,
        //! The table holds no row of the works saved (it was just emptied):
        //! each is added without a search. Each work is saved once.
        Appended,
    };

    explicit WorksTableSink(PlanDocument &document, Rows rows = Rows::Sought) : m_document(document), m_rows(rows) {}

    void begin() override;
    void SaveTaskRecord(CTask &work) override;
    void commit() override;
    void rollback() noexcept override;

private:
    PlanDocument &m_document;
    Rows m_rows;
};

} // namespace varo
