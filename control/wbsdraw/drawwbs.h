#pragma once

#include "model/rect.h"
#include "varo_chart_export.h"

#include <QSize>
#include <QString>

namespace varo {

class CTask;
class CTasks;
class DrawObject;
class MoxMeta;
class PrintSet;

//! What a WBS tree drawing reads and where it goes.
struct WbsScene
{
    //! The plan's work list, its boxes laid out at zoom 1 (WbsLayout).
    const CTasks &works;
    //! The page model with the WBS tree active (Flag 5): scale, offsets (zoom-1 pixels), work font.
    const PrintSet &page;
    //! The picture or printer page drawn on: its font becomes the work font, its fore colour draws the boxes.
    DrawObject &target;
    //! The target's drawing area, pixels: what lies wholly outside it is not drawn.
    QSize area;
    QString projectName;
    //! The work font's size factor: the scale on pictures, the print scale on paper.
    double fontScale = 1;
};

/*!
 * Draws the tree: the outline and the upright name of every work the tree
 * shows, red connectors from each summary to its children (one line to a
 * single child, else a stub above each child, a bar across and a line down
 * from the summary), the project box with its name and the connectors down
 * to the top-level works. Boxes and connectors that miss the area are left
 * out. The surface's pen and brush come back; the target keeps the work font.
 */
VARO_CHART_EXPORT void DrawWbsDiagram(MoxMeta &meta, const WbsScene &scene);

//! The box of \a work on the target at the page model's scale and offsets; draws nothing.
VARO_CHART_EXPORT RECT DrawWbsBox(const CTask &work, const PrintSet &page);

} // namespace varo
