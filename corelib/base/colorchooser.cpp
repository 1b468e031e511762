/*
 * Runs choose on a copy of Color and stores it back only on success.
 */
#include "colorchooser.h"

namespace varo {

ColorChooser::~ColorChooser() = default;

bool ColorChooser::choose(int32_t &)
{
    return false;
}

bool ColorChooser::ShowColor()
{
    int32_t chosen = Color;
    if (!choose(chosen))
        return false;
    Color = chosen;
    return true;
}

} // namespace varo
