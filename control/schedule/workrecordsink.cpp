#include "schedule/workrecordsink.h"

namespace varo {

WorkRecordSink::~WorkRecordSink() = default;

} // namespace varo
