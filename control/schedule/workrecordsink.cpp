#include "schedule/workrecordsink.h"

#include "model/ctasks.h"

namespace varo {

WorkRecordSink::~WorkRecordSink() = default;

void WorkRecordSink::SaveTaskRecords(const CTasks &list)
{
    for (const CTaskPtr &work : list)
        SaveTaskRecord(*work);
}

} // namespace varo
