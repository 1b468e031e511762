#pragma once

#include "varo_chart_export.h"

namespace varo {

class CTask;
class CTasks;

/*!
 * Where the calculation "with saving" writes the works: the project store
 * implements it over the works table of the live database. A save is one
 * batch, begun, filled with every work of the plan in list order, and then
 * committed, or rolled back when anything failed, so that the store never
 * holds part of a calculation.
 */
class VARO_CHART_EXPORT WorkRecordSink
{
public:
    virtual ~WorkRecordSink();

    virtual void begin() = 0;
    //! Writes \a work into its record, adding one when there is none. The
    //! store may set the work's childNum to the count of its children, as
    //! the record it writes holds that count.
    virtual void SaveTaskRecord(CTask &work) = 0;
    //! SaveTaskRecord for every work of \a list, in list order; a store may write them as one batch.
    virtual void SaveTaskRecords(const CTasks &list);
    virtual void commit() = 0;
    //! Undoes every write since begin(); must not fail.
    virtual void rollback() noexcept = 0;
};

} // namespace varo
