/*
 * Drops StartDate's time of day: 100.5 with restTime 10 gives 110.
 */
#include "model/drawingend.h"

#include "model/cproject.h"

#include <cmath>

namespace varo {

double DrawingEnd(const CProject &project)
{
    return std::floor(project.StartDate) + double(project.restTime);
}

} // namespace varo
