#pragma once

#include <Qt>
#include <cstdint>

namespace varo {

//! A mouse event's Button argument: 1 left, 2 right, 4 middle, added up for the buttons held.
int16_t ButtonArgument(Qt::MouseButtons buttons);
//! A mouse event's Shift argument: 1 Shift, 2 Ctrl, 4 Alt, added up.
int16_t ShiftArgument(Qt::KeyboardModifiers modifiers);

} // namespace varo
