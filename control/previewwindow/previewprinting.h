#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace varo {

class CProject;
class PrintOutput;
class PrintSet;
class PrinterChooser;
struct PagePass;
struct PageTarget;

/*!
 * The preview's width and height buttons: \a index 0 "宽+", 1 "宽-", 2
 * "高+", 3 "高-", \a modifier when Shift, Ctrl or Alt is held (finer
 * steps). Day width and row height for the time-scaled charts, the print
 * scale for the single-code network and the WBS tree; other prints keep
 * their settings. Neither the day width nor the row height falls below a
 * positive minimum. The page grid is counted again (CalcPrintPages, and
 * for the single-code network and the WBS tree from pass.ChartExtent, which
 * may refuse settings that leave a page no room); the caller then lays out
 * its thumbnails.
 */
VARO_CHART_EXPORT void ChangePreviewChartSize(PagePass &pass, PrintSet &ps, int index, bool modifier,
                                              const CProject &project, int16_t leadDays);

//! Draws page (pass.PageCol, pass.PageRow) of the preview's pass whole on a printer page.
using PageDrawing = std::function<void(PageTarget &)>;

/*
 * The printing commands, on the printer device, each page drawn by
 * \a drawPage. A page that cannot be printed (its drawing fails or its job
 * or page cannot be ended) stops the run and is reported: the message,
 * naming the page, is shown with the critical icon and also left in
 * \a error for the caller (which shows it no more). With no printer to
 * print on the system's own message is shown and nothing is printed. The
 * drawing target (chart kind, device, zooms), PreviewPFDSX and the pass's
 * SinglePage, PageCol and PageRow come back however the command ends, an
 * exception of any kind included. False when not every page was printed.
 */

//! Prints page (pass.FirstCol + \a hitCol, pass.FirstRow + \a hitRow), the zoomed page, as one job on the printer device.
VARO_CHART_EXPORT bool PrintThisPage(PagePass &pass, PrintSet &print, const PageDrawing &drawPage,
                                     PrintOutput &output, int16_t hitCol, int16_t hitRow, QString *error);

/*!
 * Prints the whole page grid \a copies times, a job per page, down each
 * page column before the next one, as the single-page view draws pages.
 */
VARO_CHART_EXPORT bool PrintAllPages(PagePass &pass, PrintSet &print, const PageDrawing &drawPage,
                                     PrintOutput &output, int copies, QString *error);

//! Lets the user choose the process's printer through \a chooser; with no printer installed it says so instead.
VARO_CHART_EXPORT void ShowPrinterSetup(PrinterChooser &chooser);

} // namespace varo
