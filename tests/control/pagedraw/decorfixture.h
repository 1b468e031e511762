#pragma once

#include "pagedraw/pagedecorations.h"
#include "pagedraw/pagepass.h"
#include "pagedraw/pagespot.h"
#include "pagedraw/pagetarget.h"

#include "base/vbnumbers.h"
#include "device/drawobject.h"
#include "a4pagemodel.h"
#include "device/printset.h"
#include "device/recordingsurface.h"
#include "model/cproject.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace varo {

//! A recording surface that logs formatted text and then lays it out into
//! lines, so tests also see each line's position and the clip it was drawn
//! under. It can fail rectangles or word-wrapped text, as a drawing call may fail.
class LayingOutSurface : public gfx::RecordingSurface
{
public:
    enum class Failing { Nothing, Rectangles, WrappedText };

    void drawText(const QRect &box, const QString &text, int flags) override
    {
        RecordingSurface::drawText(box, text, flags);
        if (failing == Failing::WrappedText && (flags & gfx::DT_WORDBREAK))
            throw std::runtime_error("drawing failed");
        Surface::drawText(box, text, flags);
    }

    void rectangle(int left, int top, int right, int bottom) override
    {
        if (failing == Failing::Rectangles)
            throw std::runtime_error("drawing failed");
        RecordingSurface::rectangle(left, top, right, bottom);
    }

    Failing failing = Failing::Nothing;
};

/*!
 * A bar chart of 200 rows on A4 portrait (794 x 1123 pixels at 15 twips per
 * pixel), margins and title band of 1.5 cm, a page grid of 3 x 2, composed
 * on the zoom view at 100% with its corner at (0, 0) on a recording surface.
 */
class DecorFixture : public ::testing::Test, protected A4PageModel
{
protected:
    DecorFixture()
    {
        set.PnumX = 3;
        set.PnumY = 2;
        set.StyleBorder = 0;
        set.BorderLineWeight = 2;
        hdt->TimeRulerHeight = 1;
        hdt->RowHeight = 300;
        hdt->Rows = 200;
        dwlt->TimeRulerHeight = 1;
        dwlt->RowHeight = 300;
        pass.mMeta.GetOBJ(obj);
    }

    //! Page (c, r) placed as the page routine places it: margins and title band on the pages that carry them.
    PageSpot spot(int16_t c, int16_t r)
    {
        PageSpot page;
        page.c = c;
        page.r = r;
        page.thumbnail = thumbnail;
        page.base = base;
        page.xa = set.aLLB || c == 0 ? vb::CLng(base.x() + double(set.bL())) : base.x();
        page.ya = set.aLLB || r == 0 ? vb::CLng(base.y() + double(set.bUp())) : base.y();
        if (set.aLLB || r == 0)
            page.ya = vb::CLng(page.ya + double(set.bTitle()));
        set.GetCurRect(c, r);
        page.P = set.CurPagePicture();
        set.CurPageSize(c, r, page.S);
        page.s = set.PFDSX();
        page.fx = target.isPrinter ? set.drawPFDSX() : page.s;
        return page;
    }

    //! Composes the decorations of page (c, r) on a cleared recording; returns the spot as placed.
    PageSpot compose(int16_t c, int16_t r)
    {
        PageSpot page = spot(c, r);
        const PageSpot placed = page;
        surface.clear();
        DrawPageDecorations(set, project, remarks, pass, target, page);
        return placed;
    }

    //! Paper at \a twips printer twips per pixel: the page model scaled to printer pixels.
    void onPaper(double twips)
    {
        target.isPrinter = true;
        target.printerTwipsX = target.printerTwipsY = twips;
        set.Device = 打印;
        set.PreviewPFDSX = float(15 / twips);
        set.setPFDSX(set.drawPFDSX() * set.PreviewPFDSX);
    }

    CProject project;
    QStringList remarks = QStringList(23, QString());
    PagePass pass{ScreenGeometry{}};
    LayingOutSurface surface;
    DrawObject obj{&surface};
    PageTarget target{obj, nullptr, QSize(3000, 3000)};
    bool thumbnail = false;
    QPoint base;
};

} // namespace varo
