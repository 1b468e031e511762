#pragma once

#include <QCursor>
#include <cstdint>

namespace varo {

/*!
 * The single-code canvas's cursor for a pointer value: 0 the arrow, 5 the
 * four-way arrow, 6 to 9 the sizing arrows (NE-SW, vertical, NW-SE,
 * horizontal), 99 the chain link of a box's border band.
 */
QCursor SwltCursor(int16_t pointer);

} // namespace varo
