/*
 * Packs Qt's mouse button and modifier flags into bit sums.
 */
#include "ui/mousearguments.h"

namespace varo {

int16_t ButtonArgument(Qt::MouseButtons buttons)
{
    // Left and middle together give 1 + 4 = 5; other buttons add nothing.
    return int16_t((buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
                   | (buttons & Qt::MiddleButton ? 4 : 0));
}

int16_t ShiftArgument(Qt::KeyboardModifiers modifiers)
{
    // Ctrl with Alt gives 2 + 4 = 6.
    return int16_t((modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
                   | (modifiers & Qt::AltModifier ? 4 : 0));
}

} // namespace varo
