#pragma once

#include <Qt>
#include <cstdint>

namespace varo {

/*!
 * The canvas cursor for a pointer code of the network view: a mouse-pointer
 * number (5 move, 6 to 9 the four sizing directions, 99 a leader line's
 * end), or a negative code for the ends of a work arrow being added (-1,
 * -2) or refused (-3). Other codes give the arrow.
 */
Qt::CursorShape DwltCursor(int16_t pointer);

} // namespace varo
