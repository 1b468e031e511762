/*
 * Turns one project link into the id and relation text that the plan's lists store, after
 * converting its lag to working days.
 */
#include "interchange/projectsuccessorentry.h"

#include "base/vbnumbers.h"
#include "interchange/projectlagunits.h"
#include "msproject/msplink.h"

namespace varo {

namespace {

QString typeText(MspLink::Type type)
{
    switch (type) {
    case MspLink::FF:
        return QStringLiteral("FF");
    case MspLink::SF:
        return QStringLiteral("SF");
    case MspLink::SS:
        return QStringLiteral("SS");
    case MspLink::FS:
        break;
    }
    return QStringLiteral("FS");
}

} // namespace

ProjectSuccessorEntry ProjectSuccessorEntry::of(const MspLink &link, const ProjectLagUnits &units,
                                                float predecessorDays)
{
    ProjectSuccessorEntry entry {QString::number(link.id), {}};
    const float lag = units.lagDays(link, predecessorDays);
    // An empty relation means finish-start with no lag, so a start-start link keeps its type even
    // at lag 0 and becomes "SS0".
    if (link.type != MspLink::FS || lag != 0)
        entry.relation = typeText(link.type) + vb::singleText(lag);
    return entry;
}

} // namespace varo
