#pragma once

#include "varo_chart_export.h"

#include <QStringList>

namespace varo {

class CDWLT;
class CTasks;

//! The printed remark texts (MoxMeta::DrawRemark) hold this many entries.
constexpr int RemarkTextCount = 23;
//! The entry holding the double-code network's remark list.
constexpr int DwltRemarkListIndex = 20;

/*!
 * Gives (AddTaskRemark) or takes (DelTaskRemark) the remark of the first
 * selected work of \a view, then numbers the remarks 1, 2, ... in the order
 * of \a plan and rewrites the remark list in \a remarks ("注1:name" each
 * ended by a carriage return), which grows to RemarkTextCount entries when
 * shorter. False, changing nothing, when no work is selected; the caller
 * redraws otherwise.
 */
VARO_CHART_EXPORT bool AddTaskRemark(CDWLT &view, const CTasks &plan, QStringList &remarks);
VARO_CHART_EXPORT bool DelTaskRemark(CDWLT &view, const CTasks &plan, QStringList &remarks);

} // namespace varo
