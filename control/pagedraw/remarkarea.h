#pragma once

#include <QStringList>

namespace varo {

class CProject;
class PrintSet;
struct PagePass;
struct PageSpot;
struct PageTarget;

/*!
 * The remark block's separator and title block: a line left of a block at
 * the right on every page of the last page column, and on the bottom-right
 * page the title block (the layer's DrawRemark) of \a remarkTexts with
 * \a project's dates, or the print date window's. Only where the page
 * model gives the block a width (a print device, and a chart kind that has
 * one).
 */
void DrawRemarkArea(const PrintSet &print, const CProject &project, const QStringList &remarkTexts, PagePass &pass,
                    PageTarget &target, const PageSpot &spot);

} // namespace varo
