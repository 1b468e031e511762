#pragma once

#include "varo_chart_export.h"

#include "interchange/xmlplanread.h"

namespace varo {

class PlanDocument;
class XmlElementStream;
struct ViewSettings;

/*!
 * Replaces the plan of \a state, whole, by the XML plan document \a in
 * (ReadXmlPlan, with \a ShowXH): the document is read and checked whole
 * first, its works' rows written into the emptied works table as the works
 * are made (WorkRowsWriter), then its works are calculated and the rows
 * that changed written again, as a plan file read does, all in one
 * transaction; only then does the plan take over the document's name and
 * start, calendar (rest days and weekly flags), works, notes of both charts
 * (\a view), nodes and dummy works; nothing of the plan before stays beside
 * them (what its file held besides the plan stays as ReplacePlanWith
 * keeps it). The top-level works are
 * numbered 001, 002, ... in the outline order of their codes before the
 * calculation. The display settings and plan GID are left in the result
 * for the control to apply.
 *
 * Raises invalid argument (5), its description the reason, for a document
 * refused (one that does not read, or of another kind), and passes on a
 * works table that cannot be written: either leaves the plan, its works
 * table and its file as they were. What the document gives that cannot be
 * read is passed over and listed in the result's skipped. A plan the
 * calculation cannot take is taken as read, after a warning.
 */
VARO_CHART_EXPORT XmlPlanRead ReplacePlanFromXml(PlanDocument &state, ViewSettings &view, XmlElementStream &in,
                                                 bool ShowXH);

} // namespace varo
