/*
 * Draws the remark block's separating line and its title block. Both need a block width above 0
 * and the last page column; the title block also needs a height and the last row. The font is set
 * before either is drawn, and the block's position follows the pass's PSetRemarkHV setting.
 */
#include "pagedraw/remarkarea.h"

#include "device/drawobject.h"
#include "device/printset.h"
#include "model/cproject.h"
#include "pagedraw/decorationrules.h"
#include "pagedraw/pagepass.h"
#include "pagedraw/pagespot.h"
#include "pagedraw/pagetarget.h"

#include <algorithm>

namespace varo {

namespace {

// First and last day of the title block, as day serials.
std::pair<double, double> blockDays(const PrintSet &print, const CProject &project)
{
    // Both ends are inclusive, hence the -1: a start of 45000 with restTime 10 ends on 45009. A
    // print window replaces the project's own length.
    const double start = project.StartDate;
    if (print.blnTimeRegion())
        return {start + print.StartTimeRegion(), start + print.EndTimeRegion() - 1};
    return {start, start + double(project.restTime) - 1};
}

RECT blockBox(const PagePass &pass, const PageSpot &spot, int32_t contentBottom)
{
    RECT box{spot.xa + spot.S.cx - spot.P.RemarkW, 0, spot.xa + spot.S.cx, 0};
    if (pass.PSetRemarkHV) {
        box.Top = contentBottom;
        box.Bottom = contentBottom + spot.P.RemarkH;
    } else {
        box.Bottom = contentBottom;
        // The block sits on the content's bottom edge but never rises above the page origin: with
        // bottom 1000 and origin 50, a height of 300 gives top 700, while 980 would give 20 and is
        // held at 50.
        box.Top = std::max(spot.ya, contentBottom - spot.P.RemarkH);
    }
    return box;
}

} // namespace

void DrawRemarkArea(const PrintSet &print, const CProject &project, const QStringList &remarkTexts, PagePass &pass,
                    PageTarget &target, const PageSpot &spot)
{
    if (print.RemarkW() <= 0)
        return;
    const FontType font = print.SignFont();
    UsePageFont(target, pass.mMeta, font.FontName, font.FontSize * spot.fx, gfx::Color(font.FontColor));
    target.obj.DrawWidth = 1;
    const int32_t contentBottom = spot.ya + spot.P.AllPicH;
    const bool lastColumn = IsLastPageColumn(print, spot);
    // The row is not tested, so the line runs on down each page of the last column.
    if (!pass.PSetRemarkHV && lastColumn) {
        const int32_t x = spot.xa + spot.S.cx - spot.P.RemarkW;
        target.obj.Line(x, spot.ya, x, contentBottom, 0);
    }
    if (print.RemarkH() > 0 && lastColumn && IsLastPageRow(print, spot)) {
        const auto [start, end] = blockDays(print, project);
        pass.mMeta.DrawRemark(target.obj.hdc(), blockBox(pass, spot, contentBottom), start, end,
                              remarkTexts);
    }
}

} // namespace varo
