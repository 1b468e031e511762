#pragma once

#include "varo_chart_export.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace varo {

class UserControl1;

/*!
 * Where the control's other views come from: the double-code network, the
 * single-code network and the WBS tree windows. Each factory makes a new
 * modal window for the control that opens it; the opener shows it, waits
 * and deletes it. The control's folder fills the process's factories
 * (installed()), since the windows lie below the control and know nothing
 * of it; a control copies them at start-up, and a host or a test
 * may give one control its own. An empty factory opens nothing.
 */
struct VARO_CHART_EXPORT ViewWindows
{
    using Factory = std::function<std::unique_ptr<QDialog>(UserControl1 &owner)>;

    Factory dwlt;
    Factory swlt;
    Factory wbs;

    //! The factories new controls start with.
    static ViewWindows &installed();
};

} // namespace varo
