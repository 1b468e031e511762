/*
 * Draws the preview's page thumbnails in two stages that share the PagePass. PrepareBuffers makes
 * two white images covering the whole page grid; DrawThumbnails then renders chart and rulers once
 * and composes each shown page. The buffers must be prepared anew when the page counts or the
 * thumbnail size change, since their size comes from both.
 */
#include "previewwindow/thumbnailpass.h"

#include "device/drawobject.h"
#include "device/drawtargetscope.h"
#include "device/printset.h"
#include "pagedraw/drawpage.h"
#include "pagedraw/pagebuffers.h"
#include "pagedraw/pagepass.h"
#include "pagedraw/pageplan.h"
#include "pagedraw/pagetarget.h"
#include "pagedraw/printpages.h"
#include "previewwindow/pagegridlayout.h"

#include <QScopeGuard>
#include <vector>

namespace varo {

void PrepareBuffers(PrintSet &print, PagePass &pass, PageTarget &area)
{
    if (pass.SavedFlag == 资源图) {
        const FontType font = print.WorkFont();
        area.obj.setFontName(font.FontName);
        area.obj.setFontSize(font.FontSize);
        int32_t width = 0;
        // ResHeads needs an entry for each ResHeadW; widths of 40, 60 and 50 sum to 150.
        for (size_t i = 0; i < pass.ResHeadW.size(); ++i) {
            pass.ResHeadW[i] = area.obj.TextWidth(pass.ResHeads[i]);
            width += pass.ResHeadW[i];
        }
        print.setPerFixW(float(width));
    }
    // Three by two pages of 100 by 140 give 300 by 280.
    const QSize size(pass.ThumbW * print.PnumX, pass.ThumbH * print.PnumY);
    for (QImage *buffer : {&pass.Pic2, &pass.Pic3}) {
        *buffer = QImage(size, QImage::Format_RGB32);
        buffer->fill(Qt::white);
    }
    pass.BufCol = 0;
    pass.BufRow = 0;
}

void DrawThumbnails(PrintSet &print, const PagePlan &plan, const ChartSettings &charts, const QStringList &remarkTexts,
                    PagePass &pass, const PageGridLayout &grid, PageTarget &area)
{
    pass.mMeta.maxx = area.scale.width();
    pass.mMeta.maxy = area.scale.height();
    pass.mMeta.MinX = 0;
    pass.mMeta.MinY = 0;
    pass.mMeta.ShadowPic = nullptr;
    DrawTargetScope::switchDevice(print, 打印预览);
    print.setPFDSX(pass.ThumbScale);
    // PreviewPFDSX times drawPFDSX must give the thumbnail scale: 0.2 with a drawPFDSX of 0.8
    // makes it 0.25.
    print.PreviewPFDSX = pass.ThumbScale / print.drawPFDSX();
    pass.PSetRemarkHV = print.SetRemarkHV;
    const bool downRuler = print.SetDownTatal;
    if (!print.bShowTimeScale)
        print.SetDownTatal = false;
    // The guard puts the setting back even if drawing throws.
    const auto restore = qScopeGuard([&print, downRuler] { print.SetDownTatal = downRuler; });
    SetPageLeftDay(print, plan.project);
    const QPoint first = RenderChartBuffer(print, plan, charts, pass);
    RenderRulerBuffer(print, plan, charts, pass, pass.FirstCol == 0);
    if (print.PreviewAllPages) {
        pass.FirstCol = 0;
        pass.FirstRow = 0;
    }
    // The page grid stays as it is for the pass: the strip's rows are counted once.
    std::vector<int32_t> stripRowHeights;
    pass.stripRowHeights = &stripRowHeights;
    // The pass borrows a local vector, so the pointer is cleared before the vector dies, on an
    // exception too.
    const auto forget = qScopeGuard([&pass] { pass.stripRowHeights = nullptr; });
    for (int32_t c = 0; c < grid.ShowCols; ++c) {
        for (int32_t r = 0; r < grid.ShowRows; ++r) {
            // Pages count from the first shown one, slots from zero: with FirstCol 2, slot column
            // 1 shows page column 3.
            pass.PageCol = int16_t(pass.FirstCol + c);
            pass.PageRow = int16_t(pass.FirstRow + r);
            ComposeThumbnailPage(print, plan.project, remarkTexts, pass, area, grid.corner(c, r), first);
        }
    }
}

} // namespace varo
