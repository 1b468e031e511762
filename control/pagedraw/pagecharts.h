#pragma once

#include "chartparts/timeruler.h"
#include "model/rect.h"

#include <QSize>

namespace varo {

class DrawObject;
class MoxMeta;
class PrintSet;
class TimeScaledView;
struct ChartSettings;
struct PagePass;
struct PagePlan;
struct PageTarget;

//! The time-scaled view the pass draws: the bar chart, the double-code network or the resource chart; null for the others.
const TimeScaledView *PageTimeView(const PrintSet &print, const PagePass &pass);

//! What the ruler bands read, the network's info bar included.
TimeRulerScene PageRulerScene(PrintSet &print, const PagePlan &plan, const ChartSettings &charts, const PagePass &pass);

//! The bar chart of the pass through \a meta onto \a target, cut to \a clip, its table starting at \a leftX.
void DrawPageHdt(PrintSet &print, const PagePlan &plan, const ChartSettings &charts, const PagePass &pass,
                 MoxMeta &meta, DrawObject &target, const RECT &clip, float leftX);

//! The double-code network of the pass as a page drawing, shifted right by \a xShift.
void DrawPageDwlt(const PrintSet &print, const PagePlan &plan, const ChartSettings &charts, const PagePass &pass,
                  MoxMeta &meta, const PageTarget &target, const RECT &clip, float xShift);

/*!
 * The single-code network of the pass through \a meta onto \a target, whose
 * drawing area is \a size: relations, boxes, pictures and text notes at
 * the page model's offsets and scale, the notes' fonts times \a fontScale.
 */
void DrawPageSwlt(const PrintSet &print, const PagePlan &plan, MoxMeta &meta, const PageTarget &target, QSize size,
                  float fontScale);

/*!
 * The WBS tree through \a meta onto \a target, whose drawing area is
 * \a size: the boxes, names and connectors at the page model's offsets and
 * scale, the names in the work font times \a fontScale.
 */
void DrawPageWbs(const PrintSet &print, const PagePlan &plan, MoxMeta &meta, const PageTarget &target, QSize size,
                 float fontScale);

} // namespace varo
