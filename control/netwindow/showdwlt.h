#pragma once

#include "varo_chart_export.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace varo {

class PlanDocument;

/*!
 * Runs the double-code network window that \a makeWindow makes (none:
 * nothing is shown) modally. When the window changed the plan (marked
 * changes in the document while it was open), the plan is marked changed
 * (keyChange) and calculated again, saving every changed work into the
 * working database; what the window and the calculation changed is then
 * reported once, after the calculation. A window closed without an edit
 * calculates and reports nothing.
 *
 * The window and the calculation work on the control's working database.
 * Whatever database was live before (a plan file a command reads, say) is
 * live again when this returns, however it returns, and nothing else is
 * left open; the working database, when it was live, stays so with its
 * cursor.
 */
VARO_CHART_EXPORT void RunDwltWindow(PlanDocument &state, const std::function<std::unique_ptr<QDialog>()> &makeWindow);

} // namespace varo
