#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <exception>
#include <functional>

namespace varo {

//! The description a user is shown for \a error: its message, or for a
//! numbered error without one, the number with the standard description.
VARO_CHART_EXPORT QString ErrorDescription(const std::exception &error);

/*!
 * Runs \a handler at the edge of Qt's event loop: an exception it raises
 * goes no further. \a rest puts the window back into its resting state,
 * then the error's description is shown as an error with an OK button. False when the
 * handler failed.
 */
VARO_CHART_EXPORT bool RunGuarded(const std::function<void()> &handler, const std::function<void()> &rest = {});

} // namespace varo
