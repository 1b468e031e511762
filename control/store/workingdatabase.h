#pragma once

#include "varo_chart_export.h"

#include "store/planwithview.h"

#include <QDateTime>
#include <QString>
#include <memory>

namespace varo {

class Database;
class VbError;

//! The grid header a new plan starts with.
VARO_CHART_EXPORT extern const char16_t *const DefaultFormatString;

/*!
 * The store's share of a control's start-up: creates the working database
 * (named from \a now, "yymmddhhmmss.mdb", in the control's private folder)
 * with the plan tables, makes it live with a new works cursor, stores the
 * default grid header in \a view, sets the project start to the day of
 * \a now and gives the view models the settings of a new plan.
 * A file of that name left by an earlier start of the same control is
 * replaced. Errors go to the caller.
 */
VARO_CHART_EXPORT void CreateWorkingDatabase(PlanDocument &state, ViewSettings &view,
                                             const QDateTime &now = QDateTime::currentDateTime());
template<PlanWithView State>
void CreateWorkingDatabase(State &state, const QDateTime &now = QDateTime::currentDateTime())
{
    CreateWorkingDatabase(state, state, now);
}

//! Opens the existing working database at \a path, set up as CreateWorkingDatabase sets it up.
VARO_CHART_EXPORT std::unique_ptr<Database> OpenWorkingDatabase(const QString &path);

/*!
 * Where \a error is a file of the private folder of \a state (its working
 * database, an old Jet plan's converted copy) failing for want of room: that
 * the temporary folder it lies in is full, naming the folder (the names of
 * the control's own files tell the user nothing). Empty for any other
 * failure.
 */
VARO_CHART_EXPORT QString FullTemporaryFolder(const PlanDocument &state, const VbError &error);

} // namespace varo
