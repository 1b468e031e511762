#pragma once

#include "device/moxmeta.h"
#include "device/printtypes.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace varo {

class CDWLT;
class CHDT;

/*!
 * The preview's state that composing pages reads and sets: the chart kind
 * it was opened for, the views it draws, the shown part of the page grid,
 * the thumbnail scale, the title model, the buffers behind the thumbnails
 * and its drawing layer. The preview window holds one for its lifetime.
 */
struct PagePass
{
    explicit PagePass(const ScreenGeometry &screen = ScreenGeometry::current()) : mMeta(screen) {}

    //! The chart kind for the whole life of the preview.
    DrawType SavedFlag = 横道图;
    std::shared_ptr<CHDT> mHdt;
    std::shared_ptr<CDWLT> mDwlt;
    //! The first shown page column and row.
    int32_t FirstCol = 0;
    int32_t FirstRow = 0;
    //! The first page the chart buffer was drawn for.
    int32_t BufCol = 0;
    int32_t BufRow = 0;
    //! The chart buffer must be drawn again.
    bool ChartDirty = true;
    //! One page is shown, or all pages are being printed.
    bool SinglePage = false;
    //! The page DrawPage draws; the loop variables of the thumbnail pass.
    int16_t PageCol = 0;
    int16_t PageRow = 0;
    /*!
     * The single-code network's or the WBS tree's drawing at print scale 1,
     * in pixels, as its window counts its pages from it; empty for the other
     * kinds. The preview counts the pages again from it when the scale changes.
     */
    QSize ChartExtent;
    //! drawPFDSX x PreviewPFDSX at the last layout, and one thumbnail's size.
    float ThumbScale = 1;
    int32_t ThumbW = 0;
    int32_t ThumbH = 0;
    //! The title lies inside the page frame.
    bool BorderModel = false;
    //! The page model's SetRemarkHV, taken at the start of every pass.
    bool PSetRemarkHV = false;
    //! Headings of the resource chart's table and their widths in pixels (never filled: empty, 0).
    std::array<QString, 3> ResHeads;
    std::array<int32_t, 3> ResHeadW{};
    //! The chart buffer and the ruler buffer behind the thumbnails.
    QImage Pic2;
    QImage Pic3;
    MoxMeta mMeta;
    /*!
     * The page picture heights of the last page column's rows, counted once
     * for the thumbnail pass that points here while it runs (none
     * otherwise): the explanation strip at the right reads them on every
     * page of that column.
     */
    std::vector<int32_t> *stripRowHeights = nullptr;
};

} // namespace varo
