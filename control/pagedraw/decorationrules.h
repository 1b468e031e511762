#pragma once

#include "device/gfxtypes.h"
#include "device/printtypes.h"

#include <QString>

namespace varo {

class MoxMeta;
class PrintSet;
struct PageSpot;
struct PageTarget;

//! The page carries the title band: margins apply to every page, or it lies in the first page row.
bool CarriesTitleBand(const PrintSet &print, const PageSpot &spot);
bool IsLastPageColumn(const PrintSet &print, const PageSpot &spot);
bool IsLastPageRow(const PrintSet &print, const PageSpot &spot);
//! The remark block is a band below the content of the last page row; the single-code network never has one there.
bool RemarkBandBelow(const PrintSet &print, DrawType kind);

/*!
 * Gives the target a print font: face and \a points, the other style flags
 * as the target had them, and \a color for its fore colour and for the
 * drawing layer's text, so texts written through either appear in it.
 */
void UsePageFont(PageTarget &target, MoxMeta &meta, const QString &face, double points, gfx::Color color);

} // namespace varo
