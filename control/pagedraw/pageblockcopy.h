#pragma once

#include <QPoint>
#include <QSize>

class QImage;

namespace varo {

namespace gfx {
class Surface;
}

//! How a block lands on the page: replacing it, or ANDed into it (white leaves the page as it was).
enum class BlockOp { SourceCopy, SourceAnd };

/*!
 * Copies the block of \a source at \a from, \a size large, onto \a page at
 * \a to, through \a surface (the painter that holds \a page), so the
 * surface's clip applies. Only the part inside both pictures is copied.
 */
void CopyBlock(gfx::Surface &surface, const QImage &page, QPoint to, QSize size, const QImage &source, QPoint from,
               BlockOp op);

} // namespace varo
