#pragma once

#include "varo_chart_export.h"

#include <QString>

namespace varo {

struct InteractionState;
class PlanDocument;

/*!
 * Imports the works of the plan file \a fileName (the file the user chose;
 * empty when the dialog was cancelled) as the subworks of the current work.
 * The current work loses its earlier subworks, with their rows and every
 * relation naming them, and becomes a summary; the imported works take new
 * ids above every id in use, keep their relations among themselves, take
 * codes below the current work's and are calculated and saved with the plan.
 *
 * Refused with a message, changing nothing: no current work, the plan that
 * is open itself, a missing file, a file that does not load or that a read
 * would refuse (PlanFileCheck: repeated ids, codes under no work, numbers
 * beyond their members...), works whose relations form a cycle, new ids
 * that would pass the 32-bit range (told naming the file). A failure
 * later on, or a calculation that refuses the plan, puts the plan and the
 * table back; the failure is told in one message: of a plan the calculation
 * cannot take (times past the last date), as a plan file read tells it, of
 * its writes (a full temporary folder) naming the file.
 */
VARO_CHART_EXPORT void ImportSubProject(PlanDocument &state, InteractionState &interaction, const QString &fileName);

} // namespace varo
