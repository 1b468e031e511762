#include "model/ctask.h"

#include "model/ctasks.h"

CTask::CTask() : childTasks(std::make_shared<CTasks>()) {}

CTask::~CTask() = default;

void CTask::addJoin(const QString &, QString &, float) {}
void CTask::RemoveJoin(const QString &, const QString &, uint8_t) {}
void CTask::addJoin1(const QString &, QString &, float) {}
void CTask::RemoveJoin1(const QString &, const QString &, uint8_t) {}
void CTask::CopyTask(const CTaskPtr &) {}
void CTask::getStartEnd(DateType, double, double &, double &) const {}
QString CTask::getWKstart() const { return {}; }
QString CTask::getWKend() const { return {}; }
int16_t CTask::MaxSec() const { return 0; }
CTaskPtr CTask::ScheduleTask() { return {}; }
