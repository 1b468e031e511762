#include "base/vbnumbers.h"
#include "device/drawobject.h"
#include "device/moxmeta.h"
#include "device/paintersurface.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varo {

// The printer is one more paint device: the layer draws a page on a printer
// writing PDF (as when no printer is installed) at the printer's resolution.
TEST(PrinterSurface, DrawsAPageIntoAPdfPrinter)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        gfx::PainterSurface page(&printer);
        EXPECT_EQ(page.logPixelsY(), printer.logicalDpiY());
        DrawObject shadow(&page);
        MoxMeta m{ScreenGeometry{}};
        m.GetOBJ(shadow);
        m.ShadowPic = &shadow;
        m.SetFont(gfx::FontSpec{QStringLiteral("WenQuanYi Micro Hei"), 10});
        EXPECT_EQ(page.font().height, -vb::CLng(10.0 * printer.logicalDpiY() / 72));
        m.SetPen(0, 0, 3);
        m.Rectrgn(100, 100, 2000, 800);
        m.TextRect(QStringLiteral("打印 页 1"), 100, 100, 2000, 800);
        m.SetPen(0xFFFFFF, 0, 1);
        m.mdc->setRop2(gfx::R2_XORPEN); // no raster operations on paper: ignored
        m.LineT(0, 0, 500, 500);
    }
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_GT(bytes.size(), 1000);
}

} // namespace varo
