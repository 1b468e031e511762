/*
 * Stamps a new work with its kind; only 工作计划 also gets projectStart as both forced times.
 */
#include "hdtedit/newworkkind.h"

namespace varo {

void GiveNewWorkKind(CTask &work, int16_t kind, double projectStart)
{
    if (kind == 工作计划) {
        work.kind = 工作计划;
        work.forceTime = work.forceTime1 = projectStart;
    } else if (kind == 里程碑) {
        work.kind = 里程碑;
    }
}

} // namespace varo
