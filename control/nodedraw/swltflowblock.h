#pragma once

#include "varo_chart_export.h"

#include <cstdint>

namespace varo {

class CTask;
class CTasks;

//! The flow code of a work of a flow block.
inline constexpr int16_t FlowBlockWork = 2;
//! The flow code of a work the network views do not show.
inline constexpr int16_t NetworkHiddenWork = 99;

//! A cell of the single-code layout grid, rows and columns counted from 1.
struct SwltGridCell
{
    int32_t row = 0;
    int32_t column = 0;
};

/*!
 * Lays out the flow block of \a flowWork's parent from \a start: its
 * first-section works in order of their drawing start, each beginning a
 * flow row one row lower and one column further right than the one before.
 * Flow row k holds the works f, f + 1, ... (f the id of its first-section
 * work) so that work f + q sits q columns right of f, spread over Hk sub-rows
 * (Hk the k-th step of the parent's FlowInfo). Works are found by id in
 * \a plan and given their grid cell in Cx2 (column) and Cy2 (row), whether
 * placed before or not; an id naming no work and a number the FlowInfo
 * lacks are passed over. Returns the last row and column the block used.
 */
VARO_CHART_EXPORT SwltGridCell placeSwltFlowBlock(const CTasks &plan, const CTask &flowWork, SwltGridCell start);

} // namespace varo
