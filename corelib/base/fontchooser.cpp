/*
 * Cancels by default: ShowFont returns choose(), which is false here.
 */
#include "fontchooser.h"

namespace varo {

FontChooser::~FontChooser() = default;

bool FontChooser::choose()
{
    return false;
}

bool FontChooser::ShowFont()
{
    return choose();
}

} // namespace varo
