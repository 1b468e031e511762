// One member of each public header of the drawing layer and the page model.
#include "consumer.h"

#include "device/clpie.h"
#include "device/cpicdraw.h"
#include "device/ctxtdraw.h"
#include "device/drawobject.h"
#include "device/drawtargetscope.h"
#include "device/gfxtypes.h"
#include "device/moxmeta.h"
#include "device/paintersurface.h"
#include "device/picture.h"
#include "device/picturefilesource.h"
#include "device/printerinfo.h"
#include "device/printerpagemetrics.h"
#include "device/printset.h"
#include "device/printtypes.h"
#include "device/qtmapping.h"
#include "device/recordingsurface.h"
#include "device/screengeometry.h"
#include "device/surface.h"
#include "device/textlayout.h"
#include "views/cpic.h"
#include "views/ctxt.h"

#include <QImage>

using namespace varo;

// No check ends the function early, because main reads check.failed only after all the use
// functions have returned.
void useDevice(Checks &check)
{
    gfx::RecordingSurface recording;
    gfx::Surface &surface = recording;
    // Moving the start point is expected to add no entry, so the move and the line count as one
    // call. The count has to be taken before DrawObject shares this surface.
    surface.moveTo(0, 0);
    surface.lineTo(10, 0);
    check(recording.calls().size() == 1, "recording surface");
    DrawObject drawing(&recording);
    check(drawing.TextWidth(QStringLiteral("计划")) > 0, "draw object");
    CLpiE pie;
    pie.GetData({1, 1}, {int32_t(gfx::colors::Red), int32_t(gfx::colors::Blue)});
    pie.DrawPIe(drawing);
    CPicDraw::PicOut(CPic(), drawing, 0, 0, 1);
    CTxtDraw::TXOut(CTxt(), drawing, 0, 0, 1);
    PrintSet print;
    {
        // The inner block destroys the scope object before print.Flag is read, so the check covers
        // the value that remains after its destructor.
        DrawTargetScope target(print, 横道图, 窗体);
    }
    check(print.Flag == 横道图 && gfx::Pen().isGeometric() == false, "page model and drawing target");
    MoxMeta meta;
    meta.GetOBJ(drawing);
    // Declared before the painter surface and therefore destroyed after it, since the surface
    // holds a pointer to this image.
    QImage image(20, 20, QImage::Format_RGB32);
    gfx::PainterSurface painter(&image);
    painter.rectangle(0, 0, 5, 5);
    Picture picture;
    check(Picture::load(QStringLiteral("none.png"), QStringLiteral("/no/such/folder"), picture) == Picture::Status::Missing,
          "picture");
    PictureFileSource files(QStringLiteral("/no/such/folder"));
    check(files.load(QStringLiteral("none.png")).status == PictureSource::Missing, "picture files");
    check(PrinterInfo::current().printerCount() >= 0, "printers");
    // Kept from before the read, which may change it. With no printer the size must stay as it
    // was; with one or more, any size passes, as it depends on the machine.
    const int16_t paper = print.PaperSize;
    ReadPrinterPageMetrics(print);
    check(PrinterInfo::current().printerCount() > 0 || print.PaperSize == paper, "printer page metrics");
    check(FontType() == FontType(), "print types");
    check(gfx::qt::color(gfx::colors::Red) == QColor(Qt::red), "colour mapping");
    check(ScreenGeometry::current().logPixelsX > 0, "screen geometry");
    check(gfx::TextLayout::splitLines(QStringLiteral("a\nb")).size() == 2, "text layout");
}
