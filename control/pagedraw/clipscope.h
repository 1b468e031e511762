#pragma once

#include <QRect>

namespace varo {

namespace gfx {
class Surface;
}

/*!
 * Restricts a surface's drawing to a box for one scope and lifts the
 * restriction however the scope ends.
 */
class ClipScope
{
public:
    ClipScope(gfx::Surface *surface, const QRect &box);
    ~ClipScope();
    ClipScope(const ClipScope &) = delete;
    ClipScope &operator=(const ClipScope &) = delete;

private:
    gfx::Surface *m_surface;
};

} // namespace varo
