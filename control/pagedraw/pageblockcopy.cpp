/*
 * Paints a cut-out of one image onto a page through the page's surface, trimmed first to what both
 * pictures hold.
 */
#include "pagedraw/pageblockcopy.h"

#include "device/blockcopy.h"
#include "device/surface.h"

#include <QImage>
#include <QRect>

namespace varo {

void CopyBlock(gfx::Surface &surface, const QImage &page, QPoint to, QSize size, const QImage &source, QPoint from,
               BlockOp op)
{
    // What lies outside either picture is left alone.
    QRect fromBox = QRect(from, size).intersected(source.rect());
    QRect toBox = fromBox.translated(to - from).intersected(page.rect());
    // Moving the trimmed target back by the same shift keeps both boxes equally large, so drawing
    // doesn't scale.
    fromBox = toBox.translated(from - to);
    if (toBox.isEmpty())
        return;
    QImage block = source.copy(fromBox).convertToFormat(QImage::Format_RGB32);
    if (op == BlockOp::SourceAnd)
        gfx::BitBlt(block, QPoint(), block.size(), page.copy(toBox), QPoint(), gfx::SRCAND);
    surface.drawImage(toBox, block);
}

} // namespace varo
