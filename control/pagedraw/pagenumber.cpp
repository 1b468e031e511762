/*
 * Writes a page's number into its title band and works out the number from the page's place in the
 * grid.
 */
#include "pagedraw/pagenumber.h"

#include "base/vbnumbers.h"
#include "device/printset.h"
#include "pagedraw/decorationrules.h"
#include "pagedraw/pagepass.h"
#include "pagedraw/pagespot.h"
#include "pagedraw/pagetarget.h"

namespace varo {

void DrawPageNumber(const PrintSet &print, PagePass &pass, PageTarget &target, const PageSpot &spot)
{
    const FontType font = print.SignFont();
    UsePageFont(target, pass.mMeta, font.FontName, font.FontSize * spot.fx, gfx::Color(font.FontColor));
    // Needs spot.ya before the frame step raises it: ya 100 and a title of 60 give a text box from
    // 70 to 100.
    const int32_t bottom = spot.ya;
    const int32_t top = vb::CLng(bottom - print.bTitle() * 0.5);
    const int64_t number = PrintedPageNumber(print, spot.c, spot.r);
    const QString text = QStringLiteral("第") + QString::number(number) + QStringLiteral("页");
    pass.mMeta.TextRect(text, spot.xa, top, spot.xa + spot.S.cx, bottom, 右对齐垂直居中);
}

int64_t PrintedPageNumber(const PrintSet &print, int32_t c, int32_t r)
{
    // Widened before multiplying to avoid 32-bit overflow; with PnumX 4, column 2 of row 1 is page
    // 7.
    return int64_t(r) * print.PnumX + c + 1;
}

} // namespace varo
