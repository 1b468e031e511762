#pragma once

class QImage;

namespace varo {

//! The picture drawn beside the start node of a milestone: a red flag on a black slanted pole, 32 x 32.
const QImage &MilestoneFlag();

} // namespace varo
