#pragma once

#include "varo_chart_export.h"

#include <QString>

namespace varo {

/*!
 * The folder the control's own library was loaded from, where the programs
 * and libraries it starts or loads by name lie beside it, in the build tree
 * as in an installed one; empty when the system cannot say.
 */
VARO_CHART_EXPORT QString ControlLibraryFolder();

} // namespace varo
