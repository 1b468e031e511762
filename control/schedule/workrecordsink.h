#pragma once

#include "varo_chart_export.h"

namespace varo {

class CTask;
class CTasks;
class WorkChanges;

/*!
 * Where the calculation "with saving" writes the works: the project store
 * implements it over the works table of the live database. A save is one
 * batch, begun, filled with the works of the plan whose records must change
 * (WorkChanges), in list order, and then committed, or rolled back when
 * anything failed, so that the store never holds part of a calculation.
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
    //! SaveTaskRecord for the works of \a list that \a changes holds (every work once it holds all), in list order.
    virtual void SaveTaskRecords(const CTasks &list, const WorkChanges &changes);
    virtual void commit() = 0;
    //! Undoes every write since begin(); must not fail.
    virtual void rollback() noexcept = 0;
};

} // namespace varo
