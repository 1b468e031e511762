#pragma once

#include <QSize>
#include <memory>

namespace varo {

class CDWLT;
class CHDT;

/*!
 * The views a preview draws: the bar chart's for the bar chart, the
 * network window's for the double-code network; the other kinds draw the
 * page model's own views. The chart kind is the page model's at opening.
 */
struct PreviewChart
{
    std::shared_ptr<CHDT> hdt;
    std::shared_ptr<CDWLT> dwlt;
    //! The single-code network's or WBS tree's drawing at scale 1, pixels: the preview counts its pages from it.
    QSize extent {};
};

} // namespace varo
