#include "schedule/workrecordsink.h"

WorkRecordSink::~WorkRecordSink() = default;
