#pragma once

#include "varo_chart_export.h"

#include <QChar>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>

namespace varo {

class CSWLT;
class CTasks;
class DrawObject;
class MoxMeta;
class PrintSet;

//! What a single-code network drawing reads and where it goes.
struct SwltScene
{
    //! The project's start date (day serial): the dates of the boxes count from it.
    double startDate = 0;
    //! The works drawn, in order; successors are looked up here by id.
    const CTasks &works;
    //! The page model with the single-code network active (Flag 1): scale,
    //! offsets (unzoomed pixels), display option, colours, work font, device.
    const PrintSet &page;
    //! The picture or printer drawn on: its font is set and texts are measured on it.
    DrawObject &target;
    //! The target's drawing area, pixels: boxes wholly outside it are passed over.
    QSize targetSize;
    //! SwltBoxW, SwltBoxH: a box at zoom 1, pixels.
    QSize box;
    //! The printer's twips per pixel across: the critical frame width on the printer.
    double printerTwipsX = 15;
    //! Above 0: the scale drawn at, from the network's top-left corner, in place of the page
    //! model's scale and offsets (the overview strip has a scale of its own).
    float ownScale = 0;
};

//! Drawing modes: everything, or frames, lines and heads only (the overview strip).
enum SwltDrawMode : uint8_t { SwltFull = 1, SwltOutline = 2 };

/*!
 * Draws a line with an arrow head from every drawable work (a grid row, not a
 * flow piece) to each successor its join1 names, through \a meta, whose
 * surface is the target's. In full mode each line carries its type and lag
 * and the interval the network times leave, unless a plain finish-start
 * entry leaves none. Sets the target's font to the work font at the drawing
 * scale; call it before DrawSwltNodes, with the same mode.
 *
 * Nothing of the plan changes: an entry naming no work, or a successor not
 * placed yet (negative position), is passed over. Lines whose reach misses
 * the target are not drawn. Which entries name which works is kept in the
 * page model's view model (CSWLT::mLinks) from one drawing to the next while
 * no relation list and not the work list changed; positions are read anew. The surface's pen, brush, text colour,
 * alignment and background mode and the layer's clamp box are restored.
 */
VARO_CHART_EXPORT void DrawSwltRelations(MoxMeta &meta, const SwltScene &scene, uint8_t mode = SwltFull);

/*!
 * Draws the box of every drawable work that reaches the target: a frame in
 * the ordinary or (total float 0) critical colour and width, a name band and
 * three or four rows of cells by the display option (Pstyle), a second frame
 * around summaries. In full mode the font is first shrunk, no lower than
 * MinSwltFontSize, until a date fits half a box. Surface and layer state as
 * for DrawSwltRelations.
 */
VARO_CHART_EXPORT void DrawSwltNodes(MoxMeta &meta, const SwltScene &scene, uint8_t mode = SwltFull);

/*!
 * The picture and text notes of \a view at \a scale, placed by the shared
 * note geometry from the offsets \a offsetX and \a offsetY (unzoomed
 * pixels) as the note editor finds them, the texts in their
 * fonts times \a fontScale (the scale on pictures, the print scale on paper).
 */
VARO_CHART_EXPORT void DrawSwltNotes(const CSWLT &view, DrawObject &target, double offsetX, double offsetY,
                                     float scale, float fontScale);

//! The smallest work font, points, the box drawing shrinks to.
inline constexpr double MinSwltFontSize = 1.0;

//! One box as DrawSwltNodeCells draws it, target pixels.
struct SwltNodeBox
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    uint32_t color = 0;
    int frameWidth = 1;
    //! Cell rows under the name band (3 or 4).
    int rows = 3;
    //! Lower edge of the name band (0) and of each cell row, from the box's top.
    std::array<int32_t, 5> bands{};
};

//! The band edges of a box \a h high at \a scale with \a rows cell rows:
//! the name band is 10 x scale taller than a cell row.
VARO_CHART_EXPORT std::array<int32_t, 5> SwltBands(int32_t h, double scale, int rows);

/*!
 * One box: frame and face, the divider and the band lines, the name (on two
 * lines when wider than the box) and the cell texts \a t (t[0] the name,
 * then row k's left and right cells as t[2k - 1] and t[2k]), centred in their
 * cells. The target's font is the layer's font.
 */
VARO_CHART_EXPORT void DrawSwltNodeCells(MoxMeta &meta, DrawObject &target, const SwltNodeBox &box,
                                         const std::array<QString, 9> &t);

/*!
 * The black drop shadow, right and below, of every work in \a selection that
 * reaches the canvas, drawable or not. Leaves the canvas with copy-pen mode,
 * solid lines one pixel wide, black fill colour and transparent fill; the
 * surface's pen, brush and raster operation are restored.
 */
VARO_CHART_EXPORT void DrawSwltShadows(DrawObject &canvas, const CTasks &selection, const SwltScene &scene);

/*!
 * The date separator of the boxes: that of the default locale's short date
 * format when it is "/", "-" or ".", else "/".
 */
VARO_CHART_EXPORT QChar DrawDateSeparator();

//! Day serial \a d as year/month/day without leading zeros ("2011/6/5"),
//! joined by \a separator; empty for exactly 0.
VARO_CHART_EXPORT QString FormatDrawDate(double d, QChar separator = DrawDateSeparator());

} // namespace varo
