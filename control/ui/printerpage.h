#pragma once

#include "device/drawobject.h"
#include "device/paintersurface.h"
#include "varo_chart_export.h"

#include <QPoint>
#include <QSize>
#include <memory>

class QPrinter;

namespace varo {

class PrintOutput;
struct PrinterSetting;

/*!
 * One printed page, as the printer object is to the page drawing: opened
 * for a paper and orientation at the printer's resolution, drawn on in
 * printer pixels from the corner of the printable area through its picture
 * object, and ended with EndDoc, which on a printer ends the print job.
 * Only one page of an output is open at a time.
 */
class VARO_CHART_EXPORT PrinterPage
{
public:
    /*!
     * Opens a page of \a setting's paper (paper number, the user-defined
     * size for 256) and orientation (1 portrait, 2 landscape) on \a output.
     * None when it cannot be printed; \a error then holds the message to
     * show, and nothing was drawn or sent.
     */
    static std::unique_ptr<PrinterPage> open(PrintOutput &output, const PrinterSetting &setting, QString &error);
    //! Ends the page if EndDoc has not.
    ~PrinterPage();
    PrinterPage(const PrinterPage &) = delete;
    PrinterPage &operator=(const PrinterPage &) = delete;

    DrawObject &obj() { return m_obj; }
    //! ScaleWidth and ScaleHeight: the printable area, printer pixels.
    QSize scale() const { return m_scale; }
    double twipsPerPixelX() const { return m_twipsPerPixelX; }
    double twipsPerPixelY() const { return m_twipsPerPixelY; }
    //! The unprintable edge left of and above the printable area, printer pixels.
    QPoint unprintableOffset() const { return m_offset; }

    //! Ends the page; nothing may be drawn on it afterwards. False when the printer did not take it, with the print system's reason in \a cause when it gave one (PrintOutput::endPage).
    bool EndDoc(QString *cause = nullptr);

private:
    PrinterPage(PrintOutput &output, QPrinter &printer, QPainter &painter);

    PrintOutput &m_output;
    gfx::PainterSurface m_surface;
    DrawObject m_obj;
    QSize m_scale;
    double m_twipsPerPixelX;
    double m_twipsPerPixelY;
    QPoint m_offset;
    bool m_ended = false;
};

} // namespace varo
