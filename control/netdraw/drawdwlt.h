#pragma once

#include "model/rect.h"
#include "varo_chart_export.h"

#include <cstdint>

namespace varo {

class CDWLT;
class CProject;
class CTasks;
class DrawObject;
class MoxMeta;
class PrintSet;

//! What a network drawing reads of the plan.
struct DwltPlan
{
    //! Its start date places day offsets on the time axis.
    const CProject &project;
    //! The plan's work list: successors of the front line are looked up here.
    const CTasks &tasks;
    //! The displayed works in grid order: the works drawn.
    const CTasks &shown;
};

//! How and where one network drawing goes.
struct DwltDrawContext
{
    //! Device kind, scales, colours, work font, node style, check date, page column.
    const PrintSet &print;
    //! The visible part of the surface, device pixels; objects outside it are passed over.
    RECT clip;
    //! 1 window canvas, 2 page (preview, printer, metafile), 9 thumbnail; 3 draws no free-float waves.
    uint8_t mode = 1;
    //! Added to every x of the view; grows by the info bar's width when the bar is drawn.
    float xOffset = 0;
    //! The control's line-width factor ("dwltLineWidth").
    float lineWidth = 1;
    //! The node radius, pixels at scale 1, when the nodes show numbers ("DwltNodeSize").
    int16_t nodeSize = 9;
    //! The picture drawn on (its font is set); null on a metafile recording, when meta's ShadowPic lends the font.
    DrawObject *target = nullptr;
    //! The printer's twips per pixel across and down, when the device is the printer.
    double printerTwipsX = 15;
    double printerTwipsY = 15;
};

/*!
 * Draws the time-scaled double-code network of \a view through \a meta,
 * whose surface is the target (window picture, preview page, printer,
 * metafile recording or thumbnail), in layers: time-region marks, work
 * arrows with names, free-float waves and heads, the front line, the info
 * bar, dummy works, nodes, the long vertical legs with hops (DrawLineSet),
 * then notes and pictures.
 *
 * The drawing changes no plan data and no setting: the front line reads
 * milestone progress for itself, nodes show their number when they have no
 * text without keeping it. It keeps on the view and its objects only what
 * the window's hit tests read: the node radius McR, the Visible flags of
 * works, dummy works and nodes, and each work's name box (NameOffset).
 * Works cut to the clipboard (WBS beginning with "cut"), works or dummy
 * works naming a node that is missing or unused (Tag 1), and successor ids
 * naming no work are passed over. The view's WorkOper, the surface's pen,
 * brush, font, background mode and clip are restored however it ends.
 */
VARO_CHART_EXPORT void DrawDwlt(MoxMeta &meta, CDWLT &view, const DwltPlan &plan, DwltDrawContext &context);

} // namespace varo
