#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <functional>

namespace varo {

class CDWLT;
class CHDT;
class FileChooser;
class PrintSet;
struct ChartSettings;
struct PagePlan;

/*!
 * Writes the bar chart as one placeable metafile \a path: the printed
 * columns of the task grid of \a charts stored in \a view, the whole plan
 * at the chart's own scale (its day width and row height, as on screen and
 * on paper) from the lead days before the project start to the drawing
 * end (or on to the day holding the end of the names written after the
 * last bars), the page drawn by DrawHdtMetaPage into a recording and written
 * whole, or not at all, with the page's extents. Whatever the export
 * changes for the page (chart kind, device, every view's scale, the view's
 * offsets and first shown day) comes back however it ends. A failed write
 * (extents beyond the format's 16 bits included) is shown, naming the
 * file, and leaves an existing file as it was. True when the file was
 * written.
 */
VARO_CHART_EXPORT bool SaveHdtMetafile(PrintSet &print, const PagePlan &plan, const ChartSettings &charts, CHDT &view,
                                       const QString &path);

//! The double-code network as one placeable metafile \a path, as SaveHdtMetafile does the bar chart (no table).
VARO_CHART_EXPORT bool SaveDwltMetafile(PrintSet &print, const PagePlan &plan, const ChartSettings &charts, CDWLT &view,
                                        const QString &path);

/*!
 * "输出WMF": asks \a dialog for the file to save ("保存图形", "*.wmf"),
 * asks before replacing an existing one (No leaves it alone), writes it
 * through \a save and says "保存完毕！" only when \a save wrote it.
 */
VARO_CHART_EXPORT void SaveMetafileAs(FileChooser &dialog, const std::function<bool(const QString &)> &save);

} // namespace varo
