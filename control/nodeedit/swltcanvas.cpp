#include "nodeedit/swltcanvas.h"

namespace varo {

SwltCanvas::~SwltCanvas() = default;

} // namespace varo
