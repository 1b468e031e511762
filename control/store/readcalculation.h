#pragma once

#include "varo_chart_export.h"

#include "schedule/schedulemodel.h"

namespace varo {

class CProject;
class PlanDocument;

/*!
 * What a read of a whole plan built aside shares, whatever it read from:
 * the calculation of the plan read, saving into the document's works
 * table, and the taking over of what it gave the project.
 */
namespace ReadCalculation {

/*!
 * Calculates the plan read, \a plan, with its save, marking in \a document;
 * false when the calculation refused it (a loop, no works): the works then
 * keep the times they were read with. A plan the calculation cannot take
 * (times beyond the last date, a calendar without a working day) is refused
 * with a VbError saying so, as are database failures.
 */
VARO_CHART_EXPORT bool calculate(PlanDocument &document, ScheduleModel plan);

/*!
 * calculate, and where the calculation refuses the plan, its works saved as
 * read through \a plan's store, every change then written.
 */
VARO_CHART_EXPORT void calculateOrStore(PlanDocument &document, ScheduleModel plan);

//! Ends a hold of the reports without a report: what was marked before stays for the next one.
VARO_CHART_EXPORT void releaseUnreported(PlanDocument &document);

//! What the calculation of the plan read gave its project, into the project of the control.
VARO_CHART_EXPORT void takeCalculated(CProject &project, const CProject &read);

} // namespace ReadCalculation

} // namespace varo
