#pragma once

#include "model/rect.h"
#include "chartparts/timeruler.h"

#include <QSize>

namespace varo {

class DrawObject;
class MoxMeta;
class TimeScaledView;
struct PagePass;
struct PageSources;
struct PageTarget;

//! The time-scaled view the pass draws: the bar chart, the double-code network or the resource chart; null for the others.
const TimeScaledView *PageTimeView(const PageSources &sources, const PagePass &pass);

//! What the ruler bands read, the network's info bar included.
TimeRulerScene PageRulerScene(const PageSources &sources, const PagePass &pass);

//! The bar chart of the pass through \a meta onto \a target, cut to \a clip, its table starting at \a leftX.
void DrawPageHdt(const PageSources &sources, const PagePass &pass, MoxMeta &meta, DrawObject &target,
                 const RECT &clip, float leftX);

//! The double-code network of the pass as a page drawing, shifted right by \a xShift.
void DrawPageDwlt(const PageSources &sources, const PagePass &pass, MoxMeta &meta, const PageTarget &target,
                  const RECT &clip, float xShift);

/*!
 * The single-code network of the pass through \a meta onto \a target, whose
 * drawing area is \a size: relations, boxes, pictures and text notes at
 * the page model's offsets and scale, the notes' fonts times \a fontScale.
 */
void DrawPageSwlt(const PageSources &sources, MoxMeta &meta, const PageTarget &target, QSize size, float fontScale);

/*!
 * The WBS tree through \a meta onto \a target, whose drawing area is
 * \a size: the boxes, names and connectors at the page model's offsets and
 * scale, the names in the work font times \a fontScale.
 */
void DrawPageWbs(const PageSources &sources, MoxMeta &meta, const PageTarget &target, QSize size, float fontScale);

} // namespace varo
