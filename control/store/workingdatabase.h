#pragma once

#include "varo_chart_export.h"

#include <QDateTime>
#include <QString>
#include <memory>

namespace varo {

class ControlState;
class Database;

//! The grid header a new plan starts with.
VARO_CHART_EXPORT extern const char16_t *const DefaultFormatString;

/*!
 * The store's share of a control's start-up: creates the working database
 * (named from \a now, "yymmddhhmmss.mdb", in the control's private folder)
 * with the plan tables, makes it live with a new works cursor, stores the
 * default grid header, sets the project start to the day of \a now and
 * gives the shared model objects the settings of a new plan.
 * A file of that name left by an earlier start of the same control is
 * replaced. Errors go to the caller.
 */
VARO_CHART_EXPORT void CreateWorkingDatabase(ControlState &state, const QDateTime &now = QDateTime::currentDateTime());

//! Opens the existing working database at \a path, set up as CreateWorkingDatabase sets it up.
VARO_CHART_EXPORT std::unique_ptr<Database> OpenWorkingDatabase(const QString &path);

} // namespace varo
