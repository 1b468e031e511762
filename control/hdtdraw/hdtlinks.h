#pragma once

#include "model/ctask.h"
#include "model/rect.h"
#include "varo_chart_export.h"

#include <QStringView>
#include <cstdint>

namespace varo {

class CHDT;
class LinkLineRegistry;
class MoxMeta;
struct HdtScene;

//! The measures one relation line is routed with.
struct HdtLinkGeometry
{
    //! Scale of the drawing (PrintSet.PFDSX).
    float p = 1;
    //! Full bar height, pixels.
    int32_t barHeight = 0;
    //! Half a row, pixels (its sign is chosen per line).
    int32_t halfRow = 0;
    //! Where drawn segments are registered; null off the window, so a
    //! double-click never matches segments of a preview page or an export.
    LinkLineRegistry *registry = nullptr;
};

/*!
 * Draws the relation lines into \a work from each predecessor of its list,
 * when the view's options hold "LOG": \a bar is the work's bar rectangle
 * already shifted by \a chartLeft; lines whose span misses \a clip are not drawn.
 * A predecessor missing from the work list ends the work's lines.
 */
VARO_CHART_EXPORT void DrawHdtTaskLinks(const HdtScene &scene, CHDT &view, MoxMeta &meta, const CTask &work,
                                        const RECT &bar, const RECT &clip, int32_t chartLeft);

/*!
 * Routes, draws and registers one line from (Left, Top) at the predecessor
 * to (Right, Bottom) at the successor by the type in \a entry, and tips it
 * with an arrow head in \a color.
 */
VARO_CHART_EXPORT void DrawHdtLinkLine(MoxMeta &meta, RECT line, QStringView entry, uint32_t color,
                                       int32_t successorId, int32_t predecessorId, const HdtLinkGeometry &geometry);

} // namespace varo
