#pragma once

#include "model/ctask.h"
#include "model/rect.h"
#include "varo_chart_export.h"

#include <QString>
#include <QStringList>

namespace varo {

class CHDT;
class CTasks;
class MoxMeta;
class TaskGrid;

//! The printed table's columns, as StoreGridColumns stores them in the view.
struct VARO_CHART_EXPORT HdtTableColumns
{
    QStringList columns;
    QStringList widths;
    //! The entries before the empty one after the last ";".
    static HdtTableColumns of(const CHDT &view);
};

/*!
 * Stores the grid columns printed beside the bar chart in the view
 * (GridsInfo, GridsWidth): every column but the fixed one whose width is
 * above 0, whether or not it is scrolled into the grid's window.
 */
VARO_CHART_EXPORT void StoreGridColumns(CHDT &view, const TaskGrid &grid);

/*!
 * Draws the cells of \a work's grid row into \a row (Left = Right = the
 * table's left on entry; Right ends at the table's right end) and the line
 * under it, each cell \a p times its stored width. Cells align by the grid's
 * alignment groups; general alignment puts numbers right and texts left.
 */
VARO_CHART_EXPORT void DrawHdtTableCells(MoxMeta &meta, RECT &row, const HdtTableColumns &table, const CTask &work,
                                         const TaskGrid &grid, float p);

//! The label row of a flow group: \a label in the second cell, a line under the whole row.
VARO_CHART_EXPORT void DrawHdtFlowLabelRow(MoxMeta &meta, RECT &row, const HdtTableColumns &table,
                                           const QString &label, float p, int32_t gridsAllWidth);

/*!
 * Numbers the chart rows of \a shown for printing: with a print time region
 * the works outside it leave the list; the sub-works of one flow group share
 * one row. The view's Rows becomes the number of rows given out.
 */
VARO_CHART_EXPORT void NumberHdtPrintRows(CHDT &view, CTasks &shown);

//! True when \a text is none of the ";"-separated entries of \a list (the empty last one included).
VARO_CHART_EXPORT bool NotInList(const QString &text, const QString &list);

} // namespace varo
