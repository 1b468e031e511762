#pragma once

#include "model/ctask.h"
#include "varo_chart_export.h"

#include <QString>
#include <cstdint>

namespace varo {

class CHDT;
class CProject;
class TaskGrid;

//! The name cell: four blanks per level below the first, the outline marker, the name.
VARO_CHART_EXPORT QString TaskGridNameCell(const CTask &work);

//! \a percent as the grid shows it ("##.0%": .0%, 50.0%, 100.0%).
VARO_CHART_EXPORT QString TaskGridPercent(float percent);

/*!
 * Writes \a work into grid row \a row (0: the grid's last row), keeping one
 * empty row after it, and gives the row the bar chart's row height so grid
 * and chart rows line up. Column 0 gets the contract id only with \a showXH.
 */
VARO_CHART_EXPORT void FillTaskGridRow(TaskGrid &grid, const CTask &work, const CHDT &view,
                                       const CProject &project, int32_t row, bool showXH);

} // namespace varo
