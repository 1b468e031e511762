/*
 * Default batch writes that hand works one by one to the store's SaveTaskRecord, in list order;
 * begin and commit stay with the caller.
 */
#include "schedule/workrecordsink.h"

#include "model/ctasks.h"
#include "schedule/workchanges.h"

namespace varo {

WorkRecordSink::~WorkRecordSink() = default;

void WorkRecordSink::SaveTaskRecords(const CTasks &list)
{
    for (const CTaskPtr &work : list)
        SaveTaskRecord(*work);
}

void WorkRecordSink::SaveTaskRecords(const CTasks &list, const WorkChanges &changes)
{
    if (changes.empty())
        return;
    for (const CTaskPtr &work : list) {
        // After markAll() this holds for every work.
        if (changes.contains(work->Id))
            SaveTaskRecord(*work);
    }
}

} // namespace varo
