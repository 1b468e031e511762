/*
 * Pushes a clip on construction and pops it on destruction; a null surface skips both.
 */
#include "pagedraw/clipscope.h"

#include "device/surface.h"

namespace varo {

ClipScope::ClipScope(gfx::Surface *surface, const QRect &box)
    : m_surface(surface)
{
    if (m_surface)
        m_surface->pushClip(box);
}

ClipScope::~ClipScope()
{
    if (m_surface)
        m_surface->popClip();
}

} // namespace varo
