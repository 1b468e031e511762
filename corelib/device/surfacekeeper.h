#pragma once

#include "device/gfxtypes.h"
#include "varo_core_export.h"

#include <array>
#include <cstddef>
#include <initializer_list>

namespace varo::gfx {

class Surface;

//! A part of a surface's state that a drawing may change only while it runs.
enum class SurfacePart { Pen, Brush, Font, TextColor, TextAlign, BkMode, Rop };

/*!
 * Keeps the named parts of a surface's state (the selected pen, brush and
 * font, the text colour and alignment, the background mode, the raster
 * operation) and selects them again however the drawing that changes them
 * ends. They are selected again in the order named: a metafile records each
 * selection, so the order is part of what a chart writes. The parts not
 * named stay as the drawing left them.
 */
class VARO_CORE_EXPORT SurfaceKeeper
{
public:
    SurfaceKeeper(Surface &surface, std::initializer_list<SurfacePart> parts);
    ~SurfaceKeeper();
    SurfaceKeeper(const SurfaceKeeper &) = delete;
    SurfaceKeeper &operator=(const SurfaceKeeper &) = delete;

private:
    void giveBack(SurfacePart part);

    static constexpr size_t PartCount = 7;

    Surface &m_surface;
    std::array<SurfacePart, PartCount> m_parts {};
    size_t m_count = 0;
    Pen m_pen;
    Brush m_brush;
    Font m_font;
    Color m_textColor;
    int m_textAlign;
    int m_bkMode;
    int m_rop;
};

} // namespace varo::gfx
