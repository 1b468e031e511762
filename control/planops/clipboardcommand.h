#pragma once

#include "varo_chart_export.h"

#include <cstdint>
#include <memory>

namespace varo {

struct InteractionState;
class PlanDocument;
class PrintSet;
using PrintSetPtr = std::shared_ptr<PrintSet>;

/*!
 * The control's clipboard command: 6 cuts and 7 copies the works selected
 * on the bar chart, 8 pastes the clipboard at the current work (copied works
 * first take new ids, with the relations among them following), 9 does
 * nothing. Every code then clears the selection and asks for a redraw; when
 * the operation changed the plan, the plan is recalculated with saving. The
 * whole command runs all or nothing. The selection is the one of the bar
 * chart \a pageModel holds when the command runs.
 */
VARO_CHART_EXPORT void TaskClipboardCommand(PlanDocument &state, InteractionState &interaction,
                                            const PrintSetPtr &pageModel, int16_t code);

} // namespace varo
