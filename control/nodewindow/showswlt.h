#pragma once

#include "varo_chart_export.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace varo {

class PlanDocument;

/*!
 * Runs the single-code network window that \a makeWindow makes (none:
 * nothing is shown) modally; what it changed in the plan is reported once,
 * when it has closed.
 */
VARO_CHART_EXPORT void RunSwltWindow(PlanDocument &document, const std::function<std::unique_ptr<QDialog>()> &makeWindow);

} // namespace varo
