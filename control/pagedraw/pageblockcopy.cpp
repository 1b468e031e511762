#include "pagedraw/pageblockcopy.h"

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
    fromBox = toBox.translated(from - to);
    if (toBox.isEmpty())
        return;
    QImage block = source.copy(fromBox).convertToFormat(QImage::Format_RGB32);
    if (op == BlockOp::SourceAnd) {
        const QImage under = page.copy(toBox).convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < block.height(); ++y) {
            auto *out = reinterpret_cast<QRgb *>(block.scanLine(y));
            const auto *in = reinterpret_cast<const QRgb *>(under.constScanLine(y));
            for (int x = 0; x < block.width(); ++x)
                out[x] &= in[x];
        }
    }
    surface.drawImage(toBox, block);
}

} // namespace varo
