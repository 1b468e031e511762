#include "model/milestoneday.h"

#include "model/ctask.h"
#include "model/drawingtimes.h"

#include <cmath>

namespace varo {

bool MilestoneEndsDay(const CTask &work, DateType kind, double drawnStart)
{
    return MilestoneEndsDay(kind == LastDate ? work.TLS : work.TES,
                            DrawingTimes::startNoEarlier(work.forceType, work.forceTime), drawnStart);
}

bool MilestoneEndsDay(float workedBefore, double startNoEarlier, double drawnStart)
{
    // Start no earlier than: the constraint's day holds the milestone from its start.
    const bool heldByConstraint = startNoEarlier != 0 && std::floor(startNoEarlier) >= std::floor(drawnStart);
    return workedBefore > 0 && !heldByConstraint;
}

} // namespace varo
