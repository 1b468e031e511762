/*
 * Copies the surface's state on construction and, in the destructor, passes the named parts back
 * through the setters.
 */
#include "device/surfacekeeper.h"

#include "device/surface.h"

#include <algorithm>

namespace varo::gfx {

// All seven values are read whether named or not; the list only decides what is given back.
// Entries beyond PartCount are dropped, which keeps the copy inside m_parts.
SurfaceKeeper::SurfaceKeeper(Surface &surface, std::initializer_list<SurfacePart> parts)
    : m_surface(surface), m_count(std::min(parts.size(), PartCount)), m_pen(surface.pen()),
      m_brush(surface.brush()), m_font(surface.font()), m_textColor(surface.textColor()),
      m_textAlign(surface.textAlign()), m_bkMode(surface.bkMode()), m_rop(surface.rop2())
{
    std::copy_n(parts.begin(), m_count, m_parts.begin());
}

// The surface is held by reference and must outlive the keeper.
SurfaceKeeper::~SurfaceKeeper()
{
    for (size_t i = 0; i < m_count; ++i)
        giveBack(m_parts[i]);
}

void SurfaceKeeper::giveBack(SurfacePart part)
{
    switch (part) {
    case SurfacePart::Pen: m_surface.setPen(m_pen); break;
    case SurfacePart::Brush: m_surface.setBrush(m_brush); break;
    case SurfacePart::Font: m_surface.setFont(m_font); break;
    case SurfacePart::TextColor: m_surface.setTextColor(m_textColor); break;
    case SurfacePart::TextAlign: m_surface.setTextAlign(m_textAlign); break;
    case SurfacePart::BkMode: m_surface.setBkMode(m_bkMode); break;
    case SurfacePart::Rop: m_surface.setRop2(m_rop); break;
    }
}

} // namespace varo::gfx
