// The buffers behind the thumbnails and the table headings in the ruler bands.
#include "pagedrawfixture.h"

#include "pagedraw/pagebuffers.h"

namespace varo {

namespace {

class PageBuffers : public PageDrawFixture
{
};

} // namespace

} // namespace varo
