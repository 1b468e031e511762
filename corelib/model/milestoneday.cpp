#include "model/milestoneday.h"

#include "model/ctask.h"

#include <cmath>

namespace varo {

bool MilestoneEndsDay(const CTask &work, DateType kind, double drawnStart)
{
    const float workedBefore = kind == LastDate ? work.TLS : work.TES;
    // Start no earlier than: the constraint's day holds the milestone from its start.
    const bool heldByConstraint = work.forceType == 1 && std::floor(work.forceTime) >= std::floor(drawnStart);
    return workedBefore > 0 && !heldByConstraint;
}

} // namespace varo
