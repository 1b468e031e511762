#pragma once

#include "planbuilder.h"

#include "device/drawobject.h"
#include "device/moxmeta.h"
#include "device/printset.h"
#include "device/recordingsurface.h"
#include "nodedraw/drawswlt.h"
#include "nodedraw/swltboxsize.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace varo {

/*!
 * A single-code network on a 400 x 300 recording at 15 twips per pixel
 * (boxes 113 x 57 at zoom 1): critical works red, others blue, characters
 * 5 x 16 pixels, so that a date fits half a box without shrinking the font;
 * dates in the default locale of the United States ("/").
 */
class SwltDrawing : public ::testing::Test, public PlanBuilder
{
public:
    static constexpr uint32_t Red = 0x0000FF;
    static constexpr uint32_t Blue = 0xFF0000;
    static constexpr int W = 113;
    static constexpr int H = 57;

    SwltDrawing()
    {
        print.mSWLT = view;
        print.Flag = 单代号;
        print.WGJC = Red;
        print.WYBC = Blue;
        FontType font;
        font.FontName = u"DejaVu Sans"_qs;
        font.FontSize = 9;
        print.setWorkFont(font);
        print.setPstyle(u"计划"_qs);
        rec.charWidth = 5;
        meta.GetHDC(&rec);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    ~SwltDrawing() override { QLocale::setDefault(m_locale); }

    //! A shown work at (x, y), zoom-1 pixels, with total float \a ft.
    CTaskPtr placed(int32_t id, int32_t x, int32_t y, float ft = 1)
    {
        const CTaskPtr w = work(id);
        w->drawNum = 1;
        w->Name = u"W"_qs + QString::number(id);
        w->Cx2 = x;
        w->Cy2 = y;
        w->FT = ft;
        return w;
    }

    SwltScene scene(DrawObject &on, QSize size = QSize(400, 300))
    {
        return SwltScene{start, all, print, on, size, SwltBoxSize()};
    }
    SwltScene scene() { return scene(target); }

    void drawAll(uint8_t mode = SwltFull)
    {
        DrawSwltRelations(meta, scene(), mode);
        DrawSwltNodes(meta, scene(), mode);
    }

    //! The recorded calls of \a name in \a color.
    QList<gfx::RecordingSurface::Call> calls(const QString &name, uint32_t color) const
    {
        QList<gfx::RecordingSurface::Call> out;
        for (const auto &call : rec.calls(name))
            if (call.pen.color == color)
                out << call;
        return out;
    }
    QStringList texts() const
    {
        QStringList out;
        for (const auto &call : rec.calls(u"text"_qs))
            out << call.text;
        return out;
    }

    double start = 40695; // 2011-06-01
    CSWLTPtr view = std::make_shared<CSWLT>();
    PrintSet print;
    gfx::RecordingSurface rec;
    DrawObject target{&rec};
    MoxMeta meta;

private:
    QLocale m_locale;
};

} // namespace varo
