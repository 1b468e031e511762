#pragma once

#include "varo_chart_export.h"

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <cstdint>
#include <optional>

namespace varo {

class PrintSet;

/*!
 * Where the preview's thumbnails lie in its page area: how many page
 * columns and rows are shown, one thumbnail's size, the gaps between them
 * and the corner of the first. Pixels of the page area.
 */
struct VARO_CHART_EXPORT PageGridLayout
{
    int16_t ShowCols = 1;
    int16_t ShowRows = 1;
    int32_t ThumbW = 1;
    int32_t ThumbH = 1;
    int16_t GapX = 0;
    int16_t GapY = 0;
    int32_t OriginX = 5;
    int32_t OriginY = 5;

    //! The top-left corner of the thumbnail in shown column \a col and row \a row.
    QPoint corner(int32_t col, int32_t row) const;
    /*!
     * The shown column and row of the thumbnail under \a at (rounded to whole
     * pixels), column by column; its left and top edges belong to it, its
     * right and bottom edges do not. None between and around the thumbnails.
     */
    std::optional<QPoint> hit(QPointF at) const;
};

/*!
 * Lays the page grid out in a page area of \a area pixels: every page
 * (PreviewAllPages) or at most ShowNumX by ShowNumY of them, as large as
 * the area allows with the sheets' unprintable edges and 12 pixels around
 * each, centred; all of them inside the area unless they cannot be 2
 * pixels wide or high. Sets the page model's PreviewPFDSX to the thumbnail
 * scale.
 */
VARO_CHART_EXPORT PageGridLayout LayoutPageGrid(PrintSet &print, QSize area);

} // namespace varo
