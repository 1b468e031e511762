#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <functional>

namespace varo {

struct InteractionState;
class PlanDocument;
struct P3ProjectFile;

//! Told the progress of an import: \a value of \a maximum.
using ImportProgress = std::function<void(int value, int maximum)>;

/*!
 * Appends the activities of the P3 project \a project (its short name, its
 * XER file and, where the file holds two of that name, its proj_id:
 * OpenP3Project) to the plan as new top-level works, after its last one:
 * ids from CProject::newMaxID above every id in use, codes numbered on from
 * the plan's highest top-level code, names, durations (working days),
 * progress, milestones for a duration of 0, ContractID the activity's
 * position with \a ShowXH, and relation lists with each relation's type and
 * lag in working days ("20FS0;30SS2;"). A relation of a type P3 does not
 * name, or one naming an activity the file lacks, is left out of both lists
 * and the user warned, all of them in one message. The plan is then
 * calculated and saved, and its views told of the new works.
 *
 * The project is read whole and its works built apart first: a project that
 * does not read, ids beyond 32 bits or codes beyond the 32-bit range are
 * refused with a message that changes nothing; a calculation that refuses
 * the plan (a cycle) puts the plan and the works table back. So does one
 * it cannot take (times past the last date) or a write that fails (a full
 * temporary folder), told in one message naming the project, with the
 * reason a plan file read gives or the folder.
 *
 * \a progress is told of each activity in two passes, as P3's own import
 * shows them: the works made, then their relations.
 *
 * True on a completed import.
 */
VARO_CHART_EXPORT bool ImportP3Project(PlanDocument &state, InteractionState &interaction,
                                       const P3ProjectFile &project, bool ShowXH, const ImportProgress &progress = {});

} // namespace varo
