#pragma once

#include "device/gfxtypes.h"
#include "varo_core_export.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>

// The one place where GDI-style values become Qt drawing objects, shared by
// the painter surface and by the metafile recorder's text measuring; the
// control's own painting takes its colours from here too.
namespace varo::gfx::qt {

//! A GDI colour (0x00BBGGRR) as a Qt colour.
VARO_CORE_EXPORT QColor color(Color c);
//! The QFont a logical font selects: no antialiasing, pixel sized.
QFont font(const Font &f);
/*!
 * \a p as a Qt pen on a device of \a pixel device units per reference
 * pixel: the one-pixel pen is \a pixel wide with its dashes as long in
 * reference pixels, and a wider pen, whose width is in device units, is
 * never thinner than that.
 */
QPen pen(const Pen &p, double pixel = 1);
//! \a b as a Qt brush; hatch and pattern brushes are drawn in the brush colour.
QBrush brush(const Brush &b);
//! GDI's angle of the ray from the ellipse's centre through \a p, turned into
//! the ellipse parameter angle Qt's arcs take, in degrees.
double arcAngle(const QRectF &box, QPointF p);

} // namespace varo::gfx::qt
