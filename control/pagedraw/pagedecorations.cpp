#include "pagedecorations.h"

namespace varo {

void DrawPageDecorations(const PageSources &, PagePass &, PageTarget &, PageSpot &)
{
}

} // namespace varo
